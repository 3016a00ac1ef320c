#include "app/modules/CameraModuleModels.h"

RecordInfoModuleModel::RecordInfoModuleModel(DocumentModel* document, const QString& name, Backend* backend)
    : Module(ModuleKind::RECORD_INFO, name, backend), m_document(document)
{
  setSourceCameraIdentity(name);
  setAnalysisOnlyAcceptsDocsAndNoRois(true);
  if (document)
    connect(document, &QObject::destroyed, this, &RecordInfoModuleModel::documentModelChanged);
}

QString RecordInfoModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/RecordInfoModule.qml");
}

CameraControllerModuleModel::CameraControllerModuleModel(const QString& name, DocumentModel* document, Backend* backend,
                                                         int stream)
    : Module(ModuleKind::CAMERA_CONTROLLER, name, backend), m_document(document), m_stream(stream)
{
  if (document)
    connect(document, &QObject::destroyed, this, &CameraControllerModuleModel::documentModelChanged);
}

QString CameraControllerModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/CameraControllerModule.qml");
}

MonitorModuleModel::MonitorModuleModel(const QString& name, DocumentModel* document, Backend* backend, int stream)
    : Module(ModuleKind::MONITOR, name, backend), m_document(document), m_stream(stream)
{
  setAcceptsNothing(true);
  if (document)
    connect(document, &QObject::destroyed, this, &MonitorModuleModel::documentModelChanged);
}

QString MonitorModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MonitorModule.qml");
}
