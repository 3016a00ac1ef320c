#include "core/container/ObxStreams.h"

#include "core/io/MemFile.h"
#include "core/pixels/ParallelChoice.h"
#include "core/pixels/SimdLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using qor::CCalcCrcObxFile;
using qor::CScrambleObxFile;
using qor::IFile;

std::vector<uint8_t> Pattern(std::size_t size)
{
  std::vector<uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<uint8_t>((i * 37 + 11) ^ (i >> 8));
  return bytes;
}

// A scrambling stream over a memory file it owns; `memory` stays usable to
// look at the stored bytes.
struct SScrambled
{
  qor::CMemFile* memory = nullptr;
  std::unique_ptr<CScrambleObxFile> stream;
};

SScrambled MakeScrambled(int64_t start, int64_t end)
{
  auto memory = std::make_unique<qor::CMemFile>();
  SScrambled result;
  result.memory = memory.get();
  result.stream = std::make_unique<CScrambleObxFile>(std::move(memory), start, end);
  return result;
}

// These values pin the container format constants: a change here means
// containers already written can no longer be read.
TEST(ObxStreams, GoldenFormatConstants)
{
  EXPECT_EQ(qor::kObxCrcPolynomial, 0x1EDC6F41u);
  uint32_t reg = qor::ObxCrcUpdate("123456789", 9, qor::ObxCrcInit());
  EXPECT_EQ(qor::ObxCrcFinish(reg), 0xE3069283u);

  // The stored bytes of sixteen zeros at positions 6 to 21 and of the values
  // 0 to 15 at positions 22 to 37 (checked against an independent model of
  // the xorshift128+ shuffle when the constants were chosen).
  const uint8_t expectedZeros[16] = {0x1E, 0x2F, 0xA0, 0xAB, 0x66, 0x28, 0x86, 0xD8,
                                     0x41, 0x85, 0xDA, 0x98, 0xE2, 0x04, 0x23, 0x52};
  const uint8_t expectedCounting[16] = {0x49, 0x18, 0x72, 0xD0, 0x11, 0x40, 0x42, 0xED,
                                        0x7C, 0xC6, 0xB2, 0xA4, 0x73, 0xCB, 0x97, 0xCC};
  SScrambled s = MakeScrambled(6, INT64_MAX);
  s.stream->Seek(6, IFile::SeekBegin);
  const uint8_t zeros[16] = {};
  uint8_t counting[16];
  for (int i = 0; i < 16; ++i)
    counting[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(s.stream->Write(zeros, 16), 16u);
  ASSERT_EQ(s.stream->Write(counting, 16), 16u);
  EXPECT_EQ(std::memcmp(s.memory->GetData() + 6, expectedZeros, 16), 0);
  EXPECT_EQ(std::memcmp(s.memory->GetData() + 22, expectedCounting, 16), 0);
  EXPECT_EQ(qor::kObxSubstitution.Forward[0], 0xC7);
  EXPECT_EQ(qor::kObxSubstitution.Forward[255], 0xA6);
}

TEST(ObxStreams, SubstitutionIsAPermutation)
{
  std::set<int> values;
  int fixedPoints = 0;
  for (int v = 0; v < 256; ++v) {
    values.insert(qor::kObxSubstitution.Forward[v]);
    EXPECT_EQ(qor::kObxSubstitution.Inverse[qor::kObxSubstitution.Forward[v]], v);
    fixedPoints += qor::kObxSubstitution.Forward[v] == v;
  }
  EXPECT_EQ(values.size(), 256u);
  EXPECT_LT(fixedPoints, 8);
  // An all-zero seed would leave the identity, which is why the format forbids it.
  const qor::SObxSubstitution identity = qor::BuildObxSubstitution(0, 0);
  for (int v = 0; v < 256; ++v)
    EXPECT_EQ(identity.Forward[v], v);
  // Scrambling and descrambling undo each other at every position residue.
  for (int p = 0; p < 256; ++p)
    for (int v = 0; v < 256; ++v)
      ASSERT_EQ(qor::ObxDescrambleByte(qor::ObxScrambleByte(static_cast<uint8_t>(v), p), p), v);
}

TEST(ObxStreams, ScrambledRangeOnlyAndReadBackInAnyPieces)
{
  SScrambled s = MakeScrambled(6, 100);
  const std::vector<uint8_t> plain = Pattern(200);
  ASSERT_EQ(s.stream->Write(plain.data(), 200), 200u);
  const uint8_t* stored = s.memory->GetData();
  EXPECT_EQ(std::memcmp(stored, plain.data(), 6), 0);
  EXPECT_EQ(std::memcmp(stored + 100, plain.data() + 100, 100), 0);
  int changed = 0;
  for (int i = 6; i < 100; ++i)
    changed += stored[i] != plain[i];
  EXPECT_GT(changed, 80);

  // One read.
  std::vector<uint8_t> back(200);
  EXPECT_EQ(s.stream->Seek(0, IFile::SeekBegin), 0);
  ASSERT_EQ(s.stream->Read(back.data(), 200), 200u);
  EXPECT_EQ(back, plain);
  // Pieces of assorted sizes after assorted seeks.
  const int pieces[][2] = {{3, 7}, {99, 2}, {5, 1}, {50, 60}, {0, 6}, {190, 10}, {120, 40}};
  for (const auto& piece : pieces) {
    std::vector<uint8_t> part(piece[1]);
    ASSERT_EQ(s.stream->Seek(piece[0], IFile::SeekBegin), piece[0]);
    ASSERT_EQ(s.stream->Read(part.data(), piece[1]), static_cast<uint32_t>(piece[1]));
    EXPECT_TRUE(std::equal(part.begin(), part.end(), plain.begin() + piece[0])) << piece[0];
    EXPECT_EQ(s.stream->Tell(), piece[0] + piece[1]);
  }
}

// Reads of every length around the packed block size, from assorted
// positions in and across the range's ends, give the plain bytes at every
// packed level.
TEST(ObxStreams, LongReadsAtEveryPackedLevel)
{
  SScrambled s = MakeScrambled(37, 4100);
  const std::vector<uint8_t> plain = Pattern(4200);
  ASSERT_EQ(s.stream->Write(plain.data(), 4200), 4200u);
  // The top level once with the byte permutes where the processor has them
  // and once without.
  for (int level = 0; level <= int(qor::simd::GetSupportedLevel()) + 1; ++level) {
    const bool permutes = level > int(qor::simd::GetSupportedLevel());
    qor::simd::SetLevelLimit(qor::simd::ELevel(permutes ? level - 1 : level));
    qor::simd::SetBytePermutesAllowed(permutes);
    for (const int start : {0, 30, 37, 38, 1000, 4050, 4099}) {
      for (const int length : {1, 31, 32, 33, 63, 64, 65, 95, 100, 128, 3001}) {
        const int n = std::min(length, 4200 - start);
        std::vector<uint8_t> part(std::size_t(n), 0);
        ASSERT_EQ(s.stream->Seek(start, IFile::SeekBegin), start);
        ASSERT_EQ(s.stream->Read(part.data(), uint32_t(n)), uint32_t(n));
        EXPECT_TRUE(std::equal(part.begin(), part.end(), plain.begin() + start))
            << "level " << level << " from " << start << " length " << n;
      }
    }
  }
  qor::simd::SetBytePermutesAllowed(true);
  qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
}

// Frame-sized reads are made plain in slices, on this thread or over the
// pool: the same bytes either way, from any start (slices keyed by their own
// positions) and over the range's ends.
TEST(ObxStreams, FrameSizedReadsInSlicesInEveryForm)
{
  constexpr std::size_t kSize = 700000;
  SScrambled s = MakeScrambled(5, int64_t(kSize) - 3);
  const std::vector<uint8_t> plain = Pattern(kSize);
  ASSERT_EQ(s.stream->Write(plain.data(), uint32_t(kSize)), uint32_t(kSize));
  for (const qor::EParallelRuns runs :
       {qor::EParallelRuns::Never, qor::EParallelRuns::Always, qor::EParallelRuns::Measured}) {
    qor::SetParallelRuns(runs);
    for (const std::size_t start : {std::size_t(0), std::size_t(5), std::size_t(65541), std::size_t(131077)}) {
      std::vector<uint8_t> part(kSize - start, 0);
      ASSERT_EQ(s.stream->Seek(int64_t(start), IFile::SeekBegin), int64_t(start));
      ASSERT_EQ(s.stream->Read(part.data(), uint32_t(part.size())), uint32_t(part.size()));
      EXPECT_TRUE(std::equal(part.begin(), part.end(), plain.begin() + std::ptrdiff_t(start)))
          << "runs " << int(runs) << " from " << start;
    }
  }
  qor::SetParallelRuns(qor::EParallelRuns::Measured);
}

TEST(ObxStreams, LargeWriteEqualsPiecewiseWrites)
{
  const std::vector<uint8_t> plain = Pattern(10000);
  SScrambled whole = MakeScrambled(6, INT64_MAX);
  EXPECT_EQ(whole.stream->Write(plain.data(), 10000), 10000u);
  SScrambled pieces = MakeScrambled(6, INT64_MAX);
  for (std::size_t at = 0; at < plain.size(); at += 333)
    pieces.stream->Write(plain.data() + at, static_cast<uint32_t>(std::min<std::size_t>(333, plain.size() - at)));
  ASSERT_EQ(whole.memory->GetSize(), 10000u);
  ASSERT_EQ(pieces.memory->GetSize(), 10000u);
  EXPECT_EQ(std::memcmp(whole.memory->GetData(), pieces.memory->GetData(), 10000), 0);
  // The caller's bytes are untouched.
  EXPECT_EQ(plain, Pattern(10000));
}

TEST(ObxStreams, PositionDependence)
{
  SScrambled s = MakeScrambled(0, INT64_MAX);
  const std::vector<uint8_t> same(600, 0x42);
  s.stream->Write(same.data(), 600);
  const uint8_t* stored = s.memory->GetData();
  EXPECT_EQ(stored[10], stored[10 + 256]);
  EXPECT_EQ(stored[300], stored[300 + 256]);
  int differentNeighbours = 0;
  for (int p = 0; p < 255; ++p)
    differentNeighbours += stored[p] != stored[p + 1];
  EXPECT_EQ(differentNeighbours, 255); // a permutation maps distinct inputs apart
}

TEST(ObxStreams, EmptyRangeLeavesBytesPlain)
{
  for (const auto& range : {std::pair<int64_t, int64_t>{50, 50}, {60, 10}}) {
    SScrambled s = MakeScrambled(range.first, range.second);
    const std::vector<uint8_t> plain = Pattern(100);
    s.stream->Write(plain.data(), 100);
    EXPECT_EQ(std::memcmp(s.memory->GetData(), plain.data(), 100), 0);
  }
}

TEST(ObxStreams, ForwardsAndCloses)
{
  SScrambled s = MakeScrambled(6, 100);
  const std::vector<uint8_t> plain = Pattern(50);
  s.stream->Write(plain.data(), 50);
  EXPECT_EQ(s.stream->GetSize(), 50u);
  EXPECT_TRUE(s.stream->CanRead());
  EXPECT_TRUE(s.stream->CanWrite());
  EXPECT_FALSE(s.stream->Reopen(0x10)); // a memory file cannot be re-opened
  EXPECT_TRUE(s.stream->SetSize(20));
  EXPECT_EQ(s.stream->GetSize(), 20u);
  EXPECT_EQ(s.stream->Tell(), s.memory->Tell());
  s.stream->Close();
  uint8_t byte = 0;
  EXPECT_EQ(s.stream->Read(&byte, 1), 0u);
  EXPECT_EQ(s.stream->Write(&byte, 1), 0u);
  EXPECT_EQ(s.stream->GetSize(), 0u);
  EXPECT_FALSE(s.stream->CanRead());
  EXPECT_FALSE(s.stream->SetSize(0));
}

// A memory file that also reads at offsets, as a disk file does, slowly
// when asked to (a read ahead still under way), counting those reads.
class CPositionedMemFile : public qor::CMemFile
{
public:
  std::atomic<int> positionedReads{0};
  std::atomic<int> delayMs{0};

  bool ReadsAtOffsets() const override { return true; }
  uint32_t ReadAt(int64_t offset, void* data, uint32_t count, bool& failed) const override
  {
    const_cast<std::atomic<int>&>(positionedReads)++;
    if (delayMs.load() > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
    failed = false;
    const uint64_t size = GetSize();
    if (offset < 0 || uint64_t(offset) >= size)
      return 0;
    const uint32_t n = uint32_t(std::min<uint64_t>(count, size - uint64_t(offset)));
    std::memcpy(data, GetData() + offset, n);
    return n;
  }
};

// Until the file has been read at offsets n times: a read ahead handed
// over has then started, so the next read takes it (or waits for it).
void WaitForPositionedReads(const CPositionedMemFile& file, int n)
{
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (file.positionedReads.load() < n && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  ASSERT_GE(file.positionedReads.load(), n);
}

struct SPositioned
{
  CPositionedMemFile* memory = nullptr;
  std::unique_ptr<CScrambleObxFile> stream;
};

SPositioned MakePositioned(const std::vector<uint8_t>& plain, int64_t start, int64_t end)
{
  auto memory = std::make_unique<CPositionedMemFile>();
  SPositioned result;
  result.memory = memory.get();
  result.stream = std::make_unique<CScrambleObxFile>(std::move(memory), start, end);
  EXPECT_EQ(result.stream->Write(plain.data(), uint32_t(plain.size())), uint32_t(plain.size()));
  return result;
}

// Puts the measured choices back after a case that forces one.
struct SRunsGuard
{
  ~SRunsGuard() { qor::SetParallelRuns(qor::EParallelRuns::Measured); }
};

// Frames read one after another, each behind a small header, as a reader
// plays a recording: where reading ahead is the form (forced here), from the
// third on they come from the read ahead, and every read gives the plain
// bytes and leaves the position where a plain read would, forwards,
// backwards and after jumps; in the one-thread form nothing is read ahead.
TEST(ObxStreams, FramesReadAheadAreThePlainBytes)
{
  SRunsGuard guard;
  qor::SetParallelRuns(qor::EParallelRuns::Always);
  constexpr uint32_t kFrame = 70000;
  constexpr uint32_t kHeader = 100;
  constexpr uint32_t kFrames = 12;
  const std::vector<uint8_t> plain = Pattern(std::size_t(kFrames) * (kFrame + kHeader));
  SPositioned s = MakePositioned(plain, 37, int64_t(plain.size()) - 5);
  const auto readFrame = [&](uint32_t i) {
    const int64_t at = int64_t(i) * (kFrame + kHeader);
    std::vector<uint8_t> header(kHeader);
    std::vector<uint8_t> pixels(kFrame);
    EXPECT_EQ(s.stream->Seek(at, IFile::SeekBegin), at);
    EXPECT_EQ(s.stream->Read(header.data(), kHeader), kHeader);
    EXPECT_EQ(s.stream->Read(pixels.data(), kFrame), kFrame);
    EXPECT_EQ(s.stream->Tell(), at + kHeader + kFrame);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), plain.begin() + at)) << "header " << i;
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), plain.begin() + at + kHeader)) << "frame " << i;
  };
  // The first two frames set the step; the last has none after it.
  for (uint32_t i = 0; i < kFrames; ++i) {
    readFrame(i);
    if (i >= 1 && i + 1 < kFrames)
      WaitForPositionedReads(*s.memory, int(i));
  }
  EXPECT_EQ(s.stream->GetReadAheadHits(), uint64_t(kFrames - 2));
  // Backwards and after jumps, whether or not each read ahead was in time.
  for (uint32_t i = kFrames; i-- > 0;)
    readFrame(i);
  for (const uint32_t i : {3u, 9u, 1u, 2u, 3u, 7u, 0u, 11u, 10u})
    readFrame(i);
  // Reads of other sizes and small reads between them go to the file.
  std::vector<uint8_t> part(kFrame - 1);
  ASSERT_EQ(s.stream->Seek(kHeader, IFile::SeekBegin), int64_t(kHeader));
  ASSERT_EQ(s.stream->Read(part.data(), uint32_t(part.size())), uint32_t(part.size()));
  EXPECT_TRUE(std::equal(part.begin(), part.end(), plain.begin() + kHeader));

  qor::SetParallelRuns(qor::EParallelRuns::Never);
  SPositioned alone = MakePositioned(plain, 37, int64_t(plain.size()) - 5);
  std::swap(s, alone);
  for (uint32_t i = 0; i < kFrames; ++i)
    readFrame(i);
  EXPECT_EQ(s.stream->GetReadAheadHits(), 0u);
  EXPECT_EQ(s.memory->positionedReads.load(), 0);
}

