#pragma once

// What the Qt Quick tests of the application's views cannot make in QML:
// window models with real tabs and frames (without a root object or a
// window view), root objects of the application with their windows,
// recordings in containers written by the project's own writers, and what a
// user does outside the views: accepting the file dialog, dropping files
// onto a window. Everything made here lives until release() or the end of
// the test file; the recordings until the end of the test file.

#include "app/containers/Frame.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <vector>

class Backend;
class Module;
class QSemaphore;
namespace qor::ir {
class DocumentModel;
}
class QQuickWindow;
class Tab;
class WindowModel;

// A frame whose image views answer what this edition's frame model never
// reports: recording, a camera, a connected camera, settings to save. Each
// answer holds for every module the frame holds; the views call these in
// place of the frame model's own.
class AnsweringFrame : public Frame
{
  Q_OBJECT
  Q_PROPERTY(bool recording MEMBER m_recording)
  Q_PROPERTY(bool exporting MEMBER m_exporting)
  Q_PROPERTY(bool camera MEMBER m_camera)
  Q_PROPERTY(bool connectedCamera MEMBER m_connectedCamera)
  Q_PROPERTY(bool needsConfirmation MEMBER m_needsConfirmation)

public:
  using Frame::Frame;

  Q_INVOKABLE bool moduleIsImageryView(int index) const { return holds(index); }
  Q_INVOKABLE bool moduleIsRecording(int index) const { return holds(index) && m_recording; }
  Q_INVOKABLE bool moduleIsExporting(int index) const { return holds(index) && m_exporting; }
  Q_INVOKABLE bool moduleIsCamera(int index) const { return holds(index) && m_camera; }
  Q_INVOKABLE bool moduleIsFile(int index) const { return holds(index) && !m_camera; }
  Q_INVOKABLE bool moduleIsConnectedCamera(int index) const { return holds(index) && m_connectedCamera; }
  Q_INVOKABLE bool moduleNeedsConfirmationToSave(int index) const { return holds(index) && m_needsConfirmation; }
  Q_INVOKABLE bool moduleIsDirty(int index) const { return holds(index) && m_needsConfirmation; }
  Q_INVOKABLE bool moduleShouldNeverSave(int /*index*/) const { return false; }

private:
  bool holds(int index) const;

  bool m_recording = false;
  bool m_exporting = false;
  bool m_camera = false;
  bool m_connectedCamera = false;
  bool m_needsConfirmation = false;
};

// The other edition's serial trigger as its root model offers it: the port
// names it found and what the settings dialog sets on it. Made in C++, so
// the port list reaches the application's views as a list of strings: a
// script list made in the test's engine and read by the application's
// engine (the two are separate) carries the test engine's objects into the
// other's heap, and Qt 6.4.2's collectors then mark and free each other's
// objects.
class RemoteStartStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QStringList availablePorts MEMBER m_availablePorts NOTIFY availablePortsChanged)
  Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)
  Q_PROPERTY(int portIndex MEMBER m_portIndex NOTIFY portIndexChanged)
  Q_PROPERTY(QString port MEMBER m_port NOTIFY portChanged)

public:
  using QObject::QObject;

Q_SIGNALS:
  void availablePortsChanged();
  void enabledChanged();
  void portIndexChanged();
  void portChanged();

private:
  QStringList m_availablePorts;
  bool m_enabled = false;
  int m_portIndex = -2;
  QString m_port = QStringLiteral("untouched");
};

class QmlTestSupport : public QObject
{
  Q_OBJECT

public:
  QmlTestSupport();
  ~QmlTestSupport() override;

  // A window model without a root object and without a view.
  Q_INVOKABLE WindowModel* newWindowModel();
  // A tab of a new window model, of the layout type.
  Q_INVOKABLE Tab* newTab(int layoutType);
  // A root object of the application in the test's sandbox, with the window
  // its start leaves; removing its last window drops it.
  Q_INVOKABLE Backend* newBackend();
  // A frame of the tab (not among its four) that answers as set.
  Q_INVOKABLE AnsweringFrame* newAnsweringFrame(Tab* tab);
  // A frame view of the frame made by the application's view engine (the
  // one its windows and dialogs live in), filling the content of the
  // window's view; null when it could not be made. Deleted by release().
  Q_INVOKABLE QObject* newFrameView(Frame* frame, WindowModel* window, Tab* tab);
  // A view of that file made by the application's view engine, its
  // visual and object parent `area`; deleted at release() if still there.
  // A view the test's own engine made of the application's models leaves
  // each engine holding the other's objects, which Qt 6.4's collector does
  // not survive.
  Q_INVOKABLE QQuickItem* newViewIn(QQuickItem* area, const QString& url, const QVariantMap& properties);
  // Deletes the views newViewIn made in that area.
  Q_INVOKABLE void deleteViewsIn(QQuickItem* area);
  // A statistics module of the frame's root object, selected in the frame.
  Q_INVOKABLE Module* addModule(Frame* frame, const QString& name);
  // An empty settings store and no default workspace: the next root object
  // starts as on a first start.
  Q_INVOKABLE void resetStore();
  // Deletes what was made so far, and what it deleted later.
  Q_INVOKABLE void release();

