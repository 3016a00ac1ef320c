#pragma once

// The pairs of a name-value list whose names the user selected, in the
// input's order, as a list of its own (the output, owned by the filter).
//
// A new filter selects every name of its input at the input's first update
// (reset pending); any explicit edit of the selection ends that, after which
// input updates keep the user's selection and only refresh the output.

#include "qorir/models/NameValuePairListModel.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class NameValuePairListModelFilter : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qor::ir::NameValuePairListModel* input READ input WRITE setInput NOTIFY inputChanged)
  Q_PROPERTY(qor::ir::NameValuePairListModel* output READ output CONSTANT)
  Q_PROPERTY(QStringList filter READ filter WRITE setFilter NOTIFY filterChanged)

public:
  explicit NameValuePairListModelFilter(QObject* parent = nullptr);

  NameValuePairListModel* input() const { return m_input; }
  void setInput(NameValuePairListModel* input);
  NameValuePairListModel* output() const { return m_output; }
  QStringList filter() const { return m_filter; }
  // Replaces the selection whole (no equality test).
  void setFilter(const QStringList& filter);

  // Without an input: selects everything at the input's next update.
  Q_INVOKABLE void resetFilter();
  Q_INVOKABLE void addToFilter(const QString& name);
  // Removes the first entry of that name.
  Q_INVOKABLE void removeFromFilter(const QString& name);
  Q_INVOKABLE bool isInFilter(const QString& name) const;
  // Nothing without an input.
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void unselectAll();

  bool resetPending() const { return m_resetPending; }

Q_SIGNALS:
  void inputChanged();
  void filterChanged();

private Q_SLOTS:
  void updatedInput();
  void destroyedInput();

private:
  void rebuild();
  void fillFromInput();

  NameValuePairListModel* m_input = nullptr;
  NameValuePairListModel* m_output;
  QStringList m_filter;
  bool m_resetPending = true;
  QMetaObject::Connection m_updatedConnection;
  QMetaObject::Connection m_destroyedConnection;
};

} // namespace qor::ir
