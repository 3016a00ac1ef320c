/*
 * Checks the CSV text of an export character by character: the header, the rows of pixel values
 * and the rows of a single region. The Append functions add to the string they are given, so tests
 * that reuse one clear it first. Lines end in CRLF, and values have six decimals and an exponent.
 * The region tests share SRoiFixture, where each pixel holds its own index, and most split the
 * text with Cells to look at single values.
 */
#include "qorir/export/ExportText.h"

#include "core/roi/RoiList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace qor;
using namespace qor::ir;

// The view points into the vector, which must outlive it and must not reallocate meanwhile. Row
// stride and total size are in bytes, four for each float.
TypedImageView FloatView(std::vector<float>& values, uint64_t width, uint64_t height)
{
  return TypedImageView{EElementType::Flt32, values.data(), width, height, 1, width * 4, values.size() * 4};
}

TEST(EscapeCsvCell, FormulasAndSeparators)
{
  // An equals sign matters only as the first character, so this text passes unchanged. A leading
  // =, @ or + gets an apostrophe in front; a comma, quote or line break puts the cell in quotes,
  // with inner quotes doubled.
  EXPECT_EQ(EscapeCsvCell("Time = 12:00"), "Time = 12:00");
  EXPECT_EQ(EscapeCsvCell("=HYPERLINK(1) = 2"), "'=HYPERLINK(1) = 2");
  EXPECT_EQ(EscapeCsvCell("@cmd = x"), "'@cmd = x");
  EXPECT_EQ(EscapeCsvCell("+1 = x"), "'+1 = x");
  EXPECT_EQ(EscapeCsvCell("Name = a,=1+1"), "\"Name = a,=1+1\"");
  EXPECT_EQ(EscapeCsvCell("Q = \"x\"\n"), "\"Q = \"\"x\"\"\n\"");
}

TEST(CsvHeader, LinesInOrder)
{
  SCsvHeader header;
  header.hasFile = true;
  header.fileName = "/data/rec.ats";
  header.unit = 5;
  header.tempType = 2;
  // The Lens value starts with an equals sign but its line starts with L, so no apostrophe is
  // expected.
  header.fields = {{"Time", "074:12:00:00.000"}, {"FrameNumber", "11"}, {"Lens", "=cmd|' /C calc'!A0"}};
  std::string text;
  AppendCsvHeader(text, header);
  EXPECT_EQ(text, "Filename = /data/rec.ats\r\nUnits = Temperature (K)\r\nTime = 074:12:00:00.000\r\n"
                  "FrameNumber = 11\r\nLens = =cmd|' /C calc'!A0\r\n\r\n");
  header.hasFile = false;
  header.fields.clear();
  // tempType is still 2 from above and must leave no mark on units that are not temperatures.
  const std::pair<int, const char*> units[] = {{0, "Counts"}, {1, "Radiance"}, {3, "ObjectSignal"}, {4, "Radiance"},
                                               {8, "Counts"}};
  for (const auto& [unit, name] : units) {
    header.unit = unit;
    text.clear();
    AppendCsvHeader(text, header);
    EXPECT_EQ(text, std::string("Units = ") + name + "\r\n\r\n") << unit;
  }
  // The second argument picks the temperature scale: 0 is C, 2 is K (seen above), 3 is R, and 4
  // gives no scale at all.
  EXPECT_EQ(CsvUnitsText(2, 0), "Units = Temperature (C)");
  EXPECT_EQ(CsvUnitsText(2, 3), "Units = Temperature (R)");
  EXPECT_EQ(CsvUnitsText(5, 4), "Units = Temperature");
}

TEST(CsvValues, OneLinePerRow)
{
  std::vector<float> values = {1.0f, 2.5f, -3.0f, 4.0f, 0.0f, 1e-7f};
  std::string text;
  AppendValueRows(text, FloatView(values, 3, 2));
  EXPECT_EQ(text, "1.000000e+00,2.500000e+00,-3.000000e+00\r\n4.000000e+00,0.000000e+00,1.000000e-07\r\n");
  // Element types beyond 9 read as 0.
  std::vector<uint8_t> rgb(6, 200);
  text.clear();
  AppendValueRows(text, TypedImageView{EElementType::RGB24, rgb.data(), 2, 1, 1, 6, 6});
  // Two pixels give two cells, not six: cells follow the width, not the bytes.
  EXPECT_EQ(text, "0.000000e+00,0.000000e+00\r\n");
}

