#pragma once

// What the ROI and plot tests of the worker share: running a function on the
// worker and waiting for its result, the payloads of the ROI and plot
// reports, and references of the profile and histogram values written from
// the kernels' rules over the frames the test recordings hold.

#include "qorir/tests/worker/WorkerFixture.h"

#include "core/roi/RoiList.h"

#include <QFuture>

#include <cmath>
#include <map>
#include <vector>

namespace qor::test {

// Runs f on the worker and waits for its result.
template <class F>
auto OnWorker(DocumentModelWorker* worker, F f)
{
  auto future = worker->run(std::move(f));
  future.waitForFinished();
  return future.result();
}

template <class F>
void OnWorkerVoid(DocumentModelWorker* worker, F f)
{
  auto future = worker->run(std::move(f));
  future.waitForFinished();
}

// The payloads of the ROI and plot reports, in arrival order.
struct CReports
{
  explicit CReports(CWorkerHarness& h)
  {
    DocumentModelWorker* w = h.worker;
    QObject* ctx = &h.relay;
    QObject::connect(w, &DocumentModelWorker::statsUpdated, ctx, [this](QList<StatPair> v) { stats.push_back(v); });
    QObject::connect(w, &DocumentModelWorker::isothermsUpdated, ctx,
                     [this](QList<RoiIsoPair> v) { isotherms.push_back(v); });
    QObject::connect(w, &DocumentModelWorker::initRoiPalette, ctx, [this](QList<QColor> v) { palettes.push_back(v); });
    QObject::connect(w, &DocumentModelWorker::initRois, ctx,
                     [this](QList<RoiPair> v, uint32_t) { initial.push_back(v); });
    QObject::connect(w, &DocumentModelWorker::appendRois, ctx,
                     [this](QList<RoiPair> v, uint32_t) { appended.push_back(v); });
    QObject::connect(w, &DocumentModelWorker::updatePointsOnAllRois, ctx,
                     [this](QList<RoiPair> v) { points.push_back(v); });
    QObject::connect(w, &DocumentModelWorker::roiStashed, ctx, [this](QString t) { stashed.push_back(t); });
    QObject::connect(w, &DocumentModelWorker::loadRoisResults, ctx,
                     [this](bool ok, QString m) { loads.push_back({ok, m}); });
    QObject::connect(w, &DocumentModelWorker::saveRoisResults, ctx,
                     [this](bool ok, QString m) { saves.push_back({ok, m}); });
    QObject::connect(w, &DocumentModelWorker::temporalPlotBuilt, ctx,
                     [this](TemporalPlotDataPtr d, bool ok) { built.push_back({d, ok}); });
    QObject::connect(w, &DocumentModelWorker::temporalPlotDirty, ctx,
                     [this](TemporalPlotDataPtr d) { dirty.push_back(d); });
    QObject::connect(w, &DocumentModelWorker::temporalPlotUpdated, ctx,
                     [this](TemporalPlotDataPtr d) { updated.push_back(d); });
    QObject::connect(w, &DocumentModelWorker::lineProfileUpdated, ctx,
                     [this](LineProfileDataPtr d) { profiles.push_back(d); });
    QObject::connect(w, &DocumentModelWorker::histogramUpdated, ctx,
                     [this](HistogramDataPtr d) { histograms.push_back(d); });
  }

  std::vector<QList<StatPair>> stats;
  std::vector<QList<RoiIsoPair>> isotherms;
  std::vector<QList<QColor>> palettes;
  std::vector<QList<RoiPair>> initial;
  std::vector<QList<RoiPair>> appended;
  std::vector<QList<RoiPair>> points;
  std::vector<QString> stashed;
  std::vector<std::pair<bool, QString>> loads;
  std::vector<std::pair<bool, QString>> saves;
  std::vector<std::pair<TemporalPlotDataPtr, bool>> built;
  std::vector<TemporalPlotDataPtr> dirty;
  std::vector<TemporalPlotDataPtr> updated;
  std::vector<LineProfileDataPtr> profiles;
  std::vector<HistogramDataPtr> histograms;

  // The statistics reports that name this ROI.
  std::vector<reduce::CStats> StatsOf(const std::shared_ptr<reduce::SRoi>& roi) const
  {
    std::vector<reduce::CStats> out;
    for (const auto& list : stats)
      for (const StatPair& pair : list)
        if (pair.first == roi)
          out.push_back(pair.second);
    return out;
  }
};

// A ROI of the worker's list with the given vertices (posted in order).
inline std::shared_ptr<reduce::SRoi> AddRoi(DocumentModelWorker* worker, reduce::ERoiType type,
                                            const QList<QPointF>& points)
{
  auto roi = worker->CreateRoi(type);
  worker->UpdateRoi(roi, points);
  return roi;
}

inline QList<QPointF> Rect(double left, double top, double right, double bottom)
{
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// A copy of the ROI's mask as the worker holds it (width x height bytes).
inline std::vector<uint8_t> MaskOf(DocumentModelWorker* worker, const std::shared_ptr<reduce::SRoi>& roi)
{
  return OnWorker(worker, [roi] {
    std::vector<uint8_t> mask;
    if (!roi->HasMask())
      return mask;
    mask.resize(std::size_t(roi->maskWidth) * roi->maskHeight);
    for (uint32_t y = 0; y < roi->maskHeight; ++y)
      for (uint32_t x = 0; x < roi->maskWidth; ++x)
        mask[std::size_t(y) * roi->maskWidth + x] = roi->mask[std::size_t(y) * roi->maskStride + x];
    return mask;
  });
}

// The values of frame k of a test recording, as the worker's value image
// holds them (counts: the recording has no calibration).
inline std::vector<double> FrameValues(uint32_t k, uint32_t width, uint32_t height)
{
  std::vector<double> values(std::size_t(width) * height);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = TestPixel(k, i);
  return values;
}

// The mean of the masked values (the scalar reference of a ROI statistic).
inline double MaskedMean(const std::vector<double>& values, const std::vector<uint8_t>& mask)
{
  double sum = 0.0;
  uint32_t n = 0;
  for (std::size_t i = 0; i < values.size() && i < mask.size(); ++i)
    if (mask[i] != 0) {
      sum += values[i];
      ++n;
    }
  return n != 0 ? sum / n : 0.0;
}

} // namespace qor::test
