// The answers of the two image providers to ids and sizes from the input:
// the palette strip over a lookup of two palettes, and the preview through
// its renderer seam (which answers a picture of a size from the input, so
// that no file is opened).
//
// Input: one flag byte (its low half counts only while its high half is
// all ones), four 16-bit sides (palette width and height,
// preview width and height), two 16-bit sides of the rendered picture, then
// the id as UTF-8 (the same text for both providers).
//
// Besides "no crash, no undefined behaviour", each input checks that
//  - every requested size is cut to within the limits; the pictures are made
//    only for sizes of at most 512 x 512 pixels' worth (larger ones cost
//    far more than they reach);
//  - a palette strip has exactly the size it reports, within the limits, in
//    32-bit RGB, and is black for a title the lookup does not know;
//  - the renderer is asked only for absolute, cleaned local paths outside
//    the program's resources, and only when the id names one;
//  - a preview is null exactly when the renderer gave nothing, has the
//    requested size when both sides were positive, else the rendered one.

#include "FuzzCheck.h"
#include "qorir/display/ProviderImages.h"

#include <QDir>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cstdint>

namespace {

using qor::fuzz::Check;

// Small sides (negative and zero among them) mostly, so that runs stay
// fast: every branch of the providers is reached with sides below 128 as
// well as with large ones, while a picture of hundreds of pixels a side
// costs most of a run and one beyond the limits up to 16 million pixels.
// The flag lets the full range through, and only while the flag byte's high
// half is all ones and the side is one of the flag's, so that such inputs
// stay a small share of the runs.
int Side(int16_t raw, bool full)
{
  return full ? int(raw) : int(raw) % 128;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  qor::fuzz::CByteReader in(data, size);
  const uint8_t taken = in.Take<uint8_t>();
  const uint8_t flags = (taken & 0xf0) == 0xf0 ? taken : 0;
  const QSize paletteSize(Side(in.Take<int16_t>(), flags & 1), Side(in.Take<int16_t>(), flags & 2));
  const QSize previewSize(Side(in.Take<int16_t>(), flags & 4), Side(in.Take<int16_t>(), flags & 8));
  const QSize renderedSize(in.Take<uint16_t>() % 160, in.Take<uint16_t>() % 160);
  const QString id = QString::fromUtf8(reinterpret_cast<const char*>(in.Data()), qsizetype(in.Size()));

  static const auto grey = [] {
    auto palette = std::make_shared<qor::reduce::CPalette>();
    for (int i = 0; i < 256; ++i)
      palette->table[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(i)};
    return std::shared_ptr<const qor::reduce::CPalette>(palette);
  }();
  static const auto red = [] {
    auto palette = std::make_shared<qor::reduce::CPalette>();
    for (int i = 0; i < 256; ++i)
      palette->table[size_t(i)] = {255, uint8_t(i / 2), 0};
    return std::shared_ptr<const qor::reduce::CPalette>(palette);
  }();
  bool known = false;
  const auto lookup = [&known](const QString& title) -> std::shared_ptr<const qor::reduce::CPalette> {
    if (title == QStringLiteral("Grayscale")) {
      known = true;
      return grey;
    }
    if (title == QStringLiteral("Red Hot Metal")) {
      known = true;
      return red;
    }
    return nullptr;
  };

  // The sizes the providers answer, for any request: within the limits
  // (sides below 1 stay as they are).
  const auto pixels = [](const QSize& s) { return qint64(std::max(s.width(), 0)) * std::max(s.height(), 0); };
  for (const QSize& requested : {paletteSize, previewSize}) {
    const QSize limited = qor::ir::LimitProviderSize(requested);
    Check(limited.width() <= qor::ir::kMaxProviderImageSide && limited.height() <= qor::ir::kMaxProviderImageSide &&
          pixels(limited) <= qor::ir::kMaxProviderImagePixels);
  }
  // A picture of millions of pixels reaches no branch a small one does not
  // and costs a thousand runs: such requests stop at their sizes.
  constexpr qint64 kMaxPicturePixels = 512 * 512;
  if (pixels(qor::ir::PaletteStripSize(paletteSize)) > kMaxPicturePixels ||
      pixels(qor::ir::LimitProviderSize(previewSize)) > kMaxPicturePixels)
    return 0;

  QSize answered;
  const QImage strip = qor::ir::PaletteStripImage(id, paletteSize, lookup, &answered);
  Check(answered == qor::ir::PaletteStripSize(paletteSize));
  Check(strip.size() == answered && strip.format() == QImage::Format_RGB32);
  Check(answered.width() >= 1 && answered.height() >= 1 && answered.width() <= qor::ir::kMaxProviderImageSide &&
        answered.height() <= qor::ir::kMaxProviderImageSide &&
        qint64(answered.width()) * answered.height() <= qor::ir::kMaxProviderImagePixels);
  if (!known)
    Check(strip.pixel(0, 0) == qRgb(0, 0, 0) && strip.pixel(strip.width() - 1, strip.height() - 1) == qRgb(0, 0, 0));

  int asked = 0;
  const qor::ir::PreviewRenderer render = [&](const QString& path) {
    ++asked;
    Check(QDir::isAbsolutePath(path) && !path.startsWith(QLatin1Char(':')) && QDir::cleanPath(path) == path);
    Check(!path.contains(QChar(0)));
    if (renderedSize.isEmpty())
      return QImage();
    QImage picture(renderedSize, QImage::Format_RGB888);
    picture.fill(Qt::gray);
    return picture;
  };
  QSize previewAnswered(-7, -7);
  const QImage preview = qor::ir::PreviewImage(id, previewSize, render, &previewAnswered);
  const bool named = !qor::ir::PreviewLocalPath(id).isEmpty();
  Check(asked == (named ? 1 : 0));
  Check(preview.isNull() == (!named || renderedSize.isEmpty()));
  Check(previewAnswered == preview.size());
  if (!preview.isNull()) {
    const bool scaled = previewSize.width() > 0 && previewSize.height() > 0;
    Check(preview.size() == (scaled ? qor::ir::LimitProviderSize(previewSize) : renderedSize));
  }
  return 0;
}
