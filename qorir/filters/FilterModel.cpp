/*
 * Holds the interface's copy of a filter's state and routes changes to the filter. The parent
 * decides the route: with a chain as parent a change becomes a request, otherwise it is applied
 * directly. Moving and removing are passed to the chain, which owns the order, and do nothing
 * without one.
 */
#include "qorir/filters/FilterModel.h"

#include "qorir/filters/FilterChainModel.h"
#include "qorir/filters/FilterRequests.h"

namespace qor::ir {

// Members are initialised in declaration order, and m_filter is declared last, so the name and
// active flag are read before the pointer is moved from. The filter must not be null.
FilterModel::FilterModel(QObject* parent, ImageFilterPtr filter)
  : QObject(parent), m_name(QString::fromStdString(filter->GetName())), m_active(filter->IsActive()),
    m_filter(std::move(filter))
{
}

QString FilterModel::panelAddress(const char* fileName)
{
  return QStringLiteral("qrc:/qt/qml/com/zylo/qorir/filters/") + QLatin1String(fileName);
}

FilterChainModel* FilterModel::chain() const
{
  return qobject_cast<FilterChainModel*>(parent());
}

IFilterRequests* FilterModel::attachedRequests() const
{
  FilterChainModel* owner = chain();
  return owner != nullptr ? &owner->requests() : nullptr;
}

void FilterModel::postToFilter(IFilterRequests* requests, delegate apply)
{
  requests->SetFilterSettings(std::move(apply));
}

void FilterModel::setActive(bool active)
{
  if (active == m_active)
    return;
  m_active = active;
  Q_EMIT activeChanged();
  if (FilterChainModel* owner = chain()) {
    // The scan reads active() of the models, this one included, so m_active has to be stored
    // before this call.
    owner->updateAtLeastOneActive();
    owner->requests().SetFilterActive(m_filter, active);
  } else {
    m_filter->SetActive(active);
  }
}

void FilterModel::setConfigVisible(bool visible)
{
  if (visible == m_configVisible)
    return;
  m_configVisible = visible;
  Q_EMIT configVisibleChanged();
}

void FilterModel::setMoveFlags(bool canMoveUp, bool canMoveDown)
{
  if (canMoveUp != m_canMoveUp) {
    m_canMoveUp = canMoveUp;
    Q_EMIT canMoveUpChanged();
  }
  if (canMoveDown != m_canMoveDown) {
    m_canMoveDown = canMoveDown;
    Q_EMIT canMoveDownChanged();
  }
}

void FilterModel::moveUp()
{
  if (FilterChainModel* owner = chain())
    owner->moveFilter(this, -1);
}

void FilterModel::moveDown()
{
  if (FilterChainModel* owner = chain())
    owner->moveFilter(this, +1);
}

void FilterModel::remove()
{
  // The chain's owning list may delete this model during the call, so nothing here may use it
  // afterwards.
  if (FilterChainModel* owner = chain())
    owner->removeFilter(this);
}

void FilterModel::reset()
{
  applyToFilter<IImageFilter>([](IImageFilter& filter) { filter.RequestReset(); });
}

} // namespace qor::ir
