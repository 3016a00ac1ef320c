#pragma once

// Replacing the rows of a list model by those of a new list with the fewest
// row operations, so that the views keep the delegates of the rows that
// stay: surplus rows removed at the end in one removal, each changed row
// announced alone (all roles, or those that changed), new rows inserted at the end in one
// insertion. A list replaced by an equal one changes nothing.
//
// The row notifications are protected members of the model: a model that
// uses this declares ReplaceRows its friend.

#include <QAbstractListModel>
#include <QList>
#include <QModelIndex>

#include <algorithm>

namespace qor::ir {

struct SRowListChanges
{
  bool removed = false;
  bool inserted = false;
  // A row that stayed now has another key (the names of a list).
  bool keyChanged = false;
};

// The roles a changed row announces: all of them (an empty list), unless an
// overload RowChangedRoles(const Row&, const Row&) beside the row type names
// the ones that changed.
template <class Row>
QList<int> RowChangedRoles(const Row&, const Row&)
{
  return {};
}

// sameKey(a, b): whether two rows have the same key.
template <class Model, class Row, class SameKey>
SRowListChanges ReplaceRows(Model& model, QList<Row>& rows, const QList<Row>& next, SameKey sameKey)
{
  SRowListChanges changes;
  const int oldCount = static_cast<int>(rows.size());
  const int newCount = static_cast<int>(next.size());
  if (newCount < oldCount) {
    model.beginRemoveRows(QModelIndex(), newCount, oldCount - 1);
    rows.resize(newCount);
    model.endRemoveRows();
    changes.removed = true;
  }
  for (int i = 0; i < std::min(oldCount, newCount); ++i) {
    if (rows[i] == next[i])
      continue;
    if (!sameKey(rows[i], next[i]))
      changes.keyChanged = true;
    const QList<int> roles = RowChangedRoles(rows[i], next[i]);
    rows[i] = next[i];
    const QModelIndex row = model.index(i);
    Q_EMIT model.dataChanged(row, row, roles);
  }
  if (newCount > oldCount) {
    model.beginInsertRows(QModelIndex(), oldCount, newCount - 1);
    rows.append(next.mid(oldCount));
    model.endInsertRows();
    changes.inserted = true;
  }
  return changes;
}

} // namespace qor::ir
