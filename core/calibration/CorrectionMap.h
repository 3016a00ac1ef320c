#pragma once

// Correction map files: one per-pixel map of a non-uniformity correction
// (gain ".scg", offset ".sco" or bad pixels ".sbp") behind a short header.
//
// File layout, little-endian, no padding:
//   0 u8 version (1 or 2), 1 u8 kind, 2 u16 width, 4 u16 height, 6 u16 preset,
//   8 char[18] time text; version 2 adds 26 u8 param1, 27 u8 param2,
//   28 u8 param3, 29 u16 param4, 31 float32 param5 and three char[128] texts
//   (a 419-byte header; version 1 stops at 26 bytes).
// Then width x height values row by row: float32 gains, int16 offsets, or
// uint8 bad-pixel flags (0 good, 1 bad) followed, in version 2, by the uint32
// replacement plane, which writers store twice and readers take once.

#include "core/io/IFile.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qor {

class IFileSystem;

enum class ECorrectionMapKind : uint8_t
{
  Gain = 0,
  Offset = 1,
  BadPixels = 2,
  None = 3, // in memory only: a map that holds nothing
};

struct SCorrectionMapHeader
{
  static constexpr uint32_t Version1Size = 26;
  static constexpr uint32_t Version2Size = 419;
  static constexpr uint32_t TimeTextSize = 18;
  static constexpr uint32_t TextSize = 128;

  uint8_t version = 2;
  uint8_t kind = static_cast<uint8_t>(ECorrectionMapKind::None);
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t preset = 0;
  char timeText[TimeTextSize] = {};
  uint8_t param1 = 0;
  uint8_t param2 = 0;
  uint8_t param3 = 0;
  uint16_t param4 = 0;
  float param5 = 0.0f;
  char text1[TextSize] = {};
  char text2[TextSize] = {};
  char text3[TextSize] = {};
};

// Reads the 26 bytes of version 1 and, for version 2, the rest of the header.
// False on a short read or a version above 2.
bool ReadCorrectionMapHeader(IFile& file, SCorrectionMapHeader& header);
// Version 2 with the given fields, the local time of now as time text and the
// parameters every writer uses (3, 1, 1, 10, 0.5).
SCorrectionMapHeader MakeCorrectionMapHeader(ECorrectionMapKind kind, uint16_t width, uint16_t height, uint16_t preset);
// Writes the header in file order (the version-2 fields only for version 2
// or above); false on a short write.
bool WriteCorrectionMapHeader(IFile& file, const SCorrectionMapHeader& header);

// One map read from a file, with its planes.
class CCorrectionMap
{
public:
  CCorrectionMap() = default;

  // Clears the map and reads header and planes at the file's position. The
  // planes are allocated only when the file holds their bytes. A bad-pixel
  // map of version 1 gets its replacement plane built; one of version 2 has
  // it read and rebuilt when an index lies outside the image. False for a
  // version above 2, an unknown kind or a short file; the map is then empty.
  bool Read(IFile& file);
  // Read of the file at the path, opened for shared reading; false also when
  // it does not open.
  bool Load(IFileSystem& fileSystem, const std::wstring& path);
  // Frees the planes; the kind becomes None.
  void Clear();

  ECorrectionMapKind GetKind() const { return m_kind; }
  uint16_t GetWidth() const { return m_header.width; }
  uint16_t GetHeight() const { return m_header.height; }
  uint16_t GetPreset() const { return m_header.preset; }
  uint8_t GetVersion() const { return m_header.version; }
  const SCorrectionMapHeader& GetHeader() const { return m_header; }

  // The plane of the map's kind; null for any other kind.
  const float* GetGainData() const;
  const int16_t* GetOffsetData() const;
  // The bad-pixel flags and the replacement plane; two nulls for another kind.
  std::pair<const uint8_t*, const uint32_t*> GetBadPixelData() const;

private:
  SCorrectionMapHeader m_header;
  ECorrectionMapKind m_kind = ECorrectionMapKind::None;
  std::vector<float> m_gain;
  std::vector<int16_t> m_offset;
  std::vector<uint8_t> m_badPixels;
  std::vector<uint32_t> m_replacement;
};

// Write one map file (created or replaced as a whole): the version-2 header
// of the kind with the 16-bit size and the preset, then width x height values.
// The bad-pixel form holds the flags followed by the replacement plane twice.
// False when the file cannot be created or a write falls short; on the disks
// a failed write leaves any earlier file in place.
bool WriteGainMapFile(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                      uint16_t preset, const float* gain);
bool WriteOffsetMapFile(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                        uint16_t preset, const int16_t* offset);
bool WriteBadPixelMapFile(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                          uint16_t preset, const uint8_t* badPixels, const uint32_t* replacement);

// Fills the replacement plane from the bad-pixel flags: every pixel names
// itself, then each pixel flagged 1 names the first good (flag 0) pixel among
// its neighbours above, left, below, right, above-left, above-right,
// below-left and below-right, else on the rings of distance 2 to 20 around
// it (ring cells only strictly inside the image). A bad pixel without a good
// candidate, and a pixel with any other flag, keeps its own index.
void BuildReplacementMap(const uint8_t* badPixels, uint32_t* replacement, uint16_t width, uint16_t height);

} // namespace qor
