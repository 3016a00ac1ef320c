// The user calibration model: pages, points, overrides, backgrounds, tags,
// copies; the spectral weighting and band radiance; the page fits and what
// each change recomputes.

#include "core/calibration/VemkFile.h"
#include "core/base/Log.h"
#include "core/calibration/Polynomial.h"
#include "core/io/BoundedFile.h"
#include "core/pixels/TypedBuffer.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace qor;
using qor::test::CMemoryFileSystem;

namespace {

// Drives the calibration model through its public calls and fields, from an empty object to fitted
// pages. A page holds points that pair a temperature with a measured count; the spectral response
// turns the temperature into a band radiance, and the page fits radiance against counts. A
// separate lookup table of temperatures and radiances feeds the fits that lead back to
// temperature. Tests that check radiances therefore set the response before they add points or
// build a lookup. Response files are text held in a memory file system, so no test reads the disk.
void PutText(CMemoryFileSystem& fs, const std::wstring& path, const std::string& text)
{
  fs.Put(path, qor::test::Bytes(text.begin(), text.end()));
}

// count is in elements, but fill is written to each byte: a UInt16 image filled with 7 holds
// 0x0707 in each element.
std::shared_ptr<ITypedBuffer> Image(EElementType type, uint32_t count, uint8_t fill)
{
  std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(type, count);
  std::memset(image->GetData(), fill, image->GetByteSize());
  return image;
}

// Band radiance computed here from its definition on a top-hat grid.
double ReferenceBand(double a, double b, double step, double temperature, double emissivity)
{
  // Built from the free curve functions instead of the class, so that the class is compared with a
  // separate path to the same sum.
  CurveList grid;
  MakeGrid(grid, a, b, step);
  CurveList values;
  PlanckCurve(grid, values, temperature, emissivity);
  return IntegrateRightSum(grid, values);
}

} // namespace

TEST(VemkFile, NewCalibrationAndPageDefaults)
{
  CVemkFile cal;
  // Starts with one value to show that the failed read empties the list.
  CurveList coeffs = {1.0};
  EXPECT_EQ(cal.GetPageCount(), 0u);
  EXPECT_FALSE(cal.GetCoeffs(0, coeffs));
  EXPECT_TRUE(coeffs.empty());
  EXPECT_FALSE(cal.IsUsable());
  EXPECT_EQ(cal.revision, 7);
  EXPECT_EQ(cal.spectralResponse.status, LoadNotLoaded);

  cal.AddPage();
  int32_t order = 0;
  // A new page asks for a straight line through its points and order 6 for the temperature
  // polynomial.
  ASSERT_TRUE(cal.GetCoeffsOrder(0, order));
  EXPECT_EQ(order, 1);
  ASSERT_TRUE(cal.GetTempCoeffsOrder(0, order));
  EXPECT_EQ(order, 6);
  CurveList r, t;
  EXPECT_FALSE(cal.GetLookupTable(0, r, t));
  // An existing page without a table counts 0, while a page that does not exist gives -1.
  EXPECT_EQ(cal.GetLookupCount(0), 0);
  EXPECT_EQ(cal.GetLookupCount(1), -1);
  EXPECT_EQ(cal.GetPage(0)->GetIndex(), 0);
  // The failed call also resets order, which still held 6 from the read above.
  EXPECT_FALSE(cal.GetCoeffsOrder(5, order));
  EXPECT_EQ(order, 0);

  // Positive orders need one coefficient more than the order. The codes -1 and -2 stand for two
  // coefficients, and order 0 and lower codes for none. INT32_MAX stays as it is, since adding one
  // would overflow.
  struct
  {
    int32_t order, count;
  } counts[] = {{3, 4}, {1, 2}, {0, 0}, {-1, 2}, {-2, 2}, {-3, 0}, {INT32_MIN, 0}, {INT32_MAX, INT32_MAX}};
  for (const auto& c : counts)
    EXPECT_EQ(GetCoeffCount(c.order), c.count) << c.order;
}

