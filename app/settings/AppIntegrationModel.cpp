#include "app/settings/AppIntegrationModel.h"

#include <QQmlEngine>

AppIntegrationModel::AppIntegrationModel(QObject* parent) : QObject(parent)
{
  // A member, not a child: the view engine must never collect it.
  QQmlEngine::setObjectOwnership(&m_lumoraSyncModel, QQmlEngine::CppOwnership);
}
