#include "core/decode/BayerFilter.h"

#include "core/decode/BayerDemosaic.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/decode/CameraFilterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;
using qor::test::ViewOf;

namespace {

// Colour codes: 0 red, 1 green, 2 blue, by row parity then column parity.
struct SLayoutCase
{
  EBayerLayout layout;
  int colour[2][2];
};

constexpr SLayoutCase kLayouts[] = {
    {EBayerLayout::GRBG, {{1, 0}, {2, 1}}},
    {EBayerLayout::RGGB, {{0, 1}, {1, 2}}},
    {EBayerLayout::BGGR, {{2, 1}, {1, 0}}},
    {EBayerLayout::GBRG, {{1, 2}, {0, 1}}},
};

// The bilinear rule as stated: a pixel keeps its colour; a missing one is
// the truncated mean of the samples of that colour in the clipped 3 x 3
// window (two: >> 1, four: >> 2, three: / 3, one: itself).
std::vector<uint32_t> ReferenceBilinear(const std::vector<uint32_t>& samples, int width, int height,
                                        const SLayoutCase& layout)
{
  std::vector<uint32_t> out(samples.size() * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int own = layout.colour[y % 2][x % 2];
      for (int c = 0; c < 3; ++c) {
        uint32_t value = samples[size_t(y) * width + x];
        if (c != own) {
          uint64_t sum = 0;
          int n = 0;
          for (int yy = y - 1; yy <= y + 1; ++yy)
            for (int xx = x - 1; xx <= x + 1; ++xx)
              if (yy >= 0 && yy < height && xx >= 0 && xx < width && layout.colour[yy % 2][xx % 2] == c) {
                sum += samples[size_t(yy) * width + xx];
                ++n;
              }
          value = uint32_t(n == 3 ? sum / 3 : (n == 4 ? sum >> 2 : (n == 2 ? sum >> 1 : sum)));
        }
        out[(size_t(y) * width + x) * 3 + c] = value;
      }
    }
  }
  return out;
}

std::vector<uint32_t> RandomSamples(std::mt19937& rng, std::size_t count, uint32_t limit)
{
  std::vector<uint32_t> samples(count);
  for (auto& s : samples)
    s = rng() % limit;
  return samples;
}

template <class T>
Bytes Stored(const std::vector<uint32_t>& samples)
{
  std::vector<T> typed(samples.begin(), samples.end());
  return qor::test::BytesOf(typed);
}

using BayerDemosaic = qor::test::AllSimdLevels;

// Both sample widths, every layout, even and odd sizes from 4 x 4 up to
// rows of several vectors, whole frames and bands of rows.
TEST_F(BayerDemosaic, BilinearMatchesTheRuleBitForBit)
{
  std::mt19937 rng(3);
  const int sizes[][2] = {{4, 4}, {5, 7}, {6, 5}, {9, 4}, {33, 6}, {70, 5}, {2, 2}, {3, 9}};
  ForEachLevel([&] {
    for (const SLayoutCase& layout : kLayouts) {
      for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(testing::Message() << int(layout.layout) << ": " << w << " x " << h);
        const auto samples8 = RandomSamples(rng, size_t(w) * h, 256);
        const Bytes stored8 = Stored<uint8_t>(samples8);
        std::vector<uint8_t> rgb8(samples8.size() * 3 + 1, 0xEE);
        DemosaicBilinear8(rgb8.data(), stored8.data(), w, h, layout.layout, 0, h);
        const auto expected8 = ReferenceBilinear(samples8, w, h, layout);
        ASSERT_TRUE(std::equal(expected8.begin(), expected8.end(), rgb8.begin()));
        EXPECT_EQ(rgb8.back(), 0xEE);

        const auto samples16 = RandomSamples(rng, size_t(w) * h, 65536);
        Bytes stored16 = Stored<uint16_t>(samples16);
        stored16.insert(stored16.begin(), 0); // unaligned samples
        std::vector<uint16_t> rgb16(samples16.size() * 3, 0);
        // In two bands, as a parallel caller would split the rows.
        DemosaicBilinear16(rgb16.data(), stored16.data() + 1, w, h, layout.layout, 0, h / 2);
        DemosaicBilinear16(rgb16.data(), stored16.data() + 1, w, h, layout.layout, h / 2, h + 5);
        const auto expected16 = ReferenceBilinear(samples16, w, h, layout);
        ASSERT_TRUE(std::equal(expected16.begin(), expected16.end(), rgb16.begin()));
      }
    }
  });
}

