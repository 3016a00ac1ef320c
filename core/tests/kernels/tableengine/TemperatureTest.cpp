// Temperatures by Planck inversion: the temperature kernels in every scale
// (an unknown scale leaves kelvin) and the per-count table kernel in
// Celsius, each with its own rule for a NaN argument.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using qor::ETempType;
using qor::reduce::ComputeSignalAndTemperature;
using qor::reduce::COstrelEngine;
using qor::reduce::CountsToTemperature;
using qor::reduce::CountsToTemperatureByMap;
using qor::reduce::CountsToTemperatureByRange;
using qor::test::kNaN;
using qor::test::MakeEngine;
using qor::test::MakeEngines;
using qor::test::SetLimits;

// R, B and F of T = B / ln(R / d + F), with T in kelvin and d the signal. On an engine fresh from
// MakeEngine, d is simply the count.
void SetPlanck(COstrelEngine& e, float r, float b, float f)
{
  e.calibration = {r, b, f};
}

// Converts a single count. D has to be named by the caller, while S follows from the argument, so
// the type of the literal passed in chooses the index rule under test.
template <class D, class S>
D Temperature(const COstrelEngine& e, S count, ETempType scale, uint8_t* flag = nullptr)
{
  D out{};
  CountsToTemperature(e, &out, &count, flag, 1, scale);
  return out;
}

TEST(TableEngineTemperature, WorkedExampleInEveryScale)
{
  auto e = MakeEngine();
  SetPlanck(*e, 16000, 1430, 1);
  const uint8_t count = 200;
  // R / d + F = 16000 / 200 + 1 = 81, and 1430 / ln 81 is about 325.41. The other scales follow
  // from it: minus 273.15 for Celsius, times 1.8 for Rankine, and that minus 459.67 for
  // Fahrenheit.
  EXPECT_EQ(Temperature<double>(*e, count, ETempType::Kelvin), 325.41052351909434);
  EXPECT_EQ(Temperature<double>(*e, count, ETempType::Celsius), 52.26052351909436);
  EXPECT_EQ(Temperature<int16_t>(*e, count, ETempType::Celsius), 52);
  EXPECT_EQ(Temperature<float>(*e, count, ETempType::Celsius), 52.260525f);
  EXPECT_EQ(Temperature<double>(*e, count, ETempType::Fahrenheit), 126.06894233436986);
  EXPECT_EQ(Temperature<double>(*e, count, ETempType::Rankine), 585.7389423343699);
  // Unknown scales stay in kelvin.
  for (int32_t code : {2, 4, -1, 1000})
    EXPECT_EQ(Temperature<double>(*e, count, ETempType(code)), 325.41052351909434) << code;
}

TEST(TableEngineTemperature, NoPositiveSignalIsAbsoluteZeroInTheScale)
{
  auto e = MakeEngine();
  SetPlanck(*e, 16000, 1430, 1);
  const uint16_t invalid = 0; // s = -1, d = -1
  // A signal that is not above 0 skips the logarithm and leaves T at 0 kelvin; the scale is
  // applied afterwards all the same.
  EXPECT_EQ(Temperature<double>(*e, invalid, ETempType::Celsius), -273.15);
  EXPECT_EQ(Temperature<double>(*e, invalid, ETempType::Fahrenheit), -459.67);
  EXPECT_EQ(Temperature<double>(*e, invalid, ETempType::Kelvin), 0.0);
  EXPECT_EQ(Temperature<double>(*e, invalid, ETempType::Rankine), 0.0);
  // Wrapped, never saturated.
  EXPECT_EQ(Temperature<int16_t>(*e, invalid, ETempType::Celsius), -273);
  EXPECT_EQ(Temperature<int32_t>(*e, invalid, ETempType::Celsius), -273);
  EXPECT_EQ(Temperature<int64_t>(*e, invalid, ETempType::Celsius), -273);
  // -273.15 truncates toward zero to -273, and the low 16 bits of that are 65536 - 273 = 65263.
  EXPECT_EQ(Temperature<uint16_t>(*e, invalid, ETempType::Celsius), 65263);
  // The low eight bits of -273 are 239, which read as signed are -17.
  EXPECT_EQ(Temperature<int8_t>(*e, invalid, ETempType::Celsius), -17);
  EXPECT_EQ(Temperature<uint8_t>(*e, invalid, ETempType::Celsius), 239);
  EXPECT_EQ(Temperature<uint32_t>(*e, invalid, ETempType::Celsius), 4294967296u - 273u);
  EXPECT_EQ(Temperature<uint64_t>(*e, invalid, ETempType::Celsius), UINT64_MAX - 272u);
  EXPECT_EQ(Temperature<int16_t>(*e, invalid, ETempType::Fahrenheit), -459);
  // -459.67 truncates to -459, and -459 + 512 = 53.
  EXPECT_EQ(Temperature<uint8_t>(*e, invalid, ETempType::Fahrenheit), 53);
  // A signal of exactly 0 and a NaN signal.
  e->signalScale = 0.0;
  // The test for d > 0 also keeps R from being divided by 0.
  EXPECT_EQ(Temperature<double>(*e, uint16_t{5}, ETempType::Kelvin), 0.0);
  e->signalScale = kNaN;
  // NaN fails the same comparison, so the result is 0 kelvin and not NaN.
  EXPECT_EQ(Temperature<double>(*e, uint16_t{5}, ETempType::Kelvin), 0.0);
}

