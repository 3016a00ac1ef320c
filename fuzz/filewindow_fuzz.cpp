// Drives a disk file (qor::CFile, with its kept position and read-ahead
// window) and a memory file through the same reads, writes, moves and size
// changes, chosen by the input, and checks that they answer every call alike
// and hold the same bytes at the end. Moves the memory file cannot make
// (before the beginning, or an offset that overflows) must be refused by the
// disk file with the position kept.

#include "core/io/File.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using qor::fuzz::Check;

namespace {

// The input read as a stream of small numbers; zeros once it is used up.
class CInput
{
public:
  CInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool Done() const { return m_at >= m_size; }
  uint32_t Take(int bytes)
  {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
      value = value << 8 | (m_at < m_size ? m_data[m_at++] : 0u);
    return value;
  }

private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

// An offset from 0 to about 100 KB; the window's page edges come up often.
int64_t Offset(CInput& input)
{
  const uint32_t page = input.Take(1) % 24;
  const auto delta = static_cast<int32_t>(input.Take(1) % 9) - 4;
  const int64_t offset =
      int64_t{page} * qor::CFile::ReadAheadSize + delta + (input.Take(1) % 3 == 0 ? input.Take(2) % 4096 : 0);
  return offset < 0 ? 0 : offset;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::unique_ptr<qor::IFile> disk = qor::CFileSystem::GetInstance()->CreateTempFile();
  Check(disk != nullptr);
  qor::CMemFile memory;
  CInput input(data, size);
  std::vector<uint8_t> a;
  std::vector<uint8_t> b;
  for (int step = 0; step < 256 && !input.Done(); ++step) {
    switch (input.Take(1) % 7) {
    case 0:
    case 1: {
      const uint32_t count = input.Take(1) % 2 == 0 ? input.Take(1) : input.Take(2) % 12000;
      a.assign(count, 0xAA);
      b.assign(count, 0xBB);
      const uint32_t gotDisk = disk->Read(a.data(), count);
      const uint32_t gotMemory = memory.Read(b.data(), count);
      // An empty read leaves both buffers without storage: memcmp must not see their null pointers.
      Check(gotDisk == gotMemory && (gotDisk == 0 || std::memcmp(a.data(), b.data(), gotDisk) == 0));
      break;
    }
    case 2: {
      const uint32_t count = input.Take(1) % 80;
      a.resize(count);
      for (uint32_t i = 0; i < count; ++i)
        a[i] = static_cast<uint8_t>(input.Take(1));
      Check(disk->Write(a.data(), count) == memory.Write(a.data(), count));
      break;
    }
    case 3: {
      const int64_t target = Offset(input);
      const int64_t here = memory.Tell();
      const int64_t end = static_cast<int64_t>(memory.GetSize());
      switch (input.Take(1) % 3) {
      case 0:
        Check(disk->Seek(target, qor::IFile::SeekBegin) == memory.Seek(target, qor::IFile::SeekBegin));
        break;
      case 1:
        Check(disk->Seek(target - here, qor::IFile::SeekCurrent) ==
              memory.Seek(target - here, qor::IFile::SeekCurrent));
        break;
      default:
        Check(disk->Seek(target - end, qor::IFile::SeekEnd) == memory.Seek(target - end, qor::IFile::SeekEnd));
        break;
      }
      break;
    }
    case 4: {
      // Refused moves keep the position.
      const int64_t here = disk->Tell();
      const int64_t offsets[] = {-1 - static_cast<int64_t>(input.Take(2)), -here - 1,
                                 std::numeric_limits<int64_t>::max()};
      const int origins[] = {qor::IFile::SeekBegin, qor::IFile::SeekCurrent, qor::IFile::SeekCurrent};
      const uint32_t which = input.Take(1) % 3;
      if (which < 2 || here > 0)
        Check(disk->Seek(offsets[which], origins[which]) == -1 && disk->Tell() == here);
      break;
    }
    case 5: {
      const uint64_t newSize = input.Take(2) % 100000;
      Check(disk->SetSize(newSize) == memory.SetSize(newSize));
      break;
    }
    default:
      Check(disk->GetSize() == memory.GetSize());
      break;
    }
    Check(disk->Tell() == memory.Tell());
  }

  const uint64_t length = memory.GetSize();
  Check(disk->GetSize() == length);
  a.assign(length, 0);
  disk->Rewind();
  Check(disk->ReadLargeBlock(a.data(), length) &&
        (length == 0 || std::memcmp(a.data(), memory.GetData(), length) == 0));
  return 0;
}
