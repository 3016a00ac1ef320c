// Temperature lookups: the table index of each source type and the store of
// a Celsius entry in each scale into each destination type, at every packed
// level.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using qor::ETempType;
using qor::reduce::COstrelEngine;
using qor::reduce::LookupTemperature;
using qor::test::MakeEngine;

// Runs long enough for the packed loop and a tail.
constexpr uint32_t kRun = 19;

class TemperatureLookup : public qor::test::AllSimdLevels
{
protected:
  // Every element of a run looks up the entry `value` (at count 5) in the
  // scale; all must equal `expected`.
  template <class D>
  void ExpectStore(float value, ETempType scale, D expected)
  {
    SCOPED_TRACE(qor::test::TypeName<D>() + " scale " + std::to_string(int(scale)) + " entry " + std::to_string(value));
    auto e = MakeEngine();
    e->temperatureTable[5] = value;
    const std::vector<uint16_t> counts(kRun, 5);
    ForEachLevel([&] {
      std::vector<D> out(kRun);
      LookupTemperature(*e, out.data(), counts.data(), nullptr, kRun, scale);
      for (uint32_t i = 0; i < kRun; ++i)
        ASSERT_TRUE(qor::test::SameValue(out[i], expected)) << i << ": " << +out[i] << " vs " << +expected;
    });
  }
};

TEST_F(TemperatureLookup, CelsiusEntryStoredWithoutArithmetic)
{
  ExpectStore<int32_t>(-20.7f, ETempType::Celsius, -20);
  ExpectStore<int8_t>(-20.7f, ETempType::Celsius, -20);
  ExpectStore<uint8_t>(-20.7f, ETempType::Celsius, 236);
  ExpectStore<int16_t>(-20.7f, ETempType::Celsius, -20);
  ExpectStore<uint16_t>(-20.7f, ETempType::Celsius, 65516);
  ExpectStore<uint32_t>(-20.7f, ETempType::Celsius, 4294967276u);
  ExpectStore<int64_t>(-20.7f, ETempType::Celsius, -20);
  ExpectStore<uint64_t>(-20.7f, ETempType::Celsius, 18446744073709551596u);
  ExpectStore<float>(-20.7f, ETempType::Celsius, -20.7f);
  ExpectStore<double>(-20.7f, ETempType::Celsius, double(-20.7f));
}

TEST_F(TemperatureLookup, OtherScalesInDoubleThenRoundedForWideOutputs)
{
  // Kelvin of -20.7: just below 252.45.
  ExpectStore<uint8_t>(-20.7f, ETempType::Kelvin, 252);
  ExpectStore<int8_t>(-20.7f, ETempType::Kelvin, -4);
  // 37 C in Fahrenheit is 98.60000000000001: every integer gives 98, float
  // and double the single nearest to it.
  ExpectStore<int8_t>(37.0f, ETempType::Fahrenheit, 98);
  ExpectStore<uint16_t>(37.0f, ETempType::Fahrenheit, 98);
  ExpectStore<int32_t>(37.0f, ETempType::Fahrenheit, 98);
  ExpectStore<uint64_t>(37.0f, ETempType::Fahrenheit, 98);
  ExpectStore<float>(37.0f, ETempType::Fahrenheit, 98.6f);
  ExpectStore<double>(37.0f, ETempType::Fahrenheit, 98.5999984741211);
  ExpectStore<double>(25.0f, ETempType::Kelvin, 298.1499938964844);
  // Just below 27.85 C the Kelvin value lies just below 301, and its single
  // is 301: narrow outputs truncate the double, wide ones the single.
  const float below = std::nextafter(27.85f, 0.0f);
  ExpectStore<int8_t>(below, ETempType::Kelvin, int8_t(300 - 256));
  ExpectStore<uint8_t>(below, ETempType::Kelvin, uint8_t(300 - 256));
  ExpectStore<int16_t>(below, ETempType::Kelvin, 300);
  ExpectStore<uint16_t>(below, ETempType::Kelvin, 300);
  ExpectStore<int32_t>(below, ETempType::Kelvin, 301);
  ExpectStore<uint32_t>(below, ETempType::Kelvin, 301);
  ExpectStore<int64_t>(below, ETempType::Kelvin, 301);
  ExpectStore<uint64_t>(below, ETempType::Kelvin, 301);
  ExpectStore<float>(below, ETempType::Kelvin, 301.0f);
  // Rankine adds, then multiplies.
  ExpectStore<double>(-40.0f, ETempType::Rankine, double(float((-40.0 + 273.15) * 1.8)));
  // Codes outside 0-3 give kelvin.
  ExpectStore<double>(25.0f, ETempType::Error, 298.1499938964844);
  ExpectStore<double>(25.0f, ETempType(-1), 298.1499938964844);
}

TEST_F(TemperatureLookup, NothingSaturates)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const ETempType scale : {ETempType::Celsius, ETempType::Fahrenheit}) {
    ExpectStore<int8_t>(nan, scale, 0);
    ExpectStore<uint16_t>(inf, scale, 0);
    ExpectStore<int32_t>(nan, scale, INT32_MIN);
    ExpectStore<int32_t>(3e9f, scale, INT32_MIN);
    ExpectStore<uint32_t>(-inf, scale, 0u);
    ExpectStore<int64_t>(1e19f, scale, INT64_MIN);
    ExpectStore<uint64_t>(nan, scale, uint64_t{1} << 63);
    ExpectStore<uint64_t>(1e20f, scale, uint64_t{1} << 63);
  }
  ExpectStore<uint64_t>(1e19f, ETempType::Celsius, uint64_t(1e19f));
  ExpectStore<int16_t>(40000.0f, ETempType::Celsius, int16_t(40000 - 65536));
  // Single precision overflows to infinity for the wide outputs.
  ExpectStore<float>(3.4e38f, ETempType::Rankine, inf);
  ExpectStore<int32_t>(3.4e38f, ETempType::Rankine, INT32_MIN);
}

