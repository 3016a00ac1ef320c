#pragma once

// The model behind an image view's export dialog: every choice of one
// export (kind, format, overlays, frames, output location, movie rate and
// quality) in an ExportSettings record, the kinds and formats that fit the
// document, the choices remembered per kind in the settings store (one
// group per kind), and the start, which hands a copy of the record to the
// document's worker. The model writes no file itself; progress and outcome
// reach the views through the document.
//
// The settings store is a file anyone can edit: rates, qualities and scale
// factors that are not finite or lie outside what the writers take are
// refused there as in the setters, and keep the value in force.

#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif
#include "qorir/export/ExportSettings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The class of the document property, for the meta-object.
Q_MOC_INCLUDE("qorir/player/DocumentModel.h")

namespace qor::ir {

class DocumentModel;

// What an export copies of the view that shows the document's frame: how
// it shows it. The ROI image view item gives it; an export model handed any
// other object exports at the image's own size and orientation.
class IRenderOptionsSource
{
public:
  virtual ~IRenderOptionsSource() = default;
  virtual RoiRenderOptions renderOptions() const = 0;
};

class ExportModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::DocumentModel* documentModel READ documentModel WRITE setDocumentModel NOTIFY
                 documentModelChanged)
  Q_PROPERTY(QObject* roiImageView READ roiImageView WRITE setRoiImageView NOTIFY roiImageViewChanged)
  Q_PROPERTY(EEXPORT_MODE exportMode READ exportMode WRITE setExportMode NOTIFY exportModeChanged)
  Q_PROPERTY(QList<qor::ir::ExportModel::EEXPORT_MODE> availableExportModes READ availableExportModes NOTIFY
                 availableExportModesChanged)
  Q_PROPERTY(QStringList availableExportModeStrings READ availableExportModeStrings NOTIFY availableExportModesChanged)
  Q_PROPERTY(int exportModeIndex READ exportModeIndex WRITE setExportModeIndex NOTIFY exportModeIndexChanged)
  Q_PROPERTY(EEXPORT_FORMAT exportFormat READ exportFormat WRITE setExportFormat NOTIFY exportFormatChanged)
  Q_PROPERTY(QList<qor::ir::ExportModel::EEXPORT_FORMAT> availableExportFormats READ availableExportFormats NOTIFY
                 availableExportFormatsChanged)
  Q_PROPERTY(
      QStringList availableExportFormatStrings READ availableExportFormatStrings NOTIFY availableExportFormatsChanged)
  Q_PROPERTY(int exportFormatIndex READ exportFormatIndex WRITE setExportFormatIndex NOTIFY exportFormatIndexChanged)
  Q_PROPERTY(bool originalSize READ originalSize WRITE setOriginalSize NOTIFY originalSizeChanged)
  Q_PROPERTY(bool includeRois READ includeRois WRITE setIncludeRois NOTIFY includeRoisChanged)
  Q_PROPERTY(bool restrictToBounds READ restrictToBounds WRITE setRestrictToBounds NOTIFY restrictToBoundsChanged)
  Q_PROPERTY(bool showRoiNames READ showRoiNames WRITE setShowRoiNames NOTIFY showRoiNamesChanged)
  Q_PROPERTY(bool showRoiMinMaxMarkers READ showRoiMinMaxMarkers WRITE setShowRoiMinMaxMarkers NOTIFY
                 showRoiMinMaxMarkersChanged)
  Q_PROPERTY(
      bool showRoiOnImageStats READ showRoiOnImageStats WRITE setShowRoiOnImageStats NOTIFY showRoiOnImageStatsChanged)
  Q_PROPERTY(bool includeColorBar READ includeColorBar WRITE setIncludeColorBar NOTIFY includeColorBarChanged)
  Q_PROPERTY(ECOLORBAR_LOCATION colorBarLocation READ colorBarLocation WRITE setColorBarLocation NOTIFY
                 colorBarLocationChanged)
  Q_PROPERTY(bool includeClassification READ includeClassification WRITE setIncludeClassification NOTIFY
                 includeClassificationChanged)
  Q_PROPERTY(QString classification READ classification WRITE setClassification NOTIFY classificationChanged)
  Q_PROPERTY(bool includeTimestamp READ includeTimestamp WRITE setIncludeTimestamp NOTIFY includeTimestampChanged)
  Q_PROPERTY(ETIMESTAMP_LOCATION timestampLocation READ timestampLocation WRITE setTimestampLocation NOTIFY
                 timestampLocationChanged)
  Q_PROPERTY(bool exportRoiBitmasks READ exportRoiBitmasks WRITE setExportRoiBitmasks NOTIFY exportRoiBitmasksChanged)
  Q_PROPERTY(bool exportStats READ exportStats WRITE setExportStats NOTIFY exportStatsChanged)
  Q_PROPERTY(bool includeHeader READ includeHeader WRITE setIncludeHeader NOTIFY includeHeaderChanged)
  Q_PROPERTY(float exportFrameRate READ exportFrameRate WRITE setExportFrameRate NOTIFY exportFrameRateChanged)
  Q_PROPERTY(float exportQuality READ exportQuality WRITE setExportQuality NOTIFY exportQualityChanged)
  Q_PROPERTY(QString outputDir READ outputDir WRITE setOutputDir NOTIFY outputDirChanged)
  Q_PROPERTY(QString outputDirUri READ outputDirUri WRITE setOutputDirUri NOTIFY outputDirChanged)
  Q_PROPERTY(QString outputName READ outputName WRITE setOutputName NOTIFY outputNameChanged)
  Q_PROPERTY(QString outputPath READ outputPath WRITE setOutputPath NOTIFY outputPathChanged)
  Q_PROPERTY(QString outputUri READ outputUri WRITE setOutputUri NOTIFY outputPathChanged)
  Q_PROPERTY(QString outputExtension READ outputExtension WRITE setOutputExtension NOTIFY outputExtensionChanged)
  Q_PROPERTY(QString defaultOutputExtension READ defaultOutputExtension NOTIFY exportFormatChanged)
  Q_PROPERTY(bool isDataFormat READ isDataFormat NOTIFY exportFormatChanged)
  Q_PROPERTY(bool isRenderedFormat READ isRenderedFormat NOTIFY exportFormatChanged)
  Q_PROPERTY(bool twoPass READ twoPass WRITE setTwoPass NOTIFY twoPassChanged)
  Q_PROPERTY(float scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)

