/*
 * Runs the alignment wizard on the interface thread: it keeps the step, the two sensor sides and,
 * for each distance slot, points, transform and result flag. calculateAlignment copies the inputs
 * into a request and posts it to the document's worker; a continuation brings the result back to
 * alignmentCompletion, which fills the slot and announces it. The bodies and the preview callback
 * reach shared data through SAlignmentWorkerState, which may outlive the model. Window changes go
 * to the side's source instead, and takeApplied stores the answer. finish and cancel do nothing
 * until start has completed, since both test m_started.
 */
#include "qorir/alignment/AlignmentModel.h"

#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "qorir/alignment/AlignmentFile.h"
#include "qorir/alignment/AlignmentGeometry.h"
#include "qorir/alignment/FusedPreview.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorui/paths/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>

namespace qor::ir {

using reduce::CImageAlignmentReduceObject;

// What the alignment keeps on the document's worker thread. The transform
// and scale in force and the preview are touched there only; the fusion
// settings are written on the interface thread and read by the preview;
// the cancel flag is set on the interface thread and read by the bodies.
// The model may go while a body still runs (a worker left to end on its
// own): the bodies reach it only through `owner`, under its lock.
struct SAlignmentWorkerState
{
  // KeepOutcome replaces the transform and the scale after a successful calculation only, so a
  // failed one leaves the preview on the last good transform.
  SAlignmentTransform currentTransform;
  int currentScale = 2;
  FusedPreview preview;

  // The three settings are stored one by one, so a single preview may combine a new mode with an
  // old gain. Each setter queues another preview after its store, which evens this out.
  std::atomic<int> fusionMode{FUSION_VISIBLE};
  std::atomic<double> fusionAlpha{2.0};
  std::atomic<double> fusionBlend{0.5};
  // The bodies take this flag by reference, so each of them must also hold the shared pointer to
  // the state.
  std::atomic_bool cancel{false};

  std::mutex ownerLock;
  AlignmentModel* owner = nullptr;

  // Runs f(model) while the model exists.
  template <class F>
  void WithOwner(F&& f)
  {
    // The lock is held while f runs: the destructor takes the same lock to clear owner and so
    // waits for the call to end. The mutex is not recursive, so f must not call WithOwner again or
    // destroy the model.
    std::lock_guard lock(ownerLock);
    if (owner != nullptr)
      f(owner);
  }

