/*
 * Shows histograms of several ROIs, possibly from different documents, over one common value
 * range. Each plot item owns a share in a data record that the document's worker fills; when a
 * result arrives, the item copies it out under the record's mutex and tells the views. The model
 * joins the minimum and maximum of the plotted ROIs into the range and posts it to the workers
 * when it moves. Adding and removing plots, closed documents and removed ROIs all lead back to
 * that range and to the choice of the document that labels the x axis.
 */
#include "qorir/plots/HistogramModel.h"

#include "qorir/functions/StandardUnits.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plots/PlotCsv.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QJSEngine>
#include <QSettings>

#include <algorithm>

#include <cmath>
#include <limits>

namespace qor::ir {

// ---- Item ----

HistogramItemModel::HistogramItemModel(QObject* parent)
    : QObject(parent), m_valuesBuffer(static_cast<QObject*>(nullptr)), m_countsBuffer(static_cast<QObject*>(nullptr))
{
}

HistogramItemModel::HistogramItemModel(HistogramModel* parent, DocumentModel* document, RoiModel* roi,
                                       uint16_t numClasses)
    : QObject(parent), m_document(document), m_roi(roi), m_numClasses(numClasses)
{
  // The buffers are members of this item. Without C++ ownership the QML engine could take them for
  // its own when they are handed to a script, and delete them.
  QJSEngine::setObjectOwnership(&m_valuesBuffer, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&m_countsBuffer, QJSEngine::CppOwnership);
  // The record starts with the model's current range, so the model must have updated it before it
  // creates the item.
  m_data = document->createHistogramData(roi->sharedRoi(), numClasses, parent->rangeValid(), parent->xMinValue(),
                                         parent->xMaxValue());
}

HistogramModel* HistogramItemModel::model() const
{
  // Null for an item whose parent is not a histogram model; postSettings then sends nothing.
  return qobject_cast<HistogramModel*>(parent());
}

void HistogramItemModel::postSettings(uint16_t numClasses)
{
  HistogramModel* owner = model();
  if (m_document == nullptr || !m_data || owner == nullptr)
    return;
  m_document->worker()->SetHistogramSettings(m_data, numClasses, owner->rangeValid(), owner->xMinValue(),
                                             owner->xMaxValue());
}

void HistogramItemModel::setNumClasses(int n)
{
  // Limited before the comparison, so asking again for a number beyond the limit changes nothing
  // and sends no request.
  const uint16_t limited = HistogramModel::LimitedClasses(n);
  if (limited == m_numClasses)
    return;
  m_numClasses = limited;
  Q_EMIT numClassesChanged();
  postSettings(limited);
}

void HistogramItemModel::setAxis(int axis)
{
  if (axis == m_axis)
    return;
  m_axis = axis;
  Q_EMIT axisChanged();
}

// Takes the worker's latest result into the item's own lists, then announces the item and both
// buffers.
void HistogramItemModel::refreshFromData()
{
  if (!m_data)
    return;
  {
    // The worker's lists are only read under the mutex. The assignments share their storage and
    // are quick, so the lock is held briefly; detach makes the real copies after it is released,
    // and the signals are sent unlocked too.
    QMutexLocker lock(&m_data->mutex);
    m_values = m_data->values;
    m_counts = m_data->counts;
  }
  m_values.detach();
  m_counts.detach();
  Q_EMIT updated();
  Q_EMIT m_valuesBuffer.updated();
  Q_EMIT m_countsBuffer.updated();
}

// ---- Model ----

HistogramModel::HistogramModel(QObject* parent)
    : QObject(parent),
      m_numClasses(LimitedClasses(QSettings().value(QLatin1String(InitialClassesKey), DefaultClasses).toInt()))
{
}

uint16_t HistogramModel::LimitedClasses(int n)
{
  // Clamped as int before the conversion: 70000 converted first would wrap round to 4464 and pass
  // for a valid number.
  return uint16_t(std::clamp(n, MinimumClasses, MaximumClasses));
}

HistogramModel::~HistogramModel() = default;

// Joins the ranges of the plotted ROIs and of extra, a ROI about to be plotted, and returns
// whether the result differs from before. ROIs with 10 to 20 and 15 to 30 give 10 to 30.
bool HistogramModel::updateXMinMaxValues(const RoiModel* extra)
{
  // Start values the wrong way round: any finite value replaces them, and if none comes the
  // minimum stays above the maximum, which marks the range as invalid.
  double min = std::numeric_limits<double>::max();
  double max = std::numeric_limits<double>::lowest();
  const auto take = [&](const RoiModel* roi) {
    // Only measured, finite values bound the range.
    if (roi == nullptr || !roi->statsValid())
      return;
    if (std::isfinite(roi->minValue()) && roi->minValue() < min)
      min = roi->minValue();
    if (std::isfinite(roi->maxValue()) && roi->maxValue() > max)
      max = roi->maxValue();
  };
  for (HistogramItemModel* plot : plotItems())
    take(plot->roi());
  take(extra);
  const bool valid = min <= max;
  // While the range stays invalid, the old limits do not count as a change. They are kept, so they
  // mean something only together with m_rangeValid.
  const bool changed = valid != m_rangeValid || (valid && (min != m_xMin || max != m_xMax));
  m_rangeValid = valid;
  if (valid) {
    m_xMin = min;
    m_xMax = max;
  }
  Q_EMIT xMinMaxValuesChanged();
  return changed;
}

void HistogramModel::setNumClasses(int n)
{
  const uint16_t limited = LimitedClasses(n);
  if (limited == m_numClasses)
    return;
  m_numClasses = limited;
  // Each item posts its own request, and only if its number differs; an item already at this
  // number is left alone.
  for (HistogramItemModel* plot : plotItems())
    plot->setNumClasses(limited);
  Q_EMIT numClassesChanged();
  // The axis title contains the number of bins.
  Q_EMIT xAxisChanged();
}

// Posts the settings only when the range has moved, so new statistics with the same extremes cost
// the workers nothing.
void HistogramModel::updateAndPostRange()
{
  if (!updateXMinMaxValues())
    return;
  for (HistogramItemModel* plot : plotItems())
    plot->postSettings(m_numClasses);
}

// Keeps the labelling document as long as one of its plots is shown, and otherwise takes that of
// the first plot. With no plots left it is not changed here.
void HistogramModel::updateDocToUseForXUnit()
{
  const QList<HistogramItemModel*> plots = plotItems();
  if (!plots.isEmpty()) {
    const bool shown = std::any_of(plots.begin(), plots.end(), [this](const HistogramItemModel* plot) {
      return plot->document() == m_docToUseForXUnit;
    });
    if (!shown && plots.front()->document() != nullptr)
      m_docToUseForXUnit = plots.front()->document();
  }
  // Sent even if the document stays the same, because this also runs when a document's unit
  // changes.
  Q_EMIT xAxisChanged();
  Q_EMIT updated();
}

// Compares every plot with the first, which is enough to find any difference. No plot or a single
// one cannot conflict.
bool HistogramModel::xAxisUnitConflict() const
{
  const auto quantity = [](const HistogramItemModel* plot) {
    const DocumentModel* doc = plot->document();
    return doc == nullptr ? StandardUnit(0) : toStandardUnit(EUnit(doc->unit()), ETempType(doc->tempType()));
  };
  const QList<HistogramItemModel*> plots = plotItems();
  for (qsizetype i = 1; i < plots.size(); ++i) {
    if (quantity(plots[i]) != quantity(plots.front()))
      return true;
  }
  return false;
}

QString HistogramModel::xAxisTitle() const
{
  const DocumentModel* doc = m_docToUseForXUnit;
  if (doc == nullptr)
    return {};
  const QStringList units = doc->availableUnitStrings();
  const int unitIndex = doc->unitIndex();
  // The index is checked because it may lie outside the list; the title then has an empty unit.
  const QString unit = unitIndex >= 0 && unitIndex < units.size() ? units[unitIndex] : QString();
  const QString bins = QString::number(m_numClasses);
  QString title;
  switch (doc->unit()) {
  case DocumentModel::TEMPERATURE_FACTORY:
  case DocumentModel::TEMPERATURE_USER: {
    const QStringList types = doc->tempTypeStrings();
    const int typeIndex = doc->tempTypeIndex();
    QString type = typeIndex >= 0 && typeIndex < types.size() ? types[typeIndex] : QString();
    // Kelvin is written without the degree sign, the other temperature types with it.
    if (doc->tempType() != DocumentModel::KELVIN)
      type.prepend(QChar(0x00B0));
    // The three texts go in with one call, which fills all places at once; in chained calls a
    // percent sign and digit inside a unit text would be taken for a place to fill.
    title = tr("%1 [ %2 ] in %3 bins").arg(unit, type, bins);
    break;
  }
  case DocumentModel::RADIANCE_FACTORY:
  case DocumentModel::RADIANCE_USER:
    title = tr("%1 [ W / (sr⋅cm²) ] in %2 bins").arg(unit, bins);
    break;
  default:
    title = tr("%1 in %2 bins").arg(unit, bins);
    break;
  }
  // Computed here, not left to whichever property a view read first.
  if (xAxisUnitConflict())
    title += QLatin1String(" *");
  return title;
}

QString HistogramModel::xAxisFormat() const
{
  const DocumentModel* doc = m_docToUseForXUnit;
  // Without a document the error unit stands in and leads to the default format.
  switch (doc == nullptr ? DocumentModel::UNIT_ERROR : doc->unit()) {
  case DocumentModel::COUNTS:
    return QStringLiteral("%5d");
  case DocumentModel::RADIANCE_USER:
  case DocumentModel::RADIANCE_FACTORY:
    return QStringLiteral("%5.4g");
  default:
    return QStringLiteral("%2.3f");
  }
}

void HistogramModel::moveItemByIndex(int fromIndex, int toIndex)
{
  const int size = m_plots.size();
  if (fromIndex < 0 || fromIndex >= size || toIndex < 0 || toIndex >= size || fromIndex == toIndex)
    return;
  m_plots.move(fromIndex, toIndex);
  Q_EMIT updated();
}

// Writes one line per bin: its number, the bin value of the first plot, then one count per plot.
// The bin values of the other plots are not written, so a unit conflict is noted in the heading.
bool HistogramModel::save(const QString& fname) const
{
  const QList<HistogramItemModel*> plots = plotItems();
  if (plots.isEmpty())
    return false;
  const auto shortUnit = [](const DocumentModel* doc) {
    if (doc == nullptr)
      return std::string();
    const QStringList units = doc->availableUnitShortStrings();
    const int index = doc->unitIndex();
    return index >= 0 && index < units.size() ? units[index].toStdString() : std::string();
  };
  return WriteCsvFile(fname, [&](CCsvWriter& out) {
    std::string unit = shortUnit(plots.front()->document());
    if (xAxisUnitConflict())
      unit += " - UNIT CONFLICT IN DATA";
    out.Append("Bin #,Bin Value [" + unit + "],");
    for (qsizetype k = 0; k < plots.size(); ++k) {
      const HistogramItemModel* plot = plots[k];
      const std::string doc = plot->document() ? plot->document()->name().toStdString() : std::string();
      const std::string roi = plot->roi() ? plot->roi()->name().toStdString() : std::string();
      out.Append(CsvCell(doc + ":" + roi + " [" + shortUnit(plot->document()) + "]"));
      if (k + 1 < plots.size())
        out.Append(',');
    }
    out.AppendLineEnd();
    // A plot's lists hold its last result, which may be shorter than the
    // class count (none yet, or the count just grew): those cells stay
    // empty.
    const QList<float>& values = plots.front()->valueList();
    // The commas are written even where a value is missing, to keep the columns in place: with two
    // plots and no results yet, bin 5 becomes 5 followed by three commas.
    for (int i = 0; i < m_numClasses && out.Ok(); ++i) {
      out.AppendInteger(i);
      out.Append(',');
      if (i < values.size())
        out.AppendFixed(double(values[i]));
      out.Append(',');
      for (qsizetype k = 0; k < plots.size(); ++k) {
        const QList<quint32>& counts = plots[k]->countList();
        if (i < counts.size())
          out.AppendUnsigned(counts[i]);
        if (k + 1 < plots.size())
          out.Append(',');
      }
      out.AppendLineEnd();
    }
    return true;
  });
}

// Returns null if either argument is null or the pair is already plotted. The steps depend on
// their order: connections, range, record, then the list.
HistogramItemModel* HistogramModel::addPlot(DocumentModel* doc, RoiModel* roi)
{
  if (doc == nullptr || roi == nullptr)
    return nullptr;
  for (HistogramItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->roi() == roi)
      return nullptr;
  }
  // Asked before the item joins the list. A document is connected with its first plot only; a
  // second connection would handle each result twice.
  if (!m_plots.showsDocument(doc)) {
    connect(doc, &DocumentModel::histogramUpdated, this, &HistogramModel::histogramUpdated);
    connect(doc, &DocumentModel::closed, this, &HistogramModel::documentClosed);
    connect(doc, &DocumentModel::unitChanged, this, &HistogramModel::updateDocToUseForXUnit);
  }
  if (m_docToUseForXUnit == nullptr) {
    m_docToUseForXUnit = doc;
    Q_EMIT xAxisChanged();
  }
  // The new ROI takes part in the range its record starts with; when the
  // range moves, every other plot follows.
  const bool changed = updateXMinMaxValues(roi);
  auto* item = new HistogramItemModel(this, doc, roi, m_numClasses);
  if (changed) {
    for (HistogramItemModel* plot : plotItems())
      plot->postSettings(plot->numClasses());
  }
  m_plots.append(item);
  connect(roi, &RoiModel::removed, this, &HistogramModel::roiRemoved);
  connect(roi, &RoiModel::statsChanged, this, &HistogramModel::roiMinMaxChanged);
  updateDocToUseForXUnit();
  return item;
}

