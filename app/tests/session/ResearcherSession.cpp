// One researcher's session, end to end, through the real application window
// under an X server of its own:
//   qorapp_session session <output folder> <sample generator> <keep-libraries library> [<leak suppressions>]
//
// The parent starts Xvfb, has the sample generator write the SEQ sample
// package, then runs the player four times as processes of their own (the real
// application object, Backend and window; QTest mouse and key events on
// items found by object name; models are only read, to check what the user
// sees):
//   --first: started on the sample package as the command line names it,
//     steps 1 to 11, the last one closing the window;
//   --reopen: started on the saved workspace file: everything as it was;
//   --pair: started on the sample package again, step 13;
//   --calibration: started on the sample package again, step 14.
// Pictures: <output folder>/step-NN-name.png, one or more per step.
//
// 1. The picture appears and plays (the frame number moves, the picture
//    changes inside the image view).
// 2. Stop, two steps forward (frame + 2, the label one-based), the scrub
//    bar's handle dragged to the middle, a frame number typed into the
//    frame label (label and model agree each time).
// 3. Another palette from the palette popup, Fahrenheit in the units popup,
//    another scale mode in the image-enhancement popup, a Gaussian from the
//    filter chain's add dialog (the picture changes each time).
// 4. A rectangle and an ellipse ROI drawn with the ROI toolbar, the
//    ellipse renamed in the ROI properties dialog of the selection
//    toolbar's properties button, a line drawn for the line profile, an
//    isotherm added from the isotherms popup.
// 5. A statistics module of all ROIs placed right of the image view (its
//    values equal a double-precision reference over the ROI's pixels of the
//    document's value image), a temporal plot of the mean of all ROIs below
//    it, a histogram of all ROIs below the image view: four frames; then a
//    line profile of the line as a second tab of the histogram's frame.
// 6. The functions module as a second tab of the statistics' frame; the
//    function "mean of the rectangle minus the mean of the renamed
//    ellipse" written in the function editor (tree rows as chips, the
//    keypad's minus, Validate, Add); its shown value changes while playing
//    and, held still, equals the difference of the two ROIs' means.
// 7. Through the export dialog (its format and range lists, its overlay
//    switches, its output button's save dialog, Export): the current image
//    as a PNG with the colour bar appended, and a 20-frame AVI of the play
//    range typed into the scrub bar (ffprobe counts its frames); the
//    temporal plot's CSV through its export button and the save dialog
//    (rows equal its points).
// 8. Save Workspace As... from the menu.
// 9. The settings dialog from the icon bar: the colour bar's temperature
//    precision, the key of "Step Forward 1 Frame" in the hotkey editor and
//    "Ask if the workspace should be saved", then Save: the colour bar's
//    labels carry the new digits, the new key steps one frame; opened
//    again, an edit cancelled changes nothing.
// 10. The change-layout dialog from the icon bar: Escape closes it without
//    a change; a three-frame layout chosen, then the tab's layout again.
// 11. Exit: the save-on-close dialog lists the workspace (Escape leaves
//    it); "Save All" writes the workspace and the window closes.
// 12. Started again on the file: the workspace progress dialog shows its
//    phases done and goes by itself; windows, tabs, layout, frames,
//    modules, ROIs (the new name too), isotherms, plot curves, the
//    histogram's and line profile's ROIs, the function and display settings
//    as saved, the settings of step 9 as saved; the function computes again
//    the means' difference, the histogram and line profile fill again.
// 13. A generated infrared and visible pair opened through the menu's open
//    dialog and placed beside the sample; its alignment question declined,
//    the picture held; the fusion tools' image alignment wizard run to its
//    end with two points dragged on each picture, then its time alignment
//    wizard with the visible pane stepped and Set Offset: the fused
//    picture changes after each (a process of its own, so that the
//    workspace of steps 1-12 stays as saved).
// 14. The tests' stand-in camera switched on, a still scene (the one step
//    no user takes: cameras are not part of this program), its image view's correction
//    and calibration menu (Escape closes it) and "Perform New
//    Calibration...": the calibration window on the screen, its import
//    menu below its button (Escape closes it), a new calibration of four
//    presets; a calibration point typed into the editor's point dialog,
//    Cancel: the window goes, the editor holds nothing, the camera's
//    calibration, the spot meter's reading and the picture are as they
//    were; again, then Apply: the window stays, the editor keeps the
//    point as its calibration (a Cancel now returns to it) and the
//    workspace is marked changed (a process of its own).
// Figures printed at the end: the session's wall time, the interface
// thread's stalls longer than 50 ms (a 1 ms timer, as the temporal plot
// benchmark measures them; the test's own grabs and checks excluded) and
// the memory after reopening against the first start.
//

#include "../TestApplication.h"
#include "../qml/ImageViewTestSupport.h"
#include "../WindowTestSupport.h"
#include "../screenshot/ShotScenes.h"
#include "../screenshot/WindowPictures.h"
#include "../screenshot/XvfbSession.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "app/settings/AppSettingsModel.h"
#include "app/settings/AppSettingsPrecisionModel.h"
#include "app/settings/HotkeyModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/tools/UserWindowModels.h"
#include "app/workspace/Workspace.h"
#include "core/roi/Roi.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/export/ExportModel.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/filters/FilterModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/TemporalPlotItemModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/views/GraphView.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/lists/ObjectListModel.h"

#include <QCoreApplication>
#include <QLineF>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace xvfb;
using qor::ir::DocumentModel;
using qor::ir::RoiModel;

constexpr auto kRunWait = std::chrono::seconds(420);
constexpr uint32_t kFrames = 120;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// The play range of the movie: frames 11 to 30, one-based as typed.
constexpr int kRangeStart = 11;
constexpr int kRangeEnd = 30;
// The name the ellipse is given in the ROI properties dialog.
const QString kRenamed = QStringLiteral("Warm spot");

int Fail(const std::string& message)
{
  std::fprintf(stderr, "qorapp_session: %s\n", message.c_str());
  return 1;
}

long ResidentKilobytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// ---- the views' script errors ------------------------------------------------

// A warning of a view's script (a TypeError reading a property of a model
// already gone, a reference to nothing) is a fault the user never sees but
// that leaves a binding without its value: each one is printed and kept,
// also those of the teardown after Exit.
QStringList& ScriptErrors()
{
  static QStringList errors;
  return errors;
}

QtMessageHandler g_previousHandler = nullptr;

void KeepScriptErrors(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (type != QtDebugMsg && type != QtInfoMsg &&
      (message.contains(QLatin1String("TypeError")) || message.contains(QLatin1String("ReferenceError"))))
    ScriptErrors() << message;
  if (g_previousHandler)
    g_previousHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

void CollectScriptErrors()
{
  g_previousHandler = qInstallMessageHandler(KeepScriptErrors);
}

int ScriptErrorFailures(const char* run)
{
  for (const QString& error : ScriptErrors())
    std::fprintf(stderr, "qorapp_session: %s: a view's script failed: %s\n", run, qUtf8Printable(error));
  std::printf("%s: %lld script errors of the views\n", run, static_cast<long long>(ScriptErrors().size()));
  return ScriptErrors().isEmpty() ? 0 : 1;
}

// ---- the interface thread's stalls -----------------------------------------

// A timer every millisecond on the interface thread: a gap of more than
// 50 ms between two of its ticks is a stall, kept with the step it fell in.
// The test's own work (grabs, reference sums) is left out between Pause()
// and Resume().
class CStallMonitor
{
public:
  CStallMonitor()
  {
    m_tick.setInterval(1);
    m_tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_tick, &QTimer::timeout, [this] {
      const qint64 now = m_clock.elapsed();
      if (now - m_last > 50) {
        m_stalls.push_back({m_step, now - m_last});
        std::printf("stall of %lld ms ending %lld ms into the run\n", static_cast<long long>(now - m_last),
                    static_cast<long long>(now));
        std::fflush(stdout);
      }
      m_last = now;
    });
    m_clock.start();
  }
  void SetStep(const std::string& step) { m_step = step; }
  qint64 Now() const { return m_clock.elapsed(); }
  void Resume()
  {
    s_running = this;
    m_last = m_clock.elapsed();
    m_tick.start();
  }
  void Pause() { m_tick.stop(); }
  bool Running() const { return m_tick.isActive(); }
  // The monitor last resumed, so that the test's own picture work can pause
  // it wherever it runs.
  static CStallMonitor* Current() { return s_running; }
  void Report() const
  {
    qint64 worst = 0;
    std::map<std::string, std::pair<int, qint64>> byStep;
    for (const auto& stall : m_stalls) {
      worst = std::max(worst, stall.second);
      auto& entry = byStep[stall.first];
      ++entry.first;
      entry.second = std::max(entry.second, stall.second);
    }
    std::printf("Interface-thread stalls over 50 ms: %zu, the longest %lld ms\n", m_stalls.size(),
                static_cast<long long>(worst));
    for (const auto& entry : byStep)
      std::printf("  %s: %d, the longest %lld ms\n", entry.first.c_str(), entry.second.first,
                  static_cast<long long>(entry.second.second));
  }
  // The goal of the interactive steps (2 to 7, 9, 10, 13 and 14 after its
  // set-up; not the starts, the saves, the close and the reopening),
  // printed (it is read on the release build, so it fails nothing): no
  // stall over 50 ms, module placements included.
  void ReportGoal() const
  {
    int count = 0;
    qint64 worst = 0;
    for (const auto& stall : m_stalls) {
      const int step = stall.first.compare(0, 5, "step ") == 0 ? std::atoi(stall.first.c_str() + 5) : 0;
      const bool setUp = stall.first.find("(set-up)") != std::string::npos;
      if (((step >= 2 && step <= 7) || step == 9 || step == 10 || step == 13 || step == 14) && !setUp) {
        ++count;
        worst = std::max(worst, stall.second);
      }
    }
    std::printf("Goal: no interface-thread stall over 50 ms in the interactive steps (2-7, 9, 10, 13, 14): %d, "
                "the longest %lld ms: %s\n",
                count, static_cast<long long>(worst), count == 0 ? "met" : "NOT met");
  }

private:
  QTimer m_tick;
  QElapsedTimer m_clock;
  qint64 m_last = 0;
  std::string m_step = "start";
  std::vector<std::pair<std::string, qint64>> m_stalls;
  static inline CStallMonitor* s_running = nullptr;
};

// The test's own work (a grab, a count of pixels) is no stall of the
// program's: the running monitor is paused while it lasts.
class CTestWork
{
public:
  CTestWork()
      : m_monitor(CStallMonitor::Current() && CStallMonitor::Current()->Running() ? CStallMonitor::Current() : nullptr)
  {
    if (m_monitor)
      m_monitor->Pause();
  }
  ~CTestWork()
  {
    if (m_monitor)
      m_monitor->Resume();
  }
  CTestWork(const CTestWork&) = delete;
  CTestWork& operator=(const CTestWork&) = delete;

private:
  CStallMonitor* m_monitor;
};

QImage Grab(QQuickWindow* view)
{
  CTestWork work;
  return view->grabWindow();
}

int Near(const QImage& image, const QRect& rect, const QColor& colour, int tolerance)
{
  CTestWork work;
  return PixelsNear(image, rect, colour, tolerance);
}

bool HasDetail(const QImage& image, const QRect& rect)
{
  CTestWork work;
  return PictureHasDetail(image, rect);
}

// ---- what the user does -----------------------------------------------------

QObject* PopupIn(QQuickItem* root, const char* name)
{
  return root ? root->findChild<QObject*>(QLatin1String(name)) : nullptr;
}

QQuickItem* PopupContent(QObject* popup)
{
  return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
}

bool WaitOpened(QObject* popup, bool opened = true, int ms = 4000)
{
  return popup && QTest::qWaitFor([&] { return popup->property("opened").toBool() == opened; }, ms);
}

QRect PictureRect(QQuickItem* item)
{
  return ItemSceneRect(item).toRect().adjusted(1, 1, -1, -1);
}

QPoint Centre(QQuickItem* item)
{
  return ItemSceneRect(item).center().toPoint();
}

// Where a pixel of the recording's picture lies in the window: the picture
// fitted into its item, centred.
QPoint ImageToScene(QQuickItem* picture, QSize image, QPointF pixel)
{
  const QRectF r = ItemSceneRect(picture);
  const double scale = std::min(r.width() / image.width(), r.height() / image.height());
  const QPointF origin = r.center() - QPointF(image.width() * scale / 2, image.height() * scale / 2);
  return (origin + pixel * scale).toPoint();
}

// A press, a drag in steps and a release, as a hand does.
void Drag(QQuickWindow* view, QPoint from, QPoint to, int steps = 12)
{
  QTest::mouseMove(view, from);
  QTest::qWait(30);
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  for (int step = 1; step <= steps; ++step) {
    QTest::mouseMove(view, from + (to - from) * step / steps);
    QTest::qWait(15);
  }
  QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  QTest::qWait(150);
}

void TypeText(QQuickWindow* view, const QString& text)
{
  for (const QChar c : text)
    QTest::keyClick(view, c.toLatin1());
}

// Opens the combo box's list with a click and clicks the entry.
bool ChooseInCombo(QQuickWindow* view, QQuickItem* combo, int index)
{
  if (!ClickItem(view, combo))
    return false;
  QObject* popup = combo->property("popup").value<QObject*>();
  if (!WaitOpened(popup))
    return false;
  QTest::qWait(250);
  auto* list = qobject_cast<QQuickItem*>(PopupContent(popup));
  QQuickItem* entry = nullptr;
  if (list)
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
  if (!entry)
    return false;
  return ClickItem(view, entry);
}

// The visible item of that name whose text is `text`, below the root.
QQuickItem* ItemWithText(QQuickItem* root, const QString& text)
{
  if (!root)
    return nullptr;
  if (root->isVisible() && root->property("text").toString() == text)
    return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = ItemWithText(child, text))
      return found;
  return nullptr;
}

// Pixels of the rectangle that differ by more than the tolerance.
double ChangedShare(const QImage& a, const QImage& b, const QRect& r, int tolerance = 8)
{
  CTestWork work;
  int samples = 0;
  int changed = 0;
  const QRect inside = r.intersected(a.rect()).intersected(b.rect());
  for (int y = inside.top(); y <= inside.bottom(); y += 3)
    for (int x = inside.left(); x <= inside.right(); x += 3) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      ++samples;
      changed += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) >
                         tolerance
                     ? 1
                     : 0;
    }
  return samples ? double(changed) / samples : 0.0;
}

// The frame view (dynamicFrame) that shows the module's view.
QQuickItem* FrameViewOf(QQuickWindow* view, Module* module)
{
  QQuickItem* shown = module ? module->view() : nullptr;
  for (QQuickItem* frame : FindItems(view->contentItem(), QStringLiteral("dynamicFrame"))) {
    for (QQuickItem* item = shown; item; item = item->parentItem())
      if (item == frame)
        return frame;
  }
  return nullptr;
}

// ---- the statistics reference -------------------------------------------------

struct SReference
{
  double mean = 0.0;
  double stdDev = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
  uint32_t pixels = 0;
};

// The ROI's statistics over its mask's pixels of the document's value image
// as the worker holds them now, summed in double precision in two passes.
bool Reference(DocumentModel* document, RoiModel* roi, SReference& out)
{
  std::shared_ptr<qor::reduce::SRoi> record = roi->sharedRoi();
  auto future = document->worker()->run([document, record] {
    std::vector<double> values;
    const qor::TypedImageView image = document->worker()->GetPipeline().GetValueImageView();
    if (!record || !record->HasMask() || !image.data || record->maskWidth != image.width ||
        record->maskHeight != image.height)
      return values;
    for (uint32_t y = 0; y < record->maskHeight; ++y)
      for (uint32_t x = 0; x < record->maskWidth; ++x) {
        if (!record->mask[std::size_t(y) * record->maskStride + x])
          continue;
        const auto* row = static_cast<const uint8_t*>(image.data) + y * image.stride;
        if (image.type == qor::EElementType::Flt32)
          values.push_back(reinterpret_cast<const float*>(row)[x]);
        else if (image.type == qor::EElementType::Flt64)
          values.push_back(reinterpret_cast<const double*>(row)[x]);
      }
    return values;
  });
  if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
    return false;
  const std::vector<double> values = future.result();
  if (values.empty())
    return false;
  double sum = 0.0;
  out.minimum = std::numeric_limits<double>::max();
  out.maximum = -std::numeric_limits<double>::max();
  for (double v : values) {
    sum += v;
    out.minimum = std::min(out.minimum, v);
    out.maximum = std::max(out.maximum, v);
  }
  out.pixels = uint32_t(values.size());
  out.mean = sum / double(values.size());
  double squares = 0.0;
  for (double v : values)
    squares += (v - out.mean) * (v - out.mean);
  out.stdDev = std::sqrt(squares / double(values.size()));
  return true;
}

// ---- the state a saved workspace must give back ------------------------------

ImageryViewModuleModel* FirstImageView(Backend* backend)
{
  for (int w = 0; w < backend->windows()->size(); ++w)
    for (int t = 0; t < backend->windows()->at(w)->tabs()->size(); ++t) {
      Tab* tab = backend->windows()->at(w)->tabs()->at(t);
      for (int f = 0; f < tab->frames()->size(); ++f)
        for (int m = 0; m < tab->frames()->at(f)->modules()->size(); ++m)
          if (auto* view = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(f)->modules()->at(m)))
            return view;
    }
  return nullptr;
}

QString Number(double value)
{
  return QString::number(value, 'g', 7);
}

// One line per fact: windows, tabs, frames and their modules, and of each
// image view's document its display settings, filters, ROIs, isotherms;
// of each temporal plot its curves.
QStringList Describe(Backend* backend)
{
  QStringList lines;
  lines << QStringLiteral("windows %1").arg(backend->windows()->size());
  for (int w = 0; w < backend->windows()->size(); ++w) {
    WindowModel* window = backend->windows()->at(w);
    lines << QStringLiteral("window %1 tabs %2").arg(w).arg(window->tabs()->size());
    for (int t = 0; t < window->tabs()->size(); ++t) {
      Tab* tab = window->tabs()->at(t);
      lines << QStringLiteral("tab %1.%2 \"%3\" layout %4 frames %5")
                   .arg(w)
                   .arg(t)
                   .arg(tab->title())
                   .arg(tab->layoutType())
                   .arg(tab->frames()->size());
      for (int f = 0; f < tab->frames()->size(); ++f) {
        Frame* frame = tab->frames()->at(f);
        QStringList modules;
        for (int m = 0; m < frame->modules()->size(); ++m) {
          Module* module = frame->modules()->at(m);
          modules << QStringLiteral("%1:%2").arg(int(module->kind())).arg(module->name());
          if (auto* plot = qobject_cast<TemporalPlotModuleModel*>(module)) {
            for (qor::ir::TemporalPlotItemModel* item : plot->temporalPlotModel()->plotItems())
              lines << QStringLiteral("  plot curve %1 stat %2")
                           .arg(item->roi() ? item->roi()->name() : QStringLiteral("-"))
                           .arg(int(item->stat()));
          }
          if (auto* histogram = qobject_cast<HistogramModuleModel*>(module)) {
            for (qor::ir::HistogramItemModel* item : histogram->histogramModel()->plotItems())
              lines << QStringLiteral("  histogram of %1").arg(item->roi() ? item->roi()->name() : QStringLiteral("-"));
            lines << QStringLiteral("  histogram classes %1").arg(histogram->histogramModel()->numClasses());
          }
          if (auto* profile = qobject_cast<LineProfilePlotModuleModel*>(module)) {
            for (qor::ir::LineProfileItemModel* item : profile->lineProfileModel()->plotItems())
              lines << QStringLiteral("  line profile of %1").arg(item->roi() ? item->roi()->name() : QStringLiteral("-"));
          }
        }
        lines << QStringLiteral("frame %1.%2.%3 selected %4 modules %5")
                     .arg(w)
                     .arg(t)
                     .arg(f)
                     .arg(frame->selectedModule() ? frame->selectedModule()->name() : QStringLiteral("-"))
                     .arg(modules.join(QStringLiteral(", ")));
      }
    }
  }
  if (ImageryViewModuleModel* view = FirstImageView(backend)) {
    DocumentModel* document = view->documentModel();
    lines << QStringLiteral("document %1").arg(document->name());
    lines << QStringLiteral("palette %1 unit %2 temperature scale %3 (%4)")
                 .arg(document->paletteIndex())
                 .arg(document->unitIndex())
                 .arg(document->tempTypeIndex())
                 .arg(document->tempUnits());
    lines << QStringLiteral("scale mode %1 level and span %2")
                 .arg(document->imageEnhancement()->scaleModeIndex())
                 .arg(document->imageEnhancement()->levelAndSpanIndex());
    QStringList filters;
    ObjectListModel* chain = document->filterChain()->filters();
    for (int i = 0; i < chain->size(); ++i)
      filters << chain->at(i)->property("name").toString();
    lines << QStringLiteral("filters %1").arg(filters.join(QStringLiteral(", ")));
    ObjectListModel* rois = document->rois()->rois();
    for (int i = 0; i < rois->size(); ++i) {
      auto* roi = qobject_cast<RoiModel*>(rois->at(i));
      QStringList points;
      for (const QPointF& p : roi->points())
        points << QStringLiteral("(%1 %2)").arg(Number(p.x()), Number(p.y()));
      lines << QStringLiteral("roi %1 \"%2\" type %3 colour %4 points %5")
                   .arg(i)
                   .arg(roi->name())
                   .arg(int(roi->type()))
                   .arg(roi->color().name())
                   .arg(points.join(QLatin1Char(' ')));
      if (roi->type() == RoiModel::ISOTHERM)
        lines << QStringLiteral("  isotherm type %1 from %2 to %3")
                     .arg(int(roi->isothermType()))
                     .arg(Number(roi->isothermMin()), Number(roi->isothermMax()));
    }
    lines << QStringLiteral("isotherms %1").arg(view->isothermsModel()->isothermStringList().join(QStringLiteral(", ")));
    for (qor::ir::MeasurementFunctionModel* function : backend->corvixModel()->measurementFunctions()->functions())
      lines << QStringLiteral("function \"%1\" colour %2 = %3")
                   .arg(function->name(), function->color().name(), function->expression());
    lines << QStringLiteral("play range %1 to %2")
                 .arg(document->filePlayer()->boundStart())
                 .arg(document->filePlayer()->boundEnd());
  }
  return lines;
}

