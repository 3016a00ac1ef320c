/*
 * Holds camera entries in five lists and tells the views when they change. A derived stack makes
 * an entry with newOverview, fills it through the entry's setters, places it with insert and ends
 * it with discard, which takes it out of the lists before it is deleted. A size change in the
 * connected or recent list, or new descriptions on an entry, leads to updateAnyDual, which works
 * out its answer afresh from both lists.
 */
#include "app/camera/CameraStack.h"

#include <QQmlEngine>

void CameraDescription::setError(const QString& summary, const QString& message)
{
  if (m_errorSummary == summary && m_errorMessage == message)
    return;
  m_errorSummary = summary;
  m_errorMessage = message;
  Q_EMIT changed();
}

void CameraDescription::setIcon(const QUrl& value)
{
  if (m_icon == value)
    return;
  m_icon = value;
  m_iconExists = !value.isEmpty();
  Q_EMIT changed();
}

void CameraOverviewModel::setWasRecent(bool value)
{
  if (m_wasRecent == value)
    return;
  m_wasRecent = value;
  Q_EMIT wasRecentChanged();
}

void CameraOverviewModel::setFoundInScan(bool value)
{
  if (m_foundInScan == value)
    return;
  m_foundInScan = value;
  Q_EMIT foundInScanChanged();
}

void CameraOverviewModel::setCameras(CameraDescription* info, CameraDescription* visibleInfo, bool isVisible)
{
  // A description that is handed in again must survive: going from the pair A, B to A alone
  // deletes only B. One that has since been given another parent is left to that parent.
  for (CameraDescription* old : {m_cameraInfo.data(), m_visibleCameraInfo.data()}) {
    if (old && old != info && old != visibleInfo && old->parent() == this)
      old->deleteLater();
  }
  for (CameraDescription* description : {info, visibleInfo}) {
    if (description) {
      description->setParent(this);
      QQmlEngine::setObjectOwnership(description, QQmlEngine::CppOwnership);
    }
  }
  m_cameraInfo = info;
  m_visibleCameraInfo = visibleInfo;
  m_isDual = visibleInfo != nullptr;
  m_isVisible = isVisible;
  Q_EMIT cameraInfoChanged();
}

void CameraOverviewModel::setDocumentModel(qor::ir::DocumentModel* document)
{
  if (m_document == document)
    return;
  // Without this, the end of an earlier document would still announce a change here.
  disconnect(m_documentGone);
  m_document = document;
  // QObject clears QPointers before it emits destroyed, so m_document already reads null when the
  // views are told.
  if (document)
    m_documentGone = connect(document, &QObject::destroyed, this, [this] { Q_EMIT documentModelChanged(); });
  Q_EMIT documentModelChanged();
}

void CameraOverviewModel::setConnectedTime(int hours, int minutes, int seconds)
{
  if (m_hours == hours && m_minutes == minutes && m_seconds == seconds)
    return;
  m_hours = hours;
  m_minutes = minutes;
  m_seconds = seconds;
  Q_EMIT connectedTimeChanged();
}

CameraStack::CameraStack(QObject* parent) : QObject(parent)
{
  for (ObjectListModel& list : m_lists)
    QQmlEngine::setObjectOwnership(&list, QQmlEngine::CppOwnership);
  for (EList which : {CONNECTED, RECENT})
    connect(&m_lists[which], &ObjectListModel::sizeChanged, this, &CameraStack::updateAnyDual);
}

CameraStack::~CameraStack()
{
  // The views are told before the entries go.
  for (ObjectListModel& list : m_lists)
    list.detachAll();
}

ObjectListModel* CameraStack::list(EList which) const
{
  if (which < CONNECTED || which > AVAILABLE_VISIBLE)
    return nullptr;
  return &m_lists[which];
}

void CameraStack::scan()
{
  if (m_scanning)
    return;
  startScan();
}

void CameraStack::setScanning(bool value)
{
  if (m_scanning == value)
    return;
  m_scanning = value;
  // Both flags are set before either signal, so a slot on scanningChanged already sees the first
  // scan as done. Calls with true, false, true, false make firstEnd true only at the first false.
  const bool firstEnd = !value && !m_firstScanEnded;
  if (firstEnd)
    m_firstScanEnded = true;
  Q_EMIT scanningChanged();
  if (firstEnd)
    Q_EMIT firstScanOfSessionHasOccurredChanged();
}

CameraOverviewModel* CameraStack::newOverview()
{
  auto* overview = new CameraOverviewModel(this);
  QQmlEngine::setObjectOwnership(overview, QQmlEngine::CppOwnership);
  // A pair's kind may change after it entered a list.
  connect(overview, &CameraOverviewModel::cameraInfoChanged, this, &CameraStack::updateAnyDual);
  return overview;
}

void CameraStack::insert(EList which, CameraOverviewModel* overview, int row)
{
  ObjectListModel* target = list(which);
  if (!target || !overview || target->contains(overview))
    return;
  target->insertAt(row < 0 ? target->size() : row, overview);
}

void CameraStack::takeOut(CameraOverviewModel* overview)
{
  if (!overview)
    return;
  for (ObjectListModel& list : m_lists)
    list.detach(overview);
}

void CameraStack::discard(CameraOverviewModel* overview)
{
  // Only an entry parented to this stack, as newOverview makes them, is deleted here; a null or
  // foreign one is left as it is, lists included.
  if (!overview || overview->parent() != this)
    return;
  takeOut(overview);
  overview->deleteLater();
}

void CameraStack::updateAnyDual()
{
  bool any = false;
  for (EList which : {CONNECTED, RECENT}) {
    for (QObject* item : m_lists[which].items()) {
      const auto* overview = qobject_cast<CameraOverviewModel*>(item);
      any = any || (overview && overview->isDual());
    }
  }
  if (any == m_anyDual)
    return;
  m_anyDual = any;
  Q_EMIT anyConnectedOrRecentCamerasAreDualChanged();
}
