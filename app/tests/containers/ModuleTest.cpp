/*
 * Tests a single module: its texts, its text size, its document and above all how its view is
 * made, reported and taken down. The first read of view() in a frame with a container starts the
 * creation, which ends at once or over several steps depending on the TestViewEngine. viewLoaded
 * marks the end of that path, even if loading failed and no view came of it. destroyView and
 * deleting the module or its window cut the path short, and then no end is reported.
 */
#include "ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

using qor::ir::DocumentModel;

namespace {

TEST(Module, ItsNameIsTheFileNamePartOfTheText)
{
  // The name is what follows the last slash, with percent escapes decoded, so "run%2001.seq" reads
  // "run 01.seq". Two URLs joined by a bar are treated as one text, which leaves "b.seq". A text
  // without a slash stays whole.
  const struct
  {
    const char* text;
    const char* name;
  } cases[] = {
      {"a/b/Statistics 2", "Statistics 2"},
      {"Statistics 2", "Statistics 2"},
      {"file:///data/run%2001.seq", "run 01.seq"},
      {"file:///data/a.seq|file:///data/b.seq", "b.seq"},
  };
  for (const auto& c : cases) {
    const TestModule module(QLatin1String(c.text));
    EXPECT_EQ(module.name(), QLatin1String(c.name)) << c.text;
    EXPECT_EQ(module.defaultName(), QLatin1String(c.name)) << c.text;
  }
}

TEST(Module, NamesSignalEveryWriteAndOtherTextsOnlyChanges)
{
  TestModule module(QStringLiteral("Statistics 1"));
  SignalRecorder seen(&module);
  // The name is the same as before and still signals, so listeners cannot take nameChanged as
  // proof of a new text.
  module.setName(QStringLiteral("Statistics 1"));
  module.setDefaultName(QStringLiteral("Statistics 1"));
  // The message starts out empty, so this write changes nothing. Of the three writes just "Busy"
  // the first time signals.
  module.setDisplayMessage(QString());
  module.setDisplayMessage(QStringLiteral("Busy"));
  module.setDisplayMessage(QStringLiteral("Busy"));
  EXPECT_TRUE(module.sourceCameraIdentity().isEmpty());
  // Unset is an empty string and not a null one.
  EXPECT_FALSE(module.sourceCameraIdentity().isNull());
  module.setSourceCameraIdentity(QStringLiteral("file:///a/run.seq"));
  // The text is cut to its file name before it is compared. Both URLs give "run.seq", so the
  // second write is no change although the folder differs.
  module.setSourceCameraIdentity(QStringLiteral("file:///b/run.seq"));
  EXPECT_EQ(module.sourceCameraIdentity(), QStringLiteral("run.seq"));
  EXPECT_EQ(seen.names(),
            (QStringList{QStringLiteral("nameChanged"), QStringLiteral("defaultNameChanged"),
                         QStringLiteral("displayMessageChanged"), QStringLiteral("sourceCameraIdentityChanged")}));
  EXPECT_EQ(module.type(), ViewContainerModel::MODULE);
  EXPECT_EQ(module.frame(), nullptr);
  // Outside a frame there is no position to give, which reads as -1.
  EXPECT_EQ(module.currentIndex(), -1);
  // Keeps the QML engine from deleting the options, which belong to the module, after a view has
  // read them.
  EXPECT_EQ(QJSEngine::objectOwnership(module.options()), QJSEngine::CppOwnership);
}

TEST(Module, ThePixelSizeChoosesTheTextSizeButNotTheOtherWayRound)
{
  const struct
  {
    unsigned pixels;
    TextSize::TextSizeEnum size;
  } cases[] = {{21, TextSize::MEDIUM}, {26, TextSize::LARGE}, {18, TextSize::SMALL}, {16, TextSize::SMALL}};
  TestModule module(QStringLiteral("m"));
  for (const auto& c : cases) {
    SignalRecorder seen(&module);
    module.setPixelSize(c.pixels);
    EXPECT_EQ(module.pixelSize(), c.pixels);
    EXPECT_EQ(module.textSize(), c.size);
    // The step from 18 to 16 stays at SMALL and signals textSizeChanged all the same: a new pixel
    // size always brings both signals.
    EXPECT_EQ(seen.names(), (QStringList{QStringLiteral("pixelSizeChanged"), QStringLiteral("textSizeChanged")}));
  }
  SignalRecorder seen(&module);
  module.setPixelSize(16);
  EXPECT_TRUE(seen.names().isEmpty());

  module.setTextSize(TextSize::LARGE);
  // Choosing LARGE leaves the pixels at 16 until updatePixelSizeFromTextSize is called, which then
  // makes them 26.
  EXPECT_EQ(module.pixelSize(), 16u);
  module.updatePixelSizeFromTextSize();
  EXPECT_EQ(module.pixelSize(), 26u);
  module.updatePixelSizeFromTextSize();
  // The second update finds 26 already set and signals again, unlike setPixelSize. Neither update
  // signals the text size.
  EXPECT_EQ(seen.names(), (QStringList{QStringLiteral("textSizeChanged"), QStringLiteral("pixelSizeChanged"),
                                       QStringLiteral("pixelSizeChanged")}));
}

// Gives each test a window with one frame ready in m_frame. Modules added to that frame are
// deleted with it, so a test that deletes a module itself has to detach it first.
class ModuleViewTest : public BackendFixture
{
protected:
  // A window of the root object that shows no view: no frame view reads the
  // modules' views before the test does.
  void SetUp() override
  {
    BackendFixture::SetUp();
    m_window = std::make_unique<WindowModel>(m_backend.get());
    m_frame = m_window->addTab()->frames()->at(0);
  }

