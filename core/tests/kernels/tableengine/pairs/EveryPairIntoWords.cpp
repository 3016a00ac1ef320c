// The every-pair checks into Int16 and UInt16 (EveryPairCheck.h).

#include "core/tests/kernels/tableengine/EveryPairCheckBody.h"

namespace qor::test::everypair {

template void CheckPairsInto<int16_t>(EFamily, std::mt19937_64&);
template void CheckPairsInto<uint16_t>(EFamily, std::mt19937_64&);

} // namespace qor::test::everypair
