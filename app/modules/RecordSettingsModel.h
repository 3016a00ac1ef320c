#pragma once

// The record settings of a live camera come with the camera stack, which
// this build does not have. The views compare a recorder's start condition
// with the manual one; this type names the start conditions for them, so
// the comparison has the same meaning with any live source.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class RecordSettingsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live source")

public:
  enum ESTART_CONDITION
  {
    START_MANUAL = 0,
    START_ON_TRIGGER = 1,
  };
  Q_ENUM(ESTART_CONDITION)

  using QObject::QObject;
};
