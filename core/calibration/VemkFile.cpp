/*
 * Turns spectral curves and measured points into the polynomials that convert camera counts to
 * radiance and radiance to temperature. The response file or top-hat becomes one working
 * wavelength grid in DeriveResponse; MODTRAN and additional curves are resampled onto it, and
 * RecomputeAll then passes the result on to the points, fits and lookup table of each page. Pages
 * reach the calibration through an owner pointer and points reach their page through a weak one,
 * so copies and swaps must set these links anew. Reading fills a separate calibration, completes
 * it by its revision and swaps it in on success.
 */
#include "core/calibration/VemkFile.h"

#include "core/base/Log.h"
#include "core/base/PathUtils.h"
#include "core/calibration/CalibrationImage.h"
#include "core/calibration/CurveFiles.h"
#include "core/calibration/FileAccess.h"
#include "core/calibration/LevenbergMarquardt.h"
#include "core/calibration/Polynomial.h"
#include "core/calibration/VemkBinaryForm.h"
#include "core/calibration/VemkIncludeFile.h"
#include "core/calibration/VemkXmlForm.h"
#include "core/io/BoundedFile.h"
#include "core/io/IFile.h"
#include "core/io/IFileSystem.h"
#include "core/pixels/ElementType.h"
#include "core/pixels/TypedBuffer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace qor {

namespace {

constexpr double kKelvinOffset = 273.15;
constexpr double kSameValue = 1e-5;
constexpr double kSameRadiance = 1e-8;
constexpr double kCoeffTolerance = 1e-8;
constexpr double kPlanckStartC1 = 11910.66;
constexpr double kPlanckC2 = 14388.3;
constexpr int32_t kPlanckMaxCalls = 100;

// A new value differs from the stored one; NaN on either side counts as a
// difference.
bool Differs(double stored, double value)
{
  return !(stored == value);
}

// A curve file that did not load, and why, into the process log: the
// status alone does not tell the user which line to mend.
void LogRefusedCurve(const char* kind, const std::wstring& path, const std::string& error)
{
  CLog::GetInstance().WriteLine(fmt::format("{} file {}: {}", kind, ToNarrow(path), error));
}

// StoreOverride sizes its coefficient list from this result, so the clamp also bounds that
// allocation for whatever order a caller passes.
int32_t ClampOverrideOrder(int32_t order)
{
  return std::clamp(order, kMinOverrideOrder, kMaxFittedOrder);
}

// count values from a list, missing ones 0.
CurveList Sized(const CurveList& values, int32_t count)
{
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  // Longer lists are cut: {1, 2} gives {1, 2, 0} for count 3 and {1} for count 1.
  CurveList out(static_cast<std::size_t>(std::max(count, 0)), 0.0);
  std::copy_n(values.begin(), std::min(values.size(), out.size()), out.begin());
  return out;
}

// Copies the whole list or nothing. A null destination is refused even when the list is empty, so
// callers get false rather than a partly filled array.
bool CopyOut(const CurveList& values, double* dst, std::size_t capacity)
{
  if (dst == nullptr || values.size() > capacity)
    return false;
  std::copy(values.begin(), values.end(), dst);
  return true;
}

// The given list may be longer than the stored one; the extra values are not looked at. The order
// codes must match exactly, so a straight line under code -1 differs from the same two
// coefficients under order 1.
bool CoeffsEqual(int32_t storedOrder, const CurveList& stored, int32_t order, std::span<const double> given)
{
  if (storedOrder != order || given.size() < stored.size())
    return false;
  // The test is written as a negated "within tolerance", so that a NaN on either side counts as a
  // difference; a plain "greater than" would let it pass as equal.
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (!(std::fabs(stored[i] - given[i]) <= kCoeffTolerance))
      return false;
  return true;
}

// The effective polynomial of a page: the override when valid.
CVemkFile::SCoeffsOverride Effective(bool valid, int32_t overrideOrder, const CurveList& overrideCoeffs, int32_t order,
                                     const CurveList& coeffs)
{
  // Order and list are taken from the same source, so a stored override that is not valid cannot
  // lend its order to the fitted coefficients.
  CVemkFile::SCoeffsOverride out;
  out.valid = valid;
  out.order = valid ? overrideOrder : order;
  out.coeffs = valid ? overrideCoeffs : coeffs;
  return out;
}

CVemkFile::SCoeffsOverride EffectiveRadiance(const CVemkFile::SCalPage& page)
{
  return Effective(page.coeffsOverride.valid, page.coeffsOverride.order, page.coeffsOverride.coeffs, page.order,
                   page.coeffs);
}

CVemkFile::SCoeffsOverride EffectiveTemperature(const CVemkFile::SCalPage& page)
{
  return Effective(page.tempCoeffsOverride.valid, page.tempCoeffsOverride.order, page.tempCoeffsOverride.coeffs,
                   page.tempOrder, page.tempCoeffs);
}

// Multiplies values by factors where both cover the same grid.
void MultiplyBy(CurveList& values, const CurveList& factors)
{
  // A curve of another length is left out as if it were 1 everywhere. Curves therefore have to be
  // resampled after each change of the grid, or they silently drop out of the weighting.
  if (factors.size() != values.size())
    return;
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] *= factors[i];
}

// Gives PlanckTemperature the shape FitModel expects. The parameters come in the order r, b, f,
// the same order in which FitPlanck fills its list.
double PlanckModel(double radiance, const double* p, int32_t)
{
  return PlanckTemperature(radiance, p[0], p[1], p[2]);
}

// Runs visit on the page; false (nothing done) without one.
template <class Page, class Visit>
bool OnPage(Page* page, Visit visit)
{
  if (page == nullptr)
    return false;
  visit(*page);
  return true;
}

// Decides which images AddBackgroundFile accepts: the element count has to equal width times
// height exactly, within the pixel limit. A 0 by 0 size passes with an image that holds no
// elements.
bool IsKnownImage(const std::shared_ptr<ITypedBuffer>& image, int32_t width, int32_t height)
{
  if (!image || width < 0 || height < 0)
    return false;
  // The product is formed in 64 bits: 65536 by 65536 is 4294967296, which would wrap to 0 in 32
  // bits and match an empty image.
  const uint64_t count = uint64_t(uint32_t(width)) * uint32_t(height);
  return count <= kMaxBackgroundPixels && image->GetCount() == count &&
         ElementCode(image->GetType()) <= ElementCode(EElementType::RGBA64);
}

} // namespace

// ---------------------------------------------------------------------------
// Enumerations and order codes

const char* BackgroundTypeText(int32_t type)
{
  // The stored type code is the index, so the order of the texts is fixed. Code 2 gives "value";
  // -1 and 4 both give "error".
  static constexpr const char* kTexts[] = {"notSet", "none", "value", "file"};
  return type >= 0 && type < 4 ? kTexts[type] : "error";
}

const char* AreaUnitsText(int32_t units)
{
  // Codes 0 to 2 are the centimetre forms and 3 to 5 the same three shapes in inches, so a unit
  // system cannot be extended in the middle without shifting stored codes.
  static constexpr const char* kTexts[] = {"cm(squared)", "cm(diameter)", "cm(side)",
                                           "in(squared)", "in(diameter)", "in(side)"};
  return units >= 0 && units < 6 ? kTexts[units] : "error";
}

const char* DistanceUnitsText(int32_t units)
{
  static constexpr const char* kTexts[] = {"cm", "in", "ft"};
  return units >= 0 && units < 3 ? kTexts[units] : "error";
}

const char* ReflectedRadianceTypeText(int32_t type)
{
  static constexpr const char* kTexts[] = {"none", "constant", "calculate"};
  return type >= 0 && type < 3 ? kTexts[type] : "error";
}

// Translates an order code to a list length: order n from 1 up needs n + 1 coefficients, so order
// 3 gives 4. The codes -1 and -2 both stand for two coefficients; 0 and anything below -2 give
// none.
int32_t GetCoeffCount(int32_t order)
{
  // The largest int32 is returned unchanged because adding 1 to it would overflow a signed value.
  if (order >= 1)
    return order == INT32_MAX ? INT32_MAX : order + 1;
  return order == -1 || order == -2 ? 2 : 0;
}

// ---------------------------------------------------------------------------
// Points

void CVemkFile::SCalPoint::CopyFrom(const SCalPoint& other)
{
  // The link to the page is not copied. SCalPage::CopyFrom sets it to the receiving page
  // afterwards; without that the setters of the copy would do nothing or act on another page.
  temperature = other.temperature;
  emissivity = other.emissivity;
  area = other.area;
  distance = other.distance;
  measurement = other.measurement;
  reflectedRadianceType = other.reflectedRadianceType;
  reflectedEmissivity = other.reflectedEmissivity;
  reflectedTemperature = other.reflectedTemperature;
  reflectedRadiance = other.reflectedRadiance;
  enabled = other.enabled;
  radiance = other.radiance;
}

// Does nothing for a point without a living page or for an unchanged value. Unlike the other
// setters it sorts the page, because temperature is the sort key of the points.
void CVemkFile::SCalPoint::SetTemperature(double value, bool recalc)
{
  const std::shared_ptr<SCalPage> owner = page.lock();
  if (!owner || !Differs(temperature, value))
    return;
  temperature = value;
  // Without recalc the radiance, the point order and the fits still belong to the old temperature,
  // until the page is recomputed. This lets a caller change several values and pay for one
  // recomputation.
  if (!recalc)
    return;
  // Passing false updates the radiance alone, so that the page is fitted once, after the sort,
  // instead of twice. The fit and the range both read this radiance and must come after it.
  Recompute(false);
  owner->SortPoints();
  owner->FitRadiance();
  owner->AutoRange();
}

void CVemkFile::SCalPoint::SetEmissivity(double value, bool recalc)
{
  if (page.expired() || !Differs(emissivity, value))
    return;
  emissivity = value;
  if (recalc)
    Recompute(true);
}

void CVemkFile::SCalPoint::SetMeasurement(double value, bool recalc)
{
  if (page.expired() || !Differs(measurement, value))
    return;
  measurement = value;
  if (recalc)
    Recompute(true);
}

// The flag decides whether the point enters FitRadiance, AutoRange and the inverse fit, so the
// page has to be refitted although the radiance of the point itself does not depend on it.
void CVemkFile::SCalPoint::SetEnabled(bool value, bool recalc)
{
  if (page.expired() || enabled == value)
    return;
  enabled = value;
  if (recalc)
    Recompute(true);
}

// Unlike SetTemperature this stores its values even when the point has no page and when nothing
// changed; Recompute then returns early for a detached point.
void CVemkFile::SCalPoint::SetReflectedCalculate(double temperatureValue, double emissivityValue, bool recalc)
{
  reflectedTemperature = temperatureValue;
  reflectedEmissivity = emissivityValue;
  reflectedRadianceType = ReflectedCalculate;
  if (recalc)
    Recompute(true);
}

