/*
 * Checks the mirror, flip and rotate-by-180 kernels for 3-byte pixels, copying and in place, at
 * the levels ForEachLevel runs. Images are filled with seeded random bytes, a plain pixel loop
 * builds the expected image, and the kernel then runs on an equal starting buffer. Whole buffers
 * are compared rather than pixels, so a changed byte in a row gap or behind the last row fails
 * too. Strides count pixels, not bytes.
 */
#include "core/kernels/unpack/Rgb24Reorient.h"

#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace qor::reduce;

using Rgb24Reorient = qor::test::AllSimdLevels;

enum class EOp
{
  Mirror,
  Flip,
  Rotate180,
};

const char* Name(EOp op)
{
  return op == EOp::Mirror ? "mirror" : (op == EOp::Flip ? "flip" : "rotate180");
}

// An image of 3-byte pixels in a buffer with gaps between rows; the gaps and
// a margin behind the last row hold a pattern that must survive.
struct SImage
{
  int32_t width = 0, height = 0, stride = 0; // stride as passed (-1 allowed)
  std::vector<uint8_t> bytes;

  SImage(int32_t w, int32_t h, int32_t s, uint32_t seed) : width(w), height(h), stride(s)
  {
    // The last row counts with its width only, so no gap follows it, just the 9 margin bytes. For
    // 17x3 with stride 22 this is 2 * 66 + 51 = 183, and 192 bytes in all.
    const size_t rows = h > 0 && w > 0 ? size_t(h - 1) * size_t(Step()) + size_t(w) * 3 : 0;
    bytes.resize(rows + 9);
    std::mt19937 rng(seed);
    for (auto& b : bytes)
      b = uint8_t(rng());
  }
  // Stride 0 is not a synonym for packed: it gives a step of 0, so all rows start at the same
  // byte.
  int32_t Step() const { return (stride == -1 ? width : stride) * 3; }
  uint8_t* Pixel(int32_t r, int32_t c) { return bytes.data() + size_t(r) * size_t(Step()) + size_t(c) * 3; }
};

// Pixel (r, c) of the result comes from this pixel of the original.
void SourceOf(EOp op, int32_t width, int32_t height, int32_t r, int32_t c, int32_t& sr, int32_t& sc)
{
  // Rotate180 turns both row and column. Each mapping is its own inverse, which is why running an
  // operation twice must restore the image: in a row of 5, column 1 comes from 3 and column 3 from
  // 1.
  sr = op == EOp::Mirror ? r : height - 1 - r;
  sc = op == EOp::Flip ? c : width - 1 - c;
}

// The destination is taken by value: the caller's image stays as it was, and the returned copy
// keeps its gap and margin bytes. It also lets one image serve as both destination and source,
// since writes go to the copy.
SImage ReferenceCopy(EOp op, SImage destination, SImage& source)
{
  for (int32_t r = 0; r < destination.height; ++r) {
    for (int32_t c = 0; c < destination.width; ++c) {
      int32_t sr, sc;
      SourceOf(op, destination.width, destination.height, r, c, sr, sc);
      for (int k = 0; k < 3; ++k)
        destination.Pixel(r, c)[k] = source.Pixel(sr, sc)[k];
    }
  }
  return destination;
}

void RunCopy(EOp op, SImage& d, const SImage& s)
{
  switch (op) {
  case EOp::Mirror:
    MirrorRgb24Copy(d.bytes.data(), s.bytes.data(), d.width, d.height, d.stride, s.stride);
    break;
  case EOp::Flip:
    FlipRgb24Copy(d.bytes.data(), s.bytes.data(), d.width, d.height, d.stride, s.stride);
    break;
  case EOp::Rotate180:
    Rotate180Rgb24Copy(d.bytes.data(), s.bytes.data(), d.width, d.height, d.stride, s.stride);
    break;
  }
}

void RunInPlace(EOp op, SImage& image)
{
  switch (op) {
  case EOp::Mirror:
    MirrorRgb24InPlace(image.bytes.data(), image.width, image.height, image.stride);
    break;
  case EOp::Flip:
    FlipRgb24InPlace(image.bytes.data(), image.width, image.height, image.stride);
    break;
  case EOp::Rotate180:
    Rotate180Rgb24InPlace(image.bytes.data(), image.width, image.height, image.stride);
    break;
  }
}

// The in-place exchanges in the order they are defined, as the reference
// also for rows that share bytes.
void ReferenceInPlace(EOp op, SImage& image)
{
  // The step is a multiple of 3, so two pixels either coincide or share no byte. Swapping a pixel
  // with itself changes nothing, which happens with stride 0.
  auto swap = [&](int32_t r0, int32_t c0, int32_t r1, int32_t c1) {
    for (int k = 0; k < 3; ++k)
      std::swap(image.Pixel(r0, c0)[k], image.Pixel(r1, c1)[k]);
  };
  const int32_t w = image.width, h = image.height;
  // Only half of each row is walked, as going on would swap the pairs back. With width 5 the pairs
  // are 0/4 and 1/3, and column 2 stays.
  if (op == EOp::Mirror) {
    for (int32_t r = 0; r < h; ++r)
      for (int32_t c = 0; c < w / 2; ++c)
        swap(r, c, r, w - 1 - c);
  } else if (op == EOp::Flip) {
    // Row pairs go from the outside inward, for height 5 as 0/4 then 1/3. When rows share bytes, a
    // later pair reads what an earlier one wrote, so this order is part of the result.
    for (int32_t i = 0; i < h / 2; ++i)
      for (int32_t c = 0; c < w; ++c)
        swap(i, c, h - 1 - i, c);
  } else {
    for (int32_t i = 0; i < h / 2; ++i)
      for (int32_t c = 0; c < w; ++c)
        swap(i, c, h - 1 - i, w - 1 - c);
    // The middle row of an odd height is its own partner, so it is mirrored over half its width; a
    // full pass would undo itself.
    if (h % 2 != 0)
      for (int32_t c = 0; c < w / 2; ++c)
        swap(h / 2, c, h / 2, w - 1 - c);
  }
}

