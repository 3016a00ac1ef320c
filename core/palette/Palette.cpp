/*
 * Keeps a palette's 256-entry table, the stops it can be interpolated from, and the lists of named
 * colours, palettes and tags. Edits to stops reach the table only through UpdateFromStops, which
 * DistributeStops, Reverse and Reset call themselves, while SetStopCount and AddStop leave that to
 * the caller. The named lists share one case-insensitive linear search, and their setters replace
 * the first match or append. Rendering takes a copy of the table plus five slots looked up among
 * the special colours.
 */
#include "core/palette/Palette.h"

#include "core/base/StringUtils.h"
#include "core/pixels/FloatToInt.h"

#include <algorithm>
#include <cmath>

namespace qor::reduce {

namespace {

template <class Entry>
auto FindNamed(std::vector<Entry>& list, std::string_view name)
{
  return std::find_if(list.begin(), list.end(), [&](const Entry& e) { return EqualsNoCase(e.name, name); });
}

template <class Entry>
auto FindNamed(const std::vector<Entry>& list, std::string_view name)
{
  return std::find_if(list.begin(), list.end(), [&](const Entry& e) { return EqualsNoCase(e.name, name); });
}

// Erases the first match only. If the list holds the same name twice, the second entry then
// becomes the one that lookups find.
template <class Entry>
bool RemoveNamed(std::vector<Entry>& list, std::string_view name)
{
  const auto it = FindNamed(list, name);
  if (it == list.end())
    return false;
  list.erase(it);
  return true;
}

void FillGreyRamp(std::array<SRgb, 256>& table)
{
  for (int i = 0; i < 256; ++i)
    table[std::size_t(i)] = SRgb{uint8_t(i), uint8_t(i), uint8_t(i)};
}

// One channel between two stops: in single precision, division first.
uint8_t Interpolate(uint8_t c0, uint8_t c1, int64_t p0, int64_t p1, int64_t j)
{
  // The difference is taken as int so that falling channels work: from 200 at position 0 to 100 at
  // position 8, entry 3 gets -12.5 * 3 + 200 = 162.5, stored as 162.
  const float v = float(int(c1) - int(c0)) / float(p1 - p0) * float(j - p0) + float(c0);
  return uint8_t(TruncI32(v));
}

} // namespace

CPalette::CPalette()
{
  Reset();
}

void CPalette::ClearLists()
{
  stops.clear();
  specialColors.clear();
  specialPalettes.clear();
  tags.clear();
}

void CPalette::Reset()
{
  // The lists are emptied before the title is set, because the title is itself a tag and would be
  // cleared with them.
  ClearLists();
  stops = {SPaletteStop{0, SRgb{0, 0, 0}}, SPaletteStop{255, SRgb{255, 255, 255}}};
  FillGreyRamp(table);
  UpdateFromStops();
  SetTitle("Grayscale");
}

// Unlike Reset, leaves no stops and no title, so a following UpdateFromStops returns false and the
// grey ramp stays.
void CPalette::Clear()
{
  ClearLists();
  FillGreyRamp(table);
}

bool CPalette::UpdateFromStops()
{
  if (stops.size() < 2)
    return false;
  auto inTable = [](int64_t p) { return p >= 0 && p <= 255; };
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    // Widened to 64 bits so that the difference of two far-apart int32 positions cannot overflow.
    const int64_t p0 = stops[i].position, p1 = stops[i + 1].position;
    const SRgb c0 = stops[i].color, c1 = stops[i + 1].color;
    // Equal or descending positions get no ramp, only their end colours. Stops at 0, 100 (red),
    // 100 (blue) and 255 thus make a hard edge: entries below 100 run towards red, and entry 100
    // ends up blue because later writes win.
    if (p0 < p1) {
      // Positions outside the table still shape the ramp; only entries
      // 0-255 are written.
      const int64_t from = std::max<int64_t>(p0, 0), to = std::min<int64_t>(p1 - 1, 255);
      for (int64_t j = from; j <= to; ++j) {
        table[std::size_t(j)] = SRgb{Interpolate(c0.r, c1.r, p0, p1, j), Interpolate(c0.g, c1.g, p0, p1, j),
                                     Interpolate(c0.b, c1.b, p0, p1, j)};
      }
    }
    if (inTable(p0))
      table[std::size_t(p0)] = c0;
    if (inTable(p1))
      table[std::size_t(p1)] = c1;
  }
  // Entries before the lowest and after the highest stop position are not written and keep their
  // earlier colours.
  return true;
}

bool CPalette::DistributeStops()
{
  const std::size_t n = stops.size();
  if (n < 2)
    return false;
  // Spacing always spans 0-255, whatever positions the end stops have. Three stops give a step of
  // 127.5, so the middle one lands on 128; four give 85 and 170.
  const float step = 255.0f / float(n - 1);
  float s = 0.0f;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    s += step;
    stops[i].position = TruncI32(std::round(s));
  }
  return UpdateFromStops();
}

bool CPalette::Reverse()
{
  // Mirroring the table itself matters for entries no stop pair covers, and for a palette without
  // stops, where the result is false although the table has been reversed.
  std::reverse(table.begin(), table.end());
  for (SPaletteStop& stop : stops)
    stop.position = int32_t(255u - uint32_t(stop.position)); // wraps for positions far outside
  // Mirrored positions run backwards, so the list is reversed to make them ascend again: 0, 100,
  // 255 becomes 255, 155, 0 and then 0, 155, 255. Without this the rebuild would draw no ramps.
  std::reverse(stops.begin(), stops.end());
  return UpdateFromStops();
}

