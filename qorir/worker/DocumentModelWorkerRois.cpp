// The requests of the regions of interest and their lists: creating,
// reshaping, naming, colouring and removing ROIs, isotherm bounds, the
// active ROI, ROI list files and the stash, and the reports that follow
// them (statistics, isotherm bounds, the ROI palette, the list itself).
//
// The worker finds a ROI by the identity of its shared record, never by its
// name; a request for a ROI the list does not hold changes nothing.

#include "qorir/worker/DocumentModelWorker.h"

#include "qorir/worker/RoiColors.h"
#include "qorir/worker/WorkerText.h"

#include "core/base/Log.h"
#include "core/base/StringUtils.h"
#include "core/io/MemFile.h"
#include "core/palette/Palette.h"
#include "core/roi/RoiList.h"

#include <QFileInfo>

#include <array>

using namespace qor;

namespace {

// The record keeps red in the low byte (its stored "#RRGGBB" form reads it
// so), then green and blue, alpha in the high byte.
uint32_t PackRoiColor(const QColor& color)
{
  return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16 |
         uint32_t(color.alpha()) << 24;
}

} // namespace

// ---- Helpers (worker thread) ----

bool DocumentModelWorker::AcceptRoiPoints(const QList<QPointF>& points)
{
  for (const QPointF& p : points) {
    if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
      return false;
  }
  return true;
}

void DocumentModelWorker::RefreshRoiSettings()
{
  UpdateWorkspaceSettings(m_documentFolder, true);
}

void DocumentModelWorker::RoiUpdated(uint32_t index)
{
  auto& rois = m_pipeline.GetRoiList();
  const reduce::SRoiPtr roi = rois.GetRoi(index);
  if (!roi)
    return;
  // The stages read the loaded frame; without one the ROI keeps what it has.
  if (m_pipeline.IsFrameLoaded()) {
    m_pipeline.ApplyRoiObjectParameters(int32_t(index));
    m_pipeline.UpdateRoiStatistics(index);
    m_pipeline.UpdateRoiMeasurements(index);
  }
  if (m_pipeline.GetLevelAndSpanMode() == int32_t(ir::ELevelAndSpan::FromActiveROI) && rois.GetActiveRoi() == roi)
    Post(kTypeRoiFollowUp, [this] { RerenderForActiveRoi(); });
  else if (roi->type == reduce::ERoiType::Isotherm)
    Post(kTypeRoiFollowUp, [this] { RerenderIsotherms(); });
  UpdatePlotsForRoi(roi);
  EmitRoiStats(roi);
  if (IsLive())
    SampleLivePlots(roi);
  else
    MarkTemporalPlotsDirty(roi);
}

void DocumentModelWorker::RerenderForActiveRoi()
{
  if (!m_pipeline.IsFrameLoaded())
    return;
  m_pipeline.Render();
  m_pipeline.UpdateAllRoiStatistics(ir::CIsothermStage::kColorIsotherms);
  auto& rois = m_pipeline.GetRoiList();
  for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
    const reduce::SRoiPtr roi = rois.GetRoi(i);
    if (roi && roi->type == reduce::ERoiType::Isotherm && roi->trackMode == reduce::ETrackMode::ByColor)
      EmitRoiStats(roi);
  }
  TypedImageView target;
  const bool haveTarget = AcquireRenderTarget(m_renderedImage, target) && target.data != nullptr;
  if (haveTarget)
    m_pipeline.ComposeImage(target);
  if (m_wantIR) {
    RenderIrImage(m_irImage);
    Q_EMIT irImage(m_irImage);
    if (m_wantVisible)
      NotifyImagePair(m_irImage, m_visibleImage);
  }
  if (haveTarget)
    Q_EMIT renderedImage(m_renderedImage);
  UpdateCursorValue();
  EmitScale();
  double min = 0.0;
  double max = 0.0;
  m_pipeline.GetLevelAndSpan(min, max);
  Q_EMIT levelAndSpanUpdated(min, max);
}

