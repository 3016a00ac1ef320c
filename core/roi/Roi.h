#pragma once

// One region of interest: its shape (a type and vertices), how it is drawn,
// its own object parameters, its isotherm settings, its pixel mask on the
// current image, the list of its pixels with their values, and its latest
// statistics. A record is always held through SRoiPtr; the ROI list owns the
// pointers of a document and shares them with the views and the worker.
//
// Coordinates are doubles in image pixels, x to the right, y downwards;
// pixel (c, r) covers [c, c + 1) x [r, r + 1). A ROI keeps its vertices
// twice: `points` on the image it was drawn on (imageWidth x imageHeight, the
// stored form) and `currentPoints` on the image shown now (currentWidth x
// currentHeight), from which masks and geometry are made.

#include "core/base/Geometry.h"
#include "core/convert/Unit.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TempConvert.h"
#include "core/roi/Stats.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::reduce {

// A vertex.
struct SRoiPoint
{
  double x = 0.0;
  double y = 0.0;

  friend bool operator==(const SRoiPoint&, const SRoiPoint&) = default;
};

// A rectangle of doubles: the minimum y, minimum x, maximum y and maximum x.
// The constructor takes them as left, top, right, bottom.
struct SRoiBounds
{
  double top = 0.0;
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;

  SRoiBounds() = default;
  SRoiBounds(double leftValue, double topValue, double rightValue, double bottomValue)
      : top(topValue), left(leftValue), bottom(bottomValue), right(rightValue)
  {
  }

  friend bool operator==(const SRoiBounds&, const SRoiBounds&) = default;
};

// Shapes. Line and MultiLine are open; every other shape encloses an area.
// A type read from a file keeps any code, also one outside this list.
enum class ERoiType : int32_t
{
  Rect = 0,              // 4 corners (left, top), (right, top), (right, bottom), (left, bottom)
  Ellipse = 1,           // 4 corners of the (possibly rotated) bounding rectangle
  Line = 2,              // start, end
  Cursor = 3,            // one point
  MultiLine = 4,         // an open polyline
  Polygon = 5,           // 3 or more, closed
  Freehand = 6,          // many, closed
  Isotherm = 7,          // no vertices: a value threshold
  MeasurementCursor = 8, // one point, 3 x 3 pixels
  Square = 9,            // like Rect
  Circle = 10,           // like Ellipse
  Crosshair = 11,        // one point
  Image = 100,           // the whole image
};

enum class ENamePos : int32_t
{
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Right = 4,
  BottomLeft = 5,
  Bottom = 6,
  BottomRight = 7,
};

// The statistic drawn beside a ROI.
enum class ERoiStat : int32_t
{
  None = 0,
  Mean = 1,
  Minimum = 2,
  Maximum = 3,
  Sum = 4,
  StdDev = 5,
  NumPixels = 6,
  Area = 7,
  SinglePixelArea = 8,
  Length = 9,
  Center = 10,
  TopLeft = 11,
  TopRight = 12,
  BottomLeft = 13,
  BottomRight = 14,
};

// How isotherm bounds are compared: with the palette indices of the rendered
// image or with the pixel values.
enum class ETrackMode : int32_t
{
  ByColor = 0,
  ByValue = 1,
};

// The index of every per-unit table (isotherm bounds here).
enum class EValueUnit : int32_t
{
  RGB = 0,
  Counts = 1,
  ObjectSignal = 2,
  Radiance = 3,
  TemperatureC = 4,
  TemperatureK = 5,
  TemperatureF = 6,
  TemperatureR = 7,
};

inline constexpr int32_t kValueUnitCount = 8;

