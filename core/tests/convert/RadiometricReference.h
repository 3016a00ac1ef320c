/*
 * Recomputes in scalar form what the Tamberlow, Brenor and Quelta models should give. The free
 * functions supply the Planck curve, the transmission and the band rule. SRefTamberlow and
 * SRefBrenor derive their scene terms and limits in the constructor, in an order where later terms
 * use earlier ones, and their const methods then convert in both directions. SRefQuelta derives
 * nothing itself: its fields must be filled before Kelvin is called. The grouping of terms and the
 * casts to float are part of the result, so rearranging an expression can change its last bits.
 */
#pragma once

// Scalar references of the radiometric models, written step by step from
// their definitions in double precision (single precision where the models
// round), for the tests to compare with bit for bit. Deliberately plain: no
// shared code with the models apart from the polynomial fit, which is a
// service the Tamberlow model calls.

#include "core/calibration/Polynomial.h"
#include "core/convert/BrenorEngine.h"
#include "core/convert/QueltaRangeModel.h"
#include "core/convert/TamberlowRangeModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qor::test {

struct SRefValue
{
  double value = 0.0;
  uint8_t flag = 0;
};

inline double RefPlanckRadiance(double T, double R, double B, double F)
{
  // The smallest value exp may contribute to the denominator. With F = 1 it leaves 0.0002 and with
  // F = 2 it leaves 0.0004, so the division never meets zero.
  const double g = F <= 1.0 ? 1.0002 : 1.0002 * F;
  // The negated comparisons also catch NaN, which fails T > 0 and gives 0.
  if (!(T > 0.0) || !(B / T < 709.78))
    return 0.0;
  const double e = std::exp(B / T);
  return R / ((g > e ? g : e) - F);
}

inline double RefPlanckTemperature(double L, double R, double B, double F)
{
  const double g = F <= 1.0 ? 1.0002 : 1.0002 * F;
  if (L <= 0.0)
    return 0.0;
  const double a = R / L + F;
  // The order of this choice matters for NaN: g > a is then false and a is taken, so the NaN
  // reaches the result. Since g is above 1, the logarithm is positive for ordinary input.
  return B / std::log(g > a ? g : a);
}

// Weights two exponential decays over the square root of the distance by X and 1 - X. Ordinary
// input ends between 0.4 and 1.0, whichever branch is taken.
inline double RefTransmissionCelsius(double rh, double t, double distance, double X, double a1, double a2, double b1,
                                     double b2)
{
  const double d = std::sqrt(distance);
  t = t < -30.0 ? -30.0 : (t > 90.0 ? 90.0 : t);
  const double H = rh * std::exp(1.5587 + 0.06939 * t - 0.00027816 * (t * t) + 0.00000068455 * (t * t * t));
  // The cap stops the effect of humidity once H passes about 38.9. With negative b1 and b2, k1 and
  // k2 fall as w grows: a1 = 0.006 and b1 = -0.002 make k1 negative for w above 3.
  const double w = std::min(std::sqrt(H), 6.2365);
  const double k1 = a1 + b1 * w;
  const double k2 = a2 + b2 * w;
  const double u = std::exp(-d * k1);
  const double v = std::exp(-d * k2);
  const double tau = X * u + (1.0 - X) * v;
  if (tau < 0.4)
    return 0.4;
  // A sum above 1 is judged again at a root distance of 1000. If it is still above 1 there, the
  // curve is growing and the floor of 0.4 is returned, otherwise 1.0.
  if (tau > 1.0)
    return X * std::exp(-1000.0 * k1) + (1.0 - X) * std::exp(-1000.0 * k2) > 1.0 ? 0.4 : 1.0;
  // This is the slope of tau over the root distance. A transmission that rises with distance is
  // replaced by the floor, but at distance 0 nothing has been absorbed and tau stays.
  if (-(X * k1 * u + (1.0 - X) * k2 * v) > 0.0 && distance > 0.0)
    return 0.4;
  return tau;
}

