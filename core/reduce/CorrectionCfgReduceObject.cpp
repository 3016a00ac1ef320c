/*
 * Holds the switches and output limits for applying a correction, in memory only, and fetches them
 * from a set by stream.
 */
#include "core/reduce/CorrectionCfgReduceObject.h"

#include "core/reduce/ReduceObjectSet.h"

namespace qor::reduce {

CCorrectionCfgReduceObject::CCorrectionCfgReduceObject()
{
  valid = true;
  version = CurrentVersion;
  saveEnabled = false;
}

void CCorrectionCfgReduceObject::Reset()
{
  valid = true;
  applyGainOffset = true;
  applyBadPixels = true;
  clampOutput = true;
  minValue = 0.0;
  maxValue = DefaultMaxValue;
}

std::shared_ptr<CCorrectionCfgReduceObject> GetCorrectionCfg(CReduceObjectSet& set, bool create)
{
  // Same lookup as GetCorrectionCfgForStream with stream 0. AnyPreset is used because the settings
  // belong to a stream, not to a preset.
  return set.GetTyped<CCorrectionCfgReduceObject>(0, AnyPreset, create);
}

std::shared_ptr<CCorrectionCfgReduceObject> GetCorrectionCfgForStream(CReduceObjectSet& set, uint16_t stream,
                                                                      bool create)
{
  return set.GetTyped<CCorrectionCfgReduceObject>(stream, AnyPreset, create);
}

} // namespace qor::reduce
