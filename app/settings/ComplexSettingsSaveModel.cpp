/*
 * Gathers what a close could lose and hands the user's choices on. Each populate operation calls
 * begin, which clears the previous state and sets the scope, then walks down through windows, tabs
 * and frames to addModule, which puts the changed files into m_gathered. publishFiles sorts them
 * and moves them into m_files in one insertion. The dialog edits those entries and
 * commitSaveSettings reads them back, so the commit has to come before clean, which empties the
 * lists.
 */
#include "app/settings/ComplexSettingsSaveModel.h"

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/OpenFilesOverviewModel.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/Module.h"
#include "app/workspace/Workspace.h"
#include "qorui/PropertyUtil.h"
#include "qorui/paths/LocalPath.h"

#include <QHash>
#include <QJSEngine>

#include <algorithm>

using qor::ir::DocumentModel;
using qor::ir::FilePlayerModel;

DocumentSaveModel::DocumentSaveModel(DocumentModel* document, bool saveWhenClosed, QObject* parent)
    : QObject(parent), m_document(document), m_saveWhenClosed(saveWhenClosed)
{
}

void DocumentSaveModel::setDocumentModel(DocumentModel* document)
{
  // A document already destroyed reads as null through the QPointer, so setting null after that
  // emits nothing.
  if (m_document == document)
    return;
  m_document = document;
  Q_EMIT documentModelChanged();
}

void DocumentSaveModel::setSaveWhenClosed(bool value)
{
  if (assignIfChanged(m_saveWhenClosed, value))
    Q_EMIT saveWhenClosedChanged();
}

ComplexSettingsSaveModel::ComplexSettingsSaveModel(Backend* backend, QObject* parent)
    : QObject(parent), m_backend(backend)
{
  // Both lists are members of this object, not heap objects of their own, so the QML engine must
  // not take them over and delete them.
  QJSEngine::setObjectOwnership(&m_cameras, QJSEngine::CppOwnership);
  QJSEngine::setObjectOwnership(&m_files, QJSEngine::CppOwnership);
}

void ComplexSettingsSaveModel::setSaveWorkspace(bool value)
{
  if (assignIfChanged(m_saveWorkspace, value))
    Q_EMIT saveWorkspaceChanged();
}

int ComplexSettingsSaveModel::saveSettingsToFiles() const
{
  // With the root object gone the preference reads as "ask", so a changed file raises the question
  // and is not saved or dropped silently.
  return m_backend ? m_backend->appSettingsModel()->saveSettingsToFiles()
                   : AppSettingsModel::ASK_TO_SAVE_SETTINGS_TO_FILES;
}

int ComplexSettingsSaveModel::saveWorkspaceWhenClosing() const
{
  return m_backend ? m_backend->appSettingsModel()->saveWorkspaceWhenClosing() : AppSettingsModel::ASK_TO_SAVE_WORKSPACE;
}

void ComplexSettingsSaveModel::raiseNeedToShow()
{
  if (assignIfChanged(m_needToShow, true))
    Q_EMIT needToShowChanged();
}

void ComplexSettingsSaveModel::setExporting(bool value)
{
  if (assignIfChanged(m_exporting, value))
    Q_EMIT atLastOneModuleIsExportingChanged();
}

void ComplexSettingsSaveModel::begin(ESCOPE scope)
{
  // Cleaning comes before the scope change, so a listener to scopeChanged finds empty lists and
  // lowered flags, not the entries of the last close.
  clean();
  if (assignIfChanged(m_scope, scope))
    Q_EMIT scopeChanged();
}

void ComplexSettingsSaveModel::addModule(Module* module)
{
  if (!module || module->kind() != ModuleKind::IMAGERY_VIEW)
    return;
  DocumentModel* document = module->documentModel();
  if (!document)
    return;
  // This stands before the filter below, so an exporting document counts even when its settings
  // are unchanged or it is not a file.
  if (document->isExporting())
    setExporting(true);
  const FilePlayerModel* player = document->filePlayer();
  if (!document->workspaceDirty() || !document->isFile() || !player || !player->opened())
    return;

  // The preference gives the entry its starting value: "never" still lists the file, but switched
  // off, while the other choices list it switched on.
  const int choice = saveSettingsToFiles();
  if (choice == AppSettingsModel::ASK_TO_SAVE_SETTINGS_TO_FILES)
    raiseNeedToShow();
  m_gathered.append({document->name(),
                     new DocumentSaveModel(document, choice != AppSettingsModel::NEVER_SAVE_SETTINGS_TO_FILES)});
}

