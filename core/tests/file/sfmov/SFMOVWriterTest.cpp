// Writing SFMOV recordings and reading them back: single files and preset
// sets with their frames and per-frame values, factory calibrations, unit
// keywords, field of view, display settings, correction maps and masks; the
// writer's score, checks, target names, failed writes, the disk replacement
// and the conversion through the registry.

#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/markup/TagDatabase.h"
#include "core/reduce/AbateCfgReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/FOVReduceObject.h"
#include "core/reduce/OstrelFactoryCalReduceObject.h"
#include "core/reduce/QueltaCameraInfoReduceObject.h"
#include "core/reduce/QueltaFactoryCalReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/sfmov/SFMOVTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;
using namespace qor::test;

namespace {

// Width and height differ, so a writer or reader that swaps them is caught by the keyword checks
// and by the frame comparison.
constexpr uint16_t kW = 4;
constexpr uint16_t kH = 3;
// 4 x 3 = 12 pixels, so one UInt16 frame takes 24 bytes. The cast makes the product unsigned
// 32-bit, matching the loop counters it bounds.
constexpr uint32_t kPixels = uint32_t(kW) * kH;

// 1 May 2024 is day 122 of a leap year (31 + 29 + 31 + 30 = 121 days come before it). The tests
// below look for that number in the time column and in the times read back.
const CDateTime kStart(SDate(2024, 5, 1), STimeOfDay(10, 0, 0, 0, 0), CDateTime::Utc);

// Pixel i of frame n holds 1000 * n + i, so frame 2 holds 2000 to 2011 and no two frames share a
// value. Serials above 65 would wrap in 16 bits; the tests stay far below that.
std::vector<uint16_t> FrameValues(int serial)
{
  std::vector<uint16_t> values(kPixels);
  for (uint32_t i = 0; i < kPixels; ++i)
    values[i] = static_cast<uint16_t>(1000 * serial + i);
  return values;
}

// Writes frames of the presets in the order given, frame k at kStart + k
// seconds; false when a frame is refused.
bool WriteFrames(CSFMOVImagerFile& writer, reduce::CReduceObjectSet& set, const std::vector<int>& order)
{
  // k counts through the whole order and not per preset, so the pixel values tell where in the
  // recording a frame belongs, whichever file it lands in.
  for (std::size_t k = 0; k < order.size(); ++k) {
    // The frame information has to be in the set before the write, because WriteFrame takes the
    // time and the field values from there and refuses a frame without one. The time span counts
    // microseconds, so 1000000 is one second.
    SetFrameInfo(set, order[k], kStart + CTimeSpan(int64_t(k) * 1000000), int(k));
    std::vector<uint16_t> values = FrameValues(int(k));
    if (!writer.WriteFrame(ViewOver(values, EElementType::UInt16, kW, kH), uint8_t(order[k]), set))
      return false;
  }
  return true;
}

// Writes three frames of one preset, checks the keywords and the per-frame table as raw text, then
// reads the recording back. The text checks matter because a writer and a reader sharing the same
// mistake would still agree with each other.
TEST(SfmovWriter, SingleFileRoundTrip)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0});
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/rec.sfmov", set, 0));
  EXPECT_EQ(writer.GetWidth(), kW);
  ASSERT_TRUE(WriteFrames(writer, set, {0, 0, 0}));
  EXPECT_EQ(writer.GetFrameCount(), 3u);
  ASSERT_TRUE(writer.Finish());
  // The recording is complete after Finish; the file is then closed before its bytes are examined.
  writer.Close();

  CKeywordHeader data = LoadedHeader(fs, L"/d/rec.sfmov");
  EXPECT_EQ(data.FindValue("KeyWrd"), "IMG");
  EXPECT_EQ(data.FindValue("xPixls"), "4");
  EXPECT_EQ(data.FindValue("yPixls"), "3");
  EXPECT_EQ(data.FindValue("DaType"), "UInt16");
  // The frame count belongs to the header at the front of the file, yet it is known only once the
  // last frame is in, so it must be right after Finish.
  EXPECT_EQ(data.FindValue("NumDPs"), "3");
  EXPECT_EQ(data.FindValue("SUBFRAME"), "0");
  EXPECT_EQ(data.FindValue("BytOrd"), "LH");
  // The names of the include header and of the table are stored without a folder, which lets the
  // files of a recording be moved together.
  EXPECT_EQ(data.FindValue("Include"), "rec.inc");
  EXPECT_EQ(data.FindValue("REFile"), "rec.pod");
  // The frames follow the header directly, with no padding between or after them: 3 frames x 2
  // bytes x 12 pixels = 72 bytes.
  EXPECT_EQ(fs.BytesOf(L"/d/rec.sfmov").size(), data.GetHeaderSize() + 3 * 2 * kPixels);
  CKeywordHeader include = LoadedHeader(fs, L"/d/rec.inc");
  EXPECT_EQ(include.FindValue("ADBits"), "14");
  EXPECT_EQ(include.FindValue("xmrCameraName"), "Test Camera");
  // The suffix of these keywords is the preset number, so the values of several presets fit into
  // one include header.
  EXPECT_EQ(include.FindValue("FRate_0"), "25");
  EXPECT_EQ(include.FindValue("ITime_0"), "0.25");
  // EuRaw is written when the unit keywords are asked for, which flags of 0 do not do.
  EXPECT_FALSE(include.FindValue("EuRaw"));

  // The per-frame table: header rows quoted where needed, data never
  // mistaken for other cells.
  const std::string pod = TextOf(fs, L"/d/rec.pod");
  // NParam counts the columns named in the next row, nine here, so adding a per-frame field
  // changes both the number and the names.
  EXPECT_NE(
      pod.find("NParam 9\r\nDATA\r\nDptNum\tTime\tTalo\tDeltaT\tFrameNumber\tPreset\tTimeSource\tSerial\tNote\r\n"),
      std::string::npos);
  // The units row needs a cell for each of the nine columns; a column without a unit gets a quoted
  // empty cell so that the following units keep their places.
  EXPECT_NE(pod.find("counter\tIRIG\tseconds\tseconds\t\"\"\t\"\"\t\"\"\tcount\t\"\"\r\n"), std::string::npos);
  // A row starts with the frame's index and its time as day of year and time of day. The first
  // frame has nothing before it, so both the elapsed and the step column are zero.
  EXPECT_NE(pod.find("\r\n0\t122:10:00:00.000000\t00.000000\t00.000000\t"), std::string::npos);
  // Frame 2 lies two seconds after the first frame and one second after the frame before it, which
  // tells the two time columns apart.
  EXPECT_NE(pod.find("\r\n2\t122:10:00:02.000000\t02.000000\t01.000000\t"), std::string::npos);

  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/rec.sfmov", 0));
  ASSERT_EQ(reader.GetFrameCount(), 3u);
  for (uint32_t k = 0; k < 3; ++k) {
    // A fresh set for each frame, so that information left from the frame before cannot satisfy
    // the checks.
    reduce::CReduceObjectSet frames;
    // 9 is not a preset, so the check below fails if the reader leaves the variable unset.
    uint8_t preset = 9;
    EXPECT_EQ(ReadUInt16Frame(reader, k, preset, frames), FrameValues(int(k))) << k;
    EXPECT_EQ(preset, 0);
    const auto info = frames.GetFrameInfoForStream(0, 0, false);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->frame, k);
    EXPECT_EQ(info->time.GetDayOfYear(), 122);
    EXPECT_EQ(info->time.GetSecond(), k);
    EXPECT_EQ(info->GetFieldValue("Serial"), std::to_string(k));
    // Odd frames have an empty note in the last column; it must come back as an empty value and
    // not as a quoted cell or a neighbour's text.
    EXPECT_EQ(info->GetFieldValue("Note"), k % 2 == 0 ? "even frame" : "");
  }
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  // The recording describes its source through the keywords alone: these values were written from
  // the first set and are now rebuilt in an empty one.
  const auto source = reduce::GetSourceInfoForStream(objects, 0, false);
  EXPECT_EQ(source->adBits, 14);
  EXPECT_EQ(source->cameraName, "Test Camera");
  EXPECT_EQ(source->presets[0].frameRate, 25.0f);
  EXPECT_EQ(source->presets[0].integrationTime, 0.25);
  EXPECT_EQ(source->unit, UnitCounts);
}

