#pragma once

// What a scene does in its shooting process, written once: the application
// with its first window shown and active, recordings written to a folder of
// the scene's own and opened as a user opens them, modules put in a frame,
// items and popups found by their object names, clicks, keys and drags sent
// to the window that holds the item, a rendered frame waited for before a
// picture is taken and saved under its name, and the check that every
// popup or dialog shown lies inside the window. A failure is reported under
// the running scene's name and counted by the caller.

#include "ShotScenes.h"
#include "WindowPictures.h"

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Frame;
class Module;
class QObject;
class QWindow;
namespace qor::ir {
class DocumentModel;
}

// Writes "qorapp_shots <scene>: <message>" to the error stream; 1, so that
// callers add it to their failures.
int Fail(const std::string& message);
// 0 when the condition holds, else the failure reported.
int Check(bool ok, const std::string& message);

// The items of that name below `root` that are shown, top to bottom.
std::vector<QQuickItem*> ShownItems(QQuickItem* root, const QString& name);
// The first item of that name in the popup's (or dialog's) content, footer
// or header, or null.
QQuickItem* DialogItem(QObject* dialog, const QString& name);
// The fusion button of an image view's analysis row: the movable button
// that carries the fusion state; null while it is not shown.
QQuickItem* FusionButton(QQuickItem* moduleView);
// A popup (or dialog) of the host by its object name, or null.
QObject* PopupNamed(QObject* host, const QString& name);
// The popup's content item, or null.
QQuickItem* PopupContent(QObject* popup);
// The item the popup draws itself in on the window's overlay, or null.
QQuickItem* PopupItem(QObject* popup);
// That item's rectangle in the window; empty when the popup has none.
QRectF PopupRect(QObject* popup);
// The name ShownPopups gives the popup: its object name, or its type.
QString PopupName(QObject* popup);
// Waits until the popup's `visible` is the value; false for no popup or
// when it is not in time.
bool WaitVisible(QObject* popup, bool visible, int ms = 3000);
// Waits until the popup is fully open (its enter transition ended).
bool WaitOpened(QObject* popup, int ms = 3000);
// Answers the question a newly opened pair asks with "Don't Align".
void DeclineAlignmentQuestion(QQuickWindow* view);
class CScene;
// Opens an infrared and visible pair (six infrared frames of that size)
// and waits until its image view shows the picture; its model, or null
// (reported).
ImageryViewModuleModel* OpenPair(CScene& scene, const QString& name, int visibleFrames, int irWidth = 320,
                                 int irHeight = 256);
// The same, its playing stopped and its alignment question declined.
ImageryViewModuleModel* OpenStillPair(CScene& scene, const QString& name, int visibleFrames, int irWidth = 320,
                                      int irHeight = 256);
// Pixels of the rectangle that differ between the two pictures.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& rect);
// The middle value (the upper of the two middle ones), -1 for none.
double Median(std::vector<double> values);
// Whether a and b lie within the tolerance in each channel.
bool Near(QRgb a, QRgb b, int tolerance);

// A popup or dialog the window shows: its name (the popup's object name, or
// its type when it has none) and its rectangle in the window.
struct SShownPopup
{
  QString name;
  QRectF rect;
};
// The popups and dialogs shown on the window's overlay, the modal dimmers
// and the stand-ins of open in-place editors left out.
std::vector<SShownPopup> ShownPopups(QQuickWindow* view);

// Presses Escape in the window that holds the open popup's item and says
// whether that closed it. The key is delivered through the window as the
// windowing system delivers one; a popup that did not close is closed by
// its own close() after the answer, so the next case starts clean.
struct SEscapeAnswer
{
  bool delivered = false; // the window handled the key and drew a frame since
  bool closed = false;
};
SEscapeAnswer PressEscapeOn(QObject* popup);

// A program a scene runs to its end under its X server: what it is, for
// the messages, and its command line.
struct SProgramStep
{
  std::string what;
  std::vector<std::string> arguments;
};
// Starts an X server of the screen's size ("1600x1000x24") in a sandbox
// folder and runs the steps there one after the other (the function gets
// the sandbox's path) until one fails, each with the keep-libraries library
// and the leak suppressions; 0 when every step ended with code 0.
int RunStepsUnderDisplay(const std::string& screen, const std::string& keepLibraries,
                         const std::string& suppressions,
                         const std::function<std::vector<SProgramStep>(const QString& sandbox)>& steps,
                         std::chrono::seconds wait = std::chrono::seconds(240));

// The entry of a scene whose pictures are taken in a child process under an
// X server of its own: `<scene> <output folder> <keep-libraries library>
// [<leak suppressions>]` starts the server and runs the scene again as
// `<scene> <mode> <output folder>`, which calls `shoot`; 0 when the shots
// passed, 2 for a wrong command line. `screen` is the server's screen
// (width x height x depth); a scene of several steps names each by its mode.
int RunShotScene(int argc, char** argv, const char* scene, const std::function<int(const QString& folder)>& shoot,
                 std::chrono::seconds wait, const char* screen = "2560x1600x24", const char* mode = "--shoot");
