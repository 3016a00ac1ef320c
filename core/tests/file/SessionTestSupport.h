/*
 * Serves frames and metadata straight from public fields that a test fills in, with one object
 * acting as the file and as all its streams. FillReduceObjects turns the fields into reduce
 * objects, while both read calls pass through Fill, which checks the request, copies the pixels
 * and remembers the frame. GetReadPresetMask reports on that remembered frame, so a successful
 * read has to come first. The converter computes values from count, emissivity and range, and
 * keeps replaced emissivities on a stack so that pushes and pops must pair up.
 */
#pragma once

// Helpers of the session tests: a recording in memory whose frames, presets,
// reading path (single, dual read, superframes) and reduce objects the test
// chooses, and a linear converter, registered in a factory of its own, that
// takes object parameters and can be inverted.

#include "core/convert/ConverterClass.h"
#include "core/convert/ConverterFactory.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace qor::file::test {

// Streams have no state of their own: frames, read count and last frame read are shared by all
// stream indexes. A frame's values must not exceed width x height entries, because Fill copies as
// many as the frame holds.
class CSessionRecording : public IImagerFile, public IImagerFileStream
{
public:
  struct SFrame
  {
    uint8_t preset = 0;
    std::vector<float> values;   // stored in the pixel type
    // One range number per pixel, in the same order as values. It may stay empty for recordings
    // that are not read as dual.
    std::vector<uint8_t> ranges; // second plane of a dual-read frame
  };

  uint16_t width = 4;
  uint16_t height = 3;
  EElementType pixelType = EElementType::UInt16;
  std::vector<SFrame> frames;
  // Preset numbers serve as indexes into the caller's mask, so each must be below MaxPresets.
  std::vector<uint8_t> presets{0};
  uint16_t streams = 1; // every stream shows the same frames
  bool dualRead = false;
  bool superframes = false;
  // Frame number whose read fails. The default of -1 matches no frame.
  int64_t failReadAt = -1;
  bool fillFails = false;
  bool withSourceInfo = true;
  EUnit unit = UnitCounts;
  ETempType tempType = ETempType::Celsius;
  int32_t adBits = 14;
  SGuid pixelFormat = kPixelFormatGrayscaleUInt16;
  // The optional fields add their reduce object to the set only when they hold a value.
  std::optional<double> fov; // micro-radians per pixel, both axes
  std::optional<float> distance;
  std::optional<std::string> workspaceText;
  bool canSaveWorkspace = false;
  std::vector<std::string> savedTexts;
  // Counts single and dual reads together, including those that fail.
  int readCalls = 0;

  // A frame whose pixel i holds first + step x i.
  void AddRamp(uint8_t preset, float first, float step)
  {
    SFrame frame;
    frame.preset = preset;
    // Uses the size at the time of the call, so set width and height first. With the default 4 x
    // 3, AddRamp(0, 100, 10) stores twelve values from 100 to 210.
    for (uint32_t i = 0; i < uint32_t(width) * height; ++i)
      frame.values.push_back(first + step * float(i));
    frames.push_back(frame);
  }

  // IImagerFile
  const char* GetTypeName() override { return "SessionTest"; }
  std::wstring GetFileName() override { return L"session.test"; }
  // There is nothing to open by path; tests fill in the fields instead.
  bool Open(IFileSystem*, const std::wstring&, uint32_t) override { return false; }
  uint16_t GetStreamNumber() override { return 0; }
  void SetStreamNumber(uint16_t) override {}
  void Close() override {}
  uint16_t GetStreamCount() override { return streams; }
  IImagerFileStream* GetStream(uint16_t index) override { return index < streams ? this : nullptr; }
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override
  {
    // Fails before the set is touched, so the caller's set stays as it was.
    if (fillFails)
      return false;
    // With withSourceInfo off the loop body is skipped, but the optional objects below are still
    // added.
    for (uint16_t s = 0; withSourceInfo && s < streams; ++s) {
      auto info = reduce::GetSourceInfoForStream(set, s, true);
      info->width = width;
      info->height = height;
      info->unit = unit;
      info->tempType = tempType;
      info->adBits = adBits;
      info->pixelFormat = pixelFormat;
      info->pixelType = pixelType;
      // Every entry is assigned, not just the listed ones: presets {0, 2} enable 0 and 2 and
      // disable the rest, even if the set already held a description.
      for (std::size_t i = 0; i < info->presets.size(); ++i)
        info->presets[i].enabled = std::find(presets.begin(), presets.end(), uint8_t(i)) != presets.end();
    }
    if (fov) {
      auto f = set.GetFOV(true);
      f->ihfov = *fov;
      f->ivfov = *fov;
      f->valid = true;
    }
    if (distance) {
      auto p = set.GetObjectParameters(true);
      p->distance = *distance;
      p->valid = true;
    }
    if (workspaceText) {
      auto w = set.GetTyped<reduce::CWorkspaceReduceObject>(0, -1, true);
      w->text = *workspaceText;
    }
    return true;
  }
  bool CanSaveReduceObject(const SGuid& typeId) override
  {
    return canSaveWorkspace && typeId == reduce::CWorkspaceReduceObject::ClassTypeId;
  }
  bool SaveReduceObject(std::shared_ptr<reduce::IReduceObject> object) override
  {
    // The cast gives null for any other kind of object, which is then refused like a save that is
    // not allowed.
    auto w = std::dynamic_pointer_cast<reduce::CWorkspaceReduceObject>(object);
    if (!canSaveWorkspace || w == nullptr)
      return false;
    savedTexts.push_back(w->text);
    return true;
  }

