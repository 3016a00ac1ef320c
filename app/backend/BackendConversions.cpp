// The root object's conversions for the views: numbers in the system locale,
// measured values with the precision of their unit and field, times,
// durations, paths and URLs. The number and path rules are the helper
// library's (LocaleUtil, PathUtil), so that every view writes them alike.

#include "app/backend/Backend.h"
#include "app/camera/RecordStatusModel.h"

#include "core/convert/Unit.h"
#include "qorui/dialogs/PathUtil.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/LocaleUtil.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>

#include <cmath>

namespace {

// Turns raw values into the text the views show, and paths and URLs into the forms they need. The
// methods keep no state of their own: precisionByUnitTypeAndField reads the digits from the
// settings model and leaves the writing to LocaleUtil, while the duration methods build their text
// from twoDigits. Input without a meaningful value mostly yields an empty text or zero instead of
// a failure.
constexpr qint64 kMsecsPerDay = 24 * 60 * 60 * 1000;

// Pads to at least two digits, so 7 becomes "07", while a longer number such as 123 is kept whole.
QString twoDigits(qint64 value)
{
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString Backend::safeConvertFloatToLocaleString(double num, uint precision) const
{
  return LocaleUtil::fixedText(num, precision);
}

QString Backend::safeConvertFloatToLocaleExponentialString(double num, uint precision) const
{
  return LocaleUtil::exponentialText(num, precision);
}

QString Backend::precisionByUnitTypeAndField(int unit, int field, double value) const
{
  const int unitCode = unit;
  // The two RGB units are refused along with codes outside the range, before the code is cast to
  // unsigned for the settings lookup.
  if (unitCode < 0 || unitCode >= qor::UnitNone || unitCode == qor::UnitRgb24 || unitCode == qor::UnitRgb48)
    return tr("Unit error");
  const int fieldCode = field;
  // A negative field means that no field applies and gives two decimals; it must not reach the
  // cast, which would turn -1 into a huge index.
  const uint precision = fieldCode < 0 ? 2u
                                       : m_appSettingsModel.getPrecisionForUnitTypeAndField(
                                             static_cast<uint>(unitCode), static_cast<uint>(fieldCode));
  if (unit == qor::UnitRadianceUser || unit == qor::UnitRadianceFactory) {
    // A whole radiance value drops its decimals whatever the precision says, so 5.0 is written
    // with none.
    if (value == std::trunc(value))
      return LocaleUtil::fixedText(value, 0);
    // Counts, areas, lengths, emissivity and distance stay plain numbers.
    const bool plain = fieldCode >= AppSettingsPrecisionModel::STATS_NUM_PIXELS &&
                       fieldCode <= AppSettingsPrecisionModel::STATS_DISTANCE;
    // The plain fields are one contiguous range of the enumeration, so its order matters here.
    return plain ? LocaleUtil::fixedText(value, precision) : LocaleUtil::exponentialText(value, precision);
  }
  return LocaleUtil::fixedText(value, precision);
}

QString Backend::convertDateTimeToLocaleTimeString(const QDateTime& dateTime) const
{
  return dateTime.time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString Backend::convertDateTimeToLocaleDateString(const QDateTime& dateTime) const
{
  return QLocale::system().toString(dateTime, QStringLiteral("dd MMM yyyy"));
}

QString Backend::convertTimeToFriendlyString(const QTime& time, bool showMsecIfAvailable) const
{
  // Once a unit has been written, the smaller ones follow even when zero: 01:00:05 gives "01 h 00
  // min 05 s". Milliseconds follow the same rule, but only on request.
  if (!time.isValid())
    return {};
  QString text;
  if (time.hour() > 0)
    text = QStringLiteral("%1 h").arg(twoDigits(time.hour()));
  if (time.minute() > 0 || !text.isEmpty())
    text += QStringLiteral(" %1 min").arg(twoDigits(time.minute()));
  if (time.second() > 0 || !text.isEmpty())
    text += QStringLiteral(" %1 s").arg(twoDigits(time.second()));
  if (showMsecIfAvailable && (time.msec() > 0 || !text.isEmpty()))
    text += QStringLiteral(" %1 msec").arg(time.msec(), 3, 10, QLatin1Char('0'));
  return text;
}

QString Backend::sumIntervalDuration(const QTime& intervalDuration, uint numIntervals) const
{
  // One interval is less than a day, so even 2^32 of them fit in 64 bits.
  const qint64 each = intervalDuration.isValid() ? intervalDuration.msecsSinceStartOfDay() : 0;
  // Multiplying before cutting to seconds keeps the fractions: three intervals of 500 ms give 1
  // second, not 0.
  const qint64 total = each * static_cast<qint64>(numIntervals);
  const qint64 days = total / kMsecsPerDay;
  // What is left after whole days. For 20 intervals of 90 minutes the total is 108,000,000 ms: one
  // day and 21,600 seconds, written "1:06:00:00".
  const qint64 seconds = (total % kMsecsPerDay) / 1000;
  const QString clock =
      QStringLiteral("%1:%2:%3").arg(twoDigits(seconds / 3600), twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
  if (days == 0)
    return clock;
  return QString::number(days) + QLatin1Char(':') + clock;
}

qulonglong Backend::secsSinceStartOfDay(const QTime& time) const
{
  return time.isValid() ? static_cast<qulonglong>(time.msecsSinceStartOfDay() / 1000) : 0;
}

QString Backend::recordDroppedFramesText(QObject* status, const QString& property) const
{
  const std::optional<quint64> count = RecordStatusDroppedCount(status, property.toLatin1().constData());
  // A missing count gives an empty text, which keeps it apart from a real count of "0".
  return count ? QString::number(*count) : QString();
}

QString Backend::fileNameFromFullPath(const QString& path) const
{
  return PathUtil::fileName(path);
}

QString Backend::directoryFromFullPath(const QString& path) const
{
  return PathUtil::directory(path);
}

QString Backend::extensionFromFullPath(const QString& path) const
{
  const QString name = PathUtil::fileName(path);
  // Searching the file name alone keeps a dot in a folder name from counting. Only the last dot
  // matters, so "a.tar.gz" gives "gz".
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1);
}

QString Backend::localPathAndFileFromQmlPath(const QString& qmlPath) const
{
  return PathUtil::localPaths(qmlPath);
}

QString Backend::localFileOfUrl(const QUrl& url) const
{
  return qor::ui::LocalFileOfUrl(url);
}

QString Backend::encodeUrl(const QUrl& url) const
{
  return url.toString(QUrl::FullyEncoded);
}

void Backend::copyToClipboard(const QString& value) const
{
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(value, QClipboard::Clipboard);
}

QString Backend::translateFromMetadataModuleContext(const QString& value) const
{
  const QByteArray source = value.toUtf8();
  // The context must match the one the texts were extracted under; a text without a translation
  // comes back unchanged.
  return QCoreApplication::translate("MetadataModuleModel", source.constData());
}
