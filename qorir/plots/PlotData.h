#pragma once

// The records one plot shares between its plot model on the interface
// thread and the document worker (or workers) that fill it: a line profile,
// a histogram and a temporal plot. Each is a plain struct with its own
// mutex, always held through its ...Ptr (a QSharedPointer; the names the
// signals and slots use). Producers fill the lists under the mutex and
// announce the record with a queued signal; the plot models copy the lists
// out under the same mutex. The settings fields that only the worker reads
// (profile type and statistic, histogram classes and range) are written by
// the worker's settings requests, under the mutex as well.
//
// The enumerations keep the numbers the plot views, the stored plot modules
// and the profile kernels use: a value read back must mean the same
// statistic.

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSharedPointer>

#include <cstdint>
#include <memory>

struct TemporalPlotFuncContext;

namespace qor::reduce {
struct SRoi;
}

// The direction of a thick profile (the line profile of an area ROI): one
// point per image column or per image row.
enum class EThickProfileType : int32_t
{
  Horizontal = 0,
  Vertical = 1,
};

// The statistic of the ROI pixels of one column or row of a thick profile.
enum class EThickProfileStat : int32_t
{
  Min = 0,
  Max = 1,
  Mean = 2,
  Sum = 3,
  StdDev = 4,
};

// The ROI statistic a temporal plot samples; any other value samples the
// mean.
enum class ETemporalPlotStat : int32_t
{
  Min = 0,
  Max = 1,
  Mean = 2,
  Sum = 3,
};

// One plotted line profile of one ROI of the current frame.
struct LineProfileData
{
  mutable QMutex mutex;
  std::shared_ptr<qor::reduce::SRoi> roi;
  // One value per profile point (a line pixel, or a column or row of a
  // thick profile), in the document's display unit.
  QList<float> values;
  // The position of each value: 1, 2, 3 ... without a spatial calibration,
  // else the distance in centimetres from the start of the profile.
  QList<float> length;
  bool lengthValid = false;
  EThickProfileType thickProfileType = EThickProfileType::Horizontal;
  EThickProfileStat thickProfileStat = EThickProfileStat::Mean;
};

// One plotted histogram of the pixels of one ROI of the current frame.
struct HistogramData
{
  mutable QMutex mutex;
  std::shared_ptr<qor::reduce::SRoi> roi;
  uint16_t numClasses = 0;
  // The centre value of each class.
  QList<float> values;
  QList<quint32> counts;
  // The classes divide [rangeMin, rangeMax]; otherwise the ROI's own
  // minimum to maximum in the frame.
  bool useRange = false;
  double rangeMin = 0.0;
  double rangeMax = 0.0;
};

// One curve of a temporal plot: a statistic of one ROI, or the result of one
// measurement function, one sample per frame.
struct TemporalPlotData
{
  mutable QMutex mutex;
  // The sampled ROI; empty for a function curve. Set by the creator only.
  std::shared_ptr<qor::reduce::SRoi> roi;
  ETemporalPlotStat stat = ETemporalPlotStat::Mean;
  // The function's context; empty for a ROI curve. Replaced only under the
  // mutex (a rebuild of the function), and a build works on the context it
  // started with.
  std::shared_ptr<TemporalPlotFuncContext> funcContext;
  // The three lists grow together: one sample is one value, one time and
  // one frame number at the same index.
  QList<float> values;
  // 100-ns ticks after baseTime; the first sample has 0.
  QList<int64_t> times;
  // The frame number of each sample; for a function over several documents
  // the running sample counter.
  QList<uint64_t> frameNumbers;
  // The first sample's time: its FILETIME ticks and the kind, zone and UTC
  // offset of that time.
  int64_t baseTime = 0;
  int32_t baseTimeKind = 0;
  int32_t baseTimeZone = 2;
  int32_t baseTimeOffset = 0;
  bool baseTimeOffsetValid = false;
  // A function curve over several documents that are all files.
  bool multiFile = false;
  // A build runs; the producer clears it at the end, the interface thread
  // clears it to cancel (the producer stops at its next step).
  bool building = false;
  // Bumped by every cancel from the interface thread, so that a build
  // request that was still queued when it was cancelled does not start.
  uint64_t cancels = 0;
  // Bumped every time the three lists are emptied, so that a reader that
  // copies new samples only can tell a refilled list from a grown one.
  uint64_t generation = 0;

  // Empties the three lists (under the caller's lock).
  void ClearSamples()
  {
    values.clear();
    times.clear();
    frameNumbers.clear();
    ++generation;
  }
};

using LineProfileDataPtr = QSharedPointer<LineProfileData>;
using HistogramDataPtr = QSharedPointer<HistogramData>;
using TemporalPlotDataPtr = QSharedPointer<TemporalPlotData>;

Q_DECLARE_METATYPE(LineProfileDataPtr)
Q_DECLARE_METATYPE(HistogramDataPtr)
Q_DECLARE_METATYPE(TemporalPlotDataPtr)