void CVemkFile::SCalPoint::SetReflectedConstant(double radianceValue, bool recalc)
{
  reflectedRadiance = radianceValue;
  reflectedRadianceType = ReflectedConstant;
  if (recalc)
    Recompute(true);
}

// The reflected temperature, emissivity and radiance keep their values. They have no effect under
// this type and are there again if the type is changed back.
void CVemkFile::SCalPoint::SetReflectedNone(bool recalc)
{
  reflectedRadianceType = ReflectedNone;
  if (recalc)
    Recompute(true);
}

// Derives the radiance from the point's settings and the current curves of the calibration,
// reached over the page. Callers that handle several points pass false and fit the page once
// themselves.
void CVemkFile::SCalPoint::Recompute(bool refit)
{
  const std::shared_ptr<SCalPage> owner = page.lock();
  if (!owner)
    return;
  radiance = owner->owner->CalcPointRadiance(temperature, emissivity, reflectedRadianceType, reflectedTemperature,
                                             reflectedEmissivity, reflectedRadiance);
  if (refit) {
    owner->FitRadiance();
    owner->AutoRange();
  }
}

// Two temperatures count as the same up to 1e-5 apart. A NaN matches nothing, not even another
// NaN, because the comparison is then false.
bool CVemkFile::SCalPoint::SameTemperature(const SCalPoint& a, const SCalPoint& b)
{
  return std::fabs(a.temperature - b.temperature) <= kSameValue;
}

bool CVemkFile::SCalPoint::SameEmissivity(const SCalPoint& a, const SCalPoint& b)
{
  return std::fabs(a.emissivity - b.emissivity) <= kSameValue;
}

// Compares just the fields that the reflection type uses, so two points without reflection are
// equal whatever is left over in their other reflection fields.
bool CVemkFile::SCalPoint::SameReflection(const SCalPoint& a, const SCalPoint& b)
{
  if (a.reflectedRadianceType != b.reflectedRadianceType)
    return false;
  if (a.reflectedRadianceType == ReflectedCalculate)
    return std::fabs(a.reflectedEmissivity - b.reflectedEmissivity) <= kSameValue &&
           std::fabs(a.reflectedTemperature - b.reflectedTemperature) <= kSameValue;
  // A constant reflected radiance is compared with the finer tolerance of 1e-8, against 1e-5 for
  // temperatures and emissivities.
  if (a.reflectedRadianceType == ReflectedConstant)
    return std::fabs(a.reflectedRadiance - b.reflectedRadiance) <= kSameRadiance;
  return true;
}

// ---------------------------------------------------------------------------
// Pages

std::shared_ptr<CVemkFile::SCalPoint>
CVemkFile::SCalPage::AddCalPoint(double temperature, double emissivity, double measurement,
                                 int32_t reflectedRadianceType, double reflectedEmissivity, double reflectedTemperature,
                                 double reflectedRadiance, bool enabled)
{
  auto point = std::make_shared<SCalPoint>();
  // This link is filled only if the page itself is held by a shared_ptr, which AddPage ensures.
  // For a page built on the stack it would be empty and the setters of the point would return at
  // once.
  point->page = weak_from_this();
  point->temperature = temperature;
  point->emissivity = emissivity;
  point->measurement = measurement;
  point->reflectedRadianceType = reflectedRadianceType;
  point->reflectedEmissivity = reflectedEmissivity;
  point->reflectedTemperature = reflectedTemperature;
  point->reflectedRadiance = reflectedRadiance;
  point->enabled = enabled;
  points.push_back(point);
  // The radiance has to be set before the fit and the range below, which read it. Mind the order
  // of arguments: here the reflected temperature comes before the reflected emissivity, while
  // AddCalPoint takes them the other way round.
  point->radiance = owner->CalcPointRadiance(temperature, emissivity, reflectedRadianceType, reflectedTemperature,
                                             reflectedEmissivity, reflectedRadiance);
  SortPoints();
  FitRadiance();
  AutoRange();
  return point;
}

std::shared_ptr<CVemkFile::SCalPoint> CVemkFile::SCalPage::AddCalPoint(double temperature, double emissivity,
                                                                       double measurement, bool enabled)
{
  return AddCalPoint(temperature, emissivity, measurement, ReflectedNone, 1.0, 0.0, 0.0, enabled);
}

// A point that is not on the page leaves the page unchanged and unfitted. Erasing keeps the
// remaining points in temperature order, so no sort is needed before the fit.
void CVemkFile::SCalPage::RemoveCalPoint(const std::shared_ptr<SCalPoint>& point)
{
  const auto found = std::find(points.begin(), points.end(), point);
  if (found == points.end())
    return;
  points.erase(found);
  FitRadiance();
  AutoRange();
}

void CVemkFile::SCalPage::RemoveCalPoint(std::size_t index)
{
  // The argument refers to an element of the very list that is changed. This holds because the
  // other overload does not read it again after the erase.
  if (index < points.size())
    RemoveCalPoint(points[index]);
}

std::shared_ptr<CVemkFile::SCalPoint> CVemkFile::SCalPage::GetCalPoint(std::size_t index) const
{
  return index < points.size() ? points[index] : nullptr;
}

std::size_t CVemkFile::SCalPage::GetEnabledPointCount() const
{
  return static_cast<std::size_t>(
      std::count_if(points.begin(), points.end(), [](const auto& point) { return point->enabled; }));
}

int32_t CVemkFile::SCalPage::GetIndex() const
{
  // Gives -1 once the page was removed from its calibration but is still held by a caller. A page
  // that no shared_ptr holds makes shared_from_this throw.
  return owner->GetPageIndex(shared_from_this().get());
}

std::shared_ptr<CVemkFile::SCalPage> CVemkFile::SCalPage::GetSharedThis()
{
  // Gives null instead of throwing when no shared_ptr holds the page, unlike the shared_from_this
  // used in GetIndex.
  return weak_from_this().lock();
}

// Returns the coefficients in effect, with a valid override in place of the fit, brought to the
// length that the order code asks for. An order of 2 with an empty list gives three zeros.
void CVemkFile::SCalPage::GetCoeffs(CurveList& out) const
{
  const SCoeffsOverride effective = EffectiveRadiance(*this);
  out = Sized(effective.coeffs, GetCoeffCount(effective.order));
}

void CVemkFile::SCalPage::GetCoeffsOrder(int32_t& out) const
{
  out = coeffsOverride.valid ? coeffsOverride.order : order;
}

void CVemkFile::SCalPage::GetTempCoeffs(CurveList& out) const
{
  const SCoeffsOverride effective = EffectiveTemperature(*this);
  out = Sized(effective.coeffs, GetCoeffCount(effective.order));
}

void CVemkFile::SCalPage::GetTempCoeffsOrder(int32_t& out) const
{
  out = tempCoeffsOverride.valid ? tempCoeffsOverride.order : tempOrder;
}

// The three point getters filter and walk the list in the same way, so lists fetched with the same
// flag match index by index. FitRadiance relies on this to pair counts with radiances; a change to
// one filter has to be made in the others.
void CVemkFile::SCalPage::GetPointMeasurements(CurveList& values, bool all) const
{
  values.clear();
  for (const auto& point : points)
    if (all || point->enabled)
      values.push_back(point->measurement);
}

void CVemkFile::SCalPage::GetPointRadiances(CurveList& values, bool all) const
{
  values.clear();
  for (const auto& point : points)
    if (all || point->enabled)
      values.push_back(point->radiance);
}

void CVemkFile::SCalPage::GetPointTemperatures(CurveList& values, bool all) const
{
  values.clear();
  for (const auto& point : points)
    if (all || point->enabled)
      values.push_back(point->temperature);
}

// Takes over the points as new objects and everything else by value, while the owner stays as it
// is. Background entries share their pixel buffers with the source. Derived values are copied as
// they stand and fit the curves of the source calibration, which is why CopyPageFrom recomputes
// afterwards.
void CVemkFile::SCalPage::CopyFrom(const SCalPage& other)
{
  // Without this check a page copied onto itself would lose its points, since the list is cleared
  // before the source is read.
  if (&other == this)
    return;
  radiance = other.radiance;
  areaUnits = other.areaUnits;
  distanceUnits = other.distanceUnits;
  points.clear();
  for (const auto& source : other.points) {
    auto point = std::make_shared<SCalPoint>();
    point->CopyFrom(*source);
    point->page = weak_from_this();
    points.push_back(point);
  }
  order = other.order;
  lookup = other.lookup;
  lookupRadiance = other.lookupRadiance;
  lookupTemperature = other.lookupTemperature;
  tempOrder = other.tempOrder;
  coeffs = other.coeffs;
  r2 = other.r2;
  tempCoeffs = other.tempCoeffs;
  tempR2 = other.tempR2;
  coeffsOverride = other.coeffsOverride;
  tempCoeffsOverride = other.tempCoeffsOverride;
  tpfact = other.tpfact;
  background = other.background;
  backgroundFiles = other.backgroundFiles;
  planckFit = other.planckFit;
  planckR = other.planckR;
  planckB = other.planckB;
  planckF = other.planckF;
  planckR2 = other.planckR2;
  check = other.check;
  tags = other.tags;
  autoRange = other.autoRange;
  minTemperature = other.minTemperature;
  maxTemperature = other.maxTemperature;
  minRadiance = other.minRadiance;
  maxRadiance = other.maxRadiance;
  minCounts = other.minCounts;
  maxCounts = other.maxCounts;
}

// Limits the order to what the points can carry: one less than their number, disabled ones
// included, and at most kMaxFittedOrder. A negative value asks for the highest possible order.
void CVemkFile::SCalPage::SetOrder(int32_t value)
{
  int32_t clamped = 1;
  if (!points.empty()) {
    const auto most = static_cast<int64_t>(points.size()) - 1;
    // With five points the limit is 4: a request for 6 or -1 gives 4 and a request for 2 stays 2,
    // each still capped by kMaxFittedOrder. A request for 0, or a page with a single point, ends
    // at 0 here and is raised to 1 below.
    clamped =
        static_cast<int32_t>(std::min<int64_t>(value < 0 ? most : std::min<int64_t>(value, most), kMaxFittedOrder));
    if (clamped == 0)
      clamped = 1;
  }
  if (clamped == order)
    return;
  order = clamped;
  FitRadiance();
}

void CVemkFile::SCalPage::SetTempOrder(int32_t value)
{
  // Zero becomes 1, and a negative or too large value becomes kMaxTempOrder. The number of table
  // entries plays no part, unlike the number of points in SetOrder.
  const int32_t clamped = value == 0 ? 1 : (value < 0 || value > kMaxTempOrder) ? kMaxTempOrder : value;
  if (clamped == tempOrder)
    return;
  tempOrder = clamped;
  FitTemperature();
}

