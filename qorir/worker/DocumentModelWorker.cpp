/*
 * Turns calls from other threads into events for the worker's thread, and covers its set-up,
 * teardown and published counts and sizes. A request captures its arguments by value, so they
 * outlive the call, and posts a lambda under an event type. On delivery, event() first restores
 * the shown frame where a frame made ahead or a plot step has displaced it, then runs the lambda.
 * At the end the calling thread stops exports and aborts the pools before it asks the thread to
 * quit.
 */
#include "qorir/worker/DocumentModelWorker.h"

#include "core/base/Log.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/palette/Palette.h"
#include "core/roi/RoiList.h"

#include <QDeadlineTimer>
#include <QMetaEnum>
#include <QMetaType>
#include <QPicture>
#include <QSettings>
#include <QThread>

#include <cstring>
#include <utility>

using namespace qor;

namespace {

// Lets a lookup by text, such as "uint32_t" in a signal's signature, reach the fundamental type
// behind it.
template <class T>
void RegisterAlias(const char* name)
{
  // Only where the name is not already the type's own.
  if (QByteArray(QMetaType::fromType<T>().name()) != QMetaObject::normalizedType(name))
    QMetaType::registerNormalizedTypedef(QMetaObject::normalizedType(name), QMetaType::fromType<T>());
}

void RegisterWorkerTypes()
{
  // A function-local static is initialised once per process while other threads wait, so workers
  // constructed side by side register the types a single time.
  static const bool done = [] {
    qRegisterMetaType<reduce::CObjectParametersReduceObject>();
    qRegisterMetaType<reduce::CFOVReduceObject>();
    qRegisterMetaType<QPicture*>("QPicture *");
    qRegisterMetaType<QList<StatPair>>();
    qRegisterMetaType<QList<RoiPair>>();
    qRegisterMetaType<QList<RoiIsoPair>>();
    qor::ir::registerStringPairMetaTypes();
    qRegisterMetaType<QList<uint8_t>>("QVector<uint8_t>");
    qRegisterMetaType<QList<double>>("QVector<double>");
    qRegisterMetaType<FrameInfoItem>();
    qRegisterMetaType<QList<FrameInfoItem>>("QList<FrameInfoItem>");
    qRegisterMetaType<EUnit>();
    qRegisterMetaType<QList<EUnit>>();
    qRegisterMetaType<ETempType>();
    qRegisterMetaType<ir::EScaleMode>();
    qRegisterMetaType<ir::ELevelAndSpan>();
    qRegisterMetaType<QList<ir::EScaleMode>>();
    qRegisterMetaType<ir::EQuvoFusionMode>();
    qRegisterMetaType<QList<ir::EQuvoFusionMode>>();
    qRegisterMetaType<QList<QColor>>();
    qRegisterMetaType<QList<ir::IImageFilterPtr>>();
    qRegisterMetaType<LineProfileDataPtr>();
    qRegisterMetaType<HistogramDataPtr>();
    qRegisterMetaType<TemporalPlotDataPtr>();
    qRegisterMetaType<CDateTime>();
    qRegisterMetaType<CDuration>();
    qRegisterMetaType<NullableInt32>();
    qRegisterMetaType<CDateTime::ETimeZoneType>();
    qRegisterMetaType<GrabbedImage>();
    RegisterAlias<qulonglong>("uint64_t");
    RegisterAlias<uint>("uint32_t");
    RegisterAlias<ushort>("uint16_t");
    RegisterAlias<uchar>("uint8_t");
    RegisterAlias<qlonglong>("int64_t");
    RegisterAlias<int>("int32_t");
    RegisterAlias<short>("int16_t");
    RegisterAlias<signed char>("int8_t");
    return true;
  }();
  (void)done;
}

CDateTime::ETimeZoneType ReadZoneSetting(QSettings& settings, const char* key)
{
  // A missing key yields the default 2 and so Unknown, as does a number other than 0 and 1; a
  // value that does not convert, such as "abc", yields Utc.
  const QVariant value = settings.value(QLatin1String(key), 2);
  bool ok = false;
  const int zone = value.toInt(&ok);
  if (!ok)
    return CDateTime::Utc;
  return zone == 0 ? CDateTime::Utc : zone == 1 ? CDateTime::Local : CDateTime::Unknown;
}

QSize UnpackSize(uint64_t packed)
{
  // The width is the upper half, so 640 x 480 is 640 * 2^32 + 480, and a single atomic load cannot
  // mix two frames' dimensions. Zero, the value before anything is published, gives an invalid
  // QSize.
  if (packed == 0)
    return QSize();
  return QSize(int(packed >> 32), int(packed & 0xFFFFFFFFu));
}

} // namespace

