// Opens hostile bytes as a raw frame recording through an in-memory file
// system: the first four bytes (little-endian) give the length of the
// ".info" chunks that follow, the next byte the length of a ".psmap" file,
// and the rest is the data file.
//
// An opened recording has fewer than 2^32 frames, all inside the data file;
// the first frames read (or fail) through a view of the recording's size,
// presets are 0 to 7 or 255, the frame after the last is refused, and the
// ".psmap" file is never written.

#include "core/file/raw/RawImagerFile.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CRawImagerFile;
  if (size < 5)
    return 0;
  uint32_t infoSize = 0;
  std::memcpy(&infoSize, data, 4);
  const std::size_t mapSize = data[4];
  data += 5;
  size -= 5;
  if (infoSize > size || mapSize > size - infoSize)
    return 0;
  const std::vector<uint8_t> map(data + infoSize, data + infoSize + mapSize);
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"rec.raw.info", data, infoSize);
  fs.SetFile(L"rec.raw.psmap", map);
  const std::size_t dataSize = size - infoSize - mapSize;
  fs.SetFile(L"rec.raw", data + infoSize + mapSize, dataSize);

  CRawImagerFile raw;
  if (!raw.Open(&fs, L"rec.raw", 0))
    return 0;
  const uint32_t frames = raw.GetFrameCount();
  Check(frames < UINT32_MAX);
  Check(frames == 0 || raw.GetFrameSize() <= dataSize);
  const qor::EElementType type = raw.GetPixelType();
  const uint32_t width = raw.GetWidth();
  const uint32_t height = raw.GetHeight();
  qor::reduce::CReduceObjectSet set;
  Check(raw.FillReduceObjects(set));
  uint8_t preset = 0;
  if (qor::ElementCode(type) < qor::ElementCode(qor::EElementType::none)) {
    const uint64_t bytes = uint64_t{width} * height * static_cast<uint64_t>(qor::GetElementSize(type));
    if (bytes <= (uint64_t{1} << 26)) {
      std::vector<uint8_t> buffer(bytes);
      qor::TypedImageView view{
          type, buffer.data(), width, height, 1, uint64_t{width} * static_cast<uint64_t>(qor::GetElementSize(type)),
          bytes};
      for (uint32_t frame = 0; frame < std::min<uint32_t>(frames, 4); ++frame)
        raw.ReadFrame(view, frame, preset, set);
      Check(!raw.ReadFrame(view, frames, preset, set));
    }
  }
  for (uint32_t frame = 0; frame < std::min<uint32_t>(frames, 4); ++frame) {
    const uint32_t p = raw.GetPresetOfFrame(frame);
    Check(p <= 7 || p == CRawImagerFile::UnknownPreset);
    raw.ReadFrameHeader(frame, preset, set);
  }
  Check(!raw.ReadFrameHeader(frames, preset, set));
  raw.Close();
  Check(fs.GetFile(L"rec.raw.psmap") == map);
  return 0;
}
