#pragma once

// Scale tables: 257 breakpoints t[0] .. t[256], palette index k standing for
// the values from t[k] to t[k + 1]. The frame renderer keeps the table of
// the custom scale mode, the one used while the scale is locked and the one
// of its last render. This is what is done with them: mapping a frame and a
// list of values through a table (core/kernels/scale/ScaleTableKernels.h),
// interpolating between scale positions and values, and the custom scale
// file.
//
// The custom scale file is XML: a root "CUSTOMSCALE" with "version" "1.0"
// and 256 elements "INDEX" with "value" (the index, "{}"), "min" (t[k],
// "{:e}") and "max" (t[k + 1], "{:e}"); one element per line, a tab per
// level, CR LF line ends. Reading takes each INDEX's "min" as t[k] (and the
// "max" of index 255 as t[256]); indexes outside 0..255 are ignored and
// breakpoints without an entry keep their values. The order of the
// breakpoints is not checked: a hand-edited table may fall in places, and
// the mapping stays within the 256 indexes whatever the order. A file is
// read into a copy of the table, which replaces the table only when the
// whole file was read and the result is 257 finite breakpoints: a file
// larger than kMaxCustomScaleFileBytes, a wrong root or version, an
// attribute that is missing or no number, or a breakpoint that is not
// finite leaves the table as it was and reports false. Writing refuses a
// table that could not be read back, reports any failed write, and replaces
// a file on the disks as a whole or not at all.

#include "core/kernels/scale/ScaleCall.h"
#include "core/pixels/ElementType.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor {
class IFile;
class IFileSystem;
} // namespace qor

namespace qor::ir {

using TScaleTable = std::array<double, kScaleTableSize>;

inline constexpr uint64_t kMaxCustomScaleFileBytes = 1u << 20;

// Maps width x height values of the frame (element types 0-6, 8, 9) into
// out and the value list into valueIndexes (resized to its length). With
// both tableOut and histogram, the 258 counters (below t[0], per index,
// above t[256]) are cleared and filled; with tableOut the table is copied
// there. False, writing nothing, for another element type, a frame of more
// than kMaxStagePixels pixels or a null pointer the frame needs.
bool BuildCustomScaleIndexes(const TScaleTable& table, uint8_t* out, const TypedPointer& frame, uint32_t width,
                             uint32_t height, const std::vector<float>& values, std::vector<uint8_t>& valueIndexes,
                             TScaleTable* tableOut, int32_t* histogram);

void CopyScaleTable(TScaleTable& destination, const TScaleTable& source);

// The value at scale position p (integer part an index, fraction the place
// in its interval): interpolated inside 0..256, extended with the mean step
// outside.
double ScaleIndexToValue(double position, const TScaleTable& table);
// The scale position of a value: in the first interval that holds it (a
// zero-width interval gives its start), else extended with the mean step.
double ScaleValueToIndex(double value, const TScaleTable& table);

// Whether the table is 257 finite breakpoints, in any order.
bool IsValidScaleTable(const TScaleTable& table);

bool ReadCustomScale(TScaleTable& table, IFile* file);
// Opens an existing file (on the disks, or through the file system given).
bool LoadCustomScale(TScaleTable& table, const std::wstring& path);
bool LoadCustomScale(TScaleTable& table, IFileSystem* fileSystem, const std::wstring& path);
bool WriteCustomScale(const TScaleTable& table, IFile* file);
bool SaveCustomScale(const TScaleTable& table, const std::wstring& path);
bool SaveCustomScale(const TScaleTable& table, IFileSystem* fileSystem, const std::wstring& path);

} // namespace qor::ir
