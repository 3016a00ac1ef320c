// The user calibration of an SFMOV recording: the calibration file ("CAFile")
// that the reader loads and overrides by the polynomial and background
// keywords of each preset, and the keywords, background images and
// calibration file the writer makes of a source's calibration.

#include "core/file/sfmov/SFMOVImagerFile.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/base/StringUtils.h"
#include "core/base/ValueText.h"
#include "core/io/IFileSystem.h"
#include "core/reduce/SourceInfoReduceObject.h"

#include <fmt/format.h>

#include <span>

namespace qor::file {

// ---- Reading ----

bool CSFMOVImagerFile::LoadCalibration(const std::wstring& path)
{
  // A load that fails also empties m_calibration, so pages of an earlier or half-read calibration
  // do not stay behind the false result.
  if (m_calibration.Load(*m_fileSystem, path, 0))
    return true;
  m_calibration.Reset();
  return false;
}

// Lays the keywords of one preset over the calibration page with the same number. The preset must
// be a valid index of m_presets, as it is not checked here, and a calibration file has to be
// loaded before the call, because the stated polynomials are compared with its pages. `where`
// serves the log text alone.
void CSFMOVImagerFile::ApplyUserCalibrationKeywords(int preset, const std::string& where)
{
  const SPreset& state = m_presets[static_cast<std::size_t>(preset)];
  const auto page = static_cast<std::size_t>(preset);
  // The spans cover as many coefficients as the order calls for, so the order must not ask for
  // more than the preset's array holds.
  const std::span<const double> radiance(state.radiance.data(),
                                         static_cast<std::size_t>(GetCoeffCount(state.radianceOrder)));
  const std::span<const double> temperature(state.temperature.data(),
                                            static_cast<std::size_t>(GetCoeffCount(state.temperatureOrder)));
  // A polynomial the keywords do not state leaves the page's own; one they
  // state becomes the page's override where it differs.
  const bool radianceDiffers =
      state.radianceStated && !m_calibration.PageCoeffsEqual(page, state.radianceOrder, radiance);
  const bool temperatureDiffers =
      state.temperatureStated && !m_calibration.PageTempCoeffsEqual(page, state.temperatureOrder, temperature);
  // A page that does not exist yet is worth creating only for a polynomial of some order: with one
  // page loaded, preset 2 stating order 0 for both leaves the calibration alone, while a radiance
  // order of 1 goes on to add pages.
  if ((radianceDiffers || temperatureDiffers) &&
      (state.radianceOrder != 0 || state.temperatureOrder != 0 || page < m_calibration.GetPageCount())) {
    // Pages are found by preset number, so the gap is filled too: for page 2 and a count of 1,
    // pages 1 and 2 are added.
    while (m_calibration.GetPageCount() <= page)
      m_calibration.AddPage();
    if (radianceDiffers)
      m_calibration.SetCoeffsOverride(page, state.radianceOrder, radiance, true);
    if (temperatureDiffers)
      m_calibration.SetTempCoeffsOverride(page, state.temperatureOrder, temperature, true);
  }

  // The background keywords, when stated, decide the page's background.
  const std::string type = m_keywords.GetValue("BGType", preset);
  // Background keywords do not create a page; without a page or a stated type the background stays
  // as loaded.
  if (page >= m_calibration.GetPageCount() || type.empty())
    return;
  // Cleared first, so that each way out below that finds no usable value or image, and a type that
  // is not known here, leaves the background unset instead of keeping the one from the file.
  m_calibration.SetBackgroundType(page, BackgroundNotSet);
  if (EqualsNoCase(type, "File")) {
    const std::string name = m_keywords.GetValue("BGFile", preset);
    std::wstring path;
    if (name.empty())
      return;
    // The name comes out of a header, so it has to resolve against the recording's folder before
    // anything is opened.
    if (!ResolveSFMOVSideFile(m_directory, name, path)) {
      CLog::GetInstance().WriteLine(
          fmt::format("CSFMOVImagerFile::Open({}): Side file name \"{}\" refused.", where, name));
      return;
    }
    // The type changes to a file only once the image is loaded, so a page does not claim an image
    // it lacks.
    if (m_calibration.LoadBackgroundFile(page, *m_fileSystem, path))
      m_calibration.SetBackgroundType(page, BackgroundFile);
  } else if (EqualsNoCase(type, "Fix")) {
    // Text that does not parse as a number leaves the background unset.
    if (const std::optional<double> value = ParseSFMOVDouble(m_keywords.GetValue("BGValu", preset))) {
      m_calibration.SetBackgroundValue(page, *value);
      m_calibration.SetBackgroundType(page, BackgroundValue);
    }
  } else if (EqualsNoCase(type, "None")) {
    m_calibration.SetBackgroundType(page, BackgroundNone);
  }
}

// ---- Writing ----

void CSFMOVWriter::AddUserCalibrationKeywords(const CVemkFile& source,
                                              const reduce::CSourceInfoReduceObject& sourceInfo)
{
  // A calibration without pages adds no keyword and leaves m_calibration as it was.
  if (source.GetPageCount() == 0)
    return;
  // The writer keeps its own copy because Finish saves it as the calibration file long after
  // Create has returned.
  m_calibration = source;
  const CVemkFile& calibration = m_calibration;

  double low = 0.0;
  double high = 0.0;
  calibration.GetBandpass(low, high);
  PutKeyword("SBPLo", DoubleToString(low));
  PutKeyword("SBPUp", DoubleToString(high));
  double horizontal = 0.0;
  double vertical = 0.0;
  bool valid = false;
  calibration.GetFov(horizontal, vertical, valid);
  if (valid) {
    PutKeyword("IHFOV", DoubleToString(horizontal));
    PutKeyword("IVFOV", DoubleToString(vertical));
  }
  double range = 0.0;
  calibration.GetRange(range, valid);
  if (valid)
    PutKeyword("SltRng", DoubleToString(range));
  // Both radiance units, user and factory, count as "EU"; every other unit is written as "Raw".
  const char* const euRaw =
      sourceInfo.unit == UnitRadianceUser || sourceInfo.unit == UnitRadianceFactory ? "EU" : "Raw";
  // Called once with no suffix for the whole recording and then once for each written page, as in
  // "EuRaw_2" for page 2.
  const auto putUnits = [this, euRaw](const std::string& suffix) {
    PutKeyword("EuRaw" + suffix, euRaw);
    PutKeyword("TPFact" + suffix, "1.0");
    PutKeyword("StdUnt" + suffix, "17");
    PutKeyword("DaUnit" + suffix, "W/(sr-cm^2)");
  };
  putUnits("");
  // The tags come from the source, so they pass through PutKeyword, which drops names that a
  // header line cannot hold.
  for (const STextPair& tag : calibration.tags)
    PutKeyword(tag.name, tag.value);

  // The page number doubles as the preset number in the keyword suffix, so pages beyond the last
  // preset get no keywords.
  const std::size_t pages = std::min<std::size_t>(calibration.GetPageCount(), kSFMOVPresetCount);
  for (std::size_t page = 0; page < pages; ++page) {
    const auto calPage = calibration.GetPage(page);
    // A page without calibration points gets no keywords and does not make the calibration count
    // as used.
    if (calPage == nullptr || calPage->GetCalPointCount() == 0)
      continue;
    // One enabled preset with a filled page is enough for Create to name a calibration file and
    // for Finish to save it.
    if (sourceInfo.presets[page].enabled)
      m_calibrationUsed = true;
    const std::string suffix = fmt::format("_{}", page);
    putUnits(suffix);

    int32_t type = BackgroundNotSet;
    if (!calibration.GetBackgroundType(page, type))
      type = BackgroundNotSet;
    std::string bgType = "none";
    std::string bgValue = "0";
    std::string bgFile;
    // The reader compares these type names without regard to case. An image that does not exist in
    // the frame size of the recording passes both this branch and the next two, so the page is
    // written as "none" with the value "0".
    if (type == BackgroundValue) {
      double value = 0.0;
      calibration.GetBackgroundValue(page, value);
      bgType = "fix";
      bgValue = DoubleToString(value);
    } else if (type == BackgroundFile && calibration.HasBackgroundFile(page, int32_t(m_width), int32_t(m_height))) {
      // The image is named after the preset's data file, so m_isSet must already be settled: in a
      // set each page gets its own name.
      const std::wstring imagePath = ChangeFileExtension(GetPresetPath(int(page)), L".bgimg");
      bgType = "file";
      bgFile = ToNarrow(GetFileName(imagePath));
      if (!calibration.ExportBackgroundFile(page, int32_t(m_width), int32_t(m_height), *m_fileSystem, imagePath))
        m_sideFailed = true;
    } else if (type != BackgroundNotSet && type != BackgroundNone && type != BackgroundFile) {
      // An empty name marks a type that has no keyword value here, and the three background
      // keywords are then left out.
      bgType.clear();
    }
    if (!bgType.empty()) {
      PutKeyword("BgType" + suffix, bgType);
      PutKeyword("BgValu" + suffix, bgValue);
      PutKeyword("BgFile" + suffix, bgFile);
    }

    // Writes the order and then one keyword per coefficient, such as "PolyOrder_1", "Coeff0_1" and
    // "Coeff1_1" for page 1.
    const auto putPolynomial = [&](const char* orderKeyword, const char* coeffKeyword, bool temperature) {
      int32_t order = 0;
      CurveList coefficients;
      if (temperature) {
        calibration.GetTempCoeffsOrder(page, order);
        calibration.GetTempCoeffs(page, coefficients);
      } else {
        calibration.GetCoeffsOrder(page, order);
        calibration.GetCoeffs(page, coefficients);
      }
      PutKeyword(orderKeyword + suffix, Int32ToString(order));
      for (int32_t j = 0; j < GetCoeffCount(order); ++j) {
        const auto index = static_cast<std::size_t>(j);
        // The order decides how many coefficients are written, not the list: if it calls for 4 and
        // the list holds 3, the one with j = 3 is written as 0.0.
        PutKeyword(fmt::format("{}{}{}", coeffKeyword, j, suffix),
                   DoubleToString(index < coefficients.size() ? coefficients[index] : 0.0));
      }
    };
    putPolynomial("PolyOrder", "Coeff", false);
    putPolynomial("TempPolyOrder", "TempCoeff", true);
    for (const STextPair& tag : calPage->tags)
      PutKeyword(tag.name + suffix, tag.value);
  }
}

} // namespace qor::file
