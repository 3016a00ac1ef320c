#pragma once

// The alignment file of the manufacturing mode: one JSON object holding the
// point pairs, target distances and transforms of each distance slot, the
// optics of both cameras and the windows in effect, written as indented
// JSON (keys in alphabetical order) and read back into the wizard.
//
// Pixel pitches are written per binned pixel (the pitch times the binning
// in effect); the reader hands them back as written and the wizard stores
// them so, without dividing by the binning it applies at that moment.
//
// The reader treats the file as hostile: only a regular file below
// kAlignmentFileMaxBytes is read; a value of the wrong type, out of its
// range or not finite reads as absent.

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

namespace qor::ir {

inline constexpr qint64 kAlignmentFileMaxBytes = 1 << 20;
// Coordinates beyond this many pixels are no point of any sensor.
inline constexpr double kAlignmentFileMaxCoordinate = 1e6;

struct SAlignmentFileEntry
{
  double distance = 1.0;
  QList<QPointF> irPoints;
  QList<QPointF> visPoints;
  std::array<double, 9> transform{};
};

struct SAlignmentFileData
{
  int numPoints = 3;
  int numDistances = 1;
  double irFocalLength = 50.0;
  double irPixelPitch = 5.0; // per binned pixel
  double visFocalLength = 50.0;
  double visPixelPitch = 5.0;
  QRect irWindow;
  QRect visWindow;
  QList<SAlignmentFileEntry> entries; // numDistances of them
};

// The file's bytes; each list holds at most numPoints points.
QByteArray AlignmentFileBytes(const SAlignmentFileData& data);
// Written through a temporary file beside the target, renamed over it only
// when every byte was written; false when it could not be.
bool WriteAlignmentFile(const QString& path, const SAlignmentFileData& data);

struct SAlignmentFileEntryRead
{
  std::optional<double> distance;
  // Absent when the entry has no usable list: then the slot's list is
  // emptied.
  QList<QPointF> irPoints;
  QList<QPointF> visPoints;
};

// What a file holds that the wizard takes; every field is absent when the
// file lacks it or holds something unusable.
struct SAlignmentFileRead
{
  std::optional<int> numPoints;    // 3 or 4
  std::optional<int> numDistances; // 1 or 2
  std::optional<double> irFocalLength;
  std::optional<double> irPixelPitch; // per binned pixel, as written
  std::optional<double> visFocalLength;
  std::optional<double> visPixelPitch;
  QList<SAlignmentFileEntryRead> entries; // at most 2
};

// The content of a file's bytes; bytes that are not a JSON object read as
// an empty object. Point lists are cut to `maxPoints` (the number of points
// in force once the file's own is taken).
SAlignmentFileRead ParseAlignmentFile(const QByteArray& bytes, int currentNumPoints);

// Reads the file at `path`: none when it is not a regular file, is larger
// than the cap or cannot be opened.
std::optional<SAlignmentFileRead> ReadAlignmentFile(const QString& path, int currentNumPoints);

} // namespace qor::ir
