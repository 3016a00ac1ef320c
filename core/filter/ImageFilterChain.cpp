/*
 * Moves each frame through the views of one shared frame block: the raw counts, corrected counts
 * where correction applies, the converter's output, then whatever the active filters return.
 * ConvertFrameValues takes a ranged or a single-range path and ends either in Apply or in
 * MarkNotConverted, so the views name one consistent stage after success and failure alike. The
 * region pass of ConvertFrame comes last because it reads the views that this run left behind. The
 * block's raw value counts are dropped at the start of a run, rebuilt for an uncorrected table
 * conversion, and dropped again once a filter has run. Single values use the same pipeline and
 * pass the filters in list order forward and in reverse order back. List edits just mark the
 * status busy and reach the image with the next Apply.
 */
#include "core/filter/ImageFilterChain.h"

#include "core/base/Log.h"
#include "core/base/ValueText.h"
#include "core/markup/Xml.h"
#include "core/reduce/CorrectionCfgReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/pixels/ParallelChoice.h"
#include "core/pixels/TypedImage.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "core/roi/Stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace qor::ir {

namespace {

using reduce::CFramePipeline;
using reduce::CObjectParametersReduceObject;

// Keeps just the address and the element type. The pixel count travels separately, so callers
// check with HoldsElements that the memory covers it before the pipeline reads or writes through
// the pointer.
TypedPointer Pointer(const TypedImageView& view)
{
  return TypedPointer{view.data, view.type};
}

// A region's record of object parameters: the recording's, with the given
// emissivity and distance.
CObjectParametersReduceObject MakeRecord(const CObjectParametersReduceObject& recording, float emissivity,
                                         float distance)
{
  // Starts from the defaults, so a parameter that is not copied here would give regions its
  // default value while the rest of the frame uses the recording's.
  CObjectParametersReduceObject record;
  record.emissivity = emissivity;
  record.distance = distance;
  record.reflectedTemp = recording.reflectedTemp;
  record.atmosphereTemp = recording.atmosphereTemp;
  record.extOpticsTemp = recording.extOpticsTemp;
  record.extOpticsTransmission = recording.extOpticsTransmission;
  record.estAtmosphericTransmission = recording.estAtmosphericTransmission;
  record.relativeHumidity = recording.relativeHumidity;
  return record;
}

} // namespace

// Leaves m_factory null, which CalculateEmissivity takes as the sign to build its own pipeline
// with the default factory. The buffers are dereferenced at once and must not be null; the region
// list may be null, and the region methods then do nothing or answer false.
CImageFilterChain::CImageFilterChain(SFrameBuffers* buffers, reduce::CRoiList* rois)
  : m_buffers(buffers), m_rois(rois)
{
  m_framePipeline.SetReduceObjectSet(&m_buffers->reduceObjects);
}

// Keeps the factory's address as well, so that the separate pipeline of CalculateEmissivity is
// built on the same converters as the chain's.
CImageFilterChain::CImageFilterChain(SFrameBuffers* buffers, reduce::CRoiList* rois,
                                     const reduce::CConverterFactory& factory)
  : m_framePipeline(factory), m_factory(&factory), m_buffers(buffers), m_rois(rois)
{
  m_framePipeline.SetReduceObjectSet(&m_buffers->reduceObjects);
}

CImageFilterChain::~CImageFilterChain() = default;

// ---- The filter list ----

void CImageFilterChain::AddFilter(ImageFilterPtr filter)
{
  // The filter must not be null: the passes over the list call each entry without a test.
  m_filters.push_back(std::move(filter));
  m_status = FilterBusy;
}

void CImageFilterChain::RemoveFilter(const ImageFilterPtr& filter)
{
  const auto found = std::find(m_filters.begin(), m_filters.end(), filter);
  if (found == m_filters.end())
    return;
  m_status = FilterBusy;
  // The reference is parked before the slot is erased, so the filter outlives its place in the
  // list until Apply clears m_removed. A frame that fails to convert does not reach Apply and
  // leaves it parked.
  m_removed.push_back(std::move(*found));
  m_filters.erase(found);
}

