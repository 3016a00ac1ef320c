// The stream side of an SFMOV recording: the order of the frames of the
// presets and the reading of a frame's pixels, per-frame values and mask.

#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/file/sfmov/SFMOVCalibrationKeywords.h"
#include "core/io/IFile.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <algorithm>
#include <cmath>

namespace qor::file {

namespace {

// Frames from this size on have their bytes swapped and their masks
// translated in bands on the thread pool.
constexpr uint64_t kParallelBytes = uint64_t{1} << 22;

// Reads exactly `size` bytes or fails. Comparing the size with the file first keeps the
// subtraction from wrapping, and offset + size is never formed, so a huge offset computed from a
// header cannot overflow into a valid one.
bool ReadAt(IFile& file, uint64_t offset, void* data, uint64_t size)
{
  return offset <= static_cast<uint64_t>(INT64_MAX) && size <= file.GetSize() && offset <= file.GetSize() - size &&
         file.Seek(static_cast<int64_t>(offset), IFile::SeekBegin) == static_cast<int64_t>(offset) &&
         file.ReadLargeBlock(data, size);
}

// True for a single plane without padding between rows, which is what lets a frame be read as one
// block. A 640 x 512 view of 16-bit elements needs a stride of 1280 and 655360 bytes.
bool IsPacked(const TypedImageView& view, EElementType type, uint32_t width, uint32_t height)
{
  const auto size = static_cast<uint64_t>(GetElementSize(type));
  return view.type == type && view.data != nullptr && view.width == width && view.height == height &&
         view.planes == 1 && view.stride == size * width && view.byteSize == view.stride * height;
}

} // namespace

// ---- Frame order ----

bool CSFMOVImagerFile::ExtendFrameOrder(uint32_t frame)
{
  // Builds the order lazily: each call continues from the slots, nextRow counters and round-robin
  // position left by the last one. Slots are only appended, so a frame keeps its preset and row
  // once assigned.
  if (m_frameOrder == nullptr || frame >= GetFrameCount())
    return false;
  // One preset with frames but no order column is enough to put the whole recording in round-robin
  // order, since its frames have nothing to compare.
  bool roundRobin = false;
  for (const SPreset& state : m_presets)
    roundRobin = roundRobin || (state.hasData && state.frameCount > 0 && state.orderColumn < 0);

  while (m_frameOrder->GetCount() <= frame) {
    int winner = -1;
    if (roundRobin) {
      int active[kSFMOVPresetCount];
      uint32_t activeCount = 0;
      for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
        const SPreset& state = m_presets[static_cast<std::size_t>(preset)];
        // The list is rebuilt for each frame, in ascending preset order, from the presets that
        // still have rows.
        if (state.hasData && state.nextRow < state.frameCount)
          active[activeCount++] = preset;
      }
      if (activeCount == 0)
        return false;
      // Wraps to the first active preset. With 2, 1 and 2 frames in presets 0, 1 and 2, the order
      // is 0, 1, 2, 0, 2: when preset 1 runs out, position 1 already means preset 2.
      if (m_roundRobin >= activeCount)
        m_roundRobin = 0;
      winner = active[m_roundRobin];
      const SPreset& state = m_presets[static_cast<std::size_t>(winner)];
      // A preset that runs out leaves the list, so the position already
      // names the one after it.
      if (state.nextRow + 1 < state.frameCount)
        ++m_roundRobin;
    } else {
      // The smallest value wins, the lower preset on equal values. Rows
      // beyond a preset's frames are not taken.
      int64_t bestNumber = 0;
      CDateTime bestTime;
      for (int preset = 0; preset < kSFMOVPresetCount; ++preset) {
        SPreset& state = m_presets[static_cast<std::size_t>(preset)];
        if (!state.hasData || state.table == nullptr || state.orderColumn < 0 || state.nextRow >= state.frameCount)
          continue;
        const char* text = state.table->GetCellText(static_cast<uint32_t>(state.orderColumn), state.nextRow);
        // A preset without a cell at its next row sits this frame out and its nextRow stays put.
        // If no preset has a cell, the order ends here and the call fails.
        if (text == nullptr)
          continue;
        if (m_timeOrdering) {
          const CDateTime time = ParseSFMOVTime(text);
          // The strict comparison keeps the lower preset on equal times, because presets are
          // visited in ascending order.
          if (winner < 0 || time < bestTime) {
            winner = preset;
            bestTime = time;
          }
        } else {
          // -1 is "no value yet": any value of a later preset replaces it.
          const int64_t number = ParseInt(text, 0);
          if (winner < 0 || bestNumber == -1 || number < bestNumber) {
            winner = preset;
            bestNumber = number;
          }
        }
      }
      if (winner < 0)
        return false;
    }
    SPreset& state = m_presets[static_cast<std::size_t>(winner)];
    const uint32_t index = m_frameOrder->GetCount();
    // Accessing the slot at the current count is expected to grow the list by one, which the check
    // below confirms.
    SFrameSlot& slot = m_frameOrder->At(index);
    slot.preset = static_cast<uint8_t>(winner);
    slot.row = state.nextRow;
    if (m_frameOrder->HasError() || m_frameOrder->GetCount() != index + 1)
      return false;
    // Advanced only after the slot is known to be held, so a failed append does not use up the
    // row.
    ++state.nextRow;
  }
  return true;
}

