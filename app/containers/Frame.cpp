#include "app/containers/Frame.h"

#include "app/containers/Tab.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>

Frame::Frame(Backend* backend, Tab* tab) : ViewContainerModel(backend, FRAME, tab)
{
  QJSEngine::setObjectOwnership(&m_modules, QJSEngine::CppOwnership);
}

Tab* Frame::tab() const
{
  return qobject_cast<Tab*>(parent());
}

void Frame::setSelectedModuleIndex(int index)
{
  if (assignIfChanged(m_selectedModuleIndex, index))
    Q_EMIT selectedModuleIndexChanged();
}

void Frame::setPercentageLayoutWidth(double value)
{
  if (assignIfChanged(m_percentageLayoutWidth, value))
    Q_EMIT percentageLayoutWidthChanged();
}

void Frame::setPercentageLayoutHeight(double value)
{
  if (assignIfChanged(m_percentageLayoutHeight, value))
    Q_EMIT percentageLayoutHeightChanged();
}

int Frame::currentIndex() const
{
  const Tab* holder = tab();
  return holder ? holder->frames()->indexOf(const_cast<Frame*>(this)) : -1;
}

void Frame::deleteAllModules()
{
  m_modules.removeAll();
  setSelectedModuleIndex(-1);
  markWorkspaceDirty();
}
