/*
 * Reads module and function elements into flat record lists and converts stored paths between
 * relative and absolute form. ReadModuleElement gathers a module's name and kind, then hands the
 * stream to the reader for that kind when it meets "kinddetails". The readers share one
 * QXmlStreamReader and step through it with NextChild, so what one consumes the next no longer
 * sees. A module's record is added at the end of its details, and only while the total is under
 * kMaxRecords and the stream has no error. Dump turns the finished records into text.
 */
#include "app/workspace/WorkspaceModuleReader.h"

#include "qorui/paths/LocalPath.h"

#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

// The total over the module lists, without the functions, which have a limit of their own. The
// readers compare it with kMaxRecords before adding, so the limit holds for the modules of all
// windows together and not for each kind.
int WorkspaceRecords::moduleCount() const
{
  return static_cast<int>(fileImageryViews.size() + cameraImageryViews.size()) + analysisModuleCount();
}

// Covers the module lists other than the two imagery ones. A list added to the records has to be
// added here too, or its modules would not count towards kMaxRecords.
int WorkspaceRecords::analysisModuleCount() const
{
  return static_cast<int>(temporalPlots.size() + lineProfiles.size() + statistics.size() + metadata.size() +
                          sourceInfos.size() + recordInfos.size() + measurementFunctions.size() + monitors.size() +
                          cameraControllers.size() + histograms.size());
}

namespace WorkspaceModuleReader {

namespace {

// The module kind codes of the file.
enum EKind
{
  // These numbers are compared with the text of the "kind" element, so changing one changes how
  // existing workspaces are read. The enum also drives the element tests in ReadModuleDetails.
  kImageryView = 1,
  kMetadata = 2,
  kStats = 3,
  kTemporalPlot = 4,
  kLineProfile = 5,
  kSourceInfo = 6,
  kRecordInfo = 7,
  kMeasurementFunctions = 8,
  kCameraController = 9,
  kMonitor = 10,
  kHistogram = 11,
};

// The next start element below the element named `end`; false once the
// reader stands on that element's end, or at the end of the input.
bool NextChild(QXmlStreamReader& reader, QStringView end)
{
  // Goes by names, not by depth. An unknown element is not skipped but entered: when the caller
  // ignores it, its children come back from the next calls as if they stood one level higher. The
  // end tags of other elements are passed over.
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement())
      return true;
    if (reader.isEndElement() && reader.name() == end)
      return false;
  }
  // Broken input also ends here, because atEnd turns true on an error. A caller can't tell that
  // from a proper end by the result, which is why the record readers test hasError before they
  // append.
  return false;
}

