#include "app/modules/StatsModuleModel.h"

StatsModuleModel::StatsModuleModel(Backend* backend, const QString& name, qor::ir::DocumentModel* /*document*/,
                                   RoiModel* /*roi*/, bool /*useAllRoisInDocument*/)
    : Module(ModuleKind::STATS, name, backend)
{
  setRoiAnalysisCanBeAdded(true);
}

QString StatsModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/StatsModule.qml");
}