// Pins down the three time columns when two frames lie more than a minute apart, where they stop
// looking alike.
TEST(SfmovWriter, TimeColumnsOfFramesFarApart)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0});
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/t.sfmov", set, 0));
  std::vector<uint16_t> values = FrameValues(0);
  SetFrameInfo(set, 0, kStart, 0);
  ASSERT_TRUE(writer.WriteFrame(ViewOver(values, EElementType::UInt16, kW, kH), 0, set));
  // 61500000 microseconds are 61.5 seconds, enough to carry into the minutes.
  SetFrameInfo(set, 0, kStart + CTimeSpan(61500000), 1);
  ASSERT_TRUE(writer.WriteFrame(ViewOver(values, EElementType::UInt16, kW, kH), 0, set));
  ASSERT_TRUE(writer.Finish());
  // The time of day becomes 10:01:01.5. The third column goes on counting seconds past the minute,
  // 61.5, while the fourth shows the seconds within the minute, 61.5 - 60 = 1.5.
  EXPECT_NE(TextOf(fs, L"/d/t.pod").find("\r\n1\t122:10:01:01.500000\t61.500000\t01.500000\t"), std::string::npos);
}

// With two presets the recording is split into one data file and one table per preset, sharing one
// include header. Reading has to merge them into the order in which the frames were written.
TEST(SfmovWriter, PresetSetRoundTrip)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  // Presets 0 and 3 leave a gap, so code that numbers the files by position instead of by preset
  // would produce the wrong names.
  MakeSource(set, kW, kH, {0, 3});
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/run.sfmov", set, 0));
  EXPECT_TRUE(writer.IsSuperframeStream());
  ASSERT_TRUE(WriteFrames(writer, set, {0, 3, 0, 3, 3}));
  ASSERT_TRUE(writer.Finish());
  for (const wchar_t* name :
       {L"/d/run-PS0.sfmov", L"/d/run-PS3.sfmov", L"/d/run-PS0.pod", L"/d/run-PS3.pod", L"/d/run.inc"})
    EXPECT_TRUE(fs.Has(name)) << ToNarrow(name);
  // The name given to Create serves as a pattern for the members; no file of that very name is
  // made.
  EXPECT_FALSE(fs.Has(L"/d/run.sfmov"));
  // Preset 3 takes frames 1, 3 and 4 of the order, so its own file counts three.
  EXPECT_EQ(LoadedHeader(fs, L"/d/run-PS3.sfmov").FindValue("NumDPs"), "3");
  EXPECT_EQ(LoadedHeader(fs, L"/d/run-PS3.sfmov").FindValue("Include"), "run.inc");
  // DptNum counts over both presets.
  EXPECT_NE(TextOf(fs, L"/d/run-PS3.pod").find("\r\n4\t"), std::string::npos);

  CSFMOVImagerFile reader;
  // Any member can be opened: starting from preset 3, the reader still has to find the file of
  // preset 0.
  ASSERT_TRUE(reader.Open(&fs, L"/d/run-PS3.sfmov", OpenWithSiblings));
  // Index -1 asks for the name of the whole set, in which an X stands in place of the preset
  // number.
  EXPECT_EQ(reader.GetFileName(-1), L"/d/run-PSX.sfmov");
  ASSERT_EQ(reader.GetFrameCount(), 5u);
  const int order[] = {0, 3, 0, 3, 3};
  for (uint32_t k = 0; k < 5; ++k) {
    reduce::CReduceObjectSet frames;
    uint8_t preset = 9;
    // The values depend on the position in the whole recording, so this fails if the members are
    // read one after the other instead of interleaved.
    EXPECT_EQ(ReadUInt16Frame(reader, k, preset, frames), FrameValues(int(k))) << k;
    EXPECT_EQ(preset, order[k]) << k;
    EXPECT_EQ(frames.GetFrameInfoForStream(0, preset, false)->frame, k);
  }
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  const auto source = reduce::GetSourceInfoForStream(objects, 0, false);
  // The split is recognised again from the files, and the presets without a file stay disabled.
  EXPECT_TRUE(source->splitStream);
  EXPECT_TRUE(source->presets[3].enabled);
  EXPECT_EQ(source->presets[3].frameRate, 28.0f);
  // The count is per preset: three of the five frames belong to preset 3.
  EXPECT_EQ(source->presets[3].frameCount, 3u);
  EXPECT_FALSE(source->presets[1].enabled);
}

