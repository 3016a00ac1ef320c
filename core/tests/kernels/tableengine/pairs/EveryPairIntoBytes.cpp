// The every-pair checks into Int8 and UInt8 (EveryPairCheck.h).

#include "core/tests/kernels/tableengine/EveryPairCheckBody.h"

namespace qor::test::everypair {

template void CheckPairsInto<int8_t>(EFamily, std::mt19937_64&);
template void CheckPairsInto<uint8_t>(EFamily, std::mt19937_64&);

} // namespace qor::test::everypair