// The band rule: value and flag.
inline uint8_t RefBand(double& v, double lb, double ub, double lc, double uc)
{
  // Flag 0 needs a value strictly inside the band. From the band edge up to and including the
  // clamp the value is kept with flag 1; beyond the clamps it is replaced and flagged 2 below or 4
  // above.
  if (lb < v && v < ub)
    return 0;
  if (v > uc) {
    v = uc;
    return 4;
  }
  if (v < lc) {
    v = lc;
    return 2;
  }
  return 1;
}

// ---- Tamberlow ----------------------------------------------------------

struct SRefTamberlow
{
  reduce::STamberlowCalibration cal;
  reduce::SObjectParameterValues op;
  // The background is already divided by emissivity and transmission, so Kelvin can subtract it
  // from radiance / emissivity. rs scales a signal to radiance.
  double tau = 0, background = 0, rs = 0;
  // Band limits and clamps as radiances, the quantity that Radiance and Count test.
  double lb = 0, ub = 0, lc = 0, uc = 0;
  // Polynomial from signal back to count, filled for orders above 1. Seven places hold orders up
  // to 6.
  double d[7] = {};

  SRefTamberlow(const reduce::STamberlowCalibration& c, reduce::SObjectParameterValues scene) : cal(c), op(scene)
  {
    // An emissivity of 0 is taken as 1, which also keeps the division in Kelvin finite.
    if (op.emissivity == 0.0f)
      op.emissivity = 1.0f;
    // A given transmission wins over the computed one. The scene temperature is in kelvin and the
    // formula takes Celsius, converted here in double precision.
    tau = op.atmosphericTransmission != 0.0f
              ? op.atmosphericTransmission
              : RefTransmissionCelsius(op.relativeHumidity, double(op.atmosphereTemp) - 273.15, op.distance, cal.atmX,
                                       cal.atmAlpha1, cal.atmAlpha2, cal.atmBeta1, cal.atmBeta2);
    const double e = op.emissivity, o = op.extOpticsTransmission;
    double refl = 0, atm = 0, opt = 0;
    if (e > 0) {
      refl = P(op.reflectedTemp) * (1 - e) / e;
      if (tau > 0) {
        atm = P(op.atmosphereTemp) * (1 - tau) / (e * tau);
        // The optics term needs a transmission strictly between 0 and 1: at 1 it would be zero, at
        // 0 it would divide by zero.
        if (0 < o && o < 1)
          opt = P(op.extOpticsTemp) * (1 - o) / (o * e * tau);
      }
    }
    background = atm + refl + opt;
    rs = 1.0 / (o * tau);
    const float TL = cal.temperatureLow, TH = cal.temperatureHigh;
    // Unlike P, this has no guard on the exponential.
    auto plain = [this](float T) { return cal.planckR / (std::exp(cal.planckB / double(T)) - cal.planckF); };
    // The margins are 2 % of the Celsius limit but at least 2 degrees for the band, and 5 % but at
    // least 5 for the clamp. A high limit of 150 gives 426.15 K and 430.65 K; a low limit of -20
    // falls back on the minima and gives 251.15 K and 248.15 K.
    ub = plain((TH + 273.15f) + std::max(std::fabs(TH) / 50.0f, 2.0f));
    uc = plain((TH + 273.15f) + std::max(std::fabs(TH) / 20.0f, 5.0f));
    lb = plain((TL + 273.15f) - std::max(std::fabs(TL) / 50.0f, 2.0f));
    lc = plain((TL + 273.15f) - std::max(std::fabs(TL) / 20.0f, 5.0f));
    if (cal.order > 1) {
      CurveList x, s, f;
      // Integer division, so the top count is added separately below. Counts 1000 to 15000 at
      // order 2 give a step of 2800 and the points 1000, 3800, 6600, 9400, 12200 and 15000.
      const int step = (int(cal.countHigh) - int(cal.countLow)) / (cal.order + 3);
      for (int i = 0; i <= cal.order + 2; ++i)
        x.push_back(cal.countLow + i * step);
      x.push_back(cal.countHigh);
      for (double xi : x)
        s.push_back(Signal(xi));
      // Signals go in as the abscissa and counts as the ordinate, so the fit is the inverse curve.
      FitPolynomial(s, x, cal.order, f);
      std::copy(f.begin(), f.end(), d);
    }
  }

