/*
 * Routes the ways of adding items to a ROI list through the base class's unique insertion, and
 * registers the list types with Qt's meta-type system.
 */
#include "qorir/models/RoiModelListModel.h"

#include <QMetaType>

namespace qor::ir {

RoiModelListModel::RoiModelListModel(QObject* parent) : RoiModelListModel(true, parent) {}

RoiModelListModel::RoiModelListModel(bool owning, QObject* parent) : ObjectListModel(owning, parent)
{
  // A function-local static is initialised once, also with several threads, so only the first list
  // built registers the types.
  static const bool registered = [] {
    registerMetaTypes();
    return true;
  }();
  (void)registered;
}

void RoiModelListModel::registerMetaTypes()
{
  qRegisterMetaType<RoiModelListModel*>();
  qRegisterMetaType<OwningRoiModelListModel*>();
  qRegisterMetaType<NonOwningRoiModelListModel*>();
}

void RoiModelListModel::push_front(QObject* item)
{
  insertUnique(0, item);
}

void RoiModelListModel::push_back(QObject* item)
{
  // size() as the index means behind the last item.
  insertUnique(size(), item);
}

void RoiModelListModel::append(QObject* item)
{
  insertUnique(size(), item);
}

void RoiModelListModel::prepend(QObject* item)
{
  insertUnique(0, item);
}

void RoiModelListModel::insertAt(int index, QObject* item)
{
  insertUnique(index, item);
}

void RoiModelListModel::append(const QList<QObject*>& items)
{
  appendUnique(items);
}

} // namespace qor::ir
