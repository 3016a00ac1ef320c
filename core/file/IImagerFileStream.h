#pragma once

#include "core/base/DateTime.h"
#include "core/convert/Unit.h"
#include "core/file/FrameInfo.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"

#include <cstddef>
#include <cstdint>

namespace qor::reduce {
class CReduceObjectSet;
}

namespace qor::file {

// One image stream of a recording: its frames, their geometry and presets,
// reading and writing them.
//
// A stream may interleave frames taken with up to 8 presets (integration-time
// or range settings), numbered 0 to 7; the preset mask is an array of 8 flags,
// one per preset present. A frame whose preset is not yet known reports 255.
// A superframe is the run of consecutive frames that holds one frame of each
// enabled preset, in preset order.
//
// Every operation answers failure by its result (false, 0, a cleared value);
// none throws. The base implementations are what a format gets when it leaves
// an operation alone; a format provides at least GetPixelType, GetWidth,
// GetHeight and GetFrameCount, a reader also ReadFrame, a writer WriteFrame.
class IImagerFileStream
{
public:
  // The presets a mask can hold.
  static constexpr std::size_t MaxPresets = 8;
  // The preset of a frame not yet known.
  static constexpr uint8_t UnknownPreset = 255;

  virtual ~IImagerFileStream();

  // A preset the format reports for the stream as a whole; base 0.
  virtual uint32_t GetStreamPreset();
  // The lowest preset present (from GetPresetMask); -1 when none.
  virtual int32_t GetFirstPreset();
  // Base 0.
  virtual uint32_t GetPresetOfFrame(uint32_t frame);
  // Base: a cleared value.
  virtual CDateTime GetFrameTime(uint32_t frame);
  // Base: `time` from GetFrameTime, every optional field absent.
  virtual FrameInfo GetFrameInfo(uint32_t frame);
  virtual EElementType GetPixelType() = 0;
  // Unit of the stored values; base counts.
  virtual EUnit GetUnit();
  // Temperature scale of stored temperatures; base Celsius.
  virtual ETempType GetTempType();
  virtual uint16_t GetWidth() = 0;
  virtual uint16_t GetHeight() = 0;
  virtual uint32_t GetFrameCount() = 0;
  // The frames cycle through the presets in superframes; callers then read
  // with ReadSuperframe. Base false.
  virtual bool IsSuperframeStream();
  // The recording keeps its presets as separate files or streams; base false.
  virtual bool IsSplitSource();
  // Frames are read with ReadFrameDual and their presets taken from
  // GetReadPresetMask; base false.
  virtual bool IsDualReadStream();
  // Fills `count` flags (callers pass 8). Base: false for fewer than 4,
  // otherwise preset 0 present and the others not.
  virtual bool GetPresetMask(bool* mask, std::size_t count);
  // The number of presets present (from GetPresetMask); 0 when it fails.
  virtual uint32_t GetPresetCount();
  // After ReadFrameDual: the presets the frame just read holds. Base: zeroes
  // the flags and answers false.
  virtual bool GetReadPresetMask(bool* mask, std::size_t count);
  // Decodes only the frame's per-frame metadata into the set and reports its
  // preset; base false.
  virtual bool ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set);
  // Decodes one frame into the buffer the view describes, reports its preset
  // and puts its per-frame metadata into the set; base false.
  virtual bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set);
  // Reads a frame that carries a second image; base false.
  virtual bool ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView second,
                             reduce::CReduceObjectSet& set);
  // Reads every frame of the superframe that starts at `frame`, each into the
  // view of its preset (`images` and `filled` have 8 entries); false at the
  // first failed read, the flags of the frames read so far stay set.
  virtual bool ReadSuperframe(TypedImageView* images, uint32_t frame, bool* filled, reduce::CReduceObjectSet& set);
  // The frame indices of the superframe around `frame` (`indices` has room
  // for 8): forward from `frame`, or backward (indices running downwards).
  // False when no preset is present or the frame's preset is above 7.
  virtual bool GetSuperframeIndices(uint32_t frame, uint32_t* indices, uint8_t& count, bool backward);
  // Appends one undecoded camera frame; base false.
  virtual bool WriteRawFrame(const uint8_t* data, std::size_t size, uint8_t preset, const FrameInfo& info);
  // Appends a frame with a second image; base false.
  virtual bool WriteFrameDual(TypedImageView image, TypedImageView second, reduce::CReduceObjectSet& set);
  // Appends one frame with its per-frame metadata taken from the set; base false.
  virtual bool WriteFrame(TypedImageView image, uint8_t preset, reduce::CReduceObjectSet& set);
  // ReadRawFrame works; base false.
  virtual bool HasRawFrames();
  // Bytes of one undecoded frame; base 0.
  virtual uint32_t GetRawFrameSize();
  // Copies one undecoded frame (false when the capacity is below
  // GetRawFrameSize) and its frame record; base false.
  virtual bool ReadRawFrame(uint32_t frame, uint8_t* buffer, std::size_t capacity, uint8_t& preset, FrameInfo& info);

protected:
  IImagerFileStream() = default;
  IImagerFileStream(const IImagerFileStream&) = default;
  IImagerFileStream& operator=(const IImagerFileStream&) = default;
};

} // namespace qor::file