TEST(VemkFile, OverridesHideTheFitForReaders)
{
  CVemkFile cal;
  cal.AddPage();
  const double given[] = {1.5, 2.5, 3.5};
  // Order -2 takes two coefficients, so the third value given is ignored.
  ASSERT_TRUE(cal.SetCoeffsOverride(0, -2, given, true));
  CurveList coeffs;
  ASSERT_TRUE(cal.GetCoeffs(0, coeffs));
  EXPECT_EQ(coeffs, (CurveList{1.5, 2.5}));
  int32_t order = 0;
  cal.GetCoeffsOrder(0, order);
  EXPECT_EQ(order, -2);
  EXPECT_TRUE(cal.IsUsable());
  // Equality needs the same number of values as well as close ones: one value against two stored
  // is unequal.
  EXPECT_TRUE(cal.PageCoeffsEqual(0, -2, std::span<const double>(given, 2)));
  EXPECT_FALSE(cal.PageCoeffsEqual(0, -2, std::span<const double>(given, 1)));
  // A difference of 5e-9 still counts as equal, so the comparison has a tolerance.
  const double close[] = {1.5 + 5e-9, 2.5};
  EXPECT_TRUE(cal.PageCoeffsEqual(0, -2, close));

  // The caller-array form respects its capacity.
  double out[2] = {};
  EXPECT_TRUE(cal.GetCoeffs(0, out, 2));
  EXPECT_FALSE(cal.GetCoeffs(0, out, 1));

  // Switching the override off brings the page's own order 1 back; the values passed along no
  // longer show to readers.
  ASSERT_TRUE(cal.SetCoeffsOverride(0, -2, given, false));
  cal.GetCoeffsOrder(0, order);
  EXPECT_EQ(order, 1);
  EXPECT_FALSE(cal.PageCoeffsEqual(0, -2, std::span<const double>(given, 2)));
  // Orders beyond the codes are clamped; missing values are 0.
  ASSERT_TRUE(cal.SetTempCoeffsOverride(0, 1000, given, true));
  cal.GetTempCoeffsOrder(0, order);
  EXPECT_EQ(order, kMaxFittedOrder);
  // Three values were given for 32 coefficients, so those from index 3 on are filled with 0.
  cal.GetTempCoeffs(0, coeffs);
  EXPECT_EQ(coeffs.size(), 32u);
  EXPECT_EQ(coeffs[3], 0.0);
}

TEST(VemkFile, BackgroundImagesAndTheirChecksums)
{
  CVemkFile cal;
  cal.AddPage();
  ASSERT_TRUE(cal.AddBackgroundFile(0, 3, 2, Image(EElementType::UInt16, 6, 1)));
  uint32_t first = 0;
  ASSERT_TRUE(cal.GetBackgroundFileCrc(0, 3, 2, first));
  const auto second = Image(EElementType::UInt16, 6, 7);
  // The same page and the same two numbers address the same entry, so this replaces the image, and
  // the checksum must follow it.
  ASSERT_TRUE(cal.AddBackgroundFile(0, 3, 2, second));
  EXPECT_EQ(cal.pages[0]->backgroundFiles.size(), 1u);
  uint32_t crc = 0;
  ASSERT_TRUE(cal.GetBackgroundFileCrc(0, 3, 2, crc));
  // Six UInt16 elements make 12 bytes, and the checksum runs over exactly those.
  EXPECT_EQ(crc, CalcCRC32(second->GetData(), 12));
  EXPECT_NE(crc, first);

  // Images of another element count, or none, are refused.
  EXPECT_FALSE(cal.AddBackgroundFile(0, 4, 2, second));
  EXPECT_FALSE(cal.AddBackgroundFile(0, 3, 2, nullptr));
  // The calibration has page 0 alone, so page 1 is refused even with a valid image.
  EXPECT_FALSE(cal.AddBackgroundFile(1, 3, 2, second));

  std::vector<double> values;
  ASSERT_TRUE(cal.GetBackgroundImageValues(0, 3, 2, values));
  EXPECT_EQ(values, std::vector<double>(6, 0x0707));
  // 2 by 3 has the same six elements but is another key, so nothing is found.
  EXPECT_FALSE(cal.GetBackgroundImageValues(0, 2, 3, values));
  double small[5];
  // Five places cannot take six values, so the call refuses instead of copying a part.
  EXPECT_FALSE(cal.GetBackgroundImageValues(0, 3, 2, small, 5));
  EXPECT_TRUE(cal.HasBackgroundFile(0, 3, 2));
  EXPECT_TRUE(cal.RemoveBackgroundFile(0, 3, 2));
  EXPECT_FALSE(cal.HasBackgroundFiles(0));

  double value = 1.0;
  // The value is stored at once but reads as 0 until the page is switched to the value type, after
  // which the same 12.5 appears.
  cal.SetBackgroundValue(0, 12.5);
  cal.GetBackgroundValue(0, value);
  EXPECT_EQ(value, 0.0); // not of the value type
  cal.SetBackgroundType(0, BackgroundValue);
  cal.GetBackgroundValue(0, value);
  EXPECT_EQ(value, 12.5);
}

