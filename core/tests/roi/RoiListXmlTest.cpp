/*
 * Round-trips ROI lists through XML text and pins what the reader accepts, defaults, renames or
 * drops. Text passes through an in-memory file in WriteText and ReadText, while Wrap builds input
 * by hand for cases the writer would not produce. MakeList supplies the filled list, whose index 0
 * is the image ROI, so user ROIs start at 1 and the counts include it. Loading appends to the ROIs
 * already in a list, which is why tests that load twice into one list expect higher indices the
 * second time.
 */
#include "core/roi/RoiList.h"

#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/Xml.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace qor::reduce {
namespace {

// An index of -1 writes all ROIs, another index just that one. The expectation does not end the
// calling test, so a failed save also shows up in the caller's text comparisons.
std::string WriteText(const CRoiList& list, int32_t index)
{
  CMemFile file;
  EXPECT_TRUE(list.SaveXml(&file, index));
  return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// Returns the reader's verdict unchecked, because several tests expect a refusal.
bool ReadText(CRoiList& list, const std::string& text)
{
  CMemFile file;
  file.Write(text.data(), uint32_t(text.size()));
  // Writing leaves the position behind the last byte; without the rewind LoadXml would start at
  // the end of the text.
  file.Rewind();
  return list.LoadXml(&file);
}

// A caller that passes its own root attributes replaces the default whole, so it has to repeat the
// version or the reader refuses the text.
std::string Wrap(const std::string& rois, const std::string& rootAttributes = "version=\"1.6\"")
{
  return "<roiList " + rootAttributes + "><rois>" + rois + "</rois></roiList>";
}

// A list of three user ROIs of several kinds on a 640 x 480 image.
CRoiList MakeList()
{
  CRoiList list;
  list.SetImageSize(640, 480);
  list.GetImageRoi()->color = 0x00FF00;
  list.GetImageRoi()->paletteIndex = 3;
  const SRoiPtr rect = list.AddRectRoi(SRoiBounds(10, 20, 110.5, 90));
  rect->emissivity = 0.95;
  rect->useEmissivity = true;
  rect->distance = 12.25;
  rect->onImageStat = ERoiStat::StdDev;
  rect->namePos = ENamePos::BottomRight;
  rect->drawName = false;
  rect->color = 0x112233;
  rect->paletteIndex = 7;
  const SRoiPtr isotherm = CreateIsothermRoiInterval("Hot", UnitTemperatureFactory, ETempType::Celsius, 30.5, 45);
  isotherm->trackMode = ETrackMode::ByColor;
  isotherm->minColor = 12;
  isotherm->maxColor = 200;
  isotherm->minValueScaled = 0.25;
  // Clearing the stale flag marks the bounds of unit 1 as valid, and only valid units are written.
  // Unit 1 appears as "Counts" in the text, with the 1000 and 2000 set here.
  isotherm->isothermValueStale[1] = false;
  isotherm->isothermMin[1] = 1000;
  isotherm->isothermMax[1] = 2000;
  list.AddRoi(isotherm);
  const SRoiPtr line = list.AddLineRoi({1.5, 2.25}, {600.125, 470});
  line->drawMinMaxMarkers = false;
  list.activeRoiIndex = 2;
  return list;
}

// Compares doubles exactly, so the text must carry enough digits to restore each value. The points
// compared are the stored ones, which belong to imageWidth and imageHeight; currentPoints depend
// on the reading list's size and are left out.
void ExpectSameRoi(const SRoi& a, const SRoi& b)
{
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.drawName, b.drawName);
  EXPECT_EQ(a.drawMinMaxMarkers, b.drawMinMaxMarkers);
  EXPECT_EQ(a.namePos, b.namePos);
  EXPECT_EQ(a.onImageStat, b.onImageStat);
  EXPECT_EQ(a.color, b.color);
  EXPECT_EQ(a.paletteIndex, b.paletteIndex);
  EXPECT_EQ(a.emissivity, b.emissivity);
  EXPECT_EQ(a.useEmissivity, b.useEmissivity);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.useDistance, b.useDistance);
  EXPECT_EQ(a.points, b.points);
  EXPECT_EQ(a.imageWidth, b.imageWidth);
  EXPECT_EQ(a.imageHeight, b.imageHeight);
}

