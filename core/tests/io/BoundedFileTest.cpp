/*
 * Checks a CRC-32 fed as one block, byte by byte, through a write-only stream and from files, and
 * then a window that confines reads, writes and seeks to a range of a shared stream. The window
 * tests build on streams whose bytes equal their own positions, so a value read back tells where
 * it came from.
 */
#include "core/io/BoundedFile.h"

#include "core/base/Log.h"
#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using qor::CBoundedFile;
using qor::CCalcCRC32File;
using qor::IFile;

// Byte i holds i modulo 256. Writing leaves the position at the end, hence the rewind before the
// stream is handed out.
std::shared_ptr<qor::CMemFile> MakeCounting(uint32_t size)
{
  auto file = std::make_shared<qor::CMemFile>();
  for (uint32_t i = 0; i < size; ++i) {
    const uint8_t byte = static_cast<uint8_t>(i);
    file->Write(&byte, 1);
  }
  file->Rewind();
  return file;
}

TEST(Crc32, KnownValues)
{
  struct SCase
  {
    const char* text;
    uint32_t crc;
  };
  const SCase cases[] = {{"123456789", 0xCBF43926}, {"abc", 0x352441C2}, {"", 0}};
  for (const SCase& c : cases) {
    const uint32_t length = static_cast<uint32_t>(std::strlen(c.text));
    EXPECT_EQ(qor::CalcCRC32(c.text, length), c.crc) << c.text;
    // Piecewise through the register gives the same.
    uint32_t reg = qor::InitCRC32();
    // The register is carried from call to call and finished once at the end. For the empty text
    // the loop does not run, and the result must still be 0.
    for (uint32_t i = 0; i < length; ++i)
      reg = qor::UpdateCRC32(c.text + i, 1, reg);
    EXPECT_EQ(qor::FinishCRC32(reg), c.crc);
  }
  EXPECT_EQ(qor::kCrc32Table[1], 0x77073096u);
  EXPECT_EQ(qor::kCrc32Table[255], 0x2D02EF8Du);
  // Reverses the order of the given low bits: bit 0 of 8 becomes bit 7, which is 0x80.
  EXPECT_EQ(qor::ReflectBits(0x1, 8), 0x80u);
  EXPECT_EQ(qor::ReflectBits(0x04C11DB7, 32), 0xEDB88320u);
  // The table is fixed: only its own polynomial is accepted.
  EXPECT_TRUE(qor::SetCRC32Polynomial(0x04C11DB7));
  EXPECT_FALSE(qor::SetCRC32Polynomial(0x1EDC6F41));
  EXPECT_EQ(qor::CalcCRC32("123456789", 9), 0xCBF43926u);
}

TEST(Crc32, CalcCrc32FileInPieces)
{
  // Log notices of the refused operations land in the process log's memory.
  qor::CLog& log = qor::CLog::GetInstance();
  CCalcCRC32File file;
  EXPECT_EQ(file.Write("1234", 4), 4u);
  EXPECT_EQ(file.Write("56789", 5), 5u);
  EXPECT_EQ(file.GetCRC(), 0xCBF43926u);
  EXPECT_EQ(file.GetSize(), 9u);
  EXPECT_EQ(file.Tell(), 9);
  EXPECT_FALSE(file.CanRead());
  EXPECT_TRUE(file.CanWrite());

  const bool hadFile = !log.GetLogFilePath().empty();
  // The log is shared by the whole process, so the text is compared from this length on.
  const std::size_t before = log.GetMemoryText().size();
  char buffer[4];
  EXPECT_EQ(file.Read(buffer, 4), 0u);
  // A refused seek answers with the unchanged position, 9 after the two writes.
  EXPECT_EQ(file.Seek(0, IFile::SeekBegin), 9);
  EXPECT_FALSE(file.SetSize(0));
  if (!hadFile) {
    const std::string added = log.GetMemoryText().substr(before);
    EXPECT_EQ(added, "CCalcCRC32File::Read: Not Implemented.\r\nCCalcCRC32File::Seek: Not Implemented.\r\n"
                     "CCalcCRC32File::SetSize: Not Implemented.\r\n");
  }
  file.Reset();
  EXPECT_EQ(file.GetCRC(), 0u);
  EXPECT_EQ(file.GetSize(), 0u);
}

