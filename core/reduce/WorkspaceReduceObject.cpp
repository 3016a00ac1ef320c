#include "core/reduce/WorkspaceReduceObject.h"

#include "core/io/IFile.h"

namespace qor::reduce {

CWorkspaceReduceObject::CWorkspaceReduceObject()
{
  valid = true;
}

void CWorkspaceReduceObject::Reset()
{
  valid = true;
  text.clear();
}

bool CWorkspaceReduceObject::Read(IFile& file, uint32_t /*storedVersion*/, uint32_t /*flags*/)
{
  uint32_t length = 0;
  if (!file.ReadValue(length))
    return false;
  // The length comes from the file: never allocate more than the file holds.
  const int64_t remaining = file.GetRemaining();
  if (remaining < 0 || static_cast<uint64_t>(length) > static_cast<uint64_t>(remaining)) {
    text.clear();
    return false;
  }
  text.resize(length);
  if (!file.ReadBytes(text.data(), length)) {
    text.clear();
    return false;
  }
  return true;
}

bool CWorkspaceReduceObject::Write(IFile& file, uint32_t /*flags*/) const
{
  if (text.size() > MaxTextLength)
    return false;
  const auto length = static_cast<uint32_t>(text.size());
  if (!file.WriteValue(length))
    return false;
  return file.WriteBytes(text.data(), length);
}

} // namespace qor::reduce
