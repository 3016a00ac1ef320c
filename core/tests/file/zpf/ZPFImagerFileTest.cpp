// The public single-image format: element types and units by the header's
// codes, pixels after the 892-byte header, source description and object
// parameters from the header, and refusal of files that are not this format
// or do not hold the image they describe.

#include "core/file/zpf/ZPFImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/MemFile.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/SimpleFormatFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::reduce;
using namespace qor::test;

namespace {

// Wraps a vector as a tightly packed view: the stride is one row of T without a gap, so 3 x 2
// floats give a stride of 12 and 24 bytes in all. The view borrows the vector's storage, so the
// vector must outlive it, keep its size and hold width x height values; that is not checked here.
template <class T>
TypedImageView ViewOf(std::vector<T>& values, uint64_t width, uint64_t height)
{
  TypedImageView view;
  view.type = kElementTypeOf<T>;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.stride = width * sizeof(T);
  view.byteSize = view.stride * height;
  return view;
}

// A 3 x 2 image of the element type with distinct values.
template <class T>
std::vector<T> Pixels()
{
  // The values fit the narrowest type tested, int16_t; 300 needs more than one byte, and the
  // negative values show whether the sign survives.
  return {T(1), T(-2), T(300), T(4), T(5), T(-6)};
}

// Writes a file with the two codes and six pixels stored as T, then opens it and reads it back. T
// must be the type the pixel format stands for, since it sets both the bytes written and the type
// expected.
template <class T>
void ExpectReadsAs(uint16_t imageType, uint16_t pixelFormat, EUnit unit)
{
  SCOPED_TRACE(testing::Message() << "image type " << imageType << ", pixel format " << pixelFormat);
  SZpfFixture fixture;
  fixture.imageType = imageType;
  fixture.pixelFormat = pixelFormat;
  fixture.width = 3;
  fixture.height = 2;
  fixture.pixels = RawBytes(Pixels<T>());
  CMemoryFileSystem fs;
  fs.Put(L"/i.zpf", MakeZpfFile(fixture));

  CZPFImagerFile file;
  // A failed ASSERT leaves this helper only, so the caller goes on with its next pair of codes.
  ASSERT_TRUE(file.Open(&fs, L"/i.zpf", 0));
  EXPECT_EQ(file.GetPixelType(), kElementTypeOf<T>);
  EXPECT_EQ(file.GetUnit(), unit);
  EXPECT_EQ(file.GetTempType(), ETempType::Kelvin);
  EXPECT_EQ(file.GetWidth(), 3);
  EXPECT_EQ(file.GetHeight(), 2);
  EXPECT_EQ(file.GetFrameCount(), 1u);

  std::vector<T> values(6);
  CReduceObjectSet set;
  uint8_t preset = 9;
  ASSERT_TRUE(file.ReadFrame(ViewOf(values, 3, 2), 0, preset, set));
  EXPECT_EQ(values, Pixels<T>());
  EXPECT_EQ(preset, 0);
}

} // namespace

TEST(ZPFImagerFile, ElementTypeAndUnitFromTheHeaderCodes)
{
  // The pixel formats 0 to 3 appear once each, as 16-bit integer, 32-bit integer, float and
  // double. The unit goes with the image type: 0 and 2 give the temperature unit, 4 and 5 the
  // object signal.
  ExpectReadsAs<float>(2, 2, UnitTemperatureFactory);
  ExpectReadsAs<int16_t>(0, 0, UnitTemperatureFactory);
  ExpectReadsAs<int32_t>(4, 1, UnitObjectSignal);
  ExpectReadsAs<double>(5, 3, UnitObjectSignal);
}

