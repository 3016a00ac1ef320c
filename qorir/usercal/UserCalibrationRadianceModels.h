#pragma once

// Two small models of the user calibration editor.
//
// UserCalibrationReflectedRadianceModel: what a calibration source reflects
// into the camera besides its own radiance: nothing, a constant radiance, or
// the band radiance of surroundings at an ambient temperature and
// emissivity. Every row holds one; the calibration holds one more as the
// default for new rows. Its setters change only itself; a row's points take
// its settings through assign.
//
// UserCalibrationResponseModel: the face of one additional spectral response
// of the calibration (an extra filter or window curve from a file).

#include "core/calibration/VemkFile.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace qor::ir {

class UserCalibrationModel;
class UserCalibrationRowModel;

class UserCalibrationReflectedRadianceModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ETYPE type READ type WRITE setType NOTIFY typeChanged)
  Q_PROPERTY(double temperature READ temperature WRITE setTemperature NOTIFY temperatureChanged)
  Q_PROPERTY(double emissivity READ emissivity WRITE setEmissivity NOTIFY emissivityChanged)
  Q_PROPERTY(double constant READ constant WRITE setConstant NOTIFY constantChanged)
  Q_PROPERTY(double radiance READ radiance NOTIFY radianceChanged)

public:
  enum ETYPE
  {
    None = 0,
    Constant = 1,
    Calculate = 2,
  };
  Q_ENUM(ETYPE)

  explicit UserCalibrationReflectedRadianceModel(QObject* parent = nullptr);

  // Any integer is kept; values other than the three give a radiance of 0.
  ETYPE type() const { return static_cast<ETYPE>(m_type); }
  void setType(ETYPE type);
  double temperature() const { return m_temperature; }
  // Values that are not finite numbers are refused, as in the other setters.
  void setTemperature(double temperature);
  double emissivity() const { return m_emissivity; }
  void setEmissivity(double emissivity);
  double constant() const { return m_constant; }
  void setConstant(double constant);
  double radiance() const { return m_radiance; }

  // A copy without parent, owned by the caller, computing with this model's
  // calibration and row.
  Q_INVOKABLE qor::ir::UserCalibrationReflectedRadianceModel* clone() const;
  // Takes over the settings of value, into the calibration's points when
  // this model belongs to an attached row (or into the calibration's default
  // while the calibration applies it to every row).
  Q_INVOKABLE void assign(qor::ir::UserCalibrationReflectedRadianceModel* value);
  // Copies value's settings; whether something that matters for the
  // radiance changed.
  Q_INVOKABLE bool applyDefault(qor::ir::UserCalibrationReflectedRadianceModel* value);

  // The calibration and row the model computes with when it has no parent
  // that tells them.
  void setOwners(UserCalibrationModel* calibration, UserCalibrationRowModel* row);
  UserCalibrationRowModel* row() const;
  UserCalibrationModel* cal() const;
  // No parent, or a row that has none.
  bool isDetached() const;
  // Recomputes the radiance; radianceChanged when it changed.
  void updateRadiance();
  // The settings as a calibration point keeps them (EReflectedRadianceType).
  int32_t pointType() const { return m_type; }

Q_SIGNALS:
  void typeChanged();
  void temperatureChanged();
  void emissivityChanged();
  void constantChanged();
  void radianceChanged();

private:
  // The emissivity of the row, else the calibration's default.
  double targetEmissivity() const;
  bool isCalibrationDefault() const;
  void storeSettings() const;

  int m_type = None;
  double m_temperature = 22.0;
  double m_emissivity = 0.99;
  double m_constant = 0.0;
  double m_radiance = 0.0;
  QPointer<UserCalibrationModel> m_ownerCalibration;
  QPointer<UserCalibrationRowModel> m_ownerRow;
};

class UserCalibrationResponseModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString url READ url CONSTANT)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(ESTATUS status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString statString READ statString NOTIFY statusChanged)

public:
  enum ESTATUS
  {
    Okay = 0,
    NotLoaded = 1,
    NotFound = 2,
    ReadFailed = 3,
    HasNegativeValues = 4,
    HasValuesGreaterThanOne = 5,
    HasDuplicateWavelengths = 6,
    NotEnoughValues = 7,
  };
  Q_ENUM(ESTATUS)

  UserCalibrationResponseModel(std::shared_ptr<CVemkFile::SResponseFile> entry, UserCalibrationModel* parent);

  // The text after the last '/' or '\\' of the entry's path.
  QString name() const;
  QString url() const;
  bool enabled() const { return m_entry->enabled; }
  void setEnabled(bool enabled);
  ESTATUS status() const { return static_cast<ESTATUS>(m_entry->status); }
  QString statString() const;

  const std::shared_ptr<CVemkFile::SResponseFile>& entry() const { return m_entry; }
  UserCalibrationModel* cal() const;

  // The status text of a response or atmosphere file.
  static QString statusText(int status);

Q_SIGNALS:
  void enabledChanged();
  void statusChanged();

private:
  std::shared_ptr<CVemkFile::SResponseFile> m_entry;
};

} // namespace qor::ir
