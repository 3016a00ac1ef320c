// The metadata of an open SFMOV recording as reduce objects: source
// description, object parameters, correction maps, factory calibrations,
// per-frame field declarations, user calibration, the merge of the presets,
// field of view and display settings.

#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/file/ptw/PTWSideFiles.h"
#include "core/file/sfmov/SFMOVCalibrationKeywords.h"
#include "core/io/IFileSystem.h"
#include "core/pixels/FloatToInt.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qor::file {

namespace {

// The editable object parameters each calibration family allows.
constexpr uint32_t kEditableAll = 255;
constexpr uint32_t kEditableQuelta = 333;
// Used when no factory calibration was copied and at least one page of the user calibration
// qualified; without such a page FillMergeConfiguration sets the mask to 0 instead.
constexpr uint32_t kEditableUser = 321;

// One range of the merge: its number, the key it is ordered by and the
// integration time that orders equal keys (the longer first).
struct SMergeEntry
{
  uint8_t range = 0;
  // The upper temperature of the range, in whatever unit its calibration family stores. No
  // conversion is needed, because one merge takes its entries from a single family.
  float key = 0.0f;
  double integrationTime = 0.0;
  // Count thresholds of the range, which end up in lowerLimit and upperLimit of the merge
  // configuration.
  uint16_t low = 0;
  uint16_t high = 0;
};

// Ascending keys, equal keys by descending integration time, entries equal
// in both in range order; NaN after every number.
void SortMergeEntries(std::vector<SMergeEntry>& entries)
{
  // With (key, time) pairs (80, 1.0), (50, 0.2), (80, 3.0) the result is (50, 0.2), (80, 3.0),
  // (80, 1.0). NaN needs its own branches: it compares false with everything, so it would count as
  // equal to every key and break the strict weak ordering that std::stable_sort requires.
  std::stable_sort(entries.begin(), entries.end(), [](const SMergeEntry& a, const SMergeEntry& b) {
    const bool aNan = std::isnan(a.key);
    const bool bNan = std::isnan(b.key);
    if (aNan != bNan)
      return bNan;
    // Two NaN keys pass this test as equal and are ordered by integration time, like two equal
    // numbers.
    if (!aNan && a.key != b.key)
      return a.key < b.key;
    const bool aTimeNan = std::isnan(a.integrationTime);
    const bool bTimeNan = std::isnan(b.integrationTime);
    if (aTimeNan != bTimeNan)
      return bTimeNan;
    // Two NaN times give false in both directions, so the entries count as equal and the stable
    // sort keeps them in range order.
    return !aTimeNan && a.integrationTime > b.integrationTime;
  });
}

// Counts of an Ostrel range at a temperature, in single precision,
// truncated toward zero.
uint16_t OstrelCounts(const reduce::COstrelFactoryCalReduceObject& calibration, float temperature)
{
  const float* const c = calibration.valuesC;
  // For c[0] = 2, c[1] = 100, c[2] = 2000000, c[3] = 1500, c[4] = 1 and a temperature of 300,
  // exp(5) - 1 is about 147.41, the quotient about 13567.3, half of it about 6783.7, and adding
  // 100 gives 6883 after truncation.
  const float counts = c[2] / (std::exp(c[3] / temperature) - c[4]) / c[0] + c[1];
  return static_cast<uint16_t>(TruncI32(counts));
}

} // namespace

