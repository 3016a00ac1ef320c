// The modules of a camera source: the record information module keeps its
// document on request only and writes no preference; the controller and
// the monitor raise their stream's demand while they hold a document, leave
// their frame when it closes, and the controller sends the controller view
// of its stream back to the image view's popup. A live camera is stood in
// for by a document whose worker reports a live source.

#include "app/modules/CameraModuleModels.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/settings/AppSettingsModel.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/alignment/AlignmentImageView.h"
#include "qorir/worker/DocumentModelWorker.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using qor::ir::DocumentModel;

// Which demand a stream raises.
struct SDemand
{
  bool visible;
  bool infrared;
};

// Only the two flags are read, so a document with several demands on one stream compares equal to
// one with a single demand. Tests that care about the number of demands have to take them away one
// by one and look again.
SDemand DemandOf(const DocumentModel* document)
{
  return {document->wantVisible(), document->wantIR()};
}

// Needed by EXPECT_EQ, which finds it through SDemand's own namespace.
bool operator==(const SDemand& a, const SDemand& b)
{
  return a.visible == b.visible && a.infrared == b.infrared;
}

// GoogleTest picks this up by its name and signature, so a failed comparison prints both flags by
// name instead of the raw bytes of the struct.
void PrintTo(const SDemand& d, std::ostream* os)
{
  *os << "visible " << d.visible << ", infrared " << d.infrared;
}

// The two kinds that hold a stream, made as the root object makes them.
struct SStreamKind
{
  const char* label;
  // Takes the document, the backend and the stream number and returns a module made with new. The
  // caller has to delete it or hand it to a frame.
  std::function<CameraStreamModuleModel*(DocumentModel*, Backend*, int)> make;
};

const SStreamKind kStreamKinds[] = {
    {"controller",
     [](DocumentModel* d, Backend* b, int s) { return new CameraControllerModuleModel(QStringLiteral("c"), d, b, s); }},
    {"monitor",
     [](DocumentModel* d, Backend* b, int s) { return new MonitorModuleModel(QStringLiteral("m"), d, b, s); }},
};

class CameraModuleModelsTest : public BackendFixture
{
protected:
  // The base set-up has to run first, since the next line already uses m_backend. FrameAt reads
  // the first tab of the first window and therefore relies on the tab added here.
  void SetUp() override
  {
    BackendFixture::SetUp();
    m_backend->windows()->at(0)->addTab();
  }

  // The tests put the image view in frame 0 and the controller or monitor in frame 1, so deleting
  // the one leaves the other standing.
  Frame* FrameAt(int index) { return m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(index); }

  DocumentModel* Document(const char* name)
  {
    return m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/") + QLatin1String(name));
  }

  // A document standing in for a camera.
  DocumentModel* LiveDocument()
  {
    DocumentModel* document = Document("camera");
    // Set before a module gets the document, so that the module meets a live source from its
    // constructor on.
    document->worker()->SetLiveSource(true);
    return document;
  }

  void Close(DocumentModel* document) { m_backend->corvixModel()->deleteDocument(document); }
};

