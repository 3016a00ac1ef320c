#pragma once

// What the list filters share: a selection of names, applied to an input
// list to give the output list of the rows whose names are selected, in the
// input's order. Each filter class adds its own typed input and output; the
// selection, its operations and their signal order are the same for all.
//
// A new filter selects every name of its input at the input's first update
// (select-all pending); any explicit edit of the selection ends that, after
// which input updates keep the user's selection and only refresh the
// output. Names are compared exactly (case-sensitive); names selected but
// absent from the input stay selected and show again when the input brings
// them back.

#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class NameSelectionFilter : public QObject
{
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QStringList filter READ filter WRITE setFilter NOTIFY filterChanged)

public:
  QStringList filter() const { return m_filter; }
  // Replaces the selection whole (no equality test, duplicates kept).
  void setFilter(const QStringList& filter);

  // Selects every name of the input; without an input, arms the selection
  // of every name at the next input's first update.
  Q_INVOKABLE void resetFilter();
  Q_INVOKABLE void addToFilter(const QString& name);
  // Removes the first entry of that name.
  Q_INVOKABLE void removeFromFilter(const QString& name);
  Q_INVOKABLE bool isInFilter(const QString& name) const;
  // Nothing without an input.
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void unselectAll();

  bool selectAllPending() const { return m_selectAllPending; }

Q_SIGNALS:
  void inputChanged();
  void filterChanged();

protected:
  explicit NameSelectionFilter(QObject* parent);

  // The names of the input's rows in row order; false without an input.
  virtual bool inputNames(QStringList& names) const = 0;
  // Sets the output from the input and the selection (empty without an
  // input).
  virtual void apply() = 0;
  // The input object went away: forget it (the output keeps its rows).
  virtual void forgetInput() = 0;

  // For the derived input setter, after it stored the new input: moves the
  // connections from the old input to the new one, announces the input and
  // applies the selection.
  template <class Input>
  void attachInput(Input* input, void (Input::*updatedSignal)())
  {
    disconnect(m_updatedConnection);
    disconnect(m_destroyedConnection);
    if (input != nullptr) {
      m_updatedConnection = connect(input, updatedSignal, this, &NameSelectionFilter::updatedInput);
      m_destroyedConnection = connect(input, &QObject::destroyed, this, &NameSelectionFilter::destroyedInput);
    }
    Q_EMIT inputChanged();
    apply();
  }

  // Whether the selection holds the name (a set lookup: applying a selection
  // of thousands of names to as many rows stays linear).
  bool selects(const QString& name) const { return m_selected.contains(name); }

private Q_SLOTS:
  void updatedInput();
  void destroyedInput();

private:
  // The selection becomes the input's names; false without an input.
  bool selectInputNames();
  // The set of the list's names, after the list was replaced.
  void listReplaced();

  // The selection as written, in order (duplicates kept), and its names as
  // a set for the lookups.
  QStringList m_filter;
  QSet<QString> m_selected;
  bool m_selectAllPending = true;
  QMetaObject::Connection m_updatedConnection;
  QMetaObject::Connection m_destroyedConnection;
};

} // namespace qor::ir
