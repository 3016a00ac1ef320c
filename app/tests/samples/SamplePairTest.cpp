// The infrared and visible pair among the first run's samples, read back as
// the player reads it: one package whose two recordings open as a pair, the
// infrared in degrees Celsius and the visible in grey, seeing the same wall
// from the known offset and scale, the visible camera started a few frames
// earlier and stamping its frames a little later.

#include "PackagedRecording.h"
#include "app/samples/SampleRecordings.h"
#include "core/render/FrameBuffers.h"
#include "qorir/document/DocumentSource.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

using qor::samples::SPairSpec;

constexpr uint32_t kFrames = 12;

class SamplePairTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    s_folder = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(s_folder->isValid());
    const SProgramRun run = RunProgram(QStringLiteral(QOR_SAMPLES_PATH),
                                       {s_folder->path(), QStringLiteral("--frames"), QString::number(kFrames),
                                        QStringLiteral("--only"), QStringLiteral("pair")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.out, Package() + QLatin1Char('\n'));
  }
  static void TearDownTestSuite() { s_folder.reset(); }

  static QString Package() { return s_folder->filePath(QStringLiteral("sample-pair.obx")); }

  static SPairSpec Spec()
  {
    SPairSpec spec;
    spec.frames = kFrames;
    return spec;
  }

  static std::unique_ptr<QTemporaryDir> s_folder;
};

std::unique_ptr<QTemporaryDir> SamplePairTest::s_folder;

// The middle of the pixels that pass, in pixel centres; false for none.
template <class T, class Pass>
bool Centroid(const std::vector<T>& values, uint32_t width, Pass&& pass, double& x, double& y)
{
  double sx = 0.0, sy = 0.0, n = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (pass(values[i])) {
      sx += double(i % width);
      sy += double(i / width);
      n += 1.0;
    }
  if (n == 0.0)
    return false;
  x = sx / n;
  y = sy / n;
  return true;
}

TEST_F(SamplePairTest, OpensAsAPairOfAnInfraredAndALargerVisibleRecording)
{
  CPackagedRecording packaged;
  ASSERT_TRUE(packaged.Open(Package(), qor::samples::kPairInfraredEntry));
  EXPECT_EQ(packaged.header, std::string(qor::samples::kPairInfraredEntry) + "|" + qor::samples::kPairVisibleEntry);

  // The document's source opens the entries the header names as a pair.
  qor::SFrameBuffers frames;
  qor::ir::CDocumentSource source(&frames);
  ASSERT_TRUE(source.OpenPair(&packaged.container(), qor::ToWide(qor::samples::kPairInfraredEntry),
                              qor::ToWide(qor::samples::kPairVisibleEntry), qor::file::OpenWithSiblings));
  ASSERT_NE(source.GetVisibleImagerFile(), nullptr);
  EXPECT_NE(source.GetVisibleImagerFile(), source.GetImagerFile());
  EXPECT_EQ(source.GetFrameCount(), kFrames);
  EXPECT_EQ(source.GetVisibleFrameCount(), kFrames + Spec().visibleLate);
  qor::file::IImagerFileStream* visible = source.GetVisibleImagerFile()->GetStream(source.GetVisibleStreamIndex());
  ASSERT_NE(visible, nullptr);
  EXPECT_EQ(visible->GetPixelType(), qor::EElementType::UInt8);
  EXPECT_EQ(visible->GetWidth(), 640u);
  EXPECT_EQ(visible->GetHeight(), 512u);

  EXPECT_EQ(packaged.width, 320u);
  EXPECT_EQ(packaged.height, 256u);
  const std::vector<int> units = packaged.Units();
  EXPECT_NE(std::find(units.begin(), units.end(), int(qor::UnitTemperatureFactory)), units.end());
  SFrameTemperatures first;
  ASSERT_TRUE(packaged.Temperatures(0, first));
  EXPECT_NEAR(first.values[first.warmest], qor::samples::kPairBallCelsius, 1.0f);
}