// Fails only when the file is not open or the source description or object parameters cannot be
// obtained. Any other object that is missing or cannot be filled is skipped, and the result is
// still true.
bool CSFMOVImagerFile::FillReduceObjects(reduce::CReduceObjectSet& set)
{
  if (!m_open)
    return false;
  const auto source = reduce::GetSourceInfoForStream(set, m_streamNumber, true);
  const auto parameters = set.GetObjectParametersForStream(m_streamNumber, true);
  if (source == nullptr || parameters == nullptr)
    return false;
  // Has to run before the preset loop: it resets the source description and sets range.enabled,
  // which the loop tests, and the integration times, which FillMergeConfiguration sorts by.
  FillSourceInfo(set, *source);

  // Each flag records that at least one preset had its calibration of that family copied into the
  // set. Together they decide which family FillMergeConfiguration uses; all three false selects
  // the user calibration.
  bool tamberlow = false;
  bool quelta = false;
  bool ostrel = false;
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    reduce::SSourceRangeInfo& range = source->presets[static_cast<std::size_t>(preset)];
    // Corrections and factory calibrations are handled ahead of the enabled test below, so a
    // preset without frame data still gets them.
    FillCorrection(set, preset);

    // The three families are tried in turn and each success overwrites the temperature limits of
    // the range, so a preset with several valid calibrations shows those of the last one copied.
    if (state.quelta.valid) {
      const auto object = set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(m_streamNumber, preset, true);
      if (object != nullptr && CopyFactoryCalibration(state.quelta, *object)) {
        range.rangeValid = true;
        range.rangeMin = state.quelta.lowTemperature;
        range.rangeMax = state.quelta.highTemperature;
        quelta = true;
      }
    }
    if (state.tamberlow.valid) {
      const auto object = set.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(m_streamNumber, preset, true);
      if (object != nullptr && CopyFactoryCalibration(state.tamberlow, *object)) {
        range.rangeValid = true;
        // Converts Celsius to Kelvin, so 20 becomes 293.15. The sum is formed in double and
        // rounded to float once. The other two families are taken over without conversion.
        range.rangeMin = static_cast<float>(state.tamberlow.lowTemperature + 273.15);
        range.rangeMax = static_cast<float>(state.tamberlow.highTemperature + 273.15);
        tamberlow = true;
      }
    }
    if (state.ostrel.valid) {
      const auto object = set.GetTyped<reduce::COstrelFactoryCalReduceObject>(m_streamNumber, preset, true);
      if (object != nullptr && CopyFactoryCalibration(state.ostrel, *object)) {
        range.rangeValid = true;
        range.rangeMin = state.ostrel.valuesC[14];
        range.rangeMax = state.ostrel.valuesC[13];
        ostrel = true;
      }
    }

    // Per-frame fields are declared only for presets that hold data, as FillSourceInfo recorded in
    // enabled.
    if (!range.enabled)
      continue;
    const auto frame = set.GetFrameInfoForStream(m_streamNumber, static_cast<uint8_t>(preset), true);
    if (frame == nullptr)
      continue;
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
      std::string name;
      std::string classification;
      std::string unit;
      // The time and dptnum columns are left out of the extra fields whatever the case of their
      // names, as is a column whose description cannot be obtained.
      if (!GetColumnInfo(static_cast<int32_t>(column), &name, &classification, &unit, nullptr) ||
          EqualsNoCase(name, "time") || EqualsNoCase(name, "dptnum"))
        continue;
      frame->extraFields.DeclareField(name, unit, classification);
    }
  }

  if (m_calibration.GetPageCount() > 0) {
    // The user calibration is stored once for the whole stream, under AnyPreset; its pages
    // correspond to the presets by index.
    const auto vemk = set.GetTyped<reduce::CVemkReduceObject>(m_streamNumber, reduce::AnyPreset, true);
    if (vemk != nullptr) {
      vemk->valid = true;
      vemk->calibration = m_calibration;
    }
  }

  // Reset comes before the values are assigned and before FillMergeConfiguration, which writes
  // editableMask to the stream's parameters.
  parameters->Reset();
  // The second keyword is consulted only when the first is empty. A first keyword that has text
  // but does not parse does not fall back; the value left by Reset then stays. The distance
  // follows the same rule.
  const std::optional<float> emissivity =
      ParseSFMOVFloat(!GetKeywordValue("xmrEmissivity", -2).empty() ? GetKeywordValue("xmrEmissivity", -2)
                                                                    : GetKeywordValue("emiss", -2));
  const std::optional<float> distance = ParseSFMOVFloat(
      !GetKeywordValue("xmrDistance", -2).empty() ? GetKeywordValue("xmrDistance", -2) : GetKeywordValue("sltrng", -2));
  if (emissivity)
    parameters->emissivity = *emissivity;
  if (distance)
    parameters->distance = *distance;
  parameters->valid = true;
  parameters->override = true;
  FillMergeConfiguration(set, tamberlow, quelta, ostrel);

  const std::optional<double> ihfov = ParseSFMOVDouble(GetKeywordValue("IHFOV", -2));
  const std::optional<double> ivfov = ParseSFMOVDouble(GetKeywordValue("IVFOV", -2));
  // The field of view is stored only when both angles parse; one alone creates no object.
  if (ihfov && ivfov) {
    const auto fov = set.GetFOVForStream(m_streamNumber, true);
    if (fov != nullptr) {
      fov->valid = true;
      fov->ihfov = *ihfov;
      fov->ivfov = *ivfov;
    }
  }

  // A set written by the writer keeps its settings under the set's base name
  // ("rec.obxset" beside "rec-PS0.sfmov"), the name "rec-PSX.obxset" too.
  std::string settings;
  const std::wstring settingsBase = RemoveFileExtension(GetFileName(-1));
  bool hasSettings = ReadPtwSettings(m_fileSystem, settingsBase + L".obxset", settings);
  // The file's own base name has priority. For a set, the last four characters are then dropped,
  // so "rec-PS0" is looked up as "rec". The length test keeps the unsigned subtraction from
  // wrapping and the remaining name from being empty.
  if (!hasSettings && m_isSet && settingsBase.size() > 4)
    hasSettings = ReadPtwSettings(m_fileSystem, settingsBase.substr(0, settingsBase.size() - 4) + L".obxset", settings);
  if (hasSettings) {
    const auto workspace = set.GetTyped<reduce::CWorkspaceReduceObject>(m_streamNumber, reduce::AnyPreset, true);
    if (workspace != nullptr)
      workspace->text = std::move(settings);
  }
  return true;
}

