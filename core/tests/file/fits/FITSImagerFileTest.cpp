// The FITS recording through the registry: written by the chosen writer and
// opened by probing, for every element type it writes; the writer score
// against what Create accepts; the shared shape of the simple readers
// (stream face, stream number, source-info and frame-info filling).

#include "core/file/fits/FITSImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/pixels/PixelFormat.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::reduce;
using namespace qor::test;

namespace {

// A set describing a single grey-value stream.
void Describe(CReduceObjectSet& set, EElementType type, uint16_t width, uint16_t height)
{
  // Passing true adds the source info when the set has none for stream 0. The ASSERT below returns
  // from this helper only, so a calling test carries on after a failure here.
  auto sourceInfo = GetSourceInfoForStream(set, 0, true);
  ASSERT_NE(sourceInfo, nullptr);
  sourceInfo->pixelType = type;
  sourceInfo->width = width;
  sourceInfo->height = height;
  // The pixel format stays the same for every element type; only pixelType tells the writer how
  // wide a value is.
  sourceInfo->pixelFormat = kPixelFormatGrayscaleUInt16;
}

// Builds a pattern of seed * 17 + i * 5, plus 0.5 for floating types. Frame 1 therefore starts 17,
// 22, 27, and two frames differ by 17 at every pixel, so a mixed-up frame cannot compare equal.
// The largest value used here, seed 2 at pixel 34, is 34 + 170 = 204, which still fits uint8_t.
template <class T>
std::vector<T> Frame(uint32_t count, int seed)
{
  std::vector<T> values(count);
  for (uint32_t i = 0; i < count; ++i)
    values[i] = static_cast<T>(seed * 17 + static_cast<int>(i) * 5 + (std::is_floating_point_v<T> ? 0.5 : 0));
  return values;
}

// Wraps the vector without copying: the view points into its storage, so the vector must outlive
// the view and must not be resized meanwhile. It must already hold width * height elements. Rows
// are packed and the stride counts bytes: 7 floats give 28, and 5 rows give 140 in all.
template <class T>
TypedImageView ViewOf(std::vector<T>& values, uint32_t width, uint32_t height)
{
  TypedImageView view;
  view.type = kElementTypeOf<T>;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.stride = static_cast<uint64_t>(width) * sizeof(T);
  view.byteSize = view.stride * height;
  return view;
}

// Writes three frames, reopens the file by probing, compares every pixel, then converts the
// recording and compares the copy as well. It creates base.fts and base-copy.ats, so each call on
// one file system needs its own base name.
template <class T>
void WriteAndReadThroughTheRegistry(IFileSystem& fs, const std::wstring& base)
{
  constexpr uint16_t width = 7;
  constexpr uint16_t height = 5;
  CImagerFileFactory& factory = CImagerFileFactory::GetInstance();
  CReduceObjectSet description;
  Describe(description, kElementTypeOf<T>, width, height);

  std::wstring extension;
  // The registry prefers ATS for such a set (FITS scores 10): the FITS
  // writer is made directly, the reading goes through the registry.
  EXPECT_EQ(CFITSImagerFile::WriterScore(description, 0), 10);
  extension = CFITSImagerFile::WriterExtension(description, 0);
  EXPECT_EQ(extension, L".fts");
  // Keeps the written values beyond the writer's scope, as both the reopened file and the
  // converted copy are compared with them.
  std::vector<std::vector<T>> frames;
  {
    // The inner block releases the writer before the file is opened for reading, so no writing
    // object is left on it.
    auto writer = std::make_shared<CFITSImagerFile>();
    ASSERT_TRUE(writer->Create(&fs, base + extension, description, 0));
    EXPECT_STREQ(writer->GetTypeName(), "FITS");
    EXPECT_EQ(writer->GetFileName(), base + L".fts");
    CReduceObjectSet perFrame;
    for (int f = 0; f < 3; ++f) {
      frames.push_back(Frame<T>(width * height, f));
      ASSERT_TRUE(writer->GetStream(0)->WriteFrame(ViewOf(frames.back(), width, height), 0, perFrame));
    }
    EXPECT_EQ(writer->GetStream(0)->GetFrameCount(), 0u); // the stored count stays 0 while writing
    auto* fits = dynamic_cast<CFITSImagerFile*>(writer.get());
    ASSERT_NE(fits, nullptr);
    // Finishing explicitly gives a result that can be checked. The reopened file must then report
    // three frames, although the writer itself still reported none.
    ASSERT_TRUE(fits->Finish());
  }

  std::shared_ptr<IImagerFile> reader = factory.Open(&fs, base + L".fts", 0);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetTypeName(), "FITS");
  IImagerFileStream* stream = reader->GetStream(0);
  EXPECT_EQ(stream->GetPixelType(), kElementTypeOf<T>);
  EXPECT_EQ(stream->GetWidth(), width);
  EXPECT_EQ(stream->GetHeight(), height);
  ASSERT_EQ(stream->GetFrameCount(), 3u);
  CReduceObjectSet set;
  for (uint32_t f = 0; f < 3; ++f) {
    std::vector<T> read(width * height);
    // Starts at a value other than 0, so the check after the read proves that ReadFrame set it.
    uint8_t preset = 9;
    ASSERT_TRUE(stream->ReadFrame(ViewOf(read, width, height), f, preset, set));
    EXPECT_EQ(preset, 0);
    EXPECT_EQ(read, frames[f]) << "frame " << f;
  }

