/*
 * Turns a calibration into plottable curves and gathers them into graphs that a view can draw or a
 * CSV file can hold. An item computes one curve from the calibration. A graph keeps two lists of
 * items, those displayed and those on offer, and derives its axes from the displayed ones: one x
 * quantity and at most two y quantities. Adding or removing a curve recomputes the axes, then the
 * offer, then the move flags, because each offer depends on the axes just found. A change signal
 * from the calibration carries flag bits and a page, and only the displayed curves that depend on
 * them are recomputed. The view holds no state that the graph needs: it is cleared and filled
 * again from the displayed list.
 */
#include "qorir/usercal/UserCalibrationGraph.h"

#include "qorir/export/PictureFile.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorui/paths/LocalPath.h"

#include "core/calibration/Curves.h"
#include "core/io/FileSystem.h"
#include "core/kernels/userpoly/SignalTemperatureTable.h"
#include "qorui/text/WideString.h"

#include <QMetaMethod>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qor::ir {

namespace {

using Item = UserCalibrationGraphItem;

bool Differs(double stored, double value)
{
  return !(stored == value);
}

// Points of the fitted curves drawn from counts.
constexpr int kFitCurvePoints = 1000;

// Evenly spaced values from a to b (exchanged when a > b), the last exactly b.
void Spaced(QList<double>& out, double a, double b, int n)
{
  if (a > b)
    std::swap(a, b);
  // With fewer than two points the step below would divide by zero or by a negative count.
  n = std::max(n, 2);
  const double step = (b - a) / double(n - 1);
  out.resize(n);
  for (int i = 0; i < n; ++i)
    out[i] = a + double(i) * step;
  // The sum a + (n - 1) * step can miss b by a rounding error, so the end is set outright.
  out[n - 1] = b;
}

// The coefficients run from the constant term upwards: {1, 2, 3} at x = 2 gives 1 + 4 + 12 = 17. A
// list of fewer than two coefficients counts as no fit and gives 0, even when it holds a constant.
double Polynomial(const CurveList& coeffs, double x)
{
  if (coeffs.size() < 2)
    return 0.0;
  double sum = 0.0;
  double power = 1.0;
  for (double c : coeffs) {
    sum += c * power;
    power *= x;
  }
  return sum;
}

// Solves radiance = R / (exp(B / T) - F) for T in kelvin and returns degrees Celsius. A radiance
// that makes the logarithm's argument negative gives NaN, which the CSV export writes as a blank
// field.
double Rbf(const CVemkFile::SCalPage& page, double radiance)
{
  return page.planckB / std::log(page.planckR / radiance + page.planckF) - 273.15;
}

QList<double> ToList(const CurveList& values)
{
  return QList<double>(values.begin(), values.end());
}

// Takes the last path component by either kind of slash, whatever the platform, as the path comes
// out of the calibration. It is cut at the first dot, not the last: "a/b\lens.v2.txt" gives
// "lens". Without a slash the position is -1 and the whole string is kept.
QString FileBaseName(const std::string& path)
{
  QString name = QString::fromUtf8(path.data(), qsizetype(path.size()));
  const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  name = name.mid(slash + 1);
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its
// quotes doubled.
QByteArray CsvField(const QString& text)
{
  QByteArray bytes = text.toUtf8();
  if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
    return bytes;
  // The inner quotes are doubled before the outer pair is added; the other way round the enclosing
  // quotes would be doubled too.
  bytes.replace("\"", "\"\"");
  return '"' + bytes + '"';
}

// The text stream's default number form (%g, six significant digits); a
// value the curve has none for (NaN) stays blank.
QByteArray CsvNumber(double value)
{
  if (std::isnan(value))
    return {};
  // This form ignores the locale, so the decimal sign is a point and cannot be mistaken for the
  // field separator. Six digits round larger values: 1234567 becomes 1.23457e+06.
  return QByteArray::number(value, 'g', 6);
}

} // namespace

// ---------------------------------------------------------------------------
// Curves

UserCalibrationGraphItem::UserCalibrationGraphItem(QObject* parent) : QObject(parent) {}

// Has to agree with what updateData puts into the x series for the type. A type not named here is
// taken as a curve over counts, so a new type with another x quantity needs its own case.
UserCalibrationGraphItem::EAXIS_TYPE UserCalibrationGraphItem::xAxisOf(EITEM_TYPE type)
{
  switch (type) {
  case TYPE_PLANCK:
  case TYPE_PLANCK_FINAL:
  case TYPE_SPECTRAL_RESPONSE:
  case TYPE_SPECTRAL_RESPONSE_FINAL:
  case TYPE_MODTRAN_PATH_TERMAL:
  case TYPE_MODTRAN_TOTAL_TRANS:
  case TYPE_ADDITIONAL_SPECTRAL_RESPONSE:
    return AXIS_MICRONS;
  case TYPE_RADIANCE_VS_TEMPERATURE:
  case TYPE_RADIANCE_VS_TEMPERATURE_FIT:
  case TYPE_RADIANCE_VS_TEMPERATURE_RBF:
    return AXIS_RADIANCE;
  default:
    return AXIS_COUNTS;
  }
}

// The temperature test is a range over the enum, so it leans on the order of declaration: a type
// inserted between the two ends becomes a temperature curve. What neither test catches counts as a
// radiance, the Planck and path thermal curves included; yTitle gives those their own wording.
UserCalibrationGraphItem::EAXIS_TYPE UserCalibrationGraphItem::yAxisOf(EITEM_TYPE type)
{
  if (type >= TYPE_RADIANCE_VS_TEMPERATURE && type <= TYPE_COUNTS_VS_TEMPERATURE_LOOKUP)
    return AXIS_TEMPERATURE;
  if (type == TYPE_SPECTRAL_RESPONSE || type == TYPE_SPECTRAL_RESPONSE_FINAL || type == TYPE_MODTRAN_TOTAL_TRANS ||
      type == TYPE_ADDITIONAL_SPECTRAL_RESPONSE)
    return AXIS_NORMALIZED;
  return AXIS_RADIANCE;
}

// Also a range over the enum. For these types the item's index is a page number; for an additional
// response it is the position of that response.
bool UserCalibrationGraphItem::isPerPage(EITEM_TYPE type)
{
  return type >= TYPE_COUNTS_VS_RADIANCE && type <= TYPE_COUNTS_VS_TEMPERATURE_LOOKUP;
}

QString UserCalibrationGraphItem::axisTitle(EAXIS_TYPE type)
{
  switch (type) {
  case AXIS_NORMALIZED:
    return tr("Spectral Response");
  case AXIS_COUNTS:
    return tr("Counts");
  case AXIS_RADIANCE:
    return tr("In-band Radiance  (W/sr/cm\u00B2)");
  case AXIS_TEMPERATURE:
    return tr("Temperature  (\u00B0C)");
  case AXIS_MICRONS:
    return tr("Wavelength  (\u03BCm)");
  default:
    return {};
  }
}

QString UserCalibrationGraphItem::axisFormat(EAXIS_TYPE type)
{
  switch (type) {
  case AXIS_NORMALIZED:
  case AXIS_COUNTS:
  case AXIS_MICRONS:
    return QStringLiteral("%0.1f");
  case AXIS_RADIANCE:
    return QStringLiteral("%0.4:2e");
  case AXIS_TEMPERATURE:
    return QStringLiteral("%0.2f");
  default:
    return QStringLiteral("I am error");
  }
}

// Curves sharing an axis type can differ in unit: a Planck curve is per micrometre, while the
// radiance axis is titled as in-band. The curve's own type therefore decides first, and the axis
// title serves the rest.
QString UserCalibrationGraphItem::yTitle(EAXIS_TYPE type) const
{
  switch (m_type) {
  case TYPE_PLANCK:
    return tr("Planck  (W/sr/cm\u00B2/\u03BCm)");
  case TYPE_PLANCK_FINAL:
    return tr("Planck Final  (W/sr/cm\u00B2/\u03BCm)");
  case TYPE_MODTRAN_PATH_TERMAL:
    return tr("Path Thermal  (W/sr/cm\u00B2/\u03BCm)");
  case TYPE_MODTRAN_TOTAL_TRANS:
    return tr("Total Transmission");
  default:
    return axisTitle(type);
  }
}

// As with the other setters here, the early return keeps a two-way binding from signalling in
// circles. None of them recomputes the series: updateData has to be called once the item is set
// up.
void UserCalibrationGraphItem::setCal(UserCalibrationModel* calibration)
{
  if (calibration == m_cal)
    return;
  m_cal = calibration;
  Q_EMIT calChanged();
}

void UserCalibrationGraphItem::setName(const QString& name)
{
  if (name == m_name)
    return;
  m_name = name;
  Q_EMIT nameChanged();
}

void UserCalibrationGraphItem::setType(EITEM_TYPE type)
{
  if (type == m_type)
    return;
  m_type = type;
  // A listener to this signal still sees the old axis types; these follow with signals of their
  // own.
  Q_EMIT typeChanged();
  setXAxisType(xAxisOf(type));
  setYAxisType(yAxisOf(type));
}

void UserCalibrationGraphItem::setTemperature(double temperature)
{
  if (!Differs(m_temperature, temperature))
    return;
  m_temperature = temperature;
  Q_EMIT temperatureChanged();
}

void UserCalibrationGraphItem::setEmissivity(double emissivity)
{
  if (!Differs(m_emissivity, emissivity))
    return;
  m_emissivity = emissivity;
  Q_EMIT emissivityChanged();
}

void UserCalibrationGraphItem::setIndex(int index)
{
  if (index == m_index)
    return;
  m_index = index;
  Q_EMIT indexChanged();
}

void UserCalibrationGraphItem::setXAxisType(EAXIS_TYPE type)
{
  if (type == m_xAxisType)
    return;
  m_xAxisType = type;
  Q_EMIT xAxisTypeChanged();
}

void UserCalibrationGraphItem::setYAxisType(EAXIS_TYPE type)
{
  if (type == m_yAxisType)
    return;
  m_yAxisType = type;
  Q_EMIT yAxisTypeChanged();
}

void UserCalibrationGraphItem::setMoveFlags(bool up, bool down)
{
  if (up != m_canMoveUp) {
    m_canMoveUp = up;
    Q_EMIT canMoveUpChanged();
  }
  if (down != m_canMoveDown) {
    m_canMoveDown = down;
    Q_EMIT canMoveDownChanged();
  }
}

// The copy has no parent, so the caller has to take it over. The axis types come along through
// setType, and the computed series are copied, so the clone can be drawn without a call of
// updateData. The move flags are left out because they depend on the place in a list, which the
// graph sets.
UserCalibrationGraphItem* UserCalibrationGraphItem::clone() const
{
  auto* copy = new UserCalibrationGraphItem();
  copy->setCal(m_cal);
  copy->setName(m_name);
  copy->setType(m_type);
  copy->setIndex(m_index);
  copy->setTemperature(m_temperature);
  copy->setEmissivity(m_emissivity);
  copy->m_x = m_x;
  copy->m_y = m_y;
  return copy;
}

// Recomputes both series from the calibration as it is now. Everything is built in local lists
// first, so a missing calibration or page leaves them empty and the curve is cleared instead of
// keeping old values.
void UserCalibrationGraphItem::updateData()
{
  QList<double> x;
  QList<double> y;
  if (m_cal != nullptr) {
    const CVemkFile& calibration = m_cal->calibration();
    // A negative index is kept out before the cast, which would turn -1 into a huge page number.
    const std::shared_ptr<CVemkFile::SCalPage> page =
        isPerPage(m_type) && m_index >= 0 ? calibration.GetPage(std::size_t(m_index)) : nullptr;
    CurveList wavelength;
    CurveList values;
    // The fitted curves over counts: from the first to the last enabled
    // point's counts.
    const auto countsSpan = [&]() {
      // Uses the page unchecked, so it may be called only where the page is known to exist.
      // Without enabled points x stays empty, and with it the whole curve.
      CurveList counts;
      page->GetPointMeasurements(counts, false);
      if (!counts.empty())
        Spaced(x, counts.front(), counts.back(), kFitCurvePoints);
    };
    switch (m_type) {
    // The Planck curve is evaluated at the wavelengths of the response curve, so it covers the
    // same band and is empty when there is no response.
    case TYPE_PLANCK:
      calibration.GetResponseCurve(wavelength, values);
      x = ToList(wavelength);
      y.resize(x.size());
      for (qsizetype i = 0; i < x.size(); ++i)
        y[i] = PlanckRadiance(x[i], m_temperature, m_emissivity);
      break;
    case TYPE_PLANCK_FINAL:
      calibration.GetSpectralRadianceCurve(wavelength, values, m_temperature, m_emissivity);
      x = ToList(wavelength);
      y = ToList(values);
      break;
    case TYPE_COUNTS_VS_RADIANCE:
    case TYPE_COUNTS_VS_TEMPERATURE:
      if (page != nullptr) {
        page->GetPointMeasurements(wavelength, false);
        if (m_type == TYPE_COUNTS_VS_RADIANCE)
          page->GetPointRadiances(values, false);
        else
          page->GetPointTemperatures(values, false);
        x = ToList(wavelength);
        y = ToList(values);
      }
      break;
    case TYPE_COUNTS_VS_RADIANCE_FIT:
    case TYPE_COUNTS_VS_TEMPERATURE_FIT:
    case TYPE_COUNTS_VS_TEMPERATURE_RBF:
    case TYPE_COUNTS_VS_TEMPERATURE_LOOKUP:
      if (page != nullptr) {
        countsSpan();
        CurveList coeffs;
        CurveList tempCoeffs;
        // Every curve of this group goes from counts to radiance first, and the temperature kinds
        // then turn that radiance into a temperature. With coefficients {1, 0.5} and temperature
        // coefficients {2, 3}, 10 counts give a radiance of 6 and a fitted temperature of 2 + 18 =
        // 20.
        page->GetCoeffs(coeffs);
        page->GetTempCoeffs(tempCoeffs);
        y.resize(x.size());
        for (qsizetype i = 0; i < x.size(); ++i) {
          const double radiance = Polynomial(coeffs, x[i]);
          double value = radiance;
          if (m_type == TYPE_COUNTS_VS_TEMPERATURE_FIT)
            value = Polynomial(tempCoeffs, radiance);
          else if (m_type == TYPE_COUNTS_VS_TEMPERATURE_RBF)
            value = Rbf(*page, radiance);
          else if (m_type == TYPE_COUNTS_VS_TEMPERATURE_LOOKUP) {
            // A radiance outside the table has no temperature: a gap, not
            // the radiance itself.
            const auto rows = int32_t(std::min(page->lookupRadiance.size(), page->lookupTemperature.size()));
            if (!reduce::SignalToTemperatureByTable(value, radiance, page->lookupRadiance.data(),
                                                    page->lookupTemperature.data(), rows, false, 1.0,
                                                    ETempType::Celsius))
              value = std::numeric_limits<double>::quiet_NaN();
          }
          y[i] = value;
        }
      }
      break;
    case TYPE_RADIANCE_VS_TEMPERATURE:
    case TYPE_RADIANCE_VS_TEMPERATURE_FIT:
    case TYPE_RADIANCE_VS_TEMPERATURE_RBF:
      if (page != nullptr) {
        // Table columns of unequal length are cut to the shorter one, so that neither end iterator
        // below runs past its data. The fit and RBF kinds are evaluated at the table's radiances,
        // which makes them comparable with the table row by row.
        const std::size_t rows = std::min(page->lookupRadiance.size(), page->lookupTemperature.size());
        x = QList<double>(page->lookupRadiance.begin(), page->lookupRadiance.begin() + qsizetype(rows));
        if (m_type == TYPE_RADIANCE_VS_TEMPERATURE) {
          y = QList<double>(page->lookupTemperature.begin(), page->lookupTemperature.begin() + qsizetype(rows));
        } else {
          CurveList tempCoeffs;
          page->GetTempCoeffs(tempCoeffs);
          y.resize(x.size());
          for (qsizetype i = 0; i < x.size(); ++i)
            y[i] = m_type == TYPE_RADIANCE_VS_TEMPERATURE_FIT ? Polynomial(tempCoeffs, x[i]) : Rbf(*page, x[i]);
        }
      }
      break;
    case TYPE_SPECTRAL_RESPONSE:
      calibration.GetResponseCurve(wavelength, values);
      x = ToList(wavelength);
      y = ToList(values);
      break;
    case TYPE_SPECTRAL_RESPONSE_FINAL:
      calibration.GetEffectiveResponse(wavelength, values);
      x = ToList(wavelength);
      y = ToList(values);
      break;
    case TYPE_MODTRAN_PATH_TERMAL:
    case TYPE_MODTRAN_TOTAL_TRANS: {
      const bool path = m_type == TYPE_MODTRAN_PATH_TERMAL;
      if (path)
        calibration.GetPathThermalCurve(wavelength, values);
      else
        calibration.GetTotalTransmissionCurve(wavelength, values);
      x = ToList(wavelength);
      // A switched-off part is drawn at its neutral value over the same wavelengths: 0 for the
      // radiance that is added, 1 for the transmission that multiplies.
      const bool on = path ? calibration.pathThrmlEnabled : calibration.totTransEnabled;
      y = on ? ToList(values) : QList<double>(x.size(), path ? 0.0 : 1.0);
      break;
    }
    case TYPE_ADDITIONAL_SPECTRAL_RESPONSE:
      calibration.GetAdditionalResponseCurve(m_index, wavelength, values);
      x = ToList(wavelength);
      y = ToList(values);
      break;
    }
    // Both series end with the same length whatever a source held.
    const qsizetype n = std::min(x.size(), y.size());
    x.resize(n);
    y.resize(n);
  }
  // Both series are in place before either signal goes out, so a listener to the first one already
  // finds a matching pair.
  m_x = std::move(x);
  m_y = std::move(y);
  Q_EMIT m_xAxisData.updated();
  Q_EMIT m_yAxisData.updated();
}

// Reads the type, the index, the calibration and, for the Planck kinds, temperature and
// emissivity, so these must be set before it is called. A Planck curve at 30 degrees and
// emissivity 0.95 is named "Planck (30.0C 0.95)".
QString UserCalibrationGraphItem::defaultName() const
{
  switch (m_type) {
  case TYPE_PLANCK:
    return tr("Planck (%1C %2)").arg(m_temperature, 0, 'f', 1).arg(m_emissivity, 0, 'f', 2);
  case TYPE_PLANCK_FINAL:
    return tr("Planck (Final %1C %2)").arg(m_temperature, 0, 'f', 1).arg(m_emissivity, 0, 'f', 2);
  case TYPE_COUNTS_VS_RADIANCE:
    return tr("Radiance vs. Counts PS%1").arg(m_index);
  case TYPE_COUNTS_VS_RADIANCE_FIT:
    return tr("Radiance vs. Counts (Fit) PS%1").arg(m_index);
  case TYPE_RADIANCE_VS_TEMPERATURE:
    return tr("Temperature vs. Radiance PS%1").arg(m_index);
  case TYPE_RADIANCE_VS_TEMPERATURE_FIT:
    return tr("Temperature vs. Radiance (Fit) PS%1").arg(m_index);
  case TYPE_RADIANCE_VS_TEMPERATURE_RBF:
    return tr("Temperature vs. Radiance (RBF) PS%1").arg(m_index);
  case TYPE_COUNTS_VS_TEMPERATURE:
    return tr("Temperature vs. Counts PS%1").arg(m_index);
  case TYPE_COUNTS_VS_TEMPERATURE_FIT:
    return tr("Temperature vs. Counts (Fit) PS%1").arg(m_index);
  case TYPE_COUNTS_VS_TEMPERATURE_RBF:
    return tr("Temperature vs. Counts (RBF) PS%1").arg(m_index);
  case TYPE_COUNTS_VS_TEMPERATURE_LOOKUP:
    return tr("Temperature vs. Counts (Lut) PS%1").arg(m_index);
  case TYPE_SPECTRAL_RESPONSE:
    return tr("Spectral Response");
  case TYPE_SPECTRAL_RESPONSE_FINAL:
    return tr("Spectral Response (Final)");
  case TYPE_MODTRAN_PATH_TERMAL:
    return tr("Path Thermal");
  case TYPE_MODTRAN_TOTAL_TRANS:
    return tr("Total Transmission");
  case TYPE_ADDITIONAL_SPECTRAL_RESPONSE: {
    // An additional response is named after its file; the numbered name stands in when the
    // calibration or the response is not there.
    const std::shared_ptr<CVemkFile::SResponseFile> response =
        m_cal != nullptr && m_index >= 0 ? m_cal->calibration().GetAdditionalResponse(std::size_t(m_index)) : nullptr;
    return response != nullptr ? FileBaseName(response->file) : tr("Additional Response %1").arg(m_index);
  }
  }
  return tr("Unknown axis name");
}

// ---------------------------------------------------------------------------
// Graphs

UserCalibrationGraph::UserCalibrationGraph(QObject* parent) : QObject(parent) {}

// The lists are emptied in the body, while all members of the graph still exist; their own
// destructors would run only after it.
UserCalibrationGraph::~UserCalibrationGraph()
{
  m_items.removeAll();
  m_availableItems.removeAll();
}

void UserCalibrationGraph::setCal(UserCalibrationModel* calibration)
{
  if (calibration == m_cal)
    return;
  // Without this the former calibration would go on triggering updates of this graph.
  // Disconnecting a connection that was never made does nothing.
  disconnect(m_calConnection);
  m_cal = calibration;
  if (calibration != nullptr)
    m_calConnection =
        connect(calibration, &UserCalibrationModel::updateGraph, this, &UserCalibrationGraph::updateGraphCal);
  Q_EMIT calChanged();
  updateAvailableItems();
}

void UserCalibrationGraph::setName(const QString& name)
{
  if (name == m_name)
    return;
  m_name = name;
  Q_EMIT nameChanged();
}

void UserCalibrationGraph::setXAxisType(EAXIS_TYPE type)
{
  if (type == m_xAxisType)
    return;
  m_xAxisType = type;
  Q_EMIT xAxisTypeChanged();
}

void UserCalibrationGraph::setYAxisLeftType(EAXIS_TYPE type)
{
  if (type == m_yAxisLeftType)
    return;
  m_yAxisLeftType = type;
  Q_EMIT yAxisLeftTypeChanged();
}

void UserCalibrationGraph::setYAxisRightType(EAXIS_TYPE type)
{
  if (type == m_yAxisRightType)
    return;
  m_yAxisRightType = type;
  Q_EMIT yAxisRightTypeChanged();
}

// Gives null for an object of another class. The callers use the result unchecked, so only curve
// items may enter the list, and the index has to be within it.
UserCalibrationGraphItem* UserCalibrationGraph::itemAt(int index) const
{
  return qobject_cast<UserCalibrationGraphItem*>(m_items.at(index));
}

UserCalibrationGraphItem* UserCalibrationGraph::availableItemAt(int index) const
{
  return qobject_cast<UserCalibrationGraphItem*>(m_availableItems.at(index));
}

// Decides whether a curve of these quantities can join the graph. Without a calibration nothing
// fits, and on an empty graph everything does. After that x must match, and y must match one of
// the two axes unless one is still free. With wavelength below, response left and radiance right,
// a Planck curve fits but a curve over counts does not.
bool UserCalibrationGraph::fits(EAXIS_TYPE x, EAXIS_TYPE y) const
{
  if (m_cal == nullptr)
    return false;
  if (m_xAxisType == Item::AXIS_UNDEFINED)
    return true;
  if (x != m_xAxisType)
    return false;
  if (m_yAxisLeftType == Item::AXIS_UNDEFINED || m_yAxisRightType == Item::AXIS_UNDEFINED)
    return true;
  return y == m_yAxisLeftType || y == m_yAxisRightType;
}

bool UserCalibrationGraph::canAddItem(UserCalibrationGraphItem::EITEM_TYPE type) const
{
  return fits(Item::xAxisOf(type), Item::yAxisOf(type));
}

// Both Planck kinds have these two axis types in xAxisOf and yAxisOf, so one answer serves both.
bool UserCalibrationGraph::canAddPlanckItem() const
{
  return fits(Item::AXIS_MICRONS, Item::AXIS_RADIANCE);
}

QString UserCalibrationGraph::xAxisTypeString() const
{
  return Item::axisTitle(m_xAxisType);
}

// An axis is titled by the first displayed curve drawn against it (a
// second curve of the left axis's type says nothing of the right axis).
QString UserCalibrationGraph::yAxisTitleOf(EAXIS_TYPE type) const
{
  for (int i = 0; i < m_items.size(); ++i)
    if (itemAt(i)->yAxisType() == type)
      return itemAt(i)->yTitle(type);
  return Item::axisTitle(type);
}

QString UserCalibrationGraph::yAxisLeftTypeString() const
{
  return yAxisTitleOf(m_yAxisLeftType);
}

QString UserCalibrationGraph::yAxisRightTypeString() const
{
  return yAxisTitleOf(m_yAxisRightType);
}

void UserCalibrationGraph::setFilterPage(int page)
{
  if (page == m_filterPage)
    return;
  m_filterPage = page;
  Q_EMIT filterPageChanged();
  updateAvailableItems();
}

void UserCalibrationGraph::setUseColorBlindSafePalette(bool use)
{
  if (use == m_useColorBlindSafePalette)
    return;
  m_useColorBlindSafePalette = use;
  Q_EMIT useColorBlindSafePaletteChanged();
}

// Derives the axes from the displayed curves in list order: x from the first curve that has one, a
// and b from the first two different y quantities. A third quantity would get no axis, which is
// why fits must be asked before a curve is added. An empty list leaves all three undefined.
void UserCalibrationGraph::updateAxisTypes()
{
  EAXIS_TYPE x = Item::AXIS_UNDEFINED;
  EAXIS_TYPE a = Item::AXIS_UNDEFINED;
  EAXIS_TYPE b = Item::AXIS_UNDEFINED;
  for (int i = 0; i < m_items.size(); ++i) {
    const UserCalibrationGraphItem* item = itemAt(i);
    if (x == Item::AXIS_UNDEFINED)
      x = item->xAxisType();
    const EAXIS_TYPE y = item->yAxisType();
    if (y == Item::AXIS_UNDEFINED)
      continue;
    if (a == Item::AXIS_UNDEFINED)
      a = y;
    else if (b == Item::AXIS_UNDEFINED && y != a)
      b = y;
  }
  setXAxisType(x);
  // With a response curve before a radiance curve, a is the response and b the radiance. After
  // swapYAxis the left axis shows the radiance, which equals b, so the exchange is kept and only
  // the right axis is set. With a single quantity b is undefined, and that quantity goes to the
  // left axis.
  if (b == Item::AXIS_UNDEFINED || b != m_yAxisLeftType) {
    setYAxisLeftType(a);
    setYAxisRightType(b);
  } else {
    // The left axis shows b since a swap: it stays.
    setYAxisRightType(a);
  }
}

// Looks through both lists, so that a curve already displayed is not offered a second time.
bool UserCalibrationGraph::holds(EITEM_TYPE type, int index) const
{
  for (const ObjectListModel* list : {&m_availableItems, &m_items})
    for (int i = 0; i < list->size(); ++i) {
      const auto* item = qobject_cast<const UserCalibrationGraphItem*>(list->at(i));
      if (item->type() == type && item->index() == index)
        return true;
    }
  return false;
}

// Brings the offer in line with the axes, the calibration and the filter page in two passes: first
// what no longer fits is removed, then what is missing is added. Items that still fit are kept as
// the same objects, so a view's references to them stay valid.
void UserCalibrationGraph::updateAvailableItems()
{
  // Runs from the end, as a removal shifts the items behind it.
  for (int i = m_availableItems.size() - 1; i >= 0; --i) {
    const UserCalibrationGraphItem* item = availableItemAt(i);
    if (!canAddItem(item->type()) || (Item::isPerPage(item->type()) && item->index() != m_filterPage))
      m_availableItems.removeAt(i);
  }
  const auto make = [this](EITEM_TYPE type, int index) {
    if (holds(type, index))
      return;
    auto* item = new UserCalibrationGraphItem();
    item->setCal(m_cal);
    item->setType(type);
    item->setIndex(index);
    // The default name is built from the calibration, type and index, so it comes after those
    // three.
    item->setName(item->defaultName());
    int at = 0;
    // Finds the place that keeps the offer sorted by type and then by index, independent of the
    // order in which curves become available.
    while (at < m_availableItems.size()) {
      const UserCalibrationGraphItem* other = availableItemAt(at);
      if (other->type() > type || (other->type() == type && other->index() > index))
        break;
      ++at;
    }
    m_availableItems.insertAt(at, item);
  };
  if (m_cal != nullptr) {
    const CVemkFile& calibration = m_cal->calibration();
    // Walks the enum by value, so the types between the two ends have to follow each other without
    // gaps. Planck curves need a temperature and an emissivity and are added through
    // addItemPlanck.
    for (int kind = Item::TYPE_COUNTS_VS_RADIANCE; kind <= Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE; ++kind) {
      const auto type = EITEM_TYPE(kind);
      if (!canAddItem(type))
        continue;
      if (Item::isPerPage(type)) {
        const std::shared_ptr<CVemkFile::SCalPage> page =
            m_filterPage >= 0 ? calibration.GetPage(std::size_t(m_filterPage)) : nullptr;
        // A page is offered only when it has at least as many enabled points as its fit has
        // coefficients: three coefficients need three points. The lower bound of 0 keeps a
        // negative count from turning into a huge unsigned one.
        if (page == nullptr || page->GetEnabledPointCount() < std::size_t(std::max(0, GetCoeffCount(page->order))))
          continue;
        // The RBF curves are computed from the page's Planck constants, so they are offered only
        // when that fit is switched on.
        if ((type == Item::TYPE_RADIANCE_VS_TEMPERATURE_RBF || type == Item::TYPE_COUNTS_VS_TEMPERATURE_RBF) &&
            !page->planckFit)
          continue;
        make(type, m_filterPage);
      } else if (type == Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE) {
        for (std::size_t j = 0; j < calibration.GetAdditionalResponseCount(); ++j)
          make(type, int(j));
      } else {
        make(type, 0);
      }
    }
  }
  // Sent even if the offer stayed the same, since the answer of canAddPlanckItem depends on the
  // axes and the calibration, which may have changed before this call.
  Q_EMIT canAddPlankItemChanged();
}

// Has to run after every change of the order or number of displayed curves. A single curve gets
// both flags false, being first and last at once.
void UserCalibrationGraph::updateMoveFlags()
{
  const int n = m_items.size();
  for (int i = 0; i < n; ++i)
    itemAt(i)->setMoveFlags(i != 0, i != n - 1);
}

void UserCalibrationGraph::afterItemsChanged()
{
  const EAXIS_TYPE left = m_yAxisLeftType;
  const EAXIS_TYPE right = m_yAxisRightType;
  const QString leftTitle = yAxisLeftTypeString();
  const QString rightTitle = yAxisRightTypeString();
  // The axes come first, because canAddItem measures each candidate against them; in the other
  // order the offer would follow the former axes.
  updateAxisTypes();
  updateAvailableItems();
  updateMoveFlags();
  // The titles follow the curves even where the axis types stay.
  if (left == m_yAxisLeftType && leftTitle != yAxisLeftTypeString())
    Q_EMIT yAxisLeftTypeChanged();
  if (right == m_yAxisRightType && rightTitle != yAxisRightTypeString())
    Q_EMIT yAxisRightTypeChanged();
}

// Recomputes the displayed curves whose mask shares a bit with the flags, and per-page curves only
// when the page is theirs. Flags 0x002 reach the total transmission (0x003), the final response
// (0x00B) and the final Planck curve (0x00F), but not the path thermal curve (0x005). Curves on
// offer are skipped, as addItem computes them when they are displayed.
void UserCalibrationGraph::updateGraphCal(uint flags, int page)
{
  for (int i = 0; i < m_items.size(); ++i) {
    UserCalibrationGraphItem* item = itemAt(i);
    // A type without a case below keeps the mask 0 and would not follow the calibration, so a new
    // type needs an entry here.
    uint mask = 0;
    switch (item->type()) {
    case Item::TYPE_PLANCK:
    case Item::TYPE_SPECTRAL_RESPONSE:
    case Item::TYPE_ADDITIONAL_SPECTRAL_RESPONSE:
      mask = 0x001;
      break;
    case Item::TYPE_PLANCK_FINAL:
      mask = 0x00F;
      break;
    case Item::TYPE_SPECTRAL_RESPONSE_FINAL:
      mask = 0x00B;
      break;
    case Item::TYPE_MODTRAN_PATH_TERMAL:
      mask = 0x005;
      break;
    case Item::TYPE_MODTRAN_TOTAL_TRANS:
      mask = 0x003;
      break;
    case Item::TYPE_COUNTS_VS_RADIANCE:
      mask = 0x010;
      break;
    case Item::TYPE_COUNTS_VS_RADIANCE_FIT:
      mask = 0x020;
      break;
    case Item::TYPE_COUNTS_VS_TEMPERATURE:
      mask = 0x040;
      break;
    case Item::TYPE_COUNTS_VS_TEMPERATURE_FIT:
    case Item::TYPE_COUNTS_VS_TEMPERATURE_RBF:
      mask = 0x080;
      break;
    case Item::TYPE_COUNTS_VS_TEMPERATURE_LOOKUP:
      mask = 0x100;
      break;
    case Item::TYPE_RADIANCE_VS_TEMPERATURE:
      mask = 0x200;
      break;
    case Item::TYPE_RADIANCE_VS_TEMPERATURE_FIT:
    case Item::TYPE_RADIANCE_VS_TEMPERATURE_RBF:
      mask = 0x400;
      break;
    }
    if ((flags & mask) != 0 && (!Item::isPerPage(item->type()) || item->index() == page))
      item->updateData();
  }
}

void UserCalibrationGraph::addItemByType(UserCalibrationGraphItem::EITEM_TYPE type)
{
  addItemByTypeAndIndex(type, 0);
}

// Searches only the curves on offer, so a type that does not fit the axes or is already displayed
// changes nothing.
void UserCalibrationGraph::addItemByTypeAndIndex(UserCalibrationGraphItem::EITEM_TYPE type, int index)
{
  for (int i = 0; i < m_availableItems.size(); ++i) {
    UserCalibrationGraphItem* item = availableItemAt(i);
    if (item->type() == type && item->index() == index) {
      // addItem changes the list being walked, so the loop has to end here.
      addItem(item);
      return;
    }
  }
}

void UserCalibrationGraph::addItem(UserCalibrationGraphItem* item)
{
  if (item == nullptr || m_items.contains(item))
    return;
  // The series is computed before the curve joins the displayed list, so it has its data by the
  // time the signals go out.
  item->updateData();
  // The item is detached because the same object goes on into the displayed list and has to
  // outlive its time on offer.
  m_availableItems.detach(item);
  m_items.append(item);
  afterItemsChanged();
}

// Creates a new item on each call, so several Planck curves can be displayed side by side, one for
// each temperature. Whether the axes have room is not checked here: canAddPlanckItem has to be
// asked beforehand.
void UserCalibrationGraph::addItemPlanck(bool final, double temp, double emiss)
{
  auto* item = new UserCalibrationGraphItem();
  item->setCal(m_cal);
  item->setType(final ? Item::TYPE_PLANCK_FINAL : Item::TYPE_PLANCK);
  item->setTemperature(temp);
  item->setEmissivity(emiss);
  item->setName(item->defaultName());
  item->updateData();
  m_items.append(item);
  afterItemsChanged();
}

void UserCalibrationGraph::removeAllItems()
{
  // With no curve left the axes become undefined, and curves of every quantity can be offered
  // again.
  m_items.removeAll();
  m_safePalette.resetIndex();
  afterItemsChanged();
}

void UserCalibrationGraph::removeItem(UserCalibrationGraphItem* item)
{
  // The removal itself tells whether the item was displayed; the pointer is not used after it.
  if (item == nullptr || !m_items.remove(item))
    return;
  m_safePalette.resetIndex();
  afterItemsChanged();
}

namespace {

// The graph view is reached through its meta-object: its operations and
// properties are named, its line item comes back as an object.
QObject* AddLineItem(QObject* view, QObject* reference)
{
  const QMetaObject* meta = view->metaObject();
  for (int i = 0; i < meta->methodCount(); ++i) {
    // The method is looked up by hand because the return argument must carry the method's declared
    // type name, which Qt compares before it makes the call. The call is direct, as a queued one
    // could not return the new line.
    const QMetaMethod method = meta->method(i);
    if (method.name() != "addLineItem" || method.parameterCount() != 1)
      continue;
    QObject* result = nullptr;
    if (!method.invoke(view, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), &result),
                       QGenericArgument("QObject*", &reference)))
      return nullptr;
    return result;
  }
  return nullptr;
}

} // namespace

