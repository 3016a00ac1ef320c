// The first start: the program started on the sample package as the command
// line names it, steps 1 to 11, the last one closing the window.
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

#include "SessionSupport.h"

#include "../WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "app/settings/AppSettingsModel.h"
#include "app/workspace/Workspace.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/TemporalPlotItemModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/views/GraphView.h"
#include "qorui/lists/ObjectListModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QMetaObject>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace session {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

namespace {

// The play range of the movie: frames 11 to 30, one-based as typed.
constexpr int kRangeStart = 11;
// Frames 11 to 30 inclusive are 30 - 11 + 1 = 20 frames. The CSV check computes that count from
// the two constants, but the ffprobe check compares against the written text nb_read_frames=20, so
// a change of either end has to change that text as well.
constexpr int kRangeEnd = 30;

// The middle of the item in scene coordinates, rounded to a whole pixel, as the mouse functions
// take a QPoint. The position is the one at the moment of the call, so it must be asked for again
// after the item has moved.
QPoint Centre(QQuickItem* item)
{
  return ItemSceneRect(item).center().toPoint();
}

// ---- the statistics reference -------------------------------------------------

struct SReference
{
  double mean = 0.0;
  double stdDev = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
  // The number of mask pixels that gave a value. It is compared for exact equality with the ROI's
  // own count, which tells a wrong mask apart from wrong arithmetic.
  uint32_t pixels = 0;
};

// The ROI's statistics over its mask's pixels of the document's value image
// as the worker holds them now, summed in double precision in two passes.
bool Reference(DocumentModel* document, RoiModel* roi, SReference& out)
{
  // The shared pointer is taken on this thread and copied into the task below, so the record stays
  // alive until the task has run, even if the ROI lets go of it in the meantime.
  std::shared_ptr<qor::reduce::SRoi> record = roi->sharedRoi();
  // The value image is read in a task on the document's worker, and the values come back as a copy
  // in the future. The task captures the document pointer and the record by value and no local by
  // reference, so returning early on a timeout leaves it nothing of this stack frame to write to.
  auto future = document->worker()->run([document, record] {
    std::vector<double> values;
    const qor::TypedImageView image = document->worker()->GetPipeline().GetValueImageView();
    // The mask is indexed with the image's coordinates, so both must have the same width and
    // height. A missing record, mask or image gives an empty list, which the caller's side turns
    // into a failed reference instead of statistics of nothing.
    if (!record || !record->HasMask() || !image.data || record->maskWidth != image.width ||
        record->maskHeight != image.height)
      return values;
    for (uint32_t y = 0; y < record->maskHeight; ++y)
      for (uint32_t x = 0; x < record->maskWidth; ++x) {
        // The mask is one byte run per row with its own stride, and a zero entry lies outside the
        // ROI. With a stride of 640, the pixel x = 5, y = 2 is entry 2 * 640 + 5 = 1285. The
        // widening to size_t comes before the multiplication, so a large mask does not overflow 32
        // bits.
        if (!record->mask[std::size_t(y) * record->maskStride + x])
          continue;
        // The image's stride counts bytes, so it is added to a byte pointer first; x counts
        // elements and is applied after the cast to the element type. Mixing the two would read
        // the wrong columns. Element types other than the two floating-point ones add no value and
        // end as an empty list.
        const auto* row = static_cast<const uint8_t*>(image.data) + y * image.stride;
        if (image.type == qor::EElementType::Flt32)
          values.push_back(reinterpret_cast<const float*>(row)[x]);
        else if (image.type == qor::EElementType::Flt64)
          values.push_back(reinterpret_cast<const double*>(row)[x]);
      }
    return values;
  });
  // The wait keeps the event loop of this thread running while the worker computes, for ten
  // seconds at the longest. After that the reference counts as not available.
  if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
    return false;
  const std::vector<double> values = future.result();
  // No values means no reference. Returning here also keeps the divisions by the number of values
  // below from dividing by zero.
  if (values.empty())
    return false;
  double sum = 0.0;
  // The extremes start at the opposite ends of the double range, so the first value replaces both.
  // The lower end is the negated max(), because min() of a floating-point type is its smallest
  // positive value.
  out.minimum = std::numeric_limits<double>::max();
  out.maximum = -std::numeric_limits<double>::max();
  for (double v : values) {
    sum += v;
    out.minimum = std::min(out.minimum, v);
    out.maximum = std::max(out.maximum, v);
  }
  out.pixels = uint32_t(values.size());
  out.mean = sum / double(values.size());
  // The second pass needs the finished mean. The sum of squares is divided by n, not by n - 1: for
  // the values 1, 2, 3 and 6 the mean is 3, the squares add up to 4 + 1 + 0 + 9 = 14, and the
  // deviation is the root of 14 / 4, about 1.87.
  double squares = 0.0;
  for (double v : values)
    squares += (v - out.mean) * (v - out.mean);
  out.stdDev = std::sqrt(squares / double(values.size()));
  return true;
}

// with its model once closed.
// The dialog an item makes on first use and keeps in that property, once it
// is fully open; null when it does not open in time.
QObject* OpenedDialogOf(QObject* owner, const char* property)
{
  // Declared outside the lambda because each poll reads the property anew: the owner fills it when
  // the dialog is first asked for, so an early poll may still find null.
  QObject* dialog = nullptr;
  const bool opened = QTest::qWaitFor(
      [&] {
        // A Qt Quick popup's opened property turns true when its enter transition is over, whereas
        // visible is true from the start of it. Waiting for opened keeps the next click from
        // landing on a dialog that is still moving in.
        dialog = owner->property(property).value<QObject*>();
        return dialog && dialog->property("opened").toBool();
      },
      4000);
  // A dialog that exists but did not finish opening is reported as null too, so callers need a
  // single test.
  return opened ? dialog : nullptr;
}

// Declared ahead because the class names it in a parameter by reference; the fields follow further
// down, next to the function that reads them.
struct SExportChoice;

// One run of the scripted session. Run makes the application and calls the steps in order, and
// each step returns its number of failures. The steps lean on what earlier ones left in the
// members: Start finds the window, document and player, Rois the three ROIs, Analysis the plot and
// the statistics module. A step returns at once when the item its next lines need is missing, and
// otherwise adds the failure and goes on. The pointers are borrowed; nothing here deletes what
// they point to.
class CFirstStart
{
public:
  // The folder takes the pictures and the copy of the CSV; the work folder takes the exports, the
  // workspace and the small text files with the figures and state that were current at the save
  // and at the close.
  CFirstStart(const QString& folder, const QString& work) : m_folder(folder), m_work(work) {}

  // Unlike the steps, which return a count of failures, this returns 0 or 1.
  int Run(const QString& package);

private:
  QImage Picture(const char* name);
  // The message is an ordinary argument, so it is built before the call even when the check holds.
  // It must not dereference a pointer that only the condition tests.
  int Check(bool ok, const std::string& message) { return ok ? 0 : Fail(message); }
  void Step(const char* name)
  {
    // The monitor and the printed log get the same name, so a stall reported by the monitor can be
    // matched with the lines printed during that step.
    m_monitor.SetStep(name);
    std::printf("---- %s\n", name);
  }
  // The root of the window's whole item tree. Items inside popups are searched from here, because
  // an open popup's items hang below the window's overlay and not below the image view.
  QQuickItem* Overlay() const { return m_view->contentItem(); }
  // Read through m_module at the time of the call, so the lookups follow as soon as Layout has
  // stored the image view anew. m_module must not be null.
  QQuickItem* ModuleView() const { return m_module->view(); }
  // Null while no visible item has that name, which lets the steps poll it both for a dialog's
  // appearance and for its disappearance.
  QQuickItem* Shown(const char* name) const { return FindVisibleItem(m_view->contentItem(), QLatin1String(name)); }
  // A click on the empty middle of the status bar, outside every popup, as
  // a user closes one; a failure when it stays open.
  int CloseAside(QObject* popup, const std::string& what)
  {
    QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(m_view->width() / 2, m_view->height() - 8));
    // Waits for the closed state and returns 0 or the failure's count, so the callers can add the
    // result straight to their sum.
    return WaitOpened(popup, false) ? 0 : Fail(what + " did not close on a click beside it");
  }
  // Escape pressed over a dialog that Escape does not close: the failures,
  // each printed. The window's Escape shortcut firing proves that the key's
  // handling ran, and what that handling posted has run once the window
  // has drawn a frame after it; by then the dialog must not have begun to
  // close.
  int EscapeLeavesOpen(QObject* dialog, const std::string& what);
  // The number as shown, which is one-based: model frame 16 reads 17. Without a label, or with a
  // text that is no integer, the result is -1, which no shown frame equals.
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
  // The dialog is the return value, so failures found on the way to it, such as a settings popup
  // that leaves the window, are added through the reference. Null means that the dialog did not
  // open.
  QObject* OpenSettings(int& failures);
  bool SettingsTab(QObject* dialog, const QString& text, const char* shows);
  bool TypePrecision(QObject* dialog, int digits);
  int Settings();
  int ShownFrames() const;
  QObject* OpenLayoutDialog();
  int ChooseLayout(const char* button, int code, int frames, const char* shot);
  int Layout();

  QString m_folder;
  QString m_work;
  // Paused around work of the test itself that holds up the interface thread, such as the grab in
  // step 1 and the ffprobe run, and resumed after it. A return between the two calls would leave
  // it paused for the rest of the session.
  CStallMonitor m_monitor;
  // Made by the application object in Run and released there at the end, after which none of the
  // pointers below may be used.
  Backend* m_backend = nullptr;
  WindowModel* m_window = nullptr;
  // Set to null by CloseAndSave once the window is gone. Run also reads it to decide whether there
  // is a window left to close.
  QQuickWindow* m_view = nullptr;
  // Replaced in Layout after both layout changes, together with m_picture. The document and the
  // player are fetched once in Start and kept.
  ImageryViewModuleModel* m_module = nullptr;
  DocumentModel* m_document = nullptr;
  qor::ir::FilePlayerModel* m_player = nullptr;
  QQuickItem* m_picture = nullptr;
  // The three ROIs are stored by Rois. Later steps compare them by pointer with the ROI of a row,
  // curve or button, which keeps working after the ellipse has been renamed.
  RoiModel* m_rectangle = nullptr;
  RoiModel* m_ellipse = nullptr;
  RoiModel* m_line = nullptr;
  TemporalPlotModuleModel* m_plot = nullptr;
  // Stored as the last act of Analysis. Functions needs it to find the frame in which its module
  // becomes a second tab.
  Module* m_stats = nullptr;
  // In kilobytes, measured by Run right after step 1 and written to a file by SaveAndQuit in step
  // 8.
  long m_startMemory = 0;
};

QImage CFirstStart::Picture(const char* name)
{
  // The lambda handed on has the graph views below the window's content item forced to their
  // current pictures, so that plots in the saved shot can be held against the models' values.
  return SavePicture(m_monitor, m_view, m_folder, name,
                     [this] { qor::ir::GraphView::forceCurrentPictures(m_view->contentItem()); });
}

