#pragma once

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
//     steps 1 to 11, the last one closing the window (FirstStart.cpp);
//   --reopen: started on the saved workspace file: everything as it was,
//     step 12 (Reopen.cpp);
//   --pair: started on the sample package again, step 13 (Pair.cpp);
//   --calibration: started on the sample package again, step 14
//     (Calibration.cpp).
// Pictures: <output folder>/step-NN-name.png, one or more per step.
// Figures printed at the end: the session's wall time, the interface
// thread's stalls longer than 50 ms (a 1 ms timer, as the temporal plot
// benchmark measures them; the test's own grabs and checks excluded) and
// the memory after reopening against the first start.
//
// What the four processes share: the program started on a file, the exit
// from the menu, the pictures, the stall monitor, the views' script errors,
// and the clicks, drags and reads every step makes.

#include "../TestApplication.h"
#include "../screenshot/WindowPictures.h"
#include "app/shell/CorvixApplication.h"
#include "qorui/tests/SandboxFolders.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Backend;
class ImageryViewModuleModel;
class Module;
class QColor;
class QObject;
class QQuickItem;
class QQuickWindow;

namespace session {

// The sample package's frames.
constexpr uint32_t kFrames = 120;
// The application window's size in every process.
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// The name the ellipse is given in the ROI properties dialog.
inline const QString kRenamed = QStringLiteral("Warm spot");

// The message printed, and 1.
int Fail(const std::string& message);
// The failure of a check, printed; 0 when it holds.
int Check0(bool ok, const std::string& message);
long ResidentKilobytes();

// ---- the views' script errors ------------------------------------------------

// A warning of a view's script (a TypeError reading a property of a model
// already gone, a reference to nothing) is a fault the user never sees but
// that leaves a binding without its value: each one is printed and kept,
// also those of the teardown after Exit.
void CollectScriptErrors();
// Those kept, printed; 1 when there was one.
int ScriptErrorFailures(const char* run);

// ---- the program's start ------------------------------------------------------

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
  // In the sandbox of the session's driver, before the application object.
  QString sandbox = qor::test::SealIntoInheritedSandbox("qorapp_session");
  CStartCommandLine line;
  CorvixApplication application;
};

// The processes, each the steps of its file.
int FirstStart(const QString& folder, const QString& package, const QString& work);
int Reopen(const QString& folder, const QString& work);
int PairStep(const QString& folder, const QString& package);
int CalibrationStep(const QString& folder, const QString& package);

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

// ---- pictures -----------------------------------------------------------------

// The test's own reads of the window, outside the stall figures.
QImage Grab(QQuickWindow* view);
int Near(const QImage& image, const QRect& rect, const QColor& colour, int tolerance);
bool HasDetail(const QImage& image, const QRect& rect);
// Pixels of the rectangle that differ by more than the tolerance.
double ChangedShare(const QImage& a, const QImage& b, const QRect& r, int tolerance = 8);
// A picture of the window, <folder>/<name>, its size printed: the monitor
// paused over a quarter second's settling, what the process does before
// its grab, and the grab.
QImage SavePicture(CStallMonitor& monitor, QQuickWindow* window, const QString& folder, const char* name,
                   const std::function<void()>& beforeGrab = {});

// ---- what the user does -----------------------------------------------------

QObject* PopupIn(QQuickItem* root, const char* name);
QQuickItem* PopupContent(QObject* popup);
bool WaitOpened(QObject* popup, bool opened = true, int ms = 4000);
QRect PictureRect(QQuickItem* item);
// Where a pixel of the recording's picture lies in the window: the picture
// fitted into its item, centred.
QPoint ImageToScene(QQuickItem* picture, QSize image, QPointF pixel);
// A press, a drag in steps and a release, as a hand does.
void Drag(QQuickWindow* view, QPoint from, QPoint to, int steps = 12);
void TypeText(QQuickWindow* view, const QString& text);
// Opens the combo box's list with a click and clicks the entry.
bool ChooseInCombo(QQuickWindow* view, QQuickItem* combo, int index);
// The combo box's entry of that text chosen with the mouse.
bool ChooseText(QQuickWindow* view, QQuickItem* combo, const QString& text);
// The frame view (dynamicFrame) that shows the module's view.
QQuickItem* FrameViewOf(QQuickWindow* view, Module* module);
// The item of that name a window of its own (a wizard, the calibration
// window) shows.
QQuickItem* WizardItem(QQuickWindow* wizard, const char* name);
// Whether the popup's rectangle lies within the window's; printed.
int InsideWindow(QQuickWindow* view, QObject* popup, const std::string& what);
// Exit from the window's menu, as a user ends the player; the window goes
// with its model once closed.
int ExitFromMenu(QQuickWindow* view, const QString& failedPicture);

// ---- the state a saved workspace must give back ------------------------------

ImageryViewModuleModel* FirstImageView(Backend* backend);
// One line per fact: windows, tabs, frames and their modules, and of each
// image view's document its display settings, filters, ROIs, isotherms;
// of each temporal plot its curves.
QStringList Describe(Backend* backend);
// "Step Forward 1 Frame"'s stored key and the colour bar's temperature
// precision, as the settings hold them.
QString HotkeyOf(Backend* backend);
int ColourBarDigits(Backend* backend);

} // namespace session
