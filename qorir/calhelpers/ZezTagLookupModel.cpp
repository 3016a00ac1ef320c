/*
 * Turns one database definition into the fixed values an editor shows. The constructor copies the
 * texts and works out the flags, the data type's name and the parameters once; the parameter
 * queries then read that stored list, while the units name is looked up at each call.
 */
#include "qorir/calhelpers/ZezTagLookupModel.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace qor::ir {

namespace {

// The texts of this file, translated in the context "ZezTagLookupModel".
struct SText
{
  Q_DECLARE_TR_FUNCTIONS(ZezTagLookupModel)
};

QString DataTypeText(int32_t code)
{
  switch (code) {
  case TagDataInt16:
  case TagDataInt32:
    return SText::tr("Integer");
  case TagDataFlt32:
  case TagDataFlt64:
    return SText::tr("Float");
  // Any code other than the four numeric ones ends up here, unknown codes included.
  default:
    return SText::tr("Text");
  }
}

} // namespace

// m_settable and m_params are computed from m_name, which therefore has to stay declared before
// them. Bounds mode sets both text-value flags, suggestions mode just the first.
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

// The position is the units code, so a name inserted in the middle would shift the later ones.
QStringList ZezTagLookupModel::unitNames()
{
  return {SText::tr("None"),
          SText::tr("Years"),
          SText::tr("Days"),
          SText::tr("Hours"),
          SText::tr("Minutes"),
          SText::tr("Seconds"),
          SText::tr("Degrees"),
          SText::tr("Meters"),
          SText::tr("Meters Per Second"),
          SText::tr("Microns"),
          SText::tr("Microradians"),
          SText::tr("Kilopounds-force"),
          SText::tr("Percent"),
          SText::tr("Millimeters"),
          SText::tr("Hertz"),
          SText::tr("Kelvin"),
          SText::tr("Gram Per Cubic Meter"),
          SText::tr("Millibar"),
          SText::tr("Parts Per Million"),
          SText::tr("Kilometers")};
}

QString ZezTagLookupModel::unitsString() const
{
  const QStringList names = unitNames();
  // 15 gives Kelvin; -1 and 20 fall outside the list and give an empty text.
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
  // Each match consumes its closing '%', so "A%Sub-Frame%B%Index%" gives Sub-Frame and Index but
  // not B; an empty "%%" gives nothing.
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
  // The prefixes are in upper case, so the name has to be as well: "ihfov_x" is not settable
  // either.
  const QString upper = name.toUpper();
  for (const char* prefix : kComputed) {
    if (upper.startsWith(QLatin1String(prefix)))
      return false;
  }
  return true;
}

} // namespace qor::ir
