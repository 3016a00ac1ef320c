/*
 * Checks a window's model together with its tabs and its real view: defaults, change signals, the
 * dirty mark, tab numbering, selection after tabs leave, and geometry kept across window states.
 * Tab tests run without waiting, except that deletions are deferred and must be flushed by
 * RunDeferredDeletes before a QPointer turns null. View tests depend on the event loop, because
 * the model copies the view's geometry and state in queued calls. They therefore wait with Becomes
 * for a value, or with QueuedSyncsRan when the value is expected to stay unchanged.
 */
#include "ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/StatsModuleModel.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

// Waits up to 5 s until `value()` equals `wanted`; the value last seen when
// it never did. (Qt's QTRY_ macros report to Qt's own test log, which a
// gtest run does not read, and leave the test early as a pass.)
template <class F, class T>
::testing::AssertionResult Becomes(F value, const T& wanted)
{
  // qWaitFor processes events between the tries, so queued calls and window events can arrive
  // while the value is read again and again.
  if (QTest::qWaitFor([&] { return value() == wanted; }, 5000))
    return ::testing::AssertionSuccess();
  QString seen;
  QString expected;
  // Written through QDebug so that Qt types such as QRect can be shown; each temporary writes its
  // text into the string by the end of its statement.
  QDebug(&seen) << value();
  QDebug(&expected) << wanted;
  return ::testing::AssertionFailure() << "still " << seen.toStdString() << ", not " << expected.toStdString();
}

// The model takes the window's geometry and state in queued calls: a call
// queued after them has run once they have.
bool QueuedSyncsRan(QObject* model)
{
  bool ran = false;
  // Qt delivers events of equal priority to one receiver in the order they were posted, so this
  // runs after the syncs already waiting for the model. Waiting for a value would not do where
  // nothing should change, as it would succeed at once.
  QMetaObject::invokeMethod(model, [&ran] { ran = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&ran] { return ran; }, 5000);
}

TEST(WindowModel, ANewWindowIsWindowedUnplacedAndWithoutTabs)
{
  const WindowModel window(nullptr);
  EXPECT_EQ(window.windowWidth(), 1200);
  EXPECT_EQ(window.windowHeight(), 800);
  EXPECT_EQ(window.windowX(), 0);
  EXPECT_EQ(window.windowY(), 0);
  // The coordinates read 0 even when nothing was set, so this flag tells an unplaced window from
  // one placed at 0, 0.
  EXPECT_FALSE(window.hasPosition());
  EXPECT_TRUE(window.windowHeader());
  EXPECT_TRUE(window.windowFooter());
  EXPECT_EQ(window.selectedTabIndex(), -1);
  EXPECT_EQ(window.selectedTab(), nullptr);
  EXPECT_EQ(window.tabIndexToHighlight(), -1);
  EXPECT_EQ(window.visibility(), QWindow::Windowed);
  EXPECT_FALSE(window.isMaximized());
  EXPECT_FALSE(window.isFullScreen());
  EXPECT_FALSE(window.isActive());
  EXPECT_TRUE(window.windowScreen().isEmpty());
  EXPECT_EQ(window.titleText(), QStringLiteral("Container"));
  EXPECT_EQ(window.type(), ViewContainerModel::WINDOW);
}

using WindowModelTest = BackendFixture;

