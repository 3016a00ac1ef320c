/*
 * Cuts camera frames into their parts: 16-bit images used in place, images below a header row,
 * header records, and trailers shared by several frames. The in-place functions return views that
 * point into the raw buffer, so it must outlive them; the copying ones limit or check sizes before
 * they write. CHeaderRowFilter builds on these helpers to answer for formats whose first row is a
 * header. AcceptsImageView and StampFrameInfo serve decoders in general.
 */
#include "core/decode/CameraFrameParts.h"

#include "core/decode/IFilter.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"

#include <algorithm>

namespace qor::reduce {

bool GetCountsInPlace(ByteSpan raw, uint16_t width, uint16_t height, TypedImageView& view)
{
  const uint64_t bytes = CountBytes(width, height);
  if (!raw.Holds(0, bytes))
    return false;
  view = TypedImageView{EElementType::UInt16, raw.data, width, height, 1, uint64_t{width} * 2, bytes};
  return true;
}

// Rebuilds one frame as if it had been stored alone, with the common trailer behind it. With 3
// frames of 100 bytes in a 320-byte superframe, index 1 copies bytes 100 to 199 and then the 20
// trailer bytes from 300 on, so frame must hold 120.
bool CopyFrameWithSharedTrailer(ByteSpan superframe, uint64_t frameBytes, uint16_t count, uint16_t index,
                                ByteSpan frame, uint64_t& trailerBytes)
{
  const uint64_t allFrames = frameBytes * count;
  if (index >= count || superframe.size < allFrames)
    return false;
  // Set before the check of frame, so a caller whose buffer is too small still learns the trailer
  // size.
  trailerBytes = superframe.size - allFrames;
  if (!frame.Holds(0, frameBytes + trailerBytes))
    return false;
  // Empty parts are skipped because memcpy must not be given null pointers, even for zero bytes.
  if (frameBytes != 0)
    std::memcpy(frame.data, superframe.data + frameBytes * index, frameBytes);
  if (trailerBytes != 0)
    std::memcpy(frame.data + frameBytes, superframe.data + allFrames, trailerBytes);
  return true;
}

// The header takes one full row of 16-bit words, so at width 512 the image starts at byte 1024. On
// false the view is left unchanged.
bool GetImageBelowHeaderRow(ByteSpan raw, uint16_t width, uint16_t height, TypedImageView& view)
{
  const uint64_t row = uint64_t{width} * 2;
  const uint64_t image = CountBytes(width, height);
  if (!raw.Holds(row, image))
    return false;
  view = TypedImageView{EElementType::UInt16, raw.data + row, width, height, 1, row, image};
  return true;
}

void CopyImageBelowHeaderRow(ByteSpan raw, uint16_t width, uint16_t height, const TypedImageView& view)
{
  const ByteSpan image = raw.From(uint64_t{width} * 2);
  // The smallest of the three sizes wins, so a short raw frame gives a partial image and the rest
  // of the view keeps its old content.
  const uint64_t bytes = std::min({image.size, GetViewCapacity(view), CountBytes(width, height)});
  if (bytes != 0)
    std::memcpy(view.data, image.data, bytes);
}

void CopyHeaderBlock(ByteSpan raw, ByteSpan header, uint64_t blockBytes)
{
  if (header.size == 0)
    return;
  // Zeroing first gives a short record a defined tail: a 100-byte header filled from 60 raw bytes
  // ends in 40 zeros.
  std::memset(header.data, 0, header.size);
  const uint64_t bytes = std::min({header.size, raw.size, blockBytes});
  if (bytes != 0)
    std::memcpy(header.data, raw.data, bytes);
}

bool CHeaderRowFilter::Accepts(const SGuid& format) const
{
  return format == kPixelFormatGrayscaleUInt16 || format == m_frameFormat || format == m_headerLayout;
}

// Narrower than Accepts: the header layout id is accepted as a format but has no image to view.
bool CHeaderRowFilter::HasDirectView(const SGuid& format) const
{
  return format == kPixelFormatGrayscaleUInt16 || format == m_frameFormat;
}

bool CHeaderRowFilter::GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                     TypedImageView& view)
{
  return HasDirectView(format) && GetImageBelowHeaderRow(raw, width, height, view);
}

bool CHeaderRowFilter::HasFrameHeader(const SGuid& format) const
{
  return format == m_frameFormat;
}

bool CHeaderRowFilter::IsFrameHeaderLayout(const SGuid& layoutId) const
{
  return layoutId == m_headerLayout;
}

bool CHeaderRowFilter::GetFrameHeaderLayout(const SGuid& format, uint16_t width, uint16_t height, uint32_t frameBytes,
                                            SGuid& layoutId, int32_t& headerBytes)
{
  if (format != m_frameFormat)
    return IFilter::GetFrameHeaderLayout(format, width, height, frameBytes, layoutId, headerBytes);
  layoutId = m_headerLayout;
  // The record is cut at the end of the header row, so it never runs into the image: 128 words at
  // width 100 give 200 bytes. ExtractFrameHeader applies the same limit, and the two must agree.
  headerBytes = std::min(width, m_recordWords) * 2;
  return true;
}

bool CHeaderRowFilter::ExtractFrameHeader(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t, ByteSpan header)
{
  if (format != m_frameFormat)
    return false;
  CopyHeaderBlock(raw, header, uint64_t{std::min(width, m_recordWords)} * 2);
  return true;
}

// A present view must be able to hold the image; an absent one passes if it names the right type
// or none.
bool AcceptsImageView(const TypedImageView& view, EElementType type, uint16_t width, uint16_t height)
{
  if (IsViewPresent(view))
    return CanHoldImage(view, type, width, height);
  return view.type == type || view.type == EElementType::none;
}

void StampFrameInfo(CFrameInfoReduceObject& info, uint8_t preset, uint64_t frame, const CDateTime& time,
                    int32_t timeSource)
{
  info.valid = true;
  info.preset = static_cast<int8_t>(preset);
  info.frame = frame;
  info.time = time;
  info.timeSource = timeSource;
  // Drops fields left from an earlier frame, so callers must add their own extra fields after this
  // call.
  info.extraFields.Clear();
}

} // namespace qor::reduce
