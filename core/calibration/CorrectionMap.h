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
// uint8 bad-pixel flags (0 good, 1 bad, other values carried unchanged)
// followed, in version 2, by the uint32 replacement plane (entry i names the
// pixel whose value stands in for pixel i), which writers store twice and
// readers take once.
//
// Readers check every plane against the bytes the file still holds before
// anything is allocated or read, and fail on short reads; a replacement plane
// naming a pixel outside the image is rebuilt from the flags.

#include "core/io/IFile.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qor {

class CDateTime;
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

// Reads the 26 bytes of version 1 and, from version 2 on, the rest of the
// header. False on a short read or a version above 2.
bool ReadCorrectionMapHeader(IFile& file, SCorrectionMapHeader& header);
// Version 2 with the given fields, the local time of now as time text and the
// parameters every writer uses (3, 1, 1, 10, 0.5).
SCorrectionMapHeader MakeCorrectionMapHeader(ECorrectionMapKind kind, uint16_t width, uint16_t height, uint16_t preset);
// The time text of a header made at the given local time:
// "ddd:hh:mm:ss.ffff" (day of the year, hour, minute, second, millisecond).
std::string FormatCorrectionMapTime(const CDateTime& local);
// Writes the header in file order (the version-2 fields only from version 2
// on); false on a short write.
bool WriteCorrectionMapHeader(IFile& file, const SCorrectionMapHeader& header);

// One map with its planes.
class CCorrectionMap
{
public:
  CCorrectionMap() = default;

  // Clears the map and reads header and planes at the file's position. A
  // bad-pixel map of version 1 gets its replacement plane computed; one of
  // version 2 has it read and recomputed when an entry lies outside the
  // image. False for a version above 2, an unknown kind or a short file; the
  // map is then empty.
  bool Read(IFile& file);
  // Read of the file at the path, opened for shared reading; false also when
  // it does not open.
  bool Load(IFileSystem& fileSystem, const std::wstring& path);
  // Writes the header as held (so a version-1 map stays version 1) and the
  // planes: for bad pixels the flags and, from version 2 on, the replacement
  // plane twice. False on a short write, and for an empty map, of which only
  // the header is written.
  bool Write(IFile& file) const;
  // Write into a file created (or replaced as a whole) at the path. An empty
  // map is refused without touching the file system.
  bool Save(IFileSystem& fileSystem, const std::wstring& path) const;
  // A new map of version 2 (param2 and param3 1, texts zero, time of now):
  // gains 1.0, offsets 0, or no bad pixels with the identity replacement.
  // Another kind clears the map and fails.
  bool Create(ECorrectionMapKind kind, uint16_t width, uint16_t height, uint16_t preset, uint8_t param1,
              uint16_t param4, float param5);
  // Frees the planes; the kind becomes None.
  void Clear();

  ECorrectionMapKind GetKind() const { return m_kind; }
  uint16_t GetWidth() const { return m_header.width; }
  uint16_t GetHeight() const { return m_header.height; }
  uint16_t GetPreset() const { return m_header.preset; }
  uint8_t GetParam1() const { return m_header.param1; }
  uint16_t GetParam4() const { return m_header.param4; }
  float GetParam5() const { return m_header.param5; }
  uint8_t GetVersion() const { return m_header.version; }
  const SCorrectionMapHeader& GetHeader() const { return m_header; }

  // The plane of the map's kind; null for any other kind.
  float* GetGainData();
  const float* GetGainData() const;
  int16_t* GetOffsetData();
  const int16_t* GetOffsetData() const;
  // The bad-pixel flags and the replacement plane; two nulls for another kind.
  std::pair<uint8_t*, uint32_t*> GetBadPixelData();
  std::pair<const uint8_t*, const uint32_t*> GetBadPixelData() const;

  // Computes the replacement plane from the flags; false unless the map
  // holds bad pixels.
  bool RecomputeReplacement();

private:
  SCorrectionMapHeader m_header;
  ECorrectionMapKind m_kind = ECorrectionMapKind::None;
  std::vector<float> m_gain;
  std::vector<int16_t> m_offset;
  std::vector<uint8_t> m_badPixels;
  std::vector<uint32_t> m_replacement;
};

// Buffer readers: the map at the file's position (or in the file at the
// path, opened for shared reading) straight into the caller's buffers of
// width x rows entries. The map must be of the reader's kind and width and
// hold at least `rows` rows, else the buffers are left untouched; the first
// rows are read. False also on a short read. The bad-pixel reader fills the
// replacement plane for the rows read, computing it for version 1 and when
// an entry names a pixel outside them.
bool ReadGainMap(IFile& file, uint32_t width, uint32_t rows, float* gain);
bool ReadGainMap(IFileSystem& fileSystem, const std::wstring& path, uint32_t width, uint32_t rows, float* gain);
bool ReadOffsetMap(IFile& file, uint32_t width, uint32_t rows, int16_t* offset);
bool ReadOffsetMap(IFileSystem& fileSystem, const std::wstring& path, uint32_t width, uint32_t rows, int16_t* offset);
bool ReadBadPixelMap(IFile& file, uint32_t width, uint32_t rows, uint8_t* flags, uint32_t* replacement);
bool ReadBadPixelMap(IFileSystem& fileSystem, const std::wstring& path, uint32_t width, uint32_t rows, uint8_t* flags,
                     uint32_t* replacement);

// Buffer writers: a version-2 map of the kind (header of now) from the
// caller's width x height entries, at the file's position or into a file
// created (or replaced as a whole) at the path. False when a buffer is null
// or a write falls short; a failed disk write leaves any earlier file as it was.
bool WriteGainMap(IFile& file, uint16_t width, uint16_t height, uint16_t preset, const float* gain);
bool WriteGainMap(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height, uint16_t preset,
                  const float* gain);
bool WriteOffsetMap(IFile& file, uint16_t width, uint16_t height, uint16_t preset, const int16_t* offset);
bool WriteOffsetMap(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height, uint16_t preset,
                    const int16_t* offset);
bool WriteBadPixelMap(IFile& file, uint16_t width, uint16_t height, uint16_t preset, const uint8_t* flags,
                      const uint32_t* replacement);
bool WriteBadPixelMap(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                      uint16_t preset, const uint8_t* flags, const uint32_t* replacement);

// Fills the replacement plane from the bad-pixel flags: every pixel names
// itself, then, row by row, each pixel flagged 1 takes the replacement entry
// of the first good (flag 0) pixel among its neighbours above, left, below,
// right, above-left, above-right, below-left and below-right, else on the
// rings of distance 2 to 20 around it (ring cells only strictly inside the
// image). A bad pixel without a good candidate, and a pixel with any other
// flag, keeps its own index.
void ComputeReplacement(const uint8_t* flags, uint32_t* replacement, uint16_t width, uint16_t height);
// ComputeReplacement over the rows [firstRow, endRow) only; the rows of a
// plane can be computed apart (in parallel) since every candidate is a good
// pixel, whose entry is its own index.
void ComputeReplacementRows(const uint8_t* flags, uint32_t* replacement, uint16_t width, uint16_t height,
                            uint16_t firstRow, uint16_t endRow);

} // namespace qor
