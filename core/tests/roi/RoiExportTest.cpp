/*
 * Checks what regions of interest (ROIs) produce when they are exported: the text of an SVG
 * drawing, the pixels of a PNG mask and the file names given to a list's masks. The tests that
 * write files do so in a temporary folder made by the fixture, then read the result back or ask
 * whether it exists. ROIs made singly are given a mask through Sized first, because both writers
 * refuse a ROI without one. The last test covers the step from a ROI's name to a path, including a
 * symbolic link found in the file's place.
 */
#include "core/roi/RoiExport.h"

#include "core/base/StringUtils.h"
#include "core/file/pictures/PictureImport.h"
#include "core/io/FileSystem.h"
#include "core/roi/RoiList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace qor::reduce {
namespace {

// A fresh folder under the system's temporary folder, removed afterwards.
class RoiExport : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The folder is made anew for each test, so one test's files can't satisfy another's checks
    // for existing or absent files. A fatal failure here keeps the test body from running.
    m_folder = CFileSystem::GetInstance()->CreateTempDirectory();
    ASSERT_FALSE(m_folder.empty());
  }
  void TearDown() override { CFileSystem::GetInstance()->RemoveDirectory(m_folder, true); }

  std::wstring Path(const std::wstring& name) const { return m_folder + L"/" + name; }

  // Reads in binary mode so that line ends are compared as written. A file that can't be opened
  // gives an empty text, which then fails the comparison.
  static std::string ReadAll(const std::wstring& path)
  {
    std::ifstream in(ToNarrow(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static bool Exists(const std::wstring& path) { return CFileSystem::GetInstance()->IsFile(path); }

  std::wstring m_folder;
};

// Gives a ROI the mask the exports draw from. The size has to be set before UpdateMask fills the
// mask. The ROI is changed in place and the same shared pointer is returned.
SRoiPtr Sized(SRoiPtr roi, uint32_t w, uint32_t h)
{
  roi->ResizeMask(w, h);
  roi->UpdateMask();
  return roi;
}

TEST_F(RoiExport, CursorDrawing)
{
  const SRoiPtr cursor = Sized(CreateCursorRoi("c", {3.4, 5.2}), 12, 10);
  // The position (3.4, 5.2) falls in pixel (3, 5). Right and bottom are exclusive, so one pixel
  // has the bounds 3, 5, 4, 6.
  ASSERT_EQ(cursor->maskBounds, CRect(3, 5, 4, 6));
  ASSERT_TRUE(cursor->WriteSvg(Path(L"c.svg")));
  // The whole text is compared, which also fixes the drawing order: white ground, grey pixel runs,
  // pixel grid, then the red outline on top. One pixel is 10 units wide, hence the 10 by 10 view
  // box.
  EXPECT_EQ(ReadAll(Path(L"c.svg")),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<svg version=\"1.1\" viewBox=\"0 0 10 10\">\n"
            "\t<defs>\n"
            "\t\t<pattern id=\"pixelOutline\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"10\" "
            "height=\"10\" viewBox=\"0 0 10 10\">\n"
            "\t\t\t<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"none\" stroke=\"black\" "
            "stroke-width=\"1\"/>\n"
            "\t\t\t<rect x=\"4.5\" y=\"4.5\" width=\"1\" height=\"1\" fill=\"black\" stroke=\"none\"/>\n"
            "\t\t</pattern>\n"
            "\t</defs>\n"
            "\t<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"white\" stroke=\"none\"/>\n"
            "\t<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"lightgray\" stroke=\"none\"/>\n"
            "\t<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"url(#pixelOutline)\" stroke=\"none\"/>\n"
            "\t<rect x=\"2.5\" y=\"2.5\" width=\"5\" height=\"5\" fill=\"none\" stroke=\"red\" stroke-width=\"1\"/>\n"
            "</svg>\n");
}

TEST_F(RoiExport, ShapeOutlines)
{
  // Runs of set pixels per row, and the polygon through the vertices.
  const SRoiPtr rect = Sized(CreateRectRoi("r", SRoiBounds(2, 3, 5, 5)), 12, 10);
  const std::string svg = rect->MakeSvg();
  // Columns 2 to 4 and rows 3 to 4 are set, so the drawing is 3 * 10 by 2 * 10 units. It covers
  // only the mask's bounds, not the 12 by 10 image.
  EXPECT_NE(svg.find("viewBox=\"0 0 30 20\""), std::string::npos);
  // The second row is a single run of three pixels, drawn as one rectangle 30 units wide at y =
  // 10.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"10\" width=\"30\" height=\"10\" fill=\"lightgray\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"0,0 30,0 30,20 0,20 \"/>"), std::string::npos);
  // The vertex (5, 5) less the bounds' corner (2, 3) is (3, 2), which gives the marker at 30, 20.
  EXPECT_NE(svg.find("<ellipse cx=\"30.0\" cy=\"20.0\" rx=\"1.5\""), std::string::npos);

  const SRoiPtr line = Sized(CreateLineRoi("l", {1, 1}, {3, 1}), 12, 10);
  // Lines run through pixel centres, unlike the rectangle's polygon: x = 1 becomes (1 - 1) * 10 +
  // 5 = 5 and x = 3 becomes 25.
  EXPECT_NE(line->MakeSvg().find("<polyline stroke=\"red\" stroke-width=\"1\" points=\"5,5 25,5 \"/>"),
            std::string::npos);

  const SRoiPtr ellipse = Sized(CreateEllipseRoi("e", SRoiBounds(2, 2, 8, 6)), 12, 10);
  const std::string outline = ellipse->MakeSvg();
  EXPECT_NE(outline.find("<polygon"), std::string::npos);
  EXPECT_NE(outline.find("0,20 "), std::string::npos); // the left side's midpoint (2, 4)

  const SRoiPtr measure = Sized(CreateRoi("m", ERoiType::MeasurementCursor, {{4.2, 5.1}}), 12, 10);
  // The frame is inset by 2.5 on each side: 2.5 + 25 + 2.5 = 30 units, the width of three pixels.
  // The plain cursor's frame spans one.
  EXPECT_NE(measure->MakeSvg().find("<rect x=\"2.5\" y=\"2.5\" width=\"25\" height=\"25\""), std::string::npos);
}

TEST_F(RoiExport, WhatIsNotWritten)
{
  const SRoiPtr unsized = CreateRectRoi("r", SRoiBounds(2, 3, 5, 5));
  // A ROI that was never given a size has no mask, and both writers report that by returning
  // false.
  EXPECT_FALSE(unsized->WriteSvg(Path(L"a.svg")));
  EXPECT_FALSE(unsized->WriteMaskImage(Path(L"a.png")));
  const SRoiPtr isotherm = Sized(CreateIsothermRoiAbove("i", UnitCounts, ETempType::Celsius, 3), 4, 4);
  ASSERT_TRUE(isotherm->HasMask());
  // Having a mask isn't enough for a drawing: an isotherm has no outline, so its SVG is refused.
  EXPECT_FALSE(isotherm->WriteSvg(Path(L"i.svg")));
  // A refusal must come before the file is created, or an empty file would be left behind.
  EXPECT_FALSE(Exists(Path(L"a.svg")));
  EXPECT_FALSE(Exists(Path(L"a.png")));
  EXPECT_FALSE(Exists(Path(L"i.svg")));
  const SRoiPtr rect = Sized(CreateRectRoi("r", SRoiBounds(2, 3, 5, 5)), 12, 10);
  // The folder "missing" doesn't exist, so the failure to open the file has to reach the caller.
  EXPECT_FALSE(rect->WriteSvg(Path(L"missing/r.svg")));
}

TEST_F(RoiExport, MaskImage)
{
  const SRoiPtr rect = Sized(CreateRectRoi("r", SRoiBounds(1, 1, 3, 2)), 5, 3);
  ASSERT_TRUE(rect->WriteMaskImage(Path(L"m.png")));
  std::unique_ptr<IFile> file = CFileSystem::GetInstance()->OpenFile(Path(L"m.png"), kOpenReadExisting);
  ASSERT_TRUE(file);
  TypedImageView picture;
  ASSERT_TRUE(ReadPng(*file, CKeyValueList(), picture));
  // The picture has the size of the whole mask, 5 by 3, not that of the ROI's bounds, so it can be
  // laid over the image.
  ASSERT_EQ(picture.width, 5u);
  ASSERT_EQ(picture.height, 3u);
  // Row 1, columns 1 and 2 are white; the rest black.
  for (uint32_t r = 0; r < 3; ++r) {
    for (uint32_t c = 0; c < 5; ++c) {
      const uint8_t expected = (r == 1 && (c == 1 || c == 2)) ? 255 : 0;
      // Rows are reached through the stride, as they may be padded; a pixel takes three bytes.
      const uint8_t* pixel = static_cast<const uint8_t*>(picture.data) + r * picture.stride + 3 * c;
      EXPECT_EQ(pixel[0], expected) << r << "," << c;
      EXPECT_EQ(pixel[2], expected) << r << "," << c;
    }
  }
  // ReadPng leaves the pixel buffer to the caller, who releases it with free.
  std::free(picture.data);
}

TEST_F(RoiExport, ExportNamesStayInTheFolder)
{
  struct SCase
  {
    const char* name;
    const char* part;
  };
  // Separators, control characters and the characters :*?"<>| each become an underscore, and so
  // does each dot in a run of two or more. A single dot stays. "../../" thus gives six
  // underscores.
  const SCase cases[] = {
      {"Rectangle 1", "Rectangle 1"},
      {"../../etc/passwd", "______etc_passwd"},
      {"a/b\\c", "a_b_c"},
      {"dots...in.name", "dots___in.name"},
      {"tab\there\x7f", "tab_here_"},
      {".hidden", ".hidden"},
      {"c:*?\"<>|", "c_______"},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(MakeExportNamePart(c.name), c.part) << c.name;
  const std::string longName = std::string(119, 'a') + "\xC3\xA9" + "tail";
  // The two-byte character fills bytes 120 and 121. The name ends before it, as half a character
  // would be invalid UTF-8.
  EXPECT_EQ(MakeExportNamePart(longName), std::string(119, 'a'));
  EXPECT_EQ(MakeMaskImagePath(L"/x/export", "ROI 1"), L"/x/export - ROI 1.png");

  CRoiList list;
  list.SetImageSize(6, 4);
  list.AddRectRoi(SRoiBounds(1, 1, 3, 3))->name = "../escape";
  list.AddCursorRoi({2, 2});
  const std::wstring exportPath = Path(L"masks");
  ASSERT_TRUE(WriteMaskImages(list, exportPath));
  // The two dots and the slash of "../escape" become three underscores, so the file lands beside
  // the others.
  EXPECT_TRUE(Exists(exportPath + L" - ___escape.png"));
  EXPECT_TRUE(Exists(exportPath + L" - Cursor 1.png"));
  EXPECT_FALSE(Exists(m_folder + L"/../escape.png"));

  // A link planted under an export name is not written through.
  const std::wstring target = Path(L"target.png");
  // This symlink call must fail because the mask file already exists; that's why the file is
  // deleted before the second try.
  ASSERT_EQ(::symlink(ToNarrow(target).c_str(), ToNarrow(exportPath + L" - Cursor 1.png").c_str()), -1);
  CFileSystem::GetInstance()->DeleteFile(exportPath + L" - Cursor 1.png");
  ASSERT_EQ(::symlink(ToNarrow(target).c_str(), ToNarrow(exportPath + L" - Cursor 1.png").c_str()), 0);
  // The link points to a file that doesn't exist. Opening through it would create the target,
  // which the next check would notice.
  EXPECT_FALSE(WriteMaskImages(list, exportPath));
  EXPECT_FALSE(Exists(target));
}

} // namespace
} // namespace qor::reduce
