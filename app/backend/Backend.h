#pragma once

// The root object of the application layer: one per start of the
// application. It owns the library's root model, the settings, update and
// integration models, the workspace and the list of windows, and every
// window view reaches the shared state through it (its initial property
// "backend"). Its traversals visit the window tree depth first in ascending
// index order; invoke events (types 1000 to 2000) posted to it run on the
// interface thread.

#include "app/backend/CorvixModel.h"
#include "app/backend/FileDialogHelper.h"
#include "app/backend/UserCalibrationBridgeModel.h"
#include "app/containers/ContainerListModels.h"
#include "app/modules/ModuleNamingUtility.h"
#include "app/modules/ModuleOptions.h"
#include "app/settings/AppIntegrationModel.h"
#include "app/settings/AppSettingsModel.h"
#include "app/settings/ComplexSettingsSaveModel.h"
#include "app/settings/HotkeyMediatorModel.h"
#include "app/tools/PaletteRecentlyUsedModel.h"
#include "app/tools/RoiFamilySelectorsModel.h"
#include "app/update/AppUpdateModel.h"
#include "app/workspace/Workspace.h"
#include "qorui/lists/ObjectListModel.h"

#include <QDateTime>
#include <QImage>
#include <QQuickItem>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Frame;
class ImageryViewModuleModel;
class MeasurementFunctionModel;
class Module;
class Tab;
class WindowModel;
Q_MOC_INCLUDE("app/backend/MeasurementFunctionModel.h")
Q_MOC_INCLUDE("app/containers/Frame.h")
Q_MOC_INCLUDE("app/containers/Tab.h")
Q_MOC_INCLUDE("app/modules/ImageryViewModuleModel.h")
Q_MOC_INCLUDE("app/modules/Module.h")

