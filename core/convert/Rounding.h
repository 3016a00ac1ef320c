#pragma once

#include <cmath>

namespace qor::reduce {

// Rounds to the nearest integer, halves away from zero, as the radiometric
// models round their count estimates. Magnitudes of 1e18 and above (and
// infinities and NaN) are returned unchanged: they are integers already or
// cannot become counts, and no later integer cast may see them rounded.
inline double RoundHalfAwayFromZero(double value)
{
  if (!(std::fabs(value) < 1e18))
    return value;
  return std::round(value);
}

} // namespace qor::reduce
