// Line profiles, histograms and temporal plots, and the per-frame plot and
// statistics reports.
//
// Profiles and histograms describe the frame the document shows: every
// listed record is computed again for each processed frame, the records of a
// ROI after a change of that ROI, one record after a change of its settings.
// Temporal plots of a file are filled by builds only: a build walks the
// frames between the play bounds one frame per request, so that the
// worker's other requests run between its steps, and the frame the views
// show is read again after every step. A function over several documents
// steps the workers of all of them in sync. A live document's plots get one
// sample per frame instead.
//
// Every record is written under its own mutex, and the worker emits the
// record's report while it holds it (receivers are queued and take the
// mutex themselves).

#include "qorir/worker/DocumentModelWorker.h"

#include "qorir/plots/TemporalPlotFuncContext.h"

#include "core/kernels/plot/Histogram.h"
#include "core/kernels/plot/LineProfile.h"
#include "core/kernels/plot/ThickProfile.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/roi/RoiList.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

using namespace qor;

namespace {

constexpr uint32_t kNoStepLimit = 0xFFFFFFFFu;

// Element types the profile and histogram kernels serve.
bool HasPlotKernel(EElementType type)
{
  const auto code = int32_t(type);
  return code >= 0 && code <= 9 && code != int32_t(EElementType::UInt64);
}

// The mask of a ROI over a frame of width x height: null and true for the
// whole-image ROI (every pixel counts); false when the ROI has no mask yet or
// one of another size (its mask is rebuilt with the next geometry update).
bool MaskOver(const reduce::SRoi& roi, uint32_t width, uint32_t height, const uint8_t*& mask, uint32_t& stride)
{
  mask = nullptr;
  stride = 0;
  if (roi.type == reduce::ERoiType::Image)
    return true;
  if (!roi.HasMask() || roi.maskWidth < width || roi.maskHeight < height || roi.maskStride < width)
    return false;
  mask = roi.mask.get();
  stride = roi.maskStride;
  return true;
}

// The ROI's own re-converted values, usable when every index lies inside the
// frame and each has its value.
bool OwnValuesUsable(const reduce::SRoi& roi, uint32_t width, uint32_t height)
{
  if (!roi.hasOwnPixelValues || roi.pixelValues.size() != roi.pixelIndices.size() || width == 0 ||
      roi.pixelIndices.size() > UINT32_MAX)
    return false;
  const uint64_t pixels = uint64_t(width) * height;
  return std::all_of(roi.pixelIndices.begin(), roi.pixelIndices.end(), [&](uint32_t i) { return i < pixels; });
}

void CopyInto(QList<float>& out, const std::vector<float>& in)
{
  out.resize(qsizetype(in.size()));
  std::copy(in.begin(), in.end(), out.begin());
}

double RoiStatistic(const reduce::SRoi& roi, ETemporalPlotStat stat)
{
  switch (stat) {
  case ETemporalPlotStat::Min:
    return roi.stats.minValue;
  case ETemporalPlotStat::Max:
    return roi.stats.maxValue;
  case ETemporalPlotStat::Sum:
    return roi.stats.sum;
  case ETemporalPlotStat::Mean:
  default:
    return roi.stats.mean;
  }
}

float ResultValue(const ir::MeasFuncValue& value)
{
  if (value.kind == ir::MeasFuncValue::KindNumber)
    return float(value.number);
  if (value.kind == ir::MeasFuncValue::KindBoolean)
    return value.boolean != 0 ? 1.0f : 0.0f;
  return 0.0f;
}

// Appends the time of a sample: the first one sets the base time.
void AppendTime(TemporalPlotData& data, const CDateTime& time, const CDateTime& base)
{
  if (data.times.isEmpty()) {
    data.baseTime = base.ToFileTime();
    data.baseTimeKind = int32_t(base.GetType());
    data.baseTimeZone = int32_t(base.GetTimeZone());
    const std::optional<int32_t> offset = base.GetUtcOffset();
    data.baseTimeOffset = offset.value_or(0);
    data.baseTimeOffsetValid = offset.has_value();
    data.times.append(0);
    return;
  }
  data.times.append(time.ToFileTime() - data.baseTime);
}

// Relative times are elapsed times held in IRIG form: zero is day 1, 00:00.
CDateTime RelativeTime(int64_t microseconds)
{
  return CDateTime(microseconds, CDateTime::Unknown);
}

CDateTime Later(const CDateTime& a, const CDateTime& b)
{
  return a < b ? b : a;
}

} // namespace

// A build of one document: its plots and the function contexts they started
// with (null for ROI plots).
struct DocumentModelWorker::STemporalBuild
{
  QList<TemporalPlotDataPtr> plots;
  std::vector<std::shared_ptr<TemporalPlotFuncContext>> contexts;
};

// A build of function plots over several documents, shared by their workers.
// The synchronisation state lives in the contexts, under each plot's mutex;
// the last plot's context decides when a phase is complete.
struct DocumentModelWorker::SMultiBuild
{
  QList<TemporalPlotDataPtr> plots;
  std::vector<std::shared_ptr<TemporalPlotFuncContext>> contexts;

  TemporalPlotData& LastPlot() const { return *plots.constLast(); }
  TemporalPlotFuncContext& Last() const { return *contexts.back(); }
  TemporalPlotFuncContext& First() const { return *contexts.front(); }
};

// ---- Line profiles and histograms ----

void DocumentModelWorker::AddLineProfileData(LineProfileDataPtr data)
{
  Post(kTypeRequest, [this, data] {
    if (!data)
      return;
    if (!m_lineProfiles.contains(data))
      m_lineProfiles.append(data);
    UpdateLineProfile(data);
  });
}

void DocumentModelWorker::RemoveLineProfileData(LineProfileDataPtr data)
{
  Post(kTypeRequest, [this, data] { m_lineProfiles.removeAll(data); });
}

void DocumentModelWorker::SetLineProfileSettings(LineProfileDataPtr data, EThickProfileType type,
                                                 EThickProfileStat stat)
{
  Post(kTypeRequest, [this, data, type, stat] {
    if (!data)
      return;
    {
      QMutexLocker lock(&data->mutex);
      data->thickProfileType = type;
      data->thickProfileStat = stat;
    }
    UpdateLineProfile(data);
  });
}

