#pragma once

// Small checked operations the single-image readers share: whether a
// caller's view can take a frame, fixed-width texts and recording times built from stored calendar fields.

#include "core/base/DateTime.h"
#include "core/pixels/ElementType.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor {
class IFile;
}

namespace qor::file {

// The view has data and holds `height` rows of `rowBytes` at its stride.
bool ViewHoldsRows(const TypedImageView& view, uint64_t rowBytes, uint64_t height);
// The view is one plane of `type` and exactly width x height, and holds its rows.
bool ViewFitsImage(const TypedImageView& view, EElementType type, uint32_t width, uint32_t height);
// Copies a plane of packed rows (width x height elements of `type`) into the
// view row by row; false, the view untouched, when the plane is null or the
// view does not fit the image.
bool CopyPlaneToView(const TypedImageView& view, const void* plane, EElementType type, uint32_t width, uint32_t height);

// The bytes of a fixed-width text up to its first zero byte.
std::string FixedWidthText(const uint8_t* bytes, std::size_t width);

// A calendar time (kind System, zone Unknown) from stored fields. Fields
// outside the calendar (month 1 to 12, a day of that month, hour below 24,
// minute and second below 60, millisecond below 1000, year 1 to 30827) give
// the cleared value instead, which reports itself as not valid.
CDateTime MakeRecordedTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second,
                           int64_t millisecond);

} // namespace qor::file
