#pragma once

// Generators of the two older SEQ recordings for the tests: an AFF index
// file holding SEQ-AFF-THV frame objects, and SEQ-AIDI files of equal
// frames, in either byte order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qor::file::test {

using LegacyBytes = std::vector<uint8_t>;

// Writes a value at an offset in the given byte order. A fixture never grows
// past the size it was made with: a write outside it is a fault of the test.
template <typename T>
void PutValue(LegacyBytes& bytes, std::size_t offset, T value, bool bigEndian)
{
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
    ADD_FAILURE() << "fixture write of " << sizeof(T) << " bytes at " << offset << " outside its " << bytes.size()
                  << " bytes";
    return;
  }
  uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes[offset + i] = raw[bigEndian ? sizeof(T) - 1 - i : i];
}

inline void PutText(LegacyBytes& bytes, std::size_t offset, const std::string& text)
{
  if (offset > bytes.size() || bytes.size() - offset < text.size()) {
    ADD_FAILURE() << "fixture text of " << text.size() << " bytes at " << offset << " outside its " << bytes.size()
                  << " bytes";
    return;
  }
  std::memcpy(bytes.data() + offset, text.data(), text.size());
}

struct SAffEntry
{
  uint16_t type = 1;
  uint16_t subtype = 3;
  uint32_t version = 100;
  uint32_t sizeWord = 0;
  uint32_t objectCount = 0;
  LegacyBytes data;
};

// An AFF index file (always big-endian) with the entries' blocks behind the index.
inline LegacyBytes MakeAffFile(const std::vector<SAffEntry>& entries)
{
  LegacyBytes bytes(64 + 32 * entries.size(), 0);
  PutText(bytes, 0, std::string("AFF\0", 4));
  PutValue<uint32_t>(bytes, 20, 100, true);
  PutValue<uint32_t>(bytes, 24, 64, true);
  PutValue<uint32_t>(bytes, 28, static_cast<uint32_t>(entries.size()), true);
  PutValue<uint32_t>(bytes, 32, static_cast<uint32_t>(entries.size() + 1), true);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SAffEntry& entry = entries[i];
    const std::size_t slot = 64 + 32 * i;
    PutValue<uint16_t>(bytes, slot, entry.type, true);
    PutValue<uint16_t>(bytes, slot + 2, entry.subtype, true);
    PutValue<uint32_t>(bytes, slot + 4, entry.version, true);
    PutValue<uint32_t>(bytes, slot + 8, static_cast<uint32_t>(i + 1), true);
    PutValue<uint32_t>(bytes, slot + 12, static_cast<uint32_t>(bytes.size()), true);
    PutValue<uint32_t>(bytes, slot + 16, entry.sizeWord, true);
    PutValue<uint32_t>(bytes, slot + 24, entry.objectCount, true);
    bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
  }
  return bytes;
}

struct SThvFrame
{
  bool bigEndian = false;
  uint16_t rowLength = 4;
  uint16_t rows = 3;
  uint16_t firstColumn = 0;
  uint16_t lastColumn = 3;
  uint16_t firstRow = 0;
  uint16_t lastRow = 2;
  uint32_t frameNumber = 0;
  uint32_t seconds = 0;
  uint32_t milliseconds = 0;
  // Sample (x, y) of the stored frame is base + y * 100 + x.
  uint16_t base = 0;
};

// The 568-byte header and the stored rows of one frame object, padded to `objectSize`.
inline LegacyBytes MakeThvFrameObject(const SThvFrame& f, std::size_t objectSize = 0)
{
  const bool be = f.bigEndian;
  LegacyBytes bytes(568 + std::size_t{2} * f.rows * f.rowLength, 0);
  PutValue<uint16_t>(bytes, 0, 2, be);
  PutValue<uint16_t>(bytes, 2, f.rowLength, be);
  PutValue<uint16_t>(bytes, 10, f.firstColumn, be);
  PutValue<uint16_t>(bytes, 12, f.lastColumn, be);
  PutValue<uint16_t>(bytes, 14, f.firstRow, be);
  PutValue<uint16_t>(bytes, 16, f.lastRow, be);
  PutValue<float>(bytes, 44, 0.95f, be);
  PutValue<float>(bytes, 48, 3.5f, be);
  PutValue<float>(bytes, 52, 290.0f, be);
  PutValue<float>(bytes, 60, 295.0f, be);
  PutValue<float>(bytes, 64, 0.4f, be);
  for (int i = 0; i < 8; ++i)
    PutValue<float>(bytes, 68 + 4 * i, 10.0f + i, be);
  PutValue<float>(bytes, 100, 393.0f, be);
  PutValue<float>(bytes, 104, 253.0f, be);
  PutText(bytes, 112, "THV-Camera-Name-21chr");
  PutText(bytes, 133, "second");
  PutText(bytes, 143, "SN123");
  PutText(bytes, 153, "Lens 24deg");
  PutText(bytes, 164, "lens2");
  PutText(bytes, 174, "lens3");
  PutText(bytes, 188, "Filter");
  PutText(bytes, 199, "filt2");
  PutText(bytes, 209, "filt3");
  PutValue<int32_t>(bytes, 268, 41, be);
  PutValue<float>(bytes, 272, 3.0f, be);
  PutValue<float>(bytes, 284, 1.25f, be);
  PutValue<uint16_t>(bytes, 288, 6, be);
  PutValue<uint16_t>(bytes, 290, 7, be);
  PutValue<int32_t>(bytes, 294, 0x1234FFFE, be);
  PutValue<uint32_t>(bytes, 392, f.seconds, be);
  PutValue<uint32_t>(bytes, 396, f.milliseconds, be);
  PutValue<uint32_t>(bytes, 544, f.frameNumber, be);
  for (uint16_t y = 0; y < f.rows; ++y)
    for (uint16_t x = 0; x < f.rowLength; ++x)
      PutValue<uint16_t>(bytes, 568 + 2 * (std::size_t{y} * f.rowLength + x),
                         static_cast<uint16_t>(f.base + y * 100 + x), be);
  if (bytes.size() < objectSize)
    bytes.resize(objectSize, 0);
  return bytes;
}

