/*
 * Combines infrared frames pixel by pixel: running averages, differences against a scaled mean,
 * extremes, subtraction, shifts by the minimum, and sums. A public function splits the pixels into
 * blocks or fixed parts, fills a small body struct with pointers and a range, and hands it to
 * RunPacked, which picks the AVX2, SSE2 or scalar path. A body's Packed handles whole vectors,
 * then moves begin forward and lets Elements finish the tail. The ring functions keep a sum per
 * pixel between calls, so the caller's sum, ring and count must agree.
 */
#include "core/kernels/temporal/TemporalKernels.h"

#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

// Vectors pass only between forced-inline helpers of this file.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::ir {

namespace {

using simd::TVec;

// Blocks of the element-wise passes: enough work to be worth a task, small
// enough to spread a 640 x 512 frame over the pool.
constexpr uint64_t kBlock = 16384;

// Blocks run concurrently and in no set order, so a body may write only to its own [b, e). The
// call returns after the last block is done; with n = 0 the body does not run. A frame of 640 x
// 512 is 327680 pixels, or 20 times kBlock.
template <class F>
void ForBlocks(uint64_t n, F&& body)
{
  tbb::parallel_for(tbb::blocked_range<uint64_t>(0, n, kBlock),
                    [&](const tbb::blocked_range<uint64_t>& r) { body(r.begin(), r.end()); });
}

// Calls the body once for each part number. Results are stored by part number and combined in that
// order afterwards, so which thread ran which part has no influence on them.
template <class F>
void ForParts(F&& body)
{
  tbb::parallel_for(0, kSumParts, [&](int k) { body(k); });
}

bool UseAvx2()
{
  return simd::GetLevel() >= simd::ELevel::Avx2;
}

bool UseSse2()
{
  return simd::GetLevel() >= simd::ELevel::Sse2;
}

// Runs body.template operator()<Isa>() at the processor's packed level, or
// body.Elements() without one. The bodies carry pointers only, so that no
// vector crosses into or out of the functions compiled for AVX2.
// The body runs as a local copy: the pixel stores cannot then alias its
// fields, which stay in registers.
template <class Body>
QOR_TARGET_AVX2 QOR_FLATTEN void RunAvx2(Body& body)
{
  Body local = body;
  local.template Packed<simd::SIsaAvx2>();
  // Copying back returns the results held in fields, such as a sum, a minimum or the notFinite
  // flag. It also returns the advanced begin, so a body that is run again needs its range set
  // anew.
  body = local;
}

template <class Body>
QOR_FLATTEN void RunSse2(Body& body)
{
  Body local = body;
  local.template Packed<simd::SIsaSse2>();
  body = local;
}

template <class Body>
void RunPacked(Body& body)
{
  if (UseAvx2()) {
    RunAvx2(body);
  } else if (UseSse2()) {
    RunSse2(body);
  } else {
    Body local = body;
    local.Elements();
    body = local;
  }
}

// ---- Exact floor division of the uint16 sums ----

// The high halves of the 32 x 32-bit products of the lanes with one factor;
// vectors pass by reference into the instructions, which only functions
// compiled for them reach.
struct SMulHigh
{
  // The multiply instruction takes only the even 32-bit lanes and yields 64-bit products. The even
  // products are shifted down, which puts their high halves in the even lanes; the odd lanes are
  // shifted down before multiplying, so their high halves already sit in the odd lanes and only
  // need the mask.
  static inline void Of(const TVec<uint32_t, 4>& s, uint32_t factor, TVec<uint32_t, 4>& r)
  {
    const __m128i v = __builtin_bit_cast(__m128i, s);
    const __m128i f = _mm_set1_epi32(int32_t(factor));
    const __m128i even = _mm_srli_epi64(_mm_mul_epu32(v, f), 32);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(v, 32), f);
    const __m128i high = _mm_set1_epi64x(int64_t(0xFFFFFFFF00000000ull));
    r = __builtin_bit_cast(TVec<uint32_t, 4>, _mm_or_si128(even, _mm_and_si128(odd, high)));
  }
  // The same steps on eight lanes; the shifts and products work within 64-bit elements, so no lane
  // has to be reordered.
  QOR_TARGET_AVX2 static inline void Of(const TVec<uint32_t, 8>& s, uint32_t factor, TVec<uint32_t, 8>& r)
  {
    const __m256i v = __builtin_bit_cast(__m256i, s);
    const __m256i f = _mm256_set1_epi32(int32_t(factor));
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(v, f), 32);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(v, 32), f);
    const __m256i high = _mm256_set1_epi64x(int64_t(0xFFFFFFFF00000000ull));
    r = __builtin_bit_cast(TVec<uint32_t, 8>, _mm256_or_si256(even, _mm256_and_si256(odd, high)));
  }
};

