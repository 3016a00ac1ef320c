// The user calibration file beside its peers:
//  - RecomputeAll of a page (2001-point grid, 101 lookup temperatures)
//    against the same band integrals with cv::exp on cv::Mat, one thread;
//    and the lookup entries computed by oneTBB against the OpenCV chain in
//    the same chunks (our entries are bit-identical to RecomputeAll's);
//  - GetBackgroundImageValues against cv::Mat::convertTo to CV_64F;
//  - Base64 and binary-form image write and read against memcpy;
//  - correction pack write and read against zlib compress2/uncompress of
//    the same map bytes.
// Images and planes: 640x512 and 4096x4096 (arg 0).

#include "core/calibration/Base64.h"
#include "core/calibration/CorrectionPack.h"
#include "core/calibration/Curves.h"
#include "core/calibration/VemkFile.h"
#include "core/io/MemFile.h"
#include "core/pixels/TypedBuffer.h"

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct SSize
{
  int width;
  int height;
  // Both factors are widened before the multiplication, so the product is not formed in int.
  std::size_t Count() const { return std::size_t(width) * std::size_t(height); }
};

// The index into this table is the benchmark argument. Index 0 has 327,680 pixels and index 1 has
// 16,777,216. WithImage and Pack each keep exactly two slots for these entries, so a third size
// needs a larger vector there and a further Arg in QOR_SIZES.
constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

std::string SizeLabel(int index)
{
  return std::to_string(kSizes[index].width) + "x" + std::to_string(kSizes[index].height);
}

// One page over a 3-5 um top-hat at 0.001 um (2001 points), lookup table
// 0-100 C in steps of 1 (101 temperatures), five points.
qor::CVemkFile& Calibration()
{
  // Built on the first call and then shared by the benchmarks that use it, so a change made
  // through the returned reference is seen by those that run later.
  static qor::CVemkFile cal = [] {
    qor::CVemkFile c;
    c.SetTopHatResponse(3.0, 5.0, 0.001);
    auto page = c.AddPage();
    page->SetLookup(0.0, 100.0, 1.0, 0.98);
    // The points fall at 10, 25, 40, 55 and 70, inside the 0-100 span of the lookup table, with
    // values rising from 1000 to 3000.
    for (int i = 0; i < 5; ++i)
      page->AddCalPoint(10.0 + 15.0 * i, 0.98, 1000.0 + 500.0 * i, true);
    page->SetOrder(2);
    return c;
  }();
  return cal;
}

// The band integrals of the table on cv::Mat: Planck with cv::exp, times the
// response, right-endpoint sum as a dot product of the steps and the values.
class COpenCvBand
{
public:
  // Works out everything that does not depend on the temperature, leaving Band the exponential,
  // one division and the sum. The response must have as many samples as the wavelength grid,
  // because n is taken from the grid and used to view both.
  explicit COpenCvBand(const qor::CVemkFile& cal)
  {
    const qor::CurveList& grid = cal.spectralResponse.gridWavelength;
    const int n = int(grid.size());
    // A Mat built on a pointer only views that memory. The clone gives m_l its own copy, so it
    // does not depend on the calibration's vector staying in place.
    m_l = cv::Mat(1, n, CV_64F, const_cast<double*>(grid.data())).clone();
    cv::Mat l5;
    cv::pow(m_l, 5.0, l5);
    // This one stays a view; it is read while m_weight is computed and not kept.
    const cv::Mat response(1, n, CV_64F, const_cast<double*>(cal.spectralResponse.gridResponse.data()));
    m_weight = response.mul(11910.06 / l5);
    // Entry i is the distance from wavelength i to i + 1, so there is one step fewer than there
    // are points: 2000 for a grid of 2001.
    m_steps = m_l.colRange(1, n) - m_l.colRange(0, n - 1);
  }

  // Takes degrees Celsius and returns the integral for one temperature. It writes only to local
  // matrices, which lets several threads call it on one object, as BM_OpenCvLookupEntriesTbb does.
  double Band(double temperature, double emissivity) const
  {
    const int n = m_l.cols;
    cv::Mat e;
    // The division is per element. At wavelength 4 and 26.85 C (300 K) the exponent is 14388.3 /
    // 1200, about 11.99.
    cv::exp(14388.3 / (m_l * (temperature + 273.15)), e);
    const cv::Mat radiance = emissivity * m_weight / (e - 1.0);
    // Column 0 is left out so that each step is multiplied by the radiance at its right end, which
    // also makes both operands n - 1 long.
    return m_steps.dot(radiance.colRange(1, n));
  }

private:
  cv::Mat m_l;
  // Planck's numerator over the fifth power of the wavelength, already multiplied by the response;
  // emissivity is applied later, in Band.
  cv::Mat m_weight;
  cv::Mat m_steps;
};

