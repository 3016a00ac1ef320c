/*
 * Ties camera modules to a document's stream demand and to its closing. holdDocument() is the one
 * place that raises the demand and connects to the closed signal; the demand is withdrawn there
 * when the document changes, or else in the destructor. When the document closes, documentClosed()
 * runs the aboutToForget() hook, clears the pointer and asks the frame to delete the module. The
 * record information module only refers to its document and raises no demand.
 */
#include "app/modules/CameraModuleModels.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/modules/ImageryViewModuleModel.h"

using qor::ir::DocumentModel;

namespace {

constexpr int kVisibleStream = 1;

void PushDemand(DocumentModel* document, int stream)
{
  if (stream == kVisibleStream)
    document->pushWantVisible();
  else
    document->pushWantIR();
}

// Must get the same stream as the matching PushDemand(); m_stream is const, so the two calls of
// one module agree.
void PopDemand(DocumentModel* document, int stream)
{
  if (stream == kVisibleStream)
    document->popWantVisible();
  else
    document->popWantIR();
}

} // namespace

// ---- Record information ----

RecordInfoModuleModel::RecordInfoModuleModel(DocumentModel* document, const QString& name, Backend* backend)
    : DocumentModuleModel(ModuleKind::RECORD_INFO, name, backend, document)
{
  setSourceCameraIdentity(name);
  setRoiAnalysisCanBeAdded(false);
  setAnalysisOnlyAcceptsDocsAndNoRois(true);
}

QString RecordInfoModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/RecordInfoModule.qml");
}

void RecordInfoModuleModel::setDocumentModel(DocumentModel* document)
{
  if (document == documentModel())
    return;
  setDocument(document);
  Q_EMIT documentModelChanged();
}

void RecordInfoModuleModel::setUseSmallTabButtons(bool value)
{
  if (value == m_useSmallTabButtons)
    return;
  m_useSmallTabButtons = value;
  Q_EMIT useSmallTabButtonsChanged();
}

void RecordInfoModuleModel::nullifyDocModel()
{
  // Goes through the setter, so the change signal is sent only if there was a document to drop.
  setDocumentModel(nullptr);
}

// ---- Controller and monitor ----

CameraStreamModuleModel::CameraStreamModuleModel(ModuleKind::ModuleKindEnum kind, const QString& name,
                                                 DocumentModel* document, Backend* backend, int stream)
    : DocumentModuleModel(kind, name, backend, nullptr), m_stream(stream)
{
  // The base class was given null, so holdDocument() finds no previous document here and withdraws
  // no demand that was never raised.
  holdDocument(document);
}

CameraStreamModuleModel::~CameraStreamModuleModel()
{
  // A closed document was forgotten already: nothing is withdrawn from it.
  if (DocumentModel* document = documentModel())
    PopDemand(document, m_stream);
}

ImageryViewModuleModel* CameraStreamModuleModel::imageryViewModuleModel() const
{
  Backend* root = backend();
  return root ? root->findModelOfImageryViewFromDocument(documentModel()) : nullptr;
}

void CameraStreamModuleModel::holdDocument(DocumentModel* document)
{
  if (DocumentModel* previous = documentModel()) {
    // Has to come before setDocument(), which replaces the only pointer to the previous document.
    PopDemand(previous, m_stream);
    disconnect(previous, &DocumentModel::closed, this, &CameraStreamModuleModel::documentClosed);
  }
  setDocument(document);
  if (document) {
    connect(document, &DocumentModel::closed, this, &CameraStreamModuleModel::documentClosed);
    PushDemand(document, m_stream);
  }
}

void CameraStreamModuleModel::documentClosed()
{
  // The hook runs while the document is still set: the controller finds its image view through it
  // and would return early on null.
  aboutToForget();
  if (DocumentModel* document = documentModel())
    disconnect(document, &DocumentModel::closed, this, &CameraStreamModuleModel::documentClosed);
  // Not holdDocument(nullptr), which would withdraw the demand from the closing document; the
  // destructor then finds null and skips it too.
  setDocument(nullptr);
  Q_EMIT documentModelChanged();
  if (Frame* holder = frame())
    holder->deleteModule(this);
}

CameraControllerModuleModel::CameraControllerModuleModel(const QString& name, DocumentModel* document, Backend* backend,
                                                         int stream)
    : CameraStreamModuleModel(ModuleKind::CAMERA_CONTROLLER, name, document, backend, stream)
{
  // Copied while the document is at hand; documentClosed() clears the document but leaves this
  // string.
  if (document)
    m_cameraIdentityToReunite = documentFileIdentity(document);
}

QString CameraControllerModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/CameraControllerModule.qml");
}

void CameraControllerModuleModel::destroyView()
{
  // After a close this does nothing, since aboutToForget() has already moved the controller and
  // the document is null.
  controllerBackToPopup();
  CameraStreamModuleModel::destroyView();
}

void CameraControllerModuleModel::aboutToForget()
{
  controllerBackToPopup();
}

void CameraControllerModuleModel::controllerBackToPopup()
{
  // Without a document no image view is this module's: none is touched.
  if (!documentModel())
    return;
  ImageryViewModuleModel* view = imageryViewModuleModel();
  if (!view)
    return;
  if (stream() == kVisibleStream)
    view->setVisibleCameraControllerLocation(ImageryViewModuleModel::IN_POPUP);
  else
    view->setIrCameraControllerLocation(ImageryViewModuleModel::IN_POPUP);
}

MonitorModuleModel::MonitorModuleModel(const QString& name, DocumentModel* document, Backend* backend, int stream)
    : CameraStreamModuleModel(ModuleKind::MONITOR, name, document, backend, stream)
{
  setAcceptsNothing(true);
}

QString MonitorModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MonitorModule.qml");
}

void MonitorModuleModel::setDocumentModel(DocumentModel* document)
{
  // holdDocument() has no such check: the same document would have its demand withdrawn and raised
  // again.
  if (document == documentModel())
    return;
  holdDocument(document);
  Q_EMIT documentModelChanged();
}
