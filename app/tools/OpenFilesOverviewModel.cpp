#include "app/tools/OpenFilesOverviewModel.h"

#include "app/backend/DocumentModel.h"

OpenFilesOverviewModel::OpenFilesOverviewModel(const QString& fileUrl, const QString& visibleFileUrl,
                                               DocumentModel* document, QObject* parent)
    : QObject(parent), m_fileUrl(fileUrl), m_visibleFileUrl(visibleFileUrl), m_document(document)
{
}
