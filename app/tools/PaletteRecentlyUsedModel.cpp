#include "app/tools/PaletteRecentlyUsedModel.h"

#include <QSettings>

namespace {

const QString kArrayName = QStringLiteral("recentlyUsedPalettes");
const QString kEntryKey = QStringLiteral("internalName");

} // namespace

PaletteRecentlyUsedModel::PaletteRecentlyUsedModel(QObject* parent) : QObject(parent)
{
  QSettings settings;
  const int count = settings.beginReadArray(kArrayName);
  for (int i = 0; i < count; ++i) {
    settings.setArrayIndex(i);
    m_names += settings.value(kEntryKey).toString();
  }
  settings.endArray();
}

void PaletteRecentlyUsedModel::saveToAppSettings() const
{
  QSettings settings;
  settings.beginWriteArray(kArrayName);
  for (int i = 0; i < m_names.size(); ++i) {
    settings.setArrayIndex(i);
    settings.setValue(kEntryKey, m_names.at(i));
  }
  settings.endArray();
}