void CVemkFile::SCalPage::SetLookup(double startValue, double endValue, double step, double emissivityValue)
{
  lookup = {startValue, endValue, step, emissivityValue};
  // The new table also brings new temperature coefficients and a new Planck fit, since BuildLookup
  // ends in FitTemperature.
  BuildLookup();
}

void CVemkFile::SCalPage::SetRange(double minTemp, double maxTemp, double minRad, double maxRad, double minCount,
                                   double maxCount)
{
  minTemperature = minTemp;
  maxTemperature = maxTemp;
  minRadiance = minRad;
  maxRadiance = maxRad;
  minCounts = minCount;
  maxCounts = maxCount;
  // Limits given by hand switch the automatic range off; otherwise the next change of a point
  // would overwrite them through AutoRange.
  autoRange = false;
}

void CVemkFile::SCalPage::SetAutoRange()
{
  autoRange = true;
  AutoRange();
}

void CVemkFile::SCalPage::SetPlanckFit(bool enabled)
{
  // The flag has to be set before the call, as FitPlanck returns at once without it. Switching the
  // fit off keeps the last parameters.
  planckFit = enabled;
  if (enabled)
    FitPlanck();
}

// Brings the page up to date with the curves of the calibration. The points come first, because
// fit and range read their radiances, and each is recomputed without its own refit so that the
// page is fitted once.
void CVemkFile::SCalPage::Recompute(bool rebuildLookup)
{
  for (const auto& point : points)
    point->Recompute(false);
  FitRadiance();
  AutoRange();
  if (rebuildLookup)
    BuildLookup();
}

void CVemkFile::SCalPage::SortPoints()
{
  // Temperatures that are no number go last, so that the order stays a
  // strict weak one whatever a file holds.
  std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    // The second test places a NaN after any number: 20, NaN, 10 becomes 10, 20, NaN. Two NaNs
    // count as equal, and equal entries keep the order in which they were added.
    return a->temperature < b->temperature || (std::isnan(b->temperature) && !std::isnan(a->temperature));
  });
}

// Fits radiance as a polynomial of the counts over the enabled points. A fit that fails is marked
// by an r2 of 0.
void CVemkFile::SCalPage::FitRadiance()
{
  CurveList x;
  CurveList y;
  GetPointMeasurements(x, false);
  GetPointRadiances(y, false);
  r2 = FitPolynomial(x, y, order, coeffs) ? FitQuality(x, y, coeffs) : 0.0;
}

// Takes temperature, radiance and counts of each limit from one and the same point, the coldest
// and the warmest enabled one. For enabled points at 20, 50 and 80 the limits come from those at
// 20 and 80, even if the counts at 50 were the highest.
void CVemkFile::SCalPage::AutoRange()
{
  if (!autoRange)
    return;
  const SCalPoint* lowest = nullptr;
  const SCalPoint* highest = nullptr;
  for (const auto& point : points) {
    if (!point->enabled)
      continue;
    if (lowest == nullptr || point->temperature < lowest->temperature)
      lowest = point.get();
    if (highest == nullptr || point->temperature > highest->temperature)
      highest = point.get();
  }
  // With no enabled point, a single one, or several at one temperature there is no span; the
  // strict comparisons above then leave both pointers on the first point. The previous limits stay
  // in place.
  if (lowest == nullptr || lowest == highest)
    return;
  minTemperature = lowest->temperature;
  minRadiance = lowest->radiance;
  minCounts = lowest->measurement;
  maxTemperature = highest->temperature;
  maxRadiance = highest->radiance;
  maxCounts = highest->measurement;
}

// Computes the band radiance for each temperature of the lookup grid, which FitTemperature then
// reads in the other direction, from radiance to temperature.
void CVemkFile::SCalPage::BuildLookup()
{
  const uint64_t grid = owner->spectralResponse.gridWavelength.size();
  const uint64_t entries = static_cast<uint64_t>(GridPointCount(lookup.start, lookup.end, lookup.delta));
  // Each entry integrates over the whole wavelength grid, so the cost is the product: 2000
  // wavelengths and 100 temperatures take 200000 steps. It is checked before the table is made;
  // beyond the limit the table is left empty.
  if (grid * entries > kMaxLookupWork) {
    lookupTemperature.clear();
    lookupRadiance.clear();
  } else {
    MakeGrid(lookupTemperature, lookup.start, lookup.end, lookup.delta);
    lookupRadiance.resize(lookupTemperature.size());
    for (std::size_t i = 0; i < lookupTemperature.size(); ++i)
      lookupRadiance[i] = owner->CalcBandRadiance(lookupTemperature[i], lookup.emissivity);
  }
  // Runs in both cases, so that the temperature fit is made against the table as it now stands,
  // even an empty one.
  FitTemperature();
}

// Radiance is the x axis and temperature the y axis here. The Planck form is fitted to the same
// table and so has to follow each change of it.
void CVemkFile::SCalPage::FitTemperature()
{
  tempR2 = FitPolynomial(lookupRadiance, lookupTemperature, tempOrder, tempCoeffs)
               ? FitQuality(lookupRadiance, lookupTemperature, tempCoeffs)
               : 0.0;
  FitPlanck();
}

void CVemkFile::SCalPage::FitPlanck()
{
  if (!planckFit)
    return;
  CurveList kelvin(lookupTemperature.size());
  for (std::size_t i = 0; i < kelvin.size(); ++i)
    kelvin[i] = lookupTemperature[i] + kKelvinOffset;
  // Each fit starts again from the values of the measured band, not from the previous result, so
  // the outcome does not depend on earlier fits. The bandpass override is not used here.
  CalcPlanckStartValues(owner->bandpass.low, owner->bandpass.high, planckR, planckB, planckF);
  std::vector<double> params = {planckR, planckB, planckF};
  // The table may have been read with lists of different lengths, which cannot be paired. In that
  // case, and when the fit fails, the parameters remain at the start values just written and r2 is
  // 0.
  if (lookupRadiance.size() != kelvin.size() ||
      !FitModel(lookupRadiance, kelvin, params, {true, true, false}, PlanckModel, kPlanckMaxCalls)) {
    planckR2 = 0.0;
    return;
  }
  planckR = params[0];
  planckB = params[1];
  planckF = params[2];
  CurveList model(kelvin.size());
  for (std::size_t i = 0; i < model.size(); ++i)
    model[i] = PlanckTemperature(lookupRadiance[i], planckR, planckB, planckF);
  // The quality is judged in kelvin, the unit the model returns, by correlating the table
  // temperatures with those of the model.
  planckR2 = SquaredCorrelation(kelvin, model);
}

// Finds counts as a polynomial of radiance by swapping the axes of the fit, again over the enabled
// points and with the order of the page. The stored coefficients are not changed.
bool CVemkFile::SCalPage::CalcInverseCoeffs(CurveList& out) const
{
  CurveList counts;
  GetPointMeasurements(counts, false);
  if (!coeffsOverride.valid) {
    CurveList radiances;
    GetPointRadiances(radiances, false);
    return FitPolynomial(radiances, counts, order, out);
  }
  if (coeffsOverride.order <= 1) {
    out = Sized(coeffsOverride.coeffs, GetCoeffCount(coeffsOverride.order));
    return true;
  }
  // An override of higher order is sampled at the counts of the enabled points, and the swapped
  // pairs are fitted. The radiances of the points themselves are not used, as the override may
  // differ from them.
  CurveList values(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i)
    values[i] = EvaluatePolynomial(counts[i], coeffsOverride.coeffs);
  return FitPolynomial(values, counts, order, out);
}

bool CVemkFile::SCalPage::CalcInverseTempCoeffs(CurveList& out) const
{
  // Fits the lookup table with its axes swapped against FitTemperature, which gives radiance as a
  // polynomial of temperature.
  return FitPolynomial(lookupTemperature, lookupRadiance, tempOrder, out);
}

// ---------------------------------------------------------------------------
// Free fits and the Planck form

bool FitOverrideCoeffs(const std::vector<std::shared_ptr<CVemkFile::SCalPoint>>& points, int32_t order,
                       CurveList& coeffs, double& r2)
{
  // Null and disabled points are passed over in a single loop, which keeps both lists paired. The
  // caller receives the result; no page is changed.
  CurveList x;
  CurveList y;
  for (const auto& point : points) {
    if (point && point->enabled) {
      x.push_back(point->measurement);
      y.push_back(point->radiance);
    }
  }
  // The codes -1 and -2 are fitted as a straight line, which yields the two coefficients that
  // GetCoeffCount gives for them.
  const int32_t degree = order == -1 || order == -2 ? 1 : order;
  const bool fitted = FitPolynomial(x, y, degree, coeffs);
  r2 = fitted ? FitQuality(x, y, coeffs) : 0.0;
  return fitted;
}

bool FitOverrideTempCoeffs(const CVemkFile::SCalPage& page, int32_t order, CurveList& coeffs, double& r2)
{
  const bool fitted = FitPolynomial(page.lookupRadiance, page.lookupTemperature, order, coeffs);
  r2 = fitted ? FitQuality(page.lookupRadiance, page.lookupTemperature, coeffs) : 0.0;
  return fitted;
}

void CalcPlanckStartValues(double low, double high, double& r, double& b, double& f)
{
  // For a band from 3 to 5 the middle is 4 and its fifth power 1024, so r starts at 2 * 11910.66 /
  // 1024, about 23.263, and b at 14388.3 / 4 = 3597.075.
  const double middle = low + (high - low) / 2.0;
  const double m5 = middle * middle * middle * middle * middle;
  r = (high - low) * kPlanckStartC1 / m5;
  b = kPlanckC2 / middle;
  f = 1.0;
}

// The result is in kelvin and rises with radiance, as the logarithm shrinks. With r = 23.263, b =
// 3597.075 and f = 1, a radiance of 0.001 gives 3597.075 / ln(23264), about 357.8.
double PlanckTemperature(double radiance, double r, double b, double f)
{
  return b / std::log(r / radiance + f);
}

// ---------------------------------------------------------------------------
// The calibration: lifecycle and copies

CVemkFile::CVemkFile()
{
  Reset();
}

CVemkFile::CVemkFile(const CVemkFile& other)
{
  // The assignment below does not set every member that Reset does, so the new object is first
  // given its defaults.
  Reset();
  *this = other;
}

CVemkFile::~CVemkFile() = default;

