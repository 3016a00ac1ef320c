/*
 * Clears, reads and writes the calibration values as one fixed sequence. The lists in Read and
 * Write must stay in step: 4 + 28 + 8 + 16 bytes make the 56.
 */
#include "core/reduce/QueltaFactoryCalReduceObject.h"

#include "core/reduce/TypedFieldIo.h"

#include <algorithm>

namespace qor::reduce {

void CQueltaFactoryCalReduceObject::Reset()
{
  valid = false;
  modelKind = 0;
  std::fill(std::begin(coefficients), std::end(coefficients), 0.0f);
  lowCount = 0;
  highCount = 0;
  lowTemperature = 0.0f;
  highTemperature = 0.0f;
  detectorTemp = 0.0f;
  integrationTime = 0.0f;
}

bool CQueltaFactoryCalReduceObject::Read(IFile& file, uint32_t /*storedVersion*/, uint32_t /*flags*/)
{
  // Leaves nothing of an earlier record behind when the read fails; `valid` stays false, as Read
  // does not set it.
  Reset();
  return ReadFields(file, modelKind, coefficients, lowCount, highCount, lowTemperature, highTemperature, detectorTemp,
                    integrationTime);
}

bool CQueltaFactoryCalReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return WriteFields(file, modelKind, coefficients, lowCount, highCount, lowTemperature, highTemperature, detectorTemp,
                     integrationTime);
}

} // namespace qor::reduce
