#pragma once

#include "core/base/Guid.h"
#include "core/reduce/IReduceObject.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qor::reduce {

class CFOVReduceObject;
class CObjectParametersReduceObject;
class CFrameInfoReduceObject;
class CFusionReduceObject;
class CImageAlignmentReduceObject;
class CBrenorCameraInfoReduceObject;
class CBrenorFusionCalReduceObject;
class CTimeAlignmentReduceObject;
class CVisualPixelDataReduceObject;

// All reduce objects of one recording (or of one frame while it is read), in
// insertion order, shared with whoever looked them up. Objects are found by
// type GUID, stream and preset; missing ones are created on demand through
// CReduceObjectFactory. No index and no lock: a set holds a few dozen objects
// and is used by one thread at a time.
class CReduceObjectSet
{
public:
  CReduceObjectSet() = default;
  // A set shares its objects; copies of a set are made with CloneInto.
  CReduceObjectSet(const CReduceObjectSet&) = delete;
  CReduceObjectSet& operator=(const CReduceObjectSet&) = delete;

  // The object of that type on the stream whose preset equals `preset`; else,
  // with `create`, a new object of exactly that stream and preset appended
  // (empty only for a type the factory does not know); else the last object
  // of that type and stream stored with preset -1; else empty.
  std::shared_ptr<IReduceObject> GetForStream(const SGuid& typeId, uint16_t stream, int preset, bool create);
  std::shared_ptr<IReduceObject> Get(const SGuid& typeId, int preset, bool create)
  {
    return GetForStream(typeId, 0, preset, create);
  }
  // GetForStream with the class's GUID, cast to the class; empty when nothing
  // was found or the object found is of another class (it stays in the set).
  template <typename T>
  std::shared_ptr<T> GetTyped(uint16_t stream, int preset, bool create)
  {
    return std::dynamic_pointer_cast<T>(GetForStream(T::ClassTypeId, stream, preset, create));
  }

  // Lookup without creation in a set the caller may not change: the object
  // of the class on the stream stored with `preset`, else the last one stored
  // with preset -1 (as GetForStream finds it); with no preset given, the
  // first one of any preset. Empty when there is none or it is of another
  // class.
  template <typename T>
  std::shared_ptr<T> FindTyped(uint16_t stream, std::optional<int> preset) const
  {
    std::shared_ptr<IReduceObject> fallback;
    for (const std::shared_ptr<IReduceObject>& object : m_objects) {
      if (object->GetTypeId() != T::ClassTypeId || object->stream != stream)
        continue;
      if (!preset.has_value() || object->preset == *preset)
        return std::dynamic_pointer_cast<T>(object);
      if (object->preset == AnyPreset)
        fallback = object;
    }
    return std::dynamic_pointer_cast<T>(fallback);
  }

  // Typed getters of the common objects.
  std::shared_ptr<CFOVReduceObject> GetFOV(int preset, bool create);
  std::shared_ptr<CFOVReduceObject> GetFOVForStream(uint16_t stream, int preset, bool create);
  std::shared_ptr<CFOVReduceObject> GetFOV(bool create);
  std::shared_ptr<CFOVReduceObject> GetFOVForStream(uint16_t stream, bool create);
  std::shared_ptr<CObjectParametersReduceObject> GetObjectParameters(int preset, bool create);
  std::shared_ptr<CObjectParametersReduceObject> GetObjectParameters(bool create);
  std::shared_ptr<CObjectParametersReduceObject> GetObjectParametersForStream(uint16_t stream, bool create);
  // The frame-info getters count presets 0..255 (255 is never the stored -1).
  std::shared_ptr<CFrameInfoReduceObject> GetFrameInfo(uint8_t preset, bool create);
  std::shared_ptr<CFrameInfoReduceObject> GetFrameInfoForStream(uint16_t stream, uint8_t preset, bool create);

  // Typed lookups on stream 0 (GetTyped with stream 0): the object shares
  // ownership with the set; empty when there is none (or, with create, the
  // factory cannot make one) or the object stored under the type id is of
  // another class.
  std::shared_ptr<CFusionReduceObject> GetFusion(int preset, bool create);
  std::shared_ptr<CImageAlignmentReduceObject> GetImageAlignment(int preset, bool create);
  std::shared_ptr<CBrenorCameraInfoReduceObject> GetBrenorCameraInfo(int preset, bool create);
  std::shared_ptr<CBrenorFusionCalReduceObject> GetBrenorFusionCal(int preset, bool create);
  std::shared_ptr<CTimeAlignmentReduceObject> GetTimeAlignment(int preset, bool create);
  std::shared_ptr<CVisualPixelDataReduceObject> GetVisualPixelData(int preset, bool create);
  // Remove with the fusion type id.
  void RemoveFusion(int preset);

  // A user override of the scene's object parameters (the object of stream
  // 0, preset -1, created with its defaults when missing). Eight values are
  // exchanged: emissivity to estAtmosphericTransmission and relativeHumidity
  // (never atmosphericTransmissionUsed or the editable mask); `override` is
  // the flag the readers set when the values are the recording's own.
  //
  // Take: when the set's object holds the recording's values, they are saved
  // into `saved` (whose flag is set); then the set's object takes the user's
  // `values` and its flag is cleared. Callers call it when the override is
  // set and after every frame read while it is on.
  void TakeObjectParametersOverride(const CObjectParametersReduceObject& values, CObjectParametersReduceObject& saved);
  // Apply: when `saved` holds recording values and the set's object does
  // not, the set's object takes them back with its flag set; should an
  // automatically estimated transmission be available and the restored
  // transmission be 0, it becomes 1. Callers call it when the override ends.
  void ApplyObjectParametersOverride(const CObjectParametersReduceObject& saved);

  // An object of the type exists on stream 0 (any preset) and, with
  // `requireValid`, at least one such object has `valid` set.
  bool Contains(const SGuid& typeId, bool requireValid) const { return ContainsForStream(typeId, 0, requireValid); }
  bool ContainsForStream(const SGuid& typeId, uint16_t stream, bool requireValid) const;

  std::size_t GetCount() const { return m_objects.size(); }
  // Empty when the index is not below the count.
  std::shared_ptr<IReduceObject> At(std::size_t index) const;
  // Highest minus lowest stream number plus 1; 0 for an empty set.
  uint16_t GetStreamCount() const;

  // Appends without any check; a null pointer is refused.
  void Add(std::shared_ptr<IReduceObject> object);
  // The first object of that type on stream 0 with exactly that preset.
  void Remove(const SGuid& typeId, int preset) { RemoveForStream(typeId, 0, preset); }
  void RemoveForStream(const SGuid& typeId, uint16_t stream, int preset);
  // Every object of that type on the stream, whatever its preset.
  void RemoveAllOfType(const SGuid& typeId, uint16_t stream = 0);
  void RemoveStream(uint16_t stream);
  void Clear() { m_objects.clear(); }

  // Clears the destination, then appends a clone of every object in order.
  void CloneInto(CReduceObjectSet& destination) const;

private:
  std::vector<std::shared_ptr<IReduceObject>> m_objects;
};

} // namespace qor::reduce
