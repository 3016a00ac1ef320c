// Drives the POD reader over hostile files. The input is a file of a file
// system in memory and is opened from there (a header is not required, so
// header-less tables are read too). Every cell read must be a bounded text
// without quote or line end; then a few edits are made, the table is saved
// beside the input and re-opened by the save, and every parameter text and
// cell must read back as it was before.

#include "core/markup/PODFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using qor::fuzz::Check;

namespace {

std::string Text(const char* text)
{
  Check(text != nullptr);
  const std::string copy = text;
  Check(copy.size() <= 255);
  Check(copy.find_first_of("\"\r\n") == std::string::npos);
  return copy;
}

struct SSnapshot
{
  std::vector<std::string> params; // four texts per parameter
  std::vector<std::vector<std::string>> cells;
};

SSnapshot Take(qor::CPODFile& pod, const std::vector<uint32_t>& columns, uint32_t rows)
{
  SSnapshot shot;
  for (uint32_t p : columns) {
    const char* texts[4] = {};
    Check(pod.GetParamInfo(p, &texts[0], &texts[1], &texts[2], &texts[3]));
    for (const char* text : texts)
      shot.params.push_back(Text(text));
  }
  for (uint32_t r = 0; r < rows; ++r) {
    std::vector<std::string> row;
    for (uint32_t p : columns)
      row.push_back(Text(pod.GetCellText(p, r)));
    shot.cells.push_back(std::move(row));
  }
  return shot;
}

std::vector<uint32_t> PresentColumns(qor::CPODFile& pod, uint32_t entries)
{
  std::vector<uint32_t> columns;
  for (uint32_t p = 0; p < entries; ++p) {
    if (pod.GetParamInfo(p, nullptr, nullptr, nullptr, nullptr))
      columns.push_back(p);
  }
  return columns;
}

// Whether the saved header gives the attribute (0 name, 1 classification,
// 2 units, 3 type) a description line: its size key holds a non-zero number.
bool HasDescriptionLine(qor::CPODFile& pod, int attribute)
{
  const char* const keys[4] = {"PNSize", "PCSize", "PUSize", "PTSize"};
  const std::optional<std::string> value = pod.GetHeader()->FindValue(keys[attribute]);
  if (!value)
    return false;
  size_t i = value->find_first_not_of(" \t\n\v\f\r");
  if (i == std::string::npos)
    return false;
  if ((*value)[i] == '+')
    ++i;
  uint32_t number = 0;
  const char* begin = value->data() + i;
  const auto [end, error] = std::from_chars(begin, value->data() + value->size(), number);
  Check(error == std::errc() && end != begin); // the save and the re-open read it
  return number != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::wstring input = L"/p/input.pod";
  const std::wstring output = L"/p/output.pod";
  qor::fuzz::CMemoryFileSystem files;
  files.SetFile(input, data, size);
  auto* fileSystem = &files;

  qor::CPODFile pod;
  if (pod.Open(fileSystem, input, false)) {
    Check(pod.IsOpen() && !pod.IsModified());
    const uint32_t params = pod.GetNumParams();
    const uint32_t count = pod.GetNumDataPoints();
    // Bounded work per input: about 2,000 cells (a table of more costs more
    // runs than it reaches code: every cell goes through the same reads).
    const uint32_t rows = std::min<uint32_t>(count, 2000 / std::max<uint32_t>(params, 1));
    std::vector<uint32_t> columns = PresentColumns(pod, params);
    Check(columns.size() == params);
    Check(pod.GetCellText(params, 0) == nullptr);
    Check(pod.GetCellText(0, count) == nullptr);
    SSnapshot before = Take(pod, columns, rows);

    // A few edits, then save and compare with what the re-opened table holds.
    uint32_t entries = params;
    if (params != 0 && rows != 0) {
      Check(pod.SetCellText(0, 0, "edited value"));
      before.cells[0][0] = "edited value";
    }
    if (pod.AddParam("Fuzz", "Unclassified", "None", "") >= 0) {
      ++entries;
      columns.push_back(entries - 1);
      for (const char* text : {"Fuzz", "Unclassified", "None", ""})
        before.params.push_back(text);
      for (auto& row : before.cells)
        row.push_back("");
      if (rows != 0) {
        Check(pod.SetCellText(entries - 1, rows - 1, "1 2"));
        before.cells[rows - 1].back() = "1 2";
      }
    }
    if (params > 1) {
      pod.RemoveParam(1);
      columns.erase(columns.begin() + 1);
      before.params.erase(before.params.begin() + 4, before.params.begin() + 8);
      for (auto& row : before.cells)
        row.erase(row.begin() + 1);
    }
    const uint32_t total = pod.GetNumDataPoints();
    if (rows > 1) {
      pod.RemoveDataPoint(0);
      before.cells.erase(before.cells.begin());
    }
    Check(!pod.HasFailed());

    // A save writes every cell: only tables of bounded size are saved.
    const uint64_t cells = uint64_t{pod.GetNumDataPoints()} * std::max<uint32_t>(entries, 1);
    if (cells > 10000) {
      pod.Close();
      return 0;
    }
    if (pod.Save(fileSystem, output, false, (size & 1) != 0)) {
      Check(pod.IsOpen() && !pod.IsModified());
      Check(pod.GetNumParams() == columns.size());
      Check(pod.GetNumDataPoints() == (rows > 1 ? total - 1 : total));
      std::vector<uint32_t> saved;
      for (uint32_t p = 0; p < columns.size(); ++p)
        saved.push_back(p);
      const SSnapshot after = Take(pod, saved, static_cast<uint32_t>(before.cells.size()));
      // An attribute whose description line the header leaves out reads as empty.
      for (int attribute = 0; attribute < 4; ++attribute) {
        if (HasDescriptionLine(pod, attribute))
          continue;
        for (size_t k = attribute; k < before.params.size(); k += 4)
          before.params[k].clear();
      }
      Check(after.params == before.params);
      Check(after.cells == before.cells);
    } else {
      // A refused save keeps the table open on its source.
      Check(pod.IsOpen() && !pod.HasFailed());
      Check(Take(pod, columns, static_cast<uint32_t>(before.cells.size())).cells == before.cells);
    }
    pod.Close();
  }
  return 0;
}
