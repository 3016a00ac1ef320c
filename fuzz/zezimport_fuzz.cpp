// Imports hostile bytes as a ZEZ include file through the editor's import
// (ImportZezFile, which the editor's model calls with itself as the
// target), into a calibration of the page count the first byte picks (0 to
// 8) that holds a tag already, over it or after clearing it (the first
// byte's next bit). The rest of the input is the file.
//
// Besides "no crash, no undefined behaviour", each input checks that
//  - the import succeeds exactly when the file reads as a keyword header,
//    and touches nothing when it does not;
//  - every tag it kept survives an export (a sound name and value, on a page
//    the calibration has), and every setting it switched on holds a finite
//    number in its range;
//  - exported again and imported after clearing into a calibration of the
//    same pages, the kept tags and the settings switched on come back the
//    same.

#include "core/calibration/VemkFile.h"
#include "core/markup/KeywordHeader.h"
#include "fuzz/FolderFuzz.h"
#include "qorir/usercal/UserCalibrationFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using qor::fuzz::Check;
using K = qor::ir::SZezLine::EKind;
using Tags = qor::CVemkFile::TagList;

// A calibration and its tags as the editor's model keeps them.
class CTarget : public qor::ir::IZezImportTarget
{
public:
  explicit CTarget(int pages)
  {
    for (int i = 0; i < pages; ++i)
      calibration.AddPage();
    pageTags.resize(std::size_t(pages));
  }

  int PageCount() const override { return int(calibration.pages.size()); }

  void ClearSettingsAndTags() override
  {
    for (const auto& page : calibration.pages)
      page->tpfact.valid = false;
    calibration.range.valid = false;
    calibration.fov.valid = false;
    calibration.bandpassOverride.valid = false;
    tags.clear();
    for (Tags& list : pageTags)
      list.clear();
  }

  void ApplySetting(K kind, double number) override
  {
    switch (kind) {
    case K::TpFact:
      Check(std::isfinite(number) && number > 0.0);
      for (const auto& page : calibration.pages) {
        page->tpfact.valid = true;
        page->tpfact.value = number;
      }
      break;
    case K::SlantRange:
      Check(std::isfinite(number) && number >= 0.0);
      calibration.range.valid = true;
      calibration.range.value = number;
      break;
    case K::FovHorz:
    case K::FovVert:
      Check(std::isfinite(number) && number > 0.0);
      calibration.fov.valid = true;
      (kind == K::FovHorz ? calibration.fov.horz : calibration.fov.vert) = number;
      break;
    case K::BandLow:
    case K::BandHigh:
      Check(number >= 0.01 && number <= 20.0);
      calibration.bandpassOverride.valid = true;
      (kind == K::BandLow ? calibration.bandpassOverride.low : calibration.bandpassOverride.high) = number;
      break;
    default:
      Check(false);
    }
  }

  void AddOrReplaceTag(int page, const std::string& name, const std::string& value) override
  {
    Check(qor::ir::IsSoundTagName(name) && qor::ir::IsSoundTagValue(value));
    Check(page >= -1 && page < PageCount());
    Tags& list = page < 0 ? tags : pageTags[std::size_t(page)];
    const auto found = std::find_if(list.begin(), list.end(), [&](const qor::STextPair& tag) { return tag.name == name; });
    if (found != list.end())
      found->value = value;
    else
      list.emplace_back(name, value);
  }

  // The calibration as an export writes it: its settings and its tags.
  qor::CVemkFile Exported() const
  {
    qor::CVemkFile out = calibration;
    out.tags = tags;
    for (std::size_t p = 0; p < pageTags.size(); ++p)
      out.GetPage(p)->tags = pageTags[p];
    return out;
  }

  // What comes back through an export: the tags and which settings are on.
  std::vector<std::string> Summary() const
  {
    std::vector<std::string> out;
    const auto add = [&out](int page, const Tags& list) {
      for (const qor::STextPair& tag : list)
        out.push_back(std::to_string(page) + ":" + tag.name + "=" + tag.value);
    };
    add(-1, tags);
    for (std::size_t p = 0; p < pageTags.size(); ++p)
      add(int(p), pageTags[p]);
    out.push_back(std::string("range ") + (calibration.range.valid ? "1" : "0") + " fov " +
                  (calibration.fov.valid ? "1" : "0") + " band " + (calibration.bandpassOverride.valid ? "1" : "0"));
    return out;
  }

  qor::CVemkFile calibration;
  Tags tags;
  std::vector<Tags> pageTags;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 1)
    return 0;
  const int pages = data[0] % 9;
  const bool clearFirst = (data[0] / 9 & 1) != 0;
  qor::fuzz::CFolderFileSystem fs(L"d/", data + 1, size - 1, {L"d/z.inc"});
  qor::CKeywordHeader header;
  const bool readable = header.Load(&fs, L"d/z.inc");

  CTarget target(pages);
  target.tags.emplace_back("OLD_TAG", "kept unless cleared");
  const std::vector<std::string> before = target.Summary();
  Check(qor::ir::ImportZezFile(fs, L"d/z.inc", clearFirst, target) == readable);
  if (!readable) {
    Check(target.Summary() == before);
    return 0;
  }
  Check(header.GetTagCount() <= qor::CKeywordHeader::kMaxTagCount);

  // Exported and imported again, after clearing, into the same pages.
  qor::CKeywordHeader out;
  qor::ir::BuildZezHeader(target.Exported(), out);
  if (!out.Save(&fs, L"d/o.inc", true))
    return 0;
  CTarget back(pages);
  Check(qor::ir::ImportZezFile(fs, L"d/o.inc", true, back));
  Check(back.Summary() == target.Summary());
  return 0;
}
