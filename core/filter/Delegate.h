#pragma once

// qor::delegate: a callable without arguments or result, stored as three
// words: the function, the user datum passed to it, and an operations table
// whose release operation frees the datum when the delegate goes. The image
// filters keep their listeners as delegates.

#include <memory>
#include <type_traits>
#include <utility>

namespace qor {

struct SDelegateOps
{
  void (*release)(void* datum);
};

class delegate
{
public:
  using Function = void (*)(void* datum);

  delegate() noexcept = default;
  // ops may be null: nothing to release.
  delegate(Function function, void* datum, const SDelegateOps* ops = nullptr) noexcept
    : m_function(function), m_datum(datum), m_ops(ops)
  {
  }
  // A delegate that owns a copy of the callable.
  template <class F>
  requires std::is_invocable_v<F&> static delegate FromCallable(F callable)
  {
    using Held = std::decay_t<F>;
    static constexpr SDelegateOps kOps{[](void* datum) { delete static_cast<Held*>(datum); }};
    auto held = std::make_unique<Held>(std::move(callable));
    return delegate([](void* datum) { (*static_cast<Held*>(datum))(); }, held.release(), &kOps);
  }

  ~delegate() { Release(); }
  delegate(delegate&& other) noexcept
    : m_function(std::exchange(other.m_function, nullptr)), m_datum(std::exchange(other.m_datum, nullptr)),
      m_ops(std::exchange(other.m_ops, nullptr))
  {
  }
  delegate& operator=(delegate&& other) noexcept
  {
    if (&other != this) {
      Release();
      m_function = std::exchange(other.m_function, nullptr);
      m_datum = std::exchange(other.m_datum, nullptr);
      m_ops = std::exchange(other.m_ops, nullptr);
    }
    return *this;
  }
  delegate(const delegate&) = delete;
  delegate& operator=(const delegate&) = delete;

  // Calls the function with the user datum; an empty delegate does nothing.
  void operator()() const
  {
    if (m_function != nullptr)
      m_function(m_datum);
  }
  explicit operator bool() const noexcept { return m_function != nullptr; }

private:
  void Release() noexcept
  {
    if (m_ops != nullptr && m_ops->release != nullptr)
      m_ops->release(m_datum);
    m_function = nullptr;
    m_datum = nullptr;
    m_ops = nullptr;
  }

  Function m_function = nullptr;
  void* m_datum = nullptr;
  const SDelegateOps* m_ops = nullptr;
};

} // namespace qor