int CFirstStart::EscapeLeavesOpen(QObject* dialog, const std::string& what)
{
  // The window's own Escape shortcut: the first window above it is this one.
  std::vector<std::unique_ptr<QSignalSpy>> routed;
  // The search covers the window's whole object tree, which can include objects that belong to
  // another window nested in it. The climb through the parents below sorts those out.
  for (QObject* shortcut : m_view->findChildren<QObject*>()) {
    // The shortcut type is not part of Qt's public C++ interface, so it is recognised by its class
    // name and read through its properties. Comparing parsed key sequences instead of texts keeps
    // the spelling of the property from mattering.
    if (!shortcut->inherits("QQuickShortcut") ||
        QKeySequence(shortcut->property("sequence").toString()) != QKeySequence(Qt::Key_Escape))
      continue;
    // Climbs to the nearest window above the shortcut. The loop ends with null when there is none,
    // and the comparison with m_view then leaves the shortcut out.
    QObject* owner = shortcut->parent();
    while (owner && !qobject_cast<QQuickWindow*>(owner))
      owner = owner->parent();
    // More than one shortcut of the window may carry the key, so each found one gets a spy. The
    // spies are held by pointer because a QSignalSpy is a QObject and cannot be moved when the
    // vector grows. The signal is named as text because the shortcut's C++ type is not at hand.
    if (owner == m_view)
      routed.push_back(std::make_unique<QSignalSpy>(shortcut, SIGNAL(activated())));
  }
  if (routed.empty())
    return Fail(what + ": the window has no Escape shortcut");
  // A key reaches the active window only. The test's server runs no window
  // manager, which gives the window its activation back once a file dialog
  // over it has gone: the test does so here.
  if (!m_view->isActive()) {
    // Asking for activation takes effect later, so the key has to wait until the window reports
    // itself active; sent earlier it could go nowhere and look like a dialog that ignores Escape.
    m_view->requestActivate();
    if (!QTest::qWaitFor([&] { return m_view->isActive(); }, 3000))
      return Fail(what + ": the window did not become active for the key");
  }
  // aboutToHide is emitted when a popup starts to close, while it is still visible during its exit
  // transition. The spy is set before the key is pressed, so a closing that has merely begun is
  // caught as well.
  QSignalSpy hiding(dialog, SIGNAL(aboutToHide()));
  QQuickItem* focus = m_view->activeFocusItem();
  std::printf("%s: Escape pressed, its shortcut %s, the keys go to %s\n", what.c_str(),
              m_view->property("escapeEnabled").toBool() ? "enabled" : "disabled",
              focus ? qUtf8Printable(focus->objectName() + QLatin1Char(' ') + QLatin1String(focus->metaObject()->className()))
                    : "nothing");
  // Sent to the window, not to the dialog, so that it takes the same path through shortcuts and
  // focus as a key from the user.
  QTest::keyClick(m_view, Qt::Key_Escape);
  const bool handled = QTest::qWaitFor(
      [&] { return std::any_of(routed.begin(), routed.end(), [](const auto& spy) { return spy->count() > 0; }); },
      3000);
  // Without this proof a key that got lost would pass as a dialog that stays open.
  if (!handled)
    return Fail(what + ": Escape did not reach the window's Escape handling");
  int frames = 0;
  // Connected after the key's handling has run, so a frame drawn earlier does not count. With
  // m_view as the context object the counter is raised on this object's thread, even when the
  // signal comes from a render thread.
  const QMetaObject::Connection swapped =
      QObject::connect(m_view, &QQuickWindow::frameSwapped, m_view, [&frames] { ++frames; });
  // An idle window draws nothing on its own. The request makes sure that there is a frame to wait
  // for.
  m_view->update();
  const bool drawn = QTest::qWaitFor([&frames] { return frames > 0; }, 3000);
  // The lambda holds a reference to the local counter, so the connection must end before this
  // function returns.
  QObject::disconnect(swapped);
  if (!drawn)
    return Fail(what + ": the window drew no frame after Escape");
  // The three conditions cover the stages of a closing: the signal its start, opened the running
  // transition, visible the end.
  const bool open = hiding.count() == 0 && dialog->property("visible").toBool() && dialog->property("opened").toBool();
  return open ? 0 : Fail(what + ": Escape closed it");
}

int CFirstStart::FrameLabel() const
{
  QQuickItem* label = FindFirstItem(ModuleView(), QStringLiteral("currentFrameClickToEditLabel"));
  QQuickItem* text = FindFirstItem(label, QStringLiteral("frameNumberText"));
  bool ok = false;
  // ok stays false when the text item is missing, because toInt is then not called. The zero used
  // in that case is thus not taken for a shown number.
  const int shown = text ? text->property("text").toString().toInt(&ok) : 0;
  return ok ? shown : -1;
}

uint CFirstStart::WaitStill()
{
  // Starts from the present frame and restarts the clock at each change. If the last change comes
  // 250 ms into the wait, the function returns after about 550 ms.
  uint held = m_player->frameNumber();
  QElapsedTimer still;
  still.start();
  (void)QTest::qWaitFor(
      [&] {
        if (m_player->frameNumber() != held) {
          held = m_player->frameNumber();
          still.restart();
        }
        // The wait ends after five seconds in any case, and the frame last seen is returned then.
        // Callers stop playback first, so that the number they get is one that stays.
        return still.elapsed() >= 300;
      },
      5000);
  return held;
}

