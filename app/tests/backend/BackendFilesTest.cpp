// The root object's files: the text forms of a recording's description, the
// description of containers written by the project's own writers, the file
// queries, and opening files and pairs as documents with their image views
// (whose first picture arrives from the document's worker).

#include "app/backend/Backend.h"
#include "app/backend/RecordingFileInfo.h"
#include "app/containers/Frame.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "qorir/tests/worker/WorkerFixture.h"
#include "qorir/usercal/UserCalibrationBatchApplyModel.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

using qor::CDateTime;
using qor::CTimeSpan;
using qor::ir::DocumentModel;
using qor::test::CContainerFolder;
using qor::test::Frames;

constexpr int64_t kSecond = CTimeSpan::MicrosecondsPerSecond;
constexpr int64_t kDay = CTimeSpan::MicrosecondsPerDay;

QString Url(const QString& path)
{
  return QUrl::fromLocalFile(path).toString();
}

TEST(RecordingFileInfoTexts, FileSizes)
{
  const struct
  {
    uint64_t bytes;
    const char* text;
  } cases[] = {
      {0, "0.00 bytes"},
      {512, "512.00 bytes"},
      {1023, "1023.00 bytes"},
      {1024, "1.00 KB"},
      {1536, "1.50 KB"},
      // The division stops below 1024; only the text rounds up.
      {1048575, "1024.00 KB"},
      {1048576, "1.00 MB"},
      {1572864, "1.50 MB"},
      {uint64_t(1) << 30, "1.00 GB"},
      {uint64_t(1) << 40, "1.00 TB"},
      // Beyond the terabyte the value stays in TB.
      {uint64_t(1) << 50, "1024.00 TB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecordingFileInfo::humanReadableFileSize(c.bytes), QLatin1String(c.text)) << c.bytes;
}

TEST(RecordingFileInfoTexts, IrigTimesAndSpans)
{
  // Day 123, 04:05:06.789012.
  const CDateTime time = CDateTime::FromIrigMicroseconds(
      123 * kDay + 4 * CTimeSpan::MicrosecondsPerHour + 5 * CTimeSpan::MicrosecondsPerMinute + 6 * kSecond + 789012,
      CDateTime::Utc);
  ASSERT_EQ(time.GetDayOfYear(), 123);
  EXPECT_EQ(RecordingFileInfo::irigTimeText(time), QStringLiteral("123 : 04 : 05 : 06 : 789012"));

  const struct
  {
    int64_t microseconds;
    const char* text;
  } spans[] = {
      {0, "000 : 00 : 00 : 00 : 000000"},
      {kDay + 2 * CTimeSpan::MicrosecondsPerHour + 3 * CTimeSpan::MicrosecondsPerMinute + 4 * kSecond + 5006,
       "001 : 02 : 03 : 04 : 005006"},
      {1000 * kDay + 1, "1000 : 00 : 00 : 00 : 000001"},
      {-(kSecond + 500000), "-000 : 00 : 00 : 01 : 500000"},
  };
  for (const auto& c : spans)
    EXPECT_EQ(RecordingFileInfo::irigSpanText(CTimeSpan(c.microseconds)), QLatin1String(c.text)) << c.microseconds;
  // The lowest span does not overflow.
  EXPECT_TRUE(
      RecordingFileInfo::irigSpanText(CTimeSpan(std::numeric_limits<int64_t>::min())).startsWith(QLatin1Char('-')));
}

TEST(RecordingFileInfoTexts, FriendlyDurations)
{
  const struct
  {
    int64_t microseconds;
    const char* text;
  } cases[] = {
      {0, ""},
      {-kSecond, ""},
      {62 * kSecond + 500000, "1min   2s   500ms"},
      {CTimeSpan::MicrosecondsPerHour, "1h   0min   0s   0ms"},
      {7, "7\xCE\xBCs"},
      {kDay + 1, "1d   0h   0min   0s   0ms   1\xCE\xBCs"},
      {2 * kSecond, "2s   0ms"},
      {250000, "250ms"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecordingFileInfo::friendlyDurationText(CTimeSpan(c.microseconds)), QString::fromUtf8(c.text))
        << c.microseconds;
}

// Containers of ATS recordings, each frame 1000 ms after the one before
// unless the case says otherwise.
class RecordingFileInfoTest : public ::testing::Test
{
protected:
  CContainerFolder m_folder;
};

TEST_F(RecordingFileInfoTest, AContainerOfSeveralFramesTellsItsSpan)
{
  const QString path = m_folder.Single(QStringLiteral("three"), Frames(3, 8, 6));
  ASSERT_FALSE(path.isEmpty());
  const QVariantMap info = RecordingFileInfo::describe(Url(path));
  EXPECT_EQ(info.value(QStringLiteral("frameCount")).toUInt(), 3u);
  EXPECT_EQ(info.value(QStringLiteral("xPixels")).toUInt(), 8u);
  EXPECT_EQ(info.value(QStringLiteral("yPixels")).toUInt(), 6u);
  const qint64 size = QFileInfo(path).size();
  EXPECT_EQ(info.value(QStringLiteral("size")).toString(), RecordingFileInfo::humanReadableFileSize(uint64_t(size)) +
                                                               QStringLiteral("  (") + QString::number(size) +
                                                               QStringLiteral(" bytes)"));
  // 14 March 2024, 12:00:00 UTC is day 74.
  EXPECT_EQ(info.value(QStringLiteral("irigFirstFrame")).toString(), QStringLiteral("074 : 12 : 00 : 00 : 000000"));
  EXPECT_EQ(info.value(QStringLiteral("irigLastFrame")).toString(), QStringLiteral("074 : 12 : 00 : 02 : 000000"));
  EXPECT_EQ(info.value(QStringLiteral("irigRelativeLastFrame")).toString(),
            QStringLiteral("000 : 00 : 00 : 02 : 000000"));
  EXPECT_EQ(info.value(QStringLiteral("duration")).toString(), QStringLiteral("2s   0ms"));

  // The local path and the first file of a pair text name it too.
  EXPECT_EQ(RecordingFileInfo::describe(path), info);
  EXPECT_EQ(RecordingFileInfo::describe(Url(path) + QStringLiteral("|file:///nowhere/v.seq")), info);
  EXPECT_TRUE(RecordingFileInfo::describe(Url(path) + QStringLiteral("|a|b")).isEmpty());
}

TEST_F(RecordingFileInfoTest, TheFrameCountDecidesTheDuration)
{
  qor::test::SRecordingSpec same = Frames(4);
  same.timesMs = {5000, 5000, 5000, 5000};
  const struct
  {
    const char* name;
    qor::test::SRecordingSpec spec;
    const char* duration; // null: no entry
    const char* relative; // null: no entry
  } cases[] = {
      {"one", Frames(1), "None", nullptr},
      {"same", same, "Unknown", "000 : 00 : 00 : 00 : 000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QVariantMap info = RecordingFileInfo::describe(m_folder.Single(QLatin1String(c.name), c.spec));
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.contains(QStringLiteral("duration")), c.duration != nullptr);
    if (c.duration) {
      EXPECT_EQ(info.value(QStringLiteral("duration")).toString(), QLatin1String(c.duration));
    }
    EXPECT_EQ(info.contains(QStringLiteral("irigRelativeLastFrame")), c.relative != nullptr);
    if (c.relative) {
      EXPECT_EQ(info.value(QStringLiteral("irigRelativeLastFrame")).toString(), QLatin1String(c.relative));
    }
  }
  // A container of no frames describes no duration (its recording may not
  // even open).
  const QVariantMap empty = RecordingFileInfo::describe(m_folder.Single(QStringLiteral("none"), Frames(0)));
  EXPECT_FALSE(empty.contains(QStringLiteral("duration")));
}

TEST_F(RecordingFileInfoTest, APairContainerIsDescribedByItsFirstRecording)
{
  qor::test::SRecordingSpec visible = Frames(5, 4, 4);
  visible.type = qor::EElementType::UInt8;
  const QVariantMap info = RecordingFileInfo::describe(m_folder.Pair(QStringLiteral("pair"), Frames(2, 8, 6), visible));
  EXPECT_EQ(info.value(QStringLiteral("frameCount")).toUInt(), 2u);
  EXPECT_EQ(info.value(QStringLiteral("xPixels")).toUInt(), 8u);
}

TEST_F(RecordingFileInfoTest, AnythingButAContainerIsNotDescribed)
{
  ASSERT_FALSE(m_folder.Single(QStringLiteral("plain"), Frames(3)).isEmpty());
  const QString plain = m_folder.Path(QStringLiteral("plain.ats"));
  const QString fifo = m_folder.Path(QStringLiteral("pipe.obx"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString damaged = m_folder.Path(QStringLiteral("damaged.obx"));
  {
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("OBX_ and nothing a container holds");
  }
  // The pipe would block a read: it is never opened.
  for (const QString& path :
       {plain, fifo, damaged, m_folder.Path(QStringLiteral("missing.obx")), m_folder.Path(QString()), QString()})
    EXPECT_TRUE(RecordingFileInfo::describe(path).isEmpty()) << path.toStdString();
  EXPECT_TRUE(RecordingFileInfo::localPath(QStringLiteral("a|b|c")).isEmpty());
  EXPECT_EQ(RecordingFileInfo::localPath(QStringLiteral("file:///d/a%20b.obx|x")), QStringLiteral("/d/a b.obx"));
  EXPECT_EQ(RecordingFileInfo::localPath(QStringLiteral("/d/a.obx")), QStringLiteral("/d/a.obx"));
  EXPECT_EQ(RecordingFileInfo::localPath(QStringLiteral("file://localhost/d/a.obx")), QStringLiteral("/d/a.obx"));
  EXPECT_TRUE(RecordingFileInfo::localPath(QStringLiteral("file://server/d/a.obx")).isEmpty());
}

// The file queries, on files of a scratch folder.
class BackendFileQueriesTest : public BackendFixture
{
protected:
  QString Path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
  QString Touch(const char* name, const QByteArray& bytes = QByteArrayLiteral("content")) const
  {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return Path(name);
  }

  QTemporaryDir m_dir;
};

TEST_F(BackendFileQueriesTest, FilesExistWhenEveryFileOfTheTextDoes)
{
  const QString a = Url(Touch("a.seq"));
  const QString b = Url(Touch("b.seq"));
  const QString missing = Url(Path("missing.seq"));
  const struct
  {
    QString text;
    bool exists;
  } cases[] = {
      {a, true},
      {a + QLatin1Char('|') + b, true},
      {a + QLatin1Char('|') + missing, false},
      {a + QLatin1Char('|'), false},
      {missing, false},
      {Url(m_dir.path()), false},
      // A path is no file URL.
      {Path("a.seq"), false},
      {QStringLiteral("norx://recorder/a.seq"), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m_backend->fileExists(c.text), c.exists) << c.text.toStdString();
}

// The preview's facts come from a pool thread; each request gets its own
// answer, keyed by its text, and a pipe answers nothing without blocking.
TEST_F(BackendFileQueriesTest, FileInfoIsReadOffTheInterfaceThread)
{
  CContainerFolder folder;
  const QString recording = Url(folder.Single(QStringLiteral("three"), Frames(3, 8, 6)));
  const QString fifo = Path("pipe.obx");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString texts[] = {recording, Url(fifo), Url(Path("missing.obx")), QStringLiteral("norx://recorder/a.obx")};
  QSignalSpy ready(m_backend.get(), &Backend::fileInfoReady);
  for (const QString& text : texts)
    m_backend->requestFileInfo(text);
  // Nothing is answered before the event loop runs.
  EXPECT_EQ(ready.count(), 0);
  ASSERT_TRUE(QTest::qWaitFor([&ready] { return ready.count() >= 4; }, 10000));
  QVariantMap answers;
  for (const QList<QVariant>& signal : std::as_const(ready))
    answers.insert(signal.at(0).toString(), signal.at(1));
  ASSERT_EQ(answers.size(), 4);
  EXPECT_EQ(answers.value(recording).toMap(), m_backend->getFileInfo(recording));
  EXPECT_EQ(answers.value(recording).toMap().value(QStringLiteral("frameCount")).toUInt(), 3u);
  for (size_t i = 1; i < std::size(texts); ++i)
    EXPECT_TRUE(answers.value(texts[i]).toMap().isEmpty()) << texts[i].toStdString();
}

TEST_F(BackendFileQueriesTest, WritingIsTestedWithoutChangingAnything)
{
  const QString file = Touch("keep.csv", QByteArrayLiteral("twelve bytes"));
  EXPECT_TRUE(m_backend->fileIsWritableOrDoesntExist(Url(file)));
  EXPECT_EQ(QFileInfo(file).size(), 12);
  EXPECT_TRUE(m_backend->fileIsWritableOrDoesntExist(Url(Path("new.csv"))));
  EXPECT_TRUE(m_backend->fileIsWritableOrDoesntExist(Url(Path("missing/folder/new.csv"))));
  EXPECT_TRUE(m_backend->fileIsWritableOrDoesntExist(QStringLiteral("not a url")));
  EXPECT_FALSE(m_backend->fileIsWritableOrDoesntExist(Url(m_dir.path())));
  // A pipe without a reader would block an open for writing.
  const QString fifo = Path("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(m_backend->fileIsWritableOrDoesntExist(Url(fifo)));
  const QString dangling = Path("dangling");
  ASSERT_EQ(::symlink(QFile::encodeName(Path("gone")).constData(), QFile::encodeName(dangling).constData()), 0);
  EXPECT_FALSE(m_backend->fileIsWritableOrDoesntExist(Url(dangling)));
  // A file another program holds a lease on (as a file server does), for
  // any user: an open for writing would wait until that program lets go, so
  // the file is not writable now and the test does not wait. The signal the
  // kernel sends the holder, this process, is ignored meanwhile.
  const QString leased = Touch("leased.csv", QByteArrayLiteral("kept"));
  const int holder = ::open(QFile::encodeName(leased).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  const auto handler = std::signal(SIGIO, SIG_IGN);
  const bool held = ::fcntl(holder, F_SETLEASE, F_RDLCK) == 0;
  const int leaseError = errno;
  const bool writable = m_backend->fileIsWritableOrDoesntExist(Url(leased));
  ::fcntl(holder, F_SETLEASE, F_UNLCK);
  ::close(holder);
  std::signal(SIGIO, handler);
  ASSERT_TRUE(held) << std::strerror(leaseError);
  EXPECT_FALSE(writable);
  EXPECT_EQ(QFileInfo(leased).size(), 4);
}

TEST_F(BackendFileQueriesTest, AMissingPlaceIsReplacedByTheDocumentsFolder)
{
  const QString documents =
      QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
  const QString file = Url(Touch("a.seq"));
  EXPECT_EQ(m_backend->replacePathForWritingIfDoesNotExist(file), file);
  EXPECT_EQ(m_backend->replacePathForWritingIfDoesNotExist(Url(m_dir.path())), Url(m_dir.path()));
  EXPECT_EQ(m_backend->replacePathForWritingIfDoesNotExist(Url(Path("gone"))), documents);
  EXPECT_EQ(m_backend->replacePathForWritingIfDoesNotExist(m_dir.path()), documents);
  // Nothing is previewed or clashes in this edition.
  EXPECT_TRUE(m_backend->nextVideoFileBaseNamePreview(nullptr).isEmpty());
  EXPECT_TRUE(m_backend->nextSnapshotFileBaseNamePreview(nullptr).isEmpty());
  EXPECT_TRUE(
      m_backend->nextFilenameMatchesAnotherCamera(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), false)
          .isEmpty());
}

// Opening files into the first window, which has no tab until a test adds
// one. The recordings do not exist unless a test writes them: a document
// names its file whether or not the file opens.
class BackendOpenFileTest : public BackendFixture
{
protected:
  WindowModel* Window() { return m_backend->windows()->at(0); }
  int Documents() { return m_backend->corvixModel()->documentList()->size(); }
  QStringList RecentItems() { return m_backend->corvixModel()->quickCollection()->recentItems()->stringList(); }
  // Opens, and places a waiting image view in the first frame.
  void OpenAndPlace(const QString& text)
  {
    m_backend->openFile(text);
    if (m_backend->newModuleIsWaiting()) {
      m_backend->insertNewModuleOnTab(Window()->tabs()->at(0), 0);
      m_backend->completeNewModuleInsertOnAllTabs();
    }
  }
};

TEST_F(BackendOpenFileTest, AWindowWithoutTabsGetsOneWithTheImageView)
{
  QSignalSpy opened(m_backend.get(), &Backend::newFileIsOpen);
  const QString url = QStringLiteral("file:///data/run%201.seq");
  m_backend->openFile(url);
  EXPECT_EQ(opened.count(), 1);
  ASSERT_EQ(Window()->tabs()->size(), 1);
  Tab* tab = Window()->tabs()->at(0);
  EXPECT_EQ(tab->title(), QStringLiteral("1"));
  auto* view = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(0)->selectedModule());
  ASSERT_NE(view, nullptr);
  DocumentModel* document = view->documentModel();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->filePlayer()->filename(), url);
  EXPECT_EQ(view->name(), QStringLiteral("run 1.seq"));
  EXPECT_FALSE(m_backend->newModuleIsWaiting());
  EXPECT_TRUE(m_backend->workspaceDirty());
  EXPECT_TRUE(m_backend->isFileUrlOpen(url));
  EXPECT_EQ(RecentItems().value(0), url);
  ASSERT_EQ(m_backend->openFilesOverviewListModel()->size(), 1);
  EXPECT_EQ(m_backend->openFilesOverviewListModel()->at(0)->fileUrl(), url);

  // Again: nothing opens, the view is brought to the front (the frame view
  // flashes and lowers the flag again at once).
  tab->frames()->at(0)->setHighlightFrame(false);
  QSignalSpy highlighted(tab->frames()->at(0), &Frame::highlightFrameChanged);
  m_backend->openFile(url);
  EXPECT_EQ(Documents(), 1);
  EXPECT_EQ(opened.count(), 1);
  EXPECT_GE(highlighted.count(), 1);
}

TEST_F(BackendOpenFileTest, AWindowWithTabsLetsTheUserPlaceTheImageView)
{
  Window()->addTab();
  m_backend->newWindow(true, false);
  QSignalSpy opened(m_backend.get(), &Backend::newFileIsOpen);
  m_backend->openFile(QStringLiteral("file:///data/a.seq"));
  EXPECT_EQ(opened.count(), 1);
  auto* waiting = qobject_cast<ImageryViewModuleModel*>(m_backend->newModuleWaitingToBeFramedByUser());
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->name(), QStringLiteral("a.seq"));
  m_backend->forAllFrames([](int w, int t, int f, Frame* frame) {
    EXPECT_TRUE(frame->mayReceiveModule()) << w << t << f;
    EXPECT_EQ(frame->modules()->size(), 0);
  });
  // Escape: the view closes the document, then the placing is cancelled.
  m_backend->closeDocument(waiting->documentModel());
  m_backend->cancelNewModuleInsertOnAllTabs();
  EXPECT_EQ(Documents(), 0);
  EXPECT_FALSE(m_backend->isFileUrlOpen(QStringLiteral("file:///data/a.seq")));
}

TEST_F(BackendOpenFileTest, PairTextsAndTheirSeparator)
{
  const QString ir = QStringLiteral("file:///data/ir.seq");
  const QString vis = QStringLiteral("file:///data/vis.seq");
  m_backend->openFile(ir, vis);
  ASSERT_EQ(Documents(), 1);
  auto* document = static_cast<DocumentModel*>(m_backend->corvixModel()->documentList()->at(0));
  EXPECT_EQ(document->filePlayer()->filename(), ir);
  EXPECT_EQ(document->filePlayer()->visibleFilename(), vis);
  EXPECT_EQ(RecentItems().value(0), ir + QLatin1Char('|') + vis);
  EXPECT_TRUE(m_backend->isFileUrlOpen(ir, vis));
  EXPECT_TRUE(m_backend->isFileUrlOpen(ir + QLatin1Char('|') + vis));
  EXPECT_FALSE(m_backend->isFileUrlOpen(ir));
  EXPECT_FALSE(m_backend->isFileUrlOpen(vis, ir));

  // The pair again only shows it; its infrared file alone is another document.
  m_backend->openFile(ir, vis);
  EXPECT_EQ(Documents(), 1);
  OpenAndPlace(ir);
  EXPECT_EQ(Documents(), 2);

  const struct
  {
    QString text;
    int documents; // after the call
  } cases[] = {
      // Three parts: nothing.
      {QStringLiteral("file:///a.seq|file:///b.seq|file:///c.seq"), 2},
      // One "|" at the end: a single file.
      {QStringLiteral("file:///data/single.seq|"), 3},
      {QStringLiteral("file:///data/single.seq"), 3},
      // Other schemes pass on unchanged.
      {QStringLiteral("norx://recorder/take1"), 4},
  };
  for (const auto& c : cases) {
    OpenAndPlace(c.text);
    EXPECT_EQ(Documents(), c.documents) << c.text.toStdString();
  }
  EXPECT_EQ(m_backend->openFilesOverviewListModel()->at(3)->fileUrl(), QStringLiteral("norx://recorder/take1"));

  // A "|" in a file name is no separator: the pair is built from the files'
  // URLs with it encoded.
  const QString barred = QStringLiteral("file:///data/a|b.seq");
  m_backend->openFile(barred, vis);
  m_backend->cancelNewModuleInsertOnAllTabs();
  EXPECT_EQ(Documents(), 4);
  m_backend->openFile(barred, vis);
  m_backend->insertNewModuleOnTab(Window()->tabs()->at(0), 0);
  m_backend->completeNewModuleInsertOnAllTabs();
  ASSERT_EQ(Documents(), 5);
  auto* last = static_cast<DocumentModel*>(m_backend->corvixModel()->documentList()->at(4));
  EXPECT_EQ(last->filePlayer()->filename(), QStringLiteral("file:///data/a%7Cb.seq"));
  EXPECT_EQ(last->filePlayer()->visibleFilename(), vis);
  EXPECT_TRUE(m_backend->isFileUrlOpen(barred, vis));
  EXPECT_EQ(m_backend->fileNameFromFullPath(m_backend->encodeUrl(QUrl(barred)) + QLatin1Char('|') + vis),
            QStringLiteral("a|b.seq + vis.seq"));
}

TEST_F(BackendOpenFileTest, ClosingAskedForAndAll)
{
  m_backend->openFile(QStringLiteral("file:///data/a.seq"));
  auto* view = qobject_cast<ImageryViewModuleModel*>(Window()->tabs()->at(0)->frames()->at(0)->selectedModule());
  ASSERT_NE(view, nullptr);
  QSignalSpy asked(view->frame(), &Frame::requestCloseModule);
  m_backend->requestCloseDocument(view->documentModel());
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0).at(0).value<Module*>(), view);
  m_backend->requestCloseDocument(nullptr);
  EXPECT_EQ(asked.count(), 1);

  // Documents without an image view close too.
  m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/b.seq"));
  m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/c.seq"));
  m_backend->closeAllOpenFiles();
  EXPECT_EQ(Documents(), 0);
  EXPECT_EQ(m_backend->openFilesOverviewListModel()->size(), 0);
  EXPECT_EQ(Window()->tabs()->at(0)->frames()->at(0)->modules()->size(), 0);

  m_backend->openFile(QStringLiteral("file:///data/a.seq"));
  m_backend->corvixModel()->createDocument(QStringLiteral("norx://recorder/take1"));
  m_backend->closeAllDocuments();
  EXPECT_EQ(Documents(), 0);
}

// Recordings the project's writers made, opened through the root object: the
// document's worker renders their first picture.
class BackendOpenRecordingTest : public BackendOpenFileTest
{
protected:
  static bool FirstPicture(DocumentModel* document)
  {
    return QTest::qWaitFor([document] { return !document->image().isNull(); }, 20000);
  }

  ImageryViewModuleModel* PlacedView() const
  {
    Frame* frame = m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0);
    return qobject_cast<ImageryViewModuleModel*>(frame->selectedModule());
  }

  CContainerFolder m_folder;
};

TEST_F(BackendOpenRecordingTest, ARecordingOpensInTheActiveFrame)
{
  const QString path = m_folder.Single(QStringLiteral("take"), Frames(3, 16, 12));
  ASSERT_FALSE(path.isEmpty());
  m_backend->openFile(Url(path));
  ImageryViewModuleModel* view = PlacedView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), QStringLiteral("take.obx"));
  m_backend->setTheBestChoiceForTheActiveFrame();
  EXPECT_TRUE(view->frame()->isActive());
  DocumentModel* document = view->documentModel();
  ASSERT_TRUE(FirstPicture(document));
  EXPECT_EQ(document->image().size(), QSize(16, 12));
  EXPECT_EQ(document->filePlayer()->numFrames(), 3u);
  // Counts without a calibration: one unit, listed once.
  EXPECT_EQ(document->availableUnits(), QList<DocumentModel::EUNIT>{DocumentModel::COUNTS});
  EXPECT_EQ(document->availableUnitStrings(), QStringList{QStringLiteral("Counts")});
}

