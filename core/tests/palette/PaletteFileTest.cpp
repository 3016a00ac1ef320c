/*
 * Builds palette images in memory and loads them through CPalette, to pin down how its reader
 * tells the forms apart and what it takes from each. The binary images come from SBinary, whose
 * calls must follow the file order: table, stops, marker, then counted colours, sets and tags.
 * LoadText turns a string into bytes and goes on through LoadBytes, which hands Load a rewound
 * memory file and a path. The path matters as well as the bytes, since it can supply the title and
 * its extension can switch off the text test. Later tests run the built-in palettes through the
 * binary writer and the XML form and compare whole palettes, then make saving fail.
 */
#include "core/palette/Palette.h"

#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/Xml.h"
#include "core/tests/file/StoredFileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace qor::reduce {
namespace {

using TBytes = std::vector<uint8_t>;

bool LoadBytes(CPalette& palette, const TBytes& bytes, const std::wstring& path)
{
  CMemFile file;
  file.Write(bytes.data(), uint32_t(bytes.size()));
  // Writing leaves the position behind the last byte, so the file must go back to its start before
  // Load reads it.
  file.Rewind();
  return palette.Load(file, path);
}

// The string is copied without a closing zero, so the reader has to stop at the end of the data.
// With the default path a text that names no title gives the title "p".
bool LoadText(CPalette& palette, const std::string& text, const std::wstring& path = L"p.pal")
{
  return LoadBytes(palette, TBytes(text.begin(), text.end()), path);
}

// Little-endian pieces of the binary form.
struct SBinary
{
  // The image so far. The methods append to it and never go back to patch a count, so a caller
  // writes each count itself and can make it disagree with the records on purpose.
  TBytes bytes;

