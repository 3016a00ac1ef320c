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

namespace {

// A tag with what the arrangement needs to know of it, looked up once: its
// category (that of its definition; 0 when the database does not know it or,
// since definitions are stored unchecked, when the code lies outside the
// table; 17 marks exactly the comment tags), and its definition and the
// numbers of its name for the order of the tag database.
struct SArrangedTag
{
  STextPair tag;
  int category = 0;
  int32_t entry = -1;
  std::vector<int32_t> numbers;
};

SArrangedTag DescribeTag(CTagDatabase* database, STextPair tag)
{
  SArrangedTag item;
  item.tag = std::move(tag);
  if (database != nullptr && database->FindEntry(item.tag.name, item.entry)) {
    const int32_t category = database->GetEntry(item.entry).Category;
    item.category = category >= 0 && category <= kCommentCategory ? category : 0;
    database->GetNameNumbers(item.tag.name, item.entry, item.numbers);
  } else {
    item.entry = -1;
  }
  return item;
}

// CTagDatabase::CompareTags from the looked-up data: two names of one
// definition compare by their numbers, the last number first; all others by
// the plain no-case order.
int CompareArranged(const SArrangedTag& a, const SArrangedTag& b)
{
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
}

// Positions in the list of tags being arranged.
using Position = std::ptrdiff_t;

// Where each category's section lies: its members start at memberStart (behind
// the group tag and its group comments) and end before sectionEnd; -1 while the
// category has no section.
struct SSections
{
  std::array<Position, kSectionCount> memberStart;
  std::array<Position, kSectionCount> sectionEnd;

  SSections()
  {
    memberStart.fill(-1);
    sectionEnd.fill(-1);
  }

  // The place behind every section.
  Position End() const
  {
    Position end = 1;
    for (Position e : sectionEnd)
      end = std::max(end, e);
    return end;
  }

  // `moved` tags were inserted at the end of the section of `category`: the
  // sections behind it move along.
  void Grow(int category, Position moved)
  {
    const Position start = memberStart[category];
    const Position end = sectionEnd[category];
    for (std::size_t k = 0; k < kSectionCount; ++k) {
      if (memberStart[k] > start)
        memberStart[k] += moved;
      if (sectionEnd[k] >= end)
        sectionEnd[k] += moved;
    }
  }
};

// Phase 1: gathers the group tags of known categories, each with its group
// comments, at the front (behind the first tag). A group comment belongs to the
// group tag before it; after a group tag that names no section it stays where
// it is. Returns the position of the first tag not gathered.
Position GatherGroupTags(std::vector<SArrangedTag>& items, SSections& sections)
{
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
      sections.sectionEnd[category] = pos + 1;
      ++pos;
      current = category;
    } else if (current >= 0 && EqualsNoCase(tag.name, kGroupCommentKeyword)) {
      std::swap(items[i], items[pos]);
      const Position end = sections.sectionEnd[current];
      for (Position& e : sections.sectionEnd) {
        if (e >= end)
          ++e;
      }
      ++pos;
    }
  }
  // No section has members yet.
  sections.memberStart = sections.sectionEnd;
  return pos;
}

// A new, empty section for the category behind all existing ones; the tag at
// `current` moves one place back.
void AddSection(std::vector<SArrangedTag>& items, SSections& sections, CTagDatabase* database, int category,
                Position& current)
{
  const Position g = sections.End();
  items.insert(items.begin() + g,
               DescribeTag(database, STextPair(std::string(kNewGroupKeyword), std::string(kCategoryNames[category]))));
  ++current;
  sections.memberStart[category] = g + 1;
  sections.sectionEnd[category] = g + 1;
}

// The place in the tag's section behind the last member that orders before
// it, and in front of the comment tags of the next member.
Position FindPlaceInSection(const std::vector<SArrangedTag>& items, const SSections& sections, Position tag)
{
  const int category = items[tag].category;
  Position place = sections.memberStart[category];
  for (Position j = sections.memberStart[category]; j < sections.sectionEnd[category]; ++j) {
    if (items[j].category == kCommentCategory)
      continue;
    if (CompareArranged(items[tag], items[j]) <= 0)
      break;
    place = j + 1;
  }
  return place;
}

// Phase 2: moves every tag from `first` on (but the last tag), with the
// comment tags directly before it, into the section of its category; a tag
// whose category has no section stays, or, with addMissingGroups, gets a new
// section.
void PlaceMembers(std::vector<SArrangedTag>& items, SSections& sections, Position first, CTagDatabase* database,
                  bool addMissingGroups)
{
  std::size_t pending = 0;
  for (Position c = first; c < static_cast<Position>(items.size()) - 1; ++c) {
    const int category = items[c].category;
    if (category == kCommentCategory) {
      ++pending;
      continue;
    }
    if (sections.memberStart[category] < 0) {
      if (!addMissingGroups) {
        pending = 0;
        continue;
      }
      AddSection(items, sections, database, category, c);
    }
    // Sections always lie in front of the tags still to be placed; the bound
    // only guards the move below.
    const Position group = c - static_cast<Position>(pending);
    const Position place = std::min(FindPlaceInSection(items, sections, c), group);
    std::rotate(items.begin() + place, items.begin() + group, items.begin() + c + 1);
    sections.Grow(category, static_cast<Position>(pending) + 1);
    pending = 0;
  }
}

} // namespace

bool CKeywordHeader::ArrangeGroups(bool addMissingGroups)
{
  if (m_tags.size() < 3 || m_tags.size() > kMaxArrangedTags)
    return true;

  std::vector<SArrangedTag> items;
  items.reserve(m_tags.size() + kSectionCount);
  for (STextPair& tag : m_tags)
    items.push_back(DescribeTag(m_tagDatabase, std::move(tag)));

  SSections sections;
  const Position firstUnplaced = GatherGroupTags(items, sections);
  PlaceMembers(items, sections, firstUnplaced, m_tagDatabase, addMissingGroups);

  m_tags.clear();
  m_tags.reserve(items.size());
  for (SArrangedTag& item : items)
    m_tags.push_back(std::move(item.tag));
  return true;
}

} // namespace qor
