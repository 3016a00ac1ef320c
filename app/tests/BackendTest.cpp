/*
 * Exercises the root Backend object with real windows, settings and files: the choice of the start
 * workspace, traversals, posted requests, the global ROI list, property signals and teardown. The
 * tests share the process's settings store and the default workspace file, so the base SetUp
 * clears both, and the derived fixture calls it before it builds its Backend. Many checks depend
 * on the order of the steps before them, since row numbers and signal counts carry over within a
 * test. Objects released with a deferred delete go only when those events are sent, in TearDown or
 * in the test itself.
 */
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/shell/CorvixApplication.h"
#include "app/tests/LibraryRoiSupport.h"
#include "app/tools/GlobalRoiModel.h"
#include "qorir/worker/InvokeEvent.h"
#include "qorui/paths/LocalPath.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using qor::ir::CorvixModel;
using qor::ir::DocumentModel;

namespace {

// Every test starts as a first start: no settings, no default workspace.
class BackendTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    QSettings().clear();
    QFile::remove(DefaultWorkspacePath());
  }
  // A test body runs no event loop of its own, so pending deferred deletes are delivered here;
  // otherwise objects released by one test could live on into the next.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // Builds the path without asking a Backend, so that it can be used before one exists. The first
  // test checks that it agrees with defaultWorkspaceUrl().
  static QString DefaultWorkspacePath()
  {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/default.obxwsp");
  }

  // Takes the root object from the frame, so the frame must already belong to a Backend. The
  // traversal test recognises the modules by the name given here.
  static Module* AddModule(Frame* frame, const QString& name)
  {
    auto* module = new StatsModuleModel(frame->backend(), name, nullptr, nullptr, false);
    frame->addModule(module, false);
    return module;
  }
};

TEST_F(BackendTest, AFirstStartShowsOneWindowWithoutTabsAndSavesTheDefaultWorkspace)
{
  auto backend = std::make_unique<Backend>();
  // Stops the test on failure, because the next line reads window 0.
  ASSERT_EQ(backend->windows()->size(), 1);
  WindowModel* window = backend->windows()->at(0);
  EXPECT_EQ(window->tabs()->size(), 0);
  ASSERT_NE(window->windowView(), nullptr);
  EXPECT_EQ(window->windowView()->title(), QStringLiteral("Zylo Orbanel Player"));
  EXPECT_EQ(window->windowView()->width(), 1200);
  EXPECT_TRUE(QFile::exists(DefaultWorkspacePath()));
  EXPECT_EQ(backend->workspace()->url(), backend->defaultWorkspaceUrl());
  EXPECT_EQ(qor::ui::LocalFileOfUrl(backend->defaultWorkspaceUrl()), DefaultWorkspacePath());
  EXPECT_EQ(backend->appSettingsModel()->workspaceFilename(), backend->defaultWorkspaceUrl());
  EXPECT_FALSE(backend->workspaceDirty());
  EXPECT_EQ(backend->selectedGlobalRoiModelIndex(), -1);
  EXPECT_TRUE(backend->fileDropAreaVisible());
  EXPECT_EQ(backend->lastDirectoryOpened(),
            QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString());
  EXPECT_EQ(backend->hotkeyMediatorModel()->parent(), backend.get());
  EXPECT_EQ(backend->hotkeyMediatorModel()->backend(), backend.get());

  // The next start opens it.
  backend.reset();
  // The first root object is gone by now, so this one knows of the workspace only what the
  // settings and the file have kept.
  Backend second;
  ASSERT_EQ(second.windows()->size(), 1);
  EXPECT_EQ(second.workspace()->url(), second.defaultWorkspaceUrl());
  EXPECT_FALSE(second.workspaceUntitled());
}

// One start: what the settings and the disk hold beforehand, and what the Backend must make of
// them.
struct SStartCase
{
  const char* name;
  // As the cases show, 0 asks for the previous workspace, 1 for the default one and 2 for a new
  // one.
  int which;                 // "loadWhichWorkspaceWhenOpeningApp"
  const char* lastWorkspace; // "workspaceFilename": "" none, "missing", "named"
  bool defaultExists;
  const char* opened; // "default", "named" or "" (a new untitled workspace)
  // Whether the start itself writes a new workspace to the default file. Such a workspace has a
  // file and so does not count as untitled.
  bool defaultSaved;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const SStartCase& c, std::ostream* out)
{
  *out << c.name;
}

