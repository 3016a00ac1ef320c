// The camera palette record: colour conversion, decoding of damaged blocks,
// and the rules of Reset, Clone and a second block.

#include "core/reduce/ColorPalReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

using CPal = CColorPalReduceObject;

std::shared_ptr<CPal> NewPal()
{
  return CPal::CreateInstance(CReduceObjectFactory::GetInstance());
}

// Builds a raw palette block: the count goes low byte first into bytes 0 and 1, two span colours
// into bytes 6 to 11, and colour triples follow from ColorsOffset. The count and the number of
// colours present are separate arguments, so a block can claim more colours than it holds. The
// triples are stored as Y, Cb, Cr, an order that differs from the span colours.
std::vector<uint8_t> Block(uint16_t count, std::size_t colorsPresent, uint8_t y, uint8_t cb, uint8_t cr)
{
  std::vector<uint8_t> block(CPal::ColorsOffset + 3 * colorsPresent, 0);
  block[0] = static_cast<uint8_t>(count);
  block[1] = static_cast<uint8_t>(count >> 8);
  // Span colours as (Y, Cr, Cb).
  block[6] = 255;
  block[7] = 255;
  block[8] = 128;
  block[9] = 0;
  block[10] = 0;
  block[11] = 0;
  for (std::size_t i = 0; i < colorsPresent; ++i) {
    block[CPal::ColorsOffset + 3 * i] = y;
    block[CPal::ColorsOffset + 3 * i + 1] = cb;
    block[CPal::ColorsOffset + 3 * i + 2] = cr;
  }
  return block;
}

TEST(ColorPal, Conversion)
{
  struct SCase
  {
    uint8_t y, cb, cr;
    CPal::SRgb rgb;
  };
  // The last row pins the rounding: with the usual weights 0.344 and 0.714, green is 255 - 43.7 -
  // 90.7 = 120.6, and 120 is expected, so the fraction is dropped. Red and blue leave the 0 to 255
  // range in the last three rows or sit on its edge, so they are clamped.
  const SCase cases[] = {
      {128, 128, 128, {128, 128, 128}},
      {255, 128, 255, {255, 164, 255}},
      {0, 0, 0, {0, 135, 0}},
      {255, 255, 255, {255, 120, 255}},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(CPal::YCbCrToRgb(c.y, c.cb, c.cr), c.rgb) << int(c.y) << " " << int(c.cb) << " " << int(c.cr);
}

TEST(ColorPal, IdentityAndNoStoredForm)
{
  const auto pal = NewPal();
  ASSERT_TRUE(pal);
  EXPECT_EQ(GuidToString(pal->GetTypeId()), "{1D63A136-450C-466B-BC14-7492DBD6C7B4}");
  EXPECT_STREQ(pal->GetName(), "ColorPal");
  EXPECT_FALSE(pal->valid);
  // Without a stored form it must never be offered to a container writer.
  EXPECT_FALSE(pal->IsValid(0));
  uint32_t crc = 0;
  uint64_t size = 0;
  EXPECT_FALSE(pal->CalcCrc32(crc, size, 0));
  uint8_t table[768];
  // With no block set the call fails, whereas a block that is too short succeeds and gives black.
  EXPECT_FALSE(pal->GetPaletteTable(table));
}

TEST(ColorPal, DecodeBlocks)
{
  struct SCase
  {
    const char* name;
    uint16_t count;
    std::size_t present;
    std::size_t decoded;
  };
  // The decoded number is the smallest of the count, the colours present and 256: 1000 claimed
  // with 300 present gives 256, and 200 claimed with 50 present gives 50.
  const SCase cases[] = {
      {"whole", 256, 256, 256},
      {"fewer colours", 10, 256, 10},
      {"count above 256", 1000, 300, 256},
      {"block shorter than count", 200, 50, 50},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pal = NewPal();
    const std::vector<uint8_t> block = Block(c.count, c.present, 128, 128, 128);
    pal->SetRawPalette(block.data(), static_cast<uint32_t>(block.size()), 7);
    uint8_t table[768];
    ASSERT_TRUE(pal->GetPaletteTable(table));
    for (std::size_t i = 0; i < 256; ++i)
      ASSERT_EQ(table[3 * i + 1], i < c.decoded ? 128 : 0) << i;
    // Swapped Cb and Cr would show here: green would be 255 - 43.7, about 211, instead of 164.
    EXPECT_EQ(pal->aboveSpanColor, (CPal::SRgb{255, 164, 255}));
    EXPECT_EQ(pal->belowSpanColor, (CPal::SRgb{0, 135, 0}));
    EXPECT_EQ(pal->rawTag, 7);
  }
  // A block too short for the count and span colours decodes to black.
  const auto pal = NewPal();
  const uint8_t tiny[1] = {9};
  pal->SetRawPalette(tiny, 1, 0);
  uint8_t table[768];
  ASSERT_TRUE(pal->GetPaletteTable(table));
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(pal->aboveSpanColor, CPal::SRgb{});
}

TEST(ColorPal, SecondBlockResetAndClone)
{
  const auto pal = NewPal();
  const std::vector<uint8_t> grey = Block(1, 1, 128, 128, 128);
  pal->SetRawPalette(grey.data(), static_cast<uint32_t>(grey.size()), 1);
  uint8_t table[768];
  ASSERT_TRUE(pal->GetPaletteTable(table));
  // Luma 0 would turn entry 0 black if this block were decoded, so the 128 below proves that the
  // first table survived.
  const std::vector<uint8_t> black = Block(1, 1, 0, 128, 128);
  pal->SetRawPalette(black.data(), static_cast<uint32_t>(black.size()), 2);
  ASSERT_TRUE(pal->GetPaletteTable(table));
  EXPECT_EQ(table[0], 128); // the decoded table is kept
  EXPECT_EQ(pal->rawSize, black.size());

  pal->Reset();
  EXPECT_TRUE(pal->valid);
  EXPECT_TRUE(pal->rawPalette.has_value());
  EXPECT_TRUE(pal->rgbTable.has_value());

  pal->stream = 3;
  pal->frame = 8;
  const auto clone = std::dynamic_pointer_cast<CPal>(pal->Clone());
  ASSERT_TRUE(clone);
  // The source is valid and has frame 8, so these two checks show that a clone drops both, while
  // the stream, the tag and the palette data carry over.
  EXPECT_FALSE(clone->valid);
  EXPECT_EQ(clone->frame, NoFrame);
  EXPECT_EQ(clone->stream, 3);
  EXPECT_EQ(clone->rawPalette, pal->rawPalette);
  EXPECT_EQ(clone->rgbTable, pal->rgbTable);
  EXPECT_EQ(clone->aboveSpanColor, pal->aboveSpanColor);
  EXPECT_EQ(clone->rawTag, 2);
}

} // namespace