TEST_F(WindowModelTest, CoordinatesSignalTheirFirstValueAndThePositionOnce)
{
  WindowModel* window = m_backend->newWindow();
  m_backend->setWorkspaceDirty(false);
  SignalRecorder signalsSeen(window);
  window->setWindowX(0);
  EXPECT_TRUE(m_backend->workspaceDirty());
  window->setWindowX(0);
  window->setWindowY(5);
  window->setWindowY(6);
  // Setting x to 0 signals although it already read 0, because it is the first value; the repeat
  // is silent. The first y completes the pair and so adds hasPositionChanged. The second y, 6
  // after 5, only announces itself.
  EXPECT_EQ(signalsSeen.names(), (QStringList{QStringLiteral("windowXChanged"), QStringLiteral("windowYChanged"),
                                              QStringLiteral("hasPositionChanged"), QStringLiteral("windowYChanged")}));
  EXPECT_TRUE(window->hasPosition());

  // The screen name is only kept: no dirty mark.
  m_backend->setWorkspaceDirty(false);
  signalsSeen.clear();
  window->setWindowScreen(QStringLiteral("DP-1"));
  window->setWindowScreen(QStringLiteral("DP-1"));
  window->setTabIndexToHighlight(2);
  window->setTabIndexToHighlight(2);
  // The window has no tabs, yet the index is kept and announced as given; selectedTab then answers
  // null instead of reading past the list.
  window->setSelectedTabIndex(7);
  window->setIsActive(true);
  EXPECT_EQ(signalsSeen.names(),
            (QStringList{QStringLiteral("windowScreenChanged"), QStringLiteral("tabIndexToHighlightChanged"),
                         QStringLiteral("selectedTabIndexChanged"), QStringLiteral("isActiveChanged")}));
  EXPECT_FALSE(m_backend->workspaceDirty());
  EXPECT_EQ(window->selectedTab(), nullptr);

  // Maximized and full screen are only ever switched on through their flags.
  signalsSeen.clear();
  // Passing false on a windowed window is no request to change anything, so no signal follows.
  window->setIsMaximized(false);
  window->setIsFullScreen(false);
  EXPECT_TRUE(signalsSeen.names().isEmpty());
  window->setIsMaximized(true);
  window->setIsMaximized(true);
  EXPECT_EQ(window->visibility(), QWindow::Maximized);
  window->setIsFullScreen(true);
  EXPECT_EQ(window->visibility(), QWindow::FullScreen);
  // One change to Maximized and one to FullScreen; the repeated setIsMaximized(true) adds none.
  EXPECT_EQ(signalsSeen.count("visibilityChanged"), 2);
  EXPECT_TRUE(m_backend->workspaceDirty());
}

struct SNumberingCase
{
  QStringList titles;
  const char* next;
};

TEST_F(WindowModelTest, ANewTabTakesTheNextFreeNumberAndIsSelected)
{
  // Gaps are not filled: a lone "2" is followed by "3" although "1" is free. The order of the
  // titles does not matter, and a title that is no number, such as "x", does not disturb the
  // count.
  const SNumberingCase cases[] = {
      {{}, "1"},
      {{QStringLiteral("1"), QStringLiteral("2")}, "3"},
      {{QStringLiteral("3"), QStringLiteral("4")}, "5"},
      {{QStringLiteral("2")}, "3"},
      {{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("x")}, "5"},
  };
  for (const SNumberingCase& c : cases) {
    SCOPED_TRACE(c.next);
    WindowModel* window = m_backend->newWindow();
    for (const QString& title : c.titles)
      window->addTab()->setTitle(title);
    // Created after the earlier tabs were added, since each new tab becomes the selected one and
    // signals that.
    QSignalSpy selection(window, &WindowModel::selectedTabIndexChanged);
    m_backend->setWorkspaceDirty(false);
    Tab* tab = window->addTab();
    EXPECT_EQ(tab->title(), QLatin1String(c.next));
    EXPECT_EQ(tab->defaultTitle(), QLatin1String(c.next));
    EXPECT_EQ(tab->window(), window);
    // The window is the tab's QObject parent, so the tab is deleted with it at the latest.
    EXPECT_EQ(tab->parent(), window);
    EXPECT_EQ(window->selectedTab(), tab);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_TRUE(m_backend->workspaceDirty());
  }
}

// Tabs 0 to count - 1 with `selected` selected; the tab at `index` leaves.
struct SLeaveCase
{
  // Shown in the trace when a check of the case fails.
  const char* name;
  int count;
  int selected;
  int index;
  int selectedAfter;
};

// With tabs 0 to 2 and tab 2 selected, removing tab 0 gives 1: the same tab stays selected, but
// its index drops. Removing the selected tab 1 also gives 1, which is now the tab that followed
// it. In the last case index 3 equals the count and names no tab.
constexpr SLeaveCase kLeaveCases[] = {
    {"theSelectedTabGivesWayToTheNext", 3, 1, 1, 1}, {"theSelectedLastTabGivesWayToTheNewLast", 3, 2, 2, 1},
    {"theOnlyTabLeavesNoSelection", 1, 0, 0, -1},    {"aTabBeforeTheSelectedOneMovesItDown", 3, 2, 0, 1},
    {"aTabAfterTheSelectedOneKeepsIt", 3, 0, 2, 0},  {"anIndexOutOfRangeChangesNothing", 3, 1, 3, 1},
};

