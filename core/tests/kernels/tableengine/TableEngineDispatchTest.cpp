// The whole-frame dispatch: each of the twelve operations hands each of the
// 100 (output, input) pairs to the kernel member of exactly that pair, and
// does nothing for element types it does not serve.

#include "core/kernels/tableengine/TableEngineDispatch.h"

#include "core/kernels/tableengine/TableEngineKernels.h"
#include "core/tests/kernels/tableengine/TableEngineTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using qor::EElementType;
using qor::ETempType;
using qor::TypedPointer;
using qor::reduce::COstrelEngine;
using namespace qor::test;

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
constexpr EOp kOps[] = {EOp::Signal,      EOp::SignalMultiRange,      EOp::SignalIndexed,      EOp::SignalByTable,
                        EOp::Corrected,   EOp::CorrectedMultiRange,   EOp::CorrectedIndexed,   EOp::CorrectedByTable,
                        EOp::Temperature, EOp::TemperatureMultiRange, EOp::TemperatureIndexed, EOp::TemperatureByTable};

constexpr uint32_t kCount = 37;
constexpr size_t kMapSize = 64;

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

template <class D, class S>
void Direct(EOp op, const SArgs& a, D* out, const S* in, uint8_t* flags, uint32_t n)
{
  using namespace qor::reduce;
  const auto& [one, all, range, index, map, tempType] = a;
  switch (op) {
  case EOp::Signal:
    return ConvertToScaledSignal(one, out, in, flags, n);
  case EOp::SignalMultiRange:
    return ConvertToScaledSignalRangeMap(all, out, in, range, flags, n);
  case EOp::SignalIndexed:
    return ConvertToScaledSignalIndexedRangeMap(all, out, in, index, map, flags, n);
  case EOp::SignalByTable:
    return LookupScaledSignal(one, out, in, flags, n);
  case EOp::Corrected:
    return ConvertToCorrectedSignal(one, out, in, flags, n);
  case EOp::CorrectedMultiRange:
    return ConvertToCorrectedSignalRangeMap(all, out, in, range, flags, n);
  case EOp::CorrectedIndexed:
    return ConvertToCorrectedSignalIndexedRangeMap(all, out, in, index, map, flags, n);
  case EOp::CorrectedByTable:
    return LookupCorrectedSignal(one, out, in, flags, n);
  case EOp::Temperature:
    return CountsToTemperature(one, out, in, flags, n, tempType);
  case EOp::TemperatureMultiRange:
    return CountsToTemperatureByRange(all, out, in, range, flags, n, tempType);
  case EOp::TemperatureIndexed:
    return CountsToTemperatureByMap(all, out, in, index, map, flags, n, tempType);
  case EOp::TemperatureByTable:
    return LookupTemperature(one, out, in, flags, n, tempType);
  }
}

void Dispatch(EOp op, const SFrames& f, TypedPointer out, TypedPointer in, uint8_t* flags, uint32_t n)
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

// Sources whose values read differently in every type: edge values mixed
// with counts of the table's range.
template <class S>
std::vector<S> Sources(std::mt19937_64& rng)
{
  std::vector<S> values = EdgeValues<S>(kCount, rng);
  for (size_t i = 0; i < values.size(); i += 3)
    values[i] = S(rng() % 16000);
  return values;
}

template <class D, class S>
void CheckPair(EOp op, const SFrames& f, std::mt19937_64& rng)
{
  SCOPED_TRACE(TypeName<D>() + " <- " + TypeName<S>());
  const std::vector<S> source = Sources<S>(rng);
  std::vector<D> expected(kCount + 1), got(kCount + 1);
  std::vector<uint8_t> expectedFlags(kCount + 1, 0xEE), flags(kCount + 1, 0xEE);
  std::memset(static_cast<void*>(expected.data()), 0x5A, expected.size() * sizeof(D));
  std::memset(static_cast<void*>(got.data()), 0x5A, got.size() * sizeof(D));
  Direct(op, SArgs(f), expected.data(), source.data(), expectedFlags.data(), kCount);
  Dispatch(op, f, TypedPointer{got.data(), qor::kElementTypeOf<D>},
           TypedPointer{const_cast<S*>(source.data()), qor::kElementTypeOf<S>}, flags.data(), kCount);
  EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(D)), 0);
  EXPECT_EQ(flags, expectedFlags); // the byte past the run untouched in both
}

TEST(TableEngineDispatch, EveryOperationReachesTheMemberOfEachPair)
{
  const SFrames frames;
  for (const EOp op : kOps) {
    SCOPED_TRACE(int(op));
    std::mt19937_64 rng(77 + uint64_t(op));
    ForEachType<TNumericTypes>([&](auto d) {
      ForEachType<TNumericTypes>(
          [&](auto s) { CheckPair<typename decltype(d)::type, typename decltype(s)::type>(op, frames, rng); });
    });
  }
}

