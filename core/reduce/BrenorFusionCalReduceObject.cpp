/*
 * Holds seven fusion coefficients, reads and writes them in one fixed order, and turns them into a
 * placement for a given camera distance. ComputePlacement only reads the coefficients, so it can
 * be called repeatedly as the distance changes.
 */
#include "core/reduce/BrenorFusionCalReduceObject.h"

#include "core/io/IFile.h"
#include "core/pixels/FloatToInt.h"

#include <cmath>

namespace qor::reduce {

CBrenorFusionCalReduceObject::CBrenorFusionCalReduceObject()
{
  version = CurrentVersion;
}

std::shared_ptr<IReduceObject> CBrenorFusionCalReduceObject::Clone() const
{
  std::shared_ptr<CBrenorFusionCalReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  if (!copy)
    copy = std::make_shared<CBrenorFusionCalReduceObject>();
  // The assignment below also overwrites the version, so the constructed one is saved first and
  // put back afterwards.
  const uint32_t ownVersion = copy->version;
  *copy = *this;
  copy->version = ownVersion;
  return copy;
}

void CBrenorFusionCalReduceObject::Reset()
{
  valid = false;
  distanceOffset = 0.0f;
  parallaxX = 0.0f;
  parallaxY = 0.0f;
  offsetX = 0.0f;
  offsetY = 0.0f;
  scaleFactor = 0.0f;
  scaleDistance = 0.0f;
}

bool CBrenorFusionCalReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  Reset();
  if (storedVersion != CurrentVersion)
    return false;
  return file.ReadValue(distanceOffset) && file.ReadValue(parallaxX) && file.ReadValue(parallaxY) &&
         file.ReadValue(offsetX) && file.ReadValue(offsetY) && file.ReadValue(scaleFactor) &&
         file.ReadValue(scaleDistance);
}

bool CBrenorFusionCalReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return file.WriteValue(distanceOffset) && file.WriteValue(parallaxX) && file.WriteValue(parallaxY) &&
         file.WriteValue(offsetX) && file.WriteValue(offsetY) && file.WriteValue(scaleFactor) &&
         file.WriteValue(scaleDistance);
}

bool CBrenorFusionCalReduceObject::ComputePlacement(float cameraDistance, SFusionPlacement& placement) const
{
  // With cameraDistance 1.5 and distanceOffset 0.5, d is 2. Then parallaxX 25 and offsetX -20 give
  // 12.5 - 20 = -7.5, stored as -7; scaleDistance 2 and scaleFactor 1 give a scale of 2 / 4 = 0.5.
  const float d = cameraDistance + distanceOffset;
  const float scaleDenominator = d + scaleDistance;
  if (d == 0.0f || scaleDenominator == 0.0f)
    return false;
  const float x = parallaxX / d + offsetX;
  const float y = parallaxY / d + offsetY;
  const float scale = d / scaleDenominator * scaleFactor;
  // Tiny divisors or bad coefficients can still overflow or yield NaN, so the results are checked
  // before the first write to the placement.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(scale))
    return false;
  placement.scale = scale;
  // Truncation toward zero, keeping the low 16 bits as the conversion to a
  // 16-bit integer through a 32-bit one does.
  placement.offsetX = static_cast<int16_t>(TruncI32(x));
  placement.offsetY = static_cast<int16_t>(TruncI32(y));
  return true;
}

} // namespace qor::reduce
