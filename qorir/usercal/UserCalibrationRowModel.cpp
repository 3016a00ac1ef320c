/*
 * Keeps one row of the calibration, a source temperature and emissivity with one measurement per
 * page, in step with the calibration points behind it. A row whose parent is the calibration is
 * attached: its setters write to the points, then notify the affected pages and mark the
 * calibration dirty. A clone has no parent and no points, so edits stay in its own fields until
 * assign carries them into an attached row. In the measurements, the store methods change a field
 * and signal it, while the set methods also update points and pages.
 */
#include "qorir/usercal/UserCalibrationRowModel.h"

#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor::ir {

namespace {

int PageIndexOf(const CVemkFile::SCalPoint& point)
{
  const std::shared_ptr<CVemkFile::SCalPage> page = point.page.lock();
  return page ? page->GetIndex() : -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Rows

UserCalibrationRowModel::UserCalibrationRowModel(const Points& points, UserCalibrationModel* parent)
    : QObject(parent), m_points(points), m_reflected(this)
{
  m_measurements.setParent(this);
  if (!m_points.empty()) {
    // The first point speaks for the whole row, since temperature, emissivity and reflection are
    // written to all points of a row alike.
    const CVemkFile::SCalPoint& first = *m_points.front();
    m_temperature = first.temperature;
    m_emissivity = first.emissivity;
    m_radiance = first.radiance;
    m_reflected.setTemperature(first.reflectedTemperature);
    m_reflected.setEmissivity(first.reflectedEmissivity);
    m_reflected.setConstant(first.reflectedRadiance);
    // Set last, because this call computes the reflected radiance from the values above and from
    // m_emissivity, which therefore has to be filled in before it.
    m_reflected.setType(static_cast<UserCalibrationReflectedRadianceModel::ETYPE>(first.reflectedRadianceType));
  }
  if (parent != nullptr)
    setNumPages(parent->pageCount());
}

UserCalibrationRowModel::UserCalibrationRowModel(QObject* parent) : QObject(parent), m_reflected(this)
{
  m_measurements.setParent(this);
}

UserCalibrationRowModel::~UserCalibrationRowModel() = default;

UserCalibrationModel* UserCalibrationRowModel::cal() const
{
  // The explicit owner lets a row without parent compute with a calibration it is not part of.
  if (m_owner != nullptr)
    return m_owner;
  return qobject_cast<UserCalibrationModel*>(parent());
}

void UserCalibrationRowModel::setOwner(UserCalibrationModel* calibration)
{
  m_owner = calibration;
}

bool UserCalibrationRowModel::attached() const
{
  // Looks at the parent and not at m_owner: a clone knows its calibration but must not sort,
  // notify or dirty it.
  return qobject_cast<UserCalibrationModel*>(parent()) != nullptr;
}

UserCalibrationMeasurementModel* UserCalibrationRowModel::measurementAt(int index) const
{
  return qobject_cast<UserCalibrationMeasurementModel*>(m_measurements.at(index));
}

// Returns a separate list that shares the points, so a caller can remove them from the row while
// looping over the result.
UserCalibrationRowModel::Points UserCalibrationRowModel::pointsOnPage(int pageIndex) const
{
  Points found;
  for (const auto& point : m_points)
    if (PageIndexOf(*point) == pageIndex)
      found.push_back(point);
  return found;
}

std::shared_ptr<CVemkFile::SCalPoint> UserCalibrationRowModel::addPointOnPage(int pageIndex, double counts,
                                                                              bool enabled)
{
  UserCalibrationModel* model = cal();
  const std::shared_ptr<CVemkFile::SCalPage> page =
      model != nullptr ? model->calibration().GetPage(std::size_t(pageIndex)) : nullptr;
  if (!page)
    return nullptr;
  // Reflected emissivity comes before reflected temperature here, while CalcPointRadiance takes
  // them the other way round. Both are doubles, so a swap would compile silently.
  auto point = page->AddCalPoint(m_temperature, m_emissivity, counts, m_reflected.pointType(), m_reflected.emissivity(),
                                 m_reflected.temperature(), m_reflected.constant(), enabled);
  m_points.push_back(point);
  return point;
}

// Pass a pointer held outside m_points, such as one from pointsOnPage: the argument is a
// reference, and std::erase would shift or destroy an element of m_points while still comparing
// with it.
void UserCalibrationRowModel::removePoint(const std::shared_ptr<CVemkFile::SCalPoint>& point)
{
  if (const std::shared_ptr<CVemkFile::SCalPage> page = point->page.lock())
    page->RemoveCalPoint(point);
  std::erase(m_points, point);
}

void UserCalibrationRowModel::setNumPages(int count)
{
  if (count < 0)
    return;
  while (m_measurements.size() > count)
    m_measurements.removeAt(m_measurements.size() - 1);
  // The current size serves as the page index, so position and page agree: growing from 2 to 4
  // appends pages 2 and 3. Each new measurement picks up its state from the row's points, which
  // must be in place by then.
  while (m_measurements.size() < count)
    m_measurements.append(new UserCalibrationMeasurementModel(m_measurements.size(), this));
}

void UserCalibrationRowModel::notifyEnabledPages(UserCalibrationModel* model, bool updateAutoLookup)
{
  for (int i = 0; i < measurementCount(); ++i) {
    const UserCalibrationMeasurementModel* measurement = measurementAt(i);
    // Pages where this row has no measurement, or a disabled one, are not notified; the
    // calibration is marked dirty regardless.
    if (measurement->exists() && measurement->enabled())
      model->notifyPage(measurement->pageIndex(), updateAutoLookup, false);
  }
  model->markDirty();
}

void UserCalibrationRowModel::updateRadiance()
{
  double radiance = m_radiance;
  // With points the radiance is copied from the first one, so callers must update the points
  // before calling this. Without points, as in a clone, it is calculated from the row's own
  // settings; without a calibration either, the old value stays.
  if (!m_points.empty()) {
    radiance = m_points.front()->radiance;
  } else if (UserCalibrationModel* model = cal()) {
    radiance = model->calibration().CalcPointRadiance(m_temperature, m_emissivity, m_reflected.pointType(),
                                                      m_reflected.temperature(), m_reflected.emissivity(),
                                                      m_reflected.constant());
  }
  if (radiance == m_radiance)
    return;
  m_radiance = radiance;
  Q_EMIT radianceChanged();
}

// Changes the field and signals it, leaving the points and both radiances to the caller.
void UserCalibrationRowModel::storeEmissivity(double emissivity)
{
  m_emissivity = emissivity;
  Q_EMIT emissivityChanged();
}

void UserCalibrationRowModel::setTemperature(double temperature)
{
  if (!std::isfinite(temperature) || temperature == m_temperature)
    return;
  m_temperature = temperature;
  Q_EMIT temperatureChanged();
  for (const auto& point : m_points)
    point->SetTemperature(temperature, true);
  UserCalibrationModel* model = attached() ? cal() : nullptr;
  if (model != nullptr)
    model->sortRow(this);
  updateRadiance();
  if (model != nullptr)
    notifyEnabledPages(model, true);
}

void UserCalibrationRowModel::setEmissivity(double emissivity)
{
  if (!std::isfinite(emissivity) || emissivity == m_emissivity)
    return;
  UserCalibrationModel* model = attached() ? cal() : nullptr;
  // While one emissivity applies to the whole calibration, an edit in an attached row becomes an
  // edit of that default, and this method leaves the row's own field alone. Detached rows skip
  // this and keep their own value.
  if (model != nullptr && model->useDefaultEmissivity()) {
    model->setDefaultEmissivity(emissivity);
    return;
  }
  m_emissivity = emissivity;
  Q_EMIT emissivityChanged();
  for (const auto& point : m_points)
    point->SetEmissivity(emissivity, true);
  // The reflected share depends on the row's emissivity: going from 0.95 to 0.90 doubles it from
  // 0.05 to 0.10.
  m_reflected.updateRadiance();
  updateRadiance();
  if (model != nullptr)
    notifyEnabledPages(model, false);
}

UserCalibrationRowModel* UserCalibrationRowModel::clone()
{
  auto* copy = new UserCalibrationRowModel();
  copy->setOwner(cal());
  copy->m_temperature = m_temperature;
  copy->m_emissivity = m_emissivity;
  copy->m_radiance = m_radiance;
  // The copy has no parent, so assign just copies the settings and touches neither points nor the
  // calibration's default. It may recompute the copy's radiance, hence owner and emissivity are
  // set first.
  copy->m_reflected.assign(&m_reflected);
  for (int i = 0; i < measurementCount(); ++i) {
    const UserCalibrationMeasurementModel* source = measurementAt(i);
    // The copy has no points to read from, so the measurement starts with its defaults and the
    // store calls fill it in.
    auto* measurement = new UserCalibrationMeasurementModel(source->pageIndex(), copy);
    measurement->storeExists(source->exists());
    measurement->storeEnabled(source->enabled());
    measurement->storeValue(source->value());
    copy->m_measurements.append(measurement);
  }
  return copy;
}

// Measurements are matched by position, so a value with another number of them is refused as a
// whole. Removals come first, then temperature and emissivity, then edits of shared measurements,
// then additions, so that new points are created with the final settings.
void UserCalibrationRowModel::assign(UserCalibrationRowModel* value)
{
  if (value == nullptr || value == this || value->measurementCount() != measurementCount())
    return;
  UserCalibrationModel* model = attached() ? cal() : nullptr;
  m_reflected.assign(value->reflectedRadiance());
  const int count = measurementCount();
  // Collects the pages to notify, so that each is reported once at the end however many of the
  // steps below changed it.
  std::vector<bool> touched(std::size_t(count), false);
  const auto touchAll = [&] { std::fill(touched.begin(), touched.end(), true); };
  for (int p = 0; p < count; ++p) {
    UserCalibrationMeasurementModel* mine = measurementAt(p);
    if (!mine->exists() || value->measurementAt(p)->exists())
      continue;
    mine->storeExists(false);
    mine->storeEnabled(false);
    touched[std::size_t(p)] = true;
    for (const auto& point : pointsOnPage(mine->pageIndex()))
      removePoint(point);
  }
  if (value->temperature() != m_temperature && std::isfinite(value->temperature())) {
    m_temperature = value->temperature();
    Q_EMIT temperatureChanged();
    if (model != nullptr)
      model->sortRow(this);
    for (const auto& point : m_points)
      point->SetTemperature(m_temperature, true);
    // Every point of the row carries the temperature, so all pages are affected and not just those
    // with added or removed points.
    touchAll();
  }
  if (value->emissivity() != m_emissivity && std::isfinite(value->emissivity())) {
    m_emissivity = value->emissivity();
    Q_EMIT emissivityChanged();
    for (const auto& point : m_points)
      point->SetEmissivity(m_emissivity, true);
    m_reflected.updateRadiance();
    touchAll();
  }
  for (int p = 0; p < count; ++p) {
    UserCalibrationMeasurementModel* mine = measurementAt(p);
    const UserCalibrationMeasurementModel* theirs = value->measurementAt(p);
    if (mine->exists() && theirs->exists()) {
      // These setters write to the points and notify the page themselves, so the page is not
      // marked as touched here.
      mine->setEnabled(theirs->enabled());
      mine->setValue(theirs->value());
    }
  }
  for (int p = 0; p < count; ++p) {
    UserCalibrationMeasurementModel* mine = measurementAt(p);
    const UserCalibrationMeasurementModel* theirs = value->measurementAt(p);
    if (mine->exists() || !theirs->exists())
      continue;
    touched[std::size_t(p)] = true;
    // The store methods are used because setExists would add the point and notify the page at
    // once. They run before addPointOnPage, which is given the stored value and flag.
    mine->storeExists(true);
    mine->storeEnabled(theirs->enabled());
    mine->storeValue(theirs->value());
    if (model != nullptr)
      addPointOnPage(mine->pageIndex(), mine->value(), mine->enabled());
  }
  // Follows the removals and additions, since either can change which point is first.
  updateRadiance();
  if (model == nullptr)
    return;
  for (int p = 0; p < count; ++p)
    if (touched[std::size_t(p)])
      model->notifyPage(measurementAt(p)->pageIndex(), true, true);
  model->createDefaultGraphs();
  model->markDirty();
}

// ---------------------------------------------------------------------------
// Measurements

UserCalibrationMeasurementModel::UserCalibrationMeasurementModel(int pageIndex, UserCalibrationRowModel* row)
    : QObject(row), m_pageIndex(pageIndex)
{
  // The row must not be null. If several points lie on the page the last one wins; if none does,
  // the member defaults stay.
  for (const auto& point : row->points()) {
    if (PageIndexOf(*point) != pageIndex)
      continue;
    m_exists = true;
    m_enabled = point->enabled;
    m_value = point->measurement;
  }
}

UserCalibrationRowModel* UserCalibrationMeasurementModel::row() const
{
  return qobject_cast<UserCalibrationRowModel*>(parent());
}

// Null for a clone's measurement, which makes the set methods below stop after changing their own
// fields.
UserCalibrationRowModel* UserCalibrationMeasurementModel::attachedRow() const
{
  UserCalibrationRowModel* owner = row();
  return owner != nullptr && owner->attached() ? owner : nullptr;
}

UserCalibrationPageModel* UserCalibrationMeasurementModel::page() const
{
  const UserCalibrationRowModel* owner = row();
  const UserCalibrationModel* model = owner != nullptr ? owner->cal() : nullptr;
  return model != nullptr ? model->pageAt(m_pageIndex) : nullptr;
}

// Renumbers the measurement without moving its points; the row's points keep the page they belong
// to.
void UserCalibrationMeasurementModel::setPageIndex(int index)
{
  if (index == m_pageIndex)
    return;
  m_pageIndex = index;
  Q_EMIT pageIndexChanged();
}

void UserCalibrationMeasurementModel::storeExists(bool exists)
{
  if (exists == m_exists)
    return;
  m_exists = exists;
  Q_EMIT existsChanged();
}

void UserCalibrationMeasurementModel::storeEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  Q_EMIT enabledChanged();
}

void UserCalibrationMeasurementModel::storeValue(double value)
{
  if (value == m_value)
    return;
  m_value = value;
  Q_EMIT valueChanged();
}

void UserCalibrationMeasurementModel::setEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  storeEnabled(enabled);
  UserCalibrationRowModel* owner = attachedRow();
  if (owner == nullptr)
    return;
  UserCalibrationModel* model = owner->cal();
  for (const auto& point : owner->pointsOnPage(m_pageIndex))
    point->SetEnabled(enabled, true);
  model->notifyPage(m_pageIndex, true, false);
  model->createDefaultGraphs();
  model->markDirty();
}

