#pragma once

// The output location of an export as the export dialog edits it: a full
// path split into folder, name and extension and composed again, and the
// question whether a numbered export would meet files already there. Plain
// Qt Core, so that the fuzz build has it.

#include <QString>

namespace qor::ir {

struct SOutputPath
{
  QString folder;    // with "/" separators
  QString name;      // without extension
  QString extension; // from its "." on; empty for none
};

// The path with native separators made "/" and cleaned, split at its last
// "/" into folder and file name (a path without one is all folder, the
// root's files keep "/" as their folder), the file name at its last "."
// into name and extension.
SOutputPath SplitOutputPath(const QString& path);
// folder + "/" + name + extension, cleaned, in native separators.
QString ComposeOutputPath(const QString& folder, const QString& name, const QString& extension);

// Whether a file name has the form name + "_" + anything + extension, the
// name and the extension read as they are: wildcard characters in them
// match only themselves.
bool IsNumberedFileName(const QString& fileName, const QString& name, const QString& extension);
// Whether the folder holds an entry other than a folder of that form.
bool HasNumberedFile(const QString& folder, const QString& name, const QString& extension);

} // namespace qor::ir
