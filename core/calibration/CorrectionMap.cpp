/*
 * Moves per-pixel gain, offset and bad-pixel maps between files and memory, and works out which
 * good pixel stands in for each bad one. CCorrectionMap owns its planes, while the free readers
 * and writers work straight on the caller's buffers; both go through the same header functions.
 * Data is taken in file order, header first and then planes, with sizes tested against the bytes
 * left in the file before a plane is read. The overloads that take a path open or create the file
 * and pass it to the overloads that take an IFile. Bad-pixel reads end in ComputeReplacement when
 * the file brings no replacement plane or one with entries out of range.
 */
#include "core/calibration/CorrectionMap.h"

#include "core/base/DateTime.h"
#include "core/calibration/FileAccess.h"
#include "core/io/IFileSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <numeric>

namespace qor {

// Header fields and planes go through memcpy and block reads with no byte swapping, so a
// big-endian build would misread sizes and values alike.
static_assert(std::endian::native == std::endian::little, "map planes are copied raw in little-endian order");

namespace {

// A negative count becomes 0 here; cast directly to unsigned it would turn into a huge number and
// let every size check pass.
uint64_t RemainingBytes(const IFile& file)
{
  const int64_t remaining = file.GetRemaining();
  return remaining > 0 ? static_cast<uint64_t>(remaining) : 0;
}

// Copies through memcpy because header fields sit at odd offsets, such as 29 and 31, where a cast
// pointer would be misaligned. The caller keeps offset + sizeof(T) within the buffer.
template <typename T>
T Take(const uint8_t* bytes, std::size_t offset)
{
  T value;
  std::memcpy(&value, bytes + offset, sizeof(T));
  return value;
}

template <typename T>
void Put(uint8_t* bytes, std::size_t offset, T value)
{
  std::memcpy(bytes + offset, &value, sizeof(T));
}

// Reads count elements into a vector sized for them, after checking that the
// file holds their bytes; false (and nothing allocated) when it does not.
template <typename T>
bool ReadPlane(IFile& file, std::vector<T>& plane, uint64_t count)
{
  // The product cannot wrap: width and height are 16-bit in the header, so count is at most 65535
  // x 65535 and even four bytes each need only about 17.2 billion.
  if (count * sizeof(T) > RemainingBytes(file))
    return false;
  // After a short read the vector keeps its new size with incomplete contents, so the caller must
  // discard it, as CCorrectionMap::Read does.
  plane.resize(count);
  return file.ReadLargeBlock(plane.data(), count * sizeof(T));
}

// Valid entries run from 0 to count - 1, so an entry equal to count is already outside. Whoever
// uses the plane as an index relies on this test.
bool AnyOutside(const uint32_t* replacement, uint64_t count)
{
  return std::any_of(replacement, replacement + count, [count](uint32_t index) { return index >= count; });
}

// The common steps of the buffer readers: a header of the kind and width
// with at least `rows` rows, and room in the file for the plane asked for.
bool ReadBufferHeader(IFile& file, ECorrectionMapKind kind, uint32_t width, uint32_t rows, uint32_t elementSize,
                      SCorrectionMapHeader& header)
{
  // The tests run left to right, so the header fields are compared only after a successful read.
  // Since the header's sizes are 16-bit, passing also proves that width and rows are at most
  // 65535, which ReadBadPixelMap relies on when it narrows them.
  return ReadCorrectionMapHeader(file, header) && header.kind == static_cast<uint8_t>(kind) && header.width == width &&
         header.height >= rows && uint64_t{width} * rows * elementSize <= RemainingBytes(file);
}

template <typename T>
bool ReadBufferPlane(IFile& file, ECorrectionMapKind kind, uint32_t width, uint32_t rows, T* plane)
{
  SCorrectionMapHeader header;
  // A null plane is refused before the header is read, so the file position has not moved in that
  // case.
  if (plane == nullptr || !ReadBufferHeader(file, kind, width, rows, sizeof(T), header))
    return false;
  // Rows are stored one after another from the top, so the first rows form one contiguous block
  // and a taller map needs no seek.
  return file.ReadLargeBlock(plane, uint64_t{width} * rows * sizeof(T));
}

// The file lives only as long as this call, so the reader passed in must finish with it before
// returning and must not keep the reference.
template <class Reader>
bool ReadPath(IFileSystem& fileSystem, const std::wstring& path, Reader read)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenSharedRead);
  return file != nullptr && read(*file);
}

