#pragma once

// The recording memory budget the views draw as memory bars and offer in
// the settings. This system records nothing itself: every size reads 0 GiB,
// a written limit is dropped, and cameras may record. The update timer runs
// every five seconds for the life of the model and changes nothing.

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class RecordMemoryLimitModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double totalGiB READ totalGiB CONSTANT)
  Q_PROPERTY(double safetyGiB READ safetyGiB CONSTANT)
  Q_PROPERTY(double limitGiB READ limitGiB WRITE setLimitGiB NOTIFY limitGiBChanged)
  Q_PROPERTY(double inUseGiB READ inUseGiB NOTIFY inUseGiBChanged)
  Q_PROPERTY(double freeGiB READ freeGiB NOTIFY freeGiBChanged)
  Q_PROPERTY(double reservedGiB READ reservedGiB NOTIFY reservedGiBChanged)
  Q_PROPERTY(double usableGiB READ usableGiB NOTIFY usableGiBChanged)
  Q_PROPERTY(bool someCamerasCanRecord READ someCamerasCanRecord NOTIFY someCamerasCanRecordChanged)
  Q_PROPERTY(bool allCamerasCanRecord READ allCamerasCanRecord NOTIFY allCamerasCanRecordChanged)

public:
  static constexpr int kUpdateIntervalMs = 5000;

  explicit RecordMemoryLimitModel(QObject* parent = nullptr);

  double totalGiB() const { return 0.0; }
  double safetyGiB() const { return 0.0; }
  double limitGiB() const { return 0.0; }
  void setLimitGiB(double) {}
  double inUseGiB() const { return 0.0; }
  double freeGiB() const { return 0.0; }
  double reservedGiB() const { return 0.0; }
  double usableGiB() const { return 0.0; }
  bool someCamerasCanRecord() const { return true; }
  bool allCamerasCanRecord() const { return true; }

  Q_INVOKABLE void update() {}

  const QTimer& updateTimer() const { return m_timer; }

Q_SIGNALS:
  void limitGiBChanged();
  void inUseGiBChanged();
  void freeGiBChanged();
  void reservedGiBChanged();
  void usableGiBChanged();
  void someCamerasCanRecordChanged();
  void allCamerasCanRecordChanged();

private:
  QTimer m_timer;
};

} // namespace qor::ir
