#pragma once

// How the colour bar lays out its isotherm buttons: at most three columns,
// isotherms whose ranges collide on the bar in different columns. Each
// isotherm is its kind and the scale indexes of its two limits (0 .. 256,
// the top of the bar); the result lists input positions per column.

#include <span>
#include <vector>

struct SIsothermButton
{
  int kind = 0;
  // Scale indexes of the minimum and the maximum.
  int lo = 0;
  int hi = 0;
};

struct SIsothermButtonColumns
{
  std::vector<std::vector<int>> columns;
  // An isotherm found no column.
  bool tooManyToDisplayAll = false;
};

class IsothermButtonLayout
{
public:
  static constexpr int kScaleTop = 256;
  static constexpr int kMaxColumns = 3;

  // Narrow buttons first: above 256 - lo, below hi, interval hi - lo,
  // inverted interval hi - lo - 256, any other kind 0.
  static int SortKey(const SIsothermButton& button);
  // Whether `placed` (the isotherm being placed) collides with `existing`
  // on the bar; not symmetric.
  static bool Overlap(const SIsothermButton& placed, const SIsothermButton& existing);
  // Places in ascending key order, among equal keys the later isotherm
  // first; each is compared with the last column only and joins it, or opens
  // a new column while fewer than three exist.
  static SIsothermButtonColumns Place(std::span<const SIsothermButton> isotherms);
};
