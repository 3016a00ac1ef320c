// Every operation of the camera-family decoding filters and the Bayer filter
// over an arbitrary raw frame, frame size, format, view and stream, and the
// header helpers they share.
//
// Input: a 16-byte head, then the raw frame.
//   0      format: index into the formats the filters accept (and a few they
//          do not)
//   1      bits 0-1 view: 0 none, 1 the format's element type and size, 2 one
//          row short, 3 another element type (RGB48 becomes RGB24); bit 2 the stream's Quelta
//          camera information stamps IRIG time; bit 3 the stream has Zentrik
//          camera information; bit 4 the stream has source information,
//          bit 5 with its dual-read flag; bit 6 create by name instead of by
//          format
//   2      width (bit 7 of byte 3 adds 256)
//   3      bits 0-6 height
//   4      stream (0 to 3)
//   5, 6   subframe count and index
//   7      event index
//   8      frame buffer size for ExtractSubframe and ExtractFrameHeader,
//          relative to the raw size (int8)
//   9      how many times the frame is decoded (1 to 4), so that counters,
//          remembered presets and counter widening move
//   10-15  unused
//
// Besides "no crash, no undefined behaviour", each input checks that
// - no operation reads or writes outside the raw frame, the view or the
//   frame buffer (each is an exact allocation);
// - the raw frame is left as it was, but for the short camera trailer that
//   the Nemtra and QJ430 filters bring into host order in place;
// - a direct view lies inside the raw frame;
// - a decoded preset is a preset, and a preset counter is only ever
//   incremented by one;
// - Pradovi header fields written by WritePradoviHeader parse back.

#include "core/base/DateTime.h"
#include "core/decode/BayerDemosaic.h"
#include "core/decode/BayerFilter.h"
#include "core/decode/DrovakFilter.h"
#include "core/decode/FilterFactory.h"
#include "core/decode/NemtraFilter.h"
#include "core/decode/OrvastelFilter.h"
#include "core/decode/PradoviFilter.h"
#include "core/decode/QJ430Filter.h"
#include "core/decode/QJVorlaneFilter.h"
#include "core/decode/TesmarFilter.h"
#include "core/decode/ZentrikFilter.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/ZentrikCameraInfoReduceObject.h"

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFilters.h"

#include <algorithm>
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

constexpr SGuid kUnknownFormat{0x7A11C0DE, 0x0022, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x22}};

const SGuid& Format(uint8_t code)
{
  static const SGuid formats[] = {
      kPixelFormatBayerGRBG,  kPixelFormatBayerBG8,        kPixelFormatBayerGB8,   kPixelFormatBayerGR8,
      kPixelFormatBayerRG8,   kPixelFormatDrovakRS,        kDrovakRSHeaderLayout,  kPixelFormatDrovakQJ,
      kDrovakQJHeaderLayout,  kPixelFormatPradovi,         kPradoviHeaderLayout,   kPixelFormatNemtraIr,
      kPixelFormatNemtraUyvy, kPixelFormatOrvastel,        kPixelFormatQJ430Ir,    kPixelFormatQJ430Screen,
      kPixelFormatQJ430Uyvy,  kPixelFormatQJVorlane,       kQJVorlaneHeaderLayout, kPixelFormatTesmar,
      kPixelFormatZentrik,    kPixelFormatGrayscaleUInt16, kPixelFormatInt16,      kUnknownFormat,
  };
  return formats[code % std::size(formats)];
}

constexpr const char* kNames[] = {"Bayer",    "Drovak-RS", "Drovak-QJ", "Pradovi", "Nemtra",
                                  "Orvastel", "QJ430",     "QJVorlane", "Tesmar",  "Zentrik"};
constexpr std::size_t kHeadSize = 16;

// The filters that bring the short camera trailer behind the counts into
// host order in place.
bool MayRewriteTrailer(const SGuid& format)
{
  return format == kPixelFormatNemtraIr || format == kPixelFormatQJ430Ir;
}

void CheckRawKept(const std::vector<uint8_t>& raw, const std::vector<uint8_t>& original, const SGuid& format,
                  uint16_t width, uint16_t height)
{
  if (!MayRewriteTrailer(format)) {
    Check(raw == original);
    return;
  }
  const std::size_t trailer = std::size_t(width) * height * 2;
  const std::size_t end = std::min(raw.size(), trailer + std::size_t(kShortCameraTrailerSize));
  Check(std::equal(raw.begin(), raw.begin() + std::min(trailer, raw.size()), original.begin()));
  Check(std::equal(raw.begin() + end, raw.end(), original.begin() + end));
}

