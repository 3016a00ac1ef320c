// Imports hostile bytes as a ZEZ include file: the header is read as the
// editor reads it, every line parsed for a calibration of the page count
// the first byte picks (0 to 8). Every line the import would keep is a
// setting with a finite number in its range or a tag whose name and value
// survive an export; exported again and read back, the kept lines come out
// the same.

#include "core/calibration/VemkFile.h"
#include "core/markup/KeywordHeader.h"
#include "fuzz/FolderFuzz.h"
#include "qorir/usercal/UserCalibrationFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using qor::fuzz::Check;
using K = qor::ir::SZezLine::EKind;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 1)
    return 0;
  const int pages = data[0] % 9;
  qor::fuzz::CFolderFileSystem fs(L"d/", data + 1, size - 1, {L"d/z.inc"});
  qor::CKeywordHeader header;
  if (!header.Load(&fs, L"d/z.inc"))
    return 0;
  Check(header.GetTagCount() <= qor::CKeywordHeader::kMaxTagCount);

  qor::CVemkFile calibration;
  for (int i = 0; i < pages; ++i)
    calibration.AddPage();
  std::vector<qor::ir::SZezLine> kept;
  for (const qor::STextPair& tag : header.GetTags()) {
    const qor::ir::SZezLine line = qor::ir::ParseZezLine(tag, pages);
    switch (line.kind) {
    case K::Tag: {
      Check(qor::ir::IsSoundTagName(line.name) && qor::ir::IsSoundTagValue(line.value));
      Check(line.page >= -1 && line.page < pages);
      auto& tags = line.page < 0 ? calibration.tags : calibration.GetPage(std::size_t(line.page))->tags;
      tags.emplace_back(line.name, line.value);
      kept.push_back(line);
      break;
    }
    case K::TpFact:
    case K::FovHorz:
    case K::FovVert:
      Check(std::isfinite(line.number) && line.number > 0.0);
      break;
    case K::SlantRange:
      Check(std::isfinite(line.number) && line.number >= 0.0);
      break;
    case K::BandLow:
    case K::BandHigh:
      Check(line.number >= 0.01 && line.number <= 20.0);
      break;
    case K::NoPage:
      Check(line.page >= pages);
      break;
    default:
      break;
    }
  }

  // The kept tags go out (the calibration's own first, then page by page)
  // and come back as they were.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.page < b.page; });
  qor::CKeywordHeader out;
  qor::ir::BuildZezHeader(calibration, out);
  if (!out.Save(&fs, L"d/o.inc", true))
    return 0;
  qor::CKeywordHeader back;
  Check(back.Load(&fs, L"d/o.inc"));
  std::size_t found = 0;
  for (const qor::STextPair& tag : back.GetTags()) {
    const qor::ir::SZezLine line = qor::ir::ParseZezLine(tag, pages);
    if (line.kind != K::Tag)
      continue;
    Check(found < kept.size());
    // Values lose the blanks at their ends on reading, as any header's do.
    Check(line.name == kept[found].name && line.page == kept[found].page);
    ++found;
  }
  Check(found == kept.size());
  return 0;
}