TEST(ZPFImagerFile, RefusesWhatIsNotThisFormatOrLacksItsPixels)
{
  // Builds a file that would open as it stands, 2 x 2 floats, and applies one change to its
  // fixture, so that a refusal can be put down to that change.
  const auto fixtureWith = [](auto change) {
    SZpfFixture fixture;
    fixture.pixels = RawBytes(std::vector<float>(4, 1.0f));
    change(fixture);
    return MakeZpfFile(fixture);
  };
  struct SCase
  {
    const char* name;
    Bytes bytes;
  };
  Bytes shortHeader = fixtureWith([](SZpfFixture&) {});
  shortHeader.resize(891);
  Bytes shortPixels = fixtureWith([](SZpfFixture&) {});
  // The header needs 892 bytes and the four floats 16, so the missing byte leaves the last pixel
  // incomplete.
  shortPixels.pop_back();
  const SCase cases[] = {
      {"image type 1", fixtureWith([](SZpfFixture& f) { f.imageType = 1; })},
      {"pixel format 4", fixtureWith([](SZpfFixture& f) { f.pixelFormat = 4; })},
      {"format text with a trailing blank", fixtureWith([](SZpfFixture& f) { f.formatText += ' '; })},
      {"other format text", fixtureWith([](SZpfFixture& f) { f.formatText = "Zylo Public Image"; })},
      {"format text without terminator", fixtureWith([](SZpfFixture& f) { f.formatText.resize(32, 'x'); })},
      {"width 0", fixtureWith([](SZpfFixture& f) { f.width = 0; })},
      {"height 0", fixtureWith([](SZpfFixture& f) { f.height = 0; })},
      // 65535 x 65535 doubles would be 34 GB: refused by the file's size.
      {"huge", fixtureWith([](SZpfFixture& f) {
         // Only the header changes; the file still holds four floats. The size it describes, 65535
         // x 65535 x 8 bytes, does not fit 32 bits, so it has to be compared with the file's size
         // in 64 bits.
         f.width = 0xFFFF;
         f.height = 0xFFFF;
         f.pixelFormat = 3;
       })},
      {"short header", shortHeader},
      {"short pixels", shortPixels},
      {"empty", {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemoryFileSystem fs;
    fs.Put(L"/bad.zpf", c.bytes);
    CZPFImagerFile file;
    EXPECT_FALSE(file.Open(&fs, L"/bad.zpf", 0));
    EXPECT_EQ(file.GetFileName(), L"No File");
    // The factory tries the registered readers, so null also shows that no other reader takes the
    // file.
    EXPECT_EQ(CImagerFileFactory::GetInstance().Open(&fs, L"/bad.zpf", 0), nullptr);
  }
  CMemoryFileSystem fs;
  CZPFImagerFile file;
  EXPECT_FALSE(file.Open(&fs, L"/missing.zpf", 0));
  EXPECT_FALSE(file.Open(nullptr, L"/missing.zpf", 0));
}

TEST(ZPFImagerFile, OpensThroughTheRegistryAndProbesAnOpenFile)
{
  CImagerFileFactory& factory = CImagerFileFactory::GetInstance();
  std::vector<std::string> names;
  factory.GetNames(names);
  // Registered between the folder and MAT readers, in the order of probing.
  const auto zpf = std::find(names.begin(), names.end(), "ZPF");
  ASSERT_NE(zpf, names.end());
  EXPECT_LT(std::find(names.begin(), names.end(), "Folder"), zpf);
  EXPECT_GT(std::find(names.begin(), names.end(), "MAT"), zpf);

  SZpfFixture fixture;
  fixture.formatText = "ZPF Public Image Format";
  fixture.pixels = RawBytes(std::vector<float>{1, 2, 3, 4});
  const Bytes bytes = MakeZpfFile(fixture);
  CMemoryFileSystem fs;
  // The name has no .zpf ending, so the reader must be found by the content.
  fs.Put(L"/r.img", bytes);
  const auto reader = factory.Open(&fs, L"/r.img", 0);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetTypeName(), "ZPF");
  EXPECT_EQ(reader->GetFileName(), L"/r.img");

  // By open file, from its current position; the file is left to the caller.
  CMemFile file;
  // Three foreign bytes in front put the header at offset 3. The probe succeeds from there and
  // fails from offset 0, where it meets "abc" first, so it must not rewind the file itself.
  file.Write("abc", 3);
  file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Seek(3, IFile::SeekBegin);
  EXPECT_TRUE(CZPFImagerFile::ProbeFile(&file, 0));
  file.Rewind();
  EXPECT_FALSE(CZPFImagerFile::ProbeFile(&file, 0));
  CMemFile shortFile;
  shortFile.Write(bytes.data(), 891);
  shortFile.Rewind();
  EXPECT_FALSE(CZPFImagerFile::ProbeFile(&shortFile, 0));
}

TEST(ZPFImagerFile, PixelsStartAfterTheHeaderWhateverItHoldsBefore)
{
  SZpfFixture fixture;
  fixture.pixels = RawBytes(std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f});
  Bytes bytes = MakeZpfFile(fixture);
  // Overwrites eight bytes that follow the 32-byte format text. The pixels must still be read from
  // byte 892, whatever these bytes hold.
  for (std::size_t i = 32; i < 40; ++i)
    bytes[i] = 0xFF;
  CMemoryFileSystem fs;
  fs.Put(L"/p.zpf", bytes);
  CZPFImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/p.zpf", 0));
  std::vector<float> values(4);
  CReduceObjectSet set;
  uint8_t preset = 0;
  ASSERT_TRUE(file.ReadFrame(ViewOf(values, 2, 2), 0, preset, set));
  EXPECT_EQ(values, (std::vector<float>{1.5f, 2.5f, 3.5f, 4.5f}));

  // Only frame 0 exists, and only a view of its element type and size takes it.
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 2, 2), 1, preset, set));
  EXPECT_FALSE(file.ReadFrameHeader(1, preset, set));
  std::vector<double> wrongType(4);
  EXPECT_FALSE(file.ReadFrame(ViewOf(wrongType, 2, 2), 0, preset, set));
  std::vector<float> wrongSize(6);
  EXPECT_FALSE(file.ReadFrame(ViewOf(wrongSize, 3, 2), 0, preset, set));
  TypedImageView tooSmall = ViewOf(values, 2, 2);
  // 15 bytes cannot hold four floats of 4 bytes, even though type, width and height match.
  tooSmall.byteSize -= 1;
  EXPECT_FALSE(file.ReadFrame(tooSmall, 0, preset, set));

  // Rows are copied at the view's own stride.
  std::vector<float> padded(6, -1.0f);
  // Rows start 12 bytes apart but hold two floats, or 8 bytes, each. The third float of each row
  // is a gap that must keep its -1.
  TypedImageView view = ViewOf(padded, 2, 2);
  view.stride = 3 * sizeof(float);
  view.byteSize = padded.size() * sizeof(float);
  ASSERT_TRUE(file.ReadFrame(view, 0, preset, set));
  EXPECT_EQ(padded, (std::vector<float>{1.5f, 2.5f, -1.0f, 3.5f, 4.5f, -1.0f}));

  file.Close();
  // After Close no frame can be read, but the name of the last file opened remains.
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 2, 2), 0, preset, set));
  EXPECT_EQ(file.GetFileName(), L"/p.zpf");
}