CVemkFile& CVemkFile::operator=(const CVemkFile& other)
{
  // Clear would drop the pages before they could be copied if source and target were the same
  // object.
  if (&other == this)
    return *this;
  // This also sets the revision to 0, and the revision of the source is not assigned below; a copy
  // therefore has revision 0 whatever the source holds.
  Clear();
  spectralResponse = other.spectralResponse;
  topHat = other.topHat;
  start = other.start;
  end = other.end;
  delta = other.delta;
  bandpass = other.bandpass;
  bandpassOverride = other.bandpassOverride;
  range = other.range;
  fov = other.fov;
  modtranFile = other.modtranFile;
  modtranStatus = other.modtranStatus;
  totTransEnabled = other.totTransEnabled;
  pathThrmlEnabled = other.pathThrmlEnabled;
  totTransWavelength = other.totTransWavelength;
  totTrans = other.totTrans;
  totTransGridWavelength = other.totTransGridWavelength;
  totTransGrid = other.totTransGrid;
  pathThrmlWavelength = other.pathThrmlWavelength;
  pathThrml = other.pathThrml;
  pathThrmlGridWavelength = other.pathThrmlGridWavelength;
  pathThrmlGrid = other.pathThrmlGrid;
  tags = other.tags;
  // Each response is copied to an object of its own. Sharing the pointers would let a change of
  // the enabled flag in one calibration act on the other.
  for (const auto& response : other.additionalResponses)
    additionalResponses.push_back(std::make_shared<SResponseFile>(*response));
  // AddPage makes a page owned by this calibration and CopyFrom fills it. Taking over the page
  // pointers instead would leave their owner set to the other calibration.
  for (const auto& page : other.pages)
    AddPage()->CopyFrom(*page);
  return *this;
}

void CVemkFile::Reset()
{
  spectralResponse.file.clear();
  spectralResponse.enabled = false;
  spectralResponse.status = LoadNotLoaded;
  modtranFile.clear();
  modtranStatus = LoadNotLoaded;
  totTransEnabled = false;
  pathThrmlEnabled = false;
  topHat = false;
  start = 3.0;
  end = 5.0;
  delta = 0.001;
  bandpass = SBand();
  bandpassOverride = SBandOverride();
  range = SRange();
  fov = SFov();
  additionalResponses.clear();
  pages.clear();
  tags.clear();
  // Revision 7 is the lowest at which Complete takes none of its branches for older forms.
  // ReadFrom sets it to 0 again before it reads a stream.
  revision = 7;
}

// Drops the pages, the additional responses and the revision; all other settings keep their
// values, for which Reset is needed.
void CVemkFile::Clear()
{
  pages.clear();
  additionalResponses.clear();
  revision = 0;
}

void CVemkFile::Swap(CVemkFile& other) noexcept
{
  using std::swap;
  swap(spectralResponse, other.spectralResponse);
  swap(topHat, other.topHat);
  swap(start, other.start);
  swap(end, other.end);
  swap(delta, other.delta);
  swap(bandpass, other.bandpass);
  swap(bandpassOverride, other.bandpassOverride);
  swap(range, other.range);
  swap(fov, other.fov);
  swap(modtranFile, other.modtranFile);
  swap(modtranStatus, other.modtranStatus);
  swap(totTransEnabled, other.totTransEnabled);
  swap(pathThrmlEnabled, other.pathThrmlEnabled);
  swap(totTransWavelength, other.totTransWavelength);
  swap(totTrans, other.totTrans);
  swap(totTransGridWavelength, other.totTransGridWavelength);
  swap(totTransGrid, other.totTransGrid);
  swap(pathThrmlWavelength, other.pathThrmlWavelength);
  swap(pathThrml, other.pathThrml);
  swap(pathThrmlGridWavelength, other.pathThrmlGridWavelength);
  swap(pathThrmlGrid, other.pathThrmlGrid);
  swap(additionalResponses, other.additionalResponses);
  swap(pages, other.pages);
  swap(tags, other.tags);
  swap(revision, other.revision);
  // The page objects move along with the lists but still name their former calibration as owner.
  // Without this they would compute with the curves of the other one, or with one that no longer
  // exists. The points need nothing, as they refer to their page.
  for (const auto& page : pages)
    page->owner = this;
  for (const auto& page : other.pages)
    page->owner = &other;
}

// ---------------------------------------------------------------------------
// Pages of the calibration

std::shared_ptr<CVemkFile::SCalPage> CVemkFile::AddPage()
{
  // The page has to be made through a shared_ptr: its points take their link from weak_from_this,
  // and GetIndex needs it as well.
  auto page = std::make_shared<SCalPage>(*this);
  pages.push_back(page);
  return page;
}

std::shared_ptr<CVemkFile::SCalPage> CVemkFile::GetPage(std::size_t index) const
{
  return index < pages.size() ? pages[index] : nullptr;
}

int32_t CVemkFile::GetPageIndex(const SCalPage* page) const
{
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (pages[i].get() == page)
      return static_cast<int32_t>(i);
  return -1;
}

// Gives up the reference of the calibration alone. A caller who still holds the page keeps it
// alive, and its owner pointer still names this calibration, which must then outlive any use of
// the page.
void CVemkFile::RemovePage(const std::shared_ptr<SCalPage>& page)
{
  const auto found = std::find(pages.begin(), pages.end(), page);
  if (found != pages.end())
    pages.erase(found);
}

void CVemkFile::RemovePage(std::size_t index)
{
  if (index < pages.size())
    pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(index));
}

bool CVemkFile::ExtractPage(CVemkFile& target, std::size_t index) const
{
  if (index >= pages.size())
    return false;
  // The index was checked first, so a refused call leaves the target as it was. When the target is
  // this calibration the copy is skipped and the other pages are dropped in place.
  if (&target != this)
    target = *this;
  return target.KeepOnlyPage(index);
}

bool CVemkFile::KeepOnlyPage(std::size_t index)
{
  if (index >= pages.size())
    return false;
  // Held in a variable of its own, since assign must not be given a reference into the list that
  // it replaces.
  std::shared_ptr<SCalPage> kept = pages[index];
  pages.assign(1, kept);
  return true;
}

// Puts one page into a preset from 0 to 7 and adds empty pages up to it: with one page present,
// target 3 adds pages 1, 2 and 3.
bool CVemkFile::CopyPageFrom(const CVemkFile& source, std::size_t sourceIndex, std::size_t targetIndex)
{
  constexpr std::size_t kPresets = 8;
  if (sourceIndex >= source.pages.size() || targetIndex >= kPresets)
    return false;
  // Held here, so that growing this calibration cannot release it when the
  // source is this calibration itself.
  const std::shared_ptr<SCalPage> from = source.pages[sourceIndex];
  while (pages.size() <= targetIndex)
    AddPage();
  pages[targetIndex]->CopyFrom(*from);
  // The copied radiances and lookup table were computed with the curves of the source; this
  // computes them again with those of this calibration.
  pages[targetIndex]->Recompute(true);
  return true;
}

namespace {

template <std::size_t N>
void Combine(CVemkFile& target, const std::array<const CVemkFile*, N>& sources, int32_t settingsFrom)
{
  // A settings index outside the sources falls back to the first source instead of being refused.
  const std::size_t chosen = settingsFrom >= 0 && static_cast<std::size_t>(settingsFrom) < N ? settingsFrom : 0;
  // Built apart: the target may be one of the sources.
  CVemkFile combined;
  combined.Clear();
  // Without a chosen source the combination keeps the default settings of a new calibration.
  if (sources[chosen] != nullptr)
    combined = *sources[chosen];
  // Trimmed and filled up to exactly N pages, so that the loop below can address each of them.
  while (combined.pages.size() > N)
    combined.pages.pop_back();
  while (combined.pages.size() < N)
    combined.AddPage();
  // Source k supplies its first page to slot k. A null or empty source leaves the slot as it is:
  // if the settings come from a calibration with three pages and source 2 is null, slot 2 keeps
  // the third page of that calibration.
  for (std::size_t k = 0; k < N; ++k)
    if (sources[k] != nullptr && !sources[k]->pages.empty())
      combined.pages[k]->CopyFrom(*sources[k]->pages[0]);
  target = combined;
}

} // namespace

void CVemkFile::CombinePages(CVemkFile& target, const std::array<const CVemkFile*, 8>& sources, int32_t settingsFrom)
{
  Combine(target, sources, settingsFrom);
}

void CVemkFile::CombinePages(CVemkFile& target, const std::array<const CVemkFile*, 4>& sources, int32_t settingsFrom)
{
  Combine(target, sources, settingsFrom);
}

// The methods that take a page index rest on this lookup and turn its null into their false
// result. The page can be changed even though the method is const.
CVemkFile::SCalPage* CVemkFile::PageAt(std::size_t index) const
{
  return index < pages.size() ? pages[index].get() : nullptr;
}

// ---------------------------------------------------------------------------
// Additional responses

int32_t CVemkFile::AddAdditionalResponse(IFileSystem& fileSystem, const std::string& path, bool enabled)
{
  // A full list is reported with the same status as a file that cannot be read.
  if (additionalResponses.size() >= kMaxAdditionalResponses)
    return LoadUnreadable;
  auto response = std::make_shared<SResponseFile>();
  response->file = path;
  response->enabled = enabled;
  const int32_t status = LoadResponse(fileSystem, ToWide(path), *response, false);
  // A response that does not load is not added, so the list and the pages stay as they were.
  if (status != LoadOk)
    return status;
  additionalResponses.push_back(response);
  // Only the new curve has to be brought onto the grid, which itself did not change; after that
  // one recomputation covers all pages.
  ResampleAdditionalResponse(static_cast<int32_t>(additionalResponses.size() - 1), false);
  RecomputeAll();
  return LoadOk;
}

bool CVemkFile::RemoveAdditionalResponse(std::size_t index)
{
  if (index >= additionalResponses.size())
    return false;
  additionalResponses.erase(additionalResponses.begin() + static_cast<std::ptrdiff_t>(index));
  RecomputeAll();
  return true;
}

bool CVemkFile::SetAdditionalResponseEnabled(IFileSystem& fileSystem, std::size_t index, bool enabled)
{
  if (index >= additionalResponses.size())
    return false;
  additionalResponses[index]->enabled = enabled;
  // A response without a loaded curve is tried again from its file. The reload resamples and
  // recomputes itself, so the other branch is for curves already present. The result true says
  // that the index exists, not that the file was loaded.
  if (additionalResponses[index]->status != LoadOk) {
    ReloadAdditionalResponse(fileSystem, static_cast<int32_t>(index), true);
  } else {
    ResampleAdditionalResponse(static_cast<int32_t>(index), false);
    RecomputeAll();
  }
  return true;
}

std::shared_ptr<CVemkFile::SResponseFile> CVemkFile::GetAdditionalResponse(std::size_t index) const
{
  return index < additionalResponses.size() ? additionalResponses[index] : nullptr;
}

