/*
 * Builds the flat node list behind the variables tree and keeps its expansion, visibility and
 * filter state. A changed filter, function list or edited function leads to update(), which
 * discards the old nodes, gathers new ones in m_building, filters them there and hands them to
 * m_nodes in one insertion. A node below the top is also in its parent's child list, and through
 * these lists expanding and collapsing spread visibility. Parents have to be added before their
 * children, since the row order and the filter both rely on it.
 */
#include "qorir/functions/MeasFuncVariablesTreeModel.h"

#include "qorir/functions/ExpressionParser.h"
#include "qorir/functions/IMeasFuncDocuments.h"

#include <QBitArray>
#include <QCoreApplication>

#include <cstdint>
#include <iterator>
#include <utility>

namespace qor::ir {

namespace {

// Has to equal the context literal in the QT_TRANSLATE_NOOP entries below; with another context
// the lookup misses those entries and the source text is shown.
constexpr const char* kContext = "MeasFuncVariablesTreeModel";

// ROI shapes (qor::reduce::ERoiType) that decide which statistics a ROI
// offers.
constexpr int32_t kLineRoi = 2;
constexpr int32_t kCursorRoi = 3;
constexpr int32_t kMultiLineRoi = 4;
constexpr int32_t kIsothermRoi = 7;
constexpr int32_t kCrosshairRoi = 11;

// The ROI shapes that offer a statistic. The groups overlap: an isotherm ROI gets the Areas,
// Isotherm and All entries.
enum class EShapes
{
  Areas,    // neither Cursor nor Crosshair
  Points,   // Cursor or Crosshair
  Isotherm, // Isotherm only
  Lines,    // Line or MultiLine
  All,
};

// Areas is defined by exclusion, so a type with no constant above counts as an area. A line ROI
// (2) gets Areas, Lines and All; a cursor (3) gets only Points and All.
bool offers(EShapes shapes, int32_t type)
{
  const bool point = type == kCursorRoi || type == kCrosshairRoi;
  switch (shapes) {
  case EShapes::Areas:
    return !point;
  case EShapes::Points:
    return point;
  case EShapes::Isotherm:
    return type == kIsothermRoi;
  case EShapes::Lines:
    return type == kLineRoi || type == kMultiLineRoi;
  case EShapes::All:
    return true;
  }
  return false;
}

// A row of a fixed table: the untranslated display name and the reference pattern, whose %1 takes
// the quoted document name.
struct SLeaf
{
  const char* name;
  const char* symbol;
};

constexpr SLeaf kObjectParameters[] = {
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Emissivity"), "doc[%1].objPar.emiss"},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Distance"), "doc[%1].objPar.dist"},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Reflected Temperature"), "doc[%1].objPar.reflTemp"},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Atmospheric Temperature"), "doc[%1].objPar.atmTemp"},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Atmospheric Transmission"), "doc[%1].objPar.atmtrans"},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Relative Humidity"), "doc[%1].objPar.relhum"},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Ext Optics Temperature"), "doc[%1].objPar.extopttemp"},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Ext Optics Transmission"), "doc[%1].objPar.extopttrans"},
};

// As SLeaf, but %2 of the pattern takes the quoted ROI name, and `shapes` decides through offers()
// whether a ROI gets the row at all.
struct SRoiLeaf
{
  const char* name;
  const char* symbol;
  EShapes shapes;
};

