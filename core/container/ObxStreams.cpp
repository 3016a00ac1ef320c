#include "core/container/ObxStreams.h"

#include "core/pixels/ParallelChoice.h"
#include "core/pixels/SimdLevel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <immintrin.h>

namespace qor {

namespace {

// count stored bytes made plain in place; key is the low byte of the first
// byte's position plus the position offset.
void DescrambleBytes(uint8_t* bytes, std::size_t count, uint8_t key)
{
  const uint8_t* const inverse = kObxSubstitution.Inverse.data();
  for (std::size_t i = 0; i < count; ++i)
    bytes[i] = static_cast<uint8_t>(inverse[bytes[i]] - static_cast<uint8_t>(key + i));
}

// The same, 32 bytes at a time: the substitution as 16 tables of 16 bytes,
// one per high nibble. For table k each byte is XORed with k << 4, so that
// the bytes of that high nibble fall below 16; adding 0x70 with unsigned
// saturation keeps their low nibble with bit 7 clear and sets bit 7 of all
// others, which the byte shuffle then reads as 0. The position is
// subtracted per byte.
__attribute__((target("avx2"))) void DescrambleBytesAvx2(uint8_t* bytes, std::size_t count, uint8_t key)
{
  __m256i tables[16];
  __m256i selectors[16];
  for (int k = 0; k < 16; ++k) {
    tables[k] = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kObxSubstitution.Inverse.data() + 16 * k)));
    selectors[k] = _mm256_set1_epi8(static_cast<char>(k << 4));
  }
  const __m256i lift = _mm256_set1_epi8(0x70);
  alignas(32) uint8_t steps[32];
  for (int i = 0; i < 32; ++i)
    steps[i] = static_cast<uint8_t>(key + i);
  __m256i keys = _mm256_load_si256(reinterpret_cast<const __m256i*>(steps));
  const __m256i advance = _mm256_set1_epi8(32);
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i stored = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    __m256i plain = _mm256_setzero_si256();
#pragma GCC unroll 16
    for (int k = 0; k < 16; ++k) {
      const __m256i index = _mm256_adds_epu8(_mm256_xor_si256(stored, selectors[k]), lift);
      plain = _mm256_or_si256(plain, _mm256_shuffle_epi8(tables[k], index));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes + i), _mm256_sub_epi8(plain, keys));
    keys = _mm256_add_epi8(keys, advance);
  }
  DescrambleBytes(bytes + i, count - i, static_cast<uint8_t>(key + i));
}

// The same, 64 bytes at a time where the processor permutes bytes across
// two vector registers (simd::PermutesBytes): the substitution's 256 bytes
// in four registers, the low seven bits of each stored byte choosing among
// the first or the last 128 and its top bit between the two.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void DescrambleBytesVbmi(uint8_t* bytes, std::size_t count,
                                                                                  uint8_t key)
{
  const uint8_t* const inverse = kObxSubstitution.Inverse.data();
  const __m512i t0 = _mm512_loadu_si512(inverse), t1 = _mm512_loadu_si512(inverse + 64);
  const __m512i t2 = _mm512_loadu_si512(inverse + 128), t3 = _mm512_loadu_si512(inverse + 192);
  alignas(64) uint8_t steps[64];
  for (int i = 0; i < 64; ++i)
    steps[i] = static_cast<uint8_t>(key + i);
  __m512i keys = _mm512_loadu_si512(steps);
  const __m512i advance = _mm512_set1_epi8(64);
  std::size_t i = 0;
  for (; i + 64 <= count; i += 64) {
    const __m512i stored = _mm512_loadu_si512(bytes + i);
    const __m512i plain = _mm512_mask_blend_epi8(_mm512_movepi8_mask(stored), _mm512_permutex2var_epi8(t0, stored, t1),
                                                 _mm512_permutex2var_epi8(t2, stored, t3));
    _mm512_storeu_si512(bytes + i, _mm512_sub_epi8(plain, keys));
    keys = _mm512_add_epi8(keys, advance);
  }
  DescrambleBytes(bytes + i, count - i, static_cast<uint8_t>(key + i));
}

} // namespace

static_assert(kObxShuffleSeedA != 0 || kObxShuffleSeedB != 0, "an all-zero seed leaves the substitution the identity");
static_assert(kObxPositionOffset != 0);

