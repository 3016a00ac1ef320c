/*
 * Checks a typed function name against the function list, and announces a change of either input
 * because it can alter the verdict on text already typed.
 */
#include "qorir/functions/MeasurementFunctionNameValidator.h"

namespace qor::ir {

MeasurementFunctionNameValidator::MeasurementFunctionNameValidator(QObject* parent) : QValidator(parent) {}

void MeasurementFunctionNameValidator::setEditFunction(MeasurementFunctionModel* function)
{
  if (function == m_editFunction)
    return;
  m_editFunction = function;
  Q_EMIT editFunctionChanged();
  Q_EMIT changed();
}

void MeasurementFunctionNameValidator::setFunctions(MeasurementFunctionsModel* functions)
{
  if (functions == m_functions)
    return;
  m_functions = functions;
  Q_EMIT functionsChanged();
  Q_EMIT changed();
}

QValidator::State MeasurementFunctionNameValidator::validate(QString& input, int& position) const
{
  (void)position;
  const MeasurementFunctionsModel* list = m_functions.data();
  // With no list, or one that has been deleted, nothing can be checked, so the name stays
  // unfinished.
  if (list == nullptr || input.isEmpty())
    return Intermediate;
  const MeasurementFunctionModel* edited = m_editFunction.data();
  // Without an edited function, a listed holder of the name blocks it.
  if (edited == nullptr)
    return list->getByName(input) == nullptr ? Acceptable : Intermediate;
  return list->canRenameFunc(edited, input) ? Acceptable : Intermediate;
}

} // namespace qor::ir