// Only the recomputation is timed. The comparison with the OpenCV chain runs once afterwards, on
// the table the last iteration left behind.
void BM_RecomputeAll(benchmark::State& state)
{
  qor::CVemkFile& cal = Calibration();
  for (auto _ : state) {
    cal.RecomputeAll();
    benchmark::DoNotOptimize(cal.pages[0]->lookupRadiance.data());
  }
  // The OpenCV chain gives the same integrals within 1e-12.
  const COpenCvBand peer(cal);
  const auto& page = *cal.pages[0];
  // The tolerance is relative: the allowed difference shrinks and grows with the peer's value.
  for (std::size_t i = 0; i < page.lookupRadiance.size(); ++i) {
    const double theirs = peer.Band(page.lookupTemperature[i], page.lookup.emissivity);
    if (std::fabs(page.lookupRadiance[i] - theirs) > 1e-12 * std::fabs(theirs))
      state.SkipWithError("band radiance differs from the OpenCV chain");
  }
  state.SetLabel("2001 points, 101 temperatures, 5 points");
}

void BM_OpenCvRecompute(benchmark::State& state)
{
  // Zero makes OpenCV run its own functions sequentially. The setting is global to the process and
  // is not restored here.
  cv::setNumThreads(0);
  const qor::CVemkFile& cal = Calibration();
  // Built before the loop, so the time covers the 106 Band calls of an iteration (5 points and 101
  // temperatures) and not the preparation of the weights.
  const COpenCvBand peer(cal);
  const auto& page = *cal.pages[0];
  std::vector<double> table(page.lookupTemperature.size());
  std::vector<double> points(page.points.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i)
      points[i] = peer.Band(page.points[i]->temperature, page.points[i]->emissivity);
    for (std::size_t i = 0; i < table.size(); ++i)
      table[i] = peer.Band(page.lookupTemperature[i], page.lookup.emissivity);
    benchmark::DoNotOptimize(table.data());
  }
  state.SetLabel("2001 points, 101 temperatures, 5 points");
}

void BM_LookupEntriesTbb(benchmark::State& state)
{
  qor::CVemkFile& cal = Calibration();
  // Refreshes lookupRadiance, the reference for the check below, so the benchmark does not rely on
  // BM_RecomputeAll having run first.
  cal.RecomputeAll();
  const auto& page = *cal.pages[0];
  std::vector<double> table(page.lookupTemperature.size());
  for (auto _ : state) {
    // Each index belongs to one chunk, so the tasks write separate entries and need no lock.
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, table.size()), [&](const tbb::blocked_range<std::size_t>& r) {
      for (std::size_t i = r.begin(); i < r.end(); ++i)
        table[i] = cal.CalcBandRadiance(page.lookupTemperature[i], page.lookup.emissivity);
    });
    benchmark::DoNotOptimize(table.data());
  }
  // A byte comparison allows no rounding difference. It can hold because every entry is computed
  // on its own, whatever the chunk boundaries.
  if (std::memcmp(table.data(), page.lookupRadiance.data(), table.size() * sizeof(double)) != 0)
    state.SkipWithError("entries differ from the sequential table");
  state.SetLabel("101 temperatures, tbb");
}

void BM_OpenCvLookupEntriesTbb(benchmark::State& state)
{
  // Keeps OpenCV from starting parallel work of its own inside the oneTBB tasks, so the
  // parallelism measured is that of the loop below.
  cv::setNumThreads(0);
  const qor::CVemkFile& cal = Calibration();
  const COpenCvBand peer(cal);
  const auto& page = *cal.pages[0];
  std::vector<double> table(page.lookupTemperature.size());
  for (auto _ : state) {
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, table.size()), [&](const tbb::blocked_range<std::size_t>& r) {
      for (std::size_t i = r.begin(); i < r.end(); ++i)
        table[i] = peer.Band(page.lookupTemperature[i], page.lookup.emissivity);
    });
    benchmark::DoNotOptimize(table.data());
  }
  state.SetLabel("101 temperatures, tbb");
}

