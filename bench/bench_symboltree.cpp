// The function list and the function editor's symbol tree on the interface
// thread (no per-pixel work, so no peer; latencies against their goals):
// - a whole tree rebuild, as on every change of the usable names, and a
//   rebuild with a two-word filter, as on every keystroke in the filter
//   field, for 4 documents x 50 ROIs x 20 frame fields + 100 functions
//   (about 3,800 nodes; goal 16 ms);
// - expanding and collapsing one document's ROI group (900 nodes below it);
// - one re-resolution over 100 invalid functions (as after each ROI drawn or
//   renamed);
// - a functions file of a chain of N functions, each reading the one before,
//   loaded into the list one by one.

#include "bench/BenchSandbox.h"
#include "qorir/functions/IMeasFuncDocuments.h"
#include "qorir/functions/MeasFuncVariablesTreeModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"

#include <benchmark/benchmark.h>

#include <QColor>
#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace qor::ir;

// 4 documents of 50 ROIs (shapes mixed) and 20 frame-information fields.
class CBenchDocuments : public IMeasFuncDocuments
{
public:
  CBenchDocuments()
  {
    for (int d = 0; d < 4; ++d) {
      auto document = std::make_unique<QObject>();
      document->setObjectName(QStringLiteral("IR %1").arg(d + 1));
      for (int r = 0; r < 50; ++r) {
        auto* roi = new QObject(document.get());
        roi->setObjectName(QStringLiteral("Spot %1").arg(r + 1));
        roi->setProperty("type", r % 12);
      }
      m_documents.push_back(std::move(document));
    }
    for (int f = 0; f < 20; ++f)
      m_fields.append(QStringLiteral("Field %1").arg(f + 1));
  }

  QList<QObject*> documents() const override
  {
    QList<QObject*> list;
    for (const auto& document : m_documents)
      list.append(document.get());
    return list;
  }
  QString moduleName(const QObject* document) const override { return document->objectName(); }
  QUuid documentIdentity(const QObject*) const override { return {}; }
  StandardUnit documentUnit(const QObject*) const override { return StandardUnit::Celsius; }
  bool documentIsFile(const QObject*) const override { return true; }
  QList<QObject*> rois(const QObject* document) const override { return document->children(); }
  QString roiName(const QObject* roi) const override { return roi->objectName(); }
  int32_t roiType(const QObject* roi) const override { return roi->property("type").toInt(); }
  bool roiData(const QObject*, MeasFuncRoiData& data) const override
  {
    data.statsValid = true;
    return true;
  }
  QStringList frameInfoNames(const QObject*) const override { return m_fields; }
  bool frameInfoRow(const QObject*, const QString& key, QString& value, QString& type, QString& unit) const override
  {
    value = QStringLiteral("1");
    type = QStringLiteral("int");
    unit.clear();
    return m_fields.contains(key);
  }
  bool objectParameter(const QObject*, int, double& value) const override
  {
    value = 1.0;
    return true;
  }
  QObject* frameInfoModel(const QObject*) const override { return nullptr; }
  QObject* objectParametersModel(const QObject*) const override { return nullptr; }
  QObject* roiListModel(const QObject*) const override { return nullptr; }

private:
  std::vector<std::unique_ptr<QObject>> m_documents;
  QStringList m_fields;
};

// Deferred deletes need an application object.
void EnsureApplication()
{
  EnsureSandboxedCoreApplication("bench_symboltree");
}

void FillFunctions(MeasurementFunctionsModel& list, const char* pattern)
{
  for (int i = 0; i < 100; ++i)
    list.createFunction(QStringLiteral("F%1").arg(i), QColor(), QString::fromLatin1(pattern).arg(i % 50 + 1),
                        StandardUnit::Error);
}

// The documents, 100 functions reading their ROIs and the tree over them.
struct STreeScene
{
  STreeScene()
  {
    FillFunctions(list, "doc[IR 1].roi[Spot %1].max");
    tree.setMeasurementFunctions(&list);
  }

  CBenchDocuments documents;
  MeasurementFunctionsModel list{&documents};
  MeasFuncVariablesTreeModel tree;
};

void TreeBenchmark(benchmark::State& state, const QString& filter)
{
  EnsureApplication();
  STreeScene scene;
  MeasFuncVariablesTreeModel& tree = scene.tree;
  tree.setFilter(filter);
  if (tree.nodes()->size() < 3000)
    std::abort();
  for (auto _ : state) {
    tree.update();
    // The old nodes go with the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["nodes"] = tree.nodes()->size();
}

void BM_SymbolTreeRebuild(benchmark::State& state)
{
  TreeBenchmark(state, QString());
}
BENCHMARK(BM_SymbolTreeRebuild)->Unit(benchmark::kMillisecond);

void BM_SymbolTreeRebuildFiltered(benchmark::State& state)
{
  TreeBenchmark(state, QStringLiteral("region mean"));
}
BENCHMARK(BM_SymbolTreeRebuildFiltered)->Unit(benchmark::kMillisecond);

// The first document's ROI group opened (its 50 ROI rows shown) and closed
// again after its ROIs were opened too (900 rows hidden).
void BM_SymbolTreeExpandCollapse(benchmark::State& state)
{
  EnsureApplication();
  STreeScene scene;
  const MeasFuncVariablesTreeModel& tree = scene.tree;
  auto* document = static_cast<MeasFuncVariablesNodeModel*>(tree.nodes()->items().at(0));
  auto* group = static_cast<MeasFuncVariablesNodeModel*>(document->children()->items().at(1));
  document->setExpanded(true);
  for (QObject* roi : group->children()->items())
    static_cast<MeasFuncVariablesNodeModel*>(roi)->setExpanded(true);
  if (group->children()->size() != 50)
    std::abort();
  for (auto _ : state) {
    group->setExpanded(true);
    group->setExpanded(false);
  }
}
BENCHMARK(BM_SymbolTreeExpandCollapse)->Unit(benchmark::kMicrosecond);

void BM_ReResolveHundredInvalid(benchmark::State& state)
{
  EnsureApplication();
  CBenchDocuments documents;
  MeasurementFunctionsModel list(&documents);
  FillFunctions(list, "doc[IR 1].roi[Missing %1].max + doc[IR 2].objPar.emiss");
  for (auto _ : state)
    list.reResolveMissingSymbols();
  if (list.getByName(QStringLiteral("F0"))->valid())
    std::abort();
}
BENCHMARK(BM_ReResolveHundredInvalid)->Unit(benchmark::kMicrosecond);

// A functions file holding a chain of N functions, each reading the one
// before, loaded into the list one by one; the top is read at the end.
void BM_BuildFunctionChain(benchmark::State& state)
{
  EnsureApplication();
  const int length = int(state.range(0));
  for (auto _ : state) {
    CBenchDocuments documents;
    MeasurementFunctionsModel list(&documents);
    list.createFunction(QStringLiteral("C0"), QColor(), QStringLiteral("doc[IR 1].objPar.emiss"), StandardUnit::Error);
    for (int i = 1; i < length; ++i)
      list.createFunction(QStringLiteral("C%1").arg(i), QColor(), QStringLiteral("meas[C%1] + 1").arg(i - 1),
                          StandardUnit::Error);
    MeasurementFunctionModel* top = list.getByName(QStringLiteral("C%1").arg(length - 1));
    if (top == nullptr || !top->valid())
      std::abort();
    benchmark::DoNotOptimize(top->doubleValue());
    state.PauseTiming();
    list.removeAllFunctions();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["functions"] = double(length);
}
BENCHMARK(BM_BuildFunctionChain)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
