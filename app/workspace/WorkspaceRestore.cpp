// Phase 2 of a workspace open: the functions and the analysis modules made
// from the records, the report of what could not be restored, a module
// selected in every frame, the workspace marked clean.

#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/ModuleOptions.h"
#include "app/modules/PlotModuleModels.h"
#include "app/modules/SourceModuleModels.h"
#include "app/modules/StatsColumns.h"
#include "app/modules/StatsModuleModel.h"
#include "app/workspace/Workspace.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/NameSelectionFilter.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/TemporalPlotItemModel.h"
#include "qorir/plots/TemporalPlotModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"

#include <QColor>
#include <QCoreApplication>

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// The limits of a functions module's name column, in base units; the
// column's divider holds the width to them as well.
constexpr int kMinBaseNameColumnWidth = 120;
// A saved width of 50 comes back as 120, one of 900 as 400, and 200 stays as it is.
constexpr int kMaxBaseNameColumnWidth = 400;

// The texts of this file, translated in the context "Workspace".
struct SText
{
  Q_DECLARE_TR_FUNCTIONS(Workspace)
};

// Turns a number from the file into the enum. The value is unsigned, so one upper check is enough;
// anything above LARGE becomes SMALL instead of an enum value that does not exist.
TextSize::TextSizeEnum ToTextSize(unsigned int value)
{
  return value <= TextSize::LARGE ? static_cast<TextSize::TextSizeEnum>(value) : TextSize::SMALL;
}

// The ROI at a position of the document's list, or null.
qor::ir::RoiModel* RoiAt(qor::ir::DocumentModel* document, qint64 index)
{
  // The index is a qint64 so that callers can pass both int and unsigned int fields: a saved -1
  // stays negative and is refused, and a large unsigned value does not wrap into a valid position.
  // A null document is accepted, so callers can pass on a failed lookup unchecked.
  if (!document || !document->rois())
    return nullptr;
  const QList<qor::ir::RoiModel*> rois = document->rois()->roiModels();
  return index >= 0 && index < rois.size() ? rois.at(index) : nullptr;
}

} // namespace

// Puts a newly made module into the frame its record names and notes its saved position for
// selectModules. On false the module has already been deleted, so a caller must not touch its
// pointer again; the restore methods either set it to null or guard later use with the result.
template <class TEntry>
bool Workspace::place(Module* module, const TEntry& entry)
{
  Frame* frame = m_backend->getFrame(entry.windowIndex, entry.tabIndex, entry.frameIndex);
  if (!frame) {
    delete module;
    return false;
  }
  // Saved names come back as they were written: a constructor reads its
  // text as a location, which would cut "A/B" or "plot #2".
  module->setName(entry.name);
  frame->addModule(module, false);
  // The position is only noted here; modules are added kind by kind, so the frame's saved order
  // can be rebuilt only when all of them exist.
  m_savedPositions.emplace_back(module, entry.moduleIndex);
  return true;
}

// Collects one line for the report and raises the error flag that makes writeReport print the
// list. With unlessContained the line is dropped when an earlier line already has it as a
// substring, but the flag is raised even then.
void Workspace::notCompletelyRestored(const QString& line, bool unlessContained)
{
  m_progress.setErrorOnAnalysisModuleCreation(true);
  if (unlessContained) {
    for (const QString& existing : m_modulesNotCompletelyRestored) {
      if (existing.contains(line))
        return;
    }
  }
  m_modulesNotCompletelyRestored.append(line);
}

