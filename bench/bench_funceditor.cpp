// The measurement function editor and the delete warning in the player's
// own view engine, on the offscreen platform with Qt Quick's software
// renderer, over ten generated recordings with twenty ROIs each and fifty
// functions. Goals (the interactive paths a user feels):
//  - opening the editor for a function (name, colours, the tree rebuilt
//    without it, the content width reset): 100 ms;
//  - one filter keystroke (the tree rebuilt and filtered): 20 ms;
//  - the formula's change handler on a 4,096-character formula: 1 ms;
//  - Validate (unchipify, validation, chips rebuilt): 10 ms;
//  - a symbol chip put into the formula from the tree: 5 ms;
//  - the delete warning of a function 200 others depend on, opened: 50 ms.
// Beside the change handler, Validate and the chip insertion, their model
// calls alone (the link repair, the validation, the chip's rich text) on
// the same text: what the view adds to them.

#include "BenchWindow.h"
#include "app/modules/MeasurementFunctionsModuleModel.h"
#include "app/modules/ModuleKind.h"
#include "app/tests/MovingRecording.h"
#include "app/tests/WindowTestSupport.h"
#include "qorir/functions/FunctionViewModel.h"
#include "qorir/functions/MeasFuncVariablesTreeModel.h"
#include "qorir/functions/MeasurementFunctionModel.h"
#include "qorir/functions/MeasurementFunctionsModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QMetaObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

using qor::ir::DocumentModel;
using qor::ir::RoiModel;

struct SEditorScene
{
  Backend* backend = nullptr;
  MeasurementFunctionsModuleModel* module = nullptr;
  QObject* editor = nullptr;
  QObject* warning = nullptr;
  QQuickItem* formula = nullptr;
  QQuickItem* filter = nullptr;
  QQuickItem* validate = nullptr;
  QObject* tree = nullptr;
};

QObject* Make(SEditorScene& scene, const char* file)
{
  QQmlComponent component(&Application()->engine,
                          QUrl(QStringLiteral("qrc:/qt/qml/com/zylo/Corvix/dialogs/%1.qml").arg(QLatin1String(file))));
  QVariantMap initial{{QStringLiteral("backend"), QVariant::fromValue(scene.backend)}};
  if (QLatin1String(file) == QLatin1String("AddEditFunctionDialog"))
    initial.insert(QStringLiteral("functionsModuleModel"), QVariant::fromValue(static_cast<QObject*>(scene.module)));
  QObject* made = component.createWithInitialProperties(initial);
  if (made)
    made->setProperty("parent", QVariant::fromValue(scene.backend->windows()->at(0)->windowView()->contentItem()));
  return made;
}

QQuickItem* Inside(QObject* dialog, const char* name)
{
  return FindItem(qvariant_cast<QQuickItem*>(dialog->property("contentItem")), QLatin1String(name));
}

SEditorScene& Scene()
{
  static SEditorScene scene = [] {
    SEditorScene s;
    s.backend = NewBackend(1600, 900);
    qor::ir::CorvixModel* root = s.backend->corvixModel();
    for (int d = 0; d < 10; ++d) {
      const QString url = WriteTestContainer(Sandbox().path(), QStringLiteral("doc%1").arg(d), 4, 64, 48,
                                             MovingDiscPixels(64, 48, 4));
      DocumentModel* document = root->createDocument(url);
      QTest::qWaitFor([document] { return document->filePlayer()->opened(); }, 20000);
      for (int r = 0; r < 20; ++r)
        document->rois()->createRoi(RoiModel::RECT)->setPoints({{2, 2}, {20, 2}, {20, 20}, {2, 20}});
    }
    for (int f = 0; f < 50; ++f)
      root->createFunctionViewModel(QStringLiteral("F%1").arg(f), QColor(Qt::red), QStringLiteral("%1 + 1").arg(f), qor::ir::Enums::StandardUnit::Error);
    s.module = qobject_cast<MeasurementFunctionsModuleModel*>(
        s.backend->newModule(ModuleKind::MEASUREMENT_FUNCTIONS, nullptr, QString()));
    s.editor = Make(s, "AddEditFunctionDialog");
    s.warning = Make(s, "FunctionDeleteWarningDialog");
    s.formula = Inside(s.editor, "measFuncExpression");
    s.filter = Inside(s.editor, "filterTextField");
    s.validate = Inside(s.editor, "validateButton");
    QCoreApplication::processEvents();
    return s;
  }();
  return scene;
}

