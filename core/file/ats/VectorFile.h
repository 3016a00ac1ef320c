#pragma once

#include "core/io/IFile.h"

#include <cstdint>
#include <vector>

namespace qor::file {

// A stream over a byte vector that belongs to its creator (who keeps it
// alive longer than the stream): what is written through the stream lands in
// the vector. Size and position never pass 1 GiB; a write at the limit is
// cut there. Seeks are clamped to [0, 1 GiB]; an unknown origin keeps the
// position.
class CVectorFile : public IFile
{
public:
  static constexpr uint64_t kMaxSize = 0x40000000;

  explicit CVectorFile(std::vector<uint8_t>& bytes) : m_bytes(&bytes) {}

  uint32_t Write(const void* data, uint32_t count) override;
  uint32_t Read(void* data, uint32_t count) override;
  uint64_t GetSize() const override { return m_bytes->size(); }
  int64_t Tell() const override { return m_position; }
  int64_t Seek(int64_t offset, int origin) override;
  // False above 1 GiB; the position stays.
  bool SetSize(uint64_t size) override;
  void Flush() override {}
  void Close() override {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return true; }

private:
  std::vector<uint8_t>* m_bytes;
  int64_t m_position = 0;
};

} // namespace qor::file