TEST_F(CameraModuleModelsTest, AStreamRaisesItsOwnDemandOnceAndWithdrawsIt)
{
  struct SCase
  {
    int stream;
    SDemand raised;
  };
  // Stream 1 stands for the visible picture; 0, 2 and -1 are all expected to raise the infrared
  // demand, so the out-of-range numbers fall to infrared and are not refused.
  const SCase cases[] = {{0, {false, true}}, {1, {true, false}}, {2, {false, true}}, {-1, {false, true}}};
  for (const SStreamKind& kind : kStreamKinds) {
    for (const SCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << kind.label << " stream " << c.stream);
      DocumentModel* document = LiveDocument();
      CameraStreamModuleModel* module = kind.make(document, m_backend.get(), c.stream);
      // The stream number is kept as given, even -1 or 2; only the demand derived from it is
      // folded to infrared.
      EXPECT_EQ(module->stream(), c.stream);
      EXPECT_EQ(module->documentModel(), document);
      EXPECT_EQ(DemandOf(document), c.raised);
      // Someone else's demand on the same stream outlives the module's.
      if (c.stream == 1)
        document->pushWantVisible();
      else
        document->pushWantIR();
      // Deleting the module has to take back exactly one demand. For stream 1 the visible demands
      // go 0, 1 with the module, 2 with the push above, 1 after this delete and 0 after the pop
      // below.
      delete module;
      // Fails if the module withdraws more than it raised, because the demand pushed by the test
      // must still stand.
      EXPECT_EQ(DemandOf(document), c.raised);
      if (c.stream == 1)
        document->popWantVisible();
      else
        document->popWantIR();
      // Fails if the module raised its demand twice or left it behind, since the single pop above
      // would then not bring the flag down.
      EXPECT_EQ(DemandOf(document), (SDemand{false, false}));
      Close(document);
    }
  }
}

TEST_F(CameraModuleModelsTest, AClosingDocumentTakesTheModuleOutOfItsFrame)
{
  for (const SStreamKind& kind : kStreamKinds) {
    for (const bool framed : {true, false}) {
      SCOPED_TRACE(::testing::Message() << kind.label << (framed ? " in a frame" : " alone"));
      DocumentModel* document = LiveDocument();
      // A QPointer turns null when the module is destroyed, which is how the test tells the framed
      // case from the other further down.
      QPointer<CameraStreamModuleModel> module = kind.make(document, m_backend.get(), 1);
      Frame* frame = FrameAt(1);
      if (framed)
        frame->addModule(module, false);
      // Created after the constructor and after addModule, so the count covers the closing alone.
      QSignalSpy changed(module.data(), &DocumentModuleModel::documentModelChanged);
      Close(document);
      EXPECT_EQ(changed.count(), 1);
      // The module is still used here after it has left its frame, so its destruction must be
      // deferred and not happen inside Close.
      EXPECT_EQ(module->documentModel(), nullptr);
      EXPECT_EQ(frame->modules()->size(), 0);
      // Runs the pending deleteLater calls; before this the framed module would still exist and
      // the check below would fail.
      RunDeferredDeletes();
      // A module that sat in a frame is destroyed with its removal. One without a frame merely
      // loses its document and stays with whoever made it.
      EXPECT_EQ(module.isNull(), framed);
      // Frees the module that had no frame; in the framed case the pointer is null by now and the
      // delete does nothing.
      delete module.data();
    }
  }
}

TEST_F(CameraModuleModelsTest, AMonitorMovesItsDemandWithItsDocument)
{
  DocumentModel* first = LiveDocument();
  // Not marked as a live source, which shows that the monitor raises its demand on an ordinary
  // document too.
  DocumentModel* second = Document("b.seq");
  // Starts without a document, so the demand checked below comes from setDocumentModel and not
  // from the constructor.
  MonitorModuleModel monitor(QStringLiteral("m"), nullptr, m_backend.get(), 1);
  EXPECT_TRUE(monitor.acceptsNothing());
  EXPECT_FALSE(monitor.canRespondToHotkeys());
  QSignalSpy changed(&monitor, &DocumentModuleModel::documentModelChanged);

  monitor.setDocumentModel(first);
  EXPECT_EQ(DemandOf(first), (SDemand{true, false}));
  // Setting the same document again must be a no-op: the count stays at 1. A second demand raised
  // here would show up below, where the first document has to drop to none.
  monitor.setDocumentModel(first);
  EXPECT_EQ(changed.count(), 1);
  monitor.setDocumentModel(second);
  EXPECT_EQ(changed.count(), 2);
  // Both sides of the move are checked: the old document loses the demand and the new one gains
  // it, still on stream 1.
  EXPECT_EQ(DemandOf(first), (SDemand{false, false}));
  EXPECT_EQ(DemandOf(second), (SDemand{true, false}));
  // The first document's closing no longer reaches the monitor.
  Close(first);
  EXPECT_EQ(monitor.documentModel(), second);
  monitor.setDocumentModel(nullptr);
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(DemandOf(second), (SDemand{false, false}));
  // The monitor let go of this document beforehand, so its closing must not send a fourth... the
  // count stays at 3.
  Close(second);
  EXPECT_EQ(changed.count(), 3);
}