void DocumentModelWorker::RerenderIsotherms()
{
  // Only a rendered frame is composed: a fresh buffer holds no picture.
  RecomposeAndEmit();
}

void DocumentModelWorker::RenderForActiveRoi()
{
  if (!m_pipeline.IsFrameLoaded())
    return;
  m_pipeline.Render();
  m_pipeline.UpdateAllRoiStatistics(ir::CIsothermStage::kColorIsotherms);
  TypedImageView target;
  if (AcquireRenderTarget(m_renderedImage, target) && target.data != nullptr) {
    m_pipeline.ComposeImage(target);
    Q_EMIT renderedImage(m_renderedImage);
  }
  if (m_wantIR) {
    RenderIrImage(m_irImage);
    Q_EMIT irImage(m_irImage);
    if (m_wantVisible)
      NotifyImagePair(m_irImage, m_visibleImage);
  }
  double min = 0.0;
  double max = 0.0;
  m_pipeline.GetLevelAndSpan(min, max);
  Q_EMIT levelAndSpanUpdated(min, max);
  EmitScale();
}

void DocumentModelWorker::EmitRoiStats(const reduce::SRoiPtr& roi)
{
  if (roi && roi->statsValid)
    Q_EMIT statsUpdated(QList<StatPair>{StatPair(roi, roi->stats)});
}

void DocumentModelWorker::EmitIsotherms()
{
  const auto unit = std::size_t(m_pipeline.GetValueUnitSlot());
  QList<RoiIsoPair> values;
  auto& rois = m_pipeline.GetRoiList();
  for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
    const reduce::SRoiPtr roi = rois.GetRoi(i);
    if (!roi || roi->type != reduce::ERoiType::Isotherm)
      continue;
    const double min = unit < roi->isothermMin.size() ? roi->isothermMin[unit] : 0.0;
    const double max = unit < roi->isothermMax.size() ? roi->isothermMax[unit] : 0.0;
    values.append(RoiIsoPair(roi, {min, max}));
  }
  Q_EMIT isothermsUpdated(values);
}

void DocumentModelWorker::EmitRoiPalette(const reduce::CPalette& palette)
{
  QList<QColor> colors;
  uint32_t image = 0;
  if (palette.GetSpecialColor("imageROI", image))
    colors.append(QColor(int(image & 0xFF), int((image >> 8) & 0xFF), int((image >> 16) & 0xFF)));
  else
    colors.append(QColor(ir::kImageRoiColor[0], ir::kImageRoiColor[1], ir::kImageRoiColor[2]));
  std::array<reduce::SRgb, reduce::CRoiList::kMaxPaletteColors> own{};
  uint32_t count = uint32_t(own.size());
  if (palette.GetSpecialPalette("roi", own.data(), count) && count > 0) {
    for (uint32_t i = 0; i < count && i < own.size(); ++i)
      colors.append(QColor(own[i].r, own[i].g, own[i].b));
  } else {
    for (const auto& c : ir::kDefaultRoiColors)
      colors.append(QColor(c[0], c[1], c[2]));
  }
  Q_EMIT initRoiPalette(colors);
}

void DocumentModelWorker::EmitRoiPoints()
{
  QList<RoiPair> values;
  auto& rois = m_pipeline.GetRoiList();
  for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
    if (const reduce::SRoiPtr roi = rois.GetRoi(i))
      values.append(RoiPair(roi, reduce::SRoi(*roi)));
  }
  Q_EMIT updatePointsOnAllRois(values);
}

// ---- Regions of interest ----

std::shared_ptr<reduce::SRoi> DocumentModelWorker::CreateRoi(reduce::ERoiType type)
{
  // The record exists at once, so that requests posted after this one for
  // the same ROI find it: they run after the one that adds it.
  auto roi = std::make_shared<reduce::SRoi>();
  roi->type = type;
  Post(kTypeRequest, [this, roi] {
    m_pipeline.GetRoiList().AddRoi(roi);
    RefreshRoiSettings();
  });
  return roi;
}

