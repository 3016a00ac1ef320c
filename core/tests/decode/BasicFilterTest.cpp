/*
 * Exercises CBasicFilter with plain element arrays, JPEG-LS and motion JPEG frames, and pins which
 * pairs of stream and view it accepts and which it refuses. Decoding goes through DecodeWith,
 * which also checks the preset and the frame info stored for the stream, so refused frames are
 * held to those rules too. Output buffers are mostly pre-filled with 0xEE, which lets a test see
 * bytes the filter left alone. The frame counter belongs to a filter instance, so the order of
 * calls on one filter decides the numbers expected.
 */
#include "core/decode/BasicFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/tests/decode/FilterTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qor;
using namespace qor::reduce;
using qor::test::Bytes;
using qor::test::ViewOf;

namespace {

struct SDecoded
{
  bool ok = false;
  // Stays 0 when no frame info is found, which is also the number of a first frame; the
  // EXPECT_TRUE in DecodeWith tells the two apart.
  uint64_t frameNumber = 0;
};

// Decodes as stream 2 and reads the frame number back from the object set, since Decode itself
// returns only success. The preset starts at 7 so that the 0 expected afterwards must have been
// written by Decode, even when it returns false.
SDecoded DecodeWith(CBasicFilter& filter, Bytes& raw, const SGuid& format, uint16_t width, uint16_t height,
                    TypedImageView view, CReduceObjectSet& objects)
{
  uint8_t preset = 7;
  SDecoded result;
  result.ok = filter.Decode(ByteSpan(raw), format, width, height, 2, view, objects, preset);
  EXPECT_EQ(preset, 0);
  const auto info = objects.GetFrameInfoForStream(2, 0, false);
  EXPECT_TRUE(info);
  if (info)
    result.frameNumber = info->frame;
  return result;
}

// Values wrap modulo 256: step 7 gives 3, 10, 17 and so on. The two short arrays made with steps 7
// and 5 never contain 0xEE, so copied bytes can't be mistaken for the fill.
Bytes Gradient(std::size_t count, uint8_t step)
{
  Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i)
    bytes[i] = uint8_t(i * step + 3);
  return bytes;
}

TEST(BasicFilter, PlainArraysCopyIntoAViewOfTheirOwnType)
{
  CFilterFactory::GetInstance();
  CBasicFilter filter;
  CReduceObjectSet objects;
  Bytes raw = Gradient(4 * 3 * 2, 7); // 3 x 2 Int32 values
  Bytes out(raw.size(), 0xEE);
  EXPECT_TRUE(DecodeWith(filter, raw, kPixelFormatInt32, 3, 2, ViewOf(out, EElementType::Int32, 3, 2), objects).ok);
  EXPECT_EQ(out, raw);

  // Another element type is refused: the bytes would be handed out as
  // values they are not. The counter still advanced.
  Bytes floats(raw.size(), 0xEE);
  const SDecoded refused =
      DecodeWith(filter, raw, kPixelFormatInt32, 3, 2, ViewOf(floats, EElementType::Flt32, 3, 2), objects);
  EXPECT_FALSE(refused.ok);
  // The accepted decode above took number 0 on this same filter, so the refused one gets 1.
  EXPECT_EQ(refused.frameNumber, 1u);
  EXPECT_EQ(floats, Bytes(raw.size(), 0xEE));

  // A raw frame shorter than the view copies only its own bytes.
  Bytes shortRaw = Gradient(10, 5);
  // A 4 x 3 Int16 view needs 24 bytes and the frame brings 10, so the last 14 must keep their
  // fill.
  Bytes wide(24, 0xEE);
  EXPECT_TRUE(
      DecodeWith(filter, shortRaw, kPixelFormatInt16, 4, 3, ViewOf(wide, EElementType::Int16, 4, 3), objects).ok);
  EXPECT_TRUE(std::equal(shortRaw.begin(), shortRaw.end(), wide.begin()));
  EXPECT_EQ(Bytes(wide.begin() + 10, wide.end()), Bytes(14, 0xEE));

  // An unregistered format has no element type to copy as.
  EXPECT_FALSE(DecodeWith(filter, raw, MakeGuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), 3, 2,
                          ViewOf(out, EElementType::Int32, 3, 2), objects)
                   .ok);
}