// floor(s / d) for 2 <= d <= 32 and s below 2^32 / d: (s x M) >> 32 with
// M = floor(2^32 / d) + 1; the error s x (M / 2^32 - 1 / d) stays below 1 / d.
// The sums of at most 32 frames of counts stay below 2^21.
struct SDivisor
{
  uint32_t d;
  uint32_t magic;

  // For d = 3 magic is 1431655765 + 1 = 1431655766; s = 9 gives 12884901894 >> 32 = 3, where the
  // factor without the + 1 would give 2. For d = 1 the factor would be 2^32 + 1, which does not
  // fit 32 bits, so magic is 0 and Divide returns s unchanged.
  explicit SDivisor(uint32_t divisor)
    : d(divisor), magic(divisor > 1 ? uint32_t((uint64_t{1} << 32) / divisor + 1) : 0)
  {
  }
  uint32_t Divide(uint32_t s) const { return d > 1 ? uint32_t((uint64_t(s) * magic) >> 32) : s; }
  template <size_t N>
  QOR_SIMD_INLINE TVec<uint32_t, N> Divide(TVec<uint32_t, N> s) const
  {
    if (d <= 1)
      return s;
    TVec<uint32_t, N> q;
    SMulHigh::Of(s, magic, q);
    return q;
  }
};

// Reads the values as uint16 and widens them without sign, so 65535 stays 65535. T has to be
// uint16_t in practice, as at the call sites.
template <class T, size_t N>
QOR_SIMD_INLINE TVec<uint32_t, N> LoadCounts(const T* p)
{
  return __builtin_convertvector(simd::Load<uint16_t, N>(p), TVec<uint32_t, N>);
}

template <size_t N>
QOR_SIMD_INLINE TVec<double, N> LoadWide(const float* p)
{
  return __builtin_convertvector(simd::Load<float, N>(p), TVec<double, N>);
}

// An exponent field of all ones marks both infinities and NaN, so one test on the bits covers the
// two.
bool Finite(float v)
{
  return (std::bit_cast<uint32_t>(v) & 0x7F800000u) != 0x7F800000u;
}

// The sum of pixel i over the ring's frames other than the oldest, in order
// of arrival, then the frame.
double RebuildSum(const TRingFrames<float>& ring, const float* frame, uint64_t i)
{
  double sum = 0.0;
  // Slot ring.position is the oldest frame, so k starts at 1 to pass over it. With filled = 4 and
  // position = 2 the slots read are 3, 0 and 1. With filled = 1 the loop is empty and the result
  // is the new frame's value.
  for (int32_t k = 1; k < ring.filled; ++k)
    sum += double(ring.slots[(ring.position + k) % ring.filled][i]);
  return sum + double(frame[i]);
}

// ---- Frame average ----

// All ones in the lanes whose value is not finite.
template <size_t N>
QOR_SIMD_INLINE TVec<int32_t, N> NotFiniteLanes(const float* p)
{
  return (simd::Load<int32_t, N>(p) & 0x7F800000) == 0x7F800000;
}

template <size_t N>
QOR_SIMD_INLINE bool AnyLane(TVec<int32_t, N> mask)
{
  bool any = false;
  for (size_t lane = 0; lane < N; ++lane)
    any = any || mask[lane] != 0;
  return any;
}

// Updates the running sum first and divides afterwards, so count is the number of frames in the
// sum including the new one. When oldest is given, one frame leaves as one enters and the number
// stays the same. Elements and Packed must do the same arithmetic in the same order, because the
// tail of each block goes through Elements.
template <class T>
struct SAverageBody
{
  const T* frame;
  const T* oldest; // null while adding
  TRunningSum<T>* sum;
  T* out;
  uint64_t begin, end;
  uint32_t count;
  bool notFinite = false; // an oldest value that is not finite was met

