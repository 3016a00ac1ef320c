#pragma once

// The record of one export: filled on the interface thread (by the export
// model, or by the document for a radiometric picture) and passed by value
// to the worker's export request, which completes the sizes and display
// preferences of its render state on its own thread. It names the files the
// worker writes, and gives the texts under which the export model keeps its
// choices in the settings store.

#include "qorir/views/RoiRenderer.h"

#include <QMetaType>
#include <QString>

#include <cstdint>

struct ExportSettings
{
  // What is exported.
  enum EMode : int32_t
  {
    ModeCurrentImage = 0,
    ModeMultipleImages = 1,
    ModeMovie = 2,
    ModePlayerPackage = 3,
  };
  // File formats.
  enum EFormat : int32_t
  {
    FormatJpeg = 0,
    FormatRadiometricJpeg = 1,
    FormatPng = 2,
    FormatPngCounts = 3,
    FormatPngScaled = 4,
    FormatTiff = 5,
    FormatTiffCounts = 6,
    FormatTiffScaled = 7,
    FormatTiffFloat = 8,
    FormatCsv = 9,
    FormatMp4 = 10,
    FormatWebm = 11,
    FormatObx = 12,
    FormatBmp = 13,
    FormatAvi = 14,
  };
  static constexpr int32_t kFormatCount = 15;
  enum EColorBarLocation : int32_t
  {
    ColorBarOverlay = 0,
    ColorBarAppend = 1,
  };
  enum ETimestampLocation : int32_t
  {
    TimestampOverlay = 0,
    TimestampAppend = 1,
    TimestampMergeWithClassification = 2,
  };

  // The ranges of the numbers the record carries to the writers. Rates and
  // qualities come from the settings store too, which anyone can edit.
  static constexpr float kMinFrameRate = 0.01f;
  static constexpr float kMaxFrameRate = 1000.0f;
  static constexpr float kMinQuality = 0.0f;
  static constexpr float kMaxQuality = 100.0f;

  int32_t exportMode = ModeCurrentImage;
  int32_t exportFormat = FormatRadiometricJpeg;
  bool originalSize = false;
  bool includeRois = false;
  bool includeColorBar = false;
  bool restrictToBounds = false;
  int32_t colorBarLocation = ColorBarOverlay;
  bool includeClassification = false;
  QString classification;
  bool includeTimestamp = false;
  int32_t timestampLocation = TimestampOverlay;
  bool exportRoiBitmasks = false;
  bool exportStats = false;
  bool includeHeader = false;
  float exportFrameRate = 30.0f; // frames per second of movies
  float exportQuality = 90.0f;   // 0-100
  bool twoPass = false;
  QString outputDir;       // with "/" separators
  QString outputName;      // without extension
  QString outputExtension; // with its dot; empty: the format's default
  // How the ROI image view showed the frame when the export started.
  qor::ir::RoiRenderOptions renderState;
  // After a successful export the worker also announces the file as a
  // saved snapshot.
  bool notifySnapshotSaved = false;
  float scaleFactor = 1.0f; // of the "16-bit scaled" formats

  // outputName followed by outputExtension, then the format's default
  // extension when that text does not end with one the format accepts.
  QString GetFileName() const;
  // outputDir and GetFileName joined by "/" (none added after a folder
  // that ends with "/" or "\", nor before the name of an empty folder); an
  // index other than -1 goes in as "_<index>" before the extension (the
  // text from the last "." of the last path component), or at the end of a
  // path without one.
  QString GetFilePath(int64_t index = -1) const;
  // The files of a multiple-image export as the messages show them:
  // GetFilePath(-1) with "_*" where the index goes.
  QString GetFilePattern() const;

  // ".jpg" for 0 and 1, ".png" for 2-4, ".tif" for 5-8, ".csv", ".mp4",
  // ".webm", ".obx", ".bmp", ".avi" for 9-14; empty for any other code.
  static QString DefaultExtension(int32_t format);
  // Whether the name ends with an extension the format accepts (ASCII case
  // ignored, except ".png", which must match exactly; JPEG also takes
  // ".jpeg", TIFF ".tiff"); never for a code outside the formats.
  static bool EndsWithFormatExtension(int32_t format, const QString& name);

  // The stored forms of the enumerations ("Jpeg", "RadiometricJpeg", ...;
  // "Overlay", "Append", "MergeWithClassification"): "Unk" for a value
  // outside them. The readers compare exactly and give the fallback for any
  // other text.
  static QString FormatSettingsText(int32_t format);
  static int32_t FormatFromSettingsText(const QString& text, int32_t fallback);
  static QString ColorBarLocationSettingsText(int32_t location);
  static int32_t ColorBarLocationFromSettingsText(const QString& text);
  static QString TimestampLocationSettingsText(int32_t location);
  static int32_t TimestampLocationFromSettingsText(const QString& text);

  // Values the writers can take: finite and within the ranges above, and a
  // scale factor finite and above 0.
  static bool IsUsableFrameRate(float rate);
  static bool IsUsableQuality(float quality);
  static bool IsUsableScaleFactor(float factor);
};

Q_DECLARE_METATYPE(ExportSettings)
