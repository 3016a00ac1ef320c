#pragma once

// The frame block of a document's image pipeline: every per-frame buffer and
// per-frame fact of one document. The recording source reads raw frames into
// it, the filter chain (core/filter/) converts and filters them there, and
// the frame renderer, the region statistics and the compositor read the
// results from it.
//
// Owned buffers hold storage from the C heap that the block allocates and
// frees; aliases hold a copy of another buffer's view and own nothing. Sized
// buffers are packed: one plane, row stride = width x element size, byte
// size = height x row stride. An empty buffer has element type none and every
// other field 0. The block is used on its document's worker thread only.

#include "core/convert/Unit.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/render/RawValueCounts.h"

#include <cstdint>

namespace qor {

// How a recording's image stream delivers its frames (the stream kind that
// the recording source passes to SFrameBuffers::Resize).
enum EFrameStreamKind : int32_t
{
  FrameStreamSingleRange = 0, // one calibration range per frame
  FrameStreamRangeMap = 1,    // each frame read together with a per-pixel range map
  FrameStreamSuperframe = 3,  // the frames of all presets at once
};

struct SFrameBuffers
{
  static constexpr int kPresetCount = 8;
  // The most pixels a frame of the block may have (8192 x 8192); a larger
  // stream is refused by Resize.
  static constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

  TypedImageView rawFrame;             // owned: the frame as read, the stream's element type
  TypedImageView frameToConvert;       // alias: the raw or the corrected frame
  TypedImageView correctedFrame;       // owned: the raw frame after per-pixel correction
  TypedImageView convertedFrame;       // alias: the frame in the display unit, the filters' input
  TypedImageView converterOutputFrame; // owned, Flt32: the converter's output
  TypedImageView filteredFrame;        // alias: the chain's output; the converted frame when no filter ran
  TypedImageView valueImage;           // alias: what rendering and statistics read
  TypedImageView presetFrames[kPresetCount]; // owned: one frame per preset of a superframe
  TypedImageView rangeMap;             // owned, UInt8: per pixel the preset whose range the merged frame took
  TypedImageView pixelFlags;           // owned, UInt8: the conversion's flag bytes
  bool rangePresent[kPresetCount] = {};     // which presets the last read delivered
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t pixelCount = 0; // width x height
  reduce::CReduceObjectSet reduceObjects;
  EElementType elementType = EElementType::none; // of the raw frame
  EUnit unit = UnitNone;                         // for which the converter was last set up
  ETempType tempType = ETempType::Celsius;       // likewise
  uint8_t activePreset = 0;  // preset of the frame last read
  bool ownRangeMap = false;  // the last frame came with its own range map
  bool superframe = false;   // the last read delivered the frames of all presets
  uint64_t frameIndex = 0;   // index of the frame last read
  TypedImageView visibleImage; // owned: the visible-light frame shown with the infrared one
  uint64_t visibleFrameIndex = 0;
  // The raw values of the present frame counted by the conversion, where the
  // converted frame is a function of them (core/render/RawValueCounts.h);
  // invalid otherwise. Resize and Release make it invalid.
  SRawValueCounts rawValues;

  // Every buffer empty, the reduce-object set empty, the facts as above.
  SFrameBuffers();
  // Release, then frees the visible image.
  ~SFrameBuffers();
  SFrameBuffers(const SFrameBuffers&) = delete;
  SFrameBuffers& operator=(const SFrameBuffers&) = delete;

  // Sizes the buffers for a stream of width x height elements of type,
  // delivered as kind (EFrameStreamKind; another value counts as a single
  // range). A buffer whose element type and size already match keeps its
  // storage and its pixels. The raw, corrected and per-preset frames take the
  // stream's type; the converter output is Flt32; the range map and the
  // flags UInt8. The frame to convert becomes the corrected frame's view;
  // the converted and filtered frames the converter output's. The value
  // image, the visible image and the per-frame facts are not touched.
  //
  // Answers false, with every sized buffer released (width, height and pixel
  // count 0), for an element type outside 0-13, more than kMaxPixels pixels,
  // or storage that cannot be had.
  [[nodiscard]] bool Resize(uint16_t width, uint16_t height, EElementType type, int32_t kind);

  // Frees the raw, corrected, converter output, range map, flags and
  // per-preset storage (their element types stay, every other field 0);
  // the frame to convert takes the corrected frame's element type and the
  // converted frame the converter output's, with every other field 0; width,
  // height and pixel count become 0. The filtered frame, the value image, the
  // visible image, the reduce-object set and the other facts stay.
  void Release();
};

} // namespace qor
