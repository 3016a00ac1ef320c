/*
 * Turns one stored camera frame of three pixel formats into a tightly packed output frame.
 * TryUnpackGenericFrame first has MakePlan classify the format and reckon the exact byte counts,
 * checks the buffers against that plan, and only then writes through UnpackGray, UnpackRgb or
 * UnpackYuy2. Grayscale shifts and masks each sample in vector kernels picked by the processor's
 * level. RGB and YUY2 map each stored row to its output row and leave pixel work to the shared
 * reorientation and conversion routines. The row and pixel helpers do no checking of their own, so
 * they rely on the plan having passed.
 */
#include "core/kernels/unpack/GenericUnpack.h"

#include "core/decode/Deinterlace.h"
#include "core/decode/YuvToRgb24.h"
#include "core/kernels/unpack/Rgb24Reorient.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/SimdVector.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

// Packed helpers take and return vectors by value but are always inlined.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qor::reduce {

// Grayscale samples are read in the machine's byte order.
static_assert(std::endian::native == std::endian::little, "16-bit samples are stored least significant byte first");

namespace {

enum class EUnpackFormat
{
  None,
  Gray16,
  Rgb24,
  Yuy2,
};

// The tests run in a fixed order, so a format that matched more than one base would take the
// first.
EUnpackFormat Classify(const SGuid& format)
{
  // IsPixelFormatOf walks its own copy of the format.
  if (IsPixelFormatOf(format, kPixelFormatGrayscaleUInt16))
    return EUnpackFormat::Gray16;
  if (IsPixelFormatOf(format, kPixelFormatRgb24))
    return EUnpackFormat::Rgb24;
  if (IsPixelFormatOf(format, kPixelFormatYuy2))
    return EUnpackFormat::Yuy2;
  return EUnpackFormat::None;
}

// What one call reads and writes, once the arguments are found sound.
struct SPlan
{
  EUnpackFormat format = EUnpackFormat::None;
  uint64_t sourceBytes = 0;
  uint64_t destinationBytes = 0;
  // 64 bits wide because three 32-bit terms can add up to more than an int32_t holds.
  int64_t storedRowSamples = 0; // grayscale: left + width + right
};

// On false the plan may be partly filled, so its sizes mean something only after true.
bool MakePlan(int32_t width, int32_t height, const SGuid& pixelFormat, const CRect& margins, bool interlaced,
              SPlan& plan)
{
  if (width < 0 || height < 0)
    return false;
  plan.format = Classify(pixelFormat);
  const uint64_t pixels = uint64_t(width) * uint64_t(height); // below 2^62
  switch (plan.format) {
  case EUnpackFormat::Gray16: {
    if (margins.left < 0 || margins.top < 0 || margins.right < 0)
      return false;
    // The cast on the first term makes the whole sum 64-bit. With margins left 8, top 2, right 8
    // and a 640 x 480 window, a stored row is 656 samples, and 482 rows of 1312 bytes need 632384
    // bytes.
    plan.storedRowSamples = int64_t(margins.left) + width + margins.right;
    const uint64_t storedRows = uint64_t(margins.top) + uint64_t(height);
    // Rows can near 2^32 and row bytes 2^34, so this product can pass 64 bits and is checked. The
    // sizes built from pixels cannot: 3 x 2^62 is still below 2^64.
    if (__builtin_mul_overflow(storedRows, uint64_t(plan.storedRowSamples) * 2, &plan.sourceBytes))
      return false;
    plan.destinationBytes = pixels * 2;
    return true;
  }
  case EUnpackFormat::Rgb24:
    // De-interlacing needs both fields whole.
    if (interlaced && height % 2 != 0)
      return false;
    plan.sourceBytes = pixels * 3;
    plan.destinationBytes = pixels * 3;
    return true;
  case EUnpackFormat::Yuy2:
    plan.sourceBytes = pixels * 2;
    plan.destinationBytes = pixels * 3;
    return true;
  case EUnpackFormat::None:
    break;
  }
  return false;
}

// ---- Grayscale ---------------------------------------------------------

// The shift and mask of one frame. A shift of 16 or more places either way
// leaves no bit, which the kernels never have to shift by.
struct SGrayOp
{
  bool zero = false;
  bool left = true;
  int32_t amount = 0;
  uint16_t mask = 0;
};

// Splits the signed shift into direction and magnitude. Shift -4 with mask 0x0FFF gives a right
// shift by 4, which turns sample 0xABCD into 0x0ABC.
SGrayOp MakeGrayOp(int32_t shift, int32_t mask)
{
  SGrayOp op;
  op.mask = static_cast<uint16_t>(static_cast<uint32_t>(mask) & 0xFFFFu);
  // Tested before the negation below, so the most negative int32_t is never negated, which would
  // overflow.
  if (shift >= 16 || shift <= -16) {
    op.zero = true;
  } else {
    op.left = shift >= 0;
    op.amount = shift >= 0 ? shift : -shift;
  }
  return op;
}

// The sample is widened to 32 bits, where a shift of at most 15 loses nothing; the 16-bit mask
// then drops the high bits. 0x1234 shifted left by 4 is 0x12340, and mask 0xFFFF leaves 0x2340.
template <bool Left>
QOR_SIMD_INLINE uint16_t ShiftSample(uint16_t s, int32_t amount, uint16_t mask)
{
  const uint32_t v = Left ? uint32_t(s) << amount : uint32_t(s) >> amount;
  return static_cast<uint16_t>(v & mask);
}

template <class T, size_t N, size_t... I>
QOR_SIMD_INLINE simd::TVec<T, N> ReverseLanes(simd::TVec<T, N> v, std::index_sequence<I...>)
{
  return __builtin_shufflevector(v, v, (N - 1 - I)...);
}

// One output row of width words from the window row at src. N lanes per
// step (1: the element loop).
template <size_t N, bool Left, bool Mirror>
QOR_SIMD_INLINE void GrayRow(uint8_t* dst, const uint8_t* src, int32_t width, int32_t amount, uint16_t mask)
{
  // Shared by both loops: the element loop takes up where the last whole vector ended.
  int32_t c = 0;
  if constexpr (N > 1) {
    using V = simd::TVec<uint16_t, N>;
    const V m = simd::Splat<uint16_t, N>(mask);
    for (; c + int32_t(N) <= width; c += int32_t(N)) {
      // Mirrored, the load comes from the right end of the window. With width 10 and N 8, the
      // first step loads samples 2 to 9 and reverses them to 9 to 2; the element loop then writes
      // samples 1 and 0.
      V v = simd::Load<uint16_t, N>(src + 2 * (Mirror ? width - int32_t(N) - c : c));
      if constexpr (Mirror)
        v = ReverseLanes<uint16_t, N>(v, std::make_index_sequence<N>{});
      // Lanes are unsigned 16-bit, so bits shifted out are lost and zeros come in, matching
      // ShiftSample after the mask. The amount must stay below 16, as a shift by the lane width or
      // more is undefined.
      if constexpr (Left)
        v = v << amount;
      else
        v = v >> amount;
      simd::Store<uint16_t, N>(dst + 2 * c, v & m);
    }
  }
  for (; c < width; ++c) {
    const uint16_t s = simd::LoadElement<uint16_t>(src, size_t(Mirror ? width - 1 - c : c));
    simd::StoreElement<uint16_t>(dst, size_t(c), ShiftSample<Left>(s, amount, mask));
  }
}

struct SGrayFrame
{
  uint8_t* destination;
  const uint8_t* source;
  int32_t width;
  int32_t height;
  int32_t left;
  int32_t top;
  int64_t storedRowSamples;
  bool mirror;
  bool flip;
};

template <size_t N, bool Left, bool Mirror>
QOR_SIMD_INLINE void GrayRows(const SGrayFrame& f, const SGrayOp& op)
{
  for (int32_t r = 0; r < f.height; ++r) {
    // Flip turns the rows inside the window only; the top margin stays where it is. With top 2 and
    // height 480, output row 0 reads stored row 481.
    const int64_t storedRow = int64_t(f.top) + (f.flip ? f.height - 1 - r : r);
    const uint8_t* src = f.source + 2 * (storedRow * f.storedRowSamples + f.left);
    uint8_t* dst = f.destination + 2 * int64_t(r) * f.width;
    GrayRow<N, Left, Mirror>(dst, src, f.width, op.amount, op.mask);
  }
}

// Direction and mirroring are settled once per frame as template arguments, so the row loops carry
// no branch for them.
template <size_t N>
QOR_SIMD_INLINE void GrayFrame(const SGrayFrame& f, const SGrayOp& op)
{
  if (op.left && f.mirror)
    GrayRows<N, true, true>(f, op);
  else if (op.left)
    GrayRows<N, true, false>(f, op);
  else if (f.mirror)
    GrayRows<N, false, true>(f, op);
  else
    GrayRows<N, false, false>(f, op);
}

QOR_FLATTEN void GrayFrameScalar(const SGrayFrame& f, const SGrayOp& op)
{
  GrayFrame<1>(f, op);
}

QOR_FLATTEN void GrayFrameSse2(const SGrayFrame& f, const SGrayOp& op)
{
  GrayFrame<simd::SIsaSse2::kBytes / 2>(f, op);
}

// Holds AVX2 instructions, so it may be entered only when the level says the processor has them.
QOR_TARGET_AVX2 QOR_FLATTEN void GrayFrameAvx2(const SGrayFrame& f, const SGrayOp& op)
{
  GrayFrame<simd::SIsaAvx2::kBytes / 2>(f, op);
}

void UnpackGray(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, const CRect& margins,
                int64_t storedRowSamples, int32_t shift, int32_t mask, bool mirror, bool flip)
{
  const SGrayOp op = MakeGrayOp(shift, mask);
  // Every output word is 0 whatever the order of the pixels, so mirror and flip play no part and
  // the source is not read.
  if (op.zero) {
    std::memset(destination, 0, size_t(width) * size_t(height) * 2);
    return;
  }
  const SGrayFrame f{destination, source, width, height, margins.left, margins.top, storedRowSamples, mirror, flip};
  switch (simd::GetLevel()) {
  case simd::ELevel::Avx2:
    GrayFrameAvx2(f, op);
    break;
  case simd::ELevel::Sse2:
    GrayFrameSse2(f, op);
    break;
  case simd::ELevel::None:
    GrayFrameScalar(f, op);
    break;
  }
}

// ---- RGB -----------------------------------------------------------------

// Row of the de-interlaced frame that stored row k of an even height fills.
int32_t DeinterlacedRow(int32_t k, int32_t height)
{
  // Height 6 gives rows 0, 2, 4, 1, 3, 5. An odd height would run past the frame (height 5, k 4
  // gives row 5), which is why MakePlan refuses it for interlaced RGB.
  const int32_t field = height / 2;
  return k < field ? 2 * k : 2 * (k - field) + 1;
}

void UnpackRgb(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, bool interlaced, bool mirror,
               bool flip)
{
  // A stride of -1 means packed rows, one row width apart.
  if (!interlaced) {
    if (mirror && flip)
      Rotate180Rgb24Copy(destination, source, width, height, -1, -1);
    else if (mirror)
      MirrorRgb24Copy(destination, source, width, height, -1, -1);
    else if (flip)
      FlipRgb24Copy(destination, source, width, height, -1, -1);
    else
      std::memcpy(destination, source, size_t(width) * size_t(height) * 3);
    return;
  }
  if (!mirror && !flip) {
    DeinterlaceCopy(destination, source, width, height, 3, -1, -1);
    return;
  }
  // De-interlacing followed by the reorientation in place, in one pass:
  // each stored row goes straight to the row the two steps give it.
  const size_t rowBytes = size_t(width) * 3;
  for (int32_t k = 0; k < height; ++k) {
    const int32_t row = DeinterlacedRow(k, height);
    // The flip applies to the de-interlaced row, not to the stored one. With height 6, stored row
    // 3 belongs in row 1 and so lands in row 4.
    uint8_t* dst = destination + size_t(flip ? height - 1 - row : row) * rowBytes;
    const uint8_t* src = source + size_t(k) * rowBytes;
    if (mirror)
      MirrorRgb24Copy(dst, src, width, 1, -1, -1);
    else
      std::memcpy(dst, src, rowBytes);
  }
}

// ---- YUY2 ----------------------------------------------------------------

// Destination row of stored row k.
int32_t Yuy2Row(int32_t k, int32_t height, bool interlaced, bool flip)
{
  if (!interlaced)
    return flip ? height - 1 - k : k;
  if (!flip) {
    // Rounded up so that an odd height keeps its extra row in the first field: height 5 gives rows
    // 0, 2, 4, 1, 3.
    const int32_t firstField = height - height / 2; // ceil(height / 2)
    return k < firstField ? 2 * k : 2 * (k - firstField) + 1;
  }
  // Here the first field is rounded down, and the order is not the branch above turned over.
  // Height 5 gives rows 3, 1, 4, 2, 0 and height 6 gives 4, 2, 0, 5, 3, 1; each row is still
  // filled exactly once.
  const int32_t firstField = height / 2;
  return k < firstField ? height - 2 - 2 * k : height - 1 - 2 * (k - firstField);
}

// Pixel i of a YUY2 run, which has no partner: the grey of its own luma
// (every pixel of even index holds its luma at its own first byte).
void PutLonePixel(uint8_t* destination, const uint8_t* source, uint64_t i)
{
  const uint8_t grey = Yuv422LumaToGrey(source[2 * i]);
  std::memset(destination + 3 * i, grey, 3);
}

void UnpackYuy2(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height, bool interlaced,
                bool mirror, bool flip)
{
  if (!interlaced && !mirror && !flip) {
    // One run of width x height pixels, converted in pieces of an even
    // count when it is longer than one call takes.
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    // Even, so no pixel pair is split between two calls, and small enough for the int32_t count.
    constexpr uint64_t kPiece = uint64_t(1) << 30;
    for (uint64_t done = 0; done < pixels;) {
      const uint64_t n = pixels - done < kPiece ? pixels - done : kPiece;
      ConvertYuy2ToRgb24(destination + 3 * done, source + 2 * done, int32_t(n), false);
      done += n;
    }
    // Done after the conversion, so this value is the one that stays. A 3 x 3 frame has 9 pixels,
    // and pixel 8 is left without a partner.
    if (pixels % 2 != 0)
      PutLonePixel(destination, source, pixels - 1);
    return;
  }
  const size_t sourceRow = size_t(width) * 2;
  const size_t destinationRow = size_t(width) * 3;
  for (int32_t k = 0; k < height; ++k) {
    uint8_t* dst = destination + size_t(Yuy2Row(k, height, interlaced, flip)) * destinationRow;
    const uint8_t* src = source + size_t(k) * sourceRow;
    ConvertYuy2ToRgb24(dst, src, width, mirror);
    // With width 5 the pairs cover pixels 0 to 3, and pixel 4 takes the luma at source byte 8.
    if (width % 2 != 0)
      PutLonePixel(dst, src, uint64_t(width) - 1);
  }
}

} // namespace

