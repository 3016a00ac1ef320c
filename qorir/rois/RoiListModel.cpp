/*
 * Keeps the models of one document's ROIs in step with the records its worker holds. Changes made
 * here go out as requests, and the worker's reports come back through the slots at the end, which
 * find a model by its record or build new ones. The object list, the active pointer and the
 * palette are shared state: the active pointer must move off a model before that model leaves the
 * list, and item 0 is treated as the image ROI throughout. Without a worker the list still
 * changes, but nothing is posted.
 */
#include "qorir/rois/RoiListModel.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/RoiColors.h"
#include "qorui/paths/LocalPath.h"

#include <QJSEngine>
#include <QUrl>

#include <array>
#include <limits>

namespace qor::ir {

namespace {

// Colour j (1 to n - 1) of a palette index.
int PaletteSlot(int index, int colors)
{
  // Entry 0 is the image ROI's, so the others wrap round the rest: with 5 colours, index 0 gives
  // slot 1, index 3 gives 4 and index 4 gives 1 again. Callers first make sure that index is not
  // negative and colors is at least 2, since 1 would divide by zero.
  return index % (colors - 1) + 1;
}

} // namespace

RoiListModel::RoiListModel(QObject* parent) : QObject(parent)
{
  // The list is a plain member, so the script engine must not take ownership and delete it.
  QJSEngine::setObjectOwnership(&m_rois, QJSEngine::CppOwnership);
  m_palette.append(QColor(kImageRoiColor[0], kImageRoiColor[1], kImageRoiColor[2]));
  for (const auto& c : kDefaultRoiColors)
    m_palette.append(QColor(c[0], c[1], c[2]));
}

// The cast selects the QObject constructor; without it this one would match and delegate to
// itself. The default palette filled in there stands until the worker reports another.
RoiListModel::RoiListModel(DocumentModel* document) : RoiListModel(static_cast<QObject*>(document))
{
  m_document = document;
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  connect(w, &DocumentModelWorker::statsUpdated, this, &RoiListModel::statsUpdatedWorker);
  connect(w, &DocumentModelWorker::initRois, this, &RoiListModel::initRoisWorker);
  connect(w, &DocumentModelWorker::appendRois, this, &RoiListModel::appendRoisWorker);
  connect(w, &DocumentModelWorker::updatePointsOnAllRois, this, &RoiListModel::updatePointsOnAllRoisWorker);
  connect(w, &DocumentModelWorker::initRoiPalette, this, &RoiListModel::initRoiPaletteWorker);
  connect(w, &DocumentModelWorker::isothermsUpdated, this, &RoiListModel::isothermsUpdatedWorker);
}

RoiListModel::~RoiListModel()
{
  // The ROI models are children: they go with this object, not later.
  m_rois.detachAll();
}

DocumentModelWorker* RoiListModel::worker() const
{
  return m_document != nullptr ? m_document->worker() : nullptr;
}

// The result is a separate list, so callers may remove ROIs while they walk it.
QList<RoiModel*> RoiListModel::roiModels() const
{
  QList<RoiModel*> list;
  for (QObject* item : m_rois.items())
    list.append(static_cast<RoiModel*>(item));
  return list;
}

RoiModel* RoiListModel::imageRoi() const
{
  return static_cast<RoiModel*>(m_rois.at(0));
}

QColor RoiListModel::imageRoiColor() const
{
  return m_palette.isEmpty() ? QColor(128, 128, 128) : m_palette.first();
}

QList<RoiModel*> RoiListModel::selectedRois() const
{
  QList<RoiModel*> selected;
  for (RoiModel* roi : roiModels()) {
    if (roi->isSelected())
      selected.append(roi);
  }
  return selected;
}

int RoiListModel::multiPixelRoisCount() const
{
  int count = 0;
  for (RoiModel* roi : roiModels()) {
    if (roi->typeCode() != RoiModel::CURSOR && roi->typeCode() != RoiModel::CROSSHAIR)
      ++count;
  }
  return count;
}

RoiModel* RoiListModel::roiByName(const QString& name) const
{
  for (RoiModel* roi : roiModels()) {
    if (roi->name() == name)
      return roi;
  }
  return nullptr;
}

bool RoiListModel::isNameAvailable(const RoiModel* roi, const QString& name) const
{
  if (name == QLatin1String("Image"))
    return false;
  for (RoiModel* other : roiModels()) {
    if (other != roi && other->name() == name)
      return false;
  }
  return true;
}

QColor RoiListModel::getRoiColor(int paletteIndex) const
{
  const int n = int(m_palette.size());
  if (paletteIndex < 0 || n <= 1)
    return QColor(255, 0, 0);
  return m_palette.at(PaletteSlot(paletteIndex, n));
}

int RoiListModel::getRoiColorCount() const
{
  return int(m_palette.size()) - 1;
}

QString RoiListModel::NewName(RoiModel::ETYPE type) const
{
  QString pattern;
  switch (type) {
  case RoiModel::RECT: pattern = tr("Rectangle %1"); break;
  case RoiModel::ELLIPSE: pattern = tr("Ellipse %1"); break;
  case RoiModel::LINE: pattern = tr("Line %1"); break;
  case RoiModel::CURSOR: pattern = tr("Cursor %1"); break;
  case RoiModel::MULTI_LINE: pattern = tr("Multi Line %1"); break;
  case RoiModel::POLYGON: pattern = tr("Polygon %1"); break;
  case RoiModel::FREEHAND: pattern = tr("Freehand %1"); break;
  case RoiModel::ISOTHERM: pattern = tr("Isotherm %1"); break;
  case RoiModel::MEASUREMENT_CURSOR: pattern = tr("Measurement Cursor %1"); break;
  case RoiModel::SQUARE: pattern = tr("Square %1"); break;
  case RoiModel::CIRCLE: pattern = tr("Circle %1"); break;
  case RoiModel::CROSSHAIR: pattern = tr("Crosshair %1"); break;
  default: pattern = tr("ROI %1"); break;
  }
  // The lowest free number wins: with "Rectangle 1" and "Rectangle 3" in the list the result is
  // "Rectangle 2". A translation must keep its %1, or the candidate would never change and the
  // loop could not get past a taken name.
  for (int n = 1;; ++n) {
    const QString candidate = pattern.arg(n);
    if (roiByName(candidate) == nullptr)
      return candidate;
  }
}

int RoiListModel::NextPaletteIndex() const
{
  const int n = int(m_palette.size());
  if (n <= 1)
    return -1;
  // Uses are counted by slot, not by index, so indices that wrap to the same colour count
  // together. With 4 entries and indices 0, 1 and 3 in use, slots 1, 2 and 1 are hit, slot 3 is
  // free and the result is index 2. On a tie the lowest slot wins.
  QList<int> uses(n, 0);
  for (RoiModel* roi : roiModels()) {
    if (roi->typeCode() != RoiModel::IMAGE && roi->paletteIndex() >= 0)
      ++uses[PaletteSlot(roi->paletteIndex(), n)];
  }
  int best = 1;
  for (int j = 2; j < n; ++j) {
    if (uses[j] < uses[best])
      best = j;
  }
  return best - 1;
}

// ---- New ROIs ----

RoiModel* RoiListModel::newRoiModel(RoiModel::ETYPE type)
{
  // The record exists at once; the worker adds it to its list in posting
  // order, before the requests the new model posts.
  reduce::SRoi snapshot;
  snapshot.type = reduce::ERoiType(type);
  // The model takes its values from the snapshot and keeps the record just to name it in requests,
  // as the worker may already be writing to it.
  std::shared_ptr<reduce::SRoi> record;
  if (DocumentModelWorker* w = worker())
    record = w->CreateRoi(reduce::ERoiType(type));
  else
    record = std::make_shared<reduce::SRoi>(snapshot);
  return new RoiModel(this, record, snapshot);
}

RoiModel* RoiListModel::createRoi(RoiModel::ETYPE type)
{
  RoiModel* roi = newRoiModel(type);
  roi->setName(NewName(type));
  // The new model is not in the list yet, so its own starting index does not count as a use.
  const int index = NextPaletteIndex();
  if (index < 0)
    roi->setColor(QColor(255, 0, 0));
  else
    roi->setPaletteIndex(index);
  m_rois.push_back(roi);
  Q_EMIT roisChanged();
  return roi;
}

RoiModel* RoiListModel::createIsothermRoi(const QString& name, RoiModel::EISOTHERM_TYPE isoType, double min,
                                          double max, bool usePaletteIndex, int paletteIndex,
                                          const QColor& customColor)
{
  RoiModel* roi = newRoiModel(RoiModel::ISOTHERM);
  roi->setIsothermType(isoType);
  roi->setIsothermMin(min);
  roi->setIsothermMax(max);
  // A given name that is taken is refused by setName, and the ROI then keeps the name from its
  // snapshot.
  roi->setName(name.isEmpty() ? NewName(RoiModel::ISOTHERM) : name);
  if (usePaletteIndex)
    roi->setPaletteIndex(paletteIndex);
  else
    roi->setColor(customColor);
  m_rois.push_back(roi);
  Q_EMIT roisChanged();
  return roi;
}

// ---- Files ----

void RoiListModel::load(const QString& fname, bool replace)
{
  if (DocumentModelWorker* w = worker())
    w->LoadRois(ui::LocalPathOfUrlOrPath(fname), replace, false);
}

void RoiListModel::save(const QString& fname)
{
  if (DocumentModelWorker* w = worker())
    w->SaveRois(ui::LocalPathOfUrlOrPath(fname), false);
}

// ---- Active ROI and selection ----

void RoiListModel::setActiveRoi(RoiModel* roi)
{
  if (roi == m_activeRoi)
    return;
  RoiModel* old = m_activeRoi;
  // Stored before the flags change, so a handler of isActiveChanged already reads the new active
  // ROI. The worker is told just when there is a ROI to name; null changes this side alone.
  m_activeRoi = roi;
  if (old != nullptr)
    old->markActive(false);
  if (roi != nullptr) {
    roi->markActive(true);
    if (DocumentModelWorker* w = worker())
      w->SetActiveRoi(roi->sharedRoi());
  }
  Q_EMIT activeRoiChanged(roi);
}

void RoiListModel::activateImageRoi()
{
  setActiveRoi(imageRoi());
}

void RoiListModel::singleSelectRoi(RoiModel* roi)
{
  // With null nothing is selected here and the loop clears the whole selection.
  if (roi != nullptr)
    roi->setIsSelected(true);
  for (RoiModel* other : selectedRois()) {
    if (other != roi)
      other->setIsSelected(false);
  }
}

// ---- Removal ----

void RoiListModel::takeOut(RoiModel* roi)
{
  // The active role passes to the image ROI while this model still exists; otherwise m_activeRoi
  // would be left pointing at a removed one. Listeners of removed likewise get the model before it
  // leaves the list.
  if (roi == m_activeRoi)
    activateImageRoi();
  if (DocumentModelWorker* w = worker())
    w->RemoveRoi(roi->sharedRoi());
  Q_EMIT roi->removed(roi);
  m_rois.remove(roi);
}

void RoiListModel::removeRoi(RoiModel* roi)
{
  // The image ROI stays whatever the caller asks.
  if (roi == nullptr || !m_rois.contains(roi) || roi == imageRoi())
    return;
  takeOut(roi);
  Q_EMIT roisChanged();
}

void RoiListModel::removeSelectedRois()
{
  removeRois(selectedRois());
}

void RoiListModel::removeRois(const QList<RoiModel*>& rois)
{
  RoiModel* image = imageRoi();
  // A selected image ROI cannot be removed, so it becomes the active one instead.
  if (image != nullptr && image->isSelected() && image != m_activeRoi)
    activateImageRoi();
  bool removed = false;
  for (RoiModel* roi : rois) {
    if (roi == nullptr || roi == image || !m_rois.contains(roi))
      continue;
    takeOut(roi);
    removed = true;
  }
  if (removed)
    Q_EMIT roisChanged();
}

void RoiListModel::removeAllRois()
{
  RoiModel* image = imageRoi();
  if (image != m_activeRoi)
    activateImageRoi();
  const QList<RoiModel*> all = roiModels();
  for (RoiModel* roi : all) {
    if (roi == image)
      continue;
    if (DocumentModelWorker* w = worker())
      w->RemoveRoi(roi->sharedRoi());
    Q_EMIT roi->removed(roi);
  }
  // Taken out of the list first so that removeAll does not reach it, then pushed into the empty
  // list, which makes it item 0 again.
  if (image != nullptr)
    m_rois.detach(image);
  m_rois.removeAll();
  if (image != nullptr)
    m_rois.push_back(image);
  Q_EMIT roisChanged();
}

// ---- Palette ----

void RoiListModel::applyPaletteColors()
{
  const int n = int(m_palette.size());
  const QList<RoiModel*> all = roiModels();
  if (all.isEmpty() || n == 0)
    return;
  // A negative index marks a ROI with a colour of its own, which the palette leaves alone. With a
  // single entry just the image ROI is coloured.
  if (all.first()->paletteIndex() >= 0)
    all.first()->applyPaletteColor(m_palette.first());
  if (n <= 1)
    return;
  for (int i = 1; i < all.size(); ++i) {
    if (all[i]->paletteIndex() >= 0)
      all[i]->applyPaletteColor(m_palette.at(PaletteSlot(all[i]->paletteIndex(), n)));
  }
}

// ---- Worker results ----

RoiModel* RoiListModel::findByRecord(const void* record) const
{
  for (RoiModel* roi : roiModels()) {
    // The address alone is compared; the record's fields are not read.
    if (roi->sharedRoi().get() == record)
      return roi;
  }
  return nullptr;
}

void RoiListModel::initRoiPaletteWorker(const QList<QColor>& palette)
{
  if (palette != m_palette) {
    m_palette = palette;
    Q_EMIT paletteChanged();
  }
  applyPaletteColors();
}

void RoiListModel::initRoisWorker(const QList<RoiPair>& values, uint32_t active)
{
  for (RoiModel* roi : roiModels())
    Q_EMIT roi->removed(roi);
  // Cleared before the models go, so that no handler run by the removal finds a pointer to one of
  // them.
  m_activeRoi = nullptr;
  m_rois.removeAll();
  for (const RoiPair& pair : values)
    m_rois.push_back(new RoiModel(this, pair.first, pair.second));
  // The worker sends a position in its list: with 3 ROIs, 2 means the last and 3 or more means
  // none. The pointer is set directly, not through setActiveRoi, which would post the worker's own
  // choice back to it.
  m_activeRoi = active < uint32_t(m_rois.size()) ? static_cast<RoiModel*>(m_rois.at(int(active))) : nullptr;
  if (m_activeRoi != nullptr)
    m_activeRoi->markActive(true);
  Q_EMIT roisChanged();
  Q_EMIT imageRoiChanged();
  Q_EMIT activeRoiChanged(m_activeRoi);
  applyPaletteColors();
}

void RoiListModel::appendRoisWorker(const QList<RoiPair>& values, uint32_t active)
{
  (void)active;
  for (const RoiPair& pair : values)
    m_rois.push_back(new RoiModel(this, pair.first, pair.second));
  Q_EMIT roisChanged();
}

void RoiListModel::updatePointsOnAllRoisWorker(const QList<RoiPair>& values)
{
  for (RoiModel* roi : roiModels()) {
    for (const RoiPair& pair : values) {
      // Matched by record, not by position, so the two lists may differ in order or length; a ROI
      // without an entry keeps its points.
      if (pair.first != roi->sharedRoi())
        continue;
      QList<QPointF> points;
      points.reserve(qsizetype(pair.second.points.size()));
      for (const reduce::SRoiPoint& p : pair.second.points)
        points.append(QPointF(p.x, p.y));
      roi->replacePoints(points);
    }
  }
  Q_EMIT roisChanged();
}

void RoiListModel::statsUpdatedWorker(const QList<StatPair>& values)
{
  for (const StatPair& pair : values) {
    // A report may name a ROI that has been removed here meanwhile; it finds no model and is
    // dropped.
    if (RoiModel* roi = findByRecord(pair.first.get()))
      roi->setStats(pair.second);
  }
}

void RoiListModel::isothermsUpdatedWorker(const QList<RoiIsoPair>& values)
{
  for (const RoiIsoPair& pair : values) {
    if (RoiModel* roi = findByRecord(pair.first.get()))
      roi->setIsothermValues(pair.second.first, pair.second.second);
  }
}

} // namespace qor::ir