// On the first filter the numbers run on across different calls: DecodeHeader takes 0, Decode 1,
// GetFrameId 2 and GetFrameStamp 3. Inserting or reordering a call here shifts every number after
// it.
TEST(BasicFilter, EveryDecodeAndStampAdvancesOneCounter)
{
  CBasicFilter filter;
  CReduceObjectSet objects;
  Bytes raw(4);
  uint8_t preset = 9;
  // DecodeHeader (the empty view), then Decode.
  EXPECT_TRUE(filter.DecodeHeader(ByteSpan(raw), kPixelFormatInt16, 1, 2, 2, objects, preset));
  EXPECT_EQ(objects.GetFrameInfoForStream(2, 0, false)->frame, 0u);
  Bytes out(4);
  EXPECT_TRUE(DecodeWith(filter, raw, kPixelFormatInt16, 1, 2, ViewOf(out, EElementType::Int16, 1, 2), objects).ok);
  EXPECT_EQ(objects.GetFrameInfoForStream(2, 0, false)->frame, 1u);

  uint64_t id = 0;
  CDateTime time;
  // The false result doesn't mean nothing happened: the id is still written and a number is used
  // up.
  EXPECT_FALSE(filter.GetFrameId(ByteSpan(raw), kPixelFormatInt16, 1, 2, id));
  EXPECT_EQ(id, 2u);
  EXPECT_TRUE(filter.GetFrameStamp(ByteSpan(raw), kPixelFormatInt16, 1, 2, preset, id, time));
  EXPECT_EQ(id, 3u);
  EXPECT_FALSE(filter.GetFrameTime(ByteSpan(raw), kPixelFormatInt16, 1, 2, time));
  EXPECT_TRUE(filter.GetPreset(ByteSpan(raw), kPixelFormatInt16, 1, 2, preset));
  EXPECT_EQ(preset, 0);

  // A second instance counts on its own; the counter wraps after 65535.
  CBasicFilter other;
  EXPECT_TRUE(other.GetFrameStamp(ByteSpan(raw), kPixelFormatInt16, 1, 2, preset, id, time));
  EXPECT_EQ(id, 0u);
  // The first stamp gave 0, so 65535 more end on 65535, and the one after the loop must return to
  // 0.
  for (int i = 0; i < 65535; ++i)
    other.GetFrameStamp(ByteSpan(raw), kPixelFormatInt16, 1, 2, preset, id, time);
  EXPECT_EQ(id, 65535u);
  other.GetFrameStamp(ByteSpan(raw), kPixelFormatInt16, 1, 2, preset, id, time);
  EXPECT_EQ(id, 0u);
}

TEST(BasicFilter, FormatQueries)
{
  CFilterFactory::GetInstance();
  CBasicFilter filter;
  EXPECT_STREQ(filter.GetName(), "Basic");
  // Compressed pixels exist only after decoding, so there is nothing in the raw frame to point a
  // view at, and the frame's size depends on its content.
  for (const SGuid& f : {kPixelFormatMono8Mjls, kPixelFormatMono16Mjls, kPixelFormatMjpg, kPixelFormatMono8Mjpg}) {
    EXPECT_FALSE(filter.HasDirectView(f));
    EXPECT_TRUE(filter.IsCompressed(f));
    EXPECT_TRUE(filter.HasVariableFrameSize(f));
  }
  EXPECT_TRUE(filter.HasDirectView(kPixelFormatInt32));
  EXPECT_FALSE(filter.IsCompressed(kPixelFormatInt32));

  // Exactly 3 x 2 Flt64 values: a row is 3 * 8 = 24 bytes and the frame 48. The 3 x 3 request at
  // the end would need 72 and must fail.
  Bytes raw(3 * 2 * 8);
  TypedImageView view;
  ASSERT_TRUE(filter.GetDirectView(ByteSpan(raw), kPixelFormatFlt64, 3, 2, view));
  EXPECT_EQ(view.type, EElementType::Flt64);
  // The view points into the raw frame rather than at a copy, so the frame has to outlive it.
  EXPECT_EQ(view.data, raw.data());
  EXPECT_EQ(view.stride, 24u);
  EXPECT_EQ(view.byteSize, 48u);
  EXPECT_EQ(view.planes, 1u);
  // The view must lie inside the raw frame.
  EXPECT_FALSE(filter.GetDirectView(ByteSpan(raw), kPixelFormatFlt64, 3, 3, view));
}

