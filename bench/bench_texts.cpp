// The views' number and path texts and the file dialog, on the interface
// thread. Peers: Qt's own locale formatting of the same value in one call
// (what the rounding, the round-trip search and the float digits add to it),
// and for the dialog the reuse of a dialog already made against the first
// opening (the latency a user feels on the first save).
//
// Folders and the settings store point into a temporary folder.

#include "BenchSandbox.h"
#include "qorui/dialogs/PathUtil.h"
#include "qorui/dialogs/WidgetFileDialog.h"
#include "qorui/text/LocaleUtil.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

const double kValues[] = {12.345, -0.000123, 98765.4321, 1.0 / 3.0, 25.0, 1e-7, 273.15, 6.02e23};

void BM_FixedText(benchmark::State& state)
{
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(LocaleUtil::fixedText(kValues[i], 2));
    i = (i + 1) % std::size(kValues);
  }
}
BENCHMARK(BM_FixedText);

// Peer: the locale's fixed text alone, without the rounding step.
void BM_QLocaleFixedPeer(benchmark::State& state)
{
  const QLocale locale = LocaleUtil::numberLocale();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(locale.toString(kValues[i], 'f', 2));
    i = (i + 1) % std::size(kValues);
  }
}
BENCHMARK(BM_QLocaleFixedPeer);

void BM_DoublePrecisionRange(benchmark::State& state)
{
  const LocaleUtil util;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(util.doubleToFixedWithPrecisionRange(kValues[i], 0));
    i = (i + 1) % std::size(kValues);
  }
}
BENCHMARK(BM_DoublePrecisionRange);

// Peer: the shortest round trip in one call.
void BM_DoubleShortestPeer(benchmark::State& state)
{
  const LocaleUtil util;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(util.doubleToFixedRoundTrip(kValues[i]));
    i = (i + 1) % std::size(kValues);
  }
}
BENCHMARK(BM_DoubleShortestPeer);

void BM_SingleRoundTrip(benchmark::State& state)
{
  const LocaleUtil util;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(util.singleToFixedRoundTrip(static_cast<float>(kValues[i])));
    i = (i + 1) % std::size(kValues);
  }
}
BENCHMARK(BM_SingleRoundTrip);

// Peer: the float widened to double, which Qt 6.4's float overload does
// (and which shows 0.1f as 0.10000000149011612).
void BM_SingleWidenedPeer(benchmark::State& state)
{
  const QLocale locale = LocaleUtil::numberLocale();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        locale.toString(static_cast<double>(static_cast<float>(kValues[i])), 'f', QLocale::FloatingPointShortest));
    i = (i + 1) % std::size(kValues);
  }
}
BENCHMARK(BM_SingleWidenedPeer);

// The longest a range search can take: a view asking for every decimal there
// is, with the smallest denormal (which reads back only at 324 decimals) and
// not-a-number (which never does).
void BM_PrecisionRangeWorstCase(benchmark::State& state)
{
  const LocaleUtil util;
  for (auto _ : state) {
    benchmark::DoNotOptimize(util.doubleToFixedWithPrecisionRange(5e-324, 0, std::numeric_limits<unsigned>::max()));
    benchmark::DoNotOptimize(
        util.doubleToFixedWithPrecisionRange(std::nan(""), 0, std::numeric_limits<unsigned>::max()));
  }
}
BENCHMARK(BM_PrecisionRangeWorstCase)->Unit(benchmark::kMicrosecond);

void BM_PairFileNames(benchmark::State& state)
{
  const QString pair =
      QStringLiteral("file:///data/flights/2024-03-07/run%201.seq|file:///data/flights/vis/run%201.avi");
  for (auto _ : state)
    benchmark::DoNotOptimize(PathUtil::fileName(pair));
}
BENCHMARK(BM_PairFileNames);

// The first save dialog: made, filled, shown, a name typed and accepted.
void BM_FileDialogFirstOpenAndAccept(benchmark::State& state)
{
  const QTemporaryDir folder;
  for (auto _ : state) {
    WidgetFileDialog dialog;
    dialog.setDontUseNativeDialog(true);
    dialog.setFolder(QUrl::fromLocalFile(folder.path()));
    dialog.setNameFilters({QStringLiteral("Images (*.png *.jpg)"), QStringLiteral("All files (*)")});
    dialog.open();
    QFileDialog* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible())
        shown = candidate;
    shown->selectFile(QStringLiteral("picture"));
    static_cast<QDialog*>(shown)->accept();
    benchmark::DoNotOptimize(dialog.fileUrl());
  }
}
BENCHMARK(BM_FileDialogFirstOpenAndAccept)->Unit(benchmark::kMillisecond);

// Peer: the same dialog opened and accepted again.
void BM_FileDialogReopenAndAccept(benchmark::State& state)
{
  const QTemporaryDir folder;
  WidgetFileDialog dialog;
  dialog.setDontUseNativeDialog(true);
  dialog.setFolder(QUrl::fromLocalFile(folder.path()));
  dialog.setNameFilters({QStringLiteral("Images (*.png *.jpg)"), QStringLiteral("All files (*)")});
  dialog.open();
  QFileDialog* shown = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* candidate = qobject_cast<QFileDialog*>(widget); candidate && candidate->isVisible())
      shown = candidate;
  static_cast<QDialog*>(shown)->reject();
  for (auto _ : state) {
    dialog.open();
    shown->selectFile(QStringLiteral("picture"));
    static_cast<QDialog*>(shown)->accept();
    benchmark::DoNotOptimize(dialog.fileUrl());
  }
}
BENCHMARK(BM_FileDialogReopenAndAccept)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
  const QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return 1;
  UseSandboxFolders(sandbox);
  int applicationArgc = 1;
  QApplication application(applicationArgc, argv);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