// The calibration editor, bound to the root object as the window binds it,
// writes into no recording the program has open, under any of its names.
TEST_F(BackendOpenRecordingTest, TheCalibrationBatchSkipsOpenRecordings)
{
  using Entry = qor::ir::UserCalibrationBatchApplyEntry;
  const QString open = m_folder.Single(QStringLiteral("open"), Frames(3, 8, 6));
  const QString other = m_folder.Single(QStringLiteral("other"), Frames(3, 8, 6));
  ASSERT_FALSE(open.isEmpty());
  ASSERT_FALSE(other.isEmpty());
  const QString link = m_folder.Path(QStringLiteral("link.obx"));
  ASSERT_TRUE(QFile::link(open, link));
  m_backend->openFile(Url(open));
  ASSERT_NE(PlacedView(), nullptr);

  qor::ir::UserCalibrationModel calibration;
  calibration.setBridge(m_backend.get());
  qor::ir::UserCalibrationBatchApplyModel* batch = calibration.batchApply();
  std::mutex mutex;
  QStringList stored;
  batch->setStoreFunction([&](const QString& url, const qor::ir::UserCalibrationBatchApplyModel::SSnapshot&) {
    std::lock_guard lock(mutex);
    stored << url;
    return qor::ir::EStoreResult::Stored;
  });
  batch->addMultiple({Url(open), link, Url(other)});
  batch->start();
  ASSERT_TRUE(QTest::qWaitFor([batch] { return !batch->applying(); }, 60000));
  std::vector<int> statuses;
  for (QObject* item : batch->entries()->items())
    statuses.push_back(static_cast<Entry*>(item)->status());
  EXPECT_EQ(statuses, (std::vector<int>{Entry::STATUS_FAILED, Entry::STATUS_FAILED, Entry::STATUS_SUCCEEDED}));
  std::lock_guard lock(mutex);
  EXPECT_EQ(stored, QStringList{Url(other)});
}

