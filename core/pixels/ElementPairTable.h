#pragma once

// Constant tables of per-pair kernels: one member for each (source,
// destination) pair of the numeric element types 0-9, member
// 10 x source code + destination code, made from one template.

#include "core/pixels/ElementType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

namespace qor {

// The numeric element types in code order.
using TNumericElementTypes =
    std::tuple<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double>;

inline constexpr std::size_t kElementPairs = 100;

template <std::size_t Member>
using TPairSource = std::tuple_element_t<Member / 10, TNumericElementTypes>;
template <std::size_t Member>
using TPairDestination = std::tuple_element_t<Member % 10, TNumericElementTypes>;

namespace detail {

template <class Kernel, class Make, std::size_t... M>
constexpr std::array<Kernel, sizeof...(M)> MakeElementPairTable(Make make, std::index_sequence<M...>)
{
  return {make.template operator()<TPairSource<M>, TPairDestination<M>>()...};
}

} // namespace detail

// The table whose member k is make.template operator()<S, D>() for the pair
// of member k; make is a lambda such as []<class S, class D>() { return
// &Kernel<S, D>; }.
template <class Kernel, class Make>
constexpr std::array<Kernel, kElementPairs> MakeElementPairTable(Make make)
{
  return detail::MakeElementPairTable<Kernel>(make, std::make_index_sequence<kElementPairs>{});
}

// The member of a pair; false when either code is above 9, compared unsigned
// so that negative codes are refused too.
constexpr bool GetElementPairMember(EElementType src, EElementType dst, std::size_t& member)
{
  const uint32_t s = ElementCode(src);
  const uint32_t d = ElementCode(dst);
  if (s > ElementCode(EElementType::Flt64) || d > ElementCode(EElementType::Flt64))
    return false;
  member = s * 10 + d;
  return true;
}

} // namespace qor
