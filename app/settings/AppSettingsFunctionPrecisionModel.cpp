#include "app/settings/AppSettingsFunctionPrecisionModel.h"

#include "app/settings/StoredNumber.h"
#include "qorir/functions/StandardUnits.h"
#include "qorir/functions/Utils.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>
#include <QSettings>

#include <algorithm>
#include <cstring>

namespace {

using Entry = FunctionResultPrecisionModel;

const QLatin1String kKeyPrefix("functionPrecision/FuncPrecision");
const QLatin1String kRepresentationSuffix("ResultRep");
const QLatin1String kPrecisionSuffix("ResultPrec");

// A stored count, at most `max`; a key without a value ("@Invalid()" written
// by hand) reads as missing.
uint ReadCount(const QSettings& settings, const QString& key, uint fallback, uint max)
{
  const QVariant stored = settings.value(key);
  return stored.isValid() ? StoredCount(stored, max) : fallback;
}

Entry::SValues ReadValues(const QSettings& settings, const QString& unitKey, Entry::SValues defaults)
{
  using Model = AppSettingsFunctionPrecisionModel;
  const uint representation = ReadCount(settings, Model::representationKey(unitKey),
                                        static_cast<uint>(defaults.representation), Model::kMaxStoredRepresentation);
  const uint precision =
      ReadCount(settings, Model::precisionKey(unitKey), defaults.precision, Model::kMaxStoredPrecision);
  return {static_cast<Entry::ResultRepresentation>(representation), precision};
}

} // namespace

FunctionResultPrecisionModel::FunctionResultPrecisionModel(int unitId, const QString& key, const QString& name,
                                                           const QString& translatedName, SValues current,
                                                           SValues defaults, bool oddRowHighlight, QObject* parent)
    : QObject(parent), m_unitId(unitId), m_key(key), m_name(name), m_translatedName(translatedName),
      m_representation(current.representation), m_defaults(defaults), m_precision(current.precision),
      m_oddRowHighlight(oddRowHighlight)
{
}

void FunctionResultPrecisionModel::setRepresentation(ResultRepresentation value)
{
  if (assignIfChanged(m_representation, value))
    Q_EMIT representationChanged();
}

void FunctionResultPrecisionModel::setPrecision(uint value)
{
  if (assignIfChanged(m_precision, value))
    Q_EMIT precisionChanged();
}

void FunctionResultPrecisionModel::setVisible(bool value)
{
  if (assignIfChanged(m_visible, value))
    Q_EMIT visibleChanged();
}

void FunctionResultPrecisionModel::setOddRowHighlight(bool value)
{
  if (assignIfChanged(m_oddRowHighlight, value))
    Q_EMIT oddRowHighlightChanged();
}

AppSettingsFunctionPrecisionModel::AppSettingsFunctionPrecisionModel(QObject* parent) : QObject(parent)
{
  QJSEngine::setObjectOwnership(&m_list, QJSEngine::CppOwnership);
}

FunctionResultPrecisionModel* AppSettingsFunctionPrecisionModel::entry(int unitId) const
{
  return qobject_cast<FunctionResultPrecisionModel*>(m_list.at(unitId));
}

QString AppSettingsFunctionPrecisionModel::representationKey(const QString& unitKey)
{
  return kKeyPrefix + unitKey + kRepresentationSuffix;
}

QString AppSettingsFunctionPrecisionModel::precisionKey(const QString& unitKey)
{
  return kKeyPrefix + unitKey + kPrecisionSuffix;
}

FunctionResultPrecisionModel::SValues
AppSettingsFunctionPrecisionModel::defaultsForNumberFormat(const char* numberFormat)
{
  if (std::strcmp(numberFormat, "%d") == 0)
    return {Entry::RR_INTEGER, 0};
  if (std::strcmp(numberFormat, "%0.2f") == 0)
    return {Entry::RR_FIXED_POINT, 2};
  if (std::strcmp(numberFormat, "%0.2:1e") == 0)
    return {Entry::RR_EXPONENTIAL, 2};
  qDebug("Warning: One of the representation/precision pairs wasn't set.");
  return {Entry::RR_FIXED_POINT, 0};
}

