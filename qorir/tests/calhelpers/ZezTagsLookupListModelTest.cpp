// The tag look-up models over a database of the test's own definitions: the
// split into per-preset and all-presets lists, the facts of one definition,
// the filter, and the look-ups of plain and baked-in names.

#include "qorir/calhelpers/ZezTagsLookupListModel.h"

#include "qorir/calhelpers/ZezTagLookupModel.h"
#include "qorir/tests/player/SignalLog.h"

#include <gtest/gtest.h>

namespace qor::ir {
namespace {

using test::SignalLog;

// Builds a small tag database from hand-written definitions and checks what the look-up models
// make of it. Entry fills one definition and Database gathers eleven of them and sorts them. The
// list model splits these into two lists, which Item and Names turn back into typed items and
// plain names for comparison. One-definition cases skip the database and construct the item model
// directly. The expected filter results hold for exactly these definitions, so a new entry that
// matches one of the filters changes them.
STagEntry Entry(const char* name, const char* description = "", int32_t mode = TagTextValuesDisabled,
                std::vector<std::string> texts = {})
{
  STagEntry entry;
  entry.Name = name;
  entry.Description = description;
  entry.TextValuesMode = mode;
  entry.TextValues = std::move(texts);
  return entry;
}

CTagDatabase Database()
{
  CTagDatabase database;
  // Several entries exist for one expectation each. CabTag holds "ab" inside its name and in its
  // description but does not start with it, and the three Mode entries begin with "Mo" so that the
  // filter "mi" passes them by.
  for (const STagEntry& entry :
       {Entry("ABLE_TAG", "first"), Entry("CabTag", "holds ABC inside"), Entry("NAME_%Sub-Frame%", "per preset"),
        Entry("Roi%Index%Point%2%", "two numbers"), Entry("Mixed_%Sub-Frame%_%Index%_%Sub-Frame%"),
        Entry("sbploRange"), Entry("Ihfov_x"), Entry("MY_TPFACT"),
        Entry("Mode0", "", TagTextValuesDisabled, {"a"}), Entry("Mode1", "", TagTextValuesUseAsBounds, {"a", "b"}),
        Entry("Mode2", "", TagTextValuesUseAsSuggestions, {"x"})})
    database.AddEntry(entry);
  // Sorting comes after the last AddEntry. The split test relies on it: Mixed_ was added after
  // NAME_ but is expected before it.
  database.Sort();
  return database;
}

// The cast gives null for an object of another type, and callers use the result unchecked, so the
// index must be that of a tag item in the list.
const ZezTagLookupModel* Item(const ObjectListModel* list, int index)
{
  return qobject_cast<const ZezTagLookupModel*>(list->at(index));
}

QStringList Names(const ObjectListModel* list)
{
  QStringList names;
  for (int i = 0; i < list->size(); ++i)
    names.append(Item(list, i)->name());
  return names;
}

TEST(ZezTagLookupModel, DerivesTheFactsOfOneDefinition)
{
  struct SCase
  {
    const char* name;
    QStringList params;
    QStringList nonSubFrame;
    bool hasSubFrame, hasNonSubFrame, settable;
  };
  // Parameters are the non-empty texts between percent signs, in order and with duplicates kept.
  // The non-sub-frame list drops only the first exact "Sub-Frame": in Mixed_ the second one stays,
  // next to "Index". In "Odd%%Empty%" the second percent sign of the empty pair also opens the
  // next parameter, which is why "Empty" is found.
  const SCase cases[] = {
      {"Mixed_%Sub-Frame%_%Index%_%Sub-Frame%", {"Sub-Frame", "Index", "Sub-Frame"}, {"Index", "Sub-Frame"}, true,
       true, true},
      {"NAME_%Sub-Frame%", {"Sub-Frame"}, {}, true, false, true},
      {"Roi%Index%Point%2%", {"Index", "2"}, {"Index", "2"}, false, true, true},
      {"Plain", {}, {}, false, false, true},
      {"Odd%%Empty%", {"Empty"}, {"Empty"}, false, true, true}, // "%%" holds no parameter
      {"sbploRange", {}, {}, false, false, false},
      {"Ihfov_x", {}, {}, false, false, false},
      {"SLTRNG", {}, {}, false, false, false},
      {"MY_TPFACT", {}, {}, false, false, true},
      {"sub-frame%sub-frame%", {"sub-frame"}, {"sub-frame"}, false, true, true}, // exact case only
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The item gets no parent and lives on the stack, so each case starts from a fresh one.
    ZezTagLookupModel item(Entry(c.name), nullptr);
    EXPECT_EQ(item.paramsStringList(), c.params);
    EXPECT_EQ(item.nonSubFrameParamsStringList(), c.nonSubFrame);
    EXPECT_EQ(item.hasParams(), !c.params.isEmpty());
    EXPECT_EQ(item.hasSubFrameParam(), c.hasSubFrame);
    EXPECT_EQ(item.hasNonSubFrameParams(), c.hasNonSubFrame);
    EXPECT_EQ(item.settable(), c.settable);
  }
}

TEST(ZezTagLookupModel, NamesUnitsDataTypesAndTextValues)
{
  STagEntry entry = Entry("T", "d", TagTextValuesDisabled, {"a"});
  const struct
  {
    int32_t units;
    const char* text;
  } units[] = {{0, "None"}, {8, "Meters Per Second"}, {11, "Kilopounds-force"}, {13, "Millimeters"},
               {17, "Millibar"}, {19, "Kilometers"}, {20, ""}, {-1, ""}};
  // The same entry is changed on each turn and a new model is made from it. Codes outside the
  // known units, here 20 and -1, give an empty text, whereas unknown data types below fall back to
  // "Text".
  for (const auto& u : units) {
    entry.Units = u.units;
    EXPECT_EQ(ZezTagLookupModel(entry, nullptr).unitsString(), QString::fromLatin1(u.text)) << u.units;
  }
  const struct
  {
    int32_t code;
    const char* text;
  } types[] = {{0, "Text"}, {1, "Integer"}, {2, "Integer"}, {3, "Float"}, {4, "Float"}, {5, "Text"}, {-3, "Text"}};
  for (const auto& t : types) {
    entry.DataType = t.code;
    EXPECT_EQ(ZezTagLookupModel(entry, nullptr).dataTypeString(), QString::fromLatin1(t.text)) << t.code;
  }

  const CTagDatabase database = Database();
  ZezTagsLookupListModel model(database);
  // The flag true selects the all-presets list, and the index is valid in that list only. A name
  // missing there yields -1, so pass only names that Database puts there.
  const auto find = [&](const char* name) {
    return Item(model.allPresetsTagDefListModel(), model.findIndexByName(QString::fromLatin1(name), true));
  };
  // A disabled mode hides the texts from textValuesExist, yet textValues still returns them.
  EXPECT_FALSE(find("Mode0")->textValuesExist());
  EXPECT_EQ(find("Mode0")->textValues(), QStringList{"a"});
  EXPECT_TRUE(find("Mode1")->textValuesExist());
  EXPECT_TRUE(find("Mode1")->textValueMustBeFromList());
  EXPECT_TRUE(find("Mode2")->textValuesExist());
  EXPECT_FALSE(find("Mode2")->textValueMustBeFromList());
}

TEST(ZezTagsLookupListModel, SplitsAndFiltersTheDefinitions)
{
  const CTagDatabase database = Database();
  ZezTagsLookupListModel model(database);
  EXPECT_EQ(Names(model.specPresetTagDefListModel()),
            (QStringList{"Mixed_%Sub-Frame%_%Index%_%Sub-Frame%", "NAME_%Sub-Frame%"}));
  // Together with the check above, this shows that no definition is lost or listed twice: nine
  // here and two per preset.
  EXPECT_EQ(model.allPresetsTagDefListModel()->size() + model.specPresetTagDefListModel()->size(),
            database.GetCount());
  // The filtered lists start full.
  EXPECT_EQ(model.allFilteredListModel()->items(), model.allPresetsTagDefListModel()->items());
  EXPECT_EQ(model.specFilteredListModel()->items(), model.specPresetTagDefListModel()->items());

  SignalLog log(&model);
  // A new model already has an empty filter, so setting one again must not announce a change.
  model.setFilterText(QString());
  EXPECT_TRUE(log.take().isEmpty());

  struct SCase
  {
    const char* filter;
    QStringList all;
    QStringList spec;
  };
  // The length of the filter matters. "ab" does not find CabTag although its description holds
  // "ABC", while the three letters "abc" do find it there.
  const SCase cases[] = {
      {"ab", {"ABLE_TAG"}, {}},                      // name prefixes only
      {"abc", {"CabTag"}, {}},                       // also descriptions, any case
      {"PER PRESET", {}, {"NAME_%Sub-Frame%"}},      // descriptions of per-preset tags too
      {"mi", {}, {"Mixed_%Sub-Frame%_%Index%_%Sub-Frame%"}},
      {"zz", {}, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.filter);
    model.setFilterText(QString::fromLatin1(c.filter));
    // Each filter text differs from the one before, so one signal is due on every turn. Taking the
    // log also empties it for the next case.
    EXPECT_EQ(log.take(), QStringList{"filterChanged"});
    EXPECT_EQ(Names(model.allFilteredListModel()), c.all);
    EXPECT_EQ(Names(model.specFilteredListModel()), c.spec);
  }
  // The filtered lists never delete what they drop.
  model.setFilterText(QString());
  EXPECT_EQ(model.allFilteredListModel()->items(), model.allPresetsTagDefListModel()->items());
}

TEST(ZezTagsLookupListModel, LooksUpPlainAndBakedInNames)
{
  // The database is a temporary that ends with this statement, so the look-ups below depend on the
  // model not needing it afterwards.
  ZezTagsLookupListModel model(Database());
  const int nameIndex = model.findIndexByName(QStringLiteral("NAME_%Sub-Frame%"), false);
  // Stops the test on -1. Otherwise the comparisons with nameIndex below would also pass when
  // nothing is found at all.
  ASSERT_GE(nameIndex, 0);
  EXPECT_EQ(model.findIndexByName(QStringLiteral("NAME_%Sub-Frame%"), true), -1);
  EXPECT_EQ(model.findIndexByName(QStringLiteral("able_tag"), true), -1); // exact case
  EXPECT_TRUE(model.exists(QStringLiteral("ABLE_TAG"), true));

  // A baked-in name has digits where the definition has a parameter. This look-up ignores case,
  // unlike findIndexByName, and needs at least one digit, so "NAME_" alone matches nothing.
  EXPECT_EQ(model.findTagIndexInBifurcatedList(QStringLiteral("NAME_3"), false), nameIndex);
  EXPECT_EQ(model.findTagIndexInBifurcatedList(QStringLiteral("name_3"), false), nameIndex);
  EXPECT_EQ(model.findTagIndexInBifurcatedList(QStringLiteral("NAME_3"), true), -1);
  EXPECT_EQ(model.findTagIndexInBifurcatedList(QStringLiteral("NAME_"), false), -1);

  struct SCase
  {
    const char* baked;
    QStringList values;
  };
  // No list flag is passed, and names from both lists are resolved. Values come back as decimal
  // text in the order of the parameters, which drops leading zeros ("07" becomes "7"), and a
  // number too large stops at 2147483647.
  const SCase cases[] = {
      {"NAME_3", {"3"}},
      {"Roi12Point07", {"12", "7"}},
      {"Roi010Point09", {"8", "0"}}, // base 0: "010" is octal, "09" stops at its 9
      {"Mixed_1_2_3", {"1", "2", "3"}},
      {"Roi99999999999999999999999999999999999999Point12", {"2147483647", "12"}}, // a run far beyond 31 digits
      {"Unknown7", {}},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(model.getParamValuesInTag(QString::fromLatin1(c.baked)), c.values) << c.baked;
}

TEST(ZezTagsLookupListModel, EmptyDatabaseAnswersNothing)
{
  // With no definitions, the look-ups must still answer with -1, false or an empty list for either
  // flag.
  ZezTagsLookupListModel model(CTagDatabase{});
  EXPECT_EQ(model.allPresetsTagDefListModel()->size(), 0);
  EXPECT_EQ(model.specFilteredListModel()->size(), 0);
  EXPECT_EQ(model.findIndexByName(QStringLiteral("A"), true), -1);
  EXPECT_FALSE(model.exists(QStringLiteral("A"), false));
  EXPECT_EQ(model.findTagIndexInBifurcatedList(QStringLiteral("A1"), true), -1);
  EXPECT_TRUE(model.getParamValuesInTag(QStringLiteral("A1")).isEmpty());
}

} // namespace
} // namespace qor::ir