TEST_F(CameraModuleModelsTest, TheControllerSendsOnlyItsStreamsViewBackToThePopup)
{
  DocumentModel* document = LiveDocument();
  auto* view = static_cast<ImageryViewModuleModel*>(
      m_backend->newModule(ModuleKind::IMAGERY_VIEW, document, QStringLiteral("camera")));
  FrameAt(0)->addModule(view, false);
  using L = ImageryViewModuleModel;
  struct SCase
  {
    int stream;
    L::ECONTROLLER_LOCATION visible;
    L::ECONTROLLER_LOCATION infrared;
  };
  // Both locations start from IN_WINDOW. The controller of stream 0 sends the infrared view to the
  // popup and leaves the visible one in its window; stream 1 does the reverse.
  const SCase cases[] = {{0, L::IN_WINDOW, L::IN_POPUP}, {1, L::IN_POPUP, L::IN_WINDOW}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.stream);
    auto* controller = new CameraControllerModuleModel(QStringLiteral("c"), document, m_backend.get(), c.stream);
    EXPECT_EQ(controller->cameraIdentityToReunite(), QStringLiteral("Unknown"));
    // The controller is given no image view; it has to find the one in frame 0 that shows the same
    // document.
    EXPECT_EQ(controller->imageryViewModuleModel(), view);
    FrameAt(1)->addModule(controller, false);
    // Set after the controller is in its frame, so that the IN_POPUP found below can come only
    // from its removal.
    view->setVisibleCameraControllerLocation(L::IN_WINDOW);
    view->setIrCameraControllerLocation(L::IN_WINDOW);
    FrameAt(1)->deleteModule(controller);
    EXPECT_EQ(view->visibleCameraControllerLocation(), c.visible);
    EXPECT_EQ(view->irCameraControllerLocation(), c.infrared);
    // Lets the removed controller be destroyed before the next round, so that it can't act on the
    // locations set for its successor.
    RunDeferredDeletes();
  }

  // Closing the document sends the view back as well.
  auto* controller = new CameraControllerModuleModel(QStringLiteral("c"), document, m_backend.get(), 1);
  FrameAt(1)->addModule(controller, false);
  view->setVisibleCameraControllerLocation(L::IN_MODULE);
  QSignalSpy location(view, &ImageryViewModuleModel::visibleCameraControllerLocationChanged);
  // Called directly, so the document itself stays open and the image view can still be examined
  // afterwards.
  controller->documentClosed();
  EXPECT_EQ(view->visibleCameraControllerLocation(), L::IN_POPUP);
  // IN_MODULE to IN_POPUP is announced once, though the controller is also taken out of its frame
  // on the way.
  EXPECT_EQ(location.count(), 1);
  RunDeferredDeletes();

  // A controller without a document touches no image view.
  CameraControllerModuleModel orphan(QStringLiteral("o"), nullptr, m_backend.get(), 1);
  EXPECT_EQ(orphan.cameraIdentityToReunite(), QString());
  EXPECT_EQ(orphan.imageryViewModuleModel(), nullptr);
  view->setVisibleCameraControllerLocation(L::IN_MODULE);
  // With no document there is no image view to look up, so this call must neither crash nor move
  // the view that belongs to another document.
  orphan.destroyView();
  EXPECT_EQ(view->visibleCameraControllerLocation(), L::IN_MODULE);
}

