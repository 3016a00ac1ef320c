#pragma once

// The plot modules: histogram, line profile and temporal plot. Each takes
// the options it was created with into its own set. Least form: kinds, view
// files and options; the plot models come with the plots themselves.

#include "app/modules/Module.h"

class HistogramModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  HistogramModuleModel(Backend* backend, const QString& name, qor::ir::DocumentModel* document, RoiModel* roi,
                       const ModuleOptions* options);

  QString qmlUrl() const override;
};

class LineProfilePlotModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  LineProfilePlotModuleModel(const QString& name, qor::ir::DocumentModel* document, RoiModel* roi,
                             const ModuleOptions* options, Backend* backend);

  QString qmlUrl() const override;
};

class TemporalPlotModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  // A plot of a document's ROI statistics.
  TemporalPlotModuleModel(const QString& name, qor::ir::DocumentModel* document, RoiModel* roi,
                          const ModuleOptions* options, Backend* backend);
  // A plot of a measurement function.
  TemporalPlotModuleModel(const QString& name, qor::ir::MeasurementFunctionModel* function,
                          const ModuleOptions* options, Backend* backend);

  QString qmlUrl() const override;
};
