// The every-pair checks into Int64 and UInt64 (EveryPairCheck.h).

#include "core/tests/kernels/tableengine/EveryPairCheckBody.h"

namespace qor::test::everypair {

template void CheckPairsInto<int64_t>(EFamily, std::mt19937_64&);
template void CheckPairsInto<uint64_t>(EFamily, std::mt19937_64&);

} // namespace qor::test::everypair