// Exit from the window's menu, as a user ends the player; the window goes
// with its model once closed.
// The dialog an item makes on first use and keeps in that property, once it
// is fully open; null when it does not open in time.
QObject* OpenedDialogOf(QObject* owner, const char* property)
{
  QObject* dialog = nullptr;
  const bool opened = QTest::qWaitFor(
      [&] {
        dialog = owner->property(property).value<QObject*>();
        return dialog && dialog->property("opened").toBool();
      },
      4000);
  return opened ? dialog : nullptr;
}

// "Step Forward 1 Frame"'s stored key and the colour bar's temperature
// precision, as the settings hold them.
QString HotkeyOf(Backend* backend)
{
  ObjectListModel* hotkeys = backend->appSettingsModel()->hotkeyListModel();
  for (int i = 0; i < hotkeys->size(); ++i)
    if (auto* hotkey = qobject_cast<HotkeyModel*>(hotkeys->at(i));
        hotkey && hotkey->actionName() == QLatin1String("Step Forward 1 Frame"))
      return QStringLiteral("%1+%2").arg(hotkey->modifiersBitmask()).arg(hotkey->keycode());
  return QString();
}

int ColourBarDigits(Backend* backend)
{
  return int(backend->appSettingsModel()->temperaturePrecisionModel()->imgViewColorBar());
}

int ExitFromMenu(QQuickWindow* view, const QString& failedPicture)
{
  QQuickItem* menu = FindVisibleItem(view->contentItem(), QStringLiteral("hamburgerButton"));
  ClickItem(view, menu);
  QQuickItem* exit = nullptr;
  (void)QTest::qWaitFor(
      [&] { return (exit = FindVisibleItem(view->contentItem(), QStringLiteral("quitCorvixButton"))) != nullptr; }, 3000);
  const QPointer<QQuickWindow> window = view;
  if (!ClickItem(view, exit))
    return Fail("the menu has no Exit");
  if (!QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 15000)) {
    if (window)
      window->grabWindow().save(failedPicture, "PNG");
    return Fail("Exit did not close the window");
  }
  return 0;
}

// ---- the first start: steps 1 to 11 --------------------------------------------

struct SExportChoice;

class CFirstStart
{
public:
  CFirstStart(const QString& folder, const QString& work) : m_folder(folder), m_work(work) {}

  int Run(const QString& package);

private:
  QImage Picture(const char* name);
  int Check(bool ok, const std::string& message) { return ok ? 0 : Fail(message); }
  void Step(const char* name)
  {
    m_monitor.SetStep(name);
    std::printf("---- %s\n", name);
  }
  QQuickItem* Overlay() const { return m_view->contentItem(); }
  QQuickItem* ModuleView() const { return m_module->view(); }
  QQuickItem* Shown(const char* name) const { return FindVisibleItem(m_view->contentItem(), QLatin1String(name)); }
  // A click on the empty middle of the status bar, outside every popup, as
  // a user closes one; a failure when it stays open.
  int CloseAside(QObject* popup, const std::string& what)
  {
    QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(m_view->width() / 2, m_view->height() - 8));
    return WaitOpened(popup, false) ? 0 : Fail(what + " did not close on a click beside it");
  }
  // Escape pressed over a dialog that Escape does not close: true when it
  // is still open once the window has drawn a frame after the key.
  bool EscapeLeavesOpen(QObject* dialog)
  {
    bool drawn = false;
    const QMetaObject::Connection swapped =
        QObject::connect(m_view, &QQuickWindow::frameSwapped, m_view, [&] { drawn = true; });
    QTest::keyClick(m_view, Qt::Key_Escape);
    m_view->update();
    (void)QTest::qWaitFor([&] { return drawn; }, 3000);
    QObject::disconnect(swapped);
    QTest::qWait(50);
    return drawn && dialog->property("visible").toBool() && dialog->property("opened").toBool();
  }
  int FrameLabel() const;
  // Waits until the frame is held for 300 ms; the frame number.
  uint WaitStill();

  int Start();
  int PlaybackAndScrub();
  int Display();
  int Rois();
  int Analysis();
  int CheckStatistics(Module* stats);
  int Functions();
  int Exports();
  int ExportThroughDialog(const SExportChoice& choice);
  int SaveAndQuit();
  int CloseAndSave();
  QObject* OpenSettings();
  bool SettingsTab(QObject* dialog, const QString& text, const char* shows);
  bool TypePrecision(QObject* dialog, int digits);
  int Settings();
  int ShownFrames() const;
  QObject* OpenLayoutDialog();
  int ChooseLayout(const char* button, int code, int frames, const char* shot);
  int Layout();

  QString m_folder;
  QString m_work;
  CStallMonitor m_monitor;
  Backend* m_backend = nullptr;
  WindowModel* m_window = nullptr;
  QQuickWindow* m_view = nullptr;
  ImageryViewModuleModel* m_module = nullptr;
  DocumentModel* m_document = nullptr;
  qor::ir::FilePlayerModel* m_player = nullptr;
  QQuickItem* m_picture = nullptr;
  RoiModel* m_rectangle = nullptr;
  RoiModel* m_ellipse = nullptr;
  RoiModel* m_line = nullptr;
  TemporalPlotModuleModel* m_plot = nullptr;
  Module* m_stats = nullptr;
  long m_startMemory = 0;
};

QImage CFirstStart::Picture(const char* name)
{
  m_monitor.Pause();
  QTest::qWait(250);
  qor::ir::GraphView::forceCurrentPictures(m_view->contentItem());
  const QImage image = Grab(m_view);
  const QString file = m_folder + QLatin1Char('/') + QLatin1String(name);
  image.save(file, "PNG");
  std::printf("%s: %d x %d\n", name, image.width(), image.height());
  m_monitor.Resume();
  return image;
}

int CFirstStart::FrameLabel() const
{
  QQuickItem* label = FindFirstItem(ModuleView(), QStringLiteral("currentFrameClickToEditLabel"));
  QQuickItem* text = FindFirstItem(label, QStringLiteral("frameNumberText"));
  bool ok = false;
  const int shown = text ? text->property("text").toString().toInt(&ok) : 0;
  return ok ? shown : -1;
}

uint CFirstStart::WaitStill()
{
  uint held = m_player->frameNumber();
  QElapsedTimer still;
  still.start();
  (void)QTest::qWaitFor(
      [&] {
        if (m_player->frameNumber() != held) {
          held = m_player->frameNumber();
          still.restart();
        }
        return still.elapsed() >= 300;
      },
      5000);
  return held;
}

// Step 1: started on the package, the picture appears, playing.
int CFirstStart::Start()
{
  Step("step 1: start on the sample package");
  m_module = WaitForPicture(m_backend);
  std::printf("step 1: the first picture %lld ms into the run\n", static_cast<long long>(m_monitor.Now()));
  m_window = m_backend->windows()->size() > 0 ? m_backend->windows()->at(0) : nullptr;
  m_view = m_window ? m_window->windowView() : nullptr;
  if (!m_module || !m_view)
    return Fail("step 1: the window shows no picture of the package");
  ShowActive(m_view, kWidth, kHeight);
  m_document = m_module->documentModel();
  m_player = m_document->filePlayer();
  QTest::qWait(600);
  m_picture = FindFirstItem(ModuleView(), QStringLiteral("imageryView"));
  if (!m_picture)
    return Fail("step 1: no picture item in the image view");
  int failures = Check(m_player->numFrames() == kFrames, "step 1: the recording does not hold its frames");
  failures += Check(m_player->playSpeed() == 1, "step 1: the recording does not play once open");
  const uint first = m_player->frameNumber();
  const QImage a = Picture("step-01-playing.png");
  if (!QTest::qWaitFor([&] { return (m_player->frameNumber() + kFrames - first) % kFrames >= 5; }, 30000))
    failures += Fail("step 1: the frame number does not move");
  m_monitor.Pause();
  QTest::qWait(200);
  const QImage b = Grab(m_view);
  m_monitor.Resume();
  const double changed = ChangedShare(a, b, PictureRect(m_picture));
  std::printf("step-01-playing.png: frames %u to %u, %.1f %% of the picture changed\n", first, m_player->frameNumber(),
              100 * changed);
  failures += Check(changed > 0.002, "step 1: the picture on the screen does not play");
  failures += Check(HasDetail(a, PictureRect(m_picture)), "step-01-playing.png: the picture is empty");
  return failures;
}

// Step 2: stop, two steps, the scrub bar dragged, a frame number typed.
int CFirstStart::PlaybackAndScrub()
{
  Step("step 2: pause, step, scrub, type a frame");
  int failures = 0;
  if (!ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("stopButton"))))
    return Fail("step 2: no stop button");
  if (!QTest::qWaitFor([&] { return m_player->playSpeed() == 0; }, 3000))
    failures += Fail("step 2: the stop button did not stop playback");
  const uint held = WaitStill();
  const QImage before = Grab(m_view);
  QQuickItem* next = FindFirstItem(ModuleView(), QStringLiteral("goToNextFrameButton"));
  for (int i = 1; i <= 2; ++i) {
    ClickItem(m_view, next);
    if (!QTest::qWaitFor([&] { return m_player->frameNumber() == held + uint(i); }, 5000))
      failures += Fail("step 2: step " + std::to_string(i) + " did not move one frame");
  }
  QTest::qWait(300);
  const QImage stepped = Picture("step-02-stepped.png");
  std::printf("step-02-stepped.png: frame %u, label %d\n", m_player->frameNumber(), FrameLabel());
  failures += Check(FrameLabel() == int(m_player->frameNumber()) + 1, "step 2: the label does not show the frame");
  failures += Check(ChangedShare(before, stepped, PictureRect(m_picture)) > 0.001,
                    "step-02-stepped.png: the picture did not follow the steps");

  // The handle pressed and dragged to the bar's middle.
  QQuickItem* slider = FindFirstItem(ModuleView(), QStringLiteral("playbackSlider"));
  QQuickItem* handle = slider ? slider->property("handle").value<QQuickItem*>() : nullptr;
  if (!slider || !handle)
    return failures + Fail("step 2: no scrub bar handle");
  const QRectF bar = ItemSceneRect(slider);
  Drag(m_view, Centre(handle), QPoint(int(bar.center().x()), int(bar.center().y())), 20);
  const uint middle = (kFrames - 1) / 2;
  if (!QTest::qWaitFor([&] { return std::abs(int(m_player->frameNumber()) - int(middle)) <= 2; }, 5000))
    failures += Fail("step 2: the drag did not reach the middle (frame " + std::to_string(m_player->frameNumber()) +
                     ")");
  WaitStill();
  Picture("step-02-scrubbed.png");
  std::printf("step-02-scrubbed.png: frame %u, label %d\n", m_player->frameNumber(), FrameLabel());
  failures += Check(FrameLabel() == int(m_player->frameNumber()) + 1, "step 2: the label does not show the dragged frame");
  failures += Check(m_player->playSpeed() == 0, "step 2: the drag started playback");

  // The frame label: a click opens its field, "17" and Enter.
  ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("currentFrameClickToEditLabel")));
  QTest::qWait(300);
  QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
  TypeText(m_view, QStringLiteral("17"));
  QTest::keyClick(m_view, Qt::Key_Return);
  if (!QTest::qWaitFor([&] { return m_player->frameNumber() == 16; }, 5000))
    failures += Fail("step 2: the typed frame number was not shown (frame " + std::to_string(m_player->frameNumber()) +
                     ")");
  QTest::qWait(400);
  Picture("step-02-typed-frame.png");
  failures += Check(FrameLabel() == 17, "step 2: the label does not show the typed frame");
  return failures;
}

// Step 3: palette, unit, scale mode, filter.
int CFirstStart::Display()
{
  Step("step 3: palette, unit, scale mode, filter");
  int failures = 0;
  const QRect picture = PictureRect(m_picture);

  // Another palette from the popup's list of all.
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QImage before = Grab(m_view);
  QObject* palettes = PopupIn(ModuleView(), "palettePopup");
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("PalettesButton"))) || !WaitOpened(palettes))
    return Fail("step 3: the palettes button did not open its popup");
  QTest::qWait(300);
  const QStringList names = m_backend->corvixModel()->palettes()->paletteNames();
  const int inUse = m_document->paletteIndex();
  int chosen = -1;
  for (const QString& name : {QStringLiteral("Ironbow"), QStringLiteral("Rainbow"), QStringLiteral("Grayscale")}) {
    QQuickItem* entry =
        FindFirstItem(PopupContent(palettes), QStringLiteral("allPalettesSelectionButton_") + name);
    if (entry && names.indexOf(name) != inUse && names.indexOf(name) >= 0) {
      QTest::mouseMove(m_view, Centre(entry));
      QTest::qWait(200);
      ClickItem(m_view, entry);
      chosen = int(names.indexOf(name));
      break;
    }
  }
  if (chosen < 0 || !QTest::qWaitFor([&] { return m_document->paletteIndex() == chosen; }, 3000))
    failures += Fail("step 3: no other palette was kept");
  WaitOpened(palettes, false);
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QImage after = Picture("step-03-palette.png");
  std::printf("step-03-palette.png: %s, %.1f %% of the picture changed\n", qUtf8Printable(names.value(chosen)),
              100 * ChangedShare(before, after, picture));
  failures += Check(ChangedShare(before, after, picture) > 0.3, "step-03-palette.png: the picture kept its colours");

  // Fahrenheit in the units popup.
  QTest::qWait(300);
  const QImage celsius = Grab(m_view);
  QObject* units = PopupIn(ModuleView(), "unitsPopup");
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("unitsButton"))) || !WaitOpened(units))
    return failures + Fail("step 3: the units button did not open its popup");
  const int fahrenheit = int(m_document->property("tempTypeStrings").toStringList().indexOf(QStringLiteral("F")));
  if (fahrenheit < 0 ||
      !ChooseInCombo(m_view, FindFirstItem(PopupContent(units), QStringLiteral("tempSelectorComboBox")), fahrenheit))
    failures += Fail("step 3: no Fahrenheit in the temperature scales");
  if (!QTest::qWaitFor([&] { return m_document->tempUnits() == QStringLiteral("\u00B0F"); }, 3000))
    failures += Fail("step 3: the document is not in degrees Fahrenheit but " + m_document->tempUnits().toStdString());
  failures += CloseAside(units, "step 3: the units popup");
  QTest::qWait(600);
  const QImage fahrenheitShot = Picture("step-03-unit.png");
  // The colour bar's labels, left of its bar and histogram, name other
  // numbers now: the scale's in degrees Fahrenheit.
  QQuickItem* scale = FindVisibleItem(ModuleView(), QStringLiteral("colorBarHistogram"));
  const QRect labels = scale ? ItemSceneRect(scale).toRect().adjusted(0, 0, -50, 0) : QRect();
  const QList<double> scaleValues = m_document->imageEnhancement()->scaleValues();
  std::printf("step-03-unit.png: the scale runs from %.2f to %.2f, %.1f %% of the colour bar's labels changed\n",
              scaleValues.value(0), scaleValues.value(scaleValues.size() - 1),
              100 * ChangedShare(celsius, fahrenheitShot, labels));
  failures += Check(ChangedShare(celsius, fahrenheitShot, labels) > 0.01,
                    "step-03-unit.png: the colour bar's labels kept their degrees Celsius");
  QQuickItem* unitText = FindVisibleItem(ModuleView(), QStringLiteral("unitsButtonText"));
  std::printf("step-03-unit.png: units button \"%s\"\n",
              unitText ? qUtf8Printable(unitText->property("text").toString()) : "");
  failures += Check(unitText && unitText->property("text").toString().contains(QStringLiteral("F")),
                    "step-03-unit.png: the units button does not say Fahrenheit");

  // Another scale mode in the image-enhancement popup.
  before = Grab(m_view);
  // The button makes the popup the first time it opens it.
  const bool clicked = ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("ImageEnhancementButton")));
  QObject* enhancement = PopupIn(ModuleView(), "imageEnhancementPopup");
  if (!clicked || !WaitOpened(enhancement))
    return failures + Fail("step 3: the image enhancement button did not open its popup");
  qor::ir::ImageEnhancementModel* scaling = m_document->imageEnhancement();
  const int mode = scaling->scaleModeIndex();
  const QStringList modes = scaling->availableScaleModeStrings();
  const int wanted = (mode + 1) % std::max(1, int(modes.size()));
  if (modes.size() < 2 ||
      !ChooseInCombo(m_view, FindVisibleItem(Overlay(), QStringLiteral("scalingModeCombo")), wanted) ||
      !QTest::qWaitFor([&] { return scaling->scaleModeIndex() == wanted; }, 3000))
    failures += Fail("step 3: the scale mode did not change");
  QTest::qWait(600);
  after = Picture("step-03-scale-mode.png");
  std::printf("step-03-scale-mode.png: %s to %s, %.1f %% of the picture changed\n", qUtf8Printable(modes.value(mode)),
              qUtf8Printable(modes.value(wanted)), 100 * ChangedShare(before, after, picture));
  failures += Check(ChangedShare(before, after, picture) > 0.05, "step-03-scale-mode.png: the picture did not change");
  failures += CloseAside(enhancement, "step 3: the image enhancement popup");

  // A Gaussian from the filter chain's add dialog.
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(300);
  before = Grab(m_view);
  QObject* chain = PopupIn(ModuleView(), "imageryViewManageFiltersPopup");
  QObject* dialog = PopupIn(ModuleView(), "imageryViewAddFilterDialog");
  if (!ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("FiltersButton"))) || !WaitOpened(chain))
    return failures + Fail("step 3: the filters button did not open the filter chain");
  if (!ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("addFilterButton"))) || !WaitOpened(dialog))
    return failures + Fail("step 3: the add button did not open the add-filter dialog");
  QQuickItem* list = FindFirstItem(Overlay(), QStringLiteral("filtersListView"));
  const QRectF listRect = ItemSceneRect(list);
  const auto rowInView = [&] {
    QQuickItem* row = FindVisibleItem(list, QStringLiteral("filterRow18"));
    return row && listRect.contains(ItemSceneRect(row));
  };
  for (int attempt = 0; list && attempt < 3 && !rowInView(); ++attempt) {
    const QPoint from(int(listRect.center().x()), int(listRect.bottom()) - 20);
    Drag(m_view, from, from - QPoint(0, 400), 20);
    QTest::qWait(400);
  }
  if (!rowInView() || !ClickItem(m_view, FindVisibleItem(list, QStringLiteral("filterRow18"))))
    return failures + Fail("step 3: the Gaussian row could not be reached");
  QTest::qWait(300);
  ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("addFilterOkButton")));
  WaitOpened(dialog, false);
  failures += CloseAside(chain, "step 3: the filter chain popup");
  ObjectListModel* filters = m_document->filterChain()->filters();
  failures += Check(filters->size() == 1 && filters->at(0)->property("name").toString() == QStringLiteral("Gaussian"),
                    "step 3: the chain does not hold the Gaussian");
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(800);
  after = Picture("step-03-filter.png");
  std::printf("step-03-filter.png: %.1f %% of the picture changed\n", 100 * ChangedShare(before, after, picture, 3));
  failures += Check(ChangedShare(before, after, picture, 3) > 0.01, "step-03-filter.png: the filter left the picture");
  return failures;
}

