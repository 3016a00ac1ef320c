// The stand-in recorder and its two models: the path rules that keep a
// browser inside the recorder, listings, order, filter and selection,
// deletion, and the batch's entries, names, ranges and extraction runs.

#include "app/camera/BatchExtractModel.h"
#include "app/camera/NorxFileBrowserModel.h"
#include "app/camera/NorxRecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

namespace {

// The frame rate and first frame time are the same for each file: at 10 frames a second from
// 23:59:50, a file of 100 frames ends exactly at midnight, which the time range tests rely on.
SNorxRecorderNode File(const QString& name, qint64 bytes, const QString& modified, int frames, bool fails = false)
{
  SNorxRecorderNode node;
  node.name = name;
  node.bytes = bytes;
  node.modified = QDateTime::fromString(modified, Qt::ISODate);
  node.frames = frames;
  node.frameRate = 10.0;
  node.firstFrameTime = QTime(23, 59, 50);
  node.failsExtraction = fails;
  return node;
}

// Only the name, the folder mark and the children are set; the tests expect no size text for a
// folder.
SNorxRecorderNode Folder(const QString& name, std::vector<SNorxRecorderNode> children = {})
{
  SNorxRecorderNode node;
  node.name = name;
  node.folder = true;
  node.children = std::move(children);
  return node;
}

// "/" holds the folders "day" (Beta.seq, alpha.seq, gamma.txt, the folder
// "inner") and a folder whose device name holds a separator, and top.seq.
class NorxRecorderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The recorder is one shared instance, so whatever an earlier test seeded would otherwise
    // still be there.
    NorxRecorder::Instance().Clear();
    // With an interval of 0 the tests advance a run themselves through Step(); the timer test sets
    // its own interval.
    NorxRecorder::Instance().SetStepInterval(0);
    // Sizes, dates and names are chosen so that each gives a different order: by size alpha,
    // gamma, Beta; by date gamma, Beta, alpha; by name alpha, Beta, gamma.
    std::vector<SNorxRecorderNode> day{File("Beta.seq", 3000, "2024-03-01T12:00:00", 20),
                                       File("alpha.seq", 1000, "2024-03-01T14:00:00", 100),
                                       File("gamma.txt", 2000, "2024-03-01T11:00:00", 0), Folder("inner")};
    // "day" is seeded ahead of "a/b" so that a sorted listing differs from the seeded order. The
    // last argument makes the extraction of top.seq fail.
    NorxRecorder::Instance().Seed(QStringLiteral("NORX"),
                                  {Folder("day", std::move(day)), Folder("a/b"),
                                   File("top.seq", 10, "2024-01-01T00:00:00", 5, true)});
  }
  void TearDown() override { NorxRecorder::Instance().Clear(); }

  // Names in the order the model lists them, so one comparison checks both content and order.
  static QStringList Names(NorxFileBrowserModel& model)
  {
    QStringList names;
    for (int i = 0; i < model.nodeList()->size(); ++i)
      names.append(Node(model, i)->name());
    return names;
  }
  // Looks the node up anew at each call. That matters after a sort, a refresh or a deletion, when
  // an index may stand for another node.
  static NorxFileBrowserNode* Node(NorxFileBrowserModel& model, int i)
  {
    return qobject_cast<NorxFileBrowserNode*>(model.nodeList()->at(i));
  }
};

} // namespace

