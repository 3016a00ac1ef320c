/*
 * Holds one ROI's values for the interface and turns edits into requests to the worker. A setter
 * leaves early when nothing changes, otherwise stores the value, emits its signals and then posts,
 * in that order, because the post helpers read the members and not arguments. Values reported by
 * the worker enter through separate methods that store and announce without posting, so a report
 * does not echo back as a request. The parent list supplies the document, the worker, name checks
 * and palette colours; without it the setters still work locally.
 */
#include "qorir/rois/RoiModel.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/paths/LocalPath.h"

#include <cmath>
#include <limits>

namespace qor::ir {

namespace {

// Exact comparison in which a NaN always differs.
bool SameDouble(double a, double b)
{
  return a == b;
}

int IsothermTypeOf(const reduce::SRoi& roi)
{
  // Inversion counts only when both bounds are in use. A record that uses neither bound reads as
  // ISO_ABOVE, and the next isotherm request then sends it with the lower bound in use.
  if (roi.useMin && roi.useMax)
    return roi.invert ? RoiModel::ISO_INVERTED_INTERVAL : RoiModel::ISO_INTERVAL;
  if (roi.useMax)
    return RoiModel::ISO_BELOW;
  return RoiModel::ISO_ABOVE;
}

} // namespace

RoiModel::RoiModel(QObject* parent) : QObject(parent) {}

RoiModel::RoiModel(RoiListModel* list, std::shared_ptr<reduce::SRoi> record, const reduce::SRoi& snapshot)
    : QObject(list), m_sharedRoi(std::move(record))
{
  // The members are set directly, since the setters would post the worker's own values back to it.
  m_name = QString::fromStdString(snapshot.name);
  m_paletteIndex = snapshot.paletteIndex;
  // Red is in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. Higher bits are
  // ignored.
  m_color = QColor(int(snapshot.color & 0xFF), int((snapshot.color >> 8) & 0xFF), int((snapshot.color >> 16) & 0xFF));
  m_emissivity = snapshot.emissivity;
  m_useEmissivity = snapshot.useEmissivity;
  m_distance = snapshot.distance;
  m_useDistance = snapshot.useDistance;
  m_type = int32_t(snapshot.type);
  m_isothermType = IsothermTypeOf(snapshot);
  if (DocumentModel* doc = document()) {
    // The record keeps its isotherm bounds per value unit, and the model takes the pair for the
    // document's current unit. Without a document, or with a unit beyond the table, both stay 0.
    const auto unit = std::size_t(reduce::ToValueUnit(EUnit(doc->unit()), ETempType(doc->tempType())));
    if (unit < snapshot.isothermMin.size()) {
      m_isothermMin = snapshot.isothermMin[unit];
      m_isothermMax = snapshot.isothermMax[unit];
    }
  }
  QList<QPointF> points;
  points.reserve(qsizetype(snapshot.points.size()));
  for (const reduce::SRoiPoint& p : snapshot.points)
    points.append(QPointF(p.x, p.y));
  replacePoints(points);
  m_drawName = snapshot.drawName;
  m_drawMinMaxMarkers = snapshot.drawMinMaxMarkers;
  m_namePos = int32_t(snapshot.namePos);
  m_onImageStat = int32_t(snapshot.onImageStat);
}

RoiListModel* RoiModel::list() const
{
  // Null for a model whose parent is not a ROI list; callers check for it.
  return qobject_cast<RoiListModel*>(parent());
}

DocumentModel* RoiModel::document() const
{
  RoiListModel* owner = list();
  return owner != nullptr ? owner->document() : nullptr;
}

DocumentModelWorker* RoiModel::worker() const
{
  // A model without a record (the view engine's) posts nothing.
  DocumentModel* doc = document();
  return doc != nullptr && m_sharedRoi ? doc->worker() : nullptr;
}

void RoiModel::redraw()
{
  if (RoiListModel* owner = list())
    Q_EMIT owner->redrawRois();
}

// ---- Name ----

void RoiModel::setName(const QString& name)
{
  if (name == m_name)
    return;
  RoiListModel* owner = list();
  // A refused name leaves the old one in place and emits nothing, so a caller that needs to know
  // must compare name() afterwards.
  if (owner != nullptr && !owner->isNameAvailable(this, name))
    return;
  m_name = name;
  Q_EMIT nameChanged();
  if (DocumentModelWorker* w = worker())
    w->RenameRoi(m_sharedRoi, name);
  redraw();
}

// ---- Colour ----

void RoiModel::postColor()
{
  if (DocumentModelWorker* w = worker())
    w->UpdateRoiInfo(m_sharedRoi, m_color, m_paletteIndex);
  redraw();
}

void RoiModel::setColor(const QColor& color)
{
  bool changed = false;
  // A colour set by hand ends the tie to the palette. Setting red on a ROI that is already red
  // through index 2 still changes the index to -1, so it must be posted although the colour is
  // equal.
  if (m_paletteIndex != -1) {
    m_paletteIndex = -1;
    Q_EMIT paletteIndexChanged();
    changed = true;
  }
  if (color != m_color) {
    m_color = color;
    Q_EMIT colorChanged();
  } else if (!changed) {
    return;
  }
  postColor();
}

void RoiModel::setPaletteIndex(int index)
{
  if (index == m_paletteIndex)
    return;
  m_paletteIndex = index;
  Q_EMIT paletteIndexChanged();
  if (index >= 0) {
    RoiListModel* owner = list();
    if (owner != nullptr) {
      // The image ROI takes palette entry 0 whatever its index; the others go through the list's
      // wrapping lookup. A negative index skips this and keeps the present colour.
      const QColor color = m_type == IMAGE ? owner->imageRoiColor() : owner->getRoiColor(index);
      if (color != m_color) {
        m_color = color;
        Q_EMIT colorChanged();
      }
    }
  }
  postColor();
}

void RoiModel::applyPaletteColor(const QColor& color)
{
  if (color == m_color)
    return;
  // Unlike setColor this keeps the palette index, so the ROI follows later palette changes too.
  m_color = color;
  Q_EMIT colorChanged();
  postColor();
}

// ---- Points ----

void RoiModel::replacePoints(const QList<QPointF>& points)
{
  m_points = points;
  // An empty list clears the points but leaves the previous box in place.
  if (!points.isEmpty()) {
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    // lowest() is the most negative double; min() would be the smallest positive one and give a
    // wrong maximum for negative coordinates.
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();
    for (const QPointF& p : points) {
      minX = std::min(minX, p.x());
      minY = std::min(minY, p.y());
      maxX = std::max(maxX, p.x());
      maxY = std::max(maxY, p.y());
    }
    // Points that are not finite have no box: the worker refuses them, and
    // the box stays as it was.
    if (std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY)) {
      // Converting a double outside the range of int is undefined, so the value is clamped first.
      const auto whole = [](double v) {
        return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
      };
      // The last two arguments are width and height, not a corner: x from 2.5 to 6.0 gives left 2
      // and width 4, from 3.5 rounded up. The box is stored before pointsChanged, which also
      // announces bounds.
      m_bounds = QRect(whole(std::trunc(minX)), whole(std::trunc(minY)), whole(std::ceil(maxX - minX)),
                       whole(std::ceil(maxY - minY)));
    }
  }
  Q_EMIT pointsChanged();
}