// count entries naming the pixels first, first + 1, ...; eight at a time.
void FillIdentity(uint32_t* entries, uint32_t first, uint32_t count)
{
  // With first 10 and count 9, a holds 10 to 13 and b holds 14 to 17; one pass stores these eight
  // and the tail loop writes 18. The stores are unaligned because a row may start at any entry of
  // the plane.
  uint32_t i = 0;
  __m128i a = _mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(first)), _mm_setr_epi32(0, 1, 2, 3));
  __m128i b = _mm_add_epi32(a, _mm_set1_epi32(4));
  const __m128i eight = _mm_set1_epi32(8);
  for (; i + 8 <= count; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(entries + i), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(entries + i + 4), b);
    a = _mm_add_epi32(a, eight);
    b = _mm_add_epi32(b, eight);
  }
  for (; i < count; ++i)
    entries[i] = first + i;
}

// Copies count entries to a plane too large for the caches without reading
// its lines first (streaming stores); the caller fences once at the end.
void StreamEntries(uint32_t* target, const uint32_t* source, uint32_t count)
{
  // Streaming stores fault on addresses that are not multiples of 16, so plain writes come first
  // until the target is aligned, at most three of them. If the target lies 4 bytes past a boundary
  // and count is 10, three entries are written singly, four are streamed and three are left for
  // the tail.
  uint32_t i = 0;
  for (; i < count && (reinterpret_cast<uintptr_t>(target + i) & 15) != 0; ++i)
    target[i] = source[i];
  for (; i + 4 <= count; i += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(target + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)));
  for (; i < count; ++i)
    target[i] = source[i];
}

// Bit k set for each column from + k (k < 32, below width) whose flag is 1.
uint32_t BadPixelBits(const uint8_t* line, int64_t from, int64_t width)
{
  // The 16-byte loads are used only when all 32 columns lie inside the line; otherwise they would
  // read past it, and on the last row past the plane.
  if (from + 32 <= width) {
    const __m128i one = _mm_set1_epi8(1);
    const auto ones = [&](int64_t at) {
      return static_cast<uint32_t>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at)), one)));
    };
    // Each compare gives one bit per byte, so the second group of 16 is shifted into the upper
    // half. Flags other than 1, such as 2, give a 0 bit.
    return ones(from) | ones(from + 16) << 16;
  }
  // Handles the last, partial group: at width 70 and from 64, only bits 0 to 5 can be set.
  uint32_t bits = 0;
  for (int64_t col = from; col < width; ++col)
    bits |= static_cast<uint32_t>(line[col] == 1) << (col - from);
  return bits;
}

bool WritePlanes(IFile& file, ECorrectionMapKind kind, uint16_t width, uint16_t height, uint16_t preset,
                 const void* plane, uint32_t elementSize, const uint32_t* replacement)
{
  // Widened before multiplying, because two 16-bit factors are promoted to int and a large image
  // would overflow it.
  const uint64_t count = uint64_t{width} * height;
  if (!WriteCorrectionMapHeader(file, MakeCorrectionMapHeader(kind, width, height, preset)) ||
      !file.WriteLargeBlock(plane, count * elementSize))
    return false;
  // The replacement plane is stored twice; readers take the first copy.
  return replacement == nullptr || (file.WriteLargeBlock(replacement, count * sizeof(uint32_t)) &&
                                    file.WriteLargeBlock(replacement, count * sizeof(uint32_t)));
}

} // namespace

// ---------------------------------------------------------------------------
// Header

