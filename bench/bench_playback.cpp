// Playback at full rate, measured three ways on recordings the project's
// writers make into a scratch folder (removed at exit): SEQ-ZFF and ATS
// with a Brenor calibration, SFMOV with a Tamberlow calibration; 640x512,
// 1280x1024 and 4096x4096 frames of 16-bit counts, shown in Celsius with
// the default display settings (plateau equalisation, range from the
// image), with no image filter or with one (a Gaussian).
//
// Table 1, the core road alone (a recording session): read -> convert ->
// scale -> palette, each stage beside memcpy of the bytes it writes:
//  - Read: the stream's frame read into the raw buffer (2 bytes a pixel);
//  - Convert: the pipeline's conversion (4 bytes of value and 1 of flag);
//  - Filter: the Gaussian over the values (4 bytes a pixel);
//  - Scale: the display scaler's frame pass (2 bytes a pixel it reads);
//  - Palette: the scaled levels into the picture (4 bytes a pixel);
//  - Road: the whole read with the picture redrawn (11 bytes a pixel);
//    RoadFiltered: the same with the Gaussian between convert and scale.
// Argument "run": 0 = one thread (tbb::global_control of 1, so the
// stages' own tbb loops run on the calling thread too); 1 = oneTBB inside
// one frame (one session, the whole pool); 2 = 16 sessions in parallel
// over tbb, one frame each per iteration (items/s = frames/s; throughput,
// not latency). The memcpy peers likewise: one copy, one copy split over
// tbb, 16 copies in parallel.
// BM_RoadScaling is the regression check of the road's cost per pixel: it
// times the 640x512 and the 4096x4096 road on one thread and fails when
// the large frame costs more than 3 times as much per pixel (on ATS
// recordings).
//
// Table 2, through the document worker as the player drives it (the worker
// on its own thread, a relay on this thread that drops each picture at
// once; the worker's stages use the whole oneTBB pool):
//  - BM_WorkerStep: a frame step (one forward, then one back) from the
//    request to the published picture arriving here: median, 95th
//    percentile and mean in milliseconds;
//  - BM_WorkerPlayback: playback as fast as the worker goes (each tick
//    posted when the one before was answered), frames per second of one
//    document and of four at once (each on its own worker and thread, none
//    waiting for the others; the slowest document's rate beside the sum).
//
// Each worker row also prints its peers, measured in the same run on the
// same frame size: road_ms, the core road of the same recording (one thread
// where the row's tbb is one thread, else oneTBB inside the frame), and
// memcpy_1t_ms / memcpy_tbb_ms, memcpy of the road's 11 bytes a pixel on one
// thread and split over tbb; x_memcpy_1t and x_memcpy_tbb are the row's
// frame time over each.
//
// BM_WorkerRoadScaling is BM_RoadScaling for the road the player uses: the
// worker's playback on one thread (tbb limited to one) at 640x512 and at
// 4096x4096 (ATS); it fails when the large frame costs more than 3 times as
// much per pixel (the session's road beside it, core_*). BM_WorkerPoolScaling
// checks the other axis: the worker's 4096x4096 frame with the pool at least
// twice as fast as on one thread.
//
// Table 3, BM_OpenToFirstPicture: a worker on its thread opens the
// recording and shows its first frame; from the open request to the
// picture arriving here (the file in the page cache: just written).
//
// Table 4, BM_TemporalPlotBuild: the build of a temporal plot of three ROIs
// (rectangles, their means) over a 10,000-frame 640x512 ATS recording
// through the worker, frames per second (written once, about 6.5 GB in the
// scratch folder; the recording itself is removed once its container is
// made; QOR_PLOT_FRAMES sets another frame count), beside the worker playing
// the same container, the core road and memcpy of 11 bytes a pixel, each as
// frames per second in the same run.
//
// Table 5, BM_WorkerStages: the worker's frame stage by stage (read, lookup
// conversion, segmentation, ROI statistics, histogram, plateau render,
// isotherms, compositor) on the document's pipeline opened as the worker opens
// it, in four forms: tbb limited to one thread, every choosing pass forced
// onto the calling thread, forced onto the pool, and as measured; frame_ms is
// the worker's own sequence (ROI statistics beside the render ahead).
//
// The passes that choose between oneTBB and the calling thread by what they
// measure (core/pixels/ParallelChoice.h) are forced into one form by the
// environment variable QOR_PARALLEL_RUNS=always or never, so that each
// row's oneTBB form can be compared with its one-thread form.
//
// The worker opens the program's containers: tables 2 to 5 open each
// recording inside a container of its own, packed with its side files as the
// program packs it (its frames read through the container's window onto the
// file). SEQ-ZFF frames are at most 2048x1536: its 4096x4096 rows report
// that the recording does not open.

#include "bench/BenchSandbox.h"
#include "core/base/DateTime.h"
#include "core/base/StringUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/display/DisplayScaler.h"
#include "core/file/ImagerFileFactory.h"
#include "core/file/ImagerSession.h"
#include "core/file/RecordingPackage.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/file/seq/SEQZFFImagerFile.h"
#include "core/file/seq/ZffCameraRecord.h"
#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/roi/Roi.h"
#include "core/filter/ImageFilter.h"
#include "core/io/FileSystem.h"
#include "core/pipeline/FramePipeline.h"
#include "core/pixels/ParallelChoice.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/tests/convert/FactoryConverterTestSupport.h"
#include "core/tests/convert/RadiometricTestSupport.h"
#include "qorir/document/DocumentPipeline.h"
#include "qorir/plots/PlotData.h"
#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/FrameReport.h"