struct SShape
{
  int32_t width, height;
};

// Widths around the 16-pixel blocks of the packed paths, odd and even
// heights, a single row and a single column.
const SShape kShapes[] = {{1, 1},  {1, 5},  {5, 1},  {2, 2},  {15, 3}, {16, 2}, {17, 3}, {31, 4},
                          {32, 5}, {33, 7}, {40, 6}, {47, 3}, {48, 1}, {64, 2}, {65, 9}, {100, 4}};

constexpr EOp kOps[] = {EOp::Mirror, EOp::Flip, EOp::Rotate180};

TEST_F(Rgb24Reorient, CopiesMatchReferenceWithEveryStride)
{
  ForEachLevel([] {
    for (EOp op : kOps) {
      for (const auto& shape : kShapes) {
        const int32_t w = shape.width;
        // (destination stride, source stride): packed, equal to the width,
        // and wider than the width on either side.
        const int32_t strides[][2] = {{-1, -1}, {w, w}, {-1, w + 5}, {w + 3, -1}};
        for (const auto& s : strides) {
          SCOPED_TRACE(testing::Message()
                       << Name(op) << " " << w << "x" << shape.height << " strides " << s[0] << " " << s[1]);
          // The seeds differ, so destination bytes that the kernel fails to write do not pass as
          // copied pixels.
          SImage source(w, shape.height, s[1], 1);
          SImage destination(w, shape.height, s[0], 2);
          // A copy kernel must leave its source alone, gaps included; this snapshot is what the
          // last assertion compares with.
          const SImage sourceBefore = source;
          const SImage expected = ReferenceCopy(op, destination, source);
          RunCopy(op, destination, source);
          ASSERT_EQ(destination.bytes, expected.bytes);
          ASSERT_EQ(source.bytes, sourceBefore.bytes);
        }
      }
    }
  });
}

TEST_F(Rgb24Reorient, InPlaceMatchesCopyAndTwiceRestores)
{
  ForEachLevel([] {
    for (EOp op : kOps) {
      for (const auto& shape : kShapes) {
        for (int32_t stride : {-1, shape.width + 4}) {
          SCOPED_TRACE(testing::Message()
                       << Name(op) << " " << shape.width << "x" << shape.height << " stride " << stride);
          SImage image(shape.width, shape.height, stride, 3);
          const SImage original = image;
          // Must be computed before RunInPlace, while the image still holds the original pixels.
          SImage expected = ReferenceCopy(op, image, image);
          RunInPlace(op, image);
          ASSERT_EQ(image.bytes, expected.bytes);
          // The second run starts from the result of the first and must bring back every byte,
          // including those in the gaps.
          RunInPlace(op, image);
          ASSERT_EQ(image.bytes, original.bytes);
        }
      }
    }
  });
}

// Rows closer together than their width share bytes; the exchanges then
// happen exactly in the defined order, at every level.
TEST_F(Rgb24Reorient, InPlaceWithRowsSharingBytesFollowsDefinedOrder)
{
  ForEachLevel([] {
    for (EOp op : kOps) {
      // All three strides are below the width of 40. With 17, rows 0, 1 and 2 start at pixels 0,
      // 17 and 34, so pixels 34 to 39 belong to all three. With 0 the five rows coincide, and
      // Mirror turns the same bytes five times, which leaves them mirrored once.
      for (int32_t stride : {0, 2, 17}) {
        SCOPED_TRACE(testing::Message() << Name(op) << " stride " << stride);
        SImage image(40, 5, stride, 4);
        SImage expected = image;
        ReferenceInPlace(op, expected);
        RunInPlace(op, image);
        ASSERT_EQ(image.bytes, expected.bytes);
      }
    }
  });
}

TEST_F(Rgb24Reorient, EmptyImagesAreNotTouched)
{
  ForEachLevel([] {
    for (EOp op : kOps) {
      // A zero or negative width or height means there is no pixel to process, whatever the other
      // dimension says.
      for (const SShape shape : {SShape{0, 3}, SShape{3, 0}, SShape{-1, 3}, SShape{3, -2}}) {
        std::vector<uint8_t> buffer(64, 0x5A);
        // The source differs from the 0x5A of the destination, so a single copied byte is visible.
        const std::vector<uint8_t> other(64, 0x11);
        switch (op) {
        case EOp::Mirror:
          MirrorRgb24Copy(buffer.data(), other.data(), shape.width, shape.height, -1, -1);
          MirrorRgb24InPlace(buffer.data(), shape.width, shape.height, -1);
          break;
        case EOp::Flip:
          FlipRgb24Copy(buffer.data(), other.data(), shape.width, shape.height, -1, -1);
          FlipRgb24InPlace(buffer.data(), shape.width, shape.height, -1);
          break;
        case EOp::Rotate180:
          Rotate180Rgb24Copy(buffer.data(), other.data(), shape.width, shape.height, -1, -1);
          Rotate180Rgb24InPlace(buffer.data(), shape.width, shape.height, -1);
          break;
        }
        EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0x5A)) << Name(op);
      }
    }
  });
}

} // namespace
