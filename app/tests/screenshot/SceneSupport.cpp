/*
 * Runs screenshot scenes and gives them shared tools to drive the application window, find popups
 * and check what is shown. A scene runs in two processes: the outer one starts a display and calls
 * the same program again with a mode argument, and the inner one builds a CScene, shows its
 * window, runs the shots and turns the failures into an exit code. Checks return 0 or 1 so that
 * callers can add them up, while the popup checks made by Shot gather inside the scene until
 * Result adds them. The popup helpers rest on finding the item a popup draws itself in, which
 * gives its rectangle, its name and its window.
 */
#include "SceneSupport.h"

#include "ShotScenes.h"
#include "XvfbSession.h"
#include "../MovingRecording.h"
#include "../qml/ImageViewTestSupport.h"
#include "../WindowTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/ContainerListModels.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/views/GraphView.h"
#include "qorui/tests/SandboxFolders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The most telling name wins: the popup's object name, then the item's, then a class name. The
// popup may be null, the item may not.
QString NameOf(QObject* popup, QQuickItem* item)
{
  if (popup && !popup->objectName().isEmpty())
    return popup->objectName();
  if (!item->objectName().isEmpty())
    return item->objectName();
  return QLatin1String((popup ? popup : item)->metaObject()->className());
}

} // namespace

// Returns 1 so that callers can write failures += Fail(...) or return Fail(...). The message goes
// to stderr with the scene's name, apart from the measurements on stdout.
int Fail(const std::string& message)
{
  std::fprintf(stderr, "qorapp_shots %s: %s\n", shots::SceneName().c_str(), message.c_str());
  return 1;
}

// Gives 0 or 1 for adding to a failure count. The message is built by the caller even when the
// check holds.
int Check(bool ok, const std::string& message)
{
  return ok ? 0 : Fail(message);
}

// The visible items of that name from top to bottom, whatever their order in the item tree.
std::vector<QQuickItem*> ShownItems(QQuickItem* root, const QString& name)
{
  std::vector<QQuickItem*> items;
  for (QQuickItem* item : FindItems(root, name))
    if (item->isVisible())
      items.push_back(item);
  // A stable sort, so items at the same height keep the order in which they were found.
  std::stable_sort(items.begin(), items.end(),
                   [](QQuickItem* a, QQuickItem* b) { return ItemSceneRect(a).y() < ItemSceneRect(b).y(); });
  return items;
}

// Looks in the content first, then in the footer and the header, so a name used in more than one
// part gives the content's item.
QQuickItem* DialogItem(QObject* dialog, const QString& name)
{
  if (!dialog)
    return nullptr;
  for (const char* part : {"contentItem", "footer", "header"})
    if (QQuickItem* found = FindFirstItem(dialog->property(part).value<QQuickItem*>(), name))
      return found;
  return nullptr;
}

// Finds the button by a property it declares instead of by an object name.
QQuickItem* FusionButton(QQuickItem* moduleView)
{
  QQuickItem* row = FindFirstItem(moduleView, QStringLiteral("perceptionButtonsRowLayout"));
  if (!row)
    return nullptr;
  // isValid asks whether the child has the property at all; a value of false still marks the
  // button.
  for (QQuickItem* child : row->childItems())
    if (child->property("hasStaticBlixVisibleFile").isValid() && child->isVisible())
      return child;
  return nullptr;
}

// Searches the tree of QObject children, at any depth. A popup is not an item, so a search through
// child items would miss it.
QObject* PopupNamed(QObject* host, const QString& name)
{
  return host ? host->findChild<QObject*>(name) : nullptr;
}

QQuickItem* PopupContent(QObject* popup)
{
  return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
}

// Null also while neither the content nor the background has been put into a parent item.
QQuickItem* PopupItem(QObject* popup)
{
  if (!popup)
    return nullptr;
  // A popup's content and background are children of the item it draws
  // itself in.
  for (const char* part : {"contentItem", "background"})
    if (auto* item = popup->property(part).value<QQuickItem*>(); item && item->parentItem())
      return item->parentItem();
  return nullptr;
}

QRectF PopupRect(QObject* popup)
{
  return ItemSceneRect(PopupItem(popup));
}

// Empty when the popup has no item yet. The name is made by NameOf, as in ShownPopups, so the two
// can be compared.
QString PopupName(QObject* popup)
{
  QQuickItem* item = PopupItem(popup);
  return item ? NameOf(popup, item) : QString();
}

// A null popup gives false for either state, so waiting for a missing popup to be hidden does not
// succeed.
bool WaitVisible(QObject* popup, bool visible, int ms)
{
  return popup && QTest::qWaitFor([&] { return popup->property("visible").toBool() == visible; }, ms);
}

