/*
 * Gives a format working defaults for the stream operations it does not override. Plain reads,
 * writes and raw access answer false or 0, while the preset and superframe queries derive their
 * answers from the virtual calls GetPresetMask, GetPresetOfFrame and GetFrameCount. ReadSuperframe
 * asks GetSuperframeIndices which frames belong together, then passes them one by one to
 * ReadFrame. No state is kept here, so a result is as current as the overrides behind it.
 */
#include "core/file/IImagerFileStream.h"

#include <algorithm>
#include <array>

namespace qor::file {

namespace {

using CPresetMask = std::array<bool, IImagerFileStream::MaxPresets>;

// The stream's 8-entry mask; no preset when GetPresetMask fails.
CPresetMask PresetMaskOf(IImagerFileStream& stream, bool& answered)
{
  // An override may have set some flags before it failed, so the array is cleared again; callers
  // that ignore `answered` then see no preset at all.
  CPresetMask mask{};
  answered = stream.GetPresetMask(mask.data(), mask.size());
  if (!answered)
    mask.fill(false);
  return mask;
}

} // namespace

IImagerFileStream::~IImagerFileStream() = default;

uint32_t IImagerFileStream::GetStreamPreset()
{
  return 0;
}

int32_t IImagerFileStream::GetFirstPreset()
{
  bool answered = false;
  const CPresetMask mask = PresetMaskOf(*this, answered);
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i])
      return static_cast<int32_t>(i);
  }
  return -1;
}

uint32_t IImagerFileStream::GetPresetOfFrame(uint32_t /*frame*/)
{
  return 0;
}

CDateTime IImagerFileStream::GetFrameTime(uint32_t /*frame*/)
{
  return {};
}

FrameInfo IImagerFileStream::GetFrameInfo(uint32_t frame)
{
  FrameInfo info;
  // The call is virtual, so a format that overrides only GetFrameTime still gets its time into the
  // record.
  info.time = GetFrameTime(frame);
  return info;
}

EUnit IImagerFileStream::GetUnit()
{
  return UnitCounts;
}

ETempType IImagerFileStream::GetTempType()
{
  return ETempType::Celsius;
}

bool IImagerFileStream::IsSuperframeStream()
{
  return false;
}

bool IImagerFileStream::IsSplitSource()
{
  return false;
}

bool IImagerFileStream::IsDualReadStream()
{
  return false;
}

bool IImagerFileStream::GetPresetMask(bool* mask, std::size_t count)
{
  if (mask == nullptr || count < 4)
    return false;
  std::fill_n(mask, count, false);
  mask[0] = true;
  return true;
}

uint32_t IImagerFileStream::GetPresetCount()
{
  bool answered = false;
  const CPresetMask mask = PresetMaskOf(*this, answered);
  return answered ? static_cast<uint32_t>(std::count(mask.begin(), mask.end(), true)) : 0;
}

bool IImagerFileStream::GetReadPresetMask(bool* mask, std::size_t count)
{
  if (mask != nullptr)
    std::fill_n(mask, count, false);
  return false;
}

bool IImagerFileStream::ReadFrameHeader(uint32_t /*frame*/, uint8_t& /*preset*/, reduce::CReduceObjectSet& /*set*/)
{
  return false;
}

bool IImagerFileStream::ReadFrame(TypedImageView /*image*/, uint32_t /*frame*/, uint8_t& /*preset*/,
                                  reduce::CReduceObjectSet& /*set*/)
{
  return false;
}

bool IImagerFileStream::ReadFrameDual(TypedImageView /*image*/, uint32_t /*frame*/, TypedImageView /*second*/,
                                      reduce::CReduceObjectSet& /*set*/)
{
  return false;
}

