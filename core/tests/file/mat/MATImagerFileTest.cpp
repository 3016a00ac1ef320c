// MAT level-4 files: the variable scan (frames, date and object-parameter
// variables, skipped ones), column-major frames, the probe, and variables
// whose counts or sizes are hostile.

#include "core/file/mat/MATImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/reduce/FrameInfoReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/tests/file/ReaderTestSupport.h"
#include "core/tests/file/SimpleFormatFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::reduce;
using namespace qor::test;

namespace {

// Describes the vector's storage as a packed Flt64 picture without copying it. The vector has to
// outlive the view and must not be resized meanwhile, and its length is not checked against width
// and height.
TypedImageView ViewOf(std::vector<double>& values, uint64_t width, uint64_t height)
{
  TypedImageView view;
  view.type = EElementType::Flt64;
  view.data = values.data();
  view.width = width;
  view.height = height;
  view.stride = width * sizeof(double);
  view.byteSize = view.stride * height;
  return view;
}

// rows x columns values counting up from `first`, stored column-major.
std::vector<double> Counting(int32_t rows, int32_t columns, double first)
{
  // Both counts are widened before multiplying, so the product is formed in size_t and not in
  // int32_t.
  std::vector<double> values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  std::iota(values.begin(), values.end(), first);
  return values;
}

// Year, month, day, hour, minute, second, millisecond. A leap day is used so that the day of the
// year depends on the calendar: 31 + 29 = 60.
const std::vector<double> kDate = {2020, 2, 29, 23, 59, 58, 999};
// In stored order: emissivity, distance, reflected and atmosphere temperature, relative humidity,
// transmission used and estimated, then temperature and transmission of the external optics. The
// scan test checks them one by one.
const std::vector<double> kParameters = {0.9, 4.0, 295.0, 296.0, 0.5, 0.8, 0.75, 285.0, 0.6};

// A file system holding one file.
struct SOneFile
{
  SOneFile(const std::wstring& path, const Bytes& bytes) { fs.Put(path, bytes); }
  CMemoryFileSystem fs;
};

} // namespace

// With a single matrix of counting values, a pixel's value is also its index in the file, so a
// wrong transposition can be read straight from the numbers.
TEST(MATImagerFile, SingleFrameOfColumnMajorValues)
{
  CMemoryFileSystem fs;
  // Rows come first here: 240 rows of 320 columns become a frame 320 wide and 240 high.
  fs.Put(L"/f.mat", MakeMatFile({{"Frame", 240, 320, Counting(240, 320, 0.0)}}));
  CMATImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/f.mat", 0));
  EXPECT_EQ(file.GetWidth(), 320);
  EXPECT_EQ(file.GetHeight(), 240);
  EXPECT_EQ(file.GetFrameCount(), 1u);
  EXPECT_EQ(file.GetPixelType(), EElementType::Flt64);
  EXPECT_EQ(file.GetUnit(), UnitCounts);
  EXPECT_EQ(file.GetTempType(), ETempType::Kelvin);
  EXPECT_EQ(file.GetDateTimeValues(), (std::array<double, 7>{}));
  EXPECT_EQ(file.GetObjectParameterValues(), (std::array<double, 9>{}));

  std::vector<double> values(320 * 240);
  CReduceObjectSet set;
  // Starts at a value other than 0, so that the reset by ReadFrame can be seen.
  uint8_t preset = 3;
  ASSERT_TRUE(file.ReadFrame(ViewOf(values, 320, 240), 0, preset, set));
  EXPECT_EQ(preset, 0);
  EXPECT_EQ(values[1], 240.0); // (row 0, column 1) is stored index 240
  EXPECT_EQ(values[320], 1.0); // (row 1, column 0) is stored index 1
  // The last pixel is 239 + 319 * 240 = 76799, the last of the 76800 stored values.
  EXPECT_EQ(values[239 * 320 + 319], 239.0 + 319.0 * 240.0);

  EXPECT_TRUE(file.ReadFrameHeader(0, preset, set));
  EXPECT_FALSE(file.ReadFrameHeader(1, preset, set));
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 320, 240), 1, preset, set));
  std::vector<double> small(4);
  // A smaller view is refused; the frame is neither cropped nor scaled to fit.
  EXPECT_FALSE(file.ReadFrame(ViewOf(small, 2, 2), 0, preset, set));
  TypedImageView wrongType = ViewOf(values, 320, 240);
  wrongType.type = EElementType::Flt32;
  EXPECT_FALSE(file.ReadFrame(wrongType, 0, preset, set));

  // Without the two info variables: no time, object parameters all 0.
  ASSERT_TRUE(file.FillReduceObjects(set));
  const auto info = GetSourceInfo(set, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->adBits, 64);
  EXPECT_EQ(info->cameraName, "Unknown Camera");
  EXPECT_EQ(info->pixelType, EElementType::Flt64);
  EXPECT_EQ(info->tempType, ETempType::Kelvin);
  EXPECT_FALSE(info->timeValid);
  const auto parameters = set.GetObjectParameters(false);
  ASSERT_NE(parameters, nullptr);
  EXPECT_EQ(parameters->emissivity, 0.0f);
  EXPECT_EQ(parameters->relativeHumidity, 0.0f);
  EXPECT_EQ(parameters->editableMask, 0u);
}