  // The generic conversion copies it frame for frame into the registry's
  // best writer for it, ATS.
  SSaveAsOptions options;
  // The target name carries no extension; the conversion adds that of the writer it picks, which
  // is why the copy is opened as -copy.ats.
  ASSERT_TRUE(reader->ConvertTo(&fs, base + L"-copy", options));
  EXPECT_TRUE(options.done);
  std::shared_ptr<IImagerFile> copy = factory.Open(&fs, base + L"-copy.ats", 0);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetStream(0)->GetFrameCount(), 3u);
  // Compares with the frames first written and not with what the reader returned, so an error in
  // either direction of the conversion shows.
  for (uint32_t f = 0; f < 3; ++f) {
    std::vector<T> read(width * height);
    uint8_t preset = 0;
    ASSERT_TRUE(copy->GetStream(0)->ReadFrame(ViewOf(read, width, height), f, preset, set));
    EXPECT_EQ(read, frames[f]) << "copied frame " << f;
  }
}

TEST(FITSImagerFileTest, RecordingsOfEveryWrittenTypeReadBackThroughTheRegistry)
{
  CScratchDirectory directory;
  // Stops before any file is written when there is no scratch directory to hold it.
  ASSERT_FALSE(directory.Path().empty());
  CFileSystem& disk = *CFileSystem::GetInstance();
  WriteAndReadThroughTheRegistry<uint8_t>(disk, directory / L"u8");
  WriteAndReadThroughTheRegistry<uint16_t>(disk, directory / L"u16");
  WriteAndReadThroughTheRegistry<float>(disk, directory / L"f32");

  // The same round trip in memory shows that writer, reader and conversion work through the
  // IFileSystem they are given and do not need the disk.
  CMemoryFileSystem memory;
  WriteAndReadThroughTheRegistry<uint16_t>(memory, L"/m16");
}