  void TearDown() override
  {
    // Views go before their engine.
    if (m_frame)
      m_frame->deleteAllModules();
    RunDeferredDeletes();
    // The window was made with m_backend, so it goes before the base fixture is taken down. The
    // second round of deferred deletes is for what the window's end puts off.
    m_window.reset();
    RunDeferredDeletes();
    BackendFixture::TearDown();
  }

  std::unique_ptr<WindowModel> m_window;

  // A module of the view file in the frame, whose container is of `views`.
  TestModule* Place(TestViewEngine& views, const QString& url)
  {
    // Set before the module is read, as a module in a frame without a container gets no view. The
    // returned pointer stays the frame's to delete.
    m_frame->setContainer(views.newContainer());
    auto* module = new TestModule(QStringLiteral("Statistics 1"), m_backend.get(), url);
    m_frame->addModule(module, true);
    return module;
  }

  // A view file any module fills: the four properties the loader gives
  // every module view (the module views themselves want their own models).
  QString AnyModuleView()
  {
    const QString path = m_viewFolder.filePath(QStringLiteral("AnyModuleView.qml"));
    // Written once and then reused, so a test may call this for several modules. The properties
    // are marked required, so a loader that left one out would make the creation fail.
    if (!QFile::exists(path)) {
      QFile file(path);
      if (file.open(QIODevice::WriteOnly))
        file.write("import QtQuick\nItem {\n    required property var model\n    required property var moduleModel\n"
                   "    required property var backend\n    required property var corvixModel\n}\n");
    }
    return QUrl::fromLocalFile(path).toString();
  }

  // The folder and the view file in it are removed when the fixture object ends.
  QTemporaryDir m_viewFolder;

  // Belongs to m_window. A test that destroys the window early sets this to null, so that TearDown
  // leaves it alone.
  Frame* m_frame = nullptr;
};

TEST_F(ModuleViewTest, WithoutAnIncubationControllerTheViewIsReadyWhenFirstRead)
{
  TestViewEngine views;
  TestModule* module = Place(views, AnyModuleView());
  SignalRecorder seen(module);
  QQuickItem* view = module->view();
  ASSERT_NE(view, nullptr);
  // The order matters to listeners: when viewLoaded arrives, the view is set, loading is over and
  // qmlLoaderDone is true.
  EXPECT_EQ(seen.names(), (QStringList{QStringLiteral("viewLoadingChanged"), QStringLiteral("viewChanged"),
                                       QStringLiteral("viewLoadingChanged"), QStringLiteral("qmlLoaderDoneChanged"),
                                       QStringLiteral("viewLoaded")}));
  EXPECT_FALSE(module->viewLoading());
  EXPECT_TRUE(module->qmlLoaderDone());
  EXPECT_EQ(view->property("model").value<QObject*>(), module);
  EXPECT_EQ(view->property("moduleModel").value<QObject*>(), module);
  EXPECT_EQ(view->property("backend").value<QObject*>(), m_backend.get());
  EXPECT_EQ(view->property("corvixModel").value<QObject*>(), m_backend->corvixModel());
  EXPECT_EQ(QJSEngine::objectOwnership(view), QJSEngine::JavaScriptOwnership);
  // Its module holds it too, so that no garbage collection takes it.
  EXPECT_EQ(view->parent(), module);
  EXPECT_EQ(module->view(), view);

  QSignalSpy focus(module, &Module::focusOnMe);
  // With a view in place the request is passed on; while a view is still being made it is not.
  module->sendSignalToFocusOnMe();
  EXPECT_EQ(focus.count(), 1);

  // Destroyed through the view engine, later; nothing is signalled and the
  // next read makes a new view.
  QPointer<QQuickItem> gone = view;
  seen.clear();
  module->destroyView();
  EXPECT_TRUE(seen.names().isEmpty());
  RunDeferredDeletes();
  EXPECT_TRUE(gone.isNull());
  QQuickItem* again = module->view();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->property("model").value<QObject*>(), module);
  // Counted from the clear above, so this is the report of the second view alone.
  EXPECT_EQ(seen.count("viewLoaded"), 1);
}

