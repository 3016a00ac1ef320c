#pragma once

#include "core/base/Guid.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace qor {

// Progress of a copy: the number of bytes to transfer, the number transferred
// so far and the caller's context, passed through unchanged.
using ProgressCallback = void (*)(uint64_t total, uint64_t done, void* context);

// Byte reversal in place.
void SwapBytes2(void* data);
void SwapBytes4(void* data);
void SwapBytes8(void* data);
// Reverses `length` bytes; does nothing when length / 2 is 0 (also for negative lengths).
void ReverseBytes(void* data, int length);
// Reverses each of `count` consecutive elements of `elementSize` bytes.
void ReverseEachElement(void* data, int count, int elementSize);

// The types the scalar operations of IFile store: bool (one byte, 1 or 0),
// the 8/16/32/64-bit integers, float, double and the GUID record.
template <typename T>
inline constexpr bool IsStreamValue =
    std::is_same_v<T, bool> || std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t> || std::is_same_v<T, int16_t> ||
    std::is_same_v<T, uint16_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, SGuid>;

// The byte stream every format is read and written through.
//
// Implementations provide the raw virtual operations; everything else is
// built on them. The typed operations store multi-byte values little-endian;
// with SwapBytes set they store them big-endian. Raw Read and Write never
// look at the flag.
//
// Readers treat the bytes as hostile: lengths stored in the stream are
// checked against the bytes that remain before anything is allocated.
class IFile
{
public:
  enum ESeekOrigin
  {
    SeekBegin = 1,
    SeekCurrent = 2,
    SeekEnd = 3
  };

  // When set, every multi-byte value a typed operation reads or writes is
  // byte-reversed. Format readers set it after reading their byte-order mark.
  bool SwapBytes = false;

  IFile() = default;
  virtual ~IFile();

  // Writes at the current position and advances it; returns the number of
  // bytes written (0 on failure, fewer at a limit of the implementation).
  virtual uint32_t Write(const void* data, uint32_t count) = 0;
  // Reads at the current position and advances it; returns the number of
  // bytes read (0 at the end or on failure).
  virtual uint32_t Read(void* data, uint32_t count) = 0;
  virtual uint64_t GetSize() const = 0;
  virtual int64_t Tell() const = 0;
  // Moves the position (origin: ESeekOrigin) and returns the new one.
  virtual int64_t Seek(int64_t offset, int origin) = 0;
  // Truncates or extends; the position stays where it was.
  virtual bool SetSize(uint64_t size) = 0;
  virtual void Flush() = 0;
  virtual void Close() = 0;
  virtual bool CanRead() const = 0;
  virtual bool CanWrite() const = 0;
  // Re-opens the same underlying object with other open flags; not supported by default.
  virtual bool Reopen(uint32_t openFlags);
  // Reads at `offset` without moving the position, until count bytes, the
  // end or a failure (then `failed` is set); returns the bytes read. A
  // stream that answers true to ReadsAtOffsets() allows such a read on
  // another thread beside any of its other operations except Close, Reopen,
  // size changes and writes. Not supported by default (0, failed).
  virtual bool ReadsAtOffsets() const { return false; }
  virtual uint32_t ReadAt(int64_t offset, void* data, uint32_t count, bool& failed) const;

  // ---- Raw blocks ----

  // True when count is 0 or exactly count bytes were transferred.
  bool ReadBytes(void* data, uint32_t count);
  bool WriteBytes(const void* data, uint32_t count);
  // Reads count bytes into a buffer of count + 1 bytes and terminates them with
  // a zero byte (after the bytes that arrived); true when all count came.
  bool ReadChars(char* buffer, uint32_t count);
  // Writes the characters alone (no length, no terminator).
  bool WriteText(const std::string& text);
  bool WriteText(const char* text);
  // Writes count zero bytes; false at the first short write.
  bool WriteZeros(uint64_t count);
  // Blocks of any 64-bit size, handed to Read/Write in pieces of at most
  // 1 GiB; true when count is 0 or all count bytes were transferred, false at
  // the first short piece.
  bool ReadLargeBlock(void* data, uint64_t count);
  bool WriteLargeBlock(const void* data, uint64_t count);

  // ---- Scalars ----

  // Value form: reads sizeof(T) bytes and reports nothing. Bytes that did not
  // arrive read as zero; a GUID that did not arrive in full is all zero.
  template <typename T>
  T ReadValue();
  // Status form: false when fewer bytes arrived (the target then keeps the
  // partial, unreversed bytes).
  template <typename T>
  bool ReadValue(T& value);
  template <typename T>
  bool WriteValue(const T& value);
  // Skips one stored value; false when that would pass the end.
  template <typename T>
  bool SkipValue()
  {
    static_assert(IsStreamValue<T>, "not a stream value type");
    return Skip(sizeof(T));
  }

  // ---- Strings ----

  // Packed length prefix (1, 3 or 7 bytes), then the characters. The text
  // read ends at its first zero byte.
  bool ReadPackedString(std::string& text);
  std::string ReadPackedString();
  bool WritePackedString(const char* text);
  bool SkipPackedString();

  // uint32 length, then the characters.
  bool ReadString(std::string& text);
  std::string ReadString();
  // Reads into a char buffer of `capacity` bytes, terminated with a zero byte.
  bool ReadString(char* buffer, uint32_t capacity);
  bool WriteString(const std::string& text);
  bool WriteString(const char* text);
  bool SkipString();

