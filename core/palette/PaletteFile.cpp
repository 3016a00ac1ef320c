// Palette files: the binary form (a 768-byte colour table, optionally
// followed by stops and an extension of named entries), four line-oriented
// text forms, and the built-in palettes.

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/palette/BuiltinPaletteData.h"
#include "core/palette/Palette.h"
#include "core/pixels/FloatToInt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

namespace qor::reduce {

namespace {

constexpr char kExtensionMarker[8] = {'_', 'X', 'M', 'R', 'P', 'A', 'L', '_'};
// Text lines are read in pieces of this many bytes; a longer line ends the text.
constexpr uint32_t kLineBytes = 1024;
// Bytes looked at to tell text from binary data.
constexpr uint32_t kProbeBytes = 2048;

// ---------------------------------------------------------------------------
// Numbers on a text line

bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal integer as "%d" reads it: blanks skipped, an optional sign, at
// least one digit; saturated to the int32 range.
bool ReadInteger(std::string_view text, std::size_t& at, int32_t& value)
{
  std::size_t i = at;
  while (i < text.size() && IsBlank(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || text[i] < '0' || text[i] > '9')
    return false;
  int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
  const int64_t signedValue = negative ? -magnitude : magnitude;
  value = int32_t(std::clamp<int64_t>(signedValue, INT32_MIN, INT32_MAX));
  at = i;
  return true;
}

// Matches the line against a pattern of "%d" fields, blanks (any run of
// white space, none included) and literal characters, from the start, as
// scanf does; stores the numbers read in order and returns their count.
int MatchNumbers(std::string_view line, std::string_view pattern, int32_t* values)
{
  int count = 0;
  std::size_t at = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    const char c = pattern[p];
    if (c == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'd') {
      if (!ReadInteger(line, at, values[count]))
        return count;
      ++count;
      ++p;
    } else if (IsBlank(c)) {
      while (at < line.size() && IsBlank(line[at]))
        ++at;
    } else {
      if (at >= line.size() || line[at] != c)
        return count;
      ++at;
    }
  }
  return count;
}

constexpr std::string_view kCommaTable = "%d , %d , %d";
constexpr std::string_view kCounted = "%d , %d";
constexpr std::string_view kSpaceTable = "%d %d %d";
constexpr std::string_view kCommaColor = "%d, %d, %d";

// Three numbers with "%d %d %d" or, failing that, "%d, %d, %d".
bool MatchColorLine(std::string_view line, std::array<int32_t, 3>& rgb)
{
  std::array<int32_t, 3> v{};
  if (MatchNumbers(line, kSpaceTable, v.data()) != 3 && MatchNumbers(line, kCommaColor, v.data()) != 3)
    return false;
  rgb = v;
  return true;
}

int32_t PackChannels(const std::array<int32_t, 3>& rgb)
{
  return int32_t(PackColor(SRgb{uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2])}));
}

// Lines of at most kLineBytes bytes (a longer one ends the reading); a CR
// ends a line's text.
class CLineReader
{
public:
  explicit CLineReader(IFile& file) : m_file(file) {}

  bool Next(std::string_view& line)
  {
    if (!m_file.ReadLine(m_buffer.data(), kLineBytes))
      return false;
    line = std::string_view(m_buffer.data(), strnlen(m_buffer.data(), kLineBytes));
    return true;
  }

  // Steps to the next significant line: not empty, not starting with '#'.
  bool NextSignificant(std::string_view& line)
  {
    while (Next(line)) {
      if (!line.empty() && line[0] != '#')
        return true;
    }
    return false;
  }

private:
  IFile& m_file;
  std::array<char, kLineBytes> m_buffer{};
};

// ---------------------------------------------------------------------------
// Spreading N colours over the 256 entries

class CSpreadingMap
{
public:
  // map[k] = trunc(s_k), s_0 = 0, s_(k+1) = s_k + N x (1/256) in single precision.
  explicit CSpreadingMap(int32_t n)
  {
    const float increment = float(n) * (1.0f / 256.0f);
    float s = 0.0f;
    for (int32_t& m : m_map) {
      m = TruncI32(s);
      s += increment;
    }
    m_descending = n < 0;
  }

