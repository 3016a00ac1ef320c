#include "core/roi/Stats.h"
#include "core/roi/StatsBody.h"

#include "core/pixels/ParallelChoice.h"

#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

namespace qor::reduce {
namespace {

// ---------------------------------------------------------------------------
// The statistics written out plainly, pixel by pixel in double precision:
// the reference every kernel path must match bit for bit.

struct SRef
{
  bool anyRaw = false, anyIncl = false, anyBox = false;
  double rawMin = 0, rawMax = 0, min = 0, max = 0, sum = 0, sq = 0;
  uint64_t rawMinAt = 0, rawMaxAt = 0, minAt = 0, maxAt = 0, count = 0;
  uint8_t minFlag = 0, maxFlag = 0, flags = 0;
  int64_t left = 0, top = 0, right = 0, bottom = 0;
};

void RefMoments(CStats& s, double sq)
{
  if (s.numPixels > 0)
    s.mean = s.sum / s.numPixels;
  if (s.numPixels > 1) {
    s.variance = sq / s.numPixels - s.mean * s.mean;
    if (s.variance < 0)
      s.variance = 0;
    s.stdDev = std::sqrt(s.variance);
  } else {
    s.variance = s.stdDev = 0;
  }
  s.centerPos = {float(int64_t(s.topLeft.x) + s.bottomRight.x) * 0.5f,
                 float(int64_t(s.topLeft.y) + s.bottomRight.y) * 0.5f};
}

template <class T>
void ReferenceImageStats(CStats& s, const std::vector<T>& image, uint32_t w, uint32_t h, const uint8_t* mask,
                         uint32_t stride, const uint8_t* flags)
{
  SRef r;
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      if (mask && mask[y * stride + x] == 0)
        continue;
      const double v = double(image[y * w + x]);
      const uint64_t at = uint64_t(y) * w + x;
      if (mask) {
        if (!r.anyBox) {
          r.left = r.right = x;
          r.top = r.bottom = y;
          r.anyBox = true;
        }
        r.left = std::min<int64_t>(r.left, x);
        r.right = std::max<int64_t>(r.right, x);
        r.bottom = y;
      }
      if (!r.anyRaw) {
        r.rawMin = r.rawMax = v;
        r.rawMinAt = r.rawMaxAt = at;
        r.anyRaw = true;
      } else {
        if (v < r.rawMin) {
          r.rawMin = v;
          r.rawMinAt = at;
        }
        if (v > r.rawMax) {
          r.rawMax = v;
          r.rawMaxAt = at;
        }
      }
      const uint8_t f = flags ? flags[at] : 0;
      if (f & 0x18)
        continue;
      r.flags |= f;
      if (!r.anyIncl) {
        r.min = r.max = v;
        r.minAt = r.maxAt = at;
        r.minFlag = r.maxFlag = f;
        r.anyIncl = true;
      } else {
        if (v < r.min) {
          r.min = v;
          r.minAt = at;
          r.minFlag = f;
        }
        if (v > r.max) {
          r.max = v;
          r.maxAt = at;
          r.maxFlag = f;
        }
      }
      r.sum += v;
      r.sq += v * v;
      ++r.count;
    }
  }
  auto pos = [&](uint64_t at) { return CPoint(int32_t(at % w), int32_t(at / w)); };
  auto index = [&](const CPoint& p) { return int32_t(uint32_t(int64_t(p.y) * w + p.x)); };
  s.sum = r.sum;
  s.flags = r.flags;
  s.minFlags = r.minFlag;
  s.maxFlags = r.maxFlag;
  s.centerFlags = 0;
  s.numPixels = uint32_t(r.count);
  if (mask) {
    if (r.anyBox) {
      s.topLeft = CPoint(int32_t(r.left), int32_t(r.top));
      s.bottomRight = CPoint(int32_t(r.right), int32_t(r.bottom));
    }
    s.minValue = r.anyIncl ? r.min : 0.0;
    s.maxValue = r.anyIncl ? r.max : 0.0;
    if (r.anyIncl) {
      s.minPos = pos(r.minAt);
      s.maxPos = pos(r.maxAt);
    }
    if (flags) {
      if (r.anyRaw) {
        s.rawMinValue = r.rawMin;
        s.rawMaxValue = r.rawMax;
        s.rawMinPos = pos(r.rawMinAt);
        s.rawMaxPos = pos(r.rawMaxAt);
      }
    } else {
      s.rawMinValue = s.minValue;
      s.rawMaxValue = s.maxValue;
      s.rawMinPos = s.minPos;
      s.rawMaxPos = s.maxPos;
    }
    s.minIndex = index(s.minPos);
    s.maxIndex = index(s.maxPos);
    s.rawMinIndex = index(s.rawMinPos);
    s.rawMaxIndex = index(s.rawMaxPos);
  } else {
    s.topLeft = CPoint(0, 0);
    s.bottomRight = CPoint(int32_t(w - 1), int32_t(h - 1));
    if (r.anyIncl) {
      s.minValue = r.min;
      s.maxValue = r.max;
      s.minIndex = int32_t(r.minAt);
      s.maxIndex = int32_t(r.maxAt);
      s.minPos = pos(r.minAt);
      s.maxPos = pos(r.maxAt);
    }
    if (flags) {
      s.rawMinValue = r.rawMin;
      s.rawMaxValue = r.rawMax;
      s.rawMinIndex = int32_t(r.rawMinAt);
      s.rawMaxIndex = int32_t(r.rawMaxAt);
      s.rawMinPos = pos(r.rawMinAt);
      s.rawMaxPos = pos(r.rawMaxAt);
    } else {
      s.rawMinValue = s.minValue;
      s.rawMaxValue = s.maxValue;
      s.rawMinIndex = s.minIndex;
      s.rawMaxIndex = s.maxIndex;
      s.rawMinPos = s.minPos;
      s.rawMaxPos = s.maxPos;
    }
  }
  s.topLeftIndex = index(s.topLeft);
  s.bottomRightIndex = index(s.bottomRight);
  s.boxWidth = s.bottomRight.x - s.topLeft.x + 1;
  s.boxHeight = s.bottomRight.y - s.topLeft.y + 1;
  RefMoments(s, r.sq);
  auto clampTo = [](double v, uint32_t n) { return std::clamp<int64_t>(int64_t(v), 0, int64_t(n) - 1); };
  const int64_t x0 = clampTo(std::floor(s.centerPos.x), w), x1 = clampTo(std::ceil(s.centerPos.x), w);
  const int64_t y0 = clampTo(std::floor(s.centerPos.y), h), y1 = clampTo(std::ceil(s.centerPos.y), h);
  auto v = [&](int64_t x, int64_t y) { return double(image[y * w + x]); };
  auto f = [&](int64_t x, int64_t y) { return flags ? flags[y * w + x] : uint8_t(0); };
  if (x0 == x1 && y0 == y1) {
    s.centerValue = v(x0, y0);
    s.centerFlags = f(x0, y0);
  } else if (x0 == x1) {
    s.centerValue = (v(x0, y0) + v(x0, y1)) * 0.5;
    s.centerFlags = f(x0, y0) | f(x0, y1);
  } else {
    s.centerValue = (v(x0, y0) + v(x1, y0) + v(x0, y1) + v(x1, y1)) * 0.25;
    s.centerFlags = f(x0, y0) | f(x1, y0) | f(x0, y1) | f(x1, y1);
  }
}

