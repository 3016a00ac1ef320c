#pragma once

// The per-pixel passes of the temporal and subtraction filters: running
// sums over a ring of frames (frame average, high sensitivity mode), window
// and running extremes, the element-wise difference of two frames
// (SubHelper), the minimum shift, and the sums of a frame's values in eight
// parts.
//
// A frame is an array of n elements in row order. Element-wise passes run on
// the oneTBB pool in blocks and give the same values at any thread count.
// Sums and minima over a frame are taken in the eight fixed parts of n
// elements (part k from k x floor(n / 8), the last part to n), each in
// ascending element order, and combined in part order; the packed forms
// give exactly those values (a part's sum is taken in any order only when
// every partial sum is exact in double precision, as it always is for
// uint16 values; otherwise element by element).
//
// uint16 frames keep their running sums in 32-bit unsigned integers: at most
// 32 frames of 65535 sum to less than 2^21, so the sums are exact.

#include <cstdint>
#include <type_traits>

namespace qor::ir {

inline constexpr int kSumParts = 8;

// [begin, end) of part k (0-7) of n elements.
inline void GetPartRange(uint64_t n, int k, uint64_t& begin, uint64_t& end)
{
  const uint64_t q = n / kSumParts;
  begin = uint64_t(k) * q;
  end = k == kSumParts - 1 ? n : begin + q;
}

// The running sum of a pixel: exact integers for uint16, double for float.
template <class T>
using TRunningSum = std::conditional_t<std::is_same_v<T, uint16_t>, uint32_t, double>;

// The frames of a full ring: slots[0 .. filled - 1], slot `position` the
// oldest (replaced by the current frame after the pass), the others in order
// of arrival from position + 1 on.
template <class T>
struct TRingFrames
{
  const T* const* slots;
  int32_t filled;
  int32_t position;
};

// ---- Frame average ----

// sum += frame; out = sum / count (uint16: rounded down; float: the double
// quotient rounded to float).
template <class T>
void AverageAdding(const T* frame, TRunningSum<T>* sum, T* out, uint64_t n, uint32_t count);
// sum = (sum - oldest) + frame (float: in that order, in double); out = sum /
// filled. A float pixel whose oldest value is not finite has its sum taken
// again from the ring (the other frames in order of arrival, then the
// frame), so that a NaN or infinity leaves the sum with the frame that
// brought it.
template <class T>
void AverageReplacing(const T* frame, const TRingFrames<T>& ring, TRunningSum<T>* sum, T* out, uint64_t n);

// ---- High sensitivity mode ----

// out = frame - scale x (sum / count), from the sum before the frame; then
// sum += frame. uint16: the mean rounded down, to float, times scale in
// single precision, subtracted from float(frame). float: frame - (sum /
// count) x scale in double, rounded to float.
template <class T>
void SensitivityFilling(const T* frame, TRunningSum<T>* sum, float* out, uint64_t n, uint32_t count, float scale);
// The same with count = filled, then sum = (sum - oldest) + frame, a float
// pixel whose oldest value is not finite taken again from the ring.
template <class T>
void SensitivityReplacing(const T* frame, const TRingFrames<T>& ring, TRunningSum<T>* sum, float* out, uint64_t n,
                          float scale);

// ---- Extremes ----

// extreme[i] takes frame[i] when it is greater (Max) or smaller: unsigned
// for uint16, a float NaN never replaces. On the calling thread.
template <class T, bool Max>
void RunningExtreme(const T* frame, T* extreme, uint64_t n);
// out[i] = slot 0's value, then each later slot's when greater (Max) or
// smaller.
template <class T, bool Max>
void WindowExtreme(const T* const* slots, int32_t filled, T* out, uint64_t n);

// ---- Subtraction ----

// out[i] = a[i] - b[i]: uint16 pairs as the exact integer difference, any
// other pair as one single-precision subtraction of the values as floats.
template <class R, class A, class B>
void SubHelper(R* out, const A* a, const B* b, uint64_t n);

// The minimum shift of n >= 8 elements: m = the smallest number of the
// image (partial minima per part, each seeded with the part's first number,
// then the first partial minimum that is a number and every smaller one in
// part order; 0 when the image holds no number); every element becomes
// out[i] - m. Single precision, or (Wide) with the minima compared as
// doubles and each element float(double(out[i]) - m). Answers m.
float MinimumShift(float* out, uint64_t n);
double MinimumShiftWide(float* out, uint64_t n);

// ((((0 + s0) + s1) ...) + s7) in double, part k's sum s_k taken from 0 over
// its values widened to double in ascending order.
template <class T>
double SumInParts(const T* values, uint64_t n);

// SubHelper(out, frame, subtracted) and SumInParts(subtracted) in one pass
// over the frames.
template <class T>
double SubtractAndSum(const T* frame, const T* subtracted, float* out, uint64_t n);

// bytes from source to destination, in blocks on the pool.
void CopyFrame(void* destination, const void* source, uint64_t bytes);

} // namespace qor::ir