// A calibration holding one UInt16 background image of the size.
qor::CVemkFile& WithImage(int index)
{
  static std::vector<qor::CVemkFile> cals(2);
  qor::CVemkFile& cal = cals[std::size_t(index)];
  // An empty page list marks a slot that has not been filled yet, so each image is generated once,
  // outside the timed loops of its callers.
  if (cal.pages.empty()) {
    const SSize s = kSizes[index];
    auto image = qor::CreateTypedBuffer(qor::EElementType::UInt16, uint32_t(s.Count()));
    auto* values = image->GetDataAs<uint16_t>();
    // The fixed seed gives the same pixels on every run.
    std::mt19937 random(3);
    // Values run from 1000 to 15999, which fits 16 bits without wrapping.
    for (std::size_t i = 0; i < s.Count(); ++i)
      values[i] = uint16_t(1000 + random() % 15000);
    // The page has to exist first: the image is attached to page 0, and callers read it back from
    // there.
    cal.AddPage();
    cal.AddBackgroundFile(0, s.width, s.height, image);
  }
  return cal;
}

void BM_GetBackgroundImageValues(benchmark::State& state)
{
  const int index = int(state.range(0));
  const SSize s = kSizes[index];
  const qor::CVemkFile& cal = WithImage(index);
  std::vector<double> values(s.Count());
  for (auto _ : state) {
    cal.GetBackgroundImageValues(0, s.width, s.height, values.data(), values.size());
    benchmark::ClobberMemory();
  }
  // Ten bytes per pixel: two read as uint16_t and eight written as double.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.Count() * 10));
  state.SetLabel(SizeLabel(index));
}

void BM_OpenCvConvertTo64F(benchmark::State& state)
{
  cv::setNumThreads(0);
  const int index = int(state.range(0));
  const SSize s = kSizes[index];
  const qor::CVemkFile& cal = WithImage(index);
  // Views the stored image without copying it. Rows come before columns, and CV_16U has to match
  // the UInt16 element type chosen in WithImage.
  const cv::Mat image(s.height, s.width, CV_16U, cal.pages[0]->backgroundFiles[0].image->GetData());
  // Already has the size and type of the result, so convertTo writes into it and no allocation is
  // timed.
  cv::Mat values(s.height, s.width, CV_64F);
  for (auto _ : state) {
    image.convertTo(values, CV_64F);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.Count() * 10));
  state.SetLabel(SizeLabel(index));
}

void BM_Base64WriteRead(benchmark::State& state)
{
  const int index = int(state.range(0));
  const auto& image = *WithImage(index).pages[0]->backgroundFiles[0].image;
  std::vector<uint8_t> back(image.GetByteSize());
  for (auto _ : state) {
    // The string is created anew in each iteration, so its allocation is part of the measured
    // cost.
    const std::string text = qor::Base64Encode(image.GetData(), image.GetByteSize());
    qor::Base64Decode(text, back.data(), back.size());
    benchmark::ClobberMemory();
  }
  // Counts the image once per round trip and ignores the longer Base64 text. The binary form and
  // the memcpy peer count the same way, so their rates compare directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.GetByteSize()));
  state.SetLabel(SizeLabel(index));
}

void BM_BinaryFormWriteRead(benchmark::State& state)
{
  const int index = int(state.range(0));
  const qor::CVemkFile& cal = WithImage(index);
  qor::CMemFile file;
  for (auto _ : state) {
    file.Clear();
    cal.Write(file, 0);
    // Writing leaves the position at the end; reading has to start from the beginning.
    file.Rewind();
    // A fresh object each time, so nothing from the previous read is reused; its construction and
    // destruction are timed too.
    qor::CVemkFile back;
    back.Read(file, 0);
    benchmark::DoNotOptimize(back.pages.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSizes[index].Count() * 2));
  state.SetLabel(SizeLabel(index));
}

// Twice the image (written, then read): as much as the two forms move.
void BM_MemcpyImageTwice(benchmark::State& state)
{
  const int index = int(state.range(0));
  const auto& image = *WithImage(index).pages[0]->backgroundFiles[0].image;
  std::vector<uint8_t> copy(image.GetByteSize());
  std::vector<uint8_t> back(image.GetByteSize());
  for (auto _ : state) {
    std::memcpy(copy.data(), image.GetData(), copy.size());
    // Reads from the first copy, as the read half of a round trip reads what the write half
    // produced.
    std::memcpy(back.data(), copy.data(), back.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.GetByteSize()));
  state.SetLabel(SizeLabel(index));
}