QString Text(QXmlStreamReader& reader)
{
  // Child elements are skipped with their text instead of raising an error, so "a", a child and
  // "c" read as "ac". The reader is left on the element's end tag, from where NextChild goes on to
  // the next sibling.
  return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

int Int(QXmlStreamReader& reader)
{
  // Text that is no int gives 0, the same as a written 0.
  return Text(reader).toInt();
}

unsigned int UInt(QXmlStreamReader& reader)
{
  // A negative number is no unsigned one and gives 0. So "-1" is false for NonZeroUInt but true
  // for NonZeroInt.
  return Text(reader).toUInt();
}

double Double(QXmlStreamReader& reader)
{
  const double value = Text(reader).toDouble();
  // "inf" and "nan" convert without failing, so they are turned into 0 here.
  return std::isfinite(value) ? value : 0.0;
}

bool NonZeroInt(QXmlStreamReader& reader)
{
  return Int(reader) != 0;
}

bool NonZeroUInt(QXmlStreamReader& reader)
{
  return UInt(reader) != 0;
}

bool ExactlyOne(QXmlStreamReader& reader)
{
  // Stricter than NonZeroInt: "2" is false here and true there. Swapping the two changes how such
  // a value reads.
  return Int(reader) == 1;
}

// "file" and "livecamera" only, exactly; any other text keeps the value.
void SourceType(QXmlStreamReader& reader, int& type)
{
  const QString text = Text(reader);
  if (text == QLatin1String("file"))
    type = kWorkspaceSourceFile;
  else if (text == QLatin1String("livecamera"))
    type = kWorkspaceSourceLiveCamera;
}

template <typename T>
void AppendBounded(QList<T>& list, const T& entry)
{
  // The limit is for one list. An entry beyond it is dropped, but its element has been consumed by
  // then, so the reader still stands in the right place for the next one.
  if (list.size() < kMaxEntries)
    list.append(entry);
}

void ReadSpatialCal(QXmlStreamReader& reader, WorkspaceSpatialCalEntry& cal)
{
  // Sets only what the element names; the rest keeps the values the caller passed in. An element
  // that comes twice counts with its last value.
  while (NextChild(reader, u"spatialcal")) {
    const QStringView name = reader.name();
    if (name == u"method")
      cal.method = Int(reader);
    else if (name == u"horizontalfovunit")
      cal.horizontalFovUnit = Int(reader);
    else if (name == u"fpawidthinpixels")
      cal.fpaWidthInPixels = Int(reader);
    else if (name == u"horizontalfov")
      cal.horizontalFov = Double(reader);
    else if (name == u"pixelpitchinmicrons")
      cal.pixelPitchInMicrons = Double(reader);
    else if (name == u"focallengthinmillimeters")
      cal.focalLengthInMillimeters = Double(reader);
    else if (name == u"manualfovunit")
      cal.manualFovUnit = Int(reader);
    else if (name == u"manualihfov")
      cal.manualIhfov = Double(reader);
    else if (name == u"manualivfov")
      cal.manualIvfov = Double(reader);
    else if (name == u"roidistanceunit")
      cal.roiDistanceUnit = Int(reader);
    else if (name == u"roilengthunit")
      cal.roiLengthUnit = Int(reader);
    else if (name == u"lineroiname")
      cal.lineRoiName = Text(reader);
    else if (name == u"measuredroidistance")
      cal.measuredRoiDistance = Double(reader);
    else if (name == u"measuredroilinelength")
      cal.measuredRoiLineLength = Double(reader);
  }
}

// A record of one module, placed where the module stands in the file.
template <typename T>
T Started(const SPosition& position, const QString& name, const QString& defaultName)
{
  // Works for record types that share these member names. The name and default name are copied in
  // now, so they must have been read before the details begin.
  T record;
  record.windowIndex = position.windowIndex;
  record.tabIndex = position.tabIndex;
  record.frameIndex = position.frameIndex;
  record.moduleIndex = position.moduleIndex;
  record.name = name;
  record.defaultName = defaultName;
  return record;
}

// Reads a view whose source, file or camera, becomes known only on the way. It therefore fills a
// file record and a camera record side by side and keeps one at the end: the later of "fileurl"
// and "camerainfo" decides, and with neither it is a camera view.
void ReadImageryView(QXmlStreamReader& reader, const SPosition& position, const QDir& folder, const QString& name,
                     const QString& defaultName, WorkspaceRecords& records)
{
  WorkspaceFileImageryViewEntry file;
  WorkspaceCameraImageryViewEntry camera;
  WorkspaceSpatialCalEntry cal;
  bool hasCal = false;
  bool fromFile = false;
  // A flag that "viewconfig" doesn't name, or a view without that element, counts as visible.
  bool flags[4] = {true, true, true, true};
  while (NextChild(reader, u"kinddetails")) {
    const QStringView element = reader.name();
    if (element == u"fileurl") {
      fromFile = true;
      // The file record starts over here, so the visible URL, slider unit and precision count only
      // when they follow "fileurl". The calibration and the flags are kept outside the record and
      // survive this.
      file = Started<WorkspaceFileImageryViewEntry>(position, name, defaultName);
      file.fileUrl = ResolveWorkspaceRelativePaths(folder, Text(reader));
      file.identity = file.fileUrl;
    } else if (element == u"visibleFileurl") {
      const QString text = Text(reader);
      // An empty visible URL leaves the identity as the file URL alone. Otherwise the two are
      // joined with a bar, a form that EachPart can take apart again.
      if (!text.isEmpty()) {
        file.visibleFileUrl = ResolveWorkspaceRelativePaths(folder, text);
        file.identity = file.fileUrl + QLatin1Char('|') + file.visibleFileUrl;
      }
    } else if (element == u"camerainfo") {
      fromFile = false;
      // Called only to move the reader on; the returned XML is dropped. Without it the camera's
      // inner elements would come up in this loop and could be taken for the view's own.
      ReadSubtreeAsXml(reader, QStringLiteral("store"));
    } else if (element == u"visiblecamerainfo") {
      ReadSubtreeAsXml(reader, QStringLiteral("store"));
    } else if (element == u"viewconfig") {
      while (NextChild(reader, u"viewconfig")) {
        const QStringView flag = reader.name();
        if (flag == u"minimapVisible")
          flags[0] = NonZeroUInt(reader);
        else if (flag == u"sidebarHistogramVisible")
          flags[1] = NonZeroUInt(reader);
        else if (flag == u"levelAndSpanHistogramVisible")
          flags[2] = NonZeroUInt(reader);
        else if (flag == u"levelAndSpanColorBarVisible")
          flags[3] = NonZeroUInt(reader);
      }
    } else if (element == u"spatialcal") {
      // Starts from defaults, so that a second calibration doesn't mix with values of the first.
      cal = WorkspaceSpatialCalEntry();
      ReadSpatialCal(reader, cal);
      hasCal = true;
    } else if (element == u"videodestinationindex") {
      // The elements from here on write to the record they belong to without asking which one will
      // be kept; the values for the other go away with it.
      camera.videoDestinationIndex = UInt(reader);
    } else if (element == u"snapshotdestinationindex") {
      camera.snapshotDestinationIndex = UInt(reader);
    } else if (element == u"sliderdisplayunit") {
      file.sliderDisplayUnit = UInt(reader);
    } else if (element == u"fractionalsecondsprecision") {
      file.fractionalSecondsPrecision = UInt(reader);
    }
  }
  // Runs after the walk, so the calibration and the flags apply wherever they stood in the
  // details. It is generic because the two record types only share the member names.
  auto finish = [&](auto& record) {
    record.hasSpatialCal = hasCal;
    if (hasCal)
      record.spatialCal = cal;
    record.minimapVisible = flags[0];
    record.sidebarHistogramVisible = flags[1];
    record.levelAndSpanHistogramVisible = flags[2];
    record.levelAndSpanColorBarVisible = flags[3];
  };
  // A module cut short by broken input is not taken.
  if (records.moduleCount() >= kMaxRecords || reader.hasError())
    return;
  // The camera record was never given a position or a name, unlike the file record, which got both
  // from Started.
  if (fromFile) {
    finish(file);
    records.fileImageryViews.append(file);
  } else {
    finish(camera);
    records.cameraImageryViews.append(camera);
  }
}

void ReadTemporalRoi(QXmlStreamReader& reader, WorkspaceDocumentEntry& document)
{
  // Elements that are missing leave the entry's defaults, and the ROI is added even when it is
  // empty. If the input broke inside it, the whole module is dropped later by ReadModuleDetails.
  WorkspaceTemporalRoiEntry roi;
  while (NextChild(reader, u"roi")) {
    const QStringView name = reader.name();
    if (name == u"index")
      roi.index = Int(reader);
    else if (name == u"statindex")
      roi.statIndex = Int(reader);
    else if (name == u"visible")
      roi.visible = ExactlyOne(reader);
    else if (name == u"axis")
      roi.axis = Int(reader);
  }
  AppendBounded(document.temporalRois, roi);
}

void ReadLineProfileRoi(QXmlStreamReader& reader, WorkspaceDocumentEntry& document)
{
  // Works like ReadTemporalRoi, with the thickness settings in addition; "visible" and "isthick"
  // are true only for 1.
  WorkspaceLineProfileRoiEntry roi;
  while (NextChild(reader, u"roi")) {
    const QStringView name = reader.name();
    if (name == u"index")
      roi.index = Int(reader);
    else if (name == u"visible")
      roi.visible = ExactlyOne(reader);
    else if (name == u"axis")
      roi.axis = Int(reader);
    else if (name == u"isthick")
      roi.isThick = ExactlyOne(reader);
    else if (name == u"thickstat")
      roi.thickStat = Int(reader);
    else if (name == u"thicktype")
      roi.thickType = Int(reader);
  }
  AppendBounded(document.lineProfileRois, roi);
}

// Reads one document of a module. The kind decides what an element means: "roi" is a plain index
// for statistics, but an element with children for temporal plots and line profiles. For other
// kinds it is ignored.
void ReadDocument(QXmlStreamReader& reader, int kind, const QDir& folder, WorkspaceModuleEntry& module)
{
  WorkspaceDocumentEntry document;
  while (NextChild(reader, u"document")) {
    const QStringView name = reader.name();
    if (name == u"sourcetype") {
      SourceType(reader, document.sourceType);
    } else if (name == u"identity") {
      document.identity = Text(reader);
      // Resolved at once, with the source type known so far, so "sourcetype" has to come before
      // "identity" to have a say. A record info keeps its identity as written, whatever the source
      // type.
      if (kind != kRecordInfo && document.sourceType == kWorkspaceSourceFile)
        document.identity = ResolveWorkspaceRelativePaths(folder, document.identity);
    } else if (kind == kStats && name == u"useallrois") {
      document.useAllRois = NonZeroInt(reader);
    } else if (name == u"roi" && kind == kStats) {
      // For statistics the element's own text is the index; the two branches below hand the whole
      // element to a reader of its own.
      AppendBounded(document.roiIndices, Int(reader));
    } else if (name == u"roi" && kind == kTemporalPlot) {
      ReadTemporalRoi(reader, document);
    } else if (name == u"roi" && kind == kLineProfile) {
      ReadLineProfileRoi(reader, document);
    } else if (name == u"field" && kind == kMetadata) {
      AppendBounded(document.fields, Text(reader));
    }
  }
  AppendBounded(module.documents, document);
}

void ReadDelta(QXmlStreamReader& reader, const QDir& folder, WorkspaceModuleEntry& module)
{
  // The two documents have separate source types, and each type has to be read before the identity
  // it governs. One side can thus be a file with a resolved path while the other keeps its
  // identity as it is.
  WorkspaceStatsDeltaEntry delta;
  while (NextChild(reader, u"delta")) {
    const QStringView name = reader.name();
    if (name == u"firstdocsourcetype") {
      SourceType(reader, delta.firstDocSourceType);
    } else if (name == u"seconddocsourcetype") {
      SourceType(reader, delta.secondDocSourceType);
    } else if (name == u"firstdocidentity") {
      delta.firstDocIdentity = Text(reader);
      if (delta.firstDocSourceType == kWorkspaceSourceFile)
        delta.firstDocIdentity = ResolveWorkspaceRelativePaths(folder, delta.firstDocIdentity);
    } else if (name == u"seconddocidentity") {
      delta.secondDocIdentity = Text(reader);
      if (delta.secondDocSourceType == kWorkspaceSourceFile)
        delta.secondDocIdentity = ResolveWorkspaceRelativePaths(folder, delta.secondDocIdentity);
    } else if (name == u"firstroi") {
      delta.firstRoi = Text(reader);
    } else if (name == u"secondroi") {
      delta.secondRoi = Text(reader);
    } else if (name == u"prefixsourcename") {
      delta.prefixSourceName = NonZeroInt(reader);
    }
  }
  AppendBounded(module.deltas, delta);
}

void ReadPlottedFunction(QXmlStreamReader& reader, WorkspaceModuleEntry& module)
{
  // The "name" here is the function's and is consumed in this loop, so it doesn't reach the loop
  // of ReadModuleElement, where it would replace the module's name.
  WorkspacePlottedFunctionEntry function;
  while (NextChild(reader, u"temporalplottedfunction")) {
    const QStringView name = reader.name();
    if (name == u"name")
      function.name = Text(reader);
    else if (name == u"temporalalignment")
      function.temporalAlignment = UInt(reader);
    else if (name == u"axis")
      function.axis = UInt(reader);
    else if (name == u"visible")
      function.visible = ExactlyOne(reader);
  }
  AppendBounded(module.plottedFunctions, function);
}

void ReadRoiWithDoc(QXmlStreamReader& reader, const QDir& folder, WorkspaceModuleEntry& module)
{
  // Unlike in ReadDocument, the identity is stored raw during the loop and resolved after it, so
  // the order of the two elements makes no difference.
  WorkspaceRoiWithDocEntry roi;
  while (NextChild(reader, u"roiWithDoc")) {
    const QStringView name = reader.name();
    if (name == u"identity")
      roi.identity = Text(reader);
    else if (name == u"sourcetype")
      SourceType(reader, roi.sourceType);
    else if (name == u"index")
      roi.index = UInt(reader);
    else if (name == u"axis")
      roi.axis = UInt(reader);
  }
  // Its identity comes before its source type: resolved once whole.
  if (roi.sourceType == kWorkspaceSourceFile)
    roi.identity = ResolveWorkspaceRelativePaths(folder, roi.identity);
  AppendBounded(module.roisWithDoc, roi);
}

bool HasDocuments(int kind)
{
  // Histograms are left out because they name their sources through "roiWithDoc" elements instead.
  return kind == kMetadata || kind == kStats || kind == kTemporalPlot || kind == kLineProfile ||
         kind == kSourceInfo || kind == kRecordInfo;
}

bool HasTextSize(int kind)
{
  // Measurement functions have a text size as well, but read it in their own method.
  return kind == kMetadata || kind == kStats || kind == kSourceInfo;
}

// Gives the list a kind's record goes into; the pointer refers to a member of records. Imagery
// views, measurement functions, camera controllers and monitors have record types of their own and
// give null. A kind sent to ReadModuleDetails needs a case here, or it is read and then dropped.
QList<WorkspaceModuleEntry>* ModuleList(int kind, WorkspaceRecords& records)
{
  switch (kind) {
  case kMetadata:
    return &records.metadata;
  case kStats:
    return &records.statistics;
  case kTemporalPlot:
    return &records.temporalPlots;
  case kLineProfile:
    return &records.lineProfiles;
  case kSourceInfo:
    return &records.sourceInfos;
  case kRecordInfo:
    return &records.recordInfos;
  case kHistogram:
    return &records.histograms;
  default:
    return nullptr;
  }
}

void ReadModuleDetails(QXmlStreamReader& reader, int kind, const SPosition& position, const QDir& folder,
                       const QString& name, const QString& defaultName, WorkspaceRecords& records)
{
  // One entry type serves seven kinds. Each element is tested together with the kind, so one that
  // belongs to another kind changes nothing, and the fields of other kinds keep their defaults.
  auto module = Started<WorkspaceModuleEntry>(position, name, defaultName);
  while (NextChild(reader, u"kinddetails")) {
    const QStringView element = reader.name();
    if (element == u"document" && HasDocuments(kind))
      ReadDocument(reader, kind, folder, module);
    else if (element == u"delta" && kind == kStats)
      ReadDelta(reader, folder, module);
    else if (element == u"temporalplottedfunction" && kind == kTemporalPlot)
      ReadPlottedFunction(reader, module);
    else if (element == u"roiWithDoc" && kind == kHistogram)
      ReadRoiWithDoc(reader, folder, module);
    else if (element == u"cameraidentitytoreunite" && kind == kRecordInfo)
      module.cameraIdentityToReunite = Text(reader);
    else if (element == u"namecolumnwidth" && kind == kStats)
      module.nameColumnWidth = Int(reader);
    else if (element == u"column" && kind == kStats)
      AppendBounded(module.shownColumns, Text(reader));
    else if (element == u"lengthunitindex" && kind == kLineProfile)
      module.lengthUnitIndex = Int(reader);
    else if (element == u"autoscale" && kind == kLineProfile)
      module.autoScale = ExactlyOne(reader);
    else if (element == u"axisunitindex" && kind == kTemporalPlot)
      module.axisUnitIndex = Int(reader);
    else if (element == u"follow" && kind == kTemporalPlot)
      module.follow = ExactlyOne(reader);
    else if (element == u"xviewmin" && kind == kTemporalPlot)
      module.xViewMin = Double(reader);
    else if (element == u"xviewmax" && kind == kTemporalPlot)
      module.xViewMax = Double(reader);
    else if (element == u"numclasses" && kind == kHistogram)
      module.numClasses = UInt(reader);
    else if (element == u"textsize" && HasTextSize(kind))
      module.textSize = UInt(reader);
  }
  QList<WorkspaceModuleEntry>* list = ModuleList(kind, records);
  // The test comes after the whole element was consumed, so a module over the limit is left out
  // while the reader still stands on the end of its details.
  if (list && records.moduleCount() < kMaxRecords && !reader.hasError())
    list->append(module);
}

void ReadMeasurementFunctionsDetails(QXmlStreamReader& reader, const SPosition& position, const QString& name,
                                     const QString& defaultName, WorkspaceRecords& records)
{
  // This kind has its own record type, so the record goes straight into its list without
  // ModuleList, under the same two conditions as the others.
  auto module = Started<WorkspaceMeasurementFunctionsEntry>(position, name, defaultName);
  while (NextChild(reader, u"kinddetails")) {
    if (reader.name() == u"basenamecolumnwidth")
      module.baseNameColumnWidth = Int(reader);
    else if (reader.name() == u"textsize")
      module.textSize = UInt(reader);
  }
  if (records.moduleCount() < kMaxRecords && !reader.hasError())
    records.measurementFunctions.append(module);
}

void ReadCameraControllerDetails(QXmlStreamReader& reader, const SPosition& position, const QString& name,
                                 const QString& defaultName, WorkspaceRecords& records)
{
  // The identity is stored as written and not resolved as a path, since it names a camera and not
  // a file.
  auto module = Started<WorkspaceCameraControllerEntry>(position, name, defaultName);
  while (NextChild(reader, u"kinddetails")) {
    if (reader.name() == u"cameraidentitytoreunite")
      module.cameraIdentityToReunite = Text(reader);
    else if (reader.name() == u"stream")
      module.stream = Int(reader);
  }
  if (records.moduleCount() < kMaxRecords && !reader.hasError())
    records.cameraControllers.append(module);
}

void ReadMonitorDetails(QXmlStreamReader& reader, const SPosition& position, const QDir& folder,
                        const QString& name, const QString& defaultName, WorkspaceRecords& records)
{
  auto module = Started<WorkspaceMonitorEntry>(position, name, defaultName);
  while (NextChild(reader, u"kinddetails")) {
    const QStringView element = reader.name();
    if (element == u"sourcetype") {
      SourceType(reader, module.sourceType);
    } else if (element == u"identity") {
      module.identity = Text(reader);
      // As in ReadDocument, the source type has to come first. For a live camera the identity
      // stays as it is.
      if (module.sourceType == kWorkspaceSourceFile)
        module.identity = ResolveWorkspaceRelativePaths(folder, module.identity);
    } else if (element == u"stream") {
      module.stream = Int(reader);
    }
  }
  if (records.moduleCount() < kMaxRecords && !reader.hasError())
    records.monitors.append(module);
}

// One part of the path rule on each side.
QString LocalForm(const QString& part, bool* otherScheme)
{
  // Sorts one part into three cases: a file URL becomes a local path; a URL with another scheme is
  // returned as it is with otherScheme set; everything else counts as a path. "C:/data/a" parses
  // as a URL with the scheme "c", but one letter is too short for the second case, so it ends up
  // as a path.
  const QUrl url(part);
  *otherScheme = false;
  if (url.isLocalFile())
    return qor::ui::LocalFileOfUrl(url);
  // A scheme of one letter is a drive, not a URL.
  if (url.isValid() && url.scheme().size() > 1 && part.contains(QLatin1Char(':'))) {
    *otherScheme = true;
    return part;
  }
  return part;
}

template <typename Each>
QString EachPart(const QString& text, Each each)
{
  // An identity can hold two paths joined by a bar, and each is converted on its own.
  if (!text.contains(QLatin1Char('|')))
    return each(text);
  // Empty parts are kept, so "a|" stays two parts and each path keeps its place when they are
  // joined again.
  QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
  for (QString& part : parts)
    part = each(part);
  return parts.join(QLatin1Char('|'));
}

} // namespace