TEST(NorxRecorderPathTest, PathsThatCouldLeaveTheRootAreRefused)
{
  struct SCase
  {
    const char* path;
    bool accepted;
    int parts;
  };
  // A refused path must also leave the list of parts empty, so a caller that ignores the result
  // has no half-parsed path to follow. Empty parts are refused like dots, which covers the double
  // slash and the trailing one.
  const SCase cases[] = {{"/", true, 0},          {"/a", true, 1},          {"/a/b", true, 2},
                         {"", false, 0},          {"a", false, 0},          {"/a/../b", false, 0},
                         {"/..", false, 0},       {"/a/./b", false, 0},     {"/a//b", false, 0},
                         {"/a/", false, 0},       {"/a\\..\\b", false, 0},  {"//server/x", false, 0}};
  for (const SCase& c : cases) {
    // A fresh list for each case, so parts left by the case before cannot hide a mistake.
    QStringList parts;
    EXPECT_EQ(NorxRecorder::SplitPath(QLatin1String(c.path), &parts), c.accepted) << c.path;
    EXPECT_EQ(parts.size(), c.parts) << c.path;
  }
  // Built from pieces because a plain C string would end at the null character and the rest of the
  // path would never be tested.
  QStringList parts;
  EXPECT_FALSE(NorxRecorder::SplitPath(QStringLiteral("/a") + QChar(0) + QStringLiteral("b"), &parts));
  // The root already ends in a slash, so joining must not produce "//x", which SplitPath() would
  // refuse.
  EXPECT_EQ(NorxRecorder::JoinPath(QStringLiteral("/"), QStringLiteral("x")), QStringLiteral("/x"));
  EXPECT_EQ(NorxRecorder::JoinPath(QStringLiteral("/d"), QStringLiteral("x")), QStringLiteral("/d/x"));
}

TEST(NorxRecorderPathTest, UrlsRoundTripOddNames)
{
  // In a URL, "#" starts a fragment, "?" starts a query and "%" starts an escape, so each would
  // cut or change the path if it were not encoded.
  for (const QString& path : {QStringLiteral("/d/a b#1?.seq"), QStringLiteral("/d/100%.seq"), QStringLiteral("/x")}) {
    const QUrl url = NorxRecorder::UrlOfPath(path);
    EXPECT_EQ(url.scheme(), QStringLiteral("norx"));
    // Goes through the encoded text and back, as a URL does when it is handed on as a string.
    EXPECT_EQ(NorxRecorder::PathOfUrl(QUrl(url.toString(QUrl::FullyEncoded))), path);
  }
  // Another scheme, or a host in front of the path, gives an empty path, which does not name a
  // recorder file.
  EXPECT_TRUE(NorxRecorder::PathOfUrl(QUrl(QStringLiteral("file:///d/a.seq"))).isEmpty());
  EXPECT_TRUE(NorxRecorder::PathOfUrl(QUrl(QStringLiteral("norx://host/d/a.seq"))).isEmpty());
}

TEST(NorxRecorderPathTest, SizeAndDateTexts)
{
  EXPECT_EQ(NorxSizeText(0), QStringLiteral("0 B"));
  // A negative size is shown as zero rather than with a minus sign.
  EXPECT_EQ(NorxSizeText(-5), QStringLiteral("0 B"));
  EXPECT_EQ(NorxSizeText(1023), QStringLiteral("1023 B"));
  // 1536 / 1024 = 1.5; below 1024 the bytes are shown whole, without a decimal.
  EXPECT_EQ(NorxSizeText(1536), QStringLiteral("1.5 KB"));
  EXPECT_EQ(NorxSizeText(20LL * 1024 * 1024), QStringLiteral("20.0 MB"));
  // The largest value is just under 2^63 bytes, and 2^63 / 2^50 = 8192. PB is the last unit, so
  // the number grows past 1024 there instead of moving on.
  EXPECT_EQ(NorxSizeText(std::numeric_limits<qint64>::max()), QStringLiteral("8192.0 PB"));
  EXPECT_EQ(NorxDateText(QDateTime::fromString(QStringLiteral("2024-03-01T12:00:05"), Qt::ISODate)),
            QStringLiteral("2024-03-01 12:00:05"));
  EXPECT_TRUE(NorxDateText(QDateTime()).isEmpty());
}

