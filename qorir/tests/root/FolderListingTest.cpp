// Folder listings on their threads: the newest request wins, a change while
// reading is read again, a late answer never lands, and the listing's end
// may come after its owner's. The listing function is a gate the test
// opens call by call, so every order of events is made on purpose.

#include "qorir/root/FolderListing.h"
#include "qorir/root/QuickCollectionModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qor::ir {
namespace {

constexpr int kWaitMs = 5000;

// Each call of the listing function waits until the test answers it.
class CGate
{
public:
  ~CGate()
  {
    {
      std::lock_guard lock(m_mutex);
      for (SCall& call : m_calls)
        if (!call.answer)
          call.answer = QStringList();
    }
    m_changed.notify_all();
    EXPECT_TRUE(CFolderListing::WaitForWorkers(kWaitMs));
  }

  CFolderListing::ListFunction Function()
  {
    return [this](const QString& folder, const QLocale&, const std::atomic_bool& canceled) {
      std::unique_lock lock(m_mutex);
      const size_t index = m_calls.size();
      m_calls.push_back({folder, &canceled, std::nullopt});
      m_changed.notify_all();
      m_changed.wait(lock, [&] { return m_calls[index].answer.has_value(); });
      return *m_calls[index].answer;
    };
  }

  bool WaitForCalls(size_t count)
  {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(kWaitMs), [&] { return m_calls.size() >= count; });
  }
  size_t Calls()
  {
    std::lock_guard lock(m_mutex);
    return m_calls.size();
  }
  QString Folder(size_t call)
  {
    std::lock_guard lock(m_mutex);
    return m_calls.at(call).folder;
  }
  // Only while the call waits for its answer, which keeps its flag alive.
  bool IsCanceled(size_t call)
  {
    std::lock_guard lock(m_mutex);
    EXPECT_FALSE(m_calls.at(call).answer.has_value());
    return m_calls.at(call).canceled->load();
  }
  void Answer(size_t call, const QStringList& items)
  {
    {
      std::lock_guard lock(m_mutex);
      m_calls.at(call).answer = items;
    }
    m_changed.notify_all();
  }

private:
  struct SCall
  {
    QString folder;
    const std::atomic_bool* canceled;
    std::optional<QStringList> answer;
  };
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<SCall> m_calls;
};

bool WaitCount(QSignalSpy& spy, int count)
{
  while (spy.count() < count)
    if (!spy.wait(kWaitMs))
      break;
  return spy.count() >= count;
}

// Every answer the listing threads posted is handled: what did not land by
// now never will.
void DeliverEverything()
{
  ASSERT_TRUE(CFolderListing::WaitForWorkers(kWaitMs));
  QCoreApplication::sendPostedEvents();
}

class FolderListingTest : public ::testing::Test
{
protected:
  CFolderListing::ApplyFunction CountingApply()
  {
    return [this](const QStringList& items, StringListModel& list) {
      ++m_applied;
      list.setStringList(items);
    };
  }

  const QStringList m_a{QStringLiteral("file:///a/1.obx"), QStringLiteral("file:///a/2.obx")};
  const QStringList m_b{QStringLiteral("file:///b/1.obx")};
  CGate m_gate;
  StringListModel m_list;
  int m_applied = 0;
};

TEST_F(FolderListingTest, AnswerLandsInOneUpdateOnTheListsThread)
{
  CFolderListing listing(m_list, m_gate.Function(), CountingApply());
  QSignalSpy listed(&listing, &CFolderListing::listed);
  listing.List(QStringLiteral("/a"));
  EXPECT_TRUE(listing.IsListing());
  ASSERT_TRUE(m_gate.WaitForCalls(1));
  EXPECT_EQ(m_gate.Folder(0), QStringLiteral("/a"));
  // Nothing changes while the folder is read.
  EXPECT_EQ(m_list.size(), 0);
  EXPECT_EQ(listed.count(), 0);

  m_gate.Answer(0, m_a);
  ASSERT_TRUE(WaitCount(listed, 1));
  EXPECT_EQ(m_list.stringList(), m_a);
  EXPECT_EQ(m_applied, 1);
  EXPECT_FALSE(listing.IsListing());
  DeliverEverything();
  EXPECT_EQ(m_gate.Calls(), 1u);
  EXPECT_EQ(listed.count(), 1);
}