// Step 4: a rectangle and an ellipse with the ROI toolbar, an isotherm.
int CFirstStart::Rois()
{
  Step("step 4: ROIs and an isotherm");
  int failures = 0;
  QQuickItem* toolbar = FindFirstItem(Overlay(), QStringLiteral("roiModeToolbar"));
  qor::ir::RoiListModel* rois = m_document->rois();
  const QSize image = m_document->image().size();
  const auto at = [&](double x, double y) { return ImageToScene(m_picture, image, QPointF(x, y)); };
  struct SShape
  {
    const char* button;
    RoiModel::ETYPE type;
    QPoint from;
    QPoint to;
    RoiModel** kept;
  } shapes[] = {
      {"rectangleButton", RoiModel::RECT, at(90, 90), at(250, 210), &m_rectangle},
      {"ellipseButton", RoiModel::ELLIPSE, at(360, 250), at(560, 430), &m_ellipse},
  };
  for (const SShape& shape : shapes) {
    const int count = rois->rois()->size();
    if (!ClickItem(m_view, FindFirstItem(toolbar, QLatin1String(shape.button))))
      return failures + Fail(std::string("step 4: no ") + shape.button);
    QTest::qWait(200);
    Drag(m_view, shape.from, shape.to);
    if (!QTest::qWaitFor([&] { return rois->rois()->size() == count + 1; }, 3000))
      return failures + Fail(std::string("step 4: the drag after ") + shape.button + " drew no ROI");
    *shape.kept = qobject_cast<RoiModel*>(rois->rois()->at(count));
    failures += Check(*shape.kept && (*shape.kept)->type() == shape.type, "step 4: the drawn ROI has the wrong shape");
  }
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(600);
  const QImage drawn = Picture("step-04-rois.png");
  for (RoiModel* roi : {m_rectangle, m_ellipse}) {
    if (!roi)
      continue;
    const int outline = Near(drawn, PictureRect(m_picture), roi->color(), 30);
    std::printf("step-04-rois.png: %s %s, %d outline pixels in its colour\n", qUtf8Printable(roi->name()),
                qUtf8Printable(roi->color().name()), outline);
    failures += Check(outline > 40, "step-04-rois.png: " + roi->name().toStdString() + " is not drawn");
  }

  // The ellipse, the active ROI once drawn, renamed in the properties
  // dialog of the selection toolbar's properties button.
  failures += Check(rois->activeRoi() == m_ellipse, "step 4: the ellipse just drawn is not the active ROI");
  QQuickItem* selection = FindFirstItem(Overlay(), QStringLiteral("roiSelectionToolbar"));
  if (!ClickItem(m_view, FindVisibleItem(selection, QStringLiteral("editRoiPropertiesButton"))))
    return failures + Fail("step 4: no properties button in the ROI selection toolbar");
  QQuickItem* nameField = nullptr;
  if (!QTest::qWaitFor([&] { return (nameField = Shown("roiNameTextField")) != nullptr; }, 3000))
    return failures + Fail("step 4: the properties button did not open the ROI properties dialog");
  QTest::qWait(400);
  ClickItem(m_view, nameField);
  QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(m_view, Qt::Key_Delete);
  TypeText(m_view, kRenamed);
  QTest::qWait(200);
  Picture("step-04-rename-dialog.png");
  failures += Check(nameField->property("text").toString() == kRenamed, "step 4: the typed name is not in the field");
  if (!ClickItem(m_view, Shown("okButton")) ||
      !QTest::qWaitFor([&] { return Shown("roiNameTextField") == nullptr; }, 3000))
    return failures + Fail("step 4: OK did not close the ROI properties dialog");
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(500);
  const QImage renamed = Picture("step-04-renamed.png");
  QQuickItem* shownName = FindVisibleItem(selection, QStringLiteral("contentItemRoiName"));
  std::printf("step-04-renamed.png: the ellipse is \"%s\", the selection toolbar shows \"%s\"\n",
              qUtf8Printable(m_ellipse->name()),
              shownName ? qUtf8Printable(shownName->property("text").toString()) : "");
  failures += Check(m_ellipse->name() == kRenamed, "step 4: the ellipse was not renamed");
  failures += Check(shownName && shownName->property("text").toString() == kRenamed,
                    "step-04-renamed.png: the selection toolbar does not show the new name");
  failures += Check(Near(renamed, PictureRect(m_picture), m_ellipse->color(), 30) > 40,
                    "step-04-renamed.png: the renamed ellipse is no longer drawn");

  // A line for the line profile of step 5, away from the two areas.
  {
    const int count = rois->rois()->size();
    if (!ClickItem(m_view, FindFirstItem(toolbar, QStringLiteral("lineButton"))))
      return failures + Fail("step 4: no lineButton");
    QTest::qWait(200);
    Drag(m_view, at(60, 300), at(320, 440));
    if (!QTest::qWaitFor([&] { return rois->rois()->size() == count + 1; }, 3000))
      return failures + Fail("step 4: the drag after lineButton drew no ROI");
    m_line = qobject_cast<RoiModel*>(rois->rois()->at(count));
    failures += Check(m_line && m_line->type() == RoiModel::LINE, "step 4: the drawn line is not a line ROI");
  }
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(500);
  const QImage line = Picture("step-04-line.png");
  if (m_line) {
    const int drawnLine = Near(line, PictureRect(m_picture), m_line->color(), 30);
    std::printf("step-04-line.png: %s %s, %d pixels in its colour\n", qUtf8Printable(m_line->name()),
                qUtf8Printable(m_line->color().name()), drawnLine);
    failures += Check(drawnLine > 20, "step-04-line.png: the line is not drawn");
  }

  // The isotherms popup, its add button, the dialog's OK.
  // The button makes the popup the first time it opens it.
  const bool clicked = ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("isothermsButton")));
  QObject* popup = PopupIn(ModuleView(), "isothermsPopup");
  if (!clicked || !WaitOpened(popup))
    return failures + Fail("step 4: the isotherms button did not open its popup");
  QTest::qWait(300);
  if (!ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("addIsothermButton"))))
    return failures + Fail("step 4: no add isotherm button");
  QTest::qWait(500);
  // Limits around the warm object's temperatures, typed into the fields.
  for (const auto& limit : {std::pair<const char*, const char*>{"maximumTextField", "130"},
                            std::pair<const char*, const char*>{"minimumTextField", "100"}}) {
    QQuickItem* field = FindVisibleItem(Overlay(), QLatin1String(limit.first));
    if (!ClickItem(m_view, field))
      return failures + Fail(std::string("step 4: the add isotherm dialog has no ") + limit.first);
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_view, Qt::Key_Delete);
    TypeText(m_view, QLatin1String(limit.second));
    QTest::qWait(100);
  }
  Picture("step-04-add-isotherm-dialog.png");
  if (!ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("okButton"))))
    return failures + Fail("step 4: the add isotherm dialog did not open");
  if (!QTest::qWaitFor([&] { return m_module->isothermsModel()->isothermStringList().size() == 1; }, 5000))
    failures += Fail("step 4: no isotherm added");
  QTest::qWait(800);
  const QImage iso = Picture("step-04-isotherm.png");
  failures += Check(ChangedShare(drawn, iso, PictureRect(m_picture)) > 0.005,
                    "step-04-isotherm.png: the isotherm is not drawn on the picture");
  failures += CloseAside(popup, "step 4: the isotherms popup");
  return failures;
}

// The statistics module's rows: each ROI's statistics equal the reference,
// and the mean cell shows it.
int CFirstStart::CheckStatistics(Module* stats)
{
  int failures = 0;
  m_monitor.Pause();
  for (RoiModel* roi : {m_rectangle, m_ellipse}) {
    SReference reference;
    if (!roi || !Reference(m_document, roi, reference)) {
      failures += Fail("step 5: no reference for a ROI");
      continue;
    }
    const double tolerance = 1e-9 * std::max(1.0, std::abs(reference.mean));
    std::printf("step 5: %s: %u pixels, mean %.9g (reference %.9g), sd %.9g (%.9g), min %.9g (%.9g), max %.9g "
                "(%.9g)\n",
                qUtf8Printable(roi->name()), reference.pixels, roi->mean(), reference.mean, roi->stdDev(),
                reference.stdDev, roi->minValue(), reference.minimum, roi->maxValue(), reference.maximum);
    failures += Check(roi->numPixels() == reference.pixels, "step 5: the pixel count differs from the mask's");
    failures += Check(std::abs(roi->mean() - reference.mean) <= 1e-6 * std::max(1.0, std::abs(reference.mean)),
                      "step 5: the mean differs from the reference");
    failures += Check(std::abs(roi->stdDev() - reference.stdDev) <= 1e-4 * std::max(1.0, reference.stdDev),
                      "step 5: the standard deviation differs from the reference");
    failures += Check(roi->minValue() == reference.minimum && roi->maxValue() == reference.maximum,
                      "step 5: the extremes differ from the reference");
    (void)tolerance;
    // The row of the ROI: its mean cell's text, read back, within half a
    // unit of its last digit of the reference.
    bool shown = false;
    for (QQuickItem* row : FindItems(stats->view(), QStringLiteral("statsViewRoiListDelegate"))) {
      if (row->property("modelData").value<QObject*>() != roi)
        continue;
      QQuickItem* text = FindFirstItem(FindFirstItem(row, QStringLiteral("meanCell")), QStringLiteral("cellText"));
      const QString value = text ? text->property("text").toString() : QString();
      const int dot = int(value.indexOf(QLatin1Char('.')));
      const double half = 0.5 * std::pow(10.0, dot < 0 ? 0 : -(int(value.size()) - dot - 1));
      bool ok = false;
      const double number = value.toDouble(&ok);
      std::printf("step 5: %s's mean cell \"%s\"\n", qUtf8Printable(roi->name()), qUtf8Printable(value));
      shown = ok && std::abs(number - reference.mean) <= half + 1e-12;
    }
    failures += Check(shown, "step 5: the statistics module does not show " + roi->name().toStdString() + "'s mean");
  }
  m_monitor.Resume();
  return failures;
}

// Step 5: statistics beside the image view, a temporal plot of all ROIs
// below it, the metadata module below the image view: four frames.
int CFirstStart::Analysis()
{
  Step("step 5: statistics and a temporal plot in a four-frame layout");
  int failures = 0;
  Tab* tab = m_window->tabs()->at(0);
  // The frames the layout shows (a tab keeps frames its layout leaves out).
  const auto shownFrames = [&] {
    int shown = 0;
    for (QQuickItem* frame : FindItems(m_view->contentItem(), QStringLiteral("dynamicFrame")))
      shown += frame->isVisible() && frame->width() > 0 ? 1 : 0;
    return shown;
  };
  QObject* chooser = PopupIn(ModuleView(), "imageryViewGenericPlotRoisPopup");
  const auto place = [&](const char* where, Module* beside, int frames) {
    QQuickItem* frameView = FrameViewOf(m_view, beside);
    if (!QTest::qWaitFor([&] { return m_backend->newModuleIsWaiting(); }, 5000))
      return Fail(std::string("step 5: no module waits to be placed ") + where);
    QTest::qWait(400);
    QQuickItem* button = FindVisibleItem(frameView, QLatin1String(where));
    std::printf("step 5: %s clicked %lld ms into the run\n", where, static_cast<long long>(m_monitor.Now()));
    if (!ClickItem(m_view, button))
      return Fail(std::string("step 5: the frame offers no ") + where);
    if (!QTest::qWaitFor([&] { return shownFrames() == frames && !m_backend->newModuleIsWaiting(); }, 8000)) {
      Picture("step-05-placing-failed.png");
      return Fail(std::string("step 5: ") + where + " did not give " + std::to_string(frames) + " frames (" +
                  std::to_string(shownFrames()) + " frames shown, a module waiting: " +
                  std::to_string(m_backend->newModuleIsWaiting()) + ")");
    }
    QTest::qWait(800);
    return 0;
  };
  const auto moduleOfKind = [&](int kind) -> Module* {
    for (int f = 0; f < tab->frames()->size(); ++f)
      for (int m = 0; m < tab->frames()->at(f)->modules()->size(); ++m)
        if (int(tab->frames()->at(f)->modules()->at(m)->kind()) == kind)
          return tab->frames()->at(f)->modules()->at(m);
    return nullptr;
  };

  // Statistics of all ROIs, right of the image view.
  QObject* tables = PopupIn(ModuleView(), "imageryViewTabularActionsPopup");
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("TablularActionsButton"))) ||
      !WaitOpened(tables))
    return Fail("step 5: the table button did not open its popup");
  if (!ClickItem(m_view, FindFirstItem(PopupContent(tables), QStringLiteral("openStatsButton"))) ||
      !WaitOpened(chooser))
    return Fail("step 5: the statistics button did not open the ROI chooser");
  QTest::qWait(300);
  if (!ClickItem(m_view, FindFirstItem(PopupContent(chooser), QStringLiteral("showAllRoisFromDocumentButton"))))
    return Fail("step 5: the chooser offers no \"all ROIs\"");
  if (int f = place("placeModuleAsNewOnRightButton", m_module, 2))
    return failures + f;
  Module* stats = moduleOfKind(ModuleKind::STATS);
  if (!stats || !QTest::qWaitFor([&] { return stats->view() != nullptr; }, 10000))
    return failures + Fail("step 5: no statistics module shown");
  QTest::qWait(1500);
  Picture("step-05-statistics.png");
  failures += CheckStatistics(stats);

  // A temporal plot of the mean of all ROIs, below the statistics.
  QObject* plots = PopupIn(ModuleView(), "imageryViewPlotActionsPopup");
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("plotActionsButton"))) || !WaitOpened(plots))
    return failures + Fail("step 5: the plot button did not open its popup");
  if (!ClickItem(m_view, FindFirstItem(PopupContent(plots), QStringLiteral("openTemporalPlotButton"))) ||
      !WaitOpened(chooser))
    return failures + Fail("step 5: the temporal plot button did not open the ROI chooser");
  QTest::qWait(300);
  // The chooser's first hand-over makes the statistic popup.
  const bool chose =
      ClickItem(m_view, FindFirstItem(PopupContent(chooser), QStringLiteral("temporalPlotAllRoisWithoutImageButton")));
  QObject* statistic = PopupIn(ModuleView(), "imageryViewGenericPlotRoisStatPopup");
  if (!chose || !WaitOpened(statistic))
    return failures + Fail("step 5: \"All ROIs Without Image\" did not ask for the statistic");
  QTest::qWait(300);
  if (!ClickItem(m_view, FindFirstItem(PopupContent(statistic), QStringLiteral("plotMeanStatButton"))))
    return failures + Fail("step 5: no mean in the statistic popup");
  if (int f = place("placeModuleAsNewOnBottomButton", stats, 3))
    return failures + f;
  m_plot = qobject_cast<TemporalPlotModuleModel*>(moduleOfKind(ModuleKind::TEMPORAL_PLOT));
  if (!m_plot)
    return failures + Fail("step 5: no temporal plot module");

  // A histogram of all ROIs below the image view: the fourth frame.
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("plotActionsButton"))) || !WaitOpened(plots))
    return failures + Fail("step 5: the plot button did not open its popup again");
  if (!ClickItem(m_view, FindFirstItem(PopupContent(plots), QStringLiteral("openHistogramPlotButton"))) ||
      !WaitOpened(chooser))
    return failures + Fail("step 5: the histogram button did not open the ROI chooser");
  QTest::qWait(300);
  if (!ClickItem(m_view, FindFirstItem(PopupContent(chooser), QStringLiteral("histogramPlotAllRoisWithoutImageButton"))))
    return failures + Fail("step 5: the chooser offers no histogram of all ROIs");
  if (int f = place("placeModuleAsNewOnBottomButton", m_module, 4))
    return failures + f;
  auto* histogram = qobject_cast<HistogramModuleModel*>(moduleOfKind(ModuleKind::HISTOGRAM_PLOT));
  if (!histogram)
    return failures + Fail("step 5: no histogram module");

  // The plot's curves built over every frame.
  qor::ir::TemporalPlotModel* model = m_plot->temporalPlotModel();
  const auto built = [&] {
    int complete = 0;
    for (qor::ir::TemporalPlotItemModel* item : model->plotItems())
      complete += !item->building() && item->frameNumberList().size() == qsizetype(kFrames) ? 1 : 0;
    return complete;
  };
  if (!QTest::qWaitFor([&] { return built() >= 2 && built() == int(model->plotItems().size()); }, 60000))
    failures += Fail("step 5: the temporal plot's curves were not built over every frame");
  bool rectangle = false;
  bool ellipse = false;
  for (qor::ir::TemporalPlotItemModel* item : model->plotItems()) {
    rectangle = rectangle || item->roi() == m_rectangle;
    ellipse = ellipse || item->roi() == m_ellipse;
  }
  failures += Check(rectangle && ellipse, "step 5: the temporal plot lacks a curve of one of the two ROIs");
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(1000);
  const QImage four = Picture("step-05-four-frames.png");
  std::printf("step-05-four-frames.png: layout %d, %d frames shown, %zu curves\n", tab->layoutType(), shownFrames(),
              size_t(model->plotItems().size()));
  failures += Check(shownFrames() == 4, "step 5: the tab does not show four frames");
  QQuickItem* graph = FindFirstItem(m_plot->view(), QStringLiteral("temporalGraphView"));
  for (RoiModel* roi : {m_rectangle, m_ellipse})
    if (roi && graph)
      failures += Check(Near(four, PictureRect(graph), roi->color(), 30) > 20,
                        "step-05-four-frames.png: no line in " + roi->name().toStdString() + "'s colour");
  // The histogram: a bar set of each drawn area, in its colour.
  qor::ir::HistogramModel* bars = histogram->histogramModel();
  const auto filled = [&] {
    for (qor::ir::HistogramItemModel* item : bars->plotItems())
      if (item->countList().size() != bars->numClasses())
        return false;
    return !bars->plotItems().isEmpty();
  };
  failures += Check(QTest::qWaitFor(filled, 20000), "step 5: the histogram's classes were not counted");
  QStringList histogramRois;
  for (qor::ir::HistogramItemModel* item : bars->plotItems())
    histogramRois << (item->roi() ? item->roi()->name() : QStringLiteral("-"));
  std::printf("step-05-four-frames.png: histogram of %s\n", qUtf8Printable(histogramRois.join(QStringLiteral(", "))));
  failures += Check(histogramRois.contains(m_rectangle->name()) && histogramRois.contains(kRenamed),
                    "step 5: the histogram lacks one of the two areas");
  QQuickItem* histogramGraph = FindFirstItem(histogram->view(), QStringLiteral("histogramGraphView"));
  for (RoiModel* roi : {m_rectangle, m_ellipse}) {
    const int shown = histogramGraph ? Near(four, PictureRect(histogramGraph), roi->color(), 30) : 0;
    std::printf("step-05-four-frames.png: %d histogram pixels in %s's colour\n", shown, qUtf8Printable(roi->name()));
    failures += Check(shown > 20, "step-05-four-frames.png: no bars in " + roi->name().toStdString() + "'s colour");
  }

  // The statistics still equal the reference in the smaller frame.
  failures += CheckStatistics(stats);

  // A line profile of the line, a second tab of the histogram's frame.
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("plotActionsButton"))) || !WaitOpened(plots))
    return failures + Fail("step 5: the plot button did not open its popup for the line profile");
  if (!ClickItem(m_view, FindFirstItem(PopupContent(plots), QStringLiteral("openLineProfilePlotButton"))) ||
      !WaitOpened(chooser))
    return failures + Fail("step 5: the line profile button did not open the ROI chooser");
  QTest::qWait(300);
  QQuickItem* lineButton = nullptr;
  for (QQuickItem* button : FindItems(PopupContent(chooser), QStringLiteral("plotRoiButton")))
    if (button->isVisible() && button->property("roi").value<QObject*>() == m_line)
      lineButton = button;
  if (!ClickItem(m_view, lineButton))
    return failures + Fail("step 5: the chooser offers no button of the line");
  if (int f = place("placeModuleAsNewButton", histogram, 4))
    return failures + f;
  auto* profile = qobject_cast<LineProfilePlotModuleModel*>(moduleOfKind(ModuleKind::LINE_PROFILE_PLOT));
  if (!profile || !QTest::qWaitFor([&] { return profile->view() && profile->view()->isVisible(); }, 10000))
    return failures + Fail("step 5: no line profile module shown");
  qor::ir::LineProfileModel* profiles = profile->lineProfileModel();
  const auto profiled = [&] {
    for (qor::ir::LineProfileItemModel* item : profiles->plotItems())
      if (!item->values() || item->values()->size() < 2)
        return false;
    return profiles->plotItems().size() == 1;
  };
  failures += Check(QTest::qWaitFor(profiled, 20000), "step 5: the line profile was not filled");
  failures += Check(!profiles->plotItems().isEmpty() && profiles->plotItems().front()->roi() == m_line,
                    "step 5: the line profile is not of the line");
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(1000);
  const QImage profileShot = Picture("step-05-line-profile.png");
  QQuickItem* profileGraph = FindFirstItem(profile->view(), QStringLiteral("lineProfileGraphView"));
  const int profilePixels = profileGraph ? Near(profileShot, PictureRect(profileGraph), m_line->color(), 30) : 0;
  std::printf("step-05-line-profile.png: %d frames shown, %d profile pixels in the line's colour, %lld values\n",
              shownFrames(), profilePixels,
              profiled() ? static_cast<long long>(profiles->plotItems().front()->values()->size()) : 0LL);
  failures += Check(shownFrames() == 4, "step-05-line-profile.png: the tab does not show four frames");
  failures += Check(profilePixels > 20, "step-05-line-profile.png: no profile in the line's colour");
  m_stats = stats;
  return failures;
}

// The shown row of the function editor's tree of that name, the first one
// below `below` (top to bottom), or nullptr.
QQuickItem* TreeRow(QQuickItem* root, const QString& name, QQuickItem* below = nullptr)
{
  const double top = below ? ItemSceneRect(below).top() : -1e9;
  QQuickItem* best = nullptr;
  for (QQuickItem* row : FindItems(root, QStringLiteral("treeRow:") + name)) {
    if (!row->isVisible() || row->height() <= 0 || ItemSceneRect(row).top() <= top)
      continue;
    if (!best || ItemSceneRect(row).top() < ItemSceneRect(best).top())
      best = row;
  }
  return best;
}