// Stricter than WaitVisible: a popup is visible from the start of its enter transition, but opened
// only once that has ended.
bool WaitOpened(QObject* popup, int ms)
{
  return popup && QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, ms);
}

// Counts the pixels that differ at all, without a tolerance. The rectangle is cut to both images
// first: one of 100 columns that hangs 20 over the right edge compares 80, and one wholly outside
// gives 0.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& rect)
{
  const QRect inside = rect.intersected(a.rect()).intersected(b.rect());
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// Takes a copy because it sorts. For an even count it gives the upper of the two middle values: 1,
// 2, 3, 4 gives 3. An empty list gives -1.
double Median(std::vector<double> values)
{
  if (values.empty())
    return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each channel is compared by itself and alpha is ignored. With a tolerance of 10, (100, 100, 100)
// is near (110, 100, 90) but not near (111, 100, 100).
bool Near(QRgb a, QRgb b, int tolerance)
{
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Works in two passes: the first walks the whole item tree and notes which item belongs to which
// popup object, the second goes through the overlay, where open popups are drawn, and looks its
// children up in that map.
std::vector<SShownPopup> ShownPopups(QQuickWindow* view)
{
  std::vector<SShownPopup> shown;
  QQuickItem* content = view ? view->contentItem() : nullptr;
  if (!content)
    return shown;
  // The popup objects by the item each draws itself in. A popup is an
  // object child of the item or window that declares it, and the views the
  // application makes hang in the window's items, not in its objects.
  QHash<QQuickItem*, QObject*> popups;
  // Direct children are enough, because this is called for every item of the tree. The class is
  // tested by name, as Qt keeps QQuickPopup in its private headers.
  const auto collect = [&popups](const QObject* parent) {
    for (QObject* object : parent->children())
      if (object->inherits("QQuickPopup"))
        if (QQuickItem* item = PopupItem(object))
          popups.insert(item, object);
  };
  // The window is no item, so the walk below does not reach popups declared directly in it.
  collect(view);
  std::vector<QQuickItem*> items{content};
  while (!items.empty()) {
    QQuickItem* item = items.back();
    items.pop_back();
    collect(item);
    for (QQuickItem* child : item->childItems())
      items.push_back(child);
  }
  for (QQuickItem* overlay : content->childItems()) {
    if (!overlay->inherits("QQuickOverlay"))
      continue;
    for (QQuickItem* child : overlay->childItems()) {
      // A fully transparent child may still count as visible, but nobody can see it.
      if (!child->isVisible() || child->opacity() <= 0)
        continue;
      // Null when no popup object was found for the child. Unless it covers the overlay like a
      // dimmer, it is still reported, under the item's own name.
      QObject* popup = popups.value(child);
      // A modal popup's dimmer covers the overlay: inside, and no popup.
      if (!popup && ItemSceneRect(child) == ItemSceneRect(overlay))
        continue;
      // An open in-place editor's stand-in draws nothing.
      if (IsInPlaceEditor(popup))
        continue;
      shown.push_back({NameOf(popup, child), ItemSceneRect(child)});
    }
  }
  return shown;
}

// Presses Escape and tells whether a frame followed and whether the popup closed. In either case
// it tries to leave the popup closed, so that the next one can be opened. A popup that is not
// visible gives the untouched answer without a key press.
SEscapeAnswer PressEscapeOn(QObject* popup)
{
  SEscapeAnswer answer;
  QQuickItem* item = PopupItem(popup);
  QQuickWindow* window = item ? item->window() : nullptr;
  if (!window || !popup->property("visible").toBool())
    return answer;
  // aboutToHide comes when closing starts, so a popup still fading out is already seen as closing.
  // The signal is given by its text because the popup is known here only as a QObject.
  QSignalSpy hides(popup, SIGNAL(aboutToHide()));
  int frames = 0;
  const QMetaObject::Connection counting =
      QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
  QTest::keyClick(window, Qt::Key_Escape);
  // The key is handled when the click returns; what its handling posted
  // runs before the frame asked for now is drawn.
  window->update();
  answer.delivered = QTest::qWaitFor([&frames] { return frames > 0; }, 5000);
  // The connection writes to a local counter, so it has to be cut before that goes out of scope.
  QObject::disconnect(counting);
  answer.closed = hides.count() > 0 || !popup->property("visible").toBool();
  // Starting to close is not enough: a popup that is still visible when the wait ends is reported
  // as not closed.
  if (answer.closed) {
    answer.closed = WaitVisible(popup, false);
  } else {
    // Escape left it open, so it is closed by hand and does not lie over the next popup.
    QMetaObject::invokeMethod(popup, "close");
    (void)WaitVisible(popup, false);
  }
  return answer;
}

// Starts a display, runs the steps one after another with its environment, and stops the display
// again. The first step that fails ends the run. The folder given to the steps exists only until
// this function returns.
int RunStepsUnderDisplay(const std::string& screen, const std::string& keepLibraries,
                         const std::string& suppressions,
                         const std::function<std::vector<SProgramStep>(const QString& sandbox)>& steps,
                         std::chrono::seconds wait)
{
  QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return Fail("no sandbox folder");
  std::vector<std::string> environment;
  const pid_t server =
      xvfb::StartDisplayForPrograms(sandbox.path(), screen, keepLibraries, suppressions, environment);
  if (server <= 0)
    return Fail("Xvfb did not start");
  int result = 0;
  // The steps are asked for only now, because they may need the sandbox's path and are of no use
  // without a display.
  for (const SProgramStep& step : steps(sandbox.path())) {
    // An empty string means success; otherwise the text says what went wrong and completes the
    // step's name in the message.
    const std::string failure = xvfb::RunToEnd(step.arguments, environment, wait);
    if (!failure.empty()) {
      result = Fail(step.what + " " + failure);
      // Leaves the loop instead of returning, so that the display is stopped after a failure too.
      break;
    }
  }
  xvfb::Stop(server);
  return result;
}

// Entered by both processes. With the mode as its first argument it takes the pictures directly;
// otherwise it reads the arguments as a user's, and runs itself again under a display of its own.
int RunShotScene(int argc, char** argv, const char* scene, const std::function<int(const QString& folder)>& shoot,
                 std::chrono::seconds wait, const char* screen, const char* mode)
{
  // Has to come first: a user's call with a folder and a library also has an argc of 3, so the
  // first argument alone tells the two apart.
  if (argc == 3 && std::string(argv[1]) == mode)
    return shoot(QString::fromLocal8Bit(argv[2]));
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: qorapp_shots %s <output folder> <keep-libraries library> [<leak suppressions>]\n",
                 scene);
    // A wrong call gives 2, while a failed scene gives 1.
    return 2;
  }
  // For its own path only; the shots run in a process of their own.
  // Its own folders lie in a sandbox too.
  const qor::test::CSealedSandbox sandbox("qorapp_shots");
  // Made after the mode test, so the process that takes the pictures runs without this object.
  QCoreApplication self(argc, argv);
  const std::string folder = argv[1];
  return RunStepsUnderDisplay(
      screen, argv[2], argc == 4 ? argv[3] : "",
      [&](const QString&) { return std::vector<SProgramStep>{{"the shots", shots::SelfCommand({mode, folder})}}; },
      wait);
}

// Each entry holds the popup's name, then the button that opens it, then a loader, then a property
// of the host. PressEscapeOnHostedPopups reads them: without a button the popup is opened by its
// open method, a loader is told to make it first, and a property replaces the search by name.
const std::vector<SHostedPopup>& ImageViewHostedPopups()
{
  static const std::vector<SHostedPopup> popups = {
      {"viewConfigPopup", "viewOptionsButton", nullptr},
      {"zoomActionsPopup", "zoomPercentageButton", nullptr},
      {"roiImportExportPopup", "roiActionsButton", nullptr},
      {"segmentationPopup", "segmentationButton", nullptr},
      {"isothermsPopup", "isothermsButton", nullptr},
      {"imageryViewExportActionsPopup", "exportActionsButton", nullptr},
      {"objectParametersPopup", "ObjectParametersButton", nullptr},
      {"imageryViewManageFiltersPopup", "FiltersButton", nullptr},
      {"imageEnhancementPopup", "ImageEnhancementButton", nullptr},
      {"palettePopup", "PalettesButton", nullptr},
      {"imageryViewTabularActionsPopup", "TablularActionsButton", nullptr},
      {"imageryViewPlotActionsPopup", "plotActionsButton", nullptr},
      {"unitsPopup", "unitsButton", nullptr},
      {"blixActionsPopup", nullptr, nullptr},
      {"presetPopup", nullptr, nullptr},
      {"horizontalEllipsisMenuPopup", nullptr, nullptr},
      {"imageryViewAddFilterDialog", nullptr, nullptr},
      {"imageryViewGenericPlotRoisPopup", nullptr, nullptr},
      {"imageryViewGenericPlotRoisStatPopup", nullptr, "roiStatPopupLoader"},
      {"badPixelInfoPopup", nullptr, nullptr},
      {"viewConfigHelpDialog", nullptr, nullptr},
      {"blixHelpDialog", nullptr, nullptr},
      {"exportDialog", nullptr, nullptr},
      {"warningUselessDualOpenDialog", nullptr, nullptr},
      {"moduleProgressPopup", nullptr, nullptr},
      {"noCameraControllerPopup", nullptr, nullptr},
      {"editPlaybackDialog", "editPlaybackButton", nullptr},
  };
  return popups;
}

// Kept apart from the list above. The last two entries name a property as well, so their popups
// are read from the host and not looked up by object name.
const std::vector<SHostedPopup>& ImageViewCameraPopups()
{
  static const std::vector<SHostedPopup> popups = {
      {"cameraControllerPopup", "infraredControllerButton", nullptr},
      {"visibleCameraControllerPopup", "visibleControllerButton", nullptr},
      {"cocaPopup", "cocaButton", nullptr},
      {"recordSettingsDialog", "recordSettingsButton", nullptr, "recordSettingsDialog"},
      {"recordInfoPopup", "recordInfoButton", nullptr, "recordInfoPopup"},
  };
  return popups;
}

// Compares the start only, because QML adds a suffix of its own to the class names of its types.
bool IsInPlaceEditor(const QObject* popup)
{
  return popup && QLatin1String(popup->metaObject()->className()).startsWith(QLatin1String("InPlaceEditEscape"));
}

// Collects the popups the module view owns, open or not, by walking QObject children. ShownPopups
// differs in that it walks items and reports what is on the screen.
std::vector<QObject*> HostedPopups(QObject* moduleView)
{
  std::vector<QObject*> popups;
  if (!moduleView)
    return popups;
  std::vector<QObject*> objects(moduleView->children().cbegin(), moduleView->children().cend());
  while (!objects.empty()) {
    QObject* object = objects.back();
    objects.pop_back();
    // A popup's own popups are its own, and a window of the module's holds
    // its popups itself.
    if (object->inherits("QQuickPopup")) {
      // Tool tips and in-place editors are left out, and the continue below keeps the walk out of
      // their children as well.
      if (!object->inherits("QQuickToolTip") && !IsInPlaceEditor(object))
        popups.push_back(object);
      continue;
    }
    if (object->isWindowType())
      continue;
    for (QObject* child : object->children())
      objects.push_back(child);
  }
  return popups;
}

// Guards the popup lists against falling behind the view: a popup that is hosted but neither
// opened by a case nor named in one of the other lists is a failure.
int CheckEveryHostedPopupChecked(QObject* moduleView, const std::vector<SEscapeCase>& cases,
                                 const std::vector<const std::vector<SHostedPopup>*>& elsewhere)
{
  int failures = 0;
  for (QObject* popup : HostedPopups(moduleView)) {
    const QString name = popup->objectName();
    // Cases are matched by the object itself, so this also works for a popup without an object
    // name.
    bool checked = std::any_of(cases.cbegin(), cases.cend(), [popup](const SEscapeCase& c) { return c.object == popup; });
    for (const std::vector<SHostedPopup>* list : elsewhere)
      checked = checked || std::any_of(list->cbegin(), list->cend(), [&name](const SHostedPopup& hosted) {
                  // An unnamed popup must not match here; it can be covered by a case alone.
                  return !name.isEmpty() && name == QLatin1String(hosted.popup);
                });
    if (!checked)
      failures += Fail("the image view hosts the popup " +
                       (name.isEmpty() ? std::string(popup->metaObject()->className()) : name.toStdString()) +
                       ", which no case opens");
  }
  return failures;
}

// The usual way to run a scene that needs one window of a fixed size. The lambda is called in the
// inner process only, so the CScene and its window come into being under the new display.
int RunWindowScene(int argc, char** argv, const char* scene, WindowShots shots, int width, int height,
                   std::chrono::seconds wait, const char* screen)
{
  const auto shoot = [shots, width, height](const QString& folder) {
    CScene shown(folder);
    if (!shown.Show(width, height))
      return 1;
    // Finish runs after the shots have returned, so a scene does not have to close its files
    // itself.
    return shown.Finish(shots(shown));
  };
  return RunShotScene(argc, argv, scene, shoot, wait, screen);
}

CScene::CScene(const QString& folder, const QString& startFile) : m_folder(folder), m_session(folder, startFile) {}

// For a scene whose session was given a file to start with. It may return null, which the caller
// has to test. A progress dialog that stays open is reported, but the module is returned all the
// same.
ImageryViewModuleModel* CScene::WaitForStart()
{
  ImageryViewModuleModel* module = WaitForPicture(backend());
  if (!module)
    Fail("the image view shows no picture");
  // The start is over once the workspace progress dialog has closed itself
  // and faded out.
  QObject* progress = view() ? view()->property("openWorkspaceProgressDialog").value<QObject*>() : nullptr;
  if (progress && !QTest::qWaitFor([progress] { return !progress->property("visible").toBool(); }, 10000))
    Fail("the workspace progress dialog stays open");
  return module;
}

CScene::~CScene() = default;

// Call it before taking pictures, and stop when it gives false: there is no window then, and most
// of the other methods use it without asking.
bool CScene::Show(int width, int height)
{
  if (!view()) {
    Fail("no window shown");
    return false;
  }
  Resize(width, height);
  return true;
}

// Waits until the window has really taken the size and drawn once, since item positions read
// earlier would belong to the old layout.
void CScene::Resize(int width, int height)
{
  ShowActive(view(), width, height);
  QQuickWindow* shown = view();
  (void)QTest::qWaitFor([&] { return shown->width() == width && shown->height() == height; }, 3000);
  (void)WaitForFrame();
}

QQuickItem* CScene::root() const
{
  return view() ? view()->contentItem() : nullptr;
}

// Writes the file without opening it and returns its URL, which is empty after a failure that has
// already been reported.
QString CScene::WriteMoving(const QString& name, int frames, int width, int height)
{
  const QString url = WriteTestContainer(files(), name, frames, width, height, MovingDiscPixels(width, height, frames));
  if (url.isEmpty())
    Fail("no recording written");
  return url;
}

// An empty URL is not opened, but is reported like a recording without a picture.
ImageryViewModuleModel* CScene::Open(const QString& url)
{
  ImageryViewModuleModel* module = url.isEmpty() ? nullptr : OpenAndShow(backend(), window(), url);
  if (!module)
    Fail("the recording shows no picture");
  return module;
}

// Tests the URL itself, because Open would print a second message for the same failure.
ImageryViewModuleModel* CScene::OpenMoving(const QString& name, int frames, int width, int height)
{
  const QString url = WriteMoving(name, frames, width, height);
  return url.isEmpty() ? nullptr : Open(url);
}

// A negative atFrame stops the recording wherever it happens to be; otherwise it is held at that
// frame.
ImageryViewModuleModel* CScene::OpenPaused(const QString& name, int frames, int width, int height, int atFrame)
{
  ImageryViewModuleModel* module = OpenMoving(name, frames, width, height);
  qor::ir::FilePlayerModel* player = module ? module->documentModel()->filePlayer() : nullptr;
  if (!player)
    return nullptr;
  // Stopped before the jump: a player still running could move on past the frame waited for below.
  player->setPlaySpeed(0);
  if (atFrame >= 0) {
    player->jumpTo(uint(atFrame));
    if (!QTest::qWaitFor([player, atFrame] { return player->frameNumber() == uint(atFrame); }, 5000)) {
      Fail("the recording did not stop at frame " + std::to_string(atFrame));
      return nullptr;
    }
  }
  return module;
}

// Opens a recording as a document alone, without a module or a frame. It waits for the player and
// not for a picture; AddModule can show the document afterwards.
qor::ir::DocumentModel* CScene::OpenDocument(const QString& url)
{
  qor::ir::DocumentModel* document = backend()->corvixModel()->createDocument(url);
  if (!document || !QTest::qWaitFor([document] { return document->filePlayer()->opened(); }, 20000)) {
    Fail("the second recording did not open");
    return nullptr;
  }
  return document;
}

// Gives null when the tab or the frame does not exist. Only the upper ends are tested, so both
// indices have to be 0 or more.
Frame* CScene::FrameAt(int frame, int tab) const
{
  auto* tabs = window() ? window()->tabs() : nullptr;
  Tab* shown = tabs && tab < tabs->size() ? tabs->at(tab) : nullptr;
  return shown && frame < shown->frames()->size() ? shown->frames()->at(frame) : nullptr;
}

// Puts a new module into the given frame, or into FrameAt's default one when frame is null.
Module* CScene::AddModule(int kind, qor::ir::DocumentModel* document, Frame* frame, QObject* roi)
{
  Module* module = backend()->newModule(kind, document, QString(), roi, nullptr, roi == nullptr);
  Frame* into = frame ? frame : FrameAt();
  if (!module || !into) {
    Fail("no module of kind " + std::to_string(kind) + " or no frame for it");
    return nullptr;
  }
  into->addModule(module, true);
  // The view may come later than the module, and until it has a width there is nothing to click or
  // photograph.
  if (!QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0; }, 10000)) {
    Fail("the module of kind " + std::to_string(kind) + " shows no view");
    return nullptr;
  }
  return module;
}

