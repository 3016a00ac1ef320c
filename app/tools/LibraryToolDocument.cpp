/*
 * Lets code written against the tool interfaces work on the document library's models: calls are
 * forwarded to the library object behind an adapter, and that object's change signals are passed
 * on as the interface's own. of() is the way in. It finds or makes the adapter, and getters that
 * return other tool objects go through it again, so a document leads to its ROI list and that to
 * its ROIs. Library objects are held by guarded pointers, which Qt clears before it deletes an
 * object's children, so an adapter can still be called with its target gone and then answers with
 * a fallback value.
 */
#include "app/tools/LibraryToolDocument.h"

#include "qorir/worker/DocumentModelWorker.h"

#include <cmath>

namespace {

// The adapter child of the object, made on first use.
// TFound is the adapter's class when it has a meta-object of its own, else
// the interface it implements (the object has no other child of that kind).
template <class TAdapter, class TFound = TAdapter, class TObject>
TAdapter* AdapterOf(TObject* object)
{
  // A null object gives a null adapter, so getters can pass on whatever the library returns
  // without checking it first.
  if (!object)
    return nullptr;
  // Direct children only: an adapter deeper in the tree belongs to some other library object and
  // must not be taken for this one's.
  if (auto* found = object->template findChild<TFound*>(QString(), Qt::FindDirectChildrenOnly))
    return static_cast<TAdapter*>(found);
  // The adapter's constructor hands the object to its base as parent, which is what lets the next
  // findChild come upon it.
  return new TAdapter(object);
}

// A bounds extent as whole pixels, never below zero.
int Ceiling(double value)
{
  // The finite test turns NaN and infinity into 0, and the cap keeps the cast within int's range:
  // 12.2 gives 13, -3 gives 0 and 5e12 gives 1000000000.
  return std::isfinite(value) && value > 0 ? static_cast<int>(std::min(std::ceil(value), 1e9)) : 0;
}

} // namespace

// ---- ROI ----

LibraryToolRoi* LibraryToolRoi::of(qor::ir::RoiModel* roi)
{
  return AdapterOf<LibraryToolRoi>(roi);
}

// Null comes back for a null argument, for another implementation of ToolRoi, and for an adapter
// whose library ROI has been destroyed.
qor::ir::RoiModel* LibraryToolRoi::roiOf(const ToolRoi* roi)
{
  const auto* adapter = qobject_cast<const LibraryToolRoi*>(roi);
  return adapter ? adapter->roi() : nullptr;
}

// Accepts either side of the crossing. A ToolRoi is returned as it stands, even one with no
// library ROI behind it; a library ROI may get its adapter made here.
ToolRoi* LibraryToolRoi::toolRoiOf(QObject* object)
{
  if (auto* tool = qobject_cast<ToolRoi*>(object))
    return tool;
  if (auto* library = qobject_cast<qor::ir::RoiModel*>(object))
    return of(library);
  return nullptr;
}

// An adapter whose library ROI is gone is returned itself, just like a tool ROI that never had
// one; null stays null.
QObject* LibraryToolRoi::viewObjectOf(ToolRoi* roi)
{
  if (qor::ir::RoiModel* library = roiOf(roi))
    return library;
  return roi;
}

// Several library signals are folded into one interface signal, so a listener to isothermChanged
// has to reread the type, minimum and maximum together. The pointer must not be null here, which
// of() has already ruled out.
LibraryToolRoi::LibraryToolRoi(qor::ir::RoiModel* roi) : ToolRoi(roi), m_roi(roi)
{
  using qor::ir::RoiModel;
  connect(roi, &RoiModel::nameChanged, this, &ToolRoi::nameChanged);
  connect(roi, &RoiModel::isothermChanged, this, &ToolRoi::isothermChanged);
  connect(roi, &RoiModel::isothermTypeChanged, this, &ToolRoi::isothermChanged);
  connect(roi, &RoiModel::isothermMinChanged, this, &ToolRoi::isothermChanged);
  connect(roi, &RoiModel::isothermMaxChanged, this, &ToolRoi::isothermChanged);
  connect(roi, &RoiModel::pointsChanged, this, &ToolRoi::pointsChanged);
  connect(roi, &RoiModel::statsChanged, this, &ToolRoi::statsChanged);
  // The validity flag travels inside SStats, so a change of it has to count as a change of the
  // statistics.
  connect(roi, &RoiModel::fovValidChanged, this, &ToolRoi::statsChanged);
}

