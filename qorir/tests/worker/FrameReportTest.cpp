// The hand-off of a frame's reports: a report posted through its channel is
// replayed by the relay as the worker's signals, in the order recorded, and
// comes back to be used again; a report is never handed out twice; a relay
// destroyed with a report in flight drops it and gives its picture back;
// a report whose lists a receiver still holds is passed over, so that the
// next frame writes into lists no one shares.

#include "qorir/worker/DocumentModelWorker.h"
#include "qorir/worker/FrameReport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qor;
using ir::CFrameReport;
using ir::CFrameReportRelay;

// A picture whose release is seen.
QImage CountedImage(int* released)
{
  static uchar pixels[4 * 4 * 3];
  return QImage(pixels, 4, 4, 12, QImage::Format_RGB888, [](void* count) { ++*static_cast<int*>(count); }, released);
}

class FrameReportTest : public ::testing::Test
{
protected:
  // Every signal of the worker that a report carries, as it arrives.
  void Log()
  {
    QObject::connect(&worker, &DocumentModelWorker::frameNumberChanged, [this](uint32_t v) { log.emplace_back("frame", v); });
    QObject::connect(&worker, &DocumentModelWorker::renderedImage, [this](const QImage&) { log.emplace_back("picture", 0); });
    QObject::connect(&worker, &DocumentModelWorker::levelAndSpanUpdated,
                     [this](double min, double) { log.emplace_back("levelAndSpan", uint64_t(min)); });
    QObject::connect(&worker, &DocumentModelWorker::initLevelAndSpan,
                     [this](double min, double) { log.emplace_back("initLevelAndSpan", uint64_t(min)); });
    QObject::connect(&worker, &DocumentModelWorker::tickChanged, [this](qulonglong v) { log.emplace_back("tick", v); });
  }

  DocumentModelWorker worker;
  std::vector<std::pair<std::string, uint64_t>> log;
};

TEST_F(FrameReportTest, APostedReportIsReplayedInOrderAndComesBack)
{
  Log();
  auto relay = std::make_unique<CFrameReportRelay>(&worker);
  const auto channel = relay->Channel();
  int released = 0;
  for (uint32_t frame : {3u, 4u}) {
    CFrameReport* report = channel->Take();
    report->FrameNumber(frame);
    report->RenderedImage(CountedImage(&released));
    report->LevelAndSpan(frame == 3, frame, 0.0);
    report->Tick(frame * 10);
    ASSERT_TRUE(channel->Post(channel, report));
  }
  EXPECT_TRUE(log.empty());
  QCoreApplication::processEvents();
  const std::vector<std::pair<std::string, uint64_t>> expected = {
      {"frame", 3}, {"picture", 0}, {"initLevelAndSpan", 3}, {"tick", 30},
      {"frame", 4}, {"picture", 0}, {"levelAndSpan", 4},     {"tick", 40}};
  EXPECT_EQ(log, expected);
  // Both reports are free again, their pictures released.
  EXPECT_EQ(channel->FreeCount(), channel->ReportCount());
  EXPECT_EQ(released, 2);
}

TEST_F(FrameReportTest, AReportHandedBackTwiceIsHandedOutOnce)
{
  CFrameReportRelay relay(&worker);
  const auto channel = relay.Channel();
  CFrameReport* report = channel->Take();
  channel->Return(report);
  channel->Return(report);
  EXPECT_EQ(channel->FreeCount(), 1u);
  CFrameReport* first = channel->Take();
  CFrameReport* second = channel->Take();
  EXPECT_NE(first, second);
}

TEST_F(FrameReportTest, ARelayDestroyedWithAReportInFlightDropsItSafely)
{
  Log();
  auto relay = std::make_unique<CFrameReportRelay>(&worker);
  const auto channel = relay->Channel();
  int released = 0;
  CFrameReport* report = channel->Take();
  report->FrameNumber(1);
  report->RenderedImage(CountedImage(&released));
  ASSERT_TRUE(channel->Post(channel, report));
  relay.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(released, 1);
  EXPECT_EQ(channel->FreeCount(), 1u);
  // Later frames find the relay gone: the worker emits them itself.
  EXPECT_FALSE(channel->IsOpen());
  CFrameReport* later = channel->Take();
  later->Tick(1);
  EXPECT_FALSE(channel->Post(channel, later));
  channel->Return(later);
}

TEST_F(FrameReportTest, AReportWhoseListsAreHeldIsPassedOver)
{
  CFrameReportRelay relay(&worker);
  const auto channel = relay.Channel();
  QList<double> held;
  QObject::connect(&worker, &DocumentModelWorker::scaleUpdated,
                   [&](const QList<double>& scale, const QList<uint8_t>&, const QList<uint32_t>&) { held = scale; });
  const auto show = [&] {
    CFrameReport* report = channel->Take();
    ir::SReportScale& scale = report->Scale();
    scale.scale.resize(257);
    scale.status.resize(256);
    scale.counts.resize(258);
    EXPECT_TRUE(channel->Post(channel, report));
    QCoreApplication::processEvents();
    return report;
  };
  CFrameReport* first = show();
  const double* buffer = held.constData();
  // The receiver holds the first report's list: the next frame takes
  // another report rather than copying that list.
  CFrameReport* second = show();
  EXPECT_NE(second, first);
  // Now the receiver holds the second's: the first is written in place.
  CFrameReport* third = show();
  EXPECT_EQ(third, first);
  EXPECT_EQ(held.constData(), buffer);
  EXPECT_EQ(channel->ReportCount(), 2u);
}

} // namespace