  double P(double T) const { return RefPlanckRadiance(T, cal.planckR, cal.planckB, cal.planckF); }

  double Signal(double n) const
  {
    const double* c = cal.coefficients;
    // Orders up to 4 multiply their powers out and higher ones call std::pow. The two can differ
    // in the last bit, so the cases are not interchangeable.
    switch (cal.order) {
    case 0:
      return n;
    case 1:
      return c[0] + c[1] * n;
    case 2:
      return c[0] + c[1] * n + c[2] * (n * n);
    case 3:
      return c[0] + c[1] * n + c[2] * (n * n) + c[3] * (n * n * n);
    case 4:
      return c[0] + c[1] * n + c[2] * (n * n) + c[3] * (n * n * n) + c[4] * (n * n * n * n);
    default: {
      double s = c[0];
      for (int p = 1; p <= cal.order; ++p)
        s += c[p] * std::pow(n, p);
      return s;
    }
    }
  }

  SRefValue Radiance(uint16_t count) const
  {
    const double n = count;
    const double* c = cal.coefficients;
    double r = 0;
    // Order -1 adds c[0] after scaling, as a radiance, and order -2 adds it before, as a signal.
    // With c[7] = -150, c[1] = 1.05 and c[0] = 300, count 1000 gives 1207.5 * rs + 300 against
    // 1507.5 * rs.
    if (cal.order >= 0)
      r = Signal(n) * rs;
    else if (cal.order == -1)
      r = (n - c[7]) * c[1] * rs + c[0];
    else
      r = ((n - c[7]) * c[1] + c[0]) * rs;
    // Rounded to single before the band test. A clamped value is a double limit again, so it is
    // rounded once more on return.
    double v = float(r);
    const uint8_t flag = RefBand(v, lb, ub, lc, uc);
    return {double(float(v)), flag};
  }

  // Kelvin of a banded radiance.
  double Kelvin(float radiance) const
  {
    // The division by the emissivity is done in single precision, the subtraction of the
    // background in double.
    return RefPlanckTemperature(double(radiance / op.emissivity) - background, cal.planckR, cal.planckB, cal.planckF);
  }

  // Inverts Radiance: the radiance is banded first, then a closed form (orders up to 1) or the
  // fitted polynomial gives an estimate, and for orders from 2 a search over the forward curve
  // refines it.
  SRefValue Count(float radiance) const
  {
    double x = radiance;
    const uint8_t flag = RefBand(x, lb, ub, lc, uc);
    x = float(x);
    const double* c = cal.coefficients;
    const float s = float(x / rs);
    const float s2 = s * s, s3 = s2 * s, s4 = s3 * s;
    double e = 0;
    switch (cal.order) {
    case 0:
      e = x / rs;
      break;
    case 1:
      e = (x / rs - c[0]) / c[1];
      break;
    case -1:
      e = (x - c[0]) / rs / c[1] + c[7];
      break;
    case -2:
      e = (x / rs - c[0]) / c[1] + c[7];
      break;
    case 2:
      e = d[0] + d[1] * s + d[2] * s2;
      break;
    case 3:
      e = d[0] + d[1] * s + d[2] * s2 + d[3] * s3;
      break;
    case 4:
      e = d[0] + d[1] * s + d[2] * s2 + d[3] * s3 + d[4] * s4;
      break;
    default:
      e = d[0];
      for (int p = 1; p <= cal.order; ++p)
        e += d[p] * std::pow(double(s), p);
    }
    // Doubles this large have no fraction left to round. NaN fails the comparison too and stays as
    // it is.
    e = std::fabs(e) < 1e18 ? std::round(e) : e;
    // Held in 0..65535.
    const int32_t est = e < 0 ? 0 : (e > 65535 ? 65535 : int32_t(e));
    int32_t result = est;
    if (cal.order >= 2) {
      const float y = float(double(s) * rs);
      float best = float(Radiance(uint16_t(est)).value);
      // A binary search over counts 0 to 16383 that starts at the estimate instead of the middle
      // and relies on radiance rising with the count. A count replaces the estimate only when
      // strictly nearer, so ties keep it. From estimate 6000 with too low a radiance, the next
      // probe is (6001 + 16383) / 2 = 11192.
      int lo = 0, hi = 16383, mid = std::min(est, 16383);
      while (lo <= hi) {
        const float v = float(Radiance(uint16_t(mid)).value);
        if (std::fabs(best - y) > std::fabs(v - y)) {
          result = mid;
          best = v;
        }
        if (v <= y)
          lo = mid + 1;
        else
          hi = mid - 1;
        mid = (lo + hi) / 2;
      }
    }
    uint8_t resultFlag = flag;
    // An estimate held at 0 or 65535 overrides the band's flag, unless the search found a better
    // count.
    if (result == est && (e < 0 || e > 65535))
      resultFlag = e < 0 ? 2 : 4;
    return {double(result), resultFlag};
  }
};

