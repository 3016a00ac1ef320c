// Line profiles, histograms, temporal plots and the per-frame plot and
// statistics reports.
// Their caller-side work and event types are complete; the bodies that
// change settings or write files are not part of this worker yet: they
// change nothing, and those whose callers wait for an answer get the
// failure answer of their request.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/roi/RoiList.h"

using namespace qor;

// ---- Plots, profiles, histograms ----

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
  Post(kTypeRequest, [data, stat] {
    (void)data;
    (void)stat;
  });
}

void DocumentModelWorker::BuildTemporalPlots(QList<TemporalPlotDataPtr> plots)
{
  Post(kTypeRequest, [this, plots] {
    for (const auto& plot : plots)
      Q_EMIT temporalPlotBuilt(plot, false);
  });
}

void DocumentModelWorker::BuildTemporalPlot(TemporalPlotDataPtr data)
{
  BuildTemporalPlots(QList<TemporalPlotDataPtr>{data});
}

void DocumentModelWorker::BuildTemporalPlotsMultiMeas(QList<TemporalPlotDataPtr> plots)
{
  for (const auto& plot : plots) {
    if (plot) {
      QMutexLocker lock(&plot->lock);
      plot->times.clear();
      plot->values.clear();
    }
  }
  Post(kTypeRequest, [this, plots] {
    for (const auto& plot : plots)
      Q_EMIT temporalPlotBuilt(plot, false);
  });
}

void DocumentModelWorker::BuildTemporalPlotMultiMeas(TemporalPlotDataPtr data)
{
  BuildTemporalPlotsMultiMeas(QList<TemporalPlotDataPtr>{data});
}

void DocumentModelWorker::AddLineProfileData(LineProfileDataPtr data)
{
  Post(kTypeRequest, [this, data] {
    if (data && !m_lineProfiles.contains(data))
      m_lineProfiles.append(data);
  });
}

void DocumentModelWorker::RemoveLineProfileData(LineProfileDataPtr data)
{
  Post(kTypeRequest, [this, data] { m_lineProfiles.removeAll(data); });
}

void DocumentModelWorker::SetLineProfileSettings(LineProfileDataPtr data, EThickProfileType type,
                                                 EThickProfileStat stat)
{
  Post(kTypeRequest, [data, type, stat] {
    (void)data;
    (void)type;
    (void)stat;
  });
}

void DocumentModelWorker::AddHistogramData(HistogramDataPtr data)
{
  Post(kTypeRequest, [this, data] {
    if (data && !m_histograms.contains(data))
      m_histograms.append(data);
  });
}

void DocumentModelWorker::RemoveHistogramData(HistogramDataPtr data)
{
  Post(kTypeRequest, [this, data] { m_histograms.removeAll(data); });
}

void DocumentModelWorker::SetHistogramSettings(HistogramDataPtr data, unsigned short numClasses, bool useRange,
                                               double rangeMin, double rangeMax)
{
  Post(kTypeRequest, [data, numClasses, useRange, rangeMin, rangeMax] {
    (void)data;
    (void)numClasses;
    (void)useRange;
    (void)rangeMin;
    (void)rangeMax;
  });
}

// ---- Operations for the alignment models ----

void DocumentModelWorker::ClearTimeAlignMayBeInvalid()
{
  Q_EMIT timeAlignMayBeInvalidChanged(false);
}

void DocumentModelWorker::MarkAllTemporalPlotsDirty()
{
  for (const auto& plot : m_temporalPlots)
    Q_EMIT temporalPlotDirty(plot);
}

void DocumentModelWorker::UpdatePlots()
{
  Q_EMIT plotsUpdated();
}

void DocumentModelWorker::EmitAllRoiStats()
{
  QList<StatPair> stats;
  auto& rois = m_pipeline.GetRoiList();
  for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
    const auto roi = rois.GetRoi(i);
    if (roi && roi->statsValid)
      stats.append(StatPair(roi, roi->stats));
  }
  if (!stats.isEmpty())
    Q_EMIT statsUpdated(stats);
}
