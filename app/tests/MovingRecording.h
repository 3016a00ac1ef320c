#pragma once

// The pixels of a generated recording that a user can see move: a gradient
// across the frame and a warm disc that travels from left to right over the
// frames. Pictures of it have many colours, and two frames differ.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

inline std::function<uint16_t(uint32_t, std::size_t)> MovingDiscPixels(int width, int height, int frames)
{
  return [width, height, frames](uint32_t k, std::size_t i) {
    const int x = int(i % std::size_t(width));
    const int y = int(i / std::size_t(width));
    const double cx = width * (0.25 + 0.5 * k / std::max(1, frames - 1));
    const double cy = height * 0.5;
    const double r = std::hypot(x - cx, y - cy);
    const double radius = height / 5.0;
    const double disc = r < radius ? 1500.0 * (1.0 - r / radius) : 0.0;
    return uint16_t(1000 + 2000.0 * x / width + 1000.0 * y / height + disc);
  };
}
