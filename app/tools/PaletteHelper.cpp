#include "app/tools/PaletteHelper.h"

#include "qorui/lists/ObjectListModel.h"

void PaletteHelper::buildPaletteCategories(ObjectListModel& /*categories*/, const QStringList& /*paletteNames*/) {}

QStringList PaletteHelper::paletteCategoryNames(const ObjectListModel& categories)
{
  QStringList names;
  for (QObject* item : categories.items())
    names += static_cast<PaletteCategory*>(item)->name();
  return names;
}