int32_t CVemkFile::GetAdditionalResponseIndex(const SResponseFile* response) const
{
  for (std::size_t i = 0; i < additionalResponses.size(); ++i)
    if (additionalResponses[i].get() == response)
      return static_cast<int32_t>(i);
  return -1;
}

// An index out of range leaves both lists of the caller untouched.
void CVemkFile::GetAdditionalResponseCurve(int32_t index, CurveList& wavelength, CurveList& response) const
{
  if (index < 0 || static_cast<std::size_t>(index) >= additionalResponses.size())
    return;
  wavelength = additionalResponses[index]->gridWavelength;
  response = additionalResponses[index]->gridResponse;
}

// ---------------------------------------------------------------------------
// Settings

void CVemkFile::GetBandpass(double& low, double& high) const
{
  // A valid override replaces both limits together. GetBandpassRaw, BandpassEquals and FitPlanck
  // keep to the measured band.
  low = bandpassOverride.valid ? bandpassOverride.low : bandpass.low;
  high = bandpassOverride.valid ? bandpassOverride.high : bandpass.high;
}

void CVemkFile::GetBandpassRaw(double& low, double& high) const
{
  low = bandpass.low;
  high = bandpass.high;
}

void CVemkFile::GetBandpassOverride(double& low, double& high) const
{
  low = bandpassOverride.low;
  high = bandpassOverride.high;
}

void CVemkFile::SetBandpassOverride(double low, double high, bool valid)
{
  // Changes what GetBandpass reports; no curve or fit is recomputed.
  bandpassOverride = {low, high, valid};
}

bool CVemkFile::BandpassEquals(double low, double high) const
{
  return std::fabs(low - bandpass.low) <= 1e-8 && std::fabs(high - bandpass.high) <= 1e-8;
}

void CVemkFile::GetRange(double& value, bool& valid) const
{
  value = range.value;
  valid = range.valid;
}

void CVemkFile::SetRange(double value, bool valid)
{
  range = {value, valid};
}

void CVemkFile::GetFov(double& horz, double& vert, bool& valid) const
{
  horz = fov.horz;
  vert = fov.vert;
  valid = fov.valid;
}

void CVemkFile::SetFov(double horz, double vert, bool valid)
{
  fov = {horz, vert, valid};
}

// ---------------------------------------------------------------------------
// Spectral weighting

int32_t CVemkFile::LoadResponse(IFileSystem& fileSystem, const std::wstring& path, SResponseFile& response, bool own)
{
  if (path.empty() || !IsRegularFile(fileSystem, path)) {
    // A missing file changes the status alone. Curves loaded earlier remain in the object, so
    // users have to look at the status and not at the lists.
    response.status = LoadMissing;
    return response.status;
  }
  std::string error;
  if (!LoadSpectralResponse(fileSystem, path, response.wavelength, response.response, &error)) {
    LogRefusedCurve("Spectral response", path, error);
    response.status = LoadUnreadable;
    return response.status;
  }
  // At least two samples are needed to span an interval that can be interpolated and integrated.
  if (response.wavelength.size() < 2) {
    response.status = LoadTooShort;
    return response.status;
  }
  // Only the main response is normalised and sets the bandpass. Additional ones keep their values,
  // as they act as factors on top of it.
  if (own) {
    NormalizeToPeak(response.response);
    const CurveList& wl = response.wavelength;
    const CurveList& values = response.response;
    // The band runs between the first and the last sample above half of the peak. Wavelengths 3,
    // 4, 5, 6 with values 0.2, 0.8, 1.0, 0.4 give a band from 4 to 5. If no sample lies above 0.5,
    // the ends of the curve are used.
    const auto first = std::find_if(values.begin(), values.end(), [](double v) { return v > 0.5; });
    const auto last = std::find_if(values.rbegin(), values.rend(), [](double v) { return v > 0.5; });
    bandpass.low = first == values.end() ? wl.front() : wl[static_cast<std::size_t>(first - values.begin())];
    // The distance from the reversed start is turned back into a forward index: in a list of four,
    // a distance of 1 is index 4 - 1 - 1 = 2.
    bandpass.high = last == values.rend() ? wl.back() : wl[values.size() - 1 - (last - values.rbegin())];
  }
  response.status = LoadOk;
  return LoadOk;
}

int32_t CVemkFile::SetResponseFile(IFileSystem& fileSystem, const std::string& path)
{
  // Cleared before the load, because DeriveResponse looks at this flag first and would treat the
  // file's samples as a finished top-hat grid.
  topHat = false;
  spectralResponse.enabled = true;
  spectralResponse.file = path;
  const int32_t status = LoadResponse(fileSystem, ToWide(path), spectralResponse, true);
  if (status == LoadOk) {
    DeriveResponse(true);
    return status;
  }
  // If the file does not load, the calibration falls back to the top-hat between start and end, so
  // it still has a response. The flag has to be set first, as RegenerateTopHat returns without it.
  // The caller learns of the fallback from the status.
  topHat = true;
  spectralResponse.enabled = false;
  RegenerateTopHat(true);
  return status;
}

bool CVemkFile::SetTopHatResponse(double startValue, double endValue, double step)
{
  // The negated comparison refuses a NaN step as well as zero and negative ones. Nothing is stored
  // when a value is refused.
  if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(startValue) || !std::isfinite(endValue))
    return false;
  start = startValue;
  end = endValue;
  delta = step;
  topHat = true;
  spectralResponse.enabled = false;
  RegenerateTopHat(true);
  return true;
}

void CVemkFile::RegenerateTopHat(bool recompute)
{
  if (!topHat)
    return;
  // A top-hat finer than a working grid may be is left empty rather than
  // made only to be refused (its band radiance is 0 either way).
  if (static_cast<std::size_t>(GridPointCount(start, end, delta)) > kMaxWorkingGridPoints)
    spectralResponse.wavelength.clear();
  else
    MakeGrid(spectralResponse.wavelength, start, end, delta);
  // DeriveResponse accepts the curve only if both lists have the same length, so the response is
  // made anew together with the wavelengths.
  UnitCurve(spectralResponse.wavelength, spectralResponse.response);
  bandpass.low = start;
  bandpass.high = end;
  if (recompute)
    DeriveResponse(true);
}

void CVemkFile::LoadResponseFile(IFileSystem& fileSystem, bool derive)
{
  if (!spectralResponse.enabled)
    return;
  // When the load fails the working grid is not derived again and stays as it was; the status
  // tells the difference.
  if (LoadResponse(fileSystem, ToWide(spectralResponse.file), spectralResponse, true) == LoadOk && derive)
    DeriveResponse(true);
}

void CVemkFile::DeriveResponse(bool recompute)
{
  CurveList& grid = spectralResponse.gridWavelength;
  CurveList& gridResponse = spectralResponse.gridResponse;
  // Emptied first, so that a response that is too short, inconsistent or not enabled ends with no
  // grid rather than with the previous one.
  grid.clear();
  gridResponse.clear();
  const CurveList& wl = spectralResponse.wavelength;
  if (wl.size() >= 2 && spectralResponse.response.size() == wl.size()) {
    // A top-hat is already made with its own step and serves as the grid directly; a curve from a
    // file has to be interpolated first.
    if (topHat) {
      grid = wl;
      gridResponse = spectralResponse.response;
    } else if (spectralResponse.enabled) {
      // The step is the mean spacing of the samples, but at most 0.01. For 3 to 5 with 101 samples
      // the mean is 0.02 and 0.01 is used; with 401 samples it is 0.005 and stays.
      const double step = std::min(0.01, (wl.back() - wl.front()) / static_cast<double>(wl.size() - 1));
      MakeGrid(grid, wl.front(), wl.back(), step);
      InterpolateWithFill(wl, spectralResponse.response, grid, gridResponse, 0.0);
    }
  }
  // A grid this fine would make every band radiance too costly to compute.
  if (grid.size() > kMaxWorkingGridPoints) {
    grid.clear();
    gridResponse.clear();
  }
  // Both sets of curves must match the new grid before the pages are recomputed, as MultiplyBy
  // passes over curves of another length. They are resampled without recomputing, so that this
  // happens once at the end.
  ResampleModtran(false);
  ResampleAdditionalResponse(-1, false);
  if (recompute)
    RecomputeAll();
}

void CVemkFile::ReloadAdditionalResponse(IFileSystem& fileSystem, int32_t index, bool derive)
{
  // A negative index stands for all responses. They are loaded first and then resampled together,
  // with one recomputation instead of one for each file.
  if (index < 0) {
    for (std::size_t i = 0; i < additionalResponses.size(); ++i)
      LoadResponse(fileSystem, ToWide(additionalResponses[i]->file), *additionalResponses[i], false);
    if (derive) {
      ResampleAdditionalResponse(-1, false);
      RecomputeAll();
    }
    return;
  }
  if (static_cast<std::size_t>(index) >= additionalResponses.size())
    return;
  LoadResponse(fileSystem, ToWide(additionalResponses[index]->file), *additionalResponses[index], false);
  if (derive) {
    ResampleAdditionalResponse(index, false);
    RecomputeAll();
  }
}

void CVemkFile::ResampleAdditionalResponse(int32_t index, bool recompute)
{
  const CurveList& grid = spectralResponse.gridWavelength;
  for (std::size_t i = 0; i < additionalResponses.size(); ++i) {
    if (index >= 0 && static_cast<std::size_t>(index) != i)
      continue;
    SResponseFile& response = *additionalResponses[i];
    response.gridWavelength = grid;
    // Wavelengths that the file does not cover are filled with 0, so an enabled response blocks
    // everything outside its own range.
    InterpolateWithFill(response.wavelength, response.response, grid, response.gridResponse, 0.0);
  }
  if (recompute)
    RecomputeAll();
}

int32_t CVemkFile::SetModtranFile(IFileSystem& fileSystem, const std::string& path, uint32_t terms)
{
  // Bit 1 of terms switches the total transmission on and bit 2 the path radiance; 3 selects both
  // and 0 neither.
  totTransEnabled = (terms & 1u) != 0;
  pathThrmlEnabled = (terms & 2u) != 0;
  modtranFile = path;
  modtranStatus = LoadNotLoaded;
  LoadModtran(fileSystem, true);
  return modtranStatus;
}

void CVemkFile::SetModtranTerms(uint32_t terms)
{
  totTransEnabled = (terms & 1u) != 0;
  pathThrmlEnabled = (terms & 2u) != 0;
  // While no MODTRAN data is loaded, ModtranApplies is false for any choice of terms, so the pages
  // would come out unchanged.
  if (modtranStatus == LoadOk)
    RecomputeAll();
}

void CVemkFile::LoadModtran(IFileSystem& fileSystem, bool resample)
{
  LoadModtranFrom(fileSystem, ToWide(modtranFile), resample);
}

