/*
 * Checks the ROI list itself: its permanent image ROI at index 0, default names, the active index,
 * rescaling, palette colours, and loading from a file. ROIs are shared pointers, so a test can
 * hold one and see what the list does to it. Adding gives a ROI the list's image size and a mask,
 * Refresh computes the current points anew from the reference size, and removal has to keep the
 * active index in step. The last test checks that a file replaces the ROIs only once it has been
 * read completely.
 */
#include "core/roi/RoiList.h"

#include "core/base/StringUtils.h"
#include "core/io/MemFile.h"
#include "core/palette/Palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qor::reduce {
namespace {

TEST(RoiList, NewList)
{
  const CRoiList list;
  ASSERT_EQ(list.GetRoiCount(), 1u);
  const SRoiPtr image = list.GetImageRoi();
  EXPECT_EQ(image->name, "Image");
  EXPECT_EQ(image->type, ERoiType::Image);
  EXPECT_EQ(ColorToText(image->color), "#808080");
  EXPECT_EQ(list.activeRoiIndex, 0u);
  EXPECT_EQ(list.GetActiveRoi(), image);
  // An index past the end gives null, so callers can probe without checking the count first.
  EXPECT_EQ(list.GetRoi(1), nullptr);
}

TEST(RoiList, ColourTexts)
{
  EXPECT_EQ(ColorToText(255), "#FF0000");
  // Red is the lowest byte of the number but comes first in the text: 0x80FF00 has red 00, green
  // FF and blue 80.
  EXPECT_EQ(ColorToText(0x80FF00), "#00FF80");
  EXPECT_EQ(ParseColor("#00FF80"), 0x80FF00u);
  EXPECT_EQ(ParseColor("red"), 255u);
  EXPECT_EQ(ParseColor(""), 255u);
  // A bad digit in a text of full length gives 0, while "red" and the empty text above give the
  // default red, 255.
  EXPECT_EQ(ParseColor("#GG0000"), 0u);
  EXPECT_EQ(ParseColor("x0A0b0C"), 0x0C0B0Au); // the first character is not looked at
}

TEST(RoiList, DefaultNames)
{
  CRoiList list;
  EXPECT_EQ(list.MakeDefaultName(ERoiType::Rect), "Rectangle 1");
  list.AddRoi(CreateRectRoi("Rectangle 1", {}));
  list.AddRoi(CreateRectRoi("Rectangle 3", {}));
  // The lowest free number is taken, not the highest plus one: 1 and 3 are in use, so 2 comes
  // next.
  EXPECT_EQ(list.MakeDefaultName(ERoiType::Rect), "Rectangle 2");
  EXPECT_EQ(list.MakeDefaultName(ERoiType::Image), "ROI 1");
  EXPECT_EQ(CRoiList::DefaultName(ERoiType::MeasurementCursor, 4), "Measurement Cursor 4");
  EXPECT_EQ(CRoiList::DefaultName(ERoiType(77), 2), "ROI 2");
  EXPECT_FALSE(list.IsNameAvailable(list.GetRoi(1), "Image"));
  // A ROI's own name counts as available to it, so confirming a name without changing it isn't a
  // clash. With null, every ROI in the list is compared.
  EXPECT_TRUE(list.IsNameAvailable(list.GetRoi(1), "Rectangle 1"));
  EXPECT_FALSE(list.IsNameAvailable(nullptr, "Rectangle 3"));

  const SRoiPtr line = list.AddLineRoi({0, 0}, {2, 2});
  EXPECT_EQ(line->name, "Line 1");
  EXPECT_EQ(list.AddCursorRoi({1, 1})->name, "Cursor 1");
  EXPECT_EQ(list.AddEllipseRoi(SRoiBounds(0, 0, 2, 2))->name, "Ellipse 1");
  EXPECT_EQ(list.AddRectRoi(SRoiBounds(0, 0, 2, 2))->name, "Rectangle 2");
}

TEST(RoiList, AddingGivesTheListSize)
{
  CRoiList list;
  list.SetImageSize(320, 240);
  const SRoiPtr roi = CreateRectRoi("r", SRoiBounds(10, 10, 20, 20));
  // Adding sets the reference and current sizes and builds the mask, so a ROI made without a size
  // is ready for use afterwards.
  list.AddRoi(roi);
  EXPECT_EQ(roi->imageWidth, 320);
  EXPECT_EQ(roi->currentHeight, 240);
  EXPECT_EQ(roi->maskWidth, 320u);
  EXPECT_EQ(roi->maskBounds, CRect(10, 10, 20, 20));
  // The image ROI stands for the whole picture and goes without a mask.
  EXPECT_FALSE(list.GetImageRoi()->HasMask());
}

TEST(RoiList, RemovingKeepsTheActiveRoi)
{
  CRoiList list;
  const SRoiPtr a = list.AddCursorRoi({1, 1}), b = list.AddCursorRoi({2, 2}), c = list.AddCursorRoi({3, 3});
  list.SetActiveRoi(c);
  EXPECT_EQ(list.activeRoiIndex, 3u);
  list.RemoveRoi(c); // the last one: back to the image ROI
  EXPECT_EQ(list.activeRoiIndex, 0u);

  const SRoiPtr d = list.AddCursorRoi({4, 4});
  list.SetActiveRoi(d);
  list.RemoveRoi(a); // an earlier one: the active ROI stays active
  // The active ROI moved from index 3 to 2 when a was taken out before it, and the index has to
  // follow.
  EXPECT_EQ(list.activeRoiIndex, 2u);
  EXPECT_EQ(list.GetActiveRoi(), d);

  list.SetActiveRoi(b);
  list.RemoveRoi(b); // the active one: its successor becomes active
  EXPECT_EQ(list.GetActiveRoi(), d);

  // Neither the image ROI nor a ROI that isn't in the list can be removed; both calls leave the
  // list alone.
  list.RemoveRoi(list.GetImageRoi());
  list.RemoveRoi(CreateCursorRoi("x", {}));
  EXPECT_EQ(list.GetRoiCount(), 2u);
  list.SetActiveRoi(CreateCursorRoi("x", {}));
  // A ROI that isn't in the list makes the image ROI active.
  EXPECT_EQ(list.activeRoiIndex, 0u);

  const SRoiPtr e = list.AddCursorRoi({5, 5});
  list.SetActiveRoi(e);
  // Erase returns the iterator to the ROI that followed, as the standard containers do, so a loop
  // can go on from there.
  auto it = list.Erase(list.Begin() + 1);
  EXPECT_EQ(*it, e);
  EXPECT_EQ(list.GetActiveRoi(), e);
  // The image ROI is refused here too, and the iterator comes back unmoved.
  EXPECT_EQ(list.Erase(list.Begin()), list.Begin());

  list.ClearRois();
  EXPECT_EQ(list.GetRoiCount(), 1u);
  EXPECT_EQ(list.activeRoiIndex, 0u);
}

TEST(RoiList, RefreshRescalesFromTheReferenceSize)
{
  CRoiList list;
  list.SetImageSize(640, 480);
  const SRoiPtr roi = CreateRoi("p", ERoiType::Polygon, {{10, 20}, {30, 20}, {30, 40}});
  roi->imageWidth = 320;
  roi->imageHeight = 240;
  roi->ResizeMask(640, 480);
  // Pushed in directly, so that Refresh and not AddRoi works out the current points.
  list.rois.push_back(roi);
  list.Refresh();
  // The list is twice the reference size, 640 / 320, so (10, 20) becomes (20, 40). The points
  // themselves stay in reference coordinates, so repeated refreshes don't build up rounding
  // errors.
  EXPECT_EQ(roi->currentPoints[0], (SRoiPoint{20, 40}));
  EXPECT_EQ(roi->points[0], (SRoiPoint{10, 20}));
  EXPECT_EQ(roi->currentWidth, 640);
  EXPECT_EQ(roi->maskBounds, CRect(20, 40, 60, 80));

  // Equal sizes copy the points exactly; no reference size keeps them.
  roi->points[0] = {0.1, 0.7};
  roi->imageWidth = 640;
  roi->imageHeight = 480;
  list.Refresh();
  EXPECT_EQ(roi->currentPoints[0], (SRoiPoint{0.1, 0.7}));
  roi->imageWidth = 0;
  list.Refresh();
  EXPECT_EQ(roi->currentPoints[0], (SRoiPoint{0.1, 0.7}));

  list.SetImageSize(320, 240);
  // Now the reference is the larger one, 640 by 480 against 320 by 240, and (30, 20) is halved to
  // (15, 10).
  roi->imageWidth = 640;
  list.Refresh();
  EXPECT_EQ(roi->currentPoints[1], (SRoiPoint{15, 10}));
}

TEST(RoiList, PaletteColours)
{
  CPalette palette;
  // The red values 1 to 8 tell the entries apart: entry n gives the colour n + 1.
  const std::vector<SRgb> roiColors = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                                       {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}};
  palette.SetSpecialPalette("roi", roiColors.data(), 8);
  CRoiList list;
  EXPECT_EQ(list.LeastUsedPaletteIndex(palette), 0);
  for (int32_t index : {0, 1, 1, 9, -1}) {
    const SRoiPtr roi = list.AddCursorRoi({1, 1});
    roi->paletteIndex = index;
  }
  list.GetImageRoi()->paletteIndex = 2; // the image ROI does not count
  // Index 9 wraps round to 9 - 8 = 1 and index -1 isn't counted. Entry 0 is used once and entry 1
  // three times, so entry 2 is the first unused one.
  EXPECT_EQ(list.LeastUsedPaletteIndex(palette), 2);

