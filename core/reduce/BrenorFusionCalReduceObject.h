#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <memory>

namespace qor::reduce {

// Where the visible image of a fusion is laid under the infrared image for a
// given object distance.
struct SFusionPlacement
{
  float scale = 0.0f;
  int16_t offsetX = 0; // visible-image pixels
  int16_t offsetY = 0;
};

// The seven coefficients with which a Brenor camera's fusion settings are
// recomputed for the current object distance.
//
// Stored form (version 0x10000 only): the seven float32 in declaration order
// in the file's byte order, 28 bytes. No XML form. The registration list does
// not register the class, so the factory cannot create it.
class CBrenorFusionCalReduceObject : public TReduceObjectClass<CBrenorFusionCalReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x0BFC712B, 0xE876, 0x4902, 0xA5, 0x56, 0x7F, 0xD4, 0xE8, 0xCE, 0x6E, 0x11);
  static constexpr const char* ClassName = "BrenorFusionCal";
  static constexpr uint32_t CurrentVersion = 0x10000;

  float distanceOffset = 0.0f; // added to the camera's distance value
  float parallaxX = 0.0f;      // horizontal shift that scales with 1 / distance
  float parallaxY = 0.0f;      // vertical shift that scales with 1 / distance
  float offsetX = 0.0f;        // constant horizontal shift
  float offsetY = 0.0f;        // constant vertical shift
  float scaleFactor = 0.0f;    // scale at infinite distance
  float scaleDistance = 0.0f;  // distance term of the scale

  CBrenorFusionCalReduceObject();

  // A copy with every field but `version`. Made through the factory when it
  // knows the class, otherwise directly, so that a set holding a calibration
  // does not lose it when it is cloned.
  std::shared_ptr<IReduceObject> Clone() const override;
  // `valid` false and the coefficients 0.
  void Reset() override;
  // Resets first; false unless the stored version is 0x10000, and on a short read.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  bool Write(IFile& file, uint32_t flags) const override;

  // The placement for the camera's distance value, in float32 arithmetic:
  // d = cameraDistance + distanceOffset; offsets parallax / d + offset
  // truncated toward zero to 16 bits; scale d / (d + scaleDistance) x
  // scaleFactor. False, with the placement unchanged, when d or
  // d + scaleDistance is 0 or the result is not finite.
  bool ComputePlacement(float cameraDistance, SFusionPlacement& placement) const;
};

} // namespace qor::reduce
