#pragma once

// Shared helpers of the pixel kernel tests: type lists, raw element bytes,
// value generators that favour the edges of each type, and a fixture that
// runs a test at every packed instruction-set level the machine offers.

#include "core/kernels/lookup/LookupKernels.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/SimdLevel.h"
#include "core/pixels/TempConvert.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace qor::test {

using TConvertTypes = std::tuple<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, float, double>;
using TNumericTypes =
    std::tuple<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;

// Calls f(std::type_identity<T>{}) for every T of the tuple type.
template <class Tuple, class F>
void ForEachType(F&& f)
{
  std::apply([&](auto... t) { (f(std::type_identity<decltype(t)>{}), ...); }, Tuple{});
}

template <class T>
std::string TypeName()
{
  switch (kElementTypeOf<T>) {
  case EElementType::Int8:
    return "Int8";
  case EElementType::UInt8:
    return "UInt8";
  case EElementType::Int16:
    return "Int16";
  case EElementType::UInt16:
    return "UInt16";
  case EElementType::Int32:
    return "Int32";
  case EElementType::UInt32:
    return "UInt32";
  case EElementType::Int64:
    return "Int64";
  case EElementType::UInt64:
    return "UInt64";
  case EElementType::Flt32:
    return "Flt32";
  default:
    return "Flt64";
  }
}

// One element's bytes (up to 8).
struct SRaw
{
  EElementType type = EElementType::none;
  std::array<unsigned char, 8> bytes{};
};

template <class T>
SRaw Raw(T value)
{
  SRaw raw{kElementTypeOf<T>, {}};
  std::memcpy(raw.bytes.data(), &value, sizeof(T));
  return raw;
}

inline bool operator==(const SRaw& a, const SRaw& b)
{
  return a.type == b.type && std::memcmp(a.bytes.data(), b.bytes.data(), size_t(GetElementSize(a.type))) == 0;
}

inline std::ostream& operator<<(std::ostream& os, const SRaw& raw)
{
  os << "type " << int(raw.type) << " bytes";
  for (int i = 0; i < GetElementSize(raw.type); ++i)
    os << ' ' << int(raw.bytes[size_t(i)]);
  return os;
}

// Values that stress a conversion from T: the type's edges, random bit
// patterns and, for floating point, NaNs, infinities, zeros of both signs,
// denormals and values at every integer intermediate's bounds.
template <class T>
std::vector<T> EdgeValues(size_t count, std::mt19937_64& rng)
{
  std::vector<T> special;
  using L = std::numeric_limits<T>;
  if constexpr (std::is_integral_v<T>) {
    special = {T(0), T(1), T(-1), L::min(), L::max(), T(L::min() + 1), T(L::max() - 1), T(127), T(128), T(255), T(256)};
  } else {
    const double edges[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.0,
                            -1.0,
                            2.9,
                            -2.9,
                            255.9,
                            256.0,
                            65535.5,
                            65536.0,
                            2147483647.0,
                            2147483648.0,
                            -2147483648.0,
                            -2147483649.0,
                            -2147483648.5,
                            4294967295.0,
                            4294967296.0,
                            9223372036854775808.0,
                            -9223372036854775808.0,
                            18446744073709551616.0,
                            1e19,
                            -1e19,
                            1e39,
                            -1e39,
                            1e-300,
                            -1e-300,
                            1e-40,
                            -1e-40};
    for (double e : edges)
      special.push_back(T(e));
    special.push_back(L::infinity());
    special.push_back(-L::infinity());
    special.push_back(L::quiet_NaN());
    special.push_back(-L::quiet_NaN());
    special.push_back(L::signaling_NaN());
    special.push_back(L::denorm_min());
    special.push_back(std::nextafter(T(2147483648.0), T(0)));
    special.push_back(std::nextafter(T(-2147483648.0), T(-1e30)));
  }
  std::vector<T> values(count);
  std::uniform_int_distribution<int> pick(0, 3);
  for (size_t i = 0; i < count; ++i) {
    T v;
    const int kind = pick(rng);
    if (kind == 0) {
      v = special[rng() % special.size()];
    } else if (kind == 1 || !std::is_floating_point_v<T>) {
      const uint64_t bits = rng();
      std::memcpy(&v, &bits, sizeof(T));
    } else {
      // Ordinary magnitudes around the integer ranges.
      const double scale = std::ldexp(1.0, int(rng() % 66));
      v = T(std::uniform_real_distribution<double>(-scale, scale)(rng));
    }
    values[i] = v;
  }
  return values;
}

// A temperature changed from one scale to another (0-3) by the formulas as
// written, in double precision; equal scales give x.
inline double TemperatureFormula(ETempType from, ETempType to, double x)
{
  switch (int(from) * 4 + int(to)) {
  case 0 * 4 + 1:
    return x * 1.8 + 32;
  case 0 * 4 + 2:
    return x + 273.15;
  case 0 * 4 + 3:
    return (x + 273.15) * 1.8;
  case 1 * 4 + 0:
    return (x - 32) / 1.8;
  case 1 * 4 + 2:
    return (x + 459.67) / 1.8;
  case 1 * 4 + 3:
    return x + 459.67;
  case 2 * 4 + 0:
    return x - 273.15;
  case 2 * 4 + 1:
    return x * 1.8 - 459.67;
  case 2 * 4 + 3:
    return x * 1.8;
  case 3 * 4 + 0:
    return x / 1.8 - 273.15;
  case 3 * 4 + 1:
    return x - 459.67;
  case 3 * 4 + 2:
    return x / 1.8;
  default:
    return x;
  }
}

// Runs the body at each packed level the processor supports, None included,
// and restores the default afterwards. At the AVX2 level the lookups take
// their packed gathers whatever this processor's measured choice.
class AllSimdLevels : public ::testing::Test
{
protected:
  void TearDown() override
  {
    simd::SetLevelLimit(simd::ELevel::Avx2);
    reduce::SetPackedGathers(reduce::EPackedGathers::Measured);
  }

  template <class F>
  void ForEachLevel(F&& body)
  {
    reduce::SetPackedGathers(reduce::EPackedGathers::Always);
    for (int level = 0; level <= int(simd::GetSupportedLevel()); ++level) {
      simd::SetLevelLimit(simd::ELevel(level));
      SCOPED_TRACE("simd level " + std::to_string(level));
      body();
    }
    simd::SetLevelLimit(simd::ELevel::Avx2);
    reduce::SetPackedGathers(reduce::EPackedGathers::Measured);
  }
};

} // namespace qor::test