TEST(NorxRecorderPlayerTest, WithoutFoldersEverythingIsEmptyAndAddRefused)
{
  // This test does not use the fixture, so it empties the shared recorder itself.
  NorxRecorder::Instance().Clear();
  NorxFileBrowserModel browser;
  EXPECT_EQ(browser.navList()->size(), 0);
  EXPECT_EQ(browser.nodeList()->size(), 0);
  EXPECT_FALSE(browser.atLeastOneFileInNodeList());
  // With nothing seeded the folder does not exist, and the browser stays at the root.
  browser.setPath(QStringLiteral("/day"));
  EXPECT_EQ(browser.path(), QStringLiteral("/"));
  BatchExtractModel batch;
  EXPECT_FALSE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));
  EXPECT_EQ(batch.entries()->size(), 0);
  // A batch without entries has nothing to run, so no run begins.
  batch.start();
  EXPECT_FALSE(batch.extracting());
}

TEST_F(NorxRecorderTest, TheRootListsFoldersFirstUnderOneBreadcrumb)
{
  NorxFileBrowserModel browser;
  // Folders come before files, and each group is sorted by name, although "day" was seeded first.
  EXPECT_EQ(Names(browser), (QStringList{"a/b", "day", "top.seq"}));
  ASSERT_EQ(browser.navList()->size(), 1);
  auto* crumb = qobject_cast<NorxFileBrowserNavItem*>(browser.navList()->at(0));
  EXPECT_EQ(crumb->name(), QStringLiteral("NORX"));
  EXPECT_EQ(crumb->path(), QStringLiteral("/"));
  // The breadcrumb offers only the folders below it; top.seq is left out.
  EXPECT_EQ(crumb->subItems(), (QStringList{"a/b", "day"}));
  EXPECT_TRUE(browser.atLeastOneFileInNodeList());
  // Three slashes, because the host part is empty; a URL with a host would be refused on the way
  // back.
  EXPECT_EQ(Node(browser, 2)->url(), QUrl(QStringLiteral("norx:///top.seq")));
  EXPECT_TRUE(Node(browser, 2)->sizeString() == QStringLiteral("10 B"));
  EXPECT_TRUE(Node(browser, 1)->sizeString().isEmpty());
}

TEST_F(NorxRecorderTest, NavigationStaysInsideTheRecorder)
{
  NorxFileBrowserModel browser;
  QSignalSpy path(&browser, &NorxFileBrowserModel::pathChanged);
  browser.setPath(QStringLiteral("/day"));
  EXPECT_EQ(path.count(), 1);
  EXPECT_EQ(browser.navList()->size(), 2);
  EXPECT_EQ(qobject_cast<NorxFileBrowserNavItem*>(browser.navList()->at(1))->subItems(), QStringList{"inner"});
  // The device's name with a separator is listed but leads nowhere; "..",
  // a file, a missing folder and a backslash change nothing.
  for (const char* refused : {"/a/b", "/day/..", "/day/alpha.seq", "/nothing", "/day\\inner", "day"}) {
    browser.setPath(QLatin1String(refused));
    EXPECT_EQ(browser.path(), QStringLiteral("/day")) << refused;
  }
  // Still the one signal from the first setPath(): a refused path announces nothing.
  EXPECT_EQ(path.count(), 1);
  // The recorder keeps a log of calls, where a refusal can be seen although the browser shows no
  // change.
  EXPECT_TRUE(NorxRecorder::Instance().Calls().contains(QStringLiteral("path refused /day/..")));
}

