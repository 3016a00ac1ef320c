#include "qorir/export/AviWriter.h"

#include "core/base/StringUtils.h"
#include "qorir/tests/export/AviCheck.h"
#include "qorir/tests/export/RiffWalker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <vector>

namespace qor::ir {
namespace {

using test::CheckAvi;
using test::CodeAt;
using test::ReadAll;
using test::SAvi;
using test::SChunk;
using test::U16At;
using test::U32At;
using test::U64At;

std::wstring Wide(const QString& path)
{
  return ToWide(path.toStdString());
}

// A picture whose pixel (x, y) of frame k is (x + 7k, y + 3k, x ^ y), packed
// rows (stride 3 x width).
std::vector<uint8_t> Picture(uint32_t w, uint32_t h, uint32_t k)
{
  std::vector<uint8_t> p(std::size_t(w) * h * 3);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      uint8_t* q = p.data() + (std::size_t(y) * w + x) * 3;
      q[0] = uint8_t(x + 7 * k);
      q[1] = uint8_t(y + 3 * k);
      q[2] = uint8_t(x ^ y);
    }
  return p;
}

// The stored frame of a picture: bottom-up rows of blue, green, red, zero
// padded to 4 bytes.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& rgb, uint32_t w, uint32_t h)
{
  const std::size_t stride = (std::size_t(w) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> f(stride * h, 0);
  for (uint32_t r = 0; r < h; ++r)
    for (uint32_t x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        f[r * stride + x * 3 + c] = rgb[(std::size_t(h - 1 - r) * w + x) * 3 + 2 - c];
  return f;
}

class AviWriterTest : public ::testing::Test
{
protected:
  QString PathOf(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  // The names in the folder (a temporary file left behind would show).
  QStringList Names() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

  // Writes `written` of `announced` pictures and finishes.
  bool Write(const QString& path, uint32_t w, uint32_t h, float rate, uint32_t announced, uint32_t written,
             uint64_t limit = CAviWriter::kSegmentLimit, CAviWriter* out = nullptr)
  {
    CAviWriter own(limit);
    CAviWriter& writer = out ? *out : own;
    if (!writer.Open(Wide(path), w, h, rate, announced))
      return false;
    for (uint32_t k = 0; k < written; ++k) {
      const std::vector<uint8_t> p = Picture(w, h, k);
      if (!writer.WriteAviFrame(p.data(), std::size_t(w) * 3))
        return false;
    }
    return writer.Finish();
  }

  QTemporaryDir m_dir;
};

// One frame: one segment, total 1 in both headers, the legacy entry at 4 and
// the standard entry at 12; width 5 rows padded to 16 bytes.
TEST_F(AviWriterTest, OneFrame)
{
  const QString path = PathOf("one.avi");
  ASSERT_TRUE(Write(path, 5, 3, 25.0f, 1, 1));
  const std::vector<uint8_t> f = ReadAll(path);
  const SAvi avi = CheckAvi(f, 5, 3, 25.0f, CAviWriter::kSegmentLimit);
  EXPECT_EQ(avi.segments, 1u);
  ASSERT_EQ(avi.frames.size(), 1u);
  EXPECT_EQ(avi.frames[0], Stored(Picture(5, 3, 0), 5, 3));
  EXPECT_EQ(avi.frames[0].size(), 48u);
  // Offsets as stored: the movi list follows the 32-byte super index of one entry.
  const uint64_t moviCode = 488 + 48;
  EXPECT_EQ(CodeAt(f, moviCode), "movi");
  const uint64_t idx1 = moviCode + 4 + 56 + 32 + 8; // frame chunk, then ix00 with one entry
  EXPECT_EQ(CodeAt(f, idx1), "idx1");
  EXPECT_EQ(U32At(f, idx1 + 16), 4u);
  EXPECT_EQ(U32At(f, moviCode + 4 + 56 + 32), 12u);
  EXPECT_EQ(Names(), QStringList{QStringLiteral("one.avi")});
}

// Frames past the first segment's share continue in AVIX segments, each
// with its standard index and super index entry; only the first has idx1.
// Stopped early, the headers count exactly the frames written.
TEST_F(AviWriterTest, SegmentsUnderASmallLimit)
{
  struct SCase
  {
    uint32_t w, h, announced, written;
    float rate;
  };
  const SCase cases[] = {
      {4, 3, 200, 200, 29.97f}, {4, 3, 200, 37, 25.0f},  {4, 3, 200, 0, 25.0f},
      {7, 5, 60, 60, 0.01f},    {7, 5, 60, 59, 1000.0f}, {30, 10, 3, 3, 10.0f},
  };
  const uint64_t limit = 4096;
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " " << c.written << " of " << c.announced);
    const QString path = PathOf("seg.avi");
    CAviWriter writer(limit);
    ASSERT_TRUE(Write(path, c.w, c.h, c.rate, c.announced, c.written, limit, &writer));
    const SAvi avi = CheckAvi(ReadAll(path), c.w, c.h, c.rate, limit);
    ASSERT_EQ(avi.frames.size(), c.written);
    for (uint32_t k = 0; k < c.written; ++k)
      ASSERT_EQ(avi.frames[k], Stored(Picture(c.w, c.h, k), c.w, c.h)) << k;
    EXPECT_LE(avi.segments, writer.GetSegmentCount());
    EXPECT_EQ(avi.firstSegmentFrames, std::min(c.written, writer.GetFirstSegmentFrames()));
    const uint32_t p = writer.GetFramesPerSegment();
    const uint32_t i = writer.GetFirstSegmentFrames();
    const uint32_t chunk = (c.w * 3 + 3) / 4 * 4 * c.h + 8;
    // The segment bounds hold, and P is the largest count within them.
    EXPECT_LE(uint64_t(p) * chunk + 8 * p + 32, limit - 24);
    EXPECT_GT(uint64_t(p + 1) * chunk + 8 * (p + 1) + 32, limit - 24);
    EXPECT_LE(24 * p + uint64_t(chunk) * i + 16 * writer.GetSegmentCount() + 564, limit);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("seg.avi")});
  }
  // Pictures of a few bytes, whose continuation segments hold so many frames
  // that their index share alone would pass the limit, still get a movie.
  for (const auto& [w, h] : {std::pair<uint32_t, uint32_t>{1, 1}, {2, 1}, {1, 2}}) {
    CAviWriter tiny;
    ASSERT_TRUE(Write(PathOf("tiny.avi"), w, h, 25.0f, 3, 3, CAviWriter::kSegmentLimit, &tiny));
    const SAvi avi = CheckAvi(ReadAll(PathOf("tiny.avi")), w, h, 25.0f, CAviWriter::kSegmentLimit);
    ASSERT_EQ(avi.frames.size(), 3u);
    EXPECT_EQ(avi.frames[2], Stored(Picture(w, h, 2), w, h));
  }
  // 200 small frames do need several segments.
  CAviWriter writer(limit);
  ASSERT_TRUE(Write(PathOf("many.avi"), 4, 3, 25.0f, 200, 200, limit, &writer));
  EXPECT_GT(CheckAvi(ReadAll(PathOf("many.avi")), 4, 3, 25.0f, limit).segments, 2u);
}

