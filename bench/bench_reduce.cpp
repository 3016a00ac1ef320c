// Per-frame costs of the reduce-object spine: the linear set lookup that
// readers and converters do for every frame, and the CRC of a stored record.
// The peer of the lookup is a plain walk doing the same work by hand: the same
// objects in the same order, each with its type, stream and preset copied into
// the walked record, the same matching rule (exact preset, else the last
// object stored for any preset) and the same answer, a shared pointer to the
// typed object.

#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/ReduceObjectSet.h"

#include <benchmark/benchmark.h>

#include <memory>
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

struct SPlainRecord
{
  SGuid typeId;
  uint16_t stream;
  int8_t preset;
  std::shared_ptr<IReduceObject> object;
};

std::shared_ptr<CFrameInfoReduceObject> PlainLookup(const std::vector<SPlainRecord>& records, const SGuid& typeId,
                                                    uint16_t stream, int preset)
{
  const SPlainRecord* fallback = nullptr;
  for (const SPlainRecord& record : records) {
    if (record.stream != stream || record.typeId != typeId)
      continue;
    if (record.preset == preset)
      return std::dynamic_pointer_cast<CFrameInfoReduceObject>(record.object);
    if (record.preset == AnyPreset)
      fallback = &record;
  }
  return fallback != nullptr ? std::dynamic_pointer_cast<CFrameInfoReduceObject>(fallback->object) : nullptr;
}

void BM_PlainRecordWalk(benchmark::State& state)
{
  CReduceObjectSet set;
  Fill(set);
  std::vector<SPlainRecord> records;
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const std::shared_ptr<IReduceObject> object = set.At(i);
    records.push_back({object->GetTypeId(), object->stream, object->preset, object});
  }
  if (PlainLookup(records, CFrameInfoReduceObject::ClassTypeId, 3, 7) != set.GetFrameInfoForStream(3, 7, false)) {
    state.SkipWithError("finds another object than the set");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(PlainLookup(records, CFrameInfoReduceObject::ClassTypeId, 3, 7));
  state.counters["objects"] = static_cast<double>(records.size());
}
BENCHMARK(BM_PlainRecordWalk);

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
