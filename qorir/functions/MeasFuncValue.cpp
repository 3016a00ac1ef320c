/*
 * Converts a tagged value to a double, a truth value or a 64-bit integer, and decides whether two
 * values differ; the kind is looked at first, so a member that this kind does not use is not read.
 */
#include "qorir/functions/MeasFuncValue.h"

#include <cmath>

namespace qor::ir {

double MeasFuncValue::toNumber() const
{
  switch (kind) {
  case KindNumber:
    return number;
  case KindBoolean:
    return boolean != 0 ? 1.0 : 0.0;
  default:
    return 0.0;
  }
}

bool MeasFuncValue::toTruth() const
{
  switch (kind) {
  case KindNumber:
    return std::fabs(number) > 1e-100;
  case KindBoolean:
    return boolean != 0;
  default:
    return false;
  }
}

int64_t MeasFuncValue::toInteger() const
{
  switch (kind) {
  case KindNumber: {
    if (std::isnan(number))
      return 0;
    // 2^63 is exact in a double; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (number >= kLimit)
      return INT64_MAX;
    if (number <= -kLimit)
      return INT64_MIN;
    // The range checks have to come first, because casting a double outside the 64-bit range is
    // undefined; 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(number);
  }
  case KindBoolean:
    return boolean != 0 ? 1 : 0;
  default:
    return 0;
  }
}

bool measFuncValueChanged(const MeasFuncValue& before, const MeasFuncValue& after)
{
  if (before.kind != after.kind)
    return true;
  if (after.kind == MeasFuncValue::KindBoolean)
    return (before.boolean != 0) != (after.boolean != 0);
  // The negated == makes NaN differ even from NaN, while 0.0 and -0.0 count as equal.
  if (after.kind == MeasFuncValue::KindNumber)
    return !(before.number == after.number);
  return false;
}

} // namespace qor::ir
