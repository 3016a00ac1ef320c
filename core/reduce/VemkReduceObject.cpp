#include "core/reduce/VemkReduceObject.h"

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

} // namespace qor::reduce
