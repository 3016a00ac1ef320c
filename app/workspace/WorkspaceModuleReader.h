#pragma once

// Reads a workspace file's "module" and "functions" elements into plain
// records, and the path rule both sides share. Plain QtCore: no model is
// touched, so the whole file can be parsed before anything is changed.
//
// The walk is lenient as the format asks: an element not named at a level
// is entered and its children are looked at on that level, text that is no
// number reads as 0, and a missing element leaves its default. It is also
// bounded: at most kMaxRecords module records and kMaxFunctions functions,
// at most kMaxEntries nested entries in one module; a double that is not
// finite reads as 0.

#include "app/workspace/WorkspaceRecords.h"

#include <QDir>
#include <QString>

class QXmlStreamReader;

namespace WorkspaceModuleReader {

constexpr int kMaxRecords = 2048;
constexpr int kMaxFunctions = 1024;
constexpr int kMaxEntries = 4096;

// Where the module stands: the window, tab and frame indexes and the
// module's position among its frame's "module" elements.
struct SPosition
{
  int windowIndex = 0;
  int tabIndex = 0;
  int frameIndex = 0;
  int moduleIndex = 0;
  // The frame's selected module index, read from the frame element.
  int selectedModuleIndex = -1;
};

// The reading side of the path rule: each "|"-separated part that is a
// relative path is resolved against the workspace file's folder into a file
// URL; absolute parts and URLs stay as they are.
QString ResolveWorkspaceRelativePaths(const QDir& folder, const QString& stored);
// The writing side: each part inside the folder (or below it) becomes a
// path relative to it; any other part stays an absolute file URL (a URL of
// another scheme stays as given).
QString MakeWorkspaceRelativePaths(const QDir& folder, const QString& path);

// Reads one "module" element (the reader on its start) and appends at most
// one record; returns with the reader on the end of that element or at the
// end of the input. The name of the module to select in its frame, when
// this module is that one, goes to selectedName.
void ReadModuleElement(QXmlStreamReader& reader, const SPosition& position, const QDir& folder,
                       WorkspaceRecords& records, QString* selectedName = nullptr);

// Reads a "functions" element (the reader on its start): the function list
// is emptied first, then each "function" appended.
void ReadFunctionsElement(QXmlStreamReader& reader, WorkspaceRecords& records);

// Copies what follows the current start element as XML text, up to and
// including the end of the first element named stopName; the reader is
// left there (or at the end of the input).
QString ReadSubtreeAsXml(QXmlStreamReader& reader, const QString& stopName);

// A one-line summary per record of every list, for tests and diagnostics.
QString Dump(const WorkspaceRecords& records);

} // namespace WorkspaceModuleReader