// Each refused call differs from an acceptable one in a single respect, and the recording must
// still take frames afterwards.
TEST(SfmovWriter, FramesTheRecordingCannotTakeAreRefused)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  // Two presets without a split stream: one data file is written under the plain name, which is
  // why it can hold one preset.
  MakeSource(set, kW, kH, {0, 1})->splitStream = false;
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/one.sfmov", set, 0));
  std::vector<uint16_t> values = FrameValues(0);
  TypedImageView view = ViewOver(values, EElementType::UInt16, kW, kH);
  // Without a frame information nothing is written.
  EXPECT_FALSE(writer.WriteFrame(view, 0, set));
  // Both presets get their information first, so that the refusals below come from the view or the
  // preset and not from missing information.
  SetFrameInfo(set, 0, kStart, 0);
  SetFrameInfo(set, 1, kStart, 0);
  TypedImageView padded = view;
  // Two extra bytes per row make the view larger than the buffer behind it, so the refusal has to
  // come before any pixel is read.
  padded.stride += 2;
  padded.byteSize = padded.stride * kH;
  EXPECT_FALSE(writer.WriteFrame(padded, 0, set));
  // The element size is the same, but the type must match the one the recording was created with,
  // since the header names one type for all frames.
  EXPECT_FALSE(writer.WriteFrame(ViewOver(values, EElementType::Int16, kW, kH), 0, set));
  // Presets run from 0 to 7, so 8 is the first number outside the range.
  EXPECT_FALSE(writer.WriteFrame(view, 8, set));
  EXPECT_EQ(writer.GetFrameCount(), 0u);
  // The first accepted frame settles which preset the file belongs to.
  ASSERT_TRUE(writer.WriteFrame(view, 0, set));
  // Every preset would be the same file: another preset is refused.
  EXPECT_FALSE(writer.WriteFrame(view, 1, set));
  // The refusal of preset 1 leaves the writer usable: a further frame of preset 0 is taken, and
  // the recording ends with two.
  ASSERT_TRUE(writer.WriteFrame(view, 0, set));
  ASSERT_TRUE(writer.Finish());
  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/one.sfmov", 0));
  EXPECT_EQ(reader.GetFrameCount(), 2u);
}

// The calibrations of three families, one per preset, with values that
// check the number formats.
void AddFactoryCalibrations(reduce::CReduceObjectSet& set)
{
  auto tamberlow = set.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 0, true);
  tamberlow->valid = true;
  tamberlow->polyDegree = 3;
  // Tenths have no exact binary form, so they come back equal only if enough digits are written.
  for (int i = 0; i < 8; ++i)
    tamberlow->polyCoeff[i] = 0.1 * (i + 1);
  tamberlow->planckR = 14000.5;
  tamberlow->planckB = 1400.25;
  tamberlow->planckF = 1.0;
  tamberlow->extraWord = 6;
  for (int i = 0; i < 8; ++i)
    tamberlow->extraValues[i] = -1.5 * i;
  for (int i = 0; i < 6; ++i)
    tamberlow->atmosphere[i] = 1e-3 * (i + 1);
  tamberlow->lowTemperature = -20.1f;
  tamberlow->highTemperature = 150.7f;
  // A float of 0.1 is not the double 0.1; widened, it reads 0.10000000149011612, the form the
  // round-trip test expects in the header.
  tamberlow->extraFloat1 = 0.1f;
  tamberlow->extraFloat2 = 3e-7f;
  tamberlow->lowCount = 40000;
  tamberlow->highCount = 65535;

  auto quelta = set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 1, true);
  quelta->valid = true;
  // Larger than a signed 32-bit integer can hold (2147483647), so writing or parsing it as signed
  // would change it.
  quelta->modelKind = 4000000000u;
  for (int i = 0; i < 7; ++i)
    quelta->coefficients[i] = 0.1f * float(i + 1);
  quelta->lowCount = 3000000000u;
  quelta->highCount = 7;
  quelta->lowTemperature = 250.2f;
  quelta->highTemperature = 400.3f;
  quelta->detectorTemp = 77.7f;
  quelta->integrationTime = 123.25f;

  auto ostrel = set.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, 2, true);
  ostrel->valid = true;
  for (int i = 0; i < 5; ++i)
    ostrel->valuesA[i] = 0.1f * float(i);
  // The largest 32-bit value: a signed conversion would turn it into -1.
  ostrel->wordA = 0xFFFFFFFFu;
  // Fills the elements 0 to 10 that have a keyword. The last one, like the last three of valuesC,
  // is not stored and is dealt with in the comparison.
  for (int i = 0; i < 11; ++i)
    ostrel->valuesB[i] = float(i) + 0.5f;
  ostrel->wordB = 60000;
  for (int i = 0; i < 22; ++i)
    ostrel->valuesC[i] = 1.0f / float(i + 3);
}

