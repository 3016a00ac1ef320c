/*
 * Converts alignment data to indented JSON bytes and back, and moves those bytes to and from disk.
 * Writing builds the complete text in memory before the target is touched. Reading checks the
 * file's kind and size first, then parses it and judges each value separately, so one unusable
 * field leaves the rest of the result intact. No state is kept between calls; the caller's current
 * point count matters only when the file brings no usable count.
 */
#include "qorir/alignment/AlignmentFile.h"

#include "core/io/FileSystem.h"
#include "qorui/text/WideString.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

// Writes no more points than the list holds, even when numPoints is larger: four points with
// numPoints 3 give the first three, and a negative numPoints gives an empty array.
QJsonArray PointsArray(const QList<QPointF>& points, int numPoints)
{
  QJsonArray array;
  const qsizetype count = std::min<qsizetype>(points.size(), std::max(0, numPoints));
  for (qsizetype i = 0; i < count; ++i)
    array.append(QJsonObject{{QStringLiteral("x"), points[i].x()}, {QStringLiteral("y"), points[i].y()}});
  return array;
}

// The right and bottom edges are exclusive, unlike QRect::right() and QRect::bottom(), which lie
// one less. A window at x 10 with width 20 is written as left 10 and right 30.
QJsonObject WindowObject(const QRect& window)
{
  return QJsonObject{{QStringLiteral("left"), window.x()},
                     {QStringLiteral("top"), window.y()},
                     {QStringLiteral("right"), window.x() + window.width()},
                     {QStringLiteral("bottom"), window.y() + window.height()}};
}

// A missing key reads as an undefined value, which fails the isDouble test just as a string does.
// Zero is refused along with negative numbers.
std::optional<double> PositiveNumber(const QJsonObject& object, const QString& key)
{
  const QJsonValue value = object.value(key);
  if (!value.isDouble())
    return std::nullopt;
  const double v = value.toDouble();
  if (!std::isfinite(v) || v <= 0.0)
    return std::nullopt;
  return v;
}

std::optional<int> IntegerIn(const QJsonObject& object, const QString& key, int low, int high)
{
  const QJsonValue value = object.value(key);
  if (!value.isDouble())
    return std::nullopt;
  const double v = value.toDouble();
  // The range is tested on the double, before the cast, because converting a double that does not
  // fit an int is undefined. With the range 3 to 4, 3.0 passes as 3 while 3.5 and 1e20 are
  // refused.
  if (v != std::floor(v) || v < low || v > high)
    return std::nullopt;
  return int(v);
}

// A coordinate: 0 when missing or not a number; none when it is out of
// range, which spoils the list.
std::optional<double> Coordinate(const QJsonObject& point, const QString& key)
{
  const QJsonValue value = point.value(key);
  if (!value.isDouble())
    return 0.0;
  const double v = value.toDouble();
  if (!std::isfinite(v) || std::abs(v) > kAlignmentFileMaxCoordinate)
    return std::nullopt;
  return v;
}

// The first `maxPoints` points of the entry's array; an empty list when the
// array is missing or one of those points is out of range.
QList<QPointF> ReadPoints(const QJsonObject& entry, const QString& key, int maxPoints)
{
  const QJsonArray array = entry.value(key).toArray();
  QList<QPointF> points;
  const qsizetype count = std::min<qsizetype>(array.size(), maxPoints);
  for (qsizetype i = 0; i < count; ++i) {
    // An element that is not an object becomes an empty object and so reads as the point (0, 0);
    // it does not spoil the list.
    const QJsonObject point = array.at(i).toObject();
    const std::optional<double> x = Coordinate(point, QStringLiteral("x"));
    const std::optional<double> y = Coordinate(point, QStringLiteral("y"));
    if (!x || !y)
      return {};
    points.append(QPointF(*x, *y));
  }
  return points;
}

} // namespace

