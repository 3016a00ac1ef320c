// Reads hostile bytes as a calibration image with the files it may name: the
// input is cut at each "@@@@" into the image "d/i.bgimg" and the files
// "d/a", "d/b", "d/c" and "d/e" beside it (an include header, maps), and
// also offered as "x" outside the folder.
//
// A read that succeeds gives a buffer of width x height elements of a known
// type; a read never touches a file outside the image's folder, and writing
// the image read gives a file that reads back to the same pixels.

#include "core/calibration/CalibrationImage.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <cstdint>
#include <cstring>
#include <string_view>

using qor::fuzz::Check;

namespace {

// Opens of "x" are counted: nothing may reach it.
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
  static const wchar_t* const kNames[] = {L"d/i.bgimg", L"d/a", L"d/b", L"d/c", L"d/e"};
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

  uint16_t width = 0;
  uint16_t height = 0;
  std::shared_ptr<qor::ITypedBuffer> image;
  if (!qor::ReadCalibrationImage(fs, L"d/i.bgimg", width, height, image))
    return 0;
  Check(image != nullptr && image->GetCount() == uint64_t{width} * height);
  Check(!qor::GetCalibrationImageTypeName(image->GetType()).empty());

  Check(qor::WriteCalibrationImage(fs, L"d/copy.bgimg", width, height, image));
  uint16_t w2 = 0;
  uint16_t h2 = 0;
  std::shared_ptr<qor::ITypedBuffer> again;
  Check(qor::ReadCalibrationImage(fs, L"d/copy.bgimg", w2, h2, again));
  Check(w2 == width && h2 == height && again->GetType() == image->GetType());
  Check(std::memcmp(again->GetData(), image->GetData(), image->GetByteSize()) == 0);
  return 0;
}