  // The file URL of a container "<name>.obx" holding a recording of that
  // many 8x6 frames; empty when it could not be written.
  Q_INVOKABLE QString writeRecording(const QString& name, int frames);
  // Chooses the file (a file URL) in the file dialog on screen and accepts
  // it; false when no file dialog is shown.
  Q_INVOKABLE bool acceptFileDialog(const QString& fileUrl);
  // The same, answering the question the dialog may ask before it accepts
  // (whether to replace a file) with Yes or No; the question's text, empty
  // when none was asked (a No leaves the dialog on screen).
  Q_INVOKABLE QString acceptFileDialogAnswering(const QString& fileUrl, bool replace);
  // The same, answering Yes, while a regular file written in the process
  // can take no more than `bytes` bytes (the limit holds for the superuser
  // too): what the acceptance writes at once fails as on a full disk.
  Q_INVOKABLE QString acceptFileDialogWithRoomFor(const QString& fileUrl, int bytes);
  // From now on the desktop only records the addresses handed to it, of
  // every scheme it would open (file, http, https, ftp, mailto, smb), in
  // order; release() and the end of the test file give them back.
  Q_INVOKABLE void recordOpenedUrls();
  Q_INVOKABLE QStringList openedUrls() const { return m_openedUrls; }
  Q_INVOKABLE QString clipboardText() const;
  // A named pipe, and a file of the text, beside the recordings: their file
  // URLs (empty on failure); the folder's URL.
  Q_INVOKABLE QString makeFifo(const QString& name);
  Q_INVOKABLE QString writeTextFile(const QString& name, const QString& text);
  // The text of a file (a file URL or a path), empty when it cannot be read;
  // whether the file could be made read-only; whether the tests run as root
  // (for whom a read-only file is still writable).
  Q_INVOKABLE QString readTextFile(const QString& fileUrl) const;
  Q_INVOKABLE bool makeReadOnly(const QString& fileUrl) const;
  Q_INVOKABLE bool runningAsRoot() const;
  Q_INVOKABLE QString recordingsFolderUrl() const;
  // The names in the folder (a file URL), hidden ones too, sorted.
  Q_INVOKABLE QStringList folderEntries(const QString& folderUrl) const;
  // The window's own Escape shortcut, the one that routes the key to the
  // window's popups: its activated() shows that an Escape went that way.
  // Null when the window has none.
  Q_INVOKABLE QObject* escapeShortcut(QQuickWindow* window) const;
  // Drags the URLs into the middle of the window and drops them there, as
  // the windowing system delivers a drag and drop; whether the window took
  // the drag.
  Q_INVOKABLE bool dropUrls(QQuickWindow* window, const QStringList& urls);
  // A drag of the URLs (and the text, when not empty) entering the window
  // and moved to the point of its scene, dropped there when `drop`, else
  // left hovering there until leaveDrag(); whether the window took the
  // drag at the point.
  Q_INVOKABLE bool dragTo(QQuickWindow* window, qreal x, qreal y, const QStringList& urls, const QString& text,
                          bool drop);
  Q_INVOKABLE void leaveDrag(QQuickWindow* window);
  // Whether a file dialog is on screen.
  Q_INVOKABLE bool fileDialogShown() const;
  // Rejects the file dialog on screen; false when none is shown.
  Q_INVOKABLE bool rejectFileDialog();
  // The cloud-sync client's state and folder as a client would report them
  // (this edition's model has no client to ask).
  Q_INVOKABLE void setLumoraSync(Backend* backend, int state, const QString& folder);
  // A symbolic link beside the target (a file URL); its file URL, empty
  // when it could not be made.
  Q_INVOKABLE QString linkTo(const QString& fileUrl, const QString& linkName);
  // A folder in the test's sandbox (made), as a file URL.
  Q_INVOKABLE QString newFolder(const QString& name);
  // Puts rich text (with its plain form) on the clipboard, as another
  // program's copy does.
  Q_INVOKABLE void setClipboardHtml(const QString& html, const QString& text);
  // The settings store's entry as stored (undefined when there is none),
  // and an entry written as a hand-edited file would hold it.
  Q_INVOKABLE QVariant storedSetting(const QString& key) const;
  Q_INVOKABLE void storeSetting(const QString& key, const QVariant& value);
  // Holds the document in an export until releaseExport() (or release()):
  // its worker is kept busy first, so the export stays in progress. False
  // when an export held before did not end.
  Q_INVOKABLE bool holdExport(qor::ir::DocumentModel* document);
  // Lets the held export go on; whether it ended within 10 s (true when
  // none was held).
  Q_INVOKABLE bool releaseExport();
  // The first object named so under the object: in an item's visual tree
  // (the item itself, then its child items depth first), else among its
  // object children (popups); null when none is. Walked here, not in the
  // test's script, so the test's engine makes no list of the application's
  // objects (the two engines are separate).
  Q_INVOKABLE QObject* findNamed(QObject* object, const QString& objectName) const;
  // LaterPartsMade (ImageViewTestSupport.h).
  Q_INVOKABLE bool laterPartsMade(QObject* object) const;
  // Calls a view's script function with one argument through the meta
  // object, so that no value of the test's script engine reaches the view's
  // (a direct call from the test shares values between the two heaps).
  Q_INVOKABLE bool callWithOne(QObject* object, const QString& function, const QVariant& argument) const;
  // The same without an argument; the function's result (a null value when
  // it cannot be called).
  Q_INVOKABLE QVariant callNamed(QObject* object, const QString& function) const;
  // Every item so named in an item's visual tree, depth first, the item
  // itself first; walked here for the reason findNamed is.
  Q_INVOKABLE QList<QObject*> findAllNamed(QObject* object, const QString& objectName) const;
  // A view's script function called with one argument, as callWithOne
  // calls it; its result (a null value when it cannot be called).
  // The same, for a function whose result does not matter: whether it
  // could be called.
  Q_INVOKABLE bool invokeNamed(QObject* object, const QString& function) const;
  Q_INVOKABLE QVariant callNamedWith(QObject* object, const QString& function, const QVariant& argument) const;
  // The first shown button under the item (its visual tree, the item
  // first, depth first) whose text is the text: a visible item with a
  // "text" property and a clicked() signal; null when none is. Walked here
  // for the reason findNamed is.
  Q_INVOKABLE QObject* findButtonWithText(QObject* object, const QString& text) const;
  // The item's own child items (not deeper) that have the property, in
  // their stacking order.
  Q_INVOKABLE QList<QObject*> childItemsWith(QObject* object, const QString& property) const;

