// The picture pools: lending, waiting, aborting, orphaning; and the worker
// held back by views that keep its pictures.

#include "qorir/tests/worker/WorkerFixture.h"

#include <thread>

namespace {

using namespace qor;
using namespace std::chrono_literals;
using ir::CImageBufferPool;

// Drives the picture pool directly, then through a worker whose views refuse to give pictures
// back. Lend takes a buffer, shapes it as 4 by 2 RGB24 and wraps it in a QImage, so dropping the
// last copy of that image returns the buffer; a null image means that no buffer came within 10 ms
// or that it could not be shaped. The direct tests end a pool with Release, because pictures still
// out keep it alive. The worker tests make the relay hold images and watch GetPoolWaits to know
// when the worker is waiting.
QImage Lend(CImageBufferPool& pool)
{
  ir::SPooledImage* buffer = pool.Acquire(10ms);
  if (buffer == nullptr)
    return {};
  // Until Wrap has run no QImage owns the buffer, so a failure here has to hand it back explicitly
  // or the pool would stay one short.
  if (!ir::ReallocateImageView(buffer->view, EElementType::RGB24, 4, 2, -1)) {
    ir::ReturnImageBuffer(buffer);
    return {};
  }
  return CImageBufferPool::Wrap(buffer, QImage::Format_RGB888);
}

TEST(ImageBufferPool, LendsThreeWaitsAndGivesTheLastReturnedBufferNext)
{
  // The count covers the whole process, so the tests compare against this starting value rather
  // than against zero.
  const int live = CImageBufferPool::GetLiveCount();
  auto* pool = new CImageBufferPool(3);
  {
    QImage a = Lend(*pool);
    QImage b = Lend(*pool);
    QImage c = Lend(*pool);
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c.bytesPerLine(), 12);
    CImageBufferPool::EAcquire result{};
    // All three buffers are out, so this runs its full 20 ms; the result is what tells a timeout
    // from an abort, since both give null.
    EXPECT_EQ(pool->Acquire(20ms, &result), nullptr);
    EXPECT_EQ(result, CImageBufferPool::EAcquire::TimedOut);
    const uchar* bBits = b.constBits();
    QImage copy = a;
    a = QImage(); // a copy still holds the buffer
    EXPECT_EQ(pool->GetFreeCount(), 0u);
    // The buffer of b goes back first and that of a last, through its copy. The next loan is
    // therefore a's buffer and the one after it b's; bBits is only compared as an address.
    b = QImage();
    copy = QImage();
    // Returned last, lent first.
    QImage next = Lend(*pool);
    EXPECT_NE(next.constBits(), bBits);
    QImage after = Lend(*pool);
    EXPECT_EQ(after.constBits(), bBits);
  }
  // Leaving the block dropped c, next and after, so all three buffers are home and Release can end
  // the pool at once.
  EXPECT_EQ(pool->GetFreeCount(), 3u);
  pool->Release();
  EXPECT_EQ(CImageBufferPool::GetLiveCount(), live);
}

TEST(ImageBufferPool, AWaitEndsWhenABufferComesBackOrThePoolIsAborted)
{
  // With a single buffer, already lent, the Acquire below can succeed only once the other thread
  // drops the picture; 5000 ms is just an upper limit.
  auto* pool = new CImageBufferPool(1);
  QImage held = Lend(*pool);
  std::thread giver([&held] {
    std::this_thread::sleep_for(30ms);
    held = QImage();
  });
  ir::SPooledImage* buffer = pool->Acquire(5000ms);
  giver.join();
  ASSERT_NE(buffer, nullptr);
  // The buffer taken above is still out, so nothing but Abort can end the next wait early.
  std::thread aborter([pool] {
    std::this_thread::sleep_for(30ms);
    pool->Abort();
  });
  CImageBufferPool::EAcquire result{};
  EXPECT_EQ(pool->Acquire(5000ms, &result), nullptr);
  aborter.join();
  EXPECT_EQ(result, CImageBufferPool::EAcquire::Aborted);
  // This buffer was never wrapped in an image, so no destructor returns it.
  ir::ReturnImageBuffer(buffer);
  pool->Release();
}

TEST(ImageBufferPool, AnOrphanedPoolLivesUntilItsLastPictureComesBack)
{
  const int live = CImageBufferPool::GetLiveCount();
  auto* pool = new CImageBufferPool(3);
  QImage a = Lend(*pool);
  QImage b = Lend(*pool);
  pool->Release();
  EXPECT_EQ(CImageBufferPool::GetLiveCount(), live + 1);
  a = QImage();
  EXPECT_EQ(CImageBufferPool::GetLiveCount(), live + 1);
  // The last one may come back on any thread.
  std::thread([&b] { b = QImage(); }).join();
  EXPECT_EQ(CImageBufferPool::GetLiveCount(), live);
}

