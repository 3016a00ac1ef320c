#pragma once

// Builds the palette catalogue of the palette popup: "All" (empty; the popup
// shows every other category under it), five fixed categories of the
// delivered palettes, and "User Palettes" for every listed palette that no
// category names, when there is one. Titles are translated in this class's
// context; readable names are not.

#include "app/tools/PaletteCategory.h"

#include <QCoreApplication>
#include <QStringList>

class ObjectListModel;

class PaletteHelper
{
  Q_DECLARE_TR_FUNCTIONS(PaletteHelper)

public:
  // Rebuilds the catalogue into the owning category list from the palette
  // list's names (positions by first exact match).
  static void fillPaletteCategories(ObjectListModel& categories, const QStringList& paletteNames);
  // The categories' titles in list order.
  static QStringList paletteCategoryNames(const ObjectListModel& categories);
};
