#pragma once

// What the factory-calibrated converters with one model per calibration
// range share: R range slots, each with a model and, built on first need, a
// value table and a flag table over the counts 0..N-1 that the frame and
// pixel-list operations look up; and the stack of conversion states that
// lets a region convert with its own object parameters and return to the
// recording's.
//
// A class derives as
//   class CFoo : public TRangeTableConverter<CFoo, SFooModels, R, N>
// and supplies, besides what TConverterClass asks for:
//   bool BuildModels(CReduceObjectSet* set);
//       after the base Init and SetRangeMask: the models from the
//       recording's reduce objects, m_ready set and InvalidateTables called
//       where a model or m_ready may have changed (readers set the range
//       mask before every frame); the operation's answer;
//   bool FillTable(uint8_t range, float* values, uint8_t* flags);
//       the N values and flags of the range's counts in the target unit and
//       scale; false for a target the class does not convert;
//   void ApplyObjectParameters(const CObjectParametersReduceObject&);
//       the region's parameters into the models of the ready ranges;
//   void RestoreObjectParameters();
//       after a pop, for models kept outside the state (may do nothing);
//   float ComparableValue(float value) const;
//   float RangeMiddle(uint8_t range) const;
//       a target-unit value and the middle of a range's calibrated span in
//       the terms FindRangeForValue compares.
//
// Ranges: a range argument of 255 is the active range; a range that is not
// ready (no usable model: not present, or without calibration) converts
// nothing, in single values as in frames. Range bytes of the ranged
// operations may hold any value: bytes naming a range that is not ready, or
// no range of the class at all, give the lookup's sentinel (value NaN, flag
// FlagInvalid), never another range's tables.

#include "core/convert/ConverterClass.h"
#include "core/convert/ConverterState.h"
#include "core/convert/RadiometricFormulas.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/reduce/ObjectParametersReduceObject.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qor::reduce {

template <class TDerived, class TModels, uint8_t R, uint32_t N>
class TRangeTableConverter : public TConverterClass<TDerived>
{
  static_assert(R >= 1 && R <= IConverter::kRanges && R <= CCountTables::kMaxRanges && N >= 1 &&
                N <= kLookupTableEntries);

public:
  // Range slots, and entries of each table (counts 0..N-1).
  static constexpr uint8_t kModelRanges = R;
  static constexpr uint32_t kTableEntries = N;