  // The image-pair callback: the fused preview of the worker's current
  // pictures under the transform in force.
  void RenderPreview(const QImage& ir, const QImage& visible)
  {
    QImage image;
    // An exception must not leave the callback and end up in the worker's code. The picture is
    // dropped and the model keeps its previous one.
    try {
      // Relaxed loads are enough, because the settings do not guard any other data.
      image = preview.render(ir, visible, currentTransform, currentScale,
                             fusionMode.load(std::memory_order_relaxed), fusionAlpha.load(std::memory_order_relaxed),
                             fusionBlend.load(std::memory_order_relaxed));
    } catch (const std::exception&) {
      return;
    }
    // Emitting a null picture would replace the last good preview with an empty one.
    if (image.isNull())
      return;
    // This emits on the worker thread. The model's connection to its own slot then queues the
    // picture to the model's thread.
    WithOwner([&](AlignmentModel* model) { Q_EMIT model->alignedImageFromWorker(image); });
  }
};

namespace {

using StatePtr = std::shared_ptr<SAlignmentWorkerState>;

// userData is a shared pointer on the heap, made in the model's constructor. It keeps the state
// alive while the callback is installed, even after the model is gone.
void PreviewCall(void* userData, const QImage& ir, const QImage& visible)
{
  (*static_cast<StatePtr*>(userData))->RenderPreview(ir, visible);
}

// Counterpart of the `new` in the constructor. It drops the callback's share only; the state goes
// with its last holder.
void PreviewRelease(void* userData)
{
  delete static_cast<StatePtr*>(userData);
}

// There is no tolerance: the smallest difference counts. NaN differs from everything, itself
// included, so storing NaN over NaN reports a change again.
bool DoubleDiffers(double a, double b)
{
  return std::isnan(a) || std::isnan(b) || a != b;
}

// Keeps a caller's slot number within the two-element arrays: -1 becomes 0 and 5 becomes 1.
int ClampSlot(int slot)
{
  return std::clamp(slot, 0, 1);
}

// The part of the worker's transform in force a body's outcome sets, and
// the point lists it sends, with the slot they belong to.
// The points travel back with the result rather than as a signal of their
// own: a completion may run inside the call that posts (a quick worker), and
// a reader of alignmentDone must already see the points it produced.
void KeepOutcome(SAlignmentWorkerState& state, DocumentModelWorker* worker, const SAlignOutcome& outcome)
{
  // Called at the end of a body, still on the worker thread, where the transform may be written.
  // The transform and the scale must be stored before the preview update, which renders with them.
  if (outcome.result.success) {
    state.currentTransform = outcome.currentTransform;
    state.currentScale = outcome.result.scale;
    worker->UpdateAlignmentPreview();
  }
}

// The core rectangle gets left, top, right and bottom, with the far edges one past the last pixel:
// (10, 20) with size 640 x 480 becomes 10, 20, 650, 500. QRect::right() would give 649, hence the
// sums.
CRect ToCoreRect(const QRect& rect)
{
  return CRect(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
}

} // namespace

AlignmentModel::AlignmentModel(QObject* parent) : QObject(parent), m_state(std::make_shared<SAlignmentWorkerState>())
{
  // No lock is needed yet: the worker learns of the state only through SetImagePairHandler below.
  m_state->owner = this;
  // The model listens to its own signals. The picture signal comes from the worker thread and is
  // queued; the two point signals are emitted on the model's thread and run their slots directly.
  connect(this, &AlignmentModel::alignedImageFromWorker, this, &AlignmentModel::alignedImageFromWorkerSelf);
  connect(this, &AlignmentModel::initVisiblePoints, this, &AlignmentModel::initVisiblePointsSelf);
  connect(this, &AlignmentModel::initIRPoints, this, &AlignmentModel::initIRPointsSelf);
  // The document is the parent object. A model without such a parent gets neither these relays nor
  // the preview callback, and its worker() is null.
  if (DocumentModel* doc = document()) {
    connect(doc, &DocumentModel::isLiveChanged, this, &AlignmentModel::isLiveChanged);
    connect(doc, &DocumentModel::staticVisibleFileUrlChanged, this, &AlignmentModel::visDisplayNameChanged);
  }
  // The document makes its children before it posts its first request, so
  // the worker's thread, although running, has nothing of this worker to
  // run yet: the callback is in place before any request that could call
  // it, and the posting of those requests orders the two threads.
  if (DocumentModelWorker* w = worker())
    w->SetImagePairHandler({&PreviewCall, new StatePtr(m_state), &PreviewRelease});
}

// The cancel flag goes up first, so that running bodies can end early. Then owner is cleared under
// the lock, after which a late preview finds no model and is dropped.
AlignmentModel::~AlignmentModel()
{
  abortRequests();
  std::lock_guard lock(m_state->ownerLock);
  m_state->owner = nullptr;
}

// Only raises the flag for the calculation and test bodies; it does not wait for them to end.
void AlignmentModel::abortRequests()
{
  m_state->cancel.store(true);
}

// Null when the parent is missing or of another type, so callers have to test the result.
DocumentModel* AlignmentModel::document() const
{
  return qobject_cast<DocumentModel*>(parent());
}

DocumentModelWorker* AlignmentModel::worker() const
{
  DocumentModel* doc = document();
  return doc != nullptr ? doc->worker() : nullptr;
}

// ---- Derived properties ----

bool AlignmentModel::isLive() const
{
  DocumentModel* doc = document();
  return doc != nullptr && doc->isLive();
}

bool AlignmentModel::isLiveDual() const
{
  DocumentModel* doc = document();
  return doc != nullptr && doc->isLive() && doc->isDual();
}

// Sensor windows can be set only on a live dual document. There the wizard starts at the first
// side that can window; elsewhere it starts at the method. prev and canPrev treat this step as the
// lower end.
AlignmentModel::ESTEP AlignmentModel::firstStep() const
{
  if (isLiveDual()) {
    if (m_ir.canWindow)
      return STEP_IR_WINDOW;
    if (m_vis.canWindow)
      return STEP_VIS_WINDOW;
  }
  return STEP_ALIGN_METHOD;
}

bool AlignmentModel::windowPasses(const QRect& window, const SSensorSide& side)
{
  return WindowValid(window, limitsOf(side));
}

bool AlignmentModel::canNext() const
{
  switch (m_step) {
  case STEP_IR_WINDOW:
    // With the full frame chosen, the stored window need not be valid, because next() replaces it
    // before applying.
    return m_ir.useFull || windowPasses(m_ir.window, m_ir);
  case STEP_VIS_WINDOW:
    return m_vis.useFull || windowPasses(m_vis.window, m_vis);
  case STEP_ALIGN_METHOD:
    return true;
  case STEP_ALIGN:
    // Only the slot in work counts here. With two distances this step is passed once for each
    // slot.
    return m_hasAlignment[m_distanceNumber];
  case STEP_FINAL_WINDOW:
    // The manual window is checked only while manual resizing is on; otherwise a bad one does not
    // block the step.
    return !m_manualResizeIRWindow || windowPasses(m_manualIRWindow, m_ir);
  case STEP_PREVIEW:
    return false;
  }
  return false;
}

// With two distances both slots need a result. With one, whatever flag slot 1 holds from earlier
// is ignored.
bool AlignmentModel::canApply() const
{
  return (m_step == STEP_ALIGN || m_step == STEP_PREVIEW) && m_hasAlignment[0] &&
         (m_numDistances != 2 || m_hasAlignment[1]);
}

bool AlignmentModel::canFinish() const
{
  return m_step == STEP_PREVIEW && m_hasAlignment[0] && (m_numDistances != 2 || m_hasAlignment[1]);
}

bool AlignmentModel::canPrev() const
{
  return m_step != firstStep();
}

// Read from the settings at each call and not cached, so a change applies from the next feature
// alignment and lasts beyond the session.
bool AlignmentModel::mfgMode() const
{
  return QSettings().value(QLatin1String(kMfgModeKey), false).toBool();
}

void AlignmentModel::setMfgMode(bool value)
{
  if (mfgMode() == value)
    return;
  QSettings().setValue(QLatin1String(kMfgModeKey), value);
  Q_EMIT mfgModeChanged();
}

QString AlignmentModel::irDisplayName() const
{
  return tr("IR Source");
}

QString AlignmentModel::visDisplayName() const
{
  DocumentModel* doc = document();
  const QString url = doc != nullptr ? doc->staticVisibleFileUrl() : QString();
  // Without a static visible file there is no file name to show, so a general name stands in.
  if (url.isEmpty())
    return tr("Visible Source");
  return QFileInfo(ui::LocalPathOfUrlOrPath(url)).fileName();
}

// Slot 1 may still hold a flag from a run with two distances, so it counts only while two are set.
bool AlignmentModel::incompleteOverlap() const
{
  if (m_numDistances == 2)
    return m_slotIncompleteOverlap[0] || m_slotIncompleteOverlap[1];
  return m_slotIncompleteOverlap[0];
}

// Returns a copy, so the caller can keep it while a later result overwrites the slot.
std::array<double, 9> AlignmentModel::slotTransform(int slot) const
{
  std::array<double, 9> values{};
  std::copy(std::begin(m_slotTransforms[ClampSlot(slot)]), std::end(m_slotTransforms[ClampSlot(slot)]),
            values.begin());
  return values;
}

int AlignmentModel::slotScale(int slot) const
{
  return m_slotScales[ClampSlot(slot)];
}

bool AlignmentModel::slotHasAlignment(int slot) const
{
  return m_hasAlignment[ClampSlot(slot)];
}

QList<QPointF> AlignmentModel::slotIrPoints(int slot) const
{
  return m_irPoints[ClampSlot(slot)];
}

QList<QPointF> AlignmentModel::slotVisiblePoints(int slot) const
{
  return m_visPoints[ClampSlot(slot)];
}

QRect AlignmentModel::recommendedIRWindow(int slot) const
{
  return m_recommendedIRWindows[ClampSlot(slot)];
}

QRect AlignmentModel::recommendedVisWindow(int slot) const
{
  return m_recommendedVisWindows[ClampSlot(slot)];
}

// ---- Setters ----

bool AlignmentModel::storeDouble(double& member, double value, void (AlignmentModel::*changed)())
{
  // The member is written before the signal goes out, so a handler that reads the property gets
  // the new value. The result tells the caller whether a calculation or a new preview is due.
  if (!DoubleDiffers(member, value))
    return false;
  member = value;
  Q_EMIT(this->*changed)();
  return true;
}

// Of the methods in calculateAlignment only the geometric one reads these values. Under the others
// a change is stored and starts nothing.
void AlignmentModel::geometricSetterTail(bool changed)
{
  if (changed && m_method == ALIGN_GEOMETRIC)
    calculateAlignment();
}

void AlignmentModel::setMethod(EALIGN_METHOD value)
{
  if (value == m_method)
    return;
  m_method = value;
  Q_EMIT methodChanged();
  // A result of the previous method must not be applied as one of the new method, so both slots
  // lose their flag. Nothing is calculated here; next() starts that when it leaves the method
  // step.
  m_hasAlignment[0] = m_hasAlignment[1] = false;
  Q_EMIT hasAlignmentChanged();
  Q_EMIT canApplyChanged();
  // canNext on the alignment step follows the slot's flag.
  Q_EMIT canNextChanged();
}

void AlignmentModel::setNumPoints(int value)
{
  if (value == m_numPoints)
    return;
  m_numPoints = value;
  Q_EMIT numPointsChanged();
}

void AlignmentModel::setNumDistances(int value)
{
  // Other values are ignored without a signal: the slot arrays hold two entries and loops run up
  // to this number.
  if ((value != 1 && value != 2) || value == m_numDistances)
    return;
  m_numDistances = value;
  Q_EMIT numDistancesChanged();
}

// Points and target distance are kept per slot, so their properties change with the slot number.
// Call this after m_distanceNumber is set, or readers fetch the old slot again.
void AlignmentModel::emitSlotSwitch()
{
  Q_EMIT irPointsChanged();
  Q_EMIT visiblePointsChanged();
  Q_EMIT targetDistanceChanged();
  Q_EMIT hasAlignmentChanged();
  Q_EMIT canApplyChanged();
}

void AlignmentModel::setDistanceNumber(int value)
{
  if ((value != 0 && value != 1) || value == m_distanceNumber)
    return;
  m_distanceNumber = value;
  Q_EMIT distanceNumberChanged();
  emitSlotSwitch();
  // The point and geometric methods recalculate at once for the new slot. Feature detection is
  // left to an explicit calculateAlignment call.
  if (m_method != ALIGN_FEATURES)
    calculateAlignment();
}

// Writes the distance of the slot in work only; the other slot keeps its own.
void AlignmentModel::setTargetDistance(double value)
{
  geometricSetterTail(storeDouble(m_targetDistances[m_distanceNumber], value, &AlignmentModel::targetDistanceChanged));
}

void AlignmentModel::setIrPixelPitch(double value)
{
  geometricSetterTail(storeDouble(m_irPixelPitch, value, &AlignmentModel::irPixelPitchChanged));
}

void AlignmentModel::setIrFocalLength(double value)
{
  geometricSetterTail(storeDouble(m_irFocalLength, value, &AlignmentModel::irFocalLengthChanged));
}

void AlignmentModel::setVisPixelPitch(double value)
{
  geometricSetterTail(storeDouble(m_visPixelPitch, value, &AlignmentModel::visPixelPitchChanged));
}

void AlignmentModel::setVisFocalLength(double value)
{
  geometricSetterTail(storeDouble(m_visFocalLength, value, &AlignmentModel::visFocalLengthChanged));
}

void AlignmentModel::setMountOffsetX(double value)
{
  geometricSetterTail(storeDouble(m_mountOffsetX, value, &AlignmentModel::mountOffsetXChanged));
}

void AlignmentModel::setMountOffsetY(double value)
{
  geometricSetterTail(storeDouble(m_mountOffsetY, value, &AlignmentModel::mountOffsetYChanged));
}

void AlignmentModel::setMountOffsetZ(double value)
{
  geometricSetterTail(storeDouble(m_mountOffsetZ, value, &AlignmentModel::mountOffsetZChanged));
}

void AlignmentModel::setFeatureAlgorithm(EFEATURE_ALGORITHM value)
{
  if (value == m_featureAlgorithm)
    return;
  m_featureAlgorithm = value;
  Q_EMIT featureAlgorithmChanged();
}

void AlignmentModel::setFeatureThreshold(double value)
{
  // Neither the threshold nor the algorithm starts a calculation; both are read when the next
  // feature request is built.
  storeDouble(m_featureThreshold, value, &AlignmentModel::featureThresholdChanged);
}

void AlignmentModel::setIrPoints(const QList<QPointF>& value)
{
  // QPointF compares with a small tolerance, so a move below it counts as no change and starts no
  // calculation.
  if (value == m_irPoints[m_distanceNumber])
    return;
  m_irPoints[m_distanceNumber] = value;
  Q_EMIT irPointsChanged();
  // Only the point method takes the lists as input; under the other methods they are just stored.
  if (m_method == ALIGN_POINTS)
    calculateAlignment();
}

void AlignmentModel::setVisiblePoints(const QList<QPointF>& value)
{
  if (value == m_visPoints[m_distanceNumber])
    return;
  m_visPoints[m_distanceNumber] = value;
  Q_EMIT visiblePointsChanged();
  if (m_method == ALIGN_POINTS)
    calculateAlignment();
}

void AlignmentModel::setIrMaskRoi(const QRect& value)
{
  if (value == m_irMaskRoi)
    return;
  m_irMaskRoi = value;
  Q_EMIT irMaskRoiChanged();
}

void AlignmentModel::setVisMaskRoi(const QRect& value)
{
  if (value == m_visMaskRoi)
    return;
  m_visMaskRoi = value;
  Q_EMIT visMaskRoiChanged();
}

void AlignmentModel::setFusionMode(EFUSION_MODE value)
{
  if (value == m_fusionMode)
    return;
  m_fusionMode = value;
  // The store has to come before the preview is queued, so that the render that follows sees the
  // new mode.
  m_state->fusionMode.store(int(value), std::memory_order_relaxed);
  Q_EMIT fusionModeChanged();
  // A fusion setting changes how the pictures are mixed, not how they are aligned, so a new
  // preview is enough and no calculation is posted.
  if (DocumentModelWorker* w = worker())
    w->QueueUpdateAlignmentPreview();
}

void AlignmentModel::setFusionAlpha(double value)
{
  if (!storeDouble(m_fusionAlpha, value, &AlignmentModel::fusionAlphaChanged))
    return;
  // The preview clamps it (a gain that is not finite would be undefined).
  m_state->fusionAlpha.store(value, std::memory_order_relaxed);
  if (DocumentModelWorker* w = worker())
    w->QueueUpdateAlignmentPreview();
}

void AlignmentModel::setFusionBlend(double value)
{
  if (!storeDouble(m_fusionBlend, value, &AlignmentModel::fusionBlendChanged))
    return;
  m_state->fusionBlend.store(value, std::memory_order_relaxed);
  if (DocumentModelWorker* w = worker())
    w->QueueUpdateAlignmentPreview();
}

// ---- Slots of the worker's signals ----

void AlignmentModel::alignedImageFromWorkerSelf(const QImage& image)
{
  // Runs on the model's thread, so m_alignedImage needs no lock.
  m_alignedImage = image;
  Q_EMIT alignedImageChanged();
}

// Stores points that a body produced. The slot is the one the body worked for, which the user may
// have left by now, so the signal goes out only if that slot is still shown. Unlike setIrPoints it
// starts no calculation, which would begin again from its own result.
void AlignmentModel::initIRPointsSelf(const QList<QPointF>& value, int slot)
{
  if (slot != 0 && slot != 1)
    return;
  if (m_irPoints[slot] == value)
    return;
  m_irPoints[slot] = value;
  if (slot == m_distanceNumber)
    Q_EMIT irPointsChanged();
}

void AlignmentModel::initVisiblePointsSelf(const QList<QPointF>& value, int slot)
{
  // A bad slot is dropped here rather than clamped, since clamping would overwrite the points of a
  // valid slot.
  if (slot != 0 && slot != 1)
    return;
  if (m_visPoints[slot] == value)
    return;
  m_visPoints[slot] = value;
  if (slot == m_distanceNumber)
    Q_EMIT visiblePointsChanged();
}

// ---- Steps ----

void AlignmentModel::setStep(ESTEP value)
{
  if (value == m_step)
    return;
  m_step = value;
  // The three flags are computed from the step when read, so each of them has to be announced
  // along with it.
  Q_EMIT stepChanged();
  Q_EMIT canNextChanged();
  Q_EMIT canPrevChanged();
  Q_EMIT canApplyChanged();
}

// Counts requests in flight and signals only when the count leaves or reaches zero: two
// overlapping requests give 1, 2, 1, 0 and two signals. Each begin needs exactly one end in its
// completion, or the model stays busy. An end too many is ignored.
void AlignmentModel::setBusyRequest(bool begin)
{
  if (begin) {
    if (m_inFlight++ == 0)
      Q_EMIT busyChanged();
  } else if (m_inFlight > 0 && --m_inFlight == 0) {
    Q_EMIT busyChanged();
  }
}

void AlignmentModel::holdImages(bool hold)
{
  DocumentModel* doc = document();
  // The document counts its wants, so pushes and pops must balance. m_holdsImages makes a repeated
  // start push once, and a cancel without a hold pop nothing.
  if (doc == nullptr || hold == m_holdsImages)
    return;
  m_holdsImages = hold;
  if (hold) {
    doc->pushWantIR();
    doc->pushWantVisible();
  } else {
    doc->popWantIR();
    doc->popWantVisible();
  }
}

void AlignmentModel::start()
{
  // The completion of a request still in flight could write into the slots that are reset below.
  if (busy())
    return;
  if (m_distanceNumber != 0) {
    m_distanceNumber = 0;
    Q_EMIT distanceNumberChanged();
  }
  m_hasAlignment[0] = m_hasAlignment[1] = false;
  Q_EMIT hasAlignmentChanged();
  Q_EMIT canNextChanged();
  Q_EMIT canApplyChanged();
  DocumentModelWorker* w = worker();
  // On a live document only the reset above takes place; no stored alignment is requested.
  if (w == nullptr || isLive())
    return;
  setStep(STEP_ALIGN_METHOD);
  // The wizard needs both pictures: the preview and the feature detection
  // work on them.
  holdImages(true);
  // Must precede the post: a quick worker can complete inside the call, and the end would then
  // come before the begin.
  setBusyRequest(true);
  w->run([w] { return w->ImageAlignmentStart(); }).then(this, [this](const AlignRefreshData& data) {
    startCompletion(data);
  });
}

// For a document without a camera to control, the frame itself counts as the whole sensor: with a
// current window of 640 x 480, the largest size and the full frame are also 640 x 480, at binning
// 1.
void AlignmentModel::takeFrameWindow(SSensorSide& side, const QRect& current, const QRect& pointWindow,
                                     void (AlignmentModel::*currentChanged)(), void (AlignmentModel::*maxChanged)())
{
  if (current != side.current) {
    side.current = current;
    Q_EMIT(this->*currentChanged)();
    Q_EMIT(this->*signalsOf(side).preview)();
  }
  if (current.size() != side.maxSize) {
    side.maxSize = current.size();
    Q_EMIT(this->*maxChanged)();
  }
  side.fullFrameSize = side.maxSize;
  side.binningApplied = 1;
  side.binning = 1;
  // Remembers which window the point coordinates refer to; windowStepCompletion measures the shift
  // from it.
  side.pointWindow = pointWindow;
}

void AlignmentModel::startCompletion(const AlignRefreshData& r)
{
  takeFrameWindow(m_ir, r.irWindowCurrent, r.irPointWindow, &AlignmentModel::irWindowCurrentChanged,
                  &AlignmentModel::irWindowMaxSizeChanged);
  takeFrameWindow(m_vis, r.visWindowCurrent, r.visPointWindow, &AlignmentModel::visWindowCurrentChanged,
                  &AlignmentModel::visWindowMaxSizeChanged);

  // Values that are absent leave the model's own in place. storeDouble is used instead of the
  // setters so that no calculation starts while the rest of the data is still being taken over.
  const auto take = [this](const std::optional<double>& value, double& member, void (AlignmentModel::*changed)()) {
    if (value)
      storeDouble(member, *value, changed);
  };
  take(r.irPixelPitch, m_irPixelPitch, &AlignmentModel::irPixelPitchChanged);
  take(r.irFocalLength, m_irFocalLength, &AlignmentModel::irFocalLengthChanged);
  take(r.visPixelPitch, m_visPixelPitch, &AlignmentModel::visPixelPitchChanged);
  take(r.visFocalLength, m_visFocalLength, &AlignmentModel::visFocalLengthChanged);

  // Without a stored set of 3 or 4 points, the distances and points stay as they are. The test
  // also bounds the iterator sums below, which copy numPoints entries.
  if (r.numPoints == 3 || r.numPoints == 4) {
    setNumPoints(r.numPoints);
    if ((r.numDistances == 1 || r.numDistances == 2) && r.numDistances != m_numDistances) {
      m_numDistances = r.numDistances;
      Q_EMIT numDistancesChanged();
    }
    // The clamp keeps the loop within the two slots: a stored number of 5 copies two entries, a
    // negative one none.
    for (int i = 0; i < std::clamp(r.numDistances, 0, 2); ++i) {
      const AlignRefreshData::SDistanceEntry& entry = r.distances[size_t(i)];
      m_slotScales[i] = entry.scale;
      m_targetDistances[i] = entry.distance;
      m_irPoints[i] = QList<QPointF>(entry.irPoints.begin(), entry.irPoints.begin() + r.numPoints);
      m_visPoints[i] = QList<QPointF>(entry.visPoints.begin(), entry.visPoints.begin() + r.numPoints);
    }
    Q_EMIT targetDistanceChanged();
    Q_EMIT irPointsChanged();
    Q_EMIT visiblePointsChanged();
  }
  // Kept for cancel, which hands it back to the worker.
  m_savedAlignment = r.savedAlignment;
  setBusyRequest(false);
  // A start repeated while the wizard is open refreshes the data without announcing the start
  // again.
  if (!m_started) {
    m_started = true;
    Q_EMIT startedChanged();
  }
}

void AlignmentModel::next()
{
  if (!canNext())
    return;
  switch (m_step) {
  case STEP_IR_WINDOW:
  case STEP_VIS_WINDOW: {
    const bool infrared = m_step == STEP_IR_WINDOW;
    SSensorSide& side = infrared ? m_ir : m_vis;
    const QRect full(QPoint(0, 0), side.fullFrameSize);
    // The full frame is written as the requested window first, because applyWindow asks sideDirty,
    // which compares that window with the one in force.
    if (side.useFull && side.window != full) {
      side.window = full;
      Q_EMIT(this->*signalsOf(side).window)();
      Q_EMIT canNextChanged();
    }
    // The window the points refer to before the change. It is passed along because side.current
    // may be different once the camera has answered.
    const QRect captured = side.pointWindow;
    // The step moves on only in this continuation, so the wizard stays where it is while the
    // camera works.
    applyWindow(infrared).then(this, [this, infrared, captured] { windowStepCompletion(infrared, captured); });
    break;
  }
  case STEP_ALIGN_METHOD:
    // Has to come before the calculation, which copies the point lists into its request.
    initDefaultPoints();
    if (m_method != ALIGN_FEATURES)
      calculateAlignment();
    setStep(STEP_ALIGN);
    break;
  case STEP_ALIGN:
    // With two distances this step is passed twice: slot 0 leads to slot 1 without a change of
    // step, and only slot 1 leads on.
    if (m_numDistances == 2 && m_distanceNumber == 0) {
      m_distanceNumber = 1;
      Q_EMIT distanceNumberChanged();
      emitSlotSwitch();
      if (m_method != ALIGN_FEATURES)
        calculateAlignment();
    } else {
      // The final window is a matter of the camera, so other documents go straight to the preview.
      setStep(isLiveDual() ? STEP_FINAL_WINDOW : STEP_PREVIEW);
    }
    break;
  case STEP_FINAL_WINDOW:
    setStep(STEP_PREVIEW);
    break;
  case STEP_PREVIEW:
    break;
  }
}

void AlignmentModel::prev()
{
  if (m_step == firstStep())
    return;
  // Reverses the slot change of next(): from slot 1 the way back leads to slot 0 on the same step.
  if (m_step == STEP_ALIGN && m_numDistances == 2 && m_distanceNumber == 1) {
    m_distanceNumber = 0;
    Q_EMIT distanceNumberChanged();
    emitSlotSwitch();
    if (m_method != ALIGN_FEATURES)
      calculateAlignment();
    return;
  }
  // Goes back over STEP_FINAL_WINDOW, which such a document never entered. The other branch relies
  // on the ESTEP values being numbered in the order of the wizard.
  if (m_step == STEP_PREVIEW && !isLiveDual())
    setStep(STEP_ALIGN);
  else
    setStep(ESTEP(int(m_step) - 1));
}

QFuture<void> AlignmentModel::applyWindow(bool infrared)
{
  SSensorSide& side = infrared ? m_ir : m_vis;
  // With no source or nothing pending, the future is ready at once, so callers attach the same
  // continuation in either case.
  if (side.source == nullptr || !sideDirty(side))
    return QtFuture::makeReadyFuture();
  // The model may be gone when the camera answers: the continuation is
  // then dropped with its context.
  return side.source->apply(side.window, side.binning)
      .then(this, [this, infrared](const std::optional<IWindowedSource::SApplied>& applied) {
        // An empty answer means that the window was not applied. The side keeps its values in
        // force and its pending request.
        if (applied)
          takeApplied(infrared ? m_ir : m_vis, *applied);
        else
          Q_EMIT windowApplyFailed(infrared);
      });
}

void AlignmentModel::windowStepCompletion(bool infrared, const QRect& captured)
{
  if (infrared)
    setStep(m_vis.canWindow ? STEP_VIS_WINDOW : STEP_ALIGN_METHOD);
  else
    setStep(STEP_ALIGN_METHOD);
  SSensorSide& side = infrared ? m_ir : m_vis;
  // With the window unchanged, the points still fit and need no shift.
  if (side.current == captured)
    return;
  // The points keep their places on the sensor.
  const QPointF move(captured.left() - side.current.left(), captured.top() - side.current.top());
  // Example: the window's left edge moves from 100 to 160, so move.x is -60 and a point at 200
  // goes to 140. On the sensor it stays at 300. Both slots are shifted, as both refer to the same
  // window.
  QList<QPointF>* lists = infrared ? m_irPoints : m_visPoints;
  for (int slot = 0; slot < 2; ++slot)
    for (QPointF& p : lists[slot])
      p += move;
  // Set after the shift: the points now refer to this window, and the next change must be measured
  // from it or they would be moved by the old distance again.
  side.pointWindow = side.current;
  if (infrared)
    Q_EMIT irPointsChanged();
  else
    Q_EMIT visiblePointsChanged();
}

// ---- Point pairs and results ----

void AlignmentModel::initDefaultPoints()
{
  // The other methods do not take the point lists as input, so nothing is prepared for them.
  if (m_method != ALIGN_POINTS)
    return;
  // Any count other than 4 is treated as 3.
  const int required = m_numPoints == 4 ? 4 : 3;
  bool visRefilled = false;
  bool irRefilled = false;
  for (int i = 0; i < m_numDistances; ++i) {
    // A list of the right length is kept, so points placed or loaded earlier survive. A list of
    // another length is replaced whole by the reference pattern for the side's current window
    // size.
    if (m_visPoints[i].size() != required) {
      m_visPoints[i] = referencePatternPoints(m_vis.current.size(), required);
      visRefilled = true;
    }
    if (m_irPoints[i].size() != required) {
      m_irPoints[i] = referencePatternPoints(m_ir.current.size(), required);
      irRefilled = true;
    }
  }
  if (visRefilled)
    Q_EMIT visiblePointsChanged();
  if (irRefilled)
    Q_EMIT irPointsChanged();
}

void AlignmentModel::setResultWindows(int slot, const QRect& irWindow, bool incompleteOverlap, const QRect& visWindow)
{
  // Clamped once here, as every array below is indexed with it.
  slot = ClampSlot(slot);
  m_recommendedIRWindows[slot] = irWindow;
  // The union leaves out a slot without a window (QRect::united).
  m_manualIRWindow = combinedWindow(m_recommendedIRWindows[0], m_recommendedIRWindows[1], m_numDistances);
  // Each result overwrites the manual window, including the user's edits. This second copy lets
  // revertManualIRWindowToRecommended restore the recommendation after later edits.
  m_recommendedManualIRWindow = m_manualIRWindow;
  Q_EMIT manualIRWindowChanged();
  m_slotIncompleteOverlap[slot] = incompleteOverlap;
  Q_EMIT incompleteOverlapChanged();
  m_recommendedVisWindows[slot] = visWindow;
  m_autoVisWindow = combinedWindow(m_recommendedVisWindows[0], m_recommendedVisWindows[1], m_numDistances);
  Q_EMIT autoVisWindowChanged();
}

void AlignmentModel::alignmentCompletion(int slot, const AlignResult& r)
{
  slot = ClampSlot(slot);
  const int count = r.transform.rows * r.transform.cols;
  // Six or nine values are accepted. The type test must stay ahead of ptr<double>() below, which
  // would misread a matrix of another element type.
  const bool success = r.success && (count == 6 || count == 9) && r.transform.type() == CV_64F;
  if (success) {
    m_slotScales[slot] = r.scale;
    m_slotTransformSize = count;
    // The rows of a matrix that is a view into a larger one can have gaps between them. The clone
    // closes them, so one run of count values can be copied.
    const cv::Mat packed = r.transform.isContinuous() ? r.transform : r.transform.clone();
    // Six values fill the first six of the slot's nine; m_slotTransformSize records how many were
    // delivered.
    std::copy(packed.ptr<double>(), packed.ptr<double>() + count, m_slotTransforms[slot]);
    setResultWindows(slot, r.recommendedIRWindow, r.incompleteOverlap, r.recommendedVisWindow);
  }
  // Ended before the signals below, so a handler of alignmentDone finds the model idle when this
  // was the last request; start() refuses while busy.
  setBusyRequest(false);
  // A failure also clears the flag of a slot that had a result. The old numbers stay in the
  // arrays, but canApply no longer passes.
  m_hasAlignment[slot] = success;
  Q_EMIT hasAlignmentChanged();
  Q_EMIT canNextChanged();
  Q_EMIT canApplyChanged();
  if (success)
    Q_EMIT alignmentDone();
  else
    Q_EMIT alignmentFailed();
}

SCameraGeometry AlignmentModel::Geometry(const SSensorSide& side, double pixelPitch, double focalLength)
{
  SCameraGeometry g;
  g.window = side.current;
  g.fullFrameSize = side.fullFrameSize;
  g.increment = side.increment;
  // A binned pixel is larger by the binning factor: a pitch of 12 at binning 2 counts as 24. The
  // binning in force is used, not the one requested, to match side.current.
  g.pixelPitch = side.binningApplied * pixelPitch;
  g.focalLength = focalLength;
  return g;
}

void AlignmentModel::calculateAlignment()
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  // The slot is fixed at the time of the call, so a result that arrives after a slot switch still
  // goes where it belongs.
  const int k = m_distanceNumber;
  // The bodies capture this shared pointer and not the model, which they may outlive.
  const StatePtr state = m_state;
  QFuture<SAlignOutcome> future;
  switch (m_method) {
  case ALIGN_FEATURES: {
    SFeatureAlignRequest request;
    request.distanceSlot = k;
    request.featureAlgorithm = m_featureAlgorithm;
    request.featureThreshold = m_featureThreshold;
    // document() cannot be null here, because worker() got its result through it. copy() gives the
    // request pixels of its own, whatever the document does with its pictures meanwhile.
    request.irImage = document()->irImage().copy();
    request.irMaskRoi = m_irMaskRoi;
    request.visibleImage = document()->visibleImage().copy();
    request.visMaskRoi = m_visMaskRoi;
    request.irWindowCurrent = m_ir.current;
    request.irWindowIncrement = m_ir.increment;
    request.visWindowCurrent = m_vis.current;
    request.visWindowIncrement = m_vis.increment;
    // Diagnostic pictures only in manufacturing mode, in the user's folder.
    if (mfgMode())
      request.diagnosticsFolder = diagnosticsFolder();
    // Busy begins inside each branch and not ahead of the switch, since the default branch returns
    // without a completion that could end it.
    setBusyRequest(true);
    future = w->run([w, state, request] {
      SAlignOutcome outcome = alignByFeaturesBody(request, state->cancel);
      // Must run inside the body: the transform in force belongs to the worker thread, and this
      // continuation-free place is the last one on it.
      KeepOutcome(*state, w, outcome);
      return outcome;
    });
    break;
  }
  case ALIGN_GEOMETRIC: {
    SGeometricAlignRequest request;
    request.distanceSlot = k;
    // The geometry is built from the windows and binning in force, so a request the camera has not
    // yet taken has no influence.
    request.ir = Geometry(m_ir, m_irPixelPitch, m_irFocalLength);
    request.vis = Geometry(m_vis, m_visPixelPitch, m_visFocalLength);
    request.mountOffsetMm = {m_mountOffsetX, m_mountOffsetY, m_mountOffsetZ};
    request.targetDistance = m_targetDistances[k];
    setBusyRequest(true);
    future = w->run([w, state, request] {
      SAlignOutcome outcome = alignByGeometryBody(request, state->cancel);
      KeepOutcome(*state, w, outcome);
      return outcome;
    });
    break;
  }
  case ALIGN_POINTS: {
    SPointsAlignRequest request;
    request.distanceSlot = k;
    // Copied into the request, so the user can go on moving points while the body runs.
    request.irPoints = m_irPoints[k];
    request.visPoints = m_visPoints[k];
    request.irWindowCurrent = m_ir.current;
    request.visWindowCurrent = m_vis.current;
    request.irWindowIncrement = m_ir.increment;
    request.visWindowIncrement = m_vis.increment;
    setBusyRequest(true);
    future = w->run([w, state, request] {
      SAlignOutcome outcome = alignByPointsBody(request, state->cancel);
      KeepOutcome(*state, w, outcome);
      return outcome;
    });
    break;
  }
  default:
    return;
  }
  future.then(this, [this, k](const SAlignOutcome& outcome) {
    // The points are stored first, because alignmentCompletion emits alignmentDone at its end.
    if (outcome.hasPoints) {
      Q_EMIT initIRPoints(outcome.irPoints, outcome.distanceSlot);
      Q_EMIT initVisiblePoints(outcome.visPoints, outcome.distanceSlot);
    }
    alignmentCompletion(k, outcome.result);
  });
}

void AlignmentModel::calculateAlignmentGeometric()
{
  const EALIGN_METHOD previous = m_method;
  // Switched for this one call only. calculateAlignment reads m_method before it returns and the
  // posted body does not use it, so it can be put back right away. No methodChanged is emitted and
  // the flags of the slots are not cleared.
  m_method = ALIGN_GEOMETRIC;
  calculateAlignment();
  m_method = previous;
}

void AlignmentModel::calculateMountOffset()
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  SMountOffsetRequest request;
  request.irFullFrameSize = m_ir.fullFrameSize;
  // The same effective pitch as in Geometry: the pixel pitch times the binning in force.
  request.irPixelPitch = m_ir.binningApplied * m_irPixelPitch;
  request.irFocalLength = m_irFocalLength;
  request.visFullFrameSize = m_vis.fullFrameSize;
  request.visPixelPitch = m_vis.binningApplied * m_visPixelPitch;
  request.visFocalLength = m_visFocalLength;
  request.targetDistance = m_targetDistances[m_distanceNumber];
  // The lambda is mutable because the request is completed on the worker thread, the only place
  // where the transform in force may be read.
  w->run([state = m_state, request]() mutable {
     // The transform in force is the worker's own.
     request.currentTransform = state->currentTransform;
     return mountOffsetBody(request);
   }).then(this, [this](const std::optional<SPoint3>& offset) {
    // Without a derivable offset the values entered so far stay in place.
    if (!offset)
      return;
    // Under the geometric method each setter that changes its value posts a calculation; the last
    // one posted works with the complete offset.
    setMountOffsetX(offset->x);
    setMountOffsetY(offset->y);
    setMountOffsetZ(offset->z);
  });
}