// Rebuilds the view from the graph: old lines out, titles and formats, scaling, then one line for
// each displayed curve in list order. It can be called again at any time.
void UserCalibrationGraph::configureGraphView(QQuickItem* view)
{
  if (view == nullptr)
    return;
  // Without this each further call would add the same curves on top of the old lines.
  QMetaObject::invokeMethod(view, "removeAllItems", Qt::DirectConnection);
  view->setProperty("plotType", 0);
  view->setProperty("xAxisTitle", Item::axisTitle(m_xAxisType));
  view->setProperty("xAxisFormat", Item::axisFormat(m_xAxisType));
  view->setProperty("yAxisLeftTitle", yAxisLeftTypeString());
  view->setProperty("yAxisLeftFormat", Item::axisFormat(m_yAxisLeftType));
  view->setProperty("yAxisRightTitle", yAxisRightTypeString());
  view->setProperty("yAxisRightFormat", Item::axisFormat(m_yAxisRightType));
  view->setProperty("showMarkers", false);
  view->setProperty("xAxisMode", 0);
  view->setProperty("xDisplayOffset", 0.0);
  resetGraphView(view);
  // getNextColor steps on with each call, so it starts afresh here and the same list gets the same
  // colours on each rebuild.
  m_safePalette.resetIndex();
  for (int i = 0; i < m_items.size(); ++i) {
    UserCalibrationGraphItem* item = itemAt(i);
    QObject* line = AddLineItem(view, item);
    if (line == nullptr)
      continue;
    // The fixed colour belongs to the position in the list, so a moved curve changes colour with
    // its place.
    line->setProperty("color", m_useColorBlindSafePalette ? m_safePalette.getNextColor() : fixedColor(i));
    // 1 is the right axis and 0 the left; a curve goes to the right only when its quantity is not
    // that of the left axis.
    line->setProperty("axis", item->yAxisType() != m_yAxisLeftType ? 1 : 0);
    line->setProperty("autoMinMax", true);
    line->setProperty("xData", QVariant::fromValue(item->xAxisData()));
    line->setProperty("yData", QVariant::fromValue(item->yAxisData()));
    line->setProperty("valid", true);
    line->setProperty("enabled", true);
  }
}

