// Reads hostile bytes as a user calibration (binary or XML form), with and
// without its background images, then writes and rereads what was read.
//
// A calibration that reads stays within the limits (pages, orders, images of
// exactly their size); its binary form reads back and writes the same bytes
// again, and so does its XML form once written.

#include "core/calibration/VemkFile.h"
#include "core/io/MemFile.h"
#include "core/pixels/TypedBuffer.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <vector>

using qor::CVemkFile;
using qor::fuzz::Check;

namespace {

std::vector<uint8_t> Written(const CVemkFile& cal, uint32_t flags)
{
  qor::CMemFile file;
  Check(cal.Write(file, flags));
  return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetSize());
}

void CheckLimits(const CVemkFile& cal)
{
  Check(cal.pages.size() <= qor::kMaxCalibrationPages);
  Check(cal.additionalResponses.size() <= qor::kMaxAdditionalResponses);
  Check(cal.spectralResponse.gridWavelength.size() <= qor::kMaxWorkingGridPoints);
  for (const auto& page : cal.pages) {
    Check(page->owner == &cal);
    Check(page->order >= 1 && page->order <= qor::kMaxFittedOrder);
    Check(page->tempOrder >= 1 && page->tempOrder <= qor::kMaxTempOrder);
    Check(page->coeffsOverride.order >= qor::kMinOverrideOrder && page->coeffsOverride.order <= qor::kMaxFittedOrder);
    for (const auto& entry : page->backgroundFiles)
      Check(entry.image != nullptr &&
            entry.image->GetCount() == uint64_t(uint32_t(entry.width)) * uint32_t(entry.height));
    for (const auto& point : page->points)
      Check(point->page.lock() == page);
  }
}

CVemkFile Reread(const std::vector<uint8_t>& bytes)
{
  const auto file = qor::fuzz::FileOver(bytes.data(), bytes.size());
  CVemkFile again;
  Check(again.Read(*file, 0));
  CheckLimits(again);
  return again;
}

// The binary form written reads back and writes the same bytes again. The
// XML form does so from its second writing on: its first writes values
// outside an enumeration as "error", which reads as 0.
void CheckStable(const CVemkFile& cal)
{
  const std::vector<uint8_t> binary = Written(cal, 0);
  Check(Written(Reread(binary), 0) == binary);
  const std::vector<uint8_t> xml = Written(Reread(Written(cal, CVemkFile::WriteXml)), CVemkFile::WriteXml);
  Check(Written(Reread(xml), CVemkFile::WriteXml) == xml);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  for (const uint32_t flags : {0u, CVemkFile::SkipBackgroundImages}) {
    const auto file = qor::fuzz::FileOver(data, size);
    CVemkFile cal;
    if (!cal.Read(*file, flags))
      continue;
    CheckLimits(cal);
    CheckStable(cal);
  }
  return 0;
}
