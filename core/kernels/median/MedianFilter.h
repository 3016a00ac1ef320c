#pragma once

// The median and the decision-based median of a square (or rectangular)
// window, kernels of the median filters.
//
// The window of pixel (x, y) covers rows y - kh/2 to y - kh/2 + kh - 1 and
// columns x - kw/2 to x - kw/2 + kw - 1 (centred for odd sides; one further
// up and left than down and right for even ones). Indexes outside the frame
// are mirrored about the edge pixel without repeating it (-1 reads 1, N reads
// N - 2), clamped into the frame where one reflection does not land inside.
// The n = kw x kh values, read row by row from the top, each row from the
// left, are inserted one by one into a TSortedWindow; the median is its value
// at position n / 2 (for even n the upper of the two middle values).
//
// MedianFilter writes the median. DbmfFilter writes it only for an impulse:
// a pixel c that is the smallest or largest value of its window (c <= the
// window's first value or c >= its last) and lies further than the threshold
// from the median (|c - median| > threshold: exact in 32-bit integers for
// uint16, in single precision for float; comparisons with NaN are false);
// every other pixel keeps its value.
//
// Every output is one of the window's values. The results are those of the
// insertion rule bit for bit, at any thread count: windows of odd sides of
// uint16 frames, and of float frames without NaN and without negative zero,
// are selected by comparator networks on packed lanes (no value compares
// equal to another with other bits there, so the selected value is the
// insertion rule's); every other case runs the insertion rule itself. Rows
// are packed; source and destination are different arrays; rows are computed
// in parallel on the oneTBB pool.

#include <cstdint>

namespace qor::ir {

inline constexpr int32_t kMaxMedianSide = 5;

// The values of one window in ascending order, filled by binary insertion.
template <class T>
struct TSortedWindow
{
  T values[kMaxMedianSide * kMaxMedianSide];
  int32_t count = 0;

  void Clear() { count = 0; }
  // The first value goes to position 0; a value not less than the last is
  // appended; otherwise a value not greater than the first goes to position
  // 0; otherwise binary search over positions 0 to count - 1 finds its place
  // (a probe equal to the value ends the search there) and the values from
  // there on move up by one. The caller keeps count below the capacity.
  void Insert(T value);
};

// False, nothing written, for sides outside 1-kMaxMedianSide or a negative
// width or height.
template <class T>
bool MedianFilter(int32_t width, int32_t height, const T* source, T* destination, int32_t kernelWidth,
                  int32_t kernelHeight);
template <class T>
bool DbmfFilter(int32_t width, int32_t height, const T* source, T* destination, int32_t kernelWidth,
                int32_t kernelHeight, T threshold);

extern template struct TSortedWindow<uint16_t>;
extern template struct TSortedWindow<float>;
extern template bool MedianFilter<uint16_t>(int32_t, int32_t, const uint16_t*, uint16_t*, int32_t, int32_t);
extern template bool MedianFilter<float>(int32_t, int32_t, const float*, float*, int32_t, int32_t);
extern template bool DbmfFilter<uint16_t>(int32_t, int32_t, const uint16_t*, uint16_t*, int32_t, int32_t, uint16_t);
extern template bool DbmfFilter<float>(int32_t, int32_t, const float*, float*, int32_t, int32_t, float);

} // namespace qor::ir
