#pragma once

// The modules of a camera source: record information, camera controller
// and monitor. Each refers to one document without owning it; the
// controller and the monitor show one stream of it (1 the visible stream of
// a dual-source document, any other value the infrared stream), raise the
// document's demand for that stream while they hold it, and leave their
// frame when the document closes.

#include "app/modules/Module.h"

class ImageryViewModuleModel;
Q_MOC_INCLUDE("app/modules/ImageryViewModuleModel.h")

class RecordInfoModuleModel : public DocumentModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")
  Q_PROPERTY(
      qor::ir::DocumentModel* documentModel READ documentModel WRITE setDocumentModel NOTIFY documentModelChanged)
  Q_PROPERTY(
      bool useSmallTabButtons READ useSmallTabButtons WRITE setUseSmallTabButtons NOTIFY useSmallTabButtonsChanged)

public:
  // The name also becomes the source camera identity. No preference is
  // written: the record-info settings stay the user's.
  RecordInfoModuleModel(qor::ir::DocumentModel* document, const QString& name, Backend* backend);

  QString qmlUrl() const override;

  void setDocumentModel(qor::ir::DocumentModel* document);
  bool useSmallTabButtons() const { return m_useSmallTabButtons; }
  void setUseSmallTabButtons(bool value);
  // The camera the module belonged to, kept for the workspace file; set by
  // a restore only.
  QString cameraIdentityToReunite() const { return m_cameraIdentityToReunite; }
  void setCameraIdentityToReunite(const QString& identity) { m_cameraIdentityToReunite = identity; }

Q_SIGNALS:
  void useSmallTabButtonsChanged();

public Q_SLOTS:
  void nullifyDocModel();

private:
  bool m_useSmallTabButtons = true;
  QString m_cameraIdentityToReunite;
};

// What the controller and the monitor share: the stream, the demand for it
// and leaving the frame when the document closes.
class CameraStreamModuleModel : public DocumentModuleModel
{
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(ImageryViewModuleModel* imageryViewModuleModel READ imageryViewModuleModel NOTIFY documentModelChanged)
  Q_PROPERTY(int stream READ stream CONSTANT)

public:
  ~CameraStreamModuleModel() override;

  int stream() const { return m_stream; }
  // The image view of the document, asked of the root object each time;
  // null when no image view shows it.
  ImageryViewModuleModel* imageryViewModuleModel() const;

public Q_SLOTS:
  // The document is forgotten and the module leaves its frame (deleted
  // later from the event loop); outside a frame it only forgets.
  void documentClosed();

protected:
  CameraStreamModuleModel(ModuleKind::ModuleKindEnum kind, const QString& name, qor::ir::DocumentModel* document,
                          Backend* backend, int stream);

  // Holds the document and its demand for the stream (or none), dropping
  // those of the previous one.
  void holdDocument(qor::ir::DocumentModel* document);
  // Called as the document closes, before the module forgets it.
  virtual void aboutToForget() {}

private:
  const int m_stream;
};

class CameraControllerModuleModel : public CameraStreamModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  CameraControllerModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend, int stream);

  QString qmlUrl() const override;
  // The controller view goes back to its image view's popup with the
  // module's view.
  void destroyView() override;

  // The identity of the document when the module was made, or as restored.
  QString cameraIdentityToReunite() const { return m_cameraIdentityToReunite; }
  void setCameraIdentityToReunite(const QString& identity) { m_cameraIdentityToReunite = identity; }

protected:
  void aboutToForget() override;

private:
  void controllerBackToPopup();

  QString m_cameraIdentityToReunite;
};

class MonitorModuleModel : public CameraStreamModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  MonitorModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend, int stream);

  QString qmlUrl() const override;
  // Moves the stream's demand to another document (or none); the same
  // document again changes nothing.
  void setDocumentModel(qor::ir::DocumentModel* document);
};
