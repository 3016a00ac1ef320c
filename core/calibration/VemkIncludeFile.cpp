/*
 * Turns a user calibration into a keyword include file with its side files, and back. Going out,
 * Write fills one keyword header, first for the whole calibration and then page by page, stores
 * background images beside it and saves the header last; Export then adds the calibration file
 * itself. Coming in, the calibration file that the header names is loaded first, because the
 * numbers in the header are compared with the loaded ones and applied only where they differ.
 * ValueMatchesText compares at the precision of the text, so numbers merely rounded in print do
 * not become overrides.
 */
#include "core/calibration/VemkIncludeFile.h"

#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/calibration/CalibrationImage.h"
#include "core/calibration/FileAccess.h"
#include "core/calibration/VemkFile.h"
#include "core/markup/KeywordHeader.h"
#include "core/pixels/TypedBuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace qor {

namespace {

using SCalPage = CVemkFile::SCalPage;

// Pages count from 0: "BgType" on page 2 gives "BgType_2".
std::string Suffixed(const std::string& keyword, std::size_t page)
{
  return keyword + "_" + std::to_string(page);
}

// The coefficient number stands before the page number: "Coeff" with j = 1 gives "Coeff1", which
// Suffixed turns into "Coeff1_0" on page 0.
std::string CoeffKeyword(const char* base, std::size_t j)
{
  return base + std::to_string(j);
}

void SetReal(CKeywordHeader& header, const std::string& keyword, double value)
{
  header.SetTag(keyword, DoubleToString(value));
}

// The keyword of page n, or for page 0 the bare keyword when the suffixed one
// is absent.
std::optional<std::string> PageValue(const CKeywordHeader& header, const std::string& keyword, std::size_t page)
{
  // On page 0 the suffixed keyword wins when both forms are present. Other pages never fall back
  // to the bare keyword, which speaks for page 0 alone.
  std::optional<std::string> value = header.FindValue(Suffixed(keyword, page));
  if (!value && page == 0)
    value = header.FindValue(keyword);
  return value;
}

// A polynomial's keywords: the order code, then each coefficient, page 0 also
// under the bare keyword.
void WritePolynomial(CKeywordHeader& header, const char* orderKeyword, const char* coeffKeyword, std::size_t page,
                     int32_t order, const CurveList& coeffs)
{
  // Unlike the coefficients, the order gets no bare form on page 0; PageValue looks for the
  // suffixed form first, so reading back finds it.
  header.SetTag(Suffixed(orderKeyword, page), Int32ToString(order));
  for (std::size_t j = 0; j < coeffs.size(); ++j) {
    header.SetTag(Suffixed(CoeffKeyword(coeffKeyword, j), page), DoubleToString(coeffs[j]));
    if (page == 0)
      header.SetTag(CoeffKeyword(coeffKeyword, j), DoubleToString(coeffs[j]));
  }
}

// The background keywords of a page; false when its image cannot be written.
bool WriteBackground(CKeywordHeader& header, const SCalPage& page, std::size_t n, IFileSystem& fileSystem,
                     const std::wstring& includePath)
{
  // A page of type file without a stored image drops through to the last branch below and is
  // written as "none".
  if (page.background.type == BackgroundFile && !page.backgroundFiles.empty()) {
    // For "scene.inc" and page 1 this gives "scene-PS1.bgimg" in the same folder.
    const std::wstring imagePath = RemoveFileExtension(includePath) + L"-PS" + std::to_wstring(n) + L".bgimg";
    header.SetTag(Suffixed("BgType", n), "file");
    header.SetTag(Suffixed("BgValu", n), "0");
    // Only the bare name is stored, because ImportBackground looks for the image in the include
    // file's own folder.
    header.SetTag(Suffixed("BgFile", n), ToNarrow(GetFileName(imagePath)));
    const CVemkFile::SBackgroundFile& entry = page.backgroundFiles.front();
    // The range must be checked before the casts: a width of 70000 would wrap to 4464 in 16 bits.
    // The && also keeps the image from being written when a size does not fit.
    return entry.width >= 0 && entry.width <= UINT16_MAX && entry.height >= 0 && entry.height <= UINT16_MAX &&
           WriteCalibrationImage(fileSystem, imagePath, static_cast<uint16_t>(entry.width),
                                 static_cast<uint16_t>(entry.height), entry.image);
  }
  if (page.background.type == BackgroundValue) {
    header.SetTag(Suffixed("BgType", n), "fix");
    SetReal(header, Suffixed("BgValu", n), page.background.value);
  } else {
    header.SetTag(Suffixed("BgType", n), "none");
    header.SetTag(Suffixed("BgValu", n), "0");
  }
  // Set even without an image, so that a merged header does not go on naming an image from an
  // earlier export.
  header.SetTag(Suffixed("BgFile", n), "");
  return true;
}

// A number at the start of a text, as the include file writes it: an
// optional '-', then digits or a point. False for anything else.
bool TryParseReal(std::string_view text, double& value)
{
  if (text.empty())
    return false;
  // Checking the first character keeps out words such as "inf" and "nan", which from_chars would
  // accept as numbers.
  const std::size_t first = text[0] == '-' ? 1 : 0;
  if (first >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[first])) || text[first] == '.'))
    return false;
  // Only the error code is checked, not where parsing stopped, so "12.5 um" reads as 12.5. A lone
  // "." passes the test above but fails here, as does a number out of range.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc();
}

