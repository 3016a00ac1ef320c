// Every kernel family, every destination and source type, every packed
// level: the kernels against the scalar reference, bit for bit, on random
// engines (NaN and infinite parameters among them) and sources that favour
// the edges of each type. Arrays are long enough to cross blocks, and the
// range maps hold runs of one range as well as mixed pixels.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/EveryPairCheck.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using qor::ETempType;
using qor::reduce::COstrelEngine;
using namespace qor::test;
using namespace qor::test::everypair;

class TableEngineEveryPair : public AllSimdLevels, public ::testing::WithParamInterface<EFamily>
{
};

TEST_P(TableEngineEveryPair, MatchesTheReferenceAtEveryLevel)
{
  ForEachLevel([&] {
    std::mt19937_64 rng(1234 + uint64_t(GetParam()));
    // The pairs by destination, each destination's check in a unit of pairs/.
    ForEachType<TNumericTypes>([&](auto d) { CheckPairsInto<typename decltype(d)::type>(GetParam(), rng); });
  });
}

const char* const kFamilyNames[] = {
    "Scaled",      "ScaledRangeMap",     "ScaledIndexed",    "Corrected",    "CorrectedRangeMap", "CorrectedIndexed",
    "Temperature", "TemperatureByRange", "TemperatureByMap", "LookupScaled", "LookupCorrected",   "LookupTemperature"};

INSTANTIATE_TEST_SUITE_P(Families, TableEngineEveryPair,
                         ::testing::Values(EFamily::Scaled, EFamily::ScaledRangeMap, EFamily::ScaledIndexed,
                                           EFamily::Corrected, EFamily::CorrectedRangeMap, EFamily::CorrectedIndexed,
                                           EFamily::Temperature, EFamily::TemperatureByRange, EFamily::TemperatureByMap,
                                           EFamily::LookupScaled, EFamily::LookupCorrected, EFamily::LookupTemperature),
                         [](const ::testing::TestParamInfo<EFamily>& info) {
                           return std::string(kFamilyNames[int(info.param)]);
                         });

// The per-count table kernel over every count, at every level, and the
// engine's tables built from it.
class TableEngineSignalTables : public AllSimdLevels
{
};

TEST_F(TableEngineSignalTables, MatchReferenceForEveryCount)
{
  std::mt19937_64 rng(99);
  for (int round = 0; round < 6; ++round) {
    auto e = MakeEngine();
    Randomise(*e, rng);
    std::vector<uint16_t> counts(70000);
    for (size_t i = 0; i < counts.size(); ++i)
      counts[i] = uint16_t(i);
    ForEachLevel([&] {
      std::vector<float> signal(counts.size()), celsius(counts.size());
      std::vector<uint8_t> flags(counts.size());
      qor::reduce::ComputeSignalAndTemperature(*e, signal.data(), celsius.data(), counts.data(), flags.data(),
                                               uint32_t(counts.size()));
      for (size_t i = 0; i < counts.size(); ++i) {
        const SRefPixel p = RefScaledSignal(*e, RefTableIndex(counts[i]));
        ASSERT_TRUE(SameValue(signal[i], float(p.value))) << i;
        ASSERT_TRUE(SameValue(celsius[i], float(RefTableCelsius(*e, p.value)))) << i;
        ASSERT_EQ(flags[i], p.flag) << i;
      }
    });
  }
}

// Every count 0 to 16383 times scales that sweep the values across the
// bounds of the integer intermediates (2^31, 2^63, 2^64, both signs), into
// every destination type at every level.
class TableEngineStoreBounds : public AllSimdLevels
{
};

TEST_F(TableEngineStoreBounds, SweepAcrossTheIntermediates)
{
  std::vector<uint16_t> counts(16384);
  for (size_t i = 0; i < counts.size(); ++i)
    counts[i] = uint16_t(i);
  auto e = MakeEngine();
  const double scales[] = {std::ldexp(1.0, 51),
                           -std::ldexp(1.0, 51),
                           std::ldexp(1.0, 52) + 0.5,
                           262144.75,
                           -262144.75,
                           std::ldexp(1.0, 20),
                           1e300,
                           -0.3};
  ForEachLevel([&] {
    for (double scale : scales) {
      e->signalScale = scale;
      ForEachType<TNumericTypes>([&](auto d) {
        using D = typename decltype(d)::type;
        std::vector<D> out(counts.size());
        qor::reduce::ConvertToScaledSignal(*e, out.data(), counts.data(), nullptr, uint32_t(counts.size()));
        for (size_t i = 0; i < counts.size(); ++i) {
          const D expected = RefStore<D>(RefScaledSignal(*e, uint16_t(i)).value);
          ASSERT_TRUE(SameValue(out[i], expected)) << TypeName<D>() << " scale " << scale << " count " << i;
        }
      });
    }
  });
}

} // namespace