// Every refusal comes before the first write, so false means the destination is untouched.
bool TryUnpackGenericFrame(uint8_t* destination, uint64_t destinationBytes, const uint8_t* source, uint64_t sourceBytes,
                           int32_t width, int32_t height, const SGuid& pixelFormat, const CRect& margins, int32_t shift,
                           int32_t mask, bool interlaced, bool mirror, bool flip)
{
  SPlan plan;
  // No buffer is larger than the largest pointer difference.
  constexpr uint64_t kMaxBytes = uint64_t(std::numeric_limits<ptrdiff_t>::max());
  if (!MakePlan(width, height, pixelFormat, margins, interlaced, plan) || plan.sourceBytes > kMaxBytes ||
      plan.destinationBytes > kMaxBytes)
    return false;
  if (sourceBytes < plan.sourceBytes || destinationBytes < plan.destinationBytes)
    return false;
  // Placed ahead of the pointer test, so an empty frame succeeds even with null buffers.
  if (width == 0 || height == 0)
    return true;
  // Overlap is judged on the planned sizes, not the sizes passed in: UnpackGenericFrame passes the
  // largest uint64_t, and spare room past the frame does not count.
  if (destination == nullptr || source == nullptr ||
      !simd::Disjoint(destination, plan.destinationBytes, source, plan.sourceBytes))
    return false;
  switch (plan.format) {
  case EUnpackFormat::Gray16:
    UnpackGray(destination, source, width, height, margins, plan.storedRowSamples, shift, mask, mirror, flip);
    break;
  case EUnpackFormat::Rgb24:
    UnpackRgb(destination, source, width, height, interlaced, mirror, flip);
    break;
  case EUnpackFormat::Yuy2:
    UnpackYuy2(destination, source, width, height, interlaced, mirror, flip);
    break;
  // MakePlan has already refused this value; the case keeps the switch complete.
  case EUnpackFormat::None:
    return false;
  }
  return true;
}

void UnpackGenericFrame(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height,
                        const SGuid& pixelFormat, const CRect& margins, int32_t shift, int32_t mask, bool interlaced,
                        bool mirror, bool flip)
{
  // The largest count makes both size comparisons pass, while the other checks still apply. The
  // answer is dropped, so a caller cannot tell a refused frame from an unpacked one.
  constexpr uint64_t kTrusted = std::numeric_limits<uint64_t>::max();
  (void)TryUnpackGenericFrame(destination, kTrusted, source, kTrusted, width, height, pixelFormat, margins, shift, mask,
                              interlaced, mirror, flip);
}

} // namespace qor::reduce
