// The palette catalogue built from palette name lists, and the recently
// used palettes kept in the settings array.

#include "app/settings/AppSettingsModel.h"
#include "app/tools/PaletteCategory.h"
#include "app/tools/PaletteHelper.h"
#include "app/tools/PaletteRecentlyUsedModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>

namespace {

// Order matters here, because the tests read originalIndex() as a zero-based position in the name
// list. "Rainbow HC" must stay at 9 and "Lava" must directly follow "Arctic" and "Flames" for the
// numbers below to hold.
const QStringList kDelivered = {"1234",           "12345",          "Arctic",        "Flames",
                                "Lava",           "Ironbow",        "Blue Lila Flame", "Greyred",
                                "Rainbow",        "Rainbow HC",     "Double Rainbow", "Triple Rainbow",
                                "Neon Sin",       "Color Wheel 6",  "Color Wheel 12", "Color Wheel 26",
                                "YV White Hot",   "YV Black Hot",   "Fire and Ice",   "Grayscale",
                                "BlackHot"};

// The expected order of the categories, which the tests index by position. A seventh category for
// user palettes follows these when the name list holds names that were not delivered.
const QStringList kTitles = {"All",
                             "Standard - Recognizable Warm and Cold",
                             "Rainbows - Boosts Contrast and Details",
                             "Color Wheels - Boosts Contrast and Details",
                             "Graded Fire - Focus on Warm Areas",
                             "Desaturated - Keeps Contrast of Small Features"};

// The cast gives null for an object of another type and the callers dereference the result
// unchecked, so the index must name an existing category.
PaletteCategory* Category(const ObjectListModel& categories, int index)
{
  return qobject_cast<PaletteCategory*>(categories.at(index));
}

PaletteWrapper* Wrapper(const ObjectListModel& categories, int category, int index)
{
  return qobject_cast<PaletteWrapper*>(Category(categories, category)->wrappers().at(index));
}

// Keeps the list's order and its duplicates, so that a comparison also checks the ranking of the
// recent palettes.
QStringList Names(ObjectListModel* list)
{
  QStringList names;
  for (QObject* item : list->items())
    names += qobject_cast<PaletteWrapper*>(item)->internalName();
  return names;
}

// Writes through the application's own function, so the stored array has the layout that the model
// reads back.
void Store(const QStringList& names)
{
  AppSettingsModel::saveRecentlyUsedPalettes(names);
}

} // namespace

TEST(PaletteCatalogueTest, CategoriesFromNameLists)
{
  ObjectListModel categories(true);
  PaletteHelper::fillPaletteCategories(categories, kDelivered);
  EXPECT_EQ(PaletteHelper::paletteCategoryNames(categories), kTitles);
  // The "All" category holds no wrappers of its own, which is why the sum below starts at index 1.
  EXPECT_EQ(Category(categories, 0)->wrappers().size(), 0);
  int wrappers = 0;
  for (int i = 1; i < categories.size(); ++i)
    wrappers += Category(categories, i)->wrappers().size();
  // Equals the length of kDelivered, so no delivered palette is lost or filed under two
  // categories.
  EXPECT_EQ(wrappers, 21);

  const PaletteWrapper* highContrast = Wrapper(categories, 2, 1);
  EXPECT_EQ(highContrast->internalName(), QStringLiteral("Rainbow HC"));
  EXPECT_EQ(highContrast->readableName(), QStringLiteral("Rainbow High Contrast"));
  EXPECT_EQ(highContrast->originalIndex(), 9);
  EXPECT_TRUE(highContrast->deliveredWithApp());
  EXPECT_EQ(Wrapper(categories, 5, 1)->readableName(), QStringLiteral("Black Hot"));

  // A user palette, one that repeats a delivered name, one listed twice and
  // a delivered palette the list lacks.
  QStringList names = kDelivered;
  // Leaves 20 names at positions 0 to 19, so the appended "Mine", "Lava" and "Mine" land at 20, 21
  // and 22.
  names.removeAll(QStringLiteral("Arctic"));
  names += {"Mine", "Lava", "Mine"};
  PaletteHelper::fillPaletteCategories(categories, names);
  // No event loop runs in the test, so objects given to deleteLater() would linger. Running the
  // deletions here makes the checks below fail if the refilled list still held a discarded object.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Filling a list that is already filled replaces its content. Appending would have left the six
  // earlier categories in front of these seven.
  ASSERT_EQ(categories.size(), 7);
  const PaletteCategory* user = Category(categories, 6);
  EXPECT_EQ(user->name(), QStringLiteral("User Palettes"));
  // Both "Mine" entries get a wrapper, while the repeated "Lava" gets none here because it is a
  // delivered name.
  ASSERT_EQ(user->wrappers().size(), 2);
  EXPECT_EQ(Wrapper(categories, 6, 0)->originalIndex(), 20);
  EXPECT_EQ(Wrapper(categories, 6, 1)->originalIndex(), 20); // the first match
  const PaletteWrapper* arctic = Wrapper(categories, 1, 2);
  EXPECT_EQ(arctic->internalName(), QStringLiteral("Arctic"));
  // A delivered palette missing from the list keeps its place in the catalogue, but -1 marks that
  // it has no position to select and it is disabled.
  EXPECT_EQ(arctic->originalIndex(), -1);
  EXPECT_FALSE(arctic->enabled());
  // Removing "Arctic" moved "Lava" from 4 to 3, and the later copy at 21 does not override that.
  EXPECT_EQ(Wrapper(categories, 1, 4)->originalIndex(), 3); // "Lava", first match
}

