/*
 * Keeps the application's preferences for the user interface, mostly as thin accessors over
 * QSettings. A typical getter goes to the store on every call through read or readIndex and
 * repairs what it finds there, while a typical setter goes through write, which stores the value
 * as given and then signals. Range checks therefore sit on the reading side, where they also cover
 * a settings file edited by hand. A few setters also pass the value to a process-wide object
 * before they signal. Display precision works differently: separate models hold the values, and
 * commit, revert and reset act on all of them before one shared precisionChanged goes out.
 */
#include "app/settings/AppSettingsModel.h"

#include "app/settings/StoredNumber.h"
#include "core/base/Log.h"
#include "core/file/ImagerFileFactory.h"
#include "qorir/views/RoiRenderer.h"

#include <QFont>
#include <QGuiApplication>
#include <QJSEngine>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// The keys of the preferences; several differ from their property's name.
constexpr char kCheckForNewVersions[] = "checkForNewVersions";
constexpr char kSaveSettingsToFiles[] = "saveSettingsToFiles";
constexpr char kSaveSettingsToCamerasLocally[] = "saveSettingsToCamerasLocally";
constexpr char kPreferAtsFormat[] = "preferAtsFormat";
constexpr char kPreferAtsOverSeqFormat[] = "preferAtsOverSeqFormat";
constexpr char kLoadWhichWorkspaceWhenOpeningApp[] = "loadWhichWorkspaceWhenOpeningApp";
constexpr char kSaveWorkspaceWhenClosing[] = "saveWorkspaceWhenClosing";
constexpr char kDrawRoiNames[] = "drawRoiNames";
constexpr char kDrawRoiMaxMin[] = "drawRoiMaxMin";
constexpr char kDrawOnImageStat[] = "drawOnImageStat";
constexpr char kSerialTriggerEnabled[] = "serialTriggerEnabled";
constexpr char kSerialTriggerPort[] = "serialTriggerPort";
constexpr char kWorkspaceFilename[] = "workspaceFilename";
constexpr char kNorxOutputDirectory[] = "norxOutputDirectory";
// The key text, not the constant or the property, ties a preference to its stored value. A changed
// text would no longer find what users have already saved, and the getter would return its
// default.
constexpr char kSliderDisplayUnitDefault[] = "ivmPlaybackSliderDisplayUnit";
constexpr char kRecInfoShowWhenRecBegins[] = "ivmRecInfoShowWhenRecBegins";
constexpr char kRecInfoShowAsWhat[] = "ivmRecInfoShowAsWhat";
constexpr char kRecInfoHideWhenRecEnds[] = "ivmRecInfoHideWhenRecEnds";
constexpr char kHistogramInitialBins[] = "hpmInitialBins";
constexpr char kUserCalShowTutorial[] = "userCalShowTutorial";
constexpr char kRoiLabelOpacity[] = "roiLabelOpacity";
constexpr char kRoiLabelPixelSize[] = "roiDefaultLabelPixelSize";
constexpr char kDefaultRoiLabelPosition[] = "roiDefaultLabelPosition";
constexpr char kDefaultRoiOnImageStat[] = "roiDefaultOnImageStat";
constexpr char kLogVerbose[] = "logVerbose";
constexpr char kShowManufacturingSettings[] = "showManufacturingSettings";
constexpr char kEnableCameraEmulators[] = "enableCameraEmulators";
constexpr char kEnableNorxEmulator[] = "enableNorxEmulator";
constexpr char kCrashDumpType[] = "crashDumpType";
constexpr char kOverrideLanguage[] = "overrideLanguage";
constexpr char kOverrideLanguageTsFileCode[] = "overrideLanguageTsFileCode";
constexpr char kVideoRecordingDir[] = "dirVideoRecording";
constexpr char kSnapshotRecordingDir[] = "dirSnapshotRecording";
constexpr char kAutoHideSingleTab[] = "autoHideSingleTab";
constexpr char kAlignmentPreviewFusionMode[] = "alignmentPreviewFusionMode";
constexpr char kTreatUnknownTimezoneAs[] = "treatUnknownTimezoneAs";
constexpr char kDisplayTimezone[] = "displayTimezone";
constexpr char kDisableGigePacketResend[] = "disableGigePacketResend";

// Stored as a QSettings array: every element is a small group that holds one palette name under
// the entry key below.
constexpr char kRecentlyUsedPalettes[] = "recentlyUsedPalettes";
constexpr char kRecentlyUsedPaletteEntry[] = "internalName";

