/*
 * Checks the unpacking of raw camera frames (16-bit gray, RGB24 and YUY2) in its unchecked and
 * checked forms. Random frames go through Unpack, which hands the kernel a prefilled destination,
 * and the bytes are compared with slow per-pixel or per-row references; small hand-made frames pin
 * down the corners. The flags and margins do not mean the same for each format, so every format
 * has its own reference. The last tests cover format lookup and the refusals of the checked form,
 * where an untouched prefill shows that nothing was written.
 */
#include "core/kernels/unpack/GenericUnpack.h"

#include "core/pixels/PixelFormat.h"
#include "core/tests/decode/YuvTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using qor::CRect;
using qor::SGuid;
using qor::reduce::TryUnpackGenericFrame;
using qor::reduce::UnpackGenericFrame;

using GenericUnpack = qor::test::AllSimdLevels;

// Prefill of the destinations: a buffer still full of this value has not been written to.
constexpr uint8_t kUnwritten = 0xC3;

// The generator is seeded by the caller, so a failing case gets the same bytes again on the next
// run.
std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
  std::vector<uint8_t> bytes(n);
  std::mt19937 rng(seed);
  for (auto& b : bytes)
    b = uint8_t(rng());
  return bytes;
}

std::vector<uint8_t> Words(const std::vector<uint16_t>& words)
{
  std::vector<uint8_t> bytes(words.size() * 2);
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

// Copying with memcpy keeps the machine's byte order and needs no alignment of the bytes. An odd
// last byte is dropped by the division.
std::vector<uint16_t> AsWords(const std::vector<uint8_t>& bytes)
{
  std::vector<uint16_t> words(bytes.size() / 2);
  std::memcpy(words.data(), bytes.data(), words.size() * 2);
  return words;
}

struct SShape
{
  int32_t width, height;
};

// Tests fill this by position, so the order interlaced, mirror, flip must stay. The loops over f
// map bits 0, 1 and 2 to the members in the same order.
struct SFlags
{
  bool interlaced = false, mirror = false, flip = false;
};

// The unchecked form into a destination of exactly the output size.
std::vector<uint8_t> Unpack(const std::vector<uint8_t>& source, int32_t width, int32_t height, const SGuid& format,
                            size_t bytesPerPixel, const CRect& margins = {}, int32_t shift = 0, int32_t mask = 0xFFFF,
                            SFlags flags = {})
{
  // Sizes must not be negative here, since the casts would turn them into huge counts. A format or
  // shape that the kernel refuses comes back as pure prefill.
  std::vector<uint8_t> out(size_t(width) * size_t(height) * bytesPerPixel, kUnwritten);
  UnpackGenericFrame(out.data(), source.data(), width, height, format, margins, shift, mask, flags.interlaced,
                     flags.mirror, flags.flip);
  return out;
}

// ---- grayscale ------------------------------------------------------------

uint16_t ReferenceGray(uint16_t s, int32_t shift, int32_t mask)
{
  // Shifts of 16 or more in either direction match neither branch and leave 0. The 64-bit value
  // keeps the bits pushed out on the left until the cut to 16: 0x8001 << 15 is 0x40008000, which
  // leaves 0x8000.
  int64_t v = 0;
  if (shift >= 0 && shift < 16)
    v = (int64_t(s) << shift) & 0xFFFF;
  else if (shift < 0 && shift > -16)
    v = int64_t(s) >> -int64_t(shift);
  return uint16_t(v & (mask & 0xFFFF));
}

std::vector<uint8_t> ReferenceGrayFrame(const std::vector<uint8_t>& source, int32_t width, int32_t height,
                                        const CRect& m, int32_t shift, int32_t mask, SFlags flags)
{
  const auto samples = AsWords(source);
  // A stored row includes both side margins. With margins 3, 2, 5 and width 7 it has 15 samples,
  // and the first window sample is 2 * 15 + 3 = 33.
  const int64_t rowLength = int64_t(m.left) + width + m.right;
  std::vector<uint16_t> out(size_t(width) * size_t(height));
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      // Flip and mirror turn the window within itself, so the margins stay where they are stored.
      // The interlaced flag has no part in this reference: gray frames must come out the same with
      // and without it.
      const int64_t sr = m.top + (flags.flip ? height - 1 - r : r);
      const int64_t sc = m.left + (flags.mirror ? width - 1 - c : c);
      out[size_t(r) * size_t(width) + size_t(c)] = ReferenceGray(samples[size_t(sr * rowLength + sc)], shift, mask);
    }
  }
  return Words(out);
}

