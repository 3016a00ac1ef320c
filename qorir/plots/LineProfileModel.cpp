/*
 * Shows profiles that document workers compute, in a length unit the user picks, and exports them
 * as CSV. Adding a plot creates an item that obtains a record from its document and posts its
 * settings to the worker. The document's signal announces a filled record, and the item holding
 * that record copies and converts it for the views. Closing a document, removing a ROI or removing
 * a plot all go through takeOut and then afterRemoval, which brings the axis units and conflicts
 * up to date. The record is shared with the worker, so its lists are read only under its mutex.
 */
#include "qorir/plots/LineProfileModel.h"

#include "qorir/functions/StandardUnits.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plots/PlotCsv.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::ir {

namespace {

// The quantity a document shows: °C and °F differ, counts and a colour
// channel do not.
StandardUnit QuantityOf(int unit, int tempType)
{
  return toStandardUnit(EUnit(unit), ETempType(tempType));
}

// The texts stand in the order of ETHICK_PROFILE_STAT. The unsigned cast turns a negative value
// into a huge one, so one comparison covers both ends: -1 becomes 4294967295 and gives "mean", the
// same fallback as LimitedStat.
const char* CsvStatText(int stat)
{
  static const char* const texts[] = {"min", "max", "mean", "sum", "stdDev"};
  return uint32_t(stat) < 5 ? texts[stat] : "mean";
}

// Items hold only types that LimitedType let through, so just 0 and 1 arrive here from save.
const char* CsvTypeText(int type)
{
  return type == LineProfileItemModel::TYPE_VERT ? "vert" : "horz";
}

} // namespace

// ---- Item ----

LineProfileItemModel::LineProfileItemModel(QObject* parent)
    : QObject(parent), m_valuesBuffer(static_cast<QObject*>(nullptr)), m_lengthBuffer(static_cast<QObject*>(nullptr))
{
}

// Document and ROI are dereferenced here, so neither may be null; addPlot checks both first. The
// model becomes the QObject parent, which is how model() finds it again.
LineProfileItemModel::LineProfileItemModel(LineProfileModel* parent, DocumentModel* document, RoiModel* roi,
                                           int lengthUnit, int profileType, int profileStat)
    : QObject(parent), m_document(document), m_roi(roi), m_type(LimitedType(profileType)),
      m_stat(LimitedStat(profileStat)), m_lengthUnit(lengthUnit)
{
  // The buffers are members of this item, not separate heap objects: the QML engine must never
  // delete them.
  QJSEngine::setObjectOwnership(&m_valuesBuffer, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&m_lengthBuffer, QJSEngine::CppOwnership);
  // Read once, in line with the CONSTANT property: a later change of the ROI is not followed.
  m_isThick = roi->isFilled();
  m_data = document->createLineProfileData(roi->sharedRoi());
  // Has to come after the record is created, since postSettings does nothing without one.
  postSettings();
}

// Null for an item created without a LineProfileModel as parent, so callers test the result.
LineProfileModel* LineProfileItemModel::model() const
{
  return qobject_cast<LineProfileModel*>(parent());
}

// Hands the worker the record together with both settings. An item from the registration
// constructor has neither document nor record and posts nothing.
void LineProfileItemModel::postSettings()
{
  if (m_document != nullptr && m_data)
    m_document->worker()->SetLineProfileSettings(m_data, EThickProfileType(m_type), EThickProfileStat(m_stat));
}

// The views select by index, so the order has to match ETHICK_PROFILE_TYPE.
QStringList LineProfileItemModel::thickProfileTypeStrings() const
{
  return {tr("Horizontal"), tr("Vertical")};
}

// Same order as ETHICK_PROFILE_STAT, because the index is passed on as the statistic.
QStringList LineProfileItemModel::thickProfileStatStrings() const
{
  return {tr("Min"), tr("Max"), tr("Mean"), tr("Sum"), tr("Std. Dev.")};
}

void LineProfileItemModel::setThickProfileType(int type)
{
  // The worker indexes its kernels by these values: never one outside them.
  type = LimitedType(type);
  if (type == m_type)
    return;
  m_type = type;
  Q_EMIT thickProfileTypeChanged();
  postSettings();
}

