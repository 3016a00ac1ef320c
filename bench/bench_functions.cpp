// Measurement functions on the interface thread: compiling an expression of
// about 200 characters (goal 0.2 ms, once per edit), one evaluation of it
// (goal 2 us: resolving its symbols and running the program) and one frame
// of 100 functions (each made stale and read again, as the views do after
// new ROI statistics). Peer: the same expression written as a C++ lambda
// over the same values; the results are checked equal bit for bit before
// timing (the program's arithmetic is the lambda's, step for step).
//
// The function list and the editor's symbol tree (no per-pixel work, so no
// peer): a whole tree rebuild, and a rebuild with a filter, for 4 documents
// x 50 ROIs x 20 frame fields + 100 functions (about 3,800 nodes; goal 16 ms,
// one keystroke); one re-resolution over 100 invalid functions.

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncProgram.h"
#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/functions/MeasFuncVariablesTreeModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <QObject>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace qor::ir;

// One document "IR 1" with the ROIs "Spot 1" and "Box", its object
// parameters and one frame-information row.
class CBenchContext : public IMeasFuncContext
{
public:
  CBenchContext()
  {
    m_document.setObjectName(QStringLiteral("IR 1"));
    m_spot.setObjectName(QStringLiteral("Spot 1"));
    m_box.setObjectName(QStringLiteral("Box"));
    spot.statsValid = box.statsValid = true;
    box.fovValid = true;
    spot.mean = 31.25;
    spot.maxValue = 48.5;
    box.mean = 27.75;
    box.area = 12.5;
  }

  bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) override
  {
    switch (symbol.kind) {
    case MeasFuncSymbol::KindFunction:
      if (symbol.function == nullptr)
        return false;
      slot = symbol.function->referenceValue();
      return true;
    case MeasFuncSymbol::KindObjectParameter:
      if (symbol.parameter < 0 || symbol.parameter >= kObjectParameterCount)
        return false;
      slot = MeasFuncValue::fromNumber(parameters[symbol.parameter]);
      return true;
    case MeasFuncSymbol::KindFrameInfo:
      slot = frameInfoValue(rate, QStringLiteral("double"));
      return true;
    default: {
      double value = 0.0;
      const MeasFuncRoiData& roi = symbol.roi == &m_spot ? spot : box;
      if (!roiStatisticValue(roi, symbol.statistic, parameters[0], parameters[1], value))
        return false;
      slot = MeasFuncValue::fromNumber(value);
      return true;
    }
    }
  }
  MeasurementFunctionModel* functionByName(const QString& name) const override
  {
    for (MeasurementFunctionModel* function : list) {
      if (function->name() == name)
        return function;
    }
    return nullptr;
  }
  QObject* documentByName(const QString& moduleName) const override
  {
    return moduleName == m_document.objectName() ? const_cast<QObject*>(&m_document) : nullptr;
  }
  QUuid documentIdentity(const QObject*) const override { return {}; }
  StandardUnit documentUnit(const QObject*) const override { return StandardUnit::Celsius; }
  QObject* roiByName(const QObject*, const QString& name) const override
  {
    if (name == m_spot.objectName())
      return const_cast<QObject*>(&m_spot);
    return name == m_box.objectName() ? const_cast<QObject*>(&m_box) : nullptr;
  }
  bool frameInfoField(const QObject*, const QString& key, QString& type, QString& unit) const override
  {
    type = QStringLiteral("double");
    unit = QStringLiteral("Hz");
    return key == u"Rate";
  }
  QList<MeasurementFunctionModel*> functions() const override { return list; }

  MeasFuncRoiData spot;
  MeasFuncRoiData box;
  double parameters[kObjectParameterCount] = {0.95, 2.0, 293.15, 290.0, 288.0, 0.9, 0.8, 45.0};
  QString rate = QStringLiteral("50");
  QList<MeasurementFunctionModel*> list;

private:
  QObject m_document;
  QObject m_spot;
  QObject m_box;
};

const QString kExpression = QStringLiteral(
    "doc[IR 1].roi[Spot 1].max - doc[IR 1].objPar.reflTemp + max(doc[IR 1].roi[Spot 1].mean, "
    "doc[IR 1].roi[Box].mean, 0) * 0.5 + (doc[IR 1].frameInfo[Rate] > 25 ? sqrt(doc[IR 1].roi[Box].area) : 1)");

// The expression by hand.
double ByHand(const CBenchContext& c)
{
  const double rate = std::strtod(c.rate.toLatin1().constData(), nullptr);
  const double largest = std::max(std::max(c.spot.mean, c.box.mean), 0.0);
  return c.spot.maxValue - c.parameters[2] + largest * 0.5 + (rate > 25 ? std::sqrt(c.box.area) : 1.0);
}

struct SCompiled
{
  QByteArray code;
  QList<MeasFuncValue> table;
  QList<MeasFuncSymbol> symbols;
};

