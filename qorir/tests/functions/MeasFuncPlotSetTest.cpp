// Temporal plots of functions: the sets they are evaluated from, where each
// plot is built (a document's worker, the multi-file build, or here), and
// the points pending plots get from the function's evaluations.

#include "qorir/functions/MeasFuncPlotSet.h"
#include "FakeMeasFuncContext.h"
#include "FakeMeasFuncDocuments.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/plots/TemporalPlotFuncContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace qor::ir {
namespace {

using test::FakeDocument;
using test::FakeMeasFuncDocuments;

// Logs each request as "request document-name".
class FakePlotRequests : public IMeasFuncPlotRequests
{
public:
  // Keeps a reference to the documents, whose moduleName() turns an object pointer into the name
  // that is logged.
  explicit FakePlotRequests(const FakeMeasFuncDocuments& documents) : m_documents(documents) {}
  void addToWorker(QObject* document, const TemporalPlotDataPtr&) override { log("add", document); }
  void removeFromWorker(QObject* document, const TemporalPlotDataPtr&) override { log("remove", document); }
  void buildOnWorker(QObject* document, const TemporalPlotDataPtr&) override { log("build", document); }
  void buildMultiFile(QObject* document, const TemporalPlotDataPtr&) override { log("multi", document); }
  // Hands over the log and empties it, so a check sees just the requests made since the previous
  // take(). Without a take() in between, old requests would run into the next comparison.
  QStringList take()
  {
    QStringList taken = requests;
    requests.clear();
    return taken;
  }
  QStringList requests;

private:
  void log(const char* request, QObject* document)
  {
    requests.append(QString::fromLatin1(request) + u' ' + m_documents.moduleName(document));
  }
  const FakeMeasFuncDocuments& m_documents;
};

// Two file documents and one live source, each with an ROI "R" of mean 10, are watched by one
// function list whose plot requests go to the logging fake.
class MeasFuncPlotSetTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    list.setPlotRequests(&requests);
    for (const char* name : {"IR 1", "IR 2", "Live"}) {
      FakeDocument* document = documents.add(QString::fromLatin1(name));
      document->addRoi(QStringLiteral("R"), 10.0);
      list.watchDocument(document);
    }
    // Live becomes a source that is not a file, which is what the routes and allFiles depend on.
    // IR 1 and IR 2 stay files.
    documents.find(QStringLiteral("Live"))->isFile = false;
    QCoreApplication::processEvents();
  }
  MeasurementFunctionModel* create(const char* name, const char* expression,
                                   StandardUnit overrideUnit = StandardUnit::Error)
  {
    return list.createFunction(QString::fromUtf8(name), QColor(), QString::fromUtf8(expression), overrideUnit);
  }

  // Members are built in this order: the list takes the address of the documents and the fake a
  // reference to them, so the documents have to come first.
  FakeMeasFuncDocuments documents;
  MeasurementFunctionsModel list{&documents};
  FakePlotRequests requests{documents};
};

// G reaches H twice, directly and through F, yet H is expected once, ahead of both functions that
// read it. In numbers G is (2H + 10) + H, so the copies must be evaluated in the order H, F, G.
TEST_F(MeasFuncPlotSetTest, SetsHoldDependenciesFirst)
{
  create("H", "doc[IR 2].objPar.emiss", StandardUnit::Percent);
  create("F", "meas[H] * 2 + doc[IR 1].roi[R].mean");
  MeasurementFunctionModel* g = create("G", "meas[F] + meas[H]");
  const MeasFuncSetPtr set = list.buildFunctionSet(g, 3);
  QStringList names;
  for (const MeasFuncDefinition& definition : set->definitions)
    names.append(definition.name);
  EXPECT_EQ(names, QStringList({"H", "F", "G"}));
  EXPECT_EQ(set->definitions.constFirst().detectedUnit, StandardUnit::Percent);
  EXPECT_EQ(set->root, g);
  EXPECT_EQ(set->align, 3);
  EXPECT_FALSE(set->circular);
  EXPECT_TRUE(set->built);
  // Entries follow the order of the definitions, not that of the documents: H reads IR 2 and comes
  // first, then F adds IR 1.
  ASSERT_EQ(set->entries.size(), 2);
  EXPECT_EQ(set->entries.at(0).documentName, QStringLiteral("IR 2"));
  EXPECT_EQ(set->entries.at(1).documentName, QStringLiteral("IR 1"));
  EXPECT_TRUE(set->allFiles);
  // The copies evaluate to the function's own value.
  EXPECT_DOUBLE_EQ(evaluateFunctionSet(*set).toNumber(), g->doubleValue());

  // A is created while B does not exist yet; creating B closes the loop. The set is still
  // returned, with the circular flag raised.
  create("A", "meas[B] + 1");
  MeasurementFunctionModel* b = create("B", "meas[A] + 1");
  EXPECT_TRUE(list.buildFunctionSet(b, 0)->circular);
  // A null function gives an empty set, not a null pointer, so the result can be dereferenced.
  EXPECT_TRUE(list.buildFunctionSet(nullptr, 0)->definitions.isEmpty());
}

