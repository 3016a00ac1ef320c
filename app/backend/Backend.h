#pragma once

// The root object of the application layer: one per start of the
// application. It owns the library's root model, the settings, update and
// integration models, the workspace and the list of windows, and every
// window view reaches the shared state through it (its initial property
// "backend"). Its traversals visit the window tree depth first in ascending
// index order; invoke events (types 1000 to 2000) posted to it run on the
// interface thread.

#include "app/backend/FileDialogHelper.h"
#include "app/camera/CameraStack.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/usercal/UserCalibrationBridgeModel.h"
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
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QThreadPool>
#include <QTime>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class CameraControllerModuleModel;
class Frame;
class ImageryViewModuleModel;
class MonitorModuleModel;
class OpenFilesOverviewModel;
class Module;
class Tab;
class WindowModel;
Q_MOC_INCLUDE("app/containers/Frame.h")
Q_MOC_INCLUDE("app/modules/CameraModuleModels.h")
Q_MOC_INCLUDE("app/containers/Tab.h")
Q_MOC_INCLUDE("app/modules/ImageryViewModuleModel.h")
Q_MOC_INCLUDE("app/modules/Module.h")

class Backend : public UserCalibrationBridgeModel
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from the window")
  Q_PROPERTY(qor::ir::CorvixModel* corvixModel READ corvixModel CONSTANT)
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
  Q_PROPERTY(bool isPrerelease READ isPrerelease NOTIFY prereleaseChanged)
  Q_PROPERTY(QString prerelease READ prerelease NOTIFY prereleaseChanged)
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
  // The camera stack's discovery lists and flags, read-only to the views.
  Q_PROPERTY(ObjectListModel* connectedCameras READ connectedCameras NOTIFY cameraStackChanged)
  Q_PROPERTY(ObjectListModel* recentCameras READ recentCameras NOTIFY cameraStackChanged)
  Q_PROPERTY(ObjectListModel* availableCameras READ availableCameras NOTIFY cameraStackChanged)
  Q_PROPERTY(ObjectListModel* availableIRCameras READ availableIRCameras NOTIFY cameraStackChanged)
  Q_PROPERTY(ObjectListModel* availableVisibleCameras READ availableVisibleCameras NOTIFY cameraStackChanged)
  Q_PROPERTY(bool anyConnectedOrRecentCamerasAreDual READ anyConnectedOrRecentCamerasAreDual NOTIFY
                 anyConnectedOrRecentCamerasAreDualChanged)
  Q_PROPERTY(bool firstScanOfSessionHasOccurred READ firstScanOfSessionHasOccurred NOTIFY
                 firstScanOfSessionHasOccurredChanged)

