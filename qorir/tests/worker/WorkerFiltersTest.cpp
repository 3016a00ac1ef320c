// Filter-chain requests on a shown frame: the chain changes, the frame is
// filtered again, and the status and any-filter-active state follow.

#include "qorir/tests/worker/WorkerFixture.h"

#include "core/filter/ImageFilter.h"
#include "core/filter/PointImageFilters.h"
#include "core/filter/SubtractionImageFilters.h"

namespace {

using namespace qor;
using qor::test::CContainerFolder;
using qor::test::CWorkerHarness;

// Changes the filter chain of an open document and checks what follows from it: the order of the
// filters, the picture, the any-filter-active flag and the status number. The fixture shows frame
// 1 with a fixed range and starts recording only after that has settled. Requests go to the
// worker's thread, and their effects reach the relay while Drain processes events, so a test
// drains before it compares. Hashes stand for pictures: equal hashes mean equal pixels.
class WorkerFilterChain : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(h.Open(folder.Single(QStringLiteral("five"), test::Frames(5, 4, 3))));
    h.worker->JumpTo(1);
    // A fixed scale, so that filtered values show as other colours.
    h.worker->SetLevelAndSpan(ir::ELevelAndSpan::Manual, 1000, 1050);
    ASSERT_TRUE(h.Drain());
    // Connected after the drain, and the status list cleared below, so that announcements from
    // opening and jumping do not mix with a test's own.
    QObject::connect(h.worker, &DocumentModelWorker::filtersActiveChanged, &h.relay,
                     [this](bool a) { active.push_back(a); });
    h.relay.filterStatus.clear();
  }

  // The names are copied on the worker's thread, so the chain is not read while a request is
  // changing it.
  std::vector<std::string> Chain()
  {
    return h.OnWorker([w = h.worker] {
      std::vector<std::string> names;
      for (uint32_t i = 0; i < w->GetPipeline().GetFilterCount(); ++i)
        names.push_back(w->GetPipeline().GetFilter(i)->GetName());
      return names;
    });
  }

  QByteArray LastPicture() const { return h.relay.images.empty() ? QByteArray() : h.relay.images.back().hash; }

  CContainerFolder folder;
  CWorkerHarness h;
  std::vector<bool> active;
};

TEST_F(WorkerFilterChain, AddRemoveMoveAndSwapChangeTheChainAndThePicture)
{
  auto gain = ir::CreateImageFilter("Gain");
  auto offset = ir::CreateImageFilter("Offset");
  auto power = ir::CreateImageFilter("Power");
  // The worker does not have the filter yet, so it can be set directly; once it is in the chain,
  // changes go through SetFilterSettings.
  std::static_pointer_cast<ir::CGainImageFilter>(gain)->SetGain(3.0f);
  const QByteArray plain = LastPicture();
  h.worker->AddFilter(gain);
  h.worker->AddFilter(offset);
  h.worker->AddFilter(power);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Chain(), (std::vector<std::string>{"Gain", "Offset", "Power"}));
  // Three filters were added but the flag is announced once, because only the first one changed
  // it.
  EXPECT_EQ(active, (std::vector<bool>{true}));
  EXPECT_EQ(h.relay.filterStatus.front(), 1) << "busy as soon as the first is posted";
  EXPECT_EQ(h.relay.filterStatus.back(), 0) << "ready once the last has run";
  // Two pictures come from the fixture, for the jump and for the range, and one from each added
  // filter.
  EXPECT_EQ(h.relay.images.size(), 5u);
  h.worker->MoveFilter(power, -1);
  h.worker->MoveFilter(gain, -1); // at the front already
  // Power has moved up, so the chain is Gain, Power, Offset. This call exchanges positions 0 and
  // 2, giving Offset, Power, Gain; taking Gain out and inserting it at the end would have given
  // Power, Offset, Gain.
  h.worker->MoveFilterByIndex(0, 2);
  h.worker->MoveFilterByIndex(0, 3); // past the end
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Chain(), (std::vector<std::string>{"Offset", "Power", "Gain"}));
  h.worker->RemoveFilter(offset);
  h.worker->RemoveFilter(offset); // not in the chain any more
  h.worker->RemoveFilter(power);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(Chain(), (std::vector<std::string>{"Gain"}));
  const QByteArray gained = LastPicture();
  EXPECT_NE(gained, plain);
  h.worker->RemoveFilter(gain);
  ASSERT_TRUE(h.Drain());
  // With the chain empty again the picture must match the unfiltered one exactly, so no filter
  // result is left behind.
  EXPECT_EQ(LastPicture(), plain);
  EXPECT_EQ(active, (std::vector<bool>{true, false}));
}

