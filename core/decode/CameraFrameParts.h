#pragma once

// Pieces of camera frames that several decoding filters share: fields read
// from unaligned bytes in either byte order, frames whose first row is a
// header row above the image, the header block cut out of such a frame, and
// the frame-information stamp every camera filter writes. Callers check that
// the bytes they read lie inside the raw frame (ByteSpan::Holds) first.

#include "core/base/ByteSpan.h"
#include "core/base/DateTime.h"
#include "core/decode/StampedFrameFilter.h"
#include "core/pixels/ElementType.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qor::reduce {

class CFrameInfoReduceObject;

// A little-endian (host order) value at an unaligned address.
template <class T>
T LoadLittle(const uint8_t* p)
{
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

template <class T>
void StoreLittle(uint8_t* p, T value)
{
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(p, &value, sizeof value);
}

inline uint16_t LoadBigEndianU16(const uint8_t* p)
{
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

inline uint32_t LoadBigEndianU32(const uint8_t* p)
{
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

inline void StoreBigEndianU32(uint8_t* p, uint32_t value)
{
  p[0] = static_cast<uint8_t>(value >> 24);
  p[1] = static_cast<uint8_t>(value >> 16);
  p[2] = static_cast<uint8_t>(value >> 8);
  p[3] = static_cast<uint8_t>(value);
}

// The text of a flag field: "T" or "F".
inline const char* FlagText(bool set)
{
  return set ? "T" : "F";
}

// 2 x width x height: the bytes of a frame of 16-bit pixels.
inline uint64_t CountBytes(uint16_t width, uint16_t height)
{
  return uint64_t{width} * height * 2;
}

// The 16-bit counts at the start of a raw frame in place (element type
// UInt16, packed rows); false when the raw frame is shorter than them.
bool GetCountsInPlace(ByteSpan raw, uint16_t width, uint16_t height, TypedImageView& view);

// Superframes of count >= 2 frames of frameBytes each followed by one
// trailer they share: copies frame `index` and the trailer right behind it
// into the buffer and tells the trailer's size. False, nothing copied, for
// an index not below the count, a superframe shorter than its frames, or a
// buffer that cannot take frame and trailer.
bool CopyFrameWithSharedTrailer(ByteSpan superframe, uint64_t frameBytes, uint16_t count, uint16_t index,
                                ByteSpan frame, uint64_t& trailerBytes);

// Frames whose first row (width 16-bit words) is a header row and whose
// rows 1 to height hold the image.
//
// The image in place: element type UInt16 at raw + 2 x width; false when the
// raw frame is shorter than (height + 1) rows.
bool GetImageBelowHeaderRow(ByteSpan raw, uint16_t width, uint16_t height, TypedImageView& view);
// Copies the image rows into a present view: as many bytes as the raw frame
// holds behind the header row, the view can take and the image has.
void CopyImageBelowHeaderRow(ByteSpan raw, uint16_t width, uint16_t height, const TypedImageView& view);
// The header block of such a frame: the buffer zero-filled, then the first
// min(buffer, raw, blockBytes) bytes of the frame copied into it.
void CopyHeaderBlock(ByteSpan raw, ByteSpan header, uint64_t blockBytes);

// What the filters of frames with a header row share: they accept plain
// 16-bit frames, their frame format and their header record (the first
// min(width, record words) words of a frame, cut out by the readers and
// decoded on their own); the frames carry their own stamp, read from the
// header by GetFrameStamp.
class CHeaderRowFilter : public CStampedFrameFilter
{
public:
  // Plain 16-bit frames and the frame format.
  bool HasDirectView(const SGuid& format) const override;
  // The image rows in place; false when the raw frame is shorter than the
  // header row and the image.
  bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView& view) override;
  // The frame format.
  bool HasFrameHeader(const SGuid& format) const override;
  // The header record.
  bool IsFrameHeaderLayout(const SGuid& layoutId) const override;
  // The frame format: the header record and its size.
  bool GetFrameHeaderLayout(const SGuid& format, uint16_t width, uint16_t height, uint32_t frameBytes, SGuid& layoutId,
                            int32_t& headerBytes) override;
  // The frame format: the header record's bytes, the rest of the buffer 0.
  bool ExtractFrameHeader(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, ByteSpan header) override;

protected:
  CHeaderRowFilter(const SGuid& frameFormat, const SGuid& headerLayout, uint16_t recordWords)
      : m_frameFormat(frameFormat), m_headerLayout(headerLayout), m_recordWords(recordWords)
  {
  }

  // Plain 16-bit frames, the frame format or the header record.
  bool Accepts(const SGuid& format) const;
  bool IsHeaderLayout(const SGuid& format) const { return format == m_headerLayout; }

private:
  SGuid m_frameFormat;
  SGuid m_headerLayout;
  uint16_t m_recordWords;
};

// A present view must be of the element type and hold width x height packed
// pixels; a view without pixels must name the type or none.
bool AcceptsImageView(const TypedImageView& view, EElementType type, uint16_t width, uint16_t height);

// The typed part of a frame's information that a camera filter writes:
// status flag 1, preset, frame number, time and its source, the extra
// fields cleared for the filter to rebuild.
void StampFrameInfo(CFrameInfoReduceObject& info, uint8_t preset, uint64_t frame, const CDateTime& time,
                    int32_t timeSource);

} // namespace qor::reduce
