#pragma once

// One document's object parameters as the views see them: emissivity,
// distance, the reflected, atmosphere and external-optics temperatures
// (kelvin), external-optics and atmospheric transmission and relative
// humidity (a fraction), with the flags that say which of them the
// recording lets the user edit.
//
// With override off the model follows what the worker reports after every
// rendered frame. With override on the user's values stand: every accepted
// edit (also one that stores the value already held) sends the whole record
// to the worker, which converts and renders the frame again with it; the
// worker's reports then change only the transmission it used and the
// editable flags. Switching override off asks the worker to return to the
// recording's own values.
//
// Values from the views that are not finite are refused (nothing stored,
// announced or sent); the relative humidity is clamped to 0-1. A requested
// atmospheric transmission of 0 or less asks for the automatic one; where
// the recording offers none (bit 8 of the editable flags), 0.01 is asked for
// instead.

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

#ifndef Q_MOC_RUN
#include "core/reduce/ObjectParametersReduceObject.h"
#include "qorir/worker/DocumentModelWorker.h"
#endif

namespace qor::reduce {
class CObjectParametersReduceObject;
}

namespace qor::ir {

class DocumentModel;

class ObjectParametersModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool override READ override WRITE setOverride NOTIFY overrideChanged)
  Q_PROPERTY(float emissivity READ emissivity WRITE setEmissivity NOTIFY emissivityChanged)
  Q_PROPERTY(bool emissivityEditable READ emissivityEditable NOTIFY emissivityEditableChanged)
  Q_PROPERTY(float reflectedTemp READ reflectedTemp WRITE setReflectedTemp NOTIFY reflectedTempChanged)
  Q_PROPERTY(bool reflectedTempEditable READ reflectedTempEditable NOTIFY reflectedTempEditableChanged)
  Q_PROPERTY(float distance READ distance WRITE setDistance NOTIFY distanceChanged)
  Q_PROPERTY(bool distanceEditable READ distanceEditable NOTIFY distanceEditableChanged)
  Q_PROPERTY(float atmosphereTemp READ atmosphereTemp WRITE setAtmosphereTemp NOTIFY atmosphereTempChanged)
  Q_PROPERTY(bool atmosphereTempEditable READ atmosphereTempEditable NOTIFY atmosphereTempEditableChanged)
  Q_PROPERTY(
      float externalOpticsTemp READ externalOpticsTemp WRITE setExternalOpticsTemp NOTIFY externalOpticsTempChanged)
  Q_PROPERTY(bool externalOpticsTempEditable READ externalOpticsTempEditable NOTIFY externalOpticsTempEditableChanged)
  Q_PROPERTY(float externalOpticsTransmission READ externalOpticsTransmission WRITE setExternalOpticsTransmission
                 NOTIFY externalOpticsTransmissionChanged)
  Q_PROPERTY(bool externalOpticsTransmissionEditable READ externalOpticsTransmissionEditable NOTIFY
                 externalOpticsTransmissionEditableChanged)
  Q_PROPERTY(float atmosphericTransmission READ atmosphericTransmission WRITE setAtmosphericTransmission NOTIFY
                 atmosphericTransmissionChanged)
  Q_PROPERTY(bool atmosphericTransmissionEditable READ atmosphericTransmissionEditable NOTIFY
                 atmosphericTransmissionEditableChanged)
  Q_PROPERTY(
      float atmosphericTransmissionUsed READ atmosphericTransmissionUsed NOTIFY atmosphericTransmissionUsedChanged)
  Q_PROPERTY(bool autoAtmosphericTransmissionAvailable READ autoAtmosphericTransmissionAvailable NOTIFY
                 autoAtmosphericTransmissionAvailableChanged)
  Q_PROPERTY(bool autoAtmosphericTransmissionEnabled READ autoAtmosphericTransmissionEnabled WRITE
                 setAutoAtmosphericTransmissionEnabled NOTIFY autoAtmosphericTransmissionEnabledChanged)
  Q_PROPERTY(float relativeHumidity READ relativeHumidity WRITE setRelativeHumidity NOTIFY relativeHumidityChanged)
  Q_PROPERTY(bool relativeHumidityEditable READ relativeHumidityEditable NOTIFY relativeHumidityEditableChanged)

