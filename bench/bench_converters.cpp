// The radiometric engines' table fills and the Brenor converter's frames,
// beside their peers:
//
// - table fills: the Brenor engine over 65536 counts (temperature), the
//   Tamberlow range model over 16384 counts (temperature), the Quelta range
//   model over 65536 counts, each beside std::log over as many doubles and
//   cv::log over as many floats (one logarithm per count is the models'
//   floor; the models also evaluate a polynomial, the band rule and, for
//   Brenor, a division). "/tbb": the Tamberlow run as it is (its own
//   tbb::parallel_for), the others split into 4096-count spans on the pool,
//   the peers likewise; one thread: the Tamberlow run inside a one-thread
//   task arena.
// - a Brenor frame of 640x512 and 4096x4096 uint16 counts into Flt32 with
//   flags, the tables rebuilt every iteration (SetRangeMask, then
//   ConvertFrame) and with the tables kept, beside the plain gather loop
//   (the same two lookups per pixel) and memcpy of the same traffic.
//   "/tbb": the frame in 64 K-pixel chunks on the pool.
// - a region: push object parameters, convert 1000 listed pixels, pop (the
//   push rebuilds the tables in reused arrays), beside the pixel conversion
//   alone.
// - the Quelta, Ostrel and Tamberlow converters' table build of one range
//   (65536, 16384, 16384 counts; SetRangeMask, then a frame of no pixels),
//   beside std::log over as many doubles. "/tbb": as the converters run it
//   (their chunks on the pool); one thread: inside a one-thread task arena.
// - their frames of two ranges (a range byte per pixel, every pixel through
//   the tables of its range; Quelta's 65536-entry and Ostrel's 16384-entry
//   tables, kept) beside the plain ranged gather loop, the Brenor frame's
//   peers above and memcpy.

#include "core/convert/BrenorConverter.h"
#include "core/convert/QueltaRangeModel.h"
#include "core/convert/TamberlowRangeModel.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/convert/RadiometricTestSupport.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;

constexpr size_t kSpan = 4096;
constexpr size_t kChunk = 65536;

bool Parallel(const benchmark::State& state)
{
  return state.range(0) != 0;
}

// body(begin, end) over [0, count): at once, or in chunks on the pool.
template <class F>
void Run(bool parallel, size_t count, size_t chunk, F&& body)
{
  if (!parallel) {
    body(size_t(0), count);
    return;
  }
  tbb::parallel_for(
      tbb::blocked_range<size_t>(0, count, chunk),
      [&](const tbb::blocked_range<size_t>& r) { body(r.begin(), r.end()); }, tbb::simple_partitioner());
}

// ---- Models ----

// A Brenor recording and its converter to temperature in Celsius.
struct SBrenor
{
  CReduceObjectSet set;
  CBrenorConverter converter;

  SBrenor()
  {
    GetSourceInfo(set, true);
    auto cal = std::make_shared<CBrenorFactoryCalReduceObject>();
    test::FillBrenorCalibration(*cal);
    set.Add(cal);
    auto op = set.GetObjectParameters(true);
    const SObjectParameterValues s = test::MakeBrenorScene();
    op->emissivity = s.emissivity;
    op->distance = s.distance;
    op->extOpticsTransmission = s.extOpticsTransmission;
    converter.Init(UnitCounts, ETempType::Celsius, &set, UnitTemperatureFactory, ETempType::Celsius);
    Invalidate();
  }

  void Invalidate()
  {
    const bool ranges[] = {true};
    converter.SetRangeMask(&set, ranges, 1);
  }
};

CBrenorEngine BrenorEngine()
{
  const SBrenorCountCalibration counts = test::MakeBrenorCounts();
  const SBrenorPlanckCalibration planck = test::MakeBrenorPlanck();
  const SObjectParameterValues scene = test::MakeBrenorScene();
  CBrenorEngine e;
  e.Reset(&counts, &scene, &planck);
  return e;
}

CTamberlowRangeModel TamberlowModel()
{
  CTamberlowRangeModel m;
  m.SetParameters(test::MakeTamberlowCalibration(3), test::MakeTamberlowScene());
  return m;
}