// Step 6: the functions module (the table button's measurement functions)
// as a second tab of the statistics' frame; a new function "mean of the
// rectangle minus the mean of the renamed ellipse" from the editor's tree
// chips and its keypad's minus, validated and added; then playback: its
// value changes with the frames and equals the difference of the means.
int CFirstStart::Functions()
{
  Step("step 6: a measurement function");
  int failures = 0;
  QObject* tables = PopupIn(ModuleView(), "imageryViewTabularActionsPopup");
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("TablularActionsButton"))) ||
      !WaitOpened(tables))
    return Fail("step 6: the table button did not open its popup");
  if (!ClickItem(m_view, FindFirstItem(PopupContent(tables), QStringLiteral("openMeasurementFunctionsButton"))))
    return Fail("step 6: no measurement functions button");
  if (!QTest::qWaitFor([&] { return m_backend->newModuleIsWaiting(); }, 5000))
    return Fail("step 6: no module waits to be placed");
  QTest::qWait(400);
  if (!ClickItem(m_view, FindVisibleItem(FrameViewOf(m_view, m_stats), QStringLiteral("placeModuleAsNewButton"))))
    return Fail("step 6: the statistics' frame offers no place in this frame");
  Module* functions = nullptr;
  Tab* tab = m_window->tabs()->at(0);
  (void)QTest::qWaitFor(
      [&] {
        for (int f = 0; f < tab->frames()->size(); ++f)
          for (int m = 0; m < tab->frames()->at(f)->modules()->size(); ++m)
            if (int(tab->frames()->at(f)->modules()->at(m)->kind()) == int(ModuleKind::MEASUREMENT_FUNCTIONS))
              functions = tab->frames()->at(f)->modules()->at(m);
        return functions && functions->view() && functions->view()->isVisible() && !m_backend->newModuleIsWaiting();
      },
      10000);
  if (!functions || !functions->view())
    return Fail("step 6: no functions module shown");
  QTest::qWait(800);
  QQuickItem* add = FindVisibleItem(functions->view(), QStringLiteral("noFunctionsAddButton"));
  if (!add)
    add = FindVisibleItem(functions->view(), QStringLiteral("addButton"));
  // The module makes its editor when the add button first asks for it.
  QObject* dialog = nullptr;
  if (ClickItem(m_view, add))
    dialog = functions->view()->findChild<QObject*>(QStringLiteral("addEditFunctionDialog"));
  if (!dialog || !WaitOpened(dialog))
    return Fail("step 6: the add button did not open the function editor");
  QTest::qWait(500);
  QQuickItem* clear = Shown("clearFilterButton");
  if (clear && clear->isEnabled())
    ClickItem(m_view, clear);
  QQuickItem* editor = Shown("measFuncExpression");
  const auto clickRow = [&](const QString& name, QQuickItem* below) -> QQuickItem* {
    QQuickItem* row = nullptr;
    (void)QTest::qWaitFor([&] { return (row = TreeRow(Overlay(), name, below)) != nullptr; }, 3000);
    QQuickItem* tree = Shown("measFuncVarTree");
    if (!row || !tree || !ItemSceneRect(tree).contains(ItemSceneRect(row).center())) {
      Fail("step 6: the editor's tree shows no row " + name.toStdString());
      return nullptr;
    }
    ClickItem(m_view, row);
    QTest::qWait(250);
    return row;
  };
  const auto toEnd = [&] {
    QRectF end;
    const int length = editor ? editor->property("length").toInt() : 0;
    QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, end), Q_ARG(int, length));
    QTest::mouseClick(m_view, Qt::LeftButton, {},
                      editor->mapToScene(QPointF(end.x() + 2, end.y() + end.height() / 2)).toPoint());
    QTest::qWait(150);
  };
  // The document, its ROIs, the rectangle's mean; the rectangle folded
  // again so that the ellipse's rows are in view.
  if (!editor || !clickRow(m_document->moduleName(), nullptr) || !clickRow(QStringLiteral("Region of Interest"), nullptr))
    return failures + Fail("step 6: the editor's tree does not offer the document's ROIs");
  QQuickItem* rectangleRow = clickRow(m_rectangle->name(), nullptr);
  if (!rectangleRow || !clickRow(QStringLiteral("Mean"), rectangleRow))
    return failures + Fail("step 6: no mean of the rectangle in the tree");
  clickRow(m_rectangle->name(), nullptr);
  toEnd();
  if (!ClickItem(m_view, Shown("operatorKey:-")))
    return failures + Fail("step 6: the keypad has no minus");
  QTest::qWait(150);
  toEnd();
  QQuickItem* ellipseRow = clickRow(kRenamed, nullptr);
  if (!ellipseRow || !clickRow(QStringLiteral("Mean"), ellipseRow))
    return failures + Fail("step 6: no mean of the renamed ellipse in the tree");
  ClickItem(m_view, Shown("validateButton"));
  QTest::qWait(400);
  QQuickItem* valid = Shown("measFuncCheckmarkIconLabel");
  const QString name = Shown("measFuncName") ? Shown("measFuncName")->property("text").toString() : QString();
  Picture("step-06-function-editor.png");
  failures += Check(valid != nullptr, "step-06-function-editor.png: the formula was not validated");
  // Closed and gone: a closing dialog's overlay still takes the clicks.
  if (!ClickItem(m_view, Shown("confirmButton")) ||
      !QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 4000))
    return failures + Fail("step 6: Add did not close the function editor");
  QTest::qWait(300);
  qor::ir::MeasurementFunctionModel* function = nullptr;
  for (qor::ir::MeasurementFunctionModel* candidate : m_backend->corvixModel()->measurementFunctions()->functions())
    if (candidate->name() == name)
      function = candidate;
  if (!function)
    return failures + Fail("step 6: no function \"" + name.toStdString() + "\" was added");
  const QString expected = QStringLiteral("doc[\"%1\"].roi[\"%2\"].mean-doc[\"%1\"].roi[\"%3\"].mean")
                               .arg(m_document->moduleName(), m_rectangle->name(), kRenamed);
  std::printf("step 6: function \"%s\" = %s (expected %s)\n", qUtf8Printable(name),
              qUtf8Printable(function->expression()), qUtf8Printable(expected));
  failures += Check(QString(function->expression()).remove(QLatin1Char(' ')) == QString(expected).remove(QLatin1Char(' ')),
                    "step 6: the function is not the rectangle's mean minus the ellipse's");

  // Playing: the value shown in the function's row changes with the frames.
  QQuickItem* value = nullptr;
  (void)QTest::qWaitFor([&] { return (value = FindVisibleItem(functions->view(), QStringLiteral("valueDelegateLabel"))); },
                        3000);
  if (!value)
    return failures + Fail("step 6: the function's row shows no value");
  if (!ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("forwardPlayButton"))))
    return failures + Fail("step 6: no play button");
  QStringList seen;
  (void)QTest::qWaitFor(
      [&] {
        const QString text = value->property("text").toString();
        if (!text.isEmpty() && !seen.contains(text))
          seen << text;
        return seen.size() >= 4;
      },
      15000);
  Picture("step-06-function-playing.png");
  std::printf("step-06-function-playing.png: values seen while playing: %s\n",
              qUtf8Printable(seen.join(QStringLiteral(", "))));
  failures += Check(seen.size() >= 4, "step 6: the function's value does not change while playing");
  ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("stopButton")));
  if (!QTest::qWaitFor([&] { return m_player->playSpeed() == 0; }, 3000))
    failures += Fail("step 6: the stop button did not stop playback");
  WaitStill();
  QTest::qWait(800);
  // Held still: the shown value is the difference of the two means.
  const double difference = m_rectangle->mean() - m_ellipse->mean();
  const QString text = value->property("text").toString();
  bool ok = false;
  const double number = text.split(QLatin1Char(' ')).value(0).toDouble(&ok);
  const int dot = int(text.split(QLatin1Char(' ')).value(0).indexOf(QLatin1Char('.')));
  const double half = 0.5 * std::pow(10.0, dot < 0 ? 0 : -(int(text.split(QLatin1Char(' ')).value(0).size()) - dot - 1));
  std::printf("step 6: frame %u: shown \"%s\", the function %.9g, the means' difference %.9g\n",
              m_player->frameNumber(), qUtf8Printable(text), function->doubleValue(), difference);
  failures += Check(std::abs(function->doubleValue() - difference) <= 1e-9 * std::max(1.0, std::abs(difference)),
                    "step 6: the function's value is not the difference of the two means");
  failures += Check(ok && std::abs(number - difference) <= half + 1e-9,
                    "step 6: the shown value is not the difference of the two means");
  Picture("step-06-function-still.png");
  return failures;
}

// Whether the popup's rectangle lies within the window's; printed.
int InsideWindow(QQuickWindow* view, QObject* popup, const std::string& what)
{
  QQuickItem* content = PopupContent(popup);
  QQuickItem* frame = content ? content->parentItem() : nullptr;
  if (!frame)
    return Fail(what + ": no popup shown");
  const QRectF r = ItemSceneRect(frame);
  const bool inside = r.left() >= -0.5 && r.top() >= -0.5 && r.right() <= view->width() + 0.5 &&
                      r.bottom() <= view->height() + 0.5;
  std::printf("%s at %.0f, %.0f, %.0f x %.0f in %d x %d: %s\n", what.c_str(), r.x(), r.y(), r.width(), r.height(),
              view->width(), view->height(), inside ? "inside" : "OUTSIDE");
  return inside ? 0 : Fail(what + " is not inside the window");
}

// The combo box's entry of that text chosen with the mouse.
bool ChooseText(QQuickWindow* view, QQuickItem* combo, const QString& text)
{
  const QStringList entries = combo ? combo->property("model").toStringList() : QStringList();
  const int index = int(entries.indexOf(text));
  return index >= 0 && ChooseInCombo(view, combo, index) &&
         QTest::qWaitFor([&] { return combo->property("currentIndex").toInt() == index; }, 2000);
}

// The switch of that name in the dialog brought to the state by a click.
bool SwitchTo(QQuickWindow* view, QObject* dialog, const char* name, bool on)
{
  QQuickItem* item = FindFirstItem(PopupContent(dialog), QLatin1String(name));
  if (!item || !item->isVisible())
    return false;
  if (item->property("checked").toBool() != on)
    ClickItem(view, item);
  return QTest::qWaitFor([&] { return item->property("checked").toBool() == on; }, 2000);
}

// An export chosen in the export actions popup and set in its dialog as a
// user sets it: the format and the range from their lists, the overlay
// switches clicked, the output file named in the save dialog its button
// opens; then Export, and the document's end of the export awaited.
struct SExportChoice
{
  const char* button;
  const char* format;
  QString file;
  const char* range;        // the range list's entry, or null
  bool includeRois;
  bool appendColourBar;
  const char* shot;
};

int CFirstStart::ExportThroughDialog(const SExportChoice& choice)
{
  const std::string tag = std::string("step 7: ") + choice.button;
  QObject* actions = PopupIn(ModuleView(), "imageryViewExportActionsPopup");
  QObject* dialog = PopupIn(ModuleView(), "exportDialog");
  if (!ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("exportActionsButton"))) || !WaitOpened(actions))
    return Fail("step 7: the export button did not open its popup");
  QTest::qWait(200);
  if (!ClickItem(m_view, FindFirstItem(PopupContent(actions), QLatin1String(choice.button))) || !WaitOpened(dialog))
    return Fail(tag + " did not open the export dialog");
  QTest::qWait(200);
  QQuickItem* content = PopupContent(dialog);
  int failures = 0;
  failures += Check(ChooseText(m_view, FindFirstItem(content, QStringLiteral("formatComboBox")),
                               QLatin1String(choice.format)),
                    tag + ": the format list has no " + choice.format);
  if (choice.range)
    failures += Check(ChooseText(m_view, FindFirstItem(content, QStringLiteral("rangeComboBox")),
                                 QLatin1String(choice.range)),
                      tag + ": the range list has no " + choice.range);
  failures += Check(SwitchTo(m_view, dialog, "includeRoisSwitch", choice.includeRois),
                    tag + ": the ROI switch does not follow a click");
  failures += Check(SwitchTo(m_view, dialog, "includeColorBarSwitch", choice.appendColourBar),
                    tag + ": the colour bar switch does not follow a click");
  if (choice.appendColourBar)
    failures += Check(ChooseText(m_view, FindFirstItem(content, QStringLiteral("colorBarLocationComboBox")),
                                 QStringLiteral("Append")),
                      tag + ": the colour bar's place cannot be chosen");
  failures += Check(SwitchTo(m_view, dialog, "includeTimestampSwitch", false),
                    tag + ": the timestamp switch does not follow a click");
  // The output file through the save dialog of the row's button.
  if (!ClickItem(m_view, FindFirstItem(content, QStringLiteral("notMultipleOpenButton"))))
    return failures + Fail(tag + ": no output button in the export dialog");
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(QUrl::fromLocalFile(choice.file).toString()); }, 5000))
    return failures + Fail(tag + ": the output button showed no save dialog");
  QQuickItem* path = FindFirstItem(content, QStringLiteral("notMultipleOutputDirectoryText"));
  failures += Check(QTest::qWaitFor([&] { return path && path->property("text").toString() == choice.file; }, 3000),
                    tag + ": the dialog does not show the chosen file");
  QTest::qWait(200);
  failures += InsideWindow(m_view, dialog, tag + ": the export dialog");
  Picture(choice.shot);
  failures += Check(EscapeLeavesOpen(dialog), tag + ": Escape closed the export dialog");
  bool ended = false;
  bool succeeded = false;
  const QMetaObject::Connection done =
      QObject::connect(m_document, &DocumentModel::exportDone, m_document, [&](bool success, const QString&) {
        ended = true;
        succeeded = success;
      });
  QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("exportButton"))))
    failures += Fail(tag + ": the export dialog has no Export button");
  const bool finished = QTest::qWaitFor([&] { return ended; }, 120000);
  QObject::disconnect(done);
  failures += Check(finished && succeeded, tag + ": the export did not succeed");
  failures += Check(WaitOpened(dialog, false), tag + ": Export left the dialog open");
  QTest::qWait(300);
  return failures;
}

// Step 7: the current image, a 20-frame movie, the temporal plot's CSV.
int CFirstStart::Exports()
{
  Step("step 7: exports");
  int failures = 0;
  const QImage shown = m_document->image();
  failures += ExportThroughDialog({"exportCurrentImageButton", "Portable Network Graphic (PNG)",
                                   m_work + QStringLiteral("/current.png"), nullptr, true, true,
                                   "step-07-export-image-dialog.png"});
  QStringList pictures = QDir(m_work).entryList({QStringLiteral("current*.png")}, QDir::Files);
  const QImage exported = pictures.isEmpty() ? QImage() : [&] {
    CTestWork work;
    return QImage(m_work + QLatin1Char('/') + pictures.front());
  }();
  std::printf("step 7: current image %s, %d x %d\n", qUtf8Printable(pictures.value(0)), exported.width(),
              exported.height());
  failures += Check(!exported.isNull() && exported.width() >= shown.width() && exported.height() >= shown.height() &&
                        HasDetail(exported, exported.rect()),
                    "step 7: no picture of the current image was written");
  // The ROIs drawn into it: the rectangle's outline in its colour.
  const int outlineShown = Near(shown, shown.rect(), m_rectangle->color(), 30);
  const int outlineExported = Near(exported, exported.rect(), m_rectangle->color(), 30);
  std::printf("step 7: %d pixels in the rectangle's colour exported, %d in the picture without ROIs\n",
              outlineExported, outlineShown);
  failures += Check(outlineExported > outlineShown + 200, "step 7: the exported picture lacks the ROIs");
  // The colour bar appended: the picture grows by the bar beside it.
  failures += Check(exported.width() * exported.height() > shown.width() * shown.height(),
                    "step 7: the appended colour bar did not enlarge the exported picture");

  // The play range typed into the scrub bar's range ends, then the movie.
  const struct
  {
    const char* label;
    int value;
  } ends[] = {{"boundEndClickToEditLabel", kRangeEnd}, {"boundStartClickToEditLabel", kRangeStart}};
  for (const auto& end : ends) {
    ClickItem(m_view, FindFirstItem(ModuleView(), QLatin1String(end.label)));
    QTest::qWait(300);
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    TypeText(m_view, QString::number(end.value));
    QTest::keyClick(m_view, Qt::Key_Return);
    QTest::qWait(300);
  }
  failures += Check(m_player->boundStart() == uint(kRangeStart - 1) && m_player->boundEnd() == uint(kRangeEnd - 1),
                    "step 7: the typed play range is " + std::to_string(m_player->boundStart()) + " to " +
                        std::to_string(m_player->boundEnd()));
  Picture("step-07-play-range.png");
  failures += ExportThroughDialog({"exportMovieButton", "Uncompressed AVI", m_work + QStringLiteral("/movie.avi"),
                                   "Play Limits", false, false, "step-07-export-movie-dialog.png"});
  const QStringList movies = QDir(m_work).entryList({QStringLiteral("movie*.avi")}, QDir::Files);
  if (movies.isEmpty()) {
    failures += Fail("step 7: no AVI written");
  } else {
    m_monitor.Pause();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=nb_read_frames,width,height"), QStringLiteral("-of"),
                 QStringLiteral("default=noprint_wrappers=1"), m_work + QLatin1Char('/') + movies.front()});
    const bool ran = probe.waitForFinished(60000) && probe.exitCode() == 0;
    const QString said = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    m_monitor.Resume();
    std::printf("step 7: %s: ffprobe says %s\n", qUtf8Printable(movies.front()),
                qUtf8Printable(QString(said).replace(QLatin1Char('\n'), QLatin1String(", "))));
    failures += Check(ran && said.contains(QStringLiteral("nb_read_frames=20")),
                      "step 7: ffprobe does not read 20 frames from the AVI");
  }

  // The temporal plot's CSV: its export button, CSV, the save dialog. The
  // plot needs a rebuild since the play range changed: the export starts
  // it, and the file is written once the curves are built.
  const QList<qor::ir::TemporalPlotItemModel*> curves = m_plot->temporalPlotModel()->plotItems();
  QTest::qWait(500);
  const QString csv = m_work + QStringLiteral("/temporal-plot.csv");
  QFile::remove(csv);
  QTest::mouseMove(m_view, Centre(m_plot->view()));
  QTest::qWait(300);
  if (!ClickItem(m_view, FindFirstItem(m_plot->view(), QStringLiteral("exportButton"))))
    return failures + Fail("step 7: no export button on the temporal plot");
  QTest::qWait(400);
  QQuickItem* csvButton = nullptr;
  for (QQuickItem* item : FindItems(Overlay(), QStringLiteral("exportCsvButton")))
    if (item->isVisible())
      csvButton = item;
  if (!ClickItem(m_view, csvButton))
    return failures + Fail("step 7: the plot's export popup did not open");
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(QUrl::fromLocalFile(csv).toString()); }, 5000))
    return failures + Fail("step 7: no save dialog for the CSV");
  if (!QTest::qWaitFor([&] { return QFileInfo(csv).size() > 0; }, 60000))
    return failures + Fail("step 7: the CSV was not written");
  QTest::qWait(400);
  Picture("step-07-csv-saved.png");
  QFile file(csv);
  file.open(QIODevice::ReadOnly);
  const QByteArray text = file.readAll();
  QFile::remove(m_folder + QStringLiteral("/step-07-temporal-plot.csv"));
  QFile::copy(csv, m_folder + QStringLiteral("/step-07-temporal-plot.csv"));
  std::printf("step 7: the CSV begins:\n%s\n", text.left(400).constData());
  for (qor::ir::TemporalPlotItemModel* item : curves)
    std::printf("step 7: curve %s: %lld points (%lld times), frames %llu to %llu, building %d\n",
                item->roi() ? qUtf8Printable(item->roi()->name()) : "-",
                static_cast<long long>(item->frameNumberList().size()), static_cast<long long>(item->timeList().size()),
                static_cast<unsigned long long>(item->frameNumberList().value(0)),
                static_cast<unsigned long long>(item->frameNumberList().value(item->frameNumberList().size() - 1)),
                int(item->building()));
  const QStringList rows = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QList<qor::ir::TemporalPlotItemModel*> items = m_plot->temporalPlotModel()->plotItems();
  int mismatches = 0;
  qsizetype points = 0;
  for (qor::ir::TemporalPlotItemModel* item : items)
    points = std::max(points, item->frameNumberList().size());
  for (qsizetype r = 1; r < rows.size(); ++r) {
    const QStringList cells = rows[r].trimmed().split(QLatin1Char(','));
    if (cells.size() != 3 + items.size()) {
      ++mismatches;
      continue;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
      const qsizetype at = r - 1;
      const bool present = at < items[i]->valueList().size();
      const double value = cells[3 + i].toDouble();
      if (!present || cells[0].toULongLong() != items[i]->frameNumberList().at(at) ||
          std::abs(value - items[i]->valueList().at(at)) > 1e-5 * std::max(1.0, std::abs(value)))
        ++mismatches;
    }
  }
  std::printf("step 7: the CSV holds %lld rows for %lld points of %lld curves, %d cells differ\n",
              static_cast<long long>(rows.size() - 1), static_cast<long long>(points),
              static_cast<long long>(items.size()), mismatches);
  failures += Check(rows.size() - 1 == points && mismatches == 0, "step 7: the CSV's rows differ from the plot's points");
  failures += Check(points == kRangeEnd - kRangeStart + 1, "step 7: the plot does not hold the play range's frames");
  return failures;
}

