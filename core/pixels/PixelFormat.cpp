/*
 * Keeps a table of pixel formats keyed by GUID and answers questions about them, by id, by name or
 * by walking from a format up through its parents. The constructor fills the list from a fixed
 * table and later registrations append to it; nothing removes or alters an entry. One mutex guards
 * the list, taken by the public members that read or extend it, while the private lookup relies on
 * its caller holding it. The free functions at the end either forward to the shared instance or
 * translate codes through constant tables without locking.
 */
#include "core/pixels/PixelFormat.h"

#include "core/base/StringUtils.h"

#include <iterator>

namespace qor {

namespace {

struct SBuiltIn
{
  SGuid id;
  const char* name;
  uint8_t bytesPerPixel;
  EElementType elementType;
  SGuid parent;
};

// Registered at first use, in this order.
const SBuiltIn kBuiltIns[] = {
    {kPixelFormatGrayscaleUInt16, "Grayscale (UInt16)", 2, EElementType::UInt16, kPixelFormatRoot},
    {kPixelFormatYuy2, "YUV (YUY2)", 2, EElementType::RGB24, kPixelFormatRoot},
    {kPixelFormatUyvy, "YUV (UYVY)", 2, EElementType::RGB24, kPixelFormatRoot},
    {kPixelFormatRgb24, "RGB (24-Bit)", 3, EElementType::RGB24, kPixelFormatRoot},
    {kPixelFormatRgb48, "RGB (48-Bit)", 6, EElementType::RGB48, kPixelFormatRoot},
    {kPixelFormatInt8, "Int8", 1, EElementType::Int8, kPixelFormatRoot},
    {kPixelFormatUInt8, "UInt8", 1, EElementType::UInt8, kPixelFormatRoot},
    {kPixelFormatInt16, "Int16", 2, EElementType::Int16, kPixelFormatRoot},
    {kPixelFormatInt32, "Int32", 4, EElementType::Int32, kPixelFormatRoot},
    {kPixelFormatUInt32, "UInt32", 4, EElementType::UInt32, kPixelFormatRoot},
    {kPixelFormatInt64, "Int64", 8, EElementType::Int64, kPixelFormatRoot},
    {kPixelFormatUInt64, "UInt64", 8, EElementType::UInt64, kPixelFormatRoot},
    {kPixelFormatFlt32, "Flt32", 4, EElementType::Flt32, kPixelFormatRoot},
    {kPixelFormatFlt64, "Flt64", 8, EElementType::Flt64, kPixelFormatRoot},
    {kPixelFormatUInt16Ps, "UInt16 PS", 2, EElementType::UInt16, kPixelFormatGrayscaleUInt16},
    {kPixelFormatYCbCr8, "YCbCr8", 3, EElementType::RGB24, kPixelFormatRoot},
};

// Element types 0-11 in code order.
const SGuid kElementTypeFormats[] = {
    kPixelFormatInt8,  kPixelFormatUInt8,  kPixelFormatInt16, kPixelFormatGrayscaleUInt16,
    kPixelFormatInt32, kPixelFormatUInt32, kPixelFormatInt64, kPixelFormatUInt64,
    kPixelFormatFlt32, kPixelFormatFlt64,  kPixelFormatRgb24, kPixelFormatRgb48,
};

// Packs four characters with the first in the lowest byte, so "YUY2" gives 0x32595559. The array
// reference of length 5 accepts just four characters and their terminator, and constexpr lets the
// result serve as a case label.
constexpr uint32_t FourCC(const char (&text)[5])
{
  // The uint8_t casts keep a character above 0x7F from sign-extending into the higher bytes.
  return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
         uint32_t(uint8_t(text[3])) << 24;
}

} // namespace

// Needs no lock, as no other thread can see the object yet. The rows skip the checks of Register,
// so the table itself must hold unique ids and parent chains without a cycle.
CPixelFormatRegistry::CPixelFormatRegistry()
{
  m_entries.reserve(std::size(kBuiltIns));
  for (const SBuiltIn& b : kBuiltIns)
    m_entries.push_back(PixelFormatEntry{b.id, b.name, b.bytesPerPixel, b.elementType, b.parent});
}

CPixelFormatRegistry& CPixelFormatRegistry::GetInstance()
{
  // Made once, thread-safely; no lookup is served before the built-ins are in.
  static CPixelFormatRegistry registry;
  return registry;
}

// The caller must hold m_mutex, which is not recursive, so locking here would deadlock. The
// pointer leads into the vector and may dangle after the next push_back; use it before releasing
// the lock.
const PixelFormatEntry* CPixelFormatRegistry::Find(const SGuid& id) const
{
  for (const PixelFormatEntry& entry : m_entries) {
    if (entry.id == id)
      return &entry;
  }
  return nullptr;
}

std::string CPixelFormatRegistry::GetName(const SGuid& id) const
{
  std::lock_guard lock(m_mutex);
  const PixelFormatEntry* entry = Find(id);
  // The returned string is built before the lock is released, so no reference into the list
  // escapes.
  return entry != nullptr ? entry->name : std::string("I AM ERROR");
}

int32_t CPixelFormatRegistry::GetBytesPerPixel(const SGuid& id) const
{
  std::lock_guard lock(m_mutex);
  const PixelFormatEntry* entry = Find(id);
  // Widened to a signed type so that -1 stays distinct from every stored size (0 to 255).
  return entry != nullptr ? int32_t(entry->bytesPerPixel) : -1;
}

EElementType CPixelFormatRegistry::GetElementType(const SGuid& id) const
{
  std::lock_guard lock(m_mutex);
  const PixelFormatEntry* entry = Find(id);
  return entry != nullptr ? entry->elementType : EElementType::none;
}

SGuid CPixelFormatRegistry::GetParent(const SGuid& id) const
{
  std::lock_guard lock(m_mutex);
  const PixelFormatEntry* entry = Find(id);
  return entry != nullptr ? entry->parent : SGuid{};
}

void CPixelFormatRegistry::GetNames(std::vector<std::string>& names) const
{
  std::lock_guard lock(m_mutex);
  for (const PixelFormatEntry& entry : m_entries)
    names.push_back(entry.name);
}

SGuid CPixelFormatRegistry::GetByName(std::string_view name) const
{
  if (name.empty())
    return SGuid{};
  // The short names are tested before the list, so an entry registered under exactly one of them
  // cannot be reached by name.
  if (EqualsNoCase(name, "Grayscale"))
    return kPixelFormatGrayscaleUInt16;
  if (EqualsNoCase(name, "YUV"))
    return kPixelFormatYuy2;
  if (EqualsNoCase(name, "RGB"))
    return kPixelFormatRgb24;
  std::lock_guard lock(m_mutex);
  // Names, unlike ids, are not checked for uniqueness on registration; the earliest entry hides
  // later ones of the same name.
  for (const PixelFormatEntry& entry : m_entries) {
    if (EqualsNoCase(name, entry.name))
      return entry.id;
  }
  return SGuid{};
}

// The by-value format serves as the cursor of the walk. For kPixelFormatUInt16Ps against the root,
// the first round moves to kPixelFormatGrayscaleUInt16 and the second finds the root as its
// parent, giving true.
bool CPixelFormatRegistry::IsFormatOf(SGuid format, const SGuid& base) const
{
  if (format == base)
    return true;
  std::lock_guard lock(m_mutex);
  // Registration keeps the parent chains free of cycles; the bound makes
  // the walk finite whatever the list holds.
  for (size_t level = 0; level <= m_entries.size(); ++level) {
    if (format == kPixelFormatRoot)
      return false;
    const PixelFormatEntry* entry = Find(format);
    if (entry == nullptr)
      return false;
    // Compared before the parent is looked up, so a base that is not registered itself, such as
    // the root, can still match.
    if (entry->parent == base)
      return true;
    format = entry->parent;
  }
  return false;
}

bool CPixelFormatRegistry::Register(const SGuid& id, std::string_view name, uint8_t bytesPerPixel,
                                    EElementType elementType, const SGuid& parentId)
{
  // Held from the duplicate check to the append, so two threads registering the same id cannot
  // both succeed.
  std::lock_guard lock(m_mutex);
  if (Find(id) != nullptr)
    return false;
  // The new entry would be its own ancestor if the chain from its parent
  // reaches id (an entry registered earlier may name id as its parent).
  SGuid ancestor = parentId;
  for (size_t level = 0; level <= m_entries.size(); ++level) {
    // Catches a format naming itself as parent in the first round. If A was registered under a
    // still unknown B, registering B under A is refused in the second round, when the walk reaches
    // B.
    if (ancestor == id)
      return false;
    if (ancestor == kPixelFormatRoot)
      break;
    const PixelFormatEntry* entry = Find(ancestor);
    // An unknown parent is accepted: the chain ends here for now and continues once that parent is
    // registered.
    if (entry == nullptr)
      break;
    ancestor = entry->parent;
  }
  m_entries.push_back(PixelFormatEntry{id, std::string(name), bytesPerPixel, elementType, parentId});
  return true;
}

std::string GetPixelFormatName(const SGuid& id)
{
  return CPixelFormatRegistry::GetInstance().GetName(id);
}

int32_t GetPixelFormatBytesPerPixel(const SGuid& id)
{
  return CPixelFormatRegistry::GetInstance().GetBytesPerPixel(id);
}

EElementType GetPixelFormatElementType(const SGuid& id)
{
  return CPixelFormatRegistry::GetInstance().GetElementType(id);
}

SGuid GetPixelFormatParent(const SGuid& id)
{
  return CPixelFormatRegistry::GetInstance().GetParent(id);
}

void GetPixelFormatNames(std::vector<std::string>& names)
{
  CPixelFormatRegistry::GetInstance().GetNames(names);
}

SGuid GetPixelFormatByName(std::string_view name)
{
  return CPixelFormatRegistry::GetInstance().GetByName(name);
}

bool IsPixelFormatOf(SGuid format, const SGuid& base)
{
  // Equal formats need no registry.
  if (format == base)
    return true;
  return CPixelFormatRegistry::GetInstance().IsFormatOf(format, base);
}

bool RegisterPixelFormat(const SGuid& id, std::string_view name, uint8_t bytesPerPixel, EElementType elementType,
                         const SGuid& parentId)
{
  return CPixelFormatRegistry::GetInstance().Register(id, name, bytesPerPixel, elementType, parentId);
}

// UInt16 elements map to the grayscale format, not to its child "UInt16 PS". The bound check
// covers codes of 12 and above.
SGuid GetPixelFormatForElementType(EElementType type)
{
  const uint32_t code = ElementCode(type);
  return code < std::size(kElementTypeFormats) ? kElementTypeFormats[code] : SGuid{};
}

// The comparison is exact, so "yuy2" in lower case gives the all-zero GUID, unlike the
// case-insensitive search by name.
SGuid GetPixelFormatForFourCC(uint32_t code)
{
  switch (code) {
  case FourCC("YUY2"):
    return kPixelFormatYuy2;
  case FourCC("UI16"):
    return kPixelFormatGrayscaleUInt16;
  case FourCC("RGB8"):
    return kPixelFormatRgb24;
  default:
    return SGuid{};
  }
}

SGuid GetPixelFormatForColorModel(uint8_t code)
{
  switch (code) {
  case 0:
    return kPixelFormatGrayscaleUInt16;
  case 1:
    return kPixelFormatYuy2;
  case 2:
    return kPixelFormatRgb24;
  default:
    return SGuid{};
  }
}

// Having an element type is not enough: kPixelFormatYuy2 and kPixelFormatYCbCr8 carry RGB24
// elements yet give false, since that type maps to kPixelFormatRgb24.
bool IsElementTypePixelFormat(const SGuid& id)
{
  for (const SGuid& format : kElementTypeFormats) {
    if (format == id)
      return true;
  }
  return false;
}

} // namespace qor
