#include "app/modules/Module.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace {

// The object as a variant of its own class's pointer type, as the view's
// typed properties expect it.
QVariant ObjectVariant(QObject* object)
{
  const QMetaType pointerType =
      QMetaType::fromName(QByteArray(object->metaObject()->className()) + QByteArrayLiteral("*"));
  if (!pointerType.isValid())
    return QVariant::fromValue(object);
  return QVariant(pointerType, &object);
}

} // namespace

void ViewIncubator::statusChanged(Status status)
{
  m_module->onIncubatorStatus(status);
  if (status != Loading)
    m_created.clear();
}

void ViewIncubator::setInitialState(QObject* object)
{
  m_created = object;
  QQmlIncubator::setInitialState(object);
}

Module::Module(ModuleKind::ModuleKindEnum kind, const QString& name, Backend* backend)
    : ViewContainerModel(backend, MODULE, nullptr), m_kind(kind), m_name(fileNamePart(name)), m_defaultName(m_name)
{
  QJSEngine::setObjectOwnership(&m_options, QJSEngine::CppOwnership);
}

Module::~Module()
{
  // A creation still running ends without reporting to a module that is
  // going. Owners end it earlier (`cancelViewCreation`), while the whole
  // module stands; this is the last resort for a module deleted on its own.
  m_incubator.clear();
}