QQuickItem* CScene::Item(const QString& name) const
{
  return FindVisibleItem(root(), name);
}

// Clicks in the item's own window, which need not be the main one. A null item, or one that is in
// no window, gives false.
bool CScene::Click(QQuickItem* item)
{
  return item && item->window() ? ClickItem(item->window(), item) : false;
}

void CScene::ClickAt(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
  QTest::mouseClick(view(), button, modifiers, at);
}

void CScene::MoveTo(QPoint at, int delay)
{
  QTest::mouseMove(view(), at, delay);
}

// Near the upper left corner, where the pointer no longer rests on the control that was clicked
// last.
void CScene::MoveAway()
{
  QTest::mouseMove(view(), QPoint(5, 5));
}

void CScene::Key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
  QTest::keyClick(view(), key, modifiers);
}

void CScene::Key(char character, Qt::KeyboardModifiers modifiers)
{
  QTest::keyClick(view(), character, modifiers);
}

// Replaces the field's text: select all, delete, type, and Return to commit it. An empty text
// leaves the field cleared.
void CScene::TypeInto(QQuickItem* field, const QString& text)
{
  Click(field);
  Key(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Delete);
  // Typed one key at a time, and toLatin1 gives 0 for a character outside Latin-1, so the text has
  // to stay within that set.
  for (const QChar c : text)
    Key(c.toLatin1());
  Key(Qt::Key_Return);
  (void)WaitForFrame();
}

