// Display-settings requests: each shows the frame already loaded again and
// announces what changed; the enumeration texts of the stored settings.

#include "qorir/tests/worker/WorkerFixture.h"

#include "core/filter/ImageFilter.h"
#include "core/palette/Palette.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "qorir/worker/DisplayModeTexts.h"

#include <functional>

namespace {

using namespace qor;
using qor::test::CContainerFolder;
using qor::test::CWorkerHarness;

// Posts display requests to a worker on its own thread and, once Drain has let them and their
// signals through, compares what the relay recorded. The fixture opens a pair of recordings and
// shows frame 1, so each request has a loaded frame to draw again. Reversed gives a palette with
// its table turned round, so the same values take other colours. Pipeline state is read through
// OnWorker, on the thread that uses it. The last two tests need no shown frame: one posts requests
// before any, the other checks enumeration texts without a worker.
QSharedPointer<reduce::CPalette> Reversed()
{
  auto palette = QSharedPointer<reduce::CPalette>::create();
  std::reverse(palette->table.begin(), palette->table.end());
  palette->SetTitle("Reversed");
  return palette;
}

// A document with a visible partner, its first frame shown.
class WorkerDisplay : public ::testing::Test
{
protected:
  void SetUp() override
  {
    test::SRecordingSpec visible = test::Frames(5);
    visible.type = EElementType::UInt8;
    const QString path = folder.Pair(QStringLiteral("doc"), test::Frames(5), visible);
    ASSERT_TRUE(h.Open(path));
    h.worker->JumpTo(1);
    ASSERT_TRUE(h.Drain());
    // ShowsAnotherPicture starts from images.back(), so one picture must exist before a test
    // begins.
    ASSERT_EQ(h.relay.images.size(), 1u);
  }

  // The picture a request shows, its hash compared with the one before.
  bool ShowsAnotherPicture(const std::function<void()>& post)
  {
    const QByteArray before = h.relay.images.back().hash;
    const std::size_t count = h.relay.images.size();
    post();
    EXPECT_TRUE(h.Drain());
    // The count is checked here and not left to the caller, so calls that ignore the returned
    // value still insist on exactly one picture.
    EXPECT_EQ(h.relay.images.size(), count + 1) << "one picture per request";
    return h.relay.images.size() > count && h.relay.images.back().hash != before;
  }

  // Must stay ahead of the harness: members are destroyed in reverse, and the worker has to be
  // shut down before its folder disappears.
  CContainerFolder folder;
  CWorkerHarness h;
};

TEST_F(WorkerDisplay, EachRequestShowsTheFrameAgain)
{
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetPalette(Reversed()); }));
  // Frame 1 spans 1010 to 1013, so a range of 1010 to 1011 changes its colours, and FromImage on
  // the next line changes them back.
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetLevelAndSpan(ir::ELevelAndSpan::Manual, 1010, 1011); }));
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetLevelAndSpan(ir::ELevelAndSpan::FromImage, 0, 0); }));
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetSegmentation(true, 1012, 1014); }));
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetSegmentation(false, 1012, 1014); }));
  // By now the range follows the image and segmentation is off again, so this is the plain picture
  // that returning to Thermal has to reproduce exactly.
  const QByteArray thermal = h.relay.images.back().hash;
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetQuvoFusionOptions(ir::EQuvoFusionMode::Visible, 0.5, 2.0); }));
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetQuvoFusionOptions(ir::EQuvoFusionMode::Thermal, 0.5, 2.0); }));
  EXPECT_EQ(h.relay.images.back().hash, thermal) << "Thermal gives the plain palette picture again";
  EXPECT_TRUE(ShowsAnotherPicture([&] {
    h.worker->SetQuvoFusionOptions(ir::EQuvoFusionMode::PIP, 0.5, 2.0);
  }));
  EXPECT_TRUE(ShowsAnotherPicture([&] { h.worker->SetQuvoFusionPipWindow(QRect(0, 0, 2, 2)); }));
  // From here on the returned value is dropped: these requests need not alter the pixels of so
  // small a frame, but each must still show it once.
  ShowsAnotherPicture([&] { h.worker->SetScaleOptions(ir::EScaleMode::Linear, 2, 5, 0, false); });
  ShowsAnotherPicture([&] { h.worker->SetLockScale(true); });
  ShowsAnotherPicture([&] { h.worker->SetQuvoFusionLevelAndSpan(1011, 1013); });
  ShowsAnotherPicture([&] { h.worker->SetNucConfig(false, true); });
  ShowsAnotherPicture([&] { h.worker->setShowSaturationColors(false); });
  ShowsAnotherPicture([&] { h.worker->setShowBadPixels(true); });
  ShowsAnotherPicture([&] { h.worker->SetUnit(UnitCounts, ETempType::Celsius); });
  EXPECT_EQ(h.relay.images.back().size, QSize(2, 2));
  // The image-view settings are only kept.
  const std::size_t count = h.relay.images.size();
  h.worker->setImageViewSettings(3.0, QPointF(1, 1), false, true, 270);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.images.size(), count);
}