TEST_F(BackendOpenRecordingTest, APairOpensAsOneDocument)
{
  qor::test::SRecordingSpec visible = Frames(3, 8, 6);
  visible.type = qor::EElementType::UInt8;
  // Two files: the infrared container and the visible recording.
  const QString ir = m_folder.Single(QStringLiteral("ir"), Frames(3, 8, 6));
  const QString vis = m_folder.Path(QStringLiteral("vis.ats"));
  ASSERT_TRUE(qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), qor::test::W(vis), visible));
  m_backend->openFile(Url(ir), Url(vis));
  ImageryViewModuleModel* view = PlacedView();
  ASSERT_NE(view, nullptr);
  DocumentModel* document = view->documentModel();
  EXPECT_EQ(view->name(), QStringLiteral("ir.obx + vis.ats"));
  EXPECT_EQ(document->filePlayer()->visibleFilename(), Url(vis));
  EXPECT_TRUE(m_backend->isFileUrlOpen(Url(ir), Url(vis)));
  ASSERT_TRUE(FirstPicture(document));
  m_backend->closeDocument(document);
  m_backend->windows()->at(0)->removeAllTabs();

  // One container that holds both recordings of a pair.
  const QString both = m_folder.Pair(QStringLiteral("both"), Frames(3, 8, 6), visible);
  m_backend->openFile(Url(both));
  view = PlacedView();
  ASSERT_NE(view, nullptr);
  document = view->documentModel();
  ASSERT_TRUE(FirstPicture(document));
  EXPECT_TRUE(QTest::qWaitFor([document] { return document->filePlayer()->visNumFrames() == 3u; }, 20000));
}

} // namespace