// Defaults for stored values that are missing or cannot be read. The getters return them without a
// further check, so each must itself lie in the range its getter promises.
constexpr float kDefaultRoiLabelOpacity = 0.7f;
constexpr uint kDefaultRoiLabelPixelSize = 11;
constexpr int kDefaultHistogramBins = 1024;
// Index 1 is the middle one of three choices. It has to stay below kThreeChoices, because
// readIndex hands back its fallback unchecked.
constexpr int kDefaultCrashDumpType = 1;
// The lengths of the lists the index preferences point into.
constexpr int kThreeChoices = 3;
// These two must equal the lengths of roiLabelPositionStringList (8) and roiOnImageStatStringList
// (15). If a list grows and its number does not, the new last entry can be chosen and stored but
// reads back as index 0.
constexpr int kRoiLabelPositions = 8;
constexpr int kRoiOnImageStats = 15;

// One offered language: the name to show and the code that is stored. Both point to string
// literals, so nothing has to be freed.
struct SLanguage
{
  const char* name;
  const char* code;
};

// The single source for the language lists and for isKnownLanguageCode. A new row is offered and
// accepted at once; after a row is removed, a stored code of that language reads as no code.
const SLanguage kLanguages[] = {
    {"Chinese (Simplified)", "zh_CN"},
    {"Chinese (Traditional)", "zh_TW"},
    {"Czech", "cs_CZ"},
    {"Danish", "da_DK"},
    {"Dutch", "nl_NL"},
    {"German", "de_DE"},
    {"Greek", "el_GR"},
    {"English", "en_US"},
    {"Estonian", "et_EE"},
    {"Finnish", "fi_FI"},
    {"French", "fr_FR"},
    {"Hungarian", "hu_HU"},
    {"Italian", "it_IT"},
    {"Japanese", "ja_JP"},
    {"Korean", "ko_KR"},
    {"Norwegian", "nb_NO"},
    {"Polish", "pl_PL"},
    {"Portuguese", "pt_PT"},
    {"Russian", "ru_RU"},
    {"Spanish", "es_ES"},
    {"Swedish", "sv_SE"},
    {"Turkish", "tr_TR"},
};

// The factory defaults of the three precision families, by field code.
using Precisions = AppSettingsPrecisionModel::Values;
// The index here is the field code, not the position in the property list, so the tables must pass
// through InPropertyOrder before a model gets them. The three families agree for codes 6 to 11, 15
// and 16 and differ only in codes 0 to 5 and 12 to 14; code 0, for example, has 0 decimals for
// counts, 3 for radiance and 2 for temperature.
constexpr Precisions kCountsPrecisions = {0, 2, 2, 2, 2, 2, 0, 4, 2, 2, 2, 2, 0, 0, 0, 2, 4};
constexpr Precisions kRadiancePrecisions = {3, 3, 3, 3, 3, 3, 0, 4, 2, 2, 2, 2, 3, 3, 3, 2, 4};
constexpr Precisions kTemperaturePrecisions = {2, 2, 2, 2, 2, 2, 0, 4, 2, 2, 2, 2, 2, 2, 2, 2, 4};

// Rearranges a table from field code order to the order of the model's properties. Position i
// takes the element whose code is kPropertyOrder[i]: if that entry were 7, position i of the
// counts would get 4. Every entry of kPropertyOrder has to be a valid index into the table, as
// none is checked here.
Precisions InPropertyOrder(const Precisions& byFieldCode)
{
  Precisions ordered{};
  for (int i = 0; i < AppSettingsPrecisionModel::kFieldCount; ++i)
    ordered[i] = byFieldCode[AppSettingsPrecisionModel::kPropertyOrder[i]];
  return ordered;
}

// A plain local path, used as it is for the norx output directory. It is empty when the platform
// cannot name a documents location.
QString DocumentsFolder()
{
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString DocumentsFolderUrlText()
{
  return QUrl::fromLocalFile(DocumentsFolder()).toDisplayString();
}

} // namespace

