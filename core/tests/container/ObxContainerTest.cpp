/*
 * Exercises the OBX container code from two sides: containers made by WriteObxContainer on disk
 * are read back through COBXFileSystem, and containers built field by field by BuildRaw are fed to
 * the reader from memory, with damage or impossible values in chosen places. Pattern supplies
 * repeatable bytes, so an expected content can be generated again instead of being kept. Disk
 * tests share the fixture's temporary folder, which lives for one test. SProgressLog observes the
 * writer's progress calls, and can cancel the export or change an input file while it runs.
 */
#include "core/base/StringUtils.h"
#include "core/container/ObxFileSystem.h"
#include "core/container/ObxStreams.h"
#include "core/container/ObxWriter.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qor::COBXFileSystem;
using qor::IFile;
using qor::SDirectoryEntry;
using Bytes = std::vector<uint8_t>;

// The bytes depend on the seed alone and the size just cuts the sequence, so Pattern(10, s) equals
// the first 10 bytes of Pattern(5000, s). Tests that must tell two files apart therefore need
// different seeds, not different sizes.
Bytes Pattern(std::size_t size, uint32_t seed)
{
  Bytes bytes(size);
  // The shift and xor steps below can never leave the state 0, which would make every byte 0. The
  // + 1 gives seed 0 the start value 1, and the small seeds used here do not wrap to 0 either.
  uint32_t x = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    bytes[i] = static_cast<uint8_t>(x);
  }
  return bytes;
}

// Reads from the start whatever the current position is, and leaves the position moved. A failed
// read returns an empty vector, the same as an empty file, so a caller expecting no bytes should
// also check the size.
Bytes ReadAll(IFile& file)
{
  Bytes bytes(file.GetSize());
  file.Seek(0, IFile::SeekBegin);
  if (!bytes.empty() && !file.ReadBytes(bytes.data(), static_cast<uint32_t>(bytes.size())))
    return {};
  return bytes;
}

// The rewind matters: after the write the position is no longer at the first byte, where a reader
// expects the magic. For empty input the write is skipped, since data() of an empty vector may be
// null.
std::unique_ptr<qor::CMemFile> MemoryOf(const Bytes& bytes)
{
  auto file = std::make_unique<qor::CMemFile>();
  if (!bytes.empty())
    file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file->Rewind();
  return file;
}

// ---------------------------------------------------------------------------
// A container assembled field by field, so that tests can give any field any
// value. The CRC is computed from the fields as written (so a refusal below
// comes from the checks, not from the CRC).

constexpr uint64_t kAuto = std::numeric_limits<uint64_t>::max();

// A number left at kAuto is written with its true value. Any other value replaces just the stored
// number: the name, extension and contents are still written in full, so the record can contradict
// its own bytes.
struct SRawRecord
{
  std::string name;
  Bytes contents;
  uint64_t offset = kAuto;     // default: the running contents offset
  uint64_t size = kAuto;       // default: the contents size
  uint64_t recordSize = kAuto; // default: 24 + name + extension
  uint64_t nameLength = kAuto; // default: the name's length
  Bytes extension;
};

// The header counterpart of SRawRecord, with the same rule for kAuto. The trailer is appended
// after the contents and does not enter the CRC; corruptCrc spoils the check value while all other
// fields stay as they are.
struct SRawContainer
{
  std::string headerText = "rec.seq";
  Bytes headerExtension;
  uint64_t headerSize = kAuto; // default: 22 + text + extension
  uint64_t textLength = kAuto; // default: the text's length
  uint64_t entryCount = kAuto; // default: the number of records
  std::vector<SRawRecord> records;
  Bytes trailer;
  bool corruptCrc = false;
};

// The test is made on 64 bits before the cast, so a 32-bit field can still be given 0xFFFFFFFF.
// The one value that cannot be forced is the 64-bit maximum, which means "use the fallback".
template <typename T>
T Or(uint64_t value, T fallback)
{
  return value == kAuto ? fallback : static_cast<T>(value);
}

