#pragma once

// The tree of every symbol an expression can use, for the function editor:
// for each open document its object parameters, its ROIs with the
// statistics their shapes offer and its frame-information entries; then the
// functions of the list other than the edited one. A leaf carries the exact
// reference text the editor inserts; an inner node only groups. The views
// get the tree as one flat list in depth-first order (`nodes`), indent each
// row by `depth` and show only the visible rows.
//
// Names come from files and are taken as plain text: each symbol quotes them
// (quoteSelector) and substitutes all of them in one pass, so a name holding
// "%1" or "%2" stays itself.
//
// The tree owns the nodes: at each rebuild (and at its end) the rows leave
// `nodes` at once and the old nodes are deleted together later (deferred),
// so the views never hold a deleted node while they process the removal.
// Each node below the top is a QObject child of its parent node; `children`
// lists only refer to them.
//
// Interface thread only.

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"

#include "qorui/lists/ObjectListModel.h"

#include <QBitArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace qor::ir {

class MeasFuncVariablesNodeModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(int depth READ depth CONSTANT)
  Q_PROPERTY(QString symbol READ symbol CONSTANT)
  Q_PROPERTY(bool expandable READ expandable CONSTANT)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
  Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
  Q_PROPERTY(ObjectListModel* children READ children CONSTANT)

public:
  // Inner nodes are expandable; `parent` is the parent node (null at the
  // top level), also the QObject parent.
  MeasFuncVariablesNodeModel(const QString& name, const QString& symbol, int depth, bool expandable, bool expanded,
                             bool visible, MeasFuncVariablesNodeModel* parent);

  QString name() const { return m_name; }
  QString symbol() const { return m_symbol; }
  int depth() const { return m_depth; }
  bool expandable() const { return m_expandable; }
  bool expanded() const { return m_expanded; }
  bool visible() const { return m_visible; }
  ObjectListModel* children() const { return m_children; }
  MeasFuncVariablesNodeModel* parentNode() const { return m_parentNode; }
  bool filterMatch() const { return m_filterMatch; }

  // Shows the children that passed the filter (and below expanded ones
  // theirs), or hides the whole shown subtree.
  void setExpanded(bool expanded);

private:
  friend class MeasFuncVariablesTreeModel;

  void setVisible(bool visible);

  QString m_name;
  QString m_symbol;
  int m_depth;
  bool m_expandable;
  bool m_expanded;
  bool m_visible;
  bool m_filterMatch = true;
  // Scratch of the filter: which words occur in this name or above.
  QBitArray m_wordsFound;
  MeasFuncVariablesNodeModel* m_parentNode;
  ObjectListModel* m_children;

Q_SIGNALS:
  void expandedChanged();
  void visibleChanged();
};

class MeasFuncVariablesTreeModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
  Q_PROPERTY(ObjectListModel* nodes READ nodes CONSTANT)
  Q_PROPERTY(qor::ir::MeasurementFunctionsModel* measurementFunctions READ measurementFunctions WRITE
                 setMeasurementFunctions NOTIFY measurementFunctionsChanged)
  Q_PROPERTY(qor::ir::MeasurementFunctionModel* editFunction READ editFunction WRITE setEditFunction NOTIFY
                 editFunctionChanged)

public:
  explicit MeasFuncVariablesTreeModel(QObject* parent = nullptr);
  ~MeasFuncVariablesTreeModel() override;

  QString filter() const { return m_filter; }
  ObjectListModel* nodes() const { return m_nodes; }
  MeasurementFunctionsModel* measurementFunctions() const { return m_functions.data(); }
  MeasurementFunctionModel* editFunction() const { return m_editFunction.data(); }

  // Each stores, announces and rebuilds only on a change.
  void setFilter(const QString& filter);
  void setMeasurementFunctions(qor::ir::MeasurementFunctionsModel* functions);
  void setEditFunction(qor::ir::MeasurementFunctionModel* function);

public Q_SLOTS:
  // Rebuilds the whole tree (expansion and visibility start afresh).
  void update();

Q_SIGNALS:
  void filterChanged();
  void measurementFunctionsChanged();
  void editFunctionChanged();

private:
  MeasFuncVariablesNodeModel* addNode(const QString& name, const QString& symbol, int depth, bool expandable,
                                      bool visible, MeasFuncVariablesNodeModel* parent);
  void applyFilter();
  void discardNodes();

  QString m_filter;
  ObjectListModel* m_nodes;
  // The nodes of the rebuild under way, filtered before they go into
  // m_nodes in one insertion.
  QList<QObject*> m_building;
  QPointer<MeasurementFunctionsModel> m_functions;
  QPointer<MeasurementFunctionModel> m_editFunction;
  QMetaObject::Connection m_functionsConnection;
};

} // namespace qor::ir
