#include "qorir/export/AviWriter.h"

#include "core/io/FileSystem.h"
#include "core/io/IFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qor::ir {

namespace {

// Little-endian fields appended to a byte list.
class CBytes
{
public:
  void U16(uint16_t v)
  {
    m_bytes.push_back(uint8_t(v));
    m_bytes.push_back(uint8_t(v >> 8));
  }
  void U32(uint32_t v)
  {
    U16(uint16_t(v));
    U16(uint16_t(v >> 16));
  }
  void U64(uint64_t v)
  {
    U32(uint32_t(v));
    U32(uint32_t(v >> 32));
  }
  void U8(uint8_t v) { m_bytes.push_back(v); }
  void Code(const char (&c)[5]) { m_bytes.insert(m_bytes.end(), c, c + 4); }
  void Zeros(std::size_t n) { m_bytes.insert(m_bytes.end(), n, uint8_t(0)); }
  std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
  std::vector<uint8_t> m_bytes;
};

constexpr uint32_t kMainHeaderPos = 24;    // "avih" chunk
constexpr uint32_t kStreamHeaderPos = 108; // "strh" data
constexpr uint32_t kSuperIndexPos = 212;   // "indx" chunk
constexpr uint32_t kDmlhBytes = 248;
constexpr uint32_t kKeyFrame = 0x10;

// A non-negative float product truncated into 32 bits, saturated.
uint32_t TruncU32(float v)
{
  if (!(v > 0.0f))
    return 0;
  if (v >= 4294967296.0f)
    return UINT32_MAX;
  return static_cast<uint32_t>(v);
}

} // namespace

void FlipRgbToBottomUpBgr(const uint8_t* rgb, std::size_t stride, uint32_t width, uint32_t height, uint8_t* out)
{
  const std::size_t outStride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  const std::size_t used = std::size_t(width) * 3;
  for (uint32_t r = 0; r < height; ++r) {
    const uint8_t* s = rgb + std::size_t(height - 1 - r) * stride;
    uint8_t* d = out + std::size_t(r) * outStride;
    // A pixel and the next one's first byte as one little-endian word: its
    // bytes reversed and shifted down are blue, green, red and a zero, whose
    // last byte the next pixel overwrites. The row's last pixel, whose word
    // would reach past both rows, is swapped byte by byte.
    std::size_t x = 0;
    for (; x + 3 < used; x += 3) {
      uint32_t word;
      std::memcpy(&word, s + x, 4);
      word = __builtin_bswap32(word) >> 8;
      std::memcpy(d + x, &word, 4);
    }
    if (x < used) {
      d[x] = s[x + 2];
      d[x + 1] = s[x + 1];
      d[x + 2] = s[x];
    }
    for (x = used; x < outStride; ++x)
      d[x] = 0;
  }
}

CAviWriter::CAviWriter(uint64_t segmentLimit) : m_limit(segmentLimit) {}

CAviWriter::~CAviWriter()
{
  Discard();
}