// Sets up the precision models, the language lists and the one cached preference. The other
// preferences need no loading, since their getters ask the store when called. QSettings is opened
// without arguments, so the application's organization and name must be set before this object is
// built.
AppSettingsModel::AppSettingsModel(QObject* parent)
    : QObject(parent), m_countsAndColorsPrecisionModel(QStringLiteral("counts"), tr("Counts and RGB Color Precision")),
      m_radiancePrecisionModel(QStringLiteral("radiance"), tr("Radiance Precision")),
      m_temperaturePrecisionModel(QStringLiteral("temperature"), tr("Temperature Precision"))
{
  // Connected first, so that every other receiver reads the new count.
  connect(this, &AppSettingsModel::precisionChanged, this, [this] { ++m_precisionRevision; });
  buildHotkeyTable();

  // Each model gets its factory defaults first and its stored values second. The reset further
  // down repeats only the load, so the defaults given here have to last as long as the model.
  m_countsAndColorsPrecisionModel.setDefaults(InPropertyOrder(kCountsPrecisions));
  m_countsAndColorsPrecisionModel.loadFromSettings();
  m_radiancePrecisionModel.setDefaults(InPropertyOrder(kRadiancePrecisions));
  m_radiancePrecisionModel.loadFromSettings();
  m_temperaturePrecisionModel.setDefaults(InPropertyOrder(kTemperaturePrecisions));
  m_temperaturePrecisionModel.loadFromSettings();
  m_functionPrecisionModel.populate();

  // Fills two parallel lists, in which one index means the same language: index 7 is "English" in
  // the first and "en_US" in the second. Code that sorts or filters one of them must do the same
  // to the other.
  for (const SLanguage& language : kLanguages) {
    m_languageNames += QLatin1String(language.name);
    m_languageTsFileCodes += QLatin1String(language.code);
  }

  // This preference is copied into a member, and its setter compares against the copy, so the copy
  // has to be loaded before the setter can be called. A later change made directly in the store is
  // not noticed.
  m_showManufacturingSettings = read(kShowManufacturingSettings, false).toBool();

  // The views reach these members through properties and must never collect them.
  for (QObject* member :
       std::initializer_list<QObject*>{&m_countsAndColorsPrecisionModel, &m_radiancePrecisionModel,
                                       &m_temperaturePrecisionModel, &m_functionPrecisionModel, &m_hotkeyListModel,
                                       &m_blixSettingsModel})
    QJSEngine::setObjectOwnership(member, QJSEngine::CppOwnership);
}

AppSettingsModel::~AppSettingsModel() = default;

// Looks up one key through a short-lived QSettings object, which shares its cached data with
// others for the same store, so a value just written is seen at once. The fallback replaces only a
// missing value: a stored empty text is valid and is returned as such.
QVariant AppSettingsModel::read(const char* key, const QVariant& fallback)
{
  // A hand-written "@Invalid()" is a key without a value: read as missing.
  const QVariant stored = QSettings().value(QLatin1String(key));
  return stored.isValid() ? stored : fallback;
}

// Reads a preference that selects an entry of a list with count entries. Text that is no whole
// number, a negative number or one at or past count all give the fallback. With count 3, a stored
// 2 returns 2, while 3 and -1 return the fallback. The comparison is done in 64 bits before the
// cast to int, so a huge number cannot wrap round into the valid range.
int AppSettingsModel::readIndex(const char* key, int fallback, int count)
{
  const std::optional<qlonglong> value = StoredWholeNumber(read(key, fallback));
  return value && *value >= 0 && *value < count ? int(*value) : fallback;
}

// Stores first and signals second, because receivers usually answer the signal by calling the
// getter, which reads the store. The value is neither checked nor compared with the old one:
// setting the same value again signals again, and an index out of range is stored but reads back
// as the getter's fallback.
void AppSettingsModel::write(const char* key, const QVariant& value, void (AppSettingsModel::*changed)())
{
  QSettings().setValue(QLatin1String(key), value);
  Q_EMIT(this->*changed)();
}

// ---- Preferences ----

bool AppSettingsModel::checkForNewVersions() const
{
  // Settings files may return a switch as text. QVariant::toBool takes empty text, "0" and "false"
  // as false and any other text as true, so a damaged switch reads as true and not as its default.
  // This holds for all the switches read in this way.
  return read(kCheckForNewVersions, true).toBool();
}

void AppSettingsModel::setCheckForNewVersions(bool value)
{
  write(kCheckForNewVersions, value, &AppSettingsModel::checkForNewVersionsChanged);
}

int AppSettingsModel::saveSettingsToFiles() const
{
  return readIndex(kSaveSettingsToFiles, ASK_TO_SAVE_SETTINGS_TO_FILES, kThreeChoices);
}

void AppSettingsModel::setSaveSettingsToFiles(int value)
{
  write(kSaveSettingsToFiles, value, &AppSettingsModel::saveSettingsToFilesChanged);
}

int AppSettingsModel::saveSettingsToCamerasLocally() const
{
  return readIndex(kSaveSettingsToCamerasLocally, ALWAYS_SAVE_SETTINGS_TO_CAMERAS_LOCALLY, kThreeChoices);
}

void AppSettingsModel::setSaveSettingsToCamerasLocally(int value)
{
  write(kSaveSettingsToCamerasLocally, value, &AppSettingsModel::saveSettingsToCamerasLocallyChanged);
}

bool AppSettingsModel::preferAtsFormat() const
{
  return read(kPreferAtsFormat, true).toBool();
}

