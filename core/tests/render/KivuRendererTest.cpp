#include "core/render/KivuRenderer.h"

#include "core/tests/render/RenderReference.h"

#include <gtest/gtest.h>

#include <limits>

namespace qor::ir {
namespace {

using namespace test;

void Configure(CKivuRenderer& kivu, const SPlateauSettings& s)
{
  kivu.SetPlateau(s.plateau);
  kivu.SetUseLog(s.useLog);
  kivu.SetSharpness(s.sharpness);
  if (s.external)
    kivu.SetExternalScale(s.externalScale);
  else
    kivu.ClearExternalScale();
}

template <class T>
void ExpectMatchesReference(CKivuRenderer& kivu, const std::vector<T>& f, uint32_t w, uint32_t h, double lo,
                            double hi, const SPlateauSettings& s)
{
  SCOPED_TRACE(::testing::Message() << w << "x" << h << " range " << lo << " .. " << hi << " plateau " << s.plateau
                                    << " sharpness " << int(s.sharpness) << (s.useLog ? " log" : "")
                                    << (s.external ? " external" : ""));
  Configure(kivu, s);
  const std::vector<float> values = ValueList(lo, hi);
  bool rendered = false;
  const SRefResult got = RunStage(kivu, f, w, h, values, lo, hi, &rendered);
  ASSERT_TRUE(rendered);
  ExpectSameResult(got, RefKivu(f, w, h, values, lo, hi, s));
}

template <class T>
class KivuRendererTyped : public ::testing::Test
{
};
TYPED_TEST_SUITE(KivuRendererTyped, RenderTypes);

TYPED_TEST(KivuRendererTyped, MatchesTheReference)
{
  using T = TypeParam;
  CKivuRenderer kivu;
  ASSERT_TRUE(kivu.SetUp());
  const std::vector<T> scene = SceneFrame<T>(97, 53, 20.0, 100.0, 4);
  // More pixels than one chunk of the pixel pass.
  ExpectMatchesReference(kivu, SceneFrame<T>(330, 220, 20.0, 100.0, 9), 330, 220, 20.0, 120.0, SPlateauSettings{});
  const double inf = std::numeric_limits<double>::infinity();
  const std::pair<double, double> limits[] = {{20.0, 120.0}, {40.0, 60.0}, {120.0, 20.0}, {50.0, 50.0},
                                              {-inf, inf},   {std::nan(""), 100.0}, {-1e300, 1e300}};
  for (const auto& [lo, hi] : limits)
    ExpectMatchesReference(kivu, scene, 97, 53, lo, hi, SPlateauSettings{});
  SPlateauSettings s;
  for (uint8_t sharpness : {0, 1, 7}) {
    s.sharpness = sharpness;
    ExpectMatchesReference(kivu, scene, 97, 53, 20.0, 120.0, s);
  }
  s = SPlateauSettings{};
  s.plateau = 100;
  ExpectMatchesReference(kivu, scene, 97, 53, 20.0, 120.0, s);
  // Noise with outliers and non-finite values, frames too small to filter.
  const double low = std::is_signed_v<T> ? -300.0 : 0.0;
  const std::vector<T> noise = RandomFrame<T>(40, 33, low, sizeof(T) == 1 ? 250.0 : 70000.0, 6, true);
  ExpectMatchesReference(kivu, noise, 40, 33, 0.0, 2000.0, SPlateauSettings{});
  for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{6, 33}, {40, 6}})
    ExpectMatchesReference(kivu, std::vector<T>(noise.begin(), noise.begin() + w * h), w, h, 0.0, 2000.0,
                           SPlateauSettings{});
  if constexpr (!kDirect<T>) {
    s = SPlateauSettings{};
    s.useLog = true;
    ExpectMatchesReference(kivu, scene, 97, 53, 1.0, 150.0, s);
    ExpectMatchesReference(kivu, scene, 97, 53, -1.0, 150.0, s);
    s = SPlateauSettings{};
    s.external = true;
    s.externalScale = 1000.0f;
    ExpectMatchesReference(kivu, scene, 97, 53, 20.0, 120.0, s);
  }
}