TEST_F(GenericUnpack, GrayShiftAndMask)
{
  struct SCase
  {
    uint16_t sample;
    int32_t shift, mask;
    uint16_t expected;
  };
  // The extreme shifts are there because the smallest int32_t has no positive counterpart, so a
  // kernel that negates the shift in 32 bits before testing its range would overflow.
  const SCase cases[] = {
      {0x1234, 2, 0x3FFF, 0x08D0},   // 0x48D0 after the shift
      {0xFFFC, -2, 0x3FFF, 0x3FFF},  //
      {0xBEEF, 0, 0xFFFF, 0xBEEF},   // copied unchanged
      {0xABCD, 0, 0x0FFF, 0x0BCD},   // 12 significant bits
      {0x8001, 15, 0xFFFF, 0x8000},  //
      {0x8001, -15, 0xFFFF, 0x0001}, //
      {0xFFFF, 16, 0xFFFF, 0},       // no bit is left
      {0xFFFF, -16, 0xFFFF, 0},      //
      {0xFFFF, 40, 0xFFFF, 0},       //
      {0xFFFF, std::numeric_limits<int32_t>::min(), 0xFFFF, 0},
      {0xFFFF, std::numeric_limits<int32_t>::max(), 0xFFFF, 0},
      {0x00F0, 0, 0x7FFF00FF, 0x00F0}, // only the low 16 bits of the mask count
      {0x0FF0, 0, -1, 0x0FF0},         //
  };
  ForEachLevel([&] {
    for (const auto& c : cases) {
      // 37 equal samples: whole vectors at every level and a rest.
      const auto out = AsWords(Unpack(Words(std::vector<uint16_t>(37, c.sample)), 37, 1,
                                      qor::kPixelFormatGrayscaleUInt16, 2, {}, c.shift, c.mask));
      EXPECT_EQ(out, std::vector<uint16_t>(37, c.expected))
          << std::hex << c.sample << " shift " << std::dec << c.shift << " mask " << c.mask;
    }
  });
}

TEST_F(GenericUnpack, GrayMarginsCutTheWindow)
{
  ForEachLevel([] {
    // Stored rows of 2 + 4 + 3 = 9 samples, one row above the window.
    std::vector<uint16_t> samples(27);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = uint16_t(i);
    // The bottom margin of 12345 describes rows that the 27 samples do not hold, so it must not
    // affect the reading. The window starts at 1 * 9 + 2 = 11, and its second row at 20.
    const auto out =
        AsWords(Unpack(Words(samples), 4, 2, qor::kPixelFormatGrayscaleUInt16, 2, CRect(2, 1, 3, 12345), 0, 0xFFFF));
    EXPECT_EQ(out, (std::vector<uint16_t>{11, 12, 13, 14, 20, 21, 22, 23}));
  });
}

