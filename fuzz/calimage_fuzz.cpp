// Reads hostile bytes as a calibration image with the files it may name: the
// input is cut at each "@@@@" into the image "d/i.bgimg" and the files
// "d/a", "d/b", "d/c" and "d/e" beside it (an include header, maps), and
// also offered as "x" outside the folder.
//
// A read that succeeds gives a buffer of width x height elements of a known
// type; a read never touches a file outside the image's folder, and writing
// the image read gives a file that reads back to the same pixels.

#include "core/calibration/CalibrationImage.h"
#include "fuzz/FolderFuzz.h"

#include <cstdint>
#include <cstring>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::fuzz::CFolderFileSystem fs(L"d/", data, size, {L"d/i.bgimg", L"d/a", L"d/b", L"d/c", L"d/e"});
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
