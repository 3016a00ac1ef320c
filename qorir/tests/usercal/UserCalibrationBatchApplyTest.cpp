// Writing a calibration into many recordings on the global pool: the order
// in which statuses and counters reach the interface thread, cancelling,
// the queue refused while a run goes on, recordings open as documents,
// destruction during a run, and the store that puts back what it replaced.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "core/file/ImagerFileFactory.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/VemkReduceObject.h"
#include "qorir/usercal/UserCalibrationBatchApplyModel.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace qor::ir::test {
namespace {

using E = UserCalibrationBatchApplyEntry;
using Batch = UserCalibrationBatchApplyModel;

// A store that fails for files named "bad", and holds on files named
// "held" until released.
struct SFakeStore
{
  std::mutex mutex;
  QStringList calls;
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released{release.get_future().share()};
  std::atomic<bool> sawCalibration{false};

  Batch::StoreFunction function()
  {
    return [this](const QString& url, const Batch::SSnapshot& snapshot) {
      {
        std::lock_guard lock(mutex);
        calls << url;
      }
      sawCalibration = snapshot.hasCal && snapshot.calibration.GetPageCount() == 1;
      if (url.contains("held")) {
        entered.set_value();
        released.wait();
      }
      return url.contains("bad") ? EStoreResult::Failed : EStoreResult::Stored;
    };
  }
};

class UserCalibrationBatchApplyTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ClearCalibrationSettings();
    model = std::make_unique<UserCalibrationModel>();
    ASSERT_TRUE(model->load(folder.writeCal("c.cal", MakeCalibration({LinearPage({20, 60})}))));
    batch = model->batchApply();
    batch->setStoreFunction(store.function());
  }
  void TearDown() override
  {
    model.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::vector<int> statuses() const
  {
    std::vector<int> out;
    for (QObject* item : batch->entries()->items())
      out.push_back(int(static_cast<E*>(item)->status()));
    return out;
  }
  bool waitForIdle() const
  {
    return QTest::qWaitFor([this] { return !batch->applying(); }, 60000);
  }

  CCalibrationFolder folder;
  std::unique_ptr<UserCalibrationModel> model;
  Batch* batch = nullptr;
  SFakeStore store;
};

TEST_F(UserCalibrationBatchApplyTest, StatusesAndCountersArriveInOrder)
{
  QSignalSpy applying(batch, &Batch::applyingChanged);
  batch->start();
  EXPECT_FALSE(batch->applying());
  EXPECT_EQ(applying.count(), 0);

  batch->addMultiple({"file:///a.ats", "file:///bad.ats", "file:///c.ats"});
  // What the views see, in order: every counter step with its values and
  // every status change, ending with the run's end.
  QStringList log;
  QObject::connect(batch, &Batch::reportingChanged, [&] {
    log << QStringLiteral("counters %1 %2 %3 %4 %5")
               .arg(batch->numNotStarted())
               .arg(batch->numFailed())
               .arg(batch->numSucceeded())
               .arg(batch->numAttempted())
               .arg(batch->progress(), 0, 'f', 3);
  });
  QObject::connect(batch, &Batch::applyingChanged,
                   [&] { log << QStringLiteral("applying %1").arg(batch->applying()); });
  for (int i = 0; i < 3; ++i) {
    auto* entry = static_cast<E*>(batch->entries()->at(i));
    QObject::connect(entry, &E::statusChanged,
                     [&log, entry, i] { log << QStringLiteral("entry %1 %2").arg(i).arg(int(entry->status())); });
  }
  batch->start();
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(log, (QStringList{"applying 1", "counters 3 0 0 0 0.000", "entry 0 1", "entry 0 3",
                              "counters 2 0 1 1 0.333", "entry 1 1", "entry 1 2", "counters 1 1 1 2 0.667",
                              "entry 2 1", "entry 2 3", "counters 0 1 2 3 1.000", "applying 0"}));
  EXPECT_EQ(statuses(), (std::vector<int>{E::STATUS_SUCCEEDED, E::STATUS_FAILED, E::STATUS_SUCCEEDED}));
  EXPECT_TRUE(store.sawCalibration);
  EXPECT_FALSE(batch->removesCalibrations());

  // A change of the queue resets the counters but not the statuses.
  batch->add("file:///d.ats");
  EXPECT_EQ(batch->numNotStarted(), 4);
  EXPECT_EQ(batch->numAttempted(), 0);
  EXPECT_EQ(batch->progress(), 0.0);
  EXPECT_EQ(statuses().front(), E::STATUS_SUCCEEDED);
  // The next run starts every entry afresh.
  batch->start();
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(batch->numSucceeded(), 3);
}