QString LibraryToolRoi::name() const
{
  return m_roi ? m_roi->name() : QString();
}

void LibraryToolRoi::setName(const QString& name)
{
  if (m_roi)
    m_roi->setName(name);
}

int LibraryToolRoi::type() const
{
  return m_roi ? m_roi->typeCode() : -1;
}

int LibraryToolRoi::isothermType() const
{
  return m_roi ? static_cast<int>(m_roi->isothermType()) : 0;
}

double LibraryToolRoi::isothermMin() const
{
  return m_roi ? m_roi->isothermMin() : 0.0;
}

double LibraryToolRoi::isothermMax() const
{
  return m_roi ? m_roi->isothermMax() : 0.0;
}

void LibraryToolRoi::setIsothermMin(double value)
{
  if (m_roi)
    m_roi->setIsothermMin(value);
}

void LibraryToolRoi::setIsothermMax(double value)
{
  if (m_roi)
    m_roi->setIsothermMax(value);
}

// Measures the box around the ROI's points, rounding each extent up. Points (2, 3) and (10.4, 7)
// span 8.4 by 4 and give 9 x 4. A single point gives 0 x 0, whereas no points or no ROI give an
// invalid QSize, so callers can tell the two apart.
QSize LibraryToolRoi::boundsSize() const
{
  if (!m_roi || m_roi->points().isEmpty())
    return QSize();
  const QList<QPointF> points = m_roi->points();
  double left = points.first().x(), right = left, top = points.first().y(), bottom = top;
  for (const QPointF& point : points) {
    left = std::min(left, point.x());
    right = std::max(right, point.x());
    top = std::min(top, point.y());
    bottom = std::max(bottom, point.y());
  }
  return QSize(Ceiling(right - left), Ceiling(bottom - top));
}

// Copies the figures into a snapshot that does not follow the ROI; callers fetch a new one after
// statsChanged. With the ROI gone, the struct keeps its default values.
ToolRoi::SStats LibraryToolRoi::stats() const
{
  SStats stats;
  if (!m_roi)
    return stats;
  stats.mean = m_roi->mean();
  stats.sum = m_roi->sum();
  stats.intensity = m_roi->intensity();
  stats.stdDev = m_roi->stdDev();
  stats.minValue = m_roi->minValue();
  stats.maxValue = m_roi->maxValue();
  stats.centerValue = m_roi->centerValue();
  stats.numPixels = m_roi->numPixels();
  stats.pixelArea = m_roi->pixelArea();
  stats.area = m_roi->area();
  stats.length = m_roi->length();
  stats.fovValid = m_roi->fovValid();
  stats.isFilled = m_roi->isFilled();
  return stats;
}

// ---- ROI list ----

LibraryToolRoiList* LibraryToolRoiList::of(qor::ir::RoiListModel* list)
{
  return AdapterOf<LibraryToolRoiList>(list);
}

LibraryToolRoiList::LibraryToolRoiList(qor::ir::RoiListModel* list) : ToolRoiList(list), m_list(list)
{
  using qor::ir::RoiListModel;
  connect(list, &RoiListModel::roisChanged, this, &ToolRoiList::roisChanged);
  connect(list, &RoiListModel::activeRoiChanged, this, &ToolRoiList::activeRoiChanged);
}

// The list is built anew on each call, but its adapters are the same objects as before as long as
// the library ROIs live, so pointers from two calls can be compared.
QList<ToolRoi*> LibraryToolRoiList::rois() const
{
  QList<ToolRoi*> rois;
  if (m_list)
    for (qor::ir::RoiModel* roi : m_list->roiModels())
      rois.append(LibraryToolRoi::of(roi));
  return rois;
}

ToolRoi* LibraryToolRoiList::activeRoi() const
{
  return m_list ? LibraryToolRoi::of(m_list->activeRoi()) : nullptr;
}

// Null, or a tool ROI with no library ROI behind it, reaches the library as null; removeRoi drops
// such a call instead.
void LibraryToolRoiList::setActiveRoi(ToolRoi* roi)
{
  if (!m_list)
    return;
  m_list->setActiveRoi(LibraryToolRoi::roiOf(roi));
}

