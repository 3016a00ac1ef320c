/*
 * Checks the row painter against a plain model of how one pixel is coloured. Colours and MakeRow
 * build repeatable random input, Expected computes a pixel by the blending rule, and Painted runs
 * a paint form between guard bytes. The pixel form is compared with the model, the general form
 * with the pixel form, and the packed form, where the processor has it, with the pixel form over
 * whole blocks of 64. Colours and the saturation switch reach the painter through Prepare alone,
 * so it has to run before painting and after each change of either.
 */
#include "qorir/document/PaletteRows.h"

#include "core/pixels/SimdLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace qor::ir::test {
namespace {

using reduce::SRgb;

// Equal seeds give equal tables: mt19937 has a fixed sequence, and the braces make the three draws
// run from left to right.
reduce::SRenderColors Colours(uint32_t seed)
{
  std::mt19937 random(seed);
  reduce::SRenderColors c{};
  for (SRgb& s : c.table)
    s = SRgb{uint8_t(random()), uint8_t(random()), uint8_t(random())};
  for (SRgb& s : c.slots)
    s = SRgb{uint8_t(random()), uint8_t(random()), uint8_t(random())};
  return c;
}

// A pixel's colour as the compositor defines it: the palette colour, then
// the truncated mean with the saturation colour its flags show (overflow
// over underflow over warning), then with the segmentation colour (below
// over above).
SRgb Expected(const reduce::SRenderColors& c, bool saturation, uint8_t index, uint8_t flags)
{
  SRgb px = c.table[index];
  // The sum is formed in int, so two bytes cannot overflow, and halving drops the fraction: 100
  // with 201 gives 150. A second blend halves again, so the order of the two stages changes the
  // result.
  auto blend = [&](const SRgb& s) {
    px = SRgb{uint8_t((px.r + s.r) / 2), uint8_t((px.g + s.g) / 2), uint8_t((px.b + s.b) / 2)};
  };
  if (saturation) {
    // At most one saturation colour is blended: flags 0x07 take the overflow colour alone. With
    // saturation off these three bits have no effect, while the segmentation bits below still do.
    if (flags & 0x04)
      blend(c.slots[reduce::kSlotClipOverflow]);
    else if (flags & 0x02)
      blend(c.slots[reduce::kSlotClipUnderflow]);
    else if (flags & 0x01)
      blend(c.slots[reduce::kSlotClipWarning]);
  }
  if (flags & 0x10)
    blend(c.slots[reduce::kSlotSegmentationBelow]);
  else if (flags & 0x08)
    blend(c.slots[reduce::kSlotSegmentationAbove]);
  return px;
}

struct SRow
{
  std::vector<uint8_t> indexes;
  std::vector<uint8_t> flags;
};

// Every index and every flag byte over a row, in an order of their own.
SRow MakeRow(uint32_t cols, uint32_t seed, bool sparseFlags)
{
  std::mt19937 random(seed);
  SRow row;
  for (uint32_t x = 0; x < cols; ++x) {
    row.indexes.push_back(uint8_t(random()));
    // The low three bits decide whether a sparse pixel gets flags and bits 8 to 15 give their
    // value, so the choice does not bias the value. About one pixel in eight is flagged.
    const uint32_t r = random();
    row.flags.push_back(sparseFlags ? (r % 8 == 0 ? uint8_t(r >> 8) : 0) : uint8_t(r >> 8));
  }
  return row;
}

constexpr uint8_t kGuard = 0xA5;

// The row painted by `paint` into a buffer with guard bytes around it.
template <class Paint>
std::vector<uint8_t> Painted(uint32_t cols, Paint&& paint)
{
  // Three bytes a pixel, with eight guard bytes on either side. Bytes that are not painted keep
  // the guard value.
  std::vector<uint8_t> out(3 * std::size_t(cols) + 16, kGuard);
  paint(out.data() + 8);
  return out;
}

TEST(PaletteRows, EveryFormPaintsTheColoursOfTheFlagOutcomes)
{
  // The widths surround one and two blocks of 64 pixels, where the change from blocks to leftover
  // pixels happens.
  const uint32_t widths[] = {1, 2, 63, 64, 65, 127, 128, 129, 200, 640};
  for (const bool saturation : {true, false}) {
    for (const bool sparse : {true, false}) {
      for (const uint32_t cols : widths) {
        SCOPED_TRACE(testing::Message() << "saturation " << saturation << ", sparse " << sparse << ", " << cols);
        const reduce::SRenderColors colours = Colours(cols);
        CPaletteRows rows;
        rows.Prepare(colours, saturation);
        const SRow row = MakeRow(cols, cols * 7 + sparse, sparse);
        for (const bool withFlags : {true, false}) {
          // A null pointer must paint as a row of zero flags, which is what Expected is given for
          // it.
          const uint8_t* flags = withFlags ? row.flags.data() : nullptr;
          const auto each = Painted(cols, [&](uint8_t* o) { rows.PaintEach(row.indexes.data(), flags, o, cols); });
          const auto whole = Painted(cols, [&](uint8_t* o) { rows.Paint(row.indexes.data(), flags, o, cols); });
          for (uint32_t x = 0; x < cols; ++x) {
            const SRgb e = Expected(colours, saturation, row.indexes[x], withFlags ? row.flags[x] : 0);
            const uint8_t* p = each.data() + 8 + 3 * x;
            ASSERT_EQ(SRgb(p[0], p[1], p[2]), e) << "pixel form, pixel " << x;
          }
          EXPECT_EQ(whole, each);
          for (std::size_t g = 0; g < 8; ++g) {
            EXPECT_EQ(each[g], kGuard);
            EXPECT_EQ(each[each.size() - 1 - g], kGuard);
          }
          // The packed form alone paints the whole blocks, nothing past
          // them, where this processor has it.
          if (!CPaletteRows::PacksRows())
            continue;
          uint32_t done = 0;
          const auto packed =
              Painted(cols, [&](uint8_t* o) { done = rows.PaintPacked(row.indexes.data(), flags, o, cols); });
          // The return value counts pixels in whole blocks: 63 gives 0, 200 gives 192 and 640
          // gives 640.
          ASSERT_EQ(done, cols / 64 * 64);
          EXPECT_TRUE(std::equal(packed.begin(), packed.begin() + 8 + 3 * done, each.begin()));
          EXPECT_TRUE(std::all_of(packed.begin() + 8 + 3 * done, packed.end(), [](uint8_t b) { return b == kGuard; }));
        }
      }
    }
  }
}

TEST(PaletteRows, NewColoursAndSaturationTakeEffect)
{
  const uint32_t cols = 130;
  const SRow row = MakeRow(cols, 3, false);
  CPaletteRows rows;
  for (uint32_t seed = 1; seed <= 3; ++seed) {
    // Saturation is switched off and on again under the same colours, so anything left from the
    // previous Prepare would show in the next row.
    for (const bool saturation : {true, false, true}) {
      const reduce::SRenderColors colours = Colours(seed);
      rows.Prepare(colours, saturation);
      const auto out = Painted(cols, [&](uint8_t* o) { rows.Paint(row.indexes.data(), row.flags.data(), o, cols); });
      for (uint32_t x = 0; x < cols; ++x) {
        const uint8_t* p = out.data() + 8 + 3 * x;
        ASSERT_EQ(SRgb(p[0], p[1], p[2]), Expected(colours, saturation, row.indexes[x], row.flags[x]))
            << "seed " << seed << ", saturation " << saturation << ", pixel " << x;
      }
    }
  }
}

TEST(PaletteRows, ACappedLevelOrBytePermutesTurnedOffLeaveThePixelForm)
{
  const uint32_t cols = 128;
  const SRow row = MakeRow(cols, 5, false);
  CPaletteRows rows;
  rows.Prepare(Colours(9), true);
  simd::SetLevelLimit(simd::ELevel::Sse2);
  EXPECT_FALSE(CPaletteRows::PacksRows());
  simd::SetLevelLimit(simd::ELevel::Avx2);
  simd::SetBytePermutesAllowed(false);
  EXPECT_FALSE(CPaletteRows::PacksRows());
  // Turned off, the packed form returns 0 and writes nothing: its buffer equals one whose paint
  // call does nothing.
  EXPECT_EQ(Painted(cols, [&](uint8_t* o) { EXPECT_EQ(rows.PaintPacked(row.indexes.data(), row.flags.data(), o, cols), 0u); }),
            Painted(cols, [](uint8_t*) {}));
  // The switch belongs to no object and would outlast this test, so it is put back.
  simd::SetBytePermutesAllowed(true);
}

} // namespace
} // namespace qor::ir::test
