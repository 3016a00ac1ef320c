#include "core/kernels/correction/CorrectionEntry.h"

namespace qor::reduce {

// The members are defined by the units in pairs/.
const std::array<TCorrectionKernel, kElementPairs> CorrectionKernels =
    MakeElementPairTable<TCorrectionKernel>([]<class S, class D>() -> TCorrectionKernel {
      if constexpr (correction::kHasCorrection<S, D>)
        return &correction::TCorrectionEntry<S, D>::Frame;
      else
        return nullptr;
    });

} // namespace qor::reduce