bool ReadCorrectionMapHeader(IFile& file, SCorrectionMapHeader& header)
{
  // Read in two steps, because a version-1 file may have fewer than 419 bytes in all; the version
  // must be known before the other 393 are asked for.
  std::array<uint8_t, SCorrectionMapHeader::Version2Size> bytes{};
  if (!file.ReadBytes(bytes.data(), SCorrectionMapHeader::Version1Size))
    return false;
  header.version = bytes[0];
  // The kind is passed on unchecked; callers compare it or switch on it and reject what they don't
  // know.
  header.kind = bytes[1];
  header.width = Take<uint16_t>(bytes.data(), 2);
  header.height = Take<uint16_t>(bytes.data(), 4);
  header.preset = Take<uint16_t>(bytes.data(), 6);
  std::memcpy(header.timeText, bytes.data() + 8, SCorrectionMapHeader::TimeTextSize);
  if (header.version > 2)
    return false;
  // Any version below 2 ends here, and the parameters and texts keep the values the caller's
  // header already had.
  if (header.version < 2)
    return true;
  constexpr uint32_t rest = SCorrectionMapHeader::Version2Size - SCorrectionMapHeader::Version1Size;
  if (!file.ReadBytes(bytes.data() + SCorrectionMapHeader::Version1Size, rest))
    return false;
  header.param1 = bytes[26];
  header.param2 = bytes[27];
  header.param3 = bytes[28];
  header.param4 = Take<uint16_t>(bytes.data(), 29);
  header.param5 = Take<float>(bytes.data(), 31);
  // The three texts are back to back: 35 + 128 = 163, 163 + 128 = 291, and 291 + 128 = 419, the
  // end of the header. These offsets must stay in step with WriteCorrectionMapHeader.
  std::memcpy(header.text1, bytes.data() + 35, SCorrectionMapHeader::TextSize);
  std::memcpy(header.text2, bytes.data() + 163, SCorrectionMapHeader::TextSize);
  std::memcpy(header.text3, bytes.data() + 291, SCorrectionMapHeader::TextSize);
  return true;
}

std::string FormatCorrectionMapTime(const CDateTime& local)
{
  // Day 32 at 09:05:07 and 45 ms gives "032:09:05:07.0045", exactly 17 characters. The cut below
  // to 17 leaves one byte of the 18-byte field for the terminating zero.
  std::string text = fmt::format("{:03d}:{:02d}:{:02d}:{:02d}.{:04d}", local.GetDayOfYear(), local.GetHour(),
                                 local.GetMinute(), local.GetSecond(), local.GetMillisecond());
  text.resize(std::min<std::size_t>(text.size(), SCorrectionMapHeader::TimeTextSize - 1));
  return text;
}

SCorrectionMapHeader MakeCorrectionMapHeader(ECorrectionMapKind kind, uint16_t width, uint16_t height, uint16_t preset)
{
  SCorrectionMapHeader header;
  header.version = 2;
  header.kind = static_cast<uint8_t>(kind);
  header.width = width;
  header.height = height;
  header.preset = preset;
  const std::string time = FormatCorrectionMapTime(CDateTime::Now().ToLocal());
  // No terminator is copied; the field starts out zeroed and the text is at most 17 characters, so
  // the last byte stays 0.
  std::memcpy(header.timeText, time.data(), time.size());
  header.param1 = 3;
  header.param2 = 1;
  header.param3 = 1;
  header.param4 = 10;
  header.param5 = 0.5f;
  return header;
}

bool WriteCorrectionMapHeader(IFile& file, const SCorrectionMapHeader& header)
{
  // The buffer is put together in full and written in one call; its offsets mirror those of
  // ReadCorrectionMapHeader.
  std::array<uint8_t, SCorrectionMapHeader::Version2Size> bytes{};
  bytes[0] = header.version;
  bytes[1] = header.kind;
  Put<uint16_t>(bytes.data(), 2, header.width);
  Put<uint16_t>(bytes.data(), 4, header.height);
  Put<uint16_t>(bytes.data(), 6, header.preset);
  std::memcpy(bytes.data() + 8, header.timeText, SCorrectionMapHeader::TimeTextSize);
  if (header.version < 2)
    return file.WriteBytes(bytes.data(), SCorrectionMapHeader::Version1Size);
  bytes[26] = header.param1;
  bytes[27] = header.param2;
  bytes[28] = header.param3;
  Put<uint16_t>(bytes.data(), 29, header.param4);
  Put<float>(bytes.data(), 31, header.param5);
  std::memcpy(bytes.data() + 35, header.text1, SCorrectionMapHeader::TextSize);
  std::memcpy(bytes.data() + 163, header.text2, SCorrectionMapHeader::TextSize);
  std::memcpy(bytes.data() + 291, header.text3, SCorrectionMapHeader::TextSize);
  return file.WriteBytes(bytes.data(), SCorrectionMapHeader::Version2Size);
}

// ---------------------------------------------------------------------------
// CCorrectionMap

