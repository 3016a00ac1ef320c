/*
 * Moves single elements between raw memory and double, and gives that memory two kinds of owner
 * with a C interface on top. The shared accessors reach type, data and count through virtual
 * getters, so they work alike on heap storage and on storage obtained from a host. Both owners
 * clear their fields before asking for new storage and record type and count only once it has
 * arrived.
 */
#include "core/pixels/TypedBuffer.h"

#include "core/pixels/FloatToInt.h"

#include <cstring>
#include <new>

namespace qor {

namespace {

constexpr uint32_t kLastStorageCode = 13; // RGBA64

// Copies bytes instead of dereferencing a T pointer, so the storage need not be aligned for T.
template <class T>
T LoadAt(const void* data, uint32_t index)
{
  T value;
  std::memcpy(&value, static_cast<const std::byte*>(data) + size_t{index} * sizeof(T), sizeof(T));
  return value;
}

template <class T>
void StoreAt(void* data, uint32_t index, T value)
{
  std::memcpy(static_cast<std::byte*>(data) + size_t{index} * sizeof(T), &value, sizeof(T));
}

// UInt64 keeps the signed truncation's bits below 2^63 (so -1.0 stores
// 2^64 - 1), truncates [2^63, 2^64) as an unsigned quantity, and stores 2^63
// for larger values and NaN.
uint64_t ToUInt64Element(double value)
{
  constexpr double kTwo63 = 9223372036854775808.0;
  constexpr double kTwo64 = 18446744073709551616.0;
  if (value < kTwo63)
    return static_cast<uint64_t>(TruncI64(value));
  // Such a value does not fit int64_t, so 2^63 is taken off before truncation and added back: 2^63
  // + 2048 is truncated as 2048. NaN fails both comparisons and falls through to the last return.
  if (value < kTwo64)
    return static_cast<uint64_t>(TruncI64(value - kTwo63)) + (uint64_t{1} << 63);
  return uint64_t{1} << 63;
}

} // namespace

uint64_t ITypedBuffer::GetByteSize() const
{
  return uint64_t(GetElementSize(GetType())) * GetCount();
}

TypedArrayView ITypedBuffer::GetArrayView() const
{
  return TypedArrayView{GetType(), GetData(), GetCount()};
}

TypedImageView ITypedBuffer::GetImageView(uint64_t width, uint64_t height) const
{
  const EElementType type = GetType();
  // Rows are packed: 640 x 480 Int16 elements give a stride of 1280 and 614400 bytes.
  const uint64_t stride = width * uint64_t(GetElementSize(type));
  return TypedImageView{type, GetData(), width, height, 1, stride, stride * height};
}

double ITypedBuffer::GetValue(uint32_t index) const
{
  const void* data = GetData();
  const EElementType type = GetType();
  if (data == nullptr || ElementCode(type) > ElementCode(EElementType::RGBA32))
    return 0.0;
  switch (type) {
  case EElementType::RGB24: {
    // Widened before the multiplication: in 32 bits, index 1431655766 times 3 would wrap to 2.
    const auto* rgb = static_cast<const uint8_t*>(data) + size_t{index} * 3;
    return (rgb[0] + rgb[1] + rgb[2]) / 3.0;
  }
  case EElementType::RGBA32: {
    // The top byte is left out of the mean: 0xFF0A1428 gives (40 + 20 + 10) / 3.0, about 23.33.
    const uint32_t pixel = LoadAt<uint32_t>(data, index);
    return ((pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF)) / 3.0;
  }
  case EElementType::RGB48:
    return 0.0;
  default:
    break;
  }
  double value = 0.0;
  VisitNumericElementType(type, [&](auto tag) {
    using T = typename decltype(tag)::type;
    value = static_cast<double>(LoadAt<T>(data, index));
  });
  return value;
}

void ITypedBuffer::SetValue(uint32_t index, double value)
{
  void* data = GetData();
  if (data == nullptr)
    return;
  switch (GetType()) {
  case EElementType::Int8:
  case EElementType::UInt8:
    // Signed and unsigned types share a case because only the low bits are kept: 300.0 stores 44
    // in either, and -1.0 stores 0xFF, read back as -1 or 255.
    StoreAt(data, index, static_cast<uint8_t>(TruncI32(value)));
    break;
  case EElementType::Int16:
  case EElementType::UInt16:
    StoreAt(data, index, static_cast<uint16_t>(TruncI32(value)));
    break;
  case EElementType::Int32:
    StoreAt(data, index, TruncI32(value));
    break;
  case EElementType::UInt32:
    // Goes through 64 bits because values from 2^31 up, such as 3000000000.0, do not fit int32_t.
    StoreAt(data, index, static_cast<uint32_t>(TruncI64(value)));
    break;
  case EElementType::Int64:
    StoreAt(data, index, TruncI64(value));
    break;
  case EElementType::UInt64:
    StoreAt(data, index, ToUInt64Element(value));
    break;
  case EElementType::Flt32:
    StoreAt(data, index, static_cast<float>(value));
    break;
  case EElementType::Flt64:
    StoreAt(data, index, value);
    break;
  default:
    break; // colour codes and none are not written
  }
}

bool CTypedBuffer::Allocate(EElementType type, uint32_t count)
{
  if (ElementCode(type) > kLastStorageCode)
    return false;
  // Emptied before the allocation so that an exception there leaves no stale type or count, and so
  // that the old block is freed before the new one is requested.
  m_data.reset();
  m_type = EElementType::none;
  m_count = 0;
  // At most (2^32 - 1) x 8 bytes: the product is taken in 64 bits.
  m_data = std::make_unique_for_overwrite<std::byte[]>(size_t{count} * size_t(GetElementSize(type)));
  m_type = type;
  m_count = count;
  return true;
}

std::shared_ptr<ITypedBuffer> CreateTypedBuffer(EElementType type, uint32_t count)
{
  // Checked here as well so that a refused type gives null instead of an empty buffer; Allocate
  // then cannot answer false, and its result is ignored.
  if (ElementCode(type) > kLastStorageCode)
    return nullptr;
  auto buffer = std::make_shared<CTypedBuffer>();
  buffer->Allocate(type, count);
  return buffer;
}

} // namespace qor

