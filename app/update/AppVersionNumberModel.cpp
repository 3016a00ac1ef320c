/*
 * Holds six numbers, derives the display texts from them on demand and orders versions by four of
 * them. Nothing derived is cached, so each setter must signal the texts its number can alter.
 */
#include "app/update/AppVersionNumberModel.h"

#include "qorui/PropertyUtil.h"

#include <tuple>

AppVersionNumberModel::AppVersionNumberModel(int year, int month, int major, int minor, int patch, int build,
                                             QObject* parent)
    : QObject(parent), m_year(year), m_month(month), m_major(major), m_minor(minor), m_patch(patch), m_build(build)
{
}

QString AppVersionNumberModel::versionText() const
{
  // A year above 0 replaces the major number in the text, and only here is the minor number
  // padded: 2025, 7, 2, 5 gives "2025.02.5", without the year "7.2.5".
  if (m_year > 0)
    return QStringLiteral("%1.%2.%3").arg(m_year).arg(m_minor, 2, 10, QLatin1Char('0')).arg(m_patch);
  return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_patch);
}

QString AppVersionNumberModel::buildText() const
{
  return tr("Build %1").arg(m_build);
}

int AppVersionNumberModel::compareTo(AppVersionNumberModel* second) const
{
  // A null argument gives the same 0 as equality, so a caller that must tell them apart checks
  // first.
  if (!second)
    return 0;
  // Tuples compare left to right and the first difference decides: 7.2.5 build 9 against 7.3.0
  // build 1 gives -1, as 2 is below 3.
  const auto mine = std::tie(m_major, m_minor, m_patch, m_build);
  const auto theirs = std::tie(second->m_major, second->m_minor, second->m_patch, second->m_build);
  if (mine > theirs)
    return 1;
  return mine < theirs ? -1 : 0;
}

void AppVersionNumberModel::setYearNum(int value)
{
  if (assignIfChanged(m_year, value)) {
    Q_EMIT yearNumChanged();
    Q_EMIT versionTextChanged();
  }
}

void AppVersionNumberModel::setMonthNum(int value)
{
  if (assignIfChanged(m_month, value))
    Q_EMIT monthNumChanged();
}

void AppVersionNumberModel::setMajorNum(int value)
{
  if (assignIfChanged(m_major, value)) {
    Q_EMIT majorNumChanged();
    Q_EMIT versionTextChanged();
  }
}

void AppVersionNumberModel::setMinorNum(int value)
{
  if (assignIfChanged(m_minor, value)) {
    Q_EMIT minorNumChanged();
    Q_EMIT versionTextChanged();
  }
}

void AppVersionNumberModel::setPatchNum(int value)
{
  if (assignIfChanged(m_patch, value)) {
    Q_EMIT patchNumChanged();
    Q_EMIT versionTextChanged();
  }
}

void AppVersionNumberModel::setBuildNum(int value)
{
  // The build text shares this signal, and the version text holds no build number.
  if (assignIfChanged(m_build, value))
    Q_EMIT buildNumChanged();
}