TEST(FITSImagerFileTest, RegisteredInItsPlaceWithItsProbes)
{
  CImagerFileFactory& factory = CImagerFileFactory::GetInstance();
  std::vector<std::string> names;
  factory.GetNames(names);
  const auto fits = std::find(names.begin(), names.end(), "FITS");
  // Both assertions guard the dereference below: fits must be a real entry, and it must not be the
  // last one, or fits + 1 would be the end iterator.
  ASSERT_NE(fits, names.end());
  ASSERT_NE(fits + 1, names.end());
  // Pins the order of registration: Folder comes directly after FITS in the list of names.
  EXPECT_EQ(*(fits + 1), "Folder");
  std::vector<std::string> writers;
  factory.GetWriterNames(writers);
  EXPECT_NE(std::find(writers.begin(), writers.end(), "FITS"), writers.end());

  // Probe by open file: the header is recognised, the file stays usable.
  Bytes bytes = MakeFitsHeader({"SIMPLE = T", "BITPIX = 16", "NAXIS1 = 2", "NAXIS2 = 2"});
  // Adds the image data the header announces: 2 x 2 pixels of 16 bits are 8 bytes, all zero.
  bytes.resize(bytes.size() + 8);
  CMemFile file;
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // Writing leaves the position at the end, and the probe has to start at the header.
  file.Rewind();
  EXPECT_TRUE(factory.CanOpen(&file, 0));
  // A probe must put the position back to 0, or whatever reads the file next would start in the
  // middle of it.
  EXPECT_EQ(file.Tell(), 0);
  CMemFile other;
  // Twelve characters without the terminating zero, far less than a header, so the probe must also
  // cope with a file that ends early.
  other.Write("not a header", 12);
  other.Rewind();
  EXPECT_FALSE(CFITSImagerFile::ProbeFile(&other, 0));

  CMemoryFileSystem fs;
  fs.Put(L"/p.fts", bytes);
  // 3000 blanks are more than one 2880-byte FITS header block, so this file is turned down for its
  // content and not for being short.
  fs.Put(L"/q.fts", Bytes(3000, ' '));
  EXPECT_TRUE(CFITSImagerFile::ProbePath(&fs, L"/p.fts", 0));
  EXPECT_FALSE(CFITSImagerFile::ProbePath(&fs, L"/q.fts", 0));
  EXPECT_FALSE(CFITSImagerFile::ProbePath(&fs, L"/missing.fts", 0));
  // The extension depends neither on the description nor on the flags: an empty set gives the same
  // answer.
  EXPECT_EQ(CFITSImagerFile::WriterExtension(CReduceObjectSet(), 0x18), L".fts");
}

// Score and Create must agree for each element type code. If the score were positive for a type
// that Create refuses, a caller choosing by score would end up with a writer that cannot start.
TEST(FITSImagerFileTest, WriterScoreMatchesWhatCreateAccepts)
{
  for (int code = 0; code <= 14; ++code) {
    const auto type = static_cast<EElementType>(code);
    SCOPED_TRACE(code);
    CReduceObjectSet set;
    Describe(set, type, 4, 4);
    const int32_t score = CFITSImagerFile::WriterScore(set, 0);
    // A new file system for each code, so the check for the file below sees only what this pass
    // created.
    CMemoryFileSystem fs;
    CFITSImagerFile writer;
    const bool created = writer.Create(&fs, L"/s.fts", set, 0);
    EXPECT_EQ(score > 0, created);
    EXPECT_EQ(score, created ? 10 : 0);
    // A refused Create must not leave an empty file behind.
    EXPECT_EQ(fs.Has(L"/s.fts"), created);
  }
}