public:
  enum EEXPORT_MODE : int32_t
  {
    MODE_CURRENT_IMAGE = ExportSettings::ModeCurrentImage,
    MODE_MULTIPLE_IMAGES = ExportSettings::ModeMultipleImages,
    MODE_MOVIE = ExportSettings::ModeMovie,
    MODE_OBX_PLAYER = ExportSettings::ModePlayerPackage,
  };
  Q_ENUM(EEXPORT_MODE)
  enum EEXPORT_FORMAT : int32_t
  {
    FORMAT_JPEG = ExportSettings::FormatJpeg,
    FORMAT_RADIOMETRIC_JPEG = ExportSettings::FormatRadiometricJpeg,
    FORMAT_PNG = ExportSettings::FormatPng,
    FORMAT_PNG_DATA_COUNTS = ExportSettings::FormatPngCounts,
    FORMAT_PNG_DATA_SCALED = ExportSettings::FormatPngScaled,
    FORMAT_TIFF = ExportSettings::FormatTiff,
    FORMAT_TIFF_DATA_COUNTS = ExportSettings::FormatTiffCounts,
    FORMAT_TIFF_DATA_SCALED = ExportSettings::FormatTiffScaled,
    FORMAT_TIFF_DATA = ExportSettings::FormatTiffFloat,
    FORMAT_CSV = ExportSettings::FormatCsv,
    FORMAT_MP4 = ExportSettings::FormatMp4,
    FORMAT_WEBM = ExportSettings::FormatWebm,
    FORMAT_OBX = ExportSettings::FormatObx,
    FORMAT_BMP = ExportSettings::FormatBmp,
    FORMAT_AVI = ExportSettings::FormatAvi,
  };
  Q_ENUM(EEXPORT_FORMAT)
  enum ETIMESTAMP_LOCATION : int32_t
  {
    TIMESTAMP_OVERLAY = ExportSettings::TimestampOverlay,
    TIMESTAMP_APPEND = ExportSettings::TimestampAppend,
    TIMESTAMP_MERGE_WITH_CLASSIFICATION = ExportSettings::TimestampMergeWithClassification,
  };
  Q_ENUM(ETIMESTAMP_LOCATION)
  enum ECOLORBAR_LOCATION : int32_t
  {
    COLORBAR_OVERLAY = ExportSettings::ColorBarOverlay,
    COLORBAR_APPEND = ExportSettings::ColorBarAppend,
  };
  Q_ENUM(ECOLORBAR_LOCATION)

  // The remembered qualities when nothing is stored.
  static constexpr float kDefaultJpegQuality = 75.0f;
  static constexpr float kDefaultMp4Quality = 50.0f;
  static constexpr float kDefaultWebmQuality = 84.0f;
  // The quality of formats that have none of their own.
  static constexpr float kFixedQuality = 1.0f;

  explicit ExportModel(QObject* parent = nullptr);
  ~ExportModel() override;

  // The settings group of a kind, empty outside the kinds.
  static QString settingsGroup(int mode);
  // The display text of a format, empty outside the formats.
  static QString formatText(int format);
  static bool isRenderedFormat(int format);
  static bool isDataFormat(int format);

  DocumentModel* documentModel() const { return m_document; }
  void setDocumentModel(DocumentModel* document);
  QObject* roiImageView() const { return m_roiImageView; }
  void setRoiImageView(QObject* view);

  EEXPORT_MODE exportMode() const { return EEXPORT_MODE(m_settings.exportMode); }
  void setExportMode(EEXPORT_MODE mode);
  QList<EEXPORT_MODE> availableExportModes() const { return m_modes; }
  QStringList availableExportModeStrings() const;
  int exportModeIndex() const { return int(m_modes.indexOf(exportMode())); }
  void setExportModeIndex(int index);

  EEXPORT_FORMAT exportFormat() const { return EEXPORT_FORMAT(m_settings.exportFormat); }
  void setExportFormat(EEXPORT_FORMAT format);
  QList<EEXPORT_FORMAT> availableExportFormats() const { return m_formats; }
  QStringList availableExportFormatStrings() const;
  int exportFormatIndex() const { return int(m_formats.indexOf(exportFormat())); }
  void setExportFormatIndex(int index);

  bool originalSize() const { return m_settings.originalSize; }
  void setOriginalSize(bool value);
  bool includeRois() const { return m_settings.includeRois; }
  void setIncludeRois(bool value);
  bool restrictToBounds() const { return m_settings.restrictToBounds; }
  void setRestrictToBounds(bool value);
  bool showRoiNames() const { return m_settings.renderState.drawRoiNames; }
  void setShowRoiNames(bool value);
  bool showRoiMinMaxMarkers() const { return m_settings.renderState.drawMinMaxMarkers; }
  void setShowRoiMinMaxMarkers(bool value);
  bool showRoiOnImageStats() const { return m_settings.renderState.drawOnImageStat; }
  void setShowRoiOnImageStats(bool value);
  bool includeColorBar() const { return m_settings.includeColorBar; }
  void setIncludeColorBar(bool value);
  ECOLORBAR_LOCATION colorBarLocation() const { return ECOLORBAR_LOCATION(m_settings.colorBarLocation); }
  void setColorBarLocation(ECOLORBAR_LOCATION location);
  bool includeClassification() const { return m_settings.includeClassification; }
  void setIncludeClassification(bool value);
  QString classification() const { return m_settings.classification; }
  void setClassification(const QString& text);
  bool includeTimestamp() const { return m_settings.includeTimestamp; }
  void setIncludeTimestamp(bool value);
  ETIMESTAMP_LOCATION timestampLocation() const { return ETIMESTAMP_LOCATION(m_settings.timestampLocation); }
  void setTimestampLocation(ETIMESTAMP_LOCATION location);
  bool exportRoiBitmasks() const { return m_settings.exportRoiBitmasks; }
  void setExportRoiBitmasks(bool value);
  bool exportStats() const { return m_settings.exportStats; }
  void setExportStats(bool value);
  bool includeHeader() const { return m_settings.includeHeader; }
  void setIncludeHeader(bool value);
  float exportFrameRate() const { return m_settings.exportFrameRate; }
  // Only a rate the movie writers take (ExportSettings::IsUsableFrameRate).
  void setExportFrameRate(float rate);
  // The remembered quality of the current format: one for both JPEG formats,
  // one each for MP4 and WebM; kFixedQuality for the others, whose writes
  // are ignored, as are qualities outside 0-100.
  float exportQuality() const { return qualityOf(m_settings.exportFormat); }
  void setExportQuality(float quality);
  // The folder with native separators; kept with "/".
  QString outputDir() const;
  void setOutputDir(const QString& folder);
  QString outputDirUri() const;
  // Only a local-file URL: the export writes into a folder of this machine.
  void setOutputDirUri(const QString& url);
  QString outputName() const { return m_settings.outputName; }
  void setOutputName(const QString& name);
  // Folder, name and extension (the chosen one, else the default) as one
  // clean path in native separators; writing it splits it.
  QString outputPath() const;
  void setOutputPath(const QString& path);
  QString outputUri() const;
  void setOutputUri(const QString& url);
  // The chosen extension, else the format's default.
  QString outputExtension() const;
  void setOutputExtension(const QString& extension);
  QString defaultOutputExtension() const { return ExportSettings::DefaultExtension(m_settings.exportFormat); }
  bool isDataFormat() const { return isDataFormat(m_settings.exportFormat); }
  bool isRenderedFormat() const { return isRenderedFormat(m_settings.exportFormat); }
  bool twoPass() const { return m_settings.twoPass; }
  void setTwoPass(bool value);
  float scaleFactor() const { return m_settings.scaleFactor; }
  // Only a finite factor above 0.
  void setScaleFactor(float factor);

  // The record as the model holds it.
  const ExportSettings& settings() const { return m_settings; }

  // Hands a copy of the record to the document's worker, after the
  // choices are saved; nothing without a document.
  Q_INVOKABLE void start();
  Q_INVOKABLE void stop();
  // The choices of the current kind from, and to, its settings group.
  Q_INVOKABLE void loadSettings();
  Q_INVOKABLE void saveSettings();
  // Whether the export would meet files already there: for numbered images
  // any file name + "_" ... + extension in the folder, else the file at
  // outputPath.
  Q_INVOKABLE bool checkIfOutputExists() const;

