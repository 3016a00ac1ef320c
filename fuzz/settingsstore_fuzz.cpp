// The settings store as a user may leave it after editing it by hand: the
// input is the settings file itself (INI text), and every reader of the
// store is made over it and asked for every value: the preferences, the
// hotkey table, the display and function-result precisions, the recently
// used palettes and the fusion preview options of the settings model; the
// remembered choices of the export model in each of its four groups; the
// recent items and the user folder of the quick collection.
//
// The store is a file of the target's own folder (the standard paths and
// the settings path point there; a fresh file for every input, so that no
// cached copy of an earlier input is read). "%SANDBOX%" in the input stands
// for that folder, which holds the files "files/a.obx", "files/b.obx" and
// the folder "files/sub", so that stored items can name places that exist.
// Items naming a place outside the folder are taken out of the file before
// the readers see it, and the quick collection is made with the folder as
// the working folder (relative names resolve in it): a target reads nothing
// of the machine's.
//
// Besides "no crash, no undefined behaviour", each input checks that every
// value read lies in its range; that a missing value, and one that is no
// number where a number is kept, reads as its default; and that a stored
// value within the range reads as itself (numbers are read at 64 bits: one
// beyond 32 is outside every range, not wrapped into it). Hotkeys and
// precisions read text that is no number as 0 (no key, no digits).

#include "app/settings/AppSettingsModel.h"
#include "app/settings/HotkeyModel.h"
#include "fuzz/FuzzQtCheck.h"
#include "qorir/export/ExportModel.h"
#include "qorir/export/ExportSettings.h"
#include "qorir/root/FolderListing.h"
#include "qorir/root/QuickCollectionModel.h"
#include "qorui/paths/LocalPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

using qor::fuzz::Check;
using qor::fuzz::CheckThat;
using qor::fuzz::SealIntoRunFolder;
using qor::ir::ExportModel;
using qor::ir::QuickCollectionModel;

const QString kOrganization = QStringLiteral("fuzz");
const QString kApplication = QStringLiteral("settingsstore");

struct SHotkeyRow
{
  QString key;
  uint keycode;
  bool editable;
};

struct SHarness
{
  QString folder;
  QString documentsUrl;
  qint64 inputs = 0;
  // The readers' values over an empty store.
  std::vector<SHotkeyRow> hotkeys;
};

SHarness& Harness()
{
  static SHarness* harness = [] {
    // Its home, user folders, settings, data, cache and temporary folders.
    const QString folder = SealIntoRunFolder("settingsstore");
    Check(QDir().mkpath(folder + QStringLiteral("/files/sub")));
    for (const char* name : {"/files/a.obx", "/files/b.obx"}) {
      QFile file(folder + QLatin1String(name));
      Check(file.open(QIODevice::WriteOnly));
    }
    if (QCoreApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "fuzz_settingsstore";
      static char* argv[] = {name, nullptr};
      new QGuiApplication(argc, argv);
    }
    QCoreApplication::setOrganizationName(kOrganization);
    QCoreApplication::setApplicationName(kApplication);
    auto* made = new SHarness;
    made->folder = folder;
    made->documentsUrl =
        QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
    Check(made->documentsUrl.startsWith(QUrl::fromLocalFile(made->folder).toString()));
    // The hotkey table over an empty store gives every row's default.
    const QString empty = made->folder + QStringLiteral("/store/empty");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, empty);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, empty);
    {
      AppSettingsModel model;
      for (int i = 0; i < model.hotkeyListModel()->size(); ++i) {
        const HotkeyModel* row = model.hotkey(i);
        made->hotkeys.push_back({row->qSettingStorageKey(), row->keycode(), row->editable()});
      }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return made;
  }();
  return *harness;
}

QVariant Stored(const QString& key)
{
  return QSettings().value(key);
}

QVariant Stored(const char* key)
{
  return Stored(QLatin1String(key));
}

// ---- The sandbox ----

// Whether the local path of a file URL text (when it has one) stays in the
// target's folder; relative paths resolve in it, as the process runs there.
bool Inside(const QString& folder, const QString& urlText)
{
  const QString path = qor::ui::LocalFileOfUrl(urlText);
  if (path.isEmpty() || !QDir::isAbsolutePath(path))
    return true;
  const QString clean = QDir::cleanPath(path);
  return clean == folder || clean.startsWith(folder + QLatin1Char('/'));
}

