/*
 * Takes raw frames through correction or range merge and then unit conversion, choosing buffers,
 * maps and kernels here and leaving the arithmetic to the kernels and the converter. SetUnit
 * decides whether m_converter is held; each conversion forwards to it or, when it is null, falls
 * back to passing values through. SetRangeMask caches the configurations and correction objects
 * that the frame methods then use without going back to the set, so it has to run before them and
 * again when the set's objects are replaced. GetRangeMaps stands between those cached objects and
 * the kernels and refuses maps that do not match the frame.
 */
#include "core/pipeline/FramePipeline.h"

#include "core/convert/ConverterFactory.h"
#include "core/pipeline/GatherConvert.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/roi/Roi.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qor::reduce {

namespace {

// The largest count the correction kernels take.
constexpr uint32_t kMaxKernelCount = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());

// Gives null both without a set and without source information, so callers need a single test for
// the two cases.
std::shared_ptr<CSourceInfoReduceObject> FindSource(CReduceObjectSet* set)
{
  return set != nullptr ? GetSourceInfo(*set, false) : nullptr;
}

// The units for which SetUnit also compares the scale; for other units a differing scale alone
// does not call for a converter.
bool IsTemperature(int32_t unit)
{
  return unit == UnitTemperatureUser || unit == UnitTemperatureFactory;
}

// An array of count elements has its data (or is empty).
bool HasData(const void* data, uint32_t count)
{
  // Accepting a null pointer with count 0 lets an empty frame succeed instead of counting as
  // missing data.
  return count == 0 || data != nullptr;
}

void ClearFlags(uint8_t* flags, uint32_t count)
{
  // Flags are optional for the callers. The null test is needed even for a count of 0, since
  // memset must not be given a null pointer.
  if (flags != nullptr && count != 0)
    std::memset(flags, 0, count);
}

// A single value without a converter: unchanged, flag 0.
bool PassValue(float in, float* out, uint8_t* flag)
{
  if (out == nullptr)
    return false;
  *out = in;
  if (flag != nullptr)
    *flag = 0;
  return true;
}

// A map of the correction object in use: null when the object has none.
template <class T>
const T* MapData(const std::vector<T>& map)
{
  // data() of an empty vector need not be null, so emptiness is tested explicitly; GetRangeMaps
  // relies on null meaning that there is no map.
  return map.empty() ? nullptr : map.data();
}

} // namespace

CFramePipeline::CFramePipeline() : m_factory(&CConverterFactory::GetInstance()) {}

CFramePipeline::CFramePipeline(const CConverterFactory& factory) : m_factory(&factory) {}

CFramePipeline::~CFramePipeline() = default;

// ---- Target and converter ----

bool CFramePipeline::SetUnit(EUnit unit, ETempType scale)
{
  const std::shared_ptr<CSourceInfoReduceObject> info = FindSource(m_set);
  if (!info)
    return false;
  const int32_t targetScale = static_cast<int32_t>(scale);
  // A source in UnitTemperatureUser asked for the same unit in another scale fails this test and
  // goes on to get a converter; with the same scale it passes through.
  if (unit == info->unit && (!IsTemperature(unit) || scale == info->tempType)) {
    m_converter.reset();
    m_targetUnit = unit;
    m_targetScale = targetScale;
    return true;
  }
  // The assignment releases the previous converter even when the factory returns none, so a
  // failure from here on leaves the pipeline passing frames through.
  m_converter = m_factory->CreateForUnit(m_set, unit);
  if (!m_converter)
    return false;
  if (!m_converter->Init(info->unit, info->tempType, m_set, unit, scale)) {
    // A converter that could not bind to the recording would convert with
    // whatever state it was left in: frames pass through instead.
    m_converter.reset();
    return false;
  }
  // Recorded only once Init has succeeded. The range mask is not handed to the new converter here;
  // SetRangeMask does that, which is why it has to follow a change of target.
  m_targetUnit = unit;
  m_targetScale = targetScale;
  return true;
}

int32_t CFramePipeline::GetValueUnit() const
{
  return static_cast<int32_t>(ToValueUnit(static_cast<EUnit>(m_targetUnit), static_cast<ETempType>(m_targetScale)));
}

int32_t CFramePipeline::GetSourceUnit() const
{
  const std::shared_ptr<CSourceInfoReduceObject> info = FindSource(m_set);
  return info ? static_cast<int32_t>(info->unit) : static_cast<int32_t>(UnitNone);
}

int32_t CFramePipeline::GetSourceTempType() const
{
  const std::shared_ptr<CSourceInfoReduceObject> info = FindSource(m_set);
  return static_cast<int32_t>(info ? info->tempType : ETempType::Error);
}

