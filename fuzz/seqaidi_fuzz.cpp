// Opens hostile bytes as a SEQ-AIDI recording through an in-memory file
// system, fills its metadata and reads its frames.
//
// An opened recording was accepted by the probe, has a non-empty image and a
// whole number of frames in the input; its first frame reads, later ones read
// or fail, and the frame after the last is refused.

#include "core/file/seq/SEQAIDIImagerFile.h"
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
  using qor::file::CSEQAIDIImagerFile;
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"input.seq", data, size);

  const bool probed = CSEQAIDIImagerFile::ProbePath(&fs, L"input.seq", 0);
  CSEQAIDIImagerFile reader;
  if (!reader.Open(&fs, L"input.seq", 0))
    return 0;
  Check(probed);
  const uint32_t width = reader.GetWidth();
  const uint32_t height = reader.GetHeight();
  const uint32_t frames = reader.GetFrameCount();
  Check(width >= 1 && height >= 1 && frames >= 1);
  Check((CSEQAIDIImagerFile::HeaderSize + uint64_t{width} * height * 2) * frames == size);

  qor::reduce::CReduceObjectSet set;
  Check(reader.FillReduceObjects(set));
  std::vector<uint16_t> samples(std::size_t{width} * height);
  qor::TypedImageView view{qor::EElementType::UInt16,   samples.data(), width, height, 1, uint64_t{width} * 2,
                           uint64_t{width} * height * 2};
  uint8_t preset = 0;
  Check(reader.ReadFrame(view, 0, preset, set) && preset == 0);
  for (uint32_t frame = 1; frame < std::min<uint32_t>(frames, 8); ++frame)
    reader.ReadFrame(view, frame, preset, set);
  Check(!reader.ReadFrame(view, frames, preset, set));
  return 0;
}
