// Frame time while scrolling the calibration points table: a calibration of
// 8 presets and 200 point rows in the points tab (1260x780, software
// rendering), scrolled down and back by 8 pixels a frame; each iteration
// moves the table once and waits for the frame that shows it. The peer is a
// plain list of the same 200 rows and 12 text cells a row (the cost of the
// scene graph and the list alone), in the same window size.
//
// The platform is the one given (QT_QPA_PLATFORM, offscreen when unset); the
// scene graph renders in software unless QT_QUICK_BACKEND says otherwise.

#include "bench/BenchSandbox.h"
#include "qorir/root/QorirLibrary.h"
#include "qorir/usercal/UserCalibrationModel.h"
#include "qorir/usercal/UserCalibrationRowModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using qor::ir::UserCalibrationMeasurementModel;
using qor::ir::UserCalibrationModel;
using qor::ir::UserCalibrationRowModel;

constexpr int kPresets = 8;
constexpr int kRows = 200;
constexpr int kStep = 8;

// 8 presets, 200 rows from 20 °C up in steps of 2, counts on every preset.
std::unique_ptr<UserCalibrationModel> MakeCalibration()
{
  auto model = std::make_unique<UserCalibrationModel>();
  model->create(kPresets);
  for (int r = 0; r < kRows; ++r) {
    UserCalibrationRowModel* row = model->createRow();
    row->setTemperature(20.0 + 2.0 * r);
    for (int p = 0; p < row->measurementCount(); ++p) {
      UserCalibrationMeasurementModel* m = row->measurementAt(p);
      m->setEnabled(true);
      m->setValue(2000.0 + 40.0 * r + p);
    }
    model->addRow(row);
  }
  return model;
}

class CScrollWindow
{
public:
  CScrollWindow(const QByteArray& qml, QObject* ucModel)
  {
    initQorirLibrary(m_view.engine());
    m_view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    m_view.resize(1260, 780);
    QQmlComponent component(m_view.engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Scroll.qml")));
    QVariantMap properties;
    if (ucModel != nullptr)
      properties.insert(QStringLiteral("ucModel"), QVariant::fromValue(ucModel));
    QObject* root = component.createWithInitialProperties(properties);
    if (root == nullptr)
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    m_view.setContent(QUrl(), &component, root);
    m_view.show();
    waitForFrame();
    if (QQuickItem* root = m_view.rootObject())
      m_table = root->findChild<QQuickItem*>(QStringLiteral("pointsTable"));
  }

  bool valid() const { return m_table != nullptr; }

  // One scroll step and the frame that shows it, in seconds.
  double step()
  {
    const double contentHeight = m_table->property("contentHeight").toDouble();
    const double height = m_table->height();
    double y = m_table->property("contentY").toDouble() + m_direction * kStep;
    if (y > contentHeight - height || y < 0) {
      m_direction = -m_direction;
      y += 2 * m_direction * kStep;
    }
    QElapsedTimer timer;
    timer.start();
    m_table->setProperty("contentY", y);
    waitForFrame();
    return double(timer.nsecsElapsed()) * 1e-9;
  }

private:
  void waitForFrame()
  {
    QEventLoop loop;
    QObject::connect(&m_view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    m_view.update();
    loop.exec();
  }

  QQuickView m_view;
  QQuickItem* m_table = nullptr;
  int m_direction = 1;
};

void Scroll(benchmark::State& state, CScrollWindow& window)
{
  if (!window.valid()) {
    state.SkipWithError("no table");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    const double seconds = window.step();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["worst_ms"] = worst * 1e3;
}

// Made at first use, gone before the application object.
std::unique_ptr<UserCalibrationModel> g_model;
std::unique_ptr<CScrollWindow> g_points;
std::unique_ptr<CScrollWindow> g_plain;

void BM_PointsTable(benchmark::State& state)
{
  if (!g_points) {
    g_model = MakeCalibration();
    g_points = std::make_unique<CScrollWindow>(QByteArrayLiteral("import com.zylo.qorir\n"
                                                                 "CalPointsConfig { objectName: \"form\" }\n"),
                                               g_model.get());
  }
  Scroll(state, *g_points);
}

// The peer: the list alone, the same rows and cells as plain texts.
void BM_PlainList(benchmark::State& state)
{
  if (!g_plain)
    g_plain = std::make_unique<CScrollWindow>(QByteArrayLiteral(R"(
import QtQuick
Rectangle {
    color: "black"
    ListView {
        objectName: "pointsTable"
        anchors.fill: parent
        anchors.topMargin: 400
        model: 200
        spacing: 2
        reuseItems: true
        delegate: Row {
            required property int index
            height: 32
            spacing: 4
            Repeater {
                model: 12
                Text { width: 80; height: 32; color: "white"; text: (index * 40 + 2000).toFixed(2) }
            }
        }
    }
}
)"),
                                              nullptr);
  Scroll(state, *g_plain);
}

BENCHMARK(BM_PointsTable)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainList)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
    qputenv("QT_QUICK_BACKEND", "software");
  // Its own home, user and settings folders (BenchSandbox.h).
  qor::test::SealIntoSandbox(Sandbox().path());
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("com.zylo.ZyloStyle"));
  QQuickStyle::setFallbackStyle(QStringLiteral("Basic"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_points.reset();
  g_plain.reset();
  g_model.reset();
  return 0;
}
