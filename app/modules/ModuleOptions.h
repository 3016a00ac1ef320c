#pragma once

// The options the views fill before asking for a new plot module; every new
// module consumes and clears them. Least form: no options yet.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ModuleOptions : public QObject
{
  Q_OBJECT
  QML_ELEMENT

public:
  explicit ModuleOptions(QObject* parent = nullptr) : QObject(parent) {}
  // Every option back to its default.
  Q_INVOKABLE void clear() {}
};
