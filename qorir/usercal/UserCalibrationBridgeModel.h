#pragma once

// The seam between the user calibration editor and the application: the
// folder every file dialog starts in, and the recordings the application
// has open as documents (which the batch application must not write into).
// The editor reaches both through this base; the application's root object
// derives from it. A bare bridge holds nothing: it reads empty and ignores
// writes.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class UserCalibrationBridgeModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must use subclass")
  Q_PROPERTY(QString lastDirectoryOpened READ lastDirectoryOpened WRITE setLastDirectoryOpened NOTIFY
                 lastDirectoryOpenedChanged)

public:
  explicit UserCalibrationBridgeModel(QObject* parent = nullptr);

public Q_SLOTS:
  // URL text of the folder; the base gives the empty text.
  virtual QString lastDirectoryOpened() const;
  // The base discards the value and emits nothing.
  virtual void setLastDirectoryOpened(QString folder);

public:
  // URL texts (or local paths) of the recordings open as documents; the
  // base has none.
  virtual QStringList openRecordings() const;

Q_SIGNALS:
  void lastDirectoryOpenedChanged();
};
