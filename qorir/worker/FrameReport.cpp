#include "qorir/worker/FrameReport.h"

#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/InvokeEvent.h"

#include <QCoreApplication>

#include <array>

namespace qor::ir {

namespace {

// The posted event of a report. Its memory comes from a small free list, so
// that a frame's hand-off allocates nothing once playback runs; the report
// goes back to its channel when the event is destroyed, delivered or not.
class CFrameReportEvent final : public QEvent
{
public:
  CFrameReportEvent(std::shared_ptr<CFrameReportChannel> channel, CFrameReport* report)
      : QEvent(QEvent::Type(CFrameReportChannel::kEventType)), m_channel(std::move(channel)), m_report(report)
  {
  }
  ~CFrameReportEvent() override
  {
    if (m_report != nullptr)
      m_channel->Return(m_report);
  }

  CFrameReport* Report() const { return m_report; }

  static void* operator new(std::size_t size);
  static void operator delete(void* pointer, std::size_t size);

private:
  std::shared_ptr<CFrameReportChannel> m_channel;
  CFrameReport* m_report;
};

struct SEventBlocks
{
  std::mutex mutex;
  std::array<void*, 32> free{};
  std::size_t count = 0;
};

SEventBlocks& EventBlocks()
{
  // Never destroyed: events may be deleted while the program ends.
  static auto* blocks = new SEventBlocks();
  return *blocks;
}

void* CFrameReportEvent::operator new(std::size_t size)
{
  if (size == sizeof(CFrameReportEvent)) {
    SEventBlocks& blocks = EventBlocks();
    std::lock_guard lock(blocks.mutex);
    if (blocks.count != 0)
      return blocks.free[--blocks.count];
  }
  return ::operator new(size);
}

void CFrameReportEvent::operator delete(void* pointer, std::size_t size)
{
  if (pointer == nullptr)
    return;
  if (size == sizeof(CFrameReportEvent)) {
    SEventBlocks& blocks = EventBlocks();
    std::lock_guard lock(blocks.mutex);
    if (blocks.count < blocks.free.size()) {
      blocks.free[blocks.count++] = pointer;
      return;
    }
  }
  ::operator delete(pointer);
}

template <class T>
bool ListUnshared(const QList<T>& list)
{
  return list.isDetached() || list.capacity() == 0;
}

// Empties the list, keeping its buffer when no one else holds it (clearing
// a shared list would make a new buffer).
template <class T>
void EmptyList(QList<T>& list)
{
  if (list.isDetached())
    list.clear();
  else
    list = QList<T>();
}

} // namespace

// ---- The report ----

CFrameReport::CFrameReport()
{
  m_entries.reserve(32);
  m_ticks.reserve(4);
}

void CFrameReport::FrameTime(const CDateTime& value)
{
  const auto slot = uint32_t(m_times.Used());
  m_times.Next() = value;
  Add(EKind::FrameTime, 0.0, 0.0, slot);
}

void CFrameReport::Image(EKind kind, const QImage& image)
{
  const auto slot = uint32_t(m_images.Used());
  m_images.Next() = image;
  Add(kind, 0.0, 0.0, slot);
}

void CFrameReport::LineProfile(const LineProfileDataPtr& data)
{
  const auto slot = uint32_t(m_profiles.Used());
  m_profiles.Next() = data;
  Add(EKind::LineProfile, 0.0, 0.0, slot);
}

void CFrameReport::Histogram(const HistogramDataPtr& data)
{
  const auto slot = uint32_t(m_histograms.Used());
  m_histograms.Next() = data;
  Add(EKind::Histogram, 0.0, 0.0, slot);
}

QList<StatPair>& CFrameReport::Stats()
{
  const auto slot = uint32_t(m_stats.Used());
  QList<StatPair>& list = m_stats.Next();
  EmptyList(list);
  Add(EKind::Stats, 0.0, 0.0, slot);
  return list;
}

void CFrameReport::ObjectParameters(const reduce::CObjectParametersReduceObject& parameters)
{
  const auto slot = uint32_t(m_parameters.Used());
  m_parameters.Next() = parameters;
  Add(EKind::ObjectParameters, 0.0, 0.0, slot);
}

SReportFrameInfo& CFrameReport::FrameInfo()
{
  const auto slot = uint32_t(m_frameInfo.Used());
  Add(EKind::FrameInfo, 0.0, 0.0, slot);
  return m_frameInfo.Next();
}

SReportScale& CFrameReport::Scale()
{
  const auto slot = uint32_t(m_scale.Used());
  Add(EKind::Scale, 0.0, 0.0, slot);
  return m_scale.Next();
}

SReportScaleHistogram& CFrameReport::ScaleHistogram()
{
  const auto slot = uint32_t(m_scaleHistogram.Used());
  Add(EKind::ScaleHistogram, 0.0, 0.0, slot);
  return m_scaleHistogram.Next();
}

void CFrameReport::Tick(uint64_t value)
{
  const auto slot = uint32_t(m_ticks.size());
  m_ticks.push_back(value);
  Add(EKind::Tick, 0.0, 0.0, slot);
}

void CFrameReport::Replay(DocumentModelWorker& worker)
{
  for (const SEntry& e : m_entries) {
    switch (e.kind) {
    case EKind::FrameNumber: Q_EMIT worker.frameNumberChanged(uint32_t(e.a)); break;
    case EKind::FrameTime: Q_EMIT worker.frameTimeChanged(m_times[e.slot]); break;
    case EKind::ImageSize: Q_EMIT worker.imageSizeChanged(int(e.a), int(e.b)); break;
    case EKind::RenderedImage: Q_EMIT worker.renderedImage(m_images[e.slot]); break;
    case EKind::VisibleImage: Q_EMIT worker.visibleImage(m_images[e.slot]); break;
    case EKind::IrImage: Q_EMIT worker.irImage(m_images[e.slot]); break;
    case EKind::LineProfile: Q_EMIT worker.lineProfileUpdated(m_profiles[e.slot]); break;
    case EKind::Histogram: Q_EMIT worker.histogramUpdated(m_histograms[e.slot]); break;
    case EKind::PlotsUpdated: Q_EMIT worker.plotsUpdated(); break;
    case EKind::ImageRange: Q_EMIT worker.imageRangeUpdated(e.a, e.b); break;
    case EKind::Stats: Q_EMIT worker.statsUpdated(m_stats[e.slot]); break;
    case EKind::ObjectParameters: Q_EMIT worker.updateImageObjectParameters(m_parameters[e.slot]); break;
    case EKind::InitLevelAndSpan: Q_EMIT worker.initLevelAndSpan(e.a, e.b); break;
    case EKind::LevelAndSpan: Q_EMIT worker.levelAndSpanUpdated(e.a, e.b); break;
    case EKind::FrameInfo: {
      const SReportFrameInfo& info = m_frameInfo[e.slot];
      Q_EMIT worker.updateFrameInfo(info.rows, info.frameNumber, info.timestamp, info.preset);
      break;
    }
    case EKind::CursorValue: Q_EMIT worker.cursorValueChanged(e.a); break;
    case EKind::Scale: {
      const SReportScale& s = m_scale[e.slot];
      Q_EMIT worker.scaleUpdated(s.scale, s.status, s.counts);
      break;
    }
    case EKind::ScaleHistogram: {
      const SReportScaleHistogram& h = m_scaleHistogram[e.slot];
      Q_EMIT worker.scaleHistogramUpdated(h.values, h.counts, h.colours);
      break;
    }
    case EKind::FilterStatus: Q_EMIT worker.filterStatusChanged(int(e.a)); break;
    case EKind::Tick: Q_EMIT worker.tickChanged(qulonglong(m_ticks[e.slot])); break;
    }
  }
}

void CFrameReport::Reset()
{
  m_entries.clear();
  m_ticks.clear();
  m_times.Reset();
  // Pictures and shared records go now: a picture's buffer back to its pool.
  for (std::size_t i = 0; i < m_images.Used(); ++i)
    m_images[i] = QImage();
  m_images.Reset();
  for (std::size_t i = 0; i < m_profiles.Used(); ++i)
    m_profiles[i].reset();
  m_profiles.Reset();
  for (std::size_t i = 0; i < m_histograms.Used(); ++i)
    m_histograms[i].reset();
  m_histograms.Reset();
  // The ROIs are not kept alive by a report waiting for its next frame.
  for (std::size_t i = 0; i < m_stats.Used(); ++i)
    EmptyList(m_stats[i]);
  m_stats.Reset();
  m_parameters.Reset();
  // The rows are the worker's list: released, so that it can write into it
  // again without copying it.
  for (std::size_t i = 0; i < m_frameInfo.Used(); ++i)
    m_frameInfo[i].rows = QList<FrameInfoItem>();
  m_frameInfo.Reset();
  m_scale.Reset();
  m_scaleHistogram.Reset();
}

bool CFrameReport::IsUnshared() const
{
  auto& self = const_cast<CFrameReport&>(*this);
  for (const SReportScale& s : self.m_scale.Items()) {
    if (!ListUnshared(s.scale) || !ListUnshared(s.status) || !ListUnshared(s.counts))
      return false;
  }
  for (const SReportScaleHistogram& h : self.m_scaleHistogram.Items()) {
    if (!ListUnshared(h.values) || !ListUnshared(h.counts) || !ListUnshared(h.colours))
      return false;
  }
  for (const QList<StatPair>& list : self.m_stats.Items()) {
    if (!ListUnshared(list))
      return false;
  }
  return true;
}

// ---- The channel ----

bool CFrameReportChannel::IsOpen() const
{
  std::lock_guard lock(m_mutex);
  return m_relay != nullptr;
}

CFrameReport* CFrameReportChannel::Take()
{
  std::lock_guard lock(m_mutex);
  auto chosen = m_free.end();
  for (auto it = m_free.begin(); it != m_free.end(); ++it) {
    if ((*it)->IsUnshared()) {
      chosen = it;
      break;
    }
  }
  // A receiver keeps the last frame's lists until the next arrive: a second
  // report (a few, with frames in flight) lets each frame write lists no
  // one holds. Beyond those, a held list is copied.
  constexpr std::size_t kFewReports = 4;
  if (chosen == m_free.end() && !m_free.empty() && m_reports.size() >= kFewReports)
    chosen = m_free.begin();
  if (chosen != m_free.end()) {
    CFrameReport* report = *chosen;
    m_free.erase(chosen);
    report->m_free = false;
    return report;
  }
  m_reports.push_back(std::make_unique<CFrameReport>());
  m_free.reserve(m_reports.size());
  return m_reports.back().get();
}

bool CFrameReportChannel::Post(const std::shared_ptr<CFrameReportChannel>& self, CFrameReport* report)
{
  std::lock_guard lock(m_mutex);
  if (m_relay == nullptr)
    return false;
  // The sanitizer does not see Qt's queue: the report is handed over as a
  // request event is.
  BeginMakingInvokeEvent();
  auto* event = new CFrameReportEvent(self, report);
  HandOverInvokeEvent(event);
  QCoreApplication::postEvent(m_relay, event, Qt::NormalEventPriority);
  return true;
}

void CFrameReportChannel::Return(CFrameReport* report)
{
  {
    std::lock_guard lock(m_mutex);
    if (report->m_free)
      return;
  }
  // Reset outside the lock: it releases pictures, whose pools take locks
  // of their own. The report is nobody else's until it is in the list.
  report->Reset();
  std::lock_guard lock(m_mutex);
  report->m_free = true;
  m_free.push_back(report);
}

std::size_t CFrameReportChannel::FreeCount() const
{
  std::lock_guard lock(m_mutex);
  return m_free.size();
}

std::size_t CFrameReportChannel::ReportCount() const
{
  std::lock_guard lock(m_mutex);
  return m_reports.size();
}

void CFrameReportChannel::Close()
{
  std::lock_guard lock(m_mutex);
  m_relay = nullptr;
}

// ---- The relay ----

CFrameReportRelay::CFrameReportRelay(DocumentModelWorker* worker, QObject* parent)
    : QObject(parent), m_worker(worker), m_channel(std::make_shared<CFrameReportChannel>())
{
  std::lock_guard lock(m_channel->m_mutex);
  m_channel->m_relay = this;
}

CFrameReportRelay::~CFrameReportRelay()
{
  // No post reaches this object from now on; the events already queued are
  // destroyed with it, each handing its report back.
  m_channel->Close();
  QCoreApplication::removePostedEvents(this, CFrameReportChannel::kEventType);
}

bool CFrameReportRelay::event(QEvent* event)
{
  if (event->type() != QEvent::Type(CFrameReportChannel::kEventType))
    return QObject::event(event);
  auto* reportEvent = dynamic_cast<CFrameReportEvent*>(event);
  CFrameReport* report = reportEvent != nullptr ? reportEvent->Report() : nullptr;
  if (report == nullptr)
    return QObject::event(event);
  TakeOverInvokeEvent(event);
  if (m_worker != nullptr)
    report->Replay(*m_worker);
  return true;
}

} // namespace qor::ir
