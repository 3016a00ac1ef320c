// A workspace file's bytes through the workspace's own file reader: the size
// cap, the root, the windows and their cap, the geometry clamps, the tabs
// and their layouts, the frames with their shares and selections, the
// counters, and every module and function element read into records; then
// each window read kept on two screens as an open keeps it.
//
// Besides "no crash, no undefined behaviour, no hang", each input checks
//  - the bytes read exactly when they are well-formed with the root
//    "workspace" (and at most the size cap);
//  - at most the window and tab caps; sizes, positions, layouts, frame
//    indexes and shares within what the reader promises;
//  - every module record stands in a window, tab and frame the file read,
//    the records and the functions stay within their caps and every real
//    number of a record is finite;
//  - a window kept on the screens is no smaller than the minimum, no
//    larger than four times the largest screen and, when positioned, meets
//    a screen;
//  - reading the same bytes again gives the same description.

#include "app/workspace/WorkspaceFileReader.h"
#include "app/workspace/WorkspaceModuleReader.h"
#include "fuzz/FuzzQtCheck.h"

#include <QByteArray>
#include <QTextStream>

#include <cmath>

namespace {

using namespace WorkspaceFileReader;
using qor::fuzz::Check;

void CheckFinite(const WorkspaceSpatialCalEntry& cal)
{
  for (double value : {cal.horizontalFov, cal.pixelPitchInMicrons, cal.focalLengthInMillimeters, cal.manualIhfov,
                       cal.manualIvfov, cal.measuredRoiDistance, cal.measuredRoiLineLength})
    Check(std::isfinite(value));
}

bool IsShare(const std::optional<double>& share)
{
  return !share || (*share > 0.0 && *share < 1.0);
}

void CheckPlaced(const SWorkspaceFile& file, const WorkspaceModulePlacement& placement)
{
  Check(placement.windowIndex >= 0 && size_t(placement.windowIndex) < file.windows.size());
  const std::vector<STab>& tabs = file.windows[size_t(placement.windowIndex)].tabs;
  Check(placement.tabIndex >= 0 && size_t(placement.tabIndex) < tabs.size());
  Check(placement.frameIndex >= 0 && placement.frameIndex < kFrameCount);
}

template <class TList>
void CheckAllPlaced(const SWorkspaceFile& file, const TList& list)
{
  for (const auto& entry : list)
    CheckPlaced(file, entry);
}

// One line per window, tab and frame, and the records' own summary.
QString Describe(const SWorkspaceFile& file)
{
  QString text;
  QTextStream out(&text);
  const auto number = [](const auto& value) { return value ? QString::number(*value) : QStringLiteral("-"); };
  for (const SWindow& window : file.windows) {
    out << "window " << window.element << number(window.header) << number(window.footer) << window.selectedTabIndex << ' '
        << number(window.width) << 'x' << number(window.height) << ' ' << window.maximized << window.fullScreen
        << window.positioned << ' ' << number(window.x) << ',' << number(window.y) << ' '
        << window.screen.value_or(QStringLiteral("-")) << '\n';
    for (const STab& tab : window.tabs) {
      out << " tab " << tab.title.value_or(QStringLiteral("-")) << ' ' << number(tab.layoutType) << '\n';
      for (const SFrame& frame : tab.frames) {
        out << "  frame " << frame.index << ' ' << number(frame.percentWidth) << ' ' << number(frame.percentHeight);
        for (const SModules& modules : frame.modules)
          out << ' ' << modules.selectedModuleIndex << ':' << modules.selectedName;
        out << '\n';
      }
    }
  }
  for (const auto& counter : file.counters)
    out << number(counter) << ' ';
  out << '\n' << file.damage << '\n' << WorkspaceModuleReader::Dump(file.records);
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The logging rules Qt reads from the user's settings folder, and the
  // rest of the user's folders, lie in a folder of this run only.
  static const QString sandbox = qor::fuzz::SealIntoRunFolder("workspacefile");
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QDir folder(QStringLiteral("/ws"));
  SWorkspaceFile file;
  QString error;
  const bool read = ReadWorkspaceFile(bytes, folder, file, &error);
  QString checkError;
  Check(read == CheckWorkspaceBytes(bytes, &checkError));
  Check(read == error.isEmpty());
  if (!read) {
    Check(file.windows.empty() && file.records.moduleCount() == 0);
    return 0;
  }

  Check(file.windows.size() <= size_t(kMaxWindows));
  for (const SWindow& window : file.windows) {
    Check(window.tabs.size() <= size_t(kMaxTabsPerWindow));
    for (const auto& side : {window.width, window.height})
      Check(!side || (*side >= 0 && *side <= kCoordinateLimit));
    for (const auto& coordinate : {window.x, window.y})
      Check(!coordinate || (*coordinate >= -kCoordinateLimit && *coordinate <= kCoordinateLimit));
    for (const STab& tab : window.tabs) {
      Check(!tab.layoutType || (*tab.layoutType >= 0 && *tab.layoutType < kLayoutCount));
      for (const SFrame& frame : tab.frames)
        Check(frame.index >= 0 && frame.index < kFrameCount && IsShare(frame.percentWidth) &&
              IsShare(frame.percentHeight));
    }
  }

  const WorkspaceRecords& records = file.records;
  Check(records.moduleCount() <= WorkspaceModuleReader::kMaxRecords);
  Check(records.functions.size() <= WorkspaceModuleReader::kMaxFunctions);
  CheckAllPlaced(file, records.fileImageryViews);
  CheckAllPlaced(file, records.temporalPlots);
  CheckAllPlaced(file, records.lineProfiles);
  CheckAllPlaced(file, records.statistics);
  CheckAllPlaced(file, records.metadata);
  CheckAllPlaced(file, records.sourceInfos);
  CheckAllPlaced(file, records.recordInfos);
  CheckAllPlaced(file, records.measurementFunctions);
  CheckAllPlaced(file, records.monitors);
  CheckAllPlaced(file, records.cameraControllers);
  CheckAllPlaced(file, records.histograms);
  for (const auto& view : records.fileImageryViews)
    CheckFinite(view.spatialCal);
  for (const auto& view : records.cameraImageryViews)
    CheckFinite(view.spatialCal);
  for (const auto& plot : records.temporalPlots)
    Check(std::isfinite(plot.xViewMin) && std::isfinite(plot.xViewMax));

  // A primary screen and a smaller one to its right.
  SScreens screens;
  screens.available = {QRect(0, 0, 1920, 1040), QRect(1920, 200, 1280, 984)};
  screens.minimum = QSize(1200, 800);
  for (const SWindow& window : file.windows) {
    const QRect given(window.x.value_or(0), window.y.value_or(0), window.width.value_or(1200),
                      window.height.value_or(800));
    const QRect kept = ClampToScreens(given, window.positioned, screens);
    Check(kept.width() >= 1200 && kept.width() <= 4 * 1920 && kept.height() >= 800 && kept.height() <= 4 * 1040);
    if (window.positioned)
      Check(kept.intersects(screens.available[0]) || kept.intersects(screens.available[1]));
    else
      Check(kept.topLeft() == given.topLeft());
  }

  SWorkspaceFile again;
  Check(ReadWorkspaceFile(bytes, folder, again, &error));
  Check(Describe(again) == Describe(file));
  return 0;
}