class Backend : public UserCalibrationBridgeModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from the window")
  Q_PROPERTY(CorvixModel* corvixModel READ corvixModel CONSTANT)
  Q_PROPERTY(AppSettingsModel* appSettingsModel READ appSettingsModel CONSTANT)
  Q_PROPERTY(AppUpdateModel* appUpdateModel READ appUpdateModel CONSTANT)
  Q_PROPERTY(AppIntegrationModel* appIntegrationModel READ appIntegrationModel CONSTANT)
  Q_PROPERTY(HotkeyMediatorModel* hotkeyMediatorModel READ hotkeyMediatorModel CONSTANT)
  Q_PROPERTY(Workspace* workspace READ workspace CONSTANT)
  Q_PROPERTY(bool workspaceUntitled READ workspaceUntitled WRITE setWorkspaceUntitled NOTIFY workspaceUntitledChanged)
  Q_PROPERTY(bool workspaceDirty READ workspaceDirty WRITE setWorkspaceDirty NOTIFY workspaceDirtyChanged)
  Q_PROPERTY(WindowModelListModel* windows READ windows CONSTANT)
  Q_PROPERTY(Module* newModuleWaitingToBeFramedByUser READ newModuleWaitingToBeFramedByUser WRITE
                 setNewModuleWaitingToBeFramedByUser NOTIFY newModuleWaitingToBeFramedByUserChanged)
  Q_PROPERTY(Module* moduleToBeMovedByUser READ moduleToBeMovedByUser WRITE setModuleToBeMovedByUser NOTIFY
                 moduleToBeMovedByUserChanged)
  Q_PROPERTY(ModuleOptions* newModuleOptions READ newModuleOptions CONSTANT)
  Q_PROPERTY(bool moduleIsMoving READ moduleIsMoving NOTIFY moduleIsMovingChanged)
  Q_PROPERTY(bool newModuleFramingInProgress READ newModuleFramingInProgress NOTIFY newModuleFramingInProgressChanged)
  Q_PROPERTY(int roiMode READ roiMode WRITE setRoiMode NOTIFY roiModeChanged)
  Q_PROPERTY(ObjectListModel* globalRoiListModel READ globalRoiListModel CONSTANT)
  Q_PROPERTY(int selectedGlobalRoiModelIndex READ selectedGlobalRoiModelIndex WRITE setSelectedGlobalRoiModelIndex
                 NOTIFY selectedGlobalRoiModelIndexChanged)
  Q_PROPERTY(bool showAllRois READ showAllRois WRITE setShowAllRois NOTIFY showAllRoisChanged)
  Q_PROPERTY(OpenFilesOverviewModelListModel* openFilesOverviewListModel READ openFilesOverviewListModel CONSTANT)
  Q_PROPERTY(ObjectListModel* gatherInfoListModel READ gatherInfoListModel CONSTANT)
  Q_PROPERTY(ComplexSettingsSaveModel* complexSettingsSaveModel READ complexSettingsSaveModel CONSTANT)
  Q_PROPERTY(ObjectListModel* paletteCategories READ paletteCategories CONSTANT)
  Q_PROPERTY(QStringList paletteCategoryStrings READ paletteCategoryStrings NOTIFY paletteCategoriesChanged)
  Q_PROPERTY(PaletteRecentlyUsedModel* paletteRecentlyUsedModel READ paletteRecentlyUsedModel CONSTANT)
  Q_PROPERTY(RoiFamilySelectorsModel* roiFamilySelectorsModel READ roiFamilySelectorsModel CONSTANT)
  Q_PROPERTY(bool isPlayer READ isPlayer CONSTANT)
  Q_PROPERTY(bool norxSupported READ norxSupported CONSTANT)
  Q_PROPERTY(bool isPrerelease READ isPrerelease CONSTANT)
  Q_PROPERTY(QString prerelease READ prerelease CONSTANT)
  Q_PROPERTY(bool prereleaseNoticeAccepted READ prereleaseNoticeAccepted WRITE setPrereleaseNoticeAccepted NOTIFY
                 prereleaseNoticeAcceptedChanged)
  Q_PROPERTY(bool showPrereleaseNotice READ showPrereleaseNotice NOTIFY showPrereleasedNoticeChanged)
  Q_PROPERTY(QString previewTimeBlock READ previewTimeBlock CONSTANT)
  Q_PROPERTY(FileDialogHelper* fileDialogHelper READ fileDialogHelper CONSTANT)
  Q_PROPERTY(QImage dummyImage READ dummyImage CONSTANT)
  Q_PROPERTY(
      bool fileDropAreaVisible READ fileDropAreaVisible WRITE setFileDropAreaVisible NOTIFY fileDropAreaVisibleChanged)
  Q_PROPERTY(bool isWindows READ isWindows CONSTANT)
  Q_PROPERTY(bool isMacOS READ isMacOS CONSTANT)
  Q_PROPERTY(bool isLinux READ isLinux CONSTANT)
  Q_PROPERTY(int activeWindowIndex READ activeWindowIndex WRITE setActiveWindowIndex NOTIFY activeWindowIndexChanged)
  Q_PROPERTY(QString defaultWorkspaceUrl READ defaultWorkspaceUrl CONSTANT)

