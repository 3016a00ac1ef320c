/*
 * Turns a module into XML by appending to one shared stream writer, so the order of calls here is
 * the order of elements in the file. WriteModuleElement writes the part common to every kind,
 * opens "kinddetails", and hands over by kind: image views and statistics are handled here, plots
 * are offered to WorkspacePlotDetails, and what that declines goes to WorkspaceSourceDetails.
 * Helpers close each element they open, because an end call closes whichever element was opened
 * last. ROIs are stored by list position or by name, and columns by key.
 */
#include "app/workspace/WorkspaceModuleWriter.h"

#include "app/backend/Backend.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/StatsColumns.h"
#include "app/modules/StatsModuleModel.h"
#include "app/tools/ImageryViewConfigModel.h"
#include "app/tools/LibraryToolDocument.h"
#include "app/tools/SpatialCalibrationModel.h"
#include "app/workspace/WorkspaceModuleReader.h"
#include "app/workspace/WorkspacePlotDetails.h"
#include "app/workspace/WorkspaceSourceDetails.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/player/FovModel.h"

#include <QXmlStreamWriter>

namespace WorkspaceModuleWriter {

namespace {

QString Flag(bool value)
{
  return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Keeps six significant digits, not six decimals: 1234.5678 becomes 1234.57 and 12345678 becomes
// 1.23457e+07. QString::number ignores the user's locale, so the decimal separator is a point on
// every machine.
QString Real(double value)
{
  return QString::number(value, 'g', 6);
}

// Writes the number of the selected method and then the inputs of that method alone; values
// entered for the other methods are not stored.
void WriteSpatialCal(QXmlStreamWriter& writer, const SpatialCalibrationModel& cal)
{
  writer.writeStartElement(QStringLiteral("spatialcal"));
  switch (cal.selectedMethodIndex()) {
  // Units are stored as the index of the selected entry, so reordering the unit list would change
  // the meaning of saved files.
  case 1:
    writer.writeTextElement(QStringLiteral("method"), QStringLiteral("1"));
    writer.writeTextElement(QStringLiteral("horizontalfovunit"), QString::number(cal.selectedHorizontalFovUnitIndex()));
    writer.writeTextElement(QStringLiteral("fpawidthinpixels"), QString::number(cal.fpaWidthInPixels()));
    writer.writeTextElement(QStringLiteral("horizontalfov"), Real(cal.horizontalFov()));
    break;
  // No unit index here: the element names themselves fix microns and millimeters.
  case 2:
    writer.writeTextElement(QStringLiteral("method"), QStringLiteral("2"));
    writer.writeTextElement(QStringLiteral("pixelpitchinmicrons"), Real(cal.pixelPitchInMicrons()));
    writer.writeTextElement(QStringLiteral("focallengthinmillimeters"), Real(cal.focalLengthInMillimeters()));
    break;
  case 3:
    writer.writeTextElement(QStringLiteral("method"), QStringLiteral("3"));
    writer.writeTextElement(QStringLiteral("manualihfov"), Real(cal.manualIhFov()));
    writer.writeTextElement(QStringLiteral("manualivfov"), Real(cal.manualIvFov()));
    writer.writeTextElement(QStringLiteral("manualfovunit"), QString::number(cal.selectedManualFovUnitIndex()));
    break;
  // The braces are needed because this case declares locals; without them the jumps to the later
  // labels would cross their initialisation and not compile.
  case 4: {
    writer.writeTextElement(QStringLiteral("method"), QStringLiteral("4"));
    writer.writeTextElement(QStringLiteral("roidistanceunit"), QString::number(cal.selectedDistanceUnitIndex()));
    writer.writeTextElement(QStringLiteral("roilengthunit"), QString::number(cal.selectedLineRoiLengthUnitIndex()));
    writer.writeTextElement(QStringLiteral("measuredroidistance"), Real(cal.measuredDistance()));
    writer.writeTextElement(QStringLiteral("measuredroilinelength"), Real(cal.measuredLineRoiLength()));
    const QStringList lines = cal.lineRoiStringList();
    const int selected = cal.selectedLineRoiIndex();
    // The line is stored by name, and an index outside the list leaves the element out. With three
    // lines, 0 to 2 write a name, while -1 or 3 writes none.
    if (selected >= 0 && selected < lines.size())
      writer.writeTextElement(QStringLiteral("lineroiname"), lines.at(selected));
    break;
  }
  case 5:
    writer.writeTextElement(QStringLiteral("method"), QStringLiteral("5"));
    break;
  // Takes index 0 and any other value outside 1 to 5.
  default:
    // Calibration off stays off: written as a manual calibration with the
    // recording's own fields of view, it would come back switched on.
    writer.writeTextElement(QStringLiteral("method"), QStringLiteral("0"));
    break;
  }
  writer.writeEndElement();
}

// Stores the recording, the view flags and the calibration, each under its own condition. The
// "viewconfig" element is written even when the view has no document.
void WriteImageryView(QXmlStreamWriter& writer, ImageryViewModuleModel& view, bool saveDocument, const QDir& folder)
{
  qor::ir::DocumentModel* document = view.documentModel();
  // This saves the document's own workspace as a side effect of writing the module. It comes
  // before the file test, so it applies to documents that are not files too.
  if (document && saveDocument)
    document->saveWorkspace();
  // A document that is not a file, or has no player, gets none of the elements below, so a missing
  // "fileurl" means there is no recording to reopen.
  if (document && document->isFile() && document->filePlayer()) {
    qor::ir::FilePlayerModel* player = document->filePlayer();
    writer.writeTextElement(QStringLiteral("fileurl"),
                            WorkspaceModuleReader::MakeWorkspaceRelativePaths(folder, player->filename()));
    if (document->isDual() && !player->visibleFilename().isEmpty())
      writer.writeTextElement(QStringLiteral("visibleFileurl"),
                              WorkspaceModuleReader::MakeWorkspaceRelativePaths(folder, player->visibleFilename()));
    // The enumerator's number goes into the file, so existing enumerators have to keep their
    // values.
    writer.writeTextElement(QStringLiteral("sliderdisplayunit"),
                            QString::number(static_cast<int>(view.sliderDisplayUnit())));
    // Digits after the second: microseconds or milliseconds.
    writer.writeTextElement(QStringLiteral("fractionalsecondsprecision"),
                            player->times()->showMicrosecondsInTimes() ? QStringLiteral("6") : QStringLiteral("3"));
  }
  const ImageryViewConfigModel* config = view.viewConfigModel();
  writer.writeStartElement(QStringLiteral("viewconfig"));
  // Without a config model each flag is written as 1, meaning shown; the null test comes first in
  // each expression, so the pointer is not followed.
  writer.writeTextElement(QStringLiteral("minimapVisible"), Flag(!config || config->minimapVisible()));
  writer.writeTextElement(QStringLiteral("sidebarHistogramVisible"), Flag(!config || config->sidebarHistogramVisible()));
  writer.writeTextElement(QStringLiteral("levelAndSpanHistogramVisible"),
                          Flag(!config || config->levelAndSpanHistogramVisible()));
  writer.writeTextElement(QStringLiteral("levelAndSpanColorBarVisible"),
                          Flag(!config || config->levelAndSpanColorBarVisible()));
  writer.writeEndElement();
  // Without a valid field of view the "spatialcal" element is left out entirely, which differs
  // from method 0, where it is present and says that calibration is off.
  if (document && document->fovModel() && document->fovModel()->valid() && view.spatialCalibrationModel())
    WriteSpatialCal(writer, *view.spatialCalibrationModel());
}

// A document of the statistics module: "file" and its identity, for files.
void WriteSourceReference(QXmlStreamWriter& writer, ToolDocument* document, const QDir& folder)
{
  qor::ir::DocumentModel* library = LibraryToolDocument::documentOf(document);
  // The caller has already opened "document", so for a source that is not a file that element
  // simply carries no "sourcetype" or "identity".
  if (!library || !library->isFile())
    return;
  writer.writeTextElement(QStringLiteral("sourcetype"), QStringLiteral("file"));
  writer.writeTextElement(QStringLiteral("identity"), WorkspaceModuleReader::MakeWorkspaceRelativePaths(
                                                          folder, documentFileIdentity(library)));
}

// The prefix lets both documents of a delta sit side by side in one element: "firstdoc" gives
// "firstdocsourcetype" and "firstdocidentity".
void WriteDeltaDocument(QXmlStreamWriter& writer, ToolDocument* document, const QString& prefix)
{
  qor::ir::DocumentModel* library = LibraryToolDocument::documentOf(document);
  if (!library || !library->isFile())
    return;
  // Delta identities are written whole, not relative to the folder.
  writer.writeTextElement(prefix + QStringLiteral("sourcetype"), QStringLiteral("file"));
  writer.writeTextElement(prefix + QStringLiteral("identity"), documentFileIdentity(library));
}

// Tracker rows and the delta row share one display list, so a single pass over it fills "data";
// the columns and sizes follow in "config".
void WriteStats(QXmlStreamWriter& writer, StatsModuleModel& stats, const QDir& folder)
{
  writer.writeStartElement(QStringLiteral("data"));
  ObjectListModel* rows = stats.statsMixedDisplayListModel();
  for (int row = 0; row < rows->size(); ++row) {
    // The cast is unchecked, so this list must hold nothing but StatsMixedDisplayModel objects.
    auto* item = static_cast<StatsMixedDisplayModel*>(rows->at(row));
    // The pointer is null both for a row that uses no tracker and for one whose tracker is
    // missing; either way the row goes on to the delta test.
    if (StatsRoiTrackerModel* tracker = item->useRoiTrackerModel() ? item->roiTrackerModel() : nullptr) {
      writer.writeStartElement(QStringLiteral("document"));
      WriteSourceReference(writer, tracker->toolDocument(), folder);
      writer.writeTextElement(QStringLiteral("useallrois"), Flag(tracker->useAllRoisInDocument()));
      // The list is written just when "useallrois" is 0, so an empty "roistracked" means that no
      // ROI is tracked, not that all are.
      if (!tracker->useAllRoisInDocument()) {
        writer.writeStartElement(QStringLiteral("roistracked"));
        // With no document or no ROI list the fallback is empty, and each lookup below then yields
        // -1.
        const QList<ToolRoi*> rois = tracker->toolDocument() && tracker->toolDocument()->roiList()
                                         ? tracker->toolDocument()->roiList()->rois()
                                         : QList<ToolRoi*>();
        // ROIs are stored by position in the document's list, in tracking order: with A, B, C in
        // the document and C, A tracked, this writes 2 and then 0.
        for (ToolRoi* roi : tracker->trackedRois())
          writer.writeTextElement(QStringLiteral("roi"), QString::number(rois.indexOf(roi)));
        writer.writeEndElement();
      }
      writer.writeEndElement();
    } else if (item->useDeltaListModel() && row == rows->size() - 1) {
      // Reached for a delta row in last place only, such as row 2 of three, so "data" holds at
      // most one "deltastracked".
      writer.writeStartElement(QStringLiteral("deltastracked"));
      ObjectListModel* deltas = item->deltaListModel();
      for (int index = 0; index < deltas->size(); ++index) {
        auto* delta = static_cast<StatsDeltaModel*>(deltas->at(index));
        writer.writeStartElement(QStringLiteral("delta"));
        WriteDeltaDocument(writer, delta->firstToolDoc(), QStringLiteral("firstdoc"));
        // Delta ROIs are stored by name, unlike the tracked ones above; a side with no ROI gives
        // an empty element.
        writer.writeTextElement(QStringLiteral("firstroi"), delta->firstRoi() ? delta->firstRoi()->name() : QString());
        WriteDeltaDocument(writer, delta->secondToolDoc(), QStringLiteral("seconddoc"));
        writer.writeTextElement(QStringLiteral("secondroi"),
                                delta->secondRoi() ? delta->secondRoi()->name() : QString());
        writer.writeTextElement(QStringLiteral("prefixsourcename"), Flag(delta->prefixSourceName()));
        writer.writeEndElement();
      }
      writer.writeEndElement();
    }
  }
  writer.writeEndElement();

  writer.writeStartElement(QStringLiteral("config"));
  writer.writeStartElement(QStringLiteral("showncolumns"));
  // Hidden columns are marked by their absence. The "shown" member is a pointer to member applied
  // to this stats object, so a new column needs an entry in the table, not a new branch here.
  for (const SStatsColumn* column : StatsColumns::inModelOrder())
    if ((stats.*column->shown)())
      writer.writeTextElement(QStringLiteral("column"), QLatin1String(column->key));
  writer.writeEndElement();
  writer.writeTextElement(QStringLiteral("namecolumnwidth"), QString::number(stats.nameColumnWidth()));
  writer.writeTextElement(QStringLiteral("textsize"), QString::number(static_cast<unsigned int>(stats.textSize())));
  writer.writeEndElement();
}

} // namespace

// The module must not be null, and the writer must stand inside the parent element. The index is
// written as given, not checked against the module's place.
void WriteModuleElement(QXmlStreamWriter& writer, Module* module, int index, bool saveFileAndCameraWorkspaces,
                        const QDir& folder)
{
  writer.writeStartElement(QStringLiteral("module"));
  writer.writeAttribute(QStringLiteral("index"), QString::number(index));
  writer.writeTextElement(QStringLiteral("name"), module->name());
  writer.writeTextElement(QStringLiteral("defaultName"), module->defaultName());
  writer.writeTextElement(QStringLiteral("kind"), QString::number(static_cast<int>(module->kind())));
  writer.writeTextElement(QStringLiteral("analysisOnlyAcceptsDocsAndNoRois"),
                          Flag(module->analysisOnlyAcceptsDocsAndNoRois()));
  writer.writeTextElement(QStringLiteral("roiAnalysisCanBeAdded"), Flag(module->roiAnalysisCanBeAdded()));
  writer.writeStartElement(QStringLiteral("kinddetails"));
  // Both the kind and the actual class must match. If the cast fails, the pointer is null and the
  // module falls through to the later writers instead of being treated as an image view.
  if (auto* view = module->kind() == ModuleKind::IMAGERY_VIEW ? qobject_cast<ImageryViewModuleModel*>(module) : nullptr)
    WriteImageryView(writer, *view, saveFileAndCameraWorkspaces, folder);
  else if (auto* stats = module->kind() == ModuleKind::STATS ? qobject_cast<StatsModuleModel*>(module) : nullptr)
    WriteStats(writer, *stats, folder);
  else if (!WorkspacePlotDetails::Write(writer, module, folder))
    WorkspaceSourceDetails::WriteKindDetails(writer, module, folder);
  // Closes "kinddetails", and the next call closes "module"; an element left open by a detail
  // writer would be closed here in their place and shift the rest of the file.
  writer.writeEndElement();
  writer.writeEndElement();
}

} // namespace WorkspaceModuleWriter