// Runs the whole phase in a fixed order. Functions come first because temporal plots look them up
// by name. The report follows the last restore method, since any of them may add lines to it, and
// selectModules needs the positions that place has noted. The dirty mark is cleared at the very
// end, so that changes made by the restoring itself do not count as edits.
void Workspace::openPhase2_CreateAnalysisModules()
{
  m_progress.setCreatingAnalysisModules(true);
  restoreFunctions();
  restoreMeasurementFunctionsModules();
  restoreTemporalPlots();
  restoreLineProfiles();
  restoreStatistics();
  restoreSourceModules(true);
  restoreSourceModules(false);
  restoreRecordInfos();
  restoreMonitors();
  restoreCameraControllers();
  restoreHistograms();
  m_progress.setCreatingAnalysisModules(false);
  // The done flag is raised before the report is written, so the error log can still grow after a
  // dialog has seen it.
  m_progress.setDoneCreatingAnalysisModules(true);
  writeReport();
  selectModules();
  m_backend->setAllImageryViewModuleDocModelsAutoSaveWorkspaceDefaults();
  m_backend->setWorkspaceDirty(false);
}

void Workspace::restoreFunctions()
{
  qor::ir::CorvixModel* root = m_backend->corvixModel();
  qor::ir::MeasurementFunctionsModel* functions = root->measurementFunctions();
  // The view models of earlier functions go first; the second loop below makes one for each
  // function created here.
  root->removeAllFunctionViewModels();
  // Every function exists before the first expression is set, so that one
  // may name another listed after it. Each entry keeps the function made
  // for it: a second entry of a taken name makes none and is reported, so
  // that it cannot overwrite the first one's expression.
  std::vector<QPointer<qor::ir::MeasurementFunctionModel>> created;
  for (const WorkspaceFunctionEntry& entry : m_records.functions) {
    using qor::ir::Enums;
    // Error is passed both for an entry without an override and for a unit number outside the
    // standard units, so the cast never sees a number at or above kStandardUnitCount.
    const auto unit = entry.unitOverridden && entry.overrideWithThisUnit < qor::ir::kStandardUnitCount
                          ? static_cast<Enums::StandardUnit>(entry.overrideWithThisUnit)
                          : Enums::StandardUnit::Error;
    qor::ir::MeasurementFunctionModel* function =
        functions->createFunction(entry.name, QColor::fromString(entry.color), QStringLiteral("0"), unit);
    if (!function)
      notCompletelyRestored(entry.name, false);
    // A failed entry is stored as null to keep this list in step with the records. With entries A,
    // A, B it holds A, null, B, so B still takes its expression from index 2.
    created.emplace_back(function);
  }
  // Second pass: the placeholder "0" is replaced by the saved expression now that the names it may
  // refer to exist. The view model is made after that, from the finished function.
  for (size_t i = 0; i < created.size(); ++i) {
    if (qor::ir::MeasurementFunctionModel* function = created[i]) {
      function->setExpression(m_records.functions[static_cast<qsizetype>(i)].expression);
      root->createFunctionViewModelForFunction(function);
    }
  }
}

void Workspace::restoreMeasurementFunctionsModules()
{
  for (const WorkspaceMeasurementFunctionsEntry& entry : m_records.measurementFunctions) {
    auto* module = new MeasurementFunctionsModuleModel(entry.name, m_backend);
    // A workspace is untrusted: its width is held to the range the column's
    // divider allows, so that no scaling of it can wrap to a negative width.
    module->setBaseNameColumnWidth(
        std::clamp(entry.baseNameColumnWidth, kMinBaseNameColumnWidth, kMaxBaseNameColumnWidth));
    module->setTextSize(ToTextSize(entry.textSize));
    module->updatePixelSizeFromTextSize();
    // The view is made last, on a module that is already set up and stands in its frame; after a
    // failed place there is no module left to make one for.
    if (place(module, entry))
      module->createView();
    // Counted whether or not the module could be placed, so that the progress still reaches its
    // total.
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
  }
}

