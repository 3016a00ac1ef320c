// The compositor under hostile settings and reduce objects: frame size and
// element type, scale and fusion modes, blend and gain, picture-in-picture
// window, flag bytes, isotherm masks, bad-pixel maps, visible frames and
// embedded pictures of any type, size and stride, fusion placement,
// calibration and alignment transforms all come from the input. The
// composed size must stay within the compositor's bounds, a picture of that
// size must compose without touching the bytes around it, composing again
// must give the same picture, and a view of another size must be refused.
// The segmentation marking runs over the same frame.

#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFusionCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "fuzz/FuzzCheck.h"
#include "qorir/document/ImageCompositor.h"
#include "qorir/document/MarkOutOfRange.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using qor::fuzz::Check;
using namespace qor;
using namespace qor::ir;

namespace {

// Hands the compositor a scale mode, an index image and a scale table straight from public fields
// that the entry point sets. The table stays value-initialised, as nothing below fills it.
class CRender : public IRenderResult
{
public:
  int32_t mode = 0;
  std::vector<uint8_t> indexes;
  TScaleTable table{};
  int32_t GetScaleMode() const override { return mode; }
  const std::vector<uint8_t>& GetIndexImage() const override { return indexes; }
  const TScaleTable& GetCurrentScaleTable() const override { return table; }
};

// Takes one input byte per output byte and XORs it with the low 8 bits of i * 29, so even a run of
// equal input bytes gives a varied pattern: zeros become 0, 29, 58 and, at i = 9, 261 - 256 = 5. A
// size of 0 touches neither the pointer nor the input.
void Fill(void* data, std::size_t size, fuzz::CInputReader& in)
{
  auto* bytes = static_cast<uint8_t*>(data);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = uint8_t(in.Take<uint8_t>() ^ (i * 29));
}

// The entry point picks with a literal % 5, so that number must change along with this list.
const EElementType kFrameTypes[] = {EElementType::UInt16, EElementType::Flt32, EElementType::UInt8,
                                    EElementType::RGB24, EElementType::RGB48};
// Shared by the embedded picture and the visible frame, both of which pick with % 4.
const EElementType kVisibleTypes[] = {EElementType::UInt8, EElementType::RGB24, EElementType::Int16,
                                      EElementType::Flt32};

} // namespace