void RoiModel::setPoints(const QList<QPointF>& points)
{
  // There is no comparison here, so setting equal points posts again.
  replacePoints(points);
  if (DocumentModelWorker* w = worker())
    w->UpdateRoi(m_sharedRoi, points);
}

// ---- Object parameters ----

void RoiModel::postObjPar()
{
  // The four values travel together, so a change to one resends the other three as they stand.
  if (DocumentModelWorker* w = worker())
    w->UpdateRoiObjPar(m_sharedRoi, m_useEmissivity, m_emissivity, m_useDistance, m_distance);
}

void RoiModel::objParWritten(void (RoiModel::*signal)())
{
  // The caller has stored the value already; the signal passed in is the one for that field, and
  // objParChanged covers all four.
  Q_EMIT(this->*signal)();
  Q_EMIT objParChanged();
  redraw();
  postObjPar();
}

void RoiModel::setEmissivity(double value)
{
  if (SameDouble(value, m_emissivity))
    return;
  m_emissivity = value;
  objParWritten(&RoiModel::emissivityChanged);
}

void RoiModel::setUseEmissivity(bool value)
{
  if (value == m_useEmissivity)
    return;
  m_useEmissivity = value;
  objParWritten(&RoiModel::useEmissivityChanged);
}

void RoiModel::setDistance(double value)
{
  if (SameDouble(value, m_distance))
    return;
  m_distance = value;
  objParWritten(&RoiModel::distanceChanged);
}