QString ResolveWorkspaceRelativePaths(const QDir& folder, const QString& stored)
{
  // With the folder /data/work, "../rec/a" becomes the file URL of /data/rec/a. Steps upwards are
  // followed here, although MakeWorkspaceRelativePaths doesn't write them.
  return EachPart(stored, [&folder](const QString& part) {
    bool otherScheme = false;
    const QString local = LocalForm(part, &otherScheme);
    // Returns the part itself, not its local form, so an absolute path or a URL stays exactly as
    // it was stored. An empty part stays empty instead of turning into the folder.
    if (otherScheme || local.isEmpty() || !QDir::isRelativePath(local))
      return part;
    return QUrl::fromLocalFile(QDir::cleanPath(folder.absoluteFilePath(local))).toString();
  });
}

QString MakeWorkspaceRelativePaths(const QDir& folder, const QString& path)
{
  // The way back: only a path inside the folder becomes relative. With the folder /data/work,
  // /data/work/rec/a becomes "rec/a", while /data/rec/a would need "../rec/a" and is written as an
  // absolute file URL.
  return EachPart(path, [&folder](const QString& part) {
    bool otherScheme = false;
    const QString local = LocalForm(part, &otherScheme);
    if (otherScheme || local.isEmpty() || QDir::isRelativePath(local))
      return part;
    // Cleaned first, so that a ".." in the middle of the path can't make a place outside the
    // folder look like one inside.
    const QString relative = folder.relativeFilePath(QDir::cleanPath(local));
    // The result may still be absolute, for example on another drive. The test for ".." includes
    // the slash, so that a file whose name merely begins with two dots still counts as inside.
    if (QDir::isRelativePath(relative) && relative != QLatin1String("..") &&
        !relative.startsWith(QLatin1String("../")))
      return relative;
    return QUrl::fromLocalFile(QDir::cleanPath(local)).toString();
  });
}

