#pragma once

// The lists in which windows, tabs, frames and modules hold their children
// and the root object its windows and open files: object lists whose `at`
// gives the item class. The owning form, which every holder uses, deletes
// what it removes (later).

#include "qorui/lists/ObjectListModel.h"

#include <QtQml/qqmlregistration.h>

class Frame;
class Module;
class OpenFilesOverviewModel;
class Tab;
class WindowModel;

// The item classes of the lists' invokables, for their meta-objects.
Q_MOC_INCLUDE("app/containers/Frame.h")
Q_MOC_INCLUDE("app/containers/Tab.h")
Q_MOC_INCLUDE("app/containers/WindowModel.h")
Q_MOC_INCLUDE("app/modules/Module.h")
Q_MOC_INCLUDE("app/tools/OpenFilesOverviewModel.h")

class WindowModelListModel : public ObjectListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  explicit WindowModelListModel(bool owning = true, QObject* parent = nullptr) : ObjectListModel(owning, parent) {}
  Q_INVOKABLE WindowModel* at(int index) const;
};

class TabListModel : public ObjectListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  explicit TabListModel(bool owning = true, QObject* parent = nullptr) : ObjectListModel(owning, parent) {}
  Q_INVOKABLE Tab* at(int index) const;
};

class FrameListModel : public ObjectListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  explicit FrameListModel(bool owning = true, QObject* parent = nullptr) : ObjectListModel(owning, parent) {}
  Q_INVOKABLE Frame* at(int index) const;
};

class ModuleListModel : public ObjectListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  explicit ModuleListModel(bool owning = true, QObject* parent = nullptr) : ObjectListModel(owning, parent) {}
  Q_INVOKABLE Module* at(int index) const;
};

class OpenFilesOverviewModelListModel : public ObjectListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  explicit OpenFilesOverviewModelListModel(bool owning = true, QObject* parent = nullptr)
      : ObjectListModel(owning, parent)
  {
  }
  Q_INVOKABLE OpenFilesOverviewModel* at(int index) const;
};