void DocumentModelWorker::AddHistogramData(HistogramDataPtr data)
{
  Post(kTypeRequest, [this, data] {
    if (!data)
      return;
    if (!m_histograms.contains(data))
      m_histograms.append(data);
    UpdateHistogram(data);
  });
}

void DocumentModelWorker::RemoveHistogramData(HistogramDataPtr data)
{
  Post(kTypeRequest, [this, data] { m_histograms.removeAll(data); });
}

void DocumentModelWorker::SetHistogramSettings(HistogramDataPtr data, unsigned short numClasses, bool useRange,
                                               double rangeMin, double rangeMax)
{
  Post(kTypeRequest, [this, data, numClasses, useRange, rangeMin, rangeMax] {
    // No class can hold a pixel when there are none.
    if (!data || numClasses == 0)
      return;
    {
      QMutexLocker lock(&data->mutex);
      data->numClasses = numClasses;
      data->useRange = useRange;
      data->rangeMin = rangeMin;
      data->rangeMax = rangeMax;
    }
    UpdateHistogram(data);
  });
}

// What every profile and histogram of one frame reads: the value image,
// the ROI list and the spatial calibration.
struct DocumentModelWorker::SPlotFrame
{
  const reduce::CRoiList* rois = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  TypedImageView image;
  // The value image can be handed to the image forms of the kernels.
  bool imageUsable = false;
  bool frameLoaded = false;
  bool lengthValid = false;
  double ihfov = 0.0;
  double ivfov = 0.0;
  // The object distance in centimetres.
  double distance = 0.0;
};

DocumentModelWorker::SPlotFrame DocumentModelWorker::PlotFrame()
{
  SPlotFrame frame;
  frame.rois = &m_pipeline.GetRoiList();
  frame.width = m_pipeline.GetWidth();
  frame.height = m_pipeline.GetHeight();
  frame.image = m_pipeline.GetValueImageView();
  frame.frameLoaded = m_pipeline.IsFrameLoaded();
  const TypedImageView& image = frame.image;
  frame.imageUsable = image.data != nullptr && HasPlotKernel(image.type) && frame.width != 0 &&
                      image.width == frame.width && image.height == frame.height &&
                      image.byteSize >= uint64_t(frame.width) * frame.height * GetElementSize(image.type);
  std::shared_ptr<reduce::CFOVReduceObject> fov;
  std::shared_ptr<reduce::CObjectParametersReduceObject> parameters;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    fov = m_pipeline.GetReduceObjects().GetFOV(false);
    parameters = m_pipeline.GetReduceObjects().GetObjectParameters(false);
  }
  frame.lengthValid = fov && fov->valid && parameters && parameters->valid;
  if (frame.lengthValid) {
    frame.ihfov = fov->ihfov / 1000000.0;
    frame.ivfov = fov->ivfov / 1000000.0;
    frame.distance = 100.0 * double(parameters->distance);
  }
  return frame;
}

namespace {

// The part of the frame that can hold a ROI's pixels, as left, top, right,
// bottom (right and bottom exclusive): the box of its rasterised shape, the
// whole frame for the whole-image ROI, an isotherm and any shape the
// rasteriser does not bound.
CRect RoiBox(const reduce::SRoi& roi, uint32_t width, uint32_t height)
{
  switch (roi.type) {
  case reduce::ERoiType::Rect:
  case reduce::ERoiType::Ellipse:
  case reduce::ERoiType::Line:
  case reduce::ERoiType::Cursor:
  case reduce::ERoiType::MultiLine:
  case reduce::ERoiType::Polygon:
  case reduce::ERoiType::Freehand:
  case reduce::ERoiType::MeasurementCursor:
  case reduce::ERoiType::Square:
  case reduce::ERoiType::Circle:
  case reduce::ERoiType::Crosshair: {
    const auto left = int32_t(std::clamp<int64_t>(roi.maskBounds.left, 0, width));
    const auto top = int32_t(std::clamp<int64_t>(roi.maskBounds.top, 0, height));
    const auto right = int32_t(std::clamp<int64_t>(roi.maskBounds.right, left, width));
    const auto bottom = int32_t(std::clamp<int64_t>(roi.maskBounds.bottom, top, height));
    return CRect(left, top, right, bottom);
  }
  default:
    return CRect(0, 0, int32_t(width), int32_t(height));
  }
}

// The kernels' input for a masked ROI: the values and mask of the ROI's box
// only, copied into packed rows when the box is narrower than the frame (its
// rows as they are otherwise). The ROI's pixels, and so the histogram and the
// thick profile (whose empty columns and rows give no point), are the same.
struct SBoxInput
{
  const void* data = nullptr;
  const uint8_t* mask = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t stride = 0;
  std::vector<uint8_t> values;
  std::vector<uint8_t> maskRows;
};

void TakeBox(const TypedImageView& image, uint32_t width, uint32_t height, const reduce::SRoi& roi,
             const uint8_t* mask, uint32_t stride, SBoxInput& in)
{
  const std::size_t element = std::size_t(GetElementSize(image.type));
  const auto* pixels = static_cast<const uint8_t*>(image.data);
  if (mask == nullptr) {
    in = SBoxInput{image.data, nullptr, width, height, 0, {}, {}};
    return;
  }
  const CRect box = RoiBox(roi, width, height);
  const auto w = uint32_t(box.right - box.left);
  const auto h = uint32_t(box.bottom - box.top);
  if (w == width || w == 0 || h == 0) {
    in.data = pixels + std::size_t(box.top) * width * element;
    in.mask = mask + std::size_t(box.top) * stride;
    in.width = width;
    in.height = w == 0 ? 0 : h;
    in.stride = stride;
    return;
  }
  in.values.resize(std::size_t(w) * h * element);
  in.maskRows.resize(std::size_t(w) * h);
  for (uint32_t y = 0; y < h; ++y) {
    const std::size_t row = std::size_t(box.top) + y;
    std::memcpy(in.values.data() + std::size_t(y) * w * element, pixels + (row * width + std::size_t(box.left)) * element,
                std::size_t(w) * element);
    std::memcpy(in.maskRows.data() + std::size_t(y) * w, mask + row * stride + std::size_t(box.left), w);
  }
  in.data = in.values.data();
  in.mask = in.maskRows.data();
  in.width = w;
  in.height = h;
  in.stride = w;
}

} // namespace

