// The graph view's paint and the plot CSV writer:
//
//  - GraphView::paint of 4 line series x 100,000 samples on a 1280x720
//    image (dense: one min/max stroke per pixel column), of 8192 histogram
//    bars, and of a short series where the labels and grid are the work;
//  - the dense column reduction alone as the paint does it (samples read
//    from the typed buffer into doubles, one min/max per column), beside a
//    scalar double reference over the same samples and memcpy of the
//    samples (the bandwidth bound);
//  - a CSV file of 100,000 rows x 10 plots ("{:e}" cells, CR LF) written
//    through the shared writer to a temporary file;
//  - the interface time of one worker report of a histogram (1024 and 8192
//    classes) and of a line profile (1024 and 8192 points): the module takes
//    the record into its item, and the graph view's item bound to the
//    item's buffers finds its extents; over a real document and its worker
//    (a generated 16-bit recording of 64x48 frames), the first report from
//    the worker, then records of the size named.
//
// The dense reduction is checked against the reference, and each module's
// copy against its record, before timing.

#include "bench/BenchContainer.h"
#include "bench/BenchSandbox.h"
#include "bench/BenchSettle.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/plots/HistogramModel.h"
#include "qorir/plots/LineProfileModel.h"
#include "qorir/plots/PlotCsv.h"
#include "qorir/rois/RoiListModel.h"
#include "qorir/rois/RoiModel.h"
#include "qorir/root/CorvixModel.h"
#include "qorir/views/GraphView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using qor::ir::CorvixModel;
using qor::ir::DocumentModel;
using qor::ir::GraphView;
using qor::ir::GraphViewItem;
using qor::ir::HistogramItemModel;
using qor::ir::HistogramModel;
using qor::ir::LineProfileItemModel;
using qor::ir::LineProfileModel;
using qor::ir::QtTypedBuffer;
using qor::ir::RoiModel;

struct SSeries
{
  QList<double> x;
  QList<float> y;
  QtTypedBuffer xb{&x};
  QtTypedBuffer yb{&y};
};

std::unique_ptr<SSeries> Wave(int n, double phase)
{
  auto s = std::make_unique<SSeries>();
  s->x.reserve(n);
  s->y.reserve(n);
  for (int i = 0; i < n; ++i) {
    s->x.append(i);
    s->y.append(float(std::sin(i * 0.0003 + phase) * 40 + std::sin(i * 0.41) * 5));
  }
  return s;
}

void Add(GraphView& view, SSeries& s, QColor color)
{
  GraphViewItem* item = view.addLineItem(nullptr);
  item->setXData(&s.xb);
  item->setYData(&s.yb);
  item->setColor(color);
  item->setValid(true);
}

void PaintLoop(benchmark::State& state, GraphView& view)
{
  QImage image(int(view.width()), int(view.height()), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    view.paint(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
    QCoreApplication::processEvents();
  }
}

void BM_PaintFourDenseSeries(benchmark::State& state)
{
  GraphView view;
  view.setSize(QSizeF(1280, 720));
  std::vector<std::unique_ptr<SSeries>> data;
  const QColor colors[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::darkMagenta};
  for (int k = 0; k < 4; ++k) {
    data.push_back(Wave(100000, k));
    Add(view, *data.back(), colors[k]);
  }
  PaintLoop(state, view);
  view.removeAllItems();
}
BENCHMARK(BM_PaintFourDenseSeries)->Unit(benchmark::kMillisecond);

void BM_PaintBars(benchmark::State& state)
{
  GraphView view;
  view.setSize(QSizeF(1280, 720));
  view.setPlotType(GraphView::PLOT_BAR);
  auto bars = Wave(8192, 0);
  Add(view, *bars, QColor(230, 120, 30));
  PaintLoop(state, view);
  view.removeAllItems();
}
BENCHMARK(BM_PaintBars)->Unit(benchmark::kMillisecond);

void BM_PaintLabels(benchmark::State& state)
{
  GraphView view;
  view.setSize(QSizeF(1280, 720));
  view.setXAxisFormat(QStringLiteral("%2.3f"));
  view.setYAxisLeftFormat(QStringLiteral("%0.4e"));
  view.setPlotTitle(QStringLiteral("Labels"));
  view.setXAxisTitle(QStringLiteral("x"));
  view.setYAxisLeftTitle(QStringLiteral("y"));
  auto s = Wave(4, 0);
  Add(view, *s, Qt::black);
  PaintLoop(state, view);
  view.removeAllItems();
}
BENCHMARK(BM_PaintLabels)->Unit(benchmark::kMillisecond);

// The reduction as the paint walks it: typed samples read into doubles,
// then one min/max per column of width 1 / sx.
void ColumnsTyped(const QtTypedBuffer& xb, const QtTypedBuffer& yb, double sx, std::vector<double>& xs,
                  std::vector<double>& ys, std::vector<double>& out)
{
  const auto read = [](const QtTypedBuffer& b, std::vector<double>& v) {
    const qor::TypedPointer view = b.arrayView();
    v.resize(b.size());
    qor::VisitNumericElementType(view.type, [&](auto type) {
      using T = typename decltype(type)::type;
      const T* p = static_cast<const T*>(view.data);
      for (size_t i = 0; i < v.size(); ++i)
        v[i] = double(p[i]);
    });
  };
  read(xb, xs);
  read(yb, ys);
  out.clear();
  double lo = ys[0], hi = ys[0];
  long column = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    const long c = long(std::max(0.0, std::ceil((xs[i] - xs[0]) * sx) - 1));
    if (c != column) {
      out.push_back(lo);
      out.push_back(hi);
      column = c;
      lo = hi = ys[i - 1];
    }
    lo = std::min(lo, ys[i]);
    hi = std::max(hi, ys[i]);
  }
  out.push_back(lo);
  out.push_back(hi);
}