CPInvokeTypedBuffer::CPInvokeTypedBuffer(TypedBufferAllocateCallback allocate, TypedBufferReleaseCallback release)
    : m_allocate(allocate), m_release(release)
{
}

CPInvokeTypedBuffer::~CPInvokeTypedBuffer()
{
  Release();
}

bool CPInvokeTypedBuffer::Allocate(qor::EElementType type, uint32_t count)
{
  Release();
  if (m_allocate == nullptr)
    return false;
  if (m_allocate(type, count, &m_data, &m_context)) {
    m_type = type;
    m_count = count;
    return true;
  }
  // Whatever the refusing callback stored is not ours to release.
  m_data = nullptr;
  m_context = 0;
  m_type = qor::EElementType::none;
  m_count = 0;
  return false;
}

void CPInvokeTypedBuffer::Release()
{
  // A non-null m_data marks storage to give back; clearing it below keeps a second call, or the
  // destructor, from running the callback again.
  if (m_data != nullptr && m_release != nullptr)
    m_release(m_data, m_context);
  m_type = qor::EElementType::none;
  m_data = nullptr;
  m_context = 0;
  m_count = 0;
}

namespace {

qor::ITypedBuffer* HeldBuffer(TypedBufferHandle handle)
{
  return handle != nullptr ? handle->get() : nullptr;
}

} // namespace

extern "C" {

TypedBufferHandle TypedBuffer_Create(qor::EElementType type, uint32_t count, TypedBufferAllocateCallback allocate,
                                     TypedBufferReleaseCallback release)
{
  // No exception may cross into the host.
  try {
    // Both heap allocations come before the host's callback, so running out of memory for them
    // happens before the host has handed over any storage.
    auto buffer = std::make_shared<CPInvokeTypedBuffer>(allocate, release);
    auto handle = std::make_unique<std::shared_ptr<qor::ITypedBuffer>>();
    if (buffer->Allocate(type, count))
      *handle = std::move(buffer);
    return handle.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void TypedBuffer_Destroy(TypedBufferHandle handle)
{
  delete handle;
}

qor::EElementType TypedBuffer_GetType(TypedBufferHandle handle)
{
  const auto* buffer = HeldBuffer(handle);
  return buffer != nullptr ? buffer->GetType() : qor::EElementType::none;
}

void* TypedBuffer_GetData(TypedBufferHandle handle)
{
  const auto* buffer = HeldBuffer(handle);
  return buffer != nullptr ? buffer->GetData() : nullptr;
}

uint32_t TypedBuffer_GetCount(TypedBufferHandle handle)
{
  const auto* buffer = HeldBuffer(handle);
  return buffer != nullptr ? buffer->GetCount() : 0;
}

uint64_t TypedBuffer_GetByteSize(TypedBufferHandle handle)
{
  const auto* buffer = HeldBuffer(handle);
  return buffer != nullptr ? buffer->GetByteSize() : 0;
}

double TypedBuffer_GetValue(TypedBufferHandle handle, uint32_t index)
{
  const auto* buffer = HeldBuffer(handle);
  return buffer != nullptr ? buffer->GetValue(index) : 0.0;
}

void TypedBuffer_SetValue(TypedBufferHandle handle, uint32_t index, double value)
{
  if (auto* buffer = HeldBuffer(handle))
    buffer->SetValue(index, value);
}

uint64_t TypedBuffer_GetContext(TypedBufferHandle handle)
{
  // dynamic_cast turns null into null, so an empty handle and a buffer of another class both end
  // in 0.
  const auto* buffer = dynamic_cast<const CPInvokeTypedBuffer*>(HeldBuffer(handle));
  return buffer != nullptr ? buffer->GetContext() : 0;
}

} // extern "C"