bool CAviWriter::Open(const std::wstring& path, uint32_t width, uint32_t height, float frameRate, uint32_t frameCount)
{
  Discard();
  if (width == 0 || height == 0 || !(frameRate >= kMinFrameRate && frameRate <= kMaxFrameRate))
    return false;
  const uint64_t stride = (uint64_t(width) * 3 + 3) & ~uint64_t(3);
  const uint64_t limit = m_limit;
  if (stride > limit || height > limit / stride)
    return false;
  const uint64_t frameBytes = stride * height;
  const uint64_t chunk = frameBytes + 8; // C
  if (limit < 1024 || chunk + 8 + 32 > limit - 24)
    return false;

  // P: frames and standard index of a continuation segment within limit - 24.
  // The bound P x C + 8 P + 32 <= limit - 24 grows with P, so the count the
  // one-by-one decrease from (limit - 24) / C stops at is its largest
  // solution, taken directly (small frames would need millions of steps).
  const uint64_t perSegment = (limit - 24 - 32) / (chunk + 8);
  if (perSegment == 0)
    return false;
  // i and S: the first segment's headers, frames and indexes within the
  // limit. The bound counts 24 bytes of index per frame of P, more than the
  // first segment's own 24 per frame of i, so it is safe as it stands.
  const auto segmentsFor = [&](uint64_t first) {
    return first >= frameCount ? uint64_t(1) : 1 + (frameCount - first + perSegment - 1) / perSegment;
  };
  // Fewer first frames mean more segments, so the largest i that fits is
  // found by taking the most frames the fixed part leaves room for, again
  // with the segments that count gives, until it fits: the count the
  // one-by-one decrease would reach, in a few steps. perFrame and indexRoom
  // are the bound's cost of a first-segment frame and its index share.
  const auto firstFor = [&](uint64_t perFrame, uint64_t indexRoom, uint64_t& segments) {
    uint64_t first = std::min<uint64_t>((limit - 492) / chunk, frameCount);
    segments = segmentsFor(first);
    for (int step = 0; step < 64; ++step) {
      const uint64_t fixed = indexRoom + 16 * segments + 564;
      if (fixed <= limit && perFrame * first <= limit - fixed)
        return first;
      first = fixed >= limit ? 0 : std::min(first, (limit - fixed) / perFrame);
      segments = segmentsFor(first);
    }
    return uint64_t(0);
  };
  uint64_t segments = 0;
  uint64_t first = firstFor(chunk, 24 * perSegment, segments);
  if (frameCount > 0 && first == 0) {
    // Frames of 8 bytes or less: P is so large that 24 x P alone passes the
    // limit and no first frame would fit; such a movie is bounded by its own
    // indexes instead, 24 bytes per first-segment frame.
    first = firstFor(chunk + 24, 0, segments);
  }
  if (frameCount > 0 && first == 0)
    return false;

  m_width = width;
  m_height = height;
  m_stride = uint32_t(stride);
  m_frameBytes = uint32_t(frameBytes);
  m_frameRate = frameRate;
  m_frameCount = frameCount;
  m_framesPerSegment = uint32_t(perSegment);
  m_firstSegmentFrames = uint32_t(first);
  m_segments = uint32_t(segments);

  m_chunk.assign(std::size_t(chunk), 0);
  std::memcpy(m_chunk.data(), "00db", 4);
  for (int k = 0; k < 4; ++k)
    m_chunk[4 + k] = uint8_t(m_frameBytes >> (8 * k));
  m_standardIndex.clear();
  // The indexes grow with the frames written; room for the first frames
  // only, since the announced count may be far more than a movie gets.
  constexpr uint64_t kReservedEntries = 65536;
  m_standardIndex.reserve(std::size_t(std::min({std::max(first, perSegment), uint64_t(frameCount), kReservedEntries})) *
                          2);
  m_legacyIndex.clear();
  m_legacyIndex.reserve(std::size_t(std::min(first, kReservedEntries)) * 16);
  m_superIndex.clear();
  m_firstSegmentWritten = 0;
  m_totalFrames = 0;
  m_failed = false;

  m_writer = std::make_unique<CAtomicFileWriter>(path);
  if (!m_writer->Begin()) {
    m_writer.reset();
    return false;
  }
  m_file = m_writer->GetFile();
  if (!WriteHead()) {
    Discard();
    return false;
  }
  return true;
}

std::vector<uint8_t> CAviWriter::MainHeader() const
{
  CBytes b;
  b.Code("avih");
  b.U32(56);
  b.U32(uint32_t(std::trunc(1000000.0 / double(m_frameRate)))); // at most 10^8 for the rates taken
  b.U32(TruncU32(float(m_frameBytes) * m_frameRate));
  b.U32(0);
  b.U32(kKeyFrame); // has an index
  b.U32(m_firstSegmentWritten);
  b.U32(0);
  b.U32(1);
  b.U32(m_frameBytes);
  b.U32(m_width);
  b.U32(m_height);
  b.Zeros(16);
  return std::move(b.Bytes());
}

std::vector<uint8_t> CAviWriter::StreamHeader() const
{
  CBytes b;
  b.Code("vids");
  b.Zeros(4); // handler
  b.U32(0);   // flags
  b.U16(0);   // priority
  b.U16(0);   // language
  b.U32(0);   // initial frames
  b.U32(1000);
  b.U32(TruncU32(m_frameRate * 1000.0f));
  b.U32(0);
  b.U32(m_totalFrames);
  b.U32(m_frameBytes);
  b.U32(0); // quality
  b.U32(0); // sample size
  b.U16(0);
  b.U16(0);
  b.U16(uint16_t(m_width));
  b.U16(uint16_t(m_height));
  return std::move(b.Bytes());
}