void Workspace::restoreTemporalPlots()
{
  qor::ir::CorvixModel* root = m_backend->corvixModel();
  qor::ir::MeasurementFunctionsModel* functions = root->measurementFunctions();
  ModuleOptions options;
  for (const WorkspaceModuleEntry& entry : m_records.temporalPlots) {
    // Stays null until a source or function is found that can be plotted, because the module's
    // constructor takes its first plot. Later plots are added to the model of that module.
    TemporalPlotModuleModel* module = nullptr;
    // Gives a plot its saved axis and visibility. Null is accepted, so the callers need not check
    // what an add returned.
    const auto settle = [](qor::ir::TemporalPlotItemModel* plot, int axis, bool visible) {
      if (!plot)
        return;
      plot->setAxis(axis);
      plot->setVisible(visible);
    };
    for (const WorkspaceDocumentEntry& source : entry.documents) {
      // Only file sources are looked up. A live camera gives null here and is reported by its
      // identity, like a file that was not found.
      qor::ir::DocumentModel* document =
          source.sourceType == kWorkspaceSourceFile ? findDocumentByIdentity(source.identity) : nullptr;
      if (!document) {
        notCompletelyRestored(source.identity, false);
        continue;
      }
      for (const WorkspaceTemporalRoiEntry& roiEntry : source.temporalRois) {
        // Held to the enum's range before the cast: a saved -3 becomes 0 and a number past
        // STAT_SUM becomes STAT_SUM.
        options.setStatistic(static_cast<qor::ir::TemporalPlotItemModel::ESTAT>(
            std::clamp(roiEntry.statIndex, 0, static_cast<int>(qor::ir::TemporalPlotItemModel::STAT_SUM))));
        options.setHasStatistic(true);
        qor::ir::RoiModel* roi = RoiAt(document, roiEntry.index);
        if (!roi)
          continue;
        qor::ir::TemporalPlotItemModel* plot = nullptr;
        if (!module) {
          module = new TemporalPlotModuleModel(entry.name, document, roi, &options, m_backend);
          if (!place(module, entry)) {
            // place has deleted the module, so the pointer is cleared before the next ROI could
            // use it; that ROI then tries to make the module anew.
            module = nullptr;
            continue;
          }
          // The constructor has made the first plot itself, so it is fetched from the model to
          // receive its axis and visibility, rather than added a second time.
          if (qor::ir::TemporalPlotModel* model = module->temporalPlotModel(); model && !model->plotItems().isEmpty())
            plot = model->plotItems().constFirst();
        } else if (qor::ir::TemporalPlotModel* model = module->temporalPlotModel()) {
          plot = model->addPlot(document, roi, roiEntry.statIndex);
        }
        settle(plot, roiEntry.axis, roiEntry.visible);
        if (plot)
          plot->setStatIndex(roiEntry.statIndex);
      }
    }
    // Functions come after the ROIs, so a function creates the module only when no source could. A
    // plot of functions alone therefore still gets its module.
    for (const WorkspacePlottedFunctionEntry& plotted : entry.plottedFunctions) {
      qor::ir::MeasurementFunctionModel* function = functions->getByName(plotted.name);
      if (!function)
        continue;
      if (!module) {
        module = new TemporalPlotModuleModel(entry.name, function, &options, m_backend);
        if (!place(module, entry)) {
          module = nullptr;
          continue;
        }
      }
      qor::ir::TemporalPlotModel* model = module->temporalPlotModel();
      if (!model || model->plotItems().isEmpty())
        continue;
      settle(model->addPlotForFunction(function, static_cast<int>(plotted.temporalAlignment)),
             static_cast<int>(plotted.axis), plotted.visible);
    }
    // Nothing could be plotted, so an empty module takes the place. It is reported only if the
    // record named sources: a plot that was saved empty comes back empty without a complaint.
    if (!module) {
      module = new TemporalPlotModuleModel(entry.name, root, m_backend);
      if (!place(module, entry))
        module = nullptr;
      if (!entry.documents.isEmpty())
        notCompletelyRestored(entry.name, true);
    }
    if (qor::ir::TemporalPlotModel* model = module ? module->temporalPlotModel() : nullptr) {
      model->setAxisUnit(entry.axisUnitIndex);
      // View mode 0 follows the data and 1 keeps a fixed range. The mode is set before follow() is
      // asked, and the saved limits are applied only in the fixed mode. An entry with follow
      // false, 10 and 20 thus selects mode 1 and then shows 10 to 20.
      model->setViewModeIndex(entry.follow ? 0 : 1);
      if (!model->follow()) {
        model->setXViewMin(entry.xViewMin);
        model->setXViewMax(entry.xViewMax);
      }
    }
    if (module)
      module->createView();
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
  }
}

