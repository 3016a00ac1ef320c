#pragma once

// The user's preferences, the one object through which the views and the
// application layer read and change them.
//
// Plain preferences are keys of the settings store (QSettings with the
// organisation and application names): each getter reads its key with the
// preference's default, each setter stores the value (also an unchanged
// one) and then emits the change signal. A getter of an index or a bounded
// value gives the default, or the nearest bound, for a stored value out of
// range: the store is a file anyone can edit. Values written by another
// object are seen at the next read, without a signal.
//
// The preferences that the settings dialog edits in bulk (display
// precisions, function-result precisions, hotkeys) are held in memory
// beside their defaults; the commit operations store only what differs from
// the defaults, revert reads the store again, reset removes the keys.
//
// Sources: AppSettingsModel.cpp (preferences, lists, precision),
// AppSettingsHotkeys.cpp (hotkey table, editor, cheat sheet),
// AppSettingsFiles.cpp (log, crash reports, tag list, reset).

#include "app/settings/AppSettingsFunctionPrecisionModel.h"
#include "app/settings/AppSettingsPrecisionModel.h"
#include "app/tools/BlixSettingsModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class HotkeyModel;

class AppSettingsModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT

  // Preferences kept in the settings store.
  Q_PROPERTY(
      bool checkForNewVersions READ checkForNewVersions WRITE setCheckForNewVersions NOTIFY checkForNewVersionsChanged)
  Q_PROPERTY(
      int saveSettingsToFiles READ saveSettingsToFiles WRITE setSaveSettingsToFiles NOTIFY saveSettingsToFilesChanged)
  Q_PROPERTY(int saveSettingsToCamerasLocally READ saveSettingsToCamerasLocally WRITE setSaveSettingsToCamerasLocally
                 NOTIFY saveSettingsToCamerasLocallyChanged)
  Q_PROPERTY(bool preferAtsFormat READ preferAtsFormat WRITE setPreferAtsFormat NOTIFY preferAtsFormatChanged)
  Q_PROPERTY(bool preferAtsOverSeqFormat READ preferAtsOverSeqFormat WRITE setPreferAtsOverSeqFormat NOTIFY
                 preferAtsOverSeqFormatChanged)
  Q_PROPERTY(int loadWhichWorkspaceWhenOpeningApp READ loadWhichWorkspaceWhenOpeningApp WRITE
                 setLoadWhichWorkspaceWhenOpeningApp NOTIFY loadWhichWorkspaceWhenOpeningAppChanged)
  Q_PROPERTY(int saveWorkspaceWhenClosing READ saveWorkspaceWhenClosing WRITE setSaveWorkspaceWhenClosing NOTIFY
                 saveWorkspaceWhenClosingChanged)
  Q_PROPERTY(bool drawRoiNames READ drawRoiNames WRITE setDrawRoiNames NOTIFY drawRoiNamesChanged)
  Q_PROPERTY(bool drawRoiMaxMin READ drawRoiMaxMin WRITE setDrawRoiMaxMin NOTIFY drawRoiMaxMinChanged)
  Q_PROPERTY(bool drawOnImageStat READ drawOnImageStat WRITE setDrawOnImageStat NOTIFY drawOnImageStatChanged)
  Q_PROPERTY(bool serialTriggerEnabled READ serialTriggerEnabled WRITE setSerialTriggerEnabled NOTIFY
                 serialTriggerEnabledChanged)
  Q_PROPERTY(
      QString serialTriggerPort READ serialTriggerPort WRITE setSerialTriggerPort NOTIFY serialTriggerPortChanged)
  Q_PROPERTY(
      QString workspaceFilename READ workspaceFilename WRITE setWorkspaceFilename NOTIFY workspaceFilenameChanged)
  Q_PROPERTY(QString norxOutputDirectory READ norxOutputDirectory WRITE setNorxOutputDirectory NOTIFY
                 norxOutputDirectoryChanged)
  Q_PROPERTY(QSettingPlaybackSliderDisplayUnit sliderDisplayUnitDefault READ sliderDisplayUnitDefault WRITE
                 setSliderDisplayUnitDefault NOTIFY sliderDisplayUnitDefaultChanged)
  Q_PROPERTY(bool recInfoShowWhenRecBegins READ recInfoShowWhenRecBegins WRITE setRecInfoShowWhenRecBegins NOTIFY
                 recInfoShowWhenRecBeginsChanged)
  Q_PROPERTY(int recInfoShowAsWhat READ recInfoShowAsWhat WRITE setRecInfoShowAsWhat NOTIFY recInfoShowAsWhatChanged)
  Q_PROPERTY(bool recInfoHideWhenRecEnds READ recInfoHideWhenRecEnds WRITE setRecInfoHideWhenRecEnds NOTIFY
                 recInfoHideWhenRecEndsChanged)
  Q_PROPERTY(int histogramInitialBins READ histogramInitialBins WRITE setHistogramInitialBins NOTIFY
                 histogramInitialBinsChanged)
  Q_PROPERTY(
      bool userCalShowTutorial READ userCalShowTutorial WRITE setUserCalShowTutorial NOTIFY userCalShowTutorialChanged)
  Q_PROPERTY(float roiLabelOpacity READ roiLabelOpacity WRITE setRoiLabelOpacity NOTIFY roiLabelOpacityChanged)
  Q_PROPERTY(uint roiLabelPixelSize READ roiLabelPixelSize WRITE setRoiLabelPixelSize NOTIFY roiLabelPixelSizeChanged)
  Q_PROPERTY(int defaultRoiLabelPosition READ defaultRoiLabelPosition WRITE setDefaultRoiLabelPosition NOTIFY
                 defaultRoiLabelPositionChanged)
  Q_PROPERTY(int defaultRoiOnImageStat READ defaultRoiOnImageStat WRITE setDefaultRoiOnImageStat NOTIFY
                 defaultRoiOnImageStatChanged)
  Q_PROPERTY(bool logVerbose READ logVerbose WRITE setLogVerbose NOTIFY logVerboseChanged)
  Q_PROPERTY(bool showManufacturingSettings READ showManufacturingSettings WRITE setShowManufacturingSettings NOTIFY
                 showManufacturingSettingsChanged)
  Q_PROPERTY(bool enableCameraEmulators READ enableCameraEmulators WRITE setEnableCameraEmulators NOTIFY
                 enableCameraEmulatorsChanged)
  Q_PROPERTY(
      bool enableNorxEmulator READ enableNorxEmulator WRITE setEnableNorxEmulator NOTIFY enableNorxEmulatorChanged)
  Q_PROPERTY(int crashDumpType READ crashDumpType WRITE setCrashDumpType NOTIFY crashDumpTypeChanged)
  Q_PROPERTY(bool overrideLanguage READ overrideLanguage WRITE setOverrideLanguage NOTIFY overrideLanguageChanged)
  Q_PROPERTY(QString overrideLanguageTsFileCode READ overrideLanguageTsFileCode WRITE setOverrideLanguageTsFileCode
                 NOTIFY overrideLanguageTsFileCodeChanged)
  Q_PROPERTY(
      QString videoRecordingDir READ videoRecordingDir WRITE setVideoRecordingDir NOTIFY videoRecordingDirChanged)
  Q_PROPERTY(QString snapshotRecordingDir READ snapshotRecordingDir WRITE setSnapshotRecordingDir NOTIFY
                 snapshotRecordingDirChanged)
  Q_PROPERTY(bool autoHideSingleTab READ autoHideSingleTab WRITE setAutoHideSingleTab NOTIFY autoHideSingleTabChanged)
  Q_PROPERTY(int alignmentPreviewFusionMode READ alignmentPreviewFusionMode WRITE setAlignmentPreviewFusionMode NOTIFY
                 alignmentPreviewFusionModeChanged)
  Q_PROPERTY(ETREAT_UNKNOWN_TIMEZONE_AS treatUnknownTimezoneAs READ treatUnknownTimezoneAs WRITE
                 setTreatUnknownTimezoneAs NOTIFY treatUnknownTimezoneAsChanged)
  Q_PROPERTY(
      EDISPLAY_TIMEZONE displayTimezone READ displayTimezone WRITE setDisplayTimezone NOTIFY displayTimezoneChanged)
  Q_PROPERTY(bool disableGigePacketResend READ disableGigePacketResend WRITE setDisableGigePacketResend NOTIFY
                 disableGigePacketResendChanged)

  // Constants and values held in memory.
  Q_PROPERTY(int histogramBinsMinimum READ histogramBinsMinimum CONSTANT)
  Q_PROPERTY(int histogramBinsMaximum READ histogramBinsMaximum CONSTANT)
  Q_PROPERTY(double recordMemoryLimit READ recordMemoryLimit WRITE setRecordMemoryLimit NOTIFY recordMemoryLimitChanged)
  Q_PROPERTY(bool isWindows READ isWindows CONSTANT)
  Q_PROPERTY(QString qpainterDefaultFontFamily READ qpainterDefaultFontFamily CONSTANT)
  Q_PROPERTY(AppSettingsPrecisionModel* countsAndColorsPrecisionModel READ countsAndColorsPrecisionModel CONSTANT)
  Q_PROPERTY(AppSettingsPrecisionModel* radiancePrecisionModel READ radiancePrecisionModel CONSTANT)
  Q_PROPERTY(AppSettingsPrecisionModel* temperaturePrecisionModel READ temperaturePrecisionModel CONSTANT)
  Q_PROPERTY(AppSettingsFunctionPrecisionModel* functionPrecisionModel READ functionPrecisionModel CONSTANT)
  // Counts the committed, reverted and reset precision changes: a binding
  // over getPrecisionForUnitTypeAndField reads it to be evaluated again.
  Q_PROPERTY(int precisionRevision READ precisionRevision NOTIFY precisionChanged)
  Q_PROPERTY(BlixSettingsModel* blixSettingsModel READ blixSettingsModel CONSTANT)

  // Choice lists (translated on each read) and languages.
  Q_PROPERTY(QStringList sliderDisplayUnitStringList READ sliderDisplayUnitStringList CONSTANT)
  Q_PROPERTY(QStringList roiLabelPositionStringList READ roiLabelPositionStringList CONSTANT)
  Q_PROPERTY(QStringList roiOnImageStatStringList READ roiOnImageStatStringList CONSTANT)
  Q_PROPERTY(QStringList roiOnImageValueStringList READ roiOnImageValueStringList CONSTANT)
  Q_PROPERTY(QStringList languageNames READ languageNames CONSTANT)
  Q_PROPERTY(QStringList languageTsFileCodes READ languageTsFileCodes CONSTANT)
  Q_PROPERTY(QString logFileLocation READ logFileLocation CONSTANT)

  // Hotkeys and their editor.
  Q_PROPERTY(ObjectListModel* hotkeyListModel READ hotkeyListModel CONSTANT)
  Q_PROPERTY(uint hotkeyEditorModifiers READ hotkeyEditorModifiers WRITE setHotkeyEditorModifiers NOTIFY
                 hotkeyEditorModifiersChanged)
  Q_PROPERTY(
      uint hotkeyEditorKeycode READ hotkeyEditorKeycode WRITE setHotkeyEditorKeycode NOTIFY hotkeyEditorKeycodeChanged)
  Q_PROPERTY(
      QString hotkeyEditorKeycodeHumanReadable READ hotkeyEditorKeycodeHumanReadable NOTIFY hotkeyEditorKeycodeChanged)
  Q_PROPERTY(QString hotkeyEditorActionName READ hotkeyEditorActionName NOTIFY hotkeyEditorActionNameChanged)
  Q_PROPERTY(bool keyAndModifiersAreAcceptable READ keyAndModifiersAreAcceptable NOTIFY hotkeyEditorKeycodeChanged)
  Q_PROPERTY(
      bool keyAndModifiersAlreadyInUse READ keyAndModifiersAlreadyInUse NOTIFY keyAndModifiersAlreadyInUseChanged)
  Q_PROPERTY(QString actionNameOfKeycodeAlreadyInUse READ actionNameOfKeycodeAlreadyInUse NOTIFY
                 keyAndModifiersAlreadyInUseChanged)
  Q_PROPERTY(
      int refreshCameraControllerHotkey READ refreshCameraControllerHotkey NOTIFY refreshCameraControllerHotkeyChanged)

