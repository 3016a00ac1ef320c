/*
 * Checks WidgetFileDialog from both sides: the tests set its properties and watch its signals,
 * then act as the user on the QFileDialog widget it puts on screen. The usual path is to
 * configure, open(), fetch the widget with shownDialog(), put a name in with selectFile(), press
 * OK with accept(), and compare the resulting URLs, title and signals. A replace question runs its
 * own event loop inside accept(), so a CQuestionAnswerer has to be in place before that call. The
 * fixture gives the tests a temporary folder, and most expected URLs are built from it.
 */
#include "qorui/dialogs/WidgetFileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// The one file dialog on screen, or null.
QFileDialog* shownDialog()
{
  QFileDialog* found = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Hidden dialogs have to be skipped: a WidgetFileDialog keeps its QFileDialog after closing,
    // and that one is still a top-level widget.
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
      EXPECT_EQ(found, nullptr) << "more than one dialog shown";
      found = dialog;
    }
  }
  return found;
}

// The user's OK: QFileDialog's accept, reached through QDialog's public slot.
void accept(QFileDialog* dialog)
{
  // QFileDialog declares accept() protected, so a direct call would not compile. The function is
  // virtual, so the call through the base class still runs the file dialog's own checks.
  static_cast<QDialog*>(dialog)->accept();
}

// Answers every question a dialog asks with one button, from inside the
// question's own event loop, and keeps the questions' texts.
class CQuestionAnswerer
{
public:
  // The asker is kept as a raw pointer and has to outlive this object. The tests declare the
  // answerer after the dialog, so it is destroyed first.
  CQuestionAnswerer(QWidget* asker, QMessageBox::StandardButton answer)
  {
    // A zero interval fires whenever the running event loop has nothing else to do, including the
    // loop of the question box, where accept() is blocked until an answer comes.
    m_poll.setInterval(0);
    QObject::connect(&m_poll, &QTimer::timeout, [this, asker, answer] {
      // The search covers the asker's children only, at any depth. A box that is already hidden
      // has been answered and must not be counted twice.
      auto* box = asker->findChild<QMessageBox*>();
      if (box == nullptr || !box->isVisible())
        return;
      // The text is read before the click, since the click ends the question and the box may be
      // gone afterwards.
      questions.append(box->text());
      // button() returns null for a button the box does not have, so the answer must be one the
      // question offers.
      box->button(answer)->click();
    });
    m_poll.start();
  }

  QStringList questions;

private:
  QTimer m_poll;
};

class WidgetFileDialogTest : public ::testing::Test
{
protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs without its folder.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  // A dialog over the temporary folder that shows the widget dialog.
  std::unique_ptr<WidgetFileDialog> makeDialog()
  {
    auto dialog = std::make_unique<WidgetFileDialog>();
    // The tests work on the Qt widget itself, so the platform's own dialog must not take its
    // place.
    dialog->setDontUseNativeDialog(true);
    dialog->setFolder(QUrl::fromLocalFile(m_dir.path()));
    return dialog;
  }

