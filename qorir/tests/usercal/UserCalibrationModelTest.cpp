// The calibration model's life cycle: create and clear, the four kinds of
// file loaded, edited, saved, exported and reverted, a failed load that
// changes nothing, the snapshot of prepareToEdit, apply and revert, the
// settings refresh in its order, the correction slots, the ROI binding with
// its clamped index, the grab of a row's counts and the posted requests.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/player/SignalLog.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationNucModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"
#include "qorir/worker/InvokeEvent.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace qor::ir::test {
namespace {

using M = UserCalibrationModel;

// What the calibration reads of a document's ROI.
class CStandInRoi : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QString name READ name NOTIFY nameChanged)
  Q_PROPERTY(int type READ type CONSTANT)
  Q_PROPERTY(double mean READ mean CONSTANT)

public:
  // Type and mean are fixed for the object's life, as their CONSTANT properties say, so a test
  // picks them here. The parent owns the object.
  CStandInRoi(const QString& name, int type, double mean, QObject* parent)
      : QObject(parent), m_name(name), m_type(type), m_mean(mean)
  {
  }
  QString name() const { return m_name; }
  int type() const { return m_type; }
  double mean() const { return m_mean; }
  // Notifies even when the name is unchanged. The rename test relies on this signal to see the
  // offered names refreshed.
  void rename(const QString& name)
  {
    m_name = name;
    Q_EMIT nameChanged();
  }

Q_SIGNALS:
  void nameChanged();

private:
  QString m_name;
  int m_type;
  double m_mean;
};

// Gives each test a fresh model, a folder for its files and short readers for the eight correction
// slots and the rows. The tests drive the model through its public calls and mostly check results
// by reading back a second model, the calibration itself or the log of signals.
class UserCalibrationModelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Cleared before the model is built, so settings stored by an earlier test cannot reach the
    // new model.
    ClearCalibrationSettings();
    model = std::make_unique<UserCalibrationModel>();
  }
  void TearDown() override
  {
    // The model goes first, then the deferred deletions are delivered, because no event loop runs
    // here to do it. Objects handed to deleteLater would otherwise outlive the test that made
    // them.
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Reads the slots in preset order, so position i of the array is preset i and one comparison
  // checks all eight.
  std::array<bool, 8> available() const
  {
    std::array<bool, 8> flags{};
    for (int i = 0; i < 8; ++i)
      flags[std::size_t(i)] = model->nucAt(i)->available();
    return flags;
  }
  std::array<bool, 8> loaded() const
  {
    std::array<bool, 8> flags{};
    for (int i = 0; i < 8; ++i)
      flags[std::size_t(i)] = model->nucAt(i)->loaded();
    return flags;
  }
  UserCalibrationRowModel* row(int index) const
  {
    return qobject_cast<UserCalibrationRowModel*>(model->rows()->at(index));
  }
  // Keeps the order of the rows, so a comparison checks their sorting as well as their values. The
  // static_cast requires that the list holds nothing but row models.
  QList<double> rowTemperatures() const
  {
    QList<double> temperatures;
    for (QObject* item : model->rows()->items())
      temperatures.append(static_cast<UserCalibrationRowModel*>(item)->temperature());
    return temperatures;
  }

  CCalibrationFolder folder;
  std::unique_ptr<UserCalibrationModel> model;
};

// The pages share the 40 degree point. Rows are merged by temperature over the pages, so the four
// points give three rows: 20, 40 and 60. The row counts of 3 in the tests below come from this.
CVemkFile TwoPages()
{
  return MakeCalibration({LinearPage({20, 40}), LinearPage({40, 60})});
}