#include <benchmark/benchmark.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <thread>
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
// With `frames`, a recording of that many frames (the first FramesOf's
// frames over and over), written under a name of its own.
std::wstring RecordingPath(EFormat format, int sizeIndex, uint32_t frames = 0)
{
  static std::map<std::tuple<int, int, uint32_t>, std::wstring> paths;
  const auto key = std::make_tuple(int(format), sizeIndex, frames);
  if (const auto found = paths.find(key); found != paths.end())
    return found->second;
  const SSize size = kSizes[sizeIndex];
  static const char* const kExtensions[] = {".seq", ".ats", ".sfmov"};
  const std::string narrow = Scratch().folder + "/rec" + std::to_string(int(format)) + "_" +
                             std::to_string(size.width) + "x" + std::to_string(size.height) +
                             (frames != 0 ? "_" + std::to_string(frames) : std::string()) + kExtensions[format];
  const std::wstring path(narrow.begin(), narrow.end());
  reduce::CReduceObjectSet set;
  FillWriteSet(format, size, set);
  std::unique_ptr<IImagerFile> writer = MakeWriter(format);
  bool written = writer->Create(CFileSystem::GetInstance(), path, set, 0);
  IImagerFileStream* stream = written ? writer->GetStream(0) : nullptr;
  written = stream != nullptr;
  std::vector<std::vector<uint16_t>> distinct;
  for (uint32_t frame = 0; frame < FramesOf(size); ++frame)
    distinct.push_back(FrameCounts(size, frame));
  const uint32_t count = frames != 0 ? frames : FramesOf(size);
  for (uint32_t frame = 0; written && frame < count; ++frame) {
    std::vector<uint16_t>& counts = distinct[frame % distinct.size()];
    const TypedImageView view{EElementType::UInt16, counts.data(), uint64_t(size.width), uint64_t(size.height), 1,
                              uint64_t(size.width) * 2, counts.size() * 2};
    written = stream->WriteFrame(view, 0, set);
  }
  written = writer->Finish() && written;
  paths[key] = written ? path : std::wstring();
  return paths[key];
}

// ---- Table 1: the core road ----

enum ERun
{
  OneThread = 0,
  TbbInsideFrame = 1,
  SixteenSessions = 2,
};

const char* RunLabel(ERun run, bool copies)
{
  switch (run) {
  case OneThread:
    return ", 1 thread";
  case TbbInsideFrame:
    return copies ? ", oneTBB, one copy split" : ", oneTBB inside one frame";
  default:
    return copies ? ", tbb, 16 copies (items/s = copies/s)" : ", tbb, 16 sessions (items/s = frames/s)";
  }
}

// tbb limited to the calling thread for the one-thread rows.
std::optional<tbb::global_control> PinFor(ERun run)
{
  std::optional<tbb::global_control> control;
  if (run == OneThread)
    control.emplace(tbb::global_control::max_allowed_parallelism, 1);
  return control;
}

struct SRoad
{
  std::shared_ptr<IImagerFile> file;
  std::unique_ptr<CImagerSession> session;
  ir::ImageFilterPtr filter;
};

// A session in Celsius on the recording with frame 0 read and the picture
// drawn after every read (or, with the filter, no picture drawn by the
// session); no session when that fails.
SRoad MakeRoad(EFormat format, int sizeIndex, bool filtered = false)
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
    road.session->SetRenderType(filtered ? EElementType::none : EElementType::RGBA32);
  if (road.session != nullptr &&
      (!road.session->ReadFrame(0, false) || (!filtered && road.session->GetRenderBuffer() == nullptr)))
    road.session.reset();
  road.filter = ir::CreateImageFilter("Gaussian");
  if (road.filter == nullptr) {
    road.session.reset();
  } else {
    road.filter->SetActive(true);
    road.filter->SetUnit(UnitTemperatureFactory, int32_t(ETempType::Celsius));
  }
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

enum EStage
{
  Read,
  Convert,
  Filter,
  Scale,
  Palette,
  Road,
  RoadFiltered
};

