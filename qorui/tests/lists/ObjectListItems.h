#pragma once

// Items for object-list tests: QObjects named "A", "B", ... that the helper
// deletes at its end unless a list deleted them first; destroyedOrder
// records the names in the order of deletion. The lists of the document
// library use it too.

#include "qorui/lists/ObjectListModel.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

namespace qor::test {

class CObjectListItems
{
public:
  CObjectListItems() = default;
  CObjectListItems(const CObjectListItems&) = delete;
  CObjectListItems& operator=(const CObjectListItems&) = delete;
  ~CObjectListItems()
  {
    RunDeferredDeletes();
    for (const QPointer<QObject>& item : m_items)
      delete item.data();
  }

  QObject* Make(const char* name)
  {
    auto* item = new QObject;
    const QString text = QString::fromLatin1(name);
    item->setObjectName(text);
    QObject::connect(item, &QObject::destroyed, [this, text] { destroyedOrder += text; });
    m_items.emplace_back(item);
    return item;
  }

  // One item per letter.
  QList<QObject*> MakeAll(const char* names)
  {
    QList<QObject*> items;
    for (const char* p = names; *p; ++p) {
      const char name[2] = {*p, 0};
      items.append(Make(name));
    }
    return items;
  }

  void Fill(ObjectListModel& list, const char* names)
  {
    for (QObject* item : MakeAll(names))
      list.append(item);
  }

  static QString Names(const ObjectListModel& list)
  {
    QString names;
    for (QObject* item : list.items())
      names += item->objectName();
    return names;
  }

  static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QString destroyedOrder;

private:
  std::vector<QPointer<QObject>> m_items;
};

} // namespace qor::test