TEST(ImageBufferPool, ReallocationKeepsStorageOfTheSameShapeAndRefusesHugeSizes)
{
  TypedImageView view;
  ASSERT_TRUE(ir::ReallocateImageView(view, EElementType::UInt16, 5, 3, -1));
  EXPECT_EQ(view.stride, 10u);
  void* storage = view.data;
  ASSERT_TRUE(ir::ReallocateImageView(view, EElementType::UInt16, 5, 3, -1));
  EXPECT_EQ(view.data, storage);
  // An empty shape succeeds and drops the storage, so null data is no sign of failure; only the
  // return value is.
  ASSERT_TRUE(ir::ReallocateImageView(view, EElementType::UInt16, 0, 3, -1));
  EXPECT_EQ(view.data, nullptr);
  // 2^40 by 2^40 elements of 8 bytes make 2^83 bytes, more than 64 bits hold: the size must be
  // refused, not wrapped round to a small one.
  EXPECT_FALSE(ir::ReallocateImageView(view, EElementType::Flt64, uint64_t(1) << 40, uint64_t(1) << 40, -1));
  EXPECT_EQ(view.data, nullptr);
  EXPECT_FALSE(ir::ReallocateImageView(view, EElementType::UInt8, 10, 2, 4)); // stride below a row
  ir::FreeImageView(view);
}

class WorkerPictures : public ::testing::Test
{
protected:
  void SetUp() override
  {
    path = folder.Single(QStringLiteral("five"), test::Frames(5, 4, 3));
    ASSERT_TRUE(h.Open(path));
  }

  // Declared before the harness, so that the worker is shut down before the scratch folder is
  // removed.
  test::CContainerFolder folder;
  QString path;
  test::CWorkerHarness h;
};

TEST_F(WorkerPictures, ViewsHoldingTwoPicturesHoldTheWorkerUntilOneComesBack)
{
  // Longer than both 5 s waits below, so the worker is still waiting when a picture is dropped and
  // does not fall back to one of its own.
  h.worker->SetPoolWaitTimeout(10s);
  h.relay.holdImages = true;
  for (uint32_t i = 0; i < 3; ++i) {
    h.worker->JumpTo(i);
    ASSERT_TRUE(h.Drain());
  }
  ASSERT_EQ(h.relay.held.size(), 3u);
  // The worker keeps frame 2's picture, the views all three: the next
  // frame waits for a buffer, and shows nothing while it waits.
  const int before = int(h.relay.images.size());
  const uint64_t waits = h.worker->GetPoolWaits();
  h.worker->JumpTo(3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.worker->GetPoolWaits() > waits; }, 5000))
      << "the worker did not wait for a buffer";
  // Delivers whatever is queued, so that an unchanged count means nothing was shown and not merely
  // that nothing had arrived.
  QCoreApplication::processEvents();
  EXPECT_EQ(int(h.relay.images.size()), before);
  const uchar* released = h.relay.held[0].constBits();
  // This drops the last reference to frame 0's picture; the waiting worker takes that very buffer,
  // hence the same address in the new picture.
  h.relay.held.erase(h.relay.held.begin());
  EXPECT_TRUE(QTest::qWaitFor([&] { return int(h.relay.images.size()) == before + 1; }, 5000));
  ASSERT_EQ(h.relay.held.size(), 3u);
  EXPECT_EQ(h.relay.held.back().constBits(), released);
  h.relay.holdImages = false;
  h.relay.held.clear();
}

TEST_F(WorkerPictures, WithViewsThatNeverLetGoTheFrameGetsAPictureOfItsOwn)
{
  h.worker->SetPoolWaitTimeout(50ms);
  h.relay.holdImages = true;
  for (uint32_t i = 0; i < 5; ++i) {
    h.worker->JumpTo(i);
    ASSERT_TRUE(h.Drain());
  }
  EXPECT_EQ(h.relay.frames.back(), 4u);
  EXPECT_EQ(h.relay.images.size(), h.relay.frames.size());
  h.relay.held.clear();
}

TEST_F(WorkerPictures, EndingTheDocumentWhileTheWorkerWaitsForAPicture)
{
  // Far beyond the 5 s allowed to Shutdown, so the test passes only if ending the document breaks
  // off the wait.
  h.worker->SetPoolWaitTimeout(60s);
  h.relay.holdImages = true;
  for (uint32_t i = 0; i < 3; ++i) {
    h.worker->JumpTo(i);
    ASSERT_TRUE(h.Drain());
  }
  const uint64_t waits = h.worker->GetPoolWaits();
  h.worker->JumpTo(3); // waits for a buffer the views keep
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.worker->GetPoolWaits() > waits; }, 5000));
  const int live = ir::CImageBufferPool::GetLiveCount();
  EXPECT_TRUE(h.Shutdown(5000));
  // The rendered pool is orphaned, kept alive by the views' pictures.
  EXPECT_GE(ir::CImageBufferPool::GetLiveCount(), 1);
  EXPECT_LE(ir::CImageBufferPool::GetLiveCount(), live);
  const int orphaned = ir::CImageBufferPool::GetLiveCount();
  h.relay.held.clear();
  EXPECT_EQ(ir::CImageBufferPool::GetLiveCount(), orphaned - 1);
}

TEST_F(WorkerPictures, InfraredPictureIsMadeOnceWhenWantedTwice)
{
  h.worker->JumpTo(1);
  h.worker->setWantIR(true);
  h.worker->setWantIR(true);
  ASSERT_TRUE(h.Drain());
  // Asking twice for frame 1 gives one picture. Frame 2 adds the second, and frame 3, shown after
  // the wish is withdrawn, adds none, so the count ends at 2.
  EXPECT_EQ(h.relay.Count("irImage"), 1);
  h.worker->JumpTo(2);
  ASSERT_TRUE(h.Drain());
  h.worker->setWantIR(false);
  h.worker->JumpTo(3);
  ASSERT_TRUE(h.Drain());
  EXPECT_EQ(h.relay.Count("irImage"), 2);
}

} // namespace
