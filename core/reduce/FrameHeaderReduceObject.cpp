/*
 * Duplicates a frame header by assigning it onto a factory-made object, giving null when the
 * factory yields none, and clears one for reuse.
 */
#include "core/reduce/FrameHeaderReduceObject.h"

namespace qor::reduce {

std::shared_ptr<IReduceObject> CFrameHeaderReduceObject::Clone() const
{
  std::shared_ptr<CFrameHeaderReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  if (copy)
    *copy = *this;
  return copy;
}

void CFrameHeaderReduceObject::Reset()
{
  valid = false;
  frame = NoFrame;
  preset = AnyPreset;
  saveEnabled = false;
  version = BaseVersion;
  headerFormat = SGuid{};
  headerBytes.clear();
}

} // namespace qor::reduce