  // Makes an empty file, closed when the QFile goes out of scope. A failed ASSERT leaves only this
  // helper; the calling test is marked failed but goes on.
  void touch(const QString& name)
  {
    QFile file(m_dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QTemporaryDir m_dir;
};

TEST_F(WidgetFileDialogTest, FreshDialogSavesOneFileUnderTheSaveTitle)
{
  WidgetFileDialog dialog;
  dialog.setDontUseNativeDialog(true);
  EXPECT_FALSE(dialog.visible());
  EXPECT_TRUE(dialog.fileUrls().isEmpty());
  EXPECT_EQ(dialog.modality(), Qt::WindowModal);
  QSignalSpy title(&dialog, &WidgetFileDialog::titleChanged);
  QSignalSpy visible(&dialog, &WidgetFileDialog::visibleChanged);
  QSignalSpy rejected(&dialog, &WidgetFileDialog::rejected);

  dialog.open();
  QFileDialog* shown = shownDialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(dialog.title(), "Save File");
  EXPECT_EQ(shown->windowTitle(), "Save File");
  // The caller set no title, so open() picked one for the mode and announced it once.
  EXPECT_EQ(title.count(), 1);
  EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(shown->fileMode(), QFileDialog::AnyFile);
  EXPECT_TRUE(shown->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_TRUE(dialog.visible());

  // Hiding an open dialog counts as cancelling it, hence the rejected signal below.
  dialog.setVisible(false);
  EXPECT_EQ(shownDialog(), nullptr);
  EXPECT_FALSE(dialog.visible());
  EXPECT_EQ(rejected.count(), 1);
  EXPECT_EQ(visible.count(), 3); // open, the outcome, close

  // The dialog is reused and the title stays.
  dialog.setSelectExisting(true);
  dialog.setVisible(true);
  EXPECT_EQ(shownDialog(), shown);
  EXPECT_EQ(dialog.title(), "Save File");
  EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptOpen);
  dialog.close();
}

struct SModeCase
{
  bool existing;
  bool folder;
  bool multiple;
  QFileDialog::FileMode fileMode;
  QFileDialog::AcceptMode acceptMode;
  const char* title;
};

TEST_F(WidgetFileDialogTest, SelectFlagsChooseModeAndTitle)
{
  // The folder flag wins over the other two: even without the existing flag it gives an open
  // dialog. The multiple flag matters only when existing files are selected, so it leaves a save
  // dialog unchanged.
  const SModeCase cases[] = {
      {false, false, false, QFileDialog::AnyFile, QFileDialog::AcceptSave, "Save File"},
      {false, false, true, QFileDialog::AnyFile, QFileDialog::AcceptSave, "Save File"},
      {true, false, false, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, "Open File"},
      {true, false, true, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen, "Open File"},
      {true, true, true, QFileDialog::Directory, QFileDialog::AcceptOpen, "Select Folder"},
      {false, true, false, QFileDialog::Directory, QFileDialog::AcceptOpen, "Select Folder"},
  };
  for (const SModeCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case needs a fresh dialog, because a title once chosen stays: a shared one would still
    // say "Save File" in the third case.
    const auto dialog = makeDialog();
    dialog->setSelectExisting(c.existing);
    dialog->setSelectFolder(c.folder);
    dialog->setSelectMultiple(c.multiple);
    dialog->open();
    QFileDialog* shown = shownDialog();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->fileMode(), c.fileMode);
    EXPECT_EQ(shown->acceptMode(), c.acceptMode);
    EXPECT_EQ(shown->testOption(QFileDialog::ShowDirsOnly), c.folder);
    EXPECT_EQ(dialog->title(), c.title);
    dialog->close();
  }
}

struct SSuffixCase
{
  const char* filter;
  const char* defaultSuffix;
  const char* typed;
  const char* chosen;
};

TEST_F(WidgetFileDialogTest, SaveDialogAppendsTheFiltersExtensionOrTheDefaultSuffix)
{
  // A name is kept if it ends in one of the filter's extensions, compared with case; otherwise the
  // first usable one is added, so pic.JPG becomes pic.JPG.png. A bare * or *.* offers none, which
  // is why (* *.txt) gives notes.txt. Without patterns the default suffix is used, with or without
  // its dot.
  const SSuffixCase cases[] = {
      {"Images (*.png *.jpg)", "", "pic", "pic.png"},
      {"Images (*.png *.jpg)", "", "pic.jpg", "pic.jpg"},
      {"Images (*.png *.jpg)", "", "pic.JPG", "pic.JPG.png"},
      {"Raw frames", "raw", "pic.dat", "pic.dat.raw"},
      {"Raw frames", ".raw", "pic", "pic.raw"},
      {"Odd (x.a) (*.csv)", "", "t", "t.csv"},
      {"Reversed )*.csv(", "", "t", "t"},
      {"All files (*.*)", "", "notes", "notes"},
      {"All files (* *.txt)", "", "notes", "notes.txt"},
  };
  for (const SSuffixCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto dialog = makeDialog();
    // The tested filter comes second, so code that took the first filter instead of the selected
    // one would produce .bin names.
    dialog->setNameFilters({QStringLiteral("Other (*.bin)"), QString::fromUtf8(c.filter)});
    dialog->setSelectedNameFilter(QString::fromUtf8(c.filter));
    dialog->setDefaultSuffix(QString::fromUtf8(c.defaultSuffix));
    QSignalSpy accepted(dialog.get(), &WidgetFileDialog::accepted);
    dialog->open();
    QFileDialog* shown = shownDialog();
    ASSERT_NE(shown, nullptr);
    shown->selectFile(QString::fromUtf8(c.typed));
    accept(shown);
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialog->selectedNameFilter(), QString::fromUtf8(c.filter));
    EXPECT_EQ(dialog->fileUrl(), QUrl::fromLocalFile(m_dir.filePath(QString::fromUtf8(c.chosen))));
  }
}

