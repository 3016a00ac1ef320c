#pragma once

// Helpers of the PTW tests: a generator of PTW files byte by byte (for the
// layouts the writer never makes: legacy files, set members, damaged
// headers), and a reduce-object set from which the writer makes a recording
// of chosen presets, with per-frame objects.

#include "core/file/ptw/PTWFormat.h"
#include "core/file/ptw/PTWImagerFile.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/QueltaFrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <cstring>
#include <vector>

namespace qor::test {

// A PTW file laid out from its header fields: frames at H + 2 S k, each its
// frame header (F bytes, at most 1016 of them given) and its counts.
class CPtwFileBuilder
{
public:
  file::SPtwMainHeader header;
  std::vector<file::SPtwPresetRecord> records; // presets 1 .. n - 1
  std::vector<file::SPtwFrameHeader> frameHeaders;
  std::vector<std::vector<uint16_t>> frameCounts;

  CPtwFileBuilder(uint16_t width, uint16_t height, const char* version = "6.00", const char* signature = "PTW")
  {
    using H = file::SPtwMainHeader;
    header.PutTextField(H::Signature, 5, signature);
    header.PutTextField(H::VersionText, 5, version);
    header.Put<uint32_t>(H::HeaderSize, H::ByteSize);
    header.Put<uint32_t>(H::FrameHeaderSize, file::SPtwFrameHeader::ByteSize);
    header.Put<uint32_t>(H::FrameStride, uint32_t(width) * height + 508);
    header.Put<uint32_t>(H::PixelCount, uint32_t(width) * height);
    header.Put(H::Width, width);
    header.Put(H::Height, height);
    header.Put<uint16_t>(H::Year, 2020);
    header.Put<uint8_t>(H::Month, 12);
    header.Put<uint8_t>(H::Day, 31);
    header.Put<uint16_t>(H::PresetCount, 1);
  }

  // Several presets: the header size and record fields, and n - 1 records.
  void SetPresetCount(uint16_t count)
  {
    using H = file::SPtwMainHeader;
    header.Put(H::PresetCount, count);
    if (count > 1) {
      header.Put<uint32_t>(H::HeaderSize, 3144 + 332u * count);
      header.Put<uint32_t>(H::PresetRecordSize, 332);
      records.resize(count - 1u);
    }
  }

  // A frame whose byte 277 is `presetByte`, with its counter and counts
  // first, first + 1, ...
  file::SPtwFrameHeader& AddFrame(uint8_t presetByte, uint64_t counter, uint16_t first)
  {
    file::SPtwFrameHeader frame;
    frame.Put(file::SPtwFrameHeader::PresetPlusOne, presetByte);
    frame.Put(file::SPtwFrameHeader::FrameCounter, counter);
    frameHeaders.push_back(frame);
    const uint32_t pixels = header.Get<uint16_t>(file::SPtwMainHeader::Width) *
                            uint32_t(header.Get<uint16_t>(file::SPtwMainHeader::Height));
    std::vector<uint16_t> counts(pixels);
    for (uint32_t i = 0; i < pixels; ++i)
      counts[i] = static_cast<uint16_t>(first + i);
    frameCounts.push_back(counts);
    header.Put<uint32_t>(file::SPtwMainHeader::FrameCount, static_cast<uint32_t>(frameHeaders.size()));
    return frameHeaders.back();
  }

