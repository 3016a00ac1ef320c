/*
 * Checks the fixed-width ROI statistics table, both as a string and as a written file. The text is
 * split at CR LF and each line compared with cells built by a small padding helper, so labels,
 * units, number formats and column widths are all tested together. The sample numbers sit in the
 * image ROI that a new list already contains.
 */
#include "qorir/document/RoiStatisticsText.h"

#include "core/roi/RoiList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qor::ir::test {
namespace {

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends with CR LF";
    // Without this break, npos + 2 would wrap to 1 and the loop would never end. Empty text gives
    // no lines.
    if (end == std::string::npos)
      break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string Cell(const std::string& text)
{
  // A cell is one space and the text padded to 30 characters, 31 in all. The size test keeps the
  // unsigned subtraction from wrapping, and longer text is not cut.
  return " " + text + std::string(text.size() < 30 ? 30 - text.size() : 0, ' ');
}

reduce::CRoiList OneRoi()
{
  reduce::CRoiList rois;
  reduce::CStats& s = rois.GetRoi(0)->stats;
  s.mean = 300.154;
  s.sum = 1234.56;
  s.stdDev = 1.005;
  s.centerPos = reduce::SPointF{12.5f, 40.0f};
  s.centerValue = 301.0;
  s.maxPos = CPoint(0, 0);
  s.maxValue = 310.0;
  s.minPos = CPoint(9, 4);
  s.minValue = 290.0;
  s.numPixels = 640;
  return rois;
}

TEST(RoiStatisticsText, KelvinTableLineByLine)
{
  const std::vector<std::string> lines = Lines(MakeRoiStatisticsText(OneRoi(), EUnit(5), ETempType::Kelvin));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], Cell("Statistic [units]") + Cell("Image"));
  EXPECT_EQ(lines[1], Cell("Mean [K]") + Cell("300.15"));
  EXPECT_EQ(lines[2], Cell("Sum") + Cell("N/A"));
  // The double nearest to 1.005 lies just below it, so two decimals give 1.00 and not 1.01.
  EXPECT_EQ(lines[3], Cell("Std. Dev. [K]") + Cell("1.00"));
  EXPECT_EQ(lines[4], Cell("Center [K]") + Cell("(12.5, 40.0) 301.00"));
  // Extreme positions are stored from 0 and printed from 1, so (0, 0) reads (1, 1). The centre
  // above is printed unshifted.
  EXPECT_EQ(lines[5], Cell("Maximum [K]") + Cell("(1, 1) 310.00"));
  EXPECT_EQ(lines[6], Cell("Minimum [K]") + Cell("(10, 5) 290.00"));
  EXPECT_EQ(lines[7], Cell("Number of Pixels") + Cell("640"));
}

TEST(RoiStatisticsText, UnitsChooseSuffixAndFormat)
{
  struct SCase
  {
    EUnit unit;
    ETempType temp;
    std::string mean;
    std::string sum;
    std::string sumLabel;
    std::string meanLabel;
  };
  // Units 1 and 4 print in scientific form, 0 and 9 with one decimal, 2 and 3 with two. A sum
  // appears only for 0, 3 and 9. The unknown unit 9 is formatted as counts, but its sum label
  // carries no suffix.
  const SCase cases[] = {
      {EUnit(1), ETempType::Celsius, "1.2346e-04", "N/A", "Sum", "Mean [W/(sr-cm^2)]"},
      {EUnit(4), ETempType::Celsius, "1.2346e-04", "N/A", "Sum", "Mean [W/(sr-cm^2)]"},
      {EUnit(0), ETempType::Celsius, "0.0", "1234.6", "Sum [counts]", "Mean [counts]"},
      {EUnit(3), ETempType::Celsius, "0.00", "1234.56", "Sum [OS]", "Mean [OS]"},
      {EUnit(2), ETempType::Fahrenheit, "0.00", "N/A", "Sum", "Mean [F]"},
      {EUnit(2), ETempType::Error, "0.00", "N/A", "Sum", "Mean"},
      {EUnit(9), ETempType::Celsius, "0.0", "1234.6", "Sum", "Mean [counts]"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "unit " << int(c.unit));
    reduce::CRoiList rois = OneRoi();
    // A mean this small tells the formats apart: 1.2346e-04, 0.0 or 0.00.
    rois.GetRoi(0)->stats.mean = 0.000123456;
    const std::vector<std::string> lines = Lines(MakeRoiStatisticsText(rois, c.unit, c.temp));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], Cell(c.meanLabel) + Cell(c.mean));
    EXPECT_EQ(lines[2], Cell(c.sumLabel) + Cell(c.sum));
  }
}

TEST(RoiStatisticsText, LongNamesAreWrittenWholeAndEveryRoiHasAColumn)
{
  reduce::CRoiList rois = OneRoi();
  const std::string longName(41, 'n');
  auto roi = reduce::CreateRectRoi(longName, reduce::SRoiBounds(0, 0, 1, 1));
  rois.AddRoi(roi);
  const std::vector<std::string> lines = Lines(MakeRoiStatisticsText(rois, EUnit(0), ETempType::Celsius));
  ASSERT_EQ(lines.size(), 8u);
  // The 41-character name gets its leading space but no padding, so only the heading runs past the
  // column. The 0 below it is the pixel count of a ROI not yet measured.
  EXPECT_EQ(lines[0], Cell("Statistic [units]") + Cell("Image") + " " + longName);
  EXPECT_EQ(lines[7], Cell("Number of Pixels") + Cell("640") + Cell("0"));
}

TEST(RoiStatisticsText, WritesTheFileAndReportsFailures)
{
  // The process id keeps parallel test runs out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("qor_stats_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "x - Stats.txt";
  {
    // The block closes the stream before the export, which must replace this content and not
    // append to it.
    std::ofstream old(path);
    old << "old";
  }
  const reduce::CRoiList rois = OneRoi();
  ASSERT_TRUE(WriteRoiStatisticsText(rois, EUnit(0), ETempType::Celsius, path.wstring()));
  // Binary mode keeps the CR LF pairs as they are on disk.
  std::ifstream in(path, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), MakeRoiStatisticsText(rois, EUnit(0), ETempType::Celsius));

  // A missing parent folder is a failure, and the writer must not create it.
  EXPECT_FALSE(WriteRoiStatisticsText(rois, EUnit(0), ETempType::Celsius, (folder / "missing" / "s.txt").wstring()));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
  std::filesystem::remove_all(folder);
}

} // namespace
} // namespace qor::ir::test
