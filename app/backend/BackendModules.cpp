// The root object's modules: their creation and naming, finding them by what
// they show, bringing one to the front, the active frame, and the closing
// of a document with its image view.

#include "app/backend/Backend.h"

#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/PlotModuleModels.h"
#include "app/modules/SourceModuleModels.h"
#include "app/modules/StatsModuleModel.h"
#include "qorir/rois/RoiModel.h"

#include <QJSEngine>

using qor::ir::DocumentModel;

namespace {

// The match of each frame is its first; the result the last frame's match.
template <class T>
T* LastFrameMatch(Backend& backend, const std::function<T*(Module*)>& match)
{
  // The return below ends only the visit of the current frame, and the traversal goes on, so a
  // match in a later frame replaces this one. With matches at positions 2 of frame 0 and 0 and 1
  // of frame 3, the result is position 0 of frame 3.
  T* found = nullptr;
  backend.forAllFrames([&](int, int, int, Frame* frame) {
    for (int m = 0; m < frame->modules()->size(); ++m) {
      if (T* candidate = match(frame->modules()->at(m))) {
        found = candidate;
        return;
      }
    }
  });
  return found;
}

template <class T>
T* StreamModule(Backend& backend, ModuleKind::ModuleKindEnum kind, DocumentModel* doc, int stream)
{
  // Without this test a module that has no document would match a null one.
  if (!doc)
    return nullptr;
  return LastFrameMatch<T>(backend, [kind, doc, stream](Module* module) -> T* {
    // The kind is compared first, then the cast must succeed as well, so a module counts only if
    // both its kind and its class fit.
    auto* candidate = module->kind() == kind ? qobject_cast<T*>(module) : nullptr;
    return candidate && candidate->documentModel() == doc && candidate->stream() == stream ? candidate : nullptr;
  });
}

} // namespace

// Creates a module but puts it in no frame: the caller hands it to the waiting state, and the user
// picks the frame. The result is null for a kind without a case, and then
// beginNewModuleInsertOnAllTabs starts nothing.
Module* Backend::newModule(int moduleKind, DocumentModel* documentModel, const QString& sourceCameraIdentity,
                           QObject* roiToBeAdded, qor::ir::MeasurementFunctionModel* funcToBeAdded,
                           bool useAllRoisOnDocument)
{
  auto* roiModelToBeAdded = qobject_cast<qor::ir::RoiModel*>(roiToBeAdded);
  // Reading the name does not use it up. The suffix moves on in completeNewModuleInsertOnAllTabs,
  // once the module is placed, so a cancelled module leaves its name to the next one of its kind.
  const QString nextName = m_moduleNaming.getNextModuleName(moduleKind);
  const QString cameraName = sourceCameraIdentity + QStringLiteral(" - ") + nextName;
  Module* module = nullptr;
  switch (moduleKind) {
  case ModuleKind::IMAGERY_VIEW:
    module = new ImageryViewModuleModel(documentModel, sourceCameraIdentity, this);
    break;
  case ModuleKind::METADATA:
    module = new MetadataModuleModel(nextName, documentModel, this);
    break;
  case ModuleKind::STATS:
    module = new StatsModuleModel(this, nextName, documentModel, qobject_cast<qor::ir::RoiModel*>(roiToBeAdded),
                                  useAllRoisOnDocument);
    break;
  // The document wins if both a document and a function are given; with neither, no module is
  // made.
  case ModuleKind::TEMPORAL_PLOT:
    if (documentModel)
      module = new TemporalPlotModuleModel(nextName, documentModel, roiModelToBeAdded, &m_newModuleOptions, this);
    else if (funcToBeAdded)
      module = new TemporalPlotModuleModel(nextName, funcToBeAdded, &m_newModuleOptions, this);
    break;
  case ModuleKind::LINE_PROFILE_PLOT:
    module = new LineProfilePlotModuleModel(nextName, documentModel, roiModelToBeAdded, &m_newModuleOptions, this);
    break;
  case ModuleKind::SOURCE_INFO:
    module = new SourceInfoModuleModel(nextName, documentModel, this);
    break;
  case ModuleKind::RECORD_INFO:
    module = new RecordInfoModuleModel(documentModel, cameraName, this);
    break;
  case ModuleKind::MEASUREMENT_FUNCTIONS:
    module = new MeasurementFunctionsModuleModel(nextName, this);
    break;
  case ModuleKind::CAMERA_CONTROLLER:
    // Stream 0 is fixed here and for the monitor below; a monitor of another stream comes from
    // beginNewMonitorModuleInsertOnAllTabs.
    module = new CameraControllerModuleModel(cameraName, documentModel, this, 0);
    break;
  case ModuleKind::MONITOR:
    module = new MonitorModuleModel(cameraName, documentModel, this, 0);
    break;
  case ModuleKind::HISTOGRAM_PLOT:
    module = new HistogramModuleModel(this, nextName, documentModel, roiModelToBeAdded, &m_newModuleOptions);
    break;
  default:
    break;
  }
  // The pointer can reach QML, whose engine may otherwise take over an object without a parent and
  // collect it while a frame still uses it.
  if (module)
    QJSEngine::setObjectOwnership(module, QJSEngine::CppOwnership);
  // The options serve one creation only. They are cleared even when no module was made, so that
  // they cannot leak into the next one; a plot that gets their address must read them in its
  // constructor.
  m_newModuleOptions.clear();
  return module;
}

