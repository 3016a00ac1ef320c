// Reads of a frame through the container's scrambled stream (the stored
// bytes made plain: a byte substitution less the position), 2 bytes a pixel
// at 640x512 and 4096x4096, one thread (0) or tbb (1), in each form of the
// descrambling: the element loop, AVX2 (sixteen 16-byte tables) and the byte
// permutes of AVX-512 VBMI where the processor has them; beside memcpy of
// the same bytes, the bandwidth bound. Every form's bytes are checked
// against the plain frame before timing; a mismatch aborts the run.

#include "core/io/MemFile.h"
#include "core/container/ObxStreams.h"
#include "core/pixels/SimdLevel.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qor;

constexpr std::size_t kPixels[] = {640 * 512, 4096 * 4096};

struct SFrame
{
  std::vector<uint8_t> plain;
  std::unique_ptr<CScrambleObxFile> stream;
};

SFrame& Frame(int size)
{
  static std::unique_ptr<SFrame> frames[2];
  if (!frames[size]) {
    auto f = std::make_unique<SFrame>();
    const std::size_t bytes = 2 * kPixels[size];
    f->plain.resize(bytes);
    uint32_t state = 7;
    for (uint8_t& b : f->plain) {
      state = state * 1664525u + 1013904223u;
      b = uint8_t(state >> 24);
    }
    f->stream = std::make_unique<CScrambleObxFile>(std::make_unique<CMemFile>(), 0, int64_t(bytes));
    if (f->stream->Write(f->plain.data(), uint32_t(bytes)) != bytes)
      std::abort();
    frames[size] = std::move(f);
  }
  return *frames[size];
}

// The form: 0 the element loop, 1 AVX2, 2 the byte permutes.
bool SetForm(int form)
{
  simd::SetLevelLimit(form == 0 ? simd::ELevel::None : simd::ELevel::Avx2);
  simd::SetBytePermutesAllowed(form == 2);
  return form == 0 || (form == 1 && simd::GetLevel() == simd::ELevel::Avx2) || (form == 2 && simd::PermutesBytes());
}

void ResetForm()
{
  simd::SetBytePermutesAllowed(true);
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

std::unique_ptr<tbb::global_control> Threads(benchmark::State& state, const std::string& what)
{
  const bool parallel = state.range(2) != 0;
  state.SetLabel(what + (state.range(0) == 0 ? " 640x512" : " 4096x4096") + (parallel ? " tbb" : " 1 thread"));
  return parallel ? nullptr : std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

void Read(SFrame& f, std::vector<uint8_t>& out)
{
  if (f.stream->Seek(0, IFile::SeekBegin) != 0 || f.stream->Read(out.data(), uint32_t(out.size())) != out.size())
    std::abort();
}

void BM_ScrambledRead(benchmark::State& state)
{
  SFrame& f = Frame(int(state.range(0)));
  const int form = int(state.range(1));
  const char* const names[] = {"element loop", "AVX2", "byte permutes"};
  const auto threads = Threads(state, names[form]);
  if (!SetForm(form)) {
    ResetForm();
    state.SkipWithError("this processor lacks the form");
    return;
  }
  std::vector<uint8_t> out(f.plain.size());
  Read(f, out);
  if (out != f.plain) {
    std::fprintf(stderr, "bench_obx: the %s form's bytes differ from the plain frame\n", names[form]);
    std::abort();
  }
  for (auto _ : state) {
    Read(f, out);
    benchmark::DoNotOptimize(out.data());
  }
  ResetForm();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}

void BM_ScrambledRead_Memcpy(benchmark::State& state)
{
  SFrame& f = Frame(int(state.range(0)));
  const auto threads = Threads(state, "memcpy");
  std::vector<uint8_t> out(f.plain.size());
  const std::size_t bands = 64, band = (out.size() + bands - 1) / bands;
  for (auto _ : state) {
    tbb::parallel_for(std::size_t(0), bands, [&](std::size_t b) {
      const std::size_t first = b * band, last = std::min(out.size(), first + band);
      if (first < last)
        std::memcpy(out.data() + first, f.plain.data() + first, last - first);
    });
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(out.size()));
}

void Args(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int form = 0; form < 3; ++form)
      for (int parallel = 0; parallel < 2; ++parallel)
        b->Args({size, form, parallel});
}

void MemcpyArgs(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int parallel = 0; parallel < 2; ++parallel)
      b->Args({size, 0, parallel});
}

} // namespace

BENCHMARK(BM_ScrambledRead)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ScrambledRead_Memcpy)->Apply(MemcpyArgs)->Unit(benchmark::kMicrosecond)->UseRealTime();
