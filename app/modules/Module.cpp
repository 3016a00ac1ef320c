#include "app/modules/Module.h"

#include "app/containers/Frame.h"
#include "qorui/PropertyUtil.h"

Module::Module(Backend* backend, int kind, const QString& name, QObject* parent)
    : ViewContainerModel(backend, MODULE, parent), m_kind(kind), m_name(name), m_defaultName(name)
{
}

void Module::setName(const QString& name)
{
  if (assignIfChanged(m_name, name))
    Q_EMIT nameChanged();
}

Frame* Module::frame() const
{
  return qobject_cast<Frame*>(parent());
}

int Module::currentIndex() const
{
  const Frame* holder = frame();
  return holder ? holder->modules()->indexOf(const_cast<Module*>(this)) : -1;
}