  void Elements()
  {
    if constexpr (std::is_same_v<T, uint16_t>) {
      const SDivisor divisor(count);
      for (uint64_t i = begin; i < end; ++i) {
        // The difference may wrap below zero, but unsigned arithmetic modulo 2^32 cancels that in
        // the sum: with sum 30, frame 5 and oldest 9 the added value is 4294967292 and the new sum
        // is 26.
        sum[i] += uint32_t(frame[i]) - (oldest ? uint32_t(oldest[i]) : 0u);
        out[i] = uint16_t(divisor.Divide(sum[i]));
      }
    } else {
      for (uint64_t i = begin; i < end; ++i) {
        notFinite = notFinite || (oldest && !Finite(oldest[i]));
        // The oldest value leaves before the new one enters. The packed path keeps this order too,
        // since double additions round and another order could give different last bits between
        // vector lanes and tail.
        sum[i] = oldest ? (sum[i] - double(oldest[i])) + double(frame[i]) : sum[i] + double(frame[i]);
        out[i] = float(sum[i] / double(count));
      }
    }
  }

  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(float);
    uint64_t i = begin;
    if constexpr (std::is_same_v<T, uint16_t>) {
      const SDivisor divisor(count);
      for (; i + N <= end; i += N) {
        auto s = simd::Load<uint32_t, N>(sum + i) + LoadCounts<T, N>(frame + i);
        if (oldest)
          s -= LoadCounts<T, N>(oldest + i);
        simd::Store<uint32_t, N>(sum + i, s);
        // The quotient is a mean of uint16 values, so it fits in 16 bits and the narrowing loses
        // nothing.
        simd::Store<uint16_t, N>(out + i, __builtin_convertvector(divisor.Divide<N>(s), TVec<uint16_t, N>));
      }
    } else {
      // Lanes of doubles: half as many floats a step.
      constexpr size_t D = Isa::kBytes / sizeof(double);
      const TVec<double, D> divisor = simd::Splat<double, D>(double(count));
      TVec<int32_t, D> bad = simd::Splat<int32_t, D>(0);
      for (; i + D <= end; i += D) {
        TVec<double, D> s = simd::Load<double, D>(sum + i);
        if (oldest) {
          // The flags are only gathered here and reduced once after the loop. The sums of flagged
          // pixels are left unusable at this point; AverageReplacing repairs them.
          bad |= NotFiniteLanes<D>(oldest + i);
          s = (s - LoadWide<D>(oldest + i)) + LoadWide<D>(frame + i);
        } else {
          s = s + LoadWide<D>(frame + i);
        }
        simd::Store<double, D>(sum + i, s);
        simd::Store<float, D>(out + i, __builtin_convertvector(s / divisor, TVec<float, D>));
      }
      notFinite = notFinite || AnyLane<D>(bad);
    }
    // Elements starts at the first pixel not covered by a whole vector. It only adds to notFinite,
    // so a flag raised by the lanes survives.
    begin = i;
    Elements();
  }
};

} // namespace

// The sum must hold count - 1 earlier frames on entry, zeros for the first one, because the new
// frame is added before the division by count.
template <class T>
void AverageAdding(const T* frame, TRunningSum<T>* sum, T* out, uint64_t n, uint32_t count)
{
  ForBlocks(n, [&](uint64_t b, uint64_t e) {
    SAverageBody<T> body{frame, nullptr, sum, out, b, e, count};
    RunPacked(body);
  });
}

// Must run while slot ring.position still holds the oldest frame: that frame is subtracted here,
// and the new one may overwrite it only afterwards. The ring is read and not changed.
template <class T>
void AverageReplacing(const T* frame, const TRingFrames<T>& ring, TRunningSum<T>* sum, T* out, uint64_t n)
{
  const T* oldest = ring.slots[ring.position];
  ForBlocks(n, [&](uint64_t b, uint64_t e) {
    SAverageBody<T> body{frame, oldest, sum, out, b, e, uint32_t(ring.filled)};
    RunPacked(body);
    if constexpr (std::is_same_v<T, float>) {
      // Subtraction cannot take an infinity or a NaN back out of a sum: infinity minus infinity is
      // NaN, and that would stay in the pixel for good. Such pixels get their sum from the
      // remaining frames instead, and their mean is written again. The flag lets blocks without
      // such values skip the scan.
      for (uint64_t i = b; body.notFinite && i < e; ++i) {
        if (!Finite(oldest[i])) {
          sum[i] = RebuildSum(ring, frame, i);
          out[i] = float(sum[i] / double(ring.filled));
        }
      }
    }
  });
}

template void AverageAdding<uint16_t>(const uint16_t*, uint32_t*, uint16_t*, uint64_t, uint32_t);
template void AverageAdding<float>(const float*, double*, float*, uint64_t, uint32_t);
template void AverageReplacing<uint16_t>(const uint16_t*, const TRingFrames<uint16_t>&, uint32_t*, uint16_t*,
                                         uint64_t);
template void AverageReplacing<float>(const float*, const TRingFrames<float>&, double*, float*, uint64_t);

// ---- High sensitivity mode ----

namespace {

// Writes the new value minus scale times the mean of the frames before it, and only then updates
// the sum. Hence count is the number of frames already in the sum, unlike in SAverageBody, where
// it includes the new frame.
template <class T>
struct SSensitivityBody
{
  const T* frame;
  const T* oldest; // null while filling
  TRunningSum<T>* sum;
  float* out;
  uint64_t begin, end;
  uint32_t count;
  float scale;
  bool notFinite = false; // an oldest value that is not finite was met

