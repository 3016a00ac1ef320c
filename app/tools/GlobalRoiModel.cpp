#include "app/tools/GlobalRoiModel.h"

#include "app/backend/DocumentModel.h"

GlobalRoiModel::GlobalRoiModel(RoiModel* roi, DocumentModel* document, QObject* parent)
    : QObject(parent), m_roi(roi), m_document(document)
{
}

int GlobalRoiModel::compare(const GlobalRoiModel& other) const
{
  const QString documentName = m_document ? m_document->name() : QString();
  const QString otherDocumentName = other.m_document ? other.m_document->name() : QString();
  if (const int byDocument = documentName.compare(otherDocumentName, Qt::CaseSensitive); byDocument != 0)
    return byDocument;
  const QString name = m_roi ? m_roi->name() : QString();
  const QString otherName = other.m_roi ? other.m_roi->name() : QString();
  if (name == otherName)
    return 0;
  const QString image = QStringLiteral("Image");
  if (name == image)
    return -1;
  if (otherName == image)
    return 1;
  return name.compare(otherName, Qt::CaseSensitive);
}
