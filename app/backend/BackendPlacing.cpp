// The root object's two hand-over protocols: placing a new module, which
// waits until the user picks a frame of any tab of any window, and moving a
// module to another frame. The frame views drive both through these
// operations and read the frames' marks and the root object's properties.

#include "app/backend/Backend.h"

#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ModuleNamingUtility.h"
#include "app/shell/CorvixApplication.h"

#include <QJSEngine>
#include <QTimer>

using qor::ir::DocumentModel;

Module* Backend::newModuleWaitingToBeFramedByUser() const
{
  return m_newModuleWaiting;
}

Module* Backend::moduleToBeMovedByUser() const
{
  return m_moduleToBeMoved;
}

void Backend::setNewModuleWaitingToBeFramedByUser(Module* module)
{
  m_newModuleWaiting = module;
  if (module)
    module->setNotifyUserThatModuleWasAddedOrMoved(true);
  Q_EMIT newModuleWaitingToBeFramedByUserChanged();
  Q_EMIT newModuleFramingInProgressChanged();
  if (module)
    collectScriptGarbageWhileIdle();
}

// The view engine's collector runs whenever its heap has grown enough, and
// making a module's view grows it fast: left alone it tends to run in the
// click that places the module, adding its whole marking to that click.
// Run while the module waits for its frame, in a turn of its own, the next
// collection falls well after the view is made.
void Backend::collectScriptGarbageWhileIdle()
{
  QTimer::singleShot(0, this, [] {
    if (CorvixApplication* application = CorvixApplication::instance())
      application->engine.collectGarbage();
  });
}

void Backend::setModuleToBeMovedByUser(Module* module)
{
  m_moduleToBeMoved = module;
  if (module)
    module->setNotifyUserThatModuleWasAddedOrMoved(true);
  Q_EMIT moduleToBeMovedByUserChanged();
}

void Backend::clearAllModuleTransferMarks()
{
  forAllTabs([](int, int, Tab* tab) { tab->clearModuleMoveState(); });
}

void Backend::enterWaitingState(Module* module)
{
  // A module still waiting outside every frame would be lost.
  if (m_newModuleWaiting && m_newModuleWaiting != module && !m_newModuleWaiting->frame())
    discardWaitingModule();
  m_kindOfModuleBeingFramed = module->kind();
  setNewModuleWaitingToBeFramedByUser(module);
  forAllTabs([](int, int, Tab* tab) { tab->setAllFramesMayReceiveModule(); });
}

void Backend::leaveWaitingState()
{
  setNewModuleWaitingToBeFramedByUser(nullptr);
  clearAllModuleTransferMarks();
}

void Backend::discardWaitingModule()
{
  Module* module = m_newModuleWaiting;
  m_newModuleWaiting = nullptr;
  if (!module)
    return;
  if (Frame* frame = module->frame()) {
    frame->deleteModule(module);
    return;
  }
  DocumentModel* document = module->kind() == ModuleKind::IMAGERY_VIEW ? module->documentModel() : nullptr;
  // A view made ahead while it waited goes through the view engine first,
  // as a framed module's does, not with the module's children.
  module->destroyView();
  module->deleteLater();
  if (document && m_corvixModel.documentList()->contains(document))
    closeDocument(document);
}

void Backend::beginNewModuleInsertOnAllTabs(int moduleKind, DocumentModel* documentModel,
                                            const QString& sourceCameraIdentity, QObject* roiModelToBeAdded,
                                            qor::ir::MeasurementFunctionModel* funcToBeAdded, bool useAllRoisOnDocument)
{
  if (Module* module = newModule(moduleKind, documentModel, sourceCameraIdentity, roiModelToBeAdded, funcToBeAdded,
                                 useAllRoisOnDocument))
    enterWaitingState(module);
}

void Backend::beginModuleInsertOnAllTabs(Module* module)
{
  if (module)
    enterWaitingState(module);
}

void Backend::beginNewMonitorModuleInsertOnAllTabs(DocumentModel* documentModel, int stream)
{
  if (!documentModel)
    return;
  QString name =
      documentModel->longName() + QStringLiteral(" - ") + ModuleNamingUtility::moduleKindName(ModuleKind::MONITOR);
  if (!documentModel->isLive())
    name += QStringLiteral(" - ") + tr("Stream %1").arg(stream);
  auto* monitor = new MonitorModuleModel(name, documentModel, this, stream);
  QJSEngine::setObjectOwnership(monitor, QJSEngine::CppOwnership);
  enterWaitingState(monitor);
}