// The table order is the row order under each ROI. The names are only marked for translation here;
// the lookup happens at each rebuild.
constexpr SRoiLeaf kRoiStatistics[] = {
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Mean"), "doc[%1].roi[%2].mean", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Minimum"), "doc[%1].roi[%2].min", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Minimum X Position"), "doc[%1].roi[%2].minx", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Minimum Y Position"), "doc[%1].roi[%2].miny", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Maximum"), "doc[%1].roi[%2].max", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Maximum X Position"), "doc[%1].roi[%2].maxx", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Maximum Y Position"), "doc[%1].roi[%2].maxy", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Sum"), "doc[%1].roi[%2].sum", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Center"), "doc[%1].roi[%2].center", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Center X Position"), "doc[%1].roi[%2].centerx", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Center Y Position"), "doc[%1].roi[%2].centery", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Standard Deviation"), "doc[%1].roi[%2].stddev", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Number of Pixels"), "doc[%1].roi[%2].numpixels", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Value"), "doc[%1].roi[%2].value", EShapes::Points},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "X Position"), "doc[%1].roi[%2].x", EShapes::Points},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Y Position"), "doc[%1].roi[%2].y", EShapes::Points},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Isotherm Min"), "doc[%1].roi[%2].isomin", EShapes::Isotherm},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Isotherm Max"), "doc[%1].roi[%2].isomax", EShapes::Isotherm},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Length"), "doc[%1].roi[%2].length", EShapes::Lines},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Area"), "doc[%1].roi[%2].area", EShapes::All},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Single Pixel Area"), "doc[%1].roi[%2].pixelarea", EShapes::Areas},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Emissivity"), "doc[%1].roi[%2].emiss", EShapes::All},
    {QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Distance"), "doc[%1].roi[%2].dist", EShapes::All},
};

// Looks the text up at every call, so a changed language reaches the tree with the next rebuild.
QString translated(const char* text)
{
  return QCoreApplication::translate(kContext, text);
}

} // namespace

// Sets the QObject parent but does not enter the node in the parent's child list; addNode does
// that. The flags are taken as given and no signal is sent, so the caller has to pass a consistent
// pair, such as hidden below a collapsed parent.
MeasFuncVariablesNodeModel::MeasFuncVariablesNodeModel(const QString& name, const QString& symbol, int depth,
                                                       bool expandable, bool expanded, bool visible,
                                                       MeasFuncVariablesNodeModel* parent)
    : QObject(parent), m_name(name), m_symbol(symbol), m_depth(depth), m_expandable(expandable), m_expanded(expanded),
      m_visible(visible), m_parentNode(parent), m_children(new ObjectListModel(false, this))
{
}

void MeasFuncVariablesNodeModel::setExpanded(bool expanded)
{
  if (expanded == m_expanded)
    return;
  m_expanded = expanded;
  Q_EMIT expandedChanged();
  for (QObject* item : m_children->items()) {
    auto* child = static_cast<MeasFuncVariablesNodeModel*>(item);
    // A child that the filter rejected stays hidden when its parent opens. For the others,
    // setVisible carries the change on to the descendants below expanded nodes.
    child->setVisible(expanded && child->m_filterMatch);
  }
}

// Leaves m_expanded alone, so a document that is collapsed and opened again shows its inner groups
// as open as they were.
void MeasFuncVariablesNodeModel::setVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  Q_EMIT visibleChanged();
  // Below a collapsed node the children are hidden already, so there is nothing to pass on.
  if (!m_expanded)
    return;
  for (QObject* item : m_children->items()) {
    auto* child = static_cast<MeasFuncVariablesNodeModel*>(item);
    child->setVisible(visible && child->m_filterMatch);
  }
}

namespace {

// The flat node list, filled with one notification a rebuild: a view over
// it makes its rows once, with the filter applied, instead of once a node.
class CNodeList : public ObjectListModel
{
public:
  using ObjectListModel::ObjectListModel;
  using ObjectListModel::insertItems;
};

} // namespace

MeasFuncVariablesTreeModel::MeasFuncVariablesTreeModel(QObject* parent)
    : QObject(parent), m_nodes(new CNodeList(false, this))
{
}

// The top-level nodes are created without a QObject parent, so they are handed over for deletion
// here explicitly.
MeasFuncVariablesTreeModel::~MeasFuncVariablesTreeModel()
{
  disconnect(m_functionsConnection);
  discardNodes();
}