TEST(FITSImagerFileTest, WriterScoreRefusals)
{
  // Each case alters one thing in a set that scores 10, either through change or through the
  // flags, so the drop to 0 has a single cause. The lambdas capture nothing, which lets them
  // convert to the plain function pointer.
  struct SCase
  {
    const char* name;
    void (*change)(CReduceObjectSet& set);
    uint32_t flags;
  };
  const std::vector<SCase> cases = {
      {"alternative form flag", [](CReduceObjectSet&) {}, CreateAlternativeForm},
      {"into an open file", [](CReduceObjectSet&) {}, CreateIntoFile},
      {"split source", [](CReduceObjectSet& set) { GetSourceInfo(set, false)->splitStream = true; }, 0},
      {"sub-frames", [](CReduceObjectSet& set) { GetSourceInfo(set, false)->superframeStream = true; }, 0},
      {"colour pixel format", [](CReduceObjectSet& set) { GetSourceInfo(set, false)->pixelFormat = kPixelFormatRgb24; },
       0},
      {"zero width", [](CReduceObjectSet& set) { GetSourceInfo(set, false)->width = 0; }, 0},
      {"two streams", [](CReduceObjectSet& set) { GetSourceInfoForStream(set, 1, true); }, 0},
      {"no source description", [](CReduceObjectSet& set) { set.Clear(); }, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CReduceObjectSet set;
    Describe(set, EElementType::UInt16, 8, 8);
    // Checks the starting point first; without it a set that was refused anyway would make every
    // case pass.
    EXPECT_EQ(CFITSImagerFile::WriterScore(set, 0), 10);
    c.change(set);
    EXPECT_EQ(CFITSImagerFile::WriterScore(set, c.flags), 0);
  }
  // Single-image and conversion flags do not matter.
  CReduceObjectSet set;
  Describe(set, EElementType::Flt32, 8, 8);
  EXPECT_EQ(CFITSImagerFile::WriterScore(set, CreateSingleImage | CreateConversion | CreateSinglePreset), 10);

  // No writer is offered for an open file, which FITS cannot be created in.
  std::unique_ptr<IFile> target = std::make_unique<CMemFile>();
  EXPECT_EQ(CImagerFileFactory::GetInstance().CreateWriter(target, set, CreateIntoFile, "FITS"), nullptr);
  // A refusal leaves the file with the caller, who can still offer it to another writer.
  EXPECT_NE(target, nullptr);
  CFITSImagerFile writer;
  // The overload for an open file refuses even with no flags set, so the rule does not rest on
  // CreateIntoFile alone.
  EXPECT_FALSE(writer.Create(target, set, 0));
}

TEST(FITSImagerFileTest, CreateRefusalsCloseAnOpenObject)
{
  CMemoryFileSystem fs;
  CReduceObjectSet good;
  Describe(good, EElementType::UInt8, 2, 2);
  CFITSImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/first.fts", good, 0));
  EXPECT_EQ(writer.GetFileName(), L"/first.fts");

  CReduceObjectSet empty;
  // The set has no source info, so this Create fails, yet it still closes the recording opened
  // above.
  EXPECT_FALSE(writer.Create(&fs, L"/second.fts", empty, 0));
  EXPECT_FALSE(fs.Has(L"/second.fts"));
  // The first recording was completed (closed) on the way.
  EXPECT_EQ(fs.BytesOf(L"/first.fts").size(), 2880u);
  std::vector<uint8_t> frame(4);
  CReduceObjectSet perFrame;
  // After the failed Create nothing is open, so a frame of the right size and type is refused and
  // cannot land in the first file.
  EXPECT_FALSE(writer.WriteFrame(ViewOf(frame, 2, 2), 0, perFrame));

  CReduceObjectSet colour;
  Describe(colour, EElementType::UInt8, 2, 2);
  // Only the colour format is at fault here; element type and size are those that were accepted
  // for the first file.
  GetSourceInfo(colour, false)->pixelFormat = kPixelFormatRgb24;
  EXPECT_FALSE(writer.Create(&fs, L"/third.fts", colour, 0));
  EXPECT_FALSE(fs.Has(L"/third.fts"));
}

TEST(FITSImagerFileTest, SharedShapeOfTheSimpleReaders)
{
  CFITSImagerFile file;
  EXPECT_EQ(file.GetFileName(), L"No File");
  // The stream index is ignored, and the stream is the file object itself, so a stream pointer is
  // valid only as long as the file object lives.
  EXPECT_EQ(file.GetStream(0), file.GetStream(5));
  EXPECT_EQ(file.GetStream(0), static_cast<IImagerFileStream*>(&file));
  EXPECT_EQ(file.GetStreamCount(), 1);
  EXPECT_EQ(file.GetCapabilities(), 0u);
  std::unique_ptr<IFile> none = std::make_unique<CMemFile>();
  // Opening from an already open file is refused, and the caller keeps ownership, as the check
  // below shows.
  EXPECT_FALSE(file.Open(none, 0));
  EXPECT_NE(none, nullptr);

  CMemoryFileSystem fs;
  Bytes bytes = MakeFitsHeader({"SIMPLE = T", "BITPIX = 16", "NAXIS1 = 3", "NAXIS2 = 2", "BZERO = 1.5"});
  // 3 x 2 pixels of 16 bits take 12 bytes.
  bytes.resize(bytes.size() + 12);
  fs.Put(L"/s.fts", bytes);
  ASSERT_TRUE(file.Open(&fs, L"/s.fts", 0x1234));
  EXPECT_EQ(file.GetFileName(), L"/s.fts");
  file.Close();
  // Close keeps the last name, so a closed object can be told from one that was never opened,
  // which reports No File.
  EXPECT_EQ(file.GetFileName(), L"/s.fts");
  EXPECT_FALSE(file.Open(&fs, L"/missing.fts", 0));
}

TEST(FITSImagerFileTest, FillReduceObjectsDescribesTheStream)
{
  CMemoryFileSystem fs;
  // Scaled Int16: read as Flt32.
  Bytes bytes = MakeFitsHeader({"SIMPLE = T", "BITPIX = 16", "NAXIS1 = 3", "NAXIS2 = 2", "BZERO = 1.5"});
  bytes.resize(bytes.size() + 12);
  fs.Put(L"/s.fts", bytes);
  CFITSImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/s.fts", 0));
  EXPECT_EQ(file.GetPixelType(), EElementType::Flt32);
  // The stream number is set after opening and is the key under which both objects are filed, so
  // the lookups below ask for stream 3.
  file.SetStreamNumber(3);
  EXPECT_EQ(file.GetStreamNumber(), 3);

  CReduceObjectSet set;
  ASSERT_TRUE(file.FillReduceObjects(set));
  // One source info and one frame info, nothing else.
  ASSERT_EQ(set.GetCount(), 2u);
  const auto sourceInfo = GetSourceInfoForStream(set, 3, false);
  ASSERT_NE(sourceInfo, nullptr);
  EXPECT_EQ(sourceInfo->preset, -1);
  EXPECT_NE(set.GetFrameInfoForStream(3, 0, false), nullptr);
  // The format remains the 16-bit grey one although the values are read as Flt32; pixelType and
  // adBits carry the real type.
  EXPECT_EQ(sourceInfo->pixelFormat, kPixelFormatGrayscaleUInt16);
  EXPECT_EQ(sourceInfo->pixelType, EElementType::Flt32);
  EXPECT_EQ(sourceInfo->adBits, 32);
  EXPECT_EQ(sourceInfo->cameraName, "Unknown Camera");
  EXPECT_EQ(sourceInfo->unit, UnitCounts);
  EXPECT_EQ(sourceInfo->width, 3);
  // Without sub-frames the image, frame and superframe sizes are all equal, and
  // framesPerSuperframe is 0.
  EXPECT_EQ(sourceInfo->frameWidth, 3);
  EXPECT_EQ(sourceInfo->superframeWidth, 3);
  EXPECT_EQ(sourceInfo->height, 2);
  EXPECT_EQ(sourceInfo->frameHeight, 2);
  EXPECT_EQ(sourceInfo->superframeHeight, 2);
  EXPECT_EQ(sourceInfo->framesPerSuperframe, 0);
  EXPECT_FALSE(sourceInfo->splitStream);
  EXPECT_FALSE(sourceInfo->superframeStream);
  // Only preset 0 is enabled. Preset 3 is checked too because it equals the stream number, which
  // must not be taken for a preset index.
  EXPECT_TRUE(sourceInfo->presets[0].enabled);
  EXPECT_FALSE(sourceInfo->presets[1].enabled);
  EXPECT_FALSE(sourceInfo->presets[3].enabled);

  // Filling again reuses both objects.
  ASSERT_TRUE(file.FillReduceObjects(set));
  EXPECT_EQ(set.GetCount(), 2u);
}

// BITPIX alone does not settle adBits, as BZERO takes part in choosing the element type: BITPIX 8
// gives 8 bits with BZERO 0 but 16 with BZERO -128. Negative BITPIX values mean floating point in
// FITS.
TEST(FITSImagerFileTest, BitsPerPixelByElementType)
{
  struct SCase
  {
    const char* bitpix;
    const char* zero;
    int32_t bits;
  };
  const std::vector<SCase> cases = {{"8", "0", 8},   {"8", "-128", 16},        {"16", "0", 16},  {"16", "32768", 16},
                                    {"32", "0", 31}, {"32", "2147483648", 16}, {"-32", "0", 32}, {"-64", "0", 64}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.bitpix) + " " + c.zero);
    CMemoryFileSystem fs;
    Bytes bytes = MakeFitsHeader({"SIMPLE = T", std::string("BITPIX = ") + c.bitpix, "NAXIS1 = 1", "NAXIS2 = 1",
                                  std::string("BZERO = ") + c.zero});
    // Eight bytes are enough for the single pixel of the widest type, BITPIX -64; for the narrower
    // ones the rest is surplus that Open must accept.
    bytes.resize(bytes.size() + 8);
    fs.Put(L"/b.fts", bytes);
    CFITSImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/b.fts", 0));
    CReduceObjectSet set;
    file.FillReduceObjects(set);
    EXPECT_EQ(GetSourceInfo(set, false)->adBits, c.bits);
  }
}

