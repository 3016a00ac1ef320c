#include "app/modules/ImageryViewModuleModel.h"

#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/IsothermsModel.h"
#include "app/tools/LibraryToolDocument.h"
#include "app/tools/RecordDestinationsModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "app/tools/UserWindowModels.h"
#include "qorir/filters/FilterChainModel.h"
#include "qorir/models/DocumentModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQmlEngine>

void ControllerViewIncubator::statusChanged(Status status)
{
  if (status == Ready) {
    QObject* created = object();
    auto* item = qobject_cast<QQuickItem*>(created);
    // Not a view: nothing would ever show or free it.
    if (created && !item)
      created->deleteLater();
    m_owner->controllerViewReady(m_visible, item);
  } else if (status == Error) {
    for (const QQmlError& error : errors())
      qCritical().noquote() << error.toString();
    // The view engine keeps what it made of a view that failed; nothing
    // would ever free it.
    if (m_created && !m_created->parent())
      m_created->deleteLater();
  }
  if (status != Loading)
    m_created.clear();
}

void ControllerViewIncubator::setInitialState(QObject* object)
{
  m_created = object;
  QQmlIncubator::setInitialState(object);
}

ImageryViewModuleModel::ImageryViewModuleModel(qor::ir::DocumentModel* document, const QString& text, Backend* backend)
    : DocumentModuleModel(ModuleKind::IMAGERY_VIEW, text, backend, document)
{
  setSourceCameraIdentity(text);
  m_canRespondToHotkeys = true;
  // The document is set before the tool models are made: the isotherms and
  // the spatial calibration read it as they are constructed.
  LibraryToolDocument* tools = LibraryToolDocument::of(document);
  m_recordDestinations = new RecordDestinationsModel(this);
  m_spatialCalibration = new SpatialCalibrationModel(tools, this);
  m_userCorrectionWindow = new UserCorrectionWindowModel(this);
  m_userCalibrationWindow = new UserCalibrationWindowModel(this);
  m_isotherms = new IsothermsModel(tools, this);
  m_viewConfig = new ImageryViewConfigModel(this, tools && tools->isFile() ? tools->filePlayer() : nullptr);
  if (document && document->filterChain()) {
    for (const QString& name : document->filterChain()->filterNames())
      m_filterNamesTx.append(translateFilterName(name));
  }
  Q_EMIT filterNamesTxCopyChanged();
}

void ImageryViewModuleModel::setVisibleCameraControllerLocation(ECONTROLLER_LOCATION location)
{
  if (location == m_visibleControllerLocation)
    return;
  m_visibleControllerLocation = location;
  Q_EMIT visibleCameraControllerLocationChanged();
}

void ImageryViewModuleModel::setIrCameraControllerLocation(ECONTROLLER_LOCATION location)
{
  if (location == m_irControllerLocation)
    return;
  m_irControllerLocation = location;
  Q_EMIT irCameraControllerLocationChanged();
}

QString ImageryViewModuleModel::translateFilterName(const QString& name) const
{
  const QByteArray source = name.toUtf8();
  return QCoreApplication::translate("MetadataModule", source.constData());
}

QString ImageryViewModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/ImageryViewModule.qml");
}

qor::ir::RoiListModel* ImageryViewModuleModel::roiListModel() const
{
  return documentModel() ? documentModel()->rois() : nullptr;
}

void ImageryViewModuleModel::setControllerView(bool visible, QQuickItem* item)
{
  SControllerSlot& slot = visible ? m_visibleController : m_irController;
  if (item == slot.item)
    return;
  slot.item = item;
  if (!item)
    slot.script = QJSValue();
  else if (QJSEngine* engine = qjsEngine(item))
    slot.script = engine->newQObject(item);
  Q_EMIT visible ? visibleControllerViewChanged() : irControllerViewChanged();
}

void ImageryViewModuleModel::setControllerViewLoading(bool visible, bool loading)
{
  SControllerSlot& slot = visible ? m_visibleController : m_irController;
  if (loading == slot.loading)
    return;
  slot.loading = loading;
  Q_EMIT visible ? visibleControllerViewLoadingChanged() : irControllerViewLoadingChanged();
}

void ImageryViewModuleModel::setVisibleControllerView(QQuickItem* item)
{
  setControllerView(true, item);
}

void ImageryViewModuleModel::setIrControllerView(QQuickItem* item)
{
  setControllerView(false, item);
}

void ImageryViewModuleModel::setVisibleControllerViewLoading(bool loading)
{
  setControllerViewLoading(true, loading);
}

void ImageryViewModuleModel::setIrControllerViewLoading(bool loading)
{
  setControllerViewLoading(false, loading);
}

void ImageryViewModuleModel::controllerViewReady(bool visible, QQuickItem* item)
{
  setControllerView(visible, item);
  setControllerViewLoading(visible, false);
  Q_EMIT visible ? visibleControllerViewLoaded() : irControllerViewLoaded();
  if (item)
    QJSEngine::setObjectOwnership(item, QJSEngine::JavaScriptOwnership);
}
