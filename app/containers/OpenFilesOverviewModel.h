#pragma once

// One row of the application's list of open files: the file (or infrared
// file) URL, the visible-light file URL of a dual document (else empty) and
// the document, which the row does not own and which reads as null once it
// is gone. The row only describes; it never opens or closes anything.

#include "qorir/player/DocumentModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class OpenFilesOverviewModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString fileUrl READ fileUrl WRITE setFileUrl NOTIFY fileUrlChanged)
  Q_PROPERTY(QString fileName READ fileName NOTIFY fileUrlChanged)
  Q_PROPERTY(qor::ir::DocumentModel* document READ document WRITE setDocument NOTIFY documentChanged)
  Q_PROPERTY(QString visibleFileUrl READ visibleFileUrl WRITE setVisibleFileUrl NOTIFY visibleFileUrlChanged)
  Q_PROPERTY(QString visibleFileName READ visibleFileName NOTIFY visibleFileUrlChanged)
  Q_PROPERTY(bool isDual READ isDual NOTIFY visibleFileUrlChanged)
  Q_PROPERTY(QString name READ name NOTIFY fileUrlChanged)
  Q_PROPERTY(QString identity READ identity NOTIFY fileUrlChanged)

public:
  // An empty row, as the view engine makes one.
  explicit OpenFilesOverviewModel(QObject* parent = nullptr);
  OpenFilesOverviewModel(const QString& fileUrl, const QString& visibleFileUrl, qor::ir::DocumentModel* document,
                         QObject* parent = nullptr);

  QString fileUrl() const { return m_fileUrl; }
  void setFileUrl(const QString& url);
  QString fileName() const { return lastPathSegment(m_fileUrl); }
  qor::ir::DocumentModel* document() const { return m_document; }
  void setDocument(qor::ir::DocumentModel* document);
  // Empty for a single file.
  QString visibleFileUrl() const { return m_visibleFileUrl; }
  void setVisibleFileUrl(const QString& url);
  QString visibleFileName() const { return lastPathSegment(m_visibleFileUrl); }
  bool isDual() const { return !m_visibleFileUrl.isEmpty(); }
  // The file name, or both joined by " + " for a dual document.
  QString name() const;
  // The file URL, or both URLs joined by " + " for a dual document.
  QString identity() const;

  // Whether the text is this row's identity, exactly.
  Q_INVOKABLE bool sameFile(const QString& fname) const { return fname == identity(); }

  // Everything after the later of the last "/" and the last "\"; the whole
  // text when it has neither.
  static QString lastPathSegment(const QString& text);

Q_SIGNALS:
  void fileUrlChanged();
  void documentChanged();
  void visibleFileUrlChanged();

private:
  QString m_fileUrl;
  QString m_visibleFileUrl;
  QPointer<qor::ir::DocumentModel> m_document;
};