// What a read ahead holds is never taken after the bytes or the range
// changed, and a stream closed or destroyed with a read ahead under way
// waits for it.
TEST(ObxStreams, AReadAheadIsDroppedWhenTheFileOrTheRangeChanges)
{
  SRunsGuard guard;
  qor::SetParallelRuns(qor::EParallelRuns::Always);
  static constexpr uint32_t kFrame = 65536;
  const std::vector<uint8_t> plain = Pattern(std::size_t(kFrame) * 6);
  const auto readAt = [](SPositioned& s, int64_t at) {
    std::vector<uint8_t> pixels(kFrame);
    EXPECT_EQ(s.stream->Seek(at, IFile::SeekBegin), at);
    EXPECT_EQ(s.stream->Read(pixels.data(), kFrame), kFrame);
    return pixels;
  };
  {
    // A write over the frame foreseen next.
    SPositioned s = MakePositioned(plain, 0, INT64_MAX);
    readAt(s, 0);
    readAt(s, kFrame);
    WaitForPositionedReads(*s.memory, 1);
    const std::vector<uint8_t> fresh(kFrame, 0x5A);
    ASSERT_EQ(s.stream->Seek(2 * kFrame, IFile::SeekBegin), int64_t(2 * kFrame));
    ASSERT_EQ(s.stream->Write(fresh.data(), kFrame), kFrame);
    EXPECT_EQ(readAt(s, 2 * kFrame), fresh);
  }
  {
    // The range moved after the read ahead was made.
    SPositioned s = MakePositioned(plain, 0, INT64_MAX);
    readAt(s, 0);
    readAt(s, kFrame);
    WaitForPositionedReads(*s.memory, 1);
    s.stream->RangeStart = 0;
    s.stream->RangeEnd = 0;
    const std::vector<uint8_t> stored(s.memory->GetData() + 2 * kFrame, s.memory->GetData() + 3 * kFrame);
    EXPECT_EQ(readAt(s, 2 * kFrame), stored);
    EXPECT_EQ(s.stream->GetReadAheadHits(), 0u);
  }
  {
    // The file shortened: the frame foreseen is gone.
    SPositioned s = MakePositioned(plain, 0, INT64_MAX);
    readAt(s, 0);
    readAt(s, kFrame);
    WaitForPositionedReads(*s.memory, 1);
    ASSERT_TRUE(s.stream->SetSize(2 * kFrame + 10));
    std::vector<uint8_t> pixels(kFrame);
    ASSERT_EQ(s.stream->Seek(2 * kFrame, IFile::SeekBegin), int64_t(2 * kFrame));
    EXPECT_EQ(s.stream->Read(pixels.data(), kFrame), 10u);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 10, plain.begin() + 2 * kFrame));
  }
  for (const bool close : {true, false}) {
    // Closed or destroyed while the read ahead is still reading.
    SPositioned s = MakePositioned(plain, 0, INT64_MAX);
    readAt(s, 0);
    s.memory->delayMs = 30;
    readAt(s, kFrame);
    WaitForPositionedReads(*s.memory, 1);
    if (close) {
      s.stream->Close();
      uint8_t byte = 0;
      EXPECT_EQ(s.stream->Read(&byte, 1), 0u);
    }
    s.stream.reset();
  }
}