// ---- step 9: the settings dialog from the icon bar -----------------------------

// Digits after the decimal point of a shown number ("95.25 °F" gives 2).
int Decimals(const QString& shown)
{
  const QString number = shown.split(QLatin1Char(' ')).value(0);
  const qsizetype dot = number.indexOf(QLatin1Char('.'));
  return dot < 0 ? 0 : int(number.size() - dot - 1);
}

QObject* CFirstStart::OpenSettings()
{
  QQuickItem* bar = Shown("mainMenuAppConfigIconsBar");
  if (!ClickItem(m_view, bar ? FindVisibleItem(bar, QStringLiteral("settingsButton")) : nullptr))
    return nullptr;
  QQuickItem* row = nullptr;
  if (!QTest::qWaitFor([&] { return (row = Shown("appSettingsButton")) != nullptr; }, 3000))
    return nullptr;
  QTest::qWait(200);
  ClickItem(m_view, row);
  return OpenedDialogOf(bar, "appSettingsDialog");
}

// The tab's button clicked; true once the item of that name on its panel
// shows.
bool CFirstStart::SettingsTab(QObject* dialog, const QString& text, const char* shows)
{
  QQuickItem* list = FindFirstItem(PopupContent(dialog), QStringLiteral("settingsTabListView"));
  for (QQuickItem* button : FindItems(list, QStringLiteral("settingsKindButton")))
    if (button->isVisible() && button->property("text").toString() == text) {
      ClickItem(m_view, button);
      return QTest::qWaitFor([&] { return FindVisibleItem(PopupContent(dialog), QLatin1String(shows)) != nullptr; }, 3000);
    }
  return false;
}

// The colour bar's precision field given a value by a click, the keys and
// Return.
bool CFirstStart::TypePrecision(QObject* dialog, int digits)
{
  QQuickItem* field = FindFirstItem(PopupContent(dialog), QStringLiteral("imgViewColorBarTemperatureTextField"));
  if (!field || !field->isVisible() || !ClickItem(m_view, field))
    return false;
  QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
  TypeText(m_view, QString::number(digits));
  QTest::keyClick(m_view, Qt::Key_Return);
  QTest::qWait(150);
  return field->property("text").toString() == QString::number(digits);
}

// Step 9: the settings dialog from the icon bar: the colour bar's
// temperature precision and a hotkey changed, saved, seen in the window;
// opened again, an edit cancelled changes nothing.
int CFirstStart::Settings()
{
  Step("step 9: settings");
  QQuickItem* maxLabel = FindVisibleItem(ModuleView(), QStringLiteral("maxEditButton"));
  if (!maxLabel)
    return Fail("step 9: the image view shows no colour bar maximum");
  const QString before = maxLabel->property("valueText").toString();
  const int digits = Decimals(before) >= 3 ? 1 : Decimals(before) + 2;
  std::printf("step 9: the colour bar's maximum reads \"%s\"\n", qUtf8Printable(before));
  // The two scales whose labels carry the colour bar's precision: the
  // colour bar's own and the level-and-span histogram's below the picture.
  QQuickItem* scales[] = {FindVisibleItem(ModuleView(), QStringLiteral("colorBarHistogram")),
                          FindVisibleItem(ModuleView(), QStringLiteral("levelAndSpanHistogram"))};
  if (!scales[0] || !scales[1])
    return Fail("step 9: the image view shows no colour bar scale or level-and-span histogram");
  const QImage unsaved = Grab(m_view);
  QObject* dialog = OpenSettings();
  if (!dialog)
    return Fail("step 9: the icon bar's settings did not open the settings dialog");
  int failures = InsideWindow(m_view, dialog, "step 9: the settings dialog");
  failures += Check(EscapeLeavesOpen(dialog), "step 9: Escape closed the settings dialog");
  if (!SettingsTab(dialog, QStringLiteral("Precision"), "imgViewColorBarTemperatureTextField"))
    return failures + Fail("step 9: the settings dialog has no Precision tab");
  failures += Check(TypePrecision(dialog, digits), "step 9: the colour bar's precision field takes no digits");
  Picture("step-09-settings-precision.png");

  // The hotkey: "Step Forward 1 Frame" given a key of its own.
  if (!SettingsTab(dialog, QStringLiteral("Hotkeys"), "frameHotkeyDelegate"))
    return failures + Fail("step 9: the settings dialog has no Hotkeys tab");
  QQuickItem* edit = nullptr;
  QQuickItem* keys = nullptr;
  for (QQuickItem* row : FindItems(PopupContent(dialog), QStringLiteral("frameHotkeyDelegate"))) {
    auto* hotkey = row->property("modelData").value<QObject*>();
    if (row->isVisible() && hotkey && hotkey->property("actionName").toString() == QLatin1String("Step Forward 1 Frame")) {
      edit = FindFirstItem(row, QStringLiteral("editActiveFrameHotkeyButton"));
      keys = FindFirstItem(row, QStringLiteral("hotkeyKeysLabel"));
    }
  }
  QObject* editor = dialog->property("hotkeyEditorDialog").value<QObject*>();
  if (!ClickItem(m_view, edit) || !WaitOpened(editor))
    return failures + Fail("step 9: the hotkey's edit button opened no editor");
  QTest::qWait(200);
  QTest::keyClick(m_view, Qt::Key_J);
  QTest::qWait(200);
  QQuickItem* free = FindFirstItem(PopupContent(editor), QStringLiteral("hotkeyEditorNoConflict"));
  failures += Check(free && free->isVisible(), "step 9: J is taken by another hotkey");
  failures += InsideWindow(m_view, editor, "step 9: the hotkey editor");
  Picture("step-09-hotkey-editor.png");
  QQuickItem* editorFooter = editor->property("footer").value<QQuickItem*>();
  QQuickItem* editorSave = FindFirstItem(PopupContent(editor), QStringLiteral("hotkeyEditorSaveButton"));
  if (!editorSave)
    editorSave = FindFirstItem(editorFooter, QStringLiteral("hotkeyEditorSaveButton"));
  // Gone, its exit and its dimmer too, before the next click.
  if (!ClickItem(m_view, editorSave) ||
      !QTest::qWaitFor([&] { return !editor->property("visible").toBool(); }, 4000))
    return failures + Fail("step 9: the hotkey editor's Save did not close it");
  const QString keysText = keys ? keys->property("text").toString() : QString();
  std::printf("step 9: the hotkey's row reads \"%s\"\n", qUtf8Printable(keysText));
  failures += Check(keysText == QLatin1String("J"), "step 9: the hotkey's row does not show the new key");
  // Closing a changed workspace asks from now on.
  if (!SettingsTab(dialog, QStringLiteral("Workspaces"), "askWhenWorkspaceIsClosedRadioButton"))
    return failures + Fail("step 9: the settings dialog has no Workspaces tab");
  QQuickItem* ask = FindVisibleItem(PopupContent(dialog), QStringLiteral("askWhenWorkspaceIsClosedRadioButton"));
  const bool asked = ClickItem(m_view, ask) && QTest::qWaitFor([&] { return ask->property("checked").toBool(); }, 2000);
  Picture("step-09-settings-workspaces.png");
  failures += Check(asked, "step 9: \"Ask if the workspace should be saved\" cannot be chosen");
  QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("okButton"))) || !WaitOpened(dialog, false))
    return failures + Fail("step 9: Save did not close the settings dialog");
  failures += Check(m_backend->appSettingsModel()->saveWorkspaceWhenClosing() == AppSettingsModel::ASK_TO_SAVE_WORKSPACE,
                    "step 9: the saved settings do not ask before a workspace closes");
  QTest::qWait(400);
  const QString after = maxLabel->property("valueText").toString();
  std::printf("step 9: saved; the colour bar's maximum reads \"%s\"\n", qUtf8Printable(after));
  failures += Check(Decimals(after) == digits, "step 9: the colour bar's maximum does not show the saved precision");
  const QImage saved = Picture("step-09-settings-saved.png");
  for (QQuickItem* scale : scales) {
    const int precision = scale->property("numberPrecision").toInt();
    const double redrawn = ChangedShare(unsaved, saved, PictureRect(scale), 40);
    std::printf("step 9: %s: %d digits, %.1f %% of its pixels redrawn\n", qUtf8Printable(scale->objectName()),
                precision, 100 * redrawn);
    failures += Check(precision == digits && redrawn > 0.002,
                      "step 9: the labels of " + scale->objectName().toStdString() + " do not take the saved precision");
  }

  // The new key steps the picture on, held still, once a click on the
  // picture's empty left edge has given the image view the keys.
  const QRectF pictureRect = ItemSceneRect(m_picture);
  QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(int(pictureRect.left()) + 6, int(pictureRect.center().y())));
  QTest::qWait(300);
  std::printf("step 9: the keys go to %s\n",
              m_view->activeFocusItem() ? qUtf8Printable(m_view->activeFocusItem()->objectName() + QLatin1Char(' ') +
                                                         QLatin1String(m_view->activeFocusItem()->metaObject()->className()))
                                        : "nothing");
  const uint frame = WaitStill();
  QTest::keyClick(m_view, Qt::Key_J);
  failures += Check(QTest::qWaitFor([&] { return m_player->frameNumber() == (frame + 1) % kFrames; }, 3000),
                    "step 9: the new hotkey does not step forward one frame");
  std::printf("step 9: J stepped frame %u to %u\n", frame, m_player->frameNumber());

  // Opened again: an edit cancelled leaves the saved value.
  dialog = OpenSettings();
  if (!dialog)
    return failures + Fail("step 9: the settings dialog did not open again");
  if (!SettingsTab(dialog, QStringLiteral("Precision"), "imgViewColorBarTemperatureTextField"))
    return failures + Fail("step 9: no Precision tab on the second opening");
  QQuickItem* field = FindFirstItem(PopupContent(dialog), QStringLiteral("imgViewColorBarTemperatureTextField"));
  failures += Check(field && field->property("text").toString() == QString::number(digits),
                    "step 9: the reopened dialog does not show the saved precision");
  failures += Check(TypePrecision(dialog, digits == 1 ? 4 : 0), "step 9: the precision field takes no second edit");
  footer = dialog->property("footer").value<QQuickItem*>();
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("cancelButton"))) || !WaitOpened(dialog, false))
    return failures + Fail("step 9: Cancel did not close the settings dialog");
  QTest::qWait(400);
  const QString cancelled = maxLabel->property("valueText").toString();
  std::printf("step 9: cancelled; the colour bar's maximum reads \"%s\"\n", qUtf8Printable(cancelled));
  failures += Check(Decimals(cancelled) == digits && ColourBarDigits(m_backend) == digits &&
                        scales[0]->property("numberPrecision").toInt() == digits &&
                        scales[1]->property("numberPrecision").toInt() == digits,
                    "step 9: Cancel changed the colour bar's precision");
  return failures;
}

// ---- step 10: the change-layout dialog -------------------------------------------

int CFirstStart::ShownFrames() const
{
  int shown = 0;
  for (QQuickItem* frame : FindItems(m_view->contentItem(), QStringLiteral("dynamicFrame")))
    shown += frame->isVisible() && frame->width() > 0 ? 1 : 0;
  return shown;
}

QObject* CFirstStart::OpenLayoutDialog()
{
  QQuickItem* bar = Shown("mainMenuAppConfigIconsBar");
  if (!ClickItem(m_view, bar ? FindVisibleItem(bar, QStringLiteral("changeLayoutButton")) : nullptr))
    return nullptr;
  return OpenedDialogOf(bar, "changeLayoutDialog");
}

// The layout's button clicked and OK; the frames the tab then shows.
int CFirstStart::ChooseLayout(const char* button, int code, int frames, const char* shot)
{
  const std::string tag = std::string("step 10: ") + button;
  Tab* tab = m_window->tabs()->at(0);
  QObject* dialog = OpenLayoutDialog();
  if (!dialog)
    return Fail(tag + ": the icon bar's layout button opened no dialog");
  int failures = InsideWindow(m_view, dialog, tag + ": the change-layout dialog");
  if (!ClickItem(m_view, FindFirstItem(PopupContent(dialog), QLatin1String(button))))
    return failures + Fail(tag + ": the dialog has no such layout");
  QTest::qWait(200);
  Picture(shot);
  QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("okButton"))) ||
      !QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 3000))
    return failures + Fail(tag + ": OK did not close the dialog");
  failures += Check(QTest::qWaitFor([&] { return tab->layoutType() == code && ShownFrames() == frames; }, 5000),
                    tag + ": the tab shows layout " + std::to_string(tab->layoutType()) + " with " +
                        std::to_string(ShownFrames()) + " frames");
  return failures;
}

// Step 10: another layout through the change-layout dialog, then back;
// Escape closes the dialog without a change.
int CFirstStart::Layout()
{
  Step("step 10: the change-layout dialog");
  Tab* tab = m_window->tabs()->at(0);
  const int original = tab->layoutType();
  const int frames = ShownFrames();
  const QRectF viewBefore = ItemSceneRect(ModuleView());
  std::printf("step 10: layout %d, %d frames shown\n", original, frames);
  QObject* dialog = OpenLayoutDialog();
  if (!dialog)
    return Fail("step 10: the icon bar's layout button opened no dialog");
  QTest::mouseMove(m_view, QPoint(m_view->width() / 2, m_view->height() - 8));
  QTest::keyClick(m_view, Qt::Key_Escape);
  // Gone, its fading out too: the button opens a hidden dialog again.
  int failures = Check(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 3000),
                       "step 10: Escape did not close the change-layout dialog");
  failures += Check(tab->layoutType() == original, "step 10: Escape changed the layout");
  // Three frames: the fourth frame's modules join a shown one.
  const bool fromThree = original == 1;
  failures += ChooseLayout(fromThree ? "onePlusTwoHorizontalLayoutButton" : "twoPlusOneHorizontalLayoutButton",
                           fromThree ? 5 : 1, 3, "step-10-layout-dialog-three.png");
  QTest::qWait(600);
  m_module = FirstImageView(m_backend);
  m_picture = m_module && ModuleView() ? FindFirstItem(ModuleView(), QStringLiteral("imageryView")) : nullptr;
  const QImage three = Picture("step-10-layout-three.png");
  const QRectF viewThree = m_module && ModuleView() ? ItemSceneRect(ModuleView()) : QRectF();
  std::printf("step 10: the image view %.0f x %.0f at %.0f, %.0f; %.0f x %.0f at %.0f, %.0f in three frames\n",
              viewBefore.width(), viewBefore.height(), viewBefore.x(), viewBefore.y(), viewThree.width(),
              viewThree.height(), viewThree.x(), viewThree.y());
  // Two frames above, one across the whole tab below.
  double widest = 0;
  for (QQuickItem* frame : FindItems(m_view->contentItem(), QStringLiteral("dynamicFrame")))
    if (frame->isVisible())
      widest = std::max(widest, frame->width());
  std::printf("step 10: the widest of the three frames %.0f of the window's %d\n", widest, m_view->width());
  failures += Check(widest > 0.95 * m_view->width(), "step 10: no frame spans the tab in the three-frame layout");
  failures += Check(m_picture && m_picture->isVisible(), "step 10: the image view is not shown in the three frames");
  failures += Check(m_picture && HasDetail(three, PictureRect(m_picture)), "step 10: three frames show no picture");

  const char* back = nullptr;
  switch (original) {
  case 0: back = "singleFrameLayoutButton"; break;
  case 1: back = "twoPlusOneHorizontalLayoutButton"; break;
  case 2: back = "twoByTwoLayoutButton"; break;
  case 3: back = "onePlusTwoVerticalLayoutButton"; break;
  case 4: back = "twoPlusOneVerticalLayoutButton"; break;
  case 5: back = "onePlusTwoHorizontalLayoutButton"; break;
  case 6: back = "twoHorizontalLayoutButton"; break;
  case 7: back = "twoVerticalLayoutButton"; break;
  }
  if (!back)
    return failures + Fail("step 10: the tab's layout " + std::to_string(original) + " has no button");
  failures += ChooseLayout(back, original, frames, "step-10-layout-dialog-back.png");
  QTest::qWait(600);
  m_module = FirstImageView(m_backend);
  m_picture = FindFirstItem(ModuleView(), QStringLiteral("imageryView"));
  const QImage again = Picture("step-10-layout-back.png");
  failures += Check(m_picture && HasDetail(again, PictureRect(m_picture)), "step 10: the picture is gone after the change back");
  return failures;
}

// Step 8: Save Workspace As... from the menu.
int CFirstStart::SaveAndQuit()
{
  Step("step 8: save the workspace");
  // The window as it is saved: what the reopen makes again.
  const long sessionMemory = ResidentKilobytes();
  std::printf("Memory before the save, every module of the session made: %ld kB\n", sessionMemory);
  QFile sessionFigure(m_work + QStringLiteral("/session-memory.txt"));
  if (sessionFigure.open(QIODevice::WriteOnly))
    sessionFigure.write(QByteArray::number(qlonglong(sessionMemory)));
  int failures = 0;
  QQuickItem* menu = FindVisibleItem(Overlay(), QStringLiteral("hamburgerButton"));
  const QString workspace = m_work + QStringLiteral("/session.obxwsp");
  ClickItem(m_view, menu);
  QQuickItem* saveAs = nullptr;
  (void)QTest::qWaitFor([&] { return (saveAs = Shown("saveWorkspaceAsButton")) != nullptr; }, 3000);
  if (!ClickItem(m_view, saveAs))
    return Fail("step 8: the menu has no Save Workspace As...");
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(QUrl::fromLocalFile(workspace).toString()); }, 5000))
    return Fail("step 8: Save Workspace As... showed no dialog");
  if (!QTest::qWaitFor([&] { return QFileInfo(workspace).size() > 0 && !m_backend->workspaceUntitled(); }, 10000))
    return Fail("step 8: the workspace was not saved");
  QTest::qWait(500);
  Picture("step-08-saved.png");
  QFile memory(m_work + QStringLiteral("/first-memory.txt"));
  if (memory.open(QIODevice::WriteOnly))
    memory.write(QByteArray::number(qlonglong(m_startMemory)));

  return failures;
}

// Step 11: Exit with the layout changed since the save: the save-on-close
// dialog lists the workspace; "Save All" writes it, the window goes.
int CFirstStart::CloseAndSave()
{
  Step("step 11: close with unsaved changes, save");
  const QString workspace = m_work + QStringLiteral("/session.obxwsp");
  const QByteArray savedBefore = [&] {
    QFile file(workspace);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  int failures = Check(m_backend->workspaceDirty(), "step 11: the layout's changes left the workspace unchanged");
  // What the reopen must make again: the window as it is closed.
  QFile state(m_work + QStringLiteral("/saved-state.txt"));
  if (!state.open(QIODevice::WriteOnly))
    return Fail("step 11: the saved state cannot be kept");
  const QStringList lines = Describe(m_backend);
  state.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  state.close();
  QFile settings(m_work + QStringLiteral("/saved-settings.txt"));
  if (settings.open(QIODevice::WriteOnly))
    settings.write(QStringLiteral("%1\n%2\n").arg(ColourBarDigits(m_backend)).arg(HotkeyOf(m_backend)).toUtf8());
  settings.close();

  std::printf("step 11: Exit chosen %lld ms into the run\n", static_cast<long long>(m_monitor.Now()));
  const QPointer<QQuickWindow> window = m_view;
  QPointer<QObject> dialog = m_view->property("confirmationComplexSettingsSaveDialog").value<QObject*>();
  QQuickItem* menu = Shown("hamburgerButton");
  ClickItem(m_view, menu);
  QQuickItem* exit = nullptr;
  (void)QTest::qWaitFor([&] { return (exit = Shown("quitCorvixButton")) != nullptr; }, 3000);
  if (!ClickItem(m_view, exit))
    return failures + Fail("step 11: the menu has no Exit");
  (void)QTest::qWaitFor([&] { return !window || !dialog || dialog->property("opened").toBool(); }, 5000);
  if (!window || !dialog || !dialog->property("opened").toBool()) {
    if (window)
      Picture("step-11-no-question.png");
    m_view = window;
    return failures + Fail("step 11: closing the changed workspace did not ask");
  }
  failures += InsideWindow(m_view, dialog, "step 11: the save-on-close dialog");
  QQuickItem* name = FindFirstItem(PopupContent(dialog), QStringLiteral("workspaceName"));
  const QString listed = name ? name->property("text").toString() : QString();
  std::printf("step 11: the dialog lists the workspace \"%s\"\n", qUtf8Printable(listed));
  failures += Check(name && name->isVisible() && listed.contains(QStringLiteral("session")),
                    "step 11: the save-on-close dialog does not list the workspace");
  QQuickItem* keep = FindFirstItem(PopupContent(dialog), QStringLiteral("saveWorkspaceSwitch"));
  failures += Check(keep && keep->isVisible() && keep->property("checked").toBool(),
                    "step 11: the workspace's switch is not on");
  Picture("step-11-save-on-close.png");
  // Escape leaves the question open: it is no popup Escape closes.
  failures += Check(EscapeLeavesOpen(dialog), "step 11: Escape closed the save-on-close question");
  QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
  QQuickItem* saveAll = FindFirstItem(footer, QStringLiteral("saveAllButton"));
  if (!saveAll)
    saveAll = FindFirstItem(PopupContent(dialog), QStringLiteral("saveAllButton"));
  if (!ClickItem(m_view, saveAll))
    return failures + Fail("step 11: the save-on-close dialog has no Save All");
  if (!QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 15000)) {
    if (window)
      window->grabWindow().save(m_folder + QStringLiteral("/step-11-exit-failed.png"), "PNG");
    return failures + Fail("step 11: Save All did not close the window");
  }
  std::printf("step 11: the window gone %lld ms into the run\n", static_cast<long long>(m_monitor.Now()));
  m_view = nullptr;
  QFile file(workspace);
  const QByteArray savedAfter = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  failures += Check(!savedAfter.isEmpty() && savedAfter != savedBefore, "step 11: Save All did not write the workspace");
  return failures;
}