void UserCalibrationMeasurementModel::setExists(bool exists)
{
  if (exists == m_exists)
    return;
  storeExists(exists);
  UserCalibrationRowModel* owner = attachedRow();
  if (!exists) {
    // Removal clears the enabled flag but keeps m_value. A measurement of 1200 that is removed and
    // then restored through setExists comes back as 1200, but disabled until it is enabled again.
    storeEnabled(false);
    if (owner != nullptr) {
      const auto points = owner->pointsOnPage(m_pageIndex);
      if (!points.empty())
        owner->removePoint(points.front());
    }
  } else if (owner != nullptr) {
    owner->addPointOnPage(m_pageIndex, m_value, m_enabled);
  }
  if (owner == nullptr)
    return;
  UserCalibrationModel* model = owner->cal();
  model->notifyPage(m_pageIndex, true, true);
  model->markDirty();
}

void UserCalibrationMeasurementModel::setValue(double value)
{
  if (!std::isfinite(value))
    return;
  storeValue(value);
  UserCalibrationRowModel* owner = attachedRow();
  // Entering a value creates a missing measurement. The value is already stored at this point, so
  // handlers of existsChanged and the new point both see it.
  if (!m_exists) {
    storeExists(true);
    if (owner == nullptr)
      return;
    owner->addPointOnPage(m_pageIndex, m_value, m_enabled);
    UserCalibrationModel* model = owner->cal();
    model->notifyPage(m_pageIndex, false, true);
    model->createDefaultGraphs();
    model->markDirty();
    return;
  }
  if (owner == nullptr)
    return;
  UserCalibrationModel* model = owner->cal();
  // An unchanged value is not filtered out, so in an attached row it still reaches the points,
  // notifies the page and marks the calibration dirty.
  for (const auto& point : owner->pointsOnPage(m_pageIndex))
    point->SetMeasurement(value, true);
  model->notifyPage(m_pageIndex, false, false);
  model->createDefaultGraphs();
  model->markDirty();
}

} // namespace qor::ir
