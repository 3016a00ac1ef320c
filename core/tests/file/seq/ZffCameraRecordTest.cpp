/*
 * Pins the byte layout of the camera record: which offsets are swapped as two or four bytes, which
 * bytes stay as they are, and what values come out of them. The tests of swapping, reading and
 * filling share one sample record, pass it through the code under test and compare the result with
 * the untouched sample. The area, time and text tests set only a few fields of a fresh record. The
 * last test goes the other way, from reduce objects into a zeroed record, so a writer and a reader
 * that disagree on an offset show up as differing bytes.
 */
#include "core/file/seq/ZffCameraRecord.h"

#include "core/io/MemFile.h"
#include "core/reduce/BrenorCameraInfoReduceObject.h"
#include "core/reduce/BrenorFactoryCalReduceObject.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/tests/file/seq/ZffTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using qor::file::SCameraRecord;
using qor::file::test::MakeCameraRecord;
using qor::file::test::MakeFrame;

SCameraRecord SampleRecord()
{
  qor::file::test::SZffFrameSpec frame = MakeFrame(320, 240, 3);
  frame.seconds = 1'000'000'000;
  frame.milliseconds = 250;
  frame.timeZone = -60;
  SCameraRecord record = MakeCameraRecord(frame);
  // Values in fields that carry no meaning here, so that their conversion shows.
  record.Put<uint32_t>(1148 + 28 * 19 + 24, 0x01020304);
  // The bytes of each marker value all differ, so a swap of the wrong width cannot pass:
  // 0x05060708 becomes 0x08070605 as one 32-bit field, but 0x06050807 as two 16-bit fields. The
  // offset here is 2088.
  record.Put<uint32_t>(1708 + 20 * 19, 0x05060708);
  record.Put<uint16_t>(2130, 0x0A0B);
  record.Put<uint32_t>(2384, 0x11223344);
  // Each byte gets the low eight bits of its own offset, starting with 0x54 at 2388. Neighbouring
  // bytes therefore differ, and any swap inside this range would be noticed.
  for (std::size_t offset = 2388; offset < SCameraRecord::Size; ++offset)
    record.bytes[offset] = static_cast<uint8_t>(offset);
  for (std::size_t offset = 1152; offset < 1168; ++offset)
    record.bytes[offset] = static_cast<uint8_t>(offset);
  return record;
}

TEST(ZffCameraRecord, SwapConvertsEveryFieldByItsWidth)
{
  const SCameraRecord host = SampleRecord();
  SCameraRecord swapped = host;
  qor::file::SwapZffBasicData(swapped);
  // The byte order is told from the record's own content, so a swapped record must no longer pass
  // as host order. The next check shows the first field going from 2 to 0x0200.
  EXPECT_FALSE(qor::file::IsHostOrder(swapped));
  EXPECT_EQ(swapped.Get<uint16_t>(0), 0x0200);
  EXPECT_EQ(swapped.Get<uint16_t>(SCameraRecord::WidthOffset), __builtin_bswap16(320));
  EXPECT_EQ(swapped.Get<uint32_t>(1148 + 28 * 19 + 24), 0x04030201u);
  EXPECT_EQ(swapped.Get<uint32_t>(1708 + 20 * 19), 0x08070605u);
  EXPECT_EQ(swapped.Get<uint16_t>(2130), 0x0B0A);
  EXPECT_EQ(swapped.Get<uint32_t>(2384), 0x44332211u);
  // The cast gives the bit pattern of the signed value: -60 is 0xFFC4, which is stored as 0xC4FF
  // after the swap.
  EXPECT_EQ(swapped.Get<uint16_t>(SCameraRecord::TimeZoneOffset), __builtin_bswap16(uint16_t(-60)));
  // Texts and byte ranges stay as they are.
  EXPECT_EQ(swapped.GetText(SCameraRecord::CameraModelOffset, 32), "QorCam H512W");
  EXPECT_EQ(swapped.GetText(SCameraRecord::LensBlockOffset + 4, 32), "Lens 25");
  EXPECT_TRUE(std::equal(host.bytes.begin() + 2388, host.bytes.end(), swapped.bytes.begin() + 2388));
  EXPECT_TRUE(std::equal(host.bytes.begin() + 1152, host.bytes.begin() + 1168, swapped.bytes.begin() + 1152));

  // The swap must be its own inverse, because the same function serves both directions. It may not
  // depend on the order the record is in when it is called.
  qor::file::SwapZffBasicData(swapped);
  EXPECT_EQ(swapped.bytes, host.bytes) << "twice restores the input";
}

TEST(ZffCameraRecord, ShortSwapStopsAtTheGivenSize)
{
  SCameraRecord record = SampleRecord();
  const SCameraRecord host = record;
  // This overload takes raw bytes and a limit. The field at 1126 lies below the limit of 1134 and
  // is converted, while fields that start at or after the limit must be left alone.
  qor::file::SwapZffBasicData(record.bytes.data(), 1134);
  EXPECT_EQ(record.Get<uint16_t>(1126), __builtin_bswap16(host.Get<uint16_t>(1126)));
  EXPECT_TRUE(std::equal(host.bytes.begin() + 1134, host.bytes.end(), record.bytes.begin() + 1134));
}