TEST(Crc32, StreamAndPath)
{
  auto file = MakeCounting(0);
  file->Write("123456789", 9);
  // The CRC runs from the current position, which the write left at the end.
  file->Seek(0, IFile::SeekBegin);
  // Starts at a value that is neither result, so that a call that sets nothing would show.
  // Failures below have to set it to 0.
  uint32_t crc = 1;
  EXPECT_TRUE(qor::CalcFileCRC32(crc, file.get()));
  EXPECT_EQ(crc, 0xCBF43926u);
  // From the current position, which is now the end.
  EXPECT_TRUE(qor::CalcFileCRC32(crc, file.get()));
  EXPECT_EQ(crc, 0u);
  crc = 1;
  EXPECT_FALSE(qor::CalcFileCRC32(crc, static_cast<IFile*>(nullptr)));
  EXPECT_EQ(crc, 0u);

  // Larger than the 512 KiB buffer.
  std::vector<uint8_t> big(0x80000 * 2 + 17);
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<uint8_t>(i * 7);
  qor::CMemFile bigFile;
  bigFile.Write(big.data(), static_cast<uint32_t>(big.size()));
  bigFile.Rewind();
  EXPECT_TRUE(qor::CalcFileCRC32(crc, &bigFile));
  EXPECT_EQ(crc, qor::CalcCRC32(big.data(), static_cast<uint32_t>(big.size())));

  std::string pattern = std::filesystem::temp_directory_path().string() + "/qorcrcXXXXXX";
  // mkdtemp replaces the X characters in place, so afterwards pattern is the name of the new
  // folder.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/f.bin";
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // it is read.
  std::ofstream(path, std::ios::binary) << "abc";
  qor::CFileSystem fileSystem;
  EXPECT_TRUE(qor::CalcFileCRC32(crc, &fileSystem, qor::ToWide(path)));
  EXPECT_EQ(crc, 0x352441C2u);
  crc = 1;
  EXPECT_FALSE(qor::CalcFileCRC32(crc, &fileSystem, qor::ToWide(pattern + "/missing")));
  EXPECT_EQ(crc, 0u);
  unlink(path.c_str());
  rmdir(pattern.c_str());
}

TEST(BoundedFile, WindowReadsAndSeeks)
{
  auto base = MakeCounting(200);
  CBoundedFile window(base, 100, 10);
  EXPECT_EQ(window.GetOffset(), 100u);
  EXPECT_EQ(window.GetSize(), 10u);
  // Seeks are clamped to the window, 0 to 10, and return the position reached.
  EXPECT_EQ(window.Seek(25, IFile::SeekBegin), 10);
  EXPECT_EQ(window.Seek(4, IFile::SeekBegin), 4);
  uint8_t buffer[20] = {};
  // From position 4 six bytes remain, bytes 104 to 109 of the stream, although 20 were asked for.
  ASSERT_EQ(window.Read(buffer, 20), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(buffer[i], 104 + i);
  EXPECT_EQ(window.Tell(), 10);
  EXPECT_EQ(window.Read(buffer, 20), 0u);
  EXPECT_EQ(window.Seek(-50, IFile::SeekCurrent), 0);
  EXPECT_EQ(window.Seek(-3, IFile::SeekEnd), 7);
  EXPECT_EQ(window.Seek(1, 4), 7); // unknown origin keeps the position
  // 7 + INT64_MAX does not fit in 64 signed bits, so the clamping has to work without forming that
  // sum. The next line does the same downwards.
  EXPECT_EQ(window.Seek(INT64_MAX, IFile::SeekCurrent), 10);
  EXPECT_EQ(window.Seek(INT64_MIN, IFile::SeekCurrent), 0);
  EXPECT_FALSE(window.SetSize(5));
  EXPECT_EQ(window.GetSize(), 10u);
  EXPECT_TRUE(window.CanRead());

  // Two windows over one stream take turns without disturbing each other.
  CBoundedFile other(base, 10, 5);
  uint8_t a = 0;
  uint8_t b = 0;
  window.Seek(0, IFile::SeekBegin);
  ASSERT_EQ(window.Read(&a, 1), 1u);
  ASSERT_EQ(other.Read(&b, 1), 1u);
  // Reads 101 because each window keeps its own position, even though the other one has moved the
  // shared stream to 11 in between.
  ASSERT_EQ(window.Read(&a, 1), 1u);
  EXPECT_EQ(a, 101);
  EXPECT_EQ(b, 10);
}

TEST(BoundedFile, WritesStopAtTheWindowEnd)
{
  auto base = MakeCounting(200);
  CBoundedFile window(base, 100, 10);
  window.Seek(6, IFile::SeekBegin);
  const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Four bytes fit from position 6, landing at 106 to 109. Byte 110, just past the window, must
  // keep its value.
  EXPECT_EQ(window.Write(data, 8), 4u);
  EXPECT_EQ(base->GetSize(), 200u);
  EXPECT_EQ(base->GetData()[106], 1);
  EXPECT_EQ(base->GetData()[109], 4);
  EXPECT_EQ(base->GetData()[110], 110);
}

TEST(BoundedFile, WithoutOrBeyondTheUnderlyingStream)
{
  CBoundedFile none(nullptr, 0, 10);
  uint8_t buffer[4] = {};
  EXPECT_EQ(none.Read(buffer, 4), 0u);
  EXPECT_EQ(none.Write(buffer, 4), 0u);
  EXPECT_FALSE(none.CanRead());
  EXPECT_FALSE(none.CanWrite());
  none.Flush();
  none.Close();

  // A window past the end of its stream reads nothing rather than other bytes.
  auto base = MakeCounting(16);
  CBoundedFile beyond(base, uint64_t{1} << 40, 100);
  EXPECT_EQ(beyond.Read(buffer, 4), 0u);
  // A window whose end would overflow is cut at the largest position.
  CBoundedFile huge(base, UINT64_MAX - 5, 100);
  EXPECT_LE(huge.GetOffset() + huge.GetSize(), static_cast<uint64_t>(INT64_MAX));
  EXPECT_EQ(huge.Read(buffer, 4), 0u);
  // The window keeps the stream alive after its other owners let go.
  CBoundedFile kept(base, 2, 2);
  base.reset();
  ASSERT_EQ(kept.Read(buffer, 4), 2u);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(buffer[1], 3);
}

} // namespace
