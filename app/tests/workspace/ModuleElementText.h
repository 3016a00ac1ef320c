#pragma once

// One module as the workspace file's "module" element and back into
// records, for tests that check a kind's details survive a round trip.

#include "app/workspace/WorkspaceModuleReader.h"
#include "app/workspace/WorkspaceModuleWriter.h"
#include "app/workspace/WorkspaceRecords.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

class Module;

inline QString ModuleElementText(Module* module, const QDir& folder)
{
  QString text;
  QXmlStreamWriter writer(&text);
  WorkspaceModuleWriter::WriteModuleElement(writer, module, 0, false, folder);
  return text;
}

inline WorkspaceRecords ModuleElementRecords(const QString& text, const QDir& folder)
{
  WorkspaceRecords records;
  QXmlStreamReader reader(text);
  EXPECT_TRUE(reader.readNextStartElement() && reader.name() == u"module") << text.toStdString();
  WorkspaceModuleReader::ReadModuleElement(reader, {}, folder, records);
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return records;
}