class BackendStartTest : public BackendTest, public ::testing::WithParamInterface<SStartCase>
{
};

// Runs in three stages: one Backend prepares the files, the settings are rewritten for the case,
// and a second Backend makes the start under test.
TEST_P(BackendStartTest, TheSettingsChooseTheStartWorkspace)
{
  const SStartCase& c = GetParam();
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  const QString namedUrl = QUrl::fromLocalFile(folder + QStringLiteral("/named.obxwsp")).toString();
  {
    // A workspace of two windows, saved under a name and as the default.
    Backend maker;
    // The second window marks the saved workspace. A new workspace has one window, so the window
    // count below tells an opened file from a fresh start.
    maker.newWindow(true, false);
    maker.workspace()->save(namedUrl);
    // The maker's own first start has already written a default file with one window, so that file
    // must be either overwritten with two windows or removed.
    if (c.defaultExists)
      maker.workspace()->save(maker.defaultWorkspaceUrl());
    else
      QFile::remove(DefaultWorkspacePath());
  }
  QSettings settings;
  // The maker has left settings behind, its workspace's file name among them. Clearing them lets
  // the case alone decide the start.
  settings.clear();
  settings.setValue(QStringLiteral("loadWhichWorkspaceWhenOpeningApp"), c.which);
  if (std::string(c.lastWorkspace) == "missing")
    settings.setValue(QStringLiteral("workspaceFilename"),
                      QUrl::fromLocalFile(folder + QStringLiteral("/gone.obxwsp")).toString());
  else if (std::string(c.lastWorkspace) == "named")
    settings.setValue(QStringLiteral("workspaceFilename"), namedUrl);
  settings.sync();

  Backend backend;
  const std::string opened = c.opened;
  if (opened.empty()) {
    EXPECT_EQ(backend.windows()->size(), 1);
    // In "previousNoneNoDefault" the new workspace is saved as the default and has a file; in
    // "previousMissing" it is not saved and stays untitled.
    EXPECT_EQ(backend.workspaceUntitled(), !c.defaultSaved);
  } else {
    EXPECT_EQ(backend.windows()->size(), 2);
    EXPECT_EQ(backend.workspace()->url(), opened == "named" ? namedUrl : backend.defaultWorkspaceUrl());
    EXPECT_FALSE(backend.workspaceUntitled());
  }
  // A start must neither remove an existing default file nor add one unasked: after
  // "previousMissing" there is still none, after "alwaysNew" the old one is still there.
  EXPECT_EQ(QFile::exists(DefaultWorkspacePath()), c.defaultExists || c.defaultSaved);
}

