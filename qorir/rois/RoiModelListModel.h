#pragma once

// A list of ROI models for the views: the object list of the helper library
// in an owning form (deletes, later, what it removes and what it still
// holds at its end) and a non-owning form (never deletes). Every item that
// enters gets native ownership. Besides the object list's operations it
// appends a whole list in one insertion, and its owning form holds an item
// at most once: a second row of the same object would show it after the
// first row's removal had deleted it.
//
// The items are the document library's ROI models; the list reads nothing
// of them, so its operations take and give them as QObjects.

#include "qorui/lists/ObjectListModel.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class RoiModelListModel : public ObjectListModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")

public:
  explicit RoiModelListModel(QObject* parent = nullptr);
  RoiModelListModel(bool owning, QObject* parent = nullptr);

  // Registers the three list classes with the meta-type system (their
  // default construction: owning, owning, non-owning); any thread, any
  // number of times. The first list made does it.
  static void registerMetaTypes();

  using ObjectListModel::append;

public Q_SLOTS:
  // One insertion after the last row; nothing for an empty list.
  void append(const QList<QObject*>& items);
};

class OwningRoiModelListModel : public RoiModelListModel
{
  Q_OBJECT

public:
  explicit OwningRoiModelListModel(QObject* parent = nullptr) : RoiModelListModel(true, parent) {}
};

class NonOwningRoiModelListModel : public RoiModelListModel
{
  Q_OBJECT

public:
  explicit NonOwningRoiModelListModel(QObject* parent = nullptr) : RoiModelListModel(false, parent) {}
};

} // namespace qor::ir
