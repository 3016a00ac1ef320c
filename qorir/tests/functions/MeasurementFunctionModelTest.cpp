// The function model over stand-in documents: what each change emits, in
// order, and whether the functions stay valid, invalid and current through
// scripted changes (references between functions, ROIs removed and added
// again, documents closed, unit overrides).

#include "qorir/functions/MeasurementFunctionModel.h"
#include "FakeMeasFuncContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

namespace qor::ir {
namespace {

using test::FakeDocument;
using test::FakeMeasFuncContext;
using test::SignalRecorder;

QStringList Log(std::initializer_list<const char*> names)
{
  QStringList list;
  for (const char* name : names)
    list.append(QString::fromLatin1(name));
  return list;
}

TEST(MeasurementFunctionModelTest, NewFunctionAndConstantExpression)
{
  FakeMeasFuncContext context;
  MeasurementFunctionModel function(&context);
  EXPECT_FALSE(function.valid());
  EXPECT_FALSE(function.hasValue());
  EXPECT_EQ(function.value(), QStringLiteral("Undefined"));
  EXPECT_EQ(function.overrideUnit(), StandardUnit::Error);
  EXPECT_FALSE(function.unitOverridden());

  SignalRecorder recorder;
  recorder.watch(&function);
  function.setExpression(QStringLiteral("2 * pi"));
  EXPECT_EQ(recorder.take(),
            Log({"expressionChanged", "validChanged", "valueChanged", "hasValueChanged", "isConstantChanged",
                 "isSingleDocumentChanged", "isFileChanged", "dependenciesChanged", "dirtyPlots"}));
  EXPECT_TRUE(function.valid());
  EXPECT_TRUE(function.isConstant());
  EXPECT_FALSE(function.isSingleDocument());
  EXPECT_FALSE(function.isMultiDocument());
  EXPECT_TRUE(function.isFile());
  EXPECT_EQ(function.value(), QStringLiteral("6.28319"));

  // The same text does not recompile; another letter case does.
  function.setExpression(QStringLiteral("2 * pi"));
  EXPECT_TRUE(recorder.take().isEmpty());
  function.setExpression(QStringLiteral("2 * PI"));
  EXPECT_EQ(recorder.take(), Log({"expressionChanged", "dependenciesChanged", "dirtyPlots"}));

  // A text that no longer compiles clears the value.
  function.setExpression(QStringLiteral("2 *"));
  EXPECT_EQ(recorder.take(),
            Log({"expressionChanged", "validChanged", "invalidated", "hasValueChanged", "valueChanged", "dirtyPlots"}));
  EXPECT_FALSE(function.hasValue());
  EXPECT_EQ(function.value(), QStringLiteral("Undefined"));
  EXPECT_TRUE(function.isConstant()); // flags stay from the last good compile

  function.setExpression(QStringLiteral("3 > 2"));
  EXPECT_EQ(recorder.take(), Log({"expressionChanged", "validChanged", "isBooleanChanged", "valueChanged",
                                  "hasValueChanged", "dependenciesChanged", "dirtyPlots"}));
  EXPECT_EQ(context.booleanRebuilds, 1);
  EXPECT_EQ(function.value(), QStringLiteral("True"));
  EXPECT_EQ(function.doubleValue(), 1.0);
  EXPECT_TRUE(function.boolValue());
}

TEST(MeasurementFunctionModelTest, ValueTexts)
{
  FakeMeasFuncContext context;
  MeasurementFunctionModel function(&context);
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"0.1", u"0.1"},     {u"pi", u"3.14159"}, {u"10 ** 21", u"1e+21"}, {u"1234567", u"1.23457e+06"},
      {u"false", u"False"}, {u"1 / 0", u"inf"},
  };
  for (const auto& [expression, text] : cases) {
    function.setExpression(QString::fromUtf16(expression));
    EXPECT_EQ(function.value(), QString::fromUtf16(text)) << QString::fromUtf16(expression).toStdString();
  }
}

