#pragma once

// Typed buffers: blocks of elements of one element type, handed around as
// shared pointers. CTypedBuffer owns its storage; CPInvokeTypedBuffer holds
// storage that an embedding host allocates and releases through callbacks,
// and the TypedBuffer_* functions let such a host create and use them.

#include "core/pixels/ElementType.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qor {

class ITypedBuffer
{
public:
  virtual ~ITypedBuffer() = default;

  virtual EElementType GetType() const = 0;
  // The first element; null when the buffer holds no memory.
  virtual void* GetData() const = 0;
  virtual uint32_t GetCount() const = 0;

  // Element size x count. 64-bit: a buffer of up to 2^32 - 1 elements of
  // 8 bytes exceeds 4 GiB.
  uint64_t GetByteSize() const;
  TypedArrayView GetArrayView() const;
  // One plane of width x height elements over the buffer's data. The count is
  // not compared with width x height: callers with sizes from a file check
  // them against GetCount() first.
  TypedImageView GetImageView(uint64_t width, uint64_t height) const;

  // Element index as a double: exact for the integers up to 32 bits and for
  // Flt32, nearest for the 64-bit integers (UInt64 by its unsigned value);
  // RGB24 and RGBA32 give the mean of their three colour bytes; RGB48, RGBA64,
  // other codes and a buffer without storage give 0.0. The index is not
  // checked: the caller keeps it below GetCount().
  double GetValue(uint32_t index) const;
  // Stores value into element index of a numeric buffer (codes 0-9) by the
  // truncating rules of the element type; colour buffers and buffers without
  // storage are left alone. The index is not checked.
  void SetValue(uint32_t index, double value);

  // The data as an array of T, which the caller chooses to match GetType();
  // the type is not checked.
  template <class T>
  requires kIsNumericElement<T> T* GetDataAs() const { return static_cast<T*>(GetData()); }
};

// The owning buffer. Either empty (type none, no storage, count 0) or of a
// type 0-13 with uninitialised storage for count elements.
class CTypedBuffer final : public ITypedBuffer
{
public:
  CTypedBuffer() = default;
  ~CTypedBuffer() override = default;
  CTypedBuffer(const CTypedBuffer&) = delete;
  CTypedBuffer& operator=(const CTypedBuffer&) = delete;

  // A type code above 13 (as unsigned) answers false and changes nothing.
  // Otherwise releases the current storage, allocates count elements (not
  // zeroed) and answers true. Out of memory propagates std::bad_alloc and
  // leaves the buffer empty.
  bool Allocate(EElementType type, uint32_t count);

  EElementType GetType() const override { return m_type; }
  void* GetData() const override { return m_data.get(); }
  uint32_t GetCount() const override { return m_count; }

private:
  EElementType m_type = EElementType::none;
  std::unique_ptr<std::byte[]> m_data;
  uint32_t m_count = 0;
};

// An allocated CTypedBuffer of count elements, or null for a type code above
// 13 (as unsigned), none included. Out of memory propagates std::bad_alloc.
std::shared_ptr<ITypedBuffer> CreateTypedBuffer(EElementType type, uint32_t count);

} // namespace qor

// Callbacks of an embedding host. The allocate callback receives the type code
// unchanged from Allocate; it stores the storage address and an opaque context
// through the two pointers and answers true, or answers false.
using TypedBufferAllocateCallback = bool (*)(qor::EElementType type, uint32_t count, void** data, uint64_t* context);
using TypedBufferReleaseCallback = void (*)(void* data, uint64_t context);

// A buffer whose storage belongs to the host. The release callback runs
// exactly once per successful allocation: at the next Allocate, at Release or
// at destruction, whichever comes first.
class CPInvokeTypedBuffer final : public qor::ITypedBuffer
{
public:
  CPInvokeTypedBuffer(TypedBufferAllocateCallback allocate, TypedBufferReleaseCallback release);
  ~CPInvokeTypedBuffer() override;
  CPInvokeTypedBuffer(const CPInvokeTypedBuffer&) = delete;
  CPInvokeTypedBuffer& operator=(const CPInvokeTypedBuffer&) = delete;

  // Releases the current storage, then asks the host for count elements of
  // type. On refusal (or without an allocate callback) the buffer is left
  // empty, whatever the callback stored, and the answer is false.
  bool Allocate(qor::EElementType type, uint32_t count);
  void Release();
  uint64_t GetContext() const { return m_context; }

  qor::EElementType GetType() const override { return m_type; }
  void* GetData() const override { return m_data; }
  uint32_t GetCount() const override { return m_count; }

private:
  qor::EElementType m_type = qor::EElementType::none;
  void* m_data = nullptr;
  uint32_t m_count = 0;
  uint64_t m_context = 0;
  const TypedBufferAllocateCallback m_allocate;
  const TypedBufferReleaseCallback m_release;
};

// A host's handle: a heap-held shared pointer to the buffer. A host that
// adopts a handle copies the shared pointer and frees the handle.
using TypedBufferHandle = std::shared_ptr<qor::ITypedBuffer>*;

extern "C" {

// Creates a host-allocated buffer and asks the host's allocate callback for
// its storage. A refused allocation still gives a handle, one that holds no
// buffer; only out of memory for the handle itself gives null.
TypedBufferHandle TypedBuffer_Create(qor::EElementType type, uint32_t count, TypedBufferAllocateCallback allocate,
                                     TypedBufferReleaseCallback release);
// Drops the handle's reference (releasing the buffer if it was the last) and
// frees the handle. A null handle is ignored.
void TypedBuffer_Destroy(TypedBufferHandle handle);

// The buffer operations on a handle. A null handle, or one that holds no
// buffer, answers none, null, 0, 0.0 or does nothing.
qor::EElementType TypedBuffer_GetType(TypedBufferHandle handle);
void* TypedBuffer_GetData(TypedBufferHandle handle);
uint32_t TypedBuffer_GetCount(TypedBufferHandle handle);
uint64_t TypedBuffer_GetByteSize(TypedBufferHandle handle);
double TypedBuffer_GetValue(TypedBufferHandle handle, uint32_t index);
void TypedBuffer_SetValue(TypedBufferHandle handle, uint32_t index, double value);
// The context of a host-allocated buffer, else 0.
uint64_t TypedBuffer_GetContext(TypedBufferHandle handle);

} // extern "C"