TEST(VemkFile, TagsCompareIgnoringCase)
{
  CVemkFile cal;
  cal.AddPage();
  // Index -1 addresses the calibration itself, and 0 and up its pages.
  EXPECT_TRUE(cal.SetTag(-1, "a", "1"));
  // The second call finds the tag despite the case and changes its value only; the name keeps its
  // first spelling.
  EXPECT_TRUE(cal.SetTag(-1, "A", "2"));
  ASSERT_EQ(cal.tags.size(), 1u);
  EXPECT_EQ(cal.tags[0].name, "a");
  std::string value;
  EXPECT_TRUE(cal.GetTag("A", value));
  EXPECT_EQ(value, "2");
  EXPECT_TRUE(cal.SetTag(0, "page", "p"));
  // Page 1 does not exist, and -2 is neither a page nor the calibration.
  EXPECT_FALSE(cal.SetTag(1, "page", "p"));
  EXPECT_FALSE(cal.SetTag(-2, "x", "y"));
  EXPECT_TRUE(cal.RemoveTag(0, "PAGE"));
  EXPECT_FALSE(cal.RemoveTag(0, "page"));
  EXPECT_TRUE(cal.ClearTags());
  EXPECT_TRUE(cal.tags.empty());
}

TEST(VemkFile, CopiesExtractionAndCombination)
{
  CVemkFile cal;
  ASSERT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  cal.SetFov(1.0, 2.0, true);
  for (int p = 0; p < 3; ++p) {
    auto page = cal.AddPage();
    page->AddCalPoint(20.0 + p, 1.0, 1000.0 + p, true);
    // The tag records the page's original index, so later checks can tell which page ended up
    // where.
    page->tags.emplace_back("page", std::to_string(p));
  }
  cal.revision = 8;

  CVemkFile copy(cal);
  // The copy does not take over the source's revision 8, nor the 7 that a new calibration starts
  // with.
  EXPECT_EQ(copy.revision, 0);
  ASSERT_EQ(copy.GetPageCount(), 3u);
  // The copy is deep: pages and points are new objects, and their links back must lead into the
  // copy. A link left on the source would let an edit of the copy reach the wrong calibration.
  EXPECT_NE(copy.pages[1].get(), cal.pages[1].get());
  EXPECT_NE(copy.pages[1]->points[0].get(), cal.pages[1]->points[0].get());
  EXPECT_EQ(copy.pages[1]->owner, &copy);
  EXPECT_EQ(copy.pages[1]->points[0]->page.lock(), copy.pages[1]);
  EXPECT_EQ(copy.pages[1]->points[0]->radiance, cal.pages[1]->points[0]->radiance);

  CVemkFile one;
  // Extraction copies: the source still has its three pages afterwards, and settings such as the
  // field of view come along.
  ASSERT_TRUE(cal.ExtractPage(one, 2));
  ASSERT_EQ(one.GetPageCount(), 1u);
  EXPECT_EQ(one.pages[0]->tags[0].value, "2");
  EXPECT_TRUE(one.fov.valid);
  EXPECT_EQ(cal.GetPageCount(), 3u);
  EXPECT_FALSE(cal.ExtractPage(one, 3));

  CVemkFile empty;
  CVemkFile combined;
  // Settings from source 0 (one page): presets without a page of their own
  // get new pages.
  one.fov.horz = 9.0;
  // The position in the array is the preset. Empty and null sources still take up a preset, so
  // four sources give four pages.
  const std::array<const CVemkFile*, 4> sources = {&one, &empty, nullptr, &cal};
  CVemkFile::CombinePages(combined, sources, 0);
  ASSERT_EQ(combined.GetPageCount(), 4u);
  EXPECT_EQ(combined.pages[0]->tags[0].value, "2");
  EXPECT_TRUE(combined.pages[1]->tags.empty());
  EXPECT_TRUE(combined.pages[2]->points.empty());
  // A source supplies its first page to its preset: cal sits at 3 but gives its page 0.
  EXPECT_EQ(combined.pages[3]->tags[0].value, "0");
  EXPECT_EQ(combined.fov.horz, 9.0);
  // Settings from source 3: those presets keep its pages.
  CVemkFile::CombinePages(combined, sources, 3);
  EXPECT_EQ(combined.pages[1]->tags[0].value, "1");
  EXPECT_EQ(combined.pages[2]->tags[0].value, "2");
  EXPECT_EQ(combined.fov.horz, 1.0);

  // The target may be one of the sources.
  CVemkFile::CombinePages(one, std::array<const CVemkFile*, 8>{&cal, &one}, 9);
  // Eight entries give eight pages though six are null. Page 1 must hold what one contained before
  // the call, tag 2, so the target may not be cleared before it is read.
  ASSERT_EQ(one.GetPageCount(), 8u);
  EXPECT_EQ(one.pages[1]->tags[0].value, "2");

  // A target index past the end adds the pages in between: three pages become six.
  ASSERT_TRUE(copy.CopyPageFrom(cal, 0, 5));
  EXPECT_EQ(copy.GetPageCount(), 6u);
  EXPECT_EQ(copy.pages[5]->points.size(), 1u);
  EXPECT_FALSE(copy.GetPage(5)->lookupRadiance.empty());
  EXPECT_FALSE(copy.CopyPageFrom(cal, 0, 8));
  // The page that remains moves to position 0, and its index must follow.
  EXPECT_TRUE(copy.KeepOnlyPage(5));
  EXPECT_EQ(copy.pages[0]->GetIndex(), 0);
}