// Step 1: started on the package, the picture appears, playing.
int CFirstStart::Start()
{
  Step("step 1: start on the sample package");
  // The result is tested a few lines further down together with the window, before either is used.
  m_module = WaitForPicture(m_backend);
  std::printf("step 1: the first picture %lld ms into the run\n", static_cast<long long>(m_monitor.Now()));
  // A missing window gives null here and in the next line instead of an access to an empty list.
  m_window = m_backend->windows()->size() > 0 ? m_backend->windows()->at(0) : nullptr;
  m_view = m_window ? m_window->windowView() : nullptr;
  if (!m_module || !m_view)
    return Fail("step 1: the window shows no picture of the package");
  ShowActive(m_view, kWidth, kHeight);
  // Document and player are taken from the module once. The later steps use these members instead
  // of asking the module again.
  m_document = m_module->documentModel();
  m_player = m_document->filePlayer();
  // Gives the window time to lay itself out at its new size before items are looked up and
  // measured.
  QTest::qWait(600);
  m_picture = FindFirstItem(ModuleView(), QStringLiteral("imageryView"));
  if (!m_picture)
    return Fail("step 1: no picture item in the image view");
  // From here on failures are added up and the step goes on, since the lines below need nothing
  // that these checks could find missing.
  int failures = Check(m_player->numFrames() == kFrames, "step 1: the recording does not hold its frames");
  failures += Check(m_player->playSpeed() == 1, "step 1: the recording does not play once open");
  // The frame number is read before the picture is taken, so the two moments compared below are at
  // least the five frames apart that the wait asks for.
  const uint first = m_player->frameNumber();
  const QImage a = Picture("step-01-playing.png");
  // Counts forward across the recording's end. With first two frames before the end, kFrames - 2,
  // and the player at frame 3, the sum is 3 + 2 = 5 after the modulo. Adding kFrames before
  // subtracting keeps the difference from going below zero.
  if (!QTest::qWaitFor([&] { return (m_player->frameNumber() + kFrames - first) % kFrames >= 5; }, 30000))
    failures += Fail("step 1: the frame number does not move");
  // The second grab is for comparison only and is not saved. The monitor stands still meanwhile,
  // so that the grab does not count as the program's own stall.
  m_monitor.Pause();
  QTest::qWait(200);
  const QImage b = Grab(m_view);
  m_monitor.Resume();
  // Compared inside the picture's rectangle alone. Elsewhere the frame label and the scrub bar
  // move too, and they would hide a picture that stands still.
  const double changed = ChangedShare(a, b, PictureRect(m_picture));
  std::printf("step-01-playing.png: frames %u to %u, %.1f %% of the picture changed\n", first, m_player->frameNumber(),
              100 * changed);
  // The share runs from 0 to 1, so the bound is 0.2 % of the pixels: enough to see movement in a
  // scene that is largely at rest.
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
  // A play speed of zero does not yet mean that the last frame has arrived. The starting number
  // for the two steps is therefore taken once the frame has held still.
  const uint held = WaitStill();
  const QImage before = Grab(m_view);
  QQuickItem* next = FindFirstItem(ModuleView(), QStringLiteral("goToNextFrameButton"));
  // Each target is counted from the held frame and not from the previous step: from frame 40 the
  // clicks must give 41 and then 42. A click that moves two frames fails as well as one that moves
  // none.
  for (int i = 1; i <= 2; ++i) {
    ClickItem(m_view, next);
    if (!QTest::qWaitFor([&] { return m_player->frameNumber() == held + uint(i); }, 5000))
      failures += Fail("step 2: step " + std::to_string(i) + " did not move one frame");
  }
  // Lets the label and the picture catch up with the model before both are compared with it.
  QTest::qWait(300);
  const QImage stepped = Picture("step-02-stepped.png");
  std::printf("step-02-stepped.png: frame %u, label %d\n", m_player->frameNumber(), FrameLabel());
  // The model counts from zero and the label from one, so frame 42 has to read 43.
  failures += Check(FrameLabel() == int(m_player->frameNumber()) + 1, "step 2: the label does not show the frame");
  failures += Check(ChangedShare(before, stepped, PictureRect(m_picture)) > 0.001,
                    "step-02-stepped.png: the picture did not follow the steps");

  // The handle pressed and dragged to the bar's middle.
  QQuickItem* slider = FindFirstItem(ModuleView(), QStringLiteral("playbackSlider"));
  // The handle is an item of its own, reached through the slider's property. The drag has to start
  // on it, because a press elsewhere on the bar would not test the dragging.
  QQuickItem* handle = slider ? slider->property("handle").value<QQuickItem*>() : nullptr;
  if (!slider || !handle)
    return failures + Fail("step 2: no scrub bar handle");
  const QRectF bar = ItemSceneRect(slider);
  Drag(m_view, Centre(handle), QPoint(int(bar.center().x()), int(bar.center().y())), 20);
  // Zero-based, like the model's number. The drag aims at a whole pixel, which can stand for a
  // neighbouring frame, hence the two frames of tolerance. The numbers are made signed before the
  // subtraction, as an unsigned difference below zero would wrap to a huge value.
  const uint middle = (kFrames - 1) / 2;
  if (!QTest::qWaitFor([&] { return std::abs(int(m_player->frameNumber()) - int(middle)) <= 2; }, 5000))
    failures += Fail("step 2: the drag did not reach the middle (frame " + std::to_string(m_player->frameNumber()) +
                     ")");
  // Called for the waiting alone, so that the picture and the label below belong to the same
  // frame.
  WaitStill();
  Picture("step-02-scrubbed.png");
  std::printf("step-02-scrubbed.png: frame %u, label %d\n", m_player->frameNumber(), FrameLabel());
  failures += Check(FrameLabel() == int(m_player->frameNumber()) + 1, "step 2: the label does not show the dragged frame");
  // Scrubbing must leave the player stopped, and the typed frame below relies on it: a playing
  // recording would run past frame 16.
  failures += Check(m_player->playSpeed() == 0, "step 2: the drag started playback");

  // The frame label: a click opens its field, "17" and Enter.
  ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("currentFrameClickToEditLabel")));
  QTest::qWait(300);
  // Selects what the field holds, so that the typed digits replace the old number and are not
  // added to it.
  QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
  TypeText(m_view, QStringLiteral("17"));
  QTest::keyClick(m_view, Qt::Key_Return);
  // The typed 17 is one-based and the model's 16 zero-based. The label is read further down and
  // must say 17 again.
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
  // Measured once and used for the step's comparisons, so that the shares of changed pixels refer
  // to the same area.
  const QRect picture = PictureRect(m_picture);

  // Another palette from the popup's list of all.
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QImage before = Grab(m_view);
  // Looked up before the click here. The image-enhancement popup further down is made by its
  // button, so there the click has to come first.
  QObject* palettes = PopupIn(ModuleView(), "palettePopup");
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("PalettesButton"))) || !WaitOpened(palettes))
    return Fail("step 3: the palettes button did not open its popup");
  QTest::qWait(300);
  const QStringList names = m_backend->corvixModel()->palettes()->paletteNames();
  // The palette in use is passed over below, since choosing it again would change nothing and the
  // wait for a change would prove nothing.
  const int inUse = m_document->paletteIndex();
  int chosen = -1;
  // Takes the first of the three names that the popup offers, that the palette list knows and that
  // is not in use. With Ironbow in use the choice falls on Rainbow. If none fits, chosen stays -1
  // and the step reports it.
  for (const QString& name : {QStringLiteral("Ironbow"), QStringLiteral("Rainbow"), QStringLiteral("Grayscale")}) {
    QQuickItem* entry =
        FindFirstItem(PopupContent(palettes), QStringLiteral("allPalettesSelectionButton_") + name);
    if (entry && names.indexOf(name) != inUse && names.indexOf(name) >= 0) {
      // The mouse is brought over the entry and left there for a moment before the click, as a
      // hand would do it.
      QTest::mouseMove(m_view, Centre(entry));
      QTest::qWait(200);
      ClickItem(m_view, entry);
      chosen = int(names.indexOf(name));
      break;
    }
  }
  // The test for -1 comes first, so no time is spent waiting for a palette that was not clicked.
  if (chosen < 0 || !QTest::qWaitFor([&] { return m_document->paletteIndex() == chosen; }, 3000))
    failures += Fail("step 3: no other palette was kept");
  // The shot below must show the picture without the popup in front of it.
  WaitOpened(palettes, false);
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QImage after = Picture("step-03-palette.png");
  std::printf("step-03-palette.png: %s, %.1f %% of the picture changed\n", qUtf8Printable(names.value(chosen)),
              100 * ChangedShare(before, after, picture));
  // Another palette recolours nearly the whole picture, so the bound of 30 % is far above those
  // for playing or stepping.
  failures += Check(ChangedShare(before, after, picture) > 0.3, "step-03-palette.png: the picture kept its colours");

  // Fahrenheit in the units popup.
  QTest::qWait(300);
  // Taken after the palette change, so that the comparison for the unit sees the change of the
  // unit alone.
  const QImage celsius = Grab(m_view);
  QObject* units = PopupIn(ModuleView(), "unitsPopup");
  if (!ClickItem(m_view, FindVisibleItem(ModuleView(), QStringLiteral("unitsButton"))) || !WaitOpened(units))
    return failures + Fail("step 3: the units button did not open its popup");
  // The position of F is looked up in the document's own list instead of being written down. A
  // missing entry gives -1, which is caught before the combo box is asked for a row.
  const int fahrenheit = int(m_document->property("tempTypeStrings").toStringList().indexOf(QStringLiteral("F")));
  if (fahrenheit < 0 ||
      !ChooseInCombo(m_view, FindFirstItem(PopupContent(units), QStringLiteral("tempSelectorComboBox")), fahrenheit))
    failures += Fail("step 3: no Fahrenheit in the temperature scales");
  // The document is asked, not the combo box: the box could show the new entry without the unit
  // having been taken over.
  if (!QTest::qWaitFor([&] { return m_document->tempUnits() == QStringLiteral("\u00B0F"); }, 3000))
    failures += Fail("step 3: the document is not in degrees Fahrenheit but " + m_document->tempUnits().toStdString());
  failures += CloseAside(units, "step 3: the units popup");
  QTest::qWait(600);
  const QImage fahrenheitShot = Picture("step-03-unit.png");
  // The colour bar's labels, left of its bar and histogram, name other
  // numbers now: the scale's in degrees Fahrenheit.
  QQuickItem* scale = FindVisibleItem(ModuleView(), QStringLiteral("colorBarHistogram"));
  // Cuts 50 pixels off the right side, where the bar and its histogram are. An item 120 pixels
  // wide leaves a strip of 70 with the labels. Without a scale the rectangle is empty.
  const QRect labels = scale ? ItemSceneRect(scale).toRect().adjusted(0, 0, -50, 0) : QRect();
  const QList<double> scaleValues = m_document->imageEnhancement()->scaleValues();
  // QList::value gives 0.0 for an index outside the list, so an empty scale prints zeros and does
  // not end the program.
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
  // Asked for after the click, because the popup does not exist before the button's first use.
  QObject* enhancement = PopupIn(ModuleView(), "imageEnhancementPopup");
  if (!clicked || !WaitOpened(enhancement))
    return failures + Fail("step 3: the image enhancement button did not open its popup");
  qor::ir::ImageEnhancementModel* scaling = m_document->imageEnhancement();
  const int mode = scaling->scaleModeIndex();
  const QStringList modes = scaling->availableScaleModeStrings();
  // The next mode, going round at the end: of four modes, index 3 is followed by 0. The lower
  // bound of 1 keeps the modulo from dividing by zero on an empty list, and lists of fewer than
  // two modes fail in the next condition.
  const int wanted = (mode + 1) % std::max(1, int(modes.size()));
  if (modes.size() < 2 ||
      !ChooseInCombo(m_view, FindVisibleItem(Overlay(), QStringLiteral("scalingModeCombo")), wanted) ||
      !QTest::qWaitFor([&] { return scaling->scaleModeIndex() == wanted; }, 3000))
    failures += Fail("step 3: the scale mode did not change");
  // The model changes before the picture has been drawn with the new scale, so the shot waits a
  // little.
  QTest::qWait(600);
  after = Picture("step-03-scale-mode.png");
  std::printf("step-03-scale-mode.png: %s to %s, %.1f %% of the picture changed\n", qUtf8Printable(modes.value(mode)),
              qUtf8Printable(modes.value(wanted)), 100 * ChangedShare(before, after, picture));
  failures += Check(ChangedShare(before, after, picture) > 0.05, "step-03-scale-mode.png: the picture did not change");
  failures += CloseAside(enhancement, "step 3: the image enhancement popup");

  // A Gaussian from the filter chain's add dialog.
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(300);
  // Taken anew, after the scale mode has changed, so that the difference further down is the
  // filter's doing.
  before = Grab(m_view);
  QObject* chain = PopupIn(ModuleView(), "imageryViewManageFiltersPopup");
  QObject* dialog = PopupIn(ModuleView(), "imageryViewAddFilterDialog");
  if (!ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("FiltersButton"))) || !WaitOpened(chain))
    return failures + Fail("step 3: the filters button did not open the filter chain");
  // The add dialog opens above the chain's popup, which stays open and has to be closed by itself
  // afterwards.
  if (!ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("addFilterButton"))) || !WaitOpened(dialog))
    return failures + Fail("step 3: the add button did not open the add-filter dialog");
  QQuickItem* list = FindFirstItem(Overlay(), QStringLiteral("filtersListView"));
  const QRectF listRect = ItemSceneRect(list);
  // A list makes rows slightly outside its view too, and those are clipped. A click is sent only
  // once the row lies completely inside the list's rectangle.
  const auto rowInView = [&] {
    QQuickItem* row = FindVisibleItem(list, QStringLiteral("filterRow18"));
    return row && listRect.contains(ItemSceneRect(row));
  };
  // Up to three upward drags of 400 pixels, starting 20 pixels above the list's lower edge, scroll
  // the list on. The row is looked for before each drag, so a row already in view costs none, and
  // a missing list skips the loop.
  for (int attempt = 0; list && attempt < 3 && !rowInView(); ++attempt) {
    const QPoint from(int(listRect.center().x()), int(listRect.bottom()) - 20);
    Drag(m_view, from, from - QPoint(0, 400), 20);
    QTest::qWait(400);
  }
  // Tested again, because the loop also ends when its attempts are used up.
  if (!rowInView() || !ClickItem(m_view, FindVisibleItem(list, QStringLiteral("filterRow18"))))
    return failures + Fail("step 3: the Gaussian row could not be reached");
  QTest::qWait(300);
  ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("addFilterOkButton")));
  WaitOpened(dialog, false);
  failures += CloseAside(chain, "step 3: the filter chain popup");
  ObjectListModel* filters = m_document->filterChain()->filters();
  // The name proves that the clicked row was the Gaussian; the row itself is found by its object
  // name alone. The size is tested first, so an empty chain is not read at position 0.
  failures += Check(filters->size() == 1 && filters->at(0)->property("name").toString() == QStringLiteral("Gaussian"),
                    "step 3: the chain does not hold the Gaussian");
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  // Gives the worker and the view time to bring the filtered picture to the screen.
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
  // The size of the document's image, needed to turn image coordinates into window positions.
  const QSize image = m_document->image().size();
  // Takes a position in image pixels and gives the window position where it is shown. The shapes
  // below therefore cover the same part of the image whatever size the view has.
  const auto at = [&](double x, double y) { return ImageToScene(m_picture, image, QPointF(x, y)); };
  // One drag with one tool. The table lets the rectangle and the ellipse share the same checks,
  // and the stored pointer tells the loop which member receives the new ROI.
  struct SShape
  {
    const char* button;
    RoiModel::ETYPE type;
    QPoint from;
    QPoint to;
    // The address of the member to fill. It is written as soon as the list has grown, even if the
    // type then turns out to be wrong, and it is null if the entry is no RoiModel.
    RoiModel** kept;
  } shapes[] = {
      {"rectangleButton", RoiModel::RECT, at(90, 90), at(250, 210), &m_rectangle},
      {"ellipseButton", RoiModel::ELLIPSE, at(360, 250), at(560, 430), &m_ellipse},
  };
  for (const SShape& shape : shapes) {
    // The number before the drag is also the index of the new ROI, as it is expected at the end of
    // the list: with two ROIs present the third is read at index 2.
    const int count = rois->rois()->size();
    if (!ClickItem(m_view, FindFirstItem(toolbar, QLatin1String(shape.button))))
      return failures + Fail(std::string("step 4: no ") + shape.button);
    QTest::qWait(200);
    Drag(m_view, shape.from, shape.to);
    // Waiting for exactly one more entry makes a drag that draws nothing fail here, before the
    // read at that index.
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
    // Counts the pixels near the ROI's colour inside the picture. The rectangle's outline alone
    // runs over hundreds of pixels at this size, so the bound of 40 leaves room for blending at
    // the edges.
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
  // The lambda stores the field it finds, so the pointer is set when the wait succeeds and stays
  // null when the dialog did not appear.
  if (!QTest::qWaitFor([&] { return (nameField = Shown("roiNameTextField")) != nullptr; }, 3000))
    return failures + Fail("step 4: the properties button did not open the ROI properties dialog");
  QTest::qWait(400);
  ClickItem(m_view, nameField);
  QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
  // Empties the field before typing. The check further down compares the whole text, so a
  // remainder of the old name would fail it.
  QTest::keyClick(m_view, Qt::Key_Delete);
  TypeText(m_view, kRenamed);
  QTest::qWait(200);
  Picture("step-04-rename-dialog.png");
  // Separates a keyboard that did not reach the field from a dialog that did not take the name
  // over, which is checked after OK.
  failures += Check(nameField->property("text").toString() == kRenamed, "step 4: the typed name is not in the field");
  // The dialog counts as closed when its name field is no longer visible. The next shot would
  // otherwise catch it in front of the picture.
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
  // The model's name and the toolbar's text are checked apart: the toolbar could keep an old text
  // although the ROI has its new name.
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
    // In image pixels the line ends at x = 320, left of the ellipse that starts at 360, and begins
    // at y = 300, below the rectangle that ends at 210. It thus crosses neither of them.
    Drag(m_view, at(60, 300), at(320, 440));
    if (!QTest::qWaitFor([&] { return rois->rois()->size() == count + 1; }, 3000))
      return failures + Fail("step 4: the drag after lineButton drew no ROI");
    m_line = qobject_cast<RoiModel*>(rois->rois()->at(count));
    failures += Check(m_line && m_line->type() == RoiModel::LINE, "step 4: the drawn line is not a line ROI");
  }
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(500);
  const QImage line = Picture("step-04-line.png");
  // A wrong kind of entry leaves m_line null. That failure has been counted above, and the test
  // here keeps the rest of the step from dereferencing it.
  if (m_line) {
    const int drawnLine = Near(line, PictureRect(m_picture), m_line->color(), 30);
    std::printf("step-04-line.png: %s %s, %d pixels in its colour\n", qUtf8Printable(m_line->name()),
                qUtf8Printable(m_line->color().name()), drawnLine);
    failures += Check(drawnLine > 20, "step-04-line.png: the line is not drawn");
  }

  // The isotherms popup, its add button, the dialog's OK.
  // The button makes the popup the first time it opens it.
  const bool clicked = ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("isothermsButton")));
  // As with the image enhancement, the popup is looked up after the click that makes it.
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
    // The maximum comes first in the list, so the minimum of 100 is typed when 130 already stands
    // as the upper limit.
    QQuickItem* field = FindVisibleItem(Overlay(), QLatin1String(limit.first));
    if (!ClickItem(m_view, field))
      return failures + Fail(std::string("step 4: the add isotherm dialog has no ") + limit.first);
    // The fields come with a value in them, so it is selected and deleted before the new limit is
    // typed.
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_view, Qt::Key_Delete);
    TypeText(m_view, QLatin1String(limit.second));
    QTest::qWait(100);
  }
  Picture("step-04-add-isotherm-dialog.png");
  if (!ClickItem(m_view, FindVisibleItem(Overlay(), QStringLiteral("okButton"))))
    return failures + Fail("step 4: the add isotherm dialog did not open");
  // The list of isotherms is what tells that OK took the limits over; the shot afterwards tells
  // that the isotherm is drawn too.
  if (!QTest::qWaitFor([&] { return m_module->isothermsModel()->isothermStringList().size() == 1; }, 5000))
    failures += Fail("step 4: no isotherm added");
  QTest::qWait(800);
  const QImage iso = Picture("step-04-isotherm.png");
  failures += Check(ChangedShare(drawn, iso, PictureRect(m_picture)) > 0.005,
                    "step-04-isotherm.png: the isotherm is not drawn on the picture");
  // Closed before the next step, whose clicks would otherwise go to the open popup first.
  failures += CloseAside(popup, "step 4: the isotherms popup");
  return failures;
}