// A pack of one preset with gain, offset and bad-pixel planes of the size.
qor::CCorrectionPack& Pack(int index)
{
  static std::vector<qor::CCorrectionPack> packs(2);
  qor::CCorrectionPack& pack = packs[std::size_t(index)];
  // With false the lookup returns null while the set is missing, which shows that this slot still
  // has to be filled; the call with true creates it.
  if (pack.GetCorrectionSet(0, false) == nullptr) {
    const SSize s = kSizes[index];
    qor::CNucCorrectionSet& set = *pack.GetCorrectionSet(0, true);
    // The planes must be allocated before the loop below writes through GetGain and GetOffset.
    set.Allocate(uint16_t(s.width), uint16_t(s.height), 0, true, true, true, true);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> gains(0.95f, 1.05f);
    // Gains vary around 1 within 0.95 to 1.05, and offsets run from -32 to 31 (0 to 63, less 32).
    // The noise gives the compressor more work than constant planes would.
    for (uint32_t i = 0; i < set.GetPixelCount(); ++i) {
      set.GetGain()[i] = gains(random);
      set.GetOffset()[i] = int16_t(random() % 64) - 32;
    }
  }
  return pack;
}

// Joins the gain, offset and bad-pixel files of the set, in that order, into one buffer. Pack
// creates the set on demand, so the lookup with false finds it.
std::vector<uint8_t> MapBytes(int index)
{
  qor::CMemFile gain, offset, bad;
  Pack(index).GetCorrectionSet(0, false)->SaveToFiles(&gain, &offset, &bad);
  std::vector<uint8_t> bytes(gain.GetData(), gain.GetData() + gain.GetSize());
  bytes.insert(bytes.end(), offset.GetData(), offset.GetData() + offset.GetSize());
  bytes.insert(bytes.end(), bad.GetData(), bad.GetData() + bad.GetSize());
  return bytes;
}

void BM_PackWriteRead(benchmark::State& state)
{
  const int index = int(state.range(0));
  qor::CCorrectionPack& pack = Pack(index);
  // Needed only for the throughput figure, which is per byte of map data and not per byte of the
  // written pack, the same basis as the zlib peer.
  const std::size_t bytes = MapBytes(index).size();
  qor::CMemFile file;
  for (auto _ : state) {
    file.Clear();
    pack.Write(file);
    file.Rewind();
    qor::CCorrectionPack back;
    back.Read(file);
    benchmark::DoNotOptimize(&back);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetLabel(SizeLabel(index));
}

void BM_ZlibCompressUncompress(benchmark::State& state)
{
  const int index = int(state.range(0));
  const std::vector<uint8_t> bytes = MapBytes(index);
  // compressBound is the worst case for this input length, so the output always fits.
  std::vector<uint8_t> packed(compressBound(uLong(bytes.size())));
  std::vector<uint8_t> back(bytes.size());
  for (auto _ : state) {
    // compress2 takes the capacity here and replaces it with the compressed length. It is set
    // again in each iteration, or the next call would see the last result as its capacity.
    uLongf packedSize = uLongf(packed.size());
    compress2(packed.data(), &packedSize, bytes.data(), uLong(bytes.size()), Z_DEFAULT_COMPRESSION);
    uLongf backSize = uLongf(back.size());
    uncompress(back.data(), &backSize, packed.data(), packedSize);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
  state.SetLabel(SizeLabel(index));
}

// Starts with an arrow so that it continues the registration written before it.
#define QOR_SIZES ->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)

BENCHMARK(BM_RecomputeAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvRecompute)->Unit(benchmark::kMicrosecond);
// Wall time is used because the work is spread over pool threads, whose CPU time the main thread's
// clock does not include.
BENCHMARK(BM_LookupEntriesTbb)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OpenCvLookupEntriesTbb)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GetBackgroundImageValues) QOR_SIZES;
BENCHMARK(BM_OpenCvConvertTo64F) QOR_SIZES;
BENCHMARK(BM_Base64WriteRead) QOR_SIZES;
BENCHMARK(BM_BinaryFormWriteRead) QOR_SIZES;
BENCHMARK(BM_MemcpyImageTwice) QOR_SIZES;
BENCHMARK(BM_PackWriteRead) QOR_SIZES;
BENCHMARK(BM_ZlibCompressUncompress) QOR_SIZES;

} // namespace
