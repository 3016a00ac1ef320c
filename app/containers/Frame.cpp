/*
 * Keeps a tab pane's module list and selected index in step as modules are added, detached,
 * deleted or moved. Each of these operations updates the list first, then corrects the index,
 * emits the selection signals and marks the workspace dirty. Documents are closed last, once their
 * modules have left the list. The plain setters store a value and signal only on a change; those
 * of the merge, collapse and popup groups share one array per group, indexed by side. The
 * questions about a module's file or unsaved state all go through imageryViewDocument.
 */
#include "app/containers/Frame.h"

#include "app/backend/Backend.h"
#include "app/containers/Tab.h"
#include "app/modules/Module.h"
#include "qorui/PropertyUtil.h"

#include <QJSEngine>

#include <cmath>

// Without a tab the frame has neither backend nor parent, so the methods below test for both
// before using them.
Frame::Frame(Tab* tab)
    : ViewContainerModel(tab ? tab->backend() : nullptr, FRAME, tab), m_modules(new ModuleListModel(true, this))
{
  // The list belongs to the frame as its child; explicit C++ ownership keeps the QML garbage
  // collector from deleting it.
  QJSEngine::setObjectOwnership(m_modules, QJSEngine::CppOwnership);
}

Frame::~Frame()
{
  // The views following the frame see it emptied while it is whole: a view
  // still being made ends while its module is whole, the list gives up its
  // rows with their signals and the selection goes, and only then are the
  // modules deleted. The list is a child: it outlives the members, and the
  // view engine forgets the frame before the children go.
  const QList<Module*> modules = findChildren<Module*>(Qt::FindDirectChildrenOnly);
  // The modules come from the frame's direct children, not from the list, so they can still be
  // deleted after detachAll has emptied it.
  for (Module* module : modules)
    module->cancelViewCreation();
  m_modules->detachAll();
  // A frame that had no selection emits nothing here.
  if (m_selectedModuleIndex != -1) {
    m_selectedModuleIndex = -1;
    emitSelectionChanged();
  }
  qDeleteAll(modules);
}

Tab* Frame::tab() const
{
  return qobject_cast<Tab*>(parent());
}

int Frame::currentIndex() const
{
  const Tab* holder = tab();
  // The cast only serves the lookup, which takes a non-const pointer; the frame is not changed.
  // Without a tab the index is -1.
  return holder ? holder->frames()->indexOf(const_cast<Frame*>(this)) : -1;
}

// Kept apart from the setter because the selected module can change while its index stays the
// same, for example when the row before it closes up.
void Frame::emitSelectionChanged()
{
  Q_EMIT selectedModuleIndexChanged();
  Q_EMIT selectedModuleChanged();
}

// Stores the index as given, without a range check; -1 stands for no selection.
void Frame::setSelectedModuleIndex(int index)
{
  if (assignIfChanged(m_selectedModuleIndex, index))
    emitSelectionChanged();
}

void Frame::setIsSendingModule(bool value)
{
  if (assignIfChanged(m_isSendingModule, value))
    Q_EMIT isSendingModuleChanged();
}

void Frame::setMayReceiveModule(bool value)
{
  if (assignIfChanged(m_mayReceiveModule, value))
    Q_EMIT mayReceiveModuleChanged();
}

void Frame::setNameOfModuleBeingMovedOrInserted(const QString& name)
{
  if (assignIfChanged(m_nameOfModuleBeingMovedOrInserted, name))
    Q_EMIT nameOfModuleBeingMovedOrInsertedChanged();
}

void Frame::setKindOfModuleBeingMovedOrInserted(int kind)
{
  if (assignIfChanged(m_kindOfModuleBeingMovedOrInserted, kind))
    Q_EMIT kindOfModuleBeingMovedOrInsertedChanged();
}

void Frame::setHighlightFrame(bool value)
{
  if (assignIfChanged(m_highlightFrame, value))
    Q_EMIT highlightFrameChanged();
}

namespace {

// A share of the layout: finite, above 0 and at most 1. Anything else (a
// workspace file can hold any number) would size a pane by it.
bool IsLayoutFraction(double value)
{
  // 0.25 and 1.0 pass; 0.0, -0.5, 1.5, infinity and NaN do not.
  return std::isfinite(value) && value > 0.0 && value <= 1.0;
}

} // namespace

void Frame::setPercentageLayoutWidth(double value)
{
  // The range test comes first, so a rejected value is never stored and the former share stays.
  if (IsLayoutFraction(value) && assignIfChanged(m_percentageLayoutWidth, value))
    Q_EMIT percentageLayoutWidthChanged();
}

void Frame::setPercentageLayoutHeight(double value)
{
  if (IsLayoutFraction(value) && assignIfChanged(m_percentageLayoutHeight, value))
    Q_EMIT percentageLayoutHeightChanged();
}

// Takes one signal per direction as member pointers, so the five side setters share a single
// switch. Right is the default branch.
void Frame::emitForSide(ESide side, SideSignal up, SideSignal down, SideSignal left, SideSignal right)
{
  switch (side) {
  case Up:
    Q_EMIT(this->*up)();
    break;
  case Down:
    Q_EMIT(this->*down)();
    break;
  case Left:
    Q_EMIT(this->*left)();
    break;
  default:
    Q_EMIT(this->*right)();
    break;
  }
}

