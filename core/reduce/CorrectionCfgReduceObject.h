#pragma once

#include "core/base/ValueText.h"
#include "core/reduce/ReduceObjectClass.h"

#include <memory>

namespace qor::reduce {

class CReduceObjectSet;

// How the non-uniformity correction of a stream is applied: whether the gain
// and offset maps and whether the bad-pixel replacement of the stream's
// correction objects are used, and whether corrected values (gain x value +
// offset) are limited to minValue .. maxValue. Exists only while a recording
// is open: it has no stored form (Write and CalcCrc32 fail, `saveEnabled` is
// false) and no XML form. Looked up per stream with preset -1.
class CCorrectionCfgReduceObject : public TReduceObjectClass<CCorrectionCfgReduceObject>
{
public:
  static constexpr SGuid ClassTypeId =
      MakeGuid(0x191F2684, 0x72A2, 0x407C, 0x8D, 0xEC, 0x39, 0xDD, 0x57, 0xB9, 0xAB, 0xE0);
  static constexpr const char* ClassName = "CorrectionCfg";
  static constexpr uint32_t CurrentVersion = 0x10000;
  static constexpr double DefaultMaxValue = 16383.0; // 2^14 - 1

  bool applyGainOffset = true;
  bool applyBadPixels = true;
  bool clampOutput = true;
  double minValue = 0.0;
  double maxValue = DefaultMaxValue;

  // Valid, not to be saved.
  CCorrectionCfgReduceObject();

  // `valid` true and the five defaults; the other base fields stay.
  void Reset() override;
};

// The correction configuration of a stream (preset -1), created when missing
// and `create` is set; empty otherwise or when the object found is of another
// class.
std::shared_ptr<CCorrectionCfgReduceObject> GetCorrectionCfg(CReduceObjectSet& set, bool create);
std::shared_ptr<CCorrectionCfgReduceObject> GetCorrectionCfgForStream(CReduceObjectSet& set, uint16_t stream,
                                                                      bool create);

} // namespace qor::reduce