  // Calls set(k) for every entry k with map[k] = j (a run: the map is monotonic).
  template <class F>
  void ForEachEntry(int64_t j, F&& set) const
  {
    auto below = [this](int32_t a, int64_t b) { return m_descending ? a > b : a < b; };
    auto it = std::lower_bound(m_map.begin(), m_map.end(), j, below);
    for (; it != m_map.end() && *it == j; ++it)
      set(std::size_t(it - m_map.begin()));
  }

private:
  std::array<int32_t, 256> m_map{};
  bool m_descending = false;
};

// ---------------------------------------------------------------------------
// Special colours of the text forms

// Counted form, by special line: the names set, in order.
const std::vector<std::vector<const char*>> kCountedSpecials = {{"isotherm1"},
                                                                {"isotherm2"},
                                                                {"analysis"},
                                                                {"below", "clipUnderflow"},
                                                                {"above", "clipOverflow"},
                                                                {"underflow", "segmentationBelow"},
                                                                {},
                                                                {"overflow", "segmentationAbove"}};

// Sectioned form, by line of "[specialColors]".
const std::vector<std::vector<const char*>> kSectionedSpecials = {{"overflow", "segmentationAbove"},
                                                                  {"underflow", "segmentationBelow"},
                                                                  {"above", "clipOverflow"},
                                                                  {"below", "clipUnderflow"},
                                                                  {"isotherm1"},
                                                                  {"isotherm2"},
                                                                  {"analysis"}};

void SetSpecials(CPalette& p, const std::vector<std::vector<const char*>>& table, int64_t index, int32_t color)
{
  if (index < 0 || std::size_t(index) >= table.size())
    return;
  for (const char* name : table[std::size_t(index)])
    p.SetSpecialColor(name, color);
}

// The special palette "roi" from the analysis and isotherm colours.
void BuildRoiSet(CPalette& p)
{
  std::vector<SRgb> colors;
  for (const char* name : {"analysis", "isotherm1", "isotherm2"}) {
    uint32_t packed = 0;
    if (p.GetSpecialColor(name, packed))
      colors.push_back(UnpackColor(packed));
  }
  if (!colors.empty())
    p.SetSpecialPalette("roi", colors.data(), uint32_t(colors.size()));
}

// ---------------------------------------------------------------------------
// Text forms

enum class ETextForm
{
  None,
  CommaTable,
  SpaceTable,
  Counted,
  Sectioned,
};

ETextForm RecogniseTextForm(std::string_view line)
{
  int32_t v[3];
  if (MatchNumbers(line, kCommaTable, v) == 3)
    return ETextForm::CommaTable;
  if (MatchNumbers(line, kCounted, v) == 2)
    return ETextForm::Counted;
  if (MatchNumbers(line, kSpaceTable, v) == 3)
    return ETextForm::SpaceTable;
  if (EqualsNoCase(line, "[version]"))
    return ETextForm::Sectioned;
  return ETextForm::None;
}

// 256 lines from the start, line k for entry k; after the end of the data
// the last line read is read again. Numbers a line lacks keep their values.
void ReadTable(CPalette& p, IFile& file, std::string_view pattern)
{
  CLineReader reader(file);
  std::string last;
  std::array<int32_t, 3> v{};
  std::string_view line;
  for (SRgb& entry : p.table) {
    if (reader.Next(line))
      last.assign(line);
    MatchNumbers(last, pattern, v.data());
    entry = SRgb{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
  }
}

void ReadCounted(CPalette& p, IFile& file)
{
  CLineReader reader(file);
  std::string_view line;
  bool header = false;
  int64_t specialCount = 0, remaining = 0, special = 0, colorLine = 0;
  CSpreadingMap map(0);
  while (reader.NextSignificant(line)) {
    if (!header) {
      int32_t v[2];
      if (MatchNumbers(line, kCounted, v) == 2) {
        header = true;
        specialCount = remaining = v[0];
        map = CSpreadingMap(v[1]);
      }
      continue;
    }
    std::array<int32_t, 3> rgb{};
    if (!MatchColorLine(line, rgb))
      continue;
    // The first S colour lines are special colours and the rest palette
    // colours; a negative S makes every line both.
    if (remaining > 0 || specialCount < 0)
      SetSpecials(p, kCountedSpecials, special++, PackChannels(rgb));
    --remaining;
    if (remaining == 0)
      BuildRoiSet(p);
    if (remaining < 0) {
      const SRgb color{uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2])};
      map.ForEachEntry(colorLine++, [&](std::size_t k) { p.table[k] = color; });
    }
  }
}

