#pragma once

// The interface-thread mirror of one document's image-filter chain: the
// filter models in chain order (index 0 runs first), the chain's on/off
// switch, the names of the filters the user may add and the worker's
// report of whether any filter is in effect. The document makes one, with
// itself as parent, after its worker exists.
//
// Every change is made here at once and posted to the document's worker as
// one request, which the worker applies to the chain on its own thread in
// posting order; once every posted request has run, the n-th model holds
// the very filter object that is the n-th filter of the worker's chain. The
// worker's report of a chain restored with a recording rebuilds the list.
// A drag's move from one place to another goes out as moves between
// neighbours, which mean the same whether the worker moves or swaps.

#ifndef Q_MOC_RUN
#include "qorir/worker/DocumentModelWorker.h"
#endif
#include "qorir/filters/FilterModel.h"
#include "qorir/filters/FilterRequests.h"
#include "qorui/lists/ObjectListModel.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace qor::ir {

class DocumentModel;

class FilterChainModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Must get from model.")
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(ObjectListModel* filters READ filters NOTIFY filtersChanged)
  Q_PROPERTY(QStringList filterNames READ filterNames NOTIFY filterNamesChanged)
  Q_PROPERTY(bool filtersActive READ filtersActive NOTIFY filtersActiveChanged)
  Q_PROPERTY(bool atLeastOneFilterInChainIsActive READ atLeastOneFilterInChainIsActive NOTIFY
                 atLeastOneFilterInChainIsActiveChanged)

public:
  // The document's worker must exist.
  explicit FilterChainModel(DocumentModel* document);
  ~FilterChainModel() override;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  // The owning list of the filter models, the same object for the model's life.
  ObjectListModel* filters() { return &m_filters; }
  QStringList filterNames() const { return m_filterNames; }
  bool filtersActive() const { return m_filtersActive; }
  bool atLeastOneFilterInChainIsActive() const { return m_atLeastOneActive; }

  // A new detached model around a new filter of that name (letter case
  // ignored), or null for a name the filter library does not know.
  Q_INVOKABLE qor::ir::FilterModel* createFilter(const QString& name) const;
  // createFilter of the name at that index of filterNames, or null.
  Q_INVOKABLE qor::ir::FilterModel* createFilterByIndex(int index) const;
  // Attaches a detached model at the end of the chain; a model that is
  // attached already (here or to another chain) is ignored, so no filter
  // object enters a chain twice.
  Q_INVOKABLE void addFilter(qor::ir::FilterModel* model);
  Q_INVOKABLE void removeFilter(qor::ir::FilterModel* model);
  // From the last filter to the first.
  Q_INVOKABLE void removeAllFilters();
  // One place towards the front (-1) or the end (+1); nothing past either
  // end, for another direction or for a model not in the list.
  Q_INVOKABLE void moveFilter(qor::ir::FilterModel* model, int dir);
  // The model at fromIndex to toIndex, the models between shifting by one.
  Q_INVOKABLE void moveFilterByIndex(int fromIndex, int toIndex);

  // Where the requests go: the document's worker, unless a test put a
  // stand-in (not owned, outliving the model) in between.
  IFilterRequests& requests() const { return *m_requests; }
  void setRequests(IFilterRequests* requests);

  // Every model's "at least one active" scan, announced every time.
  void updateAtLeastOneActive();

Q_SIGNALS:
  void enabledChanged();
  void filtersChanged();
  void filterNamesChanged();
  void filtersActiveChanged();
  void atLeastOneFilterInChainIsActiveChanged();

private Q_SLOTS:
  void initFilterChainWorker(bool enabled, const QList<qor::ir::IImageFilterPtr>& filters);
  void filtersActiveChangedWorker(bool value);

private:
  FilterModel* modelAt(int index) const;
  void updateMoveFlags();

  std::unique_ptr<IFilterRequests> m_workerRequests;
  IFilterRequests* m_requests = nullptr;
  ObjectListModel m_filters{true};
  bool m_enabled = true;
  QStringList m_filterNames;
  bool m_filtersActive = false;
  bool m_atLeastOneActive = false;
};

} // namespace qor::ir