void CImageFilterChain::MoveFilter(const ImageFilterPtr& filter, int32_t offset)
{
  const auto found = std::find(m_filters.begin(), m_filters.end(), filter);
  if (found == m_filters.end())
    return;
  // Added in 64 bits, so no offset can overflow. The two entries trade places and those between
  // stay: in A B C, moving A by 2 gives C B A, while moving A by -1 gives target -1 and changes
  // nothing.
  const int64_t target = int64_t(found - m_filters.begin()) + offset;
  if (target < 0 || target >= int64_t(m_filters.size()))
    return;
  std::swap(*found, m_filters[size_t(target)]);
  m_status = FilterBusy;
}

void CImageFilterChain::MoveFilterByIndex(int32_t first, int32_t second)
{
  const auto count = int64_t(m_filters.size());
  if (first < 0 || first >= count || second < 0 || second >= count)
    return;
  m_status = FilterBusy;
  std::swap(m_filters[size_t(first)], m_filters[size_t(second)]);
}

ImageFilterPtr CImageFilterChain::GetFilter(uint32_t index) const
{
  return index < m_filters.size() ? m_filters[index] : nullptr;
}

void CImageFilterChain::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  m_status = FilterBusy;
}

bool CImageFilterChain::HasActiveFilter() const
{
  return m_enabled && std::any_of(m_filters.begin(), m_filters.end(),
                                  [](const ImageFilterPtr& filter) { return filter->IsActive(); });
}

bool CImageFilterChain::GetApplyBP()
{
  // The true argument asks for the configuration to be created, so even this query can add one to
  // the reduce objects.
  const auto config = reduce::GetCorrectionCfg(m_buffers->reduceObjects, true);
  return config != nullptr && config->applyBadPixels;
}

void CImageFilterChain::SetApplyBP(bool apply)
{
  const auto config = reduce::GetCorrectionCfg(m_buffers->reduceObjects, true);
  if (config != nullptr && config->applyBadPixels != apply)
    config->applyBadPixels = apply;
}

bool CImageFilterChain::GetApplyNUC()
{
  const auto config = reduce::GetCorrectionCfg(m_buffers->reduceObjects, true);
  return config != nullptr && config->applyGainOffset;
}

void CImageFilterChain::SetApplyNUC(bool apply)
{
  const auto config = reduce::GetCorrectionCfg(m_buffers->reduceObjects, true);
  if (config != nullptr && config->applyGainOffset != apply)
    config->applyGainOffset = apply;
}

// ---- Per frame ----

void CImageFilterChain::MarkNotConverted()
{
  SFrameBuffers& b = *m_buffers;
  // The counts describe a converted frame, which no longer exists once the views below fall back
  // to the raw counts. The views are redirected without copying any pixels.
  b.rawValues.Invalidate();
  b.frameToConvert = b.rawFrame;
  b.convertedFrame = b.rawFrame;
  b.filteredFrame = b.rawFrame;
  b.valueImage = b.rawFrame;
  // One of the failures that lead here is a flag buffer that is too small, so the size is tested
  // again before the buffer is cleared. A flag takes one byte, which makes the pixel count the
  // byte count.
  if (b.pixelCount != 0 && HoldsElements(b.pixelFlags, b.pixelCount))
    std::memset(b.pixelFlags.data, 0, b.pixelCount);
}

bool CImageFilterChain::SetRangeMask(const bool (&mask)[CFramePipeline::kRanges])
{
  return m_framePipeline.SetRangeMask(mask, CFramePipeline::kRanges);
}

