/*
 * Carries stored changes to reduce objects between two lists, the trailer's XML and a recording's
 * set. Type, stream and preset together form the key that links them. Save and Remove each take
 * the key out of the other list, so an edit leaves it in one list only. Load replaces the lists
 * from XML, WriteInto puts them back, and ApplyTo plays them onto a set, removals first.
 */
#include "qorir/document/ContainerReduceObjects.h"

#include "core/base/Log.h"
#include "core/base/ValueText.h"
#include "core/markup/Xml.h"
#include "core/reduce/ReduceObjectXml.h"

#include <fmt/format.h>

#include <algorithm>

namespace qor::ir {

namespace {

constexpr const char* kUpdatedName = "updatedReduceObjects";
constexpr const char* kRemovedName = "removedReduceObjects";
constexpr const char* kRemovedEntryName = "removedReduceObject";

// The index of the set's object of exactly that type, stream and preset.
std::ptrdiff_t FindExact(const reduce::CReduceObjectSet& set, const SGuid& typeId, uint16_t stream, int8_t preset)
{
  for (std::size_t i = 0; i < set.GetCount(); ++i) {
    const auto object = set.At(i);
    // The preset is compared as a plain number, so AnyPreset matches only an object that carries
    // that very value. Null entries are passed over.
    if (object && object->GetTypeId() == typeId && object->stream == stream && object->preset == preset)
      return std::ptrdiff_t(i);
  }
  return -1;
}

CXmlNode* FindRoot(const CXmlDocument& document)
{
  // Looks at the top level only and skips nodes that are not elements, such as a declaration or a
  // comment.
  for (CXmlNode* node = document.GetFirstNode(); node != nullptr; node = node->m_pNext)
    if (node->m_eType == EXmlNodeType::Element && node->m_strName == CContainerReduceObjects::kRootName)
      return node;
  return nullptr;
}

std::string Describe(const SGuid& typeId, uint16_t stream, int8_t preset)
{
  return fmt::format("{} (stream {}, preset {})", GuidToString(typeId), stream, int(preset));
}

} // namespace

void CContainerReduceObjects::Clear()
{
  m_updated.Clear();
  m_removed.clear();
}

bool CContainerReduceObjects::Save(const reduce::IReduceObject& object)
{
  // Cloned before either list is touched, so a failed clone leaves both as they were.
  auto clone = object.Clone();
  if (!clone)
    return false;
  const SGuid typeId = object.GetTypeId();
  const SRemovedReduceObject key{object.stream, typeId, object.preset};
  std::erase(m_removed, key);
  m_updated.RemoveForStream(typeId, object.stream, object.preset);
  m_updated.Add(std::move(clone));
  return true;
}

bool CContainerReduceObjects::Remove(uint16_t stream, const SGuid& typeId, int8_t preset)
{
  const SRemovedReduceObject key{stream, typeId, preset};
  if (std::find(m_removed.begin(), m_removed.end(), key) != m_removed.end())
    return false;
  m_updated.RemoveForStream(typeId, stream, preset);
  m_removed.push_back(key);
  return true;
}

CContainerReduceObjects::ELoad CContainerReduceObjects::Load(std::string_view text)
{
  if (text.empty()) {
    Clear();
    return ELoad::Loaded;
  }
  CXmlDocument document;
  if (!document.LoadFromString(text))
    return ELoad::NotXml;
  return Load(document);
}

CContainerReduceObjects::ELoad CContainerReduceObjects::Load(CXmlDocument& document)
{
  CXmlNode* const root = FindRoot(document);
  if (root == nullptr)
    return ELoad::NoRoot;

  // The failures above return before this line, so NotXml and NoRoot leave both lists untouched.
  m_updated.Clear();
  if (CXmlNode* updated = root->FindChild(kUpdatedName)) {
    for (CXmlNode* child = updated->FindChild("reduceObject"); child != nullptr;
         child = child->FindNextSibling("reduceObject")) {
      // Shows after a failure whether the envelope had already added its object: 3 before and 4
      // after means the one at index 3 is half-read.
      const std::size_t before = m_updated.GetCount();
      // The envelope loader is given only the document, so the cursor has to stand on the element
      // to read.
      document.SetCurrentNode(child);
      if (!reduce::LoadReduceObjectEnvelope(document, m_updated)) {
        // Nothing half-read is kept (or written back by a later save).
        if (m_updated.GetCount() > before) {
          const auto partial = m_updated.At(m_updated.GetCount() - 1);
          m_updated.RemoveForStream(partial->GetTypeId(), partial->stream, partial->preset);
        }
        return ELoad::BadObject;
      }
    }
  }

  m_removed.clear();
  if (CXmlNode* removed = root->FindChild(kRemovedName)) {
    for (CXmlNode* child = removed->FindChild(kRemovedEntryName); child != nullptr;
         child = child->FindNextSibling(kRemovedEntryName)) {
      SRemovedReduceObject record;
      // A missing attribute falls back to preset -1 or stream 0 instead of failing the load.
      record.preset = ParseInt8(child->GetAttributeOr("preset", "-1"));
      record.stream = ParseUInt16(child->GetAttributeOr("stream", "0"));
      record.typeId = ParseGuid(child->GetAttributeOr("typeId", ""));
      // Duplicate entries are dropped, which keeps the list at one record per key, as Remove does.
      if (std::find(m_removed.begin(), m_removed.end(), record) == m_removed.end())
        m_removed.push_back(record);
    }
  }
  return ELoad::Loaded;
}

void CContainerReduceObjects::WriteInto(CXmlDocument& document) const
{
  CXmlNode* root = FindRoot(document);
  if (root == nullptr) {
    root = new CXmlNode(kRootName);
    // The new root is placed relative to the last top-level node, so a trailer's existing content
    // is kept. An empty document has no such node and its cursor is not moved.
    CXmlNode* last = document.GetFirstNode();
    while (last != nullptr && last->m_pNext != nullptr)
      last = last->m_pNext;
    if (last != nullptr)
      document.SetCurrentNode(last);
    document.InsertNode(root, true);
  }

  // Both elements are looked up before either changes, because the place of a new one depends on
  // whether the other exists.
  CXmlNode* updated = root->FindChild(kUpdatedName);
  CXmlNode* removed = root->FindChild(kRemovedName);
  if (m_updated.GetCount() > 0) {
    if (updated != nullptr) {
      updated->RemoveAllChildren();
    } else {
      updated = new CXmlNode(kUpdatedName);
      if (removed != nullptr)
        removed->InsertBefore(updated);
      else
        root->AppendChild(updated);
    }
    // SaveToXml receives only the document, so the cursor must stand on the list element that is
    // to hold the objects.
    document.SetCurrentNode(updated);
    for (std::size_t i = 0; i < m_updated.GetCount(); ++i)
      if (const auto object = m_updated.At(i))
        object->SaveToXml(document);
  } else if (updated != nullptr) {
    // Unlinked before it is deleted, so that the tree keeps no pointer to a freed node.
    updated->Detach();
    delete updated;
    // The removal list below places a new element after this one when the pointer is set, so it
    // must not keep pointing at the deleted node.
    updated = nullptr;
  }

  if (!m_removed.empty()) {
    if (removed != nullptr) {
      removed->RemoveAllChildren();
    } else {
      removed = new CXmlNode(kRemovedName);
      if (updated != nullptr)
        updated->InsertAfter(removed);
      else
        root->AppendChild(removed);
    }
    for (const SRemovedReduceObject& record : m_removed) {
      auto* entry = new CXmlNode(kRemovedEntryName);
      entry->m_attributes["preset"] = Int8ToString(record.preset);
      entry->m_attributes["stream"] = UInt16ToString(record.stream);
      entry->m_attributes["typeId"] = GuidToString(record.typeId);
      removed->AppendChild(entry);
    }
  } else if (removed != nullptr) {
    removed->Detach();
    delete removed;
  }
  // Moves the cursor out of the list elements, where the writing above may have left it.
  document.SetCurrentNode(root);
}

bool CContainerReduceObjects::MergeIntoText(std::string_view trailer, std::string& out) const
{
  CXmlDocument document;
  if (!trailer.empty() && !document.LoadFromString(trailer))
    return false;
  // An empty trailer starts from an empty document, and the root element is written even when both
  // lists are empty.
  WriteInto(document);
  out = document.SaveToString();
  return !out.empty();
}

uint32_t CContainerReduceObjects::ApplyTo(reduce::CReduceObjectSet& set) const
{
  uint32_t changed = 0;
  // Removals come first so that a key which a loaded trailer names in both lists ends with the
  // saved object in the set.
  for (const SRemovedReduceObject& record : m_removed) {
    // Repeats until no exact match is left, since a set may hold several objects of one key. The
    // loop ends only because each pass takes a match out.
    while (FindExact(set, record.typeId, record.stream, record.preset) >= 0) {
      set.RemoveForStream(record.typeId, record.stream, record.preset);
      LogLine(fmt::format("Stored settings remove the recording's object {}.",
                          Describe(record.typeId, record.stream, record.preset))
                  .c_str());
      ++changed;
    }
  }
  for (std::size_t i = 0; i < m_updated.GetCount(); ++i) {
    const auto object = m_updated.At(i);
    // The set takes ownership of what it is given, so it gets a clone and the saved object stays
    // here for the next call.
    auto clone = object ? object->Clone() : nullptr;
    if (!clone)
      continue;
    const SGuid typeId = object->GetTypeId();
    bool replaced = false;
    while (FindExact(set, typeId, object->stream, object->preset) >= 0) {
      set.RemoveForStream(typeId, object->stream, object->preset);
      replaced = true;
    }
    set.Add(std::move(clone));
    LogLine(fmt::format("Stored settings {} the recording's object {} \"{}\".", replaced ? "replace" : "add to",
                        Describe(typeId, object->stream, object->preset), object->GetName())
                .c_str());
    // An object without a counterpart is added but not counted: one removal, one replacement and
    // one addition return 2.
    if (replaced)
      ++changed;
  }
  return changed;
}

} // namespace qor::ir
