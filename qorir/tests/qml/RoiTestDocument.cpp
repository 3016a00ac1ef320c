/*
 * Gives QML tests a document with a generated file open, and helpers to add ROIs, find points on
 * them and send mouse moves. The constructor opens the file and drains the document's work; addRoi
 * drains again, so a test can hit the new ROI at once. Points pass between image and item
 * coordinates through the view's own mapping, so they follow its current geometry.
 */
#include "qorir/tests/qml/RoiTestDocument.h"

#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"
#include "qorir/views/RoiImageView.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace qor::test {

using ir::RoiImageView;
using ir::RoiModel;

RoiTestDocument::RoiTestDocument(QObject* parent)
    : QObject(parent), m_folder(std::make_unique<CContainerFolder>()), m_doc(std::make_unique<CDocumentHarness>())
{
  const QString path = m_folder->Single(QStringLiteral("roi-view"), Frames(1, 40, 30));
  if (path.isEmpty())
    return;
  // The open is drained and pending events delivered before the frame is chosen. Ready needs both
  // drains to succeed; if the first fails, the second is not run.
  m_doc->player()->open(QUrl::fromLocalFile(path).toString());
  m_ready = m_doc->Drain();
  QCoreApplication::processEvents();
  m_doc->player()->setFrameNumber(0);
  m_ready = m_ready && m_doc->Drain();
}

RoiTestDocument::~RoiTestDocument() = default;

ir::RoiListModel* RoiTestDocument::rois() const
{
  return m_doc->document->rois();
}

bool RoiTestDocument::drain()
{
  return m_doc->Drain();
}

int RoiTestDocument::takePosted()
{
  if (m_doc->recorder == nullptr)
    return -1;
  return int(m_doc->Posted().size());
}

QList<RoiModel*> RoiTestDocument::drawn() const
{
  QList<RoiModel*> out;
  for (RoiModel* roi : rois()->roiModels())
    if (roi->typeCode() != RoiModel::IMAGE)
      out.append(roi);
  return out;
}

RoiModel* RoiTestDocument::addRoi(int type, const QList<QPointF>& points)
{
  RoiModel* roi = rois()->createRoi(RoiModel::ETYPE(type));
  if (roi == nullptr)
    return nullptr;
  roi->setPoints(points);
  rois()->setActiveRoi(roi);
  rois()->singleSelectRoi(roi);
  // The hit tests read the pixel mask the worker publishes for it.
  drain();
  return roi;
}

int RoiTestDocument::cursorShape(QQuickItem* item) const
{
  if (item == nullptr)
    return -1;
  // An unset cursor is the default arrow of an item that never set one.
  return item->cursor().shape();
}

int RoiTestDocument::rotateCursorShape() const
{
  const QCursor* cursor = RoiImageView::rotateCursor();
  return cursor != nullptr ? int(cursor->shape()) : int(Qt::CrossCursor);
}

QPointF RoiTestDocument::itemPoint(RoiImageView* view, double x, double y) const
{
  return view != nullptr ? view->mapImageToItem(QPointF(x, y)) : QPointF();
}

// Finds an item point inside the rotate icon that is also the centre of an image pixel. Returns
// (-1, -1) when an argument is null, the ROI has no points or no nearby pixel fits.
QPointF RoiTestDocument::rotateIconPoint(RoiImageView* view, RoiModel* roi) const
{
  if (view == nullptr || roi == nullptr || roi->points().isEmpty())
    return QPointF(-1.0, -1.0);
  // The icon sits beside the item rectangle the handles span; for the
  // box kinds the handles are the corners, the side middles and the centre,
  // which span what the corners span.
  const QPointF first = view->mapImageToItem(roi->points().first());
  double minX = first.x(), maxX = first.x(), minY = first.y(), maxY = first.y();
  for (const QPointF& p : roi->points()) {
    const QPointF item = view->mapImageToItem(p);
    minX = std::min(minX, item.x());
    maxX = std::max(maxX, item.x());
    minY = std::min(minY, item.y());
    maxY = std::max(maxY, item.y());
  }
  // The extra 1.0 counts both end positions: handles at x 10 and 30 span a width of 21, and a
  // single point still gives a 1 by 1 rectangle.
  const QRectF spanned(minX, minY, maxX - minX + 1.0, maxY - minY + 1.0);
  const QRectF icon = ir::RoiRenderer::rotateIconRect(spanned, int(roi->namePos()));
  const QPoint start = view->mapItemToImage(icon.topLeft());
  // Mapping to whole image pixels loses the fraction, so a 4 by 4 block around the start is tried,
  // row by row, for a pixel whose top-left corner lies in the icon. If that corner maps to (40,
  // 20) and the next pixel's to (44, 24), the result is (42, 22).
  for (int dy = -1; dy <= 2; ++dy) {
    for (int dx = -1; dx <= 2; ++dx) {
      const QPoint m = start + QPoint(dx, dy);
      const QPointF corner = view->mapImageToItem(m);
      if (icon.contains(corner))
        return (corner + view->mapImageToItem(QPointF(m) + QPointF(1.0, 1.0))) / 2.0;
    }
  }
  return QPointF(-1.0, -1.0);
}

void RoiTestDocument::move(QQuickItem* item, double x, double y, int buttons, int modifiers)
{
  if (item == nullptr || item->window() == nullptr)
    return;
  const QPointF scene = item->mapToScene(QPointF(x, y));
  // A move changes no button, hence NoButton; the buttons argument holds those kept down, which
  // makes it a drag. The event is handled before sendEvent returns.
  QMouseEvent event(QEvent::MouseMove, scene, item->window()->mapToGlobal(scene), Qt::NoButton,
                    Qt::MouseButtons(buttons), Qt::KeyboardModifiers(modifiers));
  QCoreApplication::sendEvent(item->window(), &event);
}

void RoiTestDocument::fillBadPixels(RoiImageView* view, int x, int y, int width, int height, bool flag) const
{
  if (view == nullptr)
    return;
  // Lists the rectangle row by row: x 5, y 7, size 2 by 2 gives (5,7), (6,7), (5,8), (6,8). A zero
  // width or height hands the view an empty list.
  QList<RoiImageView::BadPixelInfo> pixels;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i)
      pixels.append({x + i, y + j, flag});
  view->setBadPixels(pixels);
}

} // namespace qor::test
