// The orientation rule of the image views: every quarter turn with each pair
// of mirror flags, and the angle normalisation.

#include "qorir/views/ImageOrientation.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::ir {
namespace {

TEST(ImageOrientation, QuarterTurnsWithEachPairOfFlags)
{
  struct SCase
  {
    // The two invert columns say whether the angle toggles that mirror flag, not what the flag
    // ends up as.
    int angle;
    bool invertH;
    bool invertV;
    bool transposed;
  };
  // The 1000 row expects no turn, although 1000 leaves 280 after two full turns, which truncation
  // to a quarter turn would make 270.
  const std::vector<SCase> cases = {{0, false, false, false},   {-360, false, false, false}, {90, true, false, true},
                                    {-270, true, false, true},  {180, true, true, false},    {-180, true, true, false},
                                    {270, false, true, true},   {-90, false, true, true},    {45, false, false, false},
                                    {360, false, false, false}, {1000, false, false, false}};
  for (const SCase& c : cases) {
    for (int flags = 0; flags < 4; ++flags) {
      const bool h = flags & 1;
      const bool v = flags & 2;
      const SImageOrientation o = ResolveRotation(h, v, c.angle);
      // On bools != is exclusive or, so a flag already set is cleared: at 90 with flags 3, h
      // becomes false, v stays true and the axes are transposed.
      EXPECT_EQ(o, (SImageOrientation{h != c.invertH, v != c.invertV, c.transposed})) << c.angle << " " << flags;
    }
  }
}

TEST(ImageOrientation, AnglesTruncateToAQuarterTurn)
{
  // Truncation is toward zero and keeps the sign: -100 gives -90, not 270, and -810 drops two full
  // turns to -90.
  const std::vector<std::pair<int, int>> cases = {{0, 0},     {89, 0},     {90, 90},     {100, 90},   {359, 270},
                                                  {360, 0},   {450, 90},   {-45, 0},     {-90, -90},  {-100, -90},
                                                  {-359, -270}, {-360, 0}, {725, 0},     {-810, -90}};
  for (const auto& [angle, expected] : cases)
    EXPECT_EQ(NormalizeQuarterTurn(angle), expected) << angle;
}

} // namespace
} // namespace qor::ir
