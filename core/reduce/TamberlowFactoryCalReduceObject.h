#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <memory>

namespace qor::reduce {

// The factory calibration of one preset of a Tamberlow camera: the count
// linearisation polynomial, the Planck constants, the constants of the
// atmospheric transmission model, the calibrated count and temperature spans,
// and two tables of `tableCount` doubles each that travel with the recording.
//
// Stored forms: a 512-byte block followed by the two tables (written,
// versions above 0x10000), and an older field-by-field form (0x10000 and
// below). No XML form.
class CTamberlowFactoryCalReduceObject : public TReduceObjectClass<CTamberlowFactoryCalReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x7ED232C7, 0x2ECF, 0x4552, 0xBB, 0x67, 0xD4, 0x06, 0xD5, 0xE8, 0x7E, 0x61);
  static constexpr const char* ClassName = "TamberlowFactoryCal";
  static constexpr uint32_t CurrentVersion = 0x10001;
  static constexpr uint32_t BlockSize = 512;

  // Degree n of the polynomial; 0: counts are used as they are.
  int32_t polyDegree = 0;
  // c0 to c7: linearised = c0 + c1 x + ... + cn x^n.
  double polyCoeff[8] = {};
  // Radiance at T kelvin = R / (exp(B / T) - F).
  double planckR = 0.0;
  double planckB = 0.0;
  double planckF = 0.0;
  // Both present with tableCount values each, or both absent with tableCount 0.
  std::unique_ptr<double[]> tableA;
  std::unique_ptr<double[]> tableB;
  int32_t tableCount = 0;
  int32_t extraWord = 0;
  double extraValues[8] = {};
  // Element 0 carried; 1 to 5: X, alpha1, alpha2, beta1, beta2 of the
  // transmission model.
  double atmosphere[6] = {};
  // Calibrated span, degrees Celsius.
  float lowTemperature = 0.0f;
  float highTemperature = 0.0f;
  float extraFloat1 = 0.0f;
  float extraFloat2 = 0.0f;
  // Calibrated count span.
  uint16_t lowCount = 0;
  uint16_t highCount = 0;

  CTamberlowFactoryCalReduceObject() { version = CurrentVersion; }

  bool ClassFlag() const override { return true; }
  // Separate copies of the tables; empty when they cannot be allocated.
  std::shared_ptr<IReduceObject> Clone() const override;
  // `valid` false, every own field 0, no tables; the other base fields kept.
  void Reset() override;
  // Resets, then reads the layout of the version. A table count is taken only
  // when both tables fit in the bytes that remain in the file.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // The block, then the tables (none when either is missing).
  bool Write(IFile& file, uint32_t flags) const override;

  // Releases both tables; for n > 0 allocates two zero-filled tables of n
  // values. False, with no tables and a count of 0, when they cannot be
  // allocated.
  bool SetTableCount(int32_t n);
  // The count the stored form carries: tableCount when both tables exist, else 0.
  int32_t GetStoredTableCount() const { return tableA && tableB && tableCount > 0 ? tableCount : 0; }
};

} // namespace qor::reduce
