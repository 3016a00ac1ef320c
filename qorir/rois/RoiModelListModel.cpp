/*
 * Sets up the object list for ROI models; every constructor ends in the one that takes the owning
 * flag, so the list's settings are made in one place.
 */
#include "qorir/rois/RoiModelListModel.h"

#include <QMetaType>

namespace qor::ir {

RoiModelListModel::RoiModelListModel(QObject* parent) : RoiModelListModel(true, parent) {}

RoiModelListModel::RoiModelListModel(bool owning, QObject* parent) : ObjectListModel(owning, parent)
{
  setItemsHeldOnce(true);
  // A function-local static runs the registration on the first construction only, even when
  // threads race.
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

void RoiModelListModel::append(const QList<QObject*>& items)
{
  insertItems(size(), items);
}

} // namespace qor::ir
