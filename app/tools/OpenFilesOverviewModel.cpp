/*
 * Stores the two addresses and the document pointer an entry is made with; nothing is opened or
 * looked up.
 */
#include "app/tools/OpenFilesOverviewModel.h"

#include "qorir/models/DocumentModel.h"

OpenFilesOverviewModel::OpenFilesOverviewModel(const QString& fileUrl, const QString& visibleFileUrl,
                                               qor::ir::DocumentModel* document, QObject* parent)
    : QObject(parent), m_fileUrl(fileUrl), m_visibleFileUrl(visibleFileUrl), m_document(document)
{
}
