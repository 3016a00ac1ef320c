/*
 * Puts view-side properties over one QFileDialog. Setters store their value, and some pass it
 * straight to a dialog that exists; prepare brings a new or reused dialog up to date before open
 * shows it. Filters live in two lists of equal order, as given and with upper-case patterns added:
 * the dialog sees the second, the properties speak in the first. Chosen names pass through
 * fileUrls, which adds a missing extension, so the question about replacing a file, the folder
 * taken over on acceptance and the views work with the same name. The dialog's accepted and
 * rejected signals clear the visible flag.
 */
#include "qorui/dialogs/WidgetFileDialog.h"

#include "qorui/PropertyUtil.h"
#include "qorui/paths/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace {

// Where a filter lists its patterns: between its last "(" and its last ")".
bool patternSpan(const QString& filter, qsizetype& open, qsizetype& close)
{
  // Taking the last "(" and ")" lets a name carry its own: in "Raw (16 bit) (*.raw)" the span is
  // "*.raw". Both positions are written even when the result is false, so callers may use them
  // only after true.
  open = filter.lastIndexOf(QLatin1Char('('));
  close = filter.lastIndexOf(QLatin1Char(')'));
  return open >= 0 && close >= 0 && open < close;
}

// A "[" counts because it opens a character set in a wildcard pattern.
bool isWildcard(QChar c)
{
  return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[');
}

// The patterns with their upper-case forms added after them, where those
// differ and are not listed yet.
QString withUpperCasePatterns(const QString& patternList)
{
  const QStringList patterns = patternList.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList added;
  for (const QString& pattern : patterns) {
    const QString upper = pattern.toUpper();
    // "*.a *.B *.a" gains only "*.A": "*.B" is its own upper-case form, and the repeated "*.a"
    // finds "*.A" in the added list already.
    if (upper != pattern && !patterns.contains(upper) && !added.contains(upper))
      added.append(upper);
  }
  if (added.isEmpty())
    return patternList;
  return patternList + QLatin1Char(' ') + added.join(QLatin1Char(' '));
}

// A filter with upper-case patterns added: "Name (*.a *.b)" or a bare
// pattern list "*.a *.b", which the dialog takes as well.
QString withUpperCaseFilter(const QString& filter)
{
  qsizetype open = 0;
  qsizetype close = 0;
  // left keeps the "(" and mid(close) keeps the ")" with whatever follows it: "Runs (*.seq)"
  // becomes "Runs (*.seq *.SEQ)".
  if (patternSpan(filter, open, close))
    return filter.left(open + 1) + withUpperCasePatterns(filter.mid(open + 1, close - open - 1)) + filter.mid(close);
  const QStringList tokens = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Every token must hold a wildcard before the text counts as a bare pattern list, so a plain
  // name such as "All files" stays as it is.
  const bool barePatterns = !tokens.isEmpty() && std::all_of(tokens.begin(), tokens.end(), [](const QString& token) {
    return std::any_of(token.begin(), token.end(), isWildcard);
  });
  return barePatterns ? withUpperCasePatterns(filter) : filter;
}

// A file dialog whose owner may hold its acceptance back.
class CHeldFileDialog : public QFileDialog
{
public:
  explicit CHeldFileDialog(std::function<bool()> mayAccept) : m_mayAccept(std::move(mayAccept)) {}

protected:
  void accept() override
  {
    // Without the base call the accepted signal is not sent, so acceptedDlg does not run.
    if (m_mayAccept())
      QFileDialog::accept();
  }

private:
  std::function<bool()> m_mayAccept;
};

} // namespace

WidgetFileDialog::WidgetFileDialog(QObject* parent) : QObject(parent) {}

WidgetFileDialog::~WidgetFileDialog() = default;

void WidgetFileDialog::setTitle(const QString& title)
{
  if (!assignIfChanged(m_title, title))
    return;
  if (m_dialog)
    m_dialog->setWindowTitle(m_title);
  Q_EMIT titleChanged();
}

void WidgetFileDialog::setNameFilters(const QStringList& filters)
{
  if (!assignIfChanged(m_nameFilters, filters))
    return;
  // Rebuilt in the order of the given list: shownFilter and givenFilter translate by equal index,
  // so the two lists must change together.
  m_shownNameFilters.clear();
  for (const QString& filter : m_nameFilters)
    m_shownNameFilters.append(withUpperCaseFilter(filter));
  if (m_dialog)
    m_dialog->setNameFilters(m_shownNameFilters);
  Q_EMIT nameFiltersChanged();
}

