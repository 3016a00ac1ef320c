#pragma once

// The twelve whole-frame operations of the dispatch test, its engines and
// frames, and its check of every source into one destination type. The
// check is instantiated per destination type in pairs/, a few types per unit,
// so that no unit compiles all hundred pairs of twelve operations at once;
// its body is in DispatchPairCheckBody.h.

#include "core/kernels/tableengine/TableEngineDispatch.h"

#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace qor::test::dispatchcheck {

enum class EOp
{
  Signal,
  SignalMultiRange,
  SignalIndexed,
  SignalByTable,
  Corrected,
  CorrectedMultiRange,
  CorrectedIndexed,
  CorrectedByTable,
  Temperature,
  TemperatureMultiRange,
  TemperatureIndexed,
  TemperatureByTable,
};
inline constexpr EOp kOps[] = {EOp::Signal,      EOp::SignalMultiRange,      EOp::SignalIndexed,      EOp::SignalByTable,
                        EOp::Corrected,   EOp::CorrectedMultiRange,   EOp::CorrectedIndexed,   EOp::CorrectedByTable,
                        EOp::Temperature, EOp::TemperatureMultiRange, EOp::TemperatureIndexed, EOp::TemperatureByTable};

inline constexpr uint32_t kCount = 37;
inline constexpr size_t kMapSize = 64;

// Four engines that differ in every step, with filled tables.
struct SFrames
{
  std::unique_ptr<COstrelEngine[]> engines = MakeEngines(4);
  std::vector<uint8_t> rangeIndex;
  std::vector<uint32_t> pixelIndex;
  std::vector<uint8_t> rangeMap;
  ETempType tempType = ETempType::Fahrenheit;

  SFrames()
  {
    for (size_t k = 0; k < 4; ++k) {
      COstrelEngine& e = engines[k];
      SetLimits(e, 200.0 + 50.0 * double(k), 9000.0, 100.0, 12000.0 + 1000.0 * double(k));
      e.signalScale = 0.5 + 0.25 * double(k);
      e.signalOffset = 10.0 * double(k);
      e.signalToRadiance = {1e-3 * double(k), 2e-4, 3e-9};
      e.calibration = {500000.0f + 1000.0f * float(k), 1500.0f, 1.0f};
      e.driftModel.TCPModel = int32_t(k % 2);
      e.driftGain = 1.01;
      e.driftOffset = -3.0;
      e.FillTables();
    }
    for (uint32_t i = 0; i < kCount; ++i) {
      rangeIndex.push_back(uint8_t((i * 7) % 4));
      pixelIndex.push_back((i * 13) % kMapSize);
    }
    for (size_t i = 0; i < kMapSize; ++i)
      rangeMap.push_back(uint8_t((i * 5) % 4));
  }
};

// What the operations take besides the buffers.
struct SArgs
{
  const COstrelEngine& one;
  const COstrelEngine* all;
  const uint8_t* range;
  const uint32_t* index;
  const uint8_t* map;
  ETempType tempType;

  explicit SArgs(const SFrames& f)
      : one(f.engines[1]), all(f.engines.get()), range(f.rangeIndex.data()), index(f.pixelIndex.data()),
        map(f.rangeMap.data()), tempType(f.tempType)
  {
  }
};

inline void Dispatch(EOp op, const SFrames& f, TypedPointer out, TypedPointer in, uint8_t* flags, uint32_t n)
{
  using namespace qor::reduce;
  const auto& [one, all, range, index, map, tempType] = SArgs(f);
  switch (op) {
  case EOp::Signal:
    return ConvertFrameToSignal(one, out, in, flags, n);
  case EOp::SignalMultiRange:
    return ConvertFrameToSignalMultiRange(all, out, in, range, flags, n);
  case EOp::SignalIndexed:
    return ConvertFrameToSignalIndexed(all, out, in, index, map, flags, n);
  case EOp::SignalByTable:
    return ConvertFrameToSignalByTable(one, out, in, flags, n);
  case EOp::Corrected:
    return ConvertFrameToCorrectedSignal(one, out, in, flags, n);
  case EOp::CorrectedMultiRange:
    return ConvertFrameToCorrectedSignalMultiRange(all, out, in, range, flags, n);
  case EOp::CorrectedIndexed:
    return ConvertFrameToCorrectedSignalIndexed(all, out, in, index, map, flags, n);
  case EOp::CorrectedByTable:
    return ConvertFrameToCorrectedSignalByTable(one, out, in, flags, n);
  case EOp::Temperature:
    return ConvertFrameToTemperature(one, out, in, flags, n, tempType);
  case EOp::TemperatureMultiRange:
    return ConvertFrameToTemperatureMultiRange(all, out, in, range, flags, n, tempType);
  case EOp::TemperatureIndexed:
    return ConvertFrameToTemperatureIndexed(all, out, in, index, map, flags, n, tempType);
  case EOp::TemperatureByTable:
    return ConvertFrameToTemperatureByTable(one, out, in, flags, n, tempType);
  }
}

// Every source type into D through one operation, in the order of the type
// list, drawing from rng.
template <class D>
void CheckPairsInto(EOp op, const SFrames& f, std::mt19937_64& rng);

} // namespace qor::test::dispatchcheck