void DocumentModelWorker::ComputeHistogramRecord(HistogramData& data, const SPlotFrame& frame)
{
  const reduce::SRoiPtr roi = data.roi;
  const uint16_t classes = data.numClasses;
  data.values.resize(classes);
  data.counts.resize(classes);
  // A ROI the document no longer holds, or whose mask does not cover the
  // frame, keeps its last histogram.
  if (classes == 0 || !roi || !frame.frameLoaded || frame.rois->IndexOf(roi) < 0)
    return;
  const uint32_t width = frame.width;
  const uint32_t height = frame.height;
  if (OwnValuesUsable(*roi, width, height)) {
    const TypedPointer values{roi->pixelValues.data(), EElementType::Flt32};
    ComputeHistogramTyped(values, uint32_t(roi->pixelValues.size()), 1, nullptr, 0, data.counts.data(),
                          data.values.data(), data.useRange, data.rangeMin, data.rangeMax, classes);
    return;
  }
  const uint8_t* mask = nullptr;
  uint32_t stride = 0;
  if (roi->hasOwnPixelValues || !frame.imageUsable || !MaskOver(*roi, width, height, mask, stride))
    return;
  SBoxInput in;
  TakeBox(frame.image, width, height, *roi, mask, stride, in);
  ComputeHistogramTyped(TypedPointer{const_cast<void*>(in.data), frame.image.type}, in.width, in.height, in.mask,
                        in.stride, data.counts.data(), data.values.data(), data.useRange, data.rangeMin, data.rangeMax,
                        classes);
}

void DocumentModelWorker::ComputeLineProfileRecord(LineProfileData& data, const SPlotFrame& frame)
{
  const reduce::SRoiPtr roi = data.roi;
  const bool lengthValid = frame.lengthValid;
  const double distance = roi && roi->useDistance ? 100.0 * roi->distance : frame.distance;
  data.lengthValid = lengthValid;
  if (!roi || !frame.frameLoaded || frame.rois->IndexOf(roi) < 0)
    return;
  const uint32_t width = frame.width;
  const uint32_t height = frame.height;
  const bool own = OwnValuesUsable(*roi, width, height);
  std::vector<float> values;
  std::vector<float> positions;
  bool computed = false;
  if (roi->type == reduce::ERoiType::Line || roi->type == reduce::ERoiType::MultiLine) {
    std::vector<CPoint> points;
    std::vector<int32_t> counts;
    roi->GetLinePixels(points, counts);
    // The rasterisation must account for every point, segment by segment.
    std::vector<uint32_t> segments(counts.size());
    uint64_t sum = 0;
    bool countsOk = points.size() <= UINT32_MAX && counts.size() <= UINT32_MAX;
    for (std::size_t i = 0; i < counts.size() && countsOk; ++i) {
      countsOk = counts[i] >= 0;
      segments[i] = uint32_t(std::max(counts[i], 0));
      sum += segments[i];
    }
    countsOk = countsOk && sum == points.size();
    if (countsOk && own) {
      SampleLineProfileFromPixels(roi->pixelValues.data(), roi->pixelIndices.data(),
                                  uint32_t(roi->pixelIndices.size()), width, points.data(), uint32_t(points.size()),
                                  segments.data(), uint32_t(segments.size()), &values, &positions, lengthValid,
                                  frame.ihfov, frame.ivfov, lengthValid ? distance : 0.0);
      computed = true;
    } else if (countsOk && !roi->hasOwnPixelValues && frame.imageUsable) {
      SampleLineProfileTyped(TypedPointer{frame.image.data, frame.image.type}, width, height, points.data(),
                             uint32_t(points.size()), segments.data(), uint32_t(segments.size()), &values, &positions,
                             lengthValid, frame.ihfov, frame.ivfov, lengthValid ? distance : 0.0);
      computed = true;
    }
  } else {
    const auto type = int32_t(data.thickProfileType);
    const auto stat = int32_t(data.thickProfileStat);
    const uint8_t* mask = nullptr;
    uint32_t stride = 0;
    if (own) {
      ComputeThickProfileFromPixels(roi->pixelValues.data(), roi->pixelIndices.data(),
                                    uint32_t(roi->pixelIndices.size()), width, height, &values, &positions, type,
                                    stat);
      computed = true;
    } else if (!roi->hasOwnPixelValues && frame.imageUsable && MaskOver(*roi, width, height, mask, stride)) {
      SBoxInput in;
      TakeBox(frame.image, width, height, *roi, mask, stride, in);
      ComputeThickProfileTyped(TypedPointer{const_cast<void*>(in.data), frame.image.type}, in.width, in.height,
                               in.mask, in.stride, &values, &positions, type, stat);
      computed = true;
    }
    if (computed && lengthValid)
      ScaleThickProfilePositions(&positions, distance, type == 0 ? frame.ihfov : frame.ivfov);
  }
  // Without a result the record keeps its last profile.
  if (computed && values.size() == positions.size()) {
    CopyInto(data.values, values);
    CopyInto(data.length, positions);
  }
}

void DocumentModelWorker::UpdateHistogram(const HistogramDataPtr& data)
{
  const SPlotFrame frame = PlotFrame();
  QMutexLocker lock(&data->mutex);
  ComputeHistogramRecord(*data, frame);
  Q_EMIT histogramUpdated(data);
}

void DocumentModelWorker::UpdateLineProfile(const LineProfileDataPtr& data)
{
  const SPlotFrame frame = PlotFrame();
  QMutexLocker lock(&data->mutex);
  ComputeLineProfileRecord(*data, frame);
  Q_EMIT lineProfileUpdated(data);
}

