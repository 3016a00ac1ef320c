#pragma once

// Request events: a QEvent that carries one callable and runs it on the
// thread of the object it was posted to. Receivers run every event whose
// type lies in [kInvokeEventFirst, kInvokeEventLast] by calling invoke();
// only these classes may be posted with such a type.
//
// Destroying an event that never ran destroys the callable, and with it
// every captured value (a captured QPromise then finishes canceled).

#include <QEvent>

#include <type_traits>
#include <utility>

namespace qor::ir {

inline constexpr int kInvokeEventFirst = 1000;
inline constexpr int kInvokeEventLast = 2000;

inline bool IsInvokeEventType(int type)
{
  return type >= kInvokeEventFirst && type <= kInvokeEventLast;
}

class IInvokeEvent : public QEvent
{
public:
  explicit IInvokeEvent(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
  ~IInvokeEvent() override = default;
  virtual void invoke() = 0;
};

// The callable is held by value: a request may own move-only state (a
// promise), which no std::function could hold.
template <class F>
class TInvokeEvent final : public IInvokeEvent
{
public:
  TInvokeEvent(int type, F&& function) : IInvokeEvent(type), m_function(std::move(function)) {}
  void invoke() override { m_function(); }

private:
  F m_function;
};

template <class F>
IInvokeEvent* MakeInvokeEvent(int type, F&& function)
{
  return new TInvokeEvent<std::decay_t<F>>(type, std::decay_t<F>(std::forward<F>(function)));
}

} // namespace qor::ir