void LibraryToolRoiList::removeRoi(ToolRoi* roi)
{
  qor::ir::RoiModel* library = LibraryToolRoi::roiOf(roi);
  if (m_list && library)
    m_list->removeRoi(library);
}

QString LibraryToolRoiList::newName(int type) const
{
  return m_list ? m_list->NewName(qor::ir::RoiModel::ETYPE(type)) : QString();
}

int LibraryToolRoiList::nextPaletteIndex() const
{
  return m_list ? m_list->NextPaletteIndex() : 0;
}

// The limits are passed on in the order given. The result is the new ROI's adapter, or null if the
// library returns no ROI.
ToolRoi* LibraryToolRoiList::createIsothermRoi(const QString& name, int kind, double minimum, double maximum,
                                               bool usePaletteIndex, int paletteIndex, const QColor& color)
{
  // The kind arrives as a plain number, so it is checked before the cast to the enum. The test
  // relies on the accepted kinds lying between these two enumerators; a kind added outside them
  // would be refused.
  if (!m_list || kind < qor::ir::RoiModel::ISO_ABOVE || kind > qor::ir::RoiModel::ISO_INVERTED_INTERVAL)
    return nullptr;
  return LibraryToolRoi::of(m_list->createIsothermRoi(name, qor::ir::RoiModel::EISOTHERM_TYPE(kind), minimum, maximum,
                                                      usePaletteIndex, paletteIndex, color));
}

QList<QColor> LibraryToolRoiList::palette() const
{
  return m_list ? m_list->palette() : QList<QColor>();
}

// ---- File player ----

LibraryToolFilePlayer* LibraryToolFilePlayer::of(qor::ir::FilePlayerModel* player)
{
  return AdapterOf<LibraryToolFilePlayer>(player);
}

LibraryToolFilePlayer::LibraryToolFilePlayer(qor::ir::FilePlayerModel* player)
    : ToolFilePlayer(player), m_player(player)
{
  connect(player, &qor::ir::FilePlayerModel::openedChanged, this, &ToolFilePlayer::openedChanged);
  // The interface has one signal for both answers, so a listener to openedChanged must reread
  // hasMultipleFrames as well as opened.
  connect(player, &qor::ir::FilePlayerModel::hasMultipleFramesChanged, this, &ToolFilePlayer::openedChanged);
}

bool LibraryToolFilePlayer::opened() const
{
  return m_player && m_player->opened();
}

bool LibraryToolFilePlayer::hasMultipleFrames() const
{
  return m_player && m_player->hasMultipleFrames();
}

#ifdef QOR_LIBRARY_HAS_FOV_AND_ENHANCEMENT
// ---- Image enhancement ----

LibraryToolImageEnhancement* LibraryToolImageEnhancement::of(qor::ir::ImageEnhancementModel* enhancement)
{
  // The child found by interface is cast down to this class unchecked, so no other
  // ToolImageEnhancement may be parented to the library model. The same holds for ToolFovModel
  // below.
  return AdapterOf<LibraryToolImageEnhancement, ToolImageEnhancement>(enhancement);
}

LibraryToolImageEnhancement::LibraryToolImageEnhancement(qor::ir::ImageEnhancementModel* enhancement)
    : ToolImageEnhancement(enhancement), m_enhancement(enhancement)
{
  connect(enhancement, &qor::ir::ImageEnhancementModel::scaleChanged, this, &ToolImageEnhancement::scaleChanged);
}

QList<double> LibraryToolImageEnhancement::scaleValues() const
{
  return m_enhancement ? m_enhancement->scaleValues() : QList<double>();
}

// Index 0 does not prove that there is a scale: with the library model gone this gives 0 while
// scaleValues() is empty.
unsigned int LibraryToolImageEnhancement::findNearestScaleValueIndex(double value) const
{
  const int index = m_enhancement ? m_enhancement->findNearestScaleValueIndex(value) : 0;
  // A negative index becomes 0, since a plain cast would turn -1 into a huge unsigned number.
  return index > 0 ? static_cast<unsigned int>(index) : 0u;
}

double LibraryToolImageEnhancement::levelAndSpanMin() const
{
  return m_enhancement ? m_enhancement->levelAndSpanMin() : 0.0;
}

double LibraryToolImageEnhancement::levelAndSpanMax() const
{
  return m_enhancement ? m_enhancement->levelAndSpanMax() : 0.0;
}

