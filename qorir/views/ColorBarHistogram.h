#pragma once

// The colour bar beside a document's image (QML element ColorBarHistogram
// of com.zylo.qorir): the palette as a vertical bar from the highest scale
// value at the top to the lowest at the bottom, a column of value labels to
// its left and, optionally, a horizontal histogram of the pixels in each
// palette band to its right. It is also a control: a drag near its top or
// bottom edge moves the maximum or minimum of the document's level and
// span, a drag in the middle shifts both, the wheel widens or narrows the
// span, and a double-click returns the level and span to "from image".
//
// What it reads and writes of the document it reaches by the names of the
// document's models and their properties: `imageEnhancement`
// (`levelAndSpan` with 0 from image and 2 manual, `levelAndSpanMin`,
// `levelAndSpanMax`, `scaleValues`: 257 ascending band edges, `scaleCounts`:
// 258 pixel counts, below the scale, per band and above it; signals
// `scaleChanged`, `levelAndSpanChanged`, `levelAndSpanMinChanged`,
// `levelAndSpanMaxChanged`), `segmentation` (`enabled`, `minValue`,
// `maxValue` with their change signals) and the document's own
// `paletteIndex` and palette list. The writes go through the enhancement
// model's setters, which pass the level and span on to the worker.
//
// Scene-graph nodes: a root with [0] the labels, [1] the white frame of the
// bar with its 256 bands (top band first) and, while the histogram shows,
// [2] its background with 516 rows and ticks (the row above the scale and
// its tick, a bar and a tick per band from the top, the row below the scale
// and its tick). The bands and the rows are painted into one picture each
// (one image node under [1] and under [2], RectanglePicture.h): the bands
// again only when a colour or the size changes, the rows when a count
// does. Qt 6.4 has no scene-graph text node: the label column is painted
// into one picture (one image node under [0]), drawn again only when a
// text or the height changes.
//
// The node tree is built and updated on the render thread while the
// interface thread waits; the histogram subtree, when it goes, is freed
// there by a render job. Interface thread otherwise.

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

class QSGImageNode;
class QSGNode;
class QSGRectangleNode;

namespace qor::ir {

class DocumentModel;

class ColorBarHistogram : public QQuickItem
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::DocumentModel* document READ document WRITE setDocument NOTIFY documentChanged)
  Q_PROPERTY(bool showHistogram READ showHistogram WRITE setShowHistogram NOTIFY showHistogramChanged)
  // The labels' number form as the settings give it to the views, one
  // letter ('e', 'f' or 'g'; QML hands a character over as a text).
  Q_PROPERTY(QString numberFormat READ numberFormatText WRITE setNumberFormatText NOTIFY numberFormatChanged)
  Q_PROPERTY(int numberPrecision READ numberPrecision WRITE setNumberPrecision NOTIFY numberPrecisionChanged)
  Q_PROPERTY(double minColorBarValue READ minColorBarValue WRITE setMinColorBarValue NOTIFY minColorBarValueChanged)
  Q_PROPERTY(double maxColorBarValue READ maxColorBarValue WRITE setMaxColorBarValue NOTIFY maxColorBarValueChanged)

public:
  // The level-and-span modes the bar sets.
  static constexpr int kFromImage = 0;
  static constexpr int kManual = 2;

  explicit ColorBarHistogram(QQuickItem* parent = nullptr);
  ~ColorBarHistogram() override;

  DocumentModel* document() const { return m_document; }
  void setDocument(DocumentModel* document);
  bool showHistogram() const { return m_showHistogram; }
  void setShowHistogram(bool show);
  char numberFormat() const { return m_numberFormat; }
  void setNumberFormat(char format);
  QString numberFormatText() const { return QString(QChar::fromLatin1(m_numberFormat)); }
  // A text other than one of the letters QLocale writes numbers by is ignored.
  void setNumberFormatText(const QString& format);
  int numberPrecision() const { return m_numberPrecision; }
  void setNumberPrecision(int precision);
  double minColorBarValue() const { return m_minColorBarValue; }
  void setMinColorBarValue(double value);
  double maxColorBarValue() const { return m_maxColorBarValue; }
  void setMaxColorBarValue(double value);

  // The zone of an item y: 1 the top 10 pixels, 3 the bottom 10, else 2.
  int zoneOf(double y) const;

  // What the bar last drew, in item coordinates (render thread; for
  // tests): the frame with its bands from the top, and while the histogram
  // shows its background with its rows and ticks in the order above.
  struct SDrawn
  {
    QRectF frame;
    std::array<QRectF, 256> bands{};
    std::array<QColor, 256> bandColors{};
    bool histogram = false;
    QRectF background;
    std::array<QRectF, 516> rows{};
    std::array<QColor, 516> rowColors{};
  };
  const SDrawn& drawn() const { return m_drawn; }

Q_SIGNALS:
  void documentChanged();
  void showHistogramChanged();
  void numberFormatChanged();
  void numberPrecisionChanged();
  void levelAndSpanSetToManual();
  void levelAndSpanSetToFromImage();
  void minColorBarValueChanged();
  void maxColorBarValueChanged();

protected:
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  QObject* enhancement() const;
  QObject* segmentation() const;
  int levelAndSpanMode() const;
  void setLevelAndSpanMode(int mode);
  double levelValue(const char* name) const;
  void setLevelValue(const char* name, double value);
  void updateCursor();
  void connectDocument();

  QPointer<DocumentModel> m_document;
  QList<QMetaObject::Connection> m_connections;
  bool m_showHistogram = true;
  char m_numberFormat = 'f';
  int m_numberPrecision = 1;
  double m_minColorBarValue = -1e9;
  double m_maxColorBarValue = 1e9;

  double m_pressY = 0.0;
  double m_pressMin = 0.0;
  double m_pressMax = 0.0;
  int m_hoverZone = 0;
  int m_dragZone = 0;

  // Render thread: what the label picture shows, what the band and row
  // pictures were painted from.
  QStringList m_labelTexts;
  QSizeF m_labelSize;
  SDrawn m_drawn;
  bool m_bandsPainted = false;
  bool m_rowsPainted = false;
};

} // namespace qor::ir