// The statistics module's rows: each ROI's statistics equal the reference,
// and the mean cell shows it.
int CFirstStart::CheckStatistics(Module* stats)
{
  // Needs a frame that stands still. The ROI's own figures and the reference are read one after
  // the other, and with playback running they could belong to different frames.
  int failures = 0;
  // The reference's pass over the pixels and the wait for it are the test's own work, so the
  // monitor does not watch them. The loop below leaves with continue and not with return, so the
  // matching Resume is reached.
  m_monitor.Pause();
  for (RoiModel* roi : {m_rectangle, m_ellipse}) {
    SReference reference;
    // A ROI without a reference is counted and passed over, and the other one is still checked.
    if (!roi || !Reference(m_document, roi, reference)) {
      failures += Fail("step 5: no reference for a ROI");
      continue;
    }
    const double tolerance = 1e-9 * std::max(1.0, std::abs(reference.mean));
    std::printf("step 5: %s: %u pixels, mean %.9g (reference %.9g), sd %.9g (%.9g), min %.9g (%.9g), max %.9g "
                "(%.9g)\n",
                qUtf8Printable(roi->name()), reference.pixels, roi->mean(), reference.mean, roi->stdDev(),
                reference.stdDev, roi->minValue(), reference.minimum, roi->maxValue(), reference.maximum);
    // Exact, because both sides count whole pixels.
    failures += Check(roi->numPixels() == reference.pixels, "step 5: the pixel count differs from the mask's");
    // Relative for large means and absolute for small ones: at a mean of 95 the allowed difference
    // is 0.000095, while at a mean of 0.01 it stays 0.000001 and does not shrink towards zero.
    failures += Check(std::abs(roi->mean() - reference.mean) <= 1e-6 * std::max(1.0, std::abs(reference.mean)),
                      "step 5: the mean differs from the reference");
    // A hundred times wider than the mean's tolerance, as the deviation comes out of squared
    // differences and gathers more rounding on the way.
    failures += Check(std::abs(roi->stdDev() - reference.stdDev) <= 1e-4 * std::max(1.0, reference.stdDev),
                      "step 5: the standard deviation differs from the reference");
    // Exact, because a minimum or maximum is one of the pixel values itself and no arithmetic has
    // touched it.
    failures += Check(roi->minValue() == reference.minimum && roi->maxValue() == reference.maximum,
                      "step 5: the extremes differ from the reference");
    (void)tolerance;
    // The row of the ROI: its mean cell's text, read back, within half a
    // unit of its last digit of the reference.
    bool shown = false;
    for (QQuickItem* row : FindItems(stats->view(), QStringLiteral("statsViewRoiListDelegate"))) {
      // The row is recognised by its ROI and not by its name, so rows of other ROIs are left out
      // whatever they are called.
      if (row->property("modelData").value<QObject*>() != roi)
        continue;
      QQuickItem* text = FindFirstItem(FindFirstItem(row, QStringLiteral("meanCell")), QStringLiteral("cellText"));
      const QString value = text ? text->property("text").toString() : QString();
      const int dot = int(value.indexOf(QLatin1Char('.')));
      // Half a unit of the last shown digit. For "95.25" the point is at index 2 of 5 characters,
      // which leaves 2 decimals and gives 0.005; a text without a point gives 0.5.
      const double half = 0.5 * std::pow(10.0, dot < 0 ? 0 : -(int(value.size()) - dot - 1));
      bool ok = false;
      const double number = value.toDouble(&ok);
      std::printf("step 5: %s's mean cell \"%s\"\n", qUtf8Printable(roi->name()), qUtf8Printable(value));
      // The tiny addition covers a value that lies exactly half a digit away, where the binary
      // form of either number could tip the comparison. A text that is no number counts as not
      // shown.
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
    // A frame counts if it is visible and has a width, since a frame the layout leaves out may
    // still be in the item tree.
    int shown = 0;
    for (QQuickItem* frame : FindItems(m_view->contentItem(), QStringLiteral("dynamicFrame")))
      shown += frame->isVisible() && frame->width() > 0 ? 1 : 0;
    return shown;
  };
  // The same chooser serves the statistics, the temporal plot, the histogram and the line profile,
  // so it is looked up once for the step.
  QObject* chooser = PopupIn(ModuleView(), "imageryViewGenericPlotRoisPopup");
  // Puts the module that was just asked for into the layout. It waits until the program reports a
  // module to place, clicks the named button in the frame that holds the module beside it, and
  // waits until the given number of frames is shown. It returns 0, or the failure's count.
  const auto place = [&](const char* where, Module* beside, int frames) {
    QQuickItem* frameView = FrameViewOf(m_view, beside);
    if (!QTest::qWaitFor([&] { return m_backend->newModuleIsWaiting(); }, 5000))
      return Fail(std::string("step 5: no module waits to be placed ") + where);
    // The placing buttons appear over the frames once a module is waiting; the pause lets them
    // settle before one is looked up.
    QTest::qWait(400);
    QQuickItem* button = FindVisibleItem(frameView, QLatin1String(where));
    std::printf("step 5: %s clicked %lld ms into the run\n", where, static_cast<long long>(m_monitor.Now()));
    if (!ClickItem(m_view, button))
      return Fail(std::string("step 5: the frame offers no ") + where);
    // Both conditions are needed. A module placed as another tab leaves the number of frames as it
    // was, and there the flag alone tells that it has been placed.
    if (!QTest::qWaitFor([&] { return shownFrames() == frames && !m_backend->newModuleIsWaiting(); }, 8000)) {
      Picture("step-05-placing-failed.png");
      return Fail(std::string("step 5: ") + where + " did not give " + std::to_string(frames) + " frames (" +
                  std::to_string(shownFrames()) + " frames shown, a module waiting: " +
                  std::to_string(m_backend->newModuleIsWaiting()) + ")");
    }
    QTest::qWait(800);
    return 0;
  };
  // The first module of that kind, going through the frames and their modules in order, or null.
  // It is enough here because the step makes one module of each kind it looks for.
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
  // Choosing the table does not yet make the module: the button leads on to the chooser, which
  // asks for the ROIs it is to show.
  if (!ClickItem(m_view, FindFirstItem(PopupContent(tables), QStringLiteral("openStatsButton"))) ||
      !WaitOpened(chooser))
    return Fail("step 5: the statistics button did not open the ROI chooser");
  QTest::qWait(300);
  if (!ClickItem(m_view, FindFirstItem(PopupContent(chooser), QStringLiteral("showAllRoisFromDocumentButton"))))
    return Fail("step 5: the chooser offers no \"all ROIs\"");
  // The variable in the condition is zero after a successful placing, so the body runs on a
  // failure alone and passes its count on.
  if (int f = place("placeModuleAsNewOnRightButton", m_module, 2))
    return failures + f;
  Module* stats = moduleOfKind(ModuleKind::STATS);
  // The module can be in the tab before its view has been made. The wait is for the view, which
  // the checks of the shown rows need.
  if (!stats || !QTest::qWaitFor([&] { return stats->view() != nullptr; }, 10000))
    return failures + Fail("step 5: no statistics module shown");
  // Lets the rows fill and the view redraw after the frames have changed their sizes, before their
  // texts are read back.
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
  // Looked up after the click, as the chooser makes this popup when it first hands over to it.
  QObject* statistic = PopupIn(ModuleView(), "imageryViewGenericPlotRoisStatPopup");
  if (!chose || !WaitOpened(statistic))
    return failures + Fail("step 5: \"All ROIs Without Image\" did not ask for the statistic");
  QTest::qWait(300);
  if (!ClickItem(m_view, FindFirstItem(PopupContent(statistic), QStringLiteral("plotMeanStatButton"))))
    return failures + Fail("step 5: no mean in the statistic popup");
  // Placed below the statistics and not below the image view, which gives the third frame and
  // leaves the room under the image view for the histogram.
  if (int f = place("placeModuleAsNewOnBottomButton", stats, 3))
    return failures + f;
  // A qobject_cast of null is null, so one test covers both a missing module and one of another
  // class.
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
  // Placed below the image view this time, which makes the fourth frame.
  if (int f = place("placeModuleAsNewOnBottomButton", m_module, 4))
    return failures + f;
  auto* histogram = qobject_cast<HistogramModuleModel*>(moduleOfKind(ModuleKind::HISTOGRAM_PLOT));
  if (!histogram)
    return failures + Fail("step 5: no histogram module");

  // The plot's curves built over every frame.
  qor::ir::TemporalPlotModel* model = m_plot->temporalPlotModel();
  // Counts the curves that are finished and hold one point per frame of the recording. A curve
  // that has stopped building with fewer points is not counted.
  const auto built = [&] {
    int complete = 0;
    for (qor::ir::TemporalPlotItemModel* item : model->plotItems())
      complete += !item->building() && item->frameNumberList().size() == qsizetype(kFrames) ? 1 : 0;
    return complete;
  };
  // The second condition alone would hold for a plot without curves, as 0 equals 0. Asking for at
  // least two finished curves rules that out, and the comparison with the size waits for the
  // slowest one.
  if (!QTest::qWaitFor([&] { return built() >= 2 && built() == int(model->plotItems().size()); }, 60000))
    failures += Fail("step 5: the temporal plot's curves were not built over every frame");
  bool rectangle = false;
  bool ellipse = false;
  // Compared by ROI pointer, as the plot may hold further curves and their order is not relied on.
  for (qor::ir::TemporalPlotItemModel* item : model->plotItems()) {
    rectangle = rectangle || item->roi() == m_rectangle;
    ellipse = ellipse || item->roi() == m_ellipse;
  }
  failures += Check(rectangle && ellipse, "step 5: the temporal plot lacks a curve of one of the two ROIs");
  QTest::mouseMove(m_view, QPoint(m_view->width() - 5, 5));
  QTest::qWait(1000);
  // One shot serves the checks of the plot and of the histogram, so both are judged on the same
  // state of the window.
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
  // Finished when each set of bars has one count per class. An empty plot is not finished,
  // although the loop finds nothing wrong with it.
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
  // Asks for the ellipse under its new name, so a histogram that still carried the old one would
  // fail here.
  failures += Check(histogramRois.contains(m_rectangle->name()) && histogramRois.contains(kRenamed),
                    "step 5: the histogram lacks one of the two areas");
  QQuickItem* histogramGraph = FindFirstItem(histogram->view(), QStringLiteral("histogramGraphView"));
  for (RoiModel* roi : {m_rectangle, m_ellipse}) {
    // Zero pixels without a graph view, so that a missing graph is reported by the check below and
    // is not searched for a colour.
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
  // The chooser has one button name for its ROIs, so the line's button is picked by the ROI it
  // carries. It stays null if no visible button belongs to the line.
  QQuickItem* lineButton = nullptr;
  for (QQuickItem* button : FindItems(PopupContent(chooser), QStringLiteral("plotRoiButton")))
    if (button->isVisible() && button->property("roi").value<QObject*>() == m_line)
      lineButton = button;
  if (!ClickItem(m_view, lineButton))
    return failures + Fail("step 5: the chooser offers no button of the line");
  // Placed into the histogram's own frame as a second tab, so the expected number of frames stays
  // 4.
  if (int f = place("placeModuleAsNewButton", histogram, 4))
    return failures + f;
  auto* profile = qobject_cast<LineProfilePlotModuleModel*>(moduleOfKind(ModuleKind::LINE_PROFILE_PLOT));
  // A tab behind another one has a view that is not visible. Asking for visibility shows that the
  // new tab has come to the front.
  if (!profile || !QTest::qWaitFor([&] { return profile->view() && profile->view()->isVisible(); }, 10000))
    return failures + Fail("step 5: no line profile module shown");
  qor::ir::LineProfileModel* profiles = profile->lineProfileModel();
  // The loop finds nothing wrong with an empty list, so the final count of exactly one profile is
  // what rejects it. Two values are the least that make a line.
  const auto profiled = [&] {
    for (qor::ir::LineProfileItemModel* item : profiles->plotItems())
      if (!item->values() || item->values()->size() < 2)
        return false;
    return profiles->plotItems().size() == 1;
  };
  failures += Check(QTest::qWaitFor(profiled, 20000), "step 5: the line profile was not filled");
  // The list is tested for being empty before its first entry is read.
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
  // Reached when no return has ended the step early. The next step reads it without a test of its
  // own, which holds because Run goes on to that step only after a step without failures.
  m_stats = stats;
  return failures;
}

// The shown row of the function editor's tree of that name, the first one
// below `below` (top to bottom), or nullptr.
QQuickItem* TreeRow(QQuickItem* root, const QString& name, QQuickItem* below = nullptr)
{
  // The upper limit for the search. Without a row to start from it is so far above the window that
  // no row is left out.
  const double top = below ? ItemSceneRect(below).top() : -1e9;
  QQuickItem* best = nullptr;
  for (QQuickItem* row : FindItems(root, QStringLiteral("treeRow:") + name)) {
    // Rows that are hidden or folded to no height stay in the item tree under their names, so they
    // are passed over. The comparison is strict, which leaves out the starting row itself.
    if (!row->isVisible() || row->height() <= 0 || ItemSceneRect(row).top() <= top)
      continue;
    // Keeps the highest of the remaining rows, as the order of the search is not the order on the
    // screen. With the starting row at 120 and rows named Mean at 80, 160 and 320, the one at 160
    // is returned, the first below that ROI's own row.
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
  // The statistics' frame is found through the module stored in step 5, and this button puts the
  // new module into the same frame as a further tab.
  if (!ClickItem(m_view, FindVisibleItem(FrameViewOf(m_view, m_stats), QStringLiteral("placeModuleAsNewButton"))))
    return Fail("step 6: the statistics' frame offers no place in this frame");
  Module* functions = nullptr;
  Tab* tab = m_window->tabs()->at(0);
  (void)QTest::qWaitFor(
      [&] {
        // The search runs anew on each poll, because the module joins the frame at some point
        // during the wait.
        for (int f = 0; f < tab->frames()->size(); ++f)
          for (int m = 0; m < tab->frames()->at(f)->modules()->size(); ++m)
            if (int(tab->frames()->at(f)->modules()->at(m)->kind()) == int(ModuleKind::MEASUREMENT_FUNCTIONS))
              functions = tab->frames()->at(f)->modules()->at(m);
        // The order matters: the module is tested before its view and the view before its
        // visibility. The flag is down once the placing is over.
        return functions && functions->view() && functions->view()->isVisible() && !m_backend->newModuleIsWaiting();
      },
      10000);
  if (!functions || !functions->view())
    return Fail("step 6: no functions module shown");
  QTest::qWait(800);
  // An empty list offers its own add button. If that one is not shown, the module's ordinary add
  // button is used.
  QQuickItem* add = FindVisibleItem(functions->view(), QStringLiteral("noFunctionsAddButton"));
  if (!add)
    add = FindVisibleItem(functions->view(), QStringLiteral("addButton"));
  // The module makes its editor when the add button first asks for it.
  QObject* dialog = nullptr;
  if (ClickItem(m_view, add))
    dialog = functions->view()->findChild<QObject*>(QStringLiteral("addEditFunctionDialog"));
  // The null test comes first, since a missing editor has no open state to wait for.
  if (!dialog || !WaitOpened(dialog))
    return Fail("step 6: the add button did not open the function editor");
  QTest::qWait(500);
  // A filter left in the editor would hide rows of the tree that are needed below, so it is
  // cleared if there is one.
  QQuickItem* clear = Shown("clearFilterButton");
  if (clear && clear->isEnabled())
    ClickItem(m_view, clear);
  QQuickItem* editor = Shown("measFuncExpression");
  // Finds a shown row by its name, clicks it and returns it, so that the caller can search below
  // it. Clicking a row with children folds or unfolds it, while clicking a value such as Mean puts
  // it into the expression.
  const auto clickRow = [&](const QString& name, QQuickItem* below) -> QQuickItem* {
    QQuickItem* row = nullptr;
    (void)QTest::qWaitFor([&] { return (row = TreeRow(Overlay(), name, below)) != nullptr; }, 3000);
    QQuickItem* tree = Shown("measFuncVarTree");
    // A row scrolled out of the tree's view still has a position, and a click there would hit
    // whatever lies at that place. The row's centre must therefore be inside the tree.
    if (!row || !tree || !ItemSceneRect(tree).contains(ItemSceneRect(row).center())) {
      // The call is made for its printed message. The failure is counted by the caller, which sees
      // the null.
      Fail("step 6: the editor's tree shows no row " + name.toStdString());
      return nullptr;
    }
    ClickItem(m_view, row);
    QTest::qWait(250);
    return row;
  };
  // Puts the text cursor behind the last character. The position of the end is asked from the
  // editor and clicked two pixels to its right, at half the line's height. It is called after the
  // editor has been tested for null.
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
  // The returned row is the starting point for the search for Mean, a name that also stands below
  // the other ROIs.
  QQuickItem* rectangleRow = clickRow(m_rectangle->name(), nullptr);
  if (!rectangleRow || !clickRow(QStringLiteral("Mean"), rectangleRow))
    return failures + Fail("step 6: no mean of the rectangle in the tree");
  clickRow(m_rectangle->name(), nullptr);
  // A click in the tree takes the focus from the expression, so the cursor is put back to the end
  // before the minus is entered.
  toEnd();
  if (!ClickItem(m_view, Shown("operatorKey:-")))
    return failures + Fail("step 6: the keypad has no minus");
  QTest::qWait(150);
  // Again behind the last character, now the minus, so that the ellipse's mean follows it.
  toEnd();
  QQuickItem* ellipseRow = clickRow(kRenamed, nullptr);
  // Searched below the ellipse's row. Without that limit the first Mean from the top would be
  // taken, whichever ROI it belongs to.
  if (!ellipseRow || !clickRow(QStringLiteral("Mean"), ellipseRow))
    return failures + Fail("step 6: no mean of the renamed ellipse in the tree");
  ClickItem(m_view, Shown("validateButton"));
  QTest::qWait(400);
  // The check mark is visible after a formula was found valid, so null stands for a formula that
  // was not accepted.
  QQuickItem* valid = Shown("measFuncCheckmarkIconLabel");
  // The name is read while the editor is still open. Afterwards it is the only way to find the new
  // function among the model's functions.
  const QString name = Shown("measFuncName") ? Shown("measFuncName")->property("text").toString() : QString();
  Picture("step-06-function-editor.png");
  failures += Check(valid != nullptr, "step-06-function-editor.png: the formula was not validated");
  // Closed and gone: a closing dialog's overlay still takes the clicks.
  if (!ClickItem(m_view, Shown("confirmButton")) ||
      !QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 4000))
    return failures + Fail("step 6: Add did not close the function editor");
  QTest::qWait(300);
  qor::ir::MeasurementFunctionModel* function = nullptr;
  // Looks in the root model and not in the view, which proves that Add has really stored the
  // function.
  for (qor::ir::MeasurementFunctionModel* candidate : m_backend->corvixModel()->measurementFunctions()->functions())
    if (candidate->name() == name)
      function = candidate;
  if (!function)
    return failures + Fail("step 6: no function \"" + name.toStdString() + "\" was added");
  // The three names are put in by one call, so a percent sign within a name is not taken for a
  // further place to fill. The first name is used twice, as both means come from the same
  // document.
  const QString expected = QStringLiteral("doc[\"%1\"].roi[\"%2\"].mean-doc[\"%1\"].roi[\"%3\"].mean")
                               .arg(m_document->moduleName(), m_rectangle->name(), kRenamed);
  std::printf("step 6: function \"%s\" = %s (expected %s)\n", qUtf8Printable(name),
              qUtf8Printable(function->expression()), qUtf8Printable(expected));
  // Blanks are removed on both sides, so the editor may space its chips as it likes. The order of
  // the two means still counts, because the difference has a sign.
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
  // Collects the different texts shown while playing. Four different ones are asked for, since two
  // could come from the first value arriving late.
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
  // The value is compared below with the means of the ROIs, so frame, function and label must all
  // have come to rest. The frame is waited for first, and the pause after it is for the label.
  WaitStill();
  QTest::qWait(800);
  // Held still: the shown value is the difference of the two means.
  const double difference = m_rectangle->mean() - m_ellipse->mean();
  const QString text = value->property("text").toString();
  bool ok = false;
  // The shown text is the number followed by its unit, so the part before the first blank is
  // taken. An empty text gives an empty part, and ok becomes false.
  const double number = text.split(QLatin1Char(' ')).value(0).toDouble(&ok);
  const int dot = int(text.split(QLatin1Char(' ')).value(0).indexOf(QLatin1Char('.')));
  // The same half unit of the last digit as in the statistics' cells. For "-12.3" the point is at
  // index 3 of 5 characters, which leaves one decimal and gives 0.05.
  const double half = 0.5 * std::pow(10.0, dot < 0 ? 0 : -(int(text.split(QLatin1Char(' ')).value(0).size()) - dot - 1));
  std::printf("step 6: frame %u: shown \"%s\", the function %.9g, the means' difference %.9g\n",
              m_player->frameNumber(), qUtf8Printable(text), function->doubleValue(), difference);
  // The unrounded value is checked closely here, and the shown one below within its rounding. A
  // wrong formula and a wrong display thus fail in different lines.
  failures += Check(std::abs(function->doubleValue() - difference) <= 1e-9 * std::max(1.0, std::abs(difference)),
                    "step 6: the function's value is not the difference of the two means");
  failures += Check(ok && std::abs(number - difference) <= half + 1e-9,
                    "step 6: the shown value is not the difference of the two means");
  Picture("step-06-function-still.png");
  return failures;
}


// The switch of that name in the dialog brought to the state by a click.
bool SwitchTo(QQuickWindow* view, QObject* dialog, const char* name, bool on)
{
  QQuickItem* item = FindFirstItem(PopupContent(dialog), QLatin1String(name));
  // A switch that is not shown cannot be set by a user, so it fails even if it already has the
  // wanted state.
  if (!item || !item->isVisible())
    return false;
  // A click toggles, so it is made only when the state differs from the wanted one.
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
  // The object name of the button in the export actions popup. It also begins the messages about
  // this export.
  const char* button;
  // The entry's full text as the format list shows it.
  const char* format;
  // The full path. The dialog must show exactly this text after the save dialog has been accepted.
  QString file;
  const char* range;        // the range list's entry, or null
  bool includeRois;
  // Switches the colour bar on and also chooses Append as its place, which makes the picture
  // larger instead of covering a part of it.
  bool appendColourBar;
  const char* shot;
};

int CFirstStart::ExportThroughDialog(const SExportChoice& choice)
{
  // Two exports run through this function, and the button's name in each message tells which of
  // them failed.
  const std::string tag = std::string("step 7: ") + choice.button;
  QObject* actions = PopupIn(ModuleView(), "imageryViewExportActionsPopup");
  QObject* dialog = PopupIn(ModuleView(), "exportDialog");
  if (!ClickItem(m_view, FindFirstItem(ModuleView(), QStringLiteral("exportActionsButton"))) || !WaitOpened(actions))
    return Fail("step 7: the export button did not open its popup");
  // Returns its failures as a number, so the popup's place in the window is judged without
  // stopping the export.
  int failures = InsideWindow(m_view, actions, tag + ": the export actions popup");
  QTest::qWait(200);
  if (!ClickItem(m_view, FindFirstItem(PopupContent(actions), QLatin1String(choice.button))) || !WaitOpened(dialog))
    return failures + Fail(tag + " did not open the export dialog");
  QTest::qWait(200);
  QQuickItem* content = PopupContent(dialog);
  failures += Check(ChooseText(m_view, FindFirstItem(content, QStringLiteral("formatComboBox")),
                               QLatin1String(choice.format)),
                    tag + ": the format list has no " + choice.format);
  // Without a range the list is left as it is; the current image is exported that way.
  if (choice.range)
    failures += Check(ChooseText(m_view, FindFirstItem(content, QStringLiteral("rangeComboBox")),
                                 QLatin1String(choice.range)),
                      tag + ": the range list has no " + choice.range);
  failures += Check(SwitchTo(m_view, dialog, "includeRoisSwitch", choice.includeRois),
                    tag + ": the ROI switch does not follow a click");
  failures += Check(SwitchTo(m_view, dialog, "includeColorBarSwitch", choice.appendColourBar),
                    tag + ": the colour bar switch does not follow a click");
  // Chosen after the switch has been set, and only with the colour bar on.
  if (choice.appendColourBar)
    failures += Check(ChooseText(m_view, FindFirstItem(content, QStringLiteral("colorBarLocationComboBox")),
                                 QStringLiteral("Append")),
                      tag + ": the colour bar's place cannot be chosen");
  failures += Check(SwitchTo(m_view, dialog, "includeTimestampSwitch", false),
                    tag + ": the timestamp switch does not follow a click");
  // The output file through the save dialog of the row's button.
  if (!ClickItem(m_view, FindFirstItem(content, QStringLiteral("notMultipleOpenButton"))))
    return failures + Fail(tag + ": no output button in the export dialog");
  // The call is repeated until it has found the shown dialog and accepted it with the file, so
  // looking and accepting are one and the same poll. The path is handed over as a file URL.
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(QUrl::fromLocalFile(choice.file).toString()); }, 5000))
    return failures + Fail(tag + ": the output button showed no save dialog");
  QQuickItem* path = FindFirstItem(content, QStringLiteral("notMultipleOutputDirectoryText"));
  // The click on Export must not come before the dialog has taken the path over, or the file could
  // go elsewhere.
  failures += Check(QTest::qWaitFor([&] { return path && path->property("text").toString() == choice.file; }, 3000),
                    tag + ": the dialog does not show the chosen file");
  QTest::qWait(200);
  failures += InsideWindow(m_view, dialog, tag + ": the export dialog");
  Picture(choice.shot);
  // Tried while the dialog is fully set up and before Export. The dialog has to stay open for the
  // lines below, and the export then also shows that the key has left its settings usable.
  failures += EscapeLeavesOpen(dialog, tag + ": the export dialog");
  bool ended = false;
  bool succeeded = false;
  // Connected before the click, so that an export which ends at once is not missed.
  const QMetaObject::Connection done =
      QObject::connect(m_document, &DocumentModel::exportDone, m_document, [&](bool success, const QString&) {
        ended = true;
        succeeded = success;
      });
  // Export is in the dialog's footer, which is an item of its own beside the content and has to be
  // searched separately.
  QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("exportButton"))))
    failures += Fail(tag + ": the export dialog has no Export button");
  const bool finished = QTest::qWaitFor([&] { return ended; }, 120000);
  // The lambda writes to two locals by reference. After a timeout the export may still end later,
  // so the connection must not outlive them.
  QObject::disconnect(done);
  // Two things are asked for: that the end was reported within two minutes, and that it was
  // reported as a success.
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
  // The document's image without ROIs and colour bar. It is the measure for the size and the
  // colours of the exported picture.
  const QImage shown = m_document->image();
  failures += ExportThroughDialog({"exportCurrentImageButton", "Portable Network Graphic (PNG)",
                                   m_work + QStringLiteral("/current.png"), nullptr, true, true,
                                   "step-07-export-image-dialog.png"});
  // The pattern allows for an addition to the file's name. The path handed to the dialog is thus
  // not relied on as the final one.
  QStringList pictures = QDir(m_work).entryList({QStringLiteral("current*.png")}, QDir::Files);
  // The lambda is called on the spot, and its scope ends the CTestWork object as soon as the
  // picture has been loaded.
  const QImage exported = pictures.isEmpty() ? QImage() : [&] {
    CTestWork work;
    return QImage(m_work + QLatin1Char('/') + pictures.front());
  }();
  std::printf("step 7: current image %s, %d x %d\n", qUtf8Printable(pictures.value(0)), exported.width(),
              exported.height());
  // The null test stands first, followed by the size, and the detail is asked of a picture that is
  // known to exist.
  failures += Check(!exported.isNull() && exported.width() >= shown.width() && exported.height() >= shown.height() &&
                        HasDetail(exported, exported.rect()),
                    "step 7: no picture of the current image was written");
  // The ROIs drawn into it: the rectangle's outline in its colour.
  const int outlineShown = Near(shown, shown.rect(), m_rectangle->color(), 30);
  const int outlineExported = Near(exported, exported.rect(), m_rectangle->color(), 30);
  std::printf("step 7: %d pixels in the rectangle's colour exported, %d in the picture without ROIs\n",
              outlineExported, outlineShown);
  // The scene itself may hold pixels near the rectangle's colour, so those of the plain image are
  // the starting count and the outline has to add more than 200 to it.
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
  // The end is typed before the start, so the start of 11 is entered when 30 already stands as the
  // end. Both labels turn into fields on a click, and the old number is selected and replaced.
  for (const auto& end : ends) {
    ClickItem(m_view, FindFirstItem(ModuleView(), QLatin1String(end.label)));
    QTest::qWait(300);
    QTest::keyClick(m_view, Qt::Key_A, Qt::ControlModifier);
    TypeText(m_view, QString::number(end.value));
    QTest::keyClick(m_view, Qt::Key_Return);
    QTest::qWait(300);
  }
  // Typed one-based and kept zero-based: 11 to 30 must be 10 to 29 in the player.
  failures += Check(m_player->boundStart() == uint(kRangeStart - 1) && m_player->boundEnd() == uint(kRangeEnd - 1),
                    "step 7: the typed play range is " + std::to_string(m_player->boundStart()) + " to " +
                        std::to_string(m_player->boundEnd()));
  Picture("step-07-play-range.png");
  failures += ExportThroughDialog({"exportMovieButton", "Uncompressed AVI", m_work + QStringLiteral("/movie.avi"),
                                   "Play Limits", false, false, "step-07-export-movie-dialog.png"});
  const QStringList movies = QDir(m_work).entryList({QStringLiteral("movie*.avi")}, QDir::Files);
  // A missing file is reported without running ffprobe, as there would be no name to hand to it.
  if (movies.isEmpty()) {
    failures += Fail("step 7: no AVI written");
  } else {
    // Waiting for another process blocks this thread without an event loop, so the monitor is
    // paused for that time.
    m_monitor.Pause();
    QProcess probe;
    // With count_frames the tool reads through the stream and counts the frames it finds, and does
    // not repeat a number from the file's header. The options limit the output to the first video
    // stream's count and size.
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=nb_read_frames,width,height"), QStringLiteral("-of"),
                 QStringLiteral("default=noprint_wrappers=1"), m_work + QLatin1Char('/') + movies.front()});
    // Also false when the tool could not be started or took longer than a minute.
    const bool ran = probe.waitForFinished(60000) && probe.exitCode() == 0;
    const QString said = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    m_monitor.Resume();
    std::printf("step 7: %s: ffprobe says %s\n", qUtf8Printable(movies.front()),
                qUtf8Printable(QString(said).replace(QLatin1Char('\n'), QLatin1String(", "))));
    // The 20 follows from the play range of frames 11 to 30, both included.
    failures += Check(ran && said.contains(QStringLiteral("nb_read_frames=20")),
                      "step 7: ffprobe does not read 20 frames from the AVI");
  }

  // The temporal plot's CSV: its export button, CSV, the save dialog. The
  // plot needs a rebuild since the play range changed: the export starts
  // it, and the file is written once the curves are built.
  const QList<qor::ir::TemporalPlotItemModel*> curves = m_plot->temporalPlotModel()->plotItems();
  QTest::qWait(500);
  const QString csv = m_work + QStringLiteral("/temporal-plot.csv");
  // A file left from an earlier run would satisfy the wait for a non-empty file below before the
  // new one is written.
  QFile::remove(csv);
  // The mouse is brought over the plot before its export button is looked for and clicked.
  QTest::mouseMove(m_view, Centre(m_plot->view()));
  QTest::qWait(300);
  if (!ClickItem(m_view, FindFirstItem(m_plot->view(), QStringLiteral("exportButton"))))
    return failures + Fail("step 7: no export button on the temporal plot");
  QObject* plotExport = m_plot->view()->findChild<QObject*>(QStringLiteral("exportPopup"));
  // The popup belongs to the plot's view and is looked up after the click.
  if (!WaitOpened(plotExport))
    return failures + Fail("step 7: the plot's export button opened no popup");
  failures += InsideWindow(m_view, plotExport, "step 7: the plot's export popup");
  QTest::qWait(400);
  QQuickItem* csvButton = nullptr;
  // Several items may carry this name, of which the visible one belongs to the popup that is open.
  for (QQuickItem* item : FindItems(Overlay(), QStringLiteral("exportCsvButton")))
    if (item->isVisible())
      csvButton = item;
  if (!ClickItem(m_view, csvButton))
    return failures + Fail("step 7: the plot's export popup did not open");
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(QUrl::fromLocalFile(csv).toString()); }, 5000))
    return failures + Fail("step 7: no save dialog for the CSV");
  // A missing file has size 0 as well, so this waits for its making and its filling. The minute
  // allows for the curves being built first.
  if (!QTest::qWaitFor([&] { return QFileInfo(csv).size() > 0; }, 60000))
    return failures + Fail("step 7: the CSV was not written");
  QTest::qWait(400);
  Picture("step-07-csv-saved.png");
  QFile file(csv);
  file.open(QIODevice::ReadOnly);
  const QByteArray text = file.readAll();
  // QFile::copy does not replace an existing file, so the copy of an earlier run has to go first.
  QFile::remove(m_folder + QStringLiteral("/step-07-temporal-plot.csv"));
  QFile::copy(csv, m_folder + QStringLiteral("/step-07-temporal-plot.csv"));
  std::printf("step 7: the CSV begins:\n%s\n", text.left(400).constData());
  // Printed for the log alone, so that a failing comparison below can be traced to the curve and
  // its frames.
  for (qor::ir::TemporalPlotItemModel* item : curves)
    std::printf("step 7: curve %s: %lld points (%lld times), frames %llu to %llu, building %d\n",
                item->roi() ? qUtf8Printable(item->roi()->name()) : "-",
                static_cast<long long>(item->frameNumberList().size()), static_cast<long long>(item->timeList().size()),
                static_cast<unsigned long long>(item->frameNumberList().value(0)),
                static_cast<unsigned long long>(item->frameNumberList().value(item->frameNumberList().size() - 1)),
                int(item->building()));
  // The first row is the heading. Empty parts are dropped, so the line break at the end does not
  // make a row of its own.
  const QStringList rows = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QList<qor::ir::TemporalPlotItemModel*> items = m_plot->temporalPlotModel()->plotItems();
  int mismatches = 0;
  qsizetype points = 0;
  // The longest curve gives the number of rows to expect, as the rows have to reach its last
  // point.
  for (qor::ir::TemporalPlotItemModel* item : items)
    points = std::max(points, item->frameNumberList().size());
  // Starts at 1 to leave out the heading, so row r holds the point r - 1 of each curve.
  for (qsizetype r = 1; r < rows.size(); ++r) {
    const QStringList cells = rows[r].trimmed().split(QLatin1Char(','));
    // Three leading cells and one per curve: with three curves a row has six. A row of another
    // length counts as one difference and is not read further, which keeps the access to the cells
    // within the list.
    if (cells.size() != 3 + items.size()) {
      ++mismatches;
      continue;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
      const qsizetype at = r - 1;
      // Tested first in the condition below, so a curve that is shorter than the rows counts as a
      // difference and is not read past its end.
      const bool present = at < items[i]->valueList().size();
      const double value = cells[3 + i].toDouble();
      // The first cell must be the frame number exactly. The value may differ by a
      // hundred-thousandth of its size, or by 0.00001 for values below 1, because the text holds a
      // rounded number.
      if (!present || cells[0].toULongLong() != items[i]->frameNumberList().at(at) ||
          std::abs(value - items[i]->valueList().at(at)) > 1e-5 * std::max(1.0, std::abs(value)))
        ++mismatches;
    }
  }
  std::printf("step 7: the CSV holds %lld rows for %lld points of %lld curves, %d cells differ\n",
              static_cast<long long>(rows.size() - 1), static_cast<long long>(points),
              static_cast<long long>(items.size()), mismatches);
  failures += Check(rows.size() - 1 == points && mismatches == 0, "step 7: the CSV's rows differ from the plot's points");
  // The curves covered the whole recording in step 5. After the change of the play range they must
  // hold 30 - 11 + 1 = 20 points.
  failures += Check(points == kRangeEnd - kRangeStart + 1, "step 7: the plot does not hold the play range's frames");
  return failures;
}

