/*
 * Translates the region enums to and from text, maps recording units to value units and back, and
 * builds, reshapes and sets limits on regions. The name functions search small tables, nearly all
 * shared by both directions. New regions come from CreateRoi, while shape changes go through
 * Reshape, which also updates the mask. Isotherm limits are kept in one slot per value unit,
 * numbered by EValueUnit; each isotherm setter ends in SetIsotherm, which writes one slot and
 * marks the others stale.
 */
#include "core/roi/Roi.h"

#include "core/base/StringUtils.h"

#include <algorithm>
#include <utility>

namespace qor::reduce {

namespace {

// One row of a name table. NameOf hands the text pointer out to callers, so it must point to a
// string literal or other static storage.
template <class E>
struct SEnumText
{
  E value;
  const char* text;
};

// A type without a row here is written as "Error" and cannot be read back, so a new enumerator
// needs its row too.
constexpr SEnumText<ERoiType> kRoiTypes[] = {
    {ERoiType::Rect, "Rect"},
    {ERoiType::Ellipse, "Ellipse"},
    {ERoiType::Line, "Line"},
    {ERoiType::Cursor, "Cursor"},
    {ERoiType::MultiLine, "MultiLine"},
    {ERoiType::Polygon, "Polygon"},
    {ERoiType::Freehand, "Freehand"},
    {ERoiType::Isotherm, "Isotherm"},
    {ERoiType::MeasurementCursor, "MeasurementCursor"},
    {ERoiType::Square, "Square"},
    {ERoiType::Circle, "Circle"},
    {ERoiType::Crosshair, "Crosshair"},
    {ERoiType::Image, "Image"},
};

constexpr SEnumText<ENamePos> kNamePositions[] = {
    {ENamePos::TopLeft, "TopLeft"},   {ENamePos::Top, "Top"},
    {ENamePos::TopRight, "TopRight"}, {ENamePos::Left, "Left"},
    {ENamePos::Right, "Right"},       {ENamePos::BottomLeft, "BottomLeft"},
    {ENamePos::Bottom, "Bottom"},     {ENamePos::BottomRight, "BottomRight"},
};

constexpr SEnumText<ERoiStat> kRoiStats[] = {
    {ERoiStat::None, "None"},
    {ERoiStat::Mean, "Mean"},
    {ERoiStat::Minimum, "Minimum"},
    {ERoiStat::Maximum, "Maximum"},
    {ERoiStat::Sum, "Sum"},
    {ERoiStat::StdDev, "StdDev"},
    {ERoiStat::NumPixels, "NumPixels"},
    {ERoiStat::Area, "Area"},
    {ERoiStat::SinglePixelArea, "SinglePixelArea"},
    {ERoiStat::Length, "Length"},
    {ERoiStat::Center, "Center"},
    {ERoiStat::TopLeft, "TopLeft"},
    {ERoiStat::TopRight, "TopRight"},
    {ERoiStat::BottomLeft, "BottomLeft"},
    {ERoiStat::BottomRight, "BottomRight"},
};

constexpr SEnumText<ETrackMode> kTrackModes[] = {{ETrackMode::ByColor, "ByColor"}, {ETrackMode::ByValue, "ByValue"}};

constexpr SEnumText<EValueUnit> kValueUnits[] = {
    {EValueUnit::RGB, "RGB"},
    {EValueUnit::Counts, "Counts"},
    {EValueUnit::ObjectSignal, "ObjectSignal"},
    {EValueUnit::Radiance, "Radiance"},
    {EValueUnit::TemperatureC, "TemperatureC"},
    {EValueUnit::TemperatureK, "TemperatureK"},
    {EValueUnit::TemperatureF, "TemperatureF"},
    {EValueUnit::TemperatureR, "TemperatureR"},
};

template <class E, std::size_t N>
const char* NameOf(const SEnumText<E> (&table)[N], E value)
{
  for (const SEnumText<E>& entry : table) {
    if (entry.value == value)
      return entry.text;
  }
  // No table holds "Error", so parsing it back gives the caller's fallback: Image for a region
  // type, Counts for a value unit.
  return "Error";
}

// Compares the whole text without regard to case, so "ellipse" finds Ellipse. Text that matches no
// row gives the fallback and no sign of failure.
template <class E, std::size_t N>
E ParseName(const SEnumText<E> (&table)[N], std::string_view text, E fallback)
{
  for (const SEnumText<E>& entry : table) {
    if (EqualsNoCase(text, entry.text))
      return entry.value;
  }
  return fallback;
}

bool Offers(std::span<const EUnit> available, EUnit unit)
{
  return std::find(available.begin(), available.end(), unit) != available.end();
}

// The first candidate the recording offers.
bool Choose(std::span<const EUnit> available, std::initializer_list<EUnit> candidates, EUnit& unit)
{
  // The order of the candidates decides, not that of the recording: with red before blue among the
  // candidates, a recording listing blue, then red gives red. When none is offered, unit keeps the
  // value it came in with.
  for (EUnit candidate : candidates) {
    if (Offers(available, candidate)) {
      unit = candidate;
      return true;
    }
  }
  return false;
}

// The corners run from left/top by way of right/top and right/bottom to left/bottom. Edges are
// taken as given, with no swap when left exceeds right.
std::vector<SRoiPoint> RectCorners(const SRoiBounds& r)
{
  return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

// An ellipse is stored as the corners of its bounding box, in the order of RectCorners. Centre
// (10, 20) with radii 3 and 2 gives (7, 18), (13, 18), (13, 22), (7, 22).
std::vector<SRoiPoint> EllipseCorners(const SRoiPoint& c, double rx, double ry)
{
  return {{c.x - rx, c.y - ry}, {c.x + rx, c.y - ry}, {c.x + rx, c.y + ry}, {c.x - rx, c.y + ry}};
}

// Reshaping: the new shape is drawn on the current image.
void Reshape(SRoi& roi, ERoiType type, std::vector<SRoiPoint> vertices)
{
  roi.imageWidth = roi.currentWidth;
  roi.imageHeight = roi.currentHeight;
  roi.type = type;
  roi.currentPoints = std::move(vertices);
  // Copied from currentPoints because vertices has already been moved from. Both lists hold the
  // same coordinates, as the drawn size now equals the current size.
  roi.points = roi.currentPoints;
  // Comes last, once the type, the sizes and both point lists describe the new shape.
  roi.UpdateMask();
}

// The slot is the enumerator's own number, so the user and factory forms of a unit share one slot,
// while each temperature scale has its own.
int32_t SlotOf(EUnit unit, ETempType scale)
{
  return static_cast<int32_t>(ToValueUnit(unit, scale));
}

} // namespace

SRoi& SRoi::operator=(const SRoi& other)
{
  if (this != &other) {
    // The present mask was made for the old shape, so it goes before the other region's fields are
    // taken over, and no new one is made here. Without the self-assignment test a region would
    // lose its mask by being assigned to itself.
    ReleaseMask();
    SRoiFields::operator=(other);
  }
  return *this;
}

// The view borrows the mask's memory and must not be used after the mask is released or replaced.
// Without a mask the data is null and width, height, stride and byte size are 0.
TypedImageView SRoi::GetMaskView() const
{
  TypedImageView view;
  view.type = EElementType::UInt8;
  view.data = mask.get();
  view.width = mask ? maskWidth : 0;
  view.height = mask ? maskHeight : 0;
  view.planes = 1;
  view.stride = mask ? maskStride : 0;
  view.byteSize = view.stride * view.height;
  return view;
}

// ---------------------------------------------------------------------------

const char* GetRoiTypeName(ERoiType type)
{
  return NameOf(kRoiTypes, type);
}

ERoiType ParseRoiType(std::string_view text)
{
  return ParseName(kRoiTypes, text, ERoiType::Image);
}

const char* GetNamePosName(ENamePos pos)
{
  return NameOf(kNamePositions, pos);
}

ENamePos ParseNamePos(std::string_view text)
{
  return ParseName(kNamePositions, text, ENamePos::TopLeft);
}

const char* GetRoiStatName(ERoiStat stat)
{
  return NameOf(kRoiStats, stat);
}

ERoiStat ParseRoiStat(std::string_view text)
{
  return ParseName(kRoiStats, text, ERoiStat::None);
}

const char* GetTrackModeName(ETrackMode mode)
{
  return NameOf(kTrackModes, mode);
}

ETrackMode ParseTrackMode(std::string_view text)
{
  // Any text other than "ByColor", in whatever case, gives ByValue, so this fallback needs no
  // table.
  return EqualsNoCase(text, "ByColor") ? ETrackMode::ByColor : ETrackMode::ByValue;
}

const char* GetValueUnitName(EValueUnit unit)
{
  return NameOf(kValueUnits, unit);
}

EValueUnit ParseValueUnit(std::string_view text)
{
  return ParseName(kValueUnits, text, EValueUnit::Counts);
}

// ---------------------------------------------------------------------------

EValueUnit ToValueUnit(EUnit unit, ETempType scale)
{
  // Several units fall together here, so the result does not tell user from factory values or one
  // colour channel from another. The scale counts only for the temperatures.
  switch (unit) {
  case UnitRadianceUser:
  case UnitRadianceFactory:
    return EValueUnit::Radiance;
  case UnitTemperatureUser:
  case UnitTemperatureFactory:
    switch (scale) {
    case ETempType::Fahrenheit:
      return EValueUnit::TemperatureF;
    case ETempType::Kelvin:
      return EValueUnit::TemperatureK;
    case ETempType::Rankine:
      return EValueUnit::TemperatureR;
    // Takes ETempType::Error as well as Celsius, so a temperature always gets a temperature slot.
    default:
      return EValueUnit::TemperatureC;
    }
  case UnitObjectSignal:
    return EValueUnit::ObjectSignal;
  case UnitRedChannel:
  case UnitGreenChannel:
  case UnitBlueChannel:
  case UnitRgbAverage:
    return EValueUnit::RGB;
  // Units not named above, UnitNone among them, count as Counts.
  default:
    return EValueUnit::Counts;
  }
}

ETempType ValueUnitToTempType(EValueUnit unit)
{
  switch (unit) {
  case EValueUnit::TemperatureC:
    return ETempType::Celsius;
  case EValueUnit::TemperatureF:
    return ETempType::Fahrenheit;
  case EValueUnit::TemperatureK:
    return ETempType::Kelvin;
  case EValueUnit::TemperatureR:
    return ETempType::Rankine;
  // Error means that the value unit is no temperature.
  default:
    return ETempType::Error;
  }
}

bool FindUnitForValueUnit(EValueUnit valueUnit, EUnit& unit, ETempType& scale, std::span<const EUnit> available,
                          bool preferUser)
{
  // unit stays UnitNone unless a candidate is found. The scale is set from the value unit even
  // when the recording offers no match, so callers must go by the returned flag.
  unit = UnitNone;
  scale = ETempType::Error;
  switch (valueUnit) {
  case EValueUnit::RGB:
    scale = ETempType::Celsius;
    // The average is preferred, and a single channel serves only when the recording lacks it.
    return Choose(available, {UnitRgbAverage, UnitRedChannel, UnitGreenChannel, UnitBlueChannel}, unit);
  case EValueUnit::Counts:
    scale = ETempType::Celsius;
    return Choose(available, {UnitCounts}, unit);
  case EValueUnit::ObjectSignal:
    scale = ETempType::Celsius;
    return Choose(available, {UnitObjectSignal}, unit);
  case EValueUnit::Radiance:
    scale = ETempType::Celsius;
    // preferUser sets the order only: a recording with just the factory radiance still gives that
    // one.
    return preferUser ? Choose(available, {UnitRadianceUser, UnitRadianceFactory}, unit)
                      : Choose(available, {UnitRadianceFactory, UnitRadianceUser}, unit);
  case EValueUnit::TemperatureC:
  case EValueUnit::TemperatureK:
  case EValueUnit::TemperatureF:
  case EValueUnit::TemperatureR:
    // The requested value unit fixes the scale; the recording only decides between user and
    // factory. TemperatureF on a recording with UnitTemperatureUser gives that unit with
    // Fahrenheit.
    scale = ValueUnitToTempType(valueUnit);
    return preferUser ? Choose(available, {UnitTemperatureUser, UnitTemperatureFactory}, unit)
                      : Choose(available, {UnitTemperatureFactory, UnitTemperatureUser}, unit);
  default:
    return false;
  }
}

// ---------------------------------------------------------------------------

SRoiPtr CreateRoi(const std::string& name, ERoiType type, std::vector<SRoiPoint> vertices)
{
  // Unlike Reshape, this sets no image size and makes no mask.
  auto roi = std::make_shared<SRoi>();
  roi->name = name;
  roi->type = type;
  roi->currentPoints = std::move(vertices);
  roi->points = roi->currentPoints;
  return roi;
}

SRoiPtr CreateRectRoi(const std::string& name, const SRoiBounds& rect)
{
  return CreateRoi(name, ERoiType::Rect, RectCorners(rect));
}

SRoiPtr CreateEllipseRoi(const std::string& name, const SRoiBounds& rect)
{
  return CreateRoi(name, ERoiType::Ellipse, RectCorners(rect));
}

SRoiPtr CreateEllipseRoiAt(const std::string& name, const SRoiPoint& centre, const SRoiPoint& radii)
{
  return CreateRoi(name, ERoiType::Ellipse, EllipseCorners(centre, radii.x, radii.y));
}

SRoiPtr CreateEllipseRoiAt(const std::string& name, const SRoiPoint& centre, float radius)
{
  return CreateRoi(name, ERoiType::Ellipse, EllipseCorners(centre, radius, radius));
}

SRoiPtr CreateLineRoi(const std::string& name, const SRoiPoint& start, const SRoiPoint& end)
{
  return CreateRoi(name, ERoiType::Line, {start, end});
}

SRoiPtr CreateCursorRoi(const std::string& name, const SRoiPoint& point)
{
  return CreateRoi(name, ERoiType::Cursor, {point});
}

SRoiPtr CreateIsothermRoi(const std::string& name, EUnit unit, ETempType scale, bool useMin, double min, bool useMax,
                          double max, bool invert)
{
  // An isotherm is given by its value limits, so it has no vertices.
  SRoiPtr roi = CreateRoi(name, ERoiType::Isotherm, {});
  SetIsotherm(*roi, unit, scale, useMin, min, useMax, max, invert);
  return roi;
}

SRoiPtr CreateIsothermRoiAbove(const std::string& name, EUnit unit, ETempType scale, double min)
{
  // The 0.0 fills the maximum's slot and is switched off by useMax = false.
  return CreateIsothermRoi(name, unit, scale, true, min, false, 0.0, false);
}

SRoiPtr CreateIsothermRoiBelow(const std::string& name, EUnit unit, ETempType scale, double max)
{
  return CreateIsothermRoi(name, unit, scale, false, 0.0, true, max, false);
}

SRoiPtr CreateIsothermRoiInterval(const std::string& name, EUnit unit, ETempType scale, double min, double max)
{
  return CreateIsothermRoi(name, unit, scale, true, min, true, max, false);
}

SRoiPtr CreateIsothermRoiOutside(const std::string& name, EUnit unit, ETempType scale, double min, double max)
{
  // The limits are those of the interval form; invert alone tells the two apart.
  return CreateIsothermRoi(name, unit, scale, true, min, true, max, true);
}

// ---------------------------------------------------------------------------

void SetRectShape(SRoi& roi, const SRoiBounds& rect)
{
  Reshape(roi, ERoiType::Rect, RectCorners(rect));
}

void SetEllipseShape(SRoi& roi, const SRoiBounds& rect)
{
  Reshape(roi, ERoiType::Ellipse, RectCorners(rect));
}

void SetEllipseShape(SRoi& roi, const SRoiPoint& centre, const SRoiPoint& radii)
{
  Reshape(roi, ERoiType::Ellipse, EllipseCorners(centre, radii.x, radii.y));
}

void SetEllipseShape(SRoi& roi, const SRoiPoint& centre, float radius)
{
  Reshape(roi, ERoiType::Ellipse, EllipseCorners(centre, radius, radius));
}

void SetLineShape(SRoi& roi, const SRoiPoint& start, const SRoiPoint& end)
{
  Reshape(roi, ERoiType::Line, {start, end});
}

void SetCursorShape(SRoi& roi, const SRoiPoint& point)
{
  Reshape(roi, ERoiType::Cursor, {point});
}

void SetShapePoints(SRoi& roi, std::vector<SRoiPoint> vertices)
{
  // The type stays, so the vertices must suit it: two ends for a Line, one point for a Cursor, the
  // four box corners for an Ellipse.
  Reshape(roi, roi.type, std::move(vertices));
}

// ---------------------------------------------------------------------------

void SetIsotherm(SRoi& roi, EUnit unit, ETempType scale, bool useMin, double min, bool useMax, double max, bool invert)
{
  // Limits are stored per slot, but useMin, useMax and invert exist once and hold for every unit.
  const int32_t slot = SlotOf(unit, scale);
  MarkOtherUnitsStale(roi, slot);
  roi.useMin = useMin;
  roi.useMax = useMax;
  roi.invert = invert;
  roi.isothermMin[std::size_t(slot)] = min;
  roi.isothermMax[std::size_t(slot)] = max;
  // An earlier call in another unit may have marked this slot stale, and marking the others does
  // not clear it.
  roi.isothermValueStale[std::size_t(slot)] = false;
}

void SetIsothermAbove(SRoi& roi, EUnit unit, ETempType scale, double min)
{
  SetIsotherm(roi, unit, scale, true, min, false, 0.0, false);
}

void SetIsothermBelow(SRoi& roi, EUnit unit, ETempType scale, double max)
{
  SetIsotherm(roi, unit, scale, false, 0.0, true, max, false);
}

void SetIsothermInterval(SRoi& roi, EUnit unit, ETempType scale, double min, double max)
{
  SetIsotherm(roi, unit, scale, true, min, true, max, false);
}

void SetIsothermOutside(SRoi& roi, EUnit unit, ETempType scale, double min, double max)
{
  SetIsotherm(roi, unit, scale, true, min, true, max, true);
}

void SetIsothermMin(SRoi& roi, EUnit unit, ETempType scale, double min)
{
  // SetIsotherm writes both limits, so the maximum in this unit's slot is read first and handed
  // back. The flags are passed on too: when useMin is false, the new minimum is stored but not
  // switched on.
  const double max = roi.isothermMax[std::size_t(SlotOf(unit, scale))];
  SetIsotherm(roi, unit, scale, roi.useMin, min, roi.useMax, max, roi.invert);
}

void SetIsothermMax(SRoi& roi, EUnit unit, ETempType scale, double max)
{
  // The minimum is carried over in the same way, and a false useMax stays false.
  const double min = roi.isothermMin[std::size_t(SlotOf(unit, scale))];
  SetIsotherm(roi, unit, scale, roi.useMin, min, roi.useMax, max, roi.invert);
}

void MarkOtherUnitsStale(SRoi& roi, int32_t index)
{
  // Only the flags change; the other units' limits keep their old numbers. An index outside 0 to
  // kValueUnitCount - 1 would mark every slot.
  for (int32_t slot = 0; slot < kValueUnitCount; ++slot) {
    if (slot != index)
      roi.isothermValueStale[std::size_t(slot)] = true;
  }
}

} // namespace qor::reduce
