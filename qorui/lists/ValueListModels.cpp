#include "qorui/lists/ValueListModels.h"

int ValueListModel::rowCount(const QModelIndex& /*parent*/) const
{
  return count();
}

QVariant ValueListModel::data(const QModelIndex& index, int role) const
{
  if (!isValueRole(role) || !index.isValid() || !isRow(index.row()))
    return {};
  return valueAt(index.row());
}

QHash<int, QByteArray> ValueListModel::roleNames() const
{
  return {{Qt::DisplayRole, QByteArrayLiteral("modelData")}};
}

// StringListModel

void StringListModel::setStringList(const QStringList& values)
{
  resetValues(m_values, values);
  Q_EMIT sizeChanged();
}

void StringListModel::insertAt(int index, const QString& data)
{
  insertValue(m_values, index, data);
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
  removeValue(m_values, index);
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

// DoubleListModel

bool DoubleListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!storeNumber(m_values, index, value, role))
    return false;
  Q_EMIT doubleListChanged();
  return true;
}

void DoubleListModel::setDoubleList(const QList<double>& values)
{
  resetValues(m_values, values);
  changed();
}

void DoubleListModel::append(double data)
{
  insertAt(count(), data);
}

void DoubleListModel::prepend(double data)
{
  insertAt(0, data);
}

void DoubleListModel::insertAt(int index, double data)
{
  insertValue(m_values, index, data);
  changed();
}

void DoubleListModel::removeAt(int index)
{
  if (!isRow(index))
    return;
  removeValue(m_values, index);
  changed();
}

void DoubleListModel::removeAll()
{
  setDoubleList({});
}

double DoubleListModel::at(int index) const
{
  return isRow(index) ? m_values.at(index) : 0.0;
}

void DoubleListModel::changed()
{
  Q_EMIT sizeChanged();
  Q_EMIT doubleListChanged();
}

// FloatListModel

bool FloatListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!storeNumber(m_values, index, value, role))
    return false;
  Q_EMIT floatListChanged();
  return true;
}

void FloatListModel::setFloatList(const QList<float>& values)
{
  resetValues(m_values, values);
  changed();
}

void FloatListModel::append(float data)
{
  insertAt(count(), data);
}

void FloatListModel::prepend(float data)
{
  insertAt(0, data);
}

void FloatListModel::insertAt(int index, float data)
{
  insertValue(m_values, index, data);
  changed();
}

void FloatListModel::removeAt(int index)
{
  if (!isRow(index))
    return;
  removeValue(m_values, index);
  changed();
}

void FloatListModel::removeAll()
{
  setFloatList({});
}

float FloatListModel::at(int index) const
{
  return isRow(index) ? m_values.at(index) : 0.0f;
}

void FloatListModel::changed()
{
  Q_EMIT sizeChanged();
  Q_EMIT floatListChanged();
}