  void Elements()
  {
    if constexpr (std::is_same_v<T, uint16_t>) {
      const SDivisor divisor(count);
      for (uint64_t i = begin; i < end; ++i) {
        // The mean is floored before scaling. With frame 1000, sum 3990, count 4 and scale 0.5 the
        // mean is 997 and the output 1000 - 498.5 = 501.5. The sum must still be the old one here,
        // so the update comes on the next line.
        out[i] = float(frame[i]) - float(divisor.Divide(sum[i])) * scale;
        sum[i] += uint32_t(frame[i]) - (oldest ? uint32_t(oldest[i]) : 0u);
      }
    } else {
      for (uint64_t i = begin; i < end; ++i) {
        notFinite = notFinite || (oldest && !Finite(oldest[i]));
        // The whole expression is evaluated in double and rounded to float once, as in the packed
        // path.
        out[i] = float(double(frame[i]) - (sum[i] / double(count)) * double(scale));
        sum[i] = oldest ? (sum[i] - double(oldest[i])) + double(frame[i]) : sum[i] + double(frame[i]);
      }
    }
  }

  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(float);
    uint64_t i = begin;
    if constexpr (std::is_same_v<T, uint16_t>) {
      const SDivisor divisor(count);
      const TVec<float, N> factor = simd::Splat<float, N>(scale);
      for (; i + N <= end; i += N) {
        const auto counts = LoadCounts<T, N>(frame + i);
        auto s = simd::Load<uint32_t, N>(sum + i);
        // The detour through int32 allows the packed signed conversion to float, which SSE2 and
        // AVX2 have while they lack an unsigned one. Means and counts are below 2^16, so the sign
        // bit is clear and the value exact.
        const auto mean = __builtin_convertvector(__builtin_convertvector(divisor.Divide<N>(s), TVec<int32_t, N>),
                                                  TVec<float, N>);
        const auto value = __builtin_convertvector(__builtin_convertvector(counts, TVec<int32_t, N>), TVec<float, N>);
        // The output uses s as loaded; the two updates of s follow it, in line with Elements.
        simd::Store<float, N>(out + i, value - mean * factor);
        s += counts;
        if (oldest)
          s -= LoadCounts<T, N>(oldest + i);
        simd::Store<uint32_t, N>(sum + i, s);
      }
    } else {
      constexpr size_t D = Isa::kBytes / sizeof(double);
      const TVec<double, D> divisor = simd::Splat<double, D>(double(count));
      const TVec<double, D> factor = simd::Splat<double, D>(double(scale));
      TVec<int32_t, D> bad = simd::Splat<int32_t, D>(0);
      for (; i + D <= end; i += D) {
        const TVec<double, D> value = LoadWide<D>(frame + i);
        TVec<double, D> s = simd::Load<double, D>(sum + i);
        // Stored before s changes, so that the new frame does not take part in its own mean.
        simd::Store<float, D>(out + i, __builtin_convertvector(value - (s / divisor) * factor, TVec<float, D>));
        if (oldest) {
          bad |= NotFiniteLanes<D>(oldest + i);
          s = (s - LoadWide<D>(oldest + i)) + value;
        } else {
          s = s + value;
        }
        simd::Store<double, D>(sum + i, s);
      }
      notFinite = notFinite || AnyLane<D>(bad);
    }
    begin = i;
    Elements();
  }
};

} // namespace

// The sum must hold exactly count frames on entry and holds one more on return, so the next call
// takes count + 1.
template <class T>
void SensitivityFilling(const T* frame, TRunningSum<T>* sum, float* out, uint64_t n, uint32_t count, float scale)
{
  ForBlocks(n, [&](uint64_t b, uint64_t e) {
    SSensitivityBody<T> body{frame, nullptr, sum, out, b, e, count, scale};
    RunPacked(body);
  });
}

// Like AverageReplacing, it needs the oldest frame still in its slot. The mean subtracted covers
// all ring.filled frames, the oldest included, since it is taken before that frame leaves the sum.
template <class T>
void SensitivityReplacing(const T* frame, const TRingFrames<T>& ring, TRunningSum<T>* sum, float* out, uint64_t n,
                          float scale)
{
  const T* oldest = ring.slots[ring.position];
  ForBlocks(n, [&](uint64_t b, uint64_t e) {
    SSensitivityBody<T> body{frame, oldest, sum, out, b, e, uint32_t(ring.filled), scale};
    RunPacked(body);
    if constexpr (std::is_same_v<T, float>) {
      // Only the sum is repaired. The output came from the sum before the subtraction, so it needs
      // no second pass.
      for (uint64_t i = b; body.notFinite && i < e; ++i)
        if (!Finite(oldest[i]))
          sum[i] = RebuildSum(ring, frame, i);
    }
  });
}

template void SensitivityFilling<uint16_t>(const uint16_t*, uint32_t*, float*, uint64_t, uint32_t, float);
template void SensitivityFilling<float>(const float*, double*, float*, uint64_t, uint32_t, float);
template void SensitivityReplacing<uint16_t>(const uint16_t*, const TRingFrames<uint16_t>&, uint32_t*, float*,
                                             uint64_t, float);
template void SensitivityReplacing<float>(const float*, const TRingFrames<float>&, double*, float*, uint64_t, float);

// ---- Extremes ----

