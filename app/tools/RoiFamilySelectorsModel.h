#pragma once

// The ROI family selectors of the ROI toolbars. Least form: none yet.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class RoiFamilySelectorsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")

public:
  explicit RoiFamilySelectorsModel(QObject* parent = nullptr) : QObject(parent) {}
};
