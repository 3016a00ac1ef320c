/*
 * Keeps reduce objects of mixed classes in one ordered list, keyed by type GUID, stream and
 * preset. The typed getters fill in that key: stream 0 unless the stream is a parameter, and
 * AnyPreset where no preset is given. Order matters, because lookups pick the first or last match
 * and nothing here rejects a second object with the same key. Objects are shared, so one removed
 * from the list lives on while a caller holds it.
 */
#include "core/reduce/ReduceObjectSet.h"

#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFusionCalReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/TimeAlignmentReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"

#include <algorithm>

namespace qor::reduce {

// An exact preset match wins, then creation, and only without `create` the object stored for any
// preset. With objects for AnyPreset and 2 in the list, asking for 2 returns the second; asking
// for 3 returns the AnyPreset object, or with `create` appends a new one for 3.
std::shared_ptr<IReduceObject> CReduceObjectSet::GetForStream(const SGuid& typeId, uint16_t stream, int preset,
                                                              bool create)
{
  // The last object of the type and stream stored for any preset.
  const std::shared_ptr<IReduceObject>* fallback = nullptr;
  for (const std::shared_ptr<IReduceObject>& object : m_objects) {
    if (object->stream != stream || object->GetTypeId() != typeId)
      continue;
    if (object->preset == preset)
      return object;
    // Only remembered, not returned, since an exact match may still follow. The pointer refers
    // into m_objects and would dangle after a push_back, so the creating branch must not use it.
    if (object->preset == AnyPreset)
      fallback = &object;
  }

  if (create) {
    // Empty for an unknown type, and also when the class's create function
    // failed inside a live control block.
    std::shared_ptr<IReduceObject> made = CReduceObjectFactory::GetInstance().Create(typeId);
    // A failed creation gives an empty result even when an AnyPreset object was found.
    if (made.get() == nullptr)
      return {};
    // Stream and preset are part of the lookup key and must be set for the next call to find this
    // object instead of making another.
    made->stream = stream;
    made->preset = static_cast<int8_t>(preset);
    m_objects.push_back(made);
    return made;
  }
  return fallback != nullptr ? *fallback : std::shared_ptr<IReduceObject>();
}

std::shared_ptr<CFusionReduceObject> CReduceObjectSet::GetFusion(int preset, bool create)
{
  return GetTyped<CFusionReduceObject>(0, preset, create);
}

std::shared_ptr<CImageAlignmentReduceObject> CReduceObjectSet::GetImageAlignment(int preset, bool create)
{
  return GetTyped<CImageAlignmentReduceObject>(0, preset, create);
}

std::shared_ptr<CBrenorCameraInfoReduceObject> CReduceObjectSet::GetBrenorCameraInfo(int preset, bool create)
{
  return GetTyped<CBrenorCameraInfoReduceObject>(0, preset, create);
}

std::shared_ptr<CBrenorFusionCalReduceObject> CReduceObjectSet::GetBrenorFusionCal(int preset, bool create)
{
  return GetTyped<CBrenorFusionCalReduceObject>(0, preset, create);
}

std::shared_ptr<CTimeAlignmentReduceObject> CReduceObjectSet::GetTimeAlignment(int preset, bool create)
{
  return GetTyped<CTimeAlignmentReduceObject>(0, preset, create);
}

std::shared_ptr<CVisualPixelDataReduceObject> CReduceObjectSet::GetVisualPixelData(int preset, bool create)
{
  return GetTyped<CVisualPixelDataReduceObject>(0, preset, create);
}

void CReduceObjectSet::RemoveFusion(int preset)
{
  Remove(CFusionReduceObject::ClassTypeId, preset);
}

std::shared_ptr<CFOVReduceObject> CReduceObjectSet::GetFOV(int preset, bool create)
{
  return GetTyped<CFOVReduceObject>(0, preset, create);
}

std::shared_ptr<CFOVReduceObject> CReduceObjectSet::GetFOVForStream(uint16_t stream, int preset, bool create)
{
  return GetTyped<CFOVReduceObject>(stream, preset, create);
}

std::shared_ptr<CFOVReduceObject> CReduceObjectSet::GetFOV(bool create)
{
  return GetTyped<CFOVReduceObject>(0, AnyPreset, create);
}

std::shared_ptr<CFOVReduceObject> CReduceObjectSet::GetFOVForStream(uint16_t stream, bool create)
{
  return GetTyped<CFOVReduceObject>(stream, AnyPreset, create);
}

std::shared_ptr<CObjectParametersReduceObject> CReduceObjectSet::GetObjectParameters(int preset, bool create)
{
  return GetTyped<CObjectParametersReduceObject>(0, preset, create);
}

std::shared_ptr<CObjectParametersReduceObject> CReduceObjectSet::GetObjectParameters(bool create)
{
  return GetTyped<CObjectParametersReduceObject>(0, AnyPreset, create);
}

std::shared_ptr<CObjectParametersReduceObject> CReduceObjectSet::GetObjectParametersForStream(uint16_t stream,
                                                                                              bool create)
{
  return GetTyped<CObjectParametersReduceObject>(stream, AnyPreset, create);
}

std::shared_ptr<CFrameInfoReduceObject> CReduceObjectSet::GetFrameInfo(uint8_t preset, bool create)
{
  return GetTyped<CFrameInfoReduceObject>(0, preset, create);
}

std::shared_ptr<CFrameInfoReduceObject> CReduceObjectSet::GetFrameInfoForStream(uint16_t stream, uint8_t preset,
                                                                                bool create)
{
  return GetTyped<CFrameInfoReduceObject>(stream, preset, create);
}

bool CReduceObjectSet::ContainsForStream(const SGuid& typeId, uint16_t stream, bool requireValid) const
{
  bool found = false;
  for (const auto& object : m_objects) {
    if (object->stream != stream || object->GetTypeId() != typeId)
      continue;
    // An invalid object does not end the search: with `requireValid`, a valid one later in the
    // list still gives true.
    if (!requireValid || object->valid)
      return true;
    found = true;
  }
  return found && !requireValid;
}

std::shared_ptr<IReduceObject> CReduceObjectSet::At(std::size_t index) const
{
  return index < m_objects.size() ? m_objects[index] : std::shared_ptr<IReduceObject>();
}

// Counts the span from the lowest to the highest stream, not the distinct streams: objects on
// streams 2 and 5 give 4, a single object on stream 7 gives 1.
uint16_t CReduceObjectSet::GetStreamCount() const
{
  // Without this exit the start values below would give 0 - 65535 + 1, which wraps in 32 bits and
  // saturates to 65535.
  if (m_objects.empty())
    return 0;
  // The start values are the opposite extremes, so the first object sets both.
  uint16_t lowest = 0xFFFF;
  uint16_t highest = 0;
  for (const auto& object : m_objects) {
    lowest = std::min(lowest, object->stream);
    highest = std::max(highest, object->stream);
  }
  // Streams 0 to 65535 would count 65536, which no recording has; the count
  // saturates rather than wrapping to 0.
  const uint32_t count = static_cast<uint32_t>(highest) - lowest + 1;
  return static_cast<uint16_t>(std::min<uint32_t>(count, 0xFFFF));
}

void CReduceObjectSet::Add(std::shared_ptr<IReduceObject> object)
{
  // Dropping empty pointers here keeps the list free of nulls, which the loops rely on when they
  // dereference without a check.
  if (object)
    m_objects.push_back(std::move(object));
}

// Removes at most one object, the first whose preset is equal. There is no fallback as in
// GetForStream: AnyPreset removes only an object stored under AnyPreset, whereas RemoveAllOfType
// ignores the preset altogether.
void CReduceObjectSet::RemoveForStream(const SGuid& typeId, uint16_t stream, int preset)
{
  const auto found = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& object) {
    return object->stream == stream && object->preset == preset && object->GetTypeId() == typeId;
  });
  if (found != m_objects.end())
    m_objects.erase(found);
}

