#pragma once

// One analysis module of a frame, in the least form the arrangement needs:
// its kind and names. The module kinds bring their own models and views.

#include "app/containers/ViewContainerModel.h"

class Frame;

class Module : public ViewContainerModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(int kind READ kind CONSTANT)
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  Q_PROPERTY(QString defaultName READ defaultName CONSTANT)

public:
  enum ModuleKind
  {
    EMPTY_TEST = 0,
    IMAGERY_VIEW = 1,
    METADATA = 2,
    STATS = 3,
    TEMPORAL_PLOT = 4,
    LINE_PROFILE_PLOT = 5,
    SOURCE_INFO = 6,
    RECORD_INFO = 7,
    MEASUREMENT_FUNCTIONS = 8,
    CAMERA_CONTROLLER = 9,
    MONITOR = 10,
    HISTOGRAM_PLOT = 11,
  };
  Q_ENUM(ModuleKind)

  Module(Backend* backend, int kind, const QString& name, QObject* parent = nullptr);

  int kind() const { return m_kind; }
  QString name() const { return m_name; }
  void setName(const QString& name);
  QString defaultName() const { return m_defaultName; }
  // The frame that holds the module (its parent), or null.
  Frame* frame() const;
  int currentIndex() const override;

Q_SIGNALS:
  void nameChanged();

private:
  const int m_kind;
  QString m_name;
  const QString m_defaultName;
};
