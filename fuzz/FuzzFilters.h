#pragma once

// What the decoding-filter fuzz targets share: the view a frame decodes
// into, and the operations that answer questions about a raw frame without
// decoding it, with the properties every filter keeps whatever the input.

#include "fuzz/FuzzCheck.h"

#include "core/base/DateTime.h"
#include "core/decode/IFilter.h"
#include "core/pixels/PixelFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor::fuzz {

// A view for a frame of that format and size over memory: mode 2 makes it
// one row short, mode 3 gives it the element type typeStep further on in
// the type table (another type than the format's).
inline TypedImageView MakeView(std::vector<uint8_t>& memory, const SGuid& format, uint8_t mode, uint16_t width,
                               uint16_t height, int32_t typeStep)
{
  EElementType type = GetPixelFormatElementType(format);
  if (type == EElementType::none)
    type = EElementType::UInt16;
  if (mode == 3)
    type = static_cast<EElementType>((static_cast<int32_t>(type) + typeStep) % 12);
  const uint64_t rows = mode == 2 && height > 0 ? height - 1u : height;
  const uint64_t stride = uint64_t{width} * static_cast<uint64_t>(GetElementSize(type));
  memory.assign(stride * rows, 0);
  return TypedImageView{type, memory.data(), width, height, 1, stride, stride * rows};
}

// Where the target's input steers the queries.
struct SFilterQueryArgs
{
  uint16_t subframeCount = 0;  // for ExtractSubframe and GetEventState
  uint16_t subframeIndex = 0;  // for ExtractSubframe
  uint16_t eventIndex = 0;     // for GetEventState
  uint16_t presetSubframe = 0; // for CountFramePreset
  int8_t frameSizeDelta = 0;   // frame buffer size relative to the raw size
};

// Checks that a direct view lies inside the raw frame, that a preset count
// counts one preset and that the header size is not negative.
inline void ExerciseFilterQueries(reduce::IFilter& filter, ByteSpan raw, const SGuid& format, uint16_t width,
                                  uint16_t height, const SFilterQueryArgs& args)
{
  TypedImageView direct;
  if (filter.HasDirectView(format) && filter.GetDirectView(raw, format, width, height, direct))
    Check(direct.data >= raw.data && static_cast<uint8_t*>(direct.data) + direct.byteSize <= raw.data + raw.size);

  CDateTime time;
  uint64_t id = 0;
  uint8_t preset = 0;
  filter.GetPreset(raw, format, width, height, preset);
  filter.GetFrameTime(raw, format, width, height, time);
  filter.GetFrameId(raw, format, width, height, id);
  filter.GetFrameStamp(raw, format, width, height, preset, id, time);

  const int64_t frameSize = static_cast<int64_t>(raw.size) + args.frameSizeDelta;
  std::vector<uint8_t> frame(frameSize > 0 ? static_cast<std::size_t>(frameSize) : 0);
  filter.ExtractSubframe(raw, format, width, height, args.subframeCount, args.subframeIndex, ByteSpan(frame));
  bool state = false;
  uint16_t subframe = 0;
  filter.GetEventState(raw, format, width, height, args.subframeCount, args.eventIndex, state, subframe);

  reduce::PresetCounters counters{};
  if (filter.CountFramePreset(raw, format, width, height, args.presetSubframe, counters)) {
    uint32_t total = 0;
    for (uint32_t c : counters)
      total += c;
    Check(total == 1);
  }
  std::vector<std::string> names;
  filter.GetEventNames(format, names);
  SGuid layout{};
  int32_t headerBytes = 0;
  filter.GetFrameHeaderLayout(format, width, height, static_cast<uint32_t>(raw.size), layout, headerBytes);
  Check(headerBytes >= 0);
  filter.ExtractFrameHeader(raw, format, width, height, ByteSpan(frame));
  int32_t value = 0;
  filter.ReservedQuery(format, value);
  filter.ReservedAction();
  filter.ReservedFlag();
  filter.HasFrameTime(format);
  filter.HasFrameId(format);
  filter.HasFrameHeader(format);
  filter.IsFrameHeaderLayout(format);
  filter.HasVariableFrameSize(format);
  filter.IsCompressed(format);
  filter.GetFrameIdMask();
  Check(filter.GetName() != nullptr);
}

} // namespace qor::fuzz