// Field by field; doubles by their bits (-0 differs from 0), every NaN
// alike (which of two NaN operands an addition passes on is the compiler's
// choice of operand order).
void ExpectSame(const CStats& a, const CStats& b)
{
  auto bits = [](double d) { return std::isnan(d) ? uint64_t(1) : std::bit_cast<uint64_t>(d); };
#define QOR_EXPECT_DOUBLE_BITS(f) EXPECT_EQ(bits(a.f), bits(b.f)) << #f << ": " << a.f << " vs " << b.f
#define QOR_EXPECT_FIELD(f) EXPECT_EQ(a.f, b.f) << #f
  QOR_EXPECT_DOUBLE_BITS(mean);
  QOR_EXPECT_DOUBLE_BITS(sum);
  QOR_EXPECT_DOUBLE_BITS(variance);
  QOR_EXPECT_DOUBLE_BITS(stdDev);
  QOR_EXPECT_DOUBLE_BITS(minValue);
  QOR_EXPECT_DOUBLE_BITS(maxValue);
  QOR_EXPECT_DOUBLE_BITS(rawMinValue);
  QOR_EXPECT_DOUBLE_BITS(rawMaxValue);
  QOR_EXPECT_DOUBLE_BITS(centerValue);
  QOR_EXPECT_FIELD(minPos);
  QOR_EXPECT_FIELD(maxPos);
  QOR_EXPECT_FIELD(rawMinPos);
  QOR_EXPECT_FIELD(rawMaxPos);
  QOR_EXPECT_FIELD(minIndex);
  QOR_EXPECT_FIELD(maxIndex);
  QOR_EXPECT_FIELD(rawMinIndex);
  QOR_EXPECT_FIELD(rawMaxIndex);
  QOR_EXPECT_FIELD(numPixels);
  QOR_EXPECT_FIELD(centerPos);
  QOR_EXPECT_FIELD(topLeft);
  QOR_EXPECT_FIELD(bottomRight);
  QOR_EXPECT_FIELD(topLeftIndex);
  QOR_EXPECT_FIELD(bottomRightIndex);
  QOR_EXPECT_FIELD(boxWidth);
  QOR_EXPECT_FIELD(boxHeight);
  QOR_EXPECT_FIELD(flags);
  QOR_EXPECT_FIELD(minFlags);
  QOR_EXPECT_FIELD(maxFlags);
  QOR_EXPECT_FIELD(centerFlags);
#undef QOR_EXPECT_DOUBLE_BITS
#undef QOR_EXPECT_FIELD
}

template <class T>
TypedImageView ImageView(std::vector<T>& values, uint32_t w, uint32_t h)
{
  return TypedImageView{kElementTypeOf<T>, values.data(), w, h, 1, w * sizeof(T), uint64_t(w) * h * sizeof(T)};
}

TypedImageView MaskView(std::vector<uint8_t>& mask, uint32_t w, uint32_t h, uint32_t stride)
{
  return TypedImageView{EElementType::UInt8, mask.data(), w, h, 1, stride, uint64_t(stride) * h};
}

TypedImageView FlagView(std::vector<uint8_t>& flags, uint32_t w, uint32_t h)
{
  return TypedImageView{EElementType::UInt8, flags.data(), w, h, 1, w, uint64_t(w) * h};
}

// A record with every field set, so that fields an operation must keep show.
CStats Primed()
{
  CStats s;
  s.mean = 11;
  s.minValue = -7;
  s.maxValue = 77;
  s.minPos = CPoint(1, 2);
  s.maxPos = CPoint(3, 1);
  s.rawMinValue = -9;
  s.rawMaxValue = 99;
  s.rawMinPos = CPoint(2, 2);
  s.rawMaxPos = CPoint(0, 1);
  s.topLeft = CPoint(1, 1);
  s.bottomRight = CPoint(2, 2);
  s.area = 5;
  s.pixelArea = 0.25;
  return s;
}

