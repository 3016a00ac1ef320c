#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>

namespace qor::reduce {

// The factory calibration of one preset of a Quelta camera: the calibration
// model kind and its coefficients, the calibrated count and temperature
// spans of the range, the detector temperature and the integration time.
// The values are stored, copied and passed on unchanged.
//
// Stored form (any version): the 56 bytes of the values in declaration order
// through the typed operations of the file. No XML form.
class CQueltaFactoryCalReduceObject : public TReduceObjectClass<CQueltaFactoryCalReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x82ECA642, 0xC98D, 0x4083, 0x89, 0x65, 0xE9, 0x2E, 0x38, 0x6B, 0xA0, 0x05);
  static constexpr const char* ClassName = "QueltaFactoryCal";
  static constexpr uint32_t CurrentVersion = 0x10000;
  static constexpr uint32_t StoredSize = 56;
  static constexpr int CoefficientCount = 7;

  // 2 and 3 are the kinds the family's converter knows.
  uint32_t modelKind = 0;
  // Coefficients 1 to 7 of the model.
  float coefficients[CoefficientCount] = {};
  uint32_t lowCount = 0;
  uint32_t highCount = 0;
  float lowTemperature = 0.0f;
  float highTemperature = 0.0f;
  float detectorTemp = 0.0f;
  // Microseconds.
  float integrationTime = 0.0f;

  CQueltaFactoryCalReduceObject() { version = CurrentVersion; }

  // `valid` false and every value 0; the other base fields kept.
  void Reset() override;
  // Resets, then reads the same 56 bytes whatever the version.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
