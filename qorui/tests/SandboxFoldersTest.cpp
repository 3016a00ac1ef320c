// The helper library's test process finds every folder of its own (home,
// user folders, settings, data, cache, runtime and temporary folders) in
// the sandbox its main sealed it into, never in the user's own.

#include "qorui/tests/SandboxFolders.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>

namespace {

TEST(SandboxFoldersTest, EveryFolderOfTheTestProcessLiesInItsSandbox)
{
  const QStringList outside = qor::test::FoldersOutsideSandbox();
  EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("; ")).toStdString();
}

// A program the test process starts with its variables finds the same
// sandbox; one whose environment differs in any of them finds none (and so
// ends before its application object instead of going on in the user's
// folders).
TEST(SandboxFoldersTest, TheInheritedSandboxIsTheOneEveryVariableNames)
{
  const QString root = qor::test::SealedSandboxRoot();
  ASSERT_FALSE(root.isEmpty());
  EXPECT_EQ(qor::test::InheritedSandboxRoot(), root);
  for (const qor::test::SSandboxFolder& entry : qor::test::kSandboxVariables) {
    const QByteArray kept = qgetenv(entry.variable);
    qputenv(entry.variable, QFile::encodeName(root + QStringLiteral("/elsewhere")));
    EXPECT_TRUE(qor::test::InheritedSandboxRoot().isEmpty()) << entry.variable << " outside the sandbox";
    qunsetenv(entry.variable);
    EXPECT_TRUE(qor::test::InheritedSandboxRoot().isEmpty()) << entry.variable << " unset";
    qputenv(entry.variable, kept);
  }
  EXPECT_EQ(qor::test::InheritedSandboxRoot(), root);
}

} // namespace
