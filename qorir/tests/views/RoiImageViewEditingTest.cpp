// ROI editing with mouse and keys in the real item, in a window on the
// software renderer, over a test document whose ROI list posts every change
// to a recording worker: creation by drag and by clicks, moves, nudges,
// Tab, Delete, keys with a modifier passed on, and the stuck states (a grab
// taken away mid-drag, focus lost with Space held); the bad-pixel picker's
// keys with auto-repeat and the picture-in-picture window's drag and keys.
// The picture is 40 x 30 in a 400 x 300 item: image pixel p is drawn at
// item pixels 10p .. 10p + 9.

#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/worker/WorkerFixture.h"
#include "qorir/views/RoiImageView.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {

using qor::ir::RoiImageView;
using qor::ir::RoiListModel;
using qor::ir::RoiModel;

QPoint At(int x, int y)
{
  return QPoint(10 * x + 5, 10 * y + 5);
}

class RoiImageViewEditing : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

  void SetUp() override
  {
    ASSERT_TRUE(doc.Drain());
    QCoreApplication::processEvents();
    ASSERT_NE(list(), nullptr);
    window.resize(400, 300);
    view = new RoiImageView();
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(400, 300));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(90, 90, 90));
    view->setImage(image);
    view->setRois(list());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    view->forceActiveFocus();
    QTest::mouseMove(&window, At(1, 1));
    doc.Posted();
  }

  void TearDown() override
  {
    delete view;
    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  RoiListModel* list() const { return doc.document->rois(); }
  QList<RoiModel*> drawn() const
  {
    QList<RoiModel*> out;
    for (RoiModel* roi : list()->roiModels())
      if (roi->typeCode() != RoiModel::IMAGE)
        out.append(roi);
    return out;
  }
  // A move with the left button held and the given modifiers (the test
  // library's moves carry none).
  void Move(QPoint p, Qt::KeyboardModifiers modifiers)
  {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), window.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QCoreApplication::sendEvent(&window, &move);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
  {
    QTest::mouseMove(&window, from);
    QTest::mousePress(&window, Qt::LeftButton, modifiers, from);
    Move((from + to) / 2, modifiers);
    Move(to, modifiers);
    QTest::mouseRelease(&window, Qt::LeftButton, modifiers, to);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&window, Qt::Key(key), modifiers); }
  RoiModel* AddRect(int l, int t, int r, int b)
  {
    view->setMode(RoiImageView::ADD_RECT);
    Drag(At(l, t), At(r, b));
    return list()->activeRoi();
  }

  qor::test::CDocumentHarness doc;
  QQuickWindow window;
  RoiImageView* view = nullptr;
};

TEST_F(RoiImageViewEditing, DragCreatesEveryBoxKindAndPostsIt)
{
  struct SCase
  {
    RoiImageView::EMODE mode;
    RoiModel::ETYPE type;
  };
  const SCase cases[] = {{RoiImageView::ADD_RECT, RoiModel::RECT},
                         {RoiImageView::ADD_ELLIPSE, RoiModel::ELLIPSE},
                         {RoiImageView::ADD_SQUARE, RoiModel::SQUARE},
                         {RoiImageView::ADD_CIRCLE, RoiModel::CIRCLE},
                         {RoiImageView::ADD_LINE, RoiModel::LINE},
                         {RoiImageView::ADD_CURSOR, RoiModel::CURSOR},
                         {RoiImageView::ADD_CROSSHAIR, RoiModel::CROSSHAIR},
                         {RoiImageView::ADD_MEASUREMENT_CURSOR, RoiModel::MEASUREMENT_CURSOR}};
  int count = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(int(c.mode));
    view->setMode(c.mode);
    Drag(At(5, 5), At(15, 12));
    ASSERT_EQ(drawn().size(), ++count);
    RoiModel* roi = drawn().back();
    EXPECT_EQ(roi->type(), c.type);
    EXPECT_EQ(list()->activeRoi(), roi);
    EXPECT_EQ(view->mode(), RoiImageView::EDIT) << "editing after the add";
    EXPECT_FALSE(doc.Posted().empty()) << "the new ROI reaches the worker";
  }
  // The rectangle spans the drag; the square keeps equal sides.
  EXPECT_EQ(drawn()[0]->bounds(), QRect(5, 5, 10, 7));
  EXPECT_EQ(drawn()[2]->bounds().width(), drawn()[2]->bounds().height());
  // A line runs from the press to the release; a cursor sits where it was let go.
  EXPECT_EQ(drawn()[4]->points(), (QList<QPointF>{{5, 5}, {15, 12}}));
  EXPECT_EQ(drawn()[5]->points(), (QList<QPointF>{{15, 12}}));
}

