// Reads hostile bytes as each record of the calibration and camera families.
//
// The first byte picks the record class, bit 0 of the second the byte order
// of the stream, the next four bytes (little-endian) the version under which
// the record was stored; the rest is the record, attached to a memory file
// without copying. A record that reads must write a form whose CRC and size
// CalcCrc32 reports, that reads back under the record's own version and
// writes the same bytes again, and that a clone writes alike. Records without
// a stored form must refuse to read and leave the stream where it was.

#include "core/io/BoundedFile.h"
#include "core/io/MemFile.h"
#include "core/pipeline/MergeRanges.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using qor::fuzz::Check;

namespace {

struct SRecordClass
{
  const char* name;
  bool stored;
};

const SRecordClass kClasses[] = {
    {"AbateCfg", true},         {"BrenorFactoryCal", true},  {"QueltaFactoryCal", true}, {"TamberlowFactoryCal", true},
    {"OstrelFactoryCal", true}, {"BrenorCameraInfo", true},  {"QueltaCameraInfo", true}, {"ZentrikCameraInfo", true},
    {"FrameHeader", false},     {"PradoviFrameInfo", false}, {"QueltaFrameInfo", false},
};

// The five text fields at the start of the Quelta camera information.
constexpr size_t kQueltaTextBytes = 91;

std::vector<uint8_t> Written(const qor::reduce::IReduceObject& object, bool& ok)
{
  qor::CMemFile file;
  ok = object.Write(file, 0);
  return file.GetSize() == 0 ? std::vector<uint8_t>{}
                             : std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

// The merge the configuration describes, over a few pixels of the input:
// each pixel takes an enabled range and that range's sub-frame value.
void MergeWith(const qor::reduce::CAbateCfgReduceObject& config, uint8_t enabledMask, const uint8_t* data, size_t size)
{
  using qor::reduce::kMergeRanges;
  for (uint8_t range : config.mergeOrder)
    Check(range <= 7);
  constexpr int kPixels = 4;
  uint16_t frames[kMergeRanges][kPixels] = {};
  const uint16_t* pointers[kMergeRanges] = {};
  bool enabled[kMergeRanges] = {};
  for (size_t r = 0; r < kMergeRanges; ++r) {
    for (int i = 0; i < kPixels; ++i)
      frames[r][i] = static_cast<uint16_t>(data[(r * kPixels + i) % size] * 97u);
    pointers[r] = frames[r];
    enabled[r] = ((enabledMask >> r) & 1u) != 0;
  }
  const float* gain[kMergeRanges] = {};
  const int16_t* offset[kMergeRanges] = {};
  const uint32_t* indexMap[kMergeRanges] = {};
  uint16_t out[kPixels] = {};
  uint8_t index[kPixels] = {};
  if (!qor::reduce::MergeRanges<uint16_t>(pointers, kPixels, out, index, enabled, config.mergeOrder, config.lowerLimit,
                                          config.upperLimit, config.searchMode, gain, offset, indexMap, false, 0.0,
                                          0.0))
    return;
  for (int i = 0; i < kPixels; ++i) {
    Check(enabled[index[i]]);
    Check(out[i] == frames[index[i]][i]);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 6)
    return 0;
  const SRecordClass& recordClass = kClasses[data[0] % (sizeof(kClasses) / sizeof(kClasses[0]))];
  const bool swap = (data[1] & 1) != 0;
  uint32_t version = 0;
  std::memcpy(&version, data + 2, 4);

  auto& factory = qor::reduce::CReduceObjectFactory::GetInstance();
  auto object = factory.CreateByName(recordClass.name);
  Check(object != nullptr);

  qor::CMemFile file;
  const size_t recordSize = size - 6;
  file.Attach(const_cast<uint8_t*>(data + 6), recordSize, false);
  file.SwapBytes = swap;
  const bool read = object->Read(file, version, 0);
  Check(file.Tell() >= 0 && file.Tell() <= static_cast<int64_t>(recordSize));
  if (!recordClass.stored) {
    Check(!read && file.Tell() == 0);
    uint32_t crc = 0;
    uint64_t crcSize = 0;
    Check(!object->CalcCrc32(crc, crcSize, 0));
    return 0;
  }
  if (auto tamberlow = std::dynamic_pointer_cast<qor::reduce::CTamberlowFactoryCalReduceObject>(object))
    Check(static_cast<uint64_t>(tamberlow->tableCount) * 16 <= recordSize);
  if (!read)
    return 0;
  if (auto config = std::dynamic_pointer_cast<qor::reduce::CAbateCfgReduceObject>(object))
    MergeWith(*config, data[1], data, size);

  bool wrote = false;
  const std::vector<uint8_t> first = Written(*object, wrote);
  Check(wrote && !first.empty());

  uint32_t crc = 0;
  uint64_t crcSize = 0;
  Check(object->CalcCrc32(crc, crcSize, 0));
  Check(crcSize == first.size());
  Check(crc == qor::CalcCRC32(first.data(), static_cast<uint32_t>(first.size())));

  auto again = factory.CreateByName(recordClass.name);
  qor::CMemFile copy;
  copy.Write(first.data(), static_cast<uint32_t>(first.size()));
  copy.Rewind();
  Check(again->Read(copy, object->version, 0));
  Check(copy.Tell() == static_cast<int64_t>(first.size()));
  bool rewrote = false;
  Check(Written(*again, rewrote) == first && rewrote);

  auto clone = object->Clone();
  Check(clone != nullptr);
  bool cloneWrote = false;
  const std::vector<uint8_t> cloned = Written(*clone, cloneWrote);
  Check(cloneWrote && cloned.size() == first.size());
  // A clone of the Quelta camera information copies its texts up to their
  // terminators only; everything after the texts must agree.
  const size_t compareFrom = std::strcmp(recordClass.name, "QueltaCameraInfo") == 0 ? kQueltaTextBytes : 0;
  Check(std::equal(cloned.begin() + compareFrom, cloned.end(), first.begin() + compareFrom));
  return 0;
}