// The program started on one file as each of the session's processes starts
// it: the test application prepared and its script errors collected.
struct CSessionStart
{
  explicit CSessionStart(const QString& file)
    : line("qorapp_session", file), application(line.argc, line.argv())
  {
    PrepareTestApplication(application);
    CollectScriptErrors();
  }
  CStartCommandLine line;
  CorvixApplication application;
};

int CFirstStart::Run(const QString& package)
{
  QElapsedTimer clock;
  clock.start();
  PrepareTestProcess();
  CSessionStart start(package);
  CorvixApplication& application = start.application;
  m_monitor.Resume();
  QElapsedTimer made;
  made.start();
  m_backend = application.createBackend();
  // The root object, its window and the views asked for while it is made
  // come in one turn of the interface thread: the start's first stage.
  std::printf("step 1: the root object and its window made in %lld ms\n", static_cast<long long>(made.elapsed()));
  int failures = m_backend ? Start() : Fail("no root object");
  m_startMemory = ResidentKilobytes();
  std::printf("Memory after the first start: %ld kB\n", m_startMemory);
  if (failures == 0)
    failures += PlaybackAndScrub();
  if (failures == 0)
    failures += Display();
  if (failures == 0)
    failures += Rois();
  if (failures == 0)
    failures += Analysis();
  if (failures == 0)
    failures += Functions();
  // The exports and the save go on after a failed export.
  if (failures == 0) {
    failures += Exports();
    failures += SaveAndQuit();
  }
  if (failures == 0)
    failures += Settings();
  if (failures == 0)
    failures += Layout();
  // The window is closed whatever failed before, so that the reopen runs.
  if (m_view && !m_backend->workspaceUntitled())
    failures += CloseAndSave();
  else if (m_view)
    failures += ExitFromMenu(m_view, m_folder + QStringLiteral("/step-11-exit-failed.png"));
  m_monitor.Pause();
  m_monitor.Report();
  m_monitor.ReportGoal();
  std::printf("The first start's session took %lld ms\n", static_cast<long long>(clock.elapsed()));
  application.releaseBackends();
  failures += ScriptErrorFailures("the first start");
  return failures == 0 ? 0 : 1;
}

// ---- the second start: step 12, on the saved workspace ------------------------

int Reopen(const QString& folder, const QString& work)
{
  QElapsedTimer clock;
  clock.start();
  PrepareTestProcess();
  const QString workspace = work + QStringLiteral("/session.obxwsp");
  CSessionStart start(workspace);
  CorvixApplication& application = start.application;
  CStallMonitor monitor;
  monitor.SetStep("step 12: reopen the workspace");
  monitor.Resume();
  QElapsedTimer made;
  made.start();
  Backend* backend = application.createBackend();
  std::printf("step 12: the root object and its window made in %lld ms\n", static_cast<long long>(made.elapsed()));
  int failures = 0;
  // The workspace progress dialog over the restore: each phase's text and
  // marker as it shows them, then gone by itself, as nothing failed.
  QQuickWindow* shown = backend && backend->windows()->size() > 0 ? backend->windows()->at(0)->windowView() : nullptr;
  QObject* progress = shown ? shown->property("openWorkspaceProgressDialog").value<QObject*>() : nullptr;
  const bool progressShown = QTest::qWaitFor([&] { return progress && progress->property("visible").toBool(); }, 5000);
  failures += progressShown ? 0 : Fail("step 12: the reopen shows no workspace progress dialog");
  std::map<QString, QString> phases;
  bool progressInside = false;
  bool progressPictured = false;
  const char* rows[] = {"workspaceFileRow", "tabsAndLayoutsRow", "filesRow", "analysisModulesRow"};
  const auto readPhases = [&] {
    QQuickItem* content = PopupContent(progress);
    bool done = content != nullptr;
    for (const char* row : rows) {
      QQuickItem* item = FindFirstItem(content, QLatin1String(row));
      QQuickItem* marker = item ? FindFirstItem(item, QStringLiteral("marker")) : nullptr;
      const bool rowDone = marker && marker->property("done").toBool();
      done = done && rowDone;
      if (item)
        phases[QLatin1String(row)] = item->property("text").toString() + (rowDone ? QStringLiteral(" [done]") : QString());
    }
    return done;
  };
  if (progressShown) {
    ShowActive(shown, kWidth, kHeight);
    const bool allDone = QTest::qWaitFor(
        [&] {
          if (!progressPictured && progress->property("opened").toBool()) {
            CTestWork work;
            const QImage picture = shown->grabWindow();
            picture.save(folder + QStringLiteral("/step-12-workspace-progress.png"), "PNG");
            progressPictured = true;
            QQuickItem* frame = PopupContent(progress) ? PopupContent(progress)->parentItem() : nullptr;
            const QRectF r = frame ? ItemSceneRect(frame) : QRectF();
            progressInside = !r.isEmpty() && QRectF(0, 0, shown->width(), shown->height()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(r);
            std::printf("step-12-workspace-progress.png: the dialog at %.0f, %.0f, %.0f x %.0f\n", r.x(), r.y(),
                        r.width(), r.height());
          }
          return (readPhases() && progressPictured) || !progress->property("visible").toBool();
        },
        30000);
    for (const auto& phase : phases)
      std::printf("step 12: progress %s: \"%s\"\n", qUtf8Printable(phase.first), qUtf8Printable(phase.second));
    failures += allDone && phases.size() == std::size(rows) ? 0 : Fail("step 12: the progress dialog does not show its phases");
    failures += progressPictured && progressInside ? 0 : Fail("step 12: the progress dialog is not seen inside the window");
    failures += phases[QStringLiteral("filesRow")].contains(QStringLiteral("(1 / 1)"))
                    ? 0
                    : Fail("step 12: the progress dialog does not count the recording");
    failures += QTest::qWaitFor([&] { return !progress->property("visible").toBool(); }, 10000)
                    ? 0
                    : Fail("step 12: the progress dialog stays after a restore without errors");
  }
  // The settings saved in step 9 hold in the new process.
  QFile savedSettings(work + QStringLiteral("/saved-settings.txt"));
  const QStringList settingsBefore =
      savedSettings.open(QIODevice::ReadOnly) ? QString::fromUtf8(savedSettings.readAll()).split(QLatin1Char('\n')) : QStringList();
  std::printf("step 12: colour bar digits %d, the step hotkey %s; saved %s, %s\n", ColourBarDigits(backend),
              qUtf8Printable(HotkeyOf(backend)), qUtf8Printable(settingsBefore.value(0)), qUtf8Printable(settingsBefore.value(1)));
  failures += settingsBefore.value(0) == QString::number(ColourBarDigits(backend)) &&
                      settingsBefore.value(1) == HotkeyOf(backend) &&
                      backend->appSettingsModel()->saveWorkspaceWhenClosing() == AppSettingsModel::ASK_TO_SAVE_WORKSPACE
                  ? 0
                  : Fail("step 12: the settings saved in step 9 did not hold");
  ImageryViewModuleModel* view = backend ? WaitForPicture(backend) : nullptr;
  std::printf("step 12: the first picture %lld ms into the run\n", static_cast<long long>(monitor.Now()));
  if (!view) {
    application.releaseBackends();
    return Fail("step 12: the workspace shows no picture");
  }
  const QString log = backend->workspace()->progressModel()->errorLog();
  failures += log.isEmpty() ? 0 : Fail("step 12: the open reported: " + log.toStdString());
  QQuickWindow* window = backend->windows()->at(0)->windowView();
  ShowActive(window, kWidth, kHeight);
  // Every module's view made, the plot's curves built again.
  Tab* tab = backend->windows()->at(0)->tabs()->at(0);
  (void)QTest::qWaitFor(
      [&] {
        for (int f = 0; f < tab->frames()->size(); ++f)
          if (!tab->frames()->at(f)->selectedModule() || !tab->frames()->at(f)->selectedModule()->view())
            return false;
        return true;
      },
      20000);
  QTest::qWait(2500);
  monitor.Pause();
  const long memory = ResidentKilobytes();
  const QImage shot = window->grabWindow();
  shot.save(folder + QStringLiteral("/step-12-reopened.png"), "PNG");
  std::printf("step-12-reopened.png: %d x %d\n", shot.width(), shot.height());

  QFile saved(work + QStringLiteral("/saved-state.txt"));
  saved.open(QIODevice::ReadOnly);
  const QStringList before = QString::fromUtf8(saved.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList after = Describe(backend);
  for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
    const QString a = before.value(i);
    const QString b = after.value(i);
    if (a != b)
      failures += Fail("step 12: saved \"" + a.toStdString() + "\", reopened \"" + b.toStdString() + "\"");
  }
  std::printf("step 12: %lld facts of the saved workspace compared\n", static_cast<long long>(before.size()));
  // The function computes again on the reopened ROIs, the histogram and the
  // line profile fill again.
  ObjectListModel* rois = view->documentModel()->rois()->rois();
  RoiModel* renamed = nullptr;
  RoiModel* rectangle = nullptr;
  for (int i = 0; i < rois->size(); ++i) {
    auto* roi = qobject_cast<RoiModel*>(rois->at(i));
    if (roi && roi->name() == kRenamed)
      renamed = roi;
    else if (roi && roi->type() == RoiModel::RECT && !rectangle)
      rectangle = roi;
  }
  const QList<qor::ir::MeasurementFunctionModel*> functions =
      backend->corvixModel()->measurementFunctions()->functions();
  qor::ir::MeasurementFunctionModel* function = functions.isEmpty() ? nullptr : functions.front();
  const auto agrees = [&] {
    return function && renamed && rectangle && function->hasValue() &&
           std::abs(function->doubleValue() - (rectangle->mean() - renamed->mean())) <=
               1e-9 * std::max(1.0, std::abs(function->doubleValue()));
  };
  failures += QTest::qWaitFor(agrees, 10000) ? 0 : Fail("step 12: the reopened function is not the means' difference");
  if (function && renamed && rectangle)
    std::printf("step 12: the reopened function %.9g, the means' difference %.9g\n", function->doubleValue(),
                rectangle->mean() - renamed->mean());
  bool histogramFilled = false;
  bool profileFilled = false;
  for (int f = 0; f < tab->frames()->size(); ++f)
    for (int m = 0; m < tab->frames()->at(f)->modules()->size(); ++m) {
      Module* module = tab->frames()->at(f)->modules()->at(m);
      if (auto* histogram = qobject_cast<HistogramModuleModel*>(module))
        histogramFilled = QTest::qWaitFor(
            [&] {
              const QList<qor::ir::HistogramItemModel*> items = histogram->histogramModel()->plotItems();
              return !items.isEmpty() && std::all_of(items.begin(), items.end(), [&](auto* item) {
                return item->countList().size() == histogram->histogramModel()->numClasses();
              });
            },
            10000);
      if (auto* profile = qobject_cast<LineProfilePlotModuleModel*>(module))
        profileFilled = QTest::qWaitFor(
            [&] {
              const QList<qor::ir::LineProfileItemModel*> items = profile->lineProfileModel()->plotItems();
              return items.size() == 1 && items.front()->values()->size() >= 2;
            },
            10000);
    }
  failures += histogramFilled ? 0 : Fail("step 12: the reopened histogram is not filled");
  failures += profileFilled ? 0 : Fail("step 12: the reopened line profile is not filled");
  QQuickItem* picture = FindFirstItem(view->view(), QStringLiteral("imageryView"));
  failures += picture && HasDetail(shot, PictureRect(picture))
                  ? 0
                  : Fail("step-12-reopened.png: the image view shows no picture");
  QFile first(work + QStringLiteral("/first-memory.txt"));
  first.open(QIODevice::ReadOnly);
  const long startMemory = first.readAll().toLong();
  const double grown = startMemory > 0 ? double(memory) / double(startMemory) : 0.0;
  std::printf("Memory after reopening: %ld kB against %ld kB after the first start (%.2f times)\n", memory,
              startMemory, grown);
  QFile sessionFigure(work + QStringLiteral("/session-memory.txt"));
  const long sessionMemory = sessionFigure.open(QIODevice::ReadOnly) ? sessionFigure.readAll().toLong() : 0;
  std::printf("Memory after reopening against the first start's before its save, the same modules made: %.2f times\n",
              sessionMemory > 0 ? double(memory) / double(sessionMemory) : 0.0);
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
  std::printf("Goal: memory after reopening at most 1.1 times the first start: read on the release build "
              "(this build's %.2f holds the sanitizer's quarantine)\n",
              grown);
#else
  std::printf("Goal: memory after reopening at most 1.1 times the first start: %.2f: %s\n", grown,
              grown > 0 && grown <= 1.1 ? "met" : "NOT met");
#endif
  // Neither the play state nor the frame is kept in a workspace: the
  // recording opens as any recording does, playing forwards, at a frame of
  // the play range it was saved with.
  qor::ir::FilePlayerModel* player = view->documentModel()->filePlayer();
  const bool playing = QTest::qWaitFor([&] { return player->playSpeed() == 1; }, 3000);
  std::printf("step 12: the reopened recording plays at speed %d, frame %u of the range %u to %u\n",
              player->playSpeed(), player->frameNumber(), player->boundStart(), player->boundEnd());
  failures += playing ? 0 : Fail("step 12: the reopened recording does not play as an opened one does");
  failures += player->frameNumber() >= player->boundStart() && player->frameNumber() <= player->boundEnd()
                  ? 0
                  : Fail("step 12: the reopened recording shows a frame outside its play range");
  monitor.Report();
  std::printf("The reopening took %lld ms\n", static_cast<long long>(clock.elapsed()));
  // The user ends the player again from its menu.
  failures += ExitFromMenu(window, folder + QStringLiteral("/step-12-reopened-exit-failed.png"));
  application.releaseBackends();
  failures += ScriptErrorFailures("the second start");
  return failures == 0 ? 0 : 1;
}

// ---- the third start: step 13, a fused pair aligned by its wizards ----------

// The wizard window's item of that name, shown.
QQuickItem* WizardItem(QQuickWindow* wizard, const char* name)
{
  return wizard ? FindVisibleItem(wizard->contentItem(), QLatin1String(name)) : nullptr;
}

// The alignment question shown over the window, answered by the click of
// its confirm button; whether it was there to answer.
bool ConfirmQuestion(QQuickWindow* view, const QString& confirm)
{
  QObject* question = view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
  if (!question || !QTest::qWaitFor([&] { return question->property("opened").toBool(); }, 10000))
    return false;
  QQuickItem* footer = question->property("footer").value<QQuickItem*>();
  QQuickItem* button = ItemWithText(footer ? footer : PopupContent(question), confirm);
  return ClickItem(view, button) && QTest::qWaitFor([&] { return !question->property("visible").toBool(); }, 3000);
}

// The wizard's picture, written beside the window's.
QImage WizardPicture(const QString& folder, QQuickWindow* wizard, const char* name)
{
  wizard->requestUpdate();
  QTest::qWait(400);
  const QImage image = wizard->grabWindow();
  image.save(folder + QLatin1Char('/') + QLatin1String(name), "PNG");
  std::printf("%s: %d x %d\n", name, image.width(), image.height());
  return image;
}

int Check0(bool ok, const std::string& message)
{
  return ok ? 0 : Fail(message);
}

// The generated pair's infrared frames are 32 x 24.
constexpr QSize kPairInfrared(32, 24);

// Points of the visible picture a little inside and outside the bright
// block's right and lower edges, as dark and bright pairs: the edges lie
// between pixels 23 and 24 (the column) and 19 and 20 (the row).
struct SEdgeSample
{
  QPointF dark;
  QPointF bright;
};
std::vector<SEdgeSample> EdgeSamples()
{
  const double column = ImageViewTestSupport::kEdgeColumn;
  const double row = ImageViewTestSupport::kEdgeRow;
  std::vector<SEdgeSample> samples;
  for (double y : {6.0, 10.0, 14.0})
    samples.push_back({{column + 2, y}, {column - 3, y}});
  for (double x : {8.0, 13.0, 18.0})
    samples.push_back({{x, row + 2}, {x, row - 3}});
  return samples;
}

// The affine map of the visible picture onto the infrared one that three
// point pairs give: a point's weights against the visible triangle carried
// over to the infrared one.
QPointF ThroughPairs(const QList<QPointF>& visible, const QList<QPointF>& infrared, QPointF p)
{
  const auto cross = [](QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); };
  const QPointF e1 = visible[1] - visible[0], e2 = visible[2] - visible[0], d = p - visible[0];
  const double det = cross(e1, e2);
  const double a = cross(d, e2) / det, b = cross(e1, d) / det;
  return infrared[0] + a * (infrared[1] - infrared[0]) + b * (infrared[2] - infrared[0]);
}

// The visible frame a blended pair picture shows at each edge sample: the
// contrast across the edge is the visible picture's alone (the infrared
// ground is flat there and cancels), bright block minus that frame's grey,
// weighted by the visible share of the blend. -1 where a sample's two
// points do not lie on either side of an edge. `place` gives a visible
// point's place in the composed picture, `pixel` that pixel's grey in the
// image read.
QList<int> FramesAtEdges(double blend, const std::function<QPointF(QPointF)>& place,
                         const std::function<int(QPoint)>& pixel)
{
  QList<int> frames;
  for (const SEdgeSample& sample : EdgeSamples()) {
    const QPointF dark = place(sample.dark), bright = place(sample.bright);
    const int d = pixel(QPoint(qRound(dark.x()), qRound(dark.y())));
    const int b = pixel(QPoint(qRound(bright.x()), qRound(bright.y())));
    const double grey = ImageViewTestSupport::kBrightGrey - (b - d) / (1.0 - blend);
    const int frame = qRound((grey - 20) / 20);
    frames.push_back(d < 0 || b < 0 || frame < 0 || frame > 11 ? -1 : frame);
  }
  return frames;
}

QString FrameList(const QList<int>& frames)
{
  QStringList texts;
  for (int frame : frames)
    texts.push_back(QString::number(frame));
  return texts.join(QLatin1Char(' '));
}

// The frames a grab of the window shows at the edges, the composed picture
// fitted into the image view's item.
QList<int> FramesOnScreen(const QImage& shot, QQuickItem* picture, QSize composed, double blend,
                          const std::function<QPointF(QPointF)>& place)
{
  CTestWork work;
  return FramesAtEdges(blend, place, [&](QPoint p) {
    const QPoint at = ImageToScene(picture, composed, QPointF(p) + QPointF(0.5, 0.5));
    return shot.rect().contains(at) ? qGray(shot.pixel(at)) : -1;
  });
}

// The same read from the document's own picture.
QList<int> FramesInPicture(const QImage& image, double blend, const std::function<QPointF(QPointF)>& place)
{
  return FramesAtEdges(blend, place,
                       [&](QPoint p) { return image.rect().contains(p) ? qGray(image.pixel(p)) : -1; });
}

// Whether every edge sample shows that frame; printed.
int CheckFrames(const QList<int>& frames, int expected, const std::string& what)
{
  std::printf("%s: the visible frame at the edges %s (expected %d)\n", what.c_str(), qUtf8Printable(FrameList(frames)),
              expected);
  const bool all = !frames.isEmpty() && std::all_of(frames.begin(), frames.end(), [&](int f) { return f == expected; });
  return all ? 0 : Fail(what + ": the visible picture's edges are not where they belong, or show another frame");
}

