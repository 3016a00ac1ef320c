#include "core/reduce/VemkReduceObject.h"

#include "core/reduce/ReduceObjectSet.h"

namespace qor::reduce {

CVemkReduceObject::CVemkReduceObject()
{
  version = CurrentVersion;
}

void CVemkReduceObject::Reset()
{
  valid = false;
  calibration.Reset();
}

bool CVemkReduceObject::Read(IFile& file, uint32_t /*storedVersion*/, uint32_t /*flags*/)
{
  return calibration.Read(file, 0);
}

bool CVemkReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return calibration.Write(file, 0);
}

std::shared_ptr<CVemkReduceObject> GetVemk(CReduceObjectSet& set, int8_t preset, bool create)
{
  return set.GetTyped<CVemkReduceObject>(0, preset, create);
}

} // namespace qor::reduce