// The active ROI's rotate icon makes the item's icon font, which the item
// hands to its window's next render when it goes; a window that goes itself,
// with the item, renders no more and deletes that job unrun: the font goes
// with the job (checked by the leak sanitizer at the end of the test).
TEST_F(RoiImageViewEditing, TheIconFontGoesWithAWindowThatRendersNoMore)
{
  auto own = std::make_unique<QQuickWindow>();
  own->resize(400, 300);
  // Owned by the window's root item, as a view's items are: the window's
  // end deletes it while it still belongs to the window.
  auto* item = new RoiImageView(own->contentItem());
  item->setSize(QSizeF(400, 300));
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor(90, 90, 90));
  item->setImage(image);
  item->setRois(list());
  own->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(own.get()));
  RoiModel* roi = list()->createRoi(RoiModel::RECT);
  roi->setPoints({{5, 5}, {15, 5}, {15, 12}, {5, 12}});
  list()->setActiveRoi(roi);
  list()->singleSelectRoi(roi);
  EXPECT_FALSE(own->grabWindow().isNull());
  own.reset();
}

TEST_F(RoiImageViewEditing, ClickedShapesStayOpenUntilTheRightButton)
{
  for (RoiImageView::EMODE mode : {RoiImageView::ADD_POLYGON, RoiImageView::ADD_MULTI_LINE}) {
    SCOPED_TRACE(int(mode));
    list()->removeAllRois();
    view->setMode(mode);
    for (QPoint p : {At(5, 5), At(20, 5), At(20, 20)}) {
      QTest::mouseMove(&window, p);
      QTest::mouseClick(&window, Qt::LeftButton, {}, p);
    }
    // A grab taken away leaves the creation open: the next click adds on.
    view->ungrabMouse();
    QCoreApplication::processEvents();
    QTest::mouseMove(&window, At(8, 22));
    QTest::mouseClick(&window, Qt::LeftButton, {}, At(8, 22));
    QTest::mouseClick(&window, Qt::RightButton, {}, At(8, 22));
    ASSERT_EQ(drawn().size(), 1);
    EXPECT_EQ(drawn()[0]->points(), (QList<QPointF>{{5, 5}, {20, 5}, {20, 20}, {8, 22}}));
    EXPECT_EQ(view->mode(), RoiImageView::EDIT);
  }
  // A polygon of fewer than three points is dropped.
  list()->removeAllRois();
  view->setMode(RoiImageView::ADD_POLYGON);
  QTest::mouseClick(&window, Qt::LeftButton, {}, At(5, 5));
  QTest::mouseMove(&window, At(9, 9));
  QTest::mouseClick(&window, Qt::LeftButton, {}, At(9, 9));
  QTest::mouseClick(&window, Qt::RightButton, {}, At(9, 9));
  EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(RoiImageViewEditing, FreehandFollowsTheMouseAndShortOnesGo)
{
  view->setMode(RoiImageView::ADD_FREEHAND);
  QTest::mousePress(&window, Qt::LeftButton, {}, At(5, 5));
  for (QPoint p : {At(10, 5), At(14, 9), At(10, 14), At(5, 10)})
    QTest::mouseMove(&window, p);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, At(5, 10));
  ASSERT_EQ(drawn().size(), 1);
  EXPECT_EQ(drawn()[0]->type(), RoiModel::FREEHAND);
  EXPECT_EQ(drawn()[0]->points().size(), 5);
  view->setMode(RoiImageView::ADD_FREEHAND);
  QTest::mousePress(&window, Qt::LeftButton, {}, At(20, 20));
  QTest::mouseMove(&window, At(21, 20));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, At(21, 20));
  EXPECT_EQ(drawn().size(), 1) << "two points make no freehand ROI";
}

