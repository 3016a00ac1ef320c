// Compiling and running expressions: values of every operator, boolean type
// and unit over stand-in documents, malformed programs, program limits, and
// the reading of frame-information texts and ROI statistics.

#include "qorir/functions/MeasFuncProgram.h"
#include "FakeMeasFuncContext.h"
#include "qorir/functions/ExpressionParser.h"
#include "qorir/functions/MeasFuncResolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <thread>

namespace qor::ir {
namespace {

using test::FakeDocument;
using test::FakeMeasFuncContext;

// kNone is the default in the document cases, for rows that end before a value is compared.
constexpr int kNone = MeasFuncValue::KindNone;
constexpr int kNum = MeasFuncValue::KindNumber;
constexpr int kBool = MeasFuncValue::KindBoolean;

// Outcome of one expression, stage by stage. A failed compile leaves the unit at Error and the
// value without a kind, so a stage that was not reached cannot pass for a result.
struct SRun
{
  bool compiled = false;
  bool evaluated = false;
  bool isBoolean = false;
  StandardUnit unit = StandardUnit::Error;
  MeasFuncValue value;
  QList<MeasFuncSymbol> symbols;
};

// Runs the whole path: compile the text, fill the symbol slots from the context, then evaluate. A
// null context stands for an expression without documents, and the resolving step is skipped.
SRun Compile(const QString& text, IMeasFuncContext* context)
{
  SRun run;
  QByteArray code;
  QList<MeasFuncValue> table;
  run.compiled = compileExpression(text, context, code, table, run.symbols, run.isBoolean, run.unit);
  if (!run.compiled) {
    // A failed compile must not leave half a program behind. EXPECT is used because an ASSERT
    // cannot return from a function that has a result.
    EXPECT_TRUE(code.isEmpty());
    return run;
  }
  // The order matters: resolving writes current values into the table that the program reads. When
  // a symbol has no value now, evaluation is not tried and run.value keeps its empty kind.
  run.evaluated =
      (context == nullptr || resolveSymbols(*context, run.symbols, table)) && evaluateCode(code, table, run.value);
  return run;
}

// Powers group from the left, so 2 ** 3 ** 2 is 8 ** 2 = 64 and not 512, and the minus sign binds
// tighter than the power: -2 ** 2 is 4. Division by // rounds down (-3.5 gives -4), whereas %
// keeps the sign of the left side (-7 % 2 is -1), so the two do not add up to the dividend for
// negative numbers. round() takes halves away from zero.
TEST(MeasFuncProgramTest, ConstantExpressionValues)
{
  struct SCase
  {
    const char16_t* text;
    int kind;
    // Angle rows are computed from 57.2958 and the short pi, as the functions do, and not from
    // full-precision constants.
    double number; // for booleans: 1 or 0
  };
  // With a NaN among the arguments, the order decides: max(1, 0/0) is NaN but max(0/0, 1) is 1.
  // The later argument survives in both rows.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An infinity takes part in bit operations as the largest 64-bit integer, whose low 32 bits are
  // all ones. That is why (1/0) & 1 gives 1.
  const double inf = std::numeric_limits<double>::infinity();
  // Bit operators work on the low 32 bits and give an unsigned result: -1 | 0 is 4294967295, and
  // 2.9 | 0 drops the fraction. Shifts multiply or divide by a power of two without going to
  // integers, so 5 >> 1 is 2.5 and 1 << 0.5 is the root of 2. Comparing with a boolean first turns
  // the number into one, which makes 2 == true hold, and 1e-101 already counts as zero. A
  // hexadecimal literal beyond 32 bits reads as 0.
  const SCase cases[] = {
      {u"2 ** 3 ** 2", kNum, 64},
      {u"- 2 ** 2", kNum, 4},
      {u"-2**2", kNum, 4},
      {u"7 // 2", kNum, 3},
      {u"- 7 // 2", kNum, -4},
      {u"-5 // 2", kNum, -3},
      {u"- 7 % 2", kNum, -1},
      {u"-5 % 3", kNum, -2},
      {u"round(- 2.5)", kNum, -3},
      {u"round(2.5)", kNum, 3},
      {u"1 / 0", kNum, inf},
      {u"0 / 0", kNum, nan},
      {u"pi", kNum, 3.14159265},
      {u"e", kNum, 2.718281828},
      {u"degtorad(180)", kNum, 180 / 57.2958},
      {u"radtodeg(pi)", kNum, 3.14159265 * 57.2958},
      {u"true + 1", kNum, 2},
      {u"number(true)", kNum, 1},
      {u"number(false)", kNum, 0},
      {u"bool(0.5)", kBool, 1},
      {u"bool(1e-101)", kBool, 0},
      {u"1e-101 == 0", kBool, 1},
      {u"2 == true", kBool, 1},
      {u"1 == true", kBool, 1},
      {u"0 == false", kBool, 1},
      {u"0 != false", kBool, 0},
      {u"1 != 1.0", kBool, 0},
      {u"0.5 == 0.5000001", kBool, 0},
      {u"~ 0", kNum, 4294967295.0},
      {u"~ -1", kNum, 0},
      {u"- 1 | 0", kNum, 4294967295.0},
      {u"5 ^ 3", kNum, 6},
      {u"6 & 3", kNum, 2},
      {u"-1 & 255", kNum, 255},
      {u"2.9 | 0", kNum, 2},
      {u"~(0/0)", kNum, 4294967295.0},
      {u"(1/0) & 1", kNum, 1},
      {u"(-1e300) | 0", kNum, 0},
      {u"1e300 | 0", kNum, 4294967295.0},
      {u"1 << 3", kNum, 8},
      {u"5 >> 1", kNum, 2.5},
      {u"1 << 0.5", kNum, std::sqrt(2.0)},
      {u"max(1, true)", kNum, 1},
      {u"min(3, 1, 2)", kNum, 1},
      {u"max(3, 9, 2, 9)", kNum, 9},
      {u"max(1, 0/0)", kNum, nan},
      {u"max(0/0, 1)", kNum, 1},
      {u"1 ? 2 : 3", kNum, 2},
      {u"0 ? 2 : 3", kNum, 3},
      {u"1 ? true : 3", kBool, 1},
      {u"0 ? true : 3", kNum, 3},
      {u"not 0", kBool, 1},
      {u"1 and 0 or 1", kBool, 1},
      {u"3 > 2", kBool, 1},
      {u"3 <= 2", kBool, 0},
      {u"0x1F", kNum, 31},
      {u"0xFFFFFFFF", kNum, 4294967295.0},
      {u"0x100000000", kNum, 0},
      {u"0x", kNum, 0},
      {u"+.5", kNum, 0.5},
      {u"1.", kNum, 1},
      {u"-.25e1", kNum, -2.5},
      {u"1e400", kNum, inf},
      {u"sqrt(-1)", kNum, nan},
      {u"log(100) + ln(e)", kNum, 2 + std::log(2.718281828)},
      {u"abs(-3) + floor(2.7) + ceil(2.1)", kNum, 3 + 2 + 3},
  };
  for (const SCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    // No context is needed, as these expressions refer to no document.
    const SRun run = Compile(text, nullptr);
    ASSERT_TRUE(run.compiled);
    ASSERT_TRUE(run.evaluated);
    ASSERT_EQ(run.value.kind, c.kind);
    if (c.kind == kBool) {
      EXPECT_EQ(run.value.boolean, c.number);
      // A boolean value leaves the number field at 0, and a number leaves the boolean field at 0,
      // so each kind has to be read from its own field.
      EXPECT_EQ(run.value.number, 0.0);
      // The static type is fixed at compile time, while the kind depends on the branch taken. "1 ?
      // true : 3" yields a boolean although the expression is not typed as one, hence the
      // exemption for conditionals.
      EXPECT_TRUE(run.isBoolean || text.contains(u'?'));
    } else if (std::isnan(c.number)) {
      // NaN is unequal to itself, so an ordinary comparison would fail here.
      EXPECT_TRUE(std::isnan(run.value.number));
    } else {
      EXPECT_DOUBLE_EQ(run.value.number, c.number);
      EXPECT_EQ(run.value.boolean, 0);
    }
    // Constants carry no unit, even through the angle functions.
    EXPECT_EQ(run.unit, StandardUnit::None);
  }
  // Boolean type: a conditional only when both branches are.
  EXPECT_TRUE(Compile(QStringLiteral("1 ? true : 2 > 1"), nullptr).isBoolean);
  EXPECT_FALSE(Compile(QStringLiteral("1 ? true : 3"), nullptr).isBoolean);
  // max gives a number even when all its arguments are boolean.
  EXPECT_FALSE(Compile(QStringLiteral("max(true, false)"), nullptr).isBoolean);
  // Constant pi is the written decimal, not the full-precision one.
  EXPECT_EQ(Compile(QStringLiteral("pi"), nullptr).value.number, 3.14159265);
}

// Both documents own an ROI called "Spot 1", with different values and units. Reading the wrong
// document therefore shows up as a wrong number or a wrong unit.
class MeasFuncSymbolsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ir1 = context.addDocument(QStringLiteral("IR 1"));
    // The factory temperature unit together with the Fahrenheit type makes the temperature
    // statistics of this document come out in Fahrenheit.
    ir1->unit = UnitTemperatureFactory;
    ir1->tempType = ETempType::Fahrenheit;
    FakeRoi* spot = ir1->addRoi(QStringLiteral("Spot 1"), 100.0);
    spot->data.maxValue = 120.0;
    spot->data.numPixels = 50.0;
    spot->data.area = 4.0;
    // While this is false some statistics have no value, as RoiEmissivityAndDistanceRules shows
    // for codes 12, 13, 18 and 22.
    spot->data.fovValid = true;
    // Exists but has no valid statistics: expressions on it must compile and then fail to
    // evaluate.
    ir1->addRoi(QStringLiteral("Cold"), 10.0)->data.statsValid = false;
    // Each row holds the name, the value as text, the type and the unit text. The type decides how
    // the text is read, so 0x10 as int becomes 16, and "cnt" and "deg C" must be recognised as
    // units.
    ir1->frameInfo.rows = {
        {QStringLiteral("Frame rate"), QStringLiteral("50"), QStringLiteral("double"), QStringLiteral("Hz")},
        {QStringLiteral("Trigger"), QStringLiteral("Y"), QStringLiteral("bool"), QString()},
        {QStringLiteral("Counter"), QStringLiteral("0x10"), QStringLiteral("int"), QStringLiteral("cnt")},
        {QStringLiteral("Sensor"), QStringLiteral("1.5e3"), QStringLiteral("float"), QStringLiteral("deg C")},
    };
    ir2 = context.addDocument(QStringLiteral("IR 2"));
    ir2->unit = UnitCounts;
    // Entry 0 is the emissivity. It differs from the 0.95 of IR 1, so that the two documents can
    // be told apart.
    ir2->objectParameters.values[0] = 0.5;
    ir2->addRoi(QStringLiteral("Spot 1"), 7.0);
  }

