// The correction kernels of the pairs from Flt32 into Int32, UInt32, Int64, Flt32, Flt64 (CorrectionEntry.h).

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce::correction {

template struct TCorrectionEntry<float, int32_t>;
template struct TCorrectionEntry<float, uint32_t>;
template struct TCorrectionEntry<float, int64_t>;
template struct TCorrectionEntry<float, float>;
template struct TCorrectionEntry<float, double>;

} // namespace qor::reduce::correction