DocumentModelWorker::DocumentModelWorker(QObject* parent)
  : QObject(parent), m_renderedPool(new ir::CImageBufferPool(3)), m_visiblePool(new ir::CImageBufferPool(3)),
    m_irPool(new ir::CImageBufferPool(3))
{
  RegisterWorkerTypes();
  // Without arguments QSettings uses the application's organisation and name, so these must be set
  // before a worker is constructed.
  QSettings settings;
  m_treatUnknownAs = ReadZoneSetting(settings, "treatUnknownTimezoneAs");
  m_displayZone = ReadZoneSetting(settings, "displayTimezone");
  m_pipeline.GetSource().SetTimezoneHandling(m_treatUnknownAs, m_displayZone);
}

DocumentModelWorker::~DocumentModelWorker()
{
  if (m_pipeline.IsOpen())
    CloseDocument();
  // A frame made ahead and never shown goes with its picture.
  if (m_aheadReport != nullptr)
    m_reportChannel->Return(std::exchange(m_aheadReport, nullptr));
  m_aheadShownImage = QImage();
  // Pictures the worker still holds go back before the pools are given up;
  // pools with pictures out at the views live on until those come back.
  m_renderedImage = QImage();
  m_visibleImage = QImage();
  m_irImage = QImage();
  m_renderedPool->Release();
  m_visiblePool->Release();
  m_irPool->Release();
  if (m_imagePair.release != nullptr)
    m_imagePair.release(m_imagePair.userData);
  m_imagePair = SImagePairHandler{};
}

// Both restores run before the body, since a body works on whatever frame the pipeline holds. The
// first answers to invoke events alone; the second excepts the deferred delete, where reading a
// frame again would be wasted on a worker about to go.
bool DocumentModelWorker::event(QEvent* event)
{
  // A temporal plot's build leaves its last sampled frame loaded while it
  // goes on; anything else the worker does finds the shown frame again.
  const int type = event ? int(event->type()) : 0;
  // A frame made ahead is shown by the next tick; any other request finds
  // the frame the views show.
  if (m_aheadReport != nullptr && ir::IsInvokeEventType(type) && type != kTypeTick && type != kTypeFrameAhead)
    TakeBackFrameAhead();
  if (m_restoreShownFrame && type != kTypePlotStep && type != QEvent::DeferredDelete)
    RestoreShownFrame();
  if (ir::RunInvokeEvent(event))
    return true;
  return QObject::event(event);
}

QSize DocumentModelWorker::GetPublishedFrameSize() const
{
  return UnpackSize(m_publishedFrameSize.load());
}

QSize DocumentModelWorker::GetPublishedImageSize() const
{
  return UnpackSize(m_publishedImageSize.load());
}

uint64_t DocumentModelWorker::GetPoolWaits() const
{
  return m_renderedPool->GetWaitCount() + m_visiblePool->GetWaitCount() + m_irPool->GetWaitCount();
}

void DocumentModelWorker::AbortImagePools()
{
  m_renderedPool->Abort();
  m_visiblePool->Abort();
  m_irPool->Abort();
}

void DocumentModelWorker::SetImagePairHandler(const SImagePairHandler& handler)
{
  // The worker calls release for the installed userData once, at replacement or in the destructor,
  // so a new handler must not share the userData of the one it replaces.
  if (m_imagePair.release != nullptr)
    m_imagePair.release(m_imagePair.userData);
  m_imagePair = handler;
}