TYPED_TEST(KivuRendererTyped, OneThreadGivesWhatEveryThreadGives)
{
  using T = TypeParam;
  CKivuRenderer kivu;
  ASSERT_TRUE(kivu.SetUp());
  const std::vector<T> f = SceneFrame<T>(300, 200, 10.0, 100.0, 5);
  const std::vector<float> values = ValueList(10.0, 110.0);
  std::vector<SRefResult> results;
  OneThreadAndAll([&] { results.push_back(RunStage(kivu, f, 300, 200, values, 10.0, 110.0)); });
  EXPECT_EQ(results[0].out, results[1].out);
  EXPECT_EQ(results[0].counts, results[1].counts);
}

TEST(KivuRendererTest, Settings)
{
  CKivuRenderer kivu;
  EXPECT_EQ(kivu.GetSharpness(), 5);
  kivu.SetSharpness(8);
  EXPECT_EQ(kivu.GetSharpness(), 5);
  kivu.SetSharpness(7);
  EXPECT_EQ(kivu.GetSharpness(), 7);
  EXPECT_EQ(kivu.GetPlateau(), 2u);
}

// A frame of two values whose upper one takes index 3 leaves no span
// between the legend entries the gain is taken from (5, 6 and 250, 251 all
// hold the upper value): the gain is not finite, and the pixels keep the
// indexes of the table instead of all turning black.
TEST(KivuRendererTest, NoSpanForTheGainKeepsTheTableIndexes)
{
  CKivuRenderer kivu;
  ASSERT_TRUE(kivu.SetUp());
  kivu.SetPlateau(1000000);
  std::vector<uint16_t> f(32 * 32, 2000);
  std::fill(f.begin(), f.begin() + 12, 100);
  const std::vector<float> values{100.0f, 2000.0f};
  const SRefResult r = RunStage(kivu, f, 32, 32, values, 0.0, 5000.0);
  EXPECT_EQ(r.legend[5], r.legend[250]);
  EXPECT_EQ(r.out.front(), 0);
  EXPECT_EQ(r.out.back(), 3);
  EXPECT_EQ(r.valueIndexes, (std::vector<uint8_t>{0, 3}));
}

TEST(KivuRendererTest, StatedCases)
{
  CKivuRenderer kivu;
  ASSERT_TRUE(kivu.SetUp());
  // Uniform: one bin, index 0; the legend holds the value from 1 to 255.
  SRefResult r = RunStage(kivu, std::vector<float>(100, 30.0f), 10, 10, {}, 20.0, 40.0);
  EXPECT_EQ(r.out, std::vector<uint8_t>(100, 0));
  EXPECT_EQ(r.legend[0], 20.0);
  for (int k = 1; k < 256; ++k)
    EXPECT_EQ(r.legend[k], 30.0) << k;
  EXPECT_TRUE(r.valueIndexes.empty());
  // Saturated 16-bit base at the upper limit: total 0, table 0.
  r = RunStage(kivu, std::vector<uint16_t>(100, 65535), 10, 10, {}, 0.0, 65535.0);
  EXPECT_EQ(r.out, std::vector<uint8_t>(100, 0));
  // Inverted limits: above hi counts above even when it is below lo.
  const std::vector<int32_t> inverted{5, 15, 25};
  r = RunStage(kivu, inverted, 3, 1, {}, 20.0, 10.0);
  EXPECT_EQ(r.counts[257], 2);
  EXPECT_EQ(r.counts[0], 1);
  // The logarithmic scale with lo at 0: every bin 0.
  kivu.SetUseLog(true);
  r = RunStage(kivu, SceneFrame<double>(20, 20, 1, 10, 3), 20, 20, {}, 0.0, 20.0);
  EXPECT_EQ(r.out, std::vector<uint8_t>(400, 0));
  // Element types without a kernel: untouched.
  bool rendered = true;
  r = RunStage(kivu, std::vector<uint64_t>(4, 1), 2, 2, {}, 0.0, 20.0, &rendered);
  EXPECT_FALSE(rendered);
  EXPECT_EQ(r.out, std::vector<uint8_t>(4, 0xCD));
  EXPECT_EQ(r.legend[0], -7.0);
}

} // namespace
} // namespace qor::ir
