// The compositor and the ROI stages beside their peers, at 640x512 and
// 4096x4096; argument 1 chooses one thread (0) or tbb (1):
//  - compose (palette colours, then the flag colours of about one pixel in
//    sixteen), as dispatched and in the palette rows' pixel form, against
//    cv::LUT of the index image into three channels, cv::applyColorMap with
//    the same colours (palette only: a bound) and memcpy of the picture's
//    bytes;
//  - Blending and PIP fusion of a frame of half the size, enlarged, with an
//    RGB visible picture against cv::resize (nearest) + cv::addWeighted;
//  - the aligned visible frame (an affine warp, bilinear, black border)
//    against cv::warpAffine;
//  - the measurement of a ROI covering half the frame, segmented pixels
//    left out, against cv::meanStdDev with the ROI's mask;
//  - the segmentation marking against cv::inRange (which writes a new mask
//    instead of setting bits: a bound).
// Every result of ours is checked once against a scalar double-precision
// reference before timing; a mismatch aborts the run.

#include "core/reduce/FusionReduceObject.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/pixels/SimdLevel.h"
#include "core/render/FrameBuffers.h"
#include "core/roi/RoiList.h"
#include "qorir/document/ImageCompositor.h"
#include "qorir/document/MarkOutOfRange.h"
#include "qorir/document/Resample.h"
#include "qorir/document/RoiMeasurementStage.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace qor;
using namespace qor::ir;

struct SSize
{
  int width;
  int height;
};
// A benchmark's first argument is an index into this array. The caches below have two slots, Args
// loops over two sizes and Threads tells the sizes apart by the width 640, so a new entry needs
// changes in all of them.
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

// Ends the process through abort rather than assert, so the checks also run in builds that define
// NDEBUG.
void Require(bool condition, const char* what)
{
  if (!condition) {
    std::fprintf(stderr, "bench_compositor: %s differs from the reference\n", what);
    std::abort();
  }
}

// Stands in for the renderer: it hands out references to its own members, so it has to outlive the
// compositor that reads them. Fill writes the indexes directly.
class CRender : public IRenderResult
{
public:
  std::vector<uint8_t> indexes;
  TScaleTable table{};
  int32_t GetScaleMode() const override { return 0; }
  const std::vector<uint8_t>& GetIndexImage() const override { return indexes; }
  const TScaleTable& GetCurrentScaleTable() const override { return table; }
};

// The three channels follow different ramps, so a swapped channel shows up in the checks. Entry
// 100 is {100, 155, 188}, the last from 700 & 255. The compositor and the references both take
// their colours from here and have to stay in step.
reduce::SRenderColors Colors()
{
  reduce::SRenderColors c{};
  for (int i = 0; i < 256; ++i)
    c.table[std::size_t(i)] = reduce::SRgb{uint8_t(i), uint8_t(255 - i), uint8_t((i * 7) & 255)};
  // The position in this list matters: the reference in ComposeData ties flag bits 4, 2 and 1 to
  // slots 3, 2 and 4, and bits 0x10 and 8 to slots 0 and 1.
  c.slots = {reduce::SRgb{10, 20, 30}, reduce::SRgb{200, 210, 220}, reduce::SRgb{0, 0, 255},
             reduce::SRgb{255, 0, 0}, reduce::SRgb{255, 255, 0}};
  return c;
}

// One frame of a size with everything the stages read.
struct SData
{
  int width = 0, height = 0;
  SFrameBuffers frames;
  reduce::CRoiList rois;
  CRender render;
  // Built on the addresses of frames, rois and render in this same object, so an SData must not be
  // moved or copied once filled. The caches therefore hold it through a unique_ptr.
  std::unique_ptr<CImageCompositor> compositor;
  std::vector<uint8_t> out;
  // Points into out without owning it; resizing out afterwards would leave the view dangling.
  TypedImageView outView;
  cv::Mat index, lut, userColor;
  std::vector<float> values;
  std::vector<uint8_t> flagsCopy;
};

