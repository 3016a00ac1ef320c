/*
 * Converts counts or user radiance to user radiance or temperature with the models of a user
 * calibration. BuildModels copies each present range's coefficients, tables, limits and
 * background, picks one temperature model for the whole converter and fills the records the
 * kernels read, so it must succeed before anything is converted. GetPath then steers each call:
 * counts go through per-range tables of 65536 entries built on demand, unless a background differs
 * from pixel to pixel, and everything else goes to the direct kernels. Pushing and popping object
 * parameters swaps the transmission and emissivity factors along with the tables built from them.
 */
#include "core/convert/UserConverter.h"

#include "core/base/Log.h"
#include "core/calibration/Polynomial.h"
#include "core/calibration/VemkFile.h"
#include "core/kernels/lookup/LookupKernels.h"
#include "core/kernels/userconv/PlanckBandKernels.h"
#include "core/kernels/userconv/UserCountsKernels.h"
#include "core/kernels/userconv/UserPolyTemperatureKernels.h"
#include "core/kernels/userpoly/SignalTemperatureTable.h"
#include "core/kernels/userpoly/UserPolynomialDispatch.h"
#include "core/pixels/TempConvert.h"
#include "core/reduce/ObjectParametersReduceObject.h"
#include "core/reduce/ReduceObjectSet.h"
#include "core/reduce/SourceInfoReduceObject.h"
#include "core/reduce/VemkReduceObject.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <numeric>

namespace qor::reduce {

namespace {

constexpr uint16_t kLastCount = 65535;

// The coefficients of a range whose counts polynomial is not usable: order
// code -2 reads exactly these two, so each of its pixels becomes NaN.
constexpr double kNoRadiance[2] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};

// A count from a double: truncated toward zero and held to 0..65535; NaN 0.
uint16_t HoldCount(double value)
{
  // Written as a negation so that NaN, which fails the comparison, ends here too; casting NaN to
  // an integer would be undefined. A value such as 12.9 passes both tests and becomes 12.
  if (!(value > 0.0))
    return 0;
  if (value >= 65535.0)
    return kLastCount;
  return static_cast<uint16_t>(value);
}

bool IsFloatType(EElementType type)
{
  return type == EElementType::Flt32 || type == EElementType::Flt64;
}

bool IsNumericType(EElementType type)
{
  return ElementCode(type) <= ElementCode(EElementType::Flt64);
}

} // namespace

CUserConverter::CUserConverter()
{
  m_useLookupTable = true;
  m_useTemperaturePolynomial = true;
}

CUserConverter::~CUserConverter() = default;

bool CUserConverter::Init(EUnit sourceUnit, ETempType sourceScale, CReduceObjectSet* set, EUnit targetUnit,
                          ETempType targetScale)
{
  if (!IConverter::Init(sourceUnit, sourceScale, set, targetUnit, targetScale))
    return false;
  // Tables of the earlier unit and scale, those saved by pushes too.
  m_states.InvalidateAll();
  // BuildModels compares inputs from its own start to its own end, so a unit or scale that changed
  // before it runs would look unchanged to it. That is why the tables are dropped by hand first.
  return BuildModels(set);
}

bool CUserConverter::SetRangeMask(CReduceObjectSet* set, const bool* flags, uint8_t count)
{
  return IConverter::SetRangeMask(set, flags, count) && BuildModels(set);
}

bool CUserConverter::SupportsObjectParameters() const
{
  return true;
}

bool CUserConverter::ConvertsFramesByTable() const
{
  return UseCountTables();
}

bool CUserConverter::SupportsCountTables() const
{
  // A count table holds one result per count, which cannot work when the background depends on the
  // pixel. The flag covers the whole converter: one present range with a file background turns the
  // tables off for all ranges.
  return !m_perPixelBackground;
}

bool CUserConverter::IsInvertible() const
{
  return true;
}

// ---- Models ----

void CUserConverter::SetFactors(const CObjectParametersReduceObject* parameters)
{
  m_inverseTransmission = 1.0;
  m_emissivity = 1.0;
  if (parameters != nullptr) {
    // Not above 0 means "estimated automatically", which a user calibration
    // does not do: no atmosphere then.
    const double transmission = parameters->estAtmosphericTransmission;
    // A transmission of 0.8 gives a factor of 1.25. Zero, negative and NaN estimates fail the test
    // and leave the factor at 1.
    if (transmission > 0.0)
      m_inverseTransmission = 1.0 / transmission;
    m_emissivity = parameters->emissivity;
  }
  // The kernels read the factors from m_conversionParams while the single-value code reads the
  // members, so both copies have to change together.
  m_conversionParams.radianceScale = m_inverseTransmission;
  m_conversionParams.emissivity = m_emissivity;
}

