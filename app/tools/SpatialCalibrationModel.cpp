#include "app/tools/SpatialCalibrationModel.h"

#include <cmath>

namespace {

bool differs(double a, double b)
{
  return std::isnan(a) || std::isnan(b) || a != b;
}

bool usable(double value)
{
  return std::isfinite(value) && value > 0;
}

// Metres per unit of the distance to the object.
double distanceFactor(int unit)
{
  switch (unit) {
  case SpatialCalibrationModel::SCM_MEASURE_ROI_CENTIMETERS:
    return 0.01;
  case SpatialCalibrationModel::SCM_MEASURE_ROI_FEET:
    return 0.3048;
  case SpatialCalibrationModel::SCM_MEASURE_ROI_INCHES:
    return 0.0254;
  default:
    return 1.0;
  }
}

// The squared factor of the object's length: metres and centimetres per
// microradian, feet at 3.28 and inches at 39.36 per metre, as calibrations
// have always been computed (the distance uses the exact factors).
double lengthFactorSquared(int unit)
{
  switch (unit) {
  case SpatialCalibrationModel::SCM_MEASURE_ROI_CENTIMETERS:
    return 1e-8;
  case SpatialCalibrationModel::SCM_MEASURE_ROI_FEET:
    return 1.07584e-11;
  case SpatialCalibrationModel::SCM_MEASURE_ROI_INCHES:
    return 1.5492096e-9;
  default:
    return 1e-12;
  }
}

} // namespace

SpatialCalibrationModel::SpatialCalibrationModel(ToolDocument* document, QObject* parent)
    : QObject(parent), m_document(document),
      m_methodNames{tr("Off"),           tr("Calculate from FOV"), tr("Calculate from Focal Length"),
                    tr("Enter Manually"), tr("Measure from ROI"),   tr("Automatically Read from Camera")},
      m_horizontalUnitNames{tr("radians"), tr("degrees")},
      m_manualUnitNames{tr("milliradians"), tr("microradians"), tr("degrees")},
      m_measureUnitNames{tr("meters"), tr("centimeters"), tr("feet"), tr("inches")}
{
  if (ToolFovModel* fov = fovModel()) {
    connect(fov, &ToolFovModel::modelChanged, this, &SpatialCalibrationModel::fovUpdated);
    fovUpdated();
  }
  if (m_document && m_document->roiList()) {
    connect(m_document->roiList(), &ToolRoiList::roisChanged, this, &SpatialCalibrationModel::rebuildLineRoiList);
    rebuildLineRoiList();
    if (m_in.method == SCM_MEASURE_FROM_ROI)
      connectLineRoi(selectedLineRoi());
    if (ToolFovModel* fov = fovModel(); fov && fov->valid()) {
      m_in.method = SCM_ENTER_MANUALLY;
      Q_EMIT selectedMethodIndexChanged();
      m_in.manualIh = fov->ihFov();
      Q_EMIT manualIhFovChanged();
      m_in.manualIv = fov->ivFov();
      Q_EMIT manualIvFovChanged();
      m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
      Q_EMIT selectedManualFovUnitIndexChanged();
      calculateResults();
    }
  }
  m_userMadeChanges = false;
  Q_EMIT userMadeChangesChanged();
}

ToolFovModel* SpatialCalibrationModel::fovModel() const
{
  return m_document ? m_document->fovModel() : nullptr;
}

void SpatialCalibrationModel::setWindowVisible(bool visible)
{
  if (m_windowVisible == visible)
    return;
  m_windowVisible = visible;
  Q_EMIT windowVisibleChanged();
  disconnectLineRois();
  if (visible && m_in.method == SCM_MEASURE_FROM_ROI)
    connectLineRoi(selectedLineRoi());
  calculateResults();
  m_snapshot = m_in;
  if (visible)
    m_openedRecord = documentRecord();
}

void SpatialCalibrationModel::setUserMadeChanges(bool value)
{
  if (m_userMadeChanges == value)
    return;
  m_userMadeChanges = value;
  Q_EMIT userMadeChangesChanged();
}