// Checks the number formats in the header text first, then that the objects read back are
// identical in their stored form.
TEST(SfmovWriter, FactoryCalibrationsRoundTrip)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0, 1, 2});
  AddFactoryCalibrations(set);
  // Not valid: not written.
  set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 2, true)->valid = false;
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/cal.sfmov", set, 0));
  ASSERT_TRUE(WriteFrames(writer, set, {0, 1, 2}));
  ASSERT_TRUE(writer.Finish());

  CKeywordHeader include = LoadedHeader(fs, L"/d/cal.inc");
  // This float is written with the digits of its value as a double, while the next keyword comes
  // from a double and needs just the short form.
  EXPECT_EQ(include.FindValue("nfcMinRad_0"), "0.10000000149011612");
  EXPECT_EQ(include.FindValue("nfcC0_0"), "0.1");
  EXPECT_EQ(include.FindValue("nfcMaxCounts_0"), "65535");
  EXPECT_EQ(include.FindValue("hcTypeID_1"), "4000000000");
  EXPECT_EQ(include.FindValue("hcA_1"), "0.10000000149011612");
  EXPECT_EQ(include.FindValue("hcIntTime_1"), "123.25");
  // Here the float appears in its own shortest form; widened to a double it would begin with
  // 0.69999998.
  EXPECT_EQ(include.FindValue("hcStreamP2_1"), "0.7");
  EXPECT_EQ(include.FindValue("ifcTCPModel_2"), "4294967295");
  EXPECT_EQ(include.FindValue("ifcTypeOfLCorr_2"), "60000");
  // Preset 2 holds a valid Ostrel calibration and an invalid Quelta one, so validity is judged for
  // each object and not for the preset.
  EXPECT_FALSE(include.FindValue("hcTypeID_2"));
  // The minimum clip is written before the minimum warning.
  uint32_t clip = 0;
  uint32_t warn = 0;
  ASSERT_TRUE(include.FindTagIndex("ifcTMinClip_2", clip));
  ASSERT_TRUE(include.FindTagIndex("ifcTMinWarn_2", warn));
  EXPECT_LT(clip, warn);

  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/cal-PS0.sfmov", OpenWithSiblings));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  // Returns the bytes an object writes for itself. Comparing those covers each stored field
  // exactly, without a list of fields here that would have to follow changes in the classes.
  const auto storedForm = [](const reduce::IReduceObject& object) {
    CMemFile file;
    EXPECT_TRUE(object.Write(file, 0));
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
  };
  // With false as the last argument nothing is created, so a calibration the reader did not find
  // shows up as null in the check below.
  const auto tamberlow = objects.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 0, false);
  const auto quelta = objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 1, false);
  const auto ostrel = objects.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, 2, false);
  ASSERT_TRUE(tamberlow && quelta && ostrel);
  EXPECT_TRUE(tamberlow->valid && quelta->valid && ostrel->valid);
  EXPECT_EQ(storedForm(*tamberlow), storedForm(*set.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 0, false)));
  EXPECT_EQ(storedForm(*quelta), storedForm(*set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 1, false)));
  // The Ostrel object keeps what has no keyword at its reset value.
  const auto written = set.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, 2, false);
  // The reader has no keyword for valuesB[11] and valuesC[22] to [24], so the written object is
  // brought to zero there before the bytes are compared. The files are finished by now and are not
  // affected.
  written->valuesB[11] = 0.0f;
  for (int i = 22; i < 25; ++i)
    written->valuesC[i] = 0.0f;
  EXPECT_EQ(storedForm(*ostrel), storedForm(*written));
  EXPECT_EQ(objects.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 2, false), nullptr);
  // The Tamberlow range decides the merge.
  EXPECT_TRUE(objects.GetTyped<reduce::CAbateCfgReduceObject>(0, reduce::AnyPreset, false)->enabled);
}

// With the unit flag the pixels are declared as finished temperatures, and the factory
// calibrations that belong to raw counts are left out although the set holds them.
TEST(SfmovWriter, UnitKeywordsInsteadOfCalibrations)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  auto source = MakeSource(set, kW, kH, {0, 1, 2}, EElementType::Flt32);
  // Three presets would otherwise split the recording; this keeps it in the single file opened
  // below.
  source->splitStream = false;
  source->unit = UnitTemperatureFactory;
  source->tempType = ETempType::Kelvin;
  AddFactoryCalibrations(set);
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/k.sfmov", set, CSFMOVWriter::FlagUnitKeywords));
  std::vector<float> values(kPixels, 300.5f);
  SetFrameInfo(set, 0, kStart, 0);
  ASSERT_TRUE(writer.WriteFrame(ViewOver(values, EElementType::Flt32, kW, kH), 0, set));
  ASSERT_TRUE(writer.Finish());
  CKeywordHeader include = LoadedHeader(fs, L"/d/k.inc");
  EXPECT_EQ(include.FindValue("EuRaw"), "EU");
  EXPECT_EQ(include.FindValue("StdUnt"), "8");
  EXPECT_EQ(include.FindValue("DaUnit"), "K");
  // The set holds valid calibrations for presets 0 and 1; their absence is due to the flag alone.
  EXPECT_FALSE(include.FindValue("nfcR_0"));
  EXPECT_FALSE(include.FindValue("hcTypeID_1"));

  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/k.sfmov", 0));
  // The unit comes back as the user temperature and not as the factory one it was written with;
  // the temperature scale is kept.
  EXPECT_EQ(reader.GetUnit(), UnitTemperatureUser);
  EXPECT_EQ(reader.GetTempType(), ETempType::Kelvin);
  std::vector<float> read(kPixels);
  reduce::CReduceObjectSet frames;
  uint8_t preset = 0;
  ASSERT_TRUE(reader.ReadFrame(ViewOver(read, EElementType::Flt32, kW, kH), 0, preset, frames));
  // An exact comparison is right here: 300.5 has an exact float form and the pixels are stored as
  // floats.
  EXPECT_EQ(read, values);
}

