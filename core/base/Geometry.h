#pragma once

// Integer point, size and rectangle: image regions, source rectangles and pixel
// coordinates. Plain values with public members, copied freely.
//
// Arithmetic is 32-bit two's complement: a sum, difference or product that
// leaves the int32 range wraps (as the machine arithmetic these records are
// used with always has) instead of being undefined behaviour. A division by
// zero gives 0 and INT32_MIN / -1 gives INT32_MIN, so no value can crash the
// process. Code that takes rectangles from a file checks them before use.

#include <cstdint>

namespace qor {

namespace detail {
constexpr int32_t WrapAdd(int32_t a, int32_t b) noexcept
{
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) noexcept
{
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) noexcept
{
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Truncating division.
constexpr int32_t SafeDiv(int32_t a, int32_t b) noexcept
{
  if (b == 0)
    return 0;
  if (b == -1)
    return WrapSub(0, a);
  return a / b;
}
} // namespace detail

class CSize
{
public:
  constexpr CSize() noexcept = default;
  constexpr CSize(int32_t cx, int32_t cy) noexcept : cx(cx), cy(cy) {}

  friend constexpr bool operator==(const CSize&, const CSize&) noexcept = default;

  int32_t cx = 0;
  int32_t cy = 0;
};

class CPoint
{
public:
  constexpr CPoint() noexcept = default;
  constexpr CPoint(int32_t x, int32_t y) noexcept : x(x), y(y) {}

  friend constexpr bool operator==(const CPoint&, const CPoint&) noexcept = default;

  friend constexpr CPoint operator+(const CPoint& a, const CPoint& b) noexcept
  {
    return {detail::WrapAdd(a.x, b.x), detail::WrapAdd(a.y, b.y)};
  }
  friend constexpr CPoint operator-(const CPoint& a, const CPoint& b) noexcept
  {
    return {detail::WrapSub(a.x, b.x), detail::WrapSub(a.y, b.y)};
  }
  // Member-wise product and truncating quotient.
  friend constexpr CPoint operator*(const CPoint& a, const CPoint& b) noexcept
  {
    return {detail::WrapMul(a.x, b.x), detail::WrapMul(a.y, b.y)};
  }
  friend constexpr CPoint operator/(const CPoint& a, const CPoint& b) noexcept
  {
    return {detail::SafeDiv(a.x, b.x), detail::SafeDiv(a.y, b.y)};
  }
  // Both members multiplied or divided (truncating) by one factor.
  friend constexpr CPoint operator*(const CPoint& a, int32_t factor) noexcept
  {
    return {detail::WrapMul(a.x, factor), detail::WrapMul(a.y, factor)};
  }
  friend constexpr CPoint operator/(const CPoint& a, int32_t divisor) noexcept
  {
    return {detail::SafeDiv(a.x, divisor), detail::SafeDiv(a.y, divisor)};
  }

  int32_t x = 0;
  int32_t y = 0;
};

// Right and bottom are exclusive: a point lies inside when left <= x < right
// and top <= y < bottom.
class CRect
{
public:
  constexpr CRect() noexcept = default;
  constexpr CRect(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept
      : left(left), top(top), right(right), bottom(bottom)
  {
  }
  constexpr CRect(const CPoint& topLeft, const CSize& size) noexcept
      : left(topLeft.x), top(topLeft.y), right(detail::WrapAdd(topLeft.x, size.cx)),
        bottom(detail::WrapAdd(topLeft.y, size.cy))
  {
  }

  friend constexpr bool operator==(const CRect&, const CRect&) noexcept = default;

  constexpr void SetRect(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom) noexcept
  {
    left = newLeft;
    top = newTop;
    right = newRight;
    bottom = newBottom;
  }

  constexpr int32_t Width() const noexcept { return detail::WrapSub(right, left); }
  constexpr int32_t Height() const noexcept { return detail::WrapSub(bottom, top); }
  constexpr CSize Size() const noexcept { return CSize(Width(), Height()); }

  constexpr bool PtInRect(const CPoint& point) const noexcept
  {
    return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
  }

  constexpr void OffsetRect(int32_t dx, int32_t dy) noexcept
  {
    left = detail::WrapAdd(left, dx);
    right = detail::WrapAdd(right, dx);
    top = detail::WrapAdd(top, dy);
    bottom = detail::WrapAdd(bottom, dy);
  }

  constexpr void InflateRect(int32_t dx, int32_t dy) noexcept
  {
    left = detail::WrapSub(left, dx);
    right = detail::WrapAdd(right, dx);
    top = detail::WrapSub(top, dy);
    bottom = detail::WrapAdd(bottom, dy);
  }

  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

} // namespace qor