TEST(BasicFilter, JpegLsFramesDecodeOnlyIntoTheirOwnSizeAndDepth)
{
  CFilterFactory::GetInstance();
  const uint16_t w = 64, h = 48;
  Bytes grey8 = Gradient(size_t(w) * h, 3);
  std::vector<uint16_t> counts(size_t(w) * h);
  // The factor is odd, so the 3072 values stay distinct after wrapping to 16 bits, and they use
  // both bytes; a lost high byte or swapped bytes would show.
  for (std::size_t i = 0; i < counts.size(); ++i)
    counts[i] = uint16_t(i * 977 + 11);
  const Bytes grey16 = qor::test::BytesOf(counts);
  Bytes stream8 = qor::test::EncodeJpegLs(grey8, w, h, 8);
  Bytes stream16 = qor::test::EncodeJpegLs(grey16, w, h, 16);
  // Two 0x01 bytes make the sample 257, which fits in 12 bits, so the stream is valid and only its
  // depth disagrees with the format.
  Bytes stream12 = qor::test::EncodeJpegLs(Bytes(size_t(w) * h * 2, 0x01), w, h, 12);
  // One row more than the view, with matching width and depth, so the height alone must cause the
  // refusal.
  Bytes tall = qor::test::EncodeJpegLs(Bytes(size_t(w) * (h + 1) * 2), w, h + 1, 16);
  Bytes cut(stream16.begin(), stream16.end() - 40);

  const struct
  {
    const char* name;
    Bytes* stream;
    SGuid format;
    EElementType viewType;
    bool ok;
    // Null for the refused cases, whose output bytes are not compared.
    const Bytes* expected;
  } cases[] = {
      {"mono8", &stream8, kPixelFormatMono8Mjls, EElementType::UInt8, true, &grey8},
      {"mono16", &stream16, kPixelFormatMono16Mjls, EElementType::UInt16, true, &grey16},
      {"mono8 into UInt16 view", &stream8, kPixelFormatMono8Mjls, EElementType::UInt16, false, nullptr},
      {"16 bits as mono8", &stream16, kPixelFormatMono8Mjls, EElementType::UInt8, false, nullptr},
      {"12 bits as mono16", &stream12, kPixelFormatMono16Mjls, EElementType::UInt16, false, nullptr},
      {"taller than the view", &tall, kPixelFormatMono16Mjls, EElementType::UInt16, false, nullptr},
      {"cut before its end", &cut, kPixelFormatMono16Mjls, EElementType::UInt16, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new filter and object set for each case, so no counter or frame info carries over from the
    // one before.
    CBasicFilter filter;
    CReduceObjectSet objects;
    Bytes out(size_t(w) * h * static_cast<size_t>(GetElementSize(c.viewType)), 0xEE);
    EXPECT_EQ(DecodeWith(filter, *c.stream, c.format, w, h, ViewOf(out, c.viewType, w, h), objects).ok, c.ok);
    if (c.expected != nullptr) {
      EXPECT_EQ(out, *c.expected);
    }
  }
}

TEST(BasicFilter, MotionJpegFramesDecodeIntoTheirElementType)
{
  CFilterFactory::GetInstance();
  const uint16_t w = 32, h = 16;
  // Flat pictures, because JPEG is lossy: a gradient couldn't be compared against a tight
  // tolerance.
  Bytes rgb(size_t(w) * h * 3, 128);
  Bytes grey(size_t(w) * h, 90);
  Bytes colourJpeg = qor::test::EncodeJpeg(rgb, EElementType::RGB24, w, h);
  Bytes greyJpeg = qor::test::EncodeJpeg(grey, EElementType::UInt8, w, h);
  // Stops the test if encoding produced nothing; otherwise the cases below would fail for a reason
  // unrelated to the filter.
  ASSERT_FALSE(colourJpeg.empty());
  ASSERT_FALSE(greyJpeg.empty());
  // Repeated 0x5A never forms the FF D8 marker that opens a JPEG stream.
  Bytes garbage(200, 0x5A);

  const struct
  {
    const char* name;
    Bytes* raw;
    SGuid format;
    EElementType viewType;
    // Varies only the view; DecodeWith is still told the full height h. With h - 1 the view has 15
    // rows for a 16-row picture.
    uint16_t viewHeight;
    bool ok;
  } cases[] = {
      {"colour", &colourJpeg, kPixelFormatMjpg, EElementType::RGB24, h, true},
      {"grey", &greyJpeg, kPixelFormatMono8Mjpg, EElementType::UInt8, h, true},
      {"colour into grey view", &colourJpeg, kPixelFormatMjpg, EElementType::UInt8, h, false},
      {"view too small", &colourJpeg, kPixelFormatMjpg, EElementType::RGB24, h - 1, false},
      {"not a JPEG", &garbage, kPixelFormatMjpg, EElementType::RGB24, h, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CBasicFilter filter;
    CReduceObjectSet objects;
    // Starts at 0, far from both 128 and 90, so a decode that reports success without writing
    // pixels fails the check below.
    Bytes out(size_t(w) * c.viewHeight * static_cast<size_t>(GetElementSize(c.viewType)), 0);
    EXPECT_EQ(DecodeWith(filter, *c.raw, c.format, w, h, ViewOf(out, c.viewType, w, c.viewHeight), objects).ok, c.ok);
    if (c.ok) {
      // Lossy, but a flat picture stays within a step of its value.
      const uint8_t value = c.viewType == EElementType::RGB24 ? 128 : 90;
      // ASSERT rather than EXPECT: the first byte out of tolerance ends the whole test, instead of
      // reporting up to 1536 bytes for one bad picture.
      for (uint8_t b : out)
        ASSERT_NEAR(b, value, 2);
    }
  }
}

} // namespace