// Follows the metadata that is stored in different places: the field of view in the include
// header, the settings and the maps in files of their own, with the maps named in each data file.
TEST(SfmovWriter, FieldOfViewSettingsAndCorrectionMaps)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0, 1});
  auto fov = set.GetFOV(true);
  fov->valid = true;
  fov->ihfov = 612.5;
  fov->ivfov = 0.1;
  set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, true)->text = "<workspace/>";
  for (int preset : {0, 1}) {
    auto correction = reduce::GetCorrection(set, uint8_t(preset), true);
    // The bad pixel map is not allocated, so neither its file nor its keyword may appear later.
    correction->AllocateMaps(kW, kH, preset,
                             reduce::CCorrectionReduceObject::GainFlag | reduce::CCorrectionReduceObject::OffsetFlag);
    // One changed element per map, at different places, shows that the maps are neither mixed up
    // nor written empty.
    correction->gainMap[5] = 1.5f;
    correction->offsetMap[6] = -7;
    correction->valid = true;
  }
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/f.sfmov", set, 0));
  // The settings are on the file system right after Create, before the first frame; the maps are
  // checked after Finish.
  EXPECT_TRUE(fs.Has(L"/d/f.obxset"));
  // Only preset 0 receives frames: preset 1 gets no maps.
  ASSERT_TRUE(WriteFrames(writer, set, {0, 0}));
  ASSERT_TRUE(writer.Finish());
  EXPECT_TRUE(fs.Has(L"/d/f-PS0.scg"));
  EXPECT_TRUE(fs.Has(L"/d/f-PS0.sco"));
  EXPECT_FALSE(fs.Has(L"/d/f-PS0.sbp"));
  // Maps go with a data file, and preset 1 has none, even though its correction is valid.
  EXPECT_FALSE(fs.Has(L"/d/f-PS1.scg"));
  CKeywordHeader data = LoadedHeader(fs, L"/d/f-PS0.sfmov");
  EXPECT_EQ(data.FindValue("CGFile"), "f-PS0.scg");
  EXPECT_EQ(data.FindValue("COFile"), "f-PS0.sco");
  EXPECT_FALSE(data.FindValue("BPFile"));
  // The writer keeps the number as it is, without a fixed number of decimals; the 0.1 read back
  // exactly further down relies on that.
  EXPECT_EQ(LoadedHeader(fs, L"/d/f.inc").FindValue("IHFOV"), "612.5");

  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/f-PS0.sfmov", OpenWithSiblings));
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(reader.FillReduceObjects(objects));
  const auto readFov = objects.GetFOVForStream(0, false);
  ASSERT_NE(readFov, nullptr);
  EXPECT_EQ(readFov->ihfov, 612.5);
  EXPECT_EQ(readFov->ivfov, 0.1);
  const auto workspace = objects.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, false);
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->text, "<workspace/>");
  const auto correction = reduce::GetCorrectionForStream(objects, 0, 0, false);
  ASSERT_NE(correction, nullptr);
  // The whole map is compared, so the untouched elements must survive as well as the changed one.
  EXPECT_EQ(correction->gainMap, reduce::GetCorrection(set, 0, false)->gainMap);
  EXPECT_EQ(correction->offsetMap, reduce::GetCorrection(set, 0, false)->offsetMap);
}

// In a recording with masks each frame is written together with an 8-bit image of the same size,
// which goes into a separate file named in the include header.
TEST(SfmovWriter, MaskFramesRoundTrip)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0});
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/m.abmov", set, CSFMOVWriter::FlagAlternativeForm));
  std::vector<uint16_t> values = FrameValues(1);
  std::vector<uint16_t> wideMask(kPixels);
  SetFrameInfo(set, 0, kStart, 0);
  // A mask of the wrong type is refused before the frame is written.
  EXPECT_FALSE(writer.WriteFrameDual(ViewOver(values, EElementType::UInt16, kW, kH),
                                     ViewOver(wideMask, EElementType::UInt16, kW, kH), set));
  EXPECT_EQ(writer.GetFrameCount(), 0u);
  std::vector<std::vector<uint8_t>> masks = {std::vector<uint8_t>(kPixels, 1), std::vector<uint8_t>(kPixels, 2)};
  // 3 becomes the highest mask value; the subframe count checked below follows from it.
  masks[1][0] = 3;
  // Create alone does not make the recording a dual one; the first frame written with a mask does.
  // The refused call above must not have done so.
  EXPECT_FALSE(writer.IsDualReadStream());
  for (auto& mask : masks)
    ASSERT_TRUE(writer.WriteFrameDual(ViewOver(values, EElementType::UInt16, kW, kH),
                                      ViewOver(mask, EElementType::UInt8, kW, kH), set));
  EXPECT_TRUE(writer.IsDualReadStream());
  bool used[8];
  EXPECT_TRUE(writer.GetReadPresetMask(used, 8));
  // Preset 7 is reported as used although the mask values stop at 3, so the answer is not narrowed
  // to the values seen.
  EXPECT_TRUE(used[7]);
  ASSERT_TRUE(writer.Finish());
  CKeywordHeader maskHeader = LoadedHeader(fs, L"/d/m.msk");
  EXPECT_EQ(maskHeader.FindValue("NumDPs"), "2");
  // One mask takes 12 bytes, one for each pixel, half the size of the UInt16 frame beside it.
  EXPECT_EQ(maskHeader.FindValue("imSize"), "12");
  // The mask type is named Int8 in the file although the views on both sides are UInt8.
  EXPECT_EQ(maskHeader.FindValue("DaType"), "Int8");
  CKeywordHeader include = LoadedHeader(fs, L"/d/m.inc");
  EXPECT_EQ(include.FindValue("MSKFile"), "m.msk");
  // One more than the highest mask value: values up to 3 make 4 subframes.
  EXPECT_EQ(include.FindValue("SubframeCount"), "4");

  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/m.abmov", 0));
  ASSERT_TRUE(reader.IsDualReadStream());
  std::vector<uint8_t> mask(kPixels);
  for (uint32_t k = 0; k < 2; ++k) {
    ASSERT_TRUE(reader.ReadFrameDual(ViewOver(values, EElementType::UInt16, kW, kH), k,
                                     ViewOver(mask, EElementType::UInt8, kW, kH), set));
    EXPECT_EQ(mask, masks[k]);
  }
}

