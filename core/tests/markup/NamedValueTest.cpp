/*
 * Exercises the free functions that use an ordered list of name and value pairs as a small map in
 * which ASCII case does not matter and the first match wins. The tests build their own lists, by
 * hand or through a three-pair helper, so they share no state and can run in any order. They check
 * the size, position and spelling left behind as well as the value returned.
 */
#include "core/markup/NamedValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

namespace {

using qor::NamedValueList;
using qor::SNamedValue;

// Builds a new list per call, so a test can change one copy and compare it with an untouched
// second one.
NamedValueList ThreePairs()
{
  return {{"Alpha", "1"}, {"Beta", "2"}, {"Gamma", "3"}};
}

TEST(NamedValue, SetUpdatesTheFirstPairAndKeepsItsSpelling)
{
  NamedValueList list;
  qor::SetNamedValue(list, "FrameRate", "1");
  qor::SetNamedValue(list, "FRAMERATE", "2");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], SNamedValue("FrameRate", "2"));
  EXPECT_EQ(qor::GetNamedValue(list, "framerate"), "2");

  // Only ASCII letters fold; the whole name must match.
  qor::SetNamedValue(list, "FrameRate ", "3");
  // These are the UTF-8 bytes of a capital and a small A umlaut. Case folding beyond ASCII would
  // merge them and leave three entries instead of four.
  qor::SetNamedValue(list, "\xC3\x84", "upper");
  qor::SetNamedValue(list, "\xC3\xA4", "lower");
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(qor::GetNamedValue(list, "FrameRate"), "2");
}

TEST(NamedValue, FindHasGetOnPresentAndAbsentNames)
{
  const NamedValueList list = ThreePairs();
  EXPECT_EQ(qor::FindNamedValue(list, "gamma"), 2);
  EXPECT_EQ(qor::FindNamedValue(list, "Delta"), -1);
  EXPECT_EQ(qor::FindNamedValue(list, ""), -1);
  EXPECT_TRUE(qor::HasNamedValue(list, "BETA"));
  EXPECT_FALSE(qor::HasNamedValue(list, "Bet"));
  EXPECT_EQ(qor::GetNamedValue(list, "alpha"), "1");
  EXPECT_EQ(qor::GetNamedValue(list, "Delta"), "");
}

TEST(NamedValue, GetOrAddAppendsOnlyWhenAbsent)
{
  NamedValueList list;
  SNamedValue& added = qor::GetOrAddNamedValue(list, "Lens");
  EXPECT_EQ(added, SNamedValue("Lens", ""));
  added = "25 mm";
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].value, "25 mm");

  // The other spelling finds the existing pair, so the list stays at one entry. The number is
  // stored as the text "35" and the name keeps its first spelling.
  qor::GetOrAddNamedValue(list, "LENS") = 35;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], SNamedValue("Lens", "35"));
}

TEST(NamedValue, RemoveTakesOnlyTheFirstMatch)
{
  NamedValueList list = ThreePairs();
  qor::RemoveNamedValue(list, "Delta");
  EXPECT_EQ(list, ThreePairs());

  // The list is now Alpha, Beta, Gamma, alpha. Removing "ALPHA" takes index 0, so Beta moves to 0
  // and the late pair from 3 to 2.
  list.emplace_back("alpha", "again");
  qor::RemoveNamedValue(list, "ALPHA");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "Beta");
  EXPECT_EQ(list[2], SNamedValue("alpha", "again"));
}

TEST(NamedValue, EntryOutsideTheListIsTheSharedEmptyPair)
{
  // The shared pair is handed out read-only, so no caller can change it.
  static_assert(
      std::is_const_v<std::remove_reference_t<decltype(qor::GetNamedValueEntry(std::declval<NamedValueList&>(), 0))>>);

  NamedValueList list = ThreePairs();
  // Kept by reference because the checks below compare addresses, not contents: -1, the size
  // itself and an empty list must all lead to this one object.
  const SNamedValue& empty = qor::GetNamedValueEntry(list, -1);
  EXPECT_EQ(empty, SNamedValue());
  EXPECT_EQ(&qor::GetNamedValueEntry(list, 3), &empty);
  EXPECT_EQ(&qor::GetNamedValueEntry(list, INT32_MAX), &empty);
  EXPECT_EQ(&qor::GetNamedValueEntry(NamedValueList(), 0), &empty);
  EXPECT_EQ(&qor::GetNamedValueEntry(list, 2), &list[2]);
}

TEST(NamedValue, AssignmentsSetTheValueOnly)
{
  // One pair runs through all the cases, so each also has to replace the text left by the case
  // before. The last one must clear "std".
  SNamedValue pair("Name", "old");
  struct Case
  {
    void (*assign)(SNamedValue&);
    const char* expected;
  };
  const Case cases[] = {
      {[](SNamedValue& p) { p = -5; }, "-5"},
      {[](SNamedValue& p) { p = INT32_MIN; }, "-2147483648"},
      {[](SNamedValue& p) { p = 0.1; }, "0.1"},
      {[](SNamedValue& p) { p = 1.0; }, "1"},
      {[](SNamedValue& p) { p = 1e300; }, "1e+300"},
      {[](SNamedValue& p) { p = "text"; }, "text"},
      {[](SNamedValue& p) { p = std::string("std"); }, "std"},
      {[](SNamedValue& p) { p = std::string_view(""); }, ""},
  };
  for (const Case& c : cases) {
    c.assign(pair);
    EXPECT_EQ(pair.GetValue(), c.expected);
    EXPECT_EQ(pair.name, "Name");
  }

  // Whole-pair assignment copies both texts.
  pair = SNamedValue("Other", "v");
  EXPECT_EQ(pair, SNamedValue("Other", "v"));
}

} // namespace