// ---- step 9: the settings dialog from the icon bar -----------------------------

// Digits after the decimal point of a shown number ("95.25 °F" gives 2).
int Decimals(const QString& shown)
{
  // The unit is cut off at the first blank, so a point within it would not be counted. The number
  // is expected with a point and not a comma.
  const QString number = shown.split(QLatin1Char(' ')).value(0);
  const qsizetype dot = number.indexOf(QLatin1Char('.'));
  return dot < 0 ? 0 : int(number.size() - dot - 1);
}

QObject* CFirstStart::OpenSettings(int& failures)
{
  // The icon bar keeps both the settings popup and the dialog as properties, so it is needed again
  // at the end of the function.
  QQuickItem* bar = Shown("mainMenuAppConfigIconsBar");
  if (!ClickItem(m_view, bar ? FindVisibleItem(bar, QStringLiteral("settingsButton")) : nullptr))
    return nullptr;
  QQuickItem* row = nullptr;
  if (!QTest::qWaitFor([&] { return (row = Shown("appSettingsButton")) != nullptr; }, 3000))
    return nullptr;
  // Read after the popup's row has become visible, by which time the popup exists.
  QObject* popup = bar->property("settingsPopup").value<QObject*>();
  if (WaitOpened(popup))
    failures += InsideWindow(m_view, popup, "step 9: the settings popup");
  else
    failures += Fail("step 9: the settings popup did not open whole");
  QTest::qWait(200);
  ClickItem(m_view, row);
  // The click on the row makes the dialog on its first use, so the property is polled and not read
  // once.
  return OpenedDialogOf(bar, "appSettingsDialog");
}

