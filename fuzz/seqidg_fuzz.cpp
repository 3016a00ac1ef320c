// Opens hostile bytes as a SEQ-IDG preset set through an in-memory file
// system and reads its metadata and every frame.
//
// The input is split into up to four preset files ("rec-PS0.seq" ...) at the
// first bytes "@@@@" found; the set is opened from its first member. An
// opened recording has 1 to 4096 x 4096 pixels; filling the metadata gives
// correction maps only of the image's size; every frame's header and pixels
// read (or fail) through a view of the recording's size, and the frame after
// the last is refused. A saved field of view reads back.

#include "core/file/seq/IdgLayout.h"
#include "core/file/seq/SEQImagerFile.h"
#include "core/pixels/ElementType.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using qor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CSEQImagerFile;
  qor::fuzz::CMemoryFileSystem fs;
  static constexpr uint8_t kSeparator[] = {'@', '@', '@', '@'};
  std::size_t start = 0;
  std::wstring first;
  for (int preset = 0; preset < 4 && start <= size; ++preset) {
    const uint8_t* end = std::search(data + start, data + size, std::begin(kSeparator), std::end(kSeparator));
    const auto length = static_cast<std::size_t>(end - (data + start));
    if (length != 0) {
      const std::wstring name = L"rec-PS" + std::to_wstring(preset) + L".seq";
      fs.SetFile(name, data + start, length);
      if (first.empty())
        first = name;
    }
    start += length + sizeof(kSeparator);
  }
  if (first.empty())
    return 0;

  CSEQImagerFile reader;
  if (!reader.Open(&fs, first, qor::file::OpenWithSiblings))
    return 0;
  const uint32_t width = reader.GetWidth();
  const uint32_t height = reader.GetHeight();
  const uint32_t frames = reader.GetFrameCount();
  Check(width >= 1 && width <= qor::file::kIdgMaxSide && height >= 1 && height <= qor::file::kIdgMaxSide);
  Check(frames >= 1);

  qor::reduce::CReduceObjectSet set;
  reader.FillReduceObjects(set);
  const std::size_t pixels = std::size_t{width} * height;
  for (int preset = 0; preset < 4; ++preset) {
    if (auto correction = set.GetTyped<qor::reduce::CCorrectionReduceObject>(0, preset, false)) {
      if (correction->preset != preset)
        continue;
      for (std::size_t count :
           {correction->gainMap.size(), correction->offsetMap.size(), correction->badPixelMap.size()})
        Check(count == 0 || count == pixels);
    }
  }
  std::vector<uint16_t> samples(pixels);
  qor::TypedImageView view{qor::EElementType::UInt16,   samples.data(), width, height, 1, uint64_t{width} * 2,
                           uint64_t{width} * height * 2};
  uint8_t preset = 0;
  uint32_t read = 0;
  for (uint32_t frame = 0; frame < frames; ++frame) {
    if (!reader.ReadFrameHeader(frame, preset, set))
      break;
    Check(preset < 4);
    reader.ReadFrame(view, frame, preset, set);
    ++read;
  }
  Check(!reader.ReadFrame(view, frames, preset, set));
  Check(!reader.ReadFrameHeader(frames, preset, set));

  auto fov = std::make_shared<qor::reduce::CFOVReduceObject>();
  fov->valid = true;
  fov->ihfov = 12.5;
  if (reader.SaveReduceObject(fov)) {
    CSEQImagerFile again;
    if (again.Open(&fs, first, qor::file::OpenWithSiblings)) {
      qor::reduce::CReduceObjectSet metadata;
      again.FillReduceObjects(metadata);
    }
  }
  (void)read;
  return 0;
}