// Every field but the mask buffer and its size: what a copy of a ROI takes.
struct SRoiFields
{
  std::string name = "ROI";
  bool drawName = true;
  bool drawMinMaxMarkers = true;
  ENamePos namePos = ENamePos::TopLeft;
  uint32_t color = 255;      // red in the low byte, then green, then blue
  int32_t paletteIndex = -1; // entry of the palette's "roi" colours; -1 none
  ERoiType type = ERoiType::Rect;
  bool useEmissivity = false;
  double emissivity = 1.0;
  bool useDistance = false;
  double distance = 1.0;
  int32_t currentWidth = 0;
  int32_t currentHeight = 0;
  std::vector<SRoiPoint> currentPoints;
  // Pixel rectangle holding every set mask pixel, clamped to the image;
  // right and bottom exclusive (a line pixel may lie on them).
  CRect maskBounds;
  ETrackMode trackMode = ETrackMode::ByValue;
  // Palette-index bounds of a ByColor isotherm.
  uint8_t minColor = 0;
  uint8_t maxColor = 255;
  std::array<double, kValueUnitCount> isothermMin{};
  std::array<double, kValueUnitCount> isothermMax{};
  // The bounds as fractions of the image ROI's raw value range.
  double minValueScaled = 0.1;
  double maxValueScaled = 0.9;
  bool useMin = true;
  bool useMax = true;
  std::array<bool, kValueUnitCount> isothermValueStale{true, true, true, true, true, true, true, true};
  bool invert = false;
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  std::vector<SRoiPoint> points;
  bool hasOwnPixelValues = false;
  // Linear indices (r x width + c) of the ROI's pixels, ascending, with one
  // value and one flag byte each.
  std::vector<uint32_t> pixelIndices;
  std::vector<float> pixelValues;
  std::vector<uint8_t> pixelFlags;
  // Mean and flag bytes of the four centre samples.
  double pixelCenterValue = 0.0;
  uint8_t pixelCenterFlag = 0;
  double pixelCenterX = 0.0;
  double pixelCenterY = 0.0;
  CStats stats;
  ERoiStat onImageStat = ERoiStat::None;
  bool statsValid = false;
};

struct SRoi;
using SRoiPtr = std::shared_ptr<SRoi>;

// A copy of a ROI's mask within the box of its set pixels, taken whenever
// the mask is rasterised. Never changed once made: another thread (the
// image view's hit test) reads it while the owner rebuilds the mask itself.
struct SRoiMaskSnapshot
{
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes; // width x height, row by row; non-zero inside

  // Whether pixel (x, y) of the image is inside.
  bool At(int64_t x, int64_t y) const;
  // Whether any pixel of [x0, x1) x [y0, y1) is inside.
  bool AnyIn(int64_t x0, int64_t y0, int64_t x1, int64_t y1) const;
};

// The latest snapshot of a ROI's mask, swapped under a lock of its own so
// that any thread may take it. A copy of a ROI carries none (as it carries
// no mask); a move takes it along with the mask.
class CPublishedRoiMask
{
public:
  CPublishedRoiMask() = default;
  CPublishedRoiMask(const CPublishedRoiMask&) {}
  CPublishedRoiMask& operator=(const CPublishedRoiMask&) { return *this; }
  CPublishedRoiMask(CPublishedRoiMask&& other) noexcept : m_mask(other.Take()) {}
  CPublishedRoiMask& operator=(CPublishedRoiMask&& other) noexcept
  {
    if (this != &other)
      Set(other.Take());
    return *this;
  }

  std::shared_ptr<const SRoiMaskSnapshot> Get() const;
  void Set(std::shared_ptr<const SRoiMaskSnapshot> mask);

private:
  std::shared_ptr<const SRoiMaskSnapshot> Take();

  mutable std::mutex m_lock;
  std::shared_ptr<const SRoiMaskSnapshot> m_mask;
};

