#pragma once

// The XML tree through which every settings file of the program passes.
//
// A CXmlDocument holds a whole file in memory as a tree of CXmlNode objects and
// carries a cursor (a current node and an "inside" flag) through which readers
// walk the tree; writers build nodes with the constructors and link them into
// the document or into other nodes. Names, attribute values and texts are byte
// strings (UTF-8 in practice) and are never transcoded; element and attribute
// names compare exactly, except in GetChildCount(name).
//
// The text form (Load/Save) is a small dialect: elements, attributes, character
// data, comments and processing instructions; no DTD, no CDATA, no namespaces.
// The writer indents with tabs and ends lines with CR LF; files written by Save
// load back into the same tree (apart from the leading whitespace of texts).
//
// Input is hostile: the parser bounds the nesting depth, the document size and
// the number of nodes and attributes, and reads nothing outside its buffer. A
// malformed document gives false and an empty document.

#include "core/base/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

class IFile;
class IFileSystem;

// Type code of a node. Codes other than these are written like an element.
enum class EXmlNodeType : int32_t
{
  Element = 0,
  ProcessingInstruction = 1,
  Comment = 3,
};

// Limits of the parser. A document nested deeper, larger, or holding more nodes
// and attributes in all than these fails to load.
inline constexpr uint32_t kXmlMaxDepth = 256;
inline constexpr uint64_t kXmlMaxDocumentSize = 64ull << 20;
inline constexpr uint64_t kXmlMaxItems = 4ull << 20;

// Ordered (name, value) pairs. Lookups act on the first pair with a name; the
// parser appends every attribute as found, so a malformed file may yield two
// pairs with one name.
class CXmlAttributeList
{
public:
  using iterator = std::vector<STextPair>::iterator;
  using const_iterator = std::vector<STextPair>::const_iterator;

  // True when a pair with the name exists.
  bool Has(std::string_view name) const { return Find(name) != nullptr; }

  // The value of the first pair with the name, or null.
  const std::string* Find(std::string_view name) const;
  std::string* Find(std::string_view name);

  // Reference to the value of the first pair with the name; appends
  // (name, empty value) when absent. This is how attributes are set.
  std::string& operator[](std::string_view name);

  // Removes every pair with the name; the others keep their order.
  void Remove(std::string_view name);

  // Appends a pair without looking for an existing one of that name.
  void Append(std::string name, std::string value) { m_items.emplace_back(std::move(name), std::move(value)); }

  std::size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  void clear() { m_items.clear(); }
  const STextPair& At(std::size_t index) const { return m_items[index]; }
  iterator begin() { return m_items.begin(); }
  iterator end() { return m_items.end(); }
  const_iterator begin() const { return m_items.begin(); }
  const_iterator end() const { return m_items.end(); }

  bool operator==(const CXmlAttributeList&) const = default;

private:
  std::vector<STextPair> m_items;
};

// One node of the tree. It owns its children: destroying a node destroys its
// whole subtree. Sibling and parent links own nothing. A node linked into a node
// or a document belongs to it from then on; a detached node belongs to the
// caller. The link operations expect a node that is not linked anywhere.
class CXmlNode
{
public:
  CXmlNode() = default;
  explicit CXmlNode(std::string name);
  CXmlNode(std::string name, std::string text);
  // Attribute pairs are stored in order through m_attributes[name], so a later
  // pair overwrites an earlier one of the same name in place.
  CXmlNode(std::string name, std::initializer_list<STextPair> attributes);
  CXmlNode(std::string name, const std::vector<STextPair>& attributes, std::string text);
  // Children are appended in order and owned from then on (null entries are skipped).
  CXmlNode(std::string name, std::initializer_list<CXmlNode*> children);
  CXmlNode(std::string name, std::vector<CXmlNode*>&& children);
  CXmlNode(std::string name, std::initializer_list<STextPair> attributes, std::initializer_list<CXmlNode*> children);
  CXmlNode(std::string name, const std::vector<STextPair>& attributes, std::vector<CXmlNode*>&& children);
  // A node of the given type with a text (a comment, for example).
  CXmlNode(EXmlNodeType type, std::string text);
  // A node of the given type with a name and attributes; the declaration is
  // CXmlNode(EXmlNodeType::ProcessingInstruction, "xml", {{"version", "1.0"}, {"encoding", "UTF-8"}}).
  CXmlNode(EXmlNodeType type, std::string name, std::initializer_list<STextPair> attributes);

