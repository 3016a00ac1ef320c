/*
 * Turns counts into radiance and temperature and back for one calibration. SetParameters stores
 * the calibration and object parameters and derives the scale, background, band limits and inverse
 * polynomial that the const conversions read. Forward, the order code picks an EForm, RadianceOf
 * computes in double, the band rule is applied to the value rounded to float, and KelvinOf goes on
 * to temperature. Single counts and parallel runs share these templates, so their radiances and
 * flags agree. Backward, a temperature first becomes a radiance, InverseEstimate guesses the
 * count, and codes 2 and up refine the guess by searching over the forward conversion.
 */
#include "core/convert/TamberlowRangeModel.h"

#include "core/calibration/Polynomial.h"
#include "core/convert/Rounding.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/TamberlowFactoryCalReduceObject.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <cmath>

namespace qor::reduce {

namespace {

// The forms of the order codes, one element body each.
enum class EForm
{
  Poly1,
  Poly2,
  Poly3,
  Poly4,
  PolyHigher, // 5 and 6 (7 only in EvaluateCountPolynomial)
  Identity,   // 0
  Offset1,    // -1
  Offset2,    // -2
  None,       // unusable
};

// Codes 5 and 6 reach PolyHigher through the default branch; 7 or -3 gives None. Each code that
// OrderUsable accepts has a form here, so the two must change together.
EForm FormOf(int32_t order)
{
  switch (order) {
  case 0:
    return EForm::Identity;
  case 1:
    return EForm::Poly1;
  case 2:
    return EForm::Poly2;
  case 3:
    return EForm::Poly3;
  case 4:
    return EForm::Poly4;
  case -1:
    return EForm::Offset1;
  case -2:
    return EForm::Offset2;
  default:
    return order >= 5 && order <= CTamberlowRangeModel::kHighestOrder ? EForm::PolyHigher : EForm::None;
  }
}

// The count polynomial of the polynomial forms, lowest power first; powers up
// to the fourth by products (n^2 and n^3 are exact for 16-bit counts), higher
// ones by pow.
template <EForm Form>
double Signal(double n, const double* c, int32_t order)
{
  const double n2 = n * n;
  if constexpr (Form == EForm::Poly1)
    return c[0] + c[1] * n;
  else if constexpr (Form == EForm::Poly2)
    return c[0] + c[1] * n + c[2] * n2;
  else if constexpr (Form == EForm::Poly3)
    return c[0] + c[1] * n + c[2] * n2 + c[3] * (n2 * n);
  else if constexpr (Form == EForm::Poly4)
    return c[0] + c[1] * n + c[2] * n2 + c[3] * (n2 * n) + c[4] * (n2 * n2);
  else {
    // pow(n, 0) is 1 even for n = 0, so this term is plain c[0]. This is the one branch that reads
    // order; the others have their degree fixed by the form.
    double s = c[0] * std::pow(n, 0);
    for (int32_t p = 1; p <= order; ++p)
      s += c[p] * std::pow(n, p);
    return s;
  }
}

// What an element body reads of a model, copied once per call.
struct SForward
{
  // Points into the model's own calibration, not at a copy, so an SForward must not outlive the
  // model it was made from.
  const double* c = nullptr;
  int32_t order = 0;
  double radianceScale = 1.0;
  SBandLimits limits;
  float emissivity = 1.0f;
  double background = 0.0;
  double R = 0.0;
  double B = 0.0;
  double F = 0.0;

