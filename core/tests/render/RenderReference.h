/*
 * Builds seeded test frames, runs a scaling stage on them and recomputes its result the slow,
 * plain way, so the two can be compared entry by entry. In the PE, KIVU and APE references a pixel
 * becomes one of 65536 bins, the bins become a clipped histogram, its running sum becomes a table
 * of 8-bit indexes, and that table maps the pixels. KIVU bins a smoothed base layer and adds the
 * amplified difference back; APE blends the tables of 64 tiles. Outputs meet in one result struct,
 * which RunStage also fills from the real stage. The order of float and double steps is part of
 * the expected result, so rewriting a formula in an equivalent form can change it.
 */
#pragma once

// Frames for the rendering tests and scalar references of the scaling
// stages, written straight from their rules: full tables over every bin,
// one pixel at a time, no occupied-range shortcuts, the searches without
// early exit. Precision per step as the stages state it.

#include "core/pixels/ElementType.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

namespace qor::ir::test {

using RenderTypes = ::testing::Types<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, float, double>;

// Integers of up to 32 bits use the value itself as bin, cut to 0..65535; int64 and the floating
// types go through SRefRescale instead.
template <class T>
constexpr bool kDirect = std::is_integral_v<T> && sizeof(T) <= 4;

// --- Frames ---

// w x h values drawn evenly from [low, high] (for the integer types clamped
// to the type); with `specials` about one float value in 50 is NaN or an
// infinity.
template <class T>
std::vector<T> RandomFrame(uint32_t w, uint32_t h, double low, double high, unsigned seed, bool specials = false)
{
  std::mt19937 rng(seed);
  std::vector<T> f(std::size_t(w) * h);
  if constexpr (std::is_integral_v<T>) {
    // The bounds and draws are int64 because the standard distribution does not accept 8-bit
    // types.
    const auto lo = static_cast<int64_t>(std::max<double>(low, double(std::numeric_limits<T>::min())));
    const auto hi = static_cast<int64_t>(std::min<double>(high, double(std::numeric_limits<T>::max())));
    std::uniform_int_distribution<int64_t> d(lo, hi);
    for (auto& v : f)
      v = static_cast<T>(d(rng));
  } else {
    std::uniform_real_distribution<double> d(low, high);
    std::uniform_int_distribution<int> pick(0, 149);
    for (auto& v : f) {
      v = static_cast<T>(d(rng));
      if (specials) {
        // Drawn only when specials are wanted, so the same seed yields different ordinary values
        // with and without them. Three of the 150 picks replace the value.
        const int p = pick(rng);
        if (p == 0)
          v = std::numeric_limits<T>::quiet_NaN();
        else if (p == 1)
          v = std::numeric_limits<T>::infinity();
        else if (p == 2)
          v = -std::numeric_limits<T>::infinity();
      }
    }
  }
  return f;
}

// A smooth frame (ramp plus a hot square plus noise), the shape of a scene.
template <class T>
std::vector<T> SceneFrame(uint32_t w, uint32_t h, double base, double span, unsigned seed)
{
  std::mt19937 rng(seed);
  std::normal_distribution<double> noise(0.0, span * 0.01);
  std::vector<T> f(std::size_t(w) * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      double v = base + span * 0.6 * x / std::max(1u, w) + span * 0.2 * y / std::max(1u, h) + noise(rng);
      // The bounds are strict and use integer division, so a very small frame has no hot square:
      // with w = 6 it would need x above 2 and below 3.
      if (x > w / 3 && x < w / 2 && y > h / 3 && y < h / 2)
        v += span * 0.2;
      // The noise can leave the range of a narrow type, and casting such a double would be
      // undefined, so the value is clamped first.
      if constexpr (std::is_integral_v<T>)
        v = std::clamp(std::round(v), double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max()));
      f[std::size_t(y) * w + x] = static_cast<T>(v);
    }
  return f;
}