TEST(VemkFile, PointsOfARemovedPageAreInert)
{
  CVemkFile cal;
  // Declared outside the inner block so that it outlives both the removal and the local page
  // pointer.
  std::shared_ptr<CVemkFile::SCalPoint> point;
  {
    auto page = cal.AddPage();
    point = page->AddCalPoint(20.0, 1.0, 1000.0, true);
    cal.RemovePage(page);
  }
  // The setters find no page behind the point and change nothing, so the four checks below still
  // see the original values.
  point->SetTemperature(50.0, true);
  point->SetEmissivity(0.5, true);
  point->SetMeasurement(5.0, true);
  point->SetEnabled(false, true);
  EXPECT_EQ(point->temperature, 20.0);
  EXPECT_EQ(point->emissivity, 1.0);
  EXPECT_EQ(point->measurement, 1000.0);
  EXPECT_TRUE(point->enabled);
  point->SetReflectedConstant(3.0, true); // stored; nothing to recompute
  EXPECT_EQ(point->reflectedRadianceType, ReflectedConstant);
}

// ---------------------------------------------------------------------------
// Spectral weighting

TEST(VemkSpectral, TopHatGridsAndBands)
{
  CVemkFile cal;
  ASSERT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.001));
  // (5 - 3) / 0.001 steps plus the end point make 2001.
  EXPECT_EQ(cal.spectralResponse.gridWavelength.size(), 2001u);
  EXPECT_EQ(cal.bandpass.low, 3.0);
  EXPECT_EQ(cal.bandpass.high, 5.0);
  const double band = cal.CalcBandRadiance(25.0, 1.0);
  EXPECT_EQ(band, ReferenceBand(3.0, 5.0, 0.001, 25.0, 1.0));
  // The right-endpoint sum leaves the first grid point out.
  CurveList grid, values;
  cal.GetSpectralRadianceCurve(grid, values, 25.0, 1.0);
  // The two sums differ only at the ends: the right sum is the left sum plus the step times (last
  // - first).
  EXPECT_NEAR(band, IntegrateLeftSum(grid, values) + (values.back() - values.front()) * 0.001, 1e-12 * band);

  // Reversed limits are stored as given, but the grid starts at the lower one. A step of 0.5 alone
  // would give 5 points from 3 to 5; the grid has 10.
  ASSERT_TRUE(cal.SetTopHatResponse(5.0, 3.0, 0.5));
  EXPECT_EQ(cal.spectralResponse.gridWavelength.size(), 10u);
  EXPECT_EQ(cal.spectralResponse.gridWavelength.front(), 3.0);
  EXPECT_EQ(cal.bandpass.low, 5.0);
  EXPECT_EQ(cal.bandpass.high, 3.0);

  // A step that is zero, negative or NaN is refused, and the last good step of 0.5 stays in force.
  for (const double step : {0.0, -1.0, std::nan("")})
    EXPECT_FALSE(cal.SetTopHatResponse(3.0, 5.0, step));
  EXPECT_EQ(cal.delta, 0.5);

  // A grid too fine to integrate is left empty: every band radiance is 0.
  ASSERT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 1e-5));
  EXPECT_TRUE(cal.spectralResponse.gridWavelength.empty());
  EXPECT_EQ(cal.CalcBandRadiance(25.0, 1.0), 0.0);
}