  // The base operation, then the models built from the recording. The
  // tables of every state are dropped first: they belong to the earlier
  // unit and scale.
  bool Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
            ETempType targetScale) override
  {
    InvalidateTables();
    return IConverter::Init(sourceUnit, sourceScale, set, targetUnit, targetScale) && Derived().BuildModels(set);
  }
  bool SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count) override
  {
    return IConverter::SetRangeMask(set, flags, count) && Derived().BuildModels(set);
  }

  bool SupportsObjectParameters() const override { return true; }
  bool SupportsCountTables() const override { return true; }
  bool ConvertsFramesByTable() const override { return true; }
  bool IsInvertible() const override { return true; }

  // Saves the state (tables and models) and goes on with the models of the
  // ready ranges given the region's parameters. Tables are rebuilt on next
  // need, in the memory of the state the last pop set aside when there is
  // one.
  bool PushObjectParameters(const CObjectParametersReduceObject& parameters) override
  {
    m_states.Push();
    Derived().ApplyObjectParameters(parameters);
    return true;
  }

  // Brings back the state of the most recent push, with its tables; false
  // when nothing is pushed.
  bool PopObjectParameters() override
  {
    if (!m_states.Pop())
      return false;
    Derived().RestoreObjectParameters();
    return true;
  }

  // Tables of every ready range; pixel p through the tables of its range
  // byte (the sentinel for a byte that names no ready range).
  bool ConvertPixelsRanged(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* pixelIndices, uint32_t count,
                           TypedPointer dst, uint8_t* flags) override
  {
    SRangeLuts luts;
    if (count > 0 && (rangeIndices == nullptr || pixelIndices == nullptr))
      return false;
    if (!CanLookUp(src, dst, count) || !PrepareRangedLuts(luts))
      return false;
    return LookupPixelsRanged(src, rangeIndices, dst, flags, pixelIndices, count, luts, 0, kHighestIndex);
  }

  bool ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override
  {
    uint8_t range = IConverter::kActiveRange;
    if ((count > 0 && pixelIndices == nullptr) || !CanLookUp(src, dst, count) || !ResolveReady(range) ||
        !BuildTables(range))
      return false;
    return LookupPixels(src, dst, flags, pixelIndices, count, Tables().GetValues(range), Tables().GetFlags(range), 0,
                        kHighestIndex);
  }

  bool ConvertFrameRanged(TypedPointer src, const uint8_t* rangeIndices, TypedPointer dst, uint8_t* flags,
                          uint32_t count) override
  {
    SRangeLuts luts;
    if ((count > 0 && rangeIndices == nullptr) || !CanLookUp(src, dst, count) || !PrepareRangedLuts(luts))
      return false;
    return LookupFrameRanged(src, rangeIndices, dst, flags, count, luts, 0, kHighestIndex);
  }

  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override
  {
    uint8_t range = IConverter::kActiveRange;
    if (!CanLookUp(src, dst, count) || !ResolveReady(range) || !BuildTables(range))
      return false;
    return LookupFrame(src, dst, flags, count, Tables().GetValues(range), Tables().GetFlags(range), 0, kHighestIndex);
  }

  // The value as a count (IConverter::CountOfValue), then ConvertCount.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range) override
  {
    return this->ConvertValueAsCount(raw, value, flag, range);
  }

  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range) override
  {
    return this->InvertValueToCount(value, raw, flag, range);
  }

  // For Counts the active range; otherwise the ready range whose middle lies
  // nearest the value, the active range winning ties, then the lower index
  // (the active range only counts when it is ready).
  uint8_t FindRangeForValue(float value) override
  {
    const uint8_t active = this->m_activeRange;
    if (this->m_targetUnit == UnitCounts)
      return active;
    const TDerived& self = Derived();
    const float v = self.ComparableValue(value);
    uint8_t best = active;
    float distance = std::numeric_limits<float>::infinity();
    if (IsReady(active))
      distance = std::fabs(v - self.RangeMiddle(active));
    for (uint8_t r = 0; r < R; ++r) {
      if (!m_ready[r])
        continue;
      const float d = std::fabs(v - self.RangeMiddle(r));
      if (d < distance) {
        best = r;
        distance = d;
      }
    }
    return best;
  }

  // The range has a usable model (255: the active range).
  bool IsReady(uint8_t range) const { return ResolveReady(range); }
  bool IsBuilt(uint8_t range) const { return Tables().IsBuilt(range); }
  // The current state's tables of a range; null until first built.
  const float* GetValueTable(uint8_t range) const { return Tables().GetValues(range); }
  const uint8_t* GetFlagTable(uint8_t range) const { return Tables().GetFlags(range); }
  // Pushes not yet undone; states set aside by pops.
  std::size_t GetPushDepth() const { return m_states.GetDepth(); }
  std::size_t GetSpareCount() const { return m_states.GetSpareCount(); }
  const TModels& GetModels() const { return m_states.Payload(); }

protected:
  static constexpr uint16_t kHighestIndex = static_cast<uint16_t>(N - 1);

  TRangeTableConverter() = default;

  TModels& Models() { return m_states.Payload(); }
  const TModels& Models() const { return m_states.Payload(); }

  // 255 becomes the active range; false for a range that is not ready.
  bool ResolveReady(uint8_t& range) const
  {
    if (range == IConverter::kActiveRange)
      range = this->m_activeRange;
    return range < R && m_ready[range];
  }

  // Every table is to be rebuilt, those of the saved states too (they were
  // built for the unit and scale in force before).
  void InvalidateTables() { m_states.InvalidateAll(); }

  // The range's tables, built now unless they are; false when they cannot
  // be (no memory, a target the class does not convert).
  bool BuildTables(uint8_t range)
  {
    return Tables().Build(range,
                          [&](float* values, uint8_t* flags) { return Derived().FillTable(range, values, flags); });
  }

  std::array<bool, R> m_ready{};

private:
  TDerived& Derived() { return static_cast<TDerived&>(*this); }
  const TDerived& Derived() const { return static_cast<const TDerived&>(*this); }

  bool CanLookUp(TypedPointer src, TypedPointer dst, uint32_t count) const
  {
    std::size_t member = 0;
    return GetLookupMember(src.type, dst.type, member) && IConverter::HasElements(src, count) &&
           IConverter::HasElements(dst, count);
  }

  // The tables of every ready range into their slots; false when one cannot
  // be built or no range is ready.
  bool PrepareRangedLuts(SRangeLuts& luts)
  {
    bool any = false;
    for (uint8_t r = 0; r < R; ++r) {
      if (!m_ready[r])
        continue;
      if (!BuildTables(r))
        return false;
      luts.Set(r, Tables().GetValues(r), Tables().GetFlags(r));
      any = true;
    }
    return any;
  }

  const CCountTables& Tables() const { return m_states.Tables(); }
  CCountTables& Tables() { return m_states.Tables(); }

  TConverterStateStack<TModels> m_states{R, N};
};

} // namespace qor::reduce