void Workspace::restoreLineProfiles()
{
  qor::ir::CorvixModel* root = m_backend->corvixModel();
  ModuleOptions options;
  for (const WorkspaceModuleEntry& entry : m_records.lineProfiles) {
    LineProfilePlotModuleModel* module = nullptr;
    for (const WorkspaceDocumentEntry& source : entry.documents) {
      qor::ir::DocumentModel* document =
          source.sourceType == kWorkspaceSourceFile ? findDocumentByIdentity(source.identity) : nullptr;
      if (!document) {
        // The module's name is part of the line, which the check for repeated lines further down
        // relies on. For module "P" and source "S" it reads "P - data source missing S" when
        // untranslated.
        notCompletelyRestored(entry.name + QStringLiteral(" - ") + SText::tr("data source missing") +
                                  QLatin1Char(' ') + source.identity,
                              false);
        continue;
      }
      for (const WorkspaceLineProfileRoiEntry& roiEntry : source.lineProfileRois) {
        qor::ir::RoiModel* roi = RoiAt(document, roiEntry.index);
        if (!roi)
          continue;
        qor::ir::LineProfileItemModel* plot = nullptr;
        // As with the temporal plots, the first usable ROI makes the module together with its
        // first plot, and the following ones are added to its model.
        if (!module) {
          module = new LineProfilePlotModuleModel(entry.name, document, roi, &options, m_backend);
          if (!place(module, entry)) {
            module = nullptr;
            continue;
          }
          if (qor::ir::LineProfileModel* model = module->lineProfileModel(); model && !model->plotItems().isEmpty())
            plot = model->plotItems().constFirst();
        } else if (qor::ir::LineProfileModel* model = module->lineProfileModel()) {
          // A thin profile's -1 type and statistic are taken as the
          // vertical mean, as it was made.
          plot = model->addPlot(document, roi, roiEntry.thickType, roiEntry.thickStat);
        }
        if (!plot)
          continue;
        plot->setAxis(roiEntry.axis);
        plot->setVisible(roiEntry.visible);
        // A thin profile has no type or statistic of its own in the record (both are -1), so only
        // thick ones have them set.
        if (roiEntry.isThick) {
          plot->setThickProfileStatIndex(roiEntry.thickStat);
          plot->setThickProfileTypeIndex(roiEntry.thickType);
        }
      }
    }
    if (!module) {
      module = new LineProfilePlotModuleModel(entry.name, root, m_backend);
      if (!place(module, entry))
        module = nullptr;
      // Adds the bare name only if no line contains it yet. When a source was missing, the longer
      // line above already names the module; when the sources were found but no ROI was, this is
      // the line that reports it.
      if (!entry.documents.isEmpty())
        notCompletelyRestored(entry.name, true);
    }
    if (module)
      module->createView();
    if (qor::ir::LineProfileModel* model = module ? module->lineProfileModel() : nullptr) {
      model->setAutoScale(entry.autoScale);
      model->setLengthUnitIndex(entry.lengthUnitIndex);
    }
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
  }
}