void Frame::setCanMerge(ESide side, bool value)
{
  // The side is used directly as the array index, so it must be one of the four directions;
  // SideCount is one past the end.
  if (assignIfChanged(m_canMerge[side], value))
    emitForSide(side, &Frame::canMergeUpChanged, &Frame::canMergeDownChanged, &Frame::canMergeLeftChanged,
                &Frame::canMergeRightChanged);
}

void Frame::setMergeDestination(ESide side, int type)
{
  if (assignIfChanged(m_mergeDestination[side], type))
    emitForSide(side, &Frame::mergeUpDestinationLayoutTypeChanged, &Frame::mergeDownDestinationLayoutTypeChanged,
                &Frame::mergeLeftDestinationLayoutTypeChanged, &Frame::mergeRightDestinationLayoutTypeChanged);
}

void Frame::setCanCollapse(ESide side, bool value)
{
  if (assignIfChanged(m_canCollapse[side], value))
    emitForSide(side, &Frame::canCollapseUpChanged, &Frame::canCollapseDownChanged, &Frame::canCollapseLeftChanged,
                &Frame::canCollapseRightChanged);
}

void Frame::setCollapseDestination(ESide side, int type)
{
  if (assignIfChanged(m_collapseDestination[side], type))
    emitForSide(side, &Frame::collapseUpDestinationLayoutTypeChanged, &Frame::collapseDownDestinationLayoutTypeChanged,
                &Frame::collapseLeftDestinationLayoutTypeChanged, &Frame::collapseRightDestinationLayoutTypeChanged);
}

void Frame::setCanDisplayPopup(ESide side, bool value)
{
  if (assignIfChanged(m_canDisplayPopup[side], value))
    emitForSide(side, &Frame::canDisplayPopupAboveFrameChanged, &Frame::canDisplayPopupBelowFrameChanged,
                &Frame::canDisplayPopupToLeftOfFrameChanged, &Frame::canDisplayPopupToRightOfFrameChanged);
}

void Frame::setDimmed(bool value)
{
  if (assignIfChanged(m_dimmed, value))
    Q_EMIT dimmedChanged();
}

void Frame::setIsActive(bool value)
{
  if (assignIfChanged(m_isActive, value))
    Q_EMIT isActiveChanged();
}

void Frame::setActionBarEnabled(bool value)
{
  if (assignIfChanged(m_actionBarEnabled, value))
    Q_EMIT actionBarEnabledChanged();
}

void Frame::addModule(Module* module, bool select)
{
  if (!module)
    return;
  addModules({module}, select);
}

// Entries must not be null: only addModule filters null out.
void Frame::addModules(const QList<Module*>& modules, bool select)
{
  // Frame and container are set before the rows appear, so whatever reacts to the insertion finds
  // each module already attached.
  for (Module* module : modules) {
    module->setFrame(this);
    module->setContainer(container());
  }
  m_modules->append(modules);
  const int count = m_modules->size();
  // The last module added becomes the selected one: with two modules and index 1, adding two gives
  // count 4, and 4 differs from 2, so the index becomes 3. When the last row is already selected,
  // nothing is emitted.
  if (select && count != m_selectedModuleIndex + 1) {
    m_selectedModuleIndex = count - 1;
    emitSelectionChanged();
  }
  markWorkspaceDirty();
}

// Returns the modules in list order with their frame cleared; the caller takes them over. They are
// collected first because detachAll empties the list.
QList<Module*> Frame::takeAllModules()
{
  QList<Module*> taken;
  for (int i = 0; i < m_modules->size(); ++i)
    taken.append(m_modules->at(i));
  for (Module* module : std::as_const(taken))
    module->setFrame(nullptr);
  m_modules->detachAll();
  setSelectedModuleIndex(-1);
  markWorkspaceDirty();
  return taken;
}

void Frame::detachModule(Module* module)
{
  // A module of another frame stays where it is.
  if (!m_modules->contains(module))
    return;
  module->setFrame(nullptr);
  m_modules->detach(module);
  // Only an index past the new end is pulled back: index 2 of three modules becomes 1 after a
  // removal, and index 0 of a single module becomes -1.
  if (m_selectedModuleIndex >= m_modules->size())
    m_selectedModuleIndex = m_modules->size() - 1;
  emitSelectionChanged();
  markWorkspaceDirty();
}

void Frame::deleteModule(Module* value)
{
  const int index = m_modules->indexOf(value);
  if (index < 0)
    return;
  // The view goes first, while its module is still in the list.
  value->destroyView();
  // The document is read before the module leaves: it is still valid, its
  // deletion waits for the event loop.
  qor::ir::DocumentModel* document = value->kind() == ModuleKind::IMAGERY_VIEW ? value->documentModel() : nullptr;
  m_modules->remove(value);
  const int remaining = m_modules->size();
  if (remaining == 0) {
    // The last row was deleted, so the new last one is selected: deleting index 2 of three selects
    // index 1.
    setSelectedModuleIndex(-1);
  } else if (index == remaining) {
    setSelectedModuleIndex(remaining - 1);
  } else {
    // The following module has slid into this row. Deleting index 1 of three keeps index 1 but
    // shows another module, so both signals go out even if the number is unchanged.
    m_selectedModuleIndex = index;
    emitSelectionChanged();
  }
  // The document is closed only after its module has left the list.
  if (document && backend())
    backend()->closeDocument(document);
  markWorkspaceDirty();
}

