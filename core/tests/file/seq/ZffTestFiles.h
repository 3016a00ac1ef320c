#pragma once

// A generator of SEQ-ZFF recordings for the tests and the fuzz seeds: ZFF
// index files built byte by byte (not through the index-file class under
// test), frame blocks with a camera record and pixels coded raw, as a PNG or
// a JPEG-LS stream, at full or half resolution, little- or big-endian, and
// the optional entries (visible image, fusion, position, field of view,
// workspace, user calibration, any other bytes).

#include "core/file/seq/ZffCameraRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::file::test {

using Bytes = std::vector<uint8_t>;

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

} // namespace qor::file::test
