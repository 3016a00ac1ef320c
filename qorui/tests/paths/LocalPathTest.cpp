// URL texts to local paths: the three rules side by side over the same
// texts, and the file URLs no rule may read as a local file.

#include "qorui/paths/LocalPath.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace qor::ui;

TEST(LocalPathTest, TheThreeRulesOverTheSameTexts)
{
  struct SCase
  {
    const char* text;
    const char* fileOfUrl;    // LocalFileOfUrl
    const char* urlOrPath;    // LocalPathOfUrlOrPath
    const char* filePrefixed; // LocalPathOfFilePrefixed
  };
  const SCase cases[] = {
      {"file:///data/run%201.seq", "/data/run 1.seq", "/data/run 1.seq", "/data/run 1.seq"},
      {"file:///data/a%23b.seq", "/data/a#b.seq", "/data/a#b.seq", "/data/a#b.seq"},
      {"FILE:///data/a.seq", "/data/a.seq", "/data/a.seq", "FILE:///data/a.seq"},
      {"file://localhost/data/a.seq", "/data/a.seq", "/data/a.seq", "/data/a.seq"},
      {"file://LocalHost/data/a.seq", "/data/a.seq", "/data/a.seq", "/data/a.seq"},
      {"/data/a.seq", "", "/data/a.seq", "/data/a.seq"},
      {"/data/run#1 50%.seq", "", "/data/run#1 50%.seq", "/data/run#1 50%.seq"},
      {"rec.seq", "", "rec.seq", "rec.seq"},
      {"http://example.invalid/a.seq", "", "", "http://example.invalid/a.seq"},
      {"", "", "", ""},
  };
  for (const SCase& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(LocalFileOfUrl(text), QString::fromUtf8(c.fileOfUrl)) << c.text;
    EXPECT_EQ(LocalPathOfUrlOrPath(text), QString::fromUtf8(c.urlOrPath)) << c.text;
    EXPECT_EQ(LocalPathOfFilePrefixed(text), QString::fromUtf8(c.filePrefixed)) << c.text;
  }
  EXPECT_EQ(LocalFileOfUrl(QUrl::fromLocalFile(QStringLiteral("/data/a b#c.seq"))), QStringLiteral("/data/a b#c.seq"));
}

// A share on another machine is no file of this one: read as a path, its
// URL would name "/server/share/a.seq" here, another file altogether. A NUL
// would cut the name the system sees.
TEST(LocalPathTest, UrlsThatNameNoLocalFile)
{
  for (const char* text : {"file://server/share/a.seq", "file:///data/a.seq%00.png", "file://server/"}) {
    const QString url = QString::fromUtf8(text);
    EXPECT_TRUE(LocalFileOfUrl(url).isEmpty()) << text;
    EXPECT_TRUE(LocalFileOfUrl(QUrl(url)).isEmpty()) << text;
    EXPECT_TRUE(LocalPathOfUrlOrPath(url).isEmpty()) << text;
    EXPECT_TRUE(LocalPathOfFilePrefixed(url).isEmpty()) << text;
  }
  EXPECT_TRUE(LocalPathOfUrlOrPath(QStringLiteral("/data/a") + QChar(0) + QStringLiteral(".seq")).isEmpty());
}

} // namespace