QString WidgetFileDialog::shownFilter(const QString& filter) const
{
  // A filter outside nameFilters has no partner at any index; it is converted on the spot, so the
  // dialog gets it in the same form as the others.
  const qsizetype index = m_nameFilters.indexOf(filter);
  return index >= 0 ? m_shownNameFilters.at(index) : withUpperCaseFilter(filter);
}

QString WidgetFileDialog::givenFilter(const QString& shown) const
{
  // Where two given filters end up with the same shown text, the first is returned: "*.a" and "*.a
  // *.A" both show as "*.a *.A", which reads back as "*.a".
  const qsizetype index = m_shownNameFilters.indexOf(shown);
  return index >= 0 ? m_nameFilters.at(index) : shown;
}

QString WidgetFileDialog::selectedNameFilter() const
{
  if (m_dialog)
    return givenFilter(m_dialog->selectedNameFilter());
  return m_initiallySelectedNameFilter;
}

void WidgetFileDialog::setSelectedNameFilter(const QString& filter)
{
  if (!assignIfChanged(m_initiallySelectedNameFilter, filter))
    return;
  if (m_dialog)
    m_dialog->selectNameFilter(shownFilter(filter));
  Q_EMIT selectedNameFilterChanged();
}

int WidgetFileDialog::selectedNameFilterIndex() const
{
  return static_cast<int>(m_nameFilters.indexOf(selectedNameFilter()));
}

void WidgetFileDialog::setSelectedNameFilterIndex(int index)
{
  if (index >= 0 && index < m_nameFilters.size())
    setSelectedNameFilter(m_nameFilters.at(index));
}

void WidgetFileDialog::setSelectExisting(bool value)
{
  // Not passed to the dialog here: prepare turns the flag into file and accept modes, while
  // savesOneFile reads it at once.
  if (assignIfChanged(m_selectExisting, value))
    Q_EMIT selectExistingChanged();
}

void WidgetFileDialog::setSelectFolder(bool value)
{
  if (assignIfChanged(m_selectFolder, value))
    Q_EMIT selectFolderChanged();
}

void WidgetFileDialog::setSelectMultiple(bool value)
{
  if (assignIfChanged(m_selectMultiple, value))
    Q_EMIT selectMultipleChanged();
}

void WidgetFileDialog::setDefaultSuffix(const QString& suffix)
{
  if (!assignIfChanged(m_defaultSuffix, suffix))
    return;
  if (m_dialog)
    m_dialog->setDefaultSuffix(m_defaultSuffix);
  Q_EMIT defaultSuffixChanged();
}

QUrl WidgetFileDialog::fileUrl() const
{
  const QList<QUrl> urls = fileUrls();
  return urls.size() == 1 ? urls.first() : QUrl();
}

bool WidgetFileDialog::savesOneFile() const
{
  return !m_selectExisting && !m_selectFolder && !m_selectMultiple;
}

QList<QUrl> WidgetFileDialog::fileUrls() const
{
  if (!m_dialog)
    return {};
  QList<QUrl> urls = m_dialog->selectedUrls();
  // The extension is taken from the filter as given, so an added upper-case pattern is neither
  // written nor accepted as already present.
  const QString filter = givenFilter(m_dialog->selectedNameFilter());
  QString suffix = m_defaultSuffix;
  if (urls.isEmpty() || !savesOneFile())
    return urls;

  qsizetype open = 0;
  qsizetype close = 0;
  if (patternSpan(filter, open, close)) {
    bool first = true;
    const QString firstPath = qor::ui::LocalFileOfUrl(urls.first());
    for (const QString& pattern : filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      // Only patterns such as "*.seq" name an extension; "*" and "*." are passed over.
      if (pattern.size() <= 2 || !pattern.startsWith(QLatin1String("*.")))
        continue;
      const QString extension = pattern.mid(1);
      // "*.*" and the like name no extension to write.
      if (std::any_of(extension.begin(), extension.end(), isWildcard))
        continue;
      // The first usable extension takes precedence over the default suffix. Under "(*.png
      // *.jpg)", "pic" becomes "pic.png"; "pic.jpg" matches the second pattern, which clears the
      // suffix and leaves the name alone.
      if (first) {
        suffix = extension;
        first = false;
      }
      if (firstPath.endsWith(extension)) {
        suffix.clear();
        break;
      }
    }
  }
  if (suffix.isEmpty())
    return urls;
  // The default suffix may come without its dot. "seq" is made ".seq" before the comparison, so a
  // file called "myseq" still gets its extension.
  if (!suffix.startsWith(QLatin1Char('.')))
    suffix.prepend(QLatin1Char('.'));
  for (QUrl& url : urls) {
    const QString path = qor::ui::LocalFileOfUrl(url);
    if (!path.endsWith(suffix))
      url = QUrl::fromLocalFile(path + suffix);
  }
  return urls;
}