// The tab's button clicked; true once the item of that name on its panel
// shows.
bool CFirstStart::SettingsTab(QObject* dialog, const QString& text, const char* shows)
{
  QQuickItem* list = FindFirstItem(PopupContent(dialog), QStringLiteral("settingsTabListView"));
  // The buttons share one object name and are told apart by their text. The first visible match
  // decides, and without a match the result is false.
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
  // Reads the field back after Return. Digits that the field refused or corrected give false.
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
  // The shown text, from which the present number of digits is counted. The label is kept and read
  // again after Save and after Cancel.
  const QString before = maxLabel->property("valueText").toString();
  // Picks a number of digits that differs from the shown one: 0 becomes 2, 1 becomes 3, 2 becomes
  // 4, and 3 or more becomes 1. An unchanged precision would make the checks after Save worthless.
  const int digits = Decimals(before) >= 3 ? 1 : Decimals(before) + 2;
  std::printf("step 9: the colour bar's maximum reads \"%s\"\n", qUtf8Printable(before));
  // The two scales whose labels carry the colour bar's precision: the
  // colour bar's own and the level-and-span histogram's below the picture.
  QQuickItem* scales[] = {FindVisibleItem(ModuleView(), QStringLiteral("colorBarHistogram")),
                          FindVisibleItem(ModuleView(), QStringLiteral("levelAndSpanHistogram"))};
  if (!scales[0] || !scales[1])
    return Fail("step 9: the image view shows no colour bar scale or level-and-span histogram");
  // The window before the dialog is opened. The scales are compared with it after Save, when the
  // dialog is gone again.
  const QImage unsaved = Grab(m_view);
  int failures = 0;
  QObject* dialog = OpenSettings(failures);
  if (!dialog)
    return failures + Fail("step 9: the icon bar's settings did not open the settings dialog");
  failures += InsideWindow(m_view, dialog, "step 9: the settings dialog");
  failures += EscapeLeavesOpen(dialog, "step 9: the settings dialog");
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
    // The row's entry is read through its model data, and the action's name decides. The loop
    // fills the edit button and the label from the same row, so both belong to the one hotkey.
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
  // The editor takes the pressed key itself as the new hotkey; nothing is typed into a text field.
  QTest::keyClick(m_view, Qt::Key_J);
  QTest::qWait(200);
  // The note is an item that exists in both cases, so its visibility and not its presence tells
  // that the key is free. The later press of J would mean little if another action had the key
  // too.
  QQuickItem* free = FindFirstItem(PopupContent(editor), QStringLiteral("hotkeyEditorNoConflict"));
  failures += Check(free && free->isVisible(), "step 9: J is taken by another hotkey");
  failures += InsideWindow(m_view, editor, "step 9: the hotkey editor");
  Picture("step-09-hotkey-editor.png");
  QQuickItem* editorFooter = editor->property("footer").value<QQuickItem*>();
  // Looked for in the content first and then in the footer, so the button is found in either
  // place.
  QQuickItem* editorSave = FindFirstItem(PopupContent(editor), QStringLiteral("hotkeyEditorSaveButton"));
  if (!editorSave)
    editorSave = FindFirstItem(editorFooter, QStringLiteral("hotkeyEditorSaveButton"));
  // Gone, its exit and its dimmer too, before the next click.
  if (!ClickItem(m_view, editorSave) ||
      !QTest::qWaitFor([&] { return !editor->property("visible").toBool(); }, 4000))
    return failures + Fail("step 9: the hotkey editor's Save did not close it");
  const QString keysText = keys ? keys->property("text").toString() : QString();
  std::printf("step 9: the hotkey's row reads \"%s\"\n", qUtf8Printable(keysText));
  // This is still the unsaved state inside the settings dialog. Whether the key works is tried in
  // the window after Save.
  failures += Check(keysText == QLatin1String("J"), "step 9: the hotkey's row does not show the new key");
  // Closing a changed workspace asks from now on.
  if (!SettingsTab(dialog, QStringLiteral("Workspaces"), "askWhenWorkspaceIsClosedRadioButton"))
    return failures + Fail("step 9: the settings dialog has no Workspaces tab");
  QQuickItem* ask = FindVisibleItem(PopupContent(dialog), QStringLiteral("askWhenWorkspaceIsClosedRadioButton"));
  // The click and the checked state are both needed, as a click on a disabled button would change
  // nothing.
  const bool asked = ClickItem(m_view, ask) && QTest::qWaitFor([&] { return ask->property("checked").toBool(); }, 2000);
  Picture("step-09-settings-workspaces.png");
  failures += Check(asked, "step 9: \"Ask if the workspace should be saved\" cannot be chosen");
  QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("okButton"))) || !WaitOpened(dialog, false))
    return failures + Fail("step 9: Save did not close the settings dialog");
  // Step 11 depends on this setting: without it the changed workspace would close without the
  // question that is checked there.
  failures += Check(m_backend->appSettingsModel()->saveWorkspaceWhenClosing() == AppSettingsModel::ASK_TO_SAVE_WORKSPACE,
                    "step 9: the saved settings do not ask before a workspace closes");
  QTest::qWait(400);
  const QString after = maxLabel->property("valueText").toString();
  std::printf("step 9: saved; the colour bar's maximum reads \"%s\"\n", qUtf8Printable(after));
  failures += Check(Decimals(after) == digits, "step 9: the colour bar's maximum does not show the saved precision");
  const QImage saved = Picture("step-09-settings-saved.png");
  for (QQuickItem* scale : scales) {
    // The property tells that the number of digits has arrived, the changed pixels that the labels
    // have been drawn with it. Either could hold without the other.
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
  // The frame before the key is taken after a wait, so that a frame still arriving is not mistaken
  // for the step.
  const uint frame = WaitStill();
  QTest::keyClick(m_view, Qt::Key_J);
  failures += Check(QTest::qWaitFor([&] { return m_player->frameNumber() == (frame + 1) % kFrames; }, 3000),
                    "step 9: the new hotkey does not step forward one frame");
  std::printf("step 9: J stepped frame %u to %u\n", frame, m_player->frameNumber());

  // Opened again: an edit cancelled leaves the saved value.
  dialog = OpenSettings(failures);
  if (!dialog)
    return failures + Fail("step 9: the settings dialog did not open again");
  if (!SettingsTab(dialog, QStringLiteral("Precision"), "imgViewColorBarTemperatureTextField"))
    return failures + Fail("step 9: no Precision tab on the second opening");
  QQuickItem* field = FindFirstItem(PopupContent(dialog), QStringLiteral("imgViewColorBarTemperatureTextField"));
  failures += Check(field && field->property("text").toString() == QString::number(digits),
                    "step 9: the reopened dialog does not show the saved precision");
  // Again a number that differs from the saved one: 4 if that is 1, and 0 otherwise. Cancel thus
  // has something to undo.
  failures += Check(TypePrecision(dialog, digits == 1 ? 4 : 0), "step 9: the precision field takes no second edit");
  footer = dialog->property("footer").value<QQuickItem*>();
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("cancelButton"))) || !WaitOpened(dialog, false))
    return failures + Fail("step 9: Cancel did not close the settings dialog");
  QTest::qWait(400);
  const QString cancelled = maxLabel->property("valueText").toString();
  std::printf("step 9: cancelled; the colour bar's maximum reads \"%s\"\n", qUtf8Printable(cancelled));
  // Cancel is checked in three places: the text of the maximum, the stored setting and the
  // precision of both scales. A value that had slipped through to one of them would show here.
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
  // Hidden frames and those without a width are left out, because a frame the layout does not use
  // may stay in the item tree.
  for (QQuickItem* frame : FindItems(m_view->contentItem(), QStringLiteral("dynamicFrame")))
    shown += frame->isVisible() && frame->width() > 0 ? 1 : 0;
  return shown;
}

