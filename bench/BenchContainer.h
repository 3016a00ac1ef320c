#pragma once

// A generated 16-bit recording of one preset, packed alone into a container
// in a scratch folder, for the benchmarks that open a file through a
// document's worker. An empty text when a writer fails.

#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "qorir/tests/document/DocumentFixtures.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

inline QString WriteBenchContainer(const QTemporaryDir& folder, const QString& name, uint16_t width, uint16_t height,
                                   uint32_t frames)
{
  const QString fileName = name + QStringLiteral(".ats");
  const std::wstring recording = qor::ToWide(folder.filePath(fileName).toStdString());
  qor::test::SRecordingSpec spec;
  spec.width = width;
  spec.height = height;
  spec.presets = std::vector<uint8_t>(frames, 0);
  if (!qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), recording, spec))
    return QString();
  const QString container = folder.filePath(name + QStringLiteral(".obx"));
  if (!qor::WriteObxContainer(qor::ToWide(container.toStdString()), {recording}, fileName.toStdString(), nullptr, 0, {}))
    return QString();
  return container;
}