std::vector<uint8_t> CAviWriter::SuperIndex() const
{
  CBytes b;
  b.Code("indx");
  b.U32(32 + 16 * m_segments - 8);
  b.U16(4);
  b.U8(0);
  b.U8(0);
  b.U32(uint32_t(m_superIndex.size()));
  b.Code("00db");
  b.Zeros(12);
  for (const SSuperEntry& e : m_superIndex) {
    b.U64(e.position);
    b.U32(e.size);
    b.U32(e.frames);
  }
  b.Zeros(std::size_t(m_segments - m_superIndex.size()) * 16);
  return std::move(b.Bytes());
}

bool CAviWriter::WriteHead()
{
  const uint32_t superBytes = 32 + 16 * m_segments; // I
  CBytes b;
  b.Code("RIFF");
  b.U32(0);
  b.Code("AVI ");
  b.Code("LIST");
  b.U32(460 + superBytes);
  b.Code("hdrl");
  const std::vector<uint8_t> main = MainHeader();
  b.Bytes().insert(b.Bytes().end(), main.begin(), main.end());
  b.Code("LIST");
  b.U32(116 + superBytes);
  b.Code("strl");
  b.Code("strh");
  b.U32(56);
  const std::vector<uint8_t> stream = StreamHeader();
  b.Bytes().insert(b.Bytes().end(), stream.begin(), stream.end());
  b.Code("strf");
  b.U32(40);
  b.U32(40);
  b.U32(m_width);
  b.U32(m_height); // positive: rows bottom-up
  b.U16(1);
  b.U16(24);
  b.U32(0);
  b.U32(m_frameBytes);
  b.Zeros(16);
  const std::vector<uint8_t> super = SuperIndex();
  b.Bytes().insert(b.Bytes().end(), super.begin(), super.end());
  b.Code("LIST");
  b.U32(260);
  b.Code("odml");
  b.Code("dmlh");
  b.U32(kDmlhBytes);
  m_odmlDataPos = int64_t(b.Bytes().size());
  b.Zeros(kDmlhBytes);
  b.Code("LIST");
  m_moviSizePos = int64_t(b.Bytes().size());
  b.U32(0);
  b.Code("movi");
  m_riffSizePos = 4;
  m_superIndexPos = kSuperIndexPos;
  m_segmentOpen = true;
  m_firstSegment = true;
  m_framesToGo = m_firstSegmentFrames;
  return m_file->WriteBytes(b.Bytes().data(), uint32_t(b.Bytes().size()));
}

bool CAviWriter::Fail()
{
  m_failed = true;
  return false;
}

bool CAviWriter::WriteAviFrame(const QImage& picture)
{
  if (!m_file || m_failed || uint32_t(picture.width()) != m_width || uint32_t(picture.height()) != m_height)
    return false;
  if (picture.format() == QImage::Format_RGB888)
    return WriteAviFrame(picture.constBits(), std::size_t(picture.bytesPerLine()));
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
  return WriteAviFrame(rgb.constBits(), std::size_t(rgb.bytesPerLine()));
}

bool CAviWriter::WriteAviFrame(const uint8_t* rgb, std::size_t stride)
{
  if (!m_file || m_failed || !rgb || stride < std::size_t(m_width) * 3 || m_totalFrames >= m_frameCount)
    return false;
  FlipRgbToBottomUpBgr(rgb, stride, m_width, m_height, m_chunk.data() + 8);

  if (!m_segmentOpen) {
    // A continuation segment.
    const int64_t at = m_file->Tell();
    CBytes b;
    b.Code("RIFF");
    b.U32(0);
    b.Code("AVIX");
    b.Code("LIST");
    b.U32(0);
    b.Code("movi");
    if (at < 0 || !m_file->WriteBytes(b.Bytes().data(), uint32_t(b.Bytes().size())))
      return Fail();
    m_riffSizePos = at + 4;
    m_moviSizePos = at + 16;
    m_segmentOpen = true;
  }
  const int64_t at = m_file->Tell();
  if (at < 0)
    return Fail();
  // The frame's data from the "movi" code (12 for the first frame).
  m_standardIndex.push_back(uint32_t(at - m_moviSizePos + 4));
  m_standardIndex.push_back(m_frameBytes);
  if (m_firstSegment) {
    CBytes e;
    e.Code("00db");
    e.U32(kKeyFrame);
    e.U32(uint32_t(at - m_moviSizePos - 4));
    e.U32(m_frameBytes);
    m_legacyIndex.insert(m_legacyIndex.end(), e.Bytes().begin(), e.Bytes().end());
  }
  if (!m_file->WriteLargeBlock(m_chunk.data(), m_chunk.size()))
    return Fail();
  if (m_firstSegment)
    ++m_firstSegmentWritten;
  ++m_totalFrames;
  if (--m_framesToGo > 0)
    return true;
  return CloseSegment() || Fail();
}

