/*
 * Keeps the ordered list of ROIs for one image, with their names, colours, active index and
 * loading from files. Index 0 is the image ROI made by the constructor; removal and clearing spare
 * it, and the active index falls back to it. New ROIs get a free name, optionally a palette
 * colour, and then pass through AddRoi, which ties them to the current image size. Loaded ROIs
 * enter through AppendLoadedRoi instead and keep their own reference size, from which Refresh
 * scales their points to the current image.
 */
#include "core/roi/RoiList.h"

#include "core/base/ValueText.h"
#include "core/io/FileSystem.h"
#include "core/markup/Xml.h"
#include "core/palette/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace qor::reduce {

namespace {

constexpr uint32_t kImageRoiColor = 0x808080;
// Colours hold the first text component in the lowest byte, so ColorToText turns 255 into
// "#FF0000".
constexpr uint32_t kFallbackColor = 255;

// The special palette "roi": its first colours (up to 16), or none.
std::vector<SRgb> RoiColors(const CPalette& palette)
{
  std::array<SRgb, CRoiList::kMaxPaletteColors> colors{};
  uint32_t count = CRoiList::kMaxPaletteColors;
  if (!palette.GetSpecialPalette("roi", colors.data(), count))
    return {};
  return std::vector<SRgb>(colors.begin(), colors.begin() + count);
}

} // namespace

