#pragma once

// What closing part of the arrangement (a module, a tab, a window, the
// workspace or all open files) could lose, and what the preferences say
// about it: the scope of the close, whether the workspace file is saved, one
// entry per open file whose display settings changed (in the order of the
// documents' names, letter case aside), whether the question has to be asked
// at all, and whether a module in the scope is still exporting. The
// save-on-close dialog reads it, lets the user switch the workspace and each
// file on or off, and then asks it to commit and to clean up. One close at a
// time; everything on the interface thread.
//
// The question is only ever raised while the lists are filled, never
// lowered by a later entry, and the commit never saves a workspace that has
// no file of its own: the dialog asks for a name first. A failed save is
// reported to the caller, which keeps the closing from going on.

#include "qorir/player/DocumentModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <utility>

class Backend;
class Module;
class Tab;
class WindowModel;
Q_MOC_INCLUDE("app/containers/Tab.h")
Q_MOC_INCLUDE("app/containers/WindowModel.h")
Q_MOC_INCLUDE("app/modules/Module.h")

// One open file of a close: its document (not owned) and whether its
// display settings are written into the file when it closes.
class DocumentSaveModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(
      qor::ir::DocumentModel* documentModel READ documentModel WRITE setDocumentModel NOTIFY documentModelChanged)
  Q_PROPERTY(bool saveWhenClosed READ saveWhenClosed WRITE setSaveWhenClosed NOTIFY saveWhenClosedChanged)

public:
  DocumentSaveModel(qor::ir::DocumentModel* document, bool saveWhenClosed, QObject* parent = nullptr);

  qor::ir::DocumentModel* documentModel() const { return m_document; }
  void setDocumentModel(qor::ir::DocumentModel* document);
  bool saveWhenClosed() const { return m_saveWhenClosed; }
  void setSaveWhenClosed(bool value);

Q_SIGNALS:
  void documentModelChanged();
  void saveWhenClosedChanged();

private:
  QPointer<qor::ir::DocumentModel> m_document;
  bool m_saveWhenClosed;
};

// The file list of a close, whose rows are put in at once, already in
// their order: a view hears of them in one notification, not one per file.
class DocumentSaveListModel : public ObjectListModel
{
public:
  using ObjectListModel::ObjectListModel;
  using ObjectListModel::insertItems;
};

class ComplexSettingsSaveModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(bool saveWorkspace READ saveWorkspace WRITE setSaveWorkspace NOTIFY saveWorkspaceChanged)
  Q_PROPERTY(bool needToShow READ needToShow NOTIFY needToShowChanged)
  Q_PROPERTY(bool atLastOneModuleIsExporting READ atLastOneModuleIsExporting NOTIFY atLastOneModuleIsExportingChanged)
  Q_PROPERTY(bool atLastOneModuleIsRecording READ atLastOneModuleIsRecording NOTIFY atLastOneModuleIsRecordingChanged)
  Q_PROPERTY(ObjectListModel* cameraListModel READ cameraListModel CONSTANT)
  Q_PROPERTY(ObjectListModel* fileListModel READ fileListModel CONSTANT)
  Q_PROPERTY(ESCOPE scope READ scope NOTIFY scopeChanged)
  Q_PROPERTY(bool askToSaveWorkspace READ askToSaveWorkspace NOTIFY scopeChanged)

public:
  enum ESCOPE
  {
    SCOPE_TAB = 0,
    SCOPE_WINDOW = 1,
    SCOPE_WORKSPACE = 2,
    SCOPE_FILES = 3,
    SCOPE_MODULE = 4,
  };
  Q_ENUM(ESCOPE)

  // The root object gives the windows, the settings, the workspace and the
  // open files.
  ComplexSettingsSaveModel(Backend* backend, QObject* parent = nullptr);

  Backend* backend() const { return m_backend; }
  bool saveWorkspace() const { return m_saveWorkspace; }
  void setSaveWorkspace(bool value);
  bool needToShow() const { return m_needToShow; }
  bool atLastOneModuleIsExporting() const { return m_exporting; }
  bool atLastOneModuleIsRecording() const { return m_recording; }
  ObjectListModel* cameraListModel() { return &m_cameras; }
  ObjectListModel* fileListModel() { return &m_files; }
  ESCOPE scope() const { return m_scope; }
  bool askToSaveWorkspace() const { return m_scope == SCOPE_WORKSPACE; }
  DocumentSaveModel* fileEntry(int index) const { return qobject_cast<DocumentSaveModel*>(m_files.at(index)); }

  // The preparing operations: each starts clean and sets the scope.
  Q_INVOKABLE void populateListsWithModule(Module* module);
  Q_INVOKABLE void populateListsWithSingleTab(Tab* tab);
  Q_INVOKABLE void populateListsWithWindow(WindowModel* window);
  // The workspace rules first, then every tab of every window.
  Q_INVOKABLE void populateListsWithWorkspace();
  // The image view of each open file; a file no image view shows is skipped.
  Q_INVOKABLE void populateListsWithAllFiles();
  // The same choice for the workspace (unless the preference never saves
  // it) and for every file.
  Q_INVOKABLE void setAllSaveWhenClosedTo(bool value);
  // Saves the workspace when chosen and it has a file of its own (a local
  // file URL), and tells each file that is still open whether to write its
  // display settings. False when the chosen workspace save failed.
  Q_INVOKABLE bool commitSaveSettings();
  // Forgets everything gathered; the scope stays.
  Q_INVOKABLE void clean();

Q_SIGNALS:
  void saveWorkspaceChanged();
  void needToShowChanged();
  void atLastOneModuleIsExportingChanged();
  void atLastOneModuleIsRecordingChanged();
  void scopeChanged();

private:
  void begin(ESCOPE scope);
  void addModule(Module* module);
  void addModulesOfTab(Tab* tab);
  void addModulesOfWindow(WindowModel* window);
  // Puts the gathered files into the list, ordered by name.
  void publishFiles();
  void raiseNeedToShow();
  void setExporting(bool value);
  int saveSettingsToFiles() const;
  int saveWorkspaceWhenClosing() const;

  QPointer<Backend> m_backend;
  bool m_saveWorkspace = false;
  bool m_needToShow = false;
  bool m_exporting = false;
  bool m_recording = false;
  ObjectListModel m_cameras{true};
  DocumentSaveListModel m_files{true};
  // The files gathered by a populate operation, with their names.
  QList<std::pair<QString, DocumentSaveModel*>> m_gathered;
  ESCOPE m_scope = SCOPE_WORKSPACE;
};
