#pragma once

// The integration with the cloud-sync client, which does not exist on this
// platform. Least form: nothing to offer yet.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppIntegrationModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")

public:
  explicit AppIntegrationModel(QObject* parent = nullptr) : QObject(parent) {}
};
