#pragma once

// The plot modules: histogram, line profile and temporal plot. Each is a
// thin module over one plot model of the document library: made through the
// root model for the first source when the module is made, shown to the
// view, and handed back to the root model when the module goes. Further
// sources are added by the views directly on the plot model. The modules
// watch neither documents nor functions; what a plot does when its source
// goes is the plot model's business.
//
// The root model is the parent of the first document (for a function, the
// owner of the function's list), or the one given to an empty constructor;
// with none there is no plot model.

#include "app/modules/Module.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/root/CorvixModel.h"

#include <QPointer>

class HistogramModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(qor::ir::HistogramModel* histogramModel READ histogramModel CONSTANT)

public:
  // Every ROI of the document when the options say so, else the ROI; with
  // neither no plot model. The class count is the settings'
  // "histogramInitialBins" (the root model clamps it).
  HistogramModuleModel(Backend* backend, const QString& name, qor::ir::DocumentModel* document,
                       qor::ir::RoiModel* roi, const ModuleOptions* options);
  ~HistogramModuleModel() override;

  QString qmlUrl() const override;
  qor::ir::HistogramModel* histogramModel() const { return m_plot; }
  qor::ir::CorvixModel* corvixModel() const { return m_root; }

  // Learns the root model from the document; adds no plot (the view adds
  // its plots through histogramModel).
  Q_INVOKABLE void attachDocumentAndRoiModel(qor::ir::DocumentModel* documentModel, qor::ir::RoiModel* roiModel);

private:
  QPointer<qor::ir::CorvixModel> m_root;
  QPointer<qor::ir::HistogramModel> m_plot;
};

class LineProfilePlotModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(qor::ir::LineProfileModel* lineProfileModel READ lineProfileModel CONSTANT)

public:
  // Vertical profiles by their mean unless the options choose; a plot only
  // for a document and a ROI, but the plot model whenever the document is.
  LineProfilePlotModuleModel(const QString& name, qor::ir::DocumentModel* document, qor::ir::RoiModel* roi,
                             const ModuleOptions* options, Backend* backend);
  // For a restored module whose sources are all missing: a plot model
  // without plots when a root model is given.
  LineProfilePlotModuleModel(const QString& name, qor::ir::CorvixModel* root, Backend* backend);
  ~LineProfilePlotModuleModel() override;

  QString qmlUrl() const override;
  qor::ir::LineProfileModel* lineProfileModel() const { return m_plot; }
  qor::ir::CorvixModel* corvixModel() const { return m_root; }

private:
  void setAnalysisFlags();

  QPointer<qor::ir::CorvixModel> m_root;
  QPointer<qor::ir::LineProfileModel> m_plot;
};

class TemporalPlotModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(qor::ir::TemporalPlotModel* temporalPlotModel READ temporalPlotModel CONSTANT)

public:
  // A plot of a document's ROI statistics (every ROI when the options say
  // so), by the mean unless the options choose, on the options' slider
  // unit when they give one.
  TemporalPlotModuleModel(const QString& name, qor::ir::DocumentModel* document, qor::ir::RoiModel* roi,
                          const ModuleOptions* options, Backend* backend);
  // A plot of a measurement function, aligned by relative time unless the
  // options choose.
  TemporalPlotModuleModel(const QString& name, qor::ir::MeasurementFunctionModel* function,
                          const ModuleOptions* options, Backend* backend);
  // For the workspace restore, which then adds the saved sources: a plot
  // model without plots when a root model is given.
  TemporalPlotModuleModel(const QString& name, qor::ir::CorvixModel* root, Backend* backend);
  ~TemporalPlotModuleModel() override;

  QString qmlUrl() const override;
  qor::ir::TemporalPlotModel* temporalPlotModel() const { return m_plot; }
  qor::ir::CorvixModel* corvixModel() const { return m_root; }

  // The axis unit a function plot starts on: frames or absolute time only
  // for a function of one recorded file, by its alignment; else relative
  // time.
  static qor::ir::TemporalPlotItemModel::EAXIS_UNIT functionAxisUnit(bool isFile, bool isSingleDocument,
                                                                      int alignment);

private:
  // Name and default name as given, and the three analysis flags.
  void startAs(const QString& name);

  QPointer<qor::ir::CorvixModel> m_root;
  QPointer<qor::ir::TemporalPlotModel> m_plot;
};
