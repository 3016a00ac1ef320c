#pragma once

// The offsets file of the time alignment: comma-separated text with CR LF
// line ends, written for people and other tools and never read back. Two
// forms: the offsets alone (with their jitter in manufacturing mode), and
// the stamps and counters of the two frames on show beside the offsets.
//
// All text is UTF-8 ("µs" included). Texts that come from recordings
// (display names, time texts) are quoted where a comma, quote or line break
// would break the columns, and a leading "=", "+", "-" or "@" is defused
// with an apostrophe so that a spreadsheet does not run it as a formula.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace qor::ir {

class TimeAlignmentFrameInfoModel;

struct SOffsetsFileValues
{
  double tlTimeOffset = 0.0;
  double tlTimeOffsetJitter = 0.0;
  int64_t tlFrameOffset = 0;
  int64_t tlFrameOffsetJitter = 0;
  double pcTimeOffset = 0.0;
  double pcTimeOffsetJitter = 0.0;
};

// A text field as the file holds it (see above).
QByteArray CsvField(const QString& text);
// The shortest text that reads back as the same double ("0", "12.5", "1e+16").
QByteArray CsvNumber(double value);

QByteArray OffsetsConfigText(const SOffsetsFileValues& values, bool withJitter);
QByteArray OffsetsAdjustText(const SOffsetsFileValues& values, const QString& irName, const QString& visName,
                             const TimeAlignmentFrameInfoModel& ir, const TimeAlignmentFrameInfoModel& vis);

// The path a file name names: a URL's local file, else the text itself; a
// relative path is taken within `baseFolder`; ".csv" appended unless the
// name ends in it (any case). Empty for an empty name.
QString OffsetsFilePath(const QString& filename, const QString& baseFolder);

// Writes the bytes through a temporary file in the same folder that then
// replaces the file, so that a failure leaves any earlier file as it was.
// False when any step fails.
bool WriteOffsetsFile(const QString& path, const QByteArray& bytes);

} // namespace qor::ir