// The stage `stage` of one session per iteration, or of 16 sessions over
// tbb (argument 1, ERun).
void RunStage(benchmark::State& state, EStage stage)
{
  const int sizeIndex = int(state.range(0));
  const SSize size = kSizes[sizeIndex];
  const ERun run = ERun(state.range(1));
  const EFormat format = EFormat(state.range(2));
  const auto pin = PinFor(run);
  const int sessions = run == SixteenSessions ? kSessions : 1;
  const bool filtered = stage == RoadFiltered;
  std::vector<SRoad> roads(static_cast<std::size_t>(sessions));
  std::vector<std::vector<uint32_t>> pictures(static_cast<std::size_t>(sessions));
  std::vector<std::vector<uint8_t>> flags(static_cast<std::size_t>(sessions));
  std::vector<TypedImageView> prepared(static_cast<std::size_t>(sessions));
  for (int i = 0; i < sessions; ++i) {
    roads[std::size_t(i)] = MakeRoad(format, sizeIndex, filtered);
    if (roads[std::size_t(i)].session == nullptr) {
      state.SkipWithError("no session");
      return;
    }
    pictures[std::size_t(i)].resize(size.Count());
    flags[std::size_t(i)].resize(size.Count());
  }
  const auto draw = [&](int i, const TypedImageView& values) {
    CImagerSession& session = *roads[std::size_t(i)].session;
    reduce::CDisplayScaler& scaler = session.GetDisplayScaler();
    const TypedImageView levels =
        scaler.Prepare(ViewOf(*session.GetRawFrameBuffer(), size), values, session.GetRoiList());
    const auto colours = reduce::MakePaletteColors32(session.GetPalette().table);
    scaler.RenderColors32(levels, PictureView(pictures[std::size_t(i)], size), colours.data());
  };
  const auto one = [&](int i, uint32_t frame) {
    SRoad& road = roads[std::size_t(i)];
    CImagerSession& session = *road.session;
    switch (stage) {
    case Read: {
      uint8_t preset = 0;
      TypedImageView raw = ViewOf(*session.GetRawFrameBuffer(), size);
      road.file->GetStream(0)->ReadFrame(raw, frame % FramesOf(size), preset, session.GetReduceObjectSet());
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
    case Filter:
      road.filter->Process(ViewOf(*session.GetCurrentValuesBuffer(), size), nullptr);
      break;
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
    case RoadFiltered:
      session.ReadFrame(frame % FramesOf(size), false);
      draw(i, road.filter->Process(ViewOf(*session.GetCurrentValuesBuffer(), size), nullptr));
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
    if (sessions > 1)
      tbb::parallel_for(0, sessions, [&](int i) { one(i, frame); });
    else
      one(0, frame);
    ++frame;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * sessions);
  static const char* const kNames[] = {"read", "convert", "filter", "scale", "palette", "road", "road, one filter"};
  Label(state, size, std::string(kFormatNames[format]) + " " + kNames[stage] + RunLabel(run, false));
}

// memcpy of `bytes` per pixel (argument 1, ERun: one copy, one copy split
// over tbb, 16 copies in parallel).
void RunMemcpy(benchmark::State& state, std::size_t bytes, const char* what)
{
  const SSize size = kSizes[state.range(0)];
  const ERun run = ERun(state.range(1));
  const auto pin = PinFor(run);
  const int copies = run == SixteenSessions ? kSessions : 1;
  std::vector<std::vector<uint8_t>> from(static_cast<std::size_t>(copies), std::vector<uint8_t>(size.Count() * bytes, 7));
  std::vector<std::vector<uint8_t>> to(static_cast<std::size_t>(copies), std::vector<uint8_t>(size.Count() * bytes));
  const std::size_t total = size.Count() * bytes;
  constexpr std::size_t kPieces = 64;
  for (auto _ : state) {
    if (run == SixteenSessions)
      tbb::parallel_for(0, copies, [&](int i) {
        std::memcpy(to[std::size_t(i)].data(), from[std::size_t(i)].data(), to[std::size_t(i)].size());
      });
    else if (run == TbbInsideFrame)
      tbb::parallel_for(std::size_t(0), kPieces, [&](std::size_t k) {
        const std::size_t begin = total * k / kPieces;
        const std::size_t end = total * (k + 1) / kPieces;
        std::memcpy(to[0].data() + begin, from[0].data() + begin, end - begin);
      });
    else
      std::memcpy(to[0].data(), from[0].data(), to[0].size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * copies);
  Label(state, size, std::string(what) + RunLabel(run, true));
}

void BM_Read(benchmark::State& state) { RunStage(state, Read); }
void BM_Read_Memcpy(benchmark::State& state) { RunMemcpy(state, 2, "2 bytes a pixel"); }
void BM_Convert(benchmark::State& state) { RunStage(state, Convert); }
void BM_Convert_Memcpy(benchmark::State& state) { RunMemcpy(state, 5, "5 bytes a pixel"); }
void BM_Filter(benchmark::State& state)
{
  RunStage(state, Filter);
}
void BM_Filter_Memcpy(benchmark::State& state)
{
  RunMemcpy(state, 4, "4 bytes a pixel");
}
void BM_Scale(benchmark::State& state) { RunStage(state, Scale); }
void BM_Scale_Memcpy(benchmark::State& state) { RunMemcpy(state, 2, "2 bytes a pixel (the view it reads)"); }
void BM_Palette(benchmark::State& state) { RunStage(state, Palette); }
void BM_Palette_Memcpy(benchmark::State& state) { RunMemcpy(state, 4, "4 bytes a pixel"); }
void BM_Road(benchmark::State& state) { RunStage(state, Road); }
void BM_RoadFiltered(benchmark::State& state)
{
  RunStage(state, RoadFiltered);
}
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

// The counters of a scaling check (nanoseconds a pixel at both sizes), and
// its failure when a size failed or the large frame costs more than 3 times
// as much per pixel.
void ReportScaling(benchmark::State& state, double small, double large, const char* none, const char* tooCostly)
{
  state.counters["ns_px_640x512"] = small;
  state.counters["ns_px_4096x4096"] = large;
  state.counters["ratio"] = large / small;
  if (small <= 0.0 || large <= 0.0)
    state.SkipWithError(none);
  else if (large > 3.0 * small)
    state.SkipWithError(tooCostly);
}

void BM_RoadScaling(benchmark::State& state)
{
  const auto pin = PinFor(OneThread);
  double small = 0.0;
  double large = 0.0;
  for (auto _ : state) {
    small = RoadNsPerPixel(0, 41);
    large = RoadNsPerPixel(2, 5);
  }
  ReportScaling(state, small, large, "no session", "the 4096x4096 road costs more than 3x the 640x512 road per pixel");
}

// Arguments: size (640x512, 1280x1024, 4096x4096), run (ERun) and, for the
// stages, the format (SEQ-ZFF, ATS, SFMOV). 16 sessions at 4096x4096 would
// hold about 7 GB: that run is left out.
#define QOR_STAGE                                                                                                      \
  ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1, 2}})                                                                        \
      ->ArgsProduct({{0, 1}, {2}, {0, 1, 2}})                                                                          \
      ->ArgNames({"size", "run", "format"})                                                                            \
      ->Unit(benchmark::kMicrosecond)                                                                                  \
      ->UseRealTime()
#define QOR_PEER                                                                                                       \
  ->ArgsProduct({{0, 1, 2}, {0, 1}})                                                                                   \
      ->ArgsProduct({{0, 1}, {2}})                                                                                     \
      ->ArgNames({"size", "run"})                                                                                      \
      ->Unit(benchmark::kMicrosecond)                                                                                  \
      ->UseRealTime()