// An axis with normalized values gets the fixed range 0 to 1.1, which leaves some room above a
// peak of 1, while the others scale to their data. With a response on the left and a radiance on
// the right, only the right axis scales by itself.
void UserCalibrationGraph::resetGraphView(QQuickItem* view)
{
  if (view == nullptr)
    return;
  const bool leftNormalized = m_yAxisLeftType == Item::AXIS_NORMALIZED;
  const bool rightNormalized = m_yAxisRightType == Item::AXIS_NORMALIZED;
  if (!leftNormalized && !rightNormalized) {
    view->setProperty("autoScale", true);
    return;
  }
  view->setProperty("xAutoScale", true);
  view->setProperty("yLeftAutoScale", !leftNormalized);
  if (leftNormalized) {
    view->setProperty("yLeftViewMin", 0.0);
    view->setProperty("yLeftViewMax", 1.1);
  }
  view->setProperty("yRightAutoScale", !rightNormalized);
  if (rightNormalized) {
    view->setProperty("yRightViewMin", 0.0);
    view->setProperty("yRightViewMax", 1.1);
  }
}

QColor UserCalibrationGraph::fixedColor(int position)
{
  static const std::vector<QColor> table = [] {
    std::vector<QColor> colors{QColor(0x00, 0xff, 0x00), QColor(0xff, 0x00, 0x00), QColor(0x00, 0x00, 0xff),
                               QColor(0xff, 0xff, 0x00), QColor(0x00, 0x80, 0x00), QColor(0x80, 0x00, 0x00),
                               QColor(0x00, 0x00, 0x80), QColor(0xff, 0x80, 0x00)};
    // From 0xEA (234) down to 3 in steps of 7 gives 34 shades, each in green, blue and red. With
    // the eight colours above the table has 110 entries, so position 110 has the first colour
    // again.
    for (int v = 0xEA; v >= 0x03; v -= 7) {
      colors.emplace_back(0, v, 0);
      colors.emplace_back(0, 0, v);
      colors.emplace_back(v, 0, 0);
    }
    return colors;
  }();
  // Past the table the colours repeat.
  return table[std::size_t(std::max(position, 0)) % table.size()];
}