bool ItemInside(const QString& folder, const QString& item)
{
  for (const QString& part : item.split(QLatin1Char('|'))) {
    if (!Inside(folder, part))
      return false;
  }
  return true;
}

// Takes what names a place outside the folder out of the quick
// collection's two keys; the rest of the file stays as written.
void KeepInside(const QString& folder)
{
  QSettings settings;
  const QString directoryKey = QStringLiteral("quickCollectionDirectory");
  if (settings.contains(directoryKey) && !ItemInside(folder, settings.value(directoryKey).toString()))
    settings.remove(directoryKey);
  const QString filesKey = QStringLiteral("quickCollectionFiles");
  if (!settings.contains(filesKey))
    return;
  const QStringList items = settings.value(filesKey).toStringList();
  QStringList kept;
  for (const QString& item : items) {
    if (ItemInside(folder, item))
      kept.append(item);
  }
  if (kept.size() != items.size())
    settings.setValue(filesKey, kept);
}

// ---- The settings model ----

enum class EOutside
{
  Default, // a number outside the range reads as the default
  Bound,   // ... as the default or the nearest bound
};

// An integer preference kept within min..max.
void CheckInteger(long long got, const char* key, long long fallback, long long min, long long max, EOutside outside)
{
  CheckThat(got >= min && got <= max, "within its range:", QLatin1String(key));
  const QVariant stored = Stored(key);
  bool ok = false;
  const long long number = stored.isValid() ? stored.toLongLong(&ok) : 0;
  if (!ok) {
    CheckThat(got == fallback, "absent or no number reads as the default:", QLatin1String(key));
  } else if (number >= min && number <= max) {
    CheckThat(got == number, "a stored value within the range reads as itself:", QLatin1String(key));
  } else {
    const bool bound = outside == EOutside::Bound && (got == min || got == max);
    CheckThat(got == fallback || bound, "a stored value outside the range:", QLatin1String(key));
  }
}

void CheckIndex(int got, const char* key, int fallback, int count)
{
  CheckInteger(got, key, fallback, 0, count - 1, EOutside::Default);
}

// An integer preference without a range: any int reads as itself; no
// number, or one beyond an int, reads as the default.
void CheckAnyInteger(int got, const char* key, int fallback)
{
  const QVariant stored = Stored(key);
  bool ok = false;
  const long long number = stored.isValid() ? stored.toLongLong(&ok) : 0;
  const bool fits = ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
  CheckThat(got == (fits ? number : fallback), "an integer preference:", QLatin1String(key));
}

// Whether a code is one that a key press can give: Qt's key codes (a
// character, or one of the special keys from 0x01000000 on, but not a
// modifier key alone) with the Shift, Control, Alt and Meta flags, or 0.
bool IsKeyCombination(uint code)
{
  if ((code & 0xE0000000u) != 0)
    return false;
  const uint key = code & 0x01FFFFFFu;
  if (key > 0x10FFFFu && key < 0x01000000u)
    return false;
  const bool modifierKey = (key >= 0x01000020u && key <= 0x01000023u) || key == Qt::Key_Super_L ||
                           key == Qt::Key_Super_R || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R ||
                           key == Qt::Key_AltGr;
  return !modifierKey;
}

void CheckHotkeys(AppSettingsModel& model, const SHarness& harness)
{
  CheckThat(model.hotkeyListModel()->size() == qsizetype(harness.hotkeys.size()), "the hotkey table's rows");
  for (int i = 0; i < model.hotkeyListModel()->size(); ++i) {
    const HotkeyModel* binding = model.hotkey(i);
    const SHotkeyRow& row = harness.hotkeys[size_t(i)];
    Check(binding != nullptr && binding->qSettingStorageKey() == row.key && binding->editable() == row.editable);
    const uint got = binding->keycode();
    if (!row.editable) {
      CheckThat(got == row.keycode, "a fixed hotkey keeps its code:", row.key);
      continue;
    }
    CheckThat(IsKeyCombination(got), "a hotkey is a key combination:", row.key);
    const QVariant stored = Stored(row.key);
    bool ok = false;
    const long long number = stored.isValid() ? stored.toLongLong(&ok) : 0;
    uint expected = row.keycode;
    if (stored.isValid() && !ok)
      expected = 0;
    else if (stored.isValid() && number >= 0 && number <= 0xFFFFFFFFll && IsKeyCombination(uint(number)))
      expected = uint(number);
    CheckThat(got == expected, "a stored hotkey:", row.key);
    (void)binding->keycodeHumanReadable();
  }
  (void)model.getCameraControllerRefreshHotkey();
}

