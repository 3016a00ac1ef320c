/*
 * Holds the per-pixel filters to rules written as plain scalar code. The table from Cases() drives
 * the main test: each filter is created by name, configured, and run over a frame of counts and a
 * frame of floats, and the results are compared bit for bit at every level that ForEachLevel sets.
 * The other tests use the concrete classes to check edge values, the scalar forward and inverse
 * mappings, output buffer reuse, change notification and saving through XML. Process returns a
 * view, so the tests read it before the filter's next frame can overwrite the data.
 */
#include "core/filter/PointImageFilters.h"

#include "core/markup/Xml.h"
#include "core/tests/filter/FilterTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace qor::ir {
namespace {

using test::ViewOf;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct SPointCase
{
  // Passed to CreateImageFilter as well as to the trace, so it must be a name the factory knows.
  const char* name;
  // The lambdas downcast with static_cast, so the name and the class in the cast must agree. An
  // empty lambda tests the filter's defaults.
  std::function<void(IImageFilter&)> configure;
  std::function<float(uint16_t)> counts;
  std::function<float(float)> values;
};

// Each filter's element rule, written out.
std::vector<SPointCase> Cases()
{
  // Results are compared bitwise, so the precision of each rule matters. The count rules for log,
  // power, root and exp compute in double and round to float once, while the float rules for log,
  // root and exp use the float overloads. The Power entry with an empty lambda pins the default
  // exponent to 2.
  return {
      {"Gain", [](IImageFilter& f) { static_cast<CGainImageFilter&>(f).SetGain(-1.75f); },
       [](uint16_t u) { return float(u) * -1.75f; }, [](float x) { return x * -1.75f; }},
      {"Offset", [](IImageFilter& f) { static_cast<COffsetImageFilter&>(f).SetOffset(0.3f); },
       [](uint16_t u) { return float(u) + 0.3f; }, [](float x) { return x + 0.3f; }},
      {"Absolute Value", [](IImageFilter&) {}, [](uint16_t u) { return float(u); },
       [](float x) { return std::bit_cast<float>(std::bit_cast<uint32_t>(x) & 0x7FFFFFFFu); }},
      {"Natural Log", [](IImageFilter&) {}, [](uint16_t u) { return float(std::log(double(u))); },
       [](float x) { return std::log(x); }},
      {"Power", [](IImageFilter& f) { static_cast<CPowerImageFilter&>(f).SetExponent(3); },
       [](uint16_t u) { return float(std::pow(double(u), 3.0)); }, [](float x) { return float(std::pow(double(x), 3.0)); }},
      {"Power", [](IImageFilter&) {}, [](uint16_t u) { return float(std::pow(double(u), 2.0)); },
       [](float x) { return float(std::pow(double(x), 2.0)); }},
      {"Power", [](IImageFilter& f) { static_cast<CPowerImageFilter&>(f).SetExponent(0); },
       [](uint16_t) { return 1.0f; }, [](float) { return 1.0f; }},
      {"Square Root", [](IImageFilter&) {}, [](uint16_t u) { return float(std::sqrt(double(u))); },
       [](float x) { return std::sqrt(x); }},
      {"Exponential", [](IImageFilter&) {}, [](uint16_t u) { return float(std::exp(double(u))); },
       [](float x) { return std::exp(x); }},
  };
}

class PointFilterTest : public test::AllSimdLevels
{
};

TEST_F(PointFilterTest, EveryFilterFollowsItsElementRule)
{
  // Large enough for the count tables, with an odd tail for the packed loops.
  std::vector<uint16_t> counts(70001);
  // 7919 is odd, so the first 65536 products modulo 65536 hit each count exactly once; the other
  // 4465 elements repeat some of them.
  for (size_t i = 0; i < counts.size(); ++i)
    counts[i] = uint16_t(i * 7919u);
  std::vector<float> values = test::RandomFrame<float>(1003, 3);
  // And any bit pattern: every magnitude, NaN payloads, subnormals.
  std::mt19937 random(11);
  for (int i = 0; i < 4000; ++i)
    values.push_back(std::bit_cast<float>(uint32_t(random())));
  // 88.7 and 89 lie on either side of the point near 88.72 where exp overflows a float, and 1e-40
  // is subnormal.
  const float specials[] = {0.0f, -0.0f, -1.0f, -4.0f, 16.0f, 88.7f, 89.0f, kInf, -kInf, kNaN, 1e-40f, -2.0f};
  // Overwrites the first twelve random values instead of appending, so the length stays at the odd
  // number 1003 + 4000 = 5003.
  std::copy(std::begin(specials), std::end(specials), values.begin());
  ForEachLevel([&] {
    for (const SPointCase& c : Cases()) {
      SCOPED_TRACE(c.name);
      const ImageFilterPtr filter = CreateImageFilter(c.name);
      c.configure(*filter);
      // This view must be checked in full before the float frame is processed, because the filter
      // owns the buffer and may reuse it.
      const TypedImageView fromCounts = filter->Process(ViewOf(counts, counts.size(), 1), nullptr);
      ASSERT_EQ(fromCounts.type, EElementType::Flt32);
      const auto* out = static_cast<const float*>(fromCounts.data);
      // Comparing bits lets a NaN match itself, which == would not, and tells -0 from +0.
      for (size_t i = 0; i < counts.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(out[i]), std::bit_cast<uint32_t>(c.counts(counts[i]))) << counts[i];
      const TypedImageView fromValues = filter->Process(ViewOf(values, values.size(), 1), nullptr);
      out = static_cast<const float*>(fromValues.data);
      for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(out[i]), std::bit_cast<uint32_t>(c.values(values[i]))) << values[i];
    }
  });
}