bool IImagerFileStream::ReadSuperframe(TypedImageView* images, uint32_t frame, bool* filled,
                                       reduce::CReduceObjectSet& set)
{
  if (images == nullptr || filled == nullptr)
    return false;
  // Cleared before the first read, so after a failed read the flags name just the views already
  // read. A true result can still leave enabled presets unfilled when the superframe is
  // incomplete.
  std::fill_n(filled, MaxPresets, false);
  std::array<uint32_t, MaxPresets> indices{};
  uint8_t count = 0;
  if (!GetSuperframeIndices(frame, indices.data(), count, false))
    return false;
  // An override supplies `count`, so it is held to the array's eight entries. Images are addressed
  // by preset, not by position: indices {10, 11} with presets 2 and 5 fill images[2] and
  // images[5].
  for (uint8_t i = 0; i < count && i < MaxPresets; ++i) {
    const uint32_t preset = GetPresetOfFrame(indices[i]);
    // Every index was chosen for a preset 0..7; a stream that now answers
    // otherwise has no buffer for it.
    if (preset >= MaxPresets)
      return false;
    uint8_t readPreset = 0;
    if (!ReadFrame(images[preset], indices[i], readPreset, set))
      return false;
    filled[preset] = true;
  }
  return true;
}

bool IImagerFileStream::GetSuperframeIndices(uint32_t frame, uint32_t* indices, uint8_t& count, bool backward)
{
  if (indices == nullptr)
    return false;
  bool answered = false;
  const CPresetMask mask = PresetMaskOf(*this, answered);
  std::array<uint8_t, MaxPresets> enabled{};
  std::size_t enabledCount = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i])
      enabled[enabledCount++] = static_cast<uint8_t>(i);
  }
  if (enabledCount == 0)
    return false;
  const uint32_t preset = GetPresetOfFrame(frame);
  if (preset >= MaxPresets)
    return false;

  // A frame whose preset is not enabled starts its superframe as if it were
  // the first enabled preset.
  std::size_t position = 0;
  for (std::size_t j = 0; j < enabledCount; ++j) {
    if (enabled[j] == preset) {
      position = j;
      break;
    }
  }

  indices[0] = frame;
  count = 1;
  const uint32_t frameCount = GetFrameCount();
  // Neighbours outside the stream end the superframe: it is incomplete.
  auto neighbour = [&](uint32_t& index) {
    if (backward) {
      // The distance is `count`, the frames accepted so far. The test keeps the subtraction from
      // wrapping: frame 1 reaches index 0 at count 1 and stops at count 2.
      if (frame < count)
        return false;
      index = frame - count;
    } else {
      // Comparing the remainder avoids an overflowing addition. With 12 frames and frame 10, count
      // 1 gives index 11; at count 2 the remainder 2 <= 2 stops.
      if (frameCount <= frame || frameCount - frame <= count)
        return false;
      index = frame + count;
    }
    return true;
  };
  if (!backward) {
    // Only a match advances `count`, so a missing preset is passed over and the same neighbour is
    // tried for the next one. With presets 0, 1, 2 enabled, frame 4 of preset 0 and frame 5 of
    // preset 2, the result is {4, 5}.
    for (std::size_t j = position + 1; j < enabledCount; ++j) {
      uint32_t index = 0;
      if (!neighbour(index))
        break;
      if (GetPresetOfFrame(index) == enabled[j])
        indices[count++] = index;
    }
  } else {
    // The body sees position - 1 down to 0; at position 0 it does not run and the result is the
    // frame alone.
    for (std::size_t j = position; j-- > 0;) {
      uint32_t index = 0;
      if (!neighbour(index))
        break;
      if (GetPresetOfFrame(index) == enabled[j])
        indices[count++] = index;
    }
  }
  return true;
}

bool IImagerFileStream::WriteRawFrame(const uint8_t* /*data*/, std::size_t /*size*/, uint8_t /*preset*/,
                                      const FrameInfo& /*info*/)
{
  return false;
}

bool IImagerFileStream::WriteFrameDual(TypedImageView /*image*/, TypedImageView /*second*/,
                                       reduce::CReduceObjectSet& /*set*/)
{
  return false;
}

bool IImagerFileStream::WriteFrame(TypedImageView /*image*/, uint8_t /*preset*/, reduce::CReduceObjectSet& /*set*/)
{
  return false;
}

bool IImagerFileStream::HasRawFrames()
{
  return false;
}

uint32_t IImagerFileStream::GetRawFrameSize()
{
  return 0;
}

bool IImagerFileStream::ReadRawFrame(uint32_t /*frame*/, uint8_t* /*buffer*/, std::size_t /*capacity*/,
                                     uint8_t& /*preset*/, FrameInfo& /*info*/)
{
  return false;
}

} // namespace qor::file
