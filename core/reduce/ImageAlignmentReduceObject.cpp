/*
 * Holds the geometry that aligns an infrared and a visible image, as one or two calibrated
 * distances with matching points and a transform each. Read and LoadFromXml fill the entries,
 * Write and SaveToXml store them, and UpdateTransformForDistance turns them into the current
 * transform for a requested distance. With two distinct distances it moves a reference pattern
 * through both transforms, blends the results and has OpenCV fit a new transform. Three points
 * mean an affine map of six values, four a perspective map of nine. Loading may take in values
 * that cannot be used, so IsSound checks them before any calculation.
 */
#include "core/reduce/ImageAlignmentReduceObject.h"

#include "core/io/IFile.h"
#include "core/markup/Xml.h"
#include "core/reduce/ReduceObjectXml.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace qor::reduce {

namespace {

constexpr const char* kElementName = "imageAlignReduceObject";
// Scale (4), distance (8) and nine transform doubles (72). Read and Write rely on this sum, so it
// must change together with the entry layout.
constexpr uint32_t kEntryFixedBytes = 84;
constexpr uint32_t kBytesPerPoint = 32; // one infrared and one visible (x, y)
// The older record after its size word: point count, 2 x 4 points,
// transform, two rectangles; the rest of its 256 bytes is not interpreted.
constexpr uint32_t kLegacyInterpretedBytes = 4 + 64 + 64 + 72 + 16 + 16;

// Moves forward over bytes that must all be present; a count that passes
// the end leaves the position where it was.
bool SkipPresent(IFile& file, uint32_t count)
{
  // The sign is tested before the cast, since a negative remainder would turn into a huge unsigned
  // number and let the skip through.
  const int64_t remaining = file.GetRemaining();
  return remaining >= 0 && count <= static_cast<uint64_t>(remaining) && file.Skip(count);
}

uint32_t EntrySize(int32_t points)
{
  // Three points give 84 + 96 = 180 bytes, four give 84 + 128 = 212.
  return kEntryFixedBytes + kBytesPerPoint * static_cast<uint32_t>(points);
}

// ---- raw little-endian blocks ----

bool ReadRawRect(IFile& file, CRect& rect)
{
  int32_t values[4];
  if (!file.ReadBytes(values, sizeof(values)))
    return false;
  rect.SetRect(values[0], values[1], values[2], values[3]);
  return true;
}

bool WriteRawRect(IFile& file, const CRect& rect)
{
  const int32_t values[4] = {rect.left, rect.top, rect.right, rect.bottom};
  return file.WriteBytes(values, sizeof(values));
}

bool ReadRawDoubles(IFile& file, double* values, uint32_t count)
{
  // Read through a buffer, so a failed read leaves the caller's values as they were.
  std::vector<double> buffer(count);
  if (!file.ReadBytes(buffer.data(), count * 8))
    return false;
  std::copy(buffer.begin(), buffer.end(), values);
  return true;
}

bool ReadRawPoints(IFile& file, CImageAlignmentReduceObject::SPoint (&points)[4])
{
  double values[8];
  if (!ReadRawDoubles(file, values, 8))
    return false;
  // The doubles lie as x, y pairs: point 2 takes values 4 and 5. The older record holds four
  // points whatever its point count says.
  for (int i = 0; i < 4; ++i)
    points[i] = {values[2 * i], values[2 * i + 1]};
  return true;
}

// ---- typed values ----

bool ReadPoint(IFile& file, CImageAlignmentReduceObject::SPoint& point)
{
  double x = 0.0;
  double y = 0.0;
  if (!file.ReadValue(x) || !file.ReadValue(y))
    return false;
  point = {x, y};
  return true;
}

bool WritePoint(IFile& file, const CImageAlignmentReduceObject::SPoint& point)
{
  return file.WriteValue(point.x) && file.WriteValue(point.y);
}

// ---- XML helpers ----

std::string Attribute(const CXmlNode& node, std::string_view name, const char* fallback)
{
  return node.GetAttributeOr(name, fallback);
}

int32_t IntAttribute(const CXmlNode& node, std::string_view name, const char* fallback)
{
  return ParseInt32(Attribute(node, name, fallback));
}

double DoubleAttribute(const CXmlNode& node, std::string_view name, const char* fallback)
{
  return ParseDouble(Attribute(node, name, fallback));
}

CXmlNode* MakeWindow(const CRect& rect)
{
  return new CXmlNode("window", {{"top", Int32ToString(rect.top)},
                                 {"left", Int32ToString(rect.left)},
                                 {"bottom", Int32ToString(rect.bottom)},
                                 {"right", Int32ToString(rect.right)}});
}

CXmlNode* MakeCameraInfo(const char* name, double pixelPitch, double focalLength, const CRect& window)
{
  auto* info =
      new CXmlNode(name, {{"pixelPitch", DoubleToString(pixelPitch)}, {"focalLength", DoubleToString(focalLength)}});
  info->AddChild(MakeWindow(window), false);
  return info;
}

// Reads "pixelPitch", "focalLength" and the "window" child; false when the
// element or its window is missing (the values taken before stay).
bool LoadCameraInfo(const CXmlNode& parent, const char* name, double& pixelPitch, double& focalLength, CRect& window)
{
  const CXmlNode* const info = parent.FindChild(name);
  if (info == nullptr)
    return false;
  pixelPitch = DoubleAttribute(*info, "pixelPitch", "0");
  focalLength = DoubleAttribute(*info, "focalLength", "0");
  const CXmlNode* const element = info->FindChild("window");
  if (element == nullptr)
    return false;
  window.top = IntAttribute(*element, "top", "0");
  window.left = IntAttribute(*element, "left", "0");
  window.bottom = IntAttribute(*element, "bottom", "0");
  window.right = IntAttribute(*element, "right", "0");
  return true;
}

// The transform text: trimmed at both ends, split at every single space
// (two spaces in a row give an empty item, which reads as 0). Six to nine
// items fill the first values; the others keep theirs.
bool LoadTransform(std::string_view text, double (&transform)[9])
{
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlanks);
  text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  const std::size_t last = text.find_last_not_of(kBlanks);
  text = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);

  std::string_view items[9];
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(' ', start);
    // Tested before storing, so a tenth item fails instead of running past the array. An empty
    // text still yields one empty item and fails the minimum of six below.
    if (count == 9)
      return false;
    items[count++] = text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
    if (space == std::string_view::npos)
      break;
    start = space + 1;
  }
  if (count < 6)
    return false;
  // Parsing waits until the item count is accepted, so a rejected text changes nothing in the
  // transform.
  for (std::size_t j = 0; j < count; ++j)
    transform[j] = ParseDouble(items[j]);
  return true;
}

