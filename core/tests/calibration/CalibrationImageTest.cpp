// Calibration images: header rules, every element type, the maps the header
// names (with the include header), and names that must not leave the
// image's folder.

#include "core/calibration/CalibrationImage.h"
#include "core/base/PathUtils.h"
#include "core/calibration/CorrectionMap.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

using namespace qor;
using qor::test::Bytes;
using qor::test::CMemoryFileSystem;
using qor::test::CScratchDirectory;

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// A keyword-header file with the tags, then the bytes at the header size.
Bytes MakeHeaderFile(const Tags& tags, const Bytes& data = {})
{
  // WriteNewTo reports the header size through size. Resizing the written bytes to that size, with
  // zeros if they are fewer, makes the data begin exactly where the header says it does.
  CKeywordHeader header;
  header.InitNew(false);
  for (const auto& [keyword, value] : tags)
    header.SetTag(keyword, value);
  CMemFile file;
  uint32_t size = 0;
  EXPECT_TRUE(header.WriteNewTo(&file, &size, true));
  Bytes bytes(file.GetData(), file.GetData() + file.GetSize());
  bytes.resize(size);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// The tags of a plain image without maps. RefusedFiles drops or changes them one at a time, and
// other tests append map tags to them.
Tags ImageTags(const std::string& type, uint16_t width, uint16_t height)
{
  return {{"KeyWrd", "IMG"},
          {"xPixls", std::to_string(width)},
          {"yPixls", std::to_string(height)},
          {"NumDPs", "1"},
          {"DaType", type}};
}

// Copies the values in the byte order of the host, so UInt16 pixels take two bytes each and four
// of them give 8 bytes of file data.
template <class T>
Bytes Raw(const std::vector<T>& values)
{
  Bytes bytes(values.size() * sizeof(T));
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

// T must match the element type of the image, because the count is in elements and not in bytes.
// The copy can be compared after the image is gone.
template <class T>
std::vector<T> Values(const std::shared_ptr<ITypedBuffer>& image)
{
  const T* data = image->GetDataAs<T>();
  return std::vector<T>(data, data + image->GetCount());
}

// The image starts as null, so the tests assert ok before they look into it.
struct SRead
{
  bool ok = false;
  uint16_t width = 0;
  uint16_t height = 0;
  std::shared_ptr<ITypedBuffer> image;
};

SRead Read(IFileSystem& fs, const std::wstring& path)
{
  SRead read;
  read.ok = ReadCalibrationImage(fs, path, read.width, read.height, read.image);
  return read;
}

// A 2 x 2 UInt16 image 100, 200, 300, 400 with the extra tags.
void PutUInt16Image(CMemoryFileSystem& fs, const std::wstring& path, const Tags& extra)
{
  // The extra tags come last, and MakeHeaderFile sets them in that order on top of the plain image
  // tags.
  Tags tags = ImageTags("UInt16", 2, 2);
  tags.insert(tags.end(), extra.begin(), extra.end());
  fs.Put(path, MakeHeaderFile(tags, Raw<uint16_t>({100, 200, 300, 400})));
}

} // namespace

// Checks the name table in both directions. Int8 names the unsigned byte, while the signed byte is
// SInt8, so a swap of the two would show here.
TEST(CalibrationImage, TypeNames)
{
  const std::pair<const char*, EElementType> names[] = {
      {"SInt8", EElementType::Int8},    {"Int8", EElementType::UInt8},    {"Int16", EElementType::Int16},
      {"UInt16", EElementType::UInt16}, {"Int32", EElementType::Int32},   {"UInt32", EElementType::UInt32},
      {"Int64", EElementType::Int64},   {"UInt64", EElementType::UInt64}, {"Flt32", EElementType::Flt32},
      {"Flt64", EElementType::Flt64},   {"RGB24", EElementType::RGB24},   {"RGB48", EElementType::RGB48},
      {"RGBA32", EElementType::RGBA32}, {"RGBA64", EElementType::RGBA64}};
  for (const auto& [name, type] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(GetCalibrationImageTypeName(type), name);
    EElementType found = EElementType::none;
    EXPECT_TRUE(FindCalibrationImageType(name, found));
    EXPECT_EQ(found, type);
  }
  // A fresh variable, so that a type left from the loop cannot satisfy the check. The lookup
  // ignores case, refuses a name outside the table, and the type none has an empty name.
  EElementType found = EElementType::none;
  EXPECT_TRUE(FindCalibrationImageType("uint16", found));
  EXPECT_EQ(found, EElementType::UInt16);
  EXPECT_FALSE(FindCalibrationImageType("UInt12", found));
  EXPECT_EQ(GetCalibrationImageTypeName(EElementType::none), "");
}

// Writes an image of each element type, checks the header tags on their own, then reads the pixels
// back through the reader.
TEST(CalibrationImage, EveryTypeRoundTrips)
{
  CMemoryFileSystem fs;
  // Runs over the numeric codes, fourteen in all, as many as TypeNames lists. A type with a code
  // above 13 would need a higher bound here.
  for (int32_t code = 0; code <= 13; ++code) {
    const auto type = static_cast<EElementType>(code);
    SCOPED_TRACE(code);
    const uint16_t width = 5;
    const uint16_t height = 3;
    std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(type, width * height);
    auto* bytes = static_cast<uint8_t*>(image->GetData());
    // Fills raw bytes with a rising pattern, so a shifted or swapped byte shows for any element
    // type. 15 elements of eight bytes run from 7 to 126 without wrapping.
    std::iota(bytes, bytes + image->GetByteSize(), uint8_t{7});
    ASSERT_TRUE(WriteCalibrationImage(fs, L"img.bgimg", width, height, image));

    CKeywordHeader header;
    ASSERT_TRUE(header.Load(&fs, L"img.bgimg"));
    EXPECT_EQ(header.FindValue("DaType"), std::string(GetCalibrationImageTypeName(type)));
    EXPECT_EQ(header.FindValue("KeyWrd"), "IMG");
    EXPECT_EQ(header.FindValue("NumDPs"), "1");
    // The file is the header and the pixels with nothing after them.
    EXPECT_EQ(fs.BytesOf(L"img.bgimg").size(), header.GetHeaderSize() + image->GetByteSize());

    const SRead read = Read(fs, L"img.bgimg");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.width, width);
    EXPECT_EQ(read.height, height);
    // Type and count are asserted, not just expected, because the memcmp below reads as many bytes
    // as the written image holds.
    ASSERT_EQ(read.image->GetType(), type);
    ASSERT_EQ(read.image->GetCount(), width * height);
    EXPECT_EQ(std::memcmp(read.image->GetData(), image->GetData(), image->GetByteSize()), 0);
  }
}