TEST_F(BackendFileQueriesTest, GrabbedPicturesAreWrittenWholeOrNotAtAll)
{
  QImage picture(16, 8, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  const QString png = Path("shot.png");
  EXPECT_TRUE(m_backend->saveImageToFile(QVariant::fromValue(picture), png));
  EXPECT_EQ(QImage(png).size(), QSize(16, 8));
  // A name without an image suffix, a null picture, something else than a
  // picture: refused, nothing written.
  EXPECT_FALSE(m_backend->saveImageToFile(QVariant::fromValue(picture), Path("shot")));
  EXPECT_FALSE(QFileInfo::exists(Path("shot")));
  EXPECT_FALSE(m_backend->saveImageToFile(QVariant::fromValue(picture), Path("shot.txt")));
  EXPECT_FALSE(m_backend->saveImageToFile(QVariant::fromValue(QImage()), Path("empty.png")));
  EXPECT_FALSE(QFileInfo::exists(Path("empty.png")));
  EXPECT_FALSE(m_backend->saveImageToFile(QVariant(QStringLiteral("text")), Path("text.png")));
  // A failed write leaves the good file where it was.
  const qint64 before = QFileInfo(png).size();
  EXPECT_FALSE(m_backend->saveImageToFile(QVariant::fromValue(QImage()), png));
  EXPECT_EQ(QFileInfo(png).size(), before);
  EXPECT_FALSE(m_backend->saveImageToFile(QVariant::fromValue(picture), Path("missing/folder/shot.png")));
}