// Step 13, a process of its own so that the saved workspace of steps 1-12
// stays as it was: a pair opened through the open dialog, its images
// aligned by the wizard with two point pairs dragged, its time by the
// time wizard; the fused picture follows each.
int PairStep(const QString& folder, const QString& package)
{
  QElapsedTimer clock;
  clock.start();
  PrepareTestProcess();
  ImageViewTestSupport support;
  // A visible recording two frames late, each of its frames its own grey
  // around a bright block whose edges show where the visible picture lies.
  const QVariantMap urls = support.writeEdgedPairRecording(QStringLiteral("session-pair"), 6, 8, 2);
  const QString pair = urls.value(QStringLiteral("ir")).toString();
  if (pair.isEmpty())
    return Fail("step 13: no pair written");
  CSessionStart start(package);
  CorvixApplication& application = start.application;
  CStallMonitor monitor;
  monitor.SetStep("the third start");
  monitor.Resume();
  Backend* backend = application.createBackend();
  ImageryViewModuleModel* first = backend ? WaitForPicture(backend) : nullptr;
  if (!first) {
    application.releaseBackends();
    return Fail("step 13: the sample shows no picture");
  }
  WindowModel* windowModel = backend->windows()->at(0);
  QQuickWindow* view = windowModel->windowView();
  ShowActive(view, kWidth, kHeight);
  QTest::qWait(500);
  int failures = 0;
  const auto picture = [&](const char* name) {
    // The pointer off the pictures, so that no hover label covers them.
    QTest::mouseMove(view, QPoint(view->width() / 2, view->height() - 8));
    monitor.Pause();
    QTest::qWait(250);
    const QImage image = Grab(view);
    image.save(folder + QLatin1Char('/') + QLatin1String(name), "PNG");
    std::printf("%s: %d x %d\n", name, image.width(), image.height());
    monitor.Resume();
    return image;
  };

  // The pair's container through the menu's open dialog, placed right of
  // the sample's view.
  std::printf("---- step 13: open a pair, align its images and its time\n");
  monitor.SetStep("step 13: a pair opened and aligned");
  // One click opens the menu, also while the start's progress dialog
  // still fades out.
  QQuickItem* openFile = nullptr;
  ClickItem(view, FindVisibleItem(view->contentItem(), QStringLiteral("hamburgerButton")));
  (void)QTest::qWaitFor(
      [&] { return (openFile = FindVisibleItem(view->contentItem(), QStringLiteral("openFileButton"))) != nullptr; },
      3000);
  if (!ClickItem(view, openFile) ||
      !QTest::qWaitFor([&] { return AcceptShownFileDialog(pair); }, 5000)) {
    picture("step-13-open-failed.png");
    std::printf("step 13: the menu's open row %s\n", openFile ? "clicked" : "not found");
    application.releaseBackends();
    return Fail("step 13: the menu's Open File... showed no open dialog");
  }
  if (QTest::qWaitFor([&] { return backend->newModuleIsWaiting(); }, 5000)) {
    QTest::qWait(400);
    if (!ClickItem(view, FindVisibleItem(FrameViewOf(view, first), QStringLiteral("placeModuleAsNewOnRightButton"))))
      failures += Fail("step 13: the frame offers no place for the pair");
  }
  ImageryViewModuleModel* module = nullptr;
  DocumentModel* document = nullptr;
  const bool opened = QTest::qWaitFor(
      [&] {
        Tab* tab = windowModel->tabs()->at(windowModel->selectedTabIndex());
        for (int f = 0; tab && f < tab->frames()->size(); ++f)
          if (auto* shown = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(f)->selectedModule()))
            if (shown->documentModel() && shown->documentModel()->isDual() && shown->view() &&
                shown->documentModel()->filePlayer()->opened() && !shown->documentModel()->image().isNull()) {
              module = shown;
              document = shown->documentModel();
            }
        return module != nullptr;
      },
      30000);
  if (!opened) {
    picture("step-13-pair-failed.png");
    application.releaseBackends();
    return failures + Fail("step 13: the pair shows no picture");
  }
  QQuickItem* pairPicture = FindFirstItem(module->view(), QStringLiteral("imageryView"));
  // The pair asks to be aligned; declined here, so that the picture is held
  // still first and the fusion tools open the wizard.
  failures += Check0(ConfirmQuestion(view, QStringLiteral("Don't Align")), "step 13: the pair did not ask to be aligned");
  if (!ClickItem(view, FindFirstItem(module->view(), QStringLiteral("stopButton"))) ||
      !QTest::qWaitFor([&] { return document->filePlayer()->playSpeed() == 0; }, 3000))
    failures += Fail("step 13: the pair's stop button did not stop it");
  QTest::qWait(600);
  picture("step-13-pair-opened.png");
  const uint opening = document->filePlayer()->frameNumber();

  // The fused picture as the pair opens, unaligned: "Blend" chosen in the
  // image enhancement, the visible picture laid over the whole infrared one
  // frame for frame.
  qor::ir::ImageEnhancementModel* enhancement = document->imageEnhancement();
  QQuickItem* enhancementButton = FindVisibleItem(module->view(), QStringLiteral("ImageEnhancementButton"));
  ClickItem(view, enhancementButton);
  QObject* enhancementPopup = nullptr;
  (void)QTest::qWaitFor(
      [&] { return (enhancementPopup = PopupIn(module->view(), "imageEnhancementPopup")) && WaitOpened(enhancementPopup, true, 0); },
      4000);
  if (!enhancementPopup)
    failures += Fail("step 13: the image enhancement did not open");
  else {
    failures += InsideWindow(view, enhancementPopup, "step 13: the image enhancement");
    failures += Check0(ChooseText(view, FindVisibleItem(PopupContent(enhancementPopup), QStringLiteral("fusionModeCombo")),
                                  QStringLiteral("Blend")),
                       "step 13: the image enhancement offers no blend");
    QTest::keyClick(view, Qt::Key_Escape);
    failures += Check0(WaitOpened(enhancementPopup, false), "step 13: Escape did not close the image enhancement");
  }
  const QSize visibleSize(64, 48);
  failures += Check0(QTest::qWaitFor([&] { return document->image().size() == visibleSize; }, 5000),
                     "step 13: the blended pair is not composed at the visible picture's size");
  QTest::qWait(400);
  const QImage before = picture("step-13-pair-blended.png");
  const auto unaligned = [](QPointF p) { return p; };
  failures += CheckFrames(FramesOnScreen(before, pairPicture, visibleSize, enhancement->quvoFusionBlend(), unaligned),
                          int(opening), "step-13-pair-blended.png");

  // The fusion button, "Perform Image Alignment".
  QObject* tools = PopupIn(module->view(), "blixActionsPopup");
  QObject* alignment = document->property("alignment").value<QObject*>();
  QQuickItem* row = FindFirstItem(module->view(), QStringLiteral("perceptionButtonsRowLayout"));
  QQuickItem* fusion = nullptr;
  for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>())
    if (child->property("hasStaticBlixVisibleFile").isValid() && child->isVisible())
      fusion = child;
  if (!ClickItem(view, fusion) || !WaitOpened(tools))
    failures += Fail("step 13: the fusion button did not open the fusion tools");
  QTest::qWait(200);
  failures += InsideWindow(view, tools, "step 13: the fusion tools");
  picture("step-13-fusion-tools.png");
  if (!ClickItem(view, FindFirstItem(PopupContent(tools), QStringLiteral("imageAlignmentButton"))))
    failures += Fail("step 13: the fusion tools have no image alignment row");
  // A wizard of the fusion tools is ready once its window shows and its
  // model has started and is idle.
  const auto shownWizard = [&](const char* window, QObject* model) {
    QQuickWindow* shown = nullptr;
    const bool ready = QTest::qWaitFor(
        [&] {
          shown = qobject_cast<QQuickWindow*>(tools->property(window).value<QObject*>());
          return shown && shown->isExposed() && model->property("started").toBool() && !model->property("busy").toBool();
        },
        20000);
    return ready ? shown : nullptr;
  };
  QQuickWindow* wizard = shownWizard("imageAlignmentWindow", alignment);
  if (!wizard) {
    application.releaseBackends();
    return failures + Fail("step 13: no image alignment window");
  }
  const auto idle = [&] { return QTest::qWaitFor([&] { return !alignment->property("busy").toBool(); }, 20000); };
  WizardPicture(folder, wizard, "step-13-image-alignment-method.png");
  ClickItem(wizard, WizardItem(wizard, "nextFinishButton"));
  failures += QTest::qWaitFor([&] { return alignment->property("step").toInt() == 3 && alignment->property("hasAlignment").toBool(); }, 20000) && idle()
                  ? 0
                  : Fail("step 13: Next did not reach the points page");
  // Two point pairs moved with the mouse: the first two points on each
  // picture dragged a little way.
  for (const char* name : {"irImageView", "visibleImageView"}) {
    const char* property = name[0] == 'i' ? "irPoints" : "visiblePoints";
    QQuickItem* pane = WizardItem(wizard, name);
    for (int p = 0; p < 2 && pane; ++p) {
      const QList<QPointF> points = alignment->property(property).value<QList<QPointF>>();
      if (points.size() <= p)
        break;
      QPointF at;
      QMetaObject::invokeMethod(pane, "mapFromSource", Q_RETURN_ARG(QPointF, at), Q_ARG(QPointF, points.at(p)));
      const QPoint from = pane->mapToScene(at).toPoint();
      // Unlike ways on the two pictures, so that the visible picture is
      // laid elsewhere than where it lay.
      Drag(wizard, from, from + (name[0] == 'i' ? QPoint(30, 20) : QPoint(-10, -6)), 6);
      failures += QTest::qWaitFor([&] { return alignment->property(property).value<QList<QPointF>>().value(p) != points.at(p); }, 5000) && idle()
                      ? 0
                      : Fail(std::string("step 13: a drag did not move a point on ") + name);
    }
  }
  WizardPicture(folder, wizard, "step-13-image-alignment-points.png");
  const QList<QPointF> irPoints = alignment->property("irPoints").value<QList<QPointF>>();
  const QList<QPointF> visiblePoints = alignment->property("visiblePoints").value<QList<QPointF>>();
  for (int p = 0; p < irPoints.size() && p < visiblePoints.size(); ++p)
    std::printf("step 13: point pair %d: infrared %.2f, %.2f, visible %.2f, %.2f\n", p, irPoints[p].x(), irPoints[p].y(),
                visiblePoints[p].x(), visiblePoints[p].y());
  ClickItem(wizard, WizardItem(wizard, "nextFinishButton"));
  failures += QTest::qWaitFor([&] { return alignment->property("step").toInt() == 5 && alignment->property("canFinish").toBool(); }, 20000) && idle()
                  ? 0
                  : Fail("step 13: Next did not reach the preview page");
  WizardPicture(folder, wizard, "step-13-image-alignment-preview.png");
  ClickItem(wizard, WizardItem(wizard, "nextFinishButton"));
  failures += QTest::qWaitFor([&] { return !wizard->isVisible() && document->property("hasImageAlign").toBool(); }, 20000)
                  ? 0
                  : Fail("step 13: Finish did not store the image alignment");
  // The time question that follows waits while the picture is judged.
  failures += Check0(ConfirmQuestion(view, QStringLiteral("Don't Align")), "step 13: the time alignment was not offered");
  // One frame back with the scrub bar's button: the frame both pictures
  // below are judged on.
  const auto stepTo = [&](const char* button, uint frame) {
    ClickItem(view, FindFirstItem(module->view(), QLatin1String(button)));
    return QTest::qWaitFor([&] { return document->filePlayer()->frameNumber() == frame; }, 5000);
  };
  const uint shown = document->filePlayer()->frameNumber();
  const uint judged = shown > 0 ? shown - 1 : shown + 1;
  failures += Check0(stepTo(shown > 0 ? "goToPreviousFrameButton" : "goToNextFrameButton", judged),
                     "step 13: the pair did not step to the frame judged");
  QTest::qWait(800);
  const QImage aligned = picture("step-13-images-aligned.png");
  const QRect rect = PictureRect(pairPicture);
  std::printf("step-13-images-aligned.png: %.1f %% of the pair's picture changed\n", 100 * ChangedShare(before, aligned, rect));
  failures += Check0(ChangedShare(before, aligned, rect) > 0.01, "step-13-images-aligned.png: the fused picture did not follow the image alignment");
  // The aligned picture is the infrared one enlarged (the wizard's preview
  // scale); each visible point lies where the three point pairs carry it.
  const QSize composed = document->image().size();
  const double scale = double(composed.width()) / kPairInfrared.width();
  const bool threePairs = irPoints.size() == 3 && visiblePoints.size() == 3;
  failures += Check0(threePairs, "step 13: the wizard did not align by three point pairs");
  const auto alignedPlace = [&](QPointF p) {
    return threePairs ? scale * ThroughPairs(visiblePoints, irPoints, p) : p;
  };
  double moved = 0;
  for (const SEdgeSample& sample : EdgeSamples())
    moved = std::max(moved, QLineF(alignedPlace(sample.dark), sample.dark).length());
  std::printf("step 13: the aligned picture %d x %d; the edges move up to %.1f pixels\n", composed.width(),
              composed.height(), moved);
  // Less than that would leave the points on their sides unaligned too.
  failures += Check0(moved >= 4, "step 13: the dragged points barely move the visible picture");
  failures += CheckFrames(FramesOnScreen(aligned, pairPicture, composed, enhancement->quvoFusionBlend(), alignedPlace),
                          int(judged), "step-13-images-aligned.png");

  // Then the time: "Perform Time Alignment", the visible pane stepped until its frame
  // matches, "Set Offset", Finish.
  QObject* timeAlignment = document->property("timeAlignment").value<QObject*>();
  if (!ClickItem(view, fusion) || !WaitOpened(tools) ||
      !ClickItem(view, FindFirstItem(PopupContent(tools), QStringLiteral("timeAlignmentButton"))))
    failures += Fail("step 13: the fusion tools did not open the time alignment");
  QQuickWindow* timeWizard = shownWizard("timeAlignmentWindow", timeAlignment);
  if (!timeWizard) {
    application.releaseBackends();
    return failures + Fail("step 13: no time alignment window");
  }
  ClickItem(timeWizard, WizardItem(timeWizard, "frameSyncRadioButton"));
  ClickItem(timeWizard, WizardItem(timeWizard, "nextButton"));
  failures += Check0(QTest::qWaitFor([&] { return WizardItem(timeWizard, "adjustConfirmOffsetForm") != nullptr; }, 5000),
                     "step 13: Next did not reach the offset page");
  QQuickItem* stepRow = WizardItem(timeWizard, "visStepRow");
  QQuickItem* forward = stepRow ? FindVisibleItem(stepRow, QStringLiteral("stepForwardButton")) : nullptr;
  // The visible recording is two frames late: stepped twice, its frame
  // shows the moment of the infrared one.
  for (int i = 0; i < 2; ++i) {
    const int was = timeAlignment->property("visFrameNumber").toInt();
    ClickItem(timeWizard, forward);
    failures += Check0(QTest::qWaitFor([&] { return timeAlignment->property("visFrameNumber").toInt() == was + 1; }, 3000),
                       "step 13: the visible pane did not step");
  }
  QTest::qWait(500);
  ClickItem(timeWizard, WizardItem(timeWizard, "setOffsetButton"));
  QQuickItem* offset = WizardItem(timeWizard, "tlFrameOffsetText");
  failures += Check0(QTest::qWaitFor([&] { return timeAlignment->property("tlFrameOffsetValid").toBool(); }, 5000),
                     "step 13: Set Offset gave no offset");
  std::printf("step 13: the offset \"%s\"\n", offset ? qUtf8Printable(offset->property("text").toString()) : "");
  WizardPicture(folder, timeWizard, "step-13-time-alignment-offset.png");
  ClickItem(timeWizard, WizardItem(timeWizard, "finishButton"));
  failures += Check0(QTest::qWaitFor([&] { return !timeWizard->isVisible() && document->property("hasTimeAlign").toBool(); }, 10000),
                     "step 13: Finish did not store the time offset");
  // The held picture shows the stored offset at once: infrared frame k now
  // with visible frame k + 2.
  const int offsetFrame = int(judged) + 2;
  const double blend = enhancement->quvoFusionBlend();
  const bool redrawn = QTest::qWaitFor(
      [&] {
        const QList<int> frames = FramesInPicture(document->image(), blend, alignedPlace);
        return std::all_of(frames.begin(), frames.end(), [&](int f) { return f == offsetFrame; });
      },
      5000);
  QTest::qWait(400);
  const QImage held = picture("step-13-time-aligned-held.png");
  failures += Check0(redrawn, "step 13: the held pair picture did not take the stored time offset");
  failures += CheckFrames(FramesOnScreen(held, pairPicture, composed, blend, alignedPlace), offsetFrame,
                          "step-13-time-aligned-held.png");
  // The judged frame again, shown with the offset.
  if (document->filePlayer()->frameNumber() == judged)
    failures += Check0(stepTo("goToNextFrameButton", judged + 1), "step 13: the pair did not step on");
  failures += Check0(stepTo("goToPreviousFrameButton", judged), "step 13: the pair did not step back to its frame");
  QTest::qWait(800);
  const QImage timed = picture("step-13-time-aligned.png");
  std::printf("step-13-time-aligned.png: %.1f %% of the pair's picture changed\n", 100 * ChangedShare(aligned, timed, rect, 2));
  failures += Check0(ChangedShare(aligned, timed, rect, 2) > 0.3, "step-13-time-aligned.png: the fused picture did not follow the time offset");
  failures += CheckFrames(FramesOnScreen(timed, pairPicture, composed, blend, alignedPlace), offsetFrame,
                          "step-13-time-aligned.png");

  monitor.Pause();
  monitor.Report();
  monitor.ReportGoal();
  std::printf("The third start took %lld ms\n", static_cast<long long>(clock.elapsed()));
  // Exit: the question about the changed workspace answered "Save None".
  QPointer<QObject> question = view->property("confirmationComplexSettingsSaveDialog").value<QObject*>();
  const QPointer<QQuickWindow> window = view;
  QQuickItem* menu = FindVisibleItem(view->contentItem(), QStringLiteral("hamburgerButton"));
  ClickItem(view, menu);
  QQuickItem* exit = nullptr;
  (void)QTest::qWaitFor([&] { return (exit = FindVisibleItem(view->contentItem(), QStringLiteral("quitCorvixButton"))) != nullptr; }, 3000);
  ClickItem(view, exit);
  (void)QTest::qWaitFor([&] { return !window || !window->isVisible() || (question && question->property("opened").toBool()); }, 5000);
  if (window && question && question->property("opened").toBool()) {
    QQuickItem* footer = question->property("footer").value<QQuickItem*>();
    QQuickItem* none = FindFirstItem(footer, QStringLiteral("saveNoneButton"));
    ClickItem(view, none ? none : FindFirstItem(PopupContent(question), QStringLiteral("saveNoneButton")));
  }
  failures += Check0(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 15000), "step 13: Exit did not close the window");
  application.releaseBackends();
  failures += ScriptErrorFailures("the third start");
  return failures == 0 ? 0 : 1;
}

// ---- the fourth start: step 14, the user calibration window ------------------

// What the calibration editor of the window holds, read only: its model's
// rows of calibration points, presets, whether it holds a calibration and
// unsaved edits.
struct SCalibrationState
{
  int rows = -1;
  int presets = -1;
  bool hasCal = false;
  bool dirty = false;
};

QObject* CalibrationModelOf(QQuickWindow* window)
{
  QObject* editor = window ? window->property("userCalConfigItem").value<QObject*>() : nullptr;
  return editor ? editor->property("model").value<QObject*>() : nullptr;
}

SCalibrationState CalibrationState(QQuickWindow* window)
{
  SCalibrationState state;
  if (QObject* model = CalibrationModelOf(window)) {
    auto* rows = model->property("rows").value<ObjectListModel*>();
    state.rows = rows ? rows->size() : -1;
    state.presets = model->property("numPages").toInt();
    state.hasCal = model->property("hasCal").toBool();
    state.dirty = model->property("dirty").toBool();
  }
  return state;
}

// A number typed into a field of the editor as a user does: a click into
// it, everything selected, the digits, Tab to finish the edit.
bool TypeIntoField(QQuickWindow* window, QQuickItem* field, const QString& digits)
{
  if (!ClickItem(window, field) || !QTest::qWaitFor([field] { return field->hasActiveFocus(); }, 2000))
    return false;
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  TypeText(window, digits);
  QTest::keyClick(window, Qt::Key_Tab);
  QTest::qWait(100);
  return true;
}

