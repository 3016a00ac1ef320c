/*
 * Runs the table lookups behind four typed entries: each hands its pointers and a small lambda to
 * RunEntry, which checks them, finds the kernel number of the element type pair and calls the
 * lambda slice by slice. The lambda picks the kernel from its family's table and moves the index
 * list or range bytes along with the slice. State that outlives a call is the sentinel tables, one
 * parallel choice per entry and the setting for packed gathers, which is settled by a timing run
 * unless SetPackedGathers fixes it.
 */
#include "core/kernels/lookup/LookupKernels.h"

#include "core/kernels/lookup/LookupBody.h"
#include "core/kernels/lookup/LookupEntry.h"
#include "core/pixels/ElementPairTable.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/ParallelChoice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>
#include <limits>
#include <utility>

namespace qor::reduce {

const float* GetSentinelValueLut()
{
  // The lambda runs once, under the language's thread-safe initialisation of local statics, so
  // concurrent first callers wait and none sees a half-filled table. The array has static storage,
  // so the pointer can be kept in long-lived SRangeLuts objects.
  static const std::array<float, kLookupTableEntries>* const table = [] {
    static std::array<float, kLookupTableEntries> values;
    values.fill(std::numeric_limits<float>::quiet_NaN());
    return &values;
  }();
  return table->data();
}

const uint8_t* GetSentinelFlagLut()
{
  static const std::array<uint8_t, kLookupTableEntries>* const table = [] {
    static std::array<uint8_t, kLookupTableEntries> flags;
    flags.fill(kSentinelFlag);
    return &flags;
  }();
  return table->data();
}

SRangeLuts::SRangeLuts()
{
  values.fill(GetSentinelValueLut());
  flags.fill(GetSentinelFlagLut());
}

void SRangeLuts::Set(uint8_t range, const float* valueLut, const uint8_t* flagLut)
{
  // Half a pair counts as none: a value table with a null flag table puts the sentinel in both
  // slots. This way a range cannot mix real values with sentinel flags, and no slot becomes null,
  // which the ranged entries rely on.
  const bool complete = valueLut != nullptr && flagLut != nullptr;
  values[range] = complete ? valueLut : GetSentinelValueLut();
  flags[range] = complete ? flagLut : GetSentinelFlagLut();
}

namespace {

// Holds an EPackedGathers as its integer. Relaxed order is enough, since the number guards no
// other data and both paths give the same bytes whichever setting a thread sees.
std::atomic<int32_t> gPackedGathers{int32_t(EPackedGathers::Measured)};

// The shortest of a few timings of `run`, in nanoseconds.
template <class F>
int64_t ShortestNs(F&& run)
{
  // Interruptions and cold caches only lengthen a run, so the minimum of the five is the steadiest
  // figure to compare.
  int64_t best = std::numeric_limits<int64_t>::max();
  for (int repeat = 0; repeat < 5; ++repeat) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto stop = std::chrono::steady_clock::now();
    best = std::min<int64_t>(best, std::chrono::duration_cast<std::chrono::nanoseconds>(stop - start).count());
  }
  return best;
}

// Both paths over the same 32 K uint16 pixels spread over a whole table, with
// flags (the common member); the packed path must win by a tenth.
bool MeasurePackedGathers()
{
  // FrameAvx2 must not run on a processor without AVX2, so this test comes before any timing.
  if (simd::GetSupportedLevel() != simd::ELevel::Avx2)
    return false;
  constexpr size_t kCount = 32768;
  std::vector<uint16_t> src(kCount);
  uint32_t state = 12345u;
  for (uint16_t& v : src) {
    // A linear congruential generator with a fixed seed gives the same scattered pixels in each
    // process. The upper half of the state is used because the low bits of such a generator repeat
    // after short periods.
    state = state * 1664525u + 1013904223u;
    v = static_cast<uint16_t>(state >> 16);
  }
  std::vector<float> values(kLookupTableEntries);
  std::vector<uint8_t> flags(kLookupTableEntries);
  for (size_t k = 0; k < values.size(); ++k) {
    values[k] = float(k) * 0.5f;
    flags[k] = uint8_t(k & 3);
  }
  std::vector<float> dst(kCount);
  std::vector<uint8_t> dstFlags(kCount);
  // The full index range keeps the clamp from narrowing the spread, so lookups reach across all
  // 65536 entries.
  const lookup::SLimits limits = lookup::MakeLimits(0, 65535);
  const lookup::STables tables{values.data(), flags.data(), nullptr, nullptr};
  const int64_t packed = ShortestNs([&] {
    lookup::FrameAvx2<uint16_t, float, true>(src.data(), dst.data(), dstFlags.data(), kCount, values.data(),
                                             flags.data(), limits);
  });
  const int64_t element = ShortestNs([&] {
    lookup::ElementLoop<uint16_t, float, false, false, true>(src.data(), nullptr, dst.data(), dstFlags.data(),
                                                             nullptr, 0, kCount, tables, limits);
  });
  // Integer form of packed < 0.9 * element: 80 ns against 100 ns gives 800 < 900 and packed wins,
  // 95 ns gives 950 and the element loop stays.
  return packed * 10 < element * 9;
}

} // namespace

