#include "core/reduce/AbateCfgReduceObject.h"

#include "core/io/IFile.h"
#include "core/reduce/ReduceRecord.h"

#include <algorithm>
#include <cmath>

namespace qor::reduce {

namespace {

constexpr std::size_t kEnabledOffset = 8;
constexpr std::size_t kSearchModeOffset = 9;
constexpr std::size_t kEntryCountOffset = 10;
constexpr std::size_t kFirstEntryOffset = 32;
constexpr uint32_t kEntrySize = 32;
constexpr std::size_t kEntryRangeOffset = 4;
constexpr std::size_t kEntryLowerOffset = 5;
constexpr std::size_t kEntryUpperOffset = 7;

constexpr uint32_t kShortBlockSize = 160;
constexpr uint32_t kLongBlockSize = 288;
static_assert(kFirstEntryOffset + 4 * kEntrySize == kShortBlockSize);
static_assert(kFirstEntryOffset + 8 * kEntrySize == kLongBlockSize);

// The first version of the 160-byte block and of the 288-byte block.
constexpr uint32_t kShortBlockVersion = 0x10001;
constexpr uint32_t kLongBlockVersion = 0x20000;

struct SBlockEntry
{
  uint8_t range;
  uint16_t lower;
  uint16_t upper;
};

// Reads one block of N bytes holding `entryCount` entries and checks all of
// it (size, version below `versionLimit`, count, entry sizes) before the
// object is touched.
template <std::size_t N>
bool ReadBlock(IFile& file, uint32_t versionLimit, uint8_t entryCount, uint8_t& enabledByte, uint8_t& searchByte,
               SBlockEntry (&entries)[8])
{
  TReduceRecord<N> record;
  if (!record.ReadFrom(file) || record.GetStoredSize() != N || record.GetStoredVersion() >= versionLimit ||
      record.template Get<uint8_t>(kEntryCountOffset) != entryCount)
    return false;
  for (uint8_t i = 0; i < entryCount; ++i) {
    const std::size_t at = kFirstEntryOffset + kEntrySize * i;
    if (record.template Get<uint32_t>(at) != kEntrySize)
      return false;
    entries[i].range = record.template Get<uint8_t>(at + kEntryRangeOffset);
    entries[i].lower = record.template Get<uint16_t>(at + kEntryLowerOffset);
    entries[i].upper = record.template Get<uint16_t>(at + kEntryUpperOffset);
  }
  enabledByte = record.template Get<uint8_t>(kEnabledOffset);
  searchByte = record.template Get<uint8_t>(kSearchModeOffset);
  return true;
}

// A total order on floating-point keys: numbers ascending, NaN after them all.
template <typename F>
bool NumberBefore(F left, F right)
{
  if (std::isnan(left))
    return false;
  return std::isnan(right) || left < right;
}

template <typename F>
bool SameKey(F left, F right)
{
  return std::isnan(left) ? std::isnan(right) : left == right;
}

} // namespace

CAbateCfgReduceObject::CAbateCfgReduceObject()
{
  version = CurrentVersion;
  Reset();
}

std::shared_ptr<IReduceObject> CAbateCfgReduceObject::Clone() const
{
  std::shared_ptr<CAbateCfgReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  if (copy)
    *copy = *this;
  return copy;
}

void CAbateCfgReduceObject::Reset()
{
  valid = true;
  enabled = false;
  searchMode = 0;
  for (int range = 0; range < RangeCount; ++range) {
    lowerLimit[range] = DefaultLowerLimit;
    upperLimit[range] = DefaultUpperLimit;
    mergeOrder[range] = static_cast<uint8_t>(range);
  }
}

bool CAbateCfgReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  if (storedVersion < kShortBlockVersion) {
    // The oldest form: four ranges, each field stored as soon as it arrives;
    // the search mode only once the whole sequence is there.
    // A value that arrives short leaves its field as it was.
    uint8_t searchByte = 0;
    if (!file.ReadValue(enabled) || !file.ReadValue(searchByte))
      return false;
    for (int range = 0; range < 4; ++range) {
      uint16_t limit = 0;
      if (!file.ReadValue(limit))
        return false;
      lowerLimit[range] = limit;
      if (!file.ReadValue(limit))
        return false;
      upperLimit[range] = limit;
    }
    for (int position = 0; position < 4; ++position) {
      uint8_t range = 0;
      if (!file.ReadValue(range))
        return false;
      // The merge indexes the limits by these numbers: keep them in range,
      // as the block layouts do.
      mergeOrder[position] = ClampRange(range);
    }
    searchMode = searchByte;
    return true;
  }

  const bool longBlock = storedVersion >= kLongBlockVersion;
  const uint8_t entryCount = longBlock ? 8 : 4;
  uint8_t enabledByte = 0;
  uint8_t searchByte = 0;
  SBlockEntry entries[8] = {};
  const bool ok = longBlock ? ReadBlock<kLongBlockSize>(file, 0x30000, 8, enabledByte, searchByte, entries)
                            : ReadBlock<kShortBlockSize>(file, 0x20000, 4, enabledByte, searchByte, entries);
  if (!ok)
    return false;

  enabled = enabledByte != 0;
  searchMode = searchByte;
  for (int position = 0; position < RangeCount; ++position) {
    if (position < entryCount) {
      const uint8_t range = ClampRange(entries[position].range);
      mergeOrder[position] = range;
      lowerLimit[range] = entries[position].lower;
      upperLimit[range] = entries[position].upper;
    } else {
      mergeOrder[position] = static_cast<uint8_t>(position);
      lowerLimit[position] = DefaultLowerLimit;
      upperLimit[position] = DefaultUpperLimit;
    }
  }
  return true;
}

bool CAbateCfgReduceObject::Write(IFile& file, uint32_t flags) const
{
  TReduceRecord<kLongBlockSize> record(version);
  record.Put<uint8_t>(kEnabledOffset, (flags & ReduceWriteForceOverride) != 0 || enabled ? 1 : 0);
  // Only the low byte is stored, and only zero against non-zero matters to
  // the merge: a non-zero mode whose low byte is zero is stored as 1 so that
  // it does not come back as the forward search.
  const uint8_t searchByte = static_cast<uint8_t>(searchMode & 0xFF);
  record.Put<uint8_t>(kSearchModeOffset, searchByte == 0 && searchMode != 0 ? 1 : searchByte);
  record.Put<uint8_t>(kEntryCountOffset, RangeCount);
  for (int position = 0; position < RangeCount; ++position) {
    const std::size_t at = kFirstEntryOffset + kEntrySize * static_cast<std::size_t>(position);
    const uint8_t range = ClampRange(mergeOrder[position]);
    record.Put<uint32_t>(at, kEntrySize);
    record.Put<uint8_t>(at + kEntryRangeOffset, range);
    record.Put<uint16_t>(at + kEntryLowerOffset, lowerLimit[range]);
    record.Put<uint16_t>(at + kEntryUpperOffset, upperLimit[range]);
  }
  return record.WriteTo(file);
}

void SortRangeKeys(std::vector<RangeKey>& keys)
{
  std::sort(keys.begin(), keys.end(), [](const RangeKey& left, const RangeKey& right) {
    if (!SameKey(left.sortKey, right.sortKey))
      return NumberBefore(left.sortKey, right.sortKey);
    // Descending, NaN last.
    if (std::isnan(left.tieKey))
      return false;
    return std::isnan(right.tieKey) || left.tieKey > right.tieKey;
  });
}

} // namespace qor::reduce