// The lamp goes on in infrared frame L and in visible frame L + late; the
// visible frame of a moment is stamped 40 ms after the infrared one.
TEST_F(SamplePairTest, TheLampShowsTheVisibleRecordingLateByItsFrameOffset)
{
  const SPairSpec spec = Spec();
  CPackagedRecording infrared;
  CPackagedRecording visible;
  ASSERT_TRUE(infrared.Open(Package(), qor::samples::kPairInfraredEntry));
  ASSERT_TRUE(visible.Open(Package(), qor::samples::kPairVisibleEntry));
  const qor::samples::SPairRect lamp = qor::samples::PairLamp(spec);
  const auto lampX = uint32_t((lamp.left + lamp.right) / 2), lampY = uint32_t((lamp.top + lamp.bottom) / 2);

  int irOn = -1;
  std::vector<qor::CDateTime> irTimes;
  for (uint32_t k = 0; k < kFrames; ++k) {
    SFrameTemperatures frame;
    ASSERT_TRUE(infrared.Temperatures(k, frame));
    irTimes.push_back(frame.time);
    const float t = frame.At(lampX, lampY, infrared.width);
    EXPECT_TRUE(t < 26.0f || t > qor::samples::kPairLampCelsius - 1.0f) << "frame " << k << ": " << t;
    if (irOn < 0 && t > 40.0f)
      irOn = int(k);
  }
  int visibleOn = -1;
  std::vector<qor::CDateTime> visibleTimes;
  const auto vx = uint32_t(spec.scale * lampX + spec.offsetX), vy = uint32_t(spec.scale * lampY + spec.offsetY);
  for (uint32_t j = 0; j < kFrames + spec.visibleLate; ++j) {
    std::vector<uint8_t> grey;
    qor::CDateTime time;
    ASSERT_TRUE(visible.Grey(j, grey, time));
    visibleTimes.push_back(time);
    if (visibleOn < 0 && grey[std::size_t(vy) * visible.width + vx] > 240)
      visibleOn = int(j);
  }
  EXPECT_EQ(irOn, int(qor::samples::PairLampOnFrame(spec)));
  ASSERT_GT(irOn, 0);
  EXPECT_EQ(visibleOn - irOn, int(spec.visibleLate));
  for (uint32_t k : {0u, uint32_t(irOn), kFrames - 1}) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(double((visibleTimes[k + spec.visibleLate] - irTimes[k]).GetTotalMicroseconds()), 40000.0, 1.0);
  }
  EXPECT_NEAR(double((irTimes[1] - irTimes[0]).GetTotalMicroseconds()), 1e6 / 30, 1.0);
}

