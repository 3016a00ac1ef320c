// The file player's edit texts: arbitrary text read as absolute and relative
// times against references taken from the input, and the texts of what was
// read, read back.
//
// Input: one flag byte, eight bytes of reference time, then the texts (the
// first line an absolute text, the rest a relative one).
//
// Besides "no crash, no undefined behaviour", each input checks that
//  - every time read back from its own absolute text is the same time, of
//    the same kind;
//  - a relative edit lands on the first time plus the offset its duration
//    text gives back;
//  - the time object takes the same texts through its properties, posting
//    at most one request per edit and only times that read as such.

#include "FuzzCheck.h"
#include "qorir/player/FilePlayerTimes.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using qor::CDateTime;
using qor::CTimeSpan;
using qor::fuzz::Check;
using qor::ir::FilePlayerTimes;

struct SCountingRequests : qor::ir::IPlayerTimeRequests
{
  int posted = 0;
  void PostJumpToTime(const CDateTime&) override { ++posted; }
  void PostSetBoundsByTime(const CDateTime& start, const CDateTime& end) override
  {
    Check(!(end < start));
    ++posted;
  }
};

CDateTime MakeReference(qor::fuzz::CByteReader& in, bool dated)
{
  const uint16_t year = 1601 + in.Take<uint16_t>() % 3000;
  const uint16_t day = in.Take<uint16_t>();
  const qor::STimeOfDay time(in.Take<uint8_t>() % 24, in.Take<uint8_t>() % 60, in.Take<uint8_t>() % 60,
                             in.Take<uint8_t>() % 1000, 0);
  if (dated)
    return CDateTime(qor::SOrdinalDate(int16_t(year), uint16_t(1 + day % qor::GetDaysInYear(year))), time,
                     CDateTime::Utc);
  return CDateTime(qor::SOrdinalDate(std::nullopt, uint16_t(day % 367)), time, CDateTime::Utc);
}

bool SameTime(const CDateTime& a, const CDateTime& b)
{
  return a == b && a.GetType() == b.GetType();
}

// A time read from an absolute text reads back from its own text.
void CheckAbsoluteRoundTrip(const CDateTime& time)
{
  const bool dated = time.GetType() == CDateTime::System;
  const QString text = FilePlayerTimes::AbsoluteText(time, true, dated);
  // The time itself as reference: a dated one lends no year, since its
  // text shows one; an IRIG one lends none anyway.
  const auto again = FilePlayerTimes::ReadAbsoluteEditText(text, time, dated);
  Check(again.has_value() && SameTime(*again, time));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::fuzz::CByteReader in(data, size);
  const uint8_t flags = in.Take<uint8_t>();
  const CDateTime first = MakeReference(in, flags & 1);
  const bool rollover = flags & 2;

  const std::string_view rest(reinterpret_cast<const char*>(in.Data()), in.Size());
  const size_t newline = rest.find('\n');
  const std::string_view absoluteBytes = rest.substr(0, newline);
  const std::string_view relativeBytes =
      newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
  const QString absoluteText = QString::fromUtf8(absoluteBytes.data(), qsizetype(absoluteBytes.size()));
  const QString relativeText = QString::fromUtf8(relativeBytes.data(), qsizetype(relativeBytes.size()));

  if (const auto absolute = FilePlayerTimes::ReadAbsoluteEditText(absoluteText, first, rollover))
    CheckAbsoluteRoundTrip(*absolute);

  if (const auto relative = FilePlayerTimes::ReadRelativeEditText(relativeText, first)) {
    Check(relative->GetType() == first.GetType() && !(*relative < first));
    const CTimeSpan offset = *relative - first;
    const QString text = FilePlayerTimes::DurationText(offset, true, true);
    const auto again = FilePlayerTimes::ReadRelativeEditText(text, first);
    Check(again.has_value() && SameTime(*again, *relative));
    // An IRIG time moved past day 366 has no absolute text to type.
    if (relative->GetType() == CDateTime::System || relative->GetDayOfYear() <= 366)
      CheckAbsoluteRoundTrip(*relative);
  }

  // The same texts through the object, over a recording from the reference
  // on; the last time may lie before the first.
  SCountingRequests requests;
  FilePlayerTimes times(&requests);
  const CDateTime last = first + CTimeSpan(int64_t(in.Take<int32_t>()) * 1000000);
  times.initFileTimeInfoWorker(first, last, last - first, flags >> 4,
                               (flags & 4) ? std::optional<int32_t>(-90) : std::nullopt);
  times.initPlayBoundsTimeWorker(first, last);
  times.setShowMicrosecondsInTimes(flags & 8);
  times.setFrameAbsTimeEditString(absoluteText);
  times.setBoundEndRelTimeEditString(relativeText);
  times.setBoundsStartAndEndAbsTimeEditStrings(absoluteText, absoluteText);
  Check(requests.posted <= 3);
  for (const QString& text :
       {times.frameAbsTimeDisplayString(), times.boundEndRelTimeDisplayString(), times.fileDurationReadableString(),
        times.timeZoneOffsetString(), times.timeZoneTypeExplanationString(), times.timeProblemDescription()})
    Check(!text.isNull());
  return 0;
}