// Builds a repeatable frame: equal size and seed give equal data, since mt19937 has a fixed
// sequence. The buffers come first because the value view and the compositor refer to them.
// Callers that need other flags overwrite them afterwards.
void Fill(SData& d, int width, int height, uint32_t seed)
{
  d.width = width;
  d.height = height;
  if (!d.frames.Resize(uint16_t(width), uint16_t(height), EElementType::UInt16, 0))
    std::abort();
  d.frames.elementType = EElementType::UInt16;
  std::mt19937 random(seed);
  const std::size_t n = std::size_t(width) * height;
  d.render.indexes.resize(n);
  auto* flags = static_cast<uint8_t*>(d.frames.pixelFlags.data);
  d.values.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    // One draw per pixel feeds all three planes: the low bits give the index noise and the
    // fraction of the value, bits 8 to 11 decide whether there is a flag, and the bits from 12 up
    // choose which.
    const uint32_t r = random();
    // A ramp from left to right plus noise of 0 to 7. It can pass 255 at the right edge and then
    // wraps: column 639 of 640 gives 254, and with noise 7 the sum 261 is stored as 5.
    d.render.indexes[i] = uint8_t((i % std::size_t(width)) * 255 / std::size_t(width) + (r & 7));
    // About one pixel in sixteen gets exactly one of the bits 0x01 to 0x10; the others get 0.
    flags[i] = (r >> 8) % 16 == 0 ? uint8_t(1u << ((r >> 12) % 5)) : 0;
    // Values run from 0 to just under 1000 in steps of 1/256, which a float holds exactly. Sums of
    // them in double are exact too at these sizes, whatever the order of adding, and the equality
    // test on the ROI sum in RoiData relies on that.
    d.values[i] = float(i % 1000) + float(r & 255) / 256.0f;
  }
  d.frames.valueImage = TypedImageView{EElementType::Flt32, d.values.data(), uint64_t(width), uint64_t(height), 1,
                                       uint64_t(width) * 4, n * 4};
  d.rois.SetImageSize(uint16_t(width), uint16_t(height));
  d.compositor = std::make_unique<CImageCompositor>(&d.frames, &d.rois, &d.render);
  d.compositor->SetRenderColors(Colors());
}

// Builds and checks the data of a size on first use and keeps it until the program ends. The
// benchmarks call this before their timing loop and before Threads, so neither the setup nor the
// reference is timed or held to one thread.
SData& ComposeData(int index)
{
  static std::unique_ptr<SData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SData>();
    Fill(*d, kSizes[index].width, kSizes[index].height, 7);
    const std::size_t n = std::size_t(d->width) * d->height;
    d->out.assign(n * 3, 0);
    d->outView = TypedImageView{EElementType::RGB24, d->out.data(), uint64_t(d->width), uint64_t(d->height), 1,
                                uint64_t(d->width) * 3, n * 3};
    if (!d->compositor->Compose(d->outView))
      std::abort();
    // Reference: palette, then the flag colours.
    const reduce::SRenderColors c = Colors();
    const auto* flags = static_cast<const uint8_t*>(d->frames.pixelFlags.data);
    for (std::size_t i = 0; i < n; ++i) {
      double px[3] = {double(c.table[d->render.indexes[i]].r), double(c.table[d->render.indexes[i]].g),
                      double(c.table[d->render.indexes[i]].b)};
      // Averages with the current colour and rounds down, changing px in place, so a second call
      // works on the already blended colour. Palette entry 100 with slot 3 {255, 0, 0} becomes
      // {177, 77, 94}.
      auto blend = [&](const reduce::SRgb& s) {
        px[0] = std::floor((px[0] + s.r) / 2.0);
        px[1] = std::floor((px[1] + s.g) / 2.0);
        px[2] = std::floor((px[2] + s.b) / 2.0);
      };
      const uint8_t f = flags[i];
      // Within this group only the first match counts: bit 4 beats 2, and 2 beats 1. The group
      // below is tested independently and blends on top, so swapping the groups would change
      // pixels that carry bits of both.
      if (f & 4)
        blend(c.slots[3]);
      else if (f & 2)
        blend(c.slots[2]);
      else if (f & 1)
        blend(c.slots[4]);
      if (f & 0x10)
        blend(c.slots[0]);
      else if (f & 8)
        blend(c.slots[1]);
      for (int k = 0; k < 3; ++k)
        Require(d->out[3 * i + std::size_t(k)] == uint8_t(px[k]), "compose");
    }
    // Wraps the index vector without copying, so the peers read the very bytes the compositor
    // reads.
    d->index = cv::Mat(d->height, d->width, CV_8UC1, d->render.indexes.data());
    d->lut = cv::Mat(1, 256, CV_8UC3);
    d->userColor = cv::Mat(256, 1, CV_8UC3);
    for (int i = 0; i < 256; ++i) {
      const reduce::SRgb& s = c.table[std::size_t(i)];
      // The same colours in two channel orders: RGB for cv::LUT, which copies the entries through
      // as they are, and BGR for cv::applyColorMap, following OpenCV's usual order.
      d->lut.at<cv::Vec3b>(0, i) = cv::Vec3b(s.r, s.g, s.b);
      d->userColor.at<cv::Vec3b>(i, 0) = cv::Vec3b(s.b, s.g, s.r);
    }
    // Moves only the pointer; the SData stays where it is, so the addresses held by the compositor
    // and the views remain valid.
    data[index] = std::move(d);
  }
  return *data[index];
}

