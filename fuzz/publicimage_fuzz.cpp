// Opens hostile bytes as a public-image file through an in-memory file
// system.
//
// The reader must open exactly what the path probe accepts and what holds a
// known image type and pixel format, a non-empty size and all its pixels;
// the probe on an open file must agree with the path probe. An opened image
// reads into a view of its type and size and equals the bytes after the
// header; filling the reduce objects must succeed.

#include "core/file/zpf/ZPFImagerFile.h"
#include "core/io/MemFile.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <cstdint>
#include <cstring>
#include <vector>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CZPFImagerFile;
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"input.img", data, size);

  const bool probed = CZPFImagerFile::ProbePath(&fs, L"input.img", 0);
  qor::CMemFile file;
  file.Attach(const_cast<uint8_t*>(data), size, false);
  Check(CZPFImagerFile::ProbeFile(&file, 0) == probed);

  CZPFImagerFile reader;
  const bool opened = reader.Open(&fs, L"input.img", 0);
  Check(!opened || probed);
  if (!opened)
    return 0;

  const uint32_t width = reader.GetWidth();
  const uint32_t height = reader.GetHeight();
  const qor::EElementType type = reader.GetPixelType();
  const uint64_t rowBytes = uint64_t{width} * static_cast<uint64_t>(qor::GetElementSize(type));
  Check(width >= 1 && height >= 1 && CZPFImagerFile::HeaderSize + rowBytes * height <= size);
  Check(reader.GetFrameCount() == 1);

  qor::reduce::CReduceObjectSet set;
  Check(reader.FillReduceObjects(set));
  std::vector<uint8_t> values(rowBytes * height);
  qor::TypedImageView view;
  view.type = type;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.stride = rowBytes;
  view.byteSize = values.size();
  uint8_t preset = 1;
  Check(reader.ReadFrame(view, 0, preset, set) && preset == 0);
  Check(std::memcmp(values.data(), data + CZPFImagerFile::HeaderSize, values.size()) == 0);
  Check(!reader.ReadFrame(view, 1, preset, set));
  view.height = height + 1;
  Check(!reader.ReadFrame(view, 0, preset, set));
  return 0;
}