void DocumentModelWorker::UpdatePlotsForRoi(const reduce::SRoiPtr& roi)
{
  for (const LineProfileDataPtr& data : std::as_const(m_lineProfiles)) {
    if (data->roi == roi)
      UpdateLineProfile(data);
  }
  for (const HistogramDataPtr& data : std::as_const(m_histograms)) {
    if (data->roi == roi)
      UpdateHistogram(data);
  }
}

void DocumentModelWorker::UpdatePlots()
{
  // The records are independent: they are computed side by side (each
  // under its own mutex, which the kernels of no other record take), then
  // announced in list order, profiles first.
  const SPlotFrame frame = PlotFrame();
  const auto profiles = std::size_t(m_lineProfiles.size());
  const auto total = profiles + std::size_t(m_histograms.size());
  tbb::parallel_for(std::size_t(0), total, [&](std::size_t i) {
    if (i < profiles) {
      LineProfileData& data = *m_lineProfiles[qsizetype(i)];
      QMutexLocker lock(&data.mutex);
      ComputeLineProfileRecord(data, frame);
    } else {
      HistogramData& data = *m_histograms[qsizetype(i - profiles)];
      QMutexLocker lock(&data.mutex);
      ComputeHistogramRecord(data, frame);
    }
  });
  if (m_report != nullptr) {
    for (const LineProfileDataPtr& data : std::as_const(m_lineProfiles))
      m_report->LineProfile(data);
    for (const HistogramDataPtr& data : std::as_const(m_histograms))
      m_report->Histogram(data);
    m_report->PlotsUpdated();
  } else {
    for (const LineProfileDataPtr& data : std::as_const(m_lineProfiles))
      Q_EMIT lineProfileUpdated(data);
    for (const HistogramDataPtr& data : std::as_const(m_histograms))
      Q_EMIT histogramUpdated(data);
    Q_EMIT plotsUpdated();
  }
  if (IsLive())
    SampleLivePlots(nullptr);
}

void DocumentModelWorker::EmitAllRoiStats()
{
  auto& rois = m_pipeline.GetRoiList();
  const auto collect = [&](QList<StatPair>& stats) {
    for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
      const auto roi = rois.GetRoi(i);
      if (roi && roi->statsValid)
        stats.append(StatPair(roi, roi->stats));
    }
  };
  if (m_report != nullptr) {
    bool any = false;
    for (uint32_t i = 0; i < rois.GetRoiCount() && !any; ++i) {
      const auto roi = rois.GetRoi(i);
      any = roi && roi->statsValid;
    }
    if (any)
      collect(m_report->Stats());
    return;
  }
  QList<StatPair> stats;
  collect(stats);
  if (!stats.isEmpty())
    Q_EMIT statsUpdated(stats);
}

// ---- Temporal plots: registration, settings, dirty marking, live samples ----

void DocumentModelWorker::AddTemporalPlotData(TemporalPlotDataPtr data)
{
  Post(kTypeRequest, [this, data] {
    if (data && !m_temporalPlots.contains(data))
      m_temporalPlots.append(data);
  });
}

void DocumentModelWorker::RemoveTemporalPlotData(TemporalPlotDataPtr data)
{
  Post(kTypeRequest, [this, data] { m_temporalPlots.removeAll(data); });
}

void DocumentModelWorker::SetTemporalPlotSettings(TemporalPlotDataPtr data, ETemporalPlotStat stat)
{
  Post(kTypeRequest, [this, data, stat] {
    if (!data)
      return;
    {
      QMutexLocker lock(&data->mutex);
      if (data->stat == stat)
        return;
      data->stat = stat;
      data->ClearSamples();
      data->building = false;
    }
    Q_EMIT temporalPlotDirty(data);
    if (IsLive())
      SampleLivePlot(data);
  });
}

void DocumentModelWorker::SetLiveSource(bool live)
{
  m_live.store(live);
  Q_EMIT isLiveChanged();
}

void DocumentModelWorker::MarkTemporalPlotsDirty(const reduce::SRoiPtr& roi)
{
  if (IsLive())
    return;
  for (const TemporalPlotDataPtr& plot : std::as_const(m_temporalPlots)) {
    if (plot->roi == roi)
      Q_EMIT temporalPlotDirty(plot);
  }
}

void DocumentModelWorker::MarkAllTemporalPlotsDirty()
{
  for (const auto& plot : std::as_const(m_temporalPlots))
    Q_EMIT temporalPlotDirty(plot);
}

void DocumentModelWorker::SampleLivePlots(const reduce::SRoiPtr& roi)
{
  for (const TemporalPlotDataPtr& plot : std::as_const(m_temporalPlots)) {
    if (!roi || plot->roi == roi)
      SampleLivePlot(plot);
  }
}

void DocumentModelWorker::SampleLivePlot(const TemporalPlotDataPtr& data)
{
  if (!m_pipeline.IsFrameLoaded())
    return;
  std::shared_ptr<reduce::CFrameInfoReduceObject> info;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    info = m_pipeline.GetReduceObjects().GetFrameInfo(m_pipeline.GetCurrentPreset(), false);
  }
  std::shared_ptr<TemporalPlotFuncContext> context;
  {
    QMutexLocker lock(&data->mutex);
    context = data->funcContext;
  }
  // A ROI the document no longer holds has no current value.
  if (data->roi && m_pipeline.GetRoiList().IndexOf(data->roi) < 0)
    return;
  const float value = SamplePlotValue(data, context.get());
  const uint64_t frame =
      info && info->frame != reduce::NoFrame ? info->frame : m_pipeline.GetCurrentFrameIndex();
  const CDateTime time = info ? info->time : CDateTime();
  {
    QMutexLocker lock(&data->mutex);
    if (!data->frameNumbers.isEmpty() && data->frameNumbers.constLast() == frame) {
      data->values.last() = value;
    } else {
      data->values.append(value);
      data->frameNumbers.append(frame);
      AppendTime(*data, time, time);
    }
    Q_EMIT temporalPlotUpdated(data);
  }
}