std::string ColorToText(uint32_t color)
{
  // 0x332211 gives "#112233"; bits above the lower 24 are dropped.
  return fmt::format("#{:02X}{:02X}{:02X}", color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

uint32_t ParseColor(std::string_view text)
{
  // Just the length is tested: any other size gives the fallback colour, and the first character
  // is skipped without being compared.
  if (text.size() != 7)
    return kFallbackColor;
  return uint32_t(ParseHexUInt8(text.substr(1, 2))) | (uint32_t(ParseHexUInt8(text.substr(3, 2))) << 8) |
         (uint32_t(ParseHexUInt8(text.substr(5, 2))) << 16);
}

// Stops at the first NaN or infinity, when earlier vertices may already be clamped, so a list that
// gives false is only partly processed.
bool SanitizeLoadedVertices(std::vector<SRoiPoint>& vertices)
{
  for (SRoiPoint& p : vertices) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return false;
    p.x = std::clamp(p.x, -CRoiList::kMaxCoordinate, CRoiList::kMaxCoordinate);
    p.y = std::clamp(p.y, -CRoiList::kMaxCoordinate, CRoiList::kMaxCoordinate);
  }
  return true;
}

// ---------------------------------------------------------------------------

CRoiList::CRoiList()
{
  auto image = std::make_shared<SRoi>();
  image->type = ERoiType::Image;
  image->name = "Image";
  image->emissivity = 1.0;
  image->distance = 1.0;
  image->color = kImageRoiColor;
  AddRoi(image);
}

void CRoiList::SetImageSize(uint16_t width, uint16_t height)
{
  imageWidth = width;
  imageHeight = height;
  // Masks take the new size first, because Refresh redraws them and copies their dimensions into
  // currentWidth and currentHeight.
  for (const SRoiPtr& roi : rois)
    roi->ResizeMask(width, height);
  Refresh();
}

void CRoiList::AddRoi(const SRoiPtr& roi)
{
  if (!roi)
    return;
  // The points are taken as pixels of the current image, whatever reference size the ROI carried
  // before.
  roi->imageWidth = roi->currentWidth = int32_t(imageWidth);
  roi->imageHeight = roi->currentHeight = int32_t(imageHeight);
  roi->ResizeMask(imageWidth, imageHeight);
  roi->UpdateMask();
  rois.push_back(roi);
}

// Must run after the erase, since it compares with the reduced size. Removing 1 while 3 is active
// gives 2; removing the active last entry gives 0; removing an active entry further up makes its
// successor active.
void CRoiList::AdjustActiveAfterRemoval(uint32_t removedIndex)
{
  // The active ROI stays the active one when an earlier ROI goes.
  if (removedIndex < activeRoiIndex)
    --activeRoiIndex;
  else if (activeRoiIndex == rois.size())
    activeRoiIndex = 0;
}

void CRoiList::RemoveRoi(const SRoiPtr& roi)
{
  const int32_t index = IndexOf(roi);
  // Covers both a ROI that is not in the list (-1) and the image ROI (0).
  if (index <= 0)
    return;
  rois.erase(rois.begin() + index);
  AdjustActiveAfterRemoval(uint32_t(index));
}

CRoiList::iterator CRoiList::Erase(iterator it)
{
  // The image ROI is not erased and its iterator comes back unchanged, so a loop that erases must
  // step past it itself.
  if (it == rois.begin() || it == rois.end())
    return it;
  const auto index = uint32_t(it - rois.begin());
  it = rois.erase(it);
  AdjustActiveAfterRemoval(index);
  return it;
}

void CRoiList::ClearRois()
{
  if (rois.size() > 1)
    rois.erase(rois.begin() + 1, rois.end());
  activeRoiIndex = 0;
}

SRoiPtr CRoiList::GetRoi(uint32_t index) const
{
  return index < rois.size() ? rois[index] : SRoiPtr();
}

void CRoiList::SetActiveRoi(const SRoiPtr& roi)
{
  const int32_t index = IndexOf(roi);
  // A null or unlisted ROI makes the image ROI active.
  activeRoiIndex = index < 0 ? 0 : uint32_t(index);
}

SRoiPtr CRoiList::AddNamedRoi(const SRoiPtr& roi)
{
  AddRoi(roi);
  return roi;
}

SRoiPtr CRoiList::AddCursorRoi(const SRoiPoint& point)
{
  return AddNamedRoi(CreateCursorRoi(MakeDefaultName(ERoiType::Cursor), point));
}

SRoiPtr CRoiList::AddEllipseRoi(const SRoiBounds& rect)
{
  return AddNamedRoi(CreateEllipseRoi(MakeDefaultName(ERoiType::Ellipse), rect));
}

SRoiPtr CRoiList::AddLineRoi(const SRoiPoint& start, const SRoiPoint& end)
{
  return AddNamedRoi(CreateLineRoi(MakeDefaultName(ERoiType::Line), start, end));
}

SRoiPtr CRoiList::AddRectRoi(const SRoiBounds& rect)
{
  return AddNamedRoi(CreateRectRoi(MakeDefaultName(ERoiType::Rect), rect));
}

SRoiPtr CRoiList::AddNewRoi(ERoiType type, std::vector<SRoiPoint> vertices, const CPalette* palette)
{
  SRoiPtr roi = CreateRoi(MakeDefaultName(type), type, std::move(vertices));
  // The colour is chosen before the ROI joins the list, so it does not count itself among the
  // uses.
  if (palette != nullptr)
    AssignPaletteColor(roi, *palette);
  return AddNamedRoi(roi);
}

// ---------------------------------------------------------------------------

int32_t CRoiList::IndexOf(const SRoiPtr& roi) const
{
  for (std::size_t i = 0; i < rois.size(); ++i) {
    // Compares pointers, so an equal copy of a ROI is not found.
    if (rois[i] == roi)
      return int32_t(i);
  }
  return -1;
}

std::string CRoiList::DefaultName(ERoiType type, int32_t n)
{
  switch (type) {
  case ERoiType::Rect:
    return fmt::format("Rectangle {}", n);
  case ERoiType::Ellipse:
    return fmt::format("Ellipse {}", n);
  case ERoiType::Line:
    return fmt::format("Line {}", n);
  case ERoiType::Cursor:
    return fmt::format("Cursor {}", n);
  case ERoiType::MultiLine:
    return fmt::format("Multi Line {}", n);
  case ERoiType::Polygon:
    return fmt::format("Polygon {}", n);
  case ERoiType::Freehand:
    return fmt::format("Freehand {}", n);
  case ERoiType::Isotherm:
    return fmt::format("Isotherm {}", n);
  case ERoiType::MeasurementCursor:
    return fmt::format("Measurement Cursor {}", n);
  case ERoiType::Square:
    return fmt::format("Square {}", n);
  case ERoiType::Circle:
    return fmt::format("Circle {}", n);
  case ERoiType::Crosshair:
    return fmt::format("Crosshair {}", n);
  default:
    return fmt::format("ROI {}", n);
  }
}

std::string CRoiList::MakeDefaultName(ERoiType type) const
{
  // Among n + 1 candidates one is always free.
  for (int32_t n = 1;; ++n) {
    std::string name = DefaultName(type, n);
    const bool taken = std::any_of(rois.begin(), rois.end(), [&](const SRoiPtr& roi) { return roi->name == name; });
    if (!taken)
      return name;
  }
}

bool CRoiList::IsNameAvailable(const SRoiPtr& roi, const std::string& name) const
{
  // The ROI itself is passed over, so keeping its present name is allowed.
  return std::none_of(rois.begin(), rois.end(),
                      [&](const SRoiPtr& other) { return other != roi && other->name == name; });
}

void CRoiList::Refresh()
{
  for (std::size_t i = 1; i < rois.size(); ++i) {
    SRoi& roi = *rois[i];
    const bool sameSize = roi.imageWidth == int32_t(imageWidth) && roi.imageHeight == int32_t(imageHeight);
    // A ROI without a reference size (a file may lack it) cannot be scaled
    // and keeps its points as they are.
    if (sameSize || roi.imageWidth == 0 || roi.imageHeight == 0) {
      roi.currentPoints = roi.points;
    } else {
      roi.currentPoints.resize(roi.points.size());
      for (std::size_t j = 0; j < roi.points.size(); ++j) {
        // Scales from the stored points and not from the previous currentPoints, so repeated
        // resizes do not build up rounding errors. With a reference width of 320 and an image
        // width of 640, x = 100 becomes 200.
        roi.currentPoints[j].x = roi.points[j].x / double(uint32_t(roi.imageWidth)) * double(imageWidth);
        roi.currentPoints[j].y = roi.points[j].y / double(uint32_t(roi.imageHeight)) * double(imageHeight);
      }
    }
    roi.UpdateMask();
    roi.currentWidth = int32_t(roi.maskWidth);
    roi.currentHeight = int32_t(roi.maskHeight);
  }
}

// ---------------------------------------------------------------------------

int32_t CRoiList::LeastUsedPaletteIndex(const CPalette& palette) const
{
  const std::vector<SRgb> colors = RoiColors(palette);
  if (colors.empty())
    return -1;
  const int64_t m = int64_t(colors.size());
  std::vector<uint32_t> uses(colors.size(), 0);
  for (const SRoiPtr& roi : rois) {
    // A negative index means no palette colour and is not counted. Larger indices wrap, as they do
    // when colours are assigned.
    if (roi->type != ERoiType::Image && roi->paletteIndex >= 0)
      ++uses[std::size_t(roi->paletteIndex % m)];
  }
  // Ties go to the lowest index: uses of 1, 0, 0 give 1.
  return int32_t(std::min_element(uses.begin(), uses.end()) - uses.begin());
}

void CRoiList::AssignPaletteColor(const SRoiPtr& roi, const CPalette& palette) const
{
  // Without "roi" colours the index stays -1, and ApplyPaletteColors later leaves this ROI's
  // colour alone.
  roi->paletteIndex = LeastUsedPaletteIndex(palette);
  roi->color = kFallbackColor;
  if (roi->paletteIndex < 0)
    return;
  const std::vector<SRgb> colors = RoiColors(palette);
  if (!colors.empty())
    roi->color = PackColor(colors[std::size_t(roi->paletteIndex) % colors.size()]);
}

void CRoiList::ApplyPaletteColors(const CPalette& palette)
{
  uint32_t imageColor = 0;
  if (!rois.empty() && rois[0]->paletteIndex != -1 && palette.GetSpecialColor("imageROI", imageColor))
    rois[0]->color = imageColor;
  const std::vector<SRgb> colors = RoiColors(palette);
  if (colors.empty())
    return;
  for (std::size_t i = 1; i < rois.size(); ++i) {
    // An index beyond the new palette wraps: 9 with four colours takes entry 1.
    if (rois[i]->paletteIndex != -1)
      rois[i]->color = PackColor(colors[uint32_t(rois[i]->paletteIndex) % colors.size()]);
  }
}

// ---------------------------------------------------------------------------

bool CRoiList::LoadFile(const std::wstring& path)
{
  const std::unique_ptr<IFile> file = CFileSystem::GetInstance()->OpenFile(path, kOpenReadExisting);
  return file != nullptr && Load(file.get());
}

bool CRoiList::ReplaceFromFile(const std::wstring& path)
{
  if (rois.empty())
    return false;
  // The staged list starts as this one would after ClearRois, with an image
  // ROI of its own so that a failed read cannot touch the shared one.
  CRoiList staged;
  // Needed before loading, because AppendLoadedRoi sizes each mask from these members.
  staged.imageWidth = imageWidth;
  staged.imageHeight = imageHeight;
  staged.rois[0]->color = rois[0]->color;
  staged.rois[0]->paletteIndex = rois[0]->paletteIndex;
  // This list has not been changed yet, so a failed load leaves it as it was.
  if (!staged.LoadFile(path))
    return false;
  ClearRois();
  // The image ROI object stays in place, so pointers to it remain valid; it takes over just the
  // colour and palette index.
  rois[0]->color = staged.rois[0]->color;
  rois[0]->paletteIndex = staged.rois[0]->paletteIndex;
  rois.insert(rois.end(), staged.rois.begin() + 1, staged.rois.end());
  // Staged entries keep their positions behind the image ROI, so the staged index applies here
  // directly.
  activeRoiIndex = staged.activeRoiIndex < rois.size() ? staged.activeRoiIndex : 0;
  return true;
}

bool CRoiList::Load(IFile* file)
{
  if (file == nullptr)
    return false;
  char magic[4] = {};
  const uint32_t got = file->Read(magic, 4);
  // Steps back by the bytes actually read, so a file shorter than 4 bytes also returns to its
  // starting position.
  file->Seek(-int64_t(got), IFile::SeekCurrent);
  if (got == 4 && std::memcmp(magic, "SROI", 4) == 0)
    return ReadBinary(file);
  return LoadXml(file);
}

// Compares with entries 1 to initialCount - 1 only, so names added beyond that range may repeat.
void CRoiList::MakeLoadedNameUnique(SRoi& roi, std::size_t initialCount) const
{
  if (initialCount <= 1)
    return;
  const std::string base = roi.name;
  int32_t w = 1;
  bool renamed = true;
  while (renamed) {
    renamed = false;
    for (std::size_t i = 1; i < initialCount && i < rois.size(); ++i) {
      if (rois[i]->name == roi.name) {
        roi.name = fmt::format("{} ({})", base, w++);
        renamed = true;
      }
    }
  }
}

void CRoiList::AppendLoadedRoi(const SRoiPtr& roi, std::size_t initialCount)
{
  // Unlike AddRoi, this neither overwrites the reference size nor draws the mask; Refresh does the
  // scaling and drawing.
  roi->ResizeMask(imageWidth, imageHeight);
  MakeLoadedNameUnique(*roi, initialCount);
  rois.push_back(roi);
}

} // namespace qor::reduce
