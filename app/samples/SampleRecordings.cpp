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

// The moment the first frame of a sample was taken.
int64_t FirstFrameTicks()
{
  static const int64_t first = CDateTime(SDate(2025, 6, 12), STimeOfDay(10, 0, 0, 0, 0), CDateTime::Utc).ToFileTime();
  return first;
}

CDateTime FrameTime(const SSceneSpec& spec, uint32_t k)
{
  return CDateTime::FromFileTime(FirstFrameTicks() + int64_t(std::llround(double(k) * 1e7 / spec.frameRate)),
                                 CDateTime::Utc);
}

// Writes the frames the callback fills (elements of type T, rows packed)
// through the named writer into the path (without extension), each with
// the recording's objects and the time `time(k)` gives it, after `each(k,
// set)` added what the camera sends with a frame; the path of the recording
// or empty.
template <class T, class Fill, class Time, class Each>
std::wstring WriteFrames(const SSampleFormat& format, reduce::CReduceObjectSet& set, uint16_t width, uint16_t height,
                         const std::wstring& basePath, uint32_t frames, Fill&& fill, Time&& time, Each&& each,
                         std::string& error)
{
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
  constexpr EElementType type = sizeof(T) == 1 ? EElementType::UInt8 : EElementType::UInt16;
  std::vector<T> pixels(std::size_t(width) * height);
  const TypedImageView view{type, pixels.data(), width, height, 1, sizeof(T) * width, sizeof(T) * pixels.size()};
  for (uint32_t k = 0; k < frames; ++k) {
    fill(k, pixels);
    // A frame goes with the recording's objects, as a conversion hands them
    // over: some formats store the camera's state with every frame.
    set.GetFrameInfoForStream(0, 0, true)->time = time(k);
    each(k, set);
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

// Writes the frames the callback fills through the named writer into the
// path (without extension); the path of the recording or empty.
template <class Fill>
std::wstring WriteRecording(const SSampleFormat& format, const SSceneSpec& spec, EFamily family,
                            const std::wstring& basePath, uint32_t frames, Fill&& fill, std::string& error)
{
  reduce::CReduceObjectSet set;
  FillRecordingObjects(set, spec, family);
  return WriteFrames<uint16_t>(
      format, set, spec.width, spec.height, basePath, frames, fill, [&](uint32_t k) { return FrameTime(spec, k); },
      [family](uint32_t, reduce::CReduceObjectSet& objects) {
        if (family == EFamily::Quelta) {
          auto values = objects.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, 0, true);
          values->valid = true;
          values->integrationTime = kIntegrationMicroseconds;
        }
      },
      error);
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

// ---- The infrared and visible pair ------------------------------------------

namespace {

// The scene is laid out in infrared pixels ("world" units); a view of it
// maps a world point p to the pixel scale * p + offset.
struct SPairView
{
  uint32_t width = 0;
  uint32_t height = 0;
  double scale = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;

  double WorldX(double px) const { return (px - offsetX) / scale; }
  double WorldY(double py) const { return (py - offsetY) / scale; }
};

SPairView InfraredView(const SPairSpec& spec)
{
  return {spec.irWidth, spec.irHeight, 1.0, 0.0, 0.0};
}

SPairView VisibleView(const SPairSpec& spec)
{
  return {spec.visibleWidth, spec.visibleHeight, spec.scale, spec.offsetX, spec.offsetY};
}

// The wall behind the shapes: a little warmer to the right and downwards.
float WallCelsius(const SPairSpec& spec, double x, double y)
{
  return 19.0f + 3.0f * float(x / spec.irWidth) + 1.0f * float(y / spec.irHeight - 0.5);
}

// The visible grey of a surface of that temperature at that place: a
// warmer surface of this wall is a lighter one, and the light falls off
// from the top left corner.
float GreyOfCelsius(const SPairSpec& spec, float celsius, double x, double y)
{
  const double away = std::hypot(x / spec.irWidth, y / spec.irHeight) / std::numbers::sqrt2;
  return float(1.08 - 0.22 * away) * (36.0f + 5.6f * (celsius - kPairCoolestCelsius));
}

// A shape on the wall: a rectangle, or a disc inside it.
struct SPairShape
{
  SPairRect rect;
  bool disc = false;
  float celsius = 0.0f;
};

// Plates and pucks laid over each other all over what either camera sees,
// each of its own size, place and temperature: corners, edges and crossings
// that both pictures share and that look alike nowhere else. The lamp
// hangs on a bare patch of the wall.
std::vector<SPairShape> PairShapes(const SPairSpec& spec)
{
  const SPairView visible = VisibleView(spec);
  const double left = std::min(0.0, visible.WorldX(0.0)) - 10.0;
  const double top = std::min(0.0, visible.WorldY(0.0)) - 10.0;
  const double right = std::max(double(spec.irWidth), visible.WorldX(visible.width)) + 10.0;
  const double bottom = std::max(double(spec.irHeight), visible.WorldY(visible.height)) + 10.0;
  // Sizes in proportion to the infrared picture (320 pixels across).
  const double unit = spec.irWidth / 320.0;
  const SPairRect lamp = PairLamp(spec);
  const auto count = uint32_t((right - left) * (bottom - top) / (220.0 * unit * unit));
  std::vector<SPairShape> shapes;
  for (uint32_t n = 0; n < count; ++n) {
    const auto random = [&](uint32_t salt) { return 0.5 + 0.5 * double(Noise(n, salt, 0x7A11u)); };
    SPairShape shape;
    shape.disc = random(1) < 0.3;
    const double w = unit * (shape.disc ? 6.0 + 18.0 * random(2) : 5.0 + 30.0 * random(2));
    const double h = shape.disc ? w : unit * (5.0 + 30.0 * random(3));
    shape.rect.left = left + (right - left - w) * random(4);
    shape.rect.top = top + (bottom - top - h) * random(5);
    shape.rect.right = shape.rect.left + w;
    shape.rect.bottom = shape.rect.top + h;
    if (shape.rect.right > lamp.left - 6 * unit && shape.rect.left < lamp.right + 6 * unit &&
        shape.rect.bottom > lamp.top - 6 * unit && shape.rect.top < lamp.bottom + 6 * unit)
      continue;
    // From a little cooler than the wall to 20 degrees warmer.
    const float wall =
        WallCelsius(spec, 0.5 * (shape.rect.left + shape.rect.right), 0.5 * (shape.rect.top + shape.rect.bottom));
    shape.celsius = std::max(kPairCoolestCelsius + 1.0f, wall - 6.0f + 26.0f * float(random(6)));
    shapes.push_back(shape);
  }
  return shapes;
}

// The part of pixel (px, py) of the view that the rectangle covers, 0 to 1.
double Coverage(const SPairView& view, const SPairRect& rect, uint32_t px, uint32_t py)
{
  const double x0 = view.WorldX(px), x1 = view.WorldX(px + 1.0);
  const double y0 = view.WorldY(py), y1 = view.WorldY(py + 1.0);
  const double across = std::min(rect.right, x1) - std::max(rect.left, x0);
  const double down = std::min(rect.bottom, y1) - std::max(rect.top, y0);
  return across <= 0.0 || down <= 0.0 ? 0.0 : across * down / ((x1 - x0) * (y1 - y0));
}

// The pixels of the view the rectangle (in world units) touches.
void PixelsOf(const SPairView& view, const SPairRect& rect, uint32_t& x0, uint32_t& x1, uint32_t& y0, uint32_t& y1)
{
  const auto first = [](double p, uint32_t size) { return uint32_t(std::clamp(std::floor(p), 0.0, double(size))); };
  const auto last = [](double p, uint32_t size) { return uint32_t(std::clamp(std::ceil(p), 0.0, double(size))); };
  x0 = first(view.scale * rect.left + view.offsetX, view.width);
  x1 = last(view.scale * rect.right + view.offsetX, view.width);
  y0 = first(view.scale * rect.top + view.offsetY, view.height);
  y1 = last(view.scale * rect.bottom + view.offsetY, view.height);
}

// Lays the value over the pixels of the view the rectangle covers, each as
// far as it covers it.
void PaintRect(const SPairView& view, const SPairRect& rect, float value, std::vector<float>& pixels)
{
  uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  PixelsOf(view, rect, x0, x1, y0, y1);
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) {
      const float c = float(Coverage(view, rect, x, y));
      float& p = pixels[std::size_t(y) * view.width + x];
      p += c * (value - p);
    }
}

// The same for the disc inside the rectangle, each pixel sampled 4 x 4
// times.
void PaintDisc(const SPairView& view, const SPairRect& rect, float value, std::vector<float>& pixels)
{
  uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  PixelsOf(view, rect, x0, x1, y0, y1);
  const double cx = 0.5 * (rect.left + rect.right), cy = 0.5 * (rect.top + rect.bottom);
  const double r = 0.5 * (rect.right - rect.left);
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          inside += std::hypot(view.WorldX(x + (sx + 0.5) / 4.0) - cx, view.WorldY(y + (sy + 0.5) / 4.0) - cy) < r;
      float& p = pixels[std::size_t(y) * view.width + x];
      p += float(inside) / 16.0f * (value - p);
    }
}

// The wall with its shapes as the view sees it: degrees Celsius, or grey.
std::vector<float> PairWall(const SPairSpec& spec, const SPairView& view, bool grey)
{
  std::vector<float> pixels(std::size_t(view.width) * view.height);
  for (uint32_t y = 0; y < view.height; ++y)
    for (uint32_t x = 0; x < view.width; ++x)
      pixels[std::size_t(y) * view.width + x] = WallCelsius(spec, view.WorldX(x + 0.5), view.WorldY(y + 0.5));
  for (const SPairShape& shape : PairShapes(spec))
    (shape.disc ? PaintDisc : PaintRect)(view, shape.rect, shape.celsius, pixels);
  if (grey)
    for (uint32_t y = 0; y < view.height; ++y)
      for (uint32_t x = 0; x < view.width; ++x) {
        float& p = pixels[std::size_t(y) * view.width + x];
        p = GreyOfCelsius(spec, p, view.WorldX(x + 0.5), view.WorldY(y + 0.5));
      }
  return pixels;
}

// Lays the ball at the moment of infrared frame k over the view: in the
// infrared a warm core, a little warmer at its middle, with a soft rim; in
// the visible a lit sphere with a sharp edge. Each pixel is sampled 4 x 4
// times.
void PaintBall(const SPairSpec& spec, const SPairView& view, int64_t k, bool grey, std::vector<float>& pixels)
{
  double cx = 0.0;
  double cy = 0.0;
  PairBallCentre(spec, k, cx, cy);
  const double radius = PairBallRadius(spec);
  const double reach = 1.5 * radius;
  const auto range = [](double from, double to, uint32_t size, uint32_t& a, uint32_t& b) {
    a = uint32_t(std::clamp(std::floor(from), 0.0, double(size)));
    b = uint32_t(std::clamp(std::ceil(to), 0.0, double(size)));
  };
  uint32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  range(view.scale * (cx - reach) + view.offsetX, view.scale * (cx + reach) + view.offsetX, view.width, x0, x1);
  range(view.scale * (cy - reach) + view.offsetY, view.scale * (cy + reach) + view.offsetY, view.height, y0, y1);
  for (uint32_t y = y0; y < y1; ++y)
    for (uint32_t x = x0; x < x1; ++x) {
      double weight = 0.0;
      double shade = 0.0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const double r =
              std::hypot(view.WorldX(x + (sx + 0.5) / 4.0) - cx, view.WorldY(y + (sy + 0.5) / 4.0) - cy) / radius;
          if (grey) {
            if (r < 1.0) {
              weight += 1.0 / 16.0;
              shade += (1.0 - 0.25 * r * r) / 16.0;
            }
          } else if (r < 1.0) {
            weight += (1.0 - 0.1 * r * r) / 16.0;
          } else if (r < 1.5) {
            weight += 0.9 * (0.5 + 0.5 * std::cos(std::numbers::pi * (r - 1.0) / 0.5)) / 16.0;
          }
        }
      float& p = pixels[std::size_t(y) * view.width + x];
      if (grey)
        p += float(weight) * (float(kPairBallGrey * (weight > 0.0 ? shade / weight : 1.0)) - p);
      else
        p += float(weight) * (kPairBallCelsius - p);
    }
}

