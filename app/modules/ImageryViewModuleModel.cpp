#include "app/modules/ImageryViewModuleModel.h"

ImageryViewModuleModel::ImageryViewModuleModel(DocumentModel* document, const QString& text, Backend* backend)
    : Module(ModuleKind::IMAGERY_VIEW, text, backend), m_document(document)
{
  setSourceCameraIdentity(text);
  m_canRespondToHotkeys = true;
  if (document)
    connect(document, &QObject::destroyed, this, &ImageryViewModuleModel::documentModelChanged);
}

QString ImageryViewModuleModel::qmlUrl() const
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/modules/ImageryViewModule.qml");
}
