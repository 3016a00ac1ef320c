/*
 * Keeps one record of object parameters between the views and the document's worker. Edits from
 * the views pass through editValue or changeTransmission, which store and announce them, and then
 * go to the worker as a whole record. Reports come back through the two slots at the end, where
 * the override state decides whether the reported values replace the held ones. Values are stored
 * before their signal is sent, so a slot that reads the property gets the new one.
 */
#include "qorir/player/ObjectParametersModel.h"

#include "qorir/player/DocumentModel.h"

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

using Parameters = ObjectParametersModel::Parameters;

// The requested transmission asks for the automatic one.
bool IsAutomatic(float transmission)
{
  // Written as a negation so that NaN counts as automatic too; a test for 0 or less would take it
  // for a manual value.
  return !(transmission > 0.0f);
}

bool Bit(uint32_t flags, uint32_t bit)
{
  return (flags & bit) != 0;
}

} // namespace

// The document is the QObject parent, so the model is deleted with it. Nothing is requested here:
// the values keep their defaults until the first report or edit.
ObjectParametersModel::ObjectParametersModel(DocumentModel* document) : QObject(document), m_document(document)
{
  DocumentModelWorker* worker = document->worker();
  connect(worker, &DocumentModelWorker::initImageObjectParameters, this,
          &ObjectParametersModel::initImageObjectParameters);
  connect(worker, &DocumentModelWorker::updateImageObjectParameters, this,
          &ObjectParametersModel::updateImageObjectParameters);
}

const Parameters& ObjectParametersModel::parameters() const
{
  return m_parameters;
}

// ---- Values ----

float ObjectParametersModel::emissivity() const
{
  return m_parameters.emissivity;
}

void ObjectParametersModel::setEmissivity(float value)
{
  editValue(&Parameters::emissivity, value, &ObjectParametersModel::emissivityChanged);
}

float ObjectParametersModel::reflectedTemp() const
{
  return m_parameters.reflectedTemp;
}

void ObjectParametersModel::setReflectedTemp(float value)
{
  editValue(&Parameters::reflectedTemp, value, &ObjectParametersModel::reflectedTempChanged);
}

float ObjectParametersModel::distance() const
{
  return m_parameters.distance;
}

void ObjectParametersModel::setDistance(float value)
{
  editValue(&Parameters::distance, value, &ObjectParametersModel::distanceChanged);
}

float ObjectParametersModel::atmosphereTemp() const
{
  return m_parameters.atmosphereTemp;
}

void ObjectParametersModel::setAtmosphereTemp(float value)
{
  editValue(&Parameters::atmosphereTemp, value, &ObjectParametersModel::atmosphereTempChanged);
}

float ObjectParametersModel::externalOpticsTemp() const
{
  return m_parameters.extOpticsTemp;
}

void ObjectParametersModel::setExternalOpticsTemp(float value)
{
  editValue(&Parameters::extOpticsTemp, value, &ObjectParametersModel::externalOpticsTempChanged);
}

float ObjectParametersModel::externalOpticsTransmission() const
{
  return m_parameters.extOpticsTransmission;
}

void ObjectParametersModel::setExternalOpticsTransmission(float value)
{
  editValue(&Parameters::extOpticsTransmission, value, &ObjectParametersModel::externalOpticsTransmissionChanged);
}

float ObjectParametersModel::relativeHumidity() const
{
  return m_parameters.relativeHumidity;
}

void ObjectParametersModel::setRelativeHumidity(float value)
{
  // Only finite values are clamped: 1.5 becomes 1, but an infinity, which clamp would also turn
  // into 0 or 1, must reach editValue unchanged to be refused there.
  if (std::isfinite(value))
    value = std::clamp(value, 0.0f, 1.0f);
  editValue(&Parameters::relativeHumidity, value, &ObjectParametersModel::relativeHumidityChanged);
}

float ObjectParametersModel::atmosphericTransmissionUsed() const
{
  return m_parameters.atmosphericTransmissionUsed;
}

// One body serves the plain values: field picks the float in the record and changed the signal
// that belongs to it. The two must match, or views bound to the property miss the change.
void ObjectParametersModel::editValue(float Parameters::*field, float value, Changed changed)
{
  if (!m_override || !std::isfinite(value))
    return;
  if (m_parameters.*field != value) {
    m_parameters.*field = value;
    Q_EMIT(this->*changed)();
  }
  // Sent after the signal and outside the comparison, so the request carries the record as it
  // stands once the slots called directly have run.
  postParameters();
}

// ---- Atmospheric transmission ----

float ObjectParametersModel::atmosphericTransmission() const
{
  return m_parameters.estAtmosphericTransmission;
}

