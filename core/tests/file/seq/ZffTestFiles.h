#pragma once

// A generator of SEQ-ZFF recordings for the tests and the fuzz seeds: ZFF
// index files built byte by byte (not through the index-file class under
// test), frame blocks with a camera record and pixels coded raw, as a PNG or
// a JPEG-LS stream, at full or half resolution, little- or big-endian, and
// the optional entries (visible image, fusion, position, field of view,
// correction maps, user calibration, measurement objects, workspace, any
// other bytes).

#include "core/file/seq/ZffCameraRecord.h"
#include "core/reduce/ReduceObjectSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor {
class CVemkFile;
}

namespace qor::file::test {

using Bytes = std::vector<uint8_t>;

// A new valid object of stream 0 and the preset, added to a writer's set.
template <typename T>
std::shared_ptr<T> AddObject(reduce::CReduceObjectSet& set, int preset = reduce::AnyPreset)
{
  auto object = std::make_shared<T>();
  object->stream = 0;
  object->preset = static_cast<int8_t>(preset);
  object->valid = true;
  set.Add(object);
  return object;
}

struct SZffEntrySpec
{
  uint16_t type = 0;
  uint16_t subtype = 0;
  uint32_t version = 100;
  Bytes data;
};

struct SZffBlockOptions
{
  // Header and index big-endian (byte-order mark other than 01 00).
  bool bigEndian = false;
  uint32_t version = 100;
  uint32_t indexOffset = 64;
  // Slots in the index; 0: one per entry plus two empty ones.
  uint32_t capacity = 0;
  // Word 52 (a data-end hint from version 101 on).
  uint32_t word52 = 0;
  // Slots left empty in front of the entries.
  uint32_t leadingEmptySlots = 0;
  // Bytes appended after the last block.
  uint32_t padding = 0;
};

// A ZFF index file: header, index, then the entries' blocks in order.
Bytes BuildZffFile(const std::vector<SZffEntrySpec>& entries, const SZffBlockOptions& options = {});

enum class EZffCoding
{
  Raw,
  // Raw samples of the image at half resolution (the up-sampling word 2).
  RawHalf,
  Png,
  // A PNG of half the width and height.
  PngHalf,
  JpegLs,
};

// One frame of a generated recording. `samples` are what a reader must
// deliver for the full codings; for the half codings they are the stored
// half image (floor(width / 2) columns).
struct SZffFrameSpec
{
  uint16_t width = 8;
  uint16_t height = 6;
  std::vector<uint16_t> samples;
  EZffCoding coding = EZffCoding::Raw;
  // Camera record and pixels big-endian, and the block's header and index.
  bool bigEndian = false;
  uint16_t frameCounter = 0;
  uint32_t seconds = 0;
  uint32_t milliseconds = 0;
  int16_t timeZone = 0;
  uint16_t marksValid = 0;
  uint16_t markBits = 0;
  uint16_t frameRate = 50;
  std::string model = "QorCam H512W";
  // Written over the generated record after the fields above (host order).
  std::vector<std::pair<std::size_t, Bytes>> recordPatches;
  // Further entries after the camera record and the pixel entry.
  std::vector<SZffEntrySpec> extras;
  SZffBlockOptions block;
};

// Distinct values for every sample: (seed + 37 x i) & 0xFFFF, i in order.
std::vector<uint16_t> MakeSamples(std::size_t count, uint16_t seed);
// What a reader delivers for a frame stored at half resolution.
std::vector<uint16_t> ExpandHalf(const std::vector<uint16_t>& stored, uint32_t width, uint32_t height);

// The camera record of a frame, in host order (valid area from 0 to size - 1,
// the camera texts, object parameters, factory values and time).
SCameraRecord MakeCameraRecord(const SZffFrameSpec& frame);
// The samples a reader delivers for the frame.
std::vector<uint16_t> ExpectedSamples(const SZffFrameSpec& frame);

// One frame block; a recording is its blocks back to back.
Bytes BuildZffFrameBlock(const SZffFrameSpec& frame);
Bytes BuildSeqZff(const std::vector<SZffFrameSpec>& frames);

// A frame with distinct samples.
SZffFrameSpec MakeFrame(uint16_t width, uint16_t height, uint16_t seed, EZffCoding coding = EZffCoding::Raw);

// Entries.
SZffEntrySpec MakeFusionEntry(const std::array<uint8_t, 73>& record);
SZffEntrySpec MakeFovEntry(double horizontal, double vertical, bool valid, double autoHorizontal, double autoVertical,
                           bool autoValid);
SZffEntrySpec MakeWorkspaceEntry(const std::string& text);
// Visible images: raw RGB (subtype 2) and a JPEG file (subtype 5).
SZffEntrySpec MakeVisualRgbEntry(uint16_t width, uint16_t height, const Bytes& rgb);
SZffEntrySpec MakeVisualJpegEntry(uint16_t width, uint16_t height);
// A position record with a latitude, big-endian when asked.
SZffEntrySpec MakePositionEntry(double latitude, bool bigEndian);

// Correction maps (entries 3840 to 3842) as the map writers store them:
// width x height values, for the bad pixels the flags and the replacement
// plane.
SZffEntrySpec MakeGainMapEntry(uint16_t width, uint16_t height, const std::vector<float>& gain);
SZffEntrySpec MakeOffsetMapEntry(uint16_t width, uint16_t height, const std::vector<int16_t>& offset);
SZffEntrySpec MakeBadPixelMapEntry(uint16_t width, uint16_t height, const Bytes& flags,
                                   const std::vector<uint32_t>& replacement);

// A user calibration of `pages` pages whose first page holds `points`
// enabled points, and its entry (3843) in the binary form.
CVemkFile MakeUserCalibration(std::size_t pages, std::size_t points);
SZffEntrySpec MakeUserCalibrationEntry(const CVemkFile& calibration);

// Measurement objects (entry 33).

// A value of an object's shape data, 2 or 4 bytes wide, written in the
// entry's byte order.
struct SZffShapeValue
{
  uint32_t value = 0;
  uint8_t width = 2;
};

struct SZffMeasurementObject
{
  uint16_t shapeType = 0;
  uint16_t number = 0;
  uint16_t flags = 0;
  float emissivity = 1.0f;
  float distance = 1.0f;
  std::vector<SZffShapeValue> shape{};
  // Label bytes behind the shape data.
  std::string label{};
  // The object-size word; -1: to the next object, 0 for the last one.
  int32_t objectSize = -1;
  // The shape-size word; -1: the bytes of `shape`.
  int32_t shapeSize = -1;
};

struct SZffMeasurementOptions
{
  bool bigEndian = false;
  // The size of every object header; the first min(36, size) bytes of each
  // are written, zeros after them.
  uint16_t headerSize = 36;
  // The first object's offset; -1: right behind the 12-byte entry header
  // (0 without objects).
  int32_t firstOffset = -1;
};

SZffEntrySpec MakeMeasurementEntry(const std::vector<SZffMeasurementObject>& objects,
                                   const SZffMeasurementOptions& options = {});

SZffMeasurementObject MakeSpotObject(uint16_t number, int16_t x, int16_t y);
SZffMeasurementObject MakeBoxObject(uint16_t number, int16_t x, int16_t y, int16_t width, int16_t height);
SZffMeasurementObject MakeEllipseObject(uint16_t number, int16_t cx, int16_t cy, int16_t ax, int16_t ay, int16_t bx,
                                        int16_t by);
SZffMeasurementObject MakeLineObject(uint16_t number, int16_t x0, int16_t y0, int16_t x1, int16_t y1);
// Kind 0 upper bound only, 1 lower only, 2 both; value kind 0 counts,
// otherwise the bits of single-precision kelvin values.
SZffMeasurementObject MakeIsothermObject(uint16_t number, uint16_t kind, uint16_t valueKind, uint32_t upper,
                                         uint32_t lower);
// A polyline (9) or polygon (10): the point-list header with the points
// `listOffset` bytes into the shape data.
SZffMeasurementObject MakePointListObject(uint16_t shapeType, uint16_t number,
                                          const std::vector<std::pair<int16_t, int16_t>>& points,
                                          uint16_t elementWord = 8, uint16_t listOffset = 8);

} // namespace qor::file::test
