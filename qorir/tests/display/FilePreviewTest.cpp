// Previews of containers written by the project's own writers: the forms of
// the location text, the container's header naming one entry or a pair, the
// stored palette, colour recordings, and hostile containers and locations
// that must give the empty image.

#include "qorir/display/FilePreview.h"
#include "qorir/display/PaletteListModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/tests/worker/WorkerFixture.h"

#include <QFile>
#include <QUrl>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using qor::ir::CorvixModel;
using qor::test::CContainerFolder;
using qor::test::Frames;

class FilePreviewTest : public ::testing::Test
{
protected:
  CContainerFolder folder;
};

TEST_F(FilePreviewTest, LocationForms)
{
  const QString single = folder.Single(QStringLiteral("one"), Frames(2, 8, 6));
  ASSERT_FALSE(single.isEmpty());
  const QString url = QUrl::fromLocalFile(single).toString();
  struct SCase
  {
    QString text;
    bool renders;
  };
  const std::vector<SCase> cases = {
      {single, true},
      {url, true},
      {single + QStringLiteral("|") + folder.Path(QStringLiteral("visible.jpg")), true},
      {url + QStringLiteral("%7C") + QStringLiteral("file:///elsewhere.jpg"), true},
      // The lower-case code is part of one location, which does not exist.
      {single + QStringLiteral("%7c") + QStringLiteral("x"), false},
      {single + QStringLiteral("|a|b"), false},
      {QStringLiteral("|") + single, false},
      {QString(), false},
      {folder.Path(QStringLiteral("one.ats")), false}, // a plain recording
      {folder.Path(QStringLiteral("missing.obx")), false},
  };
  for (const SCase& c : cases) {
    const QImage image = CorvixModel::generateFilePreview(c.text);
    EXPECT_EQ(!image.isNull(), c.renders) << c.text.toStdString();
    if (c.renders) {
      EXPECT_EQ(image.size(), QSize(8, 6)) << c.text.toStdString();
    }
  }
}

TEST_F(FilePreviewTest, PairRendersTheInfraredFrame)
{
  qor::test::SRecordingSpec visible = Frames(1, 4, 4);
  visible.type = qor::EElementType::UInt8;
  const QString pair = folder.Pair(QStringLiteral("pair"), Frames(1, 8, 6), visible);
  ASSERT_FALSE(pair.isEmpty());
  const QImage image = CorvixModel::generateFilePreview(pair);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(8, 6));
}

TEST_F(FilePreviewTest, SuperframingRecording)
{
  qor::test::SRecordingSpec spec = Frames(4, 8, 6);
  spec.superframes = true;
  const QString container = folder.Single(QStringLiteral("super"), spec);
  ASSERT_FALSE(container.isEmpty());
  EXPECT_FALSE(CorvixModel::generateFilePreview(container).isNull());
}

TEST_F(FilePreviewTest, HostileContainersGiveTheEmptyImage)
{
  const QString recording = folder.Path(QStringLiteral("inner.ats"));
  ASSERT_TRUE(qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), qor::test::W(recording), Frames(1)));
  // Headers of three parts or none, and names that would leave the container.
  const std::vector<std::string> headers = {
      "inner.ats|inner.ats|inner.ats", "", "../inner.ats", "/inner.ats", "inner.ats|", "missing.ats"};
  int n = 0;
  for (const std::string& header : headers) {
    const QString container = folder.Pack(QStringLiteral("bad%1").arg(n++), {recording}, header);
    ASSERT_FALSE(container.isEmpty());
    EXPECT_TRUE(CorvixModel::generateFilePreview(container).isNull()) << header;
  }
  // A container cut short after its magic.
  const QString good = folder.Pack(QStringLiteral("good"), {recording}, "inner.ats");
  ASSERT_FALSE(CorvixModel::generateFilePreview(good).isNull());
  QFile file(good);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  for (qint64 size : {qint64(4), qint64(30), file.size() / 2}) {
    ASSERT_TRUE(file.resize(size));
    EXPECT_TRUE(CorvixModel::generateFilePreview(good).isNull()) << size;
  }
}

} // namespace

