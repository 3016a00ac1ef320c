#pragma once

// A plain scalar model of the lookup-table kernels, written from their rules
// with explicit range tests and none of the kernels' helpers, for the tests
// and the fuzz target to compare every member with, bit for bit.

#include "core/kernels/lookup/LookupKernels.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qor::test {

// The Flt32 working value of a source element: one rounding to nearest.
template <class S>
float RefWorkingValue(S value)
{
  return static_cast<float>(value);
}

inline uint16_t RefIndex(float v, uint16_t lo, uint16_t hi)
{
  if (static_cast<float>(lo) > v)
    return lo;
  if (v > static_cast<float>(hi))
    return hi;
  if (std::isnan(v))
    return 0;
  // Here lo <= v <= hi, so v is a small non-negative number.
  const float t = std::trunc(v);
  return static_cast<uint16_t>(static_cast<int32_t>(t) + (v - t >= 0.5f ? 1 : 0));
}

inline bool RefInside(float t, double limit)
{
  return std::isfinite(t) && t >= -limit && t < limit;
}

// What each destination type receives from a table value t.
template <class D>
D RefStore(float t)
{
  constexpr double k31 = 2147483648.0;
  constexpr double k63 = 9223372036854775808.0;
  if constexpr (std::is_same_v<D, float>) {
    return t;
  } else if constexpr (std::is_same_v<D, double>) {
    return static_cast<double>(t);
  } else if constexpr (sizeof(D) <= 2) {
    // The low bits of a 32-bit truncation, 0 when there is none.
    const uint32_t bits = RefInside(t, k31) ? static_cast<uint32_t>(static_cast<int32_t>(t)) : 0u;
    return static_cast<D>(bits);
  } else if constexpr (std::is_same_v<D, int32_t>) {
    return RefInside(t, k31) ? static_cast<int32_t>(t) : INT32_MIN;
  } else if constexpr (std::is_same_v<D, uint32_t>) {
    return RefInside(t, k63) ? static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(t))) : 0u;
  } else if constexpr (std::is_same_v<D, int64_t>) {
    return RefInside(t, k63) ? static_cast<int64_t>(t) : INT64_MIN;
  } else {
    static_assert(std::is_same_v<D, uint64_t>);
    if (std::isfinite(t) && t >= 0.0f && double(t) < 2.0 * k63)
      return static_cast<uint64_t>(t);
    if (std::isfinite(t) && t < 0.0f && double(t) > -k63)
      return static_cast<uint64_t>(static_cast<int64_t>(t));
    return uint64_t{1} << 63;
  }
}

// One call of any family member, on raw arrays: the contiguous families with
// a null index list, the one-pair families with null range tables.
struct SRefCall
{
  EElementType srcType = EElementType::none;
  EElementType dstType = EElementType::none;
  const void* src = nullptr;
  const uint8_t* rangeIndex = nullptr;
  void* dst = nullptr;
  uint8_t* flags = nullptr;
  const uint32_t* indexList = nullptr;
  int32_t count = 0;
  const float* valueLut = nullptr;
  const uint8_t* flagLut = nullptr;
  const reduce::TRangeValueLuts* valueLuts = nullptr;
  const reduce::TRangeFlagLuts* flagLuts = nullptr;
  uint16_t lo = 0;
  uint16_t hi = 0;
};

inline void RefLookup(const SRefCall& call)
{
  VisitNumericElementType(call.srcType, [&](auto srcTag) {
    using S = typename decltype(srcTag)::type;
    VisitNumericElementType(call.dstType, [&](auto dstTag) {
      using D = typename decltype(dstTag)::type;
      for (int32_t i = 0; i < call.count; ++i) {
        const size_t p = call.indexList != nullptr ? call.indexList[i] : size_t(i);
        S s;
        std::memcpy(&s, static_cast<const unsigned char*>(call.src) + p * sizeof(S), sizeof(S));
        const uint16_t k = RefIndex(RefWorkingValue(s), call.lo, call.hi);
        const float* values = call.valueLut;
        const uint8_t* flagTable = call.flagLut;
        if (call.valueLuts != nullptr) {
          values = (*call.valueLuts)[call.rangeIndex[p]];
          flagTable = call.flags != nullptr ? (*call.flagLuts)[call.rangeIndex[p]] : nullptr;
        }
        const D d = RefStore<D>(values[k]);
        std::memcpy(static_cast<unsigned char*>(call.dst) + size_t(i) * sizeof(D), &d, sizeof(D));
        if (call.flags != nullptr)
          call.flags[i] = flagTable[k];
      }
    });
  });
}

// The same call through the family's dispatch table.
inline void RunMember(const SRefCall& call)
{
  std::size_t member = 0;
  if (!reduce::GetLookupMember(call.srcType, call.dstType, member))
    return;
  const bool gathered = call.indexList != nullptr;
  if (call.valueLuts == nullptr) {
    if (gathered)
      reduce::LookupPixelsKernels[member](call.src, call.dst, call.flags, call.indexList, call.count, call.valueLut,
                                          call.flagLut, call.lo, call.hi);
    else
      reduce::LookupFrameKernels[member](call.src, call.dst, call.flags, call.count, call.valueLut, call.flagLut,
                                         call.lo, call.hi);
  } else {
    if (gathered)
      reduce::LookupPixelsRangedKernels[member](call.src, call.rangeIndex, call.dst, call.flags, call.indexList,
                                                call.count, *call.valueLuts, *call.flagLuts, call.lo, call.hi);
    else
      reduce::LookupFrameRangedKernels[member](call.src, call.rangeIndex, call.dst, call.flags, call.count,
                                               *call.valueLuts, *call.flagLuts, call.lo, call.hi);
  }
}

} // namespace qor::test