SCompiled Compile(CBenchContext& context, const QString& text)
{
  SCompiled compiled;
  bool isBoolean = false;
  StandardUnit unit = StandardUnit::None;
  if (!compileExpression(text, &context, compiled.code, compiled.table, compiled.symbols, isBoolean, unit)) {
    std::fprintf(stderr, "bench_functions: the expression does not compile\n");
    std::abort();
  }
  return compiled;
}

double Evaluate(CBenchContext& context, SCompiled& compiled)
{
  MeasFuncValue out;
  if (!resolveSymbols(context, compiled.symbols, compiled.table) || !evaluateCode(compiled.code, compiled.table, out))
    std::abort();
  return out.number;
}

void CheckSame(double program, double reference)
{
  if (std::memcmp(&program, &reference, sizeof(double)) != 0) {
    std::fprintf(stderr, "bench_functions: program %.17g, by hand %.17g\n", program, reference);
    std::abort();
  }
}

void BM_CompileExpression(benchmark::State& state)
{
  CBenchContext context;
  for (auto _ : state) {
    SCompiled compiled = Compile(context, kExpression);
    benchmark::DoNotOptimize(compiled.code.data());
  }
  state.counters["chars"] = kExpression.size();
}
BENCHMARK(BM_CompileExpression)->Unit(benchmark::kMicrosecond);

void BM_EvaluateProgram(benchmark::State& state)
{
  CBenchContext context;
  SCompiled compiled = Compile(context, kExpression);
  CheckSame(Evaluate(context, compiled), ByHand(context));
  for (auto _ : state) {
    context.spot.maxValue += 0.0; // values re-read every time
    benchmark::DoNotOptimize(Evaluate(context, compiled));
  }
}
BENCHMARK(BM_EvaluateProgram)->Unit(benchmark::kNanosecond);

void BM_EvaluateLambdaPeer(benchmark::State& state)
{
  CBenchContext context;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&context);
    benchmark::DoNotOptimize(ByHand(context));
  }
}
BENCHMARK(BM_EvaluateLambdaPeer)->Unit(benchmark::kNanosecond);

// 100 functions, a quarter of them reading another function: each frame
// makes all of them stale and reads every value.
void BM_HundredFunctionsPerFrame(benchmark::State& state)
{
  CBenchContext context;
  std::vector<std::unique_ptr<MeasurementFunctionModel>> functions;
  for (int i = 0; i < 100; ++i) {
    auto function = std::make_unique<MeasurementFunctionModel>(&context);
    function->setName(QStringLiteral("F%1").arg(i));
    context.list.append(function.get());
    function->setExpression(i % 4 == 3
                                ? QStringLiteral("meas[F%1] * 2 + doc[IR 1].roi[Box].mean").arg(i - 1)
                                : QStringLiteral("doc[IR 1].roi[Spot 1].mean - doc[IR 1].objPar.reflTemp + %1").arg(i));
    functions.push_back(std::move(function));
  }
  for (auto& function : functions) {
    if (!function->valid())
      std::abort();
  }
  for (auto _ : state) {
    context.spot.mean += 1.0;
    for (auto& function : functions)
      function->update();
    double sum = 0.0;
    for (auto& function : functions)
      sum += function->doubleValue();
    benchmark::DoNotOptimize(sum);
  }
  context.list.clear();
}
BENCHMARK(BM_HundredFunctionsPerFrame)->Unit(benchmark::kMicrosecond);

void BM_HundredLambdasPeer(benchmark::State& state)
{
  CBenchContext context;
  std::vector<double> values(100);
  for (auto _ : state) {
    context.spot.mean += 1.0;
    benchmark::DoNotOptimize(&context);
    double sum = 0.0;
    for (int i = 0; i < 100; ++i) {
      values[i] = i % 4 == 3 ? values[i - 1] * 2 + context.box.mean : context.spot.mean - context.parameters[2] + i;
      sum += values[i];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HundredLambdasPeer)->Unit(benchmark::kMicrosecond);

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
  static int argc = 1;
  static char name[] = "bench_functions";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr)
    new QCoreApplication(argc, argv);
}

void FillFunctions(MeasurementFunctionsModel& list, const char* pattern)
{
  for (int i = 0; i < 100; ++i)
    list.createFunction(QStringLiteral("F%1").arg(i), QColor(), QString::fromLatin1(pattern).arg(i % 50 + 1),
                        StandardUnit::Error);
}

void TreeBenchmark(benchmark::State& state, const QString& filter)
{
  EnsureApplication();
  CBenchDocuments documents;
  MeasurementFunctionsModel list(&documents);
  FillFunctions(list, "doc[IR 1].roi[Spot %1].max");
  MeasFuncVariablesTreeModel tree;
  tree.setMeasurementFunctions(&list);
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