TEST_F(NorxRecorderTest, SixOrdersFoldersFirst)
{
  NorxFileBrowserModel browser;
  browser.setPath(QStringLiteral("/day"));
  struct SCase
  {
    int mode;
    QStringList names;
  };
  // "inner" stays first in both directions, since folders are not mixed in with the files. Names
  // compare without regard to case: alpha comes before Beta, though a capital B has the lower
  // character code. The ascending name order comes last so that the check after the loop has a
  // known mode.
  const SCase cases[] = {
      {NorxFileBrowserModel::SORT_BY_NAME_DESCENDING, {"inner", "gamma.txt", "Beta.seq", "alpha.seq"}},
      {NorxFileBrowserModel::SORT_BY_SIZE_ASCENDING, {"inner", "alpha.seq", "gamma.txt", "Beta.seq"}},
      {NorxFileBrowserModel::SORT_BY_SIZE_DESCENDING, {"inner", "Beta.seq", "gamma.txt", "alpha.seq"}},
      {NorxFileBrowserModel::SORT_BY_DATE_ASCENDING, {"inner", "gamma.txt", "Beta.seq", "alpha.seq"}},
      {NorxFileBrowserModel::SORT_BY_DATE_DESCENDING, {"inner", "alpha.seq", "Beta.seq", "gamma.txt"}},
      {NorxFileBrowserModel::SORT_BY_NAME_ASCENDING, {"inner", "alpha.seq", "Beta.seq", "gamma.txt"}}};
  for (const SCase& c : cases) {
    browser.setSortMode(c.mode);
    EXPECT_EQ(Names(browser), c.names) << c.mode;
    // Each node carries its own row number, which has to be renewed after every sort.
    for (int i = 0; i < browser.nodeList()->size(); ++i)
      EXPECT_EQ(Node(browser, i)->index(), i);
  }
  // No such mode exists; the browser must still report the name order that the last case set.
  browser.setSortMode(17);
  EXPECT_EQ(browser.sortMode(), NorxFileBrowserModel::SORT_BY_NAME_ASCENDING);
}

TEST_F(NorxRecorderTest, FilterSelectionAndSelectAll)
{
  NorxFileBrowserModel browser;
  browser.setPath(QStringLiteral("/day"));
  // Capitals on purpose: the filter has to match "alpha.seq" regardless of case.
  browser.setFilterText(QStringLiteral("SEQ"));
  EXPECT_TRUE(Node(browser, 0)->hasFilenameThatFitsFilter()); // the folder
  EXPECT_TRUE(Node(browser, 1)->hasFilenameThatFitsFilter());
  EXPECT_FALSE(Node(browser, 3)->hasFilenameThatFitsFilter()); // gamma.txt

  // Attached after the filter is set, so it counts selection changes only.
  QSignalSpy count(&browser, &NorxFileBrowserModel::numFilesSelectedChanged);
  // A folder refuses selection, and as the number stays 0 there is no signal.
  Node(browser, 0)->setSelected(true);
  EXPECT_FALSE(Node(browser, 0)->selected());
  EXPECT_EQ(browser.numFilesSelected(), 0);
  Node(browser, 3)->setSelected(true); // hidden, still selectable
  EXPECT_EQ(browser.numFilesSelected(), 1);
  browser.selectAll();
  // The three files are selected and the folder is not.
  EXPECT_EQ(browser.numFilesSelected(), 3);
  EXPECT_FALSE(Node(browser, 0)->selected());
  browser.unselectAll();
  EXPECT_EQ(browser.numFilesSelected(), 0);
  // The number went from 0 to 1, to 3 and to 0, so selectAll() announces its result once and not
  // once for each file.
  EXPECT_EQ(count.count(), 3);
  // A new listing starts unselected and the filter keeps applying.
  browser.selectAll();
  // Listing again replaces the selection state but not the filter text, which is applied to the
  // new nodes.
  browser.refresh();
  EXPECT_EQ(browser.numFilesSelected(), 0);
  EXPECT_FALSE(Node(browser, 3)->hasFilenameThatFitsFilter());
}

TEST_F(NorxRecorderTest, DeleteSelectedRemovesTheFilesFromTheRecorder)
{
  NorxFileBrowserModel browser;
  browser.setPath(QStringLiteral("/day"));
  // In the default order row 1 is alpha.seq and row 3 is gamma.txt, so the deletion leaves a gap
  // on both sides of Beta.seq.
  Node(browser, 1)->setSelected(true);
  Node(browser, 3)->setSelected(true);
  browser.deleteSelected();
  EXPECT_EQ(Names(browser), (QStringList{"inner", "Beta.seq"}));
  // Beta.seq moved up from row 2 to row 1, and its index has to follow.
  EXPECT_EQ(Node(browser, 1)->index(), 1);
  EXPECT_EQ(browser.numFilesSelected(), 0);
  // The file is gone from the recorder itself, not just from the listing.
  EXPECT_EQ(NorxRecorder::Instance().Find(QStringLiteral("/day/alpha.seq")), nullptr);
  EXPECT_TRUE(NorxRecorder::Instance().Calls().contains(QStringLiteral("deleteSelected /day/alpha.seq|/day/gamma.txt")));
  // Row 1 is now Beta.seq, the last file. Without it the folder "inner" remains, and a folder does
  // not count as a file.
  Node(browser, 1)->setSelected(true);
  browser.deleteSelected();
  EXPECT_FALSE(browser.atLeastOneFileInNodeList());
}