// Moves in small steps, because a press and a release alone would not look like a drag to the
// items. The press comes at from, the release at to.
void CScene::Drag(QPoint from, QPoint to, int steps, Qt::KeyboardModifiers modifiers)
{
  QTest::mouseMove(view(), from);
  QTest::mousePress(view(), Qt::LeftButton, modifiers, from);
  for (int i = 1; i <= steps; ++i) {
    // With 10 steps from (100, 100) to (280, 220), the first move goes to (118, 112) and the last
    // one exactly to the end point.
    QTest::mouseMove(view(), from + (to - from) * i / steps);
    QTest::qWait(10);
  }
  QTest::mouseRelease(view(), Qt::LeftButton, modifiers, to);
}

// Returns once a frame has been shown after the call, or false when ms run out or there is no
// window.
bool CScene::WaitForFrame(int ms) const
{
  QQuickWindow* shown = view();
  if (!shown)
    return false;
  int frames = 0;
  const QMetaObject::Connection counting =
      QObject::connect(shown, &QQuickWindow::frameSwapped, shown, [&frames] { ++frames; });
  // An idle window draws nothing, so the frame has to be asked for.
  shown->update();
  const bool drawn = QTest::qWaitFor([&frames] { return frames > 0; }, ms);
  QObject::disconnect(counting);
  return drawn;
}

