// The dispatch pair checks into Int8 and UInt8 (DispatchPairCheck.h).

#include "core/tests/kernels/tableengine/DispatchPairCheckBody.h"

namespace qor::test::dispatchcheck {

template void CheckPairsInto<int8_t>(EOp, const SFrames&, std::mt19937_64&);
template void CheckPairsInto<uint8_t>(EOp, const SFrames&, std::mt19937_64&);

} // namespace qor::test::dispatchcheck
