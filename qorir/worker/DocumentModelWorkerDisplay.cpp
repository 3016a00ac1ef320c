// The display settings of a document: unit, scaling, level and span,
// palette, segmentation, fusion, object parameters, field of view,
// correction switches and the image-view settings. Each body changes the
// pipeline, shows the frame already loaded again (converted again only for
// the unit, the corrections, the object parameters and the field of view),
// announces what changed and rebuilds the per-file settings.

#include "qorir/worker/DocumentModelWorker.h"

#include "core/file/IImagerFile.h"
#include "core/palette/Palette.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/roi/RoiList.h"

#include <QColor>

#include <cmath>

using namespace qor;

// ---- Picture windows ----

QRect DocumentModelWorker::ToQRect(const CRect& window)
{
  // Right and bottom are the last column and row.
  return QRect(QPoint(window.left, window.top), QPoint(window.right, window.bottom));
}

// The corners are inclusive here as in ToQRect, so the two functions undo each other: a QRect at
// 10, 20 with size 100 by 50 has right 109 and bottom 69, and those numbers are stored.
// normalized() first swaps the sides of a rectangle with a negative width or height.
CRect DocumentModelWorker::ToCRect(const QRect& window)
{
  const QRect r = window.normalized();
  return CRect(r.left(), r.top(), r.right(), r.bottom());
}

// ---- Composing and emitting ----

bool DocumentModelWorker::ComposeCurrentPicture()
{
  // Only a rendered frame is shown: a fresh buffer holds no picture yet.
  if (!m_pipeline.IsFrameLoaded() || !m_pipeline.HasRenderedFrame())
    return false;
  // The callers keep the result and emit renderedImage only on true, so a picture that could not
  // be composed is not announced.
  TypedImageView target;
  if (!AcquireRenderTarget(m_renderedImage, target) || target.data == nullptr)
    return false;
  m_pipeline.ComposeImage(target);
  return true;
}

void DocumentModelWorker::EmitInfraredStep()
{
  // m_irImage is rendered afresh, while the pair goes out with m_visibleImage as it stands. The
  // pair needs both wishes; with the infrared picture alone wanted, irImage is the single notice.
  if (m_wantIR) {
    RenderIrImage(m_irImage);
    Q_EMIT irImage(m_irImage);
  }
  if (m_wantIR && m_wantVisible)
    NotifyImagePair(m_irImage, m_visibleImage);
}

void DocumentModelWorker::RecomposeAndEmit()
{
  // The lightest refresh path: values, scale and statistics stay and only the picture is put
  // together again. It fits the fusion settings and the saturation and bad-pixel switches, which
  // act at composition.
  if (ComposeCurrentPicture())
    Q_EMIT renderedImage(m_renderedImage);
}

void DocumentModelWorker::RescaleAndEmit()
{
  // The middle path, for changes of the scale: the frame keeps its converted values, so the ROIs
  // are not measured again, yet Render has to run before the picture is composed from its result.
  m_pipeline.Render();
  m_pipeline.UpdateAllRoiStatistics(1);
  const bool picture = ComposeCurrentPicture();
  EmitInfraredStep();
  if (picture)
    Q_EMIT renderedImage(m_renderedImage);
  // Isotherms drawn by palette colour follow the new scale: their plots
  // and statistics with them.
  auto& rois = m_pipeline.GetRoiList();
  for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
    const auto roi = rois.GetRoi(i);
    if (roi && roi->type == reduce::ERoiType::Isotherm && roi->trackMode == reduce::ETrackMode::ByColor) {
      UpdatePlotsForRoi(roi);
      EmitRoiStats(roi);
    }
  }
  EmitScale();
}

