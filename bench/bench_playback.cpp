// The core road of playback, stage by stage: a session's frame read
// (stream read -> conversion into Celsius through a factory calibration ->
// display scaling in the default mode -> palette colours into an RGBA32
// picture) at 640x512, 1280x1024 and 4096x4096 frames of 16-bit counts, on
// SEQ-ZFF and ATS recordings with a Brenor calibration and SFMOV ones with a
// Tamberlow calibration, written by the project's writers into a scratch
// folder (removed at exit). No image filter runs on this road.
//
// Rows, each beside memcpy of the bytes the stage writes:
//  - Read: the stream's frame read into the raw buffer (2 bytes a pixel);
//  - Convert: the pipeline's conversion (4 bytes of value and 1 of flag);
//  - Scale: the display scaler's frame pass (its engine's tables);
//  - Palette: the scaled levels into the picture (4 bytes a pixel);
//  - Road: the whole read with the picture redrawn.
// ".../tbb" rows run 16 sessions over tbb::parallel_for, one frame each per
// iteration (frames per second in items/s).
//
// BM_RoadScaling is the regression check of the road's cost per pixel: it
// times the 640x512 and the 4096x4096 road on one thread and fails when
// the large frame costs more than 3 times as much per pixel (on ATS
// recordings).

#include "core/base/DateTime.h"
#include "core/display/DisplayScaler.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/ImagerSession.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/seq/SEQZFFImagerFile.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/io/FileSystem.h"
#include "core/pipeline/FramePipeline.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/convert/RadiometricTestSupport.h"

#include <benchmark/benchmark.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace {

using namespace qor;
using namespace qor::file;

struct SSize
{
  int width;
  int height;
  std::size_t Count() const { return std::size_t(width) * std::size_t(height); }
};
constexpr SSize kSizes[] = {{640, 512}, {1280, 1024}, {4096, 4096}};
constexpr int kSessions = 16;

// ---- Recordings, written once per format and size by the project's writers ----

enum EFormat
{
  SeqZff,
  Ats,
  Sfmov,
  kFormats
};
const char* const kFormatNames[] = {"SEQ-ZFF", "ATS", "SFMOV"};

// Frames of counts 1000..16000: a slope with noise, different per frame.
std::vector<uint16_t> FrameCounts(const SSize& size, uint32_t frame)
{
  std::vector<uint16_t> counts(size.Count());
  std::mt19937 random(frame + 1);
  std::uniform_int_distribution<int> noise(0, 600);
  for (int r = 0; r < size.height; ++r)
    for (int c = 0; c < size.width; ++c)
      counts[std::size_t(r) * std::size_t(size.width) + std::size_t(c)] =
          uint16_t(1000 + (14000 * c) / size.width + noise(random));
  return counts;
}

// The camera record of a SEQ-ZFF frame with the Brenor calibration of the
// radiometric tests at the places its reader takes them from.
SCameraRecord SeqCameraRecord(const SSize& size)
{
  SCameraRecord record;
  record.Put<uint16_t>(SCameraRecord::PixelSizeOffset, 2);
  record.Put<uint16_t>(SCameraRecord::WidthOffset, uint16_t(size.width));
  record.Put<uint16_t>(SCameraRecord::HeightOffset, uint16_t(size.height));
  record.Put<uint16_t>(SCameraRecord::LastColumnOffset, uint16_t(size.width - 1));
  record.Put<uint16_t>(SCameraRecord::LastRowOffset, uint16_t(size.height - 1));
  const reduce::SObjectParameterValues scene = test::MakeBrenorScene();
  const float parameters[8] = {scene.emissivity,
                               scene.distance,
                               scene.reflectedTemp,
                               scene.atmosphereTemp,
                               scene.extOpticsTemp,
                               scene.extOpticsTransmission,
                               scene.atmosphericTransmission,
                               scene.relativeHumidity};
  for (std::size_t i = 0; i < 8; ++i)
    record.Put<float>(SCameraRecord::ObjectParametersOffset + 4 * i, parameters[i]);
  reduce::CBrenorFactoryCalReduceObject cal;
  test::FillBrenorCalibration(cal);
  record.Put<float>(792, float(cal.detectorA));
  record.Put<int32_t>(796, int32_t(cal.detectorB));
  record.Put<int32_t>(776, int32_t(cal.detectorC));
  record.Put<float>(780, float(cal.detectorD));
  record.Put<uint16_t>(788, uint16_t(cal.detectorE));
  record.Put<uint16_t>(784, uint16_t(cal.detectorF));
  record.Put<uint16_t>(786, uint16_t(cal.detectorG));
  constexpr std::size_t kConstantOffsets[] = {88, 92, 96, 112, 116, 120, 124, 128, 152, 160, 164, 156, 144, 148};
  for (std::size_t i = 0; i < std::size(kConstantOffsets); ++i)
    record.Put<float>(kConstantOffsets[i], float(cal.constants[i]));
  return record;
}

