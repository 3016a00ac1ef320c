// The display scaler: settings, life cycle and the frame pass.

#include "core/display/DisplayScaler.h"

#include "core/convert/Unit.h"
#include "core/pipeline/FramePipeline.h"
#include "core/roi/RoiList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qor::reduce {

namespace {

// Indexed by the mode's number, so the order must follow EDisplayScaleMode; ParseDisplayScaleMode
// returns the position found here.
constexpr const char* kModeNames[] = {"Linear", "PE", "KIVU", "APE", "Red", "Green", "Blue", "RGB", "None"};
constexpr const char* kLevelAndSpanNames[] = {"FromImage", "FromActiveROI", "Manual"};

constexpr int32_t kLinear = int32_t(EDisplayScaleMode::Linear);
constexpr int32_t kPe = int32_t(EDisplayScaleMode::PE);
constexpr int32_t kKivu = int32_t(EDisplayScaleMode::KIVU);
constexpr int32_t kApe = int32_t(EDisplayScaleMode::APE);
constexpr int32_t kRed = int32_t(EDisplayScaleMode::Red);
constexpr int32_t kRgb = int32_t(EDisplayScaleMode::RGB);
constexpr int32_t kNone = int32_t(EDisplayScaleMode::None);

// A view whose data holds width x height pixels of bytesPerPixel bytes in
// rows of its stride. Frames of no pixel hold nothing and are sound.
bool HoldsPixels(const TypedImageView& view, uint64_t bytesPerPixel)
{
  // Sides of at most 2^30 keep the product within 2^60, so the 64-bit multiplication cannot wrap
  // before it is compared. The pixel limit lets callers narrow both sides to 32 bits.
  constexpr uint64_t kMaxSide = uint64_t(1) << 30;
  if (view.width > kMaxSide || view.height > kMaxSide || view.width * view.height > UINT32_MAX)
    return false;
  if (view.width == 0 || view.height == 0)
    return true;
  const uint64_t rowBytes = view.width * bytesPerPixel;
  if (view.data == nullptr || view.stride < rowBytes || view.byteSize < rowBytes)
    return false;
  // The last row needs only its pixels, not a full stride, and dividing avoids an overflowing
  // product. With 3 rows of 8 bytes at stride 10, 28 bytes give (28 - 8) / 10 = 2 and pass; 27
  // give 1 and fail.
  return (view.height - 1) <= (view.byteSize - rowBytes) / view.stride;
}

uint64_t PixelBytes(EElementType type)
{
  const int32_t size = GetElementSize(type);
  return size > 0 ? uint64_t(size) : 0;
}

// The multiplier that spreads the display range over the 16-bit values of a
// converted frame, by the pipeline's target unit. A span that is not a
// positive finite number gives 1.
float ConversionFactor(int32_t targetUnit, double lo, double hi)
{
  const double span = hi - lo;
  // Written as a negated comparison so that a NaN span is caught as well.
  if (!(span > 0.0) || !std::isfinite(span))
    return 1.0f;
  switch (targetUnit) {
  case UnitRadianceUser:
  case UnitRadianceFactory: {
    const float factor = static_cast<float>(65534.0 / span);
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
  }
  case UnitTemperatureUser:
  case UnitObjectSignal:
  case UnitTemperatureFactory: {
    // The factor is the power of ten at or below the ratio, so scaled values stay decimal shifts
    // of the originals. A span of 40 gives 1638.35, whose logarithm 3.21 is floored to 3: the
    // factor is 1000.
    const float ratio = 65534.0f / static_cast<float>(span);
    if (!std::isfinite(ratio) || !(ratio > 0.0f))
      return 1.0f;
    const float power = std::floor(std::log10(ratio));
    int32_t p = static_cast<int32_t>(std::clamp(power, -30.0f, 30.0f));
    if (p < 0)
      ++p;
    return p == 0 ? 1.0f : static_cast<float>(std::pow(10.0, p));
  }
  default:
    return 1.0f;
  }
}

TypedImageView PackedView(EElementType type, void* data, uint64_t width, uint64_t height, uint64_t bytesPerPixel)
{
  TypedImageView view;
  view.type = type;
  view.data = data;
  view.width = width;
  view.height = height;
  view.planes = 1;
  view.stride = width * bytesPerPixel;
  view.byteSize = view.stride * height;
  return view;
}

const uint8_t* RowOf(const TypedImageView& view, uint64_t r)
{
  return static_cast<const uint8_t*>(view.data) + r * view.stride;
}

// Element i of a row that need not be aligned for T.
template <class T>
T Load(const uint8_t* row, std::size_t i)
{
  T value;
  std::memcpy(&value, row + i * sizeof(T), sizeof(T));
  return value;
}

bool IsAligned(const void* data, std::size_t alignment)
{
  return reinterpret_cast<std::uintptr_t>(data) % alignment == 0;
}

uint8_t* OutRow(const TypedImageView& out, uint64_t r)
{
  return static_cast<uint8_t*>(out.data) + r * out.stride;
}

// Render takes this as an int, because the type is local to this source file; the three public
// render methods cast it and Render casts it back.
enum class ERenderKind
{
  Indexes,
  Rgb,
  Colors32,
};

// A LUT engine's frame render into an output of the frame's size.
template <class Engine>
void RenderLut(const Engine& engine, ERenderKind kind, const uint16_t* values, const TypedImageView& out,
               const SRgb* palette, const uint32_t* palette32)
{
  // Narrowing loses nothing: Render has already passed the output through HoldsPixels, which
  // limits both sides.
  const auto width = static_cast<uint32_t>(out.width);
  const auto height = static_cast<uint32_t>(out.height);
  if (kind == ERenderKind::Indexes)
    engine.RenderIndexes(values, width, height, out.stride, OutRow(out, 0));
  else if (kind == ERenderKind::Rgb)
    engine.RenderRgb(values, width, height, out.stride, OutRow(out, 0), palette);
  else
    engine.RenderColors32(values, width, height, out.stride, OutRow(out, 0), palette32);
}

} // namespace