uint32_t ObxCrcUpdate(const void* data, uint32_t length, uint32_t crc)
{
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!bytes)
    return crc;
  for (uint32_t i = 0; i < length; ++i)
    crc = (crc >> 8) ^ kObxCrcTable[(crc ^ bytes[i]) & 0xFFu];
  return crc;
}

bool ObxCrcBuildTable(uint32_t polynomial)
{
  return polynomial == kObxCrcPolynomial;
}

// ---------------------------------------------------------------------------
// CCalcCrcObxFile

uint32_t CCalcCrcObxFile::Write(const void* data, uint32_t count)
{
  if (!data)
    return 0;
  m_crc = ObxCrcUpdate(data, count, m_crc);
  m_count += count;
  return count;
}

// ---------------------------------------------------------------------------
// CScrambleObxFile

CScrambleObxFile::CScrambleObxFile(std::unique_ptr<IFile> file, int64_t rangeStart, int64_t rangeEnd)
    : RangeStart(rangeStart), RangeEnd(rangeEnd), m_file(std::move(file))
{
  m_position = m_file ? m_file->Tell() : 0;
}

namespace {

// The bytes read from `start` made plain where they lie in the range.
void MakePlain(uint8_t* bytes, int64_t start, uint32_t got, int64_t rangeStart, int64_t rangeEnd)
{
  // The bytes within the scrambled range, found once: a frame's read runs
  // through them without a test per byte.
  const int64_t from = std::max(start, rangeStart);
  const int64_t to = std::min(start + int64_t(got), rangeEnd);
  if (rangeEnd <= rangeStart || from >= to)
    return;
  // Each byte's plain value depends on that byte and its position alone:
  // a frame's bytes are made plain in slices, over the pool where that
  // measures faster, each slice keyed by its own first position.
  constexpr std::size_t kSlice = std::size_t(1) << 16;
  const std::size_t total = std::size_t(to - from);
  const bool packed = simd::GetLevel() == simd::ELevel::Avx2;
  const bool permutes = simd::PermutesBytes();
  static CParallelChoice choice;
  choice.Run((total + kSlice - 1) / kSlice, total, [&](uint64_t first, uint64_t last) {
    const std::size_t begin = std::size_t(first) * kSlice;
    const std::size_t count = std::min(total, std::size_t(last) * kSlice) - begin;
    const uint8_t key = static_cast<uint8_t>(static_cast<uint64_t>(from) + begin + kObxPositionOffset);
    if (permutes)
      DescrambleBytesVbmi(bytes + (from - start) + begin, count, key);
    else if (packed)
      DescrambleBytesAvx2(bytes + (from - start) + begin, count, key);
    else
      DescrambleBytes(bytes + (from - start) + begin, count, key);
  });
}

// Reading ahead or not, per size of read, as measured.
CParallelChoice& ReadAheadChoice()
{
  static CParallelChoice choice;
  return choice;
}

} // namespace

// One read ahead. The owner sets the request while the state is Idle or
// Done and hands it over with Queued; the task that moves it from Queued to
// Running owns it until Done. A request cancelled while Queued goes back to
// Idle, and a task that comes later finds nothing to do: the block lives as
// long as any task holds it, the stream only while one runs.
struct CScrambleObxFile::SReadAhead
{
  enum : int
  {
    Idle,
    Queued,
    Running,
    Done
  };
  std::atomic<int> state{Idle};
  const IFile* file = nullptr;
  int64_t start = 0;
  uint32_t count = 0;
  int64_t rangeStart = 0;
  int64_t rangeEnd = 0;
  EParallelRuns runs = EParallelRuns::Measured;
  uint32_t got = 0;
  bool failed = false;
  std::unique_ptr<uint8_t[]> buffer;
  uint32_t capacity = 0;

  static void Run(SReadAhead& r)
  {
    int expected = Queued;
    if (!r.state.compare_exchange_strong(expected, Running, std::memory_order_acq_rel))
      return;
    try {
      // The form of the frame whose read asked for it.
      const CParallelRunsScope scope(r.runs);
      bool failed = false;
      r.got = std::min(r.file->ReadAt(r.start, r.buffer.get(), r.count, failed), r.count);
      r.failed = failed;
      MakePlain(r.buffer.get(), r.start, r.got, r.rangeStart, r.rangeEnd);
    } catch (...) {
      r.got = 0;
      r.failed = true;
    }
    r.state.store(Done, std::memory_order_release);
    r.state.notify_all();
  }
};

