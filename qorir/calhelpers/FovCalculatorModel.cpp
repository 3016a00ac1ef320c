#include "qorir/calhelpers/FovCalculatorModel.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QRect>

namespace qor::ir {

namespace {

// The type of a line ROI.
constexpr int kLineRoi = 2;

QString Tr(const char* text)
{
  return QCoreApplication::translate("FovCalculatorModel", text);
}

double Number(const QObject* object, const char* name)
{
  return object->property(name).toDouble();
}

bool Flag(const QObject* object, const char* name)
{
  return object->property(name).toBool();
}

EFovLengthUnit LengthUnit(int index)
{
  switch (index) {
  case FovCalculatorModel::SCM_MEASURE_ROI_CENTIMETERS:
    return EFovLengthUnit::Centimeters;
  case FovCalculatorModel::SCM_MEASURE_ROI_FEET:
    return EFovLengthUnit::Feet;
  case FovCalculatorModel::SCM_MEASURE_ROI_INCHES:
    return EFovLengthUnit::Inches;
  default:
    return EFovLengthUnit::Meters;
  }
}

} // namespace

FovCalculatorModel::FovCalculatorModel(UserCalibrationModel* calibration, QObject* parent)
    : QObject(parent), m_calibration(calibration)
{
  m_methodTexts = {Tr("Calculate from FOV"), Tr("Calculate from Focal Length"), Tr("Enter Manually"),
                   Tr("Measure from ROI"), Tr("Automatically Read from Camera")};
  m_horizontalUnitTexts = {Tr("radians"), Tr("degrees")};
  m_manualUnitTexts = {Tr("milliradians"), Tr("microradians"), Tr("degrees")};
  m_measureUnitTexts = {Tr("meters"), Tr("centimeters"), Tr("feet"), Tr("inches")};
  m_fovSource = [](DocumentModel* document) { return document->property("fovModel").value<QObject*>(); };

  if (m_calibration != nullptr)
    connect(m_calibration, &UserCalibrationModel::roiNamesChanged, this, &FovCalculatorModel::rebuildLineRois);
  rebuildLineRois();
  m_inputs.method = SCM_ENTER_MANUALLY;
  Q_EMIT selectedMethodIndexChanged();
  m_userMadeChanges = false;
  Q_EMIT userMadeChangesChanged();
  m_saved = m_inputs;
}

// ---- Plain properties ----

void FovCalculatorModel::setCalcDestination(CalculationDestinationEnum destination)
{
  if (destination == m_calcDestination)
    return;
  m_calcDestination = destination;
  Q_EMIT calcDestinationChanged();
}

void FovCalculatorModel::setDocModel(DocumentModel* document)
{
  if (document == m_docModel)
    return;
  m_docModel = document;
  Q_EMIT docModelChanged();
}

void FovCalculatorModel::setUserMadeChanges(bool changes)
{
  if (changes == m_userMadeChanges)
    return;
  m_userMadeChanges = changes;
  Q_EMIT userMadeChangesChanged();
}

// ---- Inputs ----

template <class T>
void FovCalculatorModel::setInput(T SInputs::*field, T value, Changed changed)
{
  // A floating-point NaN always differs.
  if (!(m_inputs.*field != value))
    return;
  m_inputs.*field = value;
  Q_EMIT(this->*changed)();
  calculateResults();
}

void FovCalculatorModel::setSelectedMethodIndex(int index)
{
  if (index == m_inputs.method)
    return;
  m_inputs.method = index;
  Q_EMIT selectedMethodIndexChanged();
  reattachTrackedRoi(index == SCM_MEASURE_FROM_ROI);
  calculateResults();
}

void FovCalculatorModel::setSelectedHorizontalFovUnitIndex(int index)
{
  setInput(&SInputs::horizontalUnit, index, &FovCalculatorModel::selectedHorizontalFovUnitIndexChanged);
}

void FovCalculatorModel::setFpaWidthInPixels(uint width)
{
  setInput(&SInputs::fpaWidth, width, &FovCalculatorModel::fpaWidthInPixelsChanged);
}

void FovCalculatorModel::setHorizontalFov(double fov)
{
  setInput(&SInputs::horizontalFov, fov, &FovCalculatorModel::horizontalFovChanged);
}

void FovCalculatorModel::setPixelPitchInMicrons(double pitch)
{
  setInput(&SInputs::pixelPitch, pitch, &FovCalculatorModel::pixelPitchInMicronsChanged);
}

void FovCalculatorModel::setFocalLengthInMillimeters(double length)
{
  setInput(&SInputs::focalLength, length, &FovCalculatorModel::focalLengthInMillimetersChanged);
}

void FovCalculatorModel::setSelectedManualFovUnitIndex(int index)
{
  setInput(&SInputs::manualUnit, index, &FovCalculatorModel::selectedManualFovUnitIndexChanged);
}

void FovCalculatorModel::setManualIhFov(double value)
{
  setInput(&SInputs::manualIhFov, value, &FovCalculatorModel::manualIhFovChanged);
}

void FovCalculatorModel::setManualIvFov(double value)
{
  setInput(&SInputs::manualIvFov, value, &FovCalculatorModel::manualIvFovChanged);
}

void FovCalculatorModel::setSelectedDistanceUnitIndex(int index)
{
  setInput(&SInputs::distanceUnit, index, &FovCalculatorModel::selectedDistanceUnitIndexChanged);
}

void FovCalculatorModel::setSelectedLineRoiLengthUnitIndex(int index)
{
  setInput(&SInputs::lengthUnit, index, &FovCalculatorModel::selectedLineRoiLengthUnitIndexChanged);
}

void FovCalculatorModel::setSelectedLineRoiIndex(int index)
{
  if (index == m_inputs.lineRoi)
    return;
  m_inputs.lineRoi = index;
  Q_EMIT selectedLineRoiIndexChanged();
  reattachTrackedRoi(true);
  calculateResults();
}

void FovCalculatorModel::setMeasuredDistance(double distance)
{
  setInput(&SInputs::distance, distance, &FovCalculatorModel::measuredDistanceChanged);
}

void FovCalculatorModel::setMeasuredLineRoiLength(double length)
{
  setInput(&SInputs::length, length, &FovCalculatorModel::measuredLineRoiLengthChanged);
}

// ---- The calculation ----

bool FovCalculatorModel::fillInputs(SFovInputs& in) const
{
  in.fpaWidthInPixels = m_inputs.fpaWidth;
  in.horizontalFov = m_inputs.horizontalFov;
  in.horizontalFovUnit =
      m_inputs.horizontalUnit == SCM_HORIZ_FOV_DEGREES ? EFovAngleUnit::Degrees : EFovAngleUnit::Radians;
  in.pixelPitchInMicrons = m_inputs.pixelPitch;
  in.focalLengthInMillimeters = m_inputs.focalLength;
  in.manualIhFov = m_inputs.manualIhFov;
  in.manualIvFov = m_inputs.manualIvFov;
  switch (m_inputs.manualUnit) {
  case SCM_MANUAL_FOV_MILLIRADIANS:
    in.manualFovUnit = EFovAngleUnit::Milliradians;
    break;
  case SCM_MANUAL_FOV_MICRORADIANS:
    in.manualFovUnit = EFovAngleUnit::Microradians;
    break;
  case SCM_MANUAL_FOV_DEGREES:
    in.manualFovUnit = EFovAngleUnit::Degrees;
    break;
  default:
    in.manualFovUnit = EFovAngleUnit::Radians; // no manual unit: no result
    break;
  }
  in.measuredDistance = m_inputs.distance;
  in.measuredLineRoiLength = m_inputs.length;
  in.lineRoiLengthUnit = LengthUnit(m_inputs.lengthUnit);
  switch (m_inputs.method) {
  case SCM_CALC_FROM_FOV:
    in.method = EFovMethod::FromFov;
    return true;
  case SCM_CALC_FROM_FOCAL_LENGTH:
    in.method = EFovMethod::FromFocalLength;
    return true;
  case SCM_ENTER_MANUALLY:
    in.method = EFovMethod::EnterManually;
    return true;
  case SCM_MEASURE_FROM_ROI: {
    in.method = EFovMethod::MeasureFromRoi;
    if (m_inputs.distanceUnit < SCM_MEASURE_ROI_METERS || m_inputs.distanceUnit > SCM_MEASURE_ROI_INCHES)
      return false;
    in.distanceUnit = LengthUnit(m_inputs.distanceUnit);
    const QObject* roi = trackedRoi();
    if (roi == nullptr)
      return false;
    // The bounds count pixels inclusively: a line over 101 columns is 101 wide.
    const QRect bounds = roi->property("bounds").toRect();
    in.roiBoundsWidth = bounds.width();
    in.roiBoundsHeight = bounds.height();
    return true;
  }
  case SCM_AUTO_READ_FROM_CAMERA: {
    in.method = EFovMethod::AutoFromCamera;
    const QObject* fov = fovModel();
    if (fov == nullptr)
      return false;
    in.autoIhFov = Number(fov, "autoIhFov");
    in.autoIvFov = Number(fov, "autoIvFov");
    return true;
  }
  default:
    return false;
  }
}

void FovCalculatorModel::calculateResults()
{
  m_resultsAreSet = false;
  Q_EMIT resultsAreSetChanged();
  SFovInputs inputs;
  if (fillInputs(inputs)) {
    if (const std::optional<SFovResult> result = CalculatePixelFov(inputs)) {
      m_resultIh = result->ihFov;
      m_resultIv = result->ivFov;
      m_resultsAreSet = true;
    }
  }
  Q_EMIT resultsChanged();
  Q_EMIT resultsAreSetChanged();
}

// ---- The document's field of view ----

QObject* FovCalculatorModel::fovModel() const
{
  if (m_docModel == nullptr || !m_fovSource)
    return nullptr;
  return m_fovSource(m_docModel);
}

void FovCalculatorModel::configureWithDocModel(DocumentModel* _docModel)
{
  setDocModel(_docModel);
  const QObject* fov = fovModel();
  if (fov == nullptr || !Flag(fov, "valid"))
    return;
  m_inputs.method = SCM_ENTER_MANUALLY;
  reattachTrackedRoi(false);
  Q_EMIT selectedMethodIndexChanged();
  m_inputs.manualIhFov = Number(fov, "ihFov");
  m_inputs.manualIvFov = Number(fov, "ivFov");
  Q_EMIT manualIhFovChanged();
  Q_EMIT manualIvFovChanged();
  m_inputs.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
  Q_EMIT selectedManualFovUnitIndexChanged();
  calculateResults();
}

void FovCalculatorModel::fovUpdated()
{
  const QObject* fov = fovModel();
  if (fov == nullptr)
    return;
  const auto takeManual = [this](double ih, double iv) {
    m_inputs.manualIhFov = ih;
    m_inputs.manualIvFov = iv;
    Q_EMIT manualIhFovChanged();
    Q_EMIT manualIvFovChanged();
    m_inputs.manualUnit = SCM_MANUAL_FOV_MICRORADIANS;
    Q_EMIT selectedManualFovUnitIndexChanged();
  };
  QObject* lineRoi = nullptr;
  if (!m_lineRois.isEmpty()) {
    for (QObject* roi : calibrationRois()) {
      if (roi->property("type").toInt() == kLineRoi && roi->property("name").toString() == m_lineRois.first()) {
        lineRoi = roi;
        break;
      }
    }
  }
  if (!Flag(fov, "valid")) {
    m_inputs.method = SCM_ENTER_MANUALLY;
    reattachTrackedRoi(false);
  } else if (Flag(fov, "autoFovValid") && Flag(fov, "useAutoFov")) {
    m_inputs.method = SCM_AUTO_READ_FROM_CAMERA;
    reattachTrackedRoi(false);
    Q_EMIT selectedMethodIndexChanged();
    takeManual(Number(fov, "autoIhFov"), Number(fov, "autoIvFov"));
  } else if (lineRoi != nullptr) {
    m_inputs.lineRoi = 0;
    Q_EMIT selectedLineRoiIndexChanged();
    reattachTrackedRoi(true);
  } else {
    m_inputs.method = SCM_ENTER_MANUALLY;
    reattachTrackedRoi(false);
    takeManual(Number(fov, "ihFov"), Number(fov, "ivFov"));
    Q_EMIT selectedMethodIndexChanged();
  }
  Q_EMIT selectedMethodIndexChanged();
  calculateResults();
}

void FovCalculatorModel::handleRoiDeleted()
{
  setSelectedManualFovUnitIndex(SCM_MANUAL_FOV_MICRORADIANS);
  setSelectedMethodIndex(SCM_ENTER_MANUALLY);
  const QObject* fov = fovModel();
  const double ih = fov != nullptr ? Number(fov, "ihFov") : 1.0;
  const double iv = fov != nullptr ? Number(fov, "ivFov") : 1.0;
  if (m_inputs.manualIhFov != ih) {
    m_inputs.manualIhFov = ih;
    Q_EMIT manualIhFovChanged();
  }
  if (m_inputs.manualIvFov != iv) {
    m_inputs.manualIvFov = iv;
    Q_EMIT manualIvFovChanged();
  }
  calculateResults();
}

// ---- Saved inputs ----

void FovCalculatorModel::saveInputs()
{
  m_saved = m_inputs;
}

void FovCalculatorModel::cancel()
{
  m_userMadeChanges = false;
  Q_EMIT userMadeChangesChanged();
  m_inputs = m_saved;
  reattachTrackedRoi(m_inputs.method == SCM_MEASURE_FROM_ROI);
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
}

// ---- Line ROIs ----

QList<QObject*> FovCalculatorModel::calibrationRois() const
{
  if (m_calibration == nullptr || m_calibration->rois() == nullptr)
    return {};
  return m_calibration->rois()->items();
}

QObject* FovCalculatorModel::trackedRoi() const
{
  if (m_inputs.lineRoi < 0 || m_inputs.lineRoi >= m_lineRois.size())
    return nullptr;
  const QString& name = m_lineRois[m_inputs.lineRoi];
  for (QObject* roi : calibrationRois()) {
    if (roi->property("name").toString() == name)
      return roi;
  }
  return nullptr;
}

void FovCalculatorModel::reattachTrackedRoi(bool track)
{
  for (const QMetaObject::Connection& connection : std::as_const(m_roiConnections))
    disconnect(connection);
  m_roiConnections.clear();
  QObject* roi = track ? trackedRoi() : nullptr;
  if (roi == nullptr)
    return;
  const int points = roi->metaObject()->indexOfSignal("pointsChanged()");
  if (points >= 0) {
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("trackedRoiPointsChanged()"));
    m_roiConnections.append(connect(roi, roi->metaObject()->method(points), this, slot));
  }
  m_roiConnections.append(connect(roi, &QObject::destroyed, this, &FovCalculatorModel::handleRoiDeleted));
}

