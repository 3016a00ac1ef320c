/*
 * Turns a value image into CSV text that is appended to a caller's string: a header block, then
 * data lines for the whole image or for the pixels under a mask. The append functions do not clear
 * the string, so the caller appends the header first and the rows after it. Both row writers fetch
 * image lines through ReadRow, which yields zeros for what it cannot read, so an unreadable row
 * changes the values but not the number of lines or cells.
 */
#include "qorir/export/ExportText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qor::ir {

namespace {

// The row of the view, or null when it is not inside its bytes.
const uint8_t* RowOf(const TypedImageView& view, uint64_t r)
{
  const uint64_t size = uint64_t(GetElementSize(view.type));
  // The last row needs its pixels but not the padding after them: width 4, 2-byte elements, stride
  // 16 and height 3 need 2 x 16 + 8 = 40 bytes, not 48.
  if (view.data == nullptr || r >= view.height || size == 0 || view.stride < view.width * size ||
      r * view.stride + view.width * size > view.byteSize)
    return nullptr;
  return static_cast<const uint8_t*>(view.data) + r * view.stride;
}

// Row r of the view as doubles (types 0-9 read as such, others and rows
// outside the view as 0).
void ReadRow(const TypedImageView& view, uint64_t r, std::vector<double>& out)
{
  // Filled before any check, so that each early return leaves a full-width row of zeros instead of
  // the previous row's values.
  out.assign(std::size_t(view.width), 0.0);
  const uint8_t* row = RowOf(view, r);
  if (row == nullptr || view.width > 0xFFFFFFFFu)
    return;
  const TypedPointer source{const_cast<uint8_t*>(row), view.type};
  const TypedPointer target{out.data(), EElementType::Flt64};
  // Covers 64-bit unsigned input when the general conversion refuses it. memcpy is used because
  // the row's address need not be 8-byte aligned; values above 2^53 round to the nearest double.
  if (!target.TryConvertFrom(source, uint32_t(view.width)) && view.type == EElementType::UInt64)
    for (uint64_t x = 0; x < view.width; ++x) {
      uint64_t value = 0;
      std::memcpy(&value, row + x * 8, 8);
      out[std::size_t(x)] = double(value);
    }
}

// The default precision gives six decimals: 1.5 is written as 1.500000e+00.
void AppendValue(std::string& out, double value)
{
  fmt::format_to(std::back_inserter(out), "{:e}", value);
}

} // namespace

std::string EscapeCsvCell(std::string_view text)
{
  std::string cell(text);
  // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A,1 becomes
  // "'=A,1".
  if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@' || cell[0] == '\t' ||
                        cell[0] == '\r'))
    cell.insert(cell.begin(), '\'');
  if (cell.find_first_of(",\"\r\n") == std::string::npos)
    return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"')
      quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvUnitsText(int32_t unit, int32_t tempType)
{
  switch (unit) {
  case 1:
  case 4: return "Units = Radiance";
  case 2:
  case 5:
    switch (tempType) {
    case 0: return "Units = Temperature (C)";
    case 1: return "Units = Temperature (F)";
    case 2: return "Units = Temperature (K)";
    case 3: return "Units = Temperature (R)";
    default: return "Units = Temperature";
    }
  case 3: return "Units = ObjectSignal";
  default: return "Units = Counts";
  }
}

void AppendCsvHeader(std::string& out, const SCsvHeader& header)
{
  // The whole line is escaped as one cell, so the formula check sees the "F" of the prefix; a
  // comma in the path still makes the line quoted.
  if (header.hasFile)
    out += EscapeCsvCell("Filename = " + header.fileName) + "\r\n";
  out += CsvUnitsText(header.unit, header.tempType) + "\r\n";
  for (const auto& [name, value] : header.fields)
    out += EscapeCsvCell(name + " = " + value) + "\r\n";
  out += "\r\n";
}

void AppendValueRows(std::string& out, const TypedImageView& values)
{
  std::vector<double> row;
  for (uint64_t r = 0; r < values.height; ++r) {
    ReadRow(values, r, row);
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c != 0)
        out += ',';
      AppendValue(out, row[c]);
    }
    out += "\r\n";
  }
}

void AppendRoiRows(std::string& out, const reduce::SRoi& roi, const TypedImageView& values)
{
  if (!roi.HasMask()) {
    AppendValueRows(out, values);
    return;
  }
  const uint32_t width = roi.maskWidth;
  const uint32_t height = roi.maskHeight;
  const uint8_t* mask = roi.mask.get();
  const uint64_t stride = roi.maskStride;
  if (stride < width)
    return;
  // The bounding box of every set byte.
  uint32_t top = height, bottom = 0, left = width, right = 0;
  // The box starts inverted. In a 4 x 3 mask with no byte set, top stays 3 and bottom 0, which the
  // check after the loops catches; bytes set at (row 1, column 2) and (3, 0) give rows 1-3 and
  // columns 0-2.
  for (uint32_t r = 0; r < height; ++r) {
    const uint8_t* row = mask + uint64_t(r) * stride;
    for (uint32_t c = 0; c < width; ++c) {
      if (row[c] == 0)
        continue;
      top = std::min(top, r);
      bottom = std::max(bottom, r);
      left = std::min(left, c);
      right = std::max(right, c);
    }
  }
  if (top > bottom || left > right)
    return;
  // The ROI's own values belong to its pixel indices (ascending); covered
  // pixels come in the same order, so one cursor walks them.
  const bool own = roi.hasOwnPixelValues && roi.pixelValues.size() >= roi.pixelIndices.size();
  std::size_t cursor = 0;
  std::vector<double> image;
  for (uint32_t r = top; r <= bottom; ++r) {
    const uint8_t* row = mask + uint64_t(r) * stride;
    ReadRow(values, r, image);
    for (uint32_t c = left; c <= right; ++c) {
      // The comma comes before the mask test, so an uncovered pixel still takes a cell: a box
      // three wide with its middle pixel uncovered gives "a,,b".
      if (c != left)
        out += ',';
      if (row[c] == 0)
        continue;
      // Counted over the full mask width, not the box: row 2, column 3 of a mask 10 wide is 23. An
      // index missing from the ROI's list falls through to the image value.
      const uint64_t index = uint64_t(r) * width + c;
      double value = 0.0;
      bool found = false;
      if (own) {
        while (cursor < roi.pixelIndices.size() && roi.pixelIndices[cursor] < index)
          ++cursor;
        if (cursor < roi.pixelIndices.size() && roi.pixelIndices[cursor] == index) {
          value = roi.pixelValues[cursor];
          found = true;
        }
      }
      // The mask may be larger than the image; columns beyond the image give 0 here, and rows
      // beyond it come back from ReadRow as zeros.
      if (!found)
        value = c < image.size() ? image[c] : 0.0;
      AppendValue(out, value);
    }
    out += "\r\n";
  }
}

} // namespace qor::ir