TEST_F(RoiImageViewEditing, MovesNudgesTabAndDelete)
{
  RoiModel* first = AddRect(5, 5, 15, 12);
  RoiModel* second = AddRect(20, 15, 30, 25);
  ASSERT_NE(first, second);
  doc.Posted();
  // A drag inside the box moves it by the pointer's steps.
  Drag(At(25, 20), At(28, 18));
  EXPECT_EQ(second->bounds(), QRect(23, 13, 10, 10));
  EXPECT_FALSE(doc.Posted().empty());
  // Arrow keys nudge the selection by a pixel; with a modifier they pass on.
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(second->bounds().topLeft(), QPoint(24, 14));
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(second->bounds().topLeft(), QPoint(24, 14));
  // Tab cycles through the list (the whole-image ROI included).
  QList<RoiModel*> seen;
  for (int i = 0; i < 3; ++i) {
    Key(Qt::Key_Tab);
    seen.append(list()->activeRoi());
  }
  EXPECT_EQ(seen.size(), 3);
  EXPECT_TRUE(seen.contains(first));
  EXPECT_TRUE(seen.contains(second));
  EXPECT_TRUE(seen.contains(list()->imageRoi()));
  // Delete removes the selected ROI and tells the worker.
  while (list()->activeRoi() != first)
    Key(Qt::Key_Tab);
  doc.Posted();
  Key(Qt::Key_Delete);
  EXPECT_EQ(drawn(), (QList<RoiModel*>{second}));
  EXPECT_FALSE(doc.Posted().empty());
}

TEST_F(RoiImageViewEditing, ShiftAndAxisLocksDuringADrag)
{
  RoiModel* roi = AddRect(5, 5, 15, 12);
  // Ctrl holds the move to the horizontal axis, Alt to the vertical one.
  Drag(At(10, 8), At(14, 11), Qt::ControlModifier);
  EXPECT_EQ(roi->bounds(), QRect(9, 5, 10, 7));
  Drag(At(14, 8), At(18, 11), Qt::AltModifier);
  EXPECT_EQ(roi->bounds(), QRect(9, 8, 10, 7));
  // Pressed during the drag, a lock waits for the next move; Shift (the
  // square constraint) takes effect at once, and its release too.
  QTest::mouseMove(&window, At(14, 11));
  QTest::mousePress(&window, Qt::LeftButton, {}, At(14, 11));
  Move(At(16, 13), {});
  EXPECT_EQ(roi->bounds(), QRect(11, 10, 10, 7));
  QTest::keyPress(&window, Qt::Key_Control);
  EXPECT_EQ(roi->bounds(), QRect(11, 10, 10, 7));
  Move(At(16, 13), Qt::ControlModifier);
  EXPECT_EQ(roi->bounds(), QRect(11, 8, 10, 7));
  QTest::keyRelease(&window, Qt::Key_Control);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, At(16, 13));
  // Shift while a corner is dragged keeps the box's proportions at once
  // (10 by 7 here), and its release lets them go at once.
  const QRect box = roi->bounds();
  const QPoint corner = At(box.right() + 1, box.bottom() + 1);
  QTest::mouseMove(&window, corner);
  QTest::mousePress(&window, Qt::LeftButton, {}, corner);
  Move(corner + QPoint(30, 0), {});
  const QRect free = roi->bounds();
  EXPECT_EQ(free.size(), QSize(13, 7));
  QTest::keyPress(&window, Qt::Key_Shift);
  EXPECT_EQ(roi->bounds().size(), QSize(13, 9));
  QTest::keyRelease(&window, Qt::Key_Shift);
  EXPECT_EQ(roi->bounds(), free);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, corner + QPoint(30, 0));
}

