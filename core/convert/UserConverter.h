#pragma once

#include "core/calibration/Curves.h"
#include "core/convert/ConverterClass.h"
#include "core/convert/ConverterState.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/kernels/userconv/UserConversion.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor::reduce {

class CVemkReduceObject;

// The factors a user conversion state's count tables were built with (entry
// n of a range's values is the converted value of count n, its flag byte
// always 0); kept while the state waits under a push.
struct SUserFactors
{
  double inverseTransmission = 1.0;
  double emissivity = 1.0;
};

// Converts the counts of a user-calibrated recording into "Radiance (User)"
// and "Temperature (User)", and user radiance into user temperature, with
// the recording's user calibration (a CVemkReduceObject), one calibration
// page per range.
//
// Per range: counts to radiance by the page's counts polynomial (order code
// and coefficients, the override when valid), after subtracting its
// background (a value, or a per-pixel background image of the recording's
// size) for the codes -1 and -2, times 1 / the atmospheric transmission of
// the object parameters; then, for temperature, the first model every
// present range has: the page's lookup table, its temperature polynomial,
// or the Planck band model over the calibration's band, each with the
// object emissivity, in the target scale.
//
// Whole frames and pixel lists of counts convert through a 65536-entry
// table per range, built on first use, unless a range uses a per-pixel
// background; otherwise (and for radiance input) every pixel is computed by
// the user conversion kernels. Flags are always 0. Region object parameters
// are pushed and popped with the count tables: the outer tables wait on a
// stack and come back built.
//
// Hostile calibrations are checked when the models are built: a range
// whose counts polynomial has an order code outside -2 to 31 or fewer
// coefficients than it reads is not usable (single values fail, its pixels
// convert to NaN); a temperature polynomial outside orders 1 to 31 or short
// of coefficients, and a table of unequal columns or fewer than two rows,
// are absent. Frames with per-pixel backgrounds may not exceed the
// recording's width x height, nor pixel lists point beyond it.
//
// Registered as "UserConverter".
class CUserConverter : public TConverterClass<CUserConverter>
{
public:
  static constexpr SGuid ClassTypeId =
      SGuid{0x10A4C062, 0x25D2, 0x4EEF, {0xA1, 0x1C, 0xBA, 0x8F, 0x7C, 0xA0, 0x0B, 0x35}};
  static constexpr const char* ClassName = "UserConverter";
  static constexpr uint8_t kPages = 8;
  static constexpr uint32_t kTableEntries = 65536;
  // Highest order code of a counts polynomial and of a temperature
  // polynomial the models take.
  static constexpr int32_t kMaxOrder = 31;

  CUserConverter();
  ~CUserConverter() override;