// Every orientation, with and without margins, widths around the vector
// lengths and shifts across the whole range, against the reference; the
// reoriented window is addressed in the stored rows.
TEST_F(GenericUnpack, GrayMatchesReference)
{
  const CRect marginCases[] = {{0, 0, 0, 0}, {3, 2, 5, 0}};
  const int32_t widths[] = {1, 7, 8, 9, 15, 16, 17, 33, 67};
  ForEachLevel([&] {
    for (const CRect& m : marginCases) {
      for (int32_t width : widths) {
        // The steps run from -17 to 16, so both ends leave no bit. They pass over 0, which
        // GrayShiftAndMask covers.
        for (int32_t shift = -17; shift <= 17; shift += 3) {
          for (int f = 0; f < 8; ++f) {
            const SFlags flags{(f & 1) != 0, (f & 2) != 0, (f & 4) != 0};
            const int32_t height = 5;
            const auto source =
                RandomBytes(size_t(m.top + height) * size_t(m.left + width + m.right) * 2, uint32_t(width + shift));
            // The mask changes with the shift, so a kernel that drops or fixes the mask fails:
            // shift 1 gives 0x3FFE and shift -17 gives 0x3F10.
            const int32_t mask = 0x3FFF ^ (shift & 0xFF);
            SCOPED_TRACE(testing::Message()
                         << "width " << width << " shift " << shift << " flags " << f << " margins " << m.left);
            ASSERT_EQ(Unpack(source, width, height, qor::kPixelFormatGrayscaleUInt16, 2, m, shift, mask, flags),
                      ReferenceGrayFrame(source, width, height, m, shift, mask, flags));
          }
        }
      }
    }
  });
}

// ---- RGB ------------------------------------------------------------------

std::vector<uint8_t> ReferenceRgbFrame(const std::vector<uint8_t>& source, int32_t width, int32_t height, SFlags flags)
{
  std::vector<uint8_t> out(source.size());
  for (int32_t r = 0; r < height; ++r) {
    for (int32_t c = 0; c < width; ++c) {
      // Orientation first undoes the flip and mirror, then the fields.
      const int32_t pr = flags.flip ? height - 1 - r : r;
      const int32_t pc = flags.mirror ? width - 1 - c : c;
      // The first half of the stored rows is the even field, the second half the odd one. For
      // height 6, output rows 0 to 5 come from stored rows 0, 3, 1, 4, 2, 5.
      const int32_t stored = flags.interlaced ? (pr % 2 == 0 ? pr / 2 : height / 2 + pr / 2) : pr;
      std::memcpy(&out[3 * (size_t(r) * size_t(width) + size_t(c))],
                  &source[3 * (size_t(stored) * size_t(width) + size_t(pc))], 3);
    }
  }
  return out;
}

TEST_F(GenericUnpack, RgbMatchesReference)
{
  const SShape shapes[] = {{1, 2}, {5, 4}, {16, 2}, {17, 6}, {33, 8}, {40, 3}, {7, 1}};
  ForEachLevel([&] {
    for (const auto& s : shapes) {
      for (int f = 0; f < 8; ++f) {
        const SFlags flags{(f & 1) != 0, (f & 2) != 0, (f & 4) != 0};
        // With an odd height the two fields are unequal and the reference's row formula breaks
        // down: for height 3, rows 1 and 2 would both read stored row 1. The refusal has its own
        // test below.
        if (flags.interlaced && s.height % 2 != 0)
          continue;
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " flags " << f);
        const auto source = RandomBytes(size_t(s.width) * size_t(s.height) * 3, uint32_t(s.width * 31 + f));
        // Shift and mask are passed as 0 although the pixels must arrive intact: RGB ignores both,
        // and a mask applied by mistake would blank the frame.
        ASSERT_EQ(Unpack(source, s.width, s.height, qor::kPixelFormatRgb24, 3, {}, 0, 0, flags),
                  ReferenceRgbFrame(source, s.width, s.height, flags));
      }
    }
  });
}

TEST_F(GenericUnpack, InterlacedRgbOfOddHeightIsRefused)
{
  for (int f = 0; f < 4; ++f) {
    const SFlags flags{true, (f & 1) != 0, (f & 2) != 0};
    const auto source = RandomBytes(4 * 3 * 3, 5);
    // The unchecked form has no result to report, so its refusal shows in the untouched prefill;
    // the checked form must also return false.
    EXPECT_EQ(Unpack(source, 4, 3, qor::kPixelFormatRgb24, 3, {}, 0, 0, flags), std::vector<uint8_t>(36, kUnwritten));
    std::vector<uint8_t> out(36, kUnwritten);
    EXPECT_FALSE(TryUnpackGenericFrame(out.data(), out.size(), source.data(), source.size(), 4, 3,
                                       qor::kPixelFormatRgb24, {}, 0, 0, true, flags.mirror, flags.flip));
    EXPECT_EQ(out, std::vector<uint8_t>(36, kUnwritten));
  }
}

