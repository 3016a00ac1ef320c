/*
 * Turns a flat list of palette names into titled categories. A fixed table is walked first, and
 * each name it mentions is remembered; listed names left over then go into a category of their
 * own.
 */
#include "app/tools/PaletteHelper.h"

#include "qorui/lists/ObjectListModel.h"

#include <QSet>

namespace {

struct SEntry
{
  const char* internalName;
  const char* readableName; // null: the internal name
};

// The entries are not copied: the list refers to the braced array it was initialised from, which
// lives as long as the static table.
struct SCategory
{
  const char* title;
  std::initializer_list<SEntry> entries;
};

} // namespace

void PaletteHelper::fillPaletteCategories(ObjectListModel& categories, const QStringList& paletteNames)
{
  // QT_TR_NOOP only marks the titles for translation. They are looked up by tr() on each fill, so
  // the static table does not fix the language.
  static const SCategory kCategories[] = {
      {QT_TR_NOOP("Standard - Recognizable Warm and Cold"),
       {{"1234", nullptr},
        {"12345", nullptr},
        {"Arctic", nullptr},
        {"Flames", nullptr},
        {"Lava", nullptr},
        {"Ironbow", nullptr},
        {"Blue Lila Flame", nullptr},
        {"Greyred", nullptr}}},
      {QT_TR_NOOP("Rainbows - Boosts Contrast and Details"),
       {{"Rainbow", nullptr},
        {"Rainbow HC", "Rainbow High Contrast"},
        {"Double Rainbow", nullptr},
        {"Triple Rainbow", nullptr},
        {"Neon Sin", "Neon"}}},
      {QT_TR_NOOP("Color Wheels - Boosts Contrast and Details"),
       {{"Color Wheel 6", nullptr}, {"Color Wheel 12", nullptr}, {"Color Wheel 26", nullptr}}},
      {QT_TR_NOOP("Graded Fire - Focus on Warm Areas"),
       {{"YV White Hot", "Graded Fire White Hot"}, {"YV Black Hot", "Graded Fire Black Hot"}, {"Fire and Ice", nullptr}}},
      {QT_TR_NOOP("Desaturated - Keeps Contrast of Small Features"),
       {{"Grayscale", "Grayscale (White Hot)"}, {"BlackHot", "Black Hot"}}},
  };

  categories.removeAll();
  QSet<QString> handled;
  categories.append(new PaletteCategory(tr("All"), true));
  for (const SCategory& category : kCategories) {
    auto* made = new PaletteCategory(tr(category.title), true);
    for (const SEntry& entry : category.entries) {
      const QString internalName = QLatin1String(entry.internalName);
      const QString readableName = entry.readableName ? QLatin1String(entry.readableName) : internalName;
      // A palette missing from the list gets position -1 but keeps its wrapper. With the list
      // "Lava", "Neon Sin", the latter is shown as "Neon" at position 1.
      made->paletteWrapperListModel()->append(
          new PaletteWrapper(static_cast<int>(paletteNames.indexOf(internalName)), internalName, readableName, true));
      // Names are remembered in their internal form, so a listed palette called "Neon" would still
      // count as a user palette.
      handled.insert(internalName);
    }
    categories.append(made);
  }

  PaletteCategory* userPalettes = nullptr;
  for (const QString& name : paletteNames) {
    if (handled.contains(name))
      continue;
    // Made only when the first leftover name turns up, so no empty category is shown.
    if (!userPalettes)
      userPalettes = new PaletteCategory(tr("User Palettes"), true);
    userPalettes->paletteWrapperListModel()->append(
        new PaletteWrapper(static_cast<int>(paletteNames.indexOf(name)), name, name, true));
  }
  if (userPalettes)
    categories.append(userPalettes);
}

// Items that are not categories are skipped.
QStringList PaletteHelper::paletteCategoryNames(const ObjectListModel& categories)
{
  QStringList names;
  for (QObject* item : categories.items())
    if (const auto* category = qobject_cast<PaletteCategory*>(item))
      names += category->name();
  return names;
}