  // The base operation, then BuildModels with the same set.
  bool Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
            ETempType targetScale) override;
  bool SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count) override;

  bool SupportsObjectParameters() const override;
  // False while some present range uses a per-pixel background.
  bool SupportsCountTables() const override;
  // On the counts paths while the tables stand for the conversion.
  bool ConvertsFramesByTable() const override;
  bool IsInvertible() const override;

  // Saves the current factors and count tables and takes the transmission
  // and emissivity of the parameters (only read) for the conversions that
  // follow; tables are rebuilt on demand, in the arrays of a set given back
  // by an earlier pop. Pop restores the latest saved factors and tables, as
  // built as they were; false with nothing saved.
  bool PushObjectParameters(const CObjectParametersReduceObject& parameters) override;
  bool PopObjectParameters() override;

  // From counts only. ConvertCountRange converts first..last with the
  // range's background value (refused for the codes -1 and -2 while a
  // per-pixel background is in use), radiance rounded to float before the
  // temperature step as in the count tables; ConvertCount in double
  // throughout. InvertToCount stores the count truncated toward zero and
  // held to 0..65535 (NaN gives 0).
  bool ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range) override;
  bool ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range) override;

  // Frames and pixel lists: false, nothing written, for element type codes
  // above 9, and off the count tables for a destination that is not float
  // or double; the one-range forms also for an active range that is not
  // usable. Through the count tables a range byte of a range that is not
  // enabled, or not usable, gives NaN with flag 0x20. Off them a pixel of a
  // disabled range converts by its counts polynomial and constant offset
  // and the Planck band model, one of an unusable range or a byte above 7
  // gives NaN, flag 0. Between equal units the interface's frame
  // conversions apply and pixel lists are refused.
  bool ConvertPixelsRanged(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* pixelIndices, uint32_t count,
                           TypedPointer dst, uint8_t* flags) override;
  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override;
  bool ConvertFrameRanged(TypedPointer src, const uint8_t* rangeIndices, TypedPointer dst, uint8_t* flags,
                          uint32_t count) override;
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override;

  // From counts the value is a count (truncated toward zero, held to
  // 0..65535), from user radiance a radiance; the flag is written from
  // counts only.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range) override;

  // The range among all eight pages whose mid-range (counts, radiance or
  // Celsius, by the target unit) lies nearest the value; the lower on a
  // tie; the active range without pages.
  uint8_t FindRangeForValue(float value) override;

  // Reads the calibration of the set into the per-range models of the
  // present ranges; a count table built from other models or factors than
  // the new ones becomes unbuilt. False, the models of the previous build
  // kept, when the set holds no user calibration.
  bool BuildModels(CReduceObjectSet* set);
  // Builds the count table of a range unless it is built; false for a range
  // above 7 or not usable, or when a kernel refused (the table stays unbuilt).
  bool EnsureTable(uint8_t range);

  // Offers counts (from counts), user radiance and user temperature when the
  // set holds a valid user calibration with a usable page and the source is
  // counts or user radiance.
  static bool Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);

  // State, for callers that report on it and for tests.
  bool IsRangeUsable(uint8_t range) const { return range < kPages && m_rangeUsable[range]; }
  bool UsesLookupTable() const { return m_useLookupTable; }
  bool UsesTemperaturePolynomial() const { return m_useTemperaturePolynomial; }
  bool HasPerPixelBackground() const { return m_perPixelBackground; }
  double GetInverseTransmission() const { return m_inverseTransmission; }
  double GetEmissivity() const { return m_emissivity; }
  bool IsTableBuilt(uint8_t range) const { return m_states.Tables().IsBuilt(range); }
  // Pushes not yet undone.
  std::size_t GetPushDepth() const { return m_states.GetDepth(); }
  // Count tables built and background images read since creation.
  std::size_t GetTableBuildCount() const { return m_tableBuilds; }
  std::size_t GetBackgroundReadCount() const { return m_backgroundReads; }

