#pragma once

// Exports of ROI masks: one image per ROI of a list, named after the ROI.
// (The single-ROI exports are SRoi::WriteMaskImage and SRoi::WriteSvg.)

#include <string>
#include <string_view>

namespace qor::reduce {

class CRoiList;

// Longest ROI name part of an export file name, in bytes.
inline constexpr std::size_t kMaxExportNameBytes = 120;

// A ROI name made fit to be part of a file name: path separators, the
// characters : * ? " < > |, control characters and every dot of a run of
// two or more become '_', and the text is cut to kMaxExportNameBytes
// (at a character boundary). The name cannot leave the export folder.
std::string MakeExportNamePart(std::string_view roiName);

// The export path followed by " - <name>.png".
std::wstring MakeMaskImagePath(const std::wstring& exportPath, std::string_view roiName);

// Writes the mask image of every ROI of the list but the image ROI to
// MakeMaskImagePath; stops with false at the first image that cannot be
// written. A target that is a symbolic link is not written through.
bool WriteMaskImages(const CRoiList& list, const std::wstring& exportPath);

} // namespace qor::reduce
