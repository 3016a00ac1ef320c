/*
 * Checks CPalette as an object in memory, without files. The table holds the 256 colours in use,
 * and the stops are a recipe for it: changing stops has no effect on the table until
 * UpdateFromStops writes it, while DistributeStops and Reverse change both. Special colours,
 * special palettes and tags are lists searched by name without regard to case. The render colours
 * are a flat copy of the table and five of the special colours, which can be taken out and put
 * back.
 */
#include "core/palette/Palette.h"

#include <gtest/gtest.h>

namespace qor::reduce {
namespace {

SRgb Grey(int i)
{
  return SRgb{uint8_t(i), uint8_t(i), uint8_t(i)};
}

TEST(Palette, DefaultRenderColours)
{
  const CPalette palette;
  SRenderColors colors;
  ASSERT_TRUE(palette.GetRenderColors(colors));
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(colors.table[std::size_t(i)], Grey(i)) << i;
  EXPECT_EQ(colors.slots[0], (SRgb{0, 0, 255}));
  EXPECT_EQ(colors.slots[1], (SRgb{255, 0, 0}));
  EXPECT_EQ(colors.slots[2], (SRgb{0, 0, 128}));
  EXPECT_EQ(colors.slots[3], (SRgb{128, 0, 0}));
  EXPECT_EQ(colors.slots[4], (SRgb{128, 0, 128}));
  EXPECT_EQ(palette.GetTitle(), "Grayscale");
  EXPECT_TRUE(palette.HasStops());
}

// Slot 3 is found although the name is spelled in lower case. On the way back the slots become
// five named colours in slot order, and the stops stay as they were even though they no longer
// describe the table.
TEST(Palette, RenderSlotsFromSpecialColours)
{
  CPalette palette;
  palette.SetSpecialColor("clipoverflow", int32_t(PackColor({1, 2, 3})));
  SRenderColors colors;
  palette.GetRenderColors(colors);
  EXPECT_EQ(colors.slots[3], (SRgb{1, 2, 3}));

  colors.slots[0] = {9, 9, 9};
  colors.table[7] = {7, 0, 0};
  CPalette target;
  target.SetRenderColors(colors);
  EXPECT_EQ(target.table[7], (SRgb{7, 0, 0}));
  ASSERT_EQ(target.specialColors.size(), 5u);
  EXPECT_EQ(target.specialColors[0].name, "segmentationBelow");
  EXPECT_EQ(target.specialColors[0].color, (SRgb{9, 9, 9}));
  EXPECT_EQ(target.stops.size(), 2u);
}

TEST(Palette, StopsInterpolateInSinglePrecision)
{
  struct SCase
  {
    const char* what;
    std::vector<SPaletteStop> stops;
    std::vector<std::pair<int, SRgb>> entries;
  };
  // Between two stops the value is cut, not rounded: 100 down to 0 over three steps gives 66 and
  // 33. Entries not between stops keep their old grey. Of two stops at one position the later
  // wins, and a descending pair writes its own two entries and nothing between. Stops may lie
  // outside the table: from -100 to 355 entry 0 is 255 * 100 / 455 = 56. The last case has a
  // distance that does not fit into 32 signed bits and must still give the middle, 127.
  const SCase cases[] = {
      {"up", {{0, {0, 0, 0}}, {10, {100, 0, 0}}}, {{5, {50, 0, 0}}, {10, {100, 0, 0}}, {11, Grey(11)}}},
      {"down",
       {{0, {100, 0, 0}}, {3, {0, 0, 0}}},
       {{0, {100, 0, 0}}, {1, {66, 0, 0}}, {2, {33, 0, 0}}, {3, {0, 0, 0}}}},
      {"same position", {{4, {1, 1, 1}}, {4, {9, 9, 9}}}, {{4, {9, 9, 9}}, {3, Grey(3)}, {5, Grey(5)}}},
      {"descending", {{20, {1, 1, 1}}, {10, {9, 9, 9}}}, {{20, {1, 1, 1}}, {10, {9, 9, 9}}, {15, Grey(15)}}},
      {"outside the table", {{-100, {0, 0, 0}}, {355, {255, 255, 255}}}, {{0, Grey(56)}, {255, Grey(198)}}},
      {"far outside", {{INT32_MIN, {0, 0, 0}}, {INT32_MAX, {255, 0, 0}}}, {{0, {127, 0, 0}}, {255, {127, 0, 0}}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CPalette palette;
    palette.stops = c.stops;
    ASSERT_TRUE(palette.UpdateFromStops());
    for (const auto& [index, color] : c.entries)
      EXPECT_EQ(palette.table[std::size_t(index)], color) << index;
  }
}

// One stop gives no line to draw, so both calls refuse and leave the edited entry alone. Clear
// goes further than the default state: no stops, no tags and so an empty title, over a grey table.
TEST(Palette, FewerThanTwoStops)
{
  CPalette palette;
  palette.table[3] = {1, 2, 3};
  palette.SetStopCount(1);
  EXPECT_FALSE(palette.UpdateFromStops());
  EXPECT_FALSE(palette.DistributeStops());
  EXPECT_EQ(palette.table[3], (SRgb{1, 2, 3}));
  palette.Clear();
  EXPECT_FALSE(palette.UpdateFromStops());
  EXPECT_TRUE(palette.stops.empty());
  EXPECT_TRUE(palette.tags.empty());
  EXPECT_EQ(palette.table[200], Grey(200));
  EXPECT_EQ(palette.GetTitle(), "");
}

// The inner stops go to k * 255 / 4, rounded to the nearest: 63.75 gives 64, 127.5 gives 128 and
// 191.25 gives 191. The table follows at once, so entry 32 is halfway to 10.
TEST(Palette, DistributeStops)
{
  CPalette palette;
  palette.stops = {{0, {0, 0, 0}}, {5, {10, 0, 0}}, {6, {20, 0, 0}}, {7, {30, 0, 0}}, {255, {40, 0, 0}}};
  ASSERT_TRUE(palette.DistributeStops());
  EXPECT_EQ(palette.stops[1].position, 64);
  EXPECT_EQ(palette.stops[2].position, 128);
  EXPECT_EQ(palette.stops[3].position, 191);
  EXPECT_EQ(palette.table[64], (SRgb{10, 0, 0}));
  EXPECT_EQ(palette.table[32].r, 5);
}

// A stop at p moves to 255 - p and the list is turned round to stay ascending: 0 and 200 become
// 255 and 55.
TEST(Palette, Reverse)
{
  CPalette palette;
  palette.stops = {{0, {255, 0, 0}}, {200, {0, 0, 255}}};
  palette.UpdateFromStops();
  // Copied before the call, since Reverse overwrites the table.
  const SRgb first = palette.table[0];
  ASSERT_TRUE(palette.Reverse());
  EXPECT_EQ(palette.stops[0].position, 55);
  EXPECT_EQ(palette.stops[1].position, 255);
  EXPECT_EQ(palette.stops[1].color, (SRgb{255, 0, 0}));
  EXPECT_EQ(palette.table[255], first);
  EXPECT_EQ(palette.table[55], (SRgb{0, 0, 255}));

  CPalette single;
  single.SetStopCount(1);
  single.table[0] = {1, 1, 1};
  // False means that there were too few stops to rebuild from; the table is mirrored all the same.
  EXPECT_FALSE(single.Reverse());
  EXPECT_EQ(single.table[255], (SRgb{1, 1, 1}));
}

// Setting an entry under another spelling replaces its value and keeps the first spelling. A
// getter that finds nothing clears its output, which is why the variables start with other values.
TEST(Palette, NamedEntriesIgnoreCase)
{
  CPalette palette;
  palette.SetSpecialColor("clipOverflow", 0x0000FF);
  palette.SetSpecialColor("ClipOverflow", 0x00FF00);
  ASSERT_EQ(palette.specialColors.size(), 1u);
  EXPECT_EQ(palette.specialColors[0].name, "clipOverflow");
  uint32_t color = 7;
  EXPECT_TRUE(palette.GetSpecialColor("CLIPOVERFLOW", color));
  EXPECT_EQ(color, 0x00FF00u);
  EXPECT_FALSE(palette.GetSpecialColor("clipOverflows", color));
  EXPECT_EQ(color, 0u);
  EXPECT_TRUE(palette.RemoveSpecialColor("clipoverflow"));
  EXPECT_FALSE(palette.HasSpecialColor("clipOverflow"));
  EXPECT_FALSE(palette.RemoveSpecialColor("clipOverflow"));

  const SRgb two[2] = {{1, 1, 1}, {2, 2, 2}};
  palette.SetSpecialPalette("roi", two, 2);
  SRgb out[16] = {};
  uint32_t count = 16;
  EXPECT_TRUE(palette.GetSpecialPalette("ROI", out, count));
  EXPECT_EQ(count, 2u);
  // Room for one colour out of two is no failure: the list is cut and the count says how many were
  // written.
  count = 1;
  EXPECT_TRUE(palette.GetSpecialPalette("roi", out, count));
  EXPECT_EQ(count, 1u);
  count = 5;
  EXPECT_FALSE(palette.GetSpecialPalette("other", out, count));
  EXPECT_EQ(count, 0u);
  int32_t size = -1;
  EXPECT_TRUE(palette.GetSpecialPaletteSize("Roi", size));
  EXPECT_EQ(size, 2);
  SRgb one{};
  EXPECT_TRUE(palette.GetSpecialPaletteColor("roi", 1, one));
  EXPECT_EQ(one, (SRgb{2, 2, 2}));
  // Index 2 is one past the end of a set of two.
  EXPECT_FALSE(palette.GetSpecialPaletteColor("roi", 2, one));
  palette.SetSpecialPalette("Roi", two, 1);
  EXPECT_EQ(palette.specialPalettes[0].colors.size(), 1u);
  EXPECT_EQ(palette.specialPalettes[0].name, "roi");
  EXPECT_TRUE(palette.RemoveSpecialPalette("ROI"));

  std::string value = "x";
  EXPECT_TRUE(palette.GetTag("TITLE", value));
  EXPECT_EQ(value, "Grayscale");
  palette.SetTitle("Mine");
  EXPECT_EQ(palette.tags.size(), 1u);
  EXPECT_TRUE(palette.RemoveTag("title"));
  EXPECT_EQ(palette.GetTitle(), "");
  EXPECT_FALSE(palette.GetTag("title", value));
  EXPECT_EQ(value, "");
}

TEST(Palette, YCrCbConversion)
{
  struct SCase
  {
    uint8_t y, cr, cb;
    SRgb rgb;
  };
  // The order is Y, Cr, Cb. The expected values include the small misses of the arithmetic, such
  // as 254 for the blue of white, so changed factors show up. The last two cases leave the range
  // of a byte and are held at 0 and 255.
  const SCase cases[] = {{16, 128, 128, {0, 0, 0}},   {235, 128, 128, {255, 255, 254}}, {81, 240, 90, {254, 0, 0}},
                         {53, 191, 107, {143, 0, 0}}, {255, 255, 255, {255, 125, 255}}, {0, 0, 0, {0, 135, 0}}};
  for (const SCase& c : cases) {
    SRgb rgb;
    YCrCbToRgb(c.y, c.cr, c.cb, rgb.r, rgb.g, rgb.b);
    EXPECT_EQ(rgb, c.rgb) << int(c.y) << " " << int(c.cr) << " " << int(c.cb);
  }
}

} // namespace
} // namespace qor::reduce
