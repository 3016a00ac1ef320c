// The quick collection over temporary folders and the test-mode settings
// store: recent items, the user and cloud-sync folders with their watchers
// and muting; and the fixed memory budget and recorder models.

#include "qorir/root/QuickCollectionModel.h"
#include "qorir/root/NorxModel.h"
#include "qorir/root/RecordMemoryLimitModel.h"
#include "qorir/worker/InvokeEvent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace qor::ir {
namespace {

// The tests seed and read the store under these two keys directly, so the keys must equal the ones
// the collection uses; spelled differently here, a seeded value would never reach the model.
const QString kFilesKey = QStringLiteral("quickCollectionFiles");
const QString kDirectoryKey = QStringLiteral("quickCollectionDirectory");

// Runs this thread's events until the condition holds or the time is up. Posted answers and
// watcher notifications are handled on this thread, so a plain sleep would never let the condition
// come true. A condition that already holds returns at once and handles no event.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
  QDeadlineTimer deadline(milliseconds);
  while (!condition()) {
    // Looked at only after the condition has failed, so something that arrived in the last round
    // still counts even when the time has run out meanwhile.
    if (deadline.hasExpired())
      return false;
    // The 20 ms are an upper bound: the call returns as soon as no event is pending. The short
    // sleep after it keeps the loop from spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Waits for the spy's signal to have come `count` times in all.
bool WaitCount(QSignalSpy& spy, int count = 1)
{
  // Each wait ends with the next signal, so the loop goes on until the total is reached. The five
  // seconds hold for one wait, not for the whole: a count of 2 may take almost ten. Signals the
  // spy already has are counted first and need no wait.
  while (spy.count() < count)
    if (!spy.wait(5000))
      break;
  return spy.count() >= count;
}

// Lets pending watcher notifications arrive.
void Settle(int milliseconds = 300)
{
  // The condition never holds, so events run for the full time, and the false result means nothing
  // here.
  WaitFor([] { return false; }, milliseconds);
}

// Gives each test a folder of its own and a store without the two keys. A model reads the store in
// its constructor, so a test has to seed the keys before it makes the model.
class QuickCollectionTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_folder.isValid());
    ClearSettings();
    // A fixed default locale keeps the order of names from depending on the machine's language.
    // TearDown sets the C locale, which also undoes what a test set for itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override
  {
    ClearSettings();
    QLocale::setDefault(QLocale::c());
  }

  static void ClearSettings()
  {
    // Runs before and after each test, so values left by an interrupted run do not leak into the
    // next one. Only the two keys go; the rest of the store stays.
    QSettings settings;
    settings.remove(kFilesKey);
    settings.remove(kDirectoryKey);
  }

  QString Path(const QString& name) const { return m_folder.filePath(name); }
  // Creates the empty file before asking for its URL, because Url works only for a file that
  // exists.
  QString Touch(const QString& name) const
  {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return Url(name);
  }
  QString Url(const QString& name) const
  {
    // The canonical path follows links, so the result matches the listing's items even where the
    // temporary folder itself lies behind a link. For a missing file the canonical path is empty,
    // and so is the URL.
    return QUrl::fromLocalFile(QFileInfo(Path(name)).canonicalFilePath()).toString();
  }
  // Not canonical, unlike Url: the folder is expected back exactly as it was set, while the items
  // in it are compared by canonical path.
  QString FolderUrl() const { return QUrl::fromLocalFile(m_folder.path()).toString(); }

  QTemporaryDir m_folder;
};

