/*
 * Drives workspace saving and opening end to end through a Backend, comparing the windows, tabs,
 * modules and flags that come back with those that went in. The fixture gives each test its own
 * sandbox folder and a Backend started with nothing saved. Tests build a state or write XML by
 * hand, save or open it, and look at the models, the parsed records or the bytes on disk. Whatever
 * needs a recording loaded waits on the event loop, because opening a workspace returns before its
 * recording has opened. Refused files and failed saves are checked as closely as good ones, since
 * they must leave the open workspace untouched.
 */
#include "TestSandbox.h"
#include "WindowTestSupport.h"
#include "containers/ContainerTestSupport.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/modules/StatsModuleModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FovModel.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "core/reduce/FOVReduceObject.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "core/tests/io/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text of the first element of that name.
QString ElementText(const QByteArray& xml, const QString& name)
{
  // Reading ends at the first match in document order, so damage after that element goes unnoticed
  // here. Damage before it ends the loop, because the reader reports its end on an error, and the
  // result is then the same as for an absent element.
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == name)
      return reader.readElementText();
  }
  // An element that is present but empty gives an empty string, so this text keeps the two cases
  // apart in a failed comparison.
  return QStringLiteral("<missing>");
}

// The template comes from the Qt resources built into the test program. The check is an EXPECT
// because ASSERT cannot be used in a function that returns a value; a failed open therefore
// carries on with empty bytes.
QByteArray Template()
{
  QFile file(QStringLiteral(":/single_template.obxwsp"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return file.readAll();
}

// The expected name is the last part of the URL with its percent-encoding undone, while the URL
// itself must come back unchanged. For example run%201.seq gives the name "run 1.seq" but keeps
// %20 in the URL.
TEST(OneFileWorkspaceTest, TheNameAndUrlArriveExactlyAsTheyWere)
{
  const struct
  {
    // The cases cover markup characters that need escaping, names that look like @NAME@ or @URL@
    // markers and must stay plain text, and a carriage return. An XML parser turns a literal
    // carriage return into a line feed, so it survives only when written as a character reference.
    QString startFile;
    QString name;
  } cases[] = {
      {QStringLiteral("file:///data/run%201.seq"), QStringLiteral("run 1.seq")},
      {QStringLiteral("file:///data/a&b<c>.seq"), QStringLiteral("a&b<c>.seq")},
      {QStringLiteral("file:///data/%40URL%40.seq"), QStringLiteral("@URL@.seq")},
      {QStringLiteral("file:///data/@NAME@.seq"), QStringLiteral("@NAME@.seq")},
      {QStringLiteral("file:///data/a%7Cb.seq"), QStringLiteral("a|b.seq")},
      {QStringLiteral("file:///data/a%0Db.seq"), QStringLiteral("a\rb.seq")},
      // XML cannot carry this character at all: it stays percent-encoded.
      {QStringLiteral("file:///data/a%01b.seq"), QStringLiteral("a%01b.seq")},
  };
  const QByteArray source = Template();
  for (const auto& c : cases) {
    const QByteArray workspace = Backend::oneFileWorkspace(source, c.startFile);
    // The whole document is read once for errors first, because ElementText stops at its first
    // match and would accept a file broken further on.
    QXmlStreamReader whole(workspace);
    while (!whole.atEnd())
      whole.readNext();
    EXPECT_FALSE(whole.hasError()) << c.startFile.toStdString() << ": " << whole.errorString().toStdString();
    EXPECT_EQ(ElementText(workspace, QStringLiteral("name")), c.name) << c.startFile.toStdString();
    EXPECT_EQ(ElementText(workspace, QStringLiteral("defaultName")), c.name);
    EXPECT_EQ(ElementText(workspace, QStringLiteral("fileurl")), c.startFile);
    EXPECT_EQ(ElementText(workspace, QStringLiteral("kind")), QStringLiteral("1"));
  }
}

// Fixture for the tests that need a running Backend and real files. GoogleTest makes a new
// instance for each test, so neither files nor windows carry over from one to the next.
class WorkspaceFileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The settings are emptied and the start-up choice written before the Backend is made, so that
    // it starts from these values and not from what an earlier test stored.
    QSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("loadWhichWorkspaceWhenOpeningApp"), 2); // nothing saved at start
    m_backend = std::make_unique<Backend>();
  }
  void TearDown() override
  {
    // The Backend goes first. Objects it handed to deleteLater are then deleted here, because no
    // event loop runs between tests to do it; otherwise they would outlive the test that made
    // them.
    m_backend.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Gives the file URL of a name in the sandbox. This is the form in which the workspace reports
  // its own place, so results can be compared with it directly.
  QString Url(const char* name) const { return QUrl::fromLocalFile(m_sandbox.path(QLatin1String(name))).toString(); }
  // Opening for writing empties an existing file, so tests can reuse one name for many cases. A
  // failed ASSERT leaves only this helper: the test is marked as failed but goes on.
  void Write(const char* name, const QByteArray& bytes) const
  {
    QFile file(m_sandbox.path(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A missing file and an empty one both give empty bytes, so a caller to whom the difference
  // matters has to check that the result is not empty.
  QByteArray Read(const char* name) const
  {
    QFile file(m_sandbox.path(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Declared before the Backend and so destroyed after it, which keeps the folder in place for as
  // long as the Backend may use it.
  TestSandbox m_sandbox;
  std::unique_ptr<Backend> m_backend;
};

// Each value set here differs from what a new window or tab would show, or is checked against a
// state that was reset in between, so a match after opening means it came through the file.
TEST_F(WorkspaceFileTest, ASavedArrangementOpensAsItWasSaved)
{
  WindowModel* first = m_backend->windows()->at(0);
  first->setWindowWidth(640); // saved as at least the minimum
  first->setWindowX(30);
  first->setWindowY(40);
  first->setWindowFooter(false);
  Tab* tab = first->addTab();
  tab->setTitle(QStringLiteral("Inspection"));
  tab->setLayoutType(3);
  // One third has no exact decimal form, so the value read back from the text is compared within
  // 1e-6 and not for equality.
  tab->frames()->at(2)->setPercentageLayoutWidth(1.0 / 3.0);
  first->addTab();
  // Set after the second tab is added, so that the saved index stands for a choice between two
  // tabs.
  first->setSelectedTabIndex(0);
  WindowModel* second = m_backend->newWindow(true, false);
  second->setWindowHeight(900);
  m_backend->moduleNaming()->setCounter(ModuleNamingUtility::Histogram, 4);
  m_backend->workspace()->save(Url("saved.obxwsp"));
  EXPECT_EQ(m_backend->appSettingsModel()->workspaceFilename(), Url("saved.obxwsp"));
  EXPECT_FALSE(m_backend->workspaceUntitled());

  // Going back to one untitled window and resetting the module numbering removes the values just
  // set. The two windows and the counter of 4 found below can then come only from the file.
  m_backend->workspace()->newUntitled();
  m_backend->moduleNaming()->resetModuleNumbering();
  ASSERT_EQ(m_backend->windows()->size(), 1);
  // With false as the second argument the opened file becomes the named workspace, as the untitled
  // check below shows. Tests that pass true expect the workspace to stay untitled.
  ASSERT_TRUE(m_backend->workspace()->open(Url("saved.obxwsp"), false));

  ASSERT_EQ(m_backend->windows()->size(), 2);
  WindowModel* window = m_backend->windows()->at(0);
  // The 640 set above comes back as 1200, the minimum width.
  EXPECT_EQ(window->windowWidth(), 1200);
  EXPECT_EQ(window->windowX(), 30);
  EXPECT_EQ(window->windowY(), 40);
  EXPECT_FALSE(window->windowFooter());
  ASSERT_EQ(window->tabs()->size(), 2);
  EXPECT_EQ(window->selectedTabIndex(), 0);
  EXPECT_EQ(window->tabs()->at(0)->title(), QStringLiteral("Inspection"));
  EXPECT_EQ(window->tabs()->at(0)->layoutType(), 3);
  EXPECT_NEAR(window->tabs()->at(0)->frames()->at(2)->percentageLayoutWidth(), 1.0 / 3.0, 1e-6);
  EXPECT_EQ(m_backend->windows()->at(1)->windowHeight(), 900);
  EXPECT_NE(m_backend->windows()->at(1)->windowView(), nullptr);
  EXPECT_EQ(m_backend->moduleNaming()->counter(ModuleNamingUtility::Histogram), 4);
  // Building the windows and tabs from a file must not count as a change by the user, or a
  // workspace just opened would ask to be saved.
  EXPECT_FALSE(m_backend->workspaceDirty());
  EXPECT_FALSE(m_backend->workspaceUntitled());
  EXPECT_TRUE(m_backend->workspace()->somethingToLoad());
}

// A failed save keeps the workspace dirty, untitled and under its name, so
// that the close questions still ask; the file already there stays whole.
TEST_F(WorkspaceFileTest, AFailedSaveKeepsDirtyUntitledAndTheName)
{
  Workspace* workspace = m_backend->workspace();
  // Untitled and dirty: a save into a missing folder changes nothing.
  m_backend->setWorkspaceDirty(true);
  ASSERT_TRUE(m_backend->workspaceUntitled());
  EXPECT_FALSE(workspace->save(Url("missing-folder/other.obxwsp")));
  EXPECT_TRUE(m_backend->workspaceDirty());
  EXPECT_TRUE(m_backend->workspaceUntitled());
  // The attempted name must not be taken over before the save has succeeded: the address and the
  // stored setting both stay empty.
  EXPECT_EQ(workspace->url(), QString());
  EXPECT_EQ(m_backend->appSettingsModel()->workspaceFilename(), QString());
  EXPECT_FALSE(workspace->switchInProgress());

  // Named: a plain path saves under its file URL.
  ASSERT_TRUE(workspace->save(m_sandbox.path(QStringLiteral("saved.obxwsp"))));
  // The address is kept as a file URL whichever form was passed in, and the plain path can be had
  // back from it.
  EXPECT_EQ(workspace->url(), Url("saved.obxwsp"));
  EXPECT_EQ(workspace->nonUrlFullPathFilename(), m_sandbox.path(QStringLiteral("saved.obxwsp")));
  EXPECT_FALSE(m_backend->workspaceDirty());
  EXPECT_FALSE(m_backend->workspaceUntitled());

  // A file that cannot be replaced (the disk takes only the first bytes of
  // the new one, for any user) stays whole, with nothing beside it.
  m_backend->setWorkspaceDirty(true);
  // The added tab makes the new content differ from the file on disk. Without it, equal bytes
  // after the failed save would not show that the old file was kept.
  m_backend->windows()->at(0)->addTab();
  QFile saved(m_sandbox.path(QStringLiteral("saved.obxwsp")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray before = saved.readAll();
  saved.close();
  // Hidden files are listed too, because a temporary file left behind could have a name that
  // begins with a dot.
  const QStringList entries = QDir(m_sandbox.path()).entryList(QDir::Files | QDir::Hidden);
  bool replaced = true;
  {
    // The limit holds for this block, so the reads and checks after it run without it. With 64
    // bytes the save must fail: the XML declaration and its line break take 39 bytes, and the
    // notice that follows is longer than the 25 left.
    const qor::test::CFileSizeLimit full(64);
    ASSERT_TRUE(full.Holds());
    replaced = workspace->save(Url("saved.obxwsp"));
  }
  EXPECT_FALSE(replaced);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), before);
  saved.close();
  EXPECT_EQ(QDir(m_sandbox.path()).entryList(QDir::Files | QDir::Hidden), entries) << "a temporary file was left";
  // The workspace still has its name from the earlier save, so it stays dirty but does not become
  // untitled again.
  EXPECT_TRUE(m_backend->workspaceDirty());
  EXPECT_FALSE(m_backend->workspaceUntitled());
  EXPECT_EQ(workspace->url(), Url("saved.obxwsp"));
  EXPECT_FALSE(workspace->switchInProgress());

  // The same failure as at the start, now with a named workspace: the earlier name must stay, and
  // the missing folder must not be created on the way.
  EXPECT_FALSE(workspace->save(Url("missing-folder/other.obxwsp")));
  EXPECT_FALSE(QFile::exists(m_sandbox.path(QStringLiteral("missing-folder/other.obxwsp"))));
  EXPECT_EQ(m_backend->appSettingsModel()->workspaceFilename(), Url("saved.obxwsp"));
  EXPECT_EQ(workspace->url(), Url("saved.obxwsp"));
}

// A file that does not read as a workspace leaves the open one as it was
// (windows, tabs, name, setting, dirty flag), and says where it is damaged.
TEST_F(WorkspaceFileTest, ADamagedFileLeavesTheOpenWorkspaceAsItWas)
{
  Workspace* workspace = m_backend->workspace();
  // The pointer is kept to compare identity later. The same window object has to be there after
  // each refusal, not an equal one built anew.
  WindowModel* first = m_backend->windows()->at(0);
  first->addTab()->setTitle(QStringLiteral("kept"));
  m_backend->newWindow(true, false);
  ASSERT_TRUE(workspace->save(Url("current.obxwsp")));
  // Set after the save, because saving clears the flag. A refused open must then leave it raised.
  m_backend->setWorkspaceDirty(true);

  // The column counts the characters read on the line where reading stopped. In the first case the
  // tags and the title add up to 55 characters, and in the second the line break restarts the
  // count, so <windows></window> gives 18. The fourth file is well-formed XML and is refused for
  // its root element alone, at the end of the 7 characters of <other>.
  const struct
  {
    const char* bytes;
    const char* where;
  } cases[] = {
      {"<workspace><windows><window><tabs><tab><title>1</title>", "line 1, column 55: Premature end of document."},
      {"<workspace>\n<windows></window></workspace>", "line 2, column 18: Opening and ending tag mismatch."},
      {"<workspace/><workspace/>", "line 1, column 24: Extra content at end of document."},
      {"<other><tabs><tab/></tabs></other>", "line 1, column 7: the root element is not \"workspace\""},
      {"", "line 1, column 0: Premature end of document."},
  };
  for (const auto& c : cases) {
    Write("damaged.obxwsp", c.bytes);
    // Made anew for each case, after the file is written, so its text holds what this one open
    // reports. The comparison for equality also means that no second message may appear.
    MessageCatcher catcher;
    EXPECT_FALSE(workspace->open(Url("damaged.obxwsp"), false)) << c.bytes;
    EXPECT_EQ(catcher.text(), "warning: The workspace file " + m_sandbox.path(QStringLiteral("damaged.obxwsp")).toStdString() +
                                  " is damaged at " + c.where);
    // The progress dialog shows the same reason.
    EXPECT_EQ(workspace->progressModel()->errorLog().toStdString(), catcher.text().substr(9) + "\n");
    // The progress model tells a file that is missing from one that is there but damaged: here the
    // file was found and no tabs were made from it.
    EXPECT_TRUE(workspace->progressModel()->xmlFileExists());
    EXPECT_FALSE(workspace->progressModel()->tabsAndLayoutsCreated());
    ASSERT_EQ(m_backend->windows()->size(), 2) << c.bytes;
    ASSERT_EQ(m_backend->windows()->at(0), first);
    ASSERT_EQ(first->tabs()->size(), 1);
    EXPECT_EQ(first->tabs()->at(0)->title(), QStringLiteral("kept"));
    EXPECT_EQ(workspace->url(), Url("current.obxwsp"));
    EXPECT_EQ(m_backend->appSettingsModel()->workspaceFilename(), Url("current.obxwsp"));
    EXPECT_TRUE(m_backend->workspaceDirty());
    EXPECT_FALSE(m_backend->workspaceUntitled());
    EXPECT_FALSE(workspace->switchInProgress());
  }
}

TEST_F(WorkspaceFileTest, HostileWorkspaceFilesAreReadWithinBounds)
{
  // A pipe is not opened: it would block the interface thread.
  const QString pipe = m_sandbox.path(QStringLiteral("pipe.obxwsp"));
  // Opening a pipe for reading waits until something opens it for writing. Nothing does so here,
  // so the test would hang if the open did not look at the kind of file first.
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(m_backend->workspace()->open(QUrl::fromLocalFile(pipe).toString(), false));
  EXPECT_FALSE(m_backend->workspace()->open(Url("none.obxwsp"), false));

  // Larger than any workspace: not read.
  QFile big(m_sandbox.path(QStringLiteral("big.obxwsp")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // Resizing sets the length without writing the content, which makes a file one byte past the
  // limit cheap to create.
  ASSERT_TRUE(big.resize(Workspace::kMaxFileBytes + 1));
  big.close();
  EXPECT_FALSE(m_backend->workspace()->open(Url("big.obxwsp"), false));
  ASSERT_EQ(m_backend->windows()->size(), 1);

  QByteArray many = "<workspace><windows>";
  // A hundred windows, each with a width far above any screen and a height that is no number. The
  // surplus windows are dropped and the file still opens; such values do not count as damage.
  for (int i = 0; i < 100; ++i)
    many += "<window><dimensions><width>99999999</width><height>x</height></dimensions></window>";
  many += "</windows></workspace>";
  Write("many.obxwsp", many);
  EXPECT_TRUE(m_backend->workspace()->open(Url("many.obxwsp"), true));
  EXPECT_EQ(m_backend->windows()->size(), Workspace::kMaxWindows);
  // Sizes stay between the window's minimum and four times the largest
  // screen.
  QSize largest;
  // The greater width and the greater height are taken separately, so with several screens the
  // result may join the width of one to the height of another.
  for (const QScreen* screen : QGuiApplication::screens())
    largest = largest.expandedTo(screen->availableGeometry().size());
  // With a largest width of 800 the cap is 3200. A screen set less than 300 wide would put four
  // times its width below the minimum, and then 1200 applies.
  EXPECT_EQ(m_backend->windows()->at(0)->windowWidth(), std::max(4 * largest.width(), 1200));
  // The height "x" cannot be read as a number and ends up as the minimum.
  EXPECT_EQ(m_backend->windows()->at(0)->windowHeight(), m_backend->windows()->at(0)->minimumWindowHeight());
  EXPECT_TRUE(m_backend->workspaceUntitled());
}

// Frame shares that are no fraction of the layout and unknown layout codes
// are not taken; after each child of a tab whose layout is not the single
// frame, the tab tells its layout view to re-apply the shares read.
TEST_F(WorkspaceFileTest, TabsReportTheirSharesAndHostileOnesAreNotTaken)
{
  // Tab a has a known layout and mixes one good share with three that must be refused. Tab b has
  // an unknown layout code and no frames.
  Write("shares.obxwsp", "<workspace><windows><window><tabs>"
                         "<tab><title>a</title><layouttype>7</layouttype><frames>"
                         "<frame index=\"0\" percentWidth=\"0.6\" percentHeight=\"nan\"/>"
                         "<frame index=\"1\" percentWidth=\"1e300\" percentHeight=\"-2\"/>"
                         "</frames></tab>"
                         "<tab><title>b</title><layouttype>99</layouttype></tab>"
                         "</tabs></window></windows></workspace>");
  // One counter for each tab, in the order of insertion. It is indexed by the tab's row, which
  // works because a single window receives the tabs one after another at its end. It is declared
  // before the receiver, so the connections are gone before the counters are.
  std::vector<int> reports;
  QObject receiver;
  const auto follow = [&](WindowModel* window) {
    // A tab is followed from the moment it is inserted, so reports made while its remaining
    // children are read are counted. Connecting after the open would miss them all.
    QObject::connect(window->tabs(), &QAbstractItemModel::rowsInserted, &receiver,
                     [&, window](const QModelIndex&, int first) {
                       Tab* tab = window->tabs()->at(first);
                       reports.push_back(0);
                       QObject::connect(tab, &Tab::frameWidthsAndHeightsChanged, &receiver,
                                        [&reports, first] { ++reports[static_cast<std::size_t>(first)]; });
                     });
  };
  // Both the windows added during the open and the one already there are followed, so the counts
  // do not depend on which of them takes the tabs.
  QObject::connect(m_backend->windows(), &QAbstractItemModel::rowsInserted, &receiver,
                   [&](const QModelIndex&, int first) { follow(m_backend->windows()->at(first)); });
  follow(m_backend->windows()->at(0));

  ASSERT_TRUE(m_backend->workspace()->open(Url("shares.obxwsp"), true));
  WindowModel* window = m_backend->windows()->at(0);
  ASSERT_EQ(window->tabs()->size(), 2);
  const Frame* first = window->tabs()->at(0)->frames()->at(0);
  const Frame* second = window->tabs()->at(0)->frames()->at(1);
  // Shares the window's layout holds without correction.
  EXPECT_DOUBLE_EQ(first->percentageLayoutWidth(), 0.6);
  // A refused share leaves the frame at 0.5, and each share is judged alone: frame 0 keeps its
  // width of 0.6 although its height was "nan", and frame 1 loses both 1e300 and -2.
  EXPECT_EQ(first->percentageLayoutHeight(), 0.5);
  EXPECT_EQ(second->percentageLayoutWidth(), 0.5);
  EXPECT_EQ(second->percentageLayoutHeight(), 0.5);
  EXPECT_EQ(window->tabs()->at(1)->layoutType(), 0);
  // The title is read while the layout is still 0; the layout and the
  // frames each report once. The unknown layout leaves the tab at 0.
  EXPECT_EQ(reports, (std::vector<int>{2, 0}));
}

// Read on the interface thread before a workspace opens: regular files of
// bounded size only, and a tab counts only inside "tabs".
TEST_F(WorkspaceFileTest, OnlyAWorkspaceWithATabIsWorthItsProgress)
{
  Write("tab.obxwsp", "<workspace><windows><window><tabs><tab><title>1</title></tab></tabs></window></windows>"
                      "</workspace>");
  Write("none.obxwsp", "<workspace><windows><window><tabs/></window></windows></workspace>");
  // One tab stands outside any tabs element and the other one level too deep, inside another
  // element. Neither is a direct child of tabs, so neither counts.
  Write("outside.obxwsp", "<workspace><tab/><windows><window><tabs><other><tab/></other></tabs></window></windows>"
                          "</workspace>");
  Write("damaged.obxwsp", "<workspace><windows><window><tabs><ta");
  const QString pipe = m_sandbox.path(QStringLiteral("pipe.obxwsp"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QFile big(m_sandbox.path(QStringLiteral("big.obxwsp")));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  // The content begins as a valid workspace with a tab and is then extended past the size limit,
  // so an answer taken from the first bytes alone would be wrong.
  big.write("<workspace><windows><window><tabs><tab/></tabs></window></windows></workspace>");
  ASSERT_TRUE(big.resize(Workspace::kMaxFileBytes + 1));
  big.close();

  const Workspace* workspace = m_backend->workspace();
  EXPECT_TRUE(workspace->workspaceFileHasAtLeastOneTab(Url("tab.obxwsp")));
  // A plain path is accepted as well as a file URL.
  EXPECT_TRUE(workspace->workspaceFileHasAtLeastOneTab(m_sandbox.path(QStringLiteral("tab.obxwsp"))));
  EXPECT_FALSE(workspace->workspaceFileHasAtLeastOneTab(Url("none.obxwsp")));
  EXPECT_FALSE(workspace->workspaceFileHasAtLeastOneTab(Url("outside.obxwsp")));
  EXPECT_FALSE(workspace->workspaceFileHasAtLeastOneTab(Url("damaged.obxwsp")));
  EXPECT_FALSE(workspace->workspaceFileHasAtLeastOneTab(Url("missing.obxwsp")));
  // As with the open, that the call returns at all is part of the check.
  EXPECT_FALSE(workspace->workspaceFileHasAtLeastOneTab(QUrl::fromLocalFile(pipe).toString()));
  EXPECT_FALSE(workspace->workspaceFileHasAtLeastOneTab(Url("big.obxwsp")));
  // The path of the sandbox itself: a folder is no regular file.
  EXPECT_FALSE(workspace->workspaceFileHasAtLeastOneTab(m_sandbox.path()));
}

// The check reads as the open does, so its answer is what the open makes:
// the files of the project's writers whole and cut short, and files the
// open refuses or takes no tab from although a "tab" stands in a "tabs"
// (damage after it, another root, a tabs element where none is read, a
// window past the cap).
TEST_F(WorkspaceFileTest, TheTabCheckAnswersWhatTheOpenMakes)
{
  // The first part compares the check with fixed answers. The second part runs the check and the
  // open on the same bytes and demands that they agree, so a change to one reader that is not made
  // in the other shows up here.
  Workspace* workspace = m_backend->workspace();
  m_backend->windows()->at(0)->addTab()->setTitle(QStringLiteral("one"));
  m_backend->newWindow(true, false)->addTab();
  ASSERT_TRUE(workspace->save(Url("saved.obxwsp")));
  const QByteArray saved = Read("saved.obxwsp");
  // The tabs must be gone before this save, because the file has to be one the writer made for a
  // workspace without any.
  workspace->newUntitled();
  ASSERT_TRUE(workspace->save(Url("empty.obxwsp")));
  const QByteArray empty = Read("empty.obxwsp");
  const QByteArray oneFile = Backend::oneFileWorkspace(Template(), QStringLiteral("file:///data/run.seq"));
  QByteArray pastTheCap = "<workspace><windows>";
  // Empty windows use up the whole cap, so the only tab stands in the first window that the open
  // drops.
  for (int i = 0; i < Workspace::kMaxWindows; ++i)
    pastTheCap += "<window/>";
  pastTheCap += "<window><tabs><tab/></tabs></window></windows></workspace>";

  const struct
  {
    // The expected answers follow the open in its details. Tabs directly under the root count,
    // tabs inside an unknown element do not, and junk after the root spoils a file whose tab has
    // already been seen.
    QByteArray bytes;
    bool hasTab;
  } whole[] = {
      {saved, true},
      {empty, false},
      {Template(), true},
      {oneFile, true},
      {"<workspace><tabs><tab/></tabs></workspace>", true},
      {"<workspace><windows><window><tabs><tab/></tabs></window></windows></workspace><junk", false},
      {"<other><tabs><tab/></tabs></other>", false},
      {"<workspace><extra><tabs><tab/></tabs></extra></workspace>", false},
      {pastTheCap, false},
  };
  std::vector<QByteArray> files;
  for (const auto& c : whole) {
    files.push_back(c.bytes);
    Write("case.obxwsp", c.bytes);
    EXPECT_EQ(workspace->workspaceFileHasAtLeastOneTab(Url("case.obxwsp")), c.hasTab) << c.bytes.toStdString();
  }
  for (const QByteArray& source : {saved, empty, Template(), oneFile}) {
    // Cuts each source after 1/12 to 11/12 of its length, rounded down: a file of 1200 bytes is
    // cut at 100, 200 and so on up to 1100. Four sources give 44 cut files, which with the 9 whole
    // ones makes 53.
    for (int part = 1; part < 12; ++part)
      files.push_back(source.left(source.size() * part / 12));
  }
  for (const QByteArray& bytes : files) {
    Write("case.obxwsp", bytes);
    const bool answer = workspace->workspaceFileHasAtLeastOneTab(Url("case.obxwsp"));
    // The check is asked before anything is opened. The reset then removes the tabs of the
    // previous case, so that they cannot be counted for this one.
    workspace->newUntitled();
    const bool opened = workspace->open(Url("case.obxwsp"), true);
    bool tab = false;
    for (int i = 0; i < m_backend->windows()->size(); ++i)
      tab = tab || m_backend->windows()->at(i)->tabs()->size() > 0;
    // Success of the open is part of the condition, because an open that is refused leaves the
    // windows as they were and their tabs would say nothing about the file.
    EXPECT_EQ(answer, opened && tab) << bytes.toStdString();
  }
}

TEST_F(WorkspaceFileTest, TheOneFileTemplateOpensAsOneTab)
{
  Write("single.obxwsp", Backend::oneFileWorkspace(Template(), QStringLiteral("file:///data/run.seq")));
  // The setting is read before the open and compared after it: opening as untitled must not
  // replace the remembered workspace name.
  const QString before = m_backend->appSettingsModel()->workspaceFilename();
  ASSERT_TRUE(m_backend->workspace()->open(Url("single.obxwsp"), true));
  ASSERT_EQ(m_backend->windows()->size(), 1);
  ASSERT_EQ(m_backend->windows()->at(0)->tabs()->size(), 1);
  EXPECT_EQ(m_backend->windows()->at(0)->tabs()->at(0)->title(), QStringLiteral("1"));
  EXPECT_TRUE(m_backend->workspaceUntitled());
  EXPECT_EQ(m_backend->appSettingsModel()->workspaceFilename(), before);
  // A recording that is not there opens nothing.
  EXPECT_EQ(m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->modules()->size(), 0);
}

TEST_F(WorkspaceFileTest, TheOneFileTemplateShowsItsRecordingInAnImageView)
{
  // The helper returns the place of the new recording, or an empty string when it could not write
  // it.
  const QString recording = WriteTestContainer(m_sandbox.path(), QStringLiteral("run"), 3);
  ASSERT_FALSE(recording.isEmpty());
  Write("single.obxwsp", Backend::oneFileWorkspace(Template(), recording));
  ASSERT_TRUE(m_backend->workspace()->open(Url("single.obxwsp"), true));
  ASSERT_EQ(m_backend->windows()->size(), 1);
  Frame* frame = m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0);
  // The module is in its frame as soon as the open returns, but it is selected later, which is why
  // the wait comes before selectedModule is asked.
  ASSERT_EQ(frame->modules()->size(), 1);
  // Selected once the recording has opened and its view has loaded.
  const WorkspaceProgressModel* progress = m_backend->workspace()->progressModel();
  // The wait keeps the event loop running, which the loading needs to go on, and gives up after 20
  // seconds.
  ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->doneCreatingAnalysisModules(); }, 20000));
  EXPECT_EQ(progress->errorLog(), QString());
  Module* module = frame->selectedModule();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->kind(), ModuleKind::IMAGERY_VIEW);
  ASSERT_NE(module->documentModel(), nullptr);
  EXPECT_TRUE(module->documentModel()->longName().contains(QStringLiteral("run.obx")))
      << module->documentModel()->longName().toStdString();

  // Only local regular files open: a folder, a device and a remote place do not.
  for (const QString& named : {QUrl::fromLocalFile(m_sandbox.path()).toString(), QStringLiteral("file:///dev/zero"),
                               QStringLiteral("http://example.invalid/run.obx")}) {
    // The workspace itself is sound, so opening it succeeds. Only the module for the unusable
    // recording is left out, and the frame stays empty.
    Write("other.obxwsp", Backend::oneFileWorkspace(Template(), named));
    ASSERT_TRUE(m_backend->workspace()->open(Url("other.obxwsp"), true)) << named.toStdString();
    EXPECT_EQ(m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->modules()->size(), 0)
        << named.toStdString();
  }
}

// The writer's exact bytes for two windows, one with a tab whose first frame
// holds a statistics module of nothing.
TEST_F(WorkspaceFileTest, TheWriterWritesTheFormatByteForByte)
{
  // Any change to the writer's element order, indentation or number format breaks this test. Such
  // a change alters the file format, so it has to be made on purpose.
  WindowModel* first = m_backend->windows()->at(0);
  first->setWindowX(30);
  first->setWindowY(40);
  Tab* tab = first->addTab();
  tab->setTitle(QStringLiteral("A & B"));
  tab->frames()->at(0)->addModule(
      new StatsModuleModel(m_backend.get(), QStringLiteral("Statistics 1"), nullptr, nullptr, false), true);
  auto* stats = static_cast<StatsModuleModel*>(tab->frames()->at(0)->modules()->at(0));
  // With the sum switched off, the writer lists the twelve columns named below. The statistics
  // module of the reopening test, where none is switched off, lists thirteen.
  stats->setShowSum(false);
  stats->setNameColumnWidth(90);
  m_backend->newWindow(false, false);
  // This counter appears as the statssuffix of 1 near the end of the file, while the other
  // suffixes stay at 0.
  m_backend->moduleNaming()->setCounter(ModuleNamingUtility::Stats, 1);
  ASSERT_TRUE(m_backend->workspace()->save(Url("golden.obxwsp")));

  // Builds the expected text of one window. Flags, position and screen are taken from the model,
  // since they may depend on the platform, while the sizes are fixed. The arguments are filled in
  // before the tabs are appended, so a percent sign in the tabs text could not be taken for a
  // place marker.
  auto window = [](WindowModel* w, const QString& tabs) {
    return QStringLiteral("        <window header=\"%1\" footer=\"%2\" selectedTabIndex=\"%3\">\n"
                          "            <dimensions>\n"
                          "                <width>1200</width>\n"
                          "                <height>800</height>\n"
                          "                <ismaximized>0</ismaximized>\n"
                          "                <isfullscreen>0</isfullscreen>\n"
                          "            </dimensions>\n"
                          "            <location>\n"
                          "                <x>%4</x>\n"
                          "                <y>%5</y>\n"
                          "                <screen>%6</screen>\n"
                          "            </location>\n")
               .arg(w->windowHeader() ? 1 : 0)
               .arg(w->windowFooter() ? 1 : 0)
               .arg(w->selectedTabIndex())
               .arg(w->windowX())
               .arg(w->windowY())
               .arg(w->windowScreen()) +
           tabs + QStringLiteral("        </window>\n");
  };
  QString frames;
  // A tab writes all four of its frames, even with layout 0. A frame without modules becomes a
  // single self-closing element.
  for (int f = 0; f < 4; ++f) {
    const QString head = QStringLiteral("                        <frame index=\"%1\" selectedmoduleindex=\"%2\" "
                                        "percentWidth=\"0.5\" percentHeight=\"0.5\"")
                             .arg(f)
                             .arg(tab->frames()->at(f)->selectedModuleIndex());
    if (f > 0) {
      frames += head + QStringLiteral("/>\n");
      continue;
    }
    frames += head + QStringLiteral(">\n"
                                    "                            <modules>\n"
                                    "                                <module index=\"0\">\n"
                                    "                                    <name>Statistics 1</name>\n"
                                    "                                    <defaultName>Statistics 1</defaultName>\n"
                                    "                                    <kind>3</kind>\n"
                                    "                                    <analysisOnlyAcceptsDocsAndNoRois>0"
                                    "</analysisOnlyAcceptsDocsAndNoRois>\n"
                                    "                                    <roiAnalysisCanBeAdded>1"
                                    "</roiAnalysisCanBeAdded>\n"
                                    "                                    <kinddetails>\n"
                                    "                                        <data/>\n"
                                    "                                        <config>\n"
                                    "                                            <showncolumns>\n");
    // The order of the names is part of the format, since the whole text is compared.
    for (const char* column : {"mean", "intensity", "stddev", "centerposition", "minimumposition", "maximumposition",
                               "numpixels", "singlepixelarea", "area", "length", "emissivity", "distance"})
      frames += QStringLiteral("                                                <column>%1</column>\n")
                    .arg(QLatin1String(column));
    frames += QStringLiteral("                                            </showncolumns>\n"
                             "                                            <namecolumnwidth>90</namecolumnwidth>\n"
                             "                                            <textsize>%1</textsize>\n"
                             "                                        </config>\n"
                             "                                    </kinddetails>\n"
                             "                                </module>\n"
                             "                            </modules>\n"
                             "                        </frame>\n")
                  .arg(static_cast<unsigned int>(stats->textSize()));
  }
  // The ampersand in the title has to be written as an entity.
  const QString tabs = QStringLiteral("            <tabs>\n"
                                      "                <tab>\n"
                                      "                    <title>A &amp; B</title>\n"
                                      "                    <layouttype>0</layouttype>\n"
                                      "                    <frames>\n") +
                       frames +
                       QStringLiteral("                    </frames>\n"
                                      "                </tab>\n"
                                      "            </tabs>\n");
  // The second window has no tabs and is given an empty string: the writer leaves the tabs element
  // out for it, whereas the functions element is written even when empty.
  const QString expected =
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!--Please do not modify this workspace file. The behavior of the application may be adversely "
                     "affected.-->\n"
                     "<workspace>\n"
                     "    <windows>\n") +
      window(first, tabs) + window(m_backend->windows()->at(1), QString()) +
      QStringLiteral("    </windows>\n"
                     "    <lastusedsuffixes>\n"
                     "        <statssuffix>1</statssuffix>\n"
                     "        <temporalplotsuffix>0</temporalplotsuffix>\n"
                     "        <lineprofilesuffix>0</lineprofilesuffix>\n"
                     "        <metadatasuffix>0</metadatasuffix>\n"
                     "        <sourceinfosuffix>0</sourceinfosuffix>\n"
                     "        <recordinfosuffix>0</recordinfosuffix>\n"
                     "        <measfuncsuffix>0</measfuncsuffix>\n"
                     "        <histogramsuffix>0</histogramsuffix>\n"
                     "    </lastusedsuffixes>\n"
                     "    <functions/>\n"
                     "</workspace>\n");
  QFile file(m_sandbox.path(QStringLiteral("golden.obxwsp")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
}

// A recording beside the workspace is saved by its bare name; the saved
// workspace reopens with its image view and saves the same bytes again. A
// statistics module of the recording's ROIs is saved with them and read
// back into its record.
TEST_F(WorkspaceFileTest, AnImageViewWorkspaceReopensAndSavesTheSameBytes)
{
  const QString recording = WriteTestContainer(m_sandbox.path(), QStringLiteral("run"), 3);
  ASSERT_FALSE(recording.isEmpty());
  Write("single.obxwsp", Backend::oneFileWorkspace(Template(), recording));
  ASSERT_TRUE(m_backend->workspace()->open(Url("single.obxwsp"), true));
  // The module is looked up afresh on each call, because opening a workspace again builds new
  // modules. Each step tests for null, as the selected module or its document may not be there yet
  // while the wait runs.
  auto opened = [this] {
    Module* module = m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->selectedModule();
    return module && module->documentModel() && module->documentModel()->filePlayer()->opened();
  };
  ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
  WindowModel* second = m_backend->newWindow(false, true);
  second->addTab()->setTitle(QStringLiteral("Second"));
  // The platform places a window once its view is shown, a few events later
  // (off-screen, a window at 0, 0 is moved in by its frame margins). Both
  // windows start at the same default place, so the new one has settled
  // when it stands where the first one does; saved before that, it would
  // reopen where the platform moves it, not where it was saved.
  const WindowModel* firstWindow = m_backend->windows()->at(0);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return second->windowX() == firstWindow->windowX() && second->windowY() == firstWindow->windowY(); },
      20000));
  ASSERT_TRUE(m_backend->workspace()->save(Url("saved.obxwsp")));
  const QByteArray first = Read("saved.obxwsp");
  ASSERT_FALSE(first.isEmpty());
  // The bare name stands for a place relative to the workspace file. The record checked after
  // reopening holds the full place again.
  EXPECT_EQ(ElementText(first, QStringLiteral("fileurl")), QStringLiteral("run.obx"));

  m_backend->workspace()->newUntitled();
  ASSERT_TRUE(m_backend->workspace()->open(Url("saved.obxwsp"), false));
  ASSERT_EQ(m_backend->windows()->size(), 2);
  EXPECT_EQ(m_backend->windows()->at(1)->tabs()->at(0)->title(), QStringLiteral("Second"));
  ASSERT_EQ(m_backend->workspace()->records().fileImageryViews.size(), 1);
  EXPECT_EQ(m_backend->workspace()->records().fileImageryViews.at(0).fileUrl, recording);
  ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
  // Saved under a new name in the same folder. In another folder the recording's relative name,
  // and with it the bytes, could differ.
  ASSERT_TRUE(m_backend->workspace()->save(Url("again.obxwsp")));
  // Compared as standard strings, which GoogleTest prints as readable text when they differ.
  EXPECT_EQ(Read("again.obxwsp").toStdString(), first.toStdString());

  // The statistics module of the reopened recording's ROIs.
  Frame* frame = m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(1);
  qor::ir::DocumentModel* document = m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->selectedModule()
                                         ->documentModel();
  qor::ir::RoiModel* a = document->rois()->createRoi(qor::ir::RoiModel::RECT);
  qor::ir::RoiModel* b = document->rois()->createRoi(qor::ir::RoiModel::RECT);
  ASSERT_TRUE(a && b);
  // The module is made for ROI b alone, while the difference added below runs from a to b. So the
  // saved list of ROIs holds one index, although the difference also names the other ROI.
  auto* stats = new StatsModuleModel(m_backend.get(), QStringLiteral("Statistics 1"), document, b, false);
  frame->addModule(stats, true);
  // Indices and names are copied before the workspace is replaced. The checks after reopening use
  // these copies and not the ROI pointers, which belong to the old document.
  const int ia = static_cast<int>(document->rois()->roiModels().indexOf(a));
  const int ib = static_cast<int>(document->rois()->roiModels().indexOf(b));
  stats->addDeltaMeasurement(0, ia, 0, ib, true);
  const QString nameA = a->name();
  const QString nameB = b->name();
  ASSERT_TRUE(m_backend->workspace()->save(Url("stats.obxwsp")));
  m_backend->workspace()->newUntitled();
  ASSERT_TRUE(m_backend->workspace()->open(Url("stats.obxwsp"), false));
  // The records show what was read from the file, whether or not the recording has finished
  // opening, so no wait is needed here.
  const WorkspaceRecords& records = m_backend->workspace()->records();
  ASSERT_EQ(records.statistics.size(), 1);
  const WorkspaceModuleEntry& entry = records.statistics.at(0);
  // The module was added to the second frame, which has index 1.
  EXPECT_EQ(entry.frameIndex, 1);
  ASSERT_EQ(entry.documents.size(), 1);
  // Documents are named by kind of source and place, and ROIs by index in the module's list but by
  // name in its differences.
  EXPECT_EQ(entry.documents.at(0).sourceType, kWorkspaceSourceFile);
  EXPECT_EQ(entry.documents.at(0).identity, recording);
  EXPECT_EQ(entry.documents.at(0).roiIndices, QList<int>{ib});
  ASSERT_EQ(entry.deltas.size(), 1);
  EXPECT_EQ(entry.deltas.at(0).firstDocIdentity, recording);
  EXPECT_EQ(entry.deltas.at(0).firstRoi, nameA);
  EXPECT_EQ(entry.deltas.at(0).secondRoi, nameB);
  EXPECT_TRUE(entry.deltas.at(0).prefixSourceName);
  EXPECT_EQ(entry.shownColumns.size(), 13);
}

TEST_F(WorkspaceFileTest, AnImageViewKeepsItsSliderUnitAndTimePrecisionThroughTheWorkspace)
{
  const QString recording = WriteTestContainer(m_sandbox.path(), QStringLiteral("run"), 3);
  ASSERT_FALSE(recording.isEmpty());
  Write("single.obxwsp", Backend::oneFileWorkspace(Template(), recording));
  // Looks the view up on each call, since every reopening in this test replaces it. The cast gives
  // null when nothing is selected or the module is of another kind, and the wait below relies on
  // that.
  auto view = [this]() -> ImageryViewModuleModel* {
    return qobject_cast<ImageryViewModuleModel*>(
        m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->selectedModule());
  };
  auto opened = [&view] { return view() && view()->documentModel() && view()->documentModel()->filePlayer()->opened(); };
  ASSERT_TRUE(m_backend->workspace()->open(Url("single.obxwsp"), true));
  ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
  view()->setSliderDisplayUnit(AppSettingsModel::SLIDER_DISPLAY_ABS_TIME);
  view()->documentModel()->filePlayer()->times()->setShowMicrosecondsInTimes(false);
  ASSERT_TRUE(m_backend->workspace()->save(Url("saved.obxwsp")));
  const QByteArray first = Read("saved.obxwsp");
  ASSERT_FALSE(first.isEmpty());
  // The absolute time unit is stored as 2, and hidden microseconds as a precision of 3 digits. The
  // edits further down search for exactly these values.
  EXPECT_EQ(ElementText(first, QStringLiteral("sliderdisplayunit")), QStringLiteral("2"));
  EXPECT_EQ(ElementText(first, QStringLiteral("fractionalsecondsprecision")), QStringLiteral("3"));

  m_backend->workspace()->newUntitled();
  ASSERT_TRUE(m_backend->workspace()->open(Url("saved.obxwsp"), false));
  // The unit and the precision are read only after the recording has opened, because they are
  // reached through the selected view and its player.
  ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
  EXPECT_EQ(view()->sliderDisplayUnit(), AppSettingsModel::SLIDER_DISPLAY_ABS_TIME);
  EXPECT_FALSE(view()->documentModel()->filePlayer()->times()->showMicrosecondsInTimes());
  ASSERT_TRUE(m_backend->workspace()->save(Url("again.obxwsp")));
  EXPECT_EQ(Read("again.obxwsp"), first);

  // A unit this program does not know reads as the last one it does; any
  // precision but 6 shows milliseconds, 6 microseconds.
  struct SCase
  {
    const char* unit;
    const char* precision;
    AppSettingsModel::QSettingPlaybackSliderDisplayUnit expectedUnit;
    bool microseconds;
  };
  // Unit 99 falls back to the absolute time, the last one known. A precision of 0 is not 6 and so
  // shows milliseconds. Unit and precision vary together, which lets three files cover both.
  const SCase cases[] = {
      {"99", "6", AppSettingsModel::SLIDER_DISPLAY_ABS_TIME, true},
      {"1", "0", AppSettingsModel::SLIDER_DISPLAY_REL_TIME, false},
      {"0", "6", AppSettingsModel::SLIDER_DISPLAY_FRAME, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.unit);
    QByteArray edited = first;
    // The pattern includes the old value, so it matches because the first save wrote 2 and 3, as
    // checked above. With other values the replacement would change nothing and the file would be
    // opened unedited.
    edited.replace("<sliderdisplayunit>2<", QByteArray("<sliderdisplayunit>") + c.unit + "<");
    edited.replace("<fractionalsecondsprecision>3<", QByteArray("<fractionalsecondsprecision>") + c.precision + "<");
    Write("edited.obxwsp", edited);
    m_backend->workspace()->newUntitled();
    ASSERT_TRUE(m_backend->workspace()->open(Url("edited.obxwsp"), false));
    ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
    EXPECT_EQ(view()->sliderDisplayUnit(), c.expectedUnit);
    EXPECT_EQ(view()->documentModel()->filePlayer()->times()->showMicrosecondsInTimes(), c.microseconds);
  }
}

// Spatial calibration switched off over a recording that knows its field of
// view is saved as off, not as a manual calibration that would read back
// switched on; a manual one keeps its values.
TEST_F(WorkspaceFileTest, SpatialCalibrationOffIsSavedAsOff)
{
  const QString recording = WriteTestContainer(m_sandbox.path(), QStringLiteral("run"), 3);
  ASSERT_FALSE(recording.isEmpty());
  Write("single.obxwsp", Backend::oneFileWorkspace(Template(), recording));
  auto view = [this]() -> ImageryViewModuleModel* {
    return qobject_cast<ImageryViewModuleModel*>(
        m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->selectedModule());
  };
  auto opened = [&view] { return view() && view()->documentModel() && view()->documentModel()->filePlayer()->opened(); };
  // The recording's field of view as its worker would report it.
  auto reportFov = [&view] {
    // Hands the model a valid field of view directly, so that the test does not depend on the test
    // recording carrying one.
    qor::reduce::CFOVReduceObject fov;
    fov.valid = true;
    fov.ihfov = 450.0;
    fov.ivfov = 380.0;
    view()->documentModel()->fovModel()->updateFovWorker(fov);
  };
  ASSERT_TRUE(m_backend->workspace()->open(Url("single.obxwsp"), true));
  ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
  // Reported after the recording has opened, since the view and its document have to exist before
  // they can be given a field of view.
  reportFov();
  // A reported field of view starts as a manual calibration with its own
  // values; the user switches it off.
  view()->spatialCalibrationModel()->setSelectedMethodIndex(0);
  ASSERT_EQ(view()->spatialCalibrationModel()->selectedMethodIndex(), 0);
  ASSERT_TRUE(m_backend->workspace()->save(Url("off.obxwsp")));
  const QByteArray off = Read("off.obxwsp");
  EXPECT_EQ(ElementText(off, QStringLiteral("method")), QStringLiteral("0"));
  // With the calibration off, the manual values must be absent from the file altogether; the
  // method number alone is not enough.
  EXPECT_FALSE(off.contains("manualihfov")) << off.toStdString();

  view()->spatialCalibrationModel()->setSelectedMethodIndex(3);
  // Both 1.5 and 1.25 have exact binary forms, so their text can be compared literally.
  view()->spatialCalibrationModel()->setManualIhFov(1.5);
  view()->spatialCalibrationModel()->setManualIvFov(1.25);
  view()->spatialCalibrationModel()->setSelectedManualFovUnitIndex(0);
  ASSERT_TRUE(m_backend->workspace()->save(Url("manual.obxwsp")));
  const QByteArray manual = Read("manual.obxwsp");
  EXPECT_EQ(ElementText(manual, QStringLiteral("method")), QStringLiteral("3"));
  EXPECT_EQ(ElementText(manual, QStringLiteral("manualihfov")), QStringLiteral("1.5"));
  EXPECT_EQ(ElementText(manual, QStringLiteral("manualivfov")), QStringLiteral("1.25"));
}

// A stored unit outside its list: a length or horizontal-angle unit, which
// the calibration computes as metres or radians, comes back as that entry;
// a manual unit, which gives no result, comes back as stored. The stored
// values themselves are taken as they are.
TEST_F(WorkspaceFileTest, SpatialCalibrationUnitsOutsideTheirListsComeBackAsComputed)
{
  const QString recording = WriteTestContainer(m_sandbox.path(), QStringLiteral("run"), 3);
  ASSERT_FALSE(recording.isEmpty());
  Write("single.obxwsp", Backend::oneFileWorkspace(Template(), recording));
  auto view = [this]() -> ImageryViewModuleModel* {
    return qobject_cast<ImageryViewModuleModel*>(
        m_backend->windows()->at(0)->tabs()->at(0)->frames()->at(0)->selectedModule());
  };
  auto opened = [&view] { return view() && view()->documentModel() && view()->documentModel()->filePlayer()->opened(); };
  ASSERT_TRUE(m_backend->workspace()->open(Url("single.obxwsp"), true));
  ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
  SpatialCalibrationModel* cal = view()->spatialCalibrationModel();
  // One stored unit and what must come back for it. The method is the one under which the writer
  // puts out that element, and the function reads the matching index from the model after
  // reopening.
  struct SCase
  {
    int method;
    const char* element;
    const char* stored;
    std::function<int(SpatialCalibrationModel*)> index;
    int expected;
  };
  // Horizontal unit 7, distance unit 9 and length unit -3 are outside their lists and read as
  // entry 0. Length unit 3 is valid and stays 3, which shows that the fallback does not touch good
  // values. Manual unit 5 is kept as it was stored.
  const SCase cases[] = {
      {1, "horizontalfovunit", "7", [](SpatialCalibrationModel* m) { return m->selectedHorizontalFovUnitIndex(); }, 0},
      {4, "roidistanceunit", "9", [](SpatialCalibrationModel* m) { return m->selectedDistanceUnitIndex(); }, 0},
      {4, "roilengthunit", "-3", [](SpatialCalibrationModel* m) { return m->selectedLineRoiLengthUnitIndex(); }, 0},
      {4, "roilengthunit", "3", [](SpatialCalibrationModel* m) { return m->selectedLineRoiLengthUnitIndex(); }, 3},
      {3, "manualfovunit", "5", [](SpatialCalibrationModel* m) { return m->selectedManualFovUnitIndex(); }, 5},
  };
  // Written only while the recording has a field of view, as its worker
  // would report one.
  auto reportFov = [&view] {
    qor::reduce::CFOVReduceObject fov;
    fov.valid = true;
    fov.ihfov = 450.0;
    fov.ivfov = 380.0;
    view()->documentModel()->fovModel()->updateFovWorker(fov);
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.stored);
    // Each round ends with a newly opened document, so the field of view has to be reported again
    // before the save.
    reportFov();
    // Fetched anew, because the reopening at the end of the previous round replaced the view and
    // its calibration model.
    cal = view()->spatialCalibrationModel();
    cal->setSelectedMethodIndex(c.method);
    // The length unit is saved as 1, so the 0 expected for the stored -3 cannot be a leftover of
    // this save.
    cal->setSelectedLineRoiLengthUnitIndex(1);
    ASSERT_TRUE(m_backend->workspace()->save(Url("stored.obxwsp")));
    QByteArray stored = Read("stored.obxwsp");
    const QByteArray open = QByteArray("<") + c.element + ">";
    const int start = stored.indexOf(open);
    // If the writer left the element out, the search gives -1 and the test stops here, before the
    // edit below would work with a wrong position.
    ASSERT_GE(start, 0) << stored.toStdString();
    // The element holds plain text, so the next closing tag after its start is its own.
    const int end = stored.indexOf("</", start);
    // Replaces just the text between the tags. For <roilengthunit>1</roilengthunit> starting at
    // 100, the opening tag is 15 long and the closing tag starts at 116, so 116 - 100 - 15 = 1
    // character is replaced at 115.
    stored.replace(start + open.size(), end - start - open.size(), c.stored);
    Write("edited.obxwsp", stored);
    m_backend->workspace()->newUntitled();
    ASSERT_TRUE(m_backend->workspace()->open(Url("edited.obxwsp"), false));
    ASSERT_TRUE(QTest::qWaitFor(opened, 20000));
    EXPECT_EQ(c.index(view()->spatialCalibrationModel()), c.expected);
  }
}

} // namespace
