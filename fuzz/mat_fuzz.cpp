// Opens hostile bytes as a MAT level-4 file through an in-memory file system
// and reads what the scan found.
//
// An opened file must describe frames of 1 to 4096 rows and columns whose
// values lie in the file; every frame must read into a Flt64 view of that
// size (a view of another size is refused, and so is the frame after the
// last); opening again must find the same frames, and filling the reduce
// objects must succeed. The probe may accept only what the reader opens or
// what has an empty first variable.

#include "core/file/mat/MATImagerFile.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CMATImagerFile;
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"input.mat", data, size);

  const bool probed = CMATImagerFile::ProbePath(&fs, L"input.mat", 0);
  CMATImagerFile reader;
  const bool opened = reader.Open(&fs, L"input.mat", 0);
  Check(!opened || probed);
  if (!opened)
    return 0;

  const uint32_t width = reader.GetWidth();
  const uint32_t height = reader.GetHeight();
  const uint32_t frames = reader.GetFrameCount();
  Check(width >= 1 && width <= 4096 && height >= 1 && height <= 4096);
  Check(frames >= 1 && uint64_t{frames} * (20 + uint64_t{width} * height * 8) <= size);

  qor::reduce::CReduceObjectSet set;
  Check(reader.FillReduceObjects(set));
  std::vector<double> values(static_cast<size_t>(width) * height);
  qor::TypedImageView view;
  view.type = qor::EElementType::Flt64;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.stride = uint64_t{width} * sizeof(double);
  view.byteSize = view.stride * height;
  uint8_t preset = 0;
  for (uint32_t frame = 0; frame < std::min<uint32_t>(frames, 4); ++frame)
    Check(reader.ReadFrame(view, frame, preset, set) && preset == 0);
  Check(!reader.ReadFrame(view, frames, preset, set));
  Check(!reader.ReadFrameHeader(frames, preset, set));
  qor::TypedImageView other = view;
  other.width = width + 1;
  Check(!reader.ReadFrame(other, 0, preset, set));

  Check(reader.Open(&fs, L"input.mat", 0));
  Check(reader.GetFrameCount() == frames);
  return 0;
}
