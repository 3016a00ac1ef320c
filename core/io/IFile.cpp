/*
 * Builds typed values, strings, text lines, arrays, in-place edits and stream copies on the raw
 * virtual operations of a stream. The readers and writers share the one stream position, so calls
 * must follow the order of the fields in the data. Scalars and length prefixes go through
 * ReadValue and WriteValue, which obey SwapBytes; characters and raw blocks bypass it, and arrays
 * reverse their elements themselves. InsertSpace and RemoveRange seek to absolute offsets, and
 * both CopyTo forms end in one loop over a fixed buffer.
 */
#include "core/io/IFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace qor {

namespace {

// Zero fill comes from this block, so writing zeros allocates nothing.
alignas(64) const uint8_t kZeroBlock[512] = {};

// Piece size of stream-to-stream copies.
constexpr uint32_t kCopyBufferSize = 0x80000;

// The bytes between the position and the end; 0 when the position lies
// beyond the end or the stream cannot tell.
uint64_t RemainingBytes(const IFile& file)
{
  // The difference is signed: a position 5 bytes past the end gives -5 and counts as nothing left.
  // Cast straight to unsigned it would be huge and let almost any stored length pass.
  const int64_t remaining = file.GetRemaining();
  return remaining > 0 ? static_cast<uint64_t>(remaining) : 0;
}

// Work buffer of the in-place editing operations, chosen by the stream size.
uint32_t EditBufferSize(uint64_t streamSize)
{
  // The limits are 50, 25 and 10 MiB, tested from the largest down. They are exclusive: a stream
  // of exactly 50 MiB gets the 2 MiB buffer.
  if (streamSize > 0x3200000)
    return 5 * 1024 * 1024;
  if (streamSize > 0x1900000)
    return 2 * 1024 * 1024;
  if (streamSize > 0xA00000)
    return 1024 * 1024;
  return 512 * 1024;
}

// Seeks to an absolute position; true only when the stream is there.
bool SeekExact(IFile& file, uint64_t position)
{
  // A larger value would turn negative in the cast below.
  if (position > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;
  const auto target = static_cast<int64_t>(position);
  return file.Seek(target, IFile::SeekBegin) == target;
}

// Elements lie without gaps: two of size 4 turn 01 02 03 04 05 06 07 08 into 04 03 02 01 08 07 06
// 05.
void ReverseElements(uint8_t* data, uint64_t count, uint64_t elementSize)
{
  if (elementSize < 2)
    return;
  for (uint64_t i = 0; i < count; ++i, data += elementSize)
    std::reverse(data, data + elementSize);
}

} // namespace

// ---- Free byte-reversal functions ----

void SwapBytes2(void* data)
{
  // Byte access needs no alignment, so a field inside a packed record will do.
  auto* p = static_cast<uint8_t*>(data);
  std::swap(p[0], p[1]);
}

void SwapBytes4(void* data)
{
  auto* p = static_cast<uint8_t*>(data);
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

void SwapBytes8(void* data)
{
  auto* p = static_cast<uint8_t*>(data);
  std::swap(p[0], p[7]);
  std::swap(p[1], p[6]);
  std::swap(p[2], p[5]);
  std::swap(p[3], p[4]);
}

void ReverseBytes(void* data, int length)
{
  if (length / 2 <= 0)
    return;
  auto* p = static_cast<uint8_t*>(data);
  std::reverse(p, p + length);
}

void ReverseEachElement(void* data, int count, int elementSize)
{
  // The casts below need positive values; -1 would become an enormous count.
  if (count <= 0 || elementSize <= 0)
    return;
  ReverseElements(static_cast<uint8_t*>(data), static_cast<uint64_t>(count), static_cast<uint64_t>(elementSize));
}

// ---- Virtual defaults ----

IFile::~IFile() = default;

bool IFile::Reopen(uint32_t /*openFlags*/)
{
  return false;
}

// A caller has to test failed, because a returned 0 is also what a read at the end gives. An
// override goes together with ReadsAtOffsets, whose default of false tells callers not to come
// here.
uint32_t IFile::ReadAt(int64_t /*offset*/, void* /*data*/, uint32_t /*count*/, bool& failed) const
{
  failed = true;
  return 0;
}

// ---- Raw blocks ----

bool IFile::ReadBytes(void* data, uint32_t count)
{
  // A zero count succeeds without calling Read, so data may be null then.
  return count == 0 || Read(data, count) == count;
}

bool IFile::WriteBytes(const void* data, uint32_t count)
{
  return count == 0 || Write(data, count) == count;
}

bool IFile::ReadChars(char* buffer, uint32_t count)
{
  const uint32_t got = count == 0 ? 0 : Read(buffer, count);
  buffer[got] = '\0';
  return got == count;
}

// Read and Write take 32-bit counts; larger blocks go in pieces.
constexpr uint64_t kMaxBlockPiece = 0x40000000;

bool IFile::ReadLargeBlock(void* data, uint64_t count)
{
  auto* p = static_cast<uint8_t*>(data);
  while (count > 0) {
    // 2.5 GiB go as 1, 1 and 0.5 GiB; the minimum keeps the cast to 32 bits lossless.
    const auto piece = static_cast<uint32_t>(std::min(count, kMaxBlockPiece));
    // A failure leaves the position behind whatever was read so far; nothing is rolled back.
    if (Read(p, piece) != piece)
      return false;
    p += piece;
    count -= piece;
  }
  return true;
}

bool IFile::WriteLargeBlock(const void* data, uint64_t count)
{
  const auto* p = static_cast<const uint8_t*>(data);
  while (count > 0) {
    const auto piece = static_cast<uint32_t>(std::min(count, kMaxBlockPiece));
    if (Write(p, piece) != piece)
      return false;
    p += piece;
    count -= piece;
  }
  return true;
}

bool IFile::WriteText(const std::string& text)
{
  return WriteLargeBlock(text.data(), text.size());
}

bool IFile::WriteText(const char* text)
{
  // A null text counts as empty, not as a failure.
  return text == nullptr || WriteLargeBlock(text, std::strlen(text));
}

bool IFile::WriteZeros(uint64_t count)
{
  while (count > 0) {
    // 1300 zeros go out as 512, 512 and 276 bytes.
    const auto piece = static_cast<uint32_t>(std::min<uint64_t>(count, sizeof(kZeroBlock)));
    if (Write(kZeroBlock, piece) != piece)
      return false;
    count -= piece;
  }
  return true;
}

// ---- GUID fields ----

bool IFile::ReadGuidFields(SGuid& guid)
{
  // Reading by field fixes the stored order of 4, 2, 2 and 8 bytes, and the chain stops at the
  // first short one. ReadValue reverses the first three fields afterwards; Data4 is a byte
  // sequence and stays as stored.
  return Read(&guid.Data1, 4) == 4 && Read(&guid.Data2, 2) == 2 && Read(&guid.Data3, 2) == 2 &&
         Read(guid.Data4, 8) == 8;
}

bool IFile::WriteGuidFields(const SGuid& guid)
{
  return Write(&guid.Data1, 4) == 4 && Write(&guid.Data2, 2) == 2 && Write(&guid.Data3, 2) == 2 &&
         Write(guid.Data4, 8) == 8;
}

// ---- Packed strings ----

// Prefix: a length below 255 is one byte; else 0xFF and, for a length below
// 0xFFFF, a uint16; else 0xFF, a uint16 0xFFFF and the length as a uint32.
bool IFile::ReadPackedLength(uint32_t& length)
{
  uint8_t small = 0;
  if (!ReadValue(small))
    return false;
  // Without SwapBytes, C8 alone gives 200, while FF 2C 01 gives 300.
  if (small < 0xFF) {
    length = small;
    return true;
  }
  uint16_t medium = 0;
  if (!ReadValue(medium))
    return false;
  if (medium < 0xFFFF) {
    length = medium;
    return true;
  }
  return ReadValue(length);
}

// Must agree with the branches of WritePackedString: 254 gives 1, 255 gives 3 and 65535 gives 7.
// The size is derived from the value, so it holds for lengths stored in their shortest form.
static int64_t PackedPrefixSize(uint32_t length)
{
  return length < 0xFF ? 1 : length < 0xFFFF ? 3 : 7;
}

bool IFile::ReadPackedString(std::string& text)
{
  uint32_t length = 0;
  if (!ReadPackedLength(length))
    return false;
  // The length comes from the stream: never allocate more than can follow.
  if (length > RemainingBytes(*this)) {
    Seek(-PackedPrefixSize(length), SeekCurrent);
    return false;
  }
  std::string buffer(length, '\0');
  const uint32_t got = length == 0 ? 0 : Read(buffer.data(), length);
  // The text ends at its first zero byte.
  buffer.resize(std::strlen(buffer.c_str()));
  // The text is handed over after a short read too, so on false it may hold the characters that
  // did arrive.
  text = std::move(buffer);
  return got == length;
}

std::string IFile::ReadPackedString()
{
  std::string text;
  ReadPackedString(text);
  return text;
}

bool IFile::WritePackedString(const char* text)
{
  const size_t length = text == nullptr ? 0 : std::strlen(text);
  if (length > 0xFFFFFFFF)
    return false;
  // Both limits are exclusive because 0xFF and 0xFFFF announce the next longer form: 254 is stored
  // as FE, but 255 as FF FF 00.
  if (length < 0xFF) {
    if (!WriteValue(static_cast<uint8_t>(length)))
      return false;
  } else {
    if (!WriteValue(static_cast<uint8_t>(0xFF)))
      return false;
    if (length < 0xFFFF) {
      if (!WriteValue(static_cast<uint16_t>(length)))
        return false;
    } else {
      if (!WriteValue(static_cast<uint16_t>(0xFFFF)) || !WriteValue(static_cast<uint32_t>(length)))
        return false;
    }
  }
  return length == 0 || WriteLargeBlock(text, length);
}

bool IFile::SkipPackedString()
{
  uint32_t length = 0;
  if (!ReadPackedLength(length))
    return false;
  // Nothing is allocated here, so the length needs no check of its own; Skip fails when it leads
  // past the end.
  return Skip(length);
}

// ---- uint32-length strings ----

bool IFile::ReadString(std::string& text)
{
  uint32_t length = 0;
  if (!ReadValue(length))
    return false;
  // The length comes from the stream: never allocate more than can follow.
  if (length > RemainingBytes(*this)) {
    // Back over the length, so the position is again at the start of the record.
    Seek(-4, SeekCurrent);
    return false;
  }
  text.resize(length);
  const uint32_t got = length == 0 ? 0 : Read(text.data(), length);
  if (got != length) {
    // After 10 of 20 characters this seeks by -14: the characters and the 4-byte length.
    Seek(-(4 + static_cast<int64_t>(got)), SeekCurrent);
    return false;
  }
  return true;
}

std::string IFile::ReadString()
{
  std::string text;
  ReadString(text);
  return text;
}

bool IFile::ReadString(char* buffer, uint32_t capacity)
{
  uint32_t length = 0;
  if (!ReadValue(length))
    return false;
  // Room for the characters and the terminator.
  if (capacity == 0 || length > capacity - 1) {
    // A capacity of 16 takes a length of 15 but not 16. Capacity 0 is tested first, since capacity
    // - 1 would wrap to the largest uint32.
    Seek(-4, SeekCurrent);
    return false;
  }
  const uint32_t got = length == 0 ? 0 : Read(buffer, length);
  buffer[got] = '\0';
  if (got != length) {
    Seek(-(4 + static_cast<int64_t>(got)), SeekCurrent);
    return false;
  }
  return true;
}

// A null text is allowed only with length 0, where it is never touched.
static bool WriteLengthString(IFile& file, const char* text, size_t length)
{
  if (length > 0xFFFFFFFF)
    return false;
  const auto length32 = static_cast<uint32_t>(length);
  if (!file.WriteValue(length32))
    return false;
  if (length32 == 0)
    return true;
  const uint32_t written = file.Write(text, length32);
  if (written != length32) {
    // Step back to where the record began.
    file.Seek(-(4 + static_cast<int64_t>(written)), IFile::SeekCurrent);
    return false;
  }
  return true;
}

bool IFile::WriteString(const std::string& text)
{
  return WriteLengthString(*this, text.data(), text.size());
}

bool IFile::WriteString(const char* text)
{
  return WriteLengthString(*this, text, text == nullptr ? 0 : std::strlen(text));
}

bool IFile::SkipString()
{
  uint32_t length = 0;
  if (!ReadValue(length))
    return false;
  return Skip(length);
}

// ---- Fixed-width strings ----

bool IFile::ReadFixedString(std::string& text, uint32_t width)
{
  // The string keeps the full width, padding included: "ab" stored in width 8 comes back with size
  // 8.
  text.resize(width);
  if (width == 0)
    return true;
  if (Read(text.data(), width) == width)
    return true;
  text[0] = '\0';
  return false;
}

bool IFile::WriteFixedString(const char* text, uint32_t width)
{
  const size_t length = text == nullptr ? 0 : std::strlen(text);
  if (length > 0xFFFFFFFF)
    return false;
  // In width 4, "abcdef" is stored as abcd with no terminator, and "ab" as ab and two zero bytes.
  const auto count = static_cast<uint32_t>(std::min<size_t>(length, width));
  if (count > 0 && Write(text, count) != count)
    return false;
  return WriteZeros(width - count);
}

// ---- Lines ----

bool IFile::ReadLine(char* buffer, uint32_t size)
{
  if (size == 0)
    return false;
  // Fills the buffer in one read and afterwards seeks back over what lies behind the line, so the
  // stream must be able to seek backwards.
  const uint32_t got = Read(buffer, size);
  if (got == 0)
    return false;
  for (uint32_t i = 0; i < got; ++i) {
    // The scan goes on after a CR, because only the LF decides where the next line starts.
    if (buffer[i] == '\r') {
      buffer[i] = '\0';
    } else if (buffer[i] == '\n') {
      // With 16 bytes read and the LF at index 5, the seek is -10 and the next line starts at byte
      // 6.
      buffer[i] = '\0';
      // The next read starts just after the LF.
      Seek(-static_cast<int64_t>(got - i - 1), SeekCurrent);
      return true;
    }
  }
  // Fewer bytes than requested count as the end of the stream and leave room for the terminator.
  if (got < size) {
    // End of the stream: the last line needs no line end.
    buffer[got] = '\0';
    return true;
  }
  // The line does not fit: restore the position.
  Seek(-static_cast<int64_t>(got), SeekCurrent);
  return false;
}

// ---- UTF-8 characters ----

bool IFile::ReadUtf8Char(uint32_t& codePoint)
{
  uint8_t lead = 0;
  if (Read(&lead, 1) != 1)
    return false;
  if (lead < 0x80) {
    codePoint = lead;
    return true;
  }
  uint32_t following = 0;
  uint32_t value = 0;
  // The leading one bits give the length of the sequence, and the bits below them start the value.
  // E2 is 1110 0010: two bytes follow and the value starts as 2.
  if ((lead & 0xE0) == 0xC0) {
    following = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    following = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    following = 3;
    value = lead & 0x07;
  } else if ((lead & 0xFC) == 0xF8) {
    following = 4;
    value = lead & 0x03;
  } else if ((lead & 0xFE) == 0xFC) {
    following = 5;
    value = lead & 0x01;
  } else {
    return false; // a continuation byte, 0xFE or 0xFF
  }
  uint8_t continuation[5];
  if (Read(continuation, following) != following)
    return false;
  // Each byte appends six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
  for (uint32_t i = 0; i < following; ++i)
    value = (value << 6) | (continuation[i] & 0x3F);
  // Assigned only once the whole sequence has arrived, so a failure leaves the caller's value
  // alone.
  codePoint = value;
  return true;
}

uint32_t IFile::ReadUtf8Char()
{
  // A result of 0 means either a failure or a stored zero character; the bool form tells them
  // apart.
  uint32_t codePoint = 0;
  return ReadUtf8Char(codePoint) ? codePoint : 0;
}

bool IFile::WriteUtf8Char(uint32_t codePoint)
{
  uint8_t bytes[6];
  uint32_t count = 0;
  uint8_t lead = 0;
  if (codePoint <= 0x7F) {
    bytes[0] = static_cast<uint8_t>(codePoint);
    return Write(bytes, 1) == 1;
  }
  // The limits are the payloads of 2 to 5 bytes: 11, 16, 21 and 26 bits.
  if (codePoint <= 0x7FF) {
    count = 2;
    lead = 0xC0;
  } else if (codePoint <= 0xFFFF) {
    count = 3;
    lead = 0xE0;
  } else if (codePoint <= 0x1FFFFF) {
    count = 4;
    lead = 0xF0;
  } else if (codePoint <= 0x3FFFFFF) {
    count = 5;
    lead = 0xF8;
  } else {
    count = 6;
    lead = 0xFC; // payload is bit 30; bit 31 cannot be stored
  }
  uint32_t rest = codePoint;
  // Filled from the back, since the lowest six bits belong in the last byte: 0x20AC gives AC, then
  // 82, and leaves 2 for the lead byte.
  for (uint32_t i = count - 1; i > 0; --i) {
    bytes[i] = static_cast<uint8_t>(0x80 | (rest & 0x3F));
    rest >>= 6;
  }
  // The mask keeps the bits the lead byte has room for: a count of 3 gives 0x0F, and E0 with 2
  // becomes E2.
  bytes[0] = static_cast<uint8_t>(lead | (rest & (0x7Fu >> count)));
  return Write(bytes, count) == count;
}

// ---- Arrays ----

bool IFile::ReadArray(void* data, uint32_t count, uint32_t elementSize)
{
  // Multiplied in 64 bits: 0x10000 elements of 0x10000 bytes would wrap to 0 in 32 bits and pass
  // as an empty array.
  const uint64_t bytes = uint64_t{count} * elementSize;
  if (bytes > 0xFFFFFFFF)
    return false;
  if (bytes == 0)
    return true;
  if (Read(data, static_cast<uint32_t>(bytes)) != bytes)
    return false;
  if (SwapBytes)
    ReverseElements(static_cast<uint8_t*>(data), count, elementSize);
  return true;
}

bool IFile::WriteArray(const void* data, uint32_t count, uint32_t elementSize)
{
  const uint64_t bytes = uint64_t{count} * elementSize;
  if (bytes > 0xFFFFFFFF)
    return false;
  if (bytes == 0)
    return true;
  const auto bytes32 = static_cast<uint32_t>(bytes);
  if (!SwapBytes || elementSize < 2)
    return Write(data, bytes32) == bytes32;
  // The caller's data is const, so the elements are reversed in a copy. With nothrow, lack of
  // memory becomes false instead of an exception.
  std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[bytes]);
  if (!copy)
    return false;
  std::memcpy(copy.get(), data, bytes);
  ReverseElements(copy.get(), count, elementSize);
  return Write(copy.get(), bytes32) == bytes32;
}

// ---- Positioning ----

bool IFile::Skip(uint32_t count)
{
  const int64_t start = Tell();
  // Tests start + count for overflow without forming the sum.
  if (start < 0 || start > std::numeric_limits<int64_t>::max() - count)
    return false;
  const int64_t target = start + count;
  const int64_t now = Seek(count, SeekCurrent);
  // A stream may allow a seek beyond its end, so reaching the target is not enough: 5 bytes from
  // position 8 of a 10-byte stream lead to 13 and fail.
  return now == target && static_cast<uint64_t>(now) <= GetSize();
}

// ---- Editing in place ----

bool IFile::InsertSpace(uint64_t offset, uint64_t count)
{
  const uint64_t size = GetSize();
  if (offset > size)
    return false;
  // The new end must still be a position the stream can seek to.
  if (size > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ||
      count > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) - size)
    return false;
  // With size 10, offset 4 and count 3, bytes 4 to 9 move to 7 to 12. The writes past the old end
  // extend the stream; at offset 10 nothing moves and the size stays.
  if (count > 0 && offset < size) {
    const uint32_t bufferSize = EditBufferSize(size);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bufferSize]);
    if (!buffer)
      return false;
    // Work backwards from the end, so nothing is overwritten before it moved.
    uint64_t end = size;
    while (end > offset) {
      // With 600 KiB to move and a 512 KiB buffer, the last 512 KiB go first, then the 88 KiB at
      // the offset.
      const auto piece = static_cast<uint32_t>(std::min<uint64_t>(bufferSize, end - offset));
      const uint64_t source = end - piece;
      if (!SeekExact(*this, source) || Read(buffer.get(), piece) != piece)
        return false;
      if (!SeekExact(*this, source + count) || Write(buffer.get(), piece) != piece)
        return false;
      end = source;
    }
  }
  return SeekExact(*this, offset);
}