// A stored count of digits or a choice: a missing one is the default,
// text that is no unsigned number is 0, a larger number than `max` is `max`.
uint ExpectedCount(const QVariant& stored, uint fallback, uint max)
{
  if (!stored.isValid())
    return fallback;
  bool ok = false;
  const long long number = stored.toLongLong(&ok);
  return !ok || number < 0 ? 0u : uint(std::min<long long>(number, max));
}

void CheckPrecisions(AppSettingsModel& model)
{
  for (AppSettingsPrecisionModel* family :
       {model.countsAndColorsPrecisionModel(), model.radiancePrecisionModel(), model.temperaturePrecisionModel()}) {
    for (int field = 0; field < AppSettingsPrecisionModel::kFieldCount; ++field) {
      const QString key = family->key(AppSettingsPrecisionModel::PrecisionFields(field));
      const uint expected =
          ExpectedCount(Stored(key), family->defaultValue(field), AppSettingsPrecisionModel::kMaxStoredPrecision);
      CheckThat(family->value(field) == expected, "a display precision:", key);
    }
  }
  for (uint unit = 0; unit < 14; ++unit) {
    for (uint field = 0; field <= uint(AppSettingsPrecisionModel::kFieldCount); ++field) {
      CheckThat(model.getPrecisionForUnitTypeAndField(unit, field) <= AppSettingsPrecisionModel::kMaxStoredPrecision,
                "the precision of a unit and field");
      const QChar format = model.getFormatForUnitTypeAndField(unit, field);
      Check(format == QLatin1Char('e') || format == QLatin1Char('f') || format == QLatin1Char('g'));
    }
  }
  AppSettingsFunctionPrecisionModel& functions = *model.functionPrecisionModel();
  Check(functions.precisionListModel()->size() > 0);
  for (int unit = 0; unit < functions.precisionListModel()->size(); ++unit) {
    const FunctionResultPrecisionModel* entry = functions.entry(unit);
    Check(entry != nullptr && entry->unitId() == unit);
    const QVariant representation = Stored(AppSettingsFunctionPrecisionModel::representationKey(entry->key()));
    const QVariant precision = Stored(AppSettingsFunctionPrecisionModel::precisionKey(entry->key()));
    const uint expectedRepresentation = ExpectedCount(representation, uint(entry->defaults().representation),
                                                      AppSettingsFunctionPrecisionModel::kMaxStoredRepresentation);
    const uint expectedPrecision =
        ExpectedCount(precision, entry->defaults().precision, AppSettingsFunctionPrecisionModel::kMaxStoredPrecision);
    CheckThat(uint(entry->representation()) == expectedRepresentation, "a function result's form:", entry->key());
    CheckThat(entry->precision() == expectedPrecision, "a function result's digits:", entry->key());
  }
}

