// The request methods of the display settings, the per-file workspace
// settings, the filter chain, ROIs, plots, exports and snapshots. Their
// caller-side work and event types are complete; the bodies that change
// settings, edit ROIs, build plots or write files are not part of this
// worker yet: they change nothing, and those whose callers wait for an
// answer get the failure answer of their request.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/palette/Palette.h"
#include "core/roi/RoiList.h"

#include <QFileInfo>
#include <QUrl>

using namespace qor;

namespace {

// Looks the text up in the translation context "DocumentModelWorker" at the moment of the call, so
// a message posted to the worker is translated when its request runs, not when it was queued.
// Where no translation is found, Qt hands back the source text itself, so callers get usable words
// either way.
QString Translate(const char* text)
{
  return QCoreApplication::translate("DocumentModelWorker", text);
}

} // namespace

// ---- Display settings ----

void DocumentModelWorker::SetUnit(EUnit unit, ETempType tempType)
{
  Post(kTypeRequest, [unit, tempType] {
    (void)unit;
    (void)tempType;
  });
}

void DocumentModelWorker::SetScaleOptions(ir::EScaleMode scaleMode, unsigned int plateauP, unsigned char kivuSharpness,
                                          int linearIgnore, bool useLog)
{
  Post(kTypeScaleOptions, [scaleMode, plateauP, kivuSharpness, linearIgnore, useLog] {
    (void)scaleMode;
    (void)plateauP;
    (void)kivuSharpness;
    (void)linearIgnore;
    (void)useLog;
  });
}

void DocumentModelWorker::SetLevelAndSpan(ir::ELevelAndSpan mode, double minValue, double maxValue)
{
  Post(kTypeLevelAndSpan, [mode, minValue, maxValue] {
    (void)mode;
    (void)minValue;
    (void)maxValue;
  });
}

void DocumentModelWorker::SetLockScale(bool lockScale)
{
  Post(kTypeRequest, [lockScale] { (void)lockScale; });
}

void DocumentModelWorker::SetPalette(QSharedPointer<reduce::CPalette> palette)
{
  Post(kTypePalette, [palette] { (void)palette; });
}

void DocumentModelWorker::SetSegmentation(bool enabled, double minValue, double maxValue)
{
  Post(kTypeSegmentation, [enabled, minValue, maxValue] {
    (void)enabled;
    (void)minValue;
    (void)maxValue;
  });
}

void DocumentModelWorker::SetQuvoFusionOptions(ir::EQuvoFusionMode mode, double blend, double hcfAlpha)
{
  Post(kTypeFusionOptions, [mode, blend, hcfAlpha] {
    (void)mode;
    (void)blend;
    (void)hcfAlpha;
  });
}

void DocumentModelWorker::SetQuvoFusionLevelAndSpan(double minValue, double maxValue)
{
  Post(kTypeFusionLevelAndSpan, [minValue, maxValue] {
    (void)minValue;
    (void)maxValue;
  });
}

void DocumentModelWorker::SetQuvoFusionPipWindow(QRect pip)
{
  Post(kTypeFusionPipWindow, [pip] { (void)pip; });
}

void DocumentModelWorker::SetObjectParameters(reduce::CObjectParametersReduceObject parameters)
{
  Post(kTypeRequest, [parameters] { (void)parameters; });
}

void DocumentModelWorker::DefaultObjectParameters()
{
  Post(kTypeRequest, [] {});
}

void DocumentModelWorker::SetFov(reduce::CFOVReduceObject fovReduce, bool save)
{
  Post(kTypeRequest, [fovReduce, save] {
    (void)fovReduce;
    (void)save;
  });
}

void DocumentModelWorker::SetNucConfig(bool applyNuc, bool applyBP)
{
  Post(kTypeRequest, [applyNuc, applyBP] {
    (void)applyNuc;
    (void)applyBP;
  });
}

void DocumentModelWorker::setShowSaturationColors(bool show)
{
  Post(kTypeRequest, [show] { (void)show; });
}

void DocumentModelWorker::setShowBadPixels(bool show)
{
  Post(kTypeRequest, [show] { (void)show; });
}

void DocumentModelWorker::setImageViewSettings(double zoom, QPointF pan, bool hflip, bool vflip, int angle)
{
  Post(kTypeRequest, [zoom, pan, hflip, vflip, angle] {
    (void)zoom;
    (void)pan;
    (void)hflip;
    (void)vflip;
    (void)angle;
  });
}

// ---- Workspace settings ----

