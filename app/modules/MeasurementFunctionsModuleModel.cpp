#include "app/modules/MeasurementFunctionsModuleModel.h"

MeasurementFunctionsModuleModel::MeasurementFunctionsModuleModel(const QString& name, Backend* backend)
    : Module(ModuleKind::MEASUREMENT_FUNCTIONS, name, backend)
{
  setAcceptsNothing(true);
}

QString MeasurementFunctionsModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MeasurementFunctionsModule.qml");
}