// Builds header, directory, contents and trailer in one pass, sending each covered value both to
// the scrambling file and to the CRC, then goes back to fill in the check value. The layout
// follows the real sizes of the parts, never the overridden numbers.
Bytes BuildRaw(const SRawContainer& raw)
{
  // The fixed header is 22 bytes: magic 4, two reserved bytes, header size 4, check value 4, entry
  // count 4, text length 4. Each record has 24 fixed bytes: record size 4, name length 4, offset
  // 8, size 8. TwoEntries gives 22 + 7 + (24 + 7) + (24 + 9) = 93.
  uint64_t directoryEnd = 22 + raw.headerText.size() + raw.headerExtension.size();
  for (const SRawRecord& record : raw.records)
    directoryEnd += 24 + record.name.size() + record.extension.size();
  // The scrambling file takes the end of the contents in its constructor, so this sum has to be
  // complete before the first byte is written. For TwoEntries it is 93 + 5000 + 300 = 5393.
  uint64_t contentsEnd = directoryEnd;
  for (const SRawRecord& record : raw.records)
    contentsEnd += record.contents.size();

  auto memory = std::make_unique<qor::CMemFile>();
  // Ownership of the memory file moves to the scrambling file on the next line. This pointer keeps
  // access to the stored bytes and is valid only while that object lives.
  qor::CMemFile* plainView = memory.get();
  qor::CScrambleObxFile out(std::move(memory), qor::kObxScrambleStart, static_cast<int64_t>(contentsEnd));
  qor::CCalcCrcObxFile crc;
  // Keeps file and CRC in step. A field written with just one of the two would either be missing
  // from the container or be left out of the check.
  const auto both = [&](auto value) {
    out.WriteValue(value);
    crc.WriteValue(value);
  };
  const auto bothBytes = [&](const void* data, std::size_t size) {
    out.Write(data, static_cast<uint32_t>(size));
    crc.Write(data, static_cast<uint32_t>(size));
  };

  bothBytes("OBX_", 4);
  both(uint8_t{0});
  both(uint8_t{0});
  const uint32_t headerSize =
      Or<uint32_t>(raw.headerSize, static_cast<uint32_t>(22 + raw.headerText.size() + raw.headerExtension.size()));
  both(headerSize);
  // Written to the file alone, so the check value is no part of its own CRC. The four bytes hold
  // its place and keep the later fields at their positions.
  out.WriteValue(uint32_t{0}); // check value, patched below
  both(Or<uint32_t>(raw.entryCount, static_cast<uint32_t>(raw.records.size())));
  both(Or<uint32_t>(raw.textLength, static_cast<uint32_t>(raw.headerText.size())));
  bothBytes(raw.headerText.data(), raw.headerText.size());
  bothBytes(raw.headerExtension.data(), raw.headerExtension.size());

  uint64_t running = directoryEnd;
  for (const SRawRecord& record : raw.records) {
    both(Or<uint32_t>(record.recordSize, static_cast<uint32_t>(24 + record.name.size() + record.extension.size())));
    both(Or<uint32_t>(record.nameLength, static_cast<uint32_t>(record.name.size())));
    bothBytes(record.name.data(), record.name.size());
    both(Or<uint64_t>(record.offset, running));
    both(Or<uint64_t>(record.size, record.contents.size()));
    bothBytes(record.extension.data(), record.extension.size());
    // Advances by the real contents, not by a forced size or offset, so an override in one record
    // leaves the default offsets of the following records right.
    running += record.contents.size();
  }
  for (const SRawRecord& record : raw.records) {
    out.Write(record.contents.data(), static_cast<uint32_t>(record.contents.size()));
    // Only the first 4096 bytes of an entry count towards the CRC, while the file gets all of
    // them. Of a 5000 byte entry, the last 904 are not covered.
    crc.Write(record.contents.data(), static_cast<uint32_t>(std::min<std::size_t>(record.contents.size(), 4096)));
  }
  out.Write(raw.trailer.data(), static_cast<uint32_t>(raw.trailer.size()));
  // The check value sits at 4 + 1 + 1 + 4 = 10. It is patched through the scrambling file, not in
  // the memory behind it, because the stored form of a byte depends on its position.
  out.Seek(10, IFile::SeekBegin);
  out.WriteValue(crc.GetCrc() ^ (raw.corruptCrc ? 1u : 0u));
  // The copy is made before the locals are destroyed, so plainView still points to a live file
  // here.
  return Bytes(plainView->GetData(), plainView->GetData() + plainView->GetSize());
}

SRawRecord Record(std::string name, Bytes contents)
{
  SRawRecord record;
  record.name = std::move(name);
  record.contents = std::move(contents);
  return record;
}

// The basic container of the memory tests. The first entry is longer than the 4096 byte CRC window
// and the second fits inside it. The directory ends at 93, the entries start at 93 and 5093, the
// trailer at 5393, and the whole is 5395 bytes.
SRawContainer TwoEntries()
{
  SRawContainer raw;
  raw.records.push_back(Record("rec.seq", Pattern(5000, 1)));
  raw.records.push_back(Record("cal/x.cal", Pattern(300, 2)));
  raw.trailer = {'t', 'r'};
  return raw;
}

// ---------------------------------------------------------------------------
// Disk fixture

class ObxContainerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qorobxXXXXXX";
    // mkdtemp replaces the six X in place, so it needs a writable string, and m_dir can be taken
    // from it only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Path(const std::string& name) const { return m_dir + "/" + name; }
  std::wstring WPath(const std::string& name) const { return qor::ToWide(Path(name)); }

  // Creates missing parent folders and replaces an existing file, so a test can put back an input
  // that it changed earlier.
  void WriteDiskFile(const std::string& name, const Bytes& bytes)
  {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A missing file also gives an empty result. Where the difference matters, the tests use Exists.
  Bytes ReadDiskFile(const std::string& name) const
  {
    std::ifstream in(Path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // Lists the top level only, in no fixed order. It is used to find temporary files left beside an
  // output.
  std::vector<std::string> FolderContents() const
  {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(m_dir))
      names.push_back(item.path().filename().string());
    return names;
  }

  // Writes a container of the given inputs (names relative to the fixture folder).
  bool Write(const std::string& output, const std::vector<std::string>& inputs, const std::string& header,
             const std::string& trailer, qor::SProgressDelegate delegate = {})
  {
    std::vector<std::wstring> paths;
    for (const std::string& input : inputs)
      paths.push_back(WPath(input));
    // An empty trailer is passed as a null pointer with size 0, so the tests without a trailer
    // also cover that form of the call.
    return qor::WriteObxContainer(WPath(output), paths, header, trailer.empty() ? nullptr : trailer.data(),
                                  static_cast<uint32_t>(trailer.size()), delegate);
  }

  bool OpenDisk(COBXFileSystem& obx, const std::string& name) { return obx.Open(&m_fileSystem, WPath(name)); }

  std::string m_dir;
  qor::CFileSystem m_fileSystem;
};

// Progress delegate that records its calls, cancels at a chosen call and can
// run an action at the first call.
struct SProgressLog
{
  int calls = 0;
  int releases = 0;
  int cancelAt = 0; // 0: never
  uint64_t lastDone = 0;
  uint64_t lastTotal = 0;
  bool monotonic = true;
  void (*action)(void*) = nullptr;
  void* actionContext = nullptr;

  // The delegate holds a plain pointer to this log, so the log must stay in place and outlive the
  // export that uses the delegate.
  qor::SProgressDelegate Delegate()
  {
    qor::SProgressDelegate delegate;
    delegate.context = this;
    delegate.call = [](void* context, uint64_t done, uint64_t total) {
      auto* self = static_cast<SProgressLog*>(context);
      ++self->calls;
      // Strict on purpose: progress has to grow with each call. A repeated value, or a first call
      // with 0 bytes done, clears the flag for good.
      self->monotonic = self->monotonic && done > self->lastDone && done <= total;
      self->lastDone = done;
      self->lastTotal = total;
      // Runs while the writer is in the middle of its copying, which lets a test change an input
      // after its size was recorded.
      if (self->calls == 1 && self->action)
        self->action(self->actionContext);
      // Returning true asks the writer to stop. The comparison with >= keeps the answer true if
      // the writer should call again after that.
      return self->cancelAt != 0 && self->calls >= self->cancelAt;
    };
    delegate.release = [](void* context) { ++static_cast<SProgressLog*>(context)->releases; };
    return delegate;
  }
};

// ---------------------------------------------------------------------------
// Round trip through the writer and the reader

TEST_F(ObxContainerTest, WrittenContainerOpensAndEveryEntryReadsBack)
{
  // Sizes around the CRC window (4096) and the copy piece (512 KiB).
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"d/rec.seq", Pattern(600000, 1)}, {"d/cal/x.cal", Pattern(4097, 2)}, {"d/cal/y.cal", Pattern(4096, 3)},
      {"d/notes.txt", Pattern(1, 4)},    {"d/empty.bin", Bytes()},          {"d/sub/deep/z.bin", Pattern(4095, 5)},
  };
  std::vector<std::string> inputs;
  for (const auto& [name, bytes] : files) {
    WriteDiskFile(name, bytes);
    inputs.push_back(name);
  }
  SProgressLog progress;
  ASSERT_TRUE(Write("out.obx", inputs, "rec.seq", "<settings/>", progress.Delegate()));
  EXPECT_EQ(progress.releases, 1);
  EXPECT_TRUE(progress.monotonic);
  // The total is 612289, the sum of the input sizes. Header, directory and the 11 trailer bytes
  // are not counted, and the empty file adds nothing.
  EXPECT_EQ(progress.lastDone, 600000u + 4097 + 4096 + 1 + 4095);
  EXPECT_EQ(progress.lastTotal, progress.lastDone);
  EXPECT_TRUE(qor::IsObxFile(WPath("out.obx")));

  COBXFileSystem obx;
  ASSERT_TRUE(OpenDisk(obx, "out.obx"));
  EXPECT_TRUE(obx.IsOpen());
  EXPECT_EQ(obx.GetHeaderText(), "rec.seq");
  ASSERT_EQ(obx.GetEntries().size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = files[i].first.substr(2); // relative to the common folder d/
    // Entries keep the order of the inputs, so the index of the input finds its entry.
    const SDirectoryEntry& entry = obx.GetEntries()[i];
    EXPECT_EQ(entry.name, qor::ToWide(name));
    EXPECT_EQ(entry.path, qor::ToWide("/" + name));
    EXPECT_EQ(entry.kind, SDirectoryEntry::KindFile);
    EXPECT_EQ(entry.size, files[i].second.size());
    std::unique_ptr<IFile> window = obx.OpenFile(qor::ToWide(name), 0);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_EQ(window->GetSize(), files[i].second.size());
    EXPECT_EQ(ReadAll(*window), files[i].second) << name;
  }
  // Folders have no entries of their own, as the entry count above shows. They exist through the
  // names of the files below them.
  EXPECT_TRUE(obx.IsDirectory(L"/cal"));
  EXPECT_TRUE(obx.IsDirectory(L"sub/deep"));
  // The lookup ignores case, and it accepts a path with or without the leading slash.
  EXPECT_TRUE(obx.IsFile(L"/REC.SEQ"));
  EXPECT_EQ(obx.OpenFile(L"/cal", 0), nullptr);
  EXPECT_EQ(obx.OpenFile(L"/none", 0), nullptr);
  EXPECT_FALSE(obx.DeleteFile(L"/rec.seq"));
  EXPECT_FALSE(obx.CreateDirectory(L"/new", false));
  EXPECT_FALSE(obx.RemoveDirectory(L"/cal", true));

  // Windows read descrambled contents and cannot write (the container is open for reading).
  std::unique_ptr<IFile> window = obx.OpenFile(L"cal/x.cal", 0);
  window->Seek(4000, IFile::SeekBegin);
  uint8_t piece[200];
  // The entry has 4097 bytes, so from position 4000 just 97 are left. The window must stop there
  // and not run on into the next entry's contents.
  ASSERT_EQ(window->Read(piece, 200), 97u);
  EXPECT_EQ(0, std::memcmp(piece, files[1].second.data() + 4000, 97));
  window->Seek(0, IFile::SeekBegin);
  EXPECT_EQ(window->Write(piece, 10), 0u);

  std::unique_ptr<qor::CBoundedFile> trailer = obx.OpenTrailer();
  ASSERT_NE(trailer, nullptr);
  const Bytes trailerBytes = ReadAll(*trailer);
  EXPECT_EQ(std::string(trailerBytes.begin(), trailerBytes.end()), "<settings/>");

  // Windows stay usable after Close.
  std::unique_ptr<IFile> kept = obx.OpenFile(L"/notes.txt", 0);
  obx.Close();
  EXPECT_FALSE(obx.IsOpen());
  EXPECT_TRUE(obx.GetEntries().empty());
  EXPECT_EQ(obx.OpenFile(L"/notes.txt", 0), nullptr);
  EXPECT_EQ(obx.OpenTrailer(), nullptr);
  EXPECT_EQ(ReadAll(*kept), files[3].second);
  // No temporary file is left beside the output.
  for (const std::string& name : FolderContents())
    EXPECT_TRUE(name == "d" || name == "out.obx") << name;
}