// Bounds are compared only for units that are not stale, since stale ones are not in the text and
// may differ after reading. The flags themselves must match for every unit.
void ExpectSameIsotherm(const SRoi& a, const SRoi& b)
{
  EXPECT_EQ(a.trackMode, b.trackMode);
  EXPECT_EQ(a.useMin, b.useMin);
  EXPECT_EQ(a.useMax, b.useMax);
  EXPECT_EQ(a.minColor, b.minColor);
  EXPECT_EQ(a.maxColor, b.maxColor);
  EXPECT_EQ(a.minValueScaled, b.minValueScaled);
  EXPECT_EQ(a.maxValueScaled, b.maxValueScaled);
  EXPECT_EQ(a.invert, b.invert);
  EXPECT_EQ(a.isothermValueStale, b.isothermValueStale);
  for (int u = 0; u < kValueUnitCount; ++u) {
    if (!a.isothermValueStale[std::size_t(u)]) {
      EXPECT_EQ(a.isothermMin[std::size_t(u)], b.isothermMin[std::size_t(u)]);
      EXPECT_EQ(a.isothermMax[std::size_t(u)], b.isothermMax[std::size_t(u)]);
    }
  }
}

TEST(RoiListXml, RoundTripAtTwoImageSizes)
{
  const CRoiList original = MakeList();
  const std::string text = WriteText(original, -1);
  for (const auto& [w, h] : {std::pair{640, 480}, std::pair{320, 240}}) {
    SCOPED_TRACE(w);
    CRoiList read;
    // The size is set before reading so that the loaded ROIs get current points and masks for it.
    // At 320 x 240 the line's end at x 600.125 becomes 600.125 * 320 / 640 = 300.0625.
    read.SetImageSize(uint16_t(w), uint16_t(h));
    ASSERT_TRUE(ReadText(read, text));
    ASSERT_EQ(read.GetRoiCount(), original.GetRoiCount());
    EXPECT_EQ(read.activeRoiIndex, 2u);
    EXPECT_EQ(read.GetImageRoi()->color, 0x00FF00u);
    EXPECT_EQ(read.GetImageRoi()->paletteIndex, 3);
    for (uint32_t i = 1; i < read.GetRoiCount(); ++i)
      ExpectSameRoi(*read.GetRoi(i), *original.GetRoi(i));
    ExpectSameIsotherm(*read.GetRoi(2), *original.GetRoi(2));
    // The current points follow the list's size; the stored ones stay.
    const SRoi& line = *read.GetRoi(3);
    EXPECT_EQ(line.currentPoints[1].x, 600.125 * w / 640.0);
    EXPECT_EQ(line.currentWidth, w);
    EXPECT_TRUE(line.HasMask());
  }
  // The isotherm settings of other shapes come back as defaults.
  CRoiList read;
  // Only the isotherm is written with an isothermSettings element, so the rectangle keeps the
  // defaults of a new ROI, with useMin on. An element that is present but empty turns the bounds
  // off instead, as MissingAndOddAttributes shows.
  ASSERT_TRUE(ReadText(read, text));
  EXPECT_EQ(read.GetRoi(1)->trackMode, ETrackMode::ByValue);
  EXPECT_TRUE(read.GetRoi(1)->useMin);
}

