// Parses arbitrary bytes as an XML document. A document that loads must save
// and load again, into a tree of the same shape: same types, names,
// attributes and comment texts, and the same element texts apart from the
// surrounding whitespace the text form does not keep.

#include "core/io/MemFile.h"
#include "core/markup/Xml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string_view TrimSpace(std::string_view text)
{
  const char* const space = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool SameTree(const qor::CXmlNode* a, const qor::CXmlNode* b)
{
  // Walk both trees in step without recursion.
  while (a && b) {
    if (a->m_eType != b->m_eType || a->m_strName != b->m_strName || a->m_attributes != b->m_attributes)
      return false;
    if (a->m_eType == qor::EXmlNodeType::Comment ? a->m_strText != b->m_strText
                                                 : TrimSpace(a->m_strText) != TrimSpace(b->m_strText))
      return false;
    if ((a->m_pFirstChild == nullptr) != (b->m_pFirstChild == nullptr))
      return false;
    if (a->m_pFirstChild) {
      a = a->m_pFirstChild;
      b = b->m_pFirstChild;
      continue;
    }
    while (a && !a->m_pNext) {
      if (b->m_pNext)
        return false;
      a = a->m_pParent;
      b = b->m_pParent;
    }
    if (!a)
      return b == nullptr;
    if (!b || !b->m_pNext)
      return false;
    a = a->m_pNext;
    b = b->m_pNext;
  }
  return a == nullptr && b == nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::CMemFile input;
  input.Attach(const_cast<uint8_t*>(data), size, false);
  qor::CXmlDocument doc;
  const bool loaded = doc.Load(&input);

  // The string entry point must agree with the stream one.
  qor::CXmlDocument fromString;
  if (fromString.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size)) != loaded)
    std::abort();
  if (!loaded)
    return 0;

  qor::CMemFile output;
  if (!doc.Save(&output))
    std::abort();
  output.Rewind();
  qor::CXmlDocument again;
  if (!again.Load(&output))
    std::abort();
  if (!SameTree(doc.GetFirstNode(), again.GetFirstNode()))
    std::abort();

  // A few reads through the cursor and the path query.
  doc.SetCurrentNode(nullptr);
  while (doc.HasCurrentNode() && doc.IntoElem(false)) {
  }
  (void)qor::CXmlDocument::GetValue(doc.GetCurrentNode(), "/a/b@c", "d");
  (void)doc.GetCurrentNodeOrEmpty()->GetAttributeOr("id", "");
  return 0;
}
