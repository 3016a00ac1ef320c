// Every kernel family, every destination and source type, every packed
// level: the kernels against the scalar reference, bit for bit, on random
// engines (NaN and infinite parameters among them) and sources that favour
// the edges of each type. Arrays are long enough to cross blocks, and the
// range maps hold runs of one range as well as mixed pixels.

#include "core/kernels/tableengine/TableEngineKernels.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"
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

enum class EFamily
{
  Scaled,
  ScaledRangeMap,
  ScaledIndexed,
  Corrected,
  CorrectedRangeMap,
  CorrectedIndexed,
  Temperature,
  TemperatureByRange,
  TemperatureByMap,
  LookupScaled,
  LookupCorrected,
  LookupTemperature,
};

enum class EEngines
{
  One,
  RangeMap,
  Indexed,
};

EEngines EnginesOf(EFamily f)
{
  switch (f) {
  case EFamily::ScaledRangeMap:
  case EFamily::CorrectedRangeMap:
  case EFamily::TemperatureByRange:
    return EEngines::RangeMap;
  case EFamily::ScaledIndexed:
  case EFamily::CorrectedIndexed:
  case EFamily::TemperatureByMap:
    return EEngines::Indexed;
  default:
    return EEngines::One;
  }
}

bool IsLookup(EFamily f)
{
  return f == EFamily::LookupScaled || f == EFamily::LookupCorrected || f == EFamily::LookupTemperature;
}