TEST_F(WindowModelTest, RemovingATabMovesTheSelectionByOneRule)
{
  for (const SLeaveCase& c : kLeaveCases) {
    SCOPED_TRACE(c.name);
    WindowModel* window = m_backend->newWindow();
    // A QPointer turns null when its object is deleted, so it can be asked safely after the tab is
    // gone.
    std::vector<QPointer<Tab>> tabs;
    for (int i = 0; i < c.count; ++i)
      tabs.emplace_back(window->addTab());
    window->setSelectedTabIndex(c.selected);
    QPointer<Module> module = new StatsModuleModel(m_backend.get(), QStringLiteral("s"), nullptr, nullptr, false);
    // Frame 2 is not shown in a new tab's layout, so this also covers modules in hidden frames.
    // For the index out of range the module stays outside any frame.
    if (c.index < c.count)
      tabs[c.index]->frames()->at(2)->addModule(module, true);
    m_backend->setWorkspaceDirty(false);
    QSignalSpy selection(window, &WindowModel::selectedTabIndexChanged);

    window->removeTab(c.index);
    EXPECT_EQ(window->selectedTabIndex(), c.selectedAfter);
    // Exactly one signal in each case, even when the index keeps its value, as it may then stand
    // for a different tab.
    EXPECT_EQ(selection.count(), 1);
    EXPECT_TRUE(m_backend->workspaceDirty());
    EXPECT_EQ(window->tabs()->size(), c.index < c.count ? c.count - 1 : c.count);
    if (c.index < c.count) {
      // The modules go first, then the tab, both later.
      EXPECT_FALSE(module.isNull());
      // The module has left the frame's list but still points at the frame until it is deleted, so
      // both objects have to outlive the call.
      EXPECT_EQ(module->frame(), tabs[c.index]->frames()->at(2));
      EXPECT_EQ(tabs[c.index]->frames()->at(2)->modules()->size(), 0);
      RunDeferredDeletes();
      EXPECT_TRUE(module.isNull());
      EXPECT_TRUE(tabs[c.index].isNull());
    } else {
      // No tab took the module in this case, so the test has to free it.
      delete module.data();
    }
  }
}

TEST_F(WindowModelTest, MovingATabTakesItsFramesAndModulesToTheOtherWindow)
{
  for (const SLeaveCase& c : kLeaveCases) {
    SCOPED_TRACE(c.name);
    WindowModel* source = m_backend->newWindow();
    // This window starts with one tab; the one added next makes two, and a moved tab makes three.
    WindowModel* destination = m_backend->newWindow(true);
    destination->addTab();
    destination->setSelectedTabIndex(0);
    for (int i = 0; i < c.count; ++i)
      source->addTab();
    source->setSelectedTabIndex(c.selected);
    // An index past the end yields null, which marks the out-of-range case for the rest of the
    // loop.
    Tab* moving = source->tabs()->at(c.index);
    auto* module = new StatsModuleModel(m_backend.get(), QStringLiteral("s"), nullptr, nullptr, false);
    if (moving)
      moving->frames()->at(0)->addModule(module, true);
    QSignalSpy sourceSelection(source, &WindowModel::selectedTabIndexChanged);
    QSignalSpy destinationSelection(destination, &WindowModel::selectedTabIndexChanged);
    // A spy needs an existing sender, so without a moving tab it watches one of the destination's
    // instead.
    QSignalSpy windowChanged(moving ? moving : destination->tabs()->at(0), &Tab::windowChanged);

    source->moveTab(c.index, destination);
    EXPECT_EQ(source->selectedTabIndex(), c.selectedAfter);
    EXPECT_EQ(sourceSelection.count(), 1);
    if (moving) {
      EXPECT_EQ(destination->tabs()->size(), 3);
      EXPECT_EQ(destination->selectedTab(), moving);
      // The source signals its selection once, while the destination signals twice when a tab
      // arrives. An index out of range still signals once on each side.
      EXPECT_EQ(destinationSelection.count(), 2);
      EXPECT_EQ(moving->window(), destination);
      EXPECT_EQ(windowChanged.count(), 1);
      // The title is numbered anew among the destination's tabs, which are "1" and "2", while the
      // default title keeps the number given in the source window: the tab from index 0 becomes
      // "3" but keeps "1".
      EXPECT_EQ(moving->title(), QStringLiteral("3"));
      EXPECT_EQ(moving->defaultTitle(), QString::number(c.index + 1));
      EXPECT_EQ(moving->frames()->at(0)->modules()->at(0), module);
      // Unlike removeTab, moving must not schedule the modules for deletion; running the deferred
      // deletes shows that the module is still there.
      RunDeferredDeletes();
      EXPECT_EQ(moving->frames()->at(0)->modules()->at(0), module);
    } else {
      EXPECT_EQ(destination->tabs()->size(), 2);
      EXPECT_EQ(destinationSelection.count(), 1);
      delete module;
    }
  }
}

