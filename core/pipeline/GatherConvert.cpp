/*
 * Instantiates one typed gather loop for each source and destination pair and stores it in a table
 * behind a void-pointer signature, so a caller picks a kernel by type code at run time.
 */
#include "core/pipeline/GatherConvert.h"

#include "core/pixels/ElementConvert.h"

#include <cstring>

namespace qor {

namespace {

template <class TSrc, class TDst>
void GatherConvert(const TSrc* src, TDst* dst, uint8_t* flags, const uint32_t* pixelIndices, uint32_t count)
{
  for (uint32_t k = 0; k < count; ++k)
    dst[k] = ConvertElement<TDst>(src[pixelIndices[k]]);
  // Flags are one byte each, so count is also the byte size.
  if (flags != nullptr && count != 0)
    std::memset(flags, 0, count);
}

} // namespace

const std::array<TGatherConvertKernel, kElementPairs> GatherConvertKernels =
    MakeElementPairTable<TGatherConvertKernel>([]<class S, class D>() -> TGatherConvertKernel {
      return [](const void* src, void* dst, uint8_t* flags, const uint32_t* pixelIndices, uint32_t count) {
        GatherConvert<S, D>(static_cast<const S*>(src), static_cast<D*>(dst), flags, pixelIndices, count);
      };
    });

} // namespace qor
