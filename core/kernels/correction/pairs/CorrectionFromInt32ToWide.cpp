// The correction kernels of the pairs from Int32 into Int32, UInt32, Int64, Flt32, Flt64 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<int32_t, int32_t>;
template struct TCorrectionEntry<int32_t, uint32_t>;
template struct TCorrectionEntry<int32_t, int64_t>;
template struct TCorrectionEntry<int32_t, float>;
template struct TCorrectionEntry<int32_t, double>;

} // namespace qor::reduce::correction
