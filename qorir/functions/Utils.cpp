#include "qorir/functions/Utils.h"

#include <QCoreApplication>

namespace qor::ir {

namespace {

QString SymbolSuffix(const StandardUnitInfo& unit)
{
  if (*unit.symbol == '\0')
    return {};
  return QStringLiteral(" [ ") + QString::fromUtf8(unit.symbol) + QStringLiteral(" ]");
}

} // namespace

Utils::Utils()
{
  for (int code = 0; code < kStandardUnitCount; ++code)
    m_displayNames += QString::fromUtf8(standardUnitInfo(code).displayName);
  const int offered = static_cast<int>(StandardUnit::Error);
  for (int code = 0; code < offered; ++code) {
    const StandardUnitInfo& unit = standardUnitInfo(code);
    m_names += m_displayNames[code] + SymbolSuffix(unit);
    m_translatedNames += QCoreApplication::translate("Utils", unit.displayName) + SymbolSuffix(unit);
  }
}

Utils* Utils::instance()
{
  static Utils utils;
  return &utils;
}

QString Utils::standardUnitToSymbol(Enums::StandardUnit unit) const
{
  const int64_t code = static_cast<int64_t>(unit);
  if (code < 0 || code >= kStandardUnitCount)
    return {};
  return QString::fromUtf8(standardUnitInfo(code).symbol);
}

QString Utils::translateFromContext(const QString& text) const
{
  // The lookup takes a NUL-terminated key: a text with a NUL in it cannot be
  // a translation source and is handed back whole.
  if (text.contains(QChar(u'\0')))
    return text;
  const QByteArray utf8 = text.toUtf8();
  return QCoreApplication::translate("QObject", utf8.constData());
}

} // namespace qor::ir
