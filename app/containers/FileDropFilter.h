#pragma once

// Which dragged items a window takes: local regular files and folders only.
// A drag can carry anything (a web address, a remote share, a pipe or a
// device that would block the interface thread when read); the check looks
// at the file system entry only and opens nothing.

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FileDropFilter : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

public:
  using QObject::QObject;

  static bool isDroppable(const QUrl& url);
  // For each URL, whether a window takes it.
  Q_INVOKABLE QVariantList droppable(const QList<QUrl>& urls) const;
};