QString Backend::getNextModuleName(int moduleKindInt) const
{
  return m_moduleNaming.getNextModuleName(moduleKindInt);
}

void Backend::incrementModuleNameSuffix(int moduleKindInt)
{
  m_moduleNaming.incrementModuleNameSuffix(moduleKindInt);
}

void Backend::resetModuleNumbering()
{
  m_moduleNaming.resetModuleNumbering();
  setWorkspaceDirty(true);
}

void Backend::deleteAllModules()
{
  forAllFrames([](int, int, int, Frame* frame) { frame->deleteAllModules(); });
}

void Backend::closeDocument(DocumentModel* doc)
{
  if (!doc)
    return;
  if (ImageryViewModuleModel* view = findModelOfImageryViewFromDocument(doc)) {
    // Deleting the view closes the document in turn; by then no view of it
    // is left in a frame.
    if (Frame* frame = view->frame())
      frame->deleteModule(view);
  }
  setWorkspaceDirty(true);
  // deleteDocument ignores a document that is no longer listed, so this does nothing if deleting
  // the view has already closed it, and does the closing if no frame held a view.
  m_corvixModel.deleteDocument(doc);
}

// Unlike closeDocument, this does not ask the document list to drop the document itself. The
// workspace is marked as changed even if no view was found.
void Backend::removeImageryViewModule(DocumentModel* documentModel)
{
  if (ImageryViewModuleModel* view = findModelOfImageryViewFromDocument(documentModel)) {
    if (Frame* frame = view->frame())
      frame->deleteModule(view);
  }
  setWorkspaceDirty(true);
}

// Gives the first view of the document in the order of windows, tabs, frames and modules, whereas
// the lookup by ROI gives the match of the last frame.
ImageryViewModuleModel* Backend::findModelOfImageryViewFromDocument(DocumentModel* doc)
{
  ImageryViewModuleModel* found = nullptr;
  if (!doc)
    return found;
  forAllModules([&found, doc](int, int, int, int, Module* module) {
    auto* view = qobject_cast<ImageryViewModuleModel*>(module);
    // The traversal cannot be stopped, so the test of `found` is what keeps the first match from
    // being replaced.
    if (!found && view && view->documentModel() == doc)
      found = view;
  });
  return found;
}

ImageryViewModuleModel* Backend::findModelOfImageryViewFromRoi(qor::ir::RoiModel* roi)
{
  if (!roi)
    return nullptr;
  return LastFrameMatch<ImageryViewModuleModel>(*this, [roi](Module* module) -> ImageryViewModuleModel* {
    auto* view = qobject_cast<ImageryViewModuleModel*>(module);
    // A view may have no document, so both are tested before the ROI list is read.
    DocumentModel* document = view ? view->documentModel() : nullptr;
    return document && document->rois()->rois()->contains(roi) ? view : nullptr;
  });
}

QString Backend::findDefaultNameOfImageryViewFromRoi(qor::ir::RoiModel* roi)
{
  const ImageryViewModuleModel* view = findModelOfImageryViewFromRoi(roi);
  return view ? view->defaultName() : QString();
}

CameraControllerModuleModel* Backend::findModelOfCameraControlFromDocument(DocumentModel* doc, int stream)
{
  return StreamModule<CameraControllerModuleModel>(*this, ModuleKind::CAMERA_CONTROLLER, doc, stream);
}

MonitorModuleModel* Backend::findModelOfMonitorFromDocument(DocumentModel* doc, int stream)
{
  return StreamModule<MonitorModuleModel>(*this, ModuleKind::MONITOR, doc, stream);
}

