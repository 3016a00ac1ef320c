#pragma once

// Request events, the one kind every layer posts: a QEvent that carries one
// callable and runs it on the thread of the object it was posted to. A
// receiver hands each event to RunInvokeEvent from its event(), which runs
// the request events of the types [kInvokeEventFirst, kInvokeEventLast] and
// leaves every other event (another class posted with such a type included)
// to the receiver's base class. Type kInvokeEventFirst is for requests that
// are never dropped; a receiver may give other types of the range their own
// meaning (replacing a pending request of the same type, for example).
//
// Destroying an event that never ran destroys the callable, and with it
// every captured value (a captured QPromise then finishes canceled).

#include <QCoreApplication>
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

// The events travel through Qt's event queue, whose locks the thread
// sanitizer cannot see (the distribution's Qt is not built with it). An
// event therefore announces itself when it is made and is taken over when
// it runs, which tells the sanitizer that the request's body runs after
// everything its poster did before posting; the writes that make the event
// are not tracked, since its receiver reads its type before it takes it
// over. Nothing in other builds.
#if defined(__SANITIZE_THREAD__)
#define QOR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QOR_THREAD_SANITIZER 1
#endif
#endif
#if defined(QOR_THREAD_SANITIZER)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
inline void BeginMakingInvokeEvent()
{
  AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
}
inline void HandOverInvokeEvent(void* event)
{
  AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
  __tsan_release(event);
}
inline void TakeOverInvokeEvent(void* event)
{
  __tsan_acquire(event);
}
#else
inline void BeginMakingInvokeEvent() {}
inline void HandOverInvokeEvent(void*) {}
inline void TakeOverInvokeEvent(void*) {}
#endif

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
  void invoke() override
  {
    TakeOverInvokeEvent(this);
    m_function();
  }

private:
  F m_function;
};

template <class F>
IInvokeEvent* MakeInvokeEvent(int type, F&& function)
{
  BeginMakingInvokeEvent();
  IInvokeEvent* event = new TInvokeEvent<std::decay_t<F>>(type, std::decay_t<F>(std::forward<F>(function)));
  HandOverInvokeEvent(event);
  return event;
}

// Posts the callable to the receiver's thread as a request event.
template <class F>
void PostInvokeEvent(QObject* receiver, F&& function, int type = kInvokeEventFirst,
                     int priority = Qt::NormalEventPriority)
{
  QCoreApplication::postEvent(receiver, MakeInvokeEvent(type, std::forward<F>(function)), priority);
}

// Runs the event when it is a request event of the range; false, running
// nothing, for any other event.
bool RunInvokeEvent(QEvent* event);

} // namespace qor::ir
