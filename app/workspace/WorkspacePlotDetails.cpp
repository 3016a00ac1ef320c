/*
 * Writes the "data" and "config" elements for temporal, line profile and histogram plots. Write
 * selects the plot by module kind and reports whether it wrote anything, so its caller can try
 * another writer. Temporal and line profile items are first collected into groups by source, since
 * each source gets one "document" element holding its ROIs; histogram items are written one by one
 * in a flat list. The groups borrow the plot model's items and live no longer than the call.
 */
#include "app/workspace/WorkspacePlotDetails.h"

#include "app/backend/Backend.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/PlotModuleModels.h"
#include "app/workspace/WorkspaceModuleReader.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/rois/RoiListModel.h"

#include <QXmlStreamWriter>

#include <vector>

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

namespace WorkspacePlotDetails {

namespace {

QString Flag(bool value)
{
  return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Number(int value)
{
  return QString::number(value);
}

// The ROI's position in its document's list; -1 when it is not there.
QString RoiIndex(DocumentModel* document, RoiModel* roi)
{
  return Number(document && document->rois() ? document->rois()->rois()->indexOf(roi) : -1);
}

// Each call here follows an isFile test on the same document, so the pointer is not null at this
// point.
QString Identity(DocumentModel* document, const QDir& folder)
{
  return WorkspaceModuleReader::MakeWorkspaceRelativePaths(folder, documentFileIdentity(document));
}

// Items of one source, in item order, under the key they were grouped by.
template <class Item>
struct SGroup
{
  // False stands for a live source and for a missing document alike.
  bool isFile = false;
  // The folder-relative path rule has already been applied; the text is empty when isFile is
  // false.
  QString identity;
  // Borrowed pointers: the group does not delete its items.
  std::vector<Item*> items;
};

// Groups keep the order in which their sources first appear, and items keep their order within a
// group. Items from files A, B, A give group A with the first and third item, then group B with
// the second. The search is linear, which suits the few sources of one plot.
template <class Item>
void AddToGroup(std::vector<SGroup<Item>>& groups, bool isFile, const QString& identity, Item* item)
{
  for (SGroup<Item>& group : groups) {
    if (group.isFile == isFile && group.identity == identity) {
      group.items.push_back(item);
      return;
    }
  }
  // The braces fill SGroup by position, so its fields must stay in the order isFile, identity,
  // items.
  groups.push_back({isFile, identity, {item}});
}

// Writes the structure shared by the grouped plots; writeRoi adds the plot's own elements after
// "index" and must close whatever it opens, as the "roi" element is still open around it.
template <class Item, class WriteRoi>
void WriteGroups(QXmlStreamWriter& writer, const std::vector<SGroup<Item>>& groups, WriteRoi writeRoi)
{
  for (const SGroup<Item>& group : groups) {
    writer.writeStartElement(QStringLiteral("document"));
    // The group of sources that are not files is written without "sourcetype" and "identity".
    if (group.isFile) {
      writer.writeTextElement(QStringLiteral("sourcetype"), QStringLiteral("file"));
      writer.writeTextElement(QStringLiteral("identity"), group.identity);
    }
    writer.writeStartElement(QStringLiteral("roistracked"));
    for (Item* item : group.items) {
      writer.writeStartElement(QStringLiteral("roi"));
      // The position is looked up in the item's own document, because the group without a file can
      // mix items of different documents.
      writer.writeTextElement(QStringLiteral("index"), RoiIndex(item->document(), item->roi()));
      writeRoi(*item);
      writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
  }
}

// The plot model's items that are there, in order.
template <class Item>
std::vector<Item*> ItemsOf(ObjectListModel* list)
{
  std::vector<Item*> items;
  // The cast gives null for an empty entry and for an object of another class, so both are
  // skipped.
  for (QObject* object : list->items())
    if (auto* item = qobject_cast<Item*>(object))
      items.push_back(item);
  return items;
}

// Splits the items into ROI curves, grouped by file, and functions, then writes the curves first.
// A function standing before a curve in the plot therefore comes after it in the file.
void WriteTemporalPlot(QXmlStreamWriter& writer, qor::ir::TemporalPlotModel& plot, const QDir& folder)
{
  using qor::ir::TemporalPlotItemModel;
  std::vector<SGroup<TemporalPlotItemModel>> groups;
  std::vector<TemporalPlotItemModel*> functions;
  for (TemporalPlotItemModel* item : ItemsOf<TemporalPlotItemModel>(plot.items())) {
    // The document decides first: an item whose document is not a file is left out, even if it
    // also has a function. Items with neither a document nor a function are dropped too.
    if (DocumentModel* document = item->document()) {
      if (document->isFile())
        AddToGroup(groups, true, Identity(document, folder), item);
    } else if (item->func()) {
      functions.push_back(item);
    }
  }
  writer.writeStartElement(QStringLiteral("data"));
  WriteGroups(writer, groups, [&writer](const TemporalPlotItemModel& item) {
    writer.writeTextElement(QStringLiteral("statindex"), Number(item.statIndex()));
    writer.writeTextElement(QStringLiteral("visible"), Flag(item.visible()));
    writer.writeTextElement(QStringLiteral("axis"), Number(item.axis()));
  });
  for (const TemporalPlotItemModel* item : functions) {
    writer.writeStartElement(QStringLiteral("temporalplottedfunction"));
    writer.writeTextElement(QStringLiteral("name"), item->func()->name());
    const int align = item->align();
    // Alignments 0 to 2 are written as they are; any other value, such as -1 or 3, is replaced by
    // ALIGN_REL_TIME so that the file holds a known one.
    writer.writeTextElement(QStringLiteral("temporalalignment"),
                            Number(align >= 0 && align <= 2 ? align : TemporalPlotItemModel::ALIGN_REL_TIME));
    writer.writeTextElement(QStringLiteral("axis"), Number(item->axis()));
    writer.writeTextElement(QStringLiteral("visible"), Flag(item->visible()));
    writer.writeEndElement();
  }
  writer.writeEndElement();

  writer.writeStartElement(QStringLiteral("config"));
  writer.writeTextElement(QStringLiteral("axisunitindex"), Number(plot.axisUnit()));
  writer.writeTextElement(QStringLiteral("follow"), Flag(plot.follow()));
  // The view limits keep six significant digits, so 1234567.8 is stored as 1.23457e+06.
  writer.writeTextElement(QStringLiteral("xviewmin"), QString::number(plot.xViewMin(), 'g', 6));
  writer.writeTextElement(QStringLiteral("xviewmax"), QString::number(plot.xViewMax(), 'g', 6));
  writer.writeEndElement();
}

// Unlike the temporal plot, this one keeps items whose source is not a file.
void WriteLineProfile(QXmlStreamWriter& writer, qor::ir::LineProfileModel& plot, const QDir& folder)
{
  using qor::ir::LineProfileItemModel;
  std::vector<SGroup<LineProfileItemModel>> groups;
  for (LineProfileItemModel* item : ItemsOf<LineProfileItemModel>(plot.items())) {
    DocumentModel* document = item->document();
    const bool isFile = document && document->isFile();
    // Items without a file all get the same key, false with an empty identity, and so end up in
    // one shared group.
    AddToGroup(groups, isFile, isFile ? Identity(document, folder) : QString(), item);
  }
  writer.writeStartElement(QStringLiteral("data"));
  WriteGroups(writer, groups, [&writer](const LineProfileItemModel& item) {
    writer.writeTextElement(QStringLiteral("visible"), Flag(item.visible()));
    writer.writeTextElement(QStringLiteral("axis"), Number(item.axis()));
    writer.writeTextElement(QStringLiteral("isthick"), Flag(item.isThick()));
    // The statistic and type are written for thick profiles alone; for a thin one "isthick" is 0
    // and both are absent.
    if (item.isThick()) {
      writer.writeTextElement(QStringLiteral("thickstat"), Number(item.thickProfileStatIndex()));
      writer.writeTextElement(QStringLiteral("thicktype"), Number(item.thickProfileTypeIndex()));
    }
  });
  writer.writeEndElement();

  writer.writeStartElement(QStringLiteral("config"));
  writer.writeTextElement(QStringLiteral("lengthunitindex"), Number(plot.lengthUnitIndex()));
  writer.writeTextElement(QStringLiteral("autoscale"), Flag(plot.autoScale()));
  writer.writeEndElement();
}

// There is no grouping here, as the order across sources has to survive: items from files A, B, A
// stay three entries in that order, each repeating its own source.
void WriteHistogram(QXmlStreamWriter& writer, qor::ir::HistogramModel& plot, const QDir& folder)
{
  writer.writeStartElement(QStringLiteral("data"));
  writer.writeStartElement(QStringLiteral("roisWithDocTrackedInOrder"));
  for (qor::ir::HistogramItemModel* item : ItemsOf<qor::ir::HistogramItemModel>(plot.items())) {
    DocumentModel* document = item->document();
    const bool isFile = document && document->isFile();
    writer.writeStartElement(QStringLiteral("roiWithDoc"));
    // Both source elements are written for each item. With no file, the identity is empty and the
    // type is "livecamera", which also covers an item without a document; its index is then -1.
    writer.writeTextElement(QStringLiteral("identity"), isFile ? Identity(document, folder) : QString());
    writer.writeTextElement(QStringLiteral("sourcetype"), isFile ? QStringLiteral("file") : QStringLiteral("livecamera"));
    writer.writeTextElement(QStringLiteral("index"), RoiIndex(document, item->roi()));
    writer.writeTextElement(QStringLiteral("axis"), Number(item->axis()));
    writer.writeEndElement();
  }
  writer.writeEndElement();
  writer.writeEndElement();

  writer.writeStartElement(QStringLiteral("config"));
  // The cast passes 0 to 65535 unchanged; a larger count would wrap, so 65537 would be written as
  // 1.
  writer.writeTextElement(QStringLiteral("numclasses"), QString::number(static_cast<quint16>(plot.numClasses())));
  writer.writeEndElement();
}

// A plot module whose plot model is missing has no sources and no settings.
void WriteEmpty(QXmlStreamWriter& writer)
{
  writer.writeEmptyElement(QStringLiteral("data"));
  writer.writeEmptyElement(QStringLiteral("config"));
}

// Takes the null test away from the plot writers, which receive a reference and can rely on the
// model being there.
template <class Plot, class WritePlot>
void WriteOrEmpty(QXmlStreamWriter& writer, Plot* plot, const QDir& folder, WritePlot writePlot)
{
  if (plot)
    writePlot(writer, *plot, folder);
  else
    WriteEmpty(writer);
}

} // namespace

// True means that both elements were written. False comes back before anything reaches the writer,
// so the caller can still fill the same parent element by other means.
bool Write(QXmlStreamWriter& writer, Module* module, const QDir& folder)
{
  if (!module)
    return false;
  switch (module->kind()) {
  case ModuleKind::TEMPORAL_PLOT:
    if (auto* temporal = qobject_cast<TemporalPlotModuleModel*>(module)) {
      // A missing plot model still counts as handled: the empty elements are written and true is
      // returned, which keeps the caller from adding a second set of details.
      WriteOrEmpty(writer, temporal->temporalPlotModel(), folder, WriteTemporalPlot);
      return true;
    }
    // Reached when the kind matches but the class does not; the module is then declined like one
    // of an unrelated kind.
    break;
  case ModuleKind::LINE_PROFILE_PLOT:
    if (auto* profile = qobject_cast<LineProfilePlotModuleModel*>(module)) {
      WriteOrEmpty(writer, profile->lineProfileModel(), folder, WriteLineProfile);
      return true;
    }
    break;
  case ModuleKind::HISTOGRAM_PLOT:
    if (auto* histogram = qobject_cast<HistogramModuleModel*>(module)) {
      WriteOrEmpty(writer, histogram->histogramModel(), folder, WriteHistogram);
      return true;
    }
    break;
  default:
    break;
  }
  return false;
}

} // namespace WorkspacePlotDetails
