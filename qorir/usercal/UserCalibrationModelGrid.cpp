// Pages, rows and graphs of the calibration model: the grid of pages (one
// per preset) by rows (one per source setting), kept in step with the
// calibration's pages and points, and rebuilt from the points after a load.

#include "qorir/usercal/UserCalibrationModel.h"

#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationNucModel.h"
#include "qorir/usercal/UserCalibrationPageModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"

#include <algorithm>
#include <vector>

namespace qor::ir {

namespace {

using Point = CVemkFile::SCalPoint;

// What a point reflects besides its own radiance, as the row order compares
// it.
double ReflectedPart(const CVemkFile& calibration, const Point& point)
{
  if (point.reflectedRadianceType == ReflectedConstant)
    return point.reflectedRadiance;
  // The reflected source radiates with its own emissivity, scaled by what the target does not
  // emit: for a target emissivity of 0.9 and a reflected emissivity of 1.0, the band radiance is
  // taken at 0.1. A constant is used as it stands, and other types count as 0.
  if (point.reflectedRadianceType == ReflectedCalculate)
    return calibration.CalcBandRadiance(point.reflectedTemperature,
                                        (1.0 - point.emissivity) * point.reflectedEmissivity);
  return 0.0;
}

// Decides whether points of different pages share a row. SRowKey plays no part in this, it only
// orders rows, so separate rows may have equal keys.
bool SameRow(const Point& a, const Point& b)
{
  return Point::SameTemperature(a, b) && Point::SameEmissivity(a, b) && Point::SameReflection(a, b);
}

// The row key: temperature, emissivity, reflected radiance.
struct SRowKey
{
  double temperature;
  double emissivity;
  double reflected;

