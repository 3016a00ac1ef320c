// The whole-frame dispatch: each of the twelve operations hands each of the
// 100 (output, input) pairs to the kernel member of exactly that pair, and
// does nothing for element types it does not serve.

#include "core/kernels/tableengine/TableEngineDispatch.h"

#include "core/tests/kernels/tableengine/DispatchPairCheck.h"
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
using namespace qor::test::dispatchcheck;

// The operations form the outer loop and the destination types the inner one. The generator is
// therefore shared by all destinations of one operation and starts afresh for the next.
TEST(TableEngineDispatch, EveryOperationReachesTheMemberOfEachPair)
{
  const SFrames frames;
  for (const EOp op : kOps) {
    SCOPED_TRACE(int(op));
    // The seed depends on the operation alone, so the random data repeat from run to run and do
    // not shift with what earlier operations consumed.
    std::mt19937_64 rng(77 + uint64_t(op));
    // The pairs by destination, each destination's check in a unit of pairs/.
    ForEachType<TNumericTypes>([&](auto d) { CheckPairsInto<typename decltype(d)::type>(op, frames, rng); });
  }
}

TEST(TableEngineDispatch, UnservedTypesAndEmptyRunsWriteNothing)
{
  const SFrames frames;
  std::vector<uint16_t> in(kCount, 1000);
  // The rows put the unserved type on the destination side, on the source side and on both. The
  // casts of -1 are codes below the enumeration, which a lookup by code must reject before using
  // them as an index.
  const EElementType codes[][2] = {{EElementType::RGB24, EElementType::UInt16},
                                   {EElementType::Flt32, EElementType::none},
                                   {EElementType(-1), EElementType::UInt16},
                                   {EElementType::Flt32, EElementType(-1)},
                                   {EElementType::RGBA64, EElementType::RGB48}};
  for (const EOp op : kOps) {
    for (const auto& c : codes) {
      // Eight bytes per element leave room for a mistaken Flt32 write, which would then show up as
      // a changed value instead of running past the buffer.
      std::vector<double> out(kCount, -2.0);
      std::vector<uint8_t> flags(kCount, 0xEE);
      Dispatch(op, frames, TypedPointer{out.data(), c[0]}, TypedPointer{in.data(), c[1]}, flags.data(), kCount);
      EXPECT_EQ(out, std::vector<double>(kCount, -2.0));
      EXPECT_EQ(flags, std::vector<uint8_t>(kCount, 0xEE));
    }
    // Here the pair is served, so only the count of 0 keeps the fill values in place.
    std::vector<float> out(kCount, -2.0f);
    std::vector<uint8_t> flags(kCount, 0xEE);
    Dispatch(op, frames, TypedPointer{out.data(), EElementType::Flt32}, TypedPointer{in.data(), EElementType::UInt16},
             flags.data(), 0);
    EXPECT_EQ(out, std::vector<float>(kCount, -2.0f));
    EXPECT_EQ(flags, std::vector<uint8_t>(kCount, 0xEE));
    // Without flags the values are written all the same.
    Dispatch(op, frames, TypedPointer{out.data(), EElementType::Flt32}, TypedPointer{in.data(), EElementType::UInt16},
             nullptr, kCount);
    // This shows that a write took place, not that the value is right.
    EXPECT_NE(out[0], -2.0f);
  }
}

TEST(TableEngineDispatch, TableLookupOfSignedAndUnsignedCounts)
{
  const SFrames frames;
  const COstrelEngine& e = frames.engines[0];
  // 16383 is the last table index, and 65535 lies beyond it and is held there, so the last two
  // counts must read the same entry.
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
  // A negative count reads entry 0, the one a count of 0 reads, in both the value table and the
  // flag table.
  EXPECT_EQ(out[3], e.signalTable[0]);
  EXPECT_EQ(flags[3], e.flagTable[0]);
}

TEST(TableEngineDispatch, ScaleCodesPassThrough)
{
  SFrames frames;
  // The expectations are computed from engine 1, so both operations must pick that engine out of
  // the frames as they are built.
  const COstrelEngine& e = frames.engines[1];
  uint16_t counts[] = {3000, 9000};
  double kelvin[2], other[2], byTable[2];
  frames.tempType = ETempType::Kelvin;
  Dispatch(EOp::Temperature, frames, TypedPointer{kelvin, EElementType::Flt64},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  Dispatch(EOp::TemperatureByTable, frames, TypedPointer{byTable, EElementType::Flt64},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  // This code is none of the four scales, and the kernel falls back to kelvin for it. The dispatch
  // has to hand it on unchanged instead of rejecting it.
  frames.tempType = ETempType::Error;
  Dispatch(EOp::Temperature, frames, TypedPointer{other, EElementType::Flt64},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  for (size_t i = 0; i < 2; ++i) {
    // Both counts lie between 1 and 16382, so each is its own table index and can go to the
    // reference directly.
    const double k = RefTemperature(e, RefScaledSignal(e, counts[i]).value, ETempType::Kelvin);
    EXPECT_EQ(kelvin[i], k);
    EXPECT_EQ(other[i], k);
    // The table holds Celsius in single precision. The lookup adds 273.15 in double and rounds
    // once more to single, even for a double destination.
    EXPECT_EQ(byTable[i], double(float(double(e.temperatureTable[counts[i]]) + 273.15)));
    // The two ways differ only by that rounding: singles between 256 and 512 lie about 3e-5 apart.
    EXPECT_NEAR(byTable[i], k, 1e-3);
  }
}

TEST(TableEngineDispatch, EnginesOfRangeIndexAndPixelList)
{
  SFrames frames;
  // Equal counts make the engine the only source of a difference between the outputs.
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
  // The rest of the map stays 0, so a kernel that read it at positions 0 and 1 instead of 7 and 2
  // would compute with engine 0 and fail.
  frames.rangeMap.assign(kMapSize, 0);
  frames.rangeMap[7] = 2;
  frames.rangeMap[2] = 3;
  // The third element lies beyond the run of two and must keep this value.
  out[2] = -1.0f;
  Dispatch(EOp::SignalIndexed, frames, TypedPointer{out, EElementType::Flt32},
           TypedPointer{counts, EElementType::UInt16}, nullptr, 2);
  EXPECT_EQ(out[0], float(RefScaledSignal(frames.engines[2], 5000).value));
  EXPECT_EQ(out[1], float(RefScaledSignal(frames.engines[3], 5000).value));
  EXPECT_EQ(out[2], -1.0f);
}

} // namespace
