/*
 * Checks image buffers before pixels are copied into them, and turns stored text and calendar
 * fields into values. The view checks build on one another: the copy runs only after type, size,
 * plane count and byte capacity have all passed, so a refused view is never partly written.
 */
#include "core/file/SimpleReaderIO.h"

#include "core/io/IFile.h"

#include <algorithm>
#include <cstring>

namespace qor::file {

namespace {

// The month must already be 1 to 12, since it indexes the table unchecked.
int64_t DaysInMonth(int64_t year, int64_t month)
{
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(static_cast<int>(year)))
    return 29;
  return kDays[month - 1];
}

} // namespace

bool ViewHoldsRows(const TypedImageView& view, uint64_t rowBytes, uint64_t height)
{
  if (view.data == nullptr || view.stride < rowBytes || height == 0)
    return false;
  // stride x (height - 1) + rowBytes, without overflow.
  const uint64_t rows = height - 1;
  // A single row skips this test, which would otherwise divide by zero.
  if (rows != 0 && view.stride > (UINT64_MAX - rowBytes) / rows)
    return false;
  // The last row needs no padding: stride 8, rowBytes 6 and height 3 need 8 * 2 + 6 = 22 bytes,
  // not 24.
  return view.byteSize >= view.stride * rows + rowBytes;
}

bool ViewFitsImage(const TypedImageView& view, EElementType type, uint32_t width, uint32_t height)
{
  const uint64_t rowBytes = uint64_t{width} * static_cast<uint64_t>(GetElementSize(type));
  return view.type == type && view.width == width && view.height == height && view.planes == 1 &&
         ViewHoldsRows(view, rowBytes, height);
}

bool CopyPlaneToView(const TypedImageView& view, const void* plane, EElementType type, uint32_t width, uint32_t height)
{
  if (plane == nullptr || !ViewFitsImage(view, type, width, height))
    return false;
  const uint64_t rowBytes = uint64_t{width} * static_cast<uint64_t>(GetElementSize(type));
  const auto* source = static_cast<const uint8_t*>(plane);
  auto* target = static_cast<uint8_t*>(view.data);
  // Source rows are packed while target rows start a stride apart; padding bytes stay as they
  // were.
  for (uint32_t row = 0; row < height; ++row)
    std::memcpy(target + row * view.stride, source + row * rowBytes, rowBytes);
  return true;
}

std::string FixedWidthText(const uint8_t* bytes, std::size_t width)
{
  const auto* text = reinterpret_cast<const char*>(bytes);
  // Without a zero byte, all width bytes are taken.
  return std::string(text, std::find(text, text + width, '\0'));
}

CDateTime MakeRecordedTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second,
                           int64_t millisecond)
{
  // The month is tested before DaysInMonth uses it, and the limits keep the narrowing casts below
  // lossless.
  if (year < 1 || year > 30827 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    return CDateTime();
  return CDateTime(SDate(static_cast<int16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day)),
                   STimeOfDay(static_cast<uint8_t>(hour), static_cast<uint8_t>(minute), static_cast<uint8_t>(second),
                              static_cast<uint16_t>(millisecond), 0),
                   CDateTime::Unknown);
}

} // namespace qor::file
