// The CSV file of a temporal plot module: one line per distinct absolute
// sample time over all curves, merged in time order. The curves of one
// document share a frame column; with several documents (function curves
// count as one more) every group has its own frame column counting from 1,
// and a group without a sample at a line's time leaves its cells empty.
//
// Header names are escaped with a backslash before ":", "\" and "|" and
// the cell is quoted when a name needs it; a name holding a double quote or
// a line break is quoted as well, with its double quotes doubled, so that
// no name can shift the columns.

#include "qorir/plots/TemporalPlotModel.h"

#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plots/PlotCsv.h"
#include "qorir/rois/RoiModel.h"

#include "core/base/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qor::ir {

namespace {

struct SCsvPlot
{
  const TemporalPlotItemModel* item = nullptr;
  uint64_t base = 0;
  // The points the three lists have in common.
  qsizetype count = 0;
  qsizetype cursor = 0;

  bool HasAt(uint64_t t) const { return cursor < count && At(cursor) == t; }
  uint64_t At(qsizetype i) const { return base + item->timeList().at(i); }
};

struct SCsvGroup
{
  // Null for the group of function curves.
  const DocumentModel* document = nullptr;
  std::string name;
  std::vector<SCsvPlot*> plots;
};

std::string EscapeName(const QString& name)
{
  const QByteArray utf8 = name.toUtf8();
  std::string out;
  out.reserve(std::size_t(utf8.size()));
  for (const char c : utf8) {
    if (c == ':' || c == '\\' || c == '|')
      out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

bool NeedsQuotes(const std::string& escaped)
{
  return escaped.find_first_of(":|,") != std::string::npos;
}

// ",cell" quoted when the names asked for it or the cell would break the
// columns otherwise.
void AppendHeaderCell(CCsvWriter& out, const std::string& cell, bool quote)
{
  out.Append(',');
  if (quote || CsvCellNeedsQuotes(cell)) {
    std::string quoted = CsvCell(cell);
    // CsvCell quotes only cells that would break; the names' own rule
    // quotes others too, with the same doubling inside.
    if (quoted.empty() || quoted.front() != '"')
      quoted = '"' + quoted + '"';
    out.Append(quoted);
  } else {
    out.Append(cell);
  }
}

const char* StatText(int stat)
{
  switch (stat) {
  case TemporalPlotItemModel::STAT_MIN:
    return "min";
  case TemporalPlotItemModel::STAT_MAX:
    return "max";
  case TemporalPlotItemModel::STAT_SUM:
    return "sum";
  default:
    return "mean";
  }
}

} // namespace

bool TemporalPlotModel::writeCsv(CCsvWriter& out) const
{
  // The exported curves: not building, with points.
  std::vector<SCsvPlot> plots;
  for (TemporalPlotItemModel* item : plotItems()) {
    if (item->building() || item->frameNumberList().isEmpty())
      continue;
    SCsvPlot plot;
    plot.item = item;
    plot.base = item->baseTime();
    plot.count = std::min({item->valueList().size(), item->timeList().size(), item->frameNumberList().size()});
    plots.push_back(plot);
  }
  std::vector<SCsvGroup> groups;
  for (SCsvPlot& plot : plots) {
    const DocumentModel* doc = plot.item->document();
    auto group = std::find_if(groups.begin(), groups.end(), [doc](const SCsvGroup& g) { return g.document == doc; });
    if (group == groups.end()) {
      SCsvGroup g;
      g.document = doc;
      g.name = EscapeName(doc != nullptr ? doc->name() : QStringLiteral("Function"));
      if (g.name.empty())
        g.name = "Unknown";
      groups.push_back(std::move(g));
      group = groups.end() - 1;
    }
    group->plots.push_back(&plot);
  }
  const bool several = groups.size() > 1;

  bool anyPoint = false;
  uint64_t t = 0;
  uint64_t origin = 0;
  for (const SCsvPlot& plot : plots) {
    origin = plot.item == plots.front().item ? plot.base : std::min(origin, plot.base);
    if (plot.count > 0) {
      t = anyPoint ? std::min(t, plot.At(0)) : plot.At(0);
      anyPoint = true;
    }
  }

  out.Append(several ? "abstime,reltime" : "frame,abstime,reltime");
  for (const SCsvGroup& group : groups) {
    const bool groupQuoted = NeedsQuotes(group.name);
    if (several)
      AppendHeaderCell(out, group.name + ":frame", groupQuoted);
    for (const SCsvPlot* plot : group.plots) {
      const TemporalPlotItemModel* item = plot->item;
      if (item->document() == nullptr) {
        const QString name = item->func() != nullptr ? item->func()->name() : QString();
        const std::string unit = item->func() != nullptr ? item->func()->unitString().toStdString() : std::string();
        AppendHeaderCell(out, fmt::format("{}:{} [{}]", group.name, EscapeName(name), unit), false);
      } else {
        const std::string name = EscapeName(item->roi() != nullptr ? item->roi()->name() : QString());
        const DocumentModel* doc = item->document();
        AppendHeaderCell(out,
                         fmt::format("{}:{} [{}]:{}", group.name, name, CsvUnitText(doc->unit(), doc->tempType()),
                                     StatText(item->stat())),
                         groupQuoted || NeedsQuotes(name));
      }
    }
  }
  out.AppendLineEnd();

  while (anyPoint && out.Ok()) {
    if (!several) {
      for (const SCsvGroup& group : groups) {
        const auto at = std::find_if(group.plots.begin(), group.plots.end(), [t](const SCsvPlot* p) { return p->HasAt(t); });
        if (at != group.plots.end()) {
          out.AppendUnsigned((*at)->item->frameNumberList().at((*at)->cursor));
          out.Append(',');
          break;
        }
      }
    }
    out.Append(CDateTime::FromFileTime(int64_t(t), CDateTime::Unknown).Format("%Y-%m-%D %H:%M:%S.%T%U"));
    out.Append(fmt::format(",{:0.6f}", double(t - origin) / 1.0e7));
    for (const SCsvGroup& group : groups) {
      if (several) {
        out.Append(',');
        const auto at = std::find_if(group.plots.begin(), group.plots.end(), [t](const SCsvPlot* p) { return p->HasAt(t); });
        if (at != group.plots.end())
          out.AppendUnsigned((*at)->item->frameNumberList().at((*at)->cursor) + 1);
      }
      for (SCsvPlot* plot : group.plots) {
        out.Append(',');
        if (plot->HasAt(t)) {
          out.AppendScientific(plot->item->valueList().at(plot->cursor));
          ++plot->cursor;
        }
      }
    }
    out.AppendLineEnd();
    // The next line's time: the earliest point not yet written. Every line
    // moves at least one cursor, so this ends.
    anyPoint = false;
    for (const SCsvPlot& plot : plots) {
      if (plot.cursor < plot.count) {
        t = anyPoint ? std::min(t, plot.At(plot.cursor)) : plot.At(plot.cursor);
        anyPoint = true;
      }
    }
  }
  return out.Flush();
}

bool TemporalPlotModel::save(const QString& fname)
{
  return WriteCsvFile(fname, [this](CCsvWriter& out) { return writeCsv(out); });
}

} // namespace qor::ir