void SpatialCalibrationModel::setInput(double& member, double value, void (SpatialCalibrationModel::*signal)())
{
  if (!differs(member, value))
    return;
  member = value;
  Q_EMIT(this->*signal)();
  calculateResults();
}

void SpatialCalibrationModel::setInput(int& member, int value, void (SpatialCalibrationModel::*signal)())
{
  if (member == value)
    return;
  member = value;
  Q_EMIT(this->*signal)();
  calculateResults();
}

void SpatialCalibrationModel::setSelectedMethodIndex(int index)
{
  if (m_in.method == index)
    return;
  m_in.method = index;
  Q_EMIT selectedMethodIndexChanged();
  disconnectLineRois();
  if (index == SCM_MEASURE_FROM_ROI)
    connectLineRoi(selectedLineRoi());
  calculateResults();
}

void SpatialCalibrationModel::setSelectedHorizontalFovUnitIndex(int index)
{
  setInput(m_in.horizontalFovUnit, index, &SpatialCalibrationModel::selectedHorizontalFovUnitIndexChanged);
}

void SpatialCalibrationModel::setFpaWidthInPixels(unsigned int width)
{
  if (m_in.fpaWidth == width)
    return;
  m_in.fpaWidth = width;
  Q_EMIT fpaWidthInPixelsChanged();
  calculateResults();
}

void SpatialCalibrationModel::setHorizontalFov(double value)
{
  setInput(m_in.horizontalFov, value, &SpatialCalibrationModel::horizontalFovChanged);
}

void SpatialCalibrationModel::setPixelPitchInMicrons(double value)
{
  setInput(m_in.pixelPitch, value, &SpatialCalibrationModel::pixelPitchInMicronsChanged);
}

void SpatialCalibrationModel::setFocalLengthInMillimeters(double value)
{
  setInput(m_in.focalLength, value, &SpatialCalibrationModel::focalLengthInMillimetersChanged);
}

void SpatialCalibrationModel::setSelectedManualFovUnitIndex(int index)
{
  setInput(m_in.manualUnit, index, &SpatialCalibrationModel::selectedManualFovUnitIndexChanged);
}

void SpatialCalibrationModel::setManualIhFov(double value)
{
  setInput(m_in.manualIh, value, &SpatialCalibrationModel::manualIhFovChanged);
}

void SpatialCalibrationModel::setManualIvFov(double value)
{
  setInput(m_in.manualIv, value, &SpatialCalibrationModel::manualIvFovChanged);
}

void SpatialCalibrationModel::setSelectedDistanceUnitIndex(int index)
{
  setInput(m_in.distanceUnit, index, &SpatialCalibrationModel::selectedDistanceUnitIndexChanged);
}

void SpatialCalibrationModel::setSelectedLineRoiLengthUnitIndex(int index)
{
  setInput(m_in.lengthUnit, index, &SpatialCalibrationModel::selectedLineRoiLengthUnitIndexChanged);
}

void SpatialCalibrationModel::setSelectedLineRoiIndex(int index)
{
  if (m_in.lineRoiIndex == index)
    return;
  m_in.lineRoiIndex = index;
  Q_EMIT selectedLineRoiIndexChanged();
  disconnectLineRois();
  connectLineRoi(selectedLineRoi());
  calculateResults();
}

void SpatialCalibrationModel::setMeasuredDistance(double value)
{
  setInput(m_in.distance, value, &SpatialCalibrationModel::measuredDistanceChanged);
}

void SpatialCalibrationModel::setMeasuredLineRoiLength(double value)
{
  setInput(m_in.length, value, &SpatialCalibrationModel::measuredLineRoiLengthChanged);
}

ToolRoi* SpatialCalibrationModel::selectedLineRoi() const
{
  // The one being destroyed is the selected one; nothing of it may be read.
  if (m_handlingRoiDeletion || !m_document || !m_document->roiList())
    return nullptr;
  if (m_in.lineRoiIndex < 0 || m_in.lineRoiIndex >= m_lineRoiNames.size())
    return nullptr;
  return m_document->roiList()->roiByName(m_lineRoiNames.at(m_in.lineRoiIndex));
}

