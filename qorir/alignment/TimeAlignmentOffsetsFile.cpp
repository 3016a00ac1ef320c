/*
 * Builds the offsets file's bytes in memory, settles its path and hands both to an atomic replace.
 * The two text builders join fields that are already encoded, so text from outside must pass
 * through CsvField first, while numbers go in directly. An unusable name travels as an empty path,
 * which the write step turns into false.
 */
#include "qorir/alignment/TimeAlignmentOffsetsFile.h"

#include "core/io/FileSystem.h"
#include "qorir/alignment/TimeAlignmentFrameInfoModel.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <fmt/format.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace qor::ir {

namespace {

// Numbers skip CsvField, so a negative offset gets no apostrophe: -3 is written as -3.
QByteArray Number(int64_t value)
{
  return QByteArray::number(qlonglong(value));
}

QByteArray Number(quint64 value)
{
  return QByteArray::number(qulonglong(value));
}

// Joins the fields as they are, without quoting: {"Item", "Offset"} gives Item,Offset and the line
// end.
QByteArray Line(std::initializer_list<QByteArray> fields)
{
  QByteArray line;
  bool first = true;
  for (const QByteArray& field : fields) {
    if (!first)
      line += ',';
    line += field;
    first = false;
  }
  return line + "\r\n";
}

// The hex escape stops at "s" because that is no hex digit; a following letter from a to f would
// be read into it.
const QByteArray kMicro = QByteArrayLiteral("\xC2\xB5s");

} // namespace

QByteArray CsvField(const QString& text)
{
  QByteArray bytes = text.toUtf8();
  // Runs before the quoting so that the apostrophe lands inside the quotes: =A,B becomes "'=A,B".
  if (!bytes.isEmpty() && (bytes[0] == '=' || bytes[0] == '+' || bytes[0] == '-' || bytes[0] == '@'))
    bytes.prepend('\'');
  if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n')) {
    // Inner quotes are doubled before the outer pair is added, which must stay single: a"b becomes
    // "a""b".
    bytes.replace("\"", "\"\"");
    bytes = '"' + bytes + '"';
  }
  return bytes;
}

QByteArray CsvNumber(double value)
{
  // This format ignores the locale, so the decimal sign is a point and cannot split the field.
  return QByteArray::fromStdString(fmt::format("{}", value));
}

// Units stand in the row labels here, which leaves the value cells plain numbers.
QByteArray OffsetsConfigText(const SOffsetsFileValues& v, bool withJitter)
{
  QByteArray text;
  if (withJitter) {
    text += Line({"Item", "Offset", "Jitter"});
    text += Line({"Transport Layer Time (" + kMicro + ")", CsvNumber(v.tlTimeOffset), CsvNumber(v.tlTimeOffsetJitter)});
    text += Line({"Transport Layer Frame (frames)", Number(v.tlFrameOffset), Number(v.tlFrameOffsetJitter)});
    text += Line({"PC Time (" + kMicro + ")", CsvNumber(v.pcTimeOffset), CsvNumber(v.pcTimeOffsetJitter)});
  } else {
    text += Line({"Item", "Offset"});
    text += Line({"Transport Layer Time (" + kMicro + ")", CsvNumber(v.tlTimeOffset)});
    text += Line({"Transport Layer Frame (frames)", Number(v.tlFrameOffset)});
    text += Line({"PC Time (" + kMicro + ")", CsvNumber(v.pcTimeOffset)});
  }
  return text;
}

QByteArray OffsetsAdjustText(const SOffsetsFileValues& v, const QString& irName, const QString& visName,
                             const TimeAlignmentFrameInfoModel& ir, const TimeAlignmentFrameInfoModel& vis)
{
  const QByteArray na = "Not Applicable";
  QByteArray text;
  text += Line({"Item", CsvField(irName), CsvField(visName), "Offset"});
  text += Line({"Transport Layer Time", CsvField(ir.tlTimestampString()), CsvField(vis.tlTimestampString()),
                CsvNumber(v.tlTimeOffset) + ' ' + kMicro});
  text += Line({"Transport Layer Frame", Number(ir.tlFrameCounter()), Number(vis.tlFrameCounter()),
                Number(v.tlFrameOffset) + " frames"});
  // The camera rows have no offset; the filler keeps them at four columns like the header row.
  text += Line({"Camera Time", CsvField(ir.cameraTimeString()), CsvField(vis.cameraTimeString()), na});
  text += Line({"Camera Frame", Number(ir.cameraFrameCounter()), Number(vis.cameraFrameCounter()), na});
  text += Line({"Time", CsvField(ir.timeString()), CsvField(vis.timeString()), na});
  text += Line({"PC Time", CsvField(ir.pcTimestampString()), CsvField(vis.pcTimestampString()),
                CsvNumber(v.pcTimeOffset) + ' ' + kMicro});
  return text;
}

QString OffsetsFilePath(const QString& filename, const QString& baseFolder)
{
  if (filename.isEmpty())
    return {};
  QString path = ui::LocalPathOfUrlOrPath(filename);
  if (path.isEmpty())
    return {};
  if (QFileInfo(path).isRelative())
    path = QDir(baseFolder).filePath(path);
  // Another extension is kept, not replaced: run.txt becomes run.txt.csv.
  if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
    path += QStringLiteral(".csv");
  // Folds dot segments left by the join: ../out within /data/run ends as /data/out.csv.
  return QDir::cleanPath(path);
}

bool WriteOffsetsFile(const QString& path, const QByteArray& bytes)
{
  if (path.isEmpty())
    return false;
  return ReplaceFileAtomically(toWideString(path), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

} // namespace qor::ir