const char* GetDisplayScaleModeName(int32_t mode)
{
  return mode >= 0 && mode <= kNone ? kModeNames[mode] : "Error";
}

const char* GetLevelAndSpanModeName(int32_t mode)
{
  return mode >= 0 && mode <= 2 ? kLevelAndSpanNames[mode] : "Error";
}

int32_t ParseDisplayScaleMode(std::string_view text)
{
  // The match is exact, including upper and lower case; unknown text falls back to PE.
  for (int32_t mode = 0; mode <= kNone; ++mode)
    if (text == kModeNames[mode])
      return mode;
  return kPe;
}

int32_t ParseLevelAndSpanMode(std::string_view text)
{
  for (int32_t mode = 0; mode <= 2; ++mode)
    if (text == kLevelAndSpanNames[mode])
      return mode;
  return int32_t(ELevelAndSpanMode::FromImage);
}

uint16_t Saturate16(double value)
{
  // Fractions are cut off, not rounded: 41.9 gives 41. Negative values give 0, and so does NaN,
  // which fails both comparisons. Callers that want the nearest value round first.
  if (value >= 65535.0)
    return 65535;
  return value > 0.0 ? static_cast<uint16_t>(value) : uint16_t(0);
}

// --- Settings ----------------------------------------------------------------------

CDisplayScaler::CDisplayScaler(CFramePipeline* pipeline) : m_pipeline(pipeline)
{
  m_ranges.Reset();
}

void CDisplayScaler::Reset(EElementType elementType)
{
  // Clearing both flags makes the next frame with a locked scale rebuild its engine table. The
  // stored ranges and m_scaleValues are not touched here.
  m_cachedUnitValid = false;
  m_preparedOnce = false;
  m_linear.SetIgnore(0);
  SetPlateau(2);
  m_kivu.SetSharpness(5);
  SetLockScale(false);
  m_levelAndSpanMode = int32_t(ELevelAndSpanMode::FromImage);
  switch (elementType) {
  case EElementType::RGB24:
  case EElementType::RGB48:
    m_mode = kRgb;
    break;
  case EElementType::UInt8:
    m_mode = kNone;
    break;
  default:
    m_mode = kPe;
    break;
  }
}