// The score tells how well this format can hold a set: 0 when it cannot, 10 when something would
// be lost or fits badly, 100 when it suits. The cases change one thing at a time from a plain
// source.
TEST(SfmovWriter, Score)
{
  reduce::CReduceObjectSet empty;
  EXPECT_EQ(CSFMOVImagerFile::GetWriterScore(empty, 0), 0);
  EXPECT_EQ(CSFMOVImagerFile::GetWriterScore(empty, CSFMOVWriter::FlagAlternativeForm), 0);

  // Builds a plain single-preset source, lets the caller add to it and returns the score, so each
  // case starts from a set that scores 100.
  const auto score = [](const std::function<void(reduce::CReduceObjectSet&)>& add, uint32_t flags = 0) {
    reduce::CReduceObjectSet set;
    MakeSource(set, kW, kH, {0});
    add(set);
    return CSFMOVImagerFile::GetWriterScore(set, flags);
  };
  const auto nothing = [](reduce::CReduceObjectSet&) {};
  EXPECT_EQ(score(nothing), 100);
  // Writing into an existing file is not offered, and the alternative form does not change that.
  EXPECT_EQ(score(nothing, CSFMOVWriter::FlagIntoFile | CSFMOVWriter::FlagAlternativeForm), 0);
  EXPECT_EQ(score([](reduce::CReduceObjectSet& set) {
              set.GetTyped<reduce::COstrelFactoryCalReduceObject>(0, 0, true)->valid = true;
            }),
            10);
  EXPECT_EQ(score([](reduce::CReduceObjectSet& set) {
              set.GetTyped<reduce::CBrenorFactoryCalReduceObject>(0, 0, true)->valid = true;
            }),
            10);
  EXPECT_EQ(score([](reduce::CReduceObjectSet& set) {
              set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, true)->valid = true;
            }),
            10);
  // The same Quelta calibration that scores 10 alone scores 100 when a user calibration and the
  // camera information accompany it.
  EXPECT_EQ(score([](reduce::CReduceObjectSet& set) {
              set.GetTyped<reduce::CQueltaFactoryCalReduceObject>(0, 0, true)->valid = true;
              set.GetTyped<reduce::CVemkReduceObject>(0, -1, true)->valid = true;
              set.GetTyped<reduce::CQueltaCameraInfoReduceObject>(0, -1, true)->valid = true;
            }),
            100);
  // A Tamberlow calibration does not lower the score, unlike the Ostrel, Brenor and Quelta ones
  // above.
  EXPECT_EQ(score([](reduce::CReduceObjectSet& set) {
              set.GetTyped<reduce::CTamberlowFactoryCalReduceObject>(0, 0, true)->valid = true;
            }),
            100);
  EXPECT_EQ(score([](reduce::CReduceObjectSet& set) {
              reduce::GetSourceInfoForStream(set, 0, false)->pixelFormat =
                  MakeGuid(0x7525DAE9, 0x627A, 0x4550, 0x85, 0xDC, 0x23, 0xB7, 0x54, 0x1A, 0xE7, 0xCC);
            }),
            10);
  // Several streams: only the alternative form.
  const auto twoStreams = [](reduce::CReduceObjectSet& set) { reduce::GetSourceInfoForStream(set, 1, true); };
  EXPECT_EQ(score(twoStreams), 0);
  EXPECT_EQ(score(twoStreams, CSFMOVWriter::FlagAlternativeForm), 100);
  // Types without a name are not written.
  for (EElementType type : {EElementType::Int8, EElementType::UInt64, EElementType::RGBA32}) {
    reduce::CReduceObjectSet set;
    // The source is otherwise the one that scores 100, so the zero is due to the element type.
    MakeSource(set, kW, kH, {0}, type);
    EXPECT_EQ(CSFMOVImagerFile::GetWriterScore(set, 0), 0) << int(type);
  }

  // The two flag bits act separately: 0x10 turns mov into img, 0x8 turns sf into ab, and 0x18 does
  // both. The set plays no part here, as it is empty.
  EXPECT_EQ(CSFMOVImagerFile::GetWriterExtension(empty, 0), L".sfmov");
  EXPECT_EQ(CSFMOVImagerFile::GetWriterExtension(empty, 0x10), L".sfimg");
  EXPECT_EQ(CSFMOVImagerFile::GetWriterExtension(empty, 0x8), L".abmov");
  EXPECT_EQ(CSFMOVImagerFile::GetWriterExtension(empty, 0x18), L".abimg");
}

