// The whole-plane rebuild of a bad-pixel replacement plane
// (BuildBadPixelReplacementMap) beside memcpy of the plane it writes, at a
// 640x512 frame and a 4096x4096 array with 0.1 % and 5 % bad pixels; one
// thread (a oneTBB arena of one) and the oneTBB pool by rows. Each plane is
// checked once against a scalar reference that walks the candidate list
// (eight neighbours, then the ring walks of distance 2 to 20, off the
// outermost rows and columns).
// Args: size, share (0: 0.1 %, 1: 5 %), threads (0: one, 1: oneTBB).
//
// Beside them, the latency of switching the bad-pixel picker on for a
// 1280x1024 recording of eight presets, each with gain, offset and bad-pixel
// maps (0.1 % bad): the list of the pixels bad in any of them, on one
// thread (the document's worker), beside memcpy of the eight records' planes
// (what copying them whole at enable would cost); and one toggle after it,
// which rebuilds the eight replacement planes. Goals: 200 ms and 50 ms.
// The list itself (ListBadPixels over eight maps, 0.1 % bad each) at both
// sizes, one thread and oneTBB by row bands (each band listed apart and the
// rows shifted back), equal to a scalar reference, beside memcpy of the maps.

#include "core/calibration/BadPixelReplacement.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "qorir/calhelpers/BadPixelPickerSession.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SSize
{
  int width;
  int height;
  std::size_t Count() const { return std::size_t(width) * std::size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};
constexpr double kBadShares[] = {0.001, 0.05};
constexpr const char* kShareNames[] = {"0.1%", "5%"};

// The candidate order written out as one list per pixel.
std::vector<uint32_t> ReferencePlane(const std::vector<uint8_t>& map, int w, int h)
{
  std::vector<uint32_t> plane(map.size());
  for (std::size_t i = 0; i < plane.size(); ++i)
    plane[i] = uint32_t(i);
  const auto good = [&](int r, int c) { return r >= 0 && r < h && c >= 0 && c < w && map[std::size_t(r) * w + c] == 0; };
  const auto inner = [&](int r, int c) { return r >= 1 && r <= h - 2 && c >= 1 && c <= w - 2 && good(r, c); };
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if (map[std::size_t(row) * w + col] != 1)
        continue;
      std::vector<std::pair<int, int>> candidates = {{row - 1, col},     {row, col - 1},     {row + 1, col},
                                                     {row, col + 1},     {row - 1, col - 1}, {row - 1, col + 1},
                                                     {row + 1, col - 1}, {row + 1, col + 1}};
      std::size_t neighbours = candidates.size();
      // The ring walk starts at the ring's top-left corner and moves before
      // each test: right 2d + 1, down 2d + 1, left 2d, up 2d - 2 cells.
      for (int d = 2; d <= 20; ++d) {
        for (int c = col - d + 1; c <= col + d + 1; ++c)
          candidates.emplace_back(row - d, c);
        for (int r = row - d + 1; r <= row + d + 1; ++r)
          candidates.emplace_back(r, col + d + 1);
        for (int c = col + d; c >= col - d + 1; --c)
          candidates.emplace_back(row + d + 1, c);
        for (int r = row + d; r >= row - d + 3; --r)
          candidates.emplace_back(r, col - d + 1);
      }
      for (std::size_t k = 0; k < candidates.size(); ++k) {
        const auto [r, c] = candidates[k];
        if (k < neighbours ? good(r, c) : inner(r, c)) {
          plane[std::size_t(row) * w + col] = uint32_t(std::size_t(r) * w + c);
          break;
        }
      }
    }
  }
  return plane;
}

struct SMap
{
  std::vector<uint8_t> map;
  std::vector<uint32_t> reference;
};

