#pragma once

// A user-calibrated recording for the user converter's tests: counts of a
// 3 x 2 frame, one calibration page per present range with a counts line
// (override), a lookup table of band radiance from -40 to 160 C and a
// temperature polynomial fitted through it (override), default object
// parameters.

#include "core/calibration/Polynomial.h"
#include "core/calibration/VemkFile.h"
#include "core/kernels/userconv/UserConversion.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/VemkReduceObject.h"
#include "core/tests/convert/ConverterTestSupport.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qor::test {

struct SUserRecording
{
  static constexpr int32_t kWidth = 3;
  static constexpr int32_t kHeight = 2;
  static constexpr int32_t kTempOrder = 6;

  std::unique_ptr<reduce::CReduceObjectSet> set;
  std::shared_ptr<reduce::CVemkReduceObject> vemk;
  int mode = 0;

  explicit SUserRecording(int pages = 3, EUnit unit = UnitCounts)
  {
    std::vector<int> present;
    for (int i = 0; i < pages; ++i)
      present.push_back(i);
    set = MakeRecording(unit, ETempType::Celsius, {});
    const auto info = reduce::GetSourceInfo(*set, false);
    for (int i : present)
      info->presets[std::size_t(i)].enabled = true;
    info->width = kWidth;
    info->height = kHeight;
    set->GetObjectParameters(true);
    vemk = std::make_shared<reduce::CVemkReduceObject>();
    vemk->valid = true;
    CVemkFile& calibration = vemk->calibration;
    for (int i = 0; i < pages; ++i) {
      const auto page = calibration.AddPage();
      const double line[2] = {5e-5 * (i + 1), 3e-7};
      calibration.SetCoeffsOverride(std::size_t(i), 1, line, true);
      for (int j = 0; j <= 20; ++j) {
        const double t = -40.0 + 10.0 * j;
        page->lookupTemperature.push_back(t);
        page->lookupRadiance.push_back(reduce::PlanckBandTemperatureToRadiance(t, 5.0, 3.0, 1.0, 0));
      }
      CurveList coeffs;
      double r2 = 0.0;
      FitOverrideTempCoeffs(*page, kTempOrder, coeffs, r2);
      calibration.SetTempCoeffsOverride(std::size_t(i), kTempOrder, coeffs, true);
    }
    set->Add(vemk);
  }

  CVemkFile& Calibration() { return vemk->calibration; }
  reduce::CObjectParametersReduceObject& Parameters() { return *set->GetObjectParameters(false); }

  // 0 every page has its table; 1 page 2 has none (temperature polynomials);
  // 2 page 2 has neither table nor polynomial (Planck band model).
  void SetMode(int newMode)
  {
    mode = newMode;
    if (mode >= 1) {
      Calibration().pages[2]->lookupRadiance.clear();
      Calibration().pages[2]->lookupTemperature.clear();
    }
    if (mode >= 2) {
      Calibration().pages[2]->tempCoeffsOverride.valid = false;
      Calibration().pages[2]->tempOrder = 0;
    }
  }

  double Radiance(int range, double count) const { return count * 3e-7 + 5e-5 * (range + 1); }

  // The count a temperature of a range that came from `count` inverts to:
  // that count, except with temperature polynomials, which invert through
  // the polynomial of radiance fitted through the table, only near it.
  double InvertedCount(int range, double count, double temperature, ETempType scale) const
  {
    if (mode != 1)
      return count;
    CurveList inverse;
    vemk->calibration.pages[std::size_t(range)]->CalcInverseTempCoeffs(inverse);
    ConvertTemperature(&temperature, 1, scale, ETempType::Celsius);
    return (EvaluatePolynomial(temperature, inverse) - 5e-5 * (range + 1)) / 3e-7;
  }

  double Temperature(int range, double radiance, ETempType scale) const
  {
    const auto& page = *vemk->calibration.pages[std::size_t(range)];
    const auto unit = static_cast<int32_t>(scale);
    if (mode == 0)
      return reduce::UserTableRadianceToTemperature(radiance, page.lookupRadiance.data(), page.lookupTemperature.data(),
                                                    static_cast<int32_t>(page.lookupRadiance.size()), 1.0, unit);
    if (mode == 1)
      return reduce::UserPolyRadianceToTemperatureSingle(radiance, page.tempCoeffsOverride.coeffs.data(), kTempOrder,
                                                         1.0, unit);
    return reduce::PlanckBandRadianceToTemperature(radiance, 5.0, 3.0, 1.0, unit);
  }
};

} // namespace qor::test
