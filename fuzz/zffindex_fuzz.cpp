// Opens hostile bytes as a ZFF or AFF index file (by the signature) and walks
// what was read.
//
// An opened index must have at most 100 slots, its index and every block
// inside the input, and (ZFF) a data end between the end of the index and
// the end of the input; every entry is found again by its own type, subtype
// and version, and reads back exactly its size through its view. A writable
// copy must take a new entry and a resized block and read back the same.

#include "core/file/seq/IndexFile.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using qor::fuzz::Check;

namespace {

void CheckEntries(const qor::CIndexFile& index, uint64_t size)
{
  Check(index.GetCapacity() <= qor::CIndexFile::MaxCapacity);
  Check(index.GetEntryCount() <= index.GetCapacity());
  std::vector<uint8_t> buffer;
  for (std::size_t i = 0; i < index.GetEntryCount(); ++i) {
    qor::SIndexEntry& entry = *index.GetEntry(i);
    Check(entry.type != 0 && entry.dataSize >= 0);
    Check(entry.dataOffset + static_cast<uint64_t>(entry.dataSize) <= size);
    const uint32_t found = index.FindEntryIndex(entry.type, entry.subtype, entry.version, entry.version);
    Check(found != qor::CIndexFile::NotFound && found <= i);
    buffer.resize(static_cast<std::size_t>(entry.dataSize) + 1);
    entry.view.Rewind();
    Check(entry.view.Read(buffer.data(), static_cast<uint32_t>(buffer.size())) == entry.dataSize);
    Check(entry.view.Read(buffer.data(), 1) == 0);
  }
}

bool BlocksApart(const qor::CIndexFile& index, uint64_t indexEnd)
{
  std::vector<std::pair<uint64_t, uint64_t>> blocks;
  for (std::size_t i = 0; i < index.GetEntryCount(); ++i) {
    const qor::SIndexEntry& entry = *index.GetEntry(i);
    blocks.emplace_back(entry.dataOffset, entry.dataOffset + static_cast<uint64_t>(entry.dataSize));
  }
  std::sort(blocks.begin(), blocks.end());
  uint64_t end = indexEnd;
  for (const auto& [start, stop] : blocks) {
    if (start < end)
      return false;
    end = stop;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const bool aff = size >= 1 && data[0] == 'A';
  if (aff) {
    std::unique_ptr<qor::IFile> file = qor::fuzz::FileOver(data, size);
    qor::CAFFFile index;
    if (index.Open(file))
      CheckEntries(index, size);
    return 0;
  }

  std::unique_ptr<qor::IFile> file = qor::fuzz::FileOver(data, size);
  qor::CZFFFile index;
  if (!index.Open(file, true))
    return 0;
  CheckEntries(index, size);
  const uint64_t indexEnd = uint64_t{index.GetCapacity()} * 32 + std::max<uint32_t>(64, index.GetIndexOffset());
  Check(index.GetDataEnd() >= static_cast<int64_t>(indexEnd) && static_cast<uint64_t>(index.GetDataEnd()) <= size);

  // A writable copy of small inputs whose index follows the header and whose
  // blocks lie behind the index and apart from each other: one entry more,
  // the first block grown.
  if (size > 4096 || index.GetIndexOffset() < 64 || !BlocksApart(index, indexEnd))
    return 0;
  auto copy = std::make_unique<qor::CMemFile>();
  if (size > 0)
    copy->Write(data, static_cast<uint32_t>(size));
  qor::IFile* raw = copy.get();
  std::unique_ptr<qor::IFile> held = std::move(copy);
  qor::CZFFFile writable;
  Check(writable.Open(held, false));
  const uint32_t added = writable.AddEntry(0x7777, 1, 5);
  if (added == qor::CIndexFile::NotFound)
    return 0;
  const uint8_t bytes[3] = {1, 2, 3};
  Check(writable.GetEntry(added)->view.Write(bytes, 3) == 3);
  if (writable.GetEntryCount() > 1) {
    qor::SIndexEntry& first = *writable.GetEntry(0);
    const int64_t grown = first.dataSize + 5;
    Check(writable.ResizeEntry(first, grown) == grown);
  }
  Check(writable.WriteIndex());
  std::vector<uint8_t> rewritten(raw->GetSize());
  raw->Rewind();
  Check(raw->Read(rewritten.data(), static_cast<uint32_t>(rewritten.size())) == rewritten.size());
  writable.Close();

  std::unique_ptr<qor::IFile> again = qor::fuzz::FileOver(rewritten.data(), rewritten.size());
  qor::CZFFFile reread;
  Check(reread.Open(again, true));
  CheckEntries(reread, rewritten.size());
  const qor::SIndexEntry* entry = reread.FindEntry(0x7777, 1, 5, 5);
  Check(entry != nullptr && entry->dataSize == 3);
  uint8_t check[3] = {};
  Check(reread.ReadEntryData(*const_cast<qor::SIndexEntry*>(entry), 0, check, 3) == 3 &&
        std::memcmp(check, bytes, 3) == 0);
  return 0;
}