// Mostly plausible values, now and then an edge one; the large ones carry
// results to the bounds of the integer destinations (1e15 times a count
// lands between 2^63 and 2^64).
double Parameter(std::mt19937_64& rng, double lo, double hi)
{
  static const double kSpecial[] = {kNaN, kInf, -kInf, 0.0,   -0.0,   1e300, -1e300, 5e-324,
                                    1.0,  -1.0, 1e15,  -1e15, 1.5e19, -1e19, 3e9,    -70000.5};
  if (rng() % 10 == 0)
    return kSpecial[rng() % std::size(kSpecial)];
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

void Randomise(COstrelEngine& e, std::mt19937_64& rng)
{
  static const int32_t kDriftModes[] = {0, 1, 1, 2};
  static const int16_t kCountModes[] = {0, 2, 2, 1};
  e.driftModel.TCPModel = kDriftModes[rng() % 4];
  e.driftGain = Parameter(rng, 0.5, 1.5);
  e.driftOffset = Parameter(rng, -100, 100);
  e.countCorrection = {kCountModes[rng() % 4], float(Parameter(rng, 0.5, 2)), float(Parameter(rng, -50, 50))};
  e.limitsEnabled = rng() % 4 != 0;
  e.lowThreshold = Parameter(rng, -2, 2000);
  e.highThreshold = Parameter(rng, 6000, 20000);
  e.minClamp = Parameter(rng, -5, 1000);
  e.maxClamp = Parameter(rng, 4000, 30000);
  e.signalScale = Parameter(rng, -0.1, 2);
  e.signalOffset = Parameter(rng, -500, 500);
  e.signalToRadiance = {Parameter(rng, -100, 100), Parameter(rng, -2, 2), Parameter(rng, -1e-3, 1e-3)};
  e.calibration = {float(Parameter(rng, 1e4, 1e6)), float(Parameter(rng, 1000, 3e5)), float(Parameter(rng, 0.5, 1.5))};
  for (size_t k = 0; k < qor::reduce::kOstrelTableSize; ++k) {
    e.signalTable[k] = float(Parameter(rng, -1e10, 1e10));
    e.correctedSignalTable[k] = float(Parameter(rng, -1e20, 1e20));
    e.temperatureTable[k] = float(Parameter(rng, -300, 3000));
    e.flagTable[k] = uint8_t(rng());
  }
}

// Edge values of the type mixed with counts around the table's range.
template <class S>
std::vector<S> Sources(size_t n, std::mt19937_64& rng)
{
  std::vector<S> values = EdgeValues<S>(n, rng);
  std::uniform_real_distribution<double> counts(-3.0, 17000.0);
  for (size_t i = 0; i < n; i += 2) {
    double c = counts(rng);
    if constexpr (std::is_integral_v<S>)
      c = std::min<double>(std::max<double>(std::floor(c), double(std::numeric_limits<S>::min())),
                           double(std::numeric_limits<S>::max()));
    values[i] = S(c);
  }
  return values;
}

template <class T>
bool SameBits(T a, T b)
{
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

constexpr size_t kPixels = 777; // three blocks and a tail
constexpr size_t kEngines = 4;
constexpr size_t kMapSize = 1000;

struct SSetup
{
  std::unique_ptr<COstrelEngine[]> engines = MakeEngines(kEngines);
  std::vector<uint8_t> rangeMap;    // per pixel, or per map position
  std::vector<uint32_t> pixelIndex; // per entry (indexed forms)
  ETempType tempType = ETempType::Celsius;
};

SSetup MakeSetup(EFamily family, std::mt19937_64& rng)
{
  SSetup s;
  for (size_t i = 0; i < kEngines; ++i)
    Randomise(s.engines[i], rng);
  static const int32_t kScales[] = {0, 1, 2, 3, 4, -1};
  s.tempType = ETempType(kScales[rng() % std::size(kScales)]);
  // Runs of one range longer than a block, then mixed ranges.
  const size_t mapSize = EnginesOf(family) == EEngines::Indexed ? kMapSize : kPixels;
  s.rangeMap.resize(mapSize);
  for (size_t i = 0; i < mapSize; ++i)
    s.rangeMap[i] = i < 300 ? 1 : i < 600 ? uint8_t((i / 97) % kEngines) : uint8_t(rng() % kEngines);
  // Entries: the first run points into the map's run of range 1.
  s.pixelIndex.resize(kPixels);
  for (size_t i = 0; i < kPixels; ++i)
    s.pixelIndex[i] = i < 300 ? uint32_t(rng() % 300) : uint32_t(rng() % kMapSize);
  return s;
}

template <class D, class S>
void Run(EFamily family, const SSetup& s, D* out, const S* in, uint8_t* flags)
{
  using namespace qor::reduce;
  const COstrelEngine& one = s.engines[2];
  const COstrelEngine* all = s.engines.get();
  const uint8_t* map = s.rangeMap.data();
  const uint32_t* index = s.pixelIndex.data();
  const auto n = uint32_t(kPixels);
  switch (family) {
  case EFamily::Scaled:
    return ConvertToScaledSignal(one, out, in, flags, n);
  case EFamily::ScaledRangeMap:
    return ConvertToScaledSignalRangeMap(all, out, in, map, flags, n);
  case EFamily::ScaledIndexed:
    return ConvertToScaledSignalIndexedRangeMap(all, out, in, index, map, flags, n);
  case EFamily::Corrected:
    return ConvertToCorrectedSignal(one, out, in, flags, n);
  case EFamily::CorrectedRangeMap:
    return ConvertToCorrectedSignalRangeMap(all, out, in, map, flags, n);
  case EFamily::CorrectedIndexed:
    return ConvertToCorrectedSignalIndexedRangeMap(all, out, in, index, map, flags, n);
  case EFamily::Temperature:
    return CountsToTemperature(one, out, in, flags, n, s.tempType);
  case EFamily::TemperatureByRange:
    return CountsToTemperatureByRange(all, out, in, map, flags, n, s.tempType);
  case EFamily::TemperatureByMap:
    return CountsToTemperatureByMap(all, out, in, index, map, flags, n, s.tempType);
  case EFamily::LookupScaled:
    return LookupScaledSignal(one, out, in, flags, n);
  case EFamily::LookupCorrected:
    return LookupCorrectedSignal(one, out, in, flags, n);
  case EFamily::LookupTemperature:
    return LookupTemperature(one, out, in, flags, n, s.tempType);
  }
}

template <class D, class S>
void Reference(EFamily family, const SSetup& s, const S* in, D* out, uint8_t* flags)
{
  for (size_t i = 0; i < kPixels; ++i) {
    const uint16_t k = RefTableIndex(in[i]);
    const COstrelEngine* e = &s.engines[2];
    if (EnginesOf(family) == EEngines::RangeMap)
      e = &s.engines[s.rangeMap[i]];
    else if (EnginesOf(family) == EEngines::Indexed)
      e = &s.engines[s.rangeMap[s.pixelIndex[i]]];
    if (family == EFamily::LookupTemperature) {
      out[i] = RefLookupTemperature<D>(e->temperatureTable[k], s.tempType);
      flags[i] = e->flagTable[k];
      continue;
    }
    if (IsLookup(family)) {
      const auto& table = family == EFamily::LookupScaled ? e->signalTable : e->correctedSignalTable;
      out[i] = RefStoreEntry<D>(table[k]);
      flags[i] = e->flagTable[k];
      continue;
    }
    const SRefPixel p = RefScaledSignal(*e, k);
    double v = p.value;
    if (family == EFamily::Corrected || family == EFamily::CorrectedRangeMap || family == EFamily::CorrectedIndexed)
      v = RefCorrected(*e, v);
    else if (family == EFamily::Temperature || family == EFamily::TemperatureByRange ||
             family == EFamily::TemperatureByMap)
      v = RefTemperature(*e, v, s.tempType);
    out[i] = RefStore<D>(v);
    flags[i] = p.flag;
  }
}

template <class D, class S>
void CheckPair(EFamily family, std::mt19937_64& rng)
{
  SCOPED_TRACE(TypeName<D>() + " <- " + TypeName<S>());
  const SSetup setup = MakeSetup(family, rng);
  const std::vector<S> source = Sources<S>(kPixels, rng);
  std::vector<D> expected(kPixels), flagged(kPixels + 1), plain(kPixels + 1);
  std::vector<uint8_t> expectedFlags(kPixels), flags(kPixels + 1, 0xEE);
  Reference(family, setup, source.data(), expected.data(), expectedFlags.data());
  Run(family, setup, flagged.data(), source.data(), flags.data());
  Run<D, S>(family, setup, plain.data(), source.data(), nullptr);
  int failures = 0;
  for (size_t i = 0; i < kPixels && failures < 5; ++i) {
    bool ok = SameValue(flagged[i], expected[i]) && SameValue(plain[i], expected[i]) && flags[i] == expectedFlags[i] &&
              (IsLookup(family) || IsKernelFlag(flags[i]));
    // A computed NaN is the one quiet NaN, whatever the operations made.
    if constexpr (std::is_floating_point_v<D>) {
      if (!IsLookup(family) && std::isnan(flagged[i]))
        ok = ok && SameBits(flagged[i], std::numeric_limits<D>::quiet_NaN());
    }
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "pixel " << i << " source " << double(source[i]) << ": got " << double(flagged[i]) << " / "
                    << double(plain[i]) << " flag " << int(flags[i]) << ", expected " << double(expected[i]) << " flag "
                    << int(expectedFlags[i]);
    }
  }
  // Nothing beyond count.
  EXPECT_EQ(flags[kPixels], 0xEE);
  EXPECT_TRUE(SameValue(flagged[kPixels], D{}));
}

class TableEngineEveryPair : public AllSimdLevels, public ::testing::WithParamInterface<EFamily>
{
};

TEST_P(TableEngineEveryPair, MatchesTheReferenceAtEveryLevel)
{
  ForEachLevel([&] {
    std::mt19937_64 rng(1234 + uint64_t(GetParam()));
    ForEachType<TNumericTypes>([&](auto d) {
      ForEachType<TNumericTypes>(
          [&](auto s) { CheckPair<typename decltype(d)::type, typename decltype(s)::type>(GetParam(), rng); });
    });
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
