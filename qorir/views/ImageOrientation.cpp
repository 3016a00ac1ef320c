/*
 * Turns an angle and two mirror flags into the flags applied before drawing. ResolveRotation
 * matches exact quarter turns between -270 and 270, so callers normalise other angles with
 * NormalizeQuarterTurn first.
 */
#include "qorir/views/ImageOrientation.h"

namespace qor::ir {

void ResolveRotation(bool hFlip, bool vFlip, int angle, bool& effectiveHFlip, bool& effectiveVFlip, bool& transposed)
{
  effectiveHFlip = hFlip;
  effectiveVFlip = vFlip;
  transposed = false;
  switch (angle) {
  case 90:
  case -270:
    effectiveHFlip = !hFlip;
    transposed = true;
    break;
  case 180:
  case -180:
    effectiveHFlip = !hFlip;
    effectiveVFlip = !vFlip;
    break;
  case 270:
  case -90:
    effectiveVFlip = !vFlip;
    transposed = true;
    break;
  default:
    break;
  }
}

SImageOrientation ResolveRotation(bool hFlip, bool vFlip, int angle)
{
  SImageOrientation orientation;
  ResolveRotation(hFlip, vFlip, angle, orientation.hFlip, orientation.vFlip, orientation.transposed);
  return orientation;
}

int NormalizeQuarterTurn(int angle)
{
  // Division and remainder both truncate toward zero, so the sign stays: -450 gives -90.
  return (angle % 360) / 90 * 90;
}

} // namespace qor::ir