// The one-thread limit lasts only as long as the returned object, so the caller has to keep it in
// a variable through the timing loop. For the tbb form the result is null and the pool keeps its
// default size.
std::unique_ptr<tbb::global_control> Threads(benchmark::State& state, const char* what)
{
  const bool parallel = state.range(1) != 0;
  state.SetLabel(std::string(what) + (kSizes[state.range(0)].width == 640 ? " 640x512" : " 4096x4096") +
                 (parallel ? " tbb" : " 1 thread"));
  // This setting is global in OpenCV and outlives the benchmark, so it is written in both forms:
  // -1 restores the default thread count, 0 runs without threading.
  cv::setNumThreads(parallel ? -1 : 0);
  return parallel ? nullptr : std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, 1);
}

// Registers four runs: (0,0), (0,1), (1,0) and (1,1). The first number is read back as
// state.range(0), the size, and the second as state.range(1), the threading.
void Args(benchmark::internal::Benchmark* b)
{
  for (int size = 0; size < 2; ++size)
    for (int parallel = 0; parallel < 2; ++parallel)
      b->Args({size, parallel});
}

void BM_Compose(benchmark::State& state)
{
  SData& d = ComposeData(int(state.range(0)));
  const auto threads = Threads(state, "compose");
  for (auto _ : state)
    benchmark::DoNotOptimize(d.compositor->Compose(d.outView));
}

// The same with the palette rows in their pixel form (packed instructions
// capped below AVX2, which turns the packed form off).
void BM_Compose_PixelForm(benchmark::State& state)
{
  SData& d = ComposeData(int(state.range(0)));
  const auto threads = Threads(state, "compose, pixel form");
  // Set after ComposeData, so data built by this call is still made and checked at the normal
  // level.
  simd::SetLevelLimit(simd::ELevel::Sse2);
  for (auto _ : state)
    benchmark::DoNotOptimize(d.compositor->Compose(d.outView));
  // The limit outlives this function; without raising it again, the benchmarks that run later
  // would be measured at the SSE2 level.
  simd::SetLevelLimit(simd::ELevel::Avx2);
}

// The bandwidth bound: memcpy of the picture's three bytes a pixel, split
// in bands over the pool in the tbb form.
void BM_Compose_Memcpy(benchmark::State& state)
{
  SData& d = ComposeData(int(state.range(0)));
  const auto threads = Threads(state, "memcpy of 3 bytes a pixel");
  std::vector<uint8_t> copy(d.out.size());
  // Rounds the band size up so that 64 bands cover the whole buffer: 640x512x3 = 983040 bytes give
  // bands of 15360. For a size that does not divide evenly, min shortens the last band and the
  // first < last test skips empty ones.
  const std::size_t bands = 64, band = (d.out.size() + bands - 1) / bands;
  for (auto _ : state) {
    tbb::parallel_for(std::size_t(0), bands, [&](std::size_t b) {
      const std::size_t first = b * band, last = std::min(d.out.size(), first + band);
      if (first < last)
        std::memcpy(copy.data() + first, d.out.data() + first, last - first);
    });
    benchmark::DoNotOptimize(copy.data());
  }
}