void CVemkFile::LoadModtranFrom(IFileSystem& fileSystem, const std::wstring& path, bool resample)
{
  if (path.empty() || !IsRegularFile(fileSystem, path)) {
    modtranStatus = LoadMissing;
    return;
  }
  std::string error;
  if (!LoadModtranFile(fileSystem, path, totTransWavelength, totTrans, pathThrml, &error)) {
    LogRefusedCurve("MODTRAN", path, error);
    modtranStatus = LoadUnreadable;
    return;
  }
  // The file gives one wavelength list for both terms. It is copied because the two terms are kept
  // and resampled as separate curves.
  pathThrmlWavelength = totTransWavelength;
  if (totTransWavelength.size() < 2) {
    modtranStatus = LoadTooShort;
    return;
  }
  // The status has to be set before the resampling: RecomputeAll asks ModtranApplies, which would
  // still leave the atmosphere out.
  modtranStatus = LoadOk;
  if (resample)
    ResampleModtran(true);
}

// Brings both terms onto the working grid, whether enabled or not, so that SetModtranTerms can
// switch them without reading the file again.
void CVemkFile::ResampleModtran(bool recompute)
{
  const CurveList& grid = spectralResponse.gridWavelength;
  totTransGridWavelength = grid;
  InterpolateWithFill(totTransWavelength, totTrans, grid, totTransGrid, 0.0);
  pathThrmlGridWavelength = grid;
  InterpolateWithFill(pathThrmlWavelength, pathThrml, grid, pathThrmlGrid, 0.0);
  if (recompute)
    RecomputeAll();
}

bool CVemkFile::ModtranApplies() const
{
  return (totTransEnabled || pathThrmlEnabled) && modtranStatus == LoadOk;
}

// Builds the curve under the integral: the Planck curve at the grid wavelengths times the main
// response and each enabled additional one, and if asked for the effect of the atmosphere.
void CVemkFile::SpectralRadiance(double temperature, double emissivity, bool atmosphere, CurveList& values) const
{
  const CurveList& grid = spectralResponse.gridWavelength;
  PlanckCurve(grid, values, temperature, emissivity);
  if (grid.empty())
    return;
  MultiplyBy(values, spectralResponse.gridResponse);
  for (const auto& response : additionalResponses)
    if (response->enabled)
      MultiplyBy(values, response->gridResponse);
  if (!atmosphere || !ModtranApplies())
    return;
  // The transmission is applied before the path radiance is added, because it weakens the light of
  // the target and not what the path itself emits.
  if (totTransEnabled)
    MultiplyBy(values, totTransGrid);
  if (pathThrmlEnabled && pathThrmlGrid.size() == values.size() &&
      spectralResponse.gridResponse.size() == values.size())
    for (std::size_t i = 0; i < values.size(); ++i)
      values[i] = values[i] + spectralResponse.gridResponse[i] * pathThrmlGrid[i];
}

double CVemkFile::CalcBandRadiance(double temperature, double emissivity) const
{
  // Each call computes the whole curve over the grid. BuildLookup does this for every table entry,
  // hence its limit on the work.
  CurveList values;
  SpectralRadiance(temperature, emissivity, true, values);
  return IntegrateRightSum(spectralResponse.gridWavelength, values);
}

double CVemkFile::CalcBandRadianceNoAtmosphere(double temperature, double emissivity) const
{
  CurveList values;
  SpectralRadiance(temperature, emissivity, false, values);
  return IntegrateRightSum(spectralResponse.gridWavelength, values);
}

double CVemkFile::CalcPointRadiance(double temperature, double emissivity, int32_t reflectedRadianceType,
                                    double reflectedTemperature, double reflectedEmissivity,
                                    double reflectedRadiance) const
{
  // What the target emits is always included; the reflection type decides what is added to it.
  const double own = CalcBandRadiance(temperature, emissivity);
  if (reflectedRadianceType == ReflectedConstant)
    return own + reflectedRadiance;
  // A surface reflects the share it does not emit. With an emissivity of 0.9 and surroundings of
  // 0.95, the reflected part is computed with (1 - 0.9) * 0.95 = 0.095 at the temperature of the
  // surroundings.
  if (reflectedRadianceType == ReflectedCalculate)
    return own + CalcBandRadiance(reflectedTemperature, (1.0 - emissivity) * reflectedEmissivity);
  return own;
}

void CVemkFile::GetResponseCurve(CurveList& wavelength, CurveList& values) const
{
  wavelength = spectralResponse.gridWavelength;
  values = spectralResponse.gridResponse;
}

void CVemkFile::GetEffectiveResponse(CurveList& wavelength, CurveList& values) const
{
  wavelength = spectralResponse.gridWavelength;
  values = spectralResponse.gridResponse;
  for (const auto& response : additionalResponses)
    if (response->enabled)
      MultiplyBy(values, response->gridResponse);
  // The path radiance has no place in this curve, as it is added to the signal and not multiplied
  // into it.
  if (totTransEnabled && ModtranApplies())
    MultiplyBy(values, totTransGrid);
}

void CVemkFile::GetSpectralRadianceCurve(CurveList& wavelength, CurveList& values, double temperature,
                                         double emissivity) const
{
  wavelength = spectralResponse.gridWavelength;
  SpectralRadiance(temperature, emissivity, true, values);
}

void CVemkFile::GetTotalTransmissionCurve(CurveList& wavelength, CurveList& values) const
{
  // Handed out as resampled, whether or not the term is enabled; the same holds for the path curve
  // below.
  wavelength = totTransGridWavelength;
  values = totTransGrid;
}

void CVemkFile::GetPathThermalCurve(CurveList& wavelength, CurveList& values) const
{
  wavelength = pathThrmlGridWavelength;
  values = pathThrmlGrid;
}

// Gives the mean transmission over the band, weighted by the responses: the integral with
// transmission divided by the one without. A constant transmission of 0.8 gives 0.8. Without the
// term the neutral factor 1 is returned.
double CVemkFile::CalcBandTransmission() const
{
  if (!totTransEnabled || !ModtranApplies())
    return 1.0;
  CurveList weighting = spectralResponse.gridResponse;
  for (const auto& response : additionalResponses)
    if (response->enabled)
      MultiplyBy(weighting, response->gridResponse);
  CurveList weighted = weighting;
  MultiplyBy(weighted, totTransGrid);
  const CurveList& grid = spectralResponse.gridWavelength;
  return IntegrateRightSum(grid, weighted) / IntegrateRightSum(grid, weighting);
}

double CVemkFile::CalcBandPathRadiance() const
{
  // Zero is the neutral value here because the path radiance is added, where CalcBandTransmission
  // returns 1 for a factor.
  if (!pathThrmlEnabled || !ModtranApplies())
    return 0.0;
  CurveList weighted = spectralResponse.gridResponse;
  for (const auto& response : additionalResponses)
    if (response->enabled)
      MultiplyBy(weighted, response->gridResponse);
  MultiplyBy(weighted, pathThrmlGrid);
  return IntegrateRightSum(spectralResponse.gridWavelength, weighted);
}

// ---------------------------------------------------------------------------
// Coefficients by page index

bool CVemkFile::GetCoeffsOrder(std::size_t index, int32_t& order) const
{
  // Set in advance, so that the caller has a defined value even when the page does not exist and
  // the result is false.
  order = 0;
  return OnPage(PageAt(index), [&](const SCalPage& page) { page.GetCoeffsOrder(order); });
}

bool CVemkFile::GetCoeffs(std::size_t index, CurveList& coeffs) const
{
  coeffs.clear();
  return OnPage(PageAt(index), [&](const SCalPage& page) { page.GetCoeffs(coeffs); });
}

bool CVemkFile::GetCoeffs(std::size_t index, double* dst, std::size_t capacity) const
{
  CurveList coeffs;
  // The array form succeeds only if the whole list fits; a capacity that is too small leaves the
  // array untouched.
  return GetCoeffs(index, coeffs) && CopyOut(coeffs, dst, capacity);
}

bool CVemkFile::GetTempCoeffsOrder(std::size_t index, int32_t& order) const
{
  order = 0;
  return OnPage(PageAt(index), [&](const SCalPage& page) { page.GetTempCoeffsOrder(order); });
}

bool CVemkFile::GetTempCoeffs(std::size_t index, CurveList& coeffs) const
{
  coeffs.clear();
  return OnPage(PageAt(index), [&](const SCalPage& page) { page.GetTempCoeffs(coeffs); });
}

bool CVemkFile::GetTempCoeffs(std::size_t index, double* dst, std::size_t capacity) const
{
  CurveList coeffs;
  return GetTempCoeffs(index, coeffs) && CopyOut(coeffs, dst, capacity);
}

bool CVemkFile::GetFitOrder(std::size_t index, int32_t& order) const
{
  order = 0;
  // Reports the order of the fit itself, even while a valid override is in effect; GetCoeffsOrder
  // reports the one in effect.
  return OnPage(PageAt(index), [&](const SCalPage& page) { order = page.order; });
}

bool CVemkFile::GetFitCoeffs(std::size_t index, double* dst, std::size_t capacity) const
{
  const SCalPage* page = PageAt(index);
  return page != nullptr && CopyOut(Sized(page->coeffs, GetCoeffCount(page->order)), dst, capacity);
}

bool CVemkFile::GetFitTempOrder(std::size_t index, int32_t& order) const
{
  order = 0;
  return OnPage(PageAt(index), [&](const SCalPage& page) { order = page.tempOrder; });
}

bool CVemkFile::GetFitTempCoeffs(std::size_t index, double* dst, std::size_t capacity) const
{
  const SCalPage* page = PageAt(index);
  return page != nullptr && CopyOut(Sized(page->tempCoeffs, GetCoeffCount(page->tempOrder)), dst, capacity);
}

namespace {

// The override as stored, its list sized by its order code.
void ReadOverride(const CVemkFile::SCoeffsOverride& value, int32_t& order, CurveList& coeffs)
{
  order = value.order;
  coeffs = Sized(value.coeffs, GetCoeffCount(order));
}

void StoreOverride(CVemkFile::SCoeffsOverride& target, int32_t order, std::span<const double> coeffs, bool valid)
{
  target.valid = valid;
  // The count below follows from the clamped order, not from the one passed in, so the stored
  // order and the length of the list agree.
  target.order = ClampOverrideOrder(order);
  const auto count = static_cast<std::size_t>(GetCoeffCount(target.order));
  // Missing coefficients become 0 and surplus ones are dropped: order 1 given {5} is stored as {5,
  // 0}.
  target.coeffs.assign(count, 0.0);
  std::copy_n(coeffs.begin(), std::min(count, coeffs.size()), target.coeffs.begin());
}

} // namespace

bool CVemkFile::GetCoeffsOverride(std::size_t index, int32_t& order, CurveList& coeffs) const
{
  order = 0;
  coeffs.clear();
  return OnPage(PageAt(index), [&](const SCalPage& page) { ReadOverride(page.coeffsOverride, order, coeffs); });
}

