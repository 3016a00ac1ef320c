/*
 * Passes the load, unload and save requests of one preset on to the parent calibration model and
 * holds the two flags that model sets in return. Without such a parent, load and saveAs answer
 * false and unload does nothing.
 */
#include "qorir/usercal/UserCalibrationNucModel.h"

#include "qorir/usercal/UserCalibrationModel.h"

namespace qor::ir {

UserCalibrationNucModel::UserCalibrationNucModel(int preset, UserCalibrationModel* parent)
    : QObject(parent), m_preset(preset)
{
}

UserCalibrationModel* UserCalibrationNucModel::cal() const
{
  return qobject_cast<UserCalibrationModel*>(parent());
}

bool UserCalibrationNucModel::load(const QString& url)
{
  UserCalibrationModel* model = cal();
  return model != nullptr && model->loadNuc(m_preset, url);
}

void UserCalibrationNucModel::unload()
{
  if (UserCalibrationModel* model = cal())
    model->unloadNuc(m_preset);
}

bool UserCalibrationNucModel::saveAs(const QString& url)
{
  UserCalibrationModel* model = cal();
  return model != nullptr && model->saveNucAs(m_preset, url);
}

void UserCalibrationNucModel::setAvailable(bool available)
{
  if (available == m_available)
    return;
  m_available = available;
  Q_EMIT availableChanged();
}

void UserCalibrationNucModel::setLoaded(bool loaded)
{
  // Stands before the comparison below, so a repeated false still empties the set, though no
  // signal follows.
  if (!loaded)
    if (UserCalibrationModel* model = cal())
      model->nucSet(m_preset).Clear();
  if (loaded == m_loaded)
    return;
  m_loaded = loaded;
  Q_EMIT loadedChanged();
}

} // namespace qor::ir