void AlignmentModel::runTest()
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  STestSweepRequest request;
  request.ir = Geometry(m_ir, m_irPixelPitch, m_irFocalLength);
  request.vis = Geometry(m_vis, m_visPixelPitch, m_visFocalLength);
  request.mountOffsetMm = {m_mountOffsetX, m_mountOffsetY, m_mountOffsetZ};
  const QString folder = diagnosticsFolder();
  const QString path = folder + QLatin1Char('/') + testSweepFileName();
  setBusyRequest(true);
  w->run([state = m_state, request, folder, path] {
     // The folder is made in the body to keep file access off the interface thread. If it cannot
     // be made, the sweep is not run.
     if (!QDir().mkpath(folder))
       return STestSweepResult{};
     return runTestSweepBody(request, path, state->cancel);
   }).then(this, [this, path](const STestSweepResult& result) {
    setBusyRequest(false);
    // The path is sent even if nothing was written, so a receiver has to look at the first
    // argument before opening it.
    Q_EMIT testFinished(result.written, path);
  });
}

// ---- Apply, finish, cancel, clear ----

void AlignmentModel::applyWithSave(bool save)
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  std::shared_ptr<CImageAlignmentReduceObject> record;
  try {
    record = CImageAlignmentReduceObject::CreateInstance(reduce::CReduceObjectFactory::GetInstance());
  } catch (const std::exception&) {
    return;
  }
  // Without a record there is nothing to post, so the failure is announced here instead of by the
  // continuation.
  if (!record) {
    Q_EMIT applyFailed();
    return;
  }
  record->numDistances = m_numDistances;
  // The chosen number of points counts for the point method only; the feature method is recorded
  // with 4 and the geometric one with 3.
  record->numPoints = m_method == ALIGN_FEATURES ? 4 : m_method == ALIGN_GEOMETRIC ? 3 : m_numPoints;
  const int points = std::clamp(int(record->numPoints), 0, CImageAlignmentReduceObject::MaxPoints);
  // Both slots are copied even with one distance; numDistances in the record tells how many are in
  // use.
  for (int k = 0; k < 2; ++k) {
    CImageAlignmentReduceObject::SDistance& entry = record->distances[k];
    entry.scale = m_slotScales[k];
    entry.distance = m_targetDistances[k];
    // Bounded by the record's capacity and by the list's length: with 4 points and a list of 3,
    // three entries are written and the fourth is left as the record was created.
    for (int j = 0; j < points && j < m_irPoints[k].size(); ++j)
      entry.irPoints[j] = {m_irPoints[k][j].x(), m_irPoints[k][j].y()};
    for (int j = 0; j < points && j < m_visPoints[k].size(); ++j)
      entry.visPoints[j] = {m_visPoints[k][j].x(), m_visPoints[k][j].y()};
    std::copy(std::begin(m_slotTransforms[k]), std::end(m_slotTransforms[k]), entry.transform);
  }
  record->irWindow = ToCoreRect(m_ir.current);
  record->irPixelPitch = m_ir.binningApplied * m_irPixelPitch;
  record->irFocalLength = m_irFocalLength;
  record->visWindow = ToCoreRect(m_vis.current);
  record->visPixelPitch = m_vis.binningApplied * m_visPixelPitch;
  record->visFocalLength = m_visFocalLength;
  const double distance = m_targetDistances[m_distanceNumber];
  record->currentDistance = distance;
  // A live document is never asked to store, so finish() there only applies.
  const bool store = save && !isLive();
  // From here on the record belongs to the body; it is not touched on this thread again.
  w->run([w, record, distance, store] {
     return w->ImageAlignmentApply(record, distance, store);
   }).then(this, [this](const SAlignApplyResult& result) {
    // Two separate outcomes: an alignment can be in force and yet not be stored, which is then
    // reported as saveFailed alone.
    if (!result.applied)
      Q_EMIT applyFailed();
    else if (result.saveRequested && !result.saved)
      Q_EMIT saveFailed();
  });
}

