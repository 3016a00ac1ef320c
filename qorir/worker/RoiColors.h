#pragma once

// The colours ROIs take by palette index when the palette names none of its
// own (red, green, blue), and the image ROI's grey: what the worker offers
// with initRoiPalette and what a ROI list holds before the worker speaks.

#include <array>
#include <cstdint>

namespace qor::ir {

using SRoiColor = std::array<uint8_t, 3>;

inline constexpr SRoiColor kImageRoiColor = {128, 128, 128};

inline constexpr std::array<SRoiColor, 16> kDefaultRoiColors = {{
    {255, 0, 0},
    {0, 128, 0},
    {0, 0, 255},
    {128, 0, 0},
    {0, 255, 0},
    {0, 0, 128},
    {128, 64, 64},
    {64, 128, 64},
    {64, 64, 128},
    {0, 64, 0},
    {0, 0, 64},
    {64, 0, 64},
    {128, 0, 128},
    {128, 0, 255},
    {64, 0, 128},
    {255, 0, 255},
}};

} // namespace qor::ir