TEST_F(QuickCollectionTest, RecentItems)
{
  QuickCollectionModel model;
  StringListModel& recent = *model.recentItems();
  ASSERT_EQ(recent.size(), 0);

  // Neither the other two schemes nor an empty string may enter the list, and the refusal must not
  // even create the key in the store.
  model.addRecentItem(QStringLiteral("norx://recorder/1"));
  model.addRecentItem(QStringLiteral("mat://x"));
  model.addRecentItem(QString());
  EXPECT_EQ(recent.size(), 0);
  EXPECT_FALSE(QSettings().contains(kFilesKey));

  // An item opened again keeps its place.
  const QString a = QStringLiteral("file:///a.obx"), b = QStringLiteral("file:///b.obx");
  // New items go to the front: a gives {a}, b gives {b, a}, and the second a changes nothing.
  model.addRecentItem(a);
  model.addRecentItem(b);
  model.addRecentItem(a);
  EXPECT_EQ(recent.stringList(), (QStringList{b, a}));
  EXPECT_EQ(QSettings().value(kFilesKey).toStringList(), (QStringList{b, a}));

  // Removing an item that is not listed writes nothing.
  QSettings().setValue(kFilesKey, QStringList{QStringLiteral("untouched")});
  // The store was just overwritten behind the model's back, so a write by the model would replace
  // the marker and show.
  model.removeRecentItem(QStringLiteral("file:///absent.obx"));
  EXPECT_EQ(QSettings().value(kFilesKey).toStringList(), QStringList{QStringLiteral("untouched")});
  // A real removal writes the model's whole list over the marker: the store follows the model,
  // which does not read it again.
  model.removeRecentItem(b);
  EXPECT_EQ(QSettings().value(kFilesKey).toStringList(), QStringList{a});
  model.removeAllRecentItems();
  EXPECT_EQ(recent.size(), 0);
  EXPECT_TRUE(QSettings().value(kFilesKey).toStringList().isEmpty());

  // The list keeps the newest items only.
  for (int i = 0; i < QuickCollectionModel::kMaxRecentItems + 5; ++i)
    model.addRecentItem(QStringLiteral("file:///r%1.obx").arg(i));
  // Items r0 to r54 are added and the five oldest, r0 to r4, fall off the end, which leaves 50.
  // The names r54 and r5 below are written for that limit and must change with it.
  EXPECT_EQ(recent.size(), QuickCollectionModel::kMaxRecentItems);
  EXPECT_EQ(recent.at(0), QStringLiteral("file:///r54.obx"));
  EXPECT_EQ(recent.at(recent.size() - 1), QStringLiteral("file:///r5.obx"));
}

TEST_F(QuickCollectionTest, StartKeepsRecentItemsWhoseFilesExist)
{
  const QString kept = Touch(QStringLiteral("kept.obx"));
  const QString ir = Touch(QStringLiteral("ir.obx"));
  const QString pair = ir + '|' + Url(QStringLiteral("vis.obx")); // the visible file is gone
  const QStringList stored{QStringLiteral("file:///no/such/file.obx"), pair, kept, QStringLiteral("relative.obx")};
  QSettings().setValue(kFilesKey, stored);

  QuickCollectionModel model;
  EXPECT_EQ(model.recentItems()->stringList(), QStringList{kept});
  // Not written back until the list changes.
  EXPECT_EQ(QSettings().value(kFilesKey).toStringList(), stored);

  // The pair is built anew because Url gives the second file's address only once that file exists.
  // With both halves present the pair passes the filter as one item, unsplit.
  Touch(QStringLiteral("vis.obx"));
  const QString fullPair = ir + '|' + Url(QStringLiteral("vis.obx"));
  EXPECT_EQ(QuickCollectionModel::filterExistingRecentItems({fullPair}), QStringList{fullPair});
}