TEST_F(ModuleViewTest, ReadingTheViewTwiceWhileItIncubatesStartsOneCreation)
{
  // With true the engine makes views in steps, and a creation moves on when step() is called.
  TestViewEngine views(true);
  TestModule* module = Place(views, AnyModuleView());
  SignalRecorder seen(module);
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_TRUE(module->viewLoading());
  // The second read found the creation already running and joined it instead of starting another.
  EXPECT_EQ(views.incubatingCount(), 1);
  EXPECT_EQ(seen.names(), QStringList{QStringLiteral("viewLoadingChanged")});
  QSignalSpy focus(module, &Module::focusOnMe);
  module->sendSignalToFocusOnMe();
  EXPECT_EQ(focus.count(), 0);

  // The limit keeps a creation that does not end from hanging the test; the assertion after the
  // loop fails instead.
  for (int i = 0; i < 100 && !module->qmlLoaderDone(); ++i)
    views.step();
  ASSERT_NE(module->view(), nullptr);
  EXPECT_FALSE(module->viewLoading());
  EXPECT_EQ(seen.count("viewLoaded"), 1);
  EXPECT_EQ(seen.count("viewChanged"), 1);
}

TEST_F(ModuleViewTest, DestroyingAViewThatIncubatesCancelsIt)
{
  TestViewEngine views(true);
  TestModule* module = Place(views, AnyModuleView());
  EXPECT_EQ(module->view(), nullptr);
  QSignalSpy loaded(module, &Module::viewLoaded);
  module->destroyView();
  EXPECT_FALSE(module->viewLoading());
  // The creation is gone as soon as destroyView returns. The steps that follow show that no late
  // report comes from it.
  EXPECT_EQ(views.incubatingCount(), 0);
  for (int i = 0; i < 10; ++i)
    views.step();
  EXPECT_EQ(loaded.count(), 0);

  // A new read starts anew; a module that goes while its view incubates
  // hears nothing more.
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_EQ(views.incubatingCount(), 1);
  // detachModule takes the module out without deleting it. Without this the frame would still list
  // a module that the next line deletes.
  m_frame->detachModule(module);
  delete module;
  for (int i = 0; i < 10; ++i)
    views.step();
  EXPECT_EQ(views.incubatingCount(), 0);
}

// A module kind with a part of its own, which notes at its end whether a
// view was still being made: the view's objects read such parts while they
// are torn down.
class ModuleWithAPart : public TestModule
{
public:
  // The counter is written from a destructor, so the caller's int and engine have to outlive the
  // module.
  ModuleWithAPart(Backend* backend, const QString& url, TestViewEngine& views, int& incubatingAtItsEnd)
      : TestModule(QStringLiteral("Statistics 1"), backend, url), m_part{&views, &incubatingAtItsEnd}
  {
  }

private:
  // Members are destroyed after the destructor body of their own class but before the base
  // classes. A creation ended in the destructor of a base would therefore still be counted here,
  // and the check needs it to have ended earlier.
  struct Part
  {
    TestViewEngine* views;
    int* incubatingAtItsEnd;
    ~Part() { *incubatingAtItsEnd = views->incubatingCount(); }
  } m_part;
};

TEST_F(ModuleViewTest, AFrameThatGoesWhileAViewIncubatesEndsItBeforeTheModulesPartsGo)
{
  TestViewEngine views(true);
  m_frame->setContainer(views.newContainer());
  // Starts at -1 so that a part that was never destroyed cannot pass for a count of 0.
  int incubatingAtItsEnd = -1;
  auto* module = new ModuleWithAPart(m_backend.get(), AnyModuleView(), views, incubatingAtItsEnd);
  m_frame->addModule(module, true);
  EXPECT_EQ(module->view(), nullptr);
  ASSERT_EQ(views.incubatingCount(), 1);

  // The window, its tabs and frames go with their modules as children.
  m_frame = nullptr;
  m_window.reset();
  EXPECT_EQ(incubatingAtItsEnd, 0);
  EXPECT_EQ(views.incubatingCount(), 0);
  for (int i = 0; i < 10; ++i)
    views.step();
}