TEST_F(WorkerDisplay, LevelAndSpanAnnouncesTheRangeUnlessManual)
{
  std::vector<std::pair<double, double>> updated;
  QObject::connect(h.worker, &DocumentModelWorker::levelAndSpanUpdated, &h.relay,
                   [&updated](double a, double b) { updated.emplace_back(a, b); });
  // IndexOf finds the first occurrence, so older names are cleared to make the order below belong
  // to this request alone.
  h.relay.names.clear();
  // The 5 and 6 are not what gets announced: in this mode the worker reports the frame's own 1010
  // and 1013.
  h.worker->SetLevelAndSpan(ir::ELevelAndSpan::FromImage, 5, 6);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.Count("levelAndSpanUpdated"), 1);
  EXPECT_GT(h.relay.IndexOf("levelAndSpanUpdated"), h.relay.IndexOf("renderedImage"));
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(updated[0], (std::pair<double, double>(1010, 1013))) << "the range of the frame shown";
  h.relay.names.clear();
  h.worker->SetLevelAndSpan(ir::ELevelAndSpan::Manual, 1011, 1013);
  ASSERT_TRUE(h.Drain());
  // In manual mode the caller already has the range, so only the scale is announced.
  EXPECT_EQ(h.relay.Count("levelAndSpanUpdated"), 0);
  EXPECT_EQ(h.relay.Count("scaleUpdated"), 1);
}

TEST_F(WorkerDisplay, ABurstOfLevelAndSpanRunsOnceWithTheLastValues)
{
  {
    // Holding the worker makes all ten requests wait in its queue together; otherwise it might run
    // some before the later ones are posted.
    auto gate = h.Gate();
    for (int i = 0; i < 10; ++i)
      h.worker->SetLevelAndSpan(ir::ELevelAndSpan::Manual, 1000 + i, 1020 + i);
    gate->release();
  }
  // Taking the count after the release is no race: the relay is filled only when this thread
  // processes events, which first happens in Drain.
  const std::size_t count = h.relay.images.size();
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.images.size(), count + 1);
  // The last pass has i = 9, which gives 1009 and 1029; the other nine requests leave neither a
  // picture nor a range behind.
  EXPECT_EQ(h.OnWorker([w = h.worker] {
              double a = 0.0;
              double b = 0.0;
              w->GetPipeline().GetLevelAndSpanRanges().GetRange(1, a, b);
              return std::make_pair(a, b);
            }),
            (std::pair<double, double>(1009, 1029)));
}

TEST_F(WorkerDisplay, AUnitChangeInManualModeAnnouncesTheRangeFirst)
{
  h.worker->SetLevelAndSpan(ir::ELevelAndSpan::Manual, 1011, 1013);
  ASSERT_TRUE(h.Drain());
  std::vector<std::pair<double, double>> manual;
  QObject::connect(h.worker, &DocumentModelWorker::initLevelAndSpan, &h.relay,
                   [&manual](double a, double b) { manual.emplace_back(a, b); });
  h.relay.names.clear();
  h.worker->SetUnit(UnitCounts, ETempType::Kelvin);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(manual, (std::vector<std::pair<double, double>>{{1011, 1013}}));
  // IndexOf gives -1 for a name that never came, which would pass here too; the check of the
  // manual list above is what proves the signal arrived.
  EXPECT_LT(h.relay.IndexOf("initLevelAndSpan"), h.relay.IndexOf("renderedImage"));
  for (const char* name : {"initSegmentation", "quvoFusionLevelAndSpanUpdated", "imageRangeUpdated", "scaleUpdated"})
    EXPECT_EQ(h.relay.Count(name), 1) << name;
}

TEST_F(WorkerDisplay, ThePaletteGivesTheRegionColours)
{
  std::vector<QList<QColor>> palettes;
  QObject::connect(h.worker, &DocumentModelWorker::initRoiPalette, &h.relay,
                   [&palettes](QList<QColor> p) { palettes.push_back(p); });
  h.worker->SetPalette(Reversed());
  // Palette requests replace a waiting one.
  ASSERT_TRUE(h.Drain());
  auto own = QSharedPointer<reduce::CPalette>::create();
  // The list for regions begins with this one colour and goes on with the two of the "roi"
  // palette, three entries in all.
  own->SetSpecialColor("imageROI", int32_t(reduce::PackColor(reduce::SRgb{1, 2, 3})));
  const reduce::SRgb colours[2] = {{10, 20, 30}, {40, 50, 60}};
  own->SetSpecialPalette("roi", colours, 2);
  h.worker->SetPalette(own);
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(palettes.size(), 2u);
  // Reversed sets no region colours, so the default list is expected: grey first, then sixteen
  // more from red to magenta.
  ASSERT_EQ(palettes[0].size(), 17);
  EXPECT_EQ(palettes[0][0], QColor(128, 128, 128));
  EXPECT_EQ(palettes[0][1], QColor(255, 0, 0));
  EXPECT_EQ(palettes[0][16], QColor(255, 0, 255));
  EXPECT_EQ(palettes[1], (QList<QColor>{QColor(1, 2, 3), QColor(10, 20, 30), QColor(40, 50, 60)}));
}

