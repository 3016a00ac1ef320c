/*
 * Spreads isotherm buttons over columns in one greedy pass. Place sorts the input positions by
 * SortKey and then asks Overlap whether each button hits one already in the last column. Both work
 * from the kind and the two scale indexes alone, so the result depends only on the input.
 */
#include "app/tools/IsothermButtonLayout.h"

#include "app/tools/ToolDocumentInterfaces.h"

#include <algorithm>
#include <numeric>

namespace {

struct SRange
{
  int lo;
  int hi;
};

// One-sided kinds run to the end of the bar: above 200 covers 200 to 256. For an inverted interval
// this is the gap it leaves free, not the part it covers.
SRange BarRange(const SIsothermButton& button)
{
  switch (button.kind) {
  case ToolRoi::kIsoAbove:
    return {button.lo, IsothermButtonLayout::kScaleTop};
  case ToolRoi::kIsoBelow:
    return {0, button.hi};
  case ToolRoi::kIsoInterval:
  case ToolRoi::kIsoInvertedInterval:
    return {button.lo, button.hi};
  default:
    return {0, IsothermButtonLayout::kScaleTop};
  }
}

} // namespace

int IsothermButtonLayout::SortKey(const SIsothermButton& button)
{
  switch (button.kind) {
  case ToolRoi::kIsoAbove:
    return kScaleTop - button.lo;
  case ToolRoi::kIsoBelow:
    return button.hi;
  case ToolRoi::kIsoInterval:
    return button.hi - button.lo;
  // Zero or less while the limits are ordered and on the scale, so inverted intervals come early:
  // 100 to 150 gives -206.
  case ToolRoi::kIsoInvertedInterval:
    return button.hi - button.lo - kScaleTop;
  default:
    return 0;
  }
}

bool IsothermButtonLayout::Overlap(const SIsothermButton& placed, const SIsothermButton& existing)
{
  const auto [loA, hiA] = BarRange(placed);
  const auto [loB, hiB] = BarRange(existing);
  const int a = placed.kind;
  const int b = existing.kind;
  const bool knownA = a >= ToolRoi::kIsoAbove && a <= ToolRoi::kIsoInvertedInterval;
  const bool knownB = b >= ToolRoi::kIsoAbove && b <= ToolRoi::kIsoInvertedInterval;
  if (!knownA || !knownB)
    return false;
  // An interval avoids an inverted one only strictly inside its gap: with a gap of 50 to 200, 80
  // to 120 is free but 50 to 120 collides.
  if (a == ToolRoi::kIsoInvertedInterval) {
    if (b == ToolRoi::kIsoInterval)
      return loA >= loB || hiA <= hiB;
    return true;
  }
  if (b == ToolRoi::kIsoInvertedInterval) {
    if (a == ToolRoi::kIsoInterval)
      return loA <= loB || hiA >= hiB;
    return true;
  }
  if (a == b && a != ToolRoi::kIsoInterval)
    return true; // two above, or two below
  // Strict, so ranges that merely touch may share a column: below 100 and above 100 do not
  // collide.
  if (b == ToolRoi::kIsoAbove)
    return hiA > loB;
  if (b == ToolRoi::kIsoBelow)
    return loA < hiB;
  // b is an interval.
  if (a == ToolRoi::kIsoAbove)
    return loA < hiB;
  if (a == ToolRoi::kIsoBelow)
    return hiA > loB;
  const bool crossing = loA < hiB && hiA > loB;
  // Adds the zero-width interval on the lower edge: placing 100 to 100 against 100 to 150
  // collides, while the reverse does not.
  const bool within = loB <= loA && hiA <= hiB && loA < hiB && hiA >= loB;
  return crossing || within;
}

SIsothermButtonColumns IsothermButtonLayout::Place(std::span<const SIsothermButton> isotherms)
{
  std::vector<int> order(isotherms.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<int> keys(isotherms.size());
  for (size_t i = 0; i < isotherms.size(); ++i)
    keys[i] = SortKey(isotherms[i]);
  // Among equal keys the later isotherm goes in front.
  std::sort(order.begin(), order.end(), [&](int x, int y) { return keys[x] != keys[y] ? keys[x] < keys[y] : x > y; });

  SIsothermButtonColumns result;
  for (const int index : order) {
    if (result.columns.empty()) {
      result.columns.push_back({index});
      continue;
    }
    std::vector<int>& last = result.columns.back();
    const bool collides = std::any_of(last.begin(), last.end(),
                                      [&](int other) { return Overlap(isotherms[index], isotherms[other]); });
    if (!collides)
      last.push_back(index);
    else if (static_cast<int>(result.columns.size()) < kMaxColumns)
      result.columns.push_back({index});
    else
      result.tooManyToDisplayAll = true;
  }
  return result;
}