bool ObjectParametersModel::autoAtmosphericTransmissionAvailable() const
{
  // The bit reports an absence, hence the negation: with no flags set the automatic transmission
  // counts as available.
  return !Bit(m_parameters.editableMask, kNoAutoTransmission);
}

bool ObjectParametersModel::autoAtmosphericTransmissionEnabled() const
{
  return IsAutomatic(m_parameters.estAtmosphericTransmission);
}

// Does not go through editValue, because this value also decides whether the transmission is
// automatic, and that has a signal of its own.
void ObjectParametersModel::setAtmosphericTransmission(float value)
{
  if (!m_override || !std::isfinite(value))
    return;
  changeTransmission(value);
  postParameters();
}

// Stores the requested transmission and keeps the automatic state in step. From 0.8 to 0, 0.8 is
// remembered as the last manual value and both signals are sent; from 0 to -1 only the value is
// announced, since both ask for the automatic one.
void ObjectParametersModel::changeTransmission(float value)
{
  // The substitution comes before the comparison, so a repeated request for an automatic value
  // that is not available compares 0.01 with 0.01 and announces nothing.
  if (IsAutomatic(value) && !autoAtmosphericTransmissionAvailable())
    value = 0.01f;
  const float stored = m_parameters.estAtmosphericTransmission;
  if (stored == value)
    return;
  // Both states are taken before the record is overwritten. Only a value above 0 is ever
  // remembered, so switching the automatic one off always leads back to a manual value.
  const bool wasAutomatic = IsAutomatic(stored);
  const bool isAutomatic = IsAutomatic(value);
  if (!wasAutomatic && isAutomatic)
    m_lastManualTransmission = stored;
  m_parameters.estAtmosphericTransmission = value;
  Q_EMIT atmosphericTransmissionChanged();
  if (wasAutomatic != isAutomatic)
    Q_EMIT autoAtmosphericTransmissionEnabledChanged();
}

// Turns the switch into a transmission value: off brings back the last manual one (1 if there was
// none yet), on asks for 0.
void ObjectParametersModel::setAutoAtmosphericTransmissionEnabled(bool on)
{
  if (on == autoAtmosphericTransmissionEnabled())
    return;
  if (!on)
    setAtmosphericTransmission(m_lastManualTransmission);
  else if (autoAtmosphericTransmissionAvailable())
    setAtmosphericTransmission(0.0f);
  // Sent even when nothing changed, with override off or no automatic value available, so that a
  // bound control can read the actual state again.
  Q_EMIT autoAtmosphericTransmissionEnabledChanged();
}

// ---- Override and requests ----

void ObjectParametersModel::setOverride(bool value)
{
  if (value == m_override)
    return;
  // Must be set before the signal and the request: from here on editValue accepts edits, or the
  // next report may replace the values.
  m_override = value;
  Q_EMIT overrideChanged();
  if (value)
    postParameters();
  else
    postDefaults();
}

// Sends the held record whole, not just the edited field. On switching override on, that is the
// values last reported, so the user starts from those.
void ObjectParametersModel::postParameters()
{
  if (m_requestHook)
    m_requestHook(&m_parameters);
  else
    m_document->worker()->SetObjectParameters(m_parameters);
}

// Leaves the held values as they are. They change with the worker's next report, which is taken in
// full because override is already off.
void ObjectParametersModel::postDefaults()
{
  if (m_requestHook)
    m_requestHook(nullptr);
  else
    m_document->worker()->DefaultObjectParameters();
}

// ---- Editable flags ----

bool ObjectParametersModel::emissivityEditable() const
{
  return Bit(m_parameters.editableMask, 0x01);
}

bool ObjectParametersModel::distanceEditable() const
{
  return Bit(m_parameters.editableMask, 0x02);
}

bool ObjectParametersModel::reflectedTempEditable() const
{
  return Bit(m_parameters.editableMask, 0x04);
}

bool ObjectParametersModel::atmosphereTempEditable() const
{
  return Bit(m_parameters.editableMask, 0x08);
}

bool ObjectParametersModel::externalOpticsTempEditable() const
{
  return Bit(m_parameters.editableMask, 0x10);
}

bool ObjectParametersModel::externalOpticsTransmissionEditable() const
{
  return Bit(m_parameters.editableMask, 0x20);
}

bool ObjectParametersModel::atmosphericTransmissionEditable() const
{
  return Bit(m_parameters.editableMask, 0x40);
}

bool ObjectParametersModel::relativeHumidityEditable() const
{
  return Bit(m_parameters.editableMask, 0x80);
}