TEST(TableEngineTemperature, NegativeCelsiusWrapsInUnsignedDestinations)
{
  // d = 1, a = R + 1 = e: the temperature is B kelvin, about -20.7 Celsius.
  auto e = MakeEngine();
  SetPlanck(*e, float(std::exp(1.0) - 1.0), 252.45f, 1);
  const uint16_t count = 1;
  // R is rounded to single, so the temperature is not exactly -20.7. The asserted range is what
  // the checks below need, since everything in it truncates to -20.
  const double celsius = Temperature<double>(*e, count, ETempType::Celsius);
  ASSERT_GT(celsius, -21.0);
  ASSERT_LT(celsius, -20.0);
  // 256 - 20 = 236; the wider unsigned types wrap in the same way at their own width.
  EXPECT_EQ(Temperature<uint8_t>(*e, count, ETempType::Celsius), 236);
  EXPECT_EQ(Temperature<uint16_t>(*e, count, ETempType::Celsius), 65516);
  EXPECT_EQ(Temperature<uint32_t>(*e, count, ETempType::Celsius), 4294967296u - 20u);
  EXPECT_EQ(Temperature<uint64_t>(*e, count, ETempType::Celsius), UINT64_MAX - 19u);
}

TEST(TableEngineTemperature, GuardBoundsTheLogarithmAndTakesNaNArguments)
{
  auto e = MakeEngine();
  SetPlanck(*e, 1, 1500, 1);
  e->signalScale = 1e6; // R / d far below the guard
  // With F at 1 or below, the argument of the logarithm is held at 1.0002 or above. Here R / d is
  // about 6e-11, so the guard decides and gives some 7.5 million kelvin, the most this B can
  // yield.
  const double largest = 1500.0 / std::log(1.0002);
  EXPECT_EQ(Temperature<double>(*e, uint16_t{16383}, ETempType::Kelvin), largest);
  SetPlanck(*e, 1, 1500, 1.5f);
  // Above 1 the guard grows with F: 1.5 * 1.0002 = 1.5003.
  EXPECT_EQ(Temperature<double>(*e, uint16_t{16383}, ETempType::Kelvin), 1500.0 / std::log(1.5 * 1.0002));
  // A NaN argument takes the guard here.
  SetPlanck(*e, std::numeric_limits<float>::quiet_NaN(), 1500, 1);
  // The argument is kept only if it compares as at least the guard. NaN fails that comparison, so
  // the guard replaces it.
  EXPECT_EQ(Temperature<double>(*e, uint16_t{100}, ETempType::Kelvin), largest);
  // A NaN F makes the guard NaN.
  SetPlanck(*e, 1, 1500, std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(Temperature<double>(*e, uint16_t{100}, ETempType::Kelvin)));
}