// Measures from just before act until the first frame after it, in milliseconds, or -1 when none
// comes in time. It asks for no frame itself, so act has to cause one.
double CScene::MsToNextFrame(const std::function<void()>& act, int ms) const
{
  QQuickWindow* shown = view();
  QElapsedTimer timer;
  qint64 elapsed = -1;
  const QMetaObject::Connection counting = QObject::connect(shown, &QQuickWindow::frameSwapped, shown, [&] {
    // Keeps the first frame's time; later frames must not overwrite it.
    if (elapsed < 0)
      elapsed = timer.nsecsElapsed();
  });
  timer.start();
  act();
  (void)QTest::qWaitFor([&elapsed] { return elapsed >= 0; }, ms);
  QObject::disconnect(counting);
  // Nanoseconds to milliseconds: 16700000 becomes 16.7.
  return elapsed < 0 ? -1.0 : double(elapsed) / 1e6;
}

// Draws a frame first, so that changes made just before the call are in the picture.
QImage CScene::Grab() const
{
  (void)WaitForFrame();
  // Graphs painted in the background show the present state in the shot.
  qor::ir::GraphView::forceCurrentPictures(view()->contentItem());
  return view()->grabWindow();
}

// Saves the picture under the scene's folder and checks the open popups. Failures of that check go
// to m_checkFailures, so the scene fails in Result even when the caller ignores them.
QImage CScene::Shot(const QString& name)
{
  const QImage image = Grab();
  image.save(m_folder + QLatin1Char('/') + name, "PNG");
  std::printf("%s: %d x %d\n", qUtf8Printable(name), image.width(), image.height());
  m_checkFailures += CheckPopupsInside(name);
  return image;
}