public:
  enum QSettingSaveSettingsToFiles
  {
    ASK_TO_SAVE_SETTINGS_TO_FILES = 0,
    ALWAYS_SAVE_SETTINGS_TO_FILES = 1,
    NEVER_SAVE_SETTINGS_TO_FILES = 2,
  };
  Q_ENUM(QSettingSaveSettingsToFiles)
  enum QSettingSaveSettingsToCamerasLocally
  {
    ASK_TO_SAVE_SETTINGS_TO_CAMERAS_LOCALLY = 0,
    ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY = 1,
    NEVER_SAVE_SETTINGS_TO_CAMERAS_LOCALLY = 2,
  };
  Q_ENUM(QSettingSaveSettingsToCamerasLocally)
  enum QSettingLoadWhichWorkspace
  {
    LOAD_PREVIOUS_WORKSPACE = 0,
    LOAD_DEFAULT_WORKSPACE = 1,
    CREATE_NEW_WORKSPACE = 2,
  };
  Q_ENUM(QSettingLoadWhichWorkspace)
  enum QSettingSaveWorkspaceWhenClosing
  {
    ASK_TO_SAVE_WORKSPACE = 0,
    ALWAYS_SAVE_WORKSPACE = 1,
    NEVER_SAVE_WORKSPACE = 2,
  };
  Q_ENUM(QSettingSaveWorkspaceWhenClosing)
  enum QSettingDrawRoiNames
  {
    DO_NOT_DRAW_ROI_NAMES = 0,
    DRAW_ROI_NAMES = 1,
  };
  Q_ENUM(QSettingDrawRoiNames)
  enum QSettingsDrawRoiMaxMin
  {
    DO_NOT_DRAW_ROI_MAX_MIN = 0,
    DRAW_ROI_MAX_MIN = 1,
  };
  Q_ENUM(QSettingsDrawRoiMaxMin)
  enum QSettingPlaybackSliderDisplayUnit
  {
    SLIDER_DISPLAY_FRAME = 0,
    SLIDER_DISPLAY_REL_TIME = 1,
    SLIDER_DISPLAY_ABS_TIME = 2,
  };
  Q_ENUM(QSettingPlaybackSliderDisplayUnit)
  enum ETREAT_UNKNOWN_TIMEZONE_AS
  {
    TREAT_UNKNOWN_TIMEZONE_AS_UTC = 0,
    TREAT_UNKNOWN_TIMEZONE_AS_LOCAL = 1,
    TREAT_UNKNOWN_TIMEZONE_AS_UNKNOWN = 2,
  };
  Q_ENUM(ETREAT_UNKNOWN_TIMEZONE_AS)
  enum EDISPLAY_TIMEZONE
  {
    DISPLAY_TIMEZONE_CONVERT_TO_UTC = 0,
    DISPLAY_TIMEZONE_CONVERT_TO_LOCAL = 1,
    DISPLAY_TIMEZONE_DONT_CHANGE = 2,
  };
  Q_ENUM(EDISPLAY_TIMEZONE)

  static constexpr int kHistogramBinsMinimum = 2;
  static constexpr int kHistogramBinsMaximum = 8192;
  // Entries of the recently-used palette array read at most.
  static constexpr int kMaxRecentlyUsedPalettesRead = 64;
  // The storage key of the camera controller's refresh hotkey.
  static constexpr char kRefreshCameraControllerKey[] = "hotkeyActiveRefreshCamCtrl";

  explicit AppSettingsModel(QObject* parent = nullptr);
  ~AppSettingsModel() override;

  bool checkForNewVersions() const;
  void setCheckForNewVersions(bool value);
  int saveSettingsToFiles() const;
  void setSaveSettingsToFiles(int value);
  int saveSettingsToCamerasLocally() const;
  void setSaveSettingsToCamerasLocally(int value);
  bool preferAtsFormat() const;
  // Stores, then passes the value to the recording registry.
  void setPreferAtsFormat(bool value);
  bool preferAtsOverSeqFormat() const;
  void setPreferAtsOverSeqFormat(bool value);
  int loadWhichWorkspaceWhenOpeningApp() const;
  void setLoadWhichWorkspaceWhenOpeningApp(int value);
  int saveWorkspaceWhenClosing() const;
  void setSaveWorkspaceWhenClosing(int value);
  bool drawRoiNames() const;
  void setDrawRoiNames(bool value);
  bool drawRoiMaxMin() const;
  void setDrawRoiMaxMin(bool value);
  bool drawOnImageStat() const;
  void setDrawOnImageStat(bool value);
  bool serialTriggerEnabled() const;
  void setSerialTriggerEnabled(bool value);
  QString serialTriggerPort() const;
  void setSerialTriggerPort(const QString& value);
  QString workspaceFilename() const;
  void setWorkspaceFilename(const QString& value);
  QString norxOutputDirectory() const;
  void setNorxOutputDirectory(const QString& value);
  QSettingPlaybackSliderDisplayUnit sliderDisplayUnitDefault() const;
  void setSliderDisplayUnitDefault(int value);
  bool recInfoShowWhenRecBegins() const;
  void setRecInfoShowWhenRecBegins(bool value);
  int recInfoShowAsWhat() const;
  void setRecInfoShowAsWhat(int value);
  bool recInfoHideWhenRecEnds() const;
  void setRecInfoHideWhenRecEnds(bool value);
  // Within histogramBinsMinimum..histogramBinsMaximum; the setter stores any value.
  int histogramInitialBins() const;
  void setHistogramInitialBins(int value);
  bool userCalShowTutorial() const;
  void setUserCalShowTutorial(bool value);
  // Within 0..1; a stored text that is no number (or NaN) gives the default.
  float roiLabelOpacity() const;
  void setRoiLabelOpacity(float value);
  // Within the label sizes the image view draws (6 to 200 pixels).
  uint roiLabelPixelSize() const;
  void setRoiLabelPixelSize(uint value);
  int defaultRoiLabelPosition() const;
  void setDefaultRoiLabelPosition(int value);
  int defaultRoiOnImageStat() const;
  void setDefaultRoiOnImageStat(int value);
  bool logVerbose() const;
  // Stores, then sets the process log's verbose flag.
  void setLogVerbose(bool value);
  // Read once at construction; the setter stores and signals a change only.
  bool showManufacturingSettings() const { return m_showManufacturingSettings; }
  void setShowManufacturingSettings(bool value);
  bool enableCameraEmulators() const;
  void setEnableCameraEmulators(bool value);
  bool enableNorxEmulator() const;
  void setEnableNorxEmulator(bool value);
  // 0 minimal, 1 standard, 2 full; any other stored value reads as 1.
  int crashDumpType() const;
  void setCrashDumpType(int value);
  bool overrideLanguage() const;
  // Signals overrideLanguageChanged, then overrideLanguageTsFileCodeChanged.
  void setOverrideLanguage(bool value);
  // One of languageTsFileCodes or empty: a stored text of any other kind
  // reads as empty, and the setter refuses it.
  QString overrideLanguageTsFileCode() const;
  void setOverrideLanguageTsFileCode(const QString& value);
  QString videoRecordingDir() const;
  void setVideoRecordingDir(const QString& value);
  QString snapshotRecordingDir() const;
  void setSnapshotRecordingDir(const QString& value);
  bool autoHideSingleTab() const;
  void setAutoHideSingleTab(bool value);
  int alignmentPreviewFusionMode() const;
  void setAlignmentPreviewFusionMode(int value);
  ETREAT_UNKNOWN_TIMEZONE_AS treatUnknownTimezoneAs() const;
  void setTreatUnknownTimezoneAs(int value);
  EDISPLAY_TIMEZONE displayTimezone() const;
  void setDisplayTimezone(int value);
  bool disableGigePacketResend() const;
  // Only stores: the camera stack's variable is set at the next start, as
  // nothing may change the environment while other threads read it.
  void setDisableGigePacketResend(bool value);

  int histogramBinsMinimum() const { return kHistogramBinsMinimum; }
  int histogramBinsMaximum() const { return kHistogramBinsMaximum; }
  double recordMemoryLimit() const { return m_recordMemoryLimit; }
  // Signals a change only (a NaN on either side always counts as one).
  void setRecordMemoryLimit(double value);
  // Kept as the views were written for it.
  bool isWindows() const { return true; }
  QString qpainterDefaultFontFamily() const;
  AppSettingsPrecisionModel* countsAndColorsPrecisionModel() { return &m_countsAndColorsPrecisionModel; }
  AppSettingsPrecisionModel* radiancePrecisionModel() { return &m_radiancePrecisionModel; }
  AppSettingsPrecisionModel* temperaturePrecisionModel() { return &m_temperaturePrecisionModel; }
  AppSettingsFunctionPrecisionModel* functionPrecisionModel() { return &m_functionPrecisionModel; }
  // The fusion preview options (group "blix/").
  BlixSettingsModel* blixSettingsModel() { return &m_blixSettingsModel; }

  QStringList sliderDisplayUnitStringList() const;
  QStringList roiLabelPositionStringList() const;
  QStringList roiOnImageStatStringList() const;
  QStringList roiOnImageValueStringList() const;
  QStringList languageNames() const { return m_languageNames; }
  QStringList languageTsFileCodes() const { return m_languageTsFileCodes; }
  static bool isKnownLanguageCode(const QString& code);

  // Digits and number format ('e', 'f' or 'g') of a document unit code and
  // a precision field code; 2 digits for a unit or field no family serves.
  Q_INVOKABLE uint getPrecisionForUnitTypeAndField(uint docModelUnitInt, uint precisionFieldInt) const;
  int precisionRevision() const { return m_precisionRevision; }
  Q_INVOKABLE QChar getFormatForUnitTypeAndField(uint docModelUnitInt, uint precisionFieldInt) const;
  // Each ends with precisionChanged.
  Q_INVOKABLE void commitPrecisionChanges();
  Q_INVOKABLE void revertPrecisionChanges();
  Q_INVOKABLE void resetAllPrecisionToFactoryDefaults();

  // ---- Hotkeys (AppSettingsHotkeys.cpp) ----
  // An editable binding reads its stored code: text that is no number as no
  // key (0), a number no key press can give as the binding's default.
  ObjectListModel* hotkeyListModel() { return &m_hotkeyListModel; }
  HotkeyModel* hotkey(int index) const;
  uint hotkeyEditorModifiers() const { return m_hotkeyEditorModifiers; }
  void setHotkeyEditorModifiers(uint value);
  uint hotkeyEditorKeycode() const { return m_hotkeyEditorKeycode; }
  // A modifier key alone gives 0 and is not acceptable; the modifiers set
  // before are merged into the stored code.
  void setHotkeyEditorKeycode(uint value);
  QString hotkeyEditorKeycodeHumanReadable() const;
  QString hotkeyEditorActionName() const;
  int hotkeyEditorIndex() const { return m_hotkeyEditorIndex; }
  bool keyAndModifiersAreAcceptable() const { return m_keyAndModifiersAreAcceptable; }
  bool keyAndModifiersAlreadyInUse() const { return m_keyAndModifiersAlreadyInUse; }
  QString actionNameOfKeycodeAlreadyInUse() const { return m_actionNameOfKeycodeAlreadyInUse; }
  int refreshCameraControllerHotkey() const { return static_cast<int>(getCameraControllerRefreshHotkey()); }

  // The key part (0 for a modifier key alone) with the Shift, Control, Alt
  // and Meta bits of the modifiers.
  Q_INVOKABLE uint integrateModifiersIntoKey(uint modifiers, uint key) const
  {
    return mergeModifiersIntoKey(modifiers, key);
  }
  static uint mergeModifiersIntoKey(uint modifiers, uint key);
  Q_INVOKABLE uint getCameraControllerRefreshHotkey() const;
  // The editor: prepare for a row (an index outside the list is ignored),
  // check the candidate against every other binding (a code of 0 never
  // conflicts), and give the edited row the candidate. Afterwards no row
  // is edited.
  Q_INVOKABLE void prepHotkeyEditor(int index);
  Q_INVOKABLE void checkIfPotentialKeycodeIsAlreadyInUse();
  Q_INVOKABLE void setHotkeyAndMarkAsModified();
  // Stores the modified editable bindings; revert rebuilds the list from the
  // store; reset removes every stored binding at once and rebuilds.
  Q_INVOKABLE void commitHotkeyChanges();
  Q_INVOKABLE void revertHotkeyChanges();
  Q_INVOKABLE void resetAllHotkeysToFactoryDefaults();
  Q_INVOKABLE QString convertHotkeyContextToHumanReadable(uint contextInt) const;
  // Writes the HTML cheat sheet of the in-memory bindings (edits included)
  // to an absolute local path or file URL, ".html" added when missing; the
  // file is replaced only once written completely. False when refused or
  // not written.
  Q_INVOKABLE bool generateHotkeysCheatsheet(const QString& fileWithPath, bool isPlayer);
  // The cheat sheet's text.
  QByteArray hotkeysCheatsheet(bool isPlayer) const;

  // ---- Log, crash reports, tag list, reset (AppSettingsFiles.cpp) ----
  QString logFileLocation() const;
  Q_INVOKABLE void clearLog();
  Q_INVOKABLE void showLog();
  Q_INVOKABLE void showLogFolder();
  // Copies the log to the file of an absolute file URL, replacing it once
  // the copy is complete. False when refused or not copied.
  Q_INVOKABLE bool saveLog(const QString& url);
  Q_INVOKABLE void showCrashDumpFolder();
  static QString crashDumpFolder();
  // Writes the process's tag definitions as XML to an absolute local path.
  Q_INVOKABLE bool generateZezTagsXMLFile(const QString& fileWithPath);
  // Clears the settings store and removes the application's local data
  // folder, after closing the log file in it; a folder that is not plainly
  // the application's own is refused (false). Nothing in memory changes:
  // the application must be restarted.
  Q_INVOKABLE bool resetAllSettings();

  // The recently used palettes' internal names, in stored order (at most
  // kMaxRecentlyUsedPalettesRead); the save replaces the whole array.
  static QStringList loadRecentlyUsedPalettes();
  static void saveRecentlyUsedPalettes(const QStringList& internalNames);