TEST(MeasurementFunctionModelTest, OverrideUnitAndRename)
{
  FakeMeasFuncContext context;
  FakeDocument* document = context.addDocument(QStringLiteral("IR 1"));
  document->unit = UnitTemperatureFactory;
  document->tempType = ETempType::Celsius;
  document->addRoi(QStringLiteral("Spot 1"), 30.0);
  MeasurementFunctionModel* f = context.addFunction(QStringLiteral("F"), QStringLiteral("doc[IR 1].roi[Spot 1].max"));
  MeasurementFunctionModel* g = context.addFunction(QStringLiteral("G"), QStringLiteral("1"));
  EXPECT_EQ(f->detectedUnit(), StandardUnit::Celsius);
  EXPECT_EQ(f->unitString(), QStringLiteral("deg C"));

  SignalRecorder recorder;
  recorder.watch(g);
  g->setOverrideUnit(StandardUnit::Celsius);
  EXPECT_EQ(recorder.take(), Log({"overrideUnitChanged", "unitChanged"}));
  EXPECT_TRUE(g->unitOverridden());
  EXPECT_EQ(g->unit(), StandardUnit::Celsius);
  EXPECT_EQ(g->unitString(), QStringLiteral("deg C"));
  g->setOverrideUnit(StandardUnit::Celsius);
  EXPECT_TRUE(recorder.take().isEmpty());
  // A code outside the table from a file or the views means no override.
  g->setOverrideUnit(static_cast<StandardUnit>(500));
  EXPECT_EQ(recorder.take(), Log({"overrideUnitChanged", "unitChanged"}));
  EXPECT_EQ(g->overrideUnit(), StandardUnit::Error);
  EXPECT_EQ(g->unit(), StandardUnit::None);

  // A name another function has is refused without a signal.
  g->setName(QStringLiteral("F"));
  EXPECT_TRUE(recorder.take().isEmpty());
  EXPECT_EQ(g->name(), QStringLiteral("G"));
  g->setName(QStringLiteral("g"));
  EXPECT_EQ(recorder.take(), Log({"nameChanged"}));

  // The document's unit changes: the function recompiles and follows.
  SignalRecorder fRecorder;
  fRecorder.watch(f);
  document->setUnit(UnitTemperatureFactory, ETempType::Kelvin);
  EXPECT_TRUE(fRecorder.log.isEmpty()); // at the next turn of the event loop
  QCoreApplication::processEvents();
  EXPECT_EQ(fRecorder.take(), Log({"detectedUnitChanged", "unitChanged", "dependenciesChanged", "dirtyPlots"}));
  EXPECT_EQ(f->unit(), StandardUnit::Kelvin);
}

TEST(MeasurementFunctionModelTest, RoiRemovedAndAddedAgainAndStatisticsUpdates)
{
  FakeMeasFuncContext context;
  FakeDocument* document = context.addDocument(QStringLiteral("IR 1"));
  test::FakeRoi* roi = document->addRoi(QStringLiteral("Spot 1"), 30.0);
  MeasurementFunctionModel* f =
      context.addFunction(QStringLiteral("F"), QStringLiteral("doc[IR 1].roi[Spot 1].mean + 1"));
  ASSERT_TRUE(f->valid());
  EXPECT_TRUE(f->isSingleDocument());
  EXPECT_EQ(f->doubleValue(), 31.0);

  SignalRecorder recorder;
  recorder.watch(f);
  // New statistics: the value goes stale; reading it evaluates silently.
  roi->data.mean = 40.0;
  Q_EMIT roi->statsChanged();
  Q_EMIT roi->statsChanged();
  EXPECT_EQ(recorder.take(), Log({"valueChanged"}));
  EXPECT_TRUE(f->isStale());
  EXPECT_EQ(f->doubleValue(), 41.0);
  EXPECT_TRUE(recorder.take().isEmpty());

  // Statistics that become invalid: no value.
  roi->data.statsValid = false;
  Q_EMIT roi->statsChanged();
  EXPECT_FALSE(f->hasValue());
  EXPECT_EQ(recorder.take(), Log({"valueChanged", "hasValueChanged"}));
  roi->data.statsValid = true;
  Q_EMIT roi->statsChanged();
  EXPECT_EQ(recorder.take(), Log({"hasValueChanged", "valueChanged"}));
  EXPECT_TRUE(f->hasValue());

  Q_EMIT roi->isothermChanged();
  EXPECT_EQ(recorder.take(), Log({"dirtyPlots"}));

  document->removeRoi(QStringLiteral("Spot 1"));
  EXPECT_EQ(recorder.take(), Log({"validChanged", "invalidated", "hasValueChanged", "valueChanged"}));
  EXPECT_FALSE(f->valid());
  EXPECT_FALSE(f->hasValue());

  document->addRoi(QStringLiteral("Spot 1"), 5.0);
  context.reResolveMissingSymbols();
  EXPECT_EQ(recorder.take(),
            Log({"validChanged", "valueChanged", "hasValueChanged", "dependenciesChanged", "dirtyPlots"}));
  EXPECT_TRUE(f->valid());
  EXPECT_EQ(f->doubleValue(), 6.0);

  // A rename of the ROI invalidates (the expression keeps the old name).
  Q_EMIT document->roi(QStringLiteral("Spot 1"))->nameChanged();
  EXPECT_FALSE(f->valid());
}

