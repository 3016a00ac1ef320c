// Arrangement of keyword header tags in sections by tag category.
//
// A section is a group tag ("Group", category name), the group-comment tags
// that belong to it and the tags of that category in tag-database order, each
// with the comment tags that stood directly before it. Sections stand directly
// behind the header-size tag; the first and the last tag never move.

#include "core/KeywordHeader.h"

#include "core/StringUtils.h"
#include "core/TagDatabase.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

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
  if (m_tags.size() < 3)
    return true;
  CTagDatabase* database = m_tagDatabase;

  // The category of a keyword: that of its definition, 0 when the database
  // does not know it. A code outside the table (definitions are stored
  // unchecked) counts as 0 too.
  const auto categoryOf = [database](const std::string& keyword) -> int {
    int32_t index = 0;
    if (database == nullptr || !database->FindEntry(keyword, index))
      return 0;
    const int32_t category = database->GetEntry(index).Category;
    return category >= 0 && category <= kCommentCategory ? category : 0;
  };
  const auto isComment = [database](const std::string& keyword) {
    return database != nullptr && database->IsCommentTag(keyword);
  };
  const auto compare = [database](const std::string& a, const std::string& b) {
    return database != nullptr ? database->CompareTags(a, b) : CompareNoCase(a, b);
  };

  // Positions in the tag list; -1 while a category has no section.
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
  const auto last = static_cast<Position>(m_tags.size()) - 1;
  for (Position i = 1; i < last; ++i) {
    const STextPair& tag = m_tags[i];
    if (EqualsNoCase(tag.name, kGroupKeyword)) {
      const int32_t category = FindTagCategory(tag.value);
      if (category < 0 || category >= static_cast<int32_t>(kSectionCount)) {
        current = -1;
        continue;
      }
      std::swap(m_tags[i], m_tags[pos]);
      sectionEnd[category] = pos + 1;
      ++pos;
      current = category;
    } else if (current >= 0 && EqualsNoCase(tag.name, kGroupCommentKeyword)) {
      std::swap(m_tags[i], m_tags[pos]);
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
  for (Position c = pos; c < static_cast<Position>(m_tags.size()) - 1; ++c) {
    const int category = categoryOf(m_tags[c].name);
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
      m_tags.emplace(m_tags.begin() + g, "Group", std::string(kCategoryNames[category]));
      ++c;
      memberStart[category] = g + 1;
      sectionEnd[category] = g + 1;
    }

    // Behind the last member that orders before this tag, and in front of
    // the comment tags of the next member.
    Position q = memberStart[category];
    for (Position j = memberStart[category]; j < sectionEnd[category]; ++j) {
      if (isComment(m_tags[j].name))
        continue;
      if (compare(m_tags[c].name, m_tags[j].name) <= 0)
        break;
      q = j + 1;
    }
    // Sections always lie in front of the tags still to be placed; the bound
    // only guards the move below.
    const Position first = c - static_cast<Position>(pending);
    q = std::min(q, first);
    std::rotate(m_tags.begin() + q, m_tags.begin() + first, m_tags.begin() + c + 1);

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
  return true;
}

} // namespace qor
