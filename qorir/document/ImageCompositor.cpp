/*
 * Paints the document's RGB24 picture from the frame block, the render result and the regions.
 * Compose checks the caller's buffer against GetComposedSize; ComposeBase turns index, grey or
 * colour pixels into RGB and lays bad pixels, isotherms and flag colours over them. Without fusion
 * this goes straight into the buffer; with fusion the infrared picture, where the mode needs it,
 * lands in m_infraredColor and ComposeFusion mixes it with what PrepareVisible crops, resizes or
 * warps. The prepared picture and its detail image are kept between calls behind m_visibleValid
 * and m_detailValid, which SetSources clears.
 */
#include "qorir/document/ImageCompositor.h"

#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFusionCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/ImageAlignmentReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VisualPixelDataReduceObject.h"
#include "core/render/FrameBuffers.h"
#include "core/pixels/ParallelChoice.h"
#include "core/render/FrameRenderer.h"
#include "core/roi/RoiList.h"
#include "qorir/document/PaletteRows.h"
#include "qorir/document/Resample.h"


#include <algorithm>
#include <cmath>
#include <cstring>

namespace qor::ir {

int32_t CRendererResult::GetScaleMode() const
{
  return m_renderer->GetScaleMode();
}

// Hands out the renderer's own image by reference. ComposeBase keeps a raw pointer to its bytes
// for a whole paint, so the renderer must not resize it meanwhile.
const std::vector<uint8_t>& CRendererResult::GetIndexImage() const
{
  return m_renderer->GetIndexImage();
}

const TScaleTable& CRendererResult::GetCurrentScaleTable() const
{
  return m_renderer->GetCurrentScaleTable();
}

namespace {

using reduce::SRgb;

using reduce::kSlotClipOverflow;
using reduce::kSlotClipUnderflow;
using reduce::kSlotClipWarning;
using reduce::kSlotSegmentationAbove;
using reduce::kSlotSegmentationBelow;

// Rows per band, so that a band holds about 16384 pixels: a width of 640 gives 25 rows, a width
// above 16384 gives single rows. Width 0 counts as 1 to keep the division valid.
std::size_t RowGrain(uint64_t width)
{
  return std::size_t(std::max<uint64_t>(1, 16384 / std::max<uint64_t>(width, 1)));
}

// The measures of the compositor's row passes, one a pass.
CParallelChoice gBoxSumsRows;
CParallelChoice gBoxAverageRows;
// Used by both painting paths of ComposeBase, the flags-only palette path and the general one.
CParallelChoice gPaintRows;
CParallelChoice gFallbackRows;
CParallelChoice gChooseRows;
CParallelChoice gBlendRows;
CParallelChoice gDetailGreyRows;
CParallelChoice gDetailRows;

// Runs body(y) for every row: in bands over the oneTBB pool, or all on this
// thread where that is faster (each pass of the compositor keeps its own
// measure, `choice`).
template <class F>
void ForEachRow(CParallelChoice& choice, int32_t height, uint64_t width, F&& body)
{
  // A negative height would become a huge row count in the unsigned casts below.
  if (height <= 0)
    return;
  // Bands may run at the same time, so a body may read shared data but must write nothing outside
  // its own row.
  choice.Run(
      uint64_t(height), uint64_t(height) * width,
      [&](uint64_t first, uint64_t last) {
        for (int32_t y = int32_t(first); y < int32_t(last); ++y)
          body(y);
      },
      RowGrain(width));
}

// The document's image alignment when it can be used, its transform in
// force brought to the object distance of the document's object parameters
// by the alignment's own UpdateTransformForDistance (the code the alignment
// wizard applies with; it caches, so an unchanged distance costs nothing).
// Null for no record, one that is not valid or not sound (records come from
// recordings and settings), or a scale in force other than 1 or 2. Without
// object parameters the distance in force stays (or entry 0's, when none
// was computed yet); a distance the record cannot take leaves the
// transform in force as it was.
std::shared_ptr<reduce::CImageAlignmentReduceObject> AlignmentInForce(reduce::CReduceObjectSet& set)
{
  auto alignment = set.GetImageAlignment(-1, false);
  // Soundness is settled before distances[0] is read and before the transform is updated.
  if (!alignment || !alignment->valid || !alignment->IsSound())
    return nullptr;
  double distance = alignment->currentDistance;
  if (const auto parameters = set.GetObjectParameters(false))
    distance = parameters->distance;
  else if (!(distance > 0.0) || !std::isfinite(distance))
    distance = alignment->distances[0].distance;
  alignment->UpdateTransformForDistance(distance);
  // Tested after the update, because the transform in force may have just been replaced.
  // GetComposedSize multiplies the frame sides by this scale.
  if (alignment->currentScale != 1 && alignment->currentScale != 2)
    return nullptr;
  return alignment;
}

// The warp of the visible frame onto the composed picture under an
// alignment: the transform in force with its scale folded in (diag(s, s, 1)
// x H, or every affine value times s).
void AlignmentWarp(const reduce::CImageAlignmentReduceObject& alignment, double (&m)[9])
{
  // Just the first six values, the x and y rows, take the scale: with s = 2 an x row of (1, 0, 10)
  // becomes (2, 0, 20). Scaling the third row, the divisor, as well would cancel the effect.
  const int32_t s = alignment.currentScale;
  std::copy(std::begin(alignment.currentTransform), std::end(alignment.currentTransform), m);
  for (int k = 0; k < 6; ++k)
    m[k] *= s;
  // Without four points the warp is affine, so the last row is set to 0, 0, 1 whatever the record
  // holds there.
  if (alignment.numPoints != 4)
    m[6] = 0.0, m[7] = 0.0, m[8] = 1.0;
}

// A range test, valid only while the direct colour modes stay side by side in EScaleMode;
// IsFusionMode relies on the order of its enumeration in the same way.
bool IsDirectColorMode(int32_t scaleMode)
{
  return scaleMode >= int32_t(EScaleMode::Red) && scaleMode <= int32_t(EScaleMode::RGB);
}

bool IsFusionMode(int32_t mode)
{
  return mode >= int32_t(EQuvoFusionMode::Blending) && mode <= int32_t(EQuvoFusionMode::Visible);
}

// A view of at least width x height elements of the type with its stride.
bool HoldsFrame(const TypedImageView& view, EElementType type, uint64_t width, uint64_t height)
{
  // The sides must match exactly; only the stride and the byte size may be larger than needed.
  if (view.type != type || view.data == nullptr || view.width != width || view.height != height || width == 0 ||
      height == 0 || view.planes == 0)
    return false;
  const uint64_t rowBytes = width * uint64_t(GetElementSize(type));
  if (view.stride < rowBytes)
    return false;
  // A byte size of 0 means it is not known and is accepted. The last row needs no padding: 640 x
  // 480 RGB24 with a stride of 2048 needs 479 x 2048 + 1920 = 982912 bytes.
  return view.byteSize == 0 || view.byteSize >= (height - 1) * view.stride + rowBytes;
}

bool HasPicture(const TypedImageView& view)
{
  return view.width != 0 && view.height != 0 && view.planes != 0;
}

// Nearest integer, ties to even, for |v| below 2^51 (the default rounding
// mode of the additions does the work).
inline double RoundHalfEven(double v)
{
  constexpr double kMagic = 6755399441055744.0; // 1.5 x 2^52
  // Near 1.5 x 2^52 neighbouring doubles are 1 apart, so the sum has no room for a fraction: 2.5
  // gives 2 and 3.5 gives 4. Compiler options that reorder floating-point arithmetic would cancel
  // the two steps.
  const double shifted = v + kMagic;
  return shifted - kMagic;
}

uint8_t ClampByte(double v)
{
  // NaN goes to 0.
  if (!(v > 0.0))
    return 0;
  if (v >= 255.0)
    return 255;
  // Truncates, so 254.9 gives 254; a caller that wants rounding must round first, as the colour
  // branch of Blending does.
  return uint8_t(v);
}

// trunc(v) limited to lo..hi, NaN to lo.
int32_t TruncClamp(double v, int32_t lo, int32_t hi)
{
  // Both limits are applied before the cast, since converting a double outside the int32_t range
  // is undefined.
  if (!(v > double(lo)))
    return lo;
  if (v >= double(hi))
    return hi;
  return int32_t(v);
}

// The placement of a crop of cropW x cropH (each 0..size) inside a picture,
// shifted from the centre by the offsets; cut to what lies inside.
CRect PlaceCrop(int64_t width, int64_t height, int64_t cropW, int64_t cropH, double offsetX, double offsetY)
{
  cropW = std::clamp<int64_t>(cropW, 0, width);
  cropH = std::clamp<int64_t>(cropH, 0, height);
  // A crop pushed over an edge is cut, not moved back. In a 1280 x 960 picture a 640 x 480 crop
  // with offset 100 spans 420 to 1060 across; with offset 800 it starts at 1120 and keeps only 160
  // columns. A large enough offset leaves an empty crop, which PrepareVisible paints black.
  const int64_t left = std::clamp<int64_t>(int64_t(std::clamp(offsetX, -1e9, 1e9)) + (width - cropW) / 2, 0, width);
  const int64_t top = std::clamp<int64_t>(int64_t(std::clamp(offsetY, -1e9, 1e9)) + (height - cropH) / 2, 0, height);
  const int64_t right = std::min(left + cropW, width);
  const int64_t bottom = std::min(top + cropH, height);
  return CRect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
}

// Crop size from a scale: trunc(size / scale), or the whole side for a
// scale that is not a positive finite number.
int64_t CropSide(uint64_t size, double scale)
{
  if (!(scale > 0.0) || !std::isfinite(scale))
    return int64_t(size);
  // Scale 2 on a side of 1280 gives 640. Scale 0.5 would give 2560 and is held to 1280. The
  // comparison is made on doubles, so a tiny scale cannot overflow the integer cast.
  const double side = double(size) / scale;
  return side >= double(size) ? int64_t(size) : int64_t(side);
}

void FillBlack(const TypedImageView& view)
{
  // Clears the pixels row by row and leaves the bytes between the end of a row and the next stride
  // alone.
  const uint64_t rowBytes = view.width * uint64_t(GetElementSize(view.type));
  for (uint64_t y = 0; y < view.height; ++y)
    std::memset(static_cast<uint8_t*>(view.data) + y * view.stride, 0, rowBytes);
}

// The 5 x 5 window average of every pixel (sum / 25, truncated), edges
// repeated. Integer sums, so a flat picture stays flat exactly.
void BoxAverage5x5(const int16_t* source, int16_t* destination, uint32_t width, uint32_t height)
{
  // Works in two passes, sums of five rows per column first, then five of those sums side by side,
  // so a pixel costs ten additions instead of 25. Both images must be packed, with a stride equal
  // to the width. The largest possible total, 25 x 32768 in magnitude, fits easily in int32_t.
  std::vector<int32_t> columns(std::size_t(width) * height);
  auto clampIndex = [](int64_t i, uint32_t n) { return uint32_t(std::clamp<int64_t>(i, 0, int64_t(n) - 1)); };
  ForEachRow(gBoxSumsRows, int32_t(height), width, [&](int32_t y) {
    int32_t* sums = columns.data() + uint64_t(y) * width;
    for (uint32_t x = 0; x < width; ++x)
      sums[x] = 0;
    // At the top edge row 0 sums rows 0, 0, 0, 1 and 2, so there are always five terms and the
    // divisor stays 25.
    for (int32_t k = -2; k <= 2; ++k) {
      const int16_t* row = source + uint64_t(clampIndex(int64_t(y) + k, height)) * width;
      for (uint32_t x = 0; x < width; ++x)
        sums[x] += row[x];
    }
  });
  // Must start after the first pass has finished. A flat picture of 100 has column sums of 500, a
  // total of 2500 and an average of exactly 100.
  ForEachRow(gBoxAverageRows, int32_t(height), width, [&](int32_t y) {
    const int32_t* sums = columns.data() + uint64_t(y) * width;
    int16_t* out = destination + uint64_t(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      int32_t total = 0;
      for (int32_t k = -2; k <= 2; ++k)
        total += sums[clampIndex(int64_t(x) + k, width)];
      out[x] = int16_t(total / 25);
    }
  });
}

} // namespace

// Makes the image hold the given type and size. A refused size leaves the old picture and view as
// they were.
bool CImageCompositor::SOwnedImage::Ensure(EElementType type, int32_t width, int32_t height)
{
  if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > kMaxComposedPixels)
    return false;
  const uint64_t stride = uint64_t(width) * uint64_t(GetElementSize(type));
  const uint64_t size = stride * uint64_t(height);
  // On reuse the old pixels stay, which the caches of PrepareVisible depend on; a caller that
  // wants a new picture must overwrite all of it.
  if (view.type == type && view.width == uint64_t(width) && view.height == uint64_t(height) && view.data != nullptr)
    return true;
  // The assignment can move the storage, so the view is rebuilt right after it. Because the view
  // points into `bytes`, copying the struct would leave the copy's view on the original's pixels.
  bytes.assign(size, 0);
  view = TypedImageView{type, bytes.data(), uint64_t(width), uint64_t(height), 1, stride, size};
  return true;
}

