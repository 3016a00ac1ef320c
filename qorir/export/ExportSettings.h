#pragma once

// The record of one export: filled on the interface thread (by the export
// model, or by the document for a radiometric picture) and passed by value
// to the worker's export request, which completes the sizes and display
// preferences of its render options on its own thread.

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

  int32_t exportMode = ModeCurrentImage;
  int32_t exportFormat = FormatRadiometricJpeg;
  bool originalSize = false;
  bool includeRois = false;
  bool includeColorBar = false;
  bool restrictToBounds = false;
  int32_t colorBarLocation = 0; // 1: beside the image; else over its right edge
  bool includeClassification = false;
  QString classification;
  bool includeTimestamp = false;
  int32_t timestampLocation = 0; // 0 over the image, 1 in a strip below it, 2 in the bottom banner
  bool exportRoiBitmasks = false;
  bool exportStats = false;
  bool includeHeader = false;
  float exportFrameRate = 30.0f; // frames per second of movies
  float exportQuality = 90.0f;   // 0-100
  bool twoPass = false;
  QString outputDir;
  QString outputName;
  QString outputExtension; // with its dot; empty: the format's default
  qor::ir::RoiRenderOptions renderSettings;
  // After a successful export the worker also announces the file as a
  // saved snapshot.
  bool notifySnapshotSaved = false;
  float scaleFactor = 1.0f; // of the "16-bit scaled" formats

  // outputDir + "/" + the file name: outputName, then outputExtension (or
  // the format's default) unless the name already ends with an extension
  // the format accepts; an index other than -1 goes in as "_<index>"
  // before the extension.
  QString GetFilePath(int64_t index = -1) const;
  // The files of a multiple-image export as the messages show them: the
  // base path with "_*" before the extension.
  QString GetFilePattern() const;

  // ".jpg" for 0 and 1, ".png" for 2-4, ".tif" for 5-8, ".csv", ".mp4",
  // ".webm", ".obx", ".bmp", ".avi" for 9-14; empty for any other code.
  static QString DefaultExtension(int32_t format);
  // Whether the name ends with an extension the format accepts (ASCII case
  // ignored, except ".png", which must match exactly; JPEG also takes
  // ".jpeg", TIFF ".tiff").
  static bool EndsWithFormatExtension(int32_t format, const QString& name);
};

Q_DECLARE_METATYPE(ExportSettings)