// Reads one module, from its start tag to its end tag. Name, default name and kind are handed over
// when "kinddetails" is met, so they have to stand before it; what comes later doesn't reach the
// record.
void ReadModuleElement(QXmlStreamReader& reader, const SPosition& position, const QDir& folder,
                       WorkspaceRecords& records, QString* selectedName)
{
  QString name;
  QString defaultName;
  // Matches no kind, so details that come before any "kind" element leave no record.
  int kind = -1;
  while (NextChild(reader, u"module")) {
    const QStringView element = reader.name();
    if (element == u"name") {
      name = Text(reader);
      // Lets the caller remember the selected module by name as well as by index. A caller that
      // doesn't need it can pass null.
      if (selectedName && position.moduleIndex == position.selectedModuleIndex)
        *selectedName = name;
    } else if (element == u"defaultName") {
      defaultName = Text(reader);
    } else if (element == u"kind") {
      kind = Int(reader);
    } else if (element == u"analysisOnlyAcceptsDocsAndNoRois" || element == u"roiAnalysisCanBeAdded") {
      // The values aren't used; reading the text only moves the reader past the element.
      Text(reader);
    } else if (element == u"kinddetails") {
      switch (kind) {
      case kImageryView:
        ReadImageryView(reader, position, folder, name, defaultName, records);
        break;
      case kMeasurementFunctions:
        ReadMeasurementFunctionsDetails(reader, position, name, defaultName, records);
        break;
      case kCameraController:
        ReadCameraControllerDetails(reader, position, name, defaultName, records);
        break;
      case kMonitor:
        ReadMonitorDetails(reader, position, folder, name, defaultName, records);
        break;
      case kMetadata:
      case kStats:
      case kTemporalPlot:
      case kLineProfile:
      case kSourceInfo:
      case kRecordInfo:
      case kHistogram:
        ReadModuleDetails(reader, kind, position, folder, name, defaultName, records);
        break;
      default:
        // No record: its elements are walked as further children.
        break;
      }
    }
  }
}

