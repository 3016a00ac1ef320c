/*
 * Builds the table row by row: the unit and temperature scale choose the label suffix, the unit
 * the number format, and each row visits the ROIs in list order. It prints roi->stats as they
 * stand, so the ROIs must have been measured before, in the unit passed here. The whole text is
 * made in memory and only then written.
 */
#include "qorir/document/RoiStatisticsText.h"

#include "core/io/FileSystem.h"
#include "core/io/IFile.h"
#include "core/roi/RoiList.h"

#include <fmt/format.h>

#include <array>

namespace qor::ir {

namespace {

bool IsRadiance(EUnit unit)
{
  return unit == 1 || unit == 4;
}

bool IsTemperature(EUnit unit)
{
  return unit == 2 || unit == 5;
}

// The leading blank lets the result be appended straight to a label; a temperature scale not
// listed gives no suffix.
std::string UnitSuffix(EUnit unit, ETempType tempType)
{
  if (IsRadiance(unit))
    return " [W/(sr-cm^2)]";
  if (IsTemperature(unit)) {
    switch (tempType) {
    case ETempType::Celsius:
      return " [C]";
    case ETempType::Fahrenheit:
      return " [F]";
    case ETempType::Kelvin:
      return " [K]";
    case ETempType::Rankine:
      return " [R]";
    default:
      return {};
    }
  }
  if (unit == 3)
    return " [OS]";
  return " [counts]";
}

void AppendCell(std::string& line, const std::string& text)
{
  // Pads but never cuts: a text of 8 characters gets 22 blanks, while one over 30 pushes the later
  // columns of its line to the right.
  fmt::format_to(std::back_inserter(line), " {:30}", text);
}

} // namespace

// By unit, 1234.567 becomes 1.2346e+03, 1234.57 or 1234.6.
std::string FormatStatisticValue(EUnit unit, double value)
{
  if (IsRadiance(unit))
    return fmt::format("{:0.4e}", value);
  if (IsTemperature(unit) || unit == 3)
    return fmt::format("{:0.2f}", value);
  return fmt::format("{:0.1f}", value);
}

std::string MakeRoiStatisticsText(const reduce::CRoiList& rois, EUnit unit, ETempType tempType)
{
  const std::string suffix = UnitSuffix(unit, tempType);
  const bool sumHasUnit = unit == 0 || unit == 3;
  const bool sumApplies = !IsRadiance(unit) && !IsTemperature(unit);
  // A label's index is its case number in the switch below, so both must keep the same order.
  const std::array<std::string, 8> labels = {
      "Statistic [units]",   "Mean" + suffix,    sumHasUnit ? "Sum" + suffix : "Sum", "Std. Dev." + suffix,
      "Center" + suffix,     "Maximum" + suffix, "Minimum" + suffix,                  "Number of Pixels"};

  std::string text;
  for (std::size_t line = 0; line < labels.size(); ++line) {
    AppendCell(text, labels[line]);
    for (uint32_t i = 0; i < rois.GetRoiCount(); ++i) {
      const reduce::SRoiPtr roi = rois.GetRoi(i);
      if (!roi) {
        // An empty cell keeps the later ROIs under their own columns.
        AppendCell(text, {});
        continue;
      }
      const reduce::CStats& s = roi->stats;
      std::string cell;
      switch (line) {
      case 0:
        cell = roi->name;
        break;
      case 1:
        cell = FormatStatisticValue(unit, s.mean);
        break;
      case 2:
        cell = sumApplies ? FormatStatisticValue(unit, s.sum) : "N/A";
        break;
      case 3:
        cell = fmt::format("{:0.2f}", s.stdDev);
        break;
      case 4:
        cell = fmt::format("({:0.1f}, {:0.1f}) ", s.centerPos.x, s.centerPos.y) + FormatStatisticValue(unit, s.centerValue);
        break;
      case 5:
        // Pixel positions count from 0 and print from 1: a maximum at (0, 0) shows as (1, 1).
        cell = fmt::format("({}, {}) ", int64_t(s.maxPos.x) + 1, int64_t(s.maxPos.y) + 1) +
               FormatStatisticValue(unit, s.maxValue);
        break;
      case 6:
        cell = fmt::format("({}, {}) ", int64_t(s.minPos.x) + 1, int64_t(s.minPos.y) + 1) +
               FormatStatisticValue(unit, s.minValue);
        break;
      default:
        cell = fmt::format("{}", s.numPixels);
        break;
      }
      AppendCell(text, cell);
    }
    text += "\r\n";
  }
  return text;
}

bool WriteRoiStatisticsText(const reduce::CRoiList& rois, EUnit unit, ETempType tempType, const std::wstring& path)
{
  const std::string text = MakeRoiStatisticsText(rois, unit, tempType);
  return ReplaceFileAtomically(path, [&](IFile& file) { return file.WriteText(text); });
}

} // namespace qor::ir