// The reduce objects each writer is given: 16-bit counts of the size, a
// factory calibration of a family the format stores, the scene.
void FillWriteSet(EFormat format, const SSize& size, reduce::CReduceObjectSet& set)
{
  auto source = reduce::GetSourceInfoForStream(set, 0, true);
  source->pixelType = EElementType::UInt16;
  source->pixelFormat = kPixelFormatGrayscaleUInt16;
  source->width = source->frameWidth = source->superframeWidth = uint32_t(size.width);
  source->height = source->frameHeight = source->superframeHeight = uint32_t(size.height);
  source->unit = UnitCounts;
  auto frameInfo = set.GetFrameInfoForStream(0, 0, true);
  frameInfo->time = CDateTime(SDate(2024, 5, 1), STimeOfDay(10, 0, 0, 0, 0), CDateTime::Utc);
  if (format == Sfmov)
    test::FillTamberlowCalibration(*set.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 0, true),
                                   test::MakeTamberlowCalibration(3));
  else
    test::FillBrenorCalibration(*set.GetTyped<reduce::CBrenorFactoryCalReduceObject>(0, reduce::AnyPreset, true));
  if (format == SeqZff)
    set.GetTyped<reduce::CBrenorCameraInfoReduceObject>(0, reduce::AnyPreset, true)->cameraBlock =
        SeqCameraRecord(size).bytes;
  test::FillScene(*set.GetObjectParameters(true));
}

std::unique_ptr<IImagerFile> MakeWriter(EFormat format)
{
  switch (format) {
  case SeqZff:
    return std::make_unique<CSEQZFFImagerFile>();
  case Ats:
    return std::make_unique<CATSImagerFile>();
  default:
    return std::make_unique<CSFMOVImagerFile>();
  }
}