// The pointers are kept as given and may be null: without a frame block Compose answers false,
// without regions there are no isotherms, and without a render result ComposeBase has no index
// image to paint from.
CImageCompositor::CImageCompositor(SFrameBuffers* frames, const reduce::CRoiList* rois, const IRenderResult* render)
    : m_frames(frames), m_rois(rois), m_render(render)
{
  // Until a palette is loaded: the grey ramp and the special colours of a
  // palette that names none.
  for (uint32_t i = 0; i < m_renderColors.table.size(); ++i)
    m_renderColors.table[i] = reduce::SRgb{uint8_t(i), uint8_t(i), uint8_t(i)};
  std::copy(std::begin(reduce::CPalette::kSlotDefaults), std::end(reduce::CPalette::kSlotDefaults),
            m_renderColors.slots.begin());
}

void CImageCompositor::SetSources(SFrameBuffers* frames, const reduce::CRoiList* rois, const IRenderResult* render)
{
  m_frames = frames;
  m_rois = rois;
  m_render = render;
  // A new frame block can carry the same visible frame index as the old one, so the index
  // comparison alone could take the old picture for the new one.
  m_visibleValid = false;
  m_detailValid = false;
}

void CImageCompositor::SetRenderColors(const reduce::SRenderColors& colors)
{
  m_renderColors = colors;
}

