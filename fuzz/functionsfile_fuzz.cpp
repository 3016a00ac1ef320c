// A measurement functions file's bytes through the loader's parse, then
// written and parsed again.
//
// Besides "no crash, no undefined behaviour", each input checks
//  - at most the cap of functions, none with an expression over its cap;
//  - the functions written and read back are the same, field by field
//    (text XML cannot carry aside).

#include "FuzzCheck.h"
#include "app/workspace/FunctionsFile.h"
#include "app/workspace/WorkspaceModuleReader.h"

#include <QBuffer>
#include <QXmlStreamWriter>

using qor::fuzz::Check;

namespace {

bool XmlSafe(const QString& text)
{
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF || c.isSurrogate() || u == 0xD)
      return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const FunctionsFile::SRead read = FunctionsFile::ReadBytes(bytes);
  Check(read.opened);
  Check(read.functions.size() <= WorkspaceModuleReader::kMaxFunctions);
  for (const WorkspaceFunctionEntry& function : read.functions)
    Check(function.expression.size() <= FunctionsFile::kMaxExpressionChars);

  QByteArray written;
  {
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    FunctionsFile::WriteFunctionsElement(writer, read.functions);
  }
  bool safe = true;
  for (const WorkspaceFunctionEntry& function : read.functions)
    safe = safe && XmlSafe(function.name) && XmlSafe(function.color) && XmlSafe(function.expression);
  if (!safe)
    return 0;
  const FunctionsFile::SRead again = FunctionsFile::ReadBytes(written);
  Check(again.functions.size() == read.functions.size());
  for (qsizetype i = 0; i < read.functions.size(); ++i) {
    const WorkspaceFunctionEntry& a = read.functions.at(i);
    const WorkspaceFunctionEntry& b = again.functions.at(i);
    Check(a.name == b.name && a.color == b.color && a.expression == b.expression);
    Check(a.unitOverridden == b.unitOverridden);
    if (a.unitOverridden)
      Check(a.overrideWithThisUnit == b.overrideWithThisUnit);
  }
  return 0;
}