// Starts from one good file and spoils a single thing per case, so a refusal can be put down to
// that change.
TEST(CalibrationImage, RefusedFiles)
{
  const Bytes pixels = Raw<uint16_t>({1, 2, 3, 4});
  // Takes the tags by value, so the good list stays as it is for the next case.
  const auto without = [](Tags tags, const std::string& keyword) {
    std::erase_if(tags, [&](const auto& tag) { return tag.first == keyword; });
    return tags;
  };
  // Changes a tag that is already in the list. A keyword that is not there leaves the list
  // unchanged.
  const auto with = [](Tags tags, const std::string& keyword, const std::string& value) {
    for (auto& tag : tags)
      if (tag.first == keyword)
        tag.second = value;
    return tags;
  };
  const Tags good = ImageTags("UInt16", 2, 2);
  struct SCase
  {
    const char* name;
    Bytes file;
    bool ok;
  };
  // 2 x 2 UInt16 pixels need 8 bytes, and this file keeps 7 of them.
  Bytes shortData = MakeHeaderFile(good, pixels);
  shortData.pop_back();
  const SCase cases[] = {
      {"good", MakeHeaderFile(good, pixels), true},
      {"keyword in lower case", MakeHeaderFile(with(good, "KeyWrd", "img"), pixels), true},
      {"type in lower case", MakeHeaderFile(with(good, "DaType", "uint16"), pixels), true},
      {"IMG2", MakeHeaderFile(with(good, "KeyWrd", "IMG2"), pixels), false},
      {"empty keyword value", MakeHeaderFile(with(good, "KeyWrd", ""), pixels), false},
      {"no KeyWrd", MakeHeaderFile(without(good, "KeyWrd"), pixels), false},
      {"no xPixls", MakeHeaderFile(without(good, "xPixls"), pixels), false},
      {"no yPixls", MakeHeaderFile(without(good, "yPixls"), pixels), false},
      {"no DaType", MakeHeaderFile(without(good, "DaType"), pixels), false},
      {"unknown type", MakeHeaderFile(with(good, "DaType", "UInt12"), pixels), false},
      {"data one byte short", shortData, false},
      // 65535 x 65535 eight-byte pixels asked of a small file: refused
      // before anything is allocated.
      {"huge", MakeHeaderFile(ImageTags("Flt64", 65535, 65535), pixels), false},
      {"Int8 is the unsigned byte", MakeHeaderFile(ImageTags("Int8", 2, 1), Bytes(2)), true},
      {"there is no UInt8", MakeHeaderFile(ImageTags("UInt8", 2, 1), Bytes(2)), false},
      {"not a header", Bytes{'x', 'y'}, false},
  };
  CMemoryFileSystem fs;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs.Put(L"i.bgimg", c.file);
    EXPECT_EQ(Read(fs, L"i.bgimg").ok, c.ok);
  }
  EXPECT_FALSE(Read(fs, L"missing.bgimg").ok);

  // Sizes saturate at 65535 and read no sign.
  fs.Put(L"s.bgimg", MakeHeaderFile(with(with(good, "xPixls", "70000"), "yPixls", "0"), {}));
  // 70000 becomes 65535, where plain truncation to 16 bits would give 4464. The height of 0 makes
  // the image empty, so the file needs no pixel data to be accepted.
  const SRead saturated = Read(fs, L"s.bgimg");
  ASSERT_TRUE(saturated.ok);
  EXPECT_EQ(saturated.width, 65535);
  EXPECT_EQ(saturated.height, 0);
  EXPECT_EQ(saturated.image->GetCount(), 0u);
}