CQueltaRangeModel QueltaModel()
{
  CQueltaRangeModel m;
  m.SetCalibration(test::MakeQueltaCalibration(3));
  m.SetObjectParameters(0.9f, 290.0f, 0.95f, 295.0f);
  return m;
}

struct STable
{
  std::vector<float> values = std::vector<float>(65536);
  std::vector<uint8_t> flags = std::vector<uint8_t>(65536);
  std::vector<double> logIn = std::vector<double>(65536);
  std::vector<double> logOut = std::vector<double>(65536);
  std::vector<float> logInF = std::vector<float>(65536);

  STable()
  {
    for (size_t i = 0; i < logIn.size(); ++i) {
      logIn[i] = 1.0 + double(i) * 37.5;
      logInF[i] = float(logIn[i]);
    }
  }
};

STable& Table()
{
  static STable table;
  return table;
}

void SetTableCounters(benchmark::State& state, size_t count)
{
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
  state.SetLabel(std::to_string(count) + (Parallel(state) ? "/tbb" : ""));
}

void BM_BrenorTableFill(benchmark::State& state)
{
  const CBrenorEngine e = BrenorEngine();
  STable& t = Table();
  for (auto _ : state) {
    Run(Parallel(state), 65536, kSpan, [&](size_t b, size_t end) {
      e.ConvertRangeToTemperature(uint16_t(b), uint16_t(end - 1), t.values.data() + b, t.flags.data() + b,
                                  ETempType::Celsius);
    });
    benchmark::ClobberMemory();
  }
  SetTableCounters(state, 65536);
}

void BM_TamberlowTableFill(benchmark::State& state)
{
  const CTamberlowRangeModel m = TamberlowModel();
  STable& t = Table();
  tbb::task_arena one(1);
  for (auto _ : state) {
    auto fill = [&] { m.ConvertRangeToTemperature(0, 16383, t.values.data(), t.flags.data(), ETempType::Celsius); };
    if (Parallel(state))
      fill();
    else
      one.execute(fill);
    benchmark::ClobberMemory();
  }
  SetTableCounters(state, 16384);
}

void BM_QueltaTableFill(benchmark::State& state)
{
  const CQueltaRangeModel m = QueltaModel();
  STable& t = Table();
  for (auto _ : state) {
    Run(Parallel(state), 65536, kSpan, [&](size_t b, size_t end) {
      m.CountsToTemperatureTable(uint16_t(b), uint16_t(end - 1), t.values.data() + b, t.flags.data() + b,
                                 ETempType::Celsius);
    });
    benchmark::ClobberMemory();
  }
  SetTableCounters(state, 65536);
}

// range(1): the count of values.
void BM_StdLog(benchmark::State& state)
{
  STable& t = Table();
  const size_t n = size_t(state.range(1));
  for (auto _ : state) {
    Run(Parallel(state), n, kSpan, [&](size_t b, size_t e) {
      for (size_t i = b; i < e; ++i)
        t.logOut[i] = std::log(t.logIn[i]);
    });
    benchmark::ClobberMemory();
  }
  SetTableCounters(state, n);
}

void BM_OpenCvLog(benchmark::State& state)
{
  cv::setNumThreads(0);
  STable& t = Table();
  const size_t n = size_t(state.range(1));
  for (auto _ : state) {
    Run(Parallel(state), n, kSpan, [&](size_t b, size_t e) {
      const cv::Mat in(1, int(e - b), CV_32F, t.logInF.data() + b);
      cv::Mat out(1, int(e - b), CV_32F, t.values.data() + b);
      cv::log(in, out);
    });
    benchmark::ClobberMemory();
  }
  SetTableCounters(state, n);
}

// ---- Frames ----

struct SFrame
{
  std::vector<uint16_t> counts;
  std::vector<float> dst;
  std::vector<uint8_t> flags;
  std::vector<unsigned char> copyFrom, copyTo;
};

constexpr int kSizes[][2] = {{640, 512}, {4096, 4096}};