  ~CXmlNode();

  CXmlNode(const CXmlNode&) = delete;
  CXmlNode& operator=(const CXmlNode&) = delete;

  // --- Queries -------------------------------------------------------------

  // First child with the exact name, or null.
  CXmlNode* FindChild(std::string_view name) const;
  // First following sibling with the name, or null.
  CXmlNode* FindNextSibling(std::string_view name) const;
  // This node or the first following sibling with the name, or null.
  CXmlNode* FindSiblingFrom(std::string_view name) const;
  // The first node with the name in this node's whole sibling list.
  CXmlNode* FindFirstSibling(std::string_view name) const;

  // Copy of the attribute value. On a node that may be changed, a missing
  // attribute is appended with an empty value first (so a node read this way
  // and saved again carries it); the const overload never changes the node.
  std::string GetAttribute(std::string_view name);
  std::string GetAttribute(std::string_view name) const;
  // Copy of the value when present, else the default; the node does not change.
  std::string GetAttributeOr(std::string_view name, std::string defaultValue) const;
  std::optional<std::string> TryGetAttribute(std::string_view name) const;
  std::string GetText() const { return m_strText; }

  // The top-most ancestor (this node when it has no parent).
  CXmlNode* GetRoot() const;
  // The last node of this node's sibling list.
  CXmlNode* GetLastSibling() const;
  bool HasChildren() const { return m_pFirstChild != nullptr; }
  std::size_t GetChildCount() const;
  // Children whose name equals the name ignoring ASCII case.
  std::size_t GetChildCount(std::string_view name) const;
  // Nodes in the sibling list that holds this node, itself included.
  std::size_t GetSiblingCount() const;

  // --- Edits ---------------------------------------------------------------

  // Links the node as the first (atFront) or last child. False only for a null node.
  bool AddChild(CXmlNode* node, bool atFront = false);
  bool AppendChild(CXmlNode* node) { return AddChild(node, false); }
  bool PrependChild(CXmlNode* node) { return AddChild(node, true); }
  // Links the node as the next or previous sibling under the same parent.
  // (Top-level nodes of a document are linked through the document instead.)
  bool InsertAfter(CXmlNode* node);
  bool InsertBefore(CXmlNode* node);
  // Unlinks the node from its siblings and parent and clears its own links, so
  // that a detached node never points into the tree it left.
  void Detach();
  // Destroys every child.
  void RemoveAllChildren();
  // Deep copy: a new unlinked node with clones of all children.
  CXmlNode* Clone() const;

  // --- Fields --------------------------------------------------------------

  CXmlNode* m_pNext = nullptr;
  CXmlNode* m_pPrev = nullptr;
  CXmlNode* m_pFirstChild = nullptr;
  CXmlNode* m_pLastChild = nullptr;
  CXmlNode* m_pParent = nullptr;
  EXmlNodeType m_eType = EXmlNodeType::Element;
  std::string m_strName;
  std::string m_strText;
  CXmlAttributeList m_attributes;

private:
  CXmlNode* FirstSibling() const;
};

// Destroys a list of nodes chained through m_pNext, with their subtrees,
// without recursion (so a very deep tree cannot exhaust the stack).
void DeleteXmlNodes(CXmlNode* first);

// Decodes the entity forms &quot; &apos; &lt; &gt; &amp; &#13; &#10; (names
// compared without ASCII case); anything else is copied unchanged. The result
// ends at its first zero byte.
std::string XmlUnescape(std::string_view bytes);
// Encodes a text (up to its first zero byte) for output: & < > " always;
// the apostrophe in text mode; CR and LF as &#13; and &#10; in attribute mode.
std::string XmlEscape(std::string_view text, bool attributeMode);

