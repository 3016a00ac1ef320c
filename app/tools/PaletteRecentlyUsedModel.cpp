/*
 * Keeps a short list of palette wrappers, most recent first, restored from the settings and
 * written back on request. The wrappers are borrowed from the catalogue, so that must be filled
 * before load() runs.
 */
#include "app/tools/PaletteRecentlyUsedModel.h"

#include "app/backend/Backend.h"
#include "app/settings/AppSettingsModel.h"
#include "app/tools/PaletteCategory.h"

#include <QQmlEngine>

PaletteRecentlyUsedModel::PaletteRecentlyUsedModel(Backend* backend)
    : PaletteRecentlyUsedModel(backend->corvixModel()->palettes()->paletteNames(), *backend->paletteCategories(),
                               backend)
{
}

PaletteRecentlyUsedModel::PaletteRecentlyUsedModel(const QStringList& paletteNames, const ObjectListModel& categories,
                                                   QObject* parent)
    : QObject(parent)
{
  // The list is a member of this object, so the QML engine must not claim and delete it.
  QQmlEngine::setObjectOwnership(&m_lastFour, QQmlEngine::CppOwnership);
  load(paletteNames, categories);
}

void PaletteRecentlyUsedModel::load(const QStringList& paletteNames, const ObjectListModel& categories)
{
  m_lastFour.detachAll();
  for (const QString& name : AppSettingsModel::loadRecentlyUsedPalettes()) {
    const auto position = paletteNames.indexOf(name);
    // A saved name that is no longer listed is dropped. This also keeps -1 from matching the
    // disabled wrappers below.
    if (position < 0)
      continue;
    for (QObject* item : categories.items()) {
      const auto* category = qobject_cast<PaletteCategory*>(item);
      if (!category)
        continue;
      for (QObject* wrapperItem : category->wrappers().items()) {
        auto* wrapper = qobject_cast<PaletteWrapper*>(wrapperItem);
        if (wrapper && wrapper->originalIndex() == position && m_lastFour.size() < kMaxEntries)
          m_lastFour.append(wrapper);
      }
    }
  }
}

void PaletteRecentlyUsedModel::addAsMostRecent(PaletteWrapper* pw)
{
  if (!pw)
    return;
  // Taking out an entry already present frees its place; otherwise the oldest ones go until there
  // is room for one more.
  if (!m_lastFour.detach(pw)) {
    while (m_lastFour.size() >= kMaxEntries)
      m_lastFour.detachAt(m_lastFour.size() - 1);
  }
  m_lastFour.prepend(pw);
}

// Names are saved in list order, which load() relies on to restore the same ranking.
void PaletteRecentlyUsedModel::saveToAppSettings()
{
  QStringList names;
  for (QObject* item : m_lastFour.items()) {
    const auto* wrapper = qobject_cast<PaletteWrapper*>(item);
    if (wrapper && !wrapper->internalName().isEmpty())
      names += wrapper->internalName();
  }
  AppSettingsModel::saveRecentlyUsedPalettes(names);
}