// The lamp's housing, dark and at the wall's temperature, or the lamp lit.
void PaintLamp(const SPairSpec& spec, const SPairView& view, int64_t k, bool grey, std::vector<float>& pixels)
{
  const bool on = k >= int64_t(PairLampOnFrame(spec));
  const float value = grey ? (on ? float(kPairLampGrey) : 46.0f) : (on ? kPairLampCelsius : 23.0f);
  PaintRect(view, PairLamp(spec), value, pixels);
}

} // namespace

void PairBallCentre(const SPairSpec& spec, int64_t k, double& x, double& y)
{
  // One turn over the infrared recording, so that a looped playback runs
  // on without a jump; below the lamp all the way.
  const double phase = 2.0 * std::numbers::pi * double(k) / double(std::max<uint32_t>(spec.frames, 1));
  x = spec.irWidth * (0.5 + 0.3 * std::cos(phase));
  y = spec.irHeight * (0.56 + 0.24 * std::sin(phase));
}

double PairBallRadius(const SPairSpec& spec)
{
  return 0.06 * spec.irWidth;
}

SPairRect PairLamp(const SPairSpec& spec)
{
  SPairRect lamp;
  lamp.left = 0.72 * spec.irWidth;
  lamp.top = 0.08 * spec.irHeight;
  lamp.right = lamp.left + 0.08 * spec.irWidth;
  lamp.bottom = lamp.top + 0.07 * spec.irHeight;
  return lamp;
}