// ---- YUY2 -------------------------------------------------------------------

// Destination row of stored row k, as the row table lists it.
int32_t ReferenceYuy2Row(int32_t k, int32_t height, SFlags flags)
{
  // Unlike RGB, odd heights are allowed, with the extra row in the first field when not flipped.
  // Height 5 sends stored rows 0 to 4 to 0, 2, 4, 1, 3.
  const int32_t ceilHalf = (height + 1) / 2, floorHalf = height / 2;
  if (!flags.interlaced)
    return flags.flip ? height - 1 - k : k;
  if (!flags.flip)
    return k < ceilHalf ? 2 * k : 2 * (k - ceilHalf) + 1;
  // This is not the unflipped order turned upside down. For height 4, stored rows 0 to 3 go to 2,
  // 0, 3, 1, where a plain reversal would give 3, 1, 2, 0. With an odd height the shorter field
  // comes first: height 5 gives 3, 1, 4, 2, 0.
  return k < floorHalf ? height - 2 - 2 * k : height - 1 - 2 * (k - floorHalf);
}

std::vector<uint8_t> ReferenceYuy2Frame(const std::vector<uint8_t>& source, int32_t width, int32_t height, SFlags flags)
{
  const size_t w = size_t(width), pixels = w * size_t(height);
  std::vector<uint8_t> out(pixels * 3, kUnwritten);
  // Without any flag the frame is one run of pixels, so with an odd width pairs reach across row
  // ends. At most one pixel of the whole frame is left without a partner; chroma 128 makes it
  // grey.
  if (!flags.interlaced && !flags.mirror && !flags.flip) {
    qor::test::ReferenceYuy2Run(out, 0, source.data(), pixels, false);
    if (pixels % 2 != 0)
      qor::test::PutReferencePixel(out, pixels - 1, qor::test::ReferenceYuvPixel(source[2 * (pixels - 1)], 128, 128));
    return out;
  }
  for (int32_t k = 0; k < height; ++k) {
    const size_t row = size_t(ReferenceYuy2Row(k, height, flags));
    const uint8_t* src = source.data() + 2 * w * size_t(k);
    qor::test::ReferenceYuy2Run(out, row * w, src, w, flags.mirror);
    // In the row-wise case each odd row has its own lone pixel. It is written to the right end of
    // the output row even when the row is mirrored.
    if (w % 2 != 0)
      qor::test::PutReferencePixel(out, row * w + w - 1, qor::test::ReferenceYuvPixel(src[2 * (w - 1)], 128, 128));
  }
  return out;
}

TEST_F(GenericUnpack, Yuy2MatchesReference)
{
  const SShape shapes[] = {{2, 1}, {1, 3}, {3, 2}, {4, 5}, {16, 4}, {17, 3}, {33, 6}, {40, 7}};
  ForEachLevel([&] {
    for (const auto& s : shapes) {
      for (int f = 0; f < 8; ++f) {
        const SFlags flags{(f & 1) != 0, (f & 2) != 0, (f & 4) != 0};
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height << " flags " << f);
        const auto source = RandomBytes(size_t(s.width) * size_t(s.height) * 2, uint32_t(s.width * 7 + f));
        ASSERT_EQ(Unpack(source, s.width, s.height, qor::kPixelFormatYuy2, 3, {}, 0, 0, flags),
                  ReferenceYuy2Frame(source, s.width, s.height, flags));
      }
    }
  });
}