  // IImagerFileStream
  EElementType GetPixelType() override { return pixelType; }
  EUnit GetUnit() override { return unit; }
  ETempType GetTempType() override { return tempType; }
  uint16_t GetWidth() override { return width; }
  uint16_t GetHeight() override { return height; }
  uint32_t GetFrameCount() override { return uint32_t(frames.size()); }
  uint32_t GetPresetOfFrame(uint32_t frame) override { return frame < frames.size() ? frames[frame].preset : 255; }
  bool IsDualReadStream() override { return dualRead; }
  bool IsSuperframeStream() override { return superframes; }
  bool GetPresetMask(bool* mask, std::size_t count) override
  {
    // A mask shorter than MaxPresets is refused, so the writes below stay inside it.
    if (mask == nullptr || count < MaxPresets)
      return false;
    std::fill_n(mask, count, false);
    for (uint8_t p : presets)
      mask[p] = true;
    return true;
  }
  bool GetReadPresetMask(bool* mask, std::size_t count) override
  {
    // Before the first successful read there is no frame to report on.
    if (mask == nullptr || count < MaxPresets || m_lastRead < 0)
      return false;
    std::fill_n(mask, count, false);
    // Range bytes above 7 are counted as 7, so a 9 marks entry 7. A frame without ranges gives an
    // all-false mask.
    for (uint8_t r : frames[std::size_t(m_lastRead)].ranges)
      mask[std::min<uint8_t>(r, 7)] = true;
    return true;
  }
  bool ReadFrame(TypedImageView image, uint32_t frame, uint8_t& preset, reduce::CReduceObjectSet&) override
  {
    ++readCalls;
    // The preset is written only on success; after a failure the caller's value is unchanged.
    if (!Fill(image, frame))
      return false;
    preset = frames[frame].preset;
    return true;
  }
  bool ReadFrameDual(TypedImageView image, uint32_t frame, TypedImageView second, reduce::CReduceObjectSet&) override
  {
    ++readCalls;
    // Fill runs first, so a rejected second view still leaves the first image written and the
    // frame remembered as last read.
    if (!Fill(image, frame) || second.type != EElementType::UInt8 || second.data == nullptr)
      return false;
    // Copies one byte per stored range, so the second view needs room for that many.
    std::memcpy(second.data, frames[frame].ranges.data(), frames[frame].ranges.size());
    return true;
  }

private:
  bool Fill(const TypedImageView& image, uint32_t frame)
  {
    // The index test comes first because later code indexes frames with it. Widening the frame
    // number to 64 bits keeps a failReadAt of -1 from equalling the largest unsigned frame number.
    if (frame >= frames.size() || int64_t(frame) == failReadAt || image.type != pixelType || image.width != width ||
        image.height != height || image.data == nullptr)
      return false;
    const std::vector<float>& v = frames[frame].values;
    for (std::size_t i = 0; i < v.size(); ++i) {
      // Conversion to 16 bits drops the fraction, so 100.9 is stored as 100, and values must lie
      // within 0 to 65535. Any other pixel type is written as float.
      if (pixelType == EElementType::UInt16)
        static_cast<uint16_t*>(image.data)[i] = uint16_t(v[i]);
      else
        static_cast<float*>(image.data)[i] = v[i];
    }
    m_lastRead = frame;
    return true;
  }

  int64_t m_lastRead = -1;
};

// Offers Radiance (Factory) from any source: value = 2 x count x emissivity
// + 1000 x range, flags 0; invertible; takes object parameters.
class CLinearConverter : public reduce::TConverterClass<CLinearConverter>
{
public:
  static constexpr SGuid ClassTypeId = SGuid{0x5e5510, 1, 2, {3, 4, 5, 6, 7, 8, 9, 11}};
  static constexpr const char* ClassName = "SessionLinearConverter";

