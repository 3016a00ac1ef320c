/*
 * Turns one module's state into XML by appending elements to a writer that the caller owns and
 * positions. WriteKindDetails picks the branch by the module's kind, and the helpers above it
 * write that branch's "data" element, its "config" element or both, with "data" first. Nothing is
 * kept between calls: the writer, the module and the folder are handed down as arguments. Each
 * helper closes the elements it opens, so the writer ends at the depth where it started.
 */
#include "app/workspace/WorkspaceSourceDetails.h"

#include "app/backend/Backend.h"
#include "app/modules/CameraModuleModels.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/modules/SourceModuleModels.h"
#include "app/workspace/WorkspaceModuleReader.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FrameInfoModel.h"
#include "qorir/player/FrameInfoModelFilter.h"

#include <QXmlStreamWriter>

namespace WorkspaceSourceDetails {

namespace {

using qor::ir::DocumentModel;

void WriteTextSize(QXmlStreamWriter& writer, const Module& module)
{
  writer.writeTextElement(QStringLiteral("textsize"), QString::number(static_cast<unsigned int>(module.textSize())));
}

// A file's source type and identity; nothing for any other source.
void WriteFileReference(QXmlStreamWriter& writer, DocumentModel* document, const QDir& folder)
{
  // The document is dereferenced at once, so callers pass a non-null one.
  if (!document->isFile())
    return;
  writer.writeTextElement(QStringLiteral("sourcetype"), QStringLiteral("file"));
  writer.writeTextElement(QStringLiteral("identity"),
                          WorkspaceModuleReader::MakeWorkspaceRelativePaths(folder, documentFileIdentity(document)));
}

// The names of the document's frame information that its filter keeps, in
// row order.
void WriteChosenFields(QXmlStreamWriter& writer, DocumentModel* document)
{
  // Opened before the null checks, so a document without frame information or without a filter
  // still gets this element, just empty. That reads the same as a filter that keeps nothing.
  writer.writeStartElement(QStringLiteral("filtertothesefields"));
  const qor::ir::FrameInfoModel* info = document->frameInfo();
  const qor::ir::FrameInfoModelFilter* filter = document->frameInfoFilter();
  if (info && filter) {
    // Walks the rows rather than the filter, so a name the filter holds but no row carries is not
    // written. With rows A, B, C and a filter of C, A, X the fields come out as A, C.
    for (int row = 0; row < info->rowCount(); ++row) {
      const QString name = info->nameAt(row);
      if (filter->isInFilter(name))
        writer.writeTextElement(QStringLiteral("field"), name);
    }
  }
  writer.writeEndElement();
}

// Each tracked document gets its own "document" element, even one that is not a file. Such a
// document has no source type or identity, but its chosen fields are still written when withFields
// is set.
void WriteTracked(QXmlStreamWriter& writer, DocumentTrackerModuleModel& module, bool withFields, const QDir& folder)
{
  writer.writeStartElement(QStringLiteral("data"));
  for (DocumentModel* document : module.documents()) {
    writer.writeStartElement(QStringLiteral("document"));
    WriteFileReference(writer, document, folder);
    if (withFields)
      WriteChosenFields(writer, document);
    writer.writeEndElement();
  }
  writer.writeEndElement();
  writer.writeStartElement(QStringLiteral("config"));
  WriteTextSize(writer, module);
  writer.writeEndElement();
}

// The camera identity as it is, and an empty "document" while the module
// has one.
void WriteCameraData(QXmlStreamWriter& writer, const QString& identity, const DocumentModel* document)
{
  writer.writeStartElement(QStringLiteral("data"));
  writer.writeTextElement(QStringLiteral("cameraidentitytoreunite"), identity);
  // The pointer is only tested for null; nothing is read from the document.
  if (document)
    writer.writeEmptyElement(QStringLiteral("document"));
  writer.writeEndElement();
}

// Opens a "config" of its own, so call it after "data" is closed.
void WriteStream(QXmlStreamWriter& writer, int stream)
{
  writer.writeStartElement(QStringLiteral("config"));
  writer.writeTextElement(QStringLiteral("stream"), QString::number(stream));
  writer.writeEndElement();
}

void WriteMonitor(QXmlStreamWriter& writer, MonitorModuleModel& monitor, const QDir& folder)
{
  writer.writeStartElement(QStringLiteral("data"));
  // Without a document "data" stays empty, and the stream is still written below.
  if (DocumentModel* document = monitor.documentModel()) {
    writer.writeStartElement(QStringLiteral("document"));
    if (document->isLive()) {
      writer.writeTextElement(QStringLiteral("sourcetype"), QStringLiteral("livecamera"));
      // A live camera's identity is no file path, so it skips the folder-relative rule that
      // WriteFileReference applies.
      writer.writeTextElement(QStringLiteral("identity"), documentFileIdentity(document));
    } else {
      WriteFileReference(writer, document, folder);
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
  WriteStream(writer, monitor.stream());
}

// Gives the module as T only when both its kind and its actual type match, otherwise null. The
// kind test comes first, so a class that would pass the cast under another kind is not taken. A
// null module gives null too.
template <class T>
T* As(Module* module, ModuleKind::ModuleKindEnum kind)
{
  return module && module->kind() == kind ? qobject_cast<T*>(module) : nullptr;
}

} // namespace

// A null module, or one whose kind and type disagree, fails every As test and ends in the false
// branch with the writer untouched.
bool WriteKindDetails(QXmlStreamWriter& writer, Module* module, const QDir& folder)
{
  if (auto* metadata = As<MetadataModuleModel>(module, ModuleKind::METADATA)) {
    WriteTracked(writer, *metadata, true, folder);
  } else if (auto* source = As<SourceInfoModuleModel>(module, ModuleKind::SOURCE_INFO)) {
    WriteTracked(writer, *source, false, folder);
  } else if (auto* record = As<RecordInfoModuleModel>(module, ModuleKind::RECORD_INFO)) {
    WriteCameraData(writer, record->cameraIdentityToReunite(), record->documentModel());
  } else if (auto* functions = As<MeasurementFunctionsModuleModel>(module, ModuleKind::MEASUREMENT_FUNCTIONS)) {
    // This kind has settings only, so there is no "data" element.
    writer.writeStartElement(QStringLiteral("config"));
    writer.writeTextElement(QStringLiteral("basenamecolumnwidth"), QString::number(functions->baseNameColumnWidth()));
    WriteTextSize(writer, *functions);
    writer.writeEndElement();
  } else if (auto* controller = As<CameraControllerModuleModel>(module, ModuleKind::CAMERA_CONTROLLER)) {
    // Two sibling elements: "data" with the camera identity, then "config" with the stream.
    WriteCameraData(writer, controller->cameraIdentityToReunite(), controller->documentModel());
    WriteStream(writer, controller->stream());
  } else if (auto* monitor = As<MonitorModuleModel>(module, ModuleKind::MONITOR)) {
    WriteMonitor(writer, *monitor, folder);
  } else {
    return false;
  }
  return true;
}

} // namespace WorkspaceSourceDetails
