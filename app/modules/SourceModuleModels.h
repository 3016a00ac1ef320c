#pragma once

// The metadata and source information modules. Both track whole documents,
// newest first: a dropped document goes to the top of the list, a document
// already listed is refused with a message, and a closing document leaves
// the list at once. The list never owns a document.

#include "app/modules/Module.h"
#include "qorui/lists/ObjectListModel.h"

// What both kinds share; only the kind and the view file differ.
class DocumentTrackerModuleModel : public Module
{
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(ObjectListModel* documentTrackerListModel READ documentTrackerListModel CONSTANT)

public:
  ~DocumentTrackerModuleModel() override;

  // Inserts the document at the top; a null document does nothing, one
  // already listed sets the module's message and is not added again.
  Q_INVOKABLE void attachDocument(qor::ir::DocumentModel* documentModel);
  // Removes the document (never deletes it); not listed, nothing happens.
  Q_INVOKABLE void removeDocument(qor::ir::DocumentModel* documentModel);

  ObjectListModel* documentTrackerListModel() { return &m_tracked; }
  // The tracked documents, newest first.
  QList<qor::ir::DocumentModel*> documents() const;

protected:
  DocumentTrackerModuleModel(ModuleKind::ModuleKindEnum kind, const QString& name, qor::ir::DocumentModel* document,
                             Backend* backend);

private:
  void dropDestroyedDocument(QObject* document);

  NonOwningObjectListModel m_tracked;
};

class MetadataModuleModel : public DocumentTrackerModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  MetadataModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend);

  QString qmlUrl() const override;

  // The translation of a text of the metadata tables; a text without one
  // comes back unchanged.
  static QString translateText(const QString& text);
};

class SourceInfoModuleModel : public DocumentTrackerModuleModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Create through backend")

public:
  SourceInfoModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend);

  QString qmlUrl() const override;
};