// The last argument turns the case name into the end of the test's name, so case names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Choices, BackendStartTest,
                         ::testing::Values(SStartCase{"previousNoneNoDefault", 0, "", false, "", true},
                                           SStartCase{"previousNoneDefault", 0, "", true, "default", false},
                                           SStartCase{"previousMissing", 0, "missing", false, "", false},
                                           SStartCase{"previousNamed", 0, "named", false, "named", false},
                                           SStartCase{"defaultMissing", 1, "named", false, "", true},
                                           SStartCase{"defaultPresent", 1, "", true, "default", false},
                                           SStartCase{"alwaysNew", 2, "named", true, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, TraversalsGoDepthFirstAndSeeWhatTheyAdd)
{
  Backend backend;
  WindowModel* first = backend.windows()->at(0);
  Tab* tab0 = first->addTab();
  Tab* tab1 = first->addTab();
  AddModule(tab0->frames()->at(0), QStringLiteral("a"));
  AddModule(tab0->frames()->at(0), QStringLiteral("b"));
  AddModule(tab0->frames()->at(1), QStringLiteral("c"));
  AddModule(tab1->frames()->at(3), QStringLiteral("d"));
  backend.newWindow(true, false);

  // Each tuple holds the indices of window, tab, frame and module, then the module's name. The
  // indices restart inside each parent, which is why "c" has module index 0 in frame 1.
  std::vector<std::tuple<int, int, int, int, QString>> modules;
  backend.forAllModules(
      [&](int w, int t, int f, int m, Module* module) { modules.emplace_back(w, t, f, m, module->name()); });
  const std::vector<std::tuple<int, int, int, int, QString>> expected = {{0, 0, 0, 0, QStringLiteral("a")},
                                                                         {0, 0, 0, 1, QStringLiteral("b")},
                                                                         {0, 0, 1, 0, QStringLiteral("c")},
                                                                         {0, 1, 3, 0, QStringLiteral("d")}};
  EXPECT_EQ(modules, expected);

  int frames = 0;
  backend.forAllFrames([&](int, int, int, Frame*) { ++frames; });
  // Frames without modules count too: only three of these twelve hold one.
  EXPECT_EQ(frames, 12);

  // A window added by the visit is visited too; one removed skips the next.
  int visits = 0;
  // Two windows exist at first. The visit to index 1 adds a third, which is visited as index 2 and
  // adds nothing, so the walk ends after three visits.
  backend.forAllWindows([&](int index, WindowModel*) {
    ++visits;
    if (index == 1)
      backend.newWindow(false, false);
  });
  EXPECT_EQ(visits, 3);
  std::vector<int> seen;
  // Of three windows the one at index 0 is detached during its visit. The other two move up to 0
  // and 1, and the walk goes on at 1, so the former second window is passed over.
  backend.forAllWindows([&](int index, WindowModel* window) {
    seen.push_back(index);
    if (index == 0)
      backend.windows()->detach(window);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  // A detached window is no longer the list's to delete, so the test deletes it, after ending its
  // view.
  first->deleteViewNow();
  delete first;
}

// The library's request events are the root object's: a model of the
// library can post to it as the application does.
TEST_F(BackendTest, InvokeEventsOfTypes1000To2000RunOnTheInterfaceThread)
{
  Backend backend;
  // The posted functions hold a reference to this vector, so it must still exist when the events
  // are delivered below.
  std::vector<int> ran;
  for (int type : {999, 1000, 1500, 2000, 2001})
    qor::ir::PostInvokeEvent(
        &backend, [&ran, type] { ran.push_back(type); }, type);
  QCoreApplication::postEvent(&backend, qor::ir::MakeInvokeEvent(1001, [&ran] { ran.push_back(1001); }));
  // An event of the range that carries no request is left alone.
  QCoreApplication::postEvent(&backend, new QEvent(static_cast<QEvent::Type>(1234)));
  // Delivers the waiting events of this one object on the calling thread, in the order they were
  // posted.
  QCoreApplication::sendPostedEvents(&backend);
  // Both ends of the range run, while 999 and 2001 just outside it do not. 1001 comes last because
  // it was posted last, not because of its number.
  EXPECT_EQ(ran, (std::vector<int>{1000, 1500, 2000, 1001}));
}

// Documents "a.seq" and "b.seq"; the global list is ordered by document,
// then "Image" first, then by ROI name.
class GlobalRoiTest : public BackendTest
{
protected:
  void SetUp() override
  {
    BackendTest::SetUp();
    m_backend = std::make_unique<Backend>();
    // "b" is created before "a", so the order of creation cannot pass for the sorted order that
    // the tests expect.
    m_b = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/b.seq"));
    m_a = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/a.seq"));
  }

  static qor::ir::RoiModel* AddRoi(DocumentModel* document, const char* name,
                                   int type = qor::ir::RoiModel::RECT)
  {
    return AppendLibraryRoi(document, QLatin1String(name), type);
  }

  // Writes each row as the first letter of the document's name, a colon and the ROI's name: ROI
  // "beta" of "a.seq" becomes "a:beta". The cast relies on the list holding nothing but
  // GlobalRoiModel items.
  QStringList Entries() const
  {
    QStringList names;
    for (QObject* item : m_backend->globalRoiListModel()->items()) {
      const auto* entry = static_cast<GlobalRoiModel*>(item);
      names += entry->documentModel()->name().left(1) + QLatin1Char(':') + entry->roiModel()->name();
    }
    return names;
  }

  std::unique_ptr<Backend> m_backend;
  // Both documents are borrowed from the root model, which creates and deletes them. After
  // deleteDocument the pointer must not be used again.
  DocumentModel* m_a = nullptr;
  DocumentModel* m_b = nullptr;
};

TEST_F(GlobalRoiTest, TheListFollowsTheDocumentsRoisInItsOrder)
{
  AddRoi(m_b, "zeta");
  AddRoi(m_a, "beta");
  AddRoi(m_a, "Image", qor::ir::RoiModel::IMAGE);
  AddRoi(m_a, "alpha");
  // The ROIs went in as zeta, beta, Image and alpha, so this order has to come from the list's
  // sorting.
  EXPECT_EQ(Entries(), (QStringList{QStringLiteral("a:Image"), QStringLiteral("a:alpha"), QStringLiteral("a:beta"),
                                    QStringLiteral("b:zeta")}));
  ASSERT_EQ(m_backend->openFilesOverviewListModel()->size(), 2);
  // Unlike the ROI list, this one keeps the order of opening: "a.seq" was created second and
  // stands at 1.
  EXPECT_EQ(m_backend->openFilesOverviewListModel()->at(1)->document(), m_a);

  // Closing a document takes its open-files entry and all its ROIs.
  m_backend->corvixModel()->deleteDocument(m_a);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("b:zeta")});
  ASSERT_EQ(m_backend->openFilesOverviewListModel()->size(), 1);
  EXPECT_EQ(m_backend->openFilesOverviewListModel()->at(0)->fileUrl(), QStringLiteral("file:///data/b.seq"));
}

TEST_F(GlobalRoiTest, TheSelectionMovesWithTheRowsAndFallsBackToTheActiveRoi)
{
  // The whole-image ROI comes first in the document's list and stays.
  AddRoi(m_a, "Image", qor::ir::RoiModel::IMAGE);
  qor::ir::RoiModel* first = AddRoi(m_a, "r1");
  qor::ir::RoiModel* second = AddRoi(m_a, "r2");
  qor::ir::RoiModel* third = AddRoi(m_a, "r3");
  // The active ROI of a document selects its entry.
  m_a->rois()->setActiveRoi(second);
  // The rows are Image 0, r1 1, r2 2 and r3 3, so the active ROI r2 gives 2.
  EXPECT_EQ(m_backend->selectedGlobalRoiModelIndex(), 2);
  m_backend->setSelectedGlobalRoiModelIndex(3);
  // Created after the selection of r3, so it counts only the changes that follow.
  QSignalSpy selection(m_backend.get(), &Backend::selectedGlobalRoiModelIndexChanged);

  m_a->rois()->removeRoi(first);
  // Removing r1 from row 1 moves the selected r3 from row 3 to row 2. The ROI stays the same, but
  // its index changes, which takes one signal.
  EXPECT_EQ(m_backend->selectedGlobalRoiModelIndex(), 2);
  EXPECT_EQ(selection.count(), 1);

  // The window's ROI chooser makes the selected ROI the active one.
  EXPECT_EQ(m_a->rois()->activeRoi(), third);

  // Removing the selected ROI clears the selection; then the active
  // document's active ROI, which its list has moved to the whole image, is
  // selected.
  selection.clear();
  m_a->rois()->removeRoi(third);
  ASSERT_NE(m_a->rois()->activeRoi(), nullptr);
  EXPECT_EQ(m_a->rois()->activeRoi()->type(), qor::ir::RoiModel::IMAGE);
  EXPECT_EQ(m_backend->selectedGlobalRoiModelIndex(), 0);
  // Clearing the old selection and choosing the new one may each signal, so the exact number is
  // left open.
  EXPECT_GE(selection.count(), 1);

  // An entry inserted at or before the selected row moves it down.
  m_backend->setSelectedGlobalRoiModelIndex(1);
  AddRoi(m_a, "a0");
  EXPECT_EQ(Entries(), (QStringList{QStringLiteral("a:Image"), QStringLiteral("a:a0"), QStringLiteral("a:r2")}));
  // The rows were Image and r2, with r2 selected at 1. "a0" sorts between them, so r2 is now at 2
  // and is still the selected ROI.
  EXPECT_EQ(m_backend->selectedGlobalRoiModelIndex(), 2);
  // A ROI without an entry selects nothing.
  selection.clear();
  // Belongs to no document, so the global list cannot have a row for it.
  qor::ir::RoiModel stray;
  m_backend->setSelectedGlobalRoiModelIndexByLocalRoiModel(&stray);
  EXPECT_EQ(selection.count(), 0);
}

TEST_F(BackendTest, TheSettingsModelDrivesTheRootModel)
{
  Backend backend;
  CorvixModel* root = backend.corvixModel();
  AppSettingsModel* settings = backend.appSettingsModel();
  // The value before the write is checked too, so that the later check proves a change and not
  // merely a default.
  EXPECT_TRUE(root->drawRoiNames());
  settings->setDrawRoiNames(false);
  EXPECT_FALSE(root->drawRoiNames());
  settings->setDrawRoiMaxMin(true);
  EXPECT_TRUE(root->drawMinMaxMarkers());
  settings->setDrawOnImageStat(false);
  EXPECT_FALSE(root->drawRoiOnImageStat());

  // One document is open before the time zone settings change and one is created afterwards: the
  // first must follow the change, the second must start with the new values.
  DocumentModel* open = root->createDocument(QStringLiteral("file:///data/open.seq"));
  EXPECT_EQ(open->displayTimezone(), 2);
  settings->setDisplayTimezone(1);
  settings->setTreatUnknownTimezoneAs(0);
  EXPECT_EQ(open->displayTimezone(), 1);
  EXPECT_EQ(open->treatUnknownTimezoneAs(), 0);
  DocumentModel* later = root->createDocument(QStringLiteral("file:///data/later.seq"));
  EXPECT_EQ(later->displayTimezone(), 1);
  EXPECT_EQ(later->treatUnknownTimezoneAs(), 0);
}

// The testers' crash button: the root object's process ends on a fault at
// once (the crash probe's "crashme" case shows the report it leaves).
using BackendDeathTest = BackendTest;
TEST_F(BackendDeathTest, CrashMeEndsTheProcessAtOnce)
{
  // In this style the child process runs the test binary anew up to the death statement instead of
  // going on from a bare fork, which matters when the parent may have other threads. The Backend
  // is built inside the statement, so the one that crashes lives in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Backend backend;
        backend.crashMe();
      },
      "");
}