class CXmlDocument
{
public:
  CXmlDocument() = default;
  ~CXmlDocument();

  CXmlDocument(const CXmlDocument&) = delete;
  CXmlDocument& operator=(const CXmlDocument&) = delete;
  CXmlDocument(CXmlDocument&& other) noexcept;
  CXmlDocument& operator=(CXmlDocument&& other) noexcept;

  // Deletes every node and resets the cursor.
  void Clear();

  // --- Text form -----------------------------------------------------------

  // Clears the document and parses the stream from its current position to its
  // end. True on success (an empty stream gives an empty document); on failure
  // the document is empty. Afterwards the cursor is on the last top-level node.
  bool Load(IFile* file);
  // The same for a file opened through the shared file system or a given one.
  bool Load(const std::wstring& path);
  bool Load(IFileSystem* fileSystem, const std::wstring& path);
  bool LoadFromString(std::string_view text);

  // Writes every top-level node at depth 0 (no declaration of its own, no
  // byte-order mark). True only when every byte was written; false also for a
  // tree nested deeper than kXmlMaxDepth, which could not be read back.
  bool Save(IFile* file) const;
  // Saves to a path of the disks by writing a temporary file in the same
  // folder and renaming it over the target, so a failed save leaves the
  // previous file intact. Through another file system (which cannot rename)
  // the text is made in full before the target is opened, and every write is
  // checked.
  bool Save(const std::wstring& path) const;
  bool Save(IFileSystem* fileSystem, const std::wstring& path) const;
  // The text Save writes; empty when the tree cannot be written.
  std::string SaveToString() const;

  // Writes one node with its subtree at the given depth (in tabs).
  static bool WriteNode(IFile* file, const CXmlNode* node, uint32_t depth);

  // --- Cursor --------------------------------------------------------------

  CXmlNode* GetCurrentNode() const { return m_pCurrent; }
  // The current node, or a shared empty node when there is none. The empty
  // node is immutable; read it through the const accessors.
  const CXmlNode* GetCurrentNodeOrEmpty() const;
  // Makes the node current (inside flag kept); null goes to the first
  // top-level node and clears the inside flag.
  void SetCurrentNode(CXmlNode* node);
  bool ResetPos();
  bool HasCurrentNode() const { return m_pCurrent != nullptr; }
  bool IntoElem(bool allowEmpty = false);
  bool OutOfElem();
  bool FindElem(std::string_view name);
  bool FindChildElem(std::string_view name);
  bool FindNextElem(std::string_view name);
  bool MoveNext();
  bool MoveLast();
  bool CurrentHasChildren() const;
  std::size_t GetSiblingCount() const;
  bool IsInside() const { return m_bInside; }
  CXmlNode* GetFirstNode() const { return m_pFirst; }

  // --- Editing at the cursor -----------------------------------------------

  bool InsertNode(CXmlNode* node, bool after = true);
  bool AddChildNode(CXmlNode* node, bool atFront = false);
  bool DeleteCurrent();
  CXmlNode* DetachCurrent();

  // Accessors of the current node; without one they give the empty result.
  std::string GetAttribute(std::string_view name);
  std::string GetAttributeOr(std::string_view name, std::string defaultValue) const;
  std::string GetText() const;

  // Path query from a node: "a/b" is the text of the first b under the first a,
  // "a/b@id" its attribute id, a leading '/' starts at the top-most ancestor.
  // Anything missing gives the default.
  static std::string GetValue(const CXmlNode* node, std::string_view path, std::string defaultValue);

private:
  // Unlinks the current node and moves the cursor as DeleteCurrent describes.
  CXmlNode* UnlinkCurrent();
  bool ParseBuffer(const char* data, std::size_t size);

  CXmlNode* m_pFirst = nullptr;
  CXmlNode* m_pCurrent = nullptr;
  bool m_bInside = false;
};

} // namespace qor
