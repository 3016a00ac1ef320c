/*
 * Holds the digit counts of one unit family in two arrays, current and default, and moves them
 * between memory and QSettings. The field code indexes both arrays as well as the suffix and
 * signal tables, while the property order only drives the loops and the layout of incoming
 * defaults. Defaults must be set before a load or a commit, because a load copies them for absent
 * keys and a commit compares against them.
 */
#include "app/settings/AppSettingsPrecisionModel.h"

#include "app/settings/StoredNumber.h"

#include <QSettings>

#include <algorithm>

namespace {

using Model = AppSettingsPrecisionModel;

// Indexed by field code.
const char* const kKeySuffixes[Model::kFieldCount] = {
    "PrecisionBaseUnit", "StatsMean",      "StatsStdDev",    "StatsMinimum",    "StatsMaximum",
    "StatsCenter",       "StatsNumPixels", "StatsPixelArea", "StatsArea",       "StatsLength",
    "StatsEmissivity",   "StatsDistance",  "ImgViewGeneral", "ImgViewColorBar", "ImgViewRoiOnImageStat",
    "StatsSum",          "StatsIntensity"};

// Must follow the field codes like the suffixes: a swapped entry would notify the wrong property
// and leave bindings to the changed one stale.
void (Model::*const kSignals[Model::kFieldCount])() = {
    &Model::precisionBaseChanged,  &Model::statsMeanChanged,       &Model::statsStdDevChanged,
    &Model::statsMinimumChanged,   &Model::statsMaximumChanged,    &Model::statsCenterChanged,
    &Model::statsNumPixelsChanged, &Model::statsPixelAreaChanged,  &Model::statsAreaChanged,
    &Model::statsLengthChanged,    &Model::statsEmissivityChanged, &Model::statsDistanceChanged,
    &Model::imgViewGeneralChanged, &Model::imgViewColorBarChanged, &Model::imgViewRoiOnImageStatChanged,
    &Model::statsSumChanged,       &Model::statsIntensityChanged};

// What a model carries until its owner gives it a family's defaults: two
// digits, but whole pixel counts and four digits for pixel areas and intensities.
constexpr std::array<uint, Model::kFieldCount> kBuiltInDefaults = {2, 2, 2, 2, 2, 2, 0, 4, 2, 2, 2, 2, 2, 2, 2, 2, 4};

} // namespace

// Each code has to appear exactly once, since a code left out would never be loaded, committed or
// removed.
const std::array<Model::PrecisionFields, Model::kFieldCount> Model::kPropertyOrder = {
    BASE,           IMG_VIEW_GENERAL, IMG_VIEW_COLOR_BAR, IMG_VIEW_ROI_ON_IMAGE_STAT,
    STATS_MEAN,     STATS_STDDEV,     STATS_MIN,          STATS_MAX,
    STATS_CENTER,   STATS_NUM_PIXELS, STATS_PIXEL_AREA,   STATS_AREA,
    STATS_LENGTH,   STATS_EMISSIVITY, STATS_DISTANCE,     STATS_SUM,
    STATS_INTENSITY};

AppSettingsPrecisionModel::AppSettingsPrecisionModel(const QString& keyPrefix, const QString& title, QObject* parent)
    : QObject(parent), m_keyPrefix(keyPrefix), m_title(title), m_current(kBuiltInDefaults), m_defaults(kBuiltInDefaults)
{
}

QString AppSettingsPrecisionModel::key(PrecisionFields field) const
{
  return m_keyPrefix + QLatin1String(kKeySuffixes[field]);
}

void AppSettingsPrecisionModel::setDefaults(const Values& defaultsInPropertyOrder)
{
  // Translates position to code: entry 1 of the argument, for example, lands in slot 12,
  // IMG_VIEW_GENERAL.
  for (int i = 0; i < kFieldCount; ++i)
    m_defaults[kPropertyOrder[i]] = defaultsInPropertyOrder[i];
}

void AppSettingsPrecisionModel::loadFromSettings()
{
  const QSettings settings;
  for (const PrecisionFields field : kPropertyOrder) {
    // A key without a value ("@Invalid()" written by hand) reads as missing.
    const QVariant stored = settings.value(key(field));
    m_current[field] = stored.isValid() ? StoredCount(stored, kMaxStoredPrecision) : m_defaults[field];
    // A directly connected slot runs inside the loop, so it still sees the old counts of later
    // fields.
    emitChanged(field);
  }
}

void AppSettingsPrecisionModel::commitToSettings()
{
  QSettings settings;
  for (const PrecisionFields field : kPropertyOrder) {
    const QString fieldKey = key(field);
    // With a default of 2, a count of 3 is stored; once it is back at 2, the key is removed and
    // the field follows the default again.
    if (m_current[field] != m_defaults[field])
      settings.setValue(fieldKey, m_current[field]);
    else if (settings.contains(fieldKey))
      settings.remove(fieldKey);
  }
}

void AppSettingsPrecisionModel::removeFromSettings()
{
  // A following loadFromSettings then finds no keys, so it brings the defaults into the current
  // values and signals them.
  QSettings settings;
  for (const PrecisionFields field : kPropertyOrder)
    settings.remove(key(field));
}

void AppSettingsPrecisionModel::setValue(int field, uint count)
{
  // An unchanged count stays silent, which keeps two-way bindings from triggering each other
  // endlessly.
  if (m_current[field] == count)
    return;
  m_current[field] = count;
  emitChanged(field);
}

void AppSettingsPrecisionModel::emitChanged(int field)
{
  // The table is indexed unchecked, so the field must be within 0 to 16.
  const auto changed = kSignals[field];
  Q_EMIT(this->*changed)();
}