// Reads the same four pixels with different map tags. Maps that are missing, of the wrong kind or
// size, or named with a path are passed by, and the read still succeeds.
TEST(CalibrationImage, MapsCorrectTheImage)
{
  CMemoryFileSystem fs;
  const std::vector<float> gain = {2.0f, 0.5f, 1.0f, 1.0f};
  // With the gain applied first, 100 * 2 - 10 = 190 and 200 * 0.5 + 1 = 101. The last pixel, 400 -
  // 500, is clamped to 0 instead of wrapping round.
  const std::vector<int16_t> offset = {-10, 1, 0, -500};
  ASSERT_TRUE(WriteGainMap(fs, L"d/g.scg", 2, 2, 0, gain.data()));
  ASSERT_TRUE(WriteOffsetMap(fs, L"d/o.sco", 2, 2, 0, offset.data()));
  ASSERT_TRUE(WriteGainMap(fs, L"d/wide.scg", 3, 2, 0, std::vector<float>(6, 3.0f).data()));
  const std::vector<uint8_t> flags = {0, 1, 1, 0};
  const std::vector<uint32_t> chain = {0, 0, 1, 3}; // pixel 2 takes pixel 1, replaced by pixel 0 before
  ASSERT_TRUE(WriteBadPixelMap(fs, L"d/b.sbp", 2, 2, 0, flags.data(), chain.data()));
  // Pixels 1 and 2 both take pixel 3, giving 100, 400, 400, 400. This differs from the 100, 100,
  // 100, 400 of b.sbp, so the result tells which map was used.
  const std::vector<uint32_t> other = {0, 3, 3, 3};
  ASSERT_TRUE(WriteBadPixelMap(fs, L"d/b2.sbp", 2, 2, 0, flags.data(), other.data()));
  // Names a second include, which in turn names the gain map. If that were followed, the gain
  // would turn 100, 400, 400, 400 into 200, 200, 400, 400.
  fs.Put(L"d/inc.hdr", MakeHeaderFile({{"BPFile", "b2.sbp"}, {"Include", "next.hdr"}}));
  fs.Put(L"d/next.hdr", MakeHeaderFile({{"CGFile", "g.scg"}}));

  struct SCase
  {
    const char* name;
    Tags tags;
    std::vector<uint16_t> expected;
  };
  // Order matters for bad pixels with gain: replacement gives 100, 100, 100, 400, and the gain
  // then gives 200, 50, 100, 400. With the gain first, the replaced pixels would all be 200. In
  // the last case the gain still applies, which shows that just the include was dropped.
  const SCase cases[] = {
      {"no maps", {}, {100, 200, 300, 400}},
      {"gain and offset", {{"CGFile", "g.scg"}, {"COFile", "o.sco"}}, {190, 101, 300, 0}},
      {"offset only", {{"COFile", "o.sco"}}, {90, 201, 300, 0}},
      {"bad-pixel chain", {{"BPFile", "b.sbp"}}, {100, 100, 100, 400}},
      {"bad pixels, then gain", {{"BPFile", "b.sbp"}, {"CGFile", "g.scg"}}, {200, 50, 100, 400}},
      {"gain of another size ignored", {{"CGFile", "wide.scg"}}, {100, 200, 300, 400}},
      {"offset keyword naming a gain map ignored", {{"COFile", "g.scg"}}, {100, 200, 300, 400}},
      {"missing map ignored", {{"CGFile", "none.scg"}}, {100, 200, 300, 400}},
      {"include wins", {{"Include", "inc.hdr"}, {"BPFile", "b.sbp"}}, {100, 400, 400, 400}},
      {"include adds what it names", {{"Include", "inc.hdr"}, {"CGFile", "g.scg"}}, {200, 200, 400, 400}},
      {"include of an include not followed", {{"Include", "inc.hdr"}}, {100, 400, 400, 400}},
      {"missing include ignored", {{"Include", "gone.hdr"}, {"BPFile", "b.sbp"}}, {100, 100, 100, 400}},
      {"path into the parent ignored", {{"CGFile", "../d/g.scg"}}, {100, 200, 300, 400}},
      {"absolute path ignored", {{"CGFile", "/d/g.scg"}}, {100, 200, 300, 400}},
      {"subfolder ignored", {{"CGFile", "d/g.scg"}}, {100, 200, 300, 400}},
      {"back-slash ignored", {{"CGFile", "..\\d\\g.scg"}}, {100, 200, 300, 400}},
      {"include with a folder ignored", {{"Include", "./inc.hdr"}, {"CGFile", "g.scg"}}, {200, 100, 300, 400}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    PutUInt16Image(fs, L"d/i.bgimg", c.tags);
    const SRead read = Read(fs, L"d/i.bgimg");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(Values<uint16_t>(read.image), c.expected);
  }
}

// The maps have the size of the image, so a size mismatch cannot be the reason they leave it
// alone.
TEST(CalibrationImage, ColourImagesAreNeverCorrected)
{
  CMemoryFileSystem fs;
  ASSERT_TRUE(WriteGainMap(fs, L"d/g.scg", 2, 1, 0, std::vector<float>{2.0f, 2.0f}.data()));
  // Each pixel names the other as its replacement, so applying the map would change the pixels
  // even without the gain.
  const std::vector<uint32_t> swap = {1, 0};
  ASSERT_TRUE(WriteBadPixelMap(fs, L"d/b.sbp", 2, 1, 0, std::vector<uint8_t>{1, 1}.data(), swap.data()));
  for (const char* type : {"RGB24", "RGB48", "RGBA32", "RGBA64"}) {
    SCOPED_TRACE(type);
    EElementType code = EElementType::none;
    ASSERT_TRUE(FindCalibrationImageType(type, code));
    Bytes pixels(2 * static_cast<std::size_t>(GetElementSize(code)));
    // Bytes count up from 1, 1 to 6 for RGB24, so the two pixels differ and a doubled or moved
    // value would be seen.
    std::iota(pixels.begin(), pixels.end(), uint8_t{1});
    Tags tags = ImageTags(type, 2, 1);
    tags.push_back({"CGFile", "g.scg"});
    tags.push_back({"BPFile", "b.sbp"});
    fs.Put(L"d/c.bgimg", MakeHeaderFile(tags, pixels));
    const SRead read = Read(fs, L"d/c.bgimg");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(std::memcmp(read.image->GetData(), pixels.data(), pixels.size()), 0);
  }
}

// Covers a null image, a size larger than the buffer, and writes that are cut off part way. Each
// must be reported as false.
TEST(CalibrationImage, WriterFailures)
{
  CMemoryFileSystem fs;
  const std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(EElementType::UInt16, 6);
  std::memset(image->GetData(), 0, image->GetByteSize());
  EXPECT_FALSE(WriteCalibrationImage(fs, L"a.bgimg", 3, 2, nullptr));
  // 4 x 2 needs 8 elements and the buffer has 6.
  EXPECT_FALSE(WriteCalibrationImage(fs, L"a.bgimg", 4, 2, image)); // fewer elements than the size
  ASSERT_TRUE(WriteCalibrationImage(fs, L"full.bgimg", 3, 2, image));
  // The size comes from a write that succeeded, so the second limit stays one byte short of the
  // end even if the header size changes.
  const uint64_t size = fs.BytesOf(L"full.bgimg").size();
  for (const uint64_t limit : {uint64_t{100}, size - 1}) { // inside the header, inside the pixels
    SCOPED_TRACE(limit);
    // Set again before each attempt, as the limit is meant for the next write.
    fs.nextWriteLimit = limit;
    EXPECT_FALSE(WriteCalibrationImage(fs, L"a.bgimg", 3, 2, image));
  }
}

// Repeats the name rules on the real file system, where pipes and parent folders exist, and checks
// that a failed write keeps the old file.
TEST(CalibrationImage, OnDiskOnlyRegularFilesBesideTheImage)
{
  CScratchDirectory scratch;
  CScratchDirectory outside;
  CFileSystem& fs = *CFileSystem::GetInstance();
  const std::wstring path = scratch / L"i.bgimg";
  const std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(EElementType::UInt16, 4);
  const uint16_t values[4] = {100, 200, 300, 400};
  std::memcpy(image->GetData(), values, sizeof values);
  ASSERT_TRUE(WriteCalibrationImage(fs, path, 2, 2, image));
  // Kept as the reference for the failed rewrite below, which offers 1 element for a 2 x 2 image.
  const Bytes good = qor::test::ReadFileBytes(fs, path);

  // A failed rewrite leaves the earlier file whole.
  const std::shared_ptr<ITypedBuffer> wrong = CreateTypedBuffer(EElementType::UInt16, 1);
  EXPECT_FALSE(WriteCalibrationImage(fs, path, 2, 2, wrong));
  EXPECT_EQ(qor::test::ReadFileBytes(fs, path), good);

  // Pipes named as include or map would block the read; they are passed by.
  const std::string fifo = CFileSystem::ToNativePath(scratch / L"pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(WriteGainMap(fs, outside / L"g.scg", 2, 2, 0, std::vector<float>(4, 2.0f).data()));
  // The two maps share a name but not a gain. The one beside the image halves the pixels to 50,
  // 100, 150, 200, while the outside one would double them.
  ASSERT_TRUE(WriteGainMap(fs, scratch / L"g.scg", 2, 2, 0, std::vector<float>(4, 0.5f).data()));
  // Climbs out of the image's folder into the other scratch folder, which relies on both having
  // the same parent.
  const std::string escape = "../" + ToNarrow(GetFileName(outside.Path())) + "/g.scg";
  const std::pair<Tags, std::vector<uint16_t>> cases[] = {
      {{{"Include", "pipe"}, {"CGFile", "g.scg"}}, {50, 100, 150, 200}},
      {{{"BPFile", "pipe"}}, {100, 200, 300, 400}},
      {{{"CGFile", escape}}, {100, 200, 300, 400}},
  };
  // The tags are set in the header of the existing file, so the pixels written before stay in
  // place.
  for (const auto& [tags, expected] : cases) {
    CKeywordHeader header;
    ASSERT_TRUE(header.Load(&fs, path));
    for (const auto& [keyword, value] : tags)
      header.SetTag(keyword, value);
    ASSERT_TRUE(header.Save(&fs, path, true));
    const SRead read = Read(fs, path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(Values<uint16_t>(read.image), expected);
    // Writes the plain image again to drop the tags of this case. Otherwise the CGFile of the
    // first case would still halve the pixels in the second.
    ASSERT_TRUE(WriteCalibrationImage(fs, path, 2, 2, image));
  }
}
