// Arrangement of keyword header tags in sections by tag category.
//
// A section is a group tag ("Group", category name), the group-comment tags
// that belong to it and the tags of that category in tag-database order, each
// with the comment tags that stood directly before it. Sections stand directly
// behind the header-size tag; the first and the last tag never move.

#include "core/markup/KeywordHeader.h"

#include "core/base/StringUtils.h"
#include "core/markup/TagDatabase.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace qor {

namespace {

// The names of the tag categories, in code order. The tag database has the
// same table; this one gives the values of the group tags made here.
constexpr std::array<std::string_view, 18> kCategoryNames = {
    "Misc Tags",   "File Info",   "Classification Info", "Mission Info",     "Time Info",          "EUD Info",
    "Sensor Info", "Target Info", "Instrument Info",     "Referenced Files", "Impact/Launch Info", "Uncertainty Info",
    "Imager Tags", "Data Tags",   "Active Source Tags",  "Atmospheric Tags", "QUVO Tags",          "Comment Tags"};

constexpr int kCommentCategory = 17;
// Categories that can form a section (comment tags never do).
constexpr std::size_t kSectionCount = 17;

constexpr std::string_view kGroupKeyword = "group";
constexpr std::string_view kGroupCommentKeyword = "groupcomment";
constexpr std::string_view kNewGroupKeyword = "Group";

} // namespace

int32_t FindTagCategory(const std::string& name)
{
  for (std::size_t i = 0; i < kCategoryNames.size(); ++i) {
    if (EqualsNoCase(name, kCategoryNames[i]))
      return static_cast<int32_t>(i);
  }
  return -1;
}

bool CKeywordHeader::ArrangeGroups(bool addMissingGroups)
{
  if (m_tags.size() < 3 || m_tags.size() > kMaxArrangedTags)
    return true;
  CTagDatabase* database = m_tagDatabase;

  // Each tag travels with what the arrangement needs to know of it, looked up
  // once: its category (that of its definition; 0 when the database does not
  // know it or, since definitions are stored unchecked, when the code lies
  // outside the table; 17 marks exactly the comment tags), and its definition
  // and the numbers of its name for the order of the tag database.
  struct SItem
  {
    STextPair tag;
    int category = 0;
    int32_t entry = -1;
    std::vector<int32_t> numbers;
  };
  const auto makeItem = [database](STextPair tag) {
    SItem item;
    item.tag = std::move(tag);
    if (database != nullptr && database->FindEntry(item.tag.name, item.entry)) {
      const int32_t category = database->GetEntry(item.entry).Category;
      item.category = category >= 0 && category <= kCommentCategory ? category : 0;
      database->GetNameNumbers(item.tag.name, item.entry, item.numbers);
    } else {
      item.entry = -1;
    }
    return item;
  };
  // CTagDatabase::CompareTags from the looked-up data: two names of one
  // definition compare by their numbers, the last number first; all others
  // by the plain no-case order.
  const auto compare = [](const SItem& a, const SItem& b) -> int {
    if (a.entry >= 0 && a.entry == b.entry) {
      auto itA = a.numbers.rbegin();
      auto itB = b.numbers.rbegin();
      for (; itA != a.numbers.rend() && itB != b.numbers.rend(); ++itA, ++itB) {
        if (*itA != *itB) {
          const int64_t difference = static_cast<int64_t>(*itA) - *itB;
          return static_cast<int>(
              std::clamp<int64_t>(difference, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        }
      }
      return 0;
    }
    return CompareNoCase(a.tag.name, b.tag.name);
  };

  std::vector<SItem> items;
  items.reserve(m_tags.size() + kSectionCount);
  for (STextPair& tag : m_tags)
    items.push_back(makeItem(std::move(tag)));

  // Positions in the list; -1 while a category has no section.
  using Position = std::ptrdiff_t;
  std::array<Position, kSectionCount> memberStart;
  std::array<Position, kSectionCount> sectionEnd;
  memberStart.fill(-1);
  sectionEnd.fill(-1);

  // Phase 1: gather the group tags of known categories, each with its group
  // comments, at the front. A group comment belongs to the group tag before
  // it; after a group tag that names no section it stays where it is.
  Position pos = 1;
  int current = -1;
  const auto last = static_cast<Position>(items.size()) - 1;
  for (Position i = 1; i < last; ++i) {
    const STextPair& tag = items[i].tag;
    if (EqualsNoCase(tag.name, kGroupKeyword)) {
      const int32_t category = FindTagCategory(tag.value);
      if (category < 0 || category >= static_cast<int32_t>(kSectionCount)) {
        current = -1;
        continue;
      }
      std::swap(items[i], items[pos]);
      sectionEnd[category] = pos + 1;
      ++pos;
      current = category;
    } else if (current >= 0 && EqualsNoCase(tag.name, kGroupCommentKeyword)) {
      std::swap(items[i], items[pos]);
      const Position end = sectionEnd[current];
      for (Position& e : sectionEnd) {
        if (e >= end)
          ++e;
      }
      ++pos;
    }
  }
  memberStart = sectionEnd;

  // Phase 2: move every other tag, with the comment tags directly before it,
  // into the section of its category.
  std::size_t pending = 0;
  for (Position c = pos; c < static_cast<Position>(items.size()) - 1; ++c) {
    const int category = items[c].category;
    if (category == kCommentCategory) {
      ++pending;
      continue;
    }
    if (memberStart[category] < 0) {
      if (!addMissingGroups) {
        pending = 0;
        continue;
      }
      // A new section behind all existing ones.
      Position g = 1;
      for (Position e : sectionEnd)
        g = std::max(g, e);
      items.insert(items.begin() + g,
                   makeItem(STextPair(std::string(kNewGroupKeyword), std::string(kCategoryNames[category]))));
      ++c;
      memberStart[category] = g + 1;
      sectionEnd[category] = g + 1;
    }

    // Behind the last member that orders before this tag, and in front of
    // the comment tags of the next member.
    Position q = memberStart[category];
    for (Position j = memberStart[category]; j < sectionEnd[category]; ++j) {
      if (items[j].category == kCommentCategory)
        continue;
      if (compare(items[c], items[j]) <= 0)
        break;
      q = j + 1;
    }
    // Sections always lie in front of the tags still to be placed; the bound
    // only guards the move below.
    const Position first = c - static_cast<Position>(pending);
    q = std::min(q, first);
    std::rotate(items.begin() + q, items.begin() + first, items.begin() + c + 1);

    const auto moved = static_cast<Position>(pending) + 1;
    const Position start = memberStart[category];
    const Position end = sectionEnd[category];
    for (std::size_t k = 0; k < kSectionCount; ++k) {
      if (memberStart[k] > start)
        memberStart[k] += moved;
      if (sectionEnd[k] >= end)
        sectionEnd[k] += moved;
    }
    pending = 0;
  }

  m_tags.clear();
  m_tags.reserve(items.size());
  for (SItem& item : items)
    m_tags.push_back(std::move(item.tag));
  return true;
}

} // namespace qor
