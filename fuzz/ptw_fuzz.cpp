// Opens hostile bytes as a PTW recording from a file system in memory: one
// file, or a set of up to four member files with their side files, then
// fills the recording's objects and reads every frame (up to a bound).
//
// Input: byte 0 chooses the form (bit 0: a set; bit 1: the rest after the
// files is the ".inc" file; bit 2: ... the ".obxset" file), byte 1 which set
// members exist, then four 16-bit lengths; the files follow in member order.
// A single file is the whole rest of the input.
//
// An opened recording must place its frames inside its files: every frame
// whose preset is 0 to 7 reads, header and counts, with a single file's
// counts within 14 bits; frames of other presets and frames beyond the end
// are refused. A recording whose frames all read converts to a PTW recording
// in memory that opens again with the same frames.

#include "core/file/SaveAsOptions.h"
#include "core/file/ptw/PTWImagerFile.h"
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
using qor::fuzz::FileOver;

namespace {

constexpr uint32_t kMaxFrames = 4096;

qor::TypedImageView ViewOf(std::vector<uint16_t>& counts, uint16_t width, uint16_t height)
{
  qor::TypedImageView view;
  view.type = qor::EElementType::UInt16;
  view.data = counts.data();
  view.width = width;
  view.height = height;
  view.stride = 2u * width;
  view.byteSize = view.stride * height;
  return view;
}

// Reads every frame (up to the bound); true when all of them read.
bool ReadAll(qor::file::CPTWImagerFile& file, bool singleFile, std::vector<std::vector<uint16_t>>* frames)
{
  const uint32_t count = std::min(file.GetFrameCount(), kMaxFrames);
  // A frame is in the input whole, so its buffer is never larger than it.
  std::vector<uint16_t> counts(count > 0 ? std::size_t(file.GetWidth()) * file.GetHeight() : 0);
  bool all = true;
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t preset = file.GetPresetOfFrame(k);
    qor::reduce::CReduceObjectSet set;
    uint8_t read = 0;
    const bool header = file.ReadFrameHeader(k, read, set);
    const bool frame = file.ReadFrame(ViewOf(counts, file.GetWidth(), file.GetHeight()), k, read, set);
    Check(header == (preset < 8) && frame == (preset < 8));
    if (!frame) {
      all = false;
      continue;
    }
    Check(read == preset);
    if (singleFile)
      Check(std::all_of(counts.begin(), counts.end(), [](uint16_t c) { return c <= 0x3FFF; }));
    if (frames != nullptr)
      frames->push_back(counts);
  }
  Check(file.GetPresetOfFrame(file.GetFrameCount()) == qor::file::CPTWImagerFile::NoFrame);
  return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  using qor::file::CPTWImagerFile;
  if (size < 10)
    return 0;
  const uint8_t mode = data[0];
  const uint8_t members = data[1];
  const bool set = (mode & 1) != 0;
  std::size_t at = 10;
  CMemoryFileSystem fs;
  std::wstring opened;
  if (set) {
    for (int i = 0; i < 4; ++i) {
      // Lengths count 4-byte units.
      const std::size_t stored = std::size_t(data[2 + 2 * i]) | (std::size_t(data[3 + 2 * i]) << 8);
      const std::size_t length = std::min<std::size_t>(4 * stored, size - at);
      if ((members & (1u << i)) == 0)
        continue;
      const std::wstring path = L"/f/rec_" + std::to_wstring(i + 1) + L".ptw";
      fs.SetFile(path, data + at, length);
      at += length;
      if (opened.empty())
        opened = path;
    }
    if (opened.empty())
      return 0;
  } else {
    opened = L"/f/rec.ptw";
    fs.SetFile(opened, data + at, size - at);
    at = size;
  }
  if ((mode & 2) != 0)
    fs.SetFile(L"/f/rec.inc", data + at, size - at);
  if ((mode & 4) != 0)
    fs.SetFile(L"/f/rec.obxset", data + at, size - at);

  CPTWImagerFile file;
  if (!file.Open(&fs, opened, set ? uint32_t(qor::file::OpenWithSiblings) : 0u))
    return 0;
  Check(file.GetWidth() > 0 && file.GetHeight() > 0);
  Check(uint64_t(file.GetFrameCount()) * (2u * file.GetWidth() * file.GetHeight()) <= size);
  bool mask[8] = {};
  file.GetPresetMask(mask, 8);
  qor::reduce::CReduceObjectSet objects;
  file.FillReduceObjects(objects);

  std::vector<std::vector<uint16_t>> frames;
  const bool small = file.GetFrameCount() <= 64 && uint64_t(file.GetWidth()) * file.GetHeight() <= (1u << 20);
  const bool all = ReadAll(file, false, small ? &frames : nullptr);

  // A bare file opens as the same single file its probe says it is.
  if (!set) {
    std::unique_ptr<qor::IFile> bare = FileOver(data + 10, size - 10);
    CPTWImagerFile other;
    Check(other.Open(bare, 0));
    Check(other.GetFrameCount() == file.GetFrameCount());
  }

  if (!all || !small || file.GetFrameCount() == 0)
    return 0;
  qor::file::SSaveAsOptions options;
  if (!file.ConvertTo(&fs, L"/f/copy", options))
    return 0;
  CPTWImagerFile copy;
  Check(copy.Open(&fs, L"/f/copy.ptw", 0));
  Check(copy.GetFrameCount() == file.GetFrameCount());
  std::vector<std::vector<uint16_t>> copied;
  Check(ReadAll(copy, true, &copied));
  // The copy is a single file: its counts are the first's, cut to 14 bits.
  for (std::size_t k = 0; k < frames.size(); ++k) {
    for (std::size_t i = 0; i < frames[k].size(); ++i)
      Check(copied[k][i] == (frames[k][i] & 0x3FFF));
  }
  return 0;
}