// Create has to judge the set before it closes the current recording or makes a file, so a refused
// call costs the caller nothing.
TEST(SfmovWriter, CreateChecksBeforeTouchingAnything)
{
  CMemoryFileSystem fs;
  fs.Put(L"/d/r.sfmov", DataFile(ImageTags(kW, kH), UInt16Frames(kPixels, 1, 5)));
  CSFMOVImagerFile file;
  ASSERT_TRUE(file.Open(&fs, L"/d/r.sfmov", 0));
  for (EElementType type : {EElementType::Int8, EElementType::UInt64}) {
    reduce::CReduceObjectSet set;
    MakeSource(set, kW, kH, {0}, type);
    // The settings file is the first thing Create writes, so this text would leave new.obxset
    // behind if the type were checked too late.
    set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, true)->text = "x";
    EXPECT_FALSE(file.Create(&fs, L"/d/new.sfmov", set, 0)) << int(type);
  }
  reduce::CReduceObjectSet noSource;
  EXPECT_FALSE(file.Create(&fs, L"/d/new.sfmov", noSource, 0));
  reduce::CReduceObjectSet empty;
  MakeSource(empty, 0, kH, {0});
  EXPECT_FALSE(file.Create(&fs, L"/d/new.sfmov", empty, 0));
  reduce::CReduceObjectSet huge;
  // The pixel count, 4294836225, still fits 32 bits, but at 8 bytes each the frame does not, so
  // the size has to be checked in bytes and with a wider type.
  MakeSource(huge, 65535, 65535, {0}, EElementType::Flt64);
  EXPECT_FALSE(file.Create(&fs, L"/d/new.sfmov", huge, 0));
  EXPECT_FALSE(fs.Has(L"/d/new.obxset"));
  // The recording open for reading stayed open.
  EXPECT_EQ(file.GetFrameCount(), 1u);
}

// The recording begins under one name and ends under another: files already made are renamed at
// Finish, and the names inside the headers must follow.
TEST(SfmovWriter, TargetNamesAtFinish)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0, 1});
  set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, true)->text = "s";
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/tmp.sfmov", set, 0));
  // This makes the files of preset 0 under the first name, before the target is known.
  ASSERT_TRUE(WriteFrames(writer, set, {0}));
  // The target has no extension; the finished files carry the one of the recording.
  ASSERT_TRUE(writer.SetTargetPath(L"/d/final", false));
  // A preset whose first frame comes after the call is made under its target name.
  ASSERT_TRUE(WriteFrames(writer, set, {0, 1}));
  ASSERT_TRUE(writer.Finish());
  for (const wchar_t* name : {L"/d/final-PS0.sfmov", L"/d/final-PS1.sfmov", L"/d/final-PS0.pod", L"/d/final-PS1.pod",
                              L"/d/final.inc", L"/d/final.obxset"})
    EXPECT_TRUE(fs.Has(name)) << ToNarrow(name);
  for (const wchar_t* name : {L"/d/tmp-PS0.sfmov", L"/d/tmp-PS0.pod", L"/d/tmp.inc", L"/d/tmp.obxset"})
    EXPECT_FALSE(fs.Has(name)) << ToNarrow(name);
  // A header still naming tmp.inc or tmp-PS0.pod would point to files that no longer exist.
  CKeywordHeader data = LoadedHeader(fs, L"/d/final-PS0.sfmov");
  EXPECT_EQ(data.FindValue("Include"), "final.inc");
  EXPECT_EQ(data.FindValue("REFile"), "final-PS0.pod");
  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&fs, L"/d/final-PS0.sfmov", OpenWithSiblings));
  // One frame before the new target was set and two after it: the rename keeps what was already
  // written.
  EXPECT_EQ(reader.GetFrameCount(), 3u);
}

// Data files come into being with the first frame. A writer that goes away before that leaves
// nothing but the settings, which Create writes itself.
TEST(SfmovWriter, NoFramesLeaveOnlyTheSettings)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0});
  set.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, true)->text = "s";
  auto correction = reduce::GetCorrection(set, 0, true);
  correction->AllocateMaps(kW, kH, 0, reduce::CCorrectionReduceObject::GainFlag);
  correction->valid = true;
  {
    // The writer is destroyed at the end of this block without a call to Finish, so the checks
    // also cover what its destructor leaves.
    CSFMOVImagerFile writer;
    ASSERT_TRUE(writer.Create(&fs, L"/d/e.sfmov", set, 0));
  }
  EXPECT_TRUE(fs.Has(L"/d/e.obxset"));
  for (const wchar_t* name : {L"/d/e.sfmov", L"/d/e.inc", L"/d/e.scg", L"/d/e.cal"})
    EXPECT_FALSE(fs.Has(name)) << ToNarrow(name);
}

TEST(SfmovWriter, FailedWritesAreReported)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0});
  fs.nextWriteLimit = 2500; // the header and a few frames fit
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/w.sfmov", set, 0));
  std::vector<uint16_t> values = FrameValues(0);
  bool refused = false;
  // The bound ends the loop if the limit never takes effect. 200 frames of 24 bytes are 4800
  // bytes, well beyond the 2500 allowed.
  for (int k = 0; k < 200 && !refused; ++k) {
    SetFrameInfo(set, 0, kStart, k);
    refused = !writer.WriteFrame(ViewOver(values, EElementType::UInt16, kW, kH), 0, set);
  }
  EXPECT_TRUE(refused);
  // A failed frame is not forgotten: Finish reports it too, so a caller that looks only at the end
  // still learns of it.
  EXPECT_FALSE(writer.Finish());

  // A side file that cannot be written is reported; the recording is kept.
  CMemoryFileSystem other;
  other.Put(L"/d/s.obxset", {});
  other.nextWriteLimit = 0;
  reduce::CReduceObjectSet second;
  MakeSource(second, kW, kH, {0});
  second.GetTyped<reduce::CWorkspaceReduceObject>(0, reduce::AnyPreset, true)->text = "settings";
  CSFMOVImagerFile side;
  // The settings cannot be written, yet Create succeeds, since the frames matter more; the failure
  // is kept until Finish.
  ASSERT_TRUE(side.Create(&other, L"/d/s.sfmov", second, 0));
  // The limit is lifted so that the data file, the include header and the table are written
  // normally and the settings remain the one failure.
  other.nextWriteLimit = UINT64_MAX;
  ASSERT_TRUE(WriteFrames(side, second, {0}));
  EXPECT_FALSE(side.Finish());
  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(&other, L"/d/s.sfmov", 0));
  EXPECT_EQ(reader.GetFrameCount(), 1u);
}