TEST_F(CameraModuleModelsTest, TheControllersViewTakesItsStreamsControllerWhileItStands)
{
  DocumentModel* document = LiveDocument();
  auto* view = static_cast<ImageryViewModuleModel*>(
      m_backend->newModule(ModuleKind::IMAGERY_VIEW, document, QStringLiteral("camera")));
  FrameAt(0)->addModule(view, false);
  TestViewEngine views;
  Frame* frame = FrameAt(1);
  // The earlier tests work without a container; here the controller needs a real view, and the
  // frame needs a container to put it in.
  frame->setContainer(views.newContainer());
  using L = ImageryViewModuleModel;
  for (const int stream : {0, 1}) {
    SCOPED_TRACE(stream);
    auto* controller = new CameraControllerModuleModel(QStringLiteral("c"), document, m_backend.get(), stream);
    frame->addModule(controller, true);
    ASSERT_NE(controller->view(), nullptr);
    // While the controller's view stands, its own stream reads IN_MODULE and the other one stays
    // at IN_POPUP. After the deletion both read IN_POPUP, so the second round starts from the same
    // state as the first.
    EXPECT_EQ(view->irCameraControllerLocation(), stream == 1 ? L::IN_POPUP : L::IN_MODULE);
    EXPECT_EQ(view->visibleCameraControllerLocation(), stream == 1 ? L::IN_MODULE : L::IN_POPUP);
    frame->deleteModule(controller);
    EXPECT_EQ(view->irCameraControllerLocation(), L::IN_POPUP);
    EXPECT_EQ(view->visibleCameraControllerLocation(), L::IN_POPUP);
    RunDeferredDeletes();
  }
  // One left standing goes with the windows at the end, its image view too.
  auto* kept = new CameraControllerModuleModel(QStringLiteral("kept"), document, m_backend.get(), 1);
  frame->addModule(kept, true);
  ASSERT_NE(kept->view(), nullptr);
  // Tears everything down while a controller still shows its view. The view engine is a local and
  // outlives this call; FrameAt and the other helpers can't be used after it, as they go through
  // m_backend.
  m_backend.reset();
  RunDeferredDeletes();
}

// A controller view made from a stand-in component through a stream's
// incubator fills that stream's slot, and the controller module of the
// stream shows it.
TEST_F(CameraModuleModelsTest, AControllerViewFillsItsStreamsSlotAndItsModuleShowsIt)
{
  DocumentModel* document = LiveDocument();
  auto* view = static_cast<ImageryViewModuleModel*>(
      m_backend->newModule(ModuleKind::IMAGERY_VIEW, document, QStringLiteral("camera")));
  FrameAt(0)->addModule(view, false);
  TestViewEngine views;
  QQmlComponent stub(&views.engine(), QUrl(TestViewUrl("StubControllerView.qml")));
  ASSERT_TRUE(stub.isReady()) << stub.errorString().toStdString();

  for (const bool visible : {false, true}) {
    SCOPED_TRACE(visible ? "visible" : "infrared");
    // Attached before the loading flag is raised, because the first expected name is the change of
    // that flag.
    SignalRecorder recorder(view);
    visible ? view->setVisibleControllerViewLoading(true) : view->setIrControllerViewLoading(true);
    ControllerViewIncubator& incubator = view->controllerViewIncubator(visible);
    stub.create(incubator);
    // The incubator may finish later than the create call, so events are processed until it is
    // ready or the wait times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return incubator.isReady(); }));
    QQuickItem* item = visible ? view->visibleControllerView() : view->irControllerView();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item, incubator.object());
    EXPECT_FALSE(visible ? view->visibleControllerViewLoading() : view->irControllerViewLoading());
    // Handing the item to the JavaScript engine means C++ code must not delete it and that
    // emptying the slot doesn't destroy it.
    EXPECT_EQ(QQmlEngine::objectOwnership(item), QQmlEngine::JavaScriptOwnership);
    const QString prefix = visible ? QStringLiteral("visible") : QStringLiteral("ir");
    // The order matters: loading goes on, the view is set, loading goes off, and the loaded signal
    // comes last. A listener to the last one thus finds the slot filled and the flag down.
    EXPECT_EQ(recorder.names(),
              (QStringList{prefix + "ControllerViewLoadingChanged", prefix + "ControllerViewChanged",
                           prefix + "ControllerViewLoadingChanged", prefix + "ControllerViewLoaded"}));
  }

  // Each stream's module takes its own stream's view.
  Frame* frame = FrameAt(1);
  frame->setContainer(views.newContainer());
  // Relies on the loop above having filled both slots; each module must then contain the view of
  // its own stream and not the other one.
  for (const int stream : {0, 1}) {
    auto* controller = new CameraControllerModuleModel(QStringLiteral("c"), document, m_backend.get(), stream);
    frame->addModule(controller, true);
    QQuickItem* moduleView = controller->view();
    ASSERT_NE(moduleView, nullptr);
    QQuickItem* shown = stream == 1 ? view->visibleControllerView() : view->irControllerView();
    EXPECT_TRUE(m_backend->isItemOrDescendant(shown, moduleView)) << stream;
    QQuickItem* other = stream == 1 ? view->irControllerView() : view->visibleControllerView();
    EXPECT_FALSE(m_backend->isItemOrDescendant(other, moduleView)) << stream;
    frame->deleteModule(controller);
    RunDeferredDeletes();
  }
  // The slots do not own their items: the view engine does.
  view->setVisibleControllerView(nullptr);
  // Both slots are emptied before the local view engine goes out of scope, since the image view
  // belongs to the backend and lives on after it.
  view->setIrControllerView(nullptr);
  EXPECT_EQ(view->visibleControllerView(), nullptr);
}

