#pragma once

// The user polynomial tests' reference: the model and the kernel forms as
// plain element loops, written from the rules and sharing no code with the
// kernels, plus comparisons that treat every NaN alike and everything else
// bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qor::test {

// The model value of one count; x has no offset taken off yet.
inline double ReferencePolynomial(double x, const double* c, int32_t order, bool hasOffset, double offset, double scale)
{
  if ((order == -1 || order == -2) && hasOffset)
    x = x - offset;
  const double x2 = x * x;
  const double x3 = x * x2;
  const double x4 = x * x3;
  switch (order) {
  case 0:
    return x * scale;
  case 1:
    return ((x * c[1]) + c[0]) * scale;
  case 2:
    return (((x * c[1]) + c[0]) + (x2 * c[2])) * scale;
  case 3:
    return ((((x * c[1]) + c[0]) + (x2 * c[2])) + (x3 * c[3])) * scale;
  case 4:
    return (((((x * c[1]) + c[0]) + (x2 * c[2])) + (x3 * c[3])) + (x4 * c[4])) * scale;
  case -1:
    return ((x * c[1]) * scale) + c[0];
  case -2:
    return ((x * c[1]) + c[0]) * scale;
  default: {
    double sum = 0.0;
    for (int32_t j = 0; j <= order; ++j)
      sum = sum + (std::pow(x, double(j)) * c[j]);
    return sum * scale;
  }
  }
}

// The limit test on the stored element.
template <class TOut>
void ReferenceLimits(TOut& element, uint8_t& flag, double rangeLow, double rangeHigh, double clampLow, double clampHigh)
{
  const double w = element;
  if (!(w <= rangeLow || w >= rangeHigh))
    return;
  if (w > clampHigh) {
    element = static_cast<TOut>(clampHigh);
    flag |= 4;
  } else if (w < clampLow) {
    element = static_cast<TOut>(clampLow);
    flag |= 2;
  } else {
    flag |= 1;
  }
}

template <class T>
bool SameValue(T a, T b)
{
  if (std::isnan(a) && std::isnan(b))
    return true;
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
void ExpectSameValues(const std::vector<T>& expected, const std::vector<T>& actual, const std::string& what)
{
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i)
    if (!SameValue(expected[i], actual[i])) {
      ADD_FAILURE() << what << ": element " << i << " expected " << expected[i] << " got " << actual[i];
      return;
    }
}

} // namespace qor::test
