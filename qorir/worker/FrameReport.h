#pragma once

// A frame's reports in one hand-off. While the worker publishes a frame it
// records every report of that frame (the picture, the texts, the scale's
// lists, ...) into a report instead of posting each as a queued signal; the
// finished report travels to the interface thread as one posted event,
// where the relay emits the worker's signals in the order the worker made
// them, so that every receiver there gets the same calls in the same order
// as before, now from one wake-up. Reports of several frames in flight
// arrive one after another in the order they were posted (the thread's
// event queue), each whole: nothing is merged or dropped.
//
// The reports are kept by the channel and used again: a report's lists keep
// their buffers, and the one taken for a frame is one whose lists no
// receiver still holds, so that a frame whose lists keep their shape
// writes into them in place. The events themselves come from a small free
// list of their own.
//
// Threads: the worker records and posts (its thread); the relay replays
// and returns the reports (the thread it lives on). The relay must be
// destroyed before its worker (a document does so first); once it is gone,
// the worker emits its signals directly again, and reports still in the
// queue are dropped with the relay's events (their pictures go back to the
// pools).

#include "core/base/DateTime.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "qorir/plots/PlotData.h"
#include "qorir/worker/WorkerTypes.h"

#include <QEvent>
#include <QImage>
#include <QList>
#include <QObject>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class DocumentModelWorker;

namespace qor::ir {

class CFrameReportChannel;

// Storage that keeps its elements (and their buffers) between frames: a
// report takes the next element and leaves what it held to be overwritten.
template <class T>
class TReportSlots
{
public:
  T& Next()
  {
    if (m_used == m_items.size())
      m_items.emplace_back();
    return m_items[m_used++];
  }
  T& operator[](std::size_t index) { return m_items[index]; }
  std::size_t Used() const { return m_used; }
  std::size_t Size() const { return m_items.size(); }
  void Reset() { m_used = 0; }
  // Every element, used or not.
  std::vector<T>& Items() { return m_items; }

private:
  std::vector<T> m_items;
  std::size_t m_used = 0;
};

struct SReportFrameInfo
{
  QList<FrameInfoItem> rows;
  uint64_t frameNumber = 0;
  uint64_t timestamp = 0;
  uint8_t preset = 0;
};

struct SReportScale
{
  QList<double> scale;
  QList<uint8_t> status;
  QList<uint32_t> counts;
};

struct SReportScaleHistogram
{
  QList<float> values;
  QList<uint32_t> counts;
  QList<uint8_t> colours;
};

class CFrameReport
{
public:
  enum class EKind : uint8_t
  {
    FrameNumber,
    FrameTime,
    ImageSize,
    RenderedImage,
    VisibleImage,
    IrImage,
    LineProfile,
    Histogram,
    PlotsUpdated,
    ImageRange,
    Stats,
    ObjectParameters,
    InitLevelAndSpan,
    LevelAndSpan,
    FrameInfo,
    CursorValue,
    Scale,
    ScaleHistogram,
    FilterStatus,
    Tick,
  };

  CFrameReport();

  // ---- Recording (the worker's thread) ----
  void FrameNumber(uint32_t value) { Add(EKind::FrameNumber, double(value)); }
  void FrameTime(const CDateTime& value);
  void ImageSize(int width, int height) { Add(EKind::ImageSize, double(width), double(height)); }
  void RenderedImage(const QImage& image) { Image(EKind::RenderedImage, image); }
  void VisibleImage(const QImage& image) { Image(EKind::VisibleImage, image); }
  void IrImage(const QImage& image) { Image(EKind::IrImage, image); }
  void LineProfile(const LineProfileDataPtr& data);
  void Histogram(const HistogramDataPtr& data);
  void PlotsUpdated() { Add(EKind::PlotsUpdated); }
  void ImageRange(double min, double max) { Add(EKind::ImageRange, min, max); }
  // The list to fill for statsUpdated, empty.
  QList<StatPair>& Stats();
  void ObjectParameters(const reduce::CObjectParametersReduceObject& parameters);
  void LevelAndSpan(bool init, double min, double max)
  {
    Add(init ? EKind::InitLevelAndSpan : EKind::LevelAndSpan, min, max);
  }
  // The record to fill for updateFrameInfo.
  SReportFrameInfo& FrameInfo();
  void CursorValue(double value) { Add(EKind::CursorValue, value); }
  // The lists to fill for scaleUpdated and scaleHistogramUpdated; they keep
  // what the last frame of this report wrote.
  SReportScale& Scale();
  SReportScaleHistogram& ScaleHistogram();
  void FilterStatus(int value) { Add(EKind::FilterStatus, double(value)); }
  void Tick(uint64_t value);

