// Every operation of the built-in decoding filters over an arbitrary raw
// frame, frame size, format, view and stream description.
//
// Input: a 16-byte head, then the raw frame.
//   0      format: index into the formats the filters accept (and a few they
//          do not)
//   1      bits 0-1 view: 0 none, 1 the format's element type and size, 2 one
//          row short, 3 another element type; bit 2 interlaced; bit 3 the
//          factory's extra-fields option; bit 4 create by name (bits 5-6:
//          H512, Generic, Basic) instead of by format
//   2, 3   width, height
//   4      stream (0 to 3)
//   5, 6   significant bits and bit shift of the source information (int8)
//   7-9    left, top and right margins (int8)
//   10, 11 subframe count and index
//   12     event index
//   13     frame buffer size for ExtractSubframe and ExtractFrameHeader,
//          relative to the raw size (int8)
//   14, 15 unused
//
// Besides "no crash, no undefined behaviour", each input checks that
// - no operation reads or writes outside the raw frame, the view or the
//   frame buffer (each is an exact allocation);
// - the raw frame is left as it was;
// - a direct view lies inside the raw frame;
// - a preset counter is only ever incremented by one.

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/FilterFormats.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFilters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qor;
using namespace qor::reduce;
using qor::fuzz::Check;

constexpr SGuid kUnknownFormat{0x7A11C0DE, 0x0018, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x18}};

const SGuid& Format(uint8_t code)
{
  static const SGuid formats[] = {
      kPixelFormatH512IrF7M0,
      kPixelFormatH512IrFNM0,
      kPixelFormatH512IrGigE,
      kPixelFormatH512IrGigEFlipped,
      kPixelFormatH512Uyvy,
      kPixelFormatH512Yuy2,
      kPixelFormatH512Bgr,
      kPixelFormatZ9xIrMjls,
      kPixelFormatZ9xIrMjlsNoTime,
      kPixelFormatZ9xScreenMjpg,
      kPixelFormatGrayscaleUInt16,
      kPixelFormatRgb24,
      kPixelFormatYuy2,
      kPixelFormatUInt8,
      kPixelFormatInt8,
      kPixelFormatInt16,
      kPixelFormatInt32,
      kPixelFormatUInt32,
      kPixelFormatInt64,
      kPixelFormatUInt64,
      kPixelFormatFlt32,
      kPixelFormatFlt64,
      kPixelFormatRgb48,
      kPixelFormatMono8Mjls,
      kPixelFormatMono16Mjls,
      kPixelFormatMono8Mjpg,
      kPixelFormatF7M0,
      kPixelFormatUInt16Ps,
      kUnknownFormat,
  };
  return formats[code % std::size(formats)];
}

constexpr const char* kNames[4] = {"H512", "Generic", "Basic", "Basic"};
constexpr std::size_t kHeadSize = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  if (size < kHeadSize)
    return 0;
  std::array<uint8_t, kHeadSize> head{};
  std::memcpy(head.data(), data, kHeadSize);
  const SGuid& format = Format(head[0]);
  const uint8_t flags = head[1];
  const uint16_t width = head[2];
  const uint16_t height = head[3];
  const uint16_t stream = head[4] & 3;

  CFilterFactory& factory = CFilterFactory::GetInstance();
  factory.SetExtraFields((flags & 0x08) != 0 ? 1 : 0);
  const std::shared_ptr<IFilter> filter =
      (flags & 0x10) != 0 ? factory.Create(kNames[(flags >> 5) & 3]) : factory.CreateForFormat(format);
  if (!filter)
    return 0;

  // The raw frame as the filters get it: a private, exactly sized copy.
  std::vector<uint8_t> raw(data + kHeadSize, data + size);
  const std::vector<uint8_t> original = raw;
  const ByteSpan rawSpan(raw);

  CReduceObjectSet objects;
  const auto source = GetSourceInfoForStream(objects, stream, true);
  source->adBits = static_cast<int8_t>(head[5]);
  source->auxValue = static_cast<int8_t>(head[6]);
  source->sourceRect =
      CRect(static_cast<int8_t>(head[7]), static_cast<int8_t>(head[8]), static_cast<int8_t>(head[9]), 0);
  source->sourceRectFlag = (flags & 0x04) != 0;

  std::vector<uint8_t> memory;
  const TypedImageView view = fuzz::MakeView(memory, format, flags & 3, width, height, 1);
  const TypedImageView noView = EmptyImageView();
  uint8_t preset = 0;
  filter->Decode(rawSpan, format, width, height, stream, (flags & 3) != 0 ? view : noView, objects, preset);
  filter->DecodeHeader(rawSpan, format, width, height, stream, objects, preset);

  TypedImageView direct;
  if (filter->HasDirectView(format) && filter->GetDirectView(rawSpan, format, width, height, direct))
    Check(direct.data == raw.data());
  fuzz::ExerciseFilterQueries(*filter, rawSpan, format, width, height,
                              {head[10], head[11], head[12], head[10], static_cast<int8_t>(head[13])});
  filter->SetHeaderDefinition(format, rawSpan);

  Check(raw == original);
  factory.SetExtraFields(0);
  return 0;
}
