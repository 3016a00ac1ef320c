/*
 * Checks the kernels of one family against a per-pixel scalar reference, for each source type into
 * one destination type D. CheckPair draws a setup of four engines, range map and indices, then the
 * source, computes the expected values with Reference and runs the kernel twice through Run, with
 * and without a flag array. Run and Reference must agree on the engine each pixel uses. The draws
 * come from one generator in a fixed order, so changing one of them changes the data of the pairs
 * that follow.
 */
#pragma once

// The body of the every-pair check of EveryPairCheck.h, for the units in
// pairs/ only: each instantiates it for its destination types.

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

namespace qor::test::everypair {

// Edge values of the type mixed with counts around the table's range.
template <class S>
std::vector<S> Sources(size_t n, std::mt19937_64& rng)
{
  std::vector<S> values = EdgeValues<S>(n, rng);
  std::uniform_real_distribution<double> counts(-3.0, 17000.0);
  // Even positions are replaced and odd ones keep their edge values. Integral types get the
  // floored count clamped to their range before the cast, since converting a double that is out of
  // range is undefined: 5000.7 becomes 255 for an unsigned byte, and -2.5 becomes 0 for unsigned
  // types. Other types take the count unfloored.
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

inline constexpr size_t kPixels = 777; // three blocks and a tail
inline constexpr size_t kEngines = 4;
// Larger than kPixels, so an index can name a map position that no entry number reaches.
inline constexpr size_t kMapSize = 1000;

struct SSetup
{
  std::unique_ptr<COstrelEngine[]> engines = MakeEngines(kEngines);
  std::vector<uint8_t> rangeMap;    // per pixel, or per map position
  std::vector<uint32_t> pixelIndex; // per entry (indexed forms)
  ETempType tempType = ETempType::Celsius;
};

inline SSetup MakeSetup(EFamily family, std::mt19937_64& rng)
{
  SSetup s;
  for (size_t i = 0; i < kEngines; ++i)
    Randomise(s.engines[i], rng);
  static const int32_t kScales[] = {0, 1, 2, 3, 4, -1};
  s.tempType = ETempType(kScales[rng() % std::size(kScales)]);
  // Runs of one range longer than a block, then mixed ranges.
  const size_t mapSize = EnginesOf(family) == EEngines::Indexed ? kMapSize : kPixels;
  s.rangeMap.resize(mapSize);
  // With four engines, positions 300 to 387 get range 3, since 300 / 97 is 3, then 388 to 484 get
  // range 0, 485 to 581 range 1 and 582 to 599 range 2.
  for (size_t i = 0; i < mapSize; ++i)
    s.rangeMap[i] = i < 300 ? 1 : i < 600 ? uint8_t((i / 97) % kEngines) : uint8_t(rng() % kEngines);
  // Entries: the first run points into the map's run of range 1.
  s.pixelIndex.resize(kPixels);
  // Positions may repeat and come in no order. The families that are not indexed get this list
  // too, though their map ends at 777 entries; neither Run nor Reference follows it for them.
  for (size_t i = 0; i < kPixels; ++i)
    s.pixelIndex[i] = i < 300 ? uint32_t(rng() % 300) : uint32_t(rng() % kMapSize);
  return s;
}

template <class D, class S>
void Run(EFamily family, const SSetup& s, D* out, const S* in, uint8_t* flags)
{
  using namespace qor::reduce;
  // Must be the engine that Reference uses for the families without a range map.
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
    // This lookup stands apart because its entry also goes through the temperature scale; the
    // other two store theirs directly.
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
    // The flag is settled with the scaled signal; correction and temperature change only the
    // value. The value stays in double between the steps, and RefStore converts it once at the
    // end.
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
  // The buffers given to the kernel hold one element more than its count. That element starts as
  // D{} or 0xEE and is checked after the loop.
  std::vector<D> expected(kPixels), flagged(kPixels + 1), plain(kPixels + 1);
  std::vector<uint8_t> expectedFlags(kPixels), flags(kPixels + 1, 0xEE);
  Reference(family, setup, source.data(), expected.data(), expectedFlags.data());
  Run(family, setup, flagged.data(), source.data(), flags.data());
  Run<D, S>(family, setup, plain.data(), source.data(), nullptr);
  int failures = 0;
  // Stops after five bad pixels, so a broken kernel does not report all 777.
  for (size_t i = 0; i < kPixels && failures < 5; ++i) {
    // Lookups pass on whatever byte Randomise put in the flag table, so only computed flags are
    // held to the kernel's own set.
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

template <class D>
void CheckPairsInto(EFamily family, std::mt19937_64& rng)
{
  ForEachType<TNumericTypes>([&](auto s) { CheckPair<D, typename decltype(s)::type>(family, rng); });
}

} // namespace qor::test::everypair
