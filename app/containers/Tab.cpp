#include "app/containers/Tab.h"

#include "app/containers/Frame.h"
#include "app/containers/WindowModel.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>

Tab::Tab(Backend* backend, const QString& title, WindowModel* window)
    : ViewContainerModel(backend, TAB, window), m_title(title)
{
  QJSEngine::setObjectOwnership(&m_frames, QJSEngine::CppOwnership);
  for (int i = 0; i < kFrameCount; ++i)
    m_frames.append(new Frame(backend, this));
}

void Tab::setTitle(const QString& title)
{
  if (assignIfChanged(m_title, title))
    Q_EMIT titleChanged();
}

void Tab::setLayoutType(int layoutType)
{
  if (assignIfChanged(m_layoutType, layoutType))
    Q_EMIT layoutTypeChanged();
}

WindowModel* Tab::window() const
{
  return qobject_cast<WindowModel*>(parent());
}

int Tab::currentIndex() const
{
  const WindowModel* holder = window();
  return holder ? holder->tabs()->indexOf(const_cast<Tab*>(this)) : -1;
}
