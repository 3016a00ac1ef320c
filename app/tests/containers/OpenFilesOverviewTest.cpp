/*
 * Checks the entry type behind a list of open files: how names, the combined identity and the file
 * match derive from one or two URL strings, and what its setters announce. The first two tests
 * build constant entries and read the derived values. The last starts from an empty entry, writes
 * each value twice and counts signals, so an equal second write must stay silent. It ends by
 * deleting the document the entry points to.
 */
#include "app/containers/OpenFilesOverviewModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace {

TEST(OpenFilesOverviewTest, FileNamesAreTheTextAfterTheLastSeparator)
{
  const struct
  {
    const char* url;
    const char* name;
  } cases[] = {
      {"file:///C:/data/run1.seq", "run1.seq"}, {"C:\\data\\run1.seq", "run1.seq"},
      {"C:\\data/sub\\run1.seq", "run1.seq"},   {"run1.seq", "run1.seq"},
      {"/data/folder/", ""},                    {"", ""},
  };
  // The name is cut after the last slash or backslash, whichever comes later:
  // "C:\data/sub\run1.seq" gives "run1.seq". A trailing separator leaves an empty name.
  for (const auto& c : cases) {
    const OpenFilesOverviewModel entry(QString::fromUtf8(c.url), QString(), nullptr);
    EXPECT_EQ(entry.fileName(), QString::fromUtf8(c.name)) << c.url;
    EXPECT_EQ(entry.name(), QString::fromUtf8(c.name));
    EXPECT_FALSE(entry.isDual());
    EXPECT_TRUE(entry.sameFile(QString::fromUtf8(c.url)));
  }
}

TEST(OpenFilesOverviewTest, ADualEntryIsKnownByBothFiles)
{
  const OpenFilesOverviewModel entry(QStringLiteral("file:///data/run1.seq"), QStringLiteral("file:///data/run1_vis.seq"),
                                     nullptr);
  EXPECT_TRUE(entry.isDual());
  EXPECT_EQ(entry.visibleFileName(), QStringLiteral("run1_vis.seq"));
  EXPECT_EQ(entry.name(), QStringLiteral("run1.seq + run1_vis.seq"));
  EXPECT_EQ(entry.identity(), QStringLiteral("file:///data/run1.seq + file:///data/run1_vis.seq"));
  EXPECT_TRUE(entry.sameFile(QStringLiteral("file:///data/run1.seq + file:///data/run1_vis.seq")));
  // A dual entry matches by its whole identity, so one of its two URLs alone is no match, and the
  // comparison is case-sensitive.
  EXPECT_FALSE(entry.sameFile(QStringLiteral("file:///data/run1.seq")));
  EXPECT_FALSE(entry.sameFile(QStringLiteral("FILE:///data/run1.seq + file:///data/run1_vis.seq")));
}

TEST(OpenFilesOverviewTest, WritesSignalChangesAndTheVisibleFileAnnouncesTheName)
{
  OpenFilesOverviewModel entry;
  QSignalSpy fileUrl(&entry, &OpenFilesOverviewModel::fileUrlChanged);
  QSignalSpy visible(&entry, &OpenFilesOverviewModel::visibleFileUrlChanged);
  QSignalSpy document(&entry, &OpenFilesOverviewModel::documentChanged);
  entry.setFileUrl(QStringLiteral("a.seq"));
  entry.setFileUrl(QStringLiteral("a.seq"));
  EXPECT_EQ(fileUrl.count(), 1);
  // name and identity depend on the visible file: they are announced too.
  entry.setVisibleFileUrl(QStringLiteral("b.seq"));
  entry.setVisibleFileUrl(QStringLiteral("b.seq"));
  EXPECT_EQ(visible.count(), 1);
  // One emission comes from the first setFileUrl and one from the first setVisibleFileUrl; the
  // repeated writes add none.
  EXPECT_EQ(fileUrl.count(), 2);
  EXPECT_EQ(entry.name(), QStringLiteral("a.seq + b.seq"));

  auto owned = std::make_unique<qor::ir::DocumentModel>();
  entry.setDocument(owned.get());
  entry.setDocument(owned.get());
  EXPECT_EQ(document.count(), 1);
  // The row does not own the document, and forgets it when it goes.
  owned.reset();
  EXPECT_EQ(entry.document(), nullptr);
}

} // namespace