bool CCorrectionMap::Read(IFile& file)
{
  Clear();
  SCorrectionMapHeader header;
  if (!ReadCorrectionMapHeader(file, header))
    return false;

  // One factor is widened first so that the product is computed in 64 bits.
  const uint64_t count = uint64_t{header.width} * header.height;
  bool read = false;
  switch (static_cast<ECorrectionMapKind>(header.kind)) {
  case ECorrectionMapKind::Gain:
    read = ReadPlane(file, m_gain, count);
    break;
  case ECorrectionMapKind::Offset:
    read = ReadPlane(file, m_offset, count);
    break;
  case ECorrectionMapKind::BadPixels:
    if (header.version < 2) {
      read = ReadPlane(file, m_badPixels, count);
      if (read) {
        m_replacement.resize(count);
        ComputeReplacement(m_badPixels.data(), m_replacement.data(), header.width, header.height);
      }
    } else if (count * (1 + sizeof(uint32_t)) <= RemainingBytes(file)) {
      // The condition above covers flags and replacement together, five bytes per pixel, so a file
      // cut off after the flags is refused before any allocation: 640 x 480 needs 1,536,000 bytes.
      // The second stored copy is not consumed, so the file position ends in front of it.
      read = ReadPlane(file, m_badPixels, count) && ReadPlane(file, m_replacement, count);
      // A single entry out of range causes the whole plane to be rebuilt from the flags, not just
      // that entry.
      if (read && AnyOutside(m_replacement.data(), count))
        ComputeReplacement(m_badPixels.data(), m_replacement.data(), header.width, header.height);
    }
    break;
  default:
    break;
  }
  // A failed read may have left one plane filled or partly filled, so everything is dropped again.
  if (!read) {
    Clear();
    return false;
  }
  // Header and kind are set only once the planes are complete; until then the accessors see kind
  // None and return null.
  m_header = header;
  m_kind = static_cast<ECorrectionMapKind>(header.kind);
  return true;
}

bool CCorrectionMap::Load(IFileSystem& fileSystem, const std::wstring& path)
{
  // Needed although Read clears too: when the file does not open, Read is never reached and the
  // old map would remain.
  Clear();
  return ReadPath(fileSystem, path, [this](IFile& file) { return Read(file); });
}

bool CCorrectionMap::Write(IFile& file) const
{
  if (!WriteCorrectionMapHeader(file, m_header))
    return false;
  switch (m_kind) {
  case ECorrectionMapKind::Gain:
    return file.WriteLargeBlock(m_gain.data(), m_gain.size() * sizeof(float));
  case ECorrectionMapKind::Offset:
    return file.WriteLargeBlock(m_offset.data(), m_offset.size() * sizeof(int16_t));
  case ECorrectionMapKind::BadPixels: {
    if (!file.WriteLargeBlock(m_badPixels.data(), m_badPixels.size()))
      return false;
    if (m_header.version < 2)
      return true;
    // Taken from the vector, which Read and Create keep at one entry per flag, so both copies
    // match the size in the header.
    const uint64_t bytes = m_replacement.size() * sizeof(uint32_t);
    return file.WriteLargeBlock(m_replacement.data(), bytes) && file.WriteLargeBlock(m_replacement.data(), bytes);
  }
  default:
    return false;
  }
}

bool CCorrectionMap::Save(IFileSystem& fileSystem, const std::wstring& path) const
{
  if (m_kind == ECorrectionMapKind::None)
    return false;
  return WriteWholeFile(fileSystem, path, [this](IFile& file) { return Write(file); });
}

bool CCorrectionMap::Create(ECorrectionMapKind kind, uint16_t width, uint16_t height, uint16_t preset, uint8_t param1,
                            uint16_t param4, float param5)
{
  // The old planes are freed before the new one is allocated, so both are not held at once; an
  // unsupported kind therefore leaves an empty map.
  Clear();
  const std::size_t count = std::size_t{width} * height;
  switch (kind) {
  case ECorrectionMapKind::Gain:
    m_gain.assign(count, 1.0f);
    break;
  case ECorrectionMapKind::Offset:
    m_offset.assign(count, int16_t{0});
    break;
  case ECorrectionMapKind::BadPixels:
    m_badPixels.assign(count, uint8_t{0});
    m_replacement.resize(count);
    // Entry i names pixel i, counted as row x width + column. The largest possible index, 65535 x
    // 65535 - 1 = 4294836224, still fits in 32 bits.
    std::iota(m_replacement.begin(), m_replacement.end(), uint32_t{0});
    break;
  default:
    return false;
  }
  m_header = MakeCorrectionMapHeader(kind, width, height, preset);
  // Replaces three of the defaults set by MakeCorrectionMapHeader; param2 and param3 keep theirs.
  m_header.param1 = param1;
  m_header.param4 = param4;
  m_header.param5 = param5;
  m_kind = kind;
  return true;
}

