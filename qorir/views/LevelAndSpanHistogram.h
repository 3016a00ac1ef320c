#pragma once

// The level-and-span histogram of the image-view module: a scene-graph item
// that draws the display histogram of the document's current frame over a
// value axis (1024 bars in the palette colour of their bins, each non-empty
// bar with a dark cap, painted into one picture), the level-and-span window as a lighter band with a
// 32-pixel drag zone on each side, a row of value labels, and, with
// showColorBar, a colour bar with the isotherm and segmentation strip on it.
//
// Dragging a zone or the band edits the level and span (switching the
// document to manual level and span); the wheel widens or narrows the span;
// a double-click returns the document to level and span from the image. On
// the strip, the segmentation ends and isotherm bands and handles are
// dragged; overlapping isotherms expand into stacked rows that rise into the
// histogram, animated over 300 ms, with a scroll thumb and wheel scrolling
// beyond two rows, collapsing again a second after the pointer leaves them
// unless keepExpanded is set.
//
// The document is read by the names of its properties and signals (see
// ViewDocument.h): its "paletteIndex", the image-enhancement model's
// histogram lists, level-and-span values and mode, the segmentation model's
// range and the ROI list's isotherm ROIs. Edits go back through the same
// properties (and the ROI's setIsothermRange when it has one).
//
// Threads: every reading of the document, the whole layout (axis, bars,
// labels, the strip's rows and animation, what each kept node shows) and
// every announcement happen on the interface thread, in updatePolish before
// each paint; updatePaintNode, on the render thread while the interface
// thread waits, only copies that layout into the nodes. Nodes are made only
// there; nodes the item keeps detached are deleted by render jobs, never on
// the interface thread. Labels are laid out with QTextLayout and painted
// into one picture shown as a texture; the bars and the colour bar's cells
// are painted into a picture each (RectanglePicture.h), so that a frame
// costs the renderer a few nodes, not three thousand.
//
// Hostile input draws nothing or is skipped: histogram lists shorter than
// 1024 entries draw no bars, values that are not finite draw nothing, an
// axis of zero span gets a margin of its own, an item at most 2 pixels wide
// drags nothing, isotherms whose limits are not finite have no band, and the
// label precision is held to 0..17.

#include "qorir/views/KeptNode.h"
#include "qorir/views/RoundedRectangleNode.h"
#include "qorir/views/ViewDocument.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSGRectangleNode;
class QSGImageNode;

namespace qor::ir {

class LevelAndSpanHistogram : public QQuickItem
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* document READ document WRITE setDocument NOTIFY documentChanged)
  Q_PROPERTY(bool containsMouse READ containsMouse NOTIFY containsMouseChanged)
  Q_PROPERTY(bool showColorBar READ showColorBar WRITE setShowColorBar NOTIFY showColorBarChanged)
  Q_PROPERTY(bool keepExpanded READ keepExpanded WRITE setKeepExpanded NOTIFY keepExpandedChanged)
  Q_PROPERTY(bool canScrollIsotherms READ canScrollIsotherms NOTIFY canScrollIsothermsChanged)
  Q_PROPERTY(QString numberFormat READ numberFormat WRITE setNumberFormat NOTIFY numberFormatChanged)
  Q_PROPERTY(int numberPrecision READ numberPrecision WRITE setNumberPrecision NOTIFY numberPrecisionChanged)