  // Exactly `width` bytes, zero-padded; a longer text is cut at the width.
  bool ReadFixedString(std::string& text, uint32_t width);
  bool WriteFixedString(const char* text, uint32_t width);

  // One text line ending in LF into a buffer of `size` bytes. A CR ends the
  // text; the last line needs no LF. A line that does not fit (size - 1
  // characters at most) leaves the position unchanged and fails.
  bool ReadLine(char* buffer, uint32_t size);

  // One character in UTF-8 of up to six bytes (31-bit code points).
  bool ReadUtf8Char(uint32_t& codePoint);
  uint32_t ReadUtf8Char();
  bool WriteUtf8Char(uint32_t codePoint);

  // ---- Arrays ----

  // count x elementSize bytes in one block; under SwapBytes each element is
  // reversed. A block above 0xFFFFFFFF bytes is refused.
  bool ReadArray(void* data, uint32_t count, uint32_t elementSize);
  bool WriteArray(const void* data, uint32_t count, uint32_t elementSize);

  // ---- Positioning ----

  int64_t Rewind() { return Seek(0, SeekBegin); }
  int64_t SeekToEnd() { return Seek(0, SeekEnd); }
  int64_t SeekTo(int64_t position) { return Seek(position, SeekBegin); }
  // Moves count bytes forward; true when the new position is exactly
  // count bytes further on and does not pass the end.
  bool Skip(uint32_t count);
  int64_t GetRemaining() const { return static_cast<int64_t>(GetSize()) - Tell(); }
  void Clear()
  {
    SetSize(0);
    Rewind();
  }

  // ---- Editing in place ----

  // Moves the bytes from offset to the end up by count; the count bytes at the
  // offset keep their old content for the caller to overwrite. Refuses an
  // offset beyond the end. The position is left at the offset.
  bool InsertSpace(uint64_t offset, uint64_t count);
  // Removes count bytes at the offset (up to the end at most) and shortens the
  // stream. Refuses an offset beyond the end. The position is left at the offset.
  bool RemoveRange(uint64_t offset, uint64_t count);

  // ---- Copying ----

  // Copies the whole stream (from its beginning) to the target's current position.
  bool CopyTo(IFile* target, ProgressCallback progress = nullptr, void* context = nullptr);
  // Copies count bytes from the current position to the target's current position.
  bool CopyTo(IFile* target, ProgressCallback progress, void* context, uint64_t count);

protected:
  // A copy is a new stream: its byte order starts cleared.
  IFile(const IFile&) : SwapBytes(false) {}
  IFile& operator=(const IFile&) = delete;

private:
  bool ReadPackedLength(uint32_t& length);
  bool ReadGuidFields(SGuid& guid);
  bool WriteGuidFields(const SGuid& guid);

  template <typename T>
  void ReverseIfSwapped(T& value) const;
};

// ---- Template definitions ----

template <typename T>
void IFile::ReverseIfSwapped(T& value) const
{
  if (!SwapBytes)
    return;
  if constexpr (std::is_same_v<T, SGuid>) {
    SwapBytes4(&value.Data1);
    SwapBytes2(&value.Data2);
    SwapBytes2(&value.Data3);
  } else if constexpr (sizeof(T) == 2) {
    SwapBytes2(&value);
  } else if constexpr (sizeof(T) == 4) {
    SwapBytes4(&value);
  } else if constexpr (sizeof(T) == 8) {
    SwapBytes8(&value);
  }
}

template <typename T>
T IFile::ReadValue()
{
  static_assert(IsStreamValue<T>, "not a stream value type");
  if constexpr (std::is_same_v<T, bool>) {
    uint8_t byte = 0;
    Read(&byte, 1);
    return byte == 1;
  } else if constexpr (std::is_same_v<T, SGuid>) {
    SGuid guid{};
    if (Read(&guid, sizeof(guid)) != sizeof(guid))
      return SGuid{};
    ReverseIfSwapped(guid);
    return guid;
  } else {
    T value{};
    Read(&value, sizeof(T));
    ReverseIfSwapped(value);
    return value;
  }
}

template <typename T>
bool IFile::ReadValue(T& value)
{
  static_assert(IsStreamValue<T>, "not a stream value type");
  if constexpr (std::is_same_v<T, bool>) {
    // Read into a byte: any stored value other than 1 is false, and a bool
    // object must never hold another bit pattern.
    uint8_t byte = 0;
    if (Read(&byte, 1) != 1)
      return false;
    value = byte == 1;
    return true;
  } else if constexpr (std::is_same_v<T, SGuid>) {
    if (!ReadGuidFields(value))
      return false;
    ReverseIfSwapped(value);
    return true;
  } else {
    if (Read(&value, sizeof(T)) != sizeof(T))
      return false;
    ReverseIfSwapped(value);
    return true;
  }
}

template <typename T>
bool IFile::WriteValue(const T& value)
{
  static_assert(IsStreamValue<T>, "not a stream value type");
  if constexpr (std::is_same_v<T, bool>) {
    const uint8_t byte = value ? 1 : 0;
    return Write(&byte, 1) == 1;
  } else if constexpr (std::is_same_v<T, SGuid>) {
    SGuid guid = value;
    ReverseIfSwapped(guid);
    return WriteGuidFields(guid);
  } else {
    T copy = value;
    ReverseIfSwapped(copy);
    return Write(&copy, sizeof(T)) == sizeof(T);
  }
}

} // namespace qor