// Tearing down a half-made tree of combo boxes crashes inside the view
// engine; a creation cut short is finished first, and what it made goes
// unseen.
TEST_F(ModuleViewTest, AViewCutShortMidCreationIsFinishedQuietlyAndThrownAway)
{
  for (const bool deleteTheModule : {false, true}) {
    SCOPED_TRACE(deleteTheModule ? "the module is deleted" : "the view is destroyed");
    TestViewEngine views(true);
    TestModule* module = Place(views, TestViewUrl("ComboBoxesModule.qml"));
    EXPECT_EQ(module->view(), nullptr);
    // Starts the creation without finishing it. The assertion makes sure it is still under way, or
    // the rest would prove nothing.
    views.step(0);
    ASSERT_TRUE(module->viewLoading());
    // The spies keep their own lists, so they can still be read after the module they watched is
    // deleted.
    QSignalSpy loaded(module, &Module::viewLoaded);
    QSignalSpy changed(module, &Module::viewChanged);
    if (deleteTheModule)
      m_frame->deleteModule(module);
    else
      module->destroyView();
    EXPECT_EQ(views.incubatingCount(), 0);
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    RunDeferredDeletes();
    if (!deleteTheModule) {
      EXPECT_FALSE(module->viewLoading());
      // The view that was thrown away leaves no trace: this read gives null because a new creation
      // has begun, and the steps bring it to its end.
      EXPECT_EQ(module->view(), nullptr);
      for (int i = 0; i < 100 && !module->qmlLoaderDone(); ++i)
        views.step();
      EXPECT_NE(module->view(), nullptr);
      // `views` ends with this pass of the loop, so the module and its view go before it does.
      m_frame->deleteAllModules();
      RunDeferredDeletes();
    }
  }
}

TEST_F(ModuleViewTest, AHandlerMayDestroyTheViewAsSoonAsItIsReported)
{
  TestViewEngine views;
  TestModule* module = Place(views, AnyModuleView());
  QPointer<QQuickItem> reported;
  // view() already returns the new item when viewChanged is sent. The test on `reported` keeps the
  // handler from running again while the first item exists.
  QObject::connect(module, &Module::viewChanged, module, [module, &reported] {
    if (!reported) {
      reported = module->view();
      module->destroyView();
    }
  });
  MessageCatcher messages;
  // This call is still at work when the handler destroys the view, so whatever follows the signal
  // has to cope with the view being gone. A complaint would show up in `messages`.
  module->view();
  RunDeferredDeletes();
  EXPECT_TRUE(reported.isNull());
  EXPECT_EQ(messages.text(), "");
}

TEST_F(ModuleViewTest, AViewFileThatDoesNotLoadIsReportedAndCountsAsLoaded)
{
  TestViewEngine views;
  TestModule* module = Place(views, TestViewUrl("SyntaxErrorModule.qml"));
  SignalRecorder seen(module);
  MessageCatcher messages;
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_EQ(messages.text(), "critical: Failed to load component: qrc:/containers-test/SyntaxErrorModule.qml\n"
                             "critical: qrc:/containers-test/SyntaxErrorModule.qml:7:1: Expected token `)'");
  EXPECT_FALSE(module->viewLoading());
  // Done means that the attempt is over and not that a view exists. Code waiting for viewLoaded is
  // let go here too, and has to check view() for null.
  EXPECT_TRUE(module->qmlLoaderDone());
  EXPECT_EQ(seen.count("viewLoaded"), 1);
  // Not tried again.
  const int written = static_cast<int>(messages.messages().size());
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_EQ(messages.messages().size(), written);
  EXPECT_EQ(seen.count("viewLoaded"), 1);
}

TEST_F(ModuleViewTest, AViewThatFailsToBeCreatedIsReportedAndCountsAsLoaded)
{
  // At once, the failure comes within the first read and the loop below does not run; stepped, it
  // comes during one of the steps. Both ways must end alike.
  for (const bool stepped : {false, true}) {
    SCOPED_TRACE(stepped ? "stepped" : "at once");
    TestViewEngine views(stepped);
    TestModule* module = Place(views, TestViewUrl("MissingPropertyModule.qml"));
    QSignalSpy loaded(module, &Module::viewLoaded);
    MessageCatcher messages;
    EXPECT_EQ(module->view(), nullptr);
    for (int i = 0; i < 100 && !module->qmlLoaderDone(); ++i)
      views.step();
    // The file itself loads, so the "Failed to load component" line of the syntax error case is
    // not written here.
    EXPECT_EQ(messages.text(),
              "critical: qrc:/containers-test/MissingPropertyModule.qml:9:5: Required property neverGiven was not "
              "initialized");
    EXPECT_FALSE(module->viewLoading());
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(module->view(), nullptr);
    // What was made of the view goes too.
    m_frame->deleteAllModules();
    RunDeferredDeletes();
  }
}