// The route follows from the documents read: one document goes to its own worker, live or not;
// several files go to the multi-file build; no document at all, or a live source mixed with a
// file, stays pending in the list.
TEST_F(MeasFuncPlotSetTest, Routing)
{
  const struct
  {
    const char* expression;
    EMeasFuncPlotRoute route;
    const char* added;
    // The multi-file row names IR 2 first although IR 1 was added first, so the request goes to
    // the first document of the expression. A null text means that no request may be made.
    const char* built;
    const char* removed;
  } cases[] = {
      {"1 + 2", EMeasFuncPlotRoute::Pending, nullptr, nullptr, nullptr},
      {"doc[IR 1].roi[R].mean", EMeasFuncPlotRoute::DocumentWorker, "add IR 1", "build IR 1", "remove IR 1"},
      {"doc[Live].roi[R].mean", EMeasFuncPlotRoute::DocumentWorker, "add Live", "build Live", "remove Live"},
      {"doc[IR 2].roi[R].mean - doc[IR 1].roi[R].mean", EMeasFuncPlotRoute::MultiFile, nullptr, "multi IR 2", nullptr},
      {"doc[IR 1].roi[R].mean - doc[Live].roi[R].mean", EMeasFuncPlotRoute::Pending, nullptr, nullptr, nullptr},
  };
  int n = 0;
  for (const auto& row : cases) {
    // The counter gives every row its own function name, since functions from earlier rows stay in
    // the list.
    MeasurementFunctionModel* function = create(QByteArray::number(++n).constData(), row.expression);
    ASSERT_TRUE(function->valid()) << row.expression;
    const TemporalPlotDataPtr plot = list.createTemporalPlotData(function, 0);
    const auto expect = [](const char* request) {
      return request ? QStringList{QString::fromLatin1(request)} : QStringList{};
    };
    ASSERT_TRUE(plot->funcContext);
    EXPECT_EQ(measFuncPlotRoute(plot->funcContext->set), row.route) << row.expression;
    EXPECT_FALSE(plot->roi);
    EXPECT_EQ(plot->stat, ETemporalPlotStat::Mean);
    EXPECT_EQ(requests.take(), expect(row.added)) << row.expression;
    EXPECT_EQ(plot->multiFile, row.route == EMeasFuncPlotRoute::MultiFile) << row.expression;
    EXPECT_EQ(list.pendingPlots().contains(plot), row.route == EMeasFuncPlotRoute::Pending) << row.expression;
    // Building a pending plot sends no request: its points come from evaluations of the function
    // instead.
    list.buildTemporalPlot(plot);
    EXPECT_EQ(requests.take(), expect(row.built)) << row.expression;
    list.removeTemporalPlotData(plot);
    EXPECT_EQ(requests.take(), expect(row.removed)) << row.expression;
    EXPECT_FALSE(list.pendingPlots().contains(plot));
  }
}

TEST_F(MeasFuncPlotSetTest, RebuildWithdrawsThenHandsOver)
{
  MeasurementFunctionModel* function = create("F", "doc[IR 1].roi[R].mean");
  const TemporalPlotDataPtr plot = list.createTemporalPlotData(function, 0);
  // Drops the "add IR 1" of the creation, so that the next check sees the rebuild alone.
  requests.take();
  // A worker building with the old context keeps it: the rebuild cancels the
  // build and swaps a new context in.
  const std::shared_ptr<TemporalPlotFuncContext> held = plot->funcContext;
  plot->building = true;
  list.rebuildTemporalPlot(plot, function, 1);
  EXPECT_EQ(requests.take(), QStringList({"remove IR 1", "add IR 1"}));
  // Holding the old context also keeps its address in use, so a different pointer really means a
  // new object.
  EXPECT_NE(plot->funcContext, held);
  EXPECT_EQ(plot->funcContext->align, 1);
  EXPECT_EQ(held->align, 0);
  EXPECT_FALSE(plot->building);

  // Moved to two documents with a live one: off the worker, pending here.
  function->setExpression(QStringLiteral("doc[IR 1].roi[R].mean + doc[Live].roi[R].mean"));
  // Only the removal is logged: the plot leaves the worker it was on, and the pending route has no
  // worker to add it to.
  list.rebuildTemporalPlot(plot, function, 1);
  EXPECT_EQ(requests.take(), QStringList({"remove IR 1"}));
  EXPECT_TRUE(list.pendingPlots().contains(plot));

  // An invalid function leaves the plot as it is.
  function->setExpression(QStringLiteral("doc[Gone].roi[R].mean"));
  const std::shared_ptr<TemporalPlotFuncContext> kept = plot->funcContext;
  // The function no longer resolves, so the rebuild must stop before it withdraws anything or
  // replaces the context.
  list.rebuildTemporalPlot(plot, function, 1);
  EXPECT_EQ(plot->funcContext, kept);
  EXPECT_TRUE(requests.take().isEmpty());
}