TEST(RoiListXml, WritingOneRoi)
{
  const CRoiList list = MakeList();
  const std::string one = WriteText(list, 2);
  // The list's active index is 2, but a text holding one ROI has no such entry, so 0 is written.
  EXPECT_NE(one.find("activeRoiIndex=\"0\""), std::string::npos);
  EXPECT_NE(one.find("name=\"Hot\""), std::string::npos);
  EXPECT_EQ(one.find("name=\"Rectangle 1\""), std::string::npos);
  const std::string all = WriteText(list, -1);
  EXPECT_NE(all.find("activeRoiIndex=\"2\""), std::string::npos);
  EXPECT_NE(all.find("emissivity=\"0.95\""), std::string::npos);
  // The closing quote keeps the rectangle's 12.25 from matching, so the hit comes from a ROI with
  // the default distance.
  EXPECT_NE(all.find("distance=\"1\""), std::string::npos);
  EXPECT_NE(all.find("<isothermValue unit=\"Counts\" min=\"1000\" max=\"2000\" />"), std::string::npos);
  EXPECT_EQ(all.find("<isothermValue unit=\"RGB\""), std::string::npos);
  // Only the isotherm has isotherm settings.
  const std::size_t settings = all.find("<isothermSettings");
  ASSERT_NE(settings, std::string::npos);
  EXPECT_EQ(all.find("<isothermSettings", settings + 1), std::string::npos);
  // Index 9 lies past the last ROI, 3. Saving still succeeds and gives a complete document with an
  // empty rois element.
  const std::string none = WriteText(list, 9);
  EXPECT_NE(none.find("<rois />"), std::string::npos);

  // The exact text of a small list.
  CRoiList small;
  // Pins the attribute order, the tab indents, the CRLF line ends and the defaults of a new ROI.
  // Any change to the writer's layout fails here, even when the reader would still understand the
  // result.
  small.AddRoi(CreateRoi("p", ERoiType::Polygon, {}));
  EXPECT_EQ(WriteText(small, -1),
            "<roiList version=\"1.6\" imageWidth=\"0\" imageHeight=\"0\" activeRoiIndex=\"0\">\r\n"
            "\t<imageRoi color=\"#808080\" paletteIndex=\"-1\" />\r\n"
            "\t<rois>\r\n"
            "\t\t<roi name=\"p\" type=\"Polygon\" drawName=\"true\" drawMinMaxMarkers=\"true\" namePos=\"TopLeft\" "
            "onImageStat=\"None\" color=\"#FF0000\" paletteIndex=\"-1\" imageWidth=\"0\" imageHeight=\"0\">\r\n"
            "\t\t\t<objectParameters emissivity=\"1\" useEmissivity=\"false\" distance=\"1\" useDistance=\"false\" "
            "/>\r\n"
            "\t\t\t<points />\r\n"
            "\t\t</roi>\r\n"
            "\t</rois>\r\n"
            "</roiList>\r\n");
}

TEST(RoiListXml, Versions)
{
  struct SCase
  {
    const char* version;
    bool read;
  };
  // A version needs exactly one dot and a major number below 2. The minor number is not held
  // against the text: 1.99 is read, and so is "1." with none at all.
  const SCase cases[] = {{"1.6", true}, {"1.99", true},   {"0.1", true},    {"1.", true}, {"2.0", false},
                         {"1", false},  {"1.6.1", false}, {"300.0", false}, {"", false}};
  for (const SCase& c : cases) {
    CRoiList list;
    EXPECT_EQ(ReadText(list, Wrap("<roi name=\"a\" type=\"Rect\"/>", std::string("version=\"") + c.version + "\"")),
              c.read)
        << c.version;
    // A refused text adds nothing, so only the image ROI is counted; an accepted one adds the
    // single rectangle.
    EXPECT_EQ(list.GetRoiCount(), c.read ? 2u : 1u) << c.version;
  }
  CRoiList list;
  // The root must have the right name and a version, but the rois element may be missing.
  EXPECT_FALSE(ReadText(list, "<roiList/>"));
  EXPECT_FALSE(ReadText(list, "<other version=\"1.0\"/>"));
  EXPECT_TRUE(ReadText(list, "<roiList version=\"1.0\"/>"));
}