bool CVemkFile::GetCoeffsOverrideOrder(std::size_t index, int32_t& order) const
{
  order = 0;
  return OnPage(PageAt(index), [&](const SCalPage& page) { order = page.coeffsOverride.order; });
}

bool CVemkFile::IsCoeffsOverrideValid(std::size_t index, bool& valid) const
{
  valid = false;
  return OnPage(PageAt(index), [&](const SCalPage& page) { valid = page.coeffsOverride.valid; });
}

bool CVemkFile::GetTempCoeffsOverride(std::size_t index, int32_t& order, CurveList& coeffs) const
{
  order = 0;
  coeffs.clear();
  return OnPage(PageAt(index), [&](const SCalPage& page) { ReadOverride(page.tempCoeffsOverride, order, coeffs); });
}

bool CVemkFile::GetTempCoeffsOverrideOrder(std::size_t index, int32_t& order) const
{
  order = 0;
  return OnPage(PageAt(index), [&](const SCalPage& page) { order = page.tempCoeffsOverride.order; });
}

bool CVemkFile::IsTempCoeffsOverrideValid(std::size_t index, bool& valid) const
{
  valid = false;
  return OnPage(PageAt(index), [&](const SCalPage& page) { valid = page.tempCoeffsOverride.valid; });
}

bool CVemkFile::SetCoeffsOverride(std::size_t index, int32_t order, std::span<const double> coeffs, bool valid)
{
  // The fitted coefficients are not touched. Storing the override with valid set to false
  // therefore brings them back into effect while its own values are kept.
  return OnPage(PageAt(index), [&](SCalPage& page) { StoreOverride(page.coeffsOverride, order, coeffs, valid); });
}

bool CVemkFile::SetTempCoeffsOverride(std::size_t index, int32_t order, std::span<const double> coeffs, bool valid)
{
  return OnPage(PageAt(index), [&](SCalPage& page) { StoreOverride(page.tempCoeffsOverride, order, coeffs, valid); });
}

bool CVemkFile::PageCoeffsEqual(std::size_t index, int32_t order, std::span<const double> coeffs) const
{
  const SCalPage* page = PageAt(index);
  if (page == nullptr)
    return false;
  // The comparison is made with the coefficients in effect, so a valid override hides the fit from
  // it.
  const SCoeffsOverride effective = EffectiveRadiance(*page);
  return CoeffsEqual(effective.order, effective.coeffs, order, coeffs);
}

bool CVemkFile::PageTempCoeffsEqual(std::size_t index, int32_t order, std::span<const double> coeffs) const
{
  const SCalPage* page = PageAt(index);
  if (page == nullptr)
    return false;
  const SCoeffsOverride effective = EffectiveTemperature(*page);
  return CoeffsEqual(effective.order, effective.coeffs, order, coeffs);
}

bool CVemkFile::CalcInverseCoeffs(std::size_t index, CurveList& coeffs) const
{
  const SCalPage* page = PageAt(index);
  return page != nullptr && page->CalcInverseCoeffs(coeffs);
}

bool CVemkFile::CalcInverseCoeffs(std::size_t index, double* dst, std::size_t capacity) const
{
  CurveList coeffs;
  return CalcInverseCoeffs(index, coeffs) && CopyOut(coeffs, dst, capacity);
}

bool CVemkFile::GetLookupTable(std::size_t index, CurveList& radiance, CurveList& temperature) const
{
  radiance.clear();
  temperature.clear();
  const SCalPage* page = PageAt(index);
  // An empty table counts as no table: the result is false and both lists are empty.
  if (page == nullptr || page->lookupRadiance.empty())
    return false;
  radiance = page->lookupRadiance;
  temperature = page->lookupTemperature;
  return true;
}

bool CVemkFile::GetLookupTable(std::size_t index, double* radiance, double* temperature, std::size_t capacity) const
{
  CurveList r;
  CurveList t;
  // The capacity counts entries and applies to each of the two arrays; GetLookupCount gives the
  // number needed.
  return GetLookupTable(index, r, t) && CopyOut(r, radiance, capacity) && CopyOut(t, temperature, capacity);
}

int64_t CVemkFile::GetLookupCount(std::size_t index) const
{
  const SCalPage* page = PageAt(index);
  // Tells a missing page, -1, from a page whose table is empty, 0.
  return page != nullptr ? static_cast<int64_t>(page->lookupRadiance.size()) : -1;
}

bool CVemkFile::GetTpFactor(std::size_t index, double& value, bool& valid) const
{
  // Without a page both outputs keep what the caller had in them, unlike the getters that set a
  // default first.
  return OnPage(PageAt(index), [&](const SCalPage& page) {
    value = page.tpfact.value;
    valid = page.tpfact.valid;
  });
}

bool CVemkFile::SetTpFactor(std::size_t index, double value, bool valid)
{
  return OnPage(PageAt(index), [&](SCalPage& page) { page.tpfact = {value, valid}; });
}

// ---------------------------------------------------------------------------
// Background by page index

bool CVemkFile::GetBackgroundType(std::size_t index, int32_t& type) const
{
  type = BackgroundNotSet;
  return OnPage(PageAt(index), [&](const SCalPage& page) { type = page.background.type; });
}

bool CVemkFile::SetBackgroundType(std::size_t index, int32_t type)
{
  return OnPage(PageAt(index), [&](SCalPage& page) { page.background.type = type; });
}

bool CVemkFile::GetBackgroundValue(std::size_t index, double& value) const
{
  value = 0.0;
  return OnPage(PageAt(index), [&](const SCalPage& page) {
    // A value left over from an earlier type is reported as 0 while another type is set;
    // GetBackgroundValueRaw returns it regardless.
    value = page.background.type == BackgroundValue ? page.background.value : 0.0;
  });
}

bool CVemkFile::GetBackgroundValueRaw(std::size_t index, double& value) const
{
  value = 0.0;
  return OnPage(PageAt(index), [&](const SCalPage& page) { value = page.background.value; });
}

bool CVemkFile::SetBackgroundValue(std::size_t index, double value)
{
  return OnPage(PageAt(index), [&](SCalPage& page) { page.background.value = value; });
}

// Width and height together are the key of an image. The pointer leads into the list of the page
// and is valid only until images are added or removed.
const CVemkFile::SBackgroundFile* CVemkFile::FindBackground(std::size_t index, int32_t width, int32_t height) const
{
  const SCalPage* page = PageAt(index);
  if (page == nullptr)
    return nullptr;
  for (const SBackgroundFile& entry : page->backgroundFiles)
    if (entry.width == width && entry.height == height)
      return &entry;
  return nullptr;
}

bool CVemkFile::AddBackgroundFile(std::size_t index, int32_t width, int32_t height,
                                  const std::shared_ptr<ITypedBuffer>& image)
{
  SCalPage* page = PageAt(index);
  if (page == nullptr || !IsKnownImage(image, width, height))
    return false;
  // An image of a size already present takes the place of the old one, so that this method adds no
  // second entry for a size. The buffer is shared with the caller, not copied.
  for (SBackgroundFile& entry : page->backgroundFiles) {
    if (entry.width == width && entry.height == height) {
      entry.image = image;
      // The cached checksum belongs to the former image; with the flag cleared,
      // GetBackgroundFileCrc computes it again.
      entry.crcValid = false;
      return true;
    }
  }
  SBackgroundFile entry;
  entry.width = width;
  entry.height = height;
  entry.image = image;
  page->backgroundFiles.push_back(std::move(entry));
  return true;
}

bool CVemkFile::LoadBackgroundFile(std::size_t index, IFileSystem& fileSystem, const std::wstring& path)
{
  uint16_t width = 0;
  uint16_t height = 0;
  std::shared_ptr<ITypedBuffer> image;
  // The page is checked first, so that no file is read for an index that does not exist.
  return PageAt(index) != nullptr && ReadCalibrationImage(fileSystem, path, width, height, image) &&
         AddBackgroundFile(index, width, height, image);
}

bool CVemkFile::ExportBackgroundFile(std::size_t index, int32_t width, int32_t height, IFileSystem& fileSystem,
                                     const std::wstring& path) const
{
  const SBackgroundFile* entry = FindBackground(index, width, height);
  // The image file takes 16-bit sizes. Larger ones are refused here, as the casts below would cut
  // 65537 down to 1.
  return entry != nullptr && width <= UINT16_MAX && height <= UINT16_MAX &&
         WriteCalibrationImage(fileSystem, path, static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                               entry->image);
}

bool CVemkFile::RemoveBackgroundFile(std::size_t index, int32_t width, int32_t height)
{
  SCalPage* page = PageAt(index);
  if (page == nullptr)
    return false;
  const auto found = std::find_if(page->backgroundFiles.begin(), page->backgroundFiles.end(),
                                  [&](const SBackgroundFile& e) { return e.width == width && e.height == height; });
  if (found != page->backgroundFiles.end())
    page->backgroundFiles.erase(found);
  // The result is true even if no image had this size; false means that the page does not exist.
  return true;
}

bool CVemkFile::ClearBackgroundFiles(std::size_t index)
{
  return OnPage(PageAt(index), [](SCalPage& page) { page.backgroundFiles.clear(); });
}

bool CVemkFile::HasBackgroundFiles(std::size_t index) const
{
  const SCalPage* page = PageAt(index);
  return page != nullptr && !page->backgroundFiles.empty();
}

bool CVemkFile::HasBackgroundFile(std::size_t index, int32_t width, int32_t height) const
{
  return FindBackground(index, width, height) != nullptr;
}

bool CVemkFile::GetBackgroundImage(std::size_t index, int32_t width, int32_t height,
                                   std::shared_ptr<ITypedBuffer>& image) const
{
  const SBackgroundFile* entry = FindBackground(index, width, height);
  if (entry != nullptr)
    image = entry->image;
  return entry != nullptr;
}

bool CVemkFile::GetBackgroundImageValues(std::size_t index, int32_t width, int32_t height,
                                         std::vector<double>& values) const
{
  const SBackgroundFile* entry = FindBackground(index, width, height);
  if (entry == nullptr)
    return false;
  values.resize(entry->image->GetCount());
  return GetBackgroundImageValues(index, width, height, values.data(), values.size());
}

bool CVemkFile::GetBackgroundImageValues(std::size_t index, int32_t width, int32_t height, double* values,
                                         std::size_t capacity) const
{
  const SBackgroundFile* entry = FindBackground(index, width, height);
  // Checked before anything is written, so a refused call leaves the array as it was.
  if (entry == nullptr || values == nullptr || capacity < entry->image->GetCount())
    return false;
  const ITypedBuffer& image = *entry->image;
  const TypedPointer target{values, EElementType::Flt64};
  const TypedPointer source{image.GetData(), image.GetType()};
  // The whole image is converted in one step where the element type allows it; otherwise each
  // element is fetched as a double.
  if (!target.TryConvertFrom(source, image.GetCount()))
    for (uint32_t i = 0; i < image.GetCount(); ++i)
      values[i] = image.GetValue(i);
  return true;
}

