#include "qorir/calhelpers/BadPixelPickerSession.h"

#include "core/calibration/BadPixelReplacement.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <bit>
#include <cstring>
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
  const std::size_t n = std::size_t{width} * height;
  return (record.mapFlags & CCorrectionReduceObject::BadPixelFlag) != 0 && record.width == width &&
         record.height == height && record.badPixelMap.size() == n && record.GetReplacementMap().size() == n;
}

// Gain or offset maps, which picking never edits.
bool HasOtherMaps(const CCorrectionReduceObject& record)
{
  return (record.mapFlags & (CCorrectionReduceObject::GainFlag | CCorrectionReduceObject::OffsetFlag)) != 0 ||
         !record.gainMap.empty() || !record.offsetMap.empty();
}

} // namespace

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
    saved.record = record;
    if (record == nullptr) {
      record = std::dynamic_pointer_cast<CCorrectionReduceObject>(
          set.Get(CCorrectionReduceObject::ClassTypeId, preset, true));
      if (record == nullptr)
        continue;
    }
    if (!HasMap(*record, m_width, m_height)) {
      if (saved.record != nullptr && (record->width != m_width || record->height != m_height)) {
        if (HasOtherMaps(*record)) {
          // Gain or offset maps of another size are not this session's to
          // lose: the preset is left out of it.
          m_presets = static_cast<uint8_t>(m_presets & ~(1u << preset));
          saved = {};
          continue;
        }
        // Only a bad-pixel map of another size, which picking replaces: the
        // record starts over at the image's size, the old one kept whole.
        saved.whole = std::dynamic_pointer_cast<CCorrectionReduceObject>(record->Clone());
        if (saved.whole != nullptr)
          saved.whole->version = record->version;
        record->Reset();
      } else if (saved.record != nullptr) {
        // The record fits the image but has no usable bad-pixel map: it
        // gets one, and its other maps stay as they are.
        saved.addedMaps = true;
        saved.mapFlags = record->mapFlags;
        saved.valid = record->valid;
        saved.badPixelMap = std::move(record->badPixelMap);
        saved.replacementMap = std::move(record->EditReplacementMap());
        record->badPixelMap.clear();
        record->EditReplacementMap().clear();
      }
      record->AllocateMaps(m_width, m_height, preset, CCorrectionReduceObject::BadPixelFlag);
      record->valid = true;
    }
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
  const std::size_t index = std::size_t{m_width} * static_cast<uint32_t>(y) + static_cast<uint32_t>(x);
  for (int preset = 0; preset < kPresetCount; ++preset) {
    if ((m_presets & (1u << preset)) == 0)
      continue;
    const auto record = ExactRecord(set, preset);
    if (record == nullptr || !HasMap(*record, m_width, m_height))
      continue;
    SSaved& saved = m_saved[preset];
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
    std::shared_ptr<CCorrectionReduceObject> original = saved.whole != nullptr ? saved.whole : saved.record;
    if (saved.whole == nullptr && saved.record != nullptr) {
      CCorrectionReduceObject& record = *saved.record;
      if (saved.addedMaps) {
        record.mapFlags = saved.mapFlags;
        record.valid = saved.valid;
        record.badPixelMap = std::move(saved.badPixelMap);
        record.EditReplacementMap() = std::move(saved.replacementMap);
      } else if (saved.mapsKept) {
        record.badPixelMap = std::move(saved.badPixelMap);
        record.EditReplacementMap() = std::move(saved.replacementMap);
      }
    }
    // The preset's record in the set is the one of enable time again.
    const std::shared_ptr<CCorrectionReduceObject> current = ExactRecord(set, preset);
    if (current != original) {
      if (current != nullptr)
        set.Remove(CCorrectionReduceObject::ClassTypeId, preset);
      if (original != nullptr)
        set.Add(original);
    }
  }
  Finish();
}

void CBadPixelPickerSession::Finish()
{
  m_finished = true;
  m_saved = {};
}

std::vector<SBadPixelInfo> CBadPixelPickerSession::ListBadPixels(const std::vector<const uint8_t*>& maps,
                                                                 uint32_t width, uint32_t height)
{
  std::vector<SBadPixelInfo> listed;
  if (maps.empty() || width == 0 || height == 0)
    return listed;
  // Eight pixels at a time: the top bit of each byte of a word says whether
  // that pixel's byte is non-zero; "any" and "all" gather it over the maps.
  static_assert(std::endian::native == std::endian::little, "byte k of a word is pixel k");
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kTop = 0x8080808080808080ull;
  const auto nonZero = [](uint64_t word) { return (((word & kLow7) + kLow7) | word) & kTop; };
  const auto add = [&](uint32_t col, uint32_t row, bool partial) {
    listed.push_back({static_cast<int32_t>(col), static_cast<int32_t>(row), partial});
  };
  for (uint32_t row = 0; row < height; ++row) {
    const std::size_t offset = std::size_t{width} * row;
    uint32_t col = 0;
    for (; col + 8 <= width; col += 8) {
      uint64_t any = 0;
      uint64_t all = kTop;
      for (const uint8_t* map : maps) {
        uint64_t word;
        std::memcpy(&word, map + offset + col, sizeof(word));
        const uint64_t bad = nonZero(word);
        any |= bad;
        all &= bad;
      }
      for (uint64_t bits = any; bits != 0; bits &= bits - 1) {
        const int byte = __builtin_ctzll(bits) / 8; // little-endian: byte k is pixel col + k
        add(col + static_cast<uint32_t>(byte), row, ((all >> (byte * 8)) & 0x80) == 0);
      }
    }
    for (; col < width; ++col) {
      std::size_t count = 0;
      for (const uint8_t* map : maps)
        count += map[offset + col] != 0 ? 1 : 0;
      if (count != 0)
        add(col, row, count != maps.size());
    }
  }
  return listed;
}

} // namespace qor::ir
