// Hostile alignment files through the import's reader.
//
// The first byte is the number of points in force before the import (3 or
// 4 by its low bit); the rest is the file's content.
//
// Properties: whatever is taken is usable (3 or 4 points, 1 or 2
// distances, finite positive optics and distances, at most two entries of
// at most the number of points in force, finite points within the sane
// range); and what was taken, written as a file again and read back,
// reads the same.

#include "fuzz/FuzzCheck.h"
#include "qorir/alignment/AlignmentFile.h"

#include <cmath>
#include <cstdint>

using qor::fuzz::Check;
using namespace qor::ir;

namespace {

bool PositiveFinite(const std::optional<double>& v)
{
  return !v || (std::isfinite(*v) && *v > 0.0);
}

void CheckUsable(const SAlignmentFileRead& read, int pointsInForce)
{
  Check(!read.numPoints || *read.numPoints == 3 || *read.numPoints == 4);
  Check(!read.numDistances || *read.numDistances == 1 || *read.numDistances == 2);
  Check(PositiveFinite(read.irFocalLength) && PositiveFinite(read.irPixelPitch));
  Check(PositiveFinite(read.visFocalLength) && PositiveFinite(read.visPixelPitch));
  Check(read.entries.size() <= 2);
  const int maxPoints = read.numPoints.value_or(pointsInForce);
  for (const SAlignmentFileEntryRead& e : read.entries) {
    Check(PositiveFinite(e.distance));
    for (const QList<QPointF>* list : {&e.irPoints, &e.visPoints}) {
      Check(list->size() <= maxPoints);
      for (const QPointF& p : *list)
        Check(std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) <= kAlignmentFileMaxCoordinate &&
              std::abs(p.y()) <= kAlignmentFileMaxCoordinate);
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0 || size > size_t(kAlignmentFileMaxBytes))
    return 0;
  const int pointsInForce = (data[0] & 1) != 0 ? 4 : 3;
  const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
  const SAlignmentFileRead read = ParseAlignmentFile(bytes, pointsInForce);
  CheckUsable(read, pointsInForce);

  // Written again with what was taken (the rest as the defaults), the file
  // reads the same.
  SAlignmentFileData again;
  again.numPoints = read.numPoints.value_or(pointsInForce);
  again.numDistances = read.numDistances.value_or(1);
  again.irFocalLength = read.irFocalLength.value_or(50.0);
  again.irPixelPitch = read.irPixelPitch.value_or(5.0);
  again.visFocalLength = read.visFocalLength.value_or(50.0);
  again.visPixelPitch = read.visPixelPitch.value_or(5.0);
  for (const SAlignmentFileEntryRead& e : read.entries) {
    SAlignmentFileEntry entry;
    entry.distance = e.distance.value_or(1.0);
    entry.irPoints = e.irPoints;
    entry.visPoints = e.visPoints;
    again.entries.append(entry);
  }
  const SAlignmentFileRead reread = ParseAlignmentFile(AlignmentFileBytes(again), pointsInForce);
  CheckUsable(reread, pointsInForce);
  Check(reread.numPoints == again.numPoints && reread.numDistances == again.numDistances);
  Check(reread.irPixelPitch == again.irPixelPitch && reread.visFocalLength == again.visFocalLength);
  Check(reread.entries.size() == again.entries.size());
  for (qsizetype i = 0; i < reread.entries.size(); ++i) {
    Check(reread.entries[i].irPoints == again.entries[i].irPoints);
    Check(reread.entries[i].visPoints == again.entries[i].visPoints);
    Check(reread.entries[i].distance == again.entries[i].distance);
  }
  return 0;
}
