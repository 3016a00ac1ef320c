#pragma once

// A small pool of picture buffers lent out as QImages without copying. A
// pooled QImage gives its buffer back when its last copy is released, on
// whatever thread that happens; the owner (the worker thread) waits for a
// buffer while all of them are out, with a time limit and an abort flag so
// that a view that keeps its pictures can never hold the worker for good.
//
// The owner gives the pool up with Release: a pool whose buffers are all
// home is freed at once, otherwise it is orphaned and the last returning
// buffer frees it. The pool never points back to its owner.

#include "core/pixels/ElementType.h"

#include <QImage>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace qor::ir {

class CImageBufferPool;

// (Re)allocates an owning view: packed rows for stride -1. A view whose
// type, size, stride and byte size already match keeps its storage (not
// cleared); a zero width or height leaves it without storage. False when
// the size does not fit in memory.
bool ReallocateImageView(TypedImageView& view, EElementType type, uint64_t width, uint64_t height, int64_t stride);
// Frees the storage of an owning view and empties it.
void FreeImageView(TypedImageView& view);

struct SPooledImage
{
  TypedImageView view;
  CImageBufferPool* pool = nullptr;
};

// The cleanup function of every pooled QImage; the argument is the buffer.
void ReturnImageBuffer(void* buffer);

class CImageBufferPool
{
public:
  enum class EAcquire
  {
    Ok,
    TimedOut,
    Aborted,
  };

  explicit CImageBufferPool(std::size_t count);
  CImageBufferPool(const CImageBufferPool&) = delete;
  CImageBufferPool& operator=(const CImageBufferPool&) = delete;

  // Takes the buffer returned last, waiting while none is free. Null (with
  // the reason) when the wait outlasts the time-out or the pool is aborted.
  SPooledImage* Acquire(std::chrono::milliseconds timeout, EAcquire* result = nullptr);
  // Wakes the waiter and makes every later Acquire fail at once. Any thread.
  void Abort();
  bool IsAborted() const;
  // The owner's farewell; the pool must not be used by the owner afterwards.
  void Release();

  // A QImage over the buffer that gives it back when its last copy goes.
  static QImage Wrap(SPooledImage* buffer, QImage::Format format);

  std::size_t GetFreeCount() const;
  std::size_t GetTotal() const { return m_total; }
  // Acquires that found every buffer out and waited (any thread); counted
  // as the wait begins.
  uint64_t GetWaitCount() const { return m_waits.load(std::memory_order_relaxed); }

  // Live pools, for tests of orphaning.
  static int GetLiveCount();

private:
  ~CImageBufferPool();
  friend void ReturnImageBuffer(void* buffer);
  void Return(SPooledImage* buffer);

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<SPooledImage*> m_free;
  std::size_t m_total = 0;
  bool m_orphaned = false;
  bool m_aborted = false;
  std::atomic<uint64_t> m_waits{0};
};

} // namespace qor::ir