// A hand-edited store: an item listed twice is shown once and takes one
// place of the list; a relative file URL names no file and no folder,
// wherever the program happens to run.
TEST_F(QuickCollectionTest, StartReadsAHandEditedStoreOnceAndOnlyAtAbsolutePaths)
{
  const QString a = Touch(QStringLiteral("a.obx"));
  const QString b = Touch(QStringLiteral("b.obx"));
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("sub")));
  const QString documents =
      QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
  const QString pair = a + '|' + b;
  // One full list of copies of a, then b. Repeats must be dropped before the list is cut to its
  // limit; cut first, the copies would use up all places and b would be lost.
  QStringList many;
  for (int i = 0; i < QuickCollectionModel::kMaxRecentItems; ++i)
    many << a;
  many << b;
  // The first appearance decides an item's place: {a, a, b, a} gives {a, b}. A pair is an item of
  // its own, so it does not count as a repeat of the a it contains.
  const struct
  {
    QStringList stored;
    QStringList recent;
  } items[] = {
      {{a, a, b, a}, {a, b}},
      {{pair, a, pair}, {pair, a}},
      {many, {a, b}},
      {{QStringLiteral("file:a.obx"), b, QStringLiteral("file:a.obx|") + b}, {b}},
  };
  // Only an existing folder at an absolute path is taken; the two relative URLs and the last row,
  // which names a regular file, fall back to the documents folder.
  const struct
  {
    QString stored;
    QString folder;
  } folders[] = {
      {QUrl::fromLocalFile(Path(QStringLiteral("sub"))).toString(),
       QUrl::fromLocalFile(Path(QStringLiteral("sub"))).toString()},
      {QStringLiteral("file:sub"), documents},
      {QStringLiteral("file:."), documents},
      {a, documents},
  };
  // Relative names would resolve in the test's folder.
  const QString current = QDir::currentPath();
  // Without this step the relative rows would pass merely because nothing of that name exists
  // where the program runs.
  ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
  for (const auto& c : items) {
    QSettings().setValue(kFilesKey, c.stored);
    QuickCollectionModel model;
    EXPECT_EQ(model.recentItems()->stringList(), c.recent) << c.stored.join(QLatin1Char(' ')).toStdString();
  }
  for (const auto& c : folders) {
    QSettings().setValue(kDirectoryKey, c.stored);
    QuickCollectionModel model;
    EXPECT_EQ(model.userDefinedDirectory(), c.folder) << c.stored.toStdString();
  }
  // A model that has ended may leave a listing running on its thread, so those are waited for
  // before the current folder is put back. The checks since setCurrent use EXPECT, because an
  // ASSERT would return early and leave the whole process in the temporary folder.
  EXPECT_TRUE(CFolderListing::WaitForWorkers(5000));
  QDir::setCurrent(current);
}

TEST_F(QuickCollectionTest, StartFolder)
{
  const QString documents =
      QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
  {
    QSettings().setValue(kDirectoryKey, QStringLiteral("file:///no/such/folder"));
    QuickCollectionModel model;
    EXPECT_EQ(model.userDefinedDirectory(), documents);
    // Unlike the recent items, the fallback folder is written back at the start.
    EXPECT_EQ(QSettings().value(kDirectoryKey).toString(), documents);
  }
  Touch(QStringLiteral("one.obx"));
  QSettings().setValue(kDirectoryKey, FolderUrl());
  QuickCollectionModel model;
  // The spy may come after the constructor has asked for the listing: the answer lands only when
  // this thread runs its events, which it has not done since.
  QSignalSpy listed(&model, &QuickCollectionModel::userDefinedDirectoryListed);
  EXPECT_EQ(model.userDefinedDirectory(), FolderUrl());
  ASSERT_TRUE(WaitCount(listed));
  EXPECT_EQ(model.userDefinedDirectoryItems()->stringList(), QStringList{Url(QStringLiteral("one.obx"))});
}