TEST(MeasurementFunctionModelTest, DocumentClosedInvalidatesReadersAndTheirReaders)
{
  FakeMeasFuncContext context;
  FakeDocument* document = context.addDocument(QStringLiteral("IR 1"));
  document->frameInfo.rows = {{QStringLiteral("Frame"), QStringLiteral("7"), QStringLiteral("int"), QString()}};
  // The recorder hears F before G does, so its log is in emission order.
  SignalRecorder recorder;
  MeasurementFunctionModel* f =
      context.addFunction(QStringLiteral("F"), QStringLiteral("doc[IR 1].frameInfo[Frame] * doc[IR 1].objPar.emiss"));
  recorder.watch(f, QStringLiteral("F"));
  MeasurementFunctionModel* g = context.addFunction(QStringLiteral("G"), QStringLiteral("meas[F] + 1"));
  recorder.watch(g, QStringLiteral("G"));
  ASSERT_TRUE(f->valid());
  ASSERT_TRUE(g->valid());
  EXPECT_DOUBLE_EQ(g->doubleValue(), 7 * 0.95 + 1);
  recorder.log.clear();
  // Frame information and parameters make both stale, once each.
  document->frameInfo.rows[0].value = QStringLiteral("8");
  Q_EMIT document->frameInfo.updated();
  EXPECT_EQ(recorder.take(), Log({"F.valueChanged", "G.valueChanged"}));
  document->objectParameters.set(0, 0.5);
  EXPECT_TRUE(recorder.take().isEmpty()); // already stale
  EXPECT_DOUBLE_EQ(g->doubleValue(), 8 * 0.5 + 1);
  document->objectParameters.set(1, 9.0); // distance is not read
  EXPECT_TRUE(recorder.take().isEmpty());

  context.closeDocument(QStringLiteral("IR 1"));
  EXPECT_EQ(recorder.take(),
            Log({"F.validChanged", "F.invalidated", "G.validChanged", "G.invalidated", "G.hasValueChanged",
                 "G.valueChanged", "F.hasValueChanged", "F.valueChanged", "G.hasValueChanged", "G.valueChanged"}));
  EXPECT_FALSE(f->valid());
  EXPECT_FALSE(g->valid());
}

