// Pages across files: a page written out alone or every page into a file
// each, a page of another file copied in (also past the last page), the
// whole content replaced, and the page descriptions.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationNucModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace qor::ir::test {
namespace {

class UserCalibrationPageFilesTest : public ::testing::Test
{
protected:
  void SetUp() override { ClearCalibrationSettings(); }
  void TearDown() override
  {
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void load(const QString& url)
  {
    model = std::make_unique<UserCalibrationModel>();
    ASSERT_TRUE(model->load(url));
  }
  static CVemkFile threePages()
  {
    return MakeCalibration({LinearPage({20, 40, 150}), LinearPage({10, 30}), LinearPage({25})});
  }
  CVemkFile readBack(const QString& name) const
  {
    CVemkFile calibration;
    EXPECT_TRUE(calibration.Load(folder.disk(), folder.wide(name), 0)) << name.toStdString();
    return calibration;
  }

  CCalibrationFolder folder;
  std::unique_ptr<UserCalibrationModel> model;
};

TEST_F(UserCalibrationPageFilesTest, ExtractOneAndAll)
{
  load(folder.writeCal("three.cal", threePages()));
  for (int page : {-1, 3}) {
    EXPECT_FALSE(model->extractPage(page, folder.url("bad.cal")));
    EXPECT_FALSE(QFile::exists(folder.path("bad.cal")));
  }
  ASSERT_TRUE(model->extractPage(1, folder.url("one.cal")));
  const CVemkFile one = readBack("one.cal");
  ASSERT_EQ(one.GetPageCount(), 1u);
  EXPECT_EQ(one.GetPage(0)->GetCalPointCount(), 2u);
  EXPECT_FALSE(model->dirty());

  ASSERT_TRUE(model->extractAllPages(QUrl::fromLocalFile(folder.path("")).toString(), "run"));
  for (int i = 0; i < 3; ++i) {
    const CVemkFile extracted = readBack(QStringLiteral("run_PS%1.cal").arg(i));
    ASSERT_EQ(extracted.GetPageCount(), 1u);
    EXPECT_EQ(extracted.GetPage(0)->GetCalPointCount(), model->calibration().GetPage(std::size_t(i))->GetCalPointCount());
  }
  EXPECT_FALSE(QFile::exists(folder.path("run_PS3.cal")));

  // Base names that would leave the folder, or change the name as URL
  // text, write nothing.
  QDir(folder.path("")).mkdir("sub");
  for (const char* base : {"", "../up", "sub/x", "a\\b", "x#y", ".."}) {
    SCOPED_TRACE(base);
    EXPECT_FALSE(model->extractAllPages(QUrl::fromLocalFile(folder.path("sub")).toString(), QString::fromUtf8(base)));
  }
  EXPECT_TRUE(QDir(folder.path("sub")).isEmpty());
  EXPECT_FALSE(QFile::exists(folder.path("up_PS0.cal")));

  // A calibration without pages writes nothing and succeeds.
  load(folder.writeCal("none.cal", MakeCalibration({})));
  EXPECT_TRUE(model->extractAllPages(QUrl::fromLocalFile(folder.path("sub")).toString(), "none"));
  EXPECT_TRUE(QDir(folder.path("sub")).isEmpty());
}

TEST_F(UserCalibrationPageFilesTest, ImportPageIntoAndPastThePages)
{
  const QString source = folder.writeCal("source.cal", threePages());
  load(folder.writeCal("two.cal", MakeCalibration({LinearPage({30, 50}), LinearPage({35, 55})})));
  ASSERT_EQ(model->graphs()->size(), 2);

  // Refused: no such source page, a destination beyond the presets, a
  // source that is not a calibration; nothing changes.
  folder.writeText("text.cal", "no calibration");
  EXPECT_FALSE(model->importPage(0, source, 3));
  EXPECT_FALSE(model->importPage(8, source, 0));
  EXPECT_FALSE(model->importPage(0, folder.url("text.cal"), 0));
  EXPECT_FALSE(model->importPage(0, folder.url("missing.cal"), 0));
  EXPECT_FALSE(model->dirty());

  QSignalSpy updates(model.get(), &UserCalibrationModel::updateGraph);
  ASSERT_TRUE(model->importPage(1, source, 0));
  EXPECT_EQ(model->calibration().GetPage(1)->GetCalPointCount(), 3u);
  ASSERT_EQ(updates.count(), 2);
  EXPECT_EQ(updates[0], (QVariantList{0x1u, -1}));
  EXPECT_EQ(updates[1], (QVariantList{0x7F0u, 1}));
  EXPECT_TRUE(model->dirty());
  EXPECT_EQ(model->pageAt(1)->points()->size(), 3);
  EXPECT_EQ(model->graphs()->size(), 2);

  // Past the last page: the calibration grows, and so do the page models
  // and the correction slots that exist.
  ASSERT_TRUE(model->importPage(4, source, 1));
  ASSERT_EQ(model->calibration().GetPageCount(), 5u);
  EXPECT_EQ(model->numPages(), 5);
  EXPECT_EQ(model->pageAt(4)->page(), model->calibration().GetPage(4));
  EXPECT_EQ(model->pageAt(4)->points()->size(), 2);
  EXPECT_TRUE(model->nucAt(4)->available());
  EXPECT_FALSE(model->nucAt(5)->available());
  // One default graph for the new page with points, none again for the others.
  EXPECT_EQ(model->graphs()->size(), 3);
}

TEST_F(UserCalibrationPageFilesTest, ReplaceKeepsFileAndCorrections)
{
  const CVemkFile packed = MakeCalibration({LinearPage({30, 50})});
  const QString packWithCal = folder.writePack("q.xcalpk", &packed, {0, 1});
  load(packWithCal);
  const auto type = model->fileType();
  ASSERT_TRUE(model->nucAt(1)->loaded());
  EXPECT_FALSE(model->replaceCal(folder.url("missing.cal")));
  EXPECT_FALSE(model->dirty());

  ASSERT_TRUE(model->replaceCal(folder.writeCal("three.cal", threePages())));
  EXPECT_EQ(model->url(), packWithCal);
  EXPECT_EQ(model->fileType(), type);
  EXPECT_TRUE(model->dirty());
  EXPECT_EQ(model->numPages(), 3);
  EXPECT_TRUE(model->nucAt(0)->loaded());
  EXPECT_TRUE(model->nucAt(1)->loaded());
  EXPECT_TRUE(model->nucAt(2)->available());

  // Fewer pages: the corrections of the presets that went are unloaded.
  ASSERT_TRUE(model->replaceCal(folder.writeCal("one.cal", MakeCalibration({LinearPage({30, 50})}))));
  EXPECT_TRUE(model->nucAt(0)->loaded());
  EXPECT_FALSE(model->nucAt(1)->loaded());
  EXPECT_FALSE(model->nucAt(1)->available());
}

TEST_F(UserCalibrationPageFilesTest, PageDescriptions)
{
  CVemkFile calibration = threePages();
  calibration.GetPage(1)->points[1]->SetEnabled(false, true);
  calibration.AddPage();
  calibration.GetPage(0)->autoRange = false;
  calibration.GetPage(0)->SetRange(20.0, 150.0, 0, 1, 0, 1);
  const QString url = folder.writeCal("d.cal", calibration);
  const QStringList expected = {"Preset 0: 20.0 - 150.0", "Preset 1: Almost Empty", "Preset 2: Almost Empty",
                                "Preset 3: Empty"};
  EXPECT_EQ(UserCalibrationModel().readRangesFromCalFile(url), expected);
  load(url);
  EXPECT_EQ(model->readRangesFromCurrentCal(), expected);
  EXPECT_TRUE(model->readRangesFromCalFile(folder.url("missing.cal")).isEmpty());
}

} // namespace
} // namespace qor::ir::test