void CCorrectionMap::Clear()
{
  m_header = SCorrectionMapHeader();
  m_kind = ECorrectionMapKind::None;
  // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
  // capacity.
  std::vector<float>().swap(m_gain);
  std::vector<int16_t>().swap(m_offset);
  std::vector<uint8_t>().swap(m_badPixels);
  std::vector<uint32_t>().swap(m_replacement);
}

// The pointer goes into the vector, so Clear, Read, Load and Create invalidate it. The same holds
// for the other plane accessors.
float* CCorrectionMap::GetGainData()
{
  return m_kind == ECorrectionMapKind::Gain ? m_gain.data() : nullptr;
}

const float* CCorrectionMap::GetGainData() const
{
  return m_kind == ECorrectionMapKind::Gain ? m_gain.data() : nullptr;
}

int16_t* CCorrectionMap::GetOffsetData()
{
  return m_kind == ECorrectionMapKind::Offset ? m_offset.data() : nullptr;
}

const int16_t* CCorrectionMap::GetOffsetData() const
{
  return m_kind == ECorrectionMapKind::Offset ? m_offset.data() : nullptr;
}

// Editing flags through this pointer does not touch the replacement plane; call
// RecomputeReplacement afterwards to bring the two back in step.
std::pair<uint8_t*, uint32_t*> CCorrectionMap::GetBadPixelData()
{
  if (m_kind != ECorrectionMapKind::BadPixels)
    return {nullptr, nullptr};
  return {m_badPixels.data(), m_replacement.data()};
}

std::pair<const uint8_t*, const uint32_t*> CCorrectionMap::GetBadPixelData() const
{
  if (m_kind != ECorrectionMapKind::BadPixels)
    return {nullptr, nullptr};
  return {m_badPixels.data(), m_replacement.data()};
}

bool CCorrectionMap::RecomputeReplacement()
{
  if (m_kind != ECorrectionMapKind::BadPixels)
    return false;
  ComputeReplacement(m_badPixels.data(), m_replacement.data(), m_header.width, m_header.height);
  return true;
}

// ---------------------------------------------------------------------------
// Buffer readers and writers

bool ReadGainMap(IFile& file, uint32_t width, uint32_t rows, float* gain)
{
  return ReadBufferPlane(file, ECorrectionMapKind::Gain, width, rows, gain);
}

bool ReadGainMap(IFileSystem& fileSystem, const std::wstring& path, uint32_t width, uint32_t rows, float* gain)
{
  return ReadPath(fileSystem, path, [&](IFile& file) { return ReadGainMap(file, width, rows, gain); });
}

bool ReadOffsetMap(IFile& file, uint32_t width, uint32_t rows, int16_t* offset)
{
  return ReadBufferPlane(file, ECorrectionMapKind::Offset, width, rows, offset);
}

bool ReadOffsetMap(IFileSystem& fileSystem, const std::wstring& path, uint32_t width, uint32_t rows, int16_t* offset)
{
  return ReadPath(fileSystem, path, [&](IFile& file) { return ReadOffsetMap(file, width, rows, offset); });
}