// The infrared share of the Blending mode: 0 shows the visible picture, 1 the infrared one. NaN is
// ignored and the earlier value stays.
void CImageCompositor::SetBlend(double blend)
{
  if (!std::isnan(blend))
    m_blend = std::clamp(blend, 0.0, 1.0);
}

// The window is given in infrared frame pixels; ComposeFusion scales it to the composed size.
// Until the first call a centred window of half the frame's sides is used.
void CImageCompositor::SetPipWindow(const CRect& window)
{
  m_pipWindow = window;
  m_pipWindowSet = true;
}

// True when the picture takes the frame's own size and is not fused: no fusion mode, or a colour
// frame shown in a direct colour mode. Reads m_frames without a test, so callers must check it
// first.
bool CImageCompositor::ComposedFromFrame() const
{
  if (!IsFusionMode(m_fusionMode))
    return true;
  const EElementType raw = m_frames->elementType;
  const bool colourFrame = raw == EElementType::RGB24 || raw == EElementType::RGB48;
  return colourFrame && m_render != nullptr && IsDirectColorMode(m_render->GetScaleMode());
}

// The embedded picture and a calibrated visible stream give half their sides, so a 1280 x 960
// picture over a 320 x 240 frame composes at 640 x 480. An alignment gives the frame times its
// scale, and a plain visible stream its full size. Whatever cannot be used falls back to the frame
// size.
CSize CImageCompositor::GetComposedSize() const
{
  if (m_frames == nullptr)
    return {};
  const CSize frame(m_frames->width, m_frames->height);
  if (ComposedFromFrame())
    return frame;

  reduce::CReduceObjectSet& set = m_frames->reduceObjects;
  const auto picture = set.GetVisualPixelData(-1, false);
  const auto calibration = set.GetBrenorFusionCal(-1, false);
  // Brings the alignment's transform in force to the object distance (the
  // record is the document's, shared with the worker's bodies).
  const auto alignment = AlignmentInForce(set);
  const TypedImageView& visible = m_frames->visibleImage;

  int64_t cw = 0, ch = 0;
  // The embedded picture counts only without an alignment. PrepareVisible makes the same choice,
  // and the two must agree, or the size would belong to a different picture than the one prepared.
  if (picture && !alignment) {
    if (!IsUsablePicture(picture->image))
      return frame;
    cw = int64_t(picture->image.width / 2);
    ch = int64_t(picture->image.height / 2);
  } else if (IsUsablePicture(visible)) {
    if (calibration) {
      cw = int64_t(visible.width / 2);
      ch = int64_t(visible.height / 2);
    } else if (alignment) {
      // The infrared frame enlarged by the alignment's scale (1 or 2), no
      // comparison.
      const int32_t s = alignment->currentScale;
      cw = int64_t(frame.cx) * s;
      ch = int64_t(frame.cy) * s;
      if (cw > kMaxComposedSide || ch > kMaxComposedSide || uint64_t(cw) * uint64_t(ch) > kMaxComposedPixels)
        return frame;
      return CSize(int32_t(cw), int32_t(ch));
    } else {
      cw = int64_t(visible.width);
      ch = int64_t(visible.height);
    }
  } else {
    return frame;
  }
  // Only the widths are compared: a frame 1024 wide over a 1280 wide calibrated picture, which
  // would give 640, keeps the frame size.
  if (frame.cx > cw)
    return frame;
  if (cw <= 0 || ch <= 0 || cw > kMaxComposedSide || ch > kMaxComposedSide ||
      uint64_t(cw) * uint64_t(ch) > kMaxComposedPixels)
    return frame;
  return CSize(int32_t(cw), int32_t(ch));
}