  static bool Probe(std::vector<int>& units, EUnit, reduce::CReduceObjectSet*)
  {
    // The same single unit is offered whatever the source unit or set.
    units = {UnitRadianceFactory};
    return true;
  }
  bool SupportsObjectParameters() const override { return true; }
  bool IsInvertible() const override { return true; }
  bool PushObjectParameters(const reduce::CObjectParametersReduceObject& parameters) override
  {
    // The current emissivity is saved before it is replaced: from 1.0, pushing 0.5 makes 0.5
    // active and the matching pop brings 1.0 back. Other object parameters are ignored.
    m_stack.push_back(m_emissivity);
    m_emissivity = parameters.emissivity;
    return true;
  }
  bool PopObjectParameters() override
  {
    // A pop without a matching push fails and keeps the emissivity in use.
    if (m_stack.empty())
      return false;
    m_emissivity = m_stack.back();
    m_stack.pop_back();
    return true;
  }
  bool ConvertPixels(TypedPointer src, const uint32_t* indices, uint32_t count, TypedPointer dst,
                     uint8_t* flags) override
  {
    // Indices choose the source pixels while results are packed: with indices {5, 2}, dst[0] comes
    // from pixel 5 and dst[1] from pixel 2.
    for (uint32_t k = 0; k < count; ++k)
      static_cast<float*>(dst.data)[k] = Value(src, indices[k], GetActiveRange());
    std::memset(flags, 0, count);
    return true;
  }
  bool ConvertPixelsRanged(TypedPointer src, const uint8_t* ranges, const uint32_t* indices, uint32_t count,
                           TypedPointer dst, uint8_t* flags) override
  {
    // Ranges are looked up by pixel index, as the source is, and not by position in the index
    // list.
    for (uint32_t k = 0; k < count; ++k)
      static_cast<float*>(dst.data)[k] = Value(src, indices[k], ranges[indices[k]]);
    std::memset(flags, 0, count);
    return true;
  }
  bool ConvertFrameRanged(TypedPointer src, const uint8_t* ranges, TypedPointer dst, uint8_t* flags,
                          uint32_t count) override
  {
    for (uint32_t i = 0; i < count; ++i)
      static_cast<float*>(dst.data)[i] = Value(src, i, ranges[i]);
    std::memset(flags, 0, count);
    return true;
  }
  bool ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count) override
  {
    for (uint32_t i = 0; i < count; ++i)
      static_cast<float*>(dst.data)[i] = Value(src, i, GetActiveRange());
    std::memset(flags, 0, count);
    return true;
  }
  // Range 255 means the active range. With raw 100, emissivity 0.5 and range 2 the value is 2 x
  // 100 x 0.5 + 2000 = 2100.
  bool ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range) override
  {
    *value = 2.0f * raw * m_emissivity + 1000.0f * float(range == 255 ? GetActiveRange() : range);
    *flag = 0;
    return true;
  }
  // Undoes ConvertValue for the same range and emissivity: (2100 - 2000) / (2 x 0.5) = 100. The
  // emissivity must not be zero.
  bool InvertValue(float value, float* raw, uint8_t* flag, uint8_t range) override
  {
    *raw = (value - 1000.0f * float(range == 255 ? GetActiveRange() : range)) / (2.0f * m_emissivity);
    *flag = 0;
    return true;
  }
  // A value does not fix its range: at emissivity 0.5, 2100 is raw 100 in range 2 or raw 1100 in
  // range 1. The active range is therefore the answer.
  uint8_t FindRangeForValue(float) override { return GetActiveRange(); }

private:
  float Value(TypedPointer src, uint32_t i, uint8_t range) const
  {
    const float raw = src.type == EElementType::UInt16 ? float(static_cast<const uint16_t*>(src.data)[i])
                                                       : static_cast<const float*>(src.data)[i];
    return 2.0f * raw * m_emissivity + 1000.0f * float(range);
  }

  float m_emissivity = 1.0f;
  std::vector<float> m_stack;
};

inline const reduce::CConverterFactory& LinearFactory()
{
  // Both statics are initialised once, on the first call and in this order, so the factory exists
  // before the converter is registered in it.
  static reduce::CConverterFactoryImpl factory;
  static const bool registered =
      factory.Register(CLinearConverter::ClassName, CLinearConverter::ClassTypeId, &CLinearConverter::Probe,
                       &CLinearConverter::Create, &CLinearConverter::Destroy);
  (void)registered;
  return factory;
}

} // namespace qor::file::test