// Values for a value list: bin centres of the frame's range and a few
// beyond it, NaN and infinities included.
inline std::vector<float> ValueList(double low, double high)
{
  std::vector<float> v;
  // Steps of 3/1024 of the range, from about 2% below low to about 2% above high; i = 1024 gives
  // high itself.
  for (int i = -20; i < 1044; i += 3)
    v.push_back(static_cast<float>(low + (high - low) * i / 1024.0));
  v.push_back(std::numeric_limits<float>::quiet_NaN());
  v.push_back(std::numeric_limits<float>::infinity());
  v.push_back(-std::numeric_limits<float>::infinity());
  v.push_back(-1e30f);
  v.push_back(1e30f);
  return v;
}

// Runs body once on one thread and once with every thread.
template <class Body>
void OneThreadAndAll(Body&& body)
{
  {
    // The limit ends with this inner block, so the second call runs without it. The body runs
    // twice and must not depend on state left by the first run.
    tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
    body();
  }
  body();
}

// --- Limits and conversions ---

// A double into T: integers truncated, NaN and below the range the
// minimum, above it the maximum; float rounded; double kept.
template <class T>
T RefLimit(double v)
{
  if constexpr (std::is_integral_v<T>) {
    if (std::isnan(v) || v <= double(std::numeric_limits<T>::min()))
      return std::numeric_limits<T>::min();
    // The bound is the power of two just above the maximum, which a double holds exactly even for
    // int64, where the maximum itself would round. For int8 it is 128, so 127.9 still truncates to
    // 127.
    if (v >= std::ldexp(1.0, 8 * sizeof(T) - (std::is_signed_v<T> ? 1 : 0)))
      return std::numeric_limits<T>::max();
    return static_cast<T>(std::trunc(v));
  } else {
    return static_cast<T>(v);
  }
}

// A product into a bin 0..maxBin.
template <class F>
uint32_t RefBin(F p, uint32_t maxBin)
{
  // Written so that NaN lands in bin 0 and never reaches the integer cast.
  if (std::isnan(p) || p < F(1))
    return 0;
  if (p >= F(maxBin))
    return maxBin;
  return static_cast<uint32_t>(std::trunc(p));
}

// Negative values fold into bin 0 and large ones into maxBin: with 65535, -10 becomes 0 and 70000
// becomes 65535.
inline uint32_t RefClampBin(int64_t v, uint32_t maxBin)
{
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, maxBin));
}

// The difference of two values of T for a product: integers exactly, then
// to float; float and double in their own arithmetic.
template <class T>
auto RefDiff(T b, T a)
{
  if constexpr (std::is_integral_v<T>)
    return static_cast<float>(static_cast<long double>(b) - static_cast<long double>(a));
  else
    return b - a;
}

// Serves the scale factor, where RefDiff serves the pixels. Floating values are subtracted in
// their own type and only then widened, so a float range keeps its float rounding.
template <class T>
double RefDiffDouble(T b, T a)
{
  if constexpr (std::is_integral_v<T>)
    return static_cast<double>(static_cast<long double>(b) - static_cast<long double>(a));
  else
    return static_cast<double>(b - a);
}

// log of a value held as R (integers truncated, log of 0 or below the minimum).
template <class R, class V>
R RefLog(V v)
{
  // With R = int64_t the log of 1000, about 6.9, is held as 6; with R = double the fraction stays.
  // A negative value gives NaN and zero gives minus infinity, and both become the minimum of an
  // integer R.
  const double l = std::log(static_cast<double>(v));
  if constexpr (std::is_integral_v<R>)
    return RefLimit<R>(l);
  else
    return static_cast<R>(l);
}

// The rescaled bin: the value (or its log as R) clamped, minus the low
// limit, times the factor.
template <class T, class R>
struct SRefRescale
{
  // T is the pixel type and R the type the logs are held in; llo and lhi are set only with useLog,
  // and M is the largest bin.
  bool useLog;
  T lo, hi;
  R llo{}, lhi{};
  float f;
  uint32_t M;