void BM_Lut8UC3_OpenCV(benchmark::State& state)
{
  SData& d = ComposeData(int(state.range(0)));
  const auto threads = Threads(state, "LUT 8UC1 to 8UC3");
  // Declared outside the loop so that OpenCV allocates them in the first pass and reuses them
  // afterwards.
  cv::Mat index3, out;
  for (auto _ : state) {
    // cv::LUT accepts a three-channel table only for a three-channel source, so the index is
    // copied into three channels first. That step is part of the measured time.
    cv::cvtColor(d.index, index3, cv::COLOR_GRAY2BGR);
    cv::LUT(index3, d.lut, out);
    benchmark::DoNotOptimize(out.data);
  }
}

void BM_ApplyColorMap_OpenCV(benchmark::State& state)
{
  SData& d = ComposeData(int(state.range(0)));
  const auto threads = Threads(state, "applyColorMap");
  cv::Mat out;
  for (auto _ : state) {
    cv::applyColorMap(d.index, out, d.userColor);
    benchmark::DoNotOptimize(out.data);
  }
}

// Fusion: a frame of half the size, an RGB visible picture of the full size.
struct SFusionData : SData
{
  std::vector<uint8_t> visible;
  cv::Mat irSmall, visibleMat;
};

SFusionData& FusionData(int index)
{
  static std::unique_ptr<SFusionData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SFusionData>();
    const int w = kSizes[index].width, h = kSizes[index].height;
    Fill(*d, w / 2, h / 2, 11);
    // Clears the random flags, so the reference below needs only the palette and the blend.
    std::memset(d->frames.pixelFlags.data, 0, d->frames.pixelFlags.byteSize);
    const std::size_t n = std::size_t(w) * h;
    d->frames.visibleImage = TypedImageView{EElementType::RGB24, std::malloc(n * 3), uint64_t(w), uint64_t(h), 1,
                                            uint64_t(w) * 3, n * 3};
    auto* vis = static_cast<uint8_t*>(d->frames.visibleImage.data);
    for (std::size_t i = 0; i < n * 3; ++i)
      vis[i] = uint8_t((i * 13) ^ (i >> 9));
    d->visibleMat = cv::Mat(h, w, CV_8UC3, vis);
    auto info = std::make_shared<reduce::CSourceInfoReduceObject>();
    info->hasVisualImage = true;
    // The source info and the fusion object go in before the composed size is asked for; the test
    // below requires the full visible size, such as 640x512, not the 320x256 of the frame.
    d->frames.reduceObjects.Add(info);
    d->frames.reduceObjects.Add(std::make_shared<reduce::CFusionReduceObject>());
    d->compositor->SetFusionMode(int32_t(EQuvoFusionMode::Blending));
    // The weight of the infrared colour; the visible picture gets the remaining 0.75. The
    // reference and the cv::addWeighted peer repeat these numbers and must change with it.
    d->compositor->SetBlend(0.25);
    const CSize size = d->compositor->GetComposedSize();
    if (size != CSize(w, h))
      std::abort();
    d->out.assign(n * 3, 0);
    d->outView = TypedImageView{EElementType::RGB24, d->out.data(), uint64_t(w), uint64_t(h), 1, uint64_t(w) * 3,
                                n * 3};
    if (!d->compositor->Compose(d->outView))
      std::abort();
    // Reference: the palette colour of the nearest frame pixel, blended.
    const reduce::SRenderColors c = Colors();
    const int fw = w / 2, fh = h / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Integer division picks the nearest frame pixel: with 320 of 640 columns, x = 4 and x = 5
        // both give column 2, so each frame pixel covers a 2x2 block.
        const reduce::SRgb ir = c.table[d->render.indexes[std::size_t(y * fh / h) * fw + std::size_t(x * fw / w)]];
        const double irc[3] = {double(ir.r), double(ir.g), double(ir.b)};
        for (int k = 0; k < 3; ++k) {
          const std::size_t i = (std::size_t(y) * w + x) * 3 + k;
          // Weights in quarters can land exactly on a half, and nearbyint then goes to the even
          // number in the default rounding mode: 0.5 becomes 0 and 1.5 becomes 2. The comparison
          // is exact, so the rounding of ties matters.
          const double expected = std::nearbyint(0.25 * irc[k] + 0.75 * vis[i]);
          Require(d->out[i] == uint8_t(expected), "blending");
        }
      }
    // The peer's input: the small infrared colour picture.
    d->irSmall = cv::Mat(fh, fw, CV_8UC3);
    for (std::size_t i = 0; i < std::size_t(fw) * fh; ++i) {
      const reduce::SRgb s = c.table[d->render.indexes[i]];
      // Colours are looked up here, outside the timing, so the peer measures only the enlarging
      // and the blending. The RGB order matches the visible picture.
      d->irSmall.at<cv::Vec3b>(int(i / fw), int(i % fw)) = cv::Vec3b(s.r, s.g, s.b);
    }
    data[index] = std::move(d);
  }
  return *data[index];
}

