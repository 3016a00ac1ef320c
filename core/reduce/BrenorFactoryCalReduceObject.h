#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>

namespace qor::reduce {

// The factory calibration of one preset of a Brenor camera, as the camera
// supplies it with its frames: seven detector values and fourteen
// calibration constants that the family's converter reassembles into its own
// records. The values are stored, copied and passed on unchanged.
//
// Stored form (version 0x10000 only): the 78 bytes of the values in
// declaration order through the typed operations of the file. No XML form.
class CBrenorFactoryCalReduceObject : public TReduceObjectClass<CBrenorFactoryCalReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x245A5CD5, 0x2F58, 0x4D08, 0x90, 0xAC, 0xFB, 0x6E, 0x78, 0xC7, 0xEC, 0x41);
  static constexpr const char* ClassName = "BrenorFactoryCal";
  static constexpr uint32_t CurrentVersion = 0x10000;
  static constexpr uint32_t StoredSize = 78;
  static constexpr int ConstantCount = 14;

  float detectorA = 0.0f;
  int32_t detectorB = 0;
  int32_t detectorC = 0;
  float detectorD = 0.0f;
  uint16_t detectorE = 0;
  uint16_t detectorF = 0;
  uint16_t detectorG = 0;
  float constants[ConstantCount] = {};

  CBrenorFactoryCalReduceObject() { version = CurrentVersion; }

  // `valid` false and every value 0; the other base fields kept.
  void Reset() override;
  // Resets, then reads; any version other than 0x10000 is refused.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
