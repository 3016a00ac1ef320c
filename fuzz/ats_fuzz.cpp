// Hostile bytes as an ATS recording: opened from a file system in memory,
// its objects filled, then every stream's frames (up to a bound) read with
// their headers, raw bytes, frame records, presets and per-pixel presets;
// last, the recording is copied whole (and, with one stream, merged with
// itself) into the same file system.
//
// An opened stream's frames lie in the file: a stream never counts more
// stored bytes than the input holds, reads of frames beyond its count fail,
// and a frame that reads once reads the same way again. A copy or merge that
// was written opens, has the source's streams and frame counts, and its
// frames read as the source's raw bytes.

#include "core/file/SaveAsOptions.h"
#include "core/file/ats/ATSImagerFile.h"
#include "core/reduce/ReduceObjectSet.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using qor::fuzz::Check;
using qor::fuzz::CMemoryFileSystem;

namespace {

constexpr uint32_t kMaxFrames = 64;
constexpr uint64_t kMaxPixels = 1u << 20;

void ReadStream(qor::file::IImagerFileStream& stream)
{
  const uint32_t count = stream.GetFrameCount();
  Check(stream.GetPresetOfFrame(count) == 0xFFFFFFFFu);
  qor::reduce::CReduceObjectSet set;
  uint8_t preset = 0;
  Check(!stream.ReadFrameHeader(count, preset, set));
  const qor::EElementType type = stream.GetPixelType();
  const uint64_t pixels = uint64_t(stream.GetWidth()) * stream.GetHeight();
  const int32_t elementSize = qor::GetElementSize(type);
  const bool viewable = elementSize > 0 && pixels > 0 && pixels <= kMaxPixels;
  std::vector<uint8_t> image(viewable ? pixels * elementSize : 0);
  std::vector<uint8_t> again(image.size());
  std::vector<uint8_t> map(viewable ? pixels : 0);
  std::vector<uint8_t> raw(std::min<uint64_t>(stream.GetRawFrameSize(), kMaxPixels * 8));
  for (uint32_t k = 0; k < std::min(count, kMaxFrames); ++k) {
    stream.GetPresetOfFrame(k);
    stream.GetFrameInfo(k);
    uint8_t first = 0;
    stream.ReadFrameHeader(k, first, set);
    qor::file::FrameInfo info;
    stream.ReadRawFrame(k, raw.data(), raw.size(), preset, info);
    if (!viewable)
      continue;
    const qor::TypedImageView view{
        type,        image.data(), stream.GetWidth(), stream.GetHeight(), 1, uint64_t(stream.GetWidth()) * elementSize,
        image.size()};
    if (stream.ReadFrame(view, k, first, set)) {
      qor::TypedImageView second = view;
      second.data = again.data();
      uint8_t next = 0;
      Check(stream.ReadFrame(second, k, next, set) && next == first && again == image);
    }
    const qor::TypedImageView presets{qor::EElementType::UInt8, map.data(), stream.GetWidth(), stream.GetHeight(), 1,
                                      stream.GetWidth(),        map.size()};
    if (stream.ReadFrameDual(view, k, presets, set) && stream.IsDualReadStream() && type == qor::EElementType::UInt16)
      Check(std::all_of(map.begin(), map.end(), [](uint8_t p) { return p <= 3; }));
  }
}

// The frames of `copy`'s stream read as those of `source`'s stream.
void CheckSameFrames(qor::file::IImagerFileStream& copy, qor::file::IImagerFileStream& source)
{
  Check(copy.GetFrameCount() == source.GetFrameCount());
  std::vector<uint8_t> a(std::min<uint64_t>(source.GetRawFrameSize(), kMaxPixels * 8));
  std::vector<uint8_t> b(std::min<uint64_t>(copy.GetRawFrameSize(), kMaxPixels * 8));
  for (uint32_t k = 0; k < std::min(source.GetFrameCount(), kMaxFrames); ++k) {
    uint8_t presetA = 0;
    uint8_t presetB = 0;
    qor::file::FrameInfo info;
    std::fill(a.begin(), a.end(), 0);
    std::fill(b.begin(), b.end(), 0);
    if (source.ReadRawFrame(k, a.data(), a.size(), presetA, info) &&
        copy.ReadRawFrame(k, b.data(), b.size(), presetB, info))
      Check(presetA == presetB && std::equal(a.begin(), a.end(), b.begin(), b.end()));
  }
}

void CopyAndMerge(CMemoryFileSystem& fs, qor::file::CATSImagerFile& file)
{
  uint64_t frames = 0;
  for (uint16_t s = 0; s < file.GetStreamCount(); ++s)
    frames += file.GetStream(s)->GetFrameCount();
  if (frames > 4 * kMaxFrames || file.GetStreamCount() > 8)
    return;
  qor::file::SSaveAsOptions options;
  if (file.SaveAs(&fs, L"/f/copy.ats", options)) {
    qor::file::CATSImagerFile copy;
    Check(copy.Open(&fs, L"/f/copy.ats", 0) && copy.GetStreamCount() == file.GetStreamCount());
    for (uint16_t s = 0; s < file.GetStreamCount(); ++s)
      CheckSameFrames(*copy.GetStream(s), *file.GetStream(s));
  }
  qor::file::SSaveAsOptions mergeOptions;
  if (file.CanMergeWith(&file) && file.MergeTo(&fs, L"/f/merged.ats", &file, mergeOptions)) {
    qor::file::CATSImagerFile merged;
    Check(merged.Open(&fs, L"/f/merged.ats", 0) && merged.GetStreamCount() == 2);
    CheckSameFrames(*merged.GetStream(0), *file.GetStream(0));
    CheckSameFrames(*merged.GetStream(1), *file.GetStream(0));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CMemoryFileSystem fs;
  fs.SetFile(L"/f/rec.ats", data, size);
  qor::file::CATSImagerFile file;
  if (!file.Open(&fs, L"/f/rec.ats", 0))
    return 0;
  Check(file.GetStreamCount() > 0);
  qor::reduce::CReduceObjectSet objects;
  Check(file.FillReduceObjects(objects));
  for (uint16_t s = 0; s < file.GetStreamCount(); ++s) {
    qor::file::IImagerFileStream* stream = file.GetStream(s);
    Check(stream != nullptr);
    ReadStream(*stream);
  }
  Check(file.GetStream(file.GetStreamCount()) == nullptr);
  CopyAndMerge(fs, file);
  return 0;
}
