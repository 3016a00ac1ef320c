#pragma once

// The picture an export writes for one frame: the composed frame framed as
// the image view shows it (or at its own size), with the ROIs, the
// classification banners, the frame time and the colour bar the settings
// ask for. Plain Qt Gui (QPainter on a QImage), so it runs on the document
// worker's thread; every input is a copy taken there.

#include "qorir/export/ExportSettings.h"
#include "qorir/views/RoiRenderer.h"

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QString>

#include <array>

namespace qor::ir {

// What the picture shows of the document besides the frame.
struct SExportPictureInputs
{
  RoiDrawList rois;
  int32_t unit = 0;  // display unit (qor::EUnit)
  QString timeText;  // the frame's time, or the translated "No Time"
  // The colour bar: the level and span, the 257 scale boundary values
  // (the value at the lower edge of each palette index, then the top edge),
  // the render palette and the segmentation with its two colours.
  double levelMin = 0.0;
  double levelMax = 0.0;
  std::array<double, 257> scale{};
  std::array<QRgb, 256> palette{};
  bool segmentation = false;
  double segmentationMin = 0.0;
  double segmentationMax = 0.0;
  QRgb segmentationBelow = 0;
  QRgb segmentationAbove = 0;
  // Decimals of the colour bar's texts ("countsImgViewColorBar" 0,
  // "radianceImgViewColorBar" 3, "temperatureImgViewColorBar" 2).
  int32_t countsDecimals = 0;
  int32_t radianceDigits = 3;
  int32_t temperatureDecimals = 2;

  // The three colour-bar precisions from the application's settings.
  void ReadColorBarSettings();
};

// The picture's size: the composed frame's (originalSize) or the view
// rectangle's, plus 88 in width for a colour bar beside the image, 40 in
// height for the banners and 20 for a timestamp strip. Empty when the
// result would not make a picture or exceed kMaxExportPixels.
QSize GetExportImageSize(const ExportSettings& settings, const QSize& composed);
inline constexpr int64_t kMaxExportPixels = int64_t(1) << 28;

// Draws everything into the picture (filled black first). False only when
// painting on it cannot start.
bool ComposeExportImage(QImage& picture, const QImage& frame, const ExportSettings& settings,
                        const SExportPictureInputs& inputs);

// A colour-bar value as text: counts and colour channels fixed with the
// counts decimals, radiance in exponent notation (capital E), every other
// unit fixed with the temperature decimals.
QString FormatColorBarValue(int32_t unit, double value, const SExportPictureInputs& inputs);

} // namespace qor::ir