TEST_F(WorkerDisplay, TheFieldOfViewIsSetOrCleared)
{
  std::vector<reduce::CFOVReduceObject> fovs;
  QObject::connect(h.worker, &DocumentModelWorker::updateFov, &h.relay,
                   [&fovs](reduce::CFOVReduceObject f) { fovs.push_back(f); });
  reduce::CFOVReduceObject given;
  given.valid = true;
  given.autoUse = false;
  given.ihfov = 0.002;
  given.ivfov = 0.003;
  h.worker->SetFov(given, false);
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(fovs.size(), 1u);
  EXPECT_TRUE(fovs[0].valid);
  EXPECT_EQ(fovs[0].ihfov, 0.002);
  EXPECT_FALSE(fovs[0].autoUse);
  const QList<StringPair> rows = h.relay.sourceInfo;
  EXPECT_TRUE(rows.contains(StringPair(QStringLiteral("IVFOV"), QStringLiteral("0.0030"))));
  // The angles in the object stay at 0.002 and 0.003, yet zeros come back: an invalid field of
  // view is cleared, not passed on with stale numbers.
  given.valid = false;
  h.worker->SetFov(given, false);
  ASSERT_TRUE(h.Drain());
  ASSERT_EQ(fovs.size(), 2u);
  EXPECT_FALSE(fovs[1].valid);
  EXPECT_EQ(fovs[1].ihfov, 0.0);
  EXPECT_EQ(fovs[1].ivfov, 0.0);
}

// Open alone renders nothing, and no JumpTo follows, so every request here has to take its setting
// without a frame to draw.
TEST(WorkerDisplayRequests, NothingIsShownBeforeAFrameWasRendered)
{
  CContainerFolder folder;
  test::SRecordingSpec visible = test::Frames(5);
  visible.type = EElementType::UInt8;
  CWorkerHarness h;
  ASSERT_TRUE(h.Open(folder.Pair(QStringLiteral("doc"), test::Frames(5), visible)));
  int roiPalettes = 0;
  QObject::connect(h.worker, &DocumentModelWorker::initRoiPalette, &h.relay, [&roiPalettes] { ++roiPalettes; });
  h.worker->SetPalette(Reversed());
  h.worker->SetQuvoFusionOptions(ir::EQuvoFusionMode::Blending, 0.5, 2);
  h.worker->SetQuvoFusionPipWindow(QRect(0, 0, 1, 1));
  h.worker->setShowBadPixels(true);
  h.worker->setShowSaturationColors(false);
  h.worker->SetScaleOptions(ir::EScaleMode::Linear, 2, 5, 0, false);
  h.worker->SetSegmentation(true, 0, 1);
  h.worker->SetUnit(UnitCounts, ETempType::Celsius);
  h.worker->SetNucConfig(false, false);
  h.worker->DefaultObjectParameters();
  h.worker->AddFilter(ir::CreateImageFilter("Gain"));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.Count("renderedImage"), 0);
  EXPECT_EQ(roiPalettes, 1) << "the palette's colours still reach the regions";
}

TEST(WorkerDisplayTexts, EnumerationTextsReadBackWithoutRegardToCase)
{
  struct SCase
  {
    const char* (*name)(int32_t);
    int32_t (*parse)(std::string_view);
    int32_t count;
  };
  // Each row pairs a code-to-text function with its inverse and the number of valid codes, which
  // run from 0 to count - 1.
  const SCase cases[] = {{&ir::GetScaleModeName, &ir::ParseScaleMode, 10},
                         {&ir::GetLevelAndSpanName, &ir::ParseLevelAndSpan, 4},
                         {&ir::GetQuvoFusionModeName, &ir::ParseQuvoFusionMode, 6}};
  for (const SCase& c : cases) {
    for (int32_t code = 0; code < c.count; ++code) {
      std::string text = c.name(code);
      EXPECT_EQ(c.parse(text), code) << text;
      // std::tolower is undefined for negative values other than EOF, hence the cast through
      // unsigned char.
      for (char& ch : text)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(c.parse(text), code) << text;
    }
    EXPECT_STREQ(c.name(c.count), "Error");
    EXPECT_STREQ(c.name(-1), "Error");
    // Unknown text reads as 0, which is also a valid code, so a caller cannot tell the two apart
    // by the result.
    EXPECT_EQ(c.parse("no such mode"), 0);
  }
  // The round trip above would still hold if the codes were renumbered; these lines pin a few
  // texts to their numbers.
  EXPECT_EQ(ir::ParseScaleMode("kivu"), 7);
  EXPECT_STREQ(ir::GetLevelAndSpanName(3), "FromSegmentation");
  EXPECT_STREQ(ir::GetQuvoFusionModeName(3), "PIP");
}

} // namespace
