// Calibration toolbox kernels beside their peers, on the same data:
//  - ApplyGainOffset (uint16, int32, float) against OpenCV's chain of
//    convertTo, multiply, add and convertTo back; one thread and oneTBB by
//    rows (the peer runs in the same row chunks);
//  - ApplyBadPixelReplacement against memcpy of the same traffic (one
//    thread: the replacement chains run in index order);
//  - ComputeReplacement against memcpy of the flag and replacement bytes; one
//    thread and oneTBB by rows;
//  - FitPolynomial (orders 1 to 6 over 16384 points) against Eigen's
//    ColPivHouseholderQR and cv::solve of the same least-squares problem;
//  - a 2001-point Planck curve with its right-endpoint integral against the
//    same arithmetic on cv::Mat with cv::exp.
// Sizes: a 640x512 frame and a 4096x4096 array. Arg 0 picks the size, arg 1
// one thread (0) or oneTBB (1).

#include "core/calibration/CorrectionMap.h"
#include "core/calibration/Curves.h"
#include "core/calibration/MapCorrection.h"
#include "core/calibration/Polynomial.h"

#include <Eigen/Dense>
#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

struct SSize
{
  int width;
  int height;
  // Each factor is widened before the multiplication, so the product is formed in std::size_t: 640
  // x 512 gives 327680 pixels, 4096 x 4096 gives 16777216.
  std::size_t Count() const { return std::size_t(width) * std::size_t(height); }
};

constexpr SSize kSizes[] = {{640, 512}, {4096, 4096}};

// Any type other than uint16_t and int32_t falls through to CV_32F, so a new pixel type needs its
// own branch here and in Frame.
template <class T>
constexpr int kCvDepth = std::is_same_v<T, uint16_t>  ? CV_16U
                         : std::is_same_v<T, int32_t> ? CV_32S
                                                      : CV_32F;

// The planes of one size, made once: frames of each type, a gain map near 1,
// an offset map of small values, bad-pixel flags (1 % bad) with their
// replacement plane.
struct SPlanes
{
  std::vector<uint16_t> u16;
  std::vector<int32_t> i32;
  std::vector<float> f32;
  std::vector<float> gain;
  std::vector<int16_t> offset;
  std::vector<uint8_t> flags;
  // Filled once over the whole frame by ComputeReplacement; BM_ComputeReplacement later compares
  // its row-wise result with it, so no benchmark may change it.
  std::vector<uint32_t> replacement;
  // Plain bytes for the memcpy peers, five per pixel: one copies 3 bytes a pixel into it, the
  // other reads 5/2 bytes a pixel from it.
  std::vector<uint8_t> scratch;
};

// The first call for a size builds its planes and later calls return the same ones. References
// stay valid when the other size is added, because std::map does not move its elements. The
// benchmarks call this before their timed loop, which keeps the filling out of the figures.
SPlanes& Planes(int sizeIndex)
{
  static std::map<int, SPlanes> all;
  SPlanes& p = all[sizeIndex];
  // Indexing the map has just created an empty entry if there was none, so an empty gain plane
  // means that this size is still to be filled.
  if (!p.gain.empty())
    return p;
  const SSize s = kSizes[sizeIndex];
  const std::size_t n = s.Count();
  // A fixed seed repeats the data from run to run. All the distributions draw from this one engine
  // in turn, so adding or reordering a draw in the loop changes the values that follow.
  std::mt19937 random(42);
  std::uniform_int_distribution<int> counts(1000, 16383);
  std::uniform_real_distribution<float> gains(0.999f, 1.001f);
  std::uniform_int_distribution<int> offsets(-2, 2);
  std::bernoulli_distribution bad(0.01);
  p.u16.resize(n);
  p.i32.resize(n);
  p.f32.resize(n);
  p.gain.resize(n);
  p.offset.resize(n);
  p.flags.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    p.u16[i] = uint16_t(counts(random));
    // The largest value is 16383 * 1000 = 16383000, well inside int32_t.
    p.i32[i] = counts(random) * 1000;
    p.f32[i] = float(counts(random)) * 0.01f;
    p.gain[i] = gains(random);
    p.offset[i] = int16_t(offsets(random));
    p.flags[i] = bad(random) ? 1 : 0;
  }
  p.replacement.resize(n);
  qor::ComputeReplacement(p.flags.data(), p.replacement.data(), uint16_t(s.width), uint16_t(s.height));
  p.scratch.resize(n * 5);
  return p;
}

