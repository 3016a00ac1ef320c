// The dispatch pair checks into Int16 and UInt16 (DispatchPairCheck.h).

#include "core/tests/kernels/tableengine/DispatchPairCheckBody.h"

namespace qor::test::dispatchcheck {

template void CheckPairsInto<int16_t>(EOp, const SFrames&, std::mt19937_64&);
template void CheckPairsInto<uint16_t>(EOp, const SFrames&, std::mt19937_64&);

} // namespace qor::test::dispatchcheck