bool CImageFilterChain::ConvertFrameValues()
{
  SFrameBuffers& b = *m_buffers;
  const uint32_t count = b.pixelCount;
  // Done before the first possible return, so that counts of an earlier frame can never be taken
  // for this one's.
  b.rawValues.Invalidate();
  // The block records the unit last set up, so the converter is set up again just when the
  // requested unit or temperature type differs from it.
  if (m_unit != b.unit || m_tempType != int32_t(b.tempType)) {
    // The unit is recorded as set up only when the converter took it, so a
    // refused unit is tried again and never labels the values.
    if (reduce::GetSourceInfo(b.reduceObjects, false) == nullptr ||
        !m_framePipeline.SetUnit(EUnit(m_unit), ETempType(m_tempType))) {
      MarkNotConverted();
      return false;
    }
    b.unit = EUnit(m_unit);
    b.tempType = ETempType(m_tempType);
  }
  // These three buffers are needed on both paths below. The range map, the preset frames and the
  // corrected frame are checked where they are used.
  if (!HoldsElements(b.rawFrame, count) || !HoldsElements(b.pixelFlags, count) || !HoldsElements(b.converterOutputFrame, count)) {
    MarkNotConverted();
    return false;
  }
  auto* flags = static_cast<uint8_t*>(b.pixelFlags.data);
  bool converted = false;
  if (b.superframe || b.ownRangeMap) {
    auto* rangeMap = static_cast<uint8_t*>(b.rangeMap.data);
    // The order matters: a range map that is too small stops the chain of conditions before the
    // mask is set, and every later step tests converted before it touches the map.
    converted = HoldsElements(b.rangeMap, count) && SetRangeMask(b.rangePresent);
    if (converted && b.superframe) {
      TypedPointer presets[CFramePipeline::kRanges];
      for (uint8_t r = 0; r < CFramePipeline::kRanges; ++r) {
        // The merge reads every delivered preset's frame in full.
        if (b.rangePresent[r] && (b.presetFrames[r].type != b.rawFrame.type || !HoldsElements(b.presetFrames[r], count)))
          converted = false;
        // Absent ranges are passed along as they are; the check above concerns just the ranges
        // marked present.
        presets[r] = Pointer(b.presetFrames[r]);
      }
      converted = converted && m_framePipeline.MergeRanges(presets, count, Pointer(b.rawFrame), rangeMap);
    }
    // frameToConvert is recorded because the region pass converts its pixels again from this same
    // source, here the raw frame together with the range map.
    b.frameToConvert = b.rawFrame;
    b.convertedFrame = b.converterOutputFrame;
    converted = converted && m_framePipeline.ConvertFrameRanged(Pointer(b.rawFrame), rangeMap,
                                                                Pointer(b.converterOutputFrame), flags, count);
  } else {
    // A single range is enabled, the active preset's: preset 2 sets mask[2] alone. A preset number
    // outside the array leaves the mask empty, and SetRangeMask then decides whether the frame can
    // go on.
    bool mask[CFramePipeline::kRanges] = {};
    if (b.activePreset < CFramePipeline::kRanges)
      mask[b.activePreset] = true;
    if (!SetRangeMask(mask)) {
      MarkNotConverted();
      return false;
    }
    // Correction needs a destination that covers the frame; without one the raw counts are
    // converted uncorrected.
    const bool correct = m_framePipeline.IsCorrectionEnabled() && HoldsElements(b.correctedFrame, count);
    b.frameToConvert = correct ? b.correctedFrame : b.rawFrame;
    // Without correction this is true and no call is made; otherwise a failed correction keeps the
    // conversion from running.
    converted = !correct || m_framePipeline.CorrectFrame(Pointer(b.rawFrame), Pointer(b.correctedFrame), count);
    if (m_framePipeline.HasConverter()) {
      b.convertedFrame = b.converterOutputFrame;
      const auto convert = [&] {
        return m_framePipeline.ConvertFrame(Pointer(b.frameToConvert), Pointer(b.converterOutputFrame), flags, count);
      };
      if (converted && !correct && CountsRawValues()) {
        // The count reads the raw frame alone and the conversion writes
        // only its own outputs: the two may run side by side. The present
        // values go through the converter after both, never beside it.
        const auto countRaw = [&] { return b.rawValues.Count(static_cast<const uint16_t*>(b.rawFrame.data), count); };
        bool counted = false;
        bool done = false;
        static CParallelChoice choice;
        // Both variants leave the same results behind. In sequence, a failed conversion skips the
        // count; side by side, the count may finish although the conversion failed, which is why
        // both results are tested afterwards. The static choice object is shared by all chains in
        // the process.
        choice.Choose(
            count,
            [&] {
              done = convert();
              counted = done && countRaw();
            },
            [&] { InvokeBeside([&] { done = convert(); }, [&] { counted = countRaw(); }); });
        converted = done;
        if (converted && counted)
          ConvertPresentRawValues();
      } else {
        converted = converted && convert();
      }
    } else {
      // Without a converter the counts themselves are the values, and flag 0 marks the pixels as
      // not converted. This still counts as success, so the filters run on them.
      b.convertedFrame = b.frameToConvert;
      // An empty frame may come with a null flag pointer, which memset must not be given even for
      // zero bytes.
      if (count != 0)
        std::memset(flags, 0, count);
    }
  }
  // A failure may come after outputs were partly written; pointing the views back to the raw frame
  // keeps such a mixture from being shown.
  if (!converted) {
    MarkNotConverted();
    return false;
  }
  Apply();
  return true;
}