void WidgetFileDialog::setFolder(const QUrl& folder)
{
  if (!assignIfChanged(m_folder, folder))
    return;
  if (m_dialog)
    m_dialog->setDirectoryUrl(m_folder);
  Q_EMIT folderChanged();
}

void WidgetFileDialog::setDefaultName(const QString& name)
{
  if (assignIfChanged(m_defaultName, name))
    Q_EMIT defaultNameChanged();
}

QVariantMap WidgetFileDialog::shortcuts() const
{
  const auto location = [](QStandardPaths::StandardLocation where) {
    return QVariant(QUrl::fromLocalFile(QStandardPaths::writableLocation(where)));
  };
  return {
      {QStringLiteral("desktop"), location(QStandardPaths::DesktopLocation)},
      {QStringLiteral("documents"), location(QStandardPaths::DocumentsLocation)},
      {QStringLiteral("home"), location(QStandardPaths::HomeLocation)},
      {QStringLiteral("music"), location(QStandardPaths::MusicLocation)},
      {QStringLiteral("movies"), location(QStandardPaths::MoviesLocation)},
      {QStringLiteral("pictures"), location(QStandardPaths::PicturesLocation)},
  };
}

void WidgetFileDialog::setVisible(bool visible)
{
  // A request for the state already held does nothing, so a binding that repeats it does not open
  // or close the dialog again.
  if (visible && !m_visible)
    open();
  else if (!visible && m_visible)
    close();
}

void WidgetFileDialog::setSidebarVisible(bool visible)
{
  if (assignIfChanged(m_sidebarVisible, visible))
    Q_EMIT sidebarVisibleChagned();
}

void WidgetFileDialog::setModality(Qt::WindowModality modality)
{
  if (!assignIfChanged(m_modality, modality))
    return;
  if (m_dialog)
    m_dialog->setWindowModality(m_modality);
  Q_EMIT modalityChanged();
}

void WidgetFileDialog::setDontUseNativeDialog(bool value)
{
  if (value == dontUseNativeDialog())
    return;
  m_options.setFlag(QFileDialog::DontUseNativeDialog, value);
  Q_EMIT dontUseNativeDialogChanged();
}

void WidgetFileDialog::prepare()
{
  const bool creating = !m_dialog;
  if (creating) {
    // The window is looked up once, when the dialog is created. A parent that is not a QQuickItem
    // leaves it null, and the dialog then has no transient parent.
    if (const auto* item = qobject_cast<const QQuickItem*>(parent()))
      m_parentWindow = item->window();
    // The callback holds a bare this, which holds good because m_dialog owns the dialog and goes
    // away with this object.
    m_dialog = std::make_unique<CHeldFileDialog>([this] { return confirmReplacing(); });
    m_dialog->setOption(QFileDialog::DontUseNativeDialog, dontUseNativeDialog());
    connect(m_dialog.get(), &QDialog::accepted, this, &WidgetFileDialog::acceptedDlg);
    connect(m_dialog.get(), &QDialog::rejected, this, &WidgetFileDialog::rejectedDlg);
  }

  // selectFolder wins over the other two flags. Without it, selectMultiple affects the file mode
  // only together with selectExisting; a save dialog uses AnyFile either way.
  if (m_selectFolder) {
    m_options.setFlag(QFileDialog::ShowDirsOnly, true);
    m_fileMode = QFileDialog::Directory;
    m_acceptMode = QFileDialog::AcceptOpen;
  } else {
    m_options.setFlag(QFileDialog::ShowDirsOnly, false);
    m_fileMode = m_selectExisting ? (m_selectMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile)
                                  : QFileDialog::AnyFile;
    m_acceptMode = m_selectExisting ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave;
  }

  // The default goes through setTitle, so it becomes the property's value and titleChanged tells
  // the views.
  if (m_title.isEmpty())
    setTitle(m_selectFolder ? tr("Select Folder") : m_selectExisting ? tr("Open File") : tr("Save File"));

  if (!m_defaultName.isEmpty()) {
    // Built as a path, so that "#", "?" or "%" in the name stay part of it.
    QUrl proposed;
    if (m_folder.isEmpty()) {
      proposed = QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/') + m_defaultName);
    } else {
      proposed = m_folder;
      // Only the file name of this URL is handed to selectFile below, so the join does not depend
      // on whether the folder ends in a slash.
      proposed.setPath(m_folder.path(QUrl::FullyDecoded) + QLatin1Char('/') + m_defaultName, QUrl::DecodedMode);
    }
    m_initiallySelectedFiles = {proposed};
  }

  m_dialog->setOption(QFileDialog::ShowDirsOnly, m_options.testFlag(QFileDialog::ShowDirsOnly));
  // The dialog's own question would name the file as typed, before the
  // extension is added: confirmReplacing asks about the file written.
  m_dialog->setOption(QFileDialog::DontConfirmOverwrite, savesOneFile());
  m_dialog->setFileMode(m_fileMode);
  m_dialog->setAcceptMode(m_acceptMode);
  if (!m_folder.isEmpty())
    m_dialog->setDirectoryUrl(m_folder);
  if (!m_initiallySelectedFiles.isEmpty())
    m_dialog->selectFile(m_initiallySelectedFiles.first().fileName(QUrl::FullyDecoded));

  // The setters of these values forward them to an existing dialog, so only a new one needs them
  // here; the modes above have no such path and are set at every opening. The filter list goes in
  // before the selection, which picks from that list.
  if (creating) {
    if (!m_title.isEmpty())
      m_dialog->setWindowTitle(m_title);
    if (!m_shownNameFilters.isEmpty())
      m_dialog->setNameFilters(m_shownNameFilters);
    if (!m_initiallySelectedNameFilter.isEmpty())
      m_dialog->selectNameFilter(shownFilter(m_initiallySelectedNameFilter));
    if (!m_defaultSuffix.isEmpty())
      m_dialog->setDefaultSuffix(m_defaultSuffix);
    m_dialog->setWindowFlags(m_dialog->windowFlags() | Qt::Dialog);
    m_dialog->setWindowModality(m_modality);
    // Asking for the window id forces the native window into being; before that windowHandle may
    // return null and the transient parent could not be set.
    m_dialog->winId();
    if (QWindow* window = m_dialog->windowHandle())
      window->setTransientParent(m_parentWindow);
  }
}

