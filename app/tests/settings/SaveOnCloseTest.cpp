/*
 * Checks what closing a tab, a window, the workspace, all files or one module gathers for the
 * save-on-close question, and what committing the answer does. A test sets the two preferences,
 * shows documents in frames and calls the populate method of one scope. From that the model works
 * out its file list, whether the question has to be shown and whether the workspace is to be
 * saved. commitSaveSettings then acts on that state, and clean drops the list again.
 */
#include "../containers/ContainerTestSupport.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/StatsModuleModel.h"
#include "app/settings/ComplexSettingsSaveModel.h"
#include "qorui/paths/LocalPath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QUrl>

#include <string>

namespace {

using Model = ComplexSettingsSaveModel;
using qor::ir::DocumentModel;

// One window with a tab whose first frame shows image views of files. The
// files need not exist: what a close examines of a document (open, display
// settings changed) arrives as the worker's reports, which the tests give.
class SaveOnCloseTest : public BackendFixture
{
protected:
  void SetUp() override
  {
    // The base has to run first, since the next line already uses m_backend and expects it to have
    // a window.
    BackendFixture::SetUp();
    m_window = m_backend->windows()->at(0);
    m_tab = m_window->addTab();
    m_model = m_backend->complexSettingsSaveModel();
  }

  // A new file document, reported open, whose display settings changed
  // when `dirty`.
  DocumentModel* OpenFile(const QString& name, bool dirty)
  {
    DocumentModel* document = m_backend->corvixModel()->createDocument(QStringLiteral("file:///data/") + name);
    document->filePlayer()->openedWorker();
    document->workspaceDirtyChangedWorker(dirty);
    return document;
  }

  // An image view of a new file document in the frame.
  DocumentModel* Show(const QString& name, bool dirty, Frame* frame = nullptr)
  {
    // Without a frame the view goes to the tab's first one, so repeated calls put several views
    // into the same frame. The module is handed over to the frame; the document stays with the
    // backend's corvixModel.
    DocumentModel* document = OpenFile(name, dirty);
    (frame ? frame : m_tab->frames()->at(0))
        ->addModule(new ImageryViewModuleModel(document, name, m_backend.get()), true);
    return document;
  }

  // Call this before the populate method it is meant for; tests that change a preference midway
  // fill the lists again.
  void Prefer(int files, int workspace)
  {
    m_backend->appSettingsModel()->setSaveSettingsToFiles(files);
    m_backend->appSettingsModel()->setSaveWorkspaceWhenClosing(workspace);
  }

  // Gives the list as one string in row order, such as "a.seq+ b.seq-". It dereferences each
  // entry's document, so call it only while the listed documents exist.
  std::string Listed() const
  {
    std::string names;
    for (int row = 0; row < m_model->fileListModel()->size(); ++row) {
      const DocumentSaveModel* entry = m_model->fileEntry(row);
      names += (names.empty() ? "" : " ") + entry->documentModel()->name().toStdString() +
               (entry->saveWhenClosed() ? "+" : "-");
    }
    return names;
  }

