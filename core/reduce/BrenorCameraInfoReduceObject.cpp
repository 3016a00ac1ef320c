/*
 * Stores and restores one camera header block, a 32-byte extra block, a flag for each and an
 * optional double. Read clears the object first and accepts two layouts that differ only in their
 * tail.
 */
#include "core/reduce/BrenorCameraInfoReduceObject.h"

#include "core/reduce/TypedFieldIo.h"

namespace qor::reduce {

void CBrenorCameraInfoReduceObject::Reset()
{
  valid = false;
  cameraBlock.fill(0);
  blockValid = false;
  extraData.fill(0);
  extraValid = false;
  extraValue.reset();
}

bool CBrenorCameraInfoReduceObject::Read(IFile& file, uint32_t storedVersion, uint32_t /*flags*/)
{
  Reset();
  if (storedVersion != BaseVersion && storedVersion != CurrentVersion)
    return false;
  if (!file.ReadBytes(cameraBlock.data(), CameraBlockSize) || !ReadField(file, blockValid) ||
      !file.ReadBytes(extraData.data(), ExtraDataSize) || !ReadField(file, extraValid))
    return false;
  if (storedVersion == BaseVersion)
    return true;
  // The flag and the double are both consumed even when the flag is false, so the record length
  // stays fixed: 2462 + 1 + 8 = 2471 bytes.
  bool present = false;
  double value = 0.0;
  if (!ReadFields(file, present, value))
    return false;
  if (present)
    extraValue = value;
  return true;
}

bool CBrenorCameraInfoReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  return file.WriteBytes(cameraBlock.data(), CameraBlockSize) && WriteField(file, blockValid) &&
         file.WriteBytes(extraData.data(), ExtraDataSize) && WriteField(file, extraValid) &&
         WriteFields(file, extraValue.has_value(), extraValue.value_or(0.0));
}

} // namespace qor::reduce