void Workspace::restoreStatistics()
{
  qor::ir::CorvixModel* root = m_backend->corvixModel();
  // Delta measurements name their documents by position in this list. It is read once, so the
  // document list must stay as it is while the modules are restored.
  const QList<QObject*> documents = root->documentList()->items();
  for (const WorkspaceModuleEntry& entry : m_records.statistics) {
    auto* module = new StatsModuleModel(m_backend, entry.name, nullptr, nullptr, false);
    module->setCorvixModel(root);
    module->setTextSize(ToTextSize(entry.textSize));
    module->updatePixelSizeFromTextSize();
    // Counted and reported here because the continue skips the same steps at the end of the loop;
    // the module itself is already deleted.
    if (!place(module, entry)) {
      m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
      notCompletelyRestored(entry.name, false);
      continue;
    }
    // Counts the documents found, not the ROIs: a document with a missing ROI still counts as
    // attached. Fewer than the saved number means a report line at the end.
    int attached = 0;
    for (const WorkspaceDocumentEntry& source : entry.documents) {
      qor::ir::DocumentModel* document =
          source.sourceType == kWorkspaceSourceFile ? findDocumentByIdentity(source.identity) : nullptr;
      if (!document)
        continue;
      if (source.useAllRois) {
        // A null ROI attaches the document as a whole, for a record saved with all ROIs; otherwise
        // only the listed ones that still exist are attached.
        module->attachDocumentAndRoiModel(document, nullptr);
      } else {
        for (int index : source.roiIndices) {
          if (qor::ir::RoiModel* roi = RoiAt(document, index))
            module->attachDocumentAndRoiModel(document, roi);
        }
      }
      ++attached;
    }
    for (const WorkspaceStatsDeltaEntry& delta : entry.deltas) {
      // Position of a delta's document in the list, or -1 when it is not a file or was not found.
      const auto position = [&](int sourceType, const QString& identity) {
        qor::ir::DocumentModel* document =
            sourceType == kWorkspaceSourceFile ? findDocumentByIdentity(identity) : nullptr;
        return document ? static_cast<int>(documents.indexOf(document)) : -1;
      };
      // Deltas keep their ROIs by name, unlike the index lists above. The first ROI of that name
      // is taken; -1 means no match, and a document position of -1 leads to the same answer.
      const auto roiPosition = [&](int documentIndex, const QString& name) {
        auto* document = documentIndex >= 0 ? qobject_cast<qor::ir::DocumentModel*>(documents.at(documentIndex))
                                            : nullptr;
        if (!document || !document->rois())
          return -1;
        const QList<qor::ir::RoiModel*> rois = document->rois()->roiModels();
        for (int i = 0; i < rois.size(); ++i) {
          if (rois.at(i)->name() == name)
            return i;
        }
        return -1;
      };
      const int firstDocument = position(delta.firstDocSourceType, delta.firstDocIdentity);
      const int secondDocument = position(delta.secondDocSourceType, delta.secondDocIdentity);
      const int firstRoi = roiPosition(firstDocument, delta.firstRoi);
      const int secondRoi = roiPosition(secondDocument, delta.secondRoi);
      // A ROI position of 0 or more can only come from a document that was found, so these two
      // tests cover all four numbers. A delta with one end missing is left out.
      if (firstRoi >= 0 && secondRoi >= 0)
        module->addDeltaMeasurement(firstDocument, firstRoi, secondDocument, secondRoi, delta.prefixSourceName);
    }
    const auto& columns = StatsColumns::inModelOrder();
    // All columns are hidden first, so that the saved list alone decides what is shown and no
    // default column stays on. A key that matches no column is ignored, and an empty list leaves
    // all of them hidden.
    for (const SStatsColumn* column : columns)
      (module->*column->setShown)(false);
    module->setNameColumnWidth(StatsModuleModel::restorableNameColumnWidth(entry.nameColumnWidth));
    for (const QString& shown : entry.shownColumns) {
      for (const SStatsColumn* column : columns) {
        if (shown == QLatin1String(column->key))
          (module->*column->setShown)(true);
      }
    }
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
    if (attached != entry.documents.size())
      notCompletelyRestored(entry.name, false);
    module->createView();
  }
}

