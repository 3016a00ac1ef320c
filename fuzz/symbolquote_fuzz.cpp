// Names from files (documents, ROIs, frame-information keys, functions) go
// into symbol references through quoteSelector. Whatever the names, the
// reference must parse as one symbol and split back into the same names, so
// that the editor's symbol tree never offers a reference that reads
// something else. Names the language cannot carry (empty, holding a NUL, or
// too long for an expression) must still fail cleanly.
//
// Input: one byte choosing the reference form, then UTF-16 code units
// (little-endian pairs), the first 0xFFFF unit separating the document name
// from the second name.

#include "FuzzCheck.h"

#include "qorir/functions/ExpressionParser.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace qor::ir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  if (size < 1)
    return 0;
  const int form = data[0] % 4;
  QString first;
  QString second;
  bool inSecond = false;
  for (std::size_t i = 1; i + 1 < size; i += 2) {
    const char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (unit == 0xFFFF && !inSecond) {
      inSecond = true;
      continue;
    }
    (inSecond ? second : first).append(QChar(unit));
  }

  QString text;
  switch (form) {
  case 0:
    text = QStringLiteral("meas[%1]").arg(quoteSelector(first));
    break;
  case 1:
    text = QStringLiteral("doc[%1].objPar.emiss").arg(quoteSelector(first));
    break;
  case 2:
    text = QStringLiteral("doc[%1].roi[%2].mean").arg(quoteSelector(first), quoteSelector(second));
    break;
  default:
    text = QStringLiteral("doc[%1].frameInfo[%2]").arg(quoteSelector(first), quoteSelector(second));
    break;
  }

  ExpressionParser parser;
  uint32_t root = 0;
  const bool parsed = parser.parse(text, root);
  SSymbolParts parts;
  const bool split = splitSymbol(text, parts);

  const bool usesSecond = form >= 2;
  const auto carriable = [](const QString& name) { return !name.isEmpty() && !name.contains(QChar(0)); };
  const bool expected = carriable(first) && (!usesSecond || carriable(second)) && text.size() <= kMaxExpressionLength;
  if (!expected)
    return 0;
  qor::fuzz::Check(parsed);
  qor::fuzz::Check(root < static_cast<uint32_t>(parser.nodes().size()));
  qor::fuzz::Check(parser.nodes().at(root).kind == ExprSymbol);
  qor::fuzz::Check(parser.nodes().at(root).text == text);
  qor::fuzz::Check(split);
  switch (form) {
  case 0:
    qor::fuzz::Check(parts.kind == QStringLiteral("meas") && parts.name == first);
    break;
  case 1:
    qor::fuzz::Check(parts.kind == QStringLiteral("objPar") && parts.document == first &&
                     parts.name == QStringLiteral("emiss"));
    break;
  case 2:
    qor::fuzz::Check(parts.kind == QStringLiteral("roi") && parts.document == first && parts.roi == second &&
                     parts.name == QStringLiteral("mean"));
    break;
  default:
    qor::fuzz::Check(parts.kind == QStringLiteral("frameInfo") && parts.document == first && parts.name == second);
    break;
  }
  return 0;
}