  SRefRescale(bool log, T low, T high, uint32_t maxBin, bool fixed, float fixedFactor)
      : useLog(log), lo(low), hi(high), M(maxBin)
  {
    // The log takes precedence: a fixed factor has no effect when useLog is set.
    if (useLog) {
      llo = RefLog<R>(lo);
      lhi = RefLog<R>(hi);
      f = static_cast<float>(double(M - 1) / RefDiffDouble(lhi, llo));
    } else {
      // The divisor maps hi to about bin M - 1, not M: with M = 65535 and limits 0 and 65534 the
      // factor is 1. If hi equals lo the factor is infinite, every difference is 0, and the NaN
      // product falls to bin 0.
      f = fixed ? fixedFactor : static_cast<float>(double(M - 1) / RefDiffDouble(hi, lo));
    }
  }
  template <class V>
  uint32_t Of(V u, V a, V b) const
  {
    // The negated test also catches NaN, which becomes the low limit and so bin 0.
    if (!(u > a))
      u = a;
    if (u > b)
      u = b;
    const auto d = RefDiff(u, a);
    return RefBin(d * static_cast<decltype(d)>(f), M);
  }
  uint32_t Bin(T v) const { return useLog ? Of(RefLog<R>(v), llo, lhi) : Of(v, lo, hi); }
  uint32_t BinOfValue(float c) const
  {
    // Without the log the value is first cut to T, as a pixel would be: 12.7 in an int64 frame is
    // binned as 12.
    return useLog ? Of(RefLog<R>(double(c)), llo, lhi) : Of(RefLimit<T>(double(c)), lo, hi);
  }
};

// Truncates a quotient into 0..255; NaN and everything below 1 give 0.
inline uint8_t RefQuotientIndex(double q)
{
  if (std::isnan(q) || q < 1.0)
    return 0;
  if (q >= 255.0)
    return 255;
  return static_cast<uint8_t>(q);
}

// Plateau table over all 65536 bins: cumulative of min(h, P), normaliser
// the cumulative at the largest bin, single precision.
inline std::vector<uint8_t> RefPlateauTable(const std::vector<uint32_t>& h, uint32_t P)
{
  const uint32_t B = uint32_t(h.size());
  // cum[j] sums the bins below j and leaves out j itself, so the lowest occupied bin maps to 0.
  // With P = 2 and counts 5 in bin 10 and 1 in bin 20, the normaliser is 3: bin 10 gets 0, bin 20
  // gets 170, and the bins above reach 256 and are cut to 255.
  std::vector<uint64_t> cum(B + 1, 0);
  for (uint32_t j = 0; j < B; ++j)
    cum[j + 1] = cum[j] + std::min(h[j], P);
  std::vector<uint8_t> table(B, 0);
  // Reached for an empty frame, for P = 0 and when every pixel sits in the last bin, whose count
  // is not in the normaliser.
  if (cum[B - 1] == 0)
    return table;
  const float ratio = 256.0f / static_cast<float>(cum[B - 1]);
  for (uint32_t j = 0; j < B; ++j)
    table[j] = uint8_t(std::min<uint32_t>(uint32_t(static_cast<float>(cum[j]) * ratio), 255));
  return table;
}

// What a stage writes. The legend holds 257 scale values around the 256 indexes; counts has slot 0
// for pixels below the range, 1 to 256 for indexes 0 to 255, and 257 for pixels above it.
struct SRefResult
{
  std::vector<uint8_t> out;
  std::vector<uint8_t> valueIndexes;
  std::array<double, 257> legend{};
  std::array<int32_t, 258> counts{};
};

// --- The two-step bilateral filter, naive ---