struct SRoiFixture
{
  reduce::CRoiList list;
  std::vector<float> values;
  SRoiFixture()
  {
    list.SetImageSize(8, 6);
    values.resize(48);
    // Pixel (x, y) holds y * 8 + x, so a value in the text tells which pixel it came from.
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = float(i);
  }
  TypedImageView View() { return FloatView(values, 8, 6); }
};

// Cells per line and the empty ones.
std::vector<std::vector<std::string>> Cells(const std::string& text)
{
  // Each line must end in CRLF, because the next one is taken to start two characters after the
  // match. A line has one cell more than it has commas, so a trailing comma yields a last empty
  // cell.
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    const std::string line = text.substr(start, end - start);
    std::vector<std::string> cells;
    std::size_t at = 0;
    for (;;) {
      const std::size_t comma = line.find(',', at);
      cells.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
      if (comma == std::string::npos)
        break;
      at = comma + 1;
    }
    rows.push_back(cells);
    start = end + 2;
  }
  return rows;
}

TEST(RoiCsv, RectangleGivesItsValuesWithoutEmptyCells)
{
  SRoiFixture f;
  // Right and bottom bounds are exclusive. The first cell is 1 * 8 + 2 = 10 and the last 2 * 8 + 4
  // = 20.
  auto roi = f.list.AddRectRoi(reduce::SRoiBounds(2, 1, 5, 3)); // pixels 2..4 x 1..2
  std::string text;
  AppendRoiRows(text, *roi, f.View());
  const auto rows = Cells(text);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][0], "1.000000e+01");
  EXPECT_EQ(rows[1][2], "2.000000e+01");
  for (const auto& row : rows)
    for (const auto& cell : row)
      EXPECT_FALSE(cell.empty());
}

TEST(RoiCsv, EllipseHasEqualLinesWithEmptyCorners)
{
  SRoiFixture f;
  f.list.SetImageSize(8, 6);
  auto roi = f.list.AddEllipseRoi(reduce::SRoiBounds(0, 0, 8, 6));
  std::string text;
  AppendRoiRows(text, *roi, f.View());
  const auto rows = Cells(text);
  ASSERT_GE(rows.size(), 3u);
  // A pixel outside the mask leaves its cell empty but keeps the comma, so columns stay aligned.
  for (const auto& row : rows)
    EXPECT_EQ(row.size(), rows[0].size());
  EXPECT_TRUE(rows.front().front().empty()) << "the first line starts outside the mask with \",\"";
  EXPECT_EQ(text.rfind(",", 0), 0u);
}

TEST(RoiCsv, OwnValuesReplaceTheImage)
{
  SRoiFixture f;
  auto roi = f.list.AddRectRoi(reduce::SRoiBounds(0, 0, 2, 1));
  // The image holds 0 and 1 at these pixels, so 100 and 200 can only come from the region's own
  // values.
  roi->hasOwnPixelValues = true;
  roi->pixelIndices = {0, 1};
  roi->pixelValues = {100.0f, 200.0f};
  std::string text;
  AppendRoiRows(text, *roi, f.View());
  EXPECT_EQ(text, "1.000000e+02,2.000000e+02\r\n");
}

TEST(RoiCsv, ImageRoiAndEmptyMask)
{
  SRoiFixture f;
  std::string text;
  AppendRoiRows(text, *f.list.GetImageRoi(), f.View());
  EXPECT_EQ(Cells(text).size(), 6u);
  auto roi = f.list.AddRectRoi(reduce::SRoiBounds(0, 0, 2, 2));
  // The bounds stay 2 x 2 while the mask selects nothing; the result is no text, not two blank
  // lines.
  std::fill(roi->mask.get(), roi->mask.get() + roi->maskStride * roi->maskHeight, uint8_t(0));
  text.clear();
  AppendRoiRows(text, *roi, f.View());
  EXPECT_TRUE(text.empty());
}

} // namespace