// Limits the value before comparing, so an out-of-range statistic on a plot that already shows the
// mean changes nothing and posts nothing.
void LineProfileItemModel::setThickProfileStat(int stat)
{
  stat = LimitedStat(stat);
  if (stat == m_stat)
    return;
  m_stat = stat;
  Q_EMIT thickProfileStatChanged();
  postSettings();
}

// Moving a plot can change the unit and the conflict of both axes, so the model recomputes them,
// which also turns auto-scaling back on. The value is not limited: anything but AXIS_LEFT counts
// as the right axis there.
void LineProfileItemModel::setAxis(int axis)
{
  if (axis == m_axis)
    return;
  m_axis = axis;
  Q_EMIT axisChanged();
  if (LineProfileModel* owner = model())
    owner->unitChangedDocument();
}

void LineProfileItemModel::setVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  Q_EMIT visibleChanged();
}

void LineProfileItemModel::setLengthUnit(int unit)
{
  if (unit == m_lengthUnit)
    return;
  m_lengthUnit = unit;
  // Converts again from the record instead of from the copy already converted, so repeated unit
  // changes do not add up rounding errors.
  updateFromData();
}

void LineProfileItemModel::updateFromData()
{
  if (!m_data)
    return;
  bool valid = false;
  {
    // Held only for the copy. The signals below must go out unlocked: a slot that calls
    // rescaleView would lock the same non-recursive mutex again and hang.
    QMutexLocker lock(&m_data->mutex);
    m_values = m_data->values;
    m_length = m_data->length;
    valid = m_data->lengthValid;
  }
  // The buffers refer to these lists: make them own their elements now, so
  // that no later write of the record is shared with them.
  m_values.detach();
  m_length.detach();
  // A record without a calibration holds sample numbers: they stay sample
  // numbers in every unit (dividing them would show pixels as metres), and
  // the model reports the length-unit conflict instead.
  float divisor = 0.0f;
  // Calibrated positions are in centimetres, so each unit divides by its length in centimetres:
  // 254 becomes 2.54 m, 8.33 ft or 100 in. A divisor left at 0 stands for pixels.
  switch (m_lengthUnit) {
  case LENGTH_METERS:
    divisor = 100.0f;
    break;
  case LENGTH_CENTIMETERS:
    divisor = 1.0f;
    break;
  case LENGTH_FEET:
    divisor = 30.48f;
    break;
  case LENGTH_INCHES:
    divisor = 2.54f;
    break;
  default:
    break;
  }
  if (valid) {
    // Pixels have no divisor: the positions are replaced by sample numbers counted from 1, so
    // three samples give 1, 2, 3.
    if (divisor == 0.0f) {
      for (qsizetype i = 0; i < m_length.size(); ++i)
        m_length[i] = float(i + 1);
    } else if (divisor != 1.0f) {
      for (float& v : m_length)
        v = v / divisor;
    }
  }
  // The first report counts as a change even when it says false, because until then
  // recalculateLengthUnitConflict leaves this plot out. The new value is stored before the model
  // is told, as the model reads it back.
  if (!m_lengthValid || *m_lengthValid != valid) {
    m_lengthValid = valid;
    Q_EMIT lengthValidChanged();
    if (LineProfileModel* owner = model()) {
      Q_EMIT owner->lengthValidChanged();
      owner->recalculateLengthUnitConflict();
    }
  }
  Q_EMIT updated();
  // The values and length properties keep returning the same two buffers, so each buffer announces
  // its new contents itself.
  Q_EMIT m_valuesBuffer.updated();
  Q_EMIT m_lengthBuffer.updated();
}

// ---- Model ----

LineProfileModel::LineProfileModel(QObject* parent) : QObject(parent) {}

LineProfileModel::~LineProfileModel() = default;

// Indexed by ELENGTH_UNIT, both by the views and by save for the CSV heading: keep the order.
QStringList LineProfileModel::lengthUnitStrings() const
{
  return {tr("Pixel"), tr("Length (m)"), tr("Length (cm)"), tr("Length (ft)"), tr("Length (in)")};
}

void LineProfileModel::setLengthUnit(int unit)
{
  // The unsigned comparison catches negative units too.
  if (uint32_t(unit) > LineProfileItemModel::LENGTH_INCHES)
    unit = LineProfileItemModel::LENGTH_PIXEL;
  if (unit == m_lengthUnit)
    return;
  m_lengthUnit = unit;
  // Each plot converts its positions and announces them before lengthUnitChanged goes out, so a
  // slot of that signal finds lists already in the new unit.
  for (LineProfileItemModel* plot : plotItems())
    plot->setLengthUnit(unit);
  Q_EMIT lengthUnitChanged();
  recalculateLengthUnitConflict();
}

