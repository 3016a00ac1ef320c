// The correction pair checks into Int64, Flt32 and Flt64 (CorrectionPairCheck.h).

#include "core/tests/kernels/correction/CorrectionPairCheckBody.h"

namespace qor::test::correctioncheck {

template void CheckEveryCombinationInto<int64_t>(CPairLevels&, std::mt19937_64&);
template void CheckEveryCombinationInto<float>(CPairLevels&, std::mt19937_64&);
template void CheckEveryCombinationInto<double>(CPairLevels&, std::mt19937_64&);
template void CheckEveryRangeInto<int64_t>(std::mt19937_64&);
template void CheckEveryRangeInto<float>(std::mt19937_64&);
template void CheckEveryRangeInto<double>(std::mt19937_64&);

} // namespace qor::test::correctioncheck
