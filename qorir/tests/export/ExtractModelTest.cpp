/*
 * Checks the model behind extracting part of a recording: which stream choices it offers, its file
 * suffixes and output folder, the overwrite check and the start request. The choices follow the
 * document set on the model; for a pair of files they come in two steps, the single streams at
 * once and the combined ones after the worker has answered. Tests therefore open files through a
 * CDocumentHarness, wait for the worker and run the event loop before they look at the final list.
 * Suffixes live in QSettings, so the fixture clears that group around each test.
 */
#include "qorir/export/ExtractModel.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/player/SignalLog.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using namespace qor::ir;
using qor::test::CContainerFolder;
using qor::test::CDocumentHarness;
using qor::test::Frames;

class ExtractModelTest : public ::testing::Test
{
protected:
  // QSettings outlives the process, so the group is cleared before the test as well, in case an
  // earlier run stopped before its TearDown.
  void SetUp() override { QSettings().remove(QStringLiteral("fileExtract")); }
  void TearDown() override { QSettings().remove(QStringLiteral("fileExtract")); }

  // Opens a container as a pair of files (its header names the infrared and
  // the visible recording) and waits until the worker has it.
  static bool OpenPair(CDocumentHarness& h, const QString& container)
  {
    // The second recording is expected beside the container, under the same path with .vis added.
    const QString url = QUrl::fromLocalFile(container).toString();
    h.player()->openDual(url, QUrl::fromLocalFile(container + QStringLiteral(".vis")).toString());
    return QTest::qWaitFor([&] { return h.player()->opened() && !h.player()->opening(); }, 10000) && h.Drain();
  }
  static bool OpenSingle(CDocumentHarness& h, const QString& container)
  {
    h.player()->open(QUrl::fromLocalFile(container).toString());
    return QTest::qWaitFor([&] { return h.player()->opened() && !h.player()->opening(); }, 10000) && h.Drain();
  }
  // Waits for the worker's answer on combining a pair.
  static void Settle(CDocumentHarness& h)
  {
    // Draining covers the worker's side only; its answer reaches the model through this thread's
    // event loop, which is why events are processed afterwards. A failed ASSERT_TRUE leaves this
    // function only, and the calling test goes on.
    ASSERT_TRUE(h.Drain());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  // As a member it is destroyed after the test body's locals, so the recordings stay on disk until
  // the harness and the model are gone.
  CContainerFolder containers;
};

TEST_F(ExtractModelTest, ASingleStreamDocumentOffersOneChoice)
{
  CDocumentHarness h;
  ExtractModel model;
  // Without a document there is nothing to choose from; even a single stream gets its one entry
  // only once a document is set.
  EXPECT_TRUE(model.streamNames().isEmpty());
  model.setDocumentModel(h.document.get());
  EXPECT_EQ(model.streamNames(), QStringList{QStringLiteral("All")});
  EXPECT_EQ(model.stream(), ExtractModel::STREAM_ALL_SINGLE_FILE);
  EXPECT_EQ(model.streamIndex(), 0);
  EXPECT_FALSE(model.showSuffixes());
}

TEST_F(ExtractModelTest, ADualRecordingInOneFileOffersFourChoices)
{
  CDocumentHarness h;
  h.document->setIsDual(true);
  ExtractModel model;
  qor::ir::test::SignalLog log(&model);
  model.setDocumentModel(h.document.get());
  // The order is part of the check: documentModelChanged comes last, so whoever listens to it
  // finds names, stream and suffix flag already up to date. The log is emptied by take(), so each
  // later check sees only new signals.
  EXPECT_EQ(log.take(), QStringList({"streamNamesChanged", "streamChanged", "showSuffixesChanged",
                                     "documentModelChanged"}));
  EXPECT_EQ(model.streamNames(), QStringList({"IR + Visible, single file", "IR + Visible, two separate files",
                                              "IR Only", "Visible Only"}));
  EXPECT_EQ(model.stream(), ExtractModel::STREAM_ALL_SINGLE_FILE);
  // Index 1 is the choice with two separate files, the one here that needs suffixes to tell its
  // outputs apart.
  model.setStreamIndex(1);
  EXPECT_EQ(model.stream(), ExtractModel::STREAM_ALL_SEPARATE_FILES);
  EXPECT_TRUE(model.showSuffixes());
  EXPECT_EQ(log.take(), QStringList({"streamChanged", "showSuffixesChanged"}));
  // Choosing the current index again and indexes outside 0 to 3 change nothing and send no signal.
  model.setStreamIndex(1);
  model.setStreamIndex(4);
  model.setStreamIndex(-1);
  EXPECT_TRUE(log.take().isEmpty());
  // The document turning single rebuilds the choices.
  h.document->setIsDual(false);
  EXPECT_EQ(model.streamNames(), QStringList{QStringLiteral("All")});
  EXPECT_FALSE(model.showSuffixes());
}

TEST_F(ExtractModelTest, APairOfFilesIsOfferedAsOneFileOnlyWhenTheRecordingsCombine)
{
  const QString pair = containers.Pair(QStringLiteral("pair"), Frames(2, 8, 6), Frames(2, 8, 6));
  ASSERT_FALSE(pair.isEmpty());
  CDocumentHarness h;
  ASSERT_TRUE(OpenPair(h, pair));
  ASSERT_FALSE(h.player()->visibleFilename().isEmpty());
  ExtractModel model;
  model.setDocumentModel(h.document.get());
  // The single streams at once, the combined ones once the worker answers.
  EXPECT_EQ(model.streamNames(), QStringList({"IR Only", "Visible Only"}));
  // The answer can arrive only when the event loop runs, so the check above sees the first step of
  // the list whatever the worker's speed.
  Settle(h);
  EXPECT_EQ(model.streamNames(),
            QStringList({"IR + Visible", "IR + Visible, two separate files", "IR Only", "Visible Only"}));
  // The chosen stream stays the same while the list grows in front of it: "IR Only" moves from
  // position 0 to 2, so the index has to change although the stream does not.
  EXPECT_EQ(model.stream(), ExtractModel::STREAM_PRIMARY);
  EXPECT_EQ(model.streamIndex(), 2);

  // A pair whose infrared recording takes no partner (a picture here).
  CDocumentHarness picture;
  picture.player()->openDual(QStringLiteral("file:///nowhere/ir.obx"), QStringLiteral("file:///nowhere/vis.png"));
  ExtractModel other;
  other.setDocumentModel(picture.document.get());
  // Waiting matters here too: without it the two names could simply be the first step, before any
  // answer.
  Settle(picture);
  EXPECT_EQ(other.streamNames(), QStringList({"IR Only", "Visible Only"}));
  EXPECT_EQ(other.stream(), ExtractModel::STREAM_PRIMARY);
}

// The choices are rebuilt the moment a pair starts opening, before the
// worker has either recording: the two single streams, with nothing asked
// of a recording that is not open; the combined ones once the pair is open
// and answers. A pair that never opens keeps the single streams.
TEST_F(ExtractModelTest, APairRebuiltWhileItOpensOffersTheSingleStreamsFirst)
{
  const QString pair = containers.Pair(QStringLiteral("opening"), Frames(2, 8, 6), Frames(2, 8, 6));
  ASSERT_FALSE(pair.isEmpty());
  CDocumentHarness h;
  ExtractModel model;
  model.setDocumentModel(h.document.get());
  EXPECT_EQ(model.streamNames(), QStringList{QStringLiteral("All")});
  h.player()->openDual(QUrl::fromLocalFile(pair).toString(),
                       QUrl::fromLocalFile(pair + QStringLiteral(".vis")).toString());
  // openDual marks the document as dual before it returns, while the player is not open yet. No
  // events run between the call and these checks, so they see exactly this state in between.
  ASSERT_TRUE(h.document->isDual());
  EXPECT_FALSE(h.player()->opened());
  EXPECT_EQ(model.streamNames(), QStringList({"IR Only", "Visible Only"}));
  EXPECT_EQ(model.stream(), ExtractModel::STREAM_PRIMARY);
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.player()->opened() && !h.player()->opening(); }, 10000));
  Settle(h);
  EXPECT_EQ(model.streamNames(),
            QStringList({"IR + Visible", "IR + Visible, two separate files", "IR Only", "Visible Only"}));

  CDocumentHarness failing;
  ExtractModel other;
  other.setDocumentModel(failing.document.get());
  // Neither file exists, so the pair cannot open. The list is checked before and after the worker
  // had its turn, to show that the combined choices do not appear late.
  failing.player()->openDual(QStringLiteral("file:///nowhere/ir.obx"), QStringLiteral("file:///nowhere/vis.obx"));
  EXPECT_EQ(other.streamNames(), QStringList({"IR Only", "Visible Only"}));
  Settle(failing);
  EXPECT_EQ(other.streamNames(), QStringList({"IR Only", "Visible Only"}));
  EXPECT_EQ(other.stream(), ExtractModel::STREAM_PRIMARY);
}