void AppSettingsModel::setPreferAtsFormat(bool value)
{
  // Stores the value, updates the file factory and only then signals, so that a receiver that
  // opens a file in response already meets the new preference. The helper write cannot be used, as
  // it would signal before the factory knows.
  QSettings().setValue(QLatin1String(kPreferAtsFormat), value);
  qor::file::CImagerFileFactory::GetInstance().SetPreferAts(value);
  Q_EMIT preferAtsFormatChanged();
}

bool AppSettingsModel::preferAtsOverSeqFormat() const
{
  return read(kPreferAtsOverSeqFormat, false).toBool();
}

void AppSettingsModel::setPreferAtsOverSeqFormat(bool value)
{
  // The order matters for the same reason as in setPreferAtsFormat: the factory must have the
  // value before the signal goes out.
  QSettings().setValue(QLatin1String(kPreferAtsOverSeqFormat), value);
  qor::file::CImagerFileFactory::GetInstance().SetPreferAtsOverSeq(value);
  Q_EMIT preferAtsOverSeqFormatChanged();
}

int AppSettingsModel::loadWhichWorkspaceWhenOpeningApp() const
{
  return readIndex(kLoadWhichWorkspaceWhenOpeningApp, LOAD_PREVIOUS_WORKSPACE, kThreeChoices);
}

void AppSettingsModel::setLoadWhichWorkspaceWhenOpeningApp(int value)
{
  write(kLoadWhichWorkspaceWhenOpeningApp, value, &AppSettingsModel::loadWhichWorkspaceWhenOpeningAppChanged);
}

int AppSettingsModel::saveWorkspaceWhenClosing() const
{
  return readIndex(kSaveWorkspaceWhenClosing, ALWAYS_SAVE_WORKSPACE, kThreeChoices);
}

void AppSettingsModel::setSaveWorkspaceWhenClosing(int value)
{
  write(kSaveWorkspaceWhenClosing, value, &AppSettingsModel::saveWorkspaceWhenClosingChanged);
}

bool AppSettingsModel::drawRoiNames() const
{
  return read(kDrawRoiNames, true).toBool();
}

void AppSettingsModel::setDrawRoiNames(bool value)
{
  write(kDrawRoiNames, value, &AppSettingsModel::drawRoiNamesChanged);
}

bool AppSettingsModel::drawRoiMaxMin() const
{
  return read(kDrawRoiMaxMin, false).toBool();
}

void AppSettingsModel::setDrawRoiMaxMin(bool value)
{
  write(kDrawRoiMaxMin, value, &AppSettingsModel::drawRoiMaxMinChanged);
}

bool AppSettingsModel::drawOnImageStat() const
{
  return read(kDrawOnImageStat, true).toBool();
}

void AppSettingsModel::setDrawOnImageStat(bool value)
{
  write(kDrawOnImageStat, value, &AppSettingsModel::drawOnImageStatChanged);
}

bool AppSettingsModel::serialTriggerEnabled() const
{
  return read(kSerialTriggerEnabled, false).toBool();
}

void AppSettingsModel::setSerialTriggerEnabled(bool value)
{
  write(kSerialTriggerEnabled, value, &AppSettingsModel::serialTriggerEnabledChanged);
}

QString AppSettingsModel::serialTriggerPort() const
{
  return read(kSerialTriggerPort, QString()).toString();
}

void AppSettingsModel::setSerialTriggerPort(const QString& value)
{
  write(kSerialTriggerPort, value, &AppSettingsModel::serialTriggerPortChanged);
}

QString AppSettingsModel::workspaceFilename() const
{
  return read(kWorkspaceFilename, QString()).toString();
}

void AppSettingsModel::setWorkspaceFilename(const QString& value)
{
  write(kWorkspaceFilename, value, &AppSettingsModel::workspaceFilenameChanged);
}

QString AppSettingsModel::norxOutputDirectory() const
{
  return read(kNorxOutputDirectory, DocumentsFolder()).toString();
}

void AppSettingsModel::setNorxOutputDirectory(const QString& value)
{
  write(kNorxOutputDirectory, value, &AppSettingsModel::norxOutputDirectoryChanged);
}

AppSettingsModel::QSettingPlaybackSliderDisplayUnit AppSettingsModel::sliderDisplayUnitDefault() const
{
  // The cast comes after readIndex has limited the number to 0 to 2 or the fallback, so no
  // arbitrary stored number ends up in the enumeration. The two timezone getters work in the same
  // way.
  return static_cast<QSettingPlaybackSliderDisplayUnit>(
      readIndex(kSliderDisplayUnitDefault, SLIDER_DISPLAY_FRAME, kThreeChoices));
}

void AppSettingsModel::setSliderDisplayUnitDefault(int value)
{
  write(kSliderDisplayUnitDefault, value, &AppSettingsModel::sliderDisplayUnitDefaultChanged);
}

bool AppSettingsModel::recInfoShowWhenRecBegins() const
{
  return read(kRecInfoShowWhenRecBegins, true).toBool();
}