void CSFMOVImagerFile::FillSourceInfo(reduce::CReduceObjectSet& /*set*/, reduce::CSourceInfoReduceObject& source)
{
  const int32_t unitCode = ParseSFMOVNumber<int32_t>(GetKeywordValue("StdUnt", -2)).value_or(1);
  const bool engineeringUnits = EqualsNoCase(GetKeywordValue("EuRaw", -2), "Eu");
  source.Reset();

  // A bit depth outside 1 to 64 is treated like a missing one. The fallback is the depth of one
  // channel for RGB data and the full element width otherwise, so a 2-byte element gives 16.
  const std::optional<int32_t> bits = ParseSFMOVNumber<int32_t>(GetKeywordValue("ADBits", -2));
  if (bits && *bits >= 1 && *bits <= 64)
    source.adBits = *bits;
  else if (m_elementType == EElementType::RGB24)
    source.adBits = 8;
  else if (m_elementType == EElementType::RGB48)
    source.adBits = 16;
  else
    source.adBits = 8 * GetElementSize(m_elementType);
  std::string camera = GetKeywordValue("xmrCameraName", -2);
  if (camera.empty())
    camera = GetKeywordValue("sensor", -2);
  if (!camera.empty())
    source.cameraName = camera;

  source.pixelType = m_elementType;
  source.pixelFormat = GetPixelFormatForElementType(m_elementType);
  source.auxValue = 0;
  source.unit = UnitCounts;
  source.tempType = ETempType::Celsius;
  // Engineering units take precedence over the RGB units. If the unit code is not recognised, the
  // counts and Celsius set above remain, even for RGB elements.
  if (engineeringUnits) {
    EUnit unit = UnitCounts;
    ETempType scale = ETempType::Celsius;
    if (GetSFMOVStandardUnit(unitCode, unit, scale)) {
      source.unit = unit;
      source.tempType = scale;
    }
  } else if (m_elementType == EElementType::RGB24) {
    source.unit = UnitRgb24;
  } else if (m_elementType == EElementType::RGB48) {
    source.unit = UnitRgb48;
  }

  source.sourceRectFlag = false;
  source.sourceRect.SetRect(0, 0, 0, 0);
  source.width = static_cast<uint16_t>(m_width);
  source.height = static_cast<uint16_t>(m_height);
  source.frameWidth = source.width;
  source.frameHeight = source.height;
  source.superframeWidth = source.width;
  source.superframeHeight = source.height;
  source.framesPerSuperframe = 0;
  source.splitStream = m_isSet;
  // The mere presence of a value counts here; its content is not examined.
  source.superframeStream = !GetKeywordValue("xmrSubframe", -2).empty();
  source.cameraClass = GetKeywordValue("Class", -2);

  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    const SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    reduce::SSourceRangeInfo& range = source.presets[static_cast<std::size_t>(preset)];
    range.enabled = state.hasData;
    if (const std::optional<float> rate = ParseSFMOVFloat(GetKeywordValue("FRate", preset))) {
      range.frameRate = *rate;
      range.frameRateValid = true;
    }
    // A value that is absent or does not parse leaves the range as Reset made it, with its valid
    // flag untouched. The merge reads integrationTime without looking at that flag.
    if (const std::optional<double> time = ParseSFMOVDouble(GetKeywordValue("ITime", preset))) {
      range.integrationTime = *time;
      range.integrationTimeValid = true;
    }
    range.frameCount = state.frameCount;
  }
}