template <class T>
std::vector<T> RefBilateral(const std::vector<T>& src, uint32_t W, uint32_t H, double t, uint32_t radius)
{
  const uint32_t r = std::min(radius, 8u);
  // A frame narrower or lower than one full window comes back unchanged.
  if (W < 2 * r + 1 || H < 2 * r + 1)
    return src;
  using Sum = std::conditional_t<std::is_integral_v<T>, __int128, double>;
  const auto mean = [](Sum s, int n) -> T {
    // No neighbour counts when the centre is NaN or infinite, since the difference to itself is
    // then NaN, or when t is 0, since the comparison is strict. The output is then 0.
    if (n == 0)
      return T(0);
    if constexpr (std::is_integral_v<T>)
      return static_cast<T>(s / n);
    else
      return static_cast<T>(s / double(n));
  };
  const auto counts = [t](T c, T v) { return t > std::fabs(double(c) - double(v)); };
  std::vector<T> horizontal(src.size());
  for (uint32_t y = 0; y < H; ++y)
    for (uint32_t x = 0; x < W; ++x) {
      const T c = src[y * W + x];
      Sum s = 0;
      int n = 0;
      // The window is cut at the frame's border, so border pixels average fewer values and nothing
      // is mirrored or repeated.
      for (int64_t k = std::max<int64_t>(0, int64_t(x) - r); k <= std::min<int64_t>(W - 1, x + r); ++k)
        if (counts(c, src[y * W + k])) {
          s += static_cast<Sum>(src[y * W + k]);
          ++n;
        }
      horizontal[y * W + x] = mean(s, n);
    }
  std::vector<T> out(src.size());
  for (uint32_t y = 0; y < H; ++y)
    for (uint32_t x = 0; x < W; ++x) {
      // The second pass compares the original pixel, not its horizontal mean, with the horizontal
      // means of the column. Taking the centre from the first pass would change which rows count.
      const T c = src[y * W + x];
      Sum s = 0;
      int n = 0;
      for (int64_t k = std::max<int64_t>(0, int64_t(y) - r); k <= std::min<int64_t>(H - 1, y + r); ++k)
        if (counts(c, horizontal[k * W + x])) {
          s += static_cast<Sum>(horizontal[k * W + x]);
          ++n;
        }
      out[y * W + x] = mean(s, n);
    }
  return out;
}

// --- APE ---

struct SApeSettings
{
  // useLog, fixed and factor act only on the rescaled types, shift only on the direct ones. The
  // histogram is filled only if the table is wanted too.
  uint32_t plateau = 2;
  bool useLog = false;
  bool fixed = false;
  float factor = 1.0f;
  uint16_t shift = 0;
  bool keepLimits = true;
  bool wantTable = true;
  bool wantHistogram = true;
};