// Looks for the identity as a part of the default name, because newModule builds the name of such
// a module as the camera identity, a dash and the numbered name.
bool Backend::recInfoModuleExists(const QString& cameraIdentity)
{
  bool exists = false;
  forAllModules([&exists, &cameraIdentity](int, int, int, int, Module* module) {
    exists = exists || (module->kind() == ModuleKind::RECORD_INFO &&
                        module->defaultName().contains(cameraIdentity, Qt::CaseSensitive));
  });
  return exists;
}

// Brings the module's window to the front, selects its tab and the module, then sets the highlight
// marks. A module outside every frame, such as one still waiting to be placed, has no window to
// show, and nothing happens.
void Backend::highlightModule(Module* mod)
{
  Frame* frame = mod ? mod->frame() : nullptr;
  Tab* tab = frame ? frame->tab() : nullptr;
  WindowModel* window = tab ? tab->window() : nullptr;
  if (!window)
    return;
  if (QQuickWindow* view = window->windowView()) {
    // show() may put a window back to its normal size, so it is left out for a maximized or
    // full-screen one, which is only raised and activated.
    const QWindow::Visibility visibility = window->visibility();
    if (visibility != QWindow::Maximized && visibility != QWindow::FullScreen)
      view->show();
    view->raise();
    view->requestActivate();
  }
  const int tabIndex = window->tabs()->indexOf(tab);
  // The flag is set before the index, so whatever reacts to the tab change already finds it. If
  // the tab is selected already, there is no change and the flag is left alone.
  if (tabIndex != window->selectedTabIndex()) {
    tab->setHighlightTabOnNextFocus(true);
    window->setSelectedTabIndex(tabIndex);
  }
  const int moduleIndex = frame->modules()->indexOf(mod);
  frame->setSelectedModuleIndex(moduleIndex);
  window->setTabIndexToHighlight(tabIndex);
  tab->setFrameIndexToHighlight(tab->frames()->indexOf(frame));
  tab->setModuleIndexToHighlight(moduleIndex);
  // This comes last because it takes no arguments: the indexes it may need have to be set by then.
  tab->selectModuleAndHighlightFrame();
}

void Backend::highlightImageryViewModule(DocumentModel* doc)
{
  highlightModule(findModelOfImageryViewFromDocument(doc));
}

void Backend::setActiveFrame(Frame* frame)
{
  if (!frame)
    return;
  // The frames of the window that holds the frame: the focus can reach a
  // frame of a window before that window is reported active, and clearing
  // the other window's frames would leave two active frames in this one.
  const Tab* holder = frame->tab();
  // A window that is no longer in the list does not count as the holder, and the active window is
  // used instead.
  WindowModel* window = holder && holder->window() && m_windows.indexOf(holder->window()) >= 0
                            ? holder->window()
                            : m_windows.at(m_activeWindowIndex);
  if (!window)
    return;
  TabListModel* tabs = window->tabs();
  // Frames in all tabs of this window are cleared, not only those of the selected tab. Other
  // windows keep their own active frame.
  for (int t = 0; t < tabs->size(); ++t) {
    FrameListModel* frames = tabs->at(t)->frames();
    for (int f = 0; f < frames->size(); ++f)
      frames->at(f)->setIsActive(false);
  }
  // Set after the loop, which also clears the given frame when it belongs to this window.
  frame->setIsActive(true);
}

// Chooses among the frames of the first tab of the first window, in three steps: a frame whose
// first module responds to hotkeys, else a frame with a module, else the first frame. With frame 0
// empty, frame 1 holding a plain module and frame 2 one that responds, frame 2 is chosen; if none
// responded, it would be frame 1.
void Backend::setTheBestChoiceForTheActiveFrame()
{
  WindowModel* window = m_windows.at(0);
  Tab* tab = window ? window->tabs()->at(0) : nullptr;
  if (!tab)
    return;
  FrameListModel* frames = tab->frames();
  Frame* choice = nullptr;
  for (int f = 0; f < frames->size() && !choice; ++f) {
    const Module* first = frames->at(f)->modules()->at(0);
    if (first && first->canRespondToHotkeys())
      choice = frames->at(f);
  }
  for (int f = 0; f < frames->size() && !choice; ++f) {
    if (frames->at(f)->modules()->size() > 0)
      choice = frames->at(f);
  }
  setActiveFrame(choice ? choice : frames->at(0));
}

Frame* Backend::getFrame(int windowIndex, int tabIndex, int frameIndex)
{
  const WindowModel* window = m_windows.at(windowIndex);
  const Tab* tab = window ? window->tabs()->at(tabIndex) : nullptr;
  return tab ? tab->frames()->at(frameIndex) : nullptr;
}
