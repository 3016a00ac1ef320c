/*
 * Keeps seven detector values and fourteen constants, and moves them unchanged between memory and
 * a stored record.
 */
#include "core/reduce/BrenorFactoryCalReduceObject.h"

#include "core/reduce/TypedFieldIo.h"

#include <algorithm>

namespace qor::reduce {

void CBrenorFactoryCalReduceObject::Reset()
{
  valid = false;
  detectorA = 0.0f;
  detectorB = 0;
  detectorC = 0;
  detectorD = 0.0f;
  detectorE = 0;
  detectorF = 0;
  detectorG = 0;
  std::fill(std::begin(constants), std::end(constants), 0.0f);
}

bool CBrenorFactoryCalReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  Reset();
  if (storedVersion != CurrentVersion)
    return false;
  // The argument order is the stored layout and must match Write: 4 + 4 + 4 + 4 + 2 + 2 + 2 + 14 x
  // 4 = 78 bytes.
  return ReadFields(file, detectorA, detectorB, detectorC, detectorD, detectorE, detectorF, detectorG, constants);
}

bool CBrenorFactoryCalReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return WriteFields(file, detectorA, detectorB, detectorC, detectorD, detectorE, detectorF, detectorG, constants);
}

} // namespace qor::reduce
