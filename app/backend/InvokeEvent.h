#pragma once

// Requests posted to an object's thread as events. An object whose event
// handler runs them (types 1000 to 2000) executes each on its own thread; Qt
// deletes the event after delivery. Type 1000 is for requests that are never
// dropped.

#include <QCoreApplication>
#include <QEvent>

#include <utility>

class IInvokeEvent : public QEvent
{
public:
  static constexpr int kFirstType = 1000;
  static constexpr int kLastType = 2000;

  explicit IInvokeEvent(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
  virtual void invoke() = 0;

  static bool isInvokeEventType(int type) { return type >= kFirstType && type <= kLastType; }
};

template <class TFunction>
class TInvokeEvent : public IInvokeEvent
{
public:
  TInvokeEvent(int type, TFunction function) : IInvokeEvent(type), m_function(std::move(function)) {}
  void invoke() override { m_function(); }

private:
  TFunction m_function;
};

// Posts the callable to the receiver's thread at normal priority.
template <class TFunction>
void postInvokeEvent(QObject* receiver, TFunction function, int type = IInvokeEvent::kFirstType)
{
  QCoreApplication::postEvent(receiver, new TInvokeEvent<TFunction>(type, std::move(function)));
}
