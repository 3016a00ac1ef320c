// Reads hostile bytes as a correction set archive, as a calibration or
// correction pack, and tests them as a pack file.
//
// What reads has planes of its stated size and a replacement plane naming
// pixels inside the image; a pack that reads writes an archive that reads
// back with the same presets and planes.

#include "core/calibration/CorrectionPack.h"
#include "core/calibration/NucCorrectionSet.h"
#include "core/io/MemFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFileSystem.h"

#include <cstdint>
#include <cstring>

using qor::fuzz::Check;

namespace {

void CheckSet(const qor::CNucCorrectionSet& set)
{
  const uint32_t count = set.GetPixelCount();
  if (const uint32_t* replacement = set.GetReplacement())
    for (uint32_t i = 0; i < count; ++i)
      Check(replacement[i] < count);
  Check((set.GetBadPixels() == nullptr) == (set.GetReplacement() == nullptr));
}

bool SamePlanes(const qor::CNucCorrectionSet& a, const qor::CNucCorrectionSet& b)
{
  const uint32_t n = a.GetPixelCount();
  const auto same = [n](const auto* x, const auto* y) {
    return (x == nullptr && y == nullptr) || (x != nullptr && y != nullptr && std::memcmp(x, y, n * sizeof(*x)) == 0);
  };
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() && same(a.GetGain(), b.GetGain()) &&
         same(a.GetOffset(), b.GetOffset()) && same(a.GetBadPixels(), b.GetBadPixels()) &&
         same(a.GetReplacement(), b.GetReplacement());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  {
    const auto file = qor::fuzz::FileOver(data, size);
    qor::CNucCorrectionSet set;
    if (set.LoadFromArchive(*file))
      CheckSet(set);
  }
  {
    const auto file = qor::fuzz::FileOver(data, size);
    qor::CCorrectionPack pack;
    const bool read = pack.Read(*file);
    bool empty = pack.GetCalibration(false) == nullptr;
    for (std::size_t n = 0; n < qor::CCorrectionPack::kPresets; ++n)
      empty = empty && pack.GetCorrectionSet(n, false) == nullptr;
    // (An archive without members, what an empty pack writes, does not open.)
    if (read && !empty) {
      qor::CMemFile written;
      Check(pack.Write(written));
      written.Rewind();
      qor::CCorrectionPack again;
      Check(again.Read(written));
      Check((pack.GetCalibration(false) == nullptr) == (again.GetCalibration(false) == nullptr));
      for (std::size_t n = 0; n < qor::CCorrectionPack::kPresets; ++n) {
        const qor::CNucCorrectionSet* first = pack.GetCorrectionSet(n, false);
        const qor::CNucCorrectionSet* second = again.GetCorrectionSet(n, false);
        if (first == nullptr) {
          Check(second == nullptr);
          continue;
        }
        CheckSet(*first);
        // A set of empty maps (no pixels) writes no member.
        if (first->GetPixelCount() != 0)
          Check(second != nullptr && SamePlanes(*first, *second));
      }
    }
  }
  qor::fuzz::CMemoryFileSystem fs;
  fs.SetFile(L"p", data, size);
  qor::IsCorrectionPackFile(fs, L"p");
  return 0;
}