void CPalette::SetStopCount(uint64_t count)
{
  stops.resize(std::size_t(count));
}

// Appends without sorting. A stop placed below its predecessor forms a descending pair, which gets
// no ramp.
void CPalette::AddStop(const SPaletteStop& stop)
{
  stops.push_back(stop);
}

bool CPalette::GetRenderColors(SRenderColors& colors) const
{
  colors.table = table;
  for (std::size_t slot = 0; slot < 5; ++slot) {
    uint32_t packed = 0;
    colors.slots[slot] = GetSpecialColor(kSlotNames[slot], packed) ? UnpackColor(packed) : kSlotDefaults[slot];
  }
  return true;
}

// The stops stay as they are, so a later UpdateFromStops overwrites the table entries they cover.
bool CPalette::SetRenderColors(const SRenderColors& colors)
{
  table = colors.table;
  for (std::size_t slot = 0; slot < 5; ++slot)
    SetSpecialColor(kSlotNames[slot], int32_t(PackColor(colors.slots[slot])));
  return true;
}

bool CPalette::GetSpecialColor(std::string_view name, uint32_t& color) const
{
  const auto it = FindNamed(specialColors, name);
  // A missing name yields 0, which is also packed black; only the return value tells them apart.
  color = it != specialColors.end() ? PackColor(it->color) : 0;
  return it != specialColors.end();
}

bool CPalette::SetSpecialColor(std::string_view name, int32_t color)
{
  // Bits 24-31 of the packed value are dropped.
  const SRgb rgb = UnpackColor(uint32_t(color));
  const auto it = FindNamed(specialColors, name);
  if (it != specialColors.end())
    it->color = rgb;
  else
    specialColors.push_back(SSpecialColor{std::string(name), rgb});
  return true;
}

bool CPalette::HasSpecialColor(std::string_view name) const
{
  return FindNamed(specialColors, name) != specialColors.end();
}

bool CPalette::RemoveSpecialColor(std::string_view name)
{
  return RemoveNamed(specialColors, name);
}

bool CPalette::GetSpecialPalette(std::string_view name, SRgb* colors, uint32_t& count) const
{
  const auto it = FindNamed(specialPalettes, name);
  if (it == specialPalettes.end()) {
    count = 0;
    return false;
  }
  // On entry count is the capacity of the caller's buffer, so it must be read before it is
  // overwritten with the number copied. A null buffer gives count 0 but still true when the name
  // exists.
  const uint32_t n = uint32_t(std::min<std::size_t>(count, it->colors.size()));
  if (n > 0 && colors != nullptr)
    std::copy_n(it->colors.begin(), n, colors);
  count = colors != nullptr ? n : 0;
  return true;
}

bool CPalette::GetSpecialPaletteSize(std::string_view name, int32_t& size) const
{
  const auto it = FindNamed(specialPalettes, name);
  size = it != specialPalettes.end() ? int32_t(it->colors.size()) : 0;
  return it != specialPalettes.end();
}

bool CPalette::GetSpecialPaletteColor(std::string_view name, uint32_t index, SRgb& color) const
{
  const auto it = FindNamed(specialPalettes, name);
  // On failure the caller's colour is left untouched, unlike GetSpecialColor, which zeroes its
  // output.
  if (it == specialPalettes.end() || index >= it->colors.size())
    return false;
  color = it->colors[index];
  return true;
}

bool CPalette::SetSpecialPalette(std::string_view name, const SRgb* colors, uint32_t count)
{
  // The input is copied before the old entry is replaced, so colors may point into that entry's
  // own list. A null pointer stores an empty palette under the name, whatever count says.
  std::vector<SRgb> list;
  if (colors != nullptr)
    list.assign(colors, colors + count);
  const auto it = FindNamed(specialPalettes, name);
  if (it != specialPalettes.end())
    it->colors = std::move(list);
  else
    specialPalettes.push_back(SSpecialPalette{std::string(name), std::move(list)});
  return true;
}

bool CPalette::HasSpecialPalette(std::string_view name) const
{
  return FindNamed(specialPalettes, name) != specialPalettes.end();
}

bool CPalette::RemoveSpecialPalette(std::string_view name)
{
  return RemoveNamed(specialPalettes, name);
}

bool CPalette::GetTag(std::string_view name, std::string& value) const
{
  const auto it = FindNamed(tags, name);
  value = it != tags.end() ? it->value : std::string();
  return it != tags.end();
}

bool CPalette::SetTag(std::string_view name, std::string_view value)
{
  const auto it = FindNamed(tags, name);
  if (it != tags.end())
    it->value = std::string(value);
  else
    tags.push_back(SPaletteTag{std::string(name), std::string(value)});
  return true;
}

bool CPalette::HasTag(std::string_view name) const
{
  return FindNamed(tags, name) != tags.end();
}

bool CPalette::RemoveTag(std::string_view name)
{
  return RemoveNamed(tags, name);
}

std::string CPalette::GetTitle() const
{
  std::string title;
  GetTag("title", title);
  return title;
}

void CPalette::SetTitle(std::string_view title)
{
  SetTag("title", title);
}

} // namespace qor::reduce
