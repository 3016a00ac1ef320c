#include "qorir/plots/LineProfileModel.h"

#include "qorir/models/DocumentModel.h"
#include "qorir/models/RoiModel.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <QJSEngine>

namespace qor::ir {

// ---- Item ----

LineProfileItemModel::LineProfileItemModel(QObject* parent)
    : QObject(parent), m_valuesBuffer(static_cast<QObject*>(nullptr)), m_lengthBuffer(static_cast<QObject*>(nullptr))
{
}

LineProfileItemModel::LineProfileItemModel(LineProfileModel* parent, DocumentModel* document, RoiModel* roi,
                                           int profileType, int profileStat)
    : QObject(parent), m_document(document), m_roi(roi), m_type(profileType), m_stat(profileStat)
{
  QJSEngine::setObjectOwnership(&m_valuesBuffer, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&m_lengthBuffer, QJSEngine::CppOwnership);
  m_isThick = roi->isFilled();
  m_data = document->createLineProfileData(roi->sharedRoi());
  postSettings();
}

void LineProfileItemModel::postSettings()
{
  if (m_document != nullptr && m_data)
    m_document->worker()->SetLineProfileSettings(m_data, EThickProfileType(m_type), EThickProfileStat(m_stat));
}

void LineProfileItemModel::setThickProfileType(int type)
{
  if (type == m_type)
    return;
  m_type = type;
  Q_EMIT thickProfileTypeChanged();
  postSettings();
}

void LineProfileItemModel::setThickProfileStat(int stat)
{
  if (stat == m_stat)
    return;
  m_stat = stat;
  Q_EMIT thickProfileStatChanged();
  postSettings();
}

void LineProfileItemModel::setAxis(int axis)
{
  if (axis == m_axis)
    return;
  m_axis = axis;
  Q_EMIT axisChanged();
}

void LineProfileItemModel::setVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  Q_EMIT visibleChanged();
}

void LineProfileItemModel::updateFromData()
{
  if (!m_data)
    return;
  bool valid = false;
  {
    QMutexLocker lock(&m_data->mutex);
    m_values = m_data->values;
    m_length = m_data->length;
    valid = m_data->lengthValid;
  }
  // The buffers refer to these lists: make them own their elements now, so
  // that no later write of the record is shared with them.
  m_values.detach();
  m_length.detach();
  if (!m_lengthValid || *m_lengthValid != valid) {
    m_lengthValid = valid;
    Q_EMIT lengthValidChanged();
  }
  Q_EMIT updated();
  Q_EMIT m_valuesBuffer.updated();
  Q_EMIT m_lengthBuffer.updated();
}

// ---- Model ----

LineProfileModel::LineProfileModel(QObject* parent) : QObject(parent) {}

LineProfileModel::~LineProfileModel() = default;

LineProfileItemModel* LineProfileModel::addPlot(DocumentModel* doc, RoiModel* roi, int profileType, int profileStat)
{
  if (doc == nullptr || roi == nullptr)
    return nullptr;
  const int type = uint32_t(profileType) <= 1 ? profileType : 1;
  const int stat = uint32_t(profileStat) <= 4 ? profileStat : 2;
  for (LineProfileItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->roi() == roi && plot->thickProfileType() == type &&
        plot->thickProfileStat() == stat)
      return nullptr;
  }
  if (!m_plots.showsDocument(doc)) {
    connect(doc, &DocumentModel::lineProfileUpdated, this, &LineProfileModel::lineProfileUpdated);
    connect(doc, &DocumentModel::closed, this, &LineProfileModel::documentClosed);
  }
  auto* item = new LineProfileItemModel(this, doc, roi, type, stat);
  m_plots.append(item);
  connect(roi, &RoiModel::removed, this, &LineProfileModel::roiRemoved);
  return item;
}

void LineProfileModel::takeOut(LineProfileItemModel* plot)
{
  if (plot->roi() != nullptr)
    disconnect(plot->roi(), &RoiModel::removed, this, &LineProfileModel::roiRemoved);
  // The worker would otherwise go on computing a record nobody shows.
  if (plot->document() != nullptr && plot->data())
    plot->document()->worker()->RemoveLineProfileData(plot->data());
  m_plots.remove(plot);
}

void LineProfileModel::removePlot(LineProfileItemModel* plot)
{
  if (plot == nullptr || !m_plots.contains(plot))
    return;
  takeOut(plot);
  m_plots.disconnectUnused(this, plot->document());
}

void LineProfileModel::removeAllPlots()
{
  const QList<LineProfileItemModel*> all = plotItems();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    removePlot(*it);
}

void LineProfileModel::lineProfileUpdated(DocumentModel* doc, LineProfileDataPtr data)
{
  bool any = false;
  for (LineProfileItemModel* plot : plotItems()) {
    if (plot->document() == doc && plot->data() == data) {
      plot->updateFromData();
      any = true;
    }
  }
  if (any)
    Q_EMIT updated();
}

void LineProfileModel::documentClosed(DocumentModel* doc)
{
  if (m_plots.removeDocument(this, doc, [this](LineProfileItemModel* plot) { takeOut(plot); }).empty)
    Q_EMIT allPlotsRemoved();
}

void LineProfileModel::roiRemoved(RoiModel* roi)
{
  if (m_plots.removeRoi(this, roi, [this](LineProfileItemModel* plot) { takeOut(plot); }).empty)
    Q_EMIT allPlotsRemoved();
}

} // namespace qor::ir
