/*
 * Drives CGenericFilter with raw frames for one stream and compares the pixels and the frame
 * information it leaves in the object set. The source information of the stream steers the
 * decoding: margins, bit shift, significant bits and the interlace flag are changed there before a
 * frame is decoded. Accepted frames advance a counter inside the filter and store their number in
 * the frame information; refused frames must change neither the pixels nor that number. Since a
 * fixture object is built per test, each test starts with a new filter and counts from 0.
 */
#include "core/decode/GenericFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/decode/FilterTestSupport.h"
#include "core/tests/decode/YuvTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;
using qor::test::ViewOf;

namespace {

class GenericFilterTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CFilterFactory::GetInstance();
    // The object set and m_source refer to the same source information, so a field changed through
    // m_source takes effect in the next Decode.
    m_source = GetSourceInfoForStream(m_objects, kStream, true);
  }

  // Decodes into the view on the test stream. The preset starts at 5 and must come back as 0 for
  // accepted and refused frames alike.
  bool Decode(Bytes& raw, const SGuid& format, uint16_t width, uint16_t height, TypedImageView view)
  {
    uint8_t preset = 5;
    const bool ok = m_filter.Decode(ByteSpan(raw), format, width, height, kStream, view, m_objects, preset);
    EXPECT_EQ(preset, 0);
    return ok;
  }

  // The number stored with the last accepted frame. The pointer is not checked, so the frame
  // information of the stream must exist before this is called.
  uint64_t FrameNumber() { return m_objects.GetFrameInfoForStream(kStream, 0, false)->frame; }

  static constexpr uint16_t kStream = 1;
  CGenericFilter m_filter;
  CReduceObjectSet m_objects;
  std::shared_ptr<CSourceInfoReduceObject> m_source;
};

std::vector<uint16_t> Iota(std::size_t count, uint16_t first)
{
  std::vector<uint16_t> values(count);
  std::iota(values.begin(), values.end(), first);
  return values;
}

