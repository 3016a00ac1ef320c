#include "core/render/PERenderer.h"

#include "core/kernels/scale/ScaleValues.h"
#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qor::ir {
namespace {

using namespace test;

void Configure(CPERenderer& pe, const SPlateauSettings& s)
{
  pe.SetPlateau(s.plateau);
  pe.SetUseLog(s.useLog);
  if (s.external)
    pe.SetExternalScale(s.externalScale);
  else
    pe.ClearExternalScale();
}

template <class T>
void ExpectMatchesReference(CPERenderer& pe, const std::vector<T>& f, uint32_t w, uint32_t h, double lo, double hi,
                            const SPlateauSettings& s)
{
  SCOPED_TRACE(::testing::Message() << w << "x" << h << " range " << lo << " .. " << hi << " plateau " << s.plateau
                                    << (s.useLog ? " log" : "") << (s.external ? " external" : ""));
  Configure(pe, s);
  const std::vector<float> values = ValueList(lo, hi);
  bool rendered = false;
  const SRefResult got = RunStage(pe, f, w, h, values, lo, hi, &rendered);
  ASSERT_TRUE(rendered);
  ExpectSameResult(got, RefPe(f, values, lo, hi, s));
}

template <class T>
class PERendererTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(PERendererTyped, RenderTypes);

TYPED_TEST(PERendererTyped, MatchesTheReference)
{
  using T = TypeParam;
  CPERenderer pe;
  ASSERT_TRUE(pe.SetUp());
  const double low = std::is_signed_v<T> ? -300.0 : 0.0;
  const double high = sizeof(T) == 1 ? 250.0 : 70000.0;
  const std::vector<T> f = RandomFrame<T>(61, 47, low, high, 3, true);
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> limits[] = {{10.0, 200.0},  {low, high},     {200.0, 10.0},       {50.0, 50.0},
                                              {-inf, inf},    {std::nan(""), 100.0}, {-1e300, 1e300}, {-50.0, 100000.0}};
  for (const auto& [lo, hi] : limits)
    ExpectMatchesReference(pe, f, 61, 47, lo, hi, SPlateauSettings{});
  SPlateauSettings s;
  for (uint32_t plateau : {0u, 1u, 200u, 4000000000u}) {
    s.plateau = plateau;
    ExpectMatchesReference(pe, f, 61, 47, 0.0, 150.0, s);
  }
  if constexpr (!kDirect<T>) {
    s = SPlateauSettings{};
    s.useLog = true;
    ExpectMatchesReference(pe, f, 61, 47, 1.0, 150.0, s);
    ExpectMatchesReference(pe, f, 61, 47, 0.0, 150.0, s);
    s = SPlateauSettings{};
    s.external = true;
    s.externalScale = 1000.0f;
    ExpectMatchesReference(pe, f, 61, 47, 20.0, 40.0, s);
    s.externalScale = 1e9f;
    ExpectMatchesReference(pe, f, 61, 47, 20.0, 40.0, s);
  }
  if constexpr (std::is_floating_point_v<T>) {
    // Zeros of both signs as the largest value of their index, in several
    // chunks of the pixel pass and lanes of its sets: the first in pixel
    // order stands in the legend, through the pass for bins that never fall
    // as values rise and through the general one (a negative factor).
    std::vector<T> zeros(300 * 300, T(-8));
    for (std::size_t i = 0; i < zeros.size(); i += 7)
      zeros[i] = T(-8) + T(i % 5);
    zeros[5] = -T(0);
    zeros[8] = T(0);
    zeros[70001] = T(0);
    zeros[70004] = -T(0);
    s = SPlateauSettings{};
    ExpectMatchesReference(pe, zeros, 300, 300, -10.0, 10.0, s);
    s.external = true;
    s.externalScale = -3.0f;
    ExpectMatchesReference(pe, zeros, 300, 300, -10.0, 10.0, s);
    zeros[5] = T(0);
    zeros[8] = -T(0);
    s = SPlateauSettings{};
    ExpectMatchesReference(pe, zeros, 300, 300, -10.0, 10.0, s);
  }
  // A scene (in more than one chunk of the pixel pass), and a frame without pixels.
  const std::vector<T> scene = SceneFrame<T>(400, 300, 20.0, 100.0, 8);
  ExpectMatchesReference(pe, scene, 400, 300, 20.0, 120.0, SPlateauSettings{});
  ExpectMatchesReference(pe, std::vector<T>{}, 0, 5, 20.0, 120.0, SPlateauSettings{});
}

TEST(PERendererTest, StatedCases)
{
  CPERenderer pe;
  ASSERT_TRUE(pe.SetUp());
  EXPECT_EQ(pe.GetBinCount(), 65536u);
  EXPECT_EQ(pe.GetPlateau(), 2u);
  const std::vector<float> none;

  // All 1000 in 0..65535: index 0; legend[1] = 1000 repeated up to 255.
  SRefResult r = RunStage(pe, std::vector<uint16_t>(100, 1000), 10, 10, none, 0.0, 65535.0);
  EXPECT_EQ(r.out, std::vector<uint8_t>(100, 0));
  EXPECT_EQ(r.legend[0], 0.0);
  for (int k = 1; k < 256; ++k)
    EXPECT_EQ(r.legend[k], 1000.0) << k;
  EXPECT_EQ(r.legend[256], 65535.0);
  EXPECT_EQ(r.counts[1], 100);

  // Two values, half the image each: 0 and 128.
  std::vector<uint16_t> two(100, 10);
  std::fill(two.begin() + 50, two.end(), 20);
  r = RunStage(pe, two, 10, 10, none, 0.0, 100.0);
  EXPECT_EQ(r.out[0], 0);
  EXPECT_EQ(r.out[99], 128);

  // Direct: above hi' maps to 255, counts above, raises legend[256]; below
  // lo maps to 0, counts below, leaves legend[1].
  const std::vector<int16_t> outside{5, 50, 60, 70, 500};
  r = RunStage(pe, outside, 5, 1, none, 10.0, 100.0);
  EXPECT_EQ(r.out[4], 255);
  EXPECT_EQ(r.out[0], 0);
  EXPECT_EQ(r.counts[257], 1);
  EXPECT_EQ(r.counts[0], 1);
  EXPECT_EQ(r.legend[256], 500.0);

  // Rescaled: above hi shares the bin of hi.
  const std::vector<float> floats{15.0f, 30.0f, 40.0f, 90.0f};
  r = RunStage(pe, floats, 4, 1, none, 20.0, 40.0);
  EXPECT_EQ(r.out[2], r.out[3]);
  EXPECT_EQ(r.counts[257], 1);
  EXPECT_EQ(r.counts[0], 1);

  // Equal limits on a float frame: every pixel in bin 0, index 0.
  r = RunStage(pe, floats, 4, 1, none, 30.0, 30.0);
  EXPECT_EQ(r.out, std::vector<uint8_t>(4, 0));

  // Zeros of both signs at one index in different chunks: the legend keeps
  // the first, as one pass does.
  std::vector<float> zeros(200000, 0.0f);
  std::fill(zeros.begin(), zeros.begin() + 100000, -0.0f);
  r = RunStage(pe, zeros, 1000, 200, none, -1.0, 1.0);
  EXPECT_TRUE(std::signbit(r.legend[1]));
  std::reverse(zeros.begin(), zeros.end());
  r = RunStage(pe, zeros, 1000, 200, none, -1.0, 1.0);
  EXPECT_FALSE(std::signbit(r.legend[1]));

  // External factor 1000 over 20..40: 20.0004 and 20.0014 are one bin apart.
  const SRescaler<float, float> external(false, 20.0f, 40.0f, 65535, true, 1000.0f);
  EXPECT_EQ(external.Bin(20.0004f), 0u);
  EXPECT_EQ(external.Bin(20.0014f), 1u);
}

TEST(PERendererTest, NarrowSignedTypesClampLikeUnsigned)
{
  CPERenderer pe;
  ASSERT_TRUE(pe.SetUp());
  const std::vector<float> none;
  const std::vector<int8_t> s8{1, 20, 40, 100, 127};
  const std::vector<uint8_t> u8{1, 20, 40, 100, 127};
  const SRefResult a = RunStage(pe, s8, 5, 1, none, 0.0, 70000.0);
  const SRefResult b = RunStage(pe, u8, 5, 1, none, 0.0, 70000.0);
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(a.counts, b.counts);
}

TEST(PERendererTest, OtherTypesAndNoTablesLeaveOutputsUntouched)
{
  CPERenderer pe;
  const std::vector<uint16_t> f(16, 7);
  const std::vector<float> values{1.0f};
  bool rendered = true;
  SRefResult r = RunStage(pe, f, 4, 4, values, 0, 10, &rendered);
  EXPECT_FALSE(rendered); // before SetUp
  ASSERT_TRUE(pe.SetUp());
  for (EElementType type : {EElementType::UInt64, EElementType::RGB24, EElementType::RGBA64}) {
    r = RunStage(pe, f, 4, 4, values, 0, 10, &rendered, type);
    EXPECT_FALSE(rendered);
    EXPECT_EQ(r.out, std::vector<uint8_t>(16, 0xCD));
    EXPECT_TRUE(r.valueIndexes.empty());
    EXPECT_EQ(r.legend[0], -7.0);
    EXPECT_EQ(r.counts[0], -7);
  }
  pe.Release();
  pe.Release();
  r = RunStage(pe, f, 4, 4, values, 0, 10, &rendered);
  EXPECT_FALSE(rendered);
}

} // namespace
} // namespace qor::ir