SMap& Map(int sizeIndex, int shareIndex)
{
  static std::map<std::pair<int, int>, SMap> all;
  SMap& m = all[{sizeIndex, shareIndex}];
  if (!m.map.empty())
    return m;
  const SSize s = kSizes[sizeIndex];
  std::mt19937 random(7);
  std::bernoulli_distribution bad(kBadShares[shareIndex]);
  m.map.resize(s.Count());
  for (uint8_t& flag : m.map)
    flag = bad(random) ? 1 : 0;
  m.reference = ReferencePlane(m.map, s.width, s.height);
  return m;
}

void Label(benchmark::State& state, std::size_t bytes)
{
  const SSize s = kSizes[state.range(0)];
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height) + " " + kShareNames[state.range(1)] +
                 (state.range(2) != 0 ? " tbb" : " 1 thread"));
}

template <class Body>
void Run(bool pooled, const Body& body)
{
  if (pooled) {
    body();
    return;
  }
  static tbb::task_arena one(1);
  one.execute(body);
}

void BM_BuildBadPixelReplacementMap(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SMap& m = Map(int(state.range(0)), int(state.range(1)));
  std::vector<uint32_t> plane(s.Count());
  for (auto _ : state) {
    Run(state.range(2) != 0, [&] {
      qor::BuildBadPixelReplacementMap(m.map.data(), plane.data(), uint16_t(s.width), uint16_t(s.height));
    });
    benchmark::ClobberMemory();
  }
  if (plane != m.reference)
    state.SkipWithError("plane differs from the scalar reference");
  Label(state, s.Count() * (1 + sizeof(uint32_t)));
}

