#include "app/modules/PlotModuleModels.h"

HistogramModuleModel::HistogramModuleModel(Backend* backend, const QString& name, qor::ir::DocumentModel* /*document*/,
                                           RoiModel* /*roi*/, const ModuleOptions* options)
    : Module(ModuleKind::HISTOGRAM_PLOT, name, backend)
{
  this->options()->copyFrom(options);
  setRoiAnalysisCanBeAdded(true);
}

QString HistogramModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/HistogramModule.qml");
}

LineProfilePlotModuleModel::LineProfilePlotModuleModel(const QString& name, qor::ir::DocumentModel* /*document*/,
                                                       RoiModel* /*roi*/, const ModuleOptions* options,
                                                       Backend* backend)
    : Module(ModuleKind::LINE_PROFILE_PLOT, name, backend)
{
  this->options()->copyFrom(options);
  setRoiAnalysisCanBeAdded(true);
}

QString LineProfilePlotModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/LineProfilePlotModule.qml");
}

TemporalPlotModuleModel::TemporalPlotModuleModel(const QString& name, qor::ir::DocumentModel* /*document*/,
                                                 RoiModel* /*roi*/, const ModuleOptions* options, Backend* backend)
    : Module(ModuleKind::TEMPORAL_PLOT, name, backend)
{
  this->options()->copyFrom(options);
  setRoiAnalysisCanBeAdded(true);
  setFunctionAnalysisCanBeAdded(true);
}

TemporalPlotModuleModel::TemporalPlotModuleModel(const QString& name, qor::ir::MeasurementFunctionModel* /*function*/,
                                                 const ModuleOptions* options, Backend* backend)
    : TemporalPlotModuleModel(name, nullptr, nullptr, options, backend)
{
}

QString TemporalPlotModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/TemporalPlotModule.qml");
}