void DocumentModelWorker::SaveWorkspace()
{
  // The flag goes up on the calling thread, before the request is queued, so it already reads true
  // while the save still waits for its turn.
  m_saveWorkspaceRequested.exchange(true);
  Post(kTypeRequest, [this] {
    // Lowered before the save, not after it: a SaveWorkspace call that arrives while the save runs
    // raises the flag again, and clearing it afterwards would wipe that newer request from the
    // flag.
    m_saveWorkspaceRequested.exchange(false);
    SaveWorkspaceSettings();
  });
}

void DocumentModelWorker::setAutoSaveWorkspace(bool autoSave)
{
  // Stored from a posted request rather than at once, so the switch takes its turn among the
  // worker's other requests instead of overtaking those already queued.
  Post(kTypeRequest, [this, autoSave] { m_autoSaveWorkspace.store(autoSave); });
}

bool DocumentModelWorker::SaveWorkspaceSettings()
{
  // The per-file settings are not rebuilt by this worker yet: nothing to save.
  return false;
}

void DocumentModelWorker::ApplyWorkspaceSettings(const std::string& text)
{
  (void)text;
}

void DocumentModelWorker::LoadContainerReduceObjects() {}

bool DocumentModelWorker::SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object)
{
  (void)object;
  return false;
}

bool DocumentModelWorker::RemoveReduceObject(uint16_t stream, const SGuid& typeId, int preset)
{
  (void)stream;
  (void)typeId;
  (void)preset;
  return false;
}

// ---- Filters ----
//
// Every filter request counts itself in on the calling thread and out on the
// worker thread; the first in tells the views the chain is busy, the last out
// tells them the chain's status.

namespace {

// The counter comes in by reference because a free function cannot name a private member of the
// worker; the calling method passes it. Runs on the caller's thread, so directly connected slots
// of filterStatusChanged run inside that call.
template <class Worker, class Counter>
void CountFilterOperationIn(Worker* worker, Counter& count)
{
  // fetch_add returns the count before the addition, so only the step from 0 to 1 reports busy.
  // Three requests in a row see 0, 1 and 2, and the views get one signal instead of three.
  if (count.fetch_add(1) == 0)
    Q_EMIT worker->filterStatusChanged(1);
}

} // namespace

// The counterpart of CountFilterOperationIn, called at the end of a posted filter request. It must
// run exactly once for each count in, on every way out of the request's body: a missed call leaves
// the count above zero, and neither the busy signal nor the final status would be sent again.
void DocumentModelWorker::FinishFilterOperation()
{
  // fetch_sub returns the count before the subtraction, so 1 means that nothing is pending any
  // more. With two requests queued, the first to finish sees 2 and stays silent; the second sees 1
  // and reports.
  if (m_pendingFilterOperations.fetch_sub(1) == 1) {
    // The pipeline is asked only once the last request is done, so the views get the status of the
    // chain as the whole batch left it. It is stored before the signal, so that a directly
    // connected slot finds the new value in place.
    m_lastFilterStatus = m_pipeline.GetFilterStatus();
    Q_EMIT filterStatusChanged(m_lastFilterStatus);
  }
}

void DocumentModelWorker::AddFilter(std::shared_ptr<ir::IImageFilter> filter)
{
  // Counting in has to come before Post. If the worker ran the request first,
  // FinishFilterOperation would take the count from 0 to -1 without reporting, and the later count
  // in would see -1 and send no busy signal.
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter] {
    (void)filter;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::RemoveFilter(std::shared_ptr<ir::IImageFilter> filter)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter] {
    (void)filter;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::MoveFilter(std::shared_ptr<ir::IImageFilter> filter, int offset)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter, offset] {
    (void)filter;
    (void)offset;
    // Also due when a move leaves the chain as it was: the count follows requests, not changes.
    FinishFilterOperation();
  });
}

void DocumentModelWorker::MoveFilterByIndex(int from, int to)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, from, to] {
    (void)from;
    (void)to;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFilterActive(std::shared_ptr<ir::IImageFilter> filter, bool active)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, filter, active] {
    (void)filter;
    (void)active;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFilterSettings(delegate apply)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  // The delegate is moved into a shared holder, so copies of the posted lambda share this one
  // object and the delegate itself is not copied with them.
  auto held = std::make_shared<delegate>(std::move(apply));
  Post(kTypeRequest, [this, held] {
    (void)held;
    FinishFilterOperation();
  });
}

void DocumentModelWorker::SetFiltersEnabled(bool enabled)
{
  CountFilterOperationIn(this, m_pendingFilterOperations);
  Post(kTypeRequest, [this, enabled] {
    (void)enabled;
    FinishFilterOperation();
  });
}

// ---- Snapshots and exports ----

void DocumentModelWorker::Snapshot(QString path)
{
  Post(kTypeRequest, [this, path] {
    (void)path;
    Q_EMIT snapshotFailed();
  });
}

