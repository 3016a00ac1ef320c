// Keyword include files: what is written for which page, merging into an
// existing file, importing as overrides, the keyword vocabulary and the
// precision match, and names that must stay beside the include file.

#include "core/calibration/VemkIncludeFile.h"
#include "core/base/ValueText.h"
#include "core/calibration/CalibrationImage.h"
#include "core/calibration/VemkFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/pixels/TypedBuffer.h"
#include "core/tests/file/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

using namespace qor;
using qor::test::Bytes;
using qor::test::CMemoryFileSystem;

namespace {

// A calibration of two pages fitted through three points each.
CVemkFile Fitted()
{
  // Three points are just enough for order 2. Tests rely on this: disabling a single point leaves
  // a page that cannot be fitted.
  CVemkFile cal;
  EXPECT_TRUE(cal.SetTopHatResponse(3.0, 5.0, 0.01));
  for (int p = 0; p < 2; ++p) {
    auto page = cal.AddPage();
    page->SetLookup(0.0, 100.0, 5.0, 1.0);
    page->AddCalPoint(10.0, 1.0, 1000.0, true);
    page->AddCalPoint(30.0, 1.0, 1800.0, true);
    page->AddCalPoint(60.0, 1.0, 3500.0, true);
    page->SetOrder(2);
    page->SetTempOrder(2);
  }
  return cal;
}

CKeywordHeader Header(CMemoryFileSystem& fs, const std::wstring& path)
{
  CKeywordHeader header;
  // A failed load is reported here, but the header is still returned, so later value checks in the
  // test may fail as a result.
  EXPECT_TRUE(header.Load(&fs, path));
  return header;
}

void PutHeader(CMemoryFileSystem& fs, const std::wstring& path,
               const std::vector<std::pair<std::string, std::string>>& tags)
{
  // Starts from a new header on each call, so writing to the same path again does not carry over
  // keywords from an earlier case.
  CKeywordHeader header;
  header.InitNew(false);
  for (const auto& [keyword, value] : tags)
    header.SetTag(keyword, value);
  // ASSERT leaves only this helper, not the test that called it. It is allowed here because the
  // function returns void.
  ASSERT_TRUE(header.Save(&fs, path, false));
}

} // namespace

// Gives the two pages different values, writes the include file and looks the keywords up again. A
// suffix _0 or _1 names the page, and the bare keyword repeats the value of page 0.
TEST(VemkIncludeFile, KeywordsWrittenPerPage)
{
  CVemkFile cal = Fitted();
  cal.SetTpFactor(0, 0.95, true);
  cal.SetTpFactor(1, 0.5, true);
  cal.SetBackgroundType(0, BackgroundFile);
  std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(EElementType::UInt16, 640 * 512);
  std::memset(image->GetData(), 1, image->GetByteSize());
  cal.AddBackgroundFile(0, 640, 512, image);
  cal.SetBackgroundType(1, BackgroundValue);
  cal.SetBackgroundValue(1, 1234.5);
  cal.pages[1]->tags.emplace_back("lens", "25mm");
  CMemoryFileSystem fs;
  ASSERT_TRUE(cal.WriteIncludeFile(fs, L"d/rec.inc", L"d/rec.cal"));
  const CKeywordHeader header = Header(fs, L"d/rec.inc");
  // The result can be without a value, so the checks can tell a keyword that is absent, such as
  // IHFOV, from one written with an empty value, such as BgFile_1.
  const auto value = [&](const char* keyword) { return header.FindValue(keyword); };

  // Only the bare name of the calibration is written, without its folder, because importing
  // accepts nothing but a name beside the include file.
  EXPECT_EQ(value("CAFile"), "rec.cal");
  EXPECT_EQ(value("SBPLo"), "3");
  EXPECT_EQ(value("SBPUp"), "5");
  // Neither a field of view nor a range has been set, so their keywords are left out, not written
  // as zeros.
  EXPECT_FALSE(value("IHFOV"));
  EXPECT_FALSE(value("SltRng"));
  EXPECT_EQ(value("TPFact_0"), "0.95");
  EXPECT_EQ(value("TPFact"), "0.95");
  EXPECT_EQ(value("TPFact_1"), "0.5");
  EXPECT_EQ(value("BgType_0"), "file");
  EXPECT_EQ(value("BgValu_0"), "0");
  EXPECT_EQ(value("BgFile_0"), "rec-PS0.bgimg");
  EXPECT_EQ(value("BgType_1"), "fix");
  EXPECT_EQ(value("BgValu_1"), "1234.5");
  EXPECT_EQ(value("BgFile_1"), "");
  EXPECT_EQ(value("EuRaw_1"), "Raw");
  EXPECT_EQ(value("DaUnit_0"), "W/(sr-cm^2)");
  EXPECT_EQ(value("PolyOrder_0"), "2");
  // The expected text is made with the same number formatting, so the comparison with the fitted
  // coefficient is exact.
  EXPECT_EQ(value("Coeff2_1"), DoubleToString(cal.pages[1]->coeffs[2]));
  EXPECT_EQ(value("Coeff2"), DoubleToString(cal.pages[0]->coeffs[2]));
  EXPECT_EQ(value("TempPolyOrder_1"), "2");
  // Order 2 has the coefficients 0 to 2, so there must be no keyword for a third.
  EXPECT_FALSE(value("Coeff3_0"));
  EXPECT_EQ(value("lens_1"), "25mm");

  uint16_t width = 0;
  uint16_t height = 0;
  std::shared_ptr<ITypedBuffer> read;
  // The image goes into a file of its own beside the include file, under the name given in
  // BgFile_0.
  ASSERT_TRUE(ReadCalibrationImage(fs, L"d/rec-PS0.bgimg", width, height, read));
  EXPECT_EQ(width, 640);

  // Without images, type 3 writes "none"; with fewer enabled points than the
  // order needs only the page tags are written.
  cal.ClearBackgroundFiles(0);
  // Page 1 keeps two enabled points, while its order of 2 needs three. Its polynomial keywords
  // disappear but the lens tag stays.
  cal.pages[1]->points[2]->SetEnabled(false, true);
  cal.SetFov(1.0, 2.0, true);
  // A new file name matters here. Writing to rec.inc would merge into it, and keywords left from
  // the first write could hide that they are no longer written.
  ASSERT_TRUE(cal.WriteIncludeFile(fs, L"d/two.inc", L"d/rec.cal"));
  const CKeywordHeader second = Header(fs, L"d/two.inc");
  EXPECT_EQ(second.FindValue("BgType_0"), "none");
  EXPECT_EQ(second.FindValue("BgFile_0"), "");
  EXPECT_FALSE(second.FindValue("PolyOrder_1"));
  EXPECT_FALSE(second.FindValue("EuRaw_1"));
  EXPECT_EQ(second.FindValue("lens_1"), "25mm");
  EXPECT_EQ(second.FindValue("IVFOV"), "2");
}