struct SReplaceCase
{
  const char* name;
  const char* existing;
  const char* typed;
  QMessageBox::StandardButton answer;
  const char* question; // the file asked about, or empty for no question
  bool accepted;
};

TEST_F(WidgetFileDialogTest, SaveDialogAsksAboutTheFileWithItsExtension)
{
  // The question concerns the final name. In the third case roi exists, but roi.csv would be
  // written, so nothing is asked. Cases without a question carry the answer No, so an unexpected
  // question would also block acceptance.
  const SReplaceCase cases[] = {
      {"extension added, file there, kept", "roi.csv", "roi", QMessageBox::No, "roi.csv", false},
      {"extension added, file there, replaced", "roi.csv", "roi", QMessageBox::Yes, "roi.csv", true},
      {"only the typed name there", "roi", "roi", QMessageBox::No, "", true},
      {"typed with the extension", "roi.csv", "roi.csv", QMessageBox::Yes, "roi.csv", true},
      {"nothing there", "other.csv", "roi", QMessageBox::No, "", true},
  };
  for (const SReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case, since roi.csv left from the first case would bring up a question in the
    // third.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile existing(dir.filePath(QString::fromUtf8(c.existing)));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    WidgetFileDialog dialog;
    dialog.setDontUseNativeDialog(true);
    dialog.setFolder(QUrl::fromLocalFile(dir.path()));
    dialog.setNameFilters({QStringLiteral("CSV files (*.csv)")});
    QSignalSpy accepted(&dialog, &WidgetFileDialog::accepted);
    dialog.open();
    QFileDialog* shown = shownDialog();
    ASSERT_NE(shown, nullptr);
    shown->selectFile(QString::fromUtf8(c.typed));
    CQuestionAnswerer answerer(shown, c.answer);
    accept(shown);

    const QString question = QString::fromUtf8(c.question);
    EXPECT_EQ(answerer.questions,
              question.isEmpty() ? QStringList() : QStringList{question + " already exists.\nDo you want to replace it?"});
    EXPECT_EQ(accepted.count(), c.accepted ? 1 : 0);
    // Kept: the dialog stays open for another name.
    EXPECT_EQ(shown->isVisible(), !c.accepted);
    EXPECT_EQ(dialog.visible(), !c.accepted);
    if (c.accepted)
      EXPECT_EQ(dialog.fileUrl(), QUrl::fromLocalFile(dir.filePath("roi.csv")));
    dialog.close();
  }
}

