#pragma once

// The families of the table-engine kernels and the random engines of the
// every-pair test, and its check of every source into one destination type.
// The check is instantiated per destination type in pairs/, a few types per
// unit, so that no unit compiles all hundred pairs of twelve families at once;
// its body is in EveryPairCheckBody.h.

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <cstdint>
#include <random>

namespace qor::test::everypair {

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

inline EEngines EnginesOf(EFamily f)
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

inline bool IsLookup(EFamily f)
{
  return f == EFamily::LookupScaled || f == EFamily::LookupCorrected || f == EFamily::LookupTemperature;
}

// Mostly plausible values, now and then an edge one; the large ones carry
// results to the bounds of the integer destinations (1e15 times a count
// lands between 2^63 and 2^64).
inline double Parameter(std::mt19937_64& rng, double lo, double hi)
{
  static const double kSpecial[] = {kNaN, kInf, -kInf, 0.0,   -0.0,   1e300, -1e300, 5e-324,
                                    1.0,  -1.0, 1e15,  -1e15, 1.5e19, -1e19, 3e9,    -70000.5};
  if (rng() % 10 == 0)
    return kSpecial[rng() % std::size(kSpecial)];
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

inline void Randomise(COstrelEngine& e, std::mt19937_64& rng)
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

// Every source type into D for one family, in the order of the type list,
// drawing from rng.
template <class D>
void CheckPairsInto(EFamily family, std::mt19937_64& rng);

} // namespace qor::test::everypair