TEST(VemkIncludeFile, MergesIntoAnExistingFileOrFails)
{
  const CVemkFile cal = Fitted();
  CMemoryFileSystem fs;
  // Camera is foreign to the calibration and must survive. The other keyword is spelled in lower
  // case to show that it is replaced, not joined by a second entry.
  PutHeader(fs, L"rec.inc", {{"Camera", "X"}, {"sbplo", "9"}});
  ASSERT_TRUE(cal.WriteIncludeFile(fs, L"rec.inc", L"rec.cal"));
  const CKeywordHeader header = Header(fs, L"rec.inc");
  EXPECT_EQ(header.FindValue("Camera"), "X");
  EXPECT_EQ(header.FindValue("SBPLo"), "3");
  std::size_t lows = 0;
  // A lookup returns one value and would not reveal a duplicate, so the entries are counted
  // without regard to case.
  for (const STextPair& tag : header.GetTags())
    lows += EqualsNoCase(tag.name, "SBPLo") ? 1 : 0;
  EXPECT_EQ(lows, 1u);

  // An existing file that does not load is not replaced.
  fs.Put(L"bad.inc", Bytes{'n', 'o'});
  EXPECT_FALSE(cal.WriteIncludeFile(fs, L"bad.inc", L"rec.cal"));
  EXPECT_EQ(fs.BytesOf(L"bad.inc"), (Bytes{'n', 'o'}));

  // An image that cannot be written fails the whole, before the header.
  CVemkFile withImage = Fitted();
  withImage.SetBackgroundType(0, BackgroundFile);
  std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(EElementType::UInt8, 4);
  std::memset(image->GetData(), 0, 4);
  withImage.AddBackgroundFile(0, 2, 2, image);
  // Ten bytes are too few for the image file. As images are written before the header, the failure
  // leaves no include file that names an unusable image.
  fs.nextWriteLimit = 10;
  EXPECT_FALSE(withImage.WriteIncludeFile(fs, L"new.inc", L"rec.cal"));
  EXPECT_FALSE(fs.Has(L"new.inc"));
}