// ---------------------------------------------------------------------------

TEST(ImageStats, TiesKeepTheEarliestPixel)
{
  // Equal maxima at (5, 2) and (1, 3), equal minima in one row.
  std::vector<int16_t> image(8 * 4, 10);
  image[2 * 8 + 5] = 50;
  image[3 * 8 + 1] = 50;
  image[1 * 8 + 6] = 1;
  image[1 * 8 + 2] = 1;
  CStats s;
  ComputeImageStats(s, ImageView(image, 8, 4), TypedImageView{}, TypedImageView{});
  EXPECT_EQ(s.maxPos, CPoint(5, 2));
  EXPECT_EQ(s.minPos, CPoint(2, 1));
  EXPECT_EQ(s.maxIndex, 2 * 8 + 5);
  EXPECT_EQ(s.numPixels, 32u);
}

TEST(ImageStats, FlagBitsExcludeOnlyForSegmentation)
{
  // Pixel values 1..6; flags 0x20, 2, 4 keep a pixel; 0x08 and 0x10 drop it.
  std::vector<float> image = {1, 2, 3, 4, 5, 6};
  std::vector<uint8_t> flags = {0x20, 0x02, 0x04, 0x08, 0x10, 0x00};
  CStats s;
  ComputeImageStats(s, ImageView(image, 3, 2), TypedImageView{}, FlagView(flags, 3, 2));
  EXPECT_EQ(s.numPixels, 4u);
  EXPECT_EQ(s.sum, 1 + 2 + 3 + 6);
  EXPECT_EQ(s.flags, 0x26);
  EXPECT_EQ(s.maxValue, 6);
  EXPECT_EQ(s.rawMaxValue, 6);
  EXPECT_EQ(s.minFlags, 0x20);
  // The excluded pixels still count for the raw extremes.
  flags[5] = 0x10;
  ComputeImageStats(s, ImageView(image, 3, 2), TypedImageView{}, FlagView(flags, 3, 2));
  EXPECT_EQ(s.rawMaxValue, 6);
  EXPECT_EQ(s.maxValue, 3);
}

TEST(ImageStats, OnePixelHasNoSpread)
{
  std::vector<double> image = {2.5};
  CStats s = Primed();
  ComputeImageStats(s, ImageView(image, 1, 1), TypedImageView{}, TypedImageView{});
  EXPECT_EQ(s.mean, 2.5);
  EXPECT_EQ(s.variance, 0.0);
  EXPECT_EQ(s.stdDev, 0.0);
  EXPECT_EQ(s.centerValue, 2.5);
}

TEST(ImageStats, EmptyMaskKeepsPositionsAndZeroesTheSums)
{
  std::vector<uint8_t> image(4 * 3, 9);
  std::vector<uint8_t> mask(4 * 3, 0);
  for (bool withFlags : {false, true}) {
    SCOPED_TRACE(withFlags ? "with flags" : "without flags");
    std::vector<uint8_t> flags(4 * 3, 0);
    CStats s = Primed();
    ComputeImageStats(s, ImageView(image, 4, 3), MaskView(mask, 4, 3, 4),
                      withFlags ? FlagView(flags, 4, 3) : TypedImageView{});
    EXPECT_EQ(s.numPixels, 0u);
    EXPECT_EQ(s.sum, 0.0);
    EXPECT_EQ(s.variance, 0.0);
    EXPECT_EQ(s.stdDev, 0.0);
    EXPECT_EQ(s.minValue, 0.0);
    EXPECT_EQ(s.maxValue, 0.0);
    EXPECT_EQ(s.mean, 11.0);
    EXPECT_EQ(s.minPos, CPoint(1, 2));
    EXPECT_EQ(s.topLeft, CPoint(1, 1));
    EXPECT_EQ(s.minIndex, 2 * 4 + 1);
    if (withFlags) {
      EXPECT_EQ(s.rawMaxValue, 99.0);
      EXPECT_EQ(s.rawMaxPos, CPoint(0, 1));
    } else {
      EXPECT_EQ(s.rawMaxValue, 0.0);
      EXPECT_EQ(s.rawMaxPos, CPoint(3, 1));
    }
  }
}

TEST(ImageStats, MaskOfExcludedPixelsDescribesTheRegion)
{
  std::vector<int32_t> image = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<uint8_t> mask = {0, 0, 0, 0, 1, 1, 0, 1, 0};
  std::vector<uint8_t> flags(9, 0x10);
  CStats s;
  ComputeImageStats(s, ImageView(image, 3, 3), MaskView(mask, 3, 3, 3), FlagView(flags, 3, 3));
  EXPECT_EQ(s.numPixels, 0u);
  EXPECT_EQ(s.minValue, 0.0);
  EXPECT_EQ(s.maxValue, 0.0);
  EXPECT_EQ(s.rawMinValue, 5.0);
  EXPECT_EQ(s.rawMaxValue, 8.0);
  EXPECT_EQ(s.rawMaxPos, CPoint(1, 2));
  EXPECT_EQ(s.topLeft, CPoint(1, 1));
  EXPECT_EQ(s.bottomRight, CPoint(2, 2));
}

