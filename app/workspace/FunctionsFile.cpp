/*
 * Turns XML into function entries and back, for the standalone file and for the element inside a
 * workspace. Reading goes from path to capped bytes to parsed records, then sorts out overlong
 * expressions. Writing builds the document in memory and replaces the file only at the end.
 */
#include "app/workspace/FunctionsFile.h"

#include "app/workspace/WorkspaceModuleReader.h"
#include "core/io/FileSystem.h"
#include "qorui/text/WideString.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace FunctionsFile {

SRead Read(const QString& localPath)
{
  SRead read;
  const QFileInfo info(localPath);
  // Checked before opening, because opening a pipe could block the caller.
  if (!info.isFile() || info.size() > kMaxFileBytes)
    return read;
  QFile file(localPath);
  if (!file.open(QIODevice::ReadOnly))
    return read;
  // Asking for one byte beyond the cap reveals a file that grew after the size check.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes)
    return read;
  return ReadBytes(bytes);
}

SRead ReadBytes(const QByteArray& bytes)
{
  SRead read;
  if (bytes.size() > kMaxFileBytes)
    return read;
  // This speaks of size and access only: bytes without any root element still give an opened
  // result, with no functions.
  read.opened = true;
  WorkspaceRecords records;
  QXmlStreamReader reader(bytes);
  // The root's name is not checked: its "function" elements count.
  if (reader.readNextStartElement())
    WorkspaceModuleReader::ReadFunctionsElement(reader, records);
  for (const WorkspaceFunctionEntry& function : std::as_const(records.functions)) {
    // An expression of 4096 characters is taken; one of 4097 is counted as refused and the rest of
    // the list still goes through.
    if (function.expression.size() > kMaxExpressionChars)
      ++read.refused;
    else
      read.functions.append(function);
  }
  return read;
}

void WriteFunctionsElement(QXmlStreamWriter& writer, const QList<WorkspaceFunctionEntry>& functions)
{
  if (functions.isEmpty()) {
    writer.writeEmptyElement(QStringLiteral("functions"));
    return;
  }
  writer.writeStartElement(QStringLiteral("functions"));
  for (const WorkspaceFunctionEntry& function : functions) {
    writer.writeStartElement(QStringLiteral("function"));
    writer.writeTextElement(QStringLiteral("name"), function.name);
    writer.writeTextElement(QStringLiteral("color"), function.color);
    writer.writeTextElement(QStringLiteral("expression"), function.expression);
    // The unit is written only with its override, so a unit set without one is not kept in the
    // file.
    if (function.unitOverridden) {
      writer.writeTextElement(QStringLiteral("unitoverridden"), QStringLiteral("1"));
      writer.writeTextElement(QStringLiteral("overridewiththisunit"), QString::number(function.overrideWithThisUnit));
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
}

bool Write(const QString& localPath, const QList<WorkspaceFunctionEntry>& functions)
{
  // Written whole in memory first, then put in place as every file is.
  QByteArray text;
  QBuffer buffer(&text);
  if (!buffer.open(QIODevice::WriteOnly))
    return false;
  QXmlStreamWriter writer(&buffer);
  writer.setAutoFormatting(true);
  writer.writeStartDocument();
  writer.writeComment(
      QStringLiteral("Please do not modify this functions file. The behavior of the application may be adversely "
                     "affected."));
  WriteFunctionsElement(writer, functions);
  // Checked before the replacement, so a failed write leaves the existing file untouched.
  if (writer.hasError())
    return false;
  // The view points into the byte array, which must stay alive and unchanged during the call.
  return qor::ReplaceFileAtomically(toWideString(localPath),
                                    std::string_view(text.constData(), std::size_t(text.size())));
}

} // namespace FunctionsFile
