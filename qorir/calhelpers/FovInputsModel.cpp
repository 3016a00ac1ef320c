/*
 * Holds the inputs of a field-of-view calculator and turns each change of them into a new result.
 * A setter stores the value, announces it and calls calculateResults, which translates the list
 * indices into the units and method of SFovInputs, asks the derived model for ROI bounds or camera
 * values when the method needs them, and hands the lot to CalculatePixelFov. Restoring kept inputs
 * and replacing the ROI names change the inputs without that recalculation, so a derived model
 * that wants new results then has to ask for them.
 */
#include "qorir/calhelpers/FovInputsModel.h"

#include <QCoreApplication>

namespace qor::ir {

namespace {

EFovLengthUnit LengthUnit(int index)
{
  switch (index) {
  case FovInputsModel::SCM_MEASURE_ROI_CENTIMETERS:
    return EFovLengthUnit::Centimeters;
  case FovInputsModel::SCM_MEASURE_ROI_FEET:
    return EFovLengthUnit::Feet;
  case FovInputsModel::SCM_MEASURE_ROI_INCHES:
    return EFovLengthUnit::Inches;
  default:
    return EFovLengthUnit::Meters;
  }
}

// Radians name no manual unit: the calculation gives no result for them.
EFovAngleUnit ManualUnit(int index)
{
  switch (index) {
  case FovInputsModel::SCM_MANUAL_FOV_MILLIRADIANS:
    return EFovAngleUnit::Milliradians;
  case FovInputsModel::SCM_MANUAL_FOV_MICRORADIANS:
    return EFovAngleUnit::Microradians;
  case FovInputsModel::SCM_MANUAL_FOV_DEGREES:
    return EFovAngleUnit::Degrees;
  default:
    return EFovAngleUnit::Radians;
  }
}

} // namespace

FovInputsModel::FovInputsModel(const char* context, const QStringList& methodTexts, int firstMethod, int method,
                               QObject* parent)
    : QObject(parent), m_firstMethod(firstMethod), m_methodTexts(methodTexts)
{
  // Looked up in the context of the model built on these inputs, where the
  // catalogues list them.
  const auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
  // A selected index is a position in these lists and is compared with the unit enumerations, so
  // texts and enumerators must keep the same order.
  m_horizontalUnitTexts = {text("radians"), text("degrees")};
  m_manualUnitTexts = {text("milliradians"), text("microradians"), text("degrees")};
  m_measureUnitTexts = {text("meters"), text("centimeters"), text("feet"), text("inches")};
  m_in.method = method;
  // Gives restoreKeptInputs something valid to go back to before keepInputs is first called.
  m_saved = m_in;
}

void FovInputsModel::setUserMadeChanges(bool changes)
{
  if (changes == m_userMadeChanges)
    return;
  m_userMadeChanges = changes;
  Q_EMIT userMadeChangesChanged();
}

// One body serves the plain inputs, which are named by a member pointer and their change signal.
// The value is stored before the signal goes out, so a handler that reads the property gets the
// new one.
template <class T>
void FovInputsModel::setInput(T SInputs::*field, T value, Changed changed)
{
  if (!(m_in.*field != value))
    return;
  m_in.*field = value;
  Q_EMIT(this->*changed)();
  calculateResults();
}

// Does not use setInput, because methodChanged has to run before the recalculation, once the ROI
// to follow may have changed.
void FovInputsModel::setSelectedMethodIndex(int index)
{
  if (index == m_in.method)
    return;
  m_in.method = index;
  Q_EMIT selectedMethodIndexChanged();
  methodChanged();
  calculateResults();
}

void FovInputsModel::setSelectedHorizontalFovUnitIndex(int index)
{
  setInput(&SInputs::horizontalUnit, index, &FovInputsModel::selectedHorizontalFovUnitIndexChanged);
}

void FovInputsModel::setFpaWidthInPixels(uint width)
{
  setInput(&SInputs::fpaWidth, width, &FovInputsModel::fpaWidthInPixelsChanged);
}

void FovInputsModel::setHorizontalFov(double fov)
{
  setInput(&SInputs::horizontalFov, fov, &FovInputsModel::horizontalFovChanged);
}

void FovInputsModel::setPixelPitchInMicrons(double pitch)
{
  setInput(&SInputs::pixelPitch, pitch, &FovInputsModel::pixelPitchInMicronsChanged);
}

void FovInputsModel::setFocalLengthInMillimeters(double length)
{
  setInput(&SInputs::focalLength, length, &FovInputsModel::focalLengthInMillimetersChanged);
}

void FovInputsModel::setSelectedManualFovUnitIndex(int index)
{
  setInput(&SInputs::manualUnit, index, &FovInputsModel::selectedManualFovUnitIndexChanged);
}

void FovInputsModel::setManualIhFov(double value)
{
  setInput(&SInputs::manualIh, value, &FovInputsModel::manualIhFovChanged);
}

void FovInputsModel::setManualIvFov(double value)
{
  setInput(&SInputs::manualIv, value, &FovInputsModel::manualIvFovChanged);
}

void FovInputsModel::setSelectedDistanceUnitIndex(int index)
{
  setInput(&SInputs::distanceUnit, index, &FovInputsModel::selectedDistanceUnitIndexChanged);
}

void FovInputsModel::setSelectedLineRoiLengthUnitIndex(int index)
{
  setInput(&SInputs::lengthUnit, index, &FovInputsModel::selectedLineRoiLengthUnitIndexChanged);
}

// Written out for the same reason, with lineRoiChanged as the step in between. The index is stored
// without a range check; whoever looks up the ROI has to allow for one outside the list.
void FovInputsModel::setSelectedLineRoiIndex(int index)
{
  if (index == m_in.lineRoi)
    return;
  m_in.lineRoi = index;
  Q_EMIT selectedLineRoiIndexChanged();
  lineRoiChanged();
  calculateResults();
}

void FovInputsModel::setMeasuredDistance(double distance)
{
  setInput(&SInputs::distance, distance, &FovInputsModel::measuredDistanceChanged);
}

void FovInputsModel::setMeasuredLineRoiLength(double length)
{
  setInput(&SInputs::length, length, &FovInputsModel::measuredLineRoiLengthChanged);
}

// Relies on the calculator listing its methods in the order of EFovMethod, with AutoFromCamera
// last. With a first method of 1, index 0 gives none, 1 gives FromFov, 5 gives AutoFromCamera and
// 6 gives none.
std::optional<EFovMethod> FovInputsModel::methodOf(int index) const
{
  const int offset = index - m_firstMethod;
  if (offset < 0 || offset > static_cast<int>(EFovMethod::AutoFromCamera))
    return std::nullopt;
  return static_cast<EFovMethod>(offset);
}

void FovInputsModel::shownWithoutMethod(double&, double&) const {}

void FovInputsModel::calculateResults()
{
  // Cleared before the calculation, so that every path without a result leaves it false while the
  // last values stay in place.
  m_resultsAreSet = false;
  Q_EMIT resultsAreSetChanged();
  if (const std::optional<EFovMethod> method = methodOf(m_in.method)) {
    SFovInputs in;
    in.method = *method;
    in.horizontalFovUnit =
        m_in.horizontalUnit == SCM_HORIZ_FOV_DEGREES ? EFovAngleUnit::Degrees : EFovAngleUnit::Radians;
    in.fpaWidthInPixels = m_in.fpaWidth;
    in.horizontalFov = m_in.horizontalFov;
    in.pixelPitchInMicrons = m_in.pixelPitch;
    in.focalLengthInMillimeters = m_in.focalLength;
    in.manualFovUnit = ManualUnit(m_in.manualUnit);
    in.manualIhFov = m_in.manualIh;
    in.manualIvFov = m_in.manualIv;
    in.distanceUnit = LengthUnit(m_in.distanceUnit);
    in.lineRoiLengthUnit = LengthUnit(m_in.lengthUnit);
    in.measuredDistance = m_in.distance;
    in.measuredLineRoiLength = m_in.length;
    // The ROI and the camera are asked only when their method is chosen. If they have nothing to
    // give, the optional fields stay empty and CalculatePixelFov returns no result.
    if (*method == EFovMethod::MeasureFromRoi) {
      if (const std::optional<QSize> bounds = lineRoiBounds()) {
        in.roiBoundsWidth = bounds->width();
        in.roiBoundsHeight = bounds->height();
      }
    } else if (*method == EFovMethod::AutoFromCamera) {
      if (const std::optional<SFovResult> camera = cameraFov()) {
        in.autoIhFov = camera->ihFov;
        in.autoIvFov = camera->ivFov;
      }
    }
    if (const std::optional<SFovResult> result = CalculatePixelFov(in)) {
      m_resultIh = result->ihFov;
      m_resultIv = result->ivFov;
      m_resultsAreSet = true;
    }
  } else {
    // An index outside the methods lets the derived model choose the numbers shown, but they do
    // not count as set results.
    shownWithoutMethod(m_resultIh, m_resultIv);
  }
  // Sent on every run, even if the numbers are the same, and after both values are stored, so a
  // handler never sees a new horizontal value beside an old vertical one.
  Q_EMIT resultsChanged();
  Q_EMIT resultsAreSetChanged();
}

void FovInputsModel::restoreKeptInputs()
{
  m_userMadeChanges = false;
  Q_EMIT userMadeChangesChanged();
  // The whole set is replaced before the first input is announced, so handlers see the kept inputs
  // together and not a mixture.
  m_in = m_saved;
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

// Selection follows the name and not the position. With B chosen from A, B, a new list B, C
// selects index 0 and a list holding just C selects -1; without an earlier selection either list
// selects 0.
void FovInputsModel::replaceLineRoiNames(const QStringList& names, bool hadSelection)
{
  QString remembered;
  if (hadSelection) {
    // The name has to be read before the list is cleared below, and the range check covers a
    // caller that reports a selection the list does not hold.
    if (m_in.lineRoi >= 0 && m_in.lineRoi < m_lineRoiNames.size())
      remembered = m_lineRoiNames.at(m_in.lineRoi);
    // Going through -1 lets a bound view notice the selection again even if the final index equals
    // the old one.
    m_in.lineRoi = -1;
    Q_EMIT selectedLineRoiIndexChanged();
  }
  m_lineRoiNames.clear();
  Q_EMIT lineRoiStringListChanged();
  m_lineRoiNames = names;
  if (m_lineRoiNames.isEmpty())
    m_in.lineRoi = -1;
  else
    m_in.lineRoi = hadSelection ? static_cast<int>(m_lineRoiNames.indexOf(remembered)) : 0;
  Q_EMIT lineRoiStringListChanged();
  Q_EMIT selectedLineRoiIndexChanged();
}

} // namespace qor::ir
