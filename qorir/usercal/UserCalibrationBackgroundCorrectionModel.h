#pragma once

// The inputs of the background correction of one calibration page (the
// offset forms of its radiance polynomial): where the background level comes
// from and what c0 becomes. The page model owns one as a child. Its inputs
// are kept; apply turns them into the page's background (a level, or a
// recording's first frame with its mean) and c0, and answers false with the
// page unchanged for a page that is not of an offset form, an existing
// point that is not given, or a recording without a readable frame.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("qorir/usercal/UserCalibrationPageModel.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationRowModel.h")

namespace qor::ir {

class UserCalibrationMeasurementModel;
class UserCalibrationPageModel;

class UserCalibrationBackgroundCorrectionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(ETYPE type READ type WRITE setType NOTIFY typeChanged)
  Q_PROPERTY(EREFERENCE reference READ reference WRITE setReference NOTIFY referenceChanged)
  Q_PROPERTY(qor::ir::UserCalibrationMeasurementModel* point READ point WRITE setPoint NOTIFY pointChanged)
  Q_PROPERTY(double emissivity READ emissivity WRITE setEmissivity NOTIFY emissivityChanged)
  Q_PROPERTY(double temperature READ temperature WRITE setTemperature NOTIFY temperatureChanged)
  Q_PROPERTY(QString fileUrl READ fileUrl WRITE setFileUrl NOTIFY fileUrlChanged)
  Q_PROPERTY(double counts READ counts WRITE setCounts NOTIFY countsChanged)
  Q_PROPERTY(qor::ir::UserCalibrationPageModel* page READ page CONSTANT)

public:
  enum ETYPE
  {
    Absolute = 0,
    Contrast = 1,
  };
  Q_ENUM(ETYPE)
  enum EREFERENCE
  {
    NewValue = 0,
    UseFile = 1,
    ExistingPoint = 2,
  };
  Q_ENUM(EREFERENCE)

  explicit UserCalibrationBackgroundCorrectionModel(QObject* parent = nullptr);

  ETYPE type() const { return m_type; }
  void setType(ETYPE type);
  EREFERENCE reference() const { return m_reference; }
  void setReference(EREFERENCE reference);
  UserCalibrationMeasurementModel* point() const;
  void setPoint(UserCalibrationMeasurementModel* point);
  double emissivity() const { return m_emissivity; }
  void setEmissivity(double emissivity);
  double temperature() const { return m_temperature; }
  void setTemperature(double temperature);
  QString fileUrl() const { return m_fileUrl; }
  void setFileUrl(const QString& url);
  double counts() const { return m_counts; }
  void setCounts(double counts);
  UserCalibrationPageModel* page() const;

  Q_INVOKABLE bool apply();

Q_SIGNALS:
  void typeChanged();
  void referenceChanged();
  void pointChanged();
  void emissivityChanged();
  void temperatureChanged();
  void fileUrlChanged();
  void countsChanged();

private:
  ETYPE m_type = Absolute;
  EREFERENCE m_reference = NewValue;
  QPointer<UserCalibrationMeasurementModel> m_point;
  double m_emissivity = 1.0;
  double m_temperature = 22.0;
  QString m_fileUrl;
  double m_counts = 0.0;
};

} // namespace qor::ir