TEST(RoiListXml, MissingAndOddAttributes)
{
  CRoiList list;
  ASSERT_TRUE(ReadText(list, Wrap("<roi type=\"rect\"/>"
                                  "<roi name=\"t\" type=\"Triangle\" drawName=\"yes\" drawMinMaxMarkers=\"0\">"
                                  "<objectParameters useEmissivity=\"1\"/></roi>"
                                  "<roi/>"
                                  "<other/>")));
  // The image ROI plus three roi elements. The bare one counts too, while the element with another
  // name is skipped.
  ASSERT_EQ(list.GetRoiCount(), 4u);
  const SRoi& rect = *list.GetRoi(1);
  // Type names match without regard to case. A missing drawName reads as false but a missing
  // drawMinMaxMarkers as true, so the two defaults must not be merged.
  EXPECT_EQ(rect.type, ERoiType::Rect);
  EXPECT_EQ(rect.name, "");
  EXPECT_FALSE(rect.drawName);
  EXPECT_TRUE(rect.drawMinMaxMarkers);
  EXPECT_EQ(rect.emissivity, 1.0);
  EXPECT_EQ(rect.color, 255u);
  EXPECT_EQ(rect.paletteIndex, -1);
  const SRoi& odd = *list.GetRoi(2);
  // Unknown type text falls back to Image rather than dropping the ROI. For flags, "yes" counts as
  // true and "0" as false.
  EXPECT_EQ(odd.type, ERoiType::Image);
  EXPECT_TRUE(odd.drawName);
  EXPECT_FALSE(odd.drawMinMaxMarkers);
  // Emissivity depends on where the gap is: without an objectParameters element it stays 1, but an
  // element lacking the attribute reads as 0.
  EXPECT_EQ(odd.emissivity, 0.0);
  EXPECT_TRUE(odd.useEmissivity);
  EXPECT_EQ(list.GetRoi(3)->type, ERoiType::Image);

  // An isotherm element without attributes: bounds off, fractions 0.
  ASSERT_TRUE(ReadText(list, Wrap("<roi type=\"Isotherm\"><isothermSettings><isothermValues>"
                                  "<isothermValue unit=\"kelvin\" min=\"5\"/></isothermValues></isothermSettings>"
                                  "</roi>")));
  // The second load appends behind the four entries of the first, so the isotherm is at index 4.
  const SRoi& iso = *list.GetRoi(4);
  EXPECT_FALSE(iso.useMin);
  EXPECT_FALSE(iso.useMax);
  EXPECT_FALSE(iso.invert);
  EXPECT_EQ(iso.maxValueScaled, 0.0);
  EXPECT_FALSE(iso.isothermValueStale[1]); // unknown unit text reads as Counts
  EXPECT_EQ(iso.isothermMin[1], 5.0);
  EXPECT_TRUE(iso.isothermValueStale[5]);
}

TEST(RoiListXml, ActiveIndexOnlyIntoAnEmptyList)
{
  const std::string text = Wrap("<roi type=\"Cursor\"><points><point x=\"1\" y=\"1\"/></points></roi>",
                                "version=\"1.6\" activeRoiIndex=\"1\"");
  // A list with nothing but its image ROI takes the active index from the text.
  CRoiList empty;
  ASSERT_TRUE(ReadText(empty, text));
  EXPECT_EQ(empty.activeRoiIndex, 1u);
  ASSERT_TRUE(ReadText(empty, text)); // the list holds ROIs now: its index stays
  EXPECT_EQ(empty.activeRoiIndex, 1u);
  EXPECT_EQ(empty.GetRoiCount(), 3u);
  EXPECT_EQ(empty.GetRoi(2)->name, " (1)"); // unlike the unnamed ROI already there

  // An index beyond the ROIs read selects the image ROI.
  CRoiList list;
  // With one ROI read, the valid indices are 0 and 1, so 7 falls back to 0.
  ASSERT_TRUE(ReadText(list, Wrap("<roi type=\"Cursor\"/>", "version=\"1.6\" activeRoiIndex=\"7\"")));
  EXPECT_EQ(list.activeRoiIndex, 0u);
}

TEST(RoiListXml, LoadedNamesAvoidTheListsNames)
{
  const std::string text = Wrap("<roi name=\"Line 1\" type=\"Line\"/><roi name=\"Line 1\" type=\"Line\"/>");
  CRoiList list;
  list.AddRoi(CreateLineRoi("Line 1", {}, {}));
  list.AddRoi(CreateLineRoi("Line 1 (1)", {}, {}));
  ASSERT_TRUE(ReadText(list, text));
  EXPECT_EQ(list.GetRoi(3)->name, "Line 1 (2)");
  EXPECT_EQ(list.GetRoi(4)->name, "Line 1 (2)"); // ROIs of one load are not compared
  // Once the old ROIs are gone nothing clashes, and the name is kept as written.
  list.ClearRois();
  ASSERT_TRUE(ReadText(list, text));
  EXPECT_EQ(list.GetRoi(1)->name, "Line 1");
}