TEST_F(RoiImageViewEditing, AGrabTakenAwayEndsTheDrag)
{
  RoiModel* roi = AddRect(5, 5, 15, 12);
  QTest::mouseMove(&window, At(10, 8));
  QTest::mousePress(&window, Qt::LeftButton, {}, At(10, 8));
  QTest::mouseMove(&window, At(12, 9));
  const QRect moved = roi->bounds();
  EXPECT_EQ(moved, QRect(7, 6, 10, 7));
  view->ungrabMouse();
  QCoreApplication::processEvents();
  // Moves after the lost grab move nothing.
  QTest::mouseMove(&window, At(20, 20));
  EXPECT_EQ(roi->bounds(), moved);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, At(20, 20));

  // The same for a drag-create and for a rotation.
  view->setMode(RoiImageView::ADD_RECT);
  QTest::mouseMove(&window, At(25, 20));
  QTest::mousePress(&window, Qt::LeftButton, {}, At(25, 20));
  QTest::mouseMove(&window, At(30, 25));
  view->ungrabMouse();
  QCoreApplication::processEvents();
  EXPECT_EQ(view->mode(), RoiImageView::EDIT);
  RoiModel* created = list()->activeRoi();
  const QRect createdBounds = created->bounds();
  QTest::mouseMove(&window, At(35, 28));
  EXPECT_EQ(created->bounds(), createdBounds);
  QTest::mouseRelease(&window, Qt::LeftButton, {}, At(35, 28));
}

TEST_F(RoiImageViewEditing, SpacePansUntilReleasedOrFocusGoes)
{
  RoiModel* roi = AddRect(5, 5, 15, 12);
  const QRect bounds = roi->bounds();
  // Zoomed in (the item half as large as the picture at the largest zoom).
  view->setSize(QSizeF(200, 150));
  view->setZoom(10.0);
  const QPointF pan = view->pan();
  QTest::keyPress(&window, Qt::Key_Space);
  EXPECT_EQ(view->cursor().shape(), Qt::OpenHandCursor);
  Drag(At(10, 8), At(5, 5));
  EXPECT_EQ(roi->bounds(), bounds) << "Space turns a drag into a pan";
  EXPECT_NE(view->pan(), pan);
  // An auto-repeated release keeps the key held: the next drag pans too.
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(&window, &repeat);
  const QPointF panned = view->pan();
  Drag(QPoint(100, 70), QPoint(130, 70));
  EXPECT_EQ(roi->bounds(), bounds);
  EXPECT_NE(view->pan(), panned);
  // Focus leaving with Space down lets it go: back in focus, a drag on the
  // ROI moves it again and leaves the pan.
  QQuickItem other(window.contentItem());
  other.setFlag(QQuickItem::ItemIsFocusScope);
  other.forceActiveFocus();
  EXPECT_FALSE(view->hasActiveFocus());
  view->forceActiveFocus();
  view->setPan(QPointF(0, 0));
  const QPointF kept = view->pan();
  const QPoint on = view->mapImageToItem(QPointF(10.5, 8.5)).toPoint();
  Drag(on, on + QPoint(20, 0));
  EXPECT_EQ(roi->bounds(), bounds.translated(2, 0)) << "the drag edits again";
  EXPECT_EQ(view->pan(), kept);
}

TEST_F(RoiImageViewEditing, BadPixelPickerKeysAndAutoRepeat)
{
  view->setBadPixelPickerEnabled(true);
  QSignalSpy toggles(view, &RoiImageView::badPixelToggle);
  QTest::mouseMove(&window, At(7, 4));
  QTest::mouseClick(&window, Qt::LeftButton, {}, At(7, 4));
  EXPECT_EQ(view->badPixelCursor(), QPoint(7, 4));
  Key(Qt::Key_Right);
  Key(Qt::Key_Up);
  EXPECT_EQ(view->badPixelCursor(), QPoint(8, 3));
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(view->badPixelCursor(), QPoint(8, 3)) << "keys with a modifier pass on";
  QTest::keyPress(&window, Qt::Key_Space);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
  QCoreApplication::sendEvent(&window, &repeat);
  QTest::keyRelease(&window, Qt::Key_Space);
  EXPECT_EQ(toggles.count(), 1) << "a held space bar toggles once";
  // The cursor stays on the picture at its edges.
  for (int i = 0; i < 10; ++i)
    Key(Qt::Key_Up);
  EXPECT_EQ(view->badPixelCursor(), QPoint(8, 0));
  EXPECT_TRUE(drawn().isEmpty()) << "no ROI is made while picking";
}