Q_SIGNALS:
  void checkForNewVersionsChanged();
  void saveSettingsToFilesChanged();
  void saveSettingsToCamerasLocallyChanged();
  void preferAtsFormatChanged();
  void preferAtsOverSeqFormatChanged();
  void loadWhichWorkspaceWhenOpeningAppChanged();
  void saveWorkspaceWhenClosingChanged();
  void drawRoiNamesChanged();
  void drawRoiMaxMinChanged();
  void drawOnImageStatChanged();
  void serialTriggerEnabledChanged();
  void serialTriggerPortChanged();
  void workspaceFilenameChanged();
  void norxOutputDirectoryChanged();
  void sliderDisplayUnitDefaultChanged();
  void recInfoShowWhenRecBeginsChanged();
  void recInfoShowAsWhatChanged();
  void recInfoHideWhenRecEndsChanged();
  void histogramInitialBinsChanged();
  void userCalShowTutorialChanged();
  void roiLabelOpacityChanged();
  void roiLabelPixelSizeChanged();
  void defaultRoiLabelPositionChanged();
  void defaultRoiOnImageStatChanged();
  void logVerboseChanged();
  void showManufacturingSettingsChanged();
  void enableCameraEmulatorsChanged();
  void enableNorxEmulatorChanged();
  void crashDumpTypeChanged();
  void overrideLanguageChanged();
  void overrideLanguageTsFileCodeChanged();
  void videoRecordingDirChanged();
  void snapshotRecordingDirChanged();
  void autoHideSingleTabChanged();
  void alignmentPreviewFusionModeChanged();
  void treatUnknownTimezoneAsChanged();
  void displayTimezoneChanged();
  void disableGigePacketResendChanged();
  void recordMemoryLimitChanged();
  void precisionChanged();
  void hotkeyEditorModifiersChanged();
  void hotkeyEditorKeycodeChanged();
  void hotkeyEditorActionNameChanged();
  void keyAndModifiersAlreadyInUseChanged();
  void refreshCameraControllerHotkeyChanged();

