// Isotherm button placement as a pure table of (kind, low, high) lists, then
// the isotherms model over a fake document whose scale index i is the value i.

#include "FakeToolDocument.h"
#include "app/tools/IsothermButtonLayout.h"
#include "app/tools/IsothermsModel.h"
#include "qorir/rois/RoiModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <vector>

namespace {

constexpr int kAbove = ToolRoi::kIsoAbove;
constexpr int kBelow = ToolRoi::kIsoBelow;
constexpr int kInterval = ToolRoi::kIsoInterval;
constexpr int kInverted = ToolRoi::kIsoInvertedInterval;

using Columns = std::vector<std::vector<int>>;

// Gives one string per column with the ROI names in their order, joined by commas: "I3", "I2,I1"
// means two columns, the second holding I2 and then I1. The casts are not checked, so the model
// must hold lists of ToolRoi and nothing else.
QStringList ColumnNames(IsothermsModel& model)
{
  QStringList columns;
  for (QObject* item : model.colorBarIsoButtonColumns()->items()) {
    QStringList names;
    for (QObject* roi : qobject_cast<ObjectListModel*>(item)->items())
      names += qobject_cast<ToolRoi*>(roi)->name();
    columns += names.join(QLatin1Char(','));
  }
  return columns;
}

} // namespace

// The numbers in a column are positions in the input list. Buttons are taken by ascending sort
// key, and of equal keys the later one first. Each goes into the last column if it overlaps
// nothing there, otherwise into a new one; when a fourth column would be needed it stays unplaced
// and tooMany is set. In the case of the last column, the widths are 10, 10 and 28, so the order
// is 1, 0, 2: 0 crosses 1 and opens a column, and 2 is clear of 0 and joins it.
TEST(IsothermButtonLayoutTest, PlacementTable)
{
  const struct
  {
    const char* what;
    std::vector<SIsothermButton> isotherms;
    Columns columns;
    bool tooMany;
  } cases[] = {
      {"none", {}, {}, false},
      {"four equal intervals: the later first, the first unplaced",
       {{kInterval, 10, 20}, {kInterval, 10, 20}, {kInterval, 10, 20}, {kInterval, 10, 20}},
       {{3}, {2}, {1}},
       true},
      {"disjoint intervals share a column", {{kInterval, 10, 20}, {kInterval, 30, 40}}, {{1, 0}}, false},
      {"crossing intervals do not", {{kInterval, 10, 30}, {kInterval, 20, 40}}, {{1}, {0}}, false},
      {"above at 200 (key 56) before below at 60", {{kBelow, 0, 60}, {kAbove, 200, 256}}, {{1, 0}}, false},
      {"above and below that meet", {{kBelow, 0, 200}, {kAbove, 100, 256}}, {{1}, {0}}, false},
      {"an ordered inverted interval goes first",
       {{kAbove, 250, 256}, {kInverted, 10, 20}},
       {{1}, {0}},
       false},
      {"two above always collide", {{kAbove, 10, 256}, {kAbove, 200, 256}}, {{1}, {0}}, false},
      {"only the last column is consulted",
       {{kInterval, 0, 10}, {kInterval, 5, 15}, {kInterval, 12, 40}},
       {{1}, {0, 2}},
       false},
      {"an unknown kind collides with nothing", {{9, 0, 0}, {kInterval, 0, 256}, {9, 3, 4}}, {{2, 0, 1}}, false},
  };
  for (const auto& c : cases) {
    const SIsothermButtonColumns placed = IsothermButtonLayout::Place(c.isotherms);
    EXPECT_EQ(placed.columns, c.columns) << c.what;
    EXPECT_EQ(placed.tooManyToDisplayAll, c.tooMany) << c.what;
  }
}