void DocumentModelWorker::PublishCounts()
{
  // A closed document publishes 0 for both counts. The stores are separate, so another thread can
  // briefly see the new frame count beside the old visible one.
  const bool open = m_pipeline.IsOpen();
  m_publishedFrameCount.store(open ? m_pipeline.GetFrameCount() : 0);
  // The visible stream's count; without one, that of the recording's first
  // stream, which the views then show as the visible count.
  uint32_t visible = 0;
  if (open) {
    auto& source = m_pipeline.GetSource();
    if (source.GetVisibleImagerFile() != nullptr) {
      visible = source.GetVisibleFrameCount();
    } else if (const auto recording = source.GetImagerFile()) {
      if (auto* stream = recording->GetStream(0))
        visible = stream->GetFrameCount();
    }
  }
  m_publishedVisibleFrameCount.store(visible);
}

// ---- Requests: opening, closing, start-up ----

void DocumentModelWorker::Init()
{
  Post(kTypeRequest, [this] { DoInit(); });
}

void DocumentModelWorker::Open(QString path)
{
  OpenDual(std::move(path), QString());
}

void DocumentModelWorker::OpenDual(QString irPath, QString visiblePath)
{
  // The flags change on the caller's thread, ahead of the queued open, so IsLive is already false
  // when the call returns. The open recording's own auto-save, m_autoSaveOnClose, is left alone
  // here.
  m_live.store(false);
  Q_EMIT isLiveChanged();
  m_autoSaveWorkspace.store(false);
  Q_EMIT autoSaveWorkspaceChanged(false);
  Post(kTypeRequest, [this, irPath, visiblePath] { DoOpen(irPath, visiblePath); });
}

void DocumentModelWorker::OpenVisibleFile(QString path)
{
  Post(kTypeRequest, [this, path] { DoOpenVisibleFile(path); });
}

void DocumentModelWorker::ClearVisibleFile()
{
  Post(kTypeRequest, [this] { DoClearVisibleFile(); });
}

void DocumentModelWorker::Close()
{
  // The open state is tested inside the body, so an open queued earlier counts. With nothing open,
  // closed is still emitted, so that a caller waiting for it gets an answer.
  Post(kTypeRequest, [this] {
    if (m_pipeline.IsOpen() || m_container.IsOpen())
      CloseDocument();
    else
      Q_EMIT closed();
  });
}

// ---- Requests: playback, navigation, pictures ----

void DocumentModelWorker::Play(int speed)
{
  Post(kTypeRequest, [this, speed] { m_playStep = speed; });
}

void DocumentModelWorker::QueueTick()
{
  // If three ticks arrive during one long frame, each removes the one waiting and a single
  // ProcessFrame follows, so a slow worker skips ticks instead of piling them up.
  Post(kTypeTick, [this] { ProcessFrame(true); });
}

void DocumentModelWorker::Step(int n)
{
  if (n != 1 && n != -1)
    return;
  Post(kTypeRequest, [this, n] { DoStep(n); });
}

void DocumentModelWorker::JumpTo(unsigned int frame)
{
  // The jumps share one event type, so dragging a slider from 10 to 500 leaves just the latest
  // target waiting, and JumpToLast displaces a pending JumpTo.
  Post(kTypeJump, [this, frame] { DoJump(0, frame); });
}

void DocumentModelWorker::JumpToFirst()
{
  Post(kTypeJump, [this] { DoJump(1, 0); });
}

void DocumentModelWorker::JumpToLast()
{
  Post(kTypeJump, [this] { DoJump(2, 0); });
}

void DocumentModelWorker::JumpToTime(CDateTime time)
{
  Post(kTypeJump, [this, time] { DoJumpToTime(time); });
}

void DocumentModelWorker::SetBounds(unsigned int start, unsigned int end, bool loop)
{
  // Bounds given as 90, 10 reach the body as 10, 90. Bounds by time use the same event type, so
  // the later call of either kind replaces one still waiting.
  if (start > end)
    std::swap(start, end);
  Post(kTypeBounds, [this, start, end, loop] { DoSetBounds(start, end, loop); });
}

