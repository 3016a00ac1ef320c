// A workspace file's bytes through the record reader: the structure walked
// as the workspace reads it (windows, tabs, frames, modules) with every
// module element and the functions element read into records.
//
// Besides "no crash, no undefined behaviour, no hang", each input checks
//  - the module records and the functions stay within their caps;
//  - every real number of a record is finite;
//  - reading the same bytes again gives the same records (the summary).

#include "FuzzCheck.h"
#include "app/workspace/WorkspaceModuleReader.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cmath>

namespace {

using namespace WorkspaceModuleReader;
using qor::fuzz::Check;

// Walks the file as the workspace does, counting windows, tabs and frames
// for the records' positions.
WorkspaceRecords Parse(const QByteArray& bytes)
{
  WorkspaceRecords records;
  QXmlStreamReader reader(bytes);
  const QDir folder(QStringLiteral("/ws"));
  SPosition position;
  int windows = -1;
  int tabs = -1;
  while (!reader.atEnd()) {
    if (!reader.readNextStartElement())
      continue;
    const QStringView name = reader.name();
    if (name == u"window" || (name == u"tabs" && windows < 0)) {
      position.windowIndex = ++windows;
      tabs = -1;
    } else if (name == u"tab") {
      position.tabIndex = ++tabs;
    } else if (name == u"frame") {
      position.frameIndex = reader.attributes().value(QLatin1String("index")).toInt();
      position.selectedModuleIndex = reader.attributes().value(QLatin1String("selectedmoduleindex")).toInt();
      position.moduleIndex = 0;
    } else if (name == u"module") {
      QString selected;
      ReadModuleElement(reader, position, folder, records, &selected);
      ++position.moduleIndex;
    } else if (name == u"functions") {
      ReadFunctionsElement(reader, records);
    }
  }
  return records;
}

void CheckFinite(const WorkspaceSpatialCalEntry& cal)
{
  for (double value : {cal.horizontalFov, cal.pixelPitchInMicrons, cal.focalLengthInMillimeters, cal.manualIhfov,
                       cal.manualIvfov, cal.measuredRoiDistance, cal.measuredRoiLineLength})
    Check(std::isfinite(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const WorkspaceRecords records = Parse(bytes);
  Check(records.moduleCount() <= kMaxRecords);
  Check(records.functions.size() <= kMaxFunctions);
  for (const auto& view : records.fileImageryViews)
    CheckFinite(view.spatialCal);
  for (const auto& view : records.cameraImageryViews)
    CheckFinite(view.spatialCal);
  for (const auto& plot : records.temporalPlots)
    Check(std::isfinite(plot.xViewMin) && std::isfinite(plot.xViewMax));
  Check(Dump(Parse(bytes)) == Dump(records));
  return 0;
}
