#pragma once

// The models, forms and inputs of the polynomial kernel tests, and the check
// of every form of the kernels from one source type. The check is
// instantiated per source type in pairs/, a few types per unit, so that no
// unit compiles the sixteen forms of all eighteen pairs at once; its body is
// in UserPolynomialPairCheckBody.h.

#include "core/tests/kernels/userpoly/UserPolynomialTestSupport.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qor::test::userpolycheck {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr size_t kRanges = 8;

// One model: coefficients, order, offset (value and map), scale and limits.
struct SModel
{
  int32_t order = 0;
  std::vector<double> coeffs;
  double scale = 1.0;
  double offset = 0.0;
  std::vector<double> map; // empty: no map
  double rangeLow = 0.0, rangeHigh = 0.0, clampLow = 0.0, clampHigh = 0.0;

  const double* Coeffs() const { return coeffs.empty() ? nullptr : coeffs.data(); }
  const double* Map() const { return map.empty() ? nullptr : map.data(); }
};

// Which of the sixteen kernels: form and offset overload.
struct SForm
{
  bool indexed;
  bool perRange;
  bool clamped;
  bool offsetMap;

  std::string Name() const
  {
    return std::string(perRange ? "ByRange" : "") + (clamped ? "Clamped" : "") + (indexed ? "At" : "") +
           (offsetMap ? " map" : " value");
  }
};

// Inputs of one call.
template <class TIn>
struct SInputs
{
  std::vector<TIn> src;
  std::vector<uint32_t> indices;
  std::vector<uint8_t> ranges;
  std::vector<SModel> models; // one, or one per range
  uint32_t count = 0;
};

// The per-range tables of the kernels' arguments.
struct SRangeTables
{
  std::array<const double*, kRanges> coeffs{}, maps{};
  std::array<int32_t, kRanges> orders{};
  std::array<double, kRanges> offsets{}, scales{}, rangeLow{}, rangeHigh{}, clampLow{}, clampHigh{};

  explicit SRangeTables(const std::vector<SModel>& models)
  {
    for (size_t r = 0; r < models.size() && r < kRanges; ++r) {
      const SModel& m = models[r];
      coeffs[r] = m.Coeffs();
      maps[r] = m.Map();
      orders[r] = m.order;
      offsets[r] = m.offset;
      scales[r] = m.scale;
      rangeLow[r] = m.rangeLow;
      rangeHigh[r] = m.rangeHigh;
      clampLow[r] = m.clampLow;
      clampHigh[r] = m.clampHigh;
    }
  }
};

// A model with random coefficients, offsets and limits taken among the
// values it gives for the source, so that values land on the limits too.
template <class TOut, class TIn>
SModel RandomModel(int32_t order, const std::vector<TIn>& src, std::mt19937_64& rng, bool special)
{
  SModel m;
  m.order = order;
  std::uniform_real_distribution<double> coefficient(-3.0, 3.0);
  if (order != 0 && order >= -2)
    for (int j = 0; j < 9; ++j)
      m.coeffs.push_back(coefficient(rng));
  m.scale = std::uniform_real_distribution<double>(-2.0, 2.0)(rng);
  m.offset = std::uniform_real_distribution<double>(-100.0, 100.0)(rng);
  if (rng() % 4 != 0) {
    m.map.resize(src.size());
    for (double& o : m.map)
      o = std::uniform_real_distribution<double>(-100.0, 100.0)(rng);
  }
  if (special) {
    const double specials[] = {kNaN, kInf, -kInf, 0.0, -0.0, 1e300};
    if (!m.coeffs.empty())
      m.coeffs[rng() % m.coeffs.size()] = specials[rng() % 6];
    if (rng() % 3 == 0)
      m.scale = specials[rng() % 6];
  }
  // Limits among the stored values (as the kernel stores them).
  std::vector<double> values;
  if (order >= -2)
    for (size_t k = 0; k < src.size(); ++k) {
      const double v = static_cast<TOut>(ReferencePolynomial(static_cast<double>(src[k]), m.Coeffs(), order, true,
                                                             m.map.empty() ? m.offset : m.map[k], m.scale));
      if (std::isfinite(v))
        values.push_back(v);
    }
  if (values.empty())
    values = {-1.0, 0.0, 1.0};
  std::sort(values.begin(), values.end());
  const auto at = [&](double q) { return values[size_t(q * double(values.size() - 1))]; };
  m.clampLow = at(0.1);
  m.rangeLow = at(0.25);
  m.rangeHigh = at(0.75);
  m.clampHigh = at(0.9);
  switch (rng() % 8) {
  case 0:
    std::swap(m.rangeLow, m.rangeHigh);
    break;
  case 1:
    std::swap(m.clampLow, m.clampHigh);
    break;
  case 2:
    m.rangeHigh = kNaN;
    break;
  case 3:
    m.clampLow = kNaN;
    break;
  default:
    break;
  }
  return m;
}

template <class TIn>
std::vector<TIn> RandomCounts(size_t size, std::mt19937_64& rng)
{
  // Edges of the type half the time, small counts otherwise.
  std::vector<TIn> src = qor::test::EdgeValues<TIn>(size, rng);
  std::uniform_int_distribution<int> small(-300, 300);
  for (TIn& v : src)
    if (rng() % 2 == 0)
      v = static_cast<TIn>(std::is_signed_v<TIn> ? small(rng) : std::abs(small(rng)));
  return src;
}

// Every form of the Flt32 and then the Flt64 kernels from TIn, kernel and
// dispatcher, against the reference, drawing from rng.
template <class TIn>
void CheckPairsFrom(std::mt19937_64& rng);

} // namespace qor::test::userpolycheck