bool CUserConverter::BuildModels(CReduceObjectSet* set)
{
  // Both early returns come before any model member is touched, so a failed build leaves the
  // earlier models in place.
  if (set == nullptr)
    return false;
  std::shared_ptr<CVemkReduceObject> vemk = GetVemk(*set, AnyPreset, false);
  if (!vemk)
    return false;
  const std::shared_ptr<CObjectParametersReduceObject> parameters = set->GetObjectParameters(false);
  const std::shared_ptr<CSourceInfoReduceObject> info = GetSourceInfo(*set, false);
  m_calibration = vemk;
  CVemkFile& calibration = m_calibration->calibration;
  const int32_t width = info ? info->width : 0;
  const int32_t height = info ? info->height : 0;
  // Widened before the multiplication, so 65536 x 65536 gives 4294967296 instead of overflowing 32
  // bits. Without source information the product is 0, and then no background image is accepted.
  m_framePixels = uint64_t(width) * uint64_t(height);

  // What the count tables were built from: a table whose inputs come back
  // unchanged is kept (callers build the models before every frame).
  const SCommonInputs common = CommonInputs();
  const double inverseTransmission = m_inverseTransmission;
  const double emissivity = m_emissivity;
  std::array<bool, kPages> changed{};

  m_perPixelBackground = false;
  for (uint8_t i = 0; i < kPages; ++i) {
    // Has to be taken before the lines below reset the range, since it is what the finished range
    // is compared with.
    const SRangeInputs before = RangeInputs(i);
    m_pageExists[i] = false;
    m_rangeUsable[i] = false;
    // An absent range stops here with both marks cleared, so ResolveRange refuses it and
    // FindRangeForValue passes over it.
    if (!m_rangePresent[i])
      continue;
    // Compared before the getters below overwrite the stored coefficients. Order 0 means that
    // nothing was taken earlier, which counts as changed. The result only decides whether the
    // inverse polynomials further down must be computed again.
    const bool radianceChanged =
        m_radianceOrder[i] == 0 || !calibration.PageCoeffsEqual(i, m_radianceOrder[i], m_radianceCoeffs[i]);
    const bool temperatureChanged = m_temperatureOrder[i] == 0 ||
                                    !calibration.PageTempCoeffsEqual(i, m_temperatureOrder[i], m_temperatureCoeffs[i]);

    const bool hasPolynomial = calibration.GetCoeffsOrder(i, m_radianceOrder[i]);
    calibration.GetCoeffs(i, m_radianceCoeffs[i]);
    calibration.GetTempCoeffsOrder(i, m_temperatureOrder[i]);
    calibration.GetTempCoeffs(i, m_temperatureCoeffs[i]);
    calibration.GetLookupTable(i, m_tableSignal[i], m_tableTemperature[i]);
    // What a file may hold beyond what the kernels can read: such a
    // polynomial or table is not taken.
    m_rangeUsable[i] = hasPolynomial && RadianceModelFits(i);
    // A polynomial of order n needs n + 1 coefficients, so order 3 with three of them is refused.
    // Order 0 then marks the range as having no temperature polynomial, which the model choice
    // below relies on.
    const int32_t tempOrder = m_temperatureOrder[i];
    if (tempOrder < 1 || tempOrder > kMaxOrder || m_temperatureCoeffs[i].size() < std::size_t(tempOrder) + 1)
      m_temperatureOrder[i] = 0;
    // Both columns must have the same length, at least two rows, and a row count that fits the
    // int32_t the lookup functions take. An emptied table is the mark for "no table" from here on.
    if (m_tableSignal[i].size() != m_tableTemperature[i].size() || m_tableSignal[i].size() < 2 ||
        m_tableSignal[i].size() > std::size_t(std::numeric_limits<int32_t>::max())) {
      m_tableSignal[i].clear();
      m_tableTemperature[i].clear();
    }

    if (calibration.GetPageCount() > i) {
      m_pageExists[i] = true;
      const std::shared_ptr<CVemkFile::SCalPage> page = calibration.GetPage(i);
      // FindRangeForValue reads these by position: temperature at 0, radiance at 2 and counts at
      // 4, each as minimum and then maximum.
      m_rangeLimits[i] = {page->minTemperature, page->maxTemperature, page->minRadiance,
                          page->maxRadiance,    page->minCounts,      page->maxCounts};
    }

    int32_t backgroundType = BackgroundNotSet;
    calibration.GetBackgroundType(i, backgroundType);
    // The per-pixel mark is set even when no image could be read and zeros stand in for it, so
    // such a calibration does not use count tables either.
    if (backgroundType == BackgroundFile) {
      LoadBackgroundFrame(i, width, height);
      m_perPixelBackground = true;
    } else {
      // A frame of an earlier build is dropped with the file background.
      m_backgroundFrame[i].clear();
      m_backgroundFrame[i].shrink_to_fit();
      m_backgroundFrameLoaded[i] = false;
      m_backgroundFrameZeroed[i] = false;
      m_backgroundFrameChecksum[i] = 0;
      m_backgroundValue[i] = 0.0;
      if (backgroundType == BackgroundValue)
        calibration.GetBackgroundValue(i, m_backgroundValue[i]);
    }

    // Evaluated only now, when refused polynomials and tables have been dropped and the background
    // is settled, so that it compares what the conversions will really use.
    changed[i] = !(RangeInputs(i) == before);
    if (radianceChanged)
      calibration.CalcInverseCoeffs(i, m_inverseRadianceCoeffs[i]);
    if (temperatureChanged && m_pageExists[i]) {
      m_inverseTemperatureCoeffs[i].clear();
      calibration.GetPage(i)->CalcInverseTempCoeffs(m_inverseTemperatureCoeffs[i]);
    }
  }
  calibration.GetBandpass(m_bandLower, m_bandUpper);

  // The temperature model is the first one every present range has.
  m_useLookupTable = true;
  // Both choices start as true and one present range without the data clears them. If ranges 0 and
  // 1 have tables but range 2 has only a polynomial, all three convert by polynomial, provided 0
  // and 1 have one too. With neither choice left, the Planck band model is used.
  m_useTemperaturePolynomial = true;
  for (uint8_t i = 0; i < kPages; ++i) {
    if (!m_rangePresent[i])
      continue;
    if (m_tableSignal[i].empty())
      m_useLookupTable = false;
    if (m_temperatureOrder[i] == 0)
      m_useTemperaturePolynomial = false;
  }

  SetFactors(parameters.get());
  if (parameters) {
    // The recording shows the transmission the conversion uses.
    const float transmission = parameters->estAtmosphericTransmission;
    parameters->atmosphericTransmissionUsed = transmission > 0.0f ? transmission : 1.0f;
  }
  m_conversionParams.tempType = static_cast<int32_t>(m_targetScale);
  m_conversionParams.upperWavelength = m_bandUpper;
  m_conversionParams.lowerWavelength = m_bandLower;
  // Must follow every change to the coefficient, table and background vectors, because the records
  // hold raw pointers into them.
  FillKernelRecords();
  // A changed model makes the tables of every state stale, those saved by
  // pushes too; changed factors only those of the state in force.
  const bool commonChanged = !(CommonInputs() == common);
  const bool factorsChanged = m_inverseTransmission != inverseTransmission || m_emissivity != emissivity;
  for (uint8_t i = 0; i < kPages; ++i) {
    if (!m_rangePresent[i])
      continue;
    if (changed[i] || commonChanged)
      m_states.Invalidate(i);
    else if (factorsChanged)
      m_states.Tables().Invalidate(i);
  }
  return true;
}