void ReadFunctionsElement(QXmlStreamReader& reader, WorkspaceRecords& records)
{
  // A second "functions" element replaces the functions of the first instead of adding to them.
  records.functions.clear();
  while (NextChild(reader, u"functions")) {
    if (reader.name() != u"function")
      continue;
    WorkspaceFunctionEntry function;
    // The inner loop ends on the function's own end tag, so the outer one goes on with the next
    // function.
    while (NextChild(reader, u"function")) {
      const QStringView name = reader.name();
      if (name == u"name")
        function.name = Text(reader);
      else if (name == u"color")
        function.color = Text(reader);
      else if (name == u"expression")
        function.expression = Text(reader);
      else if (name == u"unitoverridden")
        function.unitOverridden = NonZeroUInt(reader);
      else if (name == u"overridewiththisunit")
        function.overrideWithThisUnit = UInt(reader);
    }
    // Past the limit the loop still runs to the end of the element, because the caller expects the
    // reader to stand there. A function cut short by an error is not taken.
    if (records.functions.size() < kMaxFunctions && !reader.hasError())
      records.functions.append(function);
  }
}

// Copies what lies below the current element as XML text, up to and including the end of the first
// element named stopName, or up to the current element's own end. When it stops at stopName, the
// reader is still inside the outer element and the caller walks the rest.
QString ReadSubtreeAsXml(QXmlStreamReader& reader, const QString& stopName)
{
  QString text;
  QXmlStreamWriter writer(&text);
  writer.setAutoFormatting(false);
  // Text is copied only from the start of stopName on, so the indentation and text before it are
  // left out while the elements themselves are written.
  bool copyText = false;
  // The element the reader stood on ends the copy too: nothing after its
  // own end is taken.
  int depth = 1;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      ++depth;
      // Writes the name without a namespace prefix.
      writer.writeStartElement(reader.name().toString());
      writer.writeAttributes(reader.attributes());
      if (reader.name() == stopName)
        copyText = true;
    } else if (reader.isEndElement()) {
      // The start tag of the outer element was never written, so the loop leaves before writing an
      // end tag for it. With "store" directly below "camerainfo", depth goes from 1 to 2 at its
      // start and back to 1 at its end, where the name test stops the copy.
      if (--depth == 0)
        break;
      writer.writeEndElement();
      if (reader.name() == stopName)
        break;
    } else if (reader.isCharacters() && copyText) {
      // The reader hands out the text with entities resolved; the writer escapes it again.
      writer.writeCharacters(reader.text().toString());
    }
  }
  return text;
}