// Collects the maps whose files exist, allocates just those, then loads them. A missing file
// merely leaves its map out, while a file that exists but fails to load removes the whole
// correction of the preset.
void CSFMOVImagerFile::FillCorrection(reduce::CReduceObjectSet& set, int preset)
{
  using Correction = reduce::CCorrectionReduceObject;
  const SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  const std::wstring* const paths[3] = {&state.gainPath, &state.offsetPath, &state.badPixelPath};
  const uint8_t flagOf[3] = {Correction::GainFlag, Correction::OffsetFlag, Correction::BadPixelFlag};
  uint8_t flags = 0;
  for (int map = 0; map < 3; ++map) {
    if (!paths[map]->empty() && m_fileSystem->IsFile(*paths[map]))
      flags |= flagOf[map];
  }
  if (flags == 0)
    return;
  const auto correction = reduce::GetCorrectionForStream(set, m_streamNumber, static_cast<uint8_t>(preset), true);
  if (correction == nullptr)
    return;
  correction->AllocateMaps(m_width, m_height, preset, flags);
  correction->valid = true;
  // Widened before multiplying, so that 70000 x 70000 gives 4900000000 rather than wrapping at 32
  // bits.
  const uint64_t pixels = uint64_t{m_width} * m_height;
  // Each map must be of its kind, as wide as the frame and at least as high;
  // one that is not drops the preset's correction.
  bool loaded = correction->width == m_width && correction->height == m_height;
  // The size is compared before the read because the reader receives only a bare pointer and the
  // frame dimensions. Once loaded is false, the remaining maps are not read.
  if (loaded && (flags & Correction::GainFlag) != 0)
    loaded = correction->gainMap.size() == pixels &&
             ReadGainMap(*m_fileSystem, state.gainPath, m_width, m_height, correction->gainMap.data());
  if (loaded && (flags & Correction::OffsetFlag) != 0)
    loaded = correction->offsetMap.size() == pixels &&
             ReadOffsetMap(*m_fileSystem, state.offsetPath, m_width, m_height, correction->offsetMap.data());
  if (loaded && (flags & Correction::BadPixelFlag) != 0)
    loaded = correction->badPixelMap.size() == pixels && correction->GetReplacementMap().size() == pixels &&
             ReadBadPixelMap(*m_fileSystem, state.badPixelPath, m_width, m_height, correction->badPixelMap.data(),
                             correction->EditReplacementMap().data());
  // The object is already in the set and marked valid, so it has to be taken out again, or a
  // partly filled correction would be applied.
  if (!loaded)
    set.RemoveForStream(Correction::ClassTypeId, m_streamNumber, preset);
}