  Bytes Build() const
  {
    using H = file::SPtwMainHeader;
    const uint64_t headerSize = header.Get<uint32_t>(H::HeaderSize);
    const uint64_t frameHeaderSize = header.Get<uint32_t>(H::FrameHeaderSize);
    const uint64_t stride = header.Get<uint32_t>(H::FrameStride);
    Bytes bytes(std::max<uint64_t>(headerSize, H::ByteSize + 332 * records.size()), 0);
    std::memcpy(bytes.data(), header.bytes.data(), std::min<uint64_t>(H::ByteSize, bytes.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
      std::memcpy(bytes.data() + H::ByteSize + 332 * i, records[i].bytes.data(), 332);
    for (std::size_t k = 0; k < frameHeaders.size(); ++k) {
      const uint64_t at = headerSize + 2 * stride * k;
      bytes.resize(std::max<uint64_t>(bytes.size(), at + 2 * stride));
      std::memcpy(bytes.data() + at, frameHeaders[k].bytes.data(), std::min<uint64_t>(frameHeaderSize, 1016));
      std::memcpy(bytes.data() + at + frameHeaderSize, frameCounts[k].data(), 2 * frameCounts[k].size());
    }
    return bytes;
  }
};

// The builder's file put at the path, then opened.
inline bool OpenBuilt(file::CPTWImagerFile& file, CMemoryFileSystem& fs, const CPtwFileBuilder& builder,
                      const std::wstring& path = L"/r.ptw")
{
  fs.Put(path, builder.Build());
  return file.Open(&fs, path, 0);
}

// A value stored at an offset of a file's bytes.
template <class T>
T ValueAt(const Bytes& bytes, std::size_t offset)
{
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// A factory calibration whose values tell presets apart.
inline file::SPtwCalibration MakeCalibration(int32_t type, float upperLimit, float seed)
{
  file::SPtwCalibration block;
  block.blockSize = 52;
  block.type = type;
  block.lowCount = 1000 + static_cast<uint32_t>(seed);
  block.highCount = 15000 + static_cast<uint32_t>(seed);
  block.lowTemperature = 250.0f + seed;
  block.highTemperature = upperLimit;
  block.countOffset = seed + 0.5f;
  block.intTimeOffset = seed + 0.25f;
  block.divisor = 0.5f;
  block.additive = seed + 3.0f;
  block.b = seed + 4.0f;
  block.a = seed + 5.0f;
  block.quadratic = seed + 6.0f;
  return block;
}

// What a recording to be written describes: its size and present presets.
struct SPtwRecordingSpec
{
  uint16_t width = 4;
  uint16_t height = 3;
  std::vector<int> presets = {0};
  bool calibrated = true;
  bool withFov = true;
  float frameRate = 50.0f;
};

// The source description, camera information, factory calibrations (one per
// present preset) and field of view of a recording.
inline void FillRecordingSet(reduce::CReduceObjectSet& set, const SPtwRecordingSpec& spec)
{
  auto source = reduce::GetSourceInfoForStream(set, 0, true);
  source->width = spec.width;
  source->height = spec.height;
  source->pixelType = EElementType::UInt16;
  source->superframeStream = spec.presets.size() > 1;
  for (auto& range : source->presets)
    range.enabled = false;
  for (int preset : spec.presets) {
    auto& range = source->presets[static_cast<std::size_t>(preset)];
    range.enabled = true;
    range.integrationTime = 0.5 * (preset + 1); // milliseconds
    range.frameRate = spec.frameRate;
    if (spec.calibrated) {
      auto calibration = set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, preset, true);
      calibration->valid = true;
      calibration->modelKind = 2;
      for (int i = 0; i < reduce::CQueltaFactoryCalReduceObject::CoefficientCount; ++i)
        calibration->coefficients[i] = float(preset * 10 + i + 1);
      calibration->lowCount = 1000u + preset;
      calibration->highCount = 15000u + preset;
      calibration->lowTemperature = 250.0f + preset;
      calibration->highTemperature = 400.0f - 10.0f * preset;
    }
  }
  auto camera = set.GetTyped<reduce::CQueltaCameraInfoReduceObject>(0, reduce::AnyPreset, true);
  camera->valid = true;
  std::strcpy(camera->text1, "Model 7");
  std::strcpy(camera->text2, "Lens 25mm");
  std::strcpy(camera->text3, "Filter A");
  std::strcpy(camera->text4, "Fourth");
  std::strcpy(camera->text5, "SN12345");
  camera->value1 = 1.5f;
  camera->word1 = 77;
  camera->byte1 = 6;
  camera->byte5 = 1;
  if (spec.withFov) {
    auto fov = set.GetFOV(true);
    fov->valid = true;
    fov->ihfov = 612.5;
    fov->ivfov = 0.1;
  }
}

// The per-frame objects of the frame about to be written.
inline void SetFrameObjects(reduce::CReduceObjectSet& set, int preset, int serial)
{
  auto frameInfo = set.GetFrameInfoForStream(0, static_cast<uint8_t>(preset), true);
  frameInfo->time = CDateTime(SDate(2021, 3, 4), STimeOfDay(10, 11, 12, uint16_t(345 + serial), 678), CDateTime::Utc);
  auto values = set.GetTyped<reduce::CQueltaFrameInfoReduceObject>(0, preset, true);
  values->valid = true;
  values->detectorTemp = 77.25f + serial;
  values->sensorTemp[0] = 300.5f;
  values->sensorTemp[1] = 301.5f;
  values->sensorTemp[3] = 303.5f;
  values->integrationTime = 100.0f * (preset + 1); // microseconds
  values->presetNumber = static_cast<int16_t>(preset + 1);
  values->masterClock = 80.0f;
  values->lockinPeriod = 40 + serial;
  values->lockinPhase = -1;
  values->lockinMin = 1;
  values->lockinMax = 0;
  values->signalNumber = 5;
  values->lockinMeanValue[2] = 1234;
  values->trailerWord = 0xBEEF;
  values->pageIndex = 2;
  values->timeStamp = 132000000000000000LL + serial;
}

// Counts of a frame: distinct per frame and pixel, 14 bits.
inline std::vector<uint16_t> FrameCounts(const SPtwRecordingSpec& spec, int serial)
{
  std::vector<uint16_t> counts(std::size_t(spec.width) * spec.height);
  for (std::size_t i = 0; i < counts.size(); ++i)
    counts[i] = static_cast<uint16_t>((serial * 97 + i * 13) & 0x3FFF);
  return counts;
}

inline TypedImageView CountsView(std::vector<uint16_t>& counts, uint16_t width, uint16_t height)
{
  TypedImageView view;
  view.type = EElementType::UInt16;
  view.data = counts.data();
  view.width = width;
  view.height = height;
  view.stride = 2u * width;
  view.byteSize = view.stride * height;
  return view;
}

// Reads a frame into a fresh buffer; empty when the read fails.
inline std::vector<uint16_t> ReadFrameCounts(file::CPTWImagerFile& file, uint32_t frame, uint8_t& preset,
                                             reduce::CReduceObjectSet& objects)
{
  std::vector<uint16_t> counts(std::size_t(file.GetWidth()) * file.GetHeight());
  if (!file.ReadFrame(CountsView(counts, file.GetWidth(), file.GetHeight()), frame, preset, objects))
    return {};
  return counts;
}

// Writes the recording described by `spec` with one frame per entry of `framePresets`
// (frame k has counts FrameCounts(spec, k)); false when any step fails.
inline bool WriteRecording(IFileSystem& fs, const std::wstring& path, const SPtwRecordingSpec& spec,
                           const std::vector<int>& framePresets, reduce::CReduceObjectSet& set)
{
  FillRecordingSet(set, spec);
  file::CPTWImagerFile writer;
  if (!writer.Create(&fs, path, set, 0))
    return false;
  for (std::size_t k = 0; k < framePresets.size(); ++k) {
    SetFrameObjects(set, framePresets[k], static_cast<int>(k));
    std::vector<uint16_t> counts = FrameCounts(spec, static_cast<int>(k));
    if (!writer.WriteFrame(CountsView(counts, spec.width, spec.height), static_cast<uint8_t>(framePresets[k]), set))
      return false;
  }
  return writer.Finish();
}

} // namespace qor::test
