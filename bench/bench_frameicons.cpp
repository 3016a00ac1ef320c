// The frame view's drawn pictures in the application window on the
// offscreen platform (software renderer), each timed to the window's next
// picture that shows it:
// - BM_PlacementOverlayStart: a statistics module set waiting over a single
//   frame that shows one, to the overlay drawn with its six placement
//   pictures (the real path, the frame view's own overlay).
// - BM_PlacementRow: the overlay's row of six 90 x 70 placement buttons made
//   over the frame with their pictures (1); the peer (0), the same buttons
//   empty.
// - BM_TransitionPictures: four merge buttons with their layout change
//   pictures made after a layout change (1, the destinations change every
//   time); the peer (0), the same buttons with an empty content of the
//   picture's size.
// - BM_LayoutChooserPictures: the layout chooser's grid of eight 150 x 110
//   buttons with the eight layout pictures (1); the peer (0), the grid of
//   empty buttons. (The chooser's own opening by click is in bench_iconbar.)

#include "BenchRenders.h"
#include "BenchWindow.h"

#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsModuleModel.h"

#include <benchmark/benchmark.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <map>
#include <memory>

namespace {

// A window of 1600 x 900 whose single frame shows a statistics module.
struct SFrameWindow
{
  Backend* backend = NewBackend(1600, 900);
  WindowModel* window = backend->windows()->at(0);
  QQuickWindow* view = window->windowView();
  Tab* tab = window->addTab();
  Frame* frame = tab->frames()->at(0);

  SFrameWindow()
  {
    frame->addModule(new StatsModuleModel(backend, QStringLiteral("Statistics 1"), nullptr, nullptr, false), true);
    (void)RunUntil([this] { return frame->actionBarEnabled() && FrameView() != nullptr; });
    QTest::qWait(200);
  }
  ~SFrameWindow() { Drop(backend); }
  SFrameWindow(const SFrameWindow&) = delete;
  SFrameWindow& operator=(const SFrameWindow&) = delete;