public:
  // Ends with the start workspace open (setupWorkspaceAccordingToAppSettings).
  explicit Backend(QObject* parent = nullptr);
  ~Backend() override;

  bool event(QEvent* event) override;

  QString lastDirectoryOpened() const override;
  void setLastDirectoryOpened(QString folder) override;
  // The recordings of the library's documents.
  QStringList openRecordings() const override { return m_corvixModel.openFiles(); }

  qor::ir::CorvixModel* corvixModel() { return &m_corvixModel; }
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
  Module* newModuleWaitingToBeFramedByUser() const;
  // Stores the module (its user notice set when not null) and always
  // signals, with newModuleFramingInProgressChanged.
  void setNewModuleWaitingToBeFramedByUser(Module* module);
  Module* moduleToBeMovedByUser() const;
  // Stores the module (its user notice set when not null) and always signals.
  void setModuleToBeMovedByUser(Module* module);
  ModuleOptions* newModuleOptions() { return &m_newModuleOptions; }
  bool moduleIsMoving() const { return m_moduleIsMoving; }
  bool newModuleFramingInProgress() const { return newModuleWaitingToBeFramedByUser() != nullptr; }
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
  // Tests only: the label a pre-release build would carry (empty: a release).
  void setPrereleaseLabelForTesting(const QString& label);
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

  // Opening, finding and closing files (BackendFiles.cpp). Texts name files
  // as URL texts; a pair is the infrared URL, "|" and the visible URL, each
  // with a "|" of its own percent-encoded as "%7C". openFile brings an open
  // file's image view to the front; otherwise it opens the file (any
  // scheme, passed on unchanged) as a document whose new image view waits
  // for the user to pick a frame, or, in a window without tabs, goes into
  // the first frame of a new tab; then newFileIsOpen. A text of more than
  // one "|" is ignored.
  Q_INVOKABLE void openFile(const QString& fileUrl);
  Q_INVOKABLE void openFile(const QString& irFileUrl, const QString& visFileUrl);
  // An open-files entry holds exactly this file, or this pair.
  Q_INVOKABLE bool isFileUrlOpen(const QString& fileUrl) const;
  Q_INVOKABLE bool isFileUrlOpen(const QString& irFileUrl, const QString& visFileUrl) const;
  // Asks the document's image view to close (its frame's view may ask the
  // user first); nothing without one.
  Q_INVOKABLE void requestCloseDocument(qor::ir::DocumentModel* docModel);
  Q_INVOKABLE void closeAllDocuments();
  Q_INVOKABLE void closeAllOpenFiles();
  // RecordingFileInfo::describe: frame count, size, duration and IRIG times
  // of a container; read at once, regular files only.
  Q_INVOKABLE QVariantMap getFileInfo(const QString& qmlPath) const;
  // getFileInfo on a pool thread: the interface thread never waits on the
  // file. fileInfoReady(qmlPath, info) follows on the interface thread,
  // once per request, in no particular order between requests.
  Q_INVOKABLE void requestFileInfo(const QString& qmlPath);
  // The preview picture of the recording the text names (as the "preview"
  // image provider draws it), made on a pool thread and shrunk to fit the
  // bounds keeping its shape; filePreviewReady(request, picture) follows on
  // the interface thread with the number this returns, a null picture when
  // there is none.
  Q_INVOKABLE int requestFilePreview(const QString& qmlPath, int maxWidth, int maxHeight);
  // Every file of the text (both of a pair) is an existing file; text that
  // is no file URL names none.
  Q_INVOKABLE bool fileExists(const QString& qmlPath) const;
  // Nothing exists at the URL's local path, or a regular file there opens
  // for writing (it is neither truncated nor changed). False for folders,
  // pipes and devices, whose open could block or write elsewhere.
  Q_INVOKABLE bool fileIsWritableOrDoesntExist(const QString& qmlPath) const;
  // Writes a grabbed picture (a QImage, as a grab result's `image`) to a
  // local path through a temporary file, in the format its suffix names
  // (png, jpg, jpeg, bmp); false for a null image, a path without such a
  // suffix or a failed write, which leaves a file already there untouched.
  Q_INVOKABLE bool saveImageToFile(const QVariant& image, const QString& localPath) const;
  // The text when its local path names an existing file or folder, else the
  // user's documents folder as a file URL.
  Q_INVOKABLE QString replacePathForWritingIfDoesNotExist(const QString& suspectPath) const;
  // This edition records nothing: no file names to preview, none to clash.
  Q_INVOKABLE QString nextVideoFileBaseNamePreview(qor::ir::DocumentModel* /*docModel*/) const { return {}; }
  Q_INVOKABLE QString nextSnapshotFileBaseNamePreview(qor::ir::DocumentModel* /*docModel*/) const { return {}; }
  Q_INVOKABLE QString nextFilenameMatchesAnotherCamera(const QString& /*sourceIdentity*/,
                                                       const QString& /*sourcePreview*/,
                                                       const QString& /*sourcePreviewTimeBlock*/,
                                                       bool /*isSnapshot*/) const
  {
    return {};
  }

  Q_INVOKABLE WindowModel* newWindow(bool prepare = false, bool createView = false);
  Q_INVOKABLE void removeWindow(WindowModel* window);
  Q_INVOKABLE void deleteAllWindows();

  // Documents, ROIs and global state (BackendDocuments.cpp). The global ROI
  // entry of the ROI becomes selected; nothing for a ROI without one.
  Q_INVOKABLE void setSelectedGlobalRoiModelIndexByLocalRoiModel(qor::ir::RoiModel* activeRoiModel);
  // Some image view shows a file document that is exporting.
  Q_INVOKABLE bool atLeastOneDocModelIsRecordingOrExporting();
  // Every image view's document saves its display settings automatically
  // as the settings say for files and for cameras.
  Q_INVOKABLE void setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults();
  // An enabled segmentation is switched off and every isotherm ROI removed,
  // the others keeping their order.
  Q_INVOKABLE void cleanIsothermsAndSegmentation(qor::ir::DocumentModel* docModel);
  // Accepted; the function views keep their expanders themselves.
  Q_INVOKABLE void collapseAllFunctionConditionExpanders() {}
  // No other ROI of the document bears the name, compared without regard
  // to case; the ROI being renamed does not count.
  Q_INVOKABLE bool isRoiNameUniqueWithinSource(const QString& potentialName, qor::ir::DocumentModel* documentModel,
                                               qor::ir::RoiModel* roiModelWithNameToChange);

  // The desktop (BackendDesktop.cpp): the user's manual in the interface
  // language (the result is a message for the user, or empty), the
  // calibration tool beside the program, and visual items moved between
  // parents.
  Q_INVOKABLE QString openUsersManual();
  Q_INVOKABLE void openVemkTool();
  // Opens an existing local folder in the file manager; nothing else.
  Q_INVOKABLE bool openLocalFolder(const QString& folderUrl) const;
  Q_INVOKABLE void reparentItem(QQuickItem* item, QObject* parent);
  Q_INVOKABLE bool isItemOrDescendant(QQuickItem* item, QQuickItem* parent);
  // The system information of gatherInfoListModel (SystemInformation.h).
  Q_INVOKABLE void gatherInformation();
  Q_INVOKABLE void clearGatheredInformation();
  // False when the file could not be written in full.
  Q_INVOKABLE bool saveGatheredInformation(const QString& fname);
  Q_INVOKABLE void copyGatheredInformationToClipboard();

  // Modules (BackendModules.cpp). A new module of the kind (a ModuleKind
  // code), not yet in a frame, named by its kind's next name (an image view
  // by the source identity it is given, the camera kinds by the camera
  // identity, " - " and that name); plot modules take newModuleOptions,
  // which are cleared after every call. Null for the empty kind, unknown
  // codes and a temporal plot of neither document nor function. The ROI is
  // the library's for the statistics module, the application's for plots.
  Q_INVOKABLE Module* newModule(int moduleKind, qor::ir::DocumentModel* documentModel,
                                const QString& sourceCameraIdentity, QObject* roiModelToBeAdded = nullptr,
                                qor::ir::MeasurementFunctionModel* funcToBeAdded = nullptr,
                                bool useAllRoisOnDocument = true);
  Q_INVOKABLE bool newModuleIsWaiting() const { return newModuleFramingInProgress(); }
  Q_INVOKABLE QString getNextModuleName(int moduleKindInt) const;
  Q_INVOKABLE void incrementModuleNameSuffix(int moduleKindInt);
  Q_INVOKABLE void resetModuleNumbering();
  // Deletes every module of every frame; windows and tabs stay.
  Q_INVOKABLE void deleteAllModules();
  // Deletes the image view that shows the document (when one is in a
  // frame) and closes the document.
  Q_INVOKABLE void closeDocument(qor::ir::DocumentModel* doc);
  // The document's image view, when it is in a frame, is deleted (which
  // closes the document); marks the workspace dirty in any case.
  Q_INVOKABLE void removeImageryViewModule(qor::ir::DocumentModel* documentModel);

  // Finding modules, in walk order: the first image view of the document;
  // for a ROI, a camera or a monitor stream the match noted last, where each
  // frame notes its first match.
  Q_INVOKABLE ImageryViewModuleModel* findModelOfImageryViewFromDocument(qor::ir::DocumentModel* doc);
  Q_INVOKABLE ImageryViewModuleModel* findModelOfImageryViewFromRoi(qor::ir::RoiModel* roi);
  // The default name of that image view, "" without one.
  Q_INVOKABLE QString findDefaultNameOfImageryViewFromRoi(qor::ir::RoiModel* roi);
  Q_INVOKABLE CameraControllerModuleModel* findModelOfCameraControlFromDocument(qor::ir::DocumentModel* doc,
                                                                                int stream);
  Q_INVOKABLE MonitorModuleModel* findModelOfMonitorFromDocument(qor::ir::DocumentModel* doc, int stream);
  // Some record-information module's default name contains the identity.
  Q_INVOKABLE bool recInfoModuleExists(const QString& cameraIdentity);
  // Accepted; this edition connects no cameras.
  Q_INVOKABLE void reuniteRecordInfoModulesWithNewlyConnectedCameras() {}

  // The camera stack (BackendCameras.cpp): its lists, flags and calls
  // passed on to the one stack object, which the root model offers as its
  // `cameraFinder` too. This build's stack finds nothing and ignores the
  // calls (CameraStack.h).
  CameraStack* cameraStack() const { return m_cameraStack.get(); }
  ObjectListModel* connectedCameras() const { return m_cameraStack->connectedCameras(); }
  ObjectListModel* recentCameras() const { return m_cameraStack->recentCameras(); }
  ObjectListModel* availableCameras() const { return m_cameraStack->availableCameras(); }
  ObjectListModel* availableIRCameras() const { return m_cameraStack->availableIRCameras(); }
  ObjectListModel* availableVisibleCameras() const { return m_cameraStack->availableVisibleCameras(); }
  bool anyConnectedOrRecentCamerasAreDual() const { return m_cameraStack->anyConnectedOrRecentCamerasAreDual(); }
  bool firstScanOfSessionHasOccurred() const { return m_cameraStack->firstScanOfSessionHasOccurred(); }
  Q_INVOKABLE void updateConnectedCameraDurations();
  Q_INVOKABLE void connectToCamera(CameraOverviewModel* overview, CameraOverviewModel* visibleOverview = nullptr);
  Q_INVOKABLE void removeAndForgetCameraOverview(CameraOverviewModel* overview);
  Q_INVOKABLE void forgetAllDisconnectedCameras();
  Q_INVOKABLE void connectToCustomCamera(CameraDescription* info, WindowModel* windowModel);
  // For the tests: the stack that answers from now on (a null one is not
  // taken); the previous one goes once the views have moved over.
  void replaceCameraStack(std::unique_ptr<CameraStack> stack);

  // Brings the module to the front: its window shown (unless maximized or
  // full screen), raised and activated, its tab selected (to be highlighted
  // on the next focus when it was not), the module selected in its frame and
  // the frame highlighted. Nothing for a module outside a window.
  Q_INVOKABLE void highlightModule(Module* mod);
  Q_INVOKABLE void highlightImageryViewModule(qor::ir::DocumentModel* doc);
  // The frame becomes the one active frame of the active window.
  Q_INVOKABLE void setActiveFrame(Frame* frame);
  // In the first tab of the first window: the first frame whose first
  // module answers hotkeys, else the first frame with a module, else the
  // first frame becomes active.
  Q_INVOKABLE void setTheBestChoiceForTheActiveFrame();
  // The frame at those positions; null where one does not exist.
  Frame* getFrame(int windowIndex, int tabIndex, int frameIndex);

  // Placing a new module (BackendPlacing.cpp). One module waits at a time;
  // while it waits, every frame of every tab may receive it. The begin
  // operations make it wait (newModuleOptions cleared as by newModule);
  // the user's pick inserts it into a frame, merges what it carries into the
  // frame's selected module or splits a frame for it; the completion
  // advances the name counter of a placed module's kind and clears every
  // frame's marks; a cancel deletes it. A completion that finds the module
  // still outside every frame ends it as a cancel does, closing the
  // document of an image view.
  Q_INVOKABLE void beginNewModuleInsertOnAllTabs(int moduleKind, qor::ir::DocumentModel* documentModel,
                                                 const QString& sourceCameraIdentity,
                                                 QObject* roiModelToBeAdded = nullptr,
                                                 qor::ir::MeasurementFunctionModel* funcToBeAdded = nullptr,
                                                 bool useAllRoisOnDocument = true);
  Q_INVOKABLE void beginModuleInsertOnAllTabs(Module* module);
  // A monitor named by the document's long name, " - Monitor" and, for a
  // document that is not live, " - Stream <stream>".
  Q_INVOKABLE void beginNewMonitorModuleInsertOnAllTabs(qor::ir::DocumentModel* documentModel, int stream);
  // Accepted; this edition controls no cameras.
  Q_INVOKABLE void beginNewCameraControllerModuleInsertOnAllTabs(qor::ir::DocumentModel* /*documentModel*/,
                                                                 int /*stream*/)
  {
  }
  Q_INVOKABLE void insertNewModuleOnTab(Tab* tabModel, int frameIndex);
  Q_INVOKABLE void mergeNewModuleAndRoi(Tab* tabModel, int frameIndex);
  // Splits the frame of the tab and places the module waiting for a frame
  // (moduleIsNew) or the module being moved there.
  Q_INVOKABLE void splitFrameAndPlaceModule(Tab* tabModel, Frame* frameModel, int placementDirectionInt,
                                            bool moduleIsNew);
  Q_INVOKABLE void cancelNewModuleInsertOnAllTabs();
  Q_INVOKABLE void completeNewModuleInsertOnAllTabs();
  // Moving a module: its frame sends, every other frame may receive; the
  // completion hands it to the destination frame (or, after a split, only
  // ends the move); a cancel leaves it where it is.
  Q_INVOKABLE void beginModuleMoveOnAllTabs(Module* movingModule);
  Q_INVOKABLE void cancelModuleMoveOnAllTabs();
  Q_INVOKABLE void completeModuleMoveOnAllTabs(Frame* destFrame);
  Q_INVOKABLE void completeFrameSplit();

  // Conversions for the views (BackendConversions.cpp), stateless, in the
  // system locale without group separators. Numbers: fixed texts rounded
  // half away from zero, exponential texts, and a measured value with the
  // precision the user set for its unit and field ("Unit error" for the RGB
  // units, UNIT_ERROR and unknown codes). The unit is a document unit code
  // (qor::EUnit), the field an AppSettingsPrecisionModel::PrecisionFields
  // code; both are plain integers, since a view may pass any number, and a
  // field no precision model knows gets two decimals.
  Q_INVOKABLE QString safeConvertFloatToLocaleString(double num, uint precision) const;
  Q_INVOKABLE QString safeConvertFloatToLocaleExponentialString(double num, uint precision) const;
  Q_INVOKABLE QString precisionByUnitTypeAndField(int unit, int field, double value) const;
  // Times: "HH:mm:ss.zzz" of the time of day; the date as "dd MMM yyyy"
  // with the locale's month abbreviation; a time as hours, minutes, seconds
  // (and milliseconds) with their units; numIntervals times an interval as
  // "hh:mm:ss", days in front when there are any; whole seconds since
  // midnight (0 for an invalid time).
  Q_INVOKABLE QString convertDateTimeToLocaleTimeString(const QDateTime& dateTime) const;
  Q_INVOKABLE QString convertDateTimeToLocaleDateString(const QDateTime& dateTime) const;
  Q_INVOKABLE QString convertTimeToFriendlyString(const QTime& time, bool showMsecIfAvailable) const;
  // A recorder status's dropped-frame count of that property in plain
  // digits, exact over the whole unsigned 64-bit range; empty for no count
  // (all bits set), no status or no unsigned count.
  Q_INVOKABLE QString recordDroppedFramesText(QObject* status, const QString& property) const;
  Q_INVOKABLE QString sumIntervalDuration(const QTime& intervalDuration, uint numIntervals) const;
  Q_INVOKABLE qulonglong secsSinceStartOfDay(const QTime& time) const;
  // Paths and URLs, with the helper library's path rules (PathUtil): single
  // files and "|" pairs, separators "/" and "\".
  Q_INVOKABLE QString fileNameFromFullPath(const QString& path) const;
  Q_INVOKABLE QString directoryFromFullPath(const QString& path) const;
  // The characters after the last "." of the file name; empty without one.
  Q_INVOKABLE QString extensionFromFullPath(const QString& path) const;
  Q_INVOKABLE QString localPathAndFileFromQmlPath(const QString& qmlPath) const;
  // The one local file a file dialog's URL names, as one file whatever
  // its name holds (a "|" included); empty for no local file.
  Q_INVOKABLE QString localFileOfUrl(const QUrl& url) const;
  // The URL fully encoded: a "|" in a file name becomes "%7C", so that
  // pair texts built from such URLs split only between their files.
  Q_INVOKABLE QString encodeUrl(const QUrl& url) const;
  Q_INVOKABLE void copyToClipboard(const QString& value) const;
  // A testers' tool: the process faults at once, so that the crash report
  // is written as after a real fault. Unsaved work is lost.
  Q_INVOKABLE void crashMe();
  // The translation in the metadata module's context, or value itself.
  Q_INVOKABLE QString translateFromMetadataModuleContext(const QString& value) const;
  // The batch clean-up before recorder files are deleted (BackendRecorder.cpp):
  // how many entries of a batch's entry list use a selected file of a
  // recorder browser's node list, and their removal from the batch model
  // (nothing without one).
  Q_INVOKABLE int howManyFilesForDeleteAreInBatch(ObjectListModel* nodeList, ObjectListModel* entries) const;
  Q_INVOKABLE void removeFilesToBeDeletedFromTheBatch(ObjectListModel* nodeList, QObject* batchExtractModel) const;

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
  void cameraStackChanged();
  void anyConnectedOrRecentCamerasAreDualChanged();
  void firstScanOfSessionHasOccurredChanged();
  void prereleaseNoticeAcceptedChanged();
  void showPrereleasedNoticeChanged();
  void prereleaseChanged();
  void newFileIsOpen();
  void fileInfoReady(const QString& qmlPath, const QVariantMap& info);
  void filePreviewReady(int request, const QImage& picture);
  void activeWindowIndexChanged();

