// The helper library's test process finds every folder of its own (home,
// user folders, settings, data, cache, runtime and temporary folders) in
// the sandbox its main sealed it into, never in the user's own.

#include "qorui/tests/SandboxFolders.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(SandboxFoldersTest, EveryFolderOfTheTestProcessLiesInItsSandbox)
{
  const QStringList outside = qor::test::FoldersOutsideSandbox();
  EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("; ")).toStdString();
}

} // namespace
