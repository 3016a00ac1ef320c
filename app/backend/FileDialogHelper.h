/*
 * Offers ready-made name filters to the file dialogs as read-only QML properties. Each getter
 * builds its string when called, joining a tr() name to a pattern part kept out of the
 * translation, so that a translator cannot alter the patterns. The properties are CONSTANT and
 * carry no change signal.
 */
#pragma once

// The name filters of the file dialogs: each the translated file-type name
// followed by its patterns in parentheses.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// QML can name this type but not create it; the instance has to come from C++.
class FileDialogHelper : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from backend")
  Q_PROPERTY(QString atsFilter READ atsFilter CONSTANT)
  Q_PROPERTY(QString sfmovFilter READ sfmovFilter CONSTANT)
  Q_PROPERTY(QString seqFilter READ seqFilter CONSTANT)
  Q_PROPERTY(QString csvFilter READ csvFilter CONSTANT)
  Q_PROPERTY(QString pngFilter READ pngFilter CONSTANT)
  Q_PROPERTY(QString jpgFilter READ jpgFilter CONSTANT)
  Q_PROPERTY(QString radioJpgFilter READ radioJpgFilter CONSTANT)
  Q_PROPERTY(QString tiffFilter READ tiffFilter CONSTANT)
  Q_PROPERTY(QString mp4Filter READ mp4Filter CONSTANT)
  Q_PROPERTY(QString webmFilter READ webmFilter CONSTANT)
  Q_PROPERTY(QString obxFilter READ obxFilter CONSTANT)
  Q_PROPERTY(QString bmpFilter READ bmpFilter CONSTANT)
  Q_PROPERTY(QString aviFilter READ aviFilter CONSTANT)
  Q_PROPERTY(QString allFilter READ allFilter CONSTANT)

public:
  explicit FileDialogHelper(QObject* parent = nullptr) : QObject(parent) {}

  // The parentheses are syntax that Qt's file dialogs parse, not decoration: they enclose the
  // patterns, and a space separates one pattern from the next, as in jpgFilter().
  QString atsFilter() const { return tr("ATS files") + QStringLiteral(" (*.ats)"); }
  QString sfmovFilter() const { return tr("SFMOV files") + QStringLiteral(" (*.sfmov)"); }
  QString seqFilter() const { return tr("SEQ files") + QStringLiteral(" (*.seq)"); }
  QString csvFilter() const { return tr("CSV files") + QStringLiteral(" (*.csv)"); }
  QString pngFilter() const { return tr("PNG files") + QStringLiteral(" (*.png)"); }
  QString jpgFilter() const { return tr("JPEG files") + QStringLiteral(" (*.jpg *.jpeg)"); }
  // The patterns equal those of jpgFilter(), so only the label tells the two choices apart; the
  // dialog lists the same files for both.
  QString radioJpgFilter() const { return tr("Radiometric JPEG files") + QStringLiteral(" (*.jpg *.jpeg)"); }
  QString tiffFilter() const { return tr("TIFF files") + QStringLiteral(" (*.tif *.tiff)"); }
  QString mp4Filter() const { return tr("MP4 files") + QStringLiteral(" (*.mp4)"); }
  QString webmFilter() const { return tr("WebM files") + QStringLiteral(" (*.webm)"); }
  QString obxFilter() const { return tr("OBX files") + QStringLiteral(" (*.obx)"); }
  QString bmpFilter() const { return tr("BMP files") + QStringLiteral(" (*.bmp)"); }
  QString aviFilter() const { return tr("AVI files") + QStringLiteral(" (*.avi)"); }
  // A lone asterisk also matches names without an extension.
  QString allFilter() const { return tr("All files") + QStringLiteral(" (*)"); }
};
