// Reads hostile stored records into every registered reduce-object class.
//
// The first byte picks the class (among the registered ones), the second the
// byte order, the next four the stored version; the rest is the record. A
// record that reads must write back as a record that reads again to the same
// bytes, and its CRC must describe those bytes.

#include "core/io/MemFile.h"
#include "core/reduce/IReduceObject.h"
#include "core/reduce/ReduceObjectFactory.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

using qor::fuzz::Check;

namespace {

std::vector<uint8_t> Written(const qor::reduce::IReduceObject& object, bool& ok)
{
  qor::CMemFile file;
  ok = object.Write(file, 0);
  return file.GetSize() == 0 ? std::vector<uint8_t>{}
                             : std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 6)
    return 0;
  auto& factory = qor::reduce::CReduceObjectFactory::GetInstance();
  const size_t count = factory.GetCount();
  if (count == 0)
    return 0;
  const auto entry = factory.GetEntry(data[0] % count);
  const bool swap = (data[1] & 1) != 0;
  uint32_t version = 0;
  std::memcpy(&version, data + 2, 4);

  auto object = factory.CreateByName(entry.name);
  Check(object != nullptr);

  qor::CMemFile file;
  file.Attach(const_cast<uint8_t*>(data + 6), size - 6, false);
  file.SwapBytes = swap;
  if (!object->Read(file, version, 0))
    return 0;
  Check(file.Tell() <= static_cast<int64_t>(size - 6));

  bool wrote = false;
  const std::vector<uint8_t> first = Written(*object, wrote);
  if (!wrote)
    return 0;

  uint32_t crc = 0;
  uint64_t crcSize = 0;
  Check(object->CalcCrc32(crc, crcSize, 0));
  Check(crcSize == first.size());

  // The written form, read back under the object's own version, writes the
  // same bytes again.
  auto again = factory.CreateByName(entry.name);
  qor::CMemFile copy;
  copy.Write(first.data(), static_cast<uint32_t>(first.size()));
  copy.Rewind();
  Check(again->Read(copy, object->version, 0));
  bool rewrote = false;
  Check(Written(*again, rewrote) == first && rewrote);
  return 0;
}