TEST(MeasurementFunctionModelTest, ReferenceToAFunctionWithoutValue)
{
  FakeMeasFuncContext context;
  FakeDocument* document = context.addDocument(QStringLiteral("IR 1"));
  document->addRoi(QStringLiteral("Cold"), 1.0)->data.statsValid = false;
  MeasurementFunctionModel* f = context.addFunction(QStringLiteral("F"), QStringLiteral("doc[IR 1].roi[Cold].mean"));
  ASSERT_TRUE(f->valid());
  EXPECT_FALSE(f->hasValue());
  // Nothing counts as 0 in arithmetic and as false in logic.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"not meas[F]", u"True"},
      {u"meas[F] + 1", u"1"},
      {u"meas[F] ? 1 : 2", u"2"},
      {u"meas[F]", u"Undefined"},
  };
  for (const auto& [expression, text] : cases) {
    MeasurementFunctionModel* g = context.addFunction(QStringLiteral("G"), QString::fromUtf16(expression));
    EXPECT_TRUE(g->valid());
    EXPECT_EQ(g->value(), QString::fromUtf16(text)) << QString::fromUtf16(expression).toStdString();
    context.removeFunction(g);
  }
  // A referenced function renamed: the reader is invalid until a function
  // of the old name exists again.
  MeasurementFunctionModel* g = context.addFunction(QStringLiteral("G"), QStringLiteral("meas[F] + 1"));
  ASSERT_TRUE(g->valid());
  f->setName(QStringLiteral("F2"));
  EXPECT_FALSE(g->valid());
  context.reResolveMissingSymbols();
  EXPECT_FALSE(g->valid());
  f->setName(QStringLiteral("F"));
  context.reResolveMissingSymbols();
  EXPECT_TRUE(g->valid());
}

TEST(MeasurementFunctionModelTest, SelfAndMutualReferencesEnd)
{
  FakeMeasFuncContext context;
  MeasurementFunctionModel* self = context.addFunction(QStringLiteral("S"), QStringLiteral("meas[S] + 1"));
  ASSERT_TRUE(self->valid());
  EXPECT_TRUE(self->isCircular());
  EXPECT_TRUE(self->isConstant());
  // It reads its own previous value.
  const double first = self->doubleValue();
  self->update();
  EXPECT_EQ(self->doubleValue(), first + 1);
  EXPECT_EQ(self->getFunctionDependenciesNames(false), QStringList{QStringLiteral("S")});
  EXPECT_TRUE(self->getFunctionDependenciesNames(true).isEmpty());
  EXPECT_TRUE(self->getReferencedFuncs().isEmpty());

  MeasurementFunctionModel* a = context.addFunction(QStringLiteral("A"), QStringLiteral("meas[B] + 1"));
  EXPECT_FALSE(a->valid());
  MeasurementFunctionModel* b = context.addFunction(QStringLiteral("B"), QStringLiteral("meas[A] * 2"));
  ASSERT_TRUE(a->valid());
  ASSERT_TRUE(b->valid());
  EXPECT_TRUE(a->isCircular());
  EXPECT_TRUE(b->isCircular());
  // A change of either recompiles the other once and ends.
  QSignalSpy aPlots(a, &MeasurementFunctionModel::dirtyPlots);
  QSignalSpy bPlots(b, &MeasurementFunctionModel::dirtyPlots);
  a->setExpression(QStringLiteral("meas[B] + 2"));
  EXPECT_EQ(aPlots.count(), 1);
  EXPECT_EQ(bPlots.count(), 1);
  a->update();
  b->update();
  EXPECT_TRUE(a->hasValue());

  // Removing B invalidates A.
  context.removeFunction(b);
  EXPECT_FALSE(a->valid());
}

TEST(MeasurementFunctionModelTest, LayeredGraphRecompilesEachFunctionOnce)
{
  FakeMeasFuncContext context;
  constexpr int kLayers = 8;
  QList<MeasurementFunctionModel*> all;
  all.append(context.addFunction(QStringLiteral("L0a"), QStringLiteral("1")));
  all.append(context.addFunction(QStringLiteral("L0b"), QStringLiteral("2")));
  for (int layer = 1; layer < kLayers; ++layer) {
    const QString previous = QString::number(layer - 1);
    for (const char16_t* side : {u"a", u"b"}) {
      const QString name = QStringLiteral("L%1%2").arg(QString::number(layer), QString::fromUtf16(side));
      all.append(context.addFunction(name, QStringLiteral("meas[L%1a] + meas[L%1b]").arg(previous)));
    }
  }
  MeasurementFunctionModel* top = all.back();
  ASSERT_TRUE(top->valid());
  EXPECT_EQ(top->doubleValue(), 3.0 * (1 << (kLayers - 2)));

  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (MeasurementFunctionModel* function : all)
    spies.push_back(std::make_unique<QSignalSpy>(function, &MeasurementFunctionModel::dirtyPlots));
  all[0]->setOverrideUnit(StandardUnit::Kelvin);
  QCoreApplication::processEvents();
  for (size_t i = 2; i < spies.size(); ++i)
    EXPECT_EQ(spies[i]->count(), 1) << all[int(i)]->name().toStdString();
  EXPECT_EQ(spies[1]->count(), 0);
  // Sums of Kelvin and a neutral unit stay Kelvin up the layers.
  EXPECT_EQ(top->unit(), StandardUnit::Kelvin);

  // A new value travels up without recompiles; the top reads it current
  // even though no one read the layers between.
  for (auto& spy : spies)
    spy->clear();
  all[0]->setExpression(QStringLiteral("3"));
  EXPECT_EQ(top->doubleValue(), 5.0 * (1 << (kLayers - 2)));

  const QStringList users = all[0]->getFunctionDependenciesNames(false);
  EXPECT_EQ(users, (QStringList{QStringLiteral("L1a"), QStringLiteral("L1b")}));
  EXPECT_EQ(all[0]->getFunctionDependenciesNames(true).size(), 2 * (kLayers - 1));
}