// Lists what a range's count table is computed from, apart from the two factors. Any new per-range
// input of EnsureTable belongs here as well, or BuildModels would keep a table that no longer
// matches.
CUserConverter::SRangeInputs CUserConverter::RangeInputs(uint8_t range) const
{
  return {m_radianceOrder[range],    m_radianceCoeffs[range],    m_backgroundValue[range], m_rangeUsable[range],
          m_temperatureOrder[range], m_temperatureCoeffs[range], m_tableSignal[range],     m_tableTemperature[range]};
}

CUserConverter::SCommonInputs CUserConverter::CommonInputs() const
{
  // The inputs shared by all ranges. Transmission and emissivity are left out on purpose:
  // BuildModels compares them separately, since they only make the tables of the state in force
  // stale.
  return {m_bandUpper, m_bandLower, m_targetScale, m_targetUnit, m_useLookupTable, m_useTemperaturePolynomial};
}

void CUserConverter::LoadBackgroundFrame(uint8_t range, int32_t width, int32_t height)
{
  // Ends in one of three ways: the frame already held is kept because its checksum matches, a new
  // frame is read and averaged, or zeros are put in its place. It relies on m_calibration and
  // m_framePixels, which BuildModels sets beforehand.
  CVemkFile& calibration = m_calibration->calibration;
  uint32_t checksum = 0;
  if (calibration.GetBackgroundFileCrc(range, width, height, checksum)) {
    if (m_backgroundFrameLoaded[range] && m_backgroundFrameChecksum[range] == checksum)
      return;
    ++m_backgroundReads;
    // The image must have exactly one value per pixel of the recording, because the kernels
    // receive it as a bare pointer without a length.
    if (calibration.GetBackgroundImageValues(range, width, height, m_backgroundFrame[range]) &&
        m_backgroundFrame[range].size() == m_framePixels && m_framePixels > 0) {
      m_backgroundFrameLoaded[range] = true;
      m_backgroundFrameChecksum[range] = checksum;
      m_backgroundFrameZeroed[range] = false;
      const std::vector<double>& frame = m_backgroundFrame[range];
      // The mean serves conversions that know no pixel position, such as ConvertCount and
      // RadianceToCount. The starting value 0.0 makes the sum a double; a plain 0 would add up in
      // integers and lose the fractions.
      m_backgroundValue[range] = std::accumulate(frame.begin(), frame.end(), 0.0) / static_cast<double>(frame.size());
      return;
    }
  }
  // The models are rebuilt before every frame, so without this stop the zeros would be assigned
  // and the message logged again each time.
  if (m_backgroundFrameZeroed[range])
    return;
  // No image of the recording's size: zeros, so that the pixels convert
  // without a background rather than with a wrong one. A frame larger than
  // any background image may be is not made: the range then keeps its
  // background value.
  m_backgroundFrame[range].clear();
  if (m_framePixels <= kMaxBackgroundPixels)
    m_backgroundFrame[range].assign(m_framePixels, 0.0);
  m_backgroundFrame[range].shrink_to_fit();
  m_backgroundFrameLoaded[range] = false;
  m_backgroundFrameChecksum[range] = 0;
  m_backgroundFrameZeroed[range] = true;
  LogLine(fmt::format("User calibration: no readable background image of {} x {} pixels for range {}; "
                      "zero background used",
                      width, height, range)
              .c_str());
}

bool CUserConverter::RadianceModelFits(uint8_t range) const
{
  const int32_t order = m_radianceOrder[range];
  // The order is tested first, so GetCoeffCount is asked only about orders in the accepted span.
  // The size test protects the kernels, which get the coefficients as a pointer without a length.
  return order >= kMinUserPolynomialOrder && order <= kMaxOrder &&
         m_radianceCoeffs[range].size() >= std::size_t(GetCoeffCount(order));
}