TEST(ImageStats, CentreValueFromOneTwoOrFourPixels)
{
  // Value 10 x + y, so the means are easy to tell.
  std::vector<double> image(8 * 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      image[y * 8 + x] = 10.0 * x + y;
  struct SCase
  {
    int left, top, right, bottom;
    float cx, cy;
    double value;
  };
  const SCase cases[] = {
      {2, 1, 5, 1, 3.5f, 1.0f, (31 + 41) / 2.0},           // a row: the two horizontal neighbours
      {2, 1, 2, 4, 2.0f, 2.5f, (22 + 23) / 2.0},           // a column
      {2, 1, 5, 4, 3.5f, 2.5f, (32 + 42 + 33 + 43) / 4.0}, // four around the centre
      {3, 3, 3, 3, 3.0f, 3.0f, 33.0},                      // one pixel
  };
  for (const SCase& c : cases) {
    std::vector<uint8_t> mask(8 * 6, 0);
    mask[c.top * 8 + c.left] = mask[c.bottom * 8 + c.right] = 1;
    CStats s;
    ComputeImageStats(s, ImageView(image, 8, 6), MaskView(mask, 8, 6, 8), TypedImageView{});
    EXPECT_EQ(s.centerPos, (SPointF{c.cx, c.cy}));
    EXPECT_EQ(s.centerValue, c.value);
  }
}

TEST(ImageStats, CentreOfLargeIntegersIsTheTrueMean)
{
  std::vector<int32_t> image = {INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1};
  std::vector<uint8_t> mask = {1, 1, 1, 1};
  CStats s;
  ComputeImageStats(s, ImageView(image, 2, 2), MaskView(mask, 2, 2, 2), TypedImageView{});
  EXPECT_EQ(s.centerValue, (double(INT32_MAX) + INT32_MAX - 1 + double(INT32_MIN) + INT32_MIN + 1) * 0.25);
  std::vector<uint32_t> wide = {UINT32_MAX, UINT32_MAX - 2};
  ComputeImageStats(s, ImageView(wide, 2, 1), TypedImageView{}, TypedImageView{});
  EXPECT_EQ(s.centerValue, double(UINT32_MAX) - 1.0);
}

TEST(ImageStats, LeadingNaNStaysTheExtreme)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> image = {nan, 1, 5, nan, 3};
  CStats s;
  ComputeImageStats(s, ImageView(image, 5, 1), TypedImageView{}, TypedImageView{});
  EXPECT_TRUE(std::isnan(s.minValue));
  EXPECT_TRUE(std::isnan(s.maxValue));
  EXPECT_TRUE(std::isnan(s.sum));
  EXPECT_TRUE(std::isnan(s.variance));
  image[0] = 2;
  ComputeImageStats(s, ImageView(image, 5, 1), TypedImageView{}, TypedImageView{});
  EXPECT_EQ(s.minValue, 1.0);
  EXPECT_EQ(s.maxValue, 5.0);
}

TEST(ImageStats, VarianceNeverNegative)
{
  // Equal values whose squares round: the one-pass difference would dip below 0.
  std::vector<double> image(7, 0.1);
  CStats s;
  ComputeImageStats(s, ImageView(image, 7, 1), TypedImageView{}, TypedImageView{});
  EXPECT_GE(s.variance, 0.0);
  EXPECT_FALSE(std::isnan(s.stdDev));
}

TEST(ImageStats, UnhandledInputLeavesTheRecordAlone)
{
  std::vector<uint64_t> wide(4, 3);
  std::vector<uint16_t> image(4, 3);
  std::vector<uint8_t> mask(9, 1);
  struct SCase
  {
    const char* what;
    TypedImageView image, mask;
  };
  const SCase cases[] = {
      {"uint64", ImageView(wide, 2, 2), TypedImageView{}},
      {"rgb", TypedImageView{EElementType::RGB24, image.data(), 2, 2, 1, 6, 12}, TypedImageView{}},
      {"empty image", ImageView(image, 0, 0), TypedImageView{}},
      {"mask of another size", ImageView(image, 2, 2), MaskView(mask, 3, 3, 3)},
      {"mask rows shorter than the image", ImageView(image, 2, 2),
       TypedImageView{EElementType::UInt8, mask.data(), 0, 0, 0, 1, 4}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CStats s = Primed();
    ComputeImageStats(s, c.image, c.mask, TypedImageView{});
    ExpectSame(s, Primed());
  }
}

// ---------------------------------------------------------------------------
// Every path, element type and packed level against the reference.

class ImageStatsReference : public test::AllSimdLevels
{
protected:
  template <class T>
  void Compare(uint32_t w, uint32_t h, std::mt19937_64& rng, int maskKind, bool withFlags, bool narrowRange)
  {
    std::vector<T> image;
    if (narrowRange || !std::is_integral_v<T>) {
      // Few distinct values: many ties.
      for (uint32_t i = 0; i < w * h; ++i)
        image.push_back(T(rng() % 7));
      if constexpr (!std::is_integral_v<T>) {
        if (!narrowRange)
          image = test::EdgeValues<T>(w * h, rng);
      }
    } else {
      image = test::EdgeValues<T>(w * h, rng);
    }
    const uint32_t stride = w + 3;
    std::vector<uint8_t> mask(stride * h, 0), flags(w * h, 0);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x)
        mask[y * stride + x] = maskKind == 0 ? 0 : maskKind == 1 ? uint8_t(rng() % 3 == 0) : uint8_t(rng() % 5 != 0);
    const uint8_t flagValues[] = {0, 0, 0, 1, 2, 4, 0x20, 0x08, 0x10, 0x18};
    for (uint8_t& f : flags)
      f = flagValues[rng() % std::size(flagValues)];
    const bool withMask = maskKind >= 0;
    const TypedImageView m = withMask ? MaskView(mask, w, h, stride) : TypedImageView{};
    const TypedImageView f = withFlags ? FlagView(flags, w, h) : TypedImageView{};
    ForEachLevel([&] {
      CStats actual = Primed(), expected = Primed();
      ComputeImageStats(actual, ImageView(image, w, h), m, f);
      ReferenceImageStats(expected, image, w, h, withMask ? mask.data() : nullptr, stride,
                          withFlags ? flags.data() : nullptr);
      ExpectSame(actual, expected);
    });
  }
};