// memcpy of a replacement plane (4 bytes per pixel read and written).
void BM_MemcpyReplacementPlane(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SMap& m = Map(int(state.range(0)), int(state.range(1)));
  std::vector<uint32_t> plane(s.Count());
  for (auto _ : state) {
    std::memcpy(plane.data(), m.reference.data(), s.Count() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  Label(state, 2 * s.Count() * sizeof(uint32_t));
}

// A 1280x1024 recording's set with eight full correction records.
struct SPickerSet
{
  static constexpr uint16_t kWidth = 1280;
  static constexpr uint16_t kHeight = 1024;
  qor::reduce::CReduceObjectSet set;
  std::size_t planeBytes = 0;

  SPickerSet()
  {
    using qor::reduce::CCorrectionReduceObject;
    auto source = std::make_shared<qor::reduce::CSourceInfoReduceObject>();
    source->width = kWidth;
    source->height = kHeight;
    set.Add(source);
    std::mt19937 random(11);
    std::bernoulli_distribution bad(0.001);
    for (int preset = 0; preset < 8; ++preset) {
      auto record = std::make_shared<CCorrectionReduceObject>();
      record->AllocateMaps(kWidth, kHeight, preset, CCorrectionReduceObject::AllMapFlags);
      record->valid = true;
      for (uint8_t& flag : record->badPixelMap)
        flag = bad(random) ? 1 : 0;
      qor::BuildBadPixelReplacementMap(record->badPixelMap.data(), record->EditReplacementMap().data(), kWidth,
                                       kHeight);
      set.Add(record);
    }
    planeBytes = std::size_t{kWidth} * kHeight * (sizeof(float) + sizeof(int16_t) + 1 + sizeof(uint32_t));
  }
};

void BM_PickerEnable(benchmark::State& state)
{
  static SPickerSet picker;
  std::size_t listed = 0;
  for (auto _ : state) {
    qor::ir::CBadPixelPickerSession session;
    listed = session.Enable(picker.set, -1, 0xFF).size();
    benchmark::DoNotOptimize(listed);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(8 * picker.planeBytes));
  state.SetLabel("1280x1024 x 8 presets, " + std::to_string(listed) + " listed");
}

void BM_PickerToggle(benchmark::State& state)
{
  static SPickerSet picker;
  qor::ir::CBadPixelPickerSession session;
  session.Enable(picker.set, -1, 0xFF);
  bool bad = true;
  for (auto _ : state) {
    session.Toggle(picker.set, 640, 512, bad);
    bad = !bad;
  }
  session.Discard(picker.set);
  state.SetLabel("1280x1024 x 8 presets");
}

void BM_MemcpyPickerPlanes(benchmark::State& state)
{
  static SPickerSet picker;
  std::vector<uint8_t> from(picker.planeBytes, 1);
  std::vector<std::vector<uint8_t>> to(8);
  for (auto _ : state) {
    for (auto& copy : to) {
      copy.assign(from.begin(), from.end());
      benchmark::DoNotOptimize(copy.data());
    }
    benchmark::ClobberMemory();
    for (auto& copy : to)
      std::vector<uint8_t>().swap(copy);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(8 * picker.planeBytes));
  state.SetLabel("1280x1024 x 8 presets");
}

struct SEightMaps
{
  std::vector<std::vector<uint8_t>> maps;
  std::vector<const uint8_t*> pointers;
  std::vector<qor::ir::SBadPixelInfo> reference;
};

SEightMaps& EightMaps(int sizeIndex)
{
  static std::map<int, SEightMaps> all;
  SEightMaps& m = all[sizeIndex];
  if (!m.maps.empty())
    return m;
  const SSize s = kSizes[sizeIndex];
  std::mt19937 random(5);
  std::bernoulli_distribution bad(0.001);
  m.maps.assign(8, std::vector<uint8_t>(s.Count()));
  for (auto& map : m.maps) {
    for (uint8_t& flag : map)
      flag = bad(random) ? 1 : 0;
    m.pointers.push_back(map.data());
  }
  // The scalar reference: pixel by pixel, counting the maps.
  for (std::size_t p = 0; p < s.Count(); ++p) {
    int count = 0;
    for (const auto& map : m.maps)
      count += map[p] != 0 ? 1 : 0;
    if (count != 0)
      m.reference.push_back({int32_t(p % s.width), int32_t(p / s.width), count != 8});
  }
  return m;
}

void BM_ListBadPixels(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SEightMaps& m = EightMaps(int(state.range(0)));
  std::vector<qor::ir::SBadPixelInfo> listed;
  for (auto _ : state) {
    if (state.range(2) == 0) {
      listed = qor::ir::CBadPixelPickerSession::ListBadPixels(m.pointers, uint32_t(s.width), uint32_t(s.height));
    } else {
      constexpr int kBand = 64;
      const int bands = (s.height + kBand - 1) / kBand;
      std::vector<std::vector<qor::ir::SBadPixelInfo>> parts(bands);
      tbb::parallel_for(0, bands, [&](int band) {
        const int first = band * kBand;
        const int rows = std::min(kBand, s.height - first);
        std::vector<const uint8_t*> shifted;
        for (const uint8_t* map : m.pointers)
          shifted.push_back(map + std::size_t(first) * s.width);
        parts[band] = qor::ir::CBadPixelPickerSession::ListBadPixels(shifted, uint32_t(s.width), uint32_t(rows));
        for (auto& info : parts[band])
          info.y += first;
      });
      listed.clear();
      for (const auto& part : parts)
        listed.insert(listed.end(), part.begin(), part.end());
    }
    benchmark::DoNotOptimize(listed.data());
  }
  if (listed != m.reference)
    state.SkipWithError("list differs from the scalar reference");
  Label(state, 8 * s.Count());
}

// memcpy of the eight maps.
void BM_MemcpyEightMaps(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SEightMaps& m = EightMaps(int(state.range(0)));
  std::vector<uint8_t> to(s.Count());
  for (auto _ : state) {
    for (const auto& map : m.maps)
      std::memcpy(to.data(), map.data(), s.Count());
    benchmark::ClobberMemory();
  }
  Label(state, 2 * 8 * s.Count());
}

BENCHMARK(BM_ListBadPixels)->ArgsProduct({{0, 1}, {0}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MemcpyEightMaps)->ArgsProduct({{0, 1}, {0}, {0}})->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PickerEnable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickerToggle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemcpyPickerPlanes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_BuildBadPixelReplacementMap)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_MemcpyReplacementPlane)->ArgsProduct({{0, 1}, {0, 1}, {0}})->Unit(benchmark::kMicrosecond);

} // namespace
