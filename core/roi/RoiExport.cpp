/*
 * Turns a ROI's byte mask into files: an RGB picture, an SVG drawing, or one picture for each ROI
 * of a list after the first. The mask must have been sized and rasterised beforehand, since these
 * functions only read the record. WriteSvg stores the text that MakeSvg builds, while
 * WriteMaskImages derives a path from each ROI's name and hands it to WriteMaskImage. Without a
 * mask the single-ROI exports give up before touching the disk.
 */
#include "core/roi/RoiExport.h"

#include "core/base/StringUtils.h"
#include "core/file/pictures/PictureExport.h"
#include "core/io/FileSystem.h"
#include "core/roi/RoiGeometry.h"
#include "core/roi/RoiList.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace qor::reduce {

namespace {

// Drawing units per image pixel.
constexpr double kUnit = 10.0;

// The byte comes in unsigned so that the bytes of multi-byte UTF-8 characters (0x80 and up) pass;
// as negative chars they would fall under the 0x20 test.
bool IsUnsafeNameByte(unsigned char c)
{
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
         c == '>' || c == '|';
}

// lstat looks at the link itself, where stat would report on its target. A path that does not
// exist yet counts as no link, so a first export goes ahead.
bool IsSymbolicLink(const std::wstring& path)
{
  struct stat info;
  const std::string native = CFileSystem::ToNativePath(path);
  return !native.empty() && ::lstat(native.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// `opening` must end inside an open points attribute, because the quote and the element are closed
// here. The points are in drawing units, and each one also gets a red dot.
void AppendPolygon(std::string& svg, const char* opening, const std::vector<SRoiPoint>& points)
{
  svg += opening;
  for (const SRoiPoint& p : points)
    svg += fmt::format("{},{} ", p.x, p.y);
  svg += "\"/>\n";
  for (const SRoiPoint& p : points)
    svg += fmt::format(
        "\t<ellipse cx=\"{:0.1f}\" cy=\"{:0.1f}\" rx=\"1.5\" ry=\"1.5\" fill=\"red\" stroke=\"none\"/>\n", p.x, p.y);
}

constexpr const char* kPolygonOpening = "\t<polygon fill=\"none\" stroke=\"red\" stroke-width=\"1\" points=\"";
constexpr const char* kPolylineOpening = "\t<polyline stroke=\"red\" stroke-width=\"1\" points=\"";

} // namespace

bool SRoi::WriteMaskImage(const std::wstring& path) const
{
  if (!mask)
    return false;
  // Widened before multiplying so that wide masks do not wrap in 32 bits. The output rows are
  // packed: a mask 5 pixels wide has a stride of 8 but gives rows of 15 bytes.
  const uint64_t rowBytes = 3 * uint64_t(maskWidth);
  std::vector<uint8_t> image(std::size_t(rowBytes * maskHeight));
  for (uint32_t r = 0; r < maskHeight; ++r) {
    const uint8_t* row = mask.get() + uint64_t(r) * maskStride;
    uint8_t* out = image.data() + r * rowBytes;
    for (uint32_t c = 0; c < maskWidth; ++c) {
      const uint8_t v = row[c] != 0 ? 255 : 0;
      out[3 * c] = out[3 * c + 1] = out[3 * c + 2] = v;
    }
  }
  // The view only points into `image`, which therefore has to outlive the SaveImage call.
  TypedImageView view;
  view.type = EElementType::RGB24;
  view.data = image.data();
  view.width = maskWidth;
  view.height = maskHeight;
  view.planes = 1;
  view.stride = rowBytes;
  view.byteSize = image.size();
  return SaveImage(view, CFileSystem::GetInstance(), path);
}

std::string SRoi::MakeSvg() const
{
  if (!mask || type == ERoiType::Isotherm || type == ERoiType::Image)
    return std::string();
  // The drawing's origin is the top left corner of maskBounds. 64-bit arithmetic keeps the
  // differences from overflowing, and inverted bounds give a size of 0.
  const int64_t left = maskBounds.left, top = maskBounds.top;
  const int64_t w = std::max<int64_t>(0, int64_t(maskBounds.right) - left);
  const int64_t h = std::max<int64_t>(0, int64_t(maskBounds.bottom) - top);

  std::string svg = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  svg += fmt::format("<svg version=\"1.1\" viewBox=\"0 0 {} {}\">\n", 10 * w, 10 * h);
  svg += "\t<defs>\n"
         "\t\t<pattern id=\"pixelOutline\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
         "viewBox=\"0 0 10 10\">\n"
         "\t\t\t<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"none\" stroke=\"black\" stroke-width=\"1\"/>\n"
         "\t\t\t<rect x=\"4.5\" y=\"4.5\" width=\"1\" height=\"1\" fill=\"black\" stroke=\"none\"/>\n"
         "\t\t</pattern>\n"
         "\t</defs>\n";
  // SVG paints in document order, so the white ground comes first, then the grey pixels, the grid
  // and last the outline.
  svg += fmt::format("\t<rect x=\"0\" y=\"0\" width=\"{}\" height=\"{}\" fill=\"white\" stroke=\"none\"/>\n", 10 * w,
                     10 * h);

  // The set pixels inside the bounds, as runs per row (outside the mask reads as clear).
  auto isSet = [&](int64_t r, int64_t c) {
    return r >= 0 && c >= 0 && r < int64_t(maskHeight) && c < int64_t(maskWidth) &&
           mask[std::size_t(uint64_t(r) * maskStride + uint64_t(c))] != 0;
  };
  for (int64_t i = 0; i < h; ++i) {
    for (int64_t j = 0; j < w;) {
      if (!isSet(top + i, left + j)) {
        ++j;
        continue;
      }
      const int64_t a = j;
      while (j < w && isSet(top + i, left + j))
        ++j;
      // One rectangle per run keeps the file small: columns 3 to 5 set in row 2 give x 30, y 20,
      // width 30.
      svg += fmt::format("\t<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"10\" fill=\"lightgray\" stroke=\"none\"/>\n",
                         10 * a, 10 * i, 10 * (j - a));
    }
  }
  svg +=
      fmt::format("\t<rect x=\"0\" y=\"0\" width=\"{}\" height=\"{}\" fill=\"url(#pixelOutline)\" stroke=\"none\"/>\n",
                  10 * w, 10 * h);

  // An offset of 0.5 puts a vertex in the middle of its pixel. With left = 10, x = 12 becomes 25
  // for lines and 20 for area shapes, whose vertices lie on pixel edges.
  auto toDrawing = [&](const std::vector<SRoiPoint>& points, double offset) {
    std::vector<SRoiPoint> out;
    out.reserve(points.size());
    for (const SRoiPoint& p : points)
      out.push_back({kUnit * (p.x - double(left) + offset), kUnit * (p.y - double(top) + offset)});
    return out;
  };
  switch (type) {
  case ERoiType::Ellipse:
  case ERoiType::Circle: {
    // The vertices are corners of the bounding rectangle, not points of the curve, so the outline
    // is computed from them. If that fails, the drawing keeps its pixels and goes without an
    // outline.
    std::vector<SRoiPoint> path, outline;
    if (EllipseToBezier(currentPoints, path)) {
      FlattenBezierPath(path, outline);
      AppendPolygon(svg, kPolygonOpening, toDrawing(outline, 0.0));
    }
    break;
  }
  case ERoiType::Line:
  case ERoiType::MultiLine:
    AppendPolygon(svg, kPolylineOpening, toDrawing(currentPoints, 0.5));
    break;
  case ERoiType::Cursor:
  case ERoiType::Crosshair:
  case ERoiType::MeasurementCursor:
    if (!currentPoints.empty()) {
      const bool measurement = type == ERoiType::MeasurementCursor;
      const double corner = measurement ? 1.0 : 0.0;
      // Boxes are inset 2.5 units from the pixel edges. A cursor at 12.3 with left = 10 spans 22.5
      // to 27.5; a measurement cursor there with left = 11 spans 2.5 to 27.5, across its three
      // pixels.
      const double x = kUnit * std::floor(float(currentPoints[0].x - (double(left) + corner))) + 2.5;
      const double y = kUnit * std::floor(float(currentPoints[0].y - (double(top) + corner))) + 2.5;
      svg += fmt::format("\t<rect x=\"{:0.1f}\" y=\"{:0.1f}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"red\" "
                         "stroke-width=\"1\"/>\n",
                         x, y, measurement ? 25 : 5, measurement ? 25 : 5);
    }
    break;
  case ERoiType::Rect:
  case ERoiType::Polygon:
  case ERoiType::Freehand:
  case ERoiType::Square:
    AppendPolygon(svg, kPolygonOpening, toDrawing(currentPoints, 0.0));
    break;
  default:
    break;
  }
  svg += "</svg>\n";
  return svg;
}

bool SRoi::WriteSvg(const std::wstring& path) const
{
  const std::string svg = MakeSvg();
  // Returning here leaves an existing file at the path as it was.
  if (svg.empty())
    return false;
  return ReplaceFileAtomically(path, [&](IFile& file) { return file.WriteLargeBlock(svg.data(), svg.size()); });
}

// ---------------------------------------------------------------------------

std::string MakeExportNamePart(std::string_view roiName)
{
  std::string name(roiName);
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Neighbours are read from the untouched roiName. In "a..b" the second dot would otherwise see
    // the '_' just written and survive; a lone dot, as in "v1.2", stays.
    const char c = roiName[i];
    const bool dotRun =
        c == '.' && ((i > 0 && roiName[i - 1] == '.') || (i + 1 < roiName.size() && roiName[i + 1] == '.'));
    if (IsUnsafeNameByte(static_cast<unsigned char>(c)) || dotRun)
      name[i] = '_';
  }
  if (name.size() > kMaxExportNameBytes) {
    // name[cut] is the first byte dropped. If a two-byte character sits at bytes 119 and 120, byte
    // 120 is a continuation byte and the cut moves back to 119.
    std::size_t cut = kMaxExportNameBytes;
    // Back to the start of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
      --cut;
    name.resize(cut);
  }
  return name;
}

std::wstring MakeMaskImagePath(const std::wstring& exportPath, std::string_view roiName)
{
  return exportPath + ToWide(fmt::format(" - {}.png", MakeExportNamePart(roiName)));
}

bool WriteMaskImages(const CRoiList& list, const std::wstring& exportPath)
{
  // Entry 0 is the image ROI, which has no mask and would end the loop with false. Pictures
  // written before a failure stay on disk.
  for (std::size_t i = 1; i < list.rois.size(); ++i) {
    const std::wstring path = MakeMaskImagePath(exportPath, list.rois[i]->name);
    if (IsSymbolicLink(path) || !list.rois[i]->WriteMaskImage(path))
      return false;
  }
  return true;
}

} // namespace qor::reduce
