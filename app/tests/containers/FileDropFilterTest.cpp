/*
 * Checks which dropped URLs a window accepts, first one by one through isDroppable and then as a
 * list through droppable, against one table of real files, special files and remote addresses.
 */
#include "../TestSandbox.h"
#include "app/containers/FileDropFilter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// A window takes local regular files and folders only; nothing is opened to
// find out.
TEST(FileDropFilterTest, OnlyLocalFilesAndFoldersAreTaken)
{
  const TestSandbox sandbox;
  QFile file(sandbox.path(QStringLiteral("run.seq")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString pipe = sandbox.path(QStringLiteral("pipe.seq"));
  // Opening a pipe that has no writer would block, so a filter that opened its candidates would
  // hang here.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // The link leads to a regular file and counts as one.
  ASSERT_TRUE(QFile::link(file.fileName(), sandbox.path(QStringLiteral("link.seq"))));

  const struct
  {
    QUrl url;
    bool taken;
  } cases[] = {
      {QUrl::fromLocalFile(file.fileName()), true},
      {QUrl::fromLocalFile(sandbox.path(QStringLiteral("link.seq"))), true},
      {QUrl::fromLocalFile(sandbox.path()), true},
      {QUrl::fromLocalFile(pipe), false},
      {QUrl::fromLocalFile(QStringLiteral("/dev/zero")), false},
      {QUrl::fromLocalFile(sandbox.path(QStringLiteral("missing.seq"))), false},
      {QUrl(QStringLiteral("https://example.org/run.seq")), false},
      {QUrl(QStringLiteral("smb://server/share/run.seq")), false},
      {QUrl(), false},
  };
  QList<QUrl> urls;
  for (const auto& c : cases) {
    EXPECT_EQ(FileDropFilter::isDroppable(c.url), c.taken) << c.url.toString().toStdString();
    urls.append(c.url);
  }
  const QVariantList taken = FileDropFilter().droppable(urls);
  // The answer has one flag per URL in the order given; the sizes must match before the loop
  // indexes cases.
  ASSERT_EQ(taken.size(), urls.size());
  for (qsizetype i = 0; i < taken.size(); ++i)
    EXPECT_EQ(taken[i].toBool(), cases[i].taken);
}

} // namespace