TEST(VemkSpectral, ResponseFiles)
{
  CMemoryFileSystem fs;
  PutText(fs, L"peak2.txt", "3 0.5\n4 2\n5 1\n6 0.4\n");
  PutText(fs, L"flat.txt", "3 0\n4 0\n5 0\n");
  PutText(fs, L"coarse.txt", "3 1\n3.05 1\n3.1 1\n3.15 1\n3.2 1\n");
  PutText(fs, L"fine.txt", "3 1\n3.002 1\n3.004 1\n3.006 1\n3.008 1\n3.01 1\n3.012 1\n3.014 1\n3.016 1\n3.018 1\n");
  PutText(fs, L"one.txt", "3 1\n");
  PutText(fs, L"bad.txt", "3\n");
  PutText(fs, L"noted.txt", "3 1\n4 1\n  # measured at 20 C\n");
  PutText(fs, L"falling.txt", "# wavelength, response\n4 1\n3 1\n");

  CVemkFile cal;
  EXPECT_EQ(cal.SetResponseFile(fs, "peak2.txt"), LoadOk);
  EXPECT_FALSE(cal.topHat);
  EXPECT_TRUE(cal.HasResponseFile());
  // Responses are divided by their peak: with a peak of 2, the sample 0.5 becomes 0.25.
  EXPECT_EQ(cal.spectralResponse.response, (CurveList{0.25, 1.0, 0.5, 0.2}));
  EXPECT_EQ(cal.bandpass.low, 4.0); // first sample above 0.5
  // The sample at 5 is exactly 0.5 after scaling and does not count as above it, so both limits
  // fall on 4.
  EXPECT_EQ(cal.bandpass.high, 4.0);

  // No sample above 0.5: the band spans the file.
  EXPECT_EQ(cal.SetResponseFile(fs, "flat.txt"), LoadOk);
  EXPECT_EQ(cal.bandpass.low, 3.0);
  EXPECT_EQ(cal.bandpass.high, 5.0);

  // Reads the spacing from the first two grid points, so it needs a grid of at least two.
  const auto step = [&] {
    const CurveList& grid = cal.spectralResponse.gridWavelength;
    return grid[1] - grid[0];
  };
  EXPECT_EQ(cal.SetResponseFile(fs, "coarse.txt"), LoadOk);
  EXPECT_NEAR(step(), 0.01, 1e-3); // samples every 0.05 resampled at 0.01
  EXPECT_EQ(cal.SetResponseFile(fs, "fine.txt"), LoadOk);
  EXPECT_NEAR(step(), 0.002, 1e-6); // samples every 0.002 keep their step
  EXPECT_EQ(cal.spectralResponse.gridWavelength.size(), 10u);
  // A comment after the data is a comment.
  EXPECT_EQ(cal.SetResponseFile(fs, "noted.txt"), LoadOk);
  EXPECT_EQ(cal.spectralResponse.wavelength, (CurveList{3.0, 4.0}));

  // Failures fall back to a top-hat on the stored range.
  struct
  {
    const char* path;
    int32_t status;
  } failures[] = {{"missing.txt", LoadMissing},
                  {"bad.txt", LoadUnreadable},
                  {"one.txt", LoadTooShort},
                  {"falling.txt", LoadUnreadable}};
  for (const auto& f : failures) {
    SCOPED_TRACE(f.path);
    // A new object for each case keeps the results of one failure out of the next.
    CVemkFile fallback;
    EXPECT_EQ(fallback.SetResponseFile(fs, f.path), f.status);
    EXPECT_TRUE(fallback.topHat);
    EXPECT_FALSE(fallback.spectralResponse.enabled);
    EXPECT_EQ(fallback.spectralResponse.gridWavelength.size(), 2001u);
  }
  // The log names the line that made the file unreadable.
  EXPECT_NE(CLog::GetInstance().GetMemoryText().find(
                "Spectral response file falling.txt: line 3: the wavelength 3 falls below the 4 before it"),
            std::string::npos);
}