void ReadSectioned(CPalette& p, IFile& file)
{
  enum class EState
  {
    Start,
    Count,
    Sections,
    Palette,
    Special
  };
  CLineReader reader(file);
  std::string_view line;
  EState state = EState::Start;
  int64_t special = 0, colorLine = 0;
  CSpreadingMap map(0);
  while (reader.NextSignificant(line)) {
    if (StartsWithNoCase(line, "name=")) {
      p.SetTitle(Trim(line.substr(5)));
      continue;
    }
    const bool paletteSection = EqualsNoCase(line, "[palette]");
    const bool specialSection = EqualsNoCase(line, "[specialColors]");
    std::array<int32_t, 3> v{};
    switch (state) {
    case EState::Start:
      if (EqualsNoCase(line, "[noOfColors]"))
        state = EState::Count;
      break;
    case EState::Count:
      map = CSpreadingMap(ParseInt(line, 0));
      state = EState::Sections;
      break;
    case EState::Sections:
    case EState::Palette:
    case EState::Special:
      if (paletteSection) {
        state = EState::Palette;
      } else if (specialSection) {
        state = EState::Special;
      } else if (state == EState::Palette && MatchColorLine(line, v)) {
        SRgb color;
        YCrCbToRgb(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), color.r, color.g, color.b);
        map.ForEachEntry(colorLine++, [&](std::size_t k) { p.table[k] = color; });
      } else if (state == EState::Special && MatchColorLine(line, v)) {
        SetSpecials(p, kSectionedSpecials, special++, PackChannels(v));
      }
      break;
    }
  }
  BuildRoiSet(p);
}

// ---------------------------------------------------------------------------
// Binary form

// Typed reads that check what remains of the stream first.
class CBinaryReader
{
public:
  explicit CBinaryReader(IFile& file) : m_file(file) {}

  int64_t Remaining() const { return m_file.GetRemaining(); }

  template <class T>
  bool Read(T& value)
  {
    return Remaining() >= int64_t(sizeof(T)) && m_file.ReadValue(value);
  }

  bool ReadBytes(void* data, uint32_t count) { return Remaining() >= int64_t(count) && m_file.ReadBytes(data, count); }

  // A name or value of `length` bytes, cut at its first zero byte.
  bool ReadText(uint32_t length, std::string& text)
  {
    if (Remaining() < int64_t(length))
      return false;
    text.resize(length);
    if (!m_file.ReadBytes(text.data(), length))
      return false;
    text.resize(strnlen(text.data(), length));
    return true;
  }

  bool ReadColor(SRgb& color) { return ReadBytes(&color, 3); }

  // Moves to the end of a record; false when it lies beyond the data.
  bool SkipTo(int64_t position)
  {
    if (position < 0 || uint64_t(position) > m_file.GetSize())
      return false;
    return m_file.Seek(position, IFile::SeekBegin) == position;
  }

  int64_t Tell() const { return m_file.Tell(); }

private:
  IFile& m_file;
};

// Reads `count` records, each starting with its size (from its first byte)
// and a name length; `readRest` takes the name and reads what follows it in
// a record whose name is short enough. False at the first record that
// cannot be read or whose size points past the data.
template <class F>
bool ReadRecords(CBinaryReader& in, uint32_t count, F&& readRest)
{
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t start = in.Tell();
    uint32_t size = 0, nameLength = 0;
    if (!in.Read(size) || !in.Read(nameLength))
      return false;
    if (nameLength < CPalette::kMaxNameLength) {
      std::string name;
      if (!in.ReadText(nameLength, name) || !readRest(std::move(name)))
        return false;
    }
    if (!in.SkipTo(start + size))
      return false;
  }
  return true;
}