void FovCalculatorModel::trackedRoiPointsChanged()
{
  calculateResults();
}

void FovCalculatorModel::rebuildLineRois()
{
  QString selected;
  const bool hadSelection = m_inputs.lineRoi >= 0 && m_inputs.lineRoi < m_lineRois.size();
  if (hadSelection) {
    selected = m_lineRois[m_inputs.lineRoi];
    m_inputs.lineRoi = -1;
    Q_EMIT selectedLineRoiIndexChanged();
  }
  m_lineRois.clear();
  Q_EMIT lineRoiStringListChanged();
  for (QObject* roi : calibrationRois()) {
    if (roi->property("type").toInt() == kLineRoi)
      m_lineRois.append(roi->property("name").toString());
  }
  if (m_lineRois.isEmpty())
    m_inputs.lineRoi = -1;
  else
    m_inputs.lineRoi = hadSelection ? static_cast<int>(m_lineRois.indexOf(selected)) : 0;
  Q_EMIT lineRoiStringListChanged();
  Q_EMIT selectedLineRoiIndexChanged();
  // Follow the chosen ROI while its method is in use. When no ROI is chosen
  // now, the old one stays followed: its deletion is what falls back to
  // values entered by hand.
  if (m_inputs.method == SCM_MEASURE_FROM_ROI && trackedRoi() != nullptr)
    reattachTrackedRoi(true);
}

} // namespace qor::ir