TEST(TableEngineDispatch, UnservedTypesAndEmptyRunsWriteNothing)
{
  const SFrames frames;
  std::vector<uint16_t> in(kCount, 1000);
  const EElementType codes[][2] = {{EElementType::RGB24, EElementType::UInt16},
                                   {EElementType::Flt32, EElementType::none},
                                   {EElementType(-1), EElementType::UInt16},
                                   {EElementType::Flt32, EElementType(-1)},
                                   {EElementType::RGBA64, EElementType::RGB48}};
  for (const EOp op : kOps) {
    for (const auto& c : codes) {
      std::vector<double> out(kCount, -2.0);
      std::vector<uint8_t> flags(kCount, 0xEE);
      Dispatch(op, frames, TypedPointer{out.data(), c[0]}, TypedPointer{in.data(), c[1]}, flags.data(), kCount);
      EXPECT_EQ(out, std::vector<double>(kCount, -2.0));
      EXPECT_EQ(flags, std::vector<uint8_t>(kCount, 0xEE));
    }
    std::vector<float> out(kCount, -2.0f);
    std::vector<uint8_t> flags(kCount, 0xEE);
    Dispatch(op, frames, TypedPointer{out.data(), EElementType::Flt32}, TypedPointer{in.data(), EElementType::UInt16},
             flags.data(), 0);
    EXPECT_EQ(out, std::vector<float>(kCount, -2.0f));
    EXPECT_EQ(flags, std::vector<uint8_t>(kCount, 0xEE));
    // Without flags the values are written all the same.
    Dispatch(op, frames, TypedPointer{out.data(), EElementType::Flt32}, TypedPointer{in.data(), EElementType::UInt16},
             nullptr, kCount);
    EXPECT_NE(out[0], -2.0f);
  }
}

TEST(TableEngineDispatch, TableLookupOfSignedAndUnsignedCounts)
{
  const SFrames frames;
  const COstrelEngine& e = frames.engines[0];
  uint16_t counts[] = {0, 1, 16383, 65535};
  float out[4];
  uint8_t flags[4];
  qor::reduce::ConvertFrameToSignalByTable(e, TypedPointer{out, EElementType::Flt32},
                                           TypedPointer{counts, EElementType::UInt16}, flags, 4);
  const size_t expected[] = {0, 1, 16383, 16383};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i], e.signalTable[expected[i]]);
    EXPECT_EQ(flags[i], e.flagTable[expected[i]]);
  }
  // The same bytes as signed counts: 65535 is -1, an invalid count.
  qor::reduce::ConvertFrameToSignalByTable(e, TypedPointer{out, EElementType::Flt32},
                                           TypedPointer{counts, EElementType::Int16}, flags, 4);
  EXPECT_EQ(out[3], e.signalTable[0]);
  EXPECT_EQ(flags[3], e.flagTable[0]);
}

TEST(TableEngineDispatch, ScaleCodesPassThrough)
{
  SFrames frames;
  const COstrelEngine& e = frames.engines[1];
  uint16_t counts[] = {3000, 9000};
  double kelvin[2], other[2], byTable[2];
  frames.tempType = ETempType::Kelvin;
  Dispatch(EOp::Temperature, frames, TypedPointer{kelvin, EElementType::Flt64},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  Dispatch(EOp::TemperatureByTable, frames, TypedPointer{byTable, EElementType::Flt64},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  frames.tempType = ETempType::Error;
  Dispatch(EOp::Temperature, frames, TypedPointer{other, EElementType::Flt64},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  for (size_t i = 0; i < 2; ++i) {
    const double k = RefTemperature(e, RefScaledSignal(e, counts[i]).value, ETempType::Kelvin);
    EXPECT_EQ(kelvin[i], k);
    EXPECT_EQ(other[i], k);
    EXPECT_EQ(byTable[i], double(float(double(e.temperatureTable[counts[i]]) + 273.15)));
    EXPECT_NEAR(byTable[i], k, 1e-3);
  }
}

TEST(TableEngineDispatch, EnginesOfRangeIndexAndPixelList)
{
  SFrames frames;
  uint16_t counts[] = {5000, 5000, 5000, 5000};
  float out[4];
  frames.rangeIndex = {0, 1, 0, 3};
  Dispatch(EOp::SignalMultiRange, frames, TypedPointer{out, EElementType::Flt32},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 4);
  const size_t engines[] = {0, 1, 0, 3};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(out[i], float(RefScaledSignal(frames.engines[engines[i]], 5000).value)) << i;

  // Entries 0 and 1 read the range map at 7 and 2; input and output stay
  // at positions 0 and 1.
  frames.pixelIndex = {7, 2};
  frames.rangeMap.assign(kMapSize, 0);
  frames.rangeMap[7] = 2;
  frames.rangeMap[2] = 3;
  out[2] = -1.0f;
  Dispatch(EOp::SignalIndexed, frames, TypedPointer{out, EElementType::Flt32},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  EXPECT_EQ(out[0], float(RefScaledSignal(frames.engines[2], 5000).value));
  EXPECT_EQ(out[1], float(RefScaledSignal(frames.engines[3], 5000).value));
  EXPECT_EQ(out[2], -1.0f);
}

} // namespace