// Restores metadata modules when the argument is true and source information modules when it is
// false. Both share one base type, so creation, placing and attaching are common; metadata
// additionally needs an opened file and restores the selected fields.
void Workspace::restoreSourceModules(bool metadata)
{
  const QList<WorkspaceModuleEntry>& entries = metadata ? m_records.metadata : m_records.sourceInfos;
  for (const WorkspaceModuleEntry& entry : entries) {
    DocumentTrackerModuleModel* module =
        metadata ? static_cast<DocumentTrackerModuleModel*>(new MetadataModuleModel(entry.name, nullptr, m_backend))
                 : static_cast<DocumentTrackerModuleModel*>(new SourceInfoModuleModel(entry.name, nullptr, m_backend));
    module->setTextSize(ToTextSize(entry.textSize));
    module->updatePixelSizeFromTextSize();
    const bool placed = place(module, entry);
    int attached = 0;
    // Each attached document goes first in the module's list: attached
    // from the last saved to the first, they keep their saved order.
    for (qsizetype i = entry.documents.size() - 1; placed && i >= 0; --i) {
      const WorkspaceDocumentEntry& source = entry.documents.at(i);
      qor::ir::DocumentModel* document =
          source.sourceType == kWorkspaceSourceFile ? findDocumentByIdentity(source.identity) : nullptr;
      if (!document)
        continue;
      // A file that is listed but did not open is passed over for metadata. It then stays out of
      // the attached count, so the module is reported.
      if (metadata && document->isFile() && !(document->filePlayer() && document->filePlayer()->opened()))
        continue;
      module->attachDocument(document);
      if (metadata && document->frameInfoFilter()) {
        // The filter hangs on the document, not on the module. It is emptied first so that only
        // the saved fields remain selected; if two metadata modules show the same document, the
        // fields of the one restored last stay.
        document->frameInfoFilter()->unselectAll();
        for (const QString& field : source.fields)
          document->frameInfoFilter()->addToFilter(field);
      }
      ++attached;
    }
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
    if (attached != entry.documents.size())
      notCompletelyRestored(entry.name, false);
    if (placed)
      module->createView();
  }
}

void Workspace::restoreRecordInfos()
{
  for (const WorkspaceModuleEntry& entry : m_records.recordInfos) {
    auto* module = new RecordInfoModuleModel(nullptr, entry.name, m_backend);
    module->setCameraIdentityToReunite(entry.cameraIdentityToReunite);
    const bool placed = place(module, entry);
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
    // Cameras are not reconnected: a module that had sources says so.
    if (!entry.documents.isEmpty())
      notCompletelyRestored(entry.name, false);
    if (placed)
      module->createView();
  }
}

void Workspace::restoreMonitors()
{
  for (const WorkspaceMonitorEntry& entry : m_records.monitors) {
    auto* module = new MonitorModuleModel(entry.name, nullptr, m_backend, entry.stream);
    const bool placed = place(module, entry);
    qor::ir::DocumentModel* document = findDocumentByIdentity(entry.identity);
    // The module was made without a document and gets it only after being placed. If the source is
    // gone, the module stays in its frame without one and is reported.
    if (document && placed)
      module->setDocumentModel(document);
    else
      notCompletelyRestored(entry.name, false);
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
    if (placed)
      module->createView();
  }
}

void Workspace::restoreCameraControllers()
{
  for (const WorkspaceCameraControllerEntry& entry : m_records.cameraControllers) {
    auto* module = new CameraControllerModuleModel(entry.name, nullptr, m_backend, entry.stream);
    module->setCameraIdentityToReunite(entry.cameraIdentityToReunite);
    const bool placed = place(module, entry);
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
    // Reported without a condition, because the module is made with a null document and nothing
    // here gives it one.
    notCompletelyRestored(entry.name, false);
    if (placed)
      module->createView();
  }
}

