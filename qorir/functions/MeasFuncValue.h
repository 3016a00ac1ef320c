#pragma once

// The value of a measurement function and of every slot and intermediate
// result of its program: nothing, a number or a truth value.

#include <QMetaType>

#include <cstdint>

namespace qor::ir {

struct MeasFuncValue
{
  enum EKind : int32_t
  {
    KindNone = 0,
    KindNumber = 1,
    KindBoolean = 2,
  };

  int32_t kind = KindNone;
  uint8_t boolean = 0;
  double number = 0.0;

  static MeasFuncValue fromNumber(double value) { return {KindNumber, 0, value}; }
  static MeasFuncValue fromUInt32(uint32_t value) { return {KindNumber, 0, static_cast<double>(value)}; }
  static MeasFuncValue fromBool(bool value) { return {KindBoolean, static_cast<uint8_t>(value ? 1 : 0), 0.0}; }

  bool hasValue() const { return kind == KindNumber || kind == KindBoolean; }
  // A number as it is, a truth value as 1 or 0, nothing as 0.
  double toNumber() const;
  // A number is true when its magnitude exceeds 1e-100; nothing is false.
  bool toTruth() const;
  // A number truncated toward zero to 64 bits, saturated at the ends of the
  // range, NaN as 0; a truth value as 1 or 0; nothing as 0.
  int64_t toInteger() const;
};

// Whether a new value counts as a change from an old one: another kind, or
// the same kind with another truth value or another number (exact; a NaN
// always counts as changed).
bool measFuncValueChanged(const MeasFuncValue& before, const MeasFuncValue& after);

} // namespace qor::ir

Q_DECLARE_METATYPE(qor::ir::MeasFuncValue)
