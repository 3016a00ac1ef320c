/*
 * Checks how ArrangeGroups of a keyword header sorts tags into sections that open with a "Group"
 * tag, using the category a tag database gives for a keyword. MakeDatabase supplies a small
 * database; Arrange builds a header from a tag list, arranges it and returns the tags between
 * HdSize and DATA, so that tests compare plain lists. Further tests cover a database without
 * entries, a second pass over arranged tags, a header above the size limit and the lookup of a
 * category by its section name.
 */
#include "core/markup/KeywordHeader.h"

#include "core/markup/TagDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qor::CKeywordHeader;
using qor::CTagDatabase;
using qor::STextPair;
using Tags = std::vector<STextPair>;

namespace {

// A fresh tag database with definitions of several categories:
// 1 "File Info", 6 "Sensor Info", 7 "Target Info", 17 "Comment Tags".
CTagDatabase MakeDatabase()
{
  CTagDatabase database;
  const auto add = [&database](const char* name, int32_t category) {
    qor::STagEntry entry;
    entry.Name = name;
    entry.Category = category;
    EXPECT_TRUE(database.AddEntry(entry));
  };
  add("A", 6);
  add("B", 1);
  add("B2", 1);
  add("C", 6);
  add("D", 6);
  add("X", 17);
  add("Y", 17);
  // Here "%%" stands for a number: Roi2Name and Roi10Name both match this entry, and the next
  // entry matches names with two numbers, such as P10x1.
  add("Roi%%Name", 7);
  add("P%%x%%", 8);
  // The codes 99 and -3 lie outside the category table, so the cases expect these two tags under
  // "Misc Tags".
  add("Odd", 99);
  add("Neg", -3);
  database.Sort();
  return database;
}

// Arranges a header HdSize, <middle>, DATA and returns its middle tags.
Tags Arrange(CTagDatabase* database, const Tags& middle, bool addMissingGroups)
{
  CKeywordHeader header(database);
  // InitNew supplies HdSize and DATA, and AddTag inserts in front of the last tag, so the middle
  // tags keep the order of the list.
  header.InitNew(false);
  for (const STextPair& tag : middle)
    header.AddTag(tag.name, tag.value);
  EXPECT_TRUE(header.ArrangeGroups(addMissingGroups));
  Tags tags = header.GetTags();
  EXPECT_GE(tags.size(), 2u);
  // EXPECT_GE does not leave the function, and with fewer than two tags begin() + 1 and end() - 1
  // would not form a valid range.
  if (tags.size() < 2)
    return tags;
  EXPECT_EQ(tags.front(), STextPair("HdSize", "auto"));
  EXPECT_EQ(tags.back(), STextPair("DATA", ""));
  return Tags(tags.begin() + 1, tags.end() - 1);
}

struct SGroupCase
{
  const char* name;
  // When false, tags may still move into sections that exist, but the result gains no new "Group"
  // tags.
  bool addMissingGroups;
  Tags input;
  Tags expected;
};

TEST(KeywordHeaderGroups, Cases)
{
  CTagDatabase database = MakeDatabase();
  // Comment tags (category 17) move with the tag behind them; with no tag behind them they stay.
  // Tags gathered into a section are ordered by keyword, with numbers compared as numbers, so
  // Roi2Name comes before Roi10Name. With two numbers the last one weighs most: P10x1 precedes
  // P1x2 because 1 is below 2.
  const std::vector<SGroupCase> cases = {
      {"NoGroupTagsNoCreation", false, {{"C", "3"}, {"B", "2"}, {"A", "1"}}, {{"C", "3"}, {"B", "2"}, {"A", "1"}}},
      {"SectionsCreatedInOrderOfFirstOccurrence",
       true,
       {{"A", "1"}, {"B", "2"}, {"C", "3"}},
       {{"Group", "Sensor Info"}, {"A", "1"}, {"C", "3"}, {"Group", "File Info"}, {"B", "2"}}},
      {"CommentStaysBeforeItsTag",
       true,
       {{"X", "note"}, {"B", "2"}},
       {{"Group", "File Info"}, {"X", "note"}, {"B", "2"}}},
      {"ExistingGroupGathersItsCommentsAndMembers",
       false,
       {{"Other", "o"},
        {"group", "sensor info"},
        {"GroupComment", "first"},
        {"B", "2"},
        {"groupcomment", "second"},
        {"D", "4"},
        {"A", "1"}},
       {{"group", "sensor info"},
        {"GroupComment", "first"},
        {"groupcomment", "second"},
        {"A", "1"},
        {"D", "4"},
        {"B", "2"},
        {"Other", "o"}}},
      {"MoveIntoEarlierSectionKeepsLaterSectionsWhole",
       true,
       {{"Group", "File Info"},
        {"B", "1"},
        {"Group", "Sensor Info"},
        {"A", "2"},
        {"C", "3"},
        {"X", "note"},
        {"B2", "4"}},
       {{"Group", "File Info"},
        {"B", "1"},
        {"X", "note"},
        {"B2", "4"},
        {"Group", "Sensor Info"},
        {"A", "2"},
        {"C", "3"}}},
      {"UnknownGroupNameIsAnOrdinaryTag",
       true,
       {{"group", "Nothing"}, {"groupcomment", "of nothing"}, {"A", "1"}},
       {{"Group", "Misc Tags"},
        {"group", "Nothing"},
        {"groupcomment", "of nothing"},
        {"Group", "Sensor Info"},
        {"A", "1"}}},
      {"UnknownGroupNameStaysWithoutCreation",
       false,
       {{"Group", "Sensor Info"}, {"group", "Nothing"}, {"groupcomment", "of nothing"}, {"A", "1"}},
       {{"Group", "Sensor Info"}, {"A", "1"}, {"group", "Nothing"}, {"groupcomment", "of nothing"}}},
      {"CommentTagsIsNoSection",
       false,
       {{"group", "Comment Tags"}, {"groupcomment", "c"}, {"X", "x"}},
       {{"group", "Comment Tags"}, {"groupcomment", "c"}, {"X", "x"}}},
      {"NumberedNamesOrderByNumber",
       true,
       {{"Roi10Name", "c"}, {"Roi2Name", "b"}, {"Roi1Name", "a"}},
       {{"Group", "Target Info"}, {"Roi1Name", "a"}, {"Roi2Name", "b"}, {"Roi10Name", "c"}}},
      {"NumberedNamesOrderByLastNumberFirst",
       true,
       {{"P1x2", "a"}, {"P10x1", "b"}, {"P2x1", "c"}},
       {{"Group", "Instrument Info"}, {"P2x1", "c"}, {"P10x1", "b"}, {"P1x2", "a"}}},
      {"EqualMembersLaterPlacedFirst",
       true,
       {{"A", "first"}, {"a", "second"}},
       {{"Group", "Sensor Info"}, {"a", "second"}, {"A", "first"}}},
      {"TrailingCommentsStay",
       true,
       {{"A", "1"}, {"X", "x"}, {"Y", "y"}},
       {{"Group", "Sensor Info"}, {"A", "1"}, {"X", "x"}, {"Y", "y"}}},
      {"CommentsBeforeAStayingTagStay",
       false,
       {{"Group", "File Info"}, {"X", "x"}, {"A", "1"}, {"Y", "y"}, {"B", "2"}},
       {{"Group", "File Info"}, {"Y", "y"}, {"B", "2"}, {"X", "x"}, {"A", "1"}}},
      {"CategoryCodesOutsideTheTableCountAsMisc",
       true,
       {{"Odd", "1"}, {"A", "2"}, {"Neg", "3"}},
       {{"Group", "Misc Tags"}, {"Neg", "3"}, {"Odd", "1"}, {"Group", "Sensor Info"}, {"A", "2"}}},
      {"NothingBetweenFirstAndLast", true, {}, {}},
  };
  for (const SGroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Arrange(&database, c.input, c.addMissingGroups), c.expected);
  }
}