  explicit SForward(const CTamberlowRangeModel& model)
      : c(model.GetCalibration().coefficients), order(model.GetCalibration().order),
        radianceScale(model.GetRadianceScale()), limits(model.GetLimits()),
        emissivity(model.GetObjectParameters().emissivity), background(model.GetBackground()),
        R(model.GetCalibration().planckR), B(model.GetCalibration().planckB), F(model.GetCalibration().planckF)
  {
  }
};

// The radiance of count n by the form, in double precision, before rounding.
template <EForm Form>
double RadianceOf(uint32_t count, const SForward& m)
{
  // Offset1 adds c0 after scaling, Offset2 before it. With c7 = 100, c1 = 2, c0 = 10 and a scale
  // of 1.25, count 300 gives 200 * 2 * 1.25 + 10 = 510 for Offset1 and (400 + 10) * 1.25 = 512.5
  // for Offset2.
  const double n = count;
  if constexpr (Form == EForm::Identity)
    return n * m.radianceScale;
  else if constexpr (Form == EForm::Offset1)
    return (n - m.c[7]) * m.c[1] * m.radianceScale + m.c[0];
  else if constexpr (Form == EForm::Offset2)
    return ((n - m.c[7]) * m.c[1] + m.c[0]) * m.radianceScale;
  else if constexpr (Form == EForm::None)
    return 0.0;
  else
    return Signal<Form>(n, m.c, m.order) * m.radianceScale;
}

// The single-precision radiance after the band rule, with its flag.
template <EForm Form>
inline float BandedRadiance(uint32_t count, const SForward& m, uint8_t& flag)
{
  float v = static_cast<float>(RadianceOf<Form>(count, m));
  flag = ApplyBandRule(v, m.limits);
  return v;
}

// Chooses the form at run time for a single count, as the single conversions and the inverse
// search need. It ends in the same BandedRadiance bodies as the runs, which keeps both exactly
// equal.
float BandedRadianceOf(EForm form, uint32_t count, const SForward& m, uint8_t& flag)
{
  switch (form) {
  case EForm::Poly1:
    return BandedRadiance<EForm::Poly1>(count, m, flag);
  case EForm::Poly2:
    return BandedRadiance<EForm::Poly2>(count, m, flag);
  case EForm::Poly3:
    return BandedRadiance<EForm::Poly3>(count, m, flag);
  case EForm::Poly4:
    return BandedRadiance<EForm::Poly4>(count, m, flag);
  case EForm::PolyHigher:
    return BandedRadiance<EForm::PolyHigher>(count, m, flag);
  case EForm::Identity:
    return BandedRadiance<EForm::Identity>(count, m, flag);
  case EForm::Offset1:
    return BandedRadiance<EForm::Offset1>(count, m, flag);
  case EForm::Offset2:
    return BandedRadiance<EForm::Offset2>(count, m, flag);
  case EForm::None:
    break;
  }
  return BandedRadiance<EForm::None>(count, m, flag);
}

// The object radiance's temperature in kelvin, from a banded radiance.
inline double KelvinOf(float radiance, const SForward& m)
{
  // The division is done in single precision and only its result is widened. TemperatureToCount
  // applies the reverse of this step.
  const double objectRadiance = static_cast<double>(radiance / m.emissivity) - m.background;
  return PlanckTemperature(objectRadiance, m.R, m.B, m.F);
}

// The run conversions' scale change of a double kelvin value; any code
// outside 0-3 gives Celsius.
inline double RunScaleOf(double kelvin, ETempType scale)
{
  double out = 0.0;
  return KelvinToScale(kelvin, scale, out) ? out : kelvin - 273.15;
}

enum class EQuantity
{
  Radiance,
  Temperature,
};

// One element of a run: count first + i into out[i] (and flags[i]).
template <EQuantity Quantity, bool WithFlags, EForm Form>
struct TRunBody
{
  const SForward& m;
  uint32_t first;
  float* out;
  uint8_t* flags;
  ETempType scale;