bool CImageFilterChain::CountsRawValues() const
{
  const SFrameBuffers& b = *m_buffers;
  // Valid only after frameToConvert has been set for this frame, since equal addresses are how an
  // uncorrected frame is recognised. An empty frame is ruled out because it has no first and last
  // value to span.
  return b.pixelCount != 0 && b.rawFrame.type == EElementType::UInt16 && b.frameToConvert.data == b.rawFrame.data &&
         b.converterOutputFrame.type == EElementType::Flt32 && m_framePipeline.ConvertsFramesByTable();
}

void CImageFilterChain::ConvertPresentRawValues()
{
  SFrameBuffers& b = *m_buffers;
  SRawValueCounts& counts = b.rawValues;
  // The present raw values through the same conversion: the same table
  // entries, so the same bits and flags as the frame's pixels.
  const uint32_t values = counts.last - counts.first + 1;
  // Source and results are offset by the same first value, so the value and flag arrays are
  // indexed by the raw value itself. With first 100 and last 103, four ramp entries are converted
  // into places 100 to 103. The cast is there because TypedPointer takes a mutable address; the
  // ramp serves as input. If this fails, the counts stay invalid while the converted frame remains
  // good.
  if (!m_framePipeline.ConvertFrame(TypedPointer{const_cast<uint16_t*>(GetRawValueRamp() + counts.first),
                                                 EElementType::UInt16},
                                    TypedPointer{counts.values.get() + counts.first, EElementType::Flt32},
                                    counts.flags.get() + counts.first, values))
    return;
  counts.Finish(b.converterOutputFrame.data);
}

bool CImageFilterChain::ConvertFrame()
{
  if (!ConvertFrameValues())
    return false;
  ApplyAllRoiObjectParameters();
  return true;
}