void CDisplayScaler::SetLockScale(bool lock)
{
  // The scaler keeps its own flag besides the engines' flags: PrepareView uses it to take the
  // range from m_scaleValues and to leave that scale unchanged.
  m_lockScale = lock;
  m_linear.SetLocked(lock);
  m_pe.SetLocked(lock);
  m_kivu.SetLocked(lock);
  m_ape.SetLocked(lock);
}

void CDisplayScaler::SetPlateau(uint32_t plateau)
{
  m_pe.SetPlateau(plateau);
  m_kivu.SetPlateau(plateau);
  m_ape.SetPlateau(plateau);
}

int32_t CDisplayScaler::CurrentValueUnit() const
{
  return m_pipeline != nullptr ? m_pipeline->GetValueUnit() : int32_t(EValueUnit::Counts);
}

float CDisplayScaler::GetLevelAndSpanMin() const
{
  double low = 0.0;
  double high = 0.0;
  m_ranges.GetRange(CurrentValueUnit(), low, high);
  return static_cast<float>(low);
}

float CDisplayScaler::GetLevelAndSpanMax() const
{
  double low = 0.0;
  double high = 0.0;
  m_ranges.GetRange(CurrentValueUnit(), low, high);
  return static_cast<float>(high);
}

void CDisplayScaler::SetLevelAndSpanMin(float value)
{
  SetLevelAndSpanEnd(false, value);
}

void CDisplayScaler::SetLevelAndSpanMax(float value)
{
  SetLevelAndSpanEnd(true, value);
}

void CDisplayScaler::SetLevelAndSpanEnd(bool high, float value)
{
  // Both ends are read, one is replaced and both are written back, so the other end survives. The
  // change applies to the pipeline's current value unit only, and nothing here orders the two
  // ends.
  const int32_t unit = CurrentValueUnit();
  double minValue = 0.0;
  double maxValue = 0.0;
  m_ranges.GetRange(unit, minValue, maxValue);
  (high ? maxValue : minValue) = value;
  m_ranges.SetRange(unit, minValue, maxValue, true);
}

bool CDisplayScaler::CacheUnitRangeInCounts(CFramePipeline& pipeline, int32_t unit)
{
  return m_ranges.CacheCountsRange(pipeline, unit);
}

bool CDisplayScaler::RefreshUnitRange(CFramePipeline& pipeline, int32_t unit)
{
  return m_ranges.RefreshFromCountsRange(pipeline, unit);
}

// --- Frame pass --------------------------------------------------------------------

bool CDisplayScaler::UsesCountsView(EElementType countsType) const
{
  // Channel modes show stored samples, so they take the counts whatever their type. Otherwise
  // counts are used only when they are 16-bit, the mode is not Linear and the pipeline has a
  // single range; the converted view serves the rest.
  if (IsChannelMode(m_mode))
    return true;
  const bool multiRange = m_pipeline != nullptr && m_pipeline->IsMultiRange();
  return countsType == EElementType::UInt16 && m_mode != kLinear && !multiRange;
}

int32_t CDisplayScaler::EffectiveMode(uint32_t width, uint32_t height) const
{
  // PrepareView and Render both ask here with the frame's size, so they agree on the engine as
  // long as m_mode stays the same between them. m_mode itself is kept, and a later frame large
  // enough for tiles gets APE again.
  if (m_mode == kApe && !CApeScaleEngine::HasTiles(width, height))
    return kPe;
  if (m_mode < 0 || m_mode > kNone)
    return kPe;
  return m_mode;
}

TypedImageView CDisplayScaler::Prepare(const TypedImageView& counts, const TypedImageView& converted,
                                       const CRoiList& rois)
{
  return PrepareView(UsesCountsView(counts.type) ? counts : converted, rois);
}

