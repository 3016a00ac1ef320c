// The root object's modules: their creation and naming, placing one by a
// frame split, the active frame, and the closing of a document with its
// image view.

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

#include <QJSEngine>

Module* Backend::newModule(int moduleKind, qor::ir::DocumentModel* documentModel, const QString& sourceCameraIdentity,
                           RoiModel* roiModelToBeAdded, qor::ir::MeasurementFunctionModel* funcToBeAdded,
                           bool useAllRoisOnDocument)
{
  const QString nextName = m_moduleNaming.getNextModuleName(moduleKind);
  const QString cameraName = sourceCameraIdentity + QStringLiteral(" - ") + nextName;
  Module* module = nullptr;
  switch (moduleKind) {
  case ModuleKind::IMAGERY_VIEW:
    module = new ImageryViewModuleModel(documentModel, documentFileIdentity(documentModel), this);
    break;
  case ModuleKind::METADATA:
    module = new MetadataModuleModel(nextName, documentModel, this);
    break;
  case ModuleKind::STATS:
    module = new StatsModuleModel(this, nextName, documentModel, roiModelToBeAdded, useAllRoisOnDocument);
    break;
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
  if (module)
    QJSEngine::setObjectOwnership(module, QJSEngine::CppOwnership);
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

void Backend::splitFrameAndPlaceModule(Tab* tabModel, Frame* frameModel, int placementDirectionInt, bool moduleIsNew)
{
  Module* module = moduleIsNew ? m_newModuleWaiting : m_moduleToBeMoved;
  if (!tabModel || !module)
    return;
  m_kindOfModuleBeingFramed = module->kind();
  m_incrementNameSuffixOnCompletion = moduleIsNew;
  tabModel->splitFrameAndPlaceModule(placementDirectionInt, frameModel, moduleIsNew, module);
}

ImageryViewModuleModel* Backend::findModelOfImageryViewFromDocument(qor::ir::DocumentModel* doc)
{
  ImageryViewModuleModel* found = nullptr;
  forAllModules([&found, doc](int, int, int, int, Module* module) {
    auto* view = qobject_cast<ImageryViewModuleModel*>(module);
    if (!found && view && view->documentModel() == doc)
      found = view;
  });
  return found;
}

void Backend::closeDocument(qor::ir::DocumentModel* doc)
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
  m_corvixModel.deleteDocument(doc);
}

void Backend::setActiveFrame(Frame* frame)
{
  WindowModel* window = m_windows.at(m_activeWindowIndex);
  if (!frame || !window)
    return;
  TabListModel* tabs = window->tabs();
  for (int t = 0; t < tabs->size(); ++t) {
    FrameListModel* frames = tabs->at(t)->frames();
    for (int f = 0; f < frames->size(); ++f)
      frames->at(f)->setIsActive(false);
  }
  frame->setIsActive(true);
}

Frame* Backend::getFrame(int windowIndex, int tabIndex, int frameIndex)
{
  const WindowModel* window = m_windows.at(windowIndex);
  const Tab* tab = window ? window->tabs()->at(tabIndex) : nullptr;
  return tab ? tab->frames()->at(frameIndex) : nullptr;
}
