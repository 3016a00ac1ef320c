#pragma once

// The measurement functions file (".obxfuncs") and the workspace file's
// "functions" element: one reader and one writer for both. A file is read
// whole into entries before anything is changed: a regular file of at most
// kMaxFileBytes; an expression longer than kMaxExpressionChars is not
// taken (the expression parser is bounded).

#include "app/workspace/WorkspaceRecords.h"

#include <QList>
#include <QString>

class QXmlStreamWriter;

namespace qor::ir {
class CorvixModel;
}

namespace FunctionsFile {

constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
constexpr qsizetype kMaxExpressionChars = 4096;

struct SRead
{
  // False: the file is no regular file of at most kMaxFileBytes, or did not
  // open; nothing was read.
  bool opened = false;
  QList<WorkspaceFunctionEntry> functions;
  // Functions not taken: an expression over the cap.
  int refused = 0;
};
SRead Read(const QString& localPath);
// The same over bytes already read (at most kMaxFileBytes).
SRead ReadBytes(const QByteArray& bytes);

// The functions of the root model's function-view list, in its order.
QList<WorkspaceFunctionEntry> Entries(const qor::ir::CorvixModel& root);

// "functions" with one "function" per entry.
void WriteFunctionsElement(QXmlStreamWriter& writer, const QList<WorkspaceFunctionEntry>& functions);
// The whole file, replaced whole or not at all.
bool Write(const QString& localPath, const QList<WorkspaceFunctionEntry>& functions);

} // namespace FunctionsFile