// ---- Brenor -------------------------------------------------------------

struct SRefBrenor
{
  reduce::SBrenorCountCalibration cc;
  reduce::SObjectParameterValues op;
  reduce::SBrenorPlanckCalibration pc;
  double tau = 0, gain = 0, offset = 0;
  double lc = 0, lb = 0, ub = 0, uc = 0;
  static constexpr double K = 31415.926535897932;

  SRefBrenor(const reduce::SBrenorCountCalibration& c, const reduce::SObjectParameterValues& scene,
             const reduce::SBrenorPlanckCalibration& p)
      : cc(c), op(scene), pc(p)
  {
    // Here a negative transmission also leads to the computed one, and the Celsius temperature is
    // rounded to single, unlike in the Tamberlow reference.
    tau = op.atmosphericTransmission > 0
              ? op.atmosphericTransmission
              : RefTransmissionCelsius(op.relativeHumidity, float(double(op.atmosphereTemp) - 273.15), op.distance,
                                       pc.atmX, pc.atmAlpha1, pc.atmAlpha2, pc.atmBeta1, pc.atmBeta2);
    const double e = op.emissivity, o = op.extOpticsTransmission;
    const double g = e * tau * o;
    // The gain undoes emissivity, atmosphere and optics together. A product of 0 leaves it at 0,
    // which later steps test before falling back to 100000.
    gain = g > 0 ? 1 / g : g;
    if (e <= 0) {
      offset = 0;
    } else {
      const double refl = (1 - e) / e * S(op.reflectedTemp);
      if (tau <= 0)
        offset = refl;
      else
        offset = (1 - tau) / (tau * e) * S(op.atmosphereTemp) + refl +
                 (0 < o && o < 1 ? (1 - o) / (o * tau * e) * S(op.extOpticsTemp) : 0.0);
    }
    // The limits are temperatures, but the band is tested on the raw signal, so each is carried
    // back by inverting r * gain - offset. The small margins widen the span, 1.01 upward and 0.01
    // downward.
    const double ucs = (S(pc.upperClampTemperature) + offset) / gain + 1.01;
    const double ubs = (S(pc.upperBandTemperature) + offset) / gain + 1.01;
    const double lbs = (S(pc.lowerBandTemperature) + offset) / gain - 0.01;
    const double lcs = (S(pc.lowerClampTemperature) + offset) / gain - 0.01;
    double up = gain > 0 ? (S(1e9) + offset) / gain : 100000;
    double lo = gain > 0 ? offset / gain : 100000;
    up = std::min(up, ucs);
    lo = std::max(lo, lcs);
    lo = std::max(std::min(lo, 100000.0), 0.000001);
    up = std::max(up, 0.000001);
    // The count span can narrow the clamps further.
    lc = std::max(Raw(cc.minCount), lo);
    uc = std::min(Raw(cc.maxCount), std::min(up, 100000.0));
    // Done last, against the final clamps, so the band cannot reach beyond them. RefBand tests the
    // band first and relies on this.
    ub = std::min(ubs, uc);
    lb = std::max(lbs, lc);
  }

  double S(double T) const { return RefPlanckRadiance(T, pc.planckR, pc.planckB, pc.planckF); }

