#pragma once

// The reduce objects a document stores into its container instead of into
// the recording: clones of the objects saved since the recording was made
// (alignment, field of view, calibration), at most one per type, stream and
// preset, and the objects removed from it. Both lists live in the
// container's trailer, in its "workspaceFileSettings" element:
//
//   <updatedReduceObjects> one "reduceObject" envelope per saved object
//   <removedReduceObjects> <removedReduceObject preset stream typeId/> ...
//
// and are applied to the recording's own set every time it opens. The
// recording inside the container is never changed.
//
// The trailer is hostile: its text is bounded by the caller, parsed by the
// project's XML parser, and only objects of types the reduce-object factory
// knows are created; every stored object that replaces one of the
// recording's is logged.
//
// Plain C++; used on the document worker's thread.

#include "core/base/Guid.h"
#include "core/reduce/ReduceObjectSet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {
class CXmlDocument;
}

namespace qor::ir {

struct SRemovedReduceObject
{
  uint16_t stream = 0;
  SGuid typeId{};
  int8_t preset = reduce::AnyPreset;

  friend bool operator==(const SRemovedReduceObject&, const SRemovedReduceObject&) = default;
};

class CContainerReduceObjects
{
public:
  // The name of the trailer's root element.
  static constexpr const char* kRootName = "workspaceFileSettings";

  const reduce::CReduceObjectSet& GetUpdated() const { return m_updated; }
  const std::vector<SRemovedReduceObject>& GetRemoved() const { return m_removed; }
  bool IsEmpty() const { return m_updated.GetCount() == 0 && m_removed.empty(); }
  void Clear();

  // Keeps a clone of the object (replacing the one of its type, stream and
  // preset) and drops its removal records. False when it cannot be cloned.
  bool Save(const reduce::IReduceObject& object);
  // Records the removal and drops the saved copy; false, nothing changed,
  // when the removal is recorded already.
  bool Remove(uint16_t stream, const SGuid& typeId, int8_t preset);

  enum class ELoad
  {
    Loaded,    // both lists read (an empty text reads as two empty lists)
    NotXml,    // the text does not parse
    NoRoot,    // no "workspaceFileSettings" root
    BadObject, // an unknown type or an object that refused its element
  };
  // Reads both lists from a trailer text. At a bad object the objects read
  // before it stay, the failing one is dropped and the removal list is left
  // as it was.
  ELoad Load(std::string_view text);
  // The same from a document already parsed from a non-empty trailer (its
  // cursor is moved).
  ELoad Load(CXmlDocument& document);

  // Puts both lists into the document's "workspaceFileSettings" element
  // (added when missing): an existing list element is emptied and refilled,
  // a missing one added ("updatedReduceObjects" before
  // "removedReduceObjects"), an empty list's element removed. Every other
  // child stays as it was.
  void WriteInto(CXmlDocument& document) const;
  // The trailer text with both lists written in: false, nothing made, for a
  // text that is not empty and does not parse.
  bool MergeIntoText(std::string_view trailer, std::string& out) const;

  // Removes from the set every object a removal record names, then puts a
  // clone of every saved object in place of the set's object of its type,
  // stream and preset. Returns the number of the set's objects replaced or
  // removed (each logged).
  uint32_t ApplyTo(reduce::CReduceObjectSet& set) const;

private:
  reduce::CReduceObjectSet m_updated;
  std::vector<SRemovedReduceObject> m_removed;
};

} // namespace qor::ir
