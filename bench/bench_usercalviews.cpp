// Latency of the user calibration editor's graph dialog, on the offscreen
// platform with Qt Quick's software renderer and the library's own view
// module: from the call that opens the dialog on a copy of a graph of three
// curves (points, fit and lookup of a page with 50 points) until the dialog
// is open and its first frame has been drawn. This is a latency figure, not
// a comparison: no other code does the same work on the same data, and the
// dialog on an empty graph draws no curves, so it is no peer of this one.

#include "BenchSandbox.h"
#include "core/calibration/VemkFile.h"
#include "core/io/FileSystem.h"
#include "qorir/root/QorirLibrary.h"
#include "qorir/usercal/UserCalibrationGraph.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorui/text/WideString.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>

namespace {

using namespace qor;
using qor::ir::UserCalibrationGraph;
using qor::ir::UserCalibrationGraphItem;
using qor::ir::UserCalibrationModel;

constexpr const char* kScene = R"(
import QtQuick
import QtQuick.Controls
import com.zylo.qorir

ApplicationWindow {
    width: 1440
    height: 940
    visible: true
    property alias calibration: calibrationModel
    UserCalibrationModel { id: calibrationModel }
    AddEditCalGraphDialog { objectName: "graphDialog" }
}
)";

// Four pages of 50 points from 10 to 500 degrees, counts linear in the band
// radiance.
QString WriteCalibration()
{
  CVemkFile calibration;
  calibration.SetTopHatResponse(3.0, 5.0, 0.01);
  for (int p = 0; p < 4; ++p) {
    const auto page = calibration.AddPage();
    for (int i = 0; i < 50; ++i) {
      const double t = 10.0 + 10.0 * i;
      page->AddCalPoint(t, 1.0, 1000.0 + 1e7 * calibration.CalcBandRadiance(t, 1.0), 0, 1.0, 0.0, 0.0, true);
    }
    page->SetLookup(0.0, 500.0, 1.0, 1.0);
  }
  const QString path = Sandbox().filePath(QStringLiteral("graphs.cal"));
  if (!calibration.Save(*CFileSystem::GetInstance(), toWideString(path), 0))
    return {};
  return QUrl::fromLocalFile(path).toString();
}

struct SScene
{
  QQmlEngine engine;
  std::unique_ptr<QObject> root;
  QQuickWindow* window = nullptr;
  UserCalibrationModel* model = nullptr;
  UserCalibrationGraph* graph = nullptr;
  QObject* graphDialog = nullptr;
};

SScene& Scene()
{
  static SScene* scene = [] {
    auto* s = new SScene;
    s->engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    initQorirLibrary(&s->engine);
    QQmlComponent component(&s->engine);
    component.setData(kScene, QUrl());
    s->root.reset(component.create());
    if (s->root == nullptr) {
      qFatal("%s", qPrintable(component.errorString()));
    }
    s->window = qobject_cast<QQuickWindow*>(s->root.get());
    s->model = s->root->property("calibration").value<UserCalibrationModel*>();
    if (!s->model->load(WriteCalibration()))
      qFatal("the calibration did not load");
    s->graph = new UserCalibrationGraph(s->model);
    s->graph->setCal(s->model);
    for (auto type : {UserCalibrationGraphItem::TYPE_COUNTS_VS_TEMPERATURE,
                      UserCalibrationGraphItem::TYPE_COUNTS_VS_TEMPERATURE_FIT,
                      UserCalibrationGraphItem::TYPE_COUNTS_VS_TEMPERATURE_LOOKUP})
      s->graph->addItemByType(type);
    s->graphDialog = s->root->findChild<QObject*>(QStringLiteral("graphDialog"));
    if (!QTest::qWaitForWindowExposed(s->window))
      qFatal("the window was not shown");
    return s;
  }();
  return *scene;
}

bool WaitFor(const std::function<bool()>& done)
{
  return QTest::qWaitFor(done, 10000);
}

void BM_OpenGraphDialog(benchmark::State& state)
{
  SScene& s = Scene();
  QObject* dialog = s.graphDialog;
  int frames = 0;
  const auto connection = QObject::connect(s.window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    const int before = frames;
    QMetaObject::invokeMethod(dialog, "startEdit", Q_ARG(QVariant, QVariant::fromValue<QObject*>(s.graph)));
    const bool shown = WaitFor([&] { return dialog->property("opened").toBool() && frames > before; });
    state.SetIterationTime(double(timer.nsecsElapsed()) * 1e-9);
    if (!shown) {
      state.SkipWithError("the dialog did not open");
      break;
    }
    QMetaObject::invokeMethod(dialog, "reject");
    if (!WaitFor([&] { return !dialog->property("visible").toBool(); })) {
      state.SkipWithError("the dialog did not close");
      break;
    }
  }
  QObject::disconnect(connection);
}
BENCHMARK(BM_OpenGraphDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  UseSandboxFolders(Sandbox());
  qputenv("QT_QUICK_BACKEND", "software");
  int applicationArgc = 1;
  QGuiApplication application(applicationArgc, argv);
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