void CImageFilterChain::Apply()
{
  SFrameBuffers& b = *m_buffers;
  int32_t status = FilterReady;
  bool ran = false;
  if (m_enabled) {
    TypedImageView current = b.convertedFrame;
    const FrameInfoPtr frameInfo = b.reduceObjects.GetFrameInfo(b.activePreset, false);
    for (const ImageFilterPtr& filter : m_filters) {
      if (!filter->IsActive())
        continue;
      // The filters get the unit the values are in, as recorded by the block, not m_unit, which
      // may already hold a request for the next conversion.
      filter->SetUnit(b.unit, int32_t(b.tempType));
      // Each active filter reads the view its predecessor returned, so list order decides the
      // result.
      current = filter->Process(current, frameInfo);
      const int32_t filterStatus = filter->GetStatus();
      // An error outranks busy, and busy outranks ready, wherever they occur: busy, error, busy
      // gives error.
      if (filterStatus == FilterError)
        status = FilterError;
      else if (filterStatus == FilterBusy && status == FilterReady)
        status = FilterBusy;
      ran = true;
    }
    if (ran) {
      b.filteredFrame = current;
      // A filter's output is no function of the raw values, even in place.
      b.rawValues.Invalidate();
    }
  }
  m_status = status;
  // A filter may return a view of an image it owns, as m_output in CImageFilterBase allows, so the
  // previous filteredFrame could still point into a removed filter. The references are released
  // only after this run has its own result.
  m_removed.clear();
  if (!ran)
    b.filteredFrame = b.convertedFrame;
  b.valueImage = b.filteredFrame;
}

bool CImageFilterChain::ApplyRoiObjectParameters(int32_t index)
{
  if (m_rois == nullptr || index < 0 || uint32_t(index) >= m_rois->GetRoiCount())
    return false;
  const reduce::SRoiPtr roi = m_rois->GetRoi(uint32_t(index));
  if (roi == nullptr)
    return false;
  SFrameBuffers& b = *m_buffers;
  // A recording without object parameters of its own gets none from a
  // region: its values are the defaults with the region's own, and the set
  // stays as the recording made it.
  static const CObjectParametersReduceObject kDefaults;
  const auto stored = b.reduceObjects.GetObjectParameters(false);
  const CObjectParametersReduceObject* recording = stored ? stored.get() : &kDefaults;
  // Cleared before the checks, so that a region refused below is not left marked with values from
  // an earlier frame.
  roi->hasOwnPixelValues = false;
  const bool ranged = b.superframe || b.ownRangeMap;
  // Once a filter has put its output in place of the converted frame, unfiltered values for one
  // region would not match their surroundings; differing data addresses reveal that case. Ranged
  // frames also need the range map, because each pixel is converted by its own range.
  if (roi->type == reduce::ERoiType::Isotherm || !(roi->useEmissivity || roi->useDistance) ||
      !m_framePipeline.SupportsObjectParameters() || b.filteredFrame.data != b.convertedFrame.data ||
      !HoldsElements(b.frameToConvert, b.pixelCount) || (ranged && !HoldsElements(b.rangeMap, b.pixelCount)))
    return false;
  roi->hasOwnPixelValues = true;
  // The pixel list is brought up to date before its size and data pointers are taken below; a
  // change to the arrays after that could leave the pointers dangling.
  roi->UpdatePixelIndices(b.width, b.height);
  roi->AddCenterSamples(b.width, b.height);
  // Each of the two parameters falls back separately: a region with its own emissivity 0.8 and no
  // distance, in a recording at distance 2, is converted with 0.8 and 2.
  const CObjectParametersReduceObject record =
      MakeRecord(*recording, roi->useEmissivity ? float(roi->emissivity) : recording->emissivity,
                 roi->useDistance ? float(roi->distance) : recording->distance);
  const auto count = uint32_t(roi->pixelIndices.size());
  const TypedPointer values{roi->pixelValues.data(), EElementType::Flt32};
  const bool pushed = m_framePipeline.PushObjectParameters(record);
  if (ranged)
    m_framePipeline.ConvertPixelsRanged(Pointer(b.frameToConvert), static_cast<const uint8_t*>(b.rangeMap.data),
                                        roi->pixelIndices.data(), count, values, roi->pixelFlags.data());
  else
    m_framePipeline.ConvertPixels(Pointer(b.frameToConvert), roi->pixelIndices.data(), count, values,
                                  roi->pixelFlags.data());
  // Popped only if the push succeeded, otherwise a record that this call did not add would be
  // removed. Leaving the record in place would apply the region's parameters to later conversions.
  if (pushed)
    m_framePipeline.PopObjectParameters();
  // Comes after the conversion, when the added samples have their values.
  roi->FinishCenterSamples();
  return true;
}