void Frame::deleteAllModules()
{
  // Documents are gathered while the modules can still be reached through the list, and closed
  // once it is empty.
  QList<qor::ir::DocumentModel*> documents;
  for (int i = 0; i < m_modules->size(); ++i) {
    Module* module = m_modules->at(i);
    module->destroyView();
    if (module->kind() == ModuleKind::IMAGERY_VIEW && module->documentModel())
      documents.append(module->documentModel());
  }
  m_modules->removeAll();
  setSelectedModuleIndex(-1);
  if (backend()) {
    for (qor::ir::DocumentModel* document : std::as_const(documents))
      backend()->closeDocument(document);
  }
  markWorkspaceDirty();
}

void Frame::moveModule(int moduleIndex, Frame* destination)
{
  if (!destination)
    return;
  // The selection is noted before the detach, since selectionAfterRemoval needs the old index
  // together with the row removed and the new size.
  const int selected = m_selectedModuleIndex;
  if (Module* module = m_modules->at(moduleIndex)) {
    m_modules->detach(module);
    destination->m_modules->append(module);
    module->setFrame(destination);
    // The view of the old frame may go with its window; a view made later
    // must come from the frame that now holds the module.
    module->setContainer(destination->container());
    const int count = destination->m_modules->size();
    // The arriving module is the destination's last row and becomes selected: a third module gives
    // count 3 and index 2.
    if (count != destination->m_selectedModuleIndex + 1) {
      destination->m_selectedModuleIndex = count - 1;
      destination->emitSelectionChanged();
    }
    m_selectedModuleIndex = selectionAfterRemoval(selected, moduleIndex, m_modules->size());
  }
  // Emitted without comparing indexes, because the same index may now stand for another module.
  emitSelectionChanged();
  destination->emitSelectionChanged();
  markWorkspaceDirty();
}

// Gives null for other kinds of module, which makes every question built on it answer false for
// them.
qor::ir::DocumentModel* Frame::imageryViewDocument(int moduleIndex) const
{
  const Module* module = m_modules->at(moduleIndex);
  return module && module->kind() == ModuleKind::IMAGERY_VIEW ? module->documentModel() : nullptr;
}

// Without a backend the result is -1, which matches neither of the values 0 and 2 that the callers
// test for.
int Frame::saveSettingsToFiles() const
{
  return backend() ? backend()->appSettingsModel()->saveSettingsToFiles() : -1;
}

bool Frame::moduleIsRecording(int /*moduleIndex*/) const
{
  return false;
}

bool Frame::moduleIsExporting(int moduleIndex) const
{
  const qor::ir::DocumentModel* document = imageryViewDocument(moduleIndex);
  return document && document->isExporting();
}

bool Frame::moduleIsConnectedCamera(int /*moduleIndex*/) const
{
  return false;
}

bool Frame::moduleIsDisconnectedCamera(int /*moduleIndex*/) const
{
  return false;
}

bool Frame::moduleIsDirtyCamera(int /*moduleIndex*/) const
{
  return false;
}

// Narrower than moduleIsDirty, which also counts unsaved documents that are not files.
bool Frame::moduleIsDirtyFile(int moduleIndex) const
{
  const qor::ir::DocumentModel* document = imageryViewDocument(moduleIndex);
  return document && document->isFile() && document->workspaceDirty();
}

bool Frame::moduleIsCamera(int /*moduleIndex*/) const
{
  return false;
}

bool Frame::moduleIsFile(int moduleIndex) const
{
  const qor::ir::DocumentModel* document = imageryViewDocument(moduleIndex);
  return document && document->isFile();
}

bool Frame::moduleIsDirty(int moduleIndex) const
{
  const qor::ir::DocumentModel* document = imageryViewDocument(moduleIndex);
  return document && document->workspaceDirty();
}

bool Frame::moduleIsImageryView(int moduleIndex) const
{
  const Module* module = m_modules->at(moduleIndex);
  return module && module->kind() == ModuleKind::IMAGERY_VIEW;
}

// True only when all three hold: unsaved changes, a file document and the setting at 0.
bool Frame::moduleNeedsConfirmationToSave(int moduleIndex) const
{
  const qor::ir::DocumentModel* document = imageryViewDocument(moduleIndex);
  return document && document->workspaceDirty() && document->isFile() && saveSettingsToFiles() == 0;
}

// Does not look at unsaved changes: with the setting at 2, an unchanged file answers true as well.
bool Frame::moduleShouldNeverSave(int moduleIndex) const
{
  const qor::ir::DocumentModel* document = imageryViewDocument(moduleIndex);
  return document && document->isFile() && saveSettingsToFiles() == 2;
}