bool CFramePipeline::GetAvailableUnits(std::vector<int>& units) const
{
  return m_set != nullptr && m_factory->GetAvailableUnits(units, m_set);
}

bool CFramePipeline::GetSelectableUnits(std::vector<int>& units) const
{
  const std::shared_ptr<CSourceInfoReduceObject> info = FindSource(m_set);
  if (!info)
    return false;
  std::vector<int> reachable;
  // The result can be ignored: on false the list stays empty and the source unit alone is offered.
  GetAvailableUnits(reachable);
  // Replaces whatever the caller's vector held. With source unit 3 and reachable units 3, 5, 5 the
  // result is 3, 5.
  units.assign(1, static_cast<int>(info->unit));
  for (int unit : reachable)
    if (std::find(units.begin(), units.end(), unit) == units.end())
      units.push_back(unit);
  return true;
}

// ---- Ranges and correction ----

bool CFramePipeline::SetRangeMask(const bool* flags, uint8_t count)
{
  if (count > kRanges || (count > 0 && flags == nullptr) || !FindSource(m_set))
    return false;
  int enabledCount = 0;
  for (uint8_t r = 0; r < kRanges; ++r) {
    // The comparison with count comes first so that flags is not read beyond its end. With count 2
    // and flags false, true, only range 1 is enabled and it becomes the active one.
    m_rangeEnabled[r] = r < count && flags[r];
    enabledCount += m_rangeEnabled[r] ? 1 : 0;
  }
  // This is the length of the mask, not the number of enabled ranges; MergeRanges uses it as the
  // bound for the sub-frames whose type it checks.
  m_rangeCount = count;
  if (enabledCount > 1)
    m_multiRange = true;

  // The objects are fetched anew on each call, so replacements in the set take effect with the
  // next mask; the shared pointers keep them alive in between. A range without a correction object
  // gets a null entry.
  m_mergeConfig = m_set->GetTyped<CAbateCfgReduceObject>(0, AnyPreset, true);
  m_correctionConfig = GetCorrectionCfg(*m_set, true);
  for (uint8_t r = 0; r < kRanges; ++r)
    m_corrections[r] = GetCorrection(*m_set, r, false);

  const bool* first = std::find(m_rangeEnabled, m_rangeEnabled + kRanges, true);
  // By this point the mask and the cached objects have already been replaced, so this false does
  // not mean that the earlier state was kept.
  if (first == m_rangeEnabled + kRanges) {
    m_activeRange = 0;
    return false;
  }
  m_activeRange = static_cast<uint8_t>(first - m_rangeEnabled);
  return m_converter ? m_converter->SetRangeMask(m_set, m_rangeEnabled, count) : true;
}

bool CFramePipeline::CorrectionApplies() const
{
  return m_correctionConfig && (m_correctionConfig->applyGainOffset || m_correctionConfig->applyBadPixels);
}

bool CFramePipeline::IsCorrectionEnabled() const
{
  if (!CorrectionApplies())
    return false;
  // Looks at all enabled ranges, while CorrectFrame looks at the active one. With ranges 0 and 1
  // enabled and a correction object for range 1 alone, this is true although CorrectFrame does a
  // plain conversion for range 0.
  for (uint8_t r = 0; r < kRanges; ++r)
    if (m_rangeEnabled[r] && m_corrections[r])
      return true;
  return false;
}

bool CFramePipeline::IsIndexMapSound(uint8_t range, uint32_t count)
{
  // The range must have a correction object; GetRangeMaps has tested that before it calls.
  const CCorrectionReduceObject& correction = *m_corrections[range];
  const uint64_t generation = correction.GetReplacementGeneration();
  SCheckedMap& checked = m_checkedMaps[range];
  // The frame size belongs to the key because the same map can fit one size and not another. A
  // default entry has generation 0 and so matches no real map.
  if (checked.generation == generation && checked.count == count)
    return true;
  const std::vector<uint32_t>& map = correction.GetReplacementMap();
  // An index equal to count is already outside: for 4 pixels the valid ones are 0 to 3. A failed
  // check is not recorded, so such a map is scanned again on the next call.
  if (std::any_of(map.begin(), map.end(), [count](uint32_t k) { return k >= count; }))
    return false;
  checked = SCheckedMap{generation, count};
  return true;
}