// A popup or dialog the image view hosts, by its object name, and how a
// user brings it up: a click on the button of that name in the view, else
// its loader (by name, when it is made on first use) made and its open()
// called, as the flow that opens it does. A popup whose loader gives it no
// name is found through the module view's property of that name.
struct SHostedPopup
{
  const char* popup;
  const char* button;
  const char* loader;
  const char* property = nullptr;
};
// Those of a recording's image view.
const std::vector<SHostedPopup>& ImageViewHostedPopups();
// Those that only a camera's image view opens, each through its button.
const std::vector<SHostedPopup>& ImageViewCameraPopups();

// What Escape did to one hosted popup: the popup found, whether it opened,
// whether its close policy says Escape closes it, the answer, and the
// failures reported.
struct SEscapeCase
{
  QString popup;
  QObject* object = nullptr;
  bool opened = false;
  bool closesOnEscape = false;
  SEscapeAnswer answer;
  int failures = 0;
};

// Whether the popup stands for an open in-place editor among the window's
// popups (it draws nothing; its editor is checked through the editor).
bool IsInPlaceEditor(const QObject* popup);
// The popups and dialogs the module view holds, but for tooltips, in-place
// editors and the popups of its popups and windows.
std::vector<QObject*> HostedPopups(QObject* moduleView);
// Every popup the module view holds was one of the cases, or is named in
// one of the other lists (checked over another view); each other one is
// reported. The number of failures.
int CheckEveryHostedPopupChecked(QObject* moduleView, const std::vector<SEscapeCase>& cases,
                                 const std::vector<const std::vector<SHostedPopup>*>& elsewhere);

class CScene;
class ImageViewTestSupport;
// A stand-in camera's image view (the image view tests' camera document,
// connected) in the window's first frame, waited until its buttons take
// clicks; null (reported) when it is not in time.
ImageryViewModuleModel* AddReadyCameraView(CScene& scene, ImageViewTestSupport& support, const QString& identity);
// Takes the views out of the window's first frame, waits for the frame
// that shows them gone, and releases the stand-in camera documents, so that
// no binding reads a camera half taken down.
void RemoveCameraViews(CScene& scene, ImageViewTestSupport& support);
// The popup or dialog the module view holds under that property, waited
// until it is loaded; null (reported) when it is not in time.
QObject* LoadedViewPopup(QQuickItem* moduleView, const char* property);

// The entry of a scene shot in the application's first window, shown and
// active at width x height (RunShotScene): `shots` gets the scene and says
// how many of its checks failed; the scene then closes its recordings and
// answers with its exit code (CScene::Finish).
using WindowShots = int (*)(CScene& scene);
int RunWindowScene(int argc, char** argv, const char* scene, WindowShots shots, int width, int height,
                   std::chrono::seconds wait, const char* screen = "2560x1600x24");
// Registers the scene `name` shot in the window (RunWindowScene, with the
// window's width and height, the wait and the optional screen after it).
#define QOR_SHOT_WINDOW_SCENE(name, shots, ...)                                    \
  static int QOR_SHOT_SCENE_JOIN(qorShotSceneMain, __LINE__)(int argc, char** argv) \
  {                                                                               \
    return RunWindowScene(argc, argv, name, shots, __VA_ARGS__);                  \
  }                                                                               \
  QOR_SHOT_SCENE(name, QOR_SHOT_SCENE_JOIN(qorShotSceneMain, __LINE__))

// Registers the scene `name` whose shots `shoot` takes in a child process
// under an X server of its own (RunShotScene, with the wait and the
// optional screen and mode after it).
#define QOR_SHOT_SCENE_UNDER_XVFB(name, shoot, ...)                                 \
  static int QOR_SHOT_SCENE_JOIN(qorShotSceneMain, __LINE__)(int argc, char** argv) \
  {                                                                               \
    return RunShotScene(argc, argv, name, shoot, __VA_ARGS__);                    \
  }                                                                               \
  QOR_SHOT_SCENE(name, QOR_SHOT_SCENE_JOIN(qorShotSceneMain, __LINE__))

class CScene
{
public:
  // The application of the scene's shooting process, started on the file
  // when one is named, the output folder made; no window shown yet.
  explicit CScene(const QString& folder, const QString& startFile = QString());
  ~CScene();
  CScene(const CScene&) = delete;
  CScene& operator=(const CScene&) = delete;

  // The first window resized, activated and drawn at that size; false, the
  // failure reported, when the application showed no window.
  bool Show(int width, int height);
  // The window resized and drawn at that size.
  void Resize(int width, int height);

  Backend* backend() const { return m_session.backend; }
  WindowModel* window() const { return m_session.window; }
  QQuickWindow* view() const { return m_session.view; }
  QQuickItem* root() const;
  const QString& folder() const { return m_folder; }
  // A folder of the scene's own for the recordings and files it writes.
  QString files() const { return m_files.path(); }