TEST_F(ExtractModelTest, ASecondDocumentReplacesTheFirstsChoices)
{
  CDocumentHarness first;
  CDocumentHarness second;
  second.document->setIsDual(true);
  ExtractModel model;
  model.setDocumentModel(first.document.get());
  model.setDocumentModel(second.document.get());
  EXPECT_EQ(model.streamNames().size(), 4);
  // The first document no longer reaches the model.
  QSignalSpy names(&model, &ExtractModel::streamNamesChanged);
  // Both changes would rebuild the list if the model were still connected to the first document.
  // Counting signals catches a rebuild that ends in the same four names.
  first.document->setIsDual(true);
  first.document->setIsDual(false);
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(model.streamNames().size(), 4);
}

TEST_F(ExtractModelTest, SuffixesAreStoredSettingsThatNameTwoFilesBesideEachOther)
{
  ExtractModel model;
  EXPECT_EQ(model.irFileSuffix(), QStringLiteral("_IR"));
  EXPECT_EQ(model.visFileSuffix(), QStringLiteral("_VIS"));
  QSignalSpy ir(&model, &ExtractModel::irFileSuffixChanged);
  // Setting the value it already has still sends the signal and writes the setting, which until
  // now existed only as a default.
  model.setIrFileSuffix(QStringLiteral("_IR"));
  EXPECT_EQ(ir.count(), 1);
  EXPECT_EQ(QSettings().value(QStringLiteral("fileExtract/irFileSuffix")).toString(), QStringLiteral("_IR"));
  model.setIrFileSuffix(QStringLiteral("-thermal"));
  EXPECT_EQ(model.irFileSuffix(), QStringLiteral("-thermal"));
  // Refused, still announced so that a field shows the kept text.
  for (const QString& bad : {QString(), QStringLiteral("/../x"), QStringLiteral("a\\b"), QStringLiteral("a\nb"),
                             QStringLiteral("_VIS")}) {
    // An empty text, path separators and a line break are refused. So is "_VIS", because it is the
    // other suffix and both files would get the same name.
    model.setIrFileSuffix(bad);
    EXPECT_EQ(model.irFileSuffix(), QStringLiteral("-thermal")) << bad.toStdString();
  }
  // One signal for the repeated default, one for "-thermal" and five for the refused texts make 7.
  EXPECT_EQ(ir.count(), 7);
  // The rule against equal suffixes holds in both directions: this is now the infrared suffix.
  model.setVisFileSuffix(QStringLiteral("-thermal"));
  EXPECT_EQ(model.visFileSuffix(), QStringLiteral("_VIS"));

  // Stored by hand: what cannot be a suffix reads as the default.
  QSettings store;
  // These values are written past the setters, so the getters have to check what they read. They
  // show the stored state without the model being created again.
  store.setValue(QStringLiteral("fileExtract/irFileSuffix"), QStringLiteral("../../etc"));
  store.setValue(QStringLiteral("fileExtract/visFileSuffix"), QString());
  EXPECT_EQ(model.irFileSuffix(), QStringLiteral("_IR"));
  EXPECT_EQ(model.visFileSuffix(), QStringLiteral("_VIS"));
  // "_same" would do as a single suffix; it is refused because both settings hold it, and then
  // both fall back, not just one.
  store.setValue(QStringLiteral("fileExtract/irFileSuffix"), QStringLiteral("_same"));
  store.setValue(QStringLiteral("fileExtract/visFileSuffix"), QStringLiteral("_same"));
  EXPECT_EQ(model.irFileSuffix(), QStringLiteral("_IR"));
  EXPECT_EQ(model.visFileSuffix(), QStringLiteral("_VIS"));
}

