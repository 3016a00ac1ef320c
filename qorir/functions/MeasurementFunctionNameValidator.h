#pragma once

// The function editor's check of a typed function name: Acceptable when the
// name is not empty and no function of the list other than the edited one
// has exactly this name (letter case counts), else Intermediate. It never
// answers Invalid, so the user can always go on typing, and never changes
// the input.

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"

#include <QPointer>
#include <QValidator>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class MeasurementFunctionNameValidator : public QValidator
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::MeasurementFunctionModel* editFunction READ editFunction WRITE setEditFunction NOTIFY
                 editFunctionChanged)
  Q_PROPERTY(qor::ir::MeasurementFunctionsModel* functions READ functions WRITE setFunctions NOTIFY functionsChanged)

public:
  explicit MeasurementFunctionNameValidator(QObject* parent = nullptr);

  // Neither is owned; both are guarded (a deleted one reads as null).
  MeasurementFunctionModel* editFunction() const { return m_editFunction.data(); }
  MeasurementFunctionsModel* functions() const { return m_functions.data(); }
  void setEditFunction(qor::ir::MeasurementFunctionModel* function);
  void setFunctions(qor::ir::MeasurementFunctionsModel* functions);

  State validate(QString& input, int& position) const override;

Q_SIGNALS:
  void editFunctionChanged();
  void functionsChanged();

private:
  QPointer<MeasurementFunctionModel> m_editFunction;
  QPointer<MeasurementFunctionsModel> m_functions;
};

} // namespace qor::ir
