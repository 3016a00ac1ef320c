#include "app/tools/BlixSettingsModel.h"

#include "app/settings/StoredNumber.h"

#include <QSettings>
#include <QString>

#include <algorithm>
#include <optional>

namespace {

QString key(const char* name)
{
  return QLatin1String("blix/") + QLatin1String(name);
}

QVariant read(const char* name, const QVariant& absent)
{
  return QSettings().value(key(name), absent);
}

void write(const char* name, const QVariant& value)
{
  QSettings().setValue(key(name), value);
}

} // namespace

bool BlixSettingsModel::showAlignedPreview() const
{
  return read("showAlignedPreview", true).toBool();
}

void BlixSettingsModel::setShowAlignedPreview(bool value)
{
  write("showAlignedPreview", value);
  Q_EMIT showAlignedPreviewChanged();
}

bool BlixSettingsModel::showAlignmentPoints() const
{
  return read("showAlignmentPoints", true).toBool();
}

void BlixSettingsModel::setShowAlignmentPoints(bool value)
{
  write("showAlignmentPoints", value);
  Q_EMIT showAlignmentPointsChanged();
}

bool BlixSettingsModel::useColorBlindSafePoints() const
{
  return read("useColorBlindSafePoints", false).toBool();
}

void BlixSettingsModel::setUseColorBlindSafePoints(bool value)
{
  write("useColorBlindSafePoints", value);
  Q_EMIT useColorBlindSafePointsChanged();
}

bool BlixSettingsModel::extendCrosshairs() const
{
  return read("extendCrosshairs", true).toBool();
}

void BlixSettingsModel::setExtendCrosshairs(bool value)
{
  write("extendCrosshairs", value);
  Q_EMIT extendCrosshairsChanged();
}

int BlixSettingsModel::crosshairThickness() const
{
  const std::optional<qlonglong> stored = StoredWholeNumber(read("crosshairThickness", kMinimumThickness));
  return stored ? int(std::clamp<qlonglong>(*stored, kMinimumThickness, kMaximumThickness)) : kMinimumThickness;
}

void BlixSettingsModel::setCrosshairThickness(int value)
{
  write("crosshairThickness", value);
  Q_EMIT crosshairThicknessChanged();
}