// The scalar double reference: the same columns straight from the lists.
void ColumnsReference(const QList<double>& x, const QList<float>& y, double sx, std::vector<double>& out)
{
  out.clear();
  double lo = y[0], hi = y[0];
  long column = 0;
  for (qsizetype i = 0; i < x.size(); ++i) {
    const long c = long(std::max(0.0, std::ceil((x[i] - x[0]) * sx) - 1));
    if (c != column) {
      out.push_back(lo);
      out.push_back(hi);
      column = c;
      lo = hi = double(y[i - 1]);
    }
    lo = std::min(lo, double(y[i]));
    hi = std::max(hi, double(y[i]));
  }
  out.push_back(lo);
  out.push_back(hi);
}

const double kSx = 1270.0 / 100000.0;

void BM_DenseColumns(benchmark::State& state)
{
  auto s = Wave(100000, 0);
  std::vector<double> xs, ys, out, ref;
  ColumnsTyped(s->xb, s->yb, kSx, xs, ys, out);
  ColumnsReference(s->x, s->y, kSx, ref);
  if (out != ref) {
    state.SkipWithError("columns differ from the reference");
    return;
  }
  for (auto _ : state) {
    ColumnsTyped(s->xb, s->yb, kSx, xs, ys, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_DenseColumns)->Unit(benchmark::kMicrosecond);

void BM_DenseColumnsReference(benchmark::State& state)
{
  auto s = Wave(100000, 0);
  std::vector<double> ref;
  for (auto _ : state) {
    ColumnsReference(s->x, s->y, kSx, ref);
    benchmark::DoNotOptimize(ref.data());
  }
}
BENCHMARK(BM_DenseColumnsReference)->Unit(benchmark::kMicrosecond);

void BM_SamplesMemcpy(benchmark::State& state)
{
  auto s = Wave(100000, 0);
  std::vector<char> dst(size_t(s->x.size()) * 8 + size_t(s->y.size()) * 4);
  for (auto _ : state) {
    std::memcpy(dst.data(), s->x.constData(), size_t(s->x.size()) * 8);
    std::memcpy(dst.data() + s->x.size() * 8, s->y.constData(), size_t(s->y.size()) * 4);
    benchmark::DoNotOptimize(dst.data());
  }
}
BENCHMARK(BM_SamplesMemcpy)->Unit(benchmark::kMicrosecond);

void BM_CsvRowsByPlots(benchmark::State& state)
{
  QTemporaryDir dir;
  const QString url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("bench"))).toString();
  const int rows = 100000;
  const int plots = 10;
  std::vector<float> values(size_t(rows) * plots);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = float(std::sin(double(i)) * 100);
  for (auto _ : state) {
    const bool ok = qor::ir::WriteCsvFile(url, [&](qor::ir::CCsvWriter& out) {
      out.Append("Pixel");
      for (int k = 0; k < plots; ++k)
        out.Append(",doc:roi [C]:mean:vert");
      out.AppendLineEnd();
      for (int i = 0; i < rows; ++i) {
        out.AppendInteger(i + 1);
        for (int k = 0; k < plots; ++k) {
          out.Append(',');
          out.AppendScientific(double(values[size_t(i) * plots + size_t(k)]));
        }
        out.AppendLineEnd();
      }
      return true;
    });
    if (!ok)
      state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_CsvRowsByPlots)->Unit(benchmark::kMillisecond);

// A root model with one open recording, a ROI and a graph view.
struct SPlotScene
{
  QTemporaryDir folder;
  std::unique_ptr<CorvixModel> root = std::make_unique<CorvixModel>();
  DocumentModel* doc = nullptr;
  RoiModel* roi = nullptr;
  GraphView view;

  bool Open(RoiModel::ETYPE type, const QList<QPointF>& points)
  {
    const QString path = WriteBenchContainer(folder, QStringLiteral("bench"), 64, 48, 4);
    if (path.isEmpty())
      return false;
    doc = root->createDocument(QUrl::fromLocalFile(path).toString());
    if (doc == nullptr)
      return false;
    Settle(doc);
    roi = doc->rois()->createRoi(type);
    roi->setPoints(points);
    Settle(doc);
    view.setSize(QSizeF(1280, 720));
    return true;
  }
  void Bind(QtTypedBuffer* x, QtTypedBuffer* y)
  {
    GraphViewItem* item = view.addLineItem(nullptr);
    item->setXData(x);
    item->setYData(y);
    item->setValid(true);
  }
};

// The worker's first report, then a record of n classes in its place.
HistogramItemModel* HistogramOf(SPlotScene& scene, HistogramModel* module, qsizetype n)
{
  HistogramItemModel* item = module->plotItems().value(0);
  if (item == nullptr || !RunUntil([item] { return !item->valueList().isEmpty(); }))
    return nullptr;
  Settle(scene.doc);
  const HistogramDataPtr data = item->data();
  {
    QMutexLocker lock(&data->mutex);
    data->values.resize(n);
    data->counts.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
      data->values[i] = 20.0f + float(i) * 0.01f;
      data->counts[i] = quint32((i * 7919) % 3072);
    }
  }
  module->histogramUpdated(scene.doc, data);
  QMutexLocker lock(&data->mutex);
  const bool same = item->valueList() == data->values && item->countList() == data->counts;
  return same ? item : nullptr;
}

