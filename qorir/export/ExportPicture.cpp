/*
 * Works out the pixel size of an exported picture and paints it. ComposeExportImage lays
 * everything out from the edges of the picture it is given, so that picture needs the size
 * GetExportImageSize returns for the same settings. Painting goes from back to front: the image
 * with its ROIs, the banners, the time, the colour bar. TimestampStrip is the shared rule for
 * whether the time takes rows of its own.
 */
#include "qorir/export/ExportPicture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace qor::ir {

namespace {

constexpr int kBannerHeight = 20;
constexpr int kColorBarWidth = 88;
// Counted from the right edge, so the bar's rectangle reaches 20 pixels further left than the
// width added for a bar beside the image.
constexpr int kBarRectWidth = 108;
const QColor kBannerFill(17, 17, 17);
const QColor kTextColor(250, 250, 250);

// The precisions come from the settings store and can be any integer; 15 digits is about what a
// double holds.
int ClampDecimals(int value)
{
  return std::clamp(value, 0, 15);
}

// True when the time needs its own strip: appended, or to be merged with a classification that is
// not shown. The picture's height, the bar's bottom and the fill in DrawTimestamp have to agree on
// this condition.
bool TimestampStrip(const ExportSettings& s)
{
  return s.includeTimestamp && (s.timestampLocation == 1 || (s.timestampLocation == 2 && !s.includeClassification));
}

// Half and half, per channel, in integers.
QRgb Average(QRgb a, QRgb b)
{
  return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

void DrawBanners(QPainter& painter, int w, int h, const ExportSettings& settings)
{
  painter.fillRect(QRect(0, 0, w, kBannerHeight), kBannerFill);
  painter.fillRect(QRect(0, h - kBannerHeight, w, kBannerHeight), kBannerFill);
  painter.setPen(kTextColor);
  painter.drawText(QRect(0, 0, w, kBannerHeight), Qt::AlignCenter, settings.classification);
  // A merged time takes the centre of the bottom banner, so the classification moves to both ends,
  // 8 pixels in.
  if (settings.includeTimestamp && settings.timestampLocation == 2) {
    const QRect bottom(8, h - kBannerHeight, w - 16, kBannerHeight);
    painter.drawText(bottom, Qt::AlignLeft | Qt::AlignVCenter, settings.classification);
    painter.drawText(bottom, Qt::AlignRight | Qt::AlignVCenter, settings.classification);
  } else {
    painter.drawText(QRect(0, h - kBannerHeight, w, kBannerHeight), Qt::AlignCenter, settings.classification);
  }
}

void DrawTimestamp(QPainter& painter, int w, int h, const QRectF& view, const ExportSettings& settings,
                   const QString& text)
{
  QRectF place;
  const int location = settings.timestampLocation;
  // An appended time sits above the bottom banner. A merged one shares the banner's rectangle, so
  // the banners must be painted before it. An overlay starts 24 pixels above the view's bottom and
  // is 20 high, which leaves 4 below it.
  if (location == 1)
    place = QRectF(0, settings.includeClassification ? h - 2 * kBannerHeight : h - kBannerHeight, w, kBannerHeight);
  else if (location == 2)
    place = QRectF(0, h - kBannerHeight, w, kBannerHeight);
  else
    place = QRectF(view.left(), view.top() + view.height() - 24, view.width(), kBannerHeight);
  if (location == 1 || (location == 2 && !settings.includeClassification))
    painter.fillRect(place, kBannerFill);
  if (location != 1 && location != 2) {
    const QSizeF size = QFontMetricsF(painter.font()).boundingRect(text).size() + QSizeF(12, 4);
    QRectF box(QPointF(), size);
    box.moveCenter(place.center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setOpacity(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(box, 4, 4);
    painter.restore();
  }
  painter.setPen(kTextColor);
  painter.drawText(place, Qt::AlignCenter, text);
}

void DrawColorBar(QPainter& painter, int w, int h, const ExportSettings& settings, const SExportPictureInputs& in)
{
  const bool beside = settings.colorBarLocation == 1;
  QRect bar(w - kBarRectWidth, 0, kBarRectWidth, h);
  // Keeps the bar off the rows of the banners and the time strip. In a 728 x 540 picture with
  // both, it runs from row 20 to row 499, 480 high.
  if (settings.includeClassification) {
    bar.setTop(kBannerHeight);
    bar.setBottom(bar.bottom() - kBannerHeight);
  }
  if (TimestampStrip(settings))
    bar.setBottom(bar.bottom() - kBannerHeight);
  if (bar.height() <= 0)
    return;
  if (beside)
    painter.fillRect(bar, kBannerFill);

  // The two labels: the top of the span and its bottom.
  const QRectF maxBox = QRectF(bar.left() + 4, bar.top() + 4, 100, 28).translated(0.5, 0.5);
  const QRectF minBox = QRectF(bar.left() + 4, bar.bottom() - 32, 100, 28).translated(0.5, 0.5);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::black);
  if (beside) {
    painter.setPen(Qt::white);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setOpacity(0.5);
  }
  painter.drawRoundedRect(maxBox, 4, 4);
  painter.drawRoundedRect(minBox, 4, 4);
  painter.restore();
  painter.setPen(kTextColor);
  painter.drawText(maxBox, Qt::AlignCenter, FormatColorBarValue(in.unit, in.levelMax, in));
  painter.drawText(minBox, Qt::AlignCenter, FormatColorBarValue(in.unit, in.levelMin, in));

  // The palette strip: index 255 at the top, 0 at the bottom.
  const QRect strip(bar.right() - 22, bar.top() + 39, 18, bar.height() - 78);
  // The white fill stays visible as a one-pixel border, so a strip of two rows or fewer has no
  // room for colours.
  if (strip.height() <= 2)
    return;
  painter.fillRect(strip, Qt::white);
  QImage column(1, 256, QImage::Format_RGB32);
  for (int i = 0; i < 256; ++i) {
    QRgb c = in.palette[std::size_t(i)];
    // Entry i spans scale[i] to scale[i + 1] and is tinted only when both ends lie outside the
    // limit; one that straddles it keeps its palette colour.
    if (in.segmentation) {
      if (in.scale[std::size_t(i)] < in.segmentationMin && in.scale[std::size_t(i) + 1] < in.segmentationMin)
        c = Average(c, in.segmentationBelow);
      else if (in.scale[std::size_t(i)] > in.segmentationMax && in.scale[std::size_t(i) + 1] > in.segmentationMax)
        c = Average(c, in.segmentationAbove);
    }
    column.setPixel(0, 255 - i, c);
  }
  painter.drawImage(QRectF(strip.adjusted(1, 1, -1, -1)), column);

  if (!beside)
    return;
  // Tick labels every 30 pixels or more; a strip shorter than that has none.
  const int height = strip.height();
  const int n = height / 30;
  if (n <= 0)
    return;
  const double step = double(height) / n;
  for (int i = 0; i < n; ++i) {
    const QRectF place(bar.left() + 5, strip.top() + i * step, 74, step);
    // The label shows the scale value at its own centre, measured from the top. For a strip 402
    // high, n is 13 and the first centre gives 256 / 26 = 9.8, so k is 10 and the text shows
    // scale[246]. The clamp keeps the index within the 257 values.
    const double centre = place.center().y();
    const long k = std::clamp(std::lround((centre - strip.top()) / height * 256.0), 0L, 256L);
    painter.drawText(place, Qt::AlignRight | Qt::AlignVCenter,
                     FormatColorBarValue(in.unit, in.scale[std::size_t(256 - k)], in));
  }
}

} // namespace

void SExportPictureInputs::ReadColorBarSettings()
{
  const QSettings settings;
  countsDecimals = settings.value(QStringLiteral("countsImgViewColorBar"), 0).toInt();
  radianceDigits = settings.value(QStringLiteral("radianceImgViewColorBar"), 3).toInt();
  temperatureDecimals = settings.value(QStringLiteral("temperatureImgViewColorBar"), 2).toInt();
}

QString FormatColorBarValue(int32_t unit, double value, const SExportPictureInputs& inputs)
{
  switch (unit) {
  case 0:
  case 8:
  case 9:
  case 10: return QString::number(value, 'f', ClampDecimals(inputs.countsDecimals));
  case 1:
  case 4: return QString::number(value, 'E', ClampDecimals(inputs.radianceDigits));
  default: return QString::number(value, 'f', ClampDecimals(inputs.temperatureDecimals));
  }
}

QSize GetExportImageSize(const ExportSettings& settings, const QSize& composed)
{
  // 64 bits wide, so that the product compared with the pixel limit cannot overflow.
  int64_t w = 0;
  int64_t h = 0;
  if (settings.originalSize) {
    w = composed.width();
    h = composed.height();
  } else {
    const QRectF view = settings.renderState.target;
    // Tested before the casts, because converting a NaN, an infinity or a value out of range to an
    // integer is undefined.
    if (!std::isfinite(view.width()) || !std::isfinite(view.height()) || view.width() >= 1e6 || view.height() >= 1e6)
      return {};
    w = int64_t(view.width());
    h = int64_t(view.height());
  }
  if (w <= 0 || h <= 0)
    return {};
  if (settings.includeColorBar && settings.colorBarLocation == 1)
    w += kColorBarWidth;
  if (settings.includeClassification)
    h += 2 * kBannerHeight;
  // With all three additions a 640 x 480 frame gives 640 + 88 = 728 by 480 + 40 + 20 = 540.
  if (TimestampStrip(settings))
    h += kBannerHeight;
  if (w * h > kMaxExportPixels)
    return {};
  return QSize(int(w), int(h));
}

bool ComposeExportImage(QImage& picture, const QImage& frame, const ExportSettings& settings,
                        const SExportPictureInputs& inputs)
{
  picture.fill(Qt::black);
  QPainter painter;
  if (!painter.begin(&picture))
    return false;
  const int w = picture.width();
  const int h = picture.height();
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font = painter.font();
  font.setStyleStrategy(QFont::PreferAntialias);
  painter.setFont(font);

  RoiRenderOptions options = settings.renderState;
  options.showRois = options.showRois && settings.includeRois;
  // The image sits below the top banner.
  if (settings.includeClassification && options.target.top() < kBannerHeight)
    options.target.moveTop(kBannerHeight);
  RoiRenderer::paintImageWithRois(&painter, frame, options, inputs.rois, inputs.unit);

  // Set only after the image is painted, so the 13-pixel size is for the banners, the time and the
  // bar. DrawTimestamp measures its box with this font.
  font.setPixelSize(13);
  painter.setFont(font);
  if (settings.includeClassification)
    DrawBanners(painter, w, h, settings);
  if (settings.includeTimestamp)
    DrawTimestamp(painter, w, h, options.target, settings, inputs.timeText);
  if (settings.includeColorBar)
    DrawColorBar(painter, w, h, settings, inputs);
  return painter.end();
}

} // namespace qor::ir
