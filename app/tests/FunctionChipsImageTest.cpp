// The chip images themselves, one per kind of reference, drawn in the
// application font set to DejaVu Sans and compared with the images kept in
// app/tests/data/chips/ within a tolerance, so that a font library's small
// differences in antialiasing pass and a changed colour, radius, baseline or
// label does not. QOR_UPDATE_CHIP_IMAGES=1 in the environment writes the
// kept images anew from what is drawn (look at them before keeping them).

#include "app/modules/FunctionChipImageProvider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

QString KeptImage(const char* name)
{
  return QStringLiteral(QOR_APP_TESTS_SOURCE_DIR "/data/chips/") + QLatin1String(name) + QStringLiteral(".png");
}

// How far two images of one size are apart: the share of pixels of which
// some channel differs by more than a quarter of its range, and the mean
// channel difference.
struct SDistance
{
  double farPixels = 1;
  double meanDifference = 255;
};

SDistance Distance(const QImage& a, const QImage& b)
{
  SDistance distance;
  if (a.size() != b.size() || a.isNull())
    return distance;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  long long far = 0;
  long long total = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int column = 0; column < x.width(); ++column) {
      const int d[] = {std::abs(qRed(p[column]) - qRed(q[column])), std::abs(qGreen(p[column]) - qGreen(q[column])),
                       std::abs(qBlue(p[column]) - qBlue(q[column])), std::abs(qAlpha(p[column]) - qAlpha(q[column]))};
      int largest = 0;
      for (int channel : d) {
        total += channel;
        largest = std::max(largest, channel);
      }
      far += largest > 64 ? 1 : 0;
    }
  }
  const double pixels = static_cast<double>(x.width()) * x.height();
  distance.farPixels = far / pixels;
  distance.meanDifference = total / (pixels * 4);
  return distance;
}

class FunctionChipsImageTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_previous = QGuiApplication::font();
    ASSERT_GE(QFontDatabase::addApplicationFont(QLatin1String(kDejaVuSans)), 0)
        << kDejaVuSans << " is missing: install fonts-dejavu-core";
    QFont font(QStringLiteral("DejaVu Sans"));
    QGuiApplication::setFont(font);
    ASSERT_EQ(QFontInfo(QGuiApplication::font()).family(), QStringLiteral("DejaVu Sans"));
  }

  void TearDown() override { QGuiApplication::setFont(m_previous); }

private:
  QFont m_previous;
};

TEST_F(FunctionChipsImageTest, EachKindOfChipLooksAsKept)
{
  const bool update = qEnvironmentVariableIntValue("QOR_UPDATE_CHIP_IMAGES") == 1;
  const struct
  {
    const char* name;
    QString id;
    QSize requested;
  } chips[] = {
      {"measurement", QStringLiteral("meas%5B%22f1%22%5D"), QSize()},
      {"object_parameter", QStringLiteral("doc%5B%22IR 1%22%5D.objPar.Ext Optics Temperature"), QSize()},
      {"roi_statistic", QStringLiteral("doc%5B%22IR%22%5D.roi%5B%22Bx1%22%5D.Mean"), QSize()},
      {"frame_information", QStringLiteral("doc%5B%22IR%22%5D.frameInfo%5B%22Time%22%5D"), QSize()},
      {"document_only", QStringLiteral("doc%5B%22IR%22%5D.nothing"), QSize()},
      {"requested_size", QStringLiteral("meas%5B%22f1%22%5D"), QSize(60, 30)},
      {"elided", QStringLiteral("meas%5B%22") + QString(200, QLatin1Char('w')) + QStringLiteral("%22%5D"), QSize()},
  };
  FunctionChipImageProvider provider;
  if (update)
    QDir().mkpath(QFileInfo(KeptImage("x")).absolutePath());
  for (const auto& chip : chips) {
    SCOPED_TRACE(chip.name);
    const QImage drawn = provider.requestImage(chip.id, nullptr, chip.requested);
    if (update) {
      EXPECT_TRUE(drawn.save(KeptImage(chip.name)));
      continue;
    }
    const QImage kept(KeptImage(chip.name));
    ASSERT_FALSE(kept.isNull()) << KeptImage(chip.name).toStdString();
    ASSERT_EQ(drawn.size(), kept.size());
    const SDistance distance = Distance(drawn, kept);
    EXPECT_LE(distance.farPixels, 0.02);
    EXPECT_LE(distance.meanDifference, 3.0);
  }
}

// The tolerance is no blanket: each of these faults is found.
TEST_F(FunctionChipsImageTest, TheComparisonFindsAChangedChip)
{
  FunctionChipImageProvider provider;
  const QString id = QStringLiteral("doc%5B%22IR 1%22%5D.objPar.Ext Optics Temperature");
  const QImage kept(KeptImage("object_parameter"));
  ASSERT_FALSE(kept.isNull());
  const QImage drawn = provider.requestImage(id, nullptr, QSize());
  ASSERT_EQ(drawn.size(), kept.size());

  QImage recoloured = drawn;
  for (int row = 0; row < recoloured.height(); ++row)
    for (int column = 0; column < recoloured.width(); ++column) {
      const QRgb p = recoloured.pixel(column, row);
      if (qAlpha(p) == 255 && qRed(p) == 72)
        recoloured.setPixel(column, row, qRgba(72, 72, 160, 255));
    }
  QImage lowered(drawn.size(), drawn.format());
  lowered.fill(Qt::transparent);
  // The whole chip one pixel down and right: the baseline moved.
  for (int row = 1; row < drawn.height(); ++row)
    for (int column = 1; column < drawn.width(); ++column)
      lowered.setPixel(column, row, drawn.pixel(column - 1, row - 1));
  const QImage other =
      provider.requestImage(QStringLiteral("doc%5B%22IR 1%22%5D.objPar.Ext Optics Temperaturf"), nullptr, QSize());
  const QImage* const changes[] = {&recoloured, &lowered, &other};
  for (const QImage* changed : changes) {
    const SDistance distance = Distance(*changed, kept);
    EXPECT_TRUE(distance.farPixels > 0.02 || distance.meanDifference > 3.0)
        << distance.farPixels << " " << distance.meanDifference;
  }
}

} // namespace