void SpatialCalibrationModel::disconnectLineRois()
{
  // Only the selected line ROI is ever connected; the handles stay valid
  // (and harmless) after their sender is gone.
  disconnect(m_pointsConnection);
  disconnect(m_destroyedConnection);
  m_pointsConnection = {};
  m_destroyedConnection = {};
  m_connectedRoi = nullptr;
}

void SpatialCalibrationModel::connectLineRoi(ToolRoi* roi)
{
  if (!roi)
    return;
  disconnectLineRois();
  m_connectedRoi = roi;
  m_pointsConnection = connect(roi, &ToolRoi::pointsChanged, this, &SpatialCalibrationModel::calculateResults);
  m_destroyedConnection = connect(roi, &QObject::destroyed, this, &SpatialCalibrationModel::handleRoiDeleted);
}

void SpatialCalibrationModel::rebuildLineRoiList()
{
  QString remembered;
  const bool hadSelection = m_in.lineRoiIndex >= 0;
  if (hadSelection) {
    if (m_in.lineRoiIndex < m_lineRoiNames.size())
      remembered = m_lineRoiNames.at(m_in.lineRoiIndex);
    m_in.lineRoiIndex = -1;
    Q_EMIT selectedLineRoiIndexChanged();
  }
  m_lineRoiNames.clear();
  Q_EMIT lineRoiStringListChanged();
  if (m_document && m_document->roiList())
    for (ToolRoi* roi : m_document->roiList()->rois())
      if (roi && roi->type() == ToolRoi::kLine)
        m_lineRoiNames += roi->name();
  if (m_lineRoiNames.isEmpty())
    m_in.lineRoiIndex = -1;
  else if (hadSelection)
    m_in.lineRoiIndex = static_cast<int>(m_lineRoiNames.indexOf(remembered));
  else
    m_in.lineRoiIndex = 0;
  Q_EMIT lineRoiStringListChanged();
  Q_EMIT selectedLineRoiIndexChanged();
}

void SpatialCalibrationModel::calculateResults()
{
  m_resultsAreSet = false;
  Q_EMIT resultsAreSetChanged();

  bool computed = false;
  switch (m_in.method) {
  case SCM_DISABLED:
    m_resultIh = m_resultIv = 0;
    break;
  case SCM_CALC_FROM_FOV: {
    double radians = m_in.horizontalFov;
    if (m_in.horizontalFovUnit == SCM_HORIZ_FOV_DEGREES)
      radians /= kDegreesPerRadian;
    m_resultIh = m_resultIv = radians / m_in.fpaWidth * kMicroradiansPerRadian;
    computed = true;
    break;
  }
  case SCM_CALC_FROM_FOCAL_LENGTH:
    m_resultIh = m_resultIv = m_in.pixelPitch / m_in.focalLength * 1000.0;
    computed = true;
    break;
  case SCM_ENTER_MANUALLY:
    computed = true;
    switch (m_in.manualUnit) {
    case SCM_MANUAL_FOV_MILLIRADIANS:
      m_resultIh = m_in.manualIh * kMicroradiansPerMilliradian;
      m_resultIv = m_in.manualIv * kMicroradiansPerMilliradian;
      break;
    case SCM_MANUAL_FOV_MICRORADIANS:
      m_resultIh = m_in.manualIh;
      m_resultIv = m_in.manualIv;
      break;
    case SCM_MANUAL_FOV_DEGREES:
      m_resultIh = m_in.manualIh / kDegreesPerRadian * kMicroradiansPerRadian;
      m_resultIv = m_in.manualIv / kDegreesPerRadian * kMicroradiansPerRadian;
      break;
    default:
      // An unknown unit computes nothing; what is shown is stale.
      computed = false;
      break;
    }
    break;
  case SCM_MEASURE_FROM_ROI:
    if (ToolRoi* roi = selectedLineRoi()) {
      const double d = m_in.distance * distanceFactor(m_in.distanceUnit);
      const QSize bounds = roi->boundsSize();
      const double w = bounds.width();
      const double h = bounds.height();
      const double l = m_in.length;
      const double k = lengthFactorSquared(m_in.lengthUnit);
      m_resultIh = m_resultIv = std::sqrt(l * l / (w * w * k * d * d + h * h * k * d * d));
      computed = true;
    }
    break;
  case SCM_AUTO_READ_FROM_CAMERA:
    if (ToolFovModel* fov = fovModel()) {
      m_resultIh = fov->autoIhFov();
      m_resultIv = fov->autoIvFov();
      computed = true;
    }
    break;
  default:
    break;
  }
  // A zero width, focal length, distance or line gives no usable result.
  m_resultsAreSet = computed && usable(m_resultIh) && usable(m_resultIv);
  Q_EMIT resultsChanged();
  Q_EMIT resultsAreSetChanged();
}

