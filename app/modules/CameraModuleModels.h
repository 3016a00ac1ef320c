#pragma once

// The modules of a camera source: record information, camera controller
// and monitor. Each shows one document (and the controller and monitor one
// stream of it). Least form: the document, the stream, kinds, view files and
// what may be dropped onto them; the camera behaviour comes with the modules
// themselves.

#include "app/modules/Module.h"

class RecordInfoModuleModel : public DocumentModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  RecordInfoModuleModel(qor::ir::DocumentModel* document, const QString& name, Backend* backend);

  QString qmlUrl() const override;
};

class CameraControllerModuleModel : public DocumentModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(int stream READ stream CONSTANT)

public:
  CameraControllerModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend, int stream);

  QString qmlUrl() const override;
  int stream() const { return m_stream; }

private:
  int m_stream;
};

class MonitorModuleModel : public DocumentModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(int stream READ stream CONSTANT)

public:
  // Stream 1 is the visible stream of a document, any other the infrared.
  MonitorModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend, int stream);

  QString qmlUrl() const override;
  int stream() const { return m_stream; }

private:
  int m_stream;
};