ir::WorkerMeasFuncContext::SFrame DocumentModelWorker::FuncFrame()
{
  ir::WorkerMeasFuncContext::SFrame frame;
  frame.pipeline = &m_pipeline;
  frame.preset = m_pipeline.GetCurrentPreset();
  frame.unit = EUnit(m_pipeline.GetUnit());
  frame.tempType = ETempType(m_pipeline.GetTempType());
  frame.treatUnknownAs = int32_t(m_treatUnknownAs);
  frame.displayZone = int32_t(m_displayZone);
  return frame;
}

float DocumentModelWorker::SamplePlotValue(const TemporalPlotDataPtr& data, TemporalPlotFuncContext* context)
{
  if (context == nullptr)
    return data->roi ? float(RoiStatistic(*data->roi, data->stat)) : 0.0f;
  TemporalPlotFuncEntry* entry = context->EntryOf(this);
  if (entry == nullptr || !entry->context)
    return 0.0f;
  entry->context->SetFrameContext(FuncFrame());
  // A symbol without a value leaves the last one; the plot takes what the
  // function gives.
  entry->context->ResolveSymbolsFor(entry->context->Document());
  entry->context->EvaluateAll();
  return ResultValue(entry->context->LastResult());
}

// ---- Temporal plots: builds of one document ----

void DocumentModelWorker::BuildTemporalPlots(QList<TemporalPlotDataPtr> plots)
{
  // A cancel between this request and its start stops the build too.
  QList<uint64_t> cancels;
  for (const TemporalPlotDataPtr& plot : plots) {
    if (!plot) {
      cancels.append(0);
      continue;
    }
    QMutexLocker lock(&plot->mutex);
    cancels.append(plot->cancels);
  }
  Post(kTypeRequest, [this, plots, cancels] { DoBuildTemporalPlots(plots, cancels); });
}

void DocumentModelWorker::BuildTemporalPlot(TemporalPlotDataPtr data)
{
  BuildTemporalPlots(QList<TemporalPlotDataPtr>{data});
}

void DocumentModelWorker::DoBuildTemporalPlots(const QList<TemporalPlotDataPtr>& plots,
                                               const QList<uint64_t>& cancels)
{
  auto build = std::make_shared<STemporalBuild>();
  for (qsizetype i = 0; i < plots.size(); ++i) {
    const TemporalPlotDataPtr& plot = plots[i];
    if (!plot)
      continue;
    QMutexLocker lock(&plot->mutex);
    if (i < cancels.size() && plot->cancels != cancels[i]) {
      lock.unlock();
      Q_EMIT temporalPlotBuilt(plot, false);
      continue;
    }
    plot->ClearSamples();
    plot->building = true;
    build->plots.append(plot);
    build->contexts.push_back(plot->funcContext);
  }
  if (build->plots.isEmpty())
    return;
  uint32_t first = 0;
  bool hitEnd = false;
  const bool found = m_pipeline.IsOpen() && m_pipeline.JumpToFirst(m_presetSelector, first, hitEnd, m_lowerBound,
                                                                    m_upperBound, kNoStepLimit);
  if (!found) {
    for (const TemporalPlotDataPtr& plot : std::as_const(build->plots)) {
      {
        QMutexLocker lock(&plot->mutex);
        plot->building = false;
      }
      Q_EMIT temporalPlotBuilt(plot, false);
    }
    return;
  }
  BuildTemporalPlotFrame(build, first, m_presetSelector);
}

bool DocumentModelWorker::CollectPlotRois(const QList<TemporalPlotDataPtr>& plots,
                                          const std::vector<std::shared_ptr<TemporalPlotFuncContext>>& contexts,
                                          std::vector<int32_t>& indices)
{
  auto& rois = m_pipeline.GetRoiList();
  bool ok = true;
  const auto collect = [&](const reduce::SRoiPtr& roi) {
    const int32_t index = rois.IndexOf(roi);
    if (index < 0)
      ok = false;
    else
      indices.push_back(index);
  };
  for (qsizetype i = 0; i < plots.size(); ++i) {
    TemporalPlotFuncContext* context = std::size_t(i) < contexts.size() ? contexts[std::size_t(i)].get() : nullptr;
    if (context == nullptr) {
      collect(plots[i]->roi);
      continue;
    }
    if (TemporalPlotFuncEntry* entry = context->EntryOf(this)) {
      for (const reduce::SRoiPtr& roi : entry->rois)
        collect(roi);
    }
  }
  return ok;
}

bool DocumentModelWorker::ReadPlotFrame(uint32_t frame, int8_t presetSelector, std::vector<int32_t> indices)
{
  // The frame the views show is read again when the build step is done.
  if (m_pipeline.IsFrameLoaded())
    m_restoreShownFrame = true;
  const bool read = presetSelector == ir::PresetSelectorSuperframes ? m_pipeline.ReadSuperframe(frame)
                                                                    : m_pipeline.ReadFrame(frame);
  if (!read)
    return false;
  auto& rois = m_pipeline.GetRoiList();
  // An isotherm that follows palette levels needs the rendered frame, and
  // the display range, when it comes from the active ROI, that ROI's
  // statistics of this frame.
  bool needsRender = false;
  for (const int32_t index : indices) {
    const reduce::SRoiPtr roi = rois.GetRoi(uint32_t(index));
    if (roi && roi->type == reduce::ERoiType::Isotherm && roi->trackMode == reduce::ETrackMode::ByColor)
      needsRender = true;
  }
  if (needsRender && m_pipeline.GetLevelAndSpanMode() == int32_t(ir::ELevelAndSpan::FromActiveROI)) {
    const int32_t active = rois.IndexOf(rois.GetActiveRoi());
    if (active >= 0 && std::find(indices.begin(), indices.end(), active) == indices.end())
      indices.push_back(active);
  }
  if (!m_pipeline.ConvertFrameValues())
    return false;
  for (const int32_t index : indices)
    m_pipeline.ApplyRoiObjectParameters(index);
  m_pipeline.ApplySegmentation();
  for (const int32_t index : indices)
    m_pipeline.UpdateRoiMeasurements(uint32_t(index));
  if (needsRender)
    m_pipeline.Render();
  for (const int32_t index : indices)
    m_pipeline.UpdateRoiStatistics(uint32_t(index));
  return true;
}