// An AFF-THV recording of the given frames (objects of the largest frame's size).
inline LegacyBytes MakeThvRecording(const std::vector<SThvFrame>& frames, uint16_t subtype = 3,
                                    uint32_t objectCount = 0xFFFFFFFF)
{
  std::vector<LegacyBytes> objects;
  std::size_t size = 0;
  for (const SThvFrame& frame : frames) {
    objects.push_back(MakeThvFrameObject(frame));
    size = std::max(size, objects.back().size());
  }
  SAffEntry entry;
  entry.subtype = subtype;
  entry.sizeWord = static_cast<uint32_t>(size);
  entry.objectCount = objectCount == 0xFFFFFFFF ? static_cast<uint32_t>(frames.size()) : objectCount;
  for (LegacyBytes& object : objects) {
    object.resize(size, 0);
    entry.data.insert(entry.data.end(), object.begin(), object.end());
  }
  return MakeAffFile({entry});
}

struct SAidiFrame
{
  bool bigEndian = false;
  uint16_t width = 4;
  uint16_t height = 3;
  uint32_t seconds = 21600;
  uint32_t milliseconds = 0;
  uint32_t pixelOffset = 5120;
  uint32_t block1 = 512;
  uint32_t block2 = 512 + 4096;
  uint32_t block3 = 512 + 4096 + 502;
  uint16_t base = 0;
  // The frame's bytes; 0: 5120 + 2 x width x height.
  std::size_t frameSize = 0;
};

// One SEQ-AIDI frame: main header, the three blocks and the picture.
inline LegacyBytes MakeAidiFrame(const SAidiFrame& f)
{
  const bool be = f.bigEndian;
  const std::size_t size = f.frameSize != 0 ? f.frameSize : 5120 + std::size_t{2} * f.width * f.height;
  LegacyBytes bytes(size, 0);
  PutText(bytes, 0, be ? std::string("AI01\0", 5) : std::string("DI01\0", 5));
  PutValue<uint32_t>(bytes, 10, f.pixelOffset, be);
  PutValue<uint32_t>(bytes, 14, f.block1, be);
  PutValue<uint32_t>(bytes, 18, f.block2, be);
  PutValue<uint32_t>(bytes, 22, f.block3, be);
  PutValue<uint16_t>(bytes, 26, f.height, be);
  PutValue<uint16_t>(bytes, 28, f.width, be);
  PutText(bytes, 30, "AIDI camera");
  PutText(bytes, 52, "S-42");
  PutText(bytes, 64, "Lens A");
  PutText(bytes, 86, "L3");
  PutText(bytes, 132, "Filter B");
  PutText(bytes, 154, "F3");
  for (int i = 0; i < 14; ++i)
    PutValue<float>(bytes, 170 + 4 * i, 100.0f + i, be);
  // Offsets in 64 bits: a block placed near 2^32 lies outside the frame and is
  // not written, rather than wrapping onto the frame's first bytes.
  const std::size_t block1 = f.block1;
  const std::size_t block2 = f.block2;
  const std::size_t pixelOffset = f.pixelOffset;
  if (block1 + 4096 <= size) {
    PutValue<int16_t>(bytes, block1 + 2018, -7, be);
    const double values[6] = {296.0, 291.0, 0.9, 12.0, 0.8, 0.55};
    for (std::size_t i = 0; i < 6; ++i)
      PutValue<double>(bytes, block1 + 2024 + 8 * i, values[i], be);
  }
  if (block2 + 502 <= size) {
    PutValue<uint32_t>(bytes, block2 + 8, f.seconds, be);
    PutValue<uint32_t>(bytes, block2 + 12, 0xABCD0000u | f.milliseconds, be);
  }
  for (std::size_t i = 0; i < std::size_t{f.width} * f.height && pixelOffset + 2 * i + 1 < size; ++i)
    PutValue<uint16_t>(bytes, pixelOffset + 2 * i, static_cast<uint16_t>(f.base + i), be);
  return bytes;
}

inline LegacyBytes MakeAidiRecording(const std::vector<SAidiFrame>& frames)
{
  LegacyBytes bytes;
  for (const SAidiFrame& frame : frames) {
    LegacyBytes one = MakeAidiFrame(frame);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

} // namespace qor::file::test
