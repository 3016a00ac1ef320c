#include "app/tools/PaletteRecentlyUsedModel.h"

#include "app/settings/AppSettingsModel.h"

PaletteRecentlyUsedModel::PaletteRecentlyUsedModel(QObject* parent)
    : QObject(parent), m_names(AppSettingsModel::loadRecentlyUsedPalettes())
{
}

void PaletteRecentlyUsedModel::saveToAppSettings() const
{
  AppSettingsModel::saveRecentlyUsedPalettes(m_names);
}