TEST_F(CameraModuleModelsTest, AControllerViewThatFailsLeavesItsSlotAsItWas)
{
  DocumentModel* document = LiveDocument();
  TestViewEngine views;
  ImageryViewModuleModel view(document, QStringLiteral("camera"), m_backend.get());
  QQmlComponent broken(&views.engine(), QUrl(TestViewUrl("MissingPropertyModule.qml")));
  // Ready means that the component compiled; the failure under test comes later, when an object is
  // created from it.
  ASSERT_TRUE(broken.isReady()) << broken.errorString().toStdString();
  // Raised before the recorder is attached, so that a correct run records no signal whatsoever.
  view.setIrControllerViewLoading(true);
  SignalRecorder recorder(&view);
  // Has to be in place before the creation starts, or the error report would go by unseen.
  MessageCatcher messages;
  ControllerViewIncubator& incubator = view.controllerViewIncubator(false);
  broken.create(incubator);
  ASSERT_TRUE(QTest::qWaitFor([&] { return incubator.isError(); }));
  EXPECT_EQ(view.irControllerView(), nullptr);
  // A failure doesn't lower the flag: the slot stays empty and loading stays on, exactly as before
  // the attempt.
  EXPECT_TRUE(view.irControllerViewLoading());
  EXPECT_TRUE(recorder.names().isEmpty()) << recorder.names().join(QLatin1Char(' ')).toStdString();
  ASSERT_FALSE(messages.messages().isEmpty());
  EXPECT_TRUE(messages.messages().first().startsWith(QStringLiteral("critical: "))) << messages.text();
  // What was made of the failed view is freed (the leak checker sees it).
  RunDeferredDeletes();
}

