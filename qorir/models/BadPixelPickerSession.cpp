/*
 * Lets bad pixels be edited in place in the correction records of a reduce-object set, with a way
 * back. Enable chooses the presets, gives each a map of the image's size and returns the merged
 * list; Toggle then writes one pixel and rebuilds the replacement map. What is needed to undo this
 * gathers in m_saved: Discard restores from it, while Finish keeps the edits and drops it. A
 * session runs once, because m_finished turns later calls of Enable, Toggle and Discard into
 * no-ops.
 */
#include "qorir/models/BadPixelPickerSession.h"

#include "core/calibration/BadPixelReplacement.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <optional>

namespace qor::ir {

using reduce::CCorrectionReduceObject;
using reduce::CReduceObjectSet;
using reduce::CSourceInfoReduceObject;

namespace {

// The correction record of exactly this preset on stream 0 (no fall-back to
// a record of all presets, which is not the preset's own).
std::shared_ptr<CCorrectionReduceObject> ExactRecord(const CReduceObjectSet& set, int preset)
{
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const std::shared_ptr<reduce::IReduceObject> object = set.At(i);
    if (object->GetTypeId() == CCorrectionReduceObject::ClassTypeId && object->stream == 0 && object->preset == preset)
      return std::dynamic_pointer_cast<CCorrectionReduceObject>(object);
  }
  return nullptr;
}

// The record's bad-pixel map when it has one of the image's size.
bool HasMap(const CCorrectionReduceObject& record, uint32_t width, uint32_t height)
{
  // Widened before the multiplication, so that the product is not formed in 32 bits where size_t
  // is larger.
  const std::size_t n = std::size_t{width} * height;
  // Both maps must have the full size: Toggle indexes the first one and passes bare pointers of
  // both to the rebuild.
  return (record.mapFlags & CCorrectionReduceObject::BadPixelFlag) != 0 && record.width == width &&
         record.height == height && record.badPixelMap.size() == n && record.GetReplacementMap().size() == n;
}

} // namespace

// Gives a bit mask with bit p standing for preset p: preset 3 gives 1 << 3 = 8. The two special
// values address whatever is available, and a number out of range gives 0, so that no preset is
// touched.
uint8_t CBadPixelPickerSession::AddressedPresets(int activePreset, uint8_t availablePresets)
{
  if (activePreset == kPresetAll || activePreset == kPresetSuperframe)
    return availablePresets;
  if (activePreset >= 0 && activePreset < kPresetCount)
    return static_cast<uint8_t>(1u << activePreset);
  return 0;
}

std::vector<SBadPixelInfo> CBadPixelPickerSession::Enable(CReduceObjectSet& set, int activePreset,
                                                          uint8_t availablePresets)
{
  if (m_enabled || m_finished)
    return {};
  // Set before the size is known, so an Enable that finds no image size still uses up the session;
  // the empty mask then leaves nothing to toggle or restore.
  m_enabled = true;
  m_presets = AddressedPresets(activePreset, availablePresets);
  const std::shared_ptr<CSourceInfoReduceObject> source = set.FindTyped<CSourceInfoReduceObject>(0, std::nullopt);
  if (source != nullptr) {
    m_width = source->width;
    m_height = source->height;
  }
  if (m_width == 0 || m_height == 0) {
    m_presets = 0;
    return {};
  }

  std::vector<const uint8_t*> maps;
  for (int preset = 0; preset < kPresetCount; ++preset) {
    if ((m_presets & (1u << preset)) == 0)
      continue;
    SSaved& saved = m_saved[preset];
    std::shared_ptr<CCorrectionReduceObject> record = ExactRecord(set, preset);
    // Stays null when the preset had no record of its own. Discard reads that as "remove what is
    // there now".
    saved.record = record;
    if (record == nullptr) {
      record = std::dynamic_pointer_cast<CCorrectionReduceObject>(
          set.Get(CCorrectionReduceObject::ClassTypeId, preset, true));
      if (record == nullptr)
        continue;
    }
    if (!HasMap(*record, m_width, m_height)) {
      // Two cases need a backup, both for a preset's own record. A wrong size, or a flagged map
      // that does not fit, keeps a whole copy; a record of the right size without the flag only
      // needs its flags and validity remembered. A record obtained just above has nothing to save.
      if (saved.record != nullptr && (record->width != m_width || record->height != m_height ||
                                      (record->mapFlags & CCorrectionReduceObject::BadPixelFlag) != 0)) {
        // Maps that do not fit the image cannot be edited pixel by pixel:
        // the record starts over at the image's size, the old one kept whole.
        saved.whole = std::dynamic_pointer_cast<CCorrectionReduceObject>(record->Clone());
        // The copy takes over the version too, so that Discard puts back a record with the version
        // it had.
        if (saved.whole != nullptr)
          saved.whole->version = record->version;
        record->Reset();
      } else if (saved.record != nullptr) {
        // Must be read before AllocateMaps and the valid assignment below change them.
        saved.addedMaps = true;
        saved.mapFlags = record->mapFlags;
        saved.valid = record->valid;
      }
      record->AllocateMaps(m_width, m_height, preset, CCorrectionReduceObject::BadPixelFlag);
      record->valid = true;
    }
    // Tested again after the allocation, because ListBadPixels reads width times height bytes
    // through the bare pointer.
    if (HasMap(*record, m_width, m_height))
      maps.push_back(record->badPixelMap.data());
  }
  return ListBadPixels(maps, m_width, m_height);
}