  using FakeRoi = test::FakeRoi;
  FakeMeasFuncContext context;
  FakeDocument* ir1 = nullptr;
  FakeDocument* ir2 = nullptr;
};

// A worker's view of the same documents: plain copies of their data, read by
// document and ROI name (never through the interface objects, which belong
// to another thread). Binding stays with the live context.
class CSnapshotContext : public IMeasFuncContext
{
public:
  // Copies everything that resolve() reads. It has to run on the interface thread before a worker
  // starts; later changes to the live documents do not reach the copy.
  explicit CSnapshotContext(const FakeMeasFuncContext& live) : m_live(live)
  {
    for (const auto& document : live.documents) {
      // The name is the key, so two documents of the same name would share one entry.
      SDocument& copy = m_documents[document->moduleName];
      copy.parameters = document->objectParameters.values;
      for (const auto& row : document->frameInfo.rows)
        copy.frameInfo[row.name] = {row.value, row.type};
      for (const auto& roi : document->rois)
        copy.rois[roi->name] = roi->data;
    }
  }

  // Gives a symbol its current value from the copies alone, and so may run on another thread. The
  // slot is written on success only; a missing document, ROI or row returns false and leaves it
  // untouched.
  bool resolve(const MeasFuncSymbol& symbol, MeasFuncValue& slot) override
  {
    const auto document = m_documents.find(symbol.documentName);
    // Functions are not part of the copy, so a symbol that refers to one is refused together with
    // unknown documents.
    if (symbol.kind == MeasFuncSymbol::KindFunction || document == m_documents.end())
      return false;
    const SDocument& data = document->second;
    switch (symbol.kind) {
    case MeasFuncSymbol::KindObjectParameter:
      // The array does not check its index, so the range test must come before the read.
      if (symbol.parameter < 0 || symbol.parameter >= kObjectParameterCount)
        return false;
      slot = MeasFuncValue::fromNumber(data.parameters[symbol.parameter]);
      return true;
    case MeasFuncSymbol::KindFrameInfo: {
      const auto row = data.frameInfo.find(symbol.name);
      if (row == data.frameInfo.end())
        return false;
      // The text is read with its type at every evaluation, through the shared frameInfoValue().
      slot = frameInfoValue(row->second.first, row->second.second);
      return true;
    }
    // Every remaining kind is taken as an ROI statistic. Parameters 0 and 1 are the document's
    // emissivity and distance, used when the ROI has none of its own in force.
    default: {
      const auto roi = data.rois.find(symbol.name);
      double value = 0.0;
      if (roi == data.rois.end() ||
          !roiStatisticValue(roi->second, symbol.statistic, data.parameters[0], data.parameters[1], value))
        return false;
      slot = MeasFuncValue::fromNumber(value);
      return true;
    }
    }
  }
  // From here on the calls go to the live context. They serve the binding at compile time and must
  // not be made from the worker.
  MeasurementFunctionModel* functionByName(const QString& name) const override { return m_live.functionByName(name); }
  QObject* documentByName(const QString& name) const override { return m_live.documentByName(name); }
  QUuid documentIdentity(const QObject* document) const override { return m_live.documentIdentity(document); }
  StandardUnit documentUnit(const QObject* document) const override { return m_live.documentUnit(document); }
  QObject* roiByName(const QObject* document, const QString& name) const override
  {
    return m_live.roiByName(document, name);
  }
  bool frameInfoField(const QObject* document, const QString& key, QString& type, QString& unit) const override
  {
    return m_live.frameInfoField(document, key, type, unit);
  }

private:
  struct SDocument
  {
    std::array<double, kObjectParameterCount> parameters{};
    // Value text and type by row name. The unit is left out because it is settled when the
    // expression is bound.
    std::map<QString, std::pair<QString, QString>> frameInfo;
    std::map<QString, MeasFuncRoiData> rois;
  };
  // A reference, so the live context has to outlive the snapshot.
  const FakeMeasFuncContext& m_live;
  std::map<QString, SDocument> m_documents;
};