namespace {

// The order of the arguments matters: on a tie, or when either value is NaN, the comparison is
// false and current stays. A NaN candidate is thus ignored, while a NaN already in current is not
// replaced. Scalars and vectors share the rule, the latter lane by lane.
template <bool Max, class V>
QOR_SIMD_INLINE V Extreme(V candidate, V current)
{
  if constexpr (Max)
    return candidate > current ? candidate : current;
  else
    return candidate < current ? candidate : current;
}

template <class T, bool Max>
struct SRunningBody
{
  const T* frame;
  T* extreme;
  uint64_t begin, end;

  void Elements()
  {
    for (uint64_t i = begin; i < end; ++i)
      extreme[i] = Extreme<Max>(frame[i], extreme[i]);
  }
  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(T);
    uint64_t i = begin;
    for (; i + N <= end; i += N)
      simd::Store<T, N>(extreme + i, Extreme<Max>(simd::Load<T, N>(frame + i), simd::Load<T, N>(extreme + i)));
    begin = i;
    Elements();
  }
};

template <class T, bool Max>
struct SWindowBody
{
  // The frames are taken in slot order, not in order of arrival.
  const T* const* slots;
  int32_t filled;
  T* out;
  uint64_t begin, end;

  void Elements()
  {
    for (uint64_t i = begin; i < end; ++i) {
      // Slot 0 is read unconditionally, so filled must be at least 1. A NaN in slot 0 stays the
      // result for that pixel; NaNs in later slots are passed over.
      T value = slots[0][i];
      for (int32_t k = 1; k < filled; ++k)
        value = Extreme<Max>(slots[k][i], value);
      out[i] = value;
    }
  }
  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(T);
    uint64_t i = begin;
    for (; i + N <= end; i += N) {
      auto value = simd::Load<T, N>(slots[0] + i);
      for (int32_t k = 1; k < filled; ++k)
        value = Extreme<Max>(simd::Load<T, N>(slots[k] + i), value);
      simd::Store<T, N>(out + i, value);
    }
    begin = i;
    Elements();
  }
};

} // namespace

// Updates extreme in place, so it must already hold a start value for each pixel, such as the
// first frame. The whole frame is one body on the calling thread, without tasks.
template <class T, bool Max>
void RunningExtreme(const T* frame, T* extreme, uint64_t n)
{
  SRunningBody<T, Max> body{frame, extreme, 0, n};
  RunPacked(body);
}

template <class T, bool Max>
void WindowExtreme(const T* const* slots, int32_t filled, T* out, uint64_t n)
{
  ForBlocks(n, [&](uint64_t b, uint64_t e) {
    SWindowBody<T, Max> body{slots, filled, out, b, e};
    RunPacked(body);
  });
}

template void RunningExtreme<uint16_t, true>(const uint16_t*, uint16_t*, uint64_t);
template void RunningExtreme<uint16_t, false>(const uint16_t*, uint16_t*, uint64_t);
template void RunningExtreme<float, true>(const float*, float*, uint64_t);
template void RunningExtreme<float, false>(const float*, float*, uint64_t);
template void WindowExtreme<uint16_t, true>(const uint16_t* const*, int32_t, uint16_t*, uint64_t);
template void WindowExtreme<uint16_t, false>(const uint16_t* const*, int32_t, uint16_t*, uint64_t);
template void WindowExtreme<float, true>(const float* const*, int32_t, float*, uint64_t);
template void WindowExtreme<float, false>(const float* const*, int32_t, float*, uint64_t);

// ---- Subtraction ----

namespace {

// A uint16 is widened to 32 bits and then converted; all such values are exact in float, whose
// integers are exact up to 2^24.
template <class A, size_t N>
QOR_SIMD_INLINE TVec<float, N> LoadAsFloat(const A* p)
{
  if constexpr (std::is_same_v<A, float>)
    return simd::Load<float, N>(p);
  else
    return __builtin_convertvector(LoadCounts<A, N>(p), TVec<float, N>);
}

template <class A, class B>
struct SSubtractBody
{
  float* out;
  const A* a;
  const B* b;
  uint64_t begin, end;

  void Elements()
  {
    for (uint64_t i = begin; i < end; ++i) {
      // The integer difference lies within -65535 and 65535 and converts to float exactly, so the
      // tail agrees with the packed lanes.
      if constexpr (std::is_same_v<A, uint16_t> && std::is_same_v<B, uint16_t>)
        out[i] = float(int32_t(a[i]) - int32_t(b[i]));
      else
        out[i] = float(a[i]) - float(b[i]);
    }
  }
  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(float);
    uint64_t i = begin;
    // Both uint16 convert exactly, so the float difference is the integer one.
    for (; i + N <= end; i += N)
      simd::Store<float, N>(out + i, LoadAsFloat<A, N>(a + i) - LoadAsFloat<B, N>(b + i));
    begin = i;
    Elements();
  }
};

} // namespace

