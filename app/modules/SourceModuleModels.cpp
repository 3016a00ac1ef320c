/*
 * Keeps a list of documents for a view, without duplicates, and drops a document when it closes or
 * is destroyed. Attaching connects one signal for each of these two endings, and removing a
 * document undoes both connections, so the list and the connections stay in step. The two concrete
 * modules add only their kind and view file, plus a text translation for the metadata tables.
 */
#include "app/modules/SourceModuleModels.h"

#include <QCoreApplication>
#include <QJSEngine>

using qor::ir::DocumentModel;

DocumentTrackerModuleModel::DocumentTrackerModuleModel(ModuleKind::ModuleKindEnum kind, const QString& name,
                                                       DocumentModel* document, Backend* backend)
    : Module(kind, name, backend)
{
  // The list is a member of this object, so the JavaScript engine must not try to delete it after
  // a view has read it.
  QJSEngine::setObjectOwnership(&m_tracked, QJSEngine::CppOwnership);
  setDocumentModelToBeAdded(document);
  attachDocument(document);
  // Whole documents, not ROIs.
  setRoiAnalysisCanBeAdded(true);
  setAnalysisOnlyAcceptsDocsAndNoRois(true);
}

DocumentTrackerModuleModel::~DocumentTrackerModuleModel()
{
  // Runs before detachAll, because the list is the only record of which documents are connected.
  // The null signal and slot match both connections at once.
  for (QObject* item : m_tracked.items())
    disconnect(item, nullptr, this, nullptr);
  m_tracked.detachAll();
}

void DocumentTrackerModuleModel::attachDocument(DocumentModel* documentModel)
{
  if (!documentModel)
    return;
  // Refusing a duplicate also keeps the two signals below from being connected twice.
  if (m_tracked.contains(documentModel)) {
    setDisplayMessage(tr("This source is already being tracked"));
    return;
  }
  m_tracked.insertAt(0, documentModel);
  connect(documentModel, &DocumentModel::closed, this, &DocumentTrackerModuleModel::removeDocument);
  // A document deleted without closing first must not stay listed: its row
  // would point at freed memory. Only the address is compared here.
  connect(documentModel, &QObject::destroyed, this, &DocumentTrackerModuleModel::dropDestroyedDocument);
}

// When destroyed is emitted only the QObject part of the document is left, so the parameter stays
// a QObject and is not cast.
void DocumentTrackerModuleModel::dropDestroyedDocument(QObject* document)
{
  if (m_tracked.contains(document))
    m_tracked.detach(document);
}

// Also the slot for closed, whose argument tells which document to drop.
void DocumentTrackerModuleModel::removeDocument(DocumentModel* documentModel)
{
  if (!documentModel || !m_tracked.contains(documentModel))
    return;
  m_tracked.detach(documentModel);
  disconnect(documentModel, &DocumentModel::closed, this, &DocumentTrackerModuleModel::removeDocument);
  disconnect(documentModel, &QObject::destroyed, this, &DocumentTrackerModuleModel::dropDestroyedDocument);
}

QList<DocumentModel*> DocumentTrackerModuleModel::documents() const
{
  QList<DocumentModel*> result;
  // The cast is unchecked; it relies on attachDocument inserting nothing but DocumentModel
  // objects.
  for (QObject* item : m_tracked.items())
    result.append(static_cast<DocumentModel*>(item));
  return result;
}

// The names of the fields every frame information starts with, for the
// translators: the tables translate each field name at run time in this
// context, which no source scan can see.
[[maybe_unused]] static const char* const kKnownFieldNames[] = {
    QT_TRANSLATE_NOOP("MetadataModuleModel", "Time"),
    QT_TRANSLATE_NOOP("MetadataModuleModel", "FrameNumber"),
    QT_TRANSLATE_NOOP("MetadataModuleModel", "Preset"),
    QT_TRANSLATE_NOOP("MetadataModuleModel", "TimeSource"),
};

MetadataModuleModel::MetadataModuleModel(const QString& name, DocumentModel* document, Backend* backend)
    : DocumentTrackerModuleModel(ModuleKind::METADATA, name, document, backend)
{
}

QString MetadataModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MetadataModule.qml");
}

QString MetadataModuleModel::translateText(const QString& text)
{
  const QByteArray source = text.toUtf8();
  // The context must equal the one the field names above are marked with, or their translations
  // are not found.
  return QCoreApplication::translate("MetadataModuleModel", source.constData());
}

SourceInfoModuleModel::SourceInfoModuleModel(const QString& name, DocumentModel* document, Backend* backend)
    : DocumentTrackerModuleModel(ModuleKind::SOURCE_INFO, name, document, backend)
{
}

QString SourceInfoModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/SourceInfoModule.qml");
}
