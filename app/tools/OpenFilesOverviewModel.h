/*
 * Ties an open document to the addresses it is shown under, as a read-only object for the views.
 * The values are set at construction and have no setters. QML cannot create an entry, only receive
 * one made in C++.
 */
#pragma once

// One open file document in the overview of open files.

#include "qorir/models/DocumentModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class OpenFilesOverviewModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString fileUrl READ fileUrl CONSTANT)
  Q_PROPERTY(QString visibleFileUrl READ visibleFileUrl CONSTANT)
  Q_PROPERTY(qor::ir::DocumentModel* document READ document CONSTANT)

public:
  OpenFilesOverviewModel(const QString& fileUrl, const QString& visibleFileUrl, qor::ir::DocumentModel* document,
                         QObject* parent = nullptr);

  QString fileUrl() const { return m_fileUrl; }
  // Empty for a single file.
  QString visibleFileUrl() const { return m_visibleFileUrl; }
  // The entry does not own the document; the guarded pointer gives null once it has been
  // destroyed.
  qor::ir::DocumentModel* document() const { return m_document; }

private:
  QString m_fileUrl;
  QString m_visibleFileUrl;
  QPointer<qor::ir::DocumentModel> m_document;
};