// A text passes up to three stages: binding at compile time, reading the current value, and the
// arithmetic. Each row states how far it gets, and the static type and unit it has once it
// compiles.
TEST_F(MeasFuncSymbolsTest, ExpressionsOverDocuments)
{
  using U = StandardUnit;
  struct SCase
  {
    const char16_t* text;
    bool compiles;
    bool evaluates = false;
    int kind = kNone;
    double value = 0.0;
    bool isBoolean = false;
    // Sums keep a unit that both sides share: pixels plus pixels stay pixels, while Fahrenheit
    // minus the reflected temperature has none. A temperature times a pixel count stays
    // Fahrenheit, a quotient has no unit, and sqrt() and max() pass on the unit of the reference
    // they are given.
    U unit = U::None;
  };
  // Statistic and parameter names ignore case (VALUE, RELHUM), but the keywords doc and roi and
  // the frame-information keys do not, so "frame rate" fails where "Frame rate" binds. Names may
  // be quoted. A space after the dot breaks the reference, and objPar or roi without a document
  // does not bind.
  const SCase cases[] = {
      {u"doc[IR 1].roi[Spot 1].mean", true, true, kNum, 100, false, U::Fahrenheit},
      {u"doc[IR 1].roi[Spot 1].VALUE", true, true, kNum, 100, false, U::Fahrenheit},
      {u"doc[IR 1].roi[Spot 1].mean - doc[IR 1].objPar.reflTemp", true, true, kNum, 100 - 293.15, false, U::None},
      {u"doc[IR 1].roi[Spot 1].mean * doc[IR 1].roi[Spot 1].numpixels", true, true, kNum, 5000, false, U::Fahrenheit},
      {u"doc[IR 1].roi[Spot 1].numpixels * 2", true, true, kNum, 100, false, U::None},
      {u"doc[IR 1].roi[Spot 1].numpixels + doc[IR 1].roi[Spot 1].numpixels", true, true, kNum, 100, false,
       U::ImagePixels},
      {u"doc[IR 1].roi[Spot 1].mean / doc[IR 1].roi[Spot 1].area", true, true, kNum, 25, false, U::None},
      {u"sqrt(doc[IR 1].roi[Spot 1].area)", true, true, kNum, 2, false, U::SquareCentimeters},
      {u"max(doc[IR 1].roi[Spot 1].max, 0, 1)", true, true, kNum, 120, false, U::Fahrenheit},
      {u"doc[IR 1].objPar.RELHUM", true, true, kNum, 45, false, U::Percent},
      {u"doc[IR 1].objPar.dist", true, true, kNum, 2, false, U::Meters},
      {u"doc[IR 1].frameInfo[Frame rate]", true, true, kNum, 50, false, U::Hertz},
      {u"doc[IR 1].frameInfo[Trigger]", true, true, kBool, 1, true, U::None},
      {u"doc[IR 1].frameInfo[Counter]", true, true, kNum, 16, false, U::Counts},
      {u"doc[IR 1].frameInfo[Sensor]", true, true, kNum, 1500, false, U::Celsius},
      {u"doc[IR 1].frameInfo[Trigger] ? 1 : 2", true, true, kNum, 1, false, U::None},
      {u"doc[IR 2].roi[Spot 1].mean", true, true, kNum, 7, false, U::Counts},
      {u"doc[IR 2].roi[Spot 1].emiss", true, true, kNum, 0.5, false, U::None},
      {u"doc[IR 1].objPar.emiss - doc[IR 2].objPar.emiss", true, true, kNum, 0.95 - 0.5, false, U::None},
      {u"doc[\"IR 1\"].roi[\"Spot 1\"].max", true, true, kNum, 120, false, U::Fahrenheit},
      // An ROI without valid statistics compiles but has no value now.
      {u"doc[IR 1].roi[Cold].mean", true, false, kNone, 0, false, U::Fahrenheit},
      // Binding failures.
      {u"doc[IR 1].roi[Spot 9].mean", false},
      {u"doc[IR 1].roi[Spot 1].median", false},
      {u"doc[IR 3].objPar.emiss", false},
      {u"doc[IR 1].objPar.pressure", false},
      {u"doc[IR 1].frameInfo[Missing]", false},
      {u"doc[IR 1].frameInfo[frame rate]", false},
      {u"meas[Nothing]", false},
      {u"objPar.emiss", false},
      {u"roi[Spot 1].mean", false},
      {u"DOC[IR 1].ROI[Spot 1].MEAN", false},
      {u"doc[IR 1]. objPar.emiss", false},
  };
  for (const SCase& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    const SRun run = Compile(text, &context);
    ASSERT_EQ(run.compiled, c.compiles);
    if (!c.compiles)
      continue;
    // Type and unit come from the compile alone, so they are checked even for the Cold row, which
    // has no value.
    EXPECT_EQ(run.isBoolean, c.isBoolean);
    EXPECT_EQ(run.unit, c.unit);
    ASSERT_EQ(run.evaluated, c.evaluates);
    if (!c.evaluates)
      continue;
    ASSERT_EQ(run.value.kind, c.kind);
    // toNumber() lets the boolean Trigger row be compared as 1.
    EXPECT_DOUBLE_EQ(run.value.toNumber(), c.value);
  }
}

