#pragma once

// The modules of a camera source: record information, camera controller
// and monitor. Each shows one document (and the controller and monitor one
// stream of it). Least form: the document, the stream, kinds, view files and
// what may be dropped onto them; the camera behaviour comes with the modules
// themselves.

#include "app/modules/Module.h"

#include <QPointer>

class RecordInfoModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(DocumentModel* documentModel READ documentModel NOTIFY documentModelChanged)

public:
  RecordInfoModuleModel(DocumentModel* document, const QString& name, Backend* backend);

  QString qmlUrl() const override;
  DocumentModel* documentModel() const override { return m_document; }

Q_SIGNALS:
  void documentModelChanged();

private:
  QPointer<DocumentModel> m_document;
};

class CameraControllerModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(DocumentModel* documentModel READ documentModel NOTIFY documentModelChanged)
  Q_PROPERTY(int stream READ stream CONSTANT)

public:
  CameraControllerModuleModel(const QString& name, DocumentModel* document, Backend* backend, int stream);

  QString qmlUrl() const override;
  DocumentModel* documentModel() const override { return m_document; }
  int stream() const { return m_stream; }

Q_SIGNALS:
  void documentModelChanged();

private:
  QPointer<DocumentModel> m_document;
  int m_stream;
};

class MonitorModuleModel : public Module
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(DocumentModel* documentModel READ documentModel NOTIFY documentModelChanged)
  Q_PROPERTY(int stream READ stream CONSTANT)

public:
  MonitorModuleModel(const QString& name, DocumentModel* document, Backend* backend, int stream);

  QString qmlUrl() const override;
  DocumentModel* documentModel() const override { return m_document; }
  int stream() const { return m_stream; }

Q_SIGNALS:
  void documentModelChanged();

private:
  QPointer<DocumentModel> m_document;
  int m_stream;
};
