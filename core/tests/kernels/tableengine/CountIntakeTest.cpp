// Count intake, table index and result conversion shared by every
// table-engine kernel, seen through the scaled-signal kernel with an engine
// that passes the value through.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using qor::reduce::ClampCountToTableIndex;
using qor::reduce::ConvertToScaledSignal;
using qor::test::kInf;
using qor::test::kNaN;
using qor::test::MakeEngine;

template <class T>
struct SIntakeCase
{
  T count;
  uint16_t index;
};

// Each count's table index, and the value and flag the intake gives it.
template <class S>
void ExpectIntake(const std::vector<SIntakeCase<S>>& cases)
{
  SCOPED_TRACE(qor::test::TypeName<S>());
  const auto engine = MakeEngine();
  std::vector<S> source;
  for (const auto& c : cases) {
    // The unary plus promotes 8-bit counts to int, so that a failure prints a number and not a
    // character.
    EXPECT_EQ(ClampCountToTableIndex(c.count), c.index) << "count " << +c.count;
    source.push_back(c.count);
  }
  std::vector<double> values(cases.size());
  // The preset differs from both 0x00 and 0x20, so a flag the kernel does not write is noticed.
  std::vector<uint8_t> flags(cases.size(), 0xEE);
  ConvertToScaledSignal(*engine, values.data(), source.data(), flags.data(), uint32_t(source.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    // Index 0 stands for an invalid count, which goes on as -1 and not as 0. A valid count goes on
    // as its table index, so the value shows the clamp too.
    const bool invalid = cases[i].index == 0;
    EXPECT_EQ(values[i], invalid ? -1.0 : double(cases[i].index)) << "count " << +cases[i].count;
    EXPECT_EQ(flags[i], invalid ? 0x20 : 0x00) << "count " << +cases[i].count;
  }
}

// Valid indices run from 1 to 16383, and larger counts are cut to the top. The big values catch a
// count narrowed before the clamp: 65537 would become 1 in 16 bits, and 4294967301 would become 5
// in 32 bits. 2^63 would turn negative if read as signed.
TEST(TableEngineIntake, IntegerCountsAtTheirFullWidth)
{
  ExpectIntake<int8_t>({{-128, 0}, {-1, 0}, {0, 0}, {1, 1}, {127, 127}});
  ExpectIntake<uint8_t>({{0, 0}, {1, 1}, {255, 255}});
  ExpectIntake<int16_t>({{-32768, 0}, {-1, 0}, {0, 0}, {16382, 16382}, {16383, 16383}, {16384, 16383}, {32767, 16383}});
  ExpectIntake<uint16_t>({{0, 0}, {1, 1}, {16382, 16382}, {16384, 16383}, {65535, 16383}});
  ExpectIntake<int32_t>({{INT32_MIN, 0}, {0, 0}, {16382, 16382}, {65536, 16383}, {65537, 16383}, {INT32_MAX, 16383}});
  ExpectIntake<uint32_t>({{0, 0}, {7, 7}, {65537, 16383}, {2147483648u, 16383}, {UINT32_MAX, 16383}});
  ExpectIntake<int64_t>(
      {{INT64_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {16382, 16382}, {4294967301, 16383}, {INT64_MAX, 16383}});
  ExpectIntake<uint64_t>(
      {{0, 0}, {1, 1}, {16383, 16383}, {uint64_t{1} << 63, 16383}, {UINT64_MAX, 16383}, {4294967301u, 16383}});
}

TEST(TableEngineIntake, FloatingPointCountsBelowOneAreInvalidOthersTruncate)
{
  // The argument is used for its type alone, so one list serves float and double.
  const auto cases = [](auto zero) {
    using T = decltype(zero);
    // C++ defines no integer conversion for NaN or infinity, so the intake has to settle them
    // other than by a plain cast: NaN goes to 0, +infinity to 16383.
    const T inf = std::numeric_limits<T>::infinity();
    return std::vector<SIntakeCase<T>>{
        {T(0.0), 0},         {T(-0.0), 0},     {T(0.25), 0},        {T(0.999), 0},       {T(-0.5), 0},
        {-inf, 0},           {T(kNaN), 0},     {T(-kNaN), 0},       {T(1.0), 1},         {T(1.5), 1},
        {T(1.9), 1},         {T(2.75), 2},     {T(16382.9), 16382}, {T(16383.0), 16383}, {T(16383.5), 16383},
        {T(65536.0), 16383}, {T(1e30), 16383}, {inf, 16383}};
  };
  ExpectIntake<float>(cases(0.0f));
  ExpectIntake<double>(cases(0.0));
  // A double just below 16383 truncates; a float 16382.99 is below 16383 too.
  EXPECT_EQ(ClampCountToTableIndex(16382.999), 16382);
  EXPECT_EQ(ClampCountToTableIndex(16382.99f), 16382);
  // Positive but below 1, and so invalid: the limit is 1, not 0.
  EXPECT_EQ(ClampCountToTableIndex(std::numeric_limits<double>::denorm_min()), 0);
}

// Drift and count correction apply to valid counts only. If the -1 of an invalid count went
// through them, it would come out as (-3 + 100 - 10) * 0.5 = 43.5 and look like a real signal.
TEST(TableEngineIntake, InvalidCountSkipsDriftAndCountCorrection)
{
  auto engine = MakeEngine();
  engine->driftModel.TCPModel = 1;
  engine->driftGain = 3.0;
  engine->driftOffset = 100.0;
  engine->countCorrection = {2, 0.5f, 10.0f};
  const int16_t source[] = {0, -5, 10};
  double values[3];
  uint8_t flags[3];
  ConvertToScaledSignal(*engine, values, source, flags, 3);
  EXPECT_EQ(values[0], -1.0);
  EXPECT_EQ(values[1], -1.0);
  EXPECT_EQ(values[2], 60.0); // (10 * 3 + 100 - 10) * 0.5
  EXPECT_EQ(flags[0], 0x20);
  EXPECT_EQ(flags[2], 0x00);
}

TEST(TableEngineIntake, CountZeroTouchesNothingAndNoFlagsWritesNoFlag)
{
  const auto engine = MakeEngine();
  const uint16_t source[4] = {5, 0, 7, 9};
  int32_t values[4] = {-7, -7, -7, -7};
  uint8_t flags[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  ConvertToScaledSignal(*engine, values, source, flags, 0);
  EXPECT_EQ(values[0], -7);
  EXPECT_EQ(flags[0], 0xEE);
  // With count 0 a null source is accepted, so the kernel must not read an element ahead of its
  // loop.
  ConvertToScaledSignal(*engine, values, static_cast<const uint16_t*>(nullptr), nullptr, 0);
  // Converts three of the four entries, so values[3] must keep its preset.
  ConvertToScaledSignal<int32_t, uint16_t>(*engine, values, source, nullptr, 3);
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(values[1], -1);
  EXPECT_EQ(values[2], 7);
  EXPECT_EQ(values[3], -7);
  EXPECT_EQ(flags[0], 0xEE);
}

// The value v reaches the result conversion as the scaled signal
// 1 * 0 - (-v): signalScale 0, signalOffset -v.
template <class D>
D StoreThroughKernel(double v)
{
  auto engine = MakeEngine();
  // Zero plus v is exact in double, so the result conversion receives v itself and not a rounded
  // neighbour.
  engine->signalScale = 0.0;
  engine->signalOffset = -v;
  const uint16_t count = 1;
  D out{};
  ConvertToScaledSignal(*engine, &out, &count, nullptr, 1);
  return out;
}

// A narrow destination takes the value truncated to int32 and keeps its low bits: 300.7 becomes
// 300, then 300 - 256 = 44. Clamping instead would give 127 or 255 and fail.
TEST(TableEngineIntake, ResultConversionWrapsAndNeverSaturates)
{
  // 8- and 16-bit destinations keep the low bits of the int32 truncation.
  EXPECT_EQ(StoreThroughKernel<int8_t>(300.7), 44);
  EXPECT_EQ(StoreThroughKernel<uint8_t>(300.7), 44);
  EXPECT_EQ(StoreThroughKernel<int8_t>(200.9), -56);
  EXPECT_EQ(StoreThroughKernel<uint8_t>(200.9), 200);
  EXPECT_EQ(StoreThroughKernel<int8_t>(-1.5), -1);
  EXPECT_EQ(StoreThroughKernel<uint8_t>(-1.5), 255);
  EXPECT_EQ(StoreThroughKernel<int8_t>(-129.0), 127);
  EXPECT_EQ(StoreThroughKernel<uint16_t>(70000.9), 4464);
  EXPECT_EQ(StoreThroughKernel<int16_t>(40000.0), -25536);
  EXPECT_EQ(StoreThroughKernel<uint16_t>(-2.0), 65534);
  // 3e9 does not fit int32, and the conversion then gives INT32_MIN, whose low 16 bits are zero.
  EXPECT_EQ(StoreThroughKernel<int16_t>(3e9), 0);
  // Int32.
  EXPECT_EQ(StoreThroughKernel<int32_t>(2147483647.9), INT32_MAX);
  // Out of range on either side gives INT32_MIN, so a large positive value turns negative.
  // 2147483647.9 still fits because the fraction is dropped first.
  EXPECT_EQ(StoreThroughKernel<int32_t>(2147483648.0), INT32_MIN);
  EXPECT_EQ(StoreThroughKernel<int32_t>(-2147483649.0), INT32_MIN);
  EXPECT_EQ(StoreThroughKernel<int32_t>(-2147483648.9), INT32_MIN);
  // UInt32 through int64.
  EXPECT_EQ(StoreThroughKernel<uint32_t>(-1.0), 4294967295u);
  EXPECT_EQ(StoreThroughKernel<uint32_t>(-1.5), 4294967295u);
  // 4294967301 is 2^32 + 5 and keeps the 5. 1e19 does not fit int64 either and becomes INT64_MIN,
  // whose low 32 bits are zero.
  EXPECT_EQ(StoreThroughKernel<uint32_t>(4294967301.0), 5u);
  EXPECT_EQ(StoreThroughKernel<uint32_t>(1e19), 0u);
  // Int64 and UInt64.
  EXPECT_EQ(StoreThroughKernel<int64_t>(1e19), INT64_MIN);
  // Values from 2^63 to below 2^64 are stored in full, and small negative ones wrap, -1 to
  // UINT64_MAX. Past either end the stored pattern is 2^63.
  EXPECT_EQ(StoreThroughKernel<uint64_t>(9223372036854775808.0), uint64_t{1} << 63);
  EXPECT_EQ(StoreThroughKernel<uint64_t>(1.5e19), 15000000000000000000u);
  EXPECT_EQ(StoreThroughKernel<uint64_t>(18446744073709551616.0), uint64_t{1} << 63);
  EXPECT_EQ(StoreThroughKernel<uint64_t>(kInf), uint64_t{1} << 63);
  EXPECT_EQ(StoreThroughKernel<uint64_t>(-1.0), UINT64_MAX);
  EXPECT_EQ(StoreThroughKernel<uint64_t>(-1.5), UINT64_MAX);
  EXPECT_EQ(StoreThroughKernel<uint64_t>(-1e19), uint64_t{1} << 63);
  // Flt32 rounds to nearest, overflows to infinity.
  EXPECT_EQ(StoreThroughKernel<float>(16777217.0), 16777216.0f);
  EXPECT_EQ(StoreThroughKernel<float>(1e39), std::numeric_limits<float>::infinity());
  EXPECT_EQ(StoreThroughKernel<float>(-1e39), -std::numeric_limits<float>::infinity());
}

// NaN converts like an out-of-range value, to the signed minimum. Its low bits are zero, so the 8-
// and 16-bit destinations store 0, and so does uint32_t, which goes through int64.
TEST(TableEngineIntake, ResultConversionOfNaN)
{
  EXPECT_EQ(StoreThroughKernel<int8_t>(kNaN), 0);
  EXPECT_EQ(StoreThroughKernel<uint8_t>(kNaN), 0);
  EXPECT_EQ(StoreThroughKernel<int16_t>(kNaN), 0);
  EXPECT_EQ(StoreThroughKernel<uint16_t>(kNaN), 0);
  EXPECT_EQ(StoreThroughKernel<int32_t>(kNaN), INT32_MIN);
  EXPECT_EQ(StoreThroughKernel<uint32_t>(kNaN), 0u);
  EXPECT_EQ(StoreThroughKernel<int64_t>(kNaN), INT64_MIN);
  EXPECT_EQ(StoreThroughKernel<uint64_t>(kNaN), uint64_t{1} << 63);
  EXPECT_TRUE(std::isnan(StoreThroughKernel<float>(kNaN)));
  EXPECT_TRUE(std::isnan(StoreThroughKernel<double>(kNaN)));
}

} // namespace
