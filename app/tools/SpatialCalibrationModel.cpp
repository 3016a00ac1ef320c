#include "app/tools/SpatialCalibrationModel.h"

#include <cmath>
#include <optional>

namespace {

bool differs(double a, double b)
{
  return std::isnan(a) || std::isnan(b) || a != b;
}

// The calculator's units for the model's unit indices; an unknown length
// unit counts as metres, as it always has.
std::optional<qor::ir::EFovAngleUnit> horizontalUnit(int unit)
{
  switch (unit) {
  case SpatialCalibrationModel::SCM_HORIZ_FOV_RADIANS:
    return qor::ir::EFovAngleUnit::Radians;
  case SpatialCalibrationModel::SCM_HORIZ_FOV_DEGREES:
    return qor::ir::EFovAngleUnit::Degrees;
  default:
    return std::nullopt;
  }
}

std::optional<qor::ir::EFovAngleUnit> manualUnit(int unit)
{
  switch (unit) {
  case SpatialCalibrationModel::SCM_MANUAL_FOV_MILLIRADIANS:
    return qor::ir::EFovAngleUnit::Milliradians;
  case SpatialCalibrationModel::SCM_MANUAL_FOV_MICRORADIANS:
    return qor::ir::EFovAngleUnit::Microradians;
  case SpatialCalibrationModel::SCM_MANUAL_FOV_DEGREES:
    return qor::ir::EFovAngleUnit::Degrees;
  default:
    return std::nullopt;
  }
}

qor::ir::EFovLengthUnit lengthUnit(int unit)
{
  switch (unit) {
  case SpatialCalibrationModel::SCM_MEASURE_ROI_CENTIMETERS:
    return qor::ir::EFovLengthUnit::Centimeters;
  case SpatialCalibrationModel::SCM_MEASURE_ROI_FEET:
    return qor::ir::EFovLengthUnit::Feet;
  case SpatialCalibrationModel::SCM_MEASURE_ROI_INCHES:
    return qor::ir::EFovLengthUnit::Inches;
  default:
    return qor::ir::EFovLengthUnit::Meters;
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
  // The line the result comes from is the one watched. One that left the
  // list counts as deleted at once (a list may delete it later); a line
  // that becomes the selection is followed as it moves.
  if (m_connectedRoi && !(m_document && m_document->roiList() &&
                          m_document->roiList()->rois().contains(m_connectedRoi.data()))) {
    disconnectLineRois();
    handleRoiDeleted();
    return;
  }
  ToolRoi* selected = selectedLineRoi();
  if (selected != m_connectedRoi) {
    disconnectLineRois();
    connectLineRoi(selected);
    if (m_in.method == SCM_MEASURE_FROM_ROI)
      calculateResults();
  }
}

void SpatialCalibrationModel::calculateResults()
{
  m_resultsAreSet = false;
  Q_EMIT resultsAreSetChanged();

  if (m_in.method == SCM_DISABLED) {
    m_resultIh = m_resultIv = 0;
  } else if (const std::optional<qor::ir::SFovResult> result = calculate()) {
    m_resultIh = result->ihFov;
    m_resultIv = result->ivFov;
    m_resultsAreSet = true;
  }
  // Without a result (a zero width, focal length, distance or line, an
  // unknown unit) the values shown stay, but are not set.
  Q_EMIT resultsChanged();
  Q_EMIT resultsAreSetChanged();
}

std::optional<qor::ir::SFovResult> SpatialCalibrationModel::calculate() const
{
  using namespace qor::ir;
  SFovInputs in;
  switch (m_in.method) {
  case SCM_CALC_FROM_FOV: {
    const std::optional<EFovAngleUnit> unit = horizontalUnit(m_in.horizontalFovUnit);
    if (!unit)
      return std::nullopt;
    in.method = EFovMethod::FromFov;
    in.horizontalFovUnit = *unit;
    in.fpaWidthInPixels = m_in.fpaWidth;
    in.horizontalFov = m_in.horizontalFov;
    break;
  }
  case SCM_CALC_FROM_FOCAL_LENGTH:
    in.method = EFovMethod::FromFocalLength;
    in.pixelPitchInMicrons = m_in.pixelPitch;
    in.focalLengthInMillimeters = m_in.focalLength;
    break;
  case SCM_ENTER_MANUALLY: {
    const std::optional<EFovAngleUnit> unit = manualUnit(m_in.manualUnit);
    if (!unit)
      return std::nullopt;
    in.method = EFovMethod::EnterManually;
    in.manualFovUnit = *unit;
    in.manualIhFov = m_in.manualIh;
    in.manualIvFov = m_in.manualIv;
    break;
  }
  case SCM_MEASURE_FROM_ROI: {
    in.method = EFovMethod::MeasureFromRoi;
    if (ToolRoi* roi = selectedLineRoi()) {
      const QSize bounds = roi->boundsSize();
      in.roiBoundsWidth = bounds.width();
      in.roiBoundsHeight = bounds.height();
    }
    in.distanceUnit = lengthUnit(m_in.distanceUnit);
    in.lineRoiLengthUnit = lengthUnit(m_in.lengthUnit);
    in.measuredDistance = m_in.distance;
    in.measuredLineRoiLength = m_in.length;
    break;
  }
  case SCM_AUTO_READ_FROM_CAMERA:
    in.method = EFovMethod::AutoFromCamera;
    if (ToolFovModel* fov = fovModel()) {
      in.autoIhFov = fov->autoIhFov();
      in.autoIvFov = fov->autoIvFov();
    }
    break;
  default:
    return std::nullopt;
  }
  return CalculatePixelFov(in);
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
