/*
 * Gives each of five item classes its own list type on top of ObjectListModel, so that C++ and QML
 * callers pass and receive typed pointers while the base class does the list work. Each typed
 * class has one constructor that takes the owning flag and one that sets it to true; both run
 * through ContainerListModel, which adds the held-once rule before an item can come in. The Owning
 * and NonOwning subclasses add no operations, they only fix the flag. The operations are defined
 * in the source file, where the item classes are complete.
 */
#pragma once

// The lists in which windows, tabs, frames and modules hold their children
// and the root object its windows and open files: object lists whose
// operations take and give the item class. The owning form, which every
// holder uses, deletes what it removes (later) and refuses an item it already
// holds, since removing one of two rows would delete the object the other row
// still shows.

#include "qorui/lists/ObjectListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

// Forward declarations are enough because the lists only name pointers to these classes. Code that
// converts such a pointer to QObject, as the bodies of the operations do, needs the item's own
// header too.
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
Q_MOC_INCLUDE("app/containers/OpenFilesOverviewModel.h")

// What the typed lists share: an owning list holds an item at most once,
// leaving out of every insertion those it holds already or that come twice.
class ContainerListModel : public ObjectListModel
{
  Q_OBJECT

protected:
  // The rule is set while the list is still empty, so no double can get in before it. It does not
  // depend on the owning flag: a non-owning list holds an item at most once as well.
  ContainerListModel(bool owning, QObject* parent) : ObjectListModel(owning, parent) { setItemsHeldOnce(true); }
};

// The typed names hide the inherited ones, so passing a plain QObject pointer through this class
// does not compile. Code that reaches the base operations directly bypasses that check, and at()
// relies on finding WindowModel objects only.
class WindowModelListModel : public ContainerListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  WindowModelListModel(bool owning, QObject* parent = nullptr) : ContainerListModel(owning, parent) {}
  // Without a flag the list owns its items. A list that must only refer to them has to pass false
  // to the other constructor or be the NonOwning form.
  explicit WindowModelListModel(QObject* parent = nullptr) : ContainerListModel(true, parent) {}

public Q_SLOTS:
  void push_front(WindowModel* item);
  void push_back(WindowModel* item);
  void append(WindowModel* item);
  void prepend(WindowModel* item);
  void insertAt(int index, WindowModel* item);
  void append(const QList<WindowModel*>& items);
  bool remove(WindowModel* item);
  bool detach(WindowModel* item);

public:
  Q_INVOKABLE WindowModel* at(int index) const;
  Q_INVOKABLE bool contains(WindowModel* item) const;
  Q_INVOKABLE int indexOf(WindowModel* item) const;
};

class TabListModel : public ContainerListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  // The flag is about the items, the parent about the list: as a QObject, the list is deleted with
  // its parent whichever flag it has.
  TabListModel(bool owning, QObject* parent = nullptr) : ContainerListModel(owning, parent) {}
  explicit TabListModel(QObject* parent = nullptr) : ContainerListModel(true, parent) {}

public Q_SLOTS:
  void push_front(Tab* item);
  void push_back(Tab* item);
  void append(Tab* item);
  void prepend(Tab* item);
  void insertAt(int index, Tab* item);
  // Takes the whole list in one insertion. For example, appending A, B, A to a list that already
  // holds B adds a single row, for A.
  void append(const QList<Tab*>& items);
  bool remove(Tab* item);
  bool detach(Tab* item);

public:
  Q_INVOKABLE Tab* at(int index) const;
  Q_INVOKABLE bool contains(Tab* item) const;
  Q_INVOKABLE int indexOf(Tab* item) const;
};

class FrameListModel : public ContainerListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  FrameListModel(bool owning, QObject* parent = nullptr) : ContainerListModel(owning, parent) {}
  explicit FrameListModel(QObject* parent = nullptr) : ContainerListModel(true, parent) {}

public Q_SLOTS:
  void push_front(Frame* item);
  void push_back(Frame* item);
  void append(Frame* item);
  void prepend(Frame* item);
  // The index is passed on unchecked. Index 0 does the same as prepend(), and index size() the
  // same as append().
  void insertAt(int index, Frame* item);
  void append(const QList<Frame*>& items);
  bool remove(Frame* item);
  bool detach(Frame* item);

public:
  Q_INVOKABLE Frame* at(int index) const;
  Q_INVOKABLE bool contains(Frame* item) const;
  Q_INVOKABLE int indexOf(Frame* item) const;
};