TypedImageView CDisplayScaler::PrepareView(const TypedImageView& view, const CRoiList& rois)
{
  const int32_t unit = CurrentValueUnit();
  const bool channel = IsChannelMode(m_mode);
  const EElementType type = view.type;
  const bool colour = type == EElementType::RGB24 || type == EElementType::RGB48;
  // An empty view tells the caller that the frame was not prepared. The scale, the stored ranges
  // and the cached unit are still those of the frame before at this point.
  if (type != EElementType::UInt8 && type != EElementType::UInt16 && type != EElementType::Flt32 && !colour)
    return {};
  if (!HoldsPixels(view, PixelBytes(type)))
    return {};
  // A LUT mode would read colour bytes as 16-bit values: such a frame is not
  // scaled.
  if (colour && !channel)
    return {};
  const uint32_t width = static_cast<uint32_t>(view.width);
  const uint32_t height = static_cast<uint32_t>(view.height);
  const std::size_t count = std::size_t(width) * height;
  if (count == 0)
    return {};

  // ROI 0 stands for the image. Its raw extremes go into m_ranges before the display range is
  // chosen, because the Manual branch reads m_ranges.
  const SRoiPtr imageRoi = rois.GetRoi(0);
  if (imageRoi)
    m_ranges.UpdateFromImageRange(unit, imageRoi->stats.rawMinValue, imageRoi->stats.rawMaxValue);

  // The display range.
  double lo = 0.0;
  double hi = 0.0;
  // rangeGiven turns lo and hi into 16-bit limits for the engines; without it they receive 0 to
  // 65535. storeRange decides whether the ends of the resulting scale are written back to
  // m_ranges.
  bool rangeGiven = false;
  bool storeRange = true;
  const SRoiPtr activeRoi = rois.GetActiveRoi();
  if (m_lockScale) {
    // With a locked scale these ends serve only to compute the factor and offset of a converted
    // frame; the engines get no limits from them.
    lo = m_scaleValues[0];
    hi = m_scaleValues[256];
    storeRange = false;
  } else if (m_levelAndSpanMode == int32_t(ELevelAndSpanMode::FromActiveROI) && activeRoi) {
    lo = activeRoi->stats.minValue;
    hi = activeRoi->stats.maxValue;
    rangeGiven = true;
  } else if (m_levelAndSpanMode == int32_t(ELevelAndSpanMode::FromActiveROI)) {
    // Without an active ROI the range comes from ROI 0, but rangeGiven stays false, so it does not
    // limit the engines.
    lo = imageRoi ? imageRoi->stats.minValue : 0.0;
    hi = imageRoi ? imageRoi->stats.maxValue : 0.0;
  } else if (m_levelAndSpanMode == int32_t(ELevelAndSpanMode::Manual)) {
    m_ranges.GetRange(unit, lo, hi);
    rangeGiven = true;
    // Not stored back, so the range set by the user is not replaced by the scale an engine
    // computes from it.
    storeRange = false;
  } else {
    lo = imageRoi ? imageRoi->stats.rawMinValue : 0.0;
    hi = imageRoi ? imageRoi->stats.rawMaxValue : 0.0;
  }

  // The 16-bit form.
  const bool withConverter = m_pipeline != nullptr && m_pipeline->HasConverter();
  uint16_t lo16 = 0;
  uint16_t hi16 = 65535;
  double factor = 1.0;
  double offset = 0.0;
  bool converted = false;
  TypedImageView result;
  const uint16_t* values = nullptr;
  // Takes a value in the display unit back to counts, rounded to the nearest. If the inversion
  // fails, the fallback leaves that end open: 0 for the low limit, 65535 for the high one. It may
  // be called only with a converter, since it uses m_pipeline unchecked.
  const auto toCounts = [this](double value, uint16_t fallback) {
    const float v = static_cast<float>(value);
    float raw = 0.0f;
    uint8_t flag = 0;
    if (!m_pipeline->InvertValue(v, &raw, &flag, m_pipeline->FindRangeForValue(v)))
      return fallback;
    return Saturate16(std::round(raw));
  };
  if (type == EElementType::UInt16 || colour || (type == EElementType::UInt8 && channel)) {
    if (rangeGiven) {
      lo16 = withConverter ? toCounts(lo, 0) : Saturate16(lo);
      hi16 = withConverter ? toCounts(hi, 65535) : Saturate16(hi);
    }
    if (type == EElementType::UInt16) {
      // A packed, aligned frame is used in place, so the returned view points into the caller's
      // memory, which must outlive the rendering. Other frames are copied row by row into
      // m_internal, which a later call may overwrite.
      if (view.stride == view.width * 2 && IsAligned(view.data, alignof(uint16_t))) {
        values = static_cast<const uint16_t*>(view.data);
        result = view;
      } else {
        m_internal.resize(count);
        for (uint32_t r = 0; r < height; ++r)
          std::memcpy(m_internal.data() + std::size_t(r) * width, RowOf(view, r), width * 2u);
        values = m_internal.data();
        result = PackedView(EElementType::UInt16, m_internal.data(), width, height, 2);
      }
    } else if (type == EElementType::RGB48) {
      // Colour of 16 bits per channel shows its high bytes.
      m_internalColor.resize(count * 3);
      for (uint32_t r = 0; r < height; ++r) {
        const uint8_t* src = RowOf(view, r);
        uint8_t* dst = m_internalColor.data() + std::size_t(r) * width * 3;
        // A sample of 0xABCD becomes 0xAB. Load is needed because a row may start at an odd
        // address.
        for (std::size_t i = 0; i < std::size_t(width) * 3; ++i)
          dst[i] = static_cast<uint8_t>(Load<uint16_t>(src, i) >> 8);
      }
      result = PackedView(EElementType::RGB24, m_internalColor.data(), width, height, 3);
    } else {
      // The view keeps its stride, which the channel path of Render follows row by row. values
      // stays null, as only channel modes come here and they run no engine.
      result = view;
    }
  } else {
    converted = true;
    factor = ConversionFactor(m_pipeline != nullptr ? m_pipeline->GetUnit() : 0, lo, hi);
    m_internal.resize(count);
    uint16_t* dst = m_internal.data();
    if (type == EElementType::Flt32) {
      const double scaledLo = factor * lo;
      // Moves the low end of the range to about 0, so the 16 bits are spent on the range itself.
      // For 20 to 60 with factor 1000 the offset is 20000: 25.5 is stored as 5500 and 60 as 40000.
      // Pixels below 20 saturate to 0.
      offset = std::isfinite(scaledLo) ? std::floor(scaledLo) : 0.0;
      for (uint32_t r = 0; r < height; ++r) {
        const uint8_t* src = RowOf(view, r);
        uint16_t* d = dst + std::size_t(r) * width;
        for (uint32_t i = 0; i < width; ++i)
          d[i] = Saturate16(factor * double(Load<float>(src, i)) - offset);
      }
      if (rangeGiven) {
        lo16 = Saturate16(factor * lo - offset);
        hi16 = Saturate16(factor * hi - offset);
      }
    } else {
      for (uint32_t r = 0; r < height; ++r) {
        const uint8_t* src = RowOf(view, r);
        uint16_t* d = dst + std::size_t(r) * width;
        for (uint32_t i = 0; i < width; ++i)
          d[i] = src[i];
      }
      if (rangeGiven) {
        lo16 = Saturate16(lo);
        hi16 = Saturate16(hi);
      }
    }
    values = m_internal.data();
    result = PackedView(EElementType::UInt16, m_internal.data(), width, height, 2);
  }

  const int32_t mode = EffectiveMode(width, height);
  // Null for APE and the channel modes, so code using the pointer must rule those out first.
  CLutScaleEngine* lutEngine = mode == kLinear ? static_cast<CLutScaleEngine*>(&m_linear)
                               : mode == kKivu ? static_cast<CLutScaleEngine*>(&m_kivu)
                               : mode == kPe   ? static_cast<CLutScaleEngine*>(&m_pe)
                                               : nullptr;

  // A locked custom scale becomes the engine's table on the first frame and
  // after a change of unit.
  if (m_lockScale && (!m_preparedOnce || !m_cachedUnitValid || unit != m_cachedUnit)) {
    // APE has no table to fill here. The frame returns without an engine pass, and m_preparedOnce
    // and m_cachedUnit keep their values, so the next locked frame tests the same condition again.
    if (mode == kApe)
      return result;
    if (lutEngine != nullptr) {
      // The boundaries are held in the display unit and must be brought into the same 16-bit form
      // as this frame's pixels: scaled and shifted, inverted to counts, or just saturated. The
      // table is then rebuilt from them before the engine runs.
      uint16_t* q = lutEngine->GetScaleValues();
      for (uint32_t i = 0; i < kScaleBoundaries; ++i) {
        const double s = m_scaleValues[i];
        if (converted)
          q[i] = Saturate16(factor * s - offset);
        else if (withConverter)
          q[i] = toCounts(s, 0);
        else
          q[i] = Saturate16(s);
      }
      BuildLutFromScale(q, lutEngine->GetLut());
    }
  }

  // Engine pass.
  if (mode == kLinear)
    m_linear.Prepare(values, width, height, rangeGiven, lo16, hi16);
  else if (mode == kKivu)
    m_kivu.Prepare(values, width, height, lo16, hi16);
  else if (mode == kApe)
    m_ape.Prepare(values, width, height, lo16, hi16);
  else if (!IsChannelMode(mode))
    m_pe.Prepare(values, width, height, lo16, hi16);
  // Reached only by frames that got through; earlier returns leave the flag alone, so a locked
  // scale that could not be applied yet stays pending.
  m_preparedOnce = true;

  // Brings the scale the engine arrived at back into the display unit. A locked scale is skipped,
  // as it is the source and not the result.
  if (!m_lockScale) {
    if (mode == kApe) {
      // The factor is 1/256, giving evenly spaced boundaries: for 20 to 60 the step is 0.15625 and
      // boundary 128 is 40. The last boundary is set to hi directly, so no rounding error reaches
      // it.
      const double step = (hi - lo) * 0.00390625;
      m_scaleValues[0] = static_cast<float>(lo);
      for (uint32_t i = 1; i < 256; ++i)
        m_scaleValues[i] = static_cast<float>(lo + double(i) * step);
      m_scaleValues[256] = static_cast<float>(hi);
    } else if (IsChannelMode(mode)) {
      // Boundary i is sample value i - 1, ending with 255 at index 256; boundaries 0 and 1 are
      // both 0.
      m_scaleValues[0] = 0.0f;
      for (uint32_t i = 1; i < kScaleBoundaries; ++i)
        m_scaleValues[i] = static_cast<float>(i - 1);
    } else {
      // The pointer is not null here: without APE and the channel modes, EffectiveMode leaves
      // Linear, PE and KIVU.
      const uint16_t* q = lutEngine->GetScaleValues();
      for (uint32_t i = 0; i < kScaleBoundaries; ++i) {
        if (converted) {
          // The inverse of the pixel conversion: with factor 1000 and offset 20000, a boundary of
          // 5500 becomes 25.5 again.
          m_scaleValues[i] = static_cast<float>((double(q[i]) + offset) / factor);
        } else if (withConverter) {
          float value = 0.0f;
          uint8_t flag = 0;
          m_pipeline->ConvertValue(static_cast<float>(q[i]), &value, &flag, 255);
          m_scaleValues[i] = value;
        } else {
          m_scaleValues[i] = static_cast<float>(q[i]);
        }
      }
    }
  }
  // Makes GetLevelAndSpanMin and GetLevelAndSpanMax follow the automatic range in the current
  // unit.
  if (storeRange)
    m_ranges.SetRange(unit, m_scaleValues[0], m_scaleValues[256], true);
  // Compared on the next locked frame: another unit means the engine's table no longer fits
  // m_scaleValues and must be rebuilt.
  m_cachedUnit = unit;
  m_cachedUnitValid = true;
  return result;
}

