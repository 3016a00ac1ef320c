#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

namespace qor::reduce {

// The radiometric object parameters the converters use to turn radiance into
// temperature, the mask of the values the user may edit and the flag that
// marks them as a user override. The defaults are usable, so a new object is
// valid.
//
// Stored form (version above 0x10000): one 96-byte record with the floats at
// unaligned offsets; the oldest form (0x10000 and below) is 41 bytes read
// field by field in the file's byte order. No XML form of its own.
class CObjectParametersReduceObject : public TReduceObjectClass<CObjectParametersReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x616033EC, 0xED49, 0x485A, 0xB1, 0xFE, 0x4F, 0x56, 0x3D, 0xC2, 0x0F, 0x52);
  static constexpr const char* ClassName = "ObjectParameters";
  static constexpr uint32_t CurrentVersion = 0x10001;
  static constexpr uint32_t RecordSize = 96;

  // Bits of `editableMask`.
  enum EEditable : uint32_t
  {
    EditableEmissivity = 0x01,
    EditableDistance = 0x02,
    EditableReflectedTemp = 0x04,
    EditableAtmosphereTemp = 0x08,
    EditableExtOpticsTemp = 0x10,
    EditableExtOpticsTransmission = 0x20,
    EditableAtmosphericTransmission = 0x40,
    EditableRelativeHumidity = 0x80,
    // Automatic estimation of the atmospheric transmission is available.
    AutoTransmissionAvailable = 0x100,
  };

  bool override = false;
  float emissivity = 1.0f;
  float distance = 2.0f;                   // metres
  float reflectedTemp = 293.15f;           // kelvin
  float atmosphereTemp = 293.15f;          // kelvin
  float extOpticsTemp = 293.15f;           // kelvin
  float extOpticsTransmission = 1.0f;      // 0..1
  float estAtmosphericTransmission = 0.0f; // not above 0: estimated automatically
  float atmosphericTransmissionUsed = 1.0f;
  float relativeHumidity = 0.3f; // fraction
  uint32_t editableMask = 0xFF;

  CObjectParametersReduceObject();

  void Reset() override;
  // Neither resets nor sets `valid`: the container sets the base fields.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // With ReduceWriteForceOverride the override byte is stored as 1.
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
