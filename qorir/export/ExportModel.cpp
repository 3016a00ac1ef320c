/*
 * Keeps the choices of one export consistent with each other and with the document, then passes
 * them on when the export starts. Setters store a value only when it differs and signal the change
 * afterwards. A change of document, unit or mode runs rebuildModes() or rebuildFormats(), which
 * may replace a mode or format that no longer fits; a mode change ends by loading that mode's
 * stored choices. Loading and saving share walkChoices() and differ only in the walker object
 * passed to it. Qualities live beside the settings record and join it only in the copy that
 * start() makes.
 */
#include "qorir/export/ExportModel.h"

#include "qorir/export/ExportPaths.h"
#include "qorir/player/DocumentModel.h"
#include "qorui/paths/LocalPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <iterator>

namespace qor::ir {

namespace {

// Has to match the context in the QT_TRANSLATE_NOOP entries below; those only mark the text, and
// the lookup happens at run time with this context.
constexpr const char* kContext = "ExportModel";

struct SFormatEntry
{
  const char* text;
  bool rendered;
  bool data;
};

// Indexed directly by the format number, so the order has to follow the ExportSettings format
// values. An entry left out would still compile, with a null text and both flags false in the last
// place. The flags are independent: radiometric JPEG sets both, the OBX player neither.
constexpr SFormatEntry kFormatEntries[ExportSettings::kFormatCount] = {
    {QT_TRANSLATE_NOOP("ExportModel", "JPEG"), true, false},
    {QT_TRANSLATE_NOOP("ExportModel", "JPEG (Radiometric)"), true, true},
    {QT_TRANSLATE_NOOP("ExportModel", "Portable Network Graphic (PNG)"), true, false},
    {QT_TRANSLATE_NOOP("ExportModel", "Portable Network Graphic (PNG, 16-bit counts)"), false, true},
    {QT_TRANSLATE_NOOP("ExportModel", "Portable Network Graphic (PNG, 16-bit scaled)"), false, true},
    {QT_TRANSLATE_NOOP("ExportModel", "TIFF"), true, false},
    {QT_TRANSLATE_NOOP("ExportModel", "TIFF (16-bit counts)"), false, true},
    {QT_TRANSLATE_NOOP("ExportModel", "TIFF (16-bit scaled)"), false, true},
    {QT_TRANSLATE_NOOP("ExportModel", "TIFF (32-bit floating point)"), false, true},
    {QT_TRANSLATE_NOOP("ExportModel", "Comma Separated Value (CSV)"), false, true},
    {QT_TRANSLATE_NOOP("ExportModel", "H.264 Movie (MP4)"), true, false},
    {QT_TRANSLATE_NOOP("ExportModel", "WebM Movie"), true, false},
    {QT_TRANSLATE_NOOP("ExportModel", "OBX Player"), false, false},
    {QT_TRANSLATE_NOOP("ExportModel", "Windows Bitmap (BMP)"), true, false},
    {QT_TRANSLATE_NOOP("ExportModel", "Uncompressed AVI"), true, false},
};

struct SModeEntry
{
  const char* text;
  const char* group;
};

// Indexed by the mode number, like the format table. The group strings are keys in the settings
// store, so changing one leaves the choices saved under the old name unread.
constexpr SModeEntry kModeEntries[] = {
    {QT_TRANSLATE_NOOP("ExportModel", "Current Image"), "exportCurrentImage"},
    {QT_TRANSLATE_NOOP("ExportModel", "Multiple Images"), "exportMultipleImages"},
    {QT_TRANSLATE_NOOP("ExportModel", "Movie"), "exportMovie"},
    {QT_TRANSLATE_NOOP("ExportModel", "OBX Player"), "exportObxPlayer"},
};
constexpr int kModeCount = int(std::size(kModeEntries));

// The setters accept enum values without a range check, and an enum with a fixed int32_t type can
// hold any such number, so table lookups go through this test first.
bool IsFormat(int format)
{
  return format >= 0 && format < ExportSettings::kFormatCount;
}

// The stored value, or the fallback when the key is missing or has no value
// ("@Invalid()" written by hand).
QVariant Read(const QSettings& store, const char* key, const QVariant& fallback)
{
  const QVariant stored = store.value(QLatin1String(key));
  return stored.isValid() ? stored : fallback;
}

// A stored number, or the fallback when it does not read as one the check takes.
float ReadNumber(const QSettings& store, const char* key, float fallback, bool (*usable)(float))
{
  bool ok = false;
  // A store kept as text hands back strings, so "abc" fails the conversion and clears ok. "nan"
  // converts with ok set, which is why the usable check is needed as well.
  const float value = Read(store, key, fallback).toFloat(&ok);
  return ok && usable(value) ? value : fallback;
}

bool ReadFlag(const QSettings& store, const char* key, bool fallback)
{
  // QVariant turns text into a bool by its own rule: empty text, "0" and "false" give false, and
  // other text gives true.
  return Read(store, key, fallback).toBool();
}

QString ReadText(const QSettings& store, const char* key, const QString& fallback)
{
  return Read(store, key, fallback).toString();
}

} // namespace

ExportModel::ExportModel(QObject* parent) : QObject(parent)
{
  // Set before loadSettings(), because the load uses the folder in force as the fallback when the
  // group holds no "outputDir".
  m_settings.outputDir =
      QDir::fromNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  loadSettings();
}

ExportModel::~ExportModel() = default;

QString ExportModel::settingsGroup(int mode)
{
  return mode >= 0 && mode < kModeCount ? QString::fromLatin1(kModeEntries[mode].group) : QString();
}

QString ExportModel::formatText(int format)
{
  // Translated on every call rather than stored, so the text follows the translators installed at
  // that moment.
  return IsFormat(format) ? QCoreApplication::translate(kContext, kFormatEntries[format].text) : QString();
}

bool ExportModel::isRenderedFormat(int format)
{
  return IsFormat(format) && kFormatEntries[format].rendered;
}

bool ExportModel::isDataFormat(int format)
{
  return IsFormat(format) && kFormatEntries[format].data;
}

// ---- Document and view ----

void ExportModel::setDocumentModel(DocumentModel* document)
{
  if (document == m_document)
    return;
  // Without this the former document would go on triggering format rebuilds, and its destruction
  // would clear m_document although that already points to another one. Disconnecting a connection
  // that was never made does nothing.
  disconnect(m_unitConnection);
  disconnect(m_destroyedConnection);
  // Assigned before the rebuilds, since both read the live state and the unit through m_document.
  m_document = document;
  Q_EMIT documentModelChanged();
  if (document != nullptr) {
    m_unitConnection =
        connect(document, &DocumentModel::unitChanged, this, &ExportModel::onUnitChangedDocumentModel);
    // A document that ends while the dialog is open leaves the model
    // without one, as if it had been set to null.
    m_destroyedConnection = connect(document, &QObject::destroyed, this, [this] {
      // Cleared first: QObject emits destroyed from its own destructor, when the DocumentModel
      // part is already gone, so the rebuilds below must not call isLive() or unit() on it.
      m_document = nullptr;
      Q_EMIT documentModelChanged();
      rebuildModes();
      rebuildFormats();
    });
  }
  // Modes come first because the format list depends on the mode, which rebuildModes() may change.
  // The second call is still needed when the mode stays, as the new document may have another
  // unit.
  rebuildModes();
  rebuildFormats();
}

void ExportModel::setRoiImageView(QObject* view)
{
  if (view == m_roiImageView)
    return;
  // Held by a QPointer, which turns null by itself when the view is destroyed; start() then takes
  // its path for a missing view.
  m_roiImageView = view;
  Q_EMIT roiImageViewChanged();
}

void ExportModel::onUnitChangedDocumentModel()
{
  // Only the current-image list depends on the unit; for the other modes the rebuilt list equals
  // the old one and nothing is signalled.
  rebuildFormats();
}

// ---- Kinds ----

QStringList ExportModel::availableExportModeStrings() const
{
  QStringList texts;
  for (EEXPORT_MODE mode : m_modes) {
    if (mode >= 0 && mode < kModeCount)
      texts.append(QCoreApplication::translate(kContext, kModeEntries[mode].text));
  }
  return texts;
}

// The order matters: the format list is rebuilt for the new mode first, which may pick a
// replacement format, and the load comes last so that a stored format wins over that replacement.
// Choices with no stored key carry over from the previous mode. Nothing is saved here, so edits
// made under the previous mode reach the store only through saveSettings() or start().
void ExportModel::changeMode(EEXPORT_MODE mode)
{
  m_settings.exportMode = mode;
  Q_EMIT exportModeChanged();
  Q_EMIT exportModeIndexChanged();
  rebuildFormats();
  loadSettings();
}

void ExportModel::setExportMode(EEXPORT_MODE mode)
{
  if (mode == exportMode())
    return;
  changeMode(mode);
}

void ExportModel::setExportModeIndex(int index)
{
  // exportModeIndex() is -1 when the current mode is not in the list, as with MODE_OBX_PLAYER,
  // which rebuildModes() does not offer. Each valid index then counts as a change.
  if (index < 0 || index >= m_modes.size() || index == exportModeIndex())
    return;
  if (m_modes[index] != exportMode())
    changeMode(m_modes[index]);
  Q_EMIT exportModeIndexChanged();
}

void ExportModel::rebuildModes()
{
  // Multiple images and movies are offered only for a document that is not live; no document is
  // treated like a live one.
  const bool recording = m_document != nullptr && !m_document->isLive();
  QList<EEXPORT_MODE> modes{MODE_CURRENT_IMAGE};
  if (recording)
    modes << MODE_MULTIPLE_IMAGES << MODE_MOVIE;
  // The mode steps back before the shorter list is stored, so the current mode is already in that
  // list when its change is announced.
  if (!recording && exportMode() != MODE_CURRENT_IMAGE)
    changeMode(MODE_CURRENT_IMAGE);
  if (modes != m_modes) {
    m_modes = modes;
    Q_EMIT availableExportModesChanged();
    Q_EMIT exportModeIndexChanged();
  }
}

// ---- Formats ----

QStringList ExportModel::availableExportFormatStrings() const
{
  QStringList texts;
  for (EEXPORT_FORMAT format : m_formats) {
    if (IsFormat(format))
      texts.append(formatText(format));
  }
  return texts;
}

void ExportModel::rebuildFormats()
{
  QList<EEXPORT_FORMAT> formats;
  switch (exportMode()) {
  case MODE_CURRENT_IMAGE: {
    // The two counts formats appear only while the document's unit is COUNTS, giving ten formats
    // instead of eight. They sit in the middle of the list, so TIFF moves from index 4 to index 5.
    const bool counts = m_document != nullptr && m_document->unit() == DocumentModel::COUNTS;
    formats << FORMAT_JPEG << FORMAT_RADIOMETRIC_JPEG << FORMAT_PNG;
    if (counts)
      formats << FORMAT_PNG_DATA_COUNTS;
    formats << FORMAT_PNG_DATA_SCALED << FORMAT_TIFF;
    if (counts)
      formats << FORMAT_TIFF_DATA_COUNTS;
    formats << FORMAT_TIFF_DATA_SCALED << FORMAT_TIFF_DATA << FORMAT_CSV;
    break;
  }
  case MODE_MULTIPLE_IMAGES: formats << FORMAT_JPEG << FORMAT_PNG << FORMAT_TIFF; break;
  case MODE_MOVIE: formats << FORMAT_TIFF << FORMAT_WEBM << FORMAT_AVI; break;
  case MODE_OBX_PLAYER: formats << FORMAT_OBX; break;
  }
  // An unchanged list ends the rebuild here, so the current format is checked against the list
  // only when the list changes.
  if (formats == m_formats)
    return;
  m_formats = formats;
  Q_EMIT availableExportFormatsChanged();
  // Signalled even if the format stays, because its position in the new list may differ.
  Q_EMIT exportFormatIndexChanged();
  if (formats.isEmpty() || formats.contains(exportFormat()))
    return;
  // Falls back to the first entry unless the mode has a preferred one in the list. Going from CSV
  // to the movie mode gives TIFF, WebM and AVI: the start is TIFF, MP4 is not listed, so WebM is
  // taken. Multiple images has no radiometric JPEG and ends with plain JPEG.
  EEXPORT_FORMAT replacement = formats.first();
  const EEXPORT_MODE mode = exportMode();
  if ((mode == MODE_CURRENT_IMAGE || mode == MODE_MULTIPLE_IMAGES) && formats.contains(FORMAT_RADIOMETRIC_JPEG))
    replacement = FORMAT_RADIOMETRIC_JPEG;
  else if (mode == MODE_MOVIE && formats.contains(FORMAT_MP4))
    replacement = FORMAT_MP4;
  else if (mode == MODE_MOVIE && formats.contains(FORMAT_WEBM))
    replacement = FORMAT_WEBM;
  // Goes through the setter so that extension, path and quality follow the replacement.
  setExportFormat(replacement);
}

void ExportModel::setExportFormat(EEXPORT_FORMAT format)
{
  if (format == exportFormat())
    return;
  // Extension and quality are derived from the format, so their old values have to be taken before
  // it changes; otherwise there would be nothing to compare with.
  const QString oldExtension = defaultOutputExtension();
  const float oldQuality = exportQuality();
  m_settings.exportFormat = format;
  // A chosen extension belongs to the former format's kind of file and is dropped when the default
  // changes. Between formats with the same default it survives.
  if (defaultOutputExtension() != oldExtension) {
    m_settings.outputExtension.clear();
    Q_EMIT outputExtensionChanged();
    Q_EMIT outputPathChanged();
  }
  // With the default qualities, JPEG to MP4 goes from 75 to 50 and signals, while JPEG to
  // radiometric JPEG shares one slot and does not.
  if (exportQuality() != oldQuality)
    Q_EMIT exportQualityChanged();
  Q_EMIT exportFormatChanged();
  Q_EMIT exportFormatIndexChanged();
}

void ExportModel::setExportFormatIndex(int index)
{
  if (index < 0 || index >= m_formats.size() || index == exportFormatIndex())
    return;
  setExportFormat(m_formats[index]);
  Q_EMIT exportFormatIndexChanged();
}

// ---- Qualities ----

float* ExportModel::qualitySlot(int32_t format)
{
  switch (format) {
  case FORMAT_JPEG:
  case FORMAT_RADIOMETRIC_JPEG: return &m_jpegQuality;
  case FORMAT_MP4: return &m_mp4Quality;
  case FORMAT_WEBM: return &m_webmQuality;
  default: return nullptr;
  }
}

float ExportModel::qualityOf(int32_t format) const
{
  // The cast only allows sharing the lookup with the setter; the slot is read here and not
  // written.
  const float* slot = const_cast<ExportModel*>(this)->qualitySlot(format);
  return slot != nullptr ? *slot : kFixedQuality;
}

void ExportModel::setExportQuality(float quality)
{
  float* slot = qualitySlot(m_settings.exportFormat);
  if (slot == nullptr || !ExportSettings::IsUsableQuality(quality) || *slot == quality)
    return;
  *slot = quality;
  Q_EMIT exportQualityChanged();
}

// ---- Plain fields ----

void ExportModel::setFlag(bool& field, bool value, Changed changed)
{
  // The field is a reference into m_settings, so this one function serves the plain bool setters,
  // each naming its own signal. An equal value stays silent, which also ends loops between two-way
  // bindings.
  if (field == value)
    return;
  field = value;
  // Q_EMIT expands to nothing; this is a plain call of the signal through its member pointer.
  Q_EMIT(this->*changed)();
}

void ExportModel::setOriginalSize(bool value)
{
  setFlag(m_settings.originalSize, value, &ExportModel::originalSizeChanged);
}

void ExportModel::setIncludeRois(bool value)
{
  setFlag(m_settings.includeRois, value, &ExportModel::includeRoisChanged);
}

void ExportModel::setRestrictToBounds(bool value)
{
  setFlag(m_settings.restrictToBounds, value, &ExportModel::restrictToBoundsChanged);
}

void ExportModel::setShowRoiNames(bool value)
{
  setFlag(m_settings.renderState.drawRoiNames, value, &ExportModel::showRoiNamesChanged);
}

void ExportModel::setShowRoiMinMaxMarkers(bool value)
{
  setFlag(m_settings.renderState.drawMinMaxMarkers, value, &ExportModel::showRoiMinMaxMarkersChanged);
}

void ExportModel::setShowRoiOnImageStats(bool value)
{
  setFlag(m_settings.renderState.drawOnImageStat, value, &ExportModel::showRoiOnImageStatsChanged);
}

void ExportModel::setIncludeColorBar(bool value)
{
  setFlag(m_settings.includeColorBar, value, &ExportModel::includeColorBarChanged);
}

void ExportModel::setColorBarLocation(ECOLORBAR_LOCATION location)
{
  if (location == colorBarLocation())
    return;
  m_settings.colorBarLocation = location;
  Q_EMIT colorBarLocationChanged();
}

void ExportModel::setIncludeClassification(bool value)
{
  setFlag(m_settings.includeClassification, value, &ExportModel::includeClassificationChanged);
}

void ExportModel::setClassification(const QString& text)
{
  if (text == m_settings.classification)
    return;
  m_settings.classification = text;
  Q_EMIT classificationChanged();
}

void ExportModel::setIncludeTimestamp(bool value)
{
  setFlag(m_settings.includeTimestamp, value, &ExportModel::includeTimestampChanged);
}

void ExportModel::setTimestampLocation(ETIMESTAMP_LOCATION location)
{
  if (location == timestampLocation())
    return;
  m_settings.timestampLocation = location;
  Q_EMIT timestampLocationChanged();
}

void ExportModel::setExportRoiBitmasks(bool value)
{
  setFlag(m_settings.exportRoiBitmasks, value, &ExportModel::exportRoiBitmasksChanged);
}

void ExportModel::setExportStats(bool value)
{
  setFlag(m_settings.exportStats, value, &ExportModel::exportStatsChanged);
}

void ExportModel::setIncludeHeader(bool value)
{
  setFlag(m_settings.includeHeader, value, &ExportModel::includeHeaderChanged);
}

void ExportModel::setExportFrameRate(float rate)
{
  // A refused rate leaves the old one in place and sends no signal. The scale factor and the
  // quality behave the same way.
  if (!ExportSettings::IsUsableFrameRate(rate) || rate == m_settings.exportFrameRate)
    return;
  m_settings.exportFrameRate = rate;
  Q_EMIT exportFrameRateChanged();
}

void ExportModel::setTwoPass(bool value)
{
  setFlag(m_settings.twoPass, value, &ExportModel::twoPassChanged);
}

void ExportModel::setScaleFactor(float factor)
{
  if (!ExportSettings::IsUsableScaleFactor(factor) || factor == m_settings.scaleFactor)
    return;
  m_settings.scaleFactor = factor;
  Q_EMIT scaleFactorChanged();
}

// ---- Output location ----

QString ExportModel::outputDir() const
{
  return QDir::toNativeSeparators(m_settings.outputDir);
}

void ExportModel::setFolder(const QString& folder)
{
  // Expects "/" separators, the form the record keeps. setOutputDir() converts before calling, so
  // on Windows "C:\data" and "C:/data" count as the same folder.
  if (folder == m_settings.outputDir)
    return;
  m_settings.outputDir = folder;
  Q_EMIT outputDirChanged();
  Q_EMIT outputPathChanged();
}

void ExportModel::setOutputDir(const QString& folder)
{
  setFolder(QDir::fromNativeSeparators(folder));
}

QString ExportModel::outputDirUri() const
{
  return QUrl::fromLocalFile(m_settings.outputDir).toString();
}

void ExportModel::setOutputDirUri(const QString& url)
{
  const QString path = ui::LocalFileOfUrl(url);
  // An empty result means there is no local path to use; the folder in force then stays.
  if (!path.isEmpty())
    setOutputDir(path);
}

void ExportModel::setOutputName(const QString& name)
{
  if (name == m_settings.outputName)
    return;
  m_settings.outputName = name;
  Q_EMIT outputNameChanged();
  Q_EMIT outputPathChanged();
}

QString ExportModel::outputExtension() const
{
  return m_settings.outputExtension.isEmpty() ? defaultOutputExtension() : m_settings.outputExtension;
}

// Setting an empty text drops the chosen extension, after which outputExtension() gives the
// format's default again.
void ExportModel::setOutputExtension(const QString& extension)
{
  if (extension == m_settings.outputExtension)
    return;
  m_settings.outputExtension = extension;
  Q_EMIT outputExtensionChanged();
  Q_EMIT outputPathChanged();
}

QString ExportModel::outputPath() const
{
  return ComposeOutputPath(m_settings.outputDir, m_settings.outputName, outputExtension());
}

void ExportModel::setOutputPath(const QString& path)
{
  const SOutputPath parts = SplitOutputPath(path);
  // All three differences are taken before anything is assigned, and all three parts are assigned
  // before the first signal, so a handler that reads outputPath() sees the complete new path.
  // Calling the single setters instead would signal the path up to three times, with mixed parts
  // in between.
  const bool folder = parts.folder != m_settings.outputDir;
  const bool name = parts.name != m_settings.outputName;
  const bool extension = parts.extension != m_settings.outputExtension;
  m_settings.outputDir = parts.folder;
  m_settings.outputName = parts.name;
  m_settings.outputExtension = parts.extension;
  if (folder)
    Q_EMIT outputDirChanged();
  if (name)
    Q_EMIT outputNameChanged();
  if (extension)
    Q_EMIT outputExtensionChanged();
  if (folder || name || extension)
    Q_EMIT outputPathChanged();
}

QString ExportModel::outputUri() const
{
  return QUrl::fromLocalFile(outputPath()).toString();
}

void ExportModel::setOutputUri(const QString& url)
{
  const QString path = ui::LocalFileOfUrl(url);
  if (!path.isEmpty())
    setOutputPath(path);
}

bool ExportModel::checkIfOutputExists() const
{
  // The names the worker writes: the format's extension follows a chosen
  // one that is not the format's ("run.txt" as PNG is "run.txt.png").
  const QString fileName = m_settings.GetFileName();
  if (exportMode() == MODE_MULTIPLE_IMAGES) {
    // Splits at the last dot and keeps the dot with the extension: "run.txt.png" gives "run.txt"
    // and ".png". A name without a dot becomes the stem, with an empty extension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString extension = dot < 0 ? QString() : fileName.mid(dot);
    return HasNumberedFile(m_settings.outputDir, stem, extension);
  }
  return QFileInfo::exists(m_settings.GetFilePath(-1));
}

// ---- Remembered choices ----

// Every remembered choice, in the order in which loading and saving walk
// them: the walk gets the key, how to read the value from the model and
// how to apply a stored one (as its setter does).
template <class Walk>
void ExportModel::walkChoices(Walk& walk)
{
  // The format has to come before "exportQuality", since that setter writes to the slot of the
  // current format. In the other order, a quality of 90 stored with JPEG could land in the slot of
  // WebM if that was the format before the load.
  walk.text(
      "exportFormat", [this] { return ExportSettings::FormatSettingsText(m_settings.exportFormat); },
      [this](const QString& text) {
        setExportFormat(EEXPORT_FORMAT(ExportSettings::FormatFromSettingsText(text, FORMAT_RADIOMETRIC_JPEG)));
      });
  walk.flag("originalSize", &ExportModel::originalSize, &ExportModel::setOriginalSize);
  // The player package shows its ROIs unless told otherwise.
  walk.flag("includeRois", &ExportModel::includeRois, &ExportModel::setIncludeRois,
            exportMode() == MODE_OBX_PLAYER);
  walk.flag("includeColorBar", &ExportModel::includeColorBar, &ExportModel::setIncludeColorBar);
  walk.text(
      "colorBarLocation", [this] { return ExportSettings::ColorBarLocationSettingsText(m_settings.colorBarLocation); },
      [this](const QString& text) {
        setColorBarLocation(ECOLORBAR_LOCATION(ExportSettings::ColorBarLocationFromSettingsText(text)));
      });
  walk.flag("includeClassification", &ExportModel::includeClassification, &ExportModel::setIncludeClassification);
  walk.text(
      "classification", [this] { return classification(); }, [this](const QString& text) { setClassification(text); });
  walk.flag("includeTimestamp", &ExportModel::includeTimestamp, &ExportModel::setIncludeTimestamp);
  walk.text(
      "timestampLocation",
      [this] { return ExportSettings::TimestampLocationSettingsText(m_settings.timestampLocation); },
      [this](const QString& text) {
        setTimestampLocation(ETIMESTAMP_LOCATION(ExportSettings::TimestampLocationFromSettingsText(text)));
      });
  walk.flag("exportRoiBitmasks", &ExportModel::exportRoiBitmasks, &ExportModel::setExportRoiBitmasks);
  walk.flag("exportStats", &ExportModel::exportStats, &ExportModel::setExportStats);
  walk.flag("includeHeader", &ExportModel::includeHeader, &ExportModel::setIncludeHeader);
  walk.number("exportFrameRate", &ExportModel::exportFrameRate, &ExportModel::setExportFrameRate,
              &ExportSettings::IsUsableFrameRate);
  // Each group has one quality key, so a save keeps only the current format's quality. A format
  // without a slot writes 1, and loading that under such a format changes nothing.
  walk.number("exportQuality", &ExportModel::exportQuality, &ExportModel::setExportQuality,
              &ExportSettings::IsUsableQuality);
  walk.flag("twoPass", &ExportModel::twoPass, &ExportModel::setTwoPass);
  // Stored with native separators, as outputDir() returns them; setOutputDir() turns them back
  // into "/". The output name and extension are not part of the walk, so they are not remembered.
  walk.text(
      "outputDir", [this] { return outputDir(); }, [this](const QString& text) { setOutputDir(text); });
  walk.flag("showRoiNames", &ExportModel::showRoiNames, &ExportModel::setShowRoiNames);
  walk.flag("showRoiMinMaxMarkers", &ExportModel::showRoiMinMaxMarkers, &ExportModel::setShowRoiMinMaxMarkers);
  walk.flag("showRoiOnImageStats", &ExportModel::showRoiOnImageStats, &ExportModel::setShowRoiOnImageStats);
  walk.flag("restrictToBounds", &ExportModel::restrictToBounds, &ExportModel::setRestrictToBounds);
  walk.number("scaleFactor", &ExportModel::scaleFactor, &ExportModel::setScaleFactor,
              &ExportSettings::IsUsableScaleFactor);
}

namespace {

using FlagGetter = bool (ExportModel::*)() const;
using FlagSetter = void (ExportModel::*)(bool);
using NumberGetter = float (ExportModel::*)() const;
using NumberSetter = void (ExportModel::*)(float);

// Applies what the group holds, each missing key keeping the value in force.
struct SLoadChoices
{
  ExportModel& model;
  QSettings& store;

