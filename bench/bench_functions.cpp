// Measurement functions on the interface thread: compiling an expression of
// about 200 characters (goal 0.2 ms, once per edit), one evaluation of it
// (goal 2 us: resolving its symbols and running the program) and one frame
// of 100 functions (each made stale and read again, as the views do after
// new ROI statistics). Peer: the same expression written as a C++ lambda
// over the same values; the results are checked equal bit for bit before
// timing (the program's arithmetic is the lambda's, step for step).
//
// The function list and the editor's symbol tree are in bench_symboltree.

#include "qorir/functions/IMeasFuncContext.h"
#include "qorir/functions/MeasFuncProgram.h"
#include "qorir/functions/MeasFuncResolution.h"
#include "qorir/functions/MeasurementFunctionModel.h"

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
  // The object names are the keys that documentByName and roiByName compare with, so they must
  // match the bracketed names in the expressions exactly. fovValid is set for the box alone, the
  // one ROI whose area the expressions read.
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

  // Called for each symbol before a run, through resolveSymbols. The slot is written only on
  // success; a function symbol without a function, a parameter index out of range or a statistic
  // that can't be had returns false, and Evaluate then aborts.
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
      // ROIs are told apart by address: whatever is not m_spot is read as the box. That holds
      // because roiByName hands out just these two.
      const MeasFuncRoiData& roi = symbol.roi == &m_spot ? spot : box;
      if (!roiStatisticValue(roi, symbol.statistic, parameters[0], parameters[1], value))
        return false;
      slot = MeasFuncValue::fromNumber(value);
      return true;
    }
    }
  }
  // A linear search in which the first of two equal names wins; null when the name is unknown.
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
    // The cast is needed because the lookup is const but returns a mutable object. The pointer
    // refers to a member, so symbols that hold it must not outlive the context.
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
  // Type and unit are filled in even for an unknown key; only the return value tells whether the
  // field exists.
  bool frameInfoField(const QObject*, const QString& key, QString& type, QString& unit) const override
  {
    type = QStringLiteral("double");
    unit = QStringLiteral("Hz");
    return key == u"Rate";
  }
  QList<MeasurementFunctionModel*> functions() const override { return list; }

  MeasFuncRoiData spot;
  MeasFuncRoiData box;
  // Indexed by the symbol's parameter number. Index 2 (293.15) is the value ByHand subtracts where
  // the expression says reflTemp.
  double parameters[kObjectParameterCount] = {0.95, 2.0, 293.15, 290.0, 288.0, 0.9, 0.8, 45.0};
  QString rate = QStringLiteral("50");
  // Not owned: whoever appends a function must take it out again before the context could follow a
  // dead pointer.
  QList<MeasurementFunctionModel*> list;

private:
  QObject m_document;
  QObject m_spot;
  QObject m_box;
};

// Any change here needs the same change in ByHand, or CheckSame stops the run.
const QString kExpression = QStringLiteral(
    "doc[IR 1].roi[Spot 1].max - doc[IR 1].objPar.reflTemp + max(doc[IR 1].roi[Spot 1].mean, "
    "doc[IR 1].roi[Box].mean, 0) * 0.5 + (doc[IR 1].frameInfo[Rate] > 25 ? sqrt(doc[IR 1].roi[Box].area) : 1)");

// The expression by hand.
double ByHand(const CBenchContext& c)
{
  // The rate is kept as text and parsed on every call, so the peer pays for a text conversion too.
  const double rate = std::strtod(c.rate.toLatin1().constData(), nullptr);
  const double largest = std::max(std::max(c.spot.mean, c.box.mean), 0.0);
  // Evaluated left to right like the expression, since another order could round differently. With
  // the starting values: 48.5 - 293.15 + 31.25 * 0.5 + sqrt(12.5), about -225.489; the rate of 50
  // takes the sqrt branch.
  return c.spot.maxValue - c.parameters[2] + largest * 0.5 + (rate > 25 ? std::sqrt(c.box.area) : 1.0);
}

// The three parts belong together: resolveSymbols fills the table from the symbols, then
// evaluateCode runs the code over that table.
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

// Takes the compiled form as mutable because its table is refilled on every call; resolving must
// come before running.
double Evaluate(CBenchContext& context, SCompiled& compiled)
{
  MeasFuncValue out;
  if (!resolveSymbols(context, compiled.symbols, compiled.table) || !evaluateCode(compiled.code, compiled.table, out))
    std::abort();
  return out.number;
}

void CheckSame(double program, double reference)
{
  // Compares bits, not values, so 0.0 and -0.0 count as different.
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
  // Compiling and checking stay outside the loop, which times only resolving and running.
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
    // Letting the address escape makes the compiler assume the fields may have changed, so it
    // can't compute the result once and reuse it.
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
    // Listed before its expression is set, so a later function can find it by name.
    context.list.append(function.get());
    // Each fourth function reads the one before it: F3 is meas[F2] * 2 plus the box mean. F2 reads
    // no other function, so dependencies are one level deep.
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
    // All functions are updated before the first value is read, so no read mixes old and new
    // frames.
    for (auto& function : functions)
      function->update();
    double sum = 0.0;
    for (auto& function : functions)
      sum += function->doubleValue();
    benchmark::DoNotOptimize(sum);
  }
  // The functions are destroyed before the context, which was declared first; clearing the list
  // keeps it from holding dangling pointers meanwhile.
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
      // Ascending order matters: values[i - 1] must already be this frame's. In the first frame
      // the spot mean is 32.25, so values[2] is about -258.9 and values[3] about -490.05.
      values[i] = i % 4 == 3 ? values[i - 1] * 2 + context.box.mean : context.spot.mean - context.parameters[2] + i;
      sum += values[i];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HundredLambdasPeer)->Unit(benchmark::kMicrosecond);

} // namespace