bool ReadBadPixelMap(IFile& file, uint32_t width, uint32_t rows, uint8_t* flags, uint32_t* replacement)
{
  SCorrectionMapHeader header;
  // Element size 1 means that only the flags are checked against the file here; the replacement
  // plane gets its own check further down, as only version 2 has one.
  if (flags == nullptr || replacement == nullptr ||
      !ReadBufferHeader(file, ECorrectionMapKind::BadPixels, width, rows, 1, header))
    return false;
  const uint64_t count = uint64_t{width} * rows;
  if (!file.ReadLargeBlock(flags, count))
    return false;
  // The replacement plane follows all stored rows of flags.
  const uint64_t skipped = uint64_t{width} * (header.height - rows);
  if (header.version >= 2) {
    // For 100 rows of a stored 640 x 480 map, 640 x 380 = 243,200 flag bytes are skipped to reach
    // the replacement plane. A failure from here on leaves the flags already filled, so the caller
    // must not use the buffers.
    if (skipped > RemainingBytes(file) || file.Seek(static_cast<int64_t>(skipped), IFile::SeekCurrent) < 0 ||
        count * sizeof(uint32_t) > RemainingBytes(file) || !file.ReadLargeBlock(replacement, count * sizeof(uint32_t)))
      return false;
    // The limit is the rows read, not the stored image: with 100 rows of width 640, an entry of
    // 64000 points to row 100, which the caller does not have, and forces a recompute.
    if (!AnyOutside(replacement, count))
      return true;
  }
  // The casts lose nothing, since ReadBufferHeader matched both values against 16-bit header
  // fields. Passing rows as the height confines candidates to the rows in the buffer.
  ComputeReplacement(flags, replacement, static_cast<uint16_t>(width), static_cast<uint16_t>(rows));
  return true;
}

bool ReadBadPixelMap(IFileSystem& fileSystem, const std::wstring& path, uint32_t width, uint32_t rows, uint8_t* flags,
                     uint32_t* replacement)
{
  return ReadPath(fileSystem, path,
                  [&](IFile& file) { return ReadBadPixelMap(file, width, rows, flags, replacement); });
}

bool WriteGainMap(IFile& file, uint16_t width, uint16_t height, uint16_t preset, const float* gain)
{
  return gain != nullptr &&
         WritePlanes(file, ECorrectionMapKind::Gain, width, height, preset, gain, sizeof(float), nullptr);
}

bool WriteGainMap(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height, uint16_t preset,
                  const float* gain)
{
  // The null test is repeated here so that a missing buffer fails before any file is created or
  // replaced; the offset and bad-pixel writers do the same.
  return gain != nullptr &&
         WriteWholeFile(fileSystem, path, [&](IFile& file) { return WriteGainMap(file, width, height, preset, gain); });
}

bool WriteOffsetMap(IFile& file, uint16_t width, uint16_t height, uint16_t preset, const int16_t* offset)
{
  return offset != nullptr &&
         WritePlanes(file, ECorrectionMapKind::Offset, width, height, preset, offset, sizeof(int16_t), nullptr);
}

bool WriteOffsetMap(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height, uint16_t preset,
                    const int16_t* offset)
{
  return offset != nullptr && WriteWholeFile(fileSystem, path, [&](IFile& file) {
           return WriteOffsetMap(file, width, height, preset, offset);
         });
}

bool WriteBadPixelMap(IFile& file, uint16_t width, uint16_t height, uint16_t preset, const uint8_t* flags,
                      const uint32_t* replacement)
{
  return flags != nullptr && replacement != nullptr &&
         WritePlanes(file, ECorrectionMapKind::BadPixels, width, height, preset, flags, 1, replacement);
}

bool WriteBadPixelMap(IFileSystem& fileSystem, const std::wstring& path, uint16_t width, uint16_t height,
                      uint16_t preset, const uint8_t* flags, const uint32_t* replacement)
{
  return flags != nullptr && replacement != nullptr && WriteWholeFile(fileSystem, path, [&](IFile& file) {
           return WriteBadPixelMap(file, width, height, preset, flags, replacement);
         });
}

// ---------------------------------------------------------------------------
// Replacement