TEST_F(AviWriterTest, Refusals)
{
  const QString path = PathOf("no.avi");
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SCase
  {
    uint32_t w, h;
    float rate;
    uint32_t frames;
    uint64_t limit;
  };
  const SCase cases[] = {
      {0, 10, 25.0f, 1, CAviWriter::kSegmentLimit},
      {10, 0, 25.0f, 1, CAviWriter::kSegmentLimit},
      {10, 10, 0.0f, 1, CAviWriter::kSegmentLimit},
      {10, 10, 0.005f, 1, CAviWriter::kSegmentLimit},
      {10, 10, 1000.5f, 1, CAviWriter::kSegmentLimit},
      {10, 10, nan, 1, CAviWriter::kSegmentLimit},
      {10, 10, std::numeric_limits<float>::infinity(), 1, CAviWriter::kSegmentLimit},
      // Frames over the segment limit (over 1 GiB), and a count whose super
      // index leaves no room for a frame.
      {32768, 11000, 25.0f, 1, CAviWriter::kSegmentLimit},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 25.0f, 1, CAviWriter::kSegmentLimit},
      {30, 10, 25.0f, 1, 1100},
      {30, 10, 25.0f, 0xFFFFFFFFu, 4096},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.rate);
    CAviWriter writer(c.limit);
    EXPECT_FALSE(writer.Open(Wide(path), c.w, c.h, c.rate, c.frames));
    EXPECT_FALSE(writer.WriteAviFrame(Picture(1, 1, 0).data(), 3));
    EXPECT_FALSE(writer.Finish());
  }
  // A folder that does not exist.
  CAviWriter writer;
  EXPECT_FALSE(writer.Open(Wide(PathOf("missing/x.avi")), 4, 4, 25.0f, 1));
  EXPECT_TRUE(Names().isEmpty());
  // More frames than announced are refused; the movie holds those announced.
  ASSERT_TRUE(writer.Open(Wide(path), 2, 2, 25.0f, 2));
  const std::vector<uint8_t> p = Picture(2, 2, 0);
  EXPECT_FALSE(writer.WriteAviFrame(p.data(), 5)); // rows overlap: refused, the movie goes on
  EXPECT_TRUE(writer.WriteAviFrame(p.data(), 6));
  EXPECT_TRUE(writer.WriteAviFrame(p.data(), 6));
  EXPECT_FALSE(writer.WriteAviFrame(p.data(), 6));
  EXPECT_TRUE(writer.Finish());
  EXPECT_EQ(CheckAvi(ReadAll(path), 2, 2, 25.0f, CAviWriter::kSegmentLimit).frames.size(), 2u);
}

