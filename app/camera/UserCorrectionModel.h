#pragma once

// The camera's user correction process: which kind the user chose and the
// start of a new run. It comes with the camera stack, which this build
// does not have; this is the project's own with the members the views
// set, so that the views that name its kinds load in every build. No file
// document has one. Every operation the views call is recorded in order
// (`calls`, each [name, kind at the call]) so that a test can read what
// was asked.
//
// Interface thread only.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class UserCorrectionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Comes with a live camera")
  Q_PROPERTY(ENUC_TYPE nucType READ nucType WRITE setNucType NOTIFY nucTypeChanged)
  Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
  // No kind equals -1, so that an unset value never passes for one.
  enum ENUC_TYPE
  {
    DEFAULT = 0,
    ONE_POINT = 1,
    TWO_POINT = 2,
    UPDATE_OFFSET = 3,
    BAD_PIXEL_DETECTION = 4
  };
  Q_ENUM(ENUC_TYPE)

  using QObject::QObject;

  ENUC_TYPE nucType() const { return m_nucType; }
  void setNucType(ENUC_TYPE type);
  QVariantList calls() const { return m_calls; }

  // A new process of the kind set.
  Q_INVOKABLE void init();

Q_SIGNALS:
  void nucTypeChanged();
  void callsChanged();

protected:
  void record(const QString& name);

private:
  ENUC_TYPE m_nucType = DEFAULT;
  QVariantList m_calls;
};