// The buffer must have the size GetComposedSize gives at this moment, which can change with the
// visible image, the mode or the object distance. On a mismatch nothing is painted.
bool CImageCompositor::Compose(const TypedImageView& view)
{
  if (m_frames == nullptr || m_frames->width == 0 || m_frames->height == 0)
    return false;
  const CSize composed = GetComposedSize();
  if (!HoldsFrame(view, EElementType::RGB24, uint64_t(composed.cx), uint64_t(composed.cy)))
    return false;

  const auto sourceInfo = m_frames->reduceObjects.FindTyped<reduce::CSourceInfoReduceObject>(0, -1);
  const bool hasVisible = sourceInfo && sourceInfo->hasVisualImage;
  const bool fusing = hasVisible && IsFusionMode(m_fusionMode) && !ComposedFromFrame();

  if (!fusing) {
    // A picture composed larger than the frame without a visible image to
    // fill it: black outside the frame.
    return ComposeBase(view, view.width != m_frames->width || view.height != m_frames->height);
  }
  // Visible mode shows no infrared pixel, so the infrared paint is skipped. In the other modes it
  // is made at frame size, and ComposeFusion scales it.
  if (m_fusionMode != int32_t(EQuvoFusionMode::Visible)) {
    if (!m_infraredColor.Ensure(EElementType::RGB24, m_frames->width, m_frames->height) ||
        !ComposeBase(m_infraredColor.view, false))
      return false;
  }
  // Has no result to pass on: when the fusion cannot be done it paints a substitute, so the buffer
  // is filled either way.
  ComposeFusion(view);
  return true;
}

// Answers false as soon as an isotherm region exists, with or without a mask, and when Compose
// would fuse. The last test repeats the `fusing` condition of Compose, so the two must change
// together.
bool CImageCompositor::ComposesFromRenderAlone() const
{
  if (m_frames == nullptr)
    return false;
  if (m_rois != nullptr) {
    for (const reduce::SRoiPtr& roi : m_rois->rois)
      if (roi && roi->type == reduce::ERoiType::Isotherm)
        return false;
  }
  const auto sourceInfo = m_frames->reduceObjects.FindTyped<reduce::CSourceInfoReduceObject>(0, -1);
  const bool hasVisible = sourceInfo && sourceInfo->hasVisualImage;
  return !(hasVisible && IsFusionMode(m_fusionMode) && !ComposedFromFrame());
}

