/*
 * Gives typed access to a borrowed QList whose element type is known only at run time. A
 * constructor stores the list as an untyped pointer beside its type code, and withList turns the
 * code back into the type and runs a small generic lambda on the list. Each accessor presets its
 * result to zero or null, which is what remains when there is no list. Sizes and element pointers
 * are fetched anew on each call, so changes the owner makes to the list show at once.
 */
#include "qorir/plots/QtTypedBuffer.h"

#include "core/pixels/FloatToInt.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace qor::ir {

namespace {

// The value truncated toward zero into the element type, keeping the
// low-order bits of the intermediate integer.
template <class T>
T StoredValue(double value)
{
  if constexpr (std::is_same_v<T, double>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    // Nearest float, as the processor rounds; a finite value beyond the
    // float range is spelled out, since its plain conversion is undefined.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // The largest float is 2^128 - 2^104, so the limit is 2^128 - 2^103. 3.4028235e38 lies below
    // it and gives the largest float; 3.5e38 gives infinity. The exact midpoint rounds to
    // infinity, hence the strict comparison.
    constexpr double kRoundsToInfinity = kFloatMax + 0x1p103; // half a step above the largest float
    if (std::isfinite(value) && std::fabs(value) > kFloatMax)
      return std::copysign(std::fabs(value) < kRoundsToInfinity ? std::numeric_limits<float>::max()
                                                                : std::numeric_limits<float>::infinity(),
                           static_cast<float>(std::signbit(value) ? -1.0f : 1.0f));
    return static_cast<float>(value);
  } else if constexpr (sizeof(T) <= 4 && !std::is_same_v<T, uint32_t>) {
    // For uint8_t, 300.7 becomes 300 and then 44, and -1.5 becomes -1 and then 255.
    return static_cast<T>(TruncI32(value));
  } else if constexpr (std::is_same_v<T, uint64_t>) {
    // The upper half of the unsigned range has no int64 form.
    constexpr double kTwo63 = 9223372036854775808.0;
    if (value >= kTwo63 && value < 2.0 * kTwo63)
      return static_cast<uint64_t>(value);
    // Negative values wrap, so -1.0 gives 18446744073709551615. NaN fails both comparisons above
    // and ends here too.
    return static_cast<uint64_t>(TruncI64(value));
  } else {
    // uint32_t takes the 64-bit way so that 3e9 survives; 5e9 keeps its low 32 bits, 705032704.
    return static_cast<T>(TruncI64(value));
  }
}

} // namespace

QtTypedBuffer::QtTypedBuffer(QObject* parent) : QObject(parent) {}

// The assertion ties each code to the core's code for the same type. withList casts the untyped
// pointer on the strength of that code alone, so a mismatch would read the list as the wrong type.
#define QOR_TYPED_BUFFER_CONSTRUCTOR(T, code)                                                                          \
  QtTypedBuffer::QtTypedBuffer(QList<T>* list, QObject* parent) : QObject(parent), m_type(code), m_list(list)         \
  {                                                                                                                    \
    static_assert(static_cast<int>(kElementTypeOf<T>) == code);                                                        \
  }
QOR_TYPED_BUFFER_CONSTRUCTOR(int8_t, TYPE_INT8)
QOR_TYPED_BUFFER_CONSTRUCTOR(uint8_t, TYPE_UINT8)
QOR_TYPED_BUFFER_CONSTRUCTOR(int16_t, TYPE_INT16)
QOR_TYPED_BUFFER_CONSTRUCTOR(uint16_t, TYPE_UINT16)
QOR_TYPED_BUFFER_CONSTRUCTOR(int32_t, TYPE_INT32)
QOR_TYPED_BUFFER_CONSTRUCTOR(uint32_t, TYPE_UINT32)
QOR_TYPED_BUFFER_CONSTRUCTOR(int64_t, TYPE_INT64)
QOR_TYPED_BUFFER_CONSTRUCTOR(uint64_t, TYPE_UINT64)
QOR_TYPED_BUFFER_CONSTRUCTOR(float, TYPE_FLT32)
QOR_TYPED_BUFFER_CONSTRUCTOR(double, TYPE_FLT64)
#undef QOR_TYPED_BUFFER_CONSTRUCTOR

template <class F>
bool QtTypedBuffer::withList(F&& f) const
{
  // A buffer made without a list stops here, so TYPE_ERROR does not reach the visit below.
  if (m_list == nullptr)
    return false;
  // The list is handed over writable even though this method is const. The lambda's parameter
  // decides: a const reference reads without detaching, a plain one may detach.
  return VisitNumericElementType(static_cast<EElementType>(m_type), [&]<class T>(std::type_identity<T>) {
    f(*static_cast<QList<T>*>(m_list));
  });
}

uint QtTypedBuffer::size() const
{
  uint count = 0;
  withList([&](const auto& list) { count = static_cast<uint>(list.size()); });
  return count;
}

uint QtTypedBuffer::sizeInBytes() const
{
  uint bytes = 0;
  withList([&]<class T>(const QList<T>& list) { bytes = static_cast<uint>(list.size() * sizeof(T)); });
  return bytes;
}

double QtTypedBuffer::getAt(uint i) const
{
  double value = 0.0;
  withList([&](const auto& list) {
    // 64-bit integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
    if (i < static_cast<std::size_t>(list.size()))
      value = static_cast<double>(list.at(i));
  });
  return value;
}

void QtTypedBuffer::setAt(uint i, double value)
{
  withList([&]<class T>(QList<T>& list) {
    if (i < static_cast<std::size_t>(list.size()))
      list[i] = StoredValue<T>(value); // operator[] detaches
  });
}

void* QtTypedBuffer::data()
{
  void* elements = nullptr;
  // The non-const data() detaches a shared list first, so writes through the pointer leave copies
  // untouched.
  withList([&](auto& list) { elements = list.data(); });
  return elements;
}

void QtTypedBuffer::resize(uint n)
{
  // May move the elements, so pointers and array views taken earlier must be fetched again.
  withList([&](auto& list) { list.resize(n); });
}

TypedPointer QtTypedBuffer::arrayView()
{
  if (m_type == TYPE_ERROR)
    return {nullptr, EElementType::none};
  return {data(), static_cast<EElementType>(m_type)};
}

const void* QtTypedBuffer::constData() const
{
  const void* elements = nullptr;
  // The const reference and constData() keep a shared list from being detached while another
  // thread holds it.
  withList([&](const auto& list) { elements = list.constData(); });
  return elements;
}

TypedPointer QtTypedBuffer::arrayView() const
{
  if (m_type == TYPE_ERROR)
    return {nullptr, EElementType::none};
  // The core's pointer type has no const form; callers only read.
  return {const_cast<void*>(constData()), static_cast<EElementType>(m_type)};
}

} // namespace qor::ir
