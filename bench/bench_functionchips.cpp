// The function editor's chip passes: the link repair that runs after every
// edit, on 4 KB of chip rich text (goal 1 ms), and the chipping of an
// expression of 50 references (goal 5 ms), each beside the one-pass HTML
// escape of the same text (QString::toHtmlEscaped), the least any pass over
// it costs.

#include "app/modules/FunctionChips.h"

#include <benchmark/benchmark.h>

namespace {

QString Expression(int references)
{
  QString text;
  for (int i = 0; i < references; ++i)
    text += (i % 2 ? QStringLiteral("doc[\"IR %1\"].roi[\"Bx%1\"].mean") : QStringLiteral("meas[\"f%1\"]")).arg(i) +
            QStringLiteral(" * 2 + ");
  return text + QStringLiteral("1");
}

bool Resolves(const QString&)
{
  return true;
}

QString RichText4K()
{
  QString text;
  for (int i = 0; text.size() < 4096; ++i)
    text += FunctionChips::ChipifyFunction(Expression(1), Resolves);
  return text.left(4096);
}

void BM_FixLinks4K(benchmark::State& state)
{
  const QString text = RichText4K();
  for (auto _ : state)
    benchmark::DoNotOptimize(FunctionChips::FixLinks(text));
  state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_FixLinks4K)->Unit(benchmark::kMicrosecond);

void BM_HtmlEscape4K(benchmark::State& state)
{
  const QString text = RichText4K();
  for (auto _ : state)
    benchmark::DoNotOptimize(text.toHtmlEscaped());
  state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_HtmlEscape4K)->Unit(benchmark::kMicrosecond);

void BM_Chipify50References(benchmark::State& state)
{
  const QString expression = Expression(50);
  for (auto _ : state)
    benchmark::DoNotOptimize(FunctionChips::ChipifyFunction(expression, Resolves));
  state.counters["chars"] = static_cast<double>(expression.size());
}
BENCHMARK(BM_Chipify50References)->Unit(benchmark::kMicrosecond);

void BM_HtmlEscape50References(benchmark::State& state)
{
  const QString expression = Expression(50);
  for (auto _ : state)
    benchmark::DoNotOptimize(expression.toHtmlEscaped());
}
BENCHMARK(BM_HtmlEscape50References)->Unit(benchmark::kMicrosecond);

void BM_Unchipify50References(benchmark::State& state)
{
  const QString chips = FunctionChips::ChipifyFunction(Expression(50), Resolves);
  for (auto _ : state)
    benchmark::DoNotOptimize(FunctionChips::UnchipifyFunction(chips));
}
BENCHMARK(BM_Unchipify50References)->Unit(benchmark::kMicrosecond);

} // namespace