// Chooses the colour source, collects the overlays and then paints row by row. Each test that can
// fail comes before the first write, so an answer of false leaves the target untouched.
bool CImageCompositor::ComposeBase(const TypedImageView& target, bool blackOutside)
{
  const uint32_t width = m_frames->width, height = m_frames->height;
  // The target may be smaller than the frame when the picture is composed
  // at another size without fusion: only what fits is painted.
  const uint32_t cols = uint32_t(std::min<uint64_t>(width, target.width));
  const uint32_t rows = uint32_t(std::min<uint64_t>(height, target.height));
  const int32_t scaleMode = m_render != nullptr ? m_render->GetScaleMode() : int32_t(EScaleMode::PE);
  const EElementType raw = m_frames->elementType;

  // The base colour source, chosen once.
  enum class EBase { Palette, Rgb24, Rgb48, Grey } base = EBase::Palette;
  const uint8_t* source = nullptr;
  uint64_t sourceStride = 0;
  const TypedImageView& rawFrame = m_frames->rawFrame;
  if (IsDirectColorMode(scaleMode) && (raw == EElementType::RGB24 || raw == EElementType::RGB48)) {
    if (!HoldsFrame(rawFrame, raw, width, height))
      return false;
    base = raw == EElementType::RGB24 ? EBase::Rgb24 : EBase::Rgb48;
  } else if (raw == EElementType::UInt8 && scaleMode == int32_t(EScaleMode::None)) {
    // An 8-bit frame without scaling is shown as it is, from frameToConvert when that has the
    // frame's size, otherwise from the raw frame.
    const TypedImageView& grey =
        HoldsFrame(m_frames->frameToConvert, raw, width, height) ? m_frames->frameToConvert : rawFrame;
    if (!HoldsFrame(grey, raw, width, height))
      return false;
    base = EBase::Grey;
    source = static_cast<const uint8_t*>(grey.data);
    sourceStride = grey.stride;
  } else {
    // The index image is packed, one byte per pixel, so its stride is the frame width; a larger
    // image is accepted and its tail ignored.
    if (m_render == nullptr || m_render->GetIndexImage().size() < uint64_t(width) * height)
      return false;
    source = m_render->GetIndexImage().data();
    sourceStride = width;
  }
  if (base == EBase::Rgb24 || base == EBase::Rgb48) {
    source = static_cast<const uint8_t*>(rawFrame.data);
    sourceStride = rawFrame.stride;
  }

  // Overlays: bad-pixel maps, isotherm masks, flag bytes.
  std::vector<const uint8_t*> badMaps;
  const auto sourceInfo = m_frames->reduceObjects.FindTyped<reduce::CSourceInfoReduceObject>(0, -1);
  if (m_showBadPixels && sourceInfo) {
    for (int preset = 0; preset < int(reduce::CSourceInfoReduceObject::PresetCount); ++preset) {
      if (!sourceInfo->presets[std::size_t(preset)].enabled)
        continue;
      const auto correction = m_frames->reduceObjects.FindTyped<reduce::CCorrectionReduceObject>(0, preset);
      // The maps are indexed by frame row times width plus column, so one of another size would be
      // read at the wrong place or past its end.
      if (!correction || correction->width != width || correction->height != height ||
          correction->badPixelMap.size() != uint64_t(width) * height)
        continue;
      const uint8_t* map = correction->badPixelMap.data();
      // Presets that yield the same map need it listed only once, which saves a test per pixel.
      // The raw pointer is used after `correction` has gone out of scope, so the record must stay
      // unchanged until the paint ends.
      if (std::find(badMaps.begin(), badMaps.end(), map) == badMaps.end())
        badMaps.push_back(map);
    }
  }
  struct SIsotherm
  {
    const uint8_t* mask;
    uint32_t stride;
    SRgb color;
  };
  std::vector<SIsotherm> isotherms;
  if (m_rois != nullptr) {
    for (const reduce::SRoiPtr& roi : m_rois->rois) {
      if (!roi || roi->type != reduce::ERoiType::Isotherm || !roi->HasMask())
        continue;
      // The mask must have the frame's size, while its rows may be padded; its own stride is used
      // for reading.
      if (roi->maskWidth != width || roi->maskHeight != height || roi->maskStride < width)
        continue;
      isotherms.push_back({roi->mask.get(), roi->maskStride, reduce::UnpackColor(roi->color)});
    }
  }
  const uint8_t* flags = nullptr;
  // Flag rows are found at y x width, so a padded flag image is not used.
  if (HoldsFrame(m_frames->pixelFlags, EElementType::UInt8, width, height) && m_frames->pixelFlags.stride == width)
    flags = static_cast<const uint8_t*>(m_frames->pixelFlags.data);
  const bool overlays = !badMaps.empty() || !isotherms.empty() || flags != nullptr;
  if (blackOutside)
    FillBlack(target);

  // Bad pixels are shown in the last palette entry.
  const SRgb badColor = m_renderColors.table[255];
  const auto& slots = m_renderColors.slots;
  const bool saturation = m_showSaturationColors;
  auto* out = static_cast<uint8_t*>(target.data);

  // Palette indexes under flag bytes alone, the common case: a pixel's
  // colour depends on its index and on which of the twelve flag outcomes
  // (saturation none/overflow/underflow/warning, segmentation none/below/
  // above) it has, so the picture is painted in one pass (PaletteRows.h).
  m_paletteRows.Prepare(m_renderColors, saturation);
  if (base == EBase::Palette && flags != nullptr && badMaps.empty() && isotherms.empty()) {
    auto fused = [&](int32_t y) {
      m_paletteRows.Paint(source + uint64_t(y) * sourceStride, flags + uint64_t(y) * width,
                          out + uint64_t(y) * target.stride, cols);
    };
    ForEachRow(gPaintRows, int32_t(rows), cols, fused);
    return true;
  }

  // The base colour comes first, then the overlays in order of strength: a bad pixel replaces
  // everything and ends the pixel, an isotherm replaces the base colour, and flag colours are
  // blended over the result.
  auto row = [&](int32_t y) {
    uint8_t* o = out + uint64_t(y) * target.stride;
    const uint8_t* s = source + uint64_t(y) * sourceStride;
    switch (base) {
    case EBase::Palette:
      m_paletteRows.Paint(s, nullptr, o, cols);
      break;
    case EBase::Grey:
      for (uint32_t x = 0; x < cols; ++x)
        o[3 * x] = o[3 * x + 1] = o[3 * x + 2] = s[x];
      break;
    case EBase::Rgb24:
    case EBase::Rgb48: {
      const uint32_t step = base == EBase::Rgb24 ? 3 : 6;
      const uint32_t lane = base == EBase::Rgb24 ? 1 : 2; // bytes per channel; the high byte is the last
      // A single-channel mode keeps the channel in its own place and sets the other two to 0, so
      // Green shows green shades and not grey ones.
      const bool r = scaleMode == int32_t(EScaleMode::Red) || scaleMode == int32_t(EScaleMode::RGB);
      const bool g = scaleMode == int32_t(EScaleMode::Green) || scaleMode == int32_t(EScaleMode::RGB);
      const bool b = scaleMode == int32_t(EScaleMode::Blue) || scaleMode == int32_t(EScaleMode::RGB);
      for (uint32_t x = 0; x < cols; ++x) {
        // Pixel 2 of a 24-bit row reads bytes 6, 7 and 8. In a 48-bit row it reads 13, 15 and 17,
        // the high bytes of its three samples.
        const uint8_t* p = s + uint64_t(x) * step + (lane - 1);
        o[3 * x] = r ? p[0] : 0;
        o[3 * x + 1] = g ? p[lane] : 0;
        o[3 * x + 2] = b ? p[2 * lane] : 0;
      }
      break;
    }
    }
    if (!overlays)
      return;
    const uint64_t rowStart = uint64_t(y) * width;
    const uint8_t* const* bad = badMaps.data();
    const std::size_t badCount = badMaps.size();
    const SIsotherm* iso = isotherms.data();
    const std::size_t isoCount = isotherms.size();
    const uint8_t* flagRow = flags != nullptr ? flags + rowStart : nullptr;
    // The flag bits that change a pixel, in each of eight bytes.
    const uint64_t shownFlags = (saturation ? 0x1Full : 0x18ull) * 0x0101010101010101ull;
    for (uint32_t x = 0; x < cols; ++x) {
      // With flags alone, eight pixels whose flags mark nothing shown pass
      // at once.
      if (badCount == 0 && isoCount == 0 && (x & 7) == 0 && x + 8 <= cols) {
        uint64_t eight;
        // flagRow cannot be null here: overlays exist, and with neither bad maps nor isotherms
        // they can only be the flags. The copy avoids any demand on the alignment of the row.
        std::memcpy(&eight, flagRow + x, 8);
        if ((eight & shownFlags) == 0) {
          // With the loop's own increment this advances by eight and stays on a multiple of eight.
          // A block with a shown flag, and a tail shorter than eight, go pixel by pixel.
          x += 7;
          continue;
        }
      }
      uint8_t* px = o + 3 * x;
      if (badCount != 0) {
        const uint64_t i = rowStart + x;
        bool isBad = false;
        for (std::size_t k = 0; k < badCount && !isBad; ++k)
          isBad = bad[k][i] != 0;
        if (isBad) {
          px[0] = badColor.r;
          px[1] = badColor.g;
          px[2] = badColor.b;
          continue;
        }
      }
      // Runs from the last isotherm to the first and stops at the first hit, so where masks
      // overlap the later region in the list lies on top.
      for (std::size_t k = isoCount; k-- > 0;)
        if (iso[k].mask[uint64_t(y) * iso[k].stride + x] != 0) {
          px[0] = iso[k].color.r;
          px[1] = iso[k].color.g;
          px[2] = iso[k].color.b;
          break;
        }
      if (flagRow == nullptr)
        continue;
      const uint8_t f = flagRow[x];
      // The upper three bits mark nothing that is painted.
      if ((f & 0x1F) == 0)
        continue;
      if (saturation) {
        // One saturation colour at most, overflow before underflow before warning.
        if (f & 0x04)
          BlendInto(px, slots[kSlotClipOverflow]);
        else if (f & 0x02)
          BlendInto(px, slots[kSlotClipUnderflow]);
        else if (f & 0x01)
          BlendInto(px, slots[kSlotClipWarning]);
      }
      // Independent of the saturation colours and blended after them: flags 0x14 give the overflow
      // colour first and the below-segment colour over it.
      if (f & 0x10)
        BlendInto(px, slots[kSlotSegmentationBelow]);
      else if (f & 0x08)
        BlendInto(px, slots[kSlotSegmentationAbove]);
    }
  };
  ForEachRow(gPaintRows, int32_t(rows), cols, row);
  return true;
}