// The same compiled programs, evaluated on another thread over copies of
// the documents' data, give the same values as on the interface thread.
TEST_F(MeasFuncSymbolsTest, WorkerContextGivesTheInterfaceValues)
{
  // The expected results are 4706.85, true, 3000 and 45; the last expression has no value on
  // either side.
  const char16_t* expressions[] = {
      u"doc[IR 1].roi[Spot 1].mean * doc[IR 1].roi[Spot 1].numpixels - doc[IR 1].objPar.reflTemp",
      u"doc[IR 1].frameInfo[Trigger] and doc[IR 1].frameInfo[Counter] == 16",
      u"doc[IR 1].frameInfo[Sensor] / doc[IR 2].roi[Spot 1].emiss",
      u"max(doc[IR 1].roi[Spot 1].area, doc[IR 2].roi[Spot 1].mean, doc[IR 1].objPar.relhum)",
      u"doc[IR 1].roi[Cold].mean",
  };
  // One compiled program with its table and the result of each side, kept together so that the
  // worker needs nothing else but the snapshot.
  struct SJob
  {
    QByteArray code;
    QList<MeasFuncValue> table;
    QList<MeasFuncSymbol> symbols;
    bool interfaceOk = false;
    MeasFuncValue interfaceValue;
    bool workerOk = false;
    MeasFuncValue workerValue;
  };
  std::vector<SJob> jobs;
  for (const char16_t* expression : expressions) {
    SJob job;
    bool isBoolean = false;
    StandardUnit unit = StandardUnit::None;
    ASSERT_TRUE(
        compileExpression(QString::fromUtf16(expression), &context, job.code, job.table, job.symbols, isBoolean, unit));
    // Resolving writes into the table, so the interface run uses a copy. Otherwise the worker
    // would start from slots already filled here, and a value it failed to read could go
    // unnoticed.
    QList<MeasFuncValue> table = job.table;
    job.interfaceOk = resolveSymbols(context, job.symbols, table) && evaluateCode(job.code, table, job.interfaceValue);
    jobs.push_back(job);
  }
  // Taken on this thread while no worker is running yet.
  CSnapshotContext snapshot(context);
  // The jobs are shared by reference without a lock. This works because this thread leaves them
  // alone until join() returns.
  std::thread worker([&] {
    for (SJob& job : jobs)
      job.workerOk =
          resolveSymbols(snapshot, job.symbols, job.table) && evaluateCode(job.code, job.table, job.workerValue);
  });
  // Must come before the results are read: it ends the worker's writes and makes them visible
  // here.
  worker.join();
  for (size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(jobs[i].workerOk, jobs[i].interfaceOk);
    // Compares kind and value in one step. Two empty values count as unchanged, so the failed Cold
    // job passes as well.
    EXPECT_FALSE(measFuncValueChanged(jobs[i].interfaceValue, jobs[i].workerValue));
  }
  // Confirms that the two sides agree on Cold because both fail, not because both found a value.
  EXPECT_FALSE(jobs.back().interfaceOk);
}

