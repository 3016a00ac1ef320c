#pragma once

// The update check and installer download. Least form: it makes no request.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppUpdateModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")

public:
  explicit AppUpdateModel(QObject* parent = nullptr) : QObject(parent) {}
};