// Builds one entry per usable range, sorts them and writes order and thresholds to the
// configuration. It needs the source description to exist already, since it asks for it without
// creating it.
void CSFMOVImagerFile::FillMergeConfiguration(reduce::CReduceObjectSet& set, bool tamberlow, bool quelta, bool ostrel)
{
  const auto parameters = set.GetObjectParametersForStream(m_streamNumber, true);
  const auto source = reduce::GetSourceInfoForStream(set, m_streamNumber, false);
  const auto configuration = set.GetTyped<reduce::CAbateCfgReduceObject>(m_streamNumber, reduce::AnyPreset, true);
  if (parameters == nullptr || source == nullptr || configuration == nullptr)
    return;
  const bool user = !tamberlow && !quelta && !ostrel;
  std::vector<SMergeEntry> entries;
  for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
    const SPreset& state = m_presets[static_cast<std::size_t>(preset)];
    SMergeEntry entry;
    entry.range = static_cast<uint8_t>(preset);
    entry.integrationTime = source->presets[static_cast<std::size_t>(preset)].integrationTime;
    // One family serves the whole stream, in the order Tamberlow, Quelta, Ostrel, user pages. A
    // preset calibrated only in another family takes no part in the merge.
    if (tamberlow) {
      if (!state.tamberlow.valid)
        continue;
      entry.key = state.tamberlow.highTemperature;
      entry.low = state.tamberlow.lowCount;
      entry.high = state.tamberlow.highCount;
    } else if (quelta) {
      if (!state.quelta.valid)
        continue;
      entry.key = state.quelta.highTemperature;
      entry.low = static_cast<uint16_t>(state.quelta.lowCount);
      entry.high = static_cast<uint16_t>(state.quelta.highCount);
    } else if (ostrel) {
      if (!state.ostrel.valid)
        continue;
      // Element 13 is the upper and element 14 the lower temperature, as in the range limits set
      // by FillReduceObjects. The thresholds are the counts computed at these two temperatures.
      entry.key = state.ostrel.valuesC[13];
      entry.low = OstrelCounts(state.ostrel, state.ostrel.valuesC[14]);
      entry.high = OstrelCounts(state.ostrel, state.ostrel.valuesC[13]);
    } else {
      // A page of at least two points, one of them enabled.
      const auto page = static_cast<std::size_t>(preset) < m_calibration.GetPageCount()
                            ? m_calibration.GetPage(static_cast<std::size_t>(preset))
                            : nullptr;
      // The null test comes first because presets beyond the last calibration page have no page.
      if (page == nullptr || page->GetCalPointCount() < 2 || page->GetEnabledPointCount() < 1)
        continue;
      entry.key = static_cast<float>(page->maxTemperature);
      entry.low = static_cast<uint16_t>(TruncI32(page->minCounts));
      entry.high = static_cast<uint16_t>(TruncI32(page->maxCounts));
    }
    entries.push_back(entry);
  }
  // Only the user case can end up empty: a factory flag implies at least one preset whose
  // calibration of that family is valid.
  if (user && entries.empty()) {
    configuration->Reset();
    parameters->editableMask = 0;
    return;
  }
  SortMergeEntries(entries);
  configuration->valid = true;
  configuration->enabled = true;
  configuration->searchMode = 0;
  // The thresholds are looked up by range number: each range of the list
  // keeps its own.
  for (std::size_t j = 0; j < entries.size(); ++j) {
    // The merge order is indexed by position in the sorted list. If range 2 has key 50 and range 0
    // has key 80, mergeOrder starts with 2, 0.
    configuration->mergeOrder[j] = entries[j].range;
    if (user) {
      configuration->lowerLimit[j] = reduce::CAbateCfgReduceObject::DefaultLowerLimit;
      configuration->upperLimit[j] = reduce::CAbateCfgReduceObject::DefaultUpperLimit;
    }
  }
  // Runs after the defaults, which are written by list position and may land on the slot of a
  // listed range. With ranges 2 and 0 listed, the defaults go to slots 0 and 1, then slots 2 and 0
  // receive the real limits.
  for (const SMergeEntry& entry : entries) {
    configuration->lowerLimit[entry.range] = entry.low;
    configuration->upperLimit[entry.range] = entry.high;
  }
  // Follows the same precedence as the choice of entries: Quelta decides the mask only when
  // Tamberlow is absent, and Ostrel alone gets the same mask as Tamberlow.
  parameters->editableMask = user ? kEditableUser : (quelta && !tamberlow ? kEditableQuelta : kEditableAll);
}

} // namespace qor::file
