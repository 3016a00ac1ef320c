// The "obxPalette" element: the whole palette inside a larger XML document.

#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/markup/Xml.h"
#include "core/palette/Palette.h"

#include <memory>

namespace qor::reduce {

namespace {

// ReadXml compares the current node's name with this constant and WriteXml names its root with it,
// so changing it makes documents written earlier unreadable.
constexpr const char* kRoot = "obxPalette";

// "version": two pieces split at '.', the first (saturating uint8) at most 1.
bool AcceptsVersion(const CXmlNode& root)
{
  const std::optional<std::string> version = root.TryGetAttribute("version");
  if (!version)
    return false;
  // The second piece is not parsed: "1.0" and "1.7" both pass, "2.0" fails on its first piece, and
  // "1" or "1.0.0" fails on the number of pieces.
  const std::vector<std::string_view> pieces = SplitView(*version, ".");
  return pieces.size() == 2 && ParseUInt8(pieces[0]) <= 1;
}

std::string AttributeOr(const CXmlNode& node, std::string_view name, const char* fallback)
{
  return node.GetAttributeOr(name, fallback);
}

// Colours outside the table keep the low 8 bits of the parsed integer.
SRgb LowBitsColor(const CXmlNode& node)
{
  // The cast wraps where the table's parser saturates: "300" becomes 44 (300 - 256) here but 255
  // in the table, and "-1" becomes 255. A missing component counts as 0.
  return SRgb{uint8_t(ParseInt32(AttributeOr(node, "r", "0"))), uint8_t(ParseInt32(AttributeOr(node, "g", "0"))),
              uint8_t(ParseInt32(AttributeOr(node, "b", "0")))};
}

// The children of `parent` named `name`, in order, at most `limit` of them.
template <class F>
void ForEachChild(const CXmlNode* parent, std::string_view name, std::size_t limit, F&& visit)
{
  // The lists are optional, so ReadXml passes the result of FindChild straight in; an absent list
  // is visited as an empty one.
  if (parent == nullptr)
    return;
  std::size_t count = 0;
  // The count covers the elements visited, not those the visitor keeps, so an entry the visitor
  // drops still uses up one of the places.
  for (const CXmlNode* child = parent->FindChild(name); child != nullptr && count < limit;
       child = child->FindNextSibling(name), ++count)
    visit(*child);
}

void SetColorAttributes(CXmlNode& node, const SRgb& c)
{
  node.m_attributes["r"] = UInt8ToString(c.r);
  node.m_attributes["g"] = UInt8ToString(c.g);
  node.m_attributes["b"] = UInt8ToString(c.b);
}

CXmlNode* AppendElement(CXmlNode& parent, const char* name)
{
  // The child is linked to its parent before it is filled in. The returned pointer serves to add
  // attributes and children; the callers here do not delete it.
  auto* child = new CXmlNode(name);
  parent.AppendChild(child);
  return child;
}

} // namespace

bool CPalette::ReadXml(CXmlDocument& document)
{
  const CXmlNode* root = document.GetCurrentNode();
  if (root == nullptr || root->m_strName != kRoot || !AcceptsVersion(*root))
    return false;
  // An element without any table colour is refused here, before a copy is built.
  const CXmlNode* palette = root->FindChild("palette");
  if (palette == nullptr || palette->FindChild("color") == nullptr)
    return false;

  // Into a copy: a refused element leaves the palette as it was.
  CPalette loaded;
  // Emptying the lists first makes the result hold just the entries read below, whatever a default
  // palette starts with.
  loaded.ClearLists();
  // Supplies the table whose size the colour count is held against. Acceptance needs exactly that
  // many colours, so after a successful read each copied entry has been overwritten.
  loaded.table = table;
  std::size_t colors = 0;
  // Counting goes on past the end of the table while storing stops, so that surplus colours are
  // noticed: with a table of N entries, N + 1 elements leave colors at N + 1 and the element is
  // refused.
  for (const CXmlNode* c = palette->FindChild("color"); c != nullptr; c = c->FindNextSibling("color"), ++colors) {
    if (colors < loaded.table.size()) {
      loaded.table[colors] = SRgb{ParseUInt8(AttributeOr(*c, "r", "0")), ParseUInt8(AttributeOr(*c, "g", "0")),
                                  ParseUInt8(AttributeOr(*c, "b", "0"))};
    }
  }
  if (colors != loaded.table.size())
    return false;

  // Stops keep their document order and are not sorted by position. Those beyond kMaxStops are
  // ignored without failing the read.
  ForEachChild(root->FindChild("stops"), "stop", kMaxStops, [&](const CXmlNode& stop) {
    loaded.stops.push_back(SPaletteStop{ParseInt32(AttributeOr(stop, "position", "0")), LowBitsColor(stop)});
  });
  // The limits of the binary form: longer names and values, and larger
  // special palettes, are left out.
  auto fits = [](const std::string& text, uint32_t limit) { return text.size() < limit; };
  // One less than the maximum is visited, matching the strict comparison in fits. A colour whose
  // name is too long is dropped without failing the read.
  ForEachChild(root->FindChild("specialColors"), "specialColor", kMaxSpecialColors - 1, [&](const CXmlNode& entry) {
    SSpecialColor color{AttributeOr(entry, "name", "none"), LowBitsColor(entry)};
    if (fits(color.name, kMaxNameLength))
      loaded.specialColors.push_back(std::move(color));
  });
  ForEachChild(root->FindChild("specialPalettes"), "specialPalette", kMaxSpecialPalettes - 1,
               [&](const CXmlNode& entry) {
                 SSpecialPalette set{AttributeOr(entry, "name", "none"), {}};
                 // Reading up to the full limit, and not one less, is what reveals an oversized
                 // set: for a limit L, a set of L - 1 colours is kept, while one of L or more
                 // reaches size L and is dropped whole instead of being cut short.
                 ForEachChild(&entry, "color", kMaxSpecialPaletteColors,
                              [&](const CXmlNode& c) { set.colors.push_back(LowBitsColor(c)); });
                 if (fits(set.name, kMaxNameLength) && set.colors.size() < kMaxSpecialPaletteColors)
                   loaded.specialPalettes.push_back(std::move(set));
               });
  // Name and value must both fit, otherwise the whole tag is dropped; a missing value reads as
  // empty text and is kept.
  ForEachChild(root->FindChild("tags"), "tag", kMaxTags - 1, [&](const CXmlNode& entry) {
    SPaletteTag tag{AttributeOr(entry, "name", "none"), AttributeOr(entry, "value", "")};
    if (fits(tag.name, kMaxNameLength) && fits(tag.value, kMaxValueLength))
      loaded.tags.push_back(std::move(tag));
  });
  *this = std::move(loaded);
  return true;
}

void CPalette::WriteXml(CXmlDocument& document) const
{
  // The root stays owned by the unique_ptr while the tree is built, so an exception on the way
  // frees it. The version written passes AcceptsVersion, as "1.0" gives the two pieces "1" and
  // "0".
  auto root = std::make_unique<CXmlNode>(kRoot, std::initializer_list<STextPair>{{"version", "1.0"}});
  // The table is written unconditionally, because ReadXml refuses an element without it.
  CXmlNode* palette = AppendElement(*root, "palette");
  for (const SRgb& c : table)
    SetColorAttributes(*AppendElement(*palette, "color"), c);
  // Empty lists are left out altogether; ReadXml takes a missing list as empty, so the result
  // reads back the same.
  if (!stops.empty()) {
    CXmlNode* list = AppendElement(*root, "stops");
    for (const SPaletteStop& stop : stops) {
      CXmlNode* node = AppendElement(*list, "stop");
      node->m_attributes["position"] = Int32ToString(stop.position);
      SetColorAttributes(*node, stop.color);
    }
  }
  if (!specialColors.empty()) {
    CXmlNode* list = AppendElement(*root, "specialColors");
    for (const SSpecialColor& entry : specialColors) {
      CXmlNode* node = AppendElement(*list, "specialColor");
      node->m_attributes["name"] = entry.name;
      SetColorAttributes(*node, entry.color);
    }
  }
  if (!specialPalettes.empty()) {
    CXmlNode* list = AppendElement(*root, "specialPalettes");
    for (const SSpecialPalette& entry : specialPalettes) {
      CXmlNode* node = AppendElement(*list, "specialPalette");
      node->m_attributes["name"] = entry.name;
      // A special palette without colours still gets its element and reads back as a named, empty
      // set.
      for (const SRgb& c : entry.colors)
        SetColorAttributes(*AppendElement(*node, "color"), c);
    }
  }
  if (!tags.empty()) {
    CXmlNode* list = AppendElement(*root, "tags");
    for (const SPaletteTag& tag : tags) {
      CXmlNode* node = AppendElement(*list, "tag");
      node->m_attributes["name"] = tag.name;
      node->m_attributes["value"] = tag.value;
    }
  }
  // Ownership is given up only when the insertion reports success; on failure the unique_ptr still
  // deletes the root.
  if (document.InsertNode(root.get(), true))
    root.release();
}

} // namespace qor::reduce