TEST_F(WidgetFileDialogTest, OpenDialogAsksNothingAboutAnExistingFile)
{
  touch("roi.csv");
  const auto dialog = makeDialog();
  dialog->setNameFilters({QStringLiteral("CSV files (*.csv)")});
  dialog->setSelectExisting(true);
  QSignalSpy accepted(dialog.get(), &WidgetFileDialog::accepted);
  dialog->open();
  QFileDialog* shown = shownDialog();
  ASSERT_NE(shown, nullptr);
  shown->selectFile("roi.csv");
  // With No as the answer, a wrongly asked question would show up twice: in the list and as a
  // missing acceptance.
  CQuestionAnswerer answerer(shown, QMessageBox::No);
  accept(shown);
  EXPECT_TRUE(answerer.questions.isEmpty());
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_EQ(dialog->fileUrl(), QUrl::fromLocalFile(m_dir.filePath("roi.csv")));
}

TEST_F(WidgetFileDialogTest, OpenDialogsReturnTheChosenFilesUnchanged)
{
  touch("pic");
  touch("a.JPG");
  touch("b.JPG");
  const auto dialog = makeDialog();
  dialog->setNameFilters({QStringLiteral("Images (*.png *.jpg)")});
  dialog->setSelectExisting(true);
  dialog->open();
  QFileDialog* shown = shownDialog();
  ASSERT_NE(shown, nullptr);
  // The name has no extension although the filter has two; adding one, as a save dialog does,
  // would name a file that is not there.
  shown->selectFile("pic");
  accept(shown);
  EXPECT_EQ(dialog->fileUrl(), QUrl::fromLocalFile(m_dir.filePath("pic")));

  dialog->setSelectMultiple(true);
  dialog->open();
  // Several names go into the name field as a user would type them, each in quotes. The widget
  // pointer is still good because the second open() reuses it.
  shown->selectFile("\"a.JPG\" \"b.JPG\"");
  accept(shown);
  EXPECT_EQ(dialog->fileUrls(),
            QList<QUrl>({QUrl::fromLocalFile(m_dir.filePath("a.JPG")), QUrl::fromLocalFile(m_dir.filePath("b.JPG"))}));
  // With two files there is no single one to name, so callers must read fileUrls().
  EXPECT_TRUE(dialog->fileUrl().isEmpty());
}

TEST_F(WidgetFileDialogTest, FiltersAlsoOfferUpperCasePatterns)
{
  const auto dialog = makeDialog();
  // Upper-case forms are added after the given patterns, and only where they differ: *.SEQ is not
  // repeated, and * has no letters to change.
  const QStringList filters = {QStringLiteral("Recordings (*.sfmov *.SEQ *.ats)"), QStringLiteral("*.csv"),
                               QStringLiteral("All (*)")};
  dialog->setNameFilters(filters);
  dialog->open();
  QFileDialog* shown = shownDialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->nameFilters(),
            QStringList({"Recordings (*.sfmov *.SEQ *.ats *.SFMOV *.ATS)", "*.csv *.CSV", "All (*)"}));
  // Callers get back their own filter texts, not the widened ones the widget shows; the selected
  // filter is translated back in the same way.
  EXPECT_EQ(dialog->nameFilters(), filters);
  EXPECT_EQ(dialog->selectedNameFilter(), filters.at(0));
  dialog->setSelectedNameFilterIndex(1);
  EXPECT_EQ(shown->selectedNameFilter(), "*.csv *.CSV");
  EXPECT_EQ(dialog->selectedNameFilter(), "*.csv");
  EXPECT_EQ(dialog->selectedNameFilterIndex(), 1);
  dialog->close();
}

TEST_F(WidgetFileDialogTest, FilterIndexOutsideTheListChangesNothing)
{
  WidgetFileDialog dialog;
  dialog.setNameFilters({"A (*.a)", "B (*.b)"});
  QSignalSpy changed(&dialog, &WidgetFileDialog::selectedNameFilterChanged);
  EXPECT_EQ(dialog.selectedNameFilterIndex(), -1);
  // Two filters make 0 and 1 the valid indexes, so 2 is just past the end. Setting 1 twice further
  // down signals once.
  dialog.setSelectedNameFilterIndex(2);
  dialog.setSelectedNameFilterIndex(-1);
  EXPECT_EQ(changed.count(), 0);
  dialog.setSelectedNameFilterIndex(1);
  dialog.setSelectedNameFilterIndex(1);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(dialog.selectedNameFilter(), "B (*.b)");
  EXPECT_EQ(dialog.selectedNameFilterIndex(), 1);
}