TEST(TableEngineTemperature, FlagsOfTheLimitCheck)
{
  auto e = MakeEngine();
  SetPlanck(*e, 16000, 1430, 1);
  // The clamps lie outside the thresholds, which gives three cases. Between 10 and 1000 nothing is
  // flagged; from a threshold out to its clamp the value is kept with flag 1; beyond 5 or 2000 it
  // is replaced, with flag 2 or 4.
  SetLimits(*e, 10, 1000, 5, 2000);
  uint8_t flag = 0xEE;
  // An invalid count raised to the low clamp: the temperature of count 5.
  const double clamped = Temperature<double>(*e, int8_t{-5}, ETempType::Kelvin, &flag);
  // The invalid count becomes -1 with 0x20, and raising it to 5 adds 2.
  EXPECT_EQ(flag, 0x22);
  EXPECT_EQ(clamped, Temperature<double>(*e, uint16_t{5}, ETempType::Kelvin));
  Temperature<double>(*e, uint16_t{10}, ETempType::Kelvin, &flag);
  // The thresholds themselves count as reached, so 10 is flagged although its value stays.
  EXPECT_EQ(flag, 0x01);
  Temperature<double>(*e, uint16_t{500}, ETempType::Kelvin, &flag);
  EXPECT_EQ(flag, 0x00);
  // A large count lowered to the high clamp.
  const double high = Temperature<double>(*e, uint32_t{2147483648u}, ETempType::Kelvin, &flag);
  // The count is first held at index 16383 and then lowered to 2000. It is unsigned and not 0, so
  // 0x20 stays clear.
  EXPECT_EQ(flag, 0x04);
  EXPECT_EQ(high, Temperature<double>(*e, uint16_t{2000}, ETempType::Kelvin));
  e->limitsEnabled = false;
  Temperature<double>(*e, uint16_t{1600}, ETempType::Kelvin, &flag);
  // 1600 is above the high threshold and would get flag 1 if the check were still on.
  EXPECT_EQ(flag, 0x00);
}

TEST(TableEngineTemperature, ByRangeAndByMapUseEveryFieldOfThePixelsEngine)
{
  auto engines = MakeEngines(3);
  SetPlanck(engines[0], 16000, 1430, 1);
  // No pixel refers to engine 1. Its very different calibration makes a wrong engine choice
  // visible.
  SetPlanck(engines[1], 1, 1, 1);
  COstrelEngine& third = engines[2];
  SetPlanck(third, 500000, 1500, 1);
  SetLimits(third, 10, 20000, 2, 16000);
  third.signalScale = 2;
  third.driftModel.TCPModel = 1;
  third.driftGain = 1.5;
  third.driftOffset = 1;
  const int32_t counts[] = {200, 0, 100};
  const uint8_t ranges[] = {0, 2, 2};
  double out[3];
  uint8_t flags[3];
  CountsToTemperatureByRange(engines.get(), out, counts, ranges, flags, 3, ETempType::Celsius);
  EXPECT_EQ(out[0], 52.26052351909436);
  EXPECT_EQ(flags[0], 0x00);
  // Invalid: -1.0 raised to 2, d = 4.
  EXPECT_EQ(out[1], qor::test::RefTemperature(third, 4.0, ETempType::Celsius));
  // One byte carries both causes: 0x20 for the invalid count and 2 for the raise to the low clamp.
  EXPECT_EQ(flags[1], 0x22);
  // 100 * 1.5 + 1 = 151, d = 302.
  EXPECT_EQ(out[2], qor::test::RefTemperature(third, 302.0, ETempType::Celsius));
  EXPECT_EQ(flags[2], 0x00);

  // Index 40 is the last entry and all others are 0, so the pixel map {0, 40, 40} selects engines
  // 0, 2 and 2, the same as the ranges above.
  uint8_t mapTable[41] = {};
  mapTable[40] = 2;
  const uint32_t pixelMap[] = {0, 40, 40};
  double mapped[3];
  CountsToTemperatureByMap(engines.get(), mapped, counts, pixelMap, mapTable, nullptr, 3, ETempType::Celsius);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(mapped[i], out[i]) << i;
}

// --- The per-count table kernel ----------------------------------------------

struct STableEntry
{
  float signal;
  float celsius;
  uint8_t flag;
};

// Runs the kernel with and without flags and requires equal values from both, so every test that
// uses it covers both forms.
std::vector<STableEntry> TableEntries(const COstrelEngine& e, const std::vector<uint16_t>& counts)
{
  const auto n = uint32_t(counts.size());
  std::vector<float> signal(n), celsius(n), plainSignal(n), plainCelsius(n);
  // 0xEE is no flag the kernel can produce, so a byte left unwritten fails the flag checks of the
  // callers.
  std::vector<uint8_t> flags(n, 0xEE);
  ComputeSignalAndTemperature(e, signal.data(), celsius.data(), counts.data(), flags.data(), n);
  ComputeSignalAndTemperature(e, plainSignal.data(), plainCelsius.data(), counts.data(), nullptr, n);
  std::vector<STableEntry> out;
  for (uint32_t i = 0; i < n; ++i) {
    // Some callers provoke NaN results, which a plain equality check would reject even when both
    // runs agree.
    EXPECT_TRUE(qor::test::SameValue(signal[i], plainSignal[i]));
    EXPECT_TRUE(qor::test::SameValue(celsius[i], plainCelsius[i]));
    out.push_back({signal[i], celsius[i], flags[i]});
  }
  return out;
}

