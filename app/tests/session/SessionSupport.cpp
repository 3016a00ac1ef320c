// What the session's processes share, and the parent that runs them:
// the X server, the sample package, the four starts one after the other.

#include "SessionSupport.h"

#include "../screenshot/ShotScenes.h"
#include "../screenshot/XvfbSession.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/PlotModuleModels.h"
#include "app/settings/AppSettingsModel.h"
#include "app/settings/AppSettingsPrecisionModel.h"
#include "app/settings/HotkeyModel.h"
#include "qorir/display/ImageEnhancementModel.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/TemporalPlotItemModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"
#include "qorui/tests/SandboxFolders.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace session {

using namespace xvfb;
using qor::ir::DocumentModel;
using qor::ir::RoiModel;

// Returns 1, so `return Fail(...)` prints the reason and hands back a failing status in one
// statement.
int Fail(const std::string& message)
{
  std::fprintf(stderr, "qorapp_session: %s\n", message.c_str());
  return 1;
}

// Turns a condition into 0 or 1 with the same meaning as Fail, so results can be added up or
// returned. The message is printed only when ok is false, though the caller builds it either way.
int Check0(bool ok, const std::string& message)
{
  return ok ? 0 : Fail(message);
}

// Reads this process's own resident memory from Linux's /proc; -1 means the file could not be
// opened or has no VmRSS line, so callers must not treat it as a size.
long ResidentKilobytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  // A line such as "VmRSS:   123456 kB" loses its six-character label, is trimmed to "123456 kB",
  // and its first word gives 123456.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// ---- the views' script errors ------------------------------------------------

namespace {

// The list is built on first use, so the message handler can add to it whenever a message arrives,
// whatever the order of static initialisation.
QStringList& ScriptErrors()
{
  static QStringList errors;
  return errors;
}

// Set by CollectScriptErrors and called by KeepScriptErrors, so that messages still reach the
// handler that was there before.
QtMessageHandler g_previousHandler = nullptr;

// Recognises a failed script by its text, since the QML engine reports an uncaught TypeError or
// ReferenceError as a warning. Debug and info messages are not counted even if they contain those
// words. Every message is passed on, kept or not.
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

} // namespace

// Call it once, before the views load. A second call would store KeepScriptErrors as its own
// predecessor, and the next message would recurse without end.
void CollectScriptErrors()
{
  g_previousHandler = qInstallMessageHandler(KeepScriptErrors);
}

// Call it at the end of a run, when the views have had their chance to fail. It prints each error
// kept so far but returns 1 however many there are, so three errors still count as one failure.
int ScriptErrorFailures(const char* run)
{
  for (const QString& error : ScriptErrors())
    std::fprintf(stderr, "qorapp_session: %s: a view's script failed: %s\n", run, qUtf8Printable(error));
  std::printf("%s: %lld script errors of the views\n", run, static_cast<long long>(ScriptErrors().size()));
  return ScriptErrors().isEmpty() ? 0 : 1;
}

// ---- pictures -----------------------------------------------------------------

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

