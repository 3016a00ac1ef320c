// The request methods of the regions of interest and their lists.
// Their caller-side work and event types are complete; the bodies that
// change settings or write files are not part of this worker yet: they
// change nothing, and those whose callers wait for an answer get the
// failure answer of their request.

#include "qorir/worker/DocumentModelWorker.h"

#include "qorir/worker/WorkerText.h"

#include "core/roi/RoiList.h"

using namespace qor;

// ---- Regions of interest ----

std::shared_ptr<reduce::SRoi> DocumentModelWorker::CreateRoi(reduce::ERoiType type)
{
  auto roi = reduce::CreateRoi(std::string(), type, {});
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
    if (emitResult)
      Q_EMIT loadRoisResults(false, WorkerText("ROIs failed to load."));
  });
}

void DocumentModelWorker::SaveRois(QString fname, bool emitResult)
{
  Post(kTypeRequest, [this, fname, emitResult] {
    (void)fname;
    if (emitResult)
      Q_EMIT saveRoisResults(false, WorkerText("ROIs failed to save."));
  });
}

void DocumentModelWorker::SaveRoi(std::shared_ptr<reduce::SRoi> roi, QString path)
{
  Post(kTypeRequest, [roi, path] {
    (void)roi;
    (void)path;
  });
}
