// The statistics module's row sources with fake documents and ROIs.

#include "FakeToolDocument.h"
#include "app/tools/StatsDeltaModels.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Checks that a delta of two ROIs reports first minus second, and that deltas and trackers let go
// of ROIs and documents when cleaned up or when a ROI is removed. The fixture gives each of two
// fake documents one line ROI with known statistics. The tests change a ROI, a name or a unit on
// the fake side and read the effect back from the model, counting signals where the notification
// matters. The helper below derives sum, extremes and length from the mean and area from the pixel
// count, so expected differences follow from those two inputs.
ToolRoi::SStats Stats(double mean, quint32 pixels, bool fovValid, bool filled)
{
  ToolRoi::SStats stats;
  stats.mean = mean;
  stats.sum = mean * 10;
  stats.minValue = mean - 1;
  stats.maxValue = mean + 1;
  stats.numPixels = pixels;
  stats.area = pixels * 0.5;
  stats.length = mean * 2;
  stats.fovValid = fovValid;
  stats.isFilled = filled;
  return stats;
}

} // namespace

class StatsDeltaTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_first = m_a.rois().add(QStringLiteral("Ln1"), ToolRoi::kLine);
    m_second = m_b.rois().add(QStringLiteral("Ln2"), ToolRoi::kLine);
    m_first->setStats(Stats(30.5, 100, true, false));
    m_second->setStats(Stats(20.0, 150, true, false));
  }

  FakeDocument m_a{QStringLiteral("A")};
  FakeDocument m_b{QStringLiteral("B")};
  // Borrowed from the documents' ROI lists: neither may be used once removeRoi has taken its ROI.
  FakeRoi* m_first = nullptr;
  FakeRoi* m_second = nullptr;
};

TEST_F(StatsDeltaTest, DifferencesAreFirstMinusSecond)
{
  StatsDeltaModel delta(&m_a, m_first, &m_b, m_second, true);
  // From means 30.5 and 20: sums 305 - 200 = 105, minimums 29.5 - 19 = 10.5, pixels 100 - 150 =
  // -50.
  EXPECT_DOUBLE_EQ(delta.mean(), 10.5);
  EXPECT_DOUBLE_EQ(delta.sum(), 105);
  EXPECT_DOUBLE_EQ(delta.min(), 10.5);
  EXPECT_EQ(delta.numPixels(), -50);
  // Two lines: a length, no area.
  EXPECT_FALSE(delta.hasArea());
  EXPECT_TRUE(delta.hasLength());
  // The raw areas, 50 and 75, would give -25; without an area on both sides the delta reads 0
  // instead.
  EXPECT_EQ(delta.area(), 0);
  EXPECT_DOUBLE_EQ(delta.length(), 21);
  StatsDeltaModel swapped(&m_b, m_second, &m_a, m_first, false);
  EXPECT_DOUBLE_EQ(swapped.mean(), -10.5);

  // Counts are unsigned 32-bit: their difference needs 64 bits.
  m_first->setStats(Stats(0, 0xFFFFFFFFu, true, false));
  m_second->setStats(Stats(0, 1, true, false));
  // 4294967295 - 1; cut to a signed 32-bit value this would read -2. Both deltas were built before
  // the change, so they follow their ROIs.
  EXPECT_EQ(delta.numPixels(), 4294967294LL);
  EXPECT_EQ(swapped.numPixels(), -4294967294LL);

  QSignalSpy deltas(&delta, &StatsDeltaModel::deltasChanged);
  // Both ROIs are still lines, but the second has no valid FOV, which alone takes the length away.
  // The mean needs no FOV and still reads 0 - 1 = -1.
  m_second->setStats(Stats(1, 1, false, false));
  EXPECT_EQ(deltas.count(), 1);
  EXPECT_FALSE(delta.hasArea());
  EXPECT_FALSE(delta.hasLength());
  EXPECT_EQ(delta.area(), 0);
  EXPECT_EQ(delta.length(), 0);
  EXPECT_DOUBLE_EQ(delta.mean(), -1);

  // A line minus a filled ROI has neither an area nor a length.
  m_second->setStats(Stats(1, 1, true, true));
  EXPECT_FALSE(delta.hasArea());
  EXPECT_FALSE(delta.hasLength());
  // Two filled ROIs: an area, no length.
  m_first->setStats(Stats(2, 1, true, true));
  EXPECT_TRUE(delta.hasArea());
  EXPECT_FALSE(delta.hasLength());
}