// The settings arrive by value, so the sizes filled in below change this copy and not the
// caller's. Everything up to Post runs on the calling thread; the lambda then takes its own copy
// of the completed settings.
void DocumentModelWorker::Export(ExportSettings settings)
{
  // Reset here and not in the posted body, so that a stop asked for after this call returns is not
  // wiped when the worker gets to the request.
  m_exportStop.exchange(false);
  // Set before the signal, so a slot that reads the state in response already sees the export as
  // running, even though the worker has not started on it.
  m_exporting.store(true);
  Q_EMIT isExportingChanged();
  const QSize frame = GetPublishedFrameSize();
  const QSize image = GetPublishedImageSize();
  // A default QSize is -1 by -1, and casting that to uint32_t would give 4294967295. An invalid
  // size therefore becomes 0. Whatever sizes the caller had put into the settings are overwritten.
  settings.frameWidth = frame.isValid() ? uint32_t(frame.width()) : 0;
  settings.frameHeight = frame.isValid() ? uint32_t(frame.height()) : 0;
  settings.imageWidth = image.isValid() ? uint32_t(image.width()) : 0;
  settings.imageHeight = image.isValid() ? uint32_t(image.height()) : 0;
  Post(kTypeRequest, [this, settings] {
    // The extension must bring its own dot, as nothing is put between it and the name: "/data",
    // "run1" and ".jpg" give "/data/run1.jpg".
    const QString where = settings.outputDir + QLatin1Char('/') + settings.outputName + settings.outputExtension;
    Q_EMIT exportDone(false, Translate("Export failed.") + QStringLiteral("\r\n") + where);
    // Cleared after exportDone, so a slot connected directly to that signal still finds the export
    // marked as running; isExportingChanged then announces the end.
    m_exporting.store(false);
    Q_EMIT isExportingChanged();
  });
}

// Splits the target into the three parts that Export joins again, and leaves the running state,
// the frame sizes and the answer to Export.
void DocumentModelWorker::ExportRadiometricJpeg(QString url)
{
  ExportSettings settings;
  const QString local = QUrl(url).isLocalFile() ? QUrl(url).toLocalFile() : url;
  const QFileInfo info(local);
  settings.outputDir = info.absolutePath();
  // completeBaseName cuts at the last dot only, and the suffix below is what follows it.
  // "run.a.jpg" gives "run.a" and ".jpg", so joining them restores the full name.
  settings.outputName = info.completeBaseName();
  // The dot is added only when there is a suffix; otherwise a name such as "run" would come back
  // as "run.".
  settings.outputExtension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  Export(settings);
}

void DocumentModelWorker::ExportRoiCSV(QString fname, bool wHeader)
{
  Post(kTypeRequest, [this, fname, wHeader] {
    (void)wHeader;
    // Answers through the same signal and in the same two-line form as Export, but does not touch
    // the exporting flag, so isExportingChanged is not sent.
    Q_EMIT exportDone(false, Translate("Export failed.") + QStringLiteral("\r\n") + fname);
  });
}

// ---- Regions of interest ----

std::shared_ptr<reduce::SRoi> DocumentModelWorker::CreateRoi(reduce::ERoiType type)
{
  auto roi = reduce::CreateRoi(std::string(), type, {});
  // The lambda holds the same shared record that the caller gets back, so the list and the caller
  // refer to one ROI. It joins the list only when the worker runs this request.
  Post(kTypeRequest, [this, roi] { m_pipeline.GetRoiList().AddRoi(roi); });
  return roi;
}

void DocumentModelWorker::RemoveRoi(std::shared_ptr<reduce::SRoi> roi)
{
  Post(kTypeRequest, [roi] { (void)roi; });
}

void DocumentModelWorker::RenameRoi(std::shared_ptr<reduce::SRoi> roi, QString name)
{
  Post(kTypeRequest, [roi, name] {
    (void)roi;
    (void)name;
  });
}

void DocumentModelWorker::SetActiveRoi(std::shared_ptr<reduce::SRoi> roi)
{
  Post(kTypeRequest, [roi] { (void)roi; });
}

void DocumentModelWorker::UpdateRoi(std::shared_ptr<reduce::SRoi> roi, QList<QPointF> points)
{
  Post(kTypeRequest, [roi, points] {
    (void)roi;
    (void)points;
  });
}

void DocumentModelWorker::UpdateRoiInfo(std::shared_ptr<reduce::SRoi> roi, QColor color, int paletteIndex)
{
  Post(kTypeRequest, [roi, color, paletteIndex] {
    (void)roi;
    (void)color;
    (void)paletteIndex;
  });
}