QStringList AppSettingsFunctionPrecisionModel::resultRepresentationStrings() const
{
  return {tr("Integer"), tr("Fixed Point"), tr("Exponential")};
}

void AppSettingsFunctionPrecisionModel::populate()
{
  m_list.removeAll();
  const qor::ir::Utils& utils = *qor::ir::Utils::instance();
  const QStringList names = utils.standardUnitNames();
  const QStringList translatedNames = utils.standardUnitTranslatedNames();
  const qsizetype count = std::min(names.size(), translatedNames.size());
  const QSettings settings;
  bool odd = true;
  for (int unitId = 0; unitId < count; ++unitId) {
    const qor::ir::StandardUnitInfo& unit = qor::ir::standardUnitInfo(unitId);
    const QString unitKey = QLatin1String(unit.key);
    const Entry::SValues defaults = defaultsForNumberFormat(unit.numberFormat);
    m_list.append(new Entry(unitId, unitKey, names.at(unitId), translatedNames.at(unitId),
                            ReadValues(settings, unitKey, defaults), defaults, odd));
    odd = !odd;
  }
}

void AppSettingsFunctionPrecisionModel::reload()
{
  const QSettings settings;
  for (QObject* item : m_list.items()) {
    auto* entry = static_cast<Entry*>(item);
    const Entry::SValues values = ReadValues(settings, entry->key(), entry->defaults());
    entry->setRepresentation(values.representation);
    entry->setPrecision(values.precision);
  }
}

void AppSettingsFunctionPrecisionModel::save()
{
  QSettings settings;
  for (int unitId = 0; unitId < static_cast<int>(qor::ir::StandardUnit::Error); ++unitId) {
    const Entry* entry = this->entry(unitId);
    if (!entry)
      continue;
    const QString representation = representationKey(entry->key());
    const QString precision = precisionKey(entry->key());
    settings.remove(representation);
    settings.remove(precision);
    if (entry->representation() != entry->defaults().representation)
      settings.setValue(representation, static_cast<int>(entry->representation()));
    if (entry->precision() != entry->defaults().precision)
      settings.setValue(precision, entry->precision());
  }
}

void AppSettingsFunctionPrecisionModel::removeFromSettings()
{
  QSettings settings;
  for (const QObject* item : m_list.items()) {
    const auto* entry = static_cast<const Entry*>(item);
    settings.remove(representationKey(entry->key()));
    settings.remove(precisionKey(entry->key()));
  }
}

void AppSettingsFunctionPrecisionModel::setFilter(const QString& filter)
{
  if (filter == m_filter)
    return;
  m_filter = filter;
  Q_EMIT filterChanged();
  bool odd = true;
  bool found = false;
  for (QObject* item : m_list.items()) {
    auto* entry = static_cast<Entry*>(item);
    if (entry->translatedName().contains(m_filter, Qt::CaseInsensitive)) {
      entry->setVisible(true);
      entry->setOddRowHighlight(odd);
      odd = !odd;
      found = true;
    } else {
      entry->setVisible(false);
    }
  }
  setFilterHasResults(found);
}

void AppSettingsFunctionPrecisionModel::clearFilter()
{
  m_filter.clear();
  Q_EMIT filterChanged();
  bool odd = true;
  for (QObject* item : m_list.items()) {
    auto* entry = static_cast<Entry*>(item);
    entry->setVisible(true);
    entry->setOddRowHighlight(odd);
    odd = !odd;
  }
  setFilterHasResults(true);
}

void AppSettingsFunctionPrecisionModel::setFilterHasResults(bool value)
{
  if (assignIfChanged(m_filterHasResults, value))
    Q_EMIT filterHasResultsChanged();
}
