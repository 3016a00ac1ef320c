/*
 * Checks how a window's geometry and minimum size respond when minimum-size requests are pushed
 * and later popped. The fixture holds one plain window, which Show puts at a known geometry; the
 * tests then push and pop through the resizer of that window and compare the results. Push, pop
 * and user changes are each followed by Settle, because the resizer and the window learn of
 * geometry changes through events. The last test makes the same calls from QML, through an item
 * inside a window.
 */
#include "qorui/dialogs/DialogWindowResizer.h"
#include "qorui/QoruiLibrary.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <memory>

namespace {

// The window system's geometry notices arrive as events.
void Settle()
{
  // Handling one batch of events can post more, so a single pass could return before the geometry
  // has come to rest.
  for (int i = 0; i < 3; ++i)
    QCoreApplication::processEvents();
}

class DialogWindowResizerTest : public ::testing::Test
{
protected:
  // The 50x40 minimum is smaller than the start sizes used here, so it never limits them, and it
  // is the value the last pop has to bring back.
  void SetUp() override
  {
    area = window.screen()->availableGeometry();
    window.setMinimumSize(QSize(50, 40));
    // The frame margins are known once the window exists.
    Show(QRect(100, 100, 200, 150));
  }

  // The fatal assertion leaves only this function, so a calling test body goes on after a failure
  // here.
  void Show(const QRect& geometry)
  {
    window.setGeometry(geometry);
    window.show();
    Settle();
    ASSERT_EQ(window.geometry(), geometry);
  }

  DialogWindowResizer* Resizer() { return DialogWindowResizer::forWindow(&window); }

  QQuickWindow window;
  QRect area;
};

// 300x200 already covers 200x150, so even the minimum size stays at 50x40 while the request is
// pending. The pop is still made, and must not shrink the window.
TEST_F(DialogWindowResizerTest, ARequestTheWindowAlreadyMeetsChangesNothing)
{
  Show(QRect(100, 100, 300, 200));
  Resizer()->pushMinSize(QSize(200, 150));
  Settle();
  EXPECT_EQ(window.geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(window.minimumSize(), QSize(50, 40));
  Resizer()->popMinSize();
  Settle();
  EXPECT_EQ(window.geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(Resizer(), DialogWindowResizer::forWindow(&window)); // one per window
}

TEST_F(DialogWindowResizerTest, PushesAndPops)
{
  // What the window looks like after each step; the user moves or resizes
  // the window between a push and its pop in some cases.
  struct SCase
  {
    const char* name;
    QRect start;
    QSize request;
    QRect pushed;
    // The minimum is the request itself, while the window keeps any larger side: 120x250 asked of
    // a 200x150 window gives 200x250 with a minimum of 120x250.
    QSize pushedMinimum;
    int userMove;  // x the user moves the window to, or -1
    int userWidth; // width the user gives the window, or -1
    QRect popped;
  };
  // The window frame's right margin, which the window is kept clear of.
  const int right = area.right() - window.frameMargins().right();
  // clang-format off
  const SCase cases[] = {
      {"grows in place", {100, 100, 200, 150}, {300, 250}, {100, 100, 300, 250}, {300, 250}, -1, -1,
       {100, 100, 200, 150}},
      {"grows one way only", {100, 100, 200, 150}, {120, 250}, {100, 100, 200, 250}, {120, 250}, -1, -1,
       {100, 100, 200, 150}},
      // x + width + right margin reaches the area's last column.
      {"kept on the screen", {right - 150, 100, 100, 100}, {300, 100}, {right - 300, 100, 300, 100}, {300, 100}, -1,
       -1, {right - 150, 100, 100, 100}},
      {"near the left edge: not moved", {5, 100, 100, 100}, {300, 100}, {5, 100, 300, 100}, {300, 100}, -1, -1,
       {5, 100, 100, 100}},
      {"moved by the user keeps its place", {100, 100, 200, 150}, {300, 250}, {100, 100, 300, 250}, {300, 250}, 40,
       -1, {40, 100, 200, 150}},
      {"resized by the user keeps its size", {100, 100, 200, 150}, {300, 250}, {100, 100, 300, 250}, {300, 250}, -1,
       350, {100, 100, 350, 250}},
  };
  // clang-format on
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed EXPECT does not end the loop, so a minimum left raised by one case could otherwise
    // keep the next from getting its smaller start size.
    window.setMinimumSize(QSize(50, 40));
    Show(c.start);
    Resizer()->pushMinSize(c.request);
    Settle();
    EXPECT_EQ(window.geometry(), c.pushed);
    EXPECT_EQ(window.minimumSize(), c.pushedMinimum);
    // The change has to fall between push and pop, since the pop treats place and size apart:
    // after a move to x 40 the size still returns to 200x150, but after a widening to 350 the
    // height stays 250 too.
    if (c.userMove >= 0)
      window.setX(c.userMove);
    if (c.userWidth >= 0)
      window.setWidth(c.userWidth);
    Settle();
    Resizer()->popMinSize();
    Settle();
    EXPECT_EQ(window.geometry(), c.popped);
    EXPECT_EQ(window.minimumSize(), QSize(50, 40));
  }
}

TEST_F(DialogWindowResizerTest, NestedRequestsRestoreTheFirstGeometry)
{
  Show(QRect(100, 100, 200, 150));
  Resizer()->pushMinSize(QSize(300, 200));
  Settle();
  Resizer()->pushMinSize(QSize(250, 400));
  Settle();
  // Pending requests combine side by side: 300x200 and 250x400 need 300x400.
  EXPECT_EQ(window.geometry(), QRect(100, 100, 300, 400));
  EXPECT_EQ(window.minimumSize(), QSize(300, 400));
  Resizer()->popMinSize();
  Settle();
  // The first request still stands, so only the height falls back; the start geometry returns with
  // the last pop.
  EXPECT_EQ(window.geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(window.minimumSize(), QSize(300, 200));
  Resizer()->popMinSize();
  Settle();
  EXPECT_EQ(window.geometry(), QRect(100, 100, 200, 150));
  EXPECT_EQ(window.minimumSize(), QSize(50, 40));
  Resizer()->popMinSize(); // nothing left: nothing happens
  Settle();
  EXPECT_EQ(window.geometry(), QRect(100, 100, 200, 150));
}

TEST(DialogWindowResizerAttachedTest, AnItemFindsItsWindowWhenItAsks)
{
  initQoruiLibrary(nullptr);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\n"
                    "import com.zylo.qorui\n"
                    "Window {\n"
                    "  x: 100; y: 100; width: 200; height: 150\n"
                    "  Item {\n"
                    "    objectName: \"inner\"\n"
                    "    function grow() { DialogWindowResizer.pushMinSize(Qt.size(320, 240)) }\n"
                    "    function shrink() { DialogWindowResizer.popMinSize() }\n"
                    "  }\n"
                    "}\n",
                    QUrl());
  // Declared after the engine and the component, the window is destroyed before them. The cast
  // also gives null when the root is no window, which the assertion catches.
  std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
  ASSERT_TRUE(window) << component.errorString().toStdString();
  window->show();
  Settle();
  QObject* inner = window->findChild<QObject*>(QStringLiteral("inner"));
  ASSERT_TRUE(inner);
  QMetaObject::invokeMethod(inner, "grow");
  Settle();
  // The request exceeds 200x150 on both sides, so the window takes exactly its size.
  EXPECT_EQ(window->size(), QSize(320, 240));
  QMetaObject::invokeMethod(inner, "shrink");
  Settle();
  EXPECT_EQ(window->geometry(), QRect(100, 100, 200, 150));
}

} // namespace