void DocumentModelWorker::RestoreShownFrame()
{
  if (!m_restoreShownFrame)
    return;
  m_restoreShownFrame = false;
  if (!m_pipeline.IsOpen())
    return;
  const bool read = m_presetSelector == ir::PresetSelectorSuperframes ? m_pipeline.ReadSuperframe(m_currentFrame)
                                                                      : m_pipeline.ReadFrame(m_currentFrame);
  if (!read || !m_pipeline.ConvertFrame())
    return;
  m_pipeline.ApplySegmentation();
  m_pipeline.UpdateAllRoiMeasurements();
  m_pipeline.UpdateRelativeRanges();
  m_pipeline.Render();
  m_pipeline.UpdateAllRoiStatistics(ir::CIsothermStage::kAllIsotherms);
}

void DocumentModelWorker::BuildTemporalPlotFrame(std::shared_ptr<STemporalBuild> build, uint32_t frame,
                                                 int8_t presetSelector)
{
  std::vector<int32_t> indices;
  const bool roisOk = CollectPlotRois(build->plots, build->contexts, indices);
  const bool ok = ReadPlotFrame(frame, presetSelector, std::move(indices)) && roisOk;
  std::shared_ptr<reduce::CFrameInfoReduceObject> info;
  {
    std::shared_lock lock(m_reduceObjectsLock);
    info = m_pipeline.GetReduceObjects().GetFrameInfo(m_pipeline.GetCurrentPreset(), false);
  }
  const bool valid = ok && info != nullptr;

  std::vector<float> values(std::size_t(build->plots.size()), 0.0f);
  if (valid) {
    for (qsizetype i = 0; i < build->plots.size(); ++i)
      values[std::size_t(i)] = SamplePlotValue(build->plots[i], build->contexts[std::size_t(i)].get());
  }

  uint32_t next = frame;
  bool hitEnd = false;
  const bool hasNext = m_pipeline.IsOpen() && m_pipeline.Step(frame, presetSelector, next, hitEnd, m_lowerBound,
                                                              m_upperBound, kNoStepLimit);
  const uint64_t frameNumber =
      info && info->frame != reduce::NoFrame ? info->frame : uint64_t(frame);
  bool cancelled = false;
  for (qsizetype i = 0; i < build->plots.size(); ++i) {
    TemporalPlotData& plot = *build->plots[i];
    QMutexLocker lock(&plot.mutex);
    if (!plot.building) {
      cancelled = true;
      continue;
    }
    if (valid) {
      plot.values.append(values[std::size_t(i)]);
      plot.frameNumbers.append(frameNumber);
      AppendTime(plot, info->time, info->time);
    }
    if (!hasNext || !valid)
      plot.building = false;
  }
  // Between its steps the build keeps its sampled frame: the next request
  // of any other kind puts the shown frame back first (`event`).
  const bool goesOn = !cancelled && valid && hasNext;
  if (!goesOn)
    RestoreShownFrame();

  if (cancelled) {
    for (const TemporalPlotDataPtr& plot : std::as_const(build->plots)) {
      {
        QMutexLocker lock(&plot->mutex);
        plot->building = false;
      }
      Q_EMIT temporalPlotBuilt(plot, false);
    }
  } else if (valid && hasNext) {
    for (const TemporalPlotDataPtr& plot : std::as_const(build->plots))
      Q_EMIT temporalPlotUpdated(plot);
    Post(kTypePlotStep, [this, build, next, presetSelector] { BuildTemporalPlotFrame(build, next, presetSelector); });
  } else if (valid) {
    for (const TemporalPlotDataPtr& plot : std::as_const(build->plots)) {
      Q_EMIT temporalPlotUpdated(plot);
      Q_EMIT temporalPlotBuilt(plot, true);
    }
  } else {
    for (const TemporalPlotDataPtr& plot : std::as_const(build->plots))
      Q_EMIT temporalPlotBuilt(plot, false);
  }
}

// ---- Temporal plots: builds over several documents ----

void DocumentModelWorker::BuildTemporalPlotMultiMeas(TemporalPlotDataPtr data)
{
  BuildTemporalPlotsMultiMeas(QList<TemporalPlotDataPtr>{data});
}

void DocumentModelWorker::BuildTemporalPlotsMultiMeas(QList<TemporalPlotDataPtr> plots)
{
  // Runs on the interface thread: prepares the records and starts the
  // range phase on every worker involved.
  auto build = std::make_shared<SMultiBuild>();
  for (const TemporalPlotDataPtr& plot : plots) {
    if (!plot)
      continue;
    QMutexLocker lock(&plot->mutex);
    if (!plot->funcContext || plot->funcContext->entries.empty())
      continue;
    plot->ClearSamples();
    plot->building = true;
    TemporalPlotFuncContext& context = *plot->funcContext;
    context.stepCount = 0;
    context.buildEnded = false;
    for (TemporalPlotFuncEntry& entry : context.entries) {
      entry.processed = true;
      entry.atEnd = false;
      entry.done = false;
    }
    build->plots.append(plot);
    build->contexts.push_back(plot->funcContext);
  }
  // A plot without documents cannot be built here.
  for (const TemporalPlotDataPtr& plot : plots) {
    if (plot && !build->plots.contains(plot))
      Q_EMIT temporalPlotBuilt(plot, false);
  }
  if (build->plots.isEmpty())
    return;
  PostMultiPhase(build, true);
}

void DocumentModelWorker::PostMultiPhase(const std::shared_ptr<SMultiBuild>& build, bool range)
{
  std::vector<std::shared_ptr<ir::CWorkerLink>> links;
  {
    QMutexLocker lock(&build->LastPlot().mutex);
    for (const TemporalPlotFuncEntry& entry : build->Last().entries)
      links.push_back(entry.worker);
  }
  // A document whose worker is gone can take no step: the build ends.
  bool allAlive = true;
  for (const auto& link : links)
    allAlive = allAlive && link && link->IsAlive();
  bool posted = allAlive;
  for (std::size_t i = 0; i < links.size() && posted; ++i) {
    posted = links[i]->With([&](DocumentModelWorker* worker) {
      if (range)
        worker->Post(kTypeRequest, [worker, build] { worker->BuildTemporalPlotsMultiMeasRange(build); });
      else
        worker->Post(kTypeRequest, [worker, build] { worker->BuildTemporalPlotFrameMultiMeas(build); });
    });
  }
  if (!posted)
    EndMultiBuild(*build, false);
}

