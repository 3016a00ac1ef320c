#include "qorir/usercal/UserCalibrationBackgroundCorrectionModel.h"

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
  return false;
}

} // namespace qor::ir