void AppSettingsModel::setRecInfoShowWhenRecBegins(bool value)
{
  write(kRecInfoShowWhenRecBegins, value, &AppSettingsModel::recInfoShowWhenRecBeginsChanged);
}

// Accepts every number that fits an int, negative ones included, because no list length is known
// here. The limit test prevents a silent wrap: a stored 3000000000 gives 0, not a negative number.
int AppSettingsModel::recInfoShowAsWhat() const
{
  const std::optional<qlonglong> value = StoredWholeNumber(read(kRecInfoShowAsWhat, 0));
  const bool fits = value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max();
  return fits ? int(*value) : 0;
}

void AppSettingsModel::setRecInfoShowAsWhat(int value)
{
  write(kRecInfoShowAsWhat, value, &AppSettingsModel::recInfoShowAsWhatChanged);
}

bool AppSettingsModel::recInfoHideWhenRecEnds() const
{
  return read(kRecInfoHideWhenRecEnds, true).toBool();
}

void AppSettingsModel::setRecInfoHideWhenRecEnds(bool value)
{
  write(kRecInfoHideWhenRecEnds, value, &AppSettingsModel::recInfoHideWhenRecEndsChanged);
}

int AppSettingsModel::histogramInitialBins() const
{
  // The histogram allocates this many classes; a stored text that is no
  // number gives the default.
  const std::optional<qlonglong> stored = StoredWholeNumber(read(kHistogramInitialBins, kDefaultHistogramBins));
  // A number outside the limits moves to the nearer limit; only an unreadable value becomes 1024.
  // Clamping happens in 64 bits, before the cast narrows the value to int.
  return stored ? int(std::clamp<qlonglong>(*stored, kHistogramBinsMinimum, kHistogramBinsMaximum))
                : kDefaultHistogramBins;
}

void AppSettingsModel::setHistogramInitialBins(int value)
{
  write(kHistogramInitialBins, value, &AppSettingsModel::histogramInitialBinsChanged);
}

bool AppSettingsModel::userCalShowTutorial() const
{
  return read(kUserCalShowTutorial, true).toBool();
}

void AppSettingsModel::setUserCalShowTutorial(bool value)
{
  write(kUserCalShowTutorial, value, &AppSettingsModel::userCalShowTutorialChanged);
}

float AppSettingsModel::roiLabelOpacity() const
{
  // A stored text that is no number gives the default, not a label drawn
  // fully transparent.
  bool ok = false;
  const float value = read(kRoiLabelOpacity, kDefaultRoiLabelOpacity).toFloat(&ok);
  // The text "nan" converts successfully, so ok alone does not catch it, and std::clamp would let
  // a NaN through because its comparisons are false. Ordinary numbers are limited: 1.5 gives 1.0
  // and -0.2 gives 0.0.
  return !ok || std::isnan(value) ? kDefaultRoiLabelOpacity : std::clamp(value, 0.0f, 1.0f);
}

void AppSettingsModel::setRoiLabelOpacity(float value)
{
  write(kRoiLabelOpacity, value, &AppSettingsModel::roiLabelOpacityChanged);
}

uint AppSettingsModel::roiLabelPixelSize() const
{
  // The image views and the settings preview draw label text at this size:
  // a stored value is kept to the sizes the image view draws.
  const std::optional<qlonglong> stored = StoredWholeNumber(read(kRoiLabelPixelSize, kDefaultRoiLabelPixelSize));
  return stored ? uint(qor::ir::RoiRenderer::clampTextPixelSize(*stored)) : kDefaultRoiLabelPixelSize;
}

void AppSettingsModel::setRoiLabelPixelSize(uint value)
{
  write(kRoiLabelPixelSize, value, &AppSettingsModel::roiLabelPixelSizeChanged);
}

int AppSettingsModel::defaultRoiLabelPosition() const
{
  // An index into roiLabelPositionStringList, where 4 means "Right".
  return readIndex(kDefaultRoiLabelPosition, 0, kRoiLabelPositions);
}

void AppSettingsModel::setDefaultRoiLabelPosition(int value)
{
  write(kDefaultRoiLabelPosition, value, &AppSettingsModel::defaultRoiLabelPositionChanged);
}

int AppSettingsModel::defaultRoiOnImageStat() const
{
  return readIndex(kDefaultRoiOnImageStat, 0, kRoiOnImageStats);
}

void AppSettingsModel::setDefaultRoiOnImageStat(int value)
{
  write(kDefaultRoiOnImageStat, value, &AppSettingsModel::defaultRoiOnImageStatChanged);
}

bool AppSettingsModel::logVerbose() const
{
  return read(kLogVerbose, false).toBool();
}