// An answer already posted when a newer request comes is dropped when it
// arrives, even though its listing was never stopped.
TEST_F(FolderListingTest, LateAnswerOfAReplacedRequestIsDropped)
{
  CFolderListing listing(m_list, m_gate.Function(), CountingApply());
  QSignalSpy listed(&listing, &CFolderListing::listed);
  listing.List(QStringLiteral("/a"));
  ASSERT_TRUE(m_gate.WaitForCalls(1));
  m_gate.Answer(0, m_a);
  // Posted, not yet handled: this thread has not returned to its loop.
  ASSERT_TRUE(CFolderListing::WaitForWorkers(kWaitMs));
  EXPECT_EQ(listed.count(), 0);

  listing.List(QStringLiteral("/b"));
  ASSERT_TRUE(m_gate.WaitForCalls(2));
  EXPECT_EQ(m_gate.Folder(1), QStringLiteral("/b"));
  m_gate.Answer(1, m_b);
  ASSERT_TRUE(WaitCount(listed, 1));
  DeliverEverything();
  EXPECT_EQ(m_list.stringList(), m_b);
  EXPECT_EQ(listed.count(), 1);
  EXPECT_EQ(m_applied, 1);
}

// A request for another folder stops the listing under way and does not
// wait for it; that listing's answer never lands, in whichever order the
// two end.
TEST_F(FolderListingTest, RequestForAnotherFolderReplacesTheListingUnderWay)
{
  for (const bool olderEndsFirst : {false, true}) {
    SCOPED_TRACE(olderEndsFirst ? "older ends first" : "newer ends first");
    CGate gate;
    StringListModel list;
    m_applied = 0;
    CFolderListing listing(list, gate.Function(), CountingApply());
    QSignalSpy listed(&listing, &CFolderListing::listed);
    listing.List(QStringLiteral("/a"));
    ASSERT_TRUE(gate.WaitForCalls(1));
    EXPECT_FALSE(gate.IsCanceled(0));
    listing.List(QStringLiteral("/b"));
    EXPECT_TRUE(gate.IsCanceled(0));
    ASSERT_TRUE(gate.WaitForCalls(2));
    EXPECT_FALSE(gate.IsCanceled(1));

    if (olderEndsFirst) {
      gate.Answer(0, m_a);
      gate.Answer(1, m_b);
    } else {
      gate.Answer(1, m_b);
      ASSERT_TRUE(WaitCount(listed, 1));
      gate.Answer(0, m_a);
    }
    ASSERT_TRUE(WaitCount(listed, 1));
    DeliverEverything();
    EXPECT_EQ(list.stringList(), m_b);
    EXPECT_EQ(listed.count(), 1);
    EXPECT_EQ(m_applied, 1);
    EXPECT_EQ(listing.Folder(), QStringLiteral("/b"));
  }
}

// Changes to the folder while it is read give one more listing after this
// one, however many there were; the first answer still shows meanwhile.
TEST_F(FolderListingTest, ChangesWhileListingAreListedOnceMore)
{
  CFolderListing listing(m_list, m_gate.Function(), CountingApply());
  QSignalSpy listed(&listing, &CFolderListing::listed);
  listing.List(QStringLiteral("/a"));
  ASSERT_TRUE(m_gate.WaitForCalls(1));
  listing.List(QStringLiteral("/a"));
  listing.List(QStringLiteral("/a"));
  EXPECT_FALSE(m_gate.IsCanceled(0));
  EXPECT_EQ(m_gate.Calls(), 1u);

  m_gate.Answer(0, m_a);
  ASSERT_TRUE(WaitCount(listed, 1));
  EXPECT_EQ(m_list.stringList(), m_a);
  EXPECT_TRUE(listing.IsListing());
  ASSERT_TRUE(m_gate.WaitForCalls(2));
  const QStringList again = m_a + QStringList{QStringLiteral("file:///a/3.obx")};
  m_gate.Answer(1, again);
  ASSERT_TRUE(WaitCount(listed, 2));
  DeliverEverything();
  EXPECT_EQ(m_list.stringList(), again);
  EXPECT_EQ(m_gate.Calls(), 2u);
  EXPECT_EQ(m_applied, 2);
  EXPECT_FALSE(listing.IsListing());
}

// No folder reads nothing: the list empties at once and no earlier answer
// may fill it again.
TEST_F(FolderListingTest, NoFolderEmptiesAtOnce)
{
  CFolderListing listing(m_list, m_gate.Function(), CountingApply());
  QSignalSpy listed(&listing, &CFolderListing::listed);
  m_list.setStringList(m_b);
  listing.List(QStringLiteral("/a"));
  ASSERT_TRUE(m_gate.WaitForCalls(1));
  listing.List(QString());
  EXPECT_EQ(m_list.size(), 0);
  EXPECT_EQ(listed.count(), 1);
  EXPECT_FALSE(listing.IsListing());
  EXPECT_TRUE(m_gate.IsCanceled(0));
  m_gate.Answer(0, m_a);
  DeliverEverything();
  EXPECT_EQ(m_list.size(), 0);
  EXPECT_EQ(listed.count(), 1);
  EXPECT_EQ(m_gate.Calls(), 1u);
}