void CUserConverter::FillKernelRecords()
{
  for (uint8_t i = 0; i < kPages; ++i) {
    SUserRadiancePoly& poly = m_radianceModels[i];
    // A range without a usable polynomial still gets a valid record, so that a kernel meeting one
    // of its pixels reads two NaN coefficients rather than a null or short array.
    if ((m_rangePresent[i] && !m_rangeUsable[i]) || !RadianceModelFits(i)) {
      poly = SUserRadiancePoly{kNoRadiance, kMinUserPolynomialOrder, 0.0, nullptr};
    } else {
      // Points into a member vector and stays valid only until that vector changes; BuildModels
      // refills the records at its end for this reason.
      poly.coeffs = m_radianceCoeffs[i].data();
      poly.order = m_radianceOrder[i];
      poly.countsOffset = m_backgroundValue[i];
      // A map is handed over only when it covers the frame exactly. Otherwise the pointer is null
      // and the single value in countsOffset applies.
      poly.offsetMap =
          m_backgroundFrame[i].size() == m_framePixels && m_framePixels > 0 ? m_backgroundFrame[i].data() : nullptr;
    }
    // Every range converts by the one model of the converter, as its count
    // tables and single values do.
    SUserTemperatureFit& fit = m_temperatureModels[i];
    fit = SUserTemperatureFit{};
    // The same order of preference as in RadianceToTemperature: table first, then polynomial.
    // Changing it in one place only would make frames and single values disagree.
    if (m_useLookupTable) {
      fit.lookupRadiance = m_tableSignal[i].data();
      fit.lookupTemperature = m_tableTemperature[i].data();
      fit.lookupLength = static_cast<int32_t>(m_tableSignal[i].size());
    } else if (m_useTemperaturePolynomial) {
      fit.tempCoeffs = m_temperatureCoeffs[i].data();
      fit.tempOrder = m_temperatureOrder[i];
    }
  }
}

// ---- Single values ----

CUserConverter::EPath CUserConverter::GetPath() const
{
  // Equal units are tested first, so even a pair this calibration has no model for, such as
  // factory radiance to factory radiance, counts as Same and is left to the base class.
  if (m_sourceUnit == m_targetUnit)
    return EPath::Same;
  if (m_sourceUnit == UnitCounts && m_targetUnit == UnitRadianceUser)
    return EPath::CountsToRadiance;
  if (m_sourceUnit == UnitCounts && m_targetUnit == UnitTemperatureUser)
    return EPath::CountsToTemperature;
  if (m_sourceUnit == UnitRadianceUser && m_targetUnit == UnitTemperatureUser)
    return EPath::RadianceToTemperature;
  return EPath::None;
}

bool CUserConverter::ResolveRange(uint8_t range, uint8_t& resolved) const
{
  // kActiveRange is a placeholder for the range now active. The bound is tested after the
  // replacement and before the index is used, so an active range out of bounds is refused as well.
  resolved = range == kActiveRange ? m_activeRange : range;
  return resolved < kPages && m_rangeUsable[resolved];
}

bool CUserConverter::RadianceToTemperature(double radiance, uint8_t r, double& temperature) const
{
  const SUserConversionParams& p = m_conversionParams;
  // Only the lookup can report failure; the polynomial and Planck branches return true whatever
  // the radiance is.
  if (m_useLookupTable)
    return SignalToTemperatureByTable(temperature, radiance, m_tableSignal[r].data(), m_tableTemperature[r].data(),
                                      static_cast<int32_t>(m_tableSignal[r].size()), true, p.emissivity, m_targetScale);
  if (m_useTemperaturePolynomial)
    temperature = UserPolyRadianceToTemperatureSingle(radiance, m_temperatureCoeffs[r].data(), m_temperatureOrder[r],
                                                      p.emissivity, p.tempType);
  else
    temperature = PlanckBandRadianceToTemperature(radiance, m_bandUpper, m_bandLower, p.emissivity, p.tempType);
  return true;
}

bool CUserConverter::TemperatureToRadiance(double temperature, uint8_t r, double& radiance) const
{
  const SUserConversionParams& p = m_conversionParams;
  if (m_useLookupTable)
    return TemperatureToSignalByTable(radiance, temperature, m_tableSignal[r].data(), m_tableTemperature[r].data(),
                                      static_cast<int32_t>(m_tableSignal[r].size()), true, p.emissivity, m_targetScale);
  if (m_useTemperaturePolynomial) {
    // The inverse polynomial takes degrees Celsius, so the target scale is undone first.
    // Emissivity is applied last: a polynomial result of 10 with emissivity 0.5 gives a radiance
    // of 5.
    double celsius = temperature;
    ConvertTemperature(&celsius, 1, m_targetScale, ETempType::Celsius);
    radiance = EvaluatePolynomial(celsius, m_inverseTemperatureCoeffs[r]) * p.emissivity;
  } else {
    radiance = PlanckBandTemperatureToRadiance(temperature, m_bandUpper, m_bandLower, p.emissivity, p.tempType);
  }
  return true;
}