// Returns its failures without storing them, unlike Shot. With mustShow set, that popup also has
// to be among the shown ones.
int CScene::CheckPopupsInside(const QString& tag, const QString& mustShow) const
{
  const QRectF window(0, 0, view()->width(), view()->height());
  int failures = 0;
  bool found = mustShow.isEmpty();
  for (const SShownPopup& popup : ShownPopups(view())) {
    found = found || popup.name == mustShow;
    const QRectF& r = popup.rect;
    // Half a pixel is allowed for fractional positions: in a window 1600 wide, a right edge at
    // 1600.4 passes and one at 1601 does not. An empty rectangle counts as outside.
    const bool inside = !r.isEmpty() && r.left() >= window.left() - 0.5 && r.top() >= window.top() - 0.5 &&
                        r.right() <= window.right() + 0.5 && r.bottom() <= window.bottom() + 0.5;
    std::printf("%s: popup %s at %.0f, %.0f, %.0f x %.0f in %.0f x %.0f: %s\n", qUtf8Printable(tag),
                qUtf8Printable(popup.name), r.x(), r.y(), r.width(), r.height(), window.width(), window.height(),
                inside ? "inside" : "OUTSIDE");
    if (!inside)
      failures += Fail(tag.toStdString() + ": the popup " + popup.name.toStdString() + " is not inside the window");
  }
  if (!found)
    failures += Fail(tag.toStdString() + ": the popup " + mustShow.toStdString() + " is not shown");
  return failures;
}

