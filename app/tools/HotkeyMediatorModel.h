#pragma once

// Passes the keys a window's tab area receives to the modules that answer
// them. Least form: no hotkeys yet.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class Backend;

class HotkeyMediatorModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")

public:
  HotkeyMediatorModel(Backend* backend, QObject* parent) : QObject(parent), m_backend(backend) {}
  Backend* backend() const { return m_backend; }

private:
  Backend* m_backend;
};