// ---- Field of view ----

LibraryToolFovModel* LibraryToolFovModel::of(qor::ir::FovModel* fov)
{
  return AdapterOf<LibraryToolFovModel, ToolFovModel>(fov);
}

LibraryToolFovModel::LibraryToolFovModel(qor::ir::FovModel* fov) : ToolFovModel(fov), m_fov(fov)
{
  connect(fov, &qor::ir::FovModel::modelChanged, this, &ToolFovModel::modelChanged);
}

// Also false once the library model is gone; the angles then read 0.0, so that figure goes with an
// invalid field of view and is no measurement.
bool LibraryToolFovModel::valid() const
{
  return m_fov && m_fov->valid();
}

double LibraryToolFovModel::ihFov() const
{
  return m_fov ? m_fov->ihFov() : 0.0;
}

double LibraryToolFovModel::ivFov() const
{
  return m_fov ? m_fov->ivFov() : 0.0;
}

bool LibraryToolFovModel::autoFovValid() const
{
  return m_fov && m_fov->autoFovValid();
}

bool LibraryToolFovModel::useAutoFov() const
{
  return m_fov && m_fov->useAutoFov();
}

double LibraryToolFovModel::autoIhFov() const
{
  return m_fov ? m_fov->autoIhFov() : 0.0;
}

double LibraryToolFovModel::autoIvFov() const
{
  return m_fov ? m_fov->autoIvFov() : 0.0;
}

#endif

// ---- Document ----

LibraryToolDocument* LibraryToolDocument::of(qor::ir::DocumentModel* document)
{
  return AdapterOf<LibraryToolDocument>(document);
}

// Null for a document of another implementation as well as for an adapter whose library document
// no longer exists.
qor::ir::DocumentModel* LibraryToolDocument::documentOf(const ToolDocument* document)
{
  const auto* adapter = qobject_cast<const LibraryToolDocument*>(document);
  return adapter ? adapter->document() : nullptr;
}

LibraryToolDocument::LibraryToolDocument(qor::ir::DocumentModel* document)
    : ToolDocument(document), m_document(document)
{
  using qor::ir::DocumentModel;
  connect(document, &DocumentModel::nameChanged, this, &ToolDocument::nameChanged);
  connect(document, &DocumentModel::unitChanged, this, &ToolDocument::unitChanged);
  connect(document, &DocumentModel::closed, this, &ToolDocument::closed);
}

QString LibraryToolDocument::name() const
{
  return m_document ? m_document->name() : QString();
}

int LibraryToolDocument::unit() const
{
  return m_document ? static_cast<int>(m_document->unit()) : 0;
}

int LibraryToolDocument::tempType() const
{
  return m_document ? static_cast<int>(m_document->tempType()) : 0;
}

bool LibraryToolDocument::isFile() const
{
  return m_document && m_document->isFile();
}

// Although const, the first call may create the adapter as a child of the library's player. A
// document without a player gives null through of().
ToolFilePlayer* LibraryToolDocument::filePlayer() const
{
  return m_document ? LibraryToolFilePlayer::of(m_document->filePlayer()) : nullptr;
}

ToolRoiList* LibraryToolDocument::roiList() const
{
  return m_document ? LibraryToolRoiList::of(m_document->rois()) : nullptr;
}

// Null is an ordinary answer here and in fovModel(), as the library may be built without these
// models; callers have to test for it.
ToolImageEnhancement* LibraryToolDocument::imageEnhancement() const
{
#ifdef QOR_LIBRARY_HAS_FOV_AND_ENHANCEMENT
  return m_document ? LibraryToolImageEnhancement::of(m_document->imageEnhancement()) : nullptr;
#else
  return nullptr;
#endif
}

ToolFovModel* LibraryToolDocument::fovModel() const
{
#ifdef QOR_LIBRARY_HAS_FOV_AND_ENHANCEMENT
  return m_document ? LibraryToolFovModel::of(m_document->fovModel()) : nullptr;
#else
  return nullptr;
#endif
}

// The caller gets no sign of whether a worker took the value.
void LibraryToolDocument::postSetFov(const qor::reduce::CFOVReduceObject& fov, bool save)
{
  if (m_document && m_document->worker())
    m_document->worker()->SetFov(fov, save);
}