// Maps a stream frame to its preset and the row within that preset's file. The outputs are written
// only on success. Frame data and pixels both go through this mapping, so they describe the same
// frame.
bool CSFMOVImagerFile::LocateFrame(uint32_t frame, uint8_t& preset, uint32_t& row)
{
  if (m_open && m_solePreset >= 0 && m_frameOrder != nullptr) {
    // One preset holds every frame: whatever orders them, its rows follow
    // one another, so frame k is its row k, reachable while the preset's
    // table has that row when the table orders the frames. Going straight
    // there keeps a late frame as quick to reach as the first.
    const SPreset& state = m_presets[static_cast<std::size_t>(m_solePreset)];
    if (frame >= state.frameCount)
      return false;
    if (state.orderColumn >= 0 &&
        (state.table == nullptr ||
         state.table->GetCellText(static_cast<uint32_t>(state.orderColumn), frame) == nullptr))
      return false;
    preset = static_cast<uint8_t>(m_solePreset);
    row = frame;
    return true;
  }
  // With several presets the order must be built up to this frame, so the first jump to a late
  // frame costs a pass over all earlier ones.
  if (!m_open || !ExtendFrameOrder(frame))
    return false;
  const SFrameSlot slot = m_frameOrder->At(frame);
  // The slot is checked again after it is read back, and its preset has to be in range before it
  // can index m_presets.
  if (m_frameOrder->HasError() || slot.preset >= kSFMOVPresetCount)
    return false;
  const SPreset& state = m_presets[slot.preset];
  if (!state.hasData || slot.row >= state.frameCount)
    return false;
  preset = slot.preset;
  row = slot.row;
  return true;
}

uint32_t CSFMOVImagerFile::GetPresetOfFrame(uint32_t frame)
{
  // Not a pure query: looking up a frame may extend the stored order.
  uint8_t preset = 0;
  uint32_t row = 0;
  return LocateFrame(frame, preset, row) ? preset : NoFrame;
}

// ---- Per-frame values ----

const char* CSFMOVImagerFile::CellText(int preset, std::size_t column, uint32_t row)
{
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  // m_columns is one list for all presets, with each column's position in every preset's table. A
  // negative position means that this preset lacks the column.
  const int32_t index = m_columns[column].index[static_cast<std::size_t>(preset)];
  if (state.table == nullptr || index < 0)
    return nullptr;
  return state.table->GetCellText(static_cast<uint32_t>(index), row);
}

const char* CSFMOVImagerFile::NamedCell(int preset, const char* name, uint32_t row)
{
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  uint32_t index = 0;
  // Searches the preset's own table by name, for columns that are wanted individually and not
  // through m_columns.
  if (state.table == nullptr || !state.table->FindParam(name, &index))
    return nullptr;
  return state.table->GetCellText(index, row);
}

