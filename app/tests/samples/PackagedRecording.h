#pragma once

// What the tests of the first run's programs share: running one of them to
// its end, and a package opened as the player's document opens it (the
// container, the entry its header names, through the reader registry), its
// frames converted to degrees Celsius by the frame pipeline, or read as
// they are.

#include "core/base/StringUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/convert/Unit.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/pipeline/FramePipeline.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

struct SProgramRun
{
  int exitCode = -1;
  QString out;
  QString err;
};

inline SProgramRun RunProgram(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  SProgramRun run;
  if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished();
    run.err = QStringLiteral("did not end normally");
    return run;
  }
  run.exitCode = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

// A frame's temperatures and where its warmest pixel is.
struct SFrameTemperatures
{
  std::vector<float> values;
  uint8_t preset = 0;
  qor::CDateTime time;
  std::size_t warmest = 0;

  float At(uint32_t x, uint32_t y, uint32_t width) const { return values[std::size_t(y) * width + x]; }
};

class CPackagedRecording
{
  // Before the recording, which reads from it, and gone after it.
  qor::COBXFileSystem m_container;

public:
  // The entry the header names, or the one given (of a package that holds
  // more than one recording).
  bool Open(const QString& package, const std::string& entry = {})
  {
    if (!m_container.Open(qor::CFileSystem::GetInstance(), qor::ToWide(package.toStdString())))
      return false;
    header = m_container.GetHeaderText();
    const std::string name = entry.empty() ? header : entry;
    if (!qor::IsValidObxEntryName(name))
      return false;
    recording =
        qor::file::CImagerFileFactory::GetInstance().Open(&m_container, qor::ToWide(name), qor::file::OpenWithSiblings);
    if (!recording || !recording->GetStream(0) || !recording->FillReduceObjects(objects))
      return false;
    stream = recording->GetStream(0);
    width = stream->GetWidth();
    height = stream->GetHeight();
    m_pipeline.SetReduceObjectSet(&objects);
    return width > 0 && height > 0;
  }

  std::vector<int> Units() const
  {
    std::vector<int> units;
    m_pipeline.GetAvailableUnits(units);
    return units;
  }

  bool Temperatures(uint32_t k, SFrameTemperatures& frame)
  {
    std::vector<uint16_t> counts(std::size_t(width) * height);
    const qor::TypedImageView view{qor::EElementType::UInt16, counts.data(), width, height, 1, 2u * width,
                                   2u * counts.size()};
    if (!stream->ReadFrame(view, k, frame.preset, objects))
      return false;
    if (auto info = objects.GetFrameInfoForStream(0, frame.preset, false))
      frame.time = info->time;
    frame.values.assign(counts.size(), 0.0f);
    std::vector<uint8_t> flags(counts.size());
    if (!m_pipeline.SetUnit(qor::UnitTemperatureFactory, qor::ETempType::Celsius) ||
        !m_pipeline.ConvertFrame({counts.data(), qor::EElementType::UInt16},
                                 {frame.values.data(), qor::EElementType::Flt32}, flags.data(),
                                 uint32_t(counts.size())))
      return false;
    frame.warmest = std::size_t(std::max_element(frame.values.begin(), frame.values.end()) - frame.values.begin());
    return true;
  }

  // The frame's 8-bit values as the camera gave them, and its time.
  bool Grey(uint32_t k, std::vector<uint8_t>& grey, qor::CDateTime& time)
  {
    grey.assign(std::size_t(width) * height, 0);
    const qor::TypedImageView view{qor::EElementType::UInt8, grey.data(), width, height, 1, width, grey.size()};
    uint8_t preset = 0;
    if (stream->GetPixelType() != qor::EElementType::UInt8 || !stream->ReadFrame(view, k, preset, objects))
      return false;
    auto info = objects.GetFrameInfoForStream(0, preset, false);
    time = info ? info->time : qor::CDateTime();
    return info != nullptr;
  }

  // The container the recording was opened from.
  qor::COBXFileSystem& container() { return m_container; }

  std::string header;
  std::shared_ptr<qor::file::IImagerFile> recording;
  qor::file::IImagerFileStream* stream = nullptr;
  qor::reduce::CReduceObjectSet objects;
  uint32_t width = 0;
  uint32_t height = 0;

private:
  qor::reduce::CFramePipeline m_pipeline;
};