void AlignmentModel::apply()
{
  applyWithSave(false);
}

void AlignmentModel::finish()
{
  if (!m_started)
    return;
  // The record is built from the model's values at once, so it must come before the reset below.
  // The answer is not awaited: applyFailed or saveFailed may arrive after the wizard has closed.
  applyWithSave(true);
  setStep(STEP_IR_WINDOW);
  m_savedAlignment.reset();
  m_started = false;
  Q_EMIT startedChanged();
  holdImages(false);
}

void AlignmentModel::cancel()
{
  if (!m_started)
    return;
  if (DocumentModelWorker* w = worker())
    w->run([w, saved = std::move(m_savedAlignment)] { w->ImageAlignmentCancel(saved); });
  // Clears the member in both cases, since the move above takes place only when there is a worker.
  m_savedAlignment.reset();
  setStep(STEP_IR_WINDOW);
  m_started = false;
  Q_EMIT startedChanged();
  // Gives back the two wants pushed by start, so the document need not deliver both pictures for
  // the wizard any longer.
  holdImages(false);
}

void AlignmentModel::clear()
{
  DocumentModelWorker* w = worker();
  if (w == nullptr)
    return;
  w->run([w] { return w->ImageAlignmentClear(); }).then(this, [this](bool removed) {
    if (!removed)
      Q_EMIT saveFailed();
  });
}