bool LoadPoint(const CXmlNode& point, const char* name, CImageAlignmentReduceObject::SPoint& target)
{
  const CXmlNode* const element = point.FindChild(name);
  if (element == nullptr)
    return false;
  target.x = DoubleAttribute(*element, "x", "0");
  target.y = DoubleAttribute(*element, "y", "0");
  return true;
}

bool LoadEntry(const CXmlNode& element, CImageAlignmentReduceObject::SDistance& entry)
{
  // Values go straight into the entry, so a failure further down leaves it partly changed.
  entry.scale = IntAttribute(element, "scale", "2");
  entry.distance = DoubleAttribute(element, "distance", "0");
  const CXmlNode* const transform = element.FindChild("transform");
  if (transform == nullptr || !LoadTransform(transform->m_strText, entry.transform))
    return false;
  const CXmlNode* const points = element.FindChild("points");
  const CXmlNode* point = points != nullptr ? points->FindChild("point") : nullptr;
  if (point == nullptr)
    return false;
  for (int j = 0; point != nullptr; ++j, point = point->FindNextSibling("point")) {
    // The index test must come first: it stops a surplus point before the arrays are indexed.
    if (j >= CImageAlignmentReduceObject::MaxPoints || !LoadPoint(*point, "irPoint", entry.irPoints[j]) ||
        !LoadPoint(*point, "visPoint", entry.visPoints[j]))
      return false;
  }
  return true;
}

bool Finite(const double* values, int count)
{
  return std::all_of(values, values + count, [](double v) { return std::isfinite(v); });
}

bool FinitePoints(const CImageAlignmentReduceObject::SPoint* points, int count)
{
  return std::all_of(points, points + count, [](const CImageAlignmentReduceObject::SPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
  });
}

bool PositiveFinite(double value)
{
  return std::isfinite(value) && value > 0.0;
}

