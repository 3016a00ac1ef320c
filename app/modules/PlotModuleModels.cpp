/*
 * Ties each plot module to one plot model obtained from the root model. A constructor finds the
 * root, asks it for a plot, marks that plot as C++ owned and stores both in QPointers, which turn
 * null by themselves when their object dies. The destructors rely on that and hand a plot back
 * only while both pointers still hold. Without a root no plot is created, and the module still
 * exists with a null plot. The options passed to a constructor are dereferenced unchecked, so they
 * must not be null.
 */
#include "app/modules/PlotModuleModels.h"

#include "app/backend/Backend.h"

#include <QQmlEngine>

using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::LineProfileItemModel;
using qor::ir::MeasurementFunctionModel;
using qor::ir::RoiModel;
using qor::ir::TemporalPlotItemModel;

namespace {

// Gives null for a null document, for one without a parent and for one whose parent is some other
// type. Callers treat all three alike and go on without a plot.
CorvixModel* rootOf(const DocumentModel* document)
{
  return document ? qobject_cast<CorvixModel*>(document->parent()) : nullptr;
}

// The root model owns the plot model through its list; the view engine
// must never collect it.
template <class Plot>
Plot* keptNative(Plot* plot)
{
  // Null passes straight through, so a create call can be wrapped without a check first.
  if (plot)
    QQmlEngine::setObjectOwnership(plot, QQmlEngine::CppOwnership);
  return plot;
}

// The flag is read only when the options carry plot options at all; otherwise the answer is false
// and the single ROI decides.
bool plotsAllRois(const ModuleOptions* options)
{
  return options->hasPlotOptions() && options->plotAllRois();
}

// With no backend (a module made alone) the class count is left to the
// plot model's own.
int initialClasses(const Backend* backend)
{
  return backend ? const_cast<Backend*>(backend)->appSettingsModel()->histogramInitialBins() : 0;
}

} // namespace

// ---- Histogram ----

HistogramModuleModel::HistogramModuleModel(Backend* backend, const QString& name, DocumentModel* document,
                                           RoiModel* roi, const ModuleOptions* options)
    : Module(ModuleKind::HISTOGRAM_PLOT, name, backend)
{
  setDocumentModelToBeAdded(document);
  setRoiModelToBeAdded(roi);
  // Copied before the plot is created, because the choice below reads the module's own options and
  // not the caller's.
  this->options()->copyFrom(options);
  m_root = rootOf(document);
  if (m_root) {
    const ModuleOptions* own = this->options();
    // The flag wins over a given ROI. With the flag off and no ROI, neither branch runs and m_plot
    // stays null.
    if (plotsAllRois(own))
      m_plot = m_root->createHistogramForAllRois(document, own->plotAllRoisIncludesImageRoi(), initialClasses(backend));
    else if (roi)
      m_plot = m_root->createHistogram(document, roi, initialClasses(backend));
  }
  setRoiAnalysisCanBeAdded(true);
  setAnalysisOnlyAcceptsDocsAndNoRois(false);
  keptNative(m_plot.data());
}

HistogramModuleModel::~HistogramModuleModel()
{
  // If the root or the plot has already been destroyed, its pointer reads null and nothing is
  // deleted a second time.
  if (m_root && m_plot)
    m_root->deleteHistogram(m_plot);
}

QString HistogramModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/HistogramModule.qml");
}

void HistogramModuleModel::attachDocumentAndRoiModel(DocumentModel* documentModel, RoiModel* /*roiModel*/)
{
  // A null document, or one without a root, leaves the earlier root in place. The destructor needs
  // it to hand the plot back.
  if (CorvixModel* root = rootOf(documentModel))
    m_root = root;
}

// ---- Line profile ----

LineProfilePlotModuleModel::LineProfilePlotModuleModel(const QString& name, DocumentModel* document, RoiModel* roi,
                                                       const ModuleOptions* options, Backend* backend)
    : Module(ModuleKind::LINE_PROFILE_PLOT, name, backend)
{
  // Each option has its own fallback, so options that set only the statistic still get vertical
  // profiles.
  const int profileType = options->hasThickProfileType() ? options->thickProfileType() : LineProfileItemModel::TYPE_VERT;
  const int profileStat =
      options->hasThickProfileStatistic() ? options->thickProfileStatistic() : LineProfileItemModel::STAT_MEAN;
  setName(name);
  setDefaultName(name);
  // A document alone is no source to add.
  if (roi) {
    setRoiModelToBeAdded(roi);
    if (document)
      setDocumentModelToBeAdded(document);
  }
  setAnalysisFlags();
  m_root = rootOf(document);
  if (m_root)
    m_plot = keptNative(m_root->createLineProfile(document, roi, profileType, profileStat));
  // The type and statistic were read from the caller's options above, so this copy can come last.
  this->options()->copyFrom(options);
}

LineProfilePlotModuleModel::LineProfilePlotModuleModel(const QString& name, CorvixModel* root, Backend* backend)
    : Module(ModuleKind::LINE_PROFILE_PLOT, name, backend), m_root(root)
{
  setName(name);
  setDefaultName(name);
  setAnalysisFlags();
  if (m_root)
    m_plot = keptNative(m_root->createLineProfile(nullptr, nullptr, 0, 0));
}

