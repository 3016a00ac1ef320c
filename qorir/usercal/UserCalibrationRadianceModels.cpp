/*
 * Turns the reflection settings of a calibration source into a radiance and carries edits of them
 * to the calibration points. The plain setters change one model and recompute it, while assign
 * decides where an edit lands: in the calibration's default when that is in force, otherwise in
 * this model and the points of its attached row. Explicit owners are looked up before the parent,
 * so a copy without parent can still compute. The response model wraps a shared file entry and has
 * the calibration refresh radiances and graphs when toggled.
 */
#include "qorir/usercal/UserCalibrationRadianceModels.h"

#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"

#include <QSettings>
#include <QUrl>

#include <cmath>

namespace qor::ir {

// ---------------------------------------------------------------------------
// Reflected radiance

UserCalibrationReflectedRadianceModel::UserCalibrationReflectedRadianceModel(QObject* parent) : QObject(parent) {}

void UserCalibrationReflectedRadianceModel::setOwners(UserCalibrationModel* calibration, UserCalibrationRowModel* row)
{
  m_ownerCalibration = calibration;
  m_ownerRow = row;
}

UserCalibrationRowModel* UserCalibrationReflectedRadianceModel::row() const
{
  if (m_ownerRow != nullptr)
    return m_ownerRow;
  return qobject_cast<UserCalibrationRowModel*>(parent());
}

UserCalibrationModel* UserCalibrationReflectedRadianceModel::cal() const
{
  if (m_ownerCalibration != nullptr)
    return m_ownerCalibration;
  if (auto* model = qobject_cast<UserCalibrationModel*>(parent()))
    return model;
  const UserCalibrationRowModel* owner = row();
  return owner != nullptr ? owner->cal() : nullptr;
}

bool UserCalibrationReflectedRadianceModel::isDetached() const
{
  // The parent is tested before the row because row() of a clone returns the source's row, which
  // may well be attached; the clone itself still counts as detached.
  if (parent() == nullptr)
    return true;
  const UserCalibrationRowModel* owner = row();
  return owner != nullptr && owner->parent() == nullptr;
}

bool UserCalibrationReflectedRadianceModel::isCalibrationDefault() const
{
  const UserCalibrationModel* model = cal();
  return model != nullptr && model->defaultReflectedRadiance() == this;
}

double UserCalibrationReflectedRadianceModel::targetEmissivity() const
{
  if (const UserCalibrationRowModel* owner = row())
    return owner->emissivity();
  const UserCalibrationModel* model = cal();
  return model != nullptr ? model->defaultEmissivity() : 1.0;
}

void UserCalibrationReflectedRadianceModel::updateRadiance()
{
  double radiance = 0.0;
  if (m_type == Constant) {
    radiance = m_constant;
  } else if (m_type == Calculate) {
    // The target reflects the share its own emissivity leaves over, scaled by the emissivity of
    // the surroundings: with a target at 0.95 and surroundings at 0.99 the factor is 0.05 * 0.99 =
    // 0.0495. Without a calibration the radiance stays 0.
    if (const UserCalibrationModel* model = cal())
      radiance = model->calibration().CalcBandRadiance(m_temperature, (1.0 - targetEmissivity()) * m_emissivity);
  }
  if (radiance == m_radiance)
    return;
  m_radiance = radiance;
  Q_EMIT radianceChanged();
}

void UserCalibrationReflectedRadianceModel::setType(ETYPE type)
{
  if (int(type) == m_type)
    return;
  m_type = int(type);
  Q_EMIT typeChanged();
  updateRadiance();
}

void UserCalibrationReflectedRadianceModel::setTemperature(double temperature)
{
  // NaN compares unequal to everything, so without the finite check it would be stored and
  // signalled on every call.
  if (!std::isfinite(temperature) || temperature == m_temperature)
    return;
  m_temperature = temperature;
  Q_EMIT temperatureChanged();
  // The temperature feeds the radiance in Calculate alone; under another type the new value waits
  // until setType recomputes.
  if (m_type == Calculate)
    updateRadiance();
}

void UserCalibrationReflectedRadianceModel::setEmissivity(double emissivity)
{
  if (!std::isfinite(emissivity) || emissivity == m_emissivity)
    return;
  m_emissivity = emissivity;
  Q_EMIT emissivityChanged();
  if (m_type == Calculate)
    updateRadiance();
}

void UserCalibrationReflectedRadianceModel::setConstant(double constant)
{
  if (!std::isfinite(constant) || constant == m_constant)
    return;
  m_constant = constant;
  Q_EMIT constantChanged();
  if (m_type == Constant)
    updateRadiance();
}

UserCalibrationReflectedRadianceModel* UserCalibrationReflectedRadianceModel::clone() const
{
  auto* copy = new UserCalibrationReflectedRadianceModel();
  // Owners come first because setType recomputes through cal() and row(). The type comes last: the
  // copy starts as None, so the three value setters store without computing and at most one
  // calculation runs.
  copy->setOwners(cal(), row());
  copy->setTemperature(m_temperature);
  copy->setEmissivity(m_emissivity);
  copy->setConstant(m_constant);
  copy->setType(type());
  return copy;
}

void UserCalibrationReflectedRadianceModel::storeSettings() const
{
  QSettings settings;
  settings.setValue(QStringLiteral("userCalibrationDefaultReflectedRadianceType"), m_type);
  settings.setValue(QStringLiteral("userCalibrationDefaultReflectedRadianceTemperature"), m_temperature);
  settings.setValue(QStringLiteral("userCalibrationDefaultReflectedRadianceEmissivity"), m_emissivity);
  settings.setValue(QStringLiteral("userCalibrationDefaultReflectedRadianceConstant"), m_constant);
}

// Copies each differing field, but reports a change when it counts under the new type, which is
// read from value because m_type is replaced last. Example: value is Constant with the same
// constant and type but a temperature of 30 instead of 22; the temperature is copied and
// signalled, yet the result is false and nothing is recomputed or stored.
bool UserCalibrationReflectedRadianceModel::applyDefault(UserCalibrationReflectedRadianceModel* value)
{
  if (value == nullptr || value == this)
    return false;
  bool relevant = false;
  if (value->m_temperature != m_temperature) {
    m_temperature = value->m_temperature;
    Q_EMIT temperatureChanged();
    relevant = relevant || value->m_type == Calculate;
  }
  if (value->m_emissivity != m_emissivity) {
    m_emissivity = value->m_emissivity;
    Q_EMIT emissivityChanged();
    relevant = relevant || value->m_type == Calculate;
  }
  if (value->m_constant != m_constant) {
    m_constant = value->m_constant;
    Q_EMIT constantChanged();
    relevant = relevant || value->m_type == Constant;
  }
  if (value->m_type != m_type) {
    m_type = value->m_type;
    Q_EMIT typeChanged();
    relevant = true;
  }
  if (!relevant)
    return false;
  updateRadiance();
  if (isCalibrationDefault())
    storeSettings();
  return true;
}

void UserCalibrationReflectedRadianceModel::assign(UserCalibrationReflectedRadianceModel* value)
{
  if (value == nullptr || value == this)
    return;
  UserCalibrationModel* model = cal();
  if (!isDetached() && model != nullptr && model->useDefaultReflectedRadiance()) {
    // The flag is read again because applyDefault emits signals, and a connected handler may have
    // switched the default off meanwhile. This branch does not write the row's own model directly;
    // rows get the new default through the calibration.
    if (model->defaultReflectedRadiance()->applyDefault(value) && model->useDefaultReflectedRadiance())
      model->applyDefaultReflectedRadianceToAllRows();
    return;
  }
  if (!applyDefault(value))
    return;
  UserCalibrationRowModel* owner = row();
  // A clone finds the source's row through its owner, so isDetached keeps its edits away from that
  // row's points.
  if (!isDetached() && owner != nullptr && model != nullptr) {
    for (const auto& point : owner->points()) {
      if (m_type == Constant)
        point->SetReflectedConstant(m_constant, true);
      else if (m_type == Calculate)
        point->SetReflectedCalculate(m_temperature, m_emissivity, true);
      else
        point->SetReflectedNone(true);
      const std::shared_ptr<CVemkFile::SCalPage> page = point->page.lock();
      const int index = page ? page->GetIndex() : -1;
      if (UserCalibrationPageModel* pageModel = model->pageAt(index)) {
        Q_EMIT pageModel->coeffsChanged();
        pageModel->notifyAutoRange();
        Q_EMIT model->updateGraph(UserCalibrationModel::kGraphPagePoints, index);
      }
    }
    model->markDirty();
  }
  // Runs after the loop because a row with points takes its radiance from the first of them.
  if (owner != nullptr)
    owner->updateRadiance();
}

// ---------------------------------------------------------------------------
// Additional responses

UserCalibrationResponseModel::UserCalibrationResponseModel(std::shared_ptr<CVemkFile::SResponseFile> entry,
                                                           UserCalibrationModel* parent)
    : QObject(parent), m_entry(std::move(entry))
{
}

UserCalibrationModel* UserCalibrationResponseModel::cal() const
{
  return qobject_cast<UserCalibrationModel*>(parent());
}

QString UserCalibrationResponseModel::name() const
{
  const std::string& path = m_entry->file;
  // Either separator ends the directory part: "/data/curves/window.csv" is cut at index 12 and
  // gives "window.csv". A path without separator is returned whole.
  const std::size_t cut = path.find_last_of("/\\");
  const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

QString UserCalibrationResponseModel::url() const
{
  return QUrl::fromLocalFile(QString::fromUtf8(m_entry->file.data(), qsizetype(m_entry->file.size()))).toString();
}

void UserCalibrationResponseModel::setEnabled(bool enabled)
{
  if (enabled == m_entry->enabled)
    return;
  UserCalibrationModel* model = cal();
  // With a calibration the change goes through it; the flag is written here when there is none or
  // it answers with a negative number.
  if (model == nullptr || model->setAdditionalResponseEnabled(m_entry, enabled) < 0)
    m_entry->enabled = enabled;
  Q_EMIT enabledChanged();
  Q_EMIT statusChanged();
  if (model == nullptr)
    return;
  model->refreshRadiances();
  Q_EMIT model->updateGraph(UserCalibrationModel::kGraphAdditionalResponses, -1);
  model->markDirty();
}

QString UserCalibrationResponseModel::statString() const
{
  return statusText(m_entry->status);
}

QString UserCalibrationResponseModel::statusText(int status)
{
  switch (status) {
  case Okay:
    return tr("File OK");
  case NotLoaded:
    return tr("File not loaded");
  case NotFound:
    return tr("Error:\nFile not found");
  case ReadFailed:
    return tr("Error:\nCould not read file");
  case HasNegativeValues:
    return tr("Error:\nFile has negative values");
  case HasValuesGreaterThanOne:
    return tr("Error:\nFile has values greater than one");
  case HasDuplicateWavelengths:
    return tr("Error:\nFile has duplicate wavelengths");
  case NotEnoughValues:
    return tr("Error:\nFile does not have enough values");
  // The parameter is a plain integer, so values outside the enum can arrive here.
  default:
    return tr("Error:\nUnknown");
  }
}

} // namespace qor::ir