  // These three are borrowed from the backend and not deleted here.
  WindowModel* m_window = nullptr;
  Tab* m_tab = nullptr;
  Model* m_model = nullptr;
};

// Scope, file preference, workspace preference, workspace dirty and
// untitled, the shown file's settings changed -> the question, saving the
// workspace, the list ("+" saved when closed).
struct SPrepareCase
{
  const char* tag;
  Model::ESCOPE scope;
  int files;
  int workspace;
  bool workspaceDirty;
  bool untitled;
  bool fileDirty;
  // Whether the user has to be asked at all. A changed file raises it only under the ask
  // preference.
  bool needToShow;
  // Also true for a clean workspace under the ask preference, where no question is shown.
  bool saveWorkspace;
  // A changed file is listed under each of the preferences; "never" only turns its mark to "-". An
  // unchanged file is left out.
  const char* listed;
};

constexpr int kAskFiles = AppSettingsModel::ASK_TO_SAVE_SETTINGS_TO_FILES;
constexpr int kAlwaysFiles = AppSettingsModel::ALWAYS_SAVE_SETTINGS_TO_FILES;
constexpr int kNeverFiles = AppSettingsModel::NEVER_SAVE_SETTINGS_TO_FILES;
constexpr int kAskWorkspace = AppSettingsModel::ASK_TO_SAVE_WORKSPACE;
constexpr int kAlwaysWorkspace = AppSettingsModel::ALWAYS_SAVE_WORKSPACE;
constexpr int kNeverWorkspace = AppSettingsModel::NEVER_SAVE_WORKSPACE;

// The workspace columns count only in the workspace scope: the first row is dirty and untitled,
// yet closing a tab asks nothing. In the workspace scope a dirty workspace asks under "ask", and
// an untitled one asks even under "always" or "never", because it has no name to save to. With
// "never" the question comes up while saving stays off.
constexpr SPrepareCase kPrepareCases[] = {
    {"tab, nothing changed", Model::SCOPE_TAB, kAskFiles, kAskWorkspace, true, true, false, false, false, ""},
    {"tab, changed file, ask", Model::SCOPE_TAB, kAskFiles, kAskWorkspace, false, false, true, true, false, "a.seq+"},
    {"tab, changed file, always", Model::SCOPE_TAB, kAlwaysFiles, kAskWorkspace, false, false, true, false, false,
     "a.seq+"},
    {"tab, changed file, never", Model::SCOPE_TAB, kNeverFiles, kAskWorkspace, false, false, true, false, false,
     "a.seq-"},
    {"window, changed file, ask", Model::SCOPE_WINDOW, kAskFiles, kNeverWorkspace, true, false, true, true, false,
     "a.seq+"},
    {"workspace clean", Model::SCOPE_WORKSPACE, kAskFiles, kAskWorkspace, false, false, false, false, true, ""},
    {"workspace dirty, ask", Model::SCOPE_WORKSPACE, kAlwaysFiles, kAskWorkspace, true, false, false, true, true, ""},
    {"workspace dirty, always", Model::SCOPE_WORKSPACE, kAlwaysFiles, kAlwaysWorkspace, true, false, false, false,
     true, ""},
    {"workspace dirty and untitled, always", Model::SCOPE_WORKSPACE, kAlwaysFiles, kAlwaysWorkspace, true, true,
     false, true, true, ""},
    {"workspace dirty and untitled, never", Model::SCOPE_WORKSPACE, kAlwaysFiles, kNeverWorkspace, true, true, false,
     true, false, ""},
    // A file examined after the workspace rules never lowers the question.
    {"workspace asks, file always", Model::SCOPE_WORKSPACE, kAlwaysFiles, kAskWorkspace, true, false, true, true,
     true, "a.seq+"},
    {"workspace asks, file never", Model::SCOPE_WORKSPACE, kNeverFiles, kAskWorkspace, true, false, true, true, true,
     "a.seq-"},
    {"untitled, file never", Model::SCOPE_WORKSPACE, kNeverFiles, kAlwaysWorkspace, true, true, true, true, true,
     "a.seq-"},
    {"files, changed file, ask", Model::SCOPE_FILES, kAskFiles, kAskWorkspace, true, true, true, true, false,
     "a.seq+"},
    {"module, changed file, ask", Model::SCOPE_MODULE, kAskFiles, kAskWorkspace, true, true, true, true, false,
     "a.seq+"},
};

TEST_F(SaveOnCloseTest, EachCloseGathersWhatThePreferencesAsk)
{
  for (const SPrepareCase& c : kPrepareCases) {
    SCOPED_TRACE(c.tag);
    // Each case shows its own a.seq. With the previous view still in the frame, a changed file
    // from an earlier case could be listed as well.
    m_tab->frames()->at(0)->deleteAllModules();
    RunDeferredDeletes();
    Prefer(c.files, c.workspace);
    Show(QStringLiteral("a.seq"), c.fileDirty);
    // Set after Show, so that the case's values are the last ones written before the lists are
    // filled, whatever adding a module did to these flags.
    m_backend->setWorkspaceDirty(c.workspaceDirty);
    m_backend->setWorkspaceUntitled(c.untitled);
    switch (c.scope) {
    case Model::SCOPE_TAB:
      m_model->populateListsWithSingleTab(m_tab);
      break;
    case Model::SCOPE_WINDOW:
      m_model->populateListsWithWindow(m_window);
      break;
    case Model::SCOPE_WORKSPACE:
      m_model->populateListsWithWorkspace();
      break;
    case Model::SCOPE_FILES:
      m_model->populateListsWithAllFiles();
      break;
    case Model::SCOPE_MODULE:
      m_model->populateListsWithModule(m_tab->frames()->at(0)->selectedModule());
      break;
    }
    EXPECT_EQ(m_model->scope(), c.scope);
    // Follows the scope alone: it is true even for the clean workspace, where needToShow is false.
    EXPECT_EQ(m_model->askToSaveWorkspace(), c.scope == Model::SCOPE_WORKSPACE);
    EXPECT_EQ(m_model->needToShow(), c.needToShow);
    EXPECT_EQ(m_model->saveWorkspace(), c.saveWorkspace);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_FALSE(m_model->atLastOneModuleIsExporting());
    m_model->clean();
  }
}

// The view hears of the whole list at once: a close of hundreds of files
// must not make it lay out one insertion per file.
TEST_F(SaveOnCloseTest, FilesAreListedByNameWithoutRegardToCaseInOneInsertion)
{
  // beta comes before Alpha here, so the order expected below has to come from sorting and not
  // from the order of the views.
  Show(QStringLiteral("beta.seq"), true);
  Show(QStringLiteral("Alpha.seq"), true);
  Show(QStringLiteral("gamma.seq"), true, m_tab->frames()->at(1));
  // Examined with the others but not listed, because its settings did not change.
  Show(QStringLiteral("clean.seq"), false);
  QSignalSpy inserted(m_model->fileListModel(), &QAbstractItemModel::rowsInserted);
  m_model->populateListsWithSingleTab(m_tab);
  EXPECT_EQ(Listed(), "Alpha.seq+ beta.seq+ gamma.seq+");
  EXPECT_EQ(inserted.count(), 1);
}

TEST_F(SaveOnCloseTest, EachScopeExaminesItsOwnModules)
{
  Show(QStringLiteral("first.seq"), true);
  Tab* second = m_window->addTab();
  Show(QStringLiteral("second.seq"), true, second->frames()->at(0));
  // The new window has to come with a tab, since the next line uses its first one without adding
  // any.
  WindowModel* other = m_backend->newWindow(true, false);
  Show(QStringLiteral("other.seq"), true, other->tabs()->at(0)->frames()->at(0));

  // Each populate call replaces the list of the one before, with no clean in between. The
  // workspace list is sorted by name across windows, which is why other.seq from the second window
  // stands between the two files of the first.
  m_model->populateListsWithSingleTab(m_tab);
  EXPECT_EQ(Listed(), "first.seq+");
  m_model->populateListsWithWindow(m_window);
  EXPECT_EQ(Listed(), "first.seq+ second.seq+");
  m_model->populateListsWithWorkspace();
  EXPECT_EQ(Listed(), "first.seq+ other.seq+ second.seq+");
  m_model->populateListsWithModule(second->frames()->at(0)->selectedModule());
  EXPECT_EQ(Listed(), "second.seq+");
}

TEST_F(SaveOnCloseTest, ClosingAllFilesSkipsAFileNoImageViewShows)
{
  Show(QStringLiteral("shown.seq"), true);
  // Open and changed but in no frame: it counts among the two open files below and still stays off
  // the list.
  OpenFile(QStringLiteral("hidden.seq"), true);
  ASSERT_EQ(m_backend->openFilesOverviewListModel()->size(), 2);
  m_model->populateListsWithAllFiles();
  EXPECT_EQ(Listed(), "shown.seq+");
}

TEST_F(SaveOnCloseTest, AnExportingModuleIsReportedUntilClean)
{
  // Unchanged on purpose, so the list stays empty and the export is reported independently of it.
  DocumentModel* document = Show(QStringLiteral("export.seq"), false);
  // A statistics module is not examined.
  m_tab->frames()->at(1)->addModule(
      new StatsModuleModel(m_backend.get(), QStringLiteral("Statistics 1"), nullptr, nullptr, false), true);
  QSignalSpy exporting(m_model, &Model::atLastOneModuleIsExportingChanged);
  {
    // Keeps the document exporting until the end of this block.
    const HeldExport held(document);
    ASSERT_TRUE(document->isExporting());
    m_model->populateListsWithSingleTab(m_tab);
    EXPECT_TRUE(m_model->atLastOneModuleIsExporting());
    EXPECT_EQ(Listed(), "");
  }
  EXPECT_FALSE(document->isExporting());
  // The flag records what the populate call found and does not follow the document, so it stays
  // set after the export ends. Only clean lowers it, which makes the second of the two signals.
  EXPECT_TRUE(m_model->atLastOneModuleIsExporting());
  m_model->clean();
  EXPECT_FALSE(m_model->atLastOneModuleIsExporting());
  EXPECT_EQ(exporting.count(), 2);
}

// One call marks every listed file and, in the workspace scope, the workspace too. Under the never
// preference the workspace stays unsaved even when true is passed, while the files still follow.
TEST_F(SaveOnCloseTest, ChoosingForAllLeavesANeverSavedWorkspaceAlone)
{
  Prefer(kAskFiles, kNeverWorkspace);
  Show(QStringLiteral("a.seq"), true);
  m_model->populateListsWithWorkspace();
  m_model->setAllSaveWhenClosedTo(true);
  EXPECT_FALSE(m_model->saveWorkspace());
  m_model->setAllSaveWhenClosedTo(false);
  EXPECT_EQ(Listed(), "a.seq-");

  // The preference is read when the lists are filled, so they are filled again before the choice
  // is repeated.
  Prefer(kAskFiles, kAskWorkspace);
  m_model->populateListsWithWorkspace();
  m_model->setAllSaveWhenClosedTo(false);
  EXPECT_FALSE(m_model->saveWorkspace());
  m_model->setAllSaveWhenClosedTo(true);
  EXPECT_TRUE(m_model->saveWorkspace());
  // Outside the workspace scope the workspace is not touched.
  m_model->populateListsWithSingleTab(m_tab);
  m_model->setAllSaveWhenClosedTo(true);
  EXPECT_FALSE(m_model->saveWorkspace());
}

TEST_F(SaveOnCloseTest, CommitTellsTheFilesStillOpenAndSavesANamedWorkspace)
{
  Prefer(kAskFiles, kAskWorkspace);
  DocumentModel* kept = Show(QStringLiteral("kept.seq"), true);
  DocumentModel* dropped = Show(QStringLiteral("dropped.seq"), true);
  DocumentModel* closedFile = Show(QStringLiteral("closed.seq"), true);
  const QString url = QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("commit.obxwsp"))).toString();
  // Saving under a URL gives the workspace a name, so the commit later has a file to write to.
  m_backend->workspace()->save(url);
  m_backend->setWorkspaceDirty(true);
  ASSERT_FALSE(m_backend->workspaceUntitled());

  m_model->populateListsWithWorkspace();
  // The list is sorted by name, closed, dropped, kept, which puts this file in row 0.
  m_model->fileEntry(0)->setSaveWhenClosed(false); // closed.seq
  closedFile->filePlayer()->closedWorker();
  // The document goes away while its entry is still listed, and the commit has to cope with that.
  m_backend->corvixModel()->deleteDocument(dropped);
  RunDeferredDeletes();
  // The opposite of the entry's choice: had the commit told this file, the flag would have turned
  // to false.
  closedFile->setAutoSaveWorkspace(true);
  EXPECT_TRUE(m_model->commitSaveSettings());
  EXPECT_TRUE(kept->autoSaveWorkspace());
  EXPECT_TRUE(closedFile->autoSaveWorkspace()) << "a file that closed is not told";
  EXPECT_FALSE(m_backend->workspaceDirty());
  QFile::remove(qor::ui::LocalFileOfUrl(url));
}