TEST_F(WindowModelTest, RemovingAllTabsDeletesTheirModules)
{
  WindowModel* window = m_backend->newWindow(true);
  QPointer<Tab> first = window->tabs()->at(0);
  QPointer<Module> module = new StatsModuleModel(m_backend.get(), QStringLiteral("s"), nullptr, nullptr, false);
  first->frames()->at(0)->addModule(module, true);
  window->addTab();
  QSignalSpy selection(window, &WindowModel::selectedTabIndexChanged);
  window->removeAllTabs();
  EXPECT_EQ(window->tabs()->size(), 0);
  EXPECT_EQ(window->selectedTabIndex(), -1);
  // One signal covers the removal of both tabs, not one for each.
  EXPECT_EQ(selection.count(), 1);
  RunDeferredDeletes();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(module.isNull());
}

TEST_F(WindowModelTest, TheViewGetsTheModelsAndTheStoredGeometry)
{
  WindowModel* window = m_backend->newWindow();
  window->setWindowWidth(1300);
  window->setWindowX(40);
  window->setWindowY(50);
  QSignalSpy viewChanged(window, &WindowModel::windowViewChanged);
  QQuickWindow* view = window->createView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(window->windowView(), view);
  EXPECT_EQ(viewChanged.count(), 1);
  EXPECT_EQ(view->property("backend").value<QObject*>(), m_backend.get());
  EXPECT_EQ(view->property("corvixModel").value<QObject*>(), m_backend->corvixModel());
  EXPECT_EQ(view->property("appSettingsModel").value<QObject*>(), m_backend->appSettingsModel());
  EXPECT_EQ(view->property("windowModel").value<QObject*>(), window);
  // The height was never set, so it is the default 800, while the other three values come from the
  // setters above.
  EXPECT_EQ(view->geometry(), QRect(40, 50, 1300, 800));
  // With this ownership the QML engine may delete the view, so C++ code should not assume that a
  // kept raw pointer stays valid.
  EXPECT_EQ(QJSEngine::objectOwnership(view), QJSEngine::JavaScriptOwnership);
  ASSERT_NE(view->screen(), nullptr);
  EXPECT_EQ(window->windowScreen(), view->screen()->name());
}

// While the program runs, a window whose view cannot be built goes again
// (the other windows stay); only at start-up does it end the program.
TEST_F(WindowModelTest, AViewThatCannotBeBuiltTakesItsWindowAwayWhileTheProgramRuns)
{
  (void)m_backend->newWindow();
  const int windows = m_backend->windows()->size();
  // ViewUrl returns a reference to a value shared by all windows. It is put back right after the
  // failed createView, or later views would fail as well.
  const QUrl kept = WindowModel::ViewUrl();
  WindowModel::ViewUrl() = QUrl(QStringLiteral("qrc:/no/such/window/view.qml"));
  QPointer<WindowModel> window = m_backend->newWindow();
  EXPECT_EQ(window->createView(), nullptr);
  WindowModel::ViewUrl() = kept;
  // The failed call returns while the window is still in the list; it is only removed once the
  // event loop runs, which the wait below allows for.
  EXPECT_EQ(m_backend->windows()->size(), windows + 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_backend->windows()->size() == windows; }, 3000));
  RunDeferredDeletes();
  EXPECT_TRUE(window.isNull());
}

TEST_F(WindowModelTest, AWindowWithoutAPositionTakesTheViewsOne)
{
  WindowModel* window = m_backend->newWindow();
  QSignalSpy position(window, &WindowModel::hasPositionChanged);
  QQuickWindow* view = window->createView();
  ASSERT_NE(view, nullptr);
  // Neither coordinate was set, so the position comes from where the view was placed, and it
  // counts as a position from then on. The pair is announced once.
  EXPECT_TRUE(window->hasPosition());
  EXPECT_EQ(position.count(), 1);
  EXPECT_EQ(QPoint(window->windowX(), window->windowY()), view->position());
}