// C0 = bottom, then Ci = meas[Ci-1] + 1.
QList<MeasurementFunctionModel*> AddChain(FakeMeasFuncContext& context, int length, const QString& bottom)
{
  QList<MeasurementFunctionModel*> chain{context.addFunction(QStringLiteral("C0"), bottom)};
  for (int i = 1; i < length; ++i)
    chain.append(context.addFunction(QStringLiteral("C%1").arg(i), QStringLiteral("meas[C%1] + 1").arg(i - 1)));
  return chain;
}

// Functions files may hold long reference chains: a change at the bottom
// travels past the nesting depth of the stale announcements, a read at the
// top evaluates the whole chain and the dependency walks reach its end.
TEST(MeasurementFunctionModelTest, LongReferenceChainsStayOffTheStack)
{
  FakeMeasFuncContext context;
  constexpr int kLength = 400;
  const QList<MeasurementFunctionModel*> chain = AddChain(context, kLength, QStringLiteral("1"));
  MeasurementFunctionModel* top = chain.back();
  ASSERT_TRUE(top->valid());
  EXPECT_FALSE(top->isCircular());
  EXPECT_EQ(top->doubleValue(), double(kLength));

  chain[0]->setExpression(QStringLiteral("2"));
  EXPECT_EQ(top->doubleValue(), double(kLength + 1));
  EXPECT_EQ(chain[kLength / 2]->doubleValue(), double(kLength / 2 + 2));

  EXPECT_EQ(top->getReferencedFuncs().size(), kLength - 1);
  EXPECT_EQ(chain[0]->getFunctionDependenciesNames(false), QStringList{QStringLiteral("C1")});
  QStringList documents;
  bool circular = true;
  EXPECT_TRUE(top->checkDependencies(documents, circular));
  EXPECT_FALSE(circular);
  EXPECT_TRUE(documents.isEmpty());
}

// A functions file or workspace may hold thousands of functions each reading
// the one before: building the chain, recompiling it from the bottom through
// a unit change and reading the top stay correct.
TEST(MeasurementFunctionModelTest, ThousandsOfChainedFunctions)
{
  FakeMeasFuncContext context;
  constexpr int length = 3000;
  const QList<MeasurementFunctionModel*> chain = AddChain(context, length, QStringLiteral("0.5"));
  for (int i : {0, 1, length / 2, length - 1}) {
    ASSERT_TRUE(chain[i]->valid()) << i;
    EXPECT_EQ(chain[i]->doubleValue(), i + 0.5) << i;
    EXPECT_TRUE(chain[i]->isConstant()) << i;
    EXPECT_FALSE(chain[i]->isCircular()) << i;
  }

  // A unit set at the bottom recompiles every function up the chain once.
  QSignalSpy topPlots(chain.back(), &MeasurementFunctionModel::dirtyPlots);
  chain[0]->setOverrideUnit(StandardUnit::Kelvin);
  QCoreApplication::processEvents();
  EXPECT_EQ(topPlots.count(), 1);
  EXPECT_EQ(chain.back()->unit(), StandardUnit::Kelvin);

  chain[0]->setExpression(QStringLiteral("-1"));
  EXPECT_EQ(chain.back()->doubleValue(), double(length - 2));
  EXPECT_EQ(chain.back()->getReferencedFuncs().size(), length - 1);

  // Closing the loop makes every function circular after the recompiles.
  chain[0]->setExpression(QStringLiteral("meas[C%1] * 0").arg(length - 1));
  QCoreApplication::processEvents();
  EXPECT_TRUE(chain[0]->isCircular());
  EXPECT_TRUE(chain[length / 2]->isCircular());
  EXPECT_TRUE(chain.back()->isCircular());
}