void BM_InterfaceHistogramUpdate(benchmark::State& state)
{
  SPlotScene scene;
  HistogramModel* module = nullptr;
  HistogramItemModel* item = nullptr;
  if (scene.Open(RoiModel::RECT, {{4, 4}, {40, 4}, {40, 30}, {4, 30}})) {
    module = scene.root->createHistogram(scene.doc, scene.roi, int(state.range(0)));
    item = HistogramOf(scene, module, state.range(0));
  }
  if (item == nullptr) {
    state.SkipWithError("the histogram does not match its record");
    return;
  }
  scene.Bind(item->values(), item->counts());
  const HistogramDataPtr data = item->data();
  for (auto _ : state) {
    module->histogramUpdated(scene.doc, data);
    benchmark::DoNotOptimize(item->countList().constData());
  }
}
BENCHMARK(BM_InterfaceHistogramUpdate)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

LineProfileItemModel* ProfileOf(SPlotScene& scene, LineProfileModel* module, qsizetype n)
{
  LineProfileItemModel* item = module->plotItems().value(0);
  if (item == nullptr || !RunUntil([item] { return !item->valueList().isEmpty(); }))
    return nullptr;
  Settle(scene.doc);
  const LineProfileDataPtr data = item->data();
  {
    QMutexLocker lock(&data->mutex);
    data->values.resize(n);
    data->length.resize(n);
    for (qsizetype i = 0; i < n; ++i) {
      data->values[i] = 20.0f + float(i % 977) * 0.01f;
      data->length[i] = float(i + 1);
    }
  }
  module->lineProfileUpdated(scene.doc, data);
  QMutexLocker lock(&data->mutex);
  return item->valueList() == data->values ? item : nullptr;
}

void BM_InterfaceLineProfileUpdate(benchmark::State& state)
{
  SPlotScene scene;
  LineProfileModel* module = nullptr;
  LineProfileItemModel* item = nullptr;
  if (scene.Open(RoiModel::LINE, {{2, 2}, {60, 44}})) {
    module = scene.root->createLineProfile(scene.doc, scene.roi, 0, 2);
    item = ProfileOf(scene, module, state.range(0));
  }
  if (item == nullptr) {
    state.SkipWithError("the profile does not match its record");
    return;
  }
  scene.Bind(item->length(), item->values());
  const LineProfileDataPtr data = item->data();
  for (auto _ : state) {
    module->lineProfileUpdated(scene.doc, data);
    benchmark::DoNotOptimize(item->valueList().constData());
  }
}
BENCHMARK(BM_InterfaceLineProfileUpdate)->Arg(1024)->Arg(8192)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Its own home, user and settings folders (BenchSandbox.h).
  qor::test::SealIntoSandbox(Sandbox().path());
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