// ---- Sensor windows and binning, the alignment file ----

const AlignmentModel::SSideSignals& AlignmentModel::signalsOf(const SSensorSide& side) const
{
  // The order must follow the members of SSideSignals. The pointers share one type, so the
  // compiler would accept two that are swapped.
  static const SSideSignals ir{&AlignmentModel::irWindowChanged,         &AlignmentModel::irWindowCurrentChanged,
                               &AlignmentModel::irWindowPreviewChanged,  &AlignmentModel::irWindowMaxSizeChanged,
                               &AlignmentModel::irWindowMinSizeChanged,  &AlignmentModel::irWindowIncrementChanged,
                               &AlignmentModel::irWindowUseFullChanged,  &AlignmentModel::irCanWindowChanged,
                               &AlignmentModel::irBinningAvailableChanged, &AlignmentModel::irBinningChanged,
                               &AlignmentModel::irBinningMaxChanged};
  static const SSideSignals vis{&AlignmentModel::visWindowChanged,         &AlignmentModel::visWindowCurrentChanged,
                                &AlignmentModel::visWindowPreviewChanged,  &AlignmentModel::visWindowMaxSizeChanged,
                                &AlignmentModel::visWindowMinSizeChanged,  &AlignmentModel::visWindowIncrementChanged,
                                &AlignmentModel::visWindowUseFullChanged,  &AlignmentModel::visCanWindowChanged,
                                &AlignmentModel::visBinningAvailableChanged, &AlignmentModel::visBinningChanged,
                                &AlignmentModel::visBinningMaxChanged};
  // The side is told by its address, so callers must pass m_ir or m_vis themselves; a copy of m_ir
  // would get the visible signals.
  return &side == &m_ir ? ir : vis;
}

