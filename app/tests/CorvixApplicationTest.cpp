#include "app/shell/CorvixApplication.h"
#include "TestSandbox.h"
#include "app/backend/Backend.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "qorui/paths/LocalPath.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileOpenEvent>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

QString MakeFile(const QString& path)
{
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  return path;
}

TEST(CorvixApplicationTest, AStartArgumentBecomesTheFileUrlOfARegularFileOnly)
{
  const TestSandbox sandbox;
  const QString plain = MakeFile(sandbox.path(QStringLiteral("run 1.seq")));
  const QString piped = MakeFile(sandbox.path(QStringLiteral("a|b.seq")));
  const QString fifo = sandbox.path(QStringLiteral("pipe.seq"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QDir().mkpath(sandbox.path(QStringLiteral("folder.seq")));

  EXPECT_EQ(qor::ui::LocalFileOfUrl(CorvixApplication::startFileFromArgument(plain)), plain);
  // "|" joins the two files of a pair: a name holding it keeps it encoded.
  const QString pipedUrl = CorvixApplication::startFileFromArgument(piped);
  EXPECT_FALSE(pipedUrl.contains(QLatin1Char('|')));
  EXPECT_TRUE(pipedUrl.endsWith(QLatin1String("a%7Cb.seq")));
  EXPECT_EQ(qor::ui::LocalFileOfUrl(pipedUrl), piped);
  // A relative path names a file of the current folder.
  const QString before = QDir::currentPath();
  QDir::setCurrent(sandbox.path());
  EXPECT_EQ(qor::ui::LocalFileOfUrl(CorvixApplication::startFileFromArgument(QStringLiteral("run 1.seq"))), plain);
  QDir::setCurrent(before);

  for (const QString& dropped : {fifo, sandbox.path(QStringLiteral("folder.seq")),
                                 sandbox.path(QStringLiteral("none.seq")), QStringLiteral("NORX://recorder/run")})
    EXPECT_TRUE(CorvixApplication::startFileFromArgument(dropped).isEmpty()) << dropped.toStdString();
  for (const QString& kept : {QStringLiteral("norx://recorder/run"), QStringLiteral("mat://camera/1")})
    EXPECT_EQ(CorvixApplication::startFileFromArgument(kept), kept);
}

TEST(CorvixApplicationTest, TheEarlyResetRunsOnlyForACommandLineThatStarts)
{
  const struct
  {
    std::vector<std::string> arguments;
    bool reset;
  } cases[] = {
      {{"-reset"}, true},
      {{"--reset", "a.seq"}, true},
      {{"-reset", "--help"}, false},
      {{"-reset", "-ver"}, false},
      {{"-reset", "-DH"}, false},
      {{"-reset", "--bogus"}, false},
      {{}, false},
      {{"-verbose"}, false},
  };
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("orbanel-player")};
    for (const std::string& argument : c.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    EXPECT_EQ(CorvixApplication::resetRequested(static_cast<int>(argv.size()), argv.data()), c.reset)
        << (c.arguments.empty() ? std::string() : c.arguments.front());
  }
}

// A picture shown in a window's footer stays in the view engine's picture
// cache after the window is gone, and its texture with it; the scene graph
// frees such a texture only when a window is drawn after the picture left
// the cache. The root objects' release at the exit lets them go all the
// same: the leak check at the end of this test's process finds what is left.
TEST(CorvixApplicationExitTest, APictureAClosedWindowCachedIsFreedAtTheExit)
{
  const TestSandbox sandbox;
  const QString path = sandbox.path(QStringLiteral("footer.png"));
  QImage picture(96, 24, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  ASSERT_TRUE(picture.save(path));
  QQmlComponent component(&CorvixApplication::instance()->engine);
  component.setData("import QtQuick\n"
                    "import QtQuick.Controls\n"
                    "ApplicationWindow {\n"
                    "  width: 120; height: 80; visible: true\n"
                    "  footer: Image { objectName: \"footerPicture\"; cache: true; source: \"" +
                        QUrl::fromLocalFile(path).toEncoded() + "\" }\n"
                    "}\n",
                    QUrl());
  std::unique_ptr<QObject> made(component.create());
  auto* window = qobject_cast<QQuickWindow*>(made.get());
  ASSERT_NE(window, nullptr) << component.errorString().toStdString();
  auto* footer = window->findChild<QQuickItem*>(QStringLiteral("footerPicture"));
  ASSERT_NE(footer, nullptr);
  // Image.Ready
  ASSERT_TRUE(QTest::qWaitFor([footer] { return footer->property("status").toInt() == 1; }, 30000));
  // A frame drawn with the picture: its texture is made.
  int frames = 0;
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
  window->update();
  ASSERT_TRUE(QTest::qWaitFor([&frames] { return frames > 0; }, 30000));
  made.reset();
}

// Linux delivers no file-open events; the test posts them as the platforms
// that have them do.
class FileOpenEventTest : public ::testing::Test
{
protected:
  void TearDown() override
  {
    m_app->releaseBackends();
    // No start file for the tests that follow.
    m_app->setStartupComplete(false);
    Post(m_sandbox.path(QStringLiteral("none")));
    m_app->setStartupComplete(true);
  }

  static void Post(const QString& path)
  {
    QCoreApplication::postEvent(QCoreApplication::instance(), new QFileOpenEvent(path));
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::FileOpen);
  }

  CorvixApplication* m_app = CorvixApplication::instance();
  TestSandbox m_sandbox;
};

TEST_F(FileOpenEventTest, BeforeStartUpCompletesOnlyTheStartFileChanges)
{
  const QString file = MakeFile(m_sandbox.path(QStringLiteral("early.seq")));
  m_app->setStartupComplete(false);
  const int backends = m_app->backendCount();
  Post(file);
  EXPECT_EQ(qor::ui::LocalFileOfUrl(m_app->startFile()), file);
  EXPECT_EQ(m_app->backendCount(), backends);

  Post(m_sandbox.path());
  EXPECT_TRUE(m_app->startFile().isEmpty());
}

TEST_F(FileOpenEventTest, AfterStartUpAFurtherRootObjectOpensTheFileInAWindowOfItsOwn)
{
  const QString file = MakeFile(m_sandbox.path(QStringLiteral("late.seq")));
  const int backends = m_app->backendCount();
  Post(file);
  ASSERT_EQ(m_app->backendCount(), backends + 1);
  EXPECT_EQ(qor::ui::LocalFileOfUrl(m_app->startFile()), file);
  // Its start workspace is the one-file workspace of the file.
  Backend* backend = m_app->backendAt(backends);
  ASSERT_EQ(backend->windows()->size(), 1);
  WindowModel* window = backend->windows()->at(0);
  ASSERT_EQ(window->tabs()->size(), 1);
  EXPECT_EQ(window->tabs()->at(0)->title(), QStringLiteral("1"));
  EXPECT_NE(window->windowView(), nullptr);
  EXPECT_TRUE(backend->workspaceUntitled());
}

} // namespace