// Brings the visible picture to the composed size in m_preparedVisible and answers whether it can
// be used. The source is the visible stream, placed by calibration, warped by an alignment or
// simply resized, or else the embedded picture.
bool CImageCompositor::PrepareVisible(const CSize& composed)
{
  reduce::CReduceObjectSet& set = m_frames->reduceObjects;
  const auto picture = set.GetVisualPixelData(-1, false);
  const auto alignment = AlignmentInForce(set);
  const auto fusion = set.GetFusion(-1, false);
  const TypedImageView& visible = m_frames->visibleImage;
  const uint64_t frameCounter = m_frames->visibleFrameIndex;

  // Compares type and size only; the stream branches that reuse a picture add the frame index, and
  // the alignment branch also the warp.
  auto cached = [&](EElementType type) {
    return m_visibleValid && m_preparedVisible.view.type == type &&
           m_preparedVisible.view.width == uint64_t(composed.cx) &&
           m_preparedVisible.view.height == uint64_t(composed.cy);
  };
  auto resizeCrop = [&](const TypedImageView& from, const CRect& crop) {
    if (!m_preparedVisible.Ensure(from.type, composed.cx, composed.cy))
      return false;
    // An empty crop is a valid result, a black picture, and not a failure.
    if (crop.Width() <= 0 || crop.Height() <= 0) {
      FillBlack(m_preparedVisible.view);
      return true;
    }
    // Shrinking uses bilinear, equal size or enlarging uses nearest: a crop 1280 wide goes to 640
    // bilinear, one 320 wide goes to 640 nearest. The width alone decides.
    const EResampleFilter filter = crop.Width() > composed.cx ? EResampleFilter::Bilinear : EResampleFilter::Nearest;
    return ResizePicture(from, crop, m_preparedVisible.view, filter);
  };
  // Records the outcome of a new preparation. The detail must go too: a new warp of the same frame
  // keeps its index, so the index test in ComposeFusion would not notice it.
  auto done = [&](bool ok) {
    m_visibleValid = ok;
    m_visibleFrame = frameCounter;
    m_detailValid = false;
    return ok;
  };

  if (!picture || alignment) {
    if (!HasPicture(visible) || !IsUsablePicture(visible))
      return false;
    const auto calibration = set.GetBrenorFusionCal(-1, false);
    const auto camera = set.GetBrenorCameraInfo(-1, false);
    if (calibration && camera) {
      if (cached(visible.type) && m_visibleFrame == frameCounter)
        return true;
      if (!fusion)
        return false;
      float distance = 0.0f;
      // Copied bytewise, because the float sits at an offset in a byte block and need not be
      // aligned.
      std::memcpy(&distance, camera->cameraBlock.data() + reduce::CBrenorCameraInfoReduceObject::CameraDistanceOffset,
                  sizeof distance);
      reduce::SFusionPlacement placement;
      // A failed placement clears m_visibleValid, so the next call tries again instead of reusing
      // an older picture.
      if (!calibration->ComputePlacement(distance, placement) || !(placement.scale > 0.0f))
        return done(false);
      // The placement is written into the document's fusion record, so preparing the picture also
      // changes what others read there.
      fusion->SetOffsetX(placement.offsetX);
      fusion->SetOffsetY(placement.offsetY);
      fusion->SetScale(placement.scale);
      // Scale 1.25 on a 1280 x 960 picture cuts 1024 x 768; with offsets of 0 it starts at 128,
      // 96.
      const CRect crop = PlaceCrop(int64_t(visible.width), int64_t(visible.height),
                                   CropSide(visible.width, placement.scale), CropSide(visible.height, placement.scale),
                                   placement.offsetX, placement.offsetY);
      return done(resizeCrop(visible, crop));
    }
    if (alignment) {
      double m[9];
      AlignmentWarp(*alignment, m);
      // A new object distance gives a new warp of the same frame.
      if (cached(visible.type) && m_visibleFrame == frameCounter && std::equal(m, m + 9, m_visibleWarp))
        return true;
      // Stored before the warp is tried. If that fails, m_visibleValid is false and the stored
      // values cannot produce a hit.
      std::copy(m, m + 9, m_visibleWarp);
      if (!m_preparedVisible.Ensure(visible.type, composed.cx, composed.cy))
        return done(false);
      return done(WarpPicture(visible, m_preparedVisible.view, m, alignment->numPoints == 4));
    }
    // No alignment: the whole frame, every time.
    const bool ok = resizeCrop(visible, CRect(0, 0, int32_t(visible.width), int32_t(visible.height)));
    // done() is still needed to drop the detail; the validity it sets is then taken back, so the
    // next call resizes again.
    done(ok);
    m_visibleValid = false;
    return ok;
  }

  // The embedded picture.
  const TypedImageView& image = picture->image;
  if (!IsUsablePicture(image))
    return false;
  if (cached(image.type))
    return true;
  // Scale 0 makes CropSide return whole sides, and with zero offsets PlaceCrop then covers the
  // entire picture.
  double scale = 0.0, offsetX = 0.0, offsetY = 0.0;
  if (fusion) {
    scale = fusion->GetScale();
    offsetX = fusion->GetOffsetX();
    offsetY = fusion->GetOffsetY();
  }
  const CRect crop = PlaceCrop(int64_t(image.width), int64_t(image.height), CropSide(image.width, scale),
                               CropSide(image.height, scale), offsetX, offsetY);
  return done(resizeCrop(image, crop));
}