TEST_F(RoiImageViewEditing, PictureInPictureDragAndKeys)
{
  view->setPipRoiEditorEnabled(true);
  EXPECT_EQ(view->pipRoi(), QRect(10, 7, 20, 15)) << "a first window in the middle";
  QSignalSpy changed(view, &RoiImageView::pipRoiChanged);
  Drag(At(20, 14), At(25, 16));
  EXPECT_EQ(view->pipRoi(), QRect(15, 9, 20, 15));
  Key(Qt::Key_Left);
  Key(Qt::Key_Down);
  EXPECT_EQ(view->pipRoi(), QRect(14, 10, 20, 15));
  EXPECT_GE(changed.count(), 3);
  // Dragged past the edge it stops there.
  Drag(At(20, 15), At(0, 0));
  EXPECT_EQ(view->pipRoi().left(), 0);
  EXPECT_EQ(view->pipRoi().top(), 0);
  Key(Qt::Key_Up);
  EXPECT_EQ(view->pipRoi().top(), 0);
  // A click outside the window ends the editing.
  QTest::mouseMove(&window, At(38, 28));
  QTest::mouseClick(&window, Qt::LeftButton, {}, At(38, 28));
  EXPECT_FALSE(view->pipRoiEditorEnabled());
}

TEST_F(RoiImageViewEditing, RotateModeTurnsAboutTheCentre)
{
  RoiModel* roi = AddRect(10, 10, 30, 20);
  view->setMode(RoiImageView::ROTATE);
  // A quarter turn: from right of the centre (20, 15) to below it.
  QTest::mouseMove(&window, At(30, 15));
  QTest::mousePress(&window, Qt::LeftButton, {}, At(30, 15));
  EXPECT_EQ(view->cursor().shape(), RoiImageView::rotateCursor() != nullptr ? Qt::BitmapCursor : Qt::CrossCursor);
  // Within half a pixel of the centre nothing turns.
  const QList<QPointF> before = roi->points();
  Move(At(20, 15), {});
  EXPECT_EQ(roi->points(), before);
  Move(At(20, 23), {});
  QTest::mouseRelease(&window, Qt::LeftButton, {}, At(20, 23));
  const QList<QPointF> after = roi->points();
  ASSERT_EQ(after.size(), 4);
  for (int i = 0; i < 4; ++i) {
    // Every corner keeps its distance from the centre and turns by 90 degrees.
    const QPointF a = before[i] - QPointF(20, 15);
    const QPointF b = after[i] - QPointF(20, 15);
    EXPECT_NEAR(std::hypot(a.x(), a.y()), std::hypot(b.x(), b.y()), 1e-3) << i;
    EXPECT_NEAR(a.x() * b.x() + a.y() * b.y(), 0.0, 1e-3) << i;
  }
}

