/*
 * Turns the document's palette into a 1 x 256 image and paints it stretched over the item.
 * setDocModel ties change signals of the document and its models to refresh, which rebuilds the
 * image and asks for a repaint; paint uses only that image and the item's size.
 */
#include "qorir/views/SegmentedPaletteView.h"

#include "qorir/display/PaletteListModel.h"

#include <QPainter>

#include <array>

namespace qor::ir {

namespace {

constexpr int kEntries = 256;

QImage BlackStrip()
{
  QImage strip(1, kEntries, QImage::Format_RGB888);
  strip.fill(Qt::black);
  return strip;
}

} // namespace

SegmentedPaletteView::SegmentedPaletteView(QQuickItem* parent) : QQuickPaintedItem(parent), m_strip(BlackStrip()) {}

SegmentedPaletteView::~SegmentedPaletteView() = default;

void SegmentedPaletteView::setDocModel(QObject* document)
{
  if (document == m_document)
    return;
  // The old document's connections must go first, or its changes would still trigger refresh.
  m_connections.DisconnectAll();
  m_document = document;
  if (document != nullptr) {
    // Signals and the slot are matched by name at run time, so renaming refresh would silently
    // stop the updates. A null sender is skipped.
    const auto refreshOn = [this](QObject* sender, std::initializer_list<const char*> signals) {
      for (const char* signal : signals)
        m_connections.Connect(sender, signal, this, "refresh");
    };
    // QPointer is already cleared when destroyed is emitted, so that refresh finds no document and
    // shows black.
    refreshOn(document, {"paletteIndexChanged", "unitChanged", "destroyed"});
    refreshOn(ObjectProperty(document, "imageEnhancement"),
              {"levelAndSpanChanged", "levelAndSpanMinChanged", "levelAndSpanMaxChanged", "scaleChanged"});
    refreshOn(ObjectProperty(document, "segmentation"), {"enabledChanged", "minValueChanged", "maxValueChanged"});
    refreshOn(PaletteListModel::instance(), {"paletteNamesChanged"});
  }
  Q_EMIT docModelChanged();
  refresh();
}

void SegmentedPaletteView::refresh()
{
  const QObject* document = m_document.data();
  const std::shared_ptr<const reduce::CPalette> palette = DocumentPalette(document);
  reduce::SRenderColors colors;
  if (palette == nullptr || !palette->GetRenderColors(colors)) {
    m_strip = BlackStrip();
    update();
    return;
  }
  std::array<reduce::SRgb, kEntries> entries{};
  std::copy(colors.table.begin(), colors.table.end(), entries.begin());

  const QObject* segmentation = ObjectProperty(document, "segmentation");
  const std::vector<double> boundaries =
      NumberList(ObjectProperty(document, "imageEnhancement") != nullptr
                     ? ObjectProperty(document, "imageEnhancement")->property("scaleValues")
                     : QVariant());
  // The 257 boundaries of the 256 entries are needed before any is read.
  if (BoolProperty(segmentation, "enabled") && boundaries.size() >= size_t(kEntries + 1)) {
    const double minValue = DoubleProperty(segmentation, "minValue");
    const double maxValue = DoubleProperty(segmentation, "maxValue");
    const reduce::SRgb below = colors.slots[0];
    const reduce::SRgb above = colors.slots[1];
    // Entry i spans boundaries i to i + 1, and only entries wholly outside the range are replaced.
    // With minValue 10, an entry from 8 to 9 turns to the below colour, while one from 9 to 11
    // keeps its own.
    for (int i = 0; i < kEntries; ++i) {
      if (minValue > boundaries[size_t(i) + 1])
        entries[size_t(i)] = below;
      else if (maxValue < boundaries[size_t(i)])
        entries[size_t(i)] = above;
    }
  }
  QImage strip(1, kEntries, QImage::Format_RGB888);
  for (int i = 0; i < kEntries; ++i) {
    // Row 0 is the top of the image, so entry 255 goes there and entry 0 into row 255.
    uchar* pixel = strip.scanLine(kEntries - 1 - i);
    pixel[0] = entries[size_t(i)].r;
    pixel[1] = entries[size_t(i)].g;
    pixel[2] = entries[size_t(i)].b;
  }
  m_strip = strip;
  update();
}

void SegmentedPaletteView::paint(QPainter* painter)
{
  const int w = int(width());
  const int h = int(height());
  if (w <= 0 || h <= 0)
    return;
  // Fast scaling repeats rows instead of blending them, so colour steps stay sharp. The target
  // rectangle keeps the fractional size that w and h cut off.
  painter->drawImage(QRectF(0, 0, width(), height()),
                     m_strip.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace qor::ir
