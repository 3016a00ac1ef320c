#pragma once

// The colour palette through which converted frames are rendered: 256
// colours indexed by the 8-bit display value, the stops they can be
// interpolated from, and named extras: special colours (render slots,
// isotherm and ROI colours), special palettes (the ROI colours "roi") and
// tags (the title among them). A plain value class.
//
// Names of special colours, special palettes and tags compare with ASCII
// case folded; every lookup takes the first match, and an entry keeps the
// case under which it was added.
//
// Forms: binary and text palette files and the built-in palettes
// (PaletteFile.cpp), the "obxPalette" XML element (PaletteXml.cpp).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
class IFile;
class IFileSystem;
class CXmlDocument;
} // namespace qor

namespace qor::reduce {

struct SRgb
{
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  friend bool operator==(const SRgb&, const SRgb&) = default;
};
static_assert(sizeof(SRgb) == 3);

// A colour anchored at a table index (valid positions 0-255).
struct SPaletteStop
{
  int32_t position = 0;
  SRgb color;

  friend bool operator==(const SPaletteStop&, const SPaletteStop&) = default;
};

struct SSpecialColor
{
  std::string name;
  SRgb color;

  friend bool operator==(const SSpecialColor&, const SSpecialColor&) = default;
};

struct SSpecialPalette
{
  std::string name;
  std::vector<SRgb> colors;

  friend bool operator==(const SSpecialPalette&, const SSpecialPalette&) = default;
};

struct SPaletteTag
{
  std::string name;
  std::string value;

  friend bool operator==(const SPaletteTag&, const SPaletteTag&) = default;
};

// What the renderer and the views consume: the 256 table colours, then five
// slots in the order segmentationBelow, segmentationAbove, clipUnderflow,
// clipOverflow, clipWarning. 783 bytes, no padding.
struct SRenderColors
{
  std::array<SRgb, 256> table;
  std::array<SRgb, 5> slots;
};
static_assert(sizeof(SRenderColors) == 783);

// The slots' places in SRenderColors::slots.
inline constexpr std::size_t kSlotSegmentationBelow = 0;
inline constexpr std::size_t kSlotSegmentationAbove = 1;
inline constexpr std::size_t kSlotClipUnderflow = 2;
inline constexpr std::size_t kSlotClipOverflow = 3;
inline constexpr std::size_t kSlotClipWarning = 4;

// A built-in palette: its name and the bytes of one of the file forms. The
// table ends with an entry whose name is null.
struct SBuiltinPalette
{
  const char* name;
  const uint8_t* data;
  uint32_t size;
};

// A colour as red + green x 256 + blue x 65536.
constexpr uint32_t PackColor(const SRgb& c)
{
  return uint32_t(c.r) | (uint32_t(c.g) << 8) | (uint32_t(c.b) << 16);
}

constexpr SRgb UnpackColor(uint32_t packed)
{
  return SRgb{uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16)};
}

// The studio-range conversion of a (Y, Cr, Cb) triple, in double precision,
// each channel truncated and clamped to 0-255.
void YCrCbToRgb(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b);

class CPalette
{
public:
  // Render-slot names, in slot order, and their colours when absent.
  static constexpr const char* kSlotNames[5] = {"segmentationBelow", "segmentationAbove", "clipUnderflow",
                                                "clipOverflow", "clipWarning"};
  static constexpr SRgb kSlotDefaults[5] = {{0, 0, 255}, {255, 0, 0}, {0, 0, 128}, {128, 0, 0}, {128, 0, 128}};

  // Limits of the readers: at most kMaxStops stops (never exactly one),
  // fewer than kMaxSpecialColors special colours and kMaxTags tags, fewer
  // than kMaxSpecialPalettes special palettes of fewer than
  // kMaxSpecialPaletteColors colours, names shorter than kMaxNameLength
  // bytes, tag values shorter than kMaxValueLength.
  static constexpr uint32_t kMaxStops = 256;
  static constexpr uint32_t kMaxSpecialColors = 512;
  static constexpr uint32_t kMaxSpecialPalettes = 256;
  static constexpr uint32_t kMaxSpecialPaletteColors = 256;
  static constexpr uint32_t kMaxTags = 512;
  static constexpr uint32_t kMaxNameLength = 512;
  static constexpr uint32_t kMaxValueLength = 1024;
  // Bytes of the colour table in the binary form.
  static constexpr uint32_t kTableBytes = 768;

