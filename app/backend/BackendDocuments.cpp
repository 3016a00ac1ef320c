// The root object's questions and actions across the shown documents: an
// export in progress, the saving defaults, isotherms and segmentation, and
// the ROI name rule.

#include "app/backend/Backend.h"

#include "app/containers/Frame.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/tools/GlobalRoiModel.h"

#include <QVariant>

using qor::ir::DocumentModel;

// Looks across the open modules and documents to answer questions and apply changes that concern
// more than one view. Two methods walk the modules through forAllModules and handle only the
// imagery views; the others work on the document or ROI list at hand. Selecting by ROI compares
// pointers and leaves the selection alone when no entry matches.
void Backend::setSelectedGlobalRoiModelIndexByLocalRoiModel(qor::ir::RoiModel* activeRoiModel)
{
  const QList<QObject*>& entries = m_globalRois.items();
  for (int row = 0; row < entries.size(); ++row) {
    if (static_cast<GlobalRoiModel*>(entries.at(row))->roiModel() == activeRoiModel) {
      setSelectedGlobalRoiModelIndex(row);
      return;
    }
  }
}

bool Backend::atLeastOneDocModelIsRecordingOrExporting()
{
  bool exporting = false;
  forAllModules([&exporting](int, int, int, int, Module* module) {
    const DocumentModel* document = module->kind() == ModuleKind::IMAGERY_VIEW ? module->documentModel() : nullptr;
    // Once true, the flag stays true for the rest of the walk. Only documents backed by a file
    // count.
    exporting = exporting || (document && document->isFile() && document->isExporting());
  });
  return exporting;
}

void Backend::setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults()
{
  forAllModules([this](int, int, int, int, Module* module) {
    // The kind is checked first because other modules are not asked for a document;
    // applyAutoSaveDefault itself ignores a null one.
    if (module->kind() == ModuleKind::IMAGERY_VIEW)
      applyAutoSaveDefault(module->documentModel());
  });
}

void Backend::cleanIsothermsAndSegmentation(DocumentModel* docModel)
{
  if (!docModel)
    return;
  // The document's segmentation, found by its property, so that any
  // segmentation model the document carries is switched off.
  if (auto* segmentation = docModel->property("segmentation").value<QObject*>()) {
    // Written only when it is on, so a segmentation already off is not set again.
    if (segmentation->property("enabled").toBool())
      segmentation->setProperty("enabled", false);
  }
  qor::ir::RoiListModel* rois = docModel->rois();
  // Removing a ROI changes the model's list, so the loop runs over its own copy.
  const QList<QObject*> items = rois->rois()->items();
  for (qsizetype i = items.size() - 1; i >= 0; --i) {
    auto* roi = static_cast<qor::ir::RoiModel*>(items.at(i));
    if (roi->type() == qor::ir::RoiModel::ISOTHERM)
      rois->removeRoi(roi);
  }
}

bool Backend::isRoiNameUniqueWithinSource(const QString& potentialName, DocumentModel* documentModel,
                                          qor::ir::RoiModel* roiModelWithNameToChange)
{
  qor::ir::RoiListModel* rois = documentModel ? documentModel->rois() : nullptr;
  // Without a document or a ROI list there is nothing to clash with.
  if (!rois)
    return true;
  // Case is ignored: "Spot" clashes with an existing "spot".
  const QString name = potentialName.toLower();
  for (QObject* item : rois->rois()->items()) {
    const auto* roi = static_cast<qor::ir::RoiModel*>(item);
    // The ROI being renamed is skipped, so it may keep its name or change only the case.
    if (roi != roiModelWithNameToChange && roi->name().toLower() == name)
      return false;
  }
  return true;
}