// One calibrated plot is enough. A plot whose record has not been reported yet counts as
// uncalibrated, and no plots give false.
bool LineProfileModel::lengthValid() const
{
  const QList<LineProfileItemModel*> plots = plotItems();
  return std::any_of(plots.begin(), plots.end(), [](const LineProfileItemModel* p) { return p->lengthValid(); });
}

void LineProfileModel::setAutoScale(bool autoScale)
{
  if (autoScale == m_autoScale)
    return;
  m_autoScale = autoScale;
  Q_EMIT autoScaleChanged();
}

LineProfileItemModel* LineProfileModel::addPlot(DocumentModel* doc, RoiModel* roi, int profileType, int profileStat)
{
  if (doc == nullptr || roi == nullptr)
    return nullptr;
  const int type = LineProfileItemModel::LimitedType(profileType);
  const int stat = LineProfileItemModel::LimitedStat(profileStat);
  // Compares the limited values, so a request with type 7 is recognised as a duplicate of an
  // existing vertical plot.
  for (LineProfileItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->roi() == roi && plot->thickProfileType() == type &&
        plot->thickProfileStat() == stat)
      return nullptr;
  }
  // Tested before the new item joins the list. The document's signals are connected for its first
  // plot only; a second connection would run each slot twice per signal.
  if (!m_plots.showsDocument(doc)) {
    connect(doc, &DocumentModel::lineProfileUpdated, this, &LineProfileModel::lineProfileUpdated);
    connect(doc, &DocumentModel::closed, this, &LineProfileModel::documentClosed);
    connect(doc, &DocumentModel::unitChanged, this, &LineProfileModel::unitChangedDocument);
  }
  auto* item = new LineProfileItemModel(this, doc, roi, m_lengthUnit, type, stat);
  m_plots.append(item);
  connect(roi, &RoiModel::removed, this, &LineProfileModel::roiRemoved);
  // The length-unit conflict needs no update here: the new plot has no known calibration until its
  // first report, which triggers that check itself.
  unitChangedDocument();
  return item;
}

void LineProfileModel::takeOut(LineProfileItemModel* plot)
{
  if (plot->roi() != nullptr)
    disconnect(plot->roi(), &RoiModel::removed, this, &LineProfileModel::roiRemoved);
  // The worker would otherwise go on computing a record nobody shows.
  if (plot->document() != nullptr && plot->data())
    plot->document()->worker()->RemoveLineProfileData(plot->data());
  m_plots.remove(plot);
}

void LineProfileModel::afterRemoval()
{
  unitChangedDocument();
  recalculateLengthUnitConflict();
}

void LineProfileModel::removePlot(LineProfileItemModel* plot)
{
  if (plot == nullptr || !m_plots.contains(plot))
    return;
  takeOut(plot);
  // Runs after takeOut so that the plot just removed no longer counts as showing the document. The
  // item is deleted later, so its document can still be read here.
  m_plots.disconnectUnused(this, plot->document());
  afterRemoval();
}

void LineProfileModel::removeAllPlots()
{
  // Works on a copy of the list, because removePlot changes the model's own list during the loop.
  const QList<LineProfileItemModel*> all = plotItems();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    removePlot(*it);
}

// A document can have several records plotted, so the record decides which item updates. A report
// for a record no longer plotted matches nothing and emits nothing.
void LineProfileModel::lineProfileUpdated(DocumentModel* doc, LineProfileDataPtr data)
{
  bool any = false;
  for (LineProfileItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->data() == data) {
      plot->updateFromData();
      any = true;
    }
  }
  if (any)
    Q_EMIT updated();
}

void LineProfileModel::documentClosed(DocumentModel* doc)
{
  // takeOut runs for the affected plots, so their records are withdrawn from the worker just as in
  // removePlot.
  const auto removed = m_plots.removeDocument(this, doc, [this](LineProfileItemModel* plot) { takeOut(plot); });
  if (!removed.any)
    return;
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  afterRemoval();
}