// Five references need four slots, since mean and value name the same statistic. The emissivities
// of the two documents stay apart, because the document is part of what identifies a target.
TEST_F(MeasFuncSymbolsTest, SlotsAreSharedPerTarget)
{
  SRun run = Compile(QStringLiteral("doc[IR 1].roi[Spot 1].mean + doc[IR 1].roi[Spot 1].value + "
                                    "doc[IR 1].roi[Spot 1].max + doc[IR 1].objPar.emiss + doc[IR 2].objPar.emiss"),
                     &context);
  ASSERT_TRUE(run.compiled);
  ASSERT_EQ(run.symbols.size(), 4);
  EXPECT_EQ(run.symbols[0].slot, 0);
  EXPECT_EQ(run.symbols[1].slot, 1);
  EXPECT_EQ(run.symbols[2].slot, 2);
  EXPECT_EQ(run.symbols[3].slot, 3);
  EXPECT_EQ(run.symbols[2].documentName, QStringLiteral("IR 1"));
  EXPECT_EQ(run.symbols[3].documentName, QStringLiteral("IR 2"));
  EXPECT_EQ(run.symbols[3].documentId, ir2->id);
  // The shared slot is read twice, which gives 100 + 100 + 120 + 0.95 + 0.5 = 321.45.
  EXPECT_DOUBLE_EQ(run.value.number, 100 + 100 + 120 + 0.95 + 0.5);
}

