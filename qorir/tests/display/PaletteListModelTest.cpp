// The palette list over the built-in palettes and a user folder filled by
// the palette's own writer; the snapshot that readers off the interface
// thread use; the palette model's title and ROI colours.

#include "qorir/display/PaletteListModel.h"

#include "core/base/StringUtils.h"
#include "core/io/FileSystem.h"
#include "qorir/display/PaletteModel.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <atomic>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace qor::ir {
namespace {

class PaletteListModelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    QDir(PaletteListModel::userPaletteFolder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(PaletteListModel::userPaletteFolder()));
  }
  void TearDown() override { QDir(PaletteListModel::userPaletteFolder()).removeRecursively(); }

  static QString UserPath(const QString& name) { return PaletteListModel::userPaletteFolder() + '/' + name; }

  // Writes a binary palette into the user folder; an empty title writes none.
  static void WritePalette(const QString& name, const char* title)
  {
    reduce::CPalette palette;
    palette.RemoveTag("title");
    if (*title)
      palette.SetTitle(title);
    ASSERT_TRUE(palette.SaveBinary(*CFileSystem::GetInstance(), ToWide(UserPath(name).toStdString())));
  }

  static QStringList BuiltInFileBaseNames()
  {
    QStringList names;
    for (const QFileInfo& info :
         QDir(QStringLiteral(":/palettes")).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
      names.append(info.fileName().section('.', 0, 0));
    return names;
  }
};

TEST_F(PaletteListModelTest, BuiltInPalettesComeFirstInNameOrder)
{
  PaletteListModel list;
  const QStringList builtIn = BuiltInFileBaseNames();
  ASSERT_EQ(builtIn.size(), 21);
  ASSERT_EQ(list.paletteNames().size(), builtIn.size());
  EXPECT_EQ(list.palettes()->size(), builtIn.size());
  EXPECT_TRUE(list.palettes()->owning());
  // Every built-in palette loaded, and each list entry is its model's title.
  for (int i = 0; i < list.palettes()->size(); ++i) {
    const auto* model = qobject_cast<PaletteModel*>(list.palettes()->at(i));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->title(), list.paletteNames().at(i));
    EXPECT_EQ(model->palette(), list.paletteAt(i));
  }
  EXPECT_EQ(list.paletteNames().first(), QStringLiteral("1234"));
  EXPECT_GE(list.indexOf(QStringLiteral("Grayscale")), 0);
  EXPECT_EQ(list.indexOf(QStringLiteral("grayscale")), -1);
  EXPECT_EQ(list.paletteAt(-1), nullptr);
  EXPECT_EQ(list.paletteAt(int(list.paletteNames().size())), nullptr);
}

TEST_F(PaletteListModelTest, UserPalettesFollowWithTheirTitles)
{
  WritePalette(QStringLiteral("a.b.pal"), "");
  WritePalette(QStringLiteral("B.rpal"), "Grayscale");
  WritePalette(QStringLiteral("c.pal"), "Chosen Title");
  PaletteListModel list;
  const qsizetype builtIn = BuiltInFileBaseNames().size();
  ASSERT_EQ(list.paletteNames().size(), builtIn + 3);
  EXPECT_EQ(list.paletteNames().mid(builtIn),
            (QStringList{QStringLiteral("a"), QStringLiteral("Grayscale"), QStringLiteral("Chosen Title")}));
  // The base name reaches up to the first dot, and becomes the title.
  EXPECT_EQ(list.paletteAt(int(builtIn))->GetTitle(), "a");
  // A title equal to a built-in one is listed twice; indexOf finds the first.
  EXPECT_LT(list.indexOf(QStringLiteral("Grayscale")), builtIn);
}

TEST_F(PaletteListModelTest, FilesThatAreNoPalettesAreSkipped)
{
  WritePalette(QStringLiteral("good.pal"), "Good");
  // Too short for the binary form and no text form.
  QFile shortFile(UserPath(QStringLiteral("short.pal")));
  ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
  shortFile.write(QByteArray(100, '\xff'));
  shortFile.close();
  // Too large to be read at all.
  QFile large(UserPath(QStringLiteral("large.rpal")));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  ASSERT_TRUE(large.resize(PaletteListModel::kMaxPaletteFileBytes + 1));
  large.close();
  // A folder and a pipe named like palettes: a pipe must not block the load.
  ASSERT_TRUE(QDir().mkpath(UserPath(QStringLiteral("folder.pal"))));
  ASSERT_EQ(mkfifo(UserPath(QStringLiteral("pipe.pal")).toLocal8Bit().constData(), 0600), 0);

  PaletteListModel list;
  EXPECT_EQ(list.paletteNames().size(), BuiltInFileBaseNames().size() + 1);
  EXPECT_EQ(list.paletteNames().last(), QStringLiteral("Good"));
}

TEST_F(PaletteListModelTest, LoadRebuildsBothListsAndSignalsOnce)
{
  PaletteListModel list;
  const qsizetype before = list.paletteNames().size();
  const std::shared_ptr<reduce::CPalette> kept = list.paletteAt(0);
  QSignalSpy names(&list, &PaletteListModel::paletteNamesChanged);
  QSignalSpy size(list.palettes(), &ObjectListModel::sizeChanged);
  WritePalette(QStringLiteral("new.pal"), "New");
  list.load();
  EXPECT_EQ(names.count(), 1);
  EXPECT_GE(size.count(), 2);
  EXPECT_EQ(list.paletteNames().size(), before + 1);
  // A palette a document chose stays what it was after its entry was replaced.
  EXPECT_NE(kept, list.paletteAt(0));
  EXPECT_EQ(*kept, *list.paletteAt(0));
}