QObject* CFirstStart::OpenLayoutDialog()
{
  QQuickItem* bar = Shown("mainMenuAppConfigIconsBar");
  if (!ClickItem(m_view, bar ? FindVisibleItem(bar, QStringLiteral("changeLayoutButton")) : nullptr))
    return nullptr;
  // The dialog is kept by the icon bar and not by the image view, so it outlasts a layout change
  // that makes the views anew.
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
  // Waits until the dialog is no longer visible, because the picture and the clicks that follow
  // need the window free of it.
  if (!ClickItem(m_view, FindFirstItem(footer, QStringLiteral("okButton"))) ||
      !QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 3000))
    return failures + Fail(tag + ": OK did not close the dialog");
  // The code tells that the tab took the layout over and the number of frames that it is shown.
  // The layout alone could be set before the frames have followed.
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
  // Kept with the number of frames, to go back to both at the end of the step.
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
  // The layout must be unchanged before the next lines change it on purpose; afterwards the
  // difference could not be told.
  failures += Check(tab->layoutType() == original, "step 10: Escape changed the layout");
  // Three frames: the fourth frame's modules join a shown one.
  const bool fromThree = original == 1;
  // If the tab already has layout 1, choosing it again would be no change, so layout 5 is taken
  // instead. Both show three frames with one of them across the whole width.
  failures += ChooseLayout(fromThree ? "onePlusTwoHorizontalLayoutButton" : "twoPlusOneHorizontalLayoutButton",
                           fromThree ? 5 : 1, 3, "step-10-layout-dialog-three.png");
  QTest::qWait(600);
  // The change can make the views anew, so the image view and its picture are fetched again. The
  // old pointers must not be used after a layout change.
  m_module = FirstImageView(m_backend);
  // ModuleView reads through m_module, so m_module is tested before it.
  m_picture = m_module && ModuleView() ? FindFirstItem(ModuleView(), QStringLiteral("imageryView")) : nullptr;
  const QImage three = Picture("step-10-layout-three.png");
  const QRectF viewThree = m_module && ModuleView() ? ItemSceneRect(ModuleView()) : QRectF();
  std::printf("step 10: the image view %.0f x %.0f at %.0f, %.0f; %.0f x %.0f at %.0f, %.0f in three frames\n",
              viewBefore.width(), viewBefore.height(), viewBefore.x(), viewBefore.y(), viewThree.width(),
              viewThree.height(), viewThree.x(), viewThree.y());
  // Two frames above, one across the whole tab below.
  double widest = 0;
  // The frame across the tab is known by its width alone, so it does not matter whether it lies
  // above or below the two others.
  for (QQuickItem* frame : FindItems(m_view->contentItem(), QStringLiteral("dynamicFrame")))
    if (frame->isVisible())
      widest = std::max(widest, frame->width());
  std::printf("step 10: the widest of the three frames %.0f of the window's %d\n", widest, m_view->width());
  // Five percent are left for margins: in a window 1600 wide the frame has to be wider than 1520.
  // Two frames side by side stay far below that.
  failures += Check(widest > 0.95 * m_view->width(), "step 10: no frame spans the tab in the three-frame layout");
  failures += Check(m_picture && m_picture->isVisible(), "step 10: the image view is not shown in the three frames");
  failures += Check(m_picture && HasDetail(three, PictureRect(m_picture)), "step 10: three frames show no picture");

  // Stays null for a layout that the table does not name, which is reported instead of clicking a
  // wrong button. The codes 1 and 5 have to agree with those used for the three frames above.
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
  // The expected number of frames is the one counted at the start of the step, so a frame lost on
  // the way fails here.
  failures += ChooseLayout(back, original, frames, "step-10-layout-dialog-back.png");
  QTest::qWait(600);
  // Fetched again for the same reason as after the first change, and the members then hold for the
  // steps that follow.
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
  // The figure is kept in the work folder as plain digits. A file that cannot be opened is passed
  // over, since it is no condition for saving.
  QFile sessionFigure(m_work + QStringLiteral("/session-memory.txt"));
  if (sessionFigure.open(QIODevice::WriteOnly))
    sessionFigure.write(QByteArray::number(qlonglong(sessionMemory)));
  int failures = 0;
  QQuickItem* menu = FindVisibleItem(Overlay(), QStringLiteral("hamburgerButton"));
  // CloseAndSave builds the same path to compare the file before and after, so the two have to
  // stay alike.
  const QString workspace = m_work + QStringLiteral("/session.obxwsp");
  ClickItem(m_view, menu);
  QQuickItem* saveAs = nullptr;
  (void)QTest::qWaitFor([&] { return (saveAs = Shown("saveWorkspaceAsButton")) != nullptr; }, 3000);
  if (!ClickItem(m_view, saveAs))
    return Fail("step 8: the menu has no Save Workspace As...");
  if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(QUrl::fromLocalFile(workspace).toString()); }, 5000))
    return Fail("step 8: Save Workspace As... showed no dialog");
  // The file's size and the workspace's state are both waited for: a file with content may still
  // be in writing, and the untitled mark goes when the program has taken the new name over. Run
  // also uses that mark to choose between the two ways of closing.
  if (!QTest::qWaitFor([&] { return QFileInfo(workspace).size() > 0 && !m_backend->workspaceUntitled(); }, 10000))
    return Fail("step 8: the workspace was not saved");
  QTest::qWait(500);
  Picture("step-08-saved.png");
  // The figure measured right after step 1, kept beside the one taken before the save.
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
  // Read before Exit is chosen, to tell afterwards whether Save All has written the file again. A
  // file that cannot be read gives an empty array.
  const QByteArray savedBefore = [&] {
    QFile file(workspace);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  // An unchanged workspace would close without a question. This check names the cause before the
  // missing dialog is reported below.
  int failures = Check(m_backend->workspaceDirty(), "step 11: the layout's changes left the workspace unchanged");
  // What the reopen must make again: the window as it is closed.
  QFile state(m_work + QStringLiteral("/saved-state.txt"));
  if (!state.open(QIODevice::WriteOnly))
    return Fail("step 11: the saved state cannot be kept");
  // Taken while the window is still whole, as after the closing there is nothing left to describe.
  const QStringList lines = Describe(m_backend);
  state.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  state.close();
  QFile settings(m_work + QStringLiteral("/saved-settings.txt"));
  // The saved precision and hotkey of step 9, one to a line.
  if (settings.open(QIODevice::WriteOnly))
    settings.write(QStringLiteral("%1\n%2\n").arg(ColourBarDigits(m_backend)).arg(HotkeyOf(m_backend)).toUtf8());
  settings.close();

  std::printf("step 11: Exit chosen %lld ms into the run\n", static_cast<long long>(m_monitor.Now()));
  // The window may be deleted while this function waits. A QPointer turns null then, whereas
  // m_view would go on pointing at the deleted object.
  const QPointer<QQuickWindow> window = m_view;
  // The dialog goes with the window, so it is watched through a QPointer too.
  QPointer<QObject> dialog = m_view->property("confirmationComplexSettingsSaveDialog").value<QObject*>();
  QQuickItem* menu = Shown("hamburgerButton");
  ClickItem(m_view, menu);
  QQuickItem* exit = nullptr;
  (void)QTest::qWaitFor([&] { return (exit = Shown("quitCorvixButton")) != nullptr; }, 3000);
  if (!ClickItem(m_view, exit))
    return failures + Fail("step 11: the menu has no Exit");
  (void)QTest::qWaitFor([&] { return !window || !dialog || dialog->property("opened").toBool(); }, 5000);
  // The loop above ends on three occasions: the dialog has opened, the window has gone, or the
  // time is up. The last two are failures, as no question was asked.
  if (!window || !dialog || !dialog->property("opened").toBool()) {
    if (window)
      Picture("step-11-no-question.png");
    // Null if the window is gone, so the member does not keep a pointer to a deleted window.
    m_view = window;
    return failures + Fail("step 11: closing the changed workspace did not ask");
  }
  failures += InsideWindow(m_view, dialog, "step 11: the save-on-close dialog");
  QQuickItem* name = FindFirstItem(PopupContent(dialog), QStringLiteral("workspaceName"));
  const QString listed = name ? name->property("text").toString() : QString();
  std::printf("step 11: the dialog lists the workspace \"%s\"\n", qUtf8Printable(listed));
  // The entry is asked for the file's base name and not for the whole text, so a path or an ending
  // around it does no harm.
  failures += Check(name && name->isVisible() && listed.contains(QStringLiteral("session")),
                    "step 11: the save-on-close dialog does not list the workspace");
  QQuickItem* keep = FindFirstItem(PopupContent(dialog), QStringLiteral("saveWorkspaceSwitch"));
  // With this switch off Save All would have nothing to write for the workspace, and the
  // comparison of the files at the end would fail for another reason.
  failures += Check(keep && keep->isVisible() && keep->property("checked").toBool(),
                    "step 11: the workspace's switch is not on");
  Picture("step-11-save-on-close.png");
  // Escape leaves the question open: it is no popup Escape closes.
  failures += EscapeLeavesOpen(dialog, "step 11: the save-on-close question");
  QQuickItem* footer = dialog->property("footer").value<QQuickItem*>();
  QQuickItem* saveAll = FindFirstItem(footer, QStringLiteral("saveAllButton"));
  if (!saveAll)
    saveAll = FindFirstItem(PopupContent(dialog), QStringLiteral("saveAllButton"));
  if (!ClickItem(m_view, saveAll))
    return failures + Fail("step 11: the save-on-close dialog has no Save All");
  // A hidden window counts as closed as well as a deleted one. The pointer is tested first, since
  // the window can vanish between two polls.
  if (!QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 15000)) {
    if (window)
      window->grabWindow().save(m_folder + QStringLiteral("/step-11-exit-failed.png"), "PNG");
    return failures + Fail("step 11: Save All did not close the window");
  }
  std::printf("step 11: the window gone %lld ms into the run\n", static_cast<long long>(m_monitor.Now()));
  // Tells the rest of the run that there is no window any more.
  m_view = nullptr;
  QFile file(workspace);
  const QByteArray savedAfter = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  // The contents have to differ from those before Exit, which they do because settings and layouts
  // were gone through since the save of step 8. An empty file counts as not written.
  failures += Check(!savedAfter.isEmpty() && savedAfter != savedBefore, "step 11: Save All did not write the workspace");
  return failures;
}