// Statistics 10 and 11 are the emissivity and the distance. An ROI's own values count when its use
// flags are set and its type allows it; otherwise the document's 0.95 and 2.0 are returned.
TEST_F(MeasFuncSymbolsTest, RoiEmissivityAndDistanceRules)
{
  struct SCase
  {
    int32_t type;
    bool useOwn;
    double expectedEmissivity;
  };
  // Isotherms and the image ROI always read the document's values.
  const SCase cases[] = {{0, true, 0.7}, {0, false, 0.95}, {kIsothermRoiType, true, 0.95}, {kImageRoiType, true, 0.95}};
  for (const SCase& c : cases) {
    MeasFuncRoiData roi;
    roi.statsValid = true;
    roi.type = c.type;
    roi.useEmissivity = c.useOwn;
    roi.useDistance = c.useOwn;
    roi.emissivity = 0.7;
    roi.distance = 10.0;
    double value = 0.0;
    ASSERT_TRUE(roiStatisticValue(roi, 10, 0.95, 2.0, value));
    EXPECT_EQ(value, c.expectedEmissivity);
    ASSERT_TRUE(roiStatisticValue(roi, 11, 0.95, 2.0, value));
    // An expected emissivity of 0.7 marks the rows where the ROI's own values apply, so the
    // distance must then be its own 10.
    EXPECT_EQ(value, c.expectedEmissivity == 0.7 ? 10.0 : 2.0);
  }
  MeasFuncRoiData roi;
  roi.statsValid = true;
  roi.fovValid = false;
  double value = 0.0;
  // The first four codes are refused for lack of a valid field of view, and -1 because it is no
  // statistic at all.
  for (const int code : {12, 13, 18, 22, -1})
    EXPECT_FALSE(roiStatisticValue(roi, code, 1, 1, value)) << code;
  // Without valid statistics even code 0 is refused.
  roi.statsValid = false;
  EXPECT_FALSE(roiStatisticValue(roi, 0, 1, 1, value));
  // Every known code must have a unit, since Error would mean that the code was left out of the
  // unit table.
  for (int code = 0; code < kRoiStatisticCount; ++code)
    EXPECT_NE(roiStatisticUnit(code, StandardUnit::Kelvin), StandardUnit::Error);
  // Names match without regard to case, and an unknown one gives -1, which roiStatisticValue()
  // refuses in turn.
  EXPECT_EQ(roiStatisticCode(QStringLiteral("CenterY")), 21);
  EXPECT_EQ(roiStatisticCode(QStringLiteral("x")), 16);
  EXPECT_EQ(roiStatisticCode(QStringLiteral("centre")), -1);
  EXPECT_EQ(objectParameterIndex(QStringLiteral("REFLTEMP")), 2);
  EXPECT_EQ(objectParameterSignal(8), nullptr);
}

// Reading a text never fails: whatever does not fit its type becomes 0 or false, so a bad row
// still has a value. Type names ignore case.
TEST(MeasFuncResolutionTest, FrameInfoTexts)
{
  struct SCase
  {
    const char16_t* value;
    const char16_t* type;
    int kind;
    double number;
  };
  // A boolean accepts words such as Y, yes and t, or digits that are not all zero, however many
  // there are; "-1" is false. An int follows the C prefixes, so 010 is 8 and 09 is 0 because 9 is
  // no octal digit. Signs, trailing text and values past 4294967295 give 0, while spaces around
  // the number are ignored. The other types shown, and an empty one, read as a decimal number with
  // a point, and "1.5 K" as a whole is 0.
  const SCase cases[] = {
      {u"Y", u"bool", kBool, 1},
      {u"yes", u"BOOL", kBool, 1},
      {u"t", u"bool", kBool, 1},
      {u"no", u"bool", kBool, 0},
      {u"F", u"bool", kBool, 0},
      {u"2", u"bool", kBool, 1},
      {u"000", u"bool", kBool, 0},
      {u"-1", u"bool", kBool, 0},
      {u"maybe", u"bool", kBool, 0},
      {u"99999999999999999999", u"bool", kBool, 1},
      {u"0x10", u"int", kNum, 16},
      {u"010", u"int", kNum, 8},
      {u"12", u"Int", kNum, 12},
      {u"0b11", u"int", kNum, 0},
      {u"12abc", u"int", kNum, 0},
      {u"-1", u"int", kNum, 0},
      {u"4294967295", u"int", kNum, 4294967295.0},
      {u"4294967296", u"int", kNum, 0},
      {u"0x", u"int", kNum, 0},
      {u"09", u"int", kNum, 0},
      {u" 7 ", u"int", kNum, 7},
      {u"1.5e3", u"double", kNum, 1500},
      {u"1.5 K", u"double", kNum, 0},
      {u"+2.5", u"", kNum, 2.5},
      {u"-2.5", u"string", kNum, -2.5},
      {u"+-2", u"double", kNum, 0},
      {u"", u"double", kNum, 0},
      {u"1,5", u"double", kNum, 0},
      {u"1e999", u"double", kNum, std::numeric_limits<double>::infinity()},
  };
  for (const SCase& c : cases) {
    const MeasFuncValue value = frameInfoValue(QString::fromUtf16(c.value), QString::fromUtf16(c.type));
    // The trace names text and type, because the same text can stand under several types.
    SCOPED_TRACE(QString::fromUtf16(c.value).toStdString() + " as " + QString::fromUtf16(c.type).toStdString());
    EXPECT_EQ(value.kind, c.kind);
    EXPECT_EQ(value.toNumber(), c.number);
  }
}