TEST_F(QuickCollectionTest, FolderListing)
{
  Touch(QStringLiteral("rec10.obx"));
  Touch(QStringLiteral("rec2.obx"));
  Touch(QStringLiteral("Rec1.obx"));
  Touch(QStringLiteral("notes.txt"));
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.obx")));
  // The folder and the pipe have fitting names but are not regular files, so the suffix alone must
  // not let them in.
  ASSERT_EQ(mkfifo(Path(QStringLiteral("pipe.obx")).toLocal8Bit().constData(), 0600), 0);
  // The link resolves to rec2.obx, whose URL is listed once, so the seven entries give three
  // items.
  ASSERT_TRUE(QFile::link(Path(QStringLiteral("rec2.obx")), Path(QStringLiteral("zlink.obx"))));

  QuickCollectionModel model;
  QSignalSpy folderChanged(&model, &QuickCollectionModel::userDefinedDirectoryChanged);
  QSignalSpy itemsChanged(&model, &QuickCollectionModel::directoryItemsChanged);
  QSignalSpy listed(&model, &QuickCollectionModel::userDefinedDirectoryListed);
  model.setUserDefinedDirectory(FolderUrl());
  // Both signals and the stored value are there before any event has run; only the items wait for
  // the listing.
  EXPECT_EQ(folderChanged.count(), 1);
  EXPECT_EQ(itemsChanged.count(), 1);
  EXPECT_EQ(QSettings().value(kDirectoryKey).toString(), FolderUrl());
  ASSERT_TRUE(WaitCount(listed));
  // Numeric, case-insensitive order; regular files only; a link counts as
  // the file it names.
  EXPECT_EQ(model.userDefinedDirectoryItems()->stringList(),
            (QStringList{Url(QStringLiteral("Rec1.obx")), Url(QStringLiteral("rec2.obx")),
                         Url(QStringLiteral("rec10.obx"))}));

  // The same folder again: nothing.
  model.setUserDefinedDirectory(FolderUrl());
  EXPECT_EQ(folderChanged.count(), 1);
  EXPECT_EQ(itemsChanged.count(), 1);

  // Only the rows that changed are removed or inserted.
  StringListModel& items = *model.userDefinedDirectoryItems();
  QSignalSpy inserted(&items, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&items, &QAbstractItemModel::rowsRemoved);
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("Rec1.obx"))));
  Touch(QStringLiteral("rec3.obx"));
  // Reads on this thread, and no events have run since the files changed, so the watcher cannot
  // have updated the rows first and the counts belong to this call.
  QuickCollectionModel::refreshDirectoryItems(m_folder.path(), items);
  EXPECT_EQ(removed.count(), 1);
  ASSERT_EQ(inserted.count(), 1);
  // Argument 1 of rowsInserted is the first new row. Removing Rec1 leaves {rec2, rec10}, and rec3
  // goes in at 1; inserted before the removal it would be at 2.
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
  EXPECT_EQ(items.stringList(), (QStringList{Url(QStringLiteral("rec2.obx")), Url(QStringLiteral("rec3.obx")),
                                             Url(QStringLiteral("rec10.obx"))}));

  // A folder that cannot be listed gives an empty list.
  QuickCollectionModel::refreshDirectoryItems(Path(QStringLiteral("missing")), items);
  // The old rows must go too: keeping them would show files of another folder.
  EXPECT_EQ(items.size(), 0);
}

// Numbers by value and letters without case whatever the default locale,
// the C locale included.
TEST_F(QuickCollectionTest, FolderOrderInEveryLocale)
{
  for (const char* name : {"rec10.obx", "REC3.obx", "rec2.obx", "Rec1.obx", "b.obx", "A.obx"})
    Touch(QString::fromLatin1(name));
  // Sorting by character codes would give A, REC3, Rec1, b, rec10, rec2, so this list tells both
  // rules apart from a plain comparison.
  const QStringList expected = {Url(QStringLiteral("A.obx")),    Url(QStringLiteral("b.obx")),
                                Url(QStringLiteral("Rec1.obx")), Url(QStringLiteral("rec2.obx")),
                                Url(QStringLiteral("REC3.obx")), Url(QStringLiteral("rec10.obx"))};
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    // A new list for each locale, so the order is built afresh and not kept from the round before.
    StringListModel items;
    QuickCollectionModel::refreshDirectoryItems(m_folder.path(), items);
    EXPECT_EQ(items.stringList(), expected);
  }
}

