/*
 * Owns the malloc block behind one image view and keeps the two in step. Allocate empties the
 * image first and fills the view only after the size checks and malloc have succeeded, so a
 * failure leaves it empty. Moves leave an empty view behind, whose null pointer free ignores.
 */
#include "core/pixels/TypedImage.h"

#include <cstdlib>
#include <utility>

namespace qor {

TypedImage::TypedImage(EElementType type, uint64_t width, uint64_t height, int64_t stride)
{
  (void)Allocate(type, width, height, stride);
}

TypedImage::~TypedImage()
{
  std::free(m_view.data);
}

TypedImage::TypedImage(TypedImage&& other) noexcept
  : m_view(std::exchange(other.m_view, TypedImageView{EElementType::none, nullptr, 0, 0, 0, 0, 0}))
{
}

TypedImage& TypedImage::operator=(TypedImage&& other) noexcept
{
  if (&other != this) {
    std::free(m_view.data);
    m_view = std::exchange(other.m_view, TypedImageView{EElementType::none, nullptr, 0, 0, 0, 0, 0});
  }
  return *this;
}

bool TypedImage::Allocate(EElementType type, uint64_t width, uint64_t height, int64_t stride)
{
  Reset();
  const uint64_t elementSize = uint64_t(GetElementSize(type));
  if (width > kMaxByteSize || height > kMaxByteSize)
    return false;
  const uint64_t packed = width * elementSize;
  const uint64_t rowBytes = stride == -1 ? packed : uint64_t(stride);
  if (stride < -1 || rowBytes < packed || rowBytes > kMaxByteSize)
    return false;
  // Divides because rowBytes * height could wrap: a 2^20-byte row with height 4097 is refused, as
  // 2^32 / 4097 is 1048320.
  if (height != 0 && rowBytes > kMaxByteSize / height)
    return false;
  const uint64_t byteSize = rowBytes * height;
  void* data = nullptr;
  // Zero bytes succeed with null data; malloc(0) may return null, which would pass for a failure.
  if (byteSize != 0) {
    data = std::malloc(byteSize);
    if (data == nullptr)
      return false;
  }
  m_view = TypedImageView{type, data, width, height, 1, rowBytes, byteSize};
  return true;
}

void TypedImage::Reset() noexcept
{
  std::free(m_view.data);
  m_view = TypedImageView{EElementType::none, nullptr, 0, 0, 0, 0, 0};
}

} // namespace qor