  // Starts with a full table of 256 entries of three bytes. Byte i is base + i modulo 256, so base
  // 200 gives entry 0 {200, 201, 202} and entry 1 {203, 204, 205}. The first bytes lie above 0x7F,
  // which keeps the image from passing as text whatever its extension.
  explicit SBinary(uint8_t base = 200)
  {
    for (int i = 0; i < 768; ++i)
      bytes.push_back(uint8_t(base + i));
  }
  SBinary& U8(uint8_t v)
  {
    bytes.push_back(v);
    return *this;
  }
  // Lowest byte first: 300 is 0x12C and becomes 2C 01 00 00.
  SBinary& U32(uint32_t v)
  {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  // Goes by the length of the string, so zero bytes inside a name are written too. No length and
  // no end mark are added; the record methods write the length before it.
  SBinary& Text(const std::string& text)
  {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Version byte 1, a count, then seven bytes for a stop: four of position and three of colour.
  // Two stops take 1 + 4 + 14 = 19 bytes. An empty list still writes version and count, which the
  // reader needs before it can get to the marker.
  SBinary& Stops(std::initializer_list<SPaletteStop> stops)
  {
    U8(1).U32(uint32_t(stops.size()));
    for (const SPaletteStop& s : stops)
      U32(uint32_t(s.position)).U8(s.color.r).U8(s.color.g).U8(s.color.b);
    return *this;
  }
  SBinary& Marker(uint8_t version = 1) { return Text("_XMRPAL_").U8(version).U8(0); }
  // The record size counts itself: 4 bytes of size, 4 of name length and 3 of colour make the 11,
  // and the name comes on top. "isotherm1" gives 20.
  SBinary& Colour(const std::string& name, SRgb c)
  {
    return U32(uint32_t(11 + name.size())).U32(uint32_t(name.size())).Text(name).U8(c.r).U8(c.g).U8(c.b);
  }
  // Here the fixed part is 12, for size, name length and colour count. "roi" with 3 colours is 12
  // + 3 + 9 = 24 bytes. Colour i is {i, 1, 2}, with i modulo 256.
  SBinary& Set(const std::string& name, uint32_t count)
  {
    U32(uint32_t(12 + name.size() + 3 * count)).U32(uint32_t(name.size())).Text(name).U32(count);
    for (uint32_t i = 0; i < count; ++i)
      U8(uint8_t(i)).U8(1).U8(2);
    return *this;
  }
  // Size, name length and value length make the 12; "title" with "Mine" is 12 + 5 + 4 = 21 bytes.
  SBinary& Tag(const std::string& name, const std::string& value)
  {
    return U32(uint32_t(12 + name.size() + value.size()))
        .U32(uint32_t(name.size()))
        .Text(name)
        .U32(uint32_t(value.size()))
        .Text(value);
  }
};

// The 768 table bytes alone are a complete file. Loading replaces the whole palette: the special
// colour set before and the default stops are gone, and render slot 4 is back at its default. The
// title is the file name without folder and extension.
TEST(PaletteFile, TableOnly)
{
  CPalette palette;
  palette.SetSpecialColor("analysis", 5);
  ASSERT_TRUE(LoadBytes(palette, SBinary().bytes, L"/some/folder/Warm Colours.pal"));
  EXPECT_EQ(palette.table[0], (SRgb{200, 201, 202}));
  EXPECT_EQ(palette.GetTitle(), "Warm Colours");
  EXPECT_TRUE(palette.stops.empty());
  EXPECT_TRUE(palette.specialColors.empty());
  SRenderColors colors;
  palette.GetRenderColors(colors);
  EXPECT_EQ(colors.slots[4], (SRgb{128, 0, 128}));
}

// 767 bytes are one short of a table. The comparison covers the special colour as well, so Load
// must find out that the data is too short before it clears anything.
TEST(PaletteFile, ShortDataIsRefusedAndChangesNothing)
{
  CPalette palette;
  palette.SetSpecialColor("analysis", 5);
  const CPalette before = palette;
  // 0xF0 is not a text byte, so the data goes to the binary reader and not to the text forms.
  TBytes bytes(767, 0xF0);
  EXPECT_FALSE(LoadBytes(palette, bytes, L"x.pal"));
  EXPECT_FALSE(LoadBytes(palette, {}, L"x.pal"));
  EXPECT_EQ(palette, before);
}

TEST(PaletteFile, RpalSkipsTheTextTest)
{
  // A table whose bytes read as a space table.
  std::string table;
  // A line has nine characters, so 86 lines reach 774 and the cut leaves "10 2" at the end. 769 is
  // one byte more than a table, the least length at which a .rpal file is taken as binary unseen.
  while (table.size() < 769)
    table += "10 20 30\n";
  table.resize(769);
  const TBytes bytes(table.begin(), table.end());
  for (const wchar_t* name : {L"t.rpal", L"T.RPAL"}) {
    CPalette palette;
    ASSERT_TRUE(LoadBytes(palette, bytes, name));
    EXPECT_EQ(palette.table[0], (SRgb{'1', '0', ' '}));
  }
  // The same bytes under .pal are read as numbers, so the extension alone made the difference
  // above.
  CPalette text;
  ASSERT_TRUE(LoadBytes(text, bytes, L"t.pal"));
  EXPECT_EQ(text.table[0], (SRgb{10, 20, 30}));
  // Exactly 768 bytes: a .rpal goes through the text test like any file.
  CPalette short768;
  ASSERT_TRUE(LoadBytes(short768, TBytes(bytes.begin(), bytes.begin() + 768), L"t.rpal"));
  EXPECT_EQ(short768.table[0], (SRgb{10, 20, 30}));
}

TEST(PaletteFile, StopsAndExtension)
{
  SBinary file;
  file.Stops({{0, {1, 2, 3}}, {255, {4, 5, 6}}}).Marker();
  // The length 6 given to the string keeps the "xx" behind the zero byte. The reader has to step
  // over the six bytes although the name ends after three, or the set count that follows would be
  // misread.
  file.U32(2).Colour("isotherm1", {9, 8, 7}).Colour(std::string("ana\0xx", 6), {1, 1, 1});
  // The set of 300 is 12 + 3 + 900 = 915 bytes long. The title behind it is found only if the
  // reader moves on by that record size.
  file.U32(2).Set("roi", 3).Set("big", 300).U32(1).Tag("title", "Mine");
  CPalette palette;
  ASSERT_TRUE(LoadBytes(palette, file.bytes, L"x.rpal"));
  ASSERT_EQ(palette.stops.size(), 2u);
  EXPECT_EQ(palette.stops[1], (SPaletteStop{255, {4, 5, 6}}));
  // A table rebuilt from the stops would have {1, 2, 3} here, the colour of the stop at position
  // 0.
  EXPECT_EQ(palette.table[0], (SRgb{200, 201, 202})); // taken as stored
  ASSERT_EQ(palette.specialColors.size(), 2u);
  EXPECT_EQ(palette.specialColors[1].name, "ana"); // cut at the zero byte
  ASSERT_EQ(palette.specialPalettes.size(), 1u);   // the set of 300 is stepped over
  EXPECT_EQ(palette.specialPalettes[0].colors.size(), 3u);
  EXPECT_EQ(palette.GetTitle(), "Mine");
}

// Once the table is there Load succeeds, however the rest is damaged. Reading ends at the first
// thing that does not hold, and whatever was complete before it stays in the palette.
TEST(PaletteFile, DamagedBinaryKeepsWhatWasRead)
{
  struct SCase
  {
    const char* what;
    TBytes bytes;
    std::size_t stops, colours, sets;
  };
  // A stop count of 1 or 257 is refused and ends the reading, so colour "a" behind the single stop
  // is not found. Three stops would need 21 bytes where 4 are left. A wrong extension version
  // costs the extension but not the two stops before it. A record that claims 900 bytes loses
  // itself and keeps the colour before it, while a colour count of 512 is refused before its first
  // record, though that one is whole.
  const SCase cases[] = {
      {"one stop", SBinary().Stops({{3, {}}}).Marker().U32(1).Colour("a", {}).bytes, 0, 0, 0},
      {"257 stops", SBinary().U8(1).U32(257).bytes, 0, 0, 0},
      {"stops beyond the data", SBinary().U8(1).U32(3).U32(0).bytes, 0, 0, 0},
      {"stop version 2", SBinary().U8(2).U32(0).bytes, 0, 0, 0},
      {"extension version 2", SBinary().Stops({{0, {}}, {9, {}}}).Marker(2).U32(1).Colour("a", {}).bytes, 2, 0, 0},
      {"record beyond the data", SBinary().Stops({}).Marker().U32(2).Colour("a", {}).U32(900).U32(1).Text("b").bytes, 0,
       1, 0},
      {"ends after the set count", SBinary().Stops({}).Marker().U32(1).Colour("a", {}).U32(0).bytes, 0, 1, 0},
      {"tag count 0", SBinary().Stops({}).Marker().U32(0).U32(1).Set("s", 2).U32(0).bytes, 0, 0, 1},
      {"512 colours", SBinary().Stops({}).Marker().U32(512).Colour("a", {}).bytes, 0, 0, 0},
  };
  for (const SCase& c : cases) {
    CPalette palette;
    ASSERT_TRUE(LoadBytes(palette, c.bytes, L"x")) << c.what;
    EXPECT_EQ(palette.stops.size(), c.stops) << c.what;
    EXPECT_EQ(palette.specialColors.size(), c.colours) << c.what;
    EXPECT_EQ(palette.specialPalettes.size(), c.sets) << c.what;
    // The table is the same in the cases listed: entry 1 starts at byte 3, which is 200 + 3.
    EXPECT_EQ(palette.table[1], (SRgb{203, 204, 205})) << c.what;
  }
}

TEST(PaletteFile, SpaceAndCommaTables)
{
  std::string space;
  for (int i = 0; i < 200; ++i)
    space += std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 300) + "\r\n";
  CPalette palette;
  ASSERT_TRUE(LoadText(palette, space));
  EXPECT_EQ(palette.table[0], (SRgb{0, 1, 44})); // 300 taken modulo 256
  EXPECT_EQ(palette.table[199], (SRgb{199, 200, 243}));
  EXPECT_EQ(palette.table[255], (SRgb{199, 200, 243})); // the last line again
  EXPECT_EQ(palette.GetTitle(), "p");

  // Comma table; a line of two numbers keeps the third from the line before.
  std::string comma = "1 , 2 , 3\n4,5\n";
  // Starts at 2 because two lines are already there, so the table has exactly 256 lines and
  // nothing is repeated at its end.
  for (int i = 2; i < 256; ++i)
    comma += "7, 8, 9\n";
  ASSERT_TRUE(LoadText(palette, comma));
  EXPECT_EQ(palette.table[0], (SRgb{1, 2, 3}));
  EXPECT_EQ(palette.table[1], (SRgb{4, 5, 3}));
  EXPECT_EQ(palette.table[2], (SRgb{7, 8, 9}));

  // Comment lines before the first colour are lines of the table too.
  ASSERT_TRUE(LoadText(palette, "# made by hand\n10 20 30\n"));
  EXPECT_EQ(palette.table[0], (SRgb{0, 0, 0}));
  EXPECT_EQ(palette.table[1], (SRgb{10, 20, 30}));
}

// The line of 2000 blanks is longer than the reader takes, and the text counts as ended there. If
// it were merely skipped, "4 5 6" would be the last line and would fill the table up to entry 255.
TEST(PaletteFile, LongLinesEndTheText)
{
  std::string text = "1 2 3\n" + std::string(2000, ' ') + "\n4 5 6\n";
  CPalette palette;
  ASSERT_TRUE(LoadText(palette, text));
  EXPECT_EQ(palette.table[255], (SRgb{1, 2, 3}));
}

TEST(PaletteFile, CountedForm)
{
  std::string text = "# counted\n7, 120\n";
  const char* specials[] = {"1 0 0", "2 0 0", "3 0 0", "4 0 0", "5 0 0", "6 0 0", "7 0 0"};
  for (const char* s : specials)
    text += std::string(s) + "\n";
  // A line without numbers between the two blocks is passed over. Were it counted as a colour, the
  // lines behind it would shift by one and entry 255 would have red 118 instead of 119.
  text += "not a colour\n";
  for (int j = 0; j < 120; ++j)
    text += std::to_string(j) + ", 9, 9\n";
  CPalette palette;
  ASSERT_TRUE(LoadText(palette, text));
  uint32_t c = 0;
  const std::pair<const char*, uint32_t> expected[] = {
      {"isotherm1", 1},    {"isotherm2", 2}, {"analysis", 3},          {"below", 4}, {"clipUnderflow", 4}, {"above", 5},
      {"clipOverflow", 5}, {"underflow", 6}, {"segmentationBelow", 6},
  };
  // With green and blue at 0 the packed colour equals its red, so it can be compared with the line
  // number directly.
  for (const auto& [name, red] : expected) {
    EXPECT_TRUE(palette.GetSpecialColor(name, c)) << name;
    EXPECT_EQ(c, red) << name;
  }
  EXPECT_FALSE(palette.HasSpecialColor("overflow"));
  EXPECT_FALSE(palette.HasSpecialColor("segmentationAbove"));
  SRgb roi[4] = {};
  uint32_t count = 4;
  ASSERT_TRUE(palette.GetSpecialPalette("roi", roi, count));
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(roi[0].r, 3);
  EXPECT_EQ(roi[1].r, 1);
  EXPECT_EQ(roi[2].r, 2);
  // 120 colours over 256 entries: line 0 colours entries 0 to 2.
  EXPECT_EQ(palette.table[0].r, 0);
  EXPECT_EQ(palette.table[2].r, 0);
  EXPECT_EQ(palette.table[3].r, 1);
  EXPECT_EQ(palette.table[255].r, 119);

  // No special lines, one colour: everything takes it.
  ASSERT_TRUE(LoadText(palette, "0, 1\n8 7 6\n"));
  EXPECT_EQ(palette.table[128], (SRgb{8, 7, 6}));
  EXPECT_FALSE(palette.HasSpecialPalette("roi"));
  // A negative count: every colour line is special and palette colour.
  ASSERT_TRUE(LoadText(palette, "-1, 256\n8 7 6\n5 4 3\n"));
  // The second of the two lines is "isotherm2" and, with 256 colours declared, also entry 1 of the
  // table.
  EXPECT_TRUE(palette.GetSpecialColor("isotherm2", c));
  EXPECT_EQ(palette.table[1], (SRgb{5, 4, 3}));
}

// The numbers of the palette section are converted from Y, Cr, Cb, so 235, 128, 128 becomes {255,
// 255, 254} in the table, while the special colours keep their three numbers as they stand. The
// name in the version section wins over the file name. The early palette section leaves no trace,
// since entry 0 comes from the later one.
TEST(PaletteFile, SectionedForm)
{
  std::string text = "[version]\r\nname=Lava\r\n[palette]\r\n1, 2, 3\r\n[noOfColors]\r\n240\r\n[specialColors]\r\n"
                     "235, 128, 128\r\n16, 128, 128\r\n[palette]\r\n";
  for (int j = 0; j < 240; ++j)
    text += j % 2 == 0 ? "16, 128, 128\r\n" : "235, 128, 128\r\n";
  CPalette palette;
  ASSERT_TRUE(LoadText(palette, text, L"other.pal"));
  EXPECT_EQ(palette.GetTitle(), "Lava");
  uint32_t c = 0;
  ASSERT_TRUE(palette.GetSpecialColor("overflow", c));
  EXPECT_EQ(UnpackColor(c), (SRgb{235, 128, 128}));
  ASSERT_TRUE(palette.GetSpecialColor("segmentationBelow", c));
  EXPECT_EQ(UnpackColor(c), (SRgb{16, 128, 128}));
  EXPECT_EQ(palette.table[0], (SRgb{0, 0, 0}));       // line 0
  EXPECT_EQ(palette.table[2], (SRgb{255, 255, 254})); // line 1 (240 colours spread)
  EXPECT_FALSE(palette.HasSpecialPalette("roi"));

  // Section names match in either case. An empty name still sets the title tag, so the title is
  // empty and does not fall back to "named".
  ASSERT_TRUE(LoadText(palette, "[VERSION]\nname=\n", L"named.pal"));
  EXPECT_TRUE(palette.HasTag("title"));
  EXPECT_EQ(palette.GetTitle(), "");
}

TEST(PaletteFile, BuiltinPalettes)
{
  int count = 0;
  // The list ends with an entry whose name is null.
  for (const SBuiltinPalette* entry = CPalette::GetBuiltinPalettes(); entry->name != nullptr; ++entry, ++count) {
    SCOPED_TRACE(entry->name);
    CPalette palette;
    palette.SetTitle("before");
    ASSERT_TRUE(palette.LoadBuiltin(entry->name));
    EXPECT_EQ(palette.GetTitle(), entry->name);
    // Palettes that keep stops have tables their stops give back.
    if (palette.HasStops()) {
      CPalette rebuilt = palette;
      ASSERT_TRUE(rebuilt.UpdateFromStops());
      EXPECT_EQ(rebuilt.table, palette.table);
    }
  }
  // Has to change together with the list of built-in palettes.
  EXPECT_EQ(count, 21);
  CPalette palette;
  // The name must match in case too. A refused name, like a null one, leaves the palette as it
  // was, here the default one.
  EXPECT_FALSE(palette.LoadBuiltin("grayscale"));
  EXPECT_FALSE(palette.LoadBuiltin(nullptr));
  EXPECT_EQ(palette.GetTitle(), "Grayscale");
  ASSERT_TRUE(palette.LoadBuiltin("Greyred"));
  EXPECT_EQ(palette.GetTitle(), "Greyred");
  EXPECT_TRUE(palette.HasSpecialPalette("roi"));
  ASSERT_TRUE(palette.LoadBuiltin("Grayscale"));
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(palette.table[std::size_t(i)], (SRgb{uint8_t(i), uint8_t(i), uint8_t(i)}));
}

// Every form through the binary writer and the XML element.
TEST(PaletteFile, EveryFormRoundTrips)
{
  test::CStoredFileSystem fileSystem;
  for (const SBuiltinPalette* entry = CPalette::GetBuiltinPalettes(); entry->name != nullptr; ++entry) {
    SCOPED_TRACE(entry->name);
    CPalette palette;
    ASSERT_TRUE(palette.LoadBuiltin(entry->name));
    // Line breaks, quotes and markup characters have to come back unchanged from both forms; in
    // XML this takes escaping.
    palette.SetTag("note", "a\r\nb <&> \"c\"");

    const std::wstring path = L"saved.rpal";
    // The stored file system opens only paths it already has, so the entry must be there before
    // the save.
    fileSystem.files[path] = {};
    ASSERT_TRUE(palette.SaveBinary(fileSystem, path));
    CPalette fromBinary;
    // Loading must remove this colour, or the comparison with the saved palette fails.
    fromBinary.SetSpecialColor("leftover", 1);
    ASSERT_TRUE(fromBinary.LoadFile(fileSystem, path));
    EXPECT_EQ(fromBinary, palette);

    CXmlDocument document;
    palette.WriteXml(document);
    CXmlDocument reread;
    ASSERT_TRUE(reread.LoadFromString(document.SaveToString()));
    // ReadXml reads the element the document stands on, so the position has to be set first.
    reread.FindElem("obxPalette");
    CPalette fromXml;
    ASSERT_TRUE(fromXml.ReadXml(reread));
    EXPECT_EQ(fromXml, palette);
  }
}

TEST(PaletteFile, SaveBinaryReportsFailedWrites)
{
  // A file system whose files take 100 bytes at most.
  class CTinyFileSystem : public test::CStoredFileSystem
  {
  public:
    // The table alone needs 768 bytes, so a write must fail here, and SaveBinary has to pass that
    // on.
    std::unique_ptr<IFile> OpenFile(const std::wstring&, uint32_t) override
    {
      auto file = std::make_unique<CMemFile>();
      file->Attach(m_bytes, sizeof m_bytes, false);
      file->SetGrowable(false);
      return file;
    }

  private:
    uint8_t m_bytes[100] = {};
  };
  CTinyFileSystem tiny;
  CPalette palette;
  EXPECT_FALSE(palette.SaveBinary(tiny, L"x.rpal"));

  test::CStoredFileSystem none;
  EXPECT_FALSE(palette.SaveBinary(none, L"missing.rpal"));
  EXPECT_FALSE(palette.LoadFile(none, L"missing.rpal"));
  SRenderColors colors;
  EXPECT_FALSE(CPalette::GetRenderColorsFromPath(colors, none, L"missing.rpal"));

  // On the disks: a new file appears whole.
  const std::wstring path = CFileSystem::GetTempDirectory() + L"/palette-" + std::to_wstring(::getpid()) + L".rpal";
  palette.SetSpecialColor("analysis", 0x0000FF);
  ASSERT_TRUE(palette.SaveBinary(*CFileSystem::GetInstance(), path));
  ASSERT_TRUE(CPalette::GetRenderColorsFromPath(colors, *CFileSystem::GetInstance(), path));
  EXPECT_EQ(colors.table[9], (SRgb{9, 9, 9}));
  CFileSystem::GetInstance()->DeleteFile(path);
  EXPECT_FALSE(palette.SaveBinary(*CFileSystem::GetInstance(), L"/nonexistent-folder/x.rpal"));
}

TEST(PaletteFile, TextTest)
{
  CMemFile file;
  file.Write("abc", 3);
  // Starting at 1 shows that the test puts the position back where it was and not simply to the
  // start.
  file.Seek(1, IFile::SeekBegin);
  EXPECT_TRUE(CPalette::IsTextFile(file));
  EXPECT_EQ(file.Tell(), 1);
  TBytes bytes(3000, 'a');
  // Byte 2500 may be anything and byte 2000 may not, so the part looked at ends somewhere between
  // them.
  bytes[2500] = 0x80; // beyond the bytes looked at
  CMemFile late;
  late.Write(bytes.data(), uint32_t(bytes.size()));
  late.Rewind();
  EXPECT_TRUE(CPalette::IsTextFile(late));
  bytes[2000] = 0x80;
  CMemFile early;
  early.Write(bytes.data(), uint32_t(bytes.size()));
  early.Rewind();
  EXPECT_FALSE(CPalette::IsTextFile(early));
}

} // namespace
} // namespace qor::reduce
