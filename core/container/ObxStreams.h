#pragma once

// The CRC and the scrambling of the program's container files ("OBX_").
//
// FORMAT CONSTANTS. The container CRC polynomial, the shuffle seed and the
// position offset below are part of the stored format: every container ever
// written depends on them, and one written with other values cannot be read.
// They must never change. ObxStreamsTest pins them with golden bytes.
//
// The scrambling is obfuscation with constants that anyone can read here, and
// the CRC covers only the directory and the first 4096 bytes of each entry:
// neither protects anything. Readers of contained files validate them like
// any untrusted input.

#include "core/io/BoundedFile.h"
#include "core/io/IFile.h"

#include <array>
#include <cstdint>
#include <memory>

namespace qor {

// Generator of the container CRC, in normal form (the Castagnoli polynomial;
// with the reflected algorithm the check value of "123456789" is 0xE3069283).
inline constexpr uint32_t kObxCrcPolynomial = 0x1EDC6F41;
// Seed of the xorshift128+ generator that shuffles the substitution table.
// Non-zero: an all-zero state would leave the table the identity.
inline constexpr uint64_t kObxShuffleSeedA = 0x6A09E667F3BCC908ull;
inline constexpr uint64_t kObxShuffleSeedB = 0xBB67AE8584CAA73Bull;
// Added to the low eight bits of a byte's position before substitution.
inline constexpr uint8_t kObxPositionOffset = 0x5B;

// The low `bitCount` bits of value in reverse order.
constexpr uint32_t ObxReflectBits(uint32_t value, int bitCount)
{
  return ReflectBits(value, bitCount);
}

inline constexpr std::array<uint32_t, 256> kObxCrcTable = BuildReflectedCrcTable(kObxCrcPolynomial);

constexpr uint32_t ObxCrcInit()
{
  return 0xFFFFFFFFu;
}
// The register after the bytes.
uint32_t ObxCrcUpdate(const void* data, uint32_t length, uint32_t crc);
constexpr uint32_t ObxCrcFinish(uint32_t crc)
{
  return crc ^ 0xFFFFFFFFu;
}
// The container table is fixed data: true when it belongs to the polynomial
// asked for; any other polynomial is refused with false and changes nothing.
bool ObxCrcBuildTable(uint32_t polynomial);

// The substitution of the scrambling: the identity shuffled by xorshift128+
// (shift triple 23, 17, 26) from the seed, swapping entry i with entry
// i + r mod (256 - i) for i = 0..255.
struct SObxSubstitution
{
  std::array<uint8_t, 256> Forward{};
  std::array<uint8_t, 256> Inverse{};
};

constexpr SObxSubstitution BuildObxSubstitution(uint64_t seedA, uint64_t seedB)
{
  SObxSubstitution table;
  for (int v = 0; v < 256; ++v)
    table.Forward[v] = static_cast<uint8_t>(v);
  uint64_t a = seedA;
  uint64_t b = seedB;
  for (uint64_t i = 0; i < 256; ++i) {
    const uint64_t t = a ^ (a << 23);
    const uint64_t oldB = b;
    a = oldB;
    b = t ^ oldB ^ (t >> 17) ^ (oldB >> 26);
    const uint64_t r = b + oldB;
    const uint64_t j = i + r % (256 - i);
    const uint8_t swap = table.Forward[i];
    table.Forward[i] = table.Forward[j];
    table.Forward[j] = swap;
  }
  for (int v = 0; v < 256; ++v)
    table.Inverse[table.Forward[v]] = static_cast<uint8_t>(v);
  return table;
}

inline constexpr SObxSubstitution kObxSubstitution = BuildObxSubstitution(kObxShuffleSeedA, kObxShuffleSeedB);

// The stored form of the plain byte v at the absolute position.
constexpr uint8_t ObxScrambleByte(uint8_t v, int64_t position)
{
  return kObxSubstitution.Forward[(v + static_cast<uint64_t>(position) + kObxPositionOffset) & 0xFFu];
}
// The plain form of the stored byte at the absolute position.
constexpr uint8_t ObxDescrambleByte(uint8_t stored, int64_t position)
{
  return static_cast<uint8_t>(
      (kObxSubstitution.Inverse[stored] - static_cast<uint64_t>(position) - kObxPositionOffset) & 0xFFu);
}

// A write-only sink that runs every byte through the container CRC and counts
// them. Nothing it refuses is logged.
class CCalcCrcObxFile : public IFile
{
public:
  CCalcCrcObxFile() = default;