// Exchanges only the axis assignment, not the curves. With two quantities displayed
// updateAxisTypes recognises the exchange later and keeps it.
void UserCalibrationGraph::swapYAxis()
{
  std::swap(m_yAxisLeftType, m_yAxisRightType);
  Q_EMIT yAxisLeftTypeChanged();
  Q_EMIT yAxisRightTypeChanged();
}

// The axis types are copied directly instead of being derived, so a swapped pair of axes survives.
// The curves are cloned, since move flags belong to one list, and they go in before the
// calibration is set, so that the offer built by setCal already leaves them out. The caller takes
// over the copy, which has no parent.
UserCalibrationGraph* UserCalibrationGraph::clone() const
{
  auto* copy = new UserCalibrationGraph();
  copy->setName(m_name);
  copy->setXAxisType(m_xAxisType);
  copy->setYAxisLeftType(m_yAxisLeftType);
  copy->setYAxisRightType(m_yAxisRightType);
  for (int i = 0; i < m_items.size(); ++i)
    copy->m_items.append(itemAt(i)->clone());
  copy->setCal(m_cal);
  copy->updateMoveFlags();
  copy->updateAvailableItems();
  return copy;
}

void UserCalibrationGraph::moveItemUp(UserCalibrationGraphItem* item)
{
  const int at = m_items.indexOf(item);
  // Covers both the first curve and one that is not in the list, whose position is -1.
  if (at <= 0)
    return;
  m_items.move(at, at - 1);
  updateMoveFlags();
}