TEST(BayerRules, ExamplesOfTheBilinearAndBlockRules)
{
  // Flat 4 x 4: every byte 100.
  Bytes flat(16, 100);
  Bytes rgb(48, 0);
  DemosaicBilinear8(rgb.data(), flat.data(), 4, 4, EBayerLayout::RGGB, 0, 4);
  EXPECT_EQ(rgb, Bytes(48, 100));

  // RGGB blue site (1, 1) from diagonal reds 10, 20, 30, 41: red 25.
  Bytes m(16, 0);
  m[0] = 10;
  m[2] = 20;
  m[8] = 30;
  m[10] = 41;
  DemosaicBilinear8(rgb.data(), m.data(), 4, 4, EBayerLayout::RGGB, 0, 4);
  EXPECT_EQ(rgb[3 * 5 + 0], 25);
  // Top-edge red site (0, 2) from greens 10 (left), 20 (right), 31 (below).
  m.assign(16, 0);
  m[1] = 10;
  m[3] = 20;
  m[6] = 31;
  DemosaicBilinear8(rgb.data(), m.data(), 4, 4, EBayerLayout::RGGB, 0, 4);
  EXPECT_EQ(rgb[3 * 2 + 1], 20);
  // Top-left RGGB pixel: green from its right and lower neighbours, blue
  // from its lower-right one.
  m.assign(16, 0);
  m[1] = 10;
  m[4] = 13;
  m[5] = 77;
  DemosaicBilinear8(rgb.data(), m.data(), 4, 4, EBayerLayout::RGGB, 0, 4);
  EXPECT_EQ(rgb[1], 11);
  EXPECT_EQ(rgb[2], 77);
}

TEST(BayerRules, SmallFramesByBlocks)
{
  // GR8 2 x 2 with G1 = 10, R = 200, B = 50, G2 = 21: all four (200, 15, 50).
  Bytes gr{10, 200, 50, 21};
  Bytes rgb(12, 0);
  DemosaicBlocks8(rgb.data(), gr.data(), 2, 2, EBayerLayout::GRBG);
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(Bytes(rgb.begin() + 3 * p, rgb.begin() + 3 * p + 3), (Bytes{200, 15, 50})) << p;
  // GB8 swaps red and blue.
  DemosaicBlocks8(rgb.data(), gr.data(), 2, 2, EBayerLayout::GBRG);
  EXPECT_EQ(Bytes(rgb.begin(), rgb.begin() + 3), (Bytes{50, 15, 200}));

  // RG8 3 x 2 (the odd last column not written): red top-left, blue
  // bottom-right, the green sites keep their own green.
  Bytes rg{100, 20, 9, 31, 200, 9};
  Bytes out(18, 0xEE);
  DemosaicBlocks8(out.data(), rg.data(), 3, 2, EBayerLayout::RGGB);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{100, 25, 200}));
  EXPECT_EQ(Bytes(out.begin() + 3, out.begin() + 6), (Bytes{100, 20, 200}));
  EXPECT_EQ(Bytes(out.begin() + 9, out.begin() + 12), (Bytes{100, 31, 200}));
  EXPECT_EQ(Bytes(out.begin() + 12, out.begin() + 15), (Bytes{100, 25, 200}));
  EXPECT_EQ(out[6], 0xEE);
  // BG8 swaps red and blue.
  DemosaicBlocks8(out.data(), rg.data(), 3, 2, EBayerLayout::BGGR);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes{200, 25, 100}));

  // 16-bit GRBG blocks.
  const std::vector<uint16_t> wide{1000, 60000, 50, 3001};
  Bytes stored = qor::test::BytesOf(wide);
  std::vector<uint16_t> rgb16(12, 0);
  DemosaicBlocks16(rgb16.data(), stored.data(), 2, 2, EBayerLayout::GRBG);
  EXPECT_EQ(std::vector<uint16_t>(rgb16.begin() + 9, rgb16.end()), (std::vector<uint16_t>{60000, 2000, 50}));
}

TEST(BayerRules, StretchedPreviewSpansTheFrameRange)
{
  // GRBG blocks: red top-right, blue bottom-left, green their mean.
  const std::vector<uint16_t> samples{1500, 2020, 1500, 1000, 7, //
                                      1000, 1500, 2020, 1500, 7};
  Bytes stored = qor::test::BytesOf(samples);
  Bytes rgb(3 * 5 * 2, 0xEE);
  StretchBayerPreview(rgb.data(), stored.data(), 5, 2, 1000, 2020, 0, 1);
  const double scale = 255.0 / 1020.0;
  const Bytes first{255, uint8_t(500 * scale), 0};
  for (int p : {0, 1, 5, 6})
    EXPECT_EQ(Bytes(rgb.begin() + 3 * p, rgb.begin() + 3 * p + 3), first) << p;
  const Bytes second{0, uint8_t(500 * scale), 255};
  EXPECT_EQ(Bytes(rgb.begin() + 6, rgb.begin() + 9), second);
  EXPECT_EQ(rgb[12], 0xEE); // the odd last column
  // A flat frame gives zeros.
  StretchBayerPreview(rgb.data(), stored.data(), 5, 2, 1500, 1500, 0, 1);
  EXPECT_EQ(Bytes(rgb.begin(), rgb.begin() + 12), Bytes(12, 0));
}