void WidgetFileDialog::open()
{
  prepare();
  m_dialog->show();
  m_visible = true;
  Q_EMIT visibleChanged();
}

void WidgetFileDialog::close()
{
  // Closing a shown QDialog rejects it, so rejectedDlg runs inside this call and has cleared
  // m_visible before the signal below.
  if (m_dialog)
    m_dialog->close();
  Q_EMIT visibleChanged();
}

bool WidgetFileDialog::confirmReplacing()
{
  if (!savesOneFile())
    return true;
  // A folder typed as the name is opened by the dialog, not written.
  const QStringList typed = m_dialog->selectedFiles();
  // This looks at the name before any extension is added: with an existing folder "runs" and the
  // filter "*.seq", the check must see "runs" and not "runs.seq".
  if (typed.isEmpty() || QFileInfo(typed.first()).isDir())
    return true;
  // fileUrl gives the name as it will be written, so "run" under "*.seq" is looked up as
  // "run.seq". A choice without a local path has nothing to look up and is let through.
  const QString path = qor::ui::LocalFileOfUrl(fileUrl());
  if (path.isEmpty() || !QFileInfo::exists(path))
    return true;
  const QMessageBox::StandardButton answer = QMessageBox::warning(
      m_dialog.get(), m_dialog->windowTitle(),
      tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  if (answer == QMessageBox::Yes)
    return true;
  // The widget dialog stays open for another name. A native one has closed
  // on its own already (the dialog widget itself is then not on screen): it
  // is shown again.
  if (!m_dialog->isVisible() || m_dialog->testAttribute(Qt::WA_DontShowOnScreen)) {
    // Hidden first, because show does nothing on a widget that still counts as visible.
    m_dialog->hide();
    m_dialog->show();
  }
  return false;
}

void WidgetFileDialog::acceptedDlg()
{
  // Cleared before any signal goes out, so handlers of folderChanged, visibleChanged and accepted
  // read visible as false.
  m_visible = false;
  const QUrl chosen = fileUrl();
  // Empty also when several files were chosen; the folder then stays as it was.
  if (!chosen.isEmpty()) {
    const QUrl folder = chosen.adjusted(QUrl::RemoveFilename);
    // The folder of a file keeps its trailing slash, a folder set by the
    // views may not have one: both name the same folder.
    if (folder.adjusted(QUrl::StripTrailingSlash) != m_folder.adjusted(QUrl::StripTrailingSlash)) {
      m_folder = folder;
      m_dialog->setDirectoryUrl(m_folder);
      Q_EMIT folderChanged();
    }
  }
  Q_EMIT visibleChanged();
  Q_EMIT accepted();
}

void WidgetFileDialog::rejectedDlg()
{
  // As on acceptance, the flag falls before the signals. The folder property keeps its value,
  // whatever directory the user browsed to.
  m_visible = false;
  Q_EMIT visibleChanged();
  Q_EMIT rejected();
}
