/*
 * Bounds the size of a picture, works out the distance between its rows and gives out malloc
 * storage for RGB24 pictures.
 */
#include "core/file/pictures/PictureBuffer.h"

#include <cstdlib>

namespace qor::file {

bool IsPictureSizeAllowed(uint64_t width, uint64_t height)
{
  // Each side is bounded before the product is formed, so it cannot wrap: two sides of at most
  // 2^26 multiply to at most 2^52.
  if (width == 0 || height == 0 || width > kMaxPicturePixels || height > kMaxPicturePixels)
    return false;
  return width * height <= kMaxPicturePixels;
}

bool GetRowStride(const TypedImageView& view, uint64_t rowBytes, uint64_t& stride)
{
  if (view.data == nullptr || view.width == 0 || view.height == 0)
    return false;
  if (view.stride == kPackedStride) {
    stride = rowBytes;
    return true;
  }
  if (view.stride < rowBytes)
    return false;
  stride = view.stride;
  return true;
}

bool AllocateRgbPicture(TypedImageView& out, uint64_t width, uint64_t height)
{
  if (!IsPictureSizeAllowed(width, height))
    return false;
  const uint64_t stride = width * 3;
  void* data = std::malloc(stride * height);
  if (data == nullptr)
    return false;
  // Freed only once the new block exists.
  std::free(out.data);
  out.type = EElementType::RGB24;
  out.data = data;
  out.width = width;
  out.height = height;
  out.planes = 1;
  out.stride = stride;
  out.byteSize = stride * height;
  return true;
}

} // namespace qor::file