TEST_F(WorkerFilterChain, SwitchingAFilterOrTheChainRunsOnlyOnAChange)
{
  auto gain = ir::CreateImageFilter("Gain");
  h.worker->AddFilter(gain);
  ASSERT_TRUE(h.Drain());
  const std::size_t pictures = h.relay.images.size();
  h.worker->SetFilterActive(gain, true);
  h.worker->SetFiltersEnabled(true);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.images.size(), pictures) << "nothing changed, nothing shown";
  h.worker->SetFiltersEnabled(false);
  h.worker->SetFiltersEnabled(true);
  h.worker->SetFilterActive(gain, false);
  ASSERT_TRUE(h.Drain());
  // Chain off, chain on and filter off are three changes, hence three pictures. The flag ends
  // false although the chain is enabled, as its only filter is inactive.
  EXPECT_EQ(h.relay.images.size(), pictures + 3);
  EXPECT_EQ(active, (std::vector<bool>{true, false, true, false}));
  // Every count that went in came out.
  h.relay.filterStatus.clear();
  // Even a request that changes nothing raises the status to 1 and brings it back to 0.
  h.worker->SetFiltersEnabled(true);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.filterStatus, (std::vector<int>{1, 0}));
}

TEST_F(WorkerFilterChain, ASettingsChangeRunsWhereTheFilterLives)
{
  auto gain = ir::CreateImageFilter("Gain");
  h.worker->AddFilter(gain);
  ASSERT_TRUE(h.Drain());
  const QByteArray before = LastPicture();
  // The callable keeps only a raw pointer; gain holds the filter alive until after the drain, by
  // which time the callable has run and GetGain can be read from this thread.
  auto* raw = static_cast<ir::CGainImageFilter*>(gain.get());
  h.worker->SetFilterSettings(delegate::FromCallable([raw] { raw->SetGain(0.5f); }));
  ASSERT_TRUE(h.Drain());
  EXPECT_NE(LastPicture(), before);
  EXPECT_EQ(raw->GetGain(), 0.5f);
}

TEST_F(WorkerFilterChain, TheStatusSaysWhetherTheFiltersCanDeliver)
{
  // A frame average over a paused recording is still collecting.
  h.worker->AddFilter(ir::CreateImageFilter("Frame Average"));
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.filterStatus.back(), 1);
  // A subtraction whose file does not open cannot work at all.
  auto subtraction = ir::CreateImageFilter("File Subtraction");
  std::static_pointer_cast<ir::CFileSubtractionImageFilter>(subtraction)->SetFile(L"/no/such/recording.ats");
  h.worker->AddFilter(subtraction);
  ASSERT_TRUE(h.Drain());
  // The frame average is still in the chain and still collecting, so a filter that cannot work
  // outranks one that is merely not ready.
  EXPECT_EQ(h.relay.filterStatus.back(), 2);
  h.worker->RemoveFilter(subtraction);
  // With the subtraction gone, index 0 is the frame average. It is switched off directly on the
  // worker's thread, and the request that follows brings the new status.
  h.OnWorker([w = h.worker] { w->GetPipeline().GetFilter(0)->SetActive(false); });
  h.worker->SetFiltersEnabled(false);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.filterStatus.back(), 0);
}

} // namespace