public:
  using Parameters = qor::reduce::CObjectParametersReduceObject;
  // Bit of the editable flags that says the recording offers no automatic
  // atmospheric transmission.
  static constexpr uint32_t kNoAutoTransmission = 0x100;

  // Connects the worker's object-parameter reports; the document's worker
  // must exist.
  explicit ObjectParametersModel(DocumentModel* document);

  bool override() const { return m_override; }
  void setOverride(bool value);
  float emissivity() const;
  void setEmissivity(float value);
  float reflectedTemp() const;
  void setReflectedTemp(float value);
  float distance() const;
  void setDistance(float value);
  float atmosphereTemp() const;
  void setAtmosphereTemp(float value);
  float externalOpticsTemp() const;
  void setExternalOpticsTemp(float value);
  float externalOpticsTransmission() const;
  void setExternalOpticsTransmission(float value);
  float atmosphericTransmission() const;
  void setAtmosphericTransmission(float value);
  float atmosphericTransmissionUsed() const;
  bool autoAtmosphericTransmissionAvailable() const;
  bool autoAtmosphericTransmissionEnabled() const;
  void setAutoAtmosphericTransmissionEnabled(bool on);
  float relativeHumidity() const;
  void setRelativeHumidity(float value);

  bool emissivityEditable() const;
  bool reflectedTempEditable() const;
  bool distanceEditable() const;
  bool atmosphereTempEditable() const;
  bool externalOpticsTempEditable() const;
  bool externalOpticsTransmissionEditable() const;
  bool atmosphericTransmissionEditable() const;
  bool relativeHumidityEditable() const;

  // The record as the model holds it (what a request carries).
  const Parameters& parameters() const;

  // Where the requests go instead of the worker; the record for the
  // override values, null for the return to the recording's own. Tests
  // install one that records and forwards.
  using RequestHook = std::function<void(const Parameters* parameters)>;
  void setRequestHook(RequestHook hook) { m_requestHook = std::move(hook); }

Q_SIGNALS:
  void overrideChanged();
  void emissivityChanged();
  void emissivityEditableChanged();
  void reflectedTempChanged();
  void reflectedTempEditableChanged();
  void distanceChanged();
  void distanceEditableChanged();
  void atmosphereTempChanged();
  void atmosphereTempEditableChanged();
  void externalOpticsTempChanged();
  void externalOpticsTempEditableChanged();
  void externalOpticsTransmissionChanged();
  void externalOpticsTransmissionEditableChanged();
  void atmosphericTransmissionChanged();
  void atmosphericTransmissionEditableChanged();
  void atmosphericTransmissionUsedChanged();
  void autoAtmosphericTransmissionAvailableChanged();
  void relativeHumidityChanged();
  void relativeHumidityEditableChanged();
  void autoAtmosphericTransmissionEnabledChanged();

private Q_SLOTS:
  void initImageObjectParameters(bool override, qor::reduce::CObjectParametersReduceObject objPar);
  void updateImageObjectParameters(qor::reduce::CObjectParametersReduceObject objPar);

private:
  using Changed = void (ObjectParametersModel::*)();

  // A plain value edit: refused with override off or for a value that is
  // not finite; stored and announced when it differs; sent in every other
  // case.
  void editValue(float Parameters::*field, float value, Changed changed);
  // The requested-transmission change without the request.
  void changeTransmission(float value);
  // The reported values but the transmission used, each announced when it
  // differs.
  void takeReportedValues(const Parameters& reported);
  void takeEditableFlags(uint32_t flags);
  void copyValue(float Parameters::*field, const Parameters& from, Changed changed);
  void postParameters();
  void postDefaults();

  DocumentModel* m_document;
  bool m_override = false;
  // The record's own header and override byte are never touched: they keep
  // their default values in every request.
  Parameters m_parameters;
  float m_lastManualTransmission = 1.0f;
  RequestHook m_requestHook;
};

} // namespace qor::ir