// The order of the Take calls is the input format: adding, removing or moving one changes the
// meaning of every byte after it, and so of any saved input. Frame, render result and isotherms
// come first, then the reduce objects, then the compositor's settings, and only then the checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  fuzz::CInputReader in(data, size);
  // Sides run from 1 to 32, never 0: a byte of 255 gives 1 + 31 = 32.
  const uint16_t width = uint16_t(1 + in.Take<uint8_t>() % 32);
  const uint16_t height = uint16_t(1 + in.Take<uint8_t>() % 32);
  const EElementType frameType = kFrameTypes[in.Take<uint8_t>() % 5];
  SFrameBuffers frames;
  if (!frames.Resize(width, height, frameType, 0))
    return 0;
  frames.elementType = frameType;
  frames.frameToConvert = frames.rawFrame;
  Fill(frames.rawFrame.data, frames.rawFrame.byteSize, in);
  Fill(frames.pixelFlags.data, frames.pixelFlags.byteSize, in);
  frames.unit = EUnit(in.Take<uint8_t>() % 13);
  frames.tempType = ETempType(in.Take<uint8_t>() % 5);

  // Value image: the converter output (Flt32) or the raw frame.
  frames.valueImage = (in.Take<uint8_t>() & 1) ? frames.converterOutputFrame : frames.rawFrame;
  // Filled whichever image was chosen above, so the choice does not shift the input bytes that
  // follow.
  Fill(frames.converterOutputFrame.data, frames.converterOutputFrame.byteSize, in);

  CRender render;
  render.mode = in.Take<uint8_t>() % 11;
  // One value in four leaves the index image one element short of the frame, e.g. 15 for 4 x 4,
  // and empty for 1 x 1.
  render.indexes.resize(std::size_t(width) * height - (in.Take<uint8_t>() % 4 == 0 ? 1 : 0));
  Fill(render.indexes.data(), render.indexes.size(), in);

  reduce::CRoiList rois;
  rois.SetImageSize(width, height);
  const int isotherms = in.Take<uint8_t>() % 3;
  for (int i = 0; i < isotherms; ++i) {
    auto roi = std::make_shared<reduce::SRoi>();
    roi->type = reduce::ERoiType::Isotherm;
    roi->color = in.Take<uint32_t>();
    rois.AddRoi(roi);
    const bool other = in.Take<uint8_t>() % 4 == 0;
    // One value in four makes the mask a column wider than the frame, so its size cannot be taken
    // from the frame's.
    roi->ResizeMask(width + (other ? 1 : 0), height);
    // The fill goes by stride, not width, so any padding at the row ends gets input bytes too.
    if (roi->HasMask())
      Fill(roi->mask.get(), std::size_t(roi->maskStride) * roi->maskHeight, in);
  }

  auto& set = frames.reduceObjects;
  // One bit per optional object; 34, for example, is 32 + 2 and adds the embedded picture and the
  // fusion object. Bit 0 only sets a flag in the source information, which is added every time.
  const uint8_t objects = in.Take<uint8_t>();
  auto info = std::make_shared<reduce::CSourceInfoReduceObject>();
  info->hasVisualImage = objects & 1;
  for (auto& preset : info->presets)
    preset.enabled = in.Take<uint8_t>() & 1;
  set.Add(info);
  if (objects & 2) {
    auto fusion = std::make_shared<reduce::CFusionReduceObject>();
    fusion->SetScale(in.Take<float>());
    fusion->SetOffsetX(in.Take<int16_t>());
    fusion->SetOffsetY(in.Take<int16_t>());
    set.Add(fusion);
  }
  if (objects & 4) {
    // The entries decide the transform in force (for the object distance
    // below), as they do for a record read from a recording.
    auto alignment = std::make_shared<reduce::CImageAlignmentReduceObject>();
    alignment->valid = in.Take<uint8_t>() & 1;
    alignment->numPoints = 3 + in.Take<uint8_t>() % 2;
    alignment->numDistances = 1 + in.Take<uint8_t>() % 2;
    for (CRect* window : {&alignment->irWindow, &alignment->visWindow}) {
      const int32_t w = 1 + in.Take<uint8_t>();
      window->right = w;
      window->bottom = 1 + in.Take<uint8_t>();
    }
    // All entries are filled, including those beyond numDistances. Each number is either a raw
    // double or a tame one: distances of 0 to 63.75 in quarters, coefficients of -8 to 7.9375 in
    // sixteenths.
    for (auto& entry : alignment->distances) {
      entry.scale = in.Take<int8_t>();
      entry.distance = (in.Take<uint8_t>() & 1) ? in.Take<double>() : double(in.Take<uint8_t>()) / 4.0;
      for (double& v : entry.transform)
        v = (in.Take<uint8_t>() & 1) ? in.Take<double>() : double(in.Take<int8_t>()) / 16.0;
    }
    set.Add(alignment);
    if (in.Take<uint8_t>() & 1)
      set.GetObjectParameters(true)->distance = in.Take<float>();
  }
  if (objects & 8) {
    auto calibration = std::make_shared<reduce::CBrenorFusionCalReduceObject>();
    calibration->distanceOffset = in.Take<float>();
    calibration->parallaxX = in.Take<float>();
    calibration->parallaxY = in.Take<float>();
    calibration->offsetX = in.Take<float>();
    calibration->offsetY = in.Take<float>();
    calibration->scaleFactor = in.Take<float>();
    calibration->scaleDistance = in.Take<float>();
    set.Add(calibration);
  }
  if (objects & 16) {
    auto camera = std::make_shared<reduce::CBrenorCameraInfoReduceObject>();
    const float distance = in.Take<float>();
    // Copied bytewise because the block is raw storage and the offset need not be aligned for a
    // float.
    std::memcpy(camera->cameraBlock.data() + reduce::CBrenorCameraInfoReduceObject::CameraDistanceOffset, &distance,
                sizeof distance);
    set.Add(camera);
  }
  if (objects & 32) {
    auto picture = std::make_shared<reduce::CVisualPixelDataReduceObject>();
    const uint16_t pw = in.Take<uint8_t>() % 80, ph = in.Take<uint8_t>() % 80;
    const EElementType type = kVisibleTypes[in.Take<uint8_t>() % 4];
    // Four bytes per pixel is enough for the widest of the visible types, Flt32. Either side may
    // be 0, which leaves the buffer empty.
    std::vector<uint8_t> pixels(std::size_t(pw) * ph * 4);
    Fill(pixels.data(), pixels.size(), in);
    picture->SetImage(type, pw, ph, pixels.data());
    set.Add(picture);
  }
  if (objects & 64) {
    auto correction = std::make_shared<reduce::CCorrectionReduceObject>();
    correction->preset = int8_t(in.Take<uint8_t>() % 8);
    correction->width = width + (in.Take<uint8_t>() % 4 == 0 ? 1 : 0);
    correction->height = height;
    // The map follows the correction's own width, so a record one column wider than the frame is
    // still consistent in itself.
    correction->badPixelMap.resize(std::size_t(correction->width) * height);
    Fill(correction->badPixelMap.data(), correction->badPixelMap.size(), in);
    set.Add(correction);
  }
  if (objects & 128) {
    // The visible frame of the frame block: any type, size and stride.
    const EElementType type = kVisibleTypes[in.Take<uint8_t>() % 4];
    const uint64_t vw = in.Take<uint8_t>() % 100, vh = in.Take<uint8_t>() % 100;
    const uint64_t rowBytes = vw * uint64_t(GetElementSize(type));
    const uint64_t spare = in.Take<uint8_t>() % 3; // one short, exact or one spare
    // For 10 RGB24 pixels, rowBytes is 30 and the stride 29, 30 or 31. The condition keeps the
    // unsigned subtraction from wrapping when both terms are 0.
    const uint64_t stride = rowBytes + spare >= 1 ? rowBytes + spare - 1 : 0;
    // The 8 extra bytes keep the allocation non-empty for an empty frame and hold the last row's
    // final byte when the stride is one short. The view's own size leaves them out.
    const uint64_t bytes = stride * vh + 8;
    frames.visibleImage = TypedImageView{type, std::malloc(bytes), vw, vh, in.Take<uint8_t>() % 2u,
                                         stride, stride * vh};
    if (frames.visibleImage.data != nullptr)
      Fill(frames.visibleImage.data, bytes, in);
    frames.visibleFrameIndex = in.Take<uint8_t>() % 2;
  }

  // The compositor gets pointers to these locals; they are declared before it and so outlive it.
  CImageCompositor compositor(&frames, &rois, &render);
  reduce::SRenderColors colors;
  // Overwrites the object representation, which is valid only while SRenderColors stays trivially
  // copyable.
  Fill(&colors, sizeof colors, in);
  compositor.SetRenderColors(colors);
  // Modes run from -1 to 6.
  compositor.SetFusionMode(int32_t(in.Take<uint8_t>() % 8) - 1);
  compositor.SetBlend(in.Take<uint8_t>() & 1 ? in.Take<double>() : in.Take<uint8_t>() / 255.0);
  compositor.SetHcfAlpha(in.Take<uint8_t>() & 1 ? in.Take<double>() : in.Take<uint8_t>() / 16.0);
  compositor.SetShowBadPixels(in.Take<uint8_t>() & 1);
  compositor.SetShowSaturationColors(in.Take<uint8_t>() & 1);
  if (in.Take<uint8_t>() & 1) {
    // Separate declarators fix the order of the four reads; as constructor arguments in
    // parentheses they could be evaluated in any order.
    const int32_t l = in.Take<int32_t>(), t = in.Take<int32_t>(), r = in.Take<int32_t>(), b = in.Take<int32_t>();
    compositor.SetPipWindow(CRect(l, t, r, b));
  }
  compositor.GetFusionRanges().SetRange(in.Take<uint8_t>() % 8, in.Take<double>(), in.Take<double>(), false);

  const CSize composed = compositor.GetComposedSize();
  // The signs are checked first because the casts to uint64_t below would turn a negative side
  // into a huge one.
  Check(composed.cx >= 0 && composed.cy >= 0 && composed.cx <= CImageCompositor::kMaxComposedSide &&
        composed.cy <= CImageCompositor::kMaxComposedSide);
  Check(uint64_t(composed.cx) * uint64_t(composed.cy) <= CImageCompositor::kMaxComposedPixels);

  // The picture inside a buffer with guard bytes after every row and at the end.
  const uint64_t stride = uint64_t(composed.cx) * 3 + 5;
  // With a width of 10 the stride is 35: 30 picture bytes, then 5 guard bytes.
  std::vector<uint8_t> buffer(stride * uint64_t(composed.cy) + 16, 0xA5);
  const TypedImageView view{EElementType::RGB24, buffer.data(), uint64_t(composed.cx), uint64_t(composed.cy), 1,
                            stride, stride * uint64_t(composed.cy)};
  const bool composedOnce = compositor.Compose(view);
  // The guards are checked even when Compose returned false, so a refusal may not write there
  // either.
  for (uint64_t y = 0; y < uint64_t(composed.cy); ++y)
    for (uint64_t k = uint64_t(composed.cx) * 3; k < stride; ++k)
      Check(buffer[y * stride + k] == 0xA5);
  for (std::size_t k = stride * uint64_t(composed.cy); k < buffer.size(); ++k)
    Check(buffer[k] == 0xA5);
  if (composedOnce) {
    const std::vector<uint8_t> first = buffer;
    // The same compositor runs again over its own output, so neither state it keeps nor old buffer
    // contents may alter the result.
    Check(compositor.Compose(view));
    Check(buffer == first);
  }

  std::vector<uint8_t> narrow(buffer.size(), 0x5A);
  TypedImageView narrowView = view;
  narrowView.data = narrow.data();
  // One pixel too wide for the composed size, yet its row still fits the stride: 3 more bytes out
  // of the 5 spare.
  narrowView.width = uint64_t(composed.cx) + 1;
  Check(!compositor.Compose(narrowView));

  // Comes after the last Compose, so nothing it does to the flags can disturb the comparison
  // above.
  MarkOutOfRange(frames.pixelFlags, frames.valueImage, in.Take<double>(), in.Take<double>());
  return 0;
}