// The row table's corner: with interlace and flip, two rows stay in order.
TEST_F(GenericUnpack, Yuy2InterlacedFlippedTwoRows)
{
  // Row 0 black (Y 16), row 1 white (Y 235), neutral chroma.
  const std::vector<uint8_t> source{16, 128, 16, 128, 235, 128, 235, 128};
  // For height 2 the row table gives 2 - 2 - 0 = 0 for stored row 0 and 2 - 1 - 0 = 1 for stored
  // row 1, so black stays on top.
  EXPECT_EQ(Unpack(source, 2, 2, qor::kPixelFormatYuy2, 3, {}, 0, 0, {true, false, true}),
            (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255}));
}

// Width 3, height 3, progressive: the frame is one run, so the second pair
// joins row 0's last pixel to row 1's first (sharing their chroma), and the
// frame's odd last pixel becomes the grey of its own luma.
TEST_F(GenericUnpack, Yuy2OddWidthRunContinuesAcrossRows)
{
  ForEachLevel([] {
    // Pairs (Y0, U, Y1, V); the last pixel's luma 235 is followed by two
    // bytes that belong to no pair.
    const std::vector<uint8_t> source{16, 128, 235, 128, 16, 255, 235, 0, 50, 60, 70, 80, 90, 100, 110, 120, 235, 0};
    const auto out = Unpack(source, 3, 3, qor::kPixelFormatYuy2, 3);
    // Pixels 2 and 3 are made of the bytes 16, 255, 235, 0, the last two of which already belong
    // to row 1. Converting row by row would instead turn pixel 2 into a grey.
    const auto p2 = qor::test::ReferenceYuvPixel(16, 255, 0);
    const auto p3 = qor::test::ReferenceYuvPixel(235, 255, 0);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 6, out.begin() + 12),
              (std::vector<uint8_t>{p2[0], p2[1], p2[2], p3[0], p3[1], p3[2]}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 24, out.end()), (std::vector<uint8_t>{255, 255, 255}));
  });
}

// Odd width with a reorientation: each row converts its own pairs and its
// last pixel is the grey of the row's last luma, never stale memory.
TEST_F(GenericUnpack, Yuy2OddWidthRowsEndInGrey)
{
  ForEachLevel([] {
    // Rows of 3 pixels: a black-white pair, then a lone luma (16, then 235).
    const std::vector<uint8_t> source{16, 128, 235, 128, 16, 0, 16, 128, 235, 128, 235, 0};
    // One flag at a time is enough to leave the single-run path. Of the three, flip alone
    // exchanges the rows: two interlaced rows without flip keep their order.
    for (const SFlags flags : {SFlags{false, true, false}, SFlags{false, false, true}, SFlags{true, false, false}}) {
      const auto out = Unpack(source, 3, 2, qor::kPixelFormatYuy2, 3, {}, 0, 0, flags);
      // Luma 16 becomes 0 and luma 235 becomes 255. The byte 0 beside each lone luma is not
      // neutral chroma, so using it would tint the pixel and fail the comparison.
      const uint8_t firstRowEnd = flags.flip ? 255 : 0;
      EXPECT_EQ(std::vector<uint8_t>(out.begin() + 6, out.begin() + 9), std::vector<uint8_t>(3, firstRowEnd));
      EXPECT_EQ(std::vector<uint8_t>(out.begin() + 15, out.end()), std::vector<uint8_t>(3, uint8_t(255 - firstRowEnd)));
    }
  });
}

// ---- formats and the checked form -------------------------------------------

