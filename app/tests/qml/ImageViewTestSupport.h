#pragma once

// What the image view's Qt Quick tests need beyond TestSupport: recordings
// of a chosen frame size and a damaged one, and a camera document as the
// camera stack would make it. Cameras are not part of this program, so the
// camera document is a stand-in: a document marked live that carries a live
// source (`realtime`: connected, connecting, connectFailed(), reconnect(),
// cameraInfo.identity, cameraModel, visibleControllerQml) and a recorder
// (`record.settings`: recordDirectoryUrl, recordSettingsChanged()), whose
// states the tests set themselves.

#include "qorir/player/DocumentModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <vector>

class Backend;
class ImageryViewModuleModel;

class CameraInfoStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QString identity MEMBER m_identity NOTIFY identityChanged)

public:
  using QObject::QObject;
  QString m_identity;

Q_SIGNALS:
  void identityChanged();
};

// The live source: a test moves it between its states; reconnect() only
// starts an attempt (connecting), as a camera does.
class LiveSourceStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
  Q_PROPERTY(bool connecting READ connecting NOTIFY connectingChanged)
  Q_PROPERTY(QObject* cameraInfo READ cameraInfo CONSTANT)
  Q_PROPERTY(QObject* cameraModel READ cameraModel NOTIFY cameraModelChanged)
  Q_PROPERTY(QString visibleControllerQml MEMBER m_visibleControllerQml NOTIFY visibleControllerQmlChanged)
  Q_PROPERTY(int reconnects READ reconnects NOTIFY reconnectsChanged)

public:
  explicit LiveSourceStandIn(QObject* parent = nullptr);

  bool connected() const { return m_connected; }
  bool connecting() const { return m_connecting; }
  QObject* cameraInfo() { return &m_cameraInfo; }
  QObject* cameraModel() const { return m_cameraModel; }
  int reconnects() const { return m_reconnects; }

  Q_INVOKABLE void reconnect();
  Q_INVOKABLE void setConnecting(bool connecting);
  Q_INVOKABLE void setConnected(bool connected);
  // The attempt under way ends without a connection.
  Q_INVOKABLE void failConnection();
  Q_INVOKABLE void setHasCameraModel(bool has);
  Q_INVOKABLE void setIdentity(const QString& identity);

Q_SIGNALS:
  void connectedChanged();
  void connectingChanged();
  void connectFailed();
  void cameraModelChanged();
  void visibleControllerQmlChanged();
  void reconnectsChanged();

private:
  bool m_connected = false;
  bool m_connecting = false;
  int m_reconnects = 0;
  CameraInfoStandIn m_cameraInfo;
  QObject m_cameraModelObject;
  QObject* m_cameraModel = nullptr;
  QString m_visibleControllerQml;
};

class RecordSettingsStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QString recordDirectoryUrl MEMBER m_recordDirectoryUrl NOTIFY recordDirectoryUrlChanged)

public:
  using QObject::QObject;
  QString m_recordDirectoryUrl;

Q_SIGNALS:
  void recordDirectoryUrlChanged();
  void recordSettingsChanged();
};

class RecorderStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QObject* settings READ settings CONSTANT)

public:
  using QObject::QObject;
  QObject* settings() { return &m_settings; }

private:
  RecordSettingsStandIn m_settings;
};

// A camera document: live from its construction, with its source and
// recorder.
class LiveDocumentStandIn : public qor::ir::DocumentModel
{
  Q_OBJECT
  Q_PROPERTY(QObject* realtime READ realtime CONSTANT)
  Q_PROPERTY(QObject* record READ record CONSTANT)

public:
  LiveDocumentStandIn();

  QObject* realtime() { return &m_realtime; }
  QObject* record() { return &m_record; }

private:
  LiveSourceStandIn m_realtime;
  RecorderStandIn m_record;
};

class ImageViewTestSupport : public QObject
{
  Q_OBJECT

public:
  ImageViewTestSupport();
  ~ImageViewTestSupport() override;

  // A container "<name>.obx" of that many frames of that size; its file
  // URL, empty when it could not be written.
  Q_INVOKABLE QString writeRecording(const QString& name, int frames, int width, int height);
  // A file "<name>.obx" that no reader takes: a container whose bytes after
  // its first 64 are overwritten.
  Q_INVOKABLE QString writeDamagedRecording(const QString& name);
  // An infrared and visible pair as the application opens one: "ir", the
  // URL of a container "<name>.obx" holding an infrared recording of
  // irFrames and a visible (8-bit) recording of visibleFrames, named by
  // "ir|visible" in its header; "visible", the URL of that visible
  // recording as written beside it. Empty URLs when they could not be
  // written.
  Q_INVOKABLE QVariantMap writePairRecording(const QString& name, int irFrames, int visibleFrames);
  // Stores an image alignment (the visible picture at twice the infrared
  // scale) and/or a time alignment (no frame offset) into the open
  // document's recording through its worker, as the wizards' finish does;
  // whether each asked for was stored.
  Q_INVOKABLE bool storeAlignments(qor::ir::DocumentModel* document, bool image, bool time);
  // Where a test keeps a picture of the window: the build's artifacts
  // folder (beside the program's folder), its sub-folder made.
  Q_INVOKABLE QString artifactPath(const QString& folder, const QString& fileName) const;
  // An image view of a new camera document in the first frame of the
  // root object's first window (a tab is added when it has none). The
  // source starts connected, connecting or neither.
  Q_INVOKABLE ImageryViewModuleModel* addCameraView(Backend* backend, bool connected, bool connecting,
                                                   const QString& identity);
  // Deletes the camera documents made so far (their views must be gone).
  Q_INVOKABLE void releaseDocuments();

private:
  QTemporaryDir m_recordings;
  std::vector<QPointer<LiveDocumentStandIn>> m_documents;
};