TEST_F(ObxContainerTest, LayoutOfASingleInput)
{
  const Bytes data = Pattern(1234, 9);
  WriteDiskFile("d/rec.seq", data);
  const std::string header = "rec.seq|pair.seq";
  ASSERT_TRUE(Write("one.obx", {"d/rec.seq"}, header, "TRAILER"));
  const Bytes stored = ReadDiskFile("one.obx");
  ASSERT_GE(stored.size(), 22u);
  // Magic and reserved bytes are plain, the rest of the header scrambled.
  EXPECT_EQ(0, std::memcmp(stored.data(), "OBX_\0\0", 6));

  COBXFileSystem obx;
  ASSERT_TRUE(obx.Open(MemoryOf(stored)));
  // The header text has 16 characters, so the header is 38 bytes, the directory ends at 38 + 24 +
  // 7 = 69, the contents end at 69 + 1234 = 1303 and the file is 1310 bytes long with its trailer.
  const uint64_t headerSize = 22 + header.size();
  const uint64_t directoryEnd = headerSize + 24 + 7;
  ASSERT_EQ(obx.GetEntries().size(), 1u);
  EXPECT_EQ(obx.GetEntries()[0].name, L"rec.seq");
  EXPECT_EQ(obx.GetEntries()[0].properties.Get("Offset"), std::to_string(directoryEnd));
  EXPECT_EQ(obx.GetContentsEnd(), static_cast<int64_t>(directoryEnd + data.size()));
  EXPECT_EQ(stored.size(), directoryEnd + data.size() + 7);
  EXPECT_EQ(obx.GetHeaderText(), header);
  // The header size as stored, descrambled at its position.
  uint8_t h[4];
  for (int i = 0; i < 4; ++i)
    h[i] = qor::ObxDescrambleByte(stored[6 + i], 6 + i);
  // The field is little endian, so 38 is stored as 38, 0, 0, 0 once descrambled.
  EXPECT_EQ(h[0] | (h[1] << 8) | (h[2] << 16) | (h[3] << 24), static_cast<int>(headerSize));
  // The trailer is stored plain.
  EXPECT_EQ(0, std::memcmp(stored.data() + stored.size() - 7, "TRAILER", 7));
}

TEST_F(ObxContainerTest, NamesRelativeToTheCommonFolder)
{
  // The common folder of the two inputs is d, so r1 and r2 stay in the names. In a container of
  // one input the common folder is the file's own, which leaves the bare file name.
  WriteDiskFile("d/r1/a.seq", Pattern(10, 1));
  WriteDiskFile("d/r2/b.cal", Pattern(20, 2));
  ASSERT_TRUE(Write("two.obx", {"d/r1/a.seq", "d/r2/b.cal"}, "r1/a.seq", ""));
  COBXFileSystem obx;
  ASSERT_TRUE(OpenDisk(obx, "two.obx"));
  ASSERT_EQ(obx.GetEntries().size(), 2u);
  EXPECT_EQ(obx.GetEntries()[0].name, L"r1/a.seq");
  EXPECT_EQ(obx.GetEntries()[1].name, L"r2/b.cal");
  // Written without trailer: an empty trailer window at the end of the contents.
  std::unique_ptr<qor::CBoundedFile> trailer = obx.OpenTrailer();
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->GetSize(), 0u);
  EXPECT_EQ(static_cast<int64_t>(m_fileSystem.GetInfo(WPath("two.obx")).size), obx.GetContentsEnd());
}

TEST_F(ObxContainerTest, EmptyContainerKeepsItsTrailerAfterTheDirectory)
{
  ASSERT_TRUE(Write("empty.obx", {}, "", "tail"));
  COBXFileSystem obx;
  ASSERT_TRUE(OpenDisk(obx, "empty.obx"));
  EXPECT_TRUE(obx.GetEntries().empty());
  // Without entries and header text only the fixed header remains, so the contents end at 22 and
  // the trailer begins right there.
  EXPECT_EQ(obx.GetContentsEnd(), 22);
  // The temporary window lives until the end of this statement, and ReadAll returns a copy of its
  // bytes.
  const Bytes trailer = ReadAll(*obx.OpenTrailer());
  EXPECT_EQ(std::string(trailer.begin(), trailer.end()), "tail");
}

// ---------------------------------------------------------------------------
// Trailer replacement

