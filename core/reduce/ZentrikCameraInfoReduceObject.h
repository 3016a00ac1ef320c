#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <mutex>

namespace qor::reduce {

// Six temperatures of a Zentrik camera, which its decoding filter publishes
// as frame information. Code that updates the temperatures while frames are
// decoded, and the filter while it reads them, hold `tempLock`; Read, Write,
// Reset and Clone do not take it (the record is otherwise used by one thread
// at a time, like every reduce object).
//
// Stored form: the six temperatures as floats, 24 bytes, any version. No XML
// form.
class CZentrikCameraInfoReduceObject : public TReduceObjectClass<CZentrikCameraInfoReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x84E9B7D2, 0x502D, 0x4473, 0x17, 0xAF, 0xE8, 0x21, 0x44, 0x31, 0x2F, 0x01);
  static constexpr const char* ClassName = "ZentrikCameraInfo";
  static constexpr uint32_t CurrentVersion = 0x10000;
  static constexpr uint32_t StoredSize = 24;

  mutable std::mutex tempLock;
  float calibrationTemp = 0.0f; // degrees Celsius, "CalibrationTemp"
  float lensTemp = 0.0f;        // degrees Celsius, "LensTemp"
  float fpaTemp = 0.0f;         // kelvin, "FPATemp"
  float coreTemp = 0.0f;        // degrees Celsius, "CoreTemp"
  float carrierTemp = 0.0f;     // degrees Celsius, "CarrierTemp"
  float cpuTemp = 0.0f;         // degrees Celsius, "CPUTemp"

  CZentrikCameraInfoReduceObject() { version = CurrentVersion; }

  // The base fields but `version` and the six temperatures; the clone has its
  // own lock.
  std::shared_ptr<IReduceObject> Clone() const override;
  // `valid` false and the six temperatures 0.
  void Reset() override;
  // Resets, then reads the six temperatures whatever the version.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  bool Write(IFile& file, uint32_t flags) const override;
};

} // namespace qor::reduce