TEST(IsothermButtonLayoutTest, KeysAndTheAsymmetricOverlapRule)
{
  // The key is the width a button covers on the scale of 256: above 200 leaves 56, below 60 gives
  // 60, and 10 to 30 gives 20. An inverted interval covers what lies outside, 256 - 20 = 236, and
  // gets it negated, which sorts it before the other kinds. The upper limit of an above isotherm
  // is 0 here and does not count. An unknown kind has key 0.
  EXPECT_EQ(IsothermButtonLayout::SortKey({kAbove, 200, 0}), 56);
  EXPECT_EQ(IsothermButtonLayout::SortKey({kBelow, 0, 60}), 60);
  EXPECT_EQ(IsothermButtonLayout::SortKey({kInterval, 10, 30}), 20);
  EXPECT_EQ(IsothermButtonLayout::SortKey({kInverted, 10, 30}), -236);
  EXPECT_EQ(IsothermButtonLayout::SortKey({7, 10, 30}), 0);

  // The argument order matters, since the first button is the one being placed and the second
  // already stands in the column. Ranges that only touch do not overlap: above 100 and below 100
  // share a column, above 99 and below 100 do not. An inverted interval covers both ends of the
  // scale, so one with the gap 5 to 25 leaves room for 10 to 20, while the gap 5 to 18 leaves 18
  // to 20 covered and collides.
  const struct
  {
    SIsothermButton placed;
    SIsothermButton existing;
    bool overlap;
  } cases[] = {
      {{kInterval, 20, 20}, {kInterval, 20, 30}, true}, // a point within
      {{kInterval, 30, 30}, {kInterval, 20, 30}, false},
      {{kInterval, 20, 30}, {kInterval, 20, 20}, false},
      {{kInterval, 10, 20}, {kInverted, 10, 20}, true}, // loA <= loB
      {{kInterval, 15, 18}, {kInverted, 10, 20}, false},
      {{kInverted, 15, 18}, {kInterval, 10, 20}, true},
      {{kInverted, 5, 25}, {kInterval, 10, 20}, false},
      {{kInverted, 5, 18}, {kInterval, 10, 20}, true},
      {{kInverted, 15, 18}, {kAbove, 250, 0}, true},
      {{kAbove, 100, 0}, {kBelow, 0, 100}, false},
      {{kAbove, 99, 0}, {kBelow, 0, 100}, true},
      {{kBelow, 0, 100}, {kInterval, 100, 120}, false},
      {{kBelow, 0, 101}, {kInterval, 100, 120}, true},
      {{kAbove, 10, 0}, {5, 0, 256}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsothermButtonLayout::Overlap(c.placed, c.existing), c.overlap)
        << c.placed.kind << " [" << c.placed.lo << "," << c.placed.hi << "] against " << c.existing.kind << " ["
        << c.existing.lo << "," << c.existing.hi << "]";
}

class IsothermsModelTest : public ::testing::Test
{
protected:
  FakeDocument m_document;
};

TEST_F(IsothermsModelTest, ADocumentWithoutIsothermsReadsNeutral)
{
  // A plain ROI keeps the ROI list from being empty, so the neutral values must come from the lack
  // of isotherms and not from the lack of ROIs.
  m_document.rois().add(QStringLiteral("Rect"), 0);
  IsothermsModel model(&m_document, nullptr);
  EXPECT_TRUE(model.isothermStringList().isEmpty());
  EXPECT_EQ(model.selectedIsothermIndex(), -1);
  EXPECT_EQ(model.selectedToolIsotherm(), nullptr);
  // Without a selection the two bounds span the whole scale, index 0 to 256.
  EXPECT_EQ(model.doubleBoundLowerIndex(), 0u);
  EXPECT_EQ(model.doubleBoundUpperIndex(), 256u);
  EXPECT_EQ(model.singleBoundIndex(), 0u);
  EXPECT_EQ(model.colorBarIsoButtonColumns()->size(), 0);
  EXPECT_FALSE(model.tooManyIsothermsToDisplayAll());
  EXPECT_EQ(model.selectedNewIsothermTypeIndex(), ToolRoi::kIsoInterval);
  EXPECT_EQ(model.isothermTypeStringList(),
            (QStringList{"Above Minimum", "Below Maximum", "Interval", "Inverted Interval"}));
  ASSERT_NE(model.globalRoiModel(), nullptr);
  EXPECT_EQ(model.globalRoiModel()->roiName(), QString());

  // Without a document there is no ROI list to work on, and each of these calls has to return
  // without using one.
  IsothermsModel noDocument;
  noDocument.setSelectedIsothermIndex(0);
  noDocument.setDoubleBoundLowerIndex(3);
  noDocument.addIsotherm();
  noDocument.deleteSelectedIsotherm();
  EXPECT_EQ(noDocument.selectedToolIsotherm(), nullptr);
}

TEST_F(IsothermsModelTest, SelectionBoundsAndForwarding)
{
  FakeRoi* a = m_document.rois().addIsotherm(QStringLiteral("A"), kAbove, 100, 0);
  // Stands between the two isotherms so that positions differ: B is the third ROI but has isotherm
  // index 1.
  FakeRoi* rect = m_document.rois().add(QStringLiteral("Rect"), 0);
  FakeRoi* b = m_document.rois().addIsotherm(QStringLiteral("B"), kInterval, 20, 40);
  IsothermsModel model(&m_document, nullptr);
  EXPECT_EQ(model.isothermStringList(), (QStringList{"A", "B"}));
  EXPECT_EQ(model.selectedIsothermIndex(), 0);
  EXPECT_EQ(model.singleBoundIndex(), 100u);

  QSignalSpy typeChanged(&model, &IsothermsModel::selectedIsothermTypeChanged);
  QSignalSpy indexChanged(&model, &IsothermsModel::selectedIsothermIndexChanged);
  model.setSelectedIsothermIndex(1);
  // Once by the write, once more as the new active ROI is followed back.
  EXPECT_EQ(indexChanged.count(), 2);
  EXPECT_EQ(m_document.rois().activeRoi(), b);
  EXPECT_EQ(model.selectedToolIsotherm(), b);
  // Views read the library ROI, which a fake ROI has not.
  EXPECT_EQ(model.property("selectedIsotherm").value<qor::ir::RoiModel*>(), nullptr);
  // Index and value are equal on the fake scale, so the limits 20 and 40 read back unchanged. B is
  // an interval and uses the double bounds; the single bound belongs to the above and below kinds
  // and reads 0.
  EXPECT_EQ(model.doubleBoundLowerIndex(), 20u);
  EXPECT_EQ(model.doubleBoundUpperIndex(), 40u);
  EXPECT_EQ(model.singleBoundIndex(), 0u);

  // The same index again changes nothing, not even the active ROI.
  m_document.rois().setActiveRoi(rect);
  model.setSelectedIsothermIndex(1);
  EXPECT_EQ(indexChanged.count(), 2);
  EXPECT_EQ(m_document.rois().activeRoi(), rect);

  typeChanged.clear();
  // The index is turned into a scale value and written to the ROI, whose isothermChanged then
  // comes back as the model's type signal.
  model.setDoubleBoundLowerIndex(30);
  EXPECT_EQ(b->isothermMin(), 30);
  EXPECT_EQ(typeChanged.count(), 1); // forwarded from the ROI
  // The scale ends at index 256, so 257 names no value and the write is dropped.
  model.setDoubleBoundUpperIndex(257);
  EXPECT_EQ(b->isothermMax(), 40);
  // A is not selected at this point, so its change must not be announced as one of the selected
  // isotherm.
  a->setIsothermMin(5);
  EXPECT_EQ(typeChanged.count(), 1);

  // After a rename the list is stale: the selection reads as none and the
  // old ROI's forwarding is cut by the connection, not found by name.
  b->setName(QStringLiteral("Z"));
  EXPECT_EQ(model.selectedToolIsotherm(), nullptr);
  EXPECT_EQ(model.doubleBoundLowerIndex(), 0u);
  EXPECT_EQ(model.doubleBoundUpperIndex(), 256u);
  // The selection resolves to no ROI, so the write has no target and B keeps the 30 it got before
  // the rename.
  model.setDoubleBoundLowerIndex(3);
  EXPECT_EQ(b->isothermMin(), 30);
  model.setSelectedIsothermIndex(0);
  // Selecting A sends signals of its own; clearing them leaves only what the two limit changes
  // cause.
  typeChanged.clear();
  b->setIsothermMax(50);
  EXPECT_EQ(typeChanged.count(), 0);
  a->setIsothermMin(7);
  EXPECT_EQ(typeChanged.count(), 1);
}

TEST_F(IsothermsModelTest, AddingSelectsTheNewestOnceAndTheActiveRoiIsFollowed)
{
  m_document.rois().addIsotherm(QStringLiteral("A"), kAbove, 100, 0);
  m_document.rois().addIsotherm(QStringLiteral("B"), kBelow, 0, 50);
  IsothermsModel model(&m_document, nullptr);

  QSignalSpy color(&model, &IsothermsModel::colorChanged);
  model.prepareForTheUserToEnterNewIsotherm();
  // With two ROIs in the list the fake gives the name Iso3 and the palette index 5, and the limits
  // are the level and span of the fake scale.
  EXPECT_EQ(model.newName(), QStringLiteral("Iso3"));
  EXPECT_TRUE(model.usePaletteIndex());
  EXPECT_EQ(model.paletteIndex(), 5);
  EXPECT_EQ(model.newMinimum(), 12.5);
  EXPECT_EQ(model.newMaximum(), 40.0);
  EXPECT_EQ(model.color(), QColor(0, 0, 0, 255));
  EXPECT_EQ(color.count(), 1);

  // The model creates the ROI through the document's list, whose roisChanged arrives during the
  // call, so list, selection and active ROI are up to date when it returns.
  model.addIsotherm();
  EXPECT_EQ(model.isothermStringList(), (QStringList{"A", "B", "Iso3"}));
  EXPECT_EQ(model.selectedIsothermIndex(), 2);
  EXPECT_EQ(m_document.rois().activeRoi()->name(), QStringLiteral("Iso3"));
  EXPECT_TRUE(m_document.rois().lastCreate.usePaletteIndex);

  model.setSelectedIsothermIndex(0);
  // The first list change after addIsotherm still moves the selection to the last isotherm, index
  // 2, even though a plain ROI caused it. The next one does not and ends at index 0.
  m_document.rois().add(QStringLiteral("Rect"), 0);
  EXPECT_EQ(model.selectedIsothermIndex(), 2); // the newest, once
  m_document.rois().add(QStringLiteral("Rect2"), 0);
  EXPECT_EQ(model.selectedIsothermIndex(), 0);

  // The active ROI selects its isotherm.
  m_document.rois().setActiveRoi(m_document.rois().roiByName(QStringLiteral("B")));
  EXPECT_EQ(model.selectedIsothermIndex(), 1);
  // Rect is no isotherm, so making it active leaves the selection on B.
  m_document.rois().setActiveRoi(m_document.rois().roiByName(QStringLiteral("Rect")));
  EXPECT_EQ(model.selectedIsothermIndex(), 1);
  // The isotherm selected so announces its own changes, the one before not.
  QSignalSpy typeChanged(&model, &IsothermsModel::selectedIsothermTypeChanged);
  // The cast holds because the fake list contains only FakeRoi objects.
  static_cast<FakeRoi*>(m_document.rois().roiByName(QStringLiteral("B")))->setIsothermMax(60);
  EXPECT_EQ(typeChanged.count(), 1);
  static_cast<FakeRoi*>(m_document.rois().roiByName(QStringLiteral("A")))->setIsothermMin(60);
  EXPECT_EQ(typeChanged.count(), 1);

  // Rect is the active ROI before the deletion and is not touched by it. That A is active
  // afterwards shows that the model activates the isotherm it falls back to.
  model.deleteSelectedIsotherm();
  EXPECT_EQ(model.isothermStringList(), (QStringList{"A", "Iso3"}));
  EXPECT_EQ(m_document.rois().activeRoi()->name(), QStringLiteral("A"));
}

TEST_F(IsothermsModelTest, SelectionByNameAndPopup)
{
  m_document.rois().addIsotherm(QStringLiteral("A"), kAbove, 100, 0);
  m_document.rois().addIsotherm(QStringLiteral("B"), kBelow, 0, 50);
  IsothermsModel model(&m_document, nullptr);
  QSignalSpy popup(&model, &IsothermsModel::popupVisibleChanged);
  // An empty name and one that differs in case match nothing, and then neither the selection nor
  // the popup changes, despite the request to show it.
  model.setSelectedByIsothermName(QString(), true);
  model.setSelectedByIsothermName(QStringLiteral("b"), true);
  EXPECT_EQ(model.selectedIsothermIndex(), 0);
  EXPECT_EQ(popup.count(), 0);
  model.setSelectedByIsothermName(QStringLiteral("B"), true);
  EXPECT_EQ(model.selectedIsothermIndex(), 1);
  EXPECT_TRUE(model.popupVisible());
  EXPECT_EQ(popup.count(), 1);
}

TEST_F(IsothermsModelTest, ColumnsFollowTheRoisAndTheScale)
{
  // Four equal intervals have equal keys, so the later come first and each needs its own column.
  // Three fit, and I1 is left out.
  for (const char* name : {"I1", "I2", "I3", "I4"})
    m_document.rois().addIsotherm(QLatin1String(name), kInterval, 10, 20);
  IsothermsModel model(&m_document, nullptr);
  EXPECT_EQ(ColumnNames(model), (QStringList{"I4", "I3", "I2"}));
  EXPECT_TRUE(model.tooManyIsothermsToDisplayAll());
  // Replaced column lists go; the ROIs they listed stay.
  QPointer<QObject> replaced = model.colorBarIsoButtonColumns()->at(0);
  model.recalcColorBarIsoButtonColumns();
  // Replaced columns are removed with deleteLater, so the guarded pointer turns null only once
  // these events are delivered.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(replaced.isNull());
  EXPECT_EQ(m_document.rois().rois().size(), 4);

  // Three intervals remain for three columns, so I1 gets its place and the flag falls back to
  // false.
  m_document.rois().removeRoi(m_document.rois().roiByName(QStringLiteral("I4")));
  EXPECT_EQ(ColumnNames(model), (QStringList{"I3", "I2", "I1"}));
  EXPECT_FALSE(model.tooManyIsothermsToDisplayAll());

  // A limit change of any ROI lays the buttons out again.
  static_cast<FakeRoi*>(m_document.rois().roiByName(QStringLiteral("I1")))->setIsotherm(kInterval, 30, 40);
  // The widths are all 10, so the order stays I3, I2, I1. I2 overlaps I3 and opens the second
  // column; I1, now 30 to 40, is clear of I2 and joins it.
  EXPECT_EQ(ColumnNames(model), (QStringList{"I3", "I2,I1"}));

  // However often laid out, an ROI's change lays out once more, not once
  // per earlier layout.
  for (int i = 0; i < 5; ++i)
    model.recalcColorBarIsoButtonColumns();
  // This signal serves as a counter of layouts: it is sent for each one, even though the flag
  // stays false here. Connections piling up from earlier layouts would show as a count above 1.
  QSignalSpy recalculated(&model, &IsothermsModel::tooManyIsothermsToDisplayAllChanged);
  static_cast<FakeRoi*>(m_document.rois().roiByName(QStringLiteral("I2")))->setIsotherm(kInterval, 10, 21);
  EXPECT_EQ(recalculated.count(), 1);

  recalculated.clear();
  QSignalSpy typeChanged(&model, &IsothermsModel::selectedIsothermTypeChanged);
  // The bounds are indexes into the scale, so a new scale can shift them while the ROI limits stay
  // the same. The selection is announced once; the layout may be redone more than once, hence the
  // looser check.
  m_document.scale().changeScale();
  EXPECT_EQ(typeChanged.count(), 1);
  EXPECT_GE(recalculated.count(), 1);
}