// The owner ends while its folder is read: the end waits for no listing
// (the gate opens only afterwards), and the answer touches nothing that is
// gone.
TEST_F(FolderListingTest, EndsWhileListing)
{
  for (const bool answerPostedFirst : {false, true}) {
    SCOPED_TRACE(answerPostedFirst ? "answer posted before the end" : "answer after the end");
    CGate gate;
    auto list = std::make_unique<StringListModel>();
    auto listing = std::make_unique<CFolderListing>(*list, gate.Function(), CountingApply());
    listing->List(QStringLiteral("/a"));
    ASSERT_TRUE(gate.WaitForCalls(1));
    if (answerPostedFirst) {
      gate.Answer(0, m_a);
      ASSERT_TRUE(CFolderListing::WaitForWorkers(kWaitMs));
    }
    listing.reset();
    list.reset();
    if (!answerPostedFirst)
      gate.Answer(0, m_a);
    DeliverEverything();
  }
  EXPECT_EQ(m_applied, 0);
}

// The listing the collection runs on its threads, with small bounds: what
// it reads and keeps is bounded, its order holds, and a stop ends it.
class DirectoryItemsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_folder.isValid());
    for (const char* name : {"r10.obx", "R2.obx", "r1.obx", "r3.obx", "r20.obx"}) {
      QFile file(m_folder.filePath(QString::fromLatin1(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  QString Url(const char* name) const
  {
    return QUrl::fromLocalFile(QDir(m_folder.path()).canonicalPath() + '/' + QString::fromLatin1(name)).toString();
  }
  QStringList List(qsizetype maxItems, qsizetype maxScanned, bool canceled = false) const
  {
    const std::atomic_bool flag{canceled};
    return QuickCollectionModel::listDirectoryItems(m_folder.path(), QLocale::c(), flag, maxItems, maxScanned);
  }
  static bool IsOrdered(const QStringList& items)
  {
    const QStringList all = {QStringLiteral("r1.obx"), QStringLiteral("R2.obx"), QStringLiteral("r3.obx"),
                             QStringLiteral("r10.obx"), QStringLiteral("r20.obx")};
    qsizetype last = -1;
    for (const QString& item : items) {
      const qsizetype at = all.indexOf(item.section(QLatin1Char('/'), -1));
      if (at <= last)
        return false;
      last = at;
    }
    return true;
  }

  QTemporaryDir m_folder;
};

TEST_F(DirectoryItemsTest, BoundsAndOrder)
{
  const QStringList all = List(100, 100);
  EXPECT_EQ(all, (QStringList{Url("r1.obx"), Url("R2.obx"), Url("r3.obx"), Url("r10.obx"), Url("r20.obx")}));
  struct SCase
  {
    qsizetype maxItems;
    qsizetype maxScanned;
    qsizetype expected;
  };
  for (const SCase& c : {SCase{2, 100, 2}, SCase{100, 3, 3}, SCase{5, 5, 5}, SCase{0, 100, 0}, SCase{100, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "items " << c.maxItems << ", entries " << c.maxScanned);
    const QStringList items = List(c.maxItems, c.maxScanned);
    EXPECT_EQ(items.size(), c.expected);
    EXPECT_TRUE(IsOrdered(items)) << items.join(' ').toStdString();
  }
  EXPECT_TRUE(List(100, 100, true).isEmpty());
}

// The collection's own folder, read on the listing threads: the order and
// the regular-files rule are those of the listing on the calling thread,
// and the collection may end while it reads.
TEST_F(DirectoryItemsTest, CollectionListsOnItsThreadsAndMayEndMeanwhile)
{
  ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.obx")));
  const QString folderUrl = QUrl::fromLocalFile(m_folder.path()).toString();
  auto model = std::make_unique<QuickCollectionModel>();
  QSignalSpy listed(model.get(), &QuickCollectionModel::userDefinedDirectoryListed);
  model->setUserDefinedDirectory(folderUrl);
  EXPECT_TRUE(model->isListingUserDefinedDirectory());
  ASSERT_TRUE(WaitCount(listed, 1));
  StringListModel here;
  QuickCollectionModel::refreshDirectoryItems(m_folder.path(), here);
  EXPECT_EQ(model->userDefinedDirectoryItems()->stringList(), here.stringList());
  EXPECT_EQ(here.size(), 5);

  model->setUserDefinedDirectory(QUrl::fromLocalFile(QDir::tempPath()).toString());
  model->setUserDefinedDirectory(folderUrl);
  model.reset();
  DeliverEverything();
}

} // namespace
} // namespace qor::ir