TEST_F(StatsDeltaTest, NamesFollowRoiAndDocumentRenames)
{
  StatsDeltaModel prefixed(&m_a, m_first, &m_b, m_second, true);
  StatsDeltaModel plain(&m_a, m_first, &m_b, m_second, false);
  EXPECT_EQ(prefixed.name(), QStringLiteral("[A].[Ln1] - [B].[Ln2]"));
  EXPECT_EQ(plain.name(), QStringLiteral("[Ln1] - [Ln2]"));

  QSignalSpy names(&prefixed, &StatsDeltaModel::nameChanged);
  m_second->setName(QStringLiteral("Spot"));
  m_a.rename(QStringLiteral("Run"));
  // One signal for a ROI rename on the second side and one for a document rename on the first.
  EXPECT_EQ(names.count(), 2);
  EXPECT_EQ(prefixed.name(), QStringLiteral("[Run].[Ln1] - [B].[Spot]"));
}

TEST_F(StatsDeltaTest, UnitAgreement)
{
  // Factory and user variants of a quantity agree. The temperature type counts only between
  // temperature units: 0 against 1 parts them, while radiance with 0 against 3, or unit 3 with 0
  // against 1, still agrees.
  const struct
  {
    int firstUnit;
    int firstTemp;
    int secondUnit;
    int secondTemp;
    bool agree;
  } cases[] = {
      {ToolDocument::kTemperatureFactory, 0, ToolDocument::kTemperatureUser, 0, true},
      {ToolDocument::kTemperatureFactory, 0, ToolDocument::kTemperatureUser, 1, false},
      {ToolDocument::kTemperatureUser, 0, ToolDocument::kRadianceUser, 0, false},
      {ToolDocument::kRadianceUser, 0, ToolDocument::kRadianceFactory, 3, true},
      {0, 0, 3, 0, false},
      {3, 0, 3, 1, true},
  };
  StatsDeltaModel delta(&m_a, m_first, &m_b, m_second, false);
  QSignalSpy units(&delta, &StatsDeltaModel::hasDocUnitsAgreementChanged);
  for (const auto& c : cases) {
    m_a.setUnit(c.firstUnit, c.firstTemp);
    m_b.setUnit(c.secondUnit, c.secondTemp);
    EXPECT_EQ(delta.hasDocUnitsAgreement(), c.agree) << c.firstUnit << " " << c.secondUnit;
  }
  // Six cases of two setUnit calls each. The signal follows every call, even when the answer stays
  // the same or, as for the first document in the second case, the same values are set again.
  EXPECT_EQ(units.count(), 12);

  QSignalSpy fov(&delta, &StatsDeltaModel::bothDocsHaveFovValidChanged);
  EXPECT_FALSE(delta.bothDocsHaveFovValid());
  m_a.fov().update({true, 1, 1, false, false, 0, 0});
  m_b.fov().update({true, 1, 1, false, false, 0, 0});
  EXPECT_TRUE(delta.bothDocsHaveFovValid());
  EXPECT_EQ(fov.count(), 2);
}