  std::vector<SPaletteStop> stops;
  std::array<SRgb, 256> table;
  std::vector<SSpecialColor> specialColors;
  std::vector<SSpecialPalette> specialPalettes;
  std::vector<SPaletteTag> tags;

  // The grey ramp with stops black at 0 and white at 255, titled "Grayscale".
  CPalette();

  void Reset();
  // Empties every list (stops and tags too) and sets the grey ramp.
  void Clear();
  // Rebuilds the table from consecutive stop pairs (in list order): entries
  // between two ascending positions are interpolated in single precision,
  // then each pair's ends take its colours. Only entries 0-255 are written.
  // False, table untouched, with fewer than two stops.
  bool UpdateFromStops();
  // Spaces the inner stops evenly (the ends keep their positions), then
  // rebuilds the table. False with fewer than two stops.
  bool DistributeStops();
  // Mirrors the table, mirrors and reverses the stops, rebuilds the table.
  bool Reverse();
  bool HasStops() const { return stops.size() >= 2; }
  // New stops are position 0, black.
  void SetStopCount(uint64_t count);
  void AddStop(const SPaletteStop& stop);

  // The table and the five render slots (defaults where the special colour
  // is missing). Always true.
  bool GetRenderColors(SRenderColors& colors) const;
  // The table and the five slot colours as special colours. Always true.
  bool SetRenderColors(const SRenderColors& colors);

  // Special colours; colours passed as integers are packed (PackColor).
  bool GetSpecialColor(std::string_view name, uint32_t& color) const;
  bool SetSpecialColor(std::string_view name, int32_t color);
  bool HasSpecialColor(std::string_view name) const;
  bool RemoveSpecialColor(std::string_view name);

  // Copies the first min(count, size) colours; count becomes that number
  // (0 and false when the set is missing).
  bool GetSpecialPalette(std::string_view name, SRgb* colors, uint32_t& count) const;
  bool GetSpecialPaletteSize(std::string_view name, int32_t& size) const;
  bool GetSpecialPaletteColor(std::string_view name, uint32_t index, SRgb& color) const;
  bool SetSpecialPalette(std::string_view name, const SRgb* colors, uint32_t count);
  bool HasSpecialPalette(std::string_view name) const;
  bool RemoveSpecialPalette(std::string_view name);

  bool GetTag(std::string_view name, std::string& value) const;
  bool SetTag(std::string_view name, std::string_view value);
  bool HasTag(std::string_view name) const;
  bool RemoveTag(std::string_view name);
  // The tag "title"; "" without one.
  std::string GetTitle() const;
  void SetTitle(std::string_view title);

  // --- Files (PaletteFile.cpp) ---

  // Reads any form, told by the path's extension and the content: binary
  // (".rpal" above 768 bytes, or data that is no text), comma or space
  // table, counted or sectioned text. Entries the data does not set keep
  // their colours. Without a "title" tag the title becomes the file name
  // without extension. False, the palette unchanged, only for data that is
  // no text form and shorter than 768 bytes.
  bool Load(IFile& file, const std::wstring& path);
  // False, the palette unchanged, when the file cannot be opened.
  bool LoadFile(IFileSystem& fileSystem, const std::wstring& path);
  // The built-in palette of exactly that name, titled with it.
  bool LoadBuiltin(const char* name);
  // Rebuilds the table from the stops (when there are two or more) and
  // writes the binary form with stops and extension. False when the file
  // cannot be written in full; on the disks an existing file is replaced
  // as a whole or not at all.
  bool SaveBinary(IFileSystem& fileSystem, const std::wstring& path);
  // The binary form SaveBinary writes (without rebuilding the table).
  std::vector<uint8_t> MakeBinary() const;

  static bool GetRenderColorsFromFile(SRenderColors& colors, IFile& file, const std::wstring& path);
  static bool GetRenderColorsFromPath(SRenderColors& colors, IFileSystem& fileSystem, const std::wstring& path);
  // True when no byte of the first 2048 has its top bit set; the stream is
  // back at its start afterwards.
  static bool IsTextFile(IFile& file);
  static const SBuiltinPalette* GetBuiltinPalettes();

  // --- XML (PaletteXml.cpp) ---

  // Replaces the content from the "obxPalette" element at the cursor; false,
  // the palette unchanged, when the element is missing or malformed.
  bool ReadXml(CXmlDocument& document);
  // Inserts the "obxPalette" element at the cursor.
  void WriteXml(CXmlDocument& document) const;

  friend bool operator==(const CPalette&, const CPalette&) = default;

private:
  void ClearLists();
};

} // namespace qor::reduce