TEST_F(ExtractModelTest, TheFolderIsALocalFileUrl)
{
  ExtractModel model;
  EXPECT_TRUE(QUrl(model.outputDirUri()).isLocalFile());
  QSignalSpy folder(&model, &ExtractModel::outputDirChanged);
  model.setOutputDir(QStringLiteral("/data/extract here"));
  // The space stays a space in the URL text and is not turned into %20.
  EXPECT_EQ(model.outputDirUri(), QStringLiteral("file:///data/extract here"));
  EXPECT_EQ(model.outputDir(), QStringLiteral("/data/extract here"));
  // A web address, a path without a scheme and an empty text are all ignored. Unlike a refused
  // suffix, they send no signal, so the count stays at 1.
  model.setOutputDirUri(QStringLiteral("https://example.invalid/x"));
  model.setOutputDirUri(QStringLiteral("/data/plain path"));
  model.setOutputDirUri(QString());
  EXPECT_EQ(model.outputDir(), QStringLiteral("/data/extract here"));
  EXPECT_EQ(folder.count(), 1);
}

TEST_F(ExtractModelTest, TheOverwriteCheckAsksTheWorkerWithoutWaitingForIt)
{
  ExtractModel model;
  // With no document set, the check says no, and start and stop must simply return.
  EXPECT_FALSE(model.checkIfOutputExists()) << "no document";
  model.start();
  model.stop();

  const QString single = containers.Single(QStringLiteral("one"), Frames(2));
  CDocumentHarness h;
  ASSERT_TRUE(OpenSingle(h, single));
  // The recording has a single stream; marking the document as dual is enough to make the choice
  // with separate files available.
  h.document->setIsDual(true);
  model.setDocumentModel(h.document.get());
  QTemporaryDir output;
  model.setOutputDir(output.path());
  model.setOutputName(QStringLiteral("cut"));
  model.setStream(ExtractModel::STREAM_ALL_SEPARATE_FILES);
  EXPECT_FALSE(model.checkIfOutputExists());
  // The worker's writer for the recording names the extension.
  const QString extension = QStringLiteral(".ats");
  // One of the two outputs is enough for the check to report a clash; cut_IR.ats does not exist.
  QFile visible(output.filePath(QStringLiteral("cut_VIS") + extension));
  ASSERT_TRUE(visible.open(QIODevice::WriteOnly));
  visible.close();
  EXPECT_TRUE(model.checkIfOutputExists());
  // A single stream is written without a suffix, to cut.ats, so the existing cut_VIS.ats no longer
  // counts.
  model.setStream(ExtractModel::STREAM_PRIMARY);
  EXPECT_FALSE(model.checkIfOutputExists());
  QFile plain(output.filePath(QStringLiteral("cut") + extension));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  EXPECT_TRUE(model.checkIfOutputExists());

  // The request reaches the worker, which says that it does not extract.
  QSignalSpy done(h.document.get(), &DocumentModel::exportDone);
  // The worker is held: the check answers all the same.
  auto gate = h.Gate();
  // If the check waited for the worker, it would hang here, as the gate opens only after start().
  // The start request is made while the worker is held and gets its answer after the release.
  EXPECT_TRUE(model.checkIfOutputExists());
  model.start();
  gate->release();
  // wait() only notices signals sent after it begins. If the answer came earlier, it times out
  // with false, and the spy's own list shows that the signal was there.
  ASSERT_TRUE(done.wait(10000) || !done.isEmpty());
  EXPECT_FALSE(done.first().at(0).toBool());
  EXPECT_TRUE(done.first().at(1).toString().contains(QStringLiteral("not available")));
  // Only the two files made by this test may be in the folder, so the refused request wrote
  // nothing.
  EXPECT_EQ(QDir(output.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