  // A plug-in manager over a sandbox folder of empty plug-in files of those
  // names, whose producer path names a folder of empty producer files of
  // those names; the camera stack's variables are unset first, so that it
  // starts from the defaults. Deleted by release().
  Q_INVOKABLE QObject* newPluginManager(const QStringList& plugins, const QStringList& producers);
  // The camera stack's variable as the manager reads it, "(unset)" when the
  // process has none.
  Q_INVOKABLE QString cameraVariable(const QString& name) const;

  // Whether the file (a file URL) reads back as the program's tag
  // definitions: as many, of the same names in the same order; the number
  // the program knows.
  Q_INVOKABLE bool holdsTheTagDefinitions(const QString& fileUrl) const;
  Q_INVOKABLE int tagDefinitionCount() const;
  // Adds a text tag definition of the name and description to the
  // program's list (once).
  Q_INVOKABLE void addTagDefinition(const QString& name, const QString& description);
  // The program's log opened as its start-up opens it (in the sandbox's data
  // folder), with the line written to it; its path, empty on failure.
  Q_INVOKABLE QString openLogWith(const QString& line);

  // From now on the debug-level lines of the views (console.log) are kept
  // as well as written; `debugLines()` gives them, `release()` stops it.
  Q_INVOKABLE void keepDebugLines();
  Q_INVOKABLE QStringList debugLines() const;

private Q_SLOTS:
  void recordOpenedUrl(const QUrl& url) { m_openedUrls.append(url.toString()); }

private:
  void stopRecordingUrls();

  std::shared_ptr<QSemaphore> m_exportGate;
  QPointer<qor::ir::DocumentModel> m_heldExport;
  std::vector<std::unique_ptr<WindowModel>> m_windows;
  QStringList m_openedUrls;
  bool m_recordingUrls = false;
  std::vector<QPointer<Backend>> m_backends;
  std::vector<QPointer<QObject>> m_frameViews;
  std::vector<QPointer<QQuickItem>> m_areaViews;
  std::vector<QPointer<QObject>> m_pluginManagers;
  int m_pluginFolders = 0;
  QTemporaryDir m_recordings;
};