void CImageFilterChain::ApplyAllRoiObjectParameters()
{
  if (m_rois == nullptr)
    return;
  // The results are ignored on purpose of the pass: a region that is refused keeps
  // hasOwnPixelValues false, and the next one is still tried.
  for (uint32_t i = 1; i < m_rois->GetRoiCount(); ++i)
    ApplyRoiObjectParameters(int32_t(i));
}

// ---- Single values ----

bool CImageFilterChain::ConvertValue(float raw, float& value, uint8_t& flag, uint8_t range)
{
  const bool converted = m_framePipeline.ConvertValue(raw, &value, &flag, range);
  // A failed conversion leaves no value worth filtering, so it returns before the filters. The
  // flag stays the converter's; the filters change just the value.
  if (!converted || !m_enabled)
    return converted;
  for (const ImageFilterPtr& filter : m_filters)
    if (filter->IsActive())
      value = filter->ForwardValue(value);
  return true;
}

namespace {

float InvertThroughFilters(const std::vector<ImageFilterPtr>& filters, float value)
{
  // Undoing must run backwards: with filters "add 1" and then "times 2", 3 becomes 8, and the way
  // back halves to 4 before subtracting to 3. A filter without an inverse is passed over, so the
  // result is exact only where IsInvertible holds.
  for (auto it = filters.rbegin(); it != filters.rend(); ++it)
    if ((*it)->IsActive() && (*it)->HasInverse())
      value = (*it)->InverseValue(value);
  return value;
}

} // namespace

uint8_t CImageFilterChain::GetRangeForValue(float value)
{
  if (m_enabled)
    value = InvertThroughFilters(m_filters, value);
  return m_framePipeline.FindRangeForValue(value);
}

bool CImageFilterChain::InvertValueToRaw(float value, float& raw, uint8_t& flag, uint8_t range)
{
  // The filters come last on the way forward, so they are undone first, before the converter sees
  // the value.
  if (m_enabled)
    value = InvertThroughFilters(m_filters, value);
  return m_framePipeline.InvertValue(value, &raw, &flag, range);
}

bool CImageFilterChain::IsInvertible() const
{
  if (!m_framePipeline.IsInvertible())
    return false;
  // Inactive filters do not count, and an empty list passes, leaving the answer to the converter
  // alone.
  return !m_enabled || std::all_of(m_filters.begin(), m_filters.end(), [](const ImageFilterPtr& filter) {
           return !filter->IsActive() || filter->HasInverse();
         });
}

bool CImageFilterChain::GetAvailableUnits(std::vector<int32_t>& units)
{
  if (reduce::GetSourceInfo(m_buffers->reduceObjects, false) == nullptr)
    return false;
  return m_framePipeline.GetSelectableUnits(units);
}

