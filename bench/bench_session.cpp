// The recording session beside its stages and their peers, on the same data:
//  - a 640x512 (and 4096x4096) frame of 16-bit detector counts read from an
//    in-memory recording and converted into temperatures (Celsius, float) by
//    the Brenor converter of the recording's calibration
//    (CImagerSession::ReadFrame with the whole-image statistics off), one
//    session on one thread, and 16 sessions over tbb::parallel_for (one frame
//    each per iteration, time per frame reported);
//  - its stages alone: the stream read (a memcpy of the frame, which is also
//    the bandwidth bound) and the pipeline conversion against a plain loop
//    through a 65536-entry float table (OpenCV has no 16-bit lookup; the
//    converter looks its table up the same way and also writes flags);
//  - ROI statistics through the session (EvaluateAllRois: the image ROI and
//    one rectangle over half the frame) against cv::meanStdDev + cv::minMaxLoc
//    on the whole frame and masked on the rectangle;
//  - an isotherm's mask (UpdateIsothermRoi) against cv::inRange with the
//    same bounds;
//  - the same read with the session's picture redrawn (display scaler in its
//    default mode, palette colours into a 32-bit picture), one session and
//    16 over tbb::parallel_for, beside the render stage alone (Render of the
//    current values) and a memcpy of the picture's bytes. The scaler's modes
//    against their OpenCV peers are in bench_display.

#include "core/file/ImagerSession.h"
#include "core/pipeline/FramePipeline.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/roi/Roi.h"
#include "core/tests/convert/RadiometricTestSupport.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/parallel_for.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace qor;
using namespace qor::file;

struct SSize
{
  int width;
  int height;
};
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};
constexpr int kSessions = 16;

// A frame of 14-bit-range counts held in memory, with a Brenor calibration.
class CBenchRecording : public IImagerFile, public IImagerFileStream
{
public:
  CBenchRecording(uint16_t width, uint16_t height) : m_width(width), m_height(height)
  {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> value(2000, 40000);
    m_pixels.resize(std::size_t(width) * height);
    for (uint16_t& p : m_pixels)
      p = uint16_t(value(random));
  }

  const uint16_t* Pixels() const { return m_pixels.data(); }

  const char* GetTypeName() override { return "Bench"; }
  std::wstring GetFileName() override { return L"bench"; }
  bool Open(IFileSystem*, const std::wstring&, uint32_t) override { return false; }
  uint16_t GetStreamNumber() override { return 0; }
  void SetStreamNumber(uint16_t) override {}
  void Close() override {}
  IImagerFileStream* GetStream(uint16_t index) override { return index == 0 ? this : nullptr; }
  bool FillReduceObjects(reduce::CReduceObjectSet& set) override
  {
    auto info = reduce::GetSourceInfo(set, true);
    info->width = m_width;
    info->height = m_height;
    info->unit = UnitCounts;
    info->pixelFormat = kPixelFormatGrayscaleUInt16;
    auto cal = std::make_shared<reduce::CBrenorFactoryCalReduceObject>();
    test::FillBrenorCalibration(*cal);
    set.Add(cal);
    auto parameters = set.GetObjectParameters(true);
    const reduce::SObjectParameterValues scene = test::MakeBrenorScene();
    parameters->emissivity = scene.emissivity;
    parameters->distance = scene.distance;
    parameters->extOpticsTransmission = scene.extOpticsTransmission;
    return true;
  }
  EElementType GetPixelType() override { return EElementType::UInt16; }
  uint16_t GetWidth() override { return m_width; }
  uint16_t GetHeight() override { return m_height; }
  uint32_t GetFrameCount() override { return 1000; }
  bool ReadFrame(TypedImageView image, uint32_t, uint8_t& preset, reduce::CReduceObjectSet&) override
  {
    if (image.type != EElementType::UInt16 || image.width != m_width || image.height != m_height)
      return false;
    std::memcpy(image.data, m_pixels.data(), m_pixels.size() * sizeof(uint16_t));
    preset = 0;
    return true;
  }

private:
  uint16_t m_width;
  uint16_t m_height;
  std::vector<uint16_t> m_pixels;
};

// A session on a new recording in Celsius with frame 0 read; null (the run
// skipped) when that fails.
std::unique_ptr<CImagerSession> MakeSession(benchmark::State& state, const SSize& size,
                                            std::shared_ptr<CBenchRecording>& recording)
{
  recording = std::make_shared<CBenchRecording>(uint16_t(size.width), uint16_t(size.height));
  auto session = std::make_unique<CImagerSession>();
  if (!session->AttachFile(recording) || !session->SetUnit(UnitTemperatureFactory, ETempType::Celsius) ||
      !session->ReadFrame(0, false)) {
    state.SkipWithError("no session");
    return nullptr;
  }
  return session;
}