// --- Rendering ---------------------------------------------------------------------

bool CDisplayScaler::RenderIndexes(const TypedImageView& source, const TypedImageView& out) const
{
  return Render(source, out, int(ERenderKind::Indexes), nullptr, nullptr);
}

bool CDisplayScaler::RenderRgb(const TypedImageView& source, const TypedImageView& out, const SRgb* palette) const
{
  return Render(source, out, int(ERenderKind::Rgb), palette, nullptr);
}

bool CDisplayScaler::RenderColors32(const TypedImageView& source, const TypedImageView& out,
                                    const uint32_t* palette32) const
{
  return Render(source, out, int(ERenderKind::Colors32), nullptr, palette32);
}

bool CDisplayScaler::Render(const TypedImageView& source, const TypedImageView& out, int kindCode, const SRgb* palette,
                            const uint32_t* palette32) const
{
  const auto kind = static_cast<ERenderKind>(kindCode);
  const uint64_t outBytes = kind == ERenderKind::Indexes ? 1 : (kind == ERenderKind::Rgb ? 3 : 4);
  // The one failure that leaves the output untouched, because clearing would write outside its
  // memory.
  if (!HoldsPixels(out, outBytes))
    return false;
  const uint32_t width = static_cast<uint32_t>(out.width);
  const uint32_t height = static_cast<uint32_t>(out.height);
  // Failures from here on zero the pixels, so no stale picture remains. Padding between the rows
  // is not written.
  const auto clear = [&] {
    for (uint32_t r = 0; r < height; ++r)
      std::memset(OutRow(out, r), 0, width * outBytes);
    return false;
  };
  // Checked before the mode is known, so channel modes need a palette argument too, although they
  // never read it.
  if ((kind == ERenderKind::Rgb && palette == nullptr) || (kind == ERenderKind::Colors32 && palette32 == nullptr))
    return clear();
  if (source.width != out.width || source.height != out.height || !HoldsPixels(source, PixelBytes(source.type)))
    return clear();
  if (width == 0 || height == 0)
    return true;
  const int32_t mode = EffectiveMode(width, height);

  if (IsChannelMode(mode)) {
    const bool rgbSource = source.type == EElementType::RGB24;
    // None takes 8-bit samples, the other channel modes RGB24. 48-bit colour passes only as the
    // RGB24 view that PrepareView made of it.
    if (mode == kNone ? source.type != EElementType::UInt8 : !rgbSource)
      return clear();
    // A full colour has no single index to write.
    if (mode == kRgb && kind == ERenderKind::Indexes)
      return clear();
    // For RGB and None the result lies outside 0 to 2; the branches below do not index with it in
    // those modes.
    const int channel = mode - kRed; // 0-2 for Red, Green, Blue
    for (uint32_t r = 0; r < height; ++r) {
      const uint8_t* s = RowOf(source, r);
      uint8_t* o = OutRow(out, r);
      for (uint32_t i = 0; i < width; ++i) {
        uint8_t c[3];
        if (mode == kNone) {
          c[0] = c[1] = c[2] = s[i];
        } else if (mode == kRgb) {
          c[0] = s[3 * i];
          c[1] = s[3 * i + 1];
          c[2] = s[3 * i + 2];
        } else {
          c[0] = c[1] = c[2] = 0;
          // A single channel is shown in its own colour: a green sample of 90 gives (0, 90, 0),
          // while the index output gets the plain 90.
          c[channel] = s[3 * i + channel];
        }
        if (kind == ERenderKind::Indexes) {
          o[i] = mode == kNone ? s[i] : s[3 * i + channel];
        } else if (kind == ERenderKind::Rgb) {
          std::memcpy(o + 3 * std::size_t(i), c, 3);
        } else {
          const uint32_t color = MakeColor32(c[0], c[1], c[2]);
          // Copied bytewise because output rows need not be aligned to 4 bytes.
          std::memcpy(o + 4 * std::size_t(i), &color, 4);
        }
      }
    }
    return true;
  }

  // The engines get a bare pointer without a stride, so the rows must be contiguous and aligned.
  // Views returned by PrepareView for the LUT modes and APE meet this.
  if (source.type != EElementType::UInt16 || source.stride != source.width * 2 ||
      !IsAligned(source.data, alignof(uint16_t)))
    return clear();
  const uint16_t* values = static_cast<const uint16_t*>(source.data);
  if (mode == kApe) {
    // APE reports its own success or failure, and its answer is passed on without clearing the
    // output here.
    if (kind == ERenderKind::Indexes)
      return m_ape.RenderIndexes(values, width, height, out.stride, OutRow(out, 0));
    if (kind == ERenderKind::Rgb)
      return m_ape.RenderRgb(values, width, height, out.stride, OutRow(out, 0), palette);
    return m_ape.RenderColors32(values, width, height, out.stride, OutRow(out, 0), palette32);
  }
  if (mode == kKivu) {
    // The base held by m_kivu must have this frame's size; a source of another size than the base
    // is refused.
    if (m_kivu.GetBaseWidth() != width || m_kivu.GetBaseHeight() != height)
      return clear();
    RenderLut(m_kivu, kind, values, out, palette, palette32);
  } else if (mode == kLinear) {
    RenderLut(m_linear, kind, values, out, palette, palette32);
  } else {
    RenderLut(m_pe, kind, values, out, palette, palette32);
  }
  return true;
}

} // namespace qor::reduce
