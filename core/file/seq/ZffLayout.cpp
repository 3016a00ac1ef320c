/*
 * Converts the 64-byte field-of-view record between stored bytes and named fields, and loads a
 * position record from its entry. Both readers rewind first, so where the entry stood does not
 * matter. A short entry leaves the bytes it does not reach as they were before the read.
 */
#include "core/file/seq/ZffLayout.h"

#include "core/reduce/GpsRecord.h"
#include "core/reduce/ReduceRecord.h"

#include <algorithm>

namespace qor::file {

namespace {

constexpr std::size_t kFovWord12Offset = 12;
constexpr std::size_t kFovHorizontalOffset = 16;
constexpr std::size_t kFovVerticalOffset = 24;
constexpr std::size_t kFovValidOffset = 32;
// Follows a 4-byte word at 32, so this double and the next are not 8-byte aligned and are copied
// by offset.
constexpr std::size_t kFovAutoHorizontalOffset = 36;
constexpr std::size_t kFovAutoVerticalOffset = 44;
constexpr std::size_t kFovAutoValidOffset = 52;

} // namespace

SZffFovRecord SZffFovRecord::Read(IFile& file)
{
  reduce::TReduceRecord<Size> bytes;
  // Set before the read, so an entry that ends before offset 12 still yields 1.
  bytes.Put<uint32_t>(kFovWord12Offset, 1);
  file.Rewind();
  file.Read(bytes.GetData(), Size);
  SZffFovRecord record;
  record.word12 = bytes.Get<uint32_t>(kFovWord12Offset);
  record.horizontal = bytes.Get<double>(kFovHorizontalOffset);
  record.vertical = bytes.Get<double>(kFovVerticalOffset);
  record.valid = bytes.Get<uint32_t>(kFovValidOffset);
  record.autoHorizontal = bytes.Get<double>(kFovAutoHorizontalOffset);
  record.autoVertical = bytes.Get<double>(kFovAutoVerticalOffset);
  record.autoValid = bytes.Get<uint32_t>(kFovAutoValidOffset);
  return record;
}

std::array<uint8_t, SZffFovRecord::Size> SZffFovRecord::ToBytes() const
{
  // Bytes 0 to 11 and 56 to 63 have no field, so what Read met there is not carried over.
  reduce::TReduceRecord<Size> bytes;
  bytes.Put(kFovWord12Offset, word12);
  bytes.Put(kFovHorizontalOffset, horizontal);
  bytes.Put(kFovVerticalOffset, vertical);
  bytes.Put(kFovValidOffset, valid);
  bytes.Put(kFovAutoHorizontalOffset, autoHorizontal);
  bytes.Put(kFovAutoVerticalOffset, autoVertical);
  bytes.Put(kFovAutoValidOffset, autoValid);
  std::array<uint8_t, Size> result{};
  std::copy_n(bytes.GetData(), Size, result.begin());
  return result;
}

void ReadZffPositionRecord(IFile& file, reduce::SGpsRecord& record)
{
  file.Rewind();
  file.Read(record.bytes.data(), reduce::SGpsRecord::Size);
  record.RepairByteOrder();
}

} // namespace qor::file
