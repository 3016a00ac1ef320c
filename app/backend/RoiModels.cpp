/*
 * Keeps named ROIs in a list with one active entry and signals when a value really differs. The
 * list hangs on its document as a child QObject, which is also how documentRois() finds it again.
 */
#include "app/backend/RoiModels.h"

#include "qorir/models/DocumentModel.h"
#include "qorui/PropertyUtil.h"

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
  // The ROI is out of the list by now, so row 0 cannot be the one just removed.
  if (roi == m_activeRoi)
    setActiveRoi(qobject_cast<RoiModel*>(m_rois.at(0)));
  Q_EMIT roisChanged();
}

RoiListModel* documentRois(qor::ir::DocumentModel* document)
{
  if (!document)
    return nullptr;
  // A list further down, under a child of the document, does not count.
  if (auto* list = document->findChild<RoiListModel*>(QString(), Qt::FindDirectChildrenOnly))
    return list;
  return new RoiListModel(document);
}