// R exists only as a template parameter of the signature; the assertion restricts it to float,
// which is what SSubtractBody writes.
template <class R, class A, class B>
void SubHelper(R* out, const A* a, const B* b, uint64_t n)
{
  static_assert(std::is_same_v<R, float>);
  ForBlocks(n, [&](uint64_t begin, uint64_t end) {
    SSubtractBody<A, B> body{out, a, b, begin, end};
    RunPacked(body);
  });
}

template void SubHelper<float, uint16_t, uint16_t>(float*, const uint16_t*, const uint16_t*, uint64_t);
template void SubHelper<float, uint16_t, float>(float*, const uint16_t*, const float*, uint64_t);
template void SubHelper<float, float, uint16_t>(float*, const float*, const uint16_t*, uint64_t);
template void SubHelper<float, float, float>(float*, const float*, const float*, uint64_t);

// ---- Minimum shift ----

namespace {

// A NaN compares false and is passed over, but a NaN seed could never be replaced, so the caller
// has to seed with a number.
struct SMinimumBody
{
  const float* v;
  uint64_t begin, end;
  float minimum; // the seed in, the result out

  void Elements()
  {
    for (uint64_t i = begin; i < end; ++i)
      if (v[i] < minimum)
        minimum = v[i];
  }
  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(float);
    // Each lane starts from the seed, so lanes that meet nothing smaller, or a range shorter than
    // a vector, fold back to the seed.
    auto lanes = simd::Splat<float, N>(minimum);
    uint64_t i = begin;
    for (; i + N <= end; i += N) {
      const auto x = simd::Load<float, N>(v + i);
      lanes = x < lanes ? x : lanes;
    }
    for (size_t lane = 0; lane < N; ++lane)
      if (lanes[lane] < minimum)
        minimum = lanes[lane];
    begin = i;
    Elements();
  }
};

// The first element of [begin, end) that compares equal to 0 (either sign);
// end when there is none.
struct SFirstZeroBody
{
  const float* v;
  uint64_t begin, end;
  uint64_t found;

  void Elements()
  {
    // The comparison with 0 holds for both signs of zero, and a NaN counts as nonzero, so the scan
    // goes past it.
    for (found = begin; found < end && v[found] != 0.0f;)
      ++found;
  }
  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(float);
    uint64_t i = begin;
    for (; i + N <= end; i += N) {
      const auto zero = simd::Load<float, N>(v + i) == 0.0f;
      bool any = false;
      for (size_t lane = 0; lane < N; ++lane)
        any = any || zero[lane] != 0;
      // Leaving the loop without advancing i hands the vector with the zero to Elements, which
      // finds the exact index. Without a zero, Elements scans just the tail and stops at end.
      if (any)
        break;
    }
    begin = i;
    Elements();
  }
};

// The part's minimum as the sequential rule finds it. Lanes keep the value;
// a minimum of 0 is the first zero of the part, whose sign the lanes lose.
float PartMinimum(const float* v, uint64_t begin, uint64_t end)
{
  // Skipping leading NaNs supplies the numeric seed that SMinimumBody needs.
  uint64_t first = begin;
  while (first < end && std::isnan(v[first]))
    ++first;
  // An empty part and one of NaNs alone both answer NaN, which ReduceMinima reads as no minimum.
  if (first == end)
    return std::numeric_limits<float>::quiet_NaN();
  SMinimumBody body{v, first + 1, end, v[first]};
  RunPacked(body);
  // Zeros of either sign compare equal, so which one the lanes kept depends on their layout. For
  // the values 3, -0, +0 the rule asks for -0, the first zero. The search starts at first, so it
  // includes the seed, and it finds an element because the minimum of 0 came from this range.
  if (body.minimum != 0.0f)
    return body.minimum;
  SFirstZeroBody zero{v, first, end, end};
  RunPacked(zero);
  return v[zero.found];
}

// out[i] - m in single precision, or float(double(out[i]) - m).
template <class M>
struct SShiftBody
{
  float* out;
  M m;
  uint64_t begin, end;

  void Elements()
  {
    // Works in place: each element is read and replaced once, so running the body twice over a
    // range would shift it twice.
    for (uint64_t i = begin; i < end; ++i)
      out[i] = float(M(out[i]) - m);
  }
  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    constexpr size_t N = Isa::kBytes / sizeof(float);
    uint64_t i = begin;
    for (; i + N <= end; i += N) {
      if constexpr (std::is_same_v<M, float>)
        simd::Store<float, N>(out + i, simd::Load<float, N>(out + i) - m);
      else
        simd::Store<float, N>(out + i, __builtin_convertvector(LoadWide<N>(out + i) - m, TVec<float, N>));
    }
    begin = i;
    Elements();
  }
};

// Passes over parts without a number. The strict comparison keeps the earlier part on a tie, so
// the first zero also keeps its sign across parts. If no part has a number the result is 0, and
// the shift that follows leaves the values as they are.
template <class M>
M ReduceMinima(const float (&partial)[kSumParts])
{
  int k = 0;
  while (k < kSumParts && std::isnan(partial[k]))
    ++k;
  if (k == kSumParts)
    return M(0);
  M m = M(partial[k]);
  for (++k; k < kSumParts; ++k)
    if (M(partial[k]) < m)
      m = M(partial[k]);
  return m;
}

} // namespace