bool Ready(benchmark::State& state, const SEditorScene& scene)
{
  if (!scene.editor || !scene.warning || !scene.formula || !scene.filter || !scene.validate) {
    state.SkipWithError("the dialogs were not made");
    return false;
  }
  return true;
}

void Settle()
{
  QCoreApplication::processEvents();
}

// A formula of 4,096 characters of plain arithmetic.
QString PlainFormula()
{
  QString plain;
  while (plain.size() < 4096)
    plain += QStringLiteral("1 + 2 * ");
  plain.truncate(4096);
  return plain;
}

// What Validate checks and what the tree puts in.
const QString kValidated = QStringLiteral("doc[\"doc3.obx\"].roi[\"Rectangle 4\"].mean * 2 + meas[\"F7\"] - 3");
const QString kTreeSymbol = QStringLiteral("doc[\"doc2.obx\"].roi[\"Rectangle 3\"].max");

// Opens the editor for the function (null: a new one) and closes it again
// untimed.
void OpenEditor(benchmark::State& state, QObject* edited)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  for (auto _ : state) {
    scene.module->setFunctionInDialogIsNew(edited == nullptr);
    scene.editor->setProperty("editMeasFunc", edited ? QVariant::fromValue(edited) : QVariant());
    QMetaObject::invokeMethod(scene.editor, "open");
    Settle();
    state.PauseTiming();
    QMetaObject::invokeMethod(scene.editor, "reject");
    Settle();
    state.ResumeTiming();
  }
}

// The tree rebuilt without the edited function.
void BM_EditorOpenForAFunction(benchmark::State& state)
{
  OpenEditor(state, Scene().backend->corvixModel()->functionViewListModel()->at(10));
}
BENCHMARK(BM_EditorOpenForAFunction)->Unit(benchmark::kMillisecond)->Iterations(20);

// Opening for a new function: no rebuild of the tree.
void BM_EditorOpenForANewFunction(benchmark::State& state)
{
  OpenEditor(state, nullptr);
}
BENCHMARK(BM_EditorOpenForANewFunction)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FilterKeystroke(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  int turn = 0;
  for (auto _ : state) {
    scene.filter->setProperty("text", (turn++ % 2) ? QStringLiteral("me") : QStringLiteral("m"));
    Settle();
  }
  auto* tree = qvariant_cast<QObject*>(Inside(scene.editor, "measFuncVarTree")->property("model"));
  state.counters["nodes"] = tree ? tree->property("size").toDouble() : 0;
  scene.filter->setProperty("text", QString());
  Settle();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(30);

// The peer: the same keystrokes on a symbol tree of its own, no view.
void BM_FilterKeystrokeTreeAlone(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  qor::ir::MeasFuncVariablesTreeModel tree;
  tree.setMeasurementFunctions(scene.module->measurementFunctions());
  int turn = 0;
  for (auto _ : state)
    tree.setFilter((turn++ % 2) ? QStringLiteral("me") : QStringLiteral("m"));
  state.counters["nodes"] = tree.nodes()->size();
}
BENCHMARK(BM_FilterKeystrokeTreeAlone)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ChangeHandlerOn4096Characters(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  QString expression;
  while (expression.size() < 4000)
    expression += QStringLiteral("meas[\"F1\"] * 2 + ");
  expression += QStringLiteral("1");
  scene.formula->setProperty("text", scene.module->chipifyFunction(expression));
  const QString plain = PlainFormula();
  scene.formula->setProperty("text", plain);
  Settle();
  for (auto _ : state) {
    QMetaObject::invokeMethod(scene.formula, "insert", Q_ARG(int, 10), Q_ARG(QString, QStringLiteral("1")));
    state.PauseTiming();
    QMetaObject::invokeMethod(scene.formula, "remove", Q_ARG(int, 10), Q_ARG(int, 11));
    state.ResumeTiming();
  }
  scene.formula->setProperty("text", QString());
}
BENCHMARK(BM_ChangeHandlerOn4096Characters)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The peer: the link repair alone over the document the handler reads.
void BM_FixLinksOn4096Characters(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  const QString plain = PlainFormula();
  scene.formula->setProperty("text", plain);
  Settle();
  const QString document = scene.formula->property("text").toString();
  for (auto _ : state)
    benchmark::DoNotOptimize(scene.module->fixLinks(document));
  scene.formula->setProperty("text", QString());
}
BENCHMARK(BM_FixLinksOn4096Characters)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_Validate(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  const QString& expression = kValidated;
  for (auto _ : state) {
    state.PauseTiming();
    scene.formula->setProperty("text", scene.module->chipifyFunction(expression));
    state.ResumeTiming();
    QMetaObject::invokeMethod(scene.validate, "validate");
  }
  // The expression names a ROI statistic and a function that exist.
  state.counters["valid"] = scene.editor->property("expressionValid").toBool() ? 1 : 0;
  scene.formula->setProperty("text", QString());
}
BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond)->Iterations(30);

