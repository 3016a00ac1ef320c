#pragma once

// List models of plain values for the views: texts (StringListModel) and
// numbers (DoubleListModel, FloatListModel). Each shows its values under the
// one role "modelData" (display and edit role alike) and as a whole-list
// property; every edit announces itself to the views and then emits
// sizeChanged, and for the numeric lists their list signal.
//
// Indexes outside the list are ignored by the editing operations; `at` then
// gives an empty value.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// What the three lists share: the rows, the role and the size.
class ValueListModel : public QAbstractListModel
{
  Q_OBJECT
  Q_PROPERTY(int size READ size NOTIFY sizeChanged)

public:
  explicit ValueListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The value for the display and edit roles, nothing for the others.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  int size() const { return count(); }

Q_SIGNALS:
  void sizeChanged();

protected:
  virtual int count() const = 0;
  virtual QVariant rowValue(int row) const = 0;

  static bool isValueRole(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }
  bool isRow(int row) const { return row >= 0 && row < count(); }

  // The edits, each inside its announcement to the views; the callers emit
  // the signals after it.
  template <class List, class Value>
  void insertListValue(List& values, int index, const Value& value)
  {
    const int row = index < 0 ? 0 : index > count() ? count() : index;
    beginInsertRows(QModelIndex(), row, row);
    values.insert(row, value);
    endInsertRows();
  }
  template <class List>
  void removeListValue(List& values, int row)
  {
    beginRemoveRows(QModelIndex(), row, row);
    values.removeAt(row);
    endRemoveRows();
  }
  template <class List>
  void resetList(List& values, List replacement)
  {
    beginResetModel();
    values = std::move(replacement);
    endResetModel();
  }
  // setData of the numeric lists: false for a role other than display and
  // edit or a row outside the list.
  template <class Number>
  bool storeNumber(QList<Number>& values, const QModelIndex& index, const QVariant& value, int role)
  {
    if (!isValueRole(role) || !index.isValid() || !isRow(index.row()))
      return false;
    values[index.row()] = value.value<Number>();
    Q_EMIT dataChanged(index, index, {role});
    return true;
  }
};

class StringListModel : public ValueListModel
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList stringList READ stringList WRITE setStringList NOTIFY sizeChanged)

public:
  explicit StringListModel(QObject* parent = nullptr) : ValueListModel(parent) {}

  QStringList stringList() const { return m_values; }
  void setStringList(const QStringList& values);

  Q_INVOKABLE void insertAt(int index, const QString& data);
  Q_INVOKABLE void append(const QString& data);
  Q_INVOKABLE void prepend(const QString& data);
  // The first text equal to the value, compared exactly; false when absent.
  Q_INVOKABLE bool remove(const QString& value);
  Q_INVOKABLE void removeAt(int index);
  // Empties the list in a model reset, also when it already is empty.
  Q_INVOKABLE void removeAll();
  Q_INVOKABLE bool contains(const QString& value) const;
  Q_INVOKABLE int indexOf(const QString& value) const;
  Q_INVOKABLE QString at(int index) const;

protected:
  int count() const override { return static_cast<int>(m_values.size()); }
  QVariant rowValue(int row) const override { return m_values.at(row); }

private:
  QStringList m_values;
};

// What the two numeric lists share: the values, their edits in place
// through the item model, and a second signal for the whole list.
template <class Number>
class NumericListModel : public ValueListModel
{
public:
  explicit NumericListModel(QObject* parent = nullptr) : ValueListModel(parent) {}

  // Stores the value converted to a number (0 when it does not convert) for
  // the display and edit roles; false for every other role.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
  {
    if (!storeNumber(m_values, index, value, role))
      return false;
    emitListChanged();
    return true;
  }

  QList<Number> values() const { return m_values; }
  // Replaces the whole list in a model reset.
  void setValues(const QList<Number>& values)
  {
    resetList(m_values, values);
    changed();
  }
  // An index beyond the end appends.
  void insertValue(int index, Number value)
  {
    insertListValue(m_values, index, value);
    changed();
  }
  void removeValueAt(int index)
  {
    if (!isRow(index))
      return;
    removeListValue(m_values, index);
    changed();
  }
  Number valueAt(int index) const { return isRow(index) ? m_values.at(index) : Number(0); }

protected:
  virtual void emitListChanged() = 0;
  int count() const override { return static_cast<int>(m_values.size()); }
  QVariant rowValue(int row) const override { return m_values.at(row); }

private:
  void changed()
  {
    Q_EMIT sizeChanged();
    emitListChanged();
  }

  QList<Number> m_values;
};

class DoubleListModel : public NumericListModel<double>
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<double> doubleList READ doubleList WRITE setDoubleList NOTIFY doubleListChanged)

public:
  explicit DoubleListModel(QObject* parent = nullptr) : NumericListModel(parent) {}

  QList<double> doubleList() const { return values(); }
  void setDoubleList(const QList<double>& values) { setValues(values); }

  Q_INVOKABLE void append(double data) { insertValue(count(), data); }
  Q_INVOKABLE void prepend(double data) { insertValue(0, data); }
  Q_INVOKABLE void insertAt(int index, double data) { insertValue(index, data); }
  Q_INVOKABLE void removeAt(int index) { removeValueAt(index); }
  // Empties the list in a model reset, also when it already is empty.
  Q_INVOKABLE void removeAll() { setValues({}); }
  Q_INVOKABLE double at(int index) const { return valueAt(index); }

Q_SIGNALS:
  void doubleListChanged();

protected:
  void emitListChanged() override { Q_EMIT doubleListChanged(); }
};

class FloatListModel : public NumericListModel<float>
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<float> floatList READ floatList WRITE setFloatList NOTIFY floatListChanged)

public:
  explicit FloatListModel(QObject* parent = nullptr) : NumericListModel(parent) {}

  QList<float> floatList() const { return values(); }
  void setFloatList(const QList<float>& values) { setValues(values); }

  Q_INVOKABLE void append(float data) { insertValue(count(), data); }
  Q_INVOKABLE void prepend(float data) { insertValue(0, data); }
  Q_INVOKABLE void insertAt(int index, float data) { insertValue(index, data); }
  Q_INVOKABLE void removeAt(int index) { removeValueAt(index); }
  Q_INVOKABLE void removeAll() { setValues({}); }
  Q_INVOKABLE float at(int index) const { return valueAt(index); }

Q_SIGNALS:
  void floatListChanged();

protected:
  void emitListChanged() override { Q_EMIT floatListChanged(); }
};