public:
  using Clock = std::chrono::steady_clock;

  // Hit kinds and parts.
  enum EHitKind
  {
    HitNone = 0,
    HitLevelAndSpan = 1,
    HitSegmentation = 2,
    HitIsotherm = 3,
    HitScrollThumb = 4,
  };
  enum EHitPart
  {
    PartNone = 0,
    PartLeftExtension = 1,
    PartLowHandle = 2, // for level and span: the left drag zone
    PartBand = 3,
    PartHighHandle = 4, // for level and span: the right drag zone
    PartRightExtension = 5,
  };
  enum EExpansion
  {
    Collapsed = 0,
    Expanded = 1,
    Expanding = 2,
    Collapsing = 3,
  };

  struct SHit
  {
    int kind = HitNone;
    int part = PartNone;
    int index = -1;
    friend bool operator==(const SHit&, const SHit&) = default;
  };

  // One isotherm as the strip last laid it out (for tests).
  struct SIsothermState
  {
    QObject* roi = nullptr;
    int row = 0;
    bool shown = false;
    QRectF displayedBand;
    QRectF collapsedBand;
  };
  // What the item last laid out and how its strip stands (for tests).
  struct SState
  {
    int expansion = Collapsed;
    int rowCount = 0;
    double scrollPosition = 0;
    double axisLow = 0;
    double axisHigh = 0;
    int labelCount = 0;
    QSize labelPicture; // in pixels; empty without labels
    QRectF levelAndSpanBand;
    QRectF leftZone;
    QRectF rightZone;
    QRectF segmentationBand;
    QRectF scrollThumb;
    SHit hover;
    SHit press;
    bool collapseTimerActive = false;
    bool animationTimerActive = false;
    bool animationStarted = false; // the running animation has read its start time
    std::vector<SIsothermState> isotherms;
  };

  explicit LevelAndSpanHistogram(QQuickItem* parent = nullptr);
  ~LevelAndSpanHistogram() override;

  QObject* document() const { return m_document; }
  void setDocument(QObject* document);
  bool containsMouse() const { return m_containsMouse; }
  bool showColorBar() const { return m_showColorBar; }
  void setShowColorBar(bool show);
  bool keepExpanded() const { return m_keepExpanded; }
  void setKeepExpanded(bool keep);
  bool canScrollIsotherms() const { return m_rowCount > 2; }
  // The format character of QLocale::toString ('f', 'e', 'g', ...): the
  // text's first character.
  QString numberFormat() const { return QString(QChar::fromLatin1(m_numberFormat)); }
  void setNumberFormat(const QString& format);
  int numberPrecision() const { return m_numberPrecision; }
  void setNumberPrecision(int precision);

  SState state() const;
  // The clock of the strip's animation; the steady clock unless a test
  // gives another.
  void setClock(std::function<Clock::time_point()> clock);

Q_SIGNALS:
  void documentChanged();
  void containsMouseChanged();
  void showColorBarChanged();
  void keepExpandedChanged();
  void canScrollIsothermsChanged();
  void numberFormatChanged();
  void numberPrecisionChanged();
  // Just before the item switches the document's level and span from any
  // other mode to manual, and from any other mode to from-image.
  void levelAndSpanSetToManual();
  void levelAndSpanSetToFromImage();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
  void releaseResources() override;

private Q_SLOTS:
  void requestRepaint();
  void rebuildIsotherms();
  void isothermChanged();
  void animationTick();
  void collapseTimeout();