TEST_F(ObxContainerTest, WriteTrailerReplacesAndCuts)
{
  WriteDiskFile("d/rec.seq", Pattern(5000, 3));
  ASSERT_TRUE(Write("t.obx", {"d/rec.seq"}, "rec.seq", ""));
  // Everything up to the end of the contents: 22 + 7 + 24 + 7 + 5000 = 5060 bytes. The sizes below
  // are measured against it.
  const uint64_t baseSize = ReadDiskFile("t.obx").size();
  COBXFileSystem obx;
  ASSERT_TRUE(OpenDisk(obx, "t.obx"));
  EXPECT_EQ(obx.OpenTrailer()->GetSize(), 0u);

  const Bytes hundred = Pattern(100, 4);
  ASSERT_TRUE(obx.WriteTrailer(hundred.data(), 100));
  EXPECT_EQ(ReadAll(*obx.OpenTrailer()), hundred);
  EXPECT_EQ(ReadDiskFile("t.obx").size(), baseSize + 100);

  // A shorter trailer after a longer one shows that the file is cut. It shrinks from 5160 to 5070
  // bytes; otherwise 90 bytes of the old trailer would remain at the end.
  const Bytes ten = Pattern(10, 5);
  ASSERT_TRUE(obx.WriteTrailer(ten.data(), 10));
  EXPECT_EQ(ReadAll(*obx.OpenTrailer()), ten);
  EXPECT_EQ(ReadDiskFile("t.obx").size(), baseSize + 10);
  // Still read-only for the windows, and the contents are intact.
  EXPECT_EQ(ReadAll(*obx.OpenFile(L"rec.seq", 0)), Pattern(5000, 3));

  // Null with size 0 removes the trailer, whereas null with a size above 0 is refused.
  ASSERT_TRUE(obx.WriteTrailer(nullptr, 0));
  EXPECT_EQ(ReadDiskFile("t.obx").size(), baseSize);
  EXPECT_FALSE(obx.WriteTrailer(nullptr, 5));

  // A fresh reader sees the same container.
  ASSERT_TRUE(obx.WriteTrailer(ten.data(), 10));
  // The second reader opens the file while the first still has it open, so the new trailer must
  // already be visible in the file itself.
  COBXFileSystem again;
  ASSERT_TRUE(OpenDisk(again, "t.obx"));
  EXPECT_EQ(ReadAll(*again.OpenTrailer()), ten);

  obx.Close();
  EXPECT_FALSE(obx.WriteTrailer(ten.data(), 10));
}

TEST(ObxContainer, WriteTrailerOnAMemoryContainer)
{
  COBXFileSystem obx;
  ASSERT_TRUE(obx.Open(MemoryOf(BuildRaw(TwoEntries()))));
  const Bytes tr = ReadAll(*obx.OpenTrailer());
  EXPECT_EQ(std::string(tr.begin(), tr.end()), "tr");
  const std::string text = "<display/>";
  // Replaces the 2 byte trailer with one of 10 bytes, so the memory file has to grow in place.
  ASSERT_TRUE(obx.WriteTrailer(text.data(), static_cast<uint32_t>(text.size())));
  const Bytes back = ReadAll(*obx.OpenTrailer());
  EXPECT_EQ(std::string(back.begin(), back.end()), text);
}

// ---------------------------------------------------------------------------
// Damage and hostile fields

TEST(ObxContainer, ExtensionsAreSkippedAndCovered)
{
  // The extensions make the header 62 bytes and the second record 38. A reader that stepped by the
  // known fields instead of the stored sizes would look for the next part at the wrong position.
  SRawContainer raw = TwoEntries();
  raw.headerExtension = Pattern(33, 7);
  raw.records[1].extension = Pattern(5, 8);
  COBXFileSystem obx;
  ASSERT_TRUE(obx.Open(MemoryOf(BuildRaw(raw))));
  EXPECT_EQ(ReadAll(*obx.OpenFile(L"/cal/x.cal", 0)), raw.records[1].contents);
  EXPECT_EQ(ReadAll(*obx.OpenFile(L"/rec.seq", 0)), raw.records[0].contents);

  raw.corruptCrc = true;
  EXPECT_FALSE(obx.Open(MemoryOf(BuildRaw(raw))));
}

TEST(ObxContainer, FlippedByteInsideTheCrcRangeIsRefused)
{
  const SRawContainer raw = TwoEntries();
  const Bytes good = BuildRaw(raw);
  uint64_t directoryEnd = 22 + raw.headerText.size();
  for (const SRawRecord& record : raw.records)
    directoryEnd += 24 + record.name.size();
  // Every byte of the header and directory, and bytes inside the first 4096
  // of each entry.
  std::vector<uint64_t> covered;
  // Positions 4 and 5 are the reserved bytes, which get their own loop below. The check value at
  // 10 to 13 is included: changing it breaks the match just as changing the data does.
  for (uint64_t i = 0; i < directoryEnd; ++i)
    if (i != 4 && i != 5)
      covered.push_back(i);
  // With the directory ending at 93, position 4188 is the last covered byte of the first entry.
  // The second entry starts at 5093 and is covered in full, being shorter than the window.
  for (uint64_t i : {uint64_t{0}, uint64_t{2000}, uint64_t{4095}})
    covered.push_back(directoryEnd + i);
  covered.push_back(directoryEnd + 5000 + 17); // inside the second entry
  for (uint64_t position : covered) {
    Bytes bad = good;
    bad[position] ^= 0x01;
    COBXFileSystem obx;
    EXPECT_FALSE(obx.Open(MemoryOf(bad))) << position;
    EXPECT_FALSE(obx.IsOpen());
    EXPECT_TRUE(obx.GetEntries().empty());
  }
  // The reserved bytes are in the CRC as well.
  for (uint64_t position : {uint64_t{4}, uint64_t{5}}) {
    Bytes bad = good;
    bad[position] = 1;
    COBXFileSystem obx;
    EXPECT_FALSE(obx.Open(MemoryOf(bad))) << position;
  }
  // Beyond the first 4096 bytes of an entry, and in the trailer, a change goes unseen.
  for (uint64_t position : {directoryEnd + 4096, directoryEnd + 4999, uint64_t{good.size() - 1}}) {
    // The three positions are 4189, the first byte past the window; 5092, the last byte of the
    // first entry; and 5394, the last byte of the trailer.
    Bytes changed = good;
    changed[position] ^= 0x01;
    COBXFileSystem obx;
    EXPECT_TRUE(obx.Open(MemoryOf(changed))) << position;
  }
}