// The minimum of the whole array must be known before the first element changes, so the two
// parallel passes cannot be merged; the first has finished when ReduceMinima runs. The value
// returned is the one subtracted.
float MinimumShift(float* out, uint64_t n)
{
  float partial[kSumParts];
  ForParts([&](int k) {
    uint64_t begin, end;
    GetPartRange(n, k, begin, end);
    partial[k] = PartMinimum(out, begin, end);
  });
  const float m = ReduceMinima<float>(partial);
  ForBlocks(n, [&](uint64_t b, uint64_t e) {
    SShiftBody<float> body{out, m, b, e};
    RunPacked(body);
  });
  return m;
}

// Finds the same float minimum as MinimumShift, but subtracts it in double and rounds the
// difference to float.
double MinimumShiftWide(float* out, uint64_t n)
{
  float partial[kSumParts];
  ForParts([&](int k) {
    uint64_t begin, end;
    GetPartRange(n, k, begin, end);
    partial[k] = PartMinimum(out, begin, end);
  });
  const double m = ReduceMinima<double>(partial);
  ForBlocks(n, [&](uint64_t b, uint64_t e) {
    SShiftBody<double> body{out, m, b, e};
    RunPacked(body);
  });
  return m;
}

// ---- Sums in parts ----

namespace {

// A part's sum of uint16 values: every partial sum is an integer below 2^53,
// so double lanes in any order give the sequential sum.
template <class T>
struct SPartSumBody
{
  const T* v;
  uint64_t begin, end;
  double sum = 0.0;
  // float: whether every partial sum is exact (see PartSum).
  uint32_t maxMagnitude = 0;
  // 255 stands for no nonzero value seen yet; a finite value has an exponent field of at most 254
  // and replaces it.
  uint32_t minExponent = 255;
  bool finite = true;

  void Elements()
  {
    for (uint64_t i = begin; i < end; ++i) {
      sum += double(v[i]);
      if constexpr (std::is_same_v<T, float>)
        Track(std::bit_cast<uint32_t>(v[i]));
    }
  }
  void Track(uint32_t bits)
  {
    // With the sign bit cleared, the bits of floats order as integers the way the magnitudes do,
    // so plain integer maxima suffice. Zeros are left out of the exponent minimum because they are
    // a multiple of any unit and would only shrink it.
    const uint32_t magnitude = bits & 0x7FFFFFFFu;
    maxMagnitude = std::max(maxMagnitude, magnitude);
    if (magnitude != 0)
      minExponent = std::min(minExponent, magnitude >> 23);
    finite = finite && (magnitude >> 23) != 0xFF;
  }
  template <class Isa>
  QOR_SIMD_INLINE void Packed()
  {
    // Lanes of doubles, two accumulators.
    constexpr size_t D = Isa::kBytes / sizeof(double);
    TVec<double, D> lanes = simd::Splat<double, D>(0.0);
    TVec<double, D> more = simd::Splat<double, D>(0.0);
    uint64_t i = begin;
    if constexpr (std::is_same_v<T, uint16_t>) {
      for (; i + 2 * D <= end; i += 2 * D) {
        // Two independent accumulators let one addition start before the other has finished; each
        // takes D elements per step.
        lanes += __builtin_convertvector(LoadCounts<T, D>(v + i), TVec<double, D>);
        more += __builtin_convertvector(LoadCounts<T, D>(v + i + D), TVec<double, D>);
      }
    } else {
      using S = TVec<int32_t, D>;
      S maxima = simd::Splat<int32_t, D>(0);
      S minima = simd::Splat<int32_t, D>(255);
      S infinite = simd::Splat<int32_t, D>(0);
      for (; i + 2 * D <= end; i += 2 * D) {
        for (size_t half = 0; half < 2; ++half) {
          const auto x = simd::Load<float, D>(v + i + half * D);
          (half == 0 ? lanes : more) += __builtin_convertvector(x, TVec<double, D>);
          const S magnitude = __builtin_bit_cast(S, x) & 0x7FFFFFFF;
          maxima = magnitude > maxima ? magnitude : maxima;
          // A zero yields 255, which leaves the minimum alone, matching the test in Track.
          const S exponent = magnitude == 0 ? simd::Splat<int32_t, D>(255) : magnitude >> 23;
          minima = exponent < minima ? exponent : minima;
          infinite |= (magnitude >> 23) == 0xFF;
        }
      }
      for (size_t lane = 0; lane < D; ++lane) {
        maxMagnitude = std::max(maxMagnitude, uint32_t(maxima[lane]));
        minExponent = std::min(minExponent, uint32_t(minima[lane]));
        finite = finite && infinite[lane] == 0;
      }
    }
    // Added to sum rather than assigned, so running the same body over successive blocks
    // accumulates them.
    for (size_t lane = 0; lane < D; ++lane)
      sum += lanes[lane] + more[lane];
    begin = i;
    Elements();
  }
};

// The part's sum as the element-by-element rule gives it, from the lanes'
// sum and facts gathered over [begin, end).
template <class T>
double FinishPartSum(const SPartSumBody<T>& gathered, const T* v, uint64_t begin, uint64_t end)
{
  if constexpr (std::is_same_v<T, float>) {
    // Every value is a multiple of the smallest unit in the last place among
    // them; when the values' magnitudes together stay below 2^53 such units,
    // every partial sum is exact and the order of the additions cannot
    // matter. Otherwise the sum is taken again in element order.
    const double quantum = std::ldexp(1.0, int(std::max(gathered.minExponent, 1u)) - 150);
    // An exponent field e has the unit 2^(e - 150), so 1.0 with e = 127 gives 2^-23; subnormals
    // share the unit of e = 1, hence the max. The bound is the count times the largest magnitude.
    // For 1000 values between 1 and 16 it is 16000, below 2^-23 x 2^53 = 2^30, and the lanes' sum
    // stands.
    const double bound = double(end - begin) * double(std::bit_cast<float>(gathered.maxMagnitude));
    if (!gathered.finite || !(bound < quantum * 9007199254740992.0)) {
      double sum = 0.0;
      for (uint64_t i = begin; i < end; ++i)
        sum += double(v[i]);
      return sum;
    }
  }
  return gathered.sum;
}

template <class T>
double PartSum(const T* v, uint64_t begin, uint64_t end)
{
  SPartSumBody<T> body{v, begin, end};
  RunPacked(body);
  return FinishPartSum(body, v, begin, end);
}

// Adds the parts in index order, so the rounding does not depend on which part finished first.
double Combine(const double (&partial)[kSumParts])
{
  double sum = 0.0;
  for (double s : partial)
    sum += s;
  return sum;
}

} // namespace