template <class T>
SRefResult RefApe(const std::vector<T>& f, uint32_t W, uint32_t H, const std::vector<float>& values, double lower,
                  double upper, const SApeSettings& s)
{
  constexpr uint32_t B = 65536, M = 65535, L = 256;
  const std::size_t n = std::size_t(W) * H;
  // bin2 feeds the tile histograms and bin5 looks up the finished maps. They differ only for
  // direct types, where bin2 is also held within the limits.
  std::vector<uint32_t> bin2(n), bin5(n);
  T lo = RefLimit<T>(lower), hi = RefLimit<T>(upper);
  const auto scan = [&] {
    if (n == 0)
      return;
    // NaN fails both comparisons and is skipped, unless it is the first pixel: then both limits
    // stay NaN.
    lo = hi = f[0];
    for (std::size_t i = 1; i < n; ++i) {
      if (f[i] > hi)
        hi = f[i];
      if (f[i] < lo)
        lo = f[i];
    }
  };
  if constexpr (kDirect<T>) {
    // Direct types take the limits from the frame only when a table is wanted, since their bins
    // need no scale factor; the rescaled types below do so whenever keepLimits is off.
    if (!s.keepLimits && s.wantTable) {
      scan();
      lower = double(lo);
      upper = double(hi);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const int64_t v = int64_t(f[i]) >> s.shift;
      const int64_t b = v < int64_t(lo) ? int64_t(lo) : std::min<int64_t>({v, int64_t(hi), int64_t(M)});
      bin2[i] = RefClampBin(b, M);
      bin5[i] = RefClampBin(v, M);
    }
  } else {
    if (!s.keepLimits) {
      scan();
      lower = double(lo);
      upper = double(hi);
    }
    const SRefRescale<T, T> rs(s.useLog, lo, hi, M, s.fixed, s.factor);
    for (std::size_t i = 0; i < n; ++i)
      bin2[i] = bin5[i] = rs.Bin(f[i]);
  }
  // One 256th of the range. It uses the double limits, while lo and hi hold them cut to T.
  const float step = static_cast<float>((upper - lower) * 0.00390625);

  SRefResult r;
  r.out.assign(n, 0);
  const bool single = W < 8 || H < 8;
  const uint32_t tw = W >> 3, th = H >> 3, hx = tw / 2, hy = th / 2;
  const uint32_t tiles = single ? 1 : 64;
  std::vector<std::vector<uint8_t>> maps(tiles, std::vector<uint8_t>(B, 0));
  for (uint32_t k = 0; k < tiles && n != 0; ++k) {
    // The last tile of each row and column takes the remainder: with W = 37 tiles are 4 wide and
    // the last covers columns 28 to 36.
    const uint32_t x0 = single ? 0 : (k % 8) * tw, x1 = single || k % 8 == 7 ? W : x0 + tw;
    const uint32_t y0 = single ? 0 : (k / 8) * th, y1 = single || k / 8 == 7 ? H : y0 + th;
    std::vector<uint32_t> h(B, 0);
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x)
        ++h[bin2[y * W + x]];
    uint32_t excess = 0, unclipped = 0;
    for (uint32_t j = 0; j < B; ++j) {
      if (h[j] > s.plateau) {
        excess += h[j] - s.plateau;
        h[j] = s.plateau;
      } else if (h[j] != 0) {
        ++unclipped;
      }
    }
    // The clipped surplus is shared in whole numbers and added to each occupied bin, clipped ones
    // included. With plateau 2 and counts 5, 1 and 2, the surplus 3 over two unclipped bins gives
    // 1, so the bins weigh 3, 2 and 3. If every occupied bin was clipped, each gets the whole
    // surplus.
    if (unclipped != 0)
      excess /= unclipped;
    std::vector<uint64_t> cum(B + 1, 0);
    for (uint32_t j = 0; j < B; ++j)
      cum[j + 1] = cum[j] + (h[j] != 0 ? uint64_t(h[j]) + excess : 0);
    // As in the plateau table, the last bin stays out of the normaliser; a tile with nothing below
    // it keeps a map of zeros.
    const uint64_t total = cum[M];
    if (total != 0) {
      const float scale = float(L) / float(total);
      for (uint32_t j = 0; j < B; ++j)
        maps[k][j] = uint8_t(std::min<uint32_t>(uint32_t(float(cum[j]) * scale), L - 1));
    }
  }
  for (uint32_t y = 0; y < H; ++y)
    for (uint32_t x = 0; x < W; ++x) {
      const uint32_t b = bin5[y * W + x];
      const auto e = [&](uint32_t c, uint32_t rr) { return float(maps[rr * 8 + c][b]); };
      float result;
      if (single) {
        result = float(maps[0][b]);
      } else if ((x < hx || int64_t(x) > int64_t(W) - hx) && (y < hy || int64_t(y) > int64_t(H) - hy)) {
        result = e(std::min(x / tw, 7u), std::min(y / th, 7u));
      } else {
        // c0 and r0 are the tiles whose centres lie left of and above the pixel. With W = 64,
        // tiles are 8 wide and hx is 4: x = 18 gives c0 = 1 and fx = (18 - 8 - 4) / 8 = 0.75, so
        // tile 2 weighs three quarters.
        const uint32_t c0 = std::min(uint32_t(std::max<int64_t>(0, int64_t(x) - hx)) / tw, 7u);
        const uint32_t r0 = std::min(uint32_t(std::max<int64_t>(0, int64_t(y) - hy)) / th, 7u);
        // Past the last centre both tiles are the same, so the difference is 0 and a weight above
        // 1 in the wider last tile does no harm.
        const uint32_t c1 = std::min(c0 + 1, 7u), r1 = std::min(r0 + 1, 7u);
        const float fx = float(int64_t(x) - int64_t(c0) * tw - hx) / float(tw);
        const float fy = float(int64_t(y) - int64_t(r0) * th - hy) / float(th);
        if (y < hy || int64_t(y) > int64_t(H) - hy) {
          result = e(c0, r0) + fx * (e(c1, r0) - e(c0, r0));
        } else if (x < hx || int64_t(x) > int64_t(W) - hx) {
          result = e(c0, r0) + fy * (e(c0, r1) - e(c0, r0));
        } else {
          const float a = e(c0, r0) + fx * (e(c1, r0) - e(c0, r0));
          const float bb = e(c0, r1) + fx * (e(c1, r1) - e(c0, r1));
          result = a + fy * (bb - a);
        }
      }
      r.out[y * W + x] = uint8_t(std::trunc(result));
    }
  if (s.wantTable) {
    for (uint32_t i = 0; i < 257; ++i) {
      if constexpr (std::is_same_v<T, double>)
        r.legend[i] = double(float(i) * step) + lo;
      else
        r.legend[i] = double(float(i) * step + float(lo));
    }
    if (s.wantHistogram) {
      // The limits are compared with the pixel, not its bin. NaN fails both tests and is counted
      // under its index.
      for (std::size_t i = 0; i < n; ++i)
        ++r.counts[f[i] > hi ? 257 : (f[i] < lo ? 0 : 1 + r.out[i])];
    }
  }
  // A range without width has step 0 and gives index 0, which avoids the division.
  for (float c : values)
    r.valueIndexes.push_back(step == 0.0f ? 0 : RefQuotientIndex((double(c) - lower) / double(step)));
  return r;
}

