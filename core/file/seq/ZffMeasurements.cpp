#include "core/file/seq/ZffMeasurements.h"

#include "core/io/ByteRecord.h"
#include "core/io/IFile.h"
#include "core/roi/RoiList.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace qor::file {

namespace {

using reduce::ERoiType;
using reduce::EValueUnit;
using reduce::SRoiPoint;
using reduce::SRoiPtr;

// The first word of a big-endian entry, read in host order.
constexpr uint16_t kBigEndianMark = 256;

constexpr std::size_t kEntryHeaderSize = 12;
constexpr std::size_t kFirstObjectOffset = 2;
constexpr std::size_t kObjectHeaderSizeOffset = 4;

// The part of an object header that is used.
constexpr std::size_t kObjectHeaderSize = 36;
constexpr std::size_t kObjectSizeOffset = 0;
constexpr std::size_t kShapeSizeOffset = 4;
constexpr std::size_t kShapeTypeOffset = 10;
constexpr std::size_t kNumberOffset = 12;
constexpr std::size_t kFlagsOffset = 22;
constexpr std::size_t kEmissivityOffset = 24;
constexpr std::size_t kDistanceOffset = 28;
constexpr uint16_t kOwnEmissivityFlag = 1;

// The most shape data a shape reads in one piece (an isotherm).
constexpr std::size_t kShapeReadSize = 32;

enum EShapeType : uint16_t
{
  ShapeSpot = 1,     // i16 x, y
  ShapeBox = 2,      // i16 x, y, width, height
  ShapeEllipse = 3,  // i16 centre x, y, first axis end x, y, second axis end x, y
  ShapeLine = 4,     // i16 x0, y0, x1, y1
  ShapeIsotherm = 6, // u16 kind, u16, u16, u16 value kind, u32 upper, u32 lower, 16 bytes
  ShapePolyline = 9, // point list
  ShapePolygon = 10, // point list
};

// Isotherm shape data.
constexpr std::size_t kIsothermKindOffset = 0;
constexpr std::size_t kIsothermValueKindOffset = 6;
constexpr std::size_t kIsothermUpperOffset = 8;
constexpr std::size_t kIsothermLowerOffset = 12;
constexpr uint16_t kIsothermUpperOnly = 0;
constexpr uint16_t kIsothermLowerOnly = 1;
constexpr uint16_t kIsothermBoth = 2;
constexpr uint16_t kIsothermCounts = 0;
constexpr double kKelvinOffset = 273.15;
constexpr double kRankinePerKelvin = 1.8;
constexpr double kFahrenheitOffset = 459.67;

// Point-list header: u16 count, u16 offset of the points from the start of
// the shape data, u16 element-size word (always 8), u16; points of i16 x, y.
constexpr std::size_t kPointCountOffset = 0;
constexpr std::size_t kPointListOffset = 2;
constexpr std::size_t kPointWordOffset = 4;
constexpr uint16_t kPointWord = 8;
constexpr std::size_t kPointSize = 4;

constexpr uint32_t kPaletteColors = 16;

// A record of the entry's byte order, read at most `count` bytes from
// `position`; whatever it does not get reads as 0.
template <std::size_t N>
class CEntryRecord
{
public:
  CEntryRecord(IFile& entry, uint64_t position, uint64_t count, bool bigEndian) : m_bigEndian(bigEndian)
  {
    if (position < entry.GetSize() && entry.SeekTo(static_cast<int64_t>(position)) == static_cast<int64_t>(position))
      entry.Read(m_record.bytes.data(), static_cast<uint32_t>(std::min<uint64_t>(count, N)));
  }

