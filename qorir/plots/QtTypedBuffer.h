#pragma once

// A numeric list that a model owns, handed to the views and the plot items
// without a copy: the buffer refers to the owner's QList and records its
// element type. It never owns, allocates or frees the list; the owner keeps
// list and buffer side by side and emits the buffer's updated after changing
// the list (the buffer itself never does).
//
// Element reads and writes from the views go through double and check the
// index; values written into integer lists are truncated toward zero and
// keep the low-order bits of the intermediate integer (32-bit for codes 0 to
// 4, 64-bit for 5 to 7), with a not-a-number or out-of-range value giving
// that intermediate's "integer indefinite" (its minimum) instead of
// undefined behaviour.

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#ifndef Q_MOC_RUN
#include "core/pixels/ElementType.h"
#endif

namespace qor {
struct TypedPointer;
}

namespace qor::ir {

class QtTypedBuffer : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ETYPE type READ type CONSTANT)
  Q_PROPERTY(uint size READ size NOTIFY updated)
  Q_PROPERTY(uint sizeInBytes READ sizeInBytes NOTIFY updated)

public:
  // Codes 0 to 9 are the core's element type codes; TYPE_ERROR (10) stands
  // for no list.
  enum ETYPE
  {
    TYPE_INT8 = 0,
    TYPE_UINT8,
    TYPE_INT16,
    TYPE_UINT16,
    TYPE_INT32,
    TYPE_UINT32,
    TYPE_INT64,
    TYPE_UINT64,
    TYPE_FLT32,
    TYPE_FLT64,
    TYPE_ERROR,
  };
  Q_ENUM(ETYPE)

  // What the view engine makes: no list.
  explicit QtTypedBuffer(QObject* parent = nullptr);
  QtTypedBuffer(QList<int8_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<uint8_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<int16_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<uint16_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<int32_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<uint32_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<int64_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<uint64_t>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<float>* list, QObject* parent = nullptr);
  QtTypedBuffer(QList<double>* list, QObject* parent = nullptr);

  ETYPE type() const { return m_type; }
  // 0 without a list.
  uint size() const;
  uint sizeInBytes() const;

  // Element i as double; 0 at or beyond size or without a list.
  Q_INVOKABLE double getAt(uint i) const;
  // Stores value at i in the element type (rules above); nothing at or beyond
  // size or without a list. Detaches the list first, so that copies keep
  // their values.
  Q_INVOKABLE void setAt(uint i, double value);

  // For the owning code. A writable pointer to the (detached) elements when
  // the buffer has a list of exactly that element type; null otherwise.
  template <class T>
  T* typedData();
  // The same, untyped; null for TYPE_ERROR or without a list.
  void* data();
  // Resizes the list; new elements are zero. Nothing without a list.
  void resize(uint n);
  // The elements and the core's element code for the core's array routines:
  // (null, none) for TYPE_ERROR, a null pointer without a list.
  TypedPointer arrayView();

  // Read-only access for readers that share the list with its owner (a plot
  // item painting on the render thread while the interface thread holds the
  // list): nothing is detached, so the shared list is never written. Readers
  // reach these through a const buffer pointer. The elements must not be
  // written through the pointer the array view carries.
  const void* constData() const;
  template <class T>
  const T* constTypedData() const;
  TypedPointer arrayView() const;

Q_SIGNALS:
  void updated();

private:
  // Calls f(list) with the typed list; false, without calling, for no list.
  template <class F>
  bool withList(F&& f) const;

  ETYPE m_type = TYPE_ERROR;
  void* m_list = nullptr;
};

#ifndef Q_MOC_RUN
template <class T>
T* QtTypedBuffer::typedData()
{
  if constexpr (!kIsNumericElement<T>) {
    return nullptr;
  } else {
    if (m_list == nullptr || m_type != static_cast<ETYPE>(kElementTypeOf<T>))
      return nullptr;
    return static_cast<QList<T>*>(m_list)->data();
  }
}

template <class T>
const T* QtTypedBuffer::constTypedData() const
{
  if constexpr (!kIsNumericElement<T>) {
    return nullptr;
  } else {
    if (m_list == nullptr || m_type != static_cast<ETYPE>(kElementTypeOf<T>))
      return nullptr;
    return static_cast<const QList<T>*>(m_list)->constData();
  }
}
#endif

} // namespace qor::ir
