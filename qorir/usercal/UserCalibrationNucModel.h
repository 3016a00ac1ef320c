#pragma once

// One preset's non-uniformity correction slot of a user calibration: whether
// the preset may receive a correction (available) and whether one is held
// (loaded). The calibration model keeps both flags and the correction sets
// and changes them only through setAvailable and setLoaded, which announce
// a change; the slot's file operations are the calibration model's.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class UserCalibrationModel;

class UserCalibrationNucModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(int preset READ preset CONSTANT)
  Q_PROPERTY(bool available READ available NOTIFY availableChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
  UserCalibrationNucModel(int preset, UserCalibrationModel* parent);

  int preset() const { return m_preset; }
  bool available() const { return m_available; }
  bool loaded() const { return m_loaded; }

  Q_INVOKABLE bool load(const QString& url);
  Q_INVOKABLE void unload();
  Q_INVOKABLE bool saveAs(const QString& url);

  // For the calibration model: store and announce a change. A slot that is
  // no longer loaded has its correction set emptied.
  void setAvailable(bool available);
  void setLoaded(bool loaded);

Q_SIGNALS:
  void availableChanged();
  void loadedChanged();

private:
  UserCalibrationModel* cal() const;

  const int m_preset;
  bool m_available = false;
  bool m_loaded = false;
};

} // namespace qor::ir