TEST_F(ImageStatsReference, EveryTypeAndPath)
{
  std::mt19937_64 rng(13);
  test::ForEachType<test::TConvertTypes>([&]<class T>(std::type_identity<T>) {
    SCOPED_TRACE(test::TypeName<T>());
    for (const auto& [w, h] : {std::pair{1u, 1u}, std::pair{7u, 3u}, std::pair{33u, 9u}, std::pair{70u, 5u}}) {
      for (int maskKind : {-1, 0, 1, 2}) {
        for (bool withFlags : {false, true}) {
          for (bool narrow : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << w << "x" << h << " mask " << maskKind << " flags " << withFlags << " narrow " << narrow);
            Compare<T>(w, h, rng, maskKind, withFlags, narrow);
          }
        }
      }
    }
  });
}

TEST_F(ImageStatsReference, SumsOfSquaresBeyondExactIntegers)
{
  // Squares of values near 65535 pass 2^53 after about 2.1 million pixels;
  // from there on the sums must keep the element loop's rounding.
  const uint32_t w = 1600, h = 1400;
  std::mt19937_64 rng(7);
  std::vector<uint16_t> image(w * h);
  for (uint16_t& v : image)
    v = uint16_t(65535 - rng() % 3);
  std::vector<uint8_t> mask(w * h, 1);
  ForEachLevel([&] {
    CStats actual, expected;
    ComputeImageStats(actual, ImageView(image, w, h), MaskView(mask, w, h, w), TypedImageView{});
    ReferenceImageStats(expected, image, w, h, mask.data(), w, nullptr);
    ExpectSame(actual, expected);
  });
}

// Floating point sums over frames large enough to be split into rows and
// over the pool: values chosen so that the running sums meet each thing
// that forbids taking a row whole (binade edges hit exactly, ties, mixed
// signs, values larger than the sum so far, non-finite values) and must
// still come out as the element loop's, in every parallel form.
template <class T>
std::vector<T> SplitSumsImage(int kind, uint32_t w, uint32_t h, std::mt19937_64& rng)
{
  std::vector<T> image(size_t(w) * h);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (size_t i = 0; i < image.size(); ++i) {
    const double u = unit(rng);
    switch (kind) {
    case 0: // a warm scene in Celsius
      image[i] = T(20.0 + 20.0 * u);
      break;
    case 1: // a cold one in Celsius, around zero
      image[i] = T(-10.0 + 20.0 * u);
      break;
    case 2: // below zero only
      image[i] = T(-40.0 + 15.0 * u);
      break;
    case 3: // ones: the sums land exactly on powers of two at row ends
      image[i] = T(1.0);
      break;
    case 4: // a last bit at half the grid of the binades the running sum
            // passes (2^14 to 2^21): ties in doubles
      image[i] = T(1.0 + std::ldexp(1.0, -32 - int(i % 8)));
      break;
    case 5: // magnitudes far apart, so single values jump binades
      image[i] = T(std::ldexp(0.5 + u, int(rng() % 60) - 30));
      break;
    case 6: // a warm scene with zero rows and a few values of every kind
      image[i] = T((i / w) % 7 == 3 ? ((i & 1) ? -0.0 : 0.0) : 300.0 + u);
      break;
    case 7: // a slope from below zero to warm across every row, with noise
      image[i] = T(-8.0 + 40.0 * double(i % w) / w + u);
      break;
    }
  }
  if (kind == 6) {
    image[5 * w + w - 2] = std::numeric_limits<T>::denorm_min();
    image[9 * w + 3] = std::numeric_limits<T>::quiet_NaN();
    image[(h - 2) * w + w / 2] = std::numeric_limits<T>::infinity();
  }
  return image;
}