TEST_F(BackendTest, PropertyWritesSignalAsTheyShould)
{
  Backend backend;
  QSignalSpy showAll(&backend, &Backend::showAllRoisChanged);
  QSignalSpy rootShowAll(backend.corvixModel(), &CorvixModel::showAllRoisChanged);
  // The root model starts with every ROI shown.
  const bool initial = backend.showAllRois();
  backend.setShowAllRois(!initial);
  // Writes the same value again: the counts of 1 below show that only a real change signals, on
  // the root object and on the root model alike.
  backend.setShowAllRois(!initial);
  EXPECT_EQ(backend.corvixModel()->showAllRois(), !initial);
  EXPECT_EQ(rootShowAll.count(), 1);
  EXPECT_EQ(showAll.count(), 1);

  QSignalSpy folder(&backend, &Backend::lastDirectoryOpenedChanged);
  // Writing back the current value must stay silent.
  backend.setLastDirectoryOpened(backend.lastDirectoryOpened());
  EXPECT_EQ(folder.count(), 0);
  backend.setProperty("lastDirectoryOpened", QStringLiteral("file:///data"));
  EXPECT_EQ(backend.property("lastDirectoryOpened").toString(), QStringLiteral("file:///data"));
  EXPECT_EQ(folder.count(), 1);

  // A bridge model on its own does not take the write that the Backend took above: its folder
  // stays empty and no signal comes.
  UserCalibrationBridgeModel bare;
  QSignalSpy bareFolder(&bare, &UserCalibrationBridgeModel::lastDirectoryOpenedChanged);
  bare.setProperty("lastDirectoryOpened", QStringLiteral("file:///data"));
  EXPECT_TRUE(bare.property("lastDirectoryOpened").toString().isEmpty());
  EXPECT_EQ(bareFolder.count(), 0);

  // A write at or beyond the window count keeps the index, but signals.
  QSignalSpy active(&backend, &Backend::activeWindowIndexChanged);
  // The single window has index 0, so 1 equals the window count and is the first index to be
  // refused.
  backend.setActiveWindowIndex(1);
  EXPECT_EQ(backend.activeWindowIndex(), 0);
  EXPECT_EQ(active.count(), 1);

  EXPECT_EQ(backend.fileDialogHelper()->bmpFilter(), QStringLiteral("BMP files (*.bmp)"));
  EXPECT_EQ(backend.fileDialogHelper()->obxFilter(), QStringLiteral("OBX files (*.obx)"));
  EXPECT_EQ(backend.fileDialogHelper()->jpgFilter(), QStringLiteral("JPEG files (*.jpg *.jpeg)"));
  EXPECT_TRUE(backend.isPlayer());
  EXPECT_FALSE(backend.norxSupported());
  EXPECT_TRUE(backend.dummyImage().isNull());
}