bool CSFMOVImagerFile::FillFrameObjects(uint32_t frame, uint8_t& preset, uint32_t& row, reduce::CReduceObjectSet& set,
                                        bool withDescriptions)
{
  // Fills the reduce objects for one frame from its table row. Only a frame that cannot be located
  // or a missing frame-info object makes it fail; the other objects are optional and skipped when
  // null.
  if (!LocateFrame(frame, preset, row))
    return false;
  const auto info = set.GetFrameInfoForStream(m_streamNumber, preset, true);
  if (info == nullptr)
    return false;
  // Clears what an earlier frame left, since cells that are empty in this row are skipped below
  // and would otherwise keep old values.
  info->Reset();
  info->preset = static_cast<int8_t>(preset);
  // The stream's frame number is the default; a "dptnum" cell replaces it further down.
  info->frame = frame;

  // The descriptions of the columns come from the lowest preset with a table.
  int describing = -1;
  for (int p = 0; p < kSFMOVPresetCount && describing < 0; ++p) {
    if (m_presets[static_cast<std::size_t>(p)].table != nullptr)
      describing = p;
  }
  // ihfov, ivfov, sltrng and tpfact, each with whether a number was seen.
  enum : std::size_t
  {
    kIhfov,
    kIvfov,
    kDistance,
    kFactor,
    kValues
  };
  // Must stay in the order of the enum above, as the same index selects name, value and flag.
  constexpr const char* kValueColumns[kValues] = {"ihfov", "ivfov", "sltrng", "tpfact"};
  double values[kValues] = {};
  bool seen[kValues] = {};
  for (std::size_t column = 0; column < m_columns.size(); ++column) {
    const char* text = CellText(preset, column, row);
    if (text == nullptr || *text == '\0')
      continue;
    const std::string& name = m_columns[column].name;
    // "time" and "dptnum" go into members of their own and skip the rest of the loop. All other
    // columns become extra fields, including the four value columns, which are also collected
    // below.
    if (EqualsNoCase(name, "time")) {
      info->time = ParseSFMOVTime(text);
      continue;
    }
    if (EqualsNoCase(name, "dptnum")) {
      info->frame = static_cast<uint64_t>(ParseInt64(text));
      continue;
    }
    reduce::CFrameFieldRef field(info->extraFields, name);
    field = text;
    // ReadFrameHeader asks for descriptions, ReadFrame does not, which spares the lookup for each
    // frame read. A column absent from the describing preset's table gets its value but no
    // description.
    if (withDescriptions && describing >= 0) {
      const int32_t index = m_columns[column].index[static_cast<std::size_t>(describing)];
      const char* classification = nullptr;
      const char* unit = nullptr;
      const char* type = nullptr;
      if (index >= 0 && m_presets[static_cast<std::size_t>(describing)].table->GetParamInfo(
                            static_cast<uint32_t>(index), nullptr, &classification, &unit, &type)) {
        field.SetFormat(classification != nullptr ? classification : "");
        field.SetUnit(unit != nullptr ? unit : "");
        field.SetType(type != nullptr ? type : "");
      }
    }
    for (std::size_t k = 0; k < kValues; ++k) {
      if (EqualsNoCase(name, kValueColumns[k])) {
        const std::optional<double> value = ParseSFMOVDouble(text);
        // Text that is not a number still appears as an extra field but counts as unseen here, so
        // it cannot set a field of view, distance or transmission.
        seen[k] = value.has_value();
        values[k] = value.value_or(0.0);
      }
    }
  }

  // Both angles are needed; with only one, the field-of-view object is not touched.
  if (seen[kIhfov] && seen[kIvfov]) {
    const auto fov = set.GetFOVForStream(m_streamNumber, true);
    if (fov != nullptr) {
      fov->valid = true;
      fov->ihfov = values[kIhfov];
      fov->ivfov = values[kIvfov];
    }
  }
  // A factor of 0 gives no transmission.
  seen[kFactor] = seen[kFactor] && values[kFactor] != 0.0;
  // Distance and factor are independent: either one makes the parameters valid and overriding, and
  // only the member whose cell was read is assigned.
  if (seen[kDistance] || seen[kFactor]) {
    const auto parameters = set.GetObjectParametersForStream(m_streamNumber, true);
    if (parameters != nullptr) {
      parameters->valid = true;
      parameters->override = true;
      if (seen[kDistance])
        parameters->distance = static_cast<float>(values[kDistance]);
      // The factor is the reciprocal of the transmission, so 1.25 gives 0.8.
      if (seen[kFactor])
        parameters->estAtmosphericTransmission = static_cast<float>(1.0 / values[kFactor]);
    }
  }

  // The factory calibrations take the camera's state at the frame; a cell
  // that is missing or not a number leaves the calibration's value.
  const SPreset& state = m_presets[preset];
  const auto cellNumber = [this, preset, row](const char* name) {
    const char* text = NamedCell(preset, name, row);
    return text != nullptr ? ParseSFMOVFloat(text) : std::nullopt;
  };
  if (state.quelta.valid) {
    const auto quelta = set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(m_streamNumber, preset, true);
    if (quelta != nullptr) {
      // The preset's calibration is copied only while the target is not yet valid. For later
      // frames with the same set, only the cell values below are updated.
      if (!quelta->valid)
        CopyFactoryCalibration(state.quelta, *quelta);
      if (const auto value = cellNumber("IntegrationTime"))
        quelta->integrationTime = *value;
      if (const auto value = cellNumber("DetectorTemp"))
        quelta->detectorTemp = *value;
    }
  }
  if (state.ostrel.valid) {
    const auto ostrel = set.GetTyped<reduce::COstrelFactoryCalReduceObject>(m_streamNumber, preset, true);
    if (ostrel != nullptr) {
      if (!ostrel->valid)
        CopyFactoryCalibration(state.ostrel, *ostrel);
      const std::pair<const char*, int> temperatures[] = {
          {"PV_FrontPannelTemp", reduce::COstrelFactoryCalReduceObject::FrontPanelTempIndex},
          {"PV_AirGapTemp", reduce::COstrelFactoryCalReduceObject::AirGapTempIndex},
          {"PV_DewarTemp", reduce::COstrelFactoryCalReduceObject::DewarTempIndex}};
      for (const auto& [name, index] : temperatures) {
        // The cell is in degrees Celsius and is stored in kelvins: 25 becomes 298.15.
        if (const auto value = cellNumber(name))
          ostrel->valuesC[index] = *value + 273.15f;
      }
    }
  }
  return true;
}