// Each part is summed as if element by element, and the parts are then added in order. The result
// can therefore differ in its last bits from one sequential sum over all floats, but not between
// processor levels.
template <class T>
double SumInParts(const T* values, uint64_t n)
{
  double partial[kSumParts];
  ForParts([&](int k) {
    uint64_t begin, end;
    GetPartRange(n, k, begin, end);
    partial[k] = PartSum(values, begin, end);
  });
  return Combine(partial);
}

// Writes frame - subtracted to out but returns the sum of the subtracted values, not of the
// differences. A block of out is written before the same block of subtracted is summed, so out
// must not overlap subtracted.
template <class T>
double SubtractAndSum(const T* frame, const T* subtracted, float* out, uint64_t n)
{
  double partial[kSumParts];
  ForParts([&](int k) {
    uint64_t begin, end;
    GetPartRange(n, k, begin, end);
    // A block at a time: the subtracted values are summed while they are
    // still in the cache.
    SPartSumBody<T> gathered{subtracted, begin, begin};
    for (uint64_t b = begin; b < end; b += kBlock) {
      const uint64_t e = std::min(end, b + kBlock);
      SSubtractBody<T, T> difference{out, frame, subtracted, b, e};
      RunPacked(difference);
      // RunPacked moved begin during the last block, so both ends are set again. The sum, the
      // magnitude and exponent limits and the finite flag carry on from block to block.
      gathered.begin = b;
      gathered.end = e;
      RunPacked(gathered);
    }
    // Gets the full range of the part, since the exactness bound counts all its values and a
    // repeated sum has to start at its first element.
    partial[k] = FinishPartSum(gathered, subtracted, begin, end);
  });
  return Combine(partial);
}

template double SumInParts<uint16_t>(const uint16_t*, uint64_t);
template double SumInParts<float>(const float*, uint64_t);
template double SubtractAndSum<uint16_t>(const uint16_t*, const uint16_t*, float*, uint64_t);
template double SubtractAndSum<float>(const float*, const float*, float*, uint64_t);

// Up to 1048576 bytes are copied on the calling thread; a 640 x 512 float frame has 1310720 bytes
// and goes to the pool. The two buffers must not overlap, as memcpy requires.
void CopyFrame(void* destination, const void* source, uint64_t bytes)
{
  constexpr uint64_t kCopyBlock = uint64_t{1} << 20;
  if (bytes <= kCopyBlock) {
    // memcpy does not accept null pointers even for zero bytes, so an empty copy does not call it.
    if (bytes != 0)
      std::memcpy(destination, source, bytes);
    return;
  }
  tbb::parallel_for(tbb::blocked_range<uint64_t>(0, bytes, kCopyBlock), [&](const tbb::blocked_range<uint64_t>& r) {
    std::memcpy(static_cast<uint8_t*>(destination) + r.begin(), static_cast<const uint8_t*>(source) + r.begin(),
                r.size());
  });
}

} // namespace qor::ir