SFrame& Frame(int sizeIndex)
{
  static std::map<int, SFrame> frames;
  SFrame& f = frames[sizeIndex];
  if (f.counts.empty()) {
    const size_t n = size_t(kSizes[sizeIndex][0]) * size_t(kSizes[sizeIndex][1]);
    f.counts.resize(n);
    f.dst.resize(n);
    f.flags.resize(n);
    f.copyFrom.resize(n * 7 / 2 + 1);
    f.copyTo.resize(n * 7 / 2 + 1);
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> counts(2000, 40000);
    for (uint16_t& c : f.counts)
      c = uint16_t(counts(rng));
  }
  return f;
}

// range(0) parallel, range(1) the frame size.
template <class F>
void FrameBenchmark(benchmark::State& state, F&& body)
{
  SFrame& f = Frame(int(state.range(1)));
  const size_t n = f.counts.size();
  for (auto _ : state) {
    body(f, n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(n) * 7);
  state.SetLabel(std::to_string(kSizes[state.range(1)][0]) + "x" + std::to_string(kSizes[state.range(1)][1]) +
                 (Parallel(state) ? "/tbb" : ""));
}

void ConvertFrameChunks(CBrenorConverter& c, SFrame& f, size_t n, bool parallel)
{
  // A call of no pixels builds the tables; then every chunk only reads them.
  c.ConvertFrame({f.counts.data(), EElementType::UInt16}, {f.dst.data(), EElementType::Flt32}, f.flags.data(), 0);
  Run(parallel, n, kChunk, [&](size_t b, size_t e) {
    c.ConvertFrame({f.counts.data() + b, EElementType::UInt16}, {f.dst.data() + b, EElementType::Flt32},
                   f.flags.data() + b, uint32_t(e - b));
  });
}

void BM_BrenorFrameWithTableBuild(benchmark::State& state)
{
  SBrenor b;
  FrameBenchmark(state, [&](SFrame& f, size_t n) {
    b.Invalidate();
    ConvertFrameChunks(b.converter, f, n, Parallel(state));
  });
}

void BM_BrenorFrame(benchmark::State& state)
{
  SBrenor b;
  FrameBenchmark(state, [&](SFrame& f, size_t n) { ConvertFrameChunks(b.converter, f, n, Parallel(state)); });
}

void BM_PlainGatherWithFlags(benchmark::State& state)
{
  SBrenor b;
  std::vector<uint16_t> one{1};
  std::vector<float> dst(1);
  b.converter.ConvertFrame({one.data(), EElementType::UInt16}, {dst.data(), EElementType::Flt32}, nullptr, 1);
  const float* __restrict values = b.converter.GetValueTable();
  const uint8_t* __restrict flagTable = b.converter.GetFlagTable();
  FrameBenchmark(state, [&](SFrame& f, size_t n) {
    Run(Parallel(state), n, kChunk, [&](size_t begin, size_t end) {
      const uint16_t* __restrict src = f.counts.data();
      float* __restrict out = f.dst.data();
      uint8_t* __restrict flags = f.flags.data();
      for (size_t i = begin; i < end; ++i) {
        out[i] = values[src[i]];
        flags[i] = flagTable[src[i]];
      }
    });
  });
}

// As many bytes read and written as the frame conversions (2 + 4 + 1 per pixel).
void BM_Memcpy(benchmark::State& state)
{
  FrameBenchmark(state, [&](SFrame& f, size_t n) {
    Run(Parallel(state), n, kChunk, [&](size_t b, size_t e) {
      std::memcpy(f.copyTo.data() + b * 7 / 2, f.copyFrom.data() + b * 7 / 2, e * 7 / 2 - b * 7 / 2);
    });
  });
}

// ---- A region ----

const std::vector<uint32_t>& RegionPixels()
{
  static std::vector<uint32_t> list;
  if (list.empty()) {
    for (uint32_t y = 0; list.size() < 1000; ++y)
      for (uint32_t x = 0; x < 32 && list.size() < 1000; ++x)
        list.push_back((y + 100) * 640 + x + 200);
  }
  return list;
}

void BM_BrenorRegionPushConvertPop(benchmark::State& state)
{
  SBrenor b;
  SFrame& f = Frame(0);
  const std::vector<uint32_t>& list = RegionPixels();
  CObjectParametersReduceObject region;
  region.emissivity = 0.6f;
  region.distance = 3.0f;
  for (auto _ : state) {
    b.converter.PushObjectParameters(region);
    b.converter.ConvertPixels({f.counts.data(), EElementType::UInt16}, list.data(), uint32_t(list.size()),
                              {f.dst.data(), EElementType::Flt32}, f.flags.data());
    b.converter.PopObjectParameters();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}

void BM_BrenorRegionPixelsOnly(benchmark::State& state)
{
  SBrenor b;
  SFrame& f = Frame(0);
  const std::vector<uint32_t>& list = RegionPixels();
  for (auto _ : state) {
    b.converter.ConvertPixels({f.counts.data(), EElementType::UInt16}, list.data(), uint32_t(list.size()),
                              {f.dst.data(), EElementType::Flt32}, f.flags.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}

// ---- Quelta, Ostrel, Tamberlow ----

constexpr test::EFamily kFamilies[] = {test::EFamily::Quelta, test::EFamily::Ostrel, test::EFamily::Tamberlow};

// A recording of ranges 0 and 1 of the family and its converter to
// temperature in Celsius.
template <class TConverter>
struct SFamily
{
  std::unique_ptr<CReduceObjectSet> set;
  TConverter converter;

  explicit SFamily(test::EFamily family) : set(test::MakeFamilyRecording(family, {0, 1}, {0, 1}))
  {
    converter.Init(UnitCounts, ETempType::Celsius, set.get(), UnitTemperatureFactory, ETempType::Celsius);
    Invalidate();
  }

  void Invalidate()
  {
    const bool ranges[] = {true, true};
    converter.SetRangeMask(set.get(), ranges, 2);
  }

  // The active range's tables, built now.
  void Build()
  {
    uint16_t none = 0;
    float out = 0;
    converter.ConvertFrame({&none, EElementType::UInt16}, {&out, EElementType::Flt32}, nullptr, 0);
  }
};

template <class TConverter>
void TableBuild(benchmark::State& state, test::EFamily family)
{
  SFamily<TConverter> f(family);
  tbb::task_arena one(1);
  for (auto _ : state) {
    f.Invalidate();
    if (Parallel(state))
      f.Build();
    else
      one.execute([&] { f.Build(); });
    benchmark::ClobberMemory();
  }
  SetTableCounters(state, TConverter::kTableEntries);
}

// range(1): the family.
void BM_FactoryTableBuild(benchmark::State& state)
{
  switch (kFamilies[state.range(1)]) {
  case test::EFamily::Quelta:
    return TableBuild<CQueltaConverter>(state, test::EFamily::Quelta);
  case test::EFamily::Ostrel:
    return TableBuild<COstrelConverter>(state, test::EFamily::Ostrel);
  case test::EFamily::Tamberlow:
    return TableBuild<CTamberlowConverter>(state, test::EFamily::Tamberlow);
  }
}

// Range bytes of a frame: runs of 0 and 1.
const std::vector<uint8_t>& RangeBytes(int sizeIndex)
{
  static std::map<int, std::vector<uint8_t>> maps;
  std::vector<uint8_t>& m = maps[sizeIndex];
  if (m.empty()) {
    m.resize(Frame(sizeIndex).counts.size());
    std::mt19937 rng(7);
    for (size_t i = 0; i < m.size(); ++i)
      m[i] = uint8_t((i / 61 + rng() % 2) % 2);
  }
  return m;
}

template <class TConverter>
void RangedFrame(benchmark::State& state, test::EFamily family)
{
  SFamily<TConverter> c(family);
  const std::vector<uint8_t>& ranges = RangeBytes(int(state.range(1)));
  // A call of no pixels builds the tables; then every chunk only reads them.
  uint16_t none = 0;
  float out = 0;
  c.converter.ConvertFrameRanged({&none, EElementType::UInt16}, ranges.data(), {&out, EElementType::Flt32}, nullptr, 0);
  FrameBenchmark(state, [&](SFrame& f, size_t n) {
    Run(Parallel(state), n, kChunk, [&](size_t b, size_t e) {
      c.converter.ConvertFrameRanged({f.counts.data() + b, EElementType::UInt16}, ranges.data() + b,
                                     {f.dst.data() + b, EElementType::Flt32}, f.flags.data() + b, uint32_t(e - b));
    });
  });
}

void BM_QueltaRangedFrame(benchmark::State& state)
{
  RangedFrame<CQueltaConverter>(state, test::EFamily::Quelta);
}

void BM_OstrelRangedFrame(benchmark::State& state)
{
  RangedFrame<COstrelConverter>(state, test::EFamily::Ostrel);
}

// The same two lookups per pixel through the range byte's tables, clamped
// to the 16384 entries of the Ostrel tables.
void BM_PlainRangedGather(benchmark::State& state)
{
  SFamily<COstrelConverter> c(test::EFamily::Ostrel);
  const std::vector<uint8_t>& ranges = RangeBytes(int(state.range(1)));
  uint16_t none = 0;
  float out = 0;
  c.converter.ConvertFrameRanged({&none, EElementType::UInt16}, ranges.data(), {&out, EElementType::Flt32}, nullptr, 0);
  const float* values[2] = {c.converter.GetValueTable(0), c.converter.GetValueTable(1)};
  const uint8_t* flagTables[2] = {c.converter.GetFlagTable(0), c.converter.GetFlagTable(1)};
  FrameBenchmark(state, [&](SFrame& f, size_t n) {
    Run(Parallel(state), n, kChunk, [&](size_t begin, size_t end) {
      const uint16_t* __restrict src = f.counts.data();
      const uint8_t* __restrict range = ranges.data();
      float* __restrict dst = f.dst.data();
      uint8_t* __restrict flags = f.flags.data();
      for (size_t i = begin; i < end; ++i) {
        const uint32_t k = src[i] < 16383 ? src[i] : 16383;
        dst[i] = values[range[i] & 1][k];
        flags[i] = flagTables[range[i] & 1][k];
      }
    });
  });
}

void FamilyArgs(benchmark::internal::Benchmark* b)
{
  for (int64_t family : {0, 1, 2})
    for (int64_t parallel : {0, 1})
      b->Args({parallel, family});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void TableArgs(benchmark::internal::Benchmark* b)
{
  b->Args({0})->Args({1})->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void LogArgs(benchmark::internal::Benchmark* b)
{
  for (int64_t parallel : {0, 1})
    for (int64_t n : {16384, 65536})
      b->Args({parallel, n});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void FrameArgs(benchmark::internal::Benchmark* b)
{
  for (int64_t size : {0, 1})
    for (int64_t parallel : {0, 1})
      b->Args({parallel, size});
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_BrenorTableFill)->Apply(TableArgs);
BENCHMARK(BM_TamberlowTableFill)->Apply(TableArgs);
BENCHMARK(BM_QueltaTableFill)->Apply(TableArgs);
BENCHMARK(BM_StdLog)->Apply(LogArgs);
BENCHMARK(BM_OpenCvLog)->Apply(LogArgs);
BENCHMARK(BM_BrenorFrameWithTableBuild)->Apply(FrameArgs);
BENCHMARK(BM_BrenorFrame)->Apply(FrameArgs);
BENCHMARK(BM_PlainGatherWithFlags)->Apply(FrameArgs);
BENCHMARK(BM_Memcpy)->Apply(FrameArgs);
BENCHMARK(BM_BrenorRegionPushConvertPop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrenorRegionPixelsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactoryTableBuild)->Apply(FamilyArgs);
BENCHMARK(BM_QueltaRangedFrame)->Apply(FrameArgs);
BENCHMARK(BM_OstrelRangedFrame)->Apply(FrameArgs);
BENCHMARK(BM_PlainRangedGather)->Apply(FrameArgs);