void DocumentModelWorker::RemoveRoi(std::shared_ptr<reduce::SRoi> roi)
{
  Post(kTypeRequest, [this, roi] {
    m_pipeline.GetRoiList().RemoveRoi(roi);
    if (roi && roi->type == reduce::ERoiType::Isotherm)
      RerenderIsotherms();
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::RenameRoi(std::shared_ptr<reduce::SRoi> roi, QString name)
{
  Post(kTypeRequest, [this, roi, name] {
    if (m_pipeline.GetRoiList().IndexOf(roi) < 0)
      return;
    // Plain text: the name is only ever shown and stored, never read as
    // markup, a format or a path.
    roi->name = name.toStdString();
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::SetActiveRoi(std::shared_ptr<reduce::SRoi> roi)
{
  Post(kTypeRequest, [this, roi] {
    m_pipeline.GetRoiList().SetActiveRoi(roi);
    if (m_pipeline.GetLevelAndSpanMode() == int32_t(ir::ELevelAndSpan::FromActiveROI))
      RenderForActiveRoi();
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::UpdateRoi(std::shared_ptr<reduce::SRoi> roi, QList<QPointF> points)
{
  Post(kTypeRequest, [this, roi, points] {
    auto& rois = m_pipeline.GetRoiList();
    const int32_t index = rois.IndexOf(roi);
    if (index < 0)
      return;
    // Points that are not finite cannot be rasterised: the ROI keeps its shape.
    std::vector<reduce::SRoiPoint> vertices;
    vertices.reserve(std::size_t(points.size()));
    for (const QPointF& p : points)
      vertices.push_back({p.x(), p.y()});
    if (!AcceptRoiPoints(points) || !reduce::SanitizeLoadedVertices(vertices)) {
      LogLine("A ROI update with points that are not finite was refused.");
      return;
    }
    reduce::SetShapePoints(*roi, std::move(vertices));
    RoiUpdated(uint32_t(index));
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::UpdateRoiInfo(std::shared_ptr<reduce::SRoi> roi, QColor color, int paletteIndex)
{
  Post(kTypeRequest, [this, roi, color, paletteIndex] {
    if (m_pipeline.GetRoiList().IndexOf(roi) < 0)
      return;
    roi->color = PackRoiColor(color);
    roi->paletteIndex = paletteIndex;
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::UpdateRoiOptions(std::shared_ptr<reduce::SRoi> roi, bool drawName, bool drawMinMaxMarkers)
{
  Post(kTypeRequest, [this, roi, drawName, drawMinMaxMarkers] {
    if (m_pipeline.GetRoiList().IndexOf(roi) < 0)
      return;
    roi->drawName = drawName;
    roi->drawMinMaxMarkers = drawMinMaxMarkers;
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::UpdateRoiNamePos(std::shared_ptr<reduce::SRoi> roi, int namePos)
{
  Post(kTypeRequest, [this, roi, namePos] {
    if (m_pipeline.GetRoiList().IndexOf(roi) < 0 || namePos < 0 || namePos > int(reduce::ENamePos::BottomRight))
      return;
    roi->namePos = reduce::ENamePos(namePos);
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::UpdateRoiOnImageStat(std::shared_ptr<reduce::SRoi> roi, int onImageStat)
{
  Post(kTypeRequest, [this, roi, onImageStat] {
    if (m_pipeline.GetRoiList().IndexOf(roi) < 0 || onImageStat < 0 ||
        onImageStat > int(reduce::ERoiStat::BottomRight))
      return;
    roi->onImageStat = reduce::ERoiStat(onImageStat);
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::UpdateRoiObjPar(std::shared_ptr<reduce::SRoi> roi, bool useEmissivity, double emissivity,
                                          bool useDistance, double distance)
{
  Post(kTypeRequest, [this, roi, useEmissivity, emissivity, useDistance, distance] {
    const int32_t index = m_pipeline.GetRoiList().IndexOf(roi);
    if (index < 0)
      return;
    roi->useEmissivity = useEmissivity;
    roi->emissivity = emissivity;
    roi->useDistance = useDistance;
    roi->distance = distance;
    RoiUpdated(uint32_t(index));
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::UpdateIsotherm(std::shared_ptr<reduce::SRoi> roi, bool useMin, double min, bool useMax,
                                         double max, bool inverted)
{
  Post(kTypeRequest, [this, roi, useMin, min, useMax, max, inverted] {
    const int32_t index = m_pipeline.GetRoiList().IndexOf(roi);
    if (index < 0)
      return;
    const int32_t unit = m_pipeline.GetValueUnitSlot();
    reduce::MarkOtherUnitsStale(*roi, unit);
    roi->useMin = useMin;
    roi->useMax = useMax;
    roi->invert = inverted;
    if (unit >= 0 && unit < reduce::kValueUnitCount) {
      roi->isothermMin[std::size_t(unit)] = min;
      roi->isothermMax[std::size_t(unit)] = max;
      roi->isothermValueStale[std::size_t(unit)] = false;
    }
    RoiUpdated(uint32_t(index));
    RefreshRoiSettings();
  });
}

void DocumentModelWorker::StashRoi(std::shared_ptr<reduce::SRoi> roi)
{
  Post(kTypeRequest, [this, roi] {
    auto& rois = m_pipeline.GetRoiList();
    const int32_t index = rois.IndexOf(roi);
    // A ROI the list does not hold has nothing to copy (the whole list is
    // not a stand-in for it).
    if (index < 0)
      return;
    CMemFile file;
    if (!rois.SaveXml(&file, index))
      return;
    const auto* bytes = reinterpret_cast<const char*>(file.GetData());
    Q_EMIT roiStashed(bytes != nullptr ? QString::fromUtf8(bytes, qsizetype(file.GetSize())) : QString());
  });
}

void DocumentModelWorker::LoadRois(QString fname, bool cleanBeforeLoad, bool emitResult)
{
  Post(kTypeRequest, [this, fname, cleanBeforeLoad, emitResult] {
    auto& rois = m_pipeline.GetRoiList();
    // Only a regular file is read: a pipe or a device would hold the worker.
    // A replacing load reads the file before it removes anything, so that a
    // file that cannot be read costs no ROI; what it replaced goes to the
    // views as a whole new list.
    const QFileInfo info(fname);
    const std::wstring path = ToWide(fname.toStdString());
    const uint32_t before = rois.GetRoiCount();
    bool ok = false;
    if (info.isFile())
      ok = cleanBeforeLoad ? rois.ReplaceFromFile(path) : rois.LoadFile(path);
    EmitRoiList(ok && cleanBeforeLoad ? 0 : before);
    if (m_pipeline.IsOpen())
      ProcessFrame(false);
    RefreshRoiSettings();
    if (emitResult)
      Q_EMIT loadRoisResults(
          ok, ok ? SWorkerText::tr("ROIs loaded successfully.") : SWorkerText::tr("ROIs failed to load."));
  });
}

void DocumentModelWorker::SaveRois(QString fname, bool emitResult)
{
  Post(kTypeRequest, [this, fname, emitResult] {
    const bool ok = m_pipeline.GetRoiList().SaveFile(ToWide(fname.toStdString()), -1);
    if (emitResult)
      Q_EMIT saveRoisResults(
          ok, ok ? SWorkerText::tr("ROIs saved successfully.") : SWorkerText::tr("ROIs failed to save."));
  });
}

void DocumentModelWorker::SaveRoi(std::shared_ptr<reduce::SRoi> roi, QString path)
{
  Post(kTypeRequest, [this, roi, path] {
    auto& rois = m_pipeline.GetRoiList();
    const int32_t index = rois.IndexOf(roi);
    // A ROI the list no longer holds is not saved as the whole list; a
    // failure is told like that of a list.
    const bool ok = index >= 0 && rois.SaveFile(ToWide(path.toStdString()), index);
    if (!ok)
      Q_EMIT saveRoisResults(false, SWorkerText::tr("ROIs failed to save."));
  });
}