TEST_F(MeasFuncPlotSetTest, PendingPlotsGetPoints)
{
  FakeDocument* file = documents.find(QStringLiteral("IR 1"));
  FakeDocument* live = documents.find(QStringLiteral("Live"));
  MeasurementFunctionModel* function = create("F", "doc[IR 1].roi[R].mean + doc[Live].roi[R].mean");
  MeasurementFunctionModel* constant = create("C", "42");
  const TemporalPlotDataPtr plot = list.createTemporalPlotData(function, 0);
  const TemporalPlotDataPtr constantPlot = list.createTemporalPlotData(constant, 0);
  QSignalSpy updated(&list, &MeasurementFunctionsModel::temporalPlotUpdated);

  live->playing = true;
  live->frameNumber = 5;
  // First point: 10 from the file plus 10 from Live.
  ASSERT_TRUE(function->evaluate());
  ASSERT_EQ(plot->values.size(), 1);
  EXPECT_EQ(plot->values.at(0), 20.0f);
  // The plot counts its own frames from 0, whatever the source shows; Live is at frame 5 here.
  // Times likewise start at 0, relative to baseTime.
  EXPECT_EQ(plot->frameNumbers, QList<uint64_t>{0});
  EXPECT_EQ(plot->times, QList<int64_t>{0});
  EXPECT_GT(plot->baseTime, 0);
  EXPECT_EQ(updated.count(), 1);

  // The live source still shows frame 5: the last point is replaced.
  live->roi(QStringLiteral("R"))->data.mean = 15.0;
  // 10 + 15 = 25 overwrites the 20, but still counts as an update.
  ASSERT_TRUE(function->evaluate());
  ASSERT_EQ(plot->values.size(), 1);
  EXPECT_EQ(plot->values.at(0), 25.0f);

  // A new frame: a new point.
  live->frameNumber = 6;
  file->roi(QStringLiteral("R"))->data.mean = 1.0;
  // 1 + 15 = 16, stored as a second point because Live moved on to frame 6.
  ASSERT_TRUE(function->evaluate());
  ASSERT_EQ(plot->values.size(), 2);
  EXPECT_EQ(plot->values.at(1), 16.0f);
  EXPECT_EQ(plot->frameNumbers, (QList<uint64_t>{0, 1}));
  ASSERT_EQ(plot->times.size(), 2);
  // Two evaluations can fall into the same clock tick, so a time of 0 is allowed.
  EXPECT_GE(plot->times.at(1), 0);

  // A failed evaluation adds nothing; nor does another function's.
  live->frameNumber = 7;
  live->roi(QStringLiteral("R"))->data.statsValid = false;
  EXPECT_FALSE(function->evaluate());
  // This change stays unseen until the last step, because evaluating the constant must not refresh
  // the other function's plot.
  file->roi(QStringLiteral("R"))->data.mean = 2.0;
  ASSERT_TRUE(constant->evaluate());
  EXPECT_EQ(plot->values.size(), 2);

  // A function over no document never gets a point.
  EXPECT_TRUE(constantPlot->values.isEmpty());
  // Three updates: a point added, the same point replaced, and another added.
  EXPECT_EQ(updated.count(), 3);

  // The live source closes and is gone: its entry is skipped (its slot keeps
  // the last value it gave), the file's value is read anew.
  documents.close(QStringLiteral("Live"));
  // Called directly, without evaluating the function, whose live source is gone. The file now
  // gives 2 and the slot of Live still holds 15, so the new point is 17.
  list.updatePendingPlots(function);
  ASSERT_EQ(plot->values.size(), 3);
  EXPECT_EQ(plot->values.at(2), 17.0f);
  EXPECT_EQ(updated.count(), 4);
}

} // namespace
} // namespace qor::ir
