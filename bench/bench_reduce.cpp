// Per-frame costs of the reduce-object spine: the linear set lookup that
// readers and converters do for every frame, and the CRC of a stored record.
// The peer of the lookup is a plain walk over the same number of GUIDs.

#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace qor;
using namespace qor::reduce;

namespace {

// A set of a typical size: the common objects on four streams and the frame
// information of eight presets, the object looked for at the end.
void Fill(CReduceObjectSet& set)
{
  for (uint16_t stream = 0; stream < 4; ++stream) {
    set.GetFOVForStream(stream, true);
    set.GetObjectParametersForStream(stream, true);
    for (uint8_t preset = 0; preset < 8; ++preset)
      set.GetFrameInfoForStream(stream, preset, true);
  }
}

void BM_SetLookupLastObject(benchmark::State& state)
{
  CReduceObjectSet set;
  Fill(set);
  for (auto _ : state)
    benchmark::DoNotOptimize(set.GetFrameInfoForStream(3, 7, false));
  state.counters["objects"] = static_cast<double>(set.GetCount());
}
BENCHMARK(BM_SetLookupLastObject);

void BM_PlainGuidWalk(benchmark::State& state)
{
  CReduceObjectSet set;
  Fill(set);
  std::vector<SGuid> ids;
  for (std::size_t i = 0; i < set.GetCount(); ++i)
    ids.push_back(set.At(i)->GetTypeId());
  const SGuid wanted = CFrameInfoReduceObject::ClassTypeId;
  for (auto _ : state) {
    std::size_t found = 0;
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == wanted)
        found = i;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainGuidWalk);

void BM_FovCrc(benchmark::State& state)
{
  const auto fov = CFOVReduceObject::CreateInstance(CReduceObjectFactory::GetInstance());
  uint32_t crc = 0;
  uint64_t size = 0;
  for (auto _ : state) {
    fov->CalcCrc32(crc, size, 0);
    benchmark::DoNotOptimize(crc);
  }
}
BENCHMARK(BM_FovCrc);

} // namespace
