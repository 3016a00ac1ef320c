/*
 * Announces a new function or expansion state only when it differs, but resets and announces the
 * condition state on every update, including the one the constructor runs.
 */
#include "qorir/functions/FunctionViewModel.h"

#include <QQmlEngine>

namespace qor::ir {

FunctionViewModel::FunctionViewModel(MeasurementFunctionModel* func, const ObjectListModel* documents, QObject* parent)
    : QObject(parent), m_func(func), m_conditionListModel(new ObjectListModel(true, this))
{
  // The list is a child of this object; C++ ownership keeps the QML garbage collector from
  // deleting it.
  QQmlEngine::setObjectOwnership(m_conditionListModel, QQmlEngine::CppOwnership);
  QList<QObject*> live;
  if (documents != nullptr) {
    for (QObject* document : documents->items()) {
      if (document != nullptr && document->property("isLive").toBool())
        live.append(document);
    }
  }
  updateConditions(live);
}

void FunctionViewModel::setFunc(MeasurementFunctionModel* func)
{
  // Once the guarded function is destroyed this compares with null, so setting null then emits
  // nothing.
  if (func == m_func)
    return;
  m_func = func;
  Q_EMIT funcChanged();
}

void FunctionViewModel::setExpanded(bool expanded)
{
  if (expanded == m_expanded)
    return;
  m_expanded = expanded;
  Q_EMIT expandedChanged();
}

void FunctionViewModel::updateConditions(const QList<QObject*>& liveDocuments)
{
  (void)liveDocuments;
  m_usedAsStartCondition = false;
  m_usedAsStopCondition = false;
  m_conditionListModel->removeAll();
  m_dependentCameras.clear();
  Q_EMIT usedAsStartConditionChanged();
  Q_EMIT usedAsStopConditionChanged();
  Q_EMIT dependentCamerasStringListChanged();
}

} // namespace qor::ir