TEST(ZffCameraRecord, ReadsBigEndianAndShortRecords)
{
  const SCameraRecord host = SampleRecord();
  SCameraRecord bigEndian = host;
  qor::file::SwapZffBasicData(bigEndian);

  qor::CMemFile file;
  file.Write(bigEndian.bytes.data(), SCameraRecord::Size);
  // Bytes after the record must not disturb the read, which takes SCameraRecord::Size bytes and
  // ignores the rest.
  file.Write("extra", 5);
  SCameraRecord read;
  bool swapped = false;
  qor::file::ReadCameraRecord(file, read, swapped);
  EXPECT_TRUE(swapped);
  EXPECT_EQ(read.bytes, host.bytes);

  qor::CMemFile shortFile;
  shortFile.Write(host.bytes.data(), 2000);
  // The record and the flag are reused on purpose: both still hold the result of the first read.
  // The flag must be set back to false, and the bytes from 2000 on must be cleared rather than
  // keep the earlier record's values.
  qor::file::ReadCameraRecord(shortFile, read, swapped);
  EXPECT_FALSE(swapped);
  EXPECT_TRUE(std::equal(host.bytes.begin(), host.bytes.begin() + 2000, read.bytes.begin()));
  EXPECT_TRUE(std::all_of(read.bytes.begin() + 2000, read.bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST(ZffCameraRecord, ValidArea)
{
  struct SCase
  {
    // First and last are both inclusive, so the extent is last - first + 1: columns 0 to 319 give
    // 320. In the second case the first row becomes 0, and 5 - 0 + 1 gives 6.
    uint16_t firstColumn, lastColumn, firstRow, lastRow;
    // Signed, because uncorrected columns can give a negative width: 10 - 20 + 1 is -9.
    int32_t width, height;
  };
  const SCase cases[] = {
      {0, 319, 0, 239, 320, 240},
      {10, 19, 10, 5, 10, 6}, // a first row past the last counts as row 0
      {20, 10, 0, 0, -9, 1},  // columns are not corrected
      {5, 4, 3, 3, 0, 1},
  };
  for (const SCase& c : cases) {
    SCameraRecord record;
    record.Put<uint16_t>(SCameraRecord::FirstColumnOffset, c.firstColumn);
    record.Put<uint16_t>(SCameraRecord::LastColumnOffset, c.lastColumn);
    record.Put<uint16_t>(SCameraRecord::FirstRowOffset, c.firstRow);
    record.Put<uint16_t>(SCameraRecord::LastRowOffset, c.lastRow);
    EXPECT_EQ(record.GetValidWidth(), c.width);
    EXPECT_EQ(record.GetValidHeight(), c.height);
  }
}

TEST(ZffCameraRecord, RecordingTime)
{
  SCameraRecord record;
  record.Put<uint32_t>(SCameraRecord::TimeSecondsOffset, 0);
  record.Put<uint32_t>(SCameraRecord::TimeMillisecondsOffset, 500);
  // The stored zone has the opposite sign of the resulting offset: -60 is reported as +60 minutes.
  // The hour stays 0, so the clock fields are in UTC and are not shifted by the zone.
  record.Put<int16_t>(SCameraRecord::TimeZoneOffset, -60);
  const qor::CDateTime time = record.GetRecordingTime();
  EXPECT_EQ(time.GetYear(), 1970);
  EXPECT_EQ(time.GetMonth(), 1);
  EXPECT_EQ(time.GetDay(), 1);
  EXPECT_EQ(time.GetHour(), 0);
  EXPECT_EQ(time.GetSecond(), 0);
  EXPECT_EQ(time.GetMillisecond(), 500);
  EXPECT_EQ(time.GetTimeZone(), qor::CDateTime::Utc);
  EXPECT_EQ(time.GetUtcOffset(), 60);

  record.Put<uint32_t>(SCameraRecord::TimeSecondsOffset, 1'000'000'000);
  // Milliseconds above 999 carry into the seconds. The time 1'000'000'000 is 01:46:40 UTC, so 1999
  // ms gives second 41 and millisecond 999.
  record.Put<uint32_t>(SCameraRecord::TimeMillisecondsOffset, 1999);
  const qor::CDateTime later = record.GetRecordingTime();
  EXPECT_EQ(later.GetYear(), 2001);
  EXPECT_EQ(later.GetMonth(), 9);
  EXPECT_EQ(later.GetDay(), 9);
  EXPECT_EQ(later.GetHour(), 1);
  EXPECT_EQ(later.GetMinute(), 46);
  EXPECT_EQ(later.GetSecond(), 41);
  EXPECT_EQ(later.GetMillisecond(), 999);
}

TEST(ZffCameraRecord, TextsEndAtTheirField)
{
  SCameraRecord record;
  // The field holds no zero byte, so only the given length can end the text. An 'S' in the result
  // would mean that the read ran on into other bytes.
  std::fill_n(record.bytes.begin() + SCameraRecord::CameraModelOffset, 32, 'M');
  std::fill_n(record.bytes.begin() + SCameraRecord::CameraSecondOffset, 16, 'S');
  EXPECT_EQ(record.GetText(SCameraRecord::CameraModelOffset, 32), std::string(32, 'M'));
  EXPECT_EQ(record.GetText(SCameraRecord::Size - 4, 32), "");
}

TEST(ZffCameraRecord, FillsTheReduceObjects)
{
  const SCameraRecord record = SampleRecord();
  qor::reduce::CBrenorFactoryCalReduceObject calibration;
  qor::file::FillBrenorFactoryCal(record, calibration);
  EXPECT_TRUE(calibration.valid);
  // The sample's calibration values are derived from their offsets, so a wrong value names the
  // place it was read from: 792.25 comes from byte 792, 796000 from byte 796 and -776 from byte
  // 776.
  EXPECT_EQ(calibration.detectorA, 792.25f);
  EXPECT_EQ(calibration.detectorB, 796000);
  EXPECT_EQ(calibration.detectorC, -776);
  EXPECT_EQ(calibration.detectorD, 780.25f);
  EXPECT_EQ(calibration.detectorE, 788);
  EXPECT_EQ(calibration.detectorF, 784);
  EXPECT_EQ(calibration.detectorG, 786);
  // The array does not follow the record's order: constants[8] comes from byte 152, constants[11]
  // from 156 and constants[12] from 144. Sorting the offsets would break the mapping.
  const float constants[14] = {88.25f,  92.25f,  96.25f,  112.25f, 116.25f, 120.25f, 124.25f,
                               128.25f, 152.25f, 160.25f, 164.25f, 156.25f, 144.25f, 148.25f};
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(calibration.constants[i], constants[i]) << i;

  qor::reduce::CObjectParametersReduceObject parameters;
  // Nine bits are set beforehand to show that the fill clears bit 8 and keeps the lower eight.
  parameters.editableMask = 0x1FF;
  qor::file::FillObjectParameters(record, parameters);
  EXPECT_TRUE(parameters.override);
  EXPECT_EQ(parameters.editableMask, 0xFFu);
  EXPECT_EQ(parameters.emissivity, 0.95f);
  EXPECT_EQ(parameters.distance, 3.5f);
  EXPECT_EQ(parameters.reflectedTemp, 290.0f);
  EXPECT_EQ(parameters.atmosphereTemp, 291.0f);
  EXPECT_EQ(parameters.extOpticsTemp, 292.0f);
  EXPECT_EQ(parameters.extOpticsTransmission, 0.9f);
  EXPECT_EQ(parameters.estAtmosphericTransmission, 0.8f);
  EXPECT_EQ(parameters.atmosphericTransmissionUsed, 1.0f) << "left alone";
  EXPECT_EQ(parameters.relativeHumidity, 0.45f);

  qor::reduce::CBrenorCameraInfoReduceObject information;
  // Both flags start as true, so the fill has to reset them itself when it copies the raw record.
  information.blockValid = true;
  information.extraValid = true;
  qor::file::FillBrenorCameraInfo(record, information);
  EXPECT_EQ(information.cameraBlock, record.bytes);
  EXPECT_FALSE(information.blockValid);
  EXPECT_FALSE(information.extraValid);
}

} // namespace

TEST(ZffCameraRecord, PutsTheReduceObjectsWhereTheyAreRead)
{
  const SCameraRecord sample = SampleRecord();
  qor::reduce::CBrenorFactoryCalReduceObject calibration;
  qor::file::FillBrenorFactoryCal(sample, calibration);
  qor::reduce::CObjectParametersReduceObject parameters;
  qor::file::FillObjectParameters(sample, parameters);

  // Into a record of zeros: the fields read back, and nothing else is set.
  SCameraRecord record;
  record.bytes.fill(0);
  qor::file::PutBrenorFactoryCal(record, calibration);
  qor::file::PutObjectParameters(record, parameters);
  SCameraRecord expected;
  expected.bytes.fill(0);
  // These 32 bytes are the eight object parameters that the fill reads, four bytes each.
  for (std::size_t offset = 32; offset < 64; ++offset)
    expected.bytes[offset] = sample.bytes[offset];
  // Fourteen constants and detectorA to detectorD take four bytes each. The 16-bit detectorE to
  // detectorG follow in the next loop with two.
  for (const std::size_t offset :
       {88, 92, 96, 112, 116, 120, 124, 128, 144, 148, 152, 156, 160, 164, 776, 780, 792, 796})
    std::copy_n(sample.bytes.begin() + offset, 4, expected.bytes.begin() + offset);
  for (const std::size_t offset : {784, 786, 788})
    std::copy_n(sample.bytes.begin() + offset, 2, expected.bytes.begin() + offset);
  EXPECT_EQ(record.bytes, expected.bytes);
}
