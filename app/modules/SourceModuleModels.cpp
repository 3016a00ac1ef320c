#include "app/modules/SourceModuleModels.h"

MetadataModuleModel::MetadataModuleModel(const QString& name, qor::ir::DocumentModel* /*document*/, Backend* backend)
    : Module(ModuleKind::METADATA, name, backend)
{
  // Whole documents, not ROIs.
  setRoiAnalysisCanBeAdded(true);
  setAnalysisOnlyAcceptsDocsAndNoRois(true);
}

QString MetadataModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/MetadataModule.qml");
}

SourceInfoModuleModel::SourceInfoModuleModel(const QString& name, qor::ir::DocumentModel* /*document*/,
                                             Backend* backend)
    : Module(ModuleKind::SOURCE_INFO, name, backend)
{
  setRoiAnalysisCanBeAdded(true);
  setAnalysisOnlyAcceptsDocsAndNoRois(true);
}

QString SourceInfoModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/SourceInfoModule.qml");
}