CScrambleObxFile::~CScrambleObxFile()
{
  DropReadAhead();
}

uint32_t CScrambleObxFile::ReadThrough(void* data, uint32_t count)
{
  const int64_t start = m_position;
  uint32_t got = m_file->Read(data, count);
  if (got > count)
    got = count;
  MakePlain(static_cast<uint8_t*>(data), start, got, RangeStart, RangeEnd);
  m_position = start + got;
  return got;
}

uint32_t CScrambleObxFile::Read(void* data, uint32_t count)
{
  if (!m_file || !data)
    return 0;
  if (count < kReadAheadMinimum || count > kReadAheadMaximum)
    return ReadThrough(data, count);
  const int64_t start = m_position;
  // The read foreseen at the last one's step is timed in the form chosen
  // for it then: taken from a read ahead, or read here.
  const bool foreseen = start == m_foreseenStart && count == m_lastLargeCount;
  const bool ahead = foreseen && m_foreseenAhead;
  const auto began = std::chrono::steady_clock::now();
  uint32_t got = 0;
  bool taken = ahead && TakeReadAhead(start, data, count);
  if (taken) {
    // The stream stands past the bytes, as after its own read.
    const int64_t end = start + int64_t(count);
    if (m_file->Seek(end, SeekBegin) == end) {
      ++m_readAheadHits;
      m_position = end;
      got = count;
    } else {
      m_file->Seek(start, SeekBegin);
      taken = false;
    }
  }
  if (!taken)
    got = ReadThrough(data, count);
  if (foreseen)
    ReadAheadChoice().RecordAhead(count, ahead, std::chrono::steady_clock::now() - began);
  PlanReadAhead(start, got == count ? count : 0);
  return got;
}

bool CScrambleObxFile::TakeReadAhead(int64_t start, void* data, uint32_t count)
{
  if (!m_readAhead)
    return false;
  SReadAhead& r = *m_readAhead;
  if (r.state.load(std::memory_order_acquire) == SReadAhead::Idle)
    return false;
  if (r.start != start || r.count != count || r.file != m_file.get() || r.rangeStart != RangeStart ||
      r.rangeEnd != RangeEnd)
    return false; // left to finish; the next plan takes the block over
  SettleReadAhead();
  if (r.state.load(std::memory_order_acquire) != SReadAhead::Done)
    return false;
  r.state.store(SReadAhead::Idle, std::memory_order_relaxed);
  // A short or failed read ahead: the stream's own read gives its answer.
  if (r.failed || r.got != count)
    return false;
  std::memcpy(data, r.buffer.get(), count);
  return true;
}

void CScrambleObxFile::PlanReadAhead(int64_t start, uint32_t count)
{
  const int64_t lastStart = m_lastLargeStart;
  const bool sameSize = count != 0 && count == m_lastLargeCount && lastStart >= 0 && start != lastStart;
  m_lastLargeStart = count != 0 ? start : -1;
  m_lastLargeCount = count;
  m_foreseenStart = -1;
  m_foreseenAhead = false;
  int64_t next = 0;
  if (!sameSize || __builtin_add_overflow(start, start - lastStart, &next) || next < 0 ||
      !m_file->ReadsAtOffsets())
    return;
  const uint64_t size = m_file->GetSize();
  if (uint64_t(next) > size || size - uint64_t(next) < count)
    return;
  // Whether reading ahead pays is measured: where the stream's own read of a
  // frame is about as fast as the copy from memory, the read ahead only
  // takes a thread from the frame's passes.
  m_foreseenStart = next;
  if (!ReadAheadChoice().DecideAhead(count))
    return;
  if (!m_readAhead)
    m_readAhead = std::make_shared<SReadAhead>();
  SReadAhead& r = *m_readAhead;
  int state = r.state.load(std::memory_order_acquire);
  if (state == SReadAhead::Queued && !r.state.compare_exchange_strong(state, SReadAhead::Idle, std::memory_order_acq_rel))
    return; // it started meanwhile
  if (state == SReadAhead::Running)
    return; // still reading what was foreseen before
  if (r.capacity < count) {
    r.buffer.reset(new (std::nothrow) uint8_t[count]);
    r.capacity = r.buffer ? count : 0;
    if (!r.buffer)
      return;
  }
  r.file = m_file.get();
  r.start = next;
  r.count = count;
  r.rangeStart = RangeStart;
  r.rangeEnd = RangeEnd;
  r.runs = GetThreadParallelRuns();
  r.got = 0;
  r.failed = false;
  r.state.store(SReadAhead::Queued, std::memory_order_release);
  try {
    tbb::this_task_arena::enqueue([block = m_readAhead] { SReadAhead::Run(*block); });
  } catch (...) {
    r.state.store(SReadAhead::Idle, std::memory_order_relaxed);
    return;
  }
  m_foreseenAhead = true;
}