// The lamp, the ball of a moment and the wall's edges lie in the visible
// picture where scale * infrared + offset puts them.
TEST_F(SamplePairTest, BothPicturesShowTheSameWallAtTheKnownOffsetAndScale)
{
  const SPairSpec spec = Spec();
  CPackagedRecording infrared;
  CPackagedRecording visible;
  ASSERT_TRUE(infrared.Open(Package(), qor::samples::kPairInfraredEntry));
  ASSERT_TRUE(visible.Open(Package(), qor::samples::kPairVisibleEntry));
  // A pixel centre of the infrared picture in the visible one.
  const auto toVisible = [&](double x, double y, double& vx, double& vy) {
    vx = spec.scale * (x + 0.5) + spec.offsetX - 0.5;
    vy = spec.scale * (y + 0.5) + spec.offsetY - 0.5;
  };

  // The lit lamp, the middle of what it adds to the wall around it, in
  // both pictures of its last frame.
  const qor::samples::SPairRect lamp = qor::samples::PairLamp(spec);
  SFrameTemperatures lit;
  ASSERT_TRUE(infrared.Temperatures(kFrames - 1, lit));
  std::vector<uint8_t> grey;
  qor::CDateTime time;
  ASSERT_TRUE(visible.Grey(kFrames - 1 + spec.visibleLate, grey, time));
  const auto lampMiddle = [&](const auto& values, uint32_t width, double scale, double offsetX, double offsetY,
                              double& x, double& y) {
    const int x0 = int(scale * lamp.left + offsetX) - 3, x1 = int(scale * lamp.right + offsetX) + 3;
    const int y0 = int(scale * lamp.top + offsetY) - 3, y1 = int(scale * lamp.bottom + offsetY) + 3;
    // The wall: the frame of pixels around the lamp.
    double wall = 0, n = 0;
    for (int py = y0; py <= y1; ++py)
      for (int px = x0; px <= x1; ++px)
        if (py == y0 || py == y1 || px == x0 || px == x1) {
          wall += double(values[std::size_t(py) * width + px]);
          n += 1;
        }
    wall /= n;
    double sx = 0, sy = 0, sw = 0;
    for (int py = y0 + 1; py < y1; ++py)
      for (int px = x0 + 1; px < x1; ++px) {
        const double w = double(values[std::size_t(py) * width + px]) - wall;
        sx += w * px;
        sy += w * py;
        sw += w;
      }
    x = sx / sw;
    y = sy / sw;
  };
  double ix = 0, iy = 0, gx = 0, gy = 0, ex = 0, ey = 0;
  lampMiddle(lit.values, infrared.width, 1.0, 0.0, 0.0, ix, iy);
  lampMiddle(grey, visible.width, spec.scale, spec.offsetX, spec.offsetY, gx, gy);
  EXPECT_NEAR(ix + 0.5, (lamp.left + lamp.right) / 2, 0.3);
  EXPECT_NEAR(iy + 0.5, (lamp.top + lamp.bottom) / 2, 0.3);
  toVisible(ix, iy, ex, ey);
  EXPECT_NEAR(gx, ex, 0.6);
  EXPECT_NEAR(gy, ey, 0.6);

  // The ball: where the visible frame of the moment shows it, and elsewhere
  // in the frame of the same number, as an unaligned pair shows them (in
  // frames before the lamp, the one other thing as light, goes on).
  for (uint32_t k : {0u, 2u, 3u}) {
    SCOPED_TRACE(k);
    double cx = 0, cy = 0;
    qor::samples::PairBallCentre(spec, k, cx, cy);
    toVisible(cx - 0.5, cy - 0.5, ex, ey);
    ASSERT_TRUE(visible.Grey(k + spec.visibleLate, grey, time));
    ASSERT_TRUE(Centroid(
        grey, visible.width, [](uint8_t g) { return g > 225; }, gx, gy));
    EXPECT_NEAR(gx, ex, 0.5);
    EXPECT_NEAR(gy, ey, 0.5);
    ASSERT_TRUE(visible.Grey(k, grey, time));
    ASSERT_TRUE(Centroid(
        grey, visible.width, [](uint8_t g) { return g > 225; }, gx, gy));
    EXPECT_GT(std::hypot(gx - ex, gy - ey), 20.0);
    // The infrared ball's core is its warmest part.
    SFrameTemperatures ir;
    ASSERT_TRUE(infrared.Temperatures(k, ir));
    EXPECT_LT(
        std::hypot(double(ir.warmest % infrared.width) + 0.5 - cx, double(ir.warmest / infrared.width) + 0.5 - cy),
        0.3 * qor::samples::PairBallRadius(spec));
  }

  // Every sharp step across the infrared wall (a left or right edge of a
  // shape, away from the ball) is a step the same way in the visible
  // picture at its place: a warmer surface of this wall is a lighter one.
  SFrameTemperatures ir;
  ASSERT_TRUE(infrared.Temperatures(0, ir));
  ASSERT_TRUE(visible.Grey(spec.visibleLate, grey, time));
  double bx = 0, by = 0;
  qor::samples::PairBallCentre(spec, 0, bx, by);
  int edges = 0;
  int matched = 0;
  for (uint32_t y = 1; y + 1 < infrared.height; ++y)
    for (uint32_t x = 1; x + 2 < infrared.width; ++x) {
      const float step = ir.At(x + 1, y, infrared.width) - ir.At(x, y, infrared.width);
      if (std::fabs(step) < 3.0f || std::hypot(x - bx, y - by) < 2.0 * qor::samples::PairBallRadius(spec))
        continue;
      ++edges;
      // The edge lies between the two pixels: the visible step spans it.
      double vx = 0, vy = 0;
      toVisible(x + 0.5, y, vx, vy);
      const auto at = [&](double px) {
        return int(grey[std::size_t(std::lround(vy)) * visible.width + std::size_t(std::lround(px))]);
      };
      const int visibleStep = at(vx + 2.0) - at(vx - 2.0);
      if (std::abs(visibleStep) >= 8 && (visibleStep > 0) == (step > 0))
        ++matched;
    }
  EXPECT_GT(edges, 400);
  EXPECT_GE(matched, edges * 95 / 100) << matched << " of " << edges;
}

} // namespace