TEST(VemkSpectral, AdditionalResponsesAndModtran)
{
  CMemoryFileSystem fs;
  PutText(fs, L"half.txt", "2 0.5\n6 0.5\n");
  // Read as wavenumbers per cm, 4000 to 1500 span 2.5 to about 6.7 micrometres, which covers the 3
  // to 5 band used here.
  PutText(fs, L"modtran.txt", "FREQ\n1500 0.5 0.0001\n4000 0.5 0.0001\n");
  CVemkFile cal;
  ASSERT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  const double plain = cal.CalcBandRadiance(30.0, 1.0);

  // Added as disabled: the file loads, but the band radiance must not change yet.
  EXPECT_EQ(cal.AddAdditionalResponse(fs, "half.txt", false), LoadOk);
  EXPECT_EQ(cal.CalcBandRadiance(30.0, 1.0), plain);
  ASSERT_TRUE(cal.SetAdditionalResponseEnabled(fs, 0, true));
  // The flat 0.5 halves the radiance, so additional responses are not scaled to a peak of 1 as the
  // main response is.
  EXPECT_NEAR(cal.CalcBandRadiance(30.0, 1.0), plain / 2.0, 1e-14 * plain);
  // A file that fails to load leaves no entry behind, so the count stays at 1.
  EXPECT_EQ(cal.AddAdditionalResponse(fs, "missing.txt", true), LoadMissing);
  EXPECT_EQ(cal.GetAdditionalResponseCount(), 1u);
  ASSERT_TRUE(cal.RemoveAdditionalResponse(0));
  EXPECT_EQ(cal.CalcBandRadiance(30.0, 1.0), plain);

  // A missing file reports its status and leaves the radiance without any atmosphere.
  EXPECT_EQ(cal.SetModtranFile(fs, "nothere.txt", 3), LoadMissing);
  EXPECT_EQ(cal.CalcBandRadiance(30.0, 1.0), plain);
  ASSERT_EQ(cal.SetModtranFile(fs, "modtran.txt", 1), LoadOk);
  // With terms 1 only the transmission of 0.5 acts, and the path radiance reads as 0.
  EXPECT_NEAR(cal.CalcBandRadiance(30.0, 1.0), plain / 2.0, 1e-14 * plain);
  EXPECT_NEAR(cal.CalcBandTransmission(), 0.5, 1e-15);
  EXPECT_EQ(cal.CalcBandPathRadiance(), 0.0);

  // The path term alone: added, not weighted by the emissivity.
  cal.SetModtranTerms(2);
  CurveList grid, path;
  cal.GetPathThermalCurve(grid, path);
  const double pathBand = IntegrateRightSum(grid, path);
  EXPECT_GT(pathBand, 0.0);
  EXPECT_NEAR(cal.CalcBandRadiance(30.0, 1.0), plain + pathBand, 1e-12 * plain);
  // Emissivity 0 removes the emitted part, leaving the path term alone. The variant without
  // atmosphere gives 0 for the same input.
  EXPECT_NEAR(cal.CalcBandRadiance(30.0, 0.0), pathBand, 1e-15);
  EXPECT_NEAR(cal.CalcBandPathRadiance(), pathBand, 1e-15);
  EXPECT_EQ(cal.CalcBandRadianceNoAtmosphere(30.0, 0.0), 0.0);

  // A point reflecting its surroundings counts the path term in each of its
  // two band radiances.
  const double twice = cal.CalcPointRadiance(30.0, 0.5, ReflectedCalculate, 20.0, 1.0, 0.0);
  // Emissivity 0.5 leaves 1 - 0.5 to reflect, hence the second band radiance at 20 degrees with
  // factor 0.5.
  EXPECT_NEAR(twice,
              cal.CalcBandRadianceNoAtmosphere(30.0, 0.5) + cal.CalcBandRadianceNoAtmosphere(20.0, 0.5) + 2 * pathBand,
              1e-12 * twice);
  // A constant reflection is added once as it stands; the path term comes in only through the
  // single band radiance.
  EXPECT_EQ(cal.CalcPointRadiance(30.0, 0.5, ReflectedConstant, 0.0, 0.0, 7.0), cal.CalcBandRadiance(30.0, 0.5) + 7.0);
}