  // --- Recordings and modules ---------------------------------------------
  // For a scene started on a file: waits until the open restored everything
  // and the first frame's image view shows its picture; that view's model,
  // or null (reported).
  ImageryViewModuleModel* WaitForStart();
  // A container of that many frames of a warm disc moving over a gradient
  // in the scene's folder; its URL, empty (reported) when it was not
  // written.
  QString WriteMoving(const QString& name, int frames, int width, int height);
  // Opens the recording as the file toolbar does and waits until the first
  // frame's image view shows its picture with the player opened; that
  // view's model, or null (reported).
  ImageryViewModuleModel* Open(const QString& url);
  // WriteMoving, then Open.
  ImageryViewModuleModel* OpenMoving(const QString& name, int frames, int width, int height);
  // OpenMoving with the recording paused, at the frame when one is named
  // (waited until it shows that frame).
  ImageryViewModuleModel* OpenPaused(const QString& name, int frames, int width, int height, int atFrame = -1);
  // A further document of the recording, made without a view, waited until
  // its player opened; null (reported) when it did not.
  qor::ir::DocumentModel* OpenDocument(const QString& url);
  // The frame of the tab, or null.
  Frame* FrameAt(int frame = 0, int tab = 0) const;
  // A new module of the kind over the document (over that ROI alone when
  // one is named, else over all the document's) put into the frame (the
  // first frame by default) and selected, waited until its view is laid
  // out; null (reported) when it is not.
  Module* AddModule(int kind, qor::ir::DocumentModel* document, Frame* frame = nullptr, QObject* roi = nullptr);
  template <class T>
  T* AddModule(int kind, qor::ir::DocumentModel* document, Frame* frame = nullptr, QObject* roi = nullptr)
  {
    return qobject_cast<T*>(AddModule(kind, document, frame, roi));
  }

  // --- Finding ------------------------------------------------------------
  // The first shown item of that name in the window, or null.
  QQuickItem* Item(const QString& name) const;

  // --- Input, to the window that holds the item ---------------------------
  // Moves the pointer onto the item's middle and clicks there; false for no
  // item or a hidden one.
  bool Click(QQuickItem* item);
  // A click at the point, the pointer not moved there first.
  void ClickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
  // The pointer moved there, `delay` ms after the last event (as QTest).
  void MoveTo(QPoint at, int delay = -1);
  // The pointer to the window's top left corner, off every control, so
  // that no hover shows in a picture.
  void MoveAway();
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
  // The character's key, with its text.
  void Key(char character, Qt::KeyboardModifiers modifiers = {});
  // Clicks the field, replaces its text by typing it and presses Return.
  void TypeInto(QQuickItem* field, const QString& text);
  // Presses at `from`, moves to `to` in that many steps, 10 ms apart, as a
  // hand does, and releases there.
  void Drag(QPoint from, QPoint to, int steps = 10, Qt::KeyboardModifiers modifiers = {});

  // --- Frames and pictures ------------------------------------------------
  // Asks the window for a frame and waits until one is drawn and swapped;
  // false when none is in time.
  bool WaitForFrame(int ms = 5000) const;
  // Milliseconds from the start of `act` to the next frame the window
  // swaps; -1 when none comes in time.
  double MsToNextFrame(const std::function<void()>& act, int ms = 3000) const;
  // The window's picture as it is now on the screen, after a drawn frame,
  // the background graphs made current.
  QImage Grab() const;
  // Grab, written as PNG to the output folder under the name.
  // Every shot also checks that the popups it shows lie inside the window
  // (CheckPopupsInside under the shot's name); Finish counts what failed.
  QImage Shot(const QString& name);

  // --- Popups -------------------------------------------------------------
  // Every popup and dialog the window shows lies inside its content
  // rectangle; each outside reported under the tag (the shot's name). With
  // a name, that popup must be among them. The number of failures.
  int CheckPopupsInside(const QString& tag, const QString& mustShow = QString()) const;
  // The shown item (a popup's, say) lies wholly inside the window; 0, else
  // the failure reported under the tag.
  int CheckInside(QQuickItem* item, const std::string& what, const std::string& tag) const;

  // Opens each of the popups the image view hosts in turn, photographs it
  // (escape-<popup>.png), checks that it lies inside the window, presses
  // Escape in the window that holds it and checks that it closed exactly
  // when its close policy says Escape closes it.
  std::vector<SEscapeCase> PressEscapeOnHostedPopups(QQuickItem* moduleView, const std::vector<SHostedPopup>& popups);

  // --- The end ------------------------------------------------------------
  // Closes the open recordings and waits until they are gone; 0 when there
  // were no failures, else 1: the scene's exit code.
  int Finish(int failures);
  // The exit code without closing anything (for a scene whose windows are
  // gone): 0 when there were no failures, the shots' checks included.
  int Result(int failures) const;

private:
  QString m_folder;
  CShotSession m_session;
  QTemporaryDir m_files;
  int m_checkFailures = 0;
};
