/*
 * Sizes picture buffers and lends them out as QImages from a fixed set. A buffer goes from Acquire
 * to Wrap, whose QImage hands it to ReturnImageBuffer when done, and that puts it back on the free
 * list through Return. One mutex guards the free list and both flags. The pool deletes itself, in
 * Release or in the last Return, so it has to be made with new.
 */
#include "qorir/worker/ImageBufferPool.h"

#include <atomic>
#include <cstdlib>
#include <limits>

namespace qor::ir {

namespace {
std::atomic<int> g_livePools{0};
} // namespace

void FreeImageView(TypedImageView& view)
{
  std::free(view.data);
  view = TypedImageView{};
}

bool ReallocateImageView(TypedImageView& view, EElementType type, uint64_t width, uint64_t height, int64_t stride)
{
  // A failed call empties the view, and storage it held before is gone too.
  const uint64_t elementSize = GetElementSize(type);
  constexpr uint64_t kLimit = uint64_t(1) << 34;
  // Dividing the limit keeps the products below from wrapping. With 4-byte elements the widest row
  // is 2^34 / 4 = 2^32 elements.
  if (width > kLimit || height > kLimit || (elementSize != 0 && width > kLimit / elementSize)) {
    FreeImageView(view);
    return false;
  }
  // Any negative stride means packed rows, while zero is taken literally. For 5 elements of 2
  // bytes, -1 gives 10, 16 is kept as padding, and 8 is refused by the next check.
  const uint64_t rowBytes = stride < 0 ? width * elementSize : uint64_t(stride);
  if (rowBytes < width * elementSize || (height != 0 && rowBytes > kLimit / height)) {
    FreeImageView(view);
    return false;
  }
  const uint64_t bytes = rowBytes * height;
  if (view.type == type && view.width == width && view.height == height && view.planes == 1 &&
      view.stride == rowBytes && view.byteSize == bytes && (view.data != nullptr || bytes == 0))
    return true;
  FreeImageView(view);
  view.type = type;
  view.width = width;
  view.height = height;
  view.planes = 1;
  view.stride = rowBytes;
  view.byteSize = bytes;
  // An empty picture succeeds with its width and height recorded but a null data pointer, so
  // callers must not take true as proof of storage.
  if (width == 0 || height == 0 || bytes == 0) {
    view.byteSize = 0;
    return true;
  }
  view.data = std::malloc(bytes);
  if (view.data == nullptr) {
    view = TypedImageView{};
    return false;
  }
  return true;
}

CImageBufferPool::CImageBufferPool(std::size_t count) : m_total(count)
{
  for (std::size_t i = 0; i < count; ++i)
    m_free.push_back(new SPooledImage{TypedImageView{}, this});
  ++g_livePools;
}

CImageBufferPool::~CImageBufferPool()
{
  // Frees just the buffers on the free list, so the destructor may run only once every buffer is
  // home; Release and Return both check that first.
  for (SPooledImage* buffer : m_free) {
    FreeImageView(buffer->view);
    delete buffer;
  }
  --g_livePools;
}

int CImageBufferPool::GetLiveCount()
{
  return g_livePools.load();
}

SPooledImage* CImageBufferPool::Acquire(std::chrono::milliseconds timeout, EAcquire* result)
{
  std::unique_lock lock(m_mutex);
  if (m_free.empty() && !m_aborted)
    m_waits.fetch_add(1, std::memory_order_relaxed);
  const bool ready = m_wake.wait_for(lock, timeout, [this] { return m_aborted || !m_free.empty(); });
  // An abort wins even when a buffer is free.
  if (m_aborted || !ready) {
    if (result)
      *result = m_aborted ? EAcquire::Aborted : EAcquire::TimedOut;
    return nullptr;
  }
  SPooledImage* buffer = m_free.back();
  m_free.pop_back();
  if (result)
    *result = EAcquire::Ok;
  return buffer;
}

void CImageBufferPool::Abort()
{
  {
    std::lock_guard lock(m_mutex);
    // Set under the mutex, so a waiter that has just tested the flag cannot fall asleep after
    // missing the change.
    m_aborted = true;
  }
  m_wake.notify_all();
}

bool CImageBufferPool::IsAborted() const
{
  std::lock_guard lock(m_mutex);
  return m_aborted;
}

std::size_t CImageBufferPool::GetFreeCount() const
{
  std::lock_guard lock(m_mutex);
  return m_free.size();
}

void CImageBufferPool::Release()
{
  std::unique_lock lock(m_mutex);
  m_aborted = true;
  if (m_free.size() == m_total) {
    // The mutex is a member, so it must be unlocked before the pool goes; nothing may touch a
    // member after the delete.
    lock.unlock();
    delete this;
    return;
  }
  m_orphaned = true;
}

void CImageBufferPool::Return(SPooledImage* buffer)
{
  std::unique_lock lock(m_mutex);
  const bool wasEmpty = m_free.empty();
  m_free.push_back(buffer);
  // The count is compared under the lock, so just one return can be the last. In a pool of 3
  // orphaned with two buffers out, the first return makes 2 and the second makes 3 and deletes the
  // pool.
  if (m_orphaned && m_free.size() == m_total) {
    lock.unlock();
    delete this;
    return;
  }
  lock.unlock();
  if (wasEmpty)
    m_wake.notify_one();
}

void ReturnImageBuffer(void* buffer)
{
  auto* pooled = static_cast<SPooledImage*>(buffer);
  if (pooled != nullptr && pooled->pool != nullptr)
    pooled->pool->Return(pooled);
}

QImage CImageBufferPool::Wrap(SPooledImage* buffer, QImage::Format format)
{
  const TypedImageView& view = buffer->view;
  // QImage takes int sizes, so larger values would be cut short by the casts below. The buffer
  // goes back to the pool here; after Wrap the caller no longer owns it, whatever the result.
  if (view.stride > uint64_t(std::numeric_limits<qsizetype>::max()) || view.width > uint64_t(INT32_MAX) ||
      view.height > uint64_t(INT32_MAX)) {
    ReturnImageBuffer(buffer);
    return QImage();
  }
  QImage image(static_cast<uchar*>(view.data), int(view.width), int(view.height), qsizetype(view.stride), format,
               &ReturnImageBuffer, buffer);
  // A QImage that refused its arguments, such as a zero width, does not call the cleanup function,
  // so without this the buffer would never come home.
  if (image.isNull())
    ReturnImageBuffer(buffer);
  return image;
}

} // namespace qor::ir