SWindowLimits AlignmentModel::limitsOf(const SSensorSide& side)
{
  return {side.maxSize, side.minSize, side.increment};
}

QRect AlignmentModel::sidePreview(const SSensorSide& side)
{
  return PreviewWindow(side.current, side.binningApplied, side.binning);
}

// window and binning are what the user asks for, current and binningApplied what is in force. Any
// difference is a request still to be applied.
bool AlignmentModel::sideDirty(const SSensorSide& side)
{
  return side.window != side.current || side.binning != side.binningApplied;
}

void AlignmentModel::setSideWindow(SSensorSide& side, const QRect& value)
{
  if (value == side.window)
    return;
  side.window = value;
  Q_EMIT(this->*signalsOf(side).window)();
  Q_EMIT canNextChanged();
}

void AlignmentModel::setSideUseFull(SSensorSide& side, bool value)
{
  if (value == side.useFull)
    return;
  // Only the choice is stored. The window itself is replaced by the full frame later, in next().
  side.useFull = value;
  Q_EMIT(this->*signalsOf(side).useFull)();
  Q_EMIT canNextChanged();
}

void AlignmentModel::setSideBinning(SSensorSide& side, int value)
{
  // A binning the camera cannot give is brought to its largest.
  if (value < 1)
    return;
  // With a largest binning of 4, a request for 8 becomes 4. A largest binning below 1 counts as 1,
  // so the result stays valid.
  value = std::min(value, std::max(1, side.binningMax));
  if (value == side.binning)
    return;
  // Has to run before the fields are overwritten, as it needs the old window, limits and binning.
  const SBinningRescale rescaled = RescaleForBinning(side.window, limitsOf(side), side.binning, value);
  side.binning = value;
  side.maxSize = rescaled.maxSize;
  side.window = rescaled.window;
  const SSideSignals& s = signalsOf(side);
  // All fields are stored before the first signal, so no handler sees the new binning together
  // with the old window.
  Q_EMIT(this->*s.binning)();
  Q_EMIT(this->*s.window)();
  Q_EMIT(this->*s.maxSize)();
  Q_EMIT canNextChanged();
  Q_EMIT(this->*s.preview)();
}

