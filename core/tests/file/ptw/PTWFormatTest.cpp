// The byte rules of PTW files: signatures, version numbers, where frames lie
// (and which headers place them nowhere), frame times, the two orders of a
// calibration block and the names of members and side files.

#include "core/file/ptw/PTWFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qor;
using namespace qor::file;

namespace {

// Copies at most five bytes to the start of a header. The loop goes by the string's size, not by a
// terminator, so zeros inside the string are copied like other bytes.
SPtwMainHeader HeaderWithSignature(const std::string& five)
{
  SPtwMainHeader header;
  for (std::size_t i = 0; i < five.size() && i < 5; ++i)
    header.bytes[i] = static_cast<uint8_t>(five[i]);
  return header;
}

TEST(PtwFormat, SignatureIsOneOfThreeNamesFollowedByZeros)
{
  struct SCase
  {
    // Built with an explicit length of 5: a plain literal would end at its first zero and lose the
    // very byte some of the refused rows vary.
    std::string bytes;
    bool accepted;
  };
  // "PTW\0x" and "PTWx\0" put a stray byte in the fifth and in the fourth place, so both places
  // must be zero. A name of two letters and a name in lower case are refused too.
  const SCase cases[] = {
      {std::string("PTR\0\0", 5), true},  {std::string("PTW\0\0", 5), true},  {std::string("KOR\0\0", 5), true},
      {std::string("PTW\0x", 5), false},  {std::string("PTWx\0", 5), false},  {std::string("PT\0\0\0", 5), false},
      {std::string("ptw\0\0", 5), false}, {std::string("ABC\0\0", 5), false},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(HeaderWithSignature(c.bytes).HasSignature(), c.accepted) << c.bytes.c_str();
}

TEST(PtwFormat, VersionIsTheLeadingDigits)
{
  // Digits are read up to the first other character: "10.0" gives 10, not 1, while "v6" and an
  // empty field give 0. "99999" just fits the six-byte field, as five digits and a terminator.
  const std::pair<const char*, uint32_t> cases[] = {{"5.12", 5}, {"6.00", 6}, {"10.0", 10},
                                                    {"v6", 0},   {"", 0},     {"99999", 99999}};
  for (const auto& [text, version] : cases) {
    SPtwMainHeader header;
    header.PutTextField(SPtwMainHeader::VersionText, 6, text);
    EXPECT_EQ(header.GetVersion(), version) << text;
  }
}

// Put takes the field's width from the type of its value, so the parameter types here matter. The
// frame header size counts bytes, but the stride counts 16-bit words with the frame header
// included: 1016 bytes and 12 pixels need 508 + 12 = 520.
SPtwMainHeader GeometryHeader(uint16_t width, uint16_t height, uint32_t frameHeaderSize, uint32_t stride,
                              uint32_t pixels, uint32_t frames)
{
  SPtwMainHeader header;
  header.Put<uint32_t>(SPtwMainHeader::HeaderSize, 3476);
  header.Put(SPtwMainHeader::FrameHeaderSize, frameHeaderSize);
  header.Put(SPtwMainHeader::FrameStride, stride);
  header.Put(SPtwMainHeader::PixelCount, pixels);
  header.Put(SPtwMainHeader::FrameCount, frames);
  header.Put(SPtwMainHeader::Width, width);
  header.Put(SPtwMainHeader::Height, height);
  return header;
}

TEST(PtwFormat, GeometryPlacesFramesAfterTheHeader)
{
  // Three frames of 520 words: 3476 + 3120 = 6596 bytes, exactly enough for the declared count of
  // 3.
  const uint64_t size = 3476 + 3 * 2 * (12 + 508);
  SPtwGeometry geometry;
  ASSERT_TRUE(GetPtwGeometry(GeometryHeader(4, 3, 1016, 12 + 508, 12, 3), size, geometry));
  EXPECT_EQ(geometry.frameCount, 3u);
  // Frame 2 starts at 3476 + 2 x 1040 = 5556. The pixels of frame 1 come after that frame's own
  // header, at 3476 + 1040 + 1016 = 5532.
  EXPECT_EQ(geometry.FrameOffset(2), 3476u + 2 * 2 * 520);
  EXPECT_EQ(geometry.PixelOffset(1), 3476u + 2 * 520 + 1016);

  // A pixel count that is not width x height: width x height and a stride
  // that follows from it.
  ASSERT_TRUE(GetPtwGeometry(GeometryHeader(640, 512, 1016, 7, 0, 0), 3476, geometry));
  // The declared stride of 7 words gives way to 327680 + 508 = 328188. The file ends with its
  // header, so a geometry is accepted even when the file has no room for a frame.
  EXPECT_EQ(geometry.pixels, 327680u);
  EXPECT_EQ(geometry.stride, 327680u + 508);
}

TEST(PtwFormat, GeometryRefusesFramesThatCannotBePlaced)
{
  struct SCase
  {
    const char* what;
    SPtwMainHeader header;
    uint64_t fileSize;
    bool accepted;
    uint32_t frames;
  };
  const uint64_t oneFrame = 3476 + 2 * 520;
  // A header size this close to the 32-bit limit would wrap to a small offset if a frame's size
  // were added in 32 bits, and the frame would then seem to lie inside the file.
  SPtwMainHeader bigHeader = GeometryHeader(4, 3, 1016, 520, 12, 1);
  bigHeader.Put<uint32_t>(SPtwMainHeader::HeaderSize, 0xFFFFFFF0u);
  // A bad layout is refused, but a count the file can't hold is cut to the whole frames present.
  // With 1040 bytes to a frame, one byte less than two frames leaves 1, and a stride of 0xFFFFFFFF
  // words leaves 0 and is still accepted.
  const SCase cases[] = {
      {"sound", GeometryHeader(4, 3, 1016, 520, 12, 1), oneFrame, true, 1},
      {"stride overlaps the next frame", GeometryHeader(4, 3, 1016, 519, 12, 1), oneFrame, false, 0},
      {"stride 0", GeometryHeader(4, 3, 0, 0, 12, 1), oneFrame, false, 0},
      {"odd frame header size", GeometryHeader(4, 3, 1017, 520, 12, 1), oneFrame, false, 0},
      {"no pixels", GeometryHeader(0, 3, 1016, 508, 0, 1), oneFrame, false, 0},
      {"header beyond the file", bigHeader, oneFrame, false, 0},
      {"count beyond the file", GeometryHeader(4, 3, 1016, 520, 12, 0xFFFFFFFFu), oneFrame + 2 * 520 - 1, true, 1},
      {"huge stride, no frame", GeometryHeader(4, 3, 1016, 0xFFFFFFFFu, 12, 5), oneFrame, true, 0},
      {"last frame cut short", GeometryHeader(4, 3, 1016, 520, 12, 2), oneFrame + 100, true, 1},
  };
  for (const SCase& c : cases) {
    SPtwGeometry geometry;
    EXPECT_EQ(GetPtwGeometry(c.header, c.fileSize, geometry), c.accepted) << c.what;
    // The frame count of a refused row is a filler and is not compared.
    if (c.accepted) {
      EXPECT_EQ(geometry.frameCount, c.frames) << c.what;
    }
  }
}

TEST(PtwFormat, FrameTimeFromTheTimeCodeOrTheHeaderDate)
{
  SPtwMainHeader header;
  header.Put<uint16_t>(SPtwMainHeader::Year, 2020);
  header.Put<uint8_t>(SPtwMainHeader::Month, 12);
  header.Put<uint8_t>(SPtwMainHeader::Day, 31);
  SPtwFrameHeader frame;
  frame.Put<uint8_t>(SPtwFrameHeader::Hour, 23);
  frame.Put<uint8_t>(SPtwFrameHeader::Minute, 59);
  frame.Put<uint8_t>(SPtwFrameHeader::Second, 59);
  // 99 hundredths and 9 single milliseconds make 990 + 9 = 999 ms; the microseconds are a separate
  // remainder below one millisecond.
  frame.Put<uint8_t>(SPtwFrameHeader::Centisecond, 99);
  frame.Put<uint8_t>(SPtwFrameHeader::MillisecondUnit, 9);
  frame.Put<uint16_t>(SPtwFrameHeader::Microsecond, 999);
  const auto calendar = [](const CDateTime& t) {
    return std::vector<int>{t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
  };
  CDateTime time = GetPtwFrameTime(header, frame);
  // The date comes from the main header and the clock from the frame. The last microsecond of the
  // year must not round up into 2021.
  EXPECT_EQ(calendar(time), (std::vector<int>{2020, 12, 31, 23, 59, 59}));
  EXPECT_EQ(time.GetMillisecond(), 999);
  EXPECT_EQ(time.GetMicrosecond(), 999);
  EXPECT_EQ(time.GetTimeZone(), CDateTime::Unknown);

  // With flag 1 set the time code wins, although the header date and the frame's own clock are
  // still filled in. Day 32 of year 21 becomes 1 February 2021, and 1500 us splits into 1 ms and
  // 500 us.
  frame.Put<uint8_t>(SPtwFrameHeader::TimeCodeFlags, 1);
  frame.Put<uint16_t>(SPtwFrameHeader::TimeCodeDay, 32);
  frame.Put<uint8_t>(SPtwFrameHeader::TimeCodeHour, 8);
  frame.Put<uint8_t>(SPtwFrameHeader::TimeCodeMinute, 9);
  frame.Put<uint8_t>(SPtwFrameHeader::TimeCodeSecond, 10);
  frame.Put<uint32_t>(SPtwFrameHeader::TimeCodeMicroseconds, 1500);
  frame.Put<uint8_t>(SPtwFrameHeader::TimeCodeYear, 21);
  time = GetPtwFrameTime(header, frame);
  EXPECT_EQ(calendar(time), (std::vector<int>{2021, 2, 1, 8, 9, 10}));
  EXPECT_EQ(time.GetMillisecond(), 1);
  EXPECT_EQ(time.GetMicrosecond(), 500);
  EXPECT_EQ(time.GetType(), CDateTime::System);

  // 5 is the earlier flag 1 plus 4. The stored year 21 is now ignored for a fixed base year, while
  // day and hour still come from the time code.
  frame.Put<uint8_t>(SPtwFrameHeader::TimeCodeFlags, 5);
  time = GetPtwFrameTime(header, frame);
  EXPECT_EQ(time.GetType(), CDateTime::IrigNoYear);
  EXPECT_EQ(time.GetYear(), CDateTime::IrigBaseYear);
  EXPECT_EQ(time.GetDayOfYear(), 32);
  EXPECT_EQ(time.GetHour(), 8);
}

TEST(PtwFormat, CalibrationOrdersOfHeaderAndRecord)
{
  SPtwCalibration block;
  block.quadratic = 1.5f;
  block.blockSize = 52;
  block.type = 3;
  block.a = 7.0f;
  SPtwMainHeader header;
  block.WriteHeaderOrder(header, SPtwMainHeader::Calibration);
  // In the header the quadratic coefficient comes first, 4 bytes before the block size; in the
  // record it follows the last value instead. The distance from block size to a is 44 bytes in
  // both orders (3028 to 3072, 280 to 324).
  EXPECT_EQ(header.Get<float>(3024), 1.5f);
  EXPECT_EQ(header.Get<uint32_t>(3028), 52u);
  EXPECT_EQ(header.Get<float>(3072), 7.0f);

  // The record of preset 0, assembled from the header, keeps the values and
  // puts the quadratic coefficient last.
  header.Put<float>(SPtwMainHeader::IntegrationTime, 0.002f);
  header.PutTextField(SPtwMainHeader::FilterName, 20, "Filter");
  const SPtwPresetRecord record = SPtwPresetRecord::FromMainHeader(header);
  EXPECT_EQ(record.Get<uint32_t>(280), 52u);
  EXPECT_EQ(record.Get<float>(324), 7.0f);
  EXPECT_EQ(record.Get<float>(328), 1.5f);
  EXPECT_EQ(record.Get<float>(SPtwPresetRecord::IntegrationTime), 0.002f);
  EXPECT_EQ(record.GetTextField(SPtwPresetRecord::FilterName, 20), "Filter");
  const SPtwCalibration read = record.GetCalibration();
  EXPECT_EQ(read.quadratic, 1.5f);
  EXPECT_EQ(read.type, 3);
  EXPECT_TRUE(read.IsPresent());

  // Type 3 counted as present above and 4 does not. The type then goes back to a known one, so
  // that the block size of 0 is the sole reason for the second refusal.
  block.type = 4;
  EXPECT_FALSE(block.IsPresent());
  block.type = 2;
  block.blockSize = 0;
  EXPECT_FALSE(block.IsPresent());
}

TEST(PtwFormat, TextFieldsKeepRoomForTheTerminator)
{
  SPtwMainHeader header;
  header.PutTextField(SPtwMainHeader::SerialNumber, 11, "0123456789ABCDEF");
  EXPECT_EQ(header.GetTextField(SPtwMainHeader::SerialNumber, 11), "0123456789");
  // Looks at the raw last byte of the field, because the text read back would be the same if a
  // reader simply stopped at the field's end.
  EXPECT_EQ(header.bytes[SPtwMainHeader::SerialNumber + 10], 0);
}

TEST(PtwFormat, NamesOfMembersAndSideFiles)
{
  // Member numbers are matched without regard to case, and 5 is no member number. The number
  // passed to GetPtwMemberPath counts from 1, as in the name.
  EXPECT_TRUE(IsPtwSetMemberPath(L"/d/rec_3.ptw"));
  EXPECT_TRUE(IsPtwSetMemberPath(L"/d/REC_1.PTW"));
  EXPECT_FALSE(IsPtwSetMemberPath(L"/d/rec_5.ptw"));
  EXPECT_FALSE(IsPtwSetMemberPath(L"/d/rec.ptw"));
  EXPECT_EQ(GetPtwMemberPath(L"/d/rec_3.ptw", 1), L"/d/rec_1.ptw");
  EXPECT_EQ(GetPtwMemberPath(L"/d/rec_3.ptw", 4), L"/d/rec_4.ptw");

  // The member suffix is dropped first, so the members of a set share one side file, which is also
  // that of a plain "rec.ptw".
  EXPECT_EQ(GetPtwIncPath(L"/d/rec_3.ptw"), L"/d/rec.inc");
  EXPECT_EQ(GetPtwIncPath(L"/d/rec.ptw"), L"/d/rec.inc");
  EXPECT_EQ(GetPtwSettingsPath(L"/d/rec_3.ptw"), L"/d/rec.obxset");
  EXPECT_EQ(GetPtwSettingsPath(L"/d/rec.ptw"), L"/d/rec.obxset");

  // The suffix is removed in either case, but just where it stands directly before the ".ptw"
  // extension: one in a directory name, or in a name without the extension, stays.
  EXPECT_EQ(GetPtwWriterPath(L"/d/a-PS2.ptw"), L"/d/a.ptw");
  EXPECT_EQ(GetPtwWriterPath(L"/d/rec-ps1.ptw"), L"/d/rec.ptw");
  EXPECT_EQ(GetPtwWriterPath(L"/d/rec.ptw"), L"/d/rec.ptw");
  EXPECT_EQ(GetPtwWriterPath(L"/x-PS1.d/rec.ptw"), L"/x-PS1.d/rec.ptw");
  EXPECT_EQ(GetPtwWriterPath(L"/d/a-PS2"), L"/d/a-PS2");
}

} // namespace