// Must run after the timed loop, when state.iterations() holds the final count. bytes is the
// traffic of one iteration, reads and writes together. Both arguments are read, so a benchmark
// that calls this has to be registered with two.
void Label(benchmark::State& state, std::size_t bytes)
{
  const SSize s = kSizes[state.range(0)];
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetLabel(std::to_string(s.width) + "x" + std::to_string(s.height) +
                 (state.range(1) != 0 ? " tbb" : " 1 thread"));
}

// Runs body(firstRow, endRow) over all rows, on this thread or by oneTBB.
template <class Body>
void ByRows(bool parallel, int height, const Body& body)
{
  if (!parallel) {
    body(0, height);
    return;
  }
  // The grain size of 16 keeps oneTBB from splitting ranges of 16 rows or fewer. Chunks may run at
  // the same time and in any order, so a body may write only to its own rows or to its own locals.
  tbb::parallel_for(tbb::blocked_range<int>(0, height, 16),
                    [&](const tbb::blocked_range<int>& rows) { body(rows.begin(), rows.end()); });
}

template <class T>
std::vector<T>& Frame(SPlanes& p)
{
  if constexpr (std::is_same_v<T, uint16_t>)
    return p.u16;
  else if constexpr (std::is_same_v<T, int32_t>)
    return p.i32;
  else
    return p.f32;
}