TEST(TableEngineSignalAndTemperature, WorkedExampleAndTheLargestTemperature)
{
  auto e = MakeEngine();
  SetPlanck(*e, 500000, 1500, 1);
  auto entries = TableEntries(*e, {1000});
  EXPECT_EQ(entries[0].signal, 1000.0f);
  // 500000 / 1000 + 1 = 501, and 1500 / ln 501 is about 241.29 kelvin, or -31.86 Celsius.
  EXPECT_EQ(entries[0].celsius, -31.860786f);
  EXPECT_EQ(entries[0].celsius, static_cast<float>(-31.860785980434883));
  EXPECT_EQ(entries[0].flag, 0x00);

  e->signalScale = 1e6;
  entries = TableEntries(*e, {16383, 65535});
  EXPECT_EQ(entries[0].signal, 1.6383e10f);
  EXPECT_EQ(entries[0].celsius, static_cast<float>(1500.0 / std::log(1.0002) - 273.15));
  // 65535 is held at index 16383, so both counts give the same entry; with the limit check off no
  // flag records it.
  EXPECT_EQ(entries[1].signal, entries[0].signal);
  EXPECT_EQ(entries[1].celsius, entries[0].celsius);
  EXPECT_EQ(entries[1].flag, 0x00);
}

TEST(TableEngineSignalAndTemperature, GuardAndNaNRules)
{
  auto e = MakeEngine();
  e->signalScale = 1e6;
  SetPlanck(*e, 1, 1500, 1.5f);
  // d is 1e8, so R / d adds only 1e-8 to 1.5, and the guard of 1.5003 takes over.
  EXPECT_EQ(TableEntries(*e, {100})[0].celsius, static_cast<float>(1500.0 / std::log(1.5 * 1.0002) - 273.15));
  // A NaN argument stays NaN here, unlike in the temperature kernels.
  SetPlanck(*e, std::numeric_limits<float>::quiet_NaN(), 1500, 1);
  // The guard is used only if it compares as greater than the argument. Against NaN that is false,
  // so the NaN argument goes into the logarithm. The order of the comparison is what separates the
  // two kernels.
  EXPECT_TRUE(std::isnan(TableEntries(*e, {100})[0].celsius));
  SetPlanck(*e, 1, 1500, std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(TableEntries(*e, {100})[0].celsius));
  // No calibration: x = 0 < guard, T = 0.
  SetPlanck(*e, 0, 0, 0);
  // Counts 1 and 16383 give 0 / ln 1.0002 = 0. Count 0 gets there another way: its signal of -1e6
  // is not positive, so no logarithm is taken.
  for (const auto& entry : TableEntries(*e, {0, 1, 16383}))
    EXPECT_EQ(entry.celsius, static_cast<float>(-273.15));
}

TEST(TableEngineSignalAndTemperature, InvalidCountAndNonPositiveSignals)
{
  auto e = MakeEngine();
  SetPlanck(*e, 500000, 1500, 1);
  e->signalScale = 3;
  e->signalOffset = 2;
  auto entries = TableEntries(*e, {0});
  // The invalid value is scaled like any other: -1 * 3 - 2 = -5.
  EXPECT_EQ(entries[0].signal, -5.0f);
  EXPECT_EQ(entries[0].celsius, static_cast<float>(-273.15));
  EXPECT_EQ(entries[0].flag, 0x20);
  SetLimits(*e, 1e-6, 16000, 1e-6, 16383);
  entries = TableEntries(*e, {0, 1});
  EXPECT_EQ(entries[0].flag, 0x22);
  // The clamp comes before scale and offset, so the signal is still negative after the raise: 1e-6
  // * 3 - 2, about -1.999997.
  EXPECT_EQ(entries[0].signal, static_cast<float>(1e-6 * 3 - 2));
  EXPECT_EQ(entries[1].flag, 0x00);
  e->signalScale = kNaN;
  // A NaN signal fails the test for s > 0 and gives 0 kelvin, whereas a NaN in the calibration
  // passes through to the result.
  EXPECT_EQ(TableEntries(*e, {7})[0].celsius, static_cast<float>(-273.15));
}

} // namespace
