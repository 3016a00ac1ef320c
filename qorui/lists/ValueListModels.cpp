/*
 * Funnels the edits of the text list into three primitives: append and prepend go through
 * insertAt, remove through removeAt, and removeAll through setStringList. Each primitive lets a
 * base class template change m_values, then emits sizeChanged. Views read the values through
 * count() and rowValue(), which the concrete list supplies.
 */
#include "qorui/lists/ValueListModels.h"

int ValueListModel::rowCount(const QModelIndex& /*parent*/) const
{
  return count();
}

QVariant ValueListModel::data(const QModelIndex& index, int role) const
{
  if (!isValueRole(role) || !index.isValid() || !isRow(index.row()))
    return {};
  return rowValue(index.row());
}

QHash<int, QByteArray> ValueListModel::roleNames() const
{
  return {{Qt::DisplayRole, QByteArrayLiteral("modelData")}};
}

// StringListModel

void StringListModel::setStringList(const QStringList& values)
{
  resetList(m_values, values);
  Q_EMIT sizeChanged();
}

void StringListModel::insertAt(int index, const QString& data)
{
  // An index out of range is clamped: in a list of three, -1 inserts at 0 and 9 at 3.
  insertListValue(m_values, index, data);
  Q_EMIT sizeChanged();
}

void StringListModel::append(const QString& data)
{
  insertAt(count(), data);
}

void StringListModel::prepend(const QString& data)
{
  insertAt(0, data);
}

bool StringListModel::remove(const QString& value)
{
  // Just the first match goes: removing "a" from a, b, a leaves b, a.
  const int row = indexOf(value);
  if (row < 0)
    return false;
  removeAt(row);
  return true;
}

void StringListModel::removeAt(int index)
{
  if (!isRow(index))
    return;
  removeListValue(m_values, index);
  Q_EMIT sizeChanged();
}

void StringListModel::removeAll()
{
  setStringList({});
}

bool StringListModel::contains(const QString& value) const
{
  return m_values.contains(value, Qt::CaseSensitive);
}

int StringListModel::indexOf(const QString& value) const
{
  return static_cast<int>(m_values.indexOf(value));
}

QString StringListModel::at(int index) const
{
  return isRow(index) ? m_values.at(index) : QString();
}