// Fills the same objects as ReadFrame, with column descriptions added, and reads no pixels.
bool CSFMOVImagerFile::ReadFrameHeader(uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  uint32_t row = 0;
  return FillFrameObjects(frame, preset, row, set, true);
}

// ---- Pixels ----

bool CSFMOVImagerFile::IsFrameView(const TypedImageView& view) const
{
  // ReadPixels takes the view's byte size as the size of a frame in the file, so a view that fails
  // this test must not reach it.
  return m_open && IsPacked(view, m_elementType, m_width, m_height);
}

bool CSFMOVImagerFile::ReadPixels(const TypedImageView& image, int preset, uint32_t row)
{
  SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  const uint64_t frameBytes = image.byteSize;
  // Frames lie back to back behind the header, so row 3 of a recording with 655360-byte frames
  // starts 1966080 bytes after it. The product is formed in 64 bits.
  if (state.file == nullptr || !ReadAt(*state.file, state.headerSize + frameBytes * row, image.data, frameBytes))
    return false;
  if (state.swap) {
    // Counts elements, not bytes; the swap works in place on the caller's image.
    const auto count = static_cast<std::size_t>(image.width * image.height);
    const int size = GetElementSize(m_elementType);
    // The limit is 4 MiB: a 16-bit frame of 2048 x 1024 just reaches it, one of 640 x 512 is
    // swapped on the calling thread.
    if (frameBytes >= kParallelBytes)
      SwapSFMOVElementsParallel(image.data, count, size);
    else
      SwapSFMOVElements(image.data, count, size);
  }
  return true;
}

bool CSFMOVImagerFile::ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet& set)
{
  if (!IsFrameView(image))
    return false;
  uint8_t found = 0;
  uint32_t row = 0;
  // The frame objects are filled before the pixels are read, so after a failed read the set may
  // already describe this frame. The caller's preset is written only when both steps succeed.
  if (!FillFrameObjects(frame, found, row, set, false) || !ReadPixels(image, found, row))
    return false;
  preset = found;
  return true;
}

bool CSFMOVImagerFile::ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView mask,
                                     reduce::CReduceObjectSet& set)
{
  // Both views are checked before anything is read; the mask needs one byte per pixel at the
  // image's width and height.
  if (!IsFrameView(image) || m_maskFile == nullptr || !IsPacked(mask, EElementType::UInt8, m_width, m_height))
    return false;
  uint8_t preset = 0;
  if (!ReadFrame(image, frame, preset, set))
    return false;
  // Mask frames follow the stream's frame numbers.
  const uint64_t pixels = mask.byteSize;
  // The offset uses the stream frame, not the preset's row: if frame 5 is row 2 of preset 1, its
  // mask is still the sixth in the mask file. When this read fails, the image and the set have
  // already been filled.
  if (!ReadAt(*m_maskFile, m_maskHeaderSize + pixels * frame, mask.data, pixels))
    return false;
  auto* const bytes = static_cast<uint8_t*>(mask.data);
  // The stored mask bytes are translated in place through m_maskCodes, so the caller never gets
  // the file's raw codes on success.
  if (pixels >= kParallelBytes)
    TranslateSubframeMaskParallel(bytes, static_cast<std::size_t>(pixels), m_maskCodes);
  else
    TranslateSubframeMask(bytes, static_cast<std::size_t>(pixels), m_maskCodes);
  return true;
}

} // namespace qor::file