bool CFramePipeline::GetRangeMaps(uint8_t range, uint32_t count, SRangeMaps& maps)
{
  // Clearing first gives the early returns their meaning: true with all three pointers null says
  // that there is nothing to apply, not that something failed.
  maps = SRangeMaps{};
  const std::shared_ptr<CCorrectionReduceObject>& correction = m_corrections[range];
  if (!correction || !m_correctionConfig)
    return true;
  if (m_correctionConfig->applyGainOffset) {
    maps.gain = MapData(correction->gainMap);
    maps.offset = MapData(correction->offsetMap);
  }
  if (m_correctionConfig->applyBadPixels)
    maps.indexMap = MapData(correction->GetReplacementMap());
  // With no map in use the sizes below are not compared, so an object of other dimensions does not
  // refuse the frame.
  if (maps.gain == nullptr && maps.offset == nullptr && maps.indexMap == nullptr)
    return true;
  // The kernels index the maps by pixel without a check: every map in use
  // must hold exactly the frame's pixels, and every source index name one.
  const uint64_t pixels = uint64_t{correction->width} * correction->height;
  // The pixel product is formed in 64 bits: 65536 by 65536 gives 4294967296, which no 32-bit count
  // equals, whereas a 32-bit product would wrap to 0 and match an empty frame.
  if (pixels != count || (maps.gain != nullptr && correction->gainMap.size() != count) ||
      (maps.offset != nullptr && correction->offsetMap.size() != count) ||
      (maps.indexMap != nullptr && correction->GetReplacementMap().size() != count))
    return false;
  // The scan comes last, after the cheap size tests, and is skipped when no index map is applied.
  return maps.indexMap == nullptr || IsIndexMapSound(range, count);
}

bool CFramePipeline::CorrectFrameIfEnabled(TypedPointer src, TypedPointer scratch, uint32_t count, TypedPointer& result)
{
  if (!m_correctionConfig)
    return false;
  if (!CorrectionApplies() || !m_corrections[m_activeRange]) {
    // No element conversion happens on this path, so the result keeps the type of src even if
    // scratch has another one; the caller has to go by the type in result.
    result = src;
    return true;
  }
  if (!CorrectFrame(src, scratch, count))
    return false;
  result = scratch;
  return true;
}

bool CFramePipeline::CorrectFrame(TypedPointer src, TypedPointer dst, uint32_t count)
{
  if (!m_correctionConfig || !HasData(src.data, count) || !HasData(dst.data, count))
    return false;
  // Nothing to correct for the active range, yet dst must still be filled, possibly in another
  // element type.
  if (!CorrectionApplies() || !m_corrections[m_activeRange])
    return dst.TryConvertFrom(src, count);
  SRangeMaps maps;
  // The count is limited before the cast to int32_t below, which would otherwise turn a larger
  // value negative.
  if (count > kMaxKernelCount || !GetRangeMaps(m_activeRange, count, maps))
    return false;
  const CCorrectionCfgReduceObject& config = *m_correctionConfig;
  // A null map stands for a correction step that is absent or switched off, and is passed on as it
  // is.
  return dst.TryApplyCorrection(src, static_cast<int32_t>(count), maps.gain, maps.offset, maps.indexMap,
                                config.clampOutput, config.minValue, config.maxValue);
}

bool CFramePipeline::MergeRanges(const TypedPointer (&subFrames)[kRanges], uint32_t count, TypedPointer out,
                                 uint8_t* rangeIndices)
{
  // Enabled ranges lie below m_rangeCount, so this covers each of them. It is also what permits
  // the casts to one common type in the lambda below.
  for (uint8_t r = 0; r < m_rangeCount; ++r)
    if (m_rangeEnabled[r] && subFrames[r].type != out.type)
      return false;
  if (!m_mergeConfig || !m_correctionConfig || count > kMaxKernelCount || !HasData(out.data, count) ||
      (out.type != EElementType::UInt16 && out.type != EElementType::Flt32))
    return false;

  const CAbateCfgReduceObject& mergeConfig = *m_mergeConfig;
  uint8_t order[kMergeRanges];
  // The configured entries pass through ClampRange first, because both the candidate search and
  // the kernel use them as range numbers.
  for (size_t position = 0; position < kMergeRanges; ++position)
    order[position] = CAbateCfgReduceObject::ClampRange(mergeConfig.mergeOrder[position]);
  // Ranges that are skipped below keep these null entries in all four arrays.
  const float* gain[kMergeRanges] = {};
  const int16_t* offset[kMergeRanges] = {};
  const uint32_t* indexMap[kMergeRanges] = {};
  const void* frames[kMergeRanges] = {};
  for (uint8_t r = 0; r < kRanges; ++r) {
    // Only the candidates (enabled ranges the order names) are read.
    if (!m_rangeEnabled[r] || std::find(order, order + kMergeRanges, r) == order + kMergeRanges)
      continue;
    SRangeMaps maps;
    // One candidate with unfitting maps or missing data refuses the whole merge, before the kernel
    // has written any output.
    if (!GetRangeMaps(r, count, maps) || !HasData(subFrames[r].data, count))
      return false;
    gain[r] = maps.gain;
    offset[r] = maps.offset;
    indexMap[r] = maps.indexMap;
    frames[r] = subFrames[r].data;
  }

  const CCorrectionCfgReduceObject& config = *m_correctionConfig;
  // T is deduced from the output pointer, so one body serves both element types.
  auto merge = [&]<class T>(T* output) {
    const T* typedFrames[kMergeRanges];
    for (size_t r = 0; r < kMergeRanges; ++r)
      typedFrames[r] = static_cast<const T*>(frames[r]);
    // The namespace qualifier is needed: inside this method the bare name would find the member
    // function and not the kernel.
    return reduce::MergeRanges<T>(typedFrames, count, output, rangeIndices, m_rangeEnabled, order,
                                  mergeConfig.lowerLimit, mergeConfig.upperLimit, mergeConfig.searchMode, gain, offset,
                                  indexMap, config.clampOutput, config.minValue, config.maxValue);
  };
  // The type test above lets through UInt16 and Flt32 only, so the other branch is Flt32.
  return out.type == EElementType::UInt16 ? merge(static_cast<uint16_t*>(out.data))
                                          : merge(static_cast<float*>(out.data));
}

