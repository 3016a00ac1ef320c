#pragma once

// The interface-thread mirror of one document's image-filter chain, in its
// least form: the filters in chain order (shared with the worker's chain),
// the chain's on/off switch and the worker's report of whether any filter
// is in effect. Every change is made here at once and posted to the
// document's worker, which applies it to the chain on its own thread; the
// worker's report of a chain restored with a recording replaces the list.
// The per-filter models (settings panels, on/off of one filter) come later.

#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class DocumentModel;

class FilterChainModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(int count READ count NOTIFY filtersChanged)
  Q_PROPERTY(QStringList filterNames READ filterNames NOTIFY filterNamesChanged)
  Q_PROPERTY(bool filtersActive READ filtersActive NOTIFY filtersActiveChanged)

public:
  // The document's worker must exist.
  explicit FilterChainModel(DocumentModel* document);

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  int count() const { return int(m_filters.size()); }
  QStringList filterNames() const { return m_filterNames; }
  bool filtersActive() const { return m_filtersActive; }
  const QList<IImageFilterPtr>& filters() const { return m_filters; }

  // A new filter of that name, belonging to no chain; null for a name the
  // filter library does not know.
  IImageFilterPtr createFilter(const QString& name) const;
  // Appends a filter (one not in the chain yet) at the end.
  void addFilter(const IImageFilterPtr& filter);
  void removeFilter(const IImageFilterPtr& filter);
  // Every filter, from the last.
  Q_INVOKABLE void removeAllFilters();
  // One place towards the front (-1) or the end (+1), never past either end.
  void moveFilter(const IImageFilterPtr& filter, int direction);
  // Swaps the filters at the two positions, as the worker's chain does;
  // nothing unless both lie inside the chain.
  Q_INVOKABLE void moveFilterByIndex(int fromIndex, int toIndex);

public Q_SLOTS:
  void initFilterChainWorker(bool enabled, const QList<qor::ir::IImageFilterPtr>& filters);
  void filtersActiveChangedWorker(bool value);

Q_SIGNALS:
  void enabledChanged();
  void filtersChanged();
  void filterNamesChanged();
  void filtersActiveChanged();

private:
  DocumentModelWorker* worker() const;

  DocumentModel* m_document;
  QList<IImageFilterPtr> m_filters;
  bool m_enabled = true;
  QStringList m_filterNames;
  bool m_filtersActive = false;
};

} // namespace qor::ir