// The heaviest path: ConvertFrame has to run first, and this redoes what rests on the converted
// values, from segmentation to picture, plots and statistics. The kind selects the notices: Unit
// adds the segmentation limits, and ObjectParameters announces the parameters in place of the
// isotherms and the fusion range.
void DocumentModelWorker::ReconversionTail(EReconversion kind)
{
  RunStagesFromSegmentation();
  const bool picture = ComposeCurrentPicture();
  EmitInfraredStep();
  const bool objectParameters = kind == EReconversion::ObjectParameters;
  // Values collected in another unit or under other corrections no longer
  // fit; the views build those plots again, and a live plot starts over.
  if (!objectParameters) {
    if (m_live.load()) {
      for (const auto& plot : std::as_const(m_temporalPlots)) {
        QMutexLocker lock(&plot->mutex);
        plot->ClearSamples();
      }
    }
    MarkAllTemporalPlotsDirty();
  }
  UpdatePlots();
  // These two are scratch for several queries in turn: image range, segmentation limits, level and
  // span, fusion range. An emit has to follow its own query directly, or it would carry the
  // numbers of another.
  double min = 0.0;
  double max = 0.0;
  if (m_pipeline.GetRoiList().GetRoiCount() > 0 && m_pipeline.GetImageRange(min, max))
    Q_EMIT imageRangeUpdated(min, max);
  EmitAllRoiStats();
  // Isotherm bounds are announced in the display unit.
  if (!objectParameters)
    EmitIsotherms();
  if (kind == EReconversion::Unit) {
    bool enabled = false;
    m_pipeline.GetSegmentation(enabled, min, max);
    Q_EMIT initSegmentation(enabled, min, max);
  }
  if (picture)
    Q_EMIT renderedImage(m_renderedImage);
  if (objectParameters)
    EmitObjectParameters();
  m_pipeline.GetLevelAndSpan(min, max);
  Q_EMIT levelAndSpanUpdated(min, max);
  if (objectParameters) {
    // A plot of a ROI with its own emissivity and distance keeps its values.
    if (!m_live.load()) {
      // A plot is spared only when its ROI replaces both emissivity and distance; a ROI with just
      // its own emissivity still depends on the document's distance. The mutex is released before
      // the signal, so that a slot called directly can lock the plot itself.
      for (const auto& plot : m_temporalPlots) {
        std::shared_ptr<reduce::SRoi> roi;
        {
          QMutexLocker lock(&plot->mutex);
          roi = plot->roi;
        }
        if (!roi || !(roi->useEmissivity && roi->useDistance))
          Q_EMIT temporalPlotDirty(plot);
      }
    }
  } else {
    m_pipeline.GetFusionLevelAndSpan(min, max);
    Q_EMIT quvoFusionLevelAndSpanUpdated(min, max);
  }
  UpdateCursorValue();
  EmitScale();
  AnnounceFilterStatus();
  // SetUnit and SetNucConfig rely on this rebuild; the two object-parameter requests do it
  // themselves once RefreshAfterObjectParameters returns.
  if (!objectParameters)
    UpdateWorkspaceSettings(m_documentFolder, true);
}

void DocumentModelWorker::RefreshAfterObjectParameters()
{
  m_pipeline.ConvertFrame();
  ReconversionTail(EReconversion::ObjectParameters);
}

// ---- Requests ----

void DocumentModelWorker::SetUnit(EUnit unit, ETempType tempType)
{
  Post(kTypeRequest, [this, unit, tempType] {
    const int32_t mode = m_pipeline.GetLevelAndSpanMode();
    // The order matters: the ranges are taken down as raw values while the old unit is still set,
    // and are turned back after the frame was converted under the new one. Saved after SetUnit,
    // the old numbers would be read in the wrong unit.
    m_pipeline.SaveRangesAsRaw();
    m_pipeline.SetUnit(int32_t(unit));
    m_pipeline.SetTempType(int32_t(tempType));
    m_pipeline.ConvertFrame();
    m_pipeline.RestoreRangesFromRaw();
    if (mode == int32_t(ir::ELevelAndSpan::Manual)) {
      // The manual range carried over to the new unit.
      double min = 0.0;
      double max = 0.0;
      if (!m_pipeline.GetLevelAndSpanRanges().GetRange(m_pipeline.GetValueUnitSlot(), min, max))
        m_pipeline.GetLevelAndSpan(min, max);
      Q_EMIT initLevelAndSpan(min, max);
    }
    ReconversionTail(EReconversion::Unit);
  });
}

