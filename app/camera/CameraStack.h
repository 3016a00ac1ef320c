#pragma once

// The camera stack as this build has it: a layer of our own in the place of
// the camera plug-ins and their view module, which the player does not
// ship. It answers as a stack that has found no camera: its five lists are
// empty, it does not scan, and every call is accepted and ignored. The
// views reach it only through the root object's members and the root
// model's `cameraFinder`, all read-only to them; the tests put a scripted
// stack of their own in its place (Backend::replaceCameraStack).
//
// The lists are object lists that insert and remove rows and never reset,
// so that a list view keeps its current row on its camera as cameras come
// and go. The stack owns its camera overviews; an overview owns its
// descriptions.
//
// Interface thread only.

#include "qorir/player/DocumentModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What a camera says of itself: its identity and interface, whether it can
// be connected and why not, its picture. Everything comes from the camera,
// so the views show the texts as plain text and load the picture only from
// a local source. Read-only to the views; a description made in a view
// stays empty.
class CameraDescription : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString identity READ identity NOTIFY changed)
  Q_PROPERTY(QString userFriendlyInterfaceName READ userFriendlyInterfaceName NOTIFY changed)
  Q_PROPERTY(QString errorSummary READ errorSummary NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  Q_PROPERTY(bool canConnect READ canConnect NOTIFY changed)
  Q_PROPERTY(bool iconExists READ iconExists NOTIFY changed)
  Q_PROPERTY(bool isVisible READ isVisible NOTIFY changed)
  Q_PROPERTY(QUrl icon READ icon NOTIFY changed)

public:
  using QObject::QObject;

  QString identity() const { return m_identity; }
  QString userFriendlyInterfaceName() const { return m_interfaceName; }
  QString errorSummary() const { return m_errorSummary; }
  QString errorMessage() const { return m_errorMessage; }
  bool canConnect() const { return m_canConnect; }
  bool iconExists() const { return m_iconExists; }
  bool isVisible() const { return m_isVisible; }
  QUrl icon() const { return m_icon; }

  // The stack's side; each announces a change only when the value differs.
  void setIdentity(const QString& value) { set(m_identity, value); }
  void setUserFriendlyInterfaceName(const QString& value) { set(m_interfaceName, value); }
  void setError(const QString& summary, const QString& message);
  void setCanConnect(bool value) { set(m_canConnect, value); }
  void setIsVisible(bool value) { set(m_isVisible, value); }
  // iconExists follows: true for a non-empty URL.
  void setIcon(const QUrl& value);

Q_SIGNALS:
  void changed();

private:
  template <typename T>
  void set(T& member, const T& value)
  {
    if (member == value)
      return;
    member = value;
    Q_EMIT changed();
  }

  QString m_identity;
  QString m_interfaceName;
  QString m_errorSummary;
  QString m_errorMessage;
  bool m_canConnect = false;
  bool m_iconExists = false;
  bool m_isVisible = false;
  QUrl m_icon;
};

// One entry of the stack's lists: a single camera (infrared or visible) or
// an infrared and visible pair. A connection gives it a document; its
// connected time is split into whole hours, minutes and seconds.
class CameraOverviewModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with the camera stack")
  Q_PROPERTY(CameraDescription* cameraInfo READ cameraInfo NOTIFY cameraInfoChanged)
  Q_PROPERTY(CameraDescription* visibleCameraInfo READ visibleCameraInfo NOTIFY cameraInfoChanged)
  Q_PROPERTY(bool isDual READ isDual NOTIFY cameraInfoChanged)
  Q_PROPERTY(bool isVisible READ isVisible NOTIFY cameraInfoChanged)
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModel NOTIFY documentModelChanged)
  Q_PROPERTY(int hoursConnected READ hoursConnected NOTIFY connectedTimeChanged)
  Q_PROPERTY(int minutesConnected READ minutesConnected NOTIFY connectedTimeChanged)
  Q_PROPERTY(int secondsConnected READ secondsConnected NOTIFY connectedTimeChanged)
  Q_PROPERTY(bool wasRecent READ wasRecent WRITE setWasRecent NOTIFY wasRecentChanged)
  Q_PROPERTY(bool foundInScan READ foundInScan WRITE setFoundInScan NOTIFY foundInScanChanged)