double CUserConverter::RadianceToCount(double radiance, uint8_t r) const
{
  const CurveList& c = m_radianceCoeffs[r];
  const double s = m_inverseTransmission;
  const double b = m_backgroundValue[r];
  // Undoes the counts polynomial for each order code. With c = {2, 0.5}, s = 1.25 and b = 100, a
  // radiance of 15 gives (12 - 2) / 0.5 = 20 for order 1 and 120 for order -2. Order -1 removes
  // c[0] before dividing by s: 13 / 1.25 / 0.5 + 100 = 120.8. Other orders use the inverse
  // coefficients and no background.
  switch (m_radianceOrder[r]) {
  case 1:
    return (radiance / s - c[0]) / c[1];
  case -1:
    return (radiance - c[0]) / s / c[1] + b;
  case -2:
    return (radiance / s - c[0]) / c[1] + b;
  default:
    return EvaluatePolynomial(radiance / s, m_inverseRadianceCoeffs[r]);
  }
}

bool CUserConverter::ConvertCount(uint16_t count, float* value, uint8_t* flag, uint8_t range)
{
  const EPath path = GetPath();
  if (path == EPath::Same)
    return IConverter::ConvertCount(count, value, flag, range);
  uint8_t r = 0;
  if ((path != EPath::CountsToRadiance && path != EPath::CountsToTemperature) || value == nullptr ||
      !ResolveRange(range, r))
    return false;
  // A single count has no pixel position, so a range with a background image uses the mean of that
  // image here.
  double result = UserCountsToRadiance(count, m_radianceCoeffs[r].data(), m_radianceOrder[r], m_backgroundValue[r],
                                       m_inverseTransmission);
  // The radiance is passed by value, so the same variable can receive the temperature.
  if (path == EPath::CountsToTemperature && !RadianceToTemperature(result, r, result))
    return false;
  *value = static_cast<float>(result);
  if (flag != nullptr)
    *flag = 0;
  return true;
}

bool CUserConverter::ConvertValue(float raw, float* value, uint8_t* flag, uint8_t range)
{
  const EPath path = GetPath();
  if (path == EPath::Same)
    return IConverter::ConvertValue(raw, value, flag, range);
  if (path == EPath::RadianceToTemperature) {
    uint8_t r = 0;
    double result = 0.0;
    if (value == nullptr || !ResolveRange(range, r) || !RadianceToTemperature(raw, r, result))
      return false;
    *value = static_cast<float>(result);
    return true;
  }
  // Counts are whole numbers here: 1000.7 converts as 1000 and -5 as 0. ConvertCount looks at the
  // path again and refuses unit pairs that have no model.
  return ConvertCount(HoldCount(raw), value, flag, range);
}

bool CUserConverter::ConvertCountRange(uint16_t first, uint16_t last, float* values, uint8_t* flags, uint8_t range)
{
  const EPath path = GetPath();
  if (path == EPath::Same)
    return IConverter::ConvertCountRange(first, last, values, flags, range);
  uint8_t r = 0;
  if ((path != EPath::CountsToRadiance && path != EPath::CountsToTemperature) || !ResolveRange(range, r))
    return false;
  // Negative order codes take a background into account. When it differs per pixel, no single
  // value per count exists, so the request is refused.
  if (m_radianceOrder[r] < 0 && m_perPixelBackground)
    return false;
  uint32_t n = 0;
  if (!CountRunLength(first, last, n))
    return false;
  // An empty run succeeds and writes nothing, which is why the null test for values comes only
  // after it.
  if (n == 0)
    return true;
  if (values == nullptr)
    return false;
  if (!BuildUserPolynomialLut(first, last, values, flags, false, 0.0, 0.0, 0.0, 0.0, m_radianceCoeffs[r].data(),
                              m_radianceOrder[r], m_backgroundValue[r], m_inverseTransmission))
    return false;
  if (path == EPath::CountsToRadiance)
    return true;
  // The buffer already holds radiance as floats and serves as both source and destination, so no
  // second array is needed.
  const TypedPointer table{values, EElementType::Flt32};
  return RadianceFrameToTemperature(table, table, nullptr, n, r);
}

bool CUserConverter::InvertValue(float value, float* raw, uint8_t* flag, uint8_t range)
{
  const EPath path = GetPath();
  if (path == EPath::Same)
    return IConverter::InvertValue(value, raw, flag, range);
  uint8_t r = 0;
  if (path == EPath::None || raw == nullptr || !ResolveRange(range, r))
    return false;
  // Inversion goes backwards through radiance. For a radiance target the value already is one; for
  // a temperature target TemperatureToRadiance supplies it. Only a counts source needs the further
  // step to a count.
  double radiance = value;
  if (path != EPath::CountsToRadiance && !TemperatureToRadiance(value, r, radiance))
    return false;
  *raw = static_cast<float>(m_sourceUnit == UnitCounts ? RadianceToCount(radiance, r) : radiance);
  return true;
}

bool CUserConverter::InvertToCount(float value, uint16_t* count, uint8_t* flag, uint8_t range)
{
  const EPath path = GetPath();
  if (path == EPath::Same)
    return IConverter::InvertToCount(value, count, flag, range);
  uint8_t r = 0;
  if ((path != EPath::CountsToRadiance && path != EPath::CountsToTemperature) || count == nullptr ||
      !ResolveRange(range, r))
    return false;
  // The same route as InvertValue, but the result is truncated and held to 0..65535, so 120.8
  // becomes 120.
  double radiance = value;
  if (path == EPath::CountsToTemperature && !TemperatureToRadiance(value, r, radiance))
    return false;
  *count = HoldCount(RadianceToCount(radiance, r));
  return true;
}