// Exports to a pair of files and imports them again. On import a value becomes an override only
// where it differs from what the calibration gives, so the page without an override must come back
// without one.
TEST(VemkIncludeFile, ExportAndImportReproduceOverrides)
{
  CVemkFile cal = Fitted();
  const double radiance[] = {0.1, 0.2, 0.3, 0.4};
  cal.SetCoeffsOverride(1, 3, radiance, true);
  cal.SetRange(42.0, true);
  CMemoryFileSystem fs;
  // The extension of the given path is replaced: x.anything leads to x.inc and x.cal.
  ASSERT_TRUE(cal.ExportIncludeFile(fs, L"d/x.anything", false));
  ASSERT_TRUE(fs.Has(L"d/x.inc"));
  ASSERT_TRUE(fs.Has(L"d/x.cal"));

  CVemkFile imported;
  ASSERT_TRUE(imported.ImportIncludeFile(fs, L"d/x.inc"));
  EXPECT_FALSE(imported.pages[0]->coeffsOverride.valid);
  EXPECT_FALSE(imported.pages[0]->tempCoeffsOverride.valid);
  // The band was written as 3 and 5, which equals the top-hat of the calibration, so nothing is
  // overridden.
  EXPECT_FALSE(imported.bandpassOverride.valid);
  ASSERT_TRUE(imported.pages[1]->coeffsOverride.valid);
  EXPECT_EQ(imported.pages[1]->coeffsOverride.order, 3);
  EXPECT_EQ(imported.pages[1]->coeffsOverride.coeffs, (CurveList{0.1, 0.2, 0.3, 0.4}));
  EXPECT_TRUE(imported.range.valid);
  EXPECT_FALSE(imported.fov.valid);
}

// Saves one calibration, then imports a series of small include files that all name it. Each case
// holds just the keywords its rule is about.
TEST(VemkIncludeFile, ImportRules)
{
  const CVemkFile cal = Fitted();
  CMemoryFileSystem fs;
  ASSERT_TRUE(cal.Save(fs, L"d/c.cal", 0));
  const std::string c0 = DoubleToString(cal.pages[0]->coeffs[0]);
  const std::string c1 = DoubleToString(cal.pages[0]->coeffs[1]);
  const std::string c2 = DoubleToString(cal.pages[0]->coeffs[2]);
  using Tags = std::vector<std::pair<std::string, std::string>>;
  struct SCase
  {
    const char* name;
    Tags tags;
    bool ok;
    std::function<void(const CVemkFile&)> check;
  };
  const SCase cases[] = {
      {"band equal at its precision",
       {{"SBPLo", "3.00"}, {"SBPUp", "5"}},
       true,
       [](const CVemkFile& c) { EXPECT_FALSE(c.bandpassOverride.valid); }},
      {"band differing in the last digit",
       {{"SBPLo", "3.01"}, {"SBPUp", "5"}},
       true,
       [](const CVemkFile& c) {
         // With two decimals in the text the values are compared at two decimals, so 3.01 differs
         // from 3, whereas 3.00 in the case before does not.
         EXPECT_TRUE(c.bandpassOverride.valid);
         EXPECT_EQ(c.bandpassOverride.low, 3.01);
       }},
      {"matching polynomial",
       {{"PolyOrder_0", "2"}, {"Coeff0_0", c0}, {"Coeff1_0", c1}, {"Coeff2_0", c2}},
       true,
       [](const CVemkFile& c) { EXPECT_FALSE(c.pages[0]->coeffsOverride.valid); }},
      {"another order",
       {{"PolyOrder_0", "3"}, {"Coeff0_0", "1.5"}},
       true,
       [](const CVemkFile& c) {
         ASSERT_TRUE(c.pages[0]->coeffsOverride.valid);
         // Order 3 needs four coefficients. The three without a keyword are filled with 0.
         EXPECT_EQ(c.pages[0]->coeffsOverride.coeffs, (CurveList{1.5, 0.0, 0.0, 0.0}));
       }},
      {"bare keywords for page 0 only",
       {{"PolyOrder", "1"}, {"Coeff0", "7"}, {"Coeff1", "8"}, {"TPFact", "0.9"}},
       true,
       [](const CVemkFile& c) {
         EXPECT_EQ(c.pages[0]->coeffsOverride.coeffs, (CurveList{7.0, 8.0}));
         // Keywords without a suffix belong to page 0 only and must not spread to the other page.
         EXPECT_FALSE(c.pages[1]->coeffsOverride.valid);
         EXPECT_TRUE(c.pages[0]->tpfact.valid);
         EXPECT_FALSE(c.pages[1]->tpfact.valid);
       }},
      {"order without digits",
       {{"TempPolyOrder_1", "x"}},
       true,
       [](const CVemkFile& c) {
         ASSERT_TRUE(c.pages[1]->tempCoeffsOverride.valid);
         // A text without digits reads as order 0 and yet makes a valid override, with an empty
         // coefficient list instead of a single constant.
         EXPECT_EQ(c.pages[1]->tempCoeffsOverride.order, 0);
         EXPECT_TRUE(c.pages[1]->tempCoeffsOverride.coeffs.empty());
       }},
      {"huge order clamped",
       {{"PolyOrder_1", "99999999999"}},
       true,
       [](const CVemkFile& c) { EXPECT_EQ(c.pages[1]->coeffsOverride.order, kMaxFittedOrder); }},
      {"background texts",
       {{"BgType_0", "FIX"}, {"BgValu_0", "12"}, {"BgType_1", "auto"}},
       true,
       [](const CVemkFile& c) {
         // Background texts are matched without regard to case here, unlike those of the XML form.
         // The text auto is not taken as a type and leaves the background unset.
         EXPECT_EQ(c.pages[0]->background.type, BackgroundValue);
         EXPECT_EQ(c.pages[0]->background.value, 12.0);
         EXPECT_EQ(c.pages[1]->background.type, BackgroundNotSet);
       }},
      {"missing image file",
       {{"BgType_0", "FILE"}, {"BgFile_0", "none.bgimg"}},
       true,
       [](const CVemkFile& c) { EXPECT_EQ(c.pages[0]->background.type, BackgroundNone); }},
      {"image outside the folder",
       {{"BgType_0", "file"}, {"BgFile_0", "../d/i.bgimg"}},
       true,
       [](const CVemkFile& c) { EXPECT_EQ(c.pages[0]->background.type, BackgroundNone); }},
      {"image beside",
       {{"BgType_0", "file"}, {"BgFile_0", "i.bgimg"}},
       true,
       [](const CVemkFile& c) {
         EXPECT_EQ(c.pages[0]->background.type, BackgroundFile);
         EXPECT_TRUE(c.HasBackgroundFile(0, 2, 1));
       }},
  };
  std::shared_ptr<ITypedBuffer> image = CreateTypedBuffer(EElementType::UInt8, 2);
  std::memset(image->GetData(), 5, 2);
  // The image exists before any case runs. The path ../d/i.bgimg would lead to this very file, so
  // that case is turned down for the form of the name, not for a missing file.
  ASSERT_TRUE(WriteCalibrationImage(fs, L"d/i.bgimg", 2, 1, image));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Tags tags = c.tags;
    tags.emplace_back("CAFile", "c.cal");
    PutHeader(fs, L"d/i.inc", tags);
    CVemkFile imported;
    ASSERT_EQ(imported.ImportIncludeFile(fs, L"d/i.inc"), c.ok);
    c.check(imported);
  }

  // The calibration must be named by a bare name of a file beside it.
  for (const char* name : {"../d/c.cal", "d/c.cal", "/d/c.cal", "missing.cal"}) {
    SCOPED_TRACE(name);
    PutHeader(fs, L"d/i.inc", {{"CAFile", name}});
    CVemkFile imported;
    // The added page shows that a refused import leaves the object as it was.
    imported.AddPage();
    EXPECT_FALSE(imported.ImportIncludeFile(fs, L"d/i.inc"));
    EXPECT_EQ(imported.GetPageCount(), 1u);
  }
  // Without CAFile there is no calibration to start from, so the import fails although the other
  // keyword is fine.
  PutHeader(fs, L"d/i.inc", {{"SBPLo", "3"}});
  CVemkFile imported;
  EXPECT_FALSE(imported.ImportIncludeFile(fs, L"d/i.inc"));
  EXPECT_FALSE(imported.ImportIncludeFile(fs, L"d/none.inc"));
}

