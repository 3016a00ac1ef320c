// Loads arbitrary bytes as a palette file named ".pal", ".rpal" and without
// extension, and as an "obxPalette" XML element. A load that fails must
// leave the palette as it was. A palette that loads must stay within the
// readers' limits and come back unchanged through the binary form and
// through the XML element.

#include "core/markup/Xml.h"
#include "core/palette/Palette.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using qor::fuzz::Check;
using namespace qor::reduce;

namespace {

void CheckLimits(const CPalette& p)
{
  Check(p.stops.size() <= CPalette::kMaxStops);
  Check(p.specialColors.size() < CPalette::kMaxSpecialColors && p.tags.size() < CPalette::kMaxTags);
  Check(p.specialPalettes.size() < CPalette::kMaxSpecialPalettes + 1); // "roi" may join the file's sets
  for (const SSpecialPalette& set : p.specialPalettes)
    Check(set.colors.size() < CPalette::kMaxSpecialPaletteColors);
}

void CheckRoundTrips(const CPalette& p)
{
  CheckLimits(p);
  // The binary reader takes no single stop (an XML element may hold one).
  if (p.stops.size() != 1) {
    const std::vector<uint8_t> bytes = p.MakeBinary();
    qor::CMemFile binary;
    binary.Attach(const_cast<uint8_t*>(bytes.data()), bytes.size(), false);
    CPalette fromBinary;
    Check(fromBinary.Load(binary, L"again.rpal"));
    // The file name gives a palette without a title one.
    if (!p.HasTag("title"))
      Check(fromBinary.RemoveTag("title"));
    Check(fromBinary == p);
  }

  qor::CXmlDocument document;
  p.WriteXml(document);
  qor::CXmlDocument reread;
  Check(reread.LoadFromString(document.SaveToString()));
  reread.FindElem("obxPalette");
  CPalette fromXml;
  Check(fromXml.ReadXml(reread));
  Check(fromXml == p);

  // Render colours and the stop operations stay inside the table.
  SRenderColors colors;
  Check(p.GetRenderColors(colors));
  CPalette changed = p;
  changed.UpdateFromStops();
  changed.Reverse();
  changed.DistributeStops();
}

// The round trips go through the whole 256-entry table in both forms: the
// same palette reached by several readers is checked once.
class CCheckedPalettes
{
public:
  void Check(const CPalette& p)
  {
    if (std::find(m_checked.begin(), m_checked.end(), p) != m_checked.end())
      return;
    CheckRoundTrips(p);
    m_checked.push_back(p);
  }

private:
  std::vector<CPalette> m_checked;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  CCheckedPalettes checked;
  for (const wchar_t* path : {L"fuzz.pal", L"fuzz.rpal", L""}) {
    auto input = qor::fuzz::FileOver(data, size);
    CPalette palette;
    palette.SetSpecialColor("keep", 1);
    const CPalette before = palette;
    if (palette.Load(*input, path))
      checked.Check(palette);
    else
      Check(palette == before);
  }

  qor::CXmlDocument document;
  if (document.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size))) {
    document.FindElem("obxPalette");
    CPalette palette;
    const CPalette before = palette;
    if (palette.ReadXml(document))
      checked.Check(palette);
    else
      Check(palette == before);
  }
  return 0;
}