// The scratch folder of the run, removed at exit with everything the writers
// put in it (side files included).
struct SScratch
{
  std::string folder;
  SScratch()
  {
    char name[] = "/tmp/bench_playback.XXXXXX";
    if (mkdtemp(name) != nullptr)
      folder = name;
  }
  ~SScratch()
  {
    if (folder.empty())
      return;
    if (DIR* dir = opendir(folder.c_str())) {
      while (const dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
          std::remove((folder + "/" + entry->d_name).c_str());
      closedir(dir);
    }
    rmdir(folder.c_str());
  }
};

SScratch& Scratch()
{
  static SScratch scratch;
  return scratch;
}

// Frames a recording holds (the reads cycle through them).
uint32_t FramesOf(const SSize& size)
{
  return size.Count() > 4000000 ? 2 : 8;
}

// The path of the recording of the format and size, written on first use;
// empty when the writer refuses.
std::wstring RecordingPath(EFormat format, int sizeIndex)
{
  static std::map<std::pair<int, int>, std::wstring> paths;
  const auto key = std::make_pair(int(format), sizeIndex);
  if (const auto found = paths.find(key); found != paths.end())
    return found->second;
  const SSize size = kSizes[sizeIndex];
  static const char* const kExtensions[] = {".seq", ".ats", ".sfmov"};
  const std::string narrow = Scratch().folder + "/rec" + std::to_string(int(format)) + "_" +
                             std::to_string(size.width) + "x" + std::to_string(size.height) + kExtensions[format];
  const std::wstring path(narrow.begin(), narrow.end());
  reduce::CReduceObjectSet set;
  FillWriteSet(format, size, set);
  std::unique_ptr<IImagerFile> writer = MakeWriter(format);
  bool written = writer->Create(CFileSystem::GetInstance(), path, set, 0);
  IImagerFileStream* stream = written ? writer->GetStream(0) : nullptr;
  written = stream != nullptr;
  for (uint32_t frame = 0; written && frame < FramesOf(size); ++frame) {
    std::vector<uint16_t> counts = FrameCounts(size, frame);
    const TypedImageView view{EElementType::UInt16, counts.data(), uint64_t(size.width), uint64_t(size.height), 1,
                              uint64_t(size.width) * 2, counts.size() * 2};
    written = stream->WriteFrame(view, 0, set);
  }
  written = writer->Finish() && written;
  paths[key] = written ? path : std::wstring();
  return paths[key];
}

struct SRoad
{
  std::shared_ptr<IImagerFile> file;
  std::unique_ptr<CImagerSession> session;
};

// A session in Celsius on the recording with frame 0 read and the picture
// drawn after every read; no session when that fails.
SRoad MakeRoad(EFormat format, int sizeIndex)
{
  SRoad road;
  const std::wstring path = RecordingPath(format, sizeIndex);
  if (path.empty())
    return road;
  road.file = CImagerFileFactory::GetInstance().Open(CFileSystem::GetInstance(), path, 0);
  road.session = std::make_unique<CImagerSession>();
  if (road.file == nullptr || !road.session->AttachFile(road.file) ||
      !road.session->SetUnit(UnitTemperatureFactory, ETempType::Celsius))
    road.session.reset();
  else
    road.session->SetRenderType(EElementType::RGBA32);
  if (road.session != nullptr && (!road.session->ReadFrame(0, false) || road.session->GetRenderBuffer() == nullptr))
    road.session.reset();
  return road;
}

void Label(benchmark::State& state, const SSize& size, const std::string& what)
{
  state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + what);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size.Count()));
}

TypedImageView PictureView(std::vector<uint32_t>& picture, const SSize& size)
{
  TypedImageView view;
  view.type = EElementType::RGBA32;
  view.data = picture.data();
  view.width = uint64_t(size.width);
  view.height = uint64_t(size.height);
  view.stride = view.width * sizeof(uint32_t);
  view.byteSize = view.stride * view.height;
  return view;
}

TypedImageView ViewOf(const ITypedBuffer& buffer, const SSize& size)
{
  TypedImageView view;
  view.type = buffer.GetType();
  view.data = buffer.GetData();
  view.width = uint64_t(size.width);
  view.height = uint64_t(size.height);
  view.stride = view.width * GetElementSize(view.type);
  view.byteSize = view.stride * view.height;
  return view;
}

// The stage `stage` of one session per iteration (argument 1 = 0), or of 16
// sessions over tbb (argument 1 = 1).
enum EStage
{
  Read,
  Convert,
  Scale,
  Palette,
  Road
};

