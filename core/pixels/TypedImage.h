#pragma once

// An image that owns its pixel storage: the seven fields of TypedImageView
// over memory from malloc, released with free. Move-only; image filters keep
// their outputs, frame histories and sums in such images and hand out views.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor {

class TypedImage
{
public:
  // The largest byte size an image may take (4 GiB); larger requests fail.
  static constexpr uint64_t kMaxByteSize = uint64_t{1} << 32;

  // An empty image: element type none, no storage, every size 0.
  TypedImage() noexcept = default;
  // One plane of width x height elements with the given row stride in bytes,
  // or packed rows (element size x width) for a stride of -1; contents
  // undefined. When the storage cannot be had (sizes too large, stride
  // shorter than a row, no memory) the image stays empty.
  TypedImage(EElementType type, uint64_t width, uint64_t height, int64_t stride = -1);
  ~TypedImage();

  TypedImage(TypedImage&& other) noexcept;
  // Releases this image's storage and takes the other's fields, leaving the
  // other empty; moving an image onto itself does nothing.
  TypedImage& operator=(TypedImage&& other) noexcept;
  TypedImage(const TypedImage&) = delete;
  TypedImage& operator=(const TypedImage&) = delete;

  // Replaces the storage with a new packed image (contents undefined).
  // Answers false, leaving the image empty, when it cannot be had.
  [[nodiscard]] bool Allocate(EElementType type, uint64_t width, uint64_t height, int64_t stride = -1);
  // Frees the storage; the image becomes empty.
  void Reset() noexcept;

  // Whether the image has the element type, width and height, so that its
  // storage can be reused for a frame of that shape.
  bool Matches(EElementType type, uint64_t width, uint64_t height) const noexcept
  {
    return m_view.type == type && m_view.width == width && m_view.height == height;
  }

  const TypedImageView& View() const noexcept { return m_view; }
  EElementType GetType() const noexcept { return m_view.type; }
  void* GetData() const noexcept { return m_view.data; }
  uint64_t GetWidth() const noexcept { return m_view.width; }
  uint64_t GetHeight() const noexcept { return m_view.height; }
  uint64_t GetStride() const noexcept { return m_view.stride; }
  uint64_t GetByteSize() const noexcept { return m_view.byteSize; }

  template <class T>
  requires kIsNumericElement<T> T* GetDataAs() const noexcept { return static_cast<T*>(m_view.data); }

private:
  TypedImageView m_view{EElementType::none, nullptr, 0, 0, 0, 0, 0};
};

} // namespace qor