bool SaneWindow(const CRect& window)
{
  // Widened to 64 bits before subtracting, because the difference of two extreme 32-bit edges,
  // such as 2147483647 and -2147483648, does not fit in 32 bits.
  const int64_t width = int64_t{window.right} - window.left;
  const int64_t height = int64_t{window.bottom} - window.top;
  return width > 0 && height > 0 && width <= CImageAlignmentReduceObject::MaxWindowSide &&
         height <= CImageAlignmentReduceObject::MaxWindowSide;
}

// The reference pattern of a box at the origin: the quarter and half
// positions, four or three points, in single precision.
std::vector<cv::Point2f> ReferencePoints(float width, float height, int32_t points)
{
  // A 640 x 480 box gives (160, 120), (480, 120), (160, 360) and (480, 360). No three of these lie
  // on one line, which a perspective fit needs.
  if (points == 4)
    return {{width / 4, height / 4},
            {3 * width / 4, height / 4},
            {width / 4, 3 * height / 4},
            {3 * width / 4, 3 * height / 4}};
  // The same box gives (320, 120), (160, 360) and (480, 360), a real triangle, as an affine fit
  // needs.
  return {{width / 2, height / 4}, {width / 4, 3 * height / 4}, {3 * width / 4, 3 * height / 4}};
}

// One point through a transform: the 2 x 3 affine map, or the 3 x 3 one
// divided by its third component. False when that component is not above 0
// (the point lies on or behind the horizon of the homography).
bool MapPoint(const double (&m)[9], bool perspective, cv::Point2f p, double& x, double& y)
{
  const double px = p.x;
  const double py = p.y;
  x = m[0] * px + m[1] * py + m[2];
  y = m[3] * px + m[4] * py + m[5];
  if (!perspective)
    return true;
  const double w = m[6] * px + m[7] * py + m[8];
  // Written as a negated comparison so that NaN fails too.
  if (!(w > 0.0))
    return false;
  x /= w;
  y /= w;
  return true;
}

} // namespace

bool CImageAlignmentReduceObject::IsSound() const
{
  // This has to come first: the loop below uses the counts to index the fixed arrays.
  if (!HasStorableCounts())
    return false;
  for (int32_t i = 0; i < numDistances; ++i) {
    const SDistance& entry = distances[i];
    // With three points the last three transform values are left unchecked, because an affine map
    // does not use them.
    if ((entry.scale != 1 && entry.scale != 2) || !PositiveFinite(entry.distance) ||
        !FinitePoints(entry.irPoints, numPoints) || !FinitePoints(entry.visPoints, numPoints) ||
        !Finite(entry.transform, numPoints == 4 ? 9 : 6))
      return false;
  }
  return PositiveFinite(irPixelPitch) && PositiveFinite(irFocalLength) && PositiveFinite(visPixelPitch) &&
         PositiveFinite(visFocalLength) && SaneWindow(irWindow) && SaneWindow(visWindow);
}

