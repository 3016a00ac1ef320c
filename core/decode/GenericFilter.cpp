/*
 * Decodes plain grey and colour frames, guided by the stream's source information. Decode
 * classifies the format, refuses an unfit view, has WritePixels copy or unpack the image, and only
 * then fills the frame information of preset 0 and takes a frame number. A failed decode therefore
 * leaves the counter and the contents of the frame information as they were. Without a view the
 * pixel step is skipped and the metadata is written whatever the format.
 */
#include "core/decode/GenericFilter.h"

#include "core/base/DateTime.h"
#include "core/decode/FilterFactory.h"
#include "core/kernels/unpack/GenericUnpack.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <cstring>

namespace qor::reduce {

namespace {

enum class EGenericFormat
{
  None,
  Gray16,
  Gray8,
  Rgb24,
  Yuy2,
};

// IsPixelFormatOf also accepts formats registered under the given one, so the order of the tests
// decides if several would match.
EGenericFormat Classify(const SGuid& format)
{
  if (IsPixelFormatOf(format, kPixelFormatGrayscaleUInt16))
    return EGenericFormat::Gray16;
  if (IsPixelFormatOf(format, kPixelFormatUInt8))
    return EGenericFormat::Gray8;
  if (IsPixelFormatOf(format, kPixelFormatRgb24))
    return EGenericFormat::Rgb24;
  if (IsPixelFormatOf(format, kPixelFormatYuy2))
    return EGenericFormat::Yuy2;
  return EGenericFormat::None;
}

EElementType DecodedType(EGenericFormat format)
{
  switch (format) {
  case EGenericFormat::Gray16:
    return EElementType::UInt16;
  case EGenericFormat::Gray8:
    return EElementType::UInt8;
  case EGenericFormat::Rgb24:
  case EGenericFormat::Yuy2:
    return EElementType::RGB24;
  case EGenericFormat::None:
    break;
  }
  return EElementType::none;
}

// The counts of a 16-bit grey frame keep `bits` significant bits after the
// shift; the mask and the shift must stay within the 16 bits of a count.
bool MakeGrayMask(const CSourceInfoReduceObject& source, int32_t& mask)
{
  if (source.adBits < 1 || source.adBits > 16 || source.auxValue <= -16 || source.auxValue >= 16)
    return false;
  // With adBits 12 this is 0xFFFF >> 4 = 0x0FFF. The range check above matters here: adBits 17
  // would shift by -1, which the language leaves undefined, and 0 would leave an empty mask.
  mask = 0xFFFF >> (16 - source.adBits);
  return true;
}

bool WritePixels(ByteSpan raw, const SGuid& format, EGenericFormat kind, uint16_t width, uint16_t height,
                 const TypedImageView& view, const CSourceInfoReduceObject& source)
{
  // Eight-bit grey is copied as it lies, width * height bytes; the source rectangle, shift and
  // mask play no part.
  if (kind == EGenericFormat::Gray8) {
    const uint64_t bytes = uint64_t{width} * height;
    if (!raw.Holds(0, bytes))
      return false;
    // memcpy must not be given null pointers even for zero bytes, and an empty image may have
    // them.
    if (bytes != 0)
      std::memcpy(view.data, raw.data, bytes);
    return true;
  }
  // The colour formats keep this full mask; only 16-bit grey derives one from adBits.
  int32_t mask = 0xFFFF;
  if (kind == EGenericFormat::Gray16 && !MakeGrayMask(source, mask))
    return false;
  return TryUnpackGenericFrame(static_cast<uint8_t*>(view.data), GetViewCapacity(view), raw.data, raw.size, width,
                               height, format, source.sourceRect, source.auxValue, mask, source.sourceRectFlag, false,
                               false);
}

} // namespace

bool CGenericFilter::HasDirectView(const SGuid&) const
{
  return false;
}

bool CGenericFilter::GetDirectView(ByteSpan, const SGuid&, uint16_t, uint16_t, TypedImageView& view)
{
  view = EmptyImageView();
  return false;
}

bool CGenericFilter::Decode(ByteSpan raw, const SGuid& format, uint16_t width, uint16_t height, uint16_t stream,
                            TypedImageView view, CReduceObjectSet& objects, uint8_t& preset)
{
  preset = 0;
  const bool present = IsViewPresent(view);
  const EGenericFormat kind = Classify(format);
  // A view the image does not fit in, or of a format the filter cannot
  // write, is refused before anything is touched.
  if (present && (kind == EGenericFormat::None || !CanHoldImage(view, DecodedType(kind), width, height)))
    return false;

  const std::shared_ptr<CSourceInfoReduceObject> source = GetSourceInfoForStream(objects, stream, false);
  const std::shared_ptr<CFrameInfoReduceObject> info = objects.GetFrameInfoForStream(stream, 0, true);
  if (!info)
    return false;
  // Source information is required only when there are pixels to write. This has to stay ahead of
  // the metadata, since TakeFrameNumber below advances the counter.
  if (present && (!source || !WritePixels(raw, format, kind, width, height, view, *source)))
    return false;

  info->valid = true;
  info->preset = 0;
  info->frame = TakeFrameNumber();
  info->time = CDateTime::Now();
  info->timeSource = TimeSourcePC;
  info->extraFields.Clear();
  return true;
}

bool RegisterGenericFilter()
{
  return CFilterFactory::GetInstance().Register(
      CGenericFilter::ClassName, {kPixelFormatGrayscaleUInt16, kPixelFormatRgb24, kPixelFormatYuy2, kPixelFormatUInt8},
      &CreateFilterOf<CGenericFilter>, &DestroyFilterOf<CGenericFilter>);
}

} // namespace qor::reduce