class ModuleListModel : public ContainerListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  ModuleListModel(bool owning, QObject* parent = nullptr) : ContainerListModel(owning, parent) {}
  explicit ModuleListModel(QObject* parent = nullptr) : ContainerListModel(true, parent) {}

public Q_SLOTS:
  void push_front(Module* item);
  void push_back(Module* item);
  void append(Module* item);
  void prepend(Module* item);
  void insertAt(int index, Module* item);
  void append(const QList<Module*>& items);
  bool remove(Module* item);
  bool detach(Module* item);

public:
  // The cast back to Module is not checked at run time; a null from the object list stays null.
  Q_INVOKABLE Module* at(int index) const;
  Q_INVOKABLE bool contains(Module* item) const;
  Q_INVOKABLE int indexOf(Module* item) const;
};

// The name is the item class followed by ListModel, hence the doubled Model. The macro that
// defines the members builds the name this way, so the two must stay in step.
class OpenFilesOverviewModelListModel : public ContainerListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  OpenFilesOverviewModelListModel(bool owning, QObject* parent = nullptr) : ContainerListModel(owning, parent) {}
  explicit OpenFilesOverviewModelListModel(QObject* parent = nullptr) : ContainerListModel(true, parent) {}

public Q_SLOTS:
  void push_front(OpenFilesOverviewModel* item);
  void push_back(OpenFilesOverviewModel* item);
  void append(OpenFilesOverviewModel* item);
  void prepend(OpenFilesOverviewModel* item);
  void insertAt(int index, OpenFilesOverviewModel* item);
  void append(const QList<OpenFilesOverviewModel*>& items);
  bool remove(OpenFilesOverviewModel* item);
  bool detach(OpenFilesOverviewModel* item);

public:
  Q_INVOKABLE OpenFilesOverviewModel* at(int index) const;
  Q_INVOKABLE bool contains(OpenFilesOverviewModel* item) const;
  Q_INVOKABLE int indexOf(OpenFilesOverviewModel* item) const;
};

// The forms that fix the owning flag.
class OwningWindowModelListModel : public WindowModelListModel
{
  Q_OBJECT

public:
  explicit OwningWindowModelListModel(QObject* parent = nullptr) : WindowModelListModel(true, parent) {}
};

class NonOwningWindowModelListModel : public WindowModelListModel
{
  Q_OBJECT

public:
  // The flag has to be given here, because the base constructor that takes only a parent would
  // make the list owning.
  explicit NonOwningWindowModelListModel(QObject* parent = nullptr) : WindowModelListModel(false, parent) {}
};

class OwningTabListModel : public TabListModel
{
  Q_OBJECT

public:
  explicit OwningTabListModel(QObject* parent = nullptr) : TabListModel(true, parent) {}
};

class NonOwningTabListModel : public TabListModel
{
  Q_OBJECT

public:
  explicit NonOwningTabListModel(QObject* parent = nullptr) : TabListModel(false, parent) {}
};

class OwningFrameListModel : public FrameListModel
{
  Q_OBJECT

public:
  explicit OwningFrameListModel(QObject* parent = nullptr) : FrameListModel(true, parent) {}
};

class NonOwningFrameListModel : public FrameListModel
{
  Q_OBJECT

public:
  explicit NonOwningFrameListModel(QObject* parent = nullptr) : FrameListModel(false, parent) {}
};

class OwningModuleListModel : public ModuleListModel
{
  Q_OBJECT

public:
  explicit OwningModuleListModel(QObject* parent = nullptr) : ModuleListModel(true, parent) {}
};

class NonOwningModuleListModel : public ModuleListModel
{
  Q_OBJECT

public:
  explicit NonOwningModuleListModel(QObject* parent = nullptr) : ModuleListModel(false, parent) {}
};

class OwningOpenFilesOverviewModelListModel : public OpenFilesOverviewModelListModel
{
  Q_OBJECT

public:
  explicit OwningOpenFilesOverviewModelListModel(QObject* parent = nullptr)
      : OpenFilesOverviewModelListModel(true, parent)
  {
  }
};

class NonOwningOpenFilesOverviewModelListModel : public OpenFilesOverviewModelListModel
{
  Q_OBJECT

public:
  // Removing a row from this form does not delete the overview model, so its lifetime has to be
  // managed elsewhere.
  explicit NonOwningOpenFilesOverviewModelListModel(QObject* parent = nullptr)
      : OpenFilesOverviewModelListModel(false, parent)
  {
  }
};