// ---- Conversions ----

bool CFramePipeline::ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  if (m_converter)
    return m_converter->ConvertFrame(src, dst, flags, count);
  // The flags are cleared after the conversion has succeeded, so a false result leaves them
  // untouched as well.
  if (!HasData(src.data, count) || !HasData(dst.data, count) || !dst.TryConvertFrom(src, count))
    return false;
  ClearFlags(flags, count);
  return true;
}

bool CFramePipeline::ConvertFrameRanged(TypedPointer src, const uint8_t* rangeIndices, TypedPointer dst, uint8_t* flags,
                                        uint32_t count)
{
  if (m_converter)
    return m_converter->ConvertFrameRanged(src, rangeIndices, dst, flags, count);
  // Passing through does not depend on the range a pixel came from, so the indices are dropped.
  return ConvertFrame(src, dst, flags, count);
}

bool CFramePipeline::ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                                   uint8_t* flags)
{
  if (m_converter)
    return m_converter->ConvertPixels(src, pixelIndices, count, dst, flags);
  std::size_t member = 0;
  // Finds the kernel for this pair of element types; member is a valid table index only after
  // success. Pointers are required only when there are pixels to gather.
  if (!GetElementPairMember(src.type, dst.type, member) ||
      (count != 0 && (src.data == nullptr || dst.data == nullptr || pixelIndices == nullptr)))
    return false;
  // The length of the source frame is not known here, so the caller must make sure that each pixel
  // index lies within it.
  GatherConvertKernels[member](src.data, dst.data, flags, pixelIndices, count);
  return true;
}

bool CFramePipeline::ConvertPixelsRanged(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* pixelIndices,
                                         uint32_t count, TypedPointer dst, uint8_t* flags)
{
  if (m_converter)
    return m_converter->ConvertPixelsRanged(src, rangeIndices, pixelIndices, count, dst, flags);
  return ConvertPixels(src, pixelIndices, count, dst, flags);
}

bool CFramePipeline::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range)
{
  // The range matters to a converter only; passing through ignores it.
  return m_converter ? m_converter->ConvertValue(raw, value, flag, range) : PassValue(raw, value, flag);
}

bool CFramePipeline::InvertValue(float value, float* raw, uint8_t* flag, uint8_t range)
{
  // Passing through is its own inverse, so the same helper serves both directions, and
  // IsInvertible answers true to match.
  return m_converter ? m_converter->InvertValue(value, raw, flag, range) : PassValue(value, raw, flag);
}

uint8_t CFramePipeline::FindRangeForValue(float value)
{
  return m_converter ? m_converter->FindRangeForValue(value) : m_activeRange;
}

bool CFramePipeline::IsInvertible() const
{
  return m_converter ? m_converter->IsInvertible() : true;
}

bool CFramePipeline::ConvertsFramesByTable() const
{
  return m_converter != nullptr && m_converter->ConvertsFramesByTable();
}

bool CFramePipeline::SupportsObjectParameters() const
{
  return m_converter && m_converter->SupportsObjectParameters();
}

bool CFramePipeline::PushObjectParameters(const CObjectParametersReduceObject& parameters)
{
  // Only forwards: no count of pushes is kept here, so pairing each one with PopObjectParameters,
  // on the same converter, is up to the caller. A SetUnit in between would replace or drop that
  // converter.
  return m_converter && m_converter->PushObjectParameters(parameters);
}

bool CFramePipeline::PopObjectParameters()
{
  return m_converter && m_converter->PopObjectParameters();
}

} // namespace qor::reduce