bool CImageFilterChain::CalculateEmissivity(uint32_t index, float target, float& emissivity, float& value)
{
  if (m_rois == nullptr || index == 0 || index >= m_rois->GetRoiCount())
    return false;
  const reduce::SRoiPtr roi = m_rois->GetRoi(index);
  SFrameBuffers& b = *m_buffers;
  if (roi == nullptr || roi->type == reduce::ERoiType::Isotherm ||
      reduce::GetSourceInfo(b.reduceObjects, false) == nullptr)
    return false;

  // A pipeline of its own, so that the chain's converter keeps its state.
  auto local = m_factory != nullptr ? std::make_unique<CFramePipeline>(*m_factory) : std::make_unique<CFramePipeline>();
  // The local pipeline works on the same reduce objects as the chain's; what is separate is its
  // unit, range mask and pushed parameters.
  local->SetReduceObjectSet(&b.reduceObjects);
  const bool ranged = b.superframe || b.ownRangeMap;
  bool mask[CFramePipeline::kRanges] = {};
  if (ranged)
    std::copy(std::begin(b.rangePresent), std::end(b.rangePresent), mask);
  else if (b.activePreset < CFramePipeline::kRanges)
    mask[b.activePreset] = true;
  // Uses the requested unit, so the target has to be given in m_unit and the returned value is in
  // it too.
  if (!local->SetUnit(EUnit(m_unit), ETempType(m_tempType)) || !local->SetRangeMask(mask, CFramePipeline::kRanges))
    return false;
  // With correction on, the corrected counts of the last ConvertFrameValues are used again through
  // frameToConvert, so the search depends on that frame having been processed before.
  const TypedImageView& source = ranged || !local->IsCorrectionEnabled() ? b.rawFrame : b.frameToConvert;
  if (!HoldsElements(source, b.pixelCount) || (ranged && !HoldsElements(b.rangeMap, b.pixelCount)))
    return false;

  std::vector<uint32_t> indices;
  // The indices go into a local list, which leaves the region's own pixel lists and values as they
  // are.
  roi->GetPixelIndices(b.width, b.height, indices);
  std::vector<float> values(indices.size());
  std::vector<uint8_t> flags(indices.size());
  // Created when absent, unlike in ApplyRoiObjectParameters, because the lines below read it
  // without a null test.
  const auto recording = b.reduceObjects.GetObjectParameters(true);
  const float startEmissivity = roi->useEmissivity ? float(roi->emissivity) : recording->emissivity;
  const float distance = roi->useDistance ? float(roi->distance) : recording->distance;

  // The region's mean at an emissivity: values whose flags mark them above
  // or below the segmentation left out, summed in double; 0 without any.
  const auto evaluate = [&](float candidate) {
    // Each trial pushes its own record and pops it again, so trials do not build on one another.
    const bool pushed = local->PushObjectParameters(MakeRecord(*recording, candidate, distance));
    const TypedPointer out{values.data(), EElementType::Flt32};
    const auto count = uint32_t(indices.size());
    if (ranged)
      local->ConvertPixelsRanged(Pointer(source), static_cast<const uint8_t*>(b.rangeMap.data), indices.data(), count, out,
                                 flags.data());
    else
      local->ConvertPixels(Pointer(source), indices.data(), count, out, flags.data());
    if (pushed)
      local->PopObjectParameters();
    double sum = 0.0;
    uint64_t included = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      // For values 20, 22 and an excluded 90 the mean is 21.
      if ((flags[i] & reduce::kStatsExcludeFlags) == 0) {
        sum += values[i];
        ++included;
      }
    }
    return included == 0 ? 0.0f : float(sum / double(included));
  };

  // The start emissivity is the first best, so it is returned unless a candidate comes strictly
  // closer to the target.
  float best = evaluate(startEmissivity);
  float bestEmissivity = startEmissivity;
  // These two trials just show the direction in which the mean moves and are not candidates
  // themselves. Equal means count as falling.
  const float high = evaluate(0.9f);
  const float low = evaluate(0.1f);
  // Candidates 0.0001 to 1 in steps of 0.0001, by bisection in the direction
  // the region's value moves with emissivity; the closest value wins, the
  // earlier one on a tie.
  uint32_t lo = 1;
  // The bounds are whole steps, so no rounding builds up: 5000 stands for 0.5. The interval
  // shrinks by at least half each time, which ends the search after at most 14 trials.
  uint32_t hi = 10000;
  uint32_t mid = 5000;
  while (lo <= hi) {
    const auto candidate = float(mid / 10000.0);
    const float v = evaluate(candidate);
    if (std::fabs(v - target) < std::fabs(best - target)) {
      best = v;
      bestEmissivity = candidate;
    }
    // Example for a mean that falls as emissivity rises: at 0.5 it is 40 and the target is 30, so
    // the search goes up, lo becomes 5001 and the next step is 7500, that is 0.75.
    const bool up = high <= low ? target <= v : v <= target;
    if (up)
      lo = mid + 1;
    else
      hi = mid - 1;
    // Since lo starts at 1, mid is at least 1 inside the loop and the unsigned hi cannot wrap:
    // after step 1 it becomes 0 and the loop ends.
    mid = (lo + hi) / 2;
  }
  emissivity = bestEmissivity;
  value = best;
  return true;
}

