/*
 * Keeps the open documents, the active one and the display settings that go with them. Both ways
 * of creating a document meet in addDocument, which lists it and makes it active before
 * documentCreated is emitted, so a receiver finds the model up to date. The setters signal only
 * when assignIfChanged reports a new value.
 */
#include "app/backend/CorvixModel.h"

#include "core/palette/Palette.h"
#include "qorui/PropertyUtil.h"

#include <QStandardPaths>
#include <QUrl>

PaletteListModel::PaletteListModel(QObject* parent) : QObject(parent)
{
  // The table ends at an entry without a name; a null table gives no names.
  for (const qor::reduce::SBuiltinPalette* palette = qor::reduce::CPalette::GetBuiltinPalettes();
       palette && palette->name; ++palette)
    m_names += QString::fromUtf8(palette->name);
}

QuickCollectionModel::QuickCollectionModel(QObject* parent) : QObject(parent) {}

void QuickCollectionModel::addRecentItem(const QString& path)
{
  // Removing the path first keeps it single: adding c to a, b, c gives c, a, b.
  m_recentItems.removeAll(path);
  m_recentItems.prepend(path);
}

CorvixModel::CorvixModel(QObject* parent) : QObject(parent) {}

CorvixModel::~CorvixModel() = default;

void CorvixModel::setShowAllRois(bool value)
{
  if (assignIfChanged(m_showAllRois, value))
    Q_EMIT showAllRoisChanged();
}

void CorvixModel::setDrawRoiNames(bool value)
{
  if (assignIfChanged(m_drawRoiNames, value))
    Q_EMIT drawRoiNamesChanged();
}

void CorvixModel::setDrawMinMaxMarkers(bool value)
{
  if (assignIfChanged(m_drawMinMaxMarkers, value))
    Q_EMIT drawMinMaxMarkersChanged();
}

void CorvixModel::setDrawRoiOnImageStat(bool value)
{
  if (assignIfChanged(m_drawRoiOnImageStat, value))
    Q_EMIT drawRoiOnImageStatChanged();
}

void CorvixModel::setActiveDocument(DocumentModel* document)
{
  if (assignIfChanged(m_activeDocument, document))
    Q_EMIT activeDocumentChanged();
}

QString CorvixModel::configDir() const
{
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).toString();
}

DocumentModel* CorvixModel::createDocument(const QString& fileUrl)
{
  return addDocument(new DocumentModel(fileUrl, QString()));
}

DocumentModel* CorvixModel::createDualDocument(const QString& irFileUrl, const QString& visibleFileUrl)
{
  return addDocument(new DocumentModel(irFileUrl, visibleFileUrl));
}

DocumentModel* CorvixModel::addDocument(DocumentModel* document)
{
  m_documents.append(document);
  setActiveDocument(document);
  Q_EMIT documentCreated(document);
  return document;
}

void CorvixModel::deleteDocument(DocumentModel* document)
{
  if (!document || !m_documents.contains(document))
    return;
  // The document leaves the list before the signals, so their receivers no longer find it there;
  // deleteLater keeps it alive while `closed` is delivered.
  m_documents.detach(document);
  if (document == m_activeDocument)
    setActiveDocument(qobject_cast<DocumentModel*>(m_documents.at(0)));
  Q_EMIT document->closed(document);
  document->deleteLater();
}

void CorvixModel::setTimezoneHandling(int treatUnknownTimezoneAs, int displayTimezone)
{
  // The cast is unchecked and relies on the list holding nothing but documents.
  for (QObject* item : m_documents.items())
    static_cast<DocumentModel*>(item)->setTimezoneHandling(treatUnknownTimezoneAs, displayTimezone);
  Q_EMIT timeZoneHandlingChanged();
}
