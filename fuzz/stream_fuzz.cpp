// Drives the string, line, UTF-8 and array readers of the byte stream over
// hostile bytes. The input is attached to a memory file without copying; the
// first byte selects the byte order, and the stream itself then chooses the
// next operation byte by byte, so every reader sees every other reader's
// leftovers. A few in-place edits on an owned copy check that insertion and
// removal undo each other.

#include "core/io/IFile.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using qor::fuzz::Check;

namespace {

void EditCopy(const qor::CMemFile& source, uint64_t offset, uint64_t count)
{
  qor::CMemFile copy(source);
  const uint64_t size = copy.GetSize();
  const std::vector<uint8_t> original(copy.GetData(), copy.GetData() + size);

  const bool inserted = copy.InsertSpace(offset, count);
  Check(inserted == (offset <= size));
  if (!inserted) {
    Check(copy.GetSize() == size);
    Check(!copy.RemoveRange(offset, count));
    return;
  }
  const uint64_t grown = offset < size ? size + count : size;
  Check(copy.GetSize() == grown);
  Check(copy.Tell() == static_cast<int64_t>(offset));
  Check(std::memcmp(copy.GetData(), original.data(), offset) == 0);
  if (offset < size) {
    Check(std::memcmp(copy.GetData() + offset + count, original.data() + offset, size - offset) == 0);
    Check(copy.RemoveRange(offset, count));
    Check(copy.GetSize() == size);
    Check(size == 0 || std::memcmp(copy.GetData(), original.data(), size) == 0);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  qor::CMemFile file;
  // The readers must never write: attaching the fuzzer's own (read-only) bytes
  // makes any write show up as a fault.
  file.Attach(const_cast<uint8_t*>(data), size, false);
  file.SwapBytes = (data[0] & 1) != 0;
  file.Seek(1, qor::IFile::SeekBegin);

  int edits = 0;
  for (int step = 0; step < 512; ++step) {
    uint8_t op = 0;
    if (!file.ReadValue(op))
      break;
    const int64_t before = file.Tell();
    switch (op % 13) {
    case 0: {
      std::string text;
      if (file.ReadPackedString(text)) {
        Check(text.size() <= size);
        Check(file.Tell() <= static_cast<int64_t>(size));
      }
      break;
    }
    case 1:
      Check(file.ReadPackedString().size() <= size);
      break;
    case 2:
      if (file.SkipPackedString())
        Check(file.Tell() <= static_cast<int64_t>(size));
      break;
    case 3: {
      std::string text;
      if (file.ReadString(text))
        Check(text.size() <= size);
      break;
    }
    case 4: {
      const uint32_t capacity = op >> 4;
      std::vector<char> buffer(capacity + 1, 'x');
      const bool ok = file.ReadString(buffer.data(), capacity);
      Check(!ok || capacity > 0);
      Check(buffer[capacity] == 'x'); // nothing stored past the capacity
      break;
    }
    case 5:
      if (file.SkipString())
        Check(file.Tell() <= static_cast<int64_t>(size));
      break;
    case 6: {
      std::string text;
      file.ReadFixedString(text, op >> 4);
      Check(text.size() == static_cast<size_t>(op >> 4));
      break;
    }
    case 7: {
      uint8_t lineSize = 0;
      file.ReadValue(lineSize);
      const int64_t start = file.Tell();
      std::vector<char> line(lineSize == 0 ? 1 : lineSize, 'x');
      if (file.ReadLine(line.data(), lineSize))
        Check(std::memchr(line.data(), 0, lineSize) != nullptr);
      else
        Check(file.Tell() == start);
      break;
    }
    case 8: {
      uint32_t codePoint = 0;
      if (file.ReadUtf8Char(codePoint))
        Check(codePoint <= 0x7FFFFFFF);
      Check(file.ReadUtf8Char() <= 0x7FFFFFFF);
      break;
    }
    case 9: {
      uint32_t count = 0;
      uint32_t elementSize = 0;
      file.ReadValue(count);
      file.ReadValue(elementSize);
      const uint64_t bytes = uint64_t{count} * elementSize;
      const int64_t start = file.Tell();
      if (bytes > 0xFFFFFFFF) {
        uint8_t guard[8] = {};
        Check(!file.ReadArray(guard, count, elementSize));
        Check(file.Tell() == start);
      } else if (bytes <= 4096) {
        std::vector<uint8_t> block(bytes + 1);
        if (file.ReadArray(block.data(), count, elementSize))
          Check(file.Tell() == start + static_cast<int64_t>(bytes));
      }
      break;
    }
    case 10: {
      char chars[17];
      file.ReadChars(chars, op >> 4);
      Check(std::strlen(chars) <= static_cast<size_t>(op >> 4));
      break;
    }
    case 11: {
      (void)file.ReadValue<qor::SGuid>();
      (void)file.ReadValue<double>();
      bool flag = false;
      file.ReadValue(flag);
      uint16_t distance = 0;
      if (file.ReadValue(distance) && file.Skip(distance))
        Check(file.Tell() <= static_cast<int64_t>(size));
      break;
    }
    case 12: {
      uint16_t offset = 0;
      uint16_t count = 0;
      file.ReadValue(offset);
      file.ReadValue(count);
      if (edits++ < 4)
        EditCopy(file, offset, count);
      break;
    }
    }
    Check(file.Tell() >= before);
    Check(file.GetSize() == size);
  }
  return 0;
}