Q_SIGNALS:
  void documentModelChanged();
  void roiImageViewChanged();
  void exportModeChanged();
  void availableExportModesChanged();
  void exportModeIndexChanged();
  void exportFormatChanged();
  void availableExportFormatsChanged();
  void exportFormatIndexChanged();
  void originalSizeChanged();
  void restrictToBoundsChanged();
  void includeRoisChanged();
  void showRoiNamesChanged();
  void showRoiMinMaxMarkersChanged();
  void showRoiOnImageStatsChanged();
  void includeColorBarChanged();
  void includeClassificationChanged();
  void classificationChanged();
  void includeTimestampChanged();
  void timestampLocationChanged();
  void exportRoiBitmasksChanged();
  void exportStatsChanged();
  void includeHeaderChanged();
  void exportFrameRateChanged();
  void exportQualityChanged();
  void outputDirChanged();
  void outputNameChanged();
  void outputPathChanged();
  void colorBarLocationChanged();
  void outputExtensionChanged();
  void twoPassChanged();
  void scaleFactorChanged();

public Q_SLOTS:
  void onUnitChangedDocumentModel();

private:
  using Changed = void (ExportModel::*)();

  // The kind's steps after a change: signals, formats, remembered choices.
  void changeMode(EEXPORT_MODE mode);
  void rebuildModes();
  void rebuildFormats();
  float qualityOf(int32_t format) const;
  // The remembered quality of the format, or null for one without.
  float* qualitySlot(int32_t format);
  void setFlag(bool& field, bool value, Changed changed);
  template <class Walk>
  void walkChoices(Walk& walk);
  void setFolder(const QString& folder);

  ExportSettings m_settings;
  DocumentModel* m_document = nullptr;
  QMetaObject::Connection m_unitConnection;
  QMetaObject::Connection m_destroyedConnection;
  QPointer<QObject> m_roiImageView;
  QList<EEXPORT_MODE> m_modes;
  QList<EEXPORT_FORMAT> m_formats;
  float m_jpegQuality = kDefaultJpegQuality;
  float m_mp4Quality = kDefaultMp4Quality;
  float m_webmQuality = kDefaultWebmQuality;
};

} // namespace qor::ir