void CheckPreferences(AppSettingsModel& model)
{
  // The plain flags and texts have no range: they are read for the
  // conversions alone.
  (void)model.checkForNewVersions();
  (void)model.preferAtsFormat();
  (void)model.preferAtsOverSeqFormat();
  (void)model.drawRoiNames();
  (void)model.drawRoiMaxMin();
  (void)model.drawOnImageStat();
  (void)model.serialTriggerEnabled();
  (void)model.serialTriggerPort();
  (void)model.workspaceFilename();
  (void)model.norxOutputDirectory();
  (void)model.recInfoShowWhenRecBegins();
  (void)model.recInfoHideWhenRecEnds();
  (void)model.userCalShowTutorial();
  (void)model.logVerbose();
  (void)model.showManufacturingSettings();
  (void)model.enableCameraEmulators();
  (void)model.enableNorxEmulator();
  (void)model.overrideLanguage();
  (void)model.videoRecordingDir();
  (void)model.snapshotRecordingDir();
  (void)model.autoHideSingleTab();
  (void)model.disableGigePacketResend();
  (void)model.qpainterDefaultFontFamily();

  CheckIndex(model.saveSettingsToFiles(), "saveSettingsToFiles", 0, 3);
  CheckIndex(model.saveSettingsToCamerasLocally(), "saveSettingsToCamerasLocally", 1, 3);
  CheckIndex(model.loadWhichWorkspaceWhenOpeningApp(), "loadWhichWorkspaceWhenOpeningApp", 0, 3);
  CheckIndex(model.saveWorkspaceWhenClosing(), "saveWorkspaceWhenClosing", 1, 3);
  CheckIndex(model.sliderDisplayUnitDefault(), "ivmPlaybackSliderDisplayUnit", 0,
             int(model.sliderDisplayUnitStringList().size()));
  CheckIndex(model.defaultRoiLabelPosition(), "roiDefaultLabelPosition", 0,
             int(model.roiLabelPositionStringList().size()));
  CheckIndex(model.defaultRoiOnImageStat(), "roiDefaultOnImageStat", 0, int(model.roiOnImageStatStringList().size()));
  CheckIndex(model.crashDumpType(), "crashDumpType", 1, 3);
  CheckIndex(model.alignmentPreviewFusionMode(), "alignmentPreviewFusionMode", 0, 3);
  CheckIndex(model.treatUnknownTimezoneAs(), "treatUnknownTimezoneAs", 2, 3);
  CheckIndex(model.displayTimezone(), "displayTimezone", 2, 3);
  CheckAnyInteger(model.recInfoShowAsWhat(), "ivmRecInfoShowAsWhat", 0);
  CheckInteger(model.histogramInitialBins(), "hpmInitialBins", 1024, AppSettingsModel::kHistogramBinsMinimum,
               AppSettingsModel::kHistogramBinsMaximum, EOutside::Bound);
  CheckInteger(model.roiLabelPixelSize(), "roiDefaultLabelPixelSize", 11, 6, 200, EOutside::Bound);

  const float opacity = model.roiLabelOpacity();
  CheckThat(std::isfinite(opacity) && opacity >= 0.0f && opacity <= 1.0f, "the label opacity's range");
  {
    const QVariant stored = Stored("roiLabelOpacity");
    bool ok = false;
    const float number = stored.isValid() ? stored.toFloat(&ok) : 0.0f;
    if (!ok || std::isnan(number))
      CheckThat(opacity == 0.7f, "an opacity absent or no number reads as the default");
    else if (number >= 0.0f && number <= 1.0f)
      CheckThat(opacity == number, "an opacity within the range reads as itself");
    else
      CheckThat(opacity == 0.0f || opacity == 1.0f || opacity == 0.7f, "an opacity outside the range");
  }

  const QString code = model.overrideLanguageTsFileCode();
  CheckThat(code.isEmpty() || model.languageTsFileCodes().contains(code), "the language code");
  if (AppSettingsModel::isKnownLanguageCode(Stored("overrideLanguageTsFileCode").toString()))
    CheckThat(code == Stored("overrideLanguageTsFileCode").toString(), "a known language code reads as itself");

  BlixSettingsModel& blix = *model.blixSettingsModel();
  (void)blix.showAlignedPreview();
  (void)blix.showAlignmentPoints();
  (void)blix.useColorBlindSafePoints();
  (void)blix.extendCrosshairs();
  CheckInteger(blix.crosshairThickness(), "blix/crosshairThickness", BlixSettingsModel::kMinimumThickness,
               BlixSettingsModel::kMinimumThickness, BlixSettingsModel::kMaximumThickness, EOutside::Bound);

  const QStringList palettes = AppSettingsModel::loadRecentlyUsedPalettes();
  CheckThat(palettes.size() <= AppSettingsModel::kMaxRecentlyUsedPalettesRead, "the recent palettes' count");
}

