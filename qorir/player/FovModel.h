#pragma once

// The interface-thread copy of one document's field of view: the angles of
// one pixel the recording (or the user's spatial calibration) gives, and the
// automatic values of the camera data. Filled only by the worker's reports;
// every report is announced once, changed or not.

#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class DocumentModel;

class FovModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool valid READ valid NOTIFY modelChanged)
  Q_PROPERTY(double ihFov READ ihFov NOTIFY modelChanged)
  Q_PROPERTY(double ivFov READ ivFov NOTIFY modelChanged)
  Q_PROPERTY(double autoIhFov READ autoIhFov NOTIFY modelChanged)
  Q_PROPERTY(double autoIvFov READ autoIvFov NOTIFY modelChanged)
  Q_PROPERTY(bool autoFovValid READ autoFovValid NOTIFY modelChanged)
  Q_PROPERTY(bool useAutoFov READ useAutoFov NOTIFY modelChanged)

public:
  // The document's worker must exist.
  explicit FovModel(DocumentModel* document);

  bool valid() const { return m_valid; }
  double ihFov() const { return m_ihFov; }
  double ivFov() const { return m_ivFov; }
  double autoIhFov() const { return m_autoIhFov; }
  double autoIvFov() const { return m_autoIvFov; }
  bool autoFovValid() const { return m_autoFovValid; }
  bool useAutoFov() const { return m_useAutoFov; }

public Q_SLOTS:
  void updateFovWorker(const qor::reduce::CFOVReduceObject& fov);

Q_SIGNALS:
  void modelChanged();

private:
  bool m_valid = false;
  double m_ihFov = 0.0;
  double m_ivFov = 0.0;
  double m_autoIhFov = 0.0;
  double m_autoIvFov = 0.0;
  bool m_autoFovValid = false;
  bool m_useAutoFov = false;
};

} // namespace qor::ir