  double Raw(int32_t n) const
  {
    if (n == 0)
      return 0;
    const int32_t c = std::clamp(n, 1, 65535);
    // The offset is added to the count before scaling here, but to the scaled signal in the
    // linearized form below. With offset -1000 and scale 0.5, count 3000 gives 1000.
    if (!cc.linearize)
      return double(c + cc.countOffset) * cc.countScale;
    const int32_t x = c - cc.linearizeOrigin;
    const float p = float(x) * cc.linearizeGain;
    const double d = 1 - double(p);
    // Near the pole of the linearized form the signal is set to 100000 instead of being divided by
    // almost nothing.
    if (cc.linearizeGain > 0 && d < 0.0001)
      return 100000;
    // With gain 0.00001, origin 2000, scale 0.5 and offset -1000, count 12000 gives 10000 * 0.5 /
    // 0.9 - 1000, about 4555.6.
    return x * double(cc.countScale) / d + cc.countOffset;
  }

  // 0 object signal, 1 radiance, 2 kelvin.
  SRefValue Value(int32_t n, int quantity) const
  {
    double r = Raw(n);
    // The raw signal is clamped before the gain is applied, so all three quantities share one
    // flag.
    const uint8_t flag = RefBand(r, lb, ub, lc, uc);
    const double s = r * gain - offset;
    if (quantity == 0)
      return {s, flag};
    if (quantity == 1)
      return {s / K, flag};
    return {s <= 0 ? 0.0 : RefPlanckTemperature(s, pc.planckR, pc.planckB, pc.planckF), flag};
  }

  int32_t CountOfRaw(double r) const
  {
    if (r == 0)
      return 0;
    double m = 0;
    if (!cc.linearize) {
      if (cc.countScale <= 0)
        return 1;
      // Truncating after adding one half rounds positive results to nearest: a signal of 1000
      // gives 3000.5 and so count 3000.
      m = std::trunc(r / cc.countScale - cc.countOffset + 0.5);
    } else {
      const double x = r - cc.countOffset;
      const double d = cc.linearizeGain * x + cc.countScale;
      if (d < 0.0001)
        return 1;
      // Solves the linearized form for the count, truncated without the half used above. For
      // 4555.6, x is about 5555.6 and d about 0.5556, which leads back to 10000 plus the origin of
      // 2000.
      m = std::trunc(x / d) + cc.linearizeOrigin;
    }
    // Count 0 is kept for a raw signal of exactly 0, so other signals start at 1.
    return int32_t(std::clamp(m, 1.0, 65535.0));
  }

  int32_t CountOfSignal(double s) const { return CountOfRaw(gain > 0 ? (s + offset) / gain : 100000); }
};

// ---- Quelta -------------------------------------------------------------

struct SRefQuelta
{
  reduce::SQueltaCalibration c;
  // sAtm and sRefl are on the scale of counts, since Kelvin subtracts them from counts.
  float e = 1, tau = 1, sAtm = 0, sRefl = 0;
  float lower = 0, upper = 0;

  // Temperature of counts (kelvin), false when unusable or y <= 0; the count
  // offset added in single (table false) or double precision (table true).
  bool Kelvin(float counts, bool apply, bool table, double& T) const
  {
    // Removes the atmosphere first, then the reflection. 5000 counts with tau 0.8, sAtm 1000, e
    // 0.9 and sRefl 2000 become 6250 - 250 = 6000, then 5800, then 5800 / 0.9, about 6444.
    if (apply)
      counts = ((counts / tau - ((1 - tau) * sAtm) / tau) - (1 - e) * sRefl) / e;
    // T is written only on success, so a caller must test the result before using it.
    if ((c.curveKind != 2 && c.curveKind != 3) || c.responseScale < 0 || c.responseScale > 1 || c.invTempSlope == 0)
      return false;
    const double d = double(c.integrationTimeMicroseconds * 1e-6f + c.intTimeOffset);
    if (d <= 0)
      return false;
    const double x =
        (table ? double(counts) + double(c.countOffset) : double(counts + c.countOffset)) / d / double(c.responseScale);
    const double y = c.curveKind == 2 ? double(c.responseOffset) + x
                                      : ((double(c.responseQuad) * x) * x + x) + double(c.responseOffset);
    // The logarithm below needs a positive response.
    if (y <= 0)
      return false;
    T = 1 / (std::log(y) * double(c.invTempSlope) + double(c.invTempOffset));
    return true;
  }
};

} // namespace qor::test
