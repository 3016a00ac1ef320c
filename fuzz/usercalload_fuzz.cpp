// Loads hostile bytes as a user calibration the way the editor does, through
// the probe of the four kinds (recording, correction pack, keyword include
// file, calibration file). The first byte picks the name the file goes by,
// "d/u" with the ending .cal, .inc, .xcalpk or .ats; the rest is cut at each
// "@@@@" into that file, a calibration "d/c.cal" an include file may name
// and two more files "d/b", "d/e" beside it.
//
// Nothing outside the folder is opened; a load that succeeds hands over a
// calibration the editor can adopt (at most eight pages, every number
// finite, lookup tables and top-hat grids of a bounded size), with a
// correction in a slot only where it carries maps; written back in its
// kind's form it loads again with as many pages.

#include "fuzz/FolderFuzz.h"
#include "qorir/usercal/UserCalibrationFiles.h"

#include <cstdint>
#include <memory>
#include <string>

using qor::fuzz::Check;
using qor::ir::EUserCalibrationKind;

namespace {

std::unique_ptr<qor::fuzz::CFolderFileSystem> MakeFolder(uint8_t choice, const uint8_t* data, size_t size,
                                                         std::wstring& path)
{
  switch (choice % 4) {
  case 0:
    path = L"d/u.cal";
    return std::make_unique<qor::fuzz::CFolderFileSystem>(L"d/", data, size,
                                                          std::initializer_list<const wchar_t*>{L"d/u.cal", L"d/c.cal", L"d/b", L"d/e"});
  case 1:
    path = L"d/u.inc";
    return std::make_unique<qor::fuzz::CFolderFileSystem>(L"d/", data, size,
                                                          std::initializer_list<const wchar_t*>{L"d/u.inc", L"d/c.cal", L"d/b", L"d/e"});
  case 2:
    path = L"d/u.xcalpk";
    return std::make_unique<qor::fuzz::CFolderFileSystem>(
        L"d/", data, size, std::initializer_list<const wchar_t*>{L"d/u.xcalpk", L"d/c.cal", L"d/b", L"d/e"});
  default:
    path = L"d/u.ats";
    return std::make_unique<qor::fuzz::CFolderFileSystem>(L"d/", data, size,
                                                          std::initializer_list<const wchar_t*>{L"d/u.ats", L"d/c.cal", L"d/b", L"d/e"});
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  std::wstring path;
  const auto fs = MakeFolder(data[0], data + 1, size - 1, path);
  qor::ir::SUserCalibrationContent content;
  if (!qor::ir::ReadUserCalibration(*fs, path, content))
    return 0;

  Check(content.calibration.GetPageCount() <= qor::ir::kUserCalibrationPresets);
  Check(qor::ir::IsSoundCalibration(content.calibration));
  for (std::size_t i = 0; i < qor::ir::kUserCalibrationPresets; ++i)
    Check(content.nucLoaded[i] == (content.nucSets[i].GetPixelCount() != 0));

  // Written back in its kind's form, it loads again.
  const std::wstring copy = content.kind == EUserCalibrationKind::Cal ? L"d/o.cal" : L"d/o.xcalpk";
  const bool written =
      content.kind == EUserCalibrationKind::Cal
          ? qor::ir::WriteUserCalibrationFile(*fs, copy, content.calibration)
          : qor::ir::WriteUserCorrectionPack(*fs, copy, content.hasCal ? &content.calibration : nullptr,
                                             content.nucLoaded, content.nucSets);
  if (written) {
    qor::ir::SUserCalibrationContent again;
    const bool packWithNothing = content.kind != EUserCalibrationKind::Cal && !content.hasCal &&
                                 [&] {
                                   for (bool loaded : content.nucLoaded)
                                     if (loaded)
                                       return false;
                                   return true;
                                 }();
    if (!packWithNothing) {
      Check(qor::ir::ReadUserCalibration(*fs, copy, again));
      Check(again.hasCal == content.hasCal);
      if (content.hasCal)
        Check(again.calibration.GetPageCount() == content.calibration.GetPageCount());
    }
  }
  return 0;
}
