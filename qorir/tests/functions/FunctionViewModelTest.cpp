// The function entry of the measurement-functions module and its condition
// items: no camera uses a function here, so the condition state stays empty
// whatever documents are open, and updating it only announces that.

#include "qorir/functions/FunctionViewModel.h"
#include "qorir/functions/FunctionConditionModelToo.h"

#include "qorir/tests/functions/FakeMeasFuncContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QSignalSpy>

namespace qor::ir {
namespace {

TEST(FunctionViewModelTest, ConditionStateStaysEmpty)
{
  ObjectListModel documents(true);
  auto* live = new QObject;
  // A dynamic property, since a plain QObject has no isLive of its own. The second document goes
  // without it, so both cases are present.
  live->setProperty("isLive", true);
  documents.push_back(live);
  documents.push_back(new QObject);

  MeasurementFunctionModel function(nullptr);
  MeasurementFunctionModel other(nullptr);
  FunctionViewModel view(&function, &documents);
  EXPECT_EQ(view.func(), &function);
  EXPECT_FALSE(view.expanded());
  EXPECT_FALSE(view.usedAsStartCondition());
  EXPECT_FALSE(view.usedAsStopCondition());
  EXPECT_EQ(view.conditionListModel()->size(), 0);
  EXPECT_TRUE(view.dependentCamerasStringList().isEmpty());

  // A condition list that somehow holds items is emptied, in one removal.
  QPointer<QObject> item = new FunctionConditionModelToo(live, true, false, false);
  view.conditionListModel()->push_back(item);
  test::SignalRecorder recorder;
  // Watching starts after construction and the first checks, so the log holds only what the
  // updates below emit.
  recorder.watch(&view);
  QSignalSpy removed(view.conditionListModel(), &QAbstractItemModel::rowsRemoved);
  view.updateConditions({live});
  view.updateConditions({});
  // Two updates but one removal: the second finds the list already empty.
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(view.conditionListModel()->size(), 0);
  // Each update emits the same three signals in this order, even when nothing changed, so two
  // calls give six entries.
  EXPECT_EQ(recorder.take(), QStringList({"usedAsStartConditionChanged", "usedAsStopConditionChanged",
                                          "dependentCamerasStringListChanged", "usedAsStartConditionChanged",
                                          "usedAsStopConditionChanged", "dependentCamerasStringListChanged"}));
  // No event loop runs in this test, so pending deferred deletions are delivered by hand before
  // checking that the item is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(item.isNull());

  // Five calls give two signals: the view starts collapsed, so the first call changes nothing, and
  // neither do the repeated true and the function already set.
  view.setExpanded(false);
  view.setExpanded(true);
  view.setExpanded(true);
  view.setFunc(&function);
  view.setFunc(&other);
  EXPECT_EQ(recorder.take(), QStringList({"expandedChanged", "funcChanged"}));
  EXPECT_TRUE(view.expanded());

  // Without a documents list.
  FunctionViewModel bare(nullptr, nullptr);
  // Null is accepted for both the function and the documents list.
  EXPECT_EQ(bare.func(), nullptr);
  EXPECT_EQ(bare.conditionListModel()->size(), 0);
}

TEST(FunctionViewModelTest, ConditionItems)
{
  QObject document;
  // Any two of the three flags take all four combinations across these rows, so mixing up two of
  // them would fail a check.
  const struct
  {
    QObject* document;
    bool start;
    bool stop;
    bool inverted;
  } cases[] = {
      {&document, true, true, false},
      {&document, false, true, true},
      {nullptr, true, false, true},
      {nullptr, false, false, false},
  };
  for (const auto& row : cases) {
    FunctionConditionModelToo condition(row.document, row.start, row.stop, row.inverted);
    EXPECT_EQ(condition.docModel(), row.document);
    EXPECT_EQ(condition.isStartCondition(), row.start);
    EXPECT_EQ(condition.isStopCondition(), row.stop);
    EXPECT_EQ(condition.inverted(), row.inverted);
    // Expected with a document as well as without one.
    EXPECT_EQ(condition.cameraIdentity(), QStringLiteral("Unknown"));
  }
}

} // namespace
} // namespace qor::ir
