// The alignment file: the bytes the export writes, an export read back
// into a fresh model, the reader's answers to hostile files, and the write
// that leaves a good file alone when it cannot finish.

#include "qorir/alignment/AlignmentFile.h"
#include "qorir/alignment/AlignmentModel.h"

#include "core/tests/io/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

using namespace qor::ir;

namespace {

// The model's import and export take file URL texts and refuse a bare path, so temporary paths go
// through here first.
QString Url(const QString& path)
{
  return QUrl::fromLocalFile(path).toString();
}

// Comparing the returned count with the size also catches a short write, not only an error (-1).
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened or holds no JSON object gives an empty object. The caller then goes
// on, and its own key and size checks fail as well.
QJsonObject ReadObject(const QString& path)
{
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QJsonDocument::fromJson(file.readAll()).object();
}

// Each test gets its own fixture object and so its own temporary folder, which is removed with its
// contents afterwards. Tests may therefore reuse file names.
class AlignmentFile : public ::testing::Test
{
protected:
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir;
};

TEST_F(AlignmentFile, ExportWritesEveryKey)
{
  SAlignmentFileData data;
  data.numPoints = 4;
  data.numDistances = 1;
  data.irPixelPitch = 34;
  // Position and size, not edges: the file must hold right = 10 + 100 = 110 and bottom = 20 + 50 =
  // 70, one more than QRect::right() and QRect::bottom() return.
  data.irWindow = QRect(10, 20, 100, 50);
  data.visWindow = QRect(0, 0, 1280, 1024);
  SAlignmentFileEntry entry;
  entry.distance = 3.5;
  // Five infrared points against numPoints 4 make the writer cut the list, while the single
  // visible point shows that a shorter list is written as it is and not padded.
  entry.irPoints = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
  entry.visPoints = {{1.5, 2.5}};
  entry.transform = {1, 0, 2, 0, 1, 3, 0, 0, 0};
  data.entries = {entry};
  ASSERT_TRUE(WriteAlignmentFile(path("a.json"), data));

  const QJsonObject root = ReadObject(path("a.json"));
  // QJsonObject returns its keys sorted, so this list must stay in alphabetical order. Fields left
  // at their defaults above, such as the focal lengths, must still be written.
  EXPECT_EQ(root.keys(), QStringList({"entries", "irFocalLength", "irPixelPitch", "irWindow", "numDistances",
                                      "numPoints", "visibleFocalLength", "visiblePixelPitch", "visibleWindow"}));
  EXPECT_EQ(root["irWindow"].toObject(),
            QJsonObject({{"left", 10}, {"top", 20}, {"right", 110}, {"bottom", 70}}));
  EXPECT_EQ(root["irPixelPitch"].toDouble(), 34);
  const QJsonArray entries = root["entries"].toArray();
  ASSERT_EQ(entries.size(), 1);
  const QJsonObject e = entries[0].toObject();
  EXPECT_EQ(e.keys(), QStringList({"distance", "irPoints", "transformMatrix", "visiblePoints"}));
  EXPECT_EQ(e["irPoints"].toArray().size(), 4) << "at most numPoints points";
  EXPECT_EQ(e["visiblePoints"].toArray().size(), 1);
  EXPECT_EQ(e["transformMatrix"].toArray().size(), 9);
  // The fourth point survives, so the cut drops points from the end.
  EXPECT_EQ(e["irPoints"].toArray()[3].toObject(), QJsonObject({{"x", 7}, {"y", 8}}));
}

// Distance, infrared points and visible points belong to the selected distance slot, so the source
// is filled for slot 0, switched with setDistanceNumber(1) and filled again. The values differ
// between the slots, so that mixed-up slots would show.
TEST_F(AlignmentFile, ModelRoundTripKeepsTheAlignment)
{
  AlignmentModel source;
  source.setNumPoints(4);
  source.setNumDistances(2);
  source.setIrPixelPitch(17);
  source.setIrFocalLength(25);
  source.setVisPixelPitch(3.45);
  source.setVisFocalLength(12);
  source.setTargetDistance(2.5);
  source.setIrPoints({{10, 20}, {30, 40}, {50, 60}, {70, 80}});
  // The 81.25 makes sure that fractions of a pixel survive the file.
  source.setVisiblePoints({{11, 21}, {31, 41}, {51, 61}, {71, 81.25}});
  source.setDistanceNumber(1);
  source.setTargetDistance(7);
  source.setIrPoints({{1, 2}, {3, 4}, {5, 6}, {7, 8}});
  source.setVisiblePoints({{2, 3}, {4, 5}, {6, 7}, {8, 9}});
  ASSERT_TRUE(source.exportAlignment(Url(path("round.json"))));

  AlignmentModel target;
  QStringList order;
  // Records the signals in the order they arrive. The init-capture copies the name into the
  // lambda, because the loop's own binding is gone by the time a signal fires.
  for (auto [signal, name] : {std::pair{&AlignmentModel::numPointsChanged, "numPoints"},
                              {&AlignmentModel::targetDistanceChanged, "targetDistance"},
                              {&AlignmentModel::irPointsChanged, "irPoints"},
                              {&AlignmentModel::visiblePointsChanged, "visiblePoints"}})
    QObject::connect(&target, signal, &target, [&order, name = name] { order << name; });
  QSignalSpy distances(&target, &AlignmentModel::numDistancesChanged);
  ASSERT_TRUE(target.importAlignment(Url(path("round.json"))));
  // Comparing the whole list checks the order and also that each of the four signals fires exactly
  // once, although two slots are filled.
  EXPECT_EQ(order, QStringList({"numPoints", "targetDistance", "irPoints", "visiblePoints"}));
  EXPECT_EQ(distances.count(), 1);
  EXPECT_EQ(target.numPoints(), 4);
  EXPECT_EQ(target.numDistances(), 2);
  EXPECT_EQ(target.irPixelPitch(), 17);
  EXPECT_EQ(target.irFocalLength(), 25);
  EXPECT_EQ(target.visPixelPitch(), 3.45);
  EXPECT_EQ(target.visFocalLength(), 12);
  // The slot accessors read both slots without selecting one, so the check of the selected slot
  // below still sees the state the import left.
  for (int slot = 0; slot < 2; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(target.slotIrPoints(slot), source.slotIrPoints(slot));
    EXPECT_EQ(target.slotVisiblePoints(slot), source.slotVisiblePoints(slot));
  }
  // The import leaves slot 0 selected, hence 2.5 first; the 7 of slot 1 appears only after
  // switching.
  EXPECT_EQ(target.targetDistance(), 2.5);
  target.setDistanceNumber(1);
  EXPECT_EQ(target.targetDistance(), 7);
  // Import computes nothing and leaves the step and method alone.
  EXPECT_FALSE(target.hasAlignment());
  EXPECT_EQ(target.method(), AlignmentModel::ALIGN_POINTS);

  // One distance writes one entry, whatever slot 1 holds.
  source.setNumDistances(1);
  ASSERT_TRUE(source.exportAlignment(Url(path("one.json"))));
  EXPECT_EQ(ReadObject(path("one.json"))["entries"].toArray().size(), 1);
}

TEST_F(AlignmentFile, BinnedPitchIsStoredAsRead)
{
  // A file of a camera at binning 2 holds the pitch of a binned pixel;
  // every model takes that pitch as it is, whatever its own binning.
  SAlignmentFileData data;
  // 34 is 17 at binning 2, the figures used again for the binned camera below.
  data.irPixelPitch = 34;
  data.visPixelPitch = 7;
  ASSERT_TRUE(WriteAlignmentFile(path("binned.json"), data));
  AlignmentModel unbinned;
  ASSERT_TRUE(unbinned.importAlignment(Url(path("binned.json"))));
  EXPECT_EQ(unbinned.irPixelPitch(), 34);

  class Binned : public IWindowedSource
  {
  public:
    bool canWindow() const override { return true; }
    bool binningAvailable() const override { return true; }
    int binningMax() const override { return 4; }
    SWindowLimits limits() const override { return {QSize(320, 256), QSize(4, 4), QPoint(1, 1)}; }
    SApplied current() const override { return {QRect(0, 0, 320, 256), 2, QSize(320, 256)}; }
    QFuture<std::optional<SApplied>> apply(const QRect&, int) override { return {}; }
  } camera;
  AlignmentModel binned;
  // Attaches the camera to the infrared side only; the visible side keeps binning 1.
  binned.setWindowedSource(true, &camera);
  // A pitch set by hand is that of an unbinned pixel: 17 at binning 2 must reach the file as 34.
  binned.setIrPixelPitch(17);
  ASSERT_TRUE(binned.exportAlignment(Url(path("again.json"))));
  EXPECT_EQ(ReadObject(path("again.json"))["irPixelPitch"].toDouble(), 34);
  // Overwrites both pitches, so that the values checked after the import can only come from the
  // file. The visible pitch had not been set when again.json was written, so the file holds the
  // starting value 5 for it.
  binned.setIrPixelPitch(5);
  binned.setVisPixelPitch(1);
  ASSERT_TRUE(binned.importAlignment(Url(path("again.json"))));
  // Had the import applied the binning again, this would read 68.
  EXPECT_EQ(binned.irPixelPitch(), 34);
  EXPECT_EQ(binned.visPixelPitch(), 5) << "the visible side has binning 1";
  ASSERT_TRUE(binned.importAlignment(Url(path("binned.json"))));
  EXPECT_EQ(binned.irPixelPitch(), 34);
  EXPECT_EQ(binned.visPixelPitch(), 7);
  // The model was given a bare pointer to a local object, so it is detached while both still
  // exist.
  binned.setWindowedSource(true, nullptr);
}

// An import succeeds once the file can be read, whatever it holds. A field of the wrong type or
// out of range is skipped on its own, and the model keeps its value for it.
TEST_F(AlignmentFile, HostileFiles)
{
  // The fifth infrared point exceeds numPoints, and the visible point lacks its y.
  const QByteArray good = R"({"numPoints": 4, "numDistances": 1, "irPixelPitch": 12,
      "entries": [{"distance": 4, "irPoints": [{"x": 1, "y": 2}, {"x": 3, "y": 4}, {"x": 5, "y": 6},
                   {"x": 7, "y": 8}, {"x": 9, "y": 10}], "visiblePoints": [{"x": 1}]}]})";
  struct SCase
  {
    const char* name;
    QByteArray bytes;
    int numPoints;       // after the import (the model starts at 3)
    double irPixelPitch; // likewise (5)
    double distance;     // likewise (1)
    // Expected only where the file has an array of entries; otherwise the point set before the
    // import stays.
    qsizetype irPoints;
  };
  // A refused numPoints leaves 3 in force, and that limit then cuts the entry: five points under
  // "numPoints": 7 become 3. Points without coordinates still count, but one beyond the coordinate
  // limit is dropped. With more entries than distances, the first entry (distance 2) fills slot 0
  // and numDistances stays 1.
  const SCase cases[] = {
      {"a good file, five points cut to four", good, 4, 12, 4, 4},
      {"not JSON", "this is no alignment", 3, 5, 1, 0},
      {"an array at the top", "[1, 2, 3]", 3, 5, 1, 0},
      {"wrong types", R"({"numPoints": "4", "irPixelPitch": "12", "entries": {"distance": 4}})", 3, 5, 1, 0},
      {"numPoints -1", R"({"numPoints": -1, "entries": [{"irPoints": [{"x": 1, "y": 1}]}]})", 3, 5, 1, 1},
      {"numPoints 7", R"({"numPoints": 7, "entries": [{"irPoints": [{"x": 1}, {}, {}, {}, {}]}]})", 3, 5, 1, 3},
      {"numPoints 3.5", R"({"numPoints": 3.5})", 3, 5, 1, 0},
      {"pitch and distance 0", R"({"irPixelPitch": 0, "entries": [{"distance": 0}]})", 3, 5, 1, 0},
      {"negative pitch", R"({"irPixelPitch": -3})", 3, 5, 1, 0},
      {"a point far off any sensor", R"({"entries": [{"irPoints": [{"x": 1e300, "y": 0}]}]})", 3, 5, 1, 0},
      {"more entries than distances", R"({"entries": [{"distance": 2}, {"distance": 3}, {"distance": 4}]})", 3, 5,
       2, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBytes(path("hostile.json"), c.bytes));
    AlignmentModel model;
    // One point set beforehand tells an untouched slot (still 1 point) from a slot replaced by an
    // entry without usable points (0).
    model.setIrPoints({{100, 100}});
    EXPECT_TRUE(model.importAlignment(Url(path("hostile.json")))) << "a file that opens is read";
    EXPECT_EQ(model.numPoints(), c.numPoints);
    EXPECT_EQ(model.numDistances(), 1);
    EXPECT_EQ(model.irPixelPitch(), c.irPixelPitch);
    EXPECT_EQ(model.targetDistance(), c.distance);
    // In the "wrong types" case entries is an object, which the import ignores like a missing key.
    // The search matches the exact text with one space, so new cases must be spelled the same way.
    const bool hasEntry = c.bytes.contains("entries") && !c.bytes.contains("\"entries\": {");
    EXPECT_EQ(model.irPoints().size(), hasEntry ? c.irPoints : 1);
    for (const QPointF& p : model.irPoints())
      EXPECT_LE(std::abs(p.x()), kAlignmentFileMaxCoordinate);
  }
}