TEST(ObxContainer, FailedOpenLeavesNothingOfAnEarlierContainer)
{
  SRawContainer other = TwoEntries();
  other.records[0].name = "other.seq";
  other.headerText = "other.seq";
  COBXFileSystem obx;
  ASSERT_TRUE(obx.Open(MemoryOf(BuildRaw(other))));
  // Moves away from the root so that the check further down can tell a reset directory from one
  // that was never changed.
  ASSERT_TRUE(obx.SetCurrentDirectory(L"/cal"));

  Bytes bad = BuildRaw(TwoEntries());
  // The directory starts at 22 + 7 = 29, so byte 30 lies in the size field of the first record.
  bad[30] ^= 0x40;
  EXPECT_FALSE(obx.Open(MemoryOf(bad)));
  EXPECT_FALSE(obx.IsOpen());
  EXPECT_TRUE(obx.GetEntries().empty());
  EXPECT_EQ(obx.GetHeaderText(), "");
  EXPECT_EQ(obx.OpenFile(L"/other.seq", 0), nullptr);
  EXPECT_EQ(obx.GetCurrentDirectory(), L"/");

  // Wrong magic, a null stream, an empty and a short stream.
  Bytes wrongMagic = BuildRaw(TwoEntries());
  wrongMagic[3] = 'X';
  EXPECT_FALSE(obx.Open(MemoryOf(wrongMagic)));
  EXPECT_FALSE(obx.Open(nullptr));
  EXPECT_FALSE(obx.Open(MemoryOf({})));
  // The magic is right here, but the file ends after the reserved bytes, before the header size.
  EXPECT_FALSE(obx.Open(MemoryOf({'O', 'B', 'X', '_', 0, 0})));
  EXPECT_FALSE(obx.Open(nullptr, L"/x"));
}

TEST(ObxContainer, EveryTruncationIsRefused)
{
  SRawContainer raw = TwoEntries();
  // A cut inside a trailer would still leave a complete container with a shorter trailer, so the
  // trailer has to go. The longest cut, 5392 bytes, leaves the second entry ending one byte past
  // the end of the file.
  raw.trailer.clear();
  const Bytes good = BuildRaw(raw);
  // Every cut lands inside the directory or the contents.
  for (std::size_t length = 0; length < good.size(); ++length) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    COBXFileSystem obx;
    EXPECT_FALSE(obx.Open(MemoryOf(cut))) << length;
  }
}

TEST(ObxContainer, HostileFieldsAreRefused)
{
  struct SCase
  {
    const char* what;
    void (*edit)(SRawContainer&);
  };
  // Each edit aims at one rule and leaves the rest plausible. An offset of 30 with 300 bytes ends
  // at 330, well within the file, but starts before the directory's end at 93. A record size of 30
  // is one less than the 31 its fields need.
  const SCase cases[] = {
      {"text length beyond the file", [](SRawContainer& r) { r.textLength = 0xFFFFFFF0; }},
      {"text length above the limit",
       [](SRawContainer& r) { r.headerText.assign(qor::kObxMaxHeaderTextLength + 1, 'h'); }},
      {"header size before the text end", [](SRawContainer& r) { r.headerSize = 22 + r.headerText.size() - 1; }},
      {"header size below the fixed part", [](SRawContainer& r) { r.headerSize = 4; }},
      {"header size beyond the file", [](SRawContainer& r) { r.headerSize = 0xFFFFFFFF; }},
      {"entry count beyond the file", [](SRawContainer& r) { r.entryCount = 0x7FFFFFFF; }},
      {"entry count one too many", [](SRawContainer& r) { r.entryCount = 3; }},
      {"record size below its fields", [](SRawContainer& r) { r.records[0].recordSize = 24 + 7 - 1; }},
      {"record size beyond the file", [](SRawContainer& r) { r.records[1].recordSize = 0xFFFFFF00; }},
      {"name length beyond the file", [](SRawContainer& r) { r.records[0].nameLength = 0xFFFFFFFF; }},
      {"offset beyond the file", [](SRawContainer& r) { r.records[1].offset = 1ull << 40; }},
      {"offset + size overflow",
       [](SRawContainer& r) {
         // Offset 100 lies behind the directory, so only the sum is wrong. In 64 bits it wraps to
         // 84, which looks like an end inside the file; a plain comparison of offset + size with
         // the file size would accept it.
         r.records[1].offset = 100;
         r.records[1].size = 0xFFFFFFFFFFFFFFF0ull;
       }},
      {"size beyond the file", [](SRawContainer& r) { r.records[0].size = 1ull << 33; }},
      {"offset inside the directory", [](SRawContainer& r) { r.records[1].offset = 30; }},
      {"parent name", [](SRawContainer& r) { r.records[1].name = "../x.cal"; }},
      {"inner parent name", [](SRawContainer& r) { r.records[1].name = "cal/../../x"; }},
      {"absolute name", [](SRawContainer& r) { r.records[1].name = "/etc/x"; }},
      {"drive name", [](SRawContainer& r) { r.records[1].name = "C:x"; }},
      {"backslash name", [](SRawContainer& r) { r.records[1].name = "cal\\x.cal"; }},
      {"NUL in name", [](SRawContainer& r) { r.records[1].name = std::string("x\0y", 3); }},
      {"empty name", [](SRawContainer& r) { r.records[1].name = ""; }},
      {"empty component", [](SRawContainer& r) { r.records[1].name = "cal//x"; }},
      {"dot component", [](SRawContainer& r) { r.records[1].name = "./x"; }},
      {"trailing slash", [](SRawContainer& r) { r.records[1].name = "cal/"; }},
  };
  // Each case starts from a fresh container, so edits do not add up. The entries must be empty
  // even when the first record was sound and the second was refused.
  for (const SCase& c : cases) {
    SRawContainer raw = TwoEntries();
    c.edit(raw);
    COBXFileSystem obx;
    EXPECT_FALSE(obx.Open(MemoryOf(BuildRaw(raw)))) << c.what;
    EXPECT_TRUE(obx.GetEntries().empty()) << c.what;
  }
  // The unchanged fixture opens, so each refusal above is the edit's doing.
  COBXFileSystem obx;
  EXPECT_TRUE(obx.Open(MemoryOf(BuildRaw(TwoEntries()))));
}