QByteArray AlignmentFileBytes(const SAlignmentFileData& data)
{
  QJsonArray entries;
  for (const SAlignmentFileEntry& entry : data.entries) {
    QJsonArray matrix;
    for (double v : entry.transform)
      matrix.append(v);
    entries.append(QJsonObject{{QStringLiteral("distance"), entry.distance},
                               {QStringLiteral("irPoints"), PointsArray(entry.irPoints, data.numPoints)},
                               {QStringLiteral("visiblePoints"), PointsArray(entry.visPoints, data.numPoints)},
                               {QStringLiteral("transformMatrix"), matrix}});
  }
  const QJsonObject root{{QStringLiteral("entries"), entries},
                         {QStringLiteral("irFocalLength"), data.irFocalLength},
                         {QStringLiteral("irPixelPitch"), data.irPixelPitch},
                         {QStringLiteral("irWindow"), WindowObject(data.irWindow)},
                         {QStringLiteral("numDistances"), data.numDistances},
                         {QStringLiteral("numPoints"), data.numPoints},
                         {QStringLiteral("visibleFocalLength"), data.visFocalLength},
                         {QStringLiteral("visiblePixelPitch"), data.visPixelPitch},
                         {QStringLiteral("visibleWindow"), WindowObject(data.visWindow)}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool WriteAlignmentFile(const QString& path, const SAlignmentFileData& data)
{
  if (path.isEmpty())
    return false;
  // The local array must outlive the call below, which gets only a view of its bytes.
  const QByteArray bytes = AlignmentFileBytes(data);
  return ReplaceFileAtomically(toWideString(path), std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

SAlignmentFileRead ParseAlignmentFile(const QByteArray& bytes, int currentNumPoints)
{
  SAlignmentFileRead read;
  const QJsonObject root = QJsonDocument::fromJson(bytes).object();
  read.numPoints = IntegerIn(root, QStringLiteral("numPoints"), 3, 4);
  read.numDistances = IntegerIn(root, QStringLiteral("numDistances"), 1, 2);
  read.irFocalLength = PositiveNumber(root, QStringLiteral("irFocalLength"));
  read.irPixelPitch = PositiveNumber(root, QStringLiteral("irPixelPitch"));
  read.visFocalLength = PositiveNumber(root, QStringLiteral("visibleFocalLength"));
  read.visPixelPitch = PositiveNumber(root, QStringLiteral("visiblePixelPitch"));
  // The file's own count wins over the caller's. A file saying 3 cuts the lists to three even if 4
  // is current; a file saying 5 has no usable count, so the current one applies, held between 0
  // and 4.
  const int maxPoints = std::clamp(read.numPoints.value_or(currentNumPoints), 0, 4);
  const QJsonArray entries = root.value(QStringLiteral("entries")).toArray();
  // The number of entries does not depend on numDistances: a file with numDistances 1 and two
  // entries returns both. An unusable entry is still appended, with no distance and empty lists,
  // so that later entries keep their position.
  for (qsizetype i = 0; i < std::min<qsizetype>(entries.size(), 2); ++i) {
    const QJsonObject entry = entries.at(i).toObject();
    SAlignmentFileEntryRead e;
    e.distance = PositiveNumber(entry, QStringLiteral("distance"));
    e.irPoints = ReadPoints(entry, QStringLiteral("irPoints"), maxPoints);
    e.visPoints = ReadPoints(entry, QStringLiteral("visiblePoints"), maxPoints);
    read.entries.append(e);
  }
  return read;
}

std::optional<SAlignmentFileRead> ReadAlignmentFile(const QString& path, int currentNumPoints)
{
  if (path.isEmpty())
    return std::nullopt;
  // A named pipe or a device would block the interface thread; a huge file
  // is no alignment.
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kAlignmentFileMaxBytes)
    return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return std::nullopt;
  // The file may have grown since its size was checked, so the cap is applied again to what was
  // read. Asking for one byte more than the cap tells a longer file from one that just fits.
  const QByteArray bytes = file.read(kAlignmentFileMaxBytes + 1);
  if (bytes.size() > kAlignmentFileMaxBytes)
    return std::nullopt;
  return ParseAlignmentFile(bytes, currentNumPoints);
}

} // namespace qor::ir
