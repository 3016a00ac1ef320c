/*
 * Implements the typed operations of five list classes by expanding one macro per item class, so
 * that the lists behave alike. No state is kept here: each operation hands its pointer or index to
 * ObjectListModel, where the owning and held-once rules set by the constructors apply. Insertions
 * widen the typed pointer to QObject, and at() narrows it back with an unchecked cast, which is
 * valid as long as the list took in objects of that class only. The item headers are included
 * because both conversions need the complete class, which the list header merely forward-declares.
 */
#include "app/containers/ContainerListModels.h"

#include "app/containers/Frame.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/Module.h"

namespace {

// Builds a new list of base pointers for insertItems(), since QList<Tab*> and QList<QObject*> are
// unrelated types even though Tab* converts to QObject*. The objects themselves are not copied.
// The order is kept, an empty list gives an empty one, and null or repeated pointers come through
// unchanged, so leaving out doubles is up to the object list.
template <class T>
QList<QObject*> ToObjects(const QList<T*>& items)
{
  // The constructor from two iterators converts one pointer at a time, which compiles only where T
  // is complete and derives publicly from QObject. With just a forward declaration of T in sight
  // this line would not build.
  return QList<QObject*>(items.begin(), items.end());
}

} // namespace

// The typed operations of one list class, each passing on to the object
// list.
#define QOR_DEFINE_TYPED_LIST(T)                                                                                       \
  void T##ListModel::push_front(T* item)                                                                               \
  {                                                                                                                    \
    ObjectListModel::insertAt(0, item);                                                                                            \
  }                                                                                                                    \
  void T##ListModel::push_back(T* item)                                                                                \
  {                                                                                                                    \
    ObjectListModel::insertAt(size(), item);                                                                                       \
  }                                                                                                                    \
  void T##ListModel::append(T* item)                                                                                   \
  {                                                                                                                    \
    ObjectListModel::insertAt(size(), item);                                                                                       \
  }                                                                                                                    \
  void T##ListModel::prepend(T* item)                                                                                  \
  {                                                                                                                    \
    ObjectListModel::insertAt(0, item);                                                                                            \
  }                                                                                                                    \
  void T##ListModel::insertAt(int index, T* item)                                                                      \
  {                                                                                                                    \
    ObjectListModel::insertAt(index, item);                                                                                        \
  }                                                                                                                    \
  void T##ListModel::append(const QList<T*>& items)                                                                    \
  {                                                                                                                    \
    insertItems(size(), ToObjects(items));                                                                                   \
  }                                                                                                                    \
  bool T##ListModel::remove(T* item)                                                                                   \
  {                                                                                                                    \
    return ObjectListModel::remove(item);                                                                              \
  }                                                                                                                    \
  bool T##ListModel::detach(T* item)                                                                                   \
  {                                                                                                                    \
    return ObjectListModel::detach(item);                                                                              \
  }                                                                                                                    \
  T* T##ListModel::at(int index) const                                                                                 \
  {                                                                                                                    \
    return static_cast<T*>(ObjectListModel::at(index));                                                                \
  }                                                                                                                    \
  bool T##ListModel::contains(T* item) const                                                                           \
  {                                                                                                                    \
    return ObjectListModel::contains(item);                                                                            \
  }                                                                                                                    \
  int T##ListModel::indexOf(T* item) const                                                                             \
  {                                                                                                                    \
    return ObjectListModel::indexOf(item);                                                                             \
  }

// The argument is pasted in front of ListModel, so Tab defines the members of TabListModel. In the
// macro, the ObjectListModel:: qualifier keeps insertAt(), remove(), detach(), at(), contains()
// and indexOf() from calling themselves, since the typed name hides the inherited one. The end is
// taken from size() before the insertion: with 3 rows, push_back() and append() insert at 3,
// push_front() and prepend() at 0. Appending a list makes a single insertItems() call at that same
// end. A further list class needs its own line here, its item header above and matching
// declarations in the header.
QOR_DEFINE_TYPED_LIST(WindowModel)
QOR_DEFINE_TYPED_LIST(Tab)
QOR_DEFINE_TYPED_LIST(Frame)
QOR_DEFINE_TYPED_LIST(Module)
QOR_DEFINE_TYPED_LIST(OpenFilesOverviewModel)