  bool IsEmpty() const { return m_entries.empty(); }
  std::size_t EntryCount() const { return m_entries.size(); }

  // ---- Delivery ----
  // Emits the worker's signals in the order recorded (any thread: the
  // receivers' connections decide where each call runs).
  void Replay(DocumentModelWorker& worker);
  // Drops what the frame recorded (pictures and shared records released),
  // keeping the buffers.
  void Reset();
  // Whether no receiver still holds one of this report's lists, so that a
  // frame can write them in place.
  bool IsUnshared() const;

private:
  friend class CFrameReportChannel;
  // In the channel's free list (guarded by the channel's lock).
  bool m_free = false;

  struct SEntry
  {
    EKind kind;
    uint32_t slot = 0;
    double a = 0.0;
    double b = 0.0;
  };
  void Add(EKind kind, double a = 0.0, double b = 0.0, uint32_t slot = 0) { m_entries.push_back({kind, slot, a, b}); }
  void Image(EKind kind, const QImage& image);

  std::vector<SEntry> m_entries;
  std::vector<uint64_t> m_ticks;
  TReportSlots<CDateTime> m_times;
  TReportSlots<QImage> m_images;
  TReportSlots<LineProfileDataPtr> m_profiles;
  TReportSlots<HistogramDataPtr> m_histograms;
  TReportSlots<QList<StatPair>> m_stats;
  TReportSlots<reduce::CObjectParametersReduceObject> m_parameters;
  TReportSlots<SReportFrameInfo> m_frameInfo;
  TReportSlots<SReportScale> m_scale;
  TReportSlots<SReportScaleHistogram> m_scaleHistogram;
};

// The relay: a QObject on the interface thread that replays the reports
// posted to it through its channel.
class CFrameReportRelay : public QObject
{
public:
  explicit CFrameReportRelay(DocumentModelWorker* worker, QObject* parent = nullptr);
  ~CFrameReportRelay() override;

  const std::shared_ptr<CFrameReportChannel>& Channel() const { return m_channel; }
  bool event(QEvent* event) override;

private:
  DocumentModelWorker* m_worker;
  std::shared_ptr<CFrameReportChannel> m_channel;
};

// What the worker and its relay share: the relay while it lives and the
// reports.
class CFrameReportChannel
{
public:
  // The event type of a report.
  static constexpr int kEventType = QEvent::User + 831;

  CFrameReportChannel() = default;
  CFrameReportChannel(const CFrameReportChannel&) = delete;
  CFrameReportChannel& operator=(const CFrameReportChannel&) = delete;

  // Whether the relay still lives (any thread; a hint: Post decides).
  bool IsOpen() const;
  // A report to record a frame into: a free one whose lists nobody holds,
  // else a new one while there are few, else any free one.
  CFrameReport* Take();
  // Posts the report to the relay as one event; false (the report still
  // the caller's) when the relay is gone.
  bool Post(const std::shared_ptr<CFrameReportChannel>& self, CFrameReport* report);
  // A report back from delivery, or one the worker did not post. A report
  // that is already free stays free once (it is never handed out twice).
  void Return(CFrameReport* report);
  // How many reports exist and how many are free (tests).
  std::size_t ReportCount() const;
  std::size_t FreeCount() const;

private:
  friend class CFrameReportRelay;
  void Close();

  mutable std::mutex m_mutex;
  QObject* m_relay = nullptr;
  std::vector<std::unique_ptr<CFrameReport>> m_reports;
  std::vector<CFrameReport*> m_free;
};

} // namespace qor::ir