TEST_F(StatsDeltaTest, DetachedOrOrphanedDeltasReadEmpty)
{
  auto* deltas = new ObjectListModel(true);
  auto* first = new StatsDeltaModel(&m_a, m_first, &m_b, m_second, true);
  auto* second = new StatsDeltaModel(&m_b, m_second, &m_a, m_first, false);
  deltas->append(first);
  deltas->append(second);
  StatsMixedDisplayModel group(nullptr, deltas);
  EXPECT_TRUE(group.useDeltaListModel());
  // The group becomes the list's parent and destroys it with itself, so the list has to come from
  // the heap.
  EXPECT_EQ(deltas->parent(), &group);

  QSignalSpy documents(first, &StatsDeltaModel::documentsChanged);
  group.cleanUp();
  EXPECT_FALSE(group.useDeltaListModel());
  // Letting go of two documents is announced once, not once per side.
  EXPECT_EQ(documents.count(), 1);
  // Cleaning up detaches the deltas but does not delete them, so both can still be read here.
  for (StatsDeltaModel* delta : {first, second}) {
    EXPECT_EQ(delta->firstToolDoc(), nullptr);
    EXPECT_EQ(delta->name(), QString());
    EXPECT_EQ(delta->mean(), 0);
    EXPECT_EQ(delta->numPixels(), 0);
    EXPECT_FALSE(delta->hasDocUnitsAgreement());
  }
  QSignalSpy afterwards(first, &StatsDeltaModel::deltasChanged);
  m_first->setStats(Stats(3, 3, true, false));
  EXPECT_EQ(afterwards.count(), 0);

  // An ROI that goes away leaves its delta incomplete.
  StatsDeltaModel orphan(&m_a, m_first, &m_b, m_second, true);
  m_b.rois().removeRoi(m_second);
  // Losing one ROI also clears that side's document, although the document itself still exists.
  EXPECT_EQ(orphan.secondToolDoc(), nullptr);
  EXPECT_EQ(orphan.name(), QString());
  EXPECT_EQ(orphan.mean(), 0);
}

TEST_F(StatsDeltaTest, TrackersTrackRoisOfTheirDocumentOnce)
{
  FakeRoi* other = m_a.rois().add(QStringLiteral("Rect"), 0);
  auto* tracker = new StatsRoiTrackerModel(&m_a, false, m_first);
  StatsMixedDisplayModel group(tracker, nullptr);
  EXPECT_TRUE(group.useRoiTrackerModel());
  EXPECT_EQ(tracker->parent(), &group);
  EXPECT_EQ(tracker->roisTracked()->size(), 1);

  tracker->attachRoiModel(other);
  tracker->attachRoiModel(other);
  tracker->attachRoiModel(m_second); // of another document
  tracker->attachRoiModel(nullptr);
  // The first ROI and the rectangle: the repeat, the foreign ROI and the null are each ignored.
  EXPECT_EQ(tracker->roisTracked()->size(), 2);
  // Not tracked here, so detaching it changes nothing; only the next call shortens the list.
  tracker->detachRoiModel(m_second);
  tracker->detachRoiModel(other);
  EXPECT_EQ(tracker->roisTracked()->size(), 1);

  tracker->attachRoiModel(other);
  m_a.rois().removeRoi(other);
  EXPECT_EQ(tracker->roisTracked()->size(), 1);

  // Switched on before the spies exist, so the single signal counted below comes from cleanUp
  // resetting the flag.
  tracker->setUseAllRoisInDocument(true);
  QSignalSpy all(tracker, &StatsRoiTrackerModel::useAllRoisInDocumentChanged);
  QSignalSpy document(tracker, &StatsRoiTrackerModel::documentModelChanged);
  group.cleanUp();
  EXPECT_EQ(all.count(), 1);
  EXPECT_EQ(document.count(), 1);
  EXPECT_EQ(tracker->toolDocument(), nullptr);
  EXPECT_EQ(tracker->roisTracked()->size(), 0);
  EXPECT_EQ(m_a.rois().rois().size(), 1); // nothing deleted

  StatsRoiTrackerModel allRois(&m_a, true, m_first);
  // With all ROIs in use the explicit list stays empty, and the ROI passed in is not listed.
  EXPECT_EQ(allRois.roisTracked()->size(), 0);
}

// The ROI a tracker is made with is watched like one attached later: once it
// is deleted, the tracked list no longer holds it.
TEST_F(StatsDeltaTest, TheFirstTrackedRoiLeavesWhenItIsDeleted)
{
  StatsRoiTrackerModel tracker(&m_a, false, m_first);
  ASSERT_EQ(tracker.roisTracked()->size(), 1);
  m_a.rois().removeRoi(m_first);
  m_first = nullptr;
  EXPECT_EQ(tracker.roisTracked()->size(), 0);
  // Index 0 is now past the end, and the list answers null for it.
  EXPECT_EQ(tracker.roisTracked()->at(0), nullptr);
}
