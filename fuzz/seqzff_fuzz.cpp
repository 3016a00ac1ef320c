// Opens hostile bytes as a SEQ-ZFF recording through an in-memory file
// system, fills its metadata and reads its frames.
//
// An opened recording must have 1 to 2048 x 1536 pixels and at least one
// frame whose block lies in the input; the path probe must accept what opens;
// filling the metadata must succeed, leaving correction maps only of the
// image's size and always a workspace object; the first frames must read (or fail)
// through a view of the recording's size, and the frame after the last must
// be refused. Opening again finds the same frame table.

#include "core/file/seq/SEQZFFImagerFile.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CSEQZFFImagerFile;
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"input.seq", data, size);

  const bool probed = CSEQZFFImagerFile::ProbePath(&fs, L"input.seq", 0);
  CSEQZFFImagerFile reader;
  if (!reader.Open(&fs, L"input.seq", 0))
    return 0;
  Check(probed);
  const uint32_t width = reader.GetWidth();
  const uint32_t height = reader.GetHeight();
  const uint32_t frames = reader.GetFrameCount();
  Check(width >= 1 && width <= CSEQZFFImagerFile::MaxWidth && height >= 1 && height <= CSEQZFFImagerFile::MaxHeight);
  Check(frames >= 1 && frames == reader.GetFrameTable().size());
  for (const CSEQZFFImagerFile::SFrameSpan& span : reader.GetFrameTable())
    Check(span.length >= 64 && span.offset + span.length <= size);

  qor::reduce::CReduceObjectSet set;
  Check(reader.FillReduceObjects(set));
  // Correction maps are all of the image's size, or the object is gone; the
  // workspace settings are always there.
  const std::size_t pixels = std::size_t{width} * height;
  if (auto correction = set.GetTyped<qor::reduce::CCorrectionReduceObject>(0, 0, false)) {
    Check(correction->valid && correction->GetPixelCount() == pixels);
    for (std::size_t size : {correction->gainMap.size(), correction->offsetMap.size(), correction->badPixelMap.size()})
      Check(size == 0 || size == pixels);
  }
  auto workspace = set.GetTyped<qor::reduce::CWorkspaceReduceObject>(0, qor::reduce::AnyPreset, false);
  Check(workspace != nullptr);
  std::vector<uint16_t> samples(std::size_t{width} * height);
  qor::TypedImageView view{qor::EElementType::UInt16,   samples.data(), width, height, 1, uint64_t{width} * 2,
                           uint64_t{width} * height * 2};
  uint8_t preset = 0;
  for (uint32_t frame = 0; frame < std::min<uint32_t>(frames, 8); ++frame) {
    Check(reader.ReadFrameHeader(frame, preset, set) && preset == 0);
    reader.ReadFrame(view, frame, preset, set);
  }
  Check(!reader.ReadFrame(view, frames, preset, set));
  Check(!reader.ReadFrameHeader(frames, preset, set));

  const std::vector<CSEQZFFImagerFile::SFrameSpan> table = reader.GetFrameTable();
  Check(reader.Open(&fs, L"input.seq", 0));
  Check(reader.GetFrameTable() == table);
  return 0;
}