// Until Finish the target is untouched; a discarded or abandoned movie
// leaves neither the new file nor a temporary one.
TEST_F(AviWriterTest, NoHalfFile)
{
  const QString path = PathOf("keep.avi");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  const std::vector<uint8_t> p = Picture(4, 4, 1);
  {
    CAviWriter writer;
    ASSERT_TRUE(writer.Open(Wide(path), 4, 4, 25.0f, 3));
    ASSERT_TRUE(writer.WriteAviFrame(p.data(), 12));
    EXPECT_EQ(Names().size(), 2);
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    writer.Discard();
    EXPECT_FALSE(writer.WriteAviFrame(p.data(), 12));
    EXPECT_FALSE(writer.Finish());
  }
  {
    CAviWriter writer;
    ASSERT_TRUE(writer.Open(Wide(path), 4, 4, 25.0f, 3));
    ASSERT_TRUE(writer.WriteAviFrame(p.data(), 12));
  } // destroyed without Finish
  EXPECT_EQ(Names(), QStringList{QStringLiteral("keep.avi")});
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
  ASSERT_TRUE(Write(path, 4, 4, 25.0f, 3, 2));
  EXPECT_EQ(CheckAvi(ReadAll(path), 4, 4, 25.0f, CAviWriter::kSegmentLimit).frames.size(), 2u);
}

// Pictures as the export composes them: any format, 4-aligned scanlines.
TEST_F(AviWriterTest, Pictures)
{
  const QString path = PathOf("pictures.avi");
  QImage argb(641, 3, QImage::Format_ARGB32);
  argb.fill(QColor(10, 20, 30));
  argb.setPixelColor(640, 0, QColor(200, 100, 50));
  QImage rgb = argb.convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(rgb.bytesPerLine(), 1924);
  CAviWriter writer;
  ASSERT_TRUE(writer.Open(Wide(path), 641, 3, 30.0f, 3));
  EXPECT_TRUE(writer.WriteAviFrame(argb));
  EXPECT_TRUE(writer.WriteAviFrame(rgb));
  EXPECT_FALSE(writer.WriteAviFrame(QImage(640, 3, QImage::Format_RGB888)));
  ASSERT_TRUE(writer.Finish());
  const SAvi avi = CheckAvi(ReadAll(path), 641, 3, 30.0f, CAviWriter::kSegmentLimit);
  ASSERT_EQ(avi.frames.size(), 2u);
  EXPECT_EQ(avi.frames[0], avi.frames[1]);
  // The top-right pixel is the last of the last stored row, blue first.
  const std::size_t last = 2 * 1924 + 640 * 3;
  EXPECT_EQ(avi.frames[0][last], 50);
  EXPECT_EQ(avi.frames[0][last + 1], 100);
  EXPECT_EQ(avi.frames[0][last + 2], 200);
  EXPECT_EQ(avi.frames[0][last + 3], 0); // padding
  EXPECT_EQ(avi.frames[0][0], 30);
}

} // namespace
} // namespace qor::ir
