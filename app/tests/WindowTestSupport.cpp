#include "WindowTestSupport.h"

#include "core/base/StringUtils.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/calibration/NucCorrectionSet.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorui/paths/LocalPath.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QQuickWindow>

QString WriteTestContainer(const QString& folder, const QString& name, int frames, int width, int height)
{
  return WriteTestContainer(folder, name, frames, width, height, {});
}

namespace {

// The recording `spec` describes, wrapped in a container; `amend`, when given,
// changes the written recording (at its path) before it is wrapped and
// says whether that worked.
QString WriteSpecContainer(const QString& folder, const QString& name, const qor::test::SRecordingSpec& spec,
                           const std::function<bool(const std::wstring&)>& amend = {})
{
  const QDir dir(folder);
  const QString recording = dir.filePath(name + QStringLiteral(".ats"));
  const QString container = dir.filePath(name + QStringLiteral(".obx"));
  const std::wstring recordingPath = qor::ToWide(recording.toStdString());
  if (!qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), recordingPath, spec))
    return {};
  if (amend && !amend(recordingPath))
    return {};
  if (!qor::WriteObxContainer(qor::ToWide(container.toStdString()), {recordingPath},
                              (name + QStringLiteral(".ats")).toStdString(), nullptr, 0, {}))
    return {};
  return QUrl::fromLocalFile(container).toString();
}

} // namespace

QString WriteTestContainer(const QString& folder, const QString& name, int frames, int width, int height,
                           const std::function<uint16_t(uint32_t k, std::size_t i)>& pixel)
{
  if (frames <= 0 || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
    return {};
  qor::test::SRecordingSpec spec;
  spec.width = uint16_t(width);
  spec.height = uint16_t(height);
  spec.presets.assign(std::size_t(frames), 0);
  spec.pixel = pixel;
  return WriteSpecContainer(folder, name, spec);
}

SHotBlock CorrectedHotBlock(int width, int height)
{
  const int side = std::max(1, std::min(width, height) / 8);
  return {width / 2 + side, height / 2 - side / 2, side};
}

QString WriteCorrectedContainer(const QString& folder, const QString& name, int frames, int width, int height,
                                uint8_t nucPresets, uint8_t bpPresets)
{
  if (frames <= 0 || width < 8 || height < 8 || width > 4096 || height > 4096)
    return {};
  const SHotBlock hot = CorrectedHotBlock(width, height);
  const auto inHot = [hot](int x, int y) {
    return x >= hot.left && x < hot.left + hot.side && y >= hot.top && y < hot.top + hot.side;
  };
  qor::test::SRecordingSpec spec;
  spec.width = uint16_t(width);
  spec.height = uint16_t(height);
  spec.presets.assign(std::size_t(frames), 0);
  // A ramp across the columns, so that a lifted half and a replaced block
  // each change the picture whatever range the view scales to.
  spec.pixel = [width, inHot](uint32_t, std::size_t i) {
    const int x = int(i % std::size_t(width));
    const int y = int(i / std::size_t(width));
    return uint16_t(inHot(x, y) ? 60000 : 2000 + 4000 * x / width);
  };
  // The correction stored as the user-calibration store stores one.
  const auto store = [=](const std::wstring& recordingPath) {
    std::array<bool, qor::ir::kUserCalibrationPresets> loaded{};
    std::array<qor::CNucCorrectionSet, qor::ir::kUserCalibrationPresets> sets;
    for (std::size_t p = 0; p < qor::ir::kUserCalibrationPresets; ++p) {
      const bool nuc = (nucPresets & (1u << p)) != 0;
      const bool bp = (bpPresets & (1u << p)) != 0;
      if (!nuc && !bp)
        continue;
      loaded[p] = true;
      qor::CNucCorrectionSet& set = sets[p];
      set.Allocate(uint16_t(width), uint16_t(height), uint8_t(p), true, nuc, nuc, bp);
      for (int y = 0; nuc && y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
          set.GetOffset()[y * width + x] = int16_t(kCorrectedOffset);
      for (int y = hot.top; bp && y < hot.top + hot.side; ++y) {
        for (int x = hot.left; x < hot.left + hot.side; ++x) {
          set.GetBadPixels()[y * width + x] = 1;
          set.GetReplacement()[y * width + x] = uint32_t(y * width + hot.left - 1);
        }
      }
    }
    return qor::ir::StoreIntoRecording(*qor::CFileSystem::GetInstance(), recordingPath, nullptr, loaded, sets);
  };
  return WriteSpecContainer(folder, name, spec, store);
}

QString WriteTestContainer(const QString& folder, const QString& name, int width, int height,
                           const std::vector<int64_t>& timesMs, bool zoneUnknown)
{
  if (timesMs.empty() || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
    return {};
  qor::test::SRecordingSpec spec;
  spec.width = uint16_t(width);
  spec.height = uint16_t(height);
  spec.presets.assign(timesMs.size(), 0);
  spec.timesMs = timesMs;
  if (zoneUnknown)
    spec.frameInfo = [](uint32_t, qor::file::FrameInfo& info) { info.time.SetTimeZone(qor::CDateTime::Unknown); };
  return WriteSpecContainer(folder, name, spec);
}

bool DropUrlsOnto(QQuickWindow* window, const QList<QUrl>& urls)
{
  if (!window)
    return false;
  QMimeData mime;
  mime.setUrls(urls);
  const QPoint middle(window->width() / 2, window->height() / 2);
  QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  const bool taken = move.isAccepted();
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &drop);
  return taken;
}

bool AcceptShownFileDialog(const QString& fileUrl)
{
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog || !dialog->isVisible())
      continue;
    const QString path = qor::ui::LocalFileOfUrl(fileUrl);
    dialog->selectFile(path);
    // A save dialog keeps the name's field focused, where selectFile writes
    // nothing: the name is typed into it, in the folder chosen above.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name && name->hasFocus())
      name->setText(QFileInfo(path).fileName());
    static_cast<QDialog*>(dialog)->accept();
    return true;
  }
  return false;
}