void DocumentModelWorker::EndMultiBuild(const SMultiBuild& build, bool success)
{
  {
    QMutexLocker lock(&build.LastPlot().mutex);
    if (build.Last().buildEnded)
      return;
    build.Last().buildEnded = true;
  }
  for (const TemporalPlotDataPtr& plot : std::as_const(build.plots)) {
    {
      QMutexLocker lock(&plot->mutex);
      plot->building = false;
    }
    if (success)
      Q_EMIT temporalPlotUpdated(plot);
    Q_EMIT temporalPlotBuilt(plot, success);
  }
}

void DocumentModelWorker::BuildTemporalPlotsMultiMeasRange(std::shared_ptr<SMultiBuild> build)
{
  {
    QMutexLocker lock(&build->LastPlot().mutex);
    if (build->Last().buildEnded)
      return;
  }
  const int32_t align = build->First().align;
  uint32_t first = 0;
  uint32_t last = 0;
  bool hitEnd = false;
  CDateTime t0;
  CDateTime t1;
  bool hasRange = false;
  if (m_pipeline.IsOpen() &&
      m_pipeline.JumpToFirst(m_presetSelector, first, hitEnd, m_lowerBound, m_upperBound, kNoStepLimit) &&
      m_pipeline.JumpToLast(m_presetSelector, last, hitEnd, m_lowerBound, m_upperBound, kNoStepLimit)) {
    // Headers only: no pixel is read to find the times.
    const auto timeOf = [this](uint32_t frame, CDateTime& time) {
      uint8_t preset = 0;
      if (!m_pipeline.GetSource().ReadFrameHeader(frame, preset))
        return false;
      std::shared_lock lock(m_reduceObjectsLock);
      const auto info = m_pipeline.GetReduceObjects().GetFrameInfo(preset, false);
      if (!info)
        return false;
      time = info->time;
      return true;
    };
    hasRange = timeOf(first, t0) && timeOf(last, t1);
    if (m_pipeline.IsFrameLoaded())
      m_restoreShownFrame = true;
  }
  const CDateTime start = align == TemporalPlotFuncContext::AlignAbsoluteTime ? t0 : RelativeTime(0);

  bool allDone = true;
  bool anyAtEnd = false;
  CDateTime commonStart;
  for (qsizetype i = 0; i < build->plots.size(); ++i) {
    TemporalPlotFuncContext& context = *build->contexts[std::size_t(i)];
    QMutexLocker lock(&build->plots[i]->mutex);
    if (TemporalPlotFuncEntry* own = context.EntryOf(this)) {
      own->presetSelector = m_presetSelector;
      if (hasRange) {
        own->frame = first;
        own->firstTime = t0;
        own->lastTime = t1;
        own->nextTime = start;
      } else {
        own->atEnd = true;
      }
      own->done = true;
    }
    if (i + 1 == build->plots.size()) {
      for (const TemporalPlotFuncEntry& entry : context.entries) {
        allDone = allDone && entry.done;
        anyAtEnd = anyAtEnd || entry.atEnd;
        commonStart = Later(commonStart, entry.nextTime);
      }
      allDone = allDone && !context.buildEnded;
    }
  }
  RestoreShownFrame();
  // The last worker to finish completes the phase.
  if (!allDone)
    return;

  CDateTime latestFirst;
  CDateTime earliestLast;
  bool firstEntry = true;
  for (qsizetype i = 0; i < build->plots.size(); ++i) {
    TemporalPlotFuncContext& context = *build->contexts[std::size_t(i)];
    QMutexLocker lock(&build->plots[i]->mutex);
    context.targetTime = commonStart;
    if (i == 0) {
      for (const TemporalPlotFuncEntry& entry : context.entries) {
        latestFirst = firstEntry ? entry.firstTime : Later(latestFirst, entry.firstTime);
        earliestLast = firstEntry || entry.lastTime < earliestLast ? entry.lastTime : earliestLast;
        firstEntry = false;
      }
    }
  }
  // Recordings that do not overlap in time have no common point.
  if ((align == TemporalPlotFuncContext::AlignAbsoluteTime && earliestLast < latestFirst) || anyAtEnd) {
    EndMultiBuild(*build, false);
    return;
  }
  for (qsizetype i = 0; i < build->plots.size(); ++i) {
    QMutexLocker lock(&build->plots[i]->mutex);
    for (TemporalPlotFuncEntry& entry : build->contexts[std::size_t(i)]->entries)
      entry.done = false;
  }
  PostMultiPhase(build, false);
}