TEST_F(RoiImageViewEditing, AddAndRemovePoints)
{
  // An edge is found through the mask the worker publishes: a frame of
  // the picture's size is open.
  qor::test::CContainerFolder folder;
  const QString path = folder.Single(QStringLiteral("rec"), qor::test::Frames(2, 40, 30));
  doc.player()->open(QUrl::fromLocalFile(path).toString());
  ASSERT_TRUE(doc.Drain());
  QCoreApplication::processEvents();
  doc.player()->setFrameNumber(0);
  ASSERT_TRUE(doc.Drain());
  QCoreApplication::processEvents();
  view->setRois(list());
  view->setMode(RoiImageView::ADD_POLYGON);
  for (QPoint p : {At(5, 5), At(25, 5), At(25, 25), At(5, 25)}) {
    QTest::mouseMove(&window, p);
    QTest::mouseClick(&window, Qt::LeftButton, {}, p);
  }
  QTest::mouseClick(&window, Qt::RightButton, {}, At(5, 25));
  ASSERT_TRUE(doc.Drain());
  QCoreApplication::processEvents();
  RoiModel* polygon = drawn().front();
  ASSERT_EQ(polygon->points().size(), 4);
  view->setMode(RoiImageView::ADD_REMOVE_POINT);
  // A press on an edge inserts a vertex there, which follows the drag.
  QTest::mouseMove(&window, At(15, 5));
  QTest::mousePress(&window, Qt::LeftButton, {}, At(15, 5));
  Move(At(15, 2), {});
  QTest::mouseRelease(&window, Qt::LeftButton, {}, At(15, 2));
  EXPECT_EQ(polygon->points(), (QList<QPointF>{{5, 5}, {15, 2}, {25, 5}, {25, 25}, {5, 25}}));
  // A press on a vertex removes it, down to three.
  for (QPoint p : {At(25, 25), At(5, 25)}) {
    QTest::mouseMove(&window, p);
    QTest::mouseClick(&window, Qt::LeftButton, {}, p);
  }
  EXPECT_EQ(polygon->points(), (QList<QPointF>{{5, 5}, {15, 2}, {25, 5}}));
  QTest::mouseMove(&window, At(25, 5));
  QTest::mouseClick(&window, Qt::LeftButton, {}, At(25, 5));
  EXPECT_EQ(polygon->points().size(), 3) << "a polygon keeps three points";
}

TEST_F(RoiImageViewEditing, SaveAndLoadGoThroughTheList)
{
  AddRect(5, 5, 15, 12);
  AddRect(20, 15, 30, 25);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("rois.roi"));
  view->saveRois(path);
  ASSERT_TRUE(doc.Drain());
  QCoreApplication::processEvents();
  ASSERT_TRUE(QFileInfo::exists(path));
  view->loadRois(path, false);
  ASSERT_TRUE(doc.Drain());
  QCoreApplication::processEvents();
  EXPECT_EQ(drawn().size(), 2) << "the old ones replaced";
  view->loadRois(path, true);
  ASSERT_TRUE(doc.Drain());
  QCoreApplication::processEvents();
  EXPECT_EQ(drawn().size(), 4) << "kept and added";
}

// The resize cursor of a box corner follows what the user sees: under a
// quarter turn or a single mirror the two diagonals swap.
TEST_F(RoiImageViewEditing, HandleCursorsFollowTheOrientation)
{
  RoiModel* roi = AddRect(10, 10, 30, 20);
  struct SCase
  {
    int angle;
    bool h, v;
    Qt::CursorShape topLeft;
  };
  const SCase cases[] = {{0, false, false, Qt::SizeFDiagCursor},  {90, false, false, Qt::SizeBDiagCursor},
                         {180, false, false, Qt::SizeFDiagCursor}, {270, false, false, Qt::SizeBDiagCursor},
                         {0, true, false, Qt::SizeBDiagCursor},   {0, false, true, Qt::SizeBDiagCursor},
                         {0, true, true, Qt::SizeFDiagCursor},    {90, true, false, Qt::SizeFDiagCursor}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " " << c.h << " " << c.v);
    view->setAngle(c.angle);
    view->setHFlip(c.h);
    view->setVFlip(c.v);
    EXPECT_EQ(view->cursorForRoiHandle(roi, qor::ir::kHandleTopLeft).shape(), c.topLeft);
    // The left side resizes across the screen unless turned.
    const bool turned = c.angle % 180 != 0;
    EXPECT_EQ(view->cursorForRoiHandle(roi, qor::ir::kHandleLeft).shape(),
              turned ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    EXPECT_EQ(view->cursorForRoiHandle(roi, qor::ir::kHandleWhole).shape(), Qt::SizeAllCursor);
  }
}

} // namespace