// Whether the include file states another polynomial than the page's fit:
// another order, or a coefficient text that does not match the fitted one
// (a fitted coefficient that does not exist counts as a difference); a
// missing coefficient keyword ends the comparison.
bool PolynomialDiffers(const CKeywordHeader& header, const char* coeffKeyword, std::size_t page, int32_t order,
                       int32_t fittedOrder, const CurveList& fitted)
{
  if (order != fittedOrder)
    return true;
  const int32_t count = GetCoeffCount(order);
  for (int32_t j = 0; j < count; ++j) {
    const std::optional<std::string> text = PageValue(header, CoeffKeyword(coeffKeyword, j), page);
    if (!text)
      return false;
    if (static_cast<std::size_t>(j) >= fitted.size() || !ValueMatchesText(*text, fitted[j]))
      return true;
  }
  return false;
}

// The override a polynomial's keywords state, when they differ from the fit.
bool ReadPolynomial(const CKeywordHeader& header, const char* orderKeyword, const char* coeffKeyword, std::size_t page,
                    int32_t fittedOrder, const CurveList& fitted, int32_t& order, CurveList& values)
{
  const std::optional<std::string> orderText = PageValue(header, orderKeyword, page);
  if (!orderText)
    return false;
  // Clamping comes before any use of the order, since the order decides how many coefficients are
  // looked up and allocated. The caller's order is set even when the result is false; values
  // changes only on true.
  order = std::clamp(ParseInt32(*orderText), kMinOverrideOrder, kMaxFittedOrder);
  if (!PolynomialDiffers(header, coeffKeyword, page, order, fittedOrder, fitted))
    return false;
  // Starting from zeros gives a coefficient without a keyword the value 0 while keeping the list
  // as long as the order requires.
  values.assign(static_cast<std::size_t>(GetCoeffCount(order)), 0.0);
  for (std::size_t k = 0; k < values.size(); ++k)
    if (const std::optional<std::string> text = PageValue(header, CoeffKeyword(coeffKeyword, k), page))
      values[k] = ParseDouble(*text);
  return true;
}

// Applies a page's background keywords directly instead of as an override. Without a type keyword
// the background stays as the calibration file gave it.
void ImportBackground(CVemkFile& cal, const CKeywordHeader& header, std::size_t n, IFileSystem& fileSystem,
                      const std::wstring& folder)
{
  const std::optional<std::string> type = PageValue(header, "BgType", n);
  if (!type)
    return;
  SCalPage& page = *cal.pages[n];
  if (EqualsNoCase(*type, "file")) {
    const std::optional<std::string> name = PageValue(header, "BgFile", n);
    const std::wstring path = name ? ResolveSiblingFile(fileSystem, folder, *name) : std::wstring();
    uint16_t width = 0;
    uint16_t height = 0;
    std::shared_ptr<ITypedBuffer> image;
    // Each step runs only if the one before succeeded. An image that cannot be found, read or
    // added does not fail the import; the page just ends up without a background.
    const bool loaded = !path.empty() && ReadCalibrationImage(fileSystem, path, width, height, image) &&
                        cal.AddBackgroundFile(n, width, height, image);
    page.background.type = loaded ? BackgroundFile : BackgroundNone;
  } else if (EqualsNoCase(*type, "fix")) {
    if (const std::optional<std::string> value = PageValue(header, "BgValu", n)) {
      page.background.type = BackgroundValue;
      // A stored value that the text merely rounds is kept, so its extra digits survive. A "fix"
      // type without a value keyword changes nothing.
      if (!ValueMatchesText(*value, page.background.value))
        page.background.value = ParseDouble(*value);
    }
  } else {
    page.background.type = EqualsNoCase(*type, "none") ? BackgroundNone : BackgroundNotSet;
  }
}

} // namespace