// Section names do not come from the database: "Sensor Info" still counts as a section here, while
// the three plain tags have no category and are sorted into "Misc Tags" without regard to case. A
// null database must give the same result.
TEST(KeywordHeaderGroups, EmptyDatabasePutsEverythingInMisc)
{
  CTagDatabase empty;
  const Tags input = {{"zeta", "1"}, {"Alpha", "2"}, {"group", "Sensor Info"}, {"beta", "3"}};
  EXPECT_EQ(Arrange(&empty, input, true),
            (Tags{{"group", "Sensor Info"}, {"Group", "Misc Tags"}, {"Alpha", "2"}, {"beta", "3"}, {"zeta", "1"}}));
  EXPECT_EQ(Arrange(nullptr, input, true), Arrange(&empty, input, true));
}

// The first pass carries X along with C and Y along with B. The second pass must recognise the
// sections made by the first and leave both their order and their members as they are.
TEST(KeywordHeaderGroups, ArrangingTwiceChangesNothing)
{
  CTagDatabase database = MakeDatabase();
  const Tags input = {{"Other", "o"}, {"X", "x"}, {"C", "3"}, {"B2", "b2"}, {"Roi3Name", "r"},
                      {"A", "1"},     {"Y", "y"}, {"B", "b"}, {"Neg", "n"}};
  const Tags once = Arrange(&database, input, true);
  EXPECT_EQ(once, (Tags{{"Group", "Misc Tags"},
                        {"Neg", "n"},
                        {"Other", "o"},
                        {"Group", "Sensor Info"},
                        {"A", "1"},
                        {"X", "x"},
                        {"C", "3"},
                        {"Group", "File Info"},
                        {"Y", "y"},
                        {"B", "b"},
                        {"B2", "b2"},
                        {"Group", "Target Info"},
                        {"Roi3Name", "r"}}));
  EXPECT_EQ(Arrange(&database, once, true), once);
}

// The loop stops one tag above the limit, with HdSize and DATA counted. A and B alternate and
// belong to different sections, so an unchanged order shows that nothing was arranged, although
// the call still returns true.
TEST(KeywordHeaderGroups, HeaderBeyondArrangeLimitKeepsItsOrder)
{
  CTagDatabase database = MakeDatabase();
  CKeywordHeader header(&database);
  header.InitNew(false);
  while (header.GetTagCount() <= CKeywordHeader::kMaxArrangedTags)
    header.AddTag(header.GetTagCount() % 2 ? "B" : "A", "x");
  const Tags before = header.GetTags();
  EXPECT_TRUE(header.ArrangeGroups(true));
  EXPECT_EQ(header.GetTags(), before);
}

// Names match without regard to case but otherwise exactly, so a trailing blank gives -1. Since 0
// is a valid category, a failed lookup has to be tested against -1.
TEST(KeywordHeaderGroups, FindTagCategory)
{
  EXPECT_EQ(qor::FindTagCategory("Misc Tags"), 0);
  EXPECT_EQ(qor::FindTagCategory("sensor INFO"), 6);
  EXPECT_EQ(qor::FindTagCategory("Impact/Launch Info"), 10);
  EXPECT_EQ(qor::FindTagCategory("Comment Tags"), 17);
  EXPECT_EQ(qor::FindTagCategory("Sensor Info "), -1);
  EXPECT_EQ(qor::FindTagCategory(""), -1);
}

} // namespace
