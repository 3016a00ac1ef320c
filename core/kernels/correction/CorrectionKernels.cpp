// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce {

const std::array<TCorrectionKernel, kElementPairs> CorrectionKernels =
    MakeElementPairTable<TCorrectionKernel>([]<class S, class D>() -> TCorrectionKernel {
      if constexpr (std::is_same_v<S, uint64_t> || std::is_same_v<D, uint64_t>) {
        return nullptr;
      } else {
        return [](void* dst, const void* src, int32_t count, const float* gain, const int16_t* offset,
                  const uint32_t* indexMap, bool clamp, double low, double high) {
          correction::CorrectionKernel<D, S>(static_cast<D*>(dst), static_cast<const S*>(src), count, gain, offset,
                                             indexMap, clamp, low, high);
        };
      }
    });

} // namespace qor::reduce
