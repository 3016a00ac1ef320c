#include "app/modules/MeasurementFunctionsModuleModel.h"

#include "app/backend/Backend.h"
#include "app/modules/FunctionChips.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/models/CorvixModel.h"

MeasurementFunctionsModuleModel::MeasurementFunctionsModuleModel(const QString& name, Backend* backend)
    : Module(ModuleKind::MEASUREMENT_FUNCTIONS, name, backend)
{
  setAcceptsNothing(true);
}

QString MeasurementFunctionsModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MeasurementFunctionsModule.qml");
}

QString MeasurementFunctionsModuleModel::chipifyFunction(const QString& expression) const
{
  qor::ir::MeasurementFunctionsModel* functions =
      backend() ? backend()->corvixModel()->measurementFunctions() : nullptr;
  return FunctionChips::ChipifyFunction(expression, [functions](const QString& canonical) {
    return functions && functions->isValidSymbolName(canonical);
  });
}

QString MeasurementFunctionsModuleModel::unchipifyFunction(const QString& richText) const
{
  return FunctionChips::UnchipifyFunction(richText);
}

QString MeasurementFunctionsModuleModel::fixLinks(const QString& richText) const
{
  return FunctionChips::FixLinks(richText);
}