BENCHMARK(BM_Read) QOR_STAGE;
BENCHMARK(BM_Read_Memcpy) QOR_PEER;
BENCHMARK(BM_Convert) QOR_STAGE;
BENCHMARK(BM_Convert_Memcpy) QOR_PEER;
BENCHMARK(BM_Filter) QOR_STAGE;
BENCHMARK(BM_Filter_Memcpy) QOR_PEER;
BENCHMARK(BM_Scale) QOR_STAGE;
BENCHMARK(BM_Scale_Memcpy) QOR_PEER;
BENCHMARK(BM_Palette) QOR_STAGE;
BENCHMARK(BM_Palette_Memcpy) QOR_PEER;
BENCHMARK(BM_Road) QOR_STAGE;
BENCHMARK(BM_RoadFiltered) QOR_STAGE;
BENCHMARK(BM_Road_Memcpy) QOR_PEER;
BENCHMARK(BM_RoadScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Tables 2 and 3: through the document worker ----

// The worker opens the program's containers: the recording of the format
// and size in a container of its own, written on first use; empty when the
// writer refuses.
QString ContainerPath(EFormat format, int sizeIndex, uint32_t frames = 0)
{
  static std::map<std::tuple<int, int, uint32_t>, QString> paths;
  const auto key = std::make_tuple(int(format), sizeIndex, frames);
  if (const auto found = paths.find(key); found != paths.end())
    return found->second;
  const std::wstring recording = RecordingPath(format, sizeIndex, frames);
  const std::wstring container = recording + L".obx";
  // Packed as the program packs a recording: with the side files its format
  // keeps beside it (an SFMOV's calibration among them, without which it
  // offers counts only).
  SRecordingPackage package;
  const bool written = !recording.empty() && PrepareRecordingPackage(recording, package) &&
                       WriteRecordingPackage(package, container, {});
  // A long recording is not kept twice.
  if (frames != 0 && !recording.empty())
    std::remove(ToNarrow(recording).c_str());
  paths[key] = written ? QString::fromStdWString(container) : QString();
  return paths[key];
}

// A document's worker on its own thread, as a document has it, with a
// relay on this thread that counts what arrives and drops each picture.
class CPlayer
{
public:
  CPlayer()
  {
    worker = new DocumentModelWorker();
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(worker, &DocumentModelWorker::renderedImage, &relay, [this](QImage) {
      ++pictures;
      if (onPicture)
        onPicture();
    });
    QObject::connect(worker, &DocumentModelWorker::tickChanged, &relay, [this](qulonglong) {
      ++ticks;
      if (onTick)
        onTick();
    });
    // A frame's reports reach this thread as the player's do: in one
    // hand-off, replayed here as the worker's signals.
    reports = std::make_unique<ir::CFrameReportRelay>(worker);
    worker->UseFrameReports(reports->Channel());
    QObject::connect(worker, &DocumentModelWorker::opened, &relay, [this] { opened = true; });
    QObject::connect(worker, &DocumentModelWorker::closed, &relay, [this] { closed = true; });
    QObject::connect(worker, &DocumentModelWorker::openFailed, &relay, [this] {
      failed = true;
      if (onPicture)
        onPicture();
    });
    thread.start();
  }
  ~CPlayer()
  {
    // The relay goes first, as a document's does.
    reports.reset();
    EndDocumentWorkerThread(worker, thread, 10000);
    QCoreApplication::processEvents();
  }

  QThread thread;
  DocumentModelWorker* worker = nullptr;
  QObject relay;
  std::unique_ptr<ir::CFrameReportRelay> reports;
  uint64_t ticks = 0;
  uint64_t posted = 0;
  uint64_t pictures = 0;
  bool opened = false;
  bool failed = false;
  bool closed = false;
  std::function<void()> onPicture;
  std::function<void()> onTick;
};

// Runs this thread's event loop until done() holds or the time-out (30 s)
// passes; false on the time-out.
template <class Done>
bool WaitFor(Done&& done, int timeoutMs = 30000)
{
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  while (!done() && timer.isActive())
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

// Opens the recording and waits for its first picture.
bool OpenAndShow(CPlayer& player, const QString& path, ir::ImageFilterPtr filter = nullptr)
{
  const uint64_t before = player.pictures;
  player.worker->Open(path);
  if (filter != nullptr)
    player.worker->AddFilter(filter);
  player.worker->JumpToFirst();
  return WaitFor([&] { return player.pictures > before || player.failed; }) && !player.failed && player.opened;
}

ir::ImageFilterPtr GaussianOrNull(bool wanted)
{
  if (!wanted)
    return nullptr;
  ir::ImageFilterPtr filter = ir::CreateImageFilter("Gaussian");
  if (filter != nullptr)
    filter->SetActive(true);
  return filter;
}

std::string WorkerLabel(EFormat format, const SSize& size, bool filtered)
{
  return std::to_string(size.width) + "x" + std::to_string(size.height) + " " + kFormatNames[format] +
         (filtered ? ", one filter" : ", no filter");
}

void SetLatencyCounters(benchmark::State& state, std::vector<double>& ms)
{
  if (ms.empty())
    return;
  std::sort(ms.begin(), ms.end());
  double sum = 0.0;
  for (double v : ms)
    sum += v;
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["mean_ms"] = sum / double(ms.size());
}

// The median of `runs` timings of run(), in milliseconds.
template <class F>
double MedianMs(int runs, F&& run)
{
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run(i);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
  return ms[std::size_t(runs / 2)];
}

// The peers of a worker row, measured now: the core road of the recording
// (oneTBB inside the frame, or one thread when tbb is limited to one) and
// memcpy of its 11 bytes a pixel, one copy on one thread and one split over
// tbb; each the median of several.
struct SPeers
{
  double road = 0.0;
  double memcpyOne = 0.0;
  double memcpyTbb = 0.0;
};

SPeers MeasurePeers(EFormat format, int sizeIndex)
{
  SPeers peers;
  const SSize size = kSizes[sizeIndex];
  const int runs = sizeIndex == 2 ? 7 : 41;
  SRoad road = MakeRoad(format, sizeIndex);
  if (road.session != nullptr)
    peers.road = MedianMs(runs, [&](int i) { road.session->ReadFrame(uint32_t(i + 1) % FramesOf(size), false); });
  const std::size_t total = size.Count() * 11;
  std::vector<uint8_t> from(total, 7);
  std::vector<uint8_t> to(total);
  peers.memcpyOne = MedianMs(runs, [&](int) {
    std::memcpy(to.data(), from.data(), total);
    benchmark::ClobberMemory();
  });
  constexpr std::size_t kPieces = 64;
  peers.memcpyTbb = MedianMs(runs, [&](int) {
    tbb::parallel_for(std::size_t(0), kPieces, [&](std::size_t k) {
      const std::size_t begin = total * k / kPieces;
      const std::size_t end = total * (k + 1) / kPieces;
      std::memcpy(to.data() + begin, from.data() + begin, end - begin);
    });
    benchmark::ClobberMemory();
  });
  return peers;
}

// The row's frame time beside its peers.
void SetPeerCounters(benchmark::State& state, const SPeers& peers, double frameMs)
{
  state.counters["road_ms"] = peers.road;
  state.counters["memcpy_1t_ms"] = peers.memcpyOne;
  state.counters["memcpy_tbb_ms"] = peers.memcpyTbb;
  if (peers.memcpyOne > 0.0)
    state.counters["x_memcpy_1t"] = frameMs / peers.memcpyOne;
  if (peers.memcpyTbb > 0.0)
    state.counters["x_memcpy_tbb"] = frameMs / peers.memcpyTbb;
}

// Arguments: size, format, filter (0, 1).
void BM_WorkerStep(benchmark::State& state)
{
  const int sizeIndex = int(state.range(0));
  const EFormat format = EFormat(state.range(1));
  const bool filtered = state.range(2) != 0;
  const QString path = ContainerPath(format, sizeIndex);
  CPlayer player;
  if (path.isEmpty() || !OpenAndShow(player, path, GaussianOrNull(filtered))) {
    state.SkipWithError("the recording does not open");
    return;
  }
  std::vector<double> ms;
  int direction = 1;
  for (auto _ : state) {
    const uint64_t before = player.pictures;
    QElapsedTimer timer;
    timer.start();
    player.worker->Step(direction);
    if (!WaitFor([&] { return player.pictures > before; })) {
      state.SkipWithError("no picture");
      return;
    }
    ms.push_back(double(timer.nsecsElapsed()) * 1e-6);
    direction = -direction;
  }
  SetLatencyCounters(state, ms);
  if (!ms.empty())
    SetPeerCounters(state, MeasurePeers(format, sizeIndex), ms[ms.size() / 2]);
  state.SetLabel(WorkerLabel(format, kSizes[sizeIndex], filtered) + ", step request to picture");
}

// Arguments: size, format, documents (1, 4), filter (0, 1), tbb threads
// (16, or 1: the stages' tbb loops on the worker's thread).
void BM_WorkerPlayback(benchmark::State& state)
{
  const int sizeIndex = int(state.range(0));
  const EFormat format = EFormat(state.range(1));
  const int documents = int(state.range(2));
  const bool filtered = state.range(3) != 0;
  const auto pin = PinFor(state.range(4) == 1 ? OneThread : TbbInsideFrame);
  const QString path = ContainerPath(format, sizeIndex);
  std::vector<std::unique_ptr<CPlayer>> players;
  for (int d = 0; d < documents; ++d) {
    players.push_back(std::make_unique<CPlayer>());
    if (path.isEmpty() || !OpenAndShow(*players.back(), path, GaussianOrNull(filtered))) {
      state.SkipWithError("the recording does not open");
      return;
    }
  }
  const uint64_t batch = sizeIndex == 2 ? 4 : 64;
  // Each document plays on as fast as its worker goes, apart from the
  // others (none waits for another at a batch's end, as documents playing
  // at once do not): the row counts the frames all of them answered.
  bool playing = true;
  for (auto& player : players) {
    CPlayer* p = player.get();
    p->onTick = [p, &playing] {
      if (playing) {
        ++p->posted;
        p->worker->QueueTick();
      }
    };
    p->worker->Play(1);
  }
  const auto answered = [&] {
    uint64_t sum = 0;
    for (const auto& player : players)
      sum += player->ticks;
    return sum;
  };
  std::vector<uint64_t> bases;
  for (const auto& player : players)
    bases.push_back(player->ticks);
  const uint64_t base = answered();
  // The players go after the locals their tick handler reads: it goes first.
  const auto endRow = [&](const char* error) {
    for (auto& player : players)
      player->onTick = nullptr;
    if (error != nullptr)
      state.SkipWithError(error);
  };
  uint64_t target = 0;
  const auto started = std::chrono::steady_clock::now();
  for (const auto& player : players)
    player->onTick();
  for (auto _ : state) {
    target += batch * uint64_t(documents);
    if (!WaitFor([&] { return answered() - base >= target; })) {
      endRow("playback stalled");
      return;
    }
  }
  const uint64_t frames = answered() - base;
  uint64_t slowest = frames;
  for (size_t d = 0; d < players.size(); ++d)
    slowest = std::min(slowest, players[d]->ticks - bases[d]);
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // The ticks still under way are answered before the players go.
  playing = false;
  const bool stopped = WaitFor([&] {
    return std::all_of(players.begin(), players.end(), [](const auto& p) { return p->ticks >= p->posted; });
  });
  endRow(stopped ? nullptr : "playback did not stop");
  if (!stopped)
    return;
  // The peers on the thread count of the row (the pin holds).
  if (frames != 0)
    SetPeerCounters(state, MeasurePeers(format, sizeIndex), elapsedMs * double(documents) / double(frames));
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_s_per_doc"] =
      benchmark::Counter(double(frames) / double(documents), benchmark::Counter::kIsRate);
  // The slowest document too: the sum would hide one left behind.
  if (documents > 1)
    state.counters["frames_per_s_slowest_doc"] = benchmark::Counter(double(slowest), benchmark::Counter::kIsRate);
  state.SetLabel(WorkerLabel(format, kSizes[sizeIndex], filtered) + ", " + std::to_string(documents) +
                 (documents == 1 ? " document" : " documents at once") +
                 (state.range(4) == 1 ? ", tbb 1 thread" : ", tbb 16 threads"));
}

// Arguments: size, format.
void BM_OpenToFirstPicture(benchmark::State& state)
{
  const int sizeIndex = int(state.range(0));
  const EFormat format = EFormat(state.range(1));
  const QString path = ContainerPath(format, sizeIndex);
  CPlayer player;
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    player.opened = false;
    if (path.isEmpty() || !OpenAndShow(player, path)) {
      state.SkipWithError("the recording does not open");
      return;
    }
    ms.push_back(double(timer.nsecsElapsed()) * 1e-6);
    state.PauseTiming();
    player.closed = false;
    player.worker->Close();
    const bool closed = WaitFor([&] { return player.closed; });
    state.ResumeTiming();
    if (!closed) {
      state.SkipWithError("the recording does not close");
      return;
    }
  }
  SetLatencyCounters(state, ms);
  state.SetLabel(std::to_string(kSizes[sizeIndex].width) + "x" + std::to_string(kSizes[sizeIndex].height) + " " +
                 kFormatNames[format] + ", open request to first picture");
}

// Milliseconds a frame of the worker's playback of the container at `path`,
// as fast as it goes, for `frames` frames after a warm-up; negative when it
// fails.
double WorkerPlaybackMs(const QString& path, uint64_t frames)
{
  CPlayer player;
  if (path.isEmpty() || !OpenAndShow(player, path))
    return -1.0;
  uint64_t target = 0;
  player.onTick = [&] {
    if (player.ticks < target)
      player.worker->QueueTick();
  };
  player.worker->Play(1);
  const auto run = [&](uint64_t count) {
    target = player.ticks + count;
    player.worker->QueueTick();
    return WaitFor([&] { return player.ticks >= target; });
  };
  if (!run(std::max<uint64_t>(2, frames / 4)))
    return -1.0;
  const auto start = std::chrono::steady_clock::now();
  if (!run(frames))
    return -1.0;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  player.onTick = nullptr;
  return ms / double(frames);
}

// Nanoseconds a pixel of the worker's playback of the recording, as fast
// as it goes, for `frames` frames after a warm-up; negative when it fails.
double WorkerNsPerPixel(EFormat format, int sizeIndex, uint64_t frames)
{
  const double ms = WorkerPlaybackMs(ContainerPath(format, sizeIndex), frames);
  return ms < 0.0 ? -1.0 : ms * 1e6 / double(kSizes[sizeIndex].Count());
}

void BM_WorkerRoadScaling(benchmark::State& state)
{
  const auto pin = PinFor(OneThread);
  double small = 0.0;
  double large = 0.0;
  for (auto _ : state) {
    small = WorkerNsPerPixel(Ats, 0, 400);
    large = WorkerNsPerPixel(Ats, 2, 6);
  }
  // The session's road in the same run, so that the two scalings compare.
  const double coreSmall = RoadNsPerPixel(0, 41);
  const double coreLarge = RoadNsPerPixel(2, 5);
  state.counters["core_ns_px_640x512"] = coreSmall;
  state.counters["core_ns_px_4096x4096"] = coreLarge;
  if (coreSmall > 0.0)
    state.counters["core_ratio"] = coreLarge / coreSmall;
  ReportScaling(state, small, large, "the recording does not play",
                "the worker's 4096x4096 frame costs more than 3x its 640x512 frame per pixel");
  state.SetLabel("ATS, worker playback on one thread (tbb limited to one); core_*: the session's road");
}

// The same road's parallel scaling at 4096x4096 (ATS): the worker's frame
// with the whole pool against the worker's frame on one thread; it fails when
// the pool does not make it at least twice as fast (a stage that stopped
// being data-parallel at this size shows here). The session's road beside it.
void BM_WorkerPoolScaling(benchmark::State& state)
{
  double one = 0.0;
  double pool = 0.0;
  double coreOne = 0.0;
  double corePool = 0.0;
  for (auto _ : state) {
    {
      const auto pin = PinFor(OneThread);
      one = WorkerNsPerPixel(Ats, 2, 6);
      coreOne = RoadNsPerPixel(2, 5);
    }
    pool = WorkerNsPerPixel(Ats, 2, 12);
    corePool = RoadNsPerPixel(2, 9);
  }
  state.counters["ns_px_1_thread"] = one;
  state.counters["ns_px_pool"] = pool;
  state.counters["core_ns_px_1_thread"] = coreOne;
  state.counters["core_ns_px_pool"] = corePool;
  if (pool > 0.0)
    state.counters["speedup"] = one / pool;
  if (corePool > 0.0)
    state.counters["core_speedup"] = coreOne / corePool;
  state.SetLabel("4096x4096 ATS, worker playback, tbb 1 thread against 16; core_*: the session's road");
  if (one <= 0.0 || pool <= 0.0)
    state.SkipWithError("the recording does not play");
  else if (one < 2.0 * pool)
    state.SkipWithError("the worker's 4096x4096 frame is not twice as fast with the pool as on one thread");
}

// The frames of the plot's recording: 10,000, or QOR_PLOT_FRAMES (at least
// 10) where the disk cannot hold twice 6.5 GB while the container is made.
uint32_t PlotFrames()
{
  if (const char* text = std::getenv("QOR_PLOT_FRAMES"))
    return uint32_t(std::clamp(std::atol(text), 10L, 1000000L));
  return 10000;
}

// Three rectangles' means over every frame of a long recording.
void BM_TemporalPlotBuild(benchmark::State& state)
{
  const uint32_t kPlotFrames = PlotFrames();
  const QString path = ContainerPath(Ats, 0, kPlotFrames);
  CPlayer player;
  if (path.isEmpty() || !OpenAndShow(player, path)) {
    state.SkipWithError("the recording does not open");
    return;
  }
  QList<TemporalPlotDataPtr> plots;
  const QList<QList<QPointF>> rectangles = {{{10, 10}, {200, 10}, {200, 150}, {10, 150}},
                                            {{300, 40}, {620, 40}, {620, 300}, {300, 300}},
                                            {{50, 320}, {400, 320}, {400, 500}, {50, 500}}};
  for (const QList<QPointF>& points : rectangles) {
    const auto roi = player.worker->CreateRoi(reduce::ERoiType::Rect);
    player.worker->UpdateRoi(roi, points);
    auto data = TemporalPlotDataPtr::create();
    data->roi = roi;
    data->stat = ETemporalPlotStat::Mean;
    player.worker->AddTemporalPlotData(data);
    plots.append(data);
  }
  int built = 0;
  bool failed = false;
  QObject::connect(player.worker, &DocumentModelWorker::temporalPlotBuilt, &player.relay,
                   [&](TemporalPlotDataPtr, bool success) {
                     ++built;
                     failed = failed || !success;
                   });
  uint64_t frames = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    built = 0;
    player.worker->BuildTemporalPlots(plots);
    if (!WaitFor([&] { return built >= plots.size(); }, 600000) || failed) {
      state.SkipWithError("the build did not end well");
      return;
    }
    frames += kPlotFrames;
  }
  const double buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() /
      double(std::max<uint64_t>(frames, 1));
  for (const TemporalPlotDataPtr& data : std::as_const(plots)) {
    QMutexLocker lock(&data->mutex);
    if (data->values.size() != qsizetype(kPlotFrames)) {
      state.SkipWithError("the build did not sample every frame");
      return;
    }
  }
  state.counters["frames_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  // Beside it, in the same run: the worker's playback of the same container
  // (its first frames) and memcpy of the road's 11 bytes a pixel of a frame,
  // as frames per second, and the core road of the same frame size.
  const double playbackMs = WorkerPlaybackMs(path, std::min<uint64_t>(2000, kPlotFrames));
  const SPeers peers = MeasurePeers(Ats, 0);
  if (playbackMs > 0.0)
    state.counters["playback_fps"] = 1000.0 / playbackMs;
  if (peers.memcpyOne > 0.0) {
    state.counters["memcpy_1t_fps"] = 1000.0 / peers.memcpyOne;
    state.counters["x_memcpy_1t"] = buildMs / peers.memcpyOne;
  }
  if (peers.road > 0.0)
    state.counters["road_fps"] = 1000.0 / peers.road;
  char gigabytes[32];
  std::snprintf(gigabytes, sizeof gigabytes, "%.1f GB", double(kPlotFrames) * double(kSizes[0].Count()) * 2e-9);
  state.SetLabel("640x512 ATS in a container (16-bit counts as the camera stores them, uncompressed, " +
                 std::string(gigabytes) + "), " + std::to_string(kPlotFrames) +
                 " frames, three ROIs' means; playback_fps: the worker playing it");
}

// ---- Table 5: the worker's frame by stage, each stage's oneTBB form against its one-thread form ----

// The forms of BM_WorkerStages: tbb limited to the calling thread; every
// choosing pass on the calling thread with the pool there (the one-thread
// form); every choosing pass over the pool (the oneTBB form); each pass as
// it measures (what the player runs).
enum EForm
{
  FormTbbOne,
  FormNever,
  FormAlways,
  FormMeasured,
};
const char* const kFormNames[] = {"tbb 1 thread", "one-thread form (never split)", "oneTBB form (always split)",
                                  "as measured"};

// The document's pipeline as the worker opens it (the container, the
// recording's entry, the default unit in Celsius, the default display
// settings), on this thread; the frame's stages one by one, in the worker's
// order, each timed on its own (median of the frames); then the worker's
// sequence as it runs it (ROI measurements beside the render ahead where
// that measures faster), whole. Arguments: size, format, form (EForm).
void BM_WorkerStages(benchmark::State& state)
{
  const int sizeIndex = int(state.range(0));
  const EFormat format = EFormat(state.range(1));
  const EForm form = EForm(state.range(2));
  const SSize size = kSizes[sizeIndex];
  const auto pin = PinFor(form == FormTbbOne ? OneThread : TbbInsideFrame);
  const EParallelRuns runsBefore = GetParallelRuns();
  SetParallelRuns(form == FormNever    ? EParallelRuns::Never
                  : form == FormAlways ? EParallelRuns::Always
                                       : (form == FormTbbOne ? runsBefore : EParallelRuns::Measured));
  struct SRestore
  {
    EParallelRuns runs;
    ~SRestore() { SetParallelRuns(runs); }
  } restore{runsBefore};

  const QString path = ContainerPath(format, sizeIndex);
  COBXFileSystem container;
  ir::CDocumentPipeline pipeline;
  if (path.isEmpty() || !container.Open(CFileSystem::GetInstance(), path.toStdWString()) ||
      !pipeline.Open(&container, ToWide(container.GetHeaderText()), ir::kOpenSecondStreamVisible)) {
    state.SkipWithError("the recording does not open");
    return;
  }
  // As the worker opens: the first frame found, then the default unit, the
  // first of these the recording has.
  {
    uint32_t first = 0;
    bool hitEnd = false;
    const uint32_t frames = pipeline.GetFrameCount();
    if (frames == 0 || !pipeline.JumpToFirst(-1, first, hitEnd, 0, frames - 1, 0xFFFFFFFFu)) {
      state.SkipWithError("no first frame");
      return;
    }
  }
  std::vector<int32_t> units;
  pipeline.GetAvailableUnits(units);
  int32_t unit = units.empty() ? 0 : units.front();
  for (const int32_t preferred : {int32_t(UnitTemperatureFactory), int32_t(UnitTemperatureUser),
                                  int32_t(UnitRgbAverage), int32_t(UnitCounts)}) {
    if (std::find(units.begin(), units.end(), preferred) != units.end()) {
      unit = preferred;
      break;
    }
  }
  pipeline.SetUnit(unit);
  pipeline.SetTempType(int32_t(ETempType::Celsius));
  const uint32_t frameCount = pipeline.GetFrameCount();
  const auto readAt = [&](uint32_t i) { return pipeline.ReadFrame(i % frameCount); };
  if (frameCount == 0 || !readAt(0) || !pipeline.ConvertFrame()) {
    state.SkipWithError(("the first frame does not convert (" + std::to_string(frameCount) + " frames, " +
                         std::to_string(units.size()) + " units)")
                            .c_str());
    return;
  }
  const CSize composed = pipeline.GetComposedImageSize();
  std::vector<uint8_t> rgb(std::size_t(composed.cx) * std::size_t(composed.cy) * 3);
  const TypedImageView view{EElementType::RGB24, rgb.data(), uint64_t(composed.cx), uint64_t(composed.cy), 1,
                            uint64_t(composed.cx) * 3, rgb.size()};

  enum
  {
    StRead,
    StConvert,
    StSegment,
    StMeasure,
    StHistogram,
    StRender,
    StIsotherms,
    StCompose,
    kStages
  };
  static const char* const kStageNames[kStages] = {"read_ms",   "convert_ms", "segment_ms",   "roi_stats_ms",
                                                   "histogram_ms", "render_ms", "isotherms_ms", "compose_ms"};
  std::vector<double> spent[kStages];
  std::vector<double> whole;
  bool ok = true;
  // Warm-up: the choices learn both forms of each pass at this size.
  const uint32_t warmUp = size.Count() > 4000000 ? 8 : 64;
  for (uint32_t i = 0; i < warmUp && ok; ++i) {
    ok = readAt(i + 1) && pipeline.ConvertFrame();
    pipeline.ApplySegmentation();
    ok = pipeline.MeasureRenderAndCompose(0, view) && ok;
  }
  uint32_t frame = 0;
  for (auto _ : state) {
    // The stages one by one.
    auto t0 = std::chrono::steady_clock::now();
    const auto lap = [&](int stage) {
      const auto t1 = std::chrono::steady_clock::now();
      spent[stage].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      t0 = t1;
    };
    ok = readAt(++frame) && ok;
    lap(StRead);
    ok = pipeline.ConvertFrame() && ok;
    lap(StConvert);
    pipeline.ApplySegmentation();
    lap(StSegment);
    pipeline.UpdateAllRoiMeasurements();
    lap(StMeasure);
    pipeline.GetRenderer().CountHistogram();
    lap(StHistogram);
    pipeline.UpdateRelativeRanges();
    pipeline.Render();
    lap(StRender);
    pipeline.UpdateAllRoiStatistics(0);
    lap(StIsotherms);
    ok = pipeline.ComposeImage(view) && ok;
    lap(StCompose);
    benchmark::DoNotOptimize(rgb.data());
    // The worker's sequence, whole.
    const auto start = std::chrono::steady_clock::now();
    ok = readAt(++frame) && pipeline.ConvertFrame() && ok;
    pipeline.ApplySegmentation();
    ok = pipeline.MeasureRenderAndCompose(0, view) && ok;
    benchmark::DoNotOptimize(rgb.data());
    whole.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (!ok) {
    state.SkipWithError("a stage failed");
    return;
  }
  const auto median = [](std::vector<double>& v) {
    if (v.empty())
      return 0.0;
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  double sum = 0.0;
  for (int s = 0; s < kStages; ++s) {
    const double ms = median(spent[s]);
    state.counters[kStageNames[s]] = ms;
    sum += ms;
  }
  state.counters["stages_ms"] = sum;
  const double frameMs = median(whole);
  state.counters["frame_ms"] = frameMs;
  SetPeerCounters(state, MeasurePeers(format, sizeIndex), frameMs);
  state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + kFormatNames[format] + ", " +
                 kFormNames[form] + ", unit " + std::to_string(unit) +
                 "; frame_ms: the worker's sequence, stages_ms: the stages one by one");
}

BENCHMARK(BM_WorkerStep)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"size", "format", "filter"})
    ->Iterations(60)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerPlayback)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {1, 4}, {0, 1}, {16}})
    ->ArgsProduct({{2}, {0, 1, 2}, {1}, {0, 1}, {16}})
    ->ArgsProduct({{0}, {0, 1, 2}, {1}, {0, 1}, {1}})
    ->ArgNames({"size", "format", "docs", "filter", "threads"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerRoadScaling)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerPoolScaling)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemporalPlotBuild)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerStages)
    ->ArgsProduct({{0}, {1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"size", "format", "form"})
    ->Iterations(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkerStages)
    ->ArgsProduct({{2}, {1, 2}, {0, 1, 2, 3}})
    ->ArgNames({"size", "format", "form"})
    ->Iterations(15)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenToFirstPicture)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->ArgNames({"size", "format"})
    ->Iterations(12)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  // QOR_PARALLEL_RUNS=always or never forces every measured pass into its
  // oneTBB or its one-thread form, to compare the two with the choice.
  if (const char* runs = std::getenv("QOR_PARALLEL_RUNS")) {
    if (std::strcmp(runs, "always") == 0)
      SetParallelRuns(EParallelRuns::Always);
    else if (std::strcmp(runs, "never") == 0)
      SetParallelRuns(EParallelRuns::Never);
  }
  UseSandboxFolders(Sandbox());
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
