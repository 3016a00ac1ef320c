#pragma once

// A scalar model of one corrected element, written from the correction rules
// with run-time type tests, exact integers (__int128), long double for the
// integer roundings and double for the Flt32 operations (double has enough
// digits that rounding a double result to Flt32 equals the Flt32 operation).
// It shares no code with the kernels.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace qor::test {

enum class ERefClamp
{
  Int32,
  Int64,
  Flt32,
  Flt64,
};

// A value on its way through the rules: an exact integer or a floating-point
// value (a Flt32 value is held exactly in the double).
struct SRefValue
{
  bool floating = false;
  bool isDouble = false; // a Flt64 working value
  __int128 i = 0;
  double f = 0.0;
  // Of an integer working value: it is a UInt32 or needs 64 bits.
  bool wide = false;
};

inline double RefFlt32(double x)
{
  return static_cast<double>(static_cast<float>(x));
}

inline bool RefTruncFits(double x, double limit)
{
  return !std::isnan(x) && std::trunc(x) >= -limit && std::trunc(x) < limit;
}

template <class C>
C RefIntLimit(double limit, bool isHigh)
{
  if (std::isnan(limit))
    return isHigh ? std::numeric_limits<C>::max() : std::numeric_limits<C>::min();
  const long double t = std::trunc(static_cast<long double>(limit));
  if (t > static_cast<long double>(std::numeric_limits<C>::max()))
    return std::numeric_limits<C>::max();
  if (t < static_cast<long double>(std::numeric_limits<C>::min()))
    return std::numeric_limits<C>::min();
  return static_cast<C>(t);
}

template <class TDst, class TSrc>
TDst RefCorrect(TSrc v, const float* gain, const int16_t* offset, bool clamp, double low, double high)
{
  SRefValue e;
  if (gain != nullptr) {
    e.floating = true;
    if constexpr (std::is_same_v<TSrc, double>) {
      e.isDouble = true;
      e.f = v * static_cast<double>(*gain);
      if (offset != nullptr)
        e.f = e.f + static_cast<double>(*offset);
    } else {
      const double s = static_cast<double>(static_cast<float>(static_cast<long double>(v)));
      e.f = RefFlt32(s * static_cast<double>(*gain));
      if (offset != nullptr)
        e.f = RefFlt32(e.f + static_cast<double>(*offset));
    }
  } else if (offset != nullptr) {
    if constexpr (std::is_same_v<TSrc, double>) {
      e.floating = e.isDouble = true;
      e.f = v + static_cast<double>(*offset);
    } else if constexpr (std::is_same_v<TSrc, float>) {
      e.floating = true;
      e.f = RefFlt32(static_cast<double>(v) + static_cast<double>(*offset));
    } else {
      e.i = static_cast<__int128>(v) + *offset;
      if constexpr (std::is_same_v<TSrc, int64_t>) // beyond int64: wraps
        e.i = static_cast<int64_t>(static_cast<uint64_t>(static_cast<unsigned __int128>(e.i)));
      e.wide = sizeof(TSrc) >= 4;
    }
  } else {
    if constexpr (std::is_floating_point_v<TSrc>) {
      e.floating = true;
      e.isDouble = std::is_same_v<TSrc, double>;
      e.f = static_cast<double>(v);
    } else {
      e.i = v;
      e.wide = std::is_same_v<TSrc, uint32_t> || sizeof(TSrc) == 8;
    }
  }

  if (clamp) {
    ERefClamp kind;
    if (e.isDouble || std::is_same_v<TDst, double>)
      kind = ERefClamp::Flt64;
    else if (e.floating || std::is_same_v<TDst, float>)
      kind = ERefClamp::Flt32;
    else if (std::is_same_v<TDst, uint32_t> || std::is_same_v<TDst, int64_t> || e.wide)
      kind = ERefClamp::Int64;
    else
      kind = ERefClamp::Int32;
    if (kind == ERefClamp::Flt64 || kind == ERefClamp::Flt32) {
      if (!e.floating) {
        const long double exact = static_cast<long double>(static_cast<int64_t>(e.i));
        e.f = kind == ERefClamp::Flt64 ? static_cast<double>(exact) : static_cast<double>(static_cast<float>(exact));
        e.floating = true;
      }
      const double lo = kind == ERefClamp::Flt64 ? low : RefFlt32(low);
      const double hi = kind == ERefClamp::Flt64 ? high : RefFlt32(high);
      if (hi < e.f)
        e.f = hi;
      else if (e.f < lo)
        e.f = lo;
    } else {
      const __int128 lo =
          kind == ERefClamp::Int32 ? RefIntLimit<int32_t>(low, false) : RefIntLimit<int64_t>(low, false);
      const __int128 hi =
          kind == ERefClamp::Int32 ? RefIntLimit<int32_t>(high, true) : RefIntLimit<int64_t>(high, true);
      if (hi < e.i)
        e.i = hi;
      else if (e.i < lo)
        e.i = lo;
    }
  }

  // A value that no operation and no limit touched keeps its bits (NaN
  // payloads included) into its own type.
  if constexpr (std::is_same_v<TDst, TSrc> && std::is_floating_point_v<TSrc>) {
    if (gain == nullptr && offset == nullptr && std::isnan(v) && std::isnan(e.f))
      return v;
  }

  constexpr double k31 = 2147483648.0;
  constexpr double k63 = 9223372036854775808.0;
  if constexpr (std::is_same_v<TDst, double>) {
    return e.floating ? e.f : static_cast<double>(static_cast<long double>(static_cast<int64_t>(e.i)));
  } else if constexpr (std::is_same_v<TDst, float>) {
    return e.floating ? static_cast<float>(e.f)
                      : static_cast<float>(static_cast<long double>(static_cast<int64_t>(e.i)));
  } else {
    __int128 bits;
    if (e.floating) {
      if constexpr (std::is_same_v<TDst, int64_t> || std::is_same_v<TDst, uint32_t>)
        bits = RefTruncFits(e.f, k63) ? static_cast<__int128>(std::trunc(e.f)) : static_cast<__int128>(INT64_MIN);
      else
        bits = RefTruncFits(e.f, k31) ? static_cast<__int128>(std::trunc(e.f)) : static_cast<__int128>(INT32_MIN);
    } else {
      bits = e.i;
    }
    // The low bits of the two's complement value.
    using U = std::make_unsigned_t<TDst>;
    return static_cast<TDst>(static_cast<U>(static_cast<unsigned __int128>(bits)));
  }
}

} // namespace qor::test