void LineProfileModel::roiRemoved(RoiModel* roi)
{
  const auto removed = m_plots.removeRoi(this, roi, [this](LineProfileItemModel* plot) { takeOut(plot); });
  // Without a plot of this ROI nothing changed, and going on would needlessly switch auto-scaling
  // back on.
  if (!removed.any)
    return;
  if (removed.empty)
    Q_EMIT allPlotsRemoved();
  afterRemoval();
}

// Rebuilds both axes from scratch. The first plot with a known unit sets the axis, and a later
// plot with another quantity marks a conflict: °C followed by °F on the left conflicts, while the
// same pair split over left and right does not.
void LineProfileModel::unitChangedDocument()
{
  SAxisUnit left;
  SAxisUnit right;
  for (LineProfileItemModel* plot : plotItems()) {
    DocumentModel* doc = plot->document();
    if (doc == nullptr)
      continue;
    SAxisUnit& axis = plot->axis() == LineProfileItemModel::AXIS_LEFT ? left : right;
    const int unit = int(doc->unit());
    const int tempType = int(doc->tempType());
    // UNIT_ERROR marks an axis without a unit, so a document that reports it itself leaves the
    // axis open for the next plot.
    if (axis.unit == DocumentModel::UNIT_ERROR) {
      axis.unit = unit;
      axis.tempType = tempType;
    } else if (QuantityOf(unit, tempType) != QuantityOf(axis.unit, axis.tempType)) {
      axis.conflict = true;
    }
  }
  const bool leftUnit = left.unit != m_left.unit || left.tempType != m_left.tempType;
  const bool leftTemp = left.tempType != m_left.tempType;
  const bool rightUnit = right.unit != m_right.unit || right.tempType != m_right.tempType;
  const bool rightTemp = right.tempType != m_right.tempType;
  const bool leftConflict = left.conflict != m_left.conflict;
  const bool rightConflict = right.conflict != m_right.conflict;
  // Both axes are stored before the first signal, so a slot reading any of the properties sees one
  // consistent state.
  m_left = left;
  m_right = right;
  if (leftUnit)
    Q_EMIT leftUnitChanged();
  if (leftTemp)
    Q_EMIT leftTempTypeChanged();
  if (rightUnit)
    Q_EMIT rightUnitChanged();
  if (rightTemp)
    Q_EMIT rightTempTypeChanged();
  if (leftConflict)
    Q_EMIT leftUnitConflictChanged();
  if (rightConflict)
    Q_EMIT rightUnitConflictChanged();
  // Runs on every call, even when no unit changed: adding, removing or moving a plot also ends a
  // manual scale.
  setAutoScale(true);
}

// Plots not reported yet are skipped, so a new plot raises no conflict while its calibration is
// unknown.
void LineProfileModel::recalculateLengthUnitConflict()
{
  bool conflict = false;
  if (m_lengthUnit != LineProfileItemModel::LENGTH_PIXEL) {
    // Under a physical unit a plot without a calibration shows sample
    // numbers: that is a conflict whether or not another plot has one.
    for (const LineProfileItemModel* plot : plotItems()) {
      if (plot->lengthValidSet() && !plot->lengthValid())
        conflict = true;
    }
  }
  if (conflict == m_lengthUnitConflict)
    return;
  m_lengthUnitConflict = conflict;
  Q_EMIT lengthUnitConflictChanged();
}

// Maps both ends of the view linearly from the full range in the old unit to that in the new one.
// With 100 samples ending at 200 cm, pixels 1 to 100 become 0 to 200 cm, and 50 to 100 cm become
// 0.5 to 1 m.
QPointF LineProfileModel::rescaleView(int oldUnit, QPointF oldScale, int newUnit) const
{
  if (newUnit == oldUnit)
    return oldScale;
  qsizetype count = 0;
  double last = 0.0;
  for (const LineProfileItemModel* plot : plotItems()) {
    if (!plot->data())
      continue;
    // Reads the record, not the item's copy: the copy is already in the current unit, while the
    // ranges below start from centimetres.
    QMutexLocker lock(&plot->data()->mutex);
    count = std::max(count, plot->data()->length.size());
    if (plot->data()->lengthValid && !plot->data()->length.isEmpty())
      last = std::max(last, double(plot->data()->length.constLast()));
  }
  const auto range = [&](int unit) -> std::pair<double, double> {
    switch (unit) {
    case LineProfileItemModel::LENGTH_METERS:
      return {0.0, last / 100.0};
    case LineProfileItemModel::LENGTH_CENTIMETERS:
      return {0.0, last};
    case LineProfileItemModel::LENGTH_FEET:
      return {0.0, last / 30.48};
    case LineProfileItemModel::LENGTH_INCHES:
      return {0.0, last / 2.54};
    default:
      // Sample numbers start at 1, matching the positions updateFromData gives under pixels.
      return {1.0, double(count)};
    }
  };
  // Plain names, not a structured binding: the lambda below takes them.
  const std::pair<double, double> from = range(oldUnit), to = range(newUnit);
  const double a0 = from.first, a1 = from.second, b0 = to.first, b1 = to.second;
  // A single sample or no calibrated position on either side: no stretch to
  // map, the view keeps what it shows.
  if (!(a1 != a0) || !(b1 != b0) || !std::isfinite(a1 - a0) || !std::isfinite(b1 - b0))
    return oldScale;
  const auto map = [&](double v) { return (v - a0) / (a1 - a0) * (b1 - b0) + b0; };
  return {map(oldScale.x()), map(oldScale.y())};
}