// The header helpers over the raw bytes taken as header words.
void ExerciseHeaders(const std::vector<uint8_t>& raw, uint16_t width)
{
  std::vector<uint16_t> words(raw.size() / 2);
  if (!words.empty())
    std::memcpy(words.data(), raw.data(), words.size() * 2);
  SPradoviHeader header;
  if (ParsePradoviHeader(header, words, width)) {
    std::vector<uint16_t> written(GetPradoviHeaderWordCount(width), 0);
    Check(WritePradoviHeader(header, written, width));
    SPradoviHeader back;
    Check(ParsePradoviHeader(back, written, width));
    Check(back.preset == header.preset && back.integrationCount == header.integrationCount &&
          back.frameCounter == header.frameCounter && back.saturationFlag == header.saturationFlag &&
          back.saturationCount == header.saturationCount && back.fpaControlWord == header.fpaControlWord &&
          back.fpaWindowWord == header.fpaWindowWord);
  }
  SQJVorlaneHeader vorlane;
  ParseQJVorlaneHeader(vorlane, words);
  if (raw.size() >= kDrovakHeaderSize) {
    SDrovakHeader drovak;
    UnpackDrovakHeader(raw.data(), drovak);
    SDrovakLensInfo lens;
    ParseDrovakLensBlock(raw.data(), lens);
  }
}

// The demosaic kernels over the raw bytes as a mosaic of that size.
void ExerciseDemosaic(const std::vector<uint8_t>& raw, uint16_t width, uint16_t height, uint8_t layoutCode)
{
  const auto layout = static_cast<EBayerLayout>(layoutCode % 4);
  const std::size_t samples = std::size_t(width) * height;
  if (samples == 0)
    return;
  if (raw.size() >= samples) {
    std::vector<uint8_t> rgb(samples * 3);
    DemosaicBlocks8(rgb.data(), raw.data(), width, height, layout);
    DemosaicBilinear8(rgb.data(), raw.data(), width, height, layout, height / 3, height);
  }
  if (raw.size() >= samples * 2) {
    std::vector<uint16_t> rgb(samples * 3);
    DemosaicBlocks16(rgb.data(), raw.data(), width, height, layout);
    DemosaicBilinear16(rgb.data(), raw.data(), width, height, layout, 0, height);
    std::vector<uint8_t> preview(samples * 3);
    StretchBayerPreview(preview.data(), raw.data(), width, height, 0, 0xFFFF, 0, height);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  if (size < kHeadSize)
    return 0;
  std::array<uint8_t, kHeadSize> head{};
  std::memcpy(head.data(), data, kHeadSize);
  const SGuid& format = Format(head[0]);
  const uint8_t flags = head[1];
  const uint16_t width = static_cast<uint16_t>(head[2] | ((head[3] & 0x80) << 1));
  const uint16_t height = head[3] & 0x7F;
  const uint16_t stream = head[4] & 3;

  CFilterFactory& factory = CFilterFactory::GetInstance();
  const std::shared_ptr<IFilter> filter =
      (flags & 0x40) != 0 ? factory.Create(kNames[head[0] % std::size(kNames)]) : factory.CreateForFormat(format);
  if (!filter)
    return 0;

  // The raw frame as the filters get it: a private, exactly sized copy.
  std::vector<uint8_t> raw(data + kHeadSize, data + size);
  const std::vector<uint8_t> original = raw;
  const ByteSpan rawSpan(raw);

  CReduceObjectSet objects;
  if ((flags & 0x04) != 0)
    objects.GetTyped<CQueltaCameraInfoReduceObject>(stream, AnyPreset, true)->irigTime = true;
  if ((flags & 0x08) != 0)
    objects.GetTyped<CZentrikCameraInfoReduceObject>(stream, AnyPreset, true)->lensTemp = 1.5f;
  if ((flags & 0x10) != 0)
    GetSourceInfoForStream(objects, stream, true)->dualReadStream = (flags & 0x20) != 0;

  std::vector<uint8_t> memory;
  const TypedImageView view = fuzz::MakeView(memory, format, flags & 3, width, height, 11);
  const TypedImageView noView = EmptyImageView();
  const int repeats = 1 + head[9] % 4;
  uint8_t preset = 0;
  for (int i = 0; i < repeats; ++i) {
    if (filter->Decode(rawSpan, format, width, height, stream, (flags & 3) != 0 ? view : noView, objects, preset))
      Check(preset < 8);
  }
  filter->DecodeHeader(rawSpan, format, width, height, stream, objects, preset);

  fuzz::ExerciseFilterQueries(*filter, rawSpan, format, width, height,
                              {head[5], head[6], head[7], 0, static_cast<int8_t>(head[8])});
  CheckRawKept(raw, original, format, width, height);

  if (auto* tesmar = dynamic_cast<CTesmarFilter*>(filter.get())) {
    STesmarTrailer record;
    record.Put<uint16_t>(STesmarTrailer::SizeOffset, STesmarTrailer::RecordSize);
    tesmar->ConvertKormTrailer(&record, raw.data(), raw.size());
  }
  ExerciseHeaders(raw, width);
  ExerciseDemosaic(raw, width, height, head[0]);
  return 0;
}
