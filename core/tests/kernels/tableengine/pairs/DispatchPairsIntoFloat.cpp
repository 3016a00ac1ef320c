// The dispatch pair checks into Flt32 and Flt64 (DispatchPairCheck.h).

#include "core/tests/kernels/tableengine/DispatchPairCheckBody.h"

namespace qor::test::dispatchcheck {

template void CheckPairsInto<float>(EOp, const SFrames&, std::mt19937_64&);
template void CheckPairsInto<double>(EOp, const SFrames&, std::mt19937_64&);

} // namespace qor::test::dispatchcheck