TEST(RoiListXml, HostileLists)
{
  std::string many;
  for (int i = 0; i < 300; ++i)
    many += "<roi type=\"Cursor\"/>";
  CRoiList list;
  // Surplus ROIs are cut off without failing the load; the extra 1 in the count is the image ROI.
  ASSERT_TRUE(ReadText(list, Wrap(many)));
  EXPECT_EQ(list.GetRoiCount(), 1u + CRoiList::kMaxReadRois);

  std::string points;
  // The loop includes its limit, so this polygon has one vertex more than allowed.
  for (uint32_t i = 0; i <= CRoiList::kMaxVertices; ++i)
    points += "<point x=\"1\" y=\"2\"/>";
  CRoiList capped;
  ASSERT_TRUE(ReadText(capped, Wrap("<roi type=\"Polygon\"><points>" + points +
                                    "</points></roi>"
                                    "<roi type=\"Polygon\"><points><point x=\"nan\" y=\"1\"/></points></roi>"
                                    "<roi type=\"Polygon\"><points><point x=\"1e30\" y=\"-inf\"/></points></roi>"
                                    "<roi type=\"Polygon\"><points><point x=\"1e30\" y=\"-1e30\"/></points></roi>")));
  // Too many vertices, a NaN or an infinity drops that ROI alone, and the load goes on. Only the
  // last polygon remains: its coordinates are finite, so they are clamped to the coordinate limit
  // instead.
  ASSERT_EQ(capped.GetRoiCount(), 2u);
  EXPECT_EQ(capped.GetRoi(1)->points[0], (SRoiPoint{CRoiList::kMaxCoordinate, -CRoiList::kMaxCoordinate}));
}

TEST(RoiListXml, IntoAWorkspaceElement)
{
  const CRoiList list = MakeList();
  CXmlDocument document;
  ASSERT_TRUE(document.LoadFromString("<settings><palette/></settings>"));
  document.FindElem("settings");
  // Enters the settings element, so that WriteXml adds the list as its child behind palette and
  // not as a second root.
  ASSERT_TRUE(document.IntoElem(true));
  ASSERT_TRUE(list.WriteXml(document, -1));
  EXPECT_EQ(document.GetCurrentNode()->m_strName, "roiList");
  EXPECT_EQ(document.GetCurrentNode()->m_pPrev->m_strName, "palette");

  CRoiList read;
  // WriteXml leaves the document on the new roiList element, which is where ReadXml expects to
  // start, so no search is needed in between.
  ASSERT_TRUE(read.ReadXml(document));
  EXPECT_EQ(read.GetRoiCount(), 4u);

  CRoiList broken;
  // Clearing rois directly also removes the image ROI at index 0. Reading and writing both need it
  // and report failure.
  broken.rois.clear();
  EXPECT_FALSE(broken.WriteXml(document, -1));
  EXPECT_FALSE(broken.ReadXml(document));
}

TEST(RoiListXml, SaveFile)
{
  // The process id keeps test runs going on at the same time from using each other's file.
  const std::wstring path = CFileSystem::GetTempDirectory() + L"/roi-list-" + std::to_wstring(::getpid()) + L".sroi";
  const CRoiList list = MakeList();
  ASSERT_TRUE(list.SaveFile(path, -1));
  CRoiList read;
  read.SetImageSize(640, 480);
  // A failed load must not end the test here, or the temporary file would stay behind; hence
  // EXPECT and not ASSERT.
  EXPECT_TRUE(read.LoadFile(path));
  EXPECT_EQ(read.GetRoiCount(), 4u);
  CFileSystem::GetInstance()->DeleteFile(path);
  EXPECT_FALSE(list.SaveFile(L"/nonexistent-folder/x.sroi", -1));
}

} // namespace
} // namespace qor::reduce