TEST_F(UserCalibrationBatchApplyTest, CancelAfterTheFirstAndQueueRefusedMeanwhile)
{
  batch->addMultiple({"file:///held.ats", "file:///b.ats", "file:///c.ats"});
  batch->start();
  ASSERT_TRUE(batch->applying());
  store.entered.get_future().wait();

  // Nothing changes the queue while the run goes on.
  EXPECT_EQ(batch->add("file:///x.ats"), nullptr);
  batch->addMultiple({"file:///y.ats"});
  batch->remove(0);
  batch->removeAll();
  EXPECT_EQ(batch->entries()->size(), 3);
  // The calibration changed meanwhile does not reach the run.
  model->create(3);

  batch->cancel();
  store.release.set_value();
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(statuses(), (std::vector<int>{E::STATUS_SUCCEEDED, E::STATUS_NOT_STARTED, E::STATUS_NOT_STARTED}));
  EXPECT_EQ(batch->numNotStarted(), 2);
  EXPECT_EQ(batch->numAttempted(), 1);
  EXPECT_DOUBLE_EQ(batch->progress(), 1.0 / 3.0);
  EXPECT_EQ(store.calls, (QStringList{"file:///held.ats"}));
  EXPECT_TRUE(store.sawCalibration);
}

TEST_F(UserCalibrationBatchApplyTest, OpenDocumentsAreSkipped)
{
  batch->setOpenFilesFunction([this] { return QStringList{folder.url("open.ats")}; });
  batch->addMultiple({folder.url("open.ats"), folder.path("other.ats")});
  batch->start();
  ASSERT_TRUE(waitForIdle());
  EXPECT_EQ(statuses(), (std::vector<int>{E::STATUS_FAILED, E::STATUS_SUCCEEDED}));
  EXPECT_EQ(store.calls, (QStringList{folder.path("other.ats")}));
}

TEST_F(UserCalibrationBatchApplyTest, DestroyedDuringARun)
{
  batch->addMultiple({"file:///held.ats", "file:///b.ats", "file:///c.ats"});
  batch->start();
  store.entered.get_future().wait();
  // The model waits for the run, which the other thread lets go; the
  // steps the run posted die with the model.
  std::thread releaser([this] { store.release.set_value(); });
  model.reset();
  releaser.join();
  QCoreApplication::sendPostedEvents();
  std::lock_guard lock(store.mutex);
  EXPECT_GE(store.calls.size(), 1);
  EXPECT_EQ(store.calls.front(), "file:///held.ats");
}

// The real store: a recording takes the calibration and the corrections
// of the loaded presets, and its other corrections go.
TEST_F(UserCalibrationBatchApplyTest, StoreIntoARecording)
{
  const CVemkFile calibration = MakeCalibration({LinearPage({20, 60})});
  folder.writeRecording("r.ats", {0, 1, 2}, &calibration, {0, 1, 2});
  std::array<bool, kUserCalibrationPresets> loaded{};
  std::array<CNucCorrectionSet, kUserCalibrationPresets> sets;
  loaded[1] = true;
  // A set whose own header names another preset is stored for its slot.
  sets[1] = MakeCorrection(0, 8, 6);
  ASSERT_EQ(StoreIntoRecordingRestoring(folder.disk(), folder.wide("r.ats"), nullptr, loaded, sets),
            EStoreResult::Stored);
  const auto recording = file::CImagerFileFactory::GetInstance().Open(&folder.disk(), folder.wide("r.ats"), 0);
  ASSERT_TRUE(recording);
  reduce::CReduceObjectSet objects;
  ASSERT_TRUE(recording->FillReduceObjects(objects));
  EXPECT_FALSE(objects.Contains(reduce::CVemkReduceObject::ClassTypeId, false));
  std::vector<int> presets;
  for (std::size_t i = 0; i < objects.GetCount(); ++i)
    if (objects.At(i)->GetTypeId() == reduce::CCorrectionReduceObject::ClassTypeId)
      presets.push_back(objects.At(i)->preset);
  EXPECT_EQ(presets, (std::vector<int>{1}));
  EXPECT_EQ(StoreIntoRecordingRestoring(folder.disk(), folder.wide("missing.ats"), nullptr, loaded, sets),
            EStoreResult::Failed);
}

} // namespace
} // namespace qor::ir::test