// ---- Settings ----

uint64_t CImageFilterChain::GetHistoryBytesPerPixel() const
{
  uint64_t bytes = 0;
  // Inactive filters are counted too, so switching one on later does not change the sum's basis.
  for (const ImageFilterPtr& filter : m_filters)
    bytes += filter->GetHistoryBytesPerPixel();
  return bytes;
}

bool CImageFilterChain::Save(CXmlDocument& document, std::wstring basePath)
{
  auto chain = std::make_unique<CXmlNode>("filterChain",
                                          std::initializer_list<STextPair>{{"enabled", BoolToString(m_enabled)}});
  // Ownership passes to the document on success, hence the release below; if the insertion is
  // refused, the unique_ptr still owns the node and frees it.
  if (!document.InsertNode(chain.get(), true))
    return false;
  chain.release();
  document.AddChildNode(new CXmlNode("filters"), true);
  document.IntoElem(true);
  // Inactive filters are stored as well, and in list order, which is the order in which Load
  // appends them.
  for (const ImageFilterPtr& filter : m_filters)
    filter->SaveSettings(document, basePath);
  document.OutOfElem();
  document.OutOfElem();
  return true;
}

bool CImageFilterChain::Load(CXmlDocument& document, std::wstring basePath)
{
  CXmlNode* chain = document.GetCurrentNode();
  // Settings without a stored chain are no error; the chain keeps its present state.
  if (chain == nullptr)
    return true;
  if (const auto enabled = chain->TryGetAttribute("enabled")) {
    const bool value = ParseBool(*enabled);
    if (value != m_enabled) {
      m_enabled = value;
      m_status = FilterBusy;
    }
  }
  const CXmlNode* filters = chain->FindChild("filters");
  if (filters == nullptr)
    return true;
  for (CXmlNode* element = filters->FindChild("filter"); element != nullptr;
       element = element->FindNextSibling("filter")) {
    const std::string name = element->GetAttributeOr("name", std::string());
    ImageFilterPtr filter = CreateImageFilter(name.c_str());
    if (filter == nullptr)
      continue;
    // Counts the filters already in the chain, not just the stored ones: with 30 present and 5
    // known ones stored, two are added. Unknown names were skipped before this point and use up no
    // place.
    if (m_filters.size() >= kMaxFilters) {
      LogLine(fmt::format("Filter chain: more than {} filters stored; the rest are not loaded", kMaxFilters).c_str());
      break;
    }
    // LoadSettings reads at the document's cursor, so the cursor must stand on this filter's
    // element first.
    document.SetCurrentNode(element);
    filter->LoadSettings(document, basePath);
    // Asked after the settings are loaded, because the history a filter needs can depend on its
    // parameters.
    const uint64_t history = filter->GetHistoryBytesPerPixel();
    // The new filter is not in the list yet, so its share is added by hand: 400 bytes present plus
    // 112 just fits, plus 113 is refused. The loop goes on after a refusal, since a later filter
    // with less history may still fit.
    if (GetHistoryBytesPerPixel() + history > kMaxHistoryBytesPerPixel) {
      LogLine(fmt::format("Filter chain: \"{}\" not loaded: its frame history would take the chain past {} bytes "
                          "per pixel",
                          name, kMaxHistoryBytesPerPixel)
                  .c_str());
      continue;
    }
    m_status = FilterBusy;
    m_filters.push_back(std::move(filter));
  }
  // Puts the cursor back on the chain's element, as the loop has left it on the last filter read.
  document.SetCurrentNode(chain);
  return true;
}

} // namespace qor::ir