public:
  using QObject::QObject;

  CameraDescription* cameraInfo() const { return m_cameraInfo; }
  CameraDescription* visibleCameraInfo() const { return m_visibleCameraInfo; }
  bool isDual() const { return m_isDual; }
  bool isVisible() const { return m_isVisible; }
  qor::ir::DocumentModel* documentModel() const { return m_document; }
  int hoursConnected() const { return m_hours; }
  int minutesConnected() const { return m_minutes; }
  int secondsConnected() const { return m_seconds; }
  bool wasRecent() const { return m_wasRecent; }
  void setWasRecent(bool value);
  bool foundInScan() const { return m_foundInScan; }
  void setFoundInScan(bool value);

  // A single camera of that kind described by `info`, or (with a visible
  // description) a pair; the overview takes the descriptions over, and the
  // previous ones go.
  void setCameras(CameraDescription* info, CameraDescription* visibleInfo, bool isVisible);
  // Not owned; the entry lets go of a document that is deleted.
  void setDocumentModel(qor::ir::DocumentModel* document);
  // Stored as given: what a camera reports is checked by the views.
  void setConnectedTime(int hours, int minutes, int seconds);

Q_SIGNALS:
  void cameraInfoChanged();
  void documentModelChanged();
  void connectedTimeChanged();
  void wasRecentChanged();
  void foundInScanChanged();

private:
  QPointer<CameraDescription> m_cameraInfo;
  QPointer<CameraDescription> m_visibleCameraInfo;
  bool m_isDual = false;
  bool m_isVisible = false;
  QPointer<qor::ir::DocumentModel> m_document;
  QMetaObject::Connection m_documentGone;
  int m_hours = 0;
  int m_minutes = 0;
  int m_seconds = 0;
  bool m_wasRecent = false;
  bool m_foundInScan = false;
};

class CameraStack : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from the root object")
  Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)

public:
  enum EList
  {
    CONNECTED = 0,
    RECENT,
    AVAILABLE,
    AVAILABLE_IR,
    AVAILABLE_VISIBLE,
  };
  Q_ENUM(EList)

  explicit CameraStack(QObject* parent = nullptr);
  ~CameraStack() override;

  ObjectListModel* list(EList which) const;
  ObjectListModel* connectedCameras() const { return list(CONNECTED); }
  ObjectListModel* recentCameras() const { return list(RECENT); }
  ObjectListModel* availableCameras() const { return list(AVAILABLE); }
  ObjectListModel* availableIRCameras() const { return list(AVAILABLE_IR); }
  ObjectListModel* availableVisibleCameras() const { return list(AVAILABLE_VISIBLE); }

  bool scanning() const { return m_scanning; }
  // A connected or recent entry is a pair; follows the two lists.
  bool anyConnectedOrRecentCamerasAreDual() const { return m_anyDual; }
  // Set once the first scan of the run has ended.
  bool firstScanOfSessionHasOccurred() const { return m_firstScanEnded; }

  // Starts a scan; a request while one runs is ignored, so that a second
  // click does not start the search afresh.
  Q_INVOKABLE void scan();

  // The calls of the views. This stack accepts each and does nothing.
  virtual void updateConnectedCameraDurations() {}
  // One entry, or an infrared and a visible entry as one pair.
  virtual void connectToCamera(CameraOverviewModel* /*overview*/, CameraOverviewModel* /*visibleOverview*/) {}
  virtual void removeAndForgetCameraOverview(CameraOverviewModel* /*overview*/) {}
  virtual void forgetAllDisconnectedCameras() {}
  virtual void connectToCustomCamera(CameraDescription* /*info*/, QObject* /*windowModel*/) {}

Q_SIGNALS:
  void scanningChanged();
  void anyConnectedOrRecentCamerasAreDualChanged();
  void firstScanOfSessionHasOccurredChanged();

protected:
  // Runs when a scan is asked for and none runs; this stack finds nothing.
  virtual void startScan() {}
  // The end of a scan also marks the first scan of the run as done.
  void setScanning(bool value);

  // A new entry owned by the stack, in no list yet.
  CameraOverviewModel* newOverview();
  // The entry into that list at the row (an end beyond the list appends);
  // a list holds an entry at most once.
  void insert(EList which, CameraOverviewModel* overview, int row = -1);
  // Out of every list; the entry stays the stack's.
  void takeOut(CameraOverviewModel* overview);
  // Out of every list and deleted once the views have been told.
  void discard(CameraOverviewModel* overview);

private:
  void updateAnyDual();

  // Handed out as the views' models from const readers.
  mutable NonOwningObjectListModel m_lists[5];
  bool m_scanning = false;
  bool m_anyDual = false;
  bool m_firstScanEnded = false;
};