  template <typename T>
  T Get(std::size_t offset) const
  {
    T value = m_record.template Get<T>(offset);
    if (m_bigEndian) {
      static_assert(sizeof(T) == 2 || sizeof(T) == 4);
      if constexpr (sizeof(T) == 2)
        SwapBytes2(&value);
      else
        SwapBytes4(&value);
    }
    return value;
  }
  SRoiPoint Point(std::size_t offset) const { return {double(Get<int16_t>(offset)), double(Get<int16_t>(offset + 2))}; }

private:
  TByteRecord<N> m_record;
  bool m_bigEndian;
};

using CShapeData = CEntryRecord<kShapeReadSize>;

std::string RoiName(const char* prefix, uint16_t number)
{
  return fmt::format("{}{}", prefix, number);
}

SRoiPtr MakeBox(const CShapeData& shape, uint16_t number)
{
  const SRoiPoint corner = shape.Point(0);
  const double right = corner.x + shape.Get<int16_t>(4);
  const double bottom = corner.y + shape.Get<int16_t>(6);
  return reduce::CreateRectRoi(RoiName("Bx", number), reduce::SRoiBounds(corner.x, corner.y, right, bottom));
}

// The four corners of the ellipse's rectangle, turned with its axes.
SRoiPtr MakeEllipse(const CShapeData& shape, uint16_t number)
{
  const SRoiPoint c = shape.Point(0);
  const SRoiPoint a = shape.Point(4);
  const SRoiPoint b = shape.Point(8);
  const SRoiPoint u{a.x - c.x, a.y - c.y};
  const SRoiPoint w{b.x - c.x, b.y - c.y};
  return reduce::CreateRoi(RoiName("El", number), ERoiType::Ellipse,
                           {{c.x - u.x + w.x, c.y - u.y + w.y},
                            {c.x + u.x + w.x, c.y + u.y + w.y},
                            {c.x + u.x - w.x, c.y + u.y - w.y},
                            {c.x - u.x - w.x, c.y - u.y - w.y}});
}

void SetIsothermValues(reduce::SRoi& roi, EValueUnit unit, double lower, double upper)
{
  const auto slot = static_cast<std::size_t>(unit);
  roi.isothermMin[slot] = lower;
  roi.isothermMax[slot] = upper;
  roi.isothermValueStale[slot] = false;
}

// Count bounds, or kelvin bounds with their Celsius, Rankine and Fahrenheit
// forms (each worked out in double precision and kept in single).
SRoiPtr MakeIsotherm(const CShapeData& shape, uint16_t number)
{
  const uint16_t kind = shape.Get<uint16_t>(kIsothermKindOffset);
  if (kind > kIsothermBoth)
    return nullptr;
  SRoiPtr roi = reduce::CreateRoi(RoiName("Is", number), ERoiType::Isotherm, {});
  roi->useMin = kind == kIsothermLowerOnly || kind == kIsothermBoth;
  roi->useMax = kind == kIsothermUpperOnly || kind == kIsothermBoth;
  roi->isothermValueStale.fill(true);
  const uint32_t upper = shape.Get<uint32_t>(kIsothermUpperOffset);
  const uint32_t lower = shape.Get<uint32_t>(kIsothermLowerOffset);
  if (shape.Get<uint16_t>(kIsothermValueKindOffset) == kIsothermCounts) {
    SetIsothermValues(*roi, EValueUnit::Counts, lower, upper);
    return roi;
  }
  const double low = std::bit_cast<float>(lower);
  const double high = std::bit_cast<float>(upper);
  const auto single = [](double value) { return double(static_cast<float>(value)); };
  SetIsothermValues(*roi, EValueUnit::TemperatureK, low, high);
  SetIsothermValues(*roi, EValueUnit::TemperatureC, single(low - kKelvinOffset), single(high - kKelvinOffset));
  SetIsothermValues(*roi, EValueUnit::TemperatureR, single(low * kRankinePerKelvin), single(high * kRankinePerKelvin));
  SetIsothermValues(*roi, EValueUnit::TemperatureF, single(low * kRankinePerKelvin - kFahrenheitOffset),
                    single(high * kRankinePerKelvin - kFahrenheitOffset));
  return roi;
}

// The points must lie inside the shape data and inside the entry, and all
// point lists together cannot hold more points than the entry has room for:
// objects may overlap, and would otherwise turn the same bytes into ever
// more points.
SRoiPtr MakePointList(IFile& entry, uint64_t shapePosition, uint16_t shapeSize, const CShapeData& shape, bool bigEndian,
                      ERoiType type, std::string name, uint64_t& pointBudget)
{
  if (shape.Get<uint16_t>(kPointWordOffset) != kPointWord)
    return nullptr;
  const uint16_t count = shape.Get<uint16_t>(kPointCountOffset);
  const uint16_t listOffset = shape.Get<uint16_t>(kPointListOffset);
  const uint64_t listBytes = uint64_t{count} * kPointSize;
  if (listOffset + listBytes > shapeSize || count > pointBudget)
    return nullptr;
  pointBudget -= count;
  std::vector<uint8_t> bytes(listBytes);
  const auto listPosition = static_cast<int64_t>(shapePosition + listOffset);
  if (count != 0 &&
      (entry.SeekTo(listPosition) != listPosition || !entry.ReadBytes(bytes.data(), static_cast<uint32_t>(listBytes))))
    return nullptr;
  std::vector<SRoiPoint> points(count);
  for (std::size_t i = 0; i < count; ++i) {
    int16_t xy[2];
    std::memcpy(xy, bytes.data() + i * kPointSize, sizeof xy);
    if (bigEndian) {
      SwapBytes2(&xy[0]);
      SwapBytes2(&xy[1]);
    }
    points[i] = {double(xy[0]), double(xy[1])};
  }
  return reduce::CreateRoi(name, type, std::move(points));
}

} // namespace

