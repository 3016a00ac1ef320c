#pragma once

// The inputs and helpers of the correction kernel tests, and the checks of
// every (destination, source) pair against the scalar model. The pair checks
// are instantiated per destination type in pairs/, a few types per unit, so
// that no unit compiles all eighty-one pairs at once; their bodies are in
// CorrectionPairCheckBody.h.

#include "core/kernels/correction/CorrectionKernel.h"

#include "core/tests/kernels/correction/CorrectionReference.h"
#include "core/tests/pixels/PixelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qor::test::correctioncheck {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

template <class T>
TypedPointer Typed(T* data)
{
  return TypedPointer{data, kElementTypeOf<T>};
}

template <class T>
TypedPointer Typed(const T* data)
{
  return TypedPointer{const_cast<T*>(data), kElementTypeOf<T>};
}

template <class T>
uint64_t Bits(T value)
{
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof(T));
  return bits;
}

struct SLimitCase
{
  double low;
  double high;
};

inline constexpr SLimitCase kLimitCases[] = {
    {0.0, 16383.0}, {-100.5, 100.5}, {10.0, 5.0}, {kNaN, 1000.0}, {-1000.0, kNaN}, {-1e300, 1e300}, {0.0, 2147483647.0},
};

template <class T>
std::vector<T> Values(size_t count, std::mt19937_64& rng)
{
  std::vector<T> values = EdgeValues<T>(count, rng);
  // In-range counts too, so that clamps and roundings meet ordinary values.
  for (size_t i = 0; i < count; i += 3)
    values[i] = static_cast<T>(rng() % 20000) - static_cast<T>(std::is_signed_v<T> ? 3000 : 0);
  return values;
}

inline std::vector<float> Gains(size_t count, std::mt19937_64& rng)
{
  const float special[] = {1.0f, 0.5f, 1.5f, -1.0f, 0.0f, -0.0f, kNaNf, kInf, 3.0e38f, 1e-3f, 0.9999999f, 1.0000001f};
  std::vector<float> gains(count);
  std::uniform_real_distribution<float> ordinary(0.5f, 2.0f);
  for (size_t i = 0; i < count; ++i)
    gains[i] = i % 4 == 0 ? special[rng() % std::size(special)] : ordinary(rng);
  return gains;
}

inline std::vector<int16_t> Offsets(size_t count, std::mt19937_64& rng)
{
  std::vector<int16_t> offsets(count);
  for (size_t i = 0; i < count; ++i)
    offsets[i] = i % 5 == 0 ? int16_t(rng()) : int16_t(int(rng() % 2001) - 1000);
  return offsets;
}

// The inputs of one pair, and the model's expectation for a combination.
template <class D, class S>
struct SPairCase
{
  // Long enough for two whole packed steps of the widest vectors and a tail.
  static constexpr size_t kCount = 67;
  std::vector<S> src;
  std::vector<float> gain;
  std::vector<int16_t> offset;
  std::vector<uint32_t> map;

  explicit SPairCase(std::mt19937_64& rng)
      : src(Values<S>(kCount, rng)), gain(Gains(kCount, rng)), offset(Offsets(kCount, rng)), map(kCount)
  {
    // Mostly the identity, as bad-pixel maps are: whole blocks of it and
    // blocks with a replaced pixel.
    for (size_t i = 0; i < kCount; ++i)
      map[i] = rng() % 12 == 0 ? uint32_t(rng() % kCount) : uint32_t(i);
  }

  std::vector<D> Expected(int combination, bool clamp, const SLimitCase& limits) const
  {
    std::vector<D> out(kCount);
    for (size_t i = 0; i < kCount; ++i) {
      const size_t k = (combination & 4) ? map[i] : i;
      out[i] = RefCorrect<D, S>(src[k], (combination & 1) ? &gain[k] : nullptr,
                                (combination & 2) ? &offset[k] : nullptr, clamp, limits.low, limits.high);
    }
    return out;
  }
};

template <class D>
::testing::AssertionResult SameBits(const std::vector<D>& expected, const std::vector<D>& actual)
{
  for (size_t i = 0; i < expected.size(); ++i)
    if (Bits(expected[i]) != Bits(actual[i]))
      return ::testing::AssertionFailure()
             << "element " << i << ": expected " << +expected[i] << ", got " << +actual[i];
  return ::testing::AssertionSuccess();
}

// The level loop of the fixture, open to the pair checks.
class CPairLevels : public AllSimdLevels
{
public:
  using AllSimdLevels::ForEachLevel;
};

// Every source into D, every presence combination and limit case, at every
// level; the sources in the order of the type list, drawing from rng.
template <class D>
void CheckEveryCombinationInto(CPairLevels& levels, std::mt19937_64& rng);

// Every source into D through the multi-range kernel, pixel by pixel.
template <class D>
void CheckEveryRangeInto(std::mt19937_64& rng);

} // namespace qor::test::correctioncheck