void SpatialCalibrationModel::manualEntryFromRecording(bool methodLast)
{
  ToolFovModel* fov = fovModel();
  if (!fov)
    return;
  const double ih = fov->ihFov();
  const double iv = fov->ivFov();
  auto method = [this] {
    if (m_in.method == SCM_ENTER_MANUALLY)
      return;
    m_in.method = SCM_ENTER_MANUALLY;
    Q_EMIT selectedMethodIndexChanged();
    disconnectLineRois();
    calculateResults();
  };
  if (!methodLast)
    method();
  if (m_in.manualIh != ih) {
    m_in.manualIh = ih;
    Q_EMIT manualIhFovChanged();
    calculateResults();
  }
  if (m_in.manualIv != iv) {
    m_in.manualIv = iv;
    Q_EMIT manualIvFovChanged();
    calculateResults();
  }
  if (m_in.manualUnit != SCM_MANUAL_FOV_MICRORADIANS) {
    m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
    Q_EMIT selectedManualFovUnitIndexChanged();
    calculateResults();
  }
  if (methodLast)
    method();
}

void SpatialCalibrationModel::fovUpdated()
{
  ToolFovModel* fov = fovModel();
  if (!fov)
    return;
  if (!fov->valid()) {
    m_in.method = SCM_DISABLED;
    Q_EMIT selectedMethodIndexChanged();
  } else if (fov->autoFovValid() && fov->useAutoFov()) {
    m_in.method = SCM_AUTO_READ_FROM_CAMERA;
    Q_EMIT selectedMethodIndexChanged();
    m_in.manualIh = fov->autoIhFov();
    Q_EMIT manualIhFovChanged();
    m_in.manualIv = fov->autoIvFov();
    Q_EMIT manualIvFovChanged();
    m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
    Q_EMIT selectedManualFovUnitIndexChanged();
  } else {
    if (!m_userUpdatedMethodViaWindow) {
      if (m_restoredMethodIndex == -1) {
        manualEntryFromRecording(false);
      } else {
        m_in.method = m_restoredMethodIndex;
        Q_EMIT selectedMethodIndexChanged();
      }
      if (m_restoredMethodIndex == SCM_MEASURE_FROM_ROI) {
        rebuildLineRoiList();
        ToolRoi* line = nullptr;
        if (m_document && m_document->roiList())
          for (ToolRoi* roi : m_document->roiList()->rois())
            if (roi && roi->name() == m_pendingLineRoiName && roi->type() == ToolRoi::kLine) {
              line = roi;
              break;
            }
        const auto position = m_lineRoiNames.indexOf(m_pendingLineRoiName);
        if (line && position >= 0) {
          m_in.lineRoiIndex = static_cast<int>(position);
          Q_EMIT selectedLineRoiIndexChanged();
          connectLineRoi(line);
        } else {
          m_in.method = SCM_ENTER_MANUALLY;
          m_in.manualIh = fov->ihFov();
          m_in.manualIv = fov->ivFov();
          m_in.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
          Q_EMIT manualIhFovChanged();
          Q_EMIT manualIvFovChanged();
          Q_EMIT selectedManualFovUnitIndexChanged();
          Q_EMIT selectedMethodIndexChanged();
        }
      }
    }
    calculateResults();
    const bool keepRestored = m_restoredMethodIndex != -1 &&
                              std::fabs(m_resultIh - fov->ihFov()) < kRestoreTolerance &&
                              std::fabs(m_resultIv - fov->ivFov()) < kRestoreTolerance;
    if (!keepRestored)
      manualEntryFromRecording(false);
  }
  Q_EMIT selectedMethodIndexChanged();
  calculateResults();
}