void RunStage(benchmark::State& state, EStage stage)
{
  const int sizeIndex = int(state.range(0));
  const SSize size = kSizes[sizeIndex];
  const bool parallel = state.range(1) != 0;
  const EFormat format = EFormat(state.range(2));
  const int sessions = parallel ? kSessions : 1;
  std::vector<SRoad> roads(static_cast<std::size_t>(sessions));
  std::vector<std::vector<uint32_t>> pictures(static_cast<std::size_t>(sessions));
  std::vector<std::vector<uint8_t>> flags(static_cast<std::size_t>(sessions));
  std::vector<TypedImageView> prepared(static_cast<std::size_t>(sessions));
  for (int i = 0; i < sessions; ++i) {
    roads[std::size_t(i)] = MakeRoad(format, sizeIndex);
    if (roads[std::size_t(i)].session == nullptr) {
      state.SkipWithError("no session");
      return;
    }
    pictures[std::size_t(i)].resize(size.Count());
    flags[std::size_t(i)].resize(size.Count());
  }
  const auto one = [&](int i, uint32_t frame) {
    CImagerSession& session = *roads[std::size_t(i)].session;
    switch (stage) {
    case Read: {
      uint8_t preset = 0;
      TypedImageView raw = ViewOf(*session.GetRawFrameBuffer(), size);
      roads[std::size_t(i)].file->GetStream(0)->ReadFrame(raw, frame % FramesOf(size), preset,
                                                          session.GetReduceObjectSet());
      break;
    }
    case Convert: {
      const auto raw = session.GetRawFrameBuffer();
      const auto values = session.GetCurrentValuesBuffer();
      session.GetFramePipeline().ConvertFrame(TypedPointer{raw->GetData(), raw->GetType()},
                                              TypedPointer{values->GetData(), values->GetType()},
                                              flags[std::size_t(i)].data(), raw->GetCount());
      break;
    }
    case Scale: {
      reduce::CDisplayScaler& scaler = session.GetDisplayScaler();
      prepared[std::size_t(i)] = scaler.Prepare(ViewOf(*session.GetRawFrameBuffer(), size),
                                                ViewOf(*session.GetCurrentValuesBuffer(), size), session.GetRoiList());
      break;
    }
    case Palette: {
      const auto colours = reduce::MakePaletteColors32(session.GetPalette().table);
      session.GetDisplayScaler().RenderColors32(prepared[std::size_t(i)],
                                                PictureView(pictures[std::size_t(i)], size), colours.data());
      break;
    }
    case Road:
      session.ReadFrame(frame % FramesOf(size), false);
      break;
    }
  };
  if (stage == Palette)
    for (int i = 0; i < sessions; ++i) {
      CImagerSession& session = *roads[std::size_t(i)].session;
      prepared[std::size_t(i)] =
          session.GetDisplayScaler().Prepare(ViewOf(*session.GetRawFrameBuffer(), size),
                                             ViewOf(*session.GetCurrentValuesBuffer(), size), session.GetRoiList());
      if (prepared[std::size_t(i)].type == EElementType::none) {
        state.SkipWithError("nothing to draw");
        return;
      }
    }
  uint32_t frame = 1;
  for (auto _ : state) {
    if (parallel)
      tbb::parallel_for(0, sessions, [&](int i) { one(i, frame); });
    else
      one(0, frame);
    ++frame;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * sessions);
  static const char* const kNames[] = {"read", "convert", "scale", "palette", "road"};
  Label(state, size, std::string(kFormatNames[format]) + " " + kNames[stage] + (parallel ? ", tbb, 16 sessions (items/s = frames/s)" : ", 1 thread"));
}