// The catalogue is a fixture member, so it outlives the models that the test bodies create and
// that point at its wrappers.
class PaletteRecentlyUsedTest : public ::testing::Test
{
protected:
  void SetUp() override { PaletteHelper::fillPaletteCategories(m_categories, kDelivered); }
  // The array lives in the persistent settings, so it would otherwise leak into the next test.
  void TearDown() override { QSettings().remove(QStringLiteral("recentlyUsedPalettes")); }

  // Searches the categories in order and returns null for an unknown name, which lets a test check
  // that a wrapper still exists.
  PaletteWrapper* ByName(const char* name) const
  {
    for (QObject* item : m_categories.items())
      for (QObject* wrapper : qobject_cast<PaletteCategory*>(item)->wrappers().items())
        if (qobject_cast<PaletteWrapper*>(wrapper)->internalName() == QLatin1String(name))
          return qobject_cast<PaletteWrapper*>(wrapper);
    return nullptr;
  }

  ObjectListModel m_categories{true};
};

TEST_F(PaletteRecentlyUsedTest, LoadsKnownNamesAndAtMostFour)
{
  // SetUp() leaves the settings alone, so the empty case clears them itself.
  QSettings().remove(QStringLiteral("recentlyUsedPalettes"));
  PaletteRecentlyUsedModel first(kDelivered, m_categories);
  EXPECT_EQ(first.lastFourPalettesListModel()->size(), 0);

  // Unknown names are dropped before the limit of four applies. "Gone" therefore takes no slot,
  // "Flames" still gets in, and "Rainbow" and "Grayscale" are cut off.
  Store({"Lava", "Gone", "Lava", "Arctic", "Flames", "Rainbow", "Grayscale"});
  PaletteRecentlyUsedModel model(kDelivered, m_categories);
  EXPECT_EQ(Names(model.lastFourPalettesListModel()), (QStringList{"Lava", "Lava", "Arctic", "Flames"}));
  // A name stored twice yields the same wrapper twice, not a copy.
  EXPECT_EQ(model.lastFourPalettesListModel()->at(0), model.lastFourPalettesListModel()->at(1));
}

TEST_F(PaletteRecentlyUsedTest, ChoicesMoveToTheFrontAndTheOldestGivesWay)
{
  Store({"Lava", "Arctic", "Flames"});
  PaletteRecentlyUsedModel model(kDelivered, m_categories);
  // A palette already in the list is moved, not added again, so the length stays at three.
  model.addAsMostRecent(ByName("Flames"));
  EXPECT_EQ(Names(model.lastFourPalettesListModel()), (QStringList{"Flames", "Lava", "Arctic"}));
  model.addAsMostRecent(ByName("Rainbow"));
  // "Rainbow" fills the fourth slot, and "Grayscale" then pushes out "Arctic", the last entry.
  model.addAsMostRecent(ByName("Grayscale"));
  EXPECT_EQ(Names(model.lastFourPalettesListModel()), (QStringList{"Grayscale", "Rainbow", "Flames", "Lava"}));
  model.addAsMostRecent(nullptr);
  EXPECT_EQ(model.lastFourPalettesListModel()->size(), 4);
  // The list refers to the catalogue's wrappers and never deletes them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // "Arctic" has just dropped out of the recent list, so it is the wrapper that would be gone if
  // the list owned its entries.
  ASSERT_NE(ByName("Arctic"), nullptr);

  model.saveToAppSettings();
  EXPECT_EQ(AppSettingsModel::loadRecentlyUsedPalettes(), (QStringList{"Grayscale", "Rainbow", "Flames", "Lava"}));
}

TEST_F(PaletteRecentlyUsedTest, SavingFewerEntriesShrinksTheArray)
{
  Store({"Lava", "Arctic", "Flames", "Rainbow"});
  {
    // Reads the raw size key, since the loader's result alone would not show how long the stored
    // array claims to be.
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("recentlyUsedPalettes/size")).toInt(), 4);
  }
  Store({"Lava"});
  PaletteRecentlyUsedModel model(kDelivered, m_categories);
  model.addAsMostRecent(ByName("Arctic"));
  model.addAsMostRecent(ByName("Flames"));
  model.saveToAppSettings();
  // One stored entry and two new ones make three. A size left at the earlier four would bring
  // stale entries back.
  EXPECT_EQ(QSettings().value(QStringLiteral("recentlyUsedPalettes/size")).toInt(), 3);
}
