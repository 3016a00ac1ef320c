/*
 * Interprets the headers of a PTW recording and derives the names of the files belonging to it.
 * GetPtwGeometry turns the main header and file size into checked frame positions, and
 * GetPtwFrameTime picks between a frame's time code and its clock fields. Calibrations pass
 * through SPtwCalibration, which hides that main header and preset records store the values in
 * different orders. The path functions work on text alone and touch no file.
 */
#include "core/file/ptw/PTWFormat.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <optional>

namespace qor::file {

namespace {

constexpr std::array<std::string_view, 3> kSignatures = {"PTR", "PTW", "KOR"};

// "_1.ptw": what a set member's name ends in.
constexpr std::size_t kMemberSuffixLength = 6;
// "1.ptw": what GetPtwMemberPath replaces.
constexpr std::size_t kMemberNumberLength = 5;
// "-PS1": what GetPtwWriterPath removes.
constexpr std::size_t kPresetSuffixLength = 4;

} // namespace

// Reads five bytes, so the caller must supply that many. "PTW" with two zero bytes passes, while
// "PTW10" fails because the rest is not zero.
bool SPtwMainHeader::IsSignature(const uint8_t* signatureBytes)
{
  const std::string_view stored(reinterpret_cast<const char*>(signatureBytes), SignatureSize);
  return std::any_of(kSignatures.begin(), kSignatures.end(), [&](std::string_view signature) {
    return stored.substr(0, signature.size()) == signature &&
           stored.find_first_not_of('\0', signature.size()) == std::string_view::npos;
  });
}

uint32_t SPtwMainHeader::GetVersion() const
{
  // Stops at the first non-digit, so "12.3" gives 12. Five digits give at most 99999, far from
  // overflowing.
  uint32_t version = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    const uint8_t unit = bytes[VersionText + i];
    if (unit < '0' || unit > '9')
      break;
    version = version * 10 + (unit - '0');
  }
  return version;
}

SPtwCalibration SPtwMainHeader::GetCalibration() const
{
  SPtwCalibration calibration;
  calibration.ReadHeaderOrder(*this, Calibration);
  return calibration;
}

SPtwCalibration SPtwPresetRecord::GetCalibration() const
{
  SPtwCalibration calibration;
  calibration.ReadRecordOrder(*this, Calibration);
  return calibration;
}

SPtwPresetRecord SPtwPresetRecord::FromMainHeader(const SPtwMainHeader& header)
{
  // The record is laid out like those of the other presets, so preset 0 can be handled the same
  // way. The calibration is reordered: the quadratic coefficient moves from the front of its block
  // to offset 280 + 48 = 328.
  SPtwPresetRecord record;
  record.CopyFrom(FilterName, header, SPtwMainHeader::FilterName, SPtwMainHeader::TextWidth);
  record.CopyFrom(Text2, header, SPtwMainHeader::PresetText2, SPtwMainHeader::TextWidth);
  record.Put(IntegrationTime, header.Get<float>(SPtwMainHeader::IntegrationTime));
  header.GetCalibration().WriteRecordOrder(record, Calibration);
  return record;
}

uint8_t SPtwFrameHeader::GetPreset() const
{
  const uint8_t stored = Get<uint8_t>(PresetPlusOne);
  // A stored 3 means preset 2. The result is not checked against the number of presets, so callers
  // must do that before using it as an index.
  return stored == 0 ? 0 : static_cast<uint8_t>(stored - 1);
}

bool GetPtwGeometry(const SPtwMainHeader& header, uint64_t fileSize, SPtwGeometry& geometry)
{
  // Built in a local copy, so geometry stays untouched when the header is refused.
  SPtwGeometry result;
  result.headerSize = header.Get<uint32_t>(SPtwMainHeader::HeaderSize);
  result.frameHeaderSize = header.Get<uint32_t>(SPtwMainHeader::FrameHeaderSize);
  result.stride = header.Get<uint32_t>(SPtwMainHeader::FrameStride);
  result.width = header.Get<uint16_t>(SPtwMainHeader::Width);
  result.height = header.Get<uint16_t>(SPtwMainHeader::Height);
  result.pixels = static_cast<uint64_t>(result.width) * result.height;
  if (result.pixels == 0 || result.headerSize > fileSize)
    return false;
  // For 320 x 256 pixels and F = 1016 the stride becomes 81920 + 508 = 82428 words. An odd F loses
  // its half word here and is then refused by the overlap test.
  if (header.Get<uint32_t>(SPtwMainHeader::PixelCount) != result.pixels)
    result.stride = result.pixels + result.frameHeaderSize / 2;
  // A frame (header and counts) must end before the next one begins, so
  // that no two frames share bytes.
  if (2 * result.stride < result.frameHeaderSize + 2 * result.pixels)
    return false;
  // The overlap test has ensured a stride above zero, so this cannot divide by zero. With that
  // stride of 164856 bytes, H = 3476 and a file of 500000 bytes, 3 frames fit, and a stored count
  // of 10 is cut to 3.
  const uint64_t whole = (fileSize - result.headerSize) / (2 * result.stride);
  result.frameCount =
      static_cast<uint32_t>(std::min<uint64_t>(whole, header.Get<uint32_t>(SPtwMainHeader::FrameCount)));
  geometry = result;
  return true;
}