TEST_F(PaletteListModelTest, SnapshotAndInstanceFollowTheNewestList)
{
  EXPECT_TRUE(PaletteListModel::snapshot()->entries.empty());
  std::shared_ptr<const SPaletteSnapshot> held;
  {
    PaletteListModel first;
    EXPECT_EQ(PaletteListModel::instance(), &first);
    {
      PaletteListModel second;
      EXPECT_EQ(PaletteListModel::instance(), &second);
      // Only the process-wide list publishes.
      WritePalette(QStringLiteral("only-first.pal"), "Only First");
      first.load();
      held = PaletteListModel::snapshot();
      EXPECT_EQ(held->entries.size(), size_t(second.paletteNames().size()));
      EXPECT_EQ(held->Find(QStringLiteral("Only First")), nullptr);
      ASSERT_NE(held->Find(QStringLiteral("Grayscale")), nullptr);
      EXPECT_EQ(held->Find(QStringLiteral("Grayscale")), second.paletteAt(second.indexOf(QStringLiteral("Grayscale"))));
    }
    // The destroyed list withdrew itself; the older one is not the
    // process-wide list again.
    EXPECT_EQ(PaletteListModel::instance(), nullptr);
    EXPECT_TRUE(PaletteListModel::snapshot()->entries.empty());
  }
  // A reader that took the snapshot keeps its palettes.
  EXPECT_NE(held->Find(QStringLiteral("Grayscale")), nullptr);
}

TEST_F(PaletteListModelTest, ReadersOnOtherThreadsWhileTheListReloads)
{
  PaletteListModel list;
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    while (!stop) {
      const auto snapshot = PaletteListModel::snapshot();
      for (const SPaletteEntry& entry : snapshot->entries)
        EXPECT_FALSE(entry.palette->GetTitle().empty());
      ++reads;
    }
  });
  for (int i = 0; i < 5; ++i)
    list.load();
  while (reads < 10)
    std::this_thread::yield();
  stop = true;
  reader.join();
}

// Title and ROI colours from the palette's tags and its "roi" special
// palette, one palette per row.
TEST(PaletteModel, TitleAndRoiColours)
{
  struct SCase
  {
    const char* what;
    std::optional<std::string> title; // none: no "title" tag at all
    std::optional<std::vector<reduce::SRgb>> roi; // none: no "roi" special palette
    QString expectedTitle;
    bool expectedHasRoi;
    int expectedColours;
  };
  std::vector<reduce::SRgb> many(300);
  for (size_t i = 0; i < many.size(); ++i)
    many[i] = {uint8_t(i), uint8_t(255 - i % 256), 7};
  const std::vector<SCase> cases = {
      {"no title tag", std::nullopt, std::vector<reduce::SRgb>{{255, 0, 0}, {0, 128, 255}}, "fallback", true, 2},
      {"empty title tag", std::string(), std::nullopt, "fallback", false, 0},
      {"own title in UTF-8", std::string("W\xc3\xa4rme"), std::nullopt, QString::fromUtf8("W\xc3\xa4rme"), false, 0},
      {"empty roi palette", std::string("T"), std::vector<reduce::SRgb>{}, "T", true, 0},
      {"more roi colours than a file may hold", std::string("T"), many, "T", true,
       int(reduce::CPalette::kMaxSpecialPaletteColors)},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto palette = std::make_shared<reduce::CPalette>();
    palette->RemoveTag("title");
    if (c.title) {
      ASSERT_TRUE(palette->SetTag("title", *c.title));
    }
    if (c.roi) {
      ASSERT_TRUE(palette->SetSpecialPalette("roi", c.roi->data(), uint32_t(c.roi->size())));
    }
    const PaletteModel model(palette, QStringLiteral("fallback"));
    EXPECT_EQ(model.title(), c.expectedTitle);
    EXPECT_EQ(model.hasRoiPalette(), c.expectedHasRoi);
    ASSERT_EQ(model.roiPalette().size(), c.expectedColours);
    for (int i = 0; i < c.expectedColours; ++i) {
      const reduce::SRgb& rgb = (*c.roi)[size_t(i)];
      EXPECT_EQ(model.roiPalette().at(i), QColor(rgb.r, rgb.g, rgb.b, 255)) << i;
    }
    EXPECT_EQ(model.palette(), palette);
    EXPECT_EQ(model.property("CPalette").value<std::shared_ptr<reduce::CPalette>>(), palette);
    EXPECT_EQ(model.property("roiPalette").value<QList<QColor>>(), model.roiPalette());
  }

  // Made by the views: nothing at all.
  const PaletteModel empty;
  EXPECT_EQ(empty.palette(), nullptr);
  EXPECT_TRUE(empty.title().isEmpty());
  EXPECT_FALSE(empty.hasRoiPalette());
  EXPECT_TRUE(empty.roiPalette().isEmpty());
}

} // namespace
} // namespace qor::ir