void RoiModel::setUseDistance(bool value)
{
  if (value == m_useDistance)
    return;
  m_useDistance = value;
  objParWritten(&RoiModel::useDistanceChanged);
}

// ---- Isotherm ----

void RoiModel::isothermFlags(int type, bool& useMin, bool& useMax, bool& inverted)
{
  // The reverse of IsothermTypeOf: ISO_BELOW gives false, true, false and ISO_INVERTED_INTERVAL
  // gives true three times. A code outside the enum sets no flag.
  useMin = type == ISO_ABOVE || type == ISO_INTERVAL || type == ISO_INVERTED_INTERVAL;
  useMax = type == ISO_BELOW || type == ISO_INTERVAL || type == ISO_INVERTED_INTERVAL;
  inverted = type == ISO_INVERTED_INTERVAL;
}

void RoiModel::postIsotherm()
{
  bool useMin = false;
  bool useMax = false;
  bool inverted = false;
  isothermFlags(m_isothermType, useMin, useMax, inverted);
  if (DocumentModelWorker* w = worker())
    w->UpdateIsotherm(m_sharedRoi, useMin, m_isothermMin, useMax, m_isothermMax, inverted);
}

void RoiModel::isothermWritten(void (RoiModel::*signal)())
{
  Q_EMIT(this->*signal)();
  Q_EMIT isothermChanged();
  postIsotherm();
}

void RoiModel::setIsothermType(int type)
{
  if (type == m_isothermType)
    return;
  m_isothermType = type;
  isothermWritten(&RoiModel::isothermTypeChanged);
}

void RoiModel::setIsothermMin(double value)
{
  if (SameDouble(value, m_isothermMin))
    return;
  m_isothermMin = value;
  isothermWritten(&RoiModel::isothermMinChanged);
}

void RoiModel::setIsothermMax(double value)
{
  if (SameDouble(value, m_isothermMax))
    return;
  m_isothermMax = value;
  isothermWritten(&RoiModel::isothermMaxChanged);
}

void RoiModel::setIsothermMinMax(double min, double max)
{
  const bool minChanged = !SameDouble(min, m_isothermMin);
  const bool maxChanged = !SameDouble(max, m_isothermMax);
  if (!minChanged && !maxChanged)
    return;
  // Both bounds are stored before any signal, so no handler sees half a move. Going from 20..30 to
  // 40..50 through the single setters would pass through 40..30 and post it.
  m_isothermMin = min;
  m_isothermMax = max;
  if (maxChanged)
    Q_EMIT isothermMaxChanged();
  if (minChanged)
    Q_EMIT isothermMinChanged();
  Q_EMIT isothermChanged();
  postIsotherm();
}

void RoiModel::setIsothermValues(double min, double max)
{
  const bool minChanged = !SameDouble(min, m_isothermMin);
  const bool maxChanged = !SameDouble(max, m_isothermMax);
  // The worker already has these bounds, so neither isothermChanged nor a request follows.
  m_isothermMin = min;
  m_isothermMax = max;
  if (minChanged)
    Q_EMIT isothermMinChanged();
  if (maxChanged)
    Q_EMIT isothermMaxChanged();
}

// ---- Drawing options ----

void RoiModel::postOptions()
{
  if (DocumentModelWorker* w = worker())
    w->UpdateRoiOptions(m_sharedRoi, m_drawName, m_drawMinMaxMarkers);
  redraw();
}

void RoiModel::setDrawName(bool value)
{
  if (value == m_drawName)
    return;
  m_drawName = value;
  Q_EMIT drawNameChanged();
  postOptions();
}

void RoiModel::setDrawMinMaxMarkers(bool value)
{
  if (value == m_drawMinMaxMarkers)
    return;
  m_drawMinMaxMarkers = value;
  Q_EMIT drawMinMaxMarkersChanged();
  postOptions();
}