// --- PE and KIVU share the table; the legend and counts differ ---

template <class T, bool Float = std::is_same_v<T, float>>
bool RefRaises(T v, double current)
{
  // Float pixels are compared in float, because the legend starts from a double limit: 0.1f is
  // above the double 0.1, yet equal to it once that is rounded to float, so it must not raise the
  // entry.
  if constexpr (Float)
    return v > static_cast<float>(current);
  else
    return double(v) > current;
}

struct SPlateauSettings
{
  // external and externalScale act only on rescaled types without the log; sharpness is read only
  // by RefKivu.
  uint32_t plateau = 2;
  bool useLog = false;
  bool external = false;
  float externalScale = 1.0f;
  uint8_t sharpness = 5;
};

template <class T>
SRefResult RefPe(const std::vector<T>& f, const std::vector<float>& values, double lo, double hi,
                 const SPlateauSettings& s)
{
  constexpr uint32_t M = 65535;
  const std::size_t n = f.size();
  const T tlo = RefLimit<T>(lo), thi = RefLimit<T>(hi);
  std::vector<uint32_t> h(65536, 0), outBin(n);
  std::vector<uint8_t> valueBins;
  using R = std::conditional_t<std::is_integral_v<T>, double, T>;
  // R is double for int64, so its logs keep their fraction here, whereas APE and KIVU truncate
  // them.
  const SRefRescale<T, R> rs(s.useLog, tlo, thi, M, s.external, s.externalScale);
  for (std::size_t i = 0; i < n; ++i) {
    if constexpr (kDirect<T>) {
      const int64_t v = f[i];
      const int64_t top = std::min<int64_t>(M, thi);
      // The histogram holds values at the limits, but outBin keeps the pixel's own bin. Pixels
      // beyond the limits thus find the ends of the table without adding bins of their own.
      ++h[RefClampBin(v < int64_t(tlo) ? int64_t(tlo) : std::min<int64_t>(v, top), M)];
      outBin[i] = RefClampBin(v, M);
    } else {
      outBin[i] = rs.Bin(f[i]);
      ++h[outBin[i]];
    }
  }
  const std::vector<uint8_t> table = RefPlateauTable(h, s.plateau);
  SRefResult r;
  r.out.resize(n);
  r.legend.fill(lo);
  r.legend[256] = hi;
  bool used[256] = {};
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t p = table[outBin[i]];
    r.out[i] = p;
    ++r.counts[f[i] > thi ? 257 : (f[i] < tlo ? 0 : 1 + p)];
    // Entry p + 1 becomes the largest pixel value with index p. Index 255 writes to entry 256, so
    // a pixel above the range can lift the legend's end over hi.
    if (RefRaises(f[i], r.legend[p + 1]))
      r.legend[p + 1] = double(f[i]);
    used[p] = true;
  }
  // An unused index repeats the entry before it, so the loop must run upwards. With only indexes 0
  // and 3 in use, entries 2 and 3 copy entry 1 and entry 4 has its own value.
  for (int k = 1; k < 256; ++k)
    if (!used[k - 1])
      r.legend[k] = r.legend[k - 1];
  for (float c : values) {
    if constexpr (kDirect<T>)
      r.valueIndexes.push_back(table[RefClampBin(RefLimit<T>(double(c)), M)]);
    else
      r.valueIndexes.push_back(table[rs.BinOfValue(c)]);
  }
  return r;
}