TEST_F(UserCalibrationModelTest, CreatesAndClears)
{
  EXPECT_FALSE(model->hasCal());
  EXPECT_EQ(model->fileType(), M::Cal);
  EXPECT_EQ(model->nucs()->size(), 8);

  model->create();
  // Without an argument create makes four pages, both in the model's count and in the calibration
  // underneath.
  EXPECT_EQ(model->numPages(), 4);
  EXPECT_EQ(model->calibration().GetPageCount(), 4u);
  EXPECT_TRUE(model->hasCal());
  EXPECT_FALSE(model->dirty());
  EXPECT_TRUE(model->url().isEmpty());
  EXPECT_TRUE(model->calibration().topHat);
  EXPECT_EQ(model->fileTypeString(), QStringLiteral("Calibration File"));

  model->create(3);
  // Three pages make presets 0 to 2 available. Available and loaded are separate: a slot can be
  // offered while it holds no correction, as all three do here.
  EXPECT_EQ(available(), (std::array<bool, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(loaded(), (std::array<bool, 8>{}));

  // A calibration without pages still counts as one, so hasCal cannot be replaced by a test for
  // numPages above zero. It takes clear to make it false.
  model->create(0);
  EXPECT_EQ(model->numPages(), 0);
  EXPECT_TRUE(model->hasCal());
  model->clear();
  EXPECT_FALSE(model->hasCal());
  EXPECT_FALSE(model->dirty());

  // A calibration has at most eight pages.
  model->create(12);
  // Twelve is cut to eight rather than refused, and addPage at the limit leaves both counts as
  // they are.
  EXPECT_EQ(model->numPages(), 8);
  model->addPage();
  EXPECT_EQ(model->numPages(), 8);
  EXPECT_EQ(model->calibration().GetPageCount(), 8u);
}

TEST_F(UserCalibrationModelTest, SettingsRefreshInItsOrder)
{
  // Attached before create, so the log catches the refresh from its first signal. The page count
  // stays at zero, and the log holds the refresh alone.
  SignalLog log(model.get());
  model->create(0);
  const QStringList entries = log.take();
  const QStringList refresh = {"updateGraph",
                               "tophatStartChanged",
                               "tophatEndChanged",
                               "tophatIncrementChanged",
                               "spectralResponseTypeChanged",
                               "specRespMethodIndexChanged",
                               "spectralResponseStatusChanged",
                               "spectralResponseUrlChanged",
                               "modtranUrlChanged",
                               "modtranStatusChanged",
                               "modtranUsePathThermalChanged",
                               "modtranUseTotalTransChanged",
                               "fovValidChanged",
                               "fovHorzChanged",
                               "fovVertChanged",
                               "bandpassOverrideChanged",
                               "bandpassOverrideLowChanged",
                               "bandpassOverrideHighChanged",
                               "slantRangeValidChanged",
                               "slantRangeChanged",
                               "tagsChanged",
                               "bandpassChanged",
                               "urlChanged",
                               "hasCalChanged",
                               "fileTypeChanged"};
  // The whole list is compared, so a signal that is missing, added, repeated or moved fails the
  // test. Whoever changes the refresh must change this list with it.
  EXPECT_EQ(entries, refresh);
}

// Create, load, edit, save, export and revert for each kind of file.
TEST_F(UserCalibrationModelTest, RoundTripsEveryKindOfFile)
{
  const CVemkFile calibration = TwoPages();
  struct SCase
  {
    const char* name;
    // A function rather than a finished path, so the file is written when its case runs and not
    // while the table is built.
    std::function<QString()> write;
    M::FILE_TYPE kind;
    // A correction pack holds no calibration; the field of view edited
    // gives it one (without pages), so it reads back as a calibration pack.
    M::FILE_TYPE savedKind;
    int pages;
  } cases[] = {
      {"calibration file", [&] { return folder.writeCal("a.cal", calibration); }, M::Cal, M::Cal, 2},
      {"calibration pack", [&] { return folder.writePack("a.xcalpk", &calibration, {0, 1}); }, M::CalPack,
       M::CalPack, 2},
      {"correction pack", [&] { return folder.writePack("a.xnucpk", nullptr, {0, 1}); }, M::NucPack, M::CalPack, 0},
      {"recording", [&] { return folder.writeRecording("a.ats", {0, 1}, &calibration, {0, 1}); }, M::ImagerFile,
       M::ImagerFile, 2},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString url = c.write();
    ASSERT_TRUE(model->load(url));
    EXPECT_EQ(model->fileType(), c.kind);
    EXPECT_EQ(model->url(), url);
    EXPECT_FALSE(model->dirty());
    EXPECT_EQ(model->hasCal(), c.kind != M::NucPack);
    // Takes the snapshot that the revert at the end of the case returns to, so it has to come
    // before the edits.
    model->prepareToEdit();

    // The edit: a field of view and one preset's correction unloaded.
    model->setFovValid(true);
    // 812.5 has an exact binary form, so the value read back from the file can be compared with
    // plain equality.
    model->setFovHorz(812.5);
    // A plain calibration file has no room for corrections, so that case edits the field of view
    // alone.
    if (model->canContainNucs())
      model->unloadNuc(1);
    EXPECT_TRUE(model->dirty());
    ASSERT_TRUE(model->save());
    EXPECT_FALSE(model->dirty());

    // A second model reads the file from disk, so the checks see what save wrote and not what the
    // first model still holds in memory.
    UserCalibrationModel again;
    ASSERT_TRUE(again.load(url));
    EXPECT_EQ(again.fileType(), c.savedKind);
    EXPECT_TRUE(again.hasCal());
    EXPECT_EQ(again.fovHorz(), 812.5);
    EXPECT_TRUE(again.fovValid());
    EXPECT_EQ(again.numPages(), c.pages);
    // Three rows for the temperatures 20, 40 and 60, or none for the correction pack, which reads
    // back without pages.
    EXPECT_EQ(again.rows()->size(), c.pages != 0 ? 3 : 0);
    if (again.canContainNucs()) {
      // Preset 0 was left alone and must survive the save; preset 1 was unloaded and must be gone
      // from the file.
      EXPECT_TRUE(again.nucAt(0)->loaded());
      EXPECT_FALSE(again.nucAt(1)->loaded());
    }

    // The template keeps pages and settings, without points.
    ASSERT_TRUE(model->exportTemplate(folder.url("template.cal")));
    CVemkFile exported;
    ASSERT_TRUE(exported.Load(folder.disk(), folder.wide("template.cal"), 0));
    EXPECT_EQ(exported.GetPageCount(), std::size_t(c.pages));
    for (const auto& page : exported.pages)
      EXPECT_EQ(page->GetCalPointCount(), 0u);
    // The points are dropped from the exported file, not from the open calibration, which keeps
    // its rows.
    EXPECT_EQ(model->rows()->size(), c.pages != 0 ? 3 : 0);

    // Back to the state loaded: the field of view off, preset 1 loaded.
    model->revert();
    // Saving did not move the snapshot: revert undoes the edit in the model although the file now
    // contains it. Compare apply, which does move it.
    EXPECT_FALSE(model->fovValid());
    EXPECT_EQ(model->url(), url);
    EXPECT_EQ(model->fileType(), c.kind);
    EXPECT_EQ(model->hasCal(), c.kind != M::NucPack);
    if (model->canContainNucs()) {
      EXPECT_TRUE(model->nucAt(1)->loaded());
    }
    // Delivers the deletions that this case deferred before the next file is loaded into the same
    // model.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(UserCalibrationModelTest, AFailedLoadChangesNothing)
{
  ASSERT_TRUE(model->load(folder.writeCal("good.cal", TwoPages())));
  // An unsaved edit on top of the loaded file. A failed load that reset the model or cleared dirty
  // would show up in the checks below.
  model->setSlantRangeValid(true);
  ASSERT_TRUE(model->dirty());
  folder.writeText("bad.cal", "not a calibration");
  // Nine pages, one more than a calibration may have, so this file is refused for its page count
  // and not for unreadable content.
  CVemkFile nine;
  for (int i = 0; i < 9; ++i)
    nine.AddPage();
  folder.writeCal("nine.cal", nine);

  for (const QString& name : {QStringLiteral("bad.cal"), QStringLiteral("nine.cal"), QStringLiteral("absent.cal")}) {
    SCOPED_TRACE(name.toStdString());
    SignalLog log(model.get());
    EXPECT_FALSE(model->load(folder.url(name)));
    // Not one signal may be sent, so the load has to succeed in full before the model is touched.
    EXPECT_TRUE(log.entries().isEmpty()) << log.entries().join(' ').toStdString();
    EXPECT_EQ(model->url(), folder.url("good.cal"));
    EXPECT_TRUE(model->dirty());
    EXPECT_TRUE(model->slantRangeValid());
    EXPECT_EQ(model->numPages(), 2);
    EXPECT_EQ(model->rows()->size(), 3);
  }
}

TEST_F(UserCalibrationModelTest, SavesOnlyWhereItMay)
{
  model->create(1);
  // No file yet: nothing is written.
  EXPECT_FALSE(model->save());
  // After create there was no file to save to; saveAs supplies one and the model adopts it as its
  // own.
  ASSERT_TRUE(model->saveAs(folder.url("new.cal")));
  EXPECT_EQ(model->url(), folder.url("new.cal"));
  EXPECT_EQ(model->filename(), QStringLiteral("new.cal"));

  // A recording saved elsewhere writes a pack and still stands for the
  // recording.
  const CVemkFile calibration = TwoPages();
  ASSERT_TRUE(model->load(folder.writeRecording("run.ats", {0, 1}, &calibration, {1})));
  model->setSlantRange(3.0);
  ASSERT_TRUE(model->saveAs(folder.url("copy.xcalpk")));
  EXPECT_EQ(model->url(), folder.url("run.ats"));
  // The pack received the edit but the recording did not, so the model stays dirty with respect to
  // the file it still stands for.
  EXPECT_TRUE(model->dirty());
  UserCalibrationModel pack;
  ASSERT_TRUE(pack.load(folder.url("copy.xcalpk")));
  EXPECT_EQ(pack.fileType(), M::CalPack);
  // The recording carried a correction for preset 1 alone, and the pack takes it over together
  // with the slant range set before saving.
  EXPECT_TRUE(pack.nucAt(1)->loaded());
  EXPECT_EQ(pack.slantRange(), 3.0);
}

TEST_F(UserCalibrationModelTest, RevertReturnsToTheSnapshot)
{
  // Without a snapshot revert clears.
  model->create(2);
  model->revert();
  EXPECT_EQ(model->numPages(), 0);
  EXPECT_FALSE(model->hasCal());

  ASSERT_TRUE(model->load(folder.writeCal("a.cal", TwoPages())));
  model->prepareToEdit();
  // Removes the points and then a page, so the revert has to bring back both.
  model->removeAllRows();
  model->setNumPages(1);
  model->revert();
  EXPECT_EQ(model->numPages(), 2);
  EXPECT_EQ(rowTemperatures(), (QList<double>{20, 40, 60}));
  EXPECT_FALSE(model->dirty());

  // apply commits: dirty clears, and revert returns to what was applied.
  model->setNumPages(1);
  model->apply();
  EXPECT_FALSE(model->dirty());
  model->setFovValid(true);
  model->revert();
  // The snapshot now has one page, so the revert drops the field of view set after apply but does
  // not bring back the second page.
  EXPECT_EQ(model->numPages(), 1);
  EXPECT_FALSE(model->fovValid());
  EXPECT_FALSE(model->dirty());
}

TEST_F(UserCalibrationModelTest, LoadedResponsesAreListed)
{
  CVemkFile calibration = TwoPages();
  folder.writeText("window.txt", ResponseFile(2.0, 6.0, 0.8));
  // Zero means success here, unlike the Load and Save calls, which return true.
  ASSERT_EQ(calibration.AddAdditionalResponse(folder.disk(), folder.path("window.txt").toStdString(), true), 0);
  ASSERT_TRUE(model->load(folder.writeCal("a.cal", calibration)));
  ASSERT_EQ(model->additionalResponses()->size(), 1);
  auto* response = qobject_cast<UserCalibrationResponseModel*>(model->additionalResponses()->at(0));
  EXPECT_EQ(response->name(), QStringLiteral("window.txt"));
  // Removing the list entry must also remove the response from the calibration, or the next save
  // would still write it.
  model->removeAdditionalResponse(response);
  EXPECT_EQ(model->calibration().GetAdditionalResponseCount(), 0u);
}

TEST_F(UserCalibrationModelTest, CorrectionSlots)
{
  model->create(2);
  // Slots run from 0 to 7; an index on either side gives null, so callers with an unchecked index
  // must test for it.
  EXPECT_EQ(model->nucAt(8), nullptr);
  EXPECT_EQ(model->nucAt(-1), nullptr);
  const QString pack = folder.writePack("p.xnucpk", nullptr, {0});
  // A preset the calibration does not offer reads nothing.
  EXPECT_FALSE(model->loadNuc(5, pack));
  // Slot 0 is available but empty. The save fails and must not leave an empty file behind.
  EXPECT_FALSE(model->saveNucAs(0, folder.url("none.xnuc")));
  EXPECT_FALSE(QFileInfo::exists(folder.path("none.xnuc")));

  CNucCorrectionSet set = MakeCorrection(0);
  ASSERT_TRUE(set.Save(folder.disk(), folder.wide("one.xnuc")));
  ASSERT_TRUE(model->loadNuc(1, folder.url("one.xnuc")));
  EXPECT_TRUE(model->nucAt(1)->loaded());
  // The set was made for preset 0 and loaded into slot 1: it takes the preset of the slot, not the
  // one it was made with.
  EXPECT_EQ(model->nucSet(1).GetPreset(), 1);
  EXPECT_TRUE(model->dirty());
  ASSERT_TRUE(model->nucAt(1)->saveAs(folder.url("two.xnuc")));
  EXPECT_TRUE(QFileInfo::exists(folder.path("two.xnuc")));

  // Unloading marks dirty even when nothing was loaded.
  model->apply();
  model->unloadNuc(0);
  EXPECT_TRUE(model->dirty());

  // Only a calibration file becomes a pack.
  ASSERT_TRUE(model->saveAs(folder.url("c.cal")));
  // Attached after saveAs, so the log holds the signals of the conversion alone.
  SignalLog log(model.get());
  EXPECT_TRUE(model->convertToPackNoDirty());
  EXPECT_EQ(log.take(), (QStringList{"fileTypeChanged", "urlChanged"}));
  EXPECT_TRUE(model->canContainNucs());
  EXPECT_FALSE(model->canConvertToPack());
  EXPECT_FALSE(model->dirty());
  // The model is a pack already, so a second conversion is refused without a signal. The take
  // above emptied the log, which makes the check below cover this call alone.
  EXPECT_FALSE(model->convertToPack());
  EXPECT_TRUE(log.entries().isEmpty());
}

TEST_F(UserCalibrationModelTest, OffersTheDocumentsMeasurementRois)
{
  QObject owner;
  ObjectListModel documentRois(false);
  model->setRoiListSource([&](DocumentModel*) { return &documentRois; });
  documentRois.append(new CStandInRoi("Image", 100, 0, &owner));
  auto* a = new CStandInRoi("A", 0, 10, &owner);
  documentRois.append(a);
  documentRois.append(new CStandInRoi("Iso", 7, 0, &owner));
  documentRois.append(new CStandInRoi("B", 1, 20, &owner));

  qor::test::CDocumentHarness h;
  SignalLog log(model.get());
  model->setDocument(h.document.get());
  // Types 0 and 1 are offered, 100 and 7 are filtered out, so an index into the offered ROIs
  // differs from the position in the document's list: B is 1 here and 3 there.
  EXPECT_EQ(model->roiNames(), (QStringList{"A", "B"}));
  EXPECT_EQ(model->roiIndex(), 0);
  EXPECT_EQ(log.take(), (QStringList{"roiNamesChanged", "roiIndexChanged", "documentChanged"}));

  a->rename("A2");
  EXPECT_EQ(model->roiNames(), (QStringList{"A2", "B"}));
  // A rename refreshes the names but leaves the selection alone, so no roiIndexChanged may follow.
  EXPECT_EQ(log.take(), (QStringList{"roiNamesChanged"}));

  // The setter takes -1 to the last index only.
  for (int index : {2, 5, -5})
    model->setRoiIndex(index);
  EXPECT_EQ(model->roiIndex(), 0);
  model->setRoiIndex(1);
  model->setRoiIndex(-1);
  EXPECT_EQ(model->roiIndex(), -1);
  model->setRoiIndex(1);

  // The index follows the list when it shrinks.
  documentRois.removeAt(3);
  // Position 3 of the document's list was B, the selected ROI. One name is left, so index 1 is
  // past the end and is pulled back to 0.
  EXPECT_EQ(model->roiNames(), (QStringList{"A2"}));
  EXPECT_EQ(model->roiIndex(), 0);
  // A ROI that goes leaves the offered list at once, before the document's
  // list lets go of it.
  delete a;
  EXPECT_TRUE(model->roiNames().isEmpty());
  // With nothing left to select the index becomes -1, the same value the setter accepts for no
  // selection.
  EXPECT_EQ(model->roiIndex(), -1);
  // Position 1 still holds the pointer to the deleted ROI; it is taken out before the list is used
  // again.
  documentRois.removeAt(1);

  // Another document leaves the ROIs of the first one alone.
  documentRois.append(new CStandInRoi("C", 0, 30, &owner));
  ASSERT_EQ(model->rois()->size(), 1);
  // Becomes null when the ROI is destroyed, which a plain pointer could not tell.
  QPointer<QObject> c = model->rois()->at(0);
  ObjectListModel none(false);
  model->setRoiListSource([&](DocumentModel*) { return &none; });
  qor::test::CDocumentHarness other;
  model->setDocument(other.document.get());
  // Delivers deferred deletions first, so a ROI given to deleteLater by the switch would be gone
  // by the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(c.isNull());
  EXPECT_EQ(model->rois()->size(), 0);
  // The model lives until TearDown, longer than the documents and lists of this test, so it has to
  // let go of them here.
  model->setDocument(nullptr);
}

TEST_F(UserCalibrationModelTest, GrabsTheRoiMeanInCountsForALiveDocument)
{
  QObject owner;
  ObjectListModel documentRois(false);
  documentRois.append(new CStandInRoi("Image", 100, 0, &owner));
  documentRois.append(new CStandInRoi("box", 0, 1234.5, &owner));
  model->setRoiListSource([&](DocumentModel*) { return &documentRois; });
  bool live = false;
  // Captured by reference, so setting the variable later turns the document live without
  // installing a new source.
  model->setLiveSource([&](DocumentModel*) { return live; });
  model->create(3);
  qor::test::CDocumentHarness h;
  model->setDocument(h.document.get());
  // One bit per preset: 0b101 has bits 0 and 2 set, so preset 1 is missing although the
  // calibration has three pages. The grab enables the row's measurements to match.
  h.document->availablePresetsUpdatedWorker(0b101);
  // The row is made for the caller, who owns it, and is not among the model's rows.
  std::unique_ptr<UserCalibrationRowModel> dialogRow(model->createRow());

  // A document that is not live: nothing.
  model->startGrabbingDataForRow(dialogRow.get(), false);
  EXPECT_FALSE(model->dataIsBeingGrabbedForARow());

  live = true;
  model->startGrabbingDataForRow(dialogRow.get(), false);
  EXPECT_TRUE(model->dataIsBeingGrabbedForARow());
  EXPECT_TRUE(dialogRow->measurementAt(0)->enabled());
  EXPECT_FALSE(dialogRow->measurementAt(1)->enabled());
  EXPECT_TRUE(dialogRow->measurementAt(2)->enabled());

  // The mean is a count only while the document shows counts.
  h.document->setUnit(DocumentModel::TEMPERATURE_FACTORY);
  // The active preset picks the measurement that is filled, here number 2 of the row.
  h.document->setActivePreset(2);
  // The timer's slot is called directly, so the test does not wait for real time to pass.
  model->timeoutGrabTimer();
  EXPECT_EQ(dialogRow->measurementAt(2)->value(), 0.0);
  h.document->setUnit(DocumentModel::COUNTS);
  model->timeoutGrabTimer();
  // The mean of box, the one offered ROI and so the selected one. Measurement 0 is enabled too but
  // stays at zero, because its preset is not the active one.
  EXPECT_EQ(dialogRow->measurementAt(2)->value(), 1234.5);
  EXPECT_EQ(dialogRow->measurementAt(0)->value(), 0.0);
  // A detached row touches no calibration.
  EXPECT_EQ(model->calibration().GetPage(2)->GetCalPointCount(), 0u);

  model->stopGrabbingData();
  EXPECT_FALSE(model->dataIsBeingGrabbedForARow());
  // Detaches the model before the document and the list it reads go out of scope.
  model->setDocument(nullptr);
}

TEST_F(UserCalibrationModelTest, RunsPostedRequestsOfItsTypes)
{
  std::vector<int> ran;
  // Both ends of the accepted range and the types just outside it: 1000 and 2000 run, 999 and 2001
  // are ignored.
  for (int type : {999, 1000, 1500, 2000, 2001})
    QCoreApplication::postEvent(model.get(), MakeInvokeEvent(type, [&ran, type] { ran.push_back(type); }));
  // Delivers the model's events at once and in the order posted, while the vector they write to
  // still exists.
  QCoreApplication::sendPostedEvents(model.get());
  EXPECT_EQ(ran, (std::vector<int>{1000, 1500, 2000}));
}

} // namespace
} // namespace qor::ir::test

#include "UserCalibrationModelTest.moc"
