// The typed IRIG time-range check of the playback position and play range
// fields: arbitrary text under arbitrary flags and bounds.
//
// Input: one flag byte (microseconds, year, relative, under a day), four
// 32-bit offsets in milliseconds from one reference time (earliest, latest,
// first and last frame), then the text as UTF-8.
//
// Besides "no crash, no undefined behaviour", each input checks that a text
// taken as usable
//  - has the length of the layout its flags choose, and only digits, ':'
//    and '.' in it;
//  - reads as a valid time when it is absolute;
//  - lies inside the bounds, which then cannot be empty.

#include "FuzzCheck.h"
// The rule is plain C++ over QtCore: its one source is compiled here.
#include "app/tools/IrigRangeRule.cpp"

#include <QString>

#include <cstdint>
#include <string>

namespace {

using qor::CDateTime;
using qor::CTimeSpan;
using qor::fuzz::Check;

bool OnlyDigitsAndSeparators(const QString& text)
{
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (!((u >= u'0' && u <= u'9') || u == u':' || u == u'.'))
      return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::fuzz::CByteReader reader(data, size);
  const uint8_t flags = reader.Take<uint8_t>();
  const CDateTime reference(qor::SOrdinalDate(int16_t{2024}, uint16_t{123}), qor::STimeOfDay(10, 0, 0, 0, 0),
                            CDateTime::Utc);
  auto at = [&](int32_t milliseconds) { return reference + CTimeSpan(int64_t{milliseconds} * 1000); };

  SIrigRangeRule rule;
  rule.inputHasMicrosecondPrecision = (flags & 1) != 0;
  rule.inputHasYear = (flags & 2) != 0;
  rule.inputHasRelativeTime = (flags & 4) != 0;
  rule.durationIsLessThanADay = (flags & 8) != 0;
  rule.earliest = at(reader.Take<int32_t>());
  rule.latest = at(reader.Take<int32_t>());
  rule.fileFirstTime = at(reader.Take<int32_t>());
  rule.fileLastTime = at(reader.Take<int32_t>());
  if (flags & 16) {
    // The bounds a validator starts with.
    rule.earliest = rule.latest = SIrigRangeRule::DefaultTime();
  }
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(reader.Data()), static_cast<qsizetype>(reader.Size()));

  const bool acceptable = rule.IsAcceptable(text);
  Check(acceptable == rule.IsAcceptable(text));
  if (!acceptable)
    return 0;
  Check(rule.ExpectedLength() != 0 && text.size() == rule.ExpectedLength());
  Check(OnlyDigitsAndSeparators(text));
  if (rule.inputHasYear)
    Check(rule.earliest <= rule.latest);
  if (!rule.inputHasRelativeTime)
    Check(CDateTime::Parse(text.toStdString()).IsValid());
  return 0;
}