template <class T>
SRefResult RefKivu(const std::vector<T>& f, uint32_t W, uint32_t H, const std::vector<float>& values, double lo,
                   double hi, const SPlateauSettings& s)
{
  constexpr uint32_t M = 65535;
  const std::size_t n = f.size();
  const T tlo = RefLimit<T>(lo), thi = RefLimit<T>(hi);
  // The largest difference the base filter smooths over. For int8 a limit of 1000 excludes
  // nothing; for int64 the range is taken in 128 bits, as it can overflow 64, and a range below 5
  // gives 0.
  double tolerance;
  if constexpr (std::is_same_v<T, uint8_t>)
    tolerance = 232;
  else if constexpr (kDirect<T>)
    tolerance = 1000;
  else if constexpr (std::is_integral_v<T>)
    tolerance = double(int64_t((static_cast<__int128>(thi) - static_cast<__int128>(tlo)) / 5));
  else
    tolerance = double((thi - tlo) / T(5));
  const std::vector<T> base = RefBilateral(f, W, H, tolerance, 3);
  std::vector<uint32_t> h(65536, 0), bin(n);
  const SRefRescale<T, T> rs(s.useLog, tlo, thi, M, s.external, s.externalScale);
  for (std::size_t i = 0; i < n; ++i) {
    if constexpr (kDirect<T>) {
      // Bins come from the base layer, whereas the counts and the legend further down use the
      // original pixels.
      const int64_t v = base[i];
      const int64_t top = std::min<int64_t>(M, thi);
      ++h[RefClampBin(v < int64_t(tlo) ? int64_t(tlo) : std::min<int64_t>(v, top), M)];
      bin[i] = RefClampBin(v, M);
    } else {
      bin[i] = rs.Bin(base[i]);
      ++h[bin[i]];
    }
  }
  const std::vector<uint8_t> table = RefPlateauTable(h, s.plateau);
  SRefResult r;
  r.out.resize(n);
  r.legend.fill(lo);
  r.legend[256] = hi;
  bool seen[257] = {};
  seen[0] = seen[256] = true;
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t k = table[bin[i]];
    r.out[i] = k;
    ++r.counts[f[i] > thi ? 257 : (f[i] < tlo ? 0 : 1 + k)];
    if (double(f[i]) > r.legend[1 + k])
      r.legend[1 + k] = double(f[i]);
    seen[1 + k] = true;
  }
  // Undoes what pixels of index 255 did to the last entry; for direct types the raised value
  // stays.
  if constexpr (!kDirect<T>) {
    r.legend[0] = lo;
    r.legend[256] = hi;
  }
  for (int k = 1; k < 256; ++k)
    if (!seen[k])
      r.legend[k] = r.legend[k - 1];
  // Index steps per unit of value, measured between legend positions 5.5 and 250.5 and multiplied
  // by the sharpness. If those positions lie 245 apart and sharpness is 5, the gain is 5 and a
  // pixel 2 above its base gains 10 indexes.
  const double g = 245.0 / (0.5 * (r.legend[250] + r.legend[251]) - 0.5 * (r.legend[5] + r.legend[6])) * s.sharpness;
  // Equal legend ends make the gain infinite, or NaN with sharpness 0; the indexes then stay as
  // the table gave them.
  if (std::isfinite(g)) {
    for (std::size_t i = 0; i < n; ++i) {
      double d;
      // The uint32 difference wraps and is read as signed: 5 - 7 gives -2, but a difference of
      // 2^31 or more changes sign.
      if constexpr (std::is_same_v<T, uint32_t>)
        d = double(int32_t(f[i] - base[i]));
      else if constexpr (std::is_integral_v<T>)
        d = double(static_cast<long double>(f[i]) - static_cast<long double>(base[i]));
      else
        d = double(f[i] - base[i]);
      const double p = d * g;
      if (std::isnan(p))
        r.out[i] = 0;
      else if (p >= 2147483648.0)
        r.out[i] = 255;
      else if (p <= -2147483649.0)
        r.out[i] = 0;
      else
        r.out[i] = uint8_t(std::clamp<double>(double(r.out[i]) + std::trunc(p), 0.0, 255.0));
    }
  }
  for (float c : values) {
    // Cut to int64 rather than T, unlike RefPe: 300 in a uint8 frame looks up bin 300 here and bin
    // 255 there.
    if constexpr (kDirect<T>)
      r.valueIndexes.push_back(table[RefClampBin(RefLimit<int64_t>(double(c)), M)]);
    else
      r.valueIndexes.push_back(table[rs.BinOfValue(c)]);
  }
  return r;
}

