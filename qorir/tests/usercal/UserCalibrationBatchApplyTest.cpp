// Writing a calibration into many recordings on the global pool: the order
// in which statuses and counters reach the interface thread, cancelling,
// the queue refused while a run goes on, recordings open as documents,
// destruction during a run, and the store that puts back what it replaced.

#include "qorir/tests/usercal/UserCalibrationFixtures.h"

#include "core/file/ImagerFileFactory.h"
#include "core/io/FileSystem.h"
#include "core/io/MemFile.h"
#include "core/reduce/CorrectionReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/VemkReduceObject.h"
#include "qorir/usercal/UserCalibrationBatchApplyModel.h"
#include "qorir/usercal/UserCalibrationModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstring>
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

// The real disk, except that the recording turns read-only once a given
// number of stores into it have landed (each store or removal ends with a
// flush): for the next store only, or for good.
class CRefusingDisk : public IFileSystem
{
public:
  CRefusingDisk(std::wstring path, int landed, bool once) : m_path(std::move(path)), m_landed(landed), m_once(once) {}

  std::unique_ptr<IFile> OpenFile(const std::wstring& path, uint32_t openFlags) override
  {
    std::unique_ptr<IFile> file = m_disk.OpenFile(path, openFlags);
    if (file == nullptr || path != m_path)
      return file;
    return std::make_unique<CCountingFile>(std::move(file), m_flushes);
  }
  SDirectoryEntry GetInfo(const std::wstring& path) override
  {
    SDirectoryEntry info = m_disk.GetInfo(path);
    if (path == m_path && m_flushes >= m_landed && !(m_once && m_refused)) {
      m_refused = true;
      info.kind |= SDirectoryEntry::KindReadOnly;
    }
    return info;
  }
  SDirectoryListing Enumerate(const std::wstring& directory, const std::wstring& patterns) override
  {
    return m_disk.Enumerate(directory, patterns);
  }
  bool DeleteFile(const std::wstring& path) override { return m_disk.DeleteFile(path); }
  bool CreateDirectory(const std::wstring& path, bool recursive) override
  {
    return m_disk.CreateDirectory(path, recursive);
  }
  bool RemoveDirectory(const std::wstring& path, bool recursive) override
  {
    return m_disk.RemoveDirectory(path, recursive);
  }
  bool SetCurrentDirectory(const std::wstring& path) override { return m_disk.SetCurrentDirectory(path); }
  std::wstring GetCurrentDirectory() override { return m_disk.GetCurrentDirectory(); }
  std::wstring GetFullPath(const std::wstring& path) override { return m_disk.GetFullPath(path); }

private:
  class CCountingFile : public IFile
  {
  public:
    CCountingFile(std::unique_ptr<IFile> file, int& flushes) : m_file(std::move(file)), m_flushes(flushes) {}
    uint32_t Write(const void* data, uint32_t count) override { return m_file->Write(data, count); }
    uint32_t Read(void* data, uint32_t count) override { return m_file->Read(data, count); }
    uint64_t GetSize() const override { return m_file->GetSize(); }
    int64_t Tell() const override { return m_file->Tell(); }
    int64_t Seek(int64_t offset, int origin) override { return m_file->Seek(offset, origin); }
    bool SetSize(uint64_t size) override { return m_file->SetSize(size); }
    void Flush() override
    {
      m_file->Flush();
      ++m_flushes;
    }
    void Close() override { m_file->Close(); }
    bool CanRead() const override { return m_file->CanRead(); }
    bool CanWrite() const override { return m_file->CanWrite(); }
    bool Reopen(uint32_t openFlags) override { return m_file->Reopen(openFlags); }

  private:
    std::unique_ptr<IFile> m_file;
    int& m_flushes;
  };

  CFileSystem m_disk;
  const std::wstring m_path;
  const int m_landed;
  const bool m_once;
  int m_flushes = 0;
  bool m_refused = false;
};

// The calibration and corrections a recording holds, whatever the order of
// its chunks: each one's type, preset and stored form.
std::vector<QByteArray> StoredObjects(IFileSystem& disk, const std::wstring& path)
{
  std::vector<QByteArray> out;
  const auto recording = file::CImagerFileFactory::GetInstance().Open(&disk, path, 0);
  reduce::CReduceObjectSet objects;
  if (!recording || !recording->FillReduceObjects(objects))
    return out;
  for (std::size_t i = 0; i < objects.GetCount(); ++i) {
    const auto object = objects.At(i);
    const SGuid type = object->GetTypeId();
    if (type != reduce::CVemkReduceObject::ClassTypeId && type != reduce::CCorrectionReduceObject::ClassTypeId)
      continue;
    QByteArray key(reinterpret_cast<const char*>(&type), sizeof type);
    key += char(object->preset);
    CMemFile form;
    EXPECT_TRUE(object->Write(form, 0));
    key += QByteArray(reinterpret_cast<const char*>(form.GetData()), qsizetype(form.GetSize()));
    out.push_back(key);
  }
  std::sort(out.begin(), out.end());
  return out;
}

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

// A store refused partway puts back what the earlier steps replaced or
// removed; when the putting back is refused too, the result says so. The
// steps: the calibration, then presets 0 to 7 in turn (0 and 1 stored, 2
// removed, the rest have nothing to remove).
TEST_F(UserCalibrationBatchApplyTest, StoreRefusedPartwayPutsBack)
{
  const CVemkFile before = MakeCalibration({LinearPage({20, 60})});
  const CVemkFile after = MakeCalibration({LinearPage({10, 40, 80}), LinearPage({30, 50})});
  std::array<bool, kUserCalibrationPresets> loaded{};
  std::array<CNucCorrectionSet, kUserCalibrationPresets> sets;
  loaded[0] = loaded[1] = true;
  sets[0] = MakeCorrection(0, 8, 6);
  sets[1] = MakeCorrection(1, 8, 6);
  sets[0].GetGain()[0] = 2.5f;
  sets[1].GetGain()[0] = 3.5f;
  const struct
  {
    const char* name;
    int landed;
    bool once;
    EStoreResult result;
  } cases[] = {
      {"second correction refused", 2, true, EStoreResult::Failed},
      {"removal of a stored correction refused", 3, true, EStoreResult::Failed},
      {"removal of an absent correction refused", 8, true, EStoreResult::Failed},
      {"read-only from the second correction on", 2, false, EStoreResult::Partial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.writeRecording("r.ats", {0, 1, 2}, &before, {0, 2});
    const std::vector<QByteArray> original = StoredObjects(folder.disk(), folder.wide("r.ats"));
    ASSERT_EQ(original.size(), 3u);
    CRefusingDisk disk(folder.wide("r.ats"), c.landed, c.once);
    EXPECT_EQ(StoreIntoRecordingRestoring(disk, folder.wide("r.ats"), &after, loaded, sets), c.result);
    const std::vector<QByteArray> now = StoredObjects(folder.disk(), folder.wide("r.ats"));
    if (c.result == EStoreResult::Failed)
      EXPECT_EQ(now, original);
    else
      EXPECT_NE(now, original);
  }
  // Nothing refused: everything lands.
  folder.writeRecording("r.ats", {0, 1, 2}, &before, {0, 2});
  CRefusingDisk disk(folder.wide("r.ats"), 1000, true);
  EXPECT_EQ(StoreIntoRecordingRestoring(disk, folder.wide("r.ats"), &after, loaded, sets), EStoreResult::Stored);
  EXPECT_EQ(StoredObjects(folder.disk(), folder.wide("r.ats")).size(), 3u);
}

} // namespace
} // namespace qor::ir::test