// The named records after the table and stops. Each damaged or missing part
// ends the reading quietly: what was read stays.
void ReadExtension(CPalette& p, CBinaryReader& in)
{
  char marker[8];
  uint8_t version = 0, reserved = 0;
  if (in.Remaining() <= 0 || !in.ReadBytes(marker, 8) || std::memcmp(marker, kExtensionMarker, 8) != 0 ||
      !in.Read(version) || version != 1)
    return;
  in.Read(reserved);

  uint32_t count = 0;
  const bool colors =
      in.Read(count) && count < CPalette::kMaxSpecialColors && ReadRecords(in, count, [&](std::string name) {
        SSpecialColor entry{std::move(name), {}};
        if (!in.ReadColor(entry.color))
          return false;
        p.specialColors.push_back(std::move(entry));
        return true;
      });
  const bool palettes = colors && in.Read(count) && count < CPalette::kMaxSpecialPalettes &&
                        ReadRecords(in, count, [&](std::string name) {
                          uint32_t size = 0;
                          if (!in.Read(size))
                            return false;
                          if (size < CPalette::kMaxSpecialPaletteColors) {
                            SSpecialPalette entry{std::move(name), std::vector<SRgb>(size)};
                            if (!in.ReadBytes(entry.colors.data(), size * 3))
                              return false;
                            p.specialPalettes.push_back(std::move(entry));
                          }
                          return true;
                        });
  if (palettes && in.Read(count) && count < CPalette::kMaxTags && count != 0) {
    ReadRecords(in, count, [&](std::string name) {
      uint32_t length = 0;
      if (!in.Read(length))
        return false;
      if (length < CPalette::kMaxValueLength) {
        SPaletteTag entry{std::move(name), {}};
        if (!in.ReadText(length, entry.value))
          return false;
        p.tags.push_back(std::move(entry));
      }
      return true;
    });
  }
}

bool ReadBinary(CPalette& p, IFile& file)
{
  CBinaryReader in(file);
  if (in.Remaining() < int64_t(CPalette::kTableBytes))
    return false;
  if (!in.ReadBytes(p.table.data(), CPalette::kTableBytes))
    return false;

  uint8_t version = 0;
  int32_t count = 0;
  if (in.Remaining() <= 0 || !in.Read(version) || version != 1 || !in.Read(count))
    return true;
  const uint32_t stops = uint32_t(count);
  if (stops > CPalette::kMaxStops || stops == 1 || in.Remaining() < int64_t(stops) * 7)
    return true;
  p.stops.resize(stops);
  for (SPaletteStop& stop : p.stops) {
    in.Read(stop.position);
    in.ReadColor(stop.color);
  }
  ReadExtension(p, in);
  return true;
}

// ---------------------------------------------------------------------------

bool ReadAnyForm(CPalette& p, IFile& file, const std::wstring& path)
{
  const int64_t start = file.Tell();
  auto rewind = [&] { file.Seek(start, IFile::SeekBegin); };
  const int64_t size = file.GetRemaining();

  bool binary = EqualsNoCase(GetFileExtension(path), L".rpal") && size > int64_t(CPalette::kTableBytes);
  ETextForm form = ETextForm::None;
  if (!binary && !CPalette::IsTextFile(file)) {
    binary = true;
  } else if (!binary) {
    CLineReader reader(file);
    std::string_view line;
    if (reader.NextSignificant(line))
      form = RecogniseTextForm(line);
    binary = form == ETextForm::None;
  }
  rewind();

  bool loaded = true;
  switch (form) {
  case ETextForm::CommaTable:
    ReadTable(p, file, kCommaTable);
    break;
  case ETextForm::SpaceTable:
    ReadTable(p, file, kSpaceTable);
    break;
  case ETextForm::Counted:
    ReadCounted(p, file);
    break;
  case ETextForm::Sectioned:
    ReadSectioned(p, file);
    break;
  case ETextForm::None:
    loaded = binary && ReadBinary(p, file);
    break;
  }
  if (!loaded)
    return false;
  if (!p.HasTag("title") && !path.empty())
    p.SetTitle(ToNarrow(RemoveFileExtension(GetFileName(path))));
  return true;
}

void Append(std::vector<uint8_t>& out, const void* data, std::size_t size)
{
  const auto* bytes = static_cast<const uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v)
{
  const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  Append(out, bytes, 4);
}

// A name's bytes up to its first zero byte.
std::string_view Stored(const std::string& text)
{
  return std::string_view(text.data(), strnlen(text.data(), text.size()));
}

void AppendText(std::vector<uint8_t>& out, std::string_view text)
{
  AppendU32(out, uint32_t(text.size()));
  Append(out, text.data(), text.size());
}

} // namespace

void YCrCbToRgb(uint8_t y, uint8_t cr, uint8_t cb, uint8_t& r, uint8_t& g, uint8_t& b)
{
  const double luma = 298.082 * y / 256.0;
  auto channel = [](double v) { return uint8_t(std::clamp<int32_t>(TruncI32(v), 0, 255)); };
  r = channel(luma + 408.583 * cr / 256.0 - 222.921);
  g = channel(luma - 100.291 * cb / 256.0 - 208.120 * cr / 256.0 + 135.576);
  b = channel(luma + 516.412 * cb / 256.0 - 276.836);
}