void UserCalibrationGraph::moveItemDown(UserCalibrationGraphItem* item)
{
  const int at = m_items.indexOf(item);
  // The last curve has no place below it, and a position of -1 means that the curve is not
  // displayed.
  if (at < 0 || at >= m_items.size() - 1)
    return;
  m_items.move(at, at + 1);
  updateMoveFlags();
}

// Recomputes each displayed curve without regard to flags or page, unlike updateGraphCal.
void UserCalibrationGraph::updateData()
{
  for (int i = 0; i < m_items.size(); ++i)
    itemAt(i)->updateData();
}

// Writes two columns, x and y, for each displayed curve, since the curves need not share their x
// values. The whole text is put together in memory and then replaces the file in one step. An
// address that gives no local path returns false before anything is written.
bool UserCalibrationGraph::exportToCsv(const QUrl& url)
{
  const QString path = ui::LocalPathOfUrlOrPath(url.toString());
  if (path.isEmpty())
    return false;
  QByteArray text;
  qsizetype rows = 0;
  for (int i = 0; i < m_items.size(); ++i) {
    const UserCalibrationGraphItem* item = itemAt(i);
    const QString yTitle = Item::axisTitle(item->yAxisType());
    // The quantity is added in brackets unless the name already says the same: a curve named
    // "Spectral Response" on the axis of that title keeps its plain name.
    const QString name = item->name() == yTitle ? yTitle : item->name() + QLatin1Char('[') + yTitle + QLatin1Char(']');
    if (i > 0)
      text += ',';
    text += CsvField(Item::axisTitle(item->xAxisType())) + ',' + CsvField(name);
    rows = std::max(rows, item->xValues().size());
  }
  text += '\n';
  for (qsizetype row = 0; row < rows; ++row) {
    for (int i = 0; i < m_items.size(); ++i) {
      const UserCalibrationGraphItem* item = itemAt(i);
      if (i > 0)
        text += ',';
      // The x length serves for both columns because updateData cuts the two series to the same
      // size. A curve that has ended still writes its comma, so later columns stay in place: with
      // curves of 3 and 2 points the third row is "x,y,,".
      if (row < item->xValues().size())
        text += CsvNumber(item->xValues()[row]) + ',' + CsvNumber(item->yValues()[row]);
      else
        text += ',';
    }
    text += '\n';
  }
  return ReplaceFileAtomically(toWideString(path), std::string_view(text.constData(), std::size_t(text.size())));
}

bool UserCalibrationGraph::exportPicture(const QVariant& picture, const QUrl& url) const
{
  return SavePictureFile(picture, ui::LocalPathOfUrlOrPath(url.toString()));
}

// ---------------------------------------------------------------------------
// The list

UserCalibrationGraphListModel::UserCalibrationGraphListModel(QObject* parent) : ObjectListModel(true, parent) {}

// Answers the name role from the graph itself and leaves the item role to the base class. A row
// that holds no graph, or another role, gives an empty value.
QVariant UserCalibrationGraphListModel::data(const QModelIndex& index, int role) const
{
  if (role == ItemRole)
    return ObjectListModel::data(index, role);
  if (role == NameRole) {
    const auto* graph = qobject_cast<const UserCalibrationGraph*>(at(index.row()));
    return graph != nullptr ? QVariant(graph->name()) : QVariant();
  }
  return {};
}

QHash<int, QByteArray> UserCalibrationGraphListModel::roleNames() const
{
  return {{ItemRole, "item"}, {NameRole, "name"}};
}

} // namespace qor::ir