void CReduceObjectSet::RemoveAllOfType(const SGuid& typeId, uint16_t stream)
{
  std::erase_if(m_objects,
                [&](const auto& object) { return object->stream == stream && object->GetTypeId() == typeId; });
}

void CReduceObjectSet::RemoveStream(uint16_t stream)
{
  std::erase_if(m_objects, [stream](const auto& object) { return object->stream == stream; });
}

void CReduceObjectSet::CloneInto(CReduceObjectSet& destination) const
{
  // Clearing the destination would otherwise empty the source before anything is copied.
  if (&destination == this)
    return;
  destination.Clear();
  // A class whose Clone returns empty is skipped by Add, so the destination can end up with fewer
  // objects. The others keep their order, on which lookups depend.
  for (const auto& object : m_objects)
    destination.Add(object->Clone());
}

namespace {

// The eight values an override exchanges.
void CopyOverrideValues(const CObjectParametersReduceObject& from, CObjectParametersReduceObject& to)
{
  // The `override` flag and `editableMask` are not copied; both callers handle the flag
  // themselves.
  to.emissivity = from.emissivity;
  to.distance = from.distance;
  to.reflectedTemp = from.reflectedTemp;
  to.atmosphereTemp = from.atmosphereTemp;
  to.extOpticsTemp = from.extOpticsTemp;
  to.extOpticsTransmission = from.extOpticsTransmission;
  to.estAtmosphericTransmission = from.estAtmosphericTransmission;
  to.relativeHumidity = from.relativeHumidity;
}

} // namespace

void CReduceObjectSet::TakeObjectParametersOverride(const CObjectParametersReduceObject& values,
                                                    CObjectParametersReduceObject& saved)
{
  const std::shared_ptr<CObjectParametersReduceObject> parameters = GetObjectParameters(true);
  if (!parameters)
    return;
  // Must come before the values are overwritten below. Without an active override `saved` is not
  // touched, so the caller decides what it holds at the start.
  if (parameters->override) {
    CopyOverrideValues(*parameters, saved);
    saved.override = true;
  }
  parameters->override = false;
  CopyOverrideValues(values, *parameters);
}

void CReduceObjectSet::ApplyObjectParametersOverride(const CObjectParametersReduceObject& saved)
{
  // The parameters are created here if absent, even when `saved` then turns out to hold no
  // override.
  const std::shared_ptr<CObjectParametersReduceObject> parameters = GetObjectParameters(true);
  // An override already active in the set wins over the saved one, so applying the same `saved`
  // twice changes nothing the second time.
  if (!parameters || !saved.override || parameters->override)
    return;
  parameters->override = true;
  CopyOverrideValues(saved, *parameters);
  // Where the mask has this bit, a restored transmission of exactly 0 becomes 1; a value such as
  // 0.8 is kept, and without the bit so is 0.
  if ((parameters->editableMask & CObjectParametersReduceObject::AutoTransmissionAvailable) != 0 &&
      parameters->estAtmosphericTransmission == 0.0f)
    parameters->estAtmosphericTransmission = 1.0f;
}

} // namespace qor::reduce