// The session's converted values as an OpenCV matrix (no copy).
cv::Mat ValuesOf(const CImagerSession& session, const SSize& size)
{
  return cv::Mat(size.height, size.width, CV_32F, session.GetCurrentValuesBuffer()->GetData());
}

void Label(benchmark::State& state, const SSize& size, const char* what)
{
  state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + what);
}

// One session read per iteration; with `render` the session's picture
// (RGBA32) is redrawn after each read.
void RunSessionRead(benchmark::State& state, bool render)
{
  cv::setNumThreads(0);
  const SSize size = kSizes[state.range(0)];
  std::shared_ptr<CBenchRecording> recording;
  auto session = MakeSession(state, size, recording);
  if (session == nullptr)
    return;
  if (render)
    session->SetRenderType(EElementType::RGBA32);
  uint32_t frame = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(session->ReadFrame(frame++ % 1000, false));
    benchmark::ClobberMemory();
  }
  if (render && session->GetRenderBuffer() == nullptr)
    state.SkipWithError("no picture");
  Label(state, size, render ? "read, convert, scale, render RGBA32; 1 thread" : "1 thread");
}

void RunSessionReadTbb(benchmark::State& state, bool render)
{
  const SSize size = kSizes[state.range(0)];
  std::vector<std::shared_ptr<CBenchRecording>> recordings(kSessions);
  std::vector<std::unique_ptr<CImagerSession>> sessions(kSessions);
  for (int i = 0; i < kSessions; ++i) {
    sessions[std::size_t(i)] = MakeSession(state, size, recordings[std::size_t(i)]);
    if (sessions[std::size_t(i)] == nullptr)
      return;
    if (render)
      sessions[std::size_t(i)]->SetRenderType(EElementType::RGBA32);
  }
  for (auto _ : state) {
    tbb::parallel_for(0, kSessions, [&](int i) { sessions[std::size_t(i)]->ReadFrame(uint32_t(i), false); });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kSessions);
  Label(state, size, render ? "read + render, tbb, 16 sessions (see items/s)" : "tbb, 16 sessions (see items/s)");
}

void BM_SessionRead(benchmark::State& state)
{
  RunSessionRead(state, false);
}
void BM_SessionReadTbb(benchmark::State& state)
{
  RunSessionReadTbb(state, false);
}
void BM_SessionReadRender(benchmark::State& state)
{
  RunSessionRead(state, true);
}
void BM_SessionReadRenderTbb(benchmark::State& state)
{
  RunSessionReadTbb(state, true);
}

void BM_StageRender_Ours(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  std::shared_ptr<CBenchRecording> recording;
  auto session = MakeSession(state, size, recording);
  if (session == nullptr)
    return;
  std::vector<uint32_t> picture(std::size_t(size.width) * size.height);
  TypedImageView view;
  view.type = EElementType::RGBA32;
  view.data = picture.data();
  view.width = uint64_t(size.width);
  view.height = uint64_t(size.height);
  view.stride = view.width * sizeof(uint32_t);
  view.byteSize = view.stride * view.height;
  for (auto _ : state) {
    if (!session->Render(view))
      state.SkipWithError("render failed");
    benchmark::ClobberMemory();
  }
  Label(state, size, "scale + palette into RGBA32, 1 thread");
}

void BM_StageRender_Memcpy(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  std::vector<uint32_t> from(std::size_t(size.width) * size.height, 7u);
  std::vector<uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  Label(state, size, "picture bytes, 1 thread");
}

void BM_StageRead_Memcpy(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  CBenchRecording recording(uint16_t(size.width), uint16_t(size.height));
  std::vector<uint16_t> out(std::size_t(size.width) * size.height);
  for (auto _ : state) {
    std::memcpy(out.data(), recording.Pixels(), out.size() * sizeof(uint16_t));
    benchmark::ClobberMemory();
  }
  Label(state, size, "1 thread");
}

void BM_StageConvert_Ours(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  std::shared_ptr<CBenchRecording> recording;
  auto session = MakeSession(state, size, recording);
  if (session == nullptr)
    return;
  const auto raw = session->GetRawFrameBuffer();
  const auto values = session->GetCurrentValuesBuffer();
  std::vector<uint8_t> flags(raw->GetCount());
  reduce::CFramePipeline& pipeline = session->GetFramePipeline();
  for (auto _ : state) {
    pipeline.ConvertFrame(TypedPointer{raw->GetData(), raw->GetType()},
                          TypedPointer{values->GetData(), values->GetType()}, flags.data(), raw->GetCount());
    benchmark::ClobberMemory();
  }
  Label(state, size, "1 thread");
}