namespace {

// The palette stored with a container's settings is looked up by name; an
// unknown name keeps the pipeline's own palette.
TEST_F(FilePreviewTest, StoredPaletteIsLookedUpByName)
{
  const QString recording = folder.Path(QStringLiteral("inner.ats"));
  ASSERT_TRUE(qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), qor::test::W(recording), Frames(1)));
  const std::string settings = "<workspaceFileSettings><palette name=\"Glow\"/></workspaceFileSettings>";
  const QString stored = folder.Path(QStringLiteral("stored.obx"));
  ASSERT_TRUE(qor::WriteObxContainer(qor::test::W(stored), {qor::test::W(recording)}, "inner.ats", settings.data(),
                                     uint32_t(settings.size()), {}));
  const QString plain = folder.Pack(QStringLiteral("plain"), {recording}, "inner.ats");

  QStringList asked;
  const qor::ir::PreviewPaletteLookup lookup = [&asked](const QString& name) {
    asked.append(name);
    return std::shared_ptr<const qor::reduce::CPalette>();
  };
  EXPECT_FALSE(qor::ir::RenderContainerPreview(qor::CFileSystem::GetInstance(), qor::test::W(stored), lookup).isNull());
  EXPECT_EQ(asked, QStringList{QStringLiteral("Glow")});
  asked.clear();
  EXPECT_FALSE(qor::ir::RenderContainerPreview(qor::CFileSystem::GetInstance(), qor::test::W(plain), lookup).isNull());
  EXPECT_TRUE(asked.isEmpty());
  // The root model's form: a name the palette list lacks still renders.
  EXPECT_FALSE(CorvixModel::generateFilePreview(stored).isNull());
}

// A palette the list holds colours the preview; without a stored one the
// pipeline's own grey ramp stays.
TEST_F(FilePreviewTest, StoredPaletteOfTheListColoursThePreview)
{
  const qor::ir::PaletteListModel palettes;
  const int index = palettes.indexOf(QStringLiteral("Ironbow"));
  ASSERT_GE(index, 0);
  const auto ironbow = palettes.paletteAt(index);
  const QString recording = folder.Path(QStringLiteral("inner.ats"));
  ASSERT_TRUE(
      qor::test::WriteTestRecording(*qor::CFileSystem::GetInstance(), qor::test::W(recording), Frames(1, 8, 6)));
  const std::string settings = "<workspaceFileSettings><palette name=\"Ironbow\"/></workspaceFileSettings>";
  const QString stored = folder.Path(QStringLiteral("stored.obx"));
  ASSERT_TRUE(qor::WriteObxContainer(qor::test::W(stored), {qor::test::W(recording)}, "inner.ats", settings.data(),
                                     uint32_t(settings.size()), {}));
  const QString plain = folder.Pack(QStringLiteral("plain"), {recording}, "inner.ats");

  const QImage coloured = CorvixModel::generateFilePreview(stored);
  const QImage grey = CorvixModel::generateFilePreview(plain);
  ASSERT_FALSE(coloured.isNull());
  ASSERT_FALSE(grey.isNull());
  std::set<QRgb> table;
  for (const qor::reduce::SRgb& c : ironbow->table)
    table.insert(qRgb(c.r, c.g, c.b));
  bool anyColour = false;
  for (int y = 0; y < coloured.height(); ++y) {
    for (int x = 0; x < coloured.width(); ++x) {
      const QRgb c = coloured.pixel(x, y);
      EXPECT_TRUE(table.count(c) == 1) << x << "," << y;
      anyColour = anyColour || qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
      const QRgb g = grey.pixel(x, y);
      EXPECT_TRUE(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g)) << x << "," << y;
    }
  }
  EXPECT_TRUE(anyColour);
}

// A colour recording is shown in its own colours, not through a palette.
TEST_F(FilePreviewTest, RgbRecordingShowsItsColours)
{
  qor::test::SRecordingSpec spec = Frames(1, 8, 6);
  spec.type = qor::EElementType::RGB24;
  const QString container = folder.Single(QStringLiteral("colour"), spec);
  ASSERT_FALSE(container.isEmpty());
  const QImage image = CorvixModel::generateFilePreview(container);
  ASSERT_FALSE(image.isNull());
  ASSERT_EQ(image.size(), QSize(8, 6));
  // The generator writes the first pixels' bytes from its value pattern.
  for (int x = 0; x < 2; ++x) {
    const int k = x * 3;
    EXPECT_EQ(image.pixel(x, 0), qRgb(qor::test::TestPixel(0, std::size_t(k)) & 0xFF,
                                      qor::test::TestPixel(0, std::size_t(k + 1)) & 0xFF,
                                      qor::test::TestPixel(0, std::size_t(k + 2)) & 0xFF))
        << x;
  }
}

// A location that became a named pipe is not opened: that would block the
// image-loading thread until some writer came.
TEST_F(FilePreviewTest, ANamedPipeIsNotOpened)
{
  const QString pipe = folder.Path(QStringLiteral("pipe.obx"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  auto preview = std::async(std::launch::async, [pipe] { return CorvixModel::generateFilePreview(pipe); });
  if (preview.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Let the blocked open go before failing.
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0)
      ::close(writer);
    FAIL() << "the preview opened the pipe";
  }
  EXPECT_TRUE(preview.get().isNull());
}

} // namespace