// A missing or hidden item is a failure too. Unlike the popup check it allows no half pixel,
// though an edge lying exactly on the window's edge passes.
int CScene::CheckInside(QQuickItem* item, const std::string& what, const std::string& tag) const
{
  if (!item || !item->isVisible())
    return Fail(tag + ": no " + what + " shown");
  const QRectF rect = ItemSceneRect(item);
  const QRectF window(0, 0, view()->width(), view()->height());
  std::printf("%s: %s at %.0f,%.0f %.0fx%.0f\n", tag.c_str(), what.c_str(), rect.x(), rect.y(), rect.width(),
              rect.height());
  return window.contains(rect) ? 0 : Fail(tag + ": the " + what + " leaves the window");
}

// Opens the popups one by one, photographs each, presses Escape and compares the outcome with the
// popup's own close policy. One case comes back per entry, including those that failed to open.
std::vector<SEscapeCase> CScene::PressEscapeOnHostedPopups(QQuickItem* host, const std::vector<SHostedPopup>& popups)
{
  // Qt Quick Controls' Popup.CloseOnEscape.
  constexpr int kCloseOnEscape = 0x10;
  std::vector<SEscapeCase> cases;
  for (const SHostedPopup& hosted : popups) {
    SEscapeCase answer;
    answer.popup = QLatin1String(hosted.popup);
    const std::string name = hosted.popup;
    // A function and not a value, because a popup may not exist until its button is clicked or its
    // loader has made it.
    const auto find = [&] {
      return hosted.property ? host->property(hosted.property).value<QObject*>() : PopupNamed(host, answer.popup);
    };
    QObject* popup = nullptr;
    if (hosted.button) {
      // The button makes its popup the first time it opens it.
      if (!Click(FindVisibleItem(host, QLatin1String(hosted.button))))
        answer.failures += Fail(name + ": no button " + hosted.button + " shown");
      popup = find();
    } else {
      if (hosted.loader)
        QMetaObject::invokeMethod(PopupNamed(host, QLatin1String(hosted.loader)), "make");
      popup = find();
      if (popup)
        QMetaObject::invokeMethod(popup, "open");
    }
    // Kept so that CheckEveryHostedPopupChecked can recognise the popup by its object.
    answer.object = popup;
    answer.opened = WaitOpened(popup);
    if (!answer.opened) {
      // The popup may be half open, so it is closed before the next entry, and the case is still
      // recorded.
      answer.failures += Fail(name + ": the popup did not open");
      if (popup)
        QMetaObject::invokeMethod(popup, "close");
      (void)WaitVisible(popup, false);
      cases.push_back(answer);
      continue;
    }
    MoveAway();
    const QString shot = QStringLiteral("escape-%1.png").arg(answer.popup);
    const QImage image = Grab();
    // Saved here and not through Shot, so that the popup check counts in this case's failures and
    // not a second time in the scene's.
    image.save(m_folder + QLatin1Char('/') + shot, "PNG");
    answer.failures += CheckPopupsInside(shot, PopupName(popup));
    // The policy is a set of flags, of which only this bit matters: 0x11 contains it, 0x01 does
    // not.
    answer.closesOnEscape = (popup->property("closePolicy").toInt() & kCloseOnEscape) != 0;
    answer.answer = PressEscapeOn(popup);
    std::printf("%s: Escape %s; its close policy says Escape %s it\n", name.c_str(),
                answer.answer.closed ? "closed it" : "left it open", answer.closesOnEscape ? "closes" : "does not close");
    // Asked first, because without a frame after the key press, whether the popup closed says
    // nothing.
    if (!answer.answer.delivered)
      answer.failures += Fail(name + ": no frame drawn after Escape");
    else if (answer.answer.closed != answer.closesOnEscape)
      answer.failures += Fail(name + (answer.closesOnEscape ? ": Escape did not close it" : ": Escape closed it"));
    cases.push_back(answer);
  }
  return cases;
}

// Closes the files and lets the list of open ones run empty, so that the closing is worked off
// while the window still exists.
int CScene::Finish(int failures)
{
  backend()->closeAllOpenFiles();
  OpenFilesOverviewModelListModel* open = backend()->openFilesOverviewListModel();
  (void)QTest::qWaitFor([open] { return open->size() == 0; }, 10000);
  (void)WaitForFrame();
  return Result(failures);
}

// Cut down to 0 or 1 for use as an exit code, where a plain count of 256 would read as success on
// Linux.
int CScene::Result(int failures) const
{
  return failures + m_checkFailures == 0 ? 0 : 1;
}

