// The settings model on the interface thread: building it (it reads about
// 210 keys: 43 hotkeys, 3 x 17 display precisions, 2 x 58 function-result
// precisions, the language lists) and the precision lookup that every
// formatted value on screen goes through. Peers: one plain preference read
// (a fresh settings object and one key) and the lookup's table read.
//
// The settings store, data and temporary folders point into a temporary
// folder before the application object exists: the user's own store is
// never read or written.

#include "BenchSandbox.h"
#include "app/settings/AppSettingsModel.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// A store as a user's looks after some use: every precision and hotkey
// changed once and committed.
void FillStore()
{
  AppSettingsModel model;
  for (AppSettingsPrecisionModel* family :
       {model.countsAndColorsPrecisionModel(), model.radiancePrecisionModel(), model.temperaturePrecisionModel()})
    for (int field = 0; field < AppSettingsPrecisionModel::kFieldCount; ++field)
      family->setValue(field, 1);
  for (QObject* item : model.functionPrecisionModel()->precisionListModel()->items())
    static_cast<FunctionResultPrecisionModel*>(item)->setPrecision(3);
  model.commitPrecisionChanges();
  for (int row = 0; row < model.hotkeyListModel()->size(); ++row) {
    model.prepHotkeyEditor(row);
    model.setHotkeyEditorModifiers(0x0E000000);
    model.setHotkeyEditorKeycode(0x41 + row % 26);
    model.setHotkeyAndMarkAsModified();
  }
  model.commitHotkeyChanges();
}

void BM_ConstructionEmptyStore(benchmark::State& state)
{
  QSettings().clear();
  for (auto _ : state) {
    AppSettingsModel model;
    benchmark::DoNotOptimize(&model);
  }
}
BENCHMARK(BM_ConstructionEmptyStore)->Unit(benchmark::kMillisecond);

void BM_ConstructionFilledStore(benchmark::State& state)
{
  QSettings().clear();
  FillStore();
  for (auto _ : state) {
    AppSettingsModel model;
    benchmark::DoNotOptimize(&model);
  }
  QSettings().clear();
}
BENCHMARK(BM_ConstructionFilledStore)->Unit(benchmark::kMillisecond);

void BM_PrecisionLookup(benchmark::State& state)
{
  const AppSettingsModel model;
  uint unit = 0;
  uint field = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(model.getPrecisionForUnitTypeAndField(unit, field));
    benchmark::DoNotOptimize(model.getFormatForUnitTypeAndField(unit, field));
    unit = unit == 12 ? 0 : unit + 1;
    field = field == 16 ? 0 : field + 1;
  }
}
BENCHMARK(BM_PrecisionLookup)->Unit(benchmark::kNanosecond);

// Peer of the lookup: the table read alone.
void BM_PrecisionTableRead(benchmark::State& state)
{
  AppSettingsModel model;
  const AppSettingsPrecisionModel* family = model.temperaturePrecisionModel();
  int field = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(family->value(field));
    field = field == 16 ? 0 : field + 1;
  }
}
BENCHMARK(BM_PrecisionTableRead)->Unit(benchmark::kNanosecond);

// Peer of the construction's reads: one plain preference.
void BM_PlainPreferenceRead(benchmark::State& state)
{
  const AppSettingsModel model;
  for (auto _ : state)
    benchmark::DoNotOptimize(model.drawRoiNames());
}
BENCHMARK(BM_PlainPreferenceRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  const QTemporaryDir sandbox;
  if (!sandbox.isValid())
    return 1;
  UseSandboxFolders(sandbox);
  int applicationArgc = 1;
  QGuiApplication application(applicationArgc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Zylo Systems"));
  QCoreApplication::setApplicationName(QStringLiteral("Orbanel Player"));

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