  const SRoiPtr added = list.AddNewRoi(ERoiType::Polygon, {{0, 0}, {2, 0}, {1, 2}}, &palette);
  EXPECT_EQ(added->name, "Polygon 1");
  EXPECT_EQ(added->paletteIndex, 2);
  EXPECT_EQ(added->color, 3u);

  palette.SetSpecialColor("imageROI", 0x123456);
  // Clears the colour so that the check below sees the one applied from the palette.
  list.GetRoi(4)->color = 0;
  list.ApplyPaletteColors(palette);
  EXPECT_EQ(list.GetImageRoi()->color, 0x123456u);
  EXPECT_EQ(list.GetRoi(4)->color, 2u);   // index 9 -> entry 1
  EXPECT_EQ(list.GetRoi(5)->color, 255u); // index -1 keeps its colour

  const CPalette plain;
  EXPECT_EQ(plain.HasSpecialPalette("roi"), false);
  // Without a "roi" palette there is no index to give; the new ROI then keeps the default red.
  EXPECT_EQ(list.LeastUsedPaletteIndex(plain), -1);
  const SRoiPtr uncoloured = list.AddNewRoi(ERoiType::Rect, {}, &plain);
  EXPECT_EQ(uncoloured->paletteIndex, -1);
  EXPECT_EQ(uncoloured->color, 255u);
}