TEST_F(AlignmentFile, FilesThatAreNotReadLeaveTheModelAlone)
{
  // Valid JSON that would set numPoints to 4, so a reader that ignored the cap would be noticed.
  // The padding alone fills the cap, and the text around it goes over.
  QByteArray huge = "{\"numPoints\": 4, \"pad\": \"";
  huge.append(QByteArray(kAlignmentFileMaxBytes, 'x'));
  huge.append("\"}");
  ASSERT_TRUE(WriteBytes(path("huge.json"), huge));
  const QByteArray fifo = path("pipe.json").toLocal8Bit();
  // Nothing ever opens the writing end, so a plain open for reading would hang this test instead
  // of failing it. Mode 0600 lets the owner read it, so permissions are not why it is refused.
  ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.json"));

  const struct
  {
    const char* name;
    QString url;
  } cases[] = {
      {"larger than the cap", Url(path("huge.json"))},
      {"a named pipe (would block the interface)", Url(path("pipe.json"))},
      {"a folder", Url(path("folder.json"))},
      {"missing", Url(path("missing.json"))},
      {"not a file URL", QStringLiteral("/plain/path.json")},
      {"empty", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AlignmentModel model;
    // Together with the value check, this shows that numPoints was not even changed and set back.
    QSignalSpy points(&model, &AlignmentModel::numPointsChanged);
    EXPECT_FALSE(model.importAlignment(c.url));
    EXPECT_EQ(model.numPoints(), 3);
    EXPECT_EQ(points.count(), 0);
  }
}

TEST_F(AlignmentFile, AFailedExportLeavesTheOldFile)
{
  AlignmentModel model;
  ASSERT_TRUE(WriteBytes(path("kept.json"), "old"));
  // Hidden files are listed too, as a temporary file may have a name starting with a dot.
  const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
  // A disk that takes only the first bytes of the export, for any user.
  bool written = true;
  {
    // The limit object lives for this block only. The result is carried out in `written`, which
    // starts as true so that it must be overwritten, and the checks run after the block.
    const qor::test::CFileSizeLimit full(16);
    // Without a working limit the export could succeed, and the test would prove nothing.
    ASSERT_TRUE(full.Holds());
    written = model.exportAlignment(Url(path("kept.json")));
  }
  EXPECT_FALSE(written);
  QFile kept(path("kept.json"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before) << "a temporary file was left";
  // A missing folder is an error and is not created.
  EXPECT_FALSE(model.exportAlignment(Url(path("no/such/folder/a.json"))));
  EXPECT_FALSE(model.exportAlignment(QStringLiteral("/not/a/url.json")));
}

} // namespace
