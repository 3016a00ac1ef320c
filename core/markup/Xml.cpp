#include "core/markup/Xml.h"

#include <utility>

namespace qor {

// ---------------------------------------------------------------------------
// CXmlAttributeList

const std::string* CXmlAttributeList::Find(std::string_view name) const
{
  for (const auto& item : m_items) {
    if (item.name == name)
      return &item.value;
  }
  return nullptr;
}

std::string* CXmlAttributeList::Find(std::string_view name)
{
  for (auto& item : m_items) {
    if (item.name == name)
      return &item.value;
  }
  return nullptr;
}

std::string& CXmlAttributeList::operator[](std::string_view name)
{
  if (std::string* value = Find(name))
    return *value;
  // An element carries a few attributes: room for four at the first spares
  // the copies of a list grown one pair at a time.
  if (m_items.capacity() == 0)
    m_items.reserve(4);
  return m_items.emplace_back(std::string(name), std::string()).value;
}

void CXmlAttributeList::Remove(std::string_view name)
{
  std::erase_if(m_items, [name](const STextPair& item) { return item.name == name; });
}

// ---------------------------------------------------------------------------
// CXmlNode construction and destruction

void DeleteXmlNodes(CXmlNode* first)
{
  // Each node's children are spliced into the pending chain before the node is
  // deleted, so every destructor runs on a node without children.
  CXmlNode* pending = first;
  while (pending) {
    CXmlNode* node = pending;
    pending = node->m_pNext;
    if (node->m_pFirstChild) {
      node->m_pLastChild->m_pNext = pending;
      pending = node->m_pFirstChild;
      node->m_pFirstChild = nullptr;
      node->m_pLastChild = nullptr;
    }
    delete node;
  }
}

CXmlNode::CXmlNode(std::string name) : m_strName(std::move(name)) {}

CXmlNode::CXmlNode(std::string name, std::string text) : m_strName(std::move(name)), m_strText(std::move(text)) {}

CXmlNode::CXmlNode(std::string name, std::initializer_list<STextPair> attributes) : m_strName(std::move(name))
{
  for (const auto& pair : attributes)
    m_attributes[pair.name] = pair.value;
}

CXmlNode::CXmlNode(std::string name, const std::vector<STextPair>& attributes, std::string text)
    : m_strName(std::move(name)), m_strText(std::move(text))
{
  for (const auto& pair : attributes)
    m_attributes[pair.name] = pair.value;
}

CXmlNode::CXmlNode(std::string name, std::initializer_list<CXmlNode*> children) : m_strName(std::move(name))
{
  for (CXmlNode* child : children)
    AddChild(child, false);
}

CXmlNode::CXmlNode(std::string name, std::vector<CXmlNode*>&& children) : m_strName(std::move(name))
{
  for (CXmlNode* child : children)
    AddChild(child, false);
  children.clear();
}

CXmlNode::CXmlNode(std::string name, std::initializer_list<STextPair> attributes,
                   std::initializer_list<CXmlNode*> children)
    : m_strName(std::move(name))
{
  for (const auto& pair : attributes)
    m_attributes[pair.name] = pair.value;
  for (CXmlNode* child : children)
    AddChild(child, false);
}

CXmlNode::CXmlNode(std::string name, const std::vector<STextPair>& attributes, std::vector<CXmlNode*>&& children)
    : m_strName(std::move(name))
{
  for (const auto& pair : attributes)
    m_attributes[pair.name] = pair.value;
  for (CXmlNode* child : children)
    AddChild(child, false);
  children.clear();
}

CXmlNode::CXmlNode(EXmlNodeType type, std::string text) : m_eType(type), m_strText(std::move(text)) {}

CXmlNode::CXmlNode(EXmlNodeType type, std::string name, std::initializer_list<STextPair> attributes)
    : m_eType(type), m_strName(std::move(name))
{
  for (const auto& pair : attributes)
    m_attributes[pair.name] = pair.value;
}

CXmlNode::~CXmlNode()
{
  RemoveAllChildren();
}

// ---------------------------------------------------------------------------
// CXmlNode queries

CXmlNode* CXmlNode::FindChild(std::string_view name) const
{
  for (CXmlNode* child = m_pFirstChild; child; child = child->m_pNext) {
    if (child->m_strName == name)
      return child;
  }
  return nullptr;
}

CXmlNode* CXmlNode::FindNextSibling(std::string_view name) const
{
  for (CXmlNode* node = m_pNext; node; node = node->m_pNext) {
    if (node->m_strName == name)
      return node;
  }
  return nullptr;
}

CXmlNode* CXmlNode::FindSiblingFrom(std::string_view name) const
{
  if (m_strName == name)
    return const_cast<CXmlNode*>(this);
  return FindNextSibling(name);
}

CXmlNode* CXmlNode::FirstSibling() const
{
  if (m_pParent)
    return m_pParent->m_pFirstChild;
  const CXmlNode* node = this;
  while (node->m_pPrev)
    node = node->m_pPrev;
  return const_cast<CXmlNode*>(node);
}

CXmlNode* CXmlNode::FindFirstSibling(std::string_view name) const
{
  return FirstSibling()->FindSiblingFrom(name);
}

std::string CXmlNode::GetAttribute(std::string_view name)
{
  return m_attributes[name];
}

std::string CXmlNode::GetAttribute(std::string_view name) const
{
  const std::string* value = m_attributes.Find(name);
  return value ? *value : std::string();
}

std::string CXmlNode::GetAttributeOr(std::string_view name, std::string defaultValue) const
{
  const std::string* value = m_attributes.Find(name);
  return value ? *value : std::move(defaultValue);
}

std::optional<std::string> CXmlNode::TryGetAttribute(std::string_view name) const
{
  const std::string* value = m_attributes.Find(name);
  if (!value)
    return std::nullopt;
  return *value;
}

CXmlNode* CXmlNode::GetRoot() const
{
  const CXmlNode* node = this;
  while (node->m_pParent)
    node = node->m_pParent;
  return const_cast<CXmlNode*>(node);
}

CXmlNode* CXmlNode::GetLastSibling() const
{
  if (m_pParent)
    return m_pParent->m_pLastChild;
  const CXmlNode* node = this;
  while (node->m_pNext)
    node = node->m_pNext;
  return const_cast<CXmlNode*>(node);
}

std::size_t CXmlNode::GetChildCount() const
{
  std::size_t count = 0;
  for (const CXmlNode* child = m_pFirstChild; child; child = child->m_pNext)
    ++count;
  return count;
}

std::size_t CXmlNode::GetChildCount(std::string_view name) const
{
  std::size_t count = 0;
  for (const CXmlNode* child = m_pFirstChild; child; child = child->m_pNext) {
    if (EqualsNoCase(child->m_strName, name))
      ++count;
  }
  return count;
}

std::size_t CXmlNode::GetSiblingCount() const
{
  std::size_t count = 0;
  for (const CXmlNode* node = FirstSibling(); node; node = node->m_pNext)
    ++count;
  return count;
}

// ---------------------------------------------------------------------------
// CXmlNode edits

bool CXmlNode::AddChild(CXmlNode* node, bool atFront)
{
  if (!node)
    return false;
  node->m_pParent = this;
  if (!m_pFirstChild) {
    node->m_pPrev = nullptr;
    node->m_pNext = nullptr;
    m_pFirstChild = node;
    m_pLastChild = node;
  } else if (atFront) {
    node->m_pPrev = nullptr;
    node->m_pNext = m_pFirstChild;
    m_pFirstChild->m_pPrev = node;
    m_pFirstChild = node;
  } else {
    node->m_pNext = nullptr;
    node->m_pPrev = m_pLastChild;
    m_pLastChild->m_pNext = node;
    m_pLastChild = node;
  }
  return true;
}

bool CXmlNode::InsertAfter(CXmlNode* node)
{
  if (!node || node == this)
    return false;
  node->m_pParent = m_pParent;
  node->m_pPrev = this;
  node->m_pNext = m_pNext;
  if (m_pNext)
    m_pNext->m_pPrev = node;
  else if (m_pParent)
    m_pParent->m_pLastChild = node;
  m_pNext = node;
  return true;
}

bool CXmlNode::InsertBefore(CXmlNode* node)
{
  if (!node || node == this)
    return false;
  node->m_pParent = m_pParent;
  node->m_pNext = this;
  node->m_pPrev = m_pPrev;
  if (m_pPrev)
    m_pPrev->m_pNext = node;
  else if (m_pParent)
    m_pParent->m_pFirstChild = node;
  m_pPrev = node;
  return true;
}

void CXmlNode::Detach()
{
  if (m_pPrev)
    m_pPrev->m_pNext = m_pNext;
  else if (m_pParent && m_pParent->m_pFirstChild == this)
    m_pParent->m_pFirstChild = m_pNext;
  if (m_pNext)
    m_pNext->m_pPrev = m_pPrev;
  else if (m_pParent && m_pParent->m_pLastChild == this)
    m_pParent->m_pLastChild = m_pPrev;
  m_pPrev = nullptr;
  m_pNext = nullptr;
  m_pParent = nullptr;
}

void CXmlNode::RemoveAllChildren()
{
  CXmlNode* first = m_pFirstChild;
  m_pFirstChild = nullptr;
  m_pLastChild = nullptr;
  DeleteXmlNodes(first);
}

CXmlNode* CXmlNode::Clone() const
{
  // Iterative over the tree: each source node is paired with its copy, and
  // the walk goes depth first through the source's links.
  auto copyOne = [](const CXmlNode* source) {
    auto* copy = new CXmlNode(source->m_strName, source->m_strText);
    copy->m_eType = source->m_eType;
    copy->m_attributes = source->m_attributes;
    return copy;
  };
  CXmlNode* root = copyOne(this);
  const CXmlNode* source = this;
  CXmlNode* target = root;
  while (true) {
    if (source->m_pFirstChild) {
      source = source->m_pFirstChild;
      CXmlNode* child = copyOne(source);
      target->AddChild(child, false);
      target = child;
      continue;
    }
    // Climb until a node with a next sibling is found, without leaving the subtree.
    while (source != this && !source->m_pNext) {
      source = source->m_pParent;
      target = target->m_pParent;
    }
    if (source == this)
      break;
    source = source->m_pNext;
    CXmlNode* sibling = copyOne(source);
    target->m_pParent->AddChild(sibling, false);
    target = sibling;
  }
  return root;
}

// ---------------------------------------------------------------------------
// CXmlDocument: lifetime and cursor

CXmlDocument::~CXmlDocument()
{
  Clear();
}

CXmlDocument::CXmlDocument(CXmlDocument&& other) noexcept
    : m_pFirst(std::exchange(other.m_pFirst, nullptr)), m_pCurrent(std::exchange(other.m_pCurrent, nullptr)),
      m_bInside(std::exchange(other.m_bInside, false))
{
}

CXmlDocument& CXmlDocument::operator=(CXmlDocument&& other) noexcept
{
  if (this != &other) {
    Clear();
    m_pFirst = std::exchange(other.m_pFirst, nullptr);
    m_pCurrent = std::exchange(other.m_pCurrent, nullptr);
    m_bInside = std::exchange(other.m_bInside, false);
  }
  return *this;
}

void CXmlDocument::Clear()
{
  CXmlNode* first = m_pFirst;
  m_pFirst = nullptr;
  m_pCurrent = nullptr;
  m_bInside = false;
  DeleteXmlNodes(first);
}

const CXmlNode* CXmlDocument::GetCurrentNodeOrEmpty() const
{
  static const CXmlNode s_empty;
  return m_pCurrent ? m_pCurrent : &s_empty;
}

void CXmlDocument::SetCurrentNode(CXmlNode* node)
{
  if (node) {
    m_pCurrent = node;
    return;
  }
  m_pCurrent = m_pFirst;
  m_bInside = false;
}

bool CXmlDocument::ResetPos()
{
  if (!m_pFirst)
    return false;
  m_pCurrent = m_pFirst;
  m_bInside = false;
  return true;
}

bool CXmlDocument::IntoElem(bool allowEmpty)
{
  if (!m_pCurrent)
    return false;
  if (m_pCurrent->m_pFirstChild) {
    m_pCurrent = m_pCurrent->m_pFirstChild;
    m_bInside = false;
    return true;
  }
  if (!allowEmpty)
    return false;
  m_bInside = true;
  return true;
}

bool CXmlDocument::OutOfElem()
{
  if (m_bInside) {
    m_bInside = false;
    return m_pCurrent != nullptr;
  }
  if (m_pCurrent && m_pCurrent->m_pParent) {
    m_pCurrent = m_pCurrent->m_pParent;
    return true;
  }
  return false;
}

bool CXmlDocument::FindElem(std::string_view name)
{
  m_bInside = false;
  if (!m_pCurrent)
    return false;
  CXmlNode* node = m_pCurrent->FindFirstSibling(name);
  if (node) {
    m_pCurrent = node;
    return true;
  }
  m_pCurrent = m_pCurrent->GetLastSibling();
  return false;
}

bool CXmlDocument::FindChildElem(std::string_view name)
{
  if (!m_pCurrent || !m_pCurrent->m_pFirstChild)
    return false;
  CXmlNode* parent = m_pCurrent;
  m_pCurrent = parent->m_pFirstChild;
  if (FindElem(name))
    return true;
  m_pCurrent = parent;
  return false;
}

bool CXmlDocument::FindNextElem(std::string_view name)
{
  m_bInside = false;
  if (!m_pCurrent)
    return false;
  while (m_pCurrent->m_pNext) {
    m_pCurrent = m_pCurrent->m_pNext;
    if (m_pCurrent->m_strName == name)
      return true;
  }
  return false;
}

bool CXmlDocument::MoveNext()
{
  m_bInside = false;
  if (!m_pCurrent || !m_pCurrent->m_pNext)
    return false;
  m_pCurrent = m_pCurrent->m_pNext;
  return true;
}

bool CXmlDocument::MoveLast()
{
  m_bInside = false;
  if (!m_pCurrent)
    return false;
  m_pCurrent = m_pCurrent->GetLastSibling();
  return true;
}

bool CXmlDocument::CurrentHasChildren() const
{
  return m_pCurrent && m_pCurrent->HasChildren();
}

std::size_t CXmlDocument::GetSiblingCount() const
{
  return m_pCurrent ? m_pCurrent->GetSiblingCount() : 0;
}

// ---------------------------------------------------------------------------
// CXmlDocument: editing at the cursor

bool CXmlDocument::InsertNode(CXmlNode* node, bool after)
{
  if (!node)
    return false;
  if (!m_pFirst) {
    node->m_pParent = nullptr;
    node->m_pPrev = nullptr;
    node->m_pNext = nullptr;
    m_pFirst = node;
    m_pCurrent = node;
    m_bInside = false;
    return true;
  }
  if (m_bInside) {
    m_bInside = false;
    if (!m_pCurrent)
      return false;
    m_pCurrent->AddChild(node, true);
    m_pCurrent = node;
    return true;
  }
  if (!m_pCurrent)
    return false;
  if (after) {
    m_pCurrent->InsertAfter(node);
  } else {
    m_pCurrent->InsertBefore(node);
    if (m_pCurrent == m_pFirst)
      m_pFirst = node;
  }
  m_pCurrent = node;
  return true;
}

bool CXmlDocument::AddChildNode(CXmlNode* node, bool atFront)
{
  m_bInside = false;
  if (!node)
    return false;
  if (!m_pFirst)
    return InsertNode(node, true);
  if (!m_pCurrent)
    return false;
  m_pCurrent->AddChild(node, atFront);
  m_pCurrent = node;
  return true;
}

CXmlNode* CXmlDocument::UnlinkCurrent()
{
  CXmlNode* node = m_pCurrent;
  m_bInside = false;
  CXmlNode* next = node->m_pNext;
  CXmlNode* prev = node->m_pPrev;
  CXmlNode* parent = node->m_pParent;
  if (node == m_pFirst)
    m_pFirst = next;
  node->Detach();
  if (next) {
    m_pCurrent = next;
  } else if (prev) {
    m_pCurrent = prev;
  } else {
    m_pCurrent = parent;
    m_bInside = parent != nullptr;
  }
  return node;
}

bool CXmlDocument::DeleteCurrent()
{
  if (!m_pCurrent)
    return false;
  CXmlNode* node = UnlinkCurrent();
  delete node;
  return true;
}

CXmlNode* CXmlDocument::DetachCurrent()
{
  if (!m_pCurrent || m_bInside)
    return nullptr;
  return UnlinkCurrent();
}

std::string CXmlDocument::GetAttribute(std::string_view name)
{
  return m_pCurrent ? m_pCurrent->GetAttribute(name) : std::string();
}

std::string CXmlDocument::GetAttributeOr(std::string_view name, std::string defaultValue) const
{
  return m_pCurrent ? m_pCurrent->GetAttributeOr(name, std::move(defaultValue)) : std::move(defaultValue);
}

std::string CXmlDocument::GetText() const
{
  return m_pCurrent ? m_pCurrent->m_strText : std::string();
}

std::string CXmlDocument::GetValue(const CXmlNode* node, std::string_view path, std::string defaultValue)
{
  if (!node)
    return defaultValue;

  // Components split at every '/', empty ones kept; an '@' after the first
  // byte of the last component starts an attribute part of its own.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) {
      parts.push_back(path.substr(start));
      break;
    }
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  const std::string_view last = parts.back();
  const std::size_t at = last.find('@', 1);
  if (!last.empty() && at != std::string_view::npos) {
    parts.back() = last.substr(0, at);
    parts.push_back(last.substr(at));
  }

  const CXmlNode* position = node;
  for (std::string_view part : parts) {
    if (part.empty()) {
      position = position->GetRoot();
    } else if (part.front() == '@') {
      return position->GetAttributeOr(part.substr(1), std::move(defaultValue));
    } else {
      position = position->FindChild(part);
      if (!position)
        return defaultValue;
    }
  }
  return position->m_strText;
}

} // namespace qor
