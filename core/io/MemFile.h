#pragma once

#include "core/io/IFile.h"

#include <cstdint>

namespace qor {

// A stream whose bytes live in one contiguous heap buffer of at most 1 GiB.
//
// The buffer is either owned (the file grows it, frees it and reports itself
// writable) or borrowed through Attach without ownership (read in place, left
// to its owner; CanWrite is false, but writes still change the bytes in
// place). A growable file extends on writes past the end; one that is not
// growable only overwrites what is there.
class CMemFile : public IFile
{
public:
  // Neither the size nor the position ever passes 1 GiB.
  static constexpr uint64_t kMaxSize = 0x40000000;

  CMemFile() = default;
  // The copy owns a buffer of the same capacity holding the same bytes.
  CMemFile(const CMemFile& other);
  CMemFile& operator=(const CMemFile&) = delete;
  ~CMemFile() override;

  // Adopts `length` bytes at `data`; the current buffer is freed when owned.
  // With ownership taken, the bytes must come from new uint8_t[]. The position
  // and the growable flag are kept.
  void Attach(void* data, uint64_t length, bool takeOwnership);
  // Hands the buffer to the caller (who owns it when the file did); the file
  // is left empty.
  uint8_t* Detach();
  // Frees the buffer (when owned) and empties the file; the position is kept.
  void FreeBuffer();
  void SetGrowable(bool growable) { m_growable = growable; }
  // The bytes in place; GetSize tells how many are valid.
  uint8_t* GetData() { return m_buffer; }
  const uint8_t* GetData() const { return m_buffer; }

  uint32_t Write(const void* data, uint32_t count) override;
  uint32_t Read(void* data, uint32_t count) override;
  uint64_t GetSize() const override { return m_size; }
  int64_t Tell() const override { return static_cast<int64_t>(m_position); }
  // Origins other than SeekBegin, SeekCurrent and SeekEnd keep the position.
  // The result is clamped to [0, kMaxSize].
  int64_t Seek(int64_t offset, int origin) override;
  // Refuses sizes above kMaxSize; bytes added by extending read as zero.
  bool SetSize(uint64_t size) override;
  void Flush() override {}
  void Close() override {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return m_ownsBuffer; }

private:
  void ReleaseBuffer();

  uint64_t m_position = 0;
  bool m_growable = true;
  bool m_ownsBuffer = true;
  uint8_t* m_buffer = nullptr;
  uint64_t m_size = 0;
  uint64_t m_capacity = 0;
};

} // namespace qor
