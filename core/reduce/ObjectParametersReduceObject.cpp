/*
 * Converts the object parameters between memory and two stored forms. Read picks the form by
 * storedVersion: up to BaseVersion it takes the fields one after another from the file, above that
 * it takes one 96-byte record and checks it before unpacking. Write produces the record form
 * alone. Both record paths walk the nine floats through a local list, so the two lists must keep
 * the same order.
 */
#include "core/reduce/ObjectParametersReduceObject.h"

#include "core/io/IFile.h"
#include "core/reduce/ReduceRecord.h"

namespace qor::reduce {

namespace {

// Offsets in the 96-byte record. The floats follow the one-byte flag without
// alignment.
constexpr std::size_t kOverrideOffset = 8;
constexpr std::size_t kFirstFloatOffset = 9;
// Nine floats of 4 bytes from offset 9 end at 45, so the mask follows without a gap; another float
// in the lists would overlap it.
constexpr std::size_t kMaskOffset = 45;
// Records of this version and above come from a layout this class does not know.
constexpr uint32_t kFirstRefusedVersion = 0x20000;

} // namespace

CObjectParametersReduceObject::CObjectParametersReduceObject()
{
  valid = true;
  // Write stores this number in the record; 0x10001 is below kFirstRefusedVersion, so Read accepts
  // it.
  version = CurrentVersion;
}

void CObjectParametersReduceObject::Reset()
{
  ResetKeepingBaseFields(*this);
}

bool CObjectParametersReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  if (storedVersion <= BaseVersion) {
    // The oldest form, field by field; a short read leaves what was read.
    return file.ReadValue(override) && file.ReadValue(emissivity) && file.ReadValue(distance) &&
           file.ReadValue(reflectedTemp) && file.ReadValue(atmosphereTemp) && file.ReadValue(extOpticsTemp) &&
           file.ReadValue(extOpticsTransmission) && file.ReadValue(estAtmosphericTransmission) &&
           file.ReadValue(atmosphericTransmissionUsed) && file.ReadValue(relativeHumidity) &&
           file.ReadValue(editableMask);
  }

  TReduceRecord<RecordSize> record;
  // The checks come before the first assignment, so a refused record leaves the current values as
  // they were.
  if (!record.ReadFrom(file) || record.GetStoredSize() != RecordSize ||
      record.GetStoredVersion() >= kFirstRefusedVersion)
    return false;
  override = record.GetBool(kOverrideOffset);
  float* const values[] = {&emissivity,
                           &distance,
                           &reflectedTemp,
                           &atmosphereTemp,
                           &extOpticsTemp,
                           &extOpticsTransmission,
                           &estAtmosphericTransmission,
                           &atmosphericTransmissionUsed,
                           &relativeHumidity};
  std::size_t offset = kFirstFloatOffset;
  for (float* value : values) {
    *value = record.Get<float>(offset);
    offset += sizeof(float);
  }
  editableMask = record.Get<uint32_t>(kMaskOffset);
  return true;
}

bool CObjectParametersReduceObject::Write(IFile& file, uint32_t flags) const
{
  TReduceRecord<RecordSize> record(version);
  // The flag can only turn the stored byte on: an override already set is stored without it, and
  // the member itself does not change.
  record.PutBool(kOverrideOffset, override || (flags & ReduceWriteForceOverride) != 0);
  const float values[] = {emissivity,
                          distance,
                          reflectedTemp,
                          atmosphereTemp,
                          extOpticsTemp,
                          extOpticsTransmission,
                          estAtmosphericTransmission,
                          atmosphericTransmissionUsed,
                          relativeHumidity};
  std::size_t offset = kFirstFloatOffset;
  for (float value : values) {
    record.Put<float>(offset, value);
    offset += sizeof(float);
  }
  record.Put<uint32_t>(kMaskOffset, editableMask);
  return record.WriteTo(file);
}

} // namespace qor::reduce