TEST(MeasFuncProgramTest, IntegerReadingIsChecked)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(MeasFuncValue::fromNumber(nan).toInteger(), 0);
  EXPECT_EQ(MeasFuncValue::fromNumber(inf).toInteger(), INT64_MAX);
  EXPECT_EQ(MeasFuncValue::fromNumber(-inf).toInteger(), INT64_MIN);
  EXPECT_EQ(MeasFuncValue::fromNumber(9.3e18).toInteger(), INT64_MAX);
  EXPECT_EQ(MeasFuncValue::fromNumber(-2.9).toInteger(), -2);
  EXPECT_EQ(MeasFuncValue::fromBool(true).toInteger(), 1);
  EXPECT_EQ(MeasFuncValue().toInteger(), 0);
  // NaN differs from itself, so a function whose value stays NaN counts as changed at every
  // comparison.
  EXPECT_TRUE(measFuncValueChanged(MeasFuncValue::fromNumber(nan), MeasFuncValue::fromNumber(nan)));
  EXPECT_FALSE(measFuncValueChanged(MeasFuncValue::fromNumber(1), MeasFuncValue::fromNumber(1)));
  // A different kind is a change even where the numbers agree, as with 1 and true.
  EXPECT_TRUE(measFuncValueChanged(MeasFuncValue::fromNumber(1), MeasFuncValue::fromBool(true)));
  EXPECT_FALSE(measFuncValueChanged(MeasFuncValue(), MeasFuncValue()));
}

TEST(MeasFuncProgramTest, ProgramLayout)
{
  QByteArray code;
  QList<MeasFuncValue> table;
  QList<MeasFuncSymbol> symbols;
  // Both outputs start at values that a successful compile of these texts would replace, so a
  // write on failure would show.
  bool isBoolean = true;
  StandardUnit unit = StandardUnit::Kelvin;
  // The name x is unknown, so the whole text is rejected although the rest of it is well formed.
  ASSERT_TRUE(compileExpression(QStringLiteral("max(1, 2, 3) ? -x : 4"), nullptr, code, table, symbols, isBoolean,
                                unit) == false);
  // A failed parse leaves the type and unit as they were.
  EXPECT_TRUE(isBoolean);
  EXPECT_EQ(unit, StandardUnit::Kelvin);
  // Code 1 opens the program with the slot count, low byte first, and code 2 loads the slot given
  // by the next two bytes. Slots 0 and 1 hold the branches 5 and 4, slots 2 to 4 the arguments 1,
  // 2 and 3. Then 0x32 takes the maximum of three values, 0x25 picks a branch and 0 ends the
  // program. The length of 23 has to be given because the bytes contain zeros.
  ASSERT_TRUE(
      compileExpression(QStringLiteral("max(1, 2, 3) ? 5 : 4"), nullptr, code, table, symbols, isBoolean, unit));
  // The branches first, then the condition: the stack holds if-true,
  // if-false, condition.
  const QByteArray expected("\x01\x05\x00"
                            "\x02\x00\x00"
                            "\x02\x01\x00"
                            "\x02\x02\x00"
                            "\x02\x03\x00"
                            "\x02\x04\x00"
                            "\x32\x03\x00"
                            "\x25"
                            "\x00",
                            23);
  // Compared as hexadecimal text, so that a mismatch prints readable bytes.
  EXPECT_EQ(code.toHex(' '), expected.toHex(' '));
  ASSERT_EQ(table.size(), 5);
  // The program is rerun with the same table: the stack space stays behind
  // the slots and is reused.
  MeasFuncValue out;
  // The first run may lengthen the table by the stack space; the second must find that space and
  // add nothing.
  ASSERT_TRUE(evaluateCode(code, table, out));
  const qsizetype grown = table.size();
  ASSERT_TRUE(evaluateCode(code, table, out));
  EXPECT_EQ(table.size(), grown);
  // The maximum is 3, which is not zero, so the first branch is taken.
  EXPECT_EQ(out.number, 5.0);
}

