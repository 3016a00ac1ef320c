#pragma once

#include "core/convert/BrenorEngine.h"
#include "core/convert/ConverterClass.h"
#include "core/convert/ConverterState.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qor::reduce {

// What a Brenor conversion state holds besides its count tables (value and
// flag of every count 0..65535 in the target unit and scale): the engine.
struct SBrenorConverterState
{
  CBrenorEngine engine;
  // What the engine was last reset from; empty once anything else changed
  // it. A rebuild from the same inputs keeps the tables.
  struct SInputs
  {
    SBrenorCountCalibration count;
    SObjectParameterValues values;
    SBrenorPlanckCalibration planck;
    bool operator==(const SInputs&) const = default;
  };
  std::optional<SInputs> builtFrom;
};

// The converter of Brenor recordings that carry a valid factory calibration
// ("BrenorFactoryCal"): counts to "Object Signal" (3), "Radiance (Factory)"
// (4) and "Temperature (Factory)" (5, any scale), and back. One engine,
// built from the calibration of preset 0 and the recording's object
// parameters, serves every range; a range argument only decides whether a
// single-value operation may run (its range must be present). Frames and
// pixel lists convert through the 65536-entry tables.
//
// Regions with their own emissivity and distance convert between
// PushObjectParameters and PopObjectParameters, which save and restore the
// whole state; states taken off by pops keep their tables for the next
// push, so a push, convert, pop per region allocates only the first time.
//
// Flags: those of the engine's band rule; a count of 0 in the tables adds
// FlagInvalid. Values given to ConvertValue outside 0..65535 convert the
// nearest bound flagged FlagBelow or FlagAbove; a value that is not a
// number gives NaN with FlagInvalid.
class CBrenorConverter : public TConverterClass<CBrenorConverter>
{
public:
  static constexpr SGuid ClassTypeId =
      SGuid{0xE81693AB, 0xB4B6, 0x4EC4, {0x85, 0xC0, 0xE8, 0x9D, 0x1C, 0x35, 0x06, 0x1E}};
  static constexpr const char* ClassName = "BrenorConverter";
  static constexpr uint32_t kTableEntries = 65536;
  // ConvertCountRange builds the tables for spans above this many counts.
  static constexpr uint32_t kTableSpan = 32768;

  CBrenorConverter() = default;

  // The base operation, then the engine rebuilt from the recording: false
  // (the earlier engine kept) when the calibration of preset 0 is missing
  // or not valid. Stores the transmission in use into the recording's object
  // parameters, when it has them.
  bool Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
            ETempType targetScale) override;
  bool SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count) override;

  bool SupportsObjectParameters() const override { return true; }
  bool SupportsCountTables() const override { return true; }
  bool ConvertsFramesByTable() const override { return true; }
  bool IsInvertible() const override { return true; }

  // Saves the state and rebuilds the engine with the region's emissivity and
  // distance (the other parameters stay; before any Init they are those of
  // a new CObjectParametersReduceObject).
  bool PushObjectParameters(const CObjectParametersReduceObject& parameters) override;
  bool PopObjectParameters() override;

  bool ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range) override;
  bool ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range) override;

  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override;
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override;

  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range) override;
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range) override;

  // Offers 0, 4, 3 and 5 (appended in that order) for source unit 0 when the
  // set holds a valid "BrenorFactoryCal" on stream 0.
  static bool Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set);

  // The current state's engine and tables (null until built).
  const CBrenorEngine& GetEngine() const { return m_states.Payload().engine; }
  const float* GetValueTable() const { return m_states.Tables().GetValues(0); }
  bool HasTables() const { return m_states.Tables().IsBuilt(0); }
  const uint8_t* GetFlagTable() const { return m_states.Tables().GetFlags(0); }
  // Pushes not yet undone.
  size_t GetPushDepth() const { return m_states.GetDepth(); }

private:
  bool RebuildEngine(CReduceObjectSet* set);
  bool BuildTables();
  // Element types a lookup can read and write, arrays given, tables built.
  bool ReadyForLookup(TypedPointer src, TypedPointer dst, uint32_t count);
  // The range present (255: the active range).
  bool RangeUsable(uint8_t range) const;
  bool IsTargetUnit() const;
  bool ConvertRangeByEngine(uint16_t first, uint16_t last, float* values, uint8_t* flags) const;

  // One table slot: the engine serves every range.
  TConverterStateStack<SBrenorConverterState> m_states{1, kTableEntries};
};

// Registers the class with the converter factory; the factory's answer.
bool RegisterBrenorConverter();

} // namespace qor::reduce
