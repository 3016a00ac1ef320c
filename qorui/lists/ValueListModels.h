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
  virtual QVariant valueAt(int row) const = 0;

  static bool isValueRole(int role) { return role == Qt::DisplayRole || role == Qt::EditRole; }
  bool isRow(int row) const { return row >= 0 && row < count(); }

  // The edits, each inside its announcement to the views; the callers emit
  // the signals after it.
  template <class List, class Value>
  void insertValue(List& values, int index, const Value& value)
  {
    const int row = index < 0 ? 0 : index > count() ? count() : index;
    beginInsertRows(QModelIndex(), row, row);
    values.insert(row, value);
    endInsertRows();
  }
  template <class List>
  void removeValue(List& values, int row)
  {
    beginRemoveRows(QModelIndex(), row, row);
    values.removeAt(row);
    endRemoveRows();
  }
  template <class List>
  void resetValues(List& values, List replacement)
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
  QVariant valueAt(int row) const override { return m_values.at(row); }

private:
  QStringList m_values;
};

class DoubleListModel : public ValueListModel
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<double> doubleList READ doubleList WRITE setDoubleList NOTIFY doubleListChanged)

public:
  explicit DoubleListModel(QObject* parent = nullptr) : ValueListModel(parent) {}

  // Stores the value converted to a number (0 when it does not convert) for
  // the display and edit roles; false for every other role.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  QList<double> doubleList() const { return m_values; }
  void setDoubleList(const QList<double>& values);

  Q_INVOKABLE void append(double data);
  Q_INVOKABLE void prepend(double data);
  Q_INVOKABLE void insertAt(int index, double data);
  Q_INVOKABLE void removeAt(int index);
  Q_INVOKABLE void removeAll();
  Q_INVOKABLE double at(int index) const;

Q_SIGNALS:
  void doubleListChanged();

protected:
  int count() const override { return static_cast<int>(m_values.size()); }
  QVariant valueAt(int row) const override { return m_values.at(row); }

private:
  void changed();

  QList<double> m_values;
};

class FloatListModel : public ValueListModel
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<float> floatList READ floatList WRITE setFloatList NOTIFY floatListChanged)

public:
  explicit FloatListModel(QObject* parent = nullptr) : ValueListModel(parent) {}

  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  QList<float> floatList() const { return m_values; }
  void setFloatList(const QList<float>& values);

  Q_INVOKABLE void append(float data);
  Q_INVOKABLE void prepend(float data);
  Q_INVOKABLE void insertAt(int index, float data);
  Q_INVOKABLE void removeAt(int index);
  Q_INVOKABLE void removeAll();
  Q_INVOKABLE float at(int index) const;

Q_SIGNALS:
  void floatListChanged();

protected:
  int count() const override { return static_cast<int>(m_values.size()); }
  QVariant valueAt(int row) const override { return m_values.at(row); }

private:
  void changed();

  QList<float> m_values;
};