// On a real disk an existing file must keep its content while the new recording is being written,
// and be replaced in one go at the end.
TEST(SfmovWriter, DiskRecordingReplacesItsTargetOnlyWhenFinished)
{
  CScratchDirectory directory;
  IFileSystem* disk = CFileSystem::GetInstance();
  const std::wstring path = directory / L"rec.sfmov";
  ASSERT_TRUE(WriteBytesToFile(*disk, path, ToBytes("old recording")));
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0});
  {
    CSFMOVImagerFile writer;
    ASSERT_TRUE(writer.Create(disk, path, set, 0));
    ASSERT_TRUE(WriteFrames(writer, set, {0, 0}));
    // Two frames have been accepted by now, so they must have gone somewhere other than the
    // target.
    EXPECT_EQ(ReadFileBytes(*disk, path), ToBytes("old recording"));
    ASSERT_TRUE(writer.Finish());
  }
  CSFMOVImagerFile reader;
  ASSERT_TRUE(reader.Open(disk, path, 0));
  EXPECT_EQ(reader.GetFrameCount(), 2u);
  reduce::CReduceObjectSet frames;
  uint8_t preset = 0;
  EXPECT_EQ(ReadUInt16Frame(reader, 1, preset, frames), FrameValues(1));
  reader.Close();
  // Only the recording's files are in the folder.
  const SDirectoryListing listing = disk->Enumerate(directory.Path(), L"");
  // The data file, the include header and the table; a temporary file left over would make a
  // fourth entry.
  EXPECT_EQ(listing.entries.size(), 3u);
}

// A tag marked in the database as belonging to the header is written to the data files instead of
// the include header.
TEST(SfmovWriter, HeaderTagsOfTheTagDatabaseGoIntoTheDataFiles)
{
  CTagDatabase* database = CTagDatabase::GetInstance();
  STagEntry entry;
  entry.Name = "xmrCameraName";
  entry.Location = TagLocationHeader;
  // The database is a single instance shared by the whole test program, so this entry affects each
  // recording written until it is removed.
  ASSERT_TRUE(database->AddEntry(entry));
  database->Sort();
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0});
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/h.sfmov", set, 0));
  ASSERT_TRUE(WriteFrames(writer, set, {0}));
  ASSERT_TRUE(writer.Finish());
  int32_t index = -1;
  // The index is looked up again here, because sorting may have moved the entry.
  ASSERT_TRUE(database->FindEntry("xmrCameraName", index));
  // Removed before the checks. Left in place, it would break the other tests that expect the
  // camera name in the include header.
  database->RemoveEntry(index);
  EXPECT_EQ(LoadedHeader(fs, L"/d/h.sfmov").FindValue("xmrCameraName"), "Test Camera");
  EXPECT_FALSE(LoadedHeader(fs, L"/d/h.inc").FindValue("xmrCameraName"));
}

// Converts a split recording to the same format, with the writer found by name and not constructed
// directly, and compares the copy frame by frame with its source.
TEST(SfmovWriter, ConversionThroughTheRegistry)
{
  CMemoryFileSystem fs;
  reduce::CReduceObjectSet set;
  MakeSource(set, kW, kH, {0, 2});
  CSFMOVImagerFile writer;
  ASSERT_TRUE(writer.Create(&fs, L"/d/a.sfmov", set, 0));
  ASSERT_TRUE(WriteFrames(writer, set, {0, 2, 0, 2}));
  ASSERT_TRUE(writer.Finish());

  CSFMOVImagerFile source;
  ASSERT_TRUE(source.Open(&fs, L"/d/a-PS0.sfmov", OpenWithSiblings));
  SSaveAsOptions options;
  options.writerName = "SFMOV";
  // The target is given without extension or preset; the writer supplies both, as the name opened
  // below shows.
  ASSERT_TRUE(source.ConvertTo(&fs, L"/d/b", options));
  EXPECT_TRUE(options.done);
  CSFMOVImagerFile copy;
  ASSERT_TRUE(copy.Open(&fs, L"/d/b-PS2.sfmov", OpenWithSiblings));
  ASSERT_EQ(copy.GetFrameCount(), 4u);
  for (uint32_t k = 0; k < 4; ++k) {
    reduce::CReduceObjectSet a;
    reduce::CReduceObjectSet b;
    uint8_t presetA = 0;
    uint8_t presetB = 0;
    // Frames are compared at the same index, so the copy must keep the interleaving of the presets
    // as well as the pixels.
    EXPECT_EQ(ReadUInt16Frame(copy, k, presetB, b), ReadUInt16Frame(source, k, presetA, a)) << k;
    EXPECT_EQ(presetA, presetB);
    // Fields defined by the recording itself, such as Serial, must pass through the conversion
    // along with the pixels.
    EXPECT_EQ(a.GetFrameInfoForStream(0, presetA, false)->GetFieldValue("Serial"),
              b.GetFrameInfoForStream(0, presetB, false)->GetFieldValue("Serial"));
  }
}

} // namespace
