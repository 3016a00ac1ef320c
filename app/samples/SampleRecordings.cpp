#include "app/samples/SampleRecordings.h"

#include "core/base/DateTime.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/convert/Unit.h"
#include "core/file/IImagerFile.h"
#include "core/file/IImagerFileStream.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/io/FileSystem.h"
#include "core/pipeline/FramePipeline.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
// The calibrations the converter tests hold the families' models to: each
// spans the scene's temperatures with room on both sides.
#include "core/tests/convert/FactoryConverterTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include <stdlib.h>

namespace qor::samples {

namespace {

// The camera families whose factory calibrations the converters know.
enum class EFamily
{
  Quelta,
  Ostrel,
  Tamberlow,
  Brenor,
};

struct SFormatFamily
{
  SSampleFormat format;
  EFamily family;
};

const std::vector<SFormatFamily>& FormatFamilies()
{
  static const std::vector<SFormatFamily> families = {
      {{"seq", "SEQ-IDG"}, EFamily::Ostrel}, {{"seq-zff", "SEQ-ZFF"}, EFamily::Brenor},
      {{"ats", "ATS"}, EFamily::Ostrel},     {{"sfmov", "SFMOV"}, EFamily::Tamberlow},
      {{"ptw", "PTW"}, EFamily::Quelta},
  };
  return families;
}

// The camera sends its integration time with every frame (microseconds);
// the calibration of the family was made at this one.
constexpr float kIntegrationMicroseconds = 1000.0f;

// The temperatures the count table covers, and its step (degrees Celsius).
constexpr float kTableLowest = -30.0f;
constexpr float kTableHighest = 150.0f;
constexpr float kTableStep = 0.01f;

// A value in [-1, 1] that looks random and is the same on every run.
float Noise(uint32_t a, uint32_t b, uint32_t c)
{
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return float(h & 0xFFFFFFu) / float(0x7FFFFF) - 1.0f;
}

void FillRecordingObjects(reduce::CReduceObjectSet& set, const SSceneSpec& spec, EFamily family)
{
  auto source = reduce::GetSourceInfo(set, true);
  source->pixelType = EElementType::UInt16;
  source->pixelFormat = GetPixelFormatForElementType(EElementType::UInt16);
  source->unit = UnitCounts;
  source->cameraName = "Sample camera";
  source->width = source->frameWidth = source->superframeWidth = spec.width;
  source->height = source->frameHeight = source->superframeHeight = spec.height;
  for (reduce::SSourceRangeInfo& range : source->presets)
    range.enabled = false;
  reduce::SSourceRangeInfo& range = source->presets[0];
  range.enabled = true;
  range.frameRate = spec.frameRate;
  range.frameRateValid = true;
  range.integrationTime = kIntegrationMicroseconds / 1000.0;
  range.integrationTimeValid = true;
  switch (family) {
  case EFamily::Quelta:
    set.Add(test::MakeFamilyCalibration(test::EFamily::Quelta, 0));
    set.GetTyped<reduce::CQueltaCameraInfoReduceObject>(0, reduce::AnyPreset, true)->valid = true;
    break;
  case EFamily::Ostrel:
  case EFamily::Tamberlow:
    set.Add(
        test::MakeFamilyCalibration(family == EFamily::Ostrel ? test::EFamily::Ostrel : test::EFamily::Tamberlow, 0));
    test::FillScene(*set.GetObjectParameters(true));
    break;
  case EFamily::Brenor: {
    // The camera's record carries the calibration and the scene, and the
    // writer stores it with every frame as the camera sent it.
    const auto calibration = test::AddBrenorCalibration(set);
    const auto parameters = set.GetObjectParameters(false);
    file::SCameraRecord record;
    record.bytes.fill(0);
    file::PutBrenorFactoryCal(record, *calibration);
    file::PutObjectParameters(record, *parameters);
    const std::string model = "Sample camera";
    std::copy(model.begin(), model.end(), record.bytes.begin() + file::SCameraRecord::CameraModelOffset);
    record.Put<uint16_t>(file::SCameraRecord::FrameRateOffset, uint16_t(std::lround(spec.frameRate)));
    set.GetTyped<reduce::CBrenorCameraInfoReduceObject>(0, reduce::AnyPreset, true)->cameraBlock = record.bytes;
    break;
  }
  }
}

CDateTime FrameTime(const SSceneSpec& spec, uint32_t k)
{
  static const int64_t first = CDateTime(SDate(2025, 6, 12), STimeOfDay(10, 0, 0, 0, 0), CDateTime::Utc).ToFileTime();
  return CDateTime::FromFileTime(first + int64_t(std::llround(double(k) * 1e7 / spec.frameRate)), CDateTime::Utc);
}

// Writes the frames the callback fills through the named writer into the
// path (without extension); the path of the recording or empty.
template <class Fill>
std::wstring WriteRecording(const SSampleFormat& format, const SSceneSpec& spec, EFamily family,
                            const std::wstring& basePath, uint32_t frames, Fill&& fill, std::string& error)
{
  reduce::CReduceObjectSet set;
  FillRecordingObjects(set, spec, family);
  file::CImagerFileFactory& registry = file::CImagerFileFactory::GetInstance();
  std::wstring extension;
  if (!registry.GetWriterExtension(extension, set, 0, format.writer)) {
    error = std::string("no writer takes a ") + format.writer + " recording";
    return {};
  }
  const std::shared_ptr<file::IImagerFile> writer =
      registry.CreateWriter(CFileSystem::GetInstance(), basePath, set, 0, format.writer);
  if (!writer || std::string(writer->GetTypeName()) != format.writer) {
    error = std::string("the ") + format.writer + " writer cannot create " + ToNarrow(basePath + extension);
    return {};
  }
  file::IImagerFileStream* stream = writer->GetStream(0);
  std::vector<uint16_t> counts(std::size_t(spec.width) * spec.height);
  const TypedImageView view{EElementType::UInt16, counts.data(),     spec.width, spec.height, 1,
                            2u * spec.width,      2u * counts.size()};
  for (uint32_t k = 0; k < frames; ++k) {
    fill(k, counts);
    // A frame goes with the recording's objects, as a conversion hands them
    // over: some formats store the camera's state with every frame.
    set.GetFrameInfoForStream(0, 0, true)->time = FrameTime(spec, k);
    if (family == EFamily::Quelta) {
      auto values = set.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 0, true);
      values->valid = true;
      values->integrationTime = kIntegrationMicroseconds;
    }
    if (!stream || !stream->WriteFrame(view, 0, set)) {
      error = "frame " + std::to_string(k) + " could not be written";
      return {};
    }
  }
  if (!writer->Finish()) {
    error = "the recording could not be completed";
    return {};
  }
  writer->Close();
  return basePath + extension;
}

// Counts for temperatures from kTableLowest in steps of kTableStep, as the
// recording converts them once it is read back: a short recording of the
// format is written, opened through the registry and its counts converted
// by the frame pipeline the player uses.
bool CountTable(const SSampleFormat& format, const SSceneSpec& spec, EFamily family, const std::wstring& folder,
                std::vector<uint16_t>& table, std::string& error)
{
  std::string scratch = ToNarrow(CombinePath(folder, L".probe-XXXXXX", L'/'));
  if (mkdtemp(scratch.data()) == nullptr) {
    error = "no scratch folder in " + ToNarrow(folder);
    return false;
  }
  const std::wstring probeFolder = ToWide(scratch);
  const auto removeProbe = [&] { CFileSystem::GetInstance()->RemoveDirectory(probeFolder, true); };
  const std::wstring probe = WriteRecording(
      format, spec, family, CombinePath(probeFolder, L"probe", L'/'), 1,
      [](uint32_t, std::vector<uint16_t>& counts) { std::fill(counts.begin(), counts.end(), uint16_t(8000)); }, error);
  if (probe.empty()) {
    removeProbe();
    return false;
  }
  std::vector<std::pair<float, uint16_t>> valid;
  {
    const std::shared_ptr<file::IImagerFile> recording =
        file::CImagerFileFactory::GetInstance().Open(CFileSystem::GetInstance(), probe, file::OpenWithSiblings);
    reduce::CReduceObjectSet objects;
    std::vector<uint16_t> counts(std::size_t(spec.width) * spec.height);
    const TypedImageView view{EElementType::UInt16, counts.data(),     spec.width, spec.height, 1,
                              2u * spec.width,      2u * counts.size()};
    uint8_t preset = 0;
    if (!recording || !recording->FillReduceObjects(objects) || !recording->GetStream(0) ||
        !recording->GetStream(0)->ReadFrame(view, 0, preset, objects)) {
      error = "the written recording does not read back";
      removeProbe();
      return false;
    }
    reduce::CFramePipeline pipeline;
    pipeline.SetReduceObjectSet(&objects);
    std::vector<uint16_t> every(65536);
    for (std::size_t c = 0; c < every.size(); ++c)
      every[c] = uint16_t(c);
    std::vector<float> values(every.size());
    std::vector<uint8_t> flags(every.size());
    if (!pipeline.SetUnit(UnitTemperatureFactory, ETempType::Celsius) || !pipeline.HasConverter() ||
        !pipeline.ConvertFrame({every.data(), EElementType::UInt16}, {values.data(), EElementType::Flt32}, flags.data(),
                               uint32_t(every.size()))) {
      error = "the recording offers no factory temperature";
      removeProbe();
      return false;
    }
    for (std::size_t c = 0; c < every.size(); ++c)
      if (flags[c] == 0 && std::isfinite(values[c]))
        valid.emplace_back(values[c], uint16_t(c));
  }
  removeProbe();
  if (valid.size() < 2) {
    error = "the calibration converts no count";
    return false;
  }
  std::sort(valid.begin(), valid.end());
  const std::size_t steps = std::size_t(std::lround((kTableHighest - kTableLowest) / kTableStep)) + 1;
  table.resize(steps);
  for (std::size_t i = 0; i < steps; ++i) {
    const float t = kTableLowest + float(i) * kTableStep;
    auto next = std::lower_bound(valid.begin(), valid.end(), std::make_pair(t, uint16_t(0)));
    if (next == valid.end())
      next = valid.end() - 1;
    else if (next != valid.begin() && t - (next - 1)->first < next->first - t)
      --next;
    table[i] = next->second;
  }
  // The scene must lie inside the calibrated span.
  for (float t : {spec.coolest - 2.0f, spec.object + 2.0f}) {
    const auto within = [&](const std::pair<float, uint16_t>& entry) { return std::fabs(entry.first - t) < 0.5f; };
    if (std::none_of(valid.begin(), valid.end(), within)) {
      error = "the calibration does not reach " + std::to_string(t) + " degrees";
      return false;
    }
  }
  return true;
}

} // namespace