class BayerFilterTest : public ::testing::Test
{
protected:
  void SetUp() override { CFilterFactory::GetInstance(); }

  bool Decode(Bytes& raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView view)
  {
    uint8_t preset = 4;
    const bool ok = m_filter.Decode(ByteSpan(raw), format, width, height, 0, view, m_objects, preset);
    EXPECT_EQ(preset, 0);
    return ok;
  }

  CBayerFilter m_filter;
  CReduceObjectSet m_objects;
};

TEST_F(BayerFilterTest, EveryFormatDecodesWithItsLayout)
{
  std::mt19937 rng(8);
  const uint16_t w = 6, h = 5;
  const struct
  {
    SGuid format;
    int layout;
  } cases[] = {
      {kPixelFormatBayerGR8, 0}, {kPixelFormatBayerRG8, 1}, {kPixelFormatBayerBG8, 2}, {kPixelFormatBayerGB8, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    const auto samples = RandomSamples(rng, size_t(w) * h, 256);
    Bytes raw = Stored<uint8_t>(samples);
    Bytes rgb(size_t(w) * h * 3, 0);
    ASSERT_TRUE(Decode(raw, c.format, w, h, ViewOf(rgb, EElementType::RGB24, w, h)));
    const auto expected = ReferenceBilinear(samples, w, h, kLayouts[c.layout]);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rgb.begin()));
  }
  const auto samples = RandomSamples(rng, size_t(w) * h, 65536);
  Bytes raw = Stored<uint16_t>(samples);
  Bytes rgb(size_t(w) * h * 6, 0);
  ASSERT_TRUE(Decode(raw, kPixelFormatBayerGRBG, w, h, ViewOf(rgb, EElementType::RGB48, w, h)));
  const auto expected = ReferenceBilinear(samples, w, h, kLayouts[0]);
  const auto out = qor::test::ValuesOf<uint16_t>(rgb);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));

  // The preview: the frame's extremes become 0 and 255.
  std::vector<uint16_t> ramp(size_t(w) * h, 1500);
  ramp[1] = 2020; // a red sample
  ramp[6] = 1000; // a blue sample
  raw = qor::test::BytesOf(ramp);
  Bytes preview(size_t(w) * h * 3, 0xEE);
  ASSERT_TRUE(Decode(raw, kPixelFormatBayerGRBG, w, h, ViewOf(preview, EElementType::RGB24, w, h)));
  EXPECT_EQ(preview[0], 255);
  EXPECT_EQ(preview[2], 0);
  EXPECT_EQ(preview[3 * (4 * w)], 0xEE); // the odd last row
}

TEST_F(BayerFilterTest, ViewsFramesAndTheCounter)
{
  const uint16_t w = 4, h = 4;
  Bytes raw(16, 9);
  Bytes rgb48(16 * 6, 0xEE);
  Bytes rgb24(16 * 3, 0xEE);
  EXPECT_FALSE(Decode(raw, kPixelFormatBayerRG8, w, h, ViewOf(rgb48, EElementType::RGB48, w, h)));
  EXPECT_TRUE(Decode(raw, kPixelFormatBayerRG8, w, h, EmptyImageView()));
  EXPECT_FALSE(Decode(raw, kPixelFormatBayerRG8, w, h, ViewOf(rgb24, EElementType::RGB24, w, h - 1)));
  EXPECT_FALSE(Decode(raw, kPixelFormatBayerGRBG, w, h, ViewOf(rgb48, EElementType::RGB48, w, h))); // 8 samples short
  EXPECT_FALSE(Decode(raw, kPixelFormatBayerGRBG, w, h, ViewOf(rgb24, EElementType::UInt8, w, h)));
  EXPECT_FALSE(Decode(raw, kPixelFormatGrayscaleUInt16, w, h, EmptyImageView()));
  EXPECT_EQ(rgb48, Bytes(16 * 6, 0xEE));
  EXPECT_EQ(rgb24, Bytes(16 * 3, 0xEE));

  // Every call numbered, whatever came of it; the clock as its time.
  const auto info = m_objects.GetFrameInfoForStream(0, 0, false);
  EXPECT_EQ(info->frame, 5u);
  EXPECT_TRUE(info->extraFields.GetFields().empty());
  uint64_t id = 0;
  EXPECT_TRUE(m_filter.GetFrameId(ByteSpan(raw), kPixelFormatBayerRG8, w, h, id));
  EXPECT_EQ(id, 6u);
  TypedImageView view{EElementType::UInt8, raw.data(), 1, 1, 1, 1, 1};
  EXPECT_FALSE(m_filter.GetDirectView(ByteSpan(raw), kPixelFormatBayerRG8, w, h, view));
  EXPECT_EQ(view.type, EElementType::none);
  EXPECT_EQ(view.data, nullptr);
}

} // namespace