  // Values are applied through the model's setters, so a load passes the same checks and sends the
  // same signals as an edit in the dialog.
  template <class Get, class Set>
  void text(const char* key, Get get, Set set)
  {
    set(ReadText(store, key, get()));
  }
  // missingIsTrue only changes the fallback: a stored false still wins, and without a stored value
  // the flag becomes true whatever the model holds.
  void flag(const char* key, FlagGetter get, FlagSetter set, bool missingIsTrue = false)
  {
    (model.*set)(ReadFlag(store, key, missingIsTrue || (model.*get)()));
  }
  void number(const char* key, NumberGetter get, NumberSetter set, bool (*usable)(float))
  {
    (model.*set)(ReadNumber(store, key, (model.*get)(), usable));
  }
};

// Has the same member signatures as SLoadChoices, because walkChoices() is instantiated with both.
// The setter, the check and the missing-key flag are accepted but not used when saving.
struct SSaveChoices
{
  ExportModel& model;
  QSettings& store;

  template <class Get, class Set>
  void text(const char* key, Get get, Set)
  {
    store.setValue(QLatin1String(key), get());
  }
  void flag(const char* key, FlagGetter get, FlagSetter, bool = false)
  {
    store.setValue(QLatin1String(key), (model.*get)());
  }
  void number(const char* key, NumberGetter get, NumberSetter, bool (*)(float))
  {
    store.setValue(QLatin1String(key), (model.*get)());
  }
};

} // namespace

void ExportModel::loadSettings()
{
  const QString group = settingsGroup(exportMode());
  // Without a group the keys would be read from the top level of the store, mixing the modes, so
  // an unknown mode loads nothing. saveSettings() has the same guard.
  if (group.isEmpty())
    return;
  QSettings store;
  store.beginGroup(group);
  SLoadChoices load{*this, store};
  walkChoices(load);
}

void ExportModel::saveSettings()
{
  const QString group = settingsGroup(exportMode());
  if (group.isEmpty())
    return;
  QSettings store;
  store.beginGroup(group);
  SSaveChoices save{*this, store};
  walkChoices(save);
}

// ---- Starting ----

void ExportModel::start()
{
  // The adjustments below belong to this export alone; the model's own record stays as the user
  // set it.
  ExportSettings copy = m_settings;
  // The view is known only as a QObject, so the cast asks at run time whether it also implements
  // the interface. A null pointer gives null and takes the else branch.
  const auto* source = dynamic_cast<const IRenderOptionsSource*>(m_roiImageView.data());
  if (source != nullptr) {
    copy.renderState = source->renderOptions();
    // The view's options replace the whole render state, so the three choices made in the dialog
    // are put back over them.
    copy.renderState.drawRoiNames = showRoiNames();
    copy.renderState.drawMinMaxMarkers = showRoiMinMaxMarkers();
    copy.renderState.drawOnImageStat = showRoiOnImageStats();
  } else {
    // Without a view there is no displayed size to follow. The render state is still the model's
    // own here and already holds the three choices.
    copy.originalSize = true;
  }
  // Done on both paths, so the dialog's choice about ROIs overrules what the view shows.
  copy.renderState.showRois = m_settings.includeRois;
  // setExportQuality() writes to the per-format slots and not to the record, so the copy gets its
  // quality here.
  copy.exportQuality = exportQuality();
  if (m_document == nullptr)
    return;
  // Saves from m_settings and not from the copy, so an original size forced above is not
  // remembered as the user's choice.
  saveSettings();
  m_document->worker()->Export(copy);
}

void ExportModel::stop()
{
  if (m_document != nullptr)
    m_document->stopExport();
}

} // namespace qor::ir
