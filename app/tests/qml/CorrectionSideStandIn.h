#pragma once

// The correction side of the stand-in camera's `realtime` object: its user
// correction model, clearing a preset's correction, and the eight file
// operations that answer later through a callback. Every call is recorded
// in order (`correctionCalls`: [name, preset, url] for the one-preset
// operations and clearCorrection's [name, preset], [name, url] for the
// others). A file operation waits until the test answers it (answer()),
// and then calls its callback once, on a later turn of the event loop;
// one whose arguments a camera would refuse (a preset outside 0 to 7, a
// URL that is not a local "file:" one, a load of something that is not a
// regular file) is answered false on that later turn without waiting. A
// save answered true writes its file by atomic replacement, so a half
// file is never left. After a clear or an accepted load, the document's
// masks follow as a camera's would.
//
// Interface thread only.

#include "app/camera/UserCorrectionModel.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <deque>

namespace qor::ir {
class DocumentModel;
}

class CorrectionSideStandIn : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QObject* userCorrection READ userCorrection NOTIFY userCorrectionChanged)
  Q_PROPERTY(QVariantList correctionCalls READ correctionCalls NOTIFY correctionCallsChanged)
  Q_PROPERTY(int waitingAnswers READ waitingAnswers NOTIFY correctionCallsChanged)
  // Callbacks called so far, each on its later turn.
  Q_PROPERTY(int callbacksCalled READ callbacksCalled NOTIFY callbacksChanged)

public:
  explicit CorrectionSideStandIn(QObject* parent = nullptr);
  ~CorrectionSideStandIn() override;

  // The document whose masks follow the camera's corrections.
  void setDocument(qor::ir::DocumentModel* document) { m_document = document; }

  QObject* userCorrection() { return m_userCorrectionPresent ? &m_userCorrection : nullptr; }
  UserCorrectionModel* userCorrectionModel() { return &m_userCorrection; }
  QVariantList correctionCalls() const { return m_calls; }
  int waitingAnswers() const { return int(m_waiting.size()); }
  int callbacksCalled() const { return m_callbacksCalled; }

  Q_INVOKABLE void setUserCorrectionPresent(bool present);

  Q_INVOKABLE void clearCorrection(int preset);
  Q_INVOKABLE void loadCorrectionThen(int preset, const QString& url, const QJSValue& callback);
  Q_INVOKABLE void saveCorrectionThen(int preset, const QString& url, const QJSValue& callback);
  Q_INVOKABLE void loadCorrectionPackThen(const QString& url, const QJSValue& callback);
  Q_INVOKABLE void saveCorrectionPackThen(const QString& url, const QJSValue& callback);
  Q_INVOKABLE void loadCalibrationThen(const QString& url, const QJSValue& callback);
  Q_INVOKABLE void saveCalibrationThen(const QString& url, const QJSValue& callback);
  Q_INVOKABLE void loadCalibrationPackThen(const QString& url, const QJSValue& callback);
  Q_INVOKABLE void saveCalibrationPackThen(const QString& url, const QJSValue& callback);

  // The oldest waiting operation ends as given; its callback follows on
  // a later turn. False when none waits.
  Q_INVOKABLE bool answer(bool success);
  // The same, the moment `object` is destroyed: an answer that comes while
  // what asked is being taken down. False when none waits or no object.
  Q_INVOKABLE bool answerWhenGone(QObject* object, bool success);

Q_SIGNALS:
  void userCorrectionChanged();
  void correctionCallsChanged();
  void callbacksChanged();

private:
  enum class EKind
  {
    LoadCorrection,
    SaveCorrection,
    LoadPack,
    SavePack,
    LoadCalibration,
    SaveCalibration,
    LoadCalibrationPack,
    SaveCalibrationPack
  };
  struct SWaiting
  {
    EKind kind;
    int preset;
    QString localPath;
    QJSValue callback;
  };

  void operation(EKind kind, const QString& name, int preset, const QString& url, const QJSValue& callback);
  void callLater(const QJSValue& callback, bool success);
  bool finish(const SWaiting& waiting);

  UserCorrectionModel m_userCorrection;
  bool m_userCorrectionPresent = true;
  QPointer<qor::ir::DocumentModel> m_document;
  QVariantList m_calls;
  std::deque<SWaiting> m_waiting;
  int m_callbacksCalled = 0;
};
