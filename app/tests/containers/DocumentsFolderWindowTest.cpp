// A window over a documents folder full of recordings, as a user's often is:
// the footer's quick collection starts in the documents folder and every
// cell shows its recording's preview. Closed, the window leaves none of
// those pictures behind: neither a preview kept in a cache nor its texture
// outlives it (the sanitizer's leak check at the end of the process finds
// what is left).

#include "ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/WindowModel.h"
#include "app/tests/WindowTestSupport.h"
#include "qorui/tests/SandboxFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <functional>

namespace {

// The sample recordings' size: the previews are of that size too.
constexpr int kWidth = 640;
constexpr int kHeight = 512;
constexpr int kRecordings = 3;
// Image.Ready
constexpr int kImageReady = 1;

QQuickItem* Find(QQuickItem* item, const std::function<bool(QQuickItem*)>& wanted)
{
  if (!item || wanted(item))
    return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = Find(child, wanted))
      return found;
  }
  return nullptr;
}

QQuickItem* Named(QQuickItem* item, const QString& name)
{
  return Find(item, [&name](QQuickItem* candidate) { return candidate->objectName() == name; });
}

class DocumentsFolderWindowTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The test process's own documents folder, never the user's.
    ASSERT_TRUE(qor::test::LiesInside(m_documents, qor::test::SealedSandboxRoot())) << m_documents.toStdString();
    for (int i = 0; i < kRecordings; ++i) {
      const QString url = WriteTestContainer(m_documents, QStringLiteral("recording%1").arg(i + 1), 2, kWidth, kHeight);
      ASSERT_FALSE(url.isEmpty());
      m_recordings.append(url);
    }
    BackendFixture::SetUp();
  }

  void TearDown() override
  {
    BackendFixture::TearDown();
    // Later tests of this process find the folder as it was.
    for (const QString& url : std::as_const(m_recordings))
      QFile::remove(QUrl(url).toLocalFile());
  }

  QString m_documents;
  QStringList m_recordings;
};

TEST_F(DocumentsFolderWindowTest, AClosedWindowLeavesNoneOfItsPreviewsBehind)
{
  QQuickWindow* view = m_backend->windows()->at(0)->windowView();
  ASSERT_NE(view, nullptr);
  QQuickItem* bar = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (bar = Named(view->contentItem(), QStringLiteral("directoryThumbnailBar"))) != nullptr; }, 30000));
  // Each recording's cell with its preview loaded.
  const auto cellOf = [&bar](const QString& url) {
    return Find(bar, [&url](QQuickItem* item) {
      return item->objectName() == QLatin1String("thumbnailCell") && item->property("modelData").toString() == url;
    });
  };
  const auto allShown = [&] {
    for (const QString& url : std::as_const(m_recordings)) {
      QQuickItem* cell = cellOf(url);
      if (!cell || cell->property("imageStatus").toInt() != kImageReady)
        return false;
    }
    return true;
  };
  ASSERT_TRUE(QTest::qWaitFor(allShown, 120000));
  for (const QString& url : std::as_const(m_recordings)) {
    const QQuickItem* picture = Named(cellOf(url), QStringLiteral("thumbnailItemImage"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(QSizeF(picture->implicitWidth(), picture->implicitHeight()), QSizeF(kWidth, kHeight));
  }
  // A frame drawn with the previews: their textures are made.
  int frames = 0;
  QObject::connect(view, &QQuickWindow::frameSwapped, view, [&frames] { ++frames; });
  view->update();
  ASSERT_TRUE(QTest::qWaitFor([&frames] { return frames > 0; }, 30000));
}

} // namespace
