// The every-pair checks into Flt32 and Flt64 (EveryPairCheck.h).

#include "core/tests/kernels/tableengine/EveryPairCheckBody.h"

namespace qor::test::everypair {

template void CheckPairsInto<float>(EFamily, std::mt19937_64&);
template void CheckPairsInto<double>(EFamily, std::mt19937_64&);

} // namespace qor::test::everypair