// A damaged program must make evaluateCode() return false instead of reading outside the code, the
// table or the stack.
TEST(MeasFuncProgramTest, MalformedProgramsFail)
{
  struct SCase
  {
    const char* name;
    QByteArray code;
  };
  // Takes the bytes as uint8_t, so values such as 0xFF can be listed without a cast; the cast to
  // char happens once, here.
  const auto bytes = [](std::initializer_list<uint8_t> list) {
    QByteArray code;
    for (const uint8_t b : list)
      code.append(static_cast<char>(b));
    return code;
  };
  // The intact form is 1,1,0 for one slot, 2,0,0 to load it, and 0 to end. The rows cut it short,
  // point past the slots or the table, or leave an operator too few values: ExprAdd needs two,
  // ExprConditional three, and ExprMin and ExprMax as many as their count says, which may not be
  // zero.
  const SCase cases[] = {
      {"empty", bytes({})},
      {"no end byte", bytes({1, 1, 0, 2, 0, 0})},
      {"empty stack at end", bytes({1, 1, 0, 0})},
      {"cut-off header", bytes({1, 1})},
      {"cut-off load", bytes({1, 1, 0, 2, 0})},
      {"slot beyond the slots", bytes({1, 1, 0, 2, 1, 0, 0})},
      {"slot beyond the table", bytes({1, 1, 0, 2, 0xFF, 0xFF, 0})},
      {"header beyond the table", bytes({1, 0xFF, 0xFF, 0})},
      {"binary short", bytes({1, 1, 0, 2, 0, 0, ExprAdd, 0})},
      {"unary on empty stack", bytes({1, 1, 0, ExprSqrt, 0})},
      {"conditional short", bytes({1, 1, 0, 2, 0, 0, 2, 0, 0, ExprConditional, 0})},
      {"min of zero", bytes({1, 1, 0, 2, 0, 0, ExprMin, 0, 0, 0})},
      {"max beyond the stack", bytes({1, 1, 0, 2, 0, 0, ExprMax, 2, 0, 0})},
      {"max cut off", bytes({1, 1, 0, 2, 0, 0, ExprMax, 1})},
      {"code 12", bytes({1, 1, 0, 2, 0, 0, 12, 0})},
      {"no header: stack reads no slot", bytes({2, 0, 0, 0})},
  };
  for (const SCase& c : cases) {
    // A new table for each row, because a run may lengthen it and the bounds under test depend on
    // its size of one.
    QList<MeasFuncValue> table{MeasFuncValue::fromNumber(4.0)};
    MeasFuncValue out = MeasFuncValue::fromNumber(-1);
    EXPECT_FALSE(evaluateCode(c.code, table, out)) << c.name;
  }
  // Codes above 50 are skipped.
  QList<MeasFuncValue> table{MeasFuncValue::fromNumber(4.0)};
  MeasFuncValue out;
  // Codes 51 and 200 stand between the load and the end byte and change nothing, so the loaded 4
  // is the result. Code 12, below that limit, failed above.
  EXPECT_TRUE(evaluateCode(bytes({1, 1, 0, 2, 0, 0, 51, 200, 0}), table, out));
  EXPECT_EQ(out.number, 4.0);
}

TEST(MeasFuncProgramTest, SlotLimit)
{
  // A symbol slot per distinct reference, a slot per literal: past 65,535
  // slots the compile fails instead of wrapping the 16-bit header. The
  // length cap keeps texts well below that, so the walk is checked through
  // argument chains of the maximum length instead.
  QString text = QStringLiteral("max(1");
  // The 3 leaves room for one more ",1" and for the closing bracket, so the finished text stays
  // within the allowed length.
  while (text.size() + 3 <= kMaxExpressionLength)
    text += QStringLiteral(",1");
  text += u')';
  const SRun run = Compile(text, nullptr);
  ASSERT_TRUE(run.compiled);
  ASSERT_TRUE(run.evaluated);
  // All arguments are 1, so any other result would mean that a wrong slot was read.
  EXPECT_EQ(run.value.number, 1.0);
  // A deep left chain compiles without recursion.
  QString chain = QStringLiteral("1");
  while (chain.size() + 2 <= kMaxExpressionLength)
    chain += QStringLiteral("-1");
  // Each "-1" adds two characters, so a chain of length n holds (n - 1) / 2 subtractions.
  const SRun deep = Compile(chain, nullptr);
  ASSERT_TRUE(deep.evaluated);
  // Grouped from the left, "1-1-1" with its five characters gives 1 - 2 = -1. Grouping from the
  // right would swing between 0 and 1 instead.
  EXPECT_EQ(deep.value.number, 1.0 - (chain.size() - 1) / 2);
}

} // namespace
} // namespace qor::ir
