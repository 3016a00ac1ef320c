/*
 * Keeps an ordered list of object pointers and reports each structural change to the attached
 * views. The public slots are thin: insertions end in insertItems, and removals in takeRow,
 * takeRange or takeAll, with a flag that says whether the objects are deleted too. Remove
 * operations pass the owning flag there, detach operations pass false. Each path changes the list
 * strictly between the model's begin and end calls, then signals the size, and only then schedules
 * deletions.
 */
#include "qorui/lists/ObjectListModel.h"

#include <QJSEngine>
#include <QSet>

#include <algorithm>

ObjectListModel::ObjectListModel(QObject* parent) : ObjectListModel(true, parent) {}

ObjectListModel::ObjectListModel(bool owning, QObject* parent) : QAbstractListModel(parent), m_owning(owning) {}

ObjectListModel::~ObjectListModel()
{
  if (m_owning) {
    for (QObject* item : std::as_const(m_items))
      item->deleteLater();
  }
}

int ObjectListModel::rowCount(const QModelIndex& /*parent*/) const
{
  return size();
}

QVariant ObjectListModel::data(const QModelIndex& index, int /*role*/) const
{
  if (!index.isValid() || index.row() < 0 || index.row() >= size())
    return {};
  return QVariant::fromValue(m_items.at(index.row()));
}

QHash<int, QByteArray> ObjectListModel::roleNames() const
{
  return {{ItemRole, QByteArrayLiteral("item")}};
}

void ObjectListModel::push_front(QObject* item)
{
  insertRow(0, item);
}

void ObjectListModel::push_back(QObject* item)
{
  insertRow(size(), item);
}

void ObjectListModel::append(QObject* item)
{
  insertRow(size(), item);
}

void ObjectListModel::prepend(QObject* item)
{
  insertRow(0, item);
}

void ObjectListModel::insertAt(int index, QObject* item)
{
  // The views may pass any number: before the start is the start.
  insertRow(std::clamp(index, 0, size()), item);
}

bool ObjectListModel::remove(QObject* item)
{
  return takeFirst(item, m_owning);
}

void ObjectListModel::removeAt(int index)
{
  if (index >= 0 && index < size())
    takeRow(index, m_owning);
}

void ObjectListModel::removeRange(int begin, int end)
{
  takeRange(begin, end, m_owning);
}

bool ObjectListModel::detach(QObject* item)
{
  return takeFirst(item, false);
}

void ObjectListModel::detachAt(int index)
{
  if (index >= 0 && index < size())
    takeRow(index, false);
}

void ObjectListModel::detachRange(int begin, int end)
{
  takeRange(begin, end, false);
}

void ObjectListModel::removeAll()
{
  takeAll(m_owning);
}

void ObjectListModel::detachAll()
{
  takeAll(false);
}

QObject* ObjectListModel::at(int index) const
{
  return index >= 0 && index < size() ? m_items.at(index) : nullptr;
}

bool ObjectListModel::contains(QObject* item) const
{
  return m_items.contains(item);
}

int ObjectListModel::indexOf(QObject* item) const
{
  return static_cast<int>(m_items.indexOf(item));
}

void ObjectListModel::move(int fromIndex, int toIndex)
{
  if (fromIndex < 0 || fromIndex >= size() || toIndex < 0 || toIndex >= size() || fromIndex == toIndex)
    return;
  // The model convention names the row the item goes in front of, counted
  // before the move.
  const int destination = toIndex > fromIndex ? toIndex + 1 : toIndex;
  // With five rows, move(1, 3) announces destination 4, in front of the old row 4, while the
  // list's own move takes the final index 3. Without the added one, move(1, 2) would announce
  // destination 2, which Qt refuses as no move at all.
  beginMoveRows(QModelIndex(), fromIndex, fromIndex, QModelIndex(), destination);
  m_items.move(fromIndex, toIndex);
  endMoveRows();
}

void ObjectListModel::insertRow(int row, QObject* item)
{
  insertItems(row, {item});
}

void ObjectListModel::insertItems(int row, const QList<QObject*>& given)
{
  QList<QObject*> items = given;
  if (m_owning && m_heldOnce) {
    QSet<QObject*> held(m_items.begin(), m_items.end());
    // The set grows as items pass, so it catches both kinds of repeat: giving A, B, B to a list
    // that holds A inserts a single B.
    items.removeIf([&](QObject* item) {
      if (held.contains(item))
        return true;
      held.insert(item);
      return false;
    });
  }
  if (items.isEmpty())
    return;
  // Done before the rows are announced, so views that react to the insertion meet objects already
  // under native ownership.
  for (QObject* item : items)
    QJSEngine::setObjectOwnership(item, QJSEngine::CppOwnership);
  // The last row is inclusive: two items at row 3 announce rows 3 to 4.
  beginInsertRows(QModelIndex(), row, row + static_cast<int>(items.size()) - 1);
  // Opens the whole gap with one shift of the tail; the null placeholders are overwritten before
  // endInsertRows lets views read the rows.
  m_items.insert(row, items.size(), nullptr);
  std::copy(items.begin(), items.end(), m_items.begin() + row);
  endInsertRows();
  Q_EMIT sizeChanged();
}

bool ObjectListModel::takeFirst(QObject* item, bool deleteItem)
{
  // Only the first match goes; further rows with the same pointer stay.
  const int row = indexOf(item);
  if (row < 0)
    return false;
  takeRow(row, deleteItem);
  return true;
}

void ObjectListModel::takeRow(int row, bool deleteItem)
{
  beginRemoveRows(QModelIndex(), row, row);
  QObject* item = m_items.takeAt(row);
  endRemoveRows();
  Q_EMIT sizeChanged();
  if (deleteItem)
    item->deleteLater();
}

void ObjectListModel::takeRange(int begin, int end, bool deleteItems)
{
  if (begin < 0 || end < 0 || begin >= size())
    return;
  end = end > size() ? size() : end;
  if (end <= begin)
    return;
  // Copied first, because the pointers are still needed for deletion once the rows are gone. With
  // five rows, begin 3 and end 9, end becomes 5 and rows 3 to 4 leave.
  const QList<QObject*> taken = m_items.mid(begin, end - begin);
  beginRemoveRows(QModelIndex(), begin, end - 1);
  m_items.remove(begin, end - begin);
  endRemoveRows();
  Q_EMIT sizeChanged();
  if (deleteItems) {
    for (QObject* item : taken)
      item->deleteLater();
  }
}

void ObjectListModel::takeAll(bool deleteItems)
{
  if (m_items.isEmpty())
    return;
  const QList<QObject*> taken = m_items;
  beginRemoveRows(QModelIndex(), 0, size() - 1);
  m_items.clear();
  endRemoveRows();
  Q_EMIT sizeChanged();
  if (deleteItems) {
    for (QObject* item : taken)
      item->deleteLater();
  }
}
