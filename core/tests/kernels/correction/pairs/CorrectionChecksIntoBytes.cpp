// The correction pair checks into Int8 and UInt8 (CorrectionPairCheck.h).

#include "core/tests/kernels/correction/CorrectionPairCheckBody.h"

namespace qor::test::correctioncheck {

template void CheckEveryCombinationInto<int8_t>(CPairLevels&, std::mt19937_64&);
template void CheckEveryCombinationInto<uint8_t>(CPairLevels&, std::mt19937_64&);
template void CheckEveryRangeInto<int8_t>(std::mt19937_64&);
template void CheckEveryRangeInto<uint8_t>(std::mt19937_64&);

} // namespace qor::test::correctioncheck