void RoiModel::setOnImageStat(int stat)
{
  if (stat == m_onImageStat)
    return;
  m_onImageStat = stat;
  Q_EMIT onImageStatChanged();
  // The record is the worker's to write: the value travels as a request.
  if (DocumentModelWorker* w = worker())
    w->UpdateRoiOnImageStat(m_sharedRoi, stat);
  redraw();
}

void RoiModel::setNamePos(int pos)
{
  if (pos == m_namePos)
    return;
  m_namePos = pos;
  Q_EMIT namePosChanged();
  if (DocumentModelWorker* w = worker())
    w->UpdateRoiNamePos(m_sharedRoi, pos);
  redraw();
}

// ---- Active and selected ----

void RoiModel::setIsActive(bool active)
{
  if (!active)
    return;
  // The flag is not set here: the list calls markActive on the old and the new ROI, which keeps at
  // most one of them active.
  if (RoiListModel* owner = list())
    owner->setActiveRoi(this);
}

void RoiModel::markActive(bool active)
{
  if (active == m_isActive)
    return;
  m_isActive = active;
  Q_EMIT isActiveChanged();
}

void RoiModel::setIsSelected(bool selected)
{
  if (selected == m_isSelected)
    return;
  // Selection lives on this side alone and is not posted; the list collects it by asking each
  // model.
  m_isSelected = selected;
  Q_EMIT isSelectedChanged();
}

// ---- Statistics ----

void RoiModel::setStats(const reduce::CStats& stats)
{
  // Read before the copy overwrites it, to tell afterwards whether the flag changed.
  const bool fovBefore = m_stats.fovValid;
  m_stats = stats;
  // Set by the first report and not cleared again; until then the getters below return the
  // defaults of an unmeasured CStats.
  if (!m_statsValid) {
    m_statsValid = true;
    Q_EMIT statsValidChanged();
  }
  Q_EMIT statsChanged();
  if (fovBefore != m_stats.fovValid)
    Q_EMIT fovValidChanged();
}

double RoiModel::mean() const { return m_stats.mean; }
double RoiModel::sum() const { return m_stats.sum; }
double RoiModel::intensity() const { return m_stats.intensity; }
double RoiModel::stdDev() const { return m_stats.stdDev; }
double RoiModel::centerValue() const { return m_stats.centerValue; }
double RoiModel::minValue() const { return m_stats.minValue; }
double RoiModel::maxValue() const { return m_stats.maxValue; }
double RoiModel::rawMinValue() const { return m_stats.rawMinValue; }
double RoiModel::rawMaxValue() const { return m_stats.rawMaxValue; }
double RoiModel::pixelArea() const { return m_stats.pixelArea; }
double RoiModel::area() const { return m_stats.area; }
double RoiModel::length() const { return m_stats.length; }
QPointF RoiModel::centerPos() const { return QPointF(m_stats.centerPos.x, m_stats.centerPos.y); }
QPoint RoiModel::minPos() const { return QPoint(m_stats.minPos.x, m_stats.minPos.y); }
QPoint RoiModel::maxPos() const { return QPoint(m_stats.maxPos.x, m_stats.maxPos.y); }
uint RoiModel::numPixels() const { return m_stats.numPixels; }
QPoint RoiModel::topLeft() const { return QPoint(m_stats.topLeft.x, m_stats.topLeft.y); }
// Only two opposite corners are stored, and the other two are put together from them: top left
// (10, 20) and bottom right (50, 60) give top right (50, 20) and bottom left (10, 60).
QPoint RoiModel::topRight() const { return QPoint(m_stats.bottomRight.x, m_stats.topLeft.y); }
QPoint RoiModel::bottomLeft() const { return QPoint(m_stats.topLeft.x, m_stats.bottomRight.y); }
QPoint RoiModel::bottomRight() const { return QPoint(m_stats.bottomRight.x, m_stats.bottomRight.y); }
bool RoiModel::fovValid() const { return m_stats.fovValid; }

// ---- File ----

void RoiModel::save(const QString& url)
{
  // The request names the record, so the file is written from the worker's values. Without a
  // worker the call does nothing.
  if (DocumentModelWorker* w = worker())
    w->SaveRoi(m_sharedRoi, ui::LocalPathOfUrlOrPath(url));
}

} // namespace qor::ir