bool CImageAlignmentReduceObject::UpdateTransformForDistance(double distance)
{
  // Past this point the counts, distances, windows and used transform values can be relied on
  // without further tests.
  if (!IsSound())
    return false;
  const SDistance& first = distances[0];
  // With a single entry, or two closer than SameDistance, there is nothing to blend: the first
  // entry is used whatever distance was asked for, even one that would be rejected below. This
  // also keeps such close pairs away from the division by d1 - d0.
  if (numDistances != 2 || std::fabs(distances[1].distance - first.distance) < SameDistance) {
    std::copy(std::begin(first.transform), std::end(first.transform), currentTransform);
    if (numPoints != 4) {
      // Only six values of an affine entry are its own (and were checked).
      currentTransform[6] = 0.0;
      currentTransform[7] = 0.0;
      currentTransform[8] = 1.0;
    }
    currentScale = first.scale;
    currentDistance = first.distance;
    return true;
  }
  if (!PositiveFinite(distance))
    return false;
  // An equal distance is taken as already fitted. currentDistance therefore has to be set together
  // with currentTransform, and exact comparison is enough because the requested value itself is
  // stored.
  if (distance == currentDistance)
    return true;

  const SDistance& second = distances[1];
  const bool perspective = numPoints == 4;
  const std::vector<cv::Point2f> reference =
      ReferencePoints(static_cast<float>(visWindow.Width()), static_cast<float>(visWindow.Height()), numPoints);
  const double d0 = first.distance;
  const double d1 = second.distance;
  // Position between the entries: 0 at the first, 1 at the second. It is not clamped, so a
  // distance outside the pair extrapolates. With d0 = 1, d1 = 3 and distance 2, t is 0.5 and depth
  // is 2.
  const double t = (distance - d0) / (d1 - d0);
  const double depth = d0 + (d1 - d0) * t;
  std::vector<cv::Point2f> target;
  for (const cv::Point2f& p : reference) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!MapPoint(first.transform, perspective, p, x0, y0) || !MapPoint(second.transform, perspective, p, x1, y1))
      return false;
    // Each position is weighted by its distance and divided by the blended one, which makes the
    // result linear in 1 / distance. Continuing the example, x0 = 100 and x1 = 120 give (100 * 1 *
    // 0.5 + 120 * 3 * 0.5) / 2 = 115, not the plain mean of 110. The two weights, here 0.25 and
    // 0.75, add up to 1.
    const double x = (x0 * d0 * (1 - t) + x1 * d1 * t) / depth;
    const double y = (y0 * d0 * (1 - t) + y1 * d1 * t) / depth;
    // The fit takes single-precision points: a position beyond their
    // range has no such point (and converting it would be undefined).
    constexpr double kLimit = std::numeric_limits<float>::max();
    // The negated form rejects NaN as well as values that are too large.
    if (!(std::fabs(x) <= kLimit) || !(std::fabs(y) <= kLimit))
      return false;
    target.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }

  // The fit goes into a local block, so every failure below leaves the current transform, scale
  // and distance as they were and still matching each other.
  double fitted[9];
  std::copy(std::begin(currentTransform), std::end(currentTransform), fitted);
  try {
    // Finds the map that takes the reference pattern to the blended positions: four pairs settle a
    // homography, three an affine map.
    const cv::Mat fit = perspective ? cv::getPerspectiveTransform(reference, target, cv::DECOMP_LU)
                                    : cv::getAffineTransform(reference, target);
    const int count = perspective ? 9 : 6;
    // The copy below reads the matrix as one run of doubles, so its type, size and continuity have
    // to be confirmed first.
    if (fit.type() != CV_64F || static_cast<int>(fit.total()) != count || !fit.isContinuous())
      return false;
    std::copy(fit.ptr<double>(), fit.ptr<double>() + count, fitted);
    if (!Finite(fitted, count))
      return false;
  } catch (const cv::Exception&) {
    // An OpenCV error is reported like any other failed fit and does not reach the caller as an
    // exception.
    return false;
  }
  if (!perspective) {
    // An affine transform in a nine-value block: the last row of a 3 x 3
    // matrix, so that the block never holds values of an older transform.
    fitted[6] = 0.0;
    fitted[7] = 0.0;
    fitted[8] = 1.0;
  }
  std::copy(std::begin(fitted), std::end(fitted), currentTransform);
  // Entries with scales 1 and 2 give 2.
  currentScale = std::max(first.scale, second.scale);
  currentDistance = distance;
  return true;
}

void CImageAlignmentReduceObject::Reset()
{
  valid = true;
  preset = AnyPreset;
  frame = NoFrame;
  // With both counts at 0 the object is marked valid yet cannot be written or used for a
  // transform: HasStorableCounts refuses it until loading or the owner sets usable counts.
  numPoints = 0;
  numDistances = 0;
  for (SDistance& entry : distances)
    entry = SDistance{};
  irWindow = CRect{};
  visWindow = CRect{};
  std::fill(std::begin(currentTransform), std::end(currentTransform), 0.0);
  currentDistance = NoDistance;
  currentScale = 2;
}

bool CImageAlignmentReduceObject::HasStorableCounts() const
{
  return (numPoints == 3 || numPoints == 4) && (numDistances == 1 || numDistances == 2);
}

int32_t CImageAlignmentReduceObject::UsableDistances() const
{
  // For callers that have not checked the counts: 5 becomes the maximum and -1 becomes 0, so a
  // loop over the result stays inside the array.
  return std::clamp(numDistances, 0, MaxDistances);
}