// Entry k holds k: each source value reads the index of its type's rule;
// the flags copy the flag table in every scale, and nothing is written
// beyond the run.
TEST_F(TemperatureLookup, IndicesFlagsAndRunLengths)
{
  auto e = MakeEngine();
  for (size_t k = 0; k < qor::reduce::kOstrelTableSize; ++k) {
    e->temperatureTable[k] = float(k);
    e->flagTable[k] = uint8_t(k * 7);
  }
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> floats = {-0.0f, 0.99999994f, 16382.999f, 16383.5f, nanF, INFINITY, -INFINITY, 1.0f, 2.5f};
  const std::vector<uint16_t> floatIndex = {0, 0, 16382, 16383, 0, 16383, 0, 1, 2};
  const std::vector<int16_t> shorts = {-5, 32767, 0, 1, 16383, 16382, -32768, 200, 7};
  const std::vector<uint16_t> shortIndex = {0, 16383, 0, 1, 16383, 16382, 0, 200, 7};
  ForEachLevel([&] {
    for (const ETempType scale : {ETempType::Celsius, ETempType::Fahrenheit, ETempType::Kelvin, ETempType::Rankine}) {
      SCOPED_TRACE(int(scale));
      for (uint32_t n = 0; n <= uint32_t(floats.size()); ++n) {
        std::vector<double> out(n + 1, -1.0);
        std::vector<uint8_t> flags(n + 1, 0xEE);
        LookupTemperature(*e, out.data(), floats.data(), flags.data(), n, scale);
        for (uint32_t i = 0; i < n; ++i) {
          const uint16_t k = floatIndex[i];
          ASSERT_EQ(out[i], qor::test::RefLookupTemperature<double>(float(k), scale)) << i;
          ASSERT_EQ(flags[i], uint8_t(k * 7)) << i;
        }
        EXPECT_EQ(out[n], -1.0);
        EXPECT_EQ(flags[n], 0xEE);
      }
      std::vector<int32_t> out(shorts.size());
      std::vector<uint8_t> flags(shorts.size());
      LookupTemperature(*e, out.data(), shorts.data(), flags.data(), uint32_t(shorts.size()), scale);
      for (size_t i = 0; i < shorts.size(); ++i) {
        ASSERT_EQ(out[i], qor::test::RefLookupTemperature<int32_t>(float(shortIndex[i]), scale)) << i;
        ASSERT_EQ(flags[i], uint8_t(shortIndex[i] * 7)) << i;
      }
      // Without flags the same values.
      std::vector<int32_t> plain(shorts.size());
      LookupTemperature(*e, plain.data(), shorts.data(), nullptr, uint32_t(shorts.size()), scale);
      EXPECT_EQ(plain, out);
    }
  });
}

// Outputs of 32 MiB and more bypass the cache, from the first 32-byte
// boundary of the destination on: the same values and flags.
template <class D>
void ExpectLargeRun(const COstrelEngine& e, ETempType scale)
{
  SCOPED_TRACE(qor::test::TypeName<D>());
  const size_t n = (size_t(32) << 20) / sizeof(D) + 37;
  std::vector<uint16_t> counts(n);
  for (size_t i = 0; i < n; ++i)
    counts[i] = uint16_t((i * 7919) % 17000);
  std::vector<D> out(n + 1);
  std::vector<uint8_t> flags(n + 1);
  // One element in: the destination starts off a 32-byte boundary.
  LookupTemperature(e, out.data() + 1, counts.data(), flags.data() + 1, uint32_t(n), scale);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t k = std::min<uint16_t>(counts[i], 16383);
    ASSERT_TRUE(qor::test::SameValue(out[i + 1], qor::test::RefLookupTemperature<D>(e.temperatureTable[k], scale)))
        << i;
    ASSERT_EQ(flags[i + 1], e.flagTable[k]) << i;
  }
}

TEST_F(TemperatureLookup, LargeOutputsGiveTheSameResults)
{
  auto e = MakeEngine();
  for (size_t k = 0; k < qor::reduce::kOstrelTableSize; ++k) {
    e->temperatureTable[k] = float(k) * 0.37f - 40.0f;
    e->flagTable[k] = uint8_t(k);
  }
  ExpectLargeRun<float>(*e, ETempType::Fahrenheit);
  ExpectLargeRun<double>(*e, ETempType::Celsius);
}

// A destination over the source array itself, no wider than the source.
TEST_F(TemperatureLookup, InPlaceOverTheSource)
{
  auto e = MakeEngine();
  for (size_t k = 0; k < qor::reduce::kOstrelTableSize; ++k)
    e->temperatureTable[k] = float(k) / 4.0f;
  ForEachLevel([&] {
    std::vector<float> data(40);
    for (size_t i = 0; i < data.size(); ++i)
      data[i] = float(i * 300);
    const std::vector<float> source = data;
    LookupTemperature(*e, data.data(), data.data(), nullptr, uint32_t(data.size()), ETempType::Kelvin);
    for (size_t i = 0; i < data.size(); ++i)
      ASSERT_EQ(data[i], float(double(float(i * 300) / 4.0f) + 273.15)) << i;
  });
}

} // namespace