float One(IImageFilter& filter, float value)
{
  // The local frame must outlive the read, since a filter may return a view of its input; the
  // float is therefore copied out before returning.
  std::vector<float> frame = {value};
  return *static_cast<const float*>(filter.Process(ViewOf(frame, 1, 1), nullptr).data);
}

float OneCount(IImageFilter& filter, uint16_t count)
{
  std::vector<uint16_t> frame = {count};
  return *static_cast<const float*>(filter.Process(ViewOf(frame, 1, 1), nullptr).data);
}

TEST(PointFilters, EdgeValues)
{
  CGainImageFilter gain;
  gain.SetGain(2.0f);
  EXPECT_EQ(OneCount(gain, 40000), 80000.0f) << "nothing saturates";
  CNaturalLogImageFilter log;
  EXPECT_EQ(OneCount(log, 0), -kInf);
  EXPECT_TRUE(std::isnan(One(log, -1.0f)));
  CExponentialImageFilter exp;
  // exp(89) is about 4.5e38, above the float maximum of about 3.4e38, while exp(88) is about
  // 1.7e38 and still fits.
  EXPECT_EQ(OneCount(exp, 89), kInf);
  EXPECT_LT(OneCount(exp, 88), kInf);
  CPowerImageFilter power;
  power.SetExponent(3);
  EXPECT_EQ(One(power, -2.0f), -8.0f);
  power.SetExponent(0);
  // pow with exponent 0 gives 1 even for NaN, so NaN must not propagate here.
  EXPECT_EQ(One(power, kNaN), 1.0f);
  power.SetExponent(-1);
  EXPECT_EQ(One(power, 0.0f), kInf);
  CSquareRootImageFilter root;
  EXPECT_TRUE(std::isnan(One(root, -4.0f)));
  EXPECT_EQ(OneCount(root, 16), 4.0f);
  CAbsoluteValueImageFilter abs;
  // Compared as bits because -0.0f == 0.0f would hide a sign that was left set.
  EXPECT_EQ(std::bit_cast<uint32_t>(One(abs, -0.0f)), 0u);
  EXPECT_EQ(OneCount(abs, 65535), 65535.0f);
}

TEST(PointFilters, ValueMappings)
{
  CGainImageFilter gain;
  gain.SetGain(4.0f);
  EXPECT_EQ(gain.ForwardValue(3.0f), 12.0f);
  EXPECT_EQ(gain.InverseValue(12.0f), 3.0f);
  COffsetImageFilter offset;
  offset.SetOffset(-2.0f);
  EXPECT_EQ(offset.InverseValue(offset.ForwardValue(7.0f)), 7.0f);
  CAbsoluteValueImageFilter abs;
  EXPECT_EQ(abs.ForwardValue(-3.0f), 3.0f);
  // The sign is lost going forward, so the inverse hands its argument back unchanged and
  // HasInverse reports false.
  EXPECT_EQ(abs.InverseValue(-3.0f), -3.0f);
  EXPECT_FALSE(abs.HasInverse());
  CPowerImageFilter power;
  EXPECT_EQ(power.ForwardValue(3.0f), 9.0f);
  EXPECT_EQ(power.InverseValue(9.0f), 3.0f);
  EXPECT_TRUE(power.HasInverse());
  CSquareRootImageFilter root;
  EXPECT_EQ(root.InverseValue(root.ForwardValue(25.0f)), 25.0f);
  CNaturalLogImageFilter log;
  EXPECT_EQ(log.ForwardValue(1.0f), 0.0f);
  EXPECT_EQ(log.InverseValue(0.0f), 1.0f);
  CExponentialImageFilter exp;
  EXPECT_EQ(exp.ForwardValue(0.0f), 1.0f);
  EXPECT_EQ(exp.InverseValue(1.0f), 0.0f);
}

