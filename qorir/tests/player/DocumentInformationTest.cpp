// A document's information children over its real worker: a recording
// written by the project's own writers opens through the document, whose
// frame information, chosen subset and source information follow the
// frames; the metadata dialog's backup and revert of the subset; the names
// under which the lists cross threads. And the camera environment, which
// stays as it is while a document's worker runs.

#include "qorir/plugins/CameraEnvironment.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"
#include "qorir/worker/FrameInfoCap.h"

#include <QMetaType>
#include <QSignalSpy>
#include <QUrl>

namespace qor::ir {
namespace {

QStringList Names(const FrameInfoModel& model)
{
  QStringList names;
  for (const FrameInfoItem& item : model.items())
    names.append(item.name);
  return names;
}

class DocumentInformationTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const QString path = folder.Single(QStringLiteral("info"), qor::test::Frames(3, 4, 3));
    ASSERT_FALSE(path.isEmpty());
    h.player()->open(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().frameInfo()->rowCount() > 0; }, 10000));
    ASSERT_TRUE(h.Drain());
  }

  DocumentModel& doc() { return *h.document; }
  FrameInfoModel& output() { return *doc().frameInfoFilter()->output(); }

  // Steps one frame and waits until its rows arrived.
  void Step()
  {
    const quint64 before = doc().frameInfo()->frameNumber();
    h.player()->step(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc().frameInfo()->frameNumber() != before; }, 10000));
    ASSERT_TRUE(h.Drain());
  }

  qor::test::CContainerFolder folder;
  qor::test::CDocumentHarness h;
};

// A recording whose frames carry more fields than the views are handed:
// the document's rows are the first ones, its fields every one of them (what
// the functions read and the function editor lists).
TEST(DocumentFrameFields, EveryFieldReachesTheDocumentTheRowsStayCapped)
{
  constexpr int kExtra = kMaxFrameInfoRows + 100;
  qor::test::SRecordingSpec spec = qor::test::Frames(2, 4, 3);
  spec.fields = [](uint32_t k, reduce::CFrameFieldTable& fields) {
    for (int i = 0; i < kExtra; ++i)
      fields.SetField("Field " + std::to_string(i), std::to_string(i + int(k)), "", "int");
  };
  qor::test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("fields"), spec);
  ASSERT_FALSE(path.isEmpty());
  qor::test::CDocumentHarness h;
  h.player()->open(QUrl::fromLocalFile(path).toString());
  const FrameInfoModel& info = *h.document->frameInfo();
  ASSERT_TRUE(QTest::qWaitFor([&] { return info.rowCount() > 0; }, 10000));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(info.rowCount(), kMaxFrameInfoRows);
  // The fields of every frame, the recording's own among them in order.
  const int first = info.indexOf(QStringLiteral("Field 0"));
  ASSERT_GT(first, 0);
  ASSERT_GE(info.fields().size(), first + kExtra);
  const QString last = QStringLiteral("Field %1").arg(kExtra - 1);
  EXPECT_EQ(info.nameAt(first + kExtra - 1), last);
  EXPECT_EQ(info.valueByName(last), QString::number(kExtra - 1 + int(info.frameNumber())));
}

TEST_F(DocumentInformationTest, ShowsTheFrameRowsTheirSubsetAndTheSourceInformation)
{
  const FrameInfoModel& rows = *doc().frameInfo();
  EXPECT_EQ(rows.nameAt(0), QStringLiteral("Time"));
  EXPECT_GE(rows.indexOf(QStringLiteral("FrameNumber")), 0);
  // The first frame selected every name.
  EXPECT_EQ(output().items(), rows.items());

  NameValuePairListModel& source = *doc().sourceInfo();
  EXPECT_EQ(source.nameAt(0), QStringLiteral("Type"));
  EXPECT_EQ(source.valueByName(QStringLiteral("Type")), QStringLiteral("File Playback"));
  EXPECT_GE(source.indexOf(QStringLiteral("Image Size")), 0);

  FrameInfoModelFilter& filter = *doc().frameInfoFilter();
  filter.unselectAll();
  filter.addToFilter(QStringLiteral("FrameNumber"));
  Step();
  EXPECT_EQ(Names(output()), (QStringList{"FrameNumber"}));
  EXPECT_EQ(output().frameNumber(), rows.frameNumber());
  EXPECT_EQ(output().valueAt(0), rows.valueByName(QStringLiteral("FrameNumber")));
}

TEST_F(DocumentInformationTest, TheDialogsEditsRevertToTheBackup)
{
  FrameInfoModelFilter& filter = *doc().frameInfoFilter();
  filter.setFilter({QStringLiteral("Time"), QStringLiteral("Gone")});
  doc().backupFrameInfoFilterBeforeEditing();

  // The dialog edits the live selection; cancel puts back the copy, which
  // held only the names the frame has.
  filter.selectAll();
  filter.removeFromFilter(QStringLiteral("Time"));
  QSignalSpy writes(&filter, &FrameInfoModelFilter::filterChanged);
  doc().revertToBackupFrameInfoFilter();
  // One write of the whole list, however many fields there are.
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(filter.filter(), (QStringList{"Time"}));
  EXPECT_EQ(Names(output()), (QStringList{"Time"}));

  // With the copy cleared, a revert selects nothing.
  doc().clearBackupFrameInfoFilter();
  doc().revertToBackupFrameInfoFilter();
  EXPECT_TRUE(filter.filter().isEmpty());
  Step();
  EXPECT_EQ(output().rowCount(), 0);
}

TEST_F(DocumentInformationTest, ListsCrossThreadsUnderTheirOwnNames)
{
  for (const char* name : {"QList<FrameInfoItem>", "QList<StringPair>", "qor::reduce::CObjectParametersReduceObject"})
    EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
}

TEST(DocumentEnvironment, CameraVariablesWaitUntilNoWorkerRuns)
{
  constexpr const char* kName = "QORCAM_BLOCKLIST";
  const QByteArray saved = qgetenv(kName);
  const bool wasSet = qEnvironmentVariableIsSet(kName);
  qputenv(kName, "before");
  {
    qor::test::CDocumentHarness h;
    EXPECT_TRUE(CEnvironmentWriteBlock::IsHeld());
    SetCameraVariable(kName, QStringLiteral("after"));
    EXPECT_EQ(qgetenv(kName), QByteArray("before"));
    EXPECT_EQ(CameraVariable(kName, {}), QStringLiteral("after")); // read back while pending
  }
  EXPECT_FALSE(CEnvironmentWriteBlock::IsHeld());
  EXPECT_EQ(qgetenv(kName), QByteArray("after"));
  if (wasSet)
    qputenv(kName, saved);
  else
    qunsetenv(kName);
}

} // namespace
} // namespace qor::ir
