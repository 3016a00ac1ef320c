/*
 * Makes a real measurement function in the root model, wraps it in a view model whose condition
 * flags the test sets, fills that view's condition list from plain maps and appends the view to
 * the root's function-view list.
 */
#include "FunctionsTestSupport.h"

#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/root/CorvixModel.h"

#include <QColor>
#include <QVariantMap>

void ConditionedFunctionViewModel::setFlags(bool start, bool stop)
{
  // Each flag signals only its own change, so setting the same pair twice emits nothing.
  if (m_start != start) {
    m_start = start;
    Q_EMIT startFlagChanged();
  }
  if (m_stop != stop) {
    m_stop = stop;
    Q_EMIT stopFlagChanged();
  }
}

QObject* FunctionsTestSupport::addConditionedFunction(qor::ir::CorvixModel* root, const QString& name,
                                                      const QString& expression, bool start, bool stop,
                                                      const QVariantList& conditions)
{
  if (root == nullptr)
    return nullptr;
  qor::ir::MeasurementFunctionModel* func = root->measurementFunctions()->createFunction(
      name, QColor(QStringLiteral("#2ecc71")), expression, qor::ir::Enums::StandardUnit::Error);
  if (func == nullptr)
    return nullptr;
  auto* view = new ConditionedFunctionViewModel(func, root->documentList());
  view->setFlags(start, stop);
  for (const QVariant& entry : conditions) {
    const QVariantMap c = entry.toMap();
    view->conditionListModel()->append(new NamedCondition(c.value(QStringLiteral("identity")).toString(),
                                                          c.value(QStringLiteral("start")).toBool(),
                                                          c.value(QStringLiteral("stop")).toBool(),
                                                          c.value(QStringLiteral("inverted")).toBool()));
  }
  // The row joins the list last, with its flags and conditions already in place, so whatever
  // reacts to the new row finds it complete.
  root->functionViewListModel()->append(view);
  return view;
}
