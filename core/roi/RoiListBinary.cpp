// The binary ROI list form "SROI": versions 0.0-0.2 (rectangles of integer
// corners) and 1.0-1.5 (vertex lists), little-endian, no padding.
//
// Version 1 stores every coordinate one greater than in memory, except the
// left and top edges of Rect and Ellipse rectangles, which the reader tells
// by the exact equalities of their corners.

#include "core/io/IFile.h"
#include "core/roi/RoiList.h"

#include <cstring>
#include <memory>

namespace qor::reduce {

namespace {

constexpr uint32_t kNameBytes = 128;
constexpr uint32_t kVertexBytes = 16;

struct SVersion
{
  uint8_t major = 0;
  uint8_t minor = 0;

  bool AtLeast(uint8_t ma, uint8_t mi) const { return major > ma || (major == ma && minor >= mi); }
};

// Corners in the order (left, top), (right, top), (right, bottom), (left,
// bottom) with p0.x = p3.x, p0.y = p1.y, p1.x = p2.x and p2.y = p3.y.
bool IsStoredRectangle(const SRoi& roi, const std::vector<SRoiPoint>& p)
{
  return (roi.type == ERoiType::Rect || roi.type == ERoiType::Ellipse) && p.size() >= 4 && p[0].x == p[3].x &&
         p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y;
}

// Reads one record; false when the stream ends inside it. `keep` turns
// false for a record whose vertices are unusable (too many, or not finite).
bool ReadRecord(IFile& in, const SVersion& v, uint32_t defaultWidth, uint32_t defaultHeight, SRoi& roi, bool& keep)
{
  keep = true;
  std::string name;
  if (!in.ReadFixedString(name, kNameBytes))
    return false;
  roi.name = name.substr(0, strnlen(name.data(), kNameBytes));
  uint32_t namePos = 0, color = 0, type = 0;
  if (!in.ReadValue(roi.drawName) || !in.ReadValue(namePos))
    return false;
  roi.namePos = ENamePos(int32_t(namePos));

  uint32_t width = defaultWidth, height = defaultHeight;
  std::vector<SRoiPoint>& points = roi.currentPoints;
  if (v.major == 0) {
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    if (!in.ReadValue(top) || !in.ReadValue(left) || !in.ReadValue(bottom) || !in.ReadValue(right) ||
        !in.ReadValue(color) || !in.ReadValue(type) || !in.ReadValue(roi.emissivity))
      return false;
    if (v.minor >= 1 && (!in.ReadValue(roi.useDistance) || !in.ReadValue(roi.distance)))
      return false;
    points = {{double(left), double(top)},
              {double(right), double(top)},
              {double(right), double(bottom)},
              {double(left), double(bottom)}};
  } else {
    if (v.AtLeast(1, 4) && (!in.ReadValue(width) || !in.ReadValue(height)))
      return false;
    uint32_t count = 0;
    if (!in.ReadValue(count) || uint64_t(count) * kVertexBytes > uint64_t(std::max<int64_t>(in.GetRemaining(), 0)))
      return false;
    if (count > CRoiList::kMaxVertices) {
      keep = false;
      const int64_t target = in.Tell() + int64_t(count) * kVertexBytes;
      if (in.Seek(target, IFile::SeekBegin) != target)
        return false;
    } else {
      points.resize(count);
      for (SRoiPoint& p : points) {
        if (!in.ReadValue(p.x) || !in.ReadValue(p.y))
          return false;
        p.x -= 1.0;
        p.y -= 1.0;
      }
    }
    double spare = 0.0;
    uint32_t trackMode = 0;
    if (!in.ReadValue(color) || (v.AtLeast(1, 5) && !in.ReadValue(roi.paletteIndex)) || !in.ReadValue(type) ||
        !in.ReadValue(roi.useEmissivity) || !in.ReadValue(roi.emissivity) || !in.ReadValue(roi.useDistance) ||
        !in.ReadValue(roi.distance) || !in.ReadValue(spare) || !in.ReadValue(trackMode) || !in.ReadValue(roi.useMin) ||
        !in.ReadValue(roi.useMax) || !in.ReadValue(roi.minColor) || !in.ReadValue(roi.maxColor))
      return false;
    roi.trackMode = ETrackMode(int32_t(trackMode));
    if (v.minor == 0) {
      double low = 0.0, high = 0.0;
      if (!in.ReadValue(low) || !in.ReadValue(high))
        return false;
      roi.isothermMin.fill(low);
      roi.isothermMax.fill(high);
    } else {
      for (int32_t u = 0; u < kValueUnitCount; ++u) {
        if (!in.ReadValue(roi.isothermMin[std::size_t(u)]) || !in.ReadValue(roi.isothermMax[std::size_t(u)]))
          return false;
      }
    }
    if (v.minor >= 2 && (!in.ReadValue(roi.minValueScaled) || !in.ReadValue(roi.maxValueScaled)))
      return false;
  }
  roi.color = color;
  roi.type = ERoiType(int32_t(type));
  roi.imageWidth = roi.currentWidth = int32_t(width);
  roi.imageHeight = roi.currentHeight = int32_t(height);

  if (IsStoredRectangle(roi, points)) {
    points[0].x += 1.0;
    points[0].y += 1.0;
    points[1].y += 1.0;
    points[3].x += 1.0;
  }
  roi.isothermValueStale.fill(false);
  keep = keep && SanitizeLoadedVertices(points);
  roi.points = points;
  return true;
}

// Writes a stored point the way ReadRecord reads it back.
bool WritePoint(IFile& out, const SRoiPoint& p, bool keepX, bool keepY)
{
  return out.WriteValue(keepX ? p.x : p.x + 1.0) && out.WriteValue(keepY ? p.y : p.y + 1.0);
}

bool WriteRecord(IFile& out, const SRoi& roi)
{
  bool ok = out.WriteFixedString(roi.name.c_str(), kNameBytes) && out.WriteValue(roi.drawName) &&
            out.WriteValue(uint32_t(roi.namePos)) && out.WriteValue(uint32_t(roi.imageWidth)) &&
            out.WriteValue(uint32_t(roi.imageHeight)) && out.WriteValue(uint32_t(roi.points.size()));
  // The left and top edges of a rectangle are stored as they are; the
  // reader adds back the 1 it takes from them.
  const bool rectangle = IsStoredRectangle(roi, roi.points);
  for (std::size_t i = 0; ok && i < roi.points.size(); ++i) {
    const bool keepX = rectangle && (i == 0 || i == 3);
    const bool keepY = rectangle && (i == 0 || i == 1);
    ok = WritePoint(out, roi.points[i], keepX, keepY);
  }
  ok = ok && out.WriteValue(roi.color) && out.WriteValue(roi.paletteIndex) && out.WriteValue(uint32_t(roi.type)) &&
       out.WriteValue(roi.useEmissivity) && out.WriteValue(roi.emissivity) && out.WriteValue(roi.useDistance) &&
       out.WriteValue(roi.distance) && out.WriteValue(0.0) && out.WriteValue(uint32_t(roi.trackMode)) &&
       out.WriteValue(roi.useMin) && out.WriteValue(roi.useMax) && out.WriteValue(roi.minColor) &&
       out.WriteValue(roi.maxColor);
  for (int32_t u = 0; ok && u < kValueUnitCount; ++u)
    ok = out.WriteValue(roi.isothermMin[std::size_t(u)]) && out.WriteValue(roi.isothermMax[std::size_t(u)]);
  return ok && out.WriteValue(roi.minValueScaled) && out.WriteValue(roi.maxValueScaled);
}

} // namespace

bool CRoiList::ReadBinary(IFile* file)
{
  if (file == nullptr || rois.empty())
    return false;
  IFile& in = *file;
  char magic[4] = {};
  SVersion v;
  if (!in.ReadBytes(magic, 4) || std::memcmp(magic, "SROI", 4) != 0 || !in.ReadValue(v.major) || !in.ReadValue(v.minor))
    return false;
  if (v.major > 1 || (v.major == 0 && v.minor > 2) || (v.major == 1 && v.minor > 5))
    return false;

  uint32_t width = imageWidth, height = imageHeight;
  if (v.AtLeast(1, 3) && (!in.ReadValue(width) || !in.ReadValue(height)))
    return false;
  // The image ROI's colour is taken only from a file that reads to its end,
  // so that a refused file leaves the list as it was.
  uint32_t imageColor = rois[0]->color;
  int32_t imagePaletteIndex = rois[0]->paletteIndex;
  if (v.AtLeast(1, 5) && (!in.ReadValue(imageColor) || !in.ReadValue(imagePaletteIndex)))
    return false;
  uint32_t count = 0;
  if (!in.ReadValue(count) || count > kMaxReadRois)
    return false;

  // Every record first: a stream that ends inside one adds no ROI.
  std::vector<SRoiPtr> loaded;
  for (uint32_t i = 0; i < count; ++i) {
    auto roi = std::make_shared<SRoi>();
    bool keep = true;
    if (!ReadRecord(in, v, width, height, *roi, keep))
      return false;
    if (keep)
      loaded.push_back(roi);
  }
  rois[0]->color = imageColor;
  rois[0]->paletteIndex = imagePaletteIndex;
  const std::size_t initialCount = rois.size();
  for (const SRoiPtr& roi : loaded)
    AppendLoadedRoi(roi, initialCount);
  Refresh();
  return true;
}

bool CRoiList::WriteBinary(IFile* file) const
{
  if (file == nullptr || rois.empty())
    return false;
  IFile& out = *file;
  bool ok = out.WriteBytes("SROI", 4) && out.WriteValue(uint8_t(1)) && out.WriteValue(uint8_t(5)) &&
            out.WriteValue(imageWidth) && out.WriteValue(imageHeight) && out.WriteValue(rois[0]->color) &&
            out.WriteValue(rois[0]->paletteIndex) && out.WriteValue(uint32_t(rois.size() - 1));
  for (std::size_t i = 1; ok && i < rois.size(); ++i)
    ok = WriteRecord(out, *rois[i]);
  return ok;
}

} // namespace qor::reduce
