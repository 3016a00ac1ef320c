/*
 * Checks the palette renderer against a reference implementation and against numbers worked out by
 * hand. RunApe copies a settings record into the renderer, builds the indexes and collects the
 * outputs, and ExpectMatchesReference compares these with the result of RefApe for the same input.
 * The renderer needs Allocate before it can build, and it keeps its settings from one call to the
 * next, which is why RunApe sets them all again each time. Further tests cover the rescaling to
 * bins, the life of the tables, threading, uniform or saturated areas and the size of the bin
 * buffer.
 */
#include "core/render/APERenderer.h"

#include "core/kernels/scale/ScaleValues.h"
#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace qor::ir {
namespace {

using namespace test;

// Runs one build and returns what it wrote. The outputs are first filled with marks (0xCD for
// pixels, -7 for legend and counters), so a caller can tell an untouched buffer from a written
// one. The build result goes to built only if the caller passes a pointer for it.
template <class T>
SRefResult RunApe(CAPERenderer& ape, const std::vector<T>& f, uint32_t w, uint32_t h, const std::vector<float>& values,
                  double lower, double upper, const SApeSettings& s, bool* built = nullptr)
{
  ape.SetPlateauValue(s.plateau);
  ape.SetUseLog(s.useLog);
  ape.SetValueShift(s.shift);
  // A factor set by an earlier run stays fixed until it is cleared, so the other branch must clear
  // it or that factor would carry over into this run.
  if (s.fixed)
    ape.SetScaleFactor(s.factor);
  else
    ape.ClearScaleFactor();
  SRefResult r;
  r.out.assign(f.size(), 0xCD);
  r.legend.fill(-7.0);
  r.counts.fill(-7);
  const bool ok = ape.BuildPaletteIndexes(r.out.data(), TypedPointer{const_cast<T*>(f.data()), kElementTypeOf<T>}, w,
                                          h, values, r.valueIndexes, s.keepLimits, lower, upper,
                                          s.wantTable ? r.legend.data() : nullptr,
                                          s.wantHistogram ? r.counts.data() : nullptr);
  if (built)
    *built = ok;
  return r;
}

// Compares one build with the reference. The counters are compared only if both the table and the
// histogram are wanted. Without the table neither may be written, even if the histogram was asked
// for, so the -7 marks must still be there.
template <class T>
void ExpectMatchesReference(CAPERenderer& ape, const std::vector<T>& f, uint32_t w, uint32_t h, double lower,
                            double upper, const SApeSettings& s)
{
  const std::vector<float> values = ValueList(lower, upper);
  bool built = false;
  const SRefResult got = RunApe(ape, f, w, h, values, lower, upper, s, &built);
  const SRefResult want = RefApe(f, w, h, values, lower, upper, s);
  ASSERT_TRUE(built);
  EXPECT_EQ(got.out, want.out);
  EXPECT_EQ(got.valueIndexes, want.valueIndexes);
  if (s.wantTable) {
    ExpectSameDoubles(got.legend, want.legend, 257);
    if (s.wantHistogram) {
      EXPECT_EQ(got.counts, want.counts);
    }
  } else {
    EXPECT_EQ(got.legend[0], -7.0);
    EXPECT_EQ(got.counts[0], -7);
  }
}

TEST(APERendererTest, AllocationFollowsTheBitDepth)
{
  CAPERenderer ape;
  EXPECT_FALSE(ape.IsAllocated());
  EXPECT_EQ(ape.GetPlateauValue(), 2u);
  // Depths 8, 9 and 16 give 2 to the power of the depth, for example 512 bins for 9. The depths 0
  // and 17 fall back to 256 bins.
  const std::pair<uint16_t, uint32_t> cases[] = {{8, 256}, {0, 256}, {17, 256}, {9, 512}, {16, 65536}};
  for (const auto& [depth, bins] : cases) {
    ape.SetBitDepth(depth);
    ASSERT_TRUE(ape.Allocate()); // replaces the tables of the last round (no leak)
    EXPECT_EQ(ape.GetBinCount(), bins) << depth;
    EXPECT_EQ(ape.GetLargestBinIndex(), bins - 1) << depth;
  }
  ape.SetOutputLevelCount(128);
  EXPECT_EQ(ape.GetOutputLevelCount(), 128u);
  // Allocate puts the level count back to 256, dropping the 128 set before it; a request for 1000
  // afterwards still reads back as 256.
  ASSERT_TRUE(ape.Allocate());
  EXPECT_EQ(ape.GetOutputLevelCount(), 256u);
  ape.SetOutputLevelCount(1000);
  EXPECT_EQ(ape.GetOutputLevelCount(), 256u);
  ape.Release();
  // The second call finds the tables already released and must be harmless.
  ape.Release();
  EXPECT_FALSE(ape.IsAllocated());
}

TEST(APERendererTest, ScaleFactorIsFixedUntilCleared)
{
  CAPERenderer ape;
  ape.ClearScaleFactor();
  ape.SetScaleFactor(1000.0f);
  EXPECT_TRUE(ape.IsScaleFactorFixed());
  ape.ClearScaleFactor();
  EXPECT_FALSE(ape.IsScaleFactorFixed());
  // Clearing drops only the fixed state; the number itself stays readable until something replaces
  // it.
  EXPECT_EQ(ape.GetScaleFactor(), 1000.0f);
  EXPECT_TRUE(ape.SetUseLog(true));
  EXPECT_TRUE(ape.GetUseLog());
}

TEST(APERendererTest, BuildWithoutTablesOrForOtherTypesWritesNothing)
{
  CAPERenderer ape;
  std::vector<uint16_t> frame(64, 100);
  std::vector<uint8_t> out(64, 0xCD);
  std::vector<float> values{1.0f};
  std::vector<uint8_t> indexes;
  std::array<double, 257> table{};
  std::array<int32_t, 258> counts{};
  EXPECT_FALSE(ape.BuildPaletteIndexes(out.data(), TypedPointer{frame.data(), EElementType::UInt16}, 8, 8, values,
                                       indexes, true, 0, 1000, table.data(), counts.data()));
  ASSERT_TRUE(ape.Allocate());
  // The tables exist now, so only the element type can make these calls fail. The last value is a
  // cast number, which stands for a type outside the named ones.
  for (EElementType type : {EElementType::UInt64, EElementType::RGB24, EElementType::none, EElementType(-3)}) {
    EXPECT_FALSE(ape.BuildPaletteIndexes(out.data(), TypedPointer{frame.data(), type}, 8, 8, values, indexes, true, 0,
                                         1000, table.data(), counts.data()));
  }
  EXPECT_EQ(out, std::vector<uint8_t>(64, 0xCD));
  EXPECT_TRUE(indexes.empty());
  EXPECT_EQ(table[3], 0.0);
}

// The rescaled bins of the stated examples.
TEST(APERendererTest, RescaledBinsOfTheWorkedExamples)
{
  // The computed factor is 65534 / (40 - 20) = 3276.7, one bin short of the largest index 65535.
  // The value 25 gives 5 * 3276.7 = 16383.5, cut to 16383. Values above the upper limit are held
  // at 65534, and those below the lower limit, like NaN, land in bin 0.
  const SRescaler<float> linear(false, 20.0f, 40.0f, 65535, false, 0.0f);
  EXPECT_EQ(linear.factor, 3276.69995f);
  EXPECT_EQ(linear.Bin(20.0f), 0u);
  EXPECT_EQ(linear.Bin(10.0f), 0u);
  EXPECT_EQ(linear.Bin(25.0f), 16383u);
  EXPECT_EQ(linear.Bin(30.0f), 32767u);
  EXPECT_EQ(linear.Bin(40.0f), 65534u);
  EXPECT_EQ(linear.Bin(1e30f), 65534u);
  EXPECT_EQ(linear.Bin(std::numeric_limits<float>::quiet_NaN()), 0u);

  // For an integer type the logarithms are cut to whole numbers: ln 1000000 = 13.8 becomes 13, so
  // the factor is 65534 / 13 = 5041.08. The pixel 100 has ln 100 = 4.6, cut to 4, and 4 * 5041.08
  // gives bin 20164. The pixel 2 has ln 2 = 0.69 and falls into bin 0.
  const SRescaler<int64_t> log(true, 1, 1000000, 65535, false, 0.0f);
  EXPECT_EQ(log.logLo, 0);
  EXPECT_EQ(log.logHi, 13);
  EXPECT_EQ(log.factor, static_cast<float>(65534.0 / 13.0));
  const std::pair<int64_t, uint32_t> pixels[] = {{2, 0}, {3, 5041}, {100, 20164}, {1000, 30246}, {999999, 65534}};
  for (const auto& [v, bin] : pixels)
    EXPECT_EQ(log.Bin(v), bin) << v;
  // A fixed factor too large for the range saturates at the largest bin.
  const SRescaler<double> fixed(false, 0.0, 10.0, 65535, true, 1e6f);
  // 5 * 1e6 = 5,000,000 is far past the table and is cut to 65535, one bin above what a computed
  // factor reaches at the upper limit.
  EXPECT_EQ(fixed.Bin(5.0), 65535u);
}

template <class T>
class APERendererTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(APERendererTyped, RenderTypes);

// Frames of every size class (one tile, widths and heights that are no
// multiple of 8, a large one) and limits inside, around, inverted, equal
// and not finite.
TYPED_TEST(APERendererTyped, MatchesTheReference)
{
  using T = TypeParam;
  // One renderer serves all sizes and settings below, so state left over from an earlier build
  // would show up as a mismatch.
  CAPERenderer ape;
  ASSERT_TRUE(ape.Allocate());
  const bool direct = kDirect<T>;
  // Floating-point types count as signed here, so their frames start at -300 as well.
  const double low = std::is_signed_v<T> ? -300.0 : 0.0;
  const double high = sizeof(T) == 1 ? 250.0 : 70000.0;
  const std::pair<uint32_t, uint32_t> sizes[] = {{5, 3}, {7, 40}, {37, 29}, {130, 70}, {644, 20}, {16, 16}};
  unsigned seed = 1;
  for (const auto& [w, h] : sizes) {
    const std::vector<T> f = RandomFrame<T>(w, h, low, high, seed++, true);
    SApeSettings s;
    ExpectMatchesReference(ape, f, w, h, 10.0, 200.0, s);
    ExpectMatchesReference(ape, f, w, h, low, high, s);
  }
  const std::vector<T> f = RandomFrame<T>(83, 61, low, high, 99, true);
  const double inf = std::numeric_limits<double>::infinity();
  // In order: inverted, equal, infinite, NaN, a huge span, and a range wholly above the 70000 that
  // is the highest bound given to the frame generator.
  const std::pair<double, double> limits[] = {{200.0, 10.0}, {50.0, 50.0}, {-inf, inf}, {std::nan(""), 100.0},
                                              {-1e300, 1e300}, {100000.0, 200000.0}};
  for (const auto& [lo, hi] : limits) {
    SCOPED_TRACE(::testing::Message() << lo << " .. " << hi);
    ExpectMatchesReference(ape, f, 83, 61, lo, hi, SApeSettings{});
  }
  SApeSettings s;
  // The frame has 83 * 61 = 5063 pixels, so no bin can hold as many as the last plateau value.
  for (uint32_t plateau : {0u, 1u, 7u, 1000000u}) {
    s.plateau = plateau;
    ExpectMatchesReference(ape, f, 83, 61, 0.0, 150.0, s);
  }
  s = SApeSettings{};
  s.keepLimits = false;
  ExpectMatchesReference(ape, f, 83, 61, 0.0, 150.0, s);
  s.wantTable = false;
  ExpectMatchesReference(ape, f, 83, 61, 0.0, 150.0, s);
  s = SApeSettings{};
  s.wantHistogram = false;
  ExpectMatchesReference(ape, f, 83, 61, 0.0, 150.0, s);
  // The value shift is exercised for the direct types, and the logarithm and the fixed factor for
  // the others.
  if (direct) {
    s = SApeSettings{};
    s.shift = 2;
    ExpectMatchesReference(ape, f, 83, 61, 0.0, 150.0, s);
  } else {
    s = SApeSettings{};
    s.useLog = true;
    ExpectMatchesReference(ape, f, 83, 61, 1.0, 150.0, s);
    // A negative lower limit has no real logarithm, so this covers how the limit is handled before
    // the logarithm is used.
    ExpectMatchesReference(ape, f, 83, 61, -5.0, 150.0, s);
    s.useLog = false;
    s.fixed = true;
    s.factor = 1000.0f;
    ExpectMatchesReference(ape, f, 83, 61, 20.0, 40.0, s);
    s.factor = 1e9f; // products beyond the bins saturate
    ExpectMatchesReference(ape, f, 83, 61, 20.0, 40.0, s);
  }
}

TYPED_TEST(APERendererTyped, OneThreadGivesWhatEveryThreadGives)
{
  using T = TypeParam;
  CAPERenderer ape;
  ASSERT_TRUE(ape.Allocate());
  const std::vector<T> f = SceneFrame<T>(320, 256, 10.0, 100.0, 5);
  const std::vector<float> values = ValueList(10.0, 110.0);
  std::vector<SRefResult> results;
  // Both results come from the same renderer, frame and limits, so a difference can only come from
  // how the work was divided among threads.
  OneThreadAndAll([&] { results.push_back(RunApe(ape, f, 320, 256, values, 10.0, 110.0, SApeSettings{})); });
  EXPECT_EQ(results[0].out, results[1].out);
  EXPECT_EQ(results[0].counts, results[1].counts);
}

TEST(APERendererTest, EdgeCasesOfTheTiles)
{
  CAPERenderer ape;
  ASSERT_TRUE(ape.Allocate());
  // A saturated tile (every pixel in the largest bin) has a total of 0 and
  // maps to index 0; pixels at or below the lower limit get index 0.
  std::vector<uint16_t> f(64 * 64, 65535);
  // Only the right half is overwritten, with values from 1032 to 1126; the left half stays at
  // 65535.
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 32; x < 64; ++x)
      f[y * 64 + x] = uint16_t(1000 + x + y);
  const std::vector<float> values = ValueList(0, 65535);
  SRefResult r = RunApe(ape, f, 64, 64, values, 0.0, 65535.0, SApeSettings{});
  EXPECT_EQ(r.out[0], 0);
  // The 258 counters must add up to the 4096 pixels. The two end counters are added apart from the
  // 256 in between.
  EXPECT_EQ(r.counts[0] + r.counts[257] + [&] {
    int64_t sum = 0;
    for (int k = 1; k <= 256; ++k)
      sum += r.counts[k];
    return sum;
  }(), 64 * 64);
  // Equal limits: at or below gives 0, above 255; the level table repeats
  // the limit; every listed value gets 0.
  std::vector<uint16_t> g(64 * 64);
  for (std::size_t i = 0; i < g.size(); ++i)
    g[i] = uint16_t(i % 2 == 0 ? 100 : 300);
  r = RunApe(ape, g, 64, 64, values, 200.0, 200.0, SApeSettings{});
  for (std::size_t i = 0; i < g.size(); ++i)
    ASSERT_EQ(r.out[i], g[i] == 100 ? 0 : 255) << i;
  for (double v : r.legend)
    EXPECT_EQ(v, 200.0);
  for (uint8_t v : r.valueIndexes)
    EXPECT_EQ(v, 0);
}

TEST(APERendererTest, BinBufferFollowsThePixelCount)
{
  CAPERenderer ape;
  ASSERT_TRUE(ape.Allocate());
  const std::vector<float> f = SceneFrame<float>(40, 30, 0, 10, 1);
  const std::vector<float> values;
  RunApe(ape, f, 40, 30, values, 0, 10, SApeSettings{});
  // The length is the pixel count, not the shape: 40 * 30 and 30 * 40 both give 1200. A smaller
  // frame also brings it down, to 900 for 30 * 30.
  EXPECT_EQ(ape.GetBinBufferLength(), 1200u);
  RunApe(ape, f, 30, 40, values, 0, 10, SApeSettings{});
  EXPECT_EQ(ape.GetBinBufferLength(), 1200u);
  RunApe(ape, f, 30, 30, values, 0, 10, SApeSettings{});
  EXPECT_EQ(ape.GetBinBufferLength(), 900u);
}

} // namespace
} // namespace qor::ir