void ReadZffMeasurementObjects(IFile& entry, uint32_t width, uint32_t height, reduce::CRoiList& list)
{
  list.SetImageSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
  const bool bigEndian = CEntryRecord<2>(entry, 0, 2, false).Get<uint16_t>(0) == kBigEndianMark;
  const CEntryRecord<kEntryHeaderSize> header(entry, 0, kEntryHeaderSize, bigEndian);
  const uint16_t headerSize = header.Get<uint16_t>(kObjectHeaderSizeOffset);
  const uint64_t entrySize = entry.GetSize();
  uint64_t pointBudget = entrySize / kPointSize;

  // Offsets are 16-bit: a chain of sizes can lead back to an object already
  // read, which ends the walk.
  std::vector<bool> visited(std::size_t{std::numeric_limits<uint16_t>::max()} + 1);
  uint32_t made = 0;
  for (uint16_t offset = header.Get<uint16_t>(kFirstObjectOffset);
       offset != 0 && offset < entrySize && !visited[offset] && made < kMaxZffMeasurementRois;) {
    visited[offset] = true;
    const CEntryRecord<kObjectHeaderSize> object(entry, offset, headerSize, bigEndian);
    const uint16_t shapeSize = object.Get<uint16_t>(kShapeSizeOffset);
    const uint16_t number = object.Get<uint16_t>(kNumberOffset);
    const uint64_t shapePosition = uint64_t{offset} + headerSize;
    const CShapeData shape(entry, shapePosition, shapeSize, bigEndian);

    SRoiPtr roi;
    switch (object.Get<uint16_t>(kShapeTypeOffset)) {
    case ShapeSpot:
      roi = reduce::CreateCursorRoi(RoiName("Sp", number), shape.Point(0));
      break;
    case ShapeBox:
      roi = MakeBox(shape, number);
      break;
    case ShapeEllipse:
      roi = MakeEllipse(shape, number);
      break;
    case ShapeLine:
      roi = reduce::CreateLineRoi(RoiName("Li", number), shape.Point(0), shape.Point(4));
      break;
    case ShapeIsotherm:
      roi = MakeIsotherm(shape, number);
      break;
    case ShapePolyline:
      roi = MakePointList(entry, shapePosition, shapeSize, shape, bigEndian, ERoiType::MultiLine, RoiName("Pl", number),
                          pointBudget);
      break;
    case ShapePolygon:
      roi = MakePointList(entry, shapePosition, shapeSize, shape, bigEndian, ERoiType::Polygon, RoiName("Pg", number),
                          pointBudget);
      break;
    default:
      break;
    }
    if (roi != nullptr) {
      // The list starts with its whole-image ROI: the first measurement gets 0.
      roi->paletteIndex = static_cast<int32_t>((list.GetRoiCount() - 1) % kPaletteColors);
      roi->emissivity = object.Get<float>(kEmissivityOffset);
      roi->distance = object.Get<float>(kDistanceOffset);
      roi->useEmissivity = (object.Get<uint16_t>(kFlagsOffset) & kOwnEmissivityFlag) != 0;
      roi->useDistance = false;
      // Sized as the list's ROIs are, but without a pixel mask.
      roi->imageWidth = roi->currentWidth = static_cast<int32_t>(list.imageWidth);
      roi->imageHeight = roi->currentHeight = static_cast<int32_t>(list.imageHeight);
      list.rois.push_back(roi);
      ++made;
    }
    const uint16_t objectSize = object.Get<uint16_t>(kObjectSizeOffset);
    if (objectSize == 0)
      break;
    offset = static_cast<uint16_t>(offset + objectSize);
  }
}

} // namespace qor::file
