/*
 * Covers the XML form of a palette in both directions. Read wraps a body in the root element, puts
 * the document on it and calls ReadXml, so a test needs to give just the part it is about. Colors
 * supplies the table, which must have exactly 256 entries before anything else counts. The tests
 * then go through the text written, the versions taken, the refusals, the treatment of odd values
 * and an element nested in another document.
 */
#include "core/palette/Palette.h"

#include "core/markup/Xml.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::reduce {
namespace {

// Entry 0 differs from the rest, so a test can see that the table was really read and in which
// order.
std::string Colors(int count, const std::string& first = "<color r=\"1\" g=\"2\" b=\"3\"/>")
{
  std::string text;
  for (int i = 0; i < count; ++i)
    text += i == 0 ? first : "<color r=\"9\" g=\"9\" b=\"9\"/>";
  return text;
}

// False can mean text that does not parse as well as a palette that is refused. The body goes in
// as markup, without escaping.
bool Read(CPalette& palette, const std::string& body, const std::string& version = "1.0")
{
  CXmlDocument document;
  if (!document.LoadFromString("<obxPalette version=\"" + version + "\">" + body + "</obxPalette>"))
    return false;
  document.FindElem("obxPalette");
  return palette.ReadXml(document);
}

TEST(PaletteXml, DefaultPaletteText)
{
  const CPalette palette;
  CXmlDocument document;
  palette.WriteXml(document);
  const std::string text = document.SaveToString();
  // A backward search that starts at position 0 can match only there, so 0 means that the text
  // begins with this. Lists without entries get no element at all, as the last two checks show.
  EXPECT_EQ(text.rfind("<obxPalette version=\"1.0\">\r\n\t<palette>\r\n\t\t<color r=\"0\" g=\"0\" b=\"0\" />", 0), 0u);
  EXPECT_NE(text.find("\t\t<color r=\"255\" g=\"255\" b=\"255\" />\r\n\t</palette>\r\n"
                      "\t<stops>\r\n\t\t<stop position=\"0\" r=\"0\" g=\"0\" b=\"0\" />\r\n"
                      "\t\t<stop position=\"255\" r=\"255\" g=\"255\" b=\"255\" />\r\n\t</stops>\r\n"
                      "\t<tags>\r\n\t\t<tag name=\"title\" value=\"Grayscale\" />\r\n\t</tags>\r\n</obxPalette>\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("specialColors"), std::string::npos);
  EXPECT_EQ(text.find("specialPalettes"), std::string::npos);
}

TEST(PaletteXml, Versions)
{
  struct SCase
  {
    const char* version;
    bool read;
  };
  // The table is complete in these cases, so the version decides alone. It must be two numbers
  // with one dot, and the first may not be above 1: 1.7 and 0.5 are read, 2.0 is not, and neither
  // is a bare 1.
  const SCase cases[] = {{"1.0", true}, {"1.7", true},    {"01.0", true}, {"0.5", true},   {"2.0", false},
                         {"1", false},  {"1.0.0", false}, {"", false},    {"300.0", false}};
  for (const SCase& c : cases) {
    CPalette palette;
    EXPECT_EQ(Read(palette, "<palette>" + Colors(256) + "</palette>", c.version), c.read) << c.version;
  }
}

// One colour too few or too many is refused like an empty table. The palette is compared after
// each attempt, so ReadXml has to count before it changes anything.
TEST(PaletteXml, RefusalsLeaveThePaletteAlone)
{
  CPalette palette;
  palette.SetSpecialColor("analysis", 7);
  const CPalette before = palette;
  const std::string bodies[] = {"", "<palette/>", "<palette><other/></palette>",
                                "<palette>" + Colors(255) + "</palette>", "<palette>" + Colors(257) + "</palette>"};
  for (const std::string& body : bodies) {
    EXPECT_FALSE(Read(palette, body)) << body.size();
    EXPECT_EQ(palette, before) << body.size();
  }
  CXmlDocument empty;
  EXPECT_FALSE(palette.ReadXml(empty));
  CXmlDocument other;
  ASSERT_TRUE(other.LoadFromString("<palette version=\"1.0\"/>"));
  EXPECT_FALSE(palette.ReadXml(other));
}

TEST(PaletteXml, ValuesAndDefaults)
{
  // Table colours are held at the ends of a byte, so 300 gives 255 and -1 gives 0. Stops and
  // special colours wrap instead: 300 gives 44 and -1 gives 255. A missing number is 0, a missing
  // name "none", and a stop may keep a position of -5.
  const std::string body = "<palette>" + Colors(256, "<color r=\"300\" g=\"-1\"/>") +
                           "</palette><stops><stop position=\"-5\" r=\"300\" g=\"-1\"/><stop/></stops>"
                           "<specialColors><specialColor name=\"Overflow\" r=\"300\"/><specialColor name=\"overflow\" "
                           "r=\"1\"/><specialColor/></specialColors>"
                           "<specialPalettes><specialPalette><color r=\"4\"/><other/><color b=\"6\"/></specialPalette>"
                           "</specialPalettes><tags><tag name=\"a\"/><tag value=\"v\"/></tags>";
  CPalette palette;
  ASSERT_TRUE(Read(palette, body));
  EXPECT_EQ(palette.table[0], (SRgb{255, 0, 0}));
  ASSERT_EQ(palette.stops.size(), 2u);
  EXPECT_EQ(palette.stops[0], (SPaletteStop{-5, {44, 255, 0}}));
  EXPECT_EQ(palette.stops[1], (SPaletteStop{0, {0, 0, 0}}));
  ASSERT_EQ(palette.specialColors.size(), 3u);
  EXPECT_EQ(palette.specialColors[0].color.r, 44);
  EXPECT_EQ(palette.specialColors[2].name, "none");
  uint32_t c = 0;
  // Both entries of the same name stay in the list; the lookup stops at the first, the one with
  // 44.
  ASSERT_TRUE(palette.GetSpecialColor("overflow", c));
  EXPECT_EQ(c, 44u); // the first of the two
  ASSERT_EQ(palette.specialPalettes.size(), 1u);
  EXPECT_EQ(palette.specialPalettes[0].name, "none");
  EXPECT_EQ(palette.specialPalettes[0].colors, (std::vector<SRgb>{{4, 0, 0}, {0, 0, 6}}));
  ASSERT_EQ(palette.tags.size(), 2u);
  EXPECT_EQ(palette.tags[0].value, "");
  EXPECT_EQ(palette.tags[1].name, "none");
  EXPECT_EQ(palette.GetTitle(), "");

  // Without stops the table stays as read.
  ASSERT_TRUE(Read(palette, "<palette>" + Colors(256) + "</palette>"));
  // Fails because reading a palette without stops has also removed the two stops of the read
  // before.
  EXPECT_FALSE(palette.UpdateFromStops());
  EXPECT_EQ(palette.table[0], (SRgb{1, 2, 3}));
}

TEST(PaletteXml, InsideASettingsElement)
{
  CPalette palette;
  palette.SetSpecialColor("imageROI", 0x00FF00);
  CXmlDocument document;
  ASSERT_TRUE(document.InsertNode(new CXmlNode("palette", {{"name", "Grayscale"}})));
  // Goes inside the settings element, so that WriteXml adds its element as a child. The document
  // then has to step out and stand on that child before ReadXml can find it.
  ASSERT_TRUE(document.IntoElem(true));
  palette.WriteXml(document);
  document.OutOfElem();
  ASSERT_TRUE(document.FindChildElem("obxPalette"));
  CPalette read;
  ASSERT_TRUE(read.ReadXml(document));
  EXPECT_EQ(read, palette);
}

// Too many entries are handled in two ways: the stops are cut at the limit and the first ones
// kept, while a special palette of 256 colours is dropped whole and the one behind it is still
// read.
TEST(PaletteXml, HostileCounts)
{
  std::string stops;
  for (int i = 0; i < 300; ++i)
    stops += "<stop position=\"1\"/>";
  std::string big;
  for (int i = 0; i < 256; ++i)
    big += "<color/>";
  CPalette palette;
  ASSERT_TRUE(Read(palette, "<palette>" + Colors(256) + "</palette><stops>" + stops +
                                "</stops><specialPalettes><specialPalette name=\"big\">" + big +
                                "</specialPalette><specialPalette name=\"small\"><color/></specialPalette>"
                                "</specialPalettes>"));
  EXPECT_EQ(palette.stops.size(), CPalette::kMaxStops);
  ASSERT_EQ(palette.specialPalettes.size(), 1u);
  EXPECT_EQ(palette.specialPalettes[0].name, "small");
}

} // namespace
} // namespace qor::reduce