private:
  // A collection of the view engine's heap in a turn of its own.
  void collectScriptGarbageWhileIdle();
  void onDocumentCreated(qor::ir::DocumentModel* document);
  void onDocumentClosed(qor::ir::DocumentModel* document);
  void syncGlobalRoiList(qor::ir::DocumentModel* document);
  // Removes the global entry at a row, moving the selection with it; true
  // when the selection changed.
  bool removeGlobalRoiAt(int row);
  // After a change of the selection: from the active document's active ROI
  // when it became -1, then the change signal.
  void finishGlobalRoiSelectionChange();
  void openOneFileWorkspace(const QString& startFile);
  // The open-files entry that holds the text (a file or a pair), or null:
  // the same text, else the same files on the disk (device and inode).
  OpenFilesOverviewModel* findOpenFile(const QString& text) const;
  // The document's autoSaveWorkspace as the settings say for a file or a
  // live document.
  void applyAutoSaveDefault(qor::ir::DocumentModel* document);
  // The placing protocol's two ends: the waiting state for a module, and
  // its end with every frame's marks cleared.
  void enterWaitingState(Module* module);
  void leaveWaitingState();
  // Deletes the waiting module (through its frame when it has one) and
  // closes its image view's document when that is still open.
  void discardWaitingModule();
  void clearAllModuleTransferMarks();
  void endModuleMove();
  // Deletes the modules and the view of every window and the windows.
  void tearDownWindows(bool viewsNow);
  // The root model's finder and the change signals follow the stack.
  void attachCameraStack();

  qor::ir::CorvixModel m_corvixModel;
  AppSettingsModel m_appSettingsModel;
  AppUpdateModel m_appUpdateModel;
  AppIntegrationModel m_appIntegrationModel;
  HotkeyMediatorModel* m_hotkeyMediator = nullptr;
  Workspace m_workspace;
  bool m_workspaceUntitled = true;
  bool m_workspaceDirty = false;
  WindowModelListModel m_windows{true};
  int m_activeWindowIndex = 0;
  // Guarded: a view's close of an image view's document may delete the
  // module while it waits or moves.
  QPointer<Module> m_newModuleWaiting;
  QPointer<Module> m_moduleToBeMoved;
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
  std::optional<QString> m_prereleaseLabelForTesting;
  int m_filePreviewRequests = 0;
  std::unique_ptr<CameraStack> m_cameraStack = std::make_unique<CameraStack>();
  QMetaObject::Connection m_cameraStackConnections[3];
  // The file facts and previews of the views, two at a time; last, so that
  // it waits for its tasks before anything else goes.
  QThreadPool m_fileReadPool;
};

// The identity text of a document: the file name, with "|" and the visible
// file name for a pair; "Unknown" for a document that is not a file.
QString documentFileIdentity(qor::ir::DocumentModel* document);
