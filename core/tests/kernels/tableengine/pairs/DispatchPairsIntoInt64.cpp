// The dispatch pair checks into Int64 and UInt64 (DispatchPairCheck.h).

#include "core/tests/kernels/tableengine/DispatchPairCheckBody.h"

namespace qor::test::dispatchcheck {

template void CheckPairsInto<int64_t>(EOp, const SFrames&, std::mt19937_64&);
template void CheckPairsInto<uint64_t>(EOp, const SFrames&, std::mt19937_64&);

} // namespace qor::test::dispatchcheck
