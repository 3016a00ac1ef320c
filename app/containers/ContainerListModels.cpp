#include "app/containers/ContainerListModels.h"

#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"
#include "app/tools/OpenFilesOverviewModel.h"

WindowModel* WindowModelListModel::at(int index) const
{
  return static_cast<WindowModel*>(ObjectListModel::at(index));
}

Tab* TabListModel::at(int index) const
{
  return static_cast<Tab*>(ObjectListModel::at(index));
}

Frame* FrameListModel::at(int index) const
{
  return static_cast<Frame*>(ObjectListModel::at(index));
}

Module* ModuleListModel::at(int index) const
{
  return static_cast<Module*>(ObjectListModel::at(index));
}

OpenFilesOverviewModel* OpenFilesOverviewModelListModel::at(int index) const
{
  return static_cast<OpenFilesOverviewModel*>(ObjectListModel::at(index));
}
