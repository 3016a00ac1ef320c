#include "qorir/export/ExportText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace qor::ir {

namespace {

template <class T>
double ElementAt(const uint8_t* row, uint64_t x)
{
  T value;
  std::memcpy(&value, row + x * sizeof(T), sizeof(T));
  return double(value);
}

// Element x of a row of the view; 0 for a type outside 0-9.
double ValueAt(const TypedImageView& view, const uint8_t* row, uint64_t x)
{
  switch (view.type) {
  case EElementType::Int8: return ElementAt<int8_t>(row, x);
  case EElementType::UInt8: return ElementAt<uint8_t>(row, x);
  case EElementType::Int16: return ElementAt<int16_t>(row, x);
  case EElementType::UInt16: return ElementAt<uint16_t>(row, x);
  case EElementType::Int32: return ElementAt<int32_t>(row, x);
  case EElementType::UInt32: return ElementAt<uint32_t>(row, x);
  case EElementType::Int64: return ElementAt<int64_t>(row, x);
  case EElementType::UInt64: return ElementAt<uint64_t>(row, x);
  case EElementType::Flt32: return ElementAt<float>(row, x);
  case EElementType::Flt64: return ElementAt<double>(row, x);
  default: return 0.0;
  }
}

// The row of the view, or null when it is not inside its bytes.
const uint8_t* RowOf(const TypedImageView& view, uint64_t r)
{
  const uint64_t size = uint64_t(GetElementSize(view.type));
  if (view.data == nullptr || r >= view.height || size == 0 || view.stride < view.width * size ||
      r * view.stride + view.width * size > view.byteSize)
    return nullptr;
  return static_cast<const uint8_t*>(view.data) + r * view.stride;
}

double PixelValue(const TypedImageView& view, uint64_t x, uint64_t y)
{
  const uint8_t* row = RowOf(view, y);
  return row != nullptr && x < view.width ? ValueAt(view, row, x) : 0.0;
}

void AppendValue(std::string& out, double value)
{
  fmt::format_to(std::back_inserter(out), "{:e}", value);
}

} // namespace

std::string EscapeCsvCell(std::string_view text)
{
  std::string cell(text);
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
  if (header.hasFile)
    out += EscapeCsvCell("Filename = " + header.fileName) + "\r\n";
  out += CsvUnitsText(header.unit, header.tempType) + "\r\n";
  for (const auto& [name, value] : header.fields)
    out += EscapeCsvCell(name + " = " + value) + "\r\n";
  out += "\r\n";
}

void AppendValueRows(std::string& out, const TypedImageView& values)
{
  for (uint64_t r = 0; r < values.height; ++r) {
    const uint8_t* row = RowOf(values, r);
    for (uint64_t c = 0; c < values.width; ++c) {
      if (c != 0)
        out += ',';
      AppendValue(out, row != nullptr ? ValueAt(values, row, c) : 0.0);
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
  for (uint32_t r = top; r <= bottom; ++r) {
    const uint8_t* row = mask + uint64_t(r) * stride;
    for (uint32_t c = left; c <= right; ++c) {
      if (c != left)
        out += ',';
      if (row[c] == 0)
        continue;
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
      if (!found)
        value = PixelValue(values, c, r);
      AppendValue(out, value);
    }
    out += "\r\n";
  }
}

} // namespace qor::ir