void AppSettingsModel::setLogVerbose(bool value)
{
  // The log is switched before the signal, so whatever the receivers log already follows the new
  // setting.
  QSettings().setValue(QLatin1String(kLogVerbose), value);
  qor::CLog::GetInstance().SetVerbose(value);
  Q_EMIT logVerboseChanged();
}

void AppSettingsModel::setShowManufacturingSettings(bool value)
{
  // Unlike the setters that only store, this one ignores a value equal to the cached one and sends
  // no signal for it. The cache is updated before write signals, so receivers that read the member
  // see the new state.
  if (value == m_showManufacturingSettings)
    return;
  m_showManufacturingSettings = value;
  write(kShowManufacturingSettings, value, &AppSettingsModel::showManufacturingSettingsChanged);
}

bool AppSettingsModel::enableCameraEmulators() const
{
  return read(kEnableCameraEmulators, false).toBool();
}

void AppSettingsModel::setEnableCameraEmulators(bool value)
{
  write(kEnableCameraEmulators, value, &AppSettingsModel::enableCameraEmulatorsChanged);
}

bool AppSettingsModel::enableNorxEmulator() const
{
  return read(kEnableNorxEmulator, false).toBool();
}

void AppSettingsModel::setEnableNorxEmulator(bool value)
{
  write(kEnableNorxEmulator, value, &AppSettingsModel::enableNorxEmulatorChanged);
}

int AppSettingsModel::crashDumpType() const
{
  // The index of the settings page's choice (minimal, standard, full); the
  // start-up takes any other stored value as the standard kind, which this
  // reads as.
  return readIndex(kCrashDumpType, kDefaultCrashDumpType, kThreeChoices);
}

void AppSettingsModel::setCrashDumpType(int value)
{
  write(kCrashDumpType, value, &AppSettingsModel::crashDumpTypeChanged);
}

bool AppSettingsModel::overrideLanguage() const
{
  return read(kOverrideLanguage, false).toBool();
}

void AppSettingsModel::setOverrideLanguage(bool value)
{
  // The second signal goes out although the stored code stays as it is: receivers that follow only
  // the code are told to evaluate again when the override is switched on or off.
  write(kOverrideLanguage, value, &AppSettingsModel::overrideLanguageChanged);
  Q_EMIT overrideLanguageTsFileCodeChanged();
}

QString AppSettingsModel::overrideLanguageTsFileCode() const
{
  // A stored code is checked again here because the file may hold one that is not, or no longer,
  // in the table. Such a code counts as no choice and is not passed on.
  const QString code = read(kOverrideLanguageTsFileCode, QString()).toString();
  return isKnownLanguageCode(code) ? code : QString();
}

void AppSettingsModel::setOverrideLanguageTsFileCode(const QString& value)
{
  // Empty text is let through, as it is how a choice is cleared. A refused code leaves the stored
  // one in place and sends no signal, so a view showing the refused text is not told to go back.
  if (!value.isEmpty() && !isKnownLanguageCode(value)) {
    qWarning("The language code was refused: it is not one of the offered languages.");
    return;
  }
  write(kOverrideLanguageTsFileCode, value, &AppSettingsModel::overrideLanguageTsFileCodeChanged);
}

QString AppSettingsModel::videoRecordingDir() const
{
  return read(kVideoRecordingDir, DocumentsFolderUrlText()).toString();
}

void AppSettingsModel::setVideoRecordingDir(const QString& value)
{
  write(kVideoRecordingDir, value, &AppSettingsModel::videoRecordingDirChanged);
}

QString AppSettingsModel::snapshotRecordingDir() const
{
  return read(kSnapshotRecordingDir, DocumentsFolderUrlText()).toString();
}

void AppSettingsModel::setSnapshotRecordingDir(const QString& value)
{
  write(kSnapshotRecordingDir, value, &AppSettingsModel::snapshotRecordingDirChanged);
}

bool AppSettingsModel::autoHideSingleTab() const
{
  return read(kAutoHideSingleTab, true).toBool();
}

void AppSettingsModel::setAutoHideSingleTab(bool value)
{
  write(kAutoHideSingleTab, value, &AppSettingsModel::autoHideSingleTabChanged);
}

int AppSettingsModel::alignmentPreviewFusionMode() const
{
  // Blend, the stronger of the two colours, or the visible picture alone.
  return readIndex(kAlignmentPreviewFusionMode, 0, kThreeChoices);
}

void AppSettingsModel::setAlignmentPreviewFusionMode(int value)
{
  write(kAlignmentPreviewFusionMode, value, &AppSettingsModel::alignmentPreviewFusionModeChanged);
}