void CScrambleObxFile::SettleReadAhead()
{
  if (!m_readAhead)
    return;
  SReadAhead& r = *m_readAhead;
  int state = SReadAhead::Queued;
  if (r.state.compare_exchange_strong(state, SReadAhead::Idle, std::memory_order_acq_rel))
    return;
  while (state == SReadAhead::Running) {
    r.state.wait(SReadAhead::Running, std::memory_order_acquire);
    state = r.state.load(std::memory_order_acquire);
  }
}

void CScrambleObxFile::DropReadAhead()
{
  SettleReadAhead();
  if (m_readAhead)
    m_readAhead->state.store(SReadAhead::Idle, std::memory_order_relaxed);
  m_lastLargeStart = -1;
  m_lastLargeCount = 0;
  m_foreseenStart = -1;
  m_foreseenAhead = false;
}

uint32_t CScrambleObxFile::Write(const void* data, uint32_t count)
{
  if (!m_file || !data)
    return 0;
  DropReadAhead();
  const auto* source = static_cast<const uint8_t*>(data);
  if (count > kWriteBufferSize) {
    uint32_t total = 0;
    while (total < count) {
      const uint32_t part = count - total < kWriteBufferSize ? count - total : kWriteBufferSize;
      const uint32_t written = Write(source + total, part);
      total += written;
      if (written < part)
        break;
    }
    return total;
  }
  if (!m_writeBuffer)
    m_writeBuffer = std::make_unique<uint8_t[]>(kWriteBufferSize);
  uint8_t* buffer = m_writeBuffer.get();
  std::memcpy(buffer, source, count);
  const int64_t start = m_position;
  // The bytes within the scrambled range, found once as the read finds
  // them: no test per byte.
  const int64_t from = std::max(start, RangeStart);
  const int64_t to = std::min(start + int64_t(count), RangeEnd);
  if (RangeEnd > RangeStart) {
    for (int64_t position = from; position < to; ++position) {
      uint8_t& byte = buffer[position - start];
      byte = ObxScrambleByte(byte, position);
    }
  }
  uint32_t written = m_file->Write(buffer, count);
  if (written > count)
    written = count;
  m_position = start + written;
  return written;
}

uint64_t CScrambleObxFile::GetSize() const
{
  return m_file ? m_file->GetSize() : 0;
}

int64_t CScrambleObxFile::Seek(int64_t offset, int origin)
{
  if (!m_file)
    return m_position;
  m_position = m_file->Seek(offset, origin);
  return m_position;
}

bool CScrambleObxFile::SetSize(uint64_t size)
{
  if (!m_file)
    return false;
  DropReadAhead();
  const bool ok = m_file->SetSize(size);
  if (ok)
    m_position = m_file->Tell();
  return ok;
}

void CScrambleObxFile::Flush()
{
  if (m_file)
    m_file->Flush();
}

void CScrambleObxFile::Close()
{
  DropReadAhead();
  m_file.reset();
}

bool CScrambleObxFile::CanRead() const
{
  return m_file && m_file->CanRead();
}

bool CScrambleObxFile::CanWrite() const
{
  return m_file && m_file->CanWrite();
}

bool CScrambleObxFile::Reopen(uint32_t openFlags)
{
  DropReadAhead();
  if (!m_file || !m_file->Reopen(openFlags))
    return false;
  // A re-opened stream may start elsewhere; keep it in step with ours.
  m_position = m_file->Seek(m_position, SeekBegin);
  return true;
}

} // namespace qor
