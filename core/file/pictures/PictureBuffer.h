#pragma once

// Limits and storage shared by the picture readers and writers.

#include "core/pixels/ElementType.h"

#include <cstdint>

namespace qor::file {

// Largest picture (width x height) any reader decodes: 64 Mi pixels, e.g.
// 8192 x 8192. Sizes come from the file, so they are checked against this
// before the first byte of pixel storage is allocated.
inline constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 26;

// Largest number of pages a TIFF may report; counting stops there.
inline constexpr uint32_t kMaxTiffPages = uint32_t{1} << 20;

// The row stride a view stands for when it says "packed" (-1).
inline constexpr uint64_t kPackedStride = ~uint64_t{0};

// True when width and height are both at least 1 and their product stays
// within kMaxPicturePixels.
bool IsPictureSizeAllowed(uint64_t width, uint64_t height);

// The byte distance between two rows of the view whose rows hold rowBytes
// bytes each: the view's stride, or rowBytes for a packed view (stride -1).
// False for a stride that is shorter than a row (rows would overlap), for a
// view without data and for a view without rows or columns.
bool GetRowStride(const TypedImageView& view, uint64_t rowBytes, uint64_t& stride);

// Replaces the storage of out with a new RGB24 picture of width x height
// pixels from malloc (the caller releases it with free): stride width x 3,
// byte size stride x height, one plane. The storage out held before is freed
// first. False, with out left as it was, when the size is not allowed or the
// memory cannot be had.
bool AllocateRgbPicture(TypedImageView& out, uint64_t width, uint64_t height);

} // namespace qor::file
