// The every-pair checks into Int32 and UInt32 (EveryPairCheck.h).

#include "core/tests/kernels/tableengine/EveryPairCheckBody.h"

namespace qor::test::everypair {

template void CheckPairsInto<int32_t>(EFamily, std::mt19937_64&);
template void CheckPairsInto<uint32_t>(EFamily, std::mt19937_64&);

} // namespace qor::test::everypair
