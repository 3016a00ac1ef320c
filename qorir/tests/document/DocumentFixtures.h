#pragma once

// Recordings for the document tests, written by the project's own ATS
// writer into a file system in memory: chosen presets per frame, frame
// times, an optional second (visible) stream, and superframing. The fuzz
// target of the document source writes its recordings with them too.

#include "core/file/ats/ATSImagerFile.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/pixels/PixelFormat.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qor::test {

struct SRecordingSpec
{
  uint16_t width = 8;
  uint16_t height = 6;
  std::vector<uint8_t> presets;         // one entry per frame
  std::vector<int64_t> timesMs;         // one entry per frame; empty: 1000 ms apart
  bool superframes = false;             // the stream delivers superframes
  bool sequencing = false;              // the frames cycle through their presets
  EElementType type = EElementType::UInt16;
  // A second stream (UInt8 visible frames) with these times, when not empty.
  std::vector<int64_t> visibleTimesMs;
  uint16_t adBits = 16;
  // When set, replaces the pixels of each stream-0 frame: (frame index,
  // the frame's bytes in its element type, rows packed).
  std::function<void(uint32_t, std::vector<uint8_t>&)> fill;
  // What the values of the first stream mean.
  EUnit unit = UnitCounts;
  // The value of pixel i of frame k; empty: TestPixel.
  std::function<uint16_t(uint32_t k, std::size_t i)> pixel;
  // When set, gives stream-0 frame k its counters and stamps (the time is
  // set before); the frames are then written with these records.
  std::function<void(uint32_t k, file::FrameInfo&)> frameInfo;
  // When set (and frameInfo is not), fills the further named fields of
  // stream-0 frame k; the header declares those of frame 0.
  std::function<void(uint32_t k, reduce::CFrameFieldTable&)> fields;
};

inline CDateTime TestFrameTime(int64_t ms)
{
  // 2024-03-14 12:00:00 UTC plus ms.
  const int64_t base = CDateTime(SDate(2024, 3, 14), STimeOfDay(12, 0, 0, 0, 0), CDateTime::Utc).ToFileTime();
  return CDateTime::FromFileTime(base + ms * 10000, CDateTime::Utc);
}

// The value of pixel i of frame k.
inline uint16_t TestPixel(uint32_t k, std::size_t i)
{
  return static_cast<uint16_t>(1000 + k * 10 + i % 7);
}

inline bool WriteTestRecording(IFileSystem& fs, const std::wstring& path, const SRecordingSpec& spec)
{
  reduce::CReduceObjectSet set;
  const std::set<uint8_t> used(spec.presets.begin(), spec.presets.end());
  const uint16_t streams = spec.visibleTimesMs.empty() ? 1 : 2;
  for (uint16_t s = 0; s < streams; ++s) {
    auto source = reduce::GetSourceInfoForStream(set, s, true);
    const EElementType type = s == 0 ? spec.type : EElementType::UInt8;
    source->pixelType = type;
    source->pixelFormat = GetPixelFormatForElementType(type);
    source->width = source->frameWidth = source->superframeWidth = spec.width;
    source->height = source->frameHeight = source->superframeHeight = spec.height;
    source->adBits = spec.adBits;
    if (s == 0)
      source->unit = spec.unit;
    for (auto& range : source->presets)
      range.enabled = false;
    if (s == 0) {
      for (uint8_t p : used)
        source->presets[p].enabled = true;
      if (used.empty())
        source->presets[0].enabled = true;
      source->superframeStream = spec.superframes;
      source->splitStream = spec.sequencing;
    } else {
      source->presets[0].enabled = true;
    }
  }
  // The further fields are declared in the header, as the first frame has them.
  if (spec.fields) {
    for (uint8_t p : used.empty() ? std::set<uint8_t>{0} : used)
      spec.fields(0, set.GetFrameInfoForStream(0, p, true)->extraFields);
  }
  file::CATSImagerFile writer;
  // Frames with their own records are written as the camera gave them.
  if (!writer.Create(&fs, path, set, spec.frameInfo ? 0u : uint32_t(file::CreateConversion)))
    return false;
  const std::size_t pixels = std::size_t(spec.width) * spec.height;
  for (uint32_t k = 0; k < spec.presets.size(); ++k) {
    reduce::CReduceObjectSet frame;
    auto info = frame.GetFrameInfoForStream(0, spec.presets[k], true);
    info->time = TestFrameTime(spec.timesMs.empty() ? int64_t(k) * 1000 : spec.timesMs[k]);
    std::vector<uint16_t> values(pixels);
    for (std::size_t i = 0; i < pixels; ++i)
      values[i] = spec.pixel ? spec.pixel(k, i) : TestPixel(k, i);
    const uint64_t elementSize = uint64_t(GetElementSize(spec.type));
    std::vector<uint8_t> bytes(pixels * elementSize);
    if (spec.type == EElementType::UInt16)
      std::memcpy(bytes.data(), values.data(), bytes.size());
    else
      for (std::size_t i = 0; i < pixels; ++i)
        bytes[i] = static_cast<uint8_t>(values[i]);
    if (spec.fill)
      spec.fill(k, bytes);
    if (spec.frameInfo) {
      file::FrameInfo record;
      record.time = info->time;
      spec.frameInfo(k, record);
      if (!writer.GetStream(0)->WriteRawFrame(bytes.data(), bytes.size(), spec.presets[k], record))
        return false;
      continue;
    }
    if (spec.fields)
      spec.fields(k, info->extraFields);
    TypedImageView view{spec.type, bytes.data(), spec.width, spec.height, 1, spec.width * elementSize, bytes.size()};
    if (!writer.GetStream(0)->WriteFrame(view, spec.presets[k], frame))
      return false;
  }
  for (uint32_t k = 0; k < spec.visibleTimesMs.size(); ++k) {
    reduce::CReduceObjectSet frame;
    auto info = frame.GetFrameInfoForStream(1, 0, true);
    info->time = TestFrameTime(spec.visibleTimesMs[k]);
    std::vector<uint8_t> bytes(pixels, static_cast<uint8_t>(k));
    TypedImageView view{EElementType::UInt8, bytes.data(), spec.width, spec.height, 1, spec.width, bytes.size()};
    if (!writer.GetStream(1)->WriteFrame(view, 0, frame))
      return false;
  }
  return writer.Finish();
}

// Frames cycling through `cycle` `count` times.
inline std::vector<uint8_t> Cycle(std::initializer_list<uint8_t> cycle, uint32_t count)
{
  std::vector<uint8_t> out;
  for (uint32_t i = 0; i < count; ++i)
    out.insert(out.end(), cycle.begin(), cycle.end());
  return out;
}

} // namespace qor::test