TEST(MeasurementFunctionModelTest, DependencyWalks)
{
  FakeMeasFuncContext context;
  FakeDocument* one = context.addDocument(QStringLiteral("One"));
  FakeDocument* two = context.addDocument(QStringLiteral("Two"));
  two->isFile = false;
  MeasurementFunctionModel* c =
      context.addFunction(QStringLiteral("C"), QStringLiteral("meas[B] + doc[One].objPar.emiss"));
  MeasurementFunctionModel* b =
      context.addFunction(QStringLiteral("B"), QStringLiteral("meas[C] + doc[Two].objPar.dist"));
  MeasurementFunctionModel* a = context.addFunction(QStringLiteral("A"), QStringLiteral("meas[B] * 2"));
  ASSERT_TRUE(a->valid() && b->valid() && c->valid());
  (void)one;

  // A -> B -> C -> B: a cycle for A although A is not on it.
  QStringList documents;
  bool circular = false;
  ASSERT_TRUE(a->checkDependencies(documents, circular));
  EXPECT_TRUE(circular);
  EXPECT_EQ(documents, (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
  EXPECT_TRUE(a->isCircular());
  EXPECT_TRUE(a->isMultiDocument());
  EXPECT_FALSE(a->isSingleDocument());
  EXPECT_FALSE(a->isFile());

  const QVariantList referenced = a->getReferencedFuncs();
  ASSERT_EQ(referenced.size(), 2);
  EXPECT_EQ(referenced[0].value<MeasurementFunctionModel*>(), c);
  EXPECT_EQ(referenced[1].value<MeasurementFunctionModel*>(), b);

  // Users of C: B directly; with all, A too (list order C, B, A).
  EXPECT_EQ(c->getFunctionDependenciesNames(false), QStringList{QStringLiteral("B")});
  EXPECT_EQ(c->getFunctionDependenciesNames(true),
            (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}).mid(1));
}

TEST(MeasurementFunctionModelTest, LiveDocumentsAndPlots)
{
  FakeMeasFuncContext context;
  FakeDocument* file = context.addDocument(QStringLiteral("File"));
  FakeDocument* live = context.addDocument(QStringLiteral("Live"));
  live->isFile = false;
  test::FakeRoi* fileRoi = file->addRoi(QStringLiteral("R"), 1.0);
  test::FakeRoi* liveRoi = live->addRoi(QStringLiteral("R"), 2.0);
  MeasurementFunctionModel* onFile = context.addFunction(QStringLiteral("F"), QStringLiteral("doc[File].roi[R].max"));
  MeasurementFunctionModel* both =
      context.addFunction(QStringLiteral("B"), QStringLiteral("doc[File].roi[R].mean - doc[Live].roi[R].mean"));
  EXPECT_TRUE(onFile->isFile());
  EXPECT_FALSE(both->isFile());
  EXPECT_TRUE(both->isMultiDocument());
  QSignalSpy filePlots(onFile, &MeasurementFunctionModel::dirtyPlots);
  QSignalSpy bothPlots(both, &MeasurementFunctionModel::dirtyPlots);
  Q_EMIT fileRoi->pointsChanged();
  Q_EMIT liveRoi->pointsChanged();
  EXPECT_EQ(filePlots.count(), 1);
  EXPECT_EQ(bothPlots.count(), 0);
  EXPECT_DOUBLE_EQ(both->doubleValue(), -1.0);
}

} // namespace
} // namespace qor::ir