// Share of sampled pixels, from 0 to 1, that differ between two pictures. Every third pixel in
// both directions is read, so a 9 x 9 area gives 9 samples, and a change narrower than three
// pixels can fall between them. The three channel differences are summed and must exceed the
// tolerance: with 30, a shift of 10 in each channel is not a change, while 11, 10 and 10 is.
double ChangedShare(const QImage& a, const QImage& b, const QRect& r, int tolerance)
{
  CTestWork work;
  int samples = 0;
  int changed = 0;
  // Clipping to both pictures keeps pixel() within range when their sizes differ. If nothing is
  // left, no sample is taken and the result is 0.0, the same as for equal pictures.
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

// The monitor stays paused from the settling wait until the file is written, so the time spent
// here does not fall into its watch. beforeGrab may be empty; if given, it runs after the wait and
// directly before the grab, for state that the wait could undo.
QImage SavePicture(CStallMonitor& monitor, QQuickWindow* window, const QString& folder, const char* name,
                   const std::function<void()>& beforeGrab)
{
  monitor.Pause();
  QTest::qWait(250);
  if (beforeGrab)
    beforeGrab();
  const QImage image = Grab(window);
  image.save(folder + QLatin1Char('/') + QLatin1String(name), "PNG");
  std::printf("%s: %d x %d\n", name, image.width(), image.height());
  monitor.Resume();
  return image;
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

// Waits for either state of the popup, open or closed. A null popup gives false even when waiting
// for closed, so false does not prove that the popup is still open.
bool WaitOpened(QObject* popup, bool opened, int ms)
{
  return popup && QTest::qWaitFor([&] { return popup->property("opened").toBool() == opened; }, ms);
}

// The area of an item in whole pixels, drawn in by one on each side so that blended edge pixels
// stay out of comparisons: 100 x 50 at (10, 10) becomes 98 x 48 at (11, 11).
QRect PictureRect(QQuickItem* item)
{
  return ItemSceneRect(item).toRect().adjusted(1, 1, -1, -1);
}

// Maps an image pixel to the scene point where it shows, assuming the image is fitted whole and
// centred in the item with its aspect ratio kept. A 400 x 200 image in an 800 x 600 item at (0, 0)
// gets scale min(2, 3) = 2 and origin (0, 100), so pixel (10, 10) lies at (20, 120). The image
// must not have a zero side, as both are divisors.
QPoint ImageToScene(QQuickItem* picture, QSize image, QPointF pixel)
{
  const QRectF r = ItemSceneRect(picture);
  const double scale = std::min(r.width() / image.width(), r.height() / image.height());
  const QPointF origin = r.center() - QPointF(image.width() * scale / 2, image.height() * scale / 2);
  return (origin + pixel * scale).toPoint();
}

// Moves in several steps with the event loop running between them, so that handlers see a real
// drag and not a single jump.
void Drag(QQuickWindow* view, QPoint from, QPoint to, int steps)
{
  QTest::mouseMove(view, from);
  QTest::qWait(30);
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  for (int step = 1; step <= steps; ++step) {
    // Multiplying before dividing makes the last step land exactly on the target. From x 10 to 20
    // in 4 steps the points are 13, 15, 18 and 20, as QPoint rounds each quotient.
    QTest::mouseMove(view, from + (to - from) * step / steps);
    QTest::qWait(15);
  }
  QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  QTest::qWait(150);
}

// Sends one key click per character to the window, so the field that is to receive the text must
// already have the focus. Only Latin-1 text works, because toLatin1 gives 0 for other characters.
void TypeText(QQuickWindow* view, const QString& text)
{
  for (const QChar c : text)
    QTest::keyClick(view, c.toLatin1());
}

// Picks an entry as a user would, by opening the list and clicking the row, so that the combo's
// own signals fire. It returns after the click without waiting for the choice to take effect;
// ChooseText adds that wait.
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
  // itemAtIndex belongs to ListView, which creates rows only near the visible part. A row far down
  // the list, or a popup content of another type, leaves entry null and the choice fails.
  if (list)
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
  if (!entry)
    return false;
  return ClickItem(view, entry);
}

// Works for combos whose model converts to a string list; with other models the list is empty, the
// index is -1 and the result is false. A null combo ends the same way, before the wait could
// dereference it.
bool ChooseText(QQuickWindow* view, QQuickItem* combo, const QString& text)
{
  const QStringList entries = combo ? combo->property("model").toStringList() : QStringList();
  const int index = int(entries.indexOf(text));
  return index >= 0 && ChooseInCombo(view, combo, index) &&
         QTest::qWaitFor([&] { return combo->property("currentIndex").toInt() == index; }, 2000);
}

// Finds the frame that holds a module by climbing from the module's view through its parents until
// one of the window's frames is met. A null module, or one whose view is not in this window, gives
// null.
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

QQuickItem* WizardItem(QQuickWindow* wizard, const char* name)
{
  return wizard ? FindVisibleItem(wizard->contentItem(), QLatin1String(name)) : nullptr;
}

int InsideWindow(QQuickWindow* view, QObject* popup, const std::string& what)
{
  QQuickItem* content = PopupContent(popup);
  // The content item's parent is the popup's whole box, padding included, so the borders are
  // judged as well as the content.
  QQuickItem* frame = content ? content->parentItem() : nullptr;
  if (!frame)
    return Fail(what + ": no popup shown");
  const QRectF r = ItemSceneRect(frame);
  // Half a pixel of slack absorbs rounding from fractional positions. In a 1200 wide window a
  // right edge at 1200.5 still passes, while 1201 fails.
  const bool inside = r.left() >= -0.5 && r.top() >= -0.5 && r.right() <= view->width() + 0.5 &&
                      r.bottom() <= view->height() + 0.5;
  std::printf("%s at %.0f, %.0f, %.0f x %.0f in %d x %d: %s\n", what.c_str(), r.x(), r.y(), r.width(), r.height(),
              view->width(), view->height(), inside ? "inside" : "OUTSIDE");
  return inside ? 0 : Fail(what + " is not inside the window");
}

// Closes the application through its menu. After a return of 0 the window may already be
// destroyed, so the caller must not use view again.
int ExitFromMenu(QQuickWindow* view, const QString& failedPicture)
{
  QQuickItem* menu = FindVisibleItem(view->contentItem(), QStringLiteral("hamburgerButton"));
  ClickItem(view, menu);
  // The wait's result is dropped because exit itself tells the outcome: it stays null if the
  // button does not appear within three seconds.
  QQuickItem* exit = nullptr;
  (void)QTest::qWaitFor(
      [&] { return (exit = FindVisibleItem(view->contentItem(), QStringLiteral("quitCorvixButton"))) != nullptr; }, 3000);
  // Closing may delete the window while the wait below runs. QPointer turns null then, so a
  // deleted window counts as closed and a dead pointer is never read.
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

// ---- the state a saved workspace must give back ------------------------------

ImageryViewModuleModel* FirstImageView(Backend* backend)
{
  // Searches depth first by window, tab, frame and module, so which view is "first" depends on
  // that order. The result is null when no module is an image view.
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

namespace {

// Seven significant digits keep tiny rounding differences between saving and loading from showing
// up as changed state: 123.456789 becomes 123.4568.
QString Number(double value)
{
  return QString::number(value, 'g', 7);
}

} // namespace

// Writes the workspace as lines of text in a fixed order, so that the states before saving and
// after reopening can be compared line by line. Anything that should survive a restart needs a
// line here, or its loss goes unnoticed. Values that differ from run to run, such as pointers or
// times, must stay out.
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
        // Details of plots are added while the modules are walked, and the frame's own line only
        // after the loop, once the module names are collected. In the output the indented lines
        // therefore stand above the frame they belong to.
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
  // Document, regions and functions are described through the first image view only. Without one
  // the description ends after the frames, and a second view's document does not appear.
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
    // The chain holds plain objects, so the name is read as a property. The filters' order is part
    // of the line, so a reordered chain counts as a change.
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
      // Only isotherms have a type and temperature bounds to restore, so other shapes get no such
      // line.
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

// Gives the shortcut of one known action as "modifiers+key" in numbers, so a bitmask of 2 with
// keycode 65 reads "2+65". The action is found by its exact name, and renaming it makes the result
// empty.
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

// ---- the parent: the server, the sample, the starts ------------------------

namespace {

// The limit applies to each run separately: five runs of seven minutes allow up to 35 minutes in
// all.
constexpr auto kRunWait = std::chrono::seconds(420);

// Runs the whole session: display, sample, then the starts one at a time. Each start is a process
// of its own, so what the second one restores can only come from files and not from memory left by
// the first.
int Drive(const QString& folder, const std::string& samples, const std::string& keepLibraries,
          const std::string& suppressions)
{
  QElapsedTimer clock;
  clock.start();
  // Holds the samples and the work folder, and removes them when Drive returns. The server is
  // stopped before that, so the folder outlasts it.
  QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return Fail("no sandbox folder");
  std::vector<std::string> environment;
  const pid_t server = StartDisplayForPrograms(sandbox.path(), "1920x1200x24", keepLibraries, suppressions, environment);
  if (server <= 0)
    return Fail("Xvfb did not start");
  // Everything in the output folder is deleted first, so that pictures of an earlier session
  // cannot pass for new ones. It must be a folder that holds nothing else of value.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const std::string written = sandbox.filePath(QStringLiteral("samples")).toStdString();
  const std::string work = sandbox.filePath(QStringLiteral("work")).toStdString();
  QDir().mkpath(QString::fromStdString(work));
  // The order matters: the generator writes the sample that the first, third and fourth starts
  // open, and the second start takes over the work folder of the first. The number of arguments
  // after each flag must match what ResearcherSessionMain checks for, or the flag is not
  // recognised.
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
    // The position in the array is compared by address, which needs the loop's reference. Index 2
    // is the second start because the generator holds index 0; a run inserted earlier means
    // changing these indices.
    if (&run == &runs[2] && !QFileInfo::exists(QString::fromStdString(work + "/saved-state.txt")))
      continue;
    const std::string failure = RunToEnd(run.arguments, environment, kRunWait);
    if (!failure.empty()) {
      // Once set, the failure stays: later runs that succeed do not reset it.
      result = Fail(run.what + " " + failure);
      // Without a sample the starts have nothing to open. Leaving the loop instead of returning
      // still lets the server be stopped below.
      if (&run == &runs[0])
        break;
    }
  }
  Stop(server);
  std::printf("The whole session took %lld ms\n", static_cast<long long>(clock.elapsed()));
  return result;
}

} // namespace

} // namespace session

// One entry point serves the parent and its children: a flag in argv[1] selects a start, anything
// else is taken as the parent's output folder.
int ResearcherSessionMain(int argc, char** argv)
{
  // Lines reach the log as they are printed, also before a fault ends a run.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The flags are tested before the general count check, since the parent's own call also has four
  // or five arguments. Each start returns from here, before the parent's QCoreApplication exists;
  // Qt allows only one application object at a time.
  if (argc == 5 && std::string(argv[1]) == "--first")
    return session::FirstStart(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                               QString::fromLocal8Bit(argv[4]));
  if (argc == 4 && std::string(argv[1]) == "--pair")
    return session::PairStep(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && std::string(argv[1]) == "--calibration")
    return session::CalibrationStep(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc == 4 && std::string(argv[1]) == "--reopen")
    return session::Reopen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: qorapp_session session <output folder> <sample generator> "
                         "<keep-libraries library> [<leak suppressions>]\n");
    return 2;
  }
  // For its own path only; the starts are processes of their own.
  // Its own folders lie in a sandbox too.
  const qor::test::CSealedSandbox sandbox("qorapp_session");
  QCoreApplication self(argc, argv);
  // The suppressions are optional and become an empty string when left out.
  return session::Drive(QString::fromLocal8Bit(argv[1]), argv[2], argv[3], argc == 5 ? argv[4] : "");
}

// Registers the entry point under the word "session" from the usage line. That word is no longer
// among the arguments that ResearcherSessionMain reads, where argv[1] is already the folder or a
// flag.
QOR_SHOT_SCENE("session", ResearcherSessionMain);
