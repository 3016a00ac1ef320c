// The files of a user calibration without the models: the probe order of
// the four kinds, every way a read fails, the checks of what is read, and
// what goes into a recording.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "core/file/ImagerFileFactory.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/VemkReduceObject.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>

namespace qor::ir::test {
namespace {

using K = EUserCalibrationKind;
// NaN compares false with everything, so a plain check such as "step <= 0" lets it through; that
// is why NaN appears in the fault tables beside infinity and the ordinary bad values.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The sound baseline of these tests. The fault table reaches into pages 0 and 1 and points 0 and 1
// by index, and the probe test expects two pages with 60 degrees as the last point, so a smaller
// calibration here would break both.
CVemkFile TwoPages()
{
  return MakeCalibration({LinearPage({20, 40}), LinearPage({40, 60})});
}

// Takes a name relative to the temporary folder. Callers that leave out the reason pass null on,
// so the failure test also covers reading without a place for the message.
bool Read(const CCalibrationFolder& folder, const QString& name, SUserCalibrationContent& content,
          std::string* why = nullptr)
{
  return ReadUserCalibration(folder.disk(), folder.wide(name), content, why);
}

// Four of the six files carry the same calibration, so the rows differ by how the file wraps it
// and by which corrections come along.
TEST(UserCalibrationFiles, ProbesEachKindInTurn)
{
  CCalibrationFolder folder;
  const CVemkFile calibration = TwoPages();
  folder.writeCal("plain.cal", calibration);
  folder.writePack("full.xcalpk", &calibration, {1});
  folder.writePack("nuc.xnucpk", nullptr, {0, 5});
  // The include file only points at named.cal, so it is expected to read back as kind Cal, just
  // like the calibration opened directly.
  folder.writeInclude("keys.inc", "named.cal", calibration);
  folder.writeRecording("bare.ats", {0, 2, 0, 2});
  folder.writeRecording("carrying.ats", {0, 1}, &calibration, {1});

  struct SCase
  {
    const char* name;
    K kind;
    bool hasCal;
    std::size_t pages;
    // Available marks the presets a correction could belong to, loaded those whose correction the
    // file really holds. A pack of corrections alone offers all eight slots though it fills only 0
    // and 5; a bare recording offers just the presets its frames use.
    std::array<bool, 8> available;
    std::array<bool, 8> loaded;
  } cases[] = {
      {"plain.cal", K::Cal, true, 2, {1, 1, 0, 0, 0, 0, 0, 0}, {}},
      {"full.xcalpk", K::CalPack, true, 2, {1, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
      {"nuc.xnucpk", K::NucPack, false, 0, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 1, 0, 0}},
      {"keys.inc", K::Cal, true, 2, {1, 1, 0, 0, 0, 0, 0, 0}, {}},
      // Presets 0 and 2 present, no calibration: pages up to the highest.
      {"bare.ats", K::ImagerFile, false, 3, {1, 0, 1, 0, 0, 0, 0, 0}, {}},
      {"carrying.ats", K::ImagerFile, true, 2, {1, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SUserCalibrationContent content;
    std::string why;
    ASSERT_TRUE(Read(folder, c.name, content, &why)) << why;
    EXPECT_EQ(content.kind, c.kind);
    EXPECT_EQ(content.hasCal, c.hasCal);
    EXPECT_EQ(content.calibration.GetPageCount(), c.pages);
    EXPECT_EQ(content.nucAvailable, c.available);
    EXPECT_EQ(content.nucLoaded, c.loaded);
    // The flags and the sets must agree: a slot not flagged as loaded has to hold an empty set,
    // not leftovers.
    for (std::size_t i = 0; i < 8; ++i)
      EXPECT_EQ(content.nucSets[i].GetPixelCount() != 0, bool(c.loaded[i])) << i;
    if (c.hasCal) {
      // Stops the test here if a page is missing, since the next lines dereference page 1.
      ASSERT_GE(content.calibration.GetPageCount(), 2u);
      EXPECT_EQ(content.calibration.GetPage(1)->GetCalPointCount(), 2u);
      // 60 is the second point of the second page, so this also shows that pages and points keep
      // their order.
      EXPECT_DOUBLE_EQ(content.calibration.GetPage(1)->points[1]->temperature, 60.0);
    }
  }
}

TEST(UserCalibrationFiles, EveryFailureReadsAsFailure)
{
  CCalibrationFolder folder;
  // One page more than the eight preset slots.
  CVemkFile nine;
  for (int i = 0; i < 9; ++i)
    nine.AddPage();
  folder.writeCal("nine.cal", nine);
  folder.writeText("garbage.cal", "this is not a calibration\n");
  folder.writeText("empty.cal", "");
  // Starts with the signature of a ZIP entry but has no archive behind it, so looking at the first
  // bytes alone is not enough to accept it. The space after \x04 also ends the hex escape, which
  // would otherwise swallow the "b".
  folder.writeText("garbage.xcalpk", "PK\x03\x04 broken");
  // An include file that names its calibration outside its folder, and one
  // whose calibration is missing.
  folder.writeCal("outside.cal", TwoPages());
  folder.writeText("escape.inc", "HdSize auto\r\nCAFile ../outside.cal\r\nDATA\r\n");
  folder.writeText("missing.inc", "HdSize auto\r\nCAFile gone.cal\r\nDATA\r\n");
  QDir(folder.path(QString())).mkdir(QStringLiteral("folder"));
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened it
  // like a regular file would hang here instead of failing. The assertion matters because without
  // the pipe the case would pass merely as an absent file.
  ASSERT_EQ(mkfifo(folder.path("pipe.cal").toLocal8Bit().constData(), 0600), 0);

  for (const char* name : {"absent.cal", "nine.cal", "garbage.cal", "empty.cal", "garbage.xcalpk", "escape.inc",
                           "missing.inc", "folder", "pipe.cal"}) {
    SCOPED_TRACE(name);
    SUserCalibrationContent content;
    EXPECT_FALSE(Read(folder, name, content));
  }
}

// Each case spoils one value of an otherwise sound calibration, so a refusal can be put down to
// that value. The increment of 1e-4, for example, turns the 0 to 100 table into about a million
// rows.
TEST(UserCalibrationFiles, RefusesNumbersThatAreNoNumbers)
{
  using Fault = std::function<void(CVemkFile&)>;
  struct SCase
  {
    const char* what;
    Fault fault;
  } cases[] = {
      {"a point temperature", [](CVemkFile& c) { c.pages[0]->points[0]->temperature = kNaN; }},
      {"a point emissivity", [](CVemkFile& c) { c.pages[0]->points[0]->emissivity = kInf; }},
      {"a point's counts", [](CVemkFile& c) { c.pages[1]->points[1]->measurement = -kInf; }},
      {"a reflected constant", [](CVemkFile& c) { c.pages[0]->points[1]->reflectedRadiance = kNaN; }},
      {"a fitted coefficient", [](CVemkFile& c) { c.pages[0]->coeffs[1] = kNaN; }},
      {"an override coefficient",
       [](CVemkFile& c) { c.pages[1]->coeffsOverride = {true, 1, {0.0, kInf}}; }},
      {"a temperature override", [](CVemkFile& c) { c.pages[1]->tempCoeffsOverride = {false, 1, {kNaN, 1.0}}; }},
      {"a lookup value", [](CVemkFile& c) { c.pages[0]->lookupRadiance[3] = kNaN; }},
      {"the lookup increment 0", [](CVemkFile& c) { c.pages[0]->lookup.delta = 0.0; }},
      {"a negative increment", [](CVemkFile& c) { c.pages[0]->lookup.delta = -1.0; }},
      {"an increment of a million rows", [](CVemkFile& c) { c.pages[1]->lookup.delta = 1e-4; }},
      {"the lookup emissivity", [](CVemkFile& c) { c.pages[0]->lookup.emissivity = kNaN; }},
      {"a transmission factor", [](CVemkFile& c) { c.pages[0]->tpfact.value = kInf; }},
      {"a background value", [](CVemkFile& c) { c.pages[0]->background.value = kNaN; }},
      {"a range limit", [](CVemkFile& c) { c.pages[1]->maxCounts = kNaN; }},
      {"the slant range", [](CVemkFile& c) { c.range.value = kNaN; }},
      {"the band override", [](CVemkFile& c) { c.bandpassOverride.low = kInf; }},
      {"a top-hat step of 0", [](CVemkFile& c) { c.delta = 0.0; }},
      {"a response value", [](CVemkFile& c) { c.spectralResponse.gridResponse[7] = kNaN; }},
      {"nine pages", [](CVemkFile& c) {
         while (c.GetPageCount() < 9)
           c.AddPage();
       }},
  };
  // Without this check the cases below would prove nothing: a baseline refused for some other
  // reason would make them all pass.
  EXPECT_TRUE(IsSoundCalibration(TwoPages()));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case because the faults change the pages in place.
    CVemkFile calibration = TwoPages();
    c.fault(calibration);
    std::string why;
    EXPECT_FALSE(IsSoundCalibration(calibration, &why));
    EXPECT_FALSE(why.empty());
  }
}

// The two checks share their inputs but not their limit: 0 to 999.99 in steps of 0.01 gives 100000
// values, accepted as a lookup table and refused as a top-hat grid. In the overflow case both ends
// are finite and only their difference is infinite, so testing the ends alone would miss it.
TEST(UserCalibrationFiles, BoundsLookupTablesAndTopHats)
{
  struct SCase
  {
    double start, end, step;
    bool lookup, topHat;
  } cases[] = {
      {0, 100, 1, true, true},
      {100, 0, 1, true, true},        // reversed ends are fine
      {0, 5, 1, true, true},          // fewer than ten rows: the table takes ten
      {0, 1000, 0.01, false, false},  // 100001 rows: one too many for a table
      {0, 999.99, 0.01, true, false}, // exactly 100000 rows
      {3, 5, 1e-5, false, false},     // 200001 grid points
      {0, 100, 0, false, false},
      {0, 100, -1, false, false},
      {0, 100, kNaN, false, false},
      {kNaN, 100, 1, false, false},
      {0, kInf, 1, false, false},
      {-1e308, 1e308, 1e300, false, false}, // a span that overflows
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.step);
    EXPECT_EQ(IsSoundLookup(c.start, c.end, c.step), c.lookup);
    EXPECT_EQ(IsSoundTopHat(c.start, c.end, c.step), c.topHat);
  }
}

TEST(UserCalibrationFiles, StoresCorrectionsUnderTheirSlotAndRemovesTheRest)
{
  CCalibrationFolder folder;
  const CVemkFile calibration = TwoPages();
  // Begins with a calibration and corrections 0 and 1, so the store below has something to remove
  // as well as something to add.
  folder.writeRecording("run.ats", {0, 1, 2, 3}, &calibration, {0, 1});

  // Slot 3 holds a set whose maps say preset 0 (read from a file, or moved
  // down when a page went); slot 0 is unloaded now.
  std::array<bool, 8> loaded{};
  std::array<CNucCorrectionSet, 8> sets;
  loaded[3] = true;
  // Preset 0 is deliberately not the slot number; 8 by 6 matches the image size of the recording.
  sets[3] = MakeCorrection(0, 8, 6);
  // Differs from the fixture's gain of 1.5, so the value read back identifies this very set.
  sets[3].GetGain()[0] = 7.0f;
  // A null calibration removes the stored one rather than leaving it alone.
  ASSERT_TRUE(StoreIntoRecording(folder.disk(), folder.wide("run.ats"), nullptr, loaded, sets));

  SUserCalibrationContent content;
  ASSERT_TRUE(Read(folder, "run.ats", content));
  EXPECT_FALSE(content.hasCal);
  // With the calibration gone, the pages follow the frames again: the highest preset is 3, hence
  // four pages.
  EXPECT_EQ(content.calibration.GetPageCount(), 4u);
  EXPECT_EQ(content.nucLoaded, (std::array<bool, 8>{0, 0, 0, 1, 0, 0, 0, 0}));
  // The slot wins over the preset in the set's own header, which said 0.
  EXPECT_EQ(content.nucSets[3].GetPreset(), 3);
  EXPECT_EQ(content.nucSets[3].GetGain()[0], 7.0f);

  // A recording that does not open stores nothing.
  EXPECT_FALSE(StoreIntoRecording(folder.disk(), folder.wide("absent.ats"), &calibration, loaded, sets));
}

TEST(UserCalibrationFiles, ACorrectionWithoutMapsIsNotLoaded)
{
  CCalibrationFolder folder;
  folder.writeRecording("run.ats", {0, 1});
  {
    // The inner block lets go of this handle before the file is read again below.
    const auto recording =
        file::CImagerFileFactory::GetInstance().Open(&folder.disk(), folder.wide("run.ats"), file::OpenWithSiblings);
    ASSERT_TRUE(recording);
    auto empty = std::make_shared<reduce::CCorrectionReduceObject>();
    // Marked valid and given a preset the frames use, so the missing maps are the only reason left
    // for not loading it.
    empty->valid = true;
    empty->preset = 1;
    ASSERT_TRUE(recording->SaveReduceObject(empty));
  }
  SUserCalibrationContent content;
  // The read as a whole still succeeds; an empty correction costs only its own slot.
  ASSERT_TRUE(Read(folder, "run.ats", content));
  EXPECT_FALSE(content.nucLoaded[1]);
  EXPECT_EQ(content.nucSets[1].GetPixelCount(), 0u);
}

} // namespace
} // namespace qor::ir::test
