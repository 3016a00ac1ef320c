#include "app/modules/ImageryViewModuleModel.h"

ImageryViewModuleModel::ImageryViewModuleModel(qor::ir::DocumentModel* document, const QString& text, Backend* backend)
    : DocumentModuleModel(ModuleKind::IMAGERY_VIEW, text, backend, document)
{
  setSourceCameraIdentity(text);
  m_canRespondToHotkeys = true;
}

QString ImageryViewModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/ImageryViewModule.qml");
}