int32_t CImageAlignmentReduceObject::UsablePoints() const
{
  return std::clamp(numPoints, 0, MaxPoints);
}

bool CImageAlignmentReduceObject::Read(IFile& file, uint32_t /*storedVersion*/, uint32_t /*flags*/)
{
  uint32_t leading = 0;
  if (!file.ReadValue(leading))
    return false;

  // The first word selects the layout, not the stored version: LegacySize marks the older record,
  // and any other value is the header length of the newer one. The older point count is taken as
  // stored; IsSound and Write refuse anything but 3 or 4.
  if (leading == LegacySize) {
    SDistance& entry = distances[0];
    if (!file.ReadValue(numPoints) || !ReadRawPoints(file, entry.irPoints) || !ReadRawPoints(file, entry.visPoints) ||
        !ReadRawDoubles(file, entry.transform, 9) || !ReadRawRect(file, irWindow) || !ReadRawRect(file, visWindow))
      return false;
    // The older record carries one alignment and no distance. It becomes a single entry at 1.0,
    // since IsSound demands a distance above 0.
    numDistances = 1;
    entry.distance = 1.0;
    if (!SkipPresent(file, LegacySize - kLegacyInterpretedBytes))
      return false;
  } else {
    uint32_t entrySize = 0;
    // A header longer than HeaderSize is accepted and its extra bytes are skipped after the known
    // fields; a shorter one is refused, which also keeps leading - HeaderSize from wrapping round.
    if (leading < HeaderSize || !file.ReadValue(entrySize))
      return false;
    if (!file.ReadValue(numPoints) || !file.ReadValue(numDistances) || !ReadRawRect(file, irWindow) ||
        !file.ReadValue(irPixelPitch) || !file.ReadValue(irFocalLength) || !ReadRawRect(file, visWindow) ||
        !file.ReadValue(visPixelPitch) || !file.ReadValue(visFocalLength) || !SkipPresent(file, leading - HeaderSize))
      return false;
    // Must stand before the entry loop, because both counts come from the file and index fixed
    // arrays.
    if (!HasStorableCounts())
      return false;
    const uint32_t needed = EntrySize(numPoints);
    // An entry size too small for the points leaves the entries unread.
    if (entrySize >= needed) {
      // All infrared points of an entry come before its visible ones. Surplus bytes are skipped
      // per entry: with four points and an entry size of 220, the last 8 are passed over.
      for (int32_t i = 0; i < numDistances; ++i) {
        SDistance& entry = distances[i];
        if (!file.ReadValue(entry.scale) || !file.ReadValue(entry.distance))
          return false;
        for (int32_t j = 0; j < numPoints; ++j)
          if (!ReadPoint(file, entry.irPoints[j]))
            return false;
        for (int32_t j = 0; j < numPoints; ++j)
          if (!ReadPoint(file, entry.visPoints[j]))
            return false;
        if (!ReadRawDoubles(file, entry.transform, 9) || !SkipPresent(file, entrySize - needed))
          return false;
      }
    }
  }

  // Either layout starts with the first entry as the current one. A failed read returns earlier
  // and leaves the current values alone.
  currentScale = distances[0].scale;
  currentDistance = distances[0].distance;
  std::copy(std::begin(distances[0].transform), std::end(distances[0].transform), currentTransform);
  return true;
}

bool CImageAlignmentReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  // Checked before the first byte goes out, so a refused object leaves nothing in the file. What
  // follows is the newer layout, even for an object read from the older record.
  if (!HasStorableCounts())
    return false;
  if (!file.WriteValue(HeaderSize) || !file.WriteValue(EntrySize(numPoints)) || !file.WriteValue(numPoints) ||
      !file.WriteValue(numDistances) || !WriteRawRect(file, irWindow) || !file.WriteValue(irPixelPitch) ||
      !file.WriteValue(irFocalLength) || !WriteRawRect(file, visWindow) || !file.WriteValue(visPixelPitch) ||
      !file.WriteValue(visFocalLength))
    return false;
  for (int32_t i = 0; i < numDistances; ++i) {
    const SDistance& entry = distances[i];
    if (!file.WriteValue(entry.scale) || !file.WriteValue(entry.distance))
      return false;
    for (int32_t j = 0; j < numPoints; ++j)
      if (!WritePoint(file, entry.irPoints[j]))
        return false;
    for (int32_t j = 0; j < numPoints; ++j)
      if (!WritePoint(file, entry.visPoints[j]))
        return false;
    // All nine values are written for three points too, as EntrySize counts 72 bytes for the
    // transform in both cases.
    if (!file.WriteBytes(entry.transform, sizeof(entry.transform)))
      return false;
  }
  return true;
}