// --- Running a stage ---

// Bit patterns, so that NaN entries compare too.
template <class A, class B>
void ExpectSameDoubles(const A& a, const B& b, std::size_t count)
{
  // Being bitwise, this also tells 0.0 from -0.0.
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(double)), 0) << "entry " << i << ": " << a[i] << " vs " << b[i];
}

// One Render call of a stage (PE, KIVU, linear) on a frame of T; the
// outputs start filled with marks (0xCD, -7) that show what was not written.
template <class Stage, class T>
SRefResult RunStage(Stage& stage, const std::vector<T>& f, uint32_t w, uint32_t h, const std::vector<float>& values,
                    double lo, double hi, bool* rendered = nullptr, EElementType type = kElementTypeOf<T>)
{
  // The stage writes through raw pointers, so the buffers are sized beforehand and w times h must
  // not exceed f.size().
  SRefResult r;
  r.out.assign(f.size(), 0xCD);
  r.legend.fill(-7.0);
  r.counts.fill(-7);
  const bool ok = stage.Render(r.out.data(), TypedPointer{const_cast<T*>(f.data()), type}, w, h, values,
                               r.valueIndexes, lo, hi, r.legend.data(), r.counts.data());
  if (rendered)
    *rendered = ok;
  return r;
}

// Exact equality throughout, with no tolerance.
inline void ExpectSameResult(const SRefResult& got, const SRefResult& want)
{
  EXPECT_EQ(got.out, want.out);
  EXPECT_EQ(got.valueIndexes, want.valueIndexes);
  ExpectSameDoubles(got.legend, want.legend, 257);
  EXPECT_EQ(got.counts, want.counts);
}

// --- Custom scale table: the search as stated, all 128 rounds ---

inline uint8_t RefScaleIndex(const double* t, double v, uint32_t* counter = nullptr)
{
  // The counter is the slot in the 258 counts: 0 below the table, 257 above it, otherwise the
  // index plus one.
  if (v < t[0]) {
    if (counter)
      *counter = 0;
    return 0;
  }
  if (v > t[256]) {
    if (counter)
      *counter = 257;
    return 255;
  }
  int lo = 0, hi = 255, mid = 0;
  for (int round = 0; round < 128; ++round) {
    mid = (lo + hi) / 2;
    // Both tests are strict, so a value equal to an entry never stops the search. In a rising
    // table with t[k] = k, 10.5 gives index 10, but 10 exactly settles on index 9. NaN fails every
    // test and ends at index 0 with counter 1.
    if (t[mid] < v && v < t[mid + 1])
      break;
    if (t[mid] < v)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  if (counter)
    *counter = uint32_t(mid) + 1;
  return uint8_t(mid);
}

} // namespace qor::ir::test
