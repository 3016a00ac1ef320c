/*
 * Keeps the observable state of a document, its file player and its ROI list. Setters store
 * through assignIfChanged() and signal only a real change, so a binding that writes the same value
 * back does not start a loop. The player and the ROI list are members of the document and live
 * exactly as long as it does.
 */
#include "app/backend/DocumentModel.h"

#include "qorui/PropertyUtil.h"

#include <QUrl>

#include <algorithm>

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
  // The active ROI is left alone, so even the first ROI appended does not become active by itself.
  m_rois.append(roi);
  Q_EMIT roisChanged();
}

void RoiListModel::removeRoi(RoiModel* roi)
{
  if (!m_rois.contains(roi))
    return;
  // The list owns its ROIs, so after this call the pointer is only compared, not dereferenced. The
  // new active ROI is set before roisChanged, so listeners to that signal already find it in
  // place.
  m_rois.remove(roi);
  if (roi == m_activeRoi)
    setActiveRoi(qobject_cast<RoiModel*>(m_rois.at(0)));
  Q_EMIT roisChanged();
}

FilePlayerModel::FilePlayerModel(const QString& filename, const QString& visibleFilename, QObject* parent)
    : QObject(parent), m_filename(filename), m_visibleFilename(visibleFilename)
{
}

void FilePlayerModel::setPlaySpeed(int speed)
{
  if (assignIfChanged(m_playSpeed, speed))
    Q_EMIT playSpeedChanged();
}

void FilePlayerModel::setFrameNumber(uint32_t value)
{
  if (assignIfChanged(m_frameNumber, value))
    Q_EMIT frameNumberChanged();
}

void FilePlayerModel::step(int dir)
{
  setPlaySpeed(0);
  // Computed in 64 bits so that stepping back from frame 0 does not wrap around: with bounds 0 to
  // 99, frame 0 and dir -1 give -1, clamped to 0, and frame 98 with dir 5 gives 103, clamped to
  // 99.
  const qint64 target = std::clamp<qint64>(qint64(m_frameNumber) + dir, m_boundStart, m_boundEnd);
  setFrameNumber(static_cast<uint32_t>(target));
}

void FilePlayerModel::jumpToFirst()
{
  setPlaySpeed(0);
  setFrameNumber(m_boundStart);
}

void FilePlayerModel::jumpToLast()
{
  setPlaySpeed(0);
  setFrameNumber(m_boundEnd);
}

void FilePlayerModel::initPlayBoundsWorker(uint32_t start, uint32_t end)
{
  // std::clamp needs its low bound first, so reversed arguments are sorted: 90 and 10 are stored
  // as 10 and 90, and a current frame 0 then moves to 10.
  m_boundStart = std::min(start, end);
  m_boundEnd = std::max(start, end);
  setFrameNumber(std::clamp(m_frameNumber, m_boundStart, m_boundEnd));
}

void FilePlayerModel::closedWorker()
{
  if (assignIfChanged(m_opened, false))
    Q_EMIT openedChanged();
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
  // The first single signal goes out before the display zone is stored. Code that needs both
  // values together should listen to this one, sent once when both are in place.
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

void DocumentModel::setActivePreset(int preset)
{
  if (assignIfChanged(m_activePreset, preset))
    Q_EMIT activePresetChanged();
}

void DocumentModel::setAutoSaveWorkspace(bool value)
{
  if (assignIfChanged(m_autoSaveWorkspace, value))
    Q_EMIT autoSaveWorkspaceChanged();
}

void DocumentModel::availablePresetsUpdatedWorker(uchar mask)
{
  // The new mask replaces the old one whole; 5, with bits 0 and 2 set, stands for presets 0 and 2.
  if (assignIfChanged(m_availablePresets, mask))
    Q_EMIT availablePresetsChanged();
}

void DocumentModel::sequencingUpdatedWorker(bool /*sequencing*/, bool superframing)
{
  if (assignIfChanged(m_superframing, superframing))
    Q_EMIT isSuperframingChanged();
}
