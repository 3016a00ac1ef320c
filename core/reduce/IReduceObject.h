#pragma once

#include "core/base/Guid.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace qor {
class IFile;
class CXmlDocument;
} // namespace qor

namespace qor::reduce {

// Flags that recording writers and readers pass on to every object they store
// or read (Read, Write, IsValid, CalcCrc32 take the same value).
enum EReduceWriteFlags : uint32_t
{
  // The multi-stream container leaves the correction and user-calibration
  // objects out; acted on by the container, never by the objects.
  ReduceWriteOmitCorrections = 0x08,
  // Objects with an "override" or "enabled" byte store it as 1 whatever the
  // object holds.
  ReduceWriteForceOverride = 0x10,
};

// `frame` of an object that is not tied to one frame.
inline constexpr uint64_t NoFrame = std::numeric_limits<uint64_t>::max();
// `preset` of an object that belongs to every preset.
inline constexpr int8_t AnyPreset = -1;

// One typed metadata record that a recording carries beside its frames.
//
// Every kind derives from this base (normally through TReduceObjectClass),
// is identified by a 16-byte type GUID and a registered name, is made only by
// CReduceObjectFactory and lives behind a std::shared_ptr. It can store
// itself in a binary form chosen by `version` and, for a few kinds, in an
// XML form wrapped in the "reduceObject" envelope (ReduceObjectXml.h).
//
// Objects are plain values: no locks, one thread at a time; an object that
// crosses threads is cloned.
class IReduceObject
{
public:
  // The version a class writes unless it sets its own.
  static constexpr uint32_t BaseVersion = 0x10000;

  // The object holds meaningful data.
  bool valid = false;
  // The frame the object belongs to; NoFrame when not tied to a frame.
  uint64_t frame = NoFrame;
  // The camera preset (range) the object belongs to; AnyPreset for all.
  int8_t preset = AnyPreset;
  // Stream number inside a multi-stream recording.
  uint16_t stream = 0;
  // Version of the binary form this object writes; Clone does not copy it.
  uint32_t version = BaseVersion;
  // Answered by IsValid: writers store only objects for which it is true.
  bool saveEnabled = true;

  virtual ~IReduceObject();

  virtual SGuid GetTypeId() const = 0;
  // The registered name of the class.
  virtual const char* GetName() const = 0;
  // True only for the two factory-calibration classes that mark themselves.
  virtual bool ClassFlag() const;
  // A new object of the same class from the factory with every field but
  // `version` copied; empty when the factory does not know the class.
  virtual std::shared_ptr<IReduceObject> Clone() const = 0;
  // Back to the class defaults; the base clears `valid`.
  virtual void Reset();
  // Reads the stored form written under `storedVersion`. False for a layout
  // the class does not accept, a record of the wrong size or a short read;
  // fields already taken are not restored. The base has no stored form.
  virtual bool Read(IFile& file, uint32_t storedVersion, uint32_t flags);
  // Writes the current layout; false when the file takes fewer bytes.
  virtual bool Write(IFile& file, uint32_t flags) const;
  // With the document on a "reduceObject" envelope: reads the object's own
  // child element and leaves the cursor where it was. True when the element
  // and its required attributes were there.
  virtual bool LoadFromXml(CXmlDocument& document);
  // Appends a complete envelope as the last child of the current node.
  virtual bool SaveToXml(CXmlDocument& document) const;
  // Whether a writer should store the object: `saveEnabled`.
  virtual bool IsValid(uint32_t flags) const;
  // CRC-32 and length of exactly what Write produces with these flags;
  // false, outputs unchanged, when Write fails.
  virtual bool CalcCrc32(uint32_t& crc, uint64_t& size, uint32_t flags) const;

  bool IsFrameBound() const { return frame != NoFrame; }
  bool IsPresetBound() const { return preset != AnyPreset; }

protected:
  IReduceObject() = default;
  IReduceObject(const IReduceObject&) = default;
  IReduceObject& operator=(const IReduceObject&) = default;
};

} // namespace qor::reduce
