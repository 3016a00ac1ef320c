#pragma once

// A window of another stream, the CRC-32 sink and the CRC-32 functions.
//
// CRC-32 here is the checksum of ISO-HDLC, zlib and Ethernet: polynomial
// 0x04C11DB7 (reflected 0xEDB88320), register starting at 0xFFFFFFFF, input
// and output reflected, final XOR 0xFFFFFFFF. Its table is fixed data built
// at compile time, so concurrent users never see it change.

#include "core/io/IFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace qor {

class IFileSystem;

// The generator of the CRC-32 table, in normal form.
inline constexpr uint32_t kCrc32Polynomial = 0x04C11DB7;

// The low `bitCount` bits (1 to 32) of value in reverse order; the other bits are dropped.
constexpr uint32_t ReflectBits(uint32_t value, int bitCount)
{
  uint32_t result = 0;
  for (int i = 0; i < bitCount && i < 32; ++i) {
    result = (result << 1) | (value & 1u);
    value >>= 1;
  }
  return result;
}

// The table of the reflected table CRC for a generator in normal form: for
// each index, the bit-reversed index is the top byte of a 32-bit value that is
// shifted left eight times, XOR-ing the generator in whenever a set bit falls
// out; the result is stored bit-reversed.
constexpr std::array<uint32_t, 256> BuildReflectedCrcTable(uint32_t polynomial)
{
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t value = ReflectBits(i, 8) << 24;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 0x80000000u) ? (value << 1) ^ polynomial : value << 1;
    table[i] = ReflectBits(value, 32);
  }
  return table;
}

inline constexpr std::array<uint32_t, 256> kCrc32Table = BuildReflectedCrcTable(kCrc32Polynomial);

// The CRC-32 of the bytes.
uint32_t CalcCRC32(const void* data, uint32_t length);
// The register of an empty input (0xFFFFFFFF).
constexpr uint32_t InitCRC32()
{
  return 0xFFFFFFFFu;
}
// The register after the bytes, without the initial or the final step.
uint32_t UpdateCRC32(const void* data, uint32_t length, uint32_t crc);
constexpr uint32_t FinishCRC32(uint32_t crc)
{
  return crc ^ 0xFFFFFFFFu;
}
// The table is fixed: true when it belongs to the polynomial asked for
// (0x04C11DB7, the only one the program uses); anything else is refused with
// false and changes nothing, since rebuilding a shared table under running
// readers would corrupt their checksums.
bool SetCRC32Polynomial(uint32_t polynomial);

// The CRC-32 of everything from the stream's current position to its end
// (the stream is not rewound first). False (result 0) for a null stream.
bool CalcFileCRC32(uint32_t& crc, IFile* file);
// The same over a file opened for reading on the file system; false (result
// 0) when it cannot be opened.
bool CalcFileCRC32(uint32_t& crc, IFileSystem* fileSystem, const std::wstring& path);

// A fixed window [offset, offset + length) of a shared stream, seen as a
// stream of its own. Every transfer repositions the underlying stream first,
// so several windows can share one stream as long as they take turns.
class CBoundedFile : public IFile
{
public:
  // A window whose end would pass the largest int64 is cut there.
  CBoundedFile(std::shared_ptr<IFile> file, uint64_t offset, uint64_t length);
  ~CBoundedFile() override;

  uint64_t GetOffset() const { return m_offset; }

  // At most up to the window's end; 0 without an underlying stream or when it
  // cannot be positioned at the window's offset.
  uint32_t Write(const void* data, uint32_t count) override;
  uint32_t Read(void* data, uint32_t count) override;
  uint64_t GetSize() const override { return m_length; }
  int64_t Tell() const override { return m_position; }
  // Clamped to [0, length].
  int64_t Seek(int64_t offset, int origin) override;
  // A window has a fixed size.
  bool SetSize(uint64_t) override { return false; }
  void Flush() override;
  // The underlying stream belongs to others.
  void Close() override {}
  bool CanRead() const override;
  bool CanWrite() const override;

private:
  // Positions the underlying stream at the window position; false when it does not get there.
  bool PositionUnderlying();

  std::shared_ptr<IFile> m_file;
  uint64_t m_offset = 0;
  uint64_t m_end = 0;
  uint64_t m_length = 0;
  int64_t m_position = 0;
};

// A write-only sink that keeps the CRC-32 and the count of the bytes written
// to it, in constant memory.
class CCalcCRC32File : public IFile
{
public:
  CCalcCRC32File() = default;

  void Reset()
  {
    m_crc = InitCRC32();
    m_count = 0;
  }
  // The finished CRC; more bytes may follow.
  uint32_t GetCRC() const { return FinishCRC32(m_crc); }

  // Never fails.
  uint32_t Write(const void* data, uint32_t count) override;
  // Not supported: logs a notice and returns 0.
  uint32_t Read(void* data, uint32_t count) override;
  uint64_t GetSize() const override { return m_count; }
  int64_t Tell() const override { return static_cast<int64_t>(m_count); }
  // Not supported: logs a notice and returns the count.
  int64_t Seek(int64_t offset, int origin) override;
  // Not supported: logs a notice and returns false.
  bool SetSize(uint64_t size) override;
  void Flush() override {}
  void Close() override {}
  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }

private:
  uint32_t m_crc = InitCRC32();
  uint64_t m_count = 0;
};

} // namespace qor