void AlignmentModel::setSideBinningIndex(SSensorSide& side, int value)
{
  if (value < 0 || value == BinningIndex(side.binning))
    return;
  // 2 to the power of an index beyond the largest binning's would overflow.
  value = std::min(value, BinningIndex(std::max(1, side.binningMax)));
  // The index is the exponent: 0, 1 and 2 stand for binning 1, 2 and 4.
  setSideBinning(side, 1 << value);
}

void AlignmentModel::revertSideWindow(SSensorSide& side)
{
  if (!sideDirty(side))
    return;
  side.window = side.current;
  side.binning = side.binningApplied;
  // The full frame size was reported together with the binning in force, so it is the right limit
  // again once that binning is restored.
  side.maxSize = side.fullFrameSize;
  const SSideSignals& s = signalsOf(side);
  Q_EMIT(this->*s.window)();
  Q_EMIT canNextChanged();
  Q_EMIT(this->*s.binning)();
  Q_EMIT(this->*s.maxSize)();
  Q_EMIT(this->*s.preview)();
}

void AlignmentModel::fullSideWindow(SSensorSide& side)
{
  setSideWindow(side, QRect(QPoint(0, 0), side.fullFrameSize));
  // The future is not needed here: applyWindow itself takes over the answer or emits
  // windowApplyFailed.
  applyWindow(&side == &m_ir);
}