void MeasFuncVariablesTreeModel::discardNodes()
{
  if (m_nodes->size() == 0)
    return;
  // The rows go now; the nodes later, all at once: the top-level nodes move
  // under one holder that is deleted deferred, and each takes its subtree
  // (its QObject children) along. One deferred delete per node would cost a
  // wake-up of the event loop each, and a node deleted with its parent while
  // its own deferred delete waits makes Qt scan the whole event queue.
  auto* holder = new QObject;
  // Copied before detachAll empties the model, as the nodes still have to be reached afterwards to
  // change their parent.
  const QList<QObject*> old = m_nodes->items();
  m_nodes->detachAll();
  for (QObject* item : old) {
    if (static_cast<MeasFuncVariablesNodeModel*>(item)->m_parentNode == nullptr)
      item->setParent(holder);
  }
  holder->deleteLater();
}

void MeasFuncVariablesTreeModel::setFilter(const QString& filter)
{
  if (filter == m_filter)
    return;
  m_filter = filter;
  Q_EMIT filterChanged();
  // A full rebuild is needed because applyFilter expects new nodes: it opens paths but never
  // closes one that an earlier filter opened.
  update();
}

void MeasFuncVariablesTreeModel::setMeasurementFunctions(MeasurementFunctionsModel* functions)
{
  if (functions == m_functions)
    return;
  // Without this the previous list would go on triggering rebuilds. Disconnecting a connection
  // that was never made does nothing.
  disconnect(m_functionsConnection);
  m_functions = functions;
  // Null is accepted: no connection is made, and the update below leaves the tree empty.
  if (functions != nullptr)
    m_functionsConnection = connect(functions, &MeasurementFunctionsModel::availableVariableNamesChanged, this,
                                    &MeasFuncVariablesTreeModel::update);
  Q_EMIT measurementFunctionsChanged();
  update();
}

void MeasFuncVariablesTreeModel::setEditFunction(MeasurementFunctionModel* function)
{
  if (function == m_editFunction)
    return;
  m_editFunction = function;
  Q_EMIT editFunctionChanged();
  update();
}

// Enters a new, collapsed node in m_building and in its parent's child list. The order of the
// calls becomes the order of the rows, so a node's whole subtree has to be added before its next
// sibling.
MeasFuncVariablesNodeModel* MeasFuncVariablesTreeModel::addNode(const QString& name, const QString& symbol, int depth,
                                                                bool expandable, bool visible,
                                                                MeasFuncVariablesNodeModel* parent)
{
  auto* node = new MeasFuncVariablesNodeModel(name, symbol, depth, expandable, false, visible, parent);
  m_building.push_back(node);
  if (parent != nullptr)
    parent->m_children->push_back(node);
  return node;
}

