#include "core/reduce/ZentrikCameraInfoReduceObject.h"

#include "core/reduce/ReduceRecord.h"
#include "core/reduce/TypedFieldIo.h"

namespace qor::reduce {

std::shared_ptr<IReduceObject> CZentrikCameraInfoReduceObject::Clone() const
{
  std::shared_ptr<CZentrikCameraInfoReduceObject> copy = CreateInstance(CReduceObjectFactory::GetInstance());
  if (!copy)
    return {};
  CopyBaseFields(*this, *copy);
  copy->calibrationTemp = calibrationTemp;
  copy->lensTemp = lensTemp;
  copy->fpaTemp = fpaTemp;
  copy->coreTemp = coreTemp;
  copy->carrierTemp = carrierTemp;
  copy->cpuTemp = cpuTemp;
  return copy;
}

void CZentrikCameraInfoReduceObject::Reset()
{
  valid = false;
  calibrationTemp = lensTemp = fpaTemp = coreTemp = carrierTemp = cpuTemp = 0.0f;
}

bool CZentrikCameraInfoReduceObject::Read(IFile& file, uint32_t /*storedVersion*/, uint32_t /*flags*/)
{
  Reset();
  return ReadFields(file, calibrationTemp, lensTemp, fpaTemp, coreTemp, carrierTemp, cpuTemp);
}

bool CZentrikCameraInfoReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return WriteFields(file, calibrationTemp, lensTemp, fpaTemp, coreTemp, carrierTemp, cpuTemp);
}

} // namespace qor::reduce
