#pragma once

// How the image views turn and mirror a picture: a quarter-turn angle with
// the user's two mirror flags becomes the flags that are applied to the
// picture before it is drawn, and whether its axes are exchanged.

namespace qor::ir {

struct SImageOrientation
{
  bool hFlip = false;
  bool vFlip = false;
  bool transposed = false;

  friend bool operator==(const SImageOrientation&, const SImageOrientation&) = default;
};

// 0 and -360 keep both flags; 90 and -270 invert the horizontal flip and
// transpose; 180 and -180 invert both; 270 and -90 invert the vertical flip
// and transpose; any other angle keeps both flags, untransposed.
void ResolveRotation(bool hFlip, bool vFlip, int angle, bool& effectiveHFlip, bool& effectiveVFlip, bool& transposed);
SImageOrientation ResolveRotation(bool hFlip, bool vFlip, int angle);

// An angle in degrees as the image views keep it: truncated to a quarter
// turn within one full turn, (a % 360) / 90 * 90 (100 gives 90, 450 gives
// 90, -45 gives 0, -100 gives -90).
int NormalizeQuarterTurn(int angle);

} // namespace qor::ir
