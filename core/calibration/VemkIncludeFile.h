#pragma once

// Keyword include files (".inc") of a user calibration: a keyword text header
// that names the calibration file ("CAFile") and states the band, the field
// of view, the slant range and, per page, units, background (with an image
// file "<include>-PS<n>.bgimg"), scale factor and the effective polynomials.
// Importing reads the named calibration and takes every keyword that differs
// from it as an override. Names of further files taken from an include file
// ("CAFile", "BgFile") are honoured only as bare names of regular files in
// the include file's own folder.

#include <string>
#include <string_view>

namespace qor {

class CVemkFile;
class IFileSystem;

class CVemkIncludeFile
{
public:
  // Writes the include file (merged into an existing one, which must then
  // load, when `merge` is set), with the background images beside it; false
  // when an image or the header cannot be written.
  static bool Write(const CVemkFile& calibration, IFileSystem& fileSystem, const std::wstring& includePath,
                    const std::wstring& calPath, bool merge);
  // The include file and the calibration file (binary form without images)
  // of one base path.
  static bool Export(const CVemkFile& calibration, IFileSystem& fileSystem, const std::wstring& basePath,
                     bool mergeExisting);
  static bool Import(CVemkFile& calibration, IFileSystem& fileSystem, const std::wstring& path);
};

// Whether a keyword belongs to the include vocabulary (ASCII case ignored):
// "HdSize", "CAFile", "Group", "SBPUp", "SBPLo", "IHFOV", "IVFOV", "SltRng";
// "TPFact", "BgType", "BgFile", "BgValu", "PolyOrder", "TempPolyOrder" alone or
// with "_0" to "_3"; "Coeff?" and "TempCoeff?" alone or with "_0" to "_3".
bool IsCalibrationKeyword(std::string_view keyword);
// Whether a keyword's text states the value at the text's own precision: with
// d the digits before any exponent, the value printed with d significant
// digits reads back as the text does (d = 0: the value is 0).
bool ValueMatchesText(std::string_view text, double value);

} // namespace qor