CDateTime GetPtwFrameTime(const SPtwMainHeader& header, const SPtwFrameHeader& frame)
{
  const uint8_t flags = frame.Get<uint8_t>(SPtwFrameHeader::TimeCodeFlags);
  if ((flags & SPtwFrameHeader::TimeCodeValid) != 0) {
    const uint32_t microseconds = frame.Get<uint32_t>(SPtwFrameHeader::TimeCodeMicroseconds);
    // Stays empty when the flag says the time code has no year; otherwise a stored 23 gives 2023.
    std::optional<int16_t> year;
    if ((flags & SPtwFrameHeader::TimeCodeWithoutYear) == 0)
      year = static_cast<int16_t>(2000 + frame.Get<uint8_t>(SPtwFrameHeader::TimeCodeYear));
    // The microseconds cover the whole second and are split in two: 123456 becomes 123 ms and 456
    // µs.
    const STimeOfDay time(frame.Get<uint8_t>(SPtwFrameHeader::TimeCodeHour),
                          frame.Get<uint8_t>(SPtwFrameHeader::TimeCodeMinute),
                          frame.Get<uint8_t>(SPtwFrameHeader::TimeCodeSecond),
                          static_cast<uint16_t>(microseconds / 1000), static_cast<uint16_t>(microseconds % 1000));
    return CDateTime(SOrdinalDate(year, frame.Get<uint16_t>(SPtwFrameHeader::TimeCodeDay)), time, CDateTime::Unknown);
  }
  const SDate date(static_cast<int16_t>(header.Get<uint16_t>(SPtwMainHeader::Year)),
                   header.Get<uint8_t>(SPtwMainHeader::Month), header.Get<uint8_t>(SPtwMainHeader::Day));
  // The clock stores milliseconds in two parts: 45 hundredths and a unit of 6 give 456.
  const auto millisecond = static_cast<uint16_t>(10 * frame.Get<uint8_t>(SPtwFrameHeader::Centisecond) +
                                                 frame.Get<uint8_t>(SPtwFrameHeader::MillisecondUnit));
  const STimeOfDay time(frame.Get<uint8_t>(SPtwFrameHeader::Hour), frame.Get<uint8_t>(SPtwFrameHeader::Minute),
                        frame.Get<uint8_t>(SPtwFrameHeader::Second), millisecond,
                        frame.Get<uint16_t>(SPtwFrameHeader::Microsecond));
  return CDateTime(date, time, CDateTime::Unknown);
}

bool IsPtwSetMemberPath(const std::wstring& path)
{
  return MatchWildcardListW(kPtwSetPattern, path);
}

std::wstring GetPtwMemberPath(const std::wstring& memberPath, int index)
{
  // Cuts five characters without looking at them, so the path must be that of a set member. The
  // underscore stays: "rec_2.ptw" with index 3 keeps "rec_" and gives "rec_3.ptw".
  const std::size_t keep = memberPath.size() >= kMemberNumberLength ? memberPath.size() - kMemberNumberLength : 0;
  return memberPath.substr(0, keep) + fmt::format(L"{}.ptw", index);
}

std::wstring GetPtwIncPath(const std::wstring& path)
{
  // A match guarantees at least the six characters of "_2.ptw", so the subtraction cannot wrap.
  // Here the underscore goes too, which gives all members the same side file.
  if (IsPtwSetMemberPath(path))
    return path.substr(0, path.size() - kMemberSuffixLength) + L".inc";
  return ChangeFileExtension(path, L".inc");
}

std::wstring GetPtwSettingsPath(const std::wstring& path)
{
  // Going through the ".inc" name removes the member number first, so rec_2.ptw and rec_3.ptw
  // share rec.obxset.
  return ChangeFileExtension(GetPtwIncPath(path), L".obxset");
}

std::wstring GetPtwWriterPath(const std::wstring& path)
{
  // Only the file's own name counts: a folder named like a preset file is
  // left alone.
  const std::wstring extension = GetFileExtension(path);
  const std::wstring stem = RemoveFileExtension(path);
  const std::wstring name = GetFileName(stem);
  // The length test must precede the subtraction below, which would wrap for a name under four
  // characters.
  if (extension.empty() || name.size() < kPresetSuffixLength)
    return path;
  const std::wstring_view suffix = std::wstring_view(name).substr(name.size() - kPresetSuffixLength);
  // Ignores case and leaves the fourth character open, so "rec-ps2.ptw" also becomes "rec.ptw".
  if (!EqualsNoCase(suffix.substr(0, 3), L"-PS"))
    return path;
  // The stem ends with the name just tested, so cutting it removes the same four characters and
  // keeps the folder.
  return stem.substr(0, stem.size() - kPresetSuffixLength) + extension;
}

} // namespace qor::file