void CheckSettingsModel(const SHarness& harness)
{
  AppSettingsModel model;
  CheckPreferences(model);
  CheckHotkeys(model, harness);
  CheckPrecisions(model);
  (void)model.hotkeysCheatsheet(false);
  (void)model.hotkeysCheatsheet(true);
  // Read again as revert does.
  model.revertHotkeyChanges();
  model.revertPrecisionChanges();
  CheckHotkeys(model, harness);
  CheckPrecisions(model);
}

// ---- The export model ----

// A stored location or format text: a known one reads as itself, any other
// as the model's fallback; absent, the value stays.
void CheckChoice(int got, const QVariant& stored, const std::vector<QString>& texts, int unknown, const char* what)
{
  CheckThat(got >= 0 && got < int(texts.size()), what);
  if (!stored.isValid())
    return;
  const QString text = stored.toString();
  int expected = unknown;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i] == text)
      expected = int(i);
  }
  CheckThat(got == expected, what, text);
}

// A stored number: read when it is one the model takes, else the value stays.
void CheckNumber(float got, const QVariant& stored, bool (*usable)(float), const char* what)
{
  CheckThat(usable(got), what);
  bool ok = false;
  const float number = stored.isValid() ? stored.toFloat(&ok) : 0.0f;
  if (ok && usable(number))
    CheckThat(got == number, what);
}

void CheckExportGroup(const ExportModel& model, const QString& group)
{
  QSettings settings;
  settings.beginGroup(group);
  const auto stored = [&settings](const char* key) { return settings.value(QLatin1String(key)); };

  std::vector<QString> formats;
  for (int format = 0; format < ExportSettings::kFormatCount; ++format)
    formats.push_back(ExportSettings::FormatSettingsText(format));
  CheckChoice(model.exportFormat(), stored("exportFormat"), formats, ExportModel::FORMAT_RADIOMETRIC_JPEG,
              "the export format");
  CheckChoice(model.colorBarLocation(), stored("colorBarLocation"),
              {ExportSettings::ColorBarLocationSettingsText(0), ExportSettings::ColorBarLocationSettingsText(1)},
              ExportModel::COLORBAR_OVERLAY, "the colour bar's place");
  CheckChoice(model.timestampLocation(), stored("timestampLocation"),
              {ExportSettings::TimestampLocationSettingsText(0), ExportSettings::TimestampLocationSettingsText(1),
               ExportSettings::TimestampLocationSettingsText(2)},
              ExportModel::TIMESTAMP_OVERLAY, "the time stamp's place");
  CheckNumber(model.exportFrameRate(), stored("exportFrameRate"), &ExportSettings::IsUsableFrameRate, "the frame rate");
  CheckNumber(model.scaleFactor(), stored("scaleFactor"), &ExportSettings::IsUsableScaleFactor, "the scale factor");
  const int format = model.exportFormat();
  const bool ownQuality = format == ExportModel::FORMAT_JPEG || format == ExportModel::FORMAT_RADIOMETRIC_JPEG ||
                          format == ExportModel::FORMAT_MP4 || format == ExportModel::FORMAT_WEBM;
  if (ownQuality)
    CheckNumber(model.exportQuality(), stored("exportQuality"), &ExportSettings::IsUsableQuality, "the quality");
  else
    CheckThat(model.exportQuality() == ExportModel::kFixedQuality, "a format without a quality of its own");

  const struct
  {
    const char* key;
    bool value;
  } flags[] = {{"originalSize", model.originalSize()},
               {"includeRois", model.includeRois()},
               {"includeColorBar", model.includeColorBar()},
               {"includeClassification", model.includeClassification()},
               {"includeTimestamp", model.includeTimestamp()},
               {"exportRoiBitmasks", model.exportRoiBitmasks()},
               {"exportStats", model.exportStats()},
               {"includeHeader", model.includeHeader()},
               {"twoPass", model.twoPass()},
               {"showRoiNames", model.showRoiNames()},
               {"showRoiMinMaxMarkers", model.showRoiMinMaxMarkers()},
               {"showRoiOnImageStats", model.showRoiOnImageStats()},
               {"restrictToBounds", model.restrictToBounds()}};
  for (const auto& flag : flags) {
    const QVariant value = stored(flag.key);
    if (value.isValid())
      CheckThat(flag.value == value.toBool(), "a stored export flag:", QLatin1String(flag.key));
  }
  if (model.exportMode() == ExportModel::MODE_OBX_PLAYER && !stored("includeRois").isValid())
    CheckThat(model.includeRois(), "the player package shows its ROIs unless told otherwise");
  if (stored("classification").isValid())
    CheckThat(model.classification() == stored("classification").toString(), "the classification text");
  (void)model.outputDir();
  (void)model.outputPath();
  (void)model.outputUri();
}