bool CAviWriter::CloseSegment()
{
  const int64_t at = m_file->Tell();
  if (at < 0)
    return false;
  const uint32_t frames = uint32_t(m_standardIndex.size() / 2);
  m_superIndex.push_back({uint64_t(at), 32 + 8 * frames, frames});

  CBytes b;
  b.Code("ix00");
  b.U32(24 + 8 * frames);
  b.U16(2);
  b.U8(0);
  b.U8(1);
  b.U32(frames);
  b.Code("00db");
  b.U64(uint64_t(m_moviSizePos + 4));
  b.U32(0);
  for (uint32_t v : m_standardIndex)
    b.U32(v);
  if (!m_file->WriteLargeBlock(b.Bytes().data(), b.Bytes().size()))
    return false;

  const auto patchSize = [&](int64_t sizePos) {
    const int64_t end = m_file->SeekToEnd();
    if (end < 0 || m_file->SeekTo(sizePos) != sizePos)
      return false;
    const uint32_t size = uint32_t(end - sizePos - 4);
    const bool ok = m_file->WriteValue(size);
    return m_file->SeekToEnd() == end && ok;
  };
  if (!patchSize(m_moviSizePos))
    return false;
  if (m_firstSegment) {
    CBytes head;
    head.Code("idx1");
    head.U32(uint32_t(m_legacyIndex.size()));
    if (!m_file->WriteBytes(head.Bytes().data(), 8) ||
        !m_file->WriteLargeBlock(m_legacyIndex.data(), m_legacyIndex.size()))
      return false;
  }
  if (!patchSize(m_riffSizePos))
    return false;

  m_segmentOpen = false;
  m_firstSegment = false;
  m_framesToGo = m_framesPerSegment;
  m_standardIndex.clear();
  return true;
}

bool CAviWriter::RewriteHeaders()
{
  const std::vector<uint8_t> main = MainHeader();
  const std::vector<uint8_t> stream = StreamHeader();
  const std::vector<uint8_t> super = SuperIndex();
  uint8_t dmlh[kDmlhBytes] = {};
  for (int k = 0; k < 4; ++k)
    dmlh[k] = uint8_t(m_totalFrames >> (8 * k));
  return m_file->SeekTo(kMainHeaderPos) == kMainHeaderPos && m_file->WriteBytes(main.data(), uint32_t(main.size())) &&
         m_file->SeekTo(kStreamHeaderPos) == kStreamHeaderPos &&
         m_file->WriteBytes(stream.data(), uint32_t(stream.size())) &&
         m_file->SeekTo(m_superIndexPos) == m_superIndexPos &&
         m_file->WriteBytes(super.data(), uint32_t(super.size())) && m_file->SeekTo(m_odmlDataPos) == m_odmlDataPos &&
         m_file->WriteBytes(dmlh, kDmlhBytes);
}

bool CAviWriter::Finish()
{
  if (!m_file)
    return false;
  bool ok = !m_failed;
  if (ok && m_segmentOpen)
    ok = CloseSegment();
  ok = ok && RewriteHeaders();
  ok = ok && m_writer->Commit();
  if (!ok)
    m_writer->Discard();
  m_writer.reset();
  m_file = nullptr;
  return ok;
}

void CAviWriter::Discard()
{
  if (m_writer)
    m_writer->Discard();
  m_writer.reset();
  m_file = nullptr;
  m_segmentOpen = false;
}

} // namespace qor::ir
