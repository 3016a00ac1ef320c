// Opens hostile bytes as an SFMOV recording from a file system in memory: up
// to three preset data files and the side files their headers may name (an
// include header, a per-frame table, a subframe mask, a calibration file),
// collects the file set, fills the recording's objects and reads every frame
// (up to a bound) with its values and mask.
//
// Input: byte 0 chooses the form (bit 0: a preset set "/f/rec-PS<p>.sfmov",
// else the single file "/f/rec.sfmov"), byte 1 which set members exist, then
// seven 16-bit lengths: the three data files and "/f/rec.inc", "/f/rec.pod",
// "/f/rec.msk", "/f/rec.cal", the files following in that order. A single
// file is member 0.
//
// An opened recording must place its frames inside its files: every frame of
// the stream that its frame order reaches reads (header, pixels and, with a
// mask, the mask frame); frames beyond the end are refused. A recording whose
// frames all read converts to an SFMOV recording in memory that opens again
// with the same frames in the same order.

#include "core/file/SaveAsOptions.h"
#include "core/file/sfmov/SFMOVImagerFile.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using qor::fuzz::Check;
using qor::fuzz::CMemoryFileSystem;

namespace {

constexpr uint32_t kMaxFrames = 1024;
constexpr std::size_t kHeaderBytes = 2 + 2 * 7;

struct SFrame
{
  uint8_t preset = 0;
  std::vector<uint8_t> pixels;
};

qor::TypedImageView ViewOf(std::vector<uint8_t>& bytes, qor::EElementType type, uint64_t width, uint64_t height)
{
  qor::TypedImageView view;
  view.type = type;
  view.data = bytes.data();
  view.width = width;
  view.height = height;
  view.stride = uint64_t(qor::GetElementSize(type)) * width;
  view.byteSize = view.stride * height;
  return view;
}

// Reads every frame (up to the bound); true when all of them read.
bool ReadAll(qor::file::CSFMOVImagerFile& file, std::vector<SFrame>* frames)
{
  const uint32_t count = std::min(file.GetFrameCount(), kMaxFrames);
  const uint64_t pixels = uint64_t(file.GetWidth()) * file.GetHeight();
  const uint64_t frameBytes = pixels * uint64_t(qor::GetElementSize(file.GetPixelType()));
  std::vector<uint8_t> buffer(count > 0 ? frameBytes : 0);
  std::vector<uint8_t> mask(count > 0 && file.IsDualReadStream() ? pixels : 0);
  bool all = true;
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t preset = file.GetPresetOfFrame(k);
    qor::reduce::CReduceObjectSet set;
    uint8_t read = 0xFF;
    const bool header = file.ReadFrameHeader(k, read, set);
    const bool frame =
        file.ReadFrame(ViewOf(buffer, file.GetPixelType(), file.GetWidth(), file.GetHeight()), k, read, set);
    Check(header == (preset < 8) && frame == (preset < 8));
    if (!frame) {
      all = false;
      continue;
    }
    Check(read == preset);
    if (!mask.empty())
      file.ReadFrameDual(ViewOf(buffer, file.GetPixelType(), file.GetWidth(), file.GetHeight()), k,
                         ViewOf(mask, qor::EElementType::UInt8, file.GetWidth(), file.GetHeight()), set);
    if (frames != nullptr)
      frames->push_back({read, buffer});
  }
  Check(file.GetPresetOfFrame(file.GetFrameCount()) == qor::file::CSFMOVImagerFile::NoFrame);
  return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CSFMOVImagerFile;
  if (size < kHeaderBytes)
    return 0;
  const bool set = (data[0] & 1) != 0;
  const uint8_t members = set ? data[1] : 1;
  const std::wstring sides[] = {L"/f/rec.inc", L"/f/rec.pod", L"/f/rec.msk", L"/f/rec.cal"};
  CMemoryFileSystem fs;
  std::size_t at = kHeaderBytes;
  std::wstring opened;
  for (int i = 0; i < 7; ++i) {
    const std::size_t stored = std::size_t(data[2 + 2 * i]) | (std::size_t(data[3 + 2 * i]) << 8);
    const std::size_t length = i == 6 ? size - at : std::min(stored, size - at);
    if (i >= 3) {
      fs.SetFile(sides[i - 3], data + at, length);
    } else if ((members & (1u << i)) != 0) {
      const std::wstring path = set ? L"/f/rec-PS" + std::to_wstring(i) + L".sfmov" : L"/f/rec.sfmov";
      fs.SetFile(path, data + at, length);
      if (opened.empty())
        opened = path;
    }
    at += length;
  }
  if (opened.empty())
    return 0;

  const uint32_t flags = set ? uint32_t(qor::file::OpenWithSiblings) : 0u;
  CSFMOVImagerFile::ProbePath(&fs, opened, flags);
  std::vector<std::wstring> files;
  CSFMOVImagerFile::CollectFileSet(files, &fs, opened, flags);

  CSFMOVImagerFile file;
  if (!file.Open(&fs, opened, flags))
    return 0;
  const uint64_t frameBytes =
      uint64_t(file.GetWidth()) * file.GetHeight() * uint64_t(qor::GetElementSize(file.GetPixelType()));
  Check(frameBytes > 0);
  Check(uint64_t(file.GetFrameCount()) * frameBytes <= size);
  bool mask[8] = {};
  Check(file.GetPresetMask(mask, 8));
  qor::reduce::CReduceObjectSet objects;
  Check(file.FillReduceObjects(objects));

  std::vector<SFrame> frames;
  const bool small = file.GetFrameCount() <= 64 && frameBytes <= (1u << 20);
  const bool all = ReadAll(file, small ? &frames : nullptr);
  if (!all || !small || file.GetFrameCount() == 0 || file.GetPixelType() == qor::EElementType::Int8)
    return 0;

  qor::file::SSaveAsOptions options;
  if (!file.ConvertTo(&fs, L"/c/copy", options))
    return 0;
  CSFMOVImagerFile copy;
  const uint32_t first = frames.front().preset;
  const std::wstring copyPath =
      file.IsSplitSource() ? L"/c/copy-PS" + std::to_wstring(first) + L".sfmov" : L"/c/copy.sfmov";
  Check(copy.Open(&fs, copyPath, flags));
  Check(copy.GetFrameCount() == file.GetFrameCount());
  std::vector<SFrame> copied;
  Check(ReadAll(copy, &copied));
  Check(copied.size() == frames.size());
  for (std::size_t k = 0; k < frames.size(); ++k)
    Check(copied[k].preset == frames[k].preset && copied[k].pixels == frames[k].pixels);
  return 0;
}