TEST_F(GenericFilterTest, GreyCountsThroughMarginsShiftAndSignificantBits)
{
  const struct
  {
    const char* name;
    // Left, top, right and bottom margins, counted in raw pixels around the image. In the row
    // "margins" a raw line has 2 + 4 + 3 = 9 values and there are 1 + 2 + 0 = 3 lines, so the
    // image starts at index 1 x 9 + 2 = 11 and its second line at 20.
    CRect margins;
    // Positive values shift left and negative ones right, within 16 bits: 0x4001 shifted left by 2
    // loses its top bit and becomes 4, and shifted right by 2 becomes 0x1000.
    int32_t shift;
    // The mask applies after the shift. With a shift of 4 and 12 bits, 0x0123 becomes 0x1230 and
    // then 0x0230; masking first would leave 0x1230.
    int32_t bits;
    std::vector<uint16_t> raw;
    uint16_t width;
    uint16_t height;
    std::vector<uint16_t> expected;
  } cases[] = {
      {"12 bits mask", {}, 0, 12, {0xFFFF, 0x1234, 0x0FFF, 0xF000}, 2, 2, {0x0FFF, 0x0234, 0x0FFF, 0x0000}},
      {"margins", {2, 1, 3, 0}, 0, 16, Iota(27, 0), 4, 2, {11, 12, 13, 14, 20, 21, 22, 23}},
      {"shift left 2", {}, 2, 16, {1, 3, 0x4001, 0x8000}, 2, 2, {4, 12, 4, 0}},
      {"shift right 2", {}, -2, 16, {4, 13, 0x4001, 3}, 2, 2, {1, 3, 0x1000, 0}},
      {"shift then 12 bits", {}, 4, 12, {0x0123, 0x0FFF}, 2, 1, {0x0230, 0x0FF0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The source information outlives a pass of the loop, so each row sets all three fields and
    // inherits nothing from the row before.
    m_source->sourceRect = c.margins;
    m_source->auxValue = c.shift;
    m_source->adBits = c.bits;
    Bytes raw = qor::test::BytesOf(c.raw);
    Bytes out(c.expected.size() * 2, 0xEE);
    ASSERT_TRUE(Decode(raw, kPixelFormatGrayscaleUInt16, c.width, c.height,
                       ViewOf(out, EElementType::UInt16, c.width, c.height)));
    EXPECT_EQ(qor::test::ValuesOf<uint16_t>(out), c.expected);
  }
}

TEST_F(GenericFilterTest, RefusedFramesWriteNothingAndKeepTheCounter)
{
  Bytes raw = qor::test::BytesOf(Iota(16, 1));
  Bytes out(48, 0xEE);
  // One accepted frame puts the number 0 into the frame information. The refusals below are
  // measured against it.
  ASSERT_TRUE(Decode(raw, kPixelFormatGrayscaleUInt16, 4, 4, ViewOf(out, EElementType::UInt16, 4, 4)));
  ASSERT_EQ(FrameNumber(), 0u);
  Bytes raw8(16, 9);
  Bytes rgb(4 * 5 * 3, 1);

  using Setup = std::function<void(CSourceInfoReduceObject&)>;
  // Type mismatches, short buffers and source settings out of range. Shifts of 16 in either
  // direction and 17 significant bits exceed a 16-bit pixel, and five interlaced lines do not
  // split into two equal fields. The negative margin is paired with +1 on the right, so the raw
  // width is still -1 + 4 + 1 = 4 and the size alone would not reveal it.
  const struct
  {
    const char* name;
    // May be empty, which leaves the default source information in place; the loop tests for that
    // before calling it.
    Setup setup;
    Bytes* raw;
    SGuid format;
    uint16_t width, height;
    EElementType viewType;
    uint16_t viewWidth, viewHeight;
  } cases[] = {
      {"RGB view for grey", {}, &raw, kPixelFormatGrayscaleUInt16, 2, 2, EElementType::RGB24, 2, 2},
      {"UInt8 view for 16-bit grey", {}, &raw, kPixelFormatGrayscaleUInt16, 4, 4, EElementType::UInt8, 4, 4},
      {"UInt16 view for UInt8", {}, &raw8, kPixelFormatUInt8, 4, 2, EElementType::UInt16, 4, 2},
      {"view too small", {}, &raw, kPixelFormatGrayscaleUInt16, 4, 5, EElementType::UInt16, 4, 4},
      {"format the filter does not decode", {}, &raw, kPixelFormatInt32, 2, 2, EElementType::Int32, 2, 2},
      {"raw too short", {}, &raw, kPixelFormatGrayscaleUInt16, 4, 6, EElementType::UInt16, 4, 6},
      {"UInt8 raw too short", {}, &raw8, kPixelFormatUInt8, 6, 3, EElementType::UInt8, 6, 3},
      {"odd interlaced RGB", [](auto& s) { s.sourceRectFlag = true; }, &rgb, kPixelFormatRgb24, 4, 5,
       EElementType::RGB24, 4, 5},
      {"shift 16", [](auto& s) { s.auxValue = 16; }, &raw, kPixelFormatGrayscaleUInt16, 4, 4, EElementType::UInt16, 4,
       4},
      {"shift -16", [](auto& s) { s.auxValue = -16; }, &raw, kPixelFormatGrayscaleUInt16, 4, 4, EElementType::UInt16, 4,
       4},
      {"17 significant bits", [](auto& s) { s.adBits = 17; }, &raw, kPixelFormatGrayscaleUInt16, 4, 4,
       EElementType::UInt16, 4, 4},
      {"negative margin", [](auto& s) { s.sourceRect = CRect(-1, 0, 1, 0); }, &raw, kPixelFormatGrayscaleUInt16, 4, 4,
       EElementType::UInt16, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to neutral settings, since the previous row's setup changed the same shared object.
    m_source->sourceRect = CRect();
    m_source->auxValue = 0;
    m_source->adBits = 16;
    m_source->sourceRectFlag = false;
    if (c.setup)
      c.setup(*m_source);
    std::fill(out.begin(), out.end(), 0xEE);
    EXPECT_FALSE(Decode(*c.raw, c.format, c.width, c.height, ViewOf(out, c.viewType, c.viewWidth, c.viewHeight)));
    // Compares the whole buffer with the filler, so even a partly written image would be noticed.
    EXPECT_EQ(out, Bytes(out.size(), 0xEE));
    EXPECT_EQ(FrameNumber(), 0u);
  }

  // Without source information a present view is refused; the frame
  // information exists but is not written.
  m_objects.RemoveAllOfType(CSourceInfoReduceObject::ClassTypeId, kStream);
  EXPECT_FALSE(Decode(raw, kPixelFormatGrayscaleUInt16, 4, 4, ViewOf(out, EElementType::UInt16, 4, 4)));
  EXPECT_EQ(FrameNumber(), 0u);
}

TEST_F(GenericFilterTest, HeaderOnlyDecodingCountsFramesWithoutSourceInformation)
{
  // SetUp created the source information; it is taken out so that header decoding has to manage
  // without it.
  m_objects.RemoveAllOfType(CSourceInfoReduceObject::ClassTypeId, kStream);
  // Four bytes are too few for 2 x 2 Int32 pixels, and this filter refuses to decode that format
  // into a view. Decoding just the header accepts the frame all the same.
  Bytes raw(4);
  uint8_t preset = 3;
  for (uint64_t expected : {0u, 1u}) {
    ASSERT_TRUE(m_filter.DecodeHeader(ByteSpan(raw), kPixelFormatInt32, 2, 2, kStream, m_objects, preset));
    const auto info = m_objects.GetFrameInfoForStream(kStream, 0, false);
    EXPECT_EQ(info->frame, expected);
    EXPECT_EQ(info->timeSource, TimeSourcePC);
    EXPECT_TRUE(info->valid);
    EXPECT_EQ(info->extraFields.GetCount(), 0u);
  }
  uint64_t id = 0;
  // After frames 0 and 1 the query reports 2, the number the next decoded frame will get, as the
  // DecodeHeader call further down confirms.
  EXPECT_TRUE(m_filter.GetFrameId(ByteSpan(raw), kPixelFormatInt32, 2, 2, id));
  EXPECT_EQ(id, 2u);
  CDateTime time;
  EXPECT_TRUE(m_filter.GetFrameStamp(ByteSpan(raw), kPixelFormatInt32, 2, 2, preset, id, time));
  EXPECT_EQ(id, 2u); // queries do not advance it
  EXPECT_TRUE(m_filter.DecodeHeader(ByteSpan(raw), kPixelFormatInt32, 2, 2, kStream, m_objects, preset));
  EXPECT_EQ(FrameNumber(), 2u);

  // A filled view goes in, so the cleared type and data pointer afterwards come from the refusal
  // itself.
  TypedImageView view = ViewOf(raw, EElementType::UInt8, 2, 2);
  EXPECT_FALSE(m_filter.GetDirectView(ByteSpan(raw), kPixelFormatUInt8, 2, 2, view));
  EXPECT_EQ(view.type, EElementType::none);
  EXPECT_EQ(view.data, nullptr);
  EXPECT_FALSE(m_filter.HasDirectView(kPixelFormatUInt8));
}

TEST_F(GenericFilterTest, ByteRgbAndYuy2Frames)
{
  // UInt8: the bytes as they are.
  Bytes grey = {1, 2, 3, 4, 5, 6, 7};
  // The image needs six of the seven raw bytes; a longer raw buffer is accepted and the surplus is
  // ignored.
  Bytes greyOut(6, 0xEE);
  ASSERT_TRUE(Decode(grey, kPixelFormatUInt8, 3, 2, ViewOf(greyOut, EElementType::UInt8, 3, 2)));
  EXPECT_EQ(greyOut, (Bytes{1, 2, 3, 4, 5, 6}));

  // RGB, interlaced with an even height: the two fields are woven.
  Bytes rgb(2 * 4 * 3);
  std::iota(rgb.begin(), rgb.end(), uint8_t(0));
  Bytes rgbOut(rgb.size(), 0xEE);
  m_source->sourceRectFlag = true;
  ASSERT_TRUE(Decode(rgb, kPixelFormatRgb24, 2, 4, ViewOf(rgbOut, EElementType::RGB24, 2, 4)));
  // A stored line is 2 pixels x 3 bytes = 6 bytes long.
  const auto row = [&rgb](int r) { return Bytes(rgb.begin() + 6 * r, rgb.begin() + 6 * r + 6); };
  Bytes woven;
  for (int r : {0, 2, 1, 3}) {
    const Bytes stored = row(r);
    woven.insert(woven.end(), stored.begin(), stored.end());
  }
  EXPECT_EQ(rgbOut, woven);
  m_source->sourceRectFlag = false;

  // YUY2 pairs by the integer conversion.
  Bytes yuy2 = {16, 128, 235, 128, 81, 90, 145, 240};
  // Each four raw bytes hold two pixels as Y, U, Y, V, so 8 bytes give 4 RGB pixels. The first
  // pair has neutral chroma (128, 128), the second shares U 90 and V 240.
  Bytes yuvOut(4 * 3, 0xEE);
  ASSERT_TRUE(Decode(yuy2, kPixelFormatYuy2, 4, 1, ViewOf(yuvOut, EElementType::RGB24, 4, 1)));
  std::vector<uint8_t> expected(12);
  qor::test::ReferenceYuy2Run(expected, 0, yuy2.data(), 4, false);
  EXPECT_EQ(yuvOut, expected);
  // Three accepted frames of different formats were numbered 0, 1 and 2: the counter belongs to
  // the filter, not to a format.
  EXPECT_EQ(FrameNumber(), 2u);
}

} // namespace
