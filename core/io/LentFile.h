#pragma once

#include "core/io/IFile.h"

#include <cstdint>

namespace qor {

// A caller's open stream lent to an object that takes ownership of its
// streams: every operation goes to the caller's stream, and closing the loan
// leaves that stream open. The stream must outlive the loan.
class CLentFile final : public IFile
{
public:
  explicit CLentFile(IFile& target) : m_target(target) { SwapBytes = target.SwapBytes; }

  uint32_t Write(const void* data, uint32_t count) override { return m_target.Write(data, count); }
  uint32_t Read(void* data, uint32_t count) override { return m_target.Read(data, count); }
  uint64_t GetSize() const override { return m_target.GetSize(); }
  int64_t Tell() const override { return m_target.Tell(); }
  int64_t Seek(int64_t offset, int origin) override { return m_target.Seek(offset, origin); }
  bool SetSize(uint64_t size) override { return m_target.SetSize(size); }
  void Flush() override { m_target.Flush(); }
  // The stream stays the caller's.
  void Close() override {}
  bool CanRead() const override { return m_target.CanRead(); }
  bool CanWrite() const override { return m_target.CanWrite(); }

private:
  IFile& m_target;
};

} // namespace qor