// Switches the mode of the cached data shared by the fusion benchmarks, and sets it back to
// Blending at the end so the next user finds the state FusionData left.
void BM_Fusion(benchmark::State& state, EQuvoFusionMode mode, const char* what)
{
  SFusionData& d = FusionData(int(state.range(0)));
  const auto threads = Threads(state, what);
  d.compositor->SetFusionMode(int32_t(mode));
  for (auto _ : state)
    benchmark::DoNotOptimize(d.compositor->Compose(d.outView));
  d.compositor->SetFusionMode(int32_t(EQuvoFusionMode::Blending));
}

void BM_FusionBlending(benchmark::State& state)
{
  BM_Fusion(state, EQuvoFusionMode::Blending, "Blending fusion");
}

void BM_FusionPip(benchmark::State& state)
{
  BM_Fusion(state, EQuvoFusionMode::PIP, "PIP fusion");
}

void BM_ResizeAddWeighted_OpenCV(benchmark::State& state)
{
  SFusionData& d = FusionData(int(state.range(0)));
  const auto threads = Threads(state, "resize + addWeighted");
  cv::Mat big, out;
  for (auto _ : state) {
    cv::resize(d.irSmall, big, d.visibleMat.size(), 0, 0, cv::INTER_NEAREST);
    cv::addWeighted(big, 0.25, d.visibleMat, 0.75, 0.0, out);
    benchmark::DoNotOptimize(out.data);
  }
}

// The aligned visible frame: an affine warp with scale 2 into the full size
// from a visible frame of half the size.
struct SWarpData
{
  int width = 0, height = 0;
  std::vector<uint8_t> source, out;
  TypedImageView sourceView, outView;
  // Maps source to output, row by row, with 0 0 1 as the last row of an affine map. The products
  // give {1.96, 0.06, 7} and {-0.04, 2.02, -4.5}, so source pixel (0, 0) lands at (7, -4.5).
  double matrix[9] = {2.0 * 0.98, 2.0 * 0.03, 2.0 * 3.5, 2.0 * -0.02, 2.0 * 1.01, 2.0 * -2.25, 0, 0, 1};
  cv::Mat sourceMat, affine;
};