TEST(ObxContainer, EntryNames)
{
  // Dots are refused only when a whole component is "." or "..", and a colon only after a single
  // letter at the very start. So "..a", "ab:c", "1:" and "a/c:d" pass, while "C:" and "c:x" do
  // not.
  for (const char* good : {"rec.seq", "cal/x.cal", "a b/c", "..a", "a..", "ab:c", "1:", "a/c:d"})
    EXPECT_TRUE(qor::IsValidObxEntryName(good)) << good;
  for (const char* bad :
       {"", "/a", "..", "../a", "a/..", "a/../b", ".", "./a", "a/./b", "a//b", "a/", "C:", "c:x", "a\\b", "\\a"})
    EXPECT_FALSE(qor::IsValidObxEntryName(bad)) << bad;
  // The explicit length keeps the NUL and what follows; without it the string would end at "a", a
  // valid name.
  EXPECT_FALSE(qor::IsValidObxEntryName(std::string("a\0b", 3)));
  EXPECT_FALSE(qor::IsValidObxEntryName(std::string(qor::kObxMaxNameLength + 1, 'n')));
}

TEST_F(ObxContainerTest, IsObxFile)
{
  // IsObxFile looks for the magic and not for a whole container: the four bytes of "magic" are
  // enough for it, yet opening that file fails below.
  WriteDiskFile("short", {'O', 'B', 'X'});
  WriteDiskFile("plain", {'O', 'B', 'Y', '_', 0});
  WriteDiskFile("magic", {'O', 'B', 'X', '_'});
  EXPECT_FALSE(qor::IsObxFile(WPath("missing")));
  EXPECT_FALSE(qor::IsObxFile(WPath("short")));
  EXPECT_FALSE(qor::IsObxFile(WPath("plain")));
  EXPECT_FALSE(qor::IsObxFile(qor::ToWide(m_dir)));
  EXPECT_TRUE(qor::IsObxFile(WPath("magic")));
  // The same through a file system given by the caller.
  EXPECT_TRUE(qor::IsObxFile(qor::CFileSystem::GetInstance(), WPath("magic")));
  EXPECT_FALSE(qor::IsObxFile(qor::CFileSystem::GetInstance(), WPath("plain")));
  EXPECT_FALSE(qor::IsObxFile(nullptr, WPath("magic")));
  COBXFileSystem obx;
  EXPECT_FALSE(OpenDisk(obx, "magic"));
  EXPECT_FALSE(OpenDisk(obx, "missing"));
}

// ---------------------------------------------------------------------------
// Writer failures

TEST_F(ObxContainerTest, MissingInputCreatesNothing)
{
  // One input exists, so the failure comes from the second one. The delegate must be released once
  // even when the export fails.
  WriteDiskFile("d/a.seq", Pattern(10, 1));
  SProgressLog progress;
  EXPECT_FALSE(Write("out.obx", {"d/a.seq", "d/missing.seq"}, "a.seq", "", progress.Delegate()));
  EXPECT_EQ(progress.releases, 1);
  EXPECT_FALSE(Exists("out.obx"));

  // A folder is not a file.
  EXPECT_FALSE(Write("out.obx", {"d/a.seq", "d"}, "a.seq", ""));
  EXPECT_FALSE(Exists("out.obx"));

  // An earlier output stays as it was.
  WriteDiskFile("out.obx", {'o', 'l', 'd'});
  EXPECT_FALSE(Write("out.obx", {"d/missing.seq"}, "x", ""));
  EXPECT_EQ(ReadDiskFile("out.obx"), (Bytes{'o', 'l', 'd'}));
}

