/*
 * Turns raw one-sample-per-pixel colour mosaics into RGB images and registers the formats it can
 * read. Decode stamps the stream's frame information first, then classifies the format, checks the
 * view and the raw size, and hands the pixels to a demosaic routine chosen by sample width, view
 * type and frame size. The formats in Classify and those in RegisterBayerFilter have to stay in
 * step, since Decode refuses what Classify does not know.
 */
#include "core/decode/BayerFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/BayerDemosaic.h"
#include "core/decode/CameraFrameParts.h"
#include "core/decode/FilterFactory.h"
#include "core/pixels/MinMax.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"

namespace qor::reduce {

namespace {

// Below this size in either direction frames are decoded by 2 x 2 blocks.
constexpr uint16_t kBilinearSize = 4;

struct SFormat
{
  EBayerLayout layout;
  bool wide; // 16-bit samples
};

// Leaves out untouched when it answers false. GRBG is the only layout with 16-bit samples here,
// and the preview path in Decode relies on that.
bool Classify(const SGuid& format, SFormat& out)
{
  if (format == kPixelFormatBayerGRBG)
    out = {EBayerLayout::GRBG, true};
  else if (format == kPixelFormatBayerGR8)
    out = {EBayerLayout::GRBG, false};
  else if (format == kPixelFormatBayerRG8)
    out = {EBayerLayout::RGGB, false};
  else if (format == kPixelFormatBayerBG8)
    out = {EBayerLayout::BGGR, false};
  else if (format == kPixelFormatBayerGB8)
    out = {EBayerLayout::GBRG, false};
  else
    return false;
  return true;
}

} // namespace

// A mosaic holds one colour per pixel, so an RGB image exists only after Decode has filled in the
// other two.
bool CBayerFilter::HasDirectView(const SGuid&) const
{
  return false;
}

bool CBayerFilter::GetDirectView(ByteSpan, const SGuid&, uint16_t, uint16_t, TypedImageView& view)
{
  view = EmptyImageView();
  return false;
}

bool CBayerFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                          TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  preset = 0;
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, 0, true);
  if (!info)
    return false;
  // Stamping comes before the format and view checks, so a frame refused below still uses up a
  // number. Passing info->timeSource back in keeps the object's current time source.
  StampFrameInfo(*info, 0, TakeFrameNumber(), CDateTime::Now(), info->timeSource);

  SFormat f;
  if (!Classify(format, f))
    return false;
  // Tested after Classify, so a metadata-only call still answers false for an unknown format.
  if (view.type == EElementType::none)
    return true;
  // The view type picks the output: 16-bit samples go to RGB24 as a preview and otherwise need
  // RGB48, while 8-bit samples need RGB24.
  const bool preview = f.wide && view.type == EElementType::RGB24;
  const EElementType type = f.wide && !preview ? EElementType::RGB48 : EElementType::RGB24;
  const uint64_t samples = uint64_t{width} * height;
  // Nothing is written unless both sides fit: a 640 x 480 frame needs 614400 raw bytes with 16-bit
  // samples and 307200 with 8-bit ones.
  if (!CanHoldImage(view, type, width, height) || !raw.Holds(0, samples * (f.wide ? 2 : 1)))
    return false;

  // One short side is enough: 640 x 3 goes by blocks, 4 x 4 is already bilinear.
  const bool small = width < kBilinearSize || height < kBilinearSize;
  if (preview) {
    uint16_t minimum = 0, maximum = 0;
    GetMinMax(reinterpret_cast<const uint16_t*>(raw.data), samples, &minimum, &maximum);
    // No layout is passed because the stretch assumes GRBG; another 16-bit layout would come out
    // with wrong colours. It works by blocks at any size, so small does not matter here.
    StretchBayerPreview(static_cast<uint8_t*>(view.data), raw.data, width, height, minimum, maximum, 0, height / 2);
  } else if (f.wide) {
    auto* rgb = static_cast<uint16_t*>(view.data);
    if (small)
      DemosaicBlocks16(rgb, raw.data, width, height, f.layout);
    else
      DemosaicBilinear16(rgb, raw.data, width, height, f.layout, 0, height);
  } else {
    auto* rgb = static_cast<uint8_t*>(view.data);
    if (small)
      DemosaicBlocks8(rgb, raw.data, width, height, f.layout);
    else
      DemosaicBilinear8(rgb, raw.data, width, height, f.layout, 0, height);
  }
  return true;
}

bool RegisterBayerFilter()
{
  const SGuid formats[] = {kPixelFormatBayerGRBG, kPixelFormatBayerBG8, kPixelFormatBayerGB8, kPixelFormatBayerGR8,
                           kPixelFormatBayerRG8};
  CFilterFactory::GetInstance().Register(CBayerFilter::ClassName, {std::begin(formats), std::end(formats)},
                                         &CreateFilterOf<CBayerFilter>, &DestroyFilterOf<CBayerFilter>);
  // The element types given here match what Decode writes for a full image: RGB48 for the 16-bit
  // format, RGB24 for the rest.
  RegisterPixelFormat(kPixelFormatBayerGRBG, "BayerGRBG", 2, EElementType::RGB48, kPixelFormatGrayscaleUInt16);
  RegisterPixelFormat(kPixelFormatBayerBG8, "BayerBG8", 1, EElementType::RGB24, kPixelFormatGrayscaleUInt16);
  RegisterPixelFormat(kPixelFormatBayerGB8, "BayerGB8", 1, EElementType::RGB24, kPixelFormatGrayscaleUInt16);
  RegisterPixelFormat(kPixelFormatBayerGR8, "BayerGR8", 1, EElementType::RGB24, kPixelFormatGrayscaleUInt16);
  RegisterPixelFormat(kPixelFormatBayerRG8, "BayerRG8", 1, EElementType::RGB24, kPixelFormatGrayscaleUInt16);
  return true;
}

} // namespace qor::reduce