  void operator()(uint32_t i) const
  {
    uint8_t flag = 0;
    // first + i is formed in 32 bits, so a run that ends at count 65535 does not wrap. Each
    // element writes only its own slots of out and flags, so the threads need no lock.
    const float v = BandedRadiance<Form>(first + i, m, flag);
    if constexpr (WithFlags)
      flags[i] = flag;
    if constexpr (Quantity == EQuantity::Radiance)
      out[i] = v;
    else
      out[i] = static_cast<float>(RunScaleOf(KelvinOf(v, m), scale));
  }
};

// Runs the body over 0..n-1: one element on the calling thread, more on the
// pool with its default partitioning.
template <class Body>
void RunElements(const Body& body, uint32_t n)
{
  if (n == 1) {
    body(0);
    return;
  }
  // Capturing the body by reference is sound because parallel_for returns only after all elements
  // are done.
  tbb::parallel_for(tbb::blocked_range<uint32_t>(0, n), [&body](const tbb::blocked_range<uint32_t>& r) {
    for (uint32_t i = r.begin(); i != r.end(); ++i)
      body(i);
  });
}

template <EQuantity Quantity, EForm Form>
void RunForm(const SForward& m, uint32_t first, uint32_t n, float* out, uint8_t* flags, ETempType scale)
{
  // Whether flags are wanted, and which form applies, is settled once per run, so the element body
  // carries no test for either.
  if (flags != nullptr)
    RunElements(TRunBody<Quantity, true, Form>{m, first, out, flags, scale}, n);
  else
    RunElements(TRunBody<Quantity, false, Form>{m, first, out, flags, scale}, n);
}

template <EQuantity Quantity>
bool RunRange(const CTamberlowRangeModel& model, uint16_t first, uint16_t last, float* out, uint8_t* flags,
              ETempType scale)
{
  uint32_t n = 0;
  // Usability is checked before the empty span, so an unusable model fails even when there is
  // nothing to convert. An empty span on a usable model succeeds with a null out as well.
  if (!CountSpan(first, last, n) || !model.IsUsable())
    return false;
  if (n == 0)
    return true;
  if (out == nullptr)
    return false;
  const SForward m(model);
  // IsUsable has already turned away the codes that map to None, so that case only completes the
  // switch.
  switch (FormOf(m.order)) {
  case EForm::Poly1:
    RunForm<Quantity, EForm::Poly1>(m, first, n, out, flags, scale);
    break;
  case EForm::Poly2:
    RunForm<Quantity, EForm::Poly2>(m, first, n, out, flags, scale);
    break;
  case EForm::Poly3:
    RunForm<Quantity, EForm::Poly3>(m, first, n, out, flags, scale);
    break;
  case EForm::Poly4:
    RunForm<Quantity, EForm::Poly4>(m, first, n, out, flags, scale);
    break;
  case EForm::PolyHigher:
    RunForm<Quantity, EForm::PolyHigher>(m, first, n, out, flags, scale);
    break;
  case EForm::Identity:
    RunForm<Quantity, EForm::Identity>(m, first, n, out, flags, scale);
    break;
  case EForm::Offset1:
    RunForm<Quantity, EForm::Offset1>(m, first, n, out, flags, scale);
    break;
  case EForm::Offset2:
    RunForm<Quantity, EForm::Offset2>(m, first, n, out, flags, scale);
    break;
  case EForm::None:
    return false;
  }
  return true;
}

// The limit temperatures, formed in single precision from a calibrated
// temperature in degrees Celsius.
double LimitTemperature(float celsius, float divisor, float least, bool above)
{
  // The margin grows with the temperature but never drops below least. For a high limit of 150 the
  // band margin is max(150 / 50, 2) = 3, giving 426.15 K, and the clamp margin max(150 / 20, 5) =
  // 7.5, giving 430.65 K. For a low limit of -20 the least values win: 251.15 K and 248.15 K.
  const float margin = std::max(std::fabs(celsius) / divisor, least);
  return above ? static_cast<double>((celsius + 273.15f) + margin) : static_cast<double>((celsius + 273.15f) - margin);
}

// The estimate of the inverse before rounding, by the order code.
double InverseEstimate(const CTamberlowRangeModel& model, double x, float& signal)
{
  const STamberlowCalibration& cal = model.GetCalibration();
  const double* c = cal.coefficients;
  const double* d = model.GetInverseCoefficients();
  const double rs = model.GetRadianceScale();
  // Handed back to the caller too, which rebuilds its search target from this rounded signal.
  signal = static_cast<float>(x / rs);
  const double s = signal;
  // The powers are formed in single precision and widened only in the sums. They serve codes 2 to
  // 4, whose result is a starting point that the search refines.
  const float s2 = signal * signal;
  const float s3 = s2 * signal;
  const float s4 = s3 * signal;
  // Codes 0, 1, -1 and -2 are solved directly and get no search, so each case must undo its form
  // in RadianceOf step by step. With the numbers given there, -1 takes 510 to 500 / 1.25 / 2 + 100
  // = 300, and -2 takes 512.5 to (410 - 10) / 2 + 100 = 300.
  switch (cal.order) {
  case 0:
    return x / rs;
  case 1:
    return (x / rs - c[0]) / c[1];
  case -1:
    return (x - c[0]) / rs / c[1] + c[7];
  case -2:
    return (x / rs - c[0]) / c[1] + c[7];
  case 2:
    return d[0] + d[1] * s + d[2] * double(s2);
  case 3:
    return d[0] + d[1] * s + d[2] * double(s2) + d[3] * double(s3);
  case 4:
    return d[0] + d[1] * s + d[2] * double(s2) + d[3] * double(s3) + d[4] * double(s4);
  default: {
    double sum = d[0] * std::pow(s, 0);
    for (int32_t p = 1; p <= cal.order; ++p)
      sum += d[p] * std::pow(s, p);
    return sum;
  }
  }
}

bool SameCoefficients(const STamberlowCalibration& a, const STamberlowCalibration& b)
{
  // c7 is the count offset of the codes -1 and -2: no part of the fit.
  for (int i = 0; i < 7; ++i) {
    if (!(a.coefficients[i] == b.coefficients[i]))
      return false;
  }
  return true;
}

} // namespace

STamberlowCalibration STamberlowCalibration::From(const CTamberlowFactoryCalReduceObject& object)
{
  STamberlowCalibration c;
  c.order = object.polyDegree;
  // Copies the whole source array, so polyCoeff must hold no more than the eight elements of
  // coefficients.
  std::copy(std::begin(object.polyCoeff), std::end(object.polyCoeff), c.coefficients);
  c.planckR = object.planckR;
  c.planckB = object.planckB;
  c.planckF = object.planckF;
  c.atmX = object.atmosphere[1];
  c.atmAlpha1 = object.atmosphere[2];
  c.atmAlpha2 = object.atmosphere[3];
  c.atmBeta1 = object.atmosphere[4];
  c.atmBeta2 = object.atmosphere[5];
  c.temperatureLow = object.lowTemperature;
  c.temperatureHigh = object.highTemperature;
  c.radianceLow = object.extraFloat1;
  c.radianceHigh = object.extraFloat2;
  c.countLow = object.lowCount;
  c.countHigh = object.highCount;
  return c;
}

double EvaluateCountPolynomial(uint16_t count, int32_t order, const double* coefficients)
{
  const double n = count;
  // Switches on the code itself and not on FormOf, because 7 is accepted here, with c7 as an
  // ordinary coefficient, while -1 and -2 give 0.
  switch (order) {
  case 0:
    return n;
  case 1:
    return Signal<EForm::Poly1>(n, coefficients, order);
  case 2:
    return Signal<EForm::Poly2>(n, coefficients, order);
  case 3:
    return Signal<EForm::Poly3>(n, coefficients, order);
  case 4:
    return Signal<EForm::Poly4>(n, coefficients, order);
  default:
    // The coefficients end at c7.
    return order >= 5 && order <= 7 ? Signal<EForm::PolyHigher>(n, coefficients, order) : 0.0;
  }
}

void CTamberlowRangeModel::SetParameters(const CTamberlowFactoryCalReduceObject& calibration,
                                         const CObjectParametersReduceObject& objectParameters)
{
  SetParameters(STamberlowCalibration::From(calibration), SObjectParameterValues::From(objectParameters));
}

void CTamberlowRangeModel::SetParameters(const STamberlowCalibration& calibration,
                                         const SObjectParameterValues& objectParameters)
{
  // Must be worked out before the next line overwrites the old calibration.
  const bool changed = calibration.order != m_calibration.order || !SameCoefficients(calibration, m_calibration);
  m_calibration = calibration;
  // Comes after the calibration is stored, since the transmission and background are derived from
  // its atmosphere and Planck constants.
  SetObjectParameters(objectParameters);
  DeriveLimits();
  // OrderUsable also protects m_inverse, whose seven elements are just enough for the highest
  // order, 6. Codes below 2 have no fitted inverse.
  if (changed && m_calibration.order > 1 && OrderUsable())
    FitInverse();
}

void CTamberlowRangeModel::SetObjectParameters(const CObjectParametersReduceObject& objectParameters)
{
  SetObjectParameters(SObjectParameterValues::From(objectParameters));
}

namespace {

// The object parameters a model keeps: an emissivity of 0 taken as 1.
SObjectParameterValues KeptObjectParameters(const SObjectParameterValues& objectParameters)
{
  SObjectParameterValues kept = objectParameters;
  if (kept.emissivity == 0.0f)
    kept.emissivity = 1.0f;
  return kept;
}

} // namespace

void CTamberlowRangeModel::SetObjectParameters(const SObjectParameterValues& objectParameters)
{
  m_objectParameters = KeptObjectParameters(objectParameters);
  DeriveObjectTerms();
}

// The given parameters pass through the same replacement as the stored ones. Without it an
// emissivity of 0 would never equal the stored 1, and unchanged parameters would look like a
// change.
bool CTamberlowRangeModel::HoldsParameters(const STamberlowCalibration& calibration,
                                           const SObjectParameterValues& objectParameters) const
{
  // Everything else the model holds is derived from these two.
  return calibration == m_calibration && KeptObjectParameters(objectParameters) == m_objectParameters;
}

bool CTamberlowRangeModel::OrderUsable() const
{
  return m_calibration.order >= kLowestOrder && m_calibration.order <= kHighestOrder;
}

// The fit result counts only for codes 2 and up. If a fit of order 3 failed and a calibration of
// order 1 follows, m_fitUsable stays false but the model is usable.
bool CTamberlowRangeModel::IsUsable() const
{
  return OrderUsable() && (m_calibration.order < 2 || m_fitUsable);
}

void CTamberlowRangeModel::DeriveObjectTerms()
{
  const SObjectParameterValues& op = m_objectParameters;
  const STamberlowCalibration& cal = m_calibration;
  // Any given non-zero transmission is used as it is; 0 asks for the model.
  m_transmission = op.atmosphericTransmission != 0.0f
                       ? double(op.atmosphericTransmission)
                       : CalcAtmosphericTransmission(op.relativeHumidity, op.atmosphereTemp, op.distance, cal.atmX,
                                                     cal.atmAlpha1, cal.atmAlpha2, cal.atmBeta1, cal.atmBeta2);
  const double e = op.emissivity;
  const double tau = m_transmission;
  const double o = op.extOpticsTransmission;
  auto planck = [&cal](double T) { return PlanckRadiance(T, cal.planckR, cal.planckB, cal.planckF); };
  double reflected = 0.0;
  double atmosphere = 0.0;
  double optics = 0.0;
  // The three terms are brought to the level of the object radiance, so KelvinOf can subtract
  // their sum after dividing by emissivity. With e = 0.8, tau = 0.5 and o = 0.8 the Planck
  // radiances are weighted 0.2 / 0.8 = 0.25 for the reflection, 0.5 / 0.4 = 1.25 for the
  // atmosphere and 0.2 / 0.32 = 0.625 for the optics. A term whose divisor is not positive stays
  // 0.
  if (e > 0.0) {
    reflected = planck(op.reflectedTemp) * (1.0 - e) / e;
    if (tau > 0.0) {
      atmosphere = planck(op.atmosphereTemp) * (1.0 - tau) / (e * tau);
      if (o > 0.0 && o < 1.0)
        optics = planck(op.extOpticsTemp) * (1.0 - o) / (o * e * tau);
    }
  }
  m_background = atmosphere + reflected + optics;
  // Undoes the losses in the optics and the air; with the same numbers, 1 / 0.4 = 2.5. Emissivity
  // is left out because KelvinOf divides by it later.
  m_radianceScale = 1.0 / (o * tau);
}

// Uses the calibration alone, which is why a change of object parameters does not call it.
void CTamberlowRangeModel::DeriveLimits()
{
  const STamberlowCalibration& cal = m_calibration;
  m_upperBandTemperature = LimitTemperature(cal.temperatureHigh, 50.0f, 2.0f, true);
  m_upperClampTemperature = LimitTemperature(cal.temperatureHigh, 20.0f, 5.0f, true);
  m_lowerBandTemperature = LimitTemperature(cal.temperatureLow, 50.0f, 2.0f, false);
  m_lowerClampTemperature = LimitTemperature(cal.temperatureLow, 20.0f, 5.0f, false);
  m_limits.upperBand = PlanckRadiancePlain(m_upperBandTemperature, cal.planckR, cal.planckB, cal.planckF);
  m_limits.upperClamp = PlanckRadiancePlain(m_upperClampTemperature, cal.planckR, cal.planckB, cal.planckF);
  m_limits.lowerBand = PlanckRadiancePlain(m_lowerBandTemperature, cal.planckR, cal.planckB, cal.planckF);
  m_limits.lowerClamp = PlanckRadiancePlain(m_lowerClampTemperature, cal.planckR, cal.planckB, cal.planckF);
}

void CTamberlowRangeModel::FitInverse()
{
  const STamberlowCalibration& cal = m_calibration;
  const int32_t order = cal.order;
  const int32_t low = cal.countLow;
  // Integer division, so the last step can be longer than the others. Order 4 over 2000..15000
  // gives a step of 13000 / 7 = 1857: seven counts from 2000 to 13142, then 15000 itself, eight
  // samples for five coefficients.
  const int32_t step = (int32_t(cal.countHigh) - low) / (order + 3);
  CurveList counts;
  CurveList signals;
  for (int32_t i = 0; i <= order + 2; ++i)
    counts.push_back(low + i * step);
  counts.push_back(cal.countHigh);
  for (double x : counts)
    signals.push_back(EvaluateCountPolynomial(static_cast<uint16_t>(x), order, cal.coefficients));
  CurveList fitted;
  // The signals are the abscissas and the counts the ordinates, so the fitted polynomial gives a
  // count from a signal, as InverseEstimate evaluates it.
  m_fitUsable = FitPolynomial(signals, counts, order, fitted) && fitted.size() == size_t(order) + 1 &&
                std::all_of(fitted.begin(), fitted.end(), [](double v) { return std::isfinite(v); });
  if (fitted.size() == size_t(order) + 1)
    std::copy(fitted.begin(), fitted.end(), m_inverse);
}

float CTamberlowRangeModel::CountToRadiance(uint16_t count, uint8_t* flag) const
{
  uint8_t f = 0;
  // A failed inverse fit selects None here as well, although the forward polynomial does not use
  // the fit, so both directions become unusable together.
  const float v = BandedRadianceOf(IsUsable() ? FormOf(m_calibration.order) : EForm::None, count, SForward(*this), f);
  if (flag != nullptr)
    *flag = f;
  return v;
}

uint16_t CTamberlowRangeModel::RadianceToCount(float radiance, uint8_t* flag) const
{
  float x = radiance;
  uint8_t resultFlag = ApplyBandRule(x, m_limits);
  uint16_t result = 0;
  if (IsUsable() && resultFlag != FlagInvalid) {
    float signal = 0.0f;
    // Rounding comes before the bound tests, so an estimate of -0.4 becomes count 0 without a
    // limit flag.
    const double estimate = RoundHalfAwayFromZero(InverseEstimate(*this, x, signal));
    // An estimate that is no count is held at the nearest bound.
    uint8_t limitFlag = 0;
    // Tested first because a NaN fails both comparisons below and would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(estimate)) {
      limitFlag = FlagInvalid;
    } else if (estimate < 0.0) {
      limitFlag = FlagBelow;
    } else if (estimate > 65535.0) {
      result = 65535;
      limitFlag = FlagAbove;
    } else {
      result = static_cast<uint16_t>(estimate);
    }
    const uint16_t start = result;
    if (m_calibration.order >= 2) {
      const SForward m(*this);
      const EForm form = FormOf(m.order);
      const float y = static_cast<float>(double(signal) * m_radianceScale);
      uint8_t unused = 0;
      // The estimate is the first candidate, measured at its own count even above kSearchHigh. An
      // estimate of 20000 stays the answer unless a probed count comes closer.
      float best = BandedRadianceOf(form, result, m, unused);
      int32_t lo = 0;
      int32_t hi = kSearchHigh;
      int32_t mid = std::min<int32_t>(result, kSearchHigh);
      // Halving relies on the radiance not falling as the count grows. The first probe is the
      // estimate and not the middle: from 5000 with a target above it, the next is (5001 + 16383)
      // / 2 = 10692.
      while (lo <= hi) {
        const float v = BandedRadianceOf(form, uint32_t(mid), m, unused);
        // Strictly closer only, so on a tie the earlier candidate stays.
        if (std::fabs(best - y) > std::fabs(v - y)) {
          result = static_cast<uint16_t>(mid);
          best = v;
        }
        if (v <= y)
          lo = mid + 1;
        else
          hi = mid - 1;
        mid = (lo + hi) / 2;
      }
    }
    // The limit flag holds only while the bound itself is the answer. If an estimate of -3 was
    // held at 0 and the search then found count 12 closer, the band rule's flag stands.
    if (limitFlag != 0 && result == start)
      resultFlag = limitFlag;
  }
  if (flag != nullptr)
    *flag = resultFlag;
  return result;
}