SWarpData& WarpData(int index)
{
  static std::unique_ptr<SWarpData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SWarpData>();
    const int w = kSizes[index].width, h = kSizes[index].height, sw = w / 2, sh = h / 2;
    d->width = w;
    d->height = h;
    d->source.resize(std::size_t(sw) * sh * 3);
    for (std::size_t i = 0; i < d->source.size(); ++i)
      d->source[i] = uint8_t((i * 7) ^ (i >> 10));
    d->out.assign(std::size_t(w) * h * 3, 0);
    d->sourceView = TypedImageView{EElementType::RGB24, d->source.data(), uint64_t(sw), uint64_t(sh), 1,
                                   uint64_t(sw) * 3, d->source.size()};
    d->outView = TypedImageView{EElementType::RGB24, d->out.data(), uint64_t(w), uint64_t(h), 1, uint64_t(w) * 3,
                                d->out.size()};
    if (!WarpPicture(d->sourceView, d->outView, d->matrix, false))
      std::abort();
    // Reference: the inverse of the affine map in double, the same 1/2048
    // weights; the two inversions may round a weight apart, so a pixel may
    // be one level off.
    const double* m = d->matrix;
    const double det = m[0] * m[4] - m[1] * m[3];
    // The large picture is checked in every seventh row only, which keeps the scalar reference
    // short; the small one is checked in full.
    for (int y = 0; y < h; y += (h > 1000 ? 7 : 1))
      for (int x = 0; x < w; ++x) {
        const double dx = x - m[2], dy = y - m[5];
        // Inverts the map to find the source position of an output pixel. Output (7, 0) has dx = 0
        // and dy = 4.5, and with det = 3.9616 comes from about (-0.07, 2.23).
        const double sx = (m[4] * dx - m[1] * dy) / det, sy = (m[0] * dy - m[3] * dx) / det;
        for (int k = 0; k < 3; ++k) {
          double expected = 0;
          // Positions less than one pixel outside still touch a source pixel and fade into black;
          // farther out the result stays 0. At sx = -0.07 the left neighbour is column -1, which
          // at() reads as 0, and column 0 gets about 93 percent of the weight.
          if (sx > -1 && sx < sw && sy > -1 && sy < sh) {
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            auto at = [&](int px, int py) {
              return px >= 0 && px < sw && py >= 0 && py < sh ? double(d->source[(std::size_t(py) * sw + px) * 3 + k])
                                                              : 0.0;
            };
            const double wx = std::floor((sx - x0) * 2048 + 0.5), wy = std::floor((sy - y0) * 2048 + 0.5);
            const double top = at(x0, y0) * (2048 - wx) + at(x0 + 1, y0) * wx;
            const double bottom = at(x0, y0 + 1) * (2048 - wx) + at(x0 + 1, y0 + 1) * wx;
            // The two weights are each in 1/2048, so their product is divided by 2048 * 2048 =
            // 4194304; adding 0.5 before floor rounds to the nearest level.
            expected = std::floor((top * (2048 - wy) + bottom * wy) / 4194304.0 + 0.5);
          }
          Require(std::fabs(d->out[(std::size_t(y) * w + x) * 3 + k] - expected) <= 1.0, "warp");
        }
      }
    d->sourceMat = cv::Mat(sh, sw, CV_8UC3, d->source.data());
    // The same forward map as a 2x3 matrix; without WARP_INVERSE_MAP, cv::warpAffine inverts it
    // itself.
    d->affine = (cv::Mat_<double>(2, 3) << m[0], m[1], m[2], m[3], m[4], m[5]);
    data[index] = std::move(d);
  }
  return *data[index];
}

void BM_AlignedVisible(benchmark::State& state)
{
  SWarpData& d = WarpData(int(state.range(0)));
  const auto threads = Threads(state, "aligned visible warp");
  for (auto _ : state)
    benchmark::DoNotOptimize(WarpPicture(d.sourceView, d.outView, d.matrix, false));
}

void BM_WarpAffine_OpenCV(benchmark::State& state)
{
  SWarpData& d = WarpData(int(state.range(0)));
  const auto threads = Threads(state, "warpAffine");
  cv::Mat out;
  for (auto _ : state) {
    cv::warpAffine(d.sourceMat, out, d.affine, cv::Size(d.width, d.height), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    benchmark::DoNotOptimize(out.data);
  }
}

// A ROI over the left half, with segmentation 100 .. 900 marked.
struct SRoiData : SData
{
  reduce::SRoiPtr roi;
  std::unique_ptr<CRoiMeasurementStage> stage;
  cv::Mat valueMat, maskMat;
};

SRoiData& RoiData(int index)
{
  static std::unique_ptr<SRoiData> data[2];
  if (!data[index]) {
    auto d = std::make_unique<SRoiData>();
    const int w = kSizes[index].width, h = kSizes[index].height;
    Fill(*d, w, h, 5);
    auto* flags = static_cast<uint8_t*>(d->frames.pixelFlags.data);
    // Fill's random flags include the bits 0x08 and 0x10 that mark segmented pixels, so they are
    // cleared first; otherwise pixels inside 100 .. 900 would be left out as well.
    std::memset(flags, 0, d->frames.pixelFlags.byteSize);
    if (!MarkOutOfRange(d->frames.pixelFlags, d->frames.valueImage, 100.0, 900.0))
      std::abort();
    d->roi = reduce::CreateRectRoi("half", reduce::SRoiBounds(0, 0, w / 2, h));
    d->rois.AddRoi(d->roi);
    d->stage = std::make_unique<CRoiMeasurementStage>(&d->frames, &d->rois);
    // The reference below reads the mask and the statistics of the ROI, so it has to come after
    // this call.
    d->stage->Measure(1);
    // Reference, and the mask the peer uses (ROI and not segmented).
    d->maskMat = cv::Mat(h, w, CV_8UC1, cv::Scalar(0));
    double sum = 0;
    uint32_t count = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t i = std::size_t(y) * w + x;
        // The mask has its own row stride and must not be indexed with the frame width. 0x18 joins
        // the two marking bits, 0x08 above and 0x10 below the range.
        if (d->roi->mask[std::size_t(y) * d->roi->maskStride + x] == 0 || (flags[i] & 0x18) != 0)
          continue;
        sum += d->values[i];
        ++count;
        d->maskMat.at<uint8_t>(y, x) = 1;
      }
    // Comparing doubles with == works here because the sum is exact in any order of adding, so
    // splitting the work among threads cannot change it.
    Require(d->roi->stats.numPixels == count && d->roi->stats.sum == sum, "ROI statistics");
    d->valueMat = cv::Mat(h, w, CV_32FC1, d->values.data());
    data[index] = std::move(d);
  }
  return *data[index];
}