TEST(ObxStreams, CrcSink)
{
  CCalcCrcObxFile empty;
  EXPECT_EQ(empty.GetCrc(), 0u);

  CCalcCrcObxFile whole;
  whole.Write("abc", 3);
  CCalcCrcObxFile pieces;
  pieces.Write("a", 1);
  pieces.Write("bc", 2);
  EXPECT_EQ(whole.GetCrc(), pieces.GetCrc());
  EXPECT_EQ(whole.GetCrc(), qor::ObxCrcFinish(qor::ObxCrcUpdate("abc", 3, qor::ObxCrcInit())));
  EXPECT_EQ(whole.GetCrc(), whole.GetCrc()); // reading does not change the register
  EXPECT_EQ(pieces.Tell(), 3);
  EXPECT_EQ(pieces.GetSize(), 3u);
  EXPECT_EQ(pieces.Seek(0, IFile::SeekBegin), 3);
  char buffer[3];
  EXPECT_EQ(pieces.Read(buffer, 3), 0u);
  EXPECT_FALSE(pieces.SetSize(0));
  EXPECT_FALSE(pieces.CanRead());
  EXPECT_TRUE(pieces.CanWrite());
  EXPECT_FALSE(pieces.Reopen(0x10));

  EXPECT_TRUE(qor::ObxCrcBuildTable(0x1EDC6F41));
  EXPECT_FALSE(qor::ObxCrcBuildTable(0x04C11DB7));
  EXPECT_EQ(qor::ObxReflectBits(0x1EDC6F41, 32), 0x82F63B78u);
  EXPECT_EQ(qor::kObxCrcTable[1], 0xF26B8303u);
}

} // namespace
