#pragma once

// The document side of picking bad pixels by hand: one picking session's
// edits of the per-preset correction records (their bad-pixel maps) in a
// document's reduce-object set, and the copies that undo them.
//
// The picker model makes a session when picking is switched on and hands it
// (shared) to every request it posts; the requests run on the document's
// worker thread in posting order, and the session is touched only there. So
// the copies and the presets they belong to travel with the requests, never
// through the model, and a session that is finished (discarded or accepted)
// ignores what is posted after.
//
//  - Enable notes the record of each addressed preset, gives each an
//    all-good bad-pixel map where it has none, and lists the pixels bad in
//    any of them.
//  - Toggle marks one pixel bad or good in every preset addressed at enable
//    and rebuilds each replacement plane; the first edit of a preset's maps
//    keeps a copy of the two maps as they were.
//  - Discard puts back exactly the records of enable time (a preset that had
//    none ends without one, a map given at enable goes again); Finish keeps
//    the edits.
//
// Only what the session edits is copied, and only when it is first edited,
// so that switching picking on stays quick for large images with many
// presets. The session never loses a map it does not edit: a record whose
// gain or offset maps do not fit the image is left out (its preset is not
// picked), and one whose only map is a bad-pixel map of another size starts
// over at the image's size, copied whole for a discard.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor::reduce {
class CCorrectionReduceObject;
class CReduceObjectSet;
} // namespace qor::reduce

namespace qor::ir {

// One listed pixel: bad in at least one addressed preset; partial when it is
// bad in some but not all of them.
struct SBadPixelInfo
{
  int32_t x = 0;
  int32_t y = 0;
  bool partial = false;

  bool operator==(const SBadPixelInfo&) const = default;
};

class CBadPixelPickerSession
{
public:
  static constexpr int kPresetCount = 8;
  // The document's preset selectors that address every available preset.
  static constexpr int kPresetAll = -1;
  static constexpr int kPresetSuperframe = -2;

  // The presets a selector addresses, one bit each: every available preset
  // for kPresetAll and kPresetSuperframe, else the one preset 0 to 7 (none
  // for any other value).
  static uint8_t AddressedPresets(int activePreset, uint8_t availablePresets);

  // Worker thread. Takes the copies and returns the listed pixels, row by
  // row; an empty list for an image of no pixels (nothing is created then).
  // A session enables once; later calls return an empty list.
  std::vector<SBadPixelInfo> Enable(reduce::CReduceObjectSet& set, int activePreset, uint8_t availablePresets);
  // Worker thread. Nothing for a pixel outside the image, before Enable or
  // after the session finished.
  void Toggle(reduce::CReduceObjectSet& set, int32_t x, int32_t y, bool bad);
  // Worker thread. Restores the records copied at enable and finishes.
  void Discard(reduce::CReduceObjectSet& set);
  // Keeps the edits and finishes (the copies are released).
  void Finish();

  bool IsEnabled() const { return m_enabled; }
  bool IsFinished() const { return m_finished; }
  uint8_t Presets() const { return m_presets; }

  // The pixels set in any of the maps (each width x height bytes, non-zero
  // bad), partial where not set in all; row by row.
  static std::vector<SBadPixelInfo> ListBadPixels(const std::vector<const uint8_t*>& maps, uint32_t width,
                                                  uint32_t height);

private:
  bool m_enabled = false;
  bool m_finished = false;
  uint8_t m_presets = 0;
  uint32_t m_width = 0;
  uint32_t m_height = 0;
  // What undoes the session's edits of one preset.
  struct SSaved
  {
    // The preset's record at enable; null when it had none.
    std::shared_ptr<reduce::CCorrectionReduceObject> record;
    // A whole copy, when enable started the record over.
    std::shared_ptr<reduce::CCorrectionReduceObject> whole;
    // Enable gave the record new bad-pixel maps; the flags before (the maps
    // before are the two below).
    bool addedMaps = false;
    uint8_t mapFlags = 0;
    bool valid = false;
    // The two maps before the first edit (or before enable replaced them).
    bool mapsKept = false;
    std::vector<uint8_t> badPixelMap;
    std::vector<uint32_t> replacementMap;
  };
  std::array<SSaved, kPresetCount> m_saved;
};

} // namespace qor::ir
