#pragma once

// The least form of the document library's measurement function: what the
// module models hold of one (a pointer and its name). The document library
// replaces it with its own.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MeasurementFunctionModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString name READ name CONSTANT)

public:
  explicit MeasurementFunctionModel(const QString& name, QObject* parent = nullptr) : QObject(parent), m_name(name) {}

  QString name() const { return m_name; }

private:
  QString m_name;
};