bool LineProfileModel::save(const QString& fname) const
{
  // Plots grouped by document: documents in the order of their first plot.
  const QList<LineProfileItemModel*> plots = plotItems();
  std::vector<LineProfileItemModel*> ordered;
  std::vector<DocumentModel*> documents;
  for (LineProfileItemModel* plot : plots) {
    if (std::find(documents.begin(), documents.end(), plot->document()) == documents.end())
      documents.push_back(plot->document());
  }
  for (DocumentModel* doc : documents) {
    for (LineProfileItemModel* plot : plots) {
      if (plot->document() == doc)
        ordered.push_back(plot);
    }
  }
  // Also keeps the index into lengthUnitStrings within its five entries.
  const bool physical = m_lengthUnit >= LineProfileItemModel::LENGTH_METERS &&
                        m_lengthUnit <= LineProfileItemModel::LENGTH_INCHES;
  return WriteCsvFile(fname, [&](CCsvWriter& out) {
    out.Append(physical ? lengthUnitStrings().at(m_lengthUnit).toStdString() : std::string("Pixel"));
    qsizetype rows = 0;
    for (const LineProfileItemModel* plot : ordered) {
      const std::string doc = plot->document() ? plot->document()->name().toStdString() : std::string();
      const std::string roi = plot->roi() ? plot->roi()->name().toStdString() : std::string();
      const char* unit =
          plot->document() ? CsvUnitText(plot->document()->unit(), plot->document()->tempType()) : "";
      const std::string tail =
          std::string(":") + CsvStatText(plot->thickProfileStat()) + ":" + CsvTypeText(plot->thickProfileType());
      out.Append(',');
      // A plain heading reads like cam:line [unit]:mean:horz, with the unit text filled in. A
      // colon inside the ROI name would blur these fields, so in that case the ROI and unit are
      // quoted together.
      if (CsvCellNeedsQuotes(doc) || CsvCellNeedsQuotes(roi)) {
        // A comma, quote or line break in a name would split the cell:
        // the whole cell is quoted.
        out.Append(CsvCell(doc + ":" + roi + " [" + unit + "]" + tail));
      } else if (roi.find_first_of(":|") != std::string::npos) {
        out.Append(doc + ":\"" + roi + " [" + unit + "]\"" + tail);
      } else {
        out.Append(doc + ":" + roi + " [" + unit + "]" + tail);
      }
      rows = std::max(rows, plot->valueList().size());
    }
    out.AppendLineEnd();
    // There is one position column for the whole file, taken from the first plot in the grouped
    // order. Its list is already in the model's length unit.
    const QList<float>* lead = ordered.empty() ? nullptr : &ordered.front()->lengthList();
    for (qsizetype i = 0; i < rows && out.Ok(); ++i) {
      if (physical && lead != nullptr) {
        // A plot longer than the leading one has no position there.
        if (i < lead->size())
          out.AppendFixed(double((*lead)[i]));
      } else {
        out.AppendInteger(i + 1);
      }
      for (const LineProfileItemModel* plot : ordered) {
        out.Append(',');
        // Shorter profiles leave their cell empty, but the comma is still written so that later
        // columns stay aligned.
        if (i < plot->valueList().size())
          out.AppendScientific(double(plot->valueList()[i]));
      }
      out.AppendLineEnd();
    }
    return true;
  });
}

} // namespace qor::ir
