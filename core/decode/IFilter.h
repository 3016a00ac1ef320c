#pragma once

#include "core/base/ByteSpan.h"
#include "core/base/Guid.h"
#include "core/pixels/ElementType.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor {
class CDateTime;
}

namespace qor::reduce {

class CReduceObjectSet;

// Frame counters per preset (calibration range 0 to 7).
using PresetCounters = std::array<uint32_t, 8>;

// A frame decoding filter: knows the raw frame layout of one or more camera
// pixel formats, identified by their pixel-format GUID. Given one raw frame as
// a recording stored it, it writes the image into a view the caller owns and
// records the frame's metadata (number, time, preset, named header fields,
// the raw header block) in the recording's reduce-object set. It also answers
// questions about a format and pulls single values out of a raw frame without
// decoding it.
//
// Filters are made by CFilterFactory; one instance serves one reader stream
// and carries no lock (the readers call it under their own). Its state is at
// most a frame counter and, for the user header filters, the definition they
// were given.
//
// Arguments named raw, format, width and height are the raw frame, its
// pixel-format GUID and the size of the decoded image. The raw frame can be
// longer than width x height pixels (header rows, trailers, compressed data);
// every filter checks that it holds what the format needs before reading.
//
// A view is present when its width, height and planes are all non-zero; a
// filter then writes at most planes x stride x height bytes at its data
// pointer (and no more than its byte size), rows packed at width x element
// size, and neither allocates nor frees it. Failures are answered false, never thrown.
//
// The bodies given here are what a filter that knows nothing about a format
// answers.
class IFilter
{
public:
  virtual ~IFilter();

  // 1. The registration name; the text lives as long as the program.
  virtual const char* GetName() const = 0;
  // 2. A frame of the format holds its pixels uncompressed and unconverted,
  // so it can be used in place.
  virtual bool HasDirectView(const SGuid& format) const = 0;
  // 3. A view into the raw frame (1 plane, packed rows).
  virtual bool GetDirectView(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                             TypedImageView& view) = 0;
  // 4. Writes the image into the view when it is present, fills the frame's
  // reduce objects of the stream and sets the frame's preset. Base: preset
  // 0, false.
  virtual bool Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                      TypedImageView view, CReduceObjectSet& objects, uint8_t& preset);
  // 5. The metadata part of Decode. Base: Decode with the empty view. For
  // the user header filters the preset is an input: it selects the frame
  // information of the frame decoded before.
  virtual bool DecodeHeader(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                            CReduceObjectSet& objects, uint8_t& preset);
  // 6. The frame's preset without decoding. Base: 0, false.
  virtual bool GetPreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset);
  // 7. The frame's time.
  virtual bool GetFrameTime(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, CDateTime& time) = 0;
  // 8. The frame's id. Base: 0, false.
  virtual bool GetFrameId(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint64_t& id);
  // 9. Preset, id and time of one frame in one call.
  virtual bool GetFrameStamp(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint8_t& preset,
                             uint64_t& id, CDateTime& time) = 0;
  // 10. Copies frame `index` of a superframe of `count` frames into the
  // caller's buffer. Base: min(superframe, buffer) bytes from the start,
  // true.
  virtual bool ExtractSubframe(ByteSpan superframe, const SGuid& format, uint16_t width, uint16_t height,
                               uint16_t count, uint16_t index, ByteSpan frame);
  // 11. The state of event `eventIndex` (see GetEventNames) in the frame and
  // the subframe it was found in. Base: false, 0; true.
  virtual bool GetEventState(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t subframeCount,
                             uint8_t eventIndex, bool& state, uint16_t& subframe);
  // 12. Frames of the format carry their own time stamp. Base: false.
  virtual bool HasFrameTime(const SGuid& format) const;
  // 13. Without a caller; kept in its place. Base: false.
  virtual bool ReservedFlag() const;
  // 14. Frames of the format carry their own frame counter. Base: false.
  virtual bool HasFrameId(const SGuid& format) const;
  // 15. The largest frame id before the counter wraps. Base: 0xFFFF.
  virtual uint32_t GetFrameIdMask() const;
  // 16. The names of the events GetEventState answers, in index order. Base:
  // the list emptied, false.
  virtual bool GetEventNames(const SGuid& format, std::vector<std::string>& names) const;
  // 17. Adds the frame to the per-preset counters: false, nothing counted,
  // for a subframe count other than 0, a frame whose preset cannot be read
  // or a preset of 8 or more.
  virtual bool CountFramePreset(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height,
                                uint16_t subframeCount, PresetCounters& counters);
  // 18. Frames of the format carry a header block that ExtractFrameHeader
  // cuts out. Base: false.
  virtual bool HasFrameHeader(const SGuid& format) const;
  // 19. The id names one of this filter's frame-header layouts. Base: false.
  virtual bool IsFrameHeaderLayout(const SGuid& layoutId) const;
  // 20. Layout id and byte count of the header block in frames of the
  // format. Base: zero id, 0 bytes, false.
  virtual bool GetFrameHeaderLayout(const SGuid& format, uint16_t width, uint16_t height, uint32_t frameBytes,
                                    SGuid& layoutId, int32_t& headerBytes);
  // 21. Copies the frame's header block into the buffer. Base: false.
  virtual bool ExtractFrameHeader(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, ByteSpan header);
  // 22. Without a caller. Base (and every filter): 0, false.
  virtual bool ReservedQuery(const SGuid& format, int32_t& value);
  // 23. Loads a user frame-header definition. Base: false.
  virtual bool SetHeaderDefinition(const SGuid& definitionId, ByteSpan definition);
  // 24. Without a caller. Base (and every filter): false.
  virtual bool ReservedAction();
  // 25. Frames of the format differ in size (compressed formats). Base: false.
  virtual bool HasVariableFrameSize(const SGuid& format) const;
  // 26. Frames of the format are compressed. Base: false.
  virtual bool IsCompressed(const SGuid& format) const;

protected:
  IFilter() = default;
  IFilter(const IFilter&) = default;
  IFilter& operator=(const IFilter&) = default;
};

// Allocates one filter; null when allocation fails.
using FilterCreateFunction = IFilter* (*)();
// Deletes a filter of the registering class; leaves any other filter alone.
using FilterDestroyFunction = void (*)(IFilter*);

// The view with no pixels: element type none, every other field 0.
inline TypedImageView EmptyImageView()
{
  return TypedImageView{EElementType::none, nullptr, 0, 0, 0, 0, 0};
}

// Width, height and planes are all non-zero: the caller asks for pixels.
inline bool IsViewPresent(const TypedImageView& view)
{
  return view.width != 0 && view.height != 0 && view.planes != 0;
}

// The bytes a filter may write at the view's data pointer: planes x stride x
// height, but no more than the view's byte size says it has; 0 for a view
// without data or whose product does not fit 64 bits.
uint64_t GetViewCapacity(const TypedImageView& view);

// The view is present, of the element type, has data and room for width x
// height packed elements of that type.
bool CanHoldImage(const TypedImageView& view, EElementType type, uint16_t width, uint16_t height);

} // namespace qor::reduce