  QQuickItem* FrameView() const
  {
    QQuickItem* body = frame->property("container").value<QQuickItem*>();
    return body ? body->parentItem() : nullptr;
  }
};

// The placement cell's look: a style button of 90 x 70 with the overlay's
// background, its content the picture given (or an empty item).
const char* const kImports = "import QtQuick\nimport QtQuick.Layouts\nimport com.zylo.ZyloStyle\n"
                             "import com.zylo.qorui\nimport com.zylo.Corvix\n";

QString PlacementRow(bool pictures)
{
  static const char* const kPictures[] = {
      "PlaceModuleNewInSplitFrameLeftRightIcon { moduleKindIcon: \"\\uf0ce\"; showModuleKindIconOnLeft: true }",
      "PlaceModuleNewInSplitFrameTopBottomIcon { moduleKindIcon: \"\\uf0ce\"; showModuleKindIconOnTop: true }",
      "PlaceModuleNewInCurrentFrameIcon { moduleKindIcon: \"\\uf0ce\" }",
      "PlaceModuleMergeInCurrentFrameIcon { moduleKindIcon: \"\\uf0ce\" }",
      "PlaceModuleNewInSplitFrameTopBottomIcon { moduleKindIcon: \"\\uf0ce\"; showModuleKindIconOnBottom: true }",
      "PlaceModuleNewInSplitFrameLeftRightIcon { moduleKindIcon: \"\\uf0ce\"; showModuleKindIconOnRight: true }"};
  QString text = QString::fromLatin1(kImports) +
                 "Rectangle { anchors.fill: parent; color: \"black\"; opacity: 0.9\n"
                 "RowLayout { anchors.centerIn: parent; spacing: 7\n";
  int n = 0;
  for (const char* picture : kPictures)
    text += QStringLiteral("Button { id: b%1; Layout.preferredWidth: 90; Layout.preferredHeight: 70\n"
                           "background: Rectangle { radius: 5; color: b%1.hovered ? ZyloColors.zyloAccentBlue : \"#555555\" }\n"
                           "contentItem: %2 }\n")
                .arg(n++)
                .arg(pictures ? QString::fromLatin1(picture) : QStringLiteral("Item {}"));
  return text + "} }";
}

QString TransitionButtons(bool pictures)
{
  QString text = QString::fromLatin1(kImports) +
                 "RowLayout { id: row; anchors.centerIn: parent\n"
                 "property var directions: [\"left\", \"up\", \"down\", \"right\"]\n"
                 "property int first: 0\n";
  for (int i = 0; i < 4; ++i)
    text += QStringLiteral("Button { id: b%1\n"
                           "background: Rectangle { radius: 5; color: b%1.hovered ? ZyloColors.zyloAccentBlue : \"#333333\" }\n"
                           "contentItem: ColumnLayout { %2 } }\n")
                .arg(i)
                .arg(pictures ? QStringLiteral("LayoutTransitionFromToIcon { Layout.preferredWidth: 170; "
                                               "Layout.preferredHeight: 90; mergeDirection: row.directions[%1]; "
                                               "destinationLayoutType: (row.first + %1) % 8 }")
                                    .arg(i)
                              : QStringLiteral("Item { Layout.preferredWidth: 170; Layout.preferredHeight: 90 }"));
  return text + "}";
}

QString ChooserGrid(bool pictures)
{
  static const char* const kIcons[] = {"SingleFrameIcon",          "TwoHorizontalIcon",        "TwoVerticalIcon",
                                       "TwoByTwoQuadrantIcon",     "TwoPlusOneHorizontalIcon", "OnePlusTwoHorizontalIcon",
                                       "OnePlusTwoVerticalIcon",   "TwoPlusOneVerticalIcon"};
  QString text = QString::fromLatin1(kImports) + "GridLayout { anchors.centerIn: parent; columns: 4; rows: 2\n";
  int n = 0;
  for (const char* icon : kIcons)
    text += QStringLiteral("Button { id: b%1; Layout.preferredWidth: 150; Layout.preferredHeight: 110\n"
                           "background: Rectangle { color: b%1.hovered ? ZyloColors.zyloAccentCoolGray : \"transparent\" }\n"
                           "contentItem: %2 }\n")
                .arg(n++)
                .arg(pictures ? QStringLiteral("%1 { frameBorderWidth: 2 }").arg(QString::fromLatin1(icon))
                              : QStringLiteral("Item {}"));
  return text + "}";
}

QQmlComponent& Compiled(QQmlEngine* engine, const QString& text)
{
  static std::map<QString, std::unique_ptr<QQmlComponent>> components;
  std::unique_ptr<QQmlComponent>& component = components[text];
  if (!component) {
    component = std::make_unique<QQmlComponent>(engine);
    component->setData(text.toUtf8(), QUrl());
    if (component->isError())
      qWarning("%s", qPrintable(component->errorString()));
  }
  return *component;
}

// Makes the component's object over the frame view each iteration, timed
// to the window's next picture; `change` runs on the made object first.
template <class Change>
void TimeMadeOverTheFrame(benchmark::State& state, const QString& text, Change change)
{
  const SFrameWindow window;
  QQuickItem* frameView = window.FrameView();
  if (!frameView) {
    state.SkipWithError("no frame view");
    return;
  }
  QQmlComponent& component = Compiled(qmlEngine(frameView), text);
  const CRenders renders(window.view);
  int iteration = 0;
  for (auto _ : state) {
    const int before = renders.count();
    std::unique_ptr<QObject> made(component.beginCreate(qmlContext(frameView)));
    auto* item = qobject_cast<QQuickItem*>(made.get());
    if (!item) {
      state.SkipWithError("the component made nothing");
      return;
    }
    item->setParentItem(frameView);
    change(made.get(), iteration++);
    component.completeCreate();
    if (!renders.WaitPast(before)) {
      state.SkipWithError("no picture");
      return;
    }
    state.PauseTiming();
    made.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    (void)renders.WaitForNext();
    state.ResumeTiming();
  }
}

void BM_PlacementOverlayStart(benchmark::State& state)
{
  const SFrameWindow window;
  QQuickItem* frameView = window.FrameView();
  if (!frameView) {
    state.SkipWithError("no frame view");
    return;
  }
  const CRenders renders(window.view);
  for (auto _ : state) {
    state.PauseTiming();
    Module* waiting = window.backend->newModule(ModuleKind::STATS, nullptr, QString());
    const int before = renders.count();
    state.ResumeTiming();
    window.backend->beginModuleInsertOnAllTabs(waiting);
    QQuickItem* merge = nullptr;
    if (!RunUntil([&] {
          merge = FindItem(frameView, QStringLiteral("placeModuleAsMergedButton"));
          return merge && merge->parentItem()->isVisible() && renders.count() > before;
        })) {
      state.SkipWithError("the overlay did not show its six choices");
      return;
    }
    state.PauseTiming();
    window.backend->cancelNewModuleInsertOnAllTabs();
    (void)RunUntil([&] { return !FindItem(frameView, QStringLiteral("placeModuleAsMergedButton")); });
    QTest::qWait(20);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlacementOverlayStart)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_PlacementRow(benchmark::State& state)
{
  TimeMadeOverTheFrame(state, PlacementRow(state.range(0) != 0), [](QObject*, int) {});
}
BENCHMARK(BM_PlacementRow)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

void BM_TransitionPictures(benchmark::State& state)
{
  const bool pictures = state.range(0) != 0;
  TimeMadeOverTheFrame(state, TransitionButtons(pictures), [pictures](QObject* made, int iteration) {
    if (pictures)
      made->setProperty("first", iteration % 8);
  });
}
BENCHMARK(BM_TransitionPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

void BM_LayoutChooserPictures(benchmark::State& state)
{
  TimeMadeOverTheFrame(state, ChooserGrid(state.range(0) != 0), [](QObject*, int) {});
}
BENCHMARK(BM_LayoutChooserPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  return RunWindowBenchmarks(
      argc, argv,
      {{"BM_PlacementOverlayStart", "BM_PlacementRow/0", SBenchGoal::AT_MOST_MS, 16,
        "a module set waiting to the overlay drawn with six placement pictures"},
       {"BM_PlacementRow/1", "BM_PlacementRow/0", SBenchGoal::AT_MOST_MS, 16,
        "six placement buttons with their pictures, made to the next picture"},
       {"BM_TransitionPictures/1", "BM_TransitionPictures/0", SBenchGoal::AT_MOST_MS, 16,
        "four layout change pictures rebuilt to the next picture"},
       {"BM_LayoutChooserPictures/1", "BM_LayoutChooserPictures/0", SBenchGoal::AT_MOST_MS, 16,
        "the layout chooser's eight pictures to the next picture"}});
}
