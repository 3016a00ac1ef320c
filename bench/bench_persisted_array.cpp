// The file-backed record array against a plain vector: a sequential pass
// writing then reading every record (the window moves by half its capacity at
// a time), and random access close to the current window.

#include "core/io/PersistedArray.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kRecords = 8u << 20; // 8 Mi one-byte records: 16 windows

void BM_PersistedArraySequential(benchmark::State& state)
{
  qor::TPersistedArray<uint8_t> array;
  for (auto _ : state) {
    for (uint32_t i = 0; i < kRecords; ++i)
      array.At(i) = static_cast<uint8_t>(i);
    uint64_t sum = 0;
    for (uint32_t i = 0; i < kRecords; ++i)
      sum += array.At(i);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRecords * 2);
}
BENCHMARK(BM_PersistedArraySequential)->Unit(benchmark::kMillisecond);

void BM_VectorSequential(benchmark::State& state)
{
  std::vector<uint8_t> vector(kRecords);
  for (auto _ : state) {
    for (uint32_t i = 0; i < kRecords; ++i)
      vector[i] = static_cast<uint8_t>(i);
    uint64_t sum = 0;
    for (uint32_t i = 0; i < kRecords; ++i)
      sum += vector[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRecords * 2);
}
BENCHMARK(BM_VectorSequential)->Unit(benchmark::kMillisecond);

// Frame-table lookups of a player stepping back and forth near its position:
// record size 8 (a 64 Ki-record window), steps of up to +-40000 records. The
// positions are drawn before the timing; both benchmarks visit the same ones.
constexpr uint32_t kNearbyRecords = 1000000;

const std::vector<uint32_t>& NearbyPositions()
{
  static const std::vector<uint32_t> positions = [] {
    std::vector<uint32_t> drawn(1u << 16);
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> step(-40000, 40000);
    int64_t position = kNearbyRecords / 2;
    for (uint32_t& p : drawn) {
      position = std::clamp<int64_t>(position + step(random), 0, kNearbyRecords - 1);
      p = static_cast<uint32_t>(position);
    }
    return drawn;
  }();
  return positions;
}

template <class Array>
void VisitNearby(benchmark::State& state, Array& array)
{
  for (uint32_t i = 0; i < kNearbyRecords; ++i)
    array[i] = i;
  const std::vector<uint32_t>& positions = NearbyPositions();
  std::size_t next = 0;
  for (auto _ : state) {
    uint64_t value = array[positions[next]];
    benchmark::DoNotOptimize(value);
    next = (next + 1) & (positions.size() - 1);
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_PersistedArrayNearbyRandom(benchmark::State& state)
{
  qor::TPersistedArray<uint64_t> array;
  VisitNearby(state, array);
}
BENCHMARK(BM_PersistedArrayNearbyRandom);

void BM_VectorNearbyRandom(benchmark::State& state)
{
  std::vector<uint64_t> array(kNearbyRecords);
  VisitNearby(state, array);
}
BENCHMARK(BM_VectorNearbyRandom);

} // namespace
