#include "core/kernels/correction/CorrectionEntry.h"

namespace qor::reduce {

// The members are defined by the units in pairs/.
const std::array<TRangeCorrectionKernel, kElementPairs> RangeCorrectionKernels =
    MakeElementPairTable<TRangeCorrectionKernel>([]<class S, class D>() -> TRangeCorrectionKernel {
      if constexpr (correction::kHasCorrection<S, D>)
        return &correction::TCorrectionEntry<S, D>::Ranges;
      else
        return nullptr;
    });

} // namespace qor::reduce
