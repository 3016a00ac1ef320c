#include "app/modules/CameraModuleModels.h"

RecordInfoModuleModel::RecordInfoModuleModel(qor::ir::DocumentModel* document, const QString& name, Backend* backend)
    : DocumentModuleModel(ModuleKind::RECORD_INFO, name, backend, document)
{
  setSourceCameraIdentity(name);
  setAnalysisOnlyAcceptsDocsAndNoRois(true);
}

QString RecordInfoModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/RecordInfoModule.qml");
}

CameraControllerModuleModel::CameraControllerModuleModel(const QString& name, qor::ir::DocumentModel* document,
                                                         Backend* backend, int stream)
    : DocumentModuleModel(ModuleKind::CAMERA_CONTROLLER, name, backend, document), m_stream(stream)
{
}

QString CameraControllerModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/CameraControllerModule.qml");
}

MonitorModuleModel::MonitorModuleModel(const QString& name, qor::ir::DocumentModel* document, Backend* backend,
                                       int stream)
    : DocumentModuleModel(ModuleKind::MONITOR, name, backend, document), m_stream(stream)
{
  setAcceptsNothing(true);
}

QString MonitorModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MonitorModule.qml");
}