  // The finished CRC; the register is not changed.
  uint32_t GetCrc() const { return ObxCrcFinish(m_crc); }

  uint32_t Write(const void* data, uint32_t count) override;
  uint32_t Read(void*, uint32_t) override { return 0; }
  uint64_t GetSize() const override { return m_count; }
  int64_t Tell() const override { return static_cast<int64_t>(m_count); }
  int64_t Seek(int64_t, int) override { return static_cast<int64_t>(m_count); }
  bool SetSize(uint64_t) override { return false; }
  void Flush() override {}
  void Close() override {}
  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }

private:
  uint32_t m_crc = ObxCrcInit();
  uint64_t m_count = 0;
};

// A filter over another stream: bytes whose absolute position lies in
// [RangeStart, RangeEnd) are scrambled on the way in and descrambled on the
// way out; all others pass unchanged. The range may be changed at any time
// and applies to every later transfer; an end not above the start scrambles
// nothing. One position is kept for all users: callers take turns.
//
// Recordings are played frame after frame, each frame's pixels one large
// read at a steady distance from the last. Over a stream that reads at
// offsets, two large reads of one size in a row foresee the next, at the
// same distance: where that measures faster than reading it when asked, it
// is read and made plain on the pool while the caller works on the frame it
// has, and the read that asks for exactly those bytes takes them from
// memory (waiting for a read-ahead under way, never for one not yet started,
// which it cancels). Any other
// read goes to the stream as before; every write, size change, Close and
// Reopen drops the read-ahead first, and one made under another range is
// not taken. The bytes, positions and results are those of the plain read.
class CScrambleObxFile : public IFile
{
public:
  // The size of the parts writes are split into.
  static constexpr uint32_t kWriteBufferSize = 4096;

  // Takes over the stream; the position starts at the stream's own.
  CScrambleObxFile(std::unique_ptr<IFile> file, int64_t rangeStart, int64_t rangeEnd);
  ~CScrambleObxFile() override;

  int64_t RangeStart = 0;
  int64_t RangeEnd = 0;

  // Writes in parts of at most kWriteBufferSize bytes through a copy (the
  // caller's bytes stay unchanged); stops at the first part that falls short.
  uint32_t Write(const void* data, uint32_t count) override;
  uint32_t Read(void* data, uint32_t count) override;
  uint64_t GetSize() const override;
  int64_t Tell() const override { return m_position; }
  int64_t Seek(int64_t offset, int origin) override;
  bool SetSize(uint64_t size) override;
  void Flush() override;
  // Destroys the underlying stream; every later operation fails.
  void Close() override;
  bool CanRead() const override;
  bool CanWrite() const override;
  // Re-opens the underlying stream (the container file itself).
  bool Reopen(uint32_t openFlags) override;

  // Reads of at least this size may be read ahead, up to the largest.
  static constexpr uint32_t kReadAheadMinimum = 1u << 16;
  static constexpr uint32_t kReadAheadMaximum = 1u << 27;
  // Large reads taken from a read-ahead so far (tests).
  uint64_t GetReadAheadHits() const { return m_readAheadHits; }

private:
  struct SReadAhead;

  bool InRange(int64_t position) const { return position >= RangeStart && position < RangeEnd; }
  // The read from the stream, made plain.
  uint32_t ReadThrough(void* data, uint32_t count);
  // True when the read-ahead held exactly [start, start + count) and gave it.
  bool TakeReadAhead(int64_t start, void* data, uint32_t count);
  // After a large read: the next one read ahead when the reads keep a step.
  void PlanReadAhead(int64_t start, uint32_t count);
  // Waits for a read-ahead under way and cancels one not started.
  void SettleReadAhead();
  void DropReadAhead();

  std::unique_ptr<IFile> m_file;
  int64_t m_position = 0;
  std::unique_ptr<uint8_t[]> m_writeBuffer;
  std::shared_ptr<SReadAhead> m_readAhead;
  int64_t m_lastLargeStart = -1;
  uint32_t m_lastLargeCount = 0;
  // The next large read foreseen, and whether it was read ahead.
  int64_t m_foreseenStart = -1;
  bool m_foreseenAhead = false;
  uint64_t m_readAheadHits = 0;
};

} // namespace qor