void BM_StageConvert_Loop(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  CBenchRecording recording(uint16_t(size.width), uint16_t(size.height));
  std::vector<float> table(65536);
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = float(i) * 0.01f - 20.0f;
  const uint16_t* counts = recording.Pixels();
  std::vector<float> out(std::size_t(size.width) * size.height);
  for (auto _ : state) {
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = table[counts[i]];
    benchmark::ClobberMemory();
  }
  Label(state, size, "1 thread");
}

// A rectangle over the middle half of the frame.
reduce::SRoiBounds HalfFrame(const SSize& size)
{
  return reduce::SRoiBounds(size.width / 4.0, size.height / 4.0, size.width * 0.75, size.height * 0.75);
}

void BM_RoiStats_Ours(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  std::shared_ptr<CBenchRecording> recording;
  auto session = MakeSession(state, size, recording);
  if (session == nullptr)
    return;
  session->GetRoiList().AddRectRoi(HalfFrame(size));
  for (auto _ : state) {
    session->EvaluateAllRois();
    benchmark::ClobberMemory();
  }
  Label(state, size, "image + 1 rectangle, 1 thread");
}

void BM_RoiStats_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SSize size = kSizes[state.range(0)];
  std::shared_ptr<CBenchRecording> recording;
  auto session = MakeSession(state, size, recording);
  if (session == nullptr)
    return;
  const cv::Mat image = ValuesOf(*session, size);
  cv::Mat mask(size.height, size.width, CV_8U, cv::Scalar(0));
  const reduce::SRoiBounds b = HalfFrame(size);
  mask(cv::Rect(int(b.left), int(b.top), int(b.right - b.left), int(b.bottom - b.top))).setTo(1);
  for (auto _ : state) {
    cv::Scalar mean;
    cv::Scalar deviation;
    double lo = 0.0;
    double hi = 0.0;
    cv::meanStdDev(image, mean, deviation);
    cv::minMaxLoc(image, &lo, &hi);
    cv::meanStdDev(image, mean, deviation, mask);
    cv::minMaxLoc(image, &lo, &hi, nullptr, nullptr, mask);
    benchmark::DoNotOptimize(mean);
  }
  Label(state, size, "whole + masked, 1 thread");
}

void BM_Isotherm_Ours(benchmark::State& state)
{
  const SSize size = kSizes[state.range(0)];
  std::shared_ptr<CBenchRecording> recording;
  auto session = MakeSession(state, size, recording);
  if (session == nullptr)
    return;
  session->EvaluateAllRois();
  const reduce::CStats& image = session->GetRoiList().GetImageRoi()->stats;
  session->GetRoiList().AddRoi(reduce::CreateIsothermRoi("Iso", UnitTemperatureFactory, ETempType::Celsius, true,
                                                         image.mean - image.stdDev, true, image.mean, false));
  session->EvaluateAllRois();
  for (auto _ : state) {
    session->UpdateIsothermRoi(1);
    benchmark::ClobberMemory();
  }
  Label(state, size, "1 thread");
}

void BM_Isotherm_OpenCV(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SSize size = kSizes[state.range(0)];
  std::shared_ptr<CBenchRecording> recording;
  auto session = MakeSession(state, size, recording);
  if (session == nullptr)
    return;
  session->EvaluateAllRois();
  const reduce::CStats& stats = session->GetRoiList().GetImageRoi()->stats;
  const cv::Mat image = ValuesOf(*session, size);
  cv::Mat mask(size.height, size.width, CV_8U);
  for (auto _ : state) {
    cv::inRange(image, cv::Scalar(stats.mean - stats.stdDev), cv::Scalar(stats.mean), mask);
    benchmark::ClobberMemory();
  }
  Label(state, size, "1 thread");
}

void Sizes(benchmark::internal::Benchmark* b)
{
  b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(BM_SessionRead)->Apply(Sizes);
BENCHMARK(BM_SessionReadTbb)->Apply(Sizes);
BENCHMARK(BM_SessionReadRender)->Apply(Sizes);
BENCHMARK(BM_SessionReadRenderTbb)->Apply(Sizes);
BENCHMARK(BM_StageRead_Memcpy)->Apply(Sizes);
BENCHMARK(BM_StageRender_Ours)->Apply(Sizes);
BENCHMARK(BM_StageRender_Memcpy)->Apply(Sizes);
BENCHMARK(BM_StageConvert_Ours)->Apply(Sizes);
BENCHMARK(BM_StageConvert_Loop)->Apply(Sizes);
BENCHMARK(BM_RoiStats_Ours)->Apply(Sizes);
BENCHMARK(BM_RoiStats_OpenCV)->Apply(Sizes);
BENCHMARK(BM_Isotherm_Ours)->Apply(Sizes);
BENCHMARK(BM_Isotherm_OpenCV)->Apply(Sizes);

} // namespace
