#pragma once

// One use of a measurement function as a condition that starts or stops
// recording on a camera, as the measurement-functions module lists it under
// an expanded function. This player has no cameras, so no list ever holds
// one; the type exists for the views that show such lists. All members are
// fixed at construction.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class FunctionConditionModelToo : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QObject* docModel READ docModel CONSTANT)
  Q_PROPERTY(QString cameraIdentity READ cameraIdentity CONSTANT)
  Q_PROPERTY(bool isStartCondition READ isStartCondition CONSTANT)
  Q_PROPERTY(bool isStopCondition READ isStopCondition CONSTANT)
  Q_PROPERTY(bool inverted READ inverted CONSTANT)

public:
  // The document (camera source) is not owned and guarded.
  FunctionConditionModelToo(QObject* document, bool startCondition, bool stopCondition, bool inverted,
                            QObject* parent = nullptr);

  QObject* docModel() const { return m_document.data(); }
  // Always the translated "Unknown" (looked up at every read).
  QString cameraIdentity() const;
  bool isStartCondition() const { return m_startCondition; }
  bool isStopCondition() const { return m_stopCondition; }
  bool inverted() const { return m_inverted; }

private:
  QPointer<QObject> m_document;
  const bool m_startCondition;
  const bool m_stopCondition;
  const bool m_inverted;
};

} // namespace qor::ir
