// Reads hostile stored source descriptions in each of their layouts.
//
// The first byte picks the version the container names (and so the layout),
// the second the byte order of the oldest layout; the rest is the record. A
// record that reads must write a 2048-byte record that reads back and writes
// the same bytes again.

#include "core/io/MemFile.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <vector>

using qor::fuzz::Check;

namespace {

std::vector<uint8_t> Written(const qor::reduce::CSourceInfoReduceObject& info)
{
  qor::CMemFile file;
  Check(info.Write(file, 0));
  return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 2)
    return 0;
  constexpr uint32_t kVersions[] = {0, 0x10000, 0x10001, 0x1FFFF, 0x20000, 0x2FFFF, 0x30000};
  const uint32_t version = kVersions[data[0] % std::size(kVersions)];

  qor::CMemFile file;
  file.Attach(const_cast<uint8_t*>(data + 2), size - 2, false);
  file.SwapBytes = (data[1] & 1) != 0;
  qor::reduce::CSourceInfoReduceObject info;
  if (!info.Read(file, version, 0))
    return 0;
  Check(file.Tell() <= static_cast<int64_t>(size - 2));

  const std::vector<uint8_t> first = Written(info);
  Check(first.size() == qor::reduce::CSourceInfoReduceObject::RecordSize);
  qor::CMemFile copy;
  copy.Write(first.data(), static_cast<uint32_t>(first.size()));
  copy.Rewind();
  qor::reduce::CSourceInfoReduceObject again;
  Check(again.Read(copy, info.version, 0));
  Check(Written(again) == first);
  return 0;
}
