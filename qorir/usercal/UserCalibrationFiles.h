#pragma once

// The files a user calibration is read from and written to, without the
// models: a recording that carries a calibration and per-preset corrections,
// a calibration or correction pack, a keyword-header calibration and a
// calibration file, told apart by probing in that order. Everything read is
// checked before it is handed over (at most eight pages, finite numbers,
// lookup tables and top-hat grids of a bounded size), so that what the
// editor adopts can be edited and saved without surprises; a file that
// fails the checks reads as a failure.
//
// Built in every preset (no Qt Quick): the load fuzz target and the
// benchmark use it as the editor does.

#include "core/calibration/NucCorrectionSet.h"
#include "core/calibration/VemkFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qor {
class CKeywordHeader;
class IFileSystem;
class ITypedBuffer;
}

namespace qor::ir {

// One page per camera preset.
inline constexpr std::size_t kUserCalibrationPresets = 8;
// The most rows a page's lookup table may have; beyond that an edit is
// refused (a table is rebuilt on the interface thread, each row a band
// integral over the whole response grid).
inline constexpr double kMaxUserLookupRows = 100000.0;

// What kind of file a calibration came from; the values are the editor's.
enum class EUserCalibrationKind : int32_t
{
  Cal = 0,
  CalPack = 1,
  NucPack = 2,
  ImagerFile = 3,
};

// A calibration with its corrections as a file gives them.
struct SUserCalibrationContent
{
  CVemkFile calibration;
  bool hasCal = false;
  std::array<bool, kUserCalibrationPresets> nucLoaded{};
  std::array<bool, kUserCalibrationPresets> nucAvailable{};
  std::array<CNucCorrectionSet, kUserCalibrationPresets> nucSets;
  EUserCalibrationKind kind = EUserCalibrationKind::Cal;
};

// Reads the file at the path into `content` (which it overwrites whatever
// the result), probing in this order: a recording the registry opens, a
// correction pack, a keyword-header calibration, a calibration file. False
// when the chosen reader fails, the recording has no source information, or
// what was read does not pass IsSoundCalibration; `why` then names the
// reason when given.
bool ReadUserCalibration(IFileSystem& fileSystem, const std::wstring& path, SUserCalibrationContent& content,
                         std::string* why = nullptr);

// Whether a calibration can be edited as it stands: at most eight pages;
// every number it carries (settings, curves, points, fits, overrides, lookup
// tables, transmission factors, background values) finite; every page's
// lookup parameters pass IsSoundLookup; a top-hat response passes
// IsSoundTopHat. `why` names the first fault when given.
bool IsSoundCalibration(const CVemkFile& calibration, std::string* why = nullptr);

// Finite bounds and a finite step above 0 that gives at most
// kMaxUserLookupRows rows.
bool IsSoundLookup(double start, double end, double step);
// Finite bounds and a finite step above 0 that gives a grid the calibration
// can integrate over (at most kMaxWorkingGridPoints points).
bool IsSoundTopHat(double start, double end, double step);
// True when every value is finite.
bool AllFinite(const CurveList& values);

// The calibration file (binary form) at the path, replaced whole.
bool WriteUserCalibrationFile(IFileSystem& fileSystem, const std::wstring& path, const CVemkFile& calibration);
// A correction pack at the path holding the calibration (when given) and
// the correction of every preset marked loaded.
bool WriteUserCorrectionPack(IFileSystem& fileSystem, const std::wstring& path, const CVemkFile* calibration,
                             const std::array<bool, kUserCalibrationPresets>& nucLoaded,
                             const std::array<CNucCorrectionSet, kUserCalibrationPresets>& nucSets);
// Stores the calibration (or, without one, removes the recording's) and the
// corrections of the presets marked loaded (removing the others' stored
// corrections) into the recording at the path. A correction is stored for
// the preset whose slot it fills, whatever preset number the set carries.
// When a store fails, what the earlier steps replaced or removed is put
// back: Failed then means the recording is as it was, Partial that it could
// not be restored whole.
enum class EStoreResult
{
  Stored,
  Failed,
  Partial,
};
EStoreResult StoreIntoRecordingRestoring(IFileSystem& fileSystem, const std::wstring& path,
                                         const CVemkFile* calibration,
                                         const std::array<bool, kUserCalibrationPresets>& nucLoaded,
                                         const std::array<CNucCorrectionSet, kUserCalibrationPresets>& nucSets);
// The same as a bool: true when everything was stored.
bool StoreIntoRecording(IFileSystem& fileSystem, const std::wstring& path, const CVemkFile* calibration,
                        const std::array<bool, kUserCalibrationPresets>& nucLoaded,
                        const std::array<CNucCorrectionSet, kUserCalibrationPresets>& nucSets);

// A tag name or value that stays one keyword line of a header (one blank
// between name and value, CR LF after): a name not empty, without blank,
// tab, CR, LF or NUL; a value without CR, LF or NUL. UTF-8 bytes.
bool IsSoundTagName(const std::string& name);
bool IsSoundTagValue(const std::string& value);

// One keyword line of a ZEZ include file as the import takes it. A keyword
// ending in "_" and one digit names a page's tag; the six settings are
// numbers of the C locale within the editor's ranges (factor and field of
// view above 0, slant range 0 or more, bandpass 0.01 to 20 micrometres).
struct SZezLine
{
  enum class EKind
  {
    Tag,        // a free tag: name, value, page (-1 the calibration's own)
    TpFact,     // a setting: number
    SlantRange,
    FovHorz,
    FovVert,
    BandLow,
    BandHigh,
    Structure,  // the header's own "HdSize" and "DATA"
    BadSetting, // a setting whose value is not a number in its range
    BadTag,     // a name or value that would not survive the next export
    NoPage,     // a page tag beyond the calibration's pages
  };
  EKind kind = EKind::Tag;
  std::string name;
  std::string value;
  int page = -1;
  double number = 0.0;
};
SZezLine ParseZezLine(const STextPair& tag, int pageCount);
// The include file of a calibration's switched-on settings (the factor of
// page 0 only) and its tags, page tags with their "_" index suffix.
void BuildZezHeader(const CVemkFile& calibration, CKeywordHeader& header);

// What an import of a ZEZ include file does to a calibration of its pages:
// the editor's model is one, a test or fuzz target another.
class IZezImportTarget
{
public:
  virtual ~IZezImportTarget() = default;
  virtual int PageCount() const = 0;
  // Switches every setting off and removes every tag, the pages' included.
  virtual void ClearSettingsAndTags() = 0;
  // Switches the setting on at the number (kind TpFact to BandHigh).
  virtual void ApplySetting(SZezLine::EKind kind, double number) = 0;
  // Adds the tag, or replaces the value of the one of that name (page -1 the
  // calibration's own).
  virtual void AddOrReplaceTag(int page, const std::string& name, const std::string& value) = 0;
};
// Imports the include file: regular files only (a pipe or a device would
// block), read as a keyword header; after clearing the target when asked,
// each line is applied as ParseZezLine reads it, and a line it skips is
// logged. False, with the target untouched, when the file does not read.
bool ImportZezFile(IFileSystem& fileSystem, const std::wstring& path, bool clearTagsFirst, IZezImportTarget& target);

// The mean of every element of a numeric frame, each taken as a double,
// for a page's background level. The sum runs in blocks of
// kFrameMeanBlock elements, each block in order and the block sums in
// order, so that the threaded form (over the platform's pool) gives the
// same digits as the plain one. NaN for a frame without elements or of a
// non-numeric type.
inline constexpr std::size_t kFrameMeanBlock = 4096;
double FrameMean(const ITypedBuffer& frame, bool threaded);

} // namespace qor::ir