TEST_F(WindowModelTest, TheModelFollowsTheWindowAndKeepsItsNormalGeometry)
{
  WindowModel* window = m_backend->windows()->at(0);
  QQuickWindow* view = window->windowView();
  ASSERT_NE(view, nullptr);
  // The user moves and resizes the window.
  view->setGeometry(QRect(30, 40, 1250, 850));
  // The new geometry reaches the model in a queued call, so it has to be waited for. Once width
  // and x have arrived, y and height are read directly.
  ASSERT_TRUE(Becomes([&] { return window->windowWidth(); }, 1250));
  ASSERT_TRUE(Becomes([&] { return window->windowX(); }, 30));
  EXPECT_EQ(window->windowY(), 40);
  EXPECT_EQ(window->windowHeight(), 850);
  const QRect normal(30, 40, 1250, 850);
  const auto stored = [window] {
    return QRect(window->windowX(), window->windowY(), window->windowWidth(), window->windowHeight());
  };

  // Each state's geometry reached by the window, then the model's syncs of
  // it run: the stored geometry is still the windowed one.
  QSignalSpy visibility(window, &WindowModel::visibilityChanged);
  view->showMaximized();
  ASSERT_TRUE(Becomes([&] { return window->visibility(); }, QWindow::Maximized));
  // The window reaches its final size some time after the state changed. Without waiting for it,
  // the check of the stored geometry could pass before the larger size was even reported.
  ASSERT_TRUE(Becomes([&] { return view->frameGeometry(); }, view->screen()->availableGeometry()));
  ASSERT_TRUE(QueuedSyncsRan(window));
  EXPECT_EQ(stored(), normal);
  EXPECT_TRUE(window->isMaximized());

  view->showFullScreen();
  ASSERT_TRUE(Becomes([&] { return window->visibility(); }, QWindow::FullScreen));
  ASSERT_TRUE(Becomes([&] { return view->geometry(); }, view->screen()->geometry()));
  ASSERT_TRUE(QueuedSyncsRan(window));
  EXPECT_EQ(stored(), normal);

  view->showNormal();
  ASSERT_TRUE(Becomes([&] { return window->visibility(); }, QWindow::Windowed));
  ASSERT_TRUE(Becomes([&] { return view->geometry(); }, normal));
  ASSERT_TRUE(QueuedSyncsRan(window));
  EXPECT_EQ(stored(), normal);
  // One signal each for Maximized, FullScreen and the return to Windowed.
  EXPECT_EQ(visibility.count(), 3);

  // Minimized counts for nothing.
  view->showMinimized();
  ASSERT_TRUE(Becomes([&] { return view->visibility(); }, QWindow::Minimized));
  ASSERT_TRUE(QueuedSyncsRan(window));
  // The minimized state is not taken over, so the model still reports the state from before it.
  EXPECT_EQ(window->visibility(), QWindow::Windowed);
  EXPECT_EQ(stored(), normal);
}

TEST_F(WindowModelTest, TheNormalGeometryHoldsWhenTheGeometryIsReportedBeforeTheState)
{
  WindowModel* window = m_backend->windows()->at(0);
  QQuickWindow* view = window->windowView();
  ASSERT_NE(view, nullptr);
  // Maximized once only to learn the geometry this screen gives; it is then replayed below as a
  // plain resize.
  view->showMaximized();
  ASSERT_TRUE(Becomes([&] { return window->visibility(); }, QWindow::Maximized));
  const QRect maximized = view->geometry();
  view->showNormal();
  ASSERT_TRUE(Becomes([&] { return window->visibility(); }, QWindow::Windowed));
  view->setGeometry(QRect(30, 40, 1250, 850));
  ASSERT_TRUE(Becomes([&] { return window->windowWidth(); }, 1250));

  // A platform that gives the window the maximized geometry first, and its
  // state only after the model has taken that geometry.
  view->setGeometry(maximized);
  // At this point the model cannot tell the resize from one made by the user, so it does store the
  // maximized width.
  ASSERT_TRUE(Becomes([&] { return window->windowWidth(); }, maximized.width()));
  view->setWindowStates(Qt::WindowMaximized);
  ASSERT_TRUE(Becomes([&] { return window->visibility(); }, QWindow::Maximized));
  // Once the state arrives, the model has to go back to the geometry from before that resize, so
  // it must remember more than the latest one. Otherwise the window would return from maximized at
  // full size.
  EXPECT_EQ(QRect(window->windowX(), window->windowY(), window->windowWidth(), window->windowHeight()),
            QRect(30, 40, 1250, 850));
}

TEST_F(WindowModelTest, DestroyingTheViewClearsItOnceTheWindowIsGone)
{
  WindowModel* window = m_backend->windows()->at(0);
  QPointer<QQuickWindow> view = window->windowView();
  ASSERT_FALSE(view.isNull());
  QSignalSpy viewChanged(window, &WindowModel::windowViewChanged);
  window->destroyView();
  // destroyView only schedules the deletion; the model keeps its pointer until the view is really
  // gone, and clears and announces it then.
  EXPECT_EQ(window->windowView(), view.data());
  RunDeferredDeletes();
  EXPECT_TRUE(view.isNull());
  EXPECT_EQ(window->windowView(), nullptr);
  EXPECT_EQ(viewChanged.count(), 1);
  // Nothing left to destroy.
  window->destroyView();
  EXPECT_EQ(viewChanged.count(), 1);
}

} // namespace