TEST_F(ObxContainerTest, CancellationLeavesNoOutputAndKeepsAnEarlierOne)
{
  WriteDiskFile("d/a.seq", Pattern(100, 1));
  WriteDiskFile("d/b.seq", Pattern(100, 2));
  SProgressLog cancelFirst;
  cancelFirst.cancelAt = 1;
  EXPECT_FALSE(Write("out.obx", {"d/a.seq", "d/b.seq"}, "a.seq", "tr", cancelFirst.Delegate()));
  // No further progress call may follow the one that cancelled.
  EXPECT_EQ(cancelFirst.calls, 1);
  EXPECT_EQ(cancelFirst.releases, 1);
  EXPECT_FALSE(Exists("out.obx"));
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"d"});

  ASSERT_TRUE(Write("out.obx", {"d/a.seq"}, "a.seq", ""));
  const Bytes earlier = ReadDiskFile("out.obx");
  SProgressLog cancelSecond;
  // Cancels later than the first run, when some of the new contents were already copied, and this
  // time with a finished container at the output path.
  cancelSecond.cancelAt = 2;
  EXPECT_FALSE(Write("out.obx", {"d/a.seq", "d/b.seq"}, "a.seq", "", cancelSecond.Delegate()));
  EXPECT_EQ(cancelSecond.releases, 1);
  EXPECT_EQ(ReadDiskFile("out.obx"), earlier);
  EXPECT_EQ(FolderContents().size(), 2u);
}

TEST_F(ObxContainerTest, OutputThatIsAnInputIsRefused)
{
  const Bytes data = Pattern(300, 6);
  WriteDiskFile("d/a.seq", data);
  WriteDiskFile("d/b.seq", data);
  // The same file under another spelling, and through a hard link.
  EXPECT_FALSE(Write("d/./a.seq", {"d/a.seq", "d/b.seq"}, "a.seq", ""));
  // A hard link gives the same file a second, unrelated path, so comparing paths cannot find it.
  // Writing to it would overwrite the input d/b.seq.
  ASSERT_EQ(link(Path("d/b.seq").c_str(), Path("link.seq").c_str()), 0);
  EXPECT_FALSE(Write("link.seq", {"d/a.seq", "d/b.seq"}, "a.seq", ""));
  EXPECT_EQ(ReadDiskFile("d/a.seq"), data);
  EXPECT_EQ(ReadDiskFile("d/b.seq"), data);

  // The same input twice would give two entries of one name.
  EXPECT_FALSE(Write("out.obx", {"d/a.seq", "d/./a.seq"}, "a.seq", ""));
  EXPECT_FALSE(Exists("out.obx"));
}

TEST_F(ObxContainerTest, InputsAreCopiedWithTheirRecordedSize)
{
  // At 700000 bytes a takes more than one copy piece of 512 KiB, so the first progress call comes
  // while a is unfinished and b has not been copied.
  WriteDiskFile("d/a.seq", Pattern(700000, 1));
  WriteDiskFile("d/b.seq", Pattern(5000, 2));
  WriteDiskFile("d/c.seq", Pattern(50, 3));

  // b shrinks while a is being copied: the export fails instead of shifting c.
  SProgressLog shrink;
  // Both logs keep a pointer to this string, so it has to outlive the two exports.
  std::string bPath = Path("d/b.seq");
  shrink.actionContext = &bPath;
  // The directory already promises 5000 bytes for b, and 10 are left to copy.
  shrink.action = [](void* path) { truncate(static_cast<std::string*>(path)->c_str(), 10); };
  EXPECT_FALSE(Write("out.obx", {"d/a.seq", "d/b.seq", "d/c.seq"}, "a.seq", "", shrink.Delegate()));
  EXPECT_FALSE(Exists("out.obx"));

  // b grows while a is being copied: the container holds b as recorded, and c intact.
  WriteDiskFile("d/b.seq", Pattern(5000, 2));
  SProgressLog grow;
  grow.actionContext = &bPath;
  // Appends 10 bytes, so b has 5010 on disk. The entries start at 114, 700114 and 705114; copying
  // all of b would push c 10 bytes past its recorded offset.
  grow.action = [](void* path) {
    std::ofstream(*static_cast<std::string*>(path), std::ios::binary | std::ios::app) << "more bytes";
  };
  ASSERT_TRUE(Write("out.obx", {"d/a.seq", "d/b.seq", "d/c.seq"}, "a.seq", "tr", grow.Delegate()));
  COBXFileSystem obx;
  ASSERT_TRUE(OpenDisk(obx, "out.obx"));
  EXPECT_EQ(ReadAll(*obx.OpenFile(L"b.seq", 0)), Pattern(5000, 2));
  EXPECT_EQ(ReadAll(*obx.OpenFile(L"c.seq", 0)), Pattern(50, 3));
  const Bytes tr = ReadAll(*obx.OpenTrailer());
  EXPECT_EQ(std::string(tr.begin(), tr.end()), "tr");
}

TEST_F(ObxContainerTest, WriterLimits)
{
  WriteDiskFile("d/a.seq", Pattern(10, 1));
  EXPECT_FALSE(Write("out.obx", {"d/a.seq"}, std::string(qor::kObxMaxHeaderTextLength + 1, 'h'), ""));
  // Calls the writer directly because the fixture's Write puts the folder in front of the name,
  // which would make the empty path a non-empty one.
  EXPECT_FALSE(qor::WriteObxContainer(L"", {WPath("d/a.seq")}, "a", nullptr, 0, {}));
  // The writer does not create the folder of its output.
  EXPECT_FALSE(Write("nofolder/out.obx", {"d/a.seq"}, "a.seq", ""));
  EXPECT_FALSE(Exists("out.obx"));
  qor::SProgressDelegate released;
  int count = 0;
  released.context = &count;
  released.release = [](void* c) { ++*static_cast<int*>(c); };
  released.Release();
  released.Release(); // cleared: a second release does nothing
  EXPECT_EQ(count, 1);
  EXPECT_EQ(released.context, nullptr);
}

} // namespace