ImageryViewModuleModel* AddReadyCameraView(CScene& scene, ImageViewTestSupport& support, const QString& identity)
{
  ImageryViewModuleModel* module = support.addCameraView(scene.backend(), true, false, identity);
  if (!module || !qobject_cast<LiveDocumentStandIn*>(module->documentModel())) {
    Fail("no stand-in camera view");
    return nullptr;
  }
  // A view with a width can still have buttons turned off, so both are waited for before a scene
  // clicks anything.
  if (!QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0 && module->allButtonsEnabled(); },
                       10000)) {
    Fail("the stand-in camera's view is not ready");
    return nullptr;
  }
  return module;
}

// The order matters: the modules go first and a frame is drawn without them, and only then are the
// documents they showed released.
void RemoveCameraViews(CScene& scene, ImageViewTestSupport& support)
{
  scene.window()->tabs()->at(0)->frames()->at(0)->deleteAllModules();
  (void)scene.WaitForFrame();
  support.releaseDocuments();
}

// Such a popup is made some time after its view, and until then the property holds null.
QObject* LoadedViewPopup(QQuickItem* moduleView, const char* property)
{
  if (!moduleView ||
      !QTest::qWaitFor([moduleView, property] { return moduleView->property(property).value<QObject*>() != nullptr; },
                       5000)) {
    Fail(std::string("the image view's ") + property + " was not loaded");
    return nullptr;
  }
  return moduleView->property(property).value<QObject*>();
}

// Answers the question a newly opened pair asks with "Don't Align".
void DeclineAlignmentQuestion(QQuickWindow* view)
{
  QObject* question = view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
  // The question may not be asked at all, which is no failure: after five seconds the function
  // simply returns.
  if (!question || !QTest::qWaitFor([question] { return question->property("visible").toBool(); }, 5000))
    return;
  // Functions written in QML take their arguments as QVariant, so the bool has to be passed as
  // one.
  QMetaObject::invokeMethod(question, "answer", Q_ARG(QVariant, false));
  WaitVisible(question, false);
}

// Writes an infrared and a visible recording, opens them together and returns the module once it
// shows a picture. The recording is left playing and the alignment question unanswered;
// OpenStillPair deals with both.
ImageryViewModuleModel* OpenPair(CScene& scene, const QString& name, int visibleFrames, int irWidth, int irHeight)
{
  ImageViewTestSupport support;
  const QVariantMap urls = support.writePairRecording(name, 6, visibleFrames, irWidth, irHeight);
  const QString ir = urls.value(QStringLiteral("ir")).toString();
  if (ir.isEmpty()) {
    Fail("no pair written");
    return nullptr;
  }
  Backend* backend = scene.backend();
  backend->openFile(ir, urls.value(QStringLiteral("visible")).toString());
  WindowModel* window = scene.window();
  // The module has to be placed by hand only when it is waiting for a frame; otherwise the
  // selected tab is used as it is.
  if (backend->newModuleFramingInProgress() && window->tabs()->size() > 0) {
    backend->insertNewModuleOnTab(window->tabs()->at(window->selectedTabIndex()), 0);
    backend->completeNewModuleInsertOnAllTabs();
  }
  Frame* first = scene.FrameAt(0, window->selectedTabIndex());
  auto* module = first ? qobject_cast<ImageryViewModuleModel*>(first->selectedModule()) : nullptr;
  qor::ir::DocumentModel* pair = module ? module->documentModel() : nullptr;
  // isDual is tested before the waits, so a recording opened without its visible half fails at
  // once instead of after 30 seconds.
  if (!pair || !pair->isDual() ||
      !QTest::qWaitFor([pair] { return !pair->image().isNull() && pair->filePlayer()->opened(); }, 30000) ||
      !QTest::qWaitFor([module] { return module->view() && module->view()->width() > 0; }, 5000)) {
    Fail("the pair " + name.toStdString() + " shows no picture (" + (pair && pair->filePlayer()->opened() ? "opened, " : "") +
         (pair && !pair->image().isNull() ? "a picture, " : "") + (module->view() ? "a view " : "") +
         std::to_string(module->view() ? module->view()->width() : -1.0) + ")");
    return nullptr;
  }
  QTest::qWait(400);
  return module;
}

// A pair ready for still pictures: the player is stopped and the alignment question is answered,
// so no dialog lies over the view.
ImageryViewModuleModel* OpenStillPair(CScene& scene, const QString& name, int visibleFrames, int irWidth, int irHeight)
{
  ImageryViewModuleModel* module = OpenPair(scene, name, visibleFrames, irWidth, irHeight);
  if (!module)
    return nullptr;
  module->documentModel()->filePlayer()->setPlaySpeed(0);
  DeclineAlignmentQuestion(scene.view());
  return module;
}