uint32_t PairLampOnFrame(const SPairSpec& spec)
{
  return spec.frames / 3;
}

bool WriteSamplePair(const SPairSpec& spec, const std::wstring& folder, std::string& error)
{
  if (spec.irWidth == 0 || spec.irHeight == 0 || spec.visibleWidth == 0 || spec.visibleHeight == 0 ||
      spec.frames == 0 || !(spec.frameRate > 0.0f) || !(spec.scale > 0.0) ||
      uint64_t(spec.frames) + spec.visibleLate > UINT32_MAX) {
    error = "an empty scene";
    return false;
  }
  const auto ats = std::find_if(FormatFamilies().begin(), FormatFamilies().end(),
                                [](const SFormatFamily& f) { return std::string(f.format.writer) == "ATS"; });
  SSceneSpec infrared;
  infrared.width = spec.irWidth;
  infrared.height = spec.irHeight;
  infrared.frames = spec.frames;
  infrared.frameRate = spec.frameRate;
  infrared.coolest = kPairCoolestCelsius;
  infrared.object = kPairBallCelsius;
  std::vector<uint16_t> table;
  if (!CountTable(ats->format, infrared, ats->family, folder, table, error))
    return false;

  const auto baseOf = [&](const char* entry) {
    std::wstring name = ToWide(entry);
    return CombinePath(folder, name.substr(0, name.rfind(L'.')), L'/');
  };
  const SPairView irView = InfraredView(spec);
  const std::vector<float> irWall = PairWall(spec, irView, false);
  std::vector<float> scene;
  const auto fillInfrared = [&](uint32_t k, std::vector<uint16_t>& counts) {
    scene = irWall;
    PaintLamp(spec, irView, k, false, scene);
    PaintBall(spec, irView, k, false, scene);
    for (uint32_t y = 0; y < spec.irHeight; ++y)
      for (uint32_t x = 0; x < spec.irWidth; ++x) {
        const std::size_t i = std::size_t(y) * spec.irWidth + x;
        const float t = scene[i] + 0.05f * Noise(x, y, 0xFFFFFFFFu) + 0.08f * Noise(x, y, k);
        const long step = std::lround((t - kTableLowest) / kTableStep);
        counts[i] = table[std::size_t(std::clamp<long>(step, 0, long(table.size()) - 1))];
      }
  };
  if (WriteRecording(ats->format, infrared, ats->family, baseOf(kPairInfraredEntry), spec.frames, fillInfrared, error)
          .empty())
    return false;

  // The visible camera: 8-bit grey, no calibration, its frames from
  // visibleLate frames before the infrared's first, each stamped a little
  // later than the infrared camera stamps the same moment.
  reduce::CReduceObjectSet set;
  auto source = reduce::GetSourceInfo(set, true);
  source->pixelType = EElementType::UInt8;
  source->pixelFormat = GetPixelFormatForElementType(EElementType::UInt8);
  source->unit = UnitCounts;
  source->adBits = 8;
  source->cameraName = "Sample visible camera";
  source->width = source->frameWidth = source->superframeWidth = spec.visibleWidth;
  source->height = source->frameHeight = source->superframeHeight = spec.visibleHeight;
  for (reduce::SSourceRangeInfo& range : source->presets)
    range.enabled = false;
  source->presets[0].enabled = true;
  source->presets[0].frameRate = spec.frameRate;
  source->presets[0].frameRateValid = true;
  const SPairView visibleView = VisibleView(spec);
  const std::vector<float> visibleWall = PairWall(spec, visibleView, true);
  const auto moment = [&](uint32_t j) { return int64_t(j) - int64_t(spec.visibleLate); };
  const auto fillVisible = [&](uint32_t j, std::vector<uint8_t>& grey) {
    scene = visibleWall;
    PaintLamp(spec, visibleView, moment(j), true, scene);
    PaintBall(spec, visibleView, moment(j), true, scene);
    for (uint32_t y = 0; y < spec.visibleHeight; ++y)
      for (uint32_t x = 0; x < spec.visibleWidth; ++x) {
        const std::size_t i = std::size_t(y) * spec.visibleWidth + x;
        grey[i] = uint8_t(std::clamp(std::lround(scene[i] + 2.5f * Noise(x, y, 0x5EED0000u + j)), 0L, 255L));
      }
  };
  const auto visibleTime = [&](uint32_t j) {
    const double seconds = double(moment(j)) / spec.frameRate + spec.visibleStampLagMs / 1000.0;
    return CDateTime::FromFileTime(FirstFrameTicks() + int64_t(std::llround(seconds * 1e7)), CDateTime::Utc);
  };
  return !WriteFrames<uint8_t>(
              ats->format, set, spec.visibleWidth, spec.visibleHeight, baseOf(kPairVisibleEntry),
              spec.frames + spec.visibleLate, fillVisible, visibleTime, [](uint32_t, reduce::CReduceObjectSet&) {},
              error)
              .empty();
}

} // namespace qor::samples