std::string CImageAlignmentReduceObject::TransformToText(int32_t entry) const
{
  // An entry index out of range is moved to the nearest entry, so the reference stays inside the
  // array.
  const double(&transform)[9] = distances[std::clamp(entry, 0, MaxDistances - 1)].transform;
  // Six or nine values parted by single spaces, which is the form LoadTransform splits and
  // accepts.
  const int count = numPoints == 3 ? 6 : 9;
  std::string text;
  for (int j = 0; j < count; ++j) {
    if (j > 0)
      text += ' ';
    text += DoubleToString(transform[j]);
  }
  return text;
}

bool CImageAlignmentReduceObject::SaveToXml(CXmlDocument& document) const
{
  auto* element = new CXmlNode(
      kElementName, {{"numDistances", Int32ToString(numDistances)}, {"numPoints", Int32ToString(numPoints)}});
  element->AddChild(MakeCameraInfo("irInfo", irPixelPitch, irFocalLength, irWindow), false);
  element->AddChild(MakeCameraInfo("visInfo", visPixelPitch, visFocalLength, visWindow), false);
  auto* list = new CXmlNode("distances");
  // Counts out of range (from the older record or from XML) never lead
  // beyond the two entries and four point pairs.
  for (int32_t i = 0; i < UsableDistances(); ++i) {
    const SDistance& entry = distances[i];
    auto* points = new CXmlNode("points");
    for (int32_t j = 0; j < UsablePoints(); ++j) {
      auto* ir = new CXmlNode("irPoint",
                              {{"x", DoubleToString(entry.irPoints[j].x)}, {"y", DoubleToString(entry.irPoints[j].y)}});
      auto* vis = new CXmlNode(
          "visPoint", {{"x", DoubleToString(entry.visPoints[j].x)}, {"y", DoubleToString(entry.visPoints[j].y)}});
      // The two points with the same index share one element, so the pairing does not depend on
      // separate lists staying in step.
      points->AddChild(new CXmlNode("point", {ir, vis}), false);
    }
    auto* item =
        new CXmlNode("distance", {{"scale", Int32ToString(entry.scale)}, {"distance", DoubleToString(entry.distance)}});
    item->AddChild(points, false);
    item->AddChild(new CXmlNode("transform", TransformToText(i)), false);
    list->AddChild(item, false);
  }
  element->AddChild(list, false);
  return AppendReduceObjectEnvelope(document, *this, element);
}

bool CImageAlignmentReduceObject::LoadFromXml(CXmlDocument& document)
{
  CXmlNode* const envelope = document.GetCurrentNode();
  if (envelope == nullptr)
    return false;
  // The loading sits in a lambda so that each early return still passes the line that puts the
  // cursor back on the envelope.
  const auto load = [this, envelope]() {
    const CXmlNode* const element = envelope->FindChild(kElementName);
    if (element == nullptr || !element->m_attributes.Has("numPoints"))
      return false;
    numDistances = IntAttribute(*element, "numDistances", "1");
    numPoints = IntAttribute(*element, "numPoints", "3");
    if (!LoadCameraInfo(*element, "irInfo", irPixelPitch, irFocalLength, irWindow) ||
        !LoadCameraInfo(*element, "visInfo", visPixelPitch, visFocalLength, visWindow))
      return false;
    const CXmlNode* const list = element->FindChild("distances");
    const CXmlNode* item = list != nullptr ? list->FindChild("distance") : nullptr;
    if (item == nullptr)
      return false;
    // A distance element beyond the maximum fails the load before the array is indexed. Entries
    // loaded before a failure keep their new values.
    for (int32_t i = 0; item != nullptr; ++i, item = item->FindNextSibling("distance"))
      if (i >= MaxDistances || !LoadEntry(*item, distances[i]))
        return false;
    return true;
  };
  const bool loaded = load();
  document.SetCurrentNode(envelope);
  return loaded;
}

} // namespace qor::reduce