void Workspace::restoreHistograms()
{
  for (const WorkspaceModuleEntry& entry : m_records.histograms) {
    qor::ir::DocumentModel* document = nullptr;
    qor::ir::RoiModel* roi = nullptr;
    // The first saved item decides whether the histogram has content, as the constructor takes one
    // document and ROI. A missing document makes the ROI null as well, so testing the ROI alone is
    // enough from here on.
    if (!entry.roisWithDoc.isEmpty()) {
      const WorkspaceRoiWithDocEntry& first = entry.roisWithDoc.constFirst();
      document = first.sourceType == kWorkspaceSourceFile ? findDocumentByIdentity(first.identity) : nullptr;
      roi = RoiAt(document, first.index);
    }
    // A histogram whose first source is gone still becomes a module, empty
    // and reported, so that the open counts it and finishes.
    ModuleOptions options;
    auto* module = new HistogramModuleModel(m_backend, entry.name, roi ? document : nullptr, roi, &options);
    const bool placed = place(module, entry);
    if (!roi || !placed) {
      notCompletelyRestored(entry.name, false);
    } else if (qor::ir::HistogramModel* model = module->histogramModel()) {
      // Each item back on the value axis it was saved on; anything but the
      // right axis reads as the left one.
      const auto side = [](const WorkspaceRoiWithDocEntry& saved) {
        return saved.axis == qor::ir::HistogramItemModel::AXIS_RIGHT ? int(qor::ir::HistogramItemModel::AXIS_RIGHT)
                                                                      : int(qor::ir::HistogramItemModel::AXIS_LEFT);
      };
      const QList<qor::ir::HistogramItemModel*> made = model->plotItems();
      // The first item was made by the constructor and only needs its axis. The loop after it
      // starts at 1, so that this item is not added twice.
      if (!made.isEmpty())
        made.constFirst()->setAxis(side(entry.roisWithDoc.constFirst()));
      for (qsizetype i = 1; i < entry.roisWithDoc.size(); ++i) {
        const WorkspaceRoiWithDocEntry& further = entry.roisWithDoc.at(i);
        qor::ir::DocumentModel* other =
            further.sourceType == kWorkspaceSourceFile ? findDocumentByIdentity(further.identity) : nullptr;
        // A further item whose document or ROI is gone is left out, while the others keep their
        // own saved axis.
        if (qor::ir::RoiModel* otherRoi = RoiAt(other, further.index)) {
          if (qor::ir::HistogramItemModel* plot = model->addPlot(other, otherRoi))
            plot->setAxis(side(further));
        }
      }
      // Clamped while still unsigned, so the cast cannot give a negative number: 0 becomes 1 and
      // 70000 becomes 65535.
      model->setNumClasses(static_cast<int>(std::clamp(entry.numClasses, 1u, 65535u)));
    }
    if (placed)
      module->createView();
    m_progress.setAnalysisModulesCreated(m_progress.analysisModulesCreated() + 1);
  }
}