void ComputeReplacementRows(const uint8_t* flags, uint32_t* replacement, uint16_t width, uint16_t height,
                            uint16_t firstRow, uint16_t endRow)
{
  if (flags == nullptr || replacement == nullptr || width == 0)
    return;
  // Signed 64-bit values let candidates at row -1 or column -1 be formed and rejected by
  // comparison, and keep row * w from overflowing.
  const int64_t w = width;
  const int64_t h = height;
  // An endRow beyond the image is cut to its height, and a firstRow at or past the end does no
  // work.
  const int64_t end = std::min<int64_t>(endRow, h);
  const auto index = [w](int64_t row, int64_t col) { return static_cast<uint64_t>(row * w + col); };

  // A candidate is always a good pixel, whose entry is its own index; so
  // rows can be filled apart.
  const auto good = [&](int64_t row, int64_t col) {
    // The bounds are tested before the flag is read, and that order keeps the lookup inside the
    // plane. A flag other than 0 rules the pixel out as a candidate, even when it isn't 1.
    return row >= 0 && row < h && col >= 0 && col < w && flags[index(row, col)] == 0;
  };
  const auto goodInner = [&](int64_t row, int64_t col) {
    // An image with fewer than three rows or columns has no such cell, so there only the eight
    // direct neighbours can supply a replacement.
    return row >= 1 && row <= h - 2 && col >= 1 && col <= w - 2 && flags[index(row, col)] == 0;
  };

  // Neighbours in the order they are preferred: above, left, below, right,
  // then the four diagonals.
  static constexpr int kNeighbours[8][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  // A ring walk: steps to the right, down, left and up; each step moves first
  // and then tests the cell it reached.
  static constexpr int kDirections[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  constexpr int64_t kLastRing = 20;
  // The entry of the bad pixel (row, col): the first good candidate, or
  // left as its own index.
  const auto choose = [&](int64_t row, int64_t col, uint32_t& entry) {
    // At width 10, the bad pixel (2, 3) has index 23. If the pixel above is good the entry becomes
    // 13; if not, a good left neighbour gives 22.
    for (const auto& step : kNeighbours) {
      const int64_t r = row + step[0];
      const int64_t c = col + step[1];
      if (good(r, c)) {
        entry = static_cast<uint32_t>(index(r, c));
        return;
      }
    }
    // Reached only when all eight neighbours fail. The first hit returns, so the walk order
    // decides between several good cells, and changing it changes the resulting maps.
    for (int64_t ring = 2; ring <= kLastRing; ++ring) {
      const int64_t lengths[4] = {2 * ring + 1, 2 * ring + 1, 2 * ring, 2 * ring - 2};
      int64_t r = row - ring;
      int64_t c = col - ring;
      for (int side = 0; side < 4; ++side) {
        for (int64_t n = 0; n < lengths[side]; ++n) {
          r += kDirections[side][0];
          c += kDirections[side][1];
          if (goodInner(r, c)) {
            entry = static_cast<uint32_t>(index(r, c));
            return;
          }
        }
      }
    }
  };
  // A plane larger than the caches is built row by row in a buffer that
  // stays in the cache and written out with streaming stores, so that its
  // lines are not read first; a smaller one is built in place.
  constexpr uint64_t kStreamedPlane = 8u << 20;
  // The limit is 8,388,608 bytes, or 2,097,152 pixels: 2048 x 1024 is just streamed, while 1024 x
  // 1024 is built in place. It depends on the whole plane rather than the row range, so calls for
  // separate parts choose alike.
  const bool streamed = uint64_t{width} * height * sizeof(uint32_t) >= kStreamedPlane;
  // Local to the call, so that calls working on different rows at the same time share no scratch
  // memory.
  std::vector<uint32_t> buffer(streamed ? width : 0);

  for (int64_t row = firstRow; row < end; ++row) {
    uint32_t* const line = streamed ? buffer.data() : replacement + index(row, 0);
    // Must come before the search, because choose leaves an entry alone when it finds nothing and
    // that entry must then hold the pixel's own index.
    FillIdentity(line, static_cast<uint32_t>(index(row, 0)), width);
    const uint8_t* const rowFlags = flags + index(row, 0);
    for (int64_t chunk = 0; chunk < w; chunk += 32) {
      // Visits only the set bits, lowest first: 10010 in binary gives column offset 1, then bits &
      // (bits - 1) leaves 10000 and gives offset 4. The loop ends at 0, for which __builtin_ctz is
      // undefined.
      for (uint32_t bits = BadPixelBits(rowFlags, chunk, w); bits != 0; bits &= bits - 1) {
        const int64_t col = chunk + __builtin_ctz(bits);
        choose(row, col, line[col]);
      }
    }
    if (streamed)
      StreamEntries(replacement + index(row, 0), line, width);
  }
  // Streaming stores are weakly ordered; without the fence another thread could see a later "done"
  // signal before the rows themselves. Each call fences its own stores, so callers that split the
  // rows need not.
  if (streamed)
    _mm_sfence();
}

void ComputeReplacement(const uint8_t* flags, uint32_t* replacement, uint16_t width, uint16_t height)
{
  ComputeReplacementRows(flags, replacement, width, height, 0, height);
}

} // namespace qor