TEST_F(WidgetFileDialogTest, AcceptanceInAnotherFolderMovesTheFolderBeforeAccepted)
{
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("other"));
  const auto dialog = makeDialog();
  QStringList order;
  QObject::connect(dialog.get(), &WidgetFileDialog::folderChanged, [&] { order << "folder"; });
  QObject::connect(dialog.get(), &WidgetFileDialog::visibleChanged, [&] { order << "visible"; });
  QObject::connect(dialog.get(), &WidgetFileDialog::accepted, [&] { order << "accepted"; });
  dialog->open();
  QFileDialog* shown = shownDialog();
  ASSERT_NE(shown, nullptr);
  // Drops the signals of open(), so that only those of the acceptance are compared.
  order.clear();
  shown->selectFile(m_dir.filePath("other/run.csv"));
  accept(shown);
  // The folder comes first, so a handler of accepted already reads the new folder and a dialog
  // that is no longer visible.
  EXPECT_EQ(order, QStringList({"folder", "visible", "accepted"}));
  EXPECT_EQ(dialog->folder(), QUrl::fromLocalFile(m_dir.filePath("other") + "/"));
  EXPECT_FALSE(dialog->visible());

  // The same folder again: no change.
  order.clear();
  dialog->open();
  shown->selectFile(m_dir.filePath("other/second.csv"));
  accept(shown);
  // The first visible comes from open(), the second from the acceptance.
  EXPECT_EQ(order, QStringList({"visible", "visible", "accepted"}));
}

TEST_F(WidgetFileDialogTest, AcceptanceInTheFolderAsSetChangesNoFolder)
{
  // The folder is set without a trailing slash, which the chosen file's
  // folder has.
  const auto dialog = makeDialog();
  QSignalSpy folder(dialog.get(), &WidgetFileDialog::folderChanged);
  dialog->open();
  QFileDialog* shown = shownDialog();
  ASSERT_NE(shown, nullptr);
  shown->selectFile(m_dir.filePath("run.csv"));
  accept(shown);
  // The two spellings of the folder must compare equal, or an OK in the unchanged folder would
  // report a change.
  EXPECT_EQ(folder.count(), 0);
  EXPECT_EQ(dialog->folder(), QUrl::fromLocalFile(m_dir.path()));
}

TEST_F(WidgetFileDialogTest, DefaultNameIsProposedInTheFolderAsItIs)
{
  const auto dialog = makeDialog();
  // In a URL, # starts a fragment and % an escape, so the name survives only if it is treated as a
  // file name throughout.
  dialog->setDefaultName("run #1 100%.csv");
  dialog->open();
  QFileDialog* shown = shownDialog();
  ASSERT_NE(shown, nullptr);
  // No file is selected first: OK takes the proposed name.
  accept(shown);
  EXPECT_EQ(dialog->fileUrl(), QUrl::fromLocalFile(m_dir.filePath("run #1 100%.csv")));
}

TEST(WidgetFileDialogShortcutsTest, SixWritableFoldersAsFileUrls)
{
  const QVariantMap shortcuts = WidgetFileDialog().shortcuts();
  // The keys come sorted because QVariantMap is an ordered map.
  EXPECT_EQ(shortcuts.keys(), QStringList({"desktop", "documents", "home", "movies", "music", "pictures"}));
  EXPECT_EQ(shortcuts.value("home").toUrl(),
            QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::HomeLocation)));
  // An empty URL is not a local file, so a folder without a location fails here.
  for (const QVariant& url : shortcuts)
    EXPECT_TRUE(url.toUrl().isLocalFile());
}

} // namespace
