// The correction kernels of the pairs from Int8 into Int32, UInt32, Int64, Flt32, Flt64 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<int8_t, int32_t>;
template struct TCorrectionEntry<int8_t, uint32_t>;
template struct TCorrectionEntry<int8_t, int64_t>;
template struct TCorrectionEntry<int8_t, float>;
template struct TCorrectionEntry<int8_t, double>;

} // namespace qor::reduce::correction