TEST_F(NorxRecorderTest, AnAttachedRecorderIsListedAgain)
{
  NorxFileBrowserModel browser;
  browser.setPath(QStringLiteral("/day"));
  // The browser stands in "/day" when the content changes, and the new recorder has no such
  // folder, so it must go back to the root and list again by itself.
  NorxRecorder::Instance().Seed(QStringLiteral("SSD"), {File("only.seq", 1, "2024-01-01T00:00:00", 1)});
  EXPECT_EQ(browser.path(), QStringLiteral("/"));
  EXPECT_EQ(Names(browser), QStringList{"only.seq"});
  NorxRecorder::Instance().Clear();
  EXPECT_EQ(browser.nodeList()->size(), 0);
}

TEST_F(NorxRecorderTest, AddTakesRecorderFilesOnly)
{
  BatchExtractModel batch;
  EXPECT_TRUE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));
  // In turn: a folder, a path with "..", another scheme, a file that does not exist, and the
  // folder name that contains a separator.
  for (const char* refused : {"norx:///day", "norx:///day/../top.seq", "file:///day/alpha.seq", "norx:///missing.seq",
                              "norx:///a/b"})
    EXPECT_FALSE(batch.add(QUrl(QLatin1String(refused)))) << refused;
  ASSERT_EQ(batch.entries()->size(), 1);
  auto* entry = qobject_cast<BatchExtractEntry*>(batch.entries()->at(0));
  EXPECT_EQ(entry->file(), QStringLiteral("/day/alpha.seq"));
  // The suggested output name drops the folder and the extension.
  EXPECT_EQ(entry->outFile(), QStringLiteral("alpha"));
  EXPECT_EQ(entry->totalFrames(), 100);
  // The end frame is exclusive: 100 frames are numbered 0 to 99, and the end is one past the last.
  EXPECT_EQ(entry->endFrame(), 100);
  EXPECT_EQ(entry->startTimeString(), QStringLiteral("23:59:50.000"));
  // Ten seconds at ten frames a second, past midnight.
  EXPECT_EQ(entry->endTimeString(), QStringLiteral("00:00:00.000"));
  EXPECT_TRUE(entry->validAll());
}

TEST_F(NorxRecorderTest, OutputNamesThatLeaveTheFolderMakeTheEntryInvalid)
{
  struct SCase
  {
    QString name;
    bool stays;
  };
  // Separators of either kind are refused anywhere in the name, as are the two dot names, an empty
  // name, a leading blank and a null character. A dot inside a name is fine.
  const SCase cases[] = {{"run 1", true},          {"a.b", true},       {"", false},     {" lead", false},
                         {".", false},             {"..", false},       {"../x", false}, {"a/b", false},
                         {"a\\b", false},          {"/abs", false},     {QStringLiteral("a") + QChar(0), false}};
  BatchExtractModel batch;
  ASSERT_TRUE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));
  auto* entry = qobject_cast<BatchExtractEntry*>(batch.entries()->at(0));
  for (const SCase& c : cases) {
    // The static check and the entry's own verdict must agree. The rest of the entry is valid, so
    // the name alone decides validAll() here.
    EXPECT_EQ(BatchExtractEntry::OutputNameStaysInFolder(c.name), c.stays) << c.name.toStdString();
    entry->setOutFile(c.name);
    EXPECT_EQ(entry->validAll(), c.stays) << c.name.toStdString();
  }
}

