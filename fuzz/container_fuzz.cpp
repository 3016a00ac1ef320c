// Opens hostile bytes as a container. The input is attached to a memory file
// without copying (so any write through the reader would show up as a
// fault); a container that opens is then read through every window and its
// trailer, and on an owned copy the trailer is replaced and the result must
// open again with the same entries.
//
// Random bytes almost never carry the right check value, which would keep the
// fuzzer in front of the CRC comparison. So an input that fails is tried a
// second time with its check value recomputed, by a walk of its own that
// follows the layout, as far as the layout allows.

#include "core/base/StringUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/container/ObxStreams.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using qor::fuzz::Check;

namespace {

std::vector<uint8_t> ReadAll(qor::IFile& file)
{
  std::vector<uint8_t> bytes;
  uint8_t buffer[1024];
  for (;;) {
    const uint32_t got = file.Read(buffer, sizeof(buffer));
    if (got == 0)
      break;
    Check(got <= sizeof(buffer));
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

// Reads little-endian values from the descrambled bytes, failing past the end.
struct SPlainReader
{
  const std::vector<uint8_t>& bytes;
  uint64_t at = 0;

  bool Take(uint64_t count, const uint8_t*& out)
  {
    if (count > bytes.size() - at)
      return false;
    out = bytes.data() + at;
    at += count;
    return true;
  }
  template <typename T>
  bool Value(T& value)
  {
    const uint8_t* p = nullptr;
    if (!Take(sizeof(T), p))
      return false;
    value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      value |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
    return true;
  }
};

// The input with the check value the reader would compute stored in it, or
// an empty vector when the layout cannot be followed.
std::vector<uint8_t> WithRecomputedCheckValue(const uint8_t* data, size_t size)
{
  if (size < 22)
    return {};
  std::vector<uint8_t> plain(data, data + size);
  for (size_t i = 6; i < size; ++i)
    plain[i] = qor::ObxDescrambleByte(plain[i], static_cast<int64_t>(i));
  SPlainReader in{plain};
  qor::CCalcCrcObxFile crc;
  const uint8_t* p = nullptr;
  uint32_t headerSize = 0, check = 0, count = 0, length = 0;
  in.Take(6, p);
  crc.Write(p, 6);
  if (!in.Value(headerSize) || !in.Value(check) || !in.Value(count) || !in.Value(length) || !in.Take(length, p))
    return {};
  crc.WriteValue(headerSize);
  crc.WriteValue(count);
  crc.WriteValue(length);
  crc.Write(p, length);
  if (headerSize < in.at || !in.Take(headerSize - in.at, p))
    return {};
  crc.Write(p, static_cast<uint32_t>(headerSize - (22 + uint64_t{length})));
  std::vector<std::pair<uint64_t, uint64_t>> contents;
  for (uint32_t i = 0; i < count && i < 1024; ++i) {
    const uint64_t start = in.at;
    uint32_t recordSize = 0, nameLength = 0;
    uint64_t offset = 0, bytes = 0;
    const uint8_t* name = nullptr;
    if (!in.Value(recordSize) || !in.Value(nameLength) || !in.Take(nameLength, name) || !in.Value(offset) ||
        !in.Value(bytes) || start + recordSize < in.at || !in.Take(start + recordSize - in.at, p))
      return {};
    crc.WriteValue(recordSize);
    crc.WriteValue(nameLength);
    crc.Write(name, nameLength);
    crc.WriteValue(offset);
    crc.WriteValue(bytes);
    crc.Write(p, static_cast<uint32_t>(start + recordSize - (start + 24 + nameLength)));
    contents.emplace_back(offset, bytes);
  }
  for (const auto& [offset, bytes] : contents) {
    const uint64_t covered = bytes < 4096 ? bytes : 4096;
    if (offset > size || covered > size - offset)
      return {};
    crc.Write(plain.data() + offset, static_cast<uint32_t>(covered));
  }
  std::vector<uint8_t> fixed(data, data + size);
  const uint32_t value = crc.GetCrc();
  for (int i = 0; i < 4; ++i)
    fixed[10 + i] = qor::ObxScrambleByte(static_cast<uint8_t>(value >> (8 * i)), 10 + i);
  return fixed;
}

void CheckOpened(qor::COBXFileSystem& obx, uint64_t size)
{
  Check(obx.IsOpen());
  const int64_t contentsEnd = obx.GetContentsEnd();
  Check(contentsEnd >= 22 && static_cast<uint64_t>(contentsEnd) <= size);
  for (const qor::SDirectoryEntry& entry : obx.GetEntries()) {
    Check(qor::IsValidObxEntryName(qor::ToNarrow(entry.name)) || entry.name.find(0xFFFD) != std::wstring::npos);
    std::unique_ptr<qor::IFile> window = obx.OpenFile(entry.path, 0);
    if (!window)
      continue; // a later entry of the same name is hidden behind the first
    Check(window->GetSize() <= static_cast<uint64_t>(contentsEnd));
    Check(ReadAll(*window).size() == window->GetSize());
  }
  std::unique_ptr<qor::CBoundedFile> trailer = obx.OpenTrailer();
  Check(trailer != nullptr);
  Check(trailer->GetSize() == size - static_cast<uint64_t>(contentsEnd));
  Check(ReadAll(*trailer).size() == trailer->GetSize());
  (void)obx.Enumerate(L"/", L"");
  (void)obx.GetInfo(L"/");
}

void OpenAndExercise(const uint8_t* data, size_t size)
{
  auto borrowed = std::make_unique<qor::CMemFile>();
  borrowed->Attach(const_cast<uint8_t*>(data), size, false);
  qor::COBXFileSystem obx;
  if (!obx.Open(std::move(borrowed))) {
    Check(!obx.IsOpen());
    Check(obx.GetEntries().empty());
    return;
  }
  CheckOpened(obx, size);
  // The borrowed bytes cannot be written: the trailer cannot be replaced there.
  Check(!obx.WriteTrailer("x", 1));

  // On an owned copy the trailer can be replaced, and the container still opens.
  const std::size_t entries = obx.GetEntries().size();
  auto owned = std::make_unique<qor::CMemFile>();
  const qor::CMemFile* ownedView = owned.get();
  if (size > 0)
    Check(owned->Write(data, static_cast<uint32_t>(size)) == size);
  qor::COBXFileSystem copy;
  Check(copy.Open(std::move(owned)));
  const char trailer[] = "<trailer/>";
  Check(copy.WriteTrailer(trailer, sizeof(trailer)));
  std::unique_ptr<qor::CBoundedFile> window = copy.OpenTrailer();
  const std::vector<uint8_t> back = ReadAll(*window);
  Check(back.size() == sizeof(trailer) && std::memcmp(back.data(), trailer, sizeof(trailer)) == 0);
  Check(copy.GetEntries().size() == entries);

  auto rewritten = std::make_unique<qor::CMemFile>();
  Check(rewritten->Write(ownedView->GetData(), static_cast<uint32_t>(ownedView->GetSize())) == ownedView->GetSize());
  qor::COBXFileSystem again;
  Check(again.Open(std::move(rewritten)));
  Check(again.GetEntries().size() == entries);
  Check(again.GetHeaderText() == obx.GetHeaderText());
  Check(again.OpenTrailer()->GetSize() == sizeof(trailer));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  OpenAndExercise(data, size);
  const std::vector<uint8_t> fixed = WithRecomputedCheckValue(data, size);
  if (!fixed.empty() && !std::equal(fixed.begin(), fixed.end(), data))
    OpenAndExercise(fixed.data(), fixed.size());
  return 0;
}
