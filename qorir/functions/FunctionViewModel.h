#pragma once

// The view state of one measurement function in the measurement-functions
// module: the function, whether its entry is expanded, and its use as a
// start or stop condition of live cameras with the list of those conditions
// and of the cameras that depend on it. This player has no cameras, so the
// condition state is always empty; updating it only announces that.
//
// The root model makes one per function and keeps it in an owning list.
// Interface thread only.

#include "qorir/functions/MeasurementFunctionModel.h"

#include "qorui/lists/ObjectListModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class FunctionViewModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::MeasurementFunctionModel* func READ func WRITE setFunc NOTIFY funcChanged)
  Q_PROPERTY(bool usedAsStartCondition READ usedAsStartCondition NOTIFY usedAsStartConditionChanged)
  Q_PROPERTY(bool usedAsStopCondition READ usedAsStopCondition NOTIFY usedAsStopConditionChanged)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
  Q_PROPERTY(ObjectListModel* conditionListModel READ conditionListModel CONSTANT)
  Q_PROPERTY(
      QStringList dependentCamerasStringList READ dependentCamerasStringList NOTIFY dependentCamerasStringListChanged)

public:
  // The function is not owned (guarded). `documents` is the root model's
  // list of open documents; its live ones (property "isLive") are handed to
  // updateConditions.
  FunctionViewModel(MeasurementFunctionModel* func, const ObjectListModel* documents, QObject* parent = nullptr);

  MeasurementFunctionModel* func() const { return m_func.data(); }
  void setFunc(qor::ir::MeasurementFunctionModel* func);
  bool usedAsStartCondition() const { return m_usedAsStartCondition; }
  bool usedAsStopCondition() const { return m_usedAsStopCondition; }
  bool expanded() const { return m_expanded; }
  void setExpanded(bool expanded);
  ObjectListModel* conditionListModel() const { return m_conditionListModel; }
  QStringList dependentCamerasStringList() const { return m_dependentCameras; }

  // Empties the condition state (no camera uses a function here) and
  // announces the three condition properties; the documents are not read.
  Q_INVOKABLE void updateConditions(const QList<QObject*>& liveDocuments);

Q_SIGNALS:
  void funcChanged();
  void usedAsStartConditionChanged();
  void usedAsStopConditionChanged();
  void expandedChanged();
  void dependentCamerasStringListChanged();

private:
  QPointer<MeasurementFunctionModel> m_func;
  bool m_usedAsStartCondition = false;
  bool m_usedAsStopCondition = false;
  bool m_expanded = false;
  ObjectListModel* m_conditionListModel;
  QStringList m_dependentCameras;
};

} // namespace qor::ir