TEST_F(GenericUnpack, RegisteredChildrenUnpackAsTheirBase)
{
  const SGuid yuvChild{0x5E1F0A01, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99}};
  const SGuid yuvGrandchild{0x5E1F0A02, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99}};
  qor::RegisterPixelFormat(yuvChild, "Test YUY2 camera", 2, qor::EElementType::RGB24, qor::kPixelFormatYuy2);
  // The base given here is the child and not YUY2 itself, so looking up a single parent would not
  // be enough to recognise the format.
  qor::RegisterPixelFormat(yuvGrandchild, "Test YUY2 camera, second", 2, qor::EElementType::RGB24, yuvChild);
  const auto source = RandomBytes(6 * 4 * 2, 9);
  const auto asYuy2 = Unpack(source, 6, 4, qor::kPixelFormatYuy2, 3);
  EXPECT_EQ(Unpack(source, 6, 4, yuvChild, 3), asYuy2);
  EXPECT_EQ(Unpack(source, 6, 4, yuvGrandchild, 3), asYuy2);
  // "UInt16 PS" is registered under "Grayscale (UInt16)".
  EXPECT_EQ(Unpack(source, 6, 4, qor::kPixelFormatUInt16Ps, 2, {}, 1, 0xFFFF),
            Unpack(source, 6, 4, qor::kPixelFormatGrayscaleUInt16, 2, {}, 1, 0xFFFF));
}

TEST_F(GenericUnpack, OtherFormatsWriteNothing)
{
  const SGuid unregistered{0x0BADF00D, 0x2222, 0x4333, {0x84, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA}};
  // 64 bytes would be enough for a 4x4 frame in any of the three supported layouts, so the refusal
  // must come from the format and not from the size.
  const auto source = RandomBytes(64, 3);
  for (const SGuid& format : {qor::kPixelFormatUInt8, unregistered, qor::kPixelFormatRoot, SGuid{}}) {
    EXPECT_EQ(Unpack(source, 4, 4, format, 3), std::vector<uint8_t>(48, kUnwritten));
    std::vector<uint8_t> out(48, kUnwritten);
    EXPECT_FALSE(TryUnpackGenericFrame(out.data(), out.size(), source.data(), source.size(), 4, 4, format, {}, 0,
                                       0xFFFF, false, false, false));
    EXPECT_EQ(out, std::vector<uint8_t>(48, kUnwritten));
  }
}

// One call of the checked form. The byte counts are what the call claims and may be far larger
// than the buffers the test allocates.
struct SCheckedCase
{
  const char* name;
  SGuid format;
  int32_t width, height;
  CRect margins;
  uint64_t sourceBytes, destinationBytes; // as claimed by the caller
  bool accepted;
};

