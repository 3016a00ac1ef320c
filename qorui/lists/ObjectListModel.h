#pragma once

// The general list model of the helper library: an ordered list of object
// pointers shown to the views under the one role "item".
//
// Every item that enters a list is put under native ownership, so that the
// view engine never collects an object a list holds, whoever created it. An
// owning list deletes what its remove operations take out, and at its own
// end what it still holds, always deferred (deleteLater), after the views
// have been told; the detach operations never delete.

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class ObjectListModel : public QAbstractListModel
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int size READ size NOTIFY sizeChanged)
  Q_PROPERTY(bool owning READ owning CONSTANT)

public:
  static constexpr int ItemRole = Qt::UserRole + 1;

  explicit ObjectListModel(QObject* parent = nullptr);
  ObjectListModel(bool owning, QObject* parent = nullptr);
  ~ObjectListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The item at the row, whatever the role.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  int size() const { return static_cast<int>(m_items.size()); }
  bool owning() const { return m_owning; }
  const QList<QObject*>& items() const { return m_items; }

public Q_SLOTS:
  void push_front(QObject* item);
  void push_back(QObject* item);
  void append(QObject* item);
  void prepend(QObject* item);
  // An index beyond the end appends, one below 0 prepends.
  void insertAt(int index, QObject* item);
  bool remove(QObject* item);
  void removeAt(int index);
  // Rows begin to end - 1, end clamped to the size.
  void removeRange(int begin, int end);
  bool detach(QObject* item);
  void detachAt(int index);
  void detachRange(int begin, int end);
  void removeAll();
  void detachAll();

public:
  Q_INVOKABLE QObject* at(int index) const;
  Q_INVOKABLE bool contains(QObject* item) const;
  Q_INVOKABLE int indexOf(QObject* item) const;
  // The item at fromIndex ends at toIndex; the others shift towards the gap.
  Q_INVOKABLE void move(int fromIndex, int toIndex);

Q_SIGNALS:
  void sizeChanged();

protected:
  // Inserts the items at the row in one notification (nothing for none);
  // each gets native ownership. For the typed lists built on this one.
  void insertItems(int row, const QList<QObject*>& items);
  // For typed lists whose owning form must hold an item at most once (a
  // second row would show an object the first row's removal deletes): from
  // then on an owning list leaves out of every insertion the items it
  // already holds and those given twice.
  void setItemsHeldOnce(bool once) { m_heldOnce = once; }

private:
  void insertRow(int row, QObject* item);
  bool takeFirst(QObject* item, bool deleteItem);
  void takeRow(int row, bool deleteItem);
  void takeRange(int begin, int end, bool deleteItems);
  void takeAll(bool deleteItems);

  QList<QObject*> m_items;
  const bool m_owning;
  bool m_heldOnce = false;
};

class OwningObjectListModel : public ObjectListModel
{
  Q_OBJECT

public:
  explicit OwningObjectListModel(QObject* parent = nullptr) : ObjectListModel(true, parent) {}
};

class NonOwningObjectListModel : public ObjectListModel
{
  Q_OBJECT

public:
  explicit NonOwningObjectListModel(QObject* parent = nullptr) : ObjectListModel(false, parent) {}
};
