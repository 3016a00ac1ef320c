// The test process and the programs it starts find every folder of theirs
// (home, documents, pictures, desktop, settings, data, cache, runtime and
// temporary folders) inside their sandbox, never in the user's own.

#include "qorui/tests/SandboxFolders.h"
#include "TestSandbox.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace {

TEST(SandboxFoldersTest, EveryFolderOfTheTestProcessLiesInItsSandbox)
{
  const QStringList outside = qor::test::FoldersOutsideSandbox();
  EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("; ")).toStdString();
  const QString root = qor::test::SealedSandboxRoot();
  ASSERT_FALSE(root.isEmpty());
  // Each user folder is the one the sandbox made for it.
  const std::pair<QStandardPaths::StandardLocation, const char*> kUserFolders[] = {
      {QStandardPaths::DocumentsLocation, "XDG_DOCUMENTS_DIR"},
      {QStandardPaths::PicturesLocation, "XDG_PICTURES_DIR"},
      {QStandardPaths::DesktopLocation, "XDG_DESKTOP_DIR"}};
  for (const auto& [location, variable] : kUserFolders) {
    const QString folder = qor::test::SandboxUserFolder(root, variable);
    EXPECT_EQ(QStandardPaths::writableLocation(location).toStdString(), folder.toStdString()) << variable;
    EXPECT_TRUE(QFileInfo(folder).isDir()) << variable;
  }
}

TEST(SandboxFoldersTest, AProgramStartedInASandboxFindsEveryFolderInIt)
{
  const TestSandbox sandbox;
  ASSERT_TRUE(sandbox.isValid());
  QProcess probe;
  probe.setProcessEnvironment(sandbox.environment());
  probe.start(QStringLiteral(QOR_CRASHPROBE_PATH), {QStringLiteral("folders")});
  ASSERT_TRUE(probe.waitForFinished(120000));
  ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  const QStringList lines =
      QString::fromLocal8Bit(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), qor::test::ProcessFolders().size());
  for (const QString& line : lines) {
    const QString path = line.section(QLatin1Char('='), 1);
    EXPECT_TRUE(qor::test::LiesInside(path, sandbox.path())) << line.toStdString();
  }
  EXPECT_TRUE(lines.contains(QStringLiteral("documents=") + sandbox.documentsFolder()))
      << lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
