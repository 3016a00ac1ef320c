// Generic frame unpacking through its checked form, with the format, sizes,
// margins, shift, mask, flags and the claimed byte counts taken from the
// input and the frame from its remaining bytes.
//
// Input: byte 0 picks the format (bits 0-2), interlaced, mirror and flip
// (bits 3-5) and whether margins, shift and mask are full 32-bit values
// (bit 6); then width and height (int16 each), margins left, top, right,
// shift and mask (int8, int8, int8, int8, uint16, or int32 each with bit 6),
// a signed adjustment of the destination size (int8) and the frame.
//
// Besides "no crash, no undefined behaviour", each input checks that
// - the source is read only within the bytes it claims and the destination
//   written only within the bytes it claims (both are exact allocations);
// - a refusal writes nothing;
// - every packed level gives the element loop's bytes;
// - the unchecked form writes the same as the checked one.

#include "core/kernels/unpack/GenericUnpack.h"
#include "core/pixels/PixelFormat.h"
#include "core/pixels/SimdLevel.h"

#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using qor::fuzz::Check;

constexpr qor::SGuid kYuy2Child{0x7A11C0DE, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
constexpr qor::SGuid kRgbChild{0x7A11C0DE, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x02}};
constexpr qor::SGuid kUnregistered{0x7A11C0DE, 0x0003, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x03}};

const qor::SGuid& Format(unsigned code)
{
  static const bool registered = [] {
    qor::RegisterPixelFormat(kYuy2Child, "Fuzz YUY2 child", 2, qor::EElementType::RGB24, qor::kPixelFormatYuy2);
    qor::RegisterPixelFormat(kRgbChild, "Fuzz RGB child", 3, qor::EElementType::RGB24, qor::kPixelFormatRgb24);
    return true;
  }();
  (void)registered;
  static const qor::SGuid formats[8] = {qor::kPixelFormatGrayscaleUInt16,
                                        qor::kPixelFormatRgb24,
                                        qor::kPixelFormatYuy2,
                                        qor::kPixelFormatUInt16Ps,
                                        kYuy2Child,
                                        kRgbChild,
                                        qor::kPixelFormatUInt8,
                                        kUnregistered};
  return formats[code & 7];
}

class CReader
{
public:
  CReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  template <class T>
  T Take()
  {
    T v{};
    if (m_size - m_used >= sizeof(T)) {
      std::memcpy(&v, m_data + m_used, sizeof(T));
      m_used += sizeof(T);
    } else {
      m_used = m_size;
    }
    return v;
  }
  const uint8_t* Rest() const { return m_data + m_used; }
  size_t RestSize() const { return m_size - m_used; }

private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_used = 0;
};

constexpr uint8_t kFill = 0xD7;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 1 || size > (1u << 20))
    return 0;
  CReader in(data, size);
  const auto control = in.Take<uint8_t>();
  const qor::SGuid& format = Format(control & 7u);
  const bool interlaced = (control & 0x08) != 0, mirror = (control & 0x10) != 0, flip = (control & 0x20) != 0;
  const bool wide = (control & 0x40) != 0;
  const int32_t width = in.Take<int16_t>();
  const int32_t height = in.Take<int16_t>();
  qor::CRect margins;
  int32_t shift = 0, mask = 0;
  if (wide) {
    margins.left = in.Take<int32_t>();
    margins.top = in.Take<int32_t>();
    margins.right = in.Take<int32_t>();
    shift = in.Take<int32_t>();
    mask = in.Take<int32_t>();
  } else {
    margins.left = in.Take<int8_t>();
    margins.top = in.Take<int8_t>();
    margins.right = in.Take<int8_t>();
    shift = in.Take<int8_t>();
    mask = in.Take<uint16_t>();
  }
  const int32_t adjust = in.Take<int8_t>();

  // The frame is an exact copy of the rest, so that reading past it is seen.
  const std::vector<uint8_t> source(in.Rest(), in.Rest() + in.RestSize());
  // The destination as claimed: three bytes per pixel, adjusted, bounded.
  const int64_t pixels = int64_t(width < 0 ? -width : width) * int64_t(height < 0 ? -height : height);
  const int64_t claimed = pixels * 3 + adjust;
  if (claimed > (int64_t(1) << 22))
    return 0;
  const size_t destinationBytes = claimed < 0 ? 0 : size_t(claimed);

  std::vector<uint8_t> reference(destinationBytes, kFill);
  qor::simd::SetLevelLimit(qor::simd::ELevel::None);
  const bool accepted =
      qor::reduce::TryUnpackGenericFrame(reference.data(), reference.size(), source.data(), source.size(), width,
                                         height, format, margins, shift, mask, interlaced, mirror, flip);
  if (!accepted) {
    for (uint8_t b : reference)
      Check(b == kFill);
  }
  for (int level = 1; level <= int(qor::simd::GetSupportedLevel()); ++level) {
    qor::simd::SetLevelLimit(qor::simd::ELevel(level));
    std::vector<uint8_t> packed(destinationBytes, kFill);
    Check(qor::reduce::TryUnpackGenericFrame(packed.data(), packed.size(), source.data(), source.size(), width, height,
                                             format, margins, shift, mask, interlaced, mirror, flip) == accepted);
    Check(packed == reference);
  }
  if (accepted) {
    std::vector<uint8_t> unchecked(destinationBytes, kFill);
    qor::reduce::UnpackGenericFrame(unchecked.data(), source.data(), width, height, format, margins, shift, mask,
                                    interlaced, mirror, flip);
    Check(unchecked == reference);
  }
  qor::simd::SetLevelLimit(qor::simd::ELevel::Avx2);
  return 0;
}