void CBadPixelPickerSession::Toggle(CReduceObjectSet& set, int32_t x, int32_t y, bool bad)
{
  if (!m_enabled || m_finished || x < 0 || y < 0 || static_cast<uint32_t>(x) >= m_width ||
      static_cast<uint32_t>(y) >= m_height)
    return;
  // Row by row: at width 640, x = 5 and y = 2 give 640 * 2 + 5 = 1285.
  const std::size_t index = std::size_t{m_width} * static_cast<uint32_t>(y) + static_cast<uint32_t>(x);
  for (int preset = 0; preset < kPresetCount; ++preset) {
    if ((m_presets & (1u << preset)) == 0)
      continue;
    const auto record = ExactRecord(set, preset);
    if (record == nullptr || !HasMap(*record, m_width, m_height))
      continue;
    SSaved& saved = m_saved[preset];
    // The maps are copied at the first toggle only; without mapsKept, a second toggle would
    // overwrite the backup with edited data. Records that Enable reset or extended are undone by
    // other means and need no copy.
    if (record == saved.record && !saved.addedMaps && saved.whole == nullptr && !saved.mapsKept) {
      saved.badPixelMap = record->badPixelMap;
      saved.replacementMap = record->GetReplacementMap();
      saved.mapsKept = true;
    }
    record->badPixelMap[index] = bad ? 1 : 0;
    BuildBadPixelReplacementMap(record->badPixelMap.data(), record->EditReplacementMap().data(),
                                static_cast<uint16_t>(m_width), static_cast<uint16_t>(m_height));
  }
}

void CBadPixelPickerSession::Discard(CReduceObjectSet& set)
{
  if (!m_enabled || m_finished)
    return;
  for (int preset = 0; preset < kPresetCount; ++preset) {
    if ((m_presets & (1u << preset)) == 0)
      continue;
    SSaved& saved = m_saved[preset];
    // What the set should hold afterwards: the whole copy if one was made, else the record of
    // enable time, or null if there was none.
    std::shared_ptr<CCorrectionReduceObject> original = saved.whole != nullptr ? saved.whole : saved.record;
    if (saved.whole == nullptr && saved.record != nullptr) {
      CCorrectionReduceObject& record = *saved.record;
      if (saved.addedMaps) {
        record.mapFlags = saved.mapFlags;
        record.valid = saved.valid;
        record.badPixelMap.clear();
        record.EditReplacementMap().clear();
      } else if (saved.mapsKept) {
        record.badPixelMap = std::move(saved.badPixelMap);
        record.EditReplacementMap() = std::move(saved.replacementMap);
      }
    }
    // The preset's record in the set is the one of enable time again.
    const std::shared_ptr<CCorrectionReduceObject> current = ExactRecord(set, preset);
    // Compared by pointer. A record edited in place stays where it is; a reset one is replaced by
    // its copy; with a null original, the present record is just removed.
    if (current != original) {
      if (current != nullptr)
        set.Remove(CCorrectionReduceObject::ClassTypeId, preset);
      if (original != nullptr)
        set.Add(original);
    }
  }
  Finish();
}

// Does not ask whether the session was enabled: called before Enable, it closes the session for
// good.
void CBadPixelPickerSession::Finish()
{
  m_finished = true;
  m_saved = {};
}

// Lists each pixel that at least one map holds bad, by rows and from left to right. The last field
// is true when the maps disagree: bad in one of two maps gives 1 != 2, so true.
std::vector<SBadPixelInfo> CBadPixelPickerSession::ListBadPixels(const std::vector<const uint8_t*>& maps,
                                                                 uint32_t width, uint32_t height)
{
  std::vector<SBadPixelInfo> listed;
  if (maps.empty() || width == 0 || height == 0)
    return listed;
  // The total and the counters are 8 bits wide, so fewer than 256 maps may be passed.
  const auto all = static_cast<uint8_t>(maps.size());
  // How many maps hold each pixel bad, one row at a time.
  std::vector<uint8_t> counts(width);
  for (uint32_t row = 0; row < height; ++row) {
    const std::size_t offset = std::size_t{width} * row;
    std::fill(counts.begin(), counts.end(), uint8_t{0});
    for (const uint8_t* map : maps) {
      const uint8_t* line = map + offset;
      for (uint32_t col = 0; col < width; ++col)
        counts[col] = static_cast<uint8_t>(counts[col] + (line[col] != 0 ? 1 : 0));
    }
    for (uint32_t col = 0; col < width; ++col) {
      if (counts[col] != 0)
        listed.push_back({static_cast<int32_t>(col), static_cast<int32_t>(row), counts[col] != all});
    }
  }
  return listed;
}

} // namespace qor::ir