// Writes one line for each record, grouped by kind in a fixed order and not in the order of the
// file. Within a kind the order of the list is kept. Without records the result is empty.
QString Dump(const WorkspaceRecords& records)
{
  QStringList lines;
  auto yes = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
  // Window, tab and frame, as in "0/2/1"; the module's index within the frame is not shown.
  auto position = [](const auto& r) { return QStringLiteral("%1/%2/%3").arg(r.windowIndex).arg(r.tabIndex).arg(r.frameIndex); };
  auto cal = [&](bool has, const WorkspaceSpatialCalEntry& c) {
    if (!has)
      return QStringLiteral("nocal");
    return QStringLiteral("cal(%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14)")
        .arg(c.method)
        .arg(c.horizontalFovUnit)
        .arg(c.fpaWidthInPixels)
        .arg(c.horizontalFov)
        .arg(c.pixelPitchInMicrons)
        .arg(c.focalLengthInMillimeters)
        .arg(c.manualFovUnit)
        .arg(c.manualIhfov)
        .arg(c.manualIvfov)
        .arg(c.roiDistanceUnit)
        .arg(c.roiLengthUnit)
        .arg(c.lineRoiName)
        .arg(c.measuredRoiDistance)
        .arg(c.measuredRoiLineLength);
  };
  // Four digits in a fixed order: "1101" means that only the level and span histogram is hidden.
  auto flags = [&](const auto& r) {
    return yes(r.minimapVisible) + yes(r.sidebarHistogramVisible) + yes(r.levelAndSpanHistogramVisible) +
           yes(r.levelAndSpanColorBarVisible);
  };
  for (const auto& r : records.fileImageryViews)
    lines << QStringLiteral("file %1 '%2' '%3' %4 | %5 view%6 slider%7 precision%8 %9")
                 .arg(position(r), r.name, r.defaultName, r.fileUrl, r.identity, flags(r))
                 .arg(r.sliderDisplayUnit)
                 .arg(r.fractionalSecondsPrecision)
                 .arg(cal(r.hasSpatialCal, r.spatialCal));
  // No position or name here, since ReadImageryView doesn't set them for camera views.
  for (const auto& r : records.cameraImageryViews)
    lines << QStringLiteral("camera view%1 video%2 snapshot%3 %4")
                 .arg(flags(r))
                 .arg(r.videoDestinationIndex)
                 .arg(r.snapshotDestinationIndex)
                 .arg(cal(r.hasSpatialCal, r.spatialCal));
  // Joins everything a module refers to into one text: documents first, then deltas, plotted
  // functions and ROIs with their documents. Lists that the kind doesn't use are empty and add
  // nothing.
  auto documents = [&](const WorkspaceModuleEntry& m) {
    QStringList out;
    for (const WorkspaceDocumentEntry& d : m.documents) {
      // The three ROI forms share one list and are told apart by their prefix. "t2/1/0/1" is a
      // temporal ROI with index 2, axis 1 and statistic index 0 that is visible; a bare number is
      // a statistics index.
      QStringList rois;
      for (int index : d.roiIndices)
        rois << QString::number(index);
      for (const auto& t : d.temporalRois)
        rois << QStringLiteral("t%1/%2/%3/%4").arg(t.index).arg(t.axis).arg(t.statIndex).arg(yes(t.visible));
      for (const auto& l : d.lineProfileRois)
        rois << QStringLiteral("l%1/%2/%3/%4/%5/%6")
                    .arg(l.index)
                    .arg(l.axis)
                    .arg(yes(l.isThick))
                    .arg(l.thickType)
                    .arg(l.thickStat)
                    .arg(yes(l.visible));
      out << QStringLiteral("doc(%1 %2 all%3 [%4] fields[%5])")
                 .arg(d.sourceType)
                 .arg(d.identity, yes(d.useAllRois), rois.join(QLatin1Char(',')), d.fields.join(QLatin1Char(',')));
    }
    for (const WorkspaceStatsDeltaEntry& d : m.deltas)
      out << QStringLiteral("delta(%1 %2 %3 %4 %5 %6 %7)")
                 .arg(d.firstDocSourceType)
                 .arg(d.firstDocIdentity, d.firstRoi)
                 .arg(d.secondDocSourceType)
                 .arg(d.secondDocIdentity, d.secondRoi, yes(d.prefixSourceName));
    for (const WorkspacePlottedFunctionEntry& f : m.plottedFunctions)
      out << QStringLiteral("func(%1 %2 %3 %4)").arg(f.name).arg(f.temporalAlignment).arg(f.axis).arg(yes(f.visible));
    for (const WorkspaceRoiWithDocEntry& r : m.roisWithDoc)
      out << QStringLiteral("roiwithdoc(%1 %2 %3 %4)").arg(r.sourceType).arg(r.identity).arg(r.index).arg(r.axis);
    return out.join(QLatin1Char(' '));
  };
  // The kinds that share WorkspaceModuleEntry also share one line format, so fields foreign to a
  // kind appear with their defaults. A list has to stand in this table to be written.
  const std::pair<const char*, const QList<WorkspaceModuleEntry>*> kinds[] = {
      {"temporal", &records.temporalPlots}, {"lineprofile", &records.lineProfiles}, {"stats", &records.statistics},
      {"metadata", &records.metadata},      {"sourceinfo", &records.sourceInfos},   {"recordinfo", &records.recordInfos},
      {"histogram", &records.histograms}};
  for (const auto& [label, list] : kinds)
    for (const WorkspaceModuleEntry& m : *list)
      lines << QStringLiteral("%1 %2 '%3' '%4' %5 camera'%6' width%7 columns[%8] length%9 auto%10 axis%11 follow%12 "
                              "x%13..%14 classes%15 text%16")
                   .arg(QLatin1String(label), position(m), m.name, m.defaultName, documents(m),
                        m.cameraIdentityToReunite)
                   .arg(m.nameColumnWidth)
                   .arg(m.shownColumns.join(QLatin1Char(',')))
                   .arg(m.lengthUnitIndex)
                   .arg(yes(m.autoScale))
                   .arg(m.axisUnitIndex)
                   .arg(yes(m.follow))
                   .arg(m.xViewMin)
                   .arg(m.xViewMax)
                   .arg(m.numClasses)
                   .arg(m.textSize);
  // The remaining kinds have record types of their own and so get a format each.
  for (const auto& m : records.measurementFunctions)
    lines << QStringLiteral("measfuncs %1 '%2' '%3' base%4 text%5")
                 .arg(position(m), m.name, m.defaultName)
                 .arg(m.baseNameColumnWidth)
                 .arg(m.textSize);
  for (const auto& m : records.monitors)
    lines << QStringLiteral("monitor %1 '%2' '%3' %4 %5 stream%6")
                 .arg(position(m), m.name, m.defaultName)
                 .arg(m.sourceType)
                 .arg(m.identity)
                 .arg(m.stream);
  for (const auto& m : records.cameraControllers)
    lines << QStringLiteral("controller %1 '%2' '%3' '%4' stream%5")
                 .arg(position(m), m.name, m.defaultName, m.cameraIdentityToReunite)
                 .arg(m.stream);
  // Functions belong to no window, so their lines carry no position.
  for (const auto& f : records.functions)
    lines << QStringLiteral("function '%1' %2 '%3' %4 %5")
                 .arg(f.name, f.color, f.expression, yes(f.unitOverridden))
                 .arg(f.overrideWithThisUnit);
  return lines.join(QLatin1Char('\n'));
}

} // namespace WorkspaceModuleReader