public:
  // Ends with the start workspace open (setupWorkspaceAccordingToAppSettings).
  explicit Backend(QObject* parent = nullptr);
  ~Backend() override;

  bool event(QEvent* event) override;

  QString lastDirectoryOpened() const override;
  void setLastDirectoryOpened(QString folder) override;

  CorvixModel* corvixModel() { return &m_corvixModel; }
  AppSettingsModel* appSettingsModel() { return &m_appSettingsModel; }
  AppUpdateModel* appUpdateModel() { return &m_appUpdateModel; }
  AppIntegrationModel* appIntegrationModel() { return &m_appIntegrationModel; }
  HotkeyMediatorModel* hotkeyMediatorModel() const { return m_hotkeyMediator; }
  Workspace* workspace() { return &m_workspace; }
  bool workspaceUntitled() const { return m_workspaceUntitled; }
  void setWorkspaceUntitled(bool value);
  bool workspaceDirty() const { return m_workspaceDirty; }
  void setWorkspaceDirty(bool value);
  WindowModelListModel* windows() { return &m_windows; }
  Module* newModuleWaitingToBeFramedByUser() const { return m_newModuleWaiting; }
  void setNewModuleWaitingToBeFramedByUser(Module* module);
  Module* moduleToBeMovedByUser() const { return m_moduleToBeMoved; }
  void setModuleToBeMovedByUser(Module* module);
  ModuleOptions* newModuleOptions() { return &m_newModuleOptions; }
  bool moduleIsMoving() const { return m_moduleIsMoving; }
  bool newModuleFramingInProgress() const { return m_newModuleWaiting != nullptr; }
  int roiMode() const { return m_roiMode; }
  void setRoiMode(int mode);
  ObjectListModel* globalRoiListModel() { return &m_globalRois; }
  int selectedGlobalRoiModelIndex() const { return m_selectedGlobalRoi; }
  void setSelectedGlobalRoiModelIndex(int index);
  bool showAllRois() const { return m_corvixModel.showAllRois(); }
  void setShowAllRois(bool value) { m_corvixModel.setShowAllRois(value); }
  OpenFilesOverviewModelListModel* openFilesOverviewListModel() { return &m_openFiles; }
  ObjectListModel* gatherInfoListModel() { return &m_gatherInfo; }
  ComplexSettingsSaveModel* complexSettingsSaveModel() const { return m_complexSettingsSave; }
  ObjectListModel* paletteCategories() { return &m_paletteCategories; }
  QStringList paletteCategoryStrings() const { return m_paletteCategoryStrings; }
  PaletteRecentlyUsedModel* paletteRecentlyUsedModel() const { return m_paletteRecentlyUsed; }
  RoiFamilySelectorsModel* roiFamilySelectorsModel() { return &m_roiFamilySelectors; }
  bool isPlayer() const { return true; }
  bool norxSupported() const { return false; }
  // The build's pre-release label; empty for a release.
  QString prerelease() const;
  bool isPrerelease() const { return !prerelease().isEmpty(); }
  // Accepted for the running version: the setting holds its version text.
  bool prereleaseNoticeAccepted() const;
  // Stores the version text (true) or the empty text (false); always signals.
  void setPrereleaseNoticeAccepted(bool value);
  bool showPrereleaseNotice() const { return isPrerelease() && !prereleaseNoticeAccepted(); }
  QString previewTimeBlock() const { return tr("DDD_HH_MM_SS_SSS"); }
  FileDialogHelper* fileDialogHelper() const { return m_fileDialogHelper; }
  QImage dummyImage() const { return {}; }
  bool fileDropAreaVisible() const { return m_fileDropAreaVisible; }
  void setFileDropAreaVisible(bool value);
  // Presentation flags of the views, kept as the views were written for them.
  bool isWindows() const { return true; }
  bool isMacOS() const { return false; }
  bool isLinux() const { return false; }
  int activeWindowIndex() const { return m_activeWindowIndex; }
  void setActiveWindowIndex(int index);
  // The default workspace file "default.obxwsp" in the local data folder, as URL text.
  QString defaultWorkspaceUrl() const;
  ModuleNamingUtility* moduleNaming() { return &m_moduleNaming; }

  // Traversals, depth first in ascending index order; each level reads its
  // row count again after every call.
  void forAllWindows(const std::function<void(int, WindowModel*)>& visit);
  void forAllTabs(const std::function<void(int, int, Tab*)>& visit);
  void forAllFrames(const std::function<void(int, int, int, Frame*)>& visit);
  void forAllModules(const std::function<void(int, int, int, int, Module*)>& visit);

  // The start workspace: the start file of the application, else the last,
  // the default or a new workspace as the settings say.
  Q_INVOKABLE void setupWorkspaceAccordingToAppSettings();
  Q_INVOKABLE WindowModel* newWindow(bool prepare = false, bool createView = false);
  Q_INVOKABLE void removeWindow(WindowModel* window);
  Q_INVOKABLE void deleteAllWindows();
  Q_INVOKABLE void setSelectedGlobalRoiModelIndexByLocalRoiModel(RoiModel* activeRoiModel);

  // The desktop (BackendDesktop.cpp): the user's manual in the interface
  // language (the result is a message for the user, or empty), the
  // calibration tool beside the program, and visual items moved between
  // parents.
  Q_INVOKABLE QString openUsersManual();
  Q_INVOKABLE void openVemkTool();
  Q_INVOKABLE void reparentItem(QQuickItem* item, QObject* parent);
  Q_INVOKABLE bool isItemOrDescendant(QQuickItem* item, QQuickItem* parent);
  // The system information of gatherInfoListModel (SystemInformation.h).
  Q_INVOKABLE void gatherInformation();
  Q_INVOKABLE void clearGatheredInformation();
  // False when the file could not be written in full.
  Q_INVOKABLE bool saveGatheredInformation(const QString& fname);
  Q_INVOKABLE void copyGatheredInformationToClipboard();

  // A new module of the kind (a ModuleKind code), not yet in a frame, named
  // by its kind's next name (an image view by its document's identity, the
  // camera kinds by the camera identity, " - " and that name); plot modules
  // take newModuleOptions, which are cleared after every call. Null for the
  // empty kind, unknown codes and a temporal plot of neither document nor
  // function.
  Q_INVOKABLE Module* newModule(int moduleKind, DocumentModel* documentModel, const QString& sourceCameraIdentity,
                                RoiModel* roiModelToBeAdded = nullptr,
                                MeasurementFunctionModel* funcToBeAdded = nullptr, bool useAllRoisOnDocument = false);
  Q_INVOKABLE QString getNextModuleName(int moduleKindInt) const;
  Q_INVOKABLE void incrementModuleNameSuffix(int moduleKindInt);
  Q_INVOKABLE void resetModuleNumbering();
  // Splits the frame of the tab and places the module waiting for a frame
  // (moduleIsNew) or the module being moved there.
  Q_INVOKABLE void splitFrameAndPlaceModule(Tab* tabModel, Frame* frameModel, int placementDirectionInt,
                                            bool moduleIsNew);
  // Deletes the image view that shows the document (when one is in a
  // frame) and closes the document.
  Q_INVOKABLE void closeDocument(DocumentModel* doc);
  // The frame becomes the one active frame of the active window.
  Q_INVOKABLE void setActiveFrame(Frame* frame);
  Q_INVOKABLE ImageryViewModuleModel* findModelOfImageryViewFromDocument(DocumentModel* doc);
  // The frame at those positions; null where one does not exist.
  Frame* getFrame(int windowIndex, int tabIndex, int frameIndex);

  // Conversions for the views (BackendConversions.cpp), stateless, in the
  // system locale without group separators. Numbers: fixed texts rounded
  // half away from zero, exponential texts, and a measured value with the
  // precision the user set for its unit and field ("Unit error" for the RGB
  // units, UNIT_ERROR and unknown codes).
  Q_INVOKABLE QString safeConvertFloatToLocaleString(double num, uint precision) const;
  Q_INVOKABLE QString safeConvertFloatToLocaleExponentialString(double num, uint precision) const;
  Q_INVOKABLE QString precisionByUnitTypeAndField(DocumentModel::EUNIT unit,
                                                  AppSettingsPrecisionModel::PrecisionFields field, double value) const;
  // Times: "HH:mm:ss.zzz" of the time of day; the date as "dd MMM yyyy"
  // with the locale's month abbreviation; a time as hours, minutes, seconds
  // (and milliseconds) with their units; numIntervals times an interval as
  // "hh:mm:ss", days in front when there are any; whole seconds since
  // midnight (0 for an invalid time).
  Q_INVOKABLE QString convertDateTimeToLocaleTimeString(const QDateTime& dateTime) const;
  Q_INVOKABLE QString convertDateTimeToLocaleDateString(const QDateTime& dateTime) const;
  Q_INVOKABLE QString convertTimeToFriendlyString(const QTime& time, bool showMsecIfAvailable) const;
  Q_INVOKABLE QString sumIntervalDuration(const QTime& intervalDuration, uint numIntervals) const;
  Q_INVOKABLE qulonglong secsSinceStartOfDay(const QTime& time) const;
  // Paths and URLs, with the helper library's path rules (PathUtil): single
  // files and "|" pairs, separators "/" and "\".
  Q_INVOKABLE QString fileNameFromFullPath(const QString& path) const;
  Q_INVOKABLE QString directoryFromFullPath(const QString& path) const;
  // The characters after the last "." of the file name; empty without one.
  Q_INVOKABLE QString extensionFromFullPath(const QString& path) const;
  Q_INVOKABLE QString localPathAndFileFromQmlPath(const QString& qmlPath) const;
  // The URL fully encoded: a "|" in a file name becomes "%7C", so that
  // pair texts built from such URLs split only between their files.
  Q_INVOKABLE QString encodeUrl(const QUrl& url) const;
  Q_INVOKABLE void copyToClipboard(const QString& value) const;
  // The translation in the metadata module's context, or value itself.
  Q_INVOKABLE QString translateFromMetadataModuleContext(const QString& value) const;

  // The one-file workspace of a start file: the template's "@NAME@" and
  // "@URL@" replaced in one pass by the file's decoded name and its URL
  // text, both escaped as XML text.
  static QByteArray oneFileWorkspace(const QByteArray& templateBytes, const QString& startFile);