  // Compares field by field, so a later field counts only when the earlier ones are exactly equal.
  // The fields must not be NaN, or this stops being a valid order for sorting.
  bool operator<(const SRowKey& other) const
  {
    if (temperature != other.temperature)
      return temperature < other.temperature;
    if (emissivity != other.emissivity)
      return emissivity < other.emissivity;
    return reflected < other.reflected;
  }
};

// The key of a row model, as sortRow uses it. rebuildRows builds its keys from the points through
// ReflectedPart, so both must yield the same values for loaded and edited rows to be ordered
// alike.
SRowKey KeyOf(const UserCalibrationRowModel& row)
{
  return {row.temperature(), row.emissivity(), row.reflectedRadiance()->radiance()};
}

} // namespace

// Counts the page models, not the calibration's pages; code that adds or removes one must do the
// same to the other.
int UserCalibrationModel::pageCount() const
{
  return m_pages->size();
}

int UserCalibrationModel::numPages() const
{
  return pageCount();
}

UserCalibrationPageModel* UserCalibrationModel::pageAt(int index) const
{
  return qobject_cast<UserCalibrationPageModel*>(m_pages->at(index));
}

// Empties only the mirrors and leaves m_calibration alone. Points lists are detached, not removed,
// because their entries belong to the rows' measurements.
void UserCalibrationModel::clearMirrors()
{
  for (QObject* item : m_rows->items())
    static_cast<UserCalibrationRowModel*>(item)->measurements()->removeAll();
  m_rows->removeAll();
  // The pages' points lists refer to the measurements just removed.
  for (QObject* item : m_pages->items())
    static_cast<UserCalibrationPageModel*>(item)->points()->detachAll();
  m_pages->removeAll();
  m_additionalResponses->removeAll();
  m_graphs->removeAll();
}

// ---------------------------------------------------------------------------
// Pages

void UserCalibrationModel::addPage()
{
  if (pageCount() >= int(kUserCalibrationPresets) ||
      m_calibration.GetPageCount() >= kUserCalibrationPresets)
    return;
  const int count = pageCount();
  // Rows are widened before the page model is appended, so that whoever reacts to the new page
  // already finds a measurement at its index.
  for (QObject* item : m_rows->items())
    static_cast<UserCalibrationRowModel*>(item)->setNumPages(count + 1);
  m_pages->append(new UserCalibrationPageModel(m_calibration.AddPage(), this));
  markDirty();
  if (m_fileType != ImagerFile)
    setNucAvailable(pageCount() - 1, true);
}

// Takes the page out of the rows, the page models and the calibration, then closes the gap in
// everything numbered by page: measurement indices, page indices and correction slots.
void UserCalibrationModel::removePage(int index)
{
  if (index < 0 || index >= pageCount())
    return;
  for (QObject* item : m_rows->items()) {
    auto* row = static_cast<UserCalibrationRowModel*>(item);
    // The row's points on that page go with the page.
    for (const auto& point : row->pointsOnPage(index))
      std::erase(row->points(), point);
    row->measurements()->removeAt(index);
  }
  UserCalibrationPageModel* page = pageAt(index);
  page->points()->detachAll();
  m_pages->remove(page);
  m_calibration.RemovePage(std::size_t(index));
  for (QObject* item : m_rows->items()) {
    auto* row = static_cast<UserCalibrationRowModel*>(item);
    for (int i = index; i < row->measurementCount(); ++i)
      row->measurementAt(i)->setPageIndex(i);
  }
  for (int i = index; i < pageCount(); ++i)
    Q_EMIT pageAt(i)->indexChanged();
  const int count = pageCount();
  // Corrections move down with their pages. Removing page 1 of four leaves a count of 3: slot 2
  // moves to 1, slot 3 to 2, and slot 3 ends empty. Going upwards matters, as each slot and its
  // loaded flag must be read before being overwritten. At most seven pages remain here, so p + 1
  // stays within the eight slots.
  for (int p = index; p < count; ++p) {
    m_nucSets[std::size_t(p)] = std::move(m_nucSets[std::size_t(p) + 1]);
    m_nucSets[std::size_t(p) + 1].Clear();
    setNucLoaded(p, nucLoaded(p + 1));
  }
  for (int p = count; p < int(kUserCalibrationPresets); ++p) {
    setNucLoaded(p, false);
    if (m_fileType != ImagerFile)
      setNucAvailable(p, false);
  }
  markDirty();
}

void UserCalibrationModel::setNumPages(int count)
{
  // The range check must come first: addPage refuses a ninth page, and the loop below would then
  // never end.
  if (count < 0 || count > int(kUserCalibrationPresets) || count == pageCount())
    return;
  while (pageCount() < count)
    addPage();
  // Pages go from the end, so the remaining ones keep their presets.
  while (pageCount() > count)
    removePage(pageCount() - 1);
}

// Makes one page model per calibration page, in the same order. Rows and points lists are not
// refilled here; the caller has to do that afterwards.
void UserCalibrationModel::rebuildPages()
{
  for (QObject* item : m_pages->items())
    static_cast<UserCalibrationPageModel*>(item)->points()->detachAll();
  m_pages->removeAll();
  for (const auto& page : m_calibration.pages)
    m_pages->append(new UserCalibrationPageModel(page, this));
}

void UserCalibrationModel::refreshPagePoints(UserCalibrationPageModel* page)
{
  if (page == nullptr)
    return;
  ObjectListModel* points = page->points();
  points->detachAll();
  const int index = page->index();
  for (QObject* item : m_rows->items()) {
    UserCalibrationMeasurementModel* measurement = static_cast<UserCalibrationRowModel*>(item)->measurementAt(index);
    if (measurement != nullptr && measurement->exists())
      points->append(measurement);
  }
}

// The lookup range is updated before notifyAutoRange, so listeners read the new range. An index
// without a page model does nothing.
void UserCalibrationModel::notifyPage(int index, bool updateAutoLookup, bool refreshPoints)
{
  UserCalibrationPageModel* page = pageAt(index);
  if (page == nullptr)
    return;
  Q_EMIT page->coeffsChanged();
  if (updateAutoLookup)
    page->updateAutoLookup();
  page->notifyAutoRange();
  Q_EMIT updateGraph(kGraphPagePoints, index);
  if (refreshPoints)
    refreshPagePoints(page);
}

// ---------------------------------------------------------------------------
// Rows

UserCalibrationRowModel* UserCalibrationModel::createRow()
{
  // The row is not in the rows list yet. Its radiance is updated last, once emissivity, reflection
  // and measurements are set.
  auto* row = new UserCalibrationRowModel();
  row->setOwner(this);
  row->storeEmissivity(m_defaultEmissivity);
  row->reflectedRadiance()->applyDefault(m_defaultReflected);
  row->setNumPages(pageCount());
  row->updateRadiance();
  return row;
}

// Treats the given row as a draft: its existing measurements become calibration points, and a new
// row model over those points enters the list, not the draft itself. With measurements on pages 0
// and 2, the latter disabled, both pages get a point and a refreshed list, but only page 0
// announces new coefficients.
void UserCalibrationModel::addRow(UserCalibrationRowModel* row)
{
  if (row == nullptr)
    return;
  const UserCalibrationReflectedRadianceModel& reflected = *row->reflectedRadiance();
  UserCalibrationRowModel::Points points;
  std::vector<int> touched;
  std::vector<int> refit;
  for (int i = 0; i < row->measurementCount(); ++i) {
    const UserCalibrationMeasurementModel* measurement = row->measurementAt(i);
    const std::shared_ptr<CVemkFile::SCalPage> page = m_calibration.GetPage(std::size_t(measurement->pageIndex()));
    if (!measurement->exists() || !page)
      continue;
    points.push_back(page->AddCalPoint(row->temperature(), row->emissivity(), measurement->value(),
                                       reflected.pointType(), reflected.emissivity(), reflected.temperature(),
                                       reflected.constant(), measurement->enabled()));
    touched.push_back(measurement->pageIndex());
    if (measurement->enabled())
      refit.push_back(measurement->pageIndex());
  }
  // A draft without a usable measurement changes nothing, not even the dirty flag.
  if (points.empty())
    return;
  if (m_useDefaultEmissivity)
    setDefaultEmissivity(row->emissivity());
  if (m_useDefaultReflected && m_defaultReflected->applyDefault(row->reflectedRadiance()))
    applyDefaultReflectedRadianceToAllRows();
  sortRow(new UserCalibrationRowModel(points, this));
  for (int index : refit) {
    UserCalibrationPageModel* page = pageAt(index);
    Q_EMIT page->coeffsChanged();
    page->updateAutoLookup();
    page->notifyAutoRange();
    Q_EMIT updateGraph(kGraphPagePoints, index);
  }
  // A point added disabled is listed on its page all the same.
  for (int index : touched)
    refreshPagePoints(pageAt(index));
  createDefaultGraphs();
  markDirty();
  markHasCal();
}

// Inserts a new row, or moves a listed one, to stand before the first row with a greater key;
// among equal keys it goes last.
void UserCalibrationModel::sortRow(UserCalibrationRowModel* row)
{
  if (row == nullptr)
    return;
  const SRowKey key = KeyOf(*row);
  const QList<QObject*>& rows = m_rows->items();
  int target = int(rows.size());
  for (int i = 0; i < int(rows.size()); ++i) {
    if (rows[i] != row && key < KeyOf(*static_cast<UserCalibrationRowModel*>(rows[i]))) {
      target = i;
      break;
    }
  }
  const int current = m_rows->indexOf(row);
  // The target was counted with the row still in the list, so it drops by one when the row leaves
  // a place before it. With keys 10, 20, 30, 40, changing the first to 35 gives target 3,
  // corrected to 2: 20, 30, 35, 40.
  if (current >= 0) {
    if (current < target)
      --target;
    if (target == current)
      return;
    m_rows->detachAt(current);
  }
  m_rows->insertAt(target, row);
}

void UserCalibrationModel::removeRow(UserCalibrationRowModel* row)
{
  if (row == nullptr)
    return;
  for (const auto& point : row->points()) {
    const std::shared_ptr<CVemkFile::SCalPage> page = point->page.lock();
    if (!page)
      continue;
    const int index = page->GetIndex();
    page->RemoveCalPoint(point);
    // Lists are not refreshed yet, because refreshPagePoints walks m_rows, which still holds this
    // row. The loop after the removal refreshes them all.
    notifyPage(index, true, false);
  }
  row->points().clear();
  if (m_grabRow == row)
    stopGrabbingData();
  m_rows->remove(row);
  for (int i = 0; i < pageCount(); ++i)
    refreshPagePoints(pageAt(i));
  markDirty();
}

void UserCalibrationModel::removeAllRows()
{
  // Runs backwards so that a removal does not shift the rows still to be visited.
  for (int i = m_rows->size() - 1; i >= 0; --i)
    removeRow(static_cast<UserCalibrationRowModel*>(m_rows->at(i)));
}

bool UserCalibrationModel::atLeastOneRowExistsAndAllHavePoints() const
{
  // Needed because all_of is true for an empty list.
  if (m_rows->size() == 0)
    return false;
  return std::all_of(m_rows->items().begin(), m_rows->items().end(), [](QObject* item) {
    return !static_cast<UserCalibrationRowModel*>(item)->points().empty();
  });
}

// Builds rows from the points alone. Each point not yet taken starts a group and collects its
// matches from later pages only, so two equal points on page 0 become two rows, and the first of
// them takes the match on page 1.
void UserCalibrationModel::rebuildRows()
{
  for (QObject* item : m_rows->items())
    static_cast<UserCalibrationRowModel*>(item)->measurements()->removeAll();
  m_rows->removeAll();
  const auto& pages = m_calibration.pages;
  std::vector<std::vector<bool>> taken(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p)
    taken[p].assign(pages[p]->points.size(), false);
  std::vector<UserCalibrationRowModel::Points> groups;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (std::size_t k = 0; k < pages[p]->points.size(); ++k) {
      if (taken[p][k])
        continue;
      const std::shared_ptr<Point>& first = pages[p]->points[k];
      UserCalibrationRowModel::Points group{first};
      for (std::size_t q = p + 1; q < pages.size(); ++q) {
        for (std::size_t j = 0; j < pages[q]->points.size(); ++j) {
          if (!taken[q][j] && SameRow(*first, *pages[q]->points[j])) {
            group.push_back(pages[q]->points[j]);
            taken[q][j] = true;
          }
        }
      }
      taken[p][k] = true;
      groups.push_back(std::move(group));
    }
  }
  // The stable sort keeps groups with equal keys in page and point order, so the same calibration
  // gives the same rows each time.
  std::stable_sort(groups.begin(), groups.end(), [this](const auto& a, const auto& b) {
    const SRowKey left{a.front()->temperature, a.front()->emissivity, ReflectedPart(m_calibration, *a.front())};
    const SRowKey right{b.front()->temperature, b.front()->emissivity, ReflectedPart(m_calibration, *b.front())};
    return left < right;
  });
  for (const auto& group : groups)
    m_rows->append(new UserCalibrationRowModel(group, this));
}

// ---------------------------------------------------------------------------
// Graphs

UserCalibrationGraph* UserCalibrationModel::createGraph()
{
  auto* graph = new UserCalibrationGraph();
  graph->setName(tr("Graph %1").arg(m_graphs->size() + 1));
  graph->setCal(this);
  return graph;
}

} // namespace qor::ir