QString Module::fileNamePart(const QString& text)
{
  return QUrl(text, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
}

int Module::currentIndex() const
{
  const Frame* holder = frame();
  return holder ? holder->modules()->indexOf(const_cast<Module*>(this)) : -1;
}

Frame* Module::frame() const
{
  return qobject_cast<Frame*>(parent());
}

void Module::setFrame(Frame* frame)
{
  if (frame == this->frame())
    return;
  setParent(frame);
  Q_EMIT frameChanged();
}

void Module::setName(const QString& name)
{
  m_name = name;
  Q_EMIT nameChanged();
}

void Module::setDefaultName(const QString& name)
{
  m_defaultName = name;
  Q_EMIT defaultNameChanged();
}

QString Module::sourceCameraIdentity() const
{
  return m_sourceCameraIdentity.isEmpty() ? QStringLiteral("") : m_sourceCameraIdentity;
}

void Module::setSourceCameraIdentity(const QString& identity)
{
  if (assignIfChanged(m_sourceCameraIdentity, fileNamePart(identity)))
    Q_EMIT sourceCameraIdentityChanged();
}

void Module::setDocumentModelToBeAdded(qor::ir::DocumentModel* document)
{
  if (m_documentToBeAdded == document)
    return;
  m_documentToBeAdded = document;
  Q_EMIT documentModelToBeAddedChanged();
}

void Module::setRoiModelToBeAdded(qor::ir::RoiModel* roi)
{
  if (m_roiToBeAdded == roi)
    return;
  m_roiToBeAdded = roi;
  Q_EMIT roiModelToBeAddedChanged();
}

void Module::setFunctionModelToBeAdded(qor::ir::MeasurementFunctionModel* function)
{
  if (m_functionToBeAdded == function)
    return;
  m_functionToBeAdded = function;
  Q_EMIT functionModelToBeAddedChanged();
}

void Module::setAnalysisOnlyAcceptsDocsAndNoRois(bool value)
{
  if (assignIfChanged(m_analysisOnlyAcceptsDocsAndNoRois, value))
    Q_EMIT analysisOnlyAcceptsDocsAndNoRoisChanged();
}

void Module::setRoiAnalysisCanBeAdded(bool value)
{
  if (assignIfChanged(m_roiAnalysisCanBeAdded, value))
    Q_EMIT roiAnalysisCanBeAddedChanged();
}

void Module::setFunctionAnalysisCanBeAdded(bool value)
{
  if (assignIfChanged(m_functionAnalysisCanBeAdded, value))
    Q_EMIT functionAnalysisCanBeAddedChanged();
}

void Module::setAcceptsNothing(bool value)
{
  if (assignIfChanged(m_acceptsNothing, value))
    Q_EMIT acceptsNothingChanged();
}

void Module::setDisplayMessage(const QString& message)
{
  if (assignIfChanged(m_displayMessage, message))
    Q_EMIT displayMessageChanged();
}

void Module::setNotifyUserThatModuleWasAddedOrMoved(bool value)
{
  if (assignIfChanged(m_notifyUserThatModuleWasAddedOrMoved, value))
    Q_EMIT notifyUserThatModuleWasAddedOrMovedChanged();
}

void Module::setQmlLoaderDone(bool value)
{
  if (assignIfChanged(m_qmlLoaderDone, value))
    Q_EMIT qmlLoaderDoneChanged();
}

void Module::setTextSize(TextSize::TextSizeEnum size)
{
  if (assignIfChanged(m_textSize, size))
    Q_EMIT textSizeChanged();
}

void Module::setPixelSize(unsigned int size)
{
  if (!assignIfChanged(m_pixelSize, size))
    return;
  Q_EMIT pixelSizeChanged();
  m_textSize = size == TextSize::kMediumPixelSize  ? TextSize::MEDIUM
               : size == TextSize::kLargePixelSize ? TextSize::LARGE
                                                   : TextSize::SMALL;
  Q_EMIT textSizeChanged();
}

void Module::updatePixelSizeFromTextSize()
{
  m_pixelSize = m_textSize == TextSize::MEDIUM  ? TextSize::kMediumPixelSize
                : m_textSize == TextSize::LARGE ? TextSize::kLargePixelSize
                                                : TextSize::kSmallPixelSize;
  Q_EMIT pixelSizeChanged();
}

QQuickItem* Module::view()
{
  if (!m_view && !m_viewLoading && !m_viewFailed)
    createView();
  return m_view;
}

void Module::storeView(QQuickItem* item)
{
  m_view = item;
  QJSEngine* engine = item ? qjsEngine(item) : nullptr;
  m_viewScript = engine ? engine->newQObject(item) : QJSValue();
}

void Module::setView(QQuickItem* item)
{
  if (m_view == item)
    return;
  storeView(item);
  Q_EMIT viewChanged();
}

void Module::setViewLoading(bool loading)
{
  if (assignIfChanged(m_viewLoading, loading))
    Q_EMIT viewLoadingChanged();
}

void Module::createView()
{
  const Frame* holder = frame();
  if (!holder || m_viewLoading)
    return;
  QQuickItem* container = holder->container();
  QQmlEngine* engine = container ? qmlEngine(container) : nullptr;
  // Until the frame view has given the frame its container nothing can be
  // made; the next read of `view` tries again.
  if (!engine)
    return;
  startViewCreation(engine);
}

void Module::makeViewAhead(QQuickItem* holder)
{
  if (m_view || m_viewLoading || m_viewFailed || !holder)
    return;
  if (QQmlEngine* engine = qmlEngine(holder))
    startViewCreation(engine);
}

void Module::startViewCreation(QQmlEngine* engine)
{
  setViewLoading(true);

  const QUrl url(qmlUrl());
  QQmlComponent component(engine, url);
  if (!component.isReady()) {
    qCritical().noquote().nospace() << "Failed to load component: " << url.toString();
    for (const QQmlError& error : component.errors())
      qCritical().noquote() << error.toString();
    finishWithoutView();
    return;
  }
  QVariantMap properties;
  properties.insert(QStringLiteral("model"), ObjectVariant(this));
  properties.insert(QStringLiteral("moduleModel"), ObjectVariant(this));
  if (Backend* root = backend()) {
    properties.insert(QStringLiteral("backend"), ObjectVariant(root));
    properties.insert(QStringLiteral("corvixModel"), ObjectVariant(root->corvixModel()));
  }
  m_incubator.clear();
  m_incubator.setInitialProperties(properties);
  component.create(m_incubator);
}

void Module::onIncubatorStatus(QQmlIncubator::Status status)
{
  if (m_discardingView) {
    // What a failed creation made is the engine's to keep; see below.
    if (status == QQmlIncubator::Error)
      if (QObject* partial = m_incubator.created(); partial && !partial->parent())
        partial->deleteLater();
    return;
  }
  if (status == QQmlIncubator::Error) {
    for (const QQmlError& error : m_incubator.errors())
      qCritical().noquote() << error.toString();
    // The view engine keeps what it created of a view that failed; nothing
    // would ever free it.
    if (QObject* partial = m_incubator.created(); partial && !partial->parent())
      partial->deleteLater();
    finishWithoutView();
    return;
  }
  if (status != QQmlIncubator::Ready)
    return;

  QObject* created = m_incubator.object();
  auto* item = qobject_cast<QQuickItem*>(created);
  if (item) {
    // Before anyone hears of the item: a handler that destroys the view at
    // once needs the view engine to own it. The module holds it as its
    // child, so that a garbage collection never takes a view that is shown
    // (a visual parent does not keep an item alive).
    QJSEngine::setObjectOwnership(item, QJSEngine::JavaScriptOwnership);
    item->setParent(this);
  } else if (created) {
    // Not a view; nothing will ever show or destroy it.
    created->deleteLater();
  }
  if (item != m_view) {
    storeView(item);
    Q_EMIT viewChanged();
  }
  setViewLoading(false);
  setQmlLoaderDone(true);
  Q_EMIT viewLoaded();
}

void Module::finishWithoutView()
{
  m_viewFailed = true;
  setViewLoading(false);
  setQmlLoaderDone(true);
  Q_EMIT viewLoaded();
}

void Module::cancelViewCreation()
{
  if (m_view || !m_viewLoading)
    return;
  m_viewLoading = false;
  // The view engine cannot tear down a half-made tree (a combo box of it
  // reads its popup after the popup is gone), and whether it has begun one
  // is not told, so the creation is finished and what it made thrown away,
  // unseen.
  m_discardingView = true;
  m_incubator.forceCompletion();
  m_discardingView = false;
  QObject* made = m_incubator.isReady() ? m_incubator.object() : nullptr;
  m_incubator.clear();
  delete made;
}

void Module::destroyView()
{
  if (!m_view && m_viewLoading) {
    cancelViewCreation();
    Q_EMIT viewLoadingChanged();
    return;
  }
  if (!m_view)
    return;
  m_view = nullptr;
  if (!m_viewScript.isUndefined()) {
    QJSValue destroy = m_viewScript.property(QStringLiteral("destroy"));
    destroy.callWithInstance(m_viewScript, {QJSValue(0)});
    m_viewScript = QJSValue();
  }
}

void Module::sendSignalToFocusOnMe()
{
  if (m_view)
    Q_EMIT focusOnMe();
}

void Module::setFrameToActive()
{
  if (Backend* root = backend())
    root->setActiveFrame(frame());
}

void Module::requestClose()
{
  Frame* holder = frame();
  if (!holder)
    return;
  if (m_kind == ModuleKind::IMAGERY_VIEW)
    Q_EMIT holder->requestCloseModule(this);
  else
    holder->deleteModule(this);
}

DocumentModuleModel::DocumentModuleModel(ModuleKind::ModuleKindEnum kind, const QString& name, Backend* backend,
                                         qor::ir::DocumentModel* document)
    : Module(kind, name, backend), m_document(document)
{
  if (document)
    connect(document, &QObject::destroyed, this, &DocumentModuleModel::documentModelChanged);
}

void DocumentModuleModel::setDocument(qor::ir::DocumentModel* document)
{
  if (m_document)
    disconnect(m_document, &QObject::destroyed, this, &DocumentModuleModel::documentModelChanged);
  m_document = document;
  if (document)
    connect(document, &QObject::destroyed, this, &DocumentModuleModel::documentModelChanged);
}