void CheckExportModel()
{
  ExportModel model;
  CheckExportGroup(model, ExportModel::settingsGroup(ExportModel::MODE_CURRENT_IMAGE));
  for (const ExportModel::EEXPORT_MODE mode : {ExportModel::MODE_MULTIPLE_IMAGES, ExportModel::MODE_MOVIE,
                                               ExportModel::MODE_OBX_PLAYER, ExportModel::MODE_CURRENT_IMAGE}) {
    model.setExportMode(mode);
    CheckExportGroup(model, ExportModel::settingsGroup(mode));
  }
}

// ---- The quick collection ----

bool Exists(const QString& urlText)
{
  const QString path = qor::ui::LocalFileOfUrl(urlText);
  return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo::exists(path);
}

bool UsableRecentItem(const QString& item)
{
  if (item.isEmpty() || item.startsWith(QLatin1String("norx://")) || item.startsWith(QLatin1String("mat://")))
    return false;
  for (const QString& part : item.split(QLatin1Char('|'))) {
    if (!Exists(part))
      return false;
  }
  return true;
}

bool IsFolder(const QString& urlText)
{
  const QString path = qor::ui::LocalFileOfUrl(urlText);
  return !path.isEmpty() && QDir::isAbsolutePath(path) && QFileInfo(path).isDir();
}

void CheckQuickCollection(const SHarness& harness)
{
  const QVariant storedItems = Stored("quickCollectionFiles");
  const QVariant storedFolder = Stored("quickCollectionDirectory");
  // Only while the model is made: the fuzzer's own paths may be relative.
  const QString working = QDir::currentPath();
  Check(QDir::setCurrent(harness.folder));
  {
    QuickCollectionModel model;
    // The first distinct stored items whose files all exist, in stored order.
    QStringList expected;
    QSet<QString> taken;
    for (const QString& item : storedItems.toStringList()) {
      if (expected.size() == QuickCollectionModel::kMaxRecentItems)
        break;
      if (!taken.contains(item) && UsableRecentItem(item)) {
        taken.insert(item);
        expected.append(item);
      }
    }
    const QStringList recent = model.recentItems()->stringList();
    CheckThat(recent == expected, "the recent items", recent.join(QLatin1Char('\n')));

    const QString folder = model.userDefinedDirectory();
    CheckThat(IsFolder(folder), "the user folder is an existing folder:", folder);
    const QString stored = storedFolder.toString();
    CheckThat(folder == (storedFolder.isValid() && IsFolder(stored) ? stored : harness.documentsUrl),
              "the user folder is the stored one or the documents folder:", folder);
  }
  Check(QDir::setCurrent(working));
  Check(qor::ir::CFolderListing::WaitForWorkers(30000));
  QCoreApplication::sendPostedEvents();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  SHarness& harness = Harness();
  // A store of its own for every input; the previous one goes.
  const QString previous = harness.folder + QStringLiteral("/store/%1").arg(harness.inputs);
  QDir(previous).removeRecursively();
  const QString store = harness.folder + QStringLiteral("/store/%1").arg(++harness.inputs);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store);
  const QString file = store + QLatin1Char('/') + kOrganization + QLatin1Char('/') + kApplication + ".conf";
  Check(QDir().mkpath(QFileInfo(file).absolutePath()));
  {
    QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    text.replace("%SANDBOX%", QFile::encodeName(harness.folder));
    QFile out(file);
    Check(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
  }
  CheckThat(QSettings().fileName() == file, "the store is the target's own file");
  KeepInside(harness.folder);

  CheckSettingsModel(harness);
  CheckExportModel();
  CheckQuickCollection(harness);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