// The ROI record. A copy carries no mask (it keeps maskBounds): it must be
// sized and rasterised again before its mask is used.
struct SRoi : SRoiFields
{
  // One byte per pixel of the current image, 1 inside, 0 outside; rows of
  // maskStride bytes (maskWidth rounded up to a multiple of 4). An Image ROI
  // never has one.
  std::unique_ptr<uint8_t[]> mask;
  uint32_t maskWidth = 0;
  uint32_t maskHeight = 0;
  uint32_t maskStride = 0;
  // The snapshot of the mask other threads read (null without set pixels).
  CPublishedRoiMask publishedMask;

  SRoi() = default;
  SRoi(const SRoi& other) : SRoiFields(other) {}
  SRoi& operator=(const SRoi& other);
  SRoi(SRoi&&) noexcept = default;
  SRoi& operator=(SRoi&&) noexcept = default;
  ~SRoi() = default;

  bool HasMask() const { return mask != nullptr; }
  // The mask as a one-plane uint8 image (data null without a mask).
  TypedImageView GetMaskView() const;

  // --- Masks (RoiMask.cpp) ---

  // Image ROIs release any mask. Others get a new buffer when the size
  // differs (cleared, to be rasterised by UpdateMask); the same size keeps it.
  void ResizeMask(uint32_t width, uint32_t height);
  void ReleaseMask();
  // Rasterises currentPoints into the mask, sets maskBounds and publishes
  // the mask's snapshot; nothing without a mask or for an Isotherm.
  void UpdateMask();
  // Publishes a snapshot of the mask as it is (none without set pixels).
  void PublishMask();
  // The linear indices (r x width + c) of the set mask pixels inside
  // maskBounds, ascending; without a mask every index of width x height.
  void GetPixelIndices(uint32_t width, uint32_t height, std::vector<uint32_t>& indices) const;
  // GetPixelIndices into pixelIndices; pixelValues and pixelFlags follow its length.
  void UpdatePixelIndices(uint32_t width, uint32_t height);
  // Appends the four centre samples around the vertices' bounding box
  // centre to pixelIndices (and sizes the value lists), storing the centre.
  void AddCenterSamples(uint32_t width, uint32_t height);
  // The same into a caller's list; returns the centre.
  SRoiPoint AddCenterSamples(uint32_t width, uint32_t height, std::vector<uint32_t>& indices) const;
  // Takes the last four values as the centre samples and removes them.
  void FinishCenterSamples();

  // --- Geometry (RoiGeometry.cpp) ---

  // For Line and MultiLine ROIs the pixels along currentPoints on the mask's
  // image, with one count per segment; other types leave both lists alone.
  void GetLinePixels(std::vector<CPoint>& positions, std::vector<int32_t>& counts) const;

  // --- Exports (RoiExport.cpp) ---

  // The mask as an RGB image (white inside, black outside) in the format the
  // extension names; false without a mask or when the file cannot be written.
  bool WriteMaskImage(const std::wstring& path) const;
  // An SVG drawing of the mask's pixels inside maskBounds with the outline;
  // false without a mask, for Isotherm and Image ROIs, and when the file
  // cannot be written in full.
  bool WriteSvg(const std::wstring& path) const;
  // The drawing WriteSvg writes; empty when it would write nothing.
  std::string MakeSvg() const;
};

// --- Texts of the enumerations (parsers ignore ASCII case) ---

// "Rect" ... "Crosshair", "Image"; "Error" for any other code.
const char* GetRoiTypeName(ERoiType type);
// Image for any other text.
ERoiType ParseRoiType(std::string_view text);
const char* GetNamePosName(ENamePos pos);
ENamePos ParseNamePos(std::string_view text); // TopLeft for any other text
const char* GetRoiStatName(ERoiStat stat);
ERoiStat ParseRoiStat(std::string_view text); // None for any other text
const char* GetTrackModeName(ETrackMode mode);
ETrackMode ParseTrackMode(std::string_view text); // ByValue for every text but "ByColor"
const char* GetValueUnitName(EValueUnit unit);
EValueUnit ParseValueUnit(std::string_view text); // Counts for any other text

// --- Value units ---

