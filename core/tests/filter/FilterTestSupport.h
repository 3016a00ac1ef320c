#pragma once

// Helpers of the image filter tests: frames of random values, bitwise
// comparison, and running a pass on one thread and on the whole pool.

#include "core/pixels/ElementType.h"

#include <gtest/gtest.h>
#include <tbb/task_arena.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qor::test {

// width x height values; floats from a spread of magnitudes with a few
// repeats, so that windows hold equal values too.
template <class T>
std::vector<T> RandomFrame(size_t count, uint32_t seed)
{
  std::mt19937 random(seed);
  std::vector<T> frame(count);
  for (T& value : frame) {
    if constexpr (std::is_floating_point_v<T>)
      value = T(std::uniform_int_distribution<int>(-2000, 2000)(random)) * T(0.125) +
              T(std::uniform_real_distribution<double>(0.0, 1.0)(random) < 0.5 ? 0.0 : 0.001);
    else
      value = T(std::uniform_int_distribution<int64_t>(std::numeric_limits<T>::min(),
                                                       std::numeric_limits<T>::max())(random));
  }
  return frame;
}

template <class T>
bool BitsEqual(const std::vector<T>& a, const std::vector<T>& b)
{
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// Runs the body once inside an arena of one thread and once on the pool.
template <class F>
void OnOneThreadAndPool(F&& body)
{
  tbb::task_arena one(1);
  {
    SCOPED_TRACE("one thread");
    one.execute([&] { body(); });
  }
  SCOPED_TRACE("pool");
  body();
}

// The sum of a frame as the temporal filters take it: eight parts, each
// summed from 0 in element order, combined in order.
template <class T>
double PartsSum(const std::vector<T>& v)
{
  const size_t q = v.size() / 8;
  double total = 0.0;
  for (size_t k = 0; k < 8; ++k) {
    double s = 0.0;
    for (size_t i = k * q; i < (k == 7 ? v.size() : (k + 1) * q); ++i)
      s += double(v[i]);
    total += s;
  }
  return total;
}

template <class T>
TypedImageView ViewOf(std::vector<T>& frame, uint64_t width, uint64_t height)
{
  return TypedImageView{kElementTypeOf<T>, frame.data(), width, height, 1, width * sizeof(T),
                        width * height * sizeof(T)};
}

} // namespace qor::test