// Depth 0 holds documents and the function group, depth 1 the groups of a document and the
// functions, depth 2 parameters, ROIs and frame entries, depth 3 ROI statistics. A document with
// one cursor ROI and no frame entries gives 19 nodes: the document, three groups, eight
// parameters, the ROI and its six statistics.
void MeasFuncVariablesTreeModel::update()
{
  // Comes before the null check, so that losing the function list also clears the tree.
  discardNodes();
  MeasurementFunctionsModel* functions = m_functions.data();
  if (functions == nullptr)
    return;
  // Without a document source the functions are still listed.
  if (const IMeasFuncDocuments* source = functions->documentSource()) {
    for (QObject* document : source->documents()) {
      // The quoted name goes into the symbols; the row shows the plain one.
      const QString documentName = quoteSelector(source->moduleName(document));
      // Only depth 0 starts visible. Every node starts collapsed, so deeper ones have to start
      // hidden to agree with their closed parents.
      MeasFuncVariablesNodeModel* documentNode =
          addNode(source->moduleName(document), QString(), 0, true, true, nullptr);

      MeasFuncVariablesNodeModel* group =
          addNode(translated(QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Object Parameters")), QString(), 1, true,
                  false, documentNode);
      for (const SLeaf& leaf : kObjectParameters)
        addNode(translated(leaf.name), QString::fromLatin1(leaf.symbol).arg(documentName), 2, false, false, group);

      // Added even when the document has no ROI, as Frame Info is without entries; the function
      // group, in contrast, appears only with its first function.
      group = addNode(translated(QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Region of Interest")), QString(), 1,
                      true, false, documentNode);
      for (QObject* roi : source->rois(document)) {
        const QString roiName = source->roiName(roi);
        const QString quotedRoi = quoteSelector(roiName);
        const int32_t type = source->roiType(roi);
        MeasFuncVariablesNodeModel* roiNode = addNode(roiName, QString(), 2, true, false, group);
        for (const SRoiLeaf& leaf : kRoiStatistics) {
          if (offers(leaf.shapes, type))
            addNode(translated(leaf.name), QString::fromLatin1(leaf.symbol).arg(documentName, quotedRoi), 3, false,
                    false, roiNode);
        }
      }

      group = addNode(translated(QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Frame Info")), QString(), 1, true,
                      false, documentNode);
      for (const QString& key : source->frameInfoNames(document))
        addNode(key, QStringLiteral("doc[%1].frameInfo[%2]").arg(documentName, quoteSelector(key)), 2, false, false,
                group);
    }
  }

  MeasFuncVariablesNodeModel* functionGroup = nullptr;
  const MeasurementFunctionModel* edited = m_editFunction.data();
  for (MeasurementFunctionModel* function : functions->functions()) {
    // The tree offers no direct reference of the edited function to itself; functions that read it
    // are still listed.
    if (function == edited)
      continue;
    if (functionGroup == nullptr)
      functionGroup = addNode(translated(QT_TRANSLATE_NOOP("MeasFuncVariablesTreeModel", "Measurement Functions")),
                              QString(), 0, true, true, nullptr);
    addNode(function->name(), QStringLiteral("meas[%1]").arg(quoteSelector(function->name())), 1, false, false,
            functionGroup);
  }

  if (!m_filter.isEmpty())
    applyFilter();
  // The cast holds because the constructor creates m_nodes as a CNodeList. The exchange leaves
  // m_building empty for the next rebuild.
  static_cast<CNodeList*>(m_nodes)->insertItems(0, std::exchange(m_building, {}));
}

// A node matches when every word occurs in its name or an ancestor's. With "obj dist", "Object
// Parameters" finds only "obj" and fails at first; its child "Distance" inherits that, adds
// "dist", matches, and brings the group and document back open. Below a matching inner node
// everything matches too. A filter of spaces alone has no words, so all nodes match.
void MeasFuncVariablesTreeModel::applyFilter()
{
  // Only the space character separates words.
  const QStringList words = m_filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (QObject* item : m_building) {
    auto* node = static_cast<MeasFuncVariablesNodeModel*>(item);
    // The words found in the node's name or its ancestors' names; parents
    // come first, so theirs are known.
    QBitArray found = node->m_parentNode != nullptr ? node->m_parentNode->m_wordsFound
                                                    : QBitArray(static_cast<qsizetype>(words.size()));
    for (qsizetype w = 0; w < words.size(); ++w) {
      if (!found.testBit(w) && node->m_name.contains(words.at(w), Qt::CaseInsensitive))
        found.setBit(w);
    }
    const bool matches = found.count(true) == words.size();
    node->m_wordsFound = found;
    if (!matches) {
      // Provisional for an inner node: a matching descendant later in the list sets the flag and
      // the visibility again.
      node->m_filterMatch = false;
      if (node->m_visible) {
        node->m_visible = false;
        Q_EMIT node->visibleChanged();
      }
      continue;
    }
    // The path up is opened directly, without touching the children.
    for (MeasFuncVariablesNodeModel* at = node; at != nullptr; at = at->m_parentNode) {
      // Calling setExpanded here would show siblings not yet tested, whose m_filterMatch is still
      // true from construction, only for a later pass to hide them.
      if (at->m_expandable && !at->m_expanded) {
        at->m_expanded = true;
        Q_EMIT at->expandedChanged();
      }
      // Ancestors need the flag as well, or setExpanded and setVisible would keep them hidden once
      // their own parent is collapsed and reopened.
      at->m_filterMatch = true;
      if (!at->m_visible) {
        at->m_visible = true;
        Q_EMIT at->visibleChanged();
      }
    }
  }
}

} // namespace qor::ir
