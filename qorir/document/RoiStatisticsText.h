#pragma once

// The statistics of all ROIs of a document as a plain-text table: one line
// per statistic, one column per ROI (ROI 0 first), the display unit in the
// row labels. Cells are " " + text padded to 30 characters; lines end with
// CR LF.

#include "core/convert/Unit.h"
#include "core/pixels/TempConvert.h"

#include <string>

namespace qor::reduce {
class CRoiList;
} // namespace qor::reduce

namespace qor::ir {

// A statistic of the unit as the table writes it: "{:0.4e}" for radiance,
// "{:0.2f}" for temperature and object signal, "{:0.1f}" for the others.
std::string FormatStatisticValue(EUnit unit, double value);

// The table's text.
std::string MakeRoiStatisticsText(const reduce::CRoiList& rois, EUnit unit, ETempType tempType);

// Writes the table to the path (an existing file is replaced). False when
// the file cannot be created or a write or the close fails; no half-written
// file is left at the path then.
bool WriteRoiStatisticsText(const reduce::CRoiList& rois, EUnit unit, ETempType tempType, const std::wstring& path);

} // namespace qor::ir