float CTamberlowRangeModel::CountToTemperature(uint16_t count, uint8_t* flag, ETempType scale) const
{
  const SForward m(*this);
  uint8_t f = 0;
  const float radiance = BandedRadianceOf(IsUsable() ? FormOf(m.order) : EForm::None, count, m, f);
  if (flag != nullptr)
    *flag = f;
  float t = static_cast<float>(KelvinOf(radiance, m));
  ConvertTemperature(&t, 1, ETempType::Kelvin, scale);
  return t;
}

uint16_t CTamberlowRangeModel::TemperatureToCount(float temperature, uint8_t* flag, ETempType scale) const
{
  if (std::isnan(temperature)) {
    if (flag != nullptr)
      *flag = FlagInvalid;
    return 0;
  }
  float kelvin = temperature;
  ConvertTemperature(&kelvin, 1, scale, ETempType::Kelvin);
  const STamberlowCalibration& cal = m_calibration;
  // The reverse of KelvinOf: a Planck radiance of 80, a background of 20 and an emissivity of 0.5
  // give 50, and 50 / 0.5 - 20 is 80 again.
  const double radiance = (PlanckRadiance(kelvin, cal.planckR, cal.planckB, cal.planckF) + m_background) *
                          double(m_objectParameters.emissivity);
  return RadianceToCount(static_cast<float>(radiance), flag);
}

bool CTamberlowRangeModel::ConvertRangeToRadiance(uint16_t first, uint16_t last, float* out, uint8_t* flags) const
{
  // The scale is only a filler here; the radiance body does not read it.
  return RunRange<EQuantity::Radiance>(*this, first, last, out, flags, ETempType::Celsius);
}

bool CTamberlowRangeModel::ConvertRangeToTemperature(uint16_t first, uint16_t last, float* out, uint8_t* flags,
                                                     ETempType scale) const
{
  return RunRange<EQuantity::Temperature>(*this, first, last, out, flags, scale);
}

} // namespace qor::reduce
