// The two image providers' answers: palette strips by size, orientation and
// title; which preview ids name a local file; previews scaled, made off the
// asking thread and answered on it; the preview of a real container.

#include "qorir/display/ImageProviders.h"

#include "qorir/display/PaletteListModel.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace qor::ir {
namespace {

TEST(PaletteImageProvider, SizesOrientationAndTitles)
{
  const PaletteListModel list;
  const auto grey = list.paletteAt(list.indexOf(QStringLiteral("Grayscale")));
  ASSERT_NE(grey, nullptr);
  const QRgb first = qRgb(grey->table[0].r, grey->table[0].g, grey->table[0].b);
  const QRgb last = qRgb(grey->table[255].r, grey->table[255].g, grey->table[255].b);
  ASSERT_NE(first, last);

  PaletteImageProvider provider;
  struct SCase
  {
    QSize requested;
    QSize answered;
  };
  for (const SCase& c : std::vector<SCase>{{QSize(), QSize(1, 256)},
                                           {QSize(0, 0), QSize(1, 256)},
                                           {QSize(1, 256), QSize(1, 256)},
                                           {QSize(160, 30), QSize(160, 30)},
                                           {QSize(256, 1), QSize(256, 1)},
                                           {QSize(10, 300), QSize(10, 300)},
                                           {QSize(-5, 7), QSize(1, 7)},
                                           {QSize(100000, 3), QSize(kMaxProviderImageSide, 3)},
                                           {QSize(20000, 20000), QSize(4096, 4096)}}) {
    SCOPED_TRACE(testing::Message() << c.requested.width() << "x" << c.requested.height());
    QSize size;
    const QImage image = provider.requestImage(QStringLiteral("Grayscale"), &size, c.requested);
    EXPECT_EQ(size, c.answered);
    ASSERT_EQ(image.size(), c.answered);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Colour 0 at the left of a wide strip, at the bottom of a tall one; a
    // strip shorter than 256 samples the colours between.
    const bool across = image.width() >= image.height();
    const QRgb low = across ? image.pixel(0, 0) : image.pixel(0, image.height() - 1);
    const QRgb high = across ? image.pixel(image.width() - 1, image.height() - 1) : image.pixel(image.width() - 1, 0);
    if (std::max(image.width(), image.height()) >= 256) {
      EXPECT_EQ(low, first);
      EXPECT_EQ(high, last);
    } else {
      EXPECT_LT(qGray(low), qGray(high));
    }
  }
  // Every entry a hard band: a 512-wide strip shows each colour twice.
  const QImage wide = provider.requestImage(QStringLiteral("Grayscale"), nullptr, QSize(512, 2));
  EXPECT_EQ(wide.pixel(0, 1), wide.pixel(1, 0));
  EXPECT_EQ(wide.pixel(510, 0), wide.pixel(511, 1));

  // The document's palette source carries the title percent-encoded.
  const QString title = list.paletteNames().at(list.indexOf(QStringLiteral("Blue Lila Flame")));
  const QImage encoded =
      provider.requestImage(QString::fromLatin1(QUrl::toPercentEncoding(title)), nullptr, QSize());
  EXPECT_NE(encoded.pixel(0, 255), qRgb(0, 0, 0));

  // A title the list lacks, also one that differs only in letter case:
  // opaque black of the size.
  for (const QString& id : {QStringLiteral("grayscale"), QStringLiteral("No Such Palette"), QString()}) {
    QSize size;
    const QImage unknown = provider.requestImage(id, &size, QSize(4, 3));
    EXPECT_EQ(size, QSize(4, 3));
    ASSERT_EQ(unknown.size(), QSize(4, 3));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(unknown.pixel(x, y), qRgb(0, 0, 0)) << id.toStdString();
  }
}

TEST(PreviewImageProvider, OnlyLocalPathsAndFileUrlsAreOpened)
{
  struct SCase
  {
    const char* id;
    const char* path; // "" when nothing may be opened
  };
  const std::vector<SCase> cases = {
      {"/data/rec.obx", "/data/rec.obx"},
      {"/data/../data/rec.obx", "/data/rec.obx"},
      {"file:///data/rec.obx", "/data/rec.obx"},
      {"file:///data/a%20b%23c.obx", "/data/a b#c.obx"},
      {"file://localhost/data/rec.obx", "/data/rec.obx"},
      {"file:///data/ir.obx|file:///data/vis.obx", "/data/ir.obx"},
      {"/data/ir.obx%7C/data/vis.obx", "/data/ir.obx"},
      // Whole URLs percent-encoded by the views: a name's "#", "%" and "|"
      // stay the name's.
      {"file%3A%2F%2F%2Fdata%2Fa%2520b%2523c.obx", "/data/a b#c.obx"},
      {"file:%2F%2F%2Fdata%2Fa%257Cb.obx", "/data/a|b.obx"},
      {"file%3A%2F%2F%2Fdata%2Fir.obx%7Cfile%3A%2F%2F%2Fdata%2Fvis.obx", "/data/ir.obx"},
      {"file%3A%2F%2Fserver%2Fshare%2Frec.obx", ""},
      {"/data/a.obx|/data/b.obx|/data/c.obx", ""},
      {"file://server/share/rec.obx", ""},
      // Only "file:" in this case starts a URL, as the preview reads it.
      {"FILE:///data/rec.obx", ""},
      {"http://example.invalid/rec.obx", ""},
      {"qrc:/palettes/rec.obx", ""},
      {":/palettes/rec.obx", ""},
      {"rec.obx", ""},
      {"../rec.obx", ""},
      {"", ""},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(PreviewLocalPath(QString::fromUtf8(c.id)), QString::fromUtf8(c.path)) << c.id;
  EXPECT_TRUE(PreviewLocalPath(QStringLiteral("/data/a") + QChar(0) + QStringLiteral("b.obx")).isEmpty());

  // The renderer sees only the checked paths.
  QStringList rendered;
  const PreviewRenderer render = [&rendered](const QString& path) {
    rendered.append(path);
    return QImage();
  };
  for (const SCase& c : cases)
    EXPECT_TRUE(PreviewImage(QString::fromUtf8(c.id), QSize(), render, nullptr).isNull());
  for (const QString& path : rendered)
    EXPECT_TRUE(path.startsWith(QStringLiteral("/data/"))) << path.toStdString();
  EXPECT_EQ(rendered.size(), 10);
}

TEST(PreviewImageProvider, ScalesOnlyToASizeGivenInBothDimensions)
{
  const PreviewRenderer render = [](const QString&) {
    QImage frame(640, 480, QImage::Format_RGB888);
    frame.fill(Qt::darkCyan);
    return frame;
  };
  struct SCase
  {
    QSize requested;
    QSize answered;
  };
  for (const SCase& c : std::vector<SCase>{{QSize(), QSize(640, 480)},
                                           {QSize(160, 0), QSize(640, 480)},
                                           {QSize(0, -1), QSize(640, 480)},
                                           {QSize(640, 480), QSize(640, 480)},
                                           {QSize(120, 90), QSize(120, 90)},
                                           {QSize(160, 30), QSize(160, 30)},
                                           {QSize(3, 100000), QSize(3, kMaxProviderImageSide)}}) {
    QSize size;
    const QImage image = PreviewImage(QStringLiteral("/data/rec.obx"), c.requested, render, &size);
    EXPECT_EQ(size, c.answered) << c.requested.width() << "x" << c.requested.height();
    EXPECT_EQ(image.size(), c.answered);
  }
  QSize size(1, 1);
  EXPECT_TRUE(PreviewImage(QStringLiteral("/data/rec.obx"), QSize(16, 3), {}, &size).isNull());
  EXPECT_TRUE(size.isEmpty());
}

// The answer is made on the provider's pool and reaches the response on the
// thread that asked; a failure answers with an error text.
TEST(PreviewImageProvider, AnswersAsynchronouslyOffTheAskingThread)
{
  std::mutex mutex;
  std::vector<QThread*> threads;
  PreviewImageProvider provider([&](const QString& path) {
    const std::lock_guard lock(mutex);
    threads.push_back(QThread::currentThread());
    if (path.endsWith(QStringLiteral("missing.obx")))
      return QImage();
    QImage frame(64, 48, QImage::Format_RGB888);
    frame.fill(Qt::red);
    return frame;
  });
  ASSERT_EQ(provider.imageType(), QQmlImageProviderBase::ImageResponse);

  std::unique_ptr<QQuickImageResponse> good(
      provider.requestImageResponse(QStringLiteral("file:///data/rec.obx"), QSize(32, 24)));
  std::unique_ptr<QQuickImageResponse> bad(
      provider.requestImageResponse(QStringLiteral("file:///data/missing.obx"), QSize()));
  std::unique_ptr<QQuickImageResponse> refused(
      provider.requestImageResponse(QStringLiteral("http://example.invalid/rec.obx"), QSize()));
  // The answers arrive through this thread's events, so nothing has
  // finished before the spies listen.
  QSignalSpy goodDone(good.get(), &QQuickImageResponse::finished);
  QSignalSpy badDone(bad.get(), &QQuickImageResponse::finished);
  QSignalSpy refusedDone(refused.get(), &QQuickImageResponse::finished);
  for (QSignalSpy* done : {&goodDone, &badDone, &refusedDone})
    ASSERT_TRUE(done->count() == 1 || done->wait(10000));
  std::unique_ptr<QQuickTextureFactory> texture(good->textureFactory());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->image().size(), QSize(32, 24));
  EXPECT_TRUE(good->errorString().isEmpty());
  for (QQuickImageResponse* response : {bad.get(), refused.get()}) {
    EXPECT_EQ(response->textureFactory(), nullptr);
    EXPECT_FALSE(response->errorString().isEmpty());
  }
  const std::lock_guard lock(mutex);
  ASSERT_EQ(threads.size(), 2u);
  for (QThread* thread : threads)
    EXPECT_NE(thread, QThread::currentThread());
}

// A response the engine cancels before its job starts makes no preview, and
// a provider that goes with jobs still queued waits for the running ones.
TEST(PreviewImageProvider, CancelledAndPendingRequests)
{
  std::atomic<int> started{0};
  std::atomic<int> rendered{0};
  std::atomic<bool> release{false};
  {
    PreviewImageProvider provider([&](const QString&) {
      ++started;
      while (!release.load())
        QThread::msleep(1);
      ++rendered;
      return QImage(4, 4, QImage::Format_RGB888);
    });
    // Two jobs hold the pool's threads; the third waits, then is cancelled.
    std::unique_ptr<QQuickImageResponse> first(provider.requestImageResponse(QStringLiteral("/a.obx"), QSize()));
    std::unique_ptr<QQuickImageResponse> second(provider.requestImageResponse(QStringLiteral("/b.obx"), QSize()));
    // Both running before the third is asked for, so that it is the one
    // that waits.
    for (int i = 0; i < 10000 && started.load() < 2; ++i)
      QThread::msleep(1);
    ASSERT_EQ(started.load(), 2);
    std::unique_ptr<QQuickImageResponse> third(provider.requestImageResponse(QStringLiteral("/c.obx"), QSize()));
    third->cancel();
    third.reset();
    QSignalSpy firstFinished(first.get(), &QQuickImageResponse::finished);
    QSignalSpy secondFinished(second.get(), &QQuickImageResponse::finished);
    release = true;
    ASSERT_TRUE(secondFinished.count() > 0 || secondFinished.wait(10000));
    ASSERT_TRUE(firstFinished.count() > 0 || firstFinished.wait(10000));
  }
  EXPECT_EQ(rendered.load(), 2);
  EXPECT_EQ(started.load(), 2);
}

TEST(PreviewImageProvider, PreviewOfAGeneratedContainer)
{
  test::CContainerFolder folder;
  const QString container = folder.Single(QStringLiteral("one"), test::Frames(1, 8, 6));
  ASSERT_FALSE(container.isEmpty());
  PreviewImageProvider provider;
  struct SCase
  {
    QSize requested;
    QSize answered;
  };
  for (const SCase& c : std::vector<SCase>{{QSize(), QSize(8, 6)},
                                           {QSize(16, 0), QSize(8, 6)},
                                           {QSize(8, 6), QSize(8, 6)},
                                           {QSize(16, 3), QSize(16, 3)}}) {
    QSize size;
    const QImage image = provider.requestImage(QUrl::fromLocalFile(container).toString(), &size, c.requested);
    EXPECT_EQ(size, c.answered) << c.requested.width() << "x" << c.requested.height();
    EXPECT_EQ(image.size(), c.answered);
  }
  QSize size(1, 1);
  EXPECT_TRUE(provider.requestImage(folder.Path(QStringLiteral("missing.obx")), &size, QSize(16, 3)).isNull());
  EXPECT_TRUE(size.isEmpty());
  // A folder is no regular file.
  EXPECT_TRUE(provider.requestImage(QDir::tempPath(), &size, QSize()).isNull());
}

} // namespace
} // namespace qor::ir
