#pragma once

// What the Qt Quick tests of the application's views cannot make in QML:
// window models with real tabs and frames (without a root object or a
// window view), root objects of the application with their windows,
// recordings in containers written by the project's own writers, and what a
// user does outside the views: accepting the file dialog, dropping files
// onto a window. Everything made here lives until release() or the end of
// the test file; the recordings until the end of the test file.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class Backend;
class Frame;
class Module;
class QQuickWindow;
class Tab;
class WindowModel;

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
  // Drags the URLs into the middle of the window and drops them there, as
  // the windowing system delivers a drag and drop; whether the window took
  // the drag.
  Q_INVOKABLE bool dropUrls(QQuickWindow* window, const QStringList& urls);

private:
  std::vector<std::unique_ptr<WindowModel>> m_windows;
  std::vector<QPointer<Backend>> m_backends;
  QTemporaryDir m_recordings;
};
