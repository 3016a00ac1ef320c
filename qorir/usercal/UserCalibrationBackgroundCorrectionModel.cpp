/*
 * Keeps the inputs of a background correction and, when asked, turns them into the page's
 * background level and the first coefficient of its overridden polynomial. The setters store a
 * value and signal only a real change, so nothing reaches the calibration until apply runs. apply
 * goes from this object to its parent page and from there to the calibration, gets past every
 * check that can refuse, and only then writes coefficients, signals the page and marks the model
 * dirty.
 */
#include "qorir/usercal/UserCalibrationBackgroundCorrectionModel.h"

#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"

namespace qor::ir {

namespace {

// NaN counts as a change, as in every double setter of the calibration.
bool Differs(double stored, double value)
{
  return !(stored == value);
}

} // namespace

UserCalibrationBackgroundCorrectionModel::UserCalibrationBackgroundCorrectionModel(QObject* parent) : QObject(parent)
{
}

void UserCalibrationBackgroundCorrectionModel::setType(ETYPE type)
{
  if (type == m_type)
    return;
  m_type = type;
  Q_EMIT typeChanged();
}

void UserCalibrationBackgroundCorrectionModel::setReference(EREFERENCE reference)
{
  if (reference == m_reference)
    return;
  m_reference = reference;
  Q_EMIT referenceChanged();
}

UserCalibrationMeasurementModel* UserCalibrationBackgroundCorrectionModel::point() const
{
  // The pointer is a QPointer, so this reads null once the point has been destroyed, and the null
  // test in apply covers that case too.
  return m_point;
}

void UserCalibrationBackgroundCorrectionModel::setPoint(UserCalibrationMeasurementModel* point)
{
  if (point == m_point)
    return;
  m_point = point;
  Q_EMIT pointChanged();
}

void UserCalibrationBackgroundCorrectionModel::setEmissivity(double emissivity)
{
  if (!Differs(m_emissivity, emissivity))
    return;
  m_emissivity = emissivity;
  Q_EMIT emissivityChanged();
}

void UserCalibrationBackgroundCorrectionModel::setTemperature(double temperature)
{
  if (!Differs(m_temperature, temperature))
    return;
  m_temperature = temperature;
  Q_EMIT temperatureChanged();
}

void UserCalibrationBackgroundCorrectionModel::setFileUrl(const QString& url)
{
  if (url == m_fileUrl)
    return;
  m_fileUrl = url;
  Q_EMIT fileUrlChanged();
}

void UserCalibrationBackgroundCorrectionModel::setCounts(double counts)
{
  if (!Differs(m_counts, counts))
    return;
  m_counts = counts;
  Q_EMIT countsChanged();
}

UserCalibrationPageModel* UserCalibrationBackgroundCorrectionModel::page() const
{
  return qobject_cast<UserCalibrationPageModel*>(parent());
}

bool UserCalibrationBackgroundCorrectionModel::apply()
{
  UserCalibrationPageModel* pageModel = page();
  UserCalibrationModel* model = pageModel != nullptr ? pageModel->cal() : nullptr;
  if (model == nullptr)
    return false;
  CVemkFile& calibration = model->calibration();
  // A negative index means the page is not found in the calibration; it is tested below before the
  // cast to an unsigned index.
  const int index = calibration.GetPageIndex(pageModel->page().get());
  int32_t order = 0;
  CurveList coeffs;
  // Only the offset forms subtract a background; another order has no c0
  // and c1 to keep, and the page is left alone.
  if (index < 0 || !calibration.GetCoeffsOverride(std::size_t(index), order, coeffs) || (order != -1 && order != -2) ||
      coeffs.size() != 2)
    return false;
  // The stored c0 survives only for Absolute with ExistingPoint. Contrast makes it 0 whatever the
  // reference, and Absolute with NewValue or UseFile makes it the band radiance, with the default
  // inputs that of temperature 22 and emissivity 1.
  double c0 = coeffs[0];
  if (m_type == Contrast)
    c0 = 0.0;
  else if (m_reference != ExistingPoint)
    c0 = calibration.CalcBandRadiance(m_temperature, m_emissivity);

  if (m_reference == UseFile) {
    // Type 3, the frame and its mean, or nothing changed when the recording
    // does not give a frame with elements.
    if (!pageModel->loadBackgroundFile(m_fileUrl))
      return false;
  } else {
    double level = m_counts;
    if (m_reference == ExistingPoint) {
      if (m_point == nullptr)
        return false;
      // With an existing point, the counts input is a difference: a point value of 5000 and counts
      // of 200 give a level of 4800.
      level = m_point->value() - m_counts;
    }
    calibration.SetBackgroundType(std::size_t(index), BackgroundValue);
    calibration.SetBackgroundValue(std::size_t(index), level);
  }
  // Only c0 is replaced; c1 and the order go back as they were read.
  const double stored[] = {c0, coeffs[1]};
  calibration.SetCoeffsOverride(std::size_t(index), order, stored, true);
  Q_EMIT pageModel->overrideCoeff0Changed();
  Q_EMIT pageModel->backgroundTypeChanged();
  Q_EMIT pageModel->backgroundValueChanged();
  Q_EMIT pageModel->backgroundFileLoadedChanged();
  model->markDirty();
  return true;
}

} // namespace qor::ir