bool IFile::RemoveRange(uint64_t offset, uint64_t count)
{
  const uint64_t size = GetSize();
  if (offset > size || count > std::numeric_limits<uint64_t>::max() - offset)
    return false;
  if (count == 0)
    return SeekExact(*this, offset);
  // A range that reaches past the end removes everything from the offset on.
  uint64_t source = count >= size - offset ? size : offset + count;
  // The target stays behind the source, so copying forwards overwrites only bytes that are removed
  // or already read. With size 10, offset 2 and count 3, bytes 5 to 9 move to 2 to 6.
  uint64_t target = offset;
  if (source < size) {
    const uint32_t bufferSize = EditBufferSize(size);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bufferSize]);
    if (!buffer)
      return false;
    while (source < size) {
      const auto piece = static_cast<uint32_t>(std::min<uint64_t>(bufferSize, size - source));
      if (!SeekExact(*this, source) || Read(buffer.get(), piece) != piece)
        return false;
      if (!SeekExact(*this, target) || Write(buffer.get(), piece) != piece)
        return false;
      source += piece;
      target += piece;
    }
  }
  // The target has become the new size, 7 in that example. Cutting must wait until the tail has
  // moved, or it would be lost.
  return SetSize(target) && SeekExact(*this, offset);
}

// ---- Copying ----