private:
  enum class EPath
  {
    Same,                  // source and target unit equal: the interface's defaults
    CountsToRadiance,      // 0 -> 1
    CountsToTemperature,   // 0 -> 2
    RadianceToTemperature, // 1 -> 2
    None,                  // nothing this converter makes
  };

  // What the count table of a range, and of every range, is built from.
  struct SRangeInputs
  {
    int32_t order;
    CurveList coeffs;
    double background;
    bool usable;
    int32_t temperatureOrder;
    CurveList temperatureCoeffs;
    CurveList tableSignal;
    CurveList tableTemperature;
    bool operator==(const SRangeInputs&) const = default;
  };
  // Besides the factors of the state in force.
  struct SCommonInputs
  {
    double bandUpper;
    double bandLower;
    ETempType scale;
    EUnit unit;
    bool useLookupTable;
    bool useTemperaturePolynomial;
    bool operator==(const SCommonInputs&) const = default;
  };
  SRangeInputs RangeInputs(uint8_t range) const;
  SCommonInputs CommonInputs() const;

  EPath GetPath() const;
  // The range of a range argument (255: the active one); false when it is
  // above 7 or not usable.
  bool ResolveRange(uint8_t range, uint8_t& resolved) const;
  void SetFactors(const CObjectParametersReduceObject* parameters);
  void LoadBackgroundFrame(uint8_t range, int32_t width, int32_t height);
  // The counts polynomial's order code is one the kernels know and its
  // coefficients are all there.
  bool RadianceModelFits(uint8_t range) const;
  // The kernel records of every range; a range whose counts polynomial
  // cannot be used converts to NaN.
  void FillKernelRecords();
  bool UseCountTables() const;
  std::array<uint8_t, kPages> EnableBytes() const;
  // Whether per-pixel backgrounds of enabled ranges (or of the active range)
  // take part, and then whether count pixels or the listed positions stay
  // inside the recording's frame.
  bool UsesBackgroundFrames(bool activeOnly) const;
  bool InsideFrame(const uint32_t* pixelIndices, uint32_t count) const;

  // Through the count tables: the tables of the enabled ranges that build,
  // the sentinel pair for every other range byte.
  SRangeLuts EnabledTables();
  // The path converts between different units and both buffers hold
  // numeric elements.
  bool AcceptsBuffers(TypedPointer src, TypedPointer dst, uint32_t count) const;
  // Off the count tables (list null: the whole frame); flags cleared once
  // converted.
  bool ConvertRangedDirect(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* list, uint32_t count,
                           TypedPointer dst, uint8_t* flags) const;
  bool ConvertActiveDirect(TypedPointer src, const uint32_t* list, uint32_t count, TypedPointer dst, uint8_t* flags,
                           uint8_t active) const;

  // Radiance to temperature of one value (target scale), and back.
  bool RadianceToTemperature(double radiance, uint8_t range, double& temperature) const;
  bool TemperatureToRadiance(double temperature, uint8_t range, double& radiance) const;
  double RadianceToCount(double radiance, uint8_t range) const;
  // Radiance elements (at the listed positions when list is not null) to
  // temperature by the converter's mode; the kernel's answer.
  bool RadianceFrameToTemperature(TypedPointer dst, TypedPointer src, const uint32_t* list, uint32_t count,
                                  uint8_t range) const;
  // The radiance of the active range (background frame or value) of a
  // count frame or pixel list into dst.
  bool CountsToRadianceOneRange(TypedPointer src, const uint32_t* list, uint32_t count, TypedPointer dst) const;

  std::shared_ptr<CVemkReduceObject> m_calibration;
  double m_inverseTransmission = 1.0;
  double m_emissivity = 1.0;
  std::array<int32_t, kPages> m_radianceOrder{};
  std::array<CurveList, kPages> m_radianceCoeffs;
  std::array<CurveList, kPages> m_inverseRadianceCoeffs;
  std::array<std::vector<double>, kPages> m_backgroundFrame;
  std::array<bool, kPages> m_backgroundFrameLoaded{};
  std::array<bool, kPages> m_backgroundFrameZeroed{};
  std::array<uint32_t, kPages> m_backgroundFrameChecksum{};
  std::array<double, kPages> m_backgroundValue{};
  std::array<int32_t, kPages> m_temperatureOrder{};
  std::array<CurveList, kPages> m_temperatureCoeffs;
  std::array<CurveList, kPages> m_inverseTemperatureCoeffs;
  std::array<CurveList, kPages> m_tableSignal;
  std::array<CurveList, kPages> m_tableTemperature;
  double m_bandUpper = 0.0;
  double m_bandLower = 0.0;
  bool m_perPixelBackground = false;
  bool m_useLookupTable = false;
  bool m_useTemperaturePolynomial = false;
  std::array<SUserRadiancePoly, kPages> m_radianceModels{};
  std::array<SUserTemperatureFit, kPages> m_temperatureModels{};
  SUserConversionParams m_conversionParams{};
  std::array<bool, kPages> m_pageExists{};
  std::array<std::array<double, 6>, kPages> m_rangeLimits{};
  std::array<bool, kPages> m_rangeUsable{};
  uint64_t m_framePixels = 0; // width x height of the recording
  TConverterStateStack<SUserFactors> m_states{kPages, kTableEntries};
  std::size_t m_tableBuilds = 0;
  std::size_t m_backgroundReads = 0;
};

// Registers the class with the converter factory; the factory's answer.
bool RegisterUserConverter();

} // namespace qor::reduce