TEST_F(BackendTest, RemovingTheLastWindowRemovesTheRootObject)
{
  CorvixApplication* app = CorvixApplication::instance();
  // The application may already hold root objects, so the later checks compare with this number
  // instead of assuming zero.
  const int backends = app->backendCount();
  Backend* backend = app->createBackend();
  WindowModel* second = backend->newWindow(true, true);
  // Cleared so that the check after removeWindow shows that removing a window is what marks the
  // workspace as changed.
  backend->setWorkspaceDirty(false);
  QPointer<QQuickWindow> secondView = second->windowView();

  backend->removeWindow(backend->windows()->at(0));
  EXPECT_EQ(backend->windows()->size(), 1);
  EXPECT_EQ(backend->windows()->at(0), second);
  EXPECT_TRUE(backend->workspaceDirty());
  EXPECT_EQ(app->backendCount(), backends + 1);

  QPointer<Backend> alive(backend);
  backend->removeWindow(second);
  // The root object leaves the application's count at once, though its deletion may still be
  // waiting. From here on the test looks at it only through the guarded pointer.
  EXPECT_EQ(app->backendCount(), backends);
  // A null receiver delivers the deferred deletes of all objects of this thread, so the window's
  // view is covered as well as the root object.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(secondView.isNull());
}

TEST_F(BackendTest, ARootObjectEndsItsWindowsBeforeTheModelsTheyShow)
{
  // QSettings stores an array as a "size" entry and elements numbered from 1, so these two lines
  // make a list of one palette.
  QSettings().setValue(QStringLiteral("recentlyUsedPalettes/size"), 1);
  QSettings().setValue(QStringLiteral("recentlyUsedPalettes/1/internalName"), QStringLiteral("Ironbow"));
  auto backend = std::make_unique<Backend>();
  QPointer<QQuickWindow> view = backend->windows()->at(0)->windowView();
  ASSERT_FALSE(view.isNull());
  // Removed while the root object lives, so the entry can come back only if the root object writes
  // it while it ends.
  QSettings().remove(QStringLiteral("recentlyUsedPalettes"));

  backend.reset();
  // At once, not later: no window outlives the root object it shows.
  EXPECT_TRUE(view.isNull());
  // The recently used palettes went back to the settings.
  EXPECT_EQ(QSettings().value(QStringLiteral("recentlyUsedPalettes/1/internalName")).toString(),
            QStringLiteral("Ironbow"));
}