// Scales the infrared picture if needed, prepares the visible one and then mixes them by mode.
// Except in Visible mode, m_infraredColor must already hold the current frame's colours.
void CImageCompositor::ComposeFusion(const TypedImageView& view)
{
  const int32_t mode = m_fusionMode;
  const CSize composed(int32_t(view.width), int32_t(view.height));
  const int32_t width = m_frames->width, height = m_frames->height;
  auto* out = static_cast<uint8_t*>(view.data);

  // Shows the infrared picture (black in Visible mode) when the fusion
  // cannot paint, so the buffer never keeps an older picture.
  const TypedImageView* infrared = nullptr;
  // Captures by reference, so it sees the value `infrared` is given further down.
  auto fallback = [&]() {
    if (infrared != nullptr)
      ForEachRow(gFallbackRows, composed.cy, composed.cx, [&](int32_t y) {
        std::memcpy(out + uint64_t(y) * view.stride, static_cast<const uint8_t*>(infrared->data) + y * infrared->stride,
                    std::size_t(composed.cx) * 3);
      });
    else
      FillBlack(view);
  };

  if (mode != int32_t(EQuvoFusionMode::Visible)) {
    if (composed.cx != width || composed.cy != height) {
      const EResampleFilter filter = composed.cx < width ? EResampleFilter::Bilinear : EResampleFilter::Nearest;
      // When scaling fails `infrared` is still null, so there is nothing but black to show.
      if (!m_scaledInfrared.Ensure(EElementType::RGB24, composed.cx, composed.cy) ||
          !ResizePicture(m_infraredColor.view, CRect(0, 0, width, height), m_scaledInfrared.view, filter))
        return FillBlack(view);
      infrared = &m_scaledInfrared.view;
    } else {
      infrared = &m_infraredColor.view;
    }
  }

  if (!m_frames->reduceObjects.GetFusion(-1, false) || !PrepareVisible(composed))
    return fallback();
  const TypedImageView& vis = m_preparedVisible.view;
  // Any other type is read as three bytes per pixel by the code below.
  const bool grey = vis.type == EElementType::UInt8;
  const auto* visData = static_cast<const uint8_t*>(vis.data);
  const auto* irData = infrared != nullptr ? static_cast<const uint8_t*>(infrared->data) : nullptr;
  // In Visible mode the pointer is null and the stride 0; the infrared row is then not read,
  // because that mode's predicate always answers false.
  const uint64_t irStride = infrared != nullptr ? infrared->stride : 0;
  const uint32_t cw = uint32_t(composed.cx);

  // Per pixel: IR colour or the visible colour by a predicate.
  auto choose = [&](auto takeInfrared) {
    // The predicate is called from several threads at once, so it must only read.
    ForEachRow(gChooseRows, composed.cy, cw, [&](int32_t y) {
      uint8_t* o = out + uint64_t(y) * view.stride;
      const uint8_t* ir = irData + uint64_t(y) * irStride;
      const uint8_t* v = visData + uint64_t(y) * vis.stride;
      for (uint32_t x = 0; x < cw; ++x) {
        uint8_t* px = o + 3 * x;
        if (takeInfrared(x, y)) {
          px[0] = ir[3 * x];
          px[1] = ir[3 * x + 1];
          px[2] = ir[3 * x + 2];
        } else if (grey) {
          px[0] = px[1] = px[2] = v[x];
        } else {
          px[0] = v[3 * x];
          px[1] = v[3 * x + 1];
          px[2] = v[3 * x + 2];
        }
      }
    });
  };

  switch (EQuvoFusionMode(mode)) {
  case EQuvoFusionMode::Blending: {
    const double blend = m_blend;
    if (!std::isfinite(blend))
      return fallback();
    ForEachRow(gBlendRows, composed.cy, cw, [&](int32_t y) {
      uint8_t* o = out + uint64_t(y) * view.stride;
      const uint8_t* ir = irData + uint64_t(y) * irStride;
      const uint8_t* v = visData + uint64_t(y) * vis.stride;
      if (grey) {
        // The grey branch truncates: a blend of 0.5 of visible 103 and infrared 200 is 151.5 and
        // gives 151.
        for (uint32_t x = 0; x < cw; ++x)
          for (int c = 0; c < 3; ++c)
            o[3 * x + c] = ClampByte((1.0 - blend) * v[x] + blend * ir[3 * x + c]);
      } else {
        // Weighted sum rounded to nearest and saturated.
        const double keep = 1.0 - blend;
        // Runs over bytes, since the three channels are treated alike. The mix of 103 and 200 from
        // above gives 152 here, because 151.5 is rounded to even.
        for (uint32_t x = 0; x < 3 * cw; ++x) {
          const double s = std::clamp(blend * ir[x] + keep * v[x], -1.0, 256.0);
          o[x] = ClampByte(RoundHalfEven(s));
        }
      }
    });
    return;
  }
  case EQuvoFusionMode::Fusion: {
    const TypedImageView& values = m_frames->valueImage;
    const bool u16 = HoldsFrame(values, EElementType::UInt16, uint64_t(width), uint64_t(height));
    const bool f32 = HoldsFrame(values, EElementType::Flt32, uint64_t(width), uint64_t(height));
    if (!u16 && !f32)
      return fallback();
    double lo = 0.0, hi = 0.0;
    m_fusionRanges.GetRange(int32_t(reduce::ToValueUnit(m_frames->unit, m_frames->tempType)), lo, hi);
    // Infrared pixels per composed pixel, taken from the widths and used for rows as well, so both
    // axes share one scale.
    const double q = double(width) / double(cw);
    std::vector<uint32_t> columns(cw);
    // Looked up once for all rows. A frame 320 wide in a picture 640 wide has q = 0.5: x = 3 gives
    // trunc(2.0) = 2, and x = 639 gives 320, which is held to column 319.
    for (uint32_t x = 0; x < cw; ++x)
      columns[x] = uint32_t(std::min<double>(std::trunc(x * q + 0.5), width - 1));
    const auto* base = static_cast<const uint8_t*>(values.data);
    if (u16) {
      // Limits are rounded to whole counts and both are inclusive: a lower limit of 99.6 becomes
      // 100, so 100 is infrared and 99 is visible.
      const double rlo = std::round(lo), rhi = std::round(hi);
      choose([&](uint32_t x, int32_t y) {
        const uint32_t row = uint32_t(std::min<double>(std::trunc(y * q + 0.5), height - 1));
        const double v = reinterpret_cast<const uint16_t*>(base + row * values.stride)[columns[x]];
        return v >= rlo && v <= rhi;
      });
    } else {
      // Limits are narrowed to float, so a value equal to a limit at that precision counts as
      // inside. A NaN value fails both comparisons and shows the visible picture.
      const float flo = float(lo), fhi = float(hi);
      choose([&](uint32_t x, int32_t y) {
        const uint32_t row = uint32_t(std::min<double>(std::trunc(y * q + 0.5), height - 1));
        const float v = reinterpret_cast<const float*>(base + row * values.stride)[columns[x]];
        return v >= flo && v <= fhi;
      });
    }
    return;
  }
  case EQuvoFusionMode::PIP: {
    // A 320 x 240 frame gets the window 80, 60 to 240, 180. Composed at 640 x 480, t is 2 and the
    // window covers 160, 120 to 480, 360.
    CRect window(width / 4, height / 4, width / 4 + width / 2, height / 4 + height / 2);
    if (m_pipWindowSet)
      window = m_pipWindow;
    const double t = double(cw) / double(width);
    // Edges are cut to the picture, and the right and bottom ones are exclusive. A window that is
    // reversed or wholly outside becomes empty, so only the visible picture shows.
    auto edge = [&](int32_t v, int32_t limit) {
      return int64_t(std::clamp(std::trunc(double(v) * t), 0.0, double(limit)));
    };
    const int64_t x0 = edge(window.left, composed.cx), x1 = edge(window.right, composed.cx);
    const int64_t y0 = edge(window.top, composed.cy), y1 = edge(window.bottom, composed.cy);
    choose([&](uint32_t x, int32_t y) { return x >= x0 && x < x1 && y >= y0 && y < y1; });
    return;
  }
  case EQuvoFusionMode::QUVO: {
    const double alpha = m_hcfAlpha;
    // Written as a negation so that NaN also ends in the fallback.
    if (!(alpha >= 0.0) || !std::isfinite(alpha))
      return fallback();
    bool reallocated = false;
    for (SOwnedImage* image : {&m_visibleGrey, &m_visibleSmooth, &m_visibleDetail}) {
      // Compared before Ensure, which replaces the view. New buffers hold zeros and must be filled
      // again even if the frame index is unchanged.
      const bool same = image->view.width == uint64_t(cw) && image->view.height == uint64_t(composed.cy);
      if (!image->Ensure(EElementType::Int16, composed.cx, composed.cy))
        return fallback();
      reallocated = reallocated || !same;
    }
    // The detail depends on the visible picture alone, so it is reused while that stays the same;
    // alpha is applied later and can change freely.
    if (!m_detailValid || reallocated || m_detailFrame != m_frames->visibleFrameIndex) {
      auto* greyPixels = static_cast<int16_t*>(m_visibleGrey.view.data);
      ForEachRow(gDetailGreyRows, composed.cy, cw, [&](int32_t y) {
        const uint8_t* v = visData + uint64_t(y) * vis.stride;
        int16_t* g = greyPixels + uint64_t(y) * cw;
        // Colour is weighted 3, 4 and 1 over 8: (100, 200, 40) gives 1140 / 8 = 142, and white
        // stays 255.
        for (uint32_t x = 0; x < cw; ++x)
          g[x] = grey ? int16_t(v[x]) : int16_t((3 * v[3 * x] + 4 * v[3 * x + 1] + v[3 * x + 2]) / 8);
      });
      BoxAverage5x5(greyPixels, static_cast<int16_t*>(m_visibleSmooth.view.data), cw, uint32_t(composed.cy));
      const auto* smooth = static_cast<const int16_t*>(m_visibleSmooth.view.data);
      auto* detail = static_cast<int16_t*>(m_visibleDetail.view.data);
      const uint64_t count = uint64_t(cw) * uint64_t(composed.cy);
      // Detail is the grey picture minus its local average, so flat areas give 0. A single pixel
      // of 250 on black has an average of 10 and a detail of 240, cut to 127; its neighbours get
      // -10.
      for (uint64_t i = 0; i < count; ++i)
        detail[i] = int16_t(std::clamp(greyPixels[i] - smooth[i], -128, 127));
      m_detailFrame = m_frames->visibleFrameIndex;
      m_detailValid = true;
    }
    const auto* detail = static_cast<const int16_t*>(m_visibleDetail.view.data);
    ForEachRow(gDetailRows, composed.cy, cw, [&](int32_t y) {
      uint8_t* o = out + uint64_t(y) * view.stride;
      const uint8_t* ir = irData + uint64_t(y) * irStride;
      const int16_t* d = detail + uint64_t(y) * cw;
      for (uint32_t x = 0; x < cw; ++x) {
        const double R = ir[3 * x], G = ir[3 * x + 1], B = ir[3 * x + 2];
        // Only the brightness takes the detail; the infrared hue is kept. For (200, 100, 50) Y is
        // 124; detail 20 with alpha 1.5 lifts it to 154, and with Cb -42 and Cr 54 the pixel
        // becomes (229, 129, 79).
        const int32_t Y = int32_t(0.299 * R + 0.587 * G + 0.114 * B);
        // The limits hold even where the detail is 0, so a black infrared pixel comes out as (16,
        // 16, 16).
        const int32_t Yd = TruncClamp(Y + d[x] * alpha, 16, 235);
        // 128 is added before truncating so that negative values are also rounded down: -41.87
        // becomes 86 and then -42, where direct truncation would give -41.
        const double Cb = std::trunc(-0.16874 * R - 0.33126 * G + 0.5 * B + 128.0) - 128.0;
        const double Cr = std::trunc(0.5 * R - 0.41869 * G - 0.08131 * B + 128.0) - 128.0;
        o[3 * x] = uint8_t(TruncClamp(Yd + 1.402 * Cr, 0, 255));
        o[3 * x + 1] = uint8_t(TruncClamp(Yd - 0.34414 * Cb - 0.71414 * Cr, 0, 255));
        o[3 * x + 2] = uint8_t(TruncClamp(Yd + 1.772 * Cb, 0, 255));
      }
    });
    return;
  }
  case EQuvoFusionMode::Visible:
    choose([](uint32_t, int32_t) { return false; });
    return;
  default:
    return fallback();
  }
}

} // namespace qor::ir
