// The dispatch pair checks into Int32 and UInt32 (DispatchPairCheck.h).

#include "core/tests/kernels/tableengine/DispatchPairCheckBody.h"

namespace qor::test::dispatchcheck {

template void CheckPairsInto<int32_t>(EOp, const SFrames&, std::mt19937_64&);
template void CheckPairsInto<uint32_t>(EOp, const SFrames&, std::mt19937_64&);

} // namespace qor::test::dispatchcheck