TEST_F(SaveOnCloseTest, AnUntitledWorkspaceIsNeverSavedWithoutAName)
{
  Prefer(kAlwaysFiles, kAlwaysWorkspace);
  m_backend->setWorkspaceDirty(true);
  m_backend->setWorkspaceUntitled(true);
  m_backend->workspace()->setUrl(QString());
  // Read back instead of assumed, because the check at the end is only that the commit leaves the
  // URL as it was.
  const QString before = m_backend->workspace()->url();
  m_model->populateListsWithWorkspace();
  ASSERT_TRUE(m_model->saveWorkspace());
  ASSERT_TRUE(m_model->needToShow());
  // With no name there is nothing to write, so the commit reports success but leaves the workspace
  // untitled and dirty, and the changes still count as unsaved.
  EXPECT_TRUE(m_model->commitSaveSettings()) << "no file to save to is no failed save";
  EXPECT_TRUE(m_backend->workspaceUntitled());
  EXPECT_TRUE(m_backend->workspaceDirty());
  EXPECT_EQ(m_backend->workspace()->url(), before);
}

// The save-on-close dialog names an untitled workspace by setting its URL:
// the commit then saves under that name. A save that fails is reported,
// and the workspace stays dirty and untitled.
TEST_F(SaveOnCloseTest, TheCommitSavesANewlyNamedWorkspaceAndReportsAFailure)
{
  Prefer(kAlwaysFiles, kAlwaysWorkspace);
  struct SCase
  {
    const char* name;
    QString url;
    bool saved;
  };
  const QString good = QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("named-by-dialog.obxwsp"))).toString();
  // The parent folders do not exist, which is what makes this save fail.
  const QString bad =
      QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("no-such-folder-here/x/y.obxwsp"))).toString();
  for (const SCase& c : {SCase{"writable", good, true}, SCase{"unwritable", bad, false}}) {
    SCOPED_TRACE(c.name);
    // The successful first round clears both flags, so each round sets them again.
    m_backend->setWorkspaceDirty(true);
    m_backend->setWorkspaceUntitled(true);
    // Filled while the workspace is still untitled and named only afterwards, in the order the
    // dialog works. The commit therefore has to use the URL as it is at that moment.
    m_model->populateListsWithWorkspace();
    ASSERT_TRUE(m_model->saveWorkspace());
    m_backend->workspace()->setUrl(c.url);
    EXPECT_EQ(m_model->commitSaveSettings(), c.saved);
    EXPECT_EQ(QFile::exists(qor::ui::LocalFileOfUrl(c.url)), c.saved);
    EXPECT_EQ(m_backend->workspaceDirty(), !c.saved);
    EXPECT_EQ(m_backend->workspaceUntitled(), !c.saved);
    m_model->clean();
    // Removes the file so that the existence check means the same on the next run.
    QFile::remove(qor::ui::LocalFileOfUrl(c.url));
  }
}

TEST_F(SaveOnCloseTest, CleanLetsGoOfTheEntriesAndKeepsTheScope)
{
  Show(QStringLiteral("a.seq"), true);
  m_model->populateListsWithWindow(m_window);
  // Turns null once the entry is deleted, which shows when the entry really goes.
  QPointer<DocumentSaveModel> entry = m_model->fileEntry(0);
  QSignalSpy released(entry.data(), &DocumentSaveModel::documentModelChanged);
  QSignalSpy needToShow(m_model, &Model::needToShowChanged);
  m_model->clean();
  // The entry lets go of its document during clean itself, before the deferred deletion destroys
  // the entry.
  EXPECT_EQ(released.count(), 1);
  EXPECT_EQ(needToShow.count(), 1);
  EXPECT_EQ(m_model->fileListModel()->size(), 0);
  EXPECT_EQ(m_model->scope(), Model::SCOPE_WINDOW);
  RunDeferredDeletes();
  EXPECT_TRUE(entry.isNull());
  // A second clean finds nothing to reset and gives no further signal.
  m_model->clean();
  EXPECT_EQ(needToShow.count(), 1);
}

} // namespace
