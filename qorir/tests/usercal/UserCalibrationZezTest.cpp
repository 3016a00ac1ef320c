// ZEZ tags through include files: where each imported keyword line lands
// (suffixes, settings, numbers that are refused), the exported bytes, the
// round trip and the removal of the free tags.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "core/markup/KeywordHeader.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

#include <functional>
#include <limits>

namespace qor::ir::test {
namespace {

class UserCalibrationZezTest : public ::testing::Test
{
protected:
  void SetUp() override { ClearCalibrationSettings(); }
  void TearDown() override
  {
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void load(int pages)
  {
    model = std::make_unique<UserCalibrationModel>();
    ASSERT_TRUE(model->load(folder.writeCal("c.cal", MakeCalibration(std::vector<SPage>(std::size_t(pages),
                                                                                        LinearPage({20, 60}))))));
    ASSERT_EQ(model->numPages(), pages);
  }
  // An include file of the lines given (CR LF added).
  QString include(const QString& name, const QByteArrayList& lines)
  {
    QByteArray text = "HdSize auto\r\n";
    for (const QByteArray& line : lines)
      text += line + "\r\n";
    text += "DATA\r\n";
    folder.writeText(name, text);
    return folder.path(name);
  }
  // Every tag as "page:name=value", page -1 for the calibration's own.
  QStringList tags() const
  {
    QStringList out;
    const auto add = [&out](int page, const UserCalibrationTagListModel* list) {
      for (int i = 0; i < list->size(); ++i)
        out << QStringLiteral("%1:%2=%3").arg(page).arg(list->nameAt(i), list->valueAt(i));
    };
    add(-1, model->tags());
    for (int p = 0; p < model->numPages(); ++p)
      add(p, model->pageAt(p)->tags());
    return out;
  }

  CCalibrationFolder folder;
  std::unique_ptr<UserCalibrationModel> model;
};

TEST_F(UserCalibrationZezTest, WhereTagLinesLand)
{
  struct SCase
  {
    const char* line;
    int pages;
    QStringList tags;
  };
  const SCase cases[] = {
      {"GAIN_3 1.5", 4, {"3:GAIN=1.5"}},
      {"GAIN_3 1.5", 3, {}},
      {"LENS_2 wide angle", 3, {"2:LENS=wide angle"}},
      {"LENS_2 wide", 2, {}},
      {"NAME_12 x", 3, {"-1:NAME_12=x"}},
      {"A_B_1 v", 3, {"1:A_B=v"}},
      {"Gain 7", 1, {"-1:Gain=7"}},
      {"EMPTY", 1, {"-1:EMPTY="}},
      // Structure keywords are no tags, whatever their case or suffix.
      {"Data_0 x", 1, {}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.line);
    load(c.pages);
    ASSERT_TRUE(model->importZezFile(include("t.inc", {c.line}), false));
    EXPECT_EQ(tags(), c.tags);
  }
}

TEST_F(UserCalibrationZezTest, SettingLines)
{
  struct SCase
  {
    const char* line;
    std::function<double(const UserCalibrationModel&)> value;
    std::function<bool(const UserCalibrationModel&)> on;
    double expected; // NaN: skipped, the old state kept
  };
  const double skipped = std::numeric_limits<double>::quiet_NaN();
  const auto range = [](const UserCalibrationModel& m) { return m.slantRange(); };
  const auto rangeOn = [](const UserCalibrationModel& m) { return m.slantRangeValid(); };
  const auto factor = [](const UserCalibrationModel& m) { return m.pageAt(2)->tpFact(); };
  const auto factorOn = [](const UserCalibrationModel& m) {
    return m.pageAt(0)->tpFactValid() && m.pageAt(1)->tpFactValid() && m.pageAt(2)->tpFactValid();
  };
  const auto horz = [](const UserCalibrationModel& m) { return m.fovHorz(); };
  const auto vert = [](const UserCalibrationModel& m) { return m.fovVert(); };
  const auto fovOn = [](const UserCalibrationModel& m) { return m.fovValid(); };
  const auto low = [](const UserCalibrationModel& m) { return m.bandpassOverrideLow(); };
  const auto high = [](const UserCalibrationModel& m) { return m.bandpassOverrideHigh(); };
  const auto bandOn = [](const UserCalibrationModel& m) { return m.bandpassOverride(); };
  const SCase cases[] = {
      // The suffix of a setting is ignored: every page takes the factor.
      {"tpfact_1 0.9", factor, factorOn, 0.9},
      {"TPFACT 0", factor, factorOn, skipped},
      {"SLTRNG 1500", range, rangeOn, 1500},
      {"SLTRNG abc", range, rangeOn, skipped},
      {"SLTRNG 1e400", range, rangeOn, skipped},
      {"SLTRNG nan", range, rangeOn, skipped},
      {"IHFOV 250.5", horz, fovOn, 250.5},
      {"ivfov 125", vert, fovOn, 125},
      {"IHFOV -1", horz, fovOn, skipped},
      {"SBPLO 3.25", low, bandOn, 3.25},
      {"SBPLO 3,5", low, bandOn, skipped}, // not a number of the C locale
      {"SBPUP 4.5", high, bandOn, 4.5},
      {"SBPUP 25", high, bandOn, skipped},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.line);
    load(3);
    const double before = c.value(*model);
    ASSERT_FALSE(c.on(*model));
    ASSERT_TRUE(model->importZezFile(include("s.inc", {c.line}), false));
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(c.on(*model));
      EXPECT_EQ(c.value(*model), before);
    } else {
      EXPECT_TRUE(c.on(*model));
      EXPECT_EQ(c.value(*model), c.expected);
      EXPECT_TRUE(model->dirty());
    }
    EXPECT_TRUE(tags().isEmpty());
  }
}

TEST_F(UserCalibrationZezTest, ImportReplacesAndClears)
{
  load(2);
  model->tags()->add("Lens", "old");
  model->pageAt(1)->tags()->add("GAIN", "1");
  model->setSlantRangeValid(true);
  ASSERT_TRUE(model->importZezFile(include("a.inc", {"Lens new", "lens second", "GAIN_1 2"}), false));
  // In place for the same name, a second tag for another letter case.
  EXPECT_EQ(tags(), (QStringList{"-1:Lens=new", "-1:lens=second", "1:GAIN=2"}));
  EXPECT_TRUE(model->slantRangeValid());

  // A file that is not there changes nothing, even when clearing first; so
  // does a file that is no keyword header.
  EXPECT_FALSE(model->importZezFile(folder.path("missing.inc"), true));
  folder.writeText("text.inc", "just text\r\n");
  EXPECT_FALSE(model->importZezFile(folder.path("text.inc"), true));
  EXPECT_EQ(tags().size(), 3);
  EXPECT_TRUE(model->slantRangeValid());

  // Clearing first switches the settings off and empties every list.
  model->pageAt(0)->setTpFactValid(true);
  QSignalSpy validChanged(model.get(), &UserCalibrationModel::commonTPFactValidChanged);
  ASSERT_TRUE(model->importZezFile(include("b.inc", {"Only 1"}), true));
  EXPECT_EQ(tags(), (QStringList{"-1:Only=1"}));
  EXPECT_FALSE(model->slantRangeValid());
  EXPECT_FALSE(model->pageAt(0)->tpFactValid());
  EXPECT_EQ(validChanged.count(), 1);

  // The settings stay when the free tags go.
  model->setFovValid(true);
  model->removeAllAdditionalZezTags();
  EXPECT_TRUE(tags().isEmpty());
  EXPECT_TRUE(model->fovValid());
}

TEST_F(UserCalibrationZezTest, LineBreaksNeverBecomeKeywords)
{
  load(1);
  // A lone CR inside a line: whatever the header makes of it, no tag
  // carries a line break into the next export.
  folder.writeText("cr.inc", "HdSize auto\r\nNOTE one\rINJECT 1\r\nDATA\r\n");
  model->importZezFile(folder.path("cr.inc"), false);
  for (const QString& tag : tags())
    EXPECT_FALSE(tag.contains(QLatin1Char('\r')) || tag.contains(QLatin1Char('\n'))) << tag.toStdString();
  // The lists refuse such texts themselves.
  EXPECT_EQ(model->tags()->add("A B", "x"), -1);
  EXPECT_EQ(model->tags()->add("A", "x\ry"), -1);
  EXPECT_EQ(model->tags()->addOrReplace("A\n", "x"), -1);
  EXPECT_FALSE(model->tags()->setValueAt(0, "x\ny"));
}

TEST_F(UserCalibrationZezTest, ExportBytesAndRoundTrip)
{
  load(2);
  // Everything switched off and no tags: the size line, the padding, DATA.
  ASSERT_TRUE(model->exportZezFile(folder.path("empty.inc")));
  const QByteArray padding = QByteArray::fromStdString(MakeKeywordPadding(CKeywordHeader::kStandardPadding));
  ASSERT_EQ(padding.size(), 2048);
  EXPECT_EQ(padding.count("\r\n"), 51);
  EXPECT_EQ(folder.read("empty.inc"), "HdSize auto\r\n" + padding + "DATA\r\n");

  model->pageAt(0)->setTpFactValid(true);
  model->pageAt(0)->setTpFact(0.95);
  model->pageAt(1)->setTpFactValid(true);
  model->pageAt(1)->setTpFact(0.5);
  model->setSlantRangeValid(true);
  model->setSlantRange(1e6);
  model->setBandpassOverride(true);
  model->setBandpassOverrideLow(3.5);
  model->setBandpassOverrideHigh(4.75);
  model->tags()->add("Lens", "50mm f/2");
  model->pageAt(1)->tags()->add("GAIN", "2");
  model->pageAt(1)->tags()->add("Grün", "ü");
  ASSERT_TRUE(model->exportZezFile(folder.path("all.inc")));
  // Only page 0's factor is written.
  EXPECT_EQ(folder.read("all.inc"), "HdSize auto\r\nTPFACT 0.95\r\nSLTRNG 1e+06\r\nSBPLO 3.5\r\nSBPUP 4.75\r\n"
                                    "Lens 50mm f/2\r\nGAIN_1 2\r\n" +
                                        QString::fromUtf8("Grün_1 ü").toUtf8() + "\r\n" + padding + "DATA\r\n");

  // Back into a fresh calibration of as many pages.
  const QStringList exported = tags();
  load(2);
  ASSERT_TRUE(model->importZezFile(folder.path("all.inc"), true));
  EXPECT_EQ(tags(), exported);
  EXPECT_EQ(model->pageAt(1)->tpFact(), 0.95);
  EXPECT_EQ(model->slantRange(), 1e6);
  EXPECT_EQ(model->bandpassOverrideHigh(), 4.75);
  EXPECT_FALSE(model->fovValid());

  EXPECT_FALSE(model->exportZezFile(folder.path("missing/dir/x.inc")));
}

TEST_F(UserCalibrationZezTest, TagListUnderTheModelTester)
{
  load(1);
  UserCalibrationTagListModel* list = model->pageAt(0)->tags();
  QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy sizes(list, &UserCalibrationTagListModel::sizeChanged);
  QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
  EXPECT_EQ(list->add("Gain", "1"), 0);
  EXPECT_EQ(list->add("Gain", "2"), 1);
  EXPECT_EQ(list->add("Other", "3"), 2);
  EXPECT_EQ(list->indexOf("Gain"), 0);
  EXPECT_EQ(list->indexOf("gain"), -1);
  EXPECT_EQ(list->addOrReplace("Other", "4"), 2);
  EXPECT_EQ(list->valueAt(2), "4");
  EXPECT_EQ(list->addOrReplace("New", "5"), 3);
  EXPECT_TRUE(list->rename("New", "Gain"));
  EXPECT_EQ(list->data(list->index(3), Qt::ToolTipRole).toString(), "5");
  EXPECT_EQ(list->nameAt(-1), "");
  EXPECT_EQ(list->valueAt(list->size()), "");
  EXPECT_FALSE(list->setNameAt(list->size(), "x"));
  EXPECT_TRUE(model->dirty());
  sizes.clear();
  removed.clear();
  list->removeAll();
  EXPECT_EQ(removed.count(), 4);
  EXPECT_EQ(sizes.count(), 4);
  EXPECT_EQ(list->size(), 0);
}

} // namespace
} // namespace qor::ir::test