AppSettingsModel::ETREAT_UNKNOWN_TIMEZONE_AS AppSettingsModel::treatUnknownTimezoneAs() const
{
  return static_cast<ETREAT_UNKNOWN_TIMEZONE_AS>(
      readIndex(kTreatUnknownTimezoneAs, TREAT_UNKNOWN_TIMEZONE_AS_UNKNOWN, kThreeChoices));
}

void AppSettingsModel::setTreatUnknownTimezoneAs(int value)
{
  write(kTreatUnknownTimezoneAs, value, &AppSettingsModel::treatUnknownTimezoneAsChanged);
}

AppSettingsModel::EDISPLAY_TIMEZONE AppSettingsModel::displayTimezone() const
{
  return static_cast<EDISPLAY_TIMEZONE>(readIndex(kDisplayTimezone, DISPLAY_TIMEZONE_DONT_CHANGE, kThreeChoices));
}

void AppSettingsModel::setDisplayTimezone(int value)
{
  write(kDisplayTimezone, value, &AppSettingsModel::displayTimezoneChanged);
}

bool AppSettingsModel::disableGigePacketResend() const
{
  return read(kDisableGigePacketResend, false).toBool();
}

void AppSettingsModel::setDisableGigePacketResend(bool value)
{
  write(kDisableGigePacketResend, value, &AppSettingsModel::disableGigePacketResendChanged);
}

// ---- Values held in memory ----

void AppSettingsModel::setRecordMemoryLimit(double value)
{
  // False for a NaN on either side.
  if (value == m_recordMemoryLimit)
    return;
  // Kept only in this object and not written to the settings, so it lasts no longer than the
  // object. A NaN counts as a change each time, even when the member already holds one.
  m_recordMemoryLimit = value;
  Q_EMIT recordMemoryLimitChanged();
}

QString AppSettingsModel::qpainterDefaultFontFamily() const
{
  // What a painter without a device starts with.
  return QGuiApplication::font().family();
}

// ---- Choice lists and languages ----

QStringList AppSettingsModel::sliderDisplayUnitStringList() const
{
  // The stored slider unit is limited by kThreeChoices, which several unrelated preferences share.
  // A fourth entry here would need a bound of its own, not a larger shared one.
  return {tr("Frame"), tr("Relative Time"), tr("Absolute Time")};
}

// The stored position is an index into this list, so the order is part of the saved data. An entry
// inserted in the middle would change the meaning of positions that users have already saved; one
// added at the end only needs kRoiLabelPositions raised.
QStringList AppSettingsModel::roiLabelPositionStringList() const
{
  const char* const disambiguation = "ROI label position";
  return {tr("Top Left", disambiguation), tr("Top", disambiguation),         tr("Top Right", disambiguation),
          tr("Left", disambiguation),     tr("Right", disambiguation),       tr("Bottom Left", disambiguation),
          tr("Bottom", disambiguation),   tr("Bottom Right", disambiguation)};
}

// Order and length are bound to saved indexes just as for the label positions, here with
// kRoiOnImageStats as the bound.
QStringList AppSettingsModel::roiOnImageStatStringList() const
{
  const char* const disambiguation = "ROI on-image statistic";
  return {tr("None", disambiguation),
          tr("Mean", disambiguation),
          tr("Minimum", disambiguation),
          tr("Maximum", disambiguation),
          tr("Sum", disambiguation),
          tr("Std. Dev.", disambiguation),
          tr("Num Pixels", disambiguation),
          tr("Area", disambiguation),
          tr("Single Pixel Area", disambiguation),
          tr("Length", disambiguation),
          tr("Center Value", disambiguation),
          tr("Top Left Value", disambiguation),
          tr("Top Right Value", disambiguation),
          tr("Bottom Left Value", disambiguation),
          tr("Bottom Right Value", disambiguation)};
}

QStringList AppSettingsModel::roiOnImageValueStringList() const
{
  // The same disambiguation text as in the longer list, so that "None" is looked up as the same
  // translation in both.
  const char* const disambiguation = "ROI on-image statistic";
  return {tr("None", disambiguation), tr("Value", disambiguation)};
}

// Compares the whole code with regard to case: "de_DE" is known, while "de" and "de_de" are not.
// Empty text is never known, so callers that permit it have to test for it first.
bool AppSettingsModel::isKnownLanguageCode(const QString& code)
{
  return std::any_of(std::begin(kLanguages), std::end(kLanguages),
                     [&code](const SLanguage& language) { return code == QLatin1String(language.code); });
}

// ---- Precision ----