TEST(RoiList, LoadTellsTheFormsApart)
{
  CRoiList list;
  CMemFile binary;
  binary.Write("SROI\x02\x00", 6); // version 2.0: refused, and never parsed as XML
  binary.Rewind();
  EXPECT_FALSE(list.Load(&binary));
  EXPECT_EQ(binary.Tell(), 4 + 2); // read by the binary reader, not rewound for XML

  CMemFile text;
  text.Write("neither", 7);
  text.Rewind();
  EXPECT_FALSE(list.Load(&text));
  EXPECT_EQ(list.GetRoiCount(), 1u);

  CMemFile noList;
  // Well-formed XML isn't enough: the root element has to be that of a ROI list.
  noList.Write("<other/>", 8);
  noList.Rewind();
  EXPECT_FALSE(list.Load(&noList));
  EXPECT_FALSE(list.LoadFile(L"/nonexistent/list.sroi"));
}

// Replacing the user's ROIs with a file's: the file is read first, and one
// that cannot be read leaves every ROI, the image ROI's colour and the
// active ROI as they were.
TEST(RoiList, ReplacingReadsTheFileFirst)
{
  std::string dir = std::filesystem::temp_directory_path().string() + "/qor-rois-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer, and
  // dir holds the real name afterwards.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const auto write = [&dir](const std::string& name, const std::string& bytes) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return ToWide(dir + "/" + name);
  };

  CRoiList list;
  list.SetImageSize(64, 48);
  list.GetImageRoi()->color = 0x112233;
  const SRoiPtr kept = list.AddRectRoi({2, 2, 20, 10});
  kept->name = "Kept";
  list.SetActiveRoi(kept);
  const SRoiPtr image = list.GetImageRoi();

  CRoiList source;
  source.SetImageSize(64, 48);
  source.GetImageRoi()->color = 0x445566;
  source.AddRectRoi({1, 1, 5, 5})->name = "A";
  // Bears the same name as the ROI to be replaced; it would be renamed if names were checked
  // against the old list.
  source.AddRectRoi({6, 6, 9, 9})->name = "Kept";
  source.activeRoiIndex = 2;
  const std::wstring good = ToWide(dir + "/good.sroi");
  ASSERT_TRUE(source.SaveFile(good, -1));

  std::string cut = "SROI";
  cut += std::string("\x01\x05", 2);
  // The four header fields are complete and hold a different colour. The file breaks off only in
  // the first record's name, so a loader that applied the header early would be caught.
  cut += std::string(16, '\x7F'); // size, image colour and palette index
  cut += std::string("\x02\x00\x00\x00", 4) + "short";
  const std::wstring bad[] = {
      ToWide(dir + "/missing.sroi"),
      write("text.sroi", "neither"),
      write("other.sroi", "<other/>"),
      write("version.sroi", "<roiList version=\"7.0\"/>"),
      write("cut.sroi", cut),
  };
  for (const std::wstring& path : bad) {
    SCOPED_TRACE(ToNarrow(path));
    EXPECT_FALSE(list.ReplaceFromFile(path));
    ASSERT_EQ(list.GetRoiCount(), 2u);
    // The very same ROI has to be there, not an equal copy, since others may hold pointers to it.
    EXPECT_EQ(list.GetRoi(1), kept);
    EXPECT_EQ(list.GetImageRoi(), image);
    EXPECT_EQ(image->color, 0x112233u);
    EXPECT_EQ(list.activeRoiIndex, 1u);
  }

  ASSERT_TRUE(list.ReplaceFromFile(good));
  ASSERT_EQ(list.GetRoiCount(), 3u);
  EXPECT_EQ(list.GetImageRoi(), image) << "the image ROI stays the same record";
  EXPECT_EQ(image->color, 0x445566u);
  EXPECT_EQ(list.GetRoi(1)->name, "A");
  EXPECT_EQ(list.GetRoi(2)->name, "Kept") << "no clash with the ROIs replaced";
  // The old ROI is out of the list, though the test's own pointer keeps it alive.
  EXPECT_EQ(list.IndexOf(kept), -1);
  // The active index comes from the file, where it was saved as 2.
  EXPECT_EQ(list.activeRoiIndex, 2u);
  EXPECT_EQ(list.GetRoi(1)->currentWidth, 64);
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qor::reduce