// The peer: the model's validation of the same expression alone.
void BM_ValidateExpressionAlone(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  const QString& expression = kValidated;
  qor::ir::MeasurementFunctionsModel* functions = scene.module->measurementFunctions();
  for (auto _ : state)
    benchmark::DoNotOptimize(functions->validateExpression(expression));
}
BENCHMARK(BM_ValidateExpressionAlone)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ChipFromTheTree(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  const QString& symbol = kTreeSymbol;
  for (auto _ : state) {
    const QString chip = scene.module->chipifyFunction(symbol);
    QMetaObject::invokeMethod(scene.formula, "insert", Q_ARG(int, 0), Q_ARG(QString, chip));
    Settle();
    state.PauseTiming();
    // One character: the symbol went in as a chip.
    state.counters["length"] = scene.formula->property("length").toDouble();
    scene.formula->setProperty("text", QString());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChipFromTheTree)->Unit(benchmark::kMillisecond)->Iterations(30);

// The peer: the chip's rich text alone.
void BM_ChipifyAlone(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  const QString& symbol = kTreeSymbol;
  for (auto _ : state)
    benchmark::DoNotOptimize(scene.module->chipifyFunction(symbol));
}
BENCHMARK(BM_ChipifyAlone)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_WarningWith200Dependants(benchmark::State& state)
{
  SEditorScene& scene = Scene();
  if (!Ready(state, scene))
    return;
  qor::ir::CorvixModel* root = scene.backend->corvixModel();
  root->createFunctionViewModel(QStringLiteral("Base"), QColor(Qt::red), QStringLiteral("1"), qor::ir::Enums::StandardUnit::Error);
  const int row = root->functionViewListModel()->size() - 1;
  for (int i = 0; i < 200; ++i)
    root->createFunctionViewModel(QStringLiteral("Dep%1").arg(i), QColor(Qt::red), QStringLiteral("meas[\"Base\"] + %1").arg(i),
                                  qor::ir::Enums::StandardUnit::Error);
  scene.warning->setProperty("functionName", QStringLiteral("Base"));
  scene.warning->setProperty("functionViewListModelIndex", row);
  for (auto _ : state) {
    QMetaObject::invokeMethod(scene.warning, "open");
    Settle();
    state.PauseTiming();
    QMetaObject::invokeMethod(scene.warning, "reject");
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WarningWith200Dependants)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
  return RunWindowBenchmarks(argc, argv);
}
