// Imports hostile bytes as a keyword include file with the files it may name
// beside it: the input is cut at each "@@@@" into "d/i.inc", the calibration
// "d/c.cal" and the files "d/b", "d/e" (images, further headers), and is also
// offered as "x" outside the folder.
//
// An import never opens a file outside the include file's folder; one that
// succeeds leaves a calibration within the limits, whose include file can be
// written beside it and imported again.

#include "core/base/PathUtils.h"
#include "core/calibration/FileAccess.h"
#include "core/calibration/VemkFile.h"
#include "core/markup/KeywordHeader.h"
#include "fuzz/FolderFuzz.h"

#include <cstdint>
#include <optional>
#include <string>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::fuzz::CFolderFileSystem fs(L"d/", data, size, {L"d/i.inc", L"d/c.cal", L"d/b", L"d/e"});
  qor::CVemkFile cal;
  if (!cal.ImportIncludeFile(fs, L"d/i.inc"))
    return 0;
  Check(cal.pages.size() <= qor::kMaxCalibrationPages);
  for (const auto& page : cal.pages)
    Check(page->coeffsOverride.order >= qor::kMinOverrideOrder && page->coeffsOverride.order <= qor::kMaxFittedOrder);
  // Written beside the calibration the imported file named (any of the
  // folder's files), the include file imports again.
  qor::CKeywordHeader header;
  const std::optional<std::string> calName = header.Load(&fs, L"d/i.inc") ? header.FindValue("CAFile") : std::nullopt;
  const std::wstring calPath = calName ? qor::ResolveSiblingFile(fs, qor::GetDirectoryName(L"d/i.inc"), *calName) : std::wstring();
  Check(!calPath.empty());
  if (cal.WriteIncludeFile(fs, L"d/o.inc", calPath)) {
    qor::CVemkFile again;
    Check(again.ImportIncludeFile(fs, L"d/o.inc"));
    Check(again.GetPageCount() == cal.GetPageCount());
  }
  return 0;
}
