#include "qorir/usercal/UserCalibrationModel.h"

#include "qorir/models/DocumentModel.h"
#include "qorir/models/FovCalculatorModel.h"
#include "qorir/models/ZezTagsLookupListModel.h"

#include <QMetaMethod>

namespace qor::ir {

UserCalibrationModel::UserCalibrationModel(QObject* parent) : QObject(parent), m_rois(new ObjectListModel(true, this))
{
  connect(m_rois, &QAbstractItemModel::rowsInserted, this, &UserCalibrationModel::followRenames);
  connect(m_rois, &QAbstractItemModel::rowsRemoved, this, &UserCalibrationModel::followRenames);
  // The calculator reads the ROI list as it is built.
  m_fovCalculator = new FovCalculatorModel(this, this);
  m_tags = new ZezTagsLookupListModel(this);
}

UserCalibrationModel::~UserCalibrationModel()
{
  // The ROIs go (later) with the list; nothing is announced any more.
  for (const QMetaObject::Connection& connection : std::as_const(m_renames))
    disconnect(connection);
  disconnect(m_rois, nullptr, this, nullptr);
}

void UserCalibrationModel::setDocument(DocumentModel* document)
{
  if (document == m_document)
    return;
  m_document = document;
  Q_EMIT documentChanged();
  m_fovCalculator->configureWithDocModel(document);
}

void UserCalibrationModel::setFovHorz(double fov)
{
  if (fov == m_fovHorz)
    return;
  m_fovHorz = fov;
  Q_EMIT fovHorzChanged();
}

void UserCalibrationModel::setFovVert(double fov)
{
  if (fov == m_fovVert)
    return;
  m_fovVert = fov;
  Q_EMIT fovVertChanged();
}

void UserCalibrationModel::roiRenamed()
{
  Q_EMIT roiNamesChanged();
}

void UserCalibrationModel::followRenames()
{
  const QList<QObject*>& rois = m_rois->items();
  for (auto it = m_renames.begin(); it != m_renames.end();) {
    if (rois.contains(it.key())) {
      ++it;
    } else {
      disconnect(it.value());
      it = m_renames.erase(it);
    }
  }
  const QMetaMethod renamed = metaObject()->method(metaObject()->indexOfSlot("roiRenamed()"));
  for (QObject* roi : rois) {
    const int signal = roi->metaObject()->indexOfSignal("nameChanged()");
    if (signal >= 0 && !m_renames.contains(roi))
      m_renames.insert(roi, connect(roi, roi->metaObject()->method(signal), this, renamed));
  }
  Q_EMIT roiNamesChanged();
}

} // namespace qor::ir