// Nothing reaches the include file before the final Save, so a header that fails to load or an
// image that fails to write leaves an existing include file as it was. Images of earlier pages may
// already be on disk by then.
bool CVemkIncludeFile::Write(const CVemkFile& cal, IFileSystem& fileSystem, const std::wstring& includePath,
                             const std::wstring& calPath, bool merge)
{
  CKeywordHeader header;
  // Merging into a path that holds no regular file simply starts a new header.
  if (merge && IsRegularFile(fileSystem, includePath)) {
    if (!header.Load(&fileSystem, includePath))
      return false;
  } else {
    header.InitNew(true);
  }
  double low = 0.0;
  double high = 0.0;
  cal.GetBandpass(low, high);
  SetReal(header, "SBPLo", low);
  SetReal(header, "SBPUp", high);
  if (cal.fov.valid) {
    SetReal(header, "IHFOV", cal.fov.horz);
    SetReal(header, "IVFOV", cal.fov.vert);
  }
  if (cal.range.valid)
    SetReal(header, "SltRng", cal.range.value);
  for (const STextPair& tag : cal.tags)
    header.SetTag(tag.name, tag.value);
  for (std::size_t n = 0; n < cal.pages.size(); ++n) {
    const SCalPage& page = *cal.pages[n];
    // A polynomial of order n needs n + 1 points, so order 1 needs two enabled ones. A page with
    // fewer gets neither units, background nor polynomials, only its own tags.
    const uint32_t needed = static_cast<uint32_t>(page.order) + 1u;
    if (page.GetEnabledPointCount() >= needed) {
      header.SetTag(Suffixed("EuRaw", n), "Raw");
      header.SetTag(Suffixed("StdUnt", n), "17");
      header.SetTag(Suffixed("DaUnit", n), "W/(sr-cm^2)");
      if (!WriteBackground(header, page, n, fileSystem, includePath))
        return false;
      if (page.tpfact.valid) {
        SetReal(header, Suffixed("TPFact", n), page.tpfact.value);
        if (n == 0)
          SetReal(header, "TPFact", page.tpfact.value);
      }
      int32_t order = 0;
      CurveList coeffs;
      // The values come from the getters, whereas Import compares against the fitted page.order
      // and page.coeffs; an override in force therefore shows up there as a difference.
      page.GetCoeffsOrder(order);
      page.GetCoeffs(coeffs);
      WritePolynomial(header, "PolyOrder", "Coeff", n, order, coeffs);
      page.GetTempCoeffsOrder(order);
      page.GetTempCoeffs(coeffs);
      WritePolynomial(header, "TempPolyOrder", "TempCoeff", n, order, coeffs);
    }
    for (const STextPair& tag : page.tags)
      header.SetTag(Suffixed(tag.name, n), tag.value);
  }
  // Import resolves this name in the include file's folder, so the folder part of calPath is
  // dropped.
  header.SetTag("CAFile", ToNarrow(GetFileName(calPath)));
  header.ArrangeGroups(true);
  return header.Save(&fileSystem, includePath, false);
}

// Both files share one base: "scene.cal" as basePath gives "scene.inc" and "scene.cal". The
// calibration is saved only after the include file succeeded, and without images, since those
// stand in their own files.
bool CVemkIncludeFile::Export(const CVemkFile& cal, IFileSystem& fileSystem, const std::wstring& basePath,
                              bool mergeExisting)
{
  const std::wstring base = RemoveFileExtension(basePath);
  const std::wstring calPath = base + L".cal";
  return Write(cal, fileSystem, base + L".inc", calPath, mergeExisting) &&
         cal.Save(fileSystem, calPath, CVemkFile::SkipBackgroundImages);
}

