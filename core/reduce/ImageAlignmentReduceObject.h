#pragma once

#include "core/base/Geometry.h"
#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::reduce {

// How the image of a visible-light camera maps onto the image of an infrared
// camera looking at the same scene: up to two alignment entries, each
// measured at one target distance from point pairs picked in both images
// with the transform between the images at that distance; the sensor
// windows, pixel pitches (micrometres) and focal lengths (millimetres) of
// both cameras; and a cache of the transform in force.
//
// Stored forms: an 80-byte header followed by `numDistances` entries of
// 84 + 32 x `numPoints` bytes (written); the older single-entry record of
// 260 bytes whose first word is 256 (read only). Scalars follow the stream's
// byte order; rectangles and transforms (and the older record's point
// blocks) are raw little-endian. XML form: "imageAlignReduceObject".
class CImageAlignmentReduceObject : public TReduceObjectClass<CImageAlignmentReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x4400E2CF, 0xFA19, 0x47D5, 0xAC, 0xCB, 0xF0, 0x6D, 0x94, 0x17, 0x2D, 0x3F);
  static constexpr const char* ClassName = "ImageAlignment";
  static constexpr int32_t MaxPoints = 4;
  static constexpr int32_t MaxDistances = 2;
  static constexpr uint32_t HeaderSize = 80;
  // First word of the older single-entry record: the bytes that follow it.
  static constexpr uint32_t LegacySize = 256;
  static constexpr double NoDistance = -100.0;

  struct SPoint
  {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const SPoint&, const SPoint&) = default;
  };

  // One alignment entry. With 3 points only the first six transform values
  // (a 2 x 3 affine matrix in row order) mean anything; with 4 points all
  // nine (a 3 x 3 projective matrix in row order).
  struct SDistance
  {
    int32_t scale = 2;
    double distance = 0.0;
    SPoint irPoints[MaxPoints] = {};
    SPoint visPoints[MaxPoints] = {};
    double transform[9] = {};
    friend bool operator==(const SDistance&, const SDistance&) = default;
  };

  // The transform in force (a cache; see the Read and the distance setter of
  // the alignment code).
  int32_t currentScale = 2;
  // 3 (affine) or 4 (projective) once filled.
  int32_t numPoints = 0;
  // 1 or 2 once filled; only the first numDistances entries mean anything.
  int32_t numDistances = 0;
  SDistance distances[MaxDistances] = {};
  CRect irWindow;
  CRect visWindow;
  double irPixelPitch = 5.0;
  double irFocalLength = 50.0;
  double visPixelPitch = 5.0;
  double visFocalLength = 50.0;
  // Target distance in metres of the transform in force; NoDistance for none.
  double currentDistance = NoDistance;
  double currentTransform[9] = {};

  CImageAlignmentReduceObject() = default;

  // valid true, preset any, no frame, both counts 0, both entries and
  // windows back to their defaults, no current transform. Pitches, focal
  // lengths, stream and version are kept.
  void Reset() override;
  // Does not reset. Takes either layout by its first word and sets the
  // current fields from entry 0. False for a first word below 80 (other than
  // 256), counts out of range (the counts just read stay) and a record that
  // ends early.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // The header-and-entries layout; false, nothing written, unless
  // numPoints is 3 or 4 and numDistances 1 or 2; false on a short write.
  bool Write(IFile& file, uint32_t flags) const override;
  bool LoadFromXml(CXmlDocument& document) override;
  bool SaveToXml(CXmlDocument& document) const override;

  // Whether the counts describe a storable object.
  bool HasStorableCounts() const;
  // The transform values of an entry as text: six values when numPoints is
  // 3, otherwise nine, separated by single spaces.
  std::string TransformToText(int32_t entry) const;
  // Entries and points that may be looked at, whatever the counts say.
  int32_t UsableDistances() const;
  int32_t UsablePoints() const;

  // Whether the object can be used as an alignment: storable counts, the
  // used entries with scale 1 or 2, a finite distance above 0 and finite
  // points and transforms; finite pitches and focal lengths above 0; both
  // windows non-empty and at most MaxWindowSide wide and high. Records from
  // recordings and settings are hostile: an object that fails this is
  // treated as absent.
  bool IsSound() const;
  static constexpr int32_t MaxWindowSide = 65536;
  // Distances closer than this are one calibration distance: the
  // interpolation between them would divide by (nearly) zero.
  static constexpr double SameDistance = 1e-9;

  // Sets the current transform, scale and distance for an object distance
  // in metres. With one distance (or two equal ones) entry 0 is copied,
  // its own distance included, whatever the distance asked. An affine
  // transform (three points) keeps 0, 0, 1 in its last three values. With two, the
  // reference points of the visible window are mapped through both
  // entries' transforms (a 3 x 3 one with the divide by w), their positions
  // times the distance interpolated linearly in the distance and divided by
  // it, and the transform refitted from the reference points to those
  // positions (affine from three pairs, perspective from four); the scale
  // becomes the larger of the entries'. Asking again for the distance in
  // force changes nothing. False, nothing changed, for an object that is
  // not sound, a distance that is not finite and above 0 (two distances),
  // a reference point mapped to w <= 0 or a fit that is not finite.
  bool UpdateTransformForDistance(double distance);
};

} // namespace qor::reduce