TEST(PointFilters, OutputFollowsTheFrameSizeOnly)
{
  CGainImageFilter gain;
  std::vector<uint16_t> big(640 * 480), small(320 * 240);
  const TypedImageView first = gain.Process(ViewOf(big, 640, 480), nullptr);
  EXPECT_EQ(first.width, 640u);
  const TypedImageView second = gain.Process(ViewOf(small, 320, 240), nullptr);
  EXPECT_EQ(second.width, 320u);
  // The stride is in bytes: 320 floats of 4 bytes make 1280.
  EXPECT_EQ(second.stride, 1280u);
  std::vector<float> values(320 * 240);
  // Counts and floats both produce Flt32 output, so only a change of size calls for another
  // buffer.
  EXPECT_EQ(gain.Process(ViewOf(values, 320, 240), nullptr).data, second.data) << "same size, other type: reused";
  // A 0 x 0 frame given to a new filter: the still empty output.
  CGainImageFilter fresh;
  std::vector<float> none;
  const TypedImageView empty = fresh.Process(TypedImageView{EElementType::Flt32, nullptr, 0, 0, 1, 0, 0}, nullptr);
  EXPECT_EQ(empty.type, EElementType::none);
  EXPECT_EQ(empty.data, nullptr);
  // Int16 and Flt64 frames pass through.
  std::vector<int16_t> signedCounts(4);
  // The returned view points into the caller's vector here, so it is valid only as long as that
  // input.
  EXPECT_EQ(gain.Process(ViewOf(signedCounts, 2, 2), nullptr).data, signedCounts.data());
  std::vector<double> doubles(4);
  EXPECT_EQ(gain.Process(ViewOf(doubles, 2, 2), nullptr).data, doubles.data());
}

TEST(PointFilters, SettersNotifyOnChangeAndAlwaysForNaN)
{
  CGainImageFilter gain;
  int calls = 0;
  gain.GetListeners().push_back(delegate::FromCallable([&] { ++calls; }));
  // A new filter already has gain 1, so this is no change and no listener runs.
  gain.SetGain(1.0f);
  EXPECT_EQ(calls, 0);
  gain.SetGain(kNaN);
  // NaN never compares equal to itself, so setting it again counts as a change.
  gain.SetGain(kNaN);
  EXPECT_EQ(calls, 2);
  CPowerImageFilter power;
  power.GetListeners().push_back(delegate::FromCallable([&] { ++calls; }));
  // 2 is the default exponent and stays silent; only -3 adds to the shared counter, taking it from
  // 2 to 3.
  power.SetExponent(2);
  power.SetExponent(-3);
  EXPECT_EQ(calls, 3);
}

TEST(PointFilters, ParametersRoundTripThroughSettings)
{
  CXmlDocument document;
  COffsetImageFilter offset;
  offset.SetOffset(0.85f);
  CPowerImageFilter power;
  power.SetExponent(-7);
  ASSERT_TRUE(offset.SaveSettings(document, L""));
  ASSERT_TRUE(power.SaveSettings(document, L""));
  EXPECT_EQ(power.GetName(), "Power");
  const std::string text = document.SaveToString();
  // The float 0.85f is written with the digits of its double value, which read back as exactly the
  // same float.
  EXPECT_NE(text.find("offset=\"0.8500000238418579\""), std::string::npos);
  EXPECT_NE(text.find("exponent=\"-7\""), std::string::npos);
  CXmlDocument loaded;
  ASSERT_TRUE(loaded.LoadFromString(text));
  loaded.ResetPos();
  COffsetImageFilter offsetBack;
  offsetBack.LoadSettings(loaded, L"");
  EXPECT_EQ(offsetBack.GetOffset(), 0.85f);
  // The filters lie in the document in the order they were saved, so the position must move on
  // from the offset's element before the power filter loads.
  loaded.MoveNext();
  CPowerImageFilter powerBack;
  powerBack.LoadSettings(loaded, L"");
  EXPECT_EQ(powerBack.GetExponent(), -7);
}

} // namespace
} // namespace qor::ir