// Appends up to two sections to the error log: files that failed to open, then modules with
// something missing. Each section has its own condition, so after an open without problems nothing
// is added.
void Workspace::writeReport()
{
  // Checked ahead of the heading, which is written only when at least one file record carries a
  // failure.
  bool anyFailed = false;
  for (const WorkspaceFileImageryViewEntry& entry : m_records.fileImageryViews)
    anyFailed = anyFailed || entry.openFailed || !entry.fileExists || !entry.fileReadable;
  if (m_progress.errorOnFileOpen() && anyFailed) {
    m_progress.appendToErrorLog(SText::tr("These files failed to open:") + QLatin1Char('\n'));
    for (int i = 0; i < m_records.fileImageryViews.size(); ++i) {
      const WorkspaceFileImageryViewEntry& entry = m_records.fileImageryViews.at(i);
      // The file states are matched to the records by index, so both lists must keep the same
      // order and at least as many states as records.
      const SFileState& state = m_fileStates[static_cast<size_t>(i)];
      const QString unable = SText::tr("File found, but unable to open: ");
      // The first cause that applies decides, so a file is listed under one cause only. A missing
      // file comes before an unreadable one, and the document is tested for null before the last
      // branch asks for its player. That branch takes the names from the player and can write two
      // lines, one for each file name it holds.
      if (!entry.fileExists) {
        m_progress.appendToErrorLog(SText::tr("File not found: ") + entry.fileUrl + QLatin1Char('\n'));
      } else if (!entry.fileReadable || state.refused || state.closedEarly || state.viewFailed || !state.document) {
        m_progress.appendToErrorLog(unable + entry.fileUrl + QLatin1Char('\n'));
      } else if (qor::ir::FilePlayerModel* player = state.document->filePlayer(); player && !player->opened()) {
        m_progress.appendToErrorLog(unable + player->filename() + QLatin1Char('\n'));
        if (!player->visibleFilename().isEmpty())
          m_progress.appendToErrorLog(unable + player->visibleFilename() + QLatin1Char('\n'));
      }
    }
    // An empty line sets this section apart from the module list that may follow.
    m_progress.appendToErrorLog(QStringLiteral("\n"));
  }
  if (m_progress.errorOnAnalysisModuleCreation()) {
    m_progress.appendToErrorLog(
        SText::tr("These modules were not completely restored because of missing ROIs, cameras, or files:") +
        QLatin1Char('\n'));
    for (const QString& line : m_modulesNotCompletelyRestored)
      m_progress.appendToErrorLog(QStringLiteral("   - ") + line + QLatin1Char('\n'));
  }
}

void Workspace::selectModules()
{
  // Image views are made in phase 1 and the analysis kinds after them, kind
  // by kind: each frame is put back into the order it was saved in, and
  // its saved selection taken by position, which equal names cannot
  // confuse; by name when that module did not come back, else the last.
  QHash<const Module*, int> saved;
  // A module or frame that has gone since its position was noted is null here and is skipped, so
  // the tables hold only live pointers.
  for (const auto& [module, position] : m_savedPositions)
    if (module)
      saved.insert(module, position);
  QHash<const Frame*, int> selections;
  for (const auto& [frame, position] : m_savedSelections)
    if (frame)
      selections.insert(frame, position);
  m_backend->forAllFrames([&saved, &selections](int, int, int, Frame* frame) {
    ModuleListModel* modules = frame->modules();
    // A stable insertion sort by saved position keeps unsaved modules last.
    const auto positionOf = [modules, &saved](int index) {
      // A module without a saved position gets the largest int and so sorts behind all the saved
      // ones.
      return saved.value(modules->at(index), std::numeric_limits<int>::max());
    };
    // Modules before i are already in order. With saved positions 2, 0, 1 the first round moves
    // the 0 to the front, giving 0, 2, 1, and the second moves the 1 between them. The strict
    // comparison leaves equal positions in their present order.
    for (int i = 1; i < modules->size(); ++i) {
      int j = i;
      while (j > 0 && positionOf(j - 1) > positionOf(i))
        --j;
      if (j != i)
        modules->move(i, j);
    }
    // Dropped once the order is final, since an index from before the moves may now point at
    // another module.
    frame->setSelectedModuleIndex(-1);
    const QString pending = frame->pendingSelectedModuleName();
    // -1 stands for a frame without a saved selection; the search by position is then skipped and
    // the name is tried.
    const int savedSelection = selections.value(frame, -1);
    int selected = -1;
    for (int i = 0; i < modules->size() && savedSelection >= 0; ++i) {
      if (positionOf(i) == savedSelection) {
        selected = i;
        break;
      }
    }
    for (int i = 0; i < modules->size() && selected < 0 && !pending.isEmpty(); ++i) {
      if (modules->at(i)->name() == pending)
        selected = i;
    }
    // A match uses up the pending name, so it is cleared. When only the fallback applies, the name
    // is kept and the last module is selected; a frame without modules stays at -1.
    if (selected >= 0)
      frame->setPendingSelectedModuleName(QString());
    else if (modules->size() > 0)
      selected = modules->size() - 1;
    frame->setSelectedModuleIndex(selected);
  });
}