// The part of a removal common to a single plot, a closed document and a removed ROI. Range and
// axis are left to the caller, which updates them once after all its plots are out.
void HistogramModel::takeOut(HistogramItemModel* plot)
{
  // (document, ROI) pairs are unique: no other plot of this model shows the ROI.
  if (plot->roi() != nullptr)
    disconnect(plot->roi(), nullptr, this, nullptr);
  // The worker would otherwise go on computing a record nobody shows.
  if (plot->document() != nullptr && plot->data())
    plot->document()->worker()->RemoveHistogramData(plot->data());
  m_plots.remove(plot);
}

void HistogramModel::removePlot(HistogramItemModel* plot)
{
  if (plot == nullptr || !m_plots.contains(plot))
    return;
  takeOut(plot);
  m_plots.disconnectUnused(this, plot->document());
  // The removed plot may have set a limit: without the ROI of 15 to 30, a range of 10 to 30
  // shrinks to 10 to 20 and the remaining plots need new bins.
  updateAndPostRange();
  updateDocToUseForXUnit();
}

void HistogramModel::removeAllPlots()
{
  // Works on a list taken beforehand, since removePlot changes the model's own.
  const QList<HistogramItemModel*> all = plotItems();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    removePlot(*it);
}

void HistogramModel::histogramUpdated(DocumentModel* doc, HistogramDataPtr data)
{
  bool any = false;
  for (HistogramItemModel* plot : plotItems()) {
    // The record is compared as well as the document, so a late result for a plot already removed
    // matches no item and is dropped.
    if (plot->document() == doc && plot->data() == data) {
      plot->refreshFromData();
      any = true;
    }
  }
  if (any)
    Q_EMIT updated();
}

void HistogramModel::documentClosed(DocumentModel* doc)
{
  const auto removed = m_plots.removeDocument(this, doc, [this](HistogramItemModel* plot) { takeOut(plot); });
  // Cleared before updateDocToUseForXUnit runs, which then picks the document of the first
  // remaining plot or, with none left, leaves the axis without one.
  if (doc != nullptr && doc == m_docToUseForXUnit)
    m_docToUseForXUnit = nullptr;
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  if (removed.any)
    updateAndPostRange();
  updateDocToUseForXUnit();
}

void HistogramModel::roiRemoved(RoiModel* roi)
{
  const auto removed = m_plots.removeRoi(this, roi, [this](HistogramItemModel* plot) { takeOut(plot); });
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  // Nothing was plotted for this ROI, so range and axis still hold.
  if (!removed.any)
    return;
  updateAndPostRange();
  updateDocToUseForXUnit();
}

void HistogramModel::roiMinMaxChanged()
{
  updateAndPostRange();
}

} // namespace qor::ir
