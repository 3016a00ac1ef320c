/*
 * Joins a view's picking properties to the correction records that a document's worker edits. A
 * toggle changes the view's list at once and then sends the same edit to the worker. Switching on
 * and discarding go the other way round: the request goes first, and the view changes when a
 * future watcher reports back. Each watcher compares the generation it was made with to
 * m_generation, so code that supersedes a pending answer has to raise that counter.
 */
#include "qorir/calhelpers/UserBadPixelPickerModel.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QFutureWatcher>
#include <QMetaMethod>
#include <QPoint>
#include <QVariant>

#include <mutex>
#include <shared_mutex>
#include <utility>

namespace qor::ir {

namespace {

using Pixels = QList<SBadPixelInfo>;

// The view's properties and signal for picking.
constexpr const char* kPickerFlag = "badPixelPickerEnabled";
constexpr const char* kPixels = "badPixels";
constexpr const char* kCursor = "badPixelCursor";

// Worker thread: the presets with correction maps, for the document's
// masks.
void ReportCorrectionMasks(DocumentModelWorker& worker)
{
  Q_EMIT worker.updateNucMask(worker.GetPipeline().GetNucMapPresets(), worker.GetPipeline().GetBadPixelMapPresets());
}

// Runs a request of the session on the worker with the reduce objects held.
template <class F>
auto RunOnSet(DocumentModelWorker* worker, F&& body)
{
  // The body is moved into the call and owns what it captured, so a captured session lives until
  // the request has run. The lock is exclusive and covers the whole body.
  return worker->run([worker, body = std::forward<F>(body)]() mutable {
    std::unique_lock lock(worker->GetReduceObjectsLock());
    return body(worker->GetReduceObjects());
  });
}

} // namespace

UserBadPixelPickerModel::UserBadPixelPickerModel(QObject* parent) : QObject(parent)
{
  static const bool registered = [] {
    registerMetaTypes();
    return true;
  }();
  (void)registered;
}

UserBadPixelPickerModel::~UserBadPixelPickerModel()
{
  // The copies go with the session once its last request has run; the
  // view's flag stays as it is.
  endSession(true);
}

void UserBadPixelPickerModel::registerMetaTypes()
{
  qRegisterMetaType<SBadPixelInfo>("qor::ir::SBadPixelInfo");
  qRegisterMetaType<QList<SBadPixelInfo>>("QList<qor::ir::SBadPixelInfo>");
}

// ---- Document and view ----

void UserBadPixelPickerModel::setDocumentModel(DocumentModel* document)
{
  if (document == m_document)
    return;
  endSession(false);
  switchViewOff();
  // Without this, the old document's destruction would end picking on the new one.
  disconnect(m_documentGone);
  m_document = document;
  if (document != nullptr) {
    // A document that goes away ends picking; its worker went with it.
    m_documentGone = connect(document, &QObject::destroyed, this, [this] {
      // QPointers to the document are already null when destroyed() arrives, so endSession()
      // resets the state here and sends no request.
      endSession(false);
      switchViewOff();
    });
  }
  Q_EMIT documentModelChanged();
}

void UserBadPixelPickerModel::setRoiImageView(QObject* view)
{
  if (view == m_view)
    return;
  endSession(false);
  // Has to run before m_view changes, as it clears the flag of the old view.
  switchViewOff();
  disconnect(m_toggleConnection);
  m_view = view;
  if (view != nullptr) {
    const int toggle = view->metaObject()->indexOfSignal("badPixelToggle()");
    if (toggle >= 0) {
      const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("badPixelToggleRoiImageView()"));
      m_toggleConnection = connect(view, view->metaObject()->method(toggle), this, slot, Qt::DirectConnection);
    }
  }
  Q_EMIT roiImageViewChanged();
  // enabled() now reads another view's flag, so its value may have changed too.
  Q_EMIT enabledChanged();
}

bool UserBadPixelPickerModel::enabled() const
{
  return m_view != nullptr && m_view->property(kPickerFlag).toBool();
}

void UserBadPixelPickerModel::setViewFlag(bool on)
{
  if (m_view != nullptr)
    m_view->setProperty(kPickerFlag, on);
}

void UserBadPixelPickerModel::switchViewOff()
{
  if (!enabled())
    return;
  setViewFlag(false);
  Q_EMIT enabledChanged();
}

Pixels UserBadPixelPickerModel::viewBadPixels() const
{
  return m_view != nullptr ? m_view->property(kPixels).value<Pixels>() : Pixels();
}

void UserBadPixelPickerModel::setViewBadPixels(const Pixels& pixels)
{
  if (m_view != nullptr)
    m_view->setProperty(kPixels, QVariant::fromValue(pixels));
}

void UserBadPixelPickerModel::setDiscarding(bool discarding)
{
  if (discarding == m_discarding)
    return;
  m_discarding = discarding;
  Q_EMIT discardingChanged();
}

// ---- Sessions ----