// ---------------------------------------------------------------------------
// Page fits

TEST(VemkFits, RadianceFitOrderAndRange)
{
  CVemkFile cal;
  ASSERT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  auto page = cal.AddPage();
  page->AddCalPoint(20.0, 1.0, 1000.0, true);
  page->AddCalPoint(40.0, 1.0, 2000.0, true);
  const double r1 = page->points[0]->radiance;
  const double r2 = page->points[1]->radiance;
  ASSERT_EQ(page->coeffs.size(), 2u);
  // The line through (1000, r1) and (2000, r2) has slope (r2 - r1) / 1000, and r1 less 1000 times
  // that slope is 2 r1 - r2.
  EXPECT_NEAR(page->coeffs[0], 2 * r1 - r2, 1e-12);
  EXPECT_NEAR(page->coeffs[1], (r2 - r1) / 1000.0, 1e-15);
  EXPECT_NEAR(page->r2, 1.0, 1e-12);
  EXPECT_TRUE(cal.IsUsable());

  // Colder than all: first.
  page->AddCalPoint(10.0, 1.0, 500.0, true);
  // Points are kept in order of temperature, so the last one added moves to the front and the
  // others shift up by one.
  EXPECT_EQ(page->points[0]->temperature, 10.0);
  EXPECT_EQ(page->minTemperature, 10.0);
  EXPECT_EQ(page->maxTemperature, 40.0);

  // Three points carry at most order 2, so 5 is cut to 2. Order 0 is raised to 1, and -1 also
  // gives the highest order possible.
  struct
  {
    int32_t asked, stored;
  } orders[] = {{5, 2}, {0, 1}, {-1, 2}, {1, 1}};
  for (const auto& o : orders) {
    page->SetOrder(o.asked);
    EXPECT_EQ(page->order, o.stored) << o.asked;
  }
  // The temperature order stays within 1 to 6; a negative request gives 6.
  page->SetTempOrder(0);
  EXPECT_EQ(page->tempOrder, 1);
  page->SetTempOrder(9);
  EXPECT_EQ(page->tempOrder, 6);
  page->SetTempOrder(-4);
  EXPECT_EQ(page->tempOrder, 6);

  // Disabling the coldest moves the lower limits while the range is
  // automatic, and leaves them otherwise.
  page->points[0]->SetEnabled(false, true);
  // With the 10 degree point out, the 20 degree point sets all three lower limits: its
  // temperature, its 1000 counts and its radiance r1.
  EXPECT_EQ(page->minTemperature, 20.0);
  EXPECT_EQ(page->minCounts, 1000.0);
  EXPECT_EQ(page->minRadiance, r1);
  page->points[0]->SetEnabled(true, true);
  // Limits set by hand stop following the points until SetAutoRange takes the range from the
  // enabled points again.
  page->SetRange(1, 2, 3, 4, 5, 6);
  page->points[0]->SetEnabled(false, true);
  EXPECT_EQ(page->minTemperature, 1.0);
  page->SetAutoRange();
  EXPECT_EQ(page->minTemperature, 20.0);
  // One enabled point keeps the previous limits.
  page->points[1]->SetEnabled(false, true);
  // Only the 40 degree point is still enabled, and a range taken from it alone would have no
  // width.
  EXPECT_EQ(page->minTemperature, 20.0);
  EXPECT_EQ(page->maxTemperature, 40.0);
}