void BM_RoiMeasure(benchmark::State& state)
{
  SRoiData& d = RoiData(int(state.range(0)));
  const auto threads = Threads(state, "ROI measurement");
  for (auto _ : state)
    d.stage->Measure(1);
}

void BM_MaskedMeanStdDev_OpenCV(benchmark::State& state)
{
  SRoiData& d = RoiData(int(state.range(0)));
  const auto threads = Threads(state, "masked meanStdDev");
  cv::Scalar mean, dev;
  for (auto _ : state) {
    cv::meanStdDev(d.valueMat, mean, dev, d.maskMat);
    benchmark::DoNotOptimize(mean[0]);
  }
}

void BM_MarkOutOfRange(benchmark::State& state)
{
  SRoiData& d = RoiData(int(state.range(0)));
  const auto threads = Threads(state, "MarkOutOfRange");
  // Reference once: the bits set above and below.
  {
    // A scratch flag image, so the check leaves the shared flags alone. It starts at 0x01 to show
    // that marking keeps bits already set.
    std::vector<uint8_t> flags(d.values.size(), 0x01);
    const TypedImageView view{EElementType::UInt8, flags.data(), uint64_t(d.width), uint64_t(d.height), 1,
                              uint64_t(d.width), flags.size()};
    MarkOutOfRange(view, d.frames.valueImage, 250.0, 750.0);
    for (std::size_t i = 0; i < flags.size(); ++i) {
      const double v = d.values[i];
      // The limits themselves count as inside: 800 gives 0x09, 100 gives 0x11, and exactly 250 or
      // 750 stays 0x01.
      Require(flags[i] == uint8_t(0x01 | (v > 750.0 ? 0x08 : v < 250.0 ? 0x10 : 0)), "MarkOutOfRange");
    }
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(MarkOutOfRange(d.frames.pixelFlags, d.frames.valueImage, 250.0, 750.0));
}

void BM_InRange_OpenCV(benchmark::State& state)
{
  SRoiData& d = RoiData(int(state.range(0)));
  const auto threads = Threads(state, "inRange");
  cv::Mat out;
  for (auto _ : state) {
    // Both bounds are inclusive, as in our marking, but the output is the opposite way round: 255
    // for values inside the range.
    cv::inRange(d.valueMat, cv::Scalar(250.0), cv::Scalar(750.0), out);
    benchmark::DoNotOptimize(out.data);
  }
}

} // namespace

// Real time is used because the tbb form works on several threads, and the CPU time of the calling
// thread would miss what the workers do.
BENCHMARK(BM_Compose)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Compose_PixelForm)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Compose_Memcpy)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Lut8UC3_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ApplyColorMap_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FusionBlending)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FusionPip)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ResizeAddWeighted_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_AlignedVisible)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WarpAffine_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
// Registered ahead of BM_MarkOutOfRange, which writes marks for 250 .. 750 into the same cached
// flags. Benchmarks run in registration order, so the measurement still sees the 100 .. 900 marks
// that the peer's mask was built from.
BENCHMARK(BM_RoiMeasure)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MaskedMeanStdDev_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_MarkOutOfRange)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_InRange_OpenCV)->Apply(Args)->Unit(benchmark::kMicrosecond)->UseRealTime();