void UserBadPixelPickerModel::endSession(bool keepEdits)
{
  ++m_generation; // answers still on their way are for an ended session
  // The watcher of a waiting discard now returns early and no longer clears this flag, so it is
  // cleared here.
  setDiscarding(false);
  std::shared_ptr<CBadPixelPickerSession> session = std::move(m_session);
  QPointer<DocumentModel> document = std::exchange(m_sessionDocument, nullptr);
  if (session == nullptr || document == nullptr)
    return;
  if (keepEdits) {
    RunOnSet(document->worker(), [session](reduce::CReduceObjectSet&) { session->Finish(); });
  } else {
    DocumentModelWorker* worker = document->worker();
    RunOnSet(worker, [worker, session](reduce::CReduceObjectSet& set) {
      // Taken before Discard(), so it tells the state the session was in until then. Masks are
      // reported only for a session that was enabled and not yet finished.
      const bool edited = session->IsEnabled() && !session->IsFinished();
      session->Discard(set);
      if (edited)
        ReportCorrectionMasks(*worker);
    });
  }
}

void UserBadPixelPickerModel::setEnabled(bool on)
{
  // The view's flag stays false until the list arrives, so a second switch-on during the wait gets
  // past this test and starts over.
  if (m_view == nullptr || m_document == nullptr || on == enabled())
    return;
  if (!on) {
    endSession(true);
    setViewFlag(false);
    Q_EMIT enabledChanged();
    return;
  }
  // A session still switching on is undone first, so that the new one
  // copies the records as they were.
  endSession(false);
  // Read now and captured by value, so a preset change before the request runs does not redirect
  // the session.
  const int activePreset = m_document->activePreset();
  const uint8_t presets = m_document->availablePresets();
  DocumentModelWorker* worker = m_document->worker();
  m_session = std::make_shared<CBadPixelPickerSession>();
  m_sessionDocument = m_document;
  // Read after endSession() has raised it. If it is 5 here and another switch-on makes it 6, the
  // answer for 5 is dropped.
  const uint64_t generation = m_generation;
  const QFuture<Pixels> future =
      RunOnSet(worker, [worker, session = m_session, activePreset, presets](reduce::CReduceObjectSet& set) {
        const std::vector<SBadPixelInfo> listed = session->Enable(set, activePreset, presets);
        ReportCorrectionMasks(*worker);
        return Pixels(listed.begin(), listed.end());
      });
  auto* watcher = new QFutureWatcher<Pixels>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
    // Comes first so that each way out frees the watcher; deferred because its own signal is being
    // handled.
    watcher->deleteLater();
    if (generation != m_generation || watcher->isCanceled() || watcher->future().resultCount() == 0)
      return;
    // The list goes in before the flag, so picking starts with the pixels in place.
    setViewBadPixels(watcher->result());
    setViewFlag(true);
    Q_EMIT enabledChanged();
  });
  watcher->setFuture(future);
}

void UserBadPixelPickerModel::accept()
{
  endSession(true);
  setViewFlag(false);
  Q_EMIT enabledChanged();
}

// Unlike endSession(false), this keeps the session and the view's flag until the worker has
// answered; m_discarding blocks toggles and a second discard meanwhile.
void UserBadPixelPickerModel::discard()
{
  if (m_document == nullptr || m_session == nullptr || m_discarding)
    return;
  setDiscarding(true);
  const uint64_t generation = ++m_generation;
  std::shared_ptr<CBadPixelPickerSession> session = m_session;
  DocumentModelWorker* worker = m_sessionDocument != nullptr ? m_sessionDocument->worker() : m_document->worker();
  const QFuture<void> future = RunOnSet(worker, [worker, session](reduce::CReduceObjectSet& set) {
    session->Discard(set);
    ReportCorrectionMasks(*worker);
  });
  auto* watcher = new QFutureWatcher<void>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    if (generation != m_generation)
      return;
    // Cleared before the cancel test, so a discard that never ran does not leave toggles blocked.
    setDiscarding(false);
    m_session.reset();
    m_sessionDocument = nullptr;
    // A discard that never ran (the worker went away) leaves the flag.
    if (watcher->isCanceled())
      return;
    setViewFlag(false);
    Q_EMIT enabledChanged();
  });
  watcher->setFuture(future);
}

// ---- Toggles ----

void UserBadPixelPickerModel::badPixelToggleRoiImageView()
{
  if (m_document == nullptr || m_view == nullptr || m_discarding)
    return;
  const QPoint cursor = m_view->property(kCursor).toPoint();
  Pixels pixels = viewBadPixels();
  // Three cases: an unlisted pixel is added as bad, a partial one becomes fully bad, and a fully
  // bad one is removed. A partial pixel at (12, 7) thus takes two toggles to leave the list.
  bool bad = true;
  auto it = std::find_if(pixels.begin(), pixels.end(),
                         [&](const SBadPixelInfo& p) { return p.x == cursor.x() && p.y == cursor.y(); });
  if (it == pixels.end())
    pixels.append({cursor.x(), cursor.y(), false});
  else if (it->partial)
    it->partial = false;
  else {
    pixels.erase(it);
    bad = false;
  }
  setViewBadPixels(pixels);
  if (m_session == nullptr || m_sessionDocument == nullptr)
    return;
  // Into the presets addressed when picking began; nothing waits for it.
  RunOnSet(m_sessionDocument->worker(),
           [session = m_session, x = cursor.x(), y = cursor.y(), bad](reduce::CReduceObjectSet& set) {
             // Carries the outcome decided from the view's list rather than a plain flip, so the
             // records follow what the view shows.
             session->Toggle(set, x, y, bad);
           });
}

} // namespace qor::ir