TEST_F(ImageStatsReference, SplitFloatingPointSumsAreTheElementLoops)
{
  struct SRunsGuard
  {
    ~SRunsGuard() { SetParallelRuns(EParallelRuns::Measured); }
  } guard;
  const char* kinds[] = {"warm", "around zero", "below zero",         "ones",
                         "ties", "far apart",   "zeros and specials", "slope through zero"};
  std::mt19937_64 rng(29);
  test::ForEachType<std::tuple<float, double>>([&]<class T>(std::type_identity<T>) {
    for (const auto& [w, h] : {std::pair{640u, 512u}, std::pair{64u, 2048u}, std::pair{19u, 37u}}) {
      for (int kind = 0; kind < int(std::size(kinds)); ++kind) {
        std::vector<T> image = SplitSumsImage<T>(kind, w, h, rng);
        std::vector<uint8_t> mask(size_t(w) * h), flags(size_t(w) * h);
        for (uint32_t y = 0; y < h; ++y)
          for (uint32_t x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            mask[size_t(y) * w + x] = uint8_t(dx * dx + dy * dy < 0.8);
            // Every third row excludes nothing: its flags mark, with a bit
            // of their own, and keep.
            const bool excluding = y % 3 != 0;
            flags[size_t(y) * w + x] = excluding && rng() % 11 == 0 ? uint8_t(0x08)
                                       : rng() % 4 == 0             ? uint8_t(excluding ? 0x21 : 0x04)
                                                                    : uint8_t(0);
          }
        for (const bool withMask : {false, true}) {
          for (const bool withFlags : {false, true}) {
            CStats expected = Primed();
            ReferenceImageStats(expected, image, w, h, withMask ? mask.data() : nullptr, w,
                                withFlags ? flags.data() : nullptr);
            for (const EParallelRuns runs : {EParallelRuns::Never, EParallelRuns::Always}) {
              SetParallelRuns(runs);
              SCOPED_TRACE(testing::Message()
                           << test::TypeName<T>() << " " << w << "x" << h << " " << kinds[kind] << " mask " << withMask
                           << " flags " << withFlags << " pool " << (runs == EParallelRuns::Always));
              ForEachLevel([&] {
                CStats actual = Primed();
                ComputeImageStats(actual, ImageView(image, w, h), withMask ? MaskView(mask, w, h, w) : TypedImageView{},
                                  withFlags ? FlagView(flags, w, h) : TypedImageView{});
                ExpectSame(actual, expected);
              });
            }
          }
        }
      }
    }
  });
}