uint8_t CUserConverter::FindRangeForValue(float value)
{
  double target = value;
  std::size_t low = 4; // minimum temperature, radiance or counts in the limits
  if (m_targetUnit == UnitTemperatureUser) {
    // The page limits are compared in degrees Celsius, so a target in another scale is converted
    // first.
    ConvertTemperature(&target, 1, m_targetScale, ETempType::Celsius);
    low = 0;
  } else if (m_targetUnit == UnitRadianceUser) {
    low = 2;
  }
  uint8_t best = m_activeRange;
  double bestDistance = std::numeric_limits<double>::infinity();
  bool found = false;
  for (uint8_t i = 0; i < kPages; ++i) {
    if (!m_pageExists[i])
      continue;
    const double middle = (m_rangeLimits[i][low] + m_rangeLimits[i][low + 1]) / 2.0;
    const double distance = std::fabs(middle - target);
    // Nearness to the middle decides, not whether the value lies inside the limits. With ranges
    // 0..100 and 50..350 the middles are 50 and 200, so 120 picks the first range at distance 70
    // against 80. A tie keeps the lower index, and without any page the active range is returned.
    if (!found || distance < bestDistance) {
      best = i;
      bestDistance = distance;
      found = true;
    }
  }
  return best;
}

// ---- Count tables ----

bool CUserConverter::EnsureTable(uint8_t range)
{
  if (range >= kPages || !m_rangeUsable[range])
    return false;
  // The callback fills the buffer with the radiance of every count from 0 to 65535, then turns the
  // same floats into temperatures if that is the target. m_tableBuilds goes up only when both
  // steps succeed.
  return m_states.Tables().Build(range, [&](float* values, uint8_t* flags) {
    // One background value per range is enough here, because the frame and list methods turn to
    // these tables only when no present range has a background image.
    if (!BuildUserPolynomialLut(0, kLastCount, values, flags, false, 0.0, 0.0, 0.0, 0.0, m_radianceCoeffs[range].data(),
                                m_radianceOrder[range], m_backgroundValue[range], m_inverseTransmission))
      return false;
    if (GetPath() == EPath::CountsToTemperature) {
      const TypedPointer table{values, EElementType::Flt32};
      if (!RadianceFrameToTemperature(table, table, nullptr, kTableEntries, range))
        return false;
    }
    ++m_tableBuilds;
    return true;
  });
}

bool CUserConverter::PushObjectParameters(const CObjectParametersReduceObject& parameters)
{
  // The factors in force are stored in the current state before Push, so that Pop can bring them
  // back. SetFactors comes after Push and changes only the converter's own copies.
  m_states.Payload() = {m_inverseTransmission, m_emissivity};
  m_states.Push();
  SetFactors(&parameters);
  return true;
}

bool CUserConverter::PopObjectParameters()
{
  if (!m_states.Pop())
    return false;
  // Payload now refers to the state returned to. The kernel records need no refill, since they
  // hold neither transmission nor emissivity.
  m_inverseTransmission = m_states.Payload().inverseTransmission;
  m_emissivity = m_states.Payload().emissivity;
  m_conversionParams.radianceScale = m_inverseTransmission;
  m_conversionParams.emissivity = m_emissivity;
  return true;
}

// ---- Frames and pixel lists ----

bool CUserConverter::UseCountTables() const
{
  const EPath path = GetPath();
  return (path == EPath::CountsToRadiance || path == EPath::CountsToTemperature) && SupportsCountTables();
}

std::array<uint8_t, CUserConverter::kPages> CUserConverter::EnableBytes() const
{
  std::array<uint8_t, kPages> enable{};
  for (uint8_t i = 0; i < kPages; ++i)
    enable[i] = m_rangeEnabled[i] ? 1 : 0;
  return enable;
}

bool CUserConverter::UsesBackgroundFrames(bool activeOnly) const
{
  // A radiance source has its background already removed, so no map is read on this path.
  if (GetPath() == EPath::RadianceToTemperature)
    return false;
  for (uint8_t i = 0; i < kPages; ++i) {
    // The active-range kernels read only that range's map, while the ranged ones may read the map
    // of each enabled range. A map that is not going to be read must not restrict the pixel
    // positions.
    const bool takesPart = activeOnly ? i == m_activeRange : m_rangeEnabled[i];
    if (takesPart && m_radianceModels[i].offsetMap != nullptr)
      return true;
  }
  return false;
}

bool CUserConverter::InsideFrame(const uint32_t* pixelIndices, uint32_t count) const
{
  // A map has m_framePixels entries, so a position equal to that number is already outside. An
  // empty list passes.
  for (uint32_t k = 0; k < count; ++k)
    if (pixelIndices[k] >= m_framePixels)
      return false;
  return true;
}