LineProfilePlotModuleModel::~LineProfilePlotModuleModel()
{
  if (m_root && m_plot)
    m_root->deleteLineProfile(m_plot);
}

// Shared by both constructors, so a restored module accepts the same sources as one made from a
// document.
void LineProfilePlotModuleModel::setAnalysisFlags()
{
  setRoiAnalysisCanBeAdded(true);
  setAnalysisOnlyAcceptsDocsAndNoRois(false);
}

QString LineProfilePlotModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/LineProfilePlotModule.qml");
}

// ---- Temporal plot ----

TemporalPlotModuleModel::TemporalPlotModuleModel(const QString& name, DocumentModel* document, RoiModel* roi,
                                                 const ModuleOptions* options, Backend* backend)
    : Module(ModuleKind::TEMPORAL_PLOT, name, backend)
{
  startAs(name);
  if (document)
    setDocumentModelToBeAdded(document);
  if (roi)
    setRoiModelToBeAdded(roi);
  m_root = rootOf(document);
  if (m_root) {
    // -1 stands for no unit chosen; the empty constructor below passes the same value.
    const int axisUnit = options->hasSliderDisplayUnit() ? options->sliderDisplayUnit() : -1;
    const int stat = options->hasStatistic() ? options->statistic() : TemporalPlotItemModel::STAT_MEAN;
    // With the flag set, the ROI plays no part in creating the plots, though it is still
    // registered above as a source to add.
    if (plotsAllRois(options))
      m_plot = m_root->createTemporalPlotsForAllRois(document, options->plotAllRoisIncludesImageRoi(), stat, axisUnit);
    else
      m_plot = m_root->createTemporalPlot(document, roi, stat, axisUnit);
    keptNative(m_plot.data());
  }
  this->options()->copyFrom(options);
}

TemporalPlotModuleModel::TemporalPlotModuleModel(const QString& name, MeasurementFunctionModel* function,
                                                 const ModuleOptions* options, Backend* backend)
    : Module(ModuleKind::TEMPORAL_PLOT, name, backend)
{
  startAs(name);
  // The root sits two levels up, from the function to its list to the root. If either link is
  // missing, m_root stays null and no plot is made.
  if (function) {
    setFunctionModelToBeAdded(function);
    // The function list's owner.
    if (QObject* list = function->parent())
      m_root = qobject_cast<CorvixModel*>(list->parent());
  }
  // A root can only have been found through the function, so inside this block the function is not
  // null and may be dereferenced.
  if (m_root) {
    const int alignment =
        options->hasTemporalAlignment() ? options->temporalAlignment() : TemporalPlotItemModel::ALIGN_REL_TIME;
    m_plot = keptNative(m_root->createTemporalPlotForFunction(function, alignment));
    // The create call takes only the alignment, so the axis unit is set afterwards, on the
    // finished plot.
    if (m_plot)
      m_plot->setAxisUnitEnum(functionAxisUnit(function->isFile(), function->isSingleDocument(), alignment));
  }
  this->options()->copyFrom(options);
}

TemporalPlotModuleModel::TemporalPlotModuleModel(const QString& name, CorvixModel* root, Backend* backend)
    : Module(ModuleKind::TEMPORAL_PLOT, name, backend), m_root(root)
{
  startAs(name);
  if (m_root)
    m_plot = keptNative(m_root->createTemporalPlot(nullptr, nullptr, 0, -1));
}

TemporalPlotModuleModel::~TemporalPlotModuleModel()
{
  if (m_root && m_plot)
    m_root->deleteTemporalPlot(m_plot);
}

// Called first by all three constructors, so they start with the same flags however the source is
// given.
void TemporalPlotModuleModel::startAs(const QString& name)
{
  setName(name);
  setDefaultName(name);
  setRoiAnalysisCanBeAdded(true);
  setFunctionAnalysisCanBeAdded(true);
  setAnalysisOnlyAcceptsDocsAndNoRois(false);
}

// The source is tested before the alignment. A single recorded file with ALIGN_FRAME gives
// AXIS_FRAME, but the same alignment with isSingleDocument false gives AXIS_REL_TIME.
TemporalPlotItemModel::EAXIS_UNIT TemporalPlotModuleModel::functionAxisUnit(bool isFile, bool isSingleDocument,
                                                                            int alignment)
{
  if (!isFile || !isSingleDocument)
    return TemporalPlotItemModel::AXIS_REL_TIME;
  if (alignment == TemporalPlotItemModel::ALIGN_FRAME)
    return TemporalPlotItemModel::AXIS_FRAME;
  if (alignment == TemporalPlotItemModel::ALIGN_ABS_TIME)
    return TemporalPlotItemModel::AXIS_ABS_TIME;
  // ALIGN_REL_TIME ends here, and so does any alignment value not tested above.
  return TemporalPlotItemModel::AXIS_REL_TIME;
}

QString TemporalPlotModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/TemporalPlotModule.qml");
}