void DocumentModelWorker::SetScaleOptions(ir::EScaleMode scaleMode, unsigned int plateauP, unsigned char kivuSharpness,
                                          int linearIgnore, bool useLog)
{
  Post(kTypeScaleOptions, [this, scaleMode, plateauP, kivuSharpness, linearIgnore, useLog] {
    m_pipeline.SetScaleOptions(int32_t(scaleMode), plateauP, kivuSharpness, linearIgnore, useLog);
    RescaleAndEmit();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetLevelAndSpan(ir::ELevelAndSpan mode, double minValue, double maxValue)
{
  Post(kTypeLevelAndSpan, [this, mode, minValue, maxValue] {
    m_pipeline.SetLevelAndSpan(int32_t(mode), minValue, maxValue);
    RescaleAndEmit();
    // In the other modes the pipeline works the range out, so the result is announced; a manual
    // range is what the caller has just sent.
    if (mode != ir::ELevelAndSpan::Manual) {
      double min = 0.0;
      double max = 0.0;
      m_pipeline.GetLevelAndSpan(min, max);
      Q_EMIT levelAndSpanUpdated(min, max);
    }
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetLockScale(bool lockScale)
{
  Post(kTypeRequest, [this, lockScale] {
    m_pipeline.SetLockScale(lockScale);
    RescaleAndEmit();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetPalette(QSharedPointer<reduce::CPalette> palette)
{
  Post(kTypePalette, [this, palette] {
    if (!palette)
      return;
    m_paletteName = palette->GetTitle();
    m_pipeline.SetPalette(*palette);
    // Render is not repeated, since the palette takes effect when the pictures are composed. While
    // m_firstFrame is set no picture goes out, but the ROI palette and the settings are still
    // brought up to date.
    if (!m_firstFrame) {
      const bool picture = ComposeCurrentPicture();
      if (picture)
        Q_EMIT renderedImage(m_renderedImage);
      EmitInfraredStep();
    }
    EmitRoiPalette(m_pipeline.GetPalette());
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetSegmentation(bool enabled, double minValue, double maxValue)
{
  Post(kTypeSegmentation, [this, enabled, minValue, maxValue] {
    m_pipeline.SetSegmentation(enabled, minValue, maxValue);
    // The flags of the old limits are cleared before the new ones are applied, or pixels flagged
    // earlier would stay so. The ROIs are measured between flagging and Render because level and
    // span can follow a ROI. The values themselves do not change, hence no conversion.
    m_pipeline.ClearSegmentationFlags();
    m_pipeline.ApplySegmentation();
    m_pipeline.UpdateAllRoiMeasurements();
    m_pipeline.Render();
    m_pipeline.UpdateAllRoiStatistics(0);
    const bool picture = ComposeCurrentPicture();
    EmitInfraredStep();
    UpdatePlots();
    EmitAllRoiStats();
    if (picture)
      Q_EMIT renderedImage(m_renderedImage);
    double min = 0.0;
    double max = 0.0;
    m_pipeline.GetLevelAndSpan(min, max);
    Q_EMIT levelAndSpanUpdated(min, max);
    UpdateCursorValue();
    EmitScale();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetQuvoFusionOptions(ir::EQuvoFusionMode mode, double blend, double hcfAlpha)
{
  Post(kTypeFusionOptions, [this, mode, blend, hcfAlpha] {
    // The mode is stored whatever the weights are. A weight that is NaN or infinite leaves the
    // previous one in force, and the two are judged separately.
    m_pipeline.SetQuvoFusionMode(int32_t(mode));
    // Weights that are no numbers would reach the pixel arithmetic.
    if (std::isfinite(blend))
      m_pipeline.SetQuvoFusionBlend(blend);
    if (std::isfinite(hcfAlpha))
      m_pipeline.SetQuvoFusionHcfAlpha(hcfAlpha);
    RecomposeAndEmit();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetQuvoFusionLevelAndSpan(double minValue, double maxValue)
{
  Post(kTypeFusionLevelAndSpan, [this, minValue, maxValue] {
    m_pipeline.SetFusionLevelAndSpan(minValue, maxValue);
    RecomposeAndEmit();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetQuvoFusionPipWindow(QRect pip)
{
  Post(kTypeFusionPipWindow, [this, pip] {
    // ToCRect orders the corners, so a window drawn from its lower right corner upwards is
    // accepted too.
    m_pipeline.SetQuvoFusionPipWindow(ToCRect(pip));
    RecomposeAndEmit();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetObjectParameters(reduce::CObjectParametersReduceObject parameters)
{
  Post(kTypeRequest, [this, parameters] {
    m_pipeline.SetObjectParameters(parameters);
    RefreshAfterObjectParameters();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::DefaultObjectParameters()
{
  Post(kTypeRequest, [this] {
    m_pipeline.ResetObjectParameters();
    RefreshAfterObjectParameters();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::SetFov(reduce::CFOVReduceObject fovReduce, bool save)
{
  Post(kTypeRequest, [this, fovReduce, save] {
    std::shared_ptr<reduce::CFOVReduceObject> fov;
    std::shared_ptr<reduce::CVemkReduceObject> calibration;
    {
      // The exclusive lock spans the field of view and the calibration, so that other holders of
      // this lock see both before the change or both after it.
      std::unique_lock lock(m_reduceObjectsLock);
      auto& set = m_pipeline.GetReduceObjects();
      fov = set.GetTyped<reduce::CFOVReduceObject>(0, -1, true);
      if (!fov)
        return;
      if (fovReduce.valid) {
        // With automatic use the angles sent along are ignored and the stored automatic ones are
        // taken over. An invalid request sets both angles to zero and clears both flags.
        if (fovReduce.autoUse) {
          fov->ihfov = fov->autoIhfov;
          fov->ivfov = fov->autoIvfov;
          fov->autoUse = true;
        } else {
          fov->ihfov = fovReduce.ihfov;
          fov->ivfov = fovReduce.ivfov;
          fov->autoUse = false;
        }
        fov->valid = true;
      } else {
        fov->ihfov = 0.0;
        fov->ivfov = 0.0;
        fov->autoUse = false;
        fov->valid = false;
      }
      if (save) {
        // A user calibration that carries a field of view takes the new one.
        if (auto vemk = reduce::GetVemk(set, -1, false)) {
          double horizontal = 0.0;
          double vertical = 0.0;
          bool valid = false;
          vemk->calibration.GetFov(horizontal, vertical, valid);
          if (valid) {
            vemk->calibration.SetFov(fov->ihfov, fov->ivfov, fov->valid);
            calibration = vemk;
          }
        }
      }
    }
    // The objects are stored after the lock is given back: storing takes it.
    if (save && m_pipeline.IsOpen()) {
      SaveReduceObject(fov);
      const auto recording = m_pipeline.GetSource().GetImagerFile();
      if (calibration && recording && recording->CanSaveReduceObject(reduce::CVemkReduceObject::ClassTypeId))
        SaveReduceObject(calibration);
    }
    EmitFov();
    EmitSourceInfo();
    ProcessFrame(false);
  });
}

void DocumentModelWorker::SetNucConfig(bool applyNuc, bool applyBP)
{
  Post(kTypeRequest, [this, applyNuc, applyBP] {
    m_pipeline.SetApplyNuc(applyNuc);
    m_pipeline.SetApplyBadPixels(applyBP);
    m_pipeline.ConvertFrame();
    ReconversionTail(EReconversion::Corrections);
  });
}

void DocumentModelWorker::setShowSaturationColors(bool show)
{
  Post(kTypeRequest, [this, show] {
    m_pipeline.SetShowSaturationColors(show);
    RecomposeAndEmit();
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}

void DocumentModelWorker::setShowBadPixels(bool show)
{
  Post(kTypeRequest, [this, show] {
    m_pipeline.GetCompositor().SetShowBadPixels(show);
    RecomposeAndEmit();
  });
}

void DocumentModelWorker::setImageViewSettings(double zoom, QPointF pan, bool hflip, bool vflip, int angle)
{
  Post(kTypeRequest, [this, zoom, pan, hflip, vflip, angle] {
    SImageViewSettings& v = m_imageView;
    // An unchanged view ends here, without a rebuild of the settings. QPointF's own comparison is
    // approximate, so the coordinates are compared one by one and even a tiny pan counts as a
    // change.
    if (v.zoom == zoom && v.pan.x() == pan.x() && v.pan.y() == pan.y() && v.hflip == hflip && v.vflip == vflip && v.angle == angle)
      return;
    v = SImageViewSettings{zoom, pan, hflip, vflip, angle};
    UpdateWorkspaceSettings(m_documentFolder, true);
  });
}
