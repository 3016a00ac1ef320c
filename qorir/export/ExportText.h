#pragma once

// The text exports of a frame's values: the header block of the CSV files
// and their data lines, "\r\n" line ends.
//
// Header: "Filename = <path>" (when there is a file), the units line, one
// "<name> = <value>" line per frame-information field ("FrameNumber = <n>"
// with the frame's index + 1), then an empty line. Names and values come
// from the recording and are hostile: a line that a spreadsheet would read
// as a formula (first character = + - @, tab or CR) gets a leading "'", and
// a line holding ",", '"', CR or LF is quoted as one cell, inner quotes
// doubled.
//
// Data: one line per image row, each value with "{:e}", separated by ",".

#include "core/pixels/ElementType.h"
#include "core/roi/Roi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::ir {

// One line of text made safe as a spreadsheet cell (see above).
std::string EscapeCsvCell(std::string_view text);

// "Units = ..." for the display unit and temperature scale, without its line end.
std::string CsvUnitsText(int32_t unit, int32_t tempType);

struct SCsvHeader
{
  bool hasFile = false;
  std::string fileName; // UTF-8
  int32_t unit = 0;
  int32_t tempType = 0;
  // The current frame's information fields, in order (name, value).
  std::vector<std::pair<std::string, std::string>> fields;
};
void AppendCsvHeader(std::string& out, const SCsvHeader& header);

// The whole value image; element types 0-9 read as such, others as 0.
void AppendValueRows(std::string& out, const TypedImageView& values);

// The pixels under the ROI's mask over the mask's bounding box: a covered
// pixel gives its value, an uncovered one an empty cell, every line as many
// cells as the box is wide. A ROI with values of its own gives those (found
// by pixel index); otherwise the value image's. Without a mask, the whole
// value image; a mask with no pixel set gives no line.
void AppendRoiRows(std::string& out, const reduce::SRoi& roi, const TypedImageView& values);

} // namespace qor::ir