// The value unit whose table slot holds values of that unit and scale.
EValueUnit ToValueUnit(EUnit unit, ETempType scale);
// The scale of a temperature unit; ETempType::Error for the others.
ETempType ValueUnitToTempType(EValueUnit unit);
// Chooses, for a stored value unit, a unit that `available` offers (unit
// first set to UnitNone and scale to Error); false when none is offered.
bool FindUnitForValueUnit(EValueUnit valueUnit, EUnit& unit, ETempType& scale, std::span<const EUnit> available,
                          bool preferUser);

// --- Creation: a new record with name, type, currentPoints and points; no
// sizes and no mask (the ROI list sets them). Rectangles are SRoiBounds. ---

SRoiPtr CreateRectRoi(const std::string& name, const SRoiBounds& rect);
SRoiPtr CreateEllipseRoi(const std::string& name, const SRoiBounds& rect);
SRoiPtr CreateEllipseRoiAt(const std::string& name, const SRoiPoint& centre, const SRoiPoint& radii);
SRoiPtr CreateEllipseRoiAt(const std::string& name, const SRoiPoint& centre, float radius);
SRoiPtr CreateLineRoi(const std::string& name, const SRoiPoint& start, const SRoiPoint& end);
SRoiPtr CreateCursorRoi(const std::string& name, const SRoiPoint& point);
SRoiPtr CreateRoi(const std::string& name, ERoiType type, std::vector<SRoiPoint> vertices);
SRoiPtr CreateIsothermRoi(const std::string& name, EUnit unit, ETempType scale, bool useMin, double min, bool useMax,
                          double max, bool invert);
SRoiPtr CreateIsothermRoiAbove(const std::string& name, EUnit unit, ETempType scale, double min);
SRoiPtr CreateIsothermRoiBelow(const std::string& name, EUnit unit, ETempType scale, double max);
SRoiPtr CreateIsothermRoiInterval(const std::string& name, EUnit unit, ETempType scale, double min, double max);
SRoiPtr CreateIsothermRoiOutside(const std::string& name, EUnit unit, ETempType scale, double min, double max);

// --- Reshaping: the new shape is drawn on the current image (the reference
// size becomes the current size), both vertex lists take it, and the mask
// is rasterised again. ---

void SetRectShape(SRoi& roi, const SRoiBounds& rect);
void SetEllipseShape(SRoi& roi, const SRoiBounds& rect);
void SetEllipseShape(SRoi& roi, const SRoiPoint& centre, const SRoiPoint& radii);
void SetEllipseShape(SRoi& roi, const SRoiPoint& centre, float radius);
void SetLineShape(SRoi& roi, const SRoiPoint& start, const SRoiPoint& end);
void SetCursorShape(SRoi& roi, const SRoiPoint& point);
// Keeps the type.
void SetShapePoints(SRoi& roi, std::vector<SRoiPoint> vertices);

// --- Isotherm settings: setting the bounds of one unit's slot makes that
// slot valid and every other stale. ---

void SetIsotherm(SRoi& roi, EUnit unit, ETempType scale, bool useMin, double min, bool useMax, double max, bool invert);
void SetIsothermAbove(SRoi& roi, EUnit unit, ETempType scale, double min);
void SetIsothermBelow(SRoi& roi, EUnit unit, ETempType scale, double max);
void SetIsothermInterval(SRoi& roi, EUnit unit, ETempType scale, double min, double max);
void SetIsothermOutside(SRoi& roi, EUnit unit, ETempType scale, double min, double max);
// A new lower (upper) bound; the flags and the other bound of the slot stay.
void SetIsothermMin(SRoi& roi, EUnit unit, ETempType scale, double min);
void SetIsothermMax(SRoi& roi, EUnit unit, ETempType scale, double max);
// Every slot but `index` becomes stale; an index outside 0-7 marks all.
void MarkOtherUnitsStale(SRoi& roi, int32_t index);

} // namespace qor::reduce
