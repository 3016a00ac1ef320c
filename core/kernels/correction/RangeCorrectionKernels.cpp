#include "core/kernels/correction/CorrectionBody.h"

namespace qor::reduce {

const std::array<TRangeCorrectionKernel, kElementPairs> RangeCorrectionKernels =
    MakeElementPairTable<TRangeCorrectionKernel>([]<class S, class D>() -> TRangeCorrectionKernel {
      if constexpr (std::is_same_v<S, uint64_t> || std::is_same_v<D, uint64_t>) {
        return nullptr;
      } else {
        return
            [](void* dst, const void* src, const uint8_t* rangeIndex, int32_t count, const float* const* gains,
               const int16_t* const* offsets, const uint32_t* const* indexMaps, bool clamp, double low, double high) {
              correction::RangeCorrectionKernel<D, S>(static_cast<D*>(dst), static_cast<const S*>(src), rangeIndex,
                                                      count, gains, offsets, indexMaps, clamp, low, high);
            };
      }
    });

} // namespace qor::reduce
