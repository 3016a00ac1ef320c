#pragma once

// The texts the views make of file URLs: a label's file name or folder, the
// local paths the file system needs, and whether the files exist.
//
// A text holding "|" names two files opened together (an infrared and a
// visible recording): it is split at every "|" (empty parts kept) and each
// part is treated on its own. Such pair texts are built from fully encoded
// URLs, so a "|" inside a file name travels as "%7C" and never splits.
//
// File names are split at "/" and at "\": workspaces written on Windows carry
// backslash paths. The file name of a "file:" URL is its decoded local name
// ("run%201.seq" shows as "run 1.seq"); other texts are cut as they are.
//
// The static forms are the ones the application's root object shares.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PathUtil : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  explicit PathUtil(QObject* parent = nullptr) : QObject(parent) {}

  // The text after the last "/" or "\" of each part, the parts' names
  // joined with " + ".
  static QString fileName(const QString& path);
  // The text read as URL text in tolerant mode, shown without its file name
  // (the folder keeps its trailing "/").
  static QString directory(const QString& path);
  // Each "file:" part (exact case) as its local path, any other part as it
  // is; the parts joined by line feeds, a line feed going before every part
  // but while the text built so far is still empty.
  static QString localPaths(const QString& qmlPath);
  // Whether the local file of every part, read as a URL, exists.
  static bool allExist(const QString& qmlPath);
  // Whether `url` is a "file:" URL of an existing regular file of 1 to
  // `maximumBytes` bytes: what a reader may open without blocking on a pipe
  // or a device, or reaching for a remote address.
  static bool isReadableRegularFile(const QString& url, qint64 maximumBytes);
  // The largest still picture the views hand to a reader.
  static constexpr qint64 kStillPictureSizeCap = qint64(256) << 20;

  Q_INVOKABLE QString fileNameFromFullPath(const QString& path) const { return fileName(path); }
  Q_INVOKABLE QString directoryFromFullPath(const QString& path) const { return directory(path); }
  Q_INVOKABLE QString localPathAndFileFromQmlPath(const QString& qmlPath) const { return localPaths(qmlPath); }
  Q_INVOKABLE bool fileExists(const QString& qmlPath) const { return allExist(qmlPath); }
  // The local file a file URL names (the scheme in any case, this machine
  // by any name), else empty: whether a URL names a local file at all.
  Q_INVOKABLE QString localFileOfUrl(const QString& url) const;
  // The URL of the user's download folder (the platform's writable download
  // location), where downloads are proposed.
  Q_INVOKABLE QString downloadFolderUrl() const;
  Q_INVOKABLE bool isReadableStillPicture(const QString& url) const
  {
    return isReadableRegularFile(url, kStillPictureSizeCap);
  }
};
