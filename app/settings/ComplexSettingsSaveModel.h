#pragma once

// The choices of what to save when the application closes. Least form: none
// yet.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Backend;

class ComplexSettingsSaveModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")

public:
  ComplexSettingsSaveModel(Backend* backend, QObject* parent) : QObject(parent), m_backend(backend) {}
  Backend* backend() const { return m_backend; }

private:
  Backend* m_backend;
};