template <class T>
void BM_ApplyGainOffset(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SPlanes& p = Planes(int(state.range(0)));
  T* data = Frame<T>(p).data();
  for (auto _ : state) {
    ByRows(state.range(1) != 0, s.height, [&](int first, int end) {
      // The chunk's first pixel, used for the frame and both maps alike. At width 640, rows 16 to
      // 32 start at pixel 10240 and cover 10240 pixels.
      const std::size_t at = std::size_t(first) * s.width;
      // The lower limit is lowest(), not min(): for float, min() is the smallest positive normal
      // number and not the most negative value.
      qor::ApplyGainOffset<T>(data + at, uint32_t(std::size_t(end - first) * s.width), p.gain.data() + at,
                              p.offset.data() + at, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    });
    benchmark::ClobberMemory();
  }
  // Per pixel the frame is read and written, the gain and the offset read: 2 * 2 + 4 + 2 = 10
  // bytes for uint16_t, 14 for int32_t and float.
  Label(state, s.Count() * (2 * sizeof(T) + sizeof(float) + sizeof(int16_t)));
}

// OpenCV: to the working precision, times the gain, plus the offset, back
// with saturation (rounding half to even where ours rounds half away).
template <class T>
void BM_OpenCvGainOffset(benchmark::State& state)
{
  // Turns off OpenCV's own threading for the whole process, so that ByRows alone decides whether
  // the peer runs in parallel.
  cv::setNumThreads(0);
  const SSize s = kSizes[state.range(0)];
  SPlanes& p = Planes(int(state.range(0)));
  // These headers wrap the shared planes without copying. The const covers only the header: the
  // row ranges taken from it below still write into the frame.
  const cv::Mat data(s.height, s.width, kCvDepth<T>, Frame<T>(p).data());
  const cv::Mat gain(s.height, s.width, CV_32F, p.gain.data());
  const cv::Mat offset(s.height, s.width, CV_16S, p.offset.data());
  // A float has 24 significant bits and cannot hold every int32_t exactly, so that type is worked
  // in double.
  constexpr int work = std::is_same_v<T, int32_t> ? CV_64F : CV_32F;
  for (auto _ : state) {
    ByRows(state.range(1) != 0, s.height, [&](int first, int end) {
      const cv::Range rows(first, end);
      cv::Mat part = data.rowRange(rows);
      // Float frames need no conversion and are worked in place. The offsets are 16-bit, and
      // cv::add needs an explicit result depth when its inputs differ in type.
      if constexpr (std::is_same_v<T, float>) {
        cv::multiply(part, gain.rowRange(rows), part);
        cv::add(part, offset.rowRange(rows), part, cv::noArray(), CV_32F);
      } else {
        // Local to the chunk, so that parallel chunks do not share a work buffer; its allocation
        // is part of the peer's time.
        cv::Mat value;
        part.convertTo(value, work);
        cv::multiply(value, gain.rowRange(rows), value, 1.0, work);
        cv::add(value, offset.rowRange(rows), value, cv::noArray(), work);
        // part already has this size and depth, so convertTo keeps its buffer and the result lands
        // in the frame itself.
        value.convertTo(part, kCvDepth<T>);
      }
    });
    benchmark::ClobberMemory();
  }
  Label(state, s.Count() * (2 * sizeof(T) + sizeof(float) + sizeof(int16_t)));
}

// memcpy of as many bytes as the gain/offset pass reads and writes.
template <class T>
void BM_MemcpyGainOffset(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SPlanes& p = Planes(int(state.range(0)));
  // Halved because memcpy both reads and writes each byte: a 640x512 uint16_t frame has 3276800
  // bytes of traffic, so 1638400 are copied. Label gets the doubled figure back.
  const std::size_t bytes = s.Count() * (2 * sizeof(T) + sizeof(float) + sizeof(int16_t)) / 2;
  std::vector<uint8_t> from(bytes, 1);
  std::vector<uint8_t> to(bytes, 2);
  for (auto _ : state) {
    ByRows(state.range(1) != 0, s.height, [&](int first, int end) {
      // Chunk edges are scaled from rows to bytes, multiplying before dividing. One chunk's end
      // and the next one's start come from the same formula, so there is no gap or overlap, and
      // the last end is exactly bytes. With 1638400 bytes and 512 rows, row 16 falls at byte
      // 51200.
      const std::size_t a = bytes * std::size_t(first) / s.height;
      const std::size_t b = bytes * std::size_t(end) / s.height;
      std::memcpy(to.data() + a, from.data() + a, b - a);
    });
    benchmark::ClobberMemory();
  }
  (void)p;
  Label(state, 2 * bytes);
}

void BM_ApplyBadPixelReplacement(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SPlanes& p = Planes(int(state.range(0)));
  for (auto _ : state) {
    qor::ApplyBadPixelReplacement(p.u16.data(), uint32_t(s.Count()), p.replacement.data());
    benchmark::ClobberMemory();
  }
  Label(state, s.Count() * (2 * sizeof(uint16_t) + sizeof(uint32_t)));
}

// memcpy of the same traffic: the pass reads the replacement plane and the
// frame (6 bytes a pixel) and writes back the few pixels replaced; memcpy of
// 3 bytes a pixel reads and writes as many.
void BM_MemcpyBadPixelTraffic(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SPlanes& p = Planes(int(state.range(0)));
  const std::size_t bytes = s.Count() * 3;
  std::vector<uint8_t> from(bytes, 1);
  for (auto _ : state) {
    std::memcpy(p.scratch.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  Label(state, 2 * bytes);
}

void BM_ComputeReplacement(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SPlanes& p = Planes(int(state.range(0)));
  // A plane of its own, so that the reference in p.replacement stays untouched for the comparison
  // after the loop.
  std::vector<uint32_t> plane(s.Count());
  for (auto _ : state) {
    // Unlike the gain/offset pass, each chunk gets pointers to the whole planes together with its
    // row range.
    ByRows(state.range(1) != 0, s.height, [&](int first, int end) {
      qor::ComputeReplacementRows(p.flags.data(), plane.data(), uint16_t(s.width), uint16_t(s.height), uint16_t(first),
                                  uint16_t(end));
    });
    benchmark::ClobberMemory();
  }
  // Checks outside the timing that the planes computed by row chunks, on one thread or several,
  // equal the one computed whole.
  if (plane != p.replacement)
    state.SkipWithError("planes differ");
  Label(state, s.Count() * (1 + sizeof(uint32_t)));
}

// memcpy of the flag and replacement bytes (read 1, write 4 per pixel).
void BM_MemcpyReplacement(benchmark::State& state)
{
  const SSize s = kSizes[state.range(0)];
  SPlanes& p = Planes(int(state.range(0)));
  const std::size_t bytes = s.Count() * 5 / 2;
  std::vector<uint8_t> to(bytes);
  for (auto _ : state) {
    ByRows(state.range(1) != 0, s.height, [&](int first, int end) {
      const std::size_t a = bytes * std::size_t(first) / s.height;
      const std::size_t b = bytes * std::size_t(end) / s.height;
      std::memcpy(to.data() + a, p.scratch.data() + a, b - a);
    });
    benchmark::ClobberMemory();
  }
  Label(state, 2 * bytes);
}

// 16384 points of a well-conditioned polynomial with a little noise.
struct SFitData
{
  qor::CurveList x;
  qor::CurveList y;
};

// Built on the first call and shared by every fit benchmark, so all of them solve the same
// problem.
const SFitData& FitData()
{
  static const SFitData data = [] {
    SFitData d;
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 1e-3);
    qor::Linspace(d.x, -1.0, 1.0, 16384);
    // A cubic plus noise of standard deviation 0.001; without the noise, x = 1 gives 1.375 and x =
    // -1 gives 0.125. Orders 1 and 2 cannot follow the cubic, but their least-squares solutions
    // can still be compared.
    for (double x : d.x)
      d.y.push_back(1.0 + 0.5 * x - 0.25 * x * x + 0.125 * x * x * x + noise(random));
    return d;
  }();
  return data;
}

Eigen::MatrixXd Vandermonde(const qor::CurveList& x, int order)
{
  Eigen::MatrixXd a(x.size(), order + 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    double power = 1.0;
    for (int k = 0; k <= order; ++k) {
      a(Eigen::Index(i), k) = power;
      power *= x[i];
    }
  }
  return a;
}

// The tolerance is absolute for reference values up to 1 in size and relative above: with 1e-9, a
// reference of 0.5 allows 1e-9 and one of 20 allows 2e-8. theirs must hold at least ours.size()
// values.
bool Close(const qor::CurveList& ours, const double* theirs, double tolerance)
{
  for (std::size_t k = 0; k < ours.size(); ++k)
    if (std::fabs(ours[k] - theirs[k]) > tolerance * std::max(1.0, std::fabs(theirs[k])))
      return false;
  return true;
}

void BM_FitPolynomial(benchmark::State& state)
{
  const SFitData& d = FitData();
  const int order = int(state.range(0));
  qor::CurveList coeffs;
  for (auto _ : state) {
    qor::FitPolynomial(d.x, d.y, order, coeffs);
    benchmark::DoNotOptimize(coeffs.data());
  }
  // The reference is solved after the loop, so it adds nothing to the measured time.
  const Eigen::VectorXd qr =
      Vandermonde(d.x, order).colPivHouseholderQr().solve(Eigen::Map<const Eigen::VectorXd>(d.y.data(), d.y.size()));
  if (!Close(coeffs, qr.data(), 1e-9))
    state.SkipWithError("coefficients differ from QR by more than 1e-9");
  state.SetLabel("order " + std::to_string(order) + ", 16384 points");
}

// The Vandermonde matrix is built inside the timing: FitPolynomial builds its
// normal equations there too.
void BM_EigenColPivHouseholderQR(benchmark::State& state)
{
  const SFitData& d = FitData();
  const int order = int(state.range(0));
  const Eigen::Map<const Eigen::VectorXd> y(d.y.data(), Eigen::Index(d.y.size()));
  for (auto _ : state) {
    // Assigning to a VectorXd evaluates the solution while the temporary matrix and its
    // decomposition still exist; with auto, the expression would refer to them after their end.
    const Eigen::VectorXd c = Vandermonde(d.x, order).colPivHouseholderQr().solve(y);
    benchmark::DoNotOptimize(c.data());
  }
  state.SetLabel("order " + std::to_string(order) + ", 16384 points");
}

void BM_OpenCvSolve(benchmark::State& state)
{
  cv::setNumThreads(0);
  const SFitData& d = FitData();
  const int order = int(state.range(0));
  // cv::Mat takes a non-const pointer even for data that is only read; y serves purely as input to
  // cv::solve.
  const cv::Mat y(int(d.y.size()), 1, CV_64F, const_cast<double*>(d.y.data()));
  cv::Mat c;
  for (auto _ : state) {
    cv::Mat a(int(d.x.size()), order + 1, CV_64F);
    for (int i = 0; i < a.rows; ++i) {
      double power = 1.0;
      double* row = a.ptr<double>(i);
      for (int k = 0; k <= order; ++k) {
        row[k] = power;
        power *= d.x[std::size_t(i)];
      }
    }
    // The system has 16384 rows and at most 7 columns; DECOMP_QR accepts such an overdetermined
    // system, where the default LU needs a square one. c comes out as one column of order + 1
    // doubles.
    cv::solve(a, y, c, cv::DECOMP_QR);
    benchmark::DoNotOptimize(c.data);
  }
  qor::CurveList coeffs;
  qor::FitPolynomial(d.x, d.y, order, coeffs);
  if (!Close(coeffs, c.ptr<double>(), 1e-9))
    state.SkipWithError("coefficients differ from cv::solve by more than 1e-9");
  state.SetLabel("order " + std::to_string(order) + ", 16384 points");
}

// From 3 to 5 in steps of 0.001 makes 2000 intervals, hence the 2001 points named in the labels,
// which are fixed text and must follow any change here.
const qor::CurveList& Wavelengths()
{
  static const qor::CurveList grid = [] {
    qor::CurveList g;
    qor::MakeGrid(g, 3.0, 5.0, 0.001);
    return g;
  }();
  return grid;
}

void BM_PlanckBandIntegral(benchmark::State& state)
{
  const qor::CurveList& grid = Wavelengths();
  qor::CurveList radiance;
  double band = 0.0;
  for (auto _ : state) {
    qor::PlanckCurve(grid, radiance, 35.0, 1.0);
    band = qor::IntegrateRightSum(grid, radiance);
    benchmark::DoNotOptimize(band);
  }
  state.SetLabel("2001 points");
}

void BM_OpenCvPlanckBandIntegral(benchmark::State& state)
{
  cv::setNumThreads(0);
  const qor::CurveList& grid = Wavelengths();
  const int n = int(grid.size());
  const cv::Mat l(1, n, CV_64F, const_cast<double*>(grid.data()));
  // Interval k runs from point k to k + 1, giving n - 1 widths. These and the l5 and first terms
  // depend on the grid alone, so they are prepared before the timing.
  const cv::Mat width = l.colRange(1, n) - l.colRange(0, n - 1);
  cv::Mat l5;
  cv::pow(l, 5.0, l5);
  const cv::Mat first = 11910.06 / l5;
  double band = 0.0;
  cv::Mat e;
  for (auto _ : state) {
    // 35 degrees Celsius is taken to kelvin, 308.15. The exponent falls from about 15.56 at 3 to
    // about 9.34 at 5, so the exponential neither overflows nor comes near 1, where the division
    // below would lose precision.
    cv::Mat argument = 14388.3 / (l * (35.0 + 273.15));
    cv::exp(argument, e);
    cv::Mat radiance = first / (e - 1.0);
    // Dropping the first radiance pairs each width with the value at its interval's right end, the
    // same sum as IntegrateRightSum.
    band = width.dot(radiance.colRange(1, n));
    benchmark::DoNotOptimize(band);
  }
  qor::CurveList ours;
  qor::PlanckCurve(grid, ours, 35.0, 1.0);
  const double reference = qor::IntegrateRightSum(grid, ours);
  if (std::fabs(band - reference) > 1e-12 * std::fabs(reference))
    state.SkipWithError("band integrals differ by more than 1e-12");
  state.SetLabel("2001 points");
}

// Registers four runs, each size with one thread and with oneTBB. Real time is used because the
// main thread's CPU time would leave out the work done on oneTBB's worker threads.
#define QOR_FRAMES ->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond)->UseRealTime()

#define QOR_GAIN_OFFSET(T)                                                                                             \
  BENCHMARK_TEMPLATE(BM_ApplyGainOffset, T) QOR_FRAMES;                                                                \
  BENCHMARK_TEMPLATE(BM_OpenCvGainOffset, T) QOR_FRAMES;                                                               \
  BENCHMARK_TEMPLATE(BM_MemcpyGainOffset, T) QOR_FRAMES;

QOR_GAIN_OFFSET(uint16_t)
QOR_GAIN_OFFSET(int32_t)
QOR_GAIN_OFFSET(float)

BENCHMARK(BM_ApplyBadPixelReplacement)->ArgsProduct({{0, 1}, {0}})->Unit(benchmark::kMicrosecond);
// The second argument stays in the list, fixed at 0, because Label reads it; the copy itself runs
// on the calling thread.
BENCHMARK(BM_MemcpyBadPixelTraffic)->ArgsProduct({{0, 1}, {0}})->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ComputeReplacement) QOR_FRAMES;
BENCHMARK(BM_MemcpyReplacement) QOR_FRAMES;

// DenseRange includes both ends, so orders 1 to 6 fit 2 to 7 coefficients; the two peers below
// take the same range so that rows pair up by order.
BENCHMARK(BM_FitPolynomial)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EigenColPivHouseholderQR)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvSolve)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlanckBandIntegral)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCvPlanckBandIntegral)->Unit(benchmark::kMicrosecond);

} // namespace