TEST(FITSImagerFileTest, FrameInformationOfEveryRead)
{
  CMemoryFileSystem fs;
  Bytes bytes = MakeFitsHeader({"SIMPLE = T", "BITPIX = 8", "NAXIS1 = 2", "NAXIS2 = 1", "NAXIS3 = 2"});
  // Two frames of two bytes: frame 0 is 1, 2 and frame 1 is 3, 4.
  bytes.insert(bytes.end(), {1, 2, 3, 4});
  fs.Put(L"/f.fts", bytes);
  CFITSImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/f.fts", 0));

  CReduceObjectSet set;
  // Puts outdated values into the frame info beforehand. The pointer held here sees the results,
  // so the read must refill this very object and not replace it.
  auto frameInfo = set.GetFrameInfoForStream(0, 0, true);
  frameInfo->valid = false;
  frameInfo->frame = 77;
  frameInfo->extraFields.SetField("Gain", "2", "", "int");
  std::vector<uint8_t> values(2);
  uint8_t preset = 5;
  ASSERT_TRUE(file.ReadFrame(ViewOf(values, 2, 1), 1, preset, set));
  EXPECT_EQ(values, (std::vector<uint8_t>{3, 4}));
  EXPECT_EQ(preset, 0);
  EXPECT_TRUE(frameInfo->valid);
  EXPECT_EQ(frameInfo->frame, 0u); // stays 0 whatever frame was read
  EXPECT_EQ(frameInfo->preset, 0);
  EXPECT_TRUE(frameInfo->time.IsValid());
  // The old Gain field is gone: extra fields of an earlier read must not pass for those of the
  // current one.
  EXPECT_EQ(frameInfo->extraFields.GetCount(), 0u);

  // Frame information alone, for any index; a failed read is reported.
  preset = 5;
  // The recording has two frames, yet index 1000 succeeds: this call does not check the index,
  // while ReadFrame below refuses index 2, one past the last.
  EXPECT_TRUE(file.ReadFrameHeader(1000, preset, set));
  EXPECT_EQ(preset, 0);
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 2, 1), 2, preset, set));
  // Repeated reads, the failed one included, add nothing to the set beyond the one frame info.
  EXPECT_EQ(set.GetCount(), 1u);
}

} // namespace