bool CVemkFile::GetBackgroundFileCrc(std::size_t index, int32_t width, int32_t height, uint32_t& crc)
{
  auto* entry = const_cast<SBackgroundFile*>(FindBackground(index, width, height));
  if (entry == nullptr)
    return false;
  // The checksum is computed on the first request and kept with the entry, which is why this
  // getter is not const.
  if (!entry->crcValid) {
    const auto* bytes = static_cast<const uint8_t*>(entry->image->GetData());
    uint64_t left = entry->image->GetByteSize();
    uint32_t state = InitCRC32();
    while (left > 0) {
      // UpdateCRC32 is given a 32-bit length, so large images are passed in pieces of at most 2^30
      // bytes: 2.5 GiB go in as two full pieces and a half one.
      const auto piece = static_cast<uint32_t>(std::min<uint64_t>(left, uint64_t{1} << 30));
      state = UpdateCRC32(bytes, piece, state);
      bytes += piece;
      left -= piece;
    }
    // An image without bytes is given 0 explicitly instead of the finished start state.
    entry->crc = entry->image->GetByteSize() == 0 ? 0 : FinishCRC32(state);
    entry->crcValid = true;
  }
  crc = entry->crc;
  return true;
}

// ---------------------------------------------------------------------------
// Tags

CVemkFile::TagList* CVemkFile::TagsAt(int32_t index)
{
  // Index -1 stands for the tags of the calibration itself and 0 upwards for those of a page.
  // Other negative values are caught before the cast, which would make them huge.
  if (index == -1)
    return &tags;
  SCalPage* page = index >= 0 ? PageAt(static_cast<std::size_t>(index)) : nullptr;
  return page != nullptr ? &page->tags : nullptr;
}

const CVemkFile::TagList* CVemkFile::TagsAt(int32_t index) const
{
  // Both forms share one lookup. The constness is given back by the return type.
  return const_cast<CVemkFile*>(this)->TagsAt(index);
}

bool CVemkFile::SetTag(int32_t index, const std::string& name, const std::string& value)
{
  TagList* list = TagsAt(index);
  if (list == nullptr)
    return false;
  for (STextPair& tag : *list) {
    // Names are compared without regard to case. An existing tag keeps its place and the spelling
    // of its name; only the value is replaced.
    if (EqualsNoCase(tag.name, name)) {
      tag.value = value;
      return true;
    }
  }
  list->emplace_back(name, value);
  return true;
}

bool CVemkFile::GetTag(int32_t index, const std::string& name, std::string& value) const
{
  const TagList* list = TagsAt(index);
  if (list == nullptr)
    return false;
  for (const STextPair& tag : *list) {
    if (EqualsNoCase(tag.name, name)) {
      value = tag.value;
      return true;
    }
  }
  return false;
}

bool CVemkFile::GetTags(int32_t index, TagList& list) const
{
  const TagList* source = TagsAt(index);
  if (source != nullptr)
    list = *source;
  return source != nullptr;
}

bool CVemkFile::RemoveTag(int32_t index, const std::string& name)
{
  TagList* list = TagsAt(index);
  if (list == nullptr)
    return false;
  const auto found =
      std::find_if(list->begin(), list->end(), [&](const STextPair& tag) { return EqualsNoCase(tag.name, name); });
  // Reports false if there was no such tag, unlike RemoveBackgroundFile, which answers true in
  // that case.
  if (found == list->end())
    return false;
  list->erase(found);
  return true;
}

bool CVemkFile::ClearTags(int32_t index)
{
  TagList* list = TagsAt(index);
  if (list != nullptr)
    list->clear();
  return list != nullptr;
}

// ---------------------------------------------------------------------------
// Whole calibration

bool CVemkFile::IsUsable() const
{
  // One page that can convert is enough: it has a valid override of either kind, or as many
  // enabled points as its polynomial has coefficients, which is 3 for order 2. A calibration
  // without pages is not usable.
  for (const auto& page : pages) {
    if (page->coeffsOverride.valid || page->tempCoeffsOverride.valid)
      return true;
    if (page->GetEnabledPointCount() >= static_cast<std::size_t>(std::max(GetCoeffCount(page->order), 0)))
      return true;
  }
  return false;
}

void CVemkFile::RecomputeAll()
{
  // The lookup tables are rebuilt as well, since they are integrals over the same curves as the
  // points.
  for (const auto& page : pages)
    page->Recompute(true);
}

void CVemkFile::Complete(IFileSystem* fileSystem, const std::wstring& folder)
{
  // A calibration that names neither kind of response is treated as a top-hat, so that there is a
  // curve to derive.
  if (!spectralResponse.enabled && !topHat)
    topHat = true;
  // Below revision 3 the curves are built again from the band limits and the named files. From 3
  // on they are used as read.
  if (revision < 3) {
    RegenerateTopHat(false);
    // Files named by the calibration are looked up by their bare name in the
    // calibration's own folder, and only when it has one.
    const auto beside = [&](const std::string& stored) {
      return ResolveSiblingFile(*fileSystem, folder, ToNarrow(GetFileName(ToWide(stored))));
    };
    // A calibration read from a bare stream has no file system, so the files it names are not
    // looked for.
    if (fileSystem != nullptr) {
      if (spectralResponse.enabled)
        LoadResponse(*fileSystem, beside(spectralResponse.file), spectralResponse, true);
      // Loaded without resampling, because DeriveResponse below brings all curves onto the new
      // grid at once.
      if (totTransEnabled || pathThrmlEnabled)
        LoadModtranFrom(*fileSystem, beside(modtranFile), false);
      for (const auto& response : additionalResponses)
        LoadResponse(*fileSystem, beside(response->file), *response, false);
    }
  }
  // Needs the curves loaded above and must come before the points, whose radiances are integrals
  // over this grid. The pages are not recomputed as a whole, so that results stored by newer
  // revisions stay as they were read.
  DeriveResponse(false);
  for (const auto& page : pages) {
    // Up to revision 5 the radiances of the points are computed here, before the fit and the range
    // that read them.
    if (revision <= 5)
      for (const auto& point : page->points)
        point->Recompute(false);
    if (revision < 3) {
      page->FitRadiance();
      // Fits the lookup table as it was read; the table itself is not rebuilt here.
      page->FitTemperature();
    }
    if (revision < 7)
      page->AutoRange();
    page->FitPlanck();
    page->SortPoints();
  }
}

// ---------------------------------------------------------------------------
// File forms

bool CVemkFile::ReadFrom(IFile& file, uint32_t flags, IFileSystem* fileSystem, const std::wstring& folder)
{
  CVemkFile read;
  // The readers expect a calibration that is cleared and reset. Reset leaves the revision of a new
  // calibration, 7, so it is set to 0 afterwards; otherwise an old form would pass as a recent one
  // and Complete would skip its work.
  read.Clear();
  read.Reset();
  read.revision = 0;
  uint8_t head[8] = {};
  const bool full = file.Read(head, sizeof head) == sizeof head;
  bool ok = false;
  // Only bytes 4 to 7 decide on the binary form. Everything else, streams shorter than eight bytes
  // included, is offered to the XML reader from the start of the stream.
  if (full && std::memcmp(head + 4, "VEMK", 4) == 0)
    ok = CVemkBinaryForm::Read(read, file, flags);
  else
    ok = file.Seek(0, IFile::SeekBegin) == 0 && CVemkXmlForm::Read(read, file);
  if (!ok)
    return false;
  read.Complete(fileSystem, folder);
  // Swapped in only once it is complete, so a failed read leaves this calibration as it was. Swap
  // also sets the owner of the pages to this object; the former content goes away with the local
  // one.
  Swap(read);
  return true;
}

bool CVemkFile::Read(IFile& file, uint32_t flags)
{
  return ReadFrom(file, flags, nullptr, std::wstring());
}

bool CVemkFile::Write(IFile& file, uint32_t flags) const
{
  if (flags & WriteXml)
    return CVemkXmlForm::Write(*this, file, flags);
  return CVemkBinaryForm::Write(*this, file, flags);
}

bool CVemkFile::Load(IFileSystem& fileSystem, const std::wstring& path, uint32_t flags)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenSharedRead);
  // The folder of the calibration is passed along so that Complete can find the files named by
  // older forms beside it.
  return file != nullptr && ReadFrom(*file, flags, &fileSystem, GetDirectoryName(path));
}

bool CVemkFile::Save(IFileSystem& fileSystem, const std::wstring& path, uint32_t flags) const
{
  return WriteWholeFile(fileSystem, path, [&](IFile& file) { return Write(file, flags); });
}

bool CVemkFile::IsVemkFile(IFile& file)
{
  // The position is kept and restored on every outcome, so that the caller can go on reading the
  // stream as if it had not been touched.
  const int64_t position = file.Tell();
  uint8_t head[8] = {};
  bool result = false;
  if (file.Read(head, sizeof head) == sizeof head) {
    // Stricter than ReadFrom, which tries the XML reader on anything that is not binary: here the
    // text has to begin with exactly these eight characters.
    if (std::memcmp(head, "<vemk re", 8) == 0) {
      result = true;
    } else if (std::memcmp(head + 4, "VEMK", 4) == 0) {
      // The version follows directly after the eight bytes already read. A stream that ends there,
      // or any version other than 0, is not recognised.
      uint16_t version = 1;
      result = file.ReadValue(version) && version == 0;
    }
  }
  file.Seek(position, IFile::SeekBegin);
  return result;
}

bool CVemkFile::IsVemkFile(IFileSystem& fileSystem, const std::wstring& path)
{
  const std::unique_ptr<IFile> file = fileSystem.OpenFile(path, kOpenSharedRead);
  return file != nullptr && IsVemkFile(*file);
}

bool CVemkFile::WriteIncludeFile(IFileSystem& fileSystem, const std::wstring& includePath,
                                 const std::wstring& calPath) const
{
  return CVemkIncludeFile::Write(*this, fileSystem, includePath, calPath, true);
}

bool CVemkFile::ExportIncludeFile(IFileSystem& fileSystem, const std::wstring& basePath, bool mergeExisting) const
{
  return CVemkIncludeFile::Export(*this, fileSystem, basePath, mergeExisting);
}

bool CVemkFile::ImportIncludeFile(IFileSystem& fileSystem, const std::wstring& path)
{
  return CVemkIncludeFile::Import(*this, fileSystem, path);
}

} // namespace qor
