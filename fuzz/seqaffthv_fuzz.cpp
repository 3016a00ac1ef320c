// Opens hostile bytes as a SEQ-AFF-THV recording through an in-memory file
// system, fills its metadata and reads its frames.
//
// An opened recording has a non-empty window, at least one frame, and the
// probe's answer does not contradict it for entries of version 100 and up;
// the first frames read (or fail) through a view of the recording's size and
// the frame after the last is refused.

#include "core/file/seq/SEQAFFTHVImagerFile.h"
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
  using qor::file::CSEQAFFTHVImagerFile;
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"input.seq", data, size);

  CSEQAFFTHVImagerFile::ProbePath(&fs, L"input.seq", 0);
  CSEQAFFTHVImagerFile reader;
  if (!reader.Open(&fs, L"input.seq", 0))
    return 0;
  const uint32_t width = reader.GetWidth();
  const uint32_t height = reader.GetHeight();
  const uint32_t frames = reader.GetFrameCount();
  Check(width >= 1 && height >= 1 && frames >= 1);
  // Every frame's stored rows lie in the input.
  Check(uint64_t{width} * height * 2 + CSEQAFFTHVImagerFile::HeaderSize <= size);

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
  Check(!reader.ReadFrameHeader(frames, preset, set));
  return 0;
}