TEST_F(NorxRecorderTest, RangesOfEachKind)
{
  BatchExtractModel batch;
  ASSERT_TRUE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));
  auto* entry = qobject_cast<BatchExtractEntry*>(batch.entries()->at(0));
  // There is no range kind 7, so the entry keeps the whole file as its range.
  entry->setRangeType(7);
  EXPECT_EQ(entry->rangeType(), BatchExtractEntry::RANGE_ENTIRE_FILE);
  entry->setRangeType(BatchExtractEntry::RANGE_FRAMES);
  struct SFrames
  {
    int start, end;
    bool valid;
  };
  // The rule is 0 <= start < end <= 100. 99 to 100 is the single last frame, 10 to 10 holds no
  // frame, and 101 lies past the end of the file.
  for (const SFrames& c : {SFrames{0, 100, true}, SFrames{99, 100, true}, SFrames{10, 10, false},
                           SFrames{20, 10, false}, SFrames{-1, 10, false}, SFrames{0, 101, false}}) {
    // The setters keep a value that is out of range instead of correcting it; the checks below
    // then report it.
    entry->setStartFrame(c.start);
    entry->setEndFrame(c.end);
    EXPECT_EQ(entry->validTimeRange(), c.valid) << c.start << " " << c.end;
    EXPECT_EQ(entry->validAll(), c.valid);
  }
  entry->setRangeType(BatchExtractEntry::RANGE_IRIG);
  struct STimes
  {
    const char* start;
    const char* end;
    bool valid;
  };
  // The recording runs from 23:59:50 to 00:00:00, so times after midnight count as the next day.
  // 00:00:00 is 10 s in and just fits, 00:00:01 is 11 s in and too late, and 23:59:49 is before
  // the start. An end earlier than its start, a leading blank and the hour 24 are refused as well.
  for (const STimes& c : {STimes{"23:59:50", "00:00:00", true}, STimes{"23:59:55.5", "23:59:59.999", true},
                          STimes{"23:59:49", "23:59:55", false}, STimes{"23:59:55", "23:59:51", false},
                          STimes{" 23:59:55", "23:59:59", false}, STimes{"23:59:55", "00:00:01", false},
                          STimes{"24:00:00", "23:59:59", false}, STimes{"x", "y", false}}) {
    entry->setStartTimeString(QLatin1String(c.start));
    entry->setEndTimeString(QLatin1String(c.end));
    EXPECT_EQ(entry->validTimeRange(), c.valid) << c.start << " " << c.end;
  }
  // 3,600,000 + 120,000 + 3,000 + 400 ms. The digit after the point is a tenth of a second, so .4
  // means 400 ms and not 4.
  EXPECT_EQ(BatchExtractEntry::TimeOfDayMs(QStringLiteral("01:02:03.4")), 3723400);
}

TEST_F(NorxRecorderTest, DuplicatesMarkedAndClearedWhenTheTwinGoes)
{
  BatchExtractModel batch;
  // The same file added twice is accepted; both entries get the output name "alpha", which is the
  // clash tested below.
  for (const char* url : {"norx:///day/alpha.seq", "norx:///day/Beta.seq", "norx:///day/alpha.seq"})
    ASSERT_TRUE(batch.add(QUrl(QLatin1String(url))));
  // Takes the entry at the current position, so after a removal the same number may mean another
  // entry or none.
  auto entry = [&](int i) { return qobject_cast<BatchExtractEntry*>(batch.entries()->at(i)); };
  EXPECT_TRUE(batch.checkAndSetDuplicateOutputs());
  EXPECT_TRUE(entry(0)->hasDuplicateOutputName());
  EXPECT_FALSE(entry(1)->hasDuplicateOutputName());
  // A shared output name is enough to make an otherwise valid entry invalid.
  EXPECT_FALSE(entry(0)->validAll());
  // The mark on the twin must vanish with the removal itself, before the check is asked for again.
  EXPECT_TRUE(batch.remove(entry(2)));
  EXPECT_FALSE(entry(0)->hasDuplicateOutputName());
  EXPECT_FALSE(batch.checkAndSetDuplicateOutputs());
}

