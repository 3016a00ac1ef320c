/*
 * Copies text between std::wstring and QString one code unit at a time, so a surrogate pair stays
 * two units and the length is the same on both sides.
 */
#include "qorui/text/WideString.h"

QString fromWideString(const std::wstring& text)
{
  QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* out = result.data();
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = QChar(static_cast<char16_t>(text[i]));
  return result;
}

std::wstring toWideString(const QString& text)
{
  std::wstring result(static_cast<std::size_t>(text.size()), L'\0');
  const QChar* in = text.constData();
  for (qsizetype i = 0; i < text.size(); ++i)
    result[static_cast<std::size_t>(i)] = static_cast<wchar_t>(in[i].unicode());
  return result;
}