TEST_F(ModuleViewTest, ARootThatIsNoItemLeavesNoViewButStillLoads)
{
  TestViewEngine views;
  TestModule* module = Place(views, TestViewUrl("NotAnItemModule.qml"));
  SignalRecorder seen(module);
  EXPECT_EQ(module->view(), nullptr);
  // viewChanged is missing since the view stays null, but the loading flag still goes on and off
  // and viewLoaded still closes the sequence.
  EXPECT_EQ(seen.names(), (QStringList{QStringLiteral("viewLoadingChanged"), QStringLiteral("viewLoadingChanged"),
                                       QStringLiteral("qmlLoaderDoneChanged"), QStringLiteral("viewLoaded")}));
}

TEST_F(ModuleViewTest, NoViewIsMadeOutsideAFrameOrWithoutAContainer)
{
  TestViewEngine views;
  TestModule loose(QStringLiteral("loose"), m_backend.get(), AnyModuleView());
  SignalRecorder seen(&loose);
  EXPECT_EQ(loose.view(), nullptr);
  // Destroying a view that was never made does nothing and signals nothing.
  loose.destroyView();
  EXPECT_TRUE(seen.names().isEmpty());

  auto* module = new TestModule(QStringLiteral("m"), m_backend.get(), AnyModuleView());
  m_frame->addModule(module, true);
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_FALSE(module->viewLoading());
  // The frame view gives the frame its container; the next read creates.
  m_frame->setContainer(views.newContainer());
  // Detached and added again, not deleted, so the same module is now placed in a frame that has
  // its container.
  m_frame->modules()->detach(module);
  m_frame->addModule(module, true);
  EXPECT_NE(module->view(), nullptr);
}

TEST_F(ModuleViewTest, AModuleActivatesItsFrameInTheActiveWindow)
{
  // A tab of the root object's own window.
  Tab* tab = m_backend->windows()->at(0)->addTab();
  Frame* frame = tab->frames()->at(0);
  Frame* other = tab->frames()->at(1);
  // Gives the window an active frame beforehand, so that the test can also see the old mark being
  // taken away.
  other->setIsActive(true);
  auto* module = new TestModule(QStringLiteral("m"), m_backend.get());
  frame->addModule(module, true);
  module->setFrameToActive();
  EXPECT_TRUE(frame->isActive());
  EXPECT_FALSE(other->isActive());
  // Without a frame the root object is asked with none, which changes nothing.
  TestModule loose(QStringLiteral("loose"), m_backend.get());
  loose.setFrameToActive();
  EXPECT_TRUE(frame->isActive());
}

TEST_F(ModuleViewTest, TheDocumentOfAModuleIsTheOneToBeAddedUnlessItsKindHoldsOne)
{
  DocumentModel* document = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/a.seq"));
  TestModule module(QStringLiteral("m"));
  QSignalSpy changed(&module, &Module::documentModelToBeAddedChanged);
  module.setDocumentModelToBeAdded(document);
  // The same document again is no change, hence the single signal.
  module.setDocumentModelToBeAdded(document);
  EXPECT_EQ(changed.count(), 1);
  // Nothing else supplies a document here, so both the property and the method answer with the one
  // to be added.
  EXPECT_EQ(module.property("documentModel").value<QObject*>(), document);
  EXPECT_EQ(module.documentModel(), document);

  ImageryViewModuleModel view(document, documentFileIdentity(document), m_backend.get());
  EXPECT_EQ(view.documentModelToBeAdded(), nullptr);
  // Asked through the base class, as code that knows just a Module would. It has to find the
  // document that this kind holds itself, although documentModelToBeAdded is null.
  EXPECT_EQ(static_cast<Module&>(view).documentModel(), document);
  EXPECT_EQ(view.name(), QStringLiteral("a.seq"));
  EXPECT_EQ(view.sourceCameraIdentity(), QStringLiteral("a.seq"));
  EXPECT_TRUE(view.canRespondToHotkeys());
  QSignalSpy gone(&view, &ImageryViewModuleModel::documentModelChanged);
  // The view does not keep the document alive. It drops its pointer and signals once, so a later
  // read gives null and not a deleted object.
  m_backend->corvixModel()->deleteDocument(document);
  RunDeferredDeletes();
  EXPECT_EQ(gone.count(), 1);
  EXPECT_EQ(view.documentModel(), nullptr);
}

} // namespace