private:
  static QVariant read(const char* key, const QVariant& fallback);
  // The stored integer when it is within 0..count-1, else the fallback.
  static int readIndex(const char* key, int fallback, int count);
  // Stores the value (also an unchanged one) and emits the signal.
  void write(const char* key, const QVariant& value, void (AppSettingsModel::*changed)());
  void buildHotkeyTable();

  ObjectListModel m_hotkeyListModel{true};
  uint m_hotkeyEditorModifiers = 0;
  uint m_hotkeyEditorKeycode = 0;
  int m_hotkeyEditorIndex = -1;
  int m_precisionRevision = 0;
  bool m_keyAndModifiersAreAcceptable = false;
  bool m_keyAndModifiersAlreadyInUse = false;
  QString m_actionNameOfKeycodeAlreadyInUse;
  AppSettingsPrecisionModel m_countsAndColorsPrecisionModel;
  AppSettingsPrecisionModel m_radiancePrecisionModel;
  AppSettingsPrecisionModel m_temperaturePrecisionModel;
  AppSettingsFunctionPrecisionModel m_functionPrecisionModel;
  BlixSettingsModel m_blixSettingsModel;
  double m_recordMemoryLimit = 0;
  bool m_showManufacturingSettings = false;
  QStringList m_languageNames;
  QStringList m_languageTsFileCodes;
};