TEST(ZPFImagerFile, SourceDescriptionAndObjectParametersFromTheHeader)
{
  SZpfFixture fixture;
  fixture.pixels = RawBytes(std::vector<float>(4, 300.0f));
  CMemoryFileSystem fs;
  fs.Put(L"/d.zpf", MakeZpfFile(fixture));
  CZPFImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d.zpf", 0));
  // Set before the objects are filled, because they are filed under the reader's stream number;
  // the lookups below ask for stream 2.
  file.SetStreamNumber(2);

  CReduceObjectSet set;
  ASSERT_TRUE(file.FillReduceObjects(set));
  EXPECT_EQ(set.GetCount(), 3u);
  const auto info = GetSourceInfoForStream(set, 2, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cameraName, "Cam");
  EXPECT_EQ(info->adBits, 32);
  EXPECT_EQ(info->pixelType, EElementType::Flt32);
  EXPECT_EQ(info->unit, UnitTemperatureFactory);
  EXPECT_EQ(info->tempType, ETempType::Kelvin);
  EXPECT_EQ(info->width, 2);
  EXPECT_TRUE(info->presets[0].enabled);
  EXPECT_TRUE(info->presets[0].rangeValid);
  // The limits are floats widened to double. Comparing with the widened float keeps the check
  // exact, since 253.15 written as a double is a different number.
  EXPECT_EQ(info->presets[0].rangeMin, double(253.15f));
  EXPECT_EQ(info->presets[0].rangeMax, double(423.15f));
  // Compared as a whole, so this list must keep the order of the fixture's texts, camera model
  // first.
  const std::vector<std::string> texts = {info->cameraModel, info->cameraCode, info->cameraSerial,
                                          info->lensName,    info->lensCode,   info->lensSerial,
                                          info->filterName,  info->filterCode, info->filterSerial};
  EXPECT_EQ(texts, std::vector<std::string>(std::begin(fixture.texts), std::end(fixture.texts)));
  EXPECT_TRUE(info->timeValid);
  EXPECT_EQ(info->startTime.GetYear(), 2021);
  EXPECT_EQ(info->startTime.GetMonth(), 6);
  EXPECT_EQ(info->startTime.GetDay(), 15);
  EXPECT_EQ(info->startTime.GetHour(), 13);
  EXPECT_EQ(info->startTime.GetSecond(), 30);
  EXPECT_EQ(info->startTime.GetMillisecond(), 250);
  EXPECT_EQ(info->startTime.GetTimeZone(), CDateTime::Unknown);

  const auto parameters = set.GetObjectParametersForStream(2, false);
  ASSERT_NE(parameters, nullptr);
  EXPECT_TRUE(parameters->valid);
  EXPECT_FALSE(parameters->override);
  EXPECT_EQ(parameters->emissivity, 0.95f);
  EXPECT_EQ(parameters->distance, 3.5f);
  EXPECT_EQ(parameters->reflectedTemp, 290.0f);
  EXPECT_EQ(parameters->atmosphereTemp, 291.0f);
  EXPECT_EQ(parameters->relativeHumidity, 0.45f);
  EXPECT_EQ(parameters->atmosphericTransmissionUsed, 0.9f);
  EXPECT_EQ(parameters->estAtmosphericTransmission, 0.85f);
  EXPECT_EQ(parameters->extOpticsTemp, 280.0f);
  EXPECT_EQ(parameters->extOpticsTransmission, 0.7f);
  EXPECT_EQ(parameters->editableMask, 0u);

  // The frame record carries the header's time.
  uint8_t preset = 4;
  // The preset starts at 4, so the 0 expected below must come from this call.
  ASSERT_TRUE(file.ReadFrameHeader(0, preset, set));
  const auto frameInfo = set.GetFrameInfoForStream(2, 0, false);
  ASSERT_NE(frameInfo, nullptr);
  EXPECT_EQ(frameInfo->time, info->startTime);
  EXPECT_EQ(preset, 0);
}

TEST(ZPFImagerFile, EmptyCameraNameAndImpossibleDate)
{
  SZpfFixture fixture;
  // This text is the camera model in the test above. Without it the model stays empty while the
  // camera name falls back to a fixed text.
  fixture.texts[0].clear();
  fixture.date[1] = 13; // no 13th month
  fixture.pixels = RawBytes(std::vector<float>(4, 1.0f));
  CMemoryFileSystem fs;
  fs.Put(L"/e.zpf", MakeZpfFile(fixture));
  CZPFImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/e.zpf", 0));
  CReduceObjectSet set;
  ASSERT_TRUE(file.FillReduceObjects(set));
  const auto info = GetSourceInfo(set, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->cameraName, "Unknown Camera");
  EXPECT_EQ(info->cameraModel, "");
  // An impossible date does not keep the file from opening; it only leaves the start time invalid.
  EXPECT_FALSE(info->timeValid);
  EXPECT_FALSE(info->startTime.IsValid());
}
