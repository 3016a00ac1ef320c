#pragma once

// Readers of the curve files of the calibration: spectral response files
// (wavelength and response per line), three-column files and the
// transmission tables of the MODTRAN atmosphere model.
//
// Lines are read one at a time into a 512-byte buffer; a line that does not
// fit, with its line end, ends the reading as if the file ended there. Each
// reader first empties its lists; after a failure they keep the samples read
// before it. A reader fails on a malformed line, on a number that is not
// finite and beyond kMaxCurveSamples samples, and the response and MODTRAN
// readers on a first column out of order (their curves are resampled, which
// needs ascending wavelengths); otherwise it succeeds when it read at least
// one sample. A failed read tells why in `error` when one is given: the line
// (counted from 1) and what is wrong with it.

#include "core/calibration/Curves.h"

#include <cstddef>
#include <string>

namespace qor {

class IFile;
class IFileSystem;

inline constexpr std::size_t kMaxCurveSamples = 1000000;

// Response file: empty lines and lines whose first character after leading
// blanks is '#' (comments) are skipped; fields are separated by commas,
// blanks and tabs; the first two are the wavelength and the response (a
// field that does not begin with a number reads as 0); a line of fewer
// fields fails, and so does a wavelength below the one before it (equal
// ones pass).
bool ReadSpectralResponse(IFile& file, CurveList& x, CurveList& y, std::string* error = nullptr);
// The (file system, path) forms open the file for shared reading and fail
// when it does not open.
bool LoadSpectralResponse(IFileSystem& fileSystem, const std::wstring& path, CurveList& x, CurveList& y,
                          std::string* error = nullptr);

// The same rules with three fields per line, in any order.
bool ReadThreeColumnFile(IFile& file, CurveList& a, CurveList& b, CurveList& c, std::string* error = nullptr);
bool LoadThreeColumnFile(IFileSystem& fileSystem, const std::wstring& path, CurveList& a, CurveList& b, CurveList& c,
                         std::string* error = nullptr);

// MODTRAN table: everything up to and including the first line that begins
// (after blanks) with "FREQ" is header; each later line holds wavenumber nu,
// transmission and path radiance per wavenumber P, separated by blanks; a
// line beginning with "-9999." ends the table. Each row becomes wavelength
// 10^4 / nu, the transmission and the path radiance per micrometre
// P * nu^2 / 10^4, inserted in front, so ascending wavenumbers give
// ascending wavelengths; a row whose wavelength would rise above the one
// before fails. A zero wavenumber fails (its wavelength is not finite).
bool ReadModtranFile(IFile& file, CurveList& wavelength, CurveList& transmission, CurveList& pathRadiance,
                     std::string* error = nullptr);
bool LoadModtranFile(IFileSystem& fileSystem, const std::wstring& path, CurveList& wavelength, CurveList& transmission,
                     CurveList& pathRadiance, std::string* error = nullptr);

} // namespace qor