void ObjectParametersModel::takeEditableFlags(uint32_t flags)
{
  // The exclusive or leaves just the bits that differ: from 0x03 to 0x06 it gives 0x05, so
  // emissivity and reflected temperature are announced and distance, set in both, is not.
  const uint32_t changed = m_parameters.editableMask ^ flags;
  // Stored whole before the first signal, so a slot that reads several flags sees them all from
  // the same report.
  m_parameters.editableMask = flags;
  // In the order of the properties, not of the bits.
  const std::pair<uint32_t, Changed> announcements[] = {
      {0x01, &ObjectParametersModel::emissivityEditableChanged},
      {0x04, &ObjectParametersModel::reflectedTempEditableChanged},
      {0x02, &ObjectParametersModel::distanceEditableChanged},
      {0x08, &ObjectParametersModel::atmosphereTempEditableChanged},
      {0x10, &ObjectParametersModel::externalOpticsTempEditableChanged},
      {0x20, &ObjectParametersModel::externalOpticsTransmissionEditableChanged},
      {0x40, &ObjectParametersModel::atmosphericTransmissionEditableChanged},
      {kNoAutoTransmission, &ObjectParametersModel::autoAtmosphericTransmissionAvailableChanged},
      {0x80, &ObjectParametersModel::relativeHumidityEditableChanged},
  };
  for (const auto& [bit, signal] : announcements) {
    if (Bit(changed, bit))
      Q_EMIT(this->*signal)();
  }
}

// ---- Worker reports ----

void ObjectParametersModel::copyValue(float Parameters::*field, const Parameters& from, Changed changed)
{
  if (m_parameters.*field == from.*field)
    return;
  m_parameters.*field = from.*field;
  Q_EMIT(this->*changed)();
}

void ObjectParametersModel::takeReportedValues(const Parameters& reported)
{
  copyValue(&Parameters::relativeHumidity, reported, &ObjectParametersModel::relativeHumidityChanged);
  copyValue(&Parameters::emissivity, reported, &ObjectParametersModel::emissivityChanged);
  copyValue(&Parameters::reflectedTemp, reported, &ObjectParametersModel::reflectedTempChanged);
  copyValue(&Parameters::distance, reported, &ObjectParametersModel::distanceChanged);
  copyValue(&Parameters::atmosphereTemp, reported, &ObjectParametersModel::atmosphereTempChanged);
  copyValue(&Parameters::extOpticsTemp, reported, &ObjectParametersModel::externalOpticsTempChanged);
  // Read before copyValue overwrites the field; afterwards the old state could no longer be told.
  // The comparison below announces a switch between manual and automatic only, not each new manual
  // value.
  const bool wasAutomatic = IsAutomatic(m_parameters.estAtmosphericTransmission);
  copyValue(&Parameters::estAtmosphericTransmission, reported, &ObjectParametersModel::atmosphericTransmissionChanged);
  if (wasAutomatic != IsAutomatic(m_parameters.estAtmosphericTransmission))
    Q_EMIT autoAtmosphericTransmissionEnabledChanged();
  copyValue(&Parameters::extOpticsTransmission, reported, &ObjectParametersModel::externalOpticsTransmissionChanged);
}

// Takes the values whatever the override state, unlike updateImageObjectParameters: with a
// restored override they are the user's own, which the model does not hold yet.
void ObjectParametersModel::initImageObjectParameters(bool override, qor::reduce::CObjectParametersReduceObject objPar)
{
  // The worker restored an override stored with the recording: the model
  // takes it without sending anything back.
  if (override != m_override) {
    m_override = override;
    Q_EMIT overrideChanged();
  }
  copyValue(&Parameters::atmosphericTransmissionUsed, objPar, &ObjectParametersModel::atmosphericTransmissionUsedChanged);
  takeReportedValues(objPar);
  takeEditableFlags(objPar.editableMask);
}

// The transmission used and the flags are results of the worker and are taken with override on as
// well; the other values would undo the user's edits.
void ObjectParametersModel::updateImageObjectParameters(qor::reduce::CObjectParametersReduceObject objPar)
{
  copyValue(&Parameters::atmosphericTransmissionUsed, objPar, &ObjectParametersModel::atmosphericTransmissionUsedChanged);
  if (!m_override)
    takeReportedValues(objPar);
  takeEditableFlags(objPar.editableMask);
  // A recording without automatic transmission cannot keep a request for it.
  if (!autoAtmosphericTransmissionAvailable() && m_parameters.estAtmosphericTransmission == 0.0f &&
      objPar.estAtmosphericTransmission != m_parameters.estAtmosphericTransmission) {
    // Reached only with override on, as otherwise takeReportedValues has already made the two
    // equal. With 0 held, bit 0x100 set and 0.95 reported, the model now holds 0.95. No request is
    // sent.
    m_parameters.estAtmosphericTransmission = objPar.estAtmosphericTransmission;
    Q_EMIT atmosphericTransmissionChanged();
    Q_EMIT autoAtmosphericTransmissionEnabledChanged();
  }
}

} // namespace qor::ir
