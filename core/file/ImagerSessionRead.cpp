// Reading frames into the session's buffers and converting them: one frame
// per index, a merged frame with its range plane (dual read), or a superframe
// of one sub-frame per preset that the session merges itself.

#include "core/file/ImagerSession.h"

#include "core/display/ScaleEngines.h"

#include <algorithm>
#include <cstring>

namespace qor::file {

// Hands the override to m_set ahead of a conversion. Both the flag and the object are needed, so
// an active flag without an override changes nothing here.
void CImagerSession::ApplyOverrideStep()
{
  if (m_overrideActive && m_override != nullptr)
    m_set.TakeObjectParametersOverride(*m_override, m_savedParameters);
}

// Runs after the stream has read the frame, because the stream is given m_set during the read, and
// before the conversion. The override goes in first so that the parameters fetched next come from
// the set as it stands afterwards. ApplyRoiObjectParameters later takes from them the fields that
// a ROI does not set itself.
void CImagerSession::TakeParametersInEffect()
{
  ApplyOverrideStep();
  m_parametersInEffect = m_set.GetObjectParameters(-1, false);
}

// Expects m_rangeIndex to hold one range byte per pixel already, from the dual read or from
// MergeSubFrames. CorrectFrame has no part in this path, so the conversion input is m_raw itself.
void CImagerSession::ConvertMultiRange(uint32_t count)
{
  m_conversionInput = m_raw;
  if (m_pipeline.HasConverter() && EnsureBuffer(m_converted, EElementType::Flt32, count)) {
    m_currentValues = m_converted;
    m_pipeline.ConvertFrameRanged(PointerOf(m_conversionInput), m_rangeIndex->GetDataAs<uint8_t>(),
                                  PointerOf(m_currentValues), m_pixelFlags->GetDataAs<uint8_t>(), count);
  } else {
    // With no converter or no float buffer, the raw values serve as current values and both
    // members name one buffer. The flags are cleared so that those of an earlier frame do not stay
    // on this one.
    m_currentValues = m_conversionInput;
    std::memset(m_pixelFlags->GetData(), 0, count);
  }
}

void CImagerSession::CorrectAndConvertSingle(uint32_t count)
{
  m_conversionInput = m_raw;
  // The output buffer has to exist before CorrectFrame writes to it, hence the order of the tests.
  // If correction is off or a step fails, the input stays m_raw and the frame is converted
  // uncorrected.
  if (m_pipeline.IsCorrectionEnabled() && EnsureBuffer(m_corrected, m_raw->GetType(), count) &&
      m_pipeline.CorrectFrame(PointerOf(m_raw), PointerOf(m_corrected), count))
    m_conversionInput = m_corrected;
  if (m_pipeline.HasConverter() && EnsureBuffer(m_converted, EElementType::Flt32, count)) {
    m_currentValues = m_converted;
    m_pipeline.ConvertFrame(PointerOf(m_conversionInput), PointerOf(m_currentValues),
                            m_pixelFlags->GetDataAs<uint8_t>(), count);
  } else {
    m_currentValues = m_conversionInput;
    std::memset(m_pixelFlags->GetData(), 0, count);
  }
}

// Shared end of ReadFrame and ReadSuperframe. Storing the frame number marks the buffers as
// holding a frame again, which Reconvert checks for.
bool CImagerSession::FinishRead(int32_t previous, uint32_t frame, bool computeStatistics)
{
  m_currentFrame = int32_t(frame);
  // The old number is -1 if no frame was held, which includes the read after a failed one. The
  // bounds must be set up before the ROIs are evaluated: UpdateIsothermRoi rebuilds bounds that
  // are still stale from their stored fractions.
  if (previous == -1)
    InitIsothermValues();
  if (computeStatistics)
    EvaluateAllRois();
  Redraw();
  return true;
}

// Takes 8-bit indexes, RGB24 or either 32-bit type and returns false for other types before
// drawing. One Prepare step, fed with both the conversion input and the converted values, serves
// the three kinds of output.
bool CImagerSession::Render(const TypedImageView& view)
{
  if (m_currentValues == nullptr || m_conversionInput == nullptr || view.data == nullptr)
    return false;
  const bool colours32 = view.type == EElementType::UInt32 || view.type == EElementType::RGBA32;
  if (view.type != EElementType::UInt8 && view.type != EElementType::RGB24 && !colours32)
    return false;
  const TypedImageView prepared = m_scaler.Prepare(ViewOf(m_conversionInput), ViewOf(m_currentValues), m_roiList);
  if (view.type == EElementType::UInt8)
    return m_scaler.RenderIndexes(prepared, view);
  if (view.type == EElementType::RGB24)
    return m_scaler.RenderRgb(prepared, view, m_palette.table.data());
  // Built anew from the palette on each call, so there is no 32-bit copy to refresh when the
  // palette changes.
  const auto colours = reduce::MakePaletteColors32(m_palette.table);
  return m_scaler.RenderColors32(prepared, view, colours.data());
}

// Unsupported types are ignored and the old setting stays. On a real change the buffer is dropped
// because its elements have the old type; the next Redraw allocates a new one. The type none turns
// drawing off.
void CImagerSession::SetRenderType(EElementType type)
{
  if (type != EElementType::UInt8 && type != EElementType::RGB24 && type != EElementType::RGBA32 &&
      type != EElementType::none)
    return;
  if (type != m_renderType) {
    m_renderType = type;
    m_render.reset();
  }
}

void CImagerSession::Redraw()
{
  if (m_renderType == EElementType::none)
    return;
  if (m_render == nullptr)
    m_render = MakeBuffer(m_renderType, GetPixelCount());
  if (m_render != nullptr)
    Render(ViewOf(m_render));
}

// Hands the old frame number back for FinishRead, then makes room for the raw pixels and one flag
// byte per pixel. Numbers above INT32_MAX are refused before anything changes, since
// m_currentFrame is signed and uses -1 for no frame.
IImagerFileStream* CImagerSession::StartRead(uint32_t frame, int32_t& previous)
{
  IImagerFileStream* stream = GetStream();
  if (stream == nullptr || frame > uint32_t(INT32_MAX))
    return nullptr;
  previous = m_currentFrame;
  // Whatever happens next, the buffers no longer hold a frame until the read
  // succeeds.
  m_currentFrame = -1;
  const uint32_t n = GetPixelCount();
  if (!EnsureBuffer(m_raw, stream->GetPixelType(), n) || !EnsureBuffer(m_pixelFlags, EElementType::UInt8, n))
    return nullptr;
  return stream;
}

// Writes the merged pixels to m_raw and their ranges to m_rangeIndex, the two inputs of
// ConvertMultiRange, which therefore has to follow. The sub-frames stay in the session so that
// Reconvert can merge them again.
void CImagerSession::MergeSubFrames(uint32_t count)
{
  TypedPointer subFrames[kRanges];
  for (uint8_t i = 0; i < kRanges; ++i)
    subFrames[i] = PointerOf(m_subFrames[i]);
  m_pipeline.MergeRanges(subFrames, count, PointerOf(m_raw), m_rangeIndex->GetDataAs<uint8_t>());
}

bool CImagerSession::ReadFrame(uint32_t frame, bool computeStatistics)
{
  int32_t previous = -1;
  IImagerFileStream* stream = StartRead(frame, previous);
  if (stream == nullptr)
    return false;
  const uint32_t n = GetPixelCount();

  if (stream->IsDualReadStream()) {
    if (!EnsureBuffer(m_rangeIndex, EElementType::UInt8, n))
      return false;
    if (!stream->ReadFrameDual(ViewOf(m_raw), frame, ViewOf(m_rangeIndex), m_set))
      return false;
    m_currentPreset = 0;
    bool present[kRanges] = {};
    // A failure here leaves m_currentFrame at -1 although m_raw has already been overwritten, so
    // Reconvert will refuse to work on it.
    if (!stream->GetReadPresetMask(present, kRanges))
      return false;
    std::copy(std::begin(present), std::end(present), m_rangesPresent.begin());
    // The plane names the range of each pixel; one beyond 7 would index past
    // the per-range tables.
    uint8_t* ranges = m_rangeIndex->GetDataAs<uint8_t>();
    std::replace_if(
        ranges, ranges + n, [](uint8_t r) { return r >= kRanges; }, uint8_t(0));
    TakeParametersInEffect();
    m_pipeline.SetRangeMask(m_rangesPresent.data(), kRanges);
    ConvertMultiRange(n);
    m_multiRangeFrame = true;
  } else {
    uint8_t preset = 0;
    if (!stream->ReadFrame(ViewOf(m_raw), frame, preset, m_set))
      return false;
    m_currentPreset = preset;
    m_rangesPresent.fill(false);
    // A preset number outside the table leaves the mask empty instead of writing past its end.
    if (preset < kRanges)
      m_rangesPresent[preset] = true;
    TakeParametersInEffect();
    m_pipeline.SetRangeMask(m_rangesPresent.data(), kRanges);
    CorrectAndConvertSingle(n);
    m_multiRangeFrame = false;
  }
  return FinishRead(previous, frame, computeStatistics);
}

bool CImagerSession::ReadSuperframe(uint32_t frame, bool computeStatistics)
{
  int32_t previous = -1;
  IImagerFileStream* stream = StartRead(frame, previous);
  const uint32_t n = GetPixelCount();
  if (stream == nullptr || !EnsureBuffer(m_rangeIndex, EElementType::UInt8, n))
    return false;
  const EElementType type = stream->GetPixelType();
  TypedImageView views[kRanges];
  for (uint8_t i = 0; i < kRanges; ++i) {
    if (!EnsureBuffer(m_subFrames[i], type, n))
      return false;
    views[i] = ViewOf(m_subFrames[i]);
  }
  bool present[kRanges] = {};
  if (!stream->ReadSuperframe(views, frame, present, m_set))
    return false;
  std::copy(std::begin(present), std::end(present), m_rangesPresent.begin());
  // The lowest preset present becomes the current one: with presets 2 and 5 present,
  // m_currentPreset is 2. With none present the read fails before merging.
  const auto first = std::find(m_rangesPresent.begin(), m_rangesPresent.end(), true);
  if (first == m_rangesPresent.end())
    return false;
  m_currentPreset = uint8_t(first - m_rangesPresent.begin());

  TakeParametersInEffect();
  m_pipeline.SetRangeMask(m_rangesPresent.data(), kRanges);
  MergeSubFrames(n);
  ConvertMultiRange(n);
  m_multiRangeFrame = true;
  return FinishRead(previous, frame, computeStatistics);
}

// Converts the held frame again without reading pixels from the stream. The frame number stays as
// it is, and InitIsothermValues is not run.
bool CImagerSession::Reconvert(bool computeStatistics)
{
  IImagerFileStream* stream = GetStream();
  if (stream == nullptr || m_currentFrame == -1 || m_raw == nullptr || m_pixelFlags == nullptr)
    return false;
  const uint32_t n = GetPixelCount();
  TakeParametersInEffect();
  m_pipeline.SetRangeMask(m_rangesPresent.data(), kRanges);
  // Tested first because m_multiRangeFrame is true for dual frames too. Their pixels arrive
  // merged, and the next branch would overwrite them from sub-frames that a dual read does not
  // fill.
  if (stream->IsDualReadStream() && m_rangeIndex != nullptr) {
    ConvertMultiRange(n);
  } else if (m_multiRangeFrame && m_rangeIndex != nullptr) {
    MergeSubFrames(n);
    ConvertMultiRange(n);
  } else {
    CorrectAndConvertSingle(n);
  }
  if (computeStatistics)
    EvaluateAllRois();
  Redraw();
  return true;
}

// Reads into the caller's memory and leaves the session's buffers and current frame alone; m_set
// is still passed to the stream, as in the session's own reads.
bool CImagerSession::ReadFrameInto(TypedImageView view, uint32_t frame, uint8_t& preset)
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && stream->ReadFrame(view, frame, preset, m_set);
}

bool CImagerSession::ReadDualInto(TypedImageView view, uint32_t frame, TypedImageView second)
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && stream->ReadFrameDual(view, frame, second, m_set);
}

bool CImagerSession::ReadSuperframeInto(TypedImageView* views, uint32_t frame, bool* present)
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && views != nullptr && present != nullptr &&
         stream->ReadSuperframe(views, frame, present, m_set);
}

bool CImagerSession::ReadFrameHeader(uint32_t frame, uint8_t& preset)
{
  IImagerFileStream* stream = GetStream();
  return stream != nullptr && stream->ReadFrameHeader(frame, preset, m_set);
}

} // namespace qor::file