TEST(VemkIncludeFile, VocabularyAndPrecision)
{
  // Keywords match in any case, with or without a page suffix where they allow one.
  for (const char* yes : {"coeff3_2", "TPFact_3", "hdsize", "TempCoeff9", "BGFILE_0", "Group", "SltRng"})
    EXPECT_TRUE(IsCalibrationKeyword(yes)) << yes;
  // Page suffixes end at 3, a coefficient needs exactly one digit, and CAFile belongs to the whole
  // file and takes no suffix.
  for (const char* no : {"TPFact_4", "Coeff12", "EuRaw_0", "Coeff", "StdUnt_1", "CAFile_0"})
    EXPECT_FALSE(IsCalibrationKeyword(no)) << no;

  // The value is rounded to the decimals the text shows. So 1.5 matches 1.54 but 1.50 does not,
  // and 3.00 matches 3.004 but not 3.006. Text without a number counts as 0, and a NaN matches
  // nothing.
  struct
  {
    const char* text;
    double value;
    bool matches;
  } cases[] = {{"", 0.0, true},           {"", 1.0, false},       {"1.50", 1.5, true},   {"1.50", 1.54, false},
               {"1.5", 1.54, true},       {"3", 3.4, true},       {"3.00", 3.004, true}, {"3.00", 3.006, false},
               {"0.001", 0.001, true},    {"1e-05", 1e-05, true}, {"abc", 0.0, true},    {"x1", 1.0, false},
               {"3", std::nan(""), false}};
  for (const auto& c : cases)
    EXPECT_EQ(ValueMatchesText(c.text, c.value), c.matches) << '"' << c.text << "\" " << c.value;
}