bool CPalette::Load(IFile& file, const std::wstring& path)
{
  // Into a copy: a refused file leaves the palette as it was. The table is
  // the starting point, so entries the file does not set keep their colours.
  CPalette loaded;
  loaded.ClearLists();
  loaded.table = table;
  if (!ReadAnyForm(loaded, file, path))
    return false;
  *this = std::move(loaded);
  return true;
}

bool CPalette::LoadFile(IFileSystem& fileSystem, const std::wstring& path)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenReadExisting);
  return file != nullptr && Load(*file, path);
}

bool CPalette::LoadBuiltin(const char* name)
{
  if (name == nullptr)
    return false;
  for (const SBuiltinPalette* entry = GetBuiltinPalettes(); entry->name != nullptr; ++entry) {
    if (std::strcmp(entry->name, name) != 0)
      continue;
    CMemFile file;
    file.Attach(const_cast<uint8_t*>(entry->data), entry->size, false);
    file.SetGrowable(false);
    if (!Load(file, ToWide(name)))
      return false;
    SetTitle(name);
    return true;
  }
  return false;
}

std::vector<uint8_t> CPalette::MakeBinary() const
{
  std::vector<uint8_t> out;
  Append(out, table.data(), kTableBytes);
  out.push_back(1);
  AppendU32(out, uint32_t(stops.size()));
  for (const SPaletteStop& stop : stops) {
    AppendU32(out, uint32_t(stop.position));
    Append(out, &stop.color, 3);
  }
  Append(out, kExtensionMarker, sizeof kExtensionMarker);
  out.push_back(1);
  out.push_back(0);

  AppendU32(out, uint32_t(specialColors.size()));
  for (const SSpecialColor& entry : specialColors) {
    const std::string_view name = Stored(entry.name);
    AppendU32(out, uint32_t(11 + name.size()));
    AppendText(out, name);
    Append(out, &entry.color, 3);
  }
  AppendU32(out, uint32_t(specialPalettes.size()));
  for (const SSpecialPalette& entry : specialPalettes) {
    const std::string_view name = Stored(entry.name);
    AppendU32(out, uint32_t(12 + name.size() + 3 * entry.colors.size()));
    AppendText(out, name);
    AppendU32(out, uint32_t(entry.colors.size()));
    Append(out, entry.colors.data(), 3 * entry.colors.size());
  }
  AppendU32(out, uint32_t(tags.size()));
  for (const SPaletteTag& entry : tags) {
    const std::string_view name = Stored(entry.name), value = Stored(entry.value);
    AppendU32(out, uint32_t(12 + name.size() + value.size()));
    AppendText(out, name);
    AppendText(out, value);
  }
  return out;
}

bool CPalette::SaveBinary(IFileSystem& fileSystem, const std::wstring& path)
{
  UpdateFromStops();
  const std::vector<uint8_t> bytes = MakeBinary();
  auto write = [&](IFile& file) { return file.WriteLargeBlock(bytes.data(), bytes.size()); };
  if (dynamic_cast<CFileSystem*>(&fileSystem) != nullptr)
    return ReplaceFileAtomically(path, write);
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenCreateWrite);
  if (!file)
    return false;
  const bool written = write(*file);
  file->Flush();
  return written;
}

bool CPalette::GetRenderColorsFromFile(SRenderColors& colors, IFile& file, const std::wstring& path)
{
  CPalette palette;
  if (!palette.Load(file, path))
    return false;
  return palette.GetRenderColors(colors);
}

bool CPalette::GetRenderColorsFromPath(SRenderColors& colors, IFileSystem& fileSystem, const std::wstring& path)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenReadExisting);
  return file != nullptr && GetRenderColorsFromFile(colors, *file, path);
}

bool CPalette::IsTextFile(IFile& file)
{
  const int64_t start = file.Tell();
  std::array<uint8_t, kProbeBytes> probe{};
  const uint32_t got = file.Read(probe.data(), kProbeBytes);
  file.Seek(start, IFile::SeekBegin);
  return std::none_of(probe.begin(), probe.begin() + got, [](uint8_t b) { return (b & 0x80) != 0; });
}

const SBuiltinPalette* CPalette::GetBuiltinPalettes()
{
  return detail::kBuiltinPaletteTable;
}

} // namespace qor::reduce