void AlignmentModel::takeApplied(SSensorSide& side, const IWindowedSource::SApplied& applied)
{
  const SSideSignals& s = signalsOf(side);
  // Compared before the field is overwritten below; afterwards the change could no longer be seen.
  const bool binningChanged = applied.binning != side.binningApplied;
  // At least 1, because the pixel pitches are multiplied by it and a zero would wipe them out.
  side.binningApplied = std::max(1, applied.binning);
  side.fullFrameSize = applied.fullFrameSize;
  // Only the window in force is taken over. If the camera settled on another one than was asked
  // for, side.window keeps the request and sideDirty stays true.
  if (applied.window != side.current) {
    side.current = applied.window;
    Q_EMIT(this->*s.current)();
  }
  if (binningChanged)
    Q_EMIT(this->*s.binning)();
  Q_EMIT(this->*s.window)();
  Q_EMIT canNextChanged();
  Q_EMIT(this->*s.preview)();
}

void AlignmentModel::setWindowedSource(bool infrared, IWindowedSource* source)
{
  SSensorSide& side = infrared ? m_ir : m_vis;
  // Kept as a plain pointer and not deleted here. It must stay valid until another source or null
  // is set, since applyWindow calls it later.
  side.source = source;
  // Null only detaches the camera: the limits and windows last known stay, and applyWindow then
  // completes at once.
  if (source == nullptr)
    return;
  const SSideSignals& s = signalsOf(side);
  const SWindowLimits limits = source->limits();
  const IWindowedSource::SApplied current = source->current();
  side.canWindow = source->canWindow();
  side.binningAvailable = source->binningAvailable();
  side.binningMax = std::max(1, source->binningMax());
  side.minSize = limits.minSize;
  // Increments below 1 would divide by zero in every window rule.
  side.increment = QPoint(std::max(1, limits.increment.x()), std::max(1, limits.increment.y()));
  side.maxSize = limits.maxSize;
  side.fullFrameSize = current.fullFrameSize;
  side.current = current.window;
  // Uses binningMax as its upper bound, so that field must be set, and be at least 1, before this
  // line.
  side.binningApplied = std::clamp(current.binning, 1, side.binningMax);
  side.binning = side.binningApplied;
  // A window that is already set is kept when the source is exchanged; only a null one starts from
  // the camera's.
  if (side.window.isNull())
    side.window = side.current;
  // The signals follow after every field is filled, so handlers see the new camera's values as a
  // whole.
  for (auto changed : {s.canWindow, s.binningAvailable, s.binningMax, s.minSize, s.increment, s.maxSize, s.current,
                       s.binning, s.window, s.preview})
    Q_EMIT(this->*changed)();
  Q_EMIT canNextChanged();
}

void AlignmentModel::setAutoResizeVisWindow(bool value)
{
  if (value == m_autoResizeVisWindow)
    return;
  m_autoResizeVisWindow = value;
  Q_EMIT autoResizeVisWindowChanged();
}

void AlignmentModel::setManualResizeIRWindow(bool value)
{
  if (value == m_manualResizeIRWindow)
    return;
  m_manualResizeIRWindow = value;
  Q_EMIT manualResizeIRWindowChanged();
  // On the final window step canNext tests the manual window only while this is on.
  Q_EMIT canNextChanged();
}

void AlignmentModel::setManualIRWindow(const QRect& value)
{
  if (value == m_manualIRWindow)
    return;
  m_manualIRWindow = value;
  Q_EMIT manualIRWindowChanged();
  Q_EMIT canNextChanged();
}

void AlignmentModel::revertManualIRWindowToCurrent()
{
  setManualIRWindow(m_ir.window);
}

void AlignmentModel::revertManualIRWindowToRecommended()
{
  setManualIRWindow(m_recommendedManualIRWindow);
}

bool AlignmentModel::exportAlignment(const QString& url)
{
  SAlignmentFileData data;
  data.numPoints = m_numPoints;
  data.numDistances = m_numDistances;
  data.irFocalLength = m_irFocalLength;
  // The file gets the effective pitch: 12 at binning 2 is written as 24, which fits the binned
  // window stored beside it.
  data.irPixelPitch = m_ir.binningApplied * m_irPixelPitch;
  data.visFocalLength = m_visFocalLength;
  data.visPixelPitch = m_vis.binningApplied * m_visPixelPitch;
  data.irWindow = m_ir.current;
  data.visWindow = m_vis.current;
  // Only the slots in use are written, so old data in slot 1 stays out of a file with one
  // distance.
  for (int k = 0; k < m_numDistances; ++k) {
    SAlignmentFileEntry entry;
    entry.distance = m_targetDistances[k];
    entry.irPoints = m_irPoints[k];
    entry.visPoints = m_visPoints[k];
    std::copy(m_slotTransforms[k], m_slotTransforms[k] + 9, entry.transform.begin());
    data.entries.append(entry);
  }
  return WriteAlignmentFile(ui::LocalFileOfUrl(url), data);
}

bool AlignmentModel::importAlignment(const QString& url)
{
  const std::optional<SAlignmentFileRead> read = ReadAlignmentFile(ui::LocalFileOfUrl(url), m_numPoints);
  // Nothing has been changed at this point, so a file that cannot be read leaves the model as it
  // was.
  if (!read)
    return false;
  // The signal for this waits until the end of the function, when the point lists have been
  // replaced too.
  if (read->numPoints)
    m_numPoints = *read->numPoints;
  if (read->numDistances && *read->numDistances != m_numDistances) {
    m_numDistances = *read->numDistances;
    Q_EMIT numDistancesChanged();
  }
  // The pitches are taken as the file holds them, whatever binning is
  // applied now.
  if (read->irPixelPitch)
    setIrPixelPitch(*read->irPixelPitch);
  if (read->irFocalLength)
    setIrFocalLength(*read->irFocalLength);
  if (read->visPixelPitch)
    setVisPixelPitch(*read->visPixelPitch);
  if (read->visFocalLength)
    setVisFocalLength(*read->visFocalLength);
  // Entries beyond the number of distances are ignored, and with fewer entries the remaining slot
  // keeps its data.
  for (qsizetype i = 0; i < std::min<qsizetype>(read->entries.size(), m_numDistances); ++i) {
    const SAlignmentFileEntryRead& entry = read->entries[i];
    if (entry.distance)
      m_targetDistances[i] = *entry.distance;
    // Written straight to the slots: setIrPoints reaches only the slot in work, and under the
    // point method it would calculate with new infrared and old visible points.
    m_irPoints[i] = entry.irPoints;
    m_visPoints[i] = entry.visPoints;
  }
  // Announced together after the loop, so that a reader finds count, distances and both lists in
  // agreement.
  Q_EMIT numPointsChanged();
  Q_EMIT targetDistanceChanged();
  Q_EMIT irPointsChanged();
  Q_EMIT visiblePointsChanged();
  return true;
}

// ---- end of sensor windows and binning, the alignment file ----

} // namespace qor::ir