// Numbers below the existing ones are not filled in: after "3" and "4" comes "5", not "1".
TEST_F(BackendTest, NewTabsTakeTheNextFreeNumber)
{
  const struct
  {
    QStringList titles;
    QString next;
  } cases[] = {
      {{}, QStringLiteral("1")},
      {{QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("3")},
      {{QStringLiteral("3"), QStringLiteral("4")}, QStringLiteral("5")},
      {{QStringLiteral("2")}, QStringLiteral("3")},
  };
  Backend backend;
  WindowModel* window = backend.windows()->at(0);
  for (const auto& c : cases) {
    // The cases share one window, so the tabs of the case before must go first.
    window->removeAllTabs();
    for (const QString& title : c.titles)
      window->addTab()->setTitle(title);
    // The titles are added to the failure message because the loop would otherwise not show which
    // case failed.
    EXPECT_EQ(window->addTab()->title(), c.next) << c.titles.join(QLatin1Char(',')).toStdString();
    // The tab just added is the last one and must also be the selected one.
    EXPECT_EQ(window->selectedTabIndex(), window->tabs()->size() - 1);
  }
}

TEST_F(BackendTest, DocumentIdentities)
{
  CorvixModel root;
  EXPECT_EQ(documentFileIdentity(root.createDocument(QStringLiteral("file:///d/a.seq"))),
            QStringLiteral("file:///d/a.seq"));
  // A dual document is identified by both URLs, joined with "|" in the order they were given, so
  // two documents that share only one file stay distinct.
  EXPECT_EQ(documentFileIdentity(
                root.createDualDocument(QStringLiteral("file:///d/ir.seq"), QStringLiteral("file:///d/vis.seq"))),
            QStringLiteral("file:///d/ir.seq|file:///d/vis.seq"));
  // Null is a permitted argument and has a fixed answer, so callers need not check for a document
  // first.
  EXPECT_EQ(documentFileIdentity(nullptr), QStringLiteral("Unknown"));
}

} // namespace