TEST_F(CameraModuleModelsTest, AMonitorsViewShowsThePicturesOfItsStream)
{
  DocumentModel* document = LiveDocument();
  TestViewEngine views;
  Frame* frame = FrameAt(1);
  frame->setContainer(views.newContainer());
  auto* infrared = new MonitorModuleModel(QStringLiteral("ir"), document, m_backend.get(), 0);
  auto* visible = new MonitorModuleModel(QStringLiteral("vis"), document, m_backend.get(), 1);
  frame->addModule(infrared, false);
  frame->addModule(visible, false);
  // Returns QSize(-1, -1) when the view or its image item can't be found. A null QImage has size 0
  // by 0, so a missing item and an item without a picture read differently in a failure.
  const auto shown = [](MonitorModuleModel* monitor) {
    QQuickItem* view = monitor->view();
    auto* image = view ? view->findChild<qor::ir::AlignmentImageView*>() : nullptr;
    return image ? image->image().size() : QSize(-1, -1);
  };
  // The pictures are handed straight to the document, without a camera. Their pixels are left
  // uninitialized, as only the sizes are compared; the sizes differ so that a mix-up of streams
  // shows.
  document->irImageWorker(QImage(64, 48, QImage::Format_RGB32));
  document->visibleImageWorker(QImage(32, 24, QImage::Format_RGB32));
  EXPECT_EQ(shown(infrared), QSize(64, 48));
  EXPECT_EQ(shown(visible), QSize(32, 24));
  // A second infrared picture must replace the first one, 64 by 48 becoming 16 by 12, while the
  // visible monitor keeps its 32 by 24.
  document->irImageWorker(QImage(16, 12, QImage::Format_RGB32));
  EXPECT_EQ(shown(infrared), QSize(16, 12));
  EXPECT_EQ(shown(visible), QSize(32, 24));
  // Removes the monitors and their views while the engine that made them is still alive.
  frame->deleteAllModules();
  RunDeferredDeletes();
}

TEST_F(CameraModuleModelsTest, RecordInfoKeepsItsDocumentUntilToldAndTheUsersPreferences)
{
  AppSettingsModel* settings = m_backend->appSettingsModel();
  settings->setRecInfoShowWhenRecBegins(true);
  settings->setRecInfoHideWhenRecEnds(false);
  // The spies start after the preferences are set, so a count above zero means that making the
  // module wrote to them.
  QSignalSpy shown(settings, &AppSettingsModel::recInfoShowWhenRecBeginsChanged);
  QSignalSpy hidden(settings, &AppSettingsModel::recInfoHideWhenRecEndsChanged);

  DocumentModel* document = LiveDocument();
  RecordInfoModuleModel record(document, QStringLiteral("Cam - Record Info 1"), m_backend.get());
  EXPECT_TRUE(settings->recInfoShowWhenRecBegins());
  EXPECT_FALSE(settings->recInfoHideWhenRecEnds());
  EXPECT_EQ(shown.count() + hidden.count(), 0);

  EXPECT_EQ(record.sourceCameraIdentity(), QStringLiteral("Cam - Record Info 1"));
  EXPECT_FALSE(record.roiAnalysisCanBeAdded());
  EXPECT_TRUE(record.analysisOnlyAcceptsDocsAndNoRois());
  EXPECT_FALSE(record.canRespondToHotkeys());
  EXPECT_TRUE(record.useSmallTabButtons());
  EXPECT_EQ(record.cameraIdentityToReunite(), QString());
  // Unlike the controller and the monitor, this module raises no demand on the document it holds.
  EXPECT_EQ(DemandOf(document), (SDemand{false, false}));

  SignalRecorder recorder(&record);
  // The value is already true, so this write is silent; the next one changes it and gives the
  // single useSmallTabButtonsChanged. Setting the document it already has is silent too.
  record.setUseSmallTabButtons(true);
  record.setUseSmallTabButtons(false);
  record.setDocumentModel(document);
  // Closing leaves the pointer: only a write or nullifyDocModel clears it.
  Close(document);
  // Compares the pointer without following it; after the closing the document must not be used
  // through it.
  EXPECT_EQ(record.documentModel(), document);
  record.nullifyDocModel();
  // The second call finds the pointer already null and emits nothing, hence one
  // documentModelChanged in the list below.
  record.nullifyDocModel();
  record.setCameraIdentityToReunite(QStringLiteral("cam|1"));
  EXPECT_EQ(recorder.names(), (QStringList{"useSmallTabButtonsChanged", "documentModelChanged"}));
  EXPECT_EQ(record.documentModel(), nullptr);
  EXPECT_EQ(record.cameraIdentityToReunite(), QStringLiteral("cam|1"));
  RunDeferredDeletes();
}

} // namespace
