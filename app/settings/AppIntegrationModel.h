#pragma once

// The views' way to the desktop integrations; so far the cloud-sync client's
// state (LumoraSyncModel), which lives and dies with this holder.

#include "app/tools/LumoraSyncModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppIntegrationModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")
  Q_PROPERTY(LumoraSyncModel* lumoraSyncModel READ lumoraSyncModel CONSTANT)

public:
  explicit AppIntegrationModel(QObject* parent = nullptr);

  LumoraSyncModel* lumoraSyncModel() { return &m_lumoraSyncModel; }

private:
  LumoraSyncModel m_lumoraSyncModel;
};