// Step 14, a process of its own: the stand-in camera's image view, its
// correction and calibration menu, "Perform New Calibration...", a point
// added in the calibration window's editor and cancelled (nothing
// changes), then again and applied.
int CalibrationStep(const QString& folder, const QString& package)
{
  QElapsedTimer clock;
  clock.start();
  PrepareTestProcess();
  ImageViewTestSupport support;
  CSessionStart start(package);
  CorvixApplication& application = start.application;
  CStallMonitor monitor;
  monitor.SetStep("the fourth start");
  monitor.Resume();
  Backend* backend = application.createBackend();
  if (!backend || !WaitForPicture(backend)) {
    application.releaseBackends();
    return Fail("step 14: the sample shows no picture");
  }
  QQuickWindow* view = backend->windows()->at(0)->windowView();
  ShowActive(view, kWidth, kHeight);
  QTest::qWait(500);
  int failures = 0;
  const auto picture = [&](QQuickWindow* window, const char* name) {
    monitor.Pause();
    QTest::qWait(250);
    window->requestUpdate();
    QTest::qWait(150);
    const QImage image = window->grabWindow();
    image.save(folder + QLatin1Char('/') + QLatin1String(name), "PNG");
    std::printf("%s: %d x %d\n", name, image.width(), image.height());
    monitor.Resume();
    return image;
  };
  std::printf("---- step 14: the user calibration window of a camera's image view\n");
  monitor.SetStep("step 14: the stand-in camera switched on (set-up)");

  // The one step no user takes: cameras are not part of this program, so
  // the tests' stand-in camera is switched on here, as the camera stack
  // would make a connected camera's document and image view: its still
  // scene is the generated sample's (values, units and calibration read
  // from it, its frames held), its presets as a camera reports them.
  // Everything after it is done by clicks and keys.
  ImageryViewModuleModel* module = support.addCameraView(backend, true, false, QStringLiteral("Stand-in camera"));
  auto* document = module ? qobject_cast<LiveDocumentStandIn*>(module->documentModel()) : nullptr;
  if (!document) {
    application.releaseBackends();
    return Fail("step 14: no stand-in camera view");
  }
  // A copy under a name of its own: the camera's scene is not the file
  // the window already shows.
  QTemporaryDir sceneFolder;
  const QString scene = sceneFolder.filePath(QStringLiteral("stand-in-scene.obx"));
  if (!QFile::copy(package, scene)) {
    application.releaseBackends();
    return Fail("step 14: no copy of the sample for the stand-in camera's scene");
  }
  document->filePlayer()->open(QUrl::fromLocalFile(scene).toString());
  if (!QTest::qWaitFor([&] { return document->filePlayer()->opened() && !document->image().isNull(); }, 20000)) {
    application.releaseBackends();
    return Fail("step 14: the stand-in camera shows no frames");
  }
  document->filePlayer()->setPlaySpeed(0);
  if (!QTest::qWaitFor([&] { return document->filePlayer()->playSpeed() == 0; }, 5000)) {
    application.releaseBackends();
    return Fail("step 14: the stand-in camera's scene did not hold still");
  }
  document->worker()->SetLiveSource(true);
  support.reportPresets(document, 0x0f, false, false, 0);
  if (!QTest::qWaitFor([&] { return module->view() && module->view()->width() > 0 && module->allButtonsEnabled(); },
                       10000)) {
    application.releaseBackends();
    return Fail("step 14: the stand-in camera's view is not ready");
  }
  QTest::qWait(500);
  monitor.SetStep("step 14: the menu, the calibration window's first showing");
  QQuickItem* moduleView = module->view();
  QQuickItem* pictureItem = FindFirstItem(moduleView, QStringLiteral("imageryView"));
  const QRect pictureRect = PictureRect(pictureItem);
  // What the user reads of the picture: the spot meter beside the pointer
  // at a point of the picture, and the picture itself.
  auto* spotMeter = moduleView->findChild<QObject*>(QStringLiteral("spotMeter"));
  const auto reading = [&] {
    QTest::mouseMove(view, pictureRect.center() + QPoint(-20, 10));
    const bool shown = QTest::qWaitFor([&] { return spotMeter && spotMeter->property("visible").toBool(); }, 2000);
    QTest::qWait(150);
    const QString text = shown ? spotMeter->property("text").toString() : QString();
    QTest::mouseMove(view, QPoint(view->width() / 2, view->height() - 8));
    return text;
  };
  const QString readBefore = reading();
  const bool calBefore = document->hasUserCal();
  const QStringList unitsBefore = document->availableUnitStrings();
  const bool workspaceBefore = backend->workspaceDirty();
  const QImage before = picture(view, "step-14-camera-view.png");
  std::printf("step 14: the spot meter reads \"%s\", the camera's user calibration %s\n",
              qUtf8Printable(QString(readBefore).replace(QLatin1Char('\n'), QLatin1Char(' '))),
              calBefore ? "on" : "off");
  failures += Check0(HasDetail(before, pictureRect), "step-14-camera-view.png: the camera's picture is not drawn");
  failures += Check0(!readBefore.isEmpty(), "step 14: the spot meter did not show over the camera's picture");

  // The correction and calibration menu from the view's tool button, which
  // makes it on its first click, "Perform New Calibration..." (no
  // calibration to replace: no question).
  QObject* coca = nullptr;
  QQuickItem* cocaButton = FindVisibleItem(moduleView, QStringLiteral("cocaButton"));
  QQuickWindow* window = nullptr;
  const auto openMenu = [&] {
    if (!ClickItem(view, cocaButton))
      return false;
    coca = moduleView->findChild<QObject*>(QStringLiteral("cocaPopup"));
    return WaitOpened(coca, 5000);
  };
  const auto openNew = [&](const char* shot) {
    if (!openMenu())
      return Fail("step 14: the correction button did not open its menu");
    QTest::qWait(300);
    int failed = InsideWindow(view, coca, "step 14: the correction and calibration menu");
    if (shot) {
      picture(view, shot);
      // Escape closes the menu; the button opens it again.
      QTest::keyClick(view, Qt::Key_Escape);
      failed += Check0(QTest::qWaitFor([&] { return !coca->property("visible").toBool(); }, 3000),
                       "step 14: Escape did not close the correction and calibration menu");
      if (!openMenu())
        return failed + Fail("step 14: the correction button did not open its menu again");
      QTest::qWait(300);
    }
    if (!ClickItem(view, coca->findChild<QQuickItem*>(QStringLiteral("newCalButton"))))
      return failed + Fail("step 14: the menu has no \"Perform New Calibration...\"");
    if (!QTest::qWaitFor(
            [&] {
              window = moduleView->findChild<QQuickWindow*>(QStringLiteral("userCalibrationWindow"));
              QObject* loader = window ? window->findChild<QObject*>(QStringLiteral("userCalConfigItemLoader")) : nullptr;
              return window && window->isExposed() && loader && loader->property("status").toInt() == 1 &&
                     !coca->property("visible").toBool();
            },
            20000))
      return failed + Fail("step 14: the calibration window did not show its editor");
    // Keys go to the active window; the test's server runs no window
    // manager to activate the new window on the user's first click.
    window->requestActivate();
    if (!QTest::qWaitFor([&] { return window->isActive(); }, 3000))
      failed += Fail("step 14: the calibration window did not become active");
    QTest::qWait(500);
    return failed;
  };
  // A calibration point added on the editor's "Calibration Points" page:
  // the temperature and preset 0's counts typed into the point dialog, Add.
  const auto addPoint = [&](const QString& temperature, const QString& counts, const char* shot) {
    if (!ClickItem(window, WizardItem(window, "tab4")))
      return Fail("step 14: the editor has no \"Calibration Points\" page");
    QQuickItem* add = nullptr;
    if (!QTest::qWaitFor([&] { return (add = WizardItem(window, "noPointsAddButton")) != nullptr; }, 3000) ||
        !ClickItem(window, add))
      return Fail("step 14: the empty calibration offers no \"Add Point\"");
    auto* dialog = window->findChild<QObject*>(QStringLiteral("rowDialog"));
    if (!WaitOpened(dialog, 4000))
      return Fail("step 14: \"Add Point\" opened no point dialog");
    QTest::qWait(250);
    QQuickItem* content = PopupContent(dialog);
    QQuickItem* firstLine = FindVisibleItem(content, QStringLiteral("measurementLine0"));
    if (!TypeIntoField(window, FindVisibleItem(content, QStringLiteral("temperatureField")), temperature) ||
        !TypeIntoField(window, FindVisibleItem(firstLine, QStringLiteral("countsField")), counts))
      return Fail("step 14: the point dialog's fields took no typing");
    if (shot)
      picture(window, shot);
    QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
    // Gone once its fading out has ended: until then its dimming takes the
    // clicks meant for the window.
    if (!ClickItem(window, FindVisibleItem(footer, QStringLiteral("saveButton"))) ||
        !QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 4000))
      return Fail("step 14: Add did not close the point dialog");
    return Check0(QTest::qWaitFor([&] { return CalibrationState(window).rows == 1; }, 3000),
                  "step 14: Add made no calibration point row");
  };

  failures += openNew("step-14-correction-menu.png");
  if (!window) {
    application.releaseBackends();
    return failures;
  }
  // The window: designed size, on the application window's screen, its
  // bars inside it; a new calibration of four presets without points.
  {
    const QImage shot = picture(window, "step-14-calibration-window.png");
    const QRect screen = view->screen()->geometry();
    std::printf("step 14: the calibration window %d,%d %dx%d on the screen %dx%d\n", window->x(), window->y(),
                window->width(), window->height(), screen.width(), screen.height());
    failures += Check0(window->width() >= 1100 && window->height() >= 700 && screen.contains(window->geometry()),
                       "step-14-calibration-window.png: the window is not 1100 x 700 on the screen");
    for (const char* bar : {"topButtonBarRowLayout", "buttonBarRowLayout"}) {
      const QRect r = ItemSceneRect(WizardItem(window, bar)).toRect();
      failures += Check0(!r.isEmpty() && QRect(0, 0, window->width(), window->height()).contains(r),
                         std::string("step-14-calibration-window.png: ") + bar + " is not inside the window");
    }
    const QRect editor = ItemSceneRect(WizardItem(window, "userCalConfigItemLoader")).toRect();
    failures += Check0(HasDetail(shot, editor), "step-14-calibration-window.png: the editor is empty");
    const SCalibrationState state = CalibrationState(window);
    failures += Check0(state.presets == 4 && state.rows == 0 && state.hasCal && !state.dirty,
                       "step 14: the new calibration is not four presets without points");
    // The top bar's import menu: below its button, inside the window;
    // Escape closes it.
    auto* importMenu = window->findChild<QObject*>(QStringLiteral("userCalLoadMenuPopup"));
    if (!ClickItem(window, WizardItem(window, "importMenuButton")) || !WaitOpened(importMenu, 4000)) {
      failures += Fail("step 14: the import button opened no menu");
    } else {
      QTest::qWait(200);
      const QRect menu = ItemSceneRect(importMenu->property("background").value<QQuickItem*>()).toRect();
      const QRect button = ItemSceneRect(WizardItem(window, "importMenuButton")).toRect();
      picture(window, "step-14-import-menu.png");
      std::printf("step 14: the import menu at %d,%d %dx%d, its button's bottom %d\n", menu.x(), menu.y(), menu.width(),
                  menu.height(), button.bottom());
      failures += Check0(menu.top() > button.bottom() && menu.left() < button.left() + 8 &&
                             QRect(0, 0, window->width(), window->height()).contains(menu),
                         "step-14-import-menu.png: the import menu is not below its button inside the window");
      QTest::keyClick(window, Qt::Key_Escape);
      failures += Check0(QTest::qWaitFor([&] { return !importMenu->property("visible").toBool(); }, 3000),
                         "step 14: Escape did not close the import menu");
    }
    const QString title = window->title();
    std::printf("step 14: the window's title \"%s\"\n", qUtf8Printable(title));
    failures += Check0(title.contains(QLatin1String("Stand-in camera")), "step 14: the title does not name the camera");
  }

  // Edited, then Cancel: the window goes, the editor holds nothing, and
  // neither the camera's calibration nor what the picture reads changed.
  monitor.SetStep("step 14: a point added, Cancel");
  failures += addPoint(QStringLiteral("30"), QStringLiteral("1000"), "step-14-point-dialog.png");
  {
    QObject* model = CalibrationModelOf(window);
    auto* rows = model ? model->property("rows").value<ObjectListModel*>() : nullptr;
    QObject* row = rows && rows->size() > 0 ? rows->at(0) : nullptr;
    const double temperature = row ? row->property("temperature").toDouble() : -1;
    std::printf("step 14: the point's temperature %.2f, the editor %s\n", temperature,
                CalibrationState(window).dirty ? "changed" : "unchanged");
    failures += Check0(std::abs(temperature - 30.0) < 1e-9 && CalibrationState(window).dirty,
                       "step 14: the typed point is not the editor's");
    picture(window, "step-14-edited.png");
  }
  if (!ClickItem(window, WizardItem(window, "calCancelButton")) ||
      !QTest::qWaitFor([&] { return !window->isVisible(); }, 5000))
    failures += Fail("step 14: Cancel did not close the calibration window");
  {
    const SCalibrationState state = CalibrationState(window);
    failures += Check0(state.rows == 0 && !state.dirty && !module->userCalibrationWindowModel()->windowVisible(),
                       "step 14: Cancel left the edit in the editor");
    const QString readCancelled = reading();
    const QImage cancelled = picture(view, "step-14-cancelled.png");
    const double share = ChangedShare(before, cancelled, pictureRect, 2);
    std::printf("step 14: after Cancel the spot meter reads \"%s\", %.1f %% of the picture changed\n",
                qUtf8Printable(QString(readCancelled).replace(QLatin1Char('\n'), QLatin1Char(' '))), 100 * share);
    failures += Check0(readCancelled == readBefore && share == 0.0 && document->hasUserCal() == calBefore &&
                           backend->workspaceDirty() == workspaceBefore,
                       "step 14: Cancel changed the camera's calibration, its picture or the workspace");
  }

  // Edited again and applied: the point is the calibration the editor
  // keeps (a Cancel now returns to it), the workspace is marked changed.
  monitor.SetStep("step 14: the window again, a point added, Apply, Cancel");
  failures += openNew(nullptr);
  failures += addPoint(QStringLiteral("45"), QStringLiteral("2500"), nullptr);
  if (!ClickItem(window, WizardItem(window, "calApplyButton")) ||
      !QTest::qWaitFor([&] { return !CalibrationState(window).dirty && backend->workspaceDirty(); }, 5000))
    failures += Fail("step 14: Apply did not take the calibration");
  failures += Check0(window->isVisible(), "step 14: Apply closed the calibration window");
  picture(window, "step-14-applied.png");
  // The "Coefficients" page: the first preset's fields, then preset 2's
  // chosen from the preset list, drawn in its place.
  {
    QQuickItem* page = nullptr;
    QQuickItem* presets = nullptr;
    if (!ClickItem(window, WizardItem(window, "tab5")) ||
        !QTest::qWaitFor([&] { return (page = WizardItem(window, "coefficientsConfig")) &&
                                      (presets = FindVisibleItem(page, QStringLiteral("presetBox"))); }, 3000)) {
      failures += Fail("step 14: the editor has no \"Coefficients\" page");
    } else {
      const auto shownFields = [&](const char* block) {
        QQuickItem* item = FindVisibleItem(page, QLatin1String(block));
        return item ? FindVisibleItem(item, QStringLiteral("radianceSection")) : nullptr;
      };
      failures += Check0(QTest::qWaitFor([&] { return shownFields("pageBlock0") != nullptr; }, 3000),
                         "step 14: the Coefficients page shows no fields of preset 0");
      failures += Check0(ChooseText(window, presets, QStringLiteral("Preset 2")),
                         "step 14: the Coefficients page's preset list offers no \"Preset 2\"");
      QQuickItem* fields = nullptr;
      failures += Check0(QTest::qWaitFor([&] { return (fields = shownFields("pageBlock2")) != nullptr; }, 3000) &&
                             !FindVisibleItem(page, QStringLiteral("pageBlock0")),
                         "step 14: the Coefficients page does not show preset 2's fields alone");
      QTest::qWait(200);
      const QImage shot = picture(window, "step-14-coefficients-preset-2.png");
      const QRect drawn = ItemSceneRect(fields).toRect();
      std::printf("step 14: preset 2's fields at %d,%d %dx%d\n", drawn.x(), drawn.y(), drawn.width(), drawn.height());
      failures += Check0(fields && HasDetail(shot, drawn) &&
                             QRect(0, 0, window->width(), window->height()).contains(drawn.topLeft()),
                         "step-14-coefficients-preset-2.png: preset 2's fields are not drawn");
    }
  }
  // While the window is open the menu says a calibration is under way:
  // its status orange, no new calibration offered; a press outside closes it.
  if (!openMenu()) {
    failures += Fail("step 14: the correction button did not open its menu beside the calibration window");
  } else {
    QTest::qWait(300);
    QQuickItem* status = coca->findChild<QQuickItem*>(QStringLiteral("calibrationStatus"));
    QQuickItem* newCal = coca->findChild<QQuickItem*>(QStringLiteral("newCalButton"));
    const QImage shot = picture(view, "step-14-menu-while-calibrating.png");
    // The text's part above the in-progress overlay, whose frame is orange too.
    QRect text = ItemSceneRect(status).toRect();
    const QRect overlay = ItemSceneRect(coca->findChild<QQuickItem*>(QStringLiteral("calibrationInProgressRectangle"))).toRect();
    std::printf("step 14: the calibration status %d to %d, the in-progress overlay from %d\n", text.top(), text.bottom(),
                overlay.top());
    failures += Check0(!text.isEmpty() && !overlay.isEmpty() && text.bottom() < overlay.top(),
                       "step-14-menu-while-calibrating.png: the in-progress overlay covers the calibration status");
    if (!overlay.isEmpty())
      text.setBottom(std::min(text.bottom(), overlay.top() - 1));
    const int orange = Near(shot, text, QColor(0xff, 0x6a, 0x00), 40);
    std::printf("step 14: the calibration status \"%s\", %d orange pixels; \"Perform New Calibration...\" %s\n",
                status ? qUtf8Printable(status->property("text").toString()) : "", orange,
                newCal && newCal->isEnabled() ? "enabled" : "disabled");
    failures += Check0(orange > 20 && newCal && !newCal->isEnabled(),
                       "step-14-menu-while-calibrating.png: the menu does not show the calibration under way");
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(pictureRect.left() + 30, pictureRect.top() + 30));
    failures += Check0(QTest::qWaitFor([&] { return !coca->property("visible").toBool(); }, 3000),
                       "step 14: a press outside did not close the menu");
  }
  const QString readApplied = reading();
  const QImage applied = picture(view, "step-14-applied-view.png");
  std::printf("step 14: after Apply the spot meter reads \"%s\", %.1f %% of the picture changed, the camera's user "
              "calibration %s\n",
              qUtf8Printable(QString(readApplied).replace(QLatin1Char('\n'), QLatin1Char(' '))),
              100 * ChangedShare(before, applied, pictureRect, 2), document->hasUserCal() ? "on" : "off");
  std::printf("step 14: the units offered before \"%s\", after Apply \"%s\"\n", qUtf8Printable(unitsBefore.join(", ")),
              qUtf8Printable(document->availableUnitStrings().join(", ")));
  if (!ClickItem(window, WizardItem(window, "calCancelButton")) ||
      !QTest::qWaitFor([&] { return !window->isVisible(); }, 5000))
    failures += Fail("step 14: Cancel after Apply did not close the window");
  {
    const SCalibrationState state = CalibrationState(window);
    QObject* model = CalibrationModelOf(window);
    auto* rows = model ? model->property("rows").value<ObjectListModel*>() : nullptr;
    QObject* row = rows && rows->size() > 0 ? rows->at(0) : nullptr;
    failures += Check0(state.rows == 1 && !state.dirty && row && std::abs(row->property("temperature").toDouble() - 45.0) < 1e-9,
                       "step 14: Cancel after Apply did not keep the applied calibration");
  }

  monitor.Pause();
  monitor.Report();
  monitor.ReportGoal();
  std::printf("The fourth start took %lld ms\n", static_cast<long long>(clock.elapsed()));
  application.releaseBackends();
  support.releaseDocuments();
  failures += ScriptErrorFailures("the fourth start");
  return failures == 0 ? 0 : 1;
}

// ---- the parent: the server, the sample, the starts ------------------------

int Drive(const QString& folder, const std::string& samples, const std::string& keepLibraries,
          const std::string& suppressions)
{
  QElapsedTimer clock;
  clock.start();
  QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return Fail("no sandbox folder");
  std::vector<std::string> environment;
  const pid_t server = StartDisplayForPrograms(sandbox.path(), "1920x1200x24", keepLibraries, suppressions, environment);
  if (server <= 0)
    return Fail("Xvfb did not start");
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const std::string written = sandbox.filePath(QStringLiteral("samples")).toStdString();
  const std::string work = sandbox.filePath(QStringLiteral("work")).toStdString();
  QDir().mkpath(QString::fromStdString(work));
  const struct
  {
    std::string what;
    std::vector<std::string> arguments;
  } runs[] = {
      {"the sample generator", {samples, written, "--frames", std::to_string(kFrames), "--only", "seq"}},
      {"the first start", shots::SelfCommand({"--first", folder.toStdString(), written + "/sample-seq.obx", work})},
      {"the second start", shots::SelfCommand({"--reopen", folder.toStdString(), work})},
      {"the third start", shots::SelfCommand({"--pair", folder.toStdString(), written + "/sample-seq.obx"})},
      {"the fourth start", shots::SelfCommand({"--calibration", folder.toStdString(), written + "/sample-seq.obx"})},
  };
  // The second start runs after a failed first one that saved its
  // workspace, so that a failure of one step leaves the others judged.
  int result = 0;
  for (const auto& run : runs) {
    if (&run == &runs[2] && !QFileInfo::exists(QString::fromStdString(work + "/saved-state.txt")))
      continue;
    const std::string failure = RunToEnd(run.arguments, environment, kRunWait);
    if (!failure.empty()) {
      result = Fail(run.what + " " + failure);
      if (&run == &runs[0])
        break;
    }
  }
  Stop(server);
  std::printf("The whole session took %lld ms\n", static_cast<long long>(clock.elapsed()));
  return result;
}

} // namespace

int ResearcherSessionMain(int argc, char** argv)
{
  // Lines reach the log as they are printed, also before a fault ends a run.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc == 5 && std::string(argv[1]) == "--first")
    return CFirstStart(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[4]))
        .Run(QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && std::string(argv[1]) == "--pair")
    return PairStep(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && std::string(argv[1]) == "--calibration")
    return CalibrationStep(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && std::string(argv[1]) == "--reopen")
    return Reopen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: qorapp_session session <output folder> <sample generator> "
                         "<keep-libraries library> [<leak suppressions>]\n");
    return 2;
  }
  // For its own path only; the starts are processes of their own.
  QCoreApplication self(argc, argv);
  return Drive(QString::fromLocal8Bit(argv[1]), argv[2], argv[3], argc == 5 ? argv[4] : "");
}

QOR_SHOT_SCENE("session", ResearcherSessionMain);