void SpatialCalibrationModel::handleRoiDeleted()
{
  m_handlingRoiDeletion = true;
  m_pointsConnection = {};
  m_destroyedConnection = {};
  m_connectedRoi = nullptr;
  manualEntryFromRecording(true);
  m_handlingRoiDeletion = false;
  calculateResults();
}

std::optional<qor::reduce::CFOVReduceObject> SpatialCalibrationModel::recordToPost() const
{
  qor::reduce::CFOVReduceObject record;
  record.valid = false;
  record.ihfov = 0;
  record.ivfov = 0;
  record.autoUse = false;
  switch (m_in.method) {
  case SCM_CALC_FROM_FOV:
  case SCM_CALC_FROM_FOCAL_LENGTH:
  case SCM_ENTER_MANUALLY:
  case SCM_MEASURE_FROM_ROI:
    if (!m_resultsAreSet)
      return std::nullopt;
    record.valid = true;
    record.ihfov = m_resultIh;
    record.ivfov = m_resultIv;
    break;
  case SCM_AUTO_READ_FROM_CAMERA: {
    ToolFovModel* fov = fovModel();
    if (!fov)
      return std::nullopt;
    record.valid = true;
    record.autoUse = true;
    record.ihfov = fov->autoIhFov();
    record.ivfov = fov->autoIvFov();
    break;
  }
  case SCM_DISABLED:
    // Clears the document's field of view.
    break;
  default:
    // No method the user can choose.
    return std::nullopt;
  }
  return record;
}

std::optional<qor::reduce::CFOVReduceObject> SpatialCalibrationModel::documentRecord() const
{
  ToolFovModel* fov = fovModel();
  if (!fov)
    return std::nullopt;
  qor::reduce::CFOVReduceObject record;
  record.valid = fov->valid();
  record.ihfov = fov->valid() ? fov->ihFov() : 0;
  record.ivfov = fov->valid() ? fov->ivFov() : 0;
  record.autoValid = fov->autoFovValid();
  record.autoUse = fov->valid() && fov->useAutoFov();
  record.autoIhfov = fov->autoIhFov();
  record.autoIvfov = fov->autoIvFov();
  return record;
}

bool SpatialCalibrationModel::commitToDocModel(bool save)
{
  if (!m_document)
    return false;
  const std::optional<qor::reduce::CFOVReduceObject> record = recordToPost();
  if (!record)
    return false;
  m_document->postSetFov(*record, save);
  if (save) {
    m_userMadeChanges = false;
    Q_EMIT userMadeChangesChanged();
  }
  return true;
}

void SpatialCalibrationModel::cancel()
{
  m_userMadeChanges = false;
  Q_EMIT userMadeChangesChanged();
  m_in = m_snapshot;
  Q_EMIT selectedMethodIndexChanged();
  Q_EMIT selectedHorizontalFovUnitIndexChanged();
  Q_EMIT fpaWidthInPixelsChanged();
  Q_EMIT horizontalFovChanged();
  Q_EMIT pixelPitchInMicronsChanged();
  Q_EMIT focalLengthInMillimetersChanged();
  Q_EMIT selectedManualFovUnitIndexChanged();
  Q_EMIT manualIhFovChanged();
  Q_EMIT manualIvFovChanged();
  Q_EMIT selectedDistanceUnitIndexChanged();
  Q_EMIT selectedLineRoiLengthUnitIndexChanged();
  Q_EMIT selectedLineRoiIndexChanged();
  Q_EMIT measuredDistanceChanged();
  Q_EMIT measuredLineRoiLengthChanged();
  calculateResults();
  if (!m_document)
    return;
  // What the document held when the window opened undoes any Apply since;
  // without that, the restored inputs' own result when it may be posted.
  std::optional<qor::reduce::CFOVReduceObject> record = m_openedRecord ? m_openedRecord : recordToPost();
  if (record)
    m_document->postSetFov(*record, false);
}
