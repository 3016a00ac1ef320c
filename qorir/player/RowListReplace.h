#pragma once

// Replacing the rows of a list model by those of a new list with the fewest
// row operations, so that the views keep the delegates of the rows that
// stay. The rows whose keys agree at the start and at the end of both lists
// stay where they are; between them, rows removed or inserted in one place
// (a field switched off or on in a filter's selection) are one removal or
// one insertion there, and otherwise the rows between are replaced in place,
// the surplus removed after them or the new ones inserted after them. Each
// row that stays and differs is announced alone (all roles, or those that
// changed). A list replaced by an equal one changes nothing.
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
  const int shorter = std::min(oldCount, newCount);
  int head = 0;
  while (head < shorter && sameKey(rows[head], next[head]))
    ++head;
  int tail = 0;
  while (tail < shorter - head && sameKey(rows[oldCount - 1 - tail], next[newCount - 1 - tail]))
    ++tail;
  // Rows [head, head + oldMiddle) of the old list give way to rows
  // [head, head + newMiddle) of the new one.
  const int oldMiddle = oldCount - head - tail;
  const int newMiddle = newCount - head - tail;
  const int kept = std::min(oldMiddle, newMiddle);

  const auto announce = [&](int i) {
    if (rows[i] == next[i])
      return;
    if (!sameKey(rows[i], next[i]))
      changes.keyChanged = true;
    const QList<int> roles = RowChangedRoles(rows[i], next[i]);
    rows[i] = next[i];
    const QModelIndex row = model.index(i);
    Q_EMIT model.dataChanged(row, row, roles);
  };

  if (oldMiddle > newMiddle) {
    model.beginRemoveRows(QModelIndex(), head + kept, head + oldMiddle - 1);
    rows.remove(head + kept, oldMiddle - kept);
    model.endRemoveRows();
    changes.removed = true;
  }
  for (int i = 0; i < head + kept; ++i)
    announce(i);
  if (newMiddle > oldMiddle) {
    model.beginInsertRows(QModelIndex(), head + oldMiddle, head + newMiddle - 1);
    rows.insert(head + oldMiddle, newMiddle - oldMiddle, Row());
    std::copy(next.cbegin() + head + oldMiddle, next.cbegin() + head + newMiddle, rows.begin() + head + oldMiddle);
    model.endInsertRows();
    changes.inserted = true;
  }
  // The last rows, now at the same places in both lists.
  for (int i = newCount - tail; i < newCount; ++i)
    announce(i);
  return changes;
}

} // namespace qor::ir