uint AppSettingsModel::getPrecisionForUnitTypeAndField(uint docModelUnitInt, uint precisionFieldInt) const
{
  const AppSettingsPrecisionModel* model = nullptr;
  switch (docModelUnitInt) {
  case 0: // counts
  case 8: // red, green and blue channel, RGB average
  case 9:
  case 10:
  case 11:
    model = &m_countsAndColorsPrecisionModel;
    break;
  case 1: // radiance (user, factory)
  case 4:
    model = &m_radiancePrecisionModel;
    break;
  case 2: // temperature (user, factory) and object signal
  case 3:
  case 5:
    model = &m_temperaturePrecisionModel;
    break;
  default:
    return 2;
  }
  return precisionFieldInt < AppSettingsPrecisionModel::kFieldCount ? model->value(static_cast<int>(precisionFieldInt))
                                                                    : 2;
}

// Gives the number format letter that goes with the precision above, so the unit codes of both
// methods must be kept in step. The units without a family get 'g', radiance gets 'e' and the rest
// 'f'. With 'e' and three decimals a radiance of 0.00125 reads 1.250e-03, where 'f' would leave
// only 0.001.
QChar AppSettingsModel::getFormatForUnitTypeAndField(uint docModelUnitInt, uint precisionFieldInt) const
{
  if (docModelUnitInt >= 12 || docModelUnitInt == 6 || docModelUnitInt == 7)
    return QLatin1Char('g');
  if (docModelUnitInt == 1 || docModelUnitInt == 4) {
    // Counts, areas, lengths, emissivity and distance of a radiance image are plain numbers.
    const bool plain = precisionFieldInt >= AppSettingsPrecisionModel::STATS_NUM_PIXELS &&
                       precisionFieldInt <= AppSettingsPrecisionModel::STATS_DISTANCE;
    return QLatin1Char(plain ? 'f' : 'e');
  }
  return QLatin1Char('f');
}

// Saves all four models before the single signal, so receivers never see some families committed
// and others not. The first receiver is the constructor's lambda, which raises the revision that
// the others can then read.
void AppSettingsModel::commitPrecisionChanges()
{
  m_countsAndColorsPrecisionModel.commitToSettings();
  m_radiancePrecisionModel.commitToSettings();
  m_temperaturePrecisionModel.commitToSettings();
  m_functionPrecisionModel.save();
  Q_EMIT precisionChanged();
}

// Loads the stored values again in place of whatever the models hold now. The signal is needed
// here too, since edits not yet committed may already be on display.
void AppSettingsModel::revertPrecisionChanges()
{
  m_countsAndColorsPrecisionModel.loadFromSettings();
  m_radiancePrecisionModel.loadFromSettings();
  m_temperaturePrecisionModel.loadFromSettings();
  m_functionPrecisionModel.reload();
  Q_EMIT precisionChanged();
}

// Removes the stored values and then loads, in that order: loading first would only bring the
// user's old values back. It acts on the store at once and needs no commit, so a later revert
// cannot undo it.
void AppSettingsModel::resetAllPrecisionToFactoryDefaults()
{
  for (AppSettingsPrecisionModel* model :
       {&m_countsAndColorsPrecisionModel, &m_radiancePrecisionModel, &m_temperaturePrecisionModel}) {
    model->removeFromSettings();
    model->loadFromSettings();
  }
  m_functionPrecisionModel.removeFromSettings();
  m_functionPrecisionModel.reload();
  Q_EMIT precisionChanged();
}

// ---- Recently used palettes ----

QStringList AppSettingsModel::loadRecentlyUsedPalettes()
{
  QSettings settings;
  // The stored size is outside input: a huge one must not stall the start.
  const int count =
      std::min(settings.beginReadArray(QLatin1String(kRecentlyUsedPalettes)), kMaxRecentlyUsedPalettesRead);
  QStringList names;
  for (int i = 0; i < count; ++i) {
    // The index counts from 0 here, although QSettings numbers the elements from 1 in the store:
    // index 0 reads "recentlyUsedPalettes/1/internalName".
    settings.setArrayIndex(i);
    names += settings.value(QLatin1String(kRecentlyUsedPaletteEntry)).toString();
  }
  settings.endArray();
  return names;
}

// Replaces the whole stored list. No size is passed to beginWriteArray, so endArray works it out
// from the highest index written and must not be left out. The list is stored at full length,
// while loading stops at kMaxRecentlyUsedPalettesRead; the names to keep therefore belong at the
// front.
void AppSettingsModel::saveRecentlyUsedPalettes(const QStringList& internalNames)
{
  QSettings settings;
  // Entries beyond the new size would otherwise stay in the file.
  settings.remove(QLatin1String(kRecentlyUsedPalettes));
  settings.beginWriteArray(QLatin1String(kRecentlyUsedPalettes));
  for (int i = 0; i < internalNames.size(); ++i) {
    settings.setArrayIndex(i);
    settings.setValue(QLatin1String(kRecentlyUsedPaletteEntry), internalNames.at(i));
  }
  settings.endArray();
}
