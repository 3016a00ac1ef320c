// Imports hostile bytes as a keyword include file with the files it may name
// beside it: the input is cut at each "@@@@" into "d/i.inc", the calibration
// "d/c.cal" and the files "d/b", "d/e" (images, further headers), and is also
// offered as "x" outside the folder.
//
// An import never opens a file outside the include file's folder; one that
// succeeds leaves a calibration within the limits, whose include file can be
// written beside it and imported again.

#include "core/calibration/VemkFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <cstdint>
#include <string_view>

using qor::fuzz::Check;

namespace {

class CWatchedFileSystem : public qor::fuzz::CMemoryFileSystem
{
public:
  std::unique_ptr<qor::IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    Check(path != L"x" && path.rfind(L"d/", 0) == 0);
    return CMemoryFileSystem::OpenFile(path, openFlags);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const wchar_t* const kNames[] = {L"d/i.inc", L"d/c.cal", L"d/b", L"d/e"};
  CWatchedFileSystem fs;
  fs.SetFile(L"x", data, size);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (const wchar_t* name : kNames) {
    if (start > input.size())
      break;
    const std::size_t end = std::min(input.find("@@@@", start), input.size());
    fs.SetFile(name, data + start, end - start);
    start = end + 4;
  }

  qor::CVemkFile cal;
  if (!cal.ImportIncludeFile(fs, L"d/i.inc"))
    return 0;
  Check(cal.pages.size() <= qor::kMaxCalibrationPages);
  for (const auto& page : cal.pages)
    Check(page->coeffsOverride.order >= qor::kMinOverrideOrder && page->coeffsOverride.order <= qor::kMaxFittedOrder);
  // Written beside the calibration it names, the include file imports again.
  if (cal.WriteIncludeFile(fs, L"d/o.inc", L"d/c.cal")) {
    qor::CVemkFile again;
    Check(again.ImportIncludeFile(fs, L"d/o.inc"));
    Check(again.GetPageCount() == cal.GetPageCount());
  }
  return 0;
}
