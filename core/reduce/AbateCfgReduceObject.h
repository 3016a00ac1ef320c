#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <cstdint>
#include <vector>

namespace qor::reduce {

// How the calibration ranges of a multi-range recording are merged into one
// frame: the sequence in which the ranges are tried and, per range number,
// the corrected counts between which that range's values are trusted
// (core/pipeline/MergeRanges.h applies it). A new object holds usable defaults and counts
// as valid: identity order, limits 1000 and 15000, forward search.
//
// Stored forms: a 288-byte block of eight entries (written, version 0x20000
// and above), a 160-byte block of four entries (0x10001 to 0x1FFFF) and a
// 22-byte field sequence in the file's byte order (0x10000 and below). No
// XML form.
class CAbateCfgReduceObject : public TReduceObjectClass<CAbateCfgReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x12C99632, 0xE051, 0x4922, 0xB9, 0xA3, 0xA7, 0x25, 0x92, 0x71, 0xC9, 0x4D);
  static constexpr const char* ClassName = "AbateCfg";
  static constexpr uint32_t CurrentVersion = 0x20000;
  static constexpr int RangeCount = 8;
  static constexpr uint16_t DefaultLowerLimit = 1000;
  static constexpr uint16_t DefaultUpperLimit = 15000;

  // Filled from a multi-range recording; stored and copied, not used by the merge.
  bool enabled = false;
  // Indexed by range number.
  uint16_t lowerLimit[RangeCount];
  uint16_t upperLimit[RangeCount];
  // The range number tried at each merge position.
  uint8_t mergeOrder[RangeCount];
  // 0: forward search against upperLimit; anything else: backward search
  // against lowerLimit.
  int32_t searchMode = 0;

  CAbateCfgReduceObject();

  // Copies `version` as well: a clone writes the block version of its source.
  std::shared_ptr<IReduceObject> Clone() const override;
  // Defaults of every own field; `valid` true; the other base fields kept.
  void Reset() override;
  // Does not reset first: a layout that carries four ranges leaves ranges 4
  // to 7 of the merge as they were (the 160-byte block sets them to their
  // defaults). A block is checked whole before anything is taken.
  bool Read(IFile& file, uint32_t storedVersion, uint32_t flags) override;
  // Always the 288-byte block; with ReduceWriteForceOverride the `enabled`
  // byte is stored as 1.
  bool Write(IFile& file, uint32_t flags) const override;

  // A stored range number above 7 stands for range 7.
  static uint8_t ClampRange(uint32_t range) { return range > 7 ? 7 : static_cast<uint8_t>(range); }
};

// One usable range of a multi-range recording and the keys by which the
// readers order the ranges before they fill `mergeOrder`.
struct RangeKey
{
  uint8_t rangeNumber = 0;
  float sortKey = 0.0f;
  double tieKey = 0.0;
};

// Ascending by sortKey; equal sortKeys descending by tieKey. The order of
// keys equal in both is not fixed. Keys come from recordings, so NaN is
// possible: a NaN sortKey sorts after every number and a NaN tieKey after
// every number among its equals, which keeps the order total.
void SortRangeKeys(std::vector<RangeKey>& keys);

} // namespace qor::reduce