TEST(VemkFits, LookupTemperaturePolynomialAndPlanckForm)
{
  CVemkFile cal;
  ASSERT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  auto page = cal.AddPage();
  // Reversed limits are put in order: 10 to 20 in steps of 1 gives 11 rows.
  page->SetLookup(20.0, 10.0, 1.0, 1.0);
  ASSERT_EQ(page->lookupTemperature.size(), 11u);
  EXPECT_EQ(page->lookupTemperature.front(), 10.0);
  // Row 3 stands for 10 + 3 * 1 = 13 degrees.
  EXPECT_EQ(page->lookupRadiance[3], cal.CalcBandRadiance(13.0, 1.0));
  page->SetLookup(0.0, 1.0, 1.0, 1.0);
  // 0 to 1 in steps of 1 would be two rows, but the table has 10.
  EXPECT_EQ(page->lookupTemperature.size(), 10u);

  page->SetLookup(0.0, 100.0, 1.0, 1.0);
  // Normal equations of radiance powers to the twelfth: good, not exact.
  EXPECT_GT(page->tempR2, 0.9998);
  // Order 6 needs seven coefficients.
  ASSERT_EQ(page->tempCoeffs.size(), 7u);
  // The temperature polynomial turns radiance back into temperature.
  EXPECT_NEAR(EvaluatePolynomial(cal.CalcBandRadiance(55.0, 1.0), page->tempCoeffs), 55.0, 0.5);

  page->SetPlanckFit(true);
  EXPECT_GT(page->planckR2, 0.9999);
  EXPECT_EQ(page->planckF, 1.0);
  // The Planck form returns kelvin: 55 + 273.15 = 328.15.
  EXPECT_NEAR(PlanckTemperature(cal.CalcBandRadiance(55.0, 1.0), page->planckR, page->planckB, page->planckF), 328.15,
              0.5);
  double r = 0, b = 0, f = 0;
  CalcPlanckStartValues(3.0, 5.0, r, b, f);
  // Both starting values use the middle of the band, (3 + 5) / 2 = 4, and 1024 is 4 to the fifth
  // power.
  EXPECT_EQ(b, 14388.3 / 4.0);
  EXPECT_EQ(r, 2.0 * 11910.66 / 1024.0);

  // Without a table the Planck fit fails and keeps its starting values.
  page->lookupRadiance.clear();
  page->lookupTemperature.clear();
  page->FitPlanck();
  EXPECT_EQ(page->planckR2, 0.0);
  // r was computed above for the same 3 to 5 band, so equality shows that the page went back to
  // its starting values.
  EXPECT_EQ(page->planckR, r);

  // A table too costly for its grid is not built.
  page->SetLookup(0.0, 1e6, 0.01, 1.0);
  // One million degrees in steps of 0.01 would be about 100 million rows, each needing its own
  // band integral.
  EXPECT_TRUE(page->lookupRadiance.empty());
  EXPECT_EQ(page->tempR2, 0.0);
}

TEST(VemkFits, InverseCoefficients)
{
  CVemkFile cal;
  ASSERT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  auto page = cal.AddPage();
  page->AddCalPoint(20.0, 1.0, 1000.0, true);
  page->AddCalPoint(40.0, 1.0, 2000.0, true);
  CurveList inverse;
  ASSERT_TRUE(cal.CalcInverseCoeffs(0, inverse));
  // The inverse runs from radiance to counts, so the second point's radiance must return its 2000
  // counts.
  EXPECT_NEAR(EvaluatePolynomial(page->points[1]->radiance, inverse), 2000.0, 1e-6);

  const double offsetForm[] = {3.0, 4.0};
  // An override of order -1 is handed back unchanged as the inverse.
  cal.SetCoeffsOverride(0, -1, offsetForm, true);
  ASSERT_TRUE(cal.CalcInverseCoeffs(0, inverse));
  EXPECT_EQ(inverse, (CurveList{3.0, 4.0}));

  // An override of order 2: the fitted order is kept for the inverse.
  const double quadratic[] = {0.0, 1e-6, 1e-12};
  cal.SetCoeffsOverride(0, 2, quadratic, true);
  ASSERT_TRUE(cal.CalcInverseCoeffs(0, inverse));
  // Two coefficients, not three: the page's own order 1 decides the length, although the override
  // has order 2.
  EXPECT_EQ(inverse.size(), 2u);

  double r2 = -1.0;
  CurveList fit;
  ASSERT_TRUE(FitOverrideCoeffs(page->points, -2, fit, r2));
  EXPECT_EQ(fit.size(), 2u);
  EXPECT_NEAR(r2, 1.0, 1e-12);
  // The temperature fits below read the lookup table, so it has to be built first.
  page->SetLookup(0, 100, 1, 1);
  ASSERT_TRUE(FitOverrideTempCoeffs(*page, 3, fit, r2));
  EXPECT_EQ(fit.size(), 4u);
  ASSERT_TRUE(page->CalcInverseTempCoeffs(fit));
  // The inverse uses the page's temperature order 6 and so has seven coefficients, whatever the
  // list held from the order 3 fit.
  EXPECT_EQ(fit.size(), 7u);
}
