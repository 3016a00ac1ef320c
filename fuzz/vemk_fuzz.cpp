// Reads hostile bytes as a user calibration (binary or XML form), with and
// without its background images, then writes and rereads what was read.
//
// A calibration that reads stays within the limits (pages, orders, images of
// exactly their size); each of its forms, once written, reads back and writes
// the same bytes again.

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

// Each form written reads back and writes the same bytes again from its
// second writing on: the first may lose what the form cannot carry (the
// binary form reads fitted orders above 4 as 4; the XML form writes values
// outside an enumeration as "error", which reads as 0).
void CheckStable(const CVemkFile& cal, uint32_t flags)
{
  const std::vector<uint8_t> second = Written(Reread(Written(cal, flags)), flags);
  Check(Written(Reread(second), flags) == second);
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
    CheckStable(cal, 0);
    CheckStable(cal, CVemkFile::WriteXml);
  }
  return 0;
}
