/*
 * Holds two file URLs and a weak pointer to a document, and derives the displayed name and the
 * identity from the URLs whenever they are read, so nothing derived can go stale. The setters emit
 * their signals only when the value differs.
 */
#include "app/containers/OpenFilesOverviewModel.h"

#include "qorui/PropertyUtil.h"

#include <algorithm>

OpenFilesOverviewModel::OpenFilesOverviewModel(QObject* parent) : QObject(parent) {}

OpenFilesOverviewModel::OpenFilesOverviewModel(const QString& fileUrl, const QString& visibleFileUrl,
                                               qor::ir::DocumentModel* document, QObject* parent)
    : QObject(parent), m_fileUrl(fileUrl), m_visibleFileUrl(visibleFileUrl), m_document(document)
{
}

void OpenFilesOverviewModel::setFileUrl(const QString& url)
{
  if (assignIfChanged(m_fileUrl, url))
    Q_EMIT fileUrlChanged();
}

void OpenFilesOverviewModel::setDocument(qor::ir::DocumentModel* document)
{
  // A destroyed document already compares as null here, so setting null after its end emits
  // nothing.
  if (m_document == document)
    return;
  m_document = document;
  Q_EMIT documentChanged();
}

void OpenFilesOverviewModel::setVisibleFileUrl(const QString& url)
{
  if (!assignIfChanged(m_visibleFileUrl, url))
    return;
  Q_EMIT visibleFileUrlChanged();
  // The name and the identity name the visible file too.
  Q_EMIT fileUrlChanged();
}

QString OpenFilesOverviewModel::name() const
{
  return isDual() ? fileName() + QStringLiteral(" + ") + visibleFileName() : fileName();
}

QString OpenFilesOverviewModel::identity() const
{
  return isDual() ? m_fileUrl + QStringLiteral(" + ") + m_visibleFileUrl : m_fileUrl;
}

QString OpenFilesOverviewModel::lastPathSegment(const QString& text)
{
  // A missing separator counts as -1, so the later one wins and a negative result means neither
  // was found. A text that ends in a separator yields an empty segment.
  const qsizetype cut = std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
  return cut < 0 ? text : text.mid(cut + 1);
}