void SetPackedGathers(EPackedGathers choice) noexcept
{
  gPackedGathers.store(int32_t(choice), std::memory_order_relaxed);
}

bool PackedGathersMeasuredFaster() noexcept
{
  // A function static, so the timing is done on the first call and its answer kept; later changes
  // of the setting do not repeat it.
  static const bool faster = MeasurePackedGathers();
  return faster;
}

bool PackedGathersChosen() noexcept
{
  switch (EPackedGathers(gPackedGathers.load(std::memory_order_relaxed))) {
  case EPackedGathers::Always:
    return true;
  case EPackedGathers::Never:
    return false;
  case EPackedGathers::Measured:
    break;
  }
  return PackedGathersMeasuredFaster();
}

namespace {

// The checks every typed entry makes before anything runs, then the call in
// slices the kernels take (counts above INT32_MAX): run(source, destination,
// flags, first output, count) with the pointers moved to the slice (the
// source only when contiguous; a gathered source is read through the list).
template <class F>
bool RunEntry(CParallelChoice& choice, const TypedPointer& src, const TypedPointer& dst, uint8_t* flags,
              uint32_t count, bool contiguous, bool haveInputs, const uint8_t* flagLut, F&& run)
{
  // The order of the checks decides the answer: an unsupported type pair is refused even for a
  // count of 0, while a count of 0 succeeds before the pointers are looked at, so they may be null
  // then.
  std::size_t member = 0;
  if (!GetLookupMember(src.type, dst.type, member))
    return false;
  if (count == 0)
    return true;
  if (src.data == nullptr || dst.data == nullptr || !haveInputs || (flags != nullptr && flagLut == nullptr))
    return false;
  const size_t srcSize = contiguous ? size_t(GetElementSize(src.type)) : 0;
  const size_t dstSize = size_t(GetElementSize(dst.type));
  // Every element is looked up alone, so the slices may run in any order and
  // on any thread: slices of kSlice elements (a multiple of every vector
  // width, so each slice but the last runs the kernels' packed body whole),
  // over the pool where that measures faster.
  constexpr uint32_t kSlice = uint32_t(1) << 14;
  const auto slice = [&](uint64_t first, uint64_t last) {
    const uint32_t begin = uint32_t(first * kSlice);
    // The product needs 64 bits: for a count of 4294967295 there are 262144 slices, and 262144 *
    // 16384 is 2^32, which would wrap to 0 in 32 bits before the minimum is taken.
    const uint32_t end = uint32_t(std::min<uint64_t>(count, last * kSlice));
    // One call may cover several slices, so the range is cut again and each kernel count fits an
    // int32_t. A count of 40000 runs as 16384, 16384 and 7232 elements.
    for (uint32_t done = begin; done < end;) {
      const uint32_t n = std::min(end - done, kSlice);
      run(member, static_cast<const unsigned char*>(src.data) + done * srcSize,
          static_cast<unsigned char*>(dst.data) + done * dstSize, flags == nullptr ? nullptr : flags + done, done,
          static_cast<int32_t>(n));
      done += n;
    }
  };
  const uint64_t slices = (uint64_t(count) + kSlice - 1) / kSlice;
  choice.Run(slices, count, slice);
  return true;
}

} // namespace