private:
  // What one rounded-rectangle node shows.
  struct SRoundedPaint
  {
    bool shown = false;
    QRectF rect;
    QColor color;
    std::array<qreal, 4> radii{}; // clockwise from the top-left
  };
  // Band, low handle, high handle, left extension, right extension.
  using SIsothermRects = std::array<QRectF, 5>;
  enum ERect
  {
    RectBand,
    RectLowHandle,
    RectHighHandle,
    RectLeftExtension,
    RectRightExtension,
  };

  struct SIsothermEntry
  {
    QPointer<QObject> roi;
    std::unique_ptr<CNamedConnections> connections;
    // Read from the ROI at the last layout.
    int type = -1;
    double low = 0;
    double high = 0;
    QColor color;
    bool valid = false;
    SIsothermRects collapsed;
    SIsothermRects expanded;
    SIsothermRects displayed;
    int row = 0;
    bool shown = false;
    TKeptNode<RoundedRectangleNode> bandNode;
    TKeptNode<RoundedRectangleNode> extensionNode;
    SRoundedPaint bandPaint;
    SRoundedPaint extensionPaint;
  };

  // The inputs of one layout, read from the document.
  struct SInputs
  {
    bool drawable = false;
    double first = 0;
    double last = 0;
    std::vector<double> counts;
    std::vector<double> colorIndexes;
    double levelAndSpanMin = 0;
    double levelAndSpanMax = 0;
    std::array<QColor, 256> palette;
    bool segmentationEnabled = false;
    double segmentationMin = 0;
    double segmentationMax = 0;
  };

  // Everything updatePaintNode copies into the nodes, laid out on the
  // interface thread.
  struct SScene
  {
    bool drawn = false;
    QRectF background;
    QRectF band;
    // The bars with their caps, and the colour bar's cells (the one below
    // the first bin, a cell per bin, the one above the last), each painted
    // into one picture over the item rectangle beside it.
    QImage bars;
    QRectF barsRect;
    QRectF colorBar;
    QImage colorBarCells;
    QRectF colorBarCellsRect;
    quint64 picturesGeneration = 0;
    QImage labels;
    QRectF labelsRect;
    quint64 labelsGeneration = 0;
    bool highlightShown = false;
    QRectF highlight;
    QColor highlightColor;
    SRoundedPaint segmentationLow;
    SRoundedPaint segmentationHigh;
    SRoundedPaint handleHighlight;
    SRoundedPaint scrollThumb;
  };

  // The nodes of the tree the item built, by their place.
  struct STree
  {
    QSGNode* root = nullptr;
    QSGNode* background = nullptr;
    QSGNode* bars = nullptr;
    QSGImageNode* barsImage = nullptr;
    QSGImageNode* colorBarImage = nullptr;
    quint64 picturesGeneration = 0;
    QSGNode* labels = nullptr;
    QSGNode* overlay = nullptr;
    QSGRectangleNode* colorBar = nullptr;
    QSGNode* strip = nullptr;
    QSGImageNode* labelImage = nullptr;
    quint64 labelsGeneration = 0;
  };

  // --- The histogram (LevelAndSpanHistogram.cpp) ---
  SInputs ReadInputs() const;
  QObject* ImageEnhancement() const;
  QObject* Segmentation() const;
  QObject* RoiList() const;
  double X(double value) const;
  void LayOutLabels(double labelRowWidth);
  void LayOutHistogram(const SInputs& in);
  SHit HitTest(const QPointF& p, bool withExtensions) const;
  void HoverUpdate(const QPointF& p);
  void UpdateCursor();
  int LevelAndSpanMode() const;
  void SetManual();
  void ConnectDocument();
  void BuildTree(QSGNode* root);
  void SyncNodes();
  void CollectOwnedNodes(std::vector<QSGNode*>& owned);

  // --- The isotherm and segmentation strip (LevelAndSpanHistogramStrip.cpp) ---
  void WidenAxisForStrip(const SInputs& in, double& lo, double& hi) const;
  void ReadIsotherms();
  void LayOutStrip(const SInputs& in, bool axisChanged);
  void LayOutIsothermRows();
  void UpdateAnimation();
  void LayOutStripPaints(const SInputs& in);
  SHit StripHitTest(const QPointF& p, bool withExtensions) const;
  bool CrowdTest(const QPointF& p) const;
  bool OverlapsLaterEntry(int index) const;
  void StripHover(const QPointF& p);
  bool StripPressStartsExpansion(const QPointF& p);
  void StripPress(const QPointF& p);
  void StripMove(const QPointF& p, double offset);
  void StripWheel(double notches);
  void Expand();
  void Collapse();
  void StartExpanding();
  void MirrorStart();
  void SyncStripNodes();
  double ElapsedMs() const;
  void SetRowCount(int rows);
  void ClampScroll();
  void SetActiveRoi(QObject* roi);

  QPointer<QObject> m_document;
  CNamedConnections m_documentConnections;
  bool m_containsMouse = false;
  bool m_showColorBar = true;
  bool m_keepExpanded = false;
  char m_numberFormat = 'f';
  int m_numberPrecision = 1;
  double m_pressCoordinate = 0;
  double m_pressLow = 0;
  double m_pressHigh = 0;
  double m_pressScroll = 0;
  double m_axisLow = 0;
  double m_axisHigh = 100;
  QRectF m_levelAndSpanBand;
  QRectF m_leftZone;
  QRectF m_rightZone;
  SHit m_hover;
  SHit m_press;
  QRectF m_segmentationBand;
  QRectF m_segmentationLowHandle;
  QRectF m_segmentationHighHandle;
  bool m_segmentationShown = false;
  TKeptNode<QSGRectangleNode> m_highlightNode;
  TKeptNode<RoundedRectangleNode> m_segmentationLowNode;
  TKeptNode<RoundedRectangleNode> m_segmentationHighNode;
  TKeptNode<RoundedRectangleNode> m_handleHighlightNode;
  std::vector<SIsothermEntry> m_isotherms;
  bool m_rebuild = true;
  int m_expansion = Collapsed;
  QTimer m_animationTimer;
  std::optional<Clock::time_point> m_animationStart;
  std::optional<QPointF> m_lastHover;
  int m_rowCount = 1;
  double m_scrollPosition = 0;
  QTimer m_collapseTimer;
  TKeptNode<RoundedRectangleNode> m_scrollThumbNode;
  QRectF m_scrollThumbRect;

  // Layout results of the interface thread, read by updatePaintNode.
  QRectF m_histogramArea;
  QRectF m_colorBarArea;
  QRectF m_labelRow;
  double m_eased = 0;
  SScene m_scene;
  std::vector<QString> m_labelTexts;
  double m_labelWidth = -1;
  qreal m_labelRatio = 0;
  int m_labelCount = 0;
  STree m_tree;
  // Kept nodes of isotherms that left the list: removed and deleted at the
  // next paint.
  std::vector<TKeptNode<RoundedRectangleNode>> m_droppedNodes;
  std::function<Clock::time_point()> m_clock;
};

} // namespace qor::ir