TEST_F(NorxRecorderTest, ARunStepsThroughTheEntries)
{
  QTemporaryDir out;
  // Each file then takes three calls of Step(): one to begin and two to extract.
  NorxRecorder::Instance().SetStepsPerFile(2);
  BatchExtractModel batch;
  batch.setOutputDir(QUrl::fromLocalFile(out.path()).toString());
  for (const char* url : {"norx:///day/alpha.seq", "norx:///top.seq", "norx:///day/Beta.seq"})
    ASSERT_TRUE(batch.add(QUrl(QLatin1String(url))));
  auto entry = [&](int i) { return qobject_cast<BatchExtractEntry*>(batch.entries()->at(i)); };
  // The name leads out of the output folder. start() still accepts the batch, and the entry fails
  // when its turn comes.
  entry(2)->setOutFile(QStringLiteral("../escape"));
  QSignalSpy extracting(&batch, &BatchExtractModel::extractingChanged);
  batch.start();
  EXPECT_TRUE(batch.extracting());
  // While a run is going the batch is frozen: removing one, removing all and adding are refused,
  // so the run never loses an entry it still has to visit.
  EXPECT_FALSE(batch.remove(entry(0)));
  batch.removeAll();
  EXPECT_EQ(batch.entries()->size(), 3);
  EXPECT_FALSE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));

  NorxRecorder::Instance().Step(); // alpha begins
  EXPECT_EQ(batch.currentEntry(), entry(0));
  EXPECT_EQ(batch.currentEntryFileNumber(), 1);
  EXPECT_EQ(entry(0)->status(), BatchExtractEntry::STATUS_EXTRACTING);
  NorxRecorder::Instance().Step();
  // One of the two steps is done.
  EXPECT_DOUBLE_EQ(entry(0)->progress(), 0.5);
  // Half of one file out of three: (0.5 + 0 + 0) / 3, about 0.167. The tolerance allows for
  // rounding in the division.
  EXPECT_NEAR(batch.progress(), 0.5 / 3, 1e-9);
  NorxRecorder::Instance().Step();
  EXPECT_EQ(entry(0)->status(), BatchExtractEntry::STATUS_SUCCEEDED);
  // A failed entry does not stop the run; the next Step() goes on to the entry after it.
  NorxRecorder::Instance().Step(); // top.seq begins; the device fails it halfway
  NorxRecorder::Instance().Step();
  EXPECT_EQ(entry(1)->status(), BatchExtractEntry::STATUS_FAILED);
  // A single call is enough, as the name is rejected before any extraction begins, and no entry
  // follows.
  NorxRecorder::Instance().Step(); // the escaping name fails at once and ends the run
  EXPECT_EQ(entry(2)->status(), BatchExtractEntry::STATUS_FAILED);
  EXPECT_FALSE(batch.extracting());
  EXPECT_EQ(batch.currentEntry(), nullptr);
  // Once for the start and once for the end, with nothing announced between files.
  EXPECT_EQ(extracting.count(), 2);
  // The three totals are read after this call; 1 + 2 + 0 accounts for each of the three entries.
  batch.generateResultsForDisplay();
  EXPECT_EQ(batch.itemsSucceeded(), 1);
  EXPECT_EQ(batch.itemsFailed(), 2);
  EXPECT_EQ(batch.itemsNotStarted(), 0);
  batch.resetAllStatusOnEntries();
  EXPECT_EQ(entry(0)->status(), BatchExtractEntry::STATUS_NOT_STARTED);
  EXPECT_EQ(entry(0)->progress(), 0.0);
}

TEST_F(NorxRecorderTest, CancelEndsTheRunAtItsNextStep)
{
  QTemporaryDir out;
  BatchExtractModel batch;
  batch.setOutputDir(out.path());
  // A plain path was set, yet the URL form is read back, so both ways of writing the folder end up
  // the same.
  EXPECT_EQ(batch.outputDir(), QUrl::fromLocalFile(out.path()).toString());
  ASSERT_TRUE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));
  ASSERT_TRUE(batch.add(QUrl(QStringLiteral("norx:///day/Beta.seq"))));
  batch.start();
  NorxRecorder::Instance().Step();
  batch.cancel();
  // Cancelling again before the run has stopped must do no harm.
  batch.cancel();
  // cancel() only asks for the end; the run counts as going until its next step acts on it.
  EXPECT_TRUE(batch.extracting());
  NorxRecorder::Instance().Step();
  EXPECT_FALSE(batch.extracting());
  batch.generateResultsForDisplay();
  // Alpha had already begun, but a cancelled entry goes back to not started instead of counting as
  // failed.
  EXPECT_EQ(batch.itemsNotStarted(), 2);
}