// Fails when the header, its "CAFile" entry or the named calibration cannot be read. Later
// problems with single keywords do not fail the import.
bool CVemkIncludeFile::Import(CVemkFile& cal, IFileSystem& fileSystem, const std::wstring& path)
{
  CKeywordHeader header;
  if (!header.Load(&fileSystem, path))
    return false;
  const std::optional<std::string> calName = header.FindValue("CAFile");
  if (!calName)
    return false;
  const std::wstring folder = GetDirectoryName(path);
  const std::wstring calPath = ResolveSiblingFile(fileSystem, folder, *calName);
  if (calPath.empty() || !cal.Load(fileSystem, calPath, CVemkFile::SkipBackgroundImages))
    return false;

  // The band and the field of view are taken only when both of their keywords are present; half a
  // pair is ignored. An entry not yet valid in the calibration is set even if the numbers agree.
  const auto number = [&](const char* keyword) { return header.FindValue(keyword); };
  const std::optional<std::string> up = number("SBPUp");
  const std::optional<std::string> lo = number("SBPLo");
  if (up && lo && !(ValueMatchesText(*up, cal.bandpass.high) && ValueMatchesText(*lo, cal.bandpass.low)))
    cal.SetBandpassOverride(ParseDouble(*lo), ParseDouble(*up), true);
  const std::optional<std::string> horz = number("IHFOV");
  const std::optional<std::string> vert = number("IVFOV");
  if (horz && vert &&
      !(cal.fov.valid && ValueMatchesText(*horz, cal.fov.horz) && ValueMatchesText(*vert, cal.fov.vert)))
    cal.SetFov(ParseDouble(*horz), ParseDouble(*vert), true);
  if (const std::optional<std::string> range = number("SltRng");
      range && !(cal.range.valid && ValueMatchesText(*range, cal.range.value)))
    cal.SetRange(ParseDouble(*range), true);

  // The loop follows the pages of the loaded calibration, so keywords for a higher page number
  // have no effect.
  for (std::size_t n = 0; n < cal.pages.size(); ++n) {
    const SCalPage& page = *cal.pages[n];
    if (const std::optional<std::string> tp = PageValue(header, "TPFact", n);
        tp && !(page.tpfact.valid && ValueMatchesText(*tp, page.tpfact.value)))
      cal.SetTpFactor(n, ParseDouble(*tp), true);
    ImportBackground(cal, header, n, fileSystem, folder);
    int32_t order = 0;
    CurveList values;
    if (ReadPolynomial(header, "PolyOrder", "Coeff", n, page.order, page.coeffs, order, values))
      cal.SetCoeffsOverride(n, order, values, true);
    if (ReadPolynomial(header, "TempPolyOrder", "TempCoeff", n, page.tempOrder, page.tempCoeffs, order, values))
      cal.SetTempCoeffsOverride(n, order, values, true);
  }
  return true;
}

// The first list matches without a page suffix only: "SBPUp" belongs, "SBPUp_0" does not.
bool IsCalibrationKeyword(std::string_view keyword)
{
  static constexpr std::string_view kPlain[] = {"HdSize", "CAFile", "Group", "SBPUp",
                                                "SBPLo",  "IHFOV",  "IVFOV", "SltRng"};
  static constexpr std::string_view kPaged[] = {"TPFact", "BgType", "BgFile", "BgValu", "PolyOrder", "TempPolyOrder"};
  for (std::string_view plain : kPlain)
    if (EqualsNoCase(keyword, plain))
      return true;
  for (std::string_view paged : kPaged) {
    if (EqualsNoCase(keyword, paged))
      return true;
    for (const char* suffix : {"_0", "_1", "_2", "_3"})
      if (EqualsNoCase(keyword, std::string(paged) + suffix))
        return true;
  }
  return MatchWildcardList("Coeff?|Coeff?_0|Coeff?_1|Coeff?_2|Coeff?_3", keyword) ||
         MatchWildcardList("TempCoeff?|TempCoeff?_0|TempCoeff?_1|TempCoeff?_2|TempCoeff?_3", keyword);
}

bool ValueMatchesText(std::string_view text, double value)
{
  // Digits of the exponent must not count towards the precision: "1.5e-03" has two digits, not
  // four. Without an exponent the whole text is the mantissa.
  const std::size_t exponent = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, exponent);
  const auto digits =
      static_cast<int>(std::count_if(mantissa.begin(), mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }));
  if (digits == 0)
    return value == 0.0;
  // One digit stands before the point, hence the - 1. For "2.50" and 2.5004, three digits print
  // 2.50e+00, which equals the text; 2.506 prints 2.51e+00 and differs. The cap of 18 bounds the
  // precision for very long texts.
  const std::string printed = fmt::format("{:0.{}e}", value, std::min(digits, 18) - 1);
  double fromText = 0.0;
  double fromValue = 0.0;
  return TryParseReal(text, fromText) && TryParseReal(printed, fromValue) && fromText == fromValue;
}

} // namespace qor
