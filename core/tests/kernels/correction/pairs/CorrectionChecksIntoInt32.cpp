// The correction pair checks into Int32 and UInt32 (CorrectionPairCheck.h).

#include "core/tests/kernels/correction/CorrectionPairCheckBody.h"

namespace qor::test::correctioncheck {

template void CheckEveryCombinationInto<int32_t>(CPairLevels&, std::mt19937_64&);
template void CheckEveryCombinationInto<uint32_t>(CPairLevels&, std::mt19937_64&);
template void CheckEveryRangeInto<int32_t>(std::mt19937_64&);
template void CheckEveryRangeInto<uint32_t>(std::mt19937_64&);

} // namespace qor::test::correctioncheck
