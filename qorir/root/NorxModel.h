#pragma once

// Whether a high-speed data recorder is connected, for the recorder
// collection of the footer. This system talks to no recorder: never.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class NorxModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasConnectedDevices READ hasConnectedDevices CONSTANT)

public:
  explicit NorxModel(QObject* parent = nullptr);

  bool hasConnectedDevices() const { return false; }
};

} // namespace qor::ir
