/*
 * Stores what the levels of the arrangement have in common and gives them two helpers: one flags
 * unsaved changes on the root object, if there is one, the other works out a list's selection
 * after a removal.
 */
#include "app/containers/ViewContainerModel.h"

#include "app/backend/Backend.h"
#include "qorui/PropertyUtil.h"

ViewContainerModel::ViewContainerModel(Backend* backend, ViewContainerType type, QObject* parent)
    : QObject(parent), m_backend(backend), m_type(type)
{
}

void ViewContainerModel::setContainer(QQuickItem* container)
{
  if (m_container == container)
    return;
  m_container = container;
  Q_EMIT containerChanged();
}

void ViewContainerModel::setTitleText(const QString& text)
{
  if (assignIfChanged(m_titleText, text))
    Q_EMIT titleTextChanged();
}

int ViewContainerModel::currentIndex() const
{
  return -1;
}

void ViewContainerModel::markWorkspaceDirty()
{
  if (m_backend)
    m_backend->setWorkspaceDirty(true);
}

int ViewContainerModel::selectionAfterRemoval(int selected, int removed, int remaining)
{
  if (remaining == 0)
    return -1;
  // Covers a selection at the old end: of four children with 3 selected, removing any one leaves
  // 2. Otherwise, removing 0 with 2 selected gives 1.
  if (selected >= remaining)
    return remaining - 1;
  if (removed >= selected)
    return selected;
  return selected <= 0 ? 0 : selected - 1;
}