bool IFile::CopyTo(IFile* target, ProgressCallback progress, void* context)
{
  // Only the source is rewound; the target is neither rewound nor truncated.
  Rewind();
  return CopyTo(target, progress, context, GetSize());
}

bool IFile::CopyTo(IFile* target, ProgressCallback progress, void* context, uint64_t count)
{
  if (target == nullptr)
    return false;
  // aligned_alloc wants a size that is a multiple of the alignment, so keep kCopyBufferSize
  // divisible by 32. Its memory must go back through free, not delete.
  std::unique_ptr<uint8_t, decltype(&std::free)> buffer(static_cast<uint8_t*>(std::aligned_alloc(32, kCopyBufferSize)),
                                                        &std::free);
  if (!buffer)
    return false;
  std::memset(buffer.get(), 0, kCopyBufferSize);

  // This first report comes even for a count of 0, which then succeeds without a read.
  if (progress != nullptr)
    progress(count, 0, context);
  uint64_t done = 0;
  while (done < count) {
    const auto piece = static_cast<uint32_t>(std::min<uint64_t>(count - done, kCopyBufferSize));
    // A short read is no failure: the loop goes on with the rest, and only 0 bytes end it.
    const uint32_t got = Read(buffer.get(), piece);
    if (got == 0 || target->Write(buffer.get(), got) != got)
      break;
    done += got;
    if (progress != nullptr)
      progress(count, done, context);
  }
  // After an early end the bytes already written stay in the target; dropping them is up to the
  // caller.
  return done == count;
}

} // namespace qor
