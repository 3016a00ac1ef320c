#include "core/reduce/IReduceObject.h"

#include "core/io/BoundedFile.h"

namespace qor::reduce {

IReduceObject::~IReduceObject() = default;

bool IReduceObject::ClassFlag() const
{
  return false;
}

void IReduceObject::Reset()
{
  valid = false;
}

bool IReduceObject::Read(IFile& /*file*/, uint32_t /*storedVersion*/, uint32_t /*flags*/)
{
  return false;
}

bool IReduceObject::Write(IFile& /*file*/, uint32_t /*flags*/) const
{
  return false;
}

bool IReduceObject::LoadFromXml(CXmlDocument& /*document*/)
{
  return false;
}

bool IReduceObject::SaveToXml(CXmlDocument& /*document*/) const
{
  return false;
}

bool IReduceObject::IsValid(uint32_t /*flags*/) const
{
  return saveEnabled;
}

bool IReduceObject::CalcCrc32(uint32_t& crc, uint64_t& size, uint32_t flags) const
{
  // The stored form is produced once more into a sink that keeps only the
  // checksum and the count, so that the header of a container always
  // describes exactly the bytes Write puts behind it.
  CCalcCRC32File sink;
  if (!Write(sink, flags))
    return false;
  crc = sink.GetCRC();
  size = sink.GetSize();
  return true;
}

} // namespace qor::reduce