void DocumentModelWorker::UpdateRoiOptions(std::shared_ptr<reduce::SRoi> roi, bool drawName, bool drawMinMaxMarkers)
{
  Post(kTypeRequest, [roi, drawName, drawMinMaxMarkers] {
    (void)roi;
    (void)drawName;
    (void)drawMinMaxMarkers;
  });
}

void DocumentModelWorker::UpdateRoiObjPar(std::shared_ptr<reduce::SRoi> roi, bool useEmissivity, double emissivity,
                                          bool useDistance, double distance)
{
  Post(kTypeRequest, [roi, useEmissivity, emissivity, useDistance, distance] {
    (void)roi;
    (void)useEmissivity;
    (void)emissivity;
    (void)useDistance;
    (void)distance;
  });
}

void DocumentModelWorker::UpdateIsotherm(std::shared_ptr<reduce::SRoi> roi, bool useMin, double min, bool useMax,
                                         double max, bool inverted)
{
  Post(kTypeRequest, [roi, useMin, min, useMax, max, inverted] {
    (void)roi;
    (void)useMin;
    (void)min;
    (void)useMax;
    (void)max;
    (void)inverted;
  });
}

void DocumentModelWorker::StashRoi(std::shared_ptr<reduce::SRoi> roi)
{
  Post(kTypeRequest, [roi] { (void)roi; });
}

void DocumentModelWorker::LoadRois(QString fname, bool cleanBeforeLoad, bool emitResult)
{
  Post(kTypeRequest, [this, fname, cleanBeforeLoad, emitResult] {
    (void)fname;
    (void)cleanBeforeLoad;
    // A caller that passes false for emitResult gets no signal at all and must not wait for one.
    if (emitResult)
      Q_EMIT loadRoisResults(false, Translate("ROIs failed to load."));
  });
}

void DocumentModelWorker::SaveRois(QString fname, bool emitResult)
{
  Post(kTypeRequest, [this, fname, emitResult] {
    (void)fname;
    if (emitResult)
      Q_EMIT saveRoisResults(false, Translate("ROIs failed to save."));
  });
}

void DocumentModelWorker::SaveRoi(std::shared_ptr<reduce::SRoi> roi, QString path)
{
  Post(kTypeRequest, [roi, path] {
    (void)roi;
    (void)path;
  });
}

// ---- Plots, profiles, histograms ----

void DocumentModelWorker::AddTemporalPlotData(TemporalPlotDataPtr data)
{
  Post(kTypeRequest, [this, data] {
    // Null is refused, and so is an entry already held. A second copy would make
    // MarkAllTemporalPlotsDirty report the same plot twice.
    if (data && !m_temporalPlots.contains(data))
      m_temporalPlots.append(data);
  });
}

void DocumentModelWorker::RemoveTemporalPlotData(TemporalPlotDataPtr data)
{
  // Removing a plot that the list does not hold does nothing, so a repeated removal does no harm.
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
    // One answer goes out for each entry, in the order of the list, null entries included; an
    // empty list gets none.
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
  // The old curves are emptied on the calling thread, before the request is queued, so the plots
  // hold no earlier data once this call returns. Null entries are skipped here but still get their
  // answer below.
  for (const auto& plot : plots) {
    if (plot) {
      // Held while both lists are cleared, so that a reader taking the same lock cannot see times
      // without their values. It is released at the end of this block, before the next plot is
      // locked and before anything is posted.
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
    // The same rule as for the temporal plots: no null and no second entry, so one removal request
    // fully undoes any number of additions.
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

// Walks the list directly instead of posting. The add and remove requests change that list on the
// worker thread, so this has to be called there too.
void DocumentModelWorker::MarkAllTemporalPlotsDirty()
{
  for (const auto& plot : m_temporalPlots)
    Q_EMIT temporalPlotDirty(plot);
}

void DocumentModelWorker::UpdatePlots()
{
  Q_EMIT plotsUpdated();
}

// Gathers the ROIs into a single signal, in list order, where EmitRoiStats sends one ROI at a
// time. It reads the ROI list without posting and so belongs on the worker thread.
void DocumentModelWorker::EmitAllRoiStats()
{
  QList<StatPair> stats;
  auto& rois = m_pipeline.GetRoiList();
  for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
    const auto roi = rois.GetRoi(i);
    // ROIs whose statistics are not valid are left out, so the views are not handed stale or unset
    // numbers. With three ROIs of which the second is not valid, the signal carries two pairs.
    if (roi && roi->statsValid)
      stats.append(StatPair(roi, roi->stats));
  }
  // With nothing valid to report no signal is sent, so an empty list never reaches the views from
  // here.
  if (!stats.isEmpty())
    Q_EMIT statsUpdated(stats);
}