void Backend::insertNewModuleOnTab(Tab* tabModel, int frameIndex)
{
  Module* module = m_newModuleWaiting;
  if (!module || !tabModel)
    return;
  if (module->kind() == ModuleKind::IMAGERY_VIEW)
    applyAutoSaveDefault(module->documentModel());
  tabModel->insertModuleIntoFrame(frameIndex, module);
  m_kindOfModuleBeingFramed = module->kind();
  m_incrementNameSuffixOnCompletion = true;
  setWorkspaceDirty(true);
}

void Backend::mergeNewModuleAndRoi(Tab* tabModel, int frameIndex)
{
  Module* module = m_newModuleWaiting;
  if (!module || !tabModel)
    return;
  tabModel->mergeNewModuleIntoFrame(frameIndex, module);
  m_kindOfModuleBeingFramed = module->kind();
  m_incrementNameSuffixOnCompletion = false;
  module->deleteLater();
  // The frames keep their marks until the completion.
  setNewModuleWaitingToBeFramedByUser(nullptr);
  setWorkspaceDirty(true);
}

void Backend::splitFrameAndPlaceModule(Tab* tabModel, Frame* frameModel, int placementDirectionInt, bool moduleIsNew)
{
  Module* module = moduleIsNew ? m_newModuleWaiting : m_moduleToBeMoved;
  if (!tabModel || !module)
    return;
  m_kindOfModuleBeingFramed = module->kind();
  m_incrementNameSuffixOnCompletion = moduleIsNew;
  tabModel->splitFrameAndPlaceModule(placementDirectionInt, frameModel, moduleIsNew, module);
}

void Backend::cancelNewModuleInsertOnAllTabs()
{
  m_incrementNameSuffixOnCompletion = false;
  discardWaitingModule();
  leaveWaitingState();
}

void Backend::completeNewModuleInsertOnAllTabs()
{
  if (m_newModuleWaiting && !m_newModuleWaiting->frame()) {
    // Nothing took the module (a frame index outside the tab, a split the
    // layout refused): it ends as a cancel would, instead of staying alive
    // outside every frame with its document open.
    m_incrementNameSuffixOnCompletion = false;
    discardWaitingModule();
  }
  if (m_incrementNameSuffixOnCompletion) {
    m_moduleNaming.incrementModuleNameSuffix(m_kindOfModuleBeingFramed);
    m_incrementNameSuffixOnCompletion = false;
  }
  leaveWaitingState();
  setWorkspaceDirty(true);
}

void Backend::beginModuleMoveOnAllTabs(Module* movingModule)
{
  if (!movingModule)
    return;
  setModuleToBeMovedByUser(movingModule);
  m_moduleIsMoving = true;
  Q_EMIT moduleIsMovingChanged();
  Frame* sending = movingModule->frame();
  forAllTabs([sending](int, int, Tab* tab) { tab->markFramesForModuleMove(sending); });
  m_nameOfModuleBeingMoved = movingModule->name();
}

void Backend::endModuleMove()
{
  setModuleToBeMovedByUser(nullptr);
  m_moduleIsMoving = false;
  Q_EMIT moduleIsMovingChanged();
}

void Backend::cancelModuleMoveOnAllTabs()
{
  endModuleMove();
  clearAllModuleTransferMarks();
  m_nameOfModuleBeingMoved.clear();
}

void Backend::completeModuleMoveOnAllTabs(Frame* destFrame)
{
  Module* module = m_moduleToBeMoved;
  if (module && destFrame) {
    if (Frame* holder = module->frame())
      holder->detachModule(module);
    destFrame->addModule(module, true);
  }
  clearAllModuleTransferMarks();
  endModuleMove();
  m_nameOfModuleBeingMoved.clear();
  setWorkspaceDirty(true);
}

void Backend::completeFrameSplit()
{
  endModuleMove();
  m_nameOfModuleBeingMoved.clear();
  setWorkspaceDirty(true);
}