bool CUserConverter::RadianceFrameToTemperature(TypedPointer dst, TypedPointer src, const uint32_t* list,
                                                uint32_t count, uint8_t r) const
{
  // Takes the destination before the source, unlike the other methods here. A null list means the
  // first count elements in order, and callers pass the same buffer twice to convert in place.
  const SUserConversionParams& p = m_conversionParams;
  if (m_useLookupTable) {
    // The narrowing loses nothing, as BuildModels drops tables with more rows than an int32_t can
    // hold.
    const auto rows = static_cast<int32_t>(m_tableSignal[r].size());
    return list != nullptr ? ConvertGatherSignalToTemperatureByTable(dst, src, list, count, m_tableSignal[r].data(),
                                                                     m_tableTemperature[r].data(), rows, true,
                                                                     p.emissivity, m_targetScale)
                           : ConvertSignalToTemperatureByTable(dst, src, count, m_tableSignal[r].data(),
                                                               m_tableTemperature[r].data(), rows, true, p.emissivity,
                                                               m_targetScale);
  }
  if (m_useTemperaturePolynomial) {
    const double* coeffs = m_temperatureCoeffs[r].data();
    const int32_t order = m_temperatureOrder[r];
    return list != nullptr
               ? ConvertUserPolyToTemperatureIndexed(dst, src, list, count, coeffs, order, p.emissivity, p.tempType)
               : ConvertUserPolyToTemperature(dst, src, count, coeffs, order, p.emissivity, p.tempType);
  }
  return list != nullptr ? ConvertPlanckBandToTemperatureIndexed(dst, src, list, count, p.upperWavelength,
                                                                 p.lowerWavelength, p.emissivity, p.tempType)
                         : ConvertPlanckBandToTemperature(dst, src, count, p.upperWavelength, p.lowerWavelength,
                                                          p.emissivity, p.tempType);
}

bool CUserConverter::CountsToRadianceOneRange(TypedPointer src, const uint32_t* list, uint32_t count,
                                              TypedPointer dst) const
{
  // Reads the active range without testing it, so the caller must have resolved it as usable
  // first.
  const uint8_t a = m_activeRange;
  const double* coeffs = m_radianceCoeffs[a].data();
  const int32_t order = m_radianceOrder[a];
  const double* map = m_radianceModels[a].offsetMap;
  const double s = m_inverseTransmission;
  // The type of the background argument selects the overload: a pointer for one value per pixel, a
  // double for one value for all.
  if (map != nullptr)
    return list != nullptr ? ConvertGatherByPolynomial(dst, src, list, count, coeffs, order, map, s)
                           : ConvertByPolynomial(dst, src, count, coeffs, order, map, s);
  const double b = m_backgroundValue[a];
  return list != nullptr ? ConvertGatherByPolynomial(dst, src, list, count, coeffs, order, b, s)
                         : ConvertByPolynomial(dst, src, count, coeffs, order, b, s);
}

SRangeLuts CUserConverter::EnabledTables()
{
  SRangeLuts luts;
  // Tables are built here on first need. A range that is disabled, unusable or fails to build is
  // simply not set in the result.
  for (uint8_t i = 0; i < kPages; ++i)
    if (m_rangeEnabled[i] && EnsureTable(i))
      luts.Set(i, m_states.Tables().GetValues(i), m_states.Tables().GetFlags(i));
  return luts;
}

bool CUserConverter::AcceptsBuffers(TypedPointer src, TypedPointer dst, uint32_t count) const
{
  const EPath path = GetPath();
  // Same is refused along with None, so a method that supports equal units has to hand them to the
  // base class before calling this.
  return path != EPath::Same && path != EPath::None && IsNumericType(src.type) && IsNumericType(dst.type) &&
         HasElements(src, count) && HasElements(dst, count);
}

bool CUserConverter::ConvertRangedDirect(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* list,
                                         uint32_t count, TypedPointer dst, uint8_t* flags) const
{
  if (!IsFloatType(dst.type))
    return false;
  // The background map is read by pixel position, so each listed position, or the whole frame
  // length, must lie inside it. Nothing is checked against it when no enabled range has a map.
  if (UsesBackgroundFrames(false) && (list != nullptr ? !InsideFrame(list, count) : count > m_framePixels))
    return false;
  const std::array<uint8_t, kPages> enable = EnableBytes();
  const uint8_t* on = enable.data();
  const SUserRadiancePoly* polys = m_radianceModels.data();
  const SUserTemperatureFit* fits = m_temperatureModels.data();
  const SUserConversionParams& p = m_conversionParams;
  bool converted = false;
  switch (GetPath()) {
  case EPath::RadianceToTemperature:
    converted =
        list != nullptr
            ? ConvertUserRadianceToTemperatureMultiRangeIndexed(src, dst, rangeIndices, list, count, on, fits, p)
            : ConvertUserRadianceToTemperatureMultiRange(src, dst, rangeIndices, count, on, fits, p);
    break;
  case EPath::CountsToTemperature:
    converted =
        list != nullptr
            ? ConvertUserCountsToTemperatureMultiRangeIndexed(src, dst, rangeIndices, list, count, on, polys, fits, p)
            : ConvertUserCountsToTemperatureMultiRange(src, dst, rangeIndices, count, on, polys, fits, p);
    break;
  // Only counts to radiance arrives here, because the callers have already sorted out equal and
  // unsupported units through AcceptsBuffers.
  default:
    converted = list != nullptr
                    ? ConvertUserCountsToRadianceMultiRangeIndexed(src, dst, rangeIndices, list, count, on, polys, p)
                    : ConvertUserCountsToRadianceMultiRange(src, dst, rangeIndices, count, on, polys, p);
    break;
  }
  // Flags are cleared only after success, so a refused call leaves them as they were.
  if (converted)
    ClearFlags(flags, count);
  return converted;
}

