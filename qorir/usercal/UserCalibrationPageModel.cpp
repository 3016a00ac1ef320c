/*
 * Turns edits of one calibration page into writes on the shared page record, followed by change
 * signals and, through the parent calibration model, the dirty flag and graph refresh requests.
 * The check calculator takes one typed value along the chain of counts, radiance and temperature,
 * using the record's polynomial and either its Planck fit or its lookup table. Automatic lookup
 * parameters are derived from the enabled points, while override coefficients are kept beside the
 * fitted ones. Setters write the record before they signal, because views read the new value back
 * from it.
 */
#include "qorir/usercal/UserCalibrationPageModel.h"

#include "core/calibration/FileAccess.h"
#include "core/file/ImagerSession.h"
#include "core/io/FileSystem.h"
#include "core/kernels/userpoly/SignalTemperatureTable.h"
#include "core/kernels/userpoly/UserPolynomial.h"
#include "core/pixels/TypedBuffer.h"
#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationTagListModel.h"
#include "qorui/paths/LocalPath.h"
#include "qorui/text/WideString.h"

#include <QUrl>

#include <cmath>
#include <cstring>

namespace qor::ir {

namespace {

constexpr double kKelvin = 273.15;

// The coefficient properties are fixed in number while the lists vary in length. A term beyond the
// end reads as 0, which is also what it would add to a polynomial.
double At(const CurveList& values, std::size_t k)
{
  return k < values.size() ? values[k] : 0.0;
}

// A double write that changes the stored value: finite and different.
bool Takes(double stored, double value)
{
  // A stored NaN equals nothing, so a finite value can still replace it.
  return std::isfinite(value) && !(stored == value);
}

} // namespace

UserCalibrationPageModel::UserCalibrationPageModel(std::shared_ptr<CVemkFile::SCalPage> page,
                                                   UserCalibrationModel* parent)
    : QObject(parent), m_page(std::move(page)), m_backgroundCorrection(this)
{
  // The list is a member, so it is destroyed before the QObject base deletes its children, and it
  // leaves the child list at that moment. Giving it a parent therefore leads to no second delete.
  m_points.setParent(this);
  m_tags = new UserCalibrationTagListModel(&m_page->tags, this);
  // A lookup range the user set by hand shows as such.
  double start = 0.0;
  double end = 0.0;
  double increment = 0.0;
  // The record does not say whether its range was automatic, so the stored numbers are compared
  // with what the points would give now. If no range can be computed, the flag keeps its default
  // of true.
  if (calcAutoLookup(start, end, increment))
    m_lookupAutoRange = std::fabs(m_page->lookup.start - start) <= 0.001 &&
                        std::fabs(m_page->lookup.end - end) <= 0.001 &&
                        std::fabs(m_page->lookup.delta - increment) <= 0.1;
}

UserCalibrationPageModel::~UserCalibrationPageModel()
{
  m_points.detachAll();
}

UserCalibrationModel* UserCalibrationPageModel::cal() const
{
  return qobject_cast<UserCalibrationModel*>(parent());
}

int UserCalibrationPageModel::index() const
{
  return m_page->GetIndex();
}

void UserCalibrationPageModel::markDirty()
{
  if (UserCalibrationModel* model = cal())
    model->markDirty();
}

void UserCalibrationPageModel::emitGraph(uint flags)
{
  // The page index travels with the request, so receivers can tell which page to redraw.
  if (UserCalibrationModel* model = cal())
    Q_EMIT model->updateGraph(flags, index());
}

// ---------------------------------------------------------------------------
// Transmission factor

void UserCalibrationPageModel::setTpFactValid(bool valid)
{
  if (valid == m_page->tpfact.valid)
    return;
  m_page->tpfact.valid = valid;
  Q_EMIT tpFactValidChanged();
  markDirty();
}

void UserCalibrationPageModel::setTpFact(double value)
{
  if (!Takes(m_page->tpfact.value, value))
    return;
  m_page->tpfact.value = value;
  Q_EMIT tpFactChanged();
  markDirty();
}

// ---------------------------------------------------------------------------
// Range

void UserCalibrationPageModel::notifyAutoRange()
{
  // Limits set by hand do not follow the points, so there is nothing to announce for them.
  if (!m_page->autoRange)
    return;
  Q_EMIT rangeMinTemperatureChanged();
  Q_EMIT rangeMaxTemperatureChanged();
  Q_EMIT rangeMinRadianceChanged();
  Q_EMIT rangeMaxRadianceChanged();
  Q_EMIT rangeMinCountsChanged();
  Q_EMIT rangeMaxCountsChanged();
}

void UserCalibrationPageModel::setAutoRange(bool on)
{
  if (on == m_page->autoRange)
    return;
  if (on) {
    // Must come before notifyAutoRange, which looks at the record's autoRange flag and stays
    // silent while that is off.
    m_page->SetAutoRange();
    notifyAutoRange();
  } else {
    CVemkFile::SCalPage& p = *m_page;
    // The present limits go back in as the hand-set range. The numbers stay the same, so no limit
    // signals are needed, only autoRangeChanged.
    p.SetRange(p.minTemperature, p.maxTemperature, p.minRadiance, p.maxRadiance, p.minCounts, p.maxCounts);
  }
  Q_EMIT autoRangeChanged();
  markDirty();
}

// One body serves all six limits: the first member pointer picks the field, the second the signal
// that belongs to it. The two must be passed as a matching pair, since nothing here checks it.
void UserCalibrationPageModel::setRangeLimit(double CVemkFile::SCalPage::*limit, double value,
                                             void (UserCalibrationPageModel::*changed)())
{
  if (!Takes((*m_page).*limit, value))
    return;
  // While the range is automatic the typed value is dropped, but the signal below still goes out,
  // so that a view showing the typed number reads the stored limit again.
  if (!m_page->autoRange) {
    CVemkFile::SCalPage& p = *m_page;
    p.*limit = value;
    // SetRange takes all six limits together, so the new one is put in its field first and handed
    // over with the other five.
    p.SetRange(p.minTemperature, p.maxTemperature, p.minRadiance, p.maxRadiance, p.minCounts, p.maxCounts);
    markDirty();
  }
  Q_EMIT(this->*changed)();
}

void UserCalibrationPageModel::setRangeMinTemperature(double value)
{
  setRangeLimit(&CVemkFile::SCalPage::minTemperature, value, &UserCalibrationPageModel::rangeMinTemperatureChanged);
}

void UserCalibrationPageModel::setRangeMaxTemperature(double value)
{
  setRangeLimit(&CVemkFile::SCalPage::maxTemperature, value, &UserCalibrationPageModel::rangeMaxTemperatureChanged);
}

void UserCalibrationPageModel::setRangeMinRadiance(double value)
{
  setRangeLimit(&CVemkFile::SCalPage::minRadiance, value, &UserCalibrationPageModel::rangeMinRadianceChanged);
}

void UserCalibrationPageModel::setRangeMaxRadiance(double value)
{
  setRangeLimit(&CVemkFile::SCalPage::maxRadiance, value, &UserCalibrationPageModel::rangeMaxRadianceChanged);
}

void UserCalibrationPageModel::setRangeMinCounts(double value)
{
  setRangeLimit(&CVemkFile::SCalPage::minCounts, value, &UserCalibrationPageModel::rangeMinCountsChanged);
}

void UserCalibrationPageModel::setRangeMaxCounts(double value)
{
  setRangeLimit(&CVemkFile::SCalPage::maxCounts, value, &UserCalibrationPageModel::rangeMaxCountsChanged);
}

// ---------------------------------------------------------------------------
// Conversions of the check calculator

bool UserCalibrationPageModel::countsToRadiance(double counts, double& radiance) const
{
  CurveList coeffs;
  int32_t code = 0;
  m_page->GetCoeffs(coeffs);
  m_page->GetCoeffsOrder(code);
  // Codes below the evaluator's minimum are refused before any coefficient is read.
  if (code < reduce::kMinUserPolynomialOrder)
    return false;
  // A transmission factor marked as not valid counts as 1, which leaves the radiance unscaled.
  const double gain = m_page->tpfact.valid ? m_page->tpfact.value : 1.0;
  radiance = reduce::EvaluateUserPolynomial(counts, coeffs.data(), code, m_page->background.value, gain);
  return std::isfinite(radiance);
}

bool UserCalibrationPageModel::radianceToCounts(double radiance, double& counts) const
{
  CurveList coeffs;
  int32_t code = 0;
  m_page->GetCoeffs(coeffs);
  m_page->GetCoeffsOrder(code);
  const double gain = m_page->tpfact.valid ? m_page->tpfact.value : 1.0;
  const double background = m_page->background.value;
  // These three codes are straight lines and can be solved for counts directly. They differ in
  // where gain g and background b enter: code 1 is radiance = g * (c0 + c1 * counts), code -1 is
  // c0 + g * c1 * (counts - b), and code -2 is g * (c0 + c1 * (counts - b)).
  if (code == 1 || code == -1 || code == -2) {
    const double c0 = At(coeffs, 0);
    const double c1 = At(coeffs, 1);
    // No slope or no transmission: no count gives that radiance.
    if (c1 == 0.0 || gain == 0.0)
      return false;
    // With c0 = 1, c1 = 0.5, gain 0.8, background 100 and radiance 20, code 1 gives (25 - 1) / 0.5
    // = 48, code -1 gives 19 / 0.8 / 0.5 + 100 = 147.5, and code -2 gives 48 + 100 = 148.
    if (code == 1)
      counts = (radiance / gain - c0) / c1;
    else if (code == -1)
      counts = (radiance - c0) / gain / c1 + background;
    else
      counts = (radiance / gain - c0) / c1 + background;
  } else {
    CurveList inverse;
    // For the other codes the record supplies a polynomial that runs from radiance to counts,
    // lowest power first. Inverse coefficients 2, 3, 1 at radiance 2 would give 2 + 6 + 4 = 12.
    if (!m_page->CalcInverseCoeffs(inverse))
      return false;
    counts = 0.0;
    for (std::size_t j = 0; j < inverse.size(); ++j)
      counts += inverse[j] * std::pow(radiance, double(j));
  }
  return std::isfinite(counts);
}

bool UserCalibrationPageModel::radianceToTemperature(double radiance, double& temperature) const
{
  const CVemkFile::SCalPage& p = *m_page;
  if (p.planckFit) {
    // The Planck fit works in kelvin, while the page's temperatures are in Celsius.
    // temperatureToRadiance adds the same offset, so the two methods must change together.
    temperature = PlanckTemperature(radiance, p.planckR, p.planckB, p.planckF) - kKelvin;
    return std::isfinite(temperature);
  }
  // Only rows present in both lists are used, which keeps the table call within the shorter one.
  // Fewer than two rows leave nothing to interpolate between.
  const auto rows = static_cast<int32_t>(std::min(p.lookupRadiance.size(), p.lookupTemperature.size()));
  if (rows < 2)
    return false;
  (void)reduce::SignalToTemperatureByTable(temperature, radiance, p.lookupRadiance.data(), p.lookupTemperature.data(),
                                           rows, true, 1.0, ETempType::Celsius);
  return std::isfinite(temperature);
}

bool UserCalibrationPageModel::temperatureToRadiance(double temperature, double& radiance) const
{
  const CVemkFile::SCalPage& p = *m_page;
  if (p.planckFit) {
    // Where the exponential equals planckF the division yields an infinity, and the test below
    // turns that into a refusal.
    radiance = p.planckR / (std::exp(p.planckB / (temperature + kKelvin)) - p.planckF);
    return std::isfinite(radiance);
  }
  const auto rows = static_cast<int32_t>(std::min(p.lookupRadiance.size(), p.lookupTemperature.size()));
  if (rows < 2)
    return false;
  (void)reduce::TemperatureToSignalByTable(radiance, temperature, p.lookupRadiance.data(), p.lookupTemperature.data(),
                                           rows, true, 1.0, ETempType::Celsius);
  return std::isfinite(radiance);
}

// ---------------------------------------------------------------------------
// Check calculator

double UserCalibrationPageModel::checkCounts() const
{
  return (m_checkUnavailable & CheckCounts) != 0 ? std::nan("") : m_page->check.counts;
}

double UserCalibrationPageModel::checkRadiance() const
{
  return (m_checkUnavailable & CheckRadiance) != 0 ? std::nan("") : m_page->check.radiance;
}

double UserCalibrationPageModel::checkTemperature() const
{
  return (m_checkUnavailable & CheckTemperature) != 0 ? std::nan("") : m_page->check.temperature;
}

// The caller has already stored the typed value in the record. From there each conversion feeds on
// stored numbers, so a result is written to the record before the next step uses it.
void UserCalibrationPageModel::runCheck(ECheck typed)
{
  CVemkFile::SCalPage::SCheck& check = m_page->check;
  // Each run starts with every value available, so marks left by an earlier failure go away. With
  // too few points nothing is computed and all three values show the numbers in the record.
  m_checkUnavailable = 0;
  // A polynomial of order n has n + 1 coefficients and needs as many points: order 3 needs 4.
  // Orders below 1 are treated as 1 and need 2.
  const auto needed = static_cast<std::size_t>(std::max(m_page->order, 1) + 1);
  if (m_page->GetEnabledPointCount() >= needed) {
    // A value that cannot be computed (and what would follow from it) reads
    // as not available; the record keeps its last number.
    double value = 0.0;
    switch (typed) {
    case CheckCounts:
      if (!countsToRadiance(check.counts, value)) {
        m_checkUnavailable = CheckRadiance | CheckTemperature;
        break;
      }
      check.radiance = value;
      if (radianceToTemperature(check.radiance, value))
        check.temperature = value;
      else
        m_checkUnavailable = CheckTemperature;
      break;
    case CheckRadiance:
      if (!radianceToCounts(check.radiance, value)) {
        m_checkUnavailable = CheckCounts;
        break;
      }
      check.counts = value;
      if (radianceToTemperature(check.radiance, value))
        check.temperature = value;
      else
        m_checkUnavailable = CheckTemperature;
      break;
    case CheckTemperature:
      if (!temperatureToRadiance(check.temperature, value)) {
        m_checkUnavailable = CheckRadiance | CheckCounts;
        break;
      }
      check.radiance = value;
      // Temperature was typed and radiance has just been stored, so a failure at this last step
      // takes only the counts away.
      if (radianceToCounts(check.radiance, value))
        check.counts = value;
      else
        m_checkUnavailable = CheckCounts;
      break;
    }
  }
  // All three are announced whatever happened above, because a value may have changed between a
  // number and not available even where the record kept its number.
  Q_EMIT checkCountsChanged();
  Q_EMIT checkRadianceChanged();
  Q_EMIT checkTemperatureChanged();
  markDirty();
}

void UserCalibrationPageModel::setCheckCounts(double value)
{
  // Unlike the other setters, this one and its two siblings accept an unchanged number: the
  // coefficients or the background may have changed since, and typing the value again repeats the
  // calculation.
  if (!std::isfinite(value))
    return;
  m_page->check.counts = value;
  runCheck(CheckCounts);
}

void UserCalibrationPageModel::setCheckRadiance(double value)
{
  if (!std::isfinite(value))
    return;
  m_page->check.radiance = value;
  runCheck(CheckRadiance);
}

void UserCalibrationPageModel::setCheckTemperature(double value)
{
  if (!std::isfinite(value))
    return;
  m_page->check.temperature = value;
  runCheck(CheckTemperature);
}

// ---------------------------------------------------------------------------
// Lookup table

bool UserCalibrationPageModel::calcAutoLookup(double& start, double& end, double& increment) const
{
  if (m_page->GetEnabledPointCount() < 2)
    return false;
  double lowest = 0.0;
  double highest = 0.0;
  bool first = true;
  for (const auto& point : m_page->points) {
    if (!point->enabled)
      continue;
    // The first enabled point seeds both ends, so the initial zeros are never taken for
    // temperatures. Without that, points that all lie above 0 would give a lowest of 0.
    if (first || point->temperature < lowest)
      lowest = point->temperature;
    if (first || point->temperature > highest)
      highest = point->temperature;
    first = false;
  }
  // Each end gets a margin of 10 degrees or a tenth of its magnitude, whichever is larger; the
  // absolute value keeps the margin outward for temperatures below zero. Points from -50 to 300
  // give a start of -60 and an end of 330.
  start = lowest - std::max(10.0, 0.1 * std::fabs(lowest));
  end = highest + std::max(10.0, 0.1 * std::fabs(highest));
  // Aims at about 200 steps but never goes finer than 1 degree. The span of 390 from the example
  // gives 1.95, while a span of 100 would give 0.5 and is raised to 1.
  increment = std::max(1.0, std::trunc(end - start) / 200.0);
  return IsSoundLookup(start, end, increment);
}

bool UserCalibrationPageModel::updateAutoLookup()
{
  double start = 0.0;
  double end = 0.0;
  double increment = 0.0;
  // On false nothing has been changed or announced. On true the caller still has to request the
  // graph refresh and set the dirty flag, as setLookupAutoRange does.
  if (!m_lookupAutoRange || !calcAutoLookup(start, end, increment))
    return false;
  // Emissivity is no part of the automatic range, so the user's value is passed through unchanged.
  m_page->SetLookup(start, end, increment, m_page->lookup.emissivity);
  Q_EMIT lookupStartChanged();
  Q_EMIT lookupEndChanged();
  Q_EMIT lookupIncrementChanged();
  Q_EMIT tempCoeffsChanged();
  return true;
}

void UserCalibrationPageModel::setLookupAutoRange(bool on)
{
  if (on == m_lookupAutoRange)
    return;
  m_lookupAutoRange = on;
  Q_EMIT lookupAutoRangeChanged();
  // Switching off keeps the current parameters as the starting point for edits by hand. Nothing in
  // the record changes, so it is not marked dirty.
  if (!on)
    return;
  updateAutoLookup();
  // Sent here as well because updateAutoLookup emits nothing when no range can be computed, and
  // views should read the parameters again in that case too.
  Q_EMIT lookupStartChanged();
  Q_EMIT lookupEndChanged();
  Q_EMIT lookupIncrementChanged();
  emitGraph(UserCalibrationModel::kGraphLookup);
  markDirty();
}

void UserCalibrationPageModel::setLookupParameter(double CVemkFile::SCalPage::SLookup::*parameter, double value,
                                                  void (UserCalibrationPageModel::*changed)(), bool evenWhenAutomatic)
{
  // Start, end and increment belong to the automatic range and are locked while it is on.
  // Emissivity passes evenWhenAutomatic as true and stays editable.
  if ((m_lookupAutoRange && !evenWhenAutomatic) || !Takes(m_page->lookup.*parameter, value))
    return;
  // The edit is tried on a copy, since whether a table is sound depends on start, end and
  // increment together. A refused combination leaves the record as it was.
  CVemkFile::SCalPage::SLookup lookup = m_page->lookup;
  lookup.*parameter = value;
  // A table of that many rows would be rebuilt on every edit.
  if (!IsSoundLookup(lookup.start, lookup.end, lookup.delta))
    return;
  m_page->SetLookup(lookup.start, lookup.end, lookup.delta, lookup.emissivity);
  Q_EMIT(this->*changed)();
  Q_EMIT tempCoeffsChanged();
  emitGraph(UserCalibrationModel::kGraphLookup);
  markDirty();
}

void UserCalibrationPageModel::setLookupStart(double value)
{
  setLookupParameter(&CVemkFile::SCalPage::SLookup::start, value, &UserCalibrationPageModel::lookupStartChanged, false);
}

void UserCalibrationPageModel::setLookupEnd(double value)
{
  setLookupParameter(&CVemkFile::SCalPage::SLookup::end, value, &UserCalibrationPageModel::lookupEndChanged, false);
}

void UserCalibrationPageModel::setLookupIncrement(double value)
{
  setLookupParameter(&CVemkFile::SCalPage::SLookup::delta, value, &UserCalibrationPageModel::lookupIncrementChanged,
                     false);
}

void UserCalibrationPageModel::setLookupEmissivity(double value)
{
  setLookupParameter(&CVemkFile::SCalPage::SLookup::emissivity, value,
                     &UserCalibrationPageModel::lookupEmissivityChanged, true);
}

// ---------------------------------------------------------------------------
// Polynomials

int UserCalibrationPageModel::numCoeffs() const
{
  return GetCoeffCount(m_page->order);
}

double UserCalibrationPageModel::fittedCoeff(std::size_t k) const
{
  return At(m_page->coeffs, k);
}

double UserCalibrationPageModel::fittedTempCoeff(std::size_t k) const
{
  return At(m_page->tempCoeffs, k);
}

void UserCalibrationPageModel::setOrder(int order)
{
  // An order 4 polynomial has five coefficients, as many as the properties coeff0 to coeff4 can
  // show. A higher limit would need more properties.
  if (order < 1 || order > 4 || order == m_page->order)
    return;
  m_page->SetOrder(order);
  Q_EMIT orderChanged();
  Q_EMIT coeffsChanged();
  emitGraph(UserCalibrationModel::kGraphOrder);
  markDirty();
}

void UserCalibrationPageModel::setTempOrder(int order)
{
  if (order < 1 || order > kMaxTempOrder || order == m_page->tempOrder)
    return;
  // The record is updated before any signal, since numTempCoeffs is read from tempOrder and
  // announced through tempOrderChanged.
  m_page->SetTempOrder(order);
  Q_EMIT tempOrderChanged();
  Q_EMIT tempCoeffsChanged();
  emitGraph(UserCalibrationModel::kGraphTempOrder);
  markDirty();
}

// ---------------------------------------------------------------------------
// Overrides

namespace {

// Codes -1 and -2 are the straight lines that subtract the background, as radianceToCounts solves
// them. Code 0 is not accepted: an override holding it has no order chosen yet.
bool IsOverrideCode(int code)
{
  return code == -2 || code == -1 || (code >= 1 && code <= 4);
}

} // namespace

int UserCalibrationPageModel::numOverrideCoeffs() const
{
  return GetCoeffCount(m_page->coeffsOverride.order);
}

int UserCalibrationPageModel::numOverrideTempCoeffs() const
{
  return GetCoeffCount(m_page->tempCoeffsOverride.order);
}

double UserCalibrationPageModel::overrideCoeff(std::size_t k) const
{
  return At(m_page->coeffsOverride.coeffs, k);
}

double UserCalibrationPageModel::overrideTempCoeff(std::size_t k) const
{
  return At(m_page->tempCoeffsOverride.coeffs, k);
}

// Each coefficient has its own signal, so an edit refreshes just one field. An index without a
// property is ignored.
void UserCalibrationPageModel::emitOverrideCoeffChanged(std::size_t k)
{
  switch (k) {
  case 0:
    Q_EMIT overrideCoeff0Changed();
    break;
  case 1:
    Q_EMIT overrideCoeff1Changed();
    break;
  case 2:
    Q_EMIT overrideCoeff2Changed();
    break;
  case 3:
    Q_EMIT overrideCoeff3Changed();
    break;
  case 4:
    Q_EMIT overrideCoeff4Changed();
    break;
  default:
    break;
  }
}

void UserCalibrationPageModel::emitOverrideTempCoeffChanged(std::size_t k)
{
  switch (k) {
  case 0:
    Q_EMIT overrideTempCoeff0Changed();
    break;
  case 1:
    Q_EMIT overrideTempCoeff1Changed();
    break;
  case 2:
    Q_EMIT overrideTempCoeff2Changed();
    break;
  case 3:
    Q_EMIT overrideTempCoeff3Changed();
    break;
  case 4:
    Q_EMIT overrideTempCoeff4Changed();
    break;
  case 5:
    Q_EMIT overrideTempCoeff5Changed();
    break;
  case 6:
    Q_EMIT overrideTempCoeff6Changed();
    break;
  default:
    break;
  }
}

void UserCalibrationPageModel::setOverrideCoeffs(bool on)
{
  CVemkFile::SCoeffsOverride& override = m_page->coeffsOverride;
  if (on == override.valid)
    return;
  override.valid = on;
  // An override without an order takes over that of the fitted polynomial, with zeros for missing
  // coefficients, so there is something to edit. Once an order is set, switching off and on again
  // keeps the user's order and coefficients.
  if (override.order == 0 && IsOverrideCode(m_page->order)) {
    override.order = m_page->order;
    override.coeffs.resize(static_cast<std::size_t>(GetCoeffCount(override.order)), 0.0);
    markDirty();
    Q_EMIT overrideOrderChanged();
  }
  Q_EMIT overrideCoeffsChanged();
  markDirty();
}

void UserCalibrationPageModel::setOverrideOrder(int order)
{
  CVemkFile::SCoeffsOverride& override = m_page->coeffsOverride;
  if (order == override.order || !IsOverrideCode(order))
    return;
  override.order = order;
  // The list length must follow the order, because setOverrideCoeff refuses indices past its end.
  // Existing low terms are kept and new high ones start at 0.
  override.coeffs.resize(static_cast<std::size_t>(GetCoeffCount(order)), 0.0);
  markDirty();
  Q_EMIT overrideOrderChanged();
}

void UserCalibrationPageModel::setOverrideCoeff(std::size_t k, double value)
{
  CurveList& coeffs = m_page->coeffsOverride.coeffs;
  // The size test comes first, so coeffs[k] is read only when it exists. A term above the present
  // order is refused without a signal.
  if (coeffs.size() <= k || !Takes(coeffs[k], value))
    return;
  coeffs[k] = value;
  emitOverrideCoeffChanged(k);
  markDirty();
}

bool UserCalibrationPageModel::calculateOverrideCoeffs()
{
  CVemkFile::SCoeffsOverride& override = m_page->coeffsOverride;
  // Fitted apart: a failed fit leaves the user's coefficients as they were.
  CurveList fitted;
  double r2 = 0.0;
  if (!FitOverrideCoeffs(m_page->points, override.order, fitted, r2))
    return false;
  override.coeffs = std::move(fitted);
  // All five are announced whatever the order, because the new list may differ in length and terms
  // beyond it now read as 0.
  for (std::size_t k = 0; k < 5; ++k)
    emitOverrideCoeffChanged(k);
  markDirty();
  return true;
}

void UserCalibrationPageModel::setOverrideTempCoeffs(bool on)
{
  CVemkFile::SCoeffsOverride& override = m_page->tempCoeffsOverride;
  if (on == override.valid)
    return;
  override.valid = on;
  // Same first-time rule as in setOverrideCoeffs, but the temperature polynomial has no negative
  // codes, so a plain range check is enough and the count is always the order plus one.
  if (override.order == 0 && m_page->tempOrder >= 1 && m_page->tempOrder <= kMaxTempOrder) {
    override.order = m_page->tempOrder;
    override.coeffs.resize(static_cast<std::size_t>(override.order) + 1, 0.0);
    markDirty();
    Q_EMIT overrideTempOrderChanged();
  }
  Q_EMIT overrideTempCoeffsChanged();
  markDirty();
}

void UserCalibrationPageModel::setOverrideTempOrder(int order)
{
  CVemkFile::SCoeffsOverride& override = m_page->tempCoeffsOverride;
  if (order < 1 || order > kMaxTempOrder || order == override.order)
    return;
  override.order = order;
  // Going from order 1 to 3 turns 5, 2 into 5, 2, 0, 0. Going back to 1 cuts the list to two
  // terms, and values typed into the dropped ones are lost.
  override.coeffs.resize(static_cast<std::size_t>(order) + 1, 0.0);
  Q_EMIT overrideTempOrderChanged();
  markDirty();
}

void UserCalibrationPageModel::setOverrideTempCoeff(std::size_t k, double value)
{
  CurveList& coeffs = m_page->tempCoeffsOverride.coeffs;
  if (coeffs.size() <= k || !Takes(coeffs[k], value))
    return;
  coeffs[k] = value;
  emitOverrideTempCoeffChanged(k);
  markDirty();
}

bool UserCalibrationPageModel::calculateOverrideTempCoeffs()
{
  CVemkFile::SCoeffsOverride& override = m_page->tempCoeffsOverride;
  CurveList fitted;
  double r2 = 0.0;
  // The page itself is passed rather than its points alone. As with the other fit, the result
  // lands in a separate list, so a failure changes nothing and emits nothing.
  if (!FitOverrideTempCoeffs(*m_page, override.order, fitted, r2))
    return false;
  override.coeffs = std::move(fitted);
  for (std::size_t k = 0; k < 7; ++k)
    emitOverrideTempCoeffChanged(k);
  markDirty();
  return true;
}

// ---------------------------------------------------------------------------
// Background

UserCalibrationPageModel::EBACKGROUND_TYPE UserCalibrationPageModel::backgroundType() const
{
  const int32_t type = m_page->background.type;
  // A record whose background was never set reads as None, so views need no case of their own for
  // it.
  return type == BackgroundNotSet ? None : static_cast<EBACKGROUND_TYPE>(type);
}

void UserCalibrationPageModel::setBackgroundType(EBACKGROUND_TYPE type)
{
  // Compared with the mapped type: choosing None on a record that holds BackgroundNotSet is no
  // change and does not mark the calibration dirty.
  if (type < None || type > File || type == backgroundType())
    return;
  m_page->background.type = type;
  Q_EMIT backgroundTypeChanged();
  markDirty();
}

void UserCalibrationPageModel::setBackgroundValue(double value)
{
  if (!Takes(m_page->background.value, value))
    return;
  m_page->background.value = value;
  Q_EMIT backgroundValueChanged();
  markDirty();
}

bool UserCalibrationPageModel::loadBackgroundFile(const QString& url)
{
  UserCalibrationModel* model = cal();
  const std::wstring path = toWideString(ui::LocalPathOfUrlOrPath(url));
  IFileSystem& disk = *CFileSystem::GetInstance();
  // Regular files only: a pipe or device would block the interface.
  if (model == nullptr || path.empty() || !IsRegularFile(disk, path))
    return false;
  file::CImagerSession session;
  if (!session.Open(&disk, path, file::OpenWithSiblings))
    return false;
  // The background is subtracted from counts.
  session.SetUnit(UnitCounts, ETempType::Celsius);
  if (!session.ReadFrame(0, true))
    return false;
  const std::shared_ptr<ITypedBuffer> values = session.GetCurrentValuesBuffer();
  const uint32_t width = session.GetWidth();
  const uint32_t height = session.GetHeight();
  // The product is formed in 64 bits, so it cannot wrap round and match by accident: 65536 by
  // 65536 would become 0 in 32 bits. The frame must hold exactly one value per pixel.
  if (!values || values->GetCount() == 0 || values->GetData() == nullptr ||
      uint64_t(width) * height != values->GetCount())
    return false;
  // A copy of the frame: the session's buffers go with it.
  const std::shared_ptr<ITypedBuffer> frame = CreateTypedBuffer(values->GetType(), values->GetCount());
  // Both buffers have the same type and count, so the byte size of the source fits the copy.
  std::memcpy(frame->GetData(), values->GetData(), values->GetByteSize());
  session.Close();
  const double mean = FrameMean(*frame, true);
  const int index = this->index();
  CVemkFile& calibration = model->calibration();
  // Up to this point every failure returns with the page unchanged. The earlier files are cleared
  // before the new one is added, so frames do not pile up over repeated loads.
  calibration.SetBackgroundType(std::size_t(index), BackgroundFile);
  calibration.ClearBackgroundFiles(std::size_t(index));
  if (!calibration.AddBackgroundFile(std::size_t(index), int32_t(width), int32_t(height), frame))
    return false;
  // A mean that is not finite leaves the background value alone, while the frame itself stays
  // loaded.
  if (std::isfinite(mean))
    calibration.SetBackgroundValue(std::size_t(index), mean);
  Q_EMIT backgroundTypeChanged();
  Q_EMIT backgroundValueChanged();
  Q_EMIT backgroundFileLoadedChanged();
  markDirty();
  return true;
}

void UserCalibrationPageModel::unloadBackgroundFile()
{
  // Only the frames are removed; neither the background type nor its value is written here, so the
  // page can still say File with backgroundFileLoaded false.
  if (UserCalibrationModel* model = cal())
    model->calibration().ClearBackgroundFiles(std::size_t(index()));
  Q_EMIT backgroundFileLoadedChanged();
  markDirty();
}

} // namespace qor::ir