// memcpy of `bytes` per pixel, one copy per session (argument 1 as above).
void RunMemcpy(benchmark::State& state, std::size_t bytes, const char* what)
{
  const SSize size = kSizes[state.range(0)];
  const bool parallel = state.range(1) != 0;
  const int copies = parallel ? kSessions : 1;
  std::vector<std::vector<uint8_t>> from(static_cast<std::size_t>(copies), std::vector<uint8_t>(size.Count() * bytes, 7));
  std::vector<std::vector<uint8_t>> to(static_cast<std::size_t>(copies), std::vector<uint8_t>(size.Count() * bytes));
  for (auto _ : state) {
    if (parallel)
      tbb::parallel_for(0, copies, [&](int i) {
        std::memcpy(to[std::size_t(i)].data(), from[std::size_t(i)].data(), to[std::size_t(i)].size());
      });
    else
      std::memcpy(to[0].data(), from[0].data(), to[0].size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * copies);
  Label(state, size, std::string(what) + (parallel ? ", tbb, 16 copies" : ", 1 thread"));
}

void BM_Read(benchmark::State& state) { RunStage(state, Read); }
void BM_Read_Memcpy(benchmark::State& state) { RunMemcpy(state, 2, "2 bytes a pixel"); }
void BM_Convert(benchmark::State& state) { RunStage(state, Convert); }
void BM_Convert_Memcpy(benchmark::State& state) { RunMemcpy(state, 5, "5 bytes a pixel"); }
void BM_Scale(benchmark::State& state) { RunStage(state, Scale); }
void BM_Scale_Memcpy(benchmark::State& state) { RunMemcpy(state, 2, "2 bytes a pixel (the view it reads)"); }
void BM_Palette(benchmark::State& state) { RunStage(state, Palette); }
void BM_Palette_Memcpy(benchmark::State& state) { RunMemcpy(state, 4, "4 bytes a pixel"); }
void BM_Road(benchmark::State& state) { RunStage(state, Road); }
void BM_Road_Memcpy(benchmark::State& state) { RunMemcpy(state, 2 + 5 + 4, "11 bytes a pixel"); }

// Nanoseconds a pixel of the whole road on one thread, the median of
// `reads` reads.
double RoadNsPerPixel(int sizeIndex, int reads)
{
  const SSize size = kSizes[sizeIndex];
  SRoad road = MakeRoad(Ats, sizeIndex);
  if (road.session == nullptr)
    return -1.0;
  std::vector<double> times;
  for (int i = 0; i < reads; ++i) {
    const auto start = std::chrono::steady_clock::now();
    road.session->ReadFrame(uint32_t(i + 1) % FramesOf(size), false);
    times.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + reads / 2, times.end());
  return times[std::size_t(reads / 2)] / double(size.Count());
}

void BM_RoadScaling(benchmark::State& state)
{
  double small = 0.0;
  double large = 0.0;
  for (auto _ : state) {
    small = RoadNsPerPixel(0, 41);
    large = RoadNsPerPixel(2, 5);
  }
  state.counters["ns_px_640x512"] = small;
  state.counters["ns_px_4096x4096"] = large;
  state.counters["ratio"] = large / small;
  if (small <= 0.0 || large <= 0.0)
    state.SkipWithError("no session");
  else if (large > 3.0 * small)
    state.SkipWithError("the 4096x4096 road costs more than 3x the 640x512 road per pixel");
}

// Arguments: size (640x512, 1280x1024, 4096x4096), tbb (0, 1) and, for the
// stages, the format (SEQ-ZFF, ATS, SFMOV).
#define QOR_STAGE ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1, 2}})->Unit(benchmark::kMicrosecond)->UseRealTime()
#define QOR_PEER ->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime()

BENCHMARK(BM_Read) QOR_STAGE;
BENCHMARK(BM_Read_Memcpy) QOR_PEER;
BENCHMARK(BM_Convert) QOR_STAGE;
BENCHMARK(BM_Convert_Memcpy) QOR_PEER;
BENCHMARK(BM_Scale) QOR_STAGE;
BENCHMARK(BM_Scale_Memcpy) QOR_PEER;
BENCHMARK(BM_Palette) QOR_STAGE;
BENCHMARK(BM_Palette_Memcpy) QOR_PEER;
BENCHMARK(BM_Road) QOR_STAGE;
BENCHMARK(BM_Road_Memcpy) QOR_PEER;
BENCHMARK(BM_RoadScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