void DocumentModelWorker::SetBoundsByTime(CDateTime start, CDateTime end, bool loop)
{
  if (start > end)
    std::swap(start, end);
  Post(kTypeBounds, [this, start, end, loop] { DoSetBoundsByTime(start, end, loop); });
}

void DocumentModelWorker::SetActivePreset(int preset)
{
  Post(kTypeRequest, [this, preset] { DoSetActivePreset(preset); });
}

void DocumentModelWorker::SetDiscardIncompleteSuperframes(bool discard)
{
  Post(kTypeRequest, [this, discard] { DoSetDiscardIncompleteSuperframes(discard); });
}

void DocumentModelWorker::SetOkToDiscardFirstAndLastSuperframe(bool ok)
{
  Post(kTypeRequest, [this, ok] { m_pipeline.GetSource().SetOkToDiscardFirstAndLastSuperframe(ok); });
}

void DocumentModelWorker::SetCursor(int x, int y)
{
  Post(kTypeRequest, [this, x, y] { DoSetCursor(x, y); });
}

void DocumentModelWorker::SyncTokenIn(unsigned long long token)
{
  // Events of equal priority run in posting order, so the token's return tells the caller that the
  // requests posted before it have run or been replaced. Further steps those requests posted
  // themselves may still be waiting.
  Post(kTypeRequest, [this, token] { Q_EMIT syncTokenOut(qulonglong(token)); });
}

void DocumentModelWorker::GrabImage()
{
  Post(kTypeRequest, [this] { DoGrabImage(); });
}

void DocumentModelWorker::setWantIR(bool want)
{
  // The first argument picks the picture: false the infrared one, true the visible one.
  Post(kTypeRequest, [this, want] { DoSetWant(false, want); });
}

void DocumentModelWorker::setWantVisible(bool want)
{
  Post(kTypeRequest, [this, want] { DoSetWant(true, want); });
}

void DocumentModelWorker::QueueUpdateAlignmentPreview()
{
  Post(kTypeAlignmentPreview, [this] { UpdateAlignmentPreview(); });
}

void DocumentModelWorker::setTimezoneHandling(CDateTime::ETimeZoneType treatUnknownAs,
                                              CDateTime::ETimeZoneType displayZone)
{
  Post(kTypeRequest, [this, treatUnknownAs, displayZone] { DoSetTimezoneHandling(treatUnknownAs, displayZone); });
}

// ---- Slots of the movie encoder ----

void DocumentModelWorker::exportExit(int exitcode, QProcess::ExitStatus exitStatus)
{
  // valueToKey returns null for a value the enumeration lacks; the log line then shows an empty
  // text.
  const char* status = QMetaEnum::fromType<QProcess::ExitStatus>().valueToKey(int(exitStatus));
  qDebug().noquote() << QStringLiteral("Movie Export >> QProcess::finished(%1,%2)")
                            .arg(exitcode)
                            .arg(QLatin1String(status ? status : ""));
}

void DocumentModelWorker::exportError(QProcess::ProcessError error)
{
  const char* name = QMetaEnum::fromType<QProcess::ProcessError>().valueToKey(int(error));
  qDebug().noquote() << QStringLiteral("Movie Export >> QProcess::errorOccurred(%1)")
                            .arg(QLatin1String(name ? name : ""));
}

// ---- The end of a document's thread ----

bool EndDocumentWorkerThread(DocumentModelWorker* worker, QThread& thread, int deadlineMs)
{
  // This precedes quit, which takes effect once the running event returns: a body blocked on a
  // pool buffer or deep in an export could otherwise use up the deadline. A worker passed here
  // must still exist.
  if (worker != nullptr) {
    worker->StopExport();
    worker->AbortImagePools();
  }
  thread.quit();
  // The caller must be on another thread, as a thread cannot wait for itself. After false the
  // thread still runs, so its QThread must not be destroyed yet.
  if (thread.wait(QDeadlineTimer(deadlineMs)))
    return true;
  LogLine(QStringLiteral("The document worker's thread did not end within %1 ms.").arg(deadlineMs).toUtf8().constData());
  return false;
}