// Mixes frames with info variables and checks how the scan sorts them, then follows the date and
// the parameters into the reduce objects.
TEST(MATImagerFile, ScanFindsFramesDateAndObjectParameters)
{
  CMemoryFileSystem fs;
  // Frame1 sets the shape, 3 x 4, and Frame2 repeats it. "Other" has another shape and is skipped.
  // Two parameter variables and two date variables are present, with different values, so that the
  // one that was used can be told.
  fs.Put(L"/s.bin", MakeMatFile({{"Frame1", 3, 4, Counting(3, 4, 0.0)},
                                 {"Frame_DateTime", 1, 7, kDate},
                                 {"Frame2", 3, 4, Counting(3, 4, 100.0)},
                                 {"frame_objectparam", 1, 9, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
                                 {"Frame_ObjectParam", 1, 9, kParameters},
                                 {"Other", 10, 10, {}},
                                 {"Again_DateTime", 1, 7, {1999, 1, 1, 0, 0, 0, 0}}}));
  CMATImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/s.bin", 0));
  EXPECT_EQ(file.GetFrameCount(), 2u);
  // The first date variable counts, the last object-parameter variable.
  EXPECT_EQ(std::vector<double>(file.GetDateTimeValues().begin(), file.GetDateTimeValues().end()), kDate);
  EXPECT_EQ(std::vector<double>(file.GetObjectParameterValues().begin(), file.GetObjectParameterValues().end()),
            kParameters);

  std::vector<double> values(12);
  CReduceObjectSet set;
  uint8_t preset = 0;
  ASSERT_TRUE(file.ReadFrame(ViewOf(values, 4, 3), 1, preset, set));
  // Frame 1 counts from 100 down columns of three rows, so its second pixel in the first row is
  // 100 + 3.
  EXPECT_EQ(values[0], 100.0);
  EXPECT_EQ(values[1], 103.0);
  EXPECT_TRUE(file.ReadFrameHeader(1, preset, set));

  const auto frameInfo = set.GetFrameInfo(0, false);
  ASSERT_NE(frameInfo, nullptr);
  // Frame 1 was read, but the frame info carries the number 0.
  EXPECT_EQ(frameInfo->frame, 0u);
  EXPECT_EQ(frameInfo->time.GetYear(), 2020);
  EXPECT_EQ(frameInfo->time.GetDayOfYear(), 60);
  EXPECT_EQ(frameInfo->time.GetMillisecond(), 999);

  ASSERT_TRUE(file.FillReduceObjects(set));
  // The frame info left by the reads above, plus the source info and the object parameters.
  EXPECT_EQ(set.GetCount(), 3u);
  const auto info = GetSourceInfo(set, false);
  EXPECT_TRUE(info->timeValid);
  // The recording's start and the frame's time both come from the one date variable.
  EXPECT_EQ(info->startTime, frameInfo->time);
  const auto parameters = set.GetObjectParameters(false);
  EXPECT_TRUE(parameters->valid);
  EXPECT_EQ(parameters->emissivity, 0.9f);
  EXPECT_EQ(parameters->distance, 4.0f);
  EXPECT_EQ(parameters->reflectedTemp, 295.0f);
  EXPECT_EQ(parameters->atmosphereTemp, 296.0f);
  EXPECT_EQ(parameters->relativeHumidity, 0.5f);
  EXPECT_EQ(parameters->atmosphericTransmissionUsed, 0.8f);
  EXPECT_EQ(parameters->estAtmosphericTransmission, 0.75f);
  EXPECT_EQ(parameters->extOpticsTemp, 285.0f);
  EXPECT_EQ(parameters->extOpticsTransmission, 0.6f);
}

// Shows how shape and name decide together what a variable is. A case gives the number of frames
// expected and whether a recording time was found.
TEST(MATImagerFile, VariablesThatAreNotInfoVariables)
{
  struct SCase
  {
    const char* name;
    std::vector<SMatVariable> variables;
    uint32_t frames;
    bool dated;
  };
  // The first variable fixes the frame shape, and a later one of that shape adds a frame. A date
  // has to be 1 x 7 as well as carry the name. "Frame_DateTime" has 14 characters, so a length of
  // 15 takes in the NUL, and the name then no longer matches.
  const SCase cases[] = {
      // A date name on a 2 x 7 array: a frame when frames are 2 x 7.
      {"2 x 7 date-named frame", {{"F", 2, 7, {}}, {"Frame_DateTime", 2, 7, {}}}, 2, false},
      {"2 x 7 date-named, skipped", {{"F", 3, 3, {}}, {"Frame_DateTime", 2, 7, {}}}, 1, false},
      // A NUL counted in the name stays part of it.
      {"name with its NUL", {{"F", 3, 3, {}}, {std::string("Frame_DateTime\0", 15), 1, 7, kDate}}, 1, false},
      {"date name in another case", {{"F", 3, 3, {}}, {"X_DATETIME", 1, 7, kDate}}, 1, true},
      // An empty variable is skipped.
      {"empty variable", {{"F", 1, 1, {}}, {"E", 0, 5, {}}, {"G", 1, 1, {}}}, 2, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SOneFile one(L"/v.mat", MakeMatFile(c.variables));
    CMemoryFileSystem& fs = one.fs;
    CMATImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/v.mat", 0));
    EXPECT_EQ(file.GetFrameCount(), c.frames);
    EXPECT_EQ(file.GetRecordingTime().IsValid(), c.dated);
  }
}

// Either the extension or the first variable's name can satisfy the probe, and in both cases the
// first variable must be complete.
TEST(MATImagerFile, ProbeByFirstNameOrExtension)
{
  const Bytes named = MakeMatFile({{"frameA", 2, 2, {}}});
  const Bytes other = MakeMatFile({{"X", 2, 2, {}}});
  CMemoryFileSystem fs;
  fs.Put(L"/data.MAT", other);
  fs.Put(L"/data.bin", other);
  fs.Put(L"/named.bin", named);
  // One byte is missing from the last value, so the extension alone does not carry the probe.
  fs.Put(L"/broken.mat", Bytes(other.begin(), other.end() - 1));
  EXPECT_TRUE(CMATImagerFile::ProbePath(&fs, L"/data.MAT", 0));
  EXPECT_FALSE(CMATImagerFile::ProbePath(&fs, L"/data.bin", 0));
  EXPECT_TRUE(CMATImagerFile::ProbePath(&fs, L"/named.bin", 0));
  EXPECT_FALSE(CMATImagerFile::ProbePath(&fs, L"/broken.mat", 0));
  EXPECT_FALSE(CMATImagerFile::ProbePath(&fs, L"/missing.mat", 0));
  EXPECT_FALSE(CMATImagerFile::ProbePath(nullptr, L"/data.MAT", 0));

  CImagerFileFactory& factory = CImagerFileFactory::GetInstance();
  const auto reader = factory.Open(&fs, L"/data.MAT", 0);
  ASSERT_NE(reader, nullptr);
  EXPECT_STREQ(reader->GetTypeName(), "MAT");
  // The factory goes by the same probe: the bytes it opened as data.MAT find no reader under the
  // name data.bin.
  EXPECT_EQ(factory.Open(&fs, L"/data.bin", 0), nullptr);
}

// A fault in the first variable refuses the whole file, since there is no earlier frame to fall
// back on. A fault further on is treated differently; see the next test.
TEST(MATImagerFile, HostileFirstVariablesAreRefused)
{
  const auto one = [](SMatVariable variable) { return MakeMatFile({variable}); };
  Bytes valuesPastTheEnd = one({"F", 2, 2, {}});
  // Takes away the last double: of the 32 bytes that 2 x 2 values need, 24 are left.
  valuesPastTheEnd.resize(valuesPastTheEnd.size() - 8);
  Bytes longName = one({std::string(513, 'n'), 1, 1, {}});
  // One byte short of the header, which is five 32-bit integers.
  Bytes shortHeader = Bytes(19, 0);
  // Counts that would move backwards or ask for gigabytes.
  Bytes negativeRows = one({"F", -1, 2, {}});
  Bytes negativeName;
  {
    // Written by hand because a string cannot have a negative length. Skipping -20 bytes after the
    // 20-byte header would lead back to offset 0, and a scan that followed it would read the same
    // header again.
    const int32_t header[5] = {0, 1, 1, 0, -20};
    negativeName.assign(reinterpret_cast<const uint8_t*>(header), reinterpret_cast<const uint8_t*>(header) + 20);
    // Pads the file so that the refusal rests on the length field and not on missing bytes.
    negativeName.resize(200, 0);
  }
  struct SCase
  {
    const char* name;
    Bytes bytes;
  };
  const SCase cases[] = {
      {"type 1", one({"F", 2, 2, {}, 1})},
      {"imaginary", one({"F", 2, 2, {}, 0, 1})},
      {"4097 rows", one({"F", 4097, 1, {}})},
      {"4097 columns", one({"F", 1, 4097, {}})},
      {"name of 513", longName},
      {"negative rows", negativeRows},
      {"negative name length", negativeName},
      {"values past the end", valuesPastTheEnd},
      {"empty first", one({"F", 0, 3, {}})},
      {"short header", shortHeader},
      {"empty file", {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Within the loop `one` is the file system holder and hides the lambda of that name above.
    SOneFile one(L"/h.mat", c.bytes);
    CMemoryFileSystem& fs = one.fs;
    CMATImagerFile file;
    EXPECT_FALSE(file.Open(&fs, L"/h.mat", 0));
    // A refused file leaves no half-scanned frame behind.
    EXPECT_EQ(file.GetFrameCount(), 0u);
  }
}

TEST(MATImagerFile, ScanStopsAtABrokenVariableAndKeepsTheFramesFound)
{
  Bytes bytes = MakeMatFile({{"A", 2, 2, Counting(2, 2, 0)}, {"B", 2, 2, Counting(2, 2, 10)}});
  const std::size_t good = bytes.size();
  // The broken variable is followed by a good one of the right shape. Two frames, not three, show
  // that the scan ends at C instead of looking beyond it.
  AppendMatVariable(bytes, {"C", -5, 2, {}});
  AppendMatVariable(bytes, {"D", 2, 2, {}});
  Bytes truncated = MakeMatFile({{"A", 2, 2, {}}, {"B", 2, 2, {}}, {"C", 2, 2, {}}});
  // Here C is sound except for the last byte of its values, which is enough to leave it out.
  truncated.resize(truncated.size() - 1);

  for (const Bytes& file : {bytes, truncated}) {
    SOneFile one(L"/t.mat", file);
    CMemoryFileSystem& fs = one.fs;
    CMATImagerFile reader;
    ASSERT_TRUE(reader.Open(&fs, L"/t.mat", 0));
    EXPECT_EQ(reader.GetFrameCount(), 2u);
  }
  EXPECT_GT(bytes.size(), good);
}

// One reader is opened several times. Its frame list has to be rebuilt at each open, and it must
// cope with the file changing underneath it.
TEST(MATImagerFile, ReopeningDoesNotAddFramesAndAFailedReadIsReported)
{
  CMemoryFileSystem fs;
  fs.Put(L"/a.mat", MakeMatFile({{"A", 2, 3, Counting(2, 3, 0)}, {"B", 2, 3, Counting(2, 3, 6)}}));
  fs.Put(L"/b.mat", MakeMatFile({{"C", 1, 1, {5.0}}}));
  CMATImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/a.mat", 0));
  // Opening the same file again gives 2 frames; a list that was not cleared would hold 4.
  ASSERT_TRUE(file.Open(&fs, L"/a.mat", 0));
  EXPECT_EQ(file.GetFrameCount(), 2u);
  ASSERT_TRUE(file.Open(&fs, L"/b.mat", 0));
  EXPECT_EQ(file.GetFrameCount(), 1u);
  EXPECT_EQ(file.GetWidth(), 1);

  // The file shrinks while it is open: the read fails instead of leaving the
  // view untouched behind a success.
  ASSERT_TRUE(file.Open(&fs, L"/a.mat", 0));
  // The first variable alone needs 20 bytes of header, its name and 48 bytes of values, so 40
  // bytes end inside it and frame 1 is gone entirely.
  fs.BytesOf(L"/a.mat").resize(40);
  std::vector<double> values(6, -1.0);
  CReduceObjectSet set;
  uint8_t preset = 0;
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 3, 2), 1, preset, set));

  file.Close();
  // Closing drops the frames, while the name of the last file remains available.
  EXPECT_EQ(file.GetFrameCount(), 0u);
  EXPECT_FALSE(file.ReadFrame(ViewOf(values, 3, 2), 0, preset, set));
  EXPECT_EQ(file.GetFileName(), L"/a.mat");
}

TEST(MATImagerFile, DateValuesOutsideTheCalendarGiveNoTime)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A year that is no number, the 30th of February, a year far outside any integer type and an
  // hour of 24. The file still opens in these cases; just its time is invalid.
  const std::vector<std::vector<double>> dates = {
      {nan, 1, 1, 0, 0, 0, 0}, {2020, 2, 30, 0, 0, 0, 0}, {1e300, 1, 1, 0, 0, 0, 0}, {2020, 1, 1, 24, 0, 0, 0}};
  for (const auto& date : dates) {
    SOneFile one(L"/d.mat", MakeMatFile({{"F", 1, 1, {}}, {"F_DateTime", 1, 7, date}}));
    CMemoryFileSystem& fs = one.fs;
    CMATImagerFile file;
    ASSERT_TRUE(file.Open(&fs, L"/d.mat", 0));
    EXPECT_FALSE(file.GetRecordingTime().IsValid());
  }
}