const std::vector<SSampleFormat>& GetSampleFormats()
{
  static const std::vector<SSampleFormat> formats = [] {
    std::vector<SSampleFormat> list;
    for (const SFormatFamily& entry : FormatFamilies())
      list.push_back(entry.format);
    return list;
  }();
  return formats;
}

void ObjectCentre(const SSceneSpec& spec, uint32_t k, double& x, double& y)
{
  // One turn of the ellipse over the recording, so that a looped playback
  // runs on without a jump.
  const double phase = 2.0 * std::numbers::pi * double(k) / double(std::max<uint32_t>(spec.frames, 1));
  x = spec.width * (0.5 + 0.32 * std::cos(phase));
  y = spec.height * (0.5 + 0.27 * std::sin(phase));
}

float SceneTemperature(const SSceneSpec& spec, uint32_t k, uint32_t x, uint32_t y)
{
  const float across = spec.width > 1 ? float(x) / float(spec.width - 1) : 0.0f;
  const float down = spec.height > 1 ? float(y) / float(spec.height - 1) : 0.0f;
  const float background = spec.coolest + (spec.warmest - spec.coolest) * across + 1.5f * (down - 0.5f) +
                           0.05f * Noise(x, y, 0xFFFFFFFFu) + 0.08f * Noise(x, y, k);
  double cx = 0.0;
  double cy = 0.0;
  ObjectCentre(spec, k, cx, cy);
  const double radius = 0.07 * spec.width;
  const double r = std::hypot(double(x) + 0.5 - cx, double(y) + 0.5 - cy) / radius;
  // A warm core, a little warmer at its middle, and a soft rim.
  double weight = 0.0;
  if (r < 1.0)
    weight = 1.0 - 0.1 * r * r;
  else if (r < 1.5)
    weight = 0.9 * (0.5 + 0.5 * std::cos(std::numbers::pi * (r - 1.0) / 0.5));
  return background + float(weight) * (spec.object - background);
}