TEST_F(NorxRecorderTest, AnUnusableOutputFolderFailsEveryEntry)
{
  QTemporaryDir out;
  const QString file = out.filePath(QStringLiteral("plain"));
  // Creates an empty file, so that the output path exists but is not a folder.
  QFile(file).open(QIODevice::WriteOnly);
  // In turn: empty, relative, not existing, a file instead of a folder, and two URLs that are not
  // local.
  for (const QString& folder : {QString(), QStringLiteral("relative/out"), out.filePath(QStringLiteral("missing")),
                                file, QStringLiteral("norx:///day"), QStringLiteral("http://host/out")}) {
    BatchExtractModel batch;
    batch.setOutputDir(folder);
    ASSERT_TRUE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));
    batch.start();
    // start() does not judge the folder. The run begins and the first step fails the entry, so the
    // result shows up where other failures do.
    EXPECT_TRUE(batch.extracting()) << folder.toStdString();
    NorxRecorder::Instance().Step();
    EXPECT_FALSE(batch.extracting());
    EXPECT_EQ(qobject_cast<BatchExtractEntry*>(batch.entries()->at(0))->status(), BatchExtractEntry::STATUS_FAILED);
  }
}

TEST_F(NorxRecorderTest, TheTimerPacesARunOnItsOwn)
{
  QTemporaryDir out;
  // The only test where the recorder's timer drives the run; SetUp() puts the interval back to 0
  // for the next one.
  NorxRecorder::Instance().SetStepInterval(1);
  NorxRecorder::Instance().SetStepsPerFile(3);
  BatchExtractModel batch;
  batch.setOutputDir(out.path());
  ASSERT_TRUE(batch.add(QUrl(QStringLiteral("norx:///day/alpha.seq"))));
  batch.start();
  // qWaitFor() runs the event loop, which the timer needs to fire, and gives up after 5 seconds so
  // that a stuck run fails the test instead of hanging it.
  EXPECT_TRUE(QTest::qWaitFor([&batch] { return !batch.extracting(); }, 5000));
  EXPECT_EQ(qobject_cast<BatchExtractEntry*>(batch.entries()->at(0))->status(), BatchExtractEntry::STATUS_SUCCEEDED);
}

TEST_F(NorxRecorderTest, EntriesUsingSelectedFilesMatchByRecorderPath)
{
  NorxFileBrowserModel browser;
  browser.setPath(QStringLiteral("/day"));
  BatchExtractModel batch;
  for (const char* url : {"norx:///day/alpha.seq", "norx:///top.seq", "norx:///day/alpha.seq", "norx:///day/Beta.seq"})
    ASSERT_TRUE(batch.add(QUrl(QLatin1String(url))));
  // No file is selected yet, so no entry matches although the browser lists two of the files.
  EXPECT_TRUE(BatchExtractModel::EntriesUsingSelectedFiles(browser.nodeList(), batch.entries()).isEmpty());
  Node(browser, 1)->setSelected(true); // alpha.seq
  // One selected file matches two entries, since alpha.seq was added twice; Beta.seq is listed but
  // not selected, and top.seq is in another folder.
  EXPECT_EQ(BatchExtractModel::EntriesUsingSelectedFiles(browser.nodeList(), batch.entries()).size(), 2);
  // A null list on either side counts as empty.
  EXPECT_TRUE(BatchExtractModel::EntriesUsingSelectedFiles(nullptr, batch.entries()).isEmpty());
  EXPECT_TRUE(BatchExtractModel::EntriesUsingSelectedFiles(browser.nodeList(), nullptr).isEmpty());
}