// The rule that takes a row whole: only where its end provably is the
// element loop's, with the parity of the start choosing the ties' rounding.
TEST(SplitSums, RowTakenWholeOnlyInsideTheForeseenBinade)
{
  const double ulp = std::ldexp(1.0, -52); // the grid of [1, 2)
  const double quarter = std::ldexp(1.0, 50), eighth = std::ldexp(1.0, 49);
  struct SCase
  {
    const char* what;
    double r;
    int binade;
    double up[2];   // units above zero for an even and an odd start
    double down[2]; // units below zero
    bool taken;
    double end;
  };
  const SCase cases[] = {
      {"inside", 1.5, 0, {quarter, 0.0}, {0.0, 0.0}, true, 1.75},
      {"odd start takes the odd rounding", 1.0 + ulp, 0, {5.0, 6.0}, {0.0, 0.0}, true, 1.0 + 7 * ulp},
      {"down, inside", 1.75, 0, {0.0, 0.0}, {quarter, 0.0}, true, 1.5},
      {"negative sum", -1.5, 0, {0.0, 0.0}, {quarter, 0.0}, true, -1.75},
      {"both ways, inside", 1.5, 0, {quarter, 0.0}, {eighth, 0.0}, true, 1.625},
      {"both ways, negative sum", -1.5, 0, {eighth, 0.0}, {quarter, 0.0}, true, -1.625},
      // The end is inside, but a partial sum may have left the binade.
      {"both ways, may dip below and come back", 1.5, 0, {3 * eighth, 0.0}, {5 * eighth, 0.0}, false, 0.0},
      {"both ways, may rise above and come back", 1.5, 0, {5 * eighth, 0.0}, {3 * eighth, 0.0}, false, 0.0},
      // Below 2^k the grid halves: a value rounded onto 2^k may have been
      // rounded below it.
      {"down onto the binade's edge", 1.0 + ulp, 0, {0.0, 0.0}, {0.0, 1.0}, false, 0.0},
      {"up onto the next binade", 1.5, 0, {2 * quarter, 0.0}, {0.0, 0.0}, false, 0.0},
      {"foreseen in another binade", 1.5, 1, {3 * eighth, 3 * eighth}, {0.0, 0.0}, false, 0.0},
      {"through zero", 1.5, 0, {0.0, 0.0}, {12 * quarter, 0.0}, false, 0.0},
      {"units not whole below 2^53", 1.5, 0, {std::ldexp(1.0, 53), 0.0}, {std::ldexp(1.0, 53), 0.0}, false, 0.0},
      {"zero sum has no binade", 0.0, roistats::kNoBinade, {1.0, 1.0}, {0.0, 0.0}, false, 0.0},
      {"NaN sum", std::numeric_limits<double>::quiet_NaN(), 0, {1.0, 1.0}, {0.0, 0.0}, false, 0.0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    double r = c.r;
    EXPECT_EQ(roistats::AdvanceByUnits(r, c.binade, c.up, c.down, true), c.taken);
    if (c.taken) {
      EXPECT_EQ(r, c.end);
    } else if (!std::isnan(c.r)) {
      EXPECT_EQ(std::bit_cast<uint64_t>(r), std::bit_cast<uint64_t>(c.r));
    }
  }
}

// A row's units worked out value by value, as an in-order sum on the grid
// moves: each value's magnitude and its square rounded to whole units, and
// a value halfway between two taking the one that leaves the running units
// even, from an even and from an odd start.
template <class T>
roistats::SRowUnits ReferenceRowUnits(const std::vector<T>& row, double sumScale, double squareScale)
{
  // The units a value of u units moves a running count of that parity by.
  auto move = [](double u, int64_t& parity) {
    const double low = std::floor(u);
    double units = std::nearbyint(u);
    if (u - low == 0.5)
      units = ((parity + int64_t(std::fmod(low, 2.0))) & 1) == 0 ? low : low + 1.0;
    parity = (parity + int64_t(std::fmod(units, 2.0))) & 1;
    return units;
  };
  roistats::SRowUnits r;
  for (int h = 0; h < 2; ++h) {
    int64_t sumParity = h, squareParity = h;
    for (const T value : row) {
      const double v = value;
      (v < 0.0 ? r.sumDown : r.sumUp)[h] += move(std::fabs(v) * sumScale, sumParity);
      r.squares[h] += move((v * v) * squareScale, squareParity);
    }
  }
  return r;
}

// The packed units of a row are the value-by-value ones wherever the packed
// pass calls them plain, and it calls plain every row within its reach.
TEST(SplitSums, RowUnitsAreTheValueByValueOnes)
{
  test::ForEachType<std::tuple<float, double>>([&]<class T>(std::type_identity<T>) {
    SCOPED_TRACE(test::TypeName<T>());
    const T tie = T(1.0 + std::ldexp(1.0, -12)); // its square is a tie at 2^-23
    struct SCase
    {
      const char* what;
      std::vector<T> row;
      double sumScale, squareScale;
      bool sumInReach;
    };
    std::vector<SCase> cases;
    // A value whose sum units lie beyond the packed rounding's reach (an odd
    // number of units above 2^52, which only a double holds), in the lane
    // and block of ties of the squares: the sum is refused, the squares'
    // ties are still counted.
    // After the first tie, a square of an odd number of units: what follows
    // a tie taken for a plain rounding comes out another way.
    std::vector<T> far(64, T(1));
    far[0] = T(4096.0 + std::ldexp(1.0, -40));
    for (size_t i : {4u, 8u, 12u, 20u})
      far[i] = tie;
    far[5] = T(1.0 + std::ldexp(1.0, -12) + std::ldexp(1.0, -23));
    cases.push_back({"a sum beyond reach beside ties of the squares", far, std::ldexp(1.0, 40), std::ldexp(1.0, 23),
                     false});
    std::vector<T> signs(67);
    std::mt19937_64 rng(5);
    for (size_t i = 0; i < signs.size(); ++i)
      signs[i] = T(double(int(rng() % 9) - 4) * 0.25 + (rng() % 3 == 0 ? double(tie) - 1.0 : 0.0));
    cases.push_back({"both signs, ties of both sums", signs, 8.0, std::ldexp(1.0, 23), true});
    // Ties of both sums among odd and even plain roundings, in blocks, in
    // the vectors of a block gone through again and in the columns after
    // the last vector.
    std::vector<T> halves(203);
    for (size_t i = 0; i < halves.size(); ++i)
      halves[i] = T((rng() % 2 == 0 ? 1.0 : -1.0) * (double(rng() % 8) + 0.25 * double(rng() % 4)));
    cases.push_back({"ties of both sums between plain roundings", halves, 1.0, 2.0, true});
    std::vector<T> zeros(40, T(0));
    zeros[7] = -T(0);
    cases.push_back({"zeros of both signs", zeros, 1.0, 1.0, true});
    for (const SCase& c : cases) {
      SCOPED_TRACE(c.what);
      const roistats::SRowUnits expected = ReferenceRowUnits(c.row, c.sumScale, c.squareScale);
      const uint32_t n = uint32_t(c.row.size());
      std::vector<roistats::SRowUnits> packed = {
          roistats::RowUnitsSse2<T, false, false>(c.row.data(), nullptr, nullptr, 0, n, c.sumScale, c.squareScale)};
      if (simd::GetSupportedLevel() == simd::ELevel::Avx2)
        packed.push_back(
            roistats::RowUnitsAvx2<T, false, false>(c.row.data(), nullptr, nullptr, 0, n, c.sumScale, c.squareScale));
      for (size_t level = 0; level < packed.size(); ++level) {
        SCOPED_TRACE(level == 0 ? "sse2" : "avx2");
        const roistats::SRowUnits& r = packed[level];
        EXPECT_EQ(r.sumPlain, c.sumInReach);
        if (r.sumPlain) {
          for (int h = 0; h < 2; ++h) {
            EXPECT_EQ(r.sumUp[h], expected.sumUp[h]);
            EXPECT_EQ(r.sumDown[h], expected.sumDown[h]);
          }
        }
        ASSERT_TRUE(r.squaresPlain);
        for (int h = 0; h < 2; ++h)
          EXPECT_EQ(r.squares[h], expected.squares[h]);
      }
    }
  });
}

// ---------------------------------------------------------------------------

TEST(PixelListStats, ListOrderAndFlags)
{
  // Entries 0..4 at pixels of a 10 x 4 image; equal maxima at entries 1 and 3.
  const std::vector<float> values = {3, 9, 1, 9, 4};
  const std::vector<uint8_t> pixelFlags = {0, 2, 0x20, 4, 1};
  const std::vector<uint32_t> indices = {12, 35, 7, 20, 0};
  CStats s;
  std::vector<float> copy = values;
  const TypedImageView view{EElementType::Flt32, copy.data(), 5, 1, 1, 20, 20};
  ComputePixelListStats(s, view, pixelFlags.data(), indices.data(), 5, TypedImageView{}, 10, 4);
  EXPECT_EQ(s.numPixels, 5u);
  EXPECT_EQ(s.maxIndex, 1);
  EXPECT_EQ(s.maxPos, CPoint(5, 3));
  EXPECT_EQ(s.maxFlags, 2);
  EXPECT_EQ(s.minIndex, 2);
  EXPECT_EQ(s.minFlags, 0x20);
  EXPECT_EQ(s.flags, 0x27);
  EXPECT_EQ(s.topLeft, CPoint(0, 0));
  EXPECT_EQ(s.bottomRight, CPoint(7, 3));
  EXPECT_EQ(s.rawMaxIndex, 1);

  // A frame flag image excludes entries by their pixel.
  std::vector<uint8_t> frameFlags(40, 0);
  frameFlags[35] = 0x08;
  ComputePixelListStats(s, view, pixelFlags.data(), indices.data(), 5, FlagView(frameFlags, 10, 4), 10, 4);
  EXPECT_EQ(s.numPixels, 4u);
  EXPECT_EQ(s.maxIndex, 3);
  EXPECT_EQ(s.rawMaxIndex, 1);
  EXPECT_EQ(s.flags, 0x25);
}

TEST(PixelListStats, EmptyListWithFlagImage)
{
  std::vector<uint8_t> frameFlags(12, 0);
  std::vector<float> none(1);
  CStats s = Primed();
  ComputePixelListStats(s, TypedImageView{EElementType::Flt32, none.data()}, nullptr, nullptr, 0,
                        FlagView(frameFlags, 4, 3), 4, 3);
  EXPECT_EQ(s.numPixels, 0u);
  EXPECT_EQ(s.boxWidth, 0);
  EXPECT_EQ(s.boxHeight, 0);
  EXPECT_EQ(s.topLeft, CPoint(0, 0));
  EXPECT_EQ(s.topLeftIndex, 0);
  EXPECT_EQ(s.bottomRightIndex, 11);
  EXPECT_EQ(s.mean, 11.0);
  EXPECT_EQ(s.maxValue, 77.0);
  EXPECT_EQ(s.maxPos, CPoint(3, 1));
}

TEST(PixelListStats, RefusedInputLeavesTheRecordAlone)
{
  std::vector<float> values = {1, 2};
  const std::vector<uint32_t> outside = {0, 12};
  const std::vector<uint32_t> inside = {0, 11};
  const TypedImageView view{EElementType::Flt32, values.data(), 2, 1, 1, 8, 8};
  CStats s = Primed();
  ComputePixelListStats(s, view, nullptr, outside.data(), 2, TypedImageView{}, 4, 3);
  ExpectSame(s, Primed());
  ComputePixelListStats(s, view, nullptr, inside.data(), 2, TypedImageView{}, 0, 3);
  ExpectSame(s, Primed());
  std::vector<uint64_t> wide = {1, 2};
  ComputePixelListStats(s, TypedImageView{EElementType::UInt64, wide.data()}, nullptr, inside.data(), 2,
                        TypedImageView{}, 4, 3);
  ExpectSame(s, Primed());
}

// ---------------------------------------------------------------------------

TEST(StatsAccumulator, ExcludedValuesOnlyShapeTheRawExtremesAndTheBox)
{
  CStats s = Primed();
  CStatsAccumulator acc(&s);
  acc.Reset();
  acc.Add(5.0, 0x08, 4, 2);
  acc.Add(-1.0, 0x10, 1, 6);
  acc.Finish();
  EXPECT_EQ(s.numPixels, 0u);
  EXPECT_EQ(s.rawMinValue, -1.0);
  EXPECT_EQ(s.rawMaxValue, 5.0);
  EXPECT_EQ(s.rawMinIndex, 1);
  EXPECT_EQ(s.topLeft, CPoint(1, 2));
  EXPECT_EQ(s.bottomRight, CPoint(4, 6));
  EXPECT_EQ(s.boxWidth, 0);
  EXPECT_EQ(s.boxHeight, 0);
  EXPECT_EQ(s.minValue, -7.0); // untouched
}

TEST(StatsAccumulator, MatchesThePixelList)
{
  std::mt19937_64 rng(3);
  const uint16_t w = 9, h = 5;
  std::vector<double> values;
  std::vector<uint8_t> flags, frame(w * h);
  std::vector<uint32_t> indices(w * h);
  for (uint32_t i = 0; i < indices.size(); ++i)
    indices[i] = i;
  std::shuffle(indices.begin(), indices.end(), rng);
  indices.resize(30);
  for (int i = 0; i < 30; ++i) {
    values.push_back(double(rng() % 11) - 5.0);
    flags.push_back(uint8_t(rng() % 3 == 0 ? 0x10 : rng() % 4));
  }
  for (std::size_t i = 0; i < indices.size(); ++i)
    frame[indices[i]] = flags[i]; // the list's flags as the frame's
  CStats fromList, fromAcc;
  ComputePixelListStats(fromList, TypedImageView{EElementType::Flt64, values.data()}, flags.data(), indices.data(),
                        uint32_t(values.size()), FlagView(frame, w, h), w, h);
  CStatsAccumulator acc(&fromAcc);
  acc.Reset();
  for (std::size_t i = 0; i < values.size(); ++i)
    acc.Add(values[i], flags[i], int32_t(indices[i] % w), int32_t(indices[i] / w));
  acc.Finish();
  EXPECT_EQ(fromAcc.sum, fromList.sum);
  EXPECT_EQ(fromAcc.numPixels, fromList.numPixels);
  EXPECT_EQ(fromAcc.variance, fromList.variance);
  EXPECT_EQ(fromAcc.minIndex, fromList.minIndex);
  EXPECT_EQ(fromAcc.maxIndex, fromList.maxIndex);
  EXPECT_EQ(fromAcc.rawMinIndex, fromList.rawMinIndex);
  EXPECT_EQ(fromAcc.maxFlags, fromList.maxFlags);
  EXPECT_EQ(fromAcc.flags, fromList.flags);
  EXPECT_EQ(fromAcc.topLeft, fromList.topLeft);
  EXPECT_EQ(fromAcc.bottomRight, fromList.bottomRight);
  EXPECT_EQ(fromAcc.centerPos, fromList.centerPos);
}

} // namespace
} // namespace qor::reduce