// The members are defined by the units in pairs/.
constinit const std::array<LookupFrameKernel, kLookupMembers> LookupFrameKernels =
    MakeElementPairTable<LookupFrameKernel>([]<class S, class D>() { return &ConvertByLut<S, D>; });
constinit const std::array<LookupPixelsKernel, kLookupMembers> LookupPixelsKernels =
    MakeElementPairTable<LookupPixelsKernel>([]<class S, class D>() { return &ConvertGatherByLut<S, D>; });
constinit const std::array<LookupFrameRangedKernel, kLookupMembers> LookupFrameRangedKernels =
    MakeElementPairTable<LookupFrameRangedKernel>([]<class S, class D>() { return &ConvertByRangeLut<S, D>; });
constinit const std::array<LookupPixelsRangedKernel, kLookupMembers> LookupPixelsRangedKernels =
    MakeElementPairTable<LookupPixelsRangedKernel>([]<class S, class D>() { return &ConvertGatherByRangeLut<S, D>; });

bool GetLookupMember(EElementType src, EElementType dst, std::size_t& member)
{
  return GetElementPairMember(src, dst, member);
}

bool LookupFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count, const float* valueLut,
                 const uint8_t* flagLut, uint16_t lo, uint16_t hi)
{
  // One object per entry, shared by its calls whatever their element types.
  static CParallelChoice choice;
  return RunEntry(choice, src, dst, flags, count, true, valueLut != nullptr, flagLut,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t, int32_t n) {
                    LookupFrameKernels[member](s, d, f, n, valueLut, flagLut, lo, hi);
                  });
}

bool LookupPixels(TypedPointer src, TypedPointer dst, uint8_t* flags, const uint32_t* indexList, uint32_t count,
                  const float* valueLut, const uint8_t* flagLut, uint16_t lo, uint16_t hi)
{
  static CParallelChoice choice;
  return RunEntry(choice, src, dst, flags, count, false, valueLut != nullptr && indexList != nullptr, flagLut,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t done, int32_t n) {
                    LookupPixelsKernels[member](s, d, f, indexList + done, n, valueLut, flagLut, lo, hi);
                  });
}

bool LookupFrameRanged(TypedPointer src, const uint8_t* rangeIndex, TypedPointer dst, uint8_t* flags, uint32_t count,
                       const SRangeLuts& luts, uint16_t lo, uint16_t hi)
{
  // Every slot of the table arrays holds a pair.
  static CParallelChoice choice;
  // The flags pointer stands in for the flag table, so RunEntry's test for a missing table cannot
  // fail here; the tables come from luts, whose slots start at the sentinel pair.
  return RunEntry(choice, src, dst, flags, count, true, rangeIndex != nullptr, flags,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t done, int32_t n) {
                    LookupFrameRangedKernels[member](s, rangeIndex + done, d, f, n, luts.values, luts.flags, lo, hi);
                  });
}

bool LookupPixelsRanged(TypedPointer src, const uint8_t* rangeIndex, TypedPointer dst, uint8_t* flags,
                        const uint32_t* indexList, uint32_t count, const SRangeLuts& luts, uint16_t lo, uint16_t hi)
{
  static CParallelChoice choice;
  return RunEntry(choice, src, dst, flags, count, false, rangeIndex != nullptr && indexList != nullptr, flags,
                  [&](size_t member, const void* s, void* d, uint8_t* f, size_t done, int32_t n) {
                    // Only the index list moves with the slice. The range bytes are addressed by
                    // frame position, as the source is, so shifting rangeIndex by done would pair
                    // pixels with the wrong ranges.
                    LookupPixelsRangedKernels[member](s, rangeIndex, d, f, indexList + done, n, luts.values, luts.flags,
                                                      lo, hi);
                  });
}

} // namespace qor::reduce
