// The correction pair checks into Int16 and UInt16 (CorrectionPairCheck.h).

#include "core/tests/kernels/correction/CorrectionPairCheckBody.h"

namespace qor::test::correctioncheck {

template void CheckEveryCombinationInto<int16_t>(CPairLevels&, std::mt19937_64&);
template void CheckEveryCombinationInto<uint16_t>(CPairLevels&, std::mt19937_64&);
template void CheckEveryRangeInto<int16_t>(std::mt19937_64&);
template void CheckEveryRangeInto<uint16_t>(std::mt19937_64&);

} // namespace qor::test::correctioncheck