bool CUserConverter::ConvertActiveDirect(TypedPointer src, const uint32_t* list, uint32_t count, TypedPointer dst,
                                         uint8_t* flags, uint8_t active) const
{
  // On the way from counts to temperature the destination also holds the radiance in between, and
  // an integer type would cut off its fraction.
  if (!IsFloatType(dst.type))
    return false;
  if (UsesBackgroundFrames(true) && (list != nullptr ? !InsideFrame(list, count) : count > m_framePixels))
    return false;
  const EPath path = GetPath();
  bool converted = false;
  // Counts to temperature takes two passes, the second in place over the destination. It gets no
  // list because the first pass has already packed the pixels: for the list {7, 3}, elements 0 and
  // 1 hold pixels 7 and 3, and using the list again would read the wrong places.
  if (path == EPath::RadianceToTemperature)
    converted = RadianceFrameToTemperature(dst, src, list, count, active);
  else
    converted = CountsToRadianceOneRange(src, list, count, dst) &&
                (path == EPath::CountsToRadiance || RadianceFrameToTemperature(dst, dst, nullptr, count, active));
  if (converted)
    ClearFlags(flags, count);
  return converted;
}

bool CUserConverter::ConvertPixelsRanged(TypedPointer src, const uint8_t* rangeIndices, const uint32_t* pixelIndices,
                                         uint32_t count, TypedPointer dst, uint8_t* flags)
{
  if (GetPath() == EPath::Same)
    return IConverter::ConvertPixelsRanged(src, rangeIndices, pixelIndices, count, dst, flags);
  if (!AcceptsBuffers(src, dst, count) || (count > 0 && (rangeIndices == nullptr || pixelIndices == nullptr)))
    return false;
  // The tables span every 16-bit count, hence the bounds 0 and kLastCount. Radiance sources and
  // calibrations with background images take the direct route below.
  if (UseCountTables())
    return LookupPixelsRanged(src, rangeIndices, dst, flags, pixelIndices, count, EnabledTables(), 0, kLastCount);
  return ConvertRangedDirect(src, rangeIndices, pixelIndices, count, dst, flags);
}

bool CUserConverter::ConvertFrameRanged(TypedPointer src, const uint8_t* rangeIndices, TypedPointer dst, uint8_t* flags,
                                        uint32_t count)
{
  if (GetPath() == EPath::Same)
    return IConverter::ConvertFrameRanged(src, rangeIndices, dst, flags, count);
  if (!AcceptsBuffers(src, dst, count) || (count > 0 && rangeIndices == nullptr))
    return false;
  if (UseCountTables())
    return LookupFrameRanged(src, rangeIndices, dst, flags, count, EnabledTables(), 0, kLastCount);
  return ConvertRangedDirect(src, rangeIndices, nullptr, count, dst, flags);
}

bool CUserConverter::ConvertPixels(TypedPointer src, const uint32_t* pixelIndices, uint32_t count, TypedPointer dst,
                                   uint8_t* flags)
{
  // Equal units never take a converter (nor this one a pixel list).
  uint8_t a = 0;
  if (!AcceptsBuffers(src, dst, count) || (count > 0 && pixelIndices == nullptr) || !ResolveRange(kActiveRange, a))
    return false;
  // Only the active range's table is needed, and it must exist before its pointers are fetched; &&
  // keeps that order.
  if (UseCountTables())
    return EnsureTable(a) && LookupPixels(src, dst, flags, pixelIndices, count, m_states.Tables().GetValues(a),
                                          m_states.Tables().GetFlags(a), 0, kLastCount);
  return ConvertActiveDirect(src, pixelIndices, count, dst, flags, a);
}

bool CUserConverter::ConvertFrame(TypedPointer src, TypedPointer dst, uint8_t* flags, uint32_t count)
{
  if (GetPath() == EPath::Same)
    return IConverter::ConvertFrame(src, dst, flags, count);
  uint8_t a = 0;
  if (!AcceptsBuffers(src, dst, count) || !ResolveRange(kActiveRange, a))
    return false;
  // A failed table build ends the call with false; it does not fall back to the direct kernels.
  if (UseCountTables())
    return EnsureTable(a) && LookupFrame(src, dst, flags, count, m_states.Tables().GetValues(a),
                                         m_states.Tables().GetFlags(a), 0, kLastCount);
  return ConvertActiveDirect(src, nullptr, count, dst, flags, a);
}

// ---- Registration ----

bool CUserConverter::Probe(std::vector<int>& units, EUnit sourceUnit, CReduceObjectSet* set)
{
  if (set == nullptr || (sourceUnit != UnitCounts && sourceUnit != UnitRadianceUser))
    return false;
  // Asks whether the set holds a calibration before fetching it, so a recording without one is
  // turned down early and units stays untouched.
  if (!set->Contains(CVemkReduceObject::ClassTypeId, true))
    return false;
  const std::shared_ptr<CVemkReduceObject> vemk = GetVemk(*set, AnyPreset, false);
  if (!vemk || !vemk->calibration.IsUsable())
    return false;
  // A counts source is offered counts, radiance and temperature, in that order. A radiance source
  // gets only the last two, as GetPath has no way back from radiance to counts.
  if (sourceUnit == UnitCounts)
    units.push_back(UnitCounts);
  units.push_back(UnitRadianceUser);
  units.push_back(UnitTemperatureUser);
  return true;
}

bool RegisterUserConverter()
{
  return CUserConverter::RegisterDefault();
}

} // namespace qor::reduce