// Names equal without case keep one order by their exact text, so reading
// the folder again moves no row; a folder named like a container is none.
TEST_F(QuickCollectionTest, FolderOrderIsTotalAndStable)
{
  // Needs a file system that tells case apart; otherwise the three calls touch a single file.
  Touch(QStringLiteral("run.obx"));
  Touch(QStringLiteral("Run.obx"));
  Touch(QStringLiteral("RUN.obx"));
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.obx")));
  StringListModel items;
  QuickCollectionModel::refreshDirectoryItems(m_folder.path(), items);
  const QStringList expected = {Url(QStringLiteral("RUN.obx")), Url(QStringLiteral("Run.obx")),
                                Url(QStringLiteral("run.obx"))};
  EXPECT_EQ(items.stringList(), expected);

  QSignalSpy moved(&items, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&items, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(&items, &QAbstractItemModel::modelReset);
  QuickCollectionModel::refreshDirectoryItems(m_folder.path(), items);
  EXPECT_EQ(items.stringList(), expected);
  // If ties were left open, the second reading could bring the three names in another order, which
  // would show here as rows removed and inserted.
  EXPECT_EQ(moved.count() + removed.count() + reset.count(), 0);
}

// Many files written at once give one relist of the watched folder.
TEST_F(QuickCollectionTest, WatcherBurstGivesOneRelist)
{
  QSettings().setValue(kDirectoryKey, FolderUrl());
  QuickCollectionModel model;
  StringListModel& items = *model.userDefinedDirectoryItems();
  // The first listing done first: read after the burst began, it would
  // show the files with no relist at all.
  EXPECT_TRUE(WaitFor([&] { return !model.isListingUserDefinedDirectory(); }));
  // The count may already include earlier listings, so only the difference is checked.
  const int before = model.relistCount();
  // The loop runs no events, so this thread handles the notifications only after all 40 files
  // exist, and one reading can find them all.
  for (int i = 0; i < 40; ++i)
    Touch(QStringLiteral("burst%1.obx").arg(i));
  EXPECT_TRUE(WaitFor([&] { return items.size() == 40; }));
  EXPECT_EQ(model.relistCount() - before, 1);
}

TEST_F(QuickCollectionTest, WatcherFollowsTheUserFolderUnlessMuted)
{
  QSettings().setValue(kDirectoryKey, FolderUrl());
  QuickCollectionModel model;
  StringListModel& items = *model.userDefinedDirectoryItems();
  ASSERT_EQ(items.size(), 0);

  const QString first = Touch(QStringLiteral("a.obx"));
  EXPECT_TRUE(WaitFor([&] { return items.contains(first); }));

  // Muted twice: two unmutes end the muting, and the second lists what
  // changed meanwhile.
  model.muteDirectory(FolderUrl());
  model.muteDirectory(FolderUrl());
  const QString second = Touch(QStringLiteral("b.obx"));
  // Gives the notification time to arrive while the folder is muted; arriving after the unmuting,
  // it would prove nothing about muting.
  Settle();
  EXPECT_FALSE(items.contains(second));
  EXPECT_FALSE(model.isListingUserDefinedDirectory());
  model.unmuteDirectory(FolderUrl());
  // Mutes are counted: the first unmute takes the count from two to one, so the folder is still
  // muted and nothing is read.
  EXPECT_FALSE(model.isListingUserDefinedDirectory());
  QSignalSpy listed(&model, &QuickCollectionModel::userDefinedDirectoryListed);
  model.unmuteDirectory(FolderUrl());
  ASSERT_TRUE(WaitCount(listed));
  EXPECT_TRUE(items.contains(second));

  // The list must also follow a later change by itself, which shows that watching goes on after
  // the muting.
  ASSERT_TRUE(QFile::remove(Path(QStringLiteral("a.obx"))));
  EXPECT_TRUE(WaitFor([&] { return !items.contains(first); }));
}

TEST_F(QuickCollectionTest, CloudSyncFolderIsListedAndWatchedButNotStored)
{
  QuickCollectionModel model;
  QSignalSpy changed(&model, &QuickCollectionModel::lumoraSyncDirectoryChanged);
  QSignalSpy itemsChanged(&model, &QuickCollectionModel::lumoraSyncDirectoryItemsChanged);
  QSignalSpy listed(&model, &QuickCollectionModel::lumoraSyncDirectoryListed);
  const QString first = Touch(QStringLiteral("sync.obx"));
  // Read after the constructor, which may itself store a fallback folder, so the later comparison
  // covers the sync folder's calls alone.
  const QString storedFolder = QSettings().value(kDirectoryKey).toString();

  model.setLumoraSyncDirectory(m_folder.path());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(itemsChanged.count(), 1);
  ASSERT_TRUE(WaitCount(listed));
  EXPECT_EQ(model.lumoraSyncDirectoryItems()->stringList(), QStringList{first});
  EXPECT_EQ(QSettings().value(kDirectoryKey).toString(), storedFolder);

  // Muting names the user folder only.
  model.muteDirectory(m_folder.path());
  const QString second = Touch(QStringLiteral("sync2.obx"));
  EXPECT_TRUE(WaitFor([&] { return model.lumoraSyncDirectoryItems()->contains(second); }));

  model.setLumoraSyncDirectory(QString());
  // No events run in between: an empty folder name empties the list at once, without a listing.
  EXPECT_EQ(model.lumoraSyncDirectoryItems()->size(), 0);
}

TEST_F(QuickCollectionTest, NoRecorder)
{
  QuickCollectionModel model;
  EXPECT_FALSE(model.removeNorxItem(QStringLiteral("norx://recorder/1")));
  EXPECT_FALSE(model.removeNorxItem(QString()));
  EXPECT_EQ(model.norxItems()->size(), 0);
  EXPECT_FALSE(model.norxPresent());
  EXPECT_FALSE(model.ssdPresent());

  const NorxModel norx;
  EXPECT_FALSE(norx.hasConnectedDevices());
}

// Requests posted to the collection run on its thread; other events of
// nearby types are the base class's.
TEST_F(QuickCollectionTest, PostedRequestsRun)
{
  QuickCollectionModel model;
  QStringList ran;
  // The type is captured by value because the requests run after the loop, when its variable is
  // gone. The first and last types are posted to show that both ends of the range belong to it.
  for (int type : {kInvokeEventFirst, 1500, kInvokeEventLast})
    QCoreApplication::postEvent(&model, MakeInvokeEvent(type, [&ran, type] { ran.append(QString::number(type)); }));
  // One past the range, 2001, must add nothing to the list of what ran.
  QCoreApplication::postEvent(&model, new QEvent(QEvent::Type(kInvokeEventLast + 1)));
  // A plain event of a request's type carries no request and is not run.
  QCoreApplication::postEvent(&model, new QEvent(QEvent::Type(1500)));
  // Runs only this model's posted events, in the order they were posted, before the call returns.
  QCoreApplication::sendPostedEvents(&model);
  EXPECT_EQ(ran, (QStringList{"1000", "1500", "2000"}));
  // QObject's own handler returns true for any type from QEvent::User, 1000, upwards, so only a
  // type below it, here 999, can show by a false result that the event was passed on unhandled.
  QEvent other(QEvent::Type(kInvokeEventFirst - 1));
  EXPECT_FALSE(model.event(&other));
}

TEST(RecordMemoryLimitModel, FixedBudget)
{
  RecordMemoryLimitModel model;
  // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved into the
  // vector.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const char* name : {"limitGiBChanged()", "inUseGiBChanged()", "freeGiBChanged()", "reservedGiBChanged()",
                           "usableGiBChanged()", "someCamerasCanRecordChanged()", "allCamerasCanRecordChanged()"})
    spies.push_back(std::make_unique<QSignalSpy>(&model, (QByteArray("2") + name).constData()));

  // The timer repeats every five seconds; the test calls update itself further down and need not
  // wait for it.
  EXPECT_TRUE(model.updateTimer().isActive());
  EXPECT_EQ(model.updateTimer().interval(), 5000);
  EXPECT_FALSE(model.updateTimer().isSingleShot());

  // A written limit is dropped; the update the timer runs changes nothing.
  EXPECT_TRUE(model.setProperty("limitGiB", 4.5));
  EXPECT_EQ(model.property("limitGiB").toDouble(), 0.0);
  model.update();
  for (const char* name : {"totalGiB", "safetyGiB", "inUseGiB", "freeGiB", "reservedGiB", "usableGiB"})
    EXPECT_EQ(model.property(name).toDouble(), 0.0) << name;
  // Zero figures do not mean that there is no room: both answers stay true.
  EXPECT_TRUE(model.someCamerasCanRecord());
  EXPECT_TRUE(model.allCamerasCanRecord());
  for (const auto& spy : spies) {
    // A spy on a signal that does not exist also counts zero, so a misspelled name above would
    // pass unnoticed without this check.
    ASSERT_TRUE(spy->isValid());
    EXPECT_EQ(spy->count(), 0) << spy->signal().constData();
  }
}

} // namespace
} // namespace qor::ir
