#include "app/backend/DocumentModel.h"

#include "qorui/PropertyUtil.h"

#include <QUrl>

RoiModel::RoiModel(const QString& name, int type, QObject* parent) : QObject(parent), m_name(name), m_type(type) {}

void RoiModel::setName(const QString& name)
{
  if (assignIfChanged(m_name, name))
    Q_EMIT nameChanged();
}

RoiListModel::RoiListModel(QObject* parent) : QObject(parent) {}

void RoiListModel::setActiveRoi(RoiModel* roi)
{
  if (assignIfChanged(m_activeRoi, roi))
    Q_EMIT activeRoiChanged(roi);
}

void RoiListModel::appendRoi(RoiModel* roi)
{
  m_rois.append(roi);
  Q_EMIT roisChanged();
}

void RoiListModel::removeRoi(RoiModel* roi)
{
  if (!m_rois.contains(roi))
    return;
  m_rois.remove(roi);
  if (roi == m_activeRoi)
    setActiveRoi(qobject_cast<RoiModel*>(m_rois.at(0)));
  Q_EMIT roisChanged();
}

FilePlayerModel::FilePlayerModel(const QString& filename, const QString& visibleFilename, QObject* parent)
    : QObject(parent), m_filename(filename), m_visibleFilename(visibleFilename)
{
}

DocumentModel::DocumentModel(const QString& fileUrl, const QString& visibleFileUrl, QObject* parent)
    : QObject(parent), m_name(QUrl(fileUrl).fileName()), m_filePlayer(fileUrl, visibleFileUrl)
{
}

void DocumentModel::setTimezoneHandling(int treatUnknownTimezoneAs, int displayTimezone)
{
  const bool zoneAsChanged = assignIfChanged(m_treatUnknownTimezoneAs, treatUnknownTimezoneAs);
  if (zoneAsChanged)
    Q_EMIT treatUnknownTimezoneAsChanged();
  const bool displayChanged = assignIfChanged(m_displayTimezone, displayTimezone);
  if (displayChanged)
    Q_EMIT displayTimezoneChanged();
  if (zoneAsChanged || displayChanged)
    Q_EMIT timeZoneHandlingChanged();
}

void DocumentModel::setWorkspaceDirty(bool value)
{
  if (assignIfChanged(m_workspaceDirty, value))
    Q_EMIT workspaceDirtyChanged();
}

void DocumentModel::setExporting(bool value)
{
  if (assignIfChanged(m_isExporting, value))
    Q_EMIT isExportingChanged();
}