Q_SIGNALS:
  void cameraControllerModuleCreated(QQuickItem* controllerModule);
  void cameraControllerModuleDestroyed(QQuickItem* controllerModule);
  void workspaceUntitledChanged();
  void workspaceDirtyChanged();
  void newModuleWaitingToBeFramedByUserChanged();
  void moduleToBeMovedByUserChanged();
  void moduleIsMovingChanged();
  void roiModeChanged();
  void selectedGlobalRoiModelIndexChanged();
  void newModuleFramingInProgressChanged();
  void showAllRoisChanged();
  void paletteCategoriesChanged();
  void measurementFunctionsModuleExistsChanged();
  void fileDropAreaVisibleChanged();
  void numConnectedCamerasChanged();
  void prereleaseNoticeAcceptedChanged();
  void showPrereleasedNoticeChanged();
  void newFileIsOpen();
  void activeWindowIndexChanged();

private:
  void onDocumentCreated(DocumentModel* document);
  void onDocumentClosed(DocumentModel* document);
  void syncGlobalRoiList(DocumentModel* document);
  // Removes the global entry at a row, moving the selection with it; true
  // when the selection changed.
  bool removeGlobalRoiAt(int row);
  // After a change of the selection: from the active document's active ROI
  // when it became -1, then the change signal.
  void finishGlobalRoiSelectionChange();
  void openOneFileWorkspace(const QString& startFile);
  // Deletes the modules and the view of every window and the windows.
  void tearDownWindows(bool viewsNow);

  CorvixModel m_corvixModel;
  AppSettingsModel m_appSettingsModel;
  AppUpdateModel m_appUpdateModel;
  AppIntegrationModel m_appIntegrationModel;
  HotkeyMediatorModel* m_hotkeyMediator = nullptr;
  Workspace m_workspace;
  bool m_workspaceUntitled = true;
  bool m_workspaceDirty = false;
  WindowModelListModel m_windows{true};
  int m_activeWindowIndex = 0;
  Module* m_newModuleWaiting = nullptr;
  Module* m_moduleToBeMoved = nullptr;
  int m_roiMode = 0;
  ModuleOptions m_newModuleOptions;
  ObjectListModel m_globalRois{true};
  int m_selectedGlobalRoi = -1;
  bool m_moduleIsMoving = false;
  QString m_nameOfModuleBeingMoved;
  OpenFilesOverviewModelListModel m_openFiles{true};
  ObjectListModel m_gatherInfo{true};
  ComplexSettingsSaveModel* m_complexSettingsSave = nullptr;
  ObjectListModel m_paletteCategories{true};
  QStringList m_paletteCategoryStrings;
  PaletteRecentlyUsedModel* m_paletteRecentlyUsed = nullptr;
  RoiFamilySelectorsModel m_roiFamilySelectors;
  bool m_fileDropAreaVisible = true;
  ModuleNamingUtility m_moduleNaming;
  int m_kindOfModuleBeingFramed = 1;
  bool m_incrementNameSuffixOnCompletion = false;
  FileDialogHelper* m_fileDialogHelper = nullptr;
  QString m_lastDirectoryOpened;
};

// The identity text of a document: the file name, with "|" and the visible
// file name for a pair; "Unknown" for a document that is not a file.
QString documentFileIdentity(DocumentModel* document);