std::wstring WriteSampleRecording(const SSampleFormat& format, const SSceneSpec& spec, const std::wstring& folder,
                                  std::string& error)
{
  const auto entry = std::find_if(FormatFamilies().begin(), FormatFamilies().end(), [&](const SFormatFamily& f) {
    return std::string(f.format.writer) == format.writer;
  });
  if (entry == FormatFamilies().end()) {
    error = std::string("no sample of the format ") + format.writer;
    return {};
  }
  if (spec.width == 0 || spec.height == 0 || spec.frames == 0 || !(spec.frameRate > 0.0f)) {
    error = "an empty scene";
    return {};
  }
  std::vector<uint16_t> table;
  if (!CountTable(format, spec, entry->family, folder, table, error))
    return {};
  const auto fill = [&](uint32_t k, std::vector<uint16_t>& counts) {
    for (uint32_t y = 0; y < spec.height; ++y)
      for (uint32_t x = 0; x < spec.width; ++x) {
        const float t = SceneTemperature(spec, k, x, y);
        const long step = std::lround((t - kTableLowest) / kTableStep);
        counts[std::size_t(y) * spec.width + x] = table[std::size_t(std::clamp<long>(step, 0, long(table.size()) - 1))];
      }
  };
  return WriteRecording(format, spec, entry->family, CombinePath(folder, L"sample", L'/'), spec.frames, fill, error);
}

} // namespace qor::samples
