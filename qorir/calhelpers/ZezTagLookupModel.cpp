#include "qorir/calhelpers/ZezTagLookupModel.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace qor::ir {

namespace {

QString Translated(const char* text)
{
  return QCoreApplication::translate("ZezTagLookupModel", text);
}

QString DataTypeText(int32_t code)
{
  switch (code) {
  case TagDataInt16:
  case TagDataInt32:
    return Translated("Integer");
  case TagDataFlt32:
  case TagDataFlt64:
    return Translated("Float");
  default:
    return Translated("Text");
  }
}

} // namespace

ZezTagLookupModel::ZezTagLookupModel(const STagEntry& entry, QObject* parent)
    : QObject(parent),
      m_name(QString::fromStdString(entry.Name)),
      m_description(QString::fromStdString(entry.Description)),
      m_settable(isSettable(m_name)),
      m_units(entry.Units),
      m_dataTypeString(DataTypeText(entry.DataType)),
      m_textValuesExist(entry.TextValuesMode == TagTextValuesUseAsBounds ||
                        entry.TextValuesMode == TagTextValuesUseAsSuggestions),
      m_textValueMustBeFromList(entry.TextValuesMode == TagTextValuesUseAsBounds),
      m_params(paramsOf(m_name))
{
  m_textValues.reserve(static_cast<qsizetype>(entry.TextValues.size()));
  for (const std::string& text : entry.TextValues)
    m_textValues.append(QString::fromStdString(text));
}

QStringList ZezTagLookupModel::unitNames()
{
  return {Translated("None"),
          Translated("Years"),
          Translated("Days"),
          Translated("Hours"),
          Translated("Minutes"),
          Translated("Seconds"),
          Translated("Degrees"),
          Translated("Meters"),
          Translated("Meters Per Second"),
          Translated("Microns"),
          Translated("Microradians"),
          Translated("Kilopounds-force"),
          Translated("Percent"),
          Translated("Millimeters"),
          Translated("Hertz"),
          Translated("Kelvin"),
          Translated("Gram Per Cubic Meter"),
          Translated("Millibar"),
          Translated("Parts Per Million"),
          Translated("Kilometers")};
}

QString ZezTagLookupModel::unitsString() const
{
  const QStringList names = unitNames();
  return m_units >= 0 && m_units < names.size() ? names[m_units] : QString();
}

QStringList ZezTagLookupModel::nonSubFrameParamsStringList() const
{
  QStringList params = m_params;
  params.removeOne(QLatin1String(kSubFrameParam));
  return params;
}

bool ZezTagLookupModel::hasNonSubFrameParams() const
{
  for (const QString& param : m_params) {
    if (param != QLatin1String(kSubFrameParam))
      return true;
  }
  return false;
}

bool ZezTagLookupModel::hasSubFrameParam() const
{
  return m_params.contains(QLatin1String(kSubFrameParam));
}

QStringList ZezTagLookupModel::paramsOf(const QString& name)
{
  static const QRegularExpression parameter(QStringLiteral("%([^%]+)%"));
  QStringList params;
  for (const QRegularExpressionMatch& match : parameter.globalMatch(name))
    params.append(match.captured(1));
  return params;
}

bool ZezTagLookupModel::isSettable(const QString& name)
{
  // Tags that the calibration itself computes.
  static const char* const kComputed[] = {"TPFACT", "SLTRNG", "IHFOV", "IVFOV", "SBPLO", "SBPUP"};
  const QString upper = name.toUpper();
  for (const char* prefix : kComputed) {
    if (upper.startsWith(QLatin1String(prefix)))
      return false;
  }
  return true;
}

} // namespace qor::ir