void ComplexSettingsSaveModel::publishFiles()
{
  // Ordered by name, ignoring case; of equal names the one gathered last
  // comes first, as when each was put in front of the first name not below it.
  std::reverse(m_gathered.begin(), m_gathered.end());
  // The sort has to be stable to keep the reversed order of equal names. Gathered as b, A, a, the
  // files are a, A, b after the reversal; a and A compare equal and stay in that order.
  std::stable_sort(m_gathered.begin(), m_gathered.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  QList<QObject*> entries;
  entries.reserve(m_gathered.size());
  for (const auto& [name, entry] : std::as_const(m_gathered))
    entries.append(entry);
  // The entries now belong to the published rows; left here, they would be published again by the
  // next populate operation.
  m_gathered.clear();
  m_files.insertItems(int(m_files.size()), entries);
}

void ComplexSettingsSaveModel::addModulesOfTab(Tab* tab)
{
  // A null tab adds nothing, but the caller still publishes, which leaves an empty list under the
  // new scope.
  if (!tab)
    return;
  for (int f = 0; f < tab->frames()->size(); ++f) {
    const Frame* frame = tab->frames()->at(f);
    for (int m = 0; m < frame->modules()->size(); ++m)
      addModule(frame->modules()->at(m));
  }
}

void ComplexSettingsSaveModel::addModulesOfWindow(WindowModel* window)
{
  if (!window)
    return;
  for (int t = 0; t < window->tabs()->size(); ++t)
    addModulesOfTab(window->tabs()->at(t));
}

void ComplexSettingsSaveModel::populateListsWithModule(Module* module)
{
  begin(SCOPE_MODULE);
  addModule(module);
  publishFiles();
}

void ComplexSettingsSaveModel::populateListsWithSingleTab(Tab* tab)
{
  begin(SCOPE_TAB);
  addModulesOfTab(tab);
  publishFiles();
}

void ComplexSettingsSaveModel::populateListsWithWindow(WindowModel* window)
{
  begin(SCOPE_WINDOW);
  addModulesOfWindow(window);
  publishFiles();
}

void ComplexSettingsSaveModel::populateListsWithWorkspace()
{
  begin(SCOPE_WORKSPACE);
  if (!m_backend)
    return;
  const int choice = saveWorkspaceWhenClosing();
  // The switch follows the preference alone, so it can be on for an unchanged workspace too.
  setSaveWorkspace(choice != AppSettingsModel::NEVER_SAVE_WORKSPACE);
  const bool dirty = m_backend->workspaceDirty();
  if (dirty && choice == AppSettingsModel::ASK_TO_SAVE_WORKSPACE)
    raiseNeedToShow();
  // A changed untitled workspace raises the question under any preference; with "never" the
  // workspace is then shown switched off.
  if (dirty && m_backend->workspaceUntitled())
    raiseNeedToShow();
  for (int w = 0; w < m_backend->windows()->size(); ++w)
    addModulesOfWindow(m_backend->windows()->at(w));
  publishFiles();
}

void ComplexSettingsSaveModel::populateListsWithAllFiles()
{
  begin(SCOPE_FILES);
  if (!m_backend)
    return;
  // Each document's first image view, found in one walk over the modules
  // rather than one walk per open file.
  QHash<const DocumentModel*, Module*> views;
  m_backend->forAllModules([&views](int, int, int, int, Module* module) {
    if (auto* view = qobject_cast<ImageryViewModuleModel*>(module))
      if (view->documentModel() && !views.contains(view->documentModel()))
        views.insert(view->documentModel(), view);
  });
  OpenFilesOverviewModelListModel* openFiles = m_backend->openFilesOverviewListModel();
  for (int row = 0; row < openFiles->size(); ++row) {
    const OpenFilesOverviewModel* entry = openFiles->at(row);
    if (!entry || !entry->document())
      continue;
    // For a document without an image view the lookup gives null, which addModule ignores.
    addModule(views.value(entry->document()));
  }
  publishFiles();
}

void ComplexSettingsSaveModel::setAllSaveWhenClosedTo(bool value)
{
  // begin has switched the workspace off, and under the other scopes it is left alone, so
  // switching on all files of a closing tab does not save the workspace as well.
  if (m_scope == SCOPE_WORKSPACE && saveWorkspaceWhenClosing() != AppSettingsModel::NEVER_SAVE_WORKSPACE)
    setSaveWorkspace(value);
  for (int row = 0; row < m_files.size(); ++row)
    fileEntry(row)->setSaveWhenClosed(value);
}

bool ComplexSettingsSaveModel::commitSaveSettings()
{
  // A workspace without a file of its own has nothing to save to; the
  // dialog names it first, and an untitled one given a name here has it.
  bool saved = true;
  if (m_saveWorkspace && m_backend) {
    Workspace* workspace = m_backend->workspace();
    const QString url = workspace->url();
    // A skipped save leaves the result true; only a save that was tried and failed gives false.
    // The file choices below are handed over in both cases.
    if (!qor::ui::LocalFileOfUrl(url).isEmpty())
      saved = workspace->save(url, false);
  }
  for (int row = 0; row < m_files.size(); ++row) {
    const DocumentSaveModel* entry = fileEntry(row);
    DocumentModel* document = entry->documentModel();
    // A document can go away or be closed between the populate operation and the commit; its entry
    // is then passed over.
    if (!document || !document->worker() || !document->filePlayer() || !document->filePlayer()->opened())
      continue;
    document->setAutoSaveWorkspace(entry->saveWhenClosed());
  }
  return saved;
}

void ComplexSettingsSaveModel::clean()
{
  setSaveWorkspace(false);
  if (assignIfChanged(m_needToShow, false))
    Q_EMIT needToShowChanged();
  setExporting(false);
  if (assignIfChanged(m_recording, false))
    Q_EMIT atLastOneModuleIsRecordingChanged();
  // Each entry lets go of its document before the rows are removed, so whatever is still bound to
  // an entry is told by documentModelChanged.
  for (int row = 0; row < m_files.size(); ++row)
    fileEntry(row)->setDocumentModel(nullptr);
  m_files.removeAll();
  m_cameras.removeAll();
}