// The byte counts must cover the stored frame and the output exactly; no
// negative size passes; sizes that overflow 64 bits are refused.
TEST_F(GenericUnpack, CheckedFormRefusesWhatDoesNotFit)
{
  const SGuid gray = qor::kPixelFormatGrayscaleUInt16, rgb = qor::kPixelFormatRgb24, yuy2 = qor::kPixelFormatYuy2;
  // Makes the size computation overflow. With huge margins the stored frame needs (2^32 + 2) *
  // (2^31 + 1) * 2 = 2^64 + 2^34 + 4 bytes; wrapped to 64 bits that is 2^34 + 4, which would seem
  // to fit the claimed maximum.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The exact gray case stores 1 + 2 rows of 2 + 4 + 3 samples, 54 bytes, and writes 4 * 2 * 2 =
  // 16. Negative margins are refused where they are used, so a negative bottom passes, as do all
  // four for RGB. In the last case two margin rows of 3 samples need 12 bytes, so 11 are refused
  // although no pixel would be written.
  const SCheckedCase cases[] = {
      {"gray exact", gray, 4, 2, {2, 1, 3, 0}, 54, 16, true},
      {"gray source short", gray, 4, 2, {2, 1, 3, 0}, 53, 16, false},
      {"gray destination short", gray, 4, 2, {2, 1, 3, 0}, 54, 15, false},
      {"gray bottom margin unread", gray, 4, 2, {0, 0, 0, -7}, 16, 16, true},
      {"gray negative left", gray, 4, 2, {-1, 0, 0, 0}, 1000, 1000, false},
      {"gray negative top", gray, 4, 2, {0, -1, 0, 0}, 1000, 1000, false},
      {"gray negative right", gray, 4, 2, {0, 0, -1, 0}, 1000, 1000, false},
      {"gray huge margins", gray, 4, 2, {kMax, kMax, kMax, 0}, ~uint64_t(0), ~uint64_t(0), false},
      {"gray huge frame", gray, kMax, kMax, {kMax, kMax, kMax, 0}, ~uint64_t(0), ~uint64_t(0), false},
      {"rgb exact", rgb, 5, 3, {}, 45, 45, true},
      {"rgb margins not read", rgb, 5, 3, {-4, -4, -4, -4}, 45, 45, true},
      {"rgb source short", rgb, 5, 3, {}, 44, 45, false},
      {"rgb destination short", rgb, 5, 3, {}, 45, 44, false},
      {"yuy2 exact", yuy2, 5, 3, {}, 30, 45, true},
      {"yuy2 source short", yuy2, 5, 3, {}, 29, 45, false},
      {"yuy2 destination short", yuy2, 5, 3, {}, 30, 44, false},
      {"negative width", rgb, -1, 3, {}, 1000, 1000, false},
      {"negative height", yuy2, 3, -1, {}, 1000, 1000, false},
      {"zero width", rgb, 0, 3, {}, 0, 0, true},
      {"zero height", yuy2, 3, 0, {}, 0, 0, true},
      {"zero height, margins beyond the source", gray, 3, 0, {0, 2, 0, 0}, 11, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Buffers as large as the claims (up to a bound) with a guard behind.
    const size_t sourceSize = size_t(std::min<uint64_t>(c.sourceBytes, 4096));
    const size_t destinationSize = size_t(std::min<uint64_t>(c.destinationBytes, 4096));
    const auto source = RandomBytes(sourceSize + 1, 11);
    std::vector<uint8_t> out(destinationSize + 1, kUnwritten);
    const bool accepted = TryUnpackGenericFrame(out.data(), c.destinationBytes, source.data(), c.sourceBytes, c.width,
                                                c.height, c.format, c.margins, 0, 0xFFFF, false, false, false);
    EXPECT_EQ(accepted, c.accepted);
    // The byte just behind the claimed destination must survive in accepted cases as well.
    EXPECT_EQ(out.back(), kUnwritten);
    if (!accepted || c.width == 0 || c.height == 0)
      EXPECT_EQ(out, std::vector<uint8_t>(out.size(), kUnwritten));
    else
      EXPECT_NE(out, std::vector<uint8_t>(out.size(), kUnwritten));
  }
}

TEST_F(GenericUnpack, CheckedFormRefusesSharedOrMissingBuffers)
{
  std::vector<uint8_t> buffer(200, 1);
  const std::vector<uint8_t> before = buffer;
  // The output would overwrite the frame it reads.
  EXPECT_FALSE(TryUnpackGenericFrame(buffer.data() + 10, 48, buffer.data(), 48, 4, 4, qor::kPixelFormatRgb24, {}, 0, 0,
                                     false, false, false));
  // A single shared byte is enough for a refusal: the output covers bytes 0 to 47 and the source
  // starts at 47. Starting the source at 48, as below, makes the two ranges merely adjacent, which
  // is accepted.
  EXPECT_FALSE(TryUnpackGenericFrame(buffer.data(), 48, buffer.data() + 47, 32, 4, 4, qor::kPixelFormatYuy2, {}, 0, 0,
                                     false, false, false));
  // This has to stand before the accepted call, which does write to the buffer.
  EXPECT_EQ(buffer, before);
  EXPECT_TRUE(TryUnpackGenericFrame(buffer.data(), 48, buffer.data() + 48, 32, 4, 4, qor::kPixelFormatYuy2, {}, 0, 0,
                                    false, false, false));
  EXPECT_FALSE(TryUnpackGenericFrame(nullptr, 48, buffer.data(), 48, 4, 4, qor::kPixelFormatRgb24, {}, 0, 0, false,
                                     false, false));
  EXPECT_FALSE(TryUnpackGenericFrame(buffer.data(), 48, nullptr, 48, 4, 4, qor::kPixelFormatRgb24, {}, 0, 0, false,
                                     false, false));
}

} // namespace