int CFirstStart::Run(const QString& package)
{
  QElapsedTimer clock;
  clock.start();
  // Called before the session's start object is made, which holds the application.
  PrepareTestProcess();
  // A local of this function, so the application outlives the steps that use it and goes after the
  // backends have been released below.
  CSessionStart start(package);
  CorvixApplication& application = start.application;
  m_monitor.Resume();
  QElapsedTimer made;
  made.start();
  m_backend = application.createBackend();
  // The root object, its window and the views asked for while it is made
  // come in one turn of the interface thread: the start's first stage.
  std::printf("step 1: the root object and its window made in %lld ms\n", static_cast<long long>(made.elapsed()));
  // Without a root object the members stay null. The failure counted here keeps the following
  // steps from running, and the null window keeps the closing from being tried.
  int failures = m_backend ? Start() : Fail("no root object");
  // Measured before the next steps make further modules, so that it stands for the start alone.
  m_startMemory = ResidentKilobytes();
  std::printf("Memory after the first start: %ld kB\n", m_startMemory);
  // The later steps use ROIs, modules and settings that the earlier ones made, so the first
  // failure ends the chain. The closing further down is outside it.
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
    // Both calls stand in one block, so the save runs whatever the exports returned. Their
    // failures are added up and still keep Settings and Layout from running.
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
  // The backends are released while the application still exists, and the script errors are asked
  // for afterwards, so that errors from the taking down can be counted too.
  application.releaseBackends();
  failures += ScriptErrorFailures("the first start");
  // The count becomes a plain 0 or 1, as an exit status cannot carry large numbers faithfully.
  return failures == 0 ? 0 : 1;
}

} // namespace

// The entry for this session. The object is made for one run and is gone when the call returns;
// what is to last lies in the two folders.
int FirstStart(const QString& folder, const QString& package, const QString& work)
{
  return CFirstStart(folder, work).Run(package);
}

} // namespace session