void DocumentModelWorker::BuildTemporalPlotFrameMultiMeas(std::shared_ptr<SMultiBuild> build)
{
  CDateTime target;
  uint32_t cur = 0;
  CDateTime t0;
  int8_t presetSelector = m_presetSelector;
  const int32_t align = build->First().align;
  {
    QMutexLocker lock(&build->LastPlot().mutex);
    if (build->Last().buildEnded)
      return;
    target = build->Last().targetTime;
    if (const TemporalPlotFuncEntry* own = build->Last().EntryOf(this)) {
      cur = own->frame;
      t0 = own->firstTime;
      presetSelector = own->presetSelector;
    }
  }
  const bool byTime = align != TemporalPlotFuncContext::AlignFrame;
  // The time of a frame as the alignment compares it (headers only).
  const auto timeOf = [&](uint32_t frame, CDateTime& time) {
    uint8_t preset = 0;
    if (!m_pipeline.IsOpen() || !m_pipeline.GetSource().ReadFrameHeader(frame, preset))
      return false;
    std::shared_lock lock(m_reduceObjectsLock);
    const auto info = m_pipeline.GetReduceObjects().GetFrameInfo(preset, false);
    if (!info)
      return false;
    time = align == TemporalPlotFuncContext::AlignAbsoluteTime ? info->time
                                                               : RelativeTime((info->time - t0).GetTotalMicroseconds());
    return true;
  };
  const auto stepAfter = [&](uint32_t frame, uint32_t& next) {
    bool hitEnd = false;
    return m_pipeline.IsOpen() &&
           m_pipeline.Step(frame, presetSelector, next, hitEnd, m_lowerBound, m_upperBound, kNoStepLimit);
  };

  CDateTime nextTime;
  uint32_t nextFrame = 0;
  bool atEnd = false;
  bool processed = true;
  bool readable = true;
  if (m_pipeline.IsFrameLoaded())
    m_restoreShownFrame = true;
  if (byTime) {
    // The last frame whose time is not after the target, and the one after it.
    CDateTime curTime;
    if (!timeOf(cur, curTime)) {
      processed = false;
      readable = false;
    } else if (!(target < curTime)) {
      for (;;) {
        uint32_t next = 0;
        if (!stepAfter(cur, next)) {
          atEnd = true;
          break;
        }
        CDateTime time;
        if (!timeOf(next, time)) {
          atEnd = true;
          processed = false;
          readable = false;
          break;
        }
        nextTime = time;
        nextFrame = next;
        if (target < time)
          break;
        cur = next;
      }
    } else {
      // Times that run backwards: the frame is taken as it is and the build
      // moves on to the frame after it, so that it always ends.
      uint32_t next = 0;
      if (!stepAfter(cur, next)) {
        atEnd = true;
      } else if (!timeOf(next, nextTime)) {
        atEnd = true;
      } else {
        nextFrame = next;
      }
    }
  }

  if (readable) {
    std::vector<int32_t> indices;
    const bool roisOk = CollectPlotRois(build->plots, build->contexts, indices);
    const bool read = ReadPlotFrame(cur, presetSelector, std::move(indices)) && roisOk;
    std::shared_ptr<reduce::CFrameInfoReduceObject> info;
    {
      std::shared_lock lock(m_reduceObjectsLock);
      info = m_pipeline.GetReduceObjects().GetFrameInfo(m_pipeline.GetCurrentPreset(), false);
    }
    if (byTime) {
      processed = processed && read;
    } else {
      nextTime = info ? info->time : CDateTime();
      uint32_t next = 0;
      if (stepAfter(cur, next))
        nextFrame = next;
      else
        atEnd = true;
      processed = read && info != nullptr;
    }
  }

  const ir::WorkerMeasFuncContext::SFrame frame = FuncFrame();
  bool allDone = true;
  bool anyAtEnd = false;
  bool allProcessed = true;
  CDateTime newTarget = nextTime;
  for (qsizetype i = 0; i < build->plots.size(); ++i) {
    TemporalPlotFuncContext& context = *build->contexts[std::size_t(i)];
    QMutexLocker lock(&build->plots[i]->mutex);
    if (TemporalPlotFuncEntry* own = context.EntryOf(this)) {
      // The values this document gives are copied into the function's
      // slots here, by its own worker; the evaluation reads only those.
      if (own->context) {
        own->context->SetFrameContext(frame);
        own->context->ResolveSymbolsFor(own->context->Document());
      }
      own->processed = processed;
      own->atEnd = atEnd;
      own->nextTime = nextTime;
      own->frame = nextFrame;
      own->done = true;
    }
    if (i + 1 == build->plots.size()) {
      for (const TemporalPlotFuncEntry& entry : context.entries) {
        allDone = allDone && entry.done;
        anyAtEnd = anyAtEnd || entry.atEnd;
        allProcessed = allProcessed && entry.processed;
        newTarget = Later(newTarget, entry.nextTime);
      }
      allDone = allDone && !context.buildEnded;
    }
  }
  RestoreShownFrame();
  if (!allDone)
    return;
  if (!allProcessed) {
    EndMultiBuild(*build, false);
    return;
  }

  CDateTime stepTime = target;
  if (!byTime) {
    QMutexLocker lock(&build->plots.constFirst()->mutex);
    if (!build->First().entries.empty())
      stepTime = build->First().entries.front().nextTime;
  }
  bool cancelled = false;
  for (qsizetype i = 0; i < build->plots.size(); ++i) {
    TemporalPlotData& plot = *build->plots[i];
    TemporalPlotFuncContext& context = *build->contexts[std::size_t(i)];
    QMutexLocker lock(&plot.mutex);
    context.targetTime = newTarget;
    for (TemporalPlotFuncEntry& entry : context.entries)
      entry.done = false;
    // The entries share one function set: one evaluation reads the values
    // every document copied in.
    float value = 0.0f;
    if (!context.entries.empty() && context.entries.front().context) {
      context.entries.front().context->EvaluateAll();
      value = ResultValue(context.entries.front().context->LastResult());
    }
    if (!plot.building) {
      cancelled = true;
      continue;
    }
    plot.values.append(value);
    plot.frameNumbers.append(context.stepCount++);
    if (align == TemporalPlotFuncContext::AlignRelativeTime) {
      if (plot.times.isEmpty()) {
        CDateTime base = build->First().entries.empty() ? CDateTime() : build->First().entries.front().firstTime;
        AppendTime(plot, base, base);
      } else {
        plot.times.append((stepTime - RelativeTime(0)).GetTotalMicroseconds() * 10);
      }
    } else {
      AppendTime(plot, stepTime, stepTime);
    }
    if (anyAtEnd)
      plot.building = false;
  }
  if (cancelled) {
    EndMultiBuild(*build, false);
    return;
  }
  if (anyAtEnd) {
    EndMultiBuild(*build, true);
    return;
  }
  for (const TemporalPlotDataPtr& plot : std::as_const(build->plots))
    Q_EMIT temporalPlotUpdated(plot);
  PostMultiPhase(build, false);
}

// ---- Operations for the alignment models ----

void DocumentModelWorker::ClearTimeAlignMayBeInvalid()
{
  Q_EMIT timeAlignMayBeInvalidChanged(false);
}
